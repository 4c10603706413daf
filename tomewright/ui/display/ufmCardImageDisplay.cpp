#include "display/ufmCardImageDisplay.h"
#include "app/uUiLog.h"

#include "app/uUiContext.h"
#include "uCardClasses.h"
#include "uCardConstants.h"
#include "uCardMethods.h"
#include "uFlatButtons.h"
#include "uImagePackClasses.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"

#include <QCloseEvent>
#include <QLabel>
#include <QWheelEvent>

#include <exception>

const QPixmap *TCardPictureCache::Find(const TImagePack *pack, int32_t key, int zoom, int filter) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->Pack == pack && it->Key == key && it->Zoom == zoom && it->Filter == filter) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return &m_entries.front().Picture;
        }
    }
    return nullptr;
}

void TCardPictureCache::Add(const TImagePack *pack, int32_t key, int zoom, int filter,
                            QPixmap picture) {
    if (m_capacity == 0)
        return;
    if (Find(pack, key, zoom, filter)) {
        m_entries.front().Picture = std::move(picture);
        return;
    }
    if (m_entries.size() >= m_capacity)
        m_entries.pop_back();
    m_entries.push_front({pack, key, zoom, filter, std::move(picture)});
}

// ---------------------------------------------------------------------------------------

namespace {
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
    m_zoomIn->hide();
    m_zoomOut->hide();
    connect(m_zoomIn, &QAbstractButton::clicked, this, [this] { ChangeZoom(1); });
    m_stayOnTop = new TGlyphButton(TitleBar());
    m_stayOnTop->setObjectName("SBStayOnTop");
    m_stayOnTop->resize(22, 22);
    connect(m_stayOnTop, &QAbstractButton::clicked, this, [this] {
        SetStayOnTop(!StayOnTop());
        UpdateStayOnTopPictures();
    });
    // Sized for no picture: the caption bar (26) + 6, and at least 200 wide.
    PlaceAtHome(QPoint(454, 148), QSize(MinClientWidth, kTitleBarHeight + 6));
    ApplyLanguage();
    ApplyColors();
}

void TfmCardImageDisplay::PlaceTitleBar() {
    TToolForm::PlaceTitleBar();
    if (!m_stayOnTop)
        return;
    // The stay-on-top button 23 pixels left of the close button, the zoom buttons before it.
    const int close = TitleBar()->width() - 25;
    m_stayOnTop->move(close - 23, 2);
    m_zoomIn->move(close - 23 - 25, 1);
    m_zoomOut->move(close - 23 - 50, 1);
    // Without a picture the zoom buttons are hidden and the caption takes their room.
    const int captionEnd = m_zoomIn->isVisibleTo(this) ? close - 23 - 50 : close - 23;
    TitleBar()->SetCaptionMargins(6, TitleBar()->width() - captionEnd + 2);
    m_picture->move(3, 3 + kTitleBarHeight);
}

void TfmCardImageDisplay::SetCard(const TCardInfoItem *card) {
    m_card = card;
    RefreshPicture();
}

void TfmCardImageDisplay::RefreshPicture() {
    if (!isVisible())
        return;
    if (!m_card) {
        m_imagePath.clear();
        m_picture->clear();
        m_picture->hide();
        m_picture->setAccessibleName(QString());
        SizeToPicture(0, 0);
        return;
    }
    try {
        m_imagePath = m_card->ImagePath();
        TImagePacks *packs = Context().Config().ImagePacks.get();
        if (!packs)
            throw std::runtime_error("no image packs");
        const TImagePack *pack = &packs->PackForSet(ExtensionSet(m_card->Extension));
        const int32_t key = m_card->SortKey();
        const QPixmap *cached = m_cache.Find(pack, key, m_zoom, m_filter);
        if (!cached) {
            TRGBBitmap bitmap;
            packs->LoadCardPicture(m_card->Extension, key, m_zoom, m_filter, bitmap);
            QPixmap picture = QPixmap::fromImage(ToQImage(bitmap));
            if (picture.isNull())
                throw std::runtime_error("empty picture");
            m_cache.Add(pack, key, m_zoom, m_filter, std::move(picture));
            cached = m_cache.Find(pack, key, m_zoom, m_filter);
        }
        m_picture->setPixmap(*cached);
        m_picture->resize(cached->size());
        m_picture->setAccessibleName(ToQ(TitleText(*m_card, false)));
        m_picture->show();
        SizeToPicture(cached->width(), cached->height());
    } catch (const std::exception &e) {
        // A picture that cannot be found or read leaves the window empty, without a message:
        // a card missing from the packs is no fault.
        qCDebug(lcUiDisplay, "No picture for card %s: %s", m_card ? m_card->ID.c_str() : "-",
                e.what());
        m_imagePath.clear();
        m_picture->clear();
        m_picture->hide();
        m_picture->setAccessibleName(QString());
        SizeToPicture(0, 0);
    }
}

QPixmap TfmCardImageDisplay::Picture() const {
    return m_imagePath.empty() ? QPixmap() : m_picture->pixmap();
}

void TfmCardImageDisplay::SizeToPicture(int width, int height) {
    // The zoom buttons act on a picture: they show while there is one.
    const bool picture = width > 0 && height > 0;
    m_zoomIn->setVisible(picture);
    m_zoomOut->setVisible(picture);
    PlaceTitleBar();
    SetClientSize(std::max(MinClientWidth, width + 6), kTitleBarHeight + height + 6);
}

bool TfmCardImageDisplay::SetZoom(int zoom) {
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
    if (dy < 0)
        ChangeZoom(1);
    else if (dy > 0)
        ChangeZoom(-1);
    event->accept();
}

void TfmCardImageDisplay::showEvent(QShowEvent *event) {
    TToolForm::showEvent(event);
    RefreshPicture();
}

void TfmCardImageDisplay::closeEvent(QCloseEvent *event) {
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
    m_stayOnTop->setToolTip(Context().QMsg(9));
    m_stayOnTop->setAccessibleName(Context().QMsg(9));
}

void TfmCardImageDisplay::ApplyColors() {
    TToolForm::ApplyColors();
    const TBitmapCache &bitmaps = Context().Bitmaps();
    m_zoomOut->SetPictures(bitmaps.Bitmap("BUTTON_ZOOM_MINUS"),
                           bitmaps.Bitmap("BUTTON_ZOOM_MINUS"));
    m_zoomIn->SetPictures(bitmaps.Bitmap("BUTTON_ZOOM_PLUS"), bitmaps.Bitmap("BUTTON_ZOOM_PLUS"));
    UpdateStayOnTopPictures();
}
