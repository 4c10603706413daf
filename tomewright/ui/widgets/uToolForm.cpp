/*
 * Builds a tool window's frame, a caption bar with a close button above a client panel, and keeps
 * it fitted on every resize. It stores and restores the window's position through its
 * configuration section. It also refreshes the caption and colours when the shared context
 * announces a language or colour change. Visibility is never changed here: the close button, the
 * stored "Visible" value and a system close all go out as signals for the main window to act on.
 */
#include "widgets/uToolForm.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"

#include <QCloseEvent>

TToolForm::TToolForm(TUiContext &context, TToolWindow which, std::string section, bool withSize,
                     int captionMessage, QWidget *parent)
    : TBorderlessForm(parent, TKind::Window), m_context(context), m_which(which),
      m_section(std::move(section)), m_withSize(withSize), m_captionMessage(captionMessage) {
    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->SetCaptionMargins(6, 30);
    m_close = new TGlyphButton(m_titleBar);
    m_close->setObjectName("SBClose");
    m_close->resize(24, 24);
    SetClosePictures();
    m_client = new TEZTexturePanel(this);
    m_client->setObjectName("PAClient");
    m_client->SetBevelOuter(TBevelCut::bvNone);
    connect(m_close, &QAbstractButton::clicked, this,
            [this] { emit VisibilityRequested(m_which, false); });
    // Every tool window takes the run's new language and colours when they change.
    connect(&context, &TUiContext::LanguageChanged, this, [this] { ApplyLanguage(); });
    connect(&context, &TUiContext::ColorsChanged, this, [this] { ApplyColors(); });
    PlaceTitleBar();
}

void TToolForm::PlaceTitleBar() {
    // Inside a 3-pixel border, the caption bar is 26 high from y 3, and the client runs from y 32
    // to 3 pixels above the bottom. A window 200 by 40 gets a 194 by 5 client area; at height 39
    // the client would be 4 high and is hidden.
    m_titleBar->setGeometry(3, 3, std::max(0, width() - 6), 26);
    // The close button sits 25 pixels from the caption bar's right end.
    m_close->move(m_titleBar->width() - 25, 1);
    // Windows too small for a work area (the empty card picture window) show none.
    const int clientHeight = height() - 32 - 3;
    m_client->setVisible(clientHeight > 4);
    m_client->setGeometry(3, 32, std::max(0, width() - 6), std::max(0, clientHeight));
}

void TToolForm::PlaceAtHome(QPoint home, QSize size) {
    m_home = home;
    setGeometry(QRect(home, size));
}

void TToolForm::PlaceInLayout(const QRect &place) {
    m_home = place.topLeft();
    if (m_withSize)
        setGeometry(place);
    else
        move(place.topLeft());
}

void TToolForm::resizeEvent(QResizeEvent *event) {
    TBorderlessForm::resizeEvent(event);
    PlaceTitleBar();
}

void TToolForm::LoadPosition() {
    const TIniFile &ini = m_context.Config().Ini();
    LoadBounds(ini, m_section, m_withSize);
    // The window does not show itself: the stored "Visible" value, false when absent, goes out as
    // a request.
    emit VisibilityRequested(m_which, ini.ReadBool(m_section, "Visible", false));
}

void TToolForm::SavePosition() {
    TIniFile &ini = m_context.Config().Ini();
    ini.Update([&] {
        SaveBounds(ini, m_section, m_withSize);
        // "Visible" records the main window's switch, not whether the widget is currently shown.
        ini.WriteBool(m_section, "Visible", m_switchedOn);
    });
}

void TToolForm::ApplyLanguage() {
    const QString caption = m_context.QMsg(m_captionMessage);
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
    m_close->setToolTip(m_context.QMsg(TMsg::msgCloseScreen));
    m_close->setAccessibleName(m_context.QMsg(TMsg::msgCloseScreen));
}

void TToolForm::ApplyColors() {
    const TColorManager &colors = m_context.Colors();
    ApplyColorSet(colors.CaptionBar, {m_titleBar, m_titleBar->Caption()});
    ApplyColorSet(colors.ClientArea, {m_client});
    // The close pictures are fetched again from the bitmap cache after a colour change.
    SetClosePictures();
    update();
}

void TToolForm::SetClosePictures() {
    const QPixmap &close = m_context.Bitmaps().Bitmap("BUTTON_CLOSEWINDOW");
    m_close->SetPictures(close, close);
}

void TToolForm::closeEvent(QCloseEvent *event) {
    // Closed by the window system: the main window only records it.
    emit ClosedBySystem(m_which);
    TBorderlessForm::closeEvent(event);
}
