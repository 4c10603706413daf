#include "app/uWindowLayout.h"

#include <algorithm>
#include <optional>

namespace {

using namespace ToolWindows;

// The space left between neighbouring windows.
constexpr int Gap = 2;

struct TInput {
    QRect Screen;
    QSize Main;
    std::array<QSize, ToolWindowCount> Sizes;
    // The smallest size of the browsers' place: the card browser's or the story browser's,
    // whichever is larger in each direction.
    QSize Browser;
    QSize Deck;
};

// Splits `length` into two parts of at least `first` and `second`, the room beyond both shared
// in proportion to them.
std::pair<int, int> Split(int length, int first, int second) {
    const int spare = std::max(0, length - first - second);
    const int total = std::max(1, first + second);
    const int a = first + int(qint64(spare) * first / total);
    return {a, length - a};
}

// Side by side: main window at the top left, browser and deck editor under it side by side,
// text and picture windows in a column at the right edge.
std::optional<TWindowLayout> SideBySide(const TInput &in) {
    const QRect &s = in.Screen;
    const QSize text = in.Sizes[twCardText];
    const QSize pics = in.Sizes[twCardPics];
    const int columnWidth = std::max(text.width(), pics.width());
    const int columnLeft = s.right() + 1 - columnWidth;
    const int rowTop = s.top() + in.Main.height() + Gap;
    const int rowWidth = columnLeft - Gap - s.left();
    const int rowHeight = s.bottom() + 1 - rowTop;
    if (text.height() + Gap + pics.height() > s.height() ||
        in.Main.width() + Gap + columnWidth > s.width() ||
        in.Browser.width() + Gap + in.Deck.width() > rowWidth ||
        std::max(in.Browser.height(), in.Deck.height()) > rowHeight)
        return std::nullopt;
    TWindowLayout layout;
    layout.Main = QRect(s.topLeft(), in.Main);
    const auto [browserWidth, deckWidth] =
        Split(rowWidth - Gap, in.Browser.width(), in.Deck.width());
    layout.Tools[twCards] = QRect(s.left(), rowTop, browserWidth, rowHeight);
    layout.Tools[twDeck] = QRect(s.left() + browserWidth + Gap, rowTop, deckWidth, rowHeight);
    layout.Tools[twCardText] = QRect(QPoint(columnLeft, s.top()), text);
    layout.Tools[twCardPics] = QRect(QPoint(columnLeft, s.top() + text.height() + Gap), pics);
    return layout;
}

// In columns: main window at the top left with the text and picture windows side by side
// under it; browser over deck editor in the column at their right.
TWindowLayout InColumns(const TInput &in) {
    const QRect &s = in.Screen;
    const QSize text = in.Sizes[twCardText];
    const QSize pics = in.Sizes[twCardPics];
    const int columnWidth = std::max(in.Main.width(), text.width() + Gap + pics.width());
    const int cardsTop = s.top() + in.Main.height() + Gap;
    const int workLeft = s.left() + columnWidth + Gap;
    const int workWidth = s.right() + 1 - workLeft;
    const int needed = std::max(in.Browser.width(), in.Deck.width());
    TWindowLayout layout;
    layout.Fits = cardsTop + std::max(text.height(), pics.height()) <= s.bottom() + 1 &&
                  workWidth >= needed && in.Browser.height() + Gap + in.Deck.height() <= s.height();
    layout.Main = QRect(s.topLeft(), in.Main);
    layout.Tools[twCardText] = QRect(QPoint(s.left(), cardsTop), text);
    layout.Tools[twCardPics] = QRect(QPoint(s.left() + text.width() + Gap, cardsTop), pics);
    const auto [browserHeight, deckHeight] =
        Split(s.height() - Gap, in.Browser.height(), in.Deck.height());
    const int width = std::max(workWidth, needed);
    layout.Tools[twCards] =
        QRect(workLeft, s.top(), width, std::max(browserHeight, in.Browser.height()));
    layout.Tools[twDeck] = QRect(workLeft, layout.Tools[twCards].bottom() + 1 + Gap, width,
                                 std::max(deckHeight, in.Deck.height()));
    return layout;
}

// Moves a rectangle onto the screen, its top left corner first when it is larger.
QRect KeptOnScreen(QRect r, const QRect &s) {
    r.moveRight(std::min(r.right(), s.right()));
    r.moveBottom(std::min(r.bottom(), s.bottom()));
    r.moveLeft(std::max(r.left(), s.left()));
    r.moveTop(std::max(r.top(), s.top()));
    return r;
}

} // namespace

TWindowLayout DesignedLayout(const QRect &screen, const QSize &main,
                             const std::array<QSize, ToolWindowCount> &sizes,
                             const std::array<QSize, ToolWindowCount> &minimums) {
    const TInput in{screen, main, sizes, minimums[twCards].expandedTo(minimums[twStories]),
                    minimums[twDeck]};
    std::optional<TWindowLayout> layout = SideBySide(in);
    if (layout) {
        layout->Fits = true;
    } else {
        layout = InColumns(in);
        if (!layout->Fits) {
            // Too small a screen: some windows cover others, none leaves the screen, and those
            // that fit under the main window leave it free, so that it can still be reached.
            layout->Main = KeptOnScreen(layout->Main, screen);
            QRect underMain = screen;
            underMain.setTop(layout->Main.bottom() + 1 + Gap);
            for (QRect &r : layout->Tools)
                r = r.height() <= underMain.height() ? KeptOnScreen(r, underMain)
                                                     : KeptOnScreen(r, screen);
        }
    }
    // The story browser takes the card browser's place, at its own smallest size at least.
    layout->Tools[twStories] = QRect(layout->Tools[twCards].topLeft(),
                                     layout->Tools[twCards].size().expandedTo(minimums[twStories]));
    return *layout;
}
