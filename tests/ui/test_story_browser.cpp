// The story browser, driven as a user would: the add and remove buttons of the grid, the
// sort levels limited to the story keys, the column menu, the filter panels, and the story
// card shown in the card text window.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "app/uTomewrightApp.h"
#include "app/ufmMain.h"
#include "browse/ufmStories.h"
#include "browse/ufrCustomFilter.h"
#include "deck/uDeckSession.h"
#include "display/ufmCardDisplay.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "uAppClasses.h"
#include "uAppLanguages.h"
#include "uCardColumns.h"
#include "uFilterClasses.h"
#include "uSortClasses.h"
#include "uTextBridge.h"
#include "widgets/uCheckStateTree.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every story line has faction "Unknown" and type "Story". The number argument is the card number
// passed to CardListLine.
std::string StoryLine(const std::string &id, const std::string &title, int number) {
    return testcards::CardListLine(id, number, title, "Unknown", "Story");
}

// Writes three stories whose titles are not in alphabetical order by card number, plus one
// character card, c1, that the story browser must leave out.
void WriteStories(TTestInstallation &install) {
    WriteCardListFile(install.Folder + "CardList.dat",
                      {StoryLine("s1", "Harbour Fog", 1), StoryLine("s2", "Abandoned Mill", 2),
                       StoryLine("s3", "Hidden Crypt", 3),
                       testcards::CardListLine("c1", 4, "Night Watch", "Agency", "Character")});
    WriteFileAtomic(install.Folder + "Collection.txt", "");
}

class StoryBrowserTest : public ::testing::Test {
  protected:
    // m_run is declared before m_editing, so the context exists before the deck session reference
    // is taken from it.
    StoryBrowserTest() : m_run(WriteStories), m_editing(m_run.Context->DeckSession()) {}

    // DeckChanged is wired to RefreshDeckCounts, so the grid's add and remove buttons follow the
    // deck after each edit.
    void SetUp() override {
        m_stories = std::make_unique<TfmStories>(*m_run.Context);
        m_stories->SetDeckEditing(&m_editing);
        QObject::connect(&m_editing, &TDeckSession::DeckChanged, m_stories.get(),
                         [this] { m_stories->RefreshDeckCounts(); });
        m_stories->show();
        m_stories->RefreshList();
    }
    // Titles come back in listed order, so the sort checks compare whole sequences.
    std::vector<std::string> ListedTitles() const {
        std::vector<std::string> titles;
        for (const TCardInfoItem *card : m_stories->ListedCards())
            titles.push_back(card->Title);
        return titles;
    }
    // findChild returns nullptr when no child has the name, and the callers dereference the result
    // directly.
    QLabel *CountLabel() const { return m_stories->findChild<QLabel *>("LACount"); }
    // Levels are counted from 0 here while the object names count from 1: level 0 is "CBSort1".
    QComboBox *SortKeyList(int level) const {
        return m_stories->findChild<QComboBox *>(QStringLiteral("CBSort%1").arg(level + 1));
    }
    // Clicks the centre of column 0 of the row, the cell that holds the add or remove button,
    // after giving the grid focus.
    void ClickButtonOfRow(int row) {
        TCardGrid *grid = m_stories->Grid();
        grid->setFocus();
        const QRect cell = grid->visualRect(m_stories->Model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Runs `inspect` on the pop-up menu that `open` opens, then closes it.
    void WithPopupMenu(const std::function<void()> &open,
                       const std::function<void(QMenu *)> &inspect) {
        // The timers fire while open() runs the menu's own event loop. inspect is captured by
        // reference and stays valid for that time.
        QTimer::singleShot(50, [&inspect] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                inspect(menu);
        });
        // A fallback closes any popup still open after 3 s, so a menu that inspect leaves open
        // does not block the run.
        QTimer::singleShot(3000, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        open();
    }

    TTestContext m_run;
    TDeckSession &m_editing;
    std::unique_ptr<TfmStories> m_stories;
};

TEST_F(StoryBrowserTest, ListsOnlyTheStoryCardsInFiveColumns) {
    // In Fatal mode the tester checks the model's consistency for as long as it lives and stops on
    // the first breach.
    QAbstractItemModelTester tester(m_stories->Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Three of the four cards are listed, since the character card is excluded, and the count
    // label ends in " 3".
    EXPECT_EQ(ListedTitles().size(), 3u);
    EXPECT_EQ(m_stories->Model()->columnCount(), 5);
    EXPECT_EQ(m_stories->Grid()->columnWidth(0), 25);
    EXPECT_TRUE(CountLabel()->text().endsWith(" 3"));
}

TEST_F(StoryBrowserTest, TheButtonAddsTheStoryThenRemovesIt) {
    TCardInfoItem *first = m_stories->ListedCards()[0];
    // Paints cell (0, 0) with the grid's own delegate onto a white image the size of a story
    // action cell. Pixel-wise comparison of two such images shows whether the button changed.
    const auto paintButton = [this] {
        QImage image(TCardCellDelegate::StoryActionWidth, TCardCellDelegate::RowHeight,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        m_stories->Grid()->itemDelegate()->paint(&p, option, m_stories->Model()->index(0, 0));
        return image;
    };
    const QImage add = paintButton();
    ClickButtonOfRow(0);
    EXPECT_NE(paintButton(), add) << "the add button turned into the remove button";
    EXPECT_EQ(first->DeckSelection, 1);
    ASSERT_EQ(m_run.Config->CurrentDeck->Stories.Count(), 1);
    // The action cell's accessible text carries the story's selection count, "1" after the add.
    EXPECT_EQ(m_stories->Model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), "1")
        << "the row now holds the remove button";
    ClickButtonOfRow(0);
    EXPECT_EQ(first->DeckSelection, 0);
    EXPECT_EQ(paintButton(), add);
    EXPECT_EQ(m_run.Config->CurrentDeck->Stories.Count(), 0);
    // A click on another column of the row changes nothing.
    m_stories->Grid()->setFocus();
    // Column 2 is the title column. Clicking there must leave the deck's stories unchanged.
    const QRect title = m_stories->Grid()->visualRect(m_stories->Model()->index(0, 2));
    QTest::mouseClick(m_stories->Grid()->viewport(), Qt::LeftButton, {}, title.center());
    EXPECT_EQ(m_run.Config->CurrentDeck->Stories.Count(), 0);
}

TEST_F(StoryBrowserTest, AClickOnARowShowsItsStoryAndTheKeyboardAddsAndRemovesIt) {
    m_stories->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_stories.get()));
    QSignalSpy shown(m_stories.get(), &TfmStories::CurrentCardChanged);
    TCardGrid *grid = m_stories->Grid();
    grid->clearFocus();
    // Clicking row 1's title makes it the current card and emits CurrentCardChanged with that
    // card.
    const QRect title = grid->visualRect(m_stories->Model()->index(1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, title.center());
    TCardInfoItem *second = m_stories->ListedCards()[1];
    EXPECT_EQ(m_stories->CurrentCard(), second);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().at(0).value<const TCardInfoItem *>(), second);
    const struct {
        Qt::Key Key;
        int Expected;
    } steps[] = {{Qt::Key_Insert, 1}, {Qt::Key_Return, 1}, {Qt::Key_Delete, 0}, {Qt::Key_Plus, 1},
                 {Qt::Key_Minus, 0},  {Qt::Key_1, 1},      {Qt::Key_0, 0},      {Qt::Key_Enter, 1}};
    for (const auto &step : steps) {
        QTest::keyClick(grid, step.Key);
        EXPECT_EQ(second->DeckSelection, step.Expected)
            << QKeySequence(step.Key).toString().toStdString();
    }
    // The last step, Enter, adds the story, so the deck ends with one story.
    EXPECT_EQ(m_run.Config->CurrentDeck->Stories.Count(), 1);
}

TEST_F(StoryBrowserTest, NoStoryPassingTheFiltersShowsOneEmptyRowAndClearsTheDisplay) {
    QSignalSpy shown(m_stories.get(), &TfmStories::CurrentCardChanged);
    m_stories->ShowPage(TfmStories::TPage::Filters);
    QLineEdit *title = nullptr;
    // The title filter edit is found by its accessible name, message 144 in French. French is the
    // same language the column header check below uses.
    for (auto *edit : m_stories->findChildren<QLineEdit *>())
        if (edit->accessibleName() == ToQ(Msg(144, LANG_FRENCH)))
            title = edit;
    ASSERT_NE(title, nullptr);
    QTest::keyClicks(title, "zzz");
    // Typing starts a delayed refresh, so the wait runs past RefreshDelay with a 150 ms margin.
    ProcessEventsFor(TfmStories::RefreshDelay + 150);
    // When nothing matches, the model keeps a single row with no card. The count reads 0 and the
    // card display is told nullptr.
    EXPECT_EQ(m_stories->Model()->rowCount(), 1);
    EXPECT_EQ(m_stories->Model()->CardAt(0), nullptr);
    EXPECT_TRUE(CountLabel()->text().endsWith(" 0"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().at(0).value<const TCardInfoItem *>(), nullptr);
    // Reset brings every story back.
    QTest::mouseClick(m_stories->findChild<QAbstractButton *>("SBReset"), Qt::LeftButton);
    ProcessEventsFor(TfmStories::RefreshDelay + 150);
    EXPECT_EQ(ListedTitles().size(), 3u);
    EXPECT_TRUE(title->text().isEmpty());
}

TEST_F(StoryBrowserTest, SortListsOfferTheFiveStoryKeysAndShowAnOtherKeyAsEmpty) {
    TStorySortEngine &engine = m_run.Config->StorySortEngine();
    // Sets a key the story lists do not offer directly on level 1, as a stored configuration
    // could.
    engine.SetKey(1, TSortKey::skFaction); // as the configuration file may hold it
    m_stories->ShowPage(TfmStories::TPage::Sorting);
    QComboBox *first = SortKeyList(0);
    QComboBox *second = SortKeyList(1);
    // Five entries: the empty key and the four story keys, in the order checked below.
    EXPECT_EQ(first->count(), 5);
    std::vector<int> keys;
    for (int i = 0; i < first->count(); ++i)
        keys.push_back(first->itemData(i).toInt());
    EXPECT_EQ(keys,
              (std::vector<int>{TSortKey::skNone, TSortKey::skExtension, TSortKey::skCardNumber,
                                TSortKey::skTitle, TSortKey::skIllustrator}));
    // A key the list does not offer shows as the empty entry at index 0, while the engine keeps
    // the key it holds.
    EXPECT_EQ(second->currentIndex(), 0) << "faction is not offered: the empty entry";
    EXPECT_EQ(engine.Key(1), TSortKey::skFaction) << "the engine keeps its key";

    // Choosing Title on level 0 re-sorts at once, alphabetically.
    first->setCurrentIndex(first->findData(int(TSortKey::skTitle)));
    EXPECT_EQ(ListedTitles(),
              (std::vector<std::string>{"Abandoned Mill", "Harbour Fog", "Hidden Crypt"}));
    // SBDescending1 turns level 0 descending, so "Hidden Crypt" comes first. The choice is written
    // at once as "Desc" under "SortWay0" in the engine's section.
    QTest::mouseClick(m_stories->findChild<QAbstractButton *>("SBDescending1"), Qt::LeftButton);
    EXPECT_EQ(ListedTitles().front(), "Hidden Crypt");
    EXPECT_EQ(m_run.Config->Ini().ReadString(engine.SectionName(), "SortWay0", ""), "Desc")
        << "the story sort levels are saved";
}

TEST_F(StoryBrowserTest, TheColumnMenuOffersSevenColumnsAndChangesTheStoriesLayout) {
    QSignalSpy changed(m_stories.get(), &TfmStories::GridLayoutChanged);
    std::vector<int> offered;
    // Opens the menu for model column 4 and picks entry 5, Illustrator. The choice lands in
    // StoriesGridColumns at index 3 while model header 4 shows it, so the stored columns are one
    // behind the model's.
    WithPopupMenu([this] { m_stories->ChooseColumn(4, m_stories->mapToGlobal(QPoint(90, 90))); },
                  [&offered](QMenu *menu) {
                      for (QAction *a : menu->actions())
                          offered.push_back(a->data().toInt());
                      menu->setActiveAction(menu->actions()[5]); // Illustrator
                      QTest::keyClick(menu, Qt::Key_Return);
                  });
    EXPECT_EQ(offered, (std::vector<int>{TGridColumn::gcIDIcon, TGridColumn::gcIDCaption,
                                         TGridColumn::gcExtensionName, TGridColumn::gcTitle,
                                         TGridColumn::gcOwnedQuantity, TGridColumn::gcIllustrator,
                                         TGridColumn::gcNothing}));
    EXPECT_EQ(m_run.Config->StoriesGridColumns->Column(3), TGridColumn::gcIllustrator);
    EXPECT_EQ(m_stories->Model()->headerData(4, Qt::Horizontal).toString(),
              ToQ(GridColumnHeader(TGridColumn::gcIllustrator, LANG_FRENCH)));
    // Exactly one layout change is signalled for one menu choice.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(StoryBrowserTest, TheStoryPanelsEditTheStoryFilters) {
    m_stories->ShowPage(TfmStories::TPage::Filters);
    // The rarity list of the general panel: empty, Fixed, Promo, Story.
    auto *rarity = Child<TfrCustomFilter>(m_stories)->findChild<QComboBox *>("CBRarity");
    ASSERT_NE(rarity, nullptr);
    EXPECT_EQ(rarity->count(), 4);
    rarity->setCurrentIndex(3);
    EXPECT_EQ(m_run.Config->StoryFilters->Rarity.Rarity, TRarity::rtStory);
    // Story filters and card filters are separate objects. Editing the story panels must leave
    // CardFilters unchanged.
    EXPECT_EQ(m_run.Config->CardFilters->Rarity.Rarity, 0) << "the card filters are untouched";

    // No story card has an ability: every category is there, without children.
    QTest::mouseClick(m_stories->findChild<QAbstractButton *>("SBAbilities"), Qt::LeftButton);
    auto *abilities = Child<TfrCustomFilter>(m_stories)->findChild<TCheckStateTree *>();
    ASSERT_NE(abilities, nullptr);
    // 13 ability categories with no children, because no story card has an ability.
    EXPECT_EQ(abilities->Model()->rowCount(), 13);
    for (int r = 0; r < abilities->Model()->rowCount(); ++r)
        EXPECT_EQ(abilities->Model()->rowCount(abilities->Model()->index(r, 0)), 0) << r;

    // The sets tree: the story sets under the two roots, and no premium boxes.
    QTest::mouseClick(m_stories->findChild<QAbstractButton *>("SBSets"), Qt::LeftButton);
    auto *sets = Child<TfrCustomFilter>(m_stories)->findChild<TCheckStateTree *>();
    ASSERT_NE(sets, nullptr);
    TCheckStateModel &model = *sets->Model();
    // Two roots holding 4 and 3 sets. No premium exclusion box is built for the story sets page.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 4);
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 3);
    EXPECT_EQ(
        Child<TfrCustomFilter>(m_stories)->findChild<QAbstractButton *>("CBExcludeAllPremium"),
        nullptr);
    const auto cardSets = m_run.Config->CardFilters->Sets.Sets;
    // Toggling the checked root unchecks it and its sets in StoryFilters only. The bit checks
    // below then compare the story set bits and the card filters' copy.
    model.Toggle(model.index(0, 0)); // the CCG root, checked at the start like every set
    EXPECT_EQ(model.State(model.index(0, 0)), Qt::Unchecked);
    const auto storySets = m_run.Config->StoryFilters->Sets.Sets;
    EXPECT_TRUE(storySets.test(15) && storySets.test(28) && storySets.test(48));
    EXPECT_FALSE(storySets.test(0) || storySets.test(1) || storySets.test(4) || storySets.test(6));
    EXPECT_EQ(m_run.Config->CardFilters->Sets.Sets, cardSets) << "the card filters are untouched";
}

// The story browser is the card browser's shell without the statistics page.
TEST_F(StoryBrowserTest, TheStatisticsPageIsNotOffered) {
    // There is no statistics button, and asking for the statistics page leaves the current page,
    // Sorting, in place with the grid visible.
    EXPECT_EQ(m_stories->findChild<QAbstractButton *>("SBPageStatistics"), nullptr);
    m_stories->ShowPage(TfmStories::TPage::Sorting);
    m_stories->ShowPage(TfmStories::TPage::Statistics);
    EXPECT_EQ(m_stories->Page(), TfmStories::TPage::Sorting);
    EXPECT_TRUE(m_stories->Grid()->isVisible());
}

TEST_F(StoryBrowserTest, EveryControlIsNamed) {
    // UnnamedButtons must return an empty list. Its entries are joined into the failure message.
    EXPECT_TRUE(UnnamedButtons(m_stories.get()).isEmpty())
        << UnnamedButtons(m_stories.get()).join(", ").toStdString();
    // The sorting page is shown before the combo boxes are checked, so its lists are among those
    // searched.
    m_stories->ShowPage(TfmStories::TPage::Sorting);
    for (auto *list : m_stories->findChildren<QComboBox *>())
        EXPECT_FALSE(list->accessibleName().isEmpty()) << list->objectName().toStdString();
}

// The whole program: a story selected in the story browser shows in the story layout.
TEST(StoryRoutingTest, SelectingAStoryShowsItsStoryLayoutInTheCardTextWindow) {
    TestApp();
    TTestInstallation install;
    WriteStories(install);
    TMessageWatcher watcher;
    TTomewrightApp program(install.Folder);
    program.Show();
    ProcessEventsFor(20);
    // Both tool windows are shown before the story window is activated and its grid focused.
    program.Main()->SetWindowShown(TToolWindow::twCardText, true, true);
    program.Main()->SetWindowShown(TToolWindow::twStories, true, true);
    TfmStories *stories = program.Stories();
    stories->RefreshList();
    stories->activateWindow();
    QApplication::setActiveWindow(stories);
    stories->Grid()->setFocus();
    ProcessEventsFor(10);
    // Down moves from row 0 to row 1, so the card text window shows ListedCards()[1]. It uses the
    // story layout: subtype "Story" and the cost label hidden.
    QTest::keyClick(stories->Grid(), Qt::Key_Down);
    const TCardInfoItem *shown = program.CardDisplay()->CurrentCard();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, stories->ListedCards()[1]);
    EXPECT_EQ(Child<QLabel>(program.CardDisplay(), "LASubtype")->text(), "Story");
    EXPECT_FALSE(Child<QLabel>(program.CardDisplay(), "LACost")->isVisible());
}

} // namespace
