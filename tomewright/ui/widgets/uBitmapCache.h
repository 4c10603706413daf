// The glyph cache: a fixed table of 132 named interface pictures (entry 0 has no name and
// stays empty). The pictures are vector drawings (SVG resources ":/pictures/NAME.svg"),
// each rendered once, at its first use, at the screen's pixel density, so they stay sharp at
// any scale. Nothing is added, evicted or reloaded later; a picture keeps its pixmap (and
// its cache key) for the life of the cache.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <array>
#include <string>
#include <string_view>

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
// Renders a named picture at its natural size (or the given one) for the screen density; at
// the natural size on a screen of ratio 1 or 2 it is the ready-drawn picture.
QPixmap RenderPicture(std::string_view name, QSize size = QSize());

class TBitmapCache {
  public:
    TBitmapCache();

    int Count() const { return BitmapCacheCount; }
    // Entry i; a null pixmap for entry 0 and an index outside the table.
    const QPixmap &Bitmap(int index) const;
    const QPixmap &Bitmap(std::string_view name) const;
    // The size a picture is drawn at (its design size).
    QSize DrawSize(int index) const;

    // Copies entry i into `target` (nothing when the target is absent).
    void CopyTo(int index, QPixmap *target) const;
    // Puts entry i into a picture holder (nothing when the holder is absent).
    void CopyTo(int index, QLabel *holder) const;
    // Draws entry i with its top-left corner at (x, y). A transparent draw lets the
    // background show through the picture's empty parts; an opaque one first fills the
    // picture's rectangle with the painter's background. Nothing for an empty entry.
    void Draw(QPainter &painter, int x, int y, int index, bool transparent = true) const;

  private:
    mutable std::array<QPixmap, BitmapCacheCount> m_bitmaps;
    mutable std::array<bool, BitmapCacheCount> m_rendered{};
};
