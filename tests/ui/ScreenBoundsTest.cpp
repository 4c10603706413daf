// Saved window bounds fitted to the screens: pure rectangles, no display needed.
#include "uScreenBounds.h"

#include <gtest/gtest.h>

#include <climits>

// Each case fits one saved left, top, width and height to a list of screen rectangles. The
// expected rectangles keep 100 by 30 pixels on a screen: INT_MAX is pulled back to 1920 − 100 =
// 1820 and 1040 − 30 = 1010, and a left of −5000 becomes −300, so 100 of its 400 pixels show. With
// no screen at all the values are held within ±32767.
TEST(ScreenBounds, SavedBoundsAreFittedToTheScreens) {
    const QList<QRect> one = {QRect(0, 0, 1920, 1040)};
    const QList<QRect> two = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    struct TCase {
        const char *Name;
        int Left, Top, Width, Height;
        QList<QRect> Screens;
        QRect Expected;
    };
    const TCase cases[] = {
        {"inside: unchanged", 100, 50, 640, 480, one, QRect(100, 50, 640, 480)},
        {"largest values", INT_MAX, INT_MAX, INT_MAX, INT_MAX, one, QRect(1820, 1010, 1920, 1040)},
        {"smallest values", INT_MIN, INT_MIN, INT_MIN, INT_MIN, one, QRect(0, 0, 1, 1)},
        {"partly off: kept", 1800, 900, 400, 300, one, QRect(1800, 900, 400, 300)},
        {"off every screen", -5000, 90000, 400, 300, one, QRect(-300, 1010, 400, 300)},
        {"on the second screen", 2000, 100, 400, 300, two, QRect(2000, 100, 400, 300)},
        {"above the area", 1800, -50, 1000, 300, two, QRect(1800, 0, 1000, 300)},
        {"larger than the second", 2000, 0, 5000, 5000, two, QRect(2000, 0, 1280, 1024)},
        {"no screen", INT_MAX, INT_MIN, INT_MAX, 0, {}, QRect(32767, -32767, 32767, 1)},
    };
    // The case name is streamed into each failure so a mismatch names its row.
    for (const TCase &c : cases)
        EXPECT_EQ(FitSavedBounds(c.Left, c.Top, c.Width, c.Height, c.Screens), c.Expected)
            << c.Name;
}
