// The glyph cache, the card grids' picture lists and their cell painter.
#include "uUiTestSupport.h"

#include "grid/uCardCellDelegate.h"
#include "uAppColors.h"
#include "uAppColorsQt.h"
#include "uCardClasses.h"
#include "uCardColumns.h"
#include "uImageList.h"
#include "widgets/uBitmapCache.h"

#include <QDirIterator>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

// The fixture shares one TBitmapCache across every test of the suite, so its pictures are built
// once. A test that changed an entry would affect the tests after it.
class PicturesTest : public ::testing::Test {
  protected:
    // Runs once, before the first test. TestApp() is called before the cache is built, so whatever
    // that helper sets up exists before any pixmap is made.
    static void SetUpTestSuite() {
        TestApp();
        s_cache = new TBitmapCache();
    }
    // Runs once, after the last test. The pointer is reset to null so nothing can reach the
    // deleted cache.
    static void TearDownTestSuite() {
        delete s_cache;
        s_cache = nullptr;
    }
    static TBitmapCache *s_cache;
};
TBitmapCache *PicturesTest::s_cache = nullptr;

// Index 0 is an empty slot with no name and a null bitmap. Indexes from 1 up to BitmapCacheCount -
// 1 each have a non-empty name and a non-null bitmap, and BitmapCacheIndex maps each name back to
// its index. The uniqueness count reaches 131 only if BitmapCacheCount is 132, the same as
// Count(). Index 132, one past the last entry, gives an empty name and a null bitmap. An unknown
// name gives -1.
TEST_F(PicturesTest, TheCacheHolds131NamedPicturesAfterAnEmptyEntry) {
    EXPECT_EQ(s_cache->Count(), 132);
    EXPECT_STREQ(BitmapCacheName(0), "");
    EXPECT_TRUE(s_cache->Bitmap(0).isNull());
    std::set<std::string> names;
    for (int i = 1; i < BitmapCacheCount; ++i) {
        const std::string name = BitmapCacheName(i);
        EXPECT_FALSE(name.empty()) << i;
        names.insert(name);
        EXPECT_FALSE(s_cache->Bitmap(i).isNull()) << name;
        EXPECT_EQ(BitmapCacheIndex(name), i);
    }
    EXPECT_EQ(names.size(), 131u) << "names are unique";
    EXPECT_STREQ(BitmapCacheName(132), "");
    EXPECT_TRUE(s_cache->Bitmap(132).isNull());
    EXPECT_EQ(BitmapCacheIndex("NOT_A_PICTURE"), -1);
}

// Pins a sample of indexes across the whole table. Any entry inserted, removed or reordered before
// one of them shifts it and fails this test.
TEST_F(PicturesTest, NamesSitAtTheirFixedIndexes) {
    const std::pair<int, const char *> fixed[] = {{1, "WORK_IN_PROGRESS_100"},
                                                  {4, "BUTTON_CLOSEWINDOW"},
                                                  {8, "BUTTON_COPY"},
                                                  {27, "BUTTON_ZOOM_MINUS"},
                                                  {28, "BUTTON_ZOOM_PLUS"},
                                                  {29, "ABOUT_MAIN_BACK"},
                                                  {34, "MAIN_MENU_ABOUT_DOWN"},
                                                  {37, "MAIN_MENU_ABOUT_UPMASK"},
                                                  {65, "MAIN_MENU_CARDTEXT_UPMASK"},
                                                  {66, "B4223_DOWN_MASK"},
                                                  {68, "B4223_MIDDLEWORD_DOWN"},
                                                  {85, "B4223_VOID_UP"},
                                                  {86, "B3838_DOWN_MASK"},
                                                  {107, "B3838_YOGSOTHOTH_UP"},
                                                  {108, "B2222_DOWN_MASK"},
                                                  {110, "B2222_STAYONTOP_DOWN"},
                                                  {112, "B10223_DOWN_MASK"},
                                                  {119, "B3846_UNDO_UP"},
                                                  {120, "CARD_BACK"},
                                                  {121, "COST_BACK"},
                                                  {130, "PRINT_PRINTER"},
                                                  {131, "PRINT_ZOOM100"}};
    for (const auto &[index, name] : fixed)
        EXPECT_STREQ(BitmapCacheName(index), name) << index;
}

// Equal cacheKey values mean CopyTo hands over the cached pixmap itself, not a fresh drawing. A
// null target is ignored. Entry 4 is 24 x 24, so drawing it at (8, 8) covers 8 to 31 on both axes.
// (20, 20) falls inside that square, while (1, 1) lies outside it and also outside anything entry
// 0 could draw.
TEST_F(PicturesTest, CopiesAndDrawsEntries) {
    QPixmap target;
    s_cache->CopyTo(4, &target);
    EXPECT_EQ(target.cacheKey(), s_cache->Bitmap(4).cacheKey());
    s_cache->CopyTo(4, static_cast<QPixmap *>(nullptr)); // nothing happens
    EXPECT_EQ(s_cache->DrawSize(4), QSize(24, 24));
    QImage canvas(40, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    s_cache->Draw(p, 0, 0, 0); // empty entry: nothing
    s_cache->Draw(p, 8, 8, 4);
    p.end();
    EXPECT_EQ(qAlpha(canvas.pixel(1, 1)), 0);
    EXPECT_GT(qAlpha(canvas.pixel(20, 20)), 0);
}

// The checked status glyphs 3, 5 and 13 to 17 are exactly the values StatusGlyphIndex returns
// below, so every glyph the grid can ask for exists. The series width of 20 matches the 20 x 16
// edition glyph measured further down.
TEST_F(PicturesTest, MainPictureListsHaveTheirSizesAndCounts) {
    TCardPictures main;
    EXPECT_EQ(main.IMLFactions().Count(), 9);
    EXPECT_EQ(main.IMLStatus().Count(), 18);
    EXPECT_EQ(main.IMLSeries().Count(), 32);
    EXPECT_EQ(main.IMLSmallGlyphs().Count(), 13);
    EXPECT_EQ(main.IMLStatus().Size(), QSize(18, 18));
    EXPECT_EQ(main.IMLSmallGlyphs().Size(), QSize(22, 17));
    EXPECT_EQ(main.IMLSeries().Width(), 20);
    for (int i = 0; i < 32; ++i)
        EXPECT_FALSE(main.IMLSeries().Picture(i).isNull()) << i;
    for (int glyph : {3, 5, 13, 14, 15, 16, 17})
        EXPECT_FALSE(main.IMLStatus().Picture(glyph).isNull()) << glyph;
    // Faction icons are all different pictures.
    std::set<qint64> keys;
    for (int i = 0; i < 9; ++i)
        keys.insert(main.IMLFactions().Picture(i).toImage().cacheKey());
    EXPECT_EQ(keys.size(), 9u);
}

// Factions 1 to 9 each map to a different icon, 0 to 8, so every icon is used once. Faction 0, and
// anything from 10 up, has no icon (-1). For example, faction 3 maps to icon 6, the icon the cell
// painter test expects.
TEST_F(PicturesTest, FactionIndexesMapToTheirIcons) {
    const int expected[] = {-1, 0, 3, 6, 8, 1, 2, 7, 5, 4};
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(TCardPictures::FactionIconIndex(f), expected[f]) << f;
    EXPECT_EQ(TCardPictures::FactionIconIndex(10), -1);
}

// One row of the state table: the four card properties and the glyph expected for them, where -1
// means no glyph.
struct TStatusCase {
    bool Legal, Restricted, Erratum, Reprints;
    int Glyph;
};

// Read row by row, the table gives this order. For an illegal card, only reprints matter: 5, or 13
// with reprints. For a legal restricted card, Erratum is ignored: 15, or 16 with reprints. For a
// legal unrestricted card: erratum gives 3, erratum with reprints gives 14, reprints alone give
// 17, and nothing gives -1.
TEST_F(PicturesTest, StatusGlyphFollowsTheCardState) {
    const TStatusCase cases[] = {
        {true, true, false, false, 15},  {true, true, true, false, 15},
        {true, true, false, true, 16},   {true, true, true, true, 16},
        {true, false, true, false, 3},   {true, false, true, true, 14},
        {true, false, false, false, -1}, {true, false, false, true, 17},
        {false, false, false, false, 5}, {false, true, true, false, 5},
        {false, false, false, true, 13}, {false, true, true, true, 13},
    };
    // Declared outside the loop so it outlives each iteration's card. Reprints then holds two
    // entries, the card itself and this one.
    TCardInfoItem other;
    for (const TStatusCase &c : cases) {
        TCardInfoItem card;
        card.TournamentLegal = c.Legal;
        card.Restricted = c.Restricted;
        // Erratum is text. The cases only ever use "Erratum" for a set erratum and the empty
        // string for none.
        card.Erratum = c.Erratum ? "Erratum" : "";
        if (c.Reprints)
            card.Reprints = {&card, &other};
        EXPECT_EQ(TCardPictures::StatusGlyphIndex(card), c.Glyph)
            << c.Legal << c.Restricted << c.Erratum << c.Reprints;
    }
}

// Faction 3 uses icon 6. The cell is 200 x 20. In the faction column the icon starts 4 pixels in,
// so x = 12 falls on it and x = 2 falls before it. An illegal card with no reprints takes glyph 5,
// which is looked for in an 18 x 18 box at x 180 to 197 and y 1 to 18, the status list's size.
TEST_F(PicturesTest, CellPainterDrawsFactionIconsAndStatusGlyphs) {
    TCardPictures main;
    TCardInfoItem card;
    card.Faction = 3;
    card.Title = "Titre";
    card.TournamentLegal = false;
    const QRect cell(0, 0, 200, 20);
    // Each call paints into a fresh, fully transparent image, so any pixel with alpha above 0 was
    // painted by PaintCardCell for that column.
    auto render = [&](int column) {
        QImage img(200, 20, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        main.PaintCardCell(p, cell, column, card, *s_cache);
        return img;
    };
    // Faction column: the icon 4 pixels from the left, 1 from the top, nothing else.
    const QImage faction = render(TGridColumn::gcFactionIcon);
    EXPECT_GT(qAlpha(faction.pixel(12, 9)), 0);
    EXPECT_EQ(qAlpha(faction.pixel(2, 9)), 0);
    EXPECT_EQ(qAlpha(faction.pixel(40, 9)), 0);
    // Title column: the banned glyph near the right edge.
    const QImage title = render(TGridColumn::gcTitle);
    int glyphPixels = 0;
    for (int x = 180; x < 198; ++x)
        for (int y = 1; y < 19; ++y)
            glyphPixels += qAlpha(title.pixel(x, y)) > 0;
    EXPECT_GT(glyphPixels, 50);
    // A legal card without anything special has no glyph.
    card.TournamentLegal = true;
    // Legal, with no restriction, erratum or reprints, gives glyph -1. The same box must then stay
    // fully transparent.
    const QImage plain = render(TGridColumn::gcTitle);
    int none = 0;
    for (int x = 180; x < 198; ++x)
        for (int y = 1; y < 19; ++y)
            none += qAlpha(plain.pixel(x, y)) > 0;
    EXPECT_EQ(none, 0);
}

// WCAG contrast ratio of two colours (1 to 21).
double ContrastRatio(QColor a, QColor b) {
    // Relative luminance: each channel is linearised (a straight division below 0.03928, a 2.4
    // power above it) and then weighted. White gives 1 and black gives 0.
    auto luminance = [](QColor c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the max over the min makes the result independent of argument order. White on black
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every edition glyph stands out from the rows of every built-in theme, selected or not: on
// each ray from the cell's edge to the glyph's centre, the first pixel of the glyph is an
// outline, one of it or the three after it contrasts 3:1 with the row (a ray through an open
// glyph may meet none), and the glyph shows at least 30 such pixels. The red glyphs on the
// red rows of "Fires of Cthugha" were lost in them.
TEST_F(PicturesTest, EditionGlyphsStandOutOnTheRowsOfEveryTheme) {
    TCardPictures pictures;
    TCardInfoItem card;
    card.Title = "Titre";
    // A looser test than contrast: the channel differences must add up to more than 30. For
    // example, (190, 10, 5) against a row of (200, 0, 0) sums to 25 and counts as the row. This
    // finds where the glyph's drawing begins.
    const auto differs = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) >
               30;
    };
    // Covers every theme, both row colours and every series icon. The image is filled with the row
    // colour, so any pixel left unpainted equals the row exactly.
    for (int theme = 0; theme < ColorThemeCount; ++theme) {
        TColorManager colors;
        colors.LoadTheme(theme);
        const TGridColors grid = GridColors(colors.ClientArea);
        for (const QColor &row : {grid.SelectedBack, grid.UnselectedBack}) {
            for (int series = 0; series < SeriesIconCount; ++series) {
                card.SeriesIcon = series;
                QImage img(120, 20, QImage::Format_RGB32);
                img.fill(row);
                {
                    QPainter p(&img);
                    pictures.PaintCardCell(p, img.rect(), TGridColumn::gcIDIcon, card, *s_cache);
                }
                const auto where = [&] {
                    return testing::Message() << "theme " << theme << ", row "
                                              << qPrintable(row.name()) << ", series " << series;
                };
                // Counts the pixels in the leftmost 24 columns (the glyph at 2 to 21, plus margin)
                // that reach 3:1 against the row. At least 30 are needed.
                int contrasted = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < 24; ++x)
                        if (ContrastRatio(img.pixelColor(x, y), row) >= 3.0)
                            ++contrasted;
                EXPECT_GE(contrasted, 30) << where();
                // The glyph: 20 x 16 at 2 pixels from the left, centred in the row.
                const QPoint centre(2 + 10, 10);
                const QPoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const QPoint &d : directions) {
                    int first = -1;
                    // Walks inward from 9 steps out, that is from x 3 or 21, or from y 1 or 19,
                    // toward the centre. The first pixel that differs from the row is taken as the
                    // glyph's outer edge.
                    for (int step = 9; step >= 0 && first < 0; --step)
                        if (differs(img.pixelColor(centre + d * step), row))
                            first = step;
                    // Nothing differs along this ray, as happens through an open glyph, so there
                    // is no edge to check.
                    if (first < 0)
                        continue;
                    bool outlined = false;
                    // The edge pixel or one of the three inside it must contrast 3:1. For example,
                    // first = 6 checks steps 6, 5, 4 and 3; first = 1 checks only 1 and 0.
                    for (int step = first; step >= std::max(0, first - 3); --step)
                        outlined |= ContrastRatio(img.pixelColor(centre + d * step), row) >= 3.0;
                    EXPECT_TRUE(outlined)
                        << where() << ", towards (" << d.x() << ", " << d.y() << ")";
                }
            }
        }
    }
}

// Every picture draws the same at any scale: rendered at twice its size and brought back
// down, it matches the picture rendered at its own size (a drawing the renderer cannot scale
// would fill the picture differently at the larger size).
TEST_F(PicturesTest, PicturesLookTheSameAtEveryScale) {
    PictureResource("UNDO_GLYPH"); // registers the resources
    int checked = 0;
    for (QDirIterator it(QStringLiteral(":/pictures"), {QStringLiteral("*.svg")}); it.hasNext();) {
        const QString file = it.next();
        QSvgRenderer renderer(file);
        ASSERT_TRUE(renderer.isValid()) << file.toStdString();
        const QSize size = renderer.defaultSize();
        auto render = [&renderer](QSize s) {
            QImage img(s, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            renderer.render(&p);
            return img;
        };
        // Renders the SVG at its default size and at double size. The larger image is brought back
        // down with smooth scaling so the two can be compared pixel by pixel.
        const QImage small = render(size);
        const QImage large =
            render(size * 2).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = small.pixel(x, y);
                const QRgb b = large.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        // Averages over 4 channels times the pixel count. For example, a 24 x 24 picture with a
        // total difference of 27648 averages 27648 / (4 x 576) = 12, which fails the limit of 12
        // (out of 255).
        difference /= 4.0 * size.width() * size.height();
        EXPECT_LT(difference, 12.0) << file.toStdString();
        ++checked;
    }
    // Requires more SVG files than the cache's named entries. With BitmapCacheCount at 132, at
    // least 132 files must have been checked.
    EXPECT_GT(checked, BitmapCacheCount - 1);
}

TEST_F(PicturesTest, ReadyDrawnPicturesAreTheDrawingsOfEverySvgPicture) {
    // Each SVG picture has its ready-drawn copies for ratios 1 and 2, with the very pixels the
    // program would draw itself.
    PictureResource("UNDO_GLYPH"); // registers the resources
    int checked = 0;
    for (QDirIterator it(QStringLiteral(":/pictures"), {QStringLiteral("*.svg")}); it.hasNext();) {
        const QString file = it.next();
        // completeBaseName drops the .svg suffix. Ready-drawn pictures are looked up by that bare
        // name.
        const std::string name = it.fileInfo().completeBaseName().toStdString();
        QSvgRenderer renderer(file);
        for (int ratio : {1, 2}) {
            const QImage ready = ReadyDrawnPicture(name, ratio);
            ASSERT_FALSE(ready.isNull()) << name << " @" << ratio;
            const QImage drawn =
                TImageList::RenderSvg(renderer, renderer.defaultSize(), ratio).toImage();
            // The drawing is converted to Format_ARGB32_Premultiplied so both images are compared
            // in the same format, pixel for pixel.
            EXPECT_EQ(ready, drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << name << " @" << ratio;
        }
        ++checked;
    }
    EXPECT_GT(checked, BitmapCacheCount - 1);
    EXPECT_TRUE(ReadyDrawnPicture("NOT_A_PICTURE", 1).isNull());
    // Only ratios 1 and 2 have ready-drawn copies, so ratio 3 gives a null image.
    EXPECT_TRUE(ReadyDrawnPicture("BUTTON_DECK_NEW", 3).isNull());
    // On this screen (ratio 1) a picture at its natural size is the ready-drawn one.
    EXPECT_EQ(RenderPicture("BUTTON_DECK_NEW").toImage(), ReadyDrawnPicture("BUTTON_DECK_NEW", 1));
    // Asked for at its natural size it is the ready-drawn one too; at another size, drawn.
    EXPECT_EQ(RenderPicture("SERIES_00", QSize(20, 16)).toImage(),
              ReadyDrawnPicture("SERIES_00", 1));
    // A size other than the natural one (here twice 20 x 16) is drawn on request at exactly that
    // size.
    EXPECT_EQ(RenderPicture("SERIES_00", QSize(40, 32)).size(), QSize(40, 32));
    // The further sizes drawn at build time are the drawings at those sizes.
    for (const char *name : {"FACTION_MISKATONIC", "ICON_COMBAT", "COST_BACK"}) {
        QSvgRenderer renderer(PictureResource(name));
        for (int ratio : {1, 2}) {
            const QImage ready = ReadyDrawnPicture(name, ratio, QSize(32, 32));
            ASSERT_FALSE(ready.isNull()) << name;
            EXPECT_EQ(ready, TImageList::RenderSvg(renderer, QSize(32, 32), ratio)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << name << " @" << ratio;
        }
        EXPECT_EQ(RenderPicture(name, QSize(32, 32)).toImage(),
                  ReadyDrawnPicture(name, 1, QSize(32, 32)));
    }
    // These three pictures have extra ready copies at 32 x 32 only. A neighbouring size such as 33
    // x 33 has none.
    EXPECT_TRUE(ReadyDrawnPicture("ICON_COMBAT", 1, QSize(33, 33)).isNull());
}

} // namespace
