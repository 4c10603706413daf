// The designed places of the windows on the screens players have: on every screen from
// 1366 x 768 up (and 2560 x 1440 at scale 2, 1280 x 720 for the windows) no window covers
// another or leaves the screen, and the room of larger screens goes to the browser and the
// deck editor.
#include "app/uWindowLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ToolWindows;

// The room of the windows whose size the layout keeps (the card text window at its tallest,
// with its erratum; the picture window for a card picture 300 x 420 at the first zoom, standing
// or lying on its side), and every window's smallest size, as the windows have them.
const QSize MainSize(544, 146);
const std::array<QSize, ToolWindowCount> Sizes{QSize(800, 520), QSize(800, 480), QSize(820, 560),
                                               QSize(286, 521), QSize(426, 452)};
const std::array<QSize, ToolWindowCount> Minimums{QSize(640, 340), QSize(640, 340), QSize(560, 370),
                                                  QSize(0, 0), QSize(0, 0)};
// The picture window at the size of a standing picture only.
const QSize StandingPicture(306, 452);

std::string Name(const QRect &r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

// Every window on the screen, none over another (the story browser takes the card browser's
// place: the one or the other is in use), the browsers and the deck editor at least at their
// smallest, the other windows at their own size.
void ExpectLaidOutWithoutOverlap(const TWindowLayout &layout, const QRect &screen,
                                 const std::array<QSize, ToolWindowCount> &sizes) {
    EXPECT_TRUE(layout.Fits);
    std::vector<std::pair<std::string, QRect>> windows{{"main", layout.Main}};
    const char *const names[] = {"cards", "stories", "deck", "text", "pictures"};
    for (int w = 0; w < ToolWindowCount; ++w)
        windows.emplace_back(names[w], layout.Tools[w]);
    for (const auto &[name, r] : windows) {
        EXPECT_TRUE(screen.contains(r)) << name << " " << Name(r);
        for (const auto &[other, o] : windows) {
            if (name < other && !(name == "cards" && other == "stories")) {
                EXPECT_FALSE(r.intersects(o))
                    << name << " " << Name(r) << " over " << other << " " << Name(o);
            }
        }
    }
    EXPECT_EQ(layout.Main.size(), MainSize);
    for (TToolWindow w : {twCards, twStories, twDeck}) {
        EXPECT_GE(layout.Tools[w].width(), Minimums[w].width()) << names[w];
        EXPECT_GE(layout.Tools[w].height(), Minimums[w].height()) << names[w];
    }
    EXPECT_EQ(layout.Tools[twCardText].size(), sizes[twCardText]);
    EXPECT_EQ(layout.Tools[twCardPics].size(), sizes[twCardPics]);
}

TEST(WindowLayout, NoWindowCoversAnotherOrLeavesTheScreenAndTheRoomIsUsed) {
    struct TCase {
        QRect Screen;
        bool RoomForALyingPicture; // else room for the picture shown only
        bool SideBySide;           // browser and deck editor side by side, else one over the other
    };
    const TCase cases[] = {
        {QRect(0, 0, 1280, 720), false, false},   // 2560 x 1440 at scale 2
        {QRect(0, 0, 1366, 768), true, false},    // the smallest common laptop screen
        {QRect(0, 0, 1366, 740), true, false},    // the same under a panel
        {QRect(0, 0, 1440, 900), true, false},    //
        {QRect(0, 28, 1600, 872), true, false},   // a panel at the top
        {QRect(0, 0, 1920, 1080), true, true},    //
        {QRect(0, 0, 1920, 1040), true, true},    // a panel at the bottom
        {QRect(1920, 0, 2560, 1440), true, true}, // a second screen at the right
        {QRect(0, 0, 3840, 2160), true, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(Name(c.Screen));
        std::array<QSize, ToolWindowCount> sizes = Sizes;
        if (!c.RoomForALyingPicture) {
            // Too small for that room: the picture window gets the room of its picture.
            EXPECT_FALSE(DesignedLayout(c.Screen, MainSize, Sizes, Minimums).Fits);
            sizes[twCardPics] = StandingPicture;
        }
        const TWindowLayout layout = DesignedLayout(c.Screen, MainSize, sizes, Minimums);
        ExpectLaidOutWithoutOverlap(layout, c.Screen, sizes);
        EXPECT_EQ(layout.Main.topLeft(), c.Screen.topLeft());
        const QRect &cards = layout.Tools[twCards];
        const QRect &deck = layout.Tools[twDeck];
        EXPECT_EQ(cards.top() == deck.top(), c.SideBySide);
        // The room of the screen is used: the deck editor reaches the bottom, and the
        // windows the right edge, with no more than a gap between neighbours.
        EXPECT_EQ(deck.bottom(), c.Screen.bottom());
        int right = 0;
        for (const QRect &r : layout.Tools)
            right = std::max(right, r.right());
        EXPECT_EQ(right, c.Screen.right());
        if (c.SideBySide) {
            EXPECT_LE(deck.left() - cards.right(), 3);
        } else {
            EXPECT_LE(deck.top() - cards.bottom(), 3);
        }
    }
}

TEST(WindowLayout, AZoomedPictureOrALargerTextWindowFindsAnotherArrangement) {
    // The picture at zoom 16 no longer fits under the card text window: the card windows go
    // under the main window.
    std::array<QSize, ToolWindowCount> sizes = Sizes;
    sizes[twCardPics] = QSize(486, 698);
    const QRect screen(0, 0, 1920, 1080);
    const TWindowLayout layout = DesignedLayout(screen, MainSize, sizes, Minimums);
    ExpectLaidOutWithoutOverlap(layout, screen, sizes);
    EXPECT_EQ(layout.Tools[twCardPics].top(), layout.Tools[twCardText].top());
}

TEST(WindowLayout, AScreenTooSmallForAllKeepsEveryWindowOnIt) {
    for (const QRect screen : {QRect(0, 0, 1024, 600), QRect(100, 50, 800, 600)}) {
        SCOPED_TRACE(Name(screen));
        const TWindowLayout layout = DesignedLayout(screen, MainSize, Sizes, Minimums);
        EXPECT_FALSE(layout.Fits);
        EXPECT_TRUE(screen.contains(layout.Main));
        for (int w = 0; w < ToolWindowCount; ++w) {
            EXPECT_TRUE(screen.contains(layout.Tools[w])) << w << " " << Name(layout.Tools[w]);
            EXPECT_GE(layout.Tools[w].width(), Minimums[w].width()) << w;
        }
        // The main window stays in reach: the browsers and the deck editor lie under it.
        for (TToolWindow w : {twCards, twStories, twDeck})
            EXPECT_FALSE(layout.Tools[w].intersects(layout.Main)) << w;
    }
    // A picture window larger than the screen starts at the screen's top left corner.
    std::array<QSize, ToolWindowCount> sizes = Sizes;
    sizes[twCardPics] = QSize(606, 866);
    const QRect screen(0, 0, 1366, 768);
    const TWindowLayout zoomed = DesignedLayout(screen, MainSize, sizes, Minimums);
    EXPECT_FALSE(zoomed.Fits);
    EXPECT_GE(zoomed.Tools[twCardPics].top(), 0);
    EXPECT_GE(zoomed.Tools[twCardPics].left(), 0);
}

} // namespace
