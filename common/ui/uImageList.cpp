/*
 * Each entry holds a picture or a drawer that makes it. Made runs a drawer at the first Picture or
 * Draw call, stores the result and drops the drawer, so each deferred picture is drawn once.
 * m_pictures is mutable so const accessors can fill it in.
 */
#include "uImageList.h"

#include <QPainter>
#include <QSvgRenderer>

int TImageList::Add(const QPixmap &picture) {
    m_pictures.push_back({picture, {}});
    return Count() - 1;
}

int TImageList::AddDeferred(std::function<QPixmap()> draw) {
    m_pictures.push_back({QPixmap(), std::move(draw)});
    return Count() - 1;
}

const QPixmap &TImageList::Made(int index) const {
    // The index is unchecked here; both callers test the range first.
    TEntry &entry = m_pictures[static_cast<size_t>(index)];
    if (entry.Draw) {
        entry.Picture = entry.Draw();
        // Once the drawer is cleared, a null result stays null and is not retried.
        entry.Draw = nullptr;
    }
    return entry.Picture;
}

QPixmap TImageList::Picture(int index) const {
    if (index < 0 || index >= Count())
        return {};
    return Made(index);
}

void TImageList::Draw(QPainter &painter, int x, int y, int index) const {
    if (index < 0 || index >= Count())
        return;
    const QPixmap &pm = Made(index);
    if (pm.isNull())
        return;
    // The picture is stretched to the list's size, whatever its own size.
    painter.drawPixmap(QRect(QPoint(x, y), m_size), pm);
}

QPixmap TImageList::RenderSvg(const QString &resource, QSize size, qreal ratio) {
    QSvgRenderer renderer(resource);
    return RenderSvg(renderer, size, ratio);
}

QPixmap TImageList::RenderSvg(QSvgRenderer &renderer, QSize size, qreal ratio) {
    // For example, 16x16 at ratio 1.5 gives 24x24 device pixels; an empty size gives a 1x1 pixmap.
    const QSize device = (QSizeF(size) * ratio).toSize();
    QPixmap pm(device.isEmpty() ? QSize(1, 1) : device);
    pm.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&p);
    }
    pm.setDevicePixelRatio(ratio);
    return pm;
}
