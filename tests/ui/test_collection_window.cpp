// The collection window, driven as a user would: clicking the quantity buttons of the grid
// cells and of the row above it, typing digits, choosing filters, closing.
#include "uUiTestSupport.h"

#include "uAppColorsQt.h"

#include "../TestCards.h"

#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "settings/ufmCollection.h"
#include "uAppLanguages.h"
#include "uCardCollection.h"
#include "uCardConstants.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "widgets/uDialogServices.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// A save dialog that answers with a fixed path and remembers what it was asked.
class TFakeDialogs : public IDialogServices {
  public:
    // Colour and font choices always come back empty, since these tests drive only the save
    // dialog.
    std::optional<QColor> ChooseColor(const QColor &, QWidget *) override { return {}; }
    std::optional<QString> ChooseFont(const QString &, QWidget *) override { return {}; }
    // Records the four arguments it is given and returns whatever Answer holds; the backup test
    // clears Answer to get an empty name back, and then expects nothing to be written.
    QString SaveFileName(QWidget *, const QString &title, const QString &filter,
                         const QString &suffix, const QString &proposed) override {
        Title = title;
        Filter = filter;
        Suffix = suffix;
        Proposed = proposed;
        return Answer;
    }
    // Answer is set by a test before the dialog is opened; the other four are overwritten by every
    // call, so they only ever hold the arguments of the last one.
    QString Answer, Title, Filter, Suffix, Proposed;
};

// The extension number given to c3 and c4, so those two differ from the others, which keep Line's
// default of 0; the filter test turns it into a set index through ExtensionToSet.
constexpr int kOtherExtension = 2;

// Starts from the shared test fields, then overwrites field 1 with the extension and field 3 with
// the rarity; the faction is always "Agency". For example, Line("c2", 2, "Apple Harvest", "Event",
// "R") gives rarity R and extension 0.
std::string Line(const std::string &id, int number, const std::string &title, const char *type,
                 const char *rarity = "C", int extension = 0) {
    std::vector<std::string> f = testcards::CardListFields(id, number, title, "Agency", type);
    f[1] = std::to_string(extension);
    f[3] = rarity;
    return JoinCardLine(f);
}

// Five cards chosen so that each filter picks a different set: c1 and c4 share number 1 and a
// "Mango" title, c3 and c4 are in the other extension, and only c2 is rare. Because the collection
// file is empty, every quantity starts at 0.
class CollectionWindowTest : public ::testing::Test {
  protected:
    CollectionWindowTest()
        : m_run([](TTestInstallation &install) {
              // The installation gets the card list, with a Story card among the cards, and an
              // empty collection file.
              WriteCardListFile(install.Folder + "CardList.dat",
                                {Line("c1", 1, "Mango Seller", "Character"),
                                 Line("c2", 2, "Apple Harvest", "Event", "R"),
                                 Line("c3", 3, "Zebra Stripes", "Support", "C", kOtherExtension),
                                 Line("c4", 1, "Mango Thief", "Character", "C", kOtherExtension),
                                 Line("c5", 5, "The Lost Story", "Story")});
              WriteFileAtomic(install.Folder + "Collection.txt", "");
          }) {}

    // A new window is made for each test. The fake dialogs are attached before it is shown, so a
    // backup click never opens a real dialog, and pending events run before the test starts
    // clicking.
    void SetUp() override {
        m_window = std::make_unique<TfmCollection>(*m_run.Context);
        m_window->SetDialogs(&m_dialogs);
        m_window->show();
        QCoreApplication::processEvents();
    }

    // Returns the database entry itself, so tests read and set quantities directly on what the
    // window shows. The index from IndexOfID is not checked, so the id must exist.
    TCardInfoItem *Card(const char *id) {
        TCardList &all = m_run.Config->CardDatabase->AllCards;
        return all[all.IndexOfID(id)];
    }
    // Ids come in the window's listing order, and the tests compare the whole list exactly, so
    // that order is part of what is checked.
    QStringList ListedIds() const {
        QStringList ids;
        for (const TCardInfoItem *c : m_window->ListedCards())
            ids << ToQ(c->ID);
        return ids;
    }
    // A card's row in the current listing; the row moves when the filters change the listing, so
    // callers look it up after changing filters.
    int RowOf(const char *id) { return m_window->Model()->RowOf(Card(id)); }
    // Clicks a cell of the grid at x pixels from its left edge (negative: from its right).
    void ClickCell(int row, int column, int x) {
        TCardGrid *grid = m_window->Grid();
        const QRect cell = grid->visualRect(m_window->Model()->index(row, column));
        // A negative x counts back from one past the right edge. With x = -2 the click lands on
        // cell.right() - 1, and with x = -w it lands on the first pixel of a w-wide button at the
        // right end.
        const int at = x >= 0 ? cell.left() + x : cell.right() + 1 + x;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(at, cell.center().y()));
    }
    // The accessible text the model gives for the cell; a surplus or missing cell with nothing to
    // show gives an empty string, which the case tables expect.
    QString CellText(int row, int column) const {
        return m_window->Model()->index(row, column).data(Qt::AccessibleTextRole).toString();
    }

    // m_run is built first, so the context exists before the window. m_window is declared last, so
    // it is destroyed first, before the dialogs and the context it uses.
    TTestContext m_run;
    TFakeDialogs m_dialogs;
    std::unique_ptr<TfmCollection> m_window;
};

// The headers are checked in the default interface language, which is French here; the language
// test below switches to English.
TEST_F(CollectionWindowTest, ListsEveryCardOfTheDatabaseInCardListOrder) {
    // Story cards too: the collection holds every card.
    EXPECT_EQ(ListedIds(), QStringList({"c1", "c2", "c3", "c4", "c5"}));
    // Warning mode reports model inconsistencies as warnings rather than failures, and the tester
    // keeps watching the model for as long as it lives.
    QAbstractItemModelTester tester(m_window->Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    const QStringList headers = {
        "Faction", "Numéro", "Titre, sous-titre", "Acquis", "Copie", "Cible", "Ai", "Veux"};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(m_window->Model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
}

// Each case sets c2's quantities, clicks one point and checks the new quantities and cell texts.
// Surplus is owned minus target and missing is the reverse, each shown only when positive. For
// example, "target plus" goes from 1/1 to 1/2, which leaves Have empty and Want at "1".
TEST_F(CollectionWindowTest, CellButtonsChangeTheQuantitiesAndTheRowAtOnce) {
    using C = TfmCollection;
    // Columns are measured in button widths: x = w - 1 is the last pixel of the minus button, -w
    // is the first pixel of the plus button, and w + 10 lies on the gauge between them.
    const int w = TCardCellDelegate::QuantityButtonWidth;
    struct TCase {
        const char *Name;
        int Column, X;
        int Owned, Target;       // before
        int NewOwned, NewTarget; // after
        const char *Have, *Want; // the row's surplus and missing cells after
    };
    const TCase cases[] = {
        {"owned plus", C::cOwned, -2, 1, 1, 2, 1, "1", ""},
        {"owned plus at the edge of its button", C::cOwned, -w, 0, 0, 1, 0, "1", ""},
        {"owned minus", C::cOwned, 2, 3, 1, 2, 1, "1", ""},
        {"owned minus stops at 0", C::cOwned, w - 1, 0, 2, 0, 2, "", "2"},
        {"owned gauge does nothing", C::cOwned, w + 10, 2, 0, 2, 0, "2", ""},
        {"target plus", C::cTarget, -3, 1, 1, 1, 2, "", "1"},
        {"target minus stops at 0", C::cTarget, 1, 4, 0, 4, 0, "4", ""},
        {"copy sets target to owned", C::cCopy, 20, 3, 0, 3, 3, "", ""},
        {"copy margin does nothing", C::cCopy, 2, 3, 0, 3, 0, "3", ""},
        {"surplus cell does nothing", C::cHave, 10, 2, 1, 2, 1, "1", ""},
    };
    // No filter changes in this test, so c2 keeps this row through every case.
    const int row = RowOf("c2");
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.Name);
        // A reference into the card's own record, so the checks after the click see what the
        // window wrote there.
        TCardCollectionItem &c = Card("c2")->Collection;
        c.Owned = t.Owned;
        c.Target = t.Target;
        ClickCell(row, t.Column, t.X);
        EXPECT_EQ(c.Owned, t.NewOwned);
        EXPECT_EQ(c.Target, t.NewTarget);
        EXPECT_EQ(CellText(row, C::cHave), t.Have);
        EXPECT_EQ(CellText(row, C::cWant), t.Want);
        // The owned cell always shows its number, "0" included, unlike the surplus and missing
        // cells, which stay empty at zero.
        EXPECT_EQ(CellText(row, C::cOwned), QString::number(t.NewOwned));
    }
}

// A digit sets the owned quantity rather than adding to it: 7 and then 0 leaves 0. The grid gets
// the focus first, as it would from a click.
TEST_F(CollectionWindowTest, DigitKeySetsTheOwnedQuantityOfTheSelectedCard) {
    m_window->Grid()->setFocus();
    m_window->Grid()->SelectRow(RowOf("c3"));
    QTest::keyClick(m_window->Grid(), Qt::Key_7);
    EXPECT_EQ(Card("c3")->Collection.Owned, 7);
    QTest::keyClick(m_window->Grid(), Qt::Key_0);
    EXPECT_EQ(Card("c3")->Collection.Owned, 0);
    // Only the selected card changes.
    EXPECT_EQ(Card("c1")->Collection.Owned, 0);
    EXPECT_EQ(Card("c3")->Collection.Target, 0);
}

TEST_F(CollectionWindowTest, AClickSelectsItsRowAndEveryClickOfADoubleClickCounts) {
    using C = TfmCollection;
    TCardGrid *grid = m_window->Grid();
    // The focus is cleared first, so that the click itself has to take it.
    grid->clearFocus();
    const QRect title = grid->visualRect(m_window->Model()->index(RowOf("c4"), C::cTitle));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, title.center());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(m_window->CurrentCard(), Card("c4"));
    // A quick double click on plus: the second press comes as a double click.
    const QRect owned = grid->visualRect(m_window->Model()->index(RowOf("c1"), C::cOwned));
    // Three pixels in from the right edge, inside the plus button of c1's owned cell.
    const QPoint plus(owned.right() - 3, owned.center().y());
    // Press, release, double click, release: starting from 0, only counting both clicks gives the
    // expected 2.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, plus);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, plus);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, plus);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, plus);
    EXPECT_EQ(Card("c1")->Collection.Owned, 2);
    // The row is where the digits go now; + and - step the owned copies.
    QTest::keyClick(grid, Qt::Key_Plus);
    EXPECT_EQ(Card("c1")->Collection.Owned, 3);
    QTest::keyClick(grid, Qt::Key_Minus);
    QTest::keyClick(grid, Qt::Key_Minus);
    EXPECT_EQ(Card("c1")->Collection.Owned, 1);
    EXPECT_EQ(CellText(RowOf("c1"), C::cOwned), "1");
}

TEST_F(CollectionWindowTest, BulkRowChangesOnlyTheListedCards) {
    // Owned comes first and target second in the braces, as the checks below show.
    Card("c1")->Collection = {2, 0};
    Card("c4")->Collection = {0, 5};
    Card("c2")->Collection = {6, 6};
    // Number 1: the two "Mango" cards.
    QTest::keyClicks(Child<QLineEdit>(m_window, "EDNumber"), "1");
    ASSERT_EQ(ListedIds(), QStringList({"c1", "c4"}));

    // The second argument chooses the quantity: false the owned count and true the target, as the
    // checks after each click show.
    m_window->BulkButton(TfmCollection::TBulk::Minus, false)->click();
    EXPECT_EQ(Card("c1")->Collection.Owned, 1);
    EXPECT_EQ(Card("c4")->Collection.Owned, 0); // never below 0
    m_window->BulkButton(TfmCollection::TBulk::Plus, true)->click();
    EXPECT_EQ(Card("c1")->Collection.Target, 1);
    EXPECT_EQ(Card("c4")->Collection.Target, 6);
    m_window->BulkButton(TfmCollection::TBulk::Three, false)->click();
    EXPECT_EQ(Card("c1")->Collection.Owned, 3);
    EXPECT_EQ(Card("c4")->Collection.Owned, 3);
    // Copies each listed card's owned count into its target, so both targets become 3.
    Child<QAbstractButton>(m_window, "SBCopyAll")->click();
    EXPECT_EQ(Card("c1")->Collection.Target, 3);
    EXPECT_EQ(Card("c4")->Collection.Target, 3);
    m_window->BulkButton(TfmCollection::TBulk::Two, true)->click();
    EXPECT_EQ(Card("c4")->Collection.Target, 2);
    // The card that is not listed keeps its quantities.
    EXPECT_EQ(Card("c2")->Collection.Owned, 6);
    EXPECT_EQ(Card("c2")->Collection.Target, 6);
}

TEST_F(CollectionWindowTest, FiltersChooseTheListedCards) {
    Card("c1")->Collection.Owned = 2;
    Card("c3")->Collection.Owned = 4;
    Card("c5")->Collection.Owned = 1;
    // The set index that the extension of c3 and c4 maps to.
    const int otherSet = ExtensionToSet[kOtherExtension];
    struct TCase {
        const char *Name;
        const char *Number;
        int Rarity, Set, Operator, Value;
        QStringList Ids;
    };
    // Owned counts are now c1 2, c3 4, c5 1 and 0 elsewhere. Operator 0 is off, 1 is equal, 2 is
    // at least and 3 is at most, as the cases show; rarity 0 lists every rarity.
    const TCase cases[] = {
        {"no filter", "", 0, -1, 0, 0, {"c1", "c2", "c3", "c4", "c5"}},
        {"letters are not typed", "a1b", 0, -1, 0, 0, {"c1", "c4"}},
        {"number 0 is no filter", "0", 0, -1, 0, 0, {"c1", "c2", "c3", "c4", "c5"}},
        {"rarity", "", TRarity::rtRare, -1, 0, 0, {"c2"}},
        {"set", "", 0, otherSet, 0, 0, {"c3", "c4"}},
        {"number and set", "1", 0, otherSet, 0, 0, {"c4"}},
        {"owned at least 2", "", 0, -1, 2, 2, {"c1", "c3"}},
        {"owned equal 0", "", 0, -1, 1, 0, {"c2", "c4"}},
        {"owned at most 1", "", 0, -1, 3, 1, {"c2", "c4", "c5"}},
        {"operator off ignores the number", "", 0, -1, 0, 3, {"c1", "c2", "c3", "c4", "c5"}},
    };
    // Every case sets every control, so no filter is carried over from the case before it.
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.Name);
        // The field is cleared before typing, so the number of the previous case cannot add to
        // this one.
        Child<QLineEdit>(m_window, "EDNumber")->clear();
        QTest::keyClicks(Child<QLineEdit>(m_window, "EDNumber"), t.Number);
        Child<QComboBox>(m_window, "CBRarity")->setCurrentIndex(t.Rarity);
        // Set -1 selects combo item 0, which the "no filter" case shows to list every set.
        Child<QComboBox>(m_window, "CBSets")->setCurrentIndex(t.Set + 1);
        Child<QComboBox>(m_window, "CBOwnedOperator")->setCurrentIndex(t.Operator);
        Child<QSpinBox>(m_window, "SEOwned")->setValue(t.Value);
        EXPECT_EQ(ListedIds(), t.Ids);
    }
}

// c4 has number 1, so typing 1 keeps it listed and selected. Replacing that with 2 lists only c2,
// and the current card moves to it.
TEST_F(CollectionWindowTest, SelectedCardStaysSelectedWhenStillListed) {
    m_window->Grid()->SelectRow(RowOf("c4"));
    QTest::keyClicks(Child<QLineEdit>(m_window, "EDNumber"), "1");
    EXPECT_EQ(m_window->CurrentCard(), Card("c4"));
    QTest::keyClick(Child<QLineEdit>(m_window, "EDNumber"), Qt::Key_Backspace);
    QTest::keyClicks(Child<QLineEdit>(m_window, "EDNumber"), "2");
    EXPECT_EQ(m_window->CurrentCard(), Card("c2"));
}

TEST_F(CollectionWindowTest, OwnedGaugeFillsAQuarterPerCopy) {
    struct TCase {
        int Owned;
        bool LeftOwned, RightOwned; // colour near each end of the gauge
    };
    const TCase cases[] = {
        {0, false, false}, {1, true, false}, {3, true, false}, {4, true, true}, {5, true, true}};
    const int row = RowOf("c1");
    // Another row is made current, so c1's row is painted unselected.
    m_window->Grid()->SelectRow(RowOf("c2"));
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.Owned);
        Card("c1")->Collection.Owned = t.Owned;
        // Tells the views that c1's row changed, so the grab below paints the new count.
        m_window->Model()->RefreshRow(row);
        const QImage shot = m_window->Grid()->viewport()->grab().toImage();
        const QRect cell =
            m_window->Grid()->visualRect(m_window->Model()->index(row, TfmCollection::cOwned));
        const int w = TCardCellDelegate::QuantityButtonWidth;
        // Points just inside each end of the gauge, past the button widths, four pixels below the
        // top of the cell: one copy fills the left end, and four reach the right end.
        const QPoint left(cell.left() + w + 2, cell.top() + 4);
        const QPoint right(cell.right() - w - 2, cell.top() + 4);
        const auto colour = [&](QPoint p) {
            // The point is scaled by the image's pixel ratio, since the grab is in device pixels
            // on high-density screens.
            return QColor(shot.pixel(p * shot.devicePixelRatio()));
        };
        EXPECT_EQ(colour(left), t.LeftOwned ? TStatusColors().Owned : TStatusColors().Missing);
        EXPECT_EQ(colour(right), t.RightOwned ? TStatusColors().Owned : TStatusColors().Missing);
    }
}

TEST_F(CollectionWindowTest, ClosingWritesTheCollectionFile) {
    Card("c3")->Collection = {2, 4};
    Child<QAbstractButton>(m_window, "SBClose")->click();
    EXPECT_FALSE(m_window->isVisible());
    TCardDatabase &db = *m_run.Config->CardDatabase;
    // The count is zeroed in memory first, so only the file just written can bring back 2 and 4.
    Card("c3")->Collection = {0, 0};
    db.LoadCollection(m_run.Install.Folder + "Collection.txt");
    EXPECT_EQ(Card("c3")->Collection.Owned, 2);
    EXPECT_EQ(Card("c3")->Collection.Target, 4);
}

// Opening and closing the window changes nothing: the file is not written, whatever it
// holds (an empty file stays empty, a missing one missing), not even its time (issue 28,
// item 5).
TEST_F(CollectionWindowTest, ClosingWithoutAChangeWritesNothing) {
    // The empty file and its time are recorded before closing, so the checks below can see any
    // write at all, even one that leaves the same bytes.
    const std::string path = m_window->CollectionPath();
    WriteFileAtomic(path, "");
    const auto time = std::filesystem::last_write_time(path);
    Child<QAbstractButton>(m_window, "SBClose")->click();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(std::filesystem::last_write_time(path), time);
    std::filesystem::remove(path);
    // A fresh window is made because the first one is closed; the test expects no file afterwards,
    // so setting and restoring c3 must count as no change.
    m_window = std::make_unique<TfmCollection>(*m_run.Context);
    m_window->show();
    // A change undone before closing is no change either.
    Card("c3")->Collection = {2, 4};
    Card("c3")->Collection = {0, 0};
    Child<QAbstractButton>(m_window, "SBClose")->click();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A failed save names the file and the system's reason (a folder that cannot be written is
// not "another application"), and says that No leaves without saving; Yes stays, No leaves
// (issue 28, item 13).
TEST_F(CollectionWindowTest, FailedSaveAsksWhetherToStay) {
    // A folder where the file should be: the save fails.
    const std::string path = m_window->CollectionPath();
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    Card("c3")->Collection = {2, 4};
    {
        // Answers Yes to the message and keeps its text; the window must stay open.
        TMessageWatcher yes(TMsgDlgBtn::mbYes);
        Child<QAbstractButton>(m_window, "SBClose")->click();
        // Gives the window time to show its message and take the answer.
        ProcessEventsFor(50);
        ASSERT_EQ(yes.Texts.size(), 1u);
        // The dialog shows the line breaks of the message as plain line ends.
        EXPECT_EQ(yes.Texts[0], m_run.Context->QMsg(TMsg::msgCollectionNotSaved) + "\n" +
                                    QString::fromStdString(path) + "\nIs a directory\n\n" +
                                    m_run.Context->QMsg(TMsg::msgCollectionRetry));
        EXPECT_TRUE(m_window->isVisible());
    }
    {
        // Answers No this time, and the window closes without saving.
        TMessageWatcher no(TMsgDlgBtn::mbNo);
        Child<QAbstractButton>(m_window, "SBClose")->click();
        ProcessEventsFor(50);
        EXPECT_EQ(no.Texts.size(), 1u);
        EXPECT_FALSE(m_window->isVisible());
    }
    // The failed save leaves the folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A collection file the start-up could not read: its bytes, and a window opened after the
// failure (the start-up sets the flag when the load throws).
class UnreadableCollectionTest : public CollectionWindowTest {
  protected:
    // The damaged bytes and the failure flag are set before the base SetUp builds the window, so
    // the window sees them from the moment it is made.
    void SetUp() override {
        m_path = CollectionFile();
        WriteFileAtomic(m_path, kDamaged);
        m_run.Config->CollectionLoadFailed = true;
        CollectionWindowTest::SetUp();
    }
    std::string CollectionFile() const { return m_run.Install.Folder + "Collection.txt"; }
    // Closes the window with its button, answering and recording the messages.
    std::vector<QString> Close() {
        // Answers every message with the watcher's default and returns their texts.
        TMessageWatcher watcher;
        Child<QAbstractButton>(m_window, "SBClose")->click();
        ProcessEventsFor(50);
        EXPECT_FALSE(m_window->isVisible());
        return watcher.Texts;
    }
    // Compared byte for byte after closing, to show the file was left or kept exactly.
    static constexpr const char *kDamaged = "c1\t3\t3\r\n\x01\xFF damaged";
    std::string m_path;
};

TEST_F(UnreadableCollectionTest, ClosingWithoutAChangeLeavesTheFileAsItIs) {
    // No message is shown, the damaged file is left as it is, and no kept copy is made.
    EXPECT_EQ(Close(), std::vector<QString>());
    EXPECT_EQ(ReadFileBytes(m_path), kDamaged);
    EXPECT_FALSE(std::filesystem::exists(m_path + ".unreadable"));
}

TEST_F(UnreadableCollectionTest, AMissingFileHasNothingToKeepAndIsWrittenAsUsual) {
    // The start-up reports a missing file as unreadable too.
    std::filesystem::remove(m_path);
    // The window is remade after the file is removed, so it opens with no file there and the
    // failure flag still set.
    m_window = std::make_unique<TfmCollection>(*m_run.Context);
    m_window->show();
    Card("c2")->Collection = {1, 1};
    EXPECT_EQ(Close(), std::vector<QString>());
    // The file is written in the ordinary form, the same text CollectionFileText gives.
    EXPECT_EQ(ReadFileBytes(m_path), CollectionFileText(*m_run.Config->CardDatabase));
    EXPECT_FALSE(std::filesystem::exists(m_path + ".unreadable"));
}

TEST_F(UnreadableCollectionTest, ChangedCountsKeepTheOldFileUnderAFreeNameAndSaySo) {
    // A copy kept on an earlier day stays untouched.
    WriteFileAtomic(m_path + ".unreadable", "earlier copy");
    m_window->Grid()->setFocus();
    m_window->Grid()->SelectRow(RowOf("c2"));
    // A digit key on c2's row sets its owned count to 4, which counts as a change.
    QTest::keyClick(m_window->Grid(), Qt::Key_4);

    const std::string kept = m_path + ".unreadable-2";
    const std::vector<QString> texts = Close();
    ASSERT_EQ(texts.size(), 1u);
    // The message names the file the old bytes were kept under.
    EXPECT_EQ(texts[0], m_run.Context->QMsg(TMsg::msgCollectionKeptAs) + "\n" + ToQ(kept));
    EXPECT_EQ(ReadFileBytes(kept), kDamaged);
    EXPECT_EQ(ReadFileBytes(m_path + ".unreadable"), "earlier copy");
    Card("c2")->Collection = {0, 0};
    // Reloading the file shows that the new counts were written over the old name.
    m_run.Config->CardDatabase->LoadCollection(m_path);
    EXPECT_EQ(Card("c2")->Collection.Owned, 4);

    // The file is the program's own now: the next closing writes it without moving it.
    m_window = std::make_unique<TfmCollection>(*m_run.Context);
    m_window->show();
    EXPECT_EQ(Close(), std::vector<QString>());
    EXPECT_FALSE(std::filesystem::exists(m_path + ".unreadable-3"));
    EXPECT_EQ(ReadFileBytes(m_path), CollectionFileText(*m_run.Config->CardDatabase));
}

TEST_F(CollectionWindowTest, BackupWritesTheCollectionWhereTheUserChose) {
    Card("c2")->Collection = {3, 1};
    const std::string backup = m_run.Install.Folder + "my backup.txt";
    m_dialogs.Answer = QString::fromStdString(backup);
    Child<QAbstractButton>(m_window, "SBBackup")->click();
    // Only the proposed name's form is checked: the prefix, the suffix, and a length equal to the
    // pattern's, so any eight characters in between pass.
    EXPECT_TRUE(m_dialogs.Proposed.startsWith("Collection_"));
    EXPECT_TRUE(m_dialogs.Proposed.endsWith(".txt"));
    EXPECT_EQ(m_dialogs.Proposed.size(), QString("Collection_yyyymmdd.txt").size());
    EXPECT_EQ(m_dialogs.Suffix, "txt");
    EXPECT_EQ(m_dialogs.Title, m_run.Context->QMsg(325));
    EXPECT_EQ(ReadFileBytes(backup), CollectionFileText(*m_run.Config->CardDatabase));

    // Cancelling the dialog writes nothing.
    std::filesystem::remove(backup);
    // An empty answer from the save dialog writes nothing.
    m_dialogs.Answer.clear();
    Child<QAbstractButton>(m_window, "SBBackup")->click();
    EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST_F(CollectionWindowTest, TradeListGoesToTheClipboardAndIsAnnounced) {
    // c1 has 2 beyond its target and c4 lacks 2, so "2 x " is expected in the text.
    Card("c1")->Collection = {3, 1};
    Card("c4")->Collection = {0, 2};
    TMessageWatcher watcher;
    Child<QAbstractButton>(m_window, "SBTradeList")->click();
    ProcessEventsFor(30);
    const QString text = QApplication::clipboard()->text();
    // The clipboard must hold exactly the trade list built from the database in the current
    // interface language.
    EXPECT_EQ(text, ToQ(TradeListText(*m_run.Config->CardDatabase, m_run.Context->Language())));
    EXPECT_TRUE(text.contains("2 x "));
    ASSERT_EQ(watcher.Texts.size(), 1u);
    EXPECT_EQ(watcher.Texts[0], m_run.Context->QMsg(337));
}

TEST_F(CollectionWindowTest, EveryControlIsNamedInTheInterfaceLanguage) {
    EXPECT_EQ(UnnamedButtons(m_window.get()), QStringList());
    EXPECT_EQ(m_window->accessibleName(), m_run.Context->QMsg(316));
    // Names follow the interface language: French here, so the target's plus is "Cible +1".
    EXPECT_EQ(m_window->BulkButton(TfmCollection::TBulk::Plus, true)->accessibleName(), "Cible +1");
    for (QWidget *w : {static_cast<QWidget *>(Child<QLineEdit>(m_window, "EDNumber")),
                       static_cast<QWidget *>(Child<QComboBox>(m_window, "CBRarity")),
                       static_cast<QWidget *>(Child<QComboBox>(m_window, "CBSets")),
                       static_cast<QWidget *>(Child<QComboBox>(m_window, "CBOwnedOperator")),
                       static_cast<QWidget *>(Child<QSpinBox>(m_window, "SEOwned"))})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    // The language is switched in the configuration and then applied, and the names must follow.
    m_run.Config->Language = LANG_ENGLISH;
    m_window->ApplyLanguage();
    EXPECT_EQ(m_window->BulkButton(TfmCollection::TBulk::Minus, false)->accessibleName(),
              "Owned -1");
    // The rarity combo's items are indexed by rarity value, the same index the filter test sets.
    EXPECT_EQ(Child<QComboBox>(m_window, "CBRarity")->itemText(TRarity::rtRare),
              ToQ(RarityName(TRarity::rtRare, LANG_ENGLISH)));
}

} // namespace
