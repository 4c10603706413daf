// The card picture window: the picture of the card shown in the card text window, read from
// the image packs at a zoom of 10 to 20 tenths, the window sized to the picture. Pictures
// already shown come from a small cache, so moving through a grid does not decode again.
#pragma once

#include "display/uCardPictureSource.h"
#include "widgets/uToolForm.h"

#include <QImage>
#include <QPixmap>

#include <string>

class QLabel;
class TCardInfoItem;
class TImagePack;

class TfmCardImageDisplay : public TToolForm {
    Q_OBJECT
  public:
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 20;
    static constexpr int MinClientWidth = 200;
    // The picture area before any picture was shown, at the first zoom: a card's proportions.
    static constexpr int DefaultPictureWidth = 300;
    static constexpr int DefaultPictureHeight = 420;

    explicit TfmCardImageDisplay(TUiContext &context, QWidget *parent = nullptr);

    // The card whose picture the window shows (the card of the card text window); shows it
    // when the window is visible.
    void SetCard(const TCardInfoItem *card);
    // Shows the picture of the card at the current zoom, only while the window is visible. A
    // card whose picture cannot be read shows the card's back, and no card an empty area, both
    // the size of the last picture at this zoom: the window keeps its size and place.
    virtual void RefreshPicture();
    // Refuses a zoom below 10, above 20 or equal to the current one; otherwise stores it and
    // enables the zoom buttons that can still act.
    bool SetZoom(int zoom);
    int Zoom() const { return m_zoom; }
    // Path of the picture shown ("" when none).
    const std::string &ImagePath() const { return m_imagePath; }
    // The picture shown (null when none).
    QPixmap Picture() const;
    // Whether the card's back stands in for a picture that cannot be read.
    bool ShowsCardBack() const;
    // The window's size for a picture area of the given size.
    static QSize WindowSizeFor(QSize picture);
    // The room the window needs at the current zoom for a picture in either orientation (the
    // story cards' pictures lie on their side): the window for a square picture area as long
    // on each side as the picture area's longer side.
    QSize Room() const;
    const TCardPictureCache &Cache() const { return m_cache; }
    // On a screen without room for a picture lying on its side beside the other windows, such
    // a picture is drawn as wide as an upright one at the same zoom, so that the window keeps
    // its width from one card to the next instead of growing over its neighbours.
    void SetSidewaysAtUprightWidth(bool on);

    void LoadPosition() override;
    void SavePosition() override;
    void ApplyLanguage() override;
    void ApplyColors() override;

  protected:
    void PlaceTitleBar() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    void ChangeZoom(int delta);
    void SizeToPicture(QSize picture);
    void ShowNoPicture(bool cardBack);
    // The size of the picture area: the last picture's at the current zoom.
    QSize PictureArea() const;
    void UpdateStayOnTopPictures();

    const TCardInfoItem *m_card = nullptr;
    int m_zoom = MinZoom;
    int m_filter = CardPictureFilter;
    std::string m_imagePath;
    QSize m_baseSize; // the last picture's size at the first zoom
    bool m_sidewaysAtUprightWidth = false;
    TCardPictureCache m_cache;
    QLabel *m_picture = nullptr;
    TGlyphButton *m_zoomOut = nullptr;
    TGlyphButton *m_zoomIn = nullptr;
    TGlyphButton *m_stayOnTop = nullptr;
};
