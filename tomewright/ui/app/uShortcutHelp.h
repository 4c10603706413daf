// F1 in any window of the program lists that window's keyboard shortcuts in the program's
// message dialog, in the interface language: the window's own actions first, then the main
// window's, which work in every window. One filter on the application sees F1 wherever the
// focus is, modal windows included.
#pragma once

#include <QObject>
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

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TUiContext &m_context;
    QWidget *m_main;
    bool m_showing = false;
};
