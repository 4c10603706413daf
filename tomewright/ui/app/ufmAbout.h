// The about window: the program's picture, its name, "Freeware", the version, and a panel of
// notices and credits that scrolls slowly by itself.
#pragma once

#include "uBorderlessForm.h"
#include "uImageList.h"

class QTimer;
class TFlatButton;
class TRichTextView;
class TUiContext;

class TfmAbout : public TBorderlessForm {
    Q_OBJECT
  public:
    explicit TfmAbout(TUiContext &context, QWidget *parent = nullptr);

    // Takes its texts and colours, then runs modally.
    int Execute();

    void ApplyLanguage() override;
    void ApplyColors() override;

    TRichTextView *TextView() const { return m_text; }
    QTimer *ScrollTimer() const { return m_timer; }
    // One step of the scrolling: down by one, back to the top at the end.
    void ScrollStep();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void FillText();

    TUiContext &m_context;

    TCaptionBar *m_titleBar;
    TFlatButton *m_close;
    QLabel *m_logo;
    QLabel *m_name;
    QLabel *m_freeware;
    QLabel *m_version;
    TRichTextView *m_text;
    QTimer *m_timer;
    QPixmap m_back;
    QPixmap m_textBack;
    TImageList m_link{120, 28}; // the web site picture
};
