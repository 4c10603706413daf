// The frame shared by the deck editor's small modal windows (deck sorting, export options,
// deck check): no system frame, a caption bar and a textured work area below it in the
// colours of the theme, moved by dragging any panel or label, Escape to cancel and Return
// for the default button.
#pragma once

#include "uBorderlessForm.h"

#include <vector>

class QAbstractButton;
class TFlatButton;
class TUiContext;

class TDeckDialog : public TBorderlessForm {
    Q_OBJECT
  public:
    TDeckDialog(TUiContext &context, const QString &objectName, QWidget *parent = nullptr);

    void ApplyColors() override;

  protected:
    TCaptionBar *TitleBar() const { return m_titleBar; }
    // The work area under the caption bar, where the window's controls go.
    TEZTexturePanel *ClientPanel() const { return m_client; }
    TUiContext &Context() const { return m_context; }
    // The caption, also the window's title and accessible name.
    void SetCaption(const QString &caption);
    // Sizes the window for a work area of the given size and places the caption bar.
    void SetWorkAreaSize(int width, int height);
    // A framed flat button of the work area, reachable with Tab, its accessible name its
    // text.
    TFlatButton *NewButton(QWidget *parent, const QString &objectName, const QString &text);
    // A label of the work area (drags the window).
    QLabel *NewLabel(QWidget *parent, const QString &objectName, const QString &text);
    // Controls that take the work area's colours besides the panel itself.
    void AddWorkAreaControl(QWidget *control) { m_workControls.push_back(control); }
    // Gives an input control (selector, edit box) the application's own colours, so that
    // its text stays readable on its white field whatever the window's theme.
    static void KeepApplicationColors(QWidget *control);
    // The button that Return presses when no button has the focus.
    void SetDefaultButton(QAbstractButton *button) { m_default = button; }

    void keyPressEvent(QKeyEvent *event) override;

  private:
    TUiContext &m_context;
    TCaptionBar *m_titleBar;
    TEZTexturePanel *m_client;
    std::vector<QWidget *> m_workControls;
    QAbstractButton *m_default = nullptr;
};
