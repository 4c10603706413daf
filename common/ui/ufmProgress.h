// The progress window: a small borderless window centred on the screen that shows one line of
// text, such as "Preparing cards 99/200", during a long task. A task that ends within the show
// delay never shows it, so a quick load does not flash a window on the screen.
#pragma once

#include "uBorderlessForm.h"
#include "uCardClasses.h"

#include <QElapsedTimer>

#include <string>

class TfmProgress : public TBorderlessForm, public ICardLoadProgress {
    Q_OBJECT
  public:
    explicit TfmProgress(QWidget *parent = nullptr);

    // Stores the format text and the total, clears the displayed line (a text without "%d"
    // placeholder is shown at once), applies the current colours when the program has a
    // colour theme, and lets pending window events run.
    void SetText(const std::string &format, int total) override;
    // Shows the format text with n and the total in its "%d" placeholders, in that order, and
    // repaints at once, unless the last repaint is less than a screen refresh or two ago
    // (the eye would not see it; each repaint draws the text's shadow again).
    void SetPosition(int n) override;
    // The window caption (the window has no title bar: the window system shows it).
    void SetCaption(const std::string &caption) override;
    // Starts a task: the window shows, and lets itself paint, at the first text or position
    // given once the show delay has passed (at once when the delay is 0). Hide ends the task.
    void Show() override;
    void Hide() override;

    // How long a task runs before the window appears, in milliseconds.
    static constexpr int DefaultShowDelay = 300;
    void SetShowDelay(int milliseconds) { m_showDelay = milliseconds; }

    // The line shown (for tests and the screenshot hook).
    QString DisplayedText() const;

    TEZTexturePanel *Panel() const { return m_panel; }

    void ApplyColors() override;

  private:
    // Shows the window when a task is running, hidden, and past its show delay.
    void ShowWhenDue();

    TEZTexturePanel *m_panel;
    QLabel *m_text;
    std::string m_format;
    int m_total = 0;
    QElapsedTimer m_sinceRepaint;
    int m_showDelay = DefaultShowDelay;
    bool m_taskRunning = false;
    QElapsedTimer m_sinceTaskStart;
};
