#include "uScreenBounds.h"

#include <algorithm>
#include <cstdint>

namespace {

// The largest side and offset used without a screen: as far as a window can be painted.
constexpr int64_t kMaxSide = 32767;
// The part of a window that must stay on its screen area to be grabbed and moved back.
constexpr int64_t kReachableWidth = 100;
constexpr int64_t kReachableHeight = 30;

int64_t Overlap(int64_t a0, int64_t aLength, int64_t b0, int64_t bLength) {
    return std::max<int64_t>(0, std::min(a0 + aLength, b0 + bLength) - std::max(a0, b0));
}

} // namespace

QRect FitSavedBounds(int left, int top, int width, int height, const QList<QRect> &screens) {
    if (screens.isEmpty()) {
        const int64_t w = std::clamp<int64_t>(width, 1, kMaxSide);
        const int64_t h = std::clamp<int64_t>(height, 1, kMaxSide);
        return QRect(static_cast<int>(std::clamp<int64_t>(left, -kMaxSide, kMaxSide)),
                     static_cast<int>(std::clamp<int64_t>(top, -kMaxSide, kMaxSide)),
                     static_cast<int>(w), static_cast<int>(h));
    }
    // The area holding most of the window.
    QRect area = screens.first();
    int64_t best = 0;
    for (const QRect &s : screens) {
        const int64_t shared =
            Overlap(left, width, s.left(), s.width()) * Overlap(top, height, s.top(), s.height());
        if (shared > best) {
            best = shared;
            area = s;
        }
    }
    const int64_t w = std::clamp<int64_t>(width, 1, std::max(area.width(), 1));
    const int64_t h = std::clamp<int64_t>(height, 1, std::max(area.height(), 1));
    // The saved place is kept as long as the window can still be reached: its top edge on
    // the area and at least a corner of its title bar inside it.
    const int64_t visibleWidth = std::min<int64_t>(w, kReachableWidth);
    const int64_t visibleHeight = std::min<int64_t>(h, kReachableHeight);
    const int64_t x = std::clamp<int64_t>(left, area.left() - (w - visibleWidth),
                                          area.left() + area.width() - visibleWidth);
    const int64_t y =
        std::clamp<int64_t>(top, area.top(), area.top() + area.height() - visibleHeight);
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                 static_cast<int>(h));
}
