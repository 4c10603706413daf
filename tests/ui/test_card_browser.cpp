// The card browser, driven as a user would: typing in the filter panels, clicking the count
// boxes, choosing sort levels and statistics rows.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "browse/uSavedFiltersButton.h"
#include "browse/ufmCards.h"
#include "browse/ufrCustomFilter.h"
#include "deck/uDeckSession.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "grid/uChartView.h"
#include "grid/uStatisticsView.h"
#include "uAppClasses.h"
#include "uAppLanguages.h"
#include "uCardColumns.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uIniFiles.h"
#include "uMessageIds.h"
#include "uSortClasses.h"
#include "uTextBridge.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A card list line: the fields the browser shows and filters on, the rest empty.
std::string CardLine(const std::string &id, const char *type, const std::string &title,
                     const char *faction, int number, const char *subtypes = "") {
    std::vector<std::string> f = testcards::CardListFields(id, number, title, faction, type);
    // Every card in this file is written without subtypes, which leaves the statistics' subtype
    // row with nothing to show.
    f[11] = subtypes;
    // Card numbers 1 to 5 give costs 2, 3, 1, 2 and 3.
    f[16] = std::to_string(number % 3 + 1); // cost
    return JoinCardLine(f);
}

// Each test gets a fresh installation with five cards and an empty collection, and a shown browser
// that edits the context's deck session.
class CardBrowserTest : public ::testing::Test {
  protected:
    CardBrowserTest()
        : m_run([](TTestInstallation &install) {
              // The callback writes the installation's files for the context the test runs
              // against. The titles are chosen so that typing mango matches exactly two cards.
              WriteCardListFile(install.Folder + "CardList.dat",
                                {CardLine("c1", "Character", "Mango Seller", "Agency", 1),
                                 CardLine("c2", "Event", "Apple Harvest", "Hastur", 2),
                                 CardLine("c3", "Support", "Zebra Stripes", "Agency", 3),
                                 CardLine("c4", "Character", "Mango Thief", "Neutral", 4),
                                 CardLine("c5", "Event", "Lost Sheep", "Unknown", 5)});
              WriteFileAtomic(install.Folder + "Collection.txt", "");
          }),
          m_editing(m_run.Context->DeckSession()) {}

    void SetUp() override {
        // The browser takes the whole context, and through SetDeckEditing the session that its
        // count boxes and keys act on.
        m_cards = std::make_unique<TfmCards>(*m_run.Context);
        m_cards->SetDeckEditing(&m_editing);
        // Deck changes made through m_editing reach the browser through this connection, which
        // asks it to refresh its deck counts.
        QObject::connect(&m_editing, &TDeckSession::DeckChanged, m_cards.get(),
                         [this] { m_cards->RefreshDeckCounts(); });
        m_cards->show();
        // Filling the list now gives every test its rows in file order, c1 to c5 at rows 0 to 4,
        // as the row numbers used below assume.
        m_cards->RefreshList();
    }

    // Titles come back in listed order, so one comparison checks both what passes the filters and
    // how it is sorted.
    std::vector<std::string> ListedTitles() const {
        std::vector<std::string> titles;
        for (const TCardInfoItem *card : m_cards->ListedCards())
            titles.push_back(card->Title);
        return titles;
    }
    // A click on action cell k of a row, as the mouse gives it.
    void ClickAction(int row, int k) {
        TCardGrid *grid = m_cards->Grid();
        grid->setFocus();
        const QRect cell = grid->visualRect(m_cards->Model()->index(row, 0));
        // The action cells sit side by side from the left edge of the row's column 0, each
        // ActionCellWidth wide. Adding 9 lands inside cell k, so k = 1 clicks ActionCellWidth + 9
        // pixels from the left, at the row's vertical centre.
        const QPoint at(cell.left() + k * TCardCellDelegate::ActionCellWidth + 9,
                        cell.center().y());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    QLabel *CountLabel() const { return m_cards->findChild<QLabel *>("LACount"); }
    // Levels are counted from 0 here and from 1 in the object names, so level 0 is CBSort1.
    QComboBox *SortKeyList(int level) const {
        return m_cards->findChild<QComboBox *>(QStringLiteral("CBSort%1").arg(level + 1));
    }
    // The direction is spelt into the name, so ("Ascending", 1) finds SBAscending2, the second
    // level's button.
    QAbstractButton *DirectionButton(const char *direction, int level) const {
        return m_cards->findChild<QAbstractButton *>(
            QStringLiteral("SB%1%2").arg(direction).arg(level + 1));
    }
    // Finds the line edit whose accessible name is message 144 in French. It returns nullptr when
    // none has that name, and callers assert against that.
    QLineEdit *TitleField() const {
        for (auto *edit : m_cards->findChildren<QLineEdit *>())
            if (edit->accessibleName() == ToQ(Msg(144, LANG_FRENCH)))
                return edit;
        return nullptr;
    }

    TTestContext m_run;
    // A reference into the context. It is valid only because m_run is declared, and so
    // constructed, before this member.
    TDeckSession &m_editing;
    // Declared last, so it is destroyed first, before the session and context it refers to.
    std::unique_ptr<TfmCards> m_cards;
};

// While it lives, the tester checks Qt's model rules on every change, and Fatal makes any breach
// abort the test. This covers the refresh to an empty list below.
TEST_F(CardBrowserTest, TheModelIsSoundWithCardsAndWithNone) {
    QAbstractItemModelTester tester(m_cards->Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m_cards->Model()->rowCount(), 5);
    EXPECT_EQ(m_cards->Model()->columnCount(), 8);
    // Every cell reads as the text it shows; the action cell as the copies held.
    EXPECT_EQ(m_cards->Model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), "0");
    // A title that no card contains empties the list. The model then holds one row with no card
    // behind it, not zero rows.
    m_run.Config->CardFilters->Title.SetText("nothing like this");
    m_cards->RefreshList();
    EXPECT_EQ(m_cards->Model()->rowCount(), 1) << "one empty row";
    EXPECT_EQ(m_cards->Model()->CardAt(0), nullptr);
}

// Row 3 is Mango Thief. The test expects the five key presses to give a single refresh once
// RefreshDelay has passed, with 150 ms of margin added.
TEST_F(CardBrowserTest, TypingATitleRefreshesOnceAfterTheDelayAndKeepsTheSelection) {
    m_cards->Grid()->SelectRow(3); // Mango Thief
    m_cards->ShowPage(TfmCards::TPage::Filters);
    QLineEdit *title = TitleField();
    ASSERT_NE(title, nullptr);
    QSignalSpy refreshed(m_cards.get(), &TCardBrowserBase::ListRefreshed);
    QTest::keyClicks(title, "mango");
    EXPECT_EQ(refreshed.count(), 0) << "nothing before the delay";
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    ASSERT_EQ(refreshed.count(), 1) << "one refresh for the five letters";
    // The signal's first argument is the listed count: two titles contain mango.
    EXPECT_EQ(refreshed.last().at(0).toInt(), 2);
    EXPECT_EQ(ListedTitles(), (std::vector<std::string>{"Mango Seller", "Mango Thief"}));
    EXPECT_EQ(m_cards->CurrentCard()->Title, "Mango Thief") << "still listed, still selected";
    EXPECT_TRUE(CountLabel()->text().endsWith(" 2"));

    // A card that no longer passes leaves the selection on the first row.
    QTest::keyClicks(title, " s");
    // The filter is now "mango s", which only Mango Seller contains, so the selected Mango Thief
    // drops out.
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    EXPECT_EQ(m_cards->CurrentCard()->Title, "Mango Seller");
}

// Here the filter is changed in code and FilterChanged is called by hand, then the test waits for
// the delayed refresh as typing does.
TEST_F(CardBrowserTest, NoCardListedClearsTheDisplayAndShowsZero) {
    QSignalSpy shown(m_cards.get(), &TfmCards::CurrentCardChanged);
    m_run.Config->CardFilters->Title.SetText("zzz");
    m_cards->FilterChanged();
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    EXPECT_EQ(m_cards->Model()->rowCount(), 1);
    EXPECT_TRUE(CountLabel()->text().endsWith(" 0"));
    ASSERT_FALSE(shown.isEmpty());
    // The last current-card signal carries nullptr, because the single empty row holds no card.
    EXPECT_EQ(shown.last().at(0).value<const TCardInfoItem *>(), nullptr);
}

TEST_F(CardBrowserTest, CountBoxesSetRemoveAndHighlightDeckQuantities) {
    // ListedCards gives the card objects themselves, so DeckSelection is read from the same item
    // the clicks change.
    TCardInfoItem *mango = m_cards->ListedCards()[0];
    ClickAction(0, 1); // "2"
    EXPECT_EQ(mango->DeckSelection, 2);
    // The action cell's accessible text follows the copies held, now 2.
    EXPECT_EQ(m_cards->Model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), "2");
    ClickAction(0, 3); // to the scratch pad
    EXPECT_EQ(m_run.Config->CurrentDeck->ScratchPad.Count(), 1);
    // Removing sets the selection back to 0 and leaves the deck empty.
    ClickAction(0, 4); // remove
    EXPECT_EQ(mango->DeckSelection, 0);
    EXPECT_EQ(m_run.Config->CurrentDeck->Deck.Count(), 0);
    // Four copies highlight no box: the cell is painted like a card outside the deck.
    m_editing.SetDeckQuantity(mango, 4);
    // Renders row 0's action cells, three cells wide, through the grid's own delegate into a white
    // image, so two states can be compared pixel for pixel.
    const auto paint = [&] {
        QImage image(TCardCellDelegate::ActionCellWidth * 3, TCardCellDelegate::RowHeight,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        m_cards->Grid()->itemDelegate()->paint(&p, option, m_cards->Model()->index(0, 0));
        return image;
    };
    const QImage four = paint();
    m_editing.SetDeckQuantity(mango, 0);
    // Zero and four copies paint alike, while three copies highlight a box and so paint
    // differently.
    EXPECT_EQ(four, paint());
    m_editing.SetDeckQuantity(mango, 3);
    EXPECT_NE(four, paint());
}

TEST_F(CardBrowserTest, AClickOnARowSelectsItAndShowsItsCard) {
    // The window is made active so the focus check below reflects the click. Clearing the focus
    // first means hasFocus can only be true because the click gave it.
    m_cards->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_cards.get()));
    QSignalSpy shown(m_cards.get(), &TfmCards::CurrentCardChanged);
    TCardGrid *grid = m_cards->Grid();
    m_cards->Grid()->clearFocus();
    // On a text cell, as a user clicks a card to read it.
    const QRect cell = grid->visualRect(m_cards->Model()->index(2, 3));
    // Row 2 is Zebra Stripes, clicked on a text cell outside the action cells.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(m_cards->CurrentCard(), m_cards->ListedCards()[2]);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().at(0).value<const TCardInfoItem *>(), m_cards->ListedCards()[2]);
    // A digit now acts on that row, not on the one selected before.
    QTest::keyClick(grid, Qt::Key_2);
    EXPECT_EQ(m_cards->ListedCards()[2]->DeckSelection, 2);
    EXPECT_EQ(m_cards->ListedCards()[0]->DeckSelection, 0);
}

// Every key acts on row 1, Apple Harvest, and the counts build on each other. 3 sets three, +
// gives four, − gives three, and 1 sets one. The first − gives zero and the second stays at zero.
// Insert and Return add one each, Delete clears, Enter adds one, and 5 leaves the count at one.
TEST_F(CardBrowserTest, TheKeyboardBuildsTheDeck) {
    TCardGrid *grid = m_cards->Grid();
    grid->setFocus();
    grid->SelectRow(1);
    TCardInfoItem *card = m_cards->ListedCards()[1];
    const struct {
        Qt::Key Key;
        int Expected;
    } steps[] = {
        {Qt::Key_3, 3},      {Qt::Key_Plus, 4},  {Qt::Key_Minus, 3},  {Qt::Key_1, 1},
        {Qt::Key_Minus, 0},  {Qt::Key_Minus, 0}, {Qt::Key_Insert, 1}, {Qt::Key_Return, 2},
        {Qt::Key_Delete, 0}, {Qt::Key_Enter, 1}, {Qt::Key_5, 1},
    };
    for (const auto &step : steps) {
        QTest::keyClick(grid, step.Key);
        // The key's name is added to a failure so the failing step is shown.
        EXPECT_EQ(card->DeckSelection, step.Expected)
            << QKeySequence(step.Key).toString().toStdString();
    }
    EXPECT_EQ(m_cards->Model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), "1");
}

// With Title as the first level, Apple Harvest leads. With an empty first level and Faction
// second, Mango Seller of Agency leads.
TEST_F(CardBrowserTest, SortLevelsReorderAndAnUnchangedDirectionDoesNothing) {
    m_cards->ShowPage(TfmCards::TPage::Sorting);
    QComboBox *first = SortKeyList(0);
    QComboBox *second = SortKeyList(1);
    first->setCurrentIndex(first->findData(int(TSortKey::skTitle)));
    EXPECT_EQ(ListedTitles().front(), "Apple Harvest");
    // The empty first level with Faction second sorts by faction alone.
    first->setCurrentIndex(0);
    second->setCurrentIndex(second->findData(int(TSortKey::skFaction)));
    const std::vector<std::string> byFaction = ListedTitles();
    EXPECT_EQ(byFaction.front(), "Mango Seller");
    QSignalSpy refreshed(m_cards.get(), &TCardBrowserBase::ListRefreshed);
    // These are the second level's buttons. Ascending is already in force and gives no refresh;
    // Descending changes the order and refreshes once.
    QTest::mouseClick(DirectionButton("Ascending", 1), Qt::LeftButton);
    EXPECT_EQ(refreshed.count(), 0) << "already ascending";
    QTest::mouseClick(DirectionButton("Descending", 1), Qt::LeftButton);
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_NE(ListedTitles(), byFaction);
}

// On the statistics page the count leaves out faction 0, so it reads 4 for five listed cards. Each
// chart's visibility is checked relative to the statistics view.
TEST_F(CardBrowserTest, StatisticsLeaveOutFactionZeroAndHideEmptyCharts) {
    m_cards->ShowPage(TfmCards::TPage::Statistics);
    // Five listed cards, one of faction 0: the statistics count four.
    EXPECT_TRUE(CountLabel()->text().endsWith(" 4"));
    TStatisticsView *stats = m_cards->Statistics();
    ProcessEventsFor(10);
    EXPECT_TRUE(Child<TChartView>(stats, "CHStatsPie")->isVisibleTo(stats));
    EXPECT_FALSE(Child<TChartView>(stats, "CHStatsBar")->isVisibleTo(stats))
        << "row 1 has no distribution";
    // Row 6 has a distribution, so the bar chart appears. Row 17 has nothing to show, because no
    // card was written with subtypes, so every chart hides.
    stats->SelectRow(6);
    EXPECT_TRUE(Child<TChartView>(stats, "CHStatsBar")->isVisibleTo(stats));
    stats->SelectRow(17); // no subtypes among the listed cards
    EXPECT_FALSE(Child<TChartView>(stats, "CHStatsPie")->isVisibleTo(stats));
    EXPECT_FALSE(Child<TChartView>(stats, "CHStatsBar")->isVisibleTo(stats));
    EXPECT_FALSE(Child<TChartView>(stats, "CHStatsHBar")->isVisibleTo(stats));
}

// ChooseColumn opens the column menu, and the test expects the choice to be applied once the call
// returns. The entry is therefore picked from a timer started beforehand, and a second timer
// closes any popup left open.
TEST_F(CardBrowserTest, TheColumnMenuChangesTheSharedLayoutAndSavesIt) {
    QSignalSpy changed(m_cards.get(), &TfmCards::GridLayoutChanged);
    int entries = 0;
    QTimer::singleShot(50, [this, &entries] {
        auto *menu = m_cards->findChild<QMenu *>("PMColumns");
        if (!menu)
            return;
        // Counted before the choice, to check that the menu lists every grid column.
        entries = int(menu->actions().size());
        // Entries are picked by position, so entry number gcIllustrator is that column.
        menu->setActiveAction(menu->actions()[TGridColumn::gcIllustrator]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Should the menu not be found, it is closed so that the test fails instead of waiting.
    QTimer::singleShot(3000, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    m_cards->ChooseColumn(2, m_cards->mapToGlobal(QPoint(100, 100)));
    // Grid column 2 lands in layout slot 1: grid columns are one ahead of the layout's slots.
    EXPECT_EQ(m_run.Config->CardGridColumns->Column(1), TGridColumn::gcIllustrator);
    EXPECT_EQ(m_cards->Model()->headerData(2, Qt::Horizontal).toString(),
              ToQ(GridColumnHeader(TGridColumn::gcIllustrator, LANG_FRENCH)));
    // The choice is written to the ini file at once, under CardGridData, as the column's name.
    EXPECT_EQ(m_run.Config->Ini().ReadString("CardGridData", "Data1", ""), "Illustrator");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(entries, GridColumnCount);
}

// Each page is shown in turn so its controls are visible. Controls hidden on the other page are
// skipped here and checked when their own page is shown.
TEST_F(CardBrowserTest, EveryControlIsNamedInTheInterfaceLanguage) {
    for (TfmCards::TPage page : {TfmCards::TPage::Filters, TfmCards::TPage::Sorting}) {
        m_cards->ShowPage(page);
        for (QWidget *w : m_cards->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(m_cards.get()))
                continue;
            const bool control = qobject_cast<QAbstractButton *>(w) ||
                                 qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w);
            if (control) {
                // The object name identifies the unnamed control in the failure.
                EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(m_cards->accessibleName(), ToQ(Msg(126, LANG_FRENCH)));
}

// ---------------------------------------------------------------------------------------
// Deck membership and saved filters

template <class T> T *Named(QWidget *root, int message) {
    // Returns the first child of type T whose accessible name is that message in French, or
    // nullptr.
    for (T *w : root->findChildren<T *>())
        if (w->accessibleName() == ToQ(Msg(message, LANG_FRENCH)))
            return w;
    return nullptr;
}

// The switch starts on every card. Mango gets two copies before the switch moves, so the first
// filtered list holds exactly one card.
TEST_F(CardBrowserTest, TheDeckMembershipSwitchFollowsTheDeckAsItChanges) {
    m_cards->ShowPage(TfmCards::TPage::Filters);
    m_cards->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_cards.get()));
    auto *membership = Named<QComboBox>(m_cards.get(), TMsg::msgDeckMembership);
    ASSERT_NE(membership, nullptr);
    EXPECT_EQ(membership->currentText(), ToQ(Msg(TMsg::msgDeckMembershipAll, LANG_FRENCH)));
    TCardInfoItem *mango = m_cards->ListedCards()[0];
    m_editing.SetDeckQuantity(mango, 2);

    membership->setFocus();
    QTest::keyClick(membership, Qt::Key_Down); // only the cards in the deck
    EXPECT_EQ(membership->currentText(), ToQ(Msg(TMsg::msgDeckMembershipIn, LANG_FRENCH)));
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    EXPECT_EQ(ListedTitles(), std::vector<std::string>{mango->Title});

    // The deck changes: the list follows without touching the filters.
    TCardInfoItem *zebra = m_run.Config->CardDatabase->DeckCards[2];
    m_editing.SetDeckQuantity(zebra, 1);
    // The list is refreshed after the delay although no filter changed, only the deck.
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    EXPECT_EQ(ListedTitles().size(), 2u);
    m_editing.SetDeckQuantity(mango, 0);
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    EXPECT_EQ(ListedTitles(), std::vector<std::string>{zebra->Title});

    QTest::keyClick(membership, Qt::Key_Down); // only the cards not in the deck
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    // Only zebra is in the deck now, so four of the five cards pass the not-in-deck filter.
    EXPECT_EQ(ListedTitles().size(), 4u);
    // The switch writes its mode into the shared card filters.
    EXPECT_EQ(m_run.Config->CardFilters->DeckSelection.Mode, TDeckMembership::dmNotInDeck);

    // Reset puts the switch back to every card.
    QTest::mouseClick(Named<QAbstractButton>(m_cards.get(), 132), Qt::LeftButton);
    // Reset, found by message 132, puts the switch back on its first entry at once; the list
    // follows after the delay.
    EXPECT_EQ(membership->currentIndex(), 0);
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    EXPECT_EQ(ListedTitles().size(), 5u);
}

// Each test starts on the Filters page of an active window, with the saved-filters button found
// and its name dialog replaced.
class SavedFiltersTest : public CardBrowserTest {
  protected:
    void SetUp() override {
        CardBrowserTest::SetUp();
        m_cards->ShowPage(TfmCards::TPage::Filters);
        m_cards->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_cards.get()));
        m_button = Named<TSavedFiltersButton>(m_cards.get(), TMsg::msgSavedFilters);
        ASSERT_NE(m_button, nullptr);
        // Each request records its label and takes the next queued answer. An empty optional comes
        // back once m_answers runs out, which the button treats as cancelled.
        m_button->SetNameAsker([this](const QString &, const QString &label, const QString &) {
            m_labels << label;
            std::optional<QString> answer;
            if (!m_answers.isEmpty())
                answer = m_answers.takeFirst();
            return answer;
        });
    }

    // Opens the menu from the keyboard and runs act on it once it shows (polled: a menu runs
    // its own event loop).
    void WithMenu(const std::function<void(QMenu *)> &act) {
        // A 20 ms timer looks for a visible popup menu and runs act on the first it finds. The
        // acted flag keeps act from running again while the timer keeps firing.
        bool acted = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (acted || !menu || !menu->isVisible())
                return;
            acted = true;
            act(menu);
        });
        // The timer starts before the key press, because the press only returns once the menu's
        // own loop ends.
        poll.start(20);
        m_button->setFocus();
        // Space on the focused button opens its menu, as a keyboard user would.
        QTest::keyClick(m_button, Qt::Key_Space);
        ProcessEventsFor(100);
        EXPECT_TRUE(acted) << "the menu did not open";
    }
    // Picks the entry of that text (inside the submenu of that title when one is given).
    void Choose(const QString &entry, const QString &submenu = QString()) {
        bool found = false;
        WithMenu([&](QMenu *menu) {
            // For a submenu, the matching action is made active and Right opens it; the search
            // then goes on inside that submenu.
            if (!submenu.isEmpty()) {
                for (QAction *a : menu->actions())
                    if (a->text() == submenu && a->menu()) {
                        menu->setActiveAction(a);
                        QTest::keyClick(menu, Qt::Key_Right);
                        menu = a->menu();
                    }
            }
            // The matching entry is made active and Return triggers it; returning here skips the
            // closing code below.
            for (QAction *a : menu->actions())
                if (a->text() == entry) {
                    found = true;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            // Nothing of that text: close every menu.
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        // found stays false when no entry matched, so the failure names the missing text.
        EXPECT_TRUE(found) << entry.toStdString();
    }
    QStringList MenuEntries() {
        QStringList entries;
        WithMenu([&](QMenu *menu) {
            // Separators are left out, and disabled entries are marked " (off)" so a comparison
            // also checks which entries are enabled.
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    entries << a->text() + (a->isEnabled() ? "" : " (off)");
            menu->close();
        });
        return entries;
    }
    // The French text of a message, the language these tests compare against.
    static QString Fr(int message) { return ToQ(Msg(message, LANG_FRENCH)); }

    TSavedFiltersButton *m_button = nullptr;
    QStringList m_answers;
    QStringList m_labels;
};

// An empty store shows the save entry and a disabled entry for no saved filters.
TEST_F(SavedFiltersTest, SaveResetRecallRenameAndDeleteFromTheMenu) {
    EXPECT_EQ(MenuEntries(),
              (QStringList{Fr(TMsg::msgSaveFiltersAs), Fr(TMsg::msgNoSavedFilters) + " (off)"}));
    QTest::keyClicks(TitleField(), "mango");
    // The mode is set on the filters directly, so the saved state covers more than the panel's
    // field.
    m_run.Config->CardFilters->DeckSelection.Mode = TDeckMembership::dmNotInDeck;
    // The surrounding spaces are expected to be trimmed from the saved name.
    m_answers << QStringLiteral("  Mangues & co  ");
    Choose(Fr(TMsg::msgSaveFiltersAs));
    EXPECT_EQ(m_labels, QStringList{Fr(TMsg::msgSavedFilterName)});
    EXPECT_EQ(m_button->Names(), QStringList{QStringLiteral("Mangues & co")});
    const std::string ini = ReadFileBytes(m_run.Config->Ini().FileName());
    // The ini file is written at once, with CRLF line ends and the name stored as given, ampersand
    // included.
    EXPECT_NE(ini.find("[SavedFilters]\r\nCount=1\r\nName0=Mangues & co\r\nFilters0="),
              std::string::npos)
        << ini;

    // Reset clears the panel and, after the delay, lists all five cards again.
    QTest::mouseClick(Named<QAbstractButton>(m_cards.get(), 132), Qt::LeftButton);
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    EXPECT_EQ(ListedTitles().size(), 5u);
    EXPECT_TRUE(TitleField()->text().isEmpty());

    // Recalling refreshes the list and the panel as a change in the panel does.
    QSignalSpy refreshed(m_cards.get(), &TCardBrowserBase::ListRefreshed);
    // Qt menus read a single & as a shortcut marker, so the entry for "Mangues & co" is labelled
    // with a doubled &&.
    Choose(QStringLiteral("Mangues && co"));
    EXPECT_EQ(TitleField()->text(), QStringLiteral("mango"));
    EXPECT_EQ(m_run.Config->CardFilters->DeckSelection.Mode, TDeckMembership::dmNotInDeck);
    // The recall fills the panel at once but refreshes the list only after the delay.
    EXPECT_EQ(refreshed.count(), 0) << "after the delay, as any filter change";
    ProcessEventsFor(TfmCards::RefreshDelay + 150);
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(ListedTitles(), (std::vector<std::string>{"Mango Seller", "Mango Thief"}));

    m_answers << QStringLiteral("Mangues");
    // Rename sits in a submenu of the saved names; the queued answer becomes the new name.
    Choose(QStringLiteral("Mangues && co"), Fr(TMsg::msgRenameSavedFilter));
    EXPECT_EQ(m_button->Names(), QStringList{QStringLiteral("Mangues")});

    {
        // Answering No keeps the entry. The question is expected to be the message text followed
        // by the name.
        TMessageWatcher no(TMsgDlgBtn::mbNo);
        Choose(QStringLiteral("Mangues"), Fr(TMsg::msgDeleteSavedFilter));
        ASSERT_EQ(no.Texts.size(), 1u);
        EXPECT_EQ(no.Texts[0], Fr(TMsg::msgSavedFilterDelete) + QStringLiteral("Mangues"));
    }
    EXPECT_EQ(m_button->Names().size(), 1);
    {
        TMessageWatcher yes(TMsgDlgBtn::mbYes);
        Choose(QStringLiteral("Mangues"), Fr(TMsg::msgDeleteSavedFilter));
    }
    EXPECT_TRUE(m_button->Names().isEmpty());
}

// Each refused name brings one message and a new request. The third request gets no answer, so
// SaveAs returns false and nothing is written.
TEST_F(SavedFiltersTest, NamesTheFileCannotHoldAreRefusedWithAReason) {
    TMessageWatcher ok;
    // A line break, a character outside the file's character set, then nothing (cancelled).
    m_answers << QStringLiteral("two\nlines") << QStringLiteral("filtre \u4E2D");
    EXPECT_FALSE(m_button->SaveAs());
    ASSERT_EQ(ok.Texts.size(), 2u);
    EXPECT_EQ(ok.Texts[0], Fr(TMsg::msgSavedFilterNameInvalid));
    // Three labels were asked for: the two refused names and the cancelled third request.
    EXPECT_EQ(m_labels.size(), 3);
    EXPECT_TRUE(m_button->Names().isEmpty());
    EXPECT_FALSE(m_run.Config->Ini().SectionExists("SavedFilters"));
}

// Names compare without case: saving as "un" over "Un" asks before replacing, and Recall("UN")
// finds the entry.
TEST_F(SavedFiltersTest, SavingUnderATakenNameAsksBeforeReplacing) {
    m_answers << "Un"
              << "un";
    ASSERT_TRUE(m_button->SaveAs());
    // The filter is changed so that a replaced entry would differ from the first save.
    m_run.Config->CardFilters->Number.Number = 3;
    {
        TMessageWatcher no(TMsgDlgBtn::mbNo);
        EXPECT_FALSE(m_button->SaveAs());
        ASSERT_EQ(no.Texts.size(), 1u);
        EXPECT_EQ(no.Texts[0], Fr(TMsg::msgSavedFilterReplace) + "un");
    }
    m_run.Config->CardFilters->ResetAll();
    ASSERT_TRUE(m_button->Recall("UN"));
    EXPECT_EQ(m_run.Config->CardFilters->Number.Number, -1) << "the first state was kept";
}

} // namespace
