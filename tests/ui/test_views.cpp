// The rich-text and chart view layers, the progress window and the about window.
#include "uUiTestSupport.h"

#include "app/ufmAbout.h"
#include "grid/uChartView.h"
#include "uAppClasses.h"
#include "uAppLanguages.h"
#include "uTextBridge.h"
#include "ufmProgress.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uRichTextView.h"
#include "widgets/uThemedMenu.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QPieSeries>
#include <QPieSlice>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <gtest/gtest.h>

namespace {

// Fixture for every test in this file: SetUp runs TestApp() before each test builds its widgets.
class ViewsTest : public ::testing::Test {
  protected:
    void SetUp() override { TestApp(); }
};

// AppendLines on text with no line break adds a single item that continues the current line. So
// the second item has NewLine false and keeps the style 1 it was given.
TEST_F(ViewsTest, AppendLinesWithoutBreakIsARun) {
    TRichTextView view;
    view.AppendRun("debut", 0);
    view.AppendLines("suite", 1);
    ASSERT_EQ(view.Items().size(), 2u);
    EXPECT_FALSE(view.Items()[1].NewLine);
    EXPECT_EQ(view.Items()[1].Style, 1);
}

// Trace: "un\r\ndeux\r\n" after "a" gives "un" on the line of "a" (NewLine false) and "deux" on a
// new line. The trailing break makes no empty third item, so the count is 3.
TEST_F(ViewsTest, AppendLinesSplitsAtLineBreaksWithoutATrailingEmptyItem) {
    TRichTextView view;
    view.AppendRun("a", 0);
    view.AppendLines("un\r\ndeux\r\n", 0);
    ASSERT_EQ(view.Items().size(), 3u);
    EXPECT_FALSE(view.Items()[1].NewLine);
    EXPECT_EQ(view.Items()[1].Text, QStringLiteral("un"));
    EXPECT_TRUE(view.Items()[2].NewLine);
    EXPECT_EQ(view.Items()[2].Text, QStringLiteral("deux"));

    // AppendLinesOnNewLine differs only in its first piece. That piece also starts a new line, so
    // both added items have NewLine true.
    TRichTextView all;
    all.AppendRun("a", 0);
    all.AppendLinesOnNewLine("un\r\ndeux", 0);
    ASSERT_EQ(all.Items().size(), 3u);
    EXPECT_TRUE(all.Items()[1].NewLine);
    EXPECT_TRUE(all.Items()[2].NewLine);
}

// AppendRun normally continues a line. The very first item is still marked NewLine, so Layout
// makes exactly one block and no empty leading one.
TEST_F(ViewsTest, TheFirstItemStartsTheFirstLine) {
    TRichTextView view;
    view.AppendRun("x", 0);
    EXPECT_TRUE(view.Items()[0].NewLine);
    view.Layout();
    EXPECT_EQ(view.document()->blockCount(), 1);
}

// The first two runs share the first block, so its text is "normal gras". The centred line is the
// second block and "fin" the third, giving 3 blocks.
TEST_F(ViewsTest, LayoutBuildsParagraphsStylesAndCentredLines) {
    TRichTextView view;
    std::vector<TRichTextStyle> styles(2);
    styles[1].Bold = true;
    styles[1].Size = 10;
    view.SetStyles(styles);
    view.AppendRun("normal ", 0);
    view.AppendRun("gras", 1);
    view.AppendCentredLine("centre", 0);
    view.AppendRunOnNewLine("fin", 0);
    view.Layout();
    QTextDocument *doc = view.document();
    ASSERT_EQ(doc->blockCount(), 3);
    EXPECT_EQ(doc->begin().text(), QStringLiteral("normal gras"));
    EXPECT_EQ(doc->begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // Position 9 lies inside "gras": "normal " covers offsets 0 to 6 and "gras" covers 7 to 10.
    // Its character format must therefore be the bold of style 1.
    QTextCursor c(doc->begin());
    c.setPosition(9);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    // Windows-1252 text arrives as Unicode.
    TRichTextView accents;
    accents.AppendRun("\xE9t\xE9", 0);
    accents.Layout();
    // Comparing with a UTF-8 literal checks the converted characters rather than the raw bytes
    // passed in.
    EXPECT_EQ(accents.document()->toPlainText(), QString::fromUtf8("été"));
}

// Clear empties the item list. The second Layout must also empty the document, not keep the text
// laid out before.
TEST_F(ViewsTest, AClearedViewShowsNothing) {
    TRichTextView view;
    view.AppendRun("x", 0);
    view.Layout();
    view.Clear();
    view.Layout();
    EXPECT_TRUE(view.Items().empty());
    EXPECT_TRUE(view.document()->toPlainText().isEmpty());
}

// AppendPicture gets Jump -1. Each AppendJumpPicture is numbered in call order from 0, whatever
// its last argument. Items 1 and 2 therefore hold 0 and 1.
TEST_F(ViewsTest, JumpPicturesReportTheirNumbers) {
    TRichTextView view;
    TImageList list(16, 16);
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    list.Add(pm);
    view.AppendPicture(0, list, false);
    view.AppendJumpPicture(0, list, false);
    view.AppendJumpPicture(0, list, true);
    view.Layout();
    EXPECT_EQ(view.Items()[0].Jump, -1);
    EXPECT_EQ(view.Items()[1].Jump, 0);
    EXPECT_EQ(view.Items()[2].Jump, 1);
    // The view turns an anchor URL of the form "jump:N" into one Jump signal carrying N.
    QSignalSpy spy(&view, &TRichTextView::Jump);
    emit view.anchorClicked(QUrl(QStringLiteral("jump:1")));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
}

// The same checks run for each of the three chart kinds.
TEST_F(ViewsTest, ChartKeepsItsPointsAndTitle) {
    for (TChartKind kind : {TChartKind::Pie, TChartKind::Bar, TChartKind::HorizontalBar}) {
        TChartView chart(kind);
        EXPECT_EQ(chart.PointCount(), 0);
        chart.AddPoint(3, QStringLiteral("A"), Qt::red);
        // A std::string_view label is converted like the rich-text runs, so its stored label reads
        // "Bé".
        chart.AddPoint(5, std::string_view("B\xE9"), Qt::blue);
        chart.SetTitle(QStringLiteral("Distribution"));
        // Pending events are processed before the points and title are read back.
        ProcessEventsFor(5);
        EXPECT_EQ(chart.PointCount(), 2);
        EXPECT_EQ(chart.Points()[1].Label, QString::fromUtf8("Bé"));
        EXPECT_EQ(chart.Title(), QStringLiteral("Distribution"));
        // ClearSeries drops every point, and SetChartVisible(false) hides the widget itself.
        chart.ClearSeries();
        EXPECT_EQ(chart.PointCount(), 0);
        chart.SetChartVisible(false);
        EXPECT_TRUE(chart.isHidden());
    }
}

// No series is made while the chart is hidden. After show, exactly one series object exists. Each
// later SetPoints must reuse that object and keep one series and the same axis list.
TEST_F(ViewsTest, ChartUpdatesItsSeriesInPlace) {
    // A shown chart makes its series once; new points change what is there.
    for (TChartKind kind : {TChartKind::Pie, TChartKind::Bar, TChartKind::HorizontalBar}) {
        SCOPED_TRACE(int(kind));
        TChartView chart(kind);
        chart.resize(300, 220);
        chart.SetPoints({{3, "A", Qt::red}, {5, "B", Qt::red}});
        EXPECT_EQ(chart.Series(), nullptr) << "nothing is made while the chart is hidden";
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        QAbstractSeries *series = chart.Series();
        ASSERT_NE(series, nullptr);
        const QList<QAbstractAxis *> axes = chart.chart()->axes();
        // Sets is the expected bar set count. The red-and-blue step needs 2, and the empty step
        // needs 0.
        struct TStep {
            std::vector<TChartView::TPoint> Points;
            int Sets; // bar sets: one per colour
        };
        // The steps cover growing, shrinking to one point, two colours, an empty list and a colour
        // not used before.
        const TStep steps[] = {
            {{{1, "A", Qt::red}, {2, "B", Qt::red}, {4, "C", Qt::red}}, 1},
            {{{7, "D", Qt::blue}}, 1},
            {{{1, "E", Qt::red}, {2, "F", Qt::blue}}, 2},
            {{}, 0},
            {{{9, "G", Qt::green}, {1, "H", Qt::green}}, 1},
        };
        for (const TStep &step : steps) {
            chart.SetPoints(step.Points);
            EXPECT_EQ(chart.Series(), series);
            EXPECT_EQ(chart.chart()->series().size(), 1);
            EXPECT_EQ(chart.chart()->axes(), axes);
            // A pie holds one slice per point, in point order, with its value, label and brush
            // colour.
            if (auto *pie = qobject_cast<QPieSeries *>(series)) {
                ASSERT_EQ(pie->count(), qsizetype(step.Points.size()));
                for (size_t i = 0; i < step.Points.size(); ++i) {
                    EXPECT_EQ(pie->slices()[qsizetype(i)]->value(), step.Points[i].Value);
                    EXPECT_EQ(pie->slices()[qsizetype(i)]->label(), step.Points[i].Label);
                    EXPECT_EQ(pie->slices()[qsizetype(i)]->brush().color(), step.Points[i].Color);
                }
            } else {
                // Each bar set has one entry per point, and the entries at index i add up to point
                // i's value. Example: for E red 1 and F blue 2, the red set holds 1,0 and the blue
                // set 0,2.
                auto *bars = qobject_cast<QAbstractBarSeries *>(series);
                ASSERT_NE(bars, nullptr);
                ASSERT_EQ(bars->count(), step.Sets);
                // Each bar's value sits in the set of its colour, at its own category.
                for (size_t i = 0; i < step.Points.size(); ++i) {
                    double sum = 0;
                    for (QBarSet *set : bars->barSets()) {
                        ASSERT_EQ(set->count(), qsizetype(step.Points.size()));
                        sum += set->at(int(i));
                        // Only a non-zero entry must match the point's colour; zeros fill the
                        // other sets.
                        if (set->at(int(i)) != 0) {
                            EXPECT_EQ(set->color(), step.Points[i].Color);
                        }
                    }
                    EXPECT_EQ(sum, step.Points[i].Value);
                }
                // The category axis is taken from either of the first two axes. This lets the same
                // check serve the vertical and horizontal bar kinds.
                auto *categories = qobject_cast<QBarCategoryAxis *>(axes.value(0));
                if (!categories)
                    categories = qobject_cast<QBarCategoryAxis *>(axes.value(1));
                ASSERT_NE(categories, nullptr);
                EXPECT_EQ(categories->count(), qsizetype(step.Points.size()));
            }
        }
    }
}

// Set aside: the offscreen chart keeps its title on one line at this width; the wrapping
// rule needs checking on a real screen before the test holds it.
TEST_F(ViewsTest, ChartTitleWrapsAndThePieLegendKeepsEveryName) {
    // Narrow and short charts, long names: the title takes more lines, the legend more
    // columns or a smaller type; nothing is cut and nothing leaves the view.
    const QStringList names = {
        "Agency",     "Merrask",        "Hastur",          "Miskatonic University",
        "Neutral",    "Shub-Niggurath", "Silver Twilight", "Syndicate",
        "Yog-Sothoth"};
    // The sizes cover a narrow chart, a short one, a wide but short one and a tall, narrow one.
    const QSize sizes[] = {{260, 300}, {240, 160}, {420, 140}, {180, 360}};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        TChartView chart(TChartKind::Pie);
        chart.resize(size);
        chart.SetTitle(QString::fromUtf8("Répartition par faction des coûts de personnages"));
        std::vector<TChartView::TPoint> points;
        for (int i = 0; i < names.size(); ++i)
            points.push_back({double(i + 1), names[i], QColor::fromHsv(i * 40, 200, 200)});
        chart.SetPoints(points);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        const QRect inside = chart.viewport()->rect();
        // Widths are measured with a 12-pixel bold copy of the chart's font. The bounds below
        // assume the title is drawn in that font.
        QFont titleFont = chart.font();
        titleFont.setPixelSize(12);
        titleFont.setBold(true);
        const QFontMetrics titleMetrics(titleFont);
        // The title wraps where it is wider than the view, and only there.
        const int titleWidth = titleMetrics.horizontalAdvance(chart.Title());
        if (titleWidth > inside.width()) {
            EXPECT_GT(chart.TitleLines().size(), 1) << "too long for one line";
        } else if (titleWidth + 16 <= inside.width()) {
            EXPECT_EQ(chart.TitleLines().size(), 1) << "a title that fits stays whole";
        }
        // Joining the lines with single spaces must give back the title. So wrapping splits only
        // at spaces and drops no word.
        EXPECT_EQ(chart.TitleLines().join(' '), chart.Title());
        for (const QString &line : chart.TitleLines())
            EXPECT_LE(titleMetrics.horizontalAdvance(line), inside.width()) << line.toStdString();
        // There is one legend entry per point. Each shows its name in full, keeps its text and
        // marker inside the viewport, and its text overlaps no earlier entry.
        const auto &legend = chart.LegendEntries();
        ASSERT_EQ(legend.size(), points.size());
        for (size_t i = 0; i < legend.size(); ++i) {
            EXPECT_EQ(legend[i].Shown, names[qsizetype(i)]);
            EXPECT_TRUE(inside.contains(legend[i].Text)) << names[qsizetype(i)].toStdString();
            EXPECT_TRUE(inside.contains(legend[i].Marker));
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(legend[i].Text.intersects(legend[j].Text));
        }
        // The pie keeps the rest: the legend lies outside its plot area.
        const QRectF plot = chart.chart()->plotArea();
        // The plot keeps more than 40 pixels each way, and no legend text reaches into it.
        EXPECT_GT(plot.width(), 40);
        EXPECT_GT(plot.height(), 40);
        for (const auto &entry : legend)
            EXPECT_FALSE(plot.intersects(QRectF(entry.Text))) << entry.Shown.toStdString();
    }
}

// The window has a fixed 445 by 42 size. With a total of 200, SetText shows nothing until the
// first SetPosition. Then the text ends with " 99/200" in either language.
TEST_F(ViewsTest, ProgressShowsPositionAndTotalInEitherLanguage) {
    TfmProgress progress;
    EXPECT_EQ(progress.size(), QSize(445, 42));
    for (int lang : {LANG_FRENCH, LANG_ENGLISH}) {
        progress.SetText(Msg(5, lang), 200);
        EXPECT_TRUE(progress.DisplayedText().isEmpty());
        progress.SetPosition(99);
        EXPECT_TRUE(progress.DisplayedText().endsWith(QStringLiteral(" 99/200")))
            << progress.DisplayedText().toStdString();
    }
    // A text without a count shows at once.
    progress.SetText(Msg(4, LANG_FRENCH), 0);
    // A total of 0 means there is no count, so the message is displayed at once and unchanged.
    EXPECT_EQ(progress.DisplayedText(), ToQ(Msg(4, LANG_FRENCH)));
}

// Under the default delay, a Show followed at once by a position keeps the window hidden.
TEST_F(ViewsTest, ProgressAppearsOnlyForATaskLongerThanItsDelay) {
    TfmProgress progress;
    // A task that ends within the delay never shows the window.
    progress.Show();
    progress.SetText(Msg(5, LANG_ENGLISH), 200);
    progress.SetPosition(1);
    EXPECT_FALSE(progress.isVisible());
    progress.Hide();
    EXPECT_FALSE(progress.isVisible());
    // Past the delay, the next position shows it, and the end of the task hides it.
    progress.SetShowDelay(0);
    progress.Show();
    EXPECT_TRUE(progress.isVisible());
    progress.SetPosition(99);
    EXPECT_TRUE(progress.DisplayedText().endsWith(QStringLiteral(" 99/200")));
    progress.Hide();
    EXPECT_FALSE(progress.isVisible());
    // A position given after the task ended does not bring it back.
    progress.SetPosition(100);
    EXPECT_FALSE(progress.isVisible());
}

// The window takes *run.Context. The inner scope destroys the window before the context it was
// built on.
TEST_F(ViewsTest, AboutWindowShowsVersionAndScrollsRound) {
    TTestContext run;
    {
        TfmAbout about(*run.Context);
        EXPECT_EQ(about.size(), QSize(655, 600));
        EXPECT_EQ(about.ScrollTimer()->interval(), 60);
        QLabel *version = about.findChild<QLabel *>("LAVersion");
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->text(), QStringLiteral("Version 1.0.0"));
        EXPECT_TRUE(
            about.TextView()->document()->toPlainText().contains(ToQ(Msg(259, LANG_FRENCH))));
        const QTextFrameFormat frame = about.TextView()->document()->rootFrame()->frameFormat();
        EXPECT_EQ(frame.leftMargin(), 10);
        EXPECT_EQ(frame.rightMargin(), 10);
        about.show();
        // Events run so the shown text gets a scroll range greater than 0.
        ProcessEventsFor(10);
        const int max = about.TextView()->ScrollMax();
        ASSERT_GT(max, 0);
        // Each ScrollStep moves one unit. Traced here: max-1 goes to max, max wraps to 0, and 0
        // goes to 1.
        about.TextView()->SetScrollPos(max - 1);
        about.ScrollStep();
        EXPECT_EQ(about.TextView()->ScrollPos(), max);
        about.ScrollStep();
        EXPECT_EQ(about.TextView()->ScrollPos(), 0) << "back to the top at the end";
        about.ScrollStep();
        EXPECT_EQ(about.TextView()->ScrollPos(), 1);
        about.hide();
        // Hiding the window stops the scroll timer.
        EXPECT_FALSE(about.ScrollTimer()->isActive());
    }
}

// Before any file is added, the menu holds only the finder item. After two Adds it holds the
// finder, a separator, then the files with the most recent first. So second.vdk is "&1" at index 2
// and premier.vdk is at index 3.
TEST_F(ViewsTest, RecentFilesMenuListsFilesAfterTheFinderItem) {
    TTestInstallation install;
    const std::string a = install.Folder + "premier.vdk";
    const std::string b = install.Folder + "second.vdk";
    WriteFileAtomic(a, "x");
    WriteFileAtomic(b, "x");
    TMRUController recent;
    TMRUMenu menu;
    std::string opened;
    int finder = 0;
    menu.Setup(
        &recent, [&] { ++finder; }, [&](const std::string &path) { opened = path; });
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), ToQ(Msg(52, LANG_FRENCH)));

    recent.Add(a);
    recent.Add(b);
    // The menu is read right after Add, without aboutToShow, so adding a file updates the menu by
    // itself.
    const QList<QAction *> items = menu.actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QStringLiteral("&1 - second.vdk"));
    EXPECT_EQ(items[2]->toolTip(), ToQ(b));
    // Triggering a file item passes its full path to the open callback. The finder item runs only
    // the finder callback.
    items[3]->trigger();
    EXPECT_EQ(opened, a);
    items[0]->trigger();
    EXPECT_EQ(finder, 1);

    // A file deleted on disk leaves the list when the menu opens.
    std::remove(a.c_str());
    // Opening the menu drops files missing on disk, leaving the finder, the separator and one
    // file.
    emit menu.aboutToShow();
    EXPECT_EQ(recent.Count(), 1);
    EXPECT_EQ(menu.actions().size(), 3);
}

TEST_F(ViewsTest, RecentFilesMenuShowsAccentedNamesAsTheFileSystemNamesThem) {
    TTestInstallation install;
    // The path is built from the file-system encoding of the name. The caption and tool tip must
    // show the decoded name.
    const QString name = QStringLiteral("D\u00e9cha\u00eenement \u00e0 Z\u00fcrich.vdk");
    const std::string path = install.Folder + QFile::encodeName(name).toStdString();
    WriteFileAtomic(path, "x");
    TMRUController recent;
    TMRUMenu menu;
    std::string opened;
    menu.Setup(
        &recent, [] {}, [&](const std::string &file) { opened = file; });
    recent.Add(path);
    emit menu.aboutToShow();
    const QList<QAction *> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->text(), "&1 - " + name);
    EXPECT_EQ(items[2]->toolTip(), QFile::decodeName(QByteArray::fromStdString(path)));
    EXPECT_TRUE(items[2]->toolTip().endsWith("/" + name));
    // Choosing it opens the file by the very bytes it was listed with.
    menu.popup(QPoint(0, 0));
    // Pressing Return on the active item must hand back the exact path string given to Add.
    menu.setActiveAction(items[2]);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_EQ(opened, path);
}

// Names with ampersands and markup must show as written in the caption, tool tip and status tip.
TEST_F(ViewsTest, RecentFilesMenuShowsAmpersandsAndMarkupOfNamesAsWritten) {
    TTestInstallation install;
    const std::string zed = install.Folder + "&Zed.vdk";
    const std::string bold = install.Folder + "<b>Gras & co.vdk";
    WriteFileAtomic(zed, "x");
    WriteFileAtomic(bold, "x");
    TMRUController recent;
    TMRUMenu menu;
    std::string opened;
    menu.Setup(
        &recent, [] {}, [&](const std::string &file) { opened = file; });
    // bold is added first and zed last, so zed is most recent and becomes item 2, "&1".
    recent.Add(bold);
    recent.Add(zed);
    const QList<QAction *> items = menu.actions();
    ASSERT_EQ(items.size(), 4);
    // What a tool tip shows: markup is laid out as rich text, anything else as it is.
    auto shownHint = [](const QString &tip) {
        QTextDocument doc;
        if (Qt::mightBeRichText(tip))
            doc.setHtml(tip);
        else
            doc.setPlainText(tip);
        return doc.toPlainText();
    };
    for (int i : {2, 3}) {
        const std::string &path = i == 2 ? zed : bold;
        const QString name = ToQ(path.substr(install.Folder.size()));
        SCOPED_TRACE(name.toStdString());
        // The caption shows the name as written: only the position is a mnemonic.
        EXPECT_EQ(QString(items[i]->text()).remove(QLatin1String("&&")).count('&'), 1);
        EXPECT_EQ(items[i]->text().replace(QLatin1String("&&"), QLatin1String("&")),
                  QString("&%1 - ").arg(i - 1) + name);
        // Whether or not the tool tip is read as rich text, what it displays must equal the path.
        EXPECT_EQ(shownHint(items[i]->toolTip()).toStdString(), path);
        EXPECT_EQ(items[i]->statusTip(), ToQ(path));
    }

    // The position is the item's shortcut letter.
    menu.popup(QPoint(0, 0));
    // Key 1 matches the mnemonic of the most recent entry, so zed is opened.
    QTest::keyClick(&menu, Qt::Key_1);
    EXPECT_EQ(opened, zed);
}

// The themed style adds 12 pixels of width and 2 of height to the base style's menu item size. The
// test uses the same 100 by 16 contents for both styles.
TEST_F(ViewsTest, ThemedMenuItemsAreWiderAndTaller) {
    TThemedMenuStyle themed;
    QStyleOptionMenuItem option;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Chercher un deck...");
    const QSize base =
        themed.baseStyle()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(100, 16), nullptr);
    EXPECT_EQ(themed.sizeFromContents(QStyle::CT_MenuItem, &option, QSize(100, 16), nullptr),
              base + QSize(12, 2));
    TColorManager colors;
    // Menu colours derived from the client area colour are fixed values, checked one by one.
    const TMenuColors c = GridMenuColors(colors.ClientArea);
    EXPECT_EQ(c.NormalBack, QColor(0x19, 0x19, 0x19));
    EXPECT_EQ(c.SelectedBack, QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(c.SelectedText, QColor(0, 0, 0));
}

} // namespace
