// The card picture that appears beside the pointer when it rests on a card row of a grid for
// a moment, read from the image packs at the first zoom. It never covers the row it shows
// (it goes below the row, or above it where the screen ends), and goes away when the pointer
// leaves the row, a button or key is pressed, or the list scrolls. The options turn it off.
#pragma once

#include "display/uCardPictureSource.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>

class QAbstractItemView;
class QLabel;
class QTimer;
class QWidget;
class TCardInfoItem;
class TUiContext;

class THoverPicture : public QObject {
    Q_OBJECT
  public:
    // How long the pointer rests before the picture shows.
    static constexpr int RestDelay = 400;
    static constexpr int Zoom = 10;

    // The card under a point of the watched widget and the area of its row there (the
    // picture keeps clear of it); no card where there is none.
    struct TTarget {
        const TCardInfoItem *Card = nullptr;
        QRect Row;
    };
    using TCardAt = std::function<TTarget(QPoint)>;

    THoverPicture(TUiContext &context, QWidget *watched, TCardAt cardAt);
    ~THoverPicture() override;

    // Watches the rows of an item view whose model gives each row's card under cardRole.
    static THoverPicture *ForView(TUiContext &context, QAbstractItemView *view, int cardRole);

    // The picture's window while it is shown, nullptr otherwise.
    QWidget *Shown() const;
    const TCardInfoItem *ShownCard() const { return m_shownCard; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void PointerMoved(QPoint pos);
    void ShowPicture();
    void Hide();
    // Where the picture of `size` goes for the pointer at `pointer` and a row at `row`
    // (screen coordinates): beside the pointer, below the row or above it.
    QPoint Place(QSize size, QPoint pointer, QRect row) const;

    TUiContext &m_context;
    QWidget *m_watched;
    TCardAt m_cardAt;
    QTimer *m_rest;
    QPoint m_pointer;
    const TCardInfoItem *m_restingOn = nullptr;
    const TCardInfoItem *m_shownCard = nullptr;
    QPointer<QLabel> m_popup;
    TCardPictureCache m_cache{8};
};
