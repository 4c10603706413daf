// The deck editor, driven as a user would: clicks on the grids' action slots and keys on their
// rows, the title bar's commands by their names, the message boxes answered, the file dialogs
// answered by the test.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "app/uFileDrop.h"
#include "app/uTomewrightApp.h"
#include "app/ufmMain.h"
#include "browse/ufmCards.h"
#include "deck/uDeckSession.h"
#include "deck/uQuickAdd.h"
#include "deck/ufmDeck.h"
#include "deck/ufmDeckImport.h"
#include "deck/ufmDeckSorting.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uCardDrag.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "grid/uChartView.h"
#include "grid/uStatisticsView.h"
#include "uAppClasses.h"
#include "uAppLanguages.h"
#include "uCardColumns.h"
#include "uDeckClasses.h"
#include "uDeckSnapshot.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uSortClasses.h"
#include "uStatsClasses.h"
#include "uTextBridge.h"
#include "widgets/uThemedMenu.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>

namespace {

// Wraps the shared card-list line helper with the faction fixed to "Agency" and the arguments
// reordered to id, type, title and number.
std::string Line(const std::string &id, const char *type, const std::string &title, int number) {
    return testcards::CardListLine(id, number, title, "Agency", type);
}

// Cards of the new deck's story preset, two of another preset and three deck cards.
void WriteCards(TTestInstallation &install) {
    // "Sands 1" to "Sands 12" carry IDs AARLF1 to AARLF12. Those are the twelve stories a new deck
    // starts with, as the new-deck tests count them.
    std::vector<std::string> lines;
    for (int n = 1; n <= 12; ++n)
        lines.push_back(
            Line("AARLF" + std::to_string(n), "Story", "Sands " + std::to_string(n), n));
    // 1F1 and 1F2 are the two stories that the first quick-selection preset finds.
    lines.push_back(Line("1F1", "Story", "Story one", 21));
    lines.push_back(Line("1F2", "Story", "Story two", 22));
    // Three deck cards of three types. The sort test depends on their titles: Abel Harrow, Brine
    // Gale and Lantern.
    lines.push_back(Line("C1", "Character", "Abel Harrow", 31));
    lines.push_back(Line("E1", "Event", "Brine Gale", 32));
    lines.push_back(Line("S1", "Support", "Lantern", 33));
    WriteCardListFile(install.Folder + "CardList.dat", lines);
    WriteFileAtomic(install.Folder + "Collection.txt", "");
}

// Fixture for the deck editor window. Every test starts from a shown, active window holding a new
// deck with a clean history. The language is left at its default, so the labels checked are French
// unless a test switches it.
class DeckEditorTest : public ::testing::Test {
  protected:
    DeckEditorTest() : m_run(WriteCards) {}

    // A known default title and no file name template, so save-as proposes a plain "*.vdk" unless
    // a test sets a template.
    void SetUp() override {
        m_run.Config->DeckTitle = "Default title";
        m_run.Config->FileNameTemplate = "";
        m_deck = std::make_unique<TfmDeck>(*m_run.Context);
        // Both file dialogs are replaced by one stub. It records each request, so tests can count
        // and inspect them, and returns m_answer; an empty answer acts as a cancelled dialog.
        m_deck->OpenFileDialog = [this](QWidget *, const TfmDeck::TFileDialogRequest &r) {
            m_requests.push_back(r);
            return m_answer;
        };
        m_deck->SaveFileDialog = m_deck->OpenFileDialog;
        // The window is shown and activated before NewDeck, so shortcuts and focus behave as for a
        // user.
        m_deck->show();
        m_deck->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_deck.get()));
        m_deck->NewDeck();
    }

    // Looks a card up by ID in the whole database. Only IDs written by WriteCards are passed.
    TCardInfoItem *Card(const std::string &id) const {
        TCardDatabase &db = *m_run.Config->CardDatabase;
        return db.AllCards[db.AllCards.IndexOfID(id)];
    }
    TDeckList &Deck() const { return *m_run.Config->CurrentDeck; }
    // The session holds the deck's undo stack and emits DeckChanged. Tests go through it the way
    // the card browsers do.
    TDeckSession &Session() const { return m_run.Context->DeckSession(); }
    QString Folder() const { return ToQ(m_run.Install.Folder); }

    // A click on action slot k of a row, pressed and released on the same grid.
    void ClickSlot(TCardGrid *grid, int row, int k) {
        grid->setFocus();
        const QPoint at = SlotPoint(grid, row, k);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // All action slots lie side by side in column 0 of the row. Slot k starts k slot widths from
    // the cell's left edge, and the point is 9 pixels into it, at the row's vertical centre, so it
    // stays inside the slot.
    static QPoint SlotPoint(TCardGrid *grid, int row, int k) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        return {cell.left() + k * TCardCellDelegate::ActionCellWidth + 9, cell.center().y()};
    }
    // The title bar command whose accessible name is the given hint.
    void Command(int hintMessage) {
        const QString name = m_run.Context->QMsg(hintMessage);
        for (auto *b : m_deck->findChildren<QAbstractButton *>())
            if (b->accessibleName() == name) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no command named " << name.toStdString();
    }
    // Returns 0 when the card has no line, so a removed line and a zero quantity read the same.
    int Qty(const std::string &id) const {
        const int32_t i = Deck().Deck.IndexOfID(id);
        return i < 0 ? 0 : Deck().Deck[i]->Qty;
    }
    // The shortcuts reach the window while it is active.
    void Undo() { PressKeys(Qt::ControlModifier); }
    void Redo() { PressKeys(Qt::ControlModifier | Qt::ShiftModifier); }
    // The window is activated and events are processed so that the shortcut reaches it. The key
    // goes to the widget that has the focus, as a real key press would, or to the window if
    // nothing has focus.
    void PressKeys(Qt::KeyboardModifiers modifiers) {
        m_deck->activateWindow();
        ProcessEventsFor(5);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_deck.get();
        QTest::keyClick(target, Qt::Key_Z, modifiers);
    }
    // Saves the current deck through "save as" under a name in the installation folder.
    QString SaveAs(const QString &name) {
        m_answer = Folder() + name;
        Command(33);
        return m_answer;
    }

    TTestContext m_run;
    std::unique_ptr<TfmDeck> m_deck;
    std::vector<TfmDeck::TFileDialogRequest> m_requests;
    QString m_answer;
};

} // namespace

TEST_F(DeckEditorTest, ANewDeckHasTheDefaultsAndIsNotModified) {
    // The model checker runs for the whole test and aborts at the first inconsistency in the deck
    // model's signals or indexes.
    QAbstractItemModelTester tester(Child<TCardListModel>(m_deck, "MDDeck"),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(Deck().DeckTitle, "Default title");
    EXPECT_EQ(Deck().Stories.Count(), 12);
    EXPECT_EQ(m_deck->StoriesCountLabel()->text(), "12");
    EXPECT_EQ(m_deck->TextField(0)->text(), "Default title");
    EXPECT_FALSE(m_deck->Modified());
    EXPECT_EQ(Child<QLabel>(m_deck, "LAModified")->text(), "");
    EXPECT_EQ(Child<QLabel>(m_deck, "LAFileName")->text().trimmed(), "Nouveau fichier");
    EXPECT_EQ(Child<QLabel>(m_deck, "LADeckCount")->text(), "Cartes du deck : 0");
    // The draw-deck model always shows one extra empty row, even with no cards.
    EXPECT_EQ(Child<TCardListModel>(m_deck, "MDDeck")->rowCount(), 1) << "the empty row";
    // Hand label 0 is for one copy; with no cards there is no figure, so "-".
    EXPECT_EQ(m_deck->HandLabel(0)->text(), "x 1 = -");
}

// Slots of a draw-deck row: 0 minus, 1 the quantity (inert), 2 plus, 3 remove, 4 to scratch pad.
// Quantities are held between 1 and 10; removing takes the line away.
TEST_F(DeckEditorTest, DrawDeckSlotsKeepTheQuantityBetweenOneAndTen) {
    struct TCase {
        const char *Name;
        int Start, Slot, Expected; // Expected 0: the line is gone
        bool Changes;
    };
    const TCase cases[] = {
        {"minus lowers", 3, 0, 2, true},
        {"minus at 1 does nothing", 1, 0, 1, false},
        {"plus raises", 9, 2, 10, true},
        {"plus at 10 does nothing", 10, 2, 10, false},
        {"quantity slot does nothing", 4, 1, 4, false},
        {"remove takes the line away", 4, 3, 0, true},
    };
    // Each case starts from a new deck with the start quantity. setClean marks that point as
    // saved, so Modified() then reports only the click's change.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        m_deck->NewDeck();
        Session().SetDeckQuantity(Card("C1"), c.Start);
        Session().UndoStack()->setClean();
        QSignalSpy changed(&Session(), &TDeckSession::DeckChanged);
        ClickSlot(m_deck->DeckGrid(), 0, c.Slot);
        EXPECT_EQ(Qty("C1"), c.Expected);
        // The card's DeckSelection field follows the line quantity, including 0 once the line is
        // removed.
        EXPECT_EQ(Card("C1")->DeckSelection, c.Expected);
        EXPECT_EQ(m_deck->Modified(), c.Changes);
        EXPECT_EQ(changed.count(), c.Changes ? 1 : 0) << "the browsers refresh on a change only";
    }
}

TEST_F(DeckEditorTest, ToScratchPadKeepsTheCardInTheDeckAndTheScratchPadSetsQuantities) {
    Session().SetDeckQuantity(Card("E1"), 2);
    // Slot 4 copies the card to the scratch pad and leaves its deck quantity of 2 as it was.
    ClickSlot(m_deck->DeckGrid(), 0, 4);
    EXPECT_EQ(Qty("E1"), 2);
    ASSERT_EQ(Deck().ScratchPad.Count(), 1);
    m_deck->ShowPage(TfmDeck::TPage::ScratchPad);
    EXPECT_EQ(m_deck->ScratchPadModel()->index(0, 0).data(Qt::AccessibleTextRole).toString(), "2")
        << "the highlighted number reads as the copies held";
    // On the scratch pad, slots 0 to 2 set the deck quantity to 1 to 3, so slot 2 raises E1 from 2
    // to 3. Slot 3 removes the row from the scratch pad only.
    ClickSlot(m_deck->ScratchPadGrid(), 0, 2); // "3"
    EXPECT_EQ(Qty("E1"), 3);
    // A card not in the deck is added by its number.
    Session().AddToScratchPad(Card("S1"));
    ClickSlot(m_deck->ScratchPadGrid(), 1, 0);
    EXPECT_EQ(Qty("S1"), 1);
    ClickSlot(m_deck->ScratchPadGrid(), 1, 3); // remove from the scratch pad only
    EXPECT_EQ(Deck().ScratchPad.Count(), 1);
    EXPECT_EQ(Qty("S1"), 1);
}

// Both drags start and end on different grids: deck remove to scratch-pad "1", then scratch-pad
// remove to deck plus. Neither runs, so quantities, the scratch pad and the saved state are
// unchanged.
TEST_F(DeckEditorTest, AClickThatEndsOnAnotherGridDoesNothing) {
    Session().SetDeckQuantity(Card("C1"), 2);
    Session().AddToScratchPad(Card("E1"));
    Session().UndoStack()->setClean();
    TCardGrid *deckGrid = m_deck->DeckGrid();
    TCardGrid *scratch = m_deck->ScratchPadGrid();
    deckGrid->setFocus();
    QTest::mousePress(deckGrid->viewport(), Qt::LeftButton, {}, SlotPoint(deckGrid, 0, 3));
    QTest::mouseRelease(scratch->viewport(), Qt::LeftButton, {}, SlotPoint(scratch, 0, 0));
    // The other way round, too.
    QTest::mousePress(scratch->viewport(), Qt::LeftButton, {}, SlotPoint(scratch, 0, 3));
    QTest::mouseRelease(deckGrid->viewport(), Qt::LeftButton, {}, SlotPoint(deckGrid, 0, 2));
    EXPECT_EQ(Qty("C1"), 2);
    EXPECT_EQ(Qty("E1"), 0);
    EXPECT_EQ(Deck().ScratchPad.Count(), 1);
    EXPECT_FALSE(m_deck->Modified());
}

// Keys act on the current row: plus and minus change the quantity (2 to 4 to 3), Insert copies to
// the scratch pad, Delete removes the line.
TEST_F(DeckEditorTest, TheKeyboardReachesTheActionSlots) {
    Session().SetDeckQuantity(Card("C1"), 2);
    Session().SetDeckQuantity(Card("S1"), 1);
    TCardGrid *grid = m_deck->DeckGrid();
    grid->setFocus();
    grid->SelectRow(0);
    QTest::keyClick(grid, Qt::Key_Plus);
    QTest::keyClick(grid, Qt::Key_Plus);
    EXPECT_EQ(Qty("C1"), 4);
    QTest::keyClick(grid, Qt::Key_Minus);
    EXPECT_EQ(Qty("C1"), 3);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(Deck().ScratchPad.Count(), 1);
    QSignalSpy shown(m_deck.get(), &TfmDeck::CurrentCardChanged);
    // Deleting C1's row moves S1 up into row 0. The spy checks that the card shown follows the
    // row.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(Qty("C1"), 0);
    // The row stays in place: the card now there is current and shown.
    EXPECT_EQ(Child<TCardListModel>(m_deck, "MDDeck")->CardAt(grid->currentIndex().row()),
              Card("S1"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().at(0).value<const TCardInfoItem *>(), Card("S1"));
    // S1 has 1 copy and minus keeps the 1-to-10 range, so it stays at 1.
    QTest::keyClick(grid, Qt::Key_Minus);
    EXPECT_EQ(Qty("S1"), 1) << "minus stops at one";

    m_deck->ShowPage(TfmDeck::TPage::ScratchPad);
    // The scratch pad still holds C1, whose deck line was deleted. Typing 2 on its row puts C1
    // back in the deck with 2 copies.
    QTest::keyClick(m_deck->ScratchPadGrid(), Qt::Key_2);
    EXPECT_EQ(Qty("C1"), 2);
    m_deck->ShowPage(TfmDeck::TPage::Stories);
    // Delete on the stories grid removes the current story: 12 become 11.
    QTest::keyClick(m_deck->StoriesGrid(), Qt::Key_Delete);
    EXPECT_EQ(Deck().Stories.Count(), 11);
}

TEST_F(DeckEditorTest, AClickOnARowOfEachGridSelectsItAndShowsItsCard) {
    Session().SetDeckQuantity(Card("C1"), 1);
    Session().SetDeckQuantity(Card("S1"), 2);
    Session().AddToScratchPad(Card("E1"));
    Session().AddToScratchPad(Card("S1"));
    QSignalSpy shown(m_deck.get(), &TfmDeck::CurrentCardChanged);
    // Each click goes to column 3, outside the action slots of column 0. The focus is first moved
    // to the window so the click itself must take it to the grid.
    const auto clickTitle = [&](TfmDeck::TPage page, TCardGrid *grid, int row) {
        m_deck->ShowPage(page);
        m_deck->setFocus();
        shown.clear();
        const QRect cell = grid->visualRect(grid->model()->index(row, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(grid->currentIndex().row(), row);
        const auto *model = static_cast<TCardListModel *>(grid->model());
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().at(0).value<const TCardInfoItem *>(), model->CardAt(row));
    };
    clickTitle(TfmDeck::TPage::Deck, m_deck->DeckGrid(), 1);
    clickTitle(TfmDeck::TPage::ScratchPad, m_deck->ScratchPadGrid(), 1);
    // Deck row 1 is S1, scratch-pad row 1 is S1, and stories row 3 is one of the preset stories.
    clickTitle(TfmDeck::TPage::Stories, m_deck->StoriesGrid(), 3);
}

// With the focus elsewhere, the first click on the plus slot still acts and raises C1 from 1 to 2.
TEST_F(DeckEditorTest, TheRowIconsActOnTheFirstClickWithTheFocusElsewhere) {
    Session().SetDeckQuantity(Card("C1"), 1);
    TCardGrid *grid = m_deck->DeckGrid();
    grid->clearFocus();
    ASSERT_FALSE(grid->hasFocus());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, SlotPoint(grid, 0, 2)); // plus
    EXPECT_EQ(Qty("C1"), 2);
    // Both clicks of a quick double click count.
    const QPoint plus = SlotPoint(grid, 0, 2);
    // Press, release, double-click and release is the sequence Qt sends for a quick double click.
    // Both clicks must count: 2 becomes 4.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, plus);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, plus);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, plus);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, plus);
    EXPECT_EQ(Qty("C1"), 4);
}

TEST_F(DeckEditorTest, RedoAndTheFileCommandsHaveTheirShortcutsOnceEach) {
    // A key sequence given twice to one action is ambiguous and does nothing.
    QList<QKeySequence> all;
    // Every shortcut of every window action is gathered, and any sequence seen twice fails the
    // check.
    for (const QAction *a : m_deck->actions())
        for (const QKeySequence &k : a->shortcuts()) {
            EXPECT_FALSE(all.contains(k)) << k.toString().toStdString();
            all << k;
        }
    const auto *redo = m_deck->findChild<QAction *>("ACTRedo");
    ASSERT_NE(redo, nullptr);
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence("Ctrl+Y")));

    // Ctrl+Z undoes the quantity and Ctrl+Y, the second redo shortcut, brings it back.
    Session().SetDeckQuantity(Card("C1"), 2);
    Undo();
    EXPECT_EQ(Qty("C1"), 0);
    m_deck->activateWindow();
    QTest::keyClick(m_deck->DeckGrid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Qty("C1"), 2) << "Ctrl+Y redoes";

    // Ctrl+S on a deck without a file asks where to save it; Ctrl+O and Ctrl+N ask first
    // about the changed deck ("No": leave it), then where to open from or for a new one.
    TMessageWatcher answer(TMsgDlgBtn::mbNo);
    // The dialog stub is cancelled from here on. Ctrl+S on a deck without a file makes one dialog
    // request and shows no message.
    m_answer.clear();
    m_deck->activateWindow();
    ProcessEventsFor(5);
    QTest::keyClick(m_deck->DeckGrid(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(m_requests.size(), 1u);
    m_deck->activateWindow();
    ProcessEventsFor(5);
    // Ctrl+O first asks about the modified deck (answered No), then opens the cancelled dialog:
    // the second request.
    QTest::keyClick(m_deck->DeckGrid(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(m_requests.size(), 2u);
    m_deck->activateWindow();
    ProcessEventsFor(5);
    // Ctrl+N asks again, answered No, and starts a new deck. The two texts are the questions from
    // Ctrl+O and Ctrl+N.
    QTest::keyClick(m_deck->DeckGrid(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(answer.Texts.size(), 2u);
    EXPECT_EQ(Qty("C1"), 0) << "a new deck";
}

// Both Tab and Shift+Tab must leave the date edit rather than move between its sections.
TEST_F(DeckEditorTest, TabLeavesTheDateFieldOfTheInformationPage) {
    m_deck->ShowPage(TfmDeck::TPage::Informations);
    QDateEdit *date = m_deck->DateField();
    date->setFocus();
    ASSERT_TRUE(date->hasFocus());
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_FALSE(date->hasFocus()) << "Tab goes to the next field, not to the month";
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(date->hasFocus());
}

TEST_F(DeckEditorTest, AnImportMakesANewDeckAndNeverWritesOverTheOpenFile) {
    Session().SetDeckQuantity(Card("C1"), 2);
    // A saved file, read back byte for byte, so the test can later prove it was not overwritten.
    const QString mine = SaveAs("mine.vdk");
    const std::string saved = ReadFileBytes(mine.toStdString());
    const QString forum = Folder() + "forum.txt";
    WriteFileAtomic(forum.toStdString(), "3x Lantern\r\n");
    // The player confirms the import's report.
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [] {
        if (auto *form = qobject_cast<TfmDeckImport *>(QApplication::activeModalWidget()))
            Child<QAbstractButton>(form, "BBImport")->click();
    });
    confirm.start(10);
    m_answer = forum;
    // Command 360 is the import; the dialog answers with the text list. Its one line, 3x Lantern,
    // becomes S1 with 3 copies, and the earlier C1 line is gone.
    Command(360);
    EXPECT_EQ(Qty("S1"), 3);
    EXPECT_EQ(Qty("C1"), 0);
    EXPECT_TRUE(Deck().FileName.empty()) << "the imported deck has no file yet";
    EXPECT_TRUE(m_deck->Modified());
    EXPECT_FALSE(Session().UndoStack()->canUndo()) << "its history starts at the import";
    // Save asks where to, and the file that was open is left as it was.
    m_answer.clear();
    const size_t asked = m_requests.size();
    // Save on the imported deck has no file, so it asks where to save. The answer is empty
    // (cancelled), and the earlier file stays unchanged.
    Command(32);
    EXPECT_EQ(m_requests.size(), asked + 1);
    EXPECT_EQ(ReadFileBytes(mine.toStdString()), saved);
}

TEST_F(DeckEditorTest, EditsFromTheBrowsersSelectTheirRowAndRefreshCounts) {
    // Edits through IDeckEditing, as the browsers send them. Each edit emits DeckChanged once, for
    // 6 in total.
    QSignalSpy changed(&Session(), &TDeckSession::DeckChanged);
    IDeckEditing &editing = Session();
    editing.SetDeckQuantity(Card("C1"), 3);
    editing.SetDeckQuantity(Card("S1"), 2);
    // The row of the last edited card, S1 in row 1, becomes current.
    EXPECT_EQ(m_deck->DeckGrid()->currentIndex().row(), 1);
    EXPECT_EQ(Child<QLabel>(m_deck, "LADeckCount")->text(), "Cartes du deck : 5");
    // The statistics page shows the deck as it is when shown, and follows it while in view.
    m_deck->ShowPage(TfmDeck::TPage::Statistics);
    EXPECT_EQ(m_deck->Statistics()->Stats().Total().TotalCards(), 5);
    editing.SetDeckQuantity(Card("S1"), 1);
    EXPECT_EQ(m_deck->Statistics()->Stats().Total().TotalCards(), 4);
    // With only four cards, an 8-card hand holds all of them, so exactly the two S1... copies of a
    // two-copy line appear with certainty: "x 2 = 100".
    EXPECT_TRUE(m_deck->HandLabel(1)->text().startsWith("x 2 = 100")) << "four cards";
    editing.SetDeckQuantity(Card("S1"), 2);
    m_deck->ShowPage(TfmDeck::TPage::Deck);
    EXPECT_EQ(Child<TCardListModel>(m_deck, "MDDeck")
                  ->index(1, 0)
                  .data(Qt::AccessibleTextRole)
                  .toString(),
              "2");
    // Removing one preset story and adding another keeps the count at 12. The added story becomes
    // the current row of the stories grid.
    editing.RemoveStory(Card("AARLF3"));
    editing.AddStory(Card("1F1"));
    EXPECT_EQ(m_deck->StoriesCountLabel()->text(), "12");
    EXPECT_EQ(m_deck->StoriesModel()->CardAt(m_deck->StoriesGrid()->currentIndex().row()),
              Card("1F1"));
    EXPECT_EQ(changed.count(), 6);
    EXPECT_TRUE(m_deck->Modified());
    // The modified label reads in French, the fixture's default language.
    EXPECT_EQ(Child<QLabel>(m_deck, "LAModified")->text(), "Modifié");
}

TEST_F(DeckEditorTest, StartingHandShowsAtLeastOneBesideExactlyOne) {
    // 3 copies in 52 cards, 8 drawn: exactly one 34.24 %, at least one 40.07 %.
    SetUserFormatLocale("en_US");
    m_deck->ShowPage(TfmDeck::TPage::Statistics);
    // 3 + 24 + 25 = 52 cards.
    Session().SetDeckQuantity(Card("C1"), 3);
    Session().SetDeckQuantity(Card("E1"), 24);
    Session().SetDeckQuantity(Card("S1"), 25);
    EXPECT_EQ(m_deck->HandLabel(2)->text(), "x 3 = 34.24 %");
    EXPECT_EQ(m_deck->HandAtLeastLabel(2)->text(), "au moins une : 40.07 %");
    // Hand label 0 is for one copy. One copy among 52 with 8 drawn is in hand 8 / 52 = 15.38 % of
    // the time, and exactly one equals at least one.
    EXPECT_EQ(m_deck->HandAtLeastLabel(0)->text(), "au moins une : 15.38 %");
    EXPECT_TRUE(m_deck->HandAtLeastLabel(2)->isVisible());
    // Each figure is read with the one under it.
    EXPECT_EQ(m_deck->HandLabel(2)->accessibleName(), "x 3 = 34.24 %, au moins une : 40.07 %");
    // The second figure follows the interface language.
    m_run.Config->Language = LANG_ENGLISH;
    m_deck->ApplyLanguage();
    EXPECT_EQ(m_deck->HandAtLeastLabel(2)->text(), "at least one: 40.07 %");
    // Too small a deck for three copies: no figure, under either label.
    Session().SetDeckQuantity(Card("E1"), 1);
    Session().SetDeckQuantity(Card("S1"), 1);
    EXPECT_EQ(m_deck->HandLabel(2)->text(), "x 3 = 100.00 %");
    Session().SetDeckQuantity(Card("S1"), 10);
    // With 3 + 1 + 10 = 14 cards, both labels show "-" instead of a figure.
    EXPECT_EQ(m_deck->HandLabel(2)->text(), "x 3 = -");
    EXPECT_EQ(m_deck->HandAtLeastLabel(2)->text(), "at least one: -");
    SetUserFormatLocale("");
}

TEST_F(DeckEditorTest, StatisticsChartsShowTitlesAndLegendWholeAtTheDefaultSize) {
    // 820 by 560, the size the test name calls the default.
    m_deck->resize(820, 560);
    // The cards cost something, so that the cost rows (6 and 10) have slices to chart: a
    // row whose values are all 0 hides its pie and its distribution.
    for (auto [id, cost] : {std::pair{"C1", 2}, std::pair{"E1", 1}, std::pair{"S1", 3}}) {
        Card(id)->Cost = cost;
        Card(id)->CostText = std::to_string(cost);
    }
    Session().SetDeckQuantity(Card("C1"), 3);
    Session().SetDeckQuantity(Card("E1"), 2);
    Session().SetDeckQuantity(Card("S1"), 1);
    m_deck->ShowPage(TfmDeck::TPage::Statistics);
    TStatisticsView *stats = m_deck->Statistics();
    // Both languages, because the titles and legends change length with the language.
    for (int language : {LANG_FRENCH, LANG_ENGLISH}) {
        m_run.Config->Language = language;
        m_deck->ApplyLanguage();
        for (int row : {1, 5, 6, 10}) {
            SCOPED_TRACE("language " + std::to_string(language) + ", row " + std::to_string(row));
            // Rows 1, 5, 6 and 10 of the statistics grid. The pie shows for each row; the bar
            // chart only for rows 6 and up.
            stats->SelectRow(row);
            ProcessEventsFor(5);
            for (TChartView *chart :
                 {Child<TChartView>(stats, "CHStatsPie"), Child<TChartView>(stats, "CHStatsBar")}) {
                if (!chart->isVisible())
                    continue;
                const QRect inside = chart->viewport()->rect();
                EXPECT_GE(inside.width(), 150) << "the charts keep some room beside the grid";
                // The title is wrapped into lines that, joined with spaces, give the whole title.
                // Each line must fit the viewport at 12-pixel bold, the font the check rebuilds.
                EXPECT_EQ(chart->TitleLines().join(' '), chart->Title());
                QFont titleFont = chart->font();
                titleFont.setPixelSize(12);
                titleFont.setBold(true);
                for (const QString &line : chart->TitleLines())
                    EXPECT_LE(QFontMetrics(titleFont).horizontalAdvance(line), inside.width());
                // Each legend entry shows its point's label in full, and its text rectangle lies
                // inside the viewport.
                for (size_t i = 0; i < chart->LegendEntries().size(); ++i) {
                    const auto &entry = chart->LegendEntries()[i];
                    EXPECT_EQ(entry.Shown, chart->Points()[i].Label);
                    EXPECT_TRUE(inside.contains(entry.Text)) << entry.Shown.toStdString();
                }
            }
            EXPECT_TRUE(Child<TChartView>(stats, "CHStatsPie")->isVisible());
            EXPECT_EQ(Child<TChartView>(stats, "CHStatsBar")->isVisible(), row >= 6);
        }
    }
}

TEST_F(DeckEditorTest, UndoAndRedoFollowEveryChangeAndTheSavedStateIsNotModified) {
    Session().SetDeckQuantity(Card("C1"), 2);
    // Saving marks the history clean. The file name label shows the name relative to the program
    // folder.
    SaveAs("mine.vdk");
    ASSERT_FALSE(m_deck->Modified());
    EXPECT_EQ(Child<QLabel>(m_deck, "LAFileName")->text().trimmed(), "mine.vdk")
        << "relative to the program folder";

    IDeckEditing &browser = Session();
    browser.SetDeckQuantity(Card("C1"), 3);
    m_deck->ShowPage(TfmDeck::TPage::Stories);
    // "Clear all", the last entry of the quick selection.
    m_deck->QuickSelectionMenu()->actions().last()->trigger();
    EXPECT_EQ(Deck().Stories.Count(), 0);
    // The first undo restores the 12 stories with their selection marks. The deck is still
    // modified, as C1 remains at 3.
    Undo();
    EXPECT_EQ(Deck().Stories.Count(), 12);
    EXPECT_EQ(Card("AARLF1")->DeckSelection, 1);
    EXPECT_TRUE(m_deck->Modified());
    // The second undo reaches the saved state, so Modified() turns false and the label empties.
    // Redo then modifies the deck again.
    Undo();
    EXPECT_EQ(Qty("C1"), 2);
    EXPECT_EQ(Card("C1")->DeckSelection, 2);
    EXPECT_FALSE(m_deck->Modified()) << "back at the saved state";
    EXPECT_EQ(Child<QLabel>(m_deck, "LAModified")->text(), "");
    Redo();
    EXPECT_EQ(Qty("C1"), 3);
    EXPECT_TRUE(m_deck->Modified());

    // A word typed into a field is one change, undone at once; the field shows it.
    m_deck->ShowPage(TfmDeck::TPage::Informations);
    QLineEdit *title = m_deck->TextField(0);
    title->selectAll();
    // Typing "Night" over the selected title is one undo step, not one per letter.
    QTest::keyClicks(title, "Night");
    EXPECT_EQ(Deck().DeckTitle, "Night");
    // The deck page takes the focus from the title field, so Ctrl+Z reaches the deck's undo rather
    // than the field's own undo.
    m_deck->ShowPage(TfmDeck::TPage::Deck);
    Undo();
    EXPECT_EQ(Deck().DeckTitle, "Default title");
    EXPECT_EQ(title->text(), "Default title");

    // A new deck starts a fresh history.
    m_deck->NewDeck();
    EXPECT_FALSE(Session().UndoStack()->canUndo());
}

TEST_F(DeckEditorTest, TheSortCommandOrdersTheDeckByTheChosenLevelsAndUndoRestoresIt) {
    Session().SetDeckQuantity(Card("C1"), 1); // Abel Harrow
    Session().SetDeckQuantity(Card("S1"), 2); // Lantern
    Session().SetDeckQuantity(Card("E1"), 3); // Brine Gale
    const int language = m_run.Context->Language();
    // Line order in the deck data, and below, the order of non-empty rows in the grid. The two
    // must agree after the sort, the undo and the redo.
    auto order = [this] {
        std::vector<std::string> ids;
        for (const auto &line : Deck().Deck)
            ids.push_back(line->Card->ID);
        return ids;
    };
    auto shown = [this] {
        std::vector<std::string> ids;
        const TCardListModel *model = m_deck->DeckGrid()->CardModel();
        for (int row = 0; row < model->rowCount(); ++row)
            if (const TCardInfoItem *card = model->CardAt(row))
                ids.push_back(card->ID);
        return ids;
    };
    const std::vector<std::string> before = {"C1", "S1", "E1"};
    ASSERT_EQ(order(), before);

    // Acts in the sorting window once it is open; a window that never opens makes the test
    // fail instead of waiting.
    auto whenSortingOpens = [](std::function<void(TfmDeckSorting *)> act) {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            auto *w = qobject_cast<TfmDeckSorting *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            act(w);
        });
        poll->start(10);
        // After 3 seconds a window still open is rejected, so a missed action ends the wait and
        // the checks fail.
        QTimer::singleShot(3000, [] {
            if (auto *w = qobject_cast<TfmDeckSorting *>(QApplication::activeModalWidget()))
                w->reject();
        });
    };
    // The selector and the descending button of a level, found by what a screen reader reads.
    auto selector = [this](TfmDeckSorting *w, int level) -> QComboBox * {
        for (auto *c : w->findChildren<QComboBox *>())
            if (c->accessibleName() == m_run.Context->QMsg(110 + level))
                return c;
        ADD_FAILURE() << "no selector for level " << level;
        return nullptr;
    };
    auto descending = [this](TfmDeckSorting *w, int level) -> QAbstractButton * {
        for (auto *b : w->findChildren<QAbstractButton *>())
            if (b->accessibleName() == m_run.Context->QMsg(115) &&
                b->accessibleDescription() == m_run.Context->QMsg(110 + level))
                return b;
        ADD_FAILURE() << "no descending button for level " << level;
        return nullptr;
    };

    // Cancelled: nothing changes and there is nothing to undo.
    const int historyBefore = Session().UndoStack()->count();
    whenSortingOpens([](TfmDeckSorting *w) { QTest::keyClick(w, Qt::Key_Escape); });
    Command(34);
    EXPECT_EQ(order(), before);
    EXPECT_EQ(Session().UndoStack()->count(), historyBefore);

    // Title, descending, on the first level; every other level empty.
    whenSortingOpens([&](TfmDeckSorting *w) {
        // Home picks each selector's first entry, which the test uses as an empty level. On level
        // 0, skTitle presses of Down reach the title entry, so the enum value serves as the list
        // index.
        for (int level = 0; level < TfmDeckSorting::LevelCount; ++level) {
            QComboBox *keys = selector(w, level);
            ASSERT_NE(keys, nullptr);
            keys->setFocus();
            QTest::keyClick(keys, Qt::Key_Home);
            if (level == 0)
                for (int i = 0; i < TSortKey::skTitle; ++i)
                    QTest::keyClick(keys, Qt::Key_Down);
        }
        EXPECT_EQ(selector(w, 0)->currentText(), ToQ(SortKeyCaption(TSortKey::skTitle, language)));
        // Descending on level 0, then the button named "Ok".
        if (QAbstractButton *b = descending(w, 0))
            QTest::mouseClick(b, Qt::LeftButton);
        for (auto *b : w->findChildren<QAbstractButton *>())
            if (b->accessibleName() == "Ok")
                QTest::mouseClick(b, Qt::LeftButton);
    });
    Command(34);
    // Titles in reverse order: Lantern, Brine Gale, Abel Harrow.
    const std::vector<std::string> sorted = {"S1", "E1", "C1"}; // Lantern, Brine, Abel
    EXPECT_EQ(order(), sorted);
    EXPECT_EQ(shown(), sorted);
    EXPECT_TRUE(m_deck->Modified());
    // The chosen levels are saved in the settings as "Title" and "Desc" for level 0.
    EXPECT_EQ(m_run.Config->Ini().ReadString("DeckSortSection", "SortOrder0", ""), "Title");
    EXPECT_EQ(m_run.Config->Ini().ReadString("DeckSortSection", "SortWay0", ""), "Desc");
    EXPECT_EQ(Qty("E1"), 3) << "the quantities go with their lines";

    // The sort is one change: undone and redone whole.
    Undo();
    EXPECT_EQ(order(), before);
    EXPECT_EQ(shown(), before);
    Redo();
    EXPECT_EQ(order(), sorted);
    EXPECT_EQ(shown(), sorted);
}

TEST_F(DeckEditorTest, DomainKindAndQuickSelectionAreChangesOfTheDeck) {
    m_deck->ShowPage(TfmDeck::TPage::Stories);
    QComboBox *domains = m_deck->DomainList();
    EXPECT_EQ(domains->currentIndex(), 0);
    // Down on the domain list moves from index 0 to 1 and sets DomainsType to 1, which counts as a
    // change.
    domains->setFocus();
    QTest::keyClick(domains, Qt::Key_Down);
    EXPECT_EQ(Deck().DomainsType, 1);
    EXPECT_TRUE(m_deck->Modified());
    // The quick selection: the seven presets by set name, a separator, "Clear all".
    const QList<QAction *> entries = m_deck->QuickSelectionMenu()->actions();
    ASSERT_EQ(entries.size(), StoryPresetCount + 2);
    EXPECT_TRUE(entries[StoryPresetCount]->isSeparator());
    // The first preset replaces the twelve stories with the two it finds, and AARLF1's selection
    // mark is cleared.
    entries[0]->trigger(); // preset of set 0: two of its stories exist
    EXPECT_EQ(Deck().Stories.Count(), 2);
    EXPECT_EQ(m_deck->StoriesCountLabel()->text(), "2");
    EXPECT_EQ(Card("AARLF1")->DeckSelection, 0);
    // Two undos, one for the preset and one for the domain kind, return to the clean state and
    // reset the combo.
    Undo();
    Undo();
    EXPECT_EQ(Deck().DomainsType, 0);
    EXPECT_EQ(domains->currentIndex(), 0);
    EXPECT_FALSE(m_deck->Modified());
}

TEST_F(DeckEditorTest, SaveAsProposesTheTemplateNameOrAStar) {
    struct TCase {
        const char *Template;
        const char *Proposed;
    };
    // Text field 0 is the title and field 4 the player. An empty template proposes "*.vdk";
    // "[TITLE] - [PLAYER]" with Night and Ann gives "Night - Ann.vdk".
    const TCase cases[] = {
        {"", "*.vdk"}, {"[TITLE] - [PLAYER]", "Night - Ann.vdk"}, {"[PLAYER]", "Ann.vdk"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Template);
        m_run.Config->FileNameTemplate = c.Template;
        m_deck->TextField(0)->setText("Night");
        m_deck->TextField(4)->setText("Ann");
        m_requests.clear();
        // Each save dialog is cancelled. The typed fields keep the deck modified, and the dialog
        // title is the French one.
        m_answer.clear(); // cancelled
        Command(33);
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_EQ(m_requests[0].Start, c.Proposed);
        EXPECT_EQ(m_requests[0].Title, "Enregistrer le deck");
        EXPECT_TRUE(m_deck->Modified()) << "a cancelled save leaves the deck modified";
    }
    // Once saved, the deck's own file is proposed.
    const QString path = SaveAs("night.vdk");
    m_answer.clear();
    Command(33);
    EXPECT_EQ(m_requests.back().Start, path);
}

TEST_F(DeckEditorTest, SaveOnANewDeckIsSaveAsAndAPlainSaveKeepsTheFile) {
    Session().SetDeckQuantity(Card("C1"), 2);
    // Command 32 is save (Ctrl+S). With no file yet it acts as save-as: one dialog, the file
    // written, and the path first in the recent files.
    m_answer = Folder() + "first.vdk";
    Command(32);
    ASSERT_EQ(m_requests.size(), 1u) << "a deck without a file asks where to save";
    EXPECT_TRUE(QFile::exists(m_answer));
    EXPECT_EQ(m_run.Config->RecentFiles->Files().front(), FromQ(m_answer));
    Session().SetDeckQuantity(Card("C1"), 3);
    // The second save writes to the known file without a dialog and clears the modified state.
    Command(32);
    EXPECT_EQ(m_requests.size(), 1u) << "no dialog for a deck with a file";
    EXPECT_FALSE(m_deck->Modified());
    // Reread into a separate list with the French language, to prove the quantity of 3 and the
    // default title reached the file.
    TDeckList reread;
    reread.LoadFromFile(FromQ(m_answer), *m_run.Config->CardDatabase, LANG_FRENCH);
    EXPECT_EQ(reread.Deck[0]->Qty, 3);
    EXPECT_EQ(reread.DeckTitle, "Default title");
}

TEST_F(DeckEditorTest, TheCloseQueryAnswers) {
    struct TCase {
        const char *Name;
        TMsgDlgBtn Answer;
        QString Dialog; // the save dialog's answer
        bool Proceeds;
        bool ModifiedAfter;
    };
    // Close-query answers: No drops the changes and proceeds; Cancel refuses. Yes saves, and
    // proceeds only if the save dialog returns a path, which leaves the deck unmodified.
    const TCase cases[] = {
        {"no drops the changes", TMsgDlgBtn::mbNo, {}, true, true},
        {"cancel refuses", TMsgDlgBtn::mbCancel, {}, false, true},
        {"yes with a cancelled save dialog refuses", TMsgDlgBtn::mbYes, {}, false, true},
        {"yes and saved proceeds", TMsgDlgBtn::mbYes, "kept.vdk", true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        m_deck->NewDeck();
        Session().SetDeckQuantity(Card("S1"), 2);
        // An empty dialog answer means a cancelled save. Otherwise the file goes to the
        // installation folder.
        m_answer = c.Dialog.isEmpty() ? QString() : Folder() + c.Dialog;
        TMessageWatcher watcher(c.Answer);
        EXPECT_EQ(m_deck->CloseQuery(), c.Proceeds);
        // Each case shows exactly one message, the question with message 28.
        ASSERT_EQ(watcher.Texts.size(), 1u);
        EXPECT_EQ(watcher.Texts[0], ToQ(Msg(28, LANG_FRENCH)));
        EXPECT_EQ(m_deck->Modified(), c.ModifiedAfter);
    }
    // Refused, the pending new deck does not replace the deck.
    Session().SetDeckQuantity(Card("E1"), 1);
    TMessageWatcher cancel(TMsgDlgBtn::mbCancel);
    // Command 29 is a new deck (Ctrl+N). Its close query is cancelled, so the deck keeps E1 and
    // S1.
    Command(29);
    EXPECT_EQ(Qty("E1"), 1);
    EXPECT_EQ(Qty("S1"), 2);
}

TEST_F(DeckEditorTest, AFileThatCannotBeReadShowsTheErrorAndLeavesANewDeck) {
    Session().SetDeckQuantity(Card("C1"), 2);
    const QString good = SaveAs("good.vdk");
    // The same deck with an ID the card list does not know.
    std::string text = ReadFileBytes(FromQ(good));
    // The saved file names C1 after "=". The ID is replaced with one the card list lacks, giving
    // an unreadable deck.
    text.replace(text.find("=C1"), 3, "=ZZ9");
    const std::string bad = m_run.Install.Folder + "bad.vdk";
    WriteFileAtomic(bad, text);
    // Saved, then deleted: the path stays in the recent files but no longer exists.
    const QString gone = SaveAs("gone.vdk");
    QFile::remove(gone);
    // Typing a title shows that the field is reset after a failed open.
    m_deck->TextField(0)->setText("Typed");

    struct TCase {
        const char *Name;
        std::function<void()> Open;
        QString Message;
    };
    const TCase cases[] = {
        {"unknown ID from the open dialog",
         [&] {
             m_answer = ToQ(bad);
             Command(30);
         },
         ToQ(Msg(98, LANG_FRENCH) + MsgFmt(106, LANG_FRENCH, {0}))},
        {"deleted recent file", [&] { m_deck->RunOpenRecent(gone); },
         ToQ(Msg(98, LANG_FRENCH) + Msg(99, LANG_FRENCH))},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A change followed by setClean: the deck has content, but no close query appears, so the
        // one message seen is the error.
        Session().SetDeckQuantity(Card("E1"), 1);
        Session().UndoStack()->setClean(); // no close query
        TMessageWatcher watcher;
        c.Open();
        ASSERT_EQ(watcher.Texts.size(), 1u);
        EXPECT_EQ(watcher.Texts[0].toStdString(), c.Message.toStdString());
        // After the error the window holds a new deck: default title, no lines, the 12 preset
        // stories, no file, no selection mark left on C1, and not modified.
        EXPECT_EQ(Deck().DeckTitle, "Default title");
        EXPECT_EQ(Deck().Deck.Count(), 0);
        EXPECT_EQ(Deck().Stories.Count(), 12);
        EXPECT_EQ(Deck().FileName, "");
        EXPECT_EQ(Card("C1")->DeckSelection, 0) << "nothing of the partly read deck is held";
        EXPECT_FALSE(m_deck->Modified());
        EXPECT_EQ(m_deck->TextField(0)->text(), "Default title");
    }
}

TEST_F(DeckEditorTest, OpeningADeckShowsItAndPutsItFirstInTheRecentFiles) {
    Session().SetDeckQuantity(Card("C1"), 2);
    m_deck->TextField(0)->setText("Saved title");
    // "other.vdk" is saved after "mine.vdk", so mine is not first in the recent files until it is
    // opened.
    const QString path = SaveAs("mine.vdk");
    SaveAs("other.vdk");
    m_deck->NewDeck();
    m_answer = path;
    Command(30);
    // The open dialog's title is the French one.
    EXPECT_EQ(m_requests.back().Title, "Charger un deck");
    EXPECT_EQ(Qty("C1"), 2);
    EXPECT_EQ(m_deck->TextField(0)->text(), "Saved title");
    EXPECT_EQ(m_run.Config->RecentFiles->Files().front(), FromQ(path));
    EXPECT_FALSE(m_deck->Modified());
    // The opened deck is unmodified and its history starts empty.
    EXPECT_FALSE(Session().UndoStack()->canUndo());
}

TEST_F(DeckEditorTest, AFailedSaveKeepsTheOldFileTheModifiedFlagAndShowsTheError) {
    struct TCase {
        const char *Name;
        // Makes saving into the folder fail; false when it cannot on this machine.
        std::function<bool(const QString &folder)> Break;
        std::function<void(const QString &folder)> Mend;
        bool OldFileStays;
    };
    const TCase cases[] = {
        {"read-only folder",
         [](const QString &folder) {
             // 0555 makes the folder read-only. access() still grants write to the superuser, in
             // which case nothing can be shown.
             chmod(folder.toLocal8Bit().constData(), 0555);
             // The superuser writes anywhere: there is nothing to show then.
             return access(folder.toLocal8Bit().constData(), W_OK) != 0;
         },
         [](const QString &folder) { chmod(folder.toLocal8Bit().constData(), 0755); }, true},
        {"folder removed", [](const QString &folder) { return QDir(folder).removeRecursively(); },
         [](const QString &) {}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case uses its own subfolder, named after the case, in the installation folder.
        const QString folder = Folder() + c.Name;
        QDir().mkpath(folder);
        m_deck->NewDeck();
        Session().SetDeckQuantity(Card("C1"), 2);
        const QString path = SaveAs(QString(c.Name) + "/deck.vdk");
        const std::string before = ReadFileBytes(FromQ(path));
        // The change that the failed save must keep: C1 goes from 2 to 3.
        Session().SetDeckQuantity(Card("C1"), 3);
        if (!c.Break(folder)) {
            c.Mend(folder);
            continue;
        }
        TMessageWatcher watcher;
        Command(32);
        // Mend runs before the checks so that a failed check cannot leave the folder read-only.
        c.Mend(folder);
        EXPECT_EQ(watcher.Texts.size(), 1u) << "the error is shown";
        EXPECT_TRUE(m_deck->Modified());
        EXPECT_EQ(Child<QLabel>(m_deck, "LAModified")->text(), "Modifié");
        // The deck keeps its file name and stays modified, so a later save can retry.
        EXPECT_EQ(Deck().FileName, FromQ(path));
        if (c.OldFileStays) {
            EXPECT_EQ(ReadFileBytes(FromQ(path)), before);
        }
    }
}

TEST_F(DeckEditorTest, ThePagesGiveTheFocusToTheirGridOrTheTitleField) {
    m_deck->activateWindow();
    // Each page gives the focus to a set widget when shown: its grid, the title field or the
    // statistics grid. The list ends on the deck page, so each click is a real switch.
    const std::pair<TfmDeck::TPage, QWidget *> pages[] = {
        {TfmDeck::TPage::Stories, m_deck->StoriesGrid()},
        {TfmDeck::TPage::Informations, m_deck->TextField(0)},
        {TfmDeck::TPage::Statistics, m_deck->Statistics()->Grid()},
        {TfmDeck::TPage::ScratchPad, m_deck->ScratchPadGrid()},
        {TfmDeck::TPage::Deck, m_deck->DeckGrid()},
    };
    for (const auto &[page, focus] : pages) {
        QAbstractButton *button = nullptr;
        // The stories page's name carries the story count: "Histoires (12)".
        const QString name = m_run.Context->QMsg(39 + int(page));
        for (auto *b : m_deck->findChildren<TFlatButton *>())
            if (b->accessibleName() == name || b->accessibleName().startsWith(name + " ("))
                button = b;
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
        EXPECT_EQ(m_deck->Page(), page);
        EXPECT_TRUE(focus->hasFocus()) << name.toStdString();
    }
}

TEST_F(DeckEditorTest, TheStoriesPageSaysHowManyStoriesAndWhenTheyAreTheNewDecksPreset) {
    const auto storiesButton = [this] {
        return m_deck->findChild<TFlatButton *>(QStringLiteral("SBPageStories"));
    };
    ASSERT_NE(storiesButton(), nullptr);
    // The stories button's text carries the count, and its accessible name is the same text.
    EXPECT_EQ(storiesButton()->text(), QStringLiteral("Histoires (12)"));
    EXPECT_EQ(storiesButton()->accessibleName(), storiesButton()->text());
    QTest::mouseClick(storiesButton(), Qt::LeftButton);
    // The note shows while the stories are the new deck's preset.
    QLabel *note = m_deck->StoriesPresetNote();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Préréglage d'histoires appliqué")))
        << note->text().toStdString();

    // A story added from a browser changes the count at once and the note goes.
    Session().AddStory(Card("1F1"));
    EXPECT_EQ(storiesButton()->text(), QStringLiteral("Histoires (13)"));
    EXPECT_FALSE(note->isVisible());
    m_run.Config->Language = LANG_ENGLISH;
    m_deck->ApplyLanguage();
    EXPECT_EQ(storiesButton()->text(), QStringLiteral("Stories (13)"));
    // Undo returns to the 12 preset stories, which brings the note back in the new language.
    Session().UndoStack()->undo();
    EXPECT_EQ(storiesButton()->text(), QStringLiteral("Stories (12)"));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Story preset applied")))
        << note->text().toStdString();
    EXPECT_TRUE(note->isVisible());
}

TEST_F(DeckEditorTest, TheStatusBarChecksTheDeckAsItIsBuiltAndOpensTheFullCheck) {
    TFlatButton *verdict = m_deck->findChild<TFlatButton *>(QStringLiteral("SBDeckVerdict"));
    QComboBox *format = m_deck->findChild<QComboBox *>(QStringLiteral("CBCheckFormat"));
    ASSERT_NE(verdict, nullptr);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->accessibleName(), QStringLiteral("Format vérifié en direct"));
    // A new deck has its twelve stories and no card: too small for any format.
    EXPECT_TRUE(verdict->accessibleName().contains(QStringLiteral("construit incorrect")))
        << verdict->accessibleName().toStdString();
    EXPECT_TRUE(verdict->accessibleName().contains(QStringLiteral("50 cartes")));

    // Eleven stories add a second reason, counted after the first.
    Session().RemoveStory(Card("AARLF1"));
    EXPECT_TRUE(verdict->accessibleName().endsWith(QStringLiteral("(+1)")))
        << verdict->accessibleName().toStdString();
    Session().UndoStack()->undo();
    EXPECT_FALSE(verdict->accessibleName().endsWith(QStringLiteral("(+1)")));

    // Another format, chosen by keys, is checked at once and kept for the next start.
    format->setFocus();
    // Format index 1 is judged at once and saved as CheckFormat in the Deck section of the
    // settings.
    QTest::keyClick(format, Qt::Key_Down);
    EXPECT_EQ(format->currentIndex(), 1);
    EXPECT_TRUE(verdict->accessibleName().contains(QStringLiteral("scellé")))
        << verdict->accessibleName().toStdString();
    EXPECT_EQ(m_run.Config->Ini().ReadInteger("Deck", "CheckFormat", 0), 1);

    // A click on the verdict opens the deck check.
    bool opened = false;
    // The deck check opens modally when the verdict is clicked. The zero-delay timer runs inside
    // that modal loop, records the window's name and closes it so the click returns.
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            opened = w->objectName() == QStringLiteral("fmDeckCheck");
            w->close();
        }
    });
    QTest::mouseClick(verdict, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST_F(DeckEditorTest, EveryButtonIsNamedInTheInterfaceLanguageAndFitsAtTheMinimumWidth) {
    for (int language : {LANG_FRENCH, LANG_ENGLISH}) {
        SCOPED_TRACE(language);
        m_run.Config->Language = language;
        m_deck->ApplyLanguage();
        EXPECT_TRUE(UnnamedButtons(m_deck.get()).isEmpty())
            << UnnamedButtons(m_deck.get()).join(' ').toStdString();
        // The hints name the shortcuts of the file commands.
        const std::map<int, QString> shortcuts = {
            {29, "Ctrl+N"}, {30, "Ctrl+O"}, {32, "Ctrl+S"}, {33, "Ctrl+Shift+S"}, {38, "Ctrl+P"}};
        for (int hint = 29; hint <= 38; ++hint) {
            QString tip = ToQ(Msg(hint, language));
            if (shortcuts.count(hint))
                tip += " (" + shortcuts.at(hint) + ")";
            bool found = false;
            for (auto *b : m_deck->findChildren<QAbstractButton *>())
                found = found ||
                        (b->accessibleName() == ToQ(Msg(hint, language)) && b->toolTip() == tip);
            EXPECT_TRUE(found) << tip.toStdString();
        }
        // Side by side with the card browser on a 1366-pixel screen.
        EXPECT_LE(m_deck->minimumWidth(), 560);
        m_deck->resize(m_deck->minimumWidth(), 500);
        // Ten copies lengthen the deck count text, which must still fit its label at the minimum
        // width.
        Session().SetDeckQuantity(Card("C1"), 10);
        const QLabel *count = Child<QLabel>(m_deck, "LADeckCount");
        EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()))
            << "the deck count is not cut";
        // The draw deck's titles stay in view without scrolling sideways.
        TCardGrid *grid = m_deck->DeckGrid();
        // Layout slot 4 holds the title column. Its left edge plus 80 pixels must stay inside the
        // viewport.
        const int title = Child<TCardListModel>(m_deck, "MDDeck")->ColumnOfSlot(4);
        ASSERT_EQ(Child<TCardListModel>(m_deck, "MDDeck")->Column(title).GridColumn,
                  TGridColumn::gcTitle);
        EXPECT_LT(grid->columnViewportPosition(title) + 80, grid->viewport()->width());
        m_deck->ShowPage(TfmDeck::TPage::Stories);
        // The live check's verdict is cut with an ellipsis where it must: its whole text is
        // its name and its hint.
        for (auto *b : m_deck->findChildren<TFlatButton *>())
            if (b->objectName() != QStringLiteral("SBDeckVerdict")) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
        // Flat buttons that share the count label's parent must end before the label begins.
        for (auto *b : m_deck->findChildren<TFlatButton *>())
            if (b->parentWidget() == count->parentWidget()) {
                EXPECT_LE(b->geometry().right(), count->geometry().left())
                    << b->text().toStdString();
            }
    }
}

// The whole program with a deck file named on its command line.
TEST(DeckEditorStartUp, ADeckNamedOnTheCommandLineReplacesTheNewDeck) {
    struct TCase {
        const char *Name;
        bool Exists;
        size_t Messages;
        int Lines; // draw-deck lines after start-up
    };
    const TCase cases[] = {{"a deck that opens", true, 0, 1},
                           {"a missing deck: the message, then a new deck", false, 1, 0}};
    using TStartUp = TTomewrightApp::TStartUp;
    // Each case is run in both start-up orders: cards loaded before the windows show, and windows
    // shown first.
    for (const TCase &c : cases)
        for (TStartUp startUp : {TStartUp::WaitForCards, TStartUp::ShowFirst}) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(startUp == TStartUp::ShowFirst ? "windows shown first" : "cards first");
            TestApp();
            TTestInstallation install;
            WriteCards(install);
            const std::string path = install.Folder + "start deck.vdk";
            // The deck file is written through a separate database and list, with 2 copies of C1
            // and no stories.
            if (c.Exists) {
                TCardDatabase db;
                db.LoadCardList(install.Folder + "CardList.dat");
                TDeckList deck;
                deck.SetDeckQty(db.AllCards[db.AllCards.IndexOfID("C1")], 2);
                deck.SaveToFile(path);
            }
            TMessageWatcher watcher;
            // The message watcher is created before the program, so it also catches the error for
            // the missing deck.
            TTomewrightApp program(std::make_unique<TdmConfiguration>(install.Folder), startUp);
            program.SetStartupDeck(path);
            // The end of the first show: the windows are on the screen (the first start's
            // layout), their lists wait for the cards when they are shown first.
            bool firstShown = false;
            // FirstShown runs after the first show. When the windows come first, cards are still
            // loading, the browser list is empty, and the verdict is empty and disabled.
            QObject::connect(program.Main(), &TfmMain::FirstShown, [&] {
                firstShown = true;
                EXPECT_TRUE(program.Main()->isVisible());
                EXPECT_TRUE(program.Deck()->isVisible());
                EXPECT_TRUE(program.Cards()->isVisible());
                const bool waiting = startUp == TStartUp::ShowFirst;
                EXPECT_EQ(program.CardsLoading(), waiting);
                EXPECT_EQ(program.Cards()->Model()->Cards().empty(), waiting);
                // The status bar names the checked format; it judges no deck before there is one.
                auto *format = Child<QComboBox>(program.Deck(), "CBCheckFormat");
                EXPECT_FALSE(format->currentText().isEmpty());
                auto *verdict = Child<QAbstractButton>(program.Deck(), "SBDeckVerdict");
                EXPECT_EQ(verdict->text().isEmpty(), waiting);
                EXPECT_EQ(verdict->isEnabled(), !waiting);
            });
            // Show returns after the first show, so FirstShown has run by the next line.
            program.Show();
            EXPECT_TRUE(firstShown);
            // Waits up to 1000 rounds of 10 ms for the cards to finish loading.
            for (int wait = 0; wait < 1000 && program.CardsLoading(); ++wait)
                ProcessEventsFor(10);
            ASSERT_FALSE(program.CardsLoading());
            ProcessEventsFor(50);
            // Filled once the cards have loaded: the three deck cards.
            EXPECT_EQ(program.Cards()->Model()->Cards().size(), 3u);
            EXPECT_EQ(watcher.Texts.size(), c.Messages);
            const TDeckList &deck = *program.Config().CurrentDeck;
            // An opened file gives 1 line, its path and no stories. A missing file gives one
            // message, then a new deck with the 12 preset stories. Neither counts as modified.
            EXPECT_EQ(deck.Deck.Count(), c.Lines);
            EXPECT_EQ(deck.FileName, c.Exists ? path : "");
            EXPECT_EQ(deck.Stories.Count(), c.Exists ? 0 : 12);
            EXPECT_FALSE(program.Deck()->Modified());
            // The deck in place is judged: both decks are incomplete.
            EXPECT_TRUE(Child<QAbstractButton>(program.Deck(), "SBDeckVerdict")
                            ->text()
                            .startsWith(QStringLiteral("\u2716 ")));
        }
}

TEST_F(DeckEditorTest, TheColumnChoosersOfferTheirColumnsAndSaveTheSharedLayouts) {
    struct TCase {
        const char *Name;
        TCardGrid *Grid;
        // Column 1 is the first layout slot, so the settings key is Data followed by the column
        // minus 1.
        int Column;     // grid column clicked (1 = first layout slot)
        int Entries;    // entries of the menu
        int EntryIndex; // entry chosen
        int Chosen;     // its column identifier
        const char *Section;
    };
    // In the draw deck the menu lists every grid column and its entry index equals the column
    // identifier. The stories menu has 7 entries, and entry 2 is the extension name.
    const TCase cases[] = {
        {"draw deck", m_deck->DeckGrid(), 3, GridColumnCount, TGridColumn::gcIllustrator,
         TGridColumn::gcIllustrator, "CardGridData"},
        {"stories", m_deck->StoriesGrid(), 2, 7, 2, TGridColumn::gcExtensionName,
         "StoriesGridData"},
    };
    EXPECT_EQ(m_deck->StoriesModel()->columnCount(), 1 + TCardListModel::StoryGridSlotCount);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        int entries = 0;
        // The column menu runs its own event loop. The timer acts inside it after 50 ms: it counts
        // the entries and chooses one with Return.
        QTimer::singleShot(50, [this, &entries, &c] {
            auto *menu = m_deck->findChild<QMenu *>("PMColumns");
            if (!menu)
                return;
            entries = int(menu->actions().size());
            menu->setActiveAction(menu->actions()[c.EntryIndex]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // Should the menu not be found, it is closed so that the test fails instead of waiting.
        QTimer::singleShot(3000, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        m_deck->ChooseColumn(c.Grid, c.Column, m_deck->mapToGlobal(QPoint(100, 100)));
        EXPECT_EQ(entries, c.Entries);
        EXPECT_EQ(c.Grid->CardModel()->Column(c.Column).GridColumn, c.Chosen);
        // The chosen identifier is saved under the grid's section in the settings.
        EXPECT_EQ(
            m_run.Config->Ini().ReadString(c.Section, "Data" + std::to_string(c.Column - 1), ""),
            GridColumnTable[c.Chosen].Identifier);
    }
    // The scratch pad shares the draw deck's layout.
    EXPECT_EQ(m_deck->ScratchPadModel()->Column(3).GridColumn, TGridColumn::gcIllustrator);
}

TEST_F(DeckEditorTest, TheCommandsOfOtherWindowsAreAskedFor) {
    QSignalSpy draws(m_deck.get(), &TfmDeck::SampleDrawRequested);
    QSignalSpy prints(m_deck.get(), &TfmDeck::PrintRequested);
    QSignalSpy finder(m_deck.get(), &TfmDeck::DeckFinderRequested);
    // Command 36 requests the sample draw page. The "see more" link on the statistics page
    // requests the probability page.
    Command(36);
    m_deck->ShowPage(TfmDeck::TPage::Statistics);
    QLabel *link = Child<QLabel>(m_deck, "LASeeMore");
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    ASSERT_EQ(draws.count(), 2);
    EXPECT_EQ(draws[0].at(0).toInt(), 0) << "the draw page";
    EXPECT_EQ(draws[1].at(0).toInt(), 1) << "the probability page";
    // Printing takes the notes as they are typed, line by line.
    m_deck->NotesField()->setPlainText("first\nsecond");
    Command(38);
    EXPECT_EQ(prints.count(), 1);
    EXPECT_EQ(Deck().Notes, (std::vector<std::string>{"first", "second"}));
    // The recent-files menu starts with the deck finder.
    Child<TMRUMenu>(m_deck, "PMRecentFiles")->actions().first()->trigger();
    EXPECT_EQ(finder.count(), 1);
}

TEST_F(DeckEditorTest, EveryKindOfChangeIsUndoneAndRedoneWhole) {
    struct TCase {
        const char *Name;
        std::function<void()> Change;
    };
    // Each change must differ from the starting snapshot. It must undo back to that snapshot
    // exactly and redo to the changed one.
    const TCase cases[] = {
        {"plus slot", [&] { ClickSlot(m_deck->DeckGrid(), 0, 2); }},
        {"remove slot", [&] { ClickSlot(m_deck->DeckGrid(), 0, 3); }},
        {"to scratch pad slot", [&] { ClickSlot(m_deck->DeckGrid(), 0, 4); }},
        {"scratch pad number",
         [&] {
             m_deck->ShowPage(TfmDeck::TPage::ScratchPad);
             ClickSlot(m_deck->ScratchPadGrid(), 0, 2);
         }},
        {"scratch pad remove",
         [&] {
             m_deck->ShowPage(TfmDeck::TPage::ScratchPad);
             ClickSlot(m_deck->ScratchPadGrid(), 0, 3);
         }},
        {"story removed",
         [&] {
             m_deck->ShowPage(TfmDeck::TPage::Stories);
             ClickSlot(m_deck->StoriesGrid(), 4, 0);
         }},
        {"domain kind",
         [&] {
             m_deck->ShowPage(TfmDeck::TPage::Stories);
             m_deck->DomainList()->setFocus();
             QTest::keyClick(m_deck->DomainList(), Qt::Key_End);
         }},
        {"notes typed",
         [&] {
             m_deck->ShowPage(TfmDeck::TPage::Informations);
             m_deck->NotesField()->setFocus();
             // Text, Return and more text in the notes still form one whole undo step.
             QTest::keyClicks(m_deck->NotesField(), "keep");
             QTest::keyClick(m_deck->NotesField(), Qt::Key_Return);
             QTest::keyClicks(m_deck->NotesField(), "three");
         }},
        {"date changed",
         [&] {
             m_deck->ShowPage(TfmDeck::TPage::Informations);
             // The date is set directly, not typed.
             m_deck->DateField()->setDate(QDate(2010, 5, 6));
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a new deck with C1 at 2 in the deck and E1 only on the scratch
        // pad.
        m_deck->NewDeck();
        Session().SetDeckQuantity(Card("C1"), 2);
        Session().AddToScratchPad(Card("E1"));
        const TDeckSnapshot before = TakeDeckSnapshot(Deck());
        c.Change();
        const TDeckSnapshot after = TakeDeckSnapshot(Deck());
        ASSERT_NE(after, before);
        // The deck page takes the focus, so Ctrl+Z and Ctrl+Shift+Z reach the deck history and not
        // a field's own undo.
        m_deck->ShowPage(TfmDeck::TPage::Deck);
        Undo();
        EXPECT_EQ(TakeDeckSnapshot(Deck()), before);
        Redo();
        EXPECT_EQ(TakeDeckSnapshot(Deck()), after);
        // After a last undo, the cards' selection marks are back too: 2 for C1, 0 for E1.
        Undo();
        EXPECT_EQ(Card("C1")->DeckSelection, 2);
        EXPECT_EQ(Card("E1")->DeckSelection, 0);
    }
}

// ---------------------------------------------------------------------------------------
// Drag and drop, quick add

namespace {

// Drags `mime` over a grid and drops it at the middle of its rows; whether the grid took it.
bool DropOn(TCardGrid *grid, QMimeData *mime) {
    // The mime data is owned here and deleted on return, so callers pass a new object.
    std::unique_ptr<QMimeData> owned(mime);
    const QPoint at = grid->viewport()->rect().center();
    // As in a real drag, the drop is sent only if the enter event is accepted. A grid that refuses
    // at enter counts as not taking the data.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &drop);
    return drop.isAccepted();
}

} // namespace

TEST_F(DeckEditorTest, CardsDroppedFromABrowserAreAddedAndMoveBetweenDeckAndScratchpad) {
    TCardGrid *deckGrid = m_deck->DeckGrid();
    const int steps = Session().UndoStack()->count();
    // Two rows of a browser at once: one copy each, one step of the history.
    ASSERT_TRUE(DropOn(deckGrid, CardDragMime(TCardDragOrigin::Browser, {Card("C1"), Card("E1")})));
    EXPECT_EQ(Qty("C1"), 1);
    EXPECT_EQ(Qty("E1"), 1);
    EXPECT_EQ(Session().UndoStack()->count(), steps + 1);
    ASSERT_TRUE(DropOn(deckGrid, CardDragMime(TCardDragOrigin::Browser, {Card("C1")})));
    EXPECT_EQ(Qty("C1"), 2) << "another drop adds another copy";
    // A story has no place in the draw deck, a deck card none among the stories.
    EXPECT_FALSE(DropOn(deckGrid, CardDragMime(TCardDragOrigin::Browser, {Card("1F1")})));
    TCardGrid *storiesGrid = m_deck->StoriesGrid();
    EXPECT_FALSE(DropOn(storiesGrid, CardDragMime(TCardDragOrigin::Browser, {Card("C1")})));
    const int stories = Deck().Stories.Count();
    ASSERT_TRUE(DropOn(storiesGrid, CardDragMime(TCardDragOrigin::Browser, {Card("1F1")})));
    EXPECT_EQ(Deck().Stories.Count(), stories + 1);

    // A draw-deck row dragged onto the scratchpad moves there, and back.
    m_deck->ShowPage(TfmDeck::TPage::ScratchPad);
    auto *scratchGrid = m_deck->findChild<TCardGrid *>("SGScratchPad");
    ASSERT_NE(scratchGrid, nullptr);
    // The selected draw-deck row is dragged onto the scratch pad: it moves, leaving no deck line.
    deckGrid->SelectRow(deckGrid->CardModel()->RowOf(Card("C1")));
    ASSERT_TRUE(DropOn(scratchGrid, deckGrid->SelectedCardsMime()));
    EXPECT_EQ(Qty("C1"), 0);
    EXPECT_GE(Deck().ScratchPad.IndexOfID("C1"), 0);
    // Data marked as coming from the scratch pad is refused by the scratch pad itself.
    EXPECT_FALSE(DropOn(scratchGrid, CardDragMime(TCardDragOrigin::ScratchPad, {Card("C1")})))
        << "a grid's own rows are not dropped back on it";
    // One undo puts back the whole move: C1 returns to 2 copies and leaves the scratch pad.
    Undo();
    EXPECT_EQ(Qty("C1"), 2) << "undo takes the move back whole";
    EXPECT_LT(Deck().ScratchPad.IndexOfID("C1"), 0);
    // A scratchpad row dragged onto the draw deck goes into it, one copy.
    Session().AddToScratchPad(Card("S1"));
    // A scratch-pad row dropped on the draw deck adds one copy and leaves the scratch pad.
    ASSERT_TRUE(DropOn(deckGrid, CardDragMime(TCardDragOrigin::ScratchPad, {Card("S1")})));
    EXPECT_EQ(Qty("S1"), 1);
    EXPECT_LT(Deck().ScratchPad.IndexOfID("S1"), 0);
}

TEST_F(DeckEditorTest, DataFromOutsideOrOfUnknownCardsIsRefused) {
    // Plain text is refused. Card data is the origin on the first line, then IDs; an unknown ID or
    // unknown origin is refused as well.
    auto *text = new QMimeData;
    text->setText("C1");
    EXPECT_FALSE(DropOn(m_deck->DeckGrid(), text));
    auto *forged = new QMimeData;
    forged->setData(CardDragMimeType, "browser\nNO-SUCH-CARD");
    EXPECT_FALSE(DropOn(m_deck->DeckGrid(), forged));
    auto *badOrigin = new QMimeData;
    badOrigin->setData(CardDragMimeType, "elsewhere\nC1");
    EXPECT_FALSE(DropOn(m_deck->DeckGrid(), badOrigin));
    EXPECT_EQ(Qty("C1"), 0);
}

TEST_F(DeckEditorTest, QuickAddFindsByTypingAndAddsWithEnterUntilEscape) {
    TQuickAddBox box(*m_run.Context, m_deck.get());
    box.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QLineEdit *field = nullptr;
    // The field is found by its accessible name.
    for (auto *edit : box.findChildren<QLineEdit *>())
        if (edit->accessibleName() == m_run.Context->QMsg(TMsg::msgQuickAddField))
            field = edit;
    ASSERT_NE(field, nullptr) << "the field is named for screen readers";
    auto *status = box.findChild<QLabel *>("LAQuickAddStatus");

    const int steps = Session().UndoStack()->count();
    // "ABEL" finds Abel Harrow; the case does not need to match. Return adds one copy and the
    // status names the card.
    QTest::keyClicks(field, "ABEL");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Qty("C1"), 1);
    EXPECT_EQ(status->text(), m_run.Context->QMsg(TMsg::msgQuickAdded) + "Abel Harrow");
    // The text stays selected after an add, so Return adds another copy.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Qty("C1"), 2) << "the text stays: Enter adds another copy";
    // Typing replaces the selected text; the arrows choose among the matches.
    QTest::keyClicks(field, "an");
    auto *list = box.findChild<QListView *>("LVQuickAdd");
    ASSERT_GE(list->model()->rowCount(), 1);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    const TCardInfoItem *first =
        list->model()->index(0, 0).data(TQuickAddModel::CardRole).value<const TCardInfoItem *>();
    EXPECT_GE(Deck().ScratchPad.IndexOfID(std::string(first->ID)), 0)
        << "Shift+Enter puts the card on the scratchpad";
    field->selectAll();
    // "story tw" finds Story two. Enter on the keypad works like Return, and a story goes to the
    // stories.
    QTest::keyClicks(field, "story tw");
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_GE(Deck().Stories.IndexOfID("1F2"), 0) << "a story goes to the stories";
    // Two deck adds, one scratch-pad add and one story: four undo steps.
    EXPECT_EQ(Session().UndoStack()->count(), steps + 4) << "each addition is one step";

    field->selectAll();
    // Text that matches nothing shows the "nothing" status, and Return then adds nothing.
    QTest::keyClicks(field, "nothing like it");
    EXPECT_EQ(status->text(), m_run.Context->QMsg(TMsg::msgQuickAddNothing));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Session().UndoStack()->count(), steps + 4);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(DeckEditorTest, DroppedFilesOpenDecksImportListsAndRefuseTheRest) {
    const struct {
        const char *Name;
        TFileDrop::TKind Kind;
    } kinds[] = {{"a.vdk", TFileDrop::TKind::Deck},   {"A.VDK", TFileDrop::TKind::Deck},
                 {"b.o8d", TFileDrop::TKind::Import}, {"c.dek", TFileDrop::TKind::Import},
                 {"d.txt", TFileDrop::TKind::Import}, {"e.pdf", TFileDrop::TKind::Other},
                 {"vdk", TFileDrop::TKind::Other},    {"", TFileDrop::TKind::None}};
    for (const auto &k : kinds)
        EXPECT_EQ(TFileDrop::KindOf(k.Name), k.Kind) << k.Name;

    TFileDrop drop(*m_run.Context);
    // Watch makes the file drop handler act on drops onto the editor window.
    drop.Watch(m_deck.get());
    QSignalSpy opened(&drop, &TFileDrop::OpenRequested);
    QSignalSpy imported(&drop, &TFileDrop::ImportRequested);
    // Creates empty files in the folder, then sends enter and drop. Returns false when the window
    // refuses at enter.
    const auto dropFiles = [&](const QStringList &names) {
        QList<QUrl> urls;
        for (const QString &name : names) {
            const QString path = Folder() + name;
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            urls << QUrl::fromLocalFile(path);
        }
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at = m_deck->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_deck.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_deck.get(), &dropped);
        return true;
    };
    ASSERT_TRUE(dropFiles({"dropped.vdk"}));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.front().front().toString(), Folder() + "dropped.vdk");
    ASSERT_TRUE(dropFiles({"list.o8d"}));
    EXPECT_EQ(imported.count(), 1);
    // Two files are refused at enter.
    EXPECT_FALSE(dropFiles({"one.vdk", "two.vdk"})) << "one file at a time";
    TMessageWatcher watcher;
    // A file of another kind is accepted at enter, then refused with a message. Neither open nor
    // import is requested, so the totals stay at 2.
    ASSERT_TRUE(dropFiles({"picture.pdf"}));
    EXPECT_EQ(watcher.Texts.size(), 1u) << "another file is refused with a message";
    EXPECT_EQ(opened.count() + imported.count(), 2);
}
