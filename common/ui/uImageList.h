// A picture list: pictures of one size, addressed by index (faction icons, status glyphs,
// series icons, small glyphs ...). Pictures keep their device pixel ratio, so lists built
// from vector drawings stay sharp on high-density screens.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QSvgRenderer;

class TImageList {
  public:
    TImageList() = default;
    TImageList(int width, int height) : m_size(width, height) {}

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    QSize Size() const { return m_size; }
    int Count() const { return static_cast<int>(m_pictures.size()); }

    // Appends a picture; returns its index.
    int Add(const QPixmap &picture);
    // Appends a picture that `draw` makes when it is first asked for; returns its index.
    int AddDeferred(std::function<QPixmap()> draw);
    void Clear() { m_pictures.clear(); }
    // The picture at index, or a null pixmap outside the list.
    QPixmap Picture(int index) const;
    // Draws picture `index` with its top-left corner at (x, y), at the list's size; nothing
    // for an index outside the list.
    void Draw(QPainter &painter, int x, int y, int index) const;

    // Renders an SVG resource (or a loaded drawing) at the given size for the given device
    // pixel ratio; an invalid drawing gives a transparent picture.
    static QPixmap RenderSvg(const QString &resource, QSize size, qreal ratio);
    static QPixmap RenderSvg(QSvgRenderer &renderer, QSize size, qreal ratio);

  private:
    struct TEntry {
        QPixmap Picture;
        std::function<QPixmap()> Draw; // set until the picture is made
    };
    const QPixmap &Made(int index) const;

    QSize m_size{16, 16};
    mutable std::vector<TEntry> m_pictures;
};
