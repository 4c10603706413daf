/*
 * Draws textured, gradient and bevelled panels, with soft drop shadows under their children. A
 * TEZTexturePanel keeps its whole look in one cached image, m_background, and paintEvent only
 * copies that image. Rebuild makes the image again when the settings change (through OnChange),
 * when the size changes, or when the shadowed children or their shadowed texts differ from the
 * last build. It fills the base colour, lays the texture or gradient, blends with the parent's
 * rendering for the see-through types, draws the caption, border and grip, and then shadows each
 * child by blurring a mask with GBlur. Each child's shadow kind lives in a widget property and can
 * be written to and read from a byte block.
 */
#include "uEzTexturePanel.h"
#include "uCommonUiLog.h"

#include "uAppMethods.h"

#include <QBitmap>
#include <QChildEvent>
#include <QDataStream>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTextDocument>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// System colours the panels fall back on.
const QColor kBtnFace(0xF0, 0xF0, 0xF0);
const QColor kBtnHighlight(0xFF, 0xFF, 0xFF);
const QColor kBtnShadow(0xA0, 0xA0, 0xA0);
const QColor kWindowFrame(0x64, 0x64, 0x64);

const char *const kShadeKindProperty = "tw_shadeKind";
// These bytes start the written block and tell ReadTheData to expect class labels in the records.
const QByteArray kSignature("EZT14\0", 6);

int Clamp255(double v) {
    // Values are clipped to 0..255 and otherwise truncated: 254.9 gives 254.
    if (v <= 0)
        return 0;
    if (v >= 255)
        return 255;
    return static_cast<int>(v); // truncated
}

// Mixes `over` onto `base` with weight alpha/255 for `over`, integer division.
inline uint8_t Mix(int alpha, int over, int base) {
    // Integer mix: alpha 128, over 255 and base 0 give 32640 / 255 = 128.
    return static_cast<uint8_t>((alpha * over + (255 - alpha) * base) / 255);
}

// 64-bit FNV-1a of a label's text and font, to notice text changes of shadowed labels.
uint64_t TextKey(const QLabel *label) {
    // The separators and the alignment and wrap flags make a change to any of them change the key,
    // not only a change to the text.
    const QString s = label->text() + QChar(0x1F) + label->font().toString() + QChar(0x1F) +
                      QString::number(label->alignment()) + (label->wordWrap() ? "w" : "n");
    uint64_t h = 1469598103934665603ull;
    for (QChar c : s) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

bool IsTransparentLabel(const QLabel *label) {
    // A label that does not fill its background counts as transparent; only such labels get
    // text-shaped shadows, and the others get a box.
    return !label->autoFillBackground();
}

// The texture types that show (or blend with) what lies behind the panel.
bool ShowsParent(TTextureType type) {
    return type == TTextureType::ttBlend || type == TTextureType::ttTransparent ||
           type == TTextureType::ttCenterBlend || type == TTextureType::ttStretchBlend;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Helpers

QColor BlendColors(const QColor &c1, const QColor &c2, double t) {
    // Linear per channel with truncation toward zero, then clamped, so t outside 0..1 still gives
    // a valid colour; alpha is not kept. Black and white at t = 0.5 give 127.
    auto ch = [t](int a, int b) { return static_cast<int>(a * (1.0 - t) + b * t); };
    return QColor(std::clamp(ch(c1.red(), c2.red()), 0, 255),
                  std::clamp(ch(c1.green(), c2.green()), 0, 255),
                  std::clamp(ch(c1.blue(), c2.blue()), 0, 255));
}

namespace {

// The place of pixel (x, y) in a square gradient centred on (x0, y0) in a w x h image: the
// image is cut into four triangles from the centre to the corners, and the place runs from 0
// at the centre to 1 at the edge of the point's triangle.
double SquareGradientPosition(int x, int y, double x0, double y0, int w, int h) {
    // Offsets from the centre. ux and uy are the distances from the centre to the edges on the
    // point's side.
    const double ax = x - x0, ay = y - y0;
    // Which triangle: compare the point's angle with the corner diagonals.
    const double ux = ax >= 0 ? (w - x0) : x0;
    const double uy = ay >= 0 ? (h - y0) : y0;
    // The point lies in the top or bottom triangle when |ay| / uy >= |ax| / ux, compared by
    // cross-multiplying. The 1e-9 floor keeps a zero distance from deciding when the centre sits
    // on an edge.
    const bool vertical = std::abs(ay) * std::max(ux, 1e-9) >= std::abs(ax) * std::max(uy, 1e-9);
    if (vertical && ay < 0)
        return std::abs(y0) < 0.001 ? 1 : (y0 - y) / y0;
    if (vertical)
        return std::abs(h - y0) < 0.001 ? 0 : (y - y0) / (h - y0);
    if (ax < 0)
        return std::abs(x0) < 0.001 ? 1 : (x0 - x) / x0;
    return std::abs(w - x0) < 0.001 ? 0 : (x - x0) / (w - x0);
}

// Paints the gradient of the settings over a 32-bit image: top to bottom or left to right
// from GradientColor1 to GradientColor2; the centred kinds from GradientColor2 at
// (GradientX0, GradientY0) to GradientColor1 at the edges.
void PaintGradient(QImage &img, const TEZTextureSettings &settings) {
    const int w = img.width();
    const int h = img.height();
    const QColor c1 = settings.GradientColor1();
    const QColor c2 = settings.GradientColor2();
    const TGradType gt = settings.GradientType();
    // The linear kinds paint one row or column at a time. Since t = y / h, the last row stops one
    // step short of GradientColor2.
    if (gt == TGradType::gtTopBottom || gt == TGradType::gtLeftRight) {
        QPainter p(&img);
        if (gt == TGradType::gtTopBottom) {
            for (int y = 0; y < h; ++y)
                p.fillRect(QRect(0, y, w, 1), BlendColors(c1, c2, double(y) / h));
        } else {
            for (int x = 0; x < w; ++x)
                p.fillRect(QRect(x, 0, 1, h), BlendColors(c1, c2, double(x) / w));
        }
        return;
    }
    const double x0 = settings.GradientX0();
    const double y0 = settings.GradientY0();
    double maxDist = 0;
    // Circle places are scaled by the distance to the farthest corner, rounded, so that corner
    // lands at about 1.
    for (QPointF c : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)})
        maxDist = std::max(maxDist, std::hypot(c.x() - x0, c.y() - y0));
    maxDist = std::round(maxDist);
    // The distances from the centre to the farther horizontal edge and the farther vertical edge:
    // on a panel 100 high with y0 = 30, dh = 70.
    const double dh = y0 < h / 2.0 ? h - y0 : y0;
    const double dv = x0 < w / 2.0 ? w - x0 : x0;
    auto position = [&](int x, int y) -> double {
        switch (gt) {
        case TGradType::gtCircle:
            return maxDist > 0.001 ? std::hypot(x - x0, y - y0) / maxDist : 0;
        case TGradType::gtHorizontal:
            return std::abs(dh) > 0.001 ? std::abs(y - y0) / dh : 0;
        case TGradType::gtVertical:
            return std::abs(dv) > 0.001 ? std::abs(x - x0) / dv : 0;
        default:
            return SquareGradientPosition(x, y, x0, y0, w, h);
        }
    };
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = BlendColors(c2, c1, std::clamp(position(x, y), 0.0, 1.0)).rgb();
    }
}

} // namespace

std::vector<double> GBlurKernel(double radius) {
    // First built with 201 taps, using the radius as the standard deviation in pixels.
    constexpr int kMax = 100;
    std::vector<double> w(2 * kMax + 1);
    double sum = 0;
    for (int k = -kMax; k <= kMax; ++k) {
        const double t = k / radius;
        w[k + kMax] = std::exp(-t * t / 2.0);
        sum += w[k + kMax];
    }
    for (double &v : w)
        v /= sum;
    // Cut the two tails while what they hold stays below half a grey level.
    const double delta = 1.0 / 510.0;
    int j = kMax;
    double tails = 0;
    // j stops no lower than 1, so at least the three central taps remain.
    while (tails < delta && j > 1) {
        tails += w[kMax + j] + w[kMax - j];
        --j;
    }
    // The kept taps are normalised again to sum to 1, so a flat area keeps about its level.
    std::vector<double> kept(w.begin() + (kMax - j), w.begin() + (kMax + j + 1));
    sum = 0;
    for (double v : kept)
        sum += v;
    for (double &v : kept)
        v /= sum;
    return kept;
}

void GBlur(QImage &image, double radius) {
    // Works in place on three bytes per pixel, rows first and then columns; the two passes
    // together make a 2-D Gaussian.
    if (image.format() != QImage::Format_RGB888)
        throw EAppError("GBlur only works for 24-bit bitmaps");
    // The format is checked first, so a wrong format throws even when the radius is near zero.
    if (radius <= 0.001 || image.isNull())
        return;
    const std::vector<double> kernel = GBlurKernel(radius);
    const int half = static_cast<int>(kernel.size() / 2);
    const int w = image.width();
    const int h = image.height();

    // One pass along a line of n pixels copied into `line`: pixel i of the result, each
    // channel the kernel's weighted sum with the ends repeated, goes to `out`.
    std::vector<uint8_t> line(static_cast<size_t>(std::max(w, h)) * 3);
    auto blurPixel = [&](int n, int i, uint8_t *out) {
        double r = 0, g = 0, b = 0;
        for (int k = -half; k <= half; ++k) {
            // Samples past either end repeat the end pixel: with n = 10, i = 1 and k = -3, pixel 0
            // is read.
            const int s = std::clamp(i + k, 0, n - 1);
            const double wk = kernel[k + half];
            r += wk * line[s * 3];
            g += wk * line[s * 3 + 1];
            b += wk * line[s * 3 + 2];
        }
        out[0] = static_cast<uint8_t>(Clamp255(r));
        out[1] = static_cast<uint8_t>(Clamp255(g));
        out[2] = static_cast<uint8_t>(Clamp255(b));
    };
    // Where every sample under the kernel has the same value v (the flat parts of a shadow
    // mask, most of it), the sum is the same sum of weights times v, taken in the same order:
    // computed once per grey level.
    std::array<uint8_t, 256> flat{};
    for (int v = 0; v < 256; ++v) {
        double sum = 0;
        for (int k = -half; k <= half; ++k)
            sum += kernel[k + half] * v;
        flat[static_cast<size_t>(v)] = static_cast<uint8_t>(Clamp255(sum));
    }
    // runStart[i]: the first pixel of the run of pixels equal to pixel i.
    std::vector<int> runStart(static_cast<size_t>(std::max(w, h)));
    auto blurLine = [&](int n, auto target) {
        auto same = [&](int a, int b) {
            const uint8_t *pa = &line[a * 3];
            const uint8_t *pb = &line[b * 3];
            return pa[0] == pb[0] && pa[1] == pb[1] && pa[2] == pb[2];
        };
        // runStart is filled from left to right, and runEnd is tracked from right to left in the
        // second loop, so both bounds of pixel i's run are known there.
        for (int i = 0; i < n; ++i)
            runStart[i] = i > 0 && same(i, i - 1) ? runStart[i - 1] : i;
        int runEnd = n - 1;
        for (int i = n - 1; i >= 0; --i) {
            if (i < n - 1 && !same(i, i + 1))
                runEnd = i;
            uint8_t *out = target(i);
            // The whole window i - half..i + half, clipped to the line, lies in one run, so the
            // table value is exact. With half 4 and a run from 10 to 30, pixels 14 to 26 use the
            // table.
            if (runStart[i] <= std::max(i - half, 0) && runEnd >= std::min(i + half, n - 1)) {
                const uint8_t *p = &line[i * 3];
                out[0] = flat[p[0]];
                out[1] = flat[p[1]];
                out[2] = flat[p[2]];
            } else {
                blurPixel(n, i, out);
            }
        }
    };
    uint8_t *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Rows.
    for (int y = 0; y < h; ++y) {
        uint8_t *row = bits + y * stride;
        // The pass reads from this copy while writing into the row, so already blurred pixels do
        // not feed into their neighbours.
        std::copy(row, row + w * 3, line.begin());
        blurLine(w, [row](int x) { return row + x * 3; });
    }
    // Columns.
    for (int x = 0; x < w; ++x) {
        // Columns are gathered through the stride, blurred through the same buffer and written
        // back down the column.
        uint8_t *column = bits + x * 3;
        for (int y = 0; y < h; ++y)
            std::copy_n(column + y * stride, 3, line.begin() + y * 3);
        blurLine(h, [column, stride](int y) { return column + y * stride; });
    }
}

void PaintVerticalGradient(QPainter &painter, const QRect &rect, const QColor &top,
                           const QColor &bottom) {
    const int height = rect.height();
    // An empty rectangle or a single colour needs only one fill.
    if (height <= 0 || top == bottom) {
        painter.fillRect(rect, top);
        return;
    }
    const int dr = bottom.red() - top.red();
    const int dg = bottom.green() - top.green();
    const int db = bottom.blue() - top.blue();
    // i runs up to height inclusive, so the last row uses exactly the bottom colour, and lround
    // rounds each step: top 0, bottom 255 and height 4 give 0, 64, 128, 191 and 255.
    for (int i = 0; i <= height; ++i) {
        const QColor c(top.red() + static_cast<int>(std::lround(double(i) * dr / height)),
                       top.green() + static_cast<int>(std::lround(double(i) * dg / height)),
                       top.blue() + static_cast<int>(std::lround(double(i) * db / height)));
        painter.fillRect(QRect(rect.left(), rect.top() + i, rect.width(), 1), c);
    }
}

void DrawBevel(QPainter &painter, QRect &rect, TBevelCut cut, int width) {
    if (cut == TBevelCut::bvNone || width <= 0)
        return;
    // Raised draws light at the top-left and dark at the bottom-right; lowered swaps the two.
    const QColor topLeft = cut == TBevelCut::bvRaised ? kBtnHighlight : kBtnShadow;
    const QColor bottomRight = cut == TBevelCut::bvRaised ? kBtnShadow : kBtnHighlight;
    // Each pass draws one ring and shrinks rect by one pixel on every side, so the caller gets the
    // inner area back. The loop stops early once the rect is used up.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

// ---------------------------------------------------------------------------------------
// TEZTextureSettings

TEZTextureSettings::TEZTextureSettings()
    : m_gradientColor1(0x80, 0x80, 0x80), m_gradientColor2(kBtnFace), m_borderColor(kWindowFrame),
      m_alphaBlendColor(Qt::black), m_shadeColor(Qt::black) {}

void TEZTextureSettings::Changed() {
    // Between BeginUpdate and EndUpdate, a change only sets a flag; the handler then runs once, at
    // the last EndUpdate.
    if (m_updateCount > 0) {
        m_changedInUpdate = true;
        return;
    }
    if (OnChange)
        OnChange();
}

void TEZTextureSettings::BeginUpdate() {
    ++m_updateCount;
}

void TEZTextureSettings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0 && m_changedInUpdate) {
        m_changedInUpdate = false;
        if (OnChange)
            OnChange();
    }
}

void TEZTextureSettings::SetTextureType(TTextureType value) {
    m_textureType = value;
    if (ShowsParent(value))
        m_shadeShow = false;
    Changed();
}

void TEZTextureSettings::SetShadeShow(bool value) {
    // With the blend or transparent texture type, the shadow setting is refused.
    if (m_textureType == TTextureType::ttBlend || m_textureType == TTextureType::ttTransparent)
        return;
    Store(m_shadeShow, value);
}

// ---------------------------------------------------------------------------------------
// TBevelPanel

void TBevelPanel::DrawBevels(QPainter &painter, QRect &rect) const {
    // Outer first, then inner, each narrowing rect, so the inner bevel sits inside the outer one.
    DrawBevel(painter, rect, m_bevelOuter, m_bevelWidth);
    DrawBevel(painter, rect, m_bevelInner, m_bevelWidth);
}

void TBevelPanel::enterEvent(QEnterEvent *event) {
    QWidget::enterEvent(event);
    emit MouseEnter();
}

void TBevelPanel::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    emit MouseLeave();
}

// ---------------------------------------------------------------------------------------
// TEZTexturePanel

TEZTexturePanel::TEZTexturePanel(QWidget *parent) : TBevelPanel(parent), m_color(kBtnFace) {
    // Rebuild fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(228, 100);
    // The centred gradients start at the middle of the default 228 x 100 size, at (114, 50).
    m_settings.SetGradientX0(width() / 2);
    m_settings.SetGradientY0(height() / 2);
    m_settings.OnChange = [this] { SettingsChanged(); };
}

TEZTexturePanel::~TEZTexturePanel() {
    // Dropped first, so no change to the settings made during destruction calls back into this
    // panel.
    m_settings.OnChange = nullptr;
}

void TEZTexturePanel::Invalidate() {
    // Only marks the cache as stale; the rebuild waits for the next paint or Background call.
    m_dirty = true;
    update();
}

void TEZTexturePanel::SettingsChanged() {
    // The shape mask may change with the settings, so it is redone before repainting.
    ApplyShape();
    Invalidate();
}

TShadeKind TEZTexturePanel::ShadeKind(const QWidget *child) const {
    const QVariant v = child->property(kShadeKindProperty);
    // A child without the property counts as having no shadow.
    const int kind = v.isValid() ? v.toInt() : TShadeKind::skNone;
    if (kind == TShadeKind::skNone)
        return TShadeKind::skNone;
    // The allowed kinds depend on the child: a label takes box or text, a texture panel takes box
    // or figure (none when it blends), and anything else takes only box. Any other kind becomes
    // none.
    if (qobject_cast<const QLabel *>(child))
        return (kind == TShadeKind::skBox || kind == TShadeKind::skText) ? TShadeKind(kind)
                                                                         : TShadeKind::skNone;
    if (auto *panel = qobject_cast<const TEZTexturePanel *>(child)) {
        if (panel->Settings().TextureType() == TTextureType::ttBlend)
            return TShadeKind::skNone;
        return (kind == TShadeKind::skBox || kind == TShadeKind::skFigure) ? TShadeKind(kind)
                                                                           : TShadeKind::skNone;
    }
    return kind == TShadeKind::skBox ? TShadeKind::skBox : TShadeKind::skNone;
}

void TEZTexturePanel::SetShadeKind(QWidget *child, TShadeKind kind) {
    if (!child)
        return;
    child->setProperty(kShadeKindProperty, int(kind));
    Invalidate();
}

std::vector<TShadeObject> TEZTexturePanel::CurrentShadeObjects() const {
    std::vector<TShadeObject> list;
    // The order follows children(); DrawShadows relies on this to pair records with widgets by
    // index.
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        TShadeObject s;
        // Cut to 255 characters for the one-byte length field of the data block.
        s.Name = w->objectName().left(255).toStdString();
        s.Kind = ShadeKind(w);
        // isHidden rather than isVisible, so the children of a panel not yet shown still cast
        // shadows.
        s.Visible = w->isHidden() ? 0 : 1;
        const QRect g = w->geometry();
        s.Left = g.left();
        s.Top = g.top();
        s.Width = g.width();
        s.Height = g.height();
        // The class label written into the data block; only these three values occur.
        if (qobject_cast<QLabel *>(w))
            s.ClassLabel = "Label";
        else if (qobject_cast<TEZTexturePanel *>(w))
            s.ClassLabel = "EZTex";
        else
            s.ClassLabel = "Window";
        list.push_back(std::move(s));
    }
    return list;
}

// Little-endian layout: a 32-bit body length, the signature, a 32-bit count, and then for each
// record a length-prefixed name, a kind byte, a visible byte, four 32-bit bounds and a
// length-prefixed class label.
QByteArray TEZTexturePanel::WriteTheData() const {
    const std::vector<TShadeObject> shades = CurrentShadeObjects();
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData(kSignature.constData(), kSignature.size());
    out << qint32(shades.size());
    auto writeShort = [&out](const std::string &s) {
        // Strings are cut to 255 bytes so that the one-byte length can hold them.
        const std::string t = s.substr(0, 255);
        out << quint8(t.size());
        out.writeRawData(t.data(), static_cast<int>(t.size()));
    };
    for (const TShadeObject &s : shades) {
        writeShort(s.Name);
        out << quint8(s.Kind) << quint8(s.Visible) << qint32(s.Left) << qint32(s.Top)
            << qint32(s.Width) << qint32(s.Height);
        writeShort(s.ClassLabel);
    }
    QByteArray data;
    QDataStream whole(&data, QIODevice::WriteOnly);
    whole.setByteOrder(QDataStream::LittleEndian);
    // The body length comes first, so a reader can bound the block.
    whole << qint32(body.size());
    whole.writeRawData(body.constData(), body.size());
    return data;
}

void TEZTexturePanel::ReadTheData(const QByteArray &data) {
    // Every size read is checked against what is left, so damaged data stops the reading
    // instead of running past its end.
    int pos = 0;
    auto left = [&] { return data.size() - pos; };
    auto readI32 = [&](int32_t &v) {
        if (left() < 4)
            return false;
        v = qFromLittleEndian<qint32>(data.constData() + pos);
        pos += 4;
        return true;
    };
    auto readU8 = [&](uint8_t &v) {
        if (left() < 1)
            return false;
        v = static_cast<uint8_t>(data[pos++]);
        return true;
    };
    auto readShort = [&](std::string &s) {
        uint8_t n = 0;
        // A length byte larger than what is left stops the read.
        if (!readU8(n) || left() < n)
            return false;
        s.assign(data.constData() + pos, n);
        pos += n;
        return true;
    };
    int32_t length = 0;
    // A length of 0, a negative length or one longer than the data ends the read with nothing
    // changed.
    if (!readI32(length) || length <= 0 || length > left())
        return;
    const int end = pos + length;
    bool withClass = false;
    // Data without the signature is read as records without class labels.
    if (length >= kSignature.size() && data.mid(pos, kSignature.size()) == kSignature) {
        withClass = true;
        pos += kSignature.size();
    }
    int32_t count = 0;
    if (!readI32(count) || count < 0)
        return;
    std::vector<TShadeObject> records;
    // Reading stops at the first incomplete record or at the declared end; the complete records
    // read before that still apply.
    for (int32_t i = 0; i < count && pos < end; ++i) {
        TShadeObject s;
        if (!readShort(s.Name) || !readU8(s.Kind) || !readU8(s.Visible) || !readI32(s.Left) ||
            !readI32(s.Top) || !readI32(s.Width) || !readI32(s.Height))
            break;
        if (withClass && !readShort(s.ClassLabel))
            break;
        records.push_back(std::move(s));
    }
    // Records are matched to children by object name. Every child with that name gets the kind,
    // and names with no child are skipped.
    for (const TShadeObject &s : records) {
        for (QObject *o : children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->objectName().toStdString() == s.Name)
                w->setProperty(kShadeKindProperty, int(s.Kind));
        }
    }
    Invalidate();
}

QImage TEZTexturePanel::ParentImage() {
    // At least 1 x 1, so an unsized panel still yields an image; filled first, so any area the
    // parent does not draw keeps the panel colour.
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    image.fill(m_color);
    QWidget *parent = parentWidget();
    if (!parent)
        return image;
    // m_grabbing makes this panel's own paintEvent return while the parent renders, because the
    // rendered region covers the panel itself.
    m_grabbing = true;
    QPainter p(&image);
    // Renders the parent's area under the panel at this image's origin, together with the parent's
    // background.
    parent->render(&p, QPoint(0, 0), QRegion(geometry()), QWidget::DrawWindowBackground);
    p.end();
    m_grabbing = false;
    return image;
}

void TEZTexturePanel::ApplyShape() {
    const QImage &shape = m_settings.Shape();
    if (shape.isNull()) {
        // Without a shape, the whole rectangle is shown.
        clearMask();
        return;
    }
    const QImage rgb = shape.convertToFormat(QImage::Format_RGB32);
    // The top-left pixel gives the key colour; pixels of that colour are cut out of the panel.
    const QRgb key = rgb.pixel(0, 0);
    const QImage maskImage = rgb.createMaskFromColor(key, Qt::MaskOutColor);
    setMask(QBitmap::fromImage(maskImage));
}

std::vector<uint64_t> TEZTexturePanel::CurrentShadeTexts() const {
    std::vector<uint64_t> texts;
    for (QObject *o : children())
        if (auto *l = qobject_cast<QLabel *>(o); l && ShadeKind(l) == TShadeKind::skText)
            texts.push_back(TextKey(l));
    return texts;
}

void TEZTexturePanel::RebuildBackground() {
    Rebuild(CurrentShadeObjects(), CurrentShadeTexts());
}

bool TEZTexturePanel::RefreshBackground() {
    std::vector<TShadeObject> shades = CurrentShadeObjects();
    std::vector<uint64_t> texts = CurrentShadeTexts();
    // Any difference from the snapshot of the last build forces a rebuild. The result tells the
    // caller that the children changed, even when a dirty flag would have forced the rebuild
    // anyway.
    const bool changed = shades != m_shades || texts != m_shadeTexts;
    if (m_dirty || changed || m_background.size() != size())
        Rebuild(std::move(shades), std::move(texts));
    return changed;
}

void TEZTexturePanel::Rebuild(std::vector<TShadeObject> shades, std::vector<uint64_t> shadeTexts) {
    m_shades = std::move(shades);
    m_shadeTexts = std::move(shadeTexts);
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(m_color);

    // The work texture of the texture-based types; a missing texture turns them off.
    TTextureType type = m_settings.TextureType();
    const bool textured = type == TTextureType::ttCenter || type == TTextureType::ttTile ||
                          type == TTextureType::ttStrech || type == TTextureType::ttCenterBlend ||
                          type == TTextureType::ttStretchBlend;
    // A textured type with no texture is set to none for good. The callback is detached during the
    // change so that this rebuild does not call back into itself through SettingsChanged, and it
    // is put back afterwards.
    if (textured) {
        const QImage &tex = m_settings.Texture();
        if (tex.isNull() || tex.width() == 0 || tex.height() == 0) {
            m_settings.OnChange = nullptr;
            m_settings.SetTextureType(TTextureType::ttNone);
            m_settings.OnChange = [this] { SettingsChanged(); };
            type = TTextureType::ttNone;
        } else if (m_settings.TextureScale() == 1.0) {
            m_workTexture = tex.convertToFormat(QImage::Format_RGB32);
        } else {
            const int tw = std::max(1, int(tex.width() * m_settings.TextureScale()));
            const int th = std::max(1, int(tex.height() * m_settings.TextureScale()));
            m_workTexture = tex.scaled(tw, th, Qt::IgnoreAspectRatio,
                                       m_settings.TextureSmooth() ? Qt::SmoothTransformation
                                                                  : Qt::FastTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        }
    }

    QPainter p(&img);
    switch (type) {
    case TTextureType::ttNone:
    case TTextureType::ttTransparent:
    case TTextureType::ttBlend:
        break; // the last two from the parent image below
    case TTextureType::ttCenter:
    case TTextureType::ttCenterBlend:
        p.drawImage((w - m_workTexture.width()) / 2, (h - m_workTexture.height()) / 2,
                    m_workTexture);
        break;
    case TTextureType::ttTile:
        // Tiles from the top-left corner, and the image clips the last row and column. The work
        // texture is at least 1 x 1, so the loops end.
        for (int y = 0; y < h; y += m_workTexture.height())
            for (int x = 0; x < w; x += m_workTexture.width())
                p.drawImage(x, y, m_workTexture);
        break;
    case TTextureType::ttStrech:
    case TTextureType::ttStretchBlend:
        // Stretching scales the original texture to the panel, not the scaled work texture.
        p.drawImage(0, 0,
                    m_settings.Texture().scaled(w, h, Qt::IgnoreAspectRatio,
                                                m_settings.TextureSmooth()
                                                    ? Qt::SmoothTransformation
                                                    : Qt::FastTransformation));
        break;
    case TTextureType::ttGradient:
        // The painter is ended while PaintGradient writes the pixels (it opens its own painter for
        // the linear kinds) and is reopened afterwards.
        p.end();
        PaintGradient(img, m_settings);
        p.begin(&img);
        break;
    }
    p.end();

    // For centre-blend and stretch-blend, the texture just drawn is mixed over the parent's image.
    if (ShowsParent(type))
        BlendWithParent(img, type);

    p.begin(&img);
    // Caption.
    if (!Caption().isEmpty()) {
        p.setFont(font());
        p.setPen(FontColor());
        // The caption is baked into the image on one line, centred.
        p.drawText(QRect(0, 0, w, h), Qt::AlignCenter | Qt::TextSingleLine, Caption());
    }
    // Border.
    QRect r(0, 0, w, h);
    // A 3-D panel draws its bevels; a flat one draws a one-pixel rectangle in the border colour.
    // drawRect up to w - 1 covers exactly the last column and row.
    if (m_ctl3D) {
        DrawBevels(p, r);
    } else {
        p.setPen(m_settings.BorderColor());
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, w - 1, h - 1));
    }
    // Size grip.
    if (m_settings.Sizeable()) {
        // An 8 x 8 grip in the bottom-right corner, the same area InGrip tests.
        QRect grip(w - 8, h - 8, 8, 8);
        p.fillRect(grip, kBtnFace);
        if (m_ctl3D) {
            DrawBevel(p, grip, TBevelCut::bvRaised, 1);
        } else {
            p.setPen(m_settings.BorderColor());
            p.drawRect(QRect(w - 8, h - 8, 7, 7));
        }
    }
    p.end();

    // Shadows come last, so they also fall over the caption, border and grip.
    if (m_settings.ShadeShow())
        DrawShadows(img);

    // Stored as 24-bit; paintEvent draws this image on every paint.
    m_background = img.convertToFormat(QImage::Format_RGB888);
    m_dirty = false;
}

void TEZTexturePanel::BlendWithParent(QImage &img, TTextureType type) {
    const QImage parentImage = ParentImage();
    const int w = std::min(img.width(), parentImage.width());
    const int h = std::min(img.height(), parentImage.height());
    // AlphaBlend weighs the layer over the parent: 255 shows only the layer and 0 only the parent.
    // The transparent type mixes the parent with itself, which leaves the parent unchanged.
    const int a = m_settings.AlphaBlend();
    const QColor blendColor = m_settings.AlphaBlendColor();
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const QRgb *back = reinterpret_cast<const QRgb *>(parentImage.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb b = back[x];
            // What lies over the parent: the parent itself (transparent: it stays as it is),
            // the blend colour, or the texture.
            const QRgb over = type == TTextureType::ttTransparent ? b
                              : type == TTextureType::ttBlend     ? blendColor.rgb()
                                                                  : line[x];
            line[x] = qRgb(Mix(a, qRed(over), qRed(b)), Mix(a, qGreen(over), qGreen(b)),
                           Mix(a, qBlue(over), qBlue(b)));
        }
    }
}

void TEZTexturePanel::DrawShadows(QImage &target) {
    // Collects children the same way as CurrentShadeObjects, so index i in both lists is the same
    // widget.
    std::vector<QWidget *> kids;
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            kids.push_back(w);
    for (size_t i = 0; i < kids.size() && i < m_shades.size(); ++i) {
        const TShadeObject &s = m_shades[i];
        // Only visible children with a shadow kind are drawn, placed by the record's bounds rather
        // than the child's live geometry.
        if (s.Visible == 1 && s.Kind != TShadeKind::skNone)
            DrawShadow(target, kids[i], s);
    }
}

void TEZTexturePanel::DrawShadow(QImage &target, QWidget *child, const TShadeObject &shade) {
    const int d = m_settings.ShadeDiffusion();
    const double angle = m_settings.ShadeAngle() * M_PI / 180.0;
    const int height = m_settings.ShadeHeight();
    int dx = 0, dy = 0;
    // Angle 0 points straight down: height 10 at 90 degrees gives dx = -10 and dy = 0.
    if (height != 0) {
        dx = static_cast<int>(std::lround(-height * std::sin(angle)));
        dy = static_cast<int>(std::lround(height * std::cos(angle)));
    }
    const int cw = shade.Width;
    const int ch = shade.Height;
    if (cw <= 0 || ch <= 0)
        return;
    // Shadows of controls larger than any screen are not drawn (and their sizes are not
    // added up past the integer range).
    constexpr int64_t kMaxShadeSide = 32767;
    if (cw + int64_t{4} * d > kMaxShadeSide || ch + int64_t{4} * d > kMaxShadeSide)
        return;

    // A white mask with the shape in black, padded by 2d on every side so the blur has room to
    // spread.
    QImage mask(cw + 4 * d, ch + 4 * d, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        QPainter mp(&mask);
        mp.translate(2 * d, 2 * d);
        int kind = shade.Kind;
        auto *label = qobject_cast<QLabel *>(child);
        // A label that paints its background gets a box shadow, and so does the figure kind when
        // there is no shape.
        if (kind == TShadeKind::skText && label && !IsTransparentLabel(label))
            kind = TShadeKind::skBox;
        auto *panel = qobject_cast<TEZTexturePanel *>(child);
        if (kind == TShadeKind::skFigure && (!panel || panel->Settings().Shape().isNull()))
            kind = TShadeKind::skBox;
        if (kind == TShadeKind::skBox) {
            // A masked child casts a shadow only in the shape of its mask.
            if (!child->mask().isEmpty()) {
                QPainterPath path;
                path.addRegion(child->mask());
                mp.fillPath(path, Qt::black);
            } else {
                // Otherwise the full child rectangle is used, drawn inside the padding.
                mp.fillRect(QRect(0, 0, cw, ch), Qt::black);
            }
        } else if (kind == TShadeKind::skText && label) {
            mp.setRenderHint(QPainter::TextAntialiasing);
            mp.setFont(label->font());
            mp.setPen(Qt::black);
            const int m = label->margin();
            // The text is laid out in the label's contents less its margin, with the label's
            // alignment and wrap.
            const QRect cr = label->contentsRect().adjusted(m, m, -m, -m);
            int flags = int(label->alignment());
            if (label->wordWrap())
                flags |= Qt::TextWordWrap;
            QString text = label->text();
            // Rich text is reduced to plain text for the shadow, so tags are not drawn.
            if (label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                QTextDocument doc;
                doc.setHtml(text);
                text = doc.toPlainText();
            }
            mp.drawText(cr, flags, text);
        } else if (kind == TShadeKind::skFigure && panel) {
            const QImage shape = panel->Settings().Shape().convertToFormat(QImage::Format_RGB32);
            const QRgb key = shape.pixel(0, 0);
            // Uses the shape's key colour as ApplyShape does: every other pixel within the child's
            // size is set black.
            for (int y = 0; y < shape.height() && y < ch; ++y)
                for (int x = 0; x < shape.width() && x < cw; ++x)
                    if (shape.pixel(x, y) != key)
                        mask.setPixel(x + 2 * d, y + 2 * d, qRgb(0, 0, 0));
        }
    }
    QImage blurred = mask.convertToFormat(QImage::Format_RGB888);
    // A mask too large to allocate converts to no picture: that shadow is skipped.
    if (blurred.format() != QImage::Format_RGB888)
        return;
    // The diffusion doubles as the blur radius; a diffusion of 0 gives a hard-edged shadow.
    GBlur(blurred, d);

    const QColor sc = m_settings.ShadeColor();
    // The mask's top-left in the target: the record's position, less the padding, plus the shadow
    // offset.
    const int ox = shade.Left - 2 * d + dx;
    const int oy = shade.Top - 2 * d + dy;
    const int tw = target.width();
    const int th = target.height();
    // Rows and columns outside the panel are skipped.
    for (int y = 0; y < blurred.height(); ++y) {
        const int ty = oy + y;
        if (ty < 0 || ty >= th)
            continue;
        const uint8_t *mrow = blurred.constScanLine(y);
        QRgb *trow = reinterpret_cast<QRgb *>(target.scanLine(ty));
        for (int x = 0; x < blurred.width(); ++x) {
            const int tx = ox + x;
            if (tx < 0 || tx >= tw)
                continue;
            // A mask value of 1 (white) leaves the pixel alone; smaller values mix toward the
            // shade colour, so 0.25 keeps a quarter of the background.
            const double m = mrow[x * 3] / 255.0;
            if (m >= 1.0)
                continue;
            const QRgb b = trow[tx];
            trow[tx] = qRgb(int(qRed(b) * m) + int(sc.red() * (1 - m)),
                            int(qGreen(b) * m) + int(sc.green() * (1 - m)),
                            int(qBlue(b) * m) + int(sc.blue() * (1 - m)));
        }
    }
}

const QImage &TEZTexturePanel::Background() {
    // Refreshes first, so a caller does not get a stale image.
    RefreshBackground();
    return m_background;
}

void TEZTexturePanel::CopyBackground(QWidget *control, QImage *bitmap) {
    // Copies the part of the background under a direct child, with the shadows already drawn into
    // it.
    if (!control || !bitmap)
        throw EAppError("Unassigned objects !");
    if (control->parentWidget() != this)
        throw EAppError("Control not contained in panel !");
    const QImage &bg = Background();
    *bitmap = bg.copy(control->geometry());
}

void TEZTexturePanel::paintEvent(QPaintEvent *) {
    // Set while ParentImage renders the parent, which would otherwise paint this panel into its
    // own grab.
    if (m_grabbing)
        return;
    // Nothing may leave a paint event: a background that cannot be made is left as it was.
    try {
        // A true result schedules one more full repaint. The next refresh then finds no change, so
        // the repaint does not repeat.
        if (RefreshBackground()) {
            // A child moved or changed: its old shadow may lie outside the exposed region.
            update();
        }
    } catch (const std::exception &e) {
        qCWarning(lcCommonUi, "%s: the panel background was not drawn: %s",
                  qPrintable(objectName()), e.what());
    }
    QPainter p(this);
    // Drawn into rect(), so an image of another size is scaled to fit.
    p.drawImage(rect(), m_background);
    if (OnAfterBackGroundDrawn)
        OnAfterBackGroundDrawn(p);
}

void TEZTexturePanel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Invalidate();
}

void TEZTexturePanel::childEvent(QChildEvent *event) {
    QWidget::childEvent(event);
    // Adding or removing a child changes the list of shadows.
    if (event->added() || event->removed())
        Invalidate();
}

void TEZTexturePanel::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    // Only the see-through types depend on where the panel lies over its parent.
    if (ShowsParent(m_settings.TextureType()))
        Invalidate();
}

bool TEZTexturePanel::InGrip(const QPoint &pos) const {
    // The same 8-pixel corner as the painted grip.
    return pos.x() >= width() - 8 && pos.y() >= height() - 8;
}

void TEZTexturePanel::mousePressEvent(QMouseEvent *event) {
    // MouseDown is emitted for every press, including those the panel passes on.
    emit MouseDown(event);
    if (event->button() == Qt::LeftButton) {
        // The grip takes priority over moving, and each applies only when the settings allow it.
        if (m_settings.Sizeable() && InGrip(event->position().toPoint())) {
            m_drag = TDrag::Size;
        } else if (m_settings.Moveable()) {
            m_drag = TDrag::Move;
        }
        if (m_drag != TDrag::None) {
            m_dragStart = event->globalPosition().toPoint();
            m_dragGeometry = geometry();
            event->accept();
            return;
        }
    }
    // Not ours: the window behind (a form moved by dragging) may take it.
    event->ignore();
}

void TEZTexturePanel::mouseMoveEvent(QMouseEvent *event) {
    if (m_drag == TDrag::Move) {
        const QPoint delta = event->globalPosition().toPoint() - m_dragStart;
        // Moves relative to the geometry at press time, so the panel tracks the pointer without
        // drift.
        move(m_dragGeometry.topLeft() + delta);
        event->accept();
        return;
    }
    event->ignore();
}

void TEZTexturePanel::mouseReleaseEvent(QMouseEvent *event) {
    emit MouseUp(event);
    const TDrag drag = m_drag;
    m_drag = TDrag::None;
    // Sizing is applied once, at release: a 100 x 50 panel dragged by (20, -10) becomes 120 x 40,
    // and a size that is not positive is dropped.
    if (drag == TDrag::Size) {
        const QPoint delta = event->globalPosition().toPoint() - m_dragStart;
        const int nw = m_dragGeometry.width() + delta.x();
        const int nh = m_dragGeometry.height() + delta.y();
        if (nw > 0 && nh > 0) {
            resize(nw, nh);
            // The parent repaints, so the area the panel left and its shadows are drawn again.
            if (parentWidget())
                parentWidget()->update();
        }
        event->accept();
        return;
    }
    if (drag == TDrag::Move) {
        // Panels that show what lies behind them must look again.
        if (parentWidget()) {
            // Sibling panels that blend or are transparent show the moved panel behind them, so
            // their images are rebuilt now.
            for (QObject *o : parentWidget()->children()) {
                auto *other = qobject_cast<TEZTexturePanel *>(o);
                if (other && (other->Settings().TextureType() == TTextureType::ttBlend ||
                              other->Settings().TextureType() == TTextureType::ttTransparent)) {
                    other->RebuildBackground();
                    other->update();
                }
            }
        }
        event->accept();
        return;
    }
    event->ignore();
}

// ---------------------------------------------------------------------------------------
// TVerticalGradientPanel

TVerticalGradientPanel::TVerticalGradientPanel(QWidget *parent) : TBevelPanel(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVerticalGradientPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    PaintVerticalGradient(p, rect(), m_top, m_bottom);
    QRect r = rect();
    DrawBevels(p, r);
    if (!Caption().isEmpty()) {
        p.setFont(font());
        p.setPen(FontColor());
        // Only the horizontal part of the alignment is used, centred when there is none. The text
        // is always vertically centred on one line, inset 2 pixels within the bevels.
        const Qt::Alignment h = m_alignment & Qt::AlignHorizontal_Mask;
        p.drawText(r.adjusted(2, 0, -2, 0),
                   int(h ? h : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextSingleLine,
                   Caption());
    }
}
