// F1 in any window of the program opens the player's guide at the section about that
// window, when the guide is installed beside the program. Shift+F1 (and F1 without a guide)
// lists the window's keyboard shortcuts in the program's message dialog, in the interface
// language: the window's own actions first, then the main window's, which work in every
// window. One filter on the application sees the keys wherever the focus is, modal windows
// included.
#pragma once

#include "app/uGuideWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TUiContext;

class TShortcutHelp : public QObject {
  public:
    // mainWindow: the window whose actions work in every window.
    TShortcutHelp(TUiContext &context, QWidget *mainWindow);
    ~TShortcutHelp() override;

    // The text the dialog shows for a window: one "keys : what they do" line per action.
    QString ShortcutList(const QWidget *window) const;
    // Shows the list of a window.
    void ShowFor(QWidget *window);
    // Whether the guide is installed beside the program.
    bool HasGuide() const;
    // Opens the guide at the section about a window; false when there is no guide to open.
    bool ShowGuideFor(QWidget *window);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TUiContext &m_context;
    QWidget *m_main;
    bool m_showing = false;
    QPointer<TGuideWindow> m_guide;
};
