#include "app/uWindowLayout.h"

#include <algorithm>

namespace {

// The space left between neighbouring windows.
constexpr int Gap = 2;

int Shrink(int wanted, int available, int minimum) {
    return std::max(minimum, std::min(wanted, available));
}

} // namespace

TWindowLayout DesignedLayout(const QRect &screen, const QSize &main,
                             const std::array<QSize, ToolWindowCount> &sizes,
                             const std::array<QSize, ToolWindowCount> &minimums) {
    using namespace ToolWindows;
    TWindowLayout layout;
    layout.Main = QRect(screen.topLeft(), main);

    // The row under the main window holds the browsers and the deck editor.
    const int rowTop = screen.top() + main.height() + Gap;
    const int rowHeight = std::max(0, screen.bottom() + 1 - rowTop);
    const auto height = [&](TToolWindow w, int available) {
        return Shrink(sizes[w].height(), available, minimums[w].height());
    };

    // The deck editor gives way first (its grids scroll), then the browser.
    int browserWidth = std::max(sizes[twCards].width(), minimums[twCards].width());
    int deckWidth = std::max(sizes[twDeck].width(), minimums[twDeck].width());
    const int rowWidth = screen.width() - Gap;
    if (browserWidth + deckWidth > rowWidth)
        deckWidth = Shrink(deckWidth, rowWidth - browserWidth, minimums[twDeck].width());
    if (browserWidth + deckWidth > rowWidth)
        browserWidth = Shrink(browserWidth, rowWidth - deckWidth, minimums[twCards].width());

    layout.Tools[twCards] = QRect(screen.left(), rowTop, browserWidth, height(twCards, rowHeight));
    layout.Tools[twStories] =
        QRect(screen.left(), rowTop,
              Shrink(sizes[twStories].width(), browserWidth, minimums[twStories].width()),
              height(twStories, rowHeight));
    // On a screen too narrow for both, the deck editor keeps to the screen's right edge.
    const int deckLeft = std::min(screen.left() + browserWidth + Gap,
                                  std::max(screen.left(), screen.right() + 1 - deckWidth));
    layout.Tools[twDeck] = QRect(deckLeft, rowTop, deckWidth, height(twDeck, rowHeight));

    // The card text and picture windows: in a column of their own right of the deck editor
    // when the screen is wide enough, else in the bottom right corner, over the end of the
    // deck editor's grid, where they hide the least.
    const QSize text(sizes[twCardText].width(),
                     height(twCardText, screen.height() - main.height() - Gap));
    const QSize pics = sizes[twCardPics];
    const int columnLeft = layout.Tools[twDeck].right() + 1 + Gap;
    if (columnLeft + std::max(text.width(), pics.width()) <= screen.right() + 1) {
        layout.Tools[twCardText] = QRect(QPoint(columnLeft, screen.top()), text);
        layout.Tools[twCardPics] =
            QRect(QPoint(columnLeft, screen.top() + text.height() + Gap), pics);
    } else {
        const int bottom = screen.bottom() + 1;
        const int textLeft = std::max(screen.left(), screen.right() + 1 - text.width());
        layout.Tools[twCardText] =
            QRect(QPoint(textLeft, std::max(rowTop, bottom - text.height())), text);
        // Tops aligned: the picture window grows downwards with its picture.
        layout.Tools[twCardPics] =
            QRect(QPoint(std::max(screen.left(), textLeft - Gap - pics.width()),
                         layout.Tools[twCardText].top()),
                  pics);
    }
    return layout;
}
