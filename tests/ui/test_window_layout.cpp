// The designed places of the windows on screens of common sizes.
#include "app/uWindowLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolWindows;

// The sizes the windows are created with, and their smallest sizes.
const std::array<QSize, ToolWindowCount> Sizes{QSize(800, 520), QSize(800, 480), QSize(820, 560),
                                               QSize(286, 365), QSize(200, 300)};
const std::array<QSize, ToolWindowCount> Minimums{QSize(780, 400), QSize(600, 300), QSize(560, 400),
                                                  QSize(0, 0), QSize(0, 0)};
const QSize Main(550, 152);

TEST(WindowLayout, NoWindowCoversTheMainWindowAndTheEditorSitsBesideTheBrowser) {
    const QRect screens[] = {QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 740),
                             QRect(0, 28, 1440, 872), QRect(0, 0, 1920, 1080),
                             QRect(1920, 0, 2560, 1440)};
    for (const QRect &screen : screens) {
        SCOPED_TRACE(QString("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        const TWindowLayout layout = DesignedLayout(screen, Main, Sizes, Minimums);
        EXPECT_EQ(layout.Main.topLeft(), screen.topLeft());
        for (int w = 0; w < ToolWindowCount; ++w) {
            SCOPED_TRACE(w);
            EXPECT_FALSE(layout.Tools[w].intersects(layout.Main));
            EXPECT_TRUE(screen.contains(layout.Tools[w])) << layout.Tools[w].x();
            EXPECT_GE(layout.Tools[w].width(), Minimums[w].width());
        }
        EXPECT_FALSE(layout.Tools[twCards].intersects(layout.Tools[twDeck]));
        EXPECT_FALSE(layout.Tools[twStories].intersects(layout.Tools[twDeck]));
        // The card text and picture windows never cover each other.
        EXPECT_FALSE(layout.Tools[twCardText].intersects(layout.Tools[twCardPics]));
    }
}

TEST(WindowLayout, WindowsKeepTheirSizesWhenTheyFit) {
    const TWindowLayout layout = DesignedLayout(QRect(0, 0, 1920, 1080), Main, Sizes, Minimums);
    EXPECT_EQ(layout.Tools[twCards].size(), Sizes[twCards]);
    EXPECT_EQ(layout.Tools[twDeck].size(), Sizes[twDeck]);
    // Wide enough for a column of their own: the card windows cover neither browser nor deck.
    EXPECT_FALSE(layout.Tools[twCardText].intersects(layout.Tools[twDeck]));
    EXPECT_FALSE(layout.Tools[twCardPics].intersects(layout.Tools[twDeck]));
}

TEST(WindowLayout, ASmallScreenShrinksTheEditorFirstAndNeverBelowItsMinimum) {
    const TWindowLayout narrow = DesignedLayout(QRect(0, 0, 1366, 768), Main, Sizes, Minimums);
    EXPECT_EQ(narrow.Tools[twCards].width(), 800);
    EXPECT_EQ(narrow.Tools[twDeck].width(), 1366 - 800 - 2);
    EXPECT_LE(narrow.Tools[twDeck].bottom(), 767);

    const TWindowLayout tiny = DesignedLayout(QRect(0, 0, 1024, 600), Main, Sizes, Minimums);
    EXPECT_EQ(tiny.Tools[twCards].width(), 780);
    EXPECT_EQ(tiny.Tools[twDeck].width(), 560);
    EXPECT_EQ(tiny.Tools[twDeck].right(), 1023); // overlaps the browser, stays on screen
}

} // namespace
