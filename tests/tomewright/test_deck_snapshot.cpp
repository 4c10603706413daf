// Deck snapshots: a deck taken aside and given back has the same content, keeps its file name,
// and a main deck's DeckSelection follows the lines given back.
#include "DeckFixtures.h"
#include "uDeckSnapshot.h"

#include <gtest/gtest.h>

using namespace deckfix;

namespace {

class DeckSnapshotTest : public ::testing::Test {
  protected:
    void SetUp() override { FillDatabase(db); }
    TCardInfoItem *C(const std::string &id) { return Card(db, id); }
    TCardDatabase db;
};

} // namespace

TEST_F(DeckSnapshotTest, RestoringGivesBackEveryPartAndTheSelections) {
    TDeckList deck(true);
    deck.DeckTitle = "Before";
    deck.Notes = {"line one", "line two"};
    deck.SetDomainsType(1, db);
    deck.ApplyStoryPreset(48, db);
    deck.SetDeckQty(C("C1"), 3);
    deck.SetDeckQty(C("S1"), 1);
    deck.AddToScratchPad(C("E1"));
    const TDeckSnapshot before = TakeDeckSnapshot(deck);

    // Every part changes: a line leaves, one comes, quantities, stories, domains, texts.
    deck.RemoveFromDeck(C("C1"));
    deck.SetDeckQty(C("S1"), 4);
    deck.SetDeckQty(C("K1"), 2);
    deck.ClearStories();
    deck.AddStory(C("1F2"));
    deck.SetDomainsType(0, db);
    deck.RemoveFromScratchPad(C("E1"));
    deck.DeckTitle = "After";
    deck.Notes.clear();
    deck.EventDate = TDate{2001, 2, 3};
    ASSERT_NE(TakeDeckSnapshot(deck), before);

    RestoreDeckSnapshot(deck, before);
    EXPECT_EQ(TakeDeckSnapshot(deck), before);
    EXPECT_EQ(C("C1")->DeckSelection, 3) << "a line given back takes its quantity again";
    EXPECT_EQ(C("S1")->DeckSelection, 1);
    EXPECT_EQ(C("K1")->DeckSelection, 0) << "a line that was not there is no longer held";
    EXPECT_EQ(C("1F2")->DeckSelection, 0);
    EXPECT_EQ(C("AARLF1")->DeckSelection, 1);
    EXPECT_EQ(C("E1")->DeckSelection, 0) << "the scratch pad holds no copy";
    EXPECT_EQ(deck.Domains.Count(), 3);
}

TEST_F(DeckSnapshotTest, TheFileNameStaysAndAnotherDeckLeavesSelectionsAlone) {
    TDeckList deck(false);
    deck.FileName = "/decks/mine.vdk";
    const TDeckSnapshot empty = TakeDeckSnapshot(deck);
    deck.SetDeckQty(C("C2"), 2);
    C("C2")->DeckSelection = 7; // held by the main deck, which this deck is not
    deck.FileName = "/decks/other.vdk";
    RestoreDeckSnapshot(deck, empty);
    EXPECT_EQ(deck.Deck.Count(), 0);
    EXPECT_EQ(deck.FileName, "/decks/other.vdk");
    EXPECT_EQ(C("C2")->DeckSelection, 7);
}
