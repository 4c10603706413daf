// The deck session and the run context, without windows: every change of the deck goes
// through the session and is announced once; the language and colours change through the
// context, which saves them and tells every window.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "app/uUiContext.h"
#include "deck/uDeckSession.h"
#include "uAppClasses.h"
#include "uAppColors.h"
#include "uAppLanguages.h"
#include "uDeckClasses.h"
#include "uIniFiles.h"
#include "uTextBridge.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Writes twelve stories, AARLF1 to AARLF12 numbered 1 to 12, then a further story, a character and
// an event. The tests expect a new deck to hold twelve stories, AARLF1 among them.
void WriteCards(TTestInstallation &install) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 12; ++n)
        lines.push_back(testcards::CardListLine("AARLF" + std::to_string(n), n,
                                                "Sands " + std::to_string(n), "Agency", "Story"));
    lines.push_back(testcards::CardListLine("1F1", 21, "Story one", "Agency", "Story"));
    lines.push_back(testcards::CardListLine("C1", 31, "Abel Harrow", "Agency", "Character"));
    lines.push_back(testcards::CardListLine("E1", 32, "Brine Gale", "Agency", "Event"));
    WriteCardListFile(install.Folder + "CardList.dat", lines);
    WriteFileAtomic(install.Folder + "Collection.txt", "");
}

class DeckSessionTest : public ::testing::Test {
  protected:
    // Each test starts from a new deck in the session, with no undo step recorded.
    DeckSessionTest() : m_run(WriteCards) { Session().NewDeck(); }

    TDeckSession &Session() const { return m_run.Context->DeckSession(); }
    // A read-only view of the session's deck, so every change in these tests goes through the
    // session.
    const TDeckList &Deck() const { return Session().Deck(); }
    TCardInfoItem *Card(const std::string &id) const {
        TCardDatabase &db = *m_run.Config->CardDatabase;
        return db.AllCards[db.AllCards.IndexOfID(id)];
    }
    std::string Path(const std::string &name) const { return m_run.Install.Folder + name; }
    // Returns the first argument of the i-th recorded DeckChanged signal. QSignalSpy stores it as
    // a QVariant, so TDeckChange must be a registered metatype.
    static TDeckChange ChangeOf(const QSignalSpy &spy, int i) {
        return spy[i][0].value<TDeckChange>();
    }

    TTestContext m_run;
};

// Edit takes the undo text, the change to apply to the deck and what it touched, and returns
// whether the deck changed.
TEST_F(DeckSessionTest, AnEditIsRecordedUnderItsReasonAndAnnouncedOnce) {
    QSignalSpy changed(&Session(), &TDeckSession::DeckChanged);
    QSignalSpy modified(&Session(), &TDeckSession::ModifiedChanged);
    ASSERT_TRUE(Session().Edit(QStringLiteral("add two"),
                               [&](TDeckList &d) { d.SetDeckQty(Card("C1"), 2); },
                               {TDeckChange::DrawDeck, Card("C1")}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(ChangeOf(changed, 0).Parts, unsigned(TDeckChange::DrawDeck));
    EXPECT_EQ(ChangeOf(changed, 0).Card, Card("C1"));
    // The undo text is the reason given to Edit.
    EXPECT_EQ(Session().UndoStack()->undoText(), QStringLiteral("add two"));
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified[0][0].toBool());

    // A change that changes nothing is neither recorded nor announced.
    EXPECT_FALSE(
        Session().Edit(QStringLiteral("same"), [&](TDeckList &d) { d.SetDeckQty(Card("C1"), 2); }));
    // C1 already holds 2, so the same quantity returns false, records no undo step and emits
    // nothing.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Session().UndoStack()->count(), 1);
}

// Each IDeckEditing call becomes one undo step, three in all here.
TEST_F(DeckSessionTest, UndoAndRedoGiveTheWholeDeckBackAndFollowTheSavedState) {
    IDeckEditing &browser = Session();
    browser.SetDeckQuantity(Card("C1"), 3);
    browser.AddToScratchPad(Card("E1"));
    browser.RemoveStory(Card("AARLF1"));
    ASSERT_EQ(Session().UndoStack()->count(), 3);
    QSignalSpy changed(&Session(), &TDeckSession::DeckChanged);
    QSignalSpy modified(&Session(), &TDeckSession::ModifiedChanged);

    Session().UndoStack()->undo();
    EXPECT_EQ(Deck().Stories.Count(), 12);
    ASSERT_EQ(changed.count(), 1);
    // An undo announces Everything, not only the part its step touched.
    EXPECT_EQ(ChangeOf(changed, 0).Parts, unsigned(TDeckChange::Everything));
    Session().UndoStack()->undo();
    Session().UndoStack()->undo();
    EXPECT_EQ(Deck().Deck.Count(), 0);
    EXPECT_EQ(Deck().ScratchPad.Count(), 0);
    // After all three undos the deck matches the new deck again, so it is no longer modified and
    // ModifiedChanged last reports false.
    EXPECT_FALSE(Session().Modified()) << "back where the new deck started";
    ASSERT_GE(modified.count(), 1);
    EXPECT_FALSE(modified.last()[0].toBool());

    Session().UndoStack()->redo();
    // Redo reapplies only the first step: one line of C1.
    EXPECT_EQ(Deck().Deck.Count(), 1);
    EXPECT_TRUE(Session().Modified());
}

TEST_F(DeckSessionTest, EditsUnderOneMergeIdAreOneStepOfTheHistory) {
    // Edits that share merge id 7 fold into one undo step, so a single undo takes the title back
    // past all four keystrokes.
    for (const char *title : {"N", "Ni", "Nig", "Night"})
        Session().Edit(
            QStringLiteral("title"), [&](TDeckList &d) { d.DeckTitle = title; },
            {TDeckChange::Information}, 7);
    EXPECT_EQ(Session().UndoStack()->count(), 1);
    const std::string before = Deck().DeckTitle;
    Session().UndoStack()->undo();
    EXPECT_NE(Deck().DeckTitle, before);
    EXPECT_NE(Deck().DeckTitle, "Nigh");
}

TEST_F(DeckSessionTest, SavingAndOpeningSetTheFileAndStartANewHistory) {
    Session().SetDeckQuantity(Card("C1"), 2);
    QSignalSpy files(&Session(), &TDeckSession::FileChanged);
    std::string error;
    const std::string path = Path("night.vdk");
    ASSERT_TRUE(Session().SaveDeck(path, error)) << error;
    // Saving clears Modified and emits FileChanged once, with the saved path.
    EXPECT_FALSE(Session().Modified());
    EXPECT_EQ(Session().FilePath(), path);
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files[0][0].toString(), QString::fromStdString(path));
    EXPECT_TRUE(Session().UndoStack()->canUndo()) << "a save keeps the history";

    // NewDeck drops the file path. OpenDeck then loads the saved deck unmodified, with no history,
    // and puts its path first in the recent files.
    Session().NewDeck();
    EXPECT_TRUE(Session().FilePath().empty());
    ASSERT_TRUE(Session().OpenDeck(path, error)) << error;
    EXPECT_EQ(Deck().Deck.Count(), 1);
    EXPECT_FALSE(Session().Modified());
    EXPECT_FALSE(Session().UndoStack()->canUndo());
    EXPECT_EQ(m_run.Config->RecentFiles->Files().front(), path);
}

TEST_F(DeckSessionTest, AFileThatIsNoDeckLeavesANewDeckAndSaysWhy) {
    Session().SetDeckQuantity(Card("C1"), 2);
    WriteFileAtomic(Path("broken.vdk"), "not a deck\r\n");
    QSignalSpy changed(&Session(), &TDeckSession::DeckChanged);
    std::string error;
    // A file that does not parse makes OpenDeck fail with an error text. The session then holds a
    // fresh new deck with no file, unmodified, and its last DeckChanged is flagged as a
    // replacement.
    EXPECT_FALSE(Session().OpenDeck(Path("broken.vdk"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Deck().Deck.Count(), 0);
    EXPECT_EQ(Deck().Stories.Count(), 12) << "the new deck's preset";
    EXPECT_TRUE(Session().FilePath().empty());
    EXPECT_FALSE(Session().Modified());
    ASSERT_GE(changed.count(), 1);
    EXPECT_TRUE(ChangeOf(changed, changed.count() - 1).Replaced);
}

TEST_F(DeckSessionTest, AFailedSaveChangesNothing) {
    Session().SetDeckQuantity(Card("C1"), 2);
    // A folder that is a file: no one, not even root, can write beneath it.
    const std::string folder = Path("Collection.txt");
    QSignalSpy files(&Session(), &TDeckSession::FileChanged);
    std::string error;
    // The failed save leaves Modified set, the file path empty and FileChanged unsent.
    EXPECT_FALSE(Session().SaveDeck(folder + "/deck.vdk", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Session().Modified());
    EXPECT_TRUE(Session().FilePath().empty());
    EXPECT_EQ(files.count(), 0);
}

TEST_F(DeckSessionTest, AReplacedDeckHasNoFileIsModifiedAndCannotBeUndone) {
    std::string error;
    // The deck has a file before ReplaceDeck, so the test can show that the replacement drops it.
    ASSERT_TRUE(Session().SaveDeck(Path("open.vdk"), error)) << error;
    QSignalSpy files(&Session(), &TDeckSession::FileChanged);
    Session().ReplaceDeck([&](TDeckList &d) {
        d.SetDeckQty(Card("E1"), 3);
        // Whatever filled it, the deck never takes a file name from it.
        d.FileName = Path("open.vdk");
    });
    // ReplaceDeck keeps what the callback filled in, clears the file path, marks the deck
    // modified, empties the undo history and emits FileChanged once.
    EXPECT_EQ(Deck().Deck.Count(), 1);
    EXPECT_TRUE(Session().FilePath().empty());
    EXPECT_TRUE(Session().Modified());
    EXPECT_FALSE(Session().UndoStack()->canUndo());
    EXPECT_EQ(files.count(), 1);
}

TEST_F(DeckSessionTest, TheContextSwitchesTheLanguageOnceAndSavesIt) {
    TUiContext &context = *m_run.Context;
    QSignalSpy languages(&context, &TUiContext::LanguageChanged);
    // Picks whichever of English and French is not current, so that the switch is a real change.
    const int other = context.Language() == LANG_ENGLISH ? LANG_FRENCH : LANG_ENGLISH;
    context.SetLanguage(other);
    // The second call sets the same language and must emit nothing.
    context.SetLanguage(other);
    ASSERT_EQ(languages.count(), 1);
    EXPECT_EQ(languages[0][0].toInt(), other);
    EXPECT_EQ(context.Language(), other);
    // The language is written to the INI at once, as its language code under GeneralOptions.
    const TIniFile saved(m_run.Config->IniPath);
    EXPECT_EQ(saved.ReadString("GeneralOptions", "GUILanguage", ""), LanguageCode(other));
}

TEST_F(DeckSessionTest, TheContextPutsColoursInForceSavesThemAndTellsTheWindows) {
    TUiContext &context = *m_run.Context;
    // A copy of the colours in force, then changed by LoadTheme. The context's own colours stay as
    // they were until SetColors.
    TColorManager dark = context.Colors();
    dark.LoadTheme(2);
    QSignalSpy colors(&context, &TUiContext::ColorsChanged);
    // An empty string back means the colours were put in force; ColorsChanged fires once.
    EXPECT_EQ(context.SetColors(dark), "");
    EXPECT_EQ(colors.count(), 1);
    // All four colour sets are compared value by value.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(context.Colors().Set(s).Values(), dark.Set(s).Values());
    TColorManager reread;
    // A fresh manager loaded from the INI reads the same four sets, so SetColors also saved them.
    reread.Load(TIniFile(m_run.Config->IniPath));
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(reread.Set(s).Values(), dark.Set(s).Values());
}

} // namespace
