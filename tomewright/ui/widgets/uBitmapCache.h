// The glyph cache: a fixed table of 132 named interface pictures (entry 0 has no name and
// stays empty). The pictures are vector drawings (SVG resources ":/pictures/NAME.svg"),
// each rendered once per pixel density, at its first use at that density, so they stay sharp
// at any scale. Nothing is evicted or reloaded later; a picture keeps its pixmap (and its
// cache key) for the life of the cache. Pictures fitted to a smaller size (a grid's action
// slots, a header's icons) are kept the same way, by name, size and density.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

class QLabel;
class QPainter;

constexpr int BitmapCacheCount = 132;

// Resource name of entry i ("" for 0 and for an index outside the table).
const char *BitmapCacheName(int index);
// Index of a resource name (exact, upper case), -1 when not in the table.
int BitmapCacheIndex(std::string_view name);
// Resource path of a named picture (":/pictures/NAME.svg").
QString PictureResource(std::string_view name);
// The picture drawn at build time from a named SVG picture at its natural size (or at a size
// listed in pictures/ready-drawn-sizes.txt), for a screen ratio of 1 or 2; a null picture for
// another ratio, an unknown name or a size not drawn.
QImage ReadyDrawnPicture(std::string_view name, int ratio, QSize size = QSize());
// Renders a named picture at its natural size (or the given one) for the screen density (or
// the given device pixel ratio); at the natural size for a ratio of 1 or 2 it is the
// ready-drawn picture.
QPixmap RenderPicture(std::string_view name, QSize size = QSize(), qreal ratio = 0);
// The highest device pixel ratio of the screens (1 when there is none).
qreal ScreenPixelRatio();

class TBitmapCache {
  public:
    TBitmapCache();

    int Count() const { return BitmapCacheCount; }
    // Entry i at the screens' density; a null pixmap for entry 0 and an index outside the
    // table.
    const QPixmap &Bitmap(int index) const;
    const QPixmap &Bitmap(std::string_view name) const;
    // Entry i drawn for a device pixel ratio (a painter's device's).
    const QPixmap &Bitmap(int index, qreal ratio) const;
    // A named picture made to fit within `box` (logical pixels), keeping its proportions,
    // drawn for a device pixel ratio: its logical size is at most `box` whatever the ratio.
    // A null pixmap for an unknown name.
    const QPixmap &Fitted(std::string_view name, QSize box, qreal ratio) const;
    // The size a picture is drawn at (its design size).
    QSize DrawSize(int index) const;

    // Copies entry i into `target` (nothing when the target is absent).
    void CopyTo(int index, QPixmap *target) const;
    // Puts entry i into a picture holder (nothing when the holder is absent).
    void CopyTo(int index, QLabel *holder) const;
    // Draws entry i with its top-left corner at (x, y). A transparent draw lets the
    // background show through the picture's empty parts; an opaque one first fills the
    // picture's rectangle with the painter's background. Drawn at the density of the
    // painter's device. Nothing for an empty entry.
    void Draw(QPainter &painter, int x, int y, int index, bool transparent = true) const;

  private:
    // Device pixel ratios are keyed in thousandths.
    using TKey = std::tuple<int, int, int, int>; // index, width, height, ratio
    mutable std::map<TKey, QPixmap> m_pictures;
};
