// The textured panel: a panel whose background is a colour, a texture or a gradient, that
// draws soft drop shadows under chosen child controls (caption labels above all), and can
// carry bevels, a size grip and a window shape. The background, gradient and shadows are
// computed once into a cached 24-bit image; painting only copies that image.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace TextureTypes {
enum TTextureType {
    ttNone,
    ttCenter,
    ttTile,
    ttStrech,
    ttGradient,
    ttBlend,
    ttTransparent,
    ttCenterBlend,
    ttStretchBlend
};
} // namespace TextureTypes
using TTextureType = TextureTypes::TTextureType;

namespace GradTypes {
enum TGradType { gtTopBottom, gtLeftRight, gtCircle, gtHorizontal, gtVertical, gtSquare };
} // namespace GradTypes
using TGradType = GradTypes::TGradType;

namespace BevelCuts {
enum TBevelCut { bvNone, bvLowered, bvRaised };
} // namespace BevelCuts
using TBevelCut = BevelCuts::TBevelCut;

// Shadow kinds of the children of a textured panel.
namespace ShadeKinds {
enum TShadeKind : uint8_t { skNone = 0, skBox = 1, skText = 2, skFigure = 3 };
} // namespace ShadeKinds
using TShadeKind = ShadeKinds::TShadeKind;

// Blends two colours with weight t (0 gives c1, 1 gives c2): each channel is the integer part
// of c1 * (1 - t) + c2 * t.
QColor BlendColors(const QColor &c1, const QColor &c2, double t);

// Gaussian blur of a 24-bit image (QImage::Format_RGB888) with the given standard
// deviation; nothing happens when radius <= 0.001. Throws EAppError for other formats.
void GBlur(QImage &image, double radius);

// The kernel GBlur uses for a radius: the 2j + 1 weights, tails cut where they fall below
// 1/510, normalised to sum 1.
std::vector<double> GBlurKernel(double radius);

// Paints a vertical two-colour gradient into rect, one horizontal line per pixel row: for
// row i of a height H (rows 0 to H), each channel is top + round(i * (bottom - top) / H).
// When H is 0 or both colours are equal the rectangle is filled with `top`.
void PaintVerticalGradient(QPainter &painter, const QRect &rect, const QColor &top,
                           const QColor &bottom);

// Draws a three-dimensional frame of the given width inside rect and shrinks rect by it.
// Raised: highlight on top and left, shadow on bottom and right; lowered: the reverse.
void DrawBevel(QPainter &painter, QRect &rect, TBevelCut cut, int width = 1);

class TEZTexturePanel;

// The background settings of one textured panel. Every setter stores the value and notifies
// the panel, which rebuilds its background; BeginUpdate/EndUpdate group several changes
// into one rebuild.
class TEZTextureSettings {
  public:
    TEZTextureSettings();

    TTextureType TextureType() const { return m_textureType; }
    void SetTextureType(TTextureType value);
    TGradType GradientType() const { return m_gradientType; }
    void SetGradientType(TGradType value) { Store(m_gradientType, value); }
    QColor GradientColor1() const { return m_gradientColor1; }
    void SetGradientColor1(const QColor &value) { Store(m_gradientColor1, value); }
    QColor GradientColor2() const { return m_gradientColor2; }
    void SetGradientColor2(const QColor &value) { Store(m_gradientColor2, value); }
    int GradientX0() const { return m_gradientX0; }
    void SetGradientX0(int value) { Store(m_gradientX0, value); }
    int GradientY0() const { return m_gradientY0; }
    void SetGradientY0(int value) { Store(m_gradientY0, value); }
    const QImage &Texture() const { return m_texture; }
    void SetTexture(const QImage &value) { Store(m_texture, value); }
    double TextureScale() const { return m_textureScale; }
    // Limited to 0.2 - 5.0.
    void SetTextureScale(double value) { Store(m_textureScale, std::clamp(value, 0.2, 5.0)); }
    bool TextureSmooth() const { return m_textureSmooth; }
    void SetTextureSmooth(bool value) { Store(m_textureSmooth, value); }
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor &value) { Store(m_borderColor, value); }
    QColor AlphaBlendColor() const { return m_alphaBlendColor; }
    void SetAlphaBlendColor(const QColor &value) { Store(m_alphaBlendColor, value); }
    uint8_t AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(uint8_t value) { Store(m_alphaBlend, value); }
    // False while the texture type is TTextureType::ttBlend or TTextureType::ttTransparent,
    // whatever was set.
    bool ShadeShow() const { return m_shadeShow; }
    void SetShadeShow(bool value);
    QColor ShadeColor() const { return m_shadeColor; }
    void SetShadeColor(const QColor &value) { Store(m_shadeColor, value); }
    int ShadeAngle() const { return m_shadeAngle; }
    // Values outside 0-359 are ignored.
    void SetShadeAngle(int value) { StoreInRange(m_shadeAngle, value, 359); }
    int ShadeHeight() const { return m_shadeHeight; }
    // Values outside 0-99 are ignored.
    void SetShadeHeight(int value) { StoreInRange(m_shadeHeight, value, 99); }
    int ShadeDiffusion() const { return m_shadeDiffusion; }
    // Values outside 0-9 are ignored.
    void SetShadeDiffusion(int value) { StoreInRange(m_shadeDiffusion, value, 9); }
    bool Moveable() const { return m_moveable; }
    void SetMoveable(bool value) { Store(m_moveable, value); }
    bool Sizeable() const { return m_sizeable; }
    void SetSizeable(bool value) { Store(m_sizeable, value); }
    const QImage &Shape() const { return m_shape; }
    void SetShape(const QImage &value) { Store(m_shape, value); }

    void BeginUpdate();
    void EndUpdate();

    // Called after each change (or once at the end of an update group).
    std::function<void()> OnChange;

  private:
    void Changed();
    template <class T> void Store(T &field, const T &value) {
        field = value;
        Changed();
    }
    // Stores a value of 0 to max; any other value is ignored.
    void StoreInRange(int &field, int value, int max) {
        if (value >= 0 && value <= max)
            Store(field, value);
    }

    TTextureType m_textureType = TTextureType::ttGradient;
    TGradType m_gradientType = TGradType::gtTopBottom;
    QColor m_gradientColor1;
    QColor m_gradientColor2;
    int m_gradientX0 = 0;
    int m_gradientY0 = 0;
    QImage m_texture;
    double m_textureScale = 1.0;
    bool m_textureSmooth = false;
    QColor m_borderColor;
    QColor m_alphaBlendColor;
    uint8_t m_alphaBlend = 128;
    bool m_shadeShow = true;
    QColor m_shadeColor;
    int m_shadeAngle = 315;
    int m_shadeHeight = 5;
    int m_shadeDiffusion = 3;
    bool m_moveable = false;
    bool m_sizeable = false;
    QImage m_shape;
    int m_updateCount = 0;
    bool m_changedInUpdate = false;
};

// What the panel remembers of one child control for its shadow.
struct TShadeObject {
    std::string Name;
    uint8_t Kind = TShadeKind::skNone;
    uint8_t Visible = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    std::string ClassLabel; // "None", "Shape", "Label", "Window" or "EZTex"
    bool operator==(const TShadeObject &) const = default;
};

// What both panels share: the outer and inner bevels, a caption in the font colour, and
// signals for the mouse entering and leaving. Every setter stores the value and calls
// Invalidate.
class TBevelPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TBevelPanel(QWidget *parent = nullptr) : QWidget(parent) {}

    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut value) { Store(m_bevelInner, value); }
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut value) { Store(m_bevelOuter, value); }
    int BevelWidth() const { return m_bevelWidth; }
    // At least 1.
    void SetBevelWidth(int value) { Store(m_bevelWidth, std::max(1, value)); }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value) { Store(m_caption, value); }
    // The caption's text colour.
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &value) { Store(m_fontColor, value); }

  signals:
    void MouseEnter();
    void MouseLeave();

  protected:
    template <class T> void Store(T &field, const T &value) {
        field = value;
        Invalidate();
    }
    // The look changed: repaint.
    virtual void Invalidate() { update(); }
    // Draws the outer, then the inner bevel, shrinking rect by each.
    void DrawBevels(QPainter &painter, QRect &rect) const;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    TBevelCut m_bevelInner = TBevelCut::bvNone;
    TBevelCut m_bevelOuter = TBevelCut::bvRaised;
    int m_bevelWidth = 1;
    QString m_caption;
    QColor m_fontColor{Qt::black};
};

class TEZTexturePanel : public TBevelPanel {
    Q_OBJECT
  public:
    explicit TEZTexturePanel(QWidget *parent = nullptr);
    ~TEZTexturePanel() override;

    TEZTextureSettings &Settings() { return m_settings; }
    const TEZTextureSettings &Settings() const { return m_settings; }

    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool value) { Store(m_ctl3D, value); }
    // The panel colour (background of TTextureType::ttNone and TTextureType::ttCenter).
    QColor Color() const { return m_color; }
    void SetColor(const QColor &value) { Store(m_color, value); }

    // Chooses the shadow a direct child casts. The kinds a child may take depend on its
    // class: a label box or text, a textured panel box or figure (none while its texture is
    // TTextureType::ttBlend), any other control box only; a kind not allowed becomes none.
    void SetShadeKind(QWidget *child, TShadeKind kind);
    TShadeKind ShadeKind(const QWidget *child) const;

    // The shade objects, one per direct child, in child order (refreshed on paint).
    const std::vector<TShadeObject> &ShadeObjects() const { return m_shades; }
    // The design data of the shadow kinds, as stored by the designer: a signed 32-bit length
    // and that many bytes ("EZT14\0", a count and the records). Reading applies the kinds to
    // the children by name; data without the signature is read in the older layout.
    QByteArray WriteTheData() const;
    void ReadTheData(const QByteArray &data);

    // Recomputes the cached background now.
    void RebuildBackground();
    // The cached background (24-bit), rebuilt first when out of date.
    const QImage &Background();
    // Copies the part of the cached background under a direct child into `bitmap` (24-bit,
    // the child's size). Throws EAppError "Unassigned objects !" for a null argument and
    // "Control not contained in panel !" for a control that is not a direct child.
    void CopyBackground(QWidget *control, QImage *bitmap);

    // Called after the cached background has been drawn on screen, with the painter.
    std::function<void(QPainter &)> OnAfterBackGroundDrawn;

  signals:
    void MouseDown(QMouseEvent *event);
    void MouseUp(QMouseEvent *event);

  protected:
    // The cached background is out of date: rebuilt at the next paint.
    void Invalidate() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

  private:
    std::vector<TShadeObject> CurrentShadeObjects() const;
    std::vector<uint64_t> CurrentShadeTexts() const;
    // Rebuilds the cached background when it is out of date; returns whether the children
    // (their places, kinds or shadowed texts) changed since the last rebuild.
    bool RefreshBackground();
    // Draws the cached background for the given children.
    void Rebuild(std::vector<TShadeObject> shades, std::vector<uint64_t> shadeTexts);
    QImage ParentImage();
    // Puts what lies behind the panel into img: as it is (TTextureType::ttTransparent), under the
    // blend colour (TTextureType::ttBlend) or under the texture already drawn, each weighted by
    // AlphaBlend.
    void BlendWithParent(QImage &img, TTextureType type);
    void ApplyShape();
    void DrawShadows(QImage &target);
    void DrawShadow(QImage &target, QWidget *child, const TShadeObject &shade);
    void SettingsChanged();
    bool InGrip(const QPoint &pos) const;

    TEZTextureSettings m_settings;
    bool m_ctl3D = true;
    QColor m_color;
    QImage m_background;
    QImage m_workTexture;
    std::vector<TShadeObject> m_shades;
    std::vector<uint64_t> m_shadeTexts; // texts and fonts of text-shadowed labels
    bool m_dirty = true;
    bool m_grabbing = false;
    // Moving and sizing with the mouse.
    enum class TDrag { None, Move, Size } m_drag = TDrag::None;
    QPoint m_dragStart;
    QRect m_dragGeometry;
};

// A panel filled with a vertical two-colour gradient, with bevels and a one-line caption.
class TVerticalGradientPanel : public TBevelPanel {
    Q_OBJECT
  public:
    explicit TVerticalGradientPanel(QWidget *parent = nullptr);

    QColor TopColor() const { return m_top; }
    void SetTopColor(const QColor &value) { Store(m_top, value); }
    QColor BottomColor() const { return m_bottom; }
    void SetBottomColor(const QColor &value) { Store(m_bottom, value); }
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value) { Store(m_alignment, value); }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor m_top{0xC0, 0xC0, 0xC0};
    QColor m_bottom{0x00, 0x00, 0xFF};
    Qt::Alignment m_alignment = Qt::AlignHCenter;
};
