/*
 * Builds the progress window's gradient panel and centred label, and controls when the window
 * appears. Show starts a timer, and each later SetText or SetPosition calls ShowWhenDue, which
 * shows the window only once the task has run past the show delay. SetPosition repaints at most
 * once per 40 ms, and Hide clears the running flag so that a later position never reopens the
 * window.
 */
#include "ufmProgress.h"

#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uTextBridge.h"

#include <QApplication>

TfmProgress::TfmProgress(QWidget *parent) : TBorderlessForm(parent, TKind::Window) {
    setObjectName("fmProgress");
    // Designed colours: a black-to-silver frame around a silver-to-black panel, white text.
    SetDesignColors(QColor(Qt::black), QColor(0xC0, 0xC0, 0xC0));
    SetClientSize(445, 42);

    m_panel = new TEZTexturePanel(this);
    m_panel->setObjectName("PAProgress");
    m_panel->setGeometry(4, 4, 437, 34);
    m_panel->SetBevelOuter(TBevelCut::bvLowered);
    TEZTextureSettings &settings = m_panel->Settings();
    settings.BeginUpdate();
    settings.SetTextureType(TTextureType::ttGradient);
    settings.SetGradientColor1(QColor(0xC0, 0xC0, 0xC0));
    settings.SetGradientColor2(QColor(Qt::black));
    settings.SetShadeColor(QColor(Qt::black));
    settings.SetShadeHeight(2);
    settings.SetShadeDiffusion(2);
    settings.EndUpdate();

    m_text = NewTransparentLabel(m_panel);
    m_text->setObjectName("LAProgress");
    m_text->setGeometry(6, 0, 425, 34);
    m_text->setAlignment(Qt::AlignCenter);
    SetPixelFont(m_text, 13, true);
    SetWidgetTextColor(m_text, Qt::white);
    m_panel->SetShadeKind(m_text, TShadeKind::skText);
    CenterOnScreen();
}

void TfmProgress::ApplyColors() {
    if (const TColorManager *colors = Colors()) {
        ApplyColorSet(colors->ClientArea, {m_panel, m_text});
    }
    update();
}

void TfmProgress::SetText(const std::string &format, int total) {
    m_format = format;
    m_total = total;
    m_text->clear();
    // A text without a count ("Loading cards") would otherwise never be seen: it has no
    // position to wait for, so it shows at once.
    if (format.find("%d") == std::string::npos)
        m_text->setText(ToQ(format));
    ShowWhenDue();
    // While the window is still hidden, colours are not applied and events are not processed.
    if (!isVisible())
        return;
    if (Colors())
        ApplyColors();
    QApplication::processEvents();
}

void TfmProgress::SetCaption(const std::string &caption) {
    setWindowTitle(ToQ(caption));
}

void TfmProgress::Show() {
    m_taskRunning = true;
    m_sinceTaskStart.start();
    ShowWhenDue();
}

void TfmProgress::ShowWhenDue() {
    // Example: with the default 300 ms delay, a SetPosition 120 ms after Show returns here, and
    // one at 310 ms shows the window; a delay of 0 shows it from Show itself.
    if (!m_taskRunning || isVisible() || m_sinceTaskStart.elapsed() < m_showDelay)
        return;
    if (Colors())
        ApplyColors();
    CenterOnScreen();
    show();
    raise();
    QApplication::processEvents();
}

void TfmProgress::Hide() {
    m_taskRunning = false;
    hide();
}

void TfmProgress::SetPosition(int n) {
    m_text->setText(ToQ(FormatMsg(m_format, {n, m_total})));
    ShowWhenDue();
    constexpr qint64 kRepaintInterval = 40; // milliseconds
    if (isVisible() &&
        (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= kRepaintInterval)) {
        repaint();
        m_sinceRepaint.start();
    }
}

QString TfmProgress::DisplayedText() const {
    return m_text->text();
}
