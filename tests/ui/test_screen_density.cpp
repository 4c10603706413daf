// On a screen of pixel ratio 2 (a 2560 x 1440 screen at scale 2) the pictures of the card grids
// and of the glyph cache are drawn at the screen's density: as large as at ratio 1, with twice
// the pixels, never at half size.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "widgets/uBitmapCache.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The application object of this test program: every screen at pixel ratio 2.
QApplication &DoubleDensityApp() {
    qputenv("QT_SCALE_FACTOR", "2");
    return TestApp();
}

// The bounding box, in device pixels, of the pixels of `image` inside `area` (logical pixels)
// that differ from the colour at the area's top left corner.
QRect DrawnBox(const QImage &image, const QRect &area) {
    const qreal ratio = image.devicePixelRatio();
    const QRect device(QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                       area.size() * ratio);
    const QRgb background = image.pixel(device.topLeft());
    QRect box;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

class ScreenDensityTest : public ::testing::Test {
  protected:
    bool m_app = (DoubleDensityApp(), true);
};

TEST_F(ScreenDensityTest, TheActionGlyphsOfAGridAreDrawnFullSizeAtTheScreensDensity) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    TTestContext run([](TTestInstallation &install) {
        WriteCardListFile(install.Folder + "CardList.dat",
                          {testcards::CardListLine("c1", 1, "Alpha", "Agency", "Character")});
        WriteFileAtomic(install.Folder + "Collection.txt", "");
    });
    TCardListModel model(*run.Context, *run.Config->CardGridColumns,
                         TCardListModel::TActions::Browser);
    QWidget window;
    window.resize(500, 120);
    TCardGrid grid(*run.Context, &model, &window);
    grid.setGeometry(0, 0, 500, 120);
    model.SetCards({run.Config->CardDatabase->DeckCards[0]});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage shot = grid.viewport()->grab().toImage();
    ASSERT_EQ(shot.devicePixelRatio(), 2.0);
    const QRect row = grid.visualRect(model.index(0, 0));
    // The to-scratch-pad and remove glyphs: slots 3 and 4 of the action column, each picture
    // 16 logical pixels square, so more than 16 device pixels across at ratio 2.
    constexpr int slot = TCardCellDelegate::ActionCellWidth;
    for (int k : {3, 4}) {
        SCOPED_TRACE(k);
        const QRect drawn = DrawnBox(shot, QRect(row.left() + k * slot, row.top(), slot, slot));
        EXPECT_GT(drawn.width(), 20) << "drawn " << drawn.width() << " device pixels wide";
        EXPECT_GT(drawn.height(), 20);
        EXPECT_LE(drawn.width(), 2 * (slot - 2));
    }
}

TEST_F(ScreenDensityTest, TheGlyphCacheKeepsAPicturePerDensity) {
    TBitmapCache cache;
    const QPixmap &single = cache.Bitmap(BitmapCacheIndex("COST_BACK"), 1.0);
    const QPixmap &doubled = cache.Bitmap(BitmapCacheIndex("COST_BACK"), 2.0);
    EXPECT_EQ(single.deviceIndependentSize(), doubled.deviceIndependentSize());
    EXPECT_EQ(doubled.size(), single.size() * 2);
    EXPECT_EQ(&cache.Bitmap("COST_BACK"), &doubled) << "the screens' density is 2";

    // Fitted to a deck header's row: the same size on the screen at either density.
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap &icon = cache.Fitted("COST_BACK", QSize(36, 18), ratio);
        EXPECT_EQ(icon.deviceIndependentSize().height(), 18);
        EXPECT_EQ(icon.height(), int(18 * ratio));
        EXPECT_EQ(&cache.Fitted("COST_BACK", QSize(36, 18), ratio), &icon) << "kept";
    }
}

} // namespace
