// The quick-add box: a small window over the deck editor where a few typed letters of a
// title or a collector number list the cards they name; Enter adds one copy of the chosen
// card to the draw deck (a story to the stories), Shift+Enter puts it on the scratchpad,
// Escape closes. The box stays open for the next card; each addition is one step of the
// deck's undo history.
#pragma once

#include "uBorderlessForm.h"

#include <QAbstractListModel>

#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class TCardInfoItem;
class TUiContext;

// The cards the typed text names, one line each: title and collector code.
class TQuickAddModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum TRole { CardRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;
    void SetCards(std::vector<TCardInfoItem *> cards);
    TCardInfoItem *Card(int row) const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

  private:
    std::vector<TCardInfoItem *> m_cards;
};

class TQuickAddBox : public TBorderlessForm {
    Q_OBJECT
  public:
    // How many cards the list shows at most.
    static constexpr int MaxListed = 12;

    // The box belongs to the deck editor window: it shows over it and takes its colours.
    TQuickAddBox(TUiContext &context, QWidget *deckEditor);

    // Shows the box over the deck editor with the field focused and its text selected.
    void Open();
    void ApplyLanguage() override;
    void ApplyColors() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void Search();
    // Adds the current card: to the draw deck or the stories, or to the scratchpad.
    void AddCurrent(bool toScratchPad);
    void MoveCurrent(int by);
    void SetStatus(const QString &text);

    TUiContext &m_context;
    QWidget *m_deckEditor;
    TCaptionBar *m_titleBar;
    TEZTexturePanel *m_client;
    QLabel *m_fieldLabel;
    QLineEdit *m_field;
    QListView *m_list;
    TQuickAddModel *m_model;
    QLabel *m_keys;
    QLabel *m_status;
};
