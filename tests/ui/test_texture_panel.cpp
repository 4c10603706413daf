// Textured panels, the vertical gradient panel, the Gaussian blur and colour application.
#include "uUiTestSupport.h"

#include "uAppColorsQt.h"
#include "uEzTexturePanel.h"
#include "uTextBridge.h"

#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <numeric>

namespace {

class TexturePanelTest : public ::testing::Test {
  protected:
    // The application object must exist before any panel or widget is built.
    void SetUp() override { TestApp(); }
};

// QColor built from a QRgb ignores alpha and is always opaque, so comparisons concern only red,
// green and blue.
QColor PixelAt(const QImage &image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// Scale is clamped to 0.2 to 5.0. An out-of-range angle resets to 315 instead of clamping (400 and
// -1 both give 315, 359 is kept). Height 100 gives 5, and diffusion 10 resets to 3 while 9 is
// kept.
TEST_F(TexturePanelTest, SettersKeepValuesInTheirRanges) {
    TEZTextureSettings s;
    s.SetTextureScale(0.1);
    EXPECT_DOUBLE_EQ(s.TextureScale(), 0.2);
    s.SetTextureScale(8);
    EXPECT_DOUBLE_EQ(s.TextureScale(), 5.0);
    s.SetShadeAngle(400);
    EXPECT_EQ(s.ShadeAngle(), 315);
    s.SetShadeAngle(-1);
    EXPECT_EQ(s.ShadeAngle(), 315);
    s.SetShadeAngle(359);
    EXPECT_EQ(s.ShadeAngle(), 359);
    s.SetShadeHeight(100);
    EXPECT_EQ(s.ShadeHeight(), 5);
    s.SetShadeDiffusion(10);
    EXPECT_EQ(s.ShadeDiffusion(), 3);
    s.SetShadeDiffusion(9);
    EXPECT_EQ(s.ShadeDiffusion(), 9);
}

// The blend type turns shadows off and then refuses SetShadeShow(true). Switching to gradient
// accepts it again.
TEST_F(TexturePanelTest, BlendTypesSwitchShadowsOff) {
    TEZTextureSettings s;
    EXPECT_TRUE(s.ShadeShow());
    s.SetTextureType(TTextureType::ttBlend);
    EXPECT_FALSE(s.ShadeShow());
    s.SetShadeShow(true);
    EXPECT_FALSE(s.ShadeShow()) << "no shadows while blending";
    s.SetTextureType(TTextureType::ttGradient);
    s.SetShadeShow(true);
    EXPECT_TRUE(s.ShadeShow());
}

// Outside an update each setter fires OnChange once. Between BeginUpdate and EndUpdate three
// changes fire nothing, and EndUpdate fires once.
TEST_F(TexturePanelTest, BeginEndUpdateNotifiesOnce) {
    TEZTextureSettings s;
    int changes = 0;
    s.OnChange = [&] { ++changes; };
    s.SetShadeHeight(2);
    EXPECT_EQ(changes, 1);
    s.BeginUpdate();
    s.SetShadeHeight(3);
    s.SetShadeAngle(45);
    s.SetGradientColor1(Qt::red);
    EXPECT_EQ(changes, 1);
    s.EndUpdate();
    EXPECT_EQ(changes, 2);
}

TEST_F(TexturePanelTest, TopBottomGradientBlendsRowByRow) {
    TEZTexturePanel panel;
    panel.SetBevelOuter(TBevelCut::bvNone);
    panel.resize(30, 20);
    panel.Settings().SetGradientColor1(QColor(0, 0, 0));
    panel.Settings().SetGradientColor2(QColor(200, 100, 40));
    const QImage &bg = panel.Background();
    EXPECT_EQ(bg.format(), QImage::Format_RGB888);
    EXPECT_EQ(PixelAt(bg, 5, 0), QColor(0, 0, 0));
    // Row 19 of 20 is 19/20 of the way.
    EXPECT_EQ(PixelAt(bg, 5, 19), QColor(190, 95, 38));
    EXPECT_EQ(PixelAt(bg, 5, 10), QColor(100, 50, 20));
}

TEST_F(TexturePanelTest, CentredGradientsRunFromTheCentreToTheEdges) {
    const QColor edge(250, 10, 30);
    const QColor centre(5, 80, 240);
    struct TCase {
        TGradType Type;
        QPoint Edge;   // a pixel where the gradient ends
        QPoint Middle; // a pixel half-way
        double Half;   // its place between centre and edge
    };
    // A 60 x 40 panel centred on (30, 20).
    for (const TCase &c : {TCase{TGradType::gtCircle, {0, 0}, {48, 20}, 0.5},
                           TCase{TGradType::gtHorizontal, {5, 0}, {5, 10}, 0.5},
                           TCase{TGradType::gtVertical, {0, 5}, {15, 5}, 0.5},
                           TCase{TGradType::gtSquare, {0, 20}, {45, 20}, 0.5},
                           TCase{TGradType::gtSquare, {30, 0}, {30, 30}, 0.5}}) {
        TEZTexturePanel panel;
        panel.SetBevelOuter(TBevelCut::bvNone);
        panel.resize(60, 40);
        TEZTextureSettings &s = panel.Settings();
        s.SetGradientType(c.Type);
        s.SetGradientColor1(edge);
        s.SetGradientColor2(centre);
        s.SetGradientX0(30);
        s.SetGradientY0(20);
        const QImage &bg = panel.Background();
        EXPECT_EQ(PixelAt(bg, 30, 20), centre) << c.Type;
        EXPECT_EQ(PixelAt(bg, c.Edge.x(), c.Edge.y()), edge) << c.Type;
        EXPECT_EQ(PixelAt(bg, c.Middle.x(), c.Middle.y()), BlendColors(centre, edge, c.Half))
            << c.Type;
    }
}

TEST_F(TexturePanelTest, BlendTypesMixWithWhatLiesBehind) {
    const QColor behind(10, 200, 90);
    const QColor blend(200, 100, 0);
    struct TCase {
        TTextureType Type;
        int Alpha;
        QColor Expected;
    };
    // Each channel: (alpha * over + (255 - alpha) * behind) / 255, integer division.
    for (const TCase &c :
         {TCase{TTextureType::ttTransparent, 128, behind}, TCase{TTextureType::ttBlend, 255, blend},
          TCase{TTextureType::ttBlend, 0, behind},
          TCase{TTextureType::ttBlend, 51,
                QColor((51 * 200 + 204 * 10) / 255, (51 * 100 + 204 * 200) / 255,
                       (204 * 90) / 255)}}) {
        QWidget parent;
        parent.resize(100, 80);
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, behind);
        parent.setPalette(p);
        parent.setAutoFillBackground(true);
        // The parent owns the panel and deletes it at the end of each iteration. The pixel (15,
        // 10) of the panel lies inside the parent's filled window colour.
        auto *panel = new TEZTexturePanel(&parent);
        panel->SetBevelOuter(TBevelCut::bvNone);
        panel->setGeometry(10, 20, 30, 20);
        TEZTextureSettings &s = panel->Settings();
        s.SetTextureType(c.Type);
        s.SetAlphaBlend(uint8_t(c.Alpha));
        s.SetAlphaBlendColor(blend);
        EXPECT_EQ(PixelAt(panel->Background(), 15, 10), c.Expected) << c.Type << " " << c.Alpha;
    }
}

TEST_F(TexturePanelTest, NoTextureFillsWithThePanelColourAndBevelsFrameIt) {
    TEZTexturePanel panel;
    panel.resize(20, 10);
    panel.Settings().SetTextureType(TTextureType::ttNone);
    panel.SetColor(QColor(10, 20, 30));
    panel.SetBevelOuter(TBevelCut::bvRaised);
    const QImage &bg = panel.Background();
    EXPECT_EQ(PixelAt(bg, 10, 5), QColor(10, 20, 30));
    // Lowering the bevel swaps the sides: the grey shadow colour moves to the left column.
    EXPECT_EQ(PixelAt(bg, 0, 5), QColor(255, 255, 255)) << "raised: highlight on the left";
    EXPECT_EQ(PixelAt(bg, 19, 5), QColor(0xA0, 0xA0, 0xA0)) << "raised: shadow on the right";
    panel.SetBevelOuter(TBevelCut::bvLowered);
    EXPECT_EQ(PixelAt(panel.Background(), 0, 5), QColor(0xA0, 0xA0, 0xA0));
}

TEST_F(TexturePanelTest, MissingTextureTurnsTextureTypesOff) {
    TEZTexturePanel panel;
    panel.resize(20, 10);
    // Tiling with no texture set falls back to ttNone once the background is built.
    panel.Settings().SetTextureType(TTextureType::ttTile);
    panel.Background();
    EXPECT_EQ(panel.Settings().TextureType(), TTextureType::ttNone);
}

TEST_F(TexturePanelTest, TileRepeatsTheTextureFromTheCorner) {
    TEZTexturePanel panel;
    panel.SetBevelOuter(TBevelCut::bvNone);
    panel.resize(8, 8);
    QImage tex(2, 2, QImage::Format_RGB32);
    tex.setPixel(0, 0, qRgb(255, 0, 0));
    tex.setPixel(1, 0, qRgb(0, 255, 0));
    tex.setPixel(0, 1, qRgb(0, 0, 255));
    tex.setPixel(1, 1, qRgb(255, 255, 255));
    panel.Settings().SetTexture(tex);
    panel.Settings().SetTextureType(TTextureType::ttTile);
    const QImage &bg = panel.Background();
    // Tiling starts at (0, 0). Pixel (4, 2) maps to texel (0, 0), red, and (5, 7) maps to texel
    // (1, 1), white.
    EXPECT_EQ(PixelAt(bg, 4, 2), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(bg, 5, 7), QColor(255, 255, 255));
}

// The shadow a label casts: a transparent label casts the shape of its text, a label with
// its own background casts its whole rectangle.
TEST_F(TexturePanelTest, OnlyTransparentLabelsCastTextShadows) {
    for (bool opaque : {false, true}) {
        TEZTexturePanel panel;
        panel.SetBevelOuter(TBevelCut::bvNone);
        panel.resize(200, 60);
        // Batching the shadow settings sends a single change notice instead of one per setter.
        panel.Settings().BeginUpdate();
        panel.Settings().SetTextureType(TTextureType::ttNone);
        panel.Settings().SetShadeColor(Qt::black);
        panel.Settings().SetShadeDiffusion(0);
        panel.Settings().SetShadeHeight(4);
        panel.Settings().SetShadeAngle(315);
        panel.Settings().EndUpdate();
        panel.SetColor(Qt::white);
        // The one-letter text fills only the label's left end, so a point near its right end lies
        // under a text shadow's gap but inside a box shadow.
        auto *label = new QLabel(QStringLiteral("I"), &panel);
        label->setAutoFillBackground(opaque);
        label->setGeometry(10, 10, 150, 20);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panel.SetShadeKind(label, TShadeKind::skText);
        const QImage &bg = panel.Background();
        // Right part of the label, shifted by the shadow offset (3, 3): no text there.
        const QColor far = PixelAt(bg, 140 + 3, 20 + 3);
        if (opaque)
            EXPECT_EQ(far, QColor(Qt::black)) << "box shadow";
        else
            EXPECT_EQ(far, QColor(Qt::white)) << "text shadow";
        // The panel's bottom-right area is outside every shadow and stays the panel colour in both
        // cases.
        EXPECT_EQ(PixelAt(bg, 190, 50), QColor(Qt::white));
    }
}

TEST_F(TexturePanelTest, ShadowFollowsTheAngle) {
    struct TCase {
        int Angle;
        QPoint Dark;  // a pixel in the shadow
        QPoint Light; // a pixel on the other side
    };
    // Box shadow of a 10x10 child at (20, 20), height 5, no blur.
    for (const TCase &c : {TCase{0, {25, 32}, {25, 17}}, TCase{90, {17, 25}, {32, 25}},
                           TCase{180, {25, 17}, {25, 32}}, TCase{270, {32, 25}, {17, 25}}}) {
        TEZTexturePanel panel;
        panel.SetBevelOuter(TBevelCut::bvNone);
        panel.resize(60, 60);
        panel.Settings().BeginUpdate();
        panel.Settings().SetTextureType(TTextureType::ttNone);
        panel.Settings().SetShadeDiffusion(0);
        panel.Settings().SetShadeHeight(5);
        panel.Settings().SetShadeAngle(c.Angle);
        panel.Settings().EndUpdate();
        panel.SetColor(Qt::white);
        auto *child = new QWidget(&panel);
        child->setGeometry(20, 20, 10, 10);
        panel.SetShadeKind(child, TShadeKind::skBox);
        const QImage &bg = panel.Background();
        EXPECT_EQ(PixelAt(bg, c.Dark.x(), c.Dark.y()), QColor(Qt::black)) << c.Angle;
        EXPECT_EQ(PixelAt(bg, c.Light.x(), c.Light.y()), QColor(Qt::white)) << c.Angle;
    }
}

TEST_F(TexturePanelTest, ShadowsAreOffWhenShadeShowIsFalse) {
    TEZTexturePanel panel;
    panel.SetBevelOuter(TBevelCut::bvNone);
    panel.resize(60, 60);
    panel.Settings().SetTextureType(TTextureType::ttNone);
    panel.Settings().SetShadeShow(false);
    panel.SetColor(Qt::white);
    auto *child = new QWidget(&panel);
    child->setGeometry(20, 20, 10, 10);
    panel.SetShadeKind(child, TShadeKind::skBox);
    // Without SetShadeShow(false), (33, 33) would be checked against the box's shadow. With
    // shadows off it keeps the panel's white.
    EXPECT_EQ(PixelAt(panel.Background(), 33, 33), QColor(Qt::white));
}

TEST_F(TexturePanelTest, ShadeKindsAreLimitedByClass) {
    TEZTexturePanel panel;
    auto *label = new QLabel(&panel);
    auto *plain = new QWidget(&panel);
    auto *inner = new TEZTexturePanel(&panel);
    // A label cannot take skFigure and a plain widget cannot take skText; both store skNone. A
    // nested panel accepts skFigure until its own type becomes a blend.
    panel.SetShadeKind(label, TShadeKind::skFigure);
    panel.SetShadeKind(plain, TShadeKind::skText);
    panel.SetShadeKind(inner, TShadeKind::skFigure);
    EXPECT_EQ(panel.ShadeKind(label), TShadeKind::skNone);
    EXPECT_EQ(panel.ShadeKind(plain), TShadeKind::skNone);
    EXPECT_EQ(panel.ShadeKind(inner), TShadeKind::skFigure);
    inner->Settings().SetTextureType(TTextureType::ttBlend);
    EXPECT_EQ(panel.ShadeKind(inner), TShadeKind::skNone);
    panel.SetShadeKind(label, TShadeKind::skText);
    EXPECT_EQ(panel.ShadeKind(label), TShadeKind::skText);
}

TEST_F(TexturePanelTest, CopyBackgroundChecksItsArguments) {
    TEZTexturePanel panel;
    panel.resize(50, 40);
    auto *child = new QWidget(&panel);
    child->setGeometry(5, 6, 20, 10);
    QWidget stranger;
    QImage out;
    try {
        // A null source or target throws "Unassigned objects !". A widget outside the panel throws
        // a different message.
        panel.CopyBackground(nullptr, &out);
        FAIL();
    } catch (const EAppError &e) {
        EXPECT_STREQ(e.what(), "Unassigned objects !");
    }
    try {
        panel.CopyBackground(child, nullptr);
        FAIL();
    } catch (const EAppError &e) {
        EXPECT_STREQ(e.what(), "Unassigned objects !");
    }
    try {
        panel.CopyBackground(&stranger, &out);
        FAIL();
    } catch (const EAppError &e) {
        EXPECT_STREQ(e.what(), "Control not contained in panel !");
    }
    // The copy is the child's rectangle of the background in RGB888, so out (0, 0) equals
    // background (5, 6).
    panel.CopyBackground(child, &out);
    EXPECT_EQ(out.size(), QSize(20, 10));
    EXPECT_EQ(out.format(), QImage::Format_RGB888);
    EXPECT_EQ(out.pixel(0, 0), panel.Background().pixel(5, 6));
}

TEST_F(TexturePanelTest, DesignDataRoundTripsAndDamagedDataIsIgnored) {
    TEZTexturePanel source;
    auto *a = new QLabel(&source);
    a->setObjectName("LACaption");
    a->setGeometry(1, 2, 30, 12);
    source.SetShadeKind(a, TShadeKind::skText);
    const QByteArray data = source.WriteTheData();
    // Bytes 4 to 9 of the written data must equal this six-byte tag, including its zero byte.
    EXPECT_EQ(data.mid(4, 6), QByteArray("EZT14\0", 6));

    TEZTexturePanel target;
    auto *b = new QLabel(&target);
    b->setObjectName("LACaption");
    // Shade kinds are matched by object name, so the target's label named the same gets skText.
    target.ReadTheData(data);
    EXPECT_EQ(target.ShadeKind(b), TShadeKind::skText);

    // Truncated or lying data stops quietly.
    TEZTexturePanel other;
    auto *c = new QLabel(&other);
    c->setObjectName("LACaption");
    // Truncated data, a bare four-byte input and empty input each leave the kind at skNone without
    // throwing.
    other.ReadTheData(data.left(data.size() - 5));
    other.ReadTheData(QByteArray("\xff\xff\xff\x7f", 4));
    other.ReadTheData(QByteArray());
    EXPECT_EQ(other.ShadeKind(c), TShadeKind::skNone);
}

TEST_F(TexturePanelTest, GBlurWorksOnlyOn24BitImages) {
    QImage wrong(4, 4, QImage::Format_RGB32);
    try {
        // Any format other than 24-bit RGB888 is rejected with an EAppError, as here with RGB32.
        GBlur(wrong, 2);
        FAIL();
    } catch (const EAppError &e) {
        EXPECT_STREQ(e.what(), "GBlur only works for 24-bit bitmaps");
    }
}

TEST_F(TexturePanelTest, GBlurKernelIsNormalisedSymmetricAndCut) {
    // For each radius the kernel has odd length, sums to 1, mirrors around its centre and holds 3
    // to 200 weights. A larger radius gives a longer kernel.
    for (double r : {0.5, 1.0, 2.0, 5.0}) {
        const std::vector<double> k = GBlurKernel(r);
        ASSERT_EQ(k.size() % 2, 1u);
        EXPECT_NEAR(std::accumulate(k.begin(), k.end(), 0.0), 1.0, 1e-9);
        for (size_t i = 0; i < k.size() / 2; ++i)
            EXPECT_DOUBLE_EQ(k[i], k[k.size() - 1 - i]);
        EXPECT_LT(k.size(), 201u);
        EXPECT_GE(k.size(), 3u);
    }
    EXPECT_LT(GBlurKernel(1.0).size(), GBlurKernel(4.0).size());
}

TEST_F(TexturePanelTest, GBlurSpreadsAPointEvenlyAndLeavesFlatImagesAlone) {
    QImage flat(9, 9, QImage::Format_RGB888);
    flat.fill(QColor(120, 60, 30));
    QImage copy = flat;
    GBlur(copy, 2);
    EXPECT_EQ(copy, flat);
    // A flat image is left unchanged both at radius 2 and at radius 0.
    GBlur(copy, 0);
    EXPECT_EQ(copy, flat);

    QImage dot(9, 9, QImage::Format_RGB888);
    dot.fill(Qt::white);
    dot.setPixelColor(4, 4, Qt::black);
    // A single black pixel spreads evenly: the centre lightens, opposite neighbours match, and the
    // centre stays darker than its neighbours.
    GBlur(dot, 1);
    EXPECT_LT(dot.pixelColor(4, 4).red(), 255);
    EXPECT_EQ(dot.pixelColor(3, 4), dot.pixelColor(5, 4));
    EXPECT_EQ(dot.pixelColor(4, 3), dot.pixelColor(4, 5));
    EXPECT_LT(dot.pixelColor(4, 4).red(), dot.pixelColor(3, 4).red());
}

// The blur by its definition: each channel the kernel's weighted sum with the ends repeated,
// along the rows, then along the columns of the result.
QImage DirectBlur(const QImage &source, double radius) {
    const std::vector<double> kernel = GBlurKernel(radius);
    const int half = static_cast<int>(kernel.size() / 2);
    QImage image = source;
    // Each pass reads from a copy taken before writing, so every sum uses the values of the
    // previous pass only.
    auto pass = [&](bool rows) {
        const QImage in = image;
        const int n = rows ? in.width() : in.height();
        for (int y = 0; y < in.height(); ++y)
            for (int x = 0; x < in.width(); ++x)
                for (int c = 0; c < 3; ++c) {
                    double sum = 0;
                    for (int k = -half; k <= half; ++k) {
                        // Indices past either end are clamped, which repeats the edge pixel. With
                        // half 2 at x = 0, offsets -2 and -1 both read pixel 0.
                        const int s = std::clamp((rows ? x : y) + k, 0, n - 1);
                        sum += kernel[k + half] * (rows ? in.constScanLine(y)[s * 3 + c]
                                                        : in.constScanLine(s)[x * 3 + c]);
                    }
                    // Truncated, within 0 to 255.
                    image.scanLine(y)[x * 3 + c] =
                        static_cast<uint8_t>(sum <= 0     ? 0
                                             : sum >= 255 ? 255
                                                          : static_cast<int>(sum));
                }
    };
    pass(true);
    pass(false);
    return image;
}

TEST_F(TexturePanelTest, GBlurGivesTheDirectSumOnFlatPartsEdgesAndNoise) {
    // A shadow mask (white with black text-like strokes and a black box), with noise in one
    // corner, a one-pixel line and runs that end exactly at the kernel's reach.
    QImage mask(61, 23, QImage::Format_RGB888);
    mask.fill(Qt::white);
    QPainter p(&mask);
    p.fillRect(QRect(5, 4, 9, 7), Qt::black);
    p.setPen(Qt::black);
    p.drawLine(20, 2, 40, 18);
    // A one-pixel coloured column at x = 44 tests a lone vertical edge in the middle of the image.
    p.fillRect(QRect(44, 0, 1, 23), QColor(10, 200, 90));
    p.end();
    // The fixed seed makes the noise block in the bottom-left corner (x 0 to 15, y 14 to 22)
    // identical on every run.
    uint32_t seed = 7;
    for (int y = 14; y < 23; ++y)
        for (int x = 0; x < 16; ++x) {
            seed = seed * 1103515245u + 12345u;
            mask.setPixel(x, y, qRgb(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF));
        }
    for (double radius : {0.5, 1.0, 2.0, 3.5}) {
        SCOPED_TRACE(radius);
        QImage blurred = mask;
        GBlur(blurred, radius);
        // GBlur must match the direct definition byte for byte at each radius, truncation
        // included.
        EXPECT_EQ(blurred, DirectBlur(mask, radius));
    }
}

TEST_F(TexturePanelTest, VerticalGradientPanelRoundsEachRow) {
    TVerticalGradientPanel panel;
    panel.resize(10, 7);
    panel.SetBevelOuter(TBevelCut::bvNone);
    panel.SetTopColor(QColor(0, 0, 0));
    panel.SetBottomColor(QColor(10, 100, 255));
    const QImage img = panel.grab().toImage();
    for (int y = 0; y < 7; ++y) {
        const QColor c = img.pixelColor(5, y);
        // Row y takes y/7 of the way, rounded, so the last row never reaches the bottom colour.
        // For example, row 6 is (9, 86, 219) for a bottom of (10, 100, 255).
        EXPECT_EQ(c.red(), int(std::lround(y * 10.0 / 7))) << y;
        EXPECT_EQ(c.green(), int(std::lround(y * 100.0 / 7))) << y;
        EXPECT_EQ(c.blue(), int(std::lround(y * 255.0 / 7))) << y;
    }
    panel.SetBottomColor(QColor(0, 0, 0));
    // Equal top and bottom colours give a flat panel.
    EXPECT_EQ(panel.grab().toImage().pixelColor(5, 6), QColor(0, 0, 0));
}

TEST_F(TexturePanelTest, ApplyingAColourSetTakesGradientOrPlainBackground) {
    TColorManager colors;
    colors.LoadTheme(4);
    TEZTexturePanel panel;
    auto *label = new QLabel(&panel);
    TVerticalGradientPanel gradient;
    // The colour set is applied to a texture panel, a label and a gradient panel in one call, each
    // according to its kind.
    ApplyColorSet(colors.ClientArea, {&panel, label, &gradient});
    // Theme 4 gives no gradient and no shadows. The panel takes BackTop, the label takes
    // LabelFont, and the gradient panel gets the top colour at both ends.
    EXPECT_EQ(panel.Settings().TextureType(), TTextureType::ttNone)
        << "theme 4: no work area gradient";
    EXPECT_FALSE(panel.Settings().ShadeShow());
    EXPECT_EQ(panel.Color(), ToQColor(colors.ClientArea.BackTop()));
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              ToQColor(colors.ClientArea.LabelFont()));
    EXPECT_EQ(gradient.BottomColor(), gradient.TopColor()) << "gradient off: top colour twice";

    colors.LoadTheme(0);
    ApplyColorSet(colors.CaptionBar, {&panel});
    // Theme 0's caption bar sets a gradient between the two colours checked here, with shadows on
    // at height 3.
    EXPECT_EQ(panel.Settings().TextureType(), TTextureType::ttGradient);
    EXPECT_TRUE(panel.Settings().ShadeShow());
    EXPECT_EQ(panel.Settings().GradientColor1(), QColor(0x00, 0x00, 0xDD));
    EXPECT_EQ(panel.Settings().GradientColor2(), QColor(0xBF, 0xD7, 0xBF));
    EXPECT_EQ(panel.Settings().ShadeHeight(), 3);
}

TEST_F(TexturePanelTest, WindowBackgroundIsTheScreenBorderGradient) {
    TColorManager colors;
    QWidget w;
    w.resize(20, 40);
    QImage img(20, 40, QImage::Format_RGB32);
    QPainter p(&img);
    // PaintBackground takes the widget for its size and paints through the given painter, here
    // straight onto an image.
    PaintBackground(colors, &w, p);
    p.end();
    EXPECT_EQ(QColor(img.pixel(3, 0)), QColor(0x9F, 0x9F, 0x9F));
    const QColor mid = QColor(img.pixel(3, 20));
    // Worked: 0xFF - 0x9F = 96, and row 20 of 40 adds lround(20 x 96 / 40) = 48, so red is 159 +
    // 48 = 207.
    EXPECT_EQ(mid.red(), 0x9F + int(std::lround(20.0 * (0xFF - 0x9F) / 40)));
    colors.LoadTheme(4); // screen border gradient off
    QPainter q(&img);
    PaintBackground(colors, &w, q);
    q.end();
    // With the screen border gradient off, the colour is flat: the bottom row is the same grey as
    // the rest.
    EXPECT_EQ(QColor(img.pixel(3, 39)), QColor(0xDB, 0xDB, 0xDB));
}

} // namespace
