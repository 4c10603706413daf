/*
 * Shows the pointed card's picture from the image packs at a zoom level changed with two title-bar
 * buttons or the mouse wheel. SetCard stores the card and RefreshPicture loads its picture through
 * CardPicture with the window's cache and filter, but only while the window is visible; showEvent
 * refreshes, so a card set while hidden appears on the next show. m_baseSize holds the last
 * picture's size brought back to MinZoom, so PictureArea gives the size at any zoom and
 * ShowNoPicture keeps the window that size. A picture that fails to load shows the card back; zoom
 * and stay-on-top are saved in the ini file.
 */
#include "display/ufmCardImageDisplay.h"
#include "display/uCardPictureSource.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "uCardClasses.h"
#include "uCardConstants.h"
#include "uCardMethods.h"
#include "uFlatButtons.h"
#include "uImagePackClasses.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"

#include <QCloseEvent>
#include <QLabel>
#include <QWheelEvent>

#include <exception>

namespace {
// Height of the title bar above the picture, used by WindowSizeFor and the picture's y offset.
constexpr int kTitleBarHeight = 26;
} // namespace

TfmCardImageDisplay::TfmCardImageDisplay(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twCardPics, "CardImageDisplayForm", false, 353, parent) {
    setObjectName("fmCardImageDisplay");
    m_picture = new QLabel(this);
    m_picture->setObjectName("IMCardPicture");
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->hide();
    AddDragHandle(m_picture);
    m_zoomOut = new TGlyphButton(TitleBar());
    m_zoomOut->setObjectName("SBZoomOut");
    m_zoomOut->resize(24, 24);
    m_zoomOut->setEnabled(false);
    connect(m_zoomOut, &QAbstractButton::clicked, this, [this] { ChangeZoom(-1); });
    m_zoomIn = new TGlyphButton(TitleBar());
    m_zoomIn->setObjectName("SBZoomIn");
    m_zoomIn->resize(24, 24);
    connect(m_zoomIn, &QAbstractButton::clicked, this, [this] { ChangeZoom(1); });
    m_stayOnTop = new TGlyphButton(TitleBar());
    m_stayOnTop->setObjectName("SBStayOnTop");
    m_stayOnTop->resize(22, 22);
    connect(m_stayOnTop, &QAbstractButton::clicked, this, [this] {
        SetStayOnTop(!StayOnTop());
        UpdateStayOnTopPictures();
    });
    // Sized for a card's picture at the first zoom until one is shown.
    PlaceAtHome(QPoint(454, 148), WindowSizeFor(PictureArea()));
    ApplyLanguage();
    ApplyColors();
}

void TfmCardImageDisplay::PlaceTitleBar() {
    TToolForm::PlaceTitleBar();
    // Until the constructor makes the buttons only the base title bar is placed.
    if (!m_stayOnTop)
        return;
    // The stay-on-top button 23 pixels left of the close button. The zoom buttons sit at the
    // left end, which stays in place when the window grows or shrinks with the zoom: a second
    // click lands on the button the first one hit.
    const int close = TitleBar()->width() - 25;
    // e.g. a 300-pixel bar puts close at 275, this button at 252 and the caption's right margin at
    // 50.
    m_stayOnTop->move(close - 23, 2);
    m_zoomOut->move(3, 1);
    m_zoomIn->move(3 + 25, 1);
    // The left margin of 57 clears the two 24-pixel zoom buttons at 3 and 28.
    TitleBar()->SetCaptionMargins(3 + 50 + 4, TitleBar()->width() - (close - 23) + 2);
    m_picture->move(3, 3 + kTitleBarHeight);
}

QSize TfmCardImageDisplay::PictureArea() const {
    // The last picture's size brought to the current zoom; before any, a card's proportions.
    const QSize base =
        m_baseSize.isEmpty() ? QSize(DefaultPictureWidth, DefaultPictureHeight) : m_baseSize;
    // Multiplying before dividing keeps integer precision; e.g. a 150×210 base at m_zoom twice
    // MinZoom gives 300×420.
    return base * m_zoom / MinZoom;
}

QSize TfmCardImageDisplay::Room() const {
    const QSize area = PictureArea();
    // A square on the larger side holds the picture upright or sideways.
    const int side = std::max(area.width(), area.height());
    return WindowSizeFor(QSize(side, side));
}

QSize TfmCardImageDisplay::WindowSizeFor(QSize picture) {
    // A 3-pixel border on each side and the title bar on top; e.g. 300×420 gives 306 (or
    // MinClientWidth if larger) by 452.
    return {std::max(MinClientWidth, picture.width() + 6), kTitleBarHeight + picture.height() + 6};
}

void TfmCardImageDisplay::SetSidewaysAtUprightWidth(bool on) {
    if (on == m_sidewaysAtUprightWidth)
        return;
    m_sidewaysAtUprightWidth = on;
    RefreshPicture();
}

void TfmCardImageDisplay::SetCard(const TCardInfoItem *card) {
    m_card = card;
    RefreshPicture();
}

void TfmCardImageDisplay::RefreshPicture() {
    // A hidden window loads nothing; showEvent refreshes when it appears.
    if (!isVisible())
        return;
    if (!m_card) {
        ShowNoPicture(false);
        return;
    }
    try {
        // Stored before loading so the catch can name the file.
        m_imagePath = m_card->ImagePath();
        TImagePacks *packs = Context().Config().ImagePacks.get();
        QPixmap picture = CardPicture(packs, *m_card, m_zoom, m_cache, m_filter);
        const QSize full = picture.deviceIndependentSize().toSize();
        if (m_sidewaysAtUprightWidth && full.width() > full.height()) {
            // As wide as the upright picture would be: its height becomes the width.
            const int zoom = std::max(1, m_zoom * full.height() / full.width());
            picture = CardPicture(packs, *m_card, zoom, m_cache, m_filter);
        }
        m_picture->setPixmap(picture);
        m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_picture->resize(picture.deviceIndependentSize().toSize());
        m_picture->setAccessibleName(ToQ(TitleText(*m_card, false)));
        m_picture->show();
        const QSize shown = picture.deviceIndependentSize().toSize();
        // Dividing by m_zoom even for a reduced sideways picture lets PictureArea give back the
        // shown size at this zoom, up to rounding.
        m_baseSize = shown * MinZoom / m_zoom;
        SizeToPicture(shown);
    } catch (const std::exception &e) {
        // A picture that cannot be found or read shows the card's back, without a message.
        qCDebug(lcUi) << "no picture for" << m_imagePath.c_str() << ':' << e.what();
        ShowNoPicture(true);
    }
}

void TfmCardImageDisplay::ShowNoPicture(bool cardBack) {
    // The window keeps the size of a picture at this zoom, so it neither shrinks to a strip
    // nor moves its buttons from one card to the next.
    m_imagePath.clear();
    m_picture->setAccessibleName(QString());
    const QSize area = PictureArea();
    if (cardBack) {
        // The card back is fitted to the area at the screen's pixel ratio and centred.
        m_picture->setPixmap(Context().Bitmaps().Fitted("CARD_BACK", area, devicePixelRatioF()));
        m_picture->setAlignment(Qt::AlignCenter);
        m_picture->resize(area);
        m_picture->show();
    } else {
        m_picture->clear();
        m_picture->hide();
    }
    SizeToPicture(area);
}

QPixmap TfmCardImageDisplay::Picture() const {
    // The card back or an empty label gives a null pixmap.
    return m_imagePath.empty() ? QPixmap() : m_picture->pixmap();
}

bool TfmCardImageDisplay::ShowsCardBack() const {
    // isVisibleTo(this) tests the label against the window, so the answer holds while the window
    // is hidden.
    return m_imagePath.empty() && m_picture->isVisibleTo(this);
}

void TfmCardImageDisplay::SizeToPicture(QSize picture) {
    const QSize size = WindowSizeFor(picture);
    SetClientSize(size.width(), size.height());
}

bool TfmCardImageDisplay::SetZoom(int zoom) {
    // An out-of-range or unchanged zoom returns false and changes nothing, so callers refresh only
    // on true.
    if (zoom < MinZoom || zoom > MaxZoom || zoom == m_zoom)
        return false;
    m_zoom = zoom;
    m_zoomOut->setEnabled(zoom > MinZoom);
    m_zoomIn->setEnabled(zoom < MaxZoom);
    return true;
}

void TfmCardImageDisplay::ChangeZoom(int delta) {
    if (SetZoom(m_zoom + delta))
        RefreshPicture();
}

void TfmCardImageDisplay::wheelEvent(QWheelEvent *event) {
    // Turning the wheel towards the user enlarges, away from the user reduces.
    const int dy = event->angleDelta().y();
    // A negative y, towards the user, zooms in; a zero y changes nothing.
    if (dy < 0)
        ChangeZoom(1);
    else if (dy > 0)
        ChangeZoom(-1);
    // Accepted even at a zoom limit, so the wheel does not pass on to the parent.
    event->accept();
}

void TfmCardImageDisplay::showEvent(QShowEvent *event) {
    TToolForm::showEvent(event);
    RefreshPicture();
}

void TfmCardImageDisplay::closeEvent(QCloseEvent *event) {
    // Once closed, Picture() returns a null pixmap.
    m_imagePath.clear();
    TToolForm::closeEvent(event);
}

void TfmCardImageDisplay::UpdateStayOnTopPictures() {
    const bool onTop = StayOnTop();
    const QPixmap &picture =
        Context().Bitmaps().Bitmap(onTop ? "B2222_STAYONTOP_DOWN" : "B2222_STAYONTOP_UP");
    m_stayOnTop->SetPictures(picture, picture);
    m_stayOnTop->SetHeldDown(onTop);
}

void TfmCardImageDisplay::LoadPosition() {
    const TIniFile &ini = Context().Config().Ini();
    // A saved zoom outside MinZoom to MaxZoom is refused by SetZoom and the current zoom kept.
    SetZoom(ini.ReadInteger(Section(), "ZoomLevel", MinZoom));
    SetStayOnTop(ini.ReadBool(Section(), "StayOnTop", false));
    UpdateStayOnTopPictures();
    TToolForm::LoadPosition();
}

void TfmCardImageDisplay::SavePosition() {
    TToolForm::SavePosition();
    TIniFile &ini = Context().Config().Ini();
    ini.Update([&] {
        ini.WriteBool(Section(), "StayOnTop", StayOnTop());
        ini.WriteInteger(Section(), "ZoomLevel", m_zoom);
    });
}

void TfmCardImageDisplay::ApplyLanguage() {
    TToolForm::ApplyLanguage();
    // The zoom buttons have no message of their own: their names follow the language.
    const bool english = Context().Language() == 1;
    const QString out = english ? QStringLiteral("Zoom out") : QStringLiteral("Réduire");
    const QString in = english ? QStringLiteral("Zoom in") : QStringLiteral("Agrandir");
    m_zoomOut->setToolTip(out);
    m_zoomOut->setAccessibleName(out);
    m_zoomIn->setToolTip(in);
    m_zoomIn->setAccessibleName(in);
    m_stayOnTop->setToolTip(Context().QMsg(TMsg::msgAlwaysOnTop));
    m_stayOnTop->setAccessibleName(Context().QMsg(TMsg::msgAlwaysOnTop));
}

void TfmCardImageDisplay::ApplyColors() {
    TToolForm::ApplyColors();
    const TBitmapCache &bitmaps = Context().Bitmaps();
    m_zoomOut->SetPictures(bitmaps.Bitmap("BUTTON_ZOOM_MINUS"),
                           bitmaps.Bitmap("BUTTON_ZOOM_MINUS"));
    m_zoomIn->SetPictures(bitmaps.Bitmap("BUTTON_ZOOM_PLUS"), bitmaps.Bitmap("BUTTON_ZOOM_PLUS"));
    UpdateStayOnTopPictures();
}
