// The deck model: line lists, Clear, the main deck's DeckSelection upkeep, the editing
// operations, story presets, default domains, MakeFileName and the sorts.
#include "DeckFixtures.h"
#include "uDeckClasses.h"
#include "uSortClasses.h"

#include <gtest/gtest.h>

using namespace deckfix;

namespace {

class DeckModelTest : public ::testing::Test {
  protected:
    // gtest builds a fresh fixture for each test, so the database is refilled and DeckSelection
    // counts left on its cards by one test cannot leak into the next.
    void SetUp() override { FillDatabase(db); }
    TCardInfoItem *C(const std::string &id) { return Card(db, id); }
    // Collects card IDs in list order, so tests can compare both membership and ordering in one
    // assertion.
    static std::vector<std::string> IDs(const TDeckCardList &list) {
        std::vector<std::string> v;
        for (const auto &line : list)
            v.push_back(line->Card->ID);
        return v;
    }
    TCardDatabase db;
};

} // namespace

// Adding the same card twice gives a second line rather than merging (index 2). IndexOfID is
// case-sensitive and returns the first match, or -1. After Delete(0), the later lines shift down
// one place. Out-of-range indexes throw EAppError.
TEST_F(DeckModelTest, CardListOwnsLinesAndFindsExactIDs) {
    TDeckCardList list;
    EXPECT_EQ(list.Add(C("C1"), 2), 0);
    EXPECT_EQ(list.Add(C("S1"), 1), 1);
    EXPECT_EQ(list.Add(C("C1"), 5), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOfID("C1"), 0);
    EXPECT_EQ(list.IndexOfID("c1"), -1);
    EXPECT_EQ(list.IndexOfID("E1"), -1);
    list.Delete(0);
    EXPECT_EQ(list.IndexOfID("C1"), 1);
    EXPECT_EQ(list.Items(1)->Qty, 5);
    EXPECT_THROW(list.Items(2), EAppError);
    EXPECT_THROW(list.Delete(-1), EAppError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DeckModelTest, NewDeckIsEmptyWithTodaysDate) {
    // Only the constructor given true marks the main deck; the default constructor does not.
    TDeckList deck(true);
    EXPECT_TRUE(deck.MainDeck);
    EXPECT_FALSE(TDeckList().MainDeck);
    EXPECT_EQ(deck.EventDate, Today());
    EXPECT_EQ(deck.DomainsType, 0);
    EXPECT_TRUE(deck.FileName.empty());
    EXPECT_EQ(deck.Deck.Count() + deck.Stories.Count() + deck.Domains.Count() +
                  deck.ScratchPad.Count(),
              0);
}

// Every field is set to a non-default value first, so each check below proves that Clear resets
// it.
TEST_F(DeckModelTest, ClearResetsEverythingAndTheSelection) {
    TDeckList deck(true);
    deck.EventName = deck.PlayerName = deck.DeckTitle = deck.Team = deck.Author = "x";
    deck.Email = deck.WebSite = deck.DeckFormat = deck.PlayerID = "y";
    deck.EventDate = TDate{2001, 2, 3};
    deck.SetDomainsType(1, db);
    deck.SetDeckQty(C("C1"), 3);
    deck.AddStory(C("1F1"));
    deck.AddToScratchPad(C("E1"));
    deck.Notes = {"n"};
    deck.FileName = "f.vdk";
    deck.Clear();
    for (const std::string *s :
         {&deck.EventName, &deck.PlayerName, &deck.DeckTitle, &deck.Team, &deck.Author, &deck.Email,
          &deck.WebSite, &deck.DeckFormat, &deck.PlayerID, &deck.FileName})
        EXPECT_TRUE(s->empty());
    EXPECT_EQ(deck.EventDate, Today());
    EXPECT_EQ(deck.DomainsType, 0);
    EXPECT_EQ(deck.Domains.Count() + deck.Stories.Count() + deck.Deck.Count() +
                  deck.ScratchPad.Count(),
              0);
    EXPECT_TRUE(deck.Notes.empty());
    // Clear also zeroes the DeckSelection counts on cards that were in the draw deck or the
    // stories, not just the lists.
    EXPECT_EQ(C("C1")->DeckSelection, 0);
    EXPECT_EQ(C("1F1")->DeckSelection, 0);
}

// The inner scope ends the deck's lifetime, so the check after it shows that the destructor of a
// main deck releases its selection.
TEST_F(DeckModelTest, DestroyingTheMainDeckResetsTheSelection) {
    {
        TDeckList deck(true);
        deck.SetDeckQty(C("C2"), 2);
        EXPECT_EQ(C("C2")->DeckSelection, 2);
    }
    EXPECT_EQ(C("C2")->DeckSelection, 0);
}

TEST_F(DeckModelTest, DrawDeckQuantities) {
    TDeckList deck(true);
    deck.SetDeckQty(C("C1"), 2);
    deck.SetDeckQty(C("S1"), 1);
    // Setting a quantity for a card already present replaces the quantity in place: C1 stays first
    // with 3, not 5, and DeckSelection follows it.
    deck.SetDeckQty(C("C1"), 3);
    EXPECT_EQ(IDs(deck.Deck), (std::vector<std::string>{"C1", "S1"}));
    EXPECT_EQ(deck.Deck[0]->Qty, 3);
    EXPECT_EQ(C("C1")->DeckSelection, 3);
    deck.RemoveFromDeck(C("C1"));
    EXPECT_EQ(IDs(deck.Deck), (std::vector<std::string>{"S1"}));
    EXPECT_EQ(C("C1")->DeckSelection, 0);
    deck.RemoveFromDeck(C("C2")); // absent: nothing happens
    EXPECT_EQ(deck.Deck.Count(), 1);

    // Only the main deck keeps the selection.
    TDeckList other;
    other.SetDeckQty(C("C2"), 4);
    EXPECT_EQ(C("C2")->DeckSelection, 0);
}

// A repeated AddStory is ignored, and each story counts once in DeckSelection.
TEST_F(DeckModelTest, StoriesAreUniqueAndSelected) {
    TDeckList deck(true);
    deck.AddStory(C("1F1"));
    deck.AddStory(C("1F2"));
    deck.AddStory(C("1F1"));
    EXPECT_EQ(IDs(deck.Stories), (std::vector<std::string>{"1F1", "1F2"}));
    EXPECT_EQ(C("1F2")->DeckSelection, 1);
    deck.RemoveStory(C("1F1"));
    EXPECT_EQ(IDs(deck.Stories), (std::vector<std::string>{"1F2"}));
    EXPECT_EQ(C("1F1")->DeckSelection, 0);
    deck.ClearStories();
    EXPECT_EQ(deck.Stories.Count(), 0);
    EXPECT_EQ(C("1F2")->DeckSelection, 0);
}

// The scratch pad rejects duplicates and is independent of the draw deck. Adding or removing cards
// there leaves DeckSelection alone, so C1 stays at its draw-deck quantity of 2.
TEST_F(DeckModelTest, ScratchPadKeepsCardsAsideWithoutSelection) {
    TDeckList deck(true);
    deck.SetDeckQty(C("C1"), 2);
    deck.AddToScratchPad(C("C1"));
    deck.AddToScratchPad(C("E1"));
    deck.AddToScratchPad(C("C1"));
    EXPECT_EQ(IDs(deck.ScratchPad), (std::vector<std::string>{"C1", "E1"}));
    EXPECT_EQ(deck.Deck.Count(), 1); // still in the draw deck
    EXPECT_EQ(C("C1")->DeckSelection, 2);
    EXPECT_EQ(C("E1")->DeckSelection, 0);
    deck.RemoveFromScratchPad(C("C1"));
    EXPECT_EQ(IDs(deck.ScratchPad), (std::vector<std::string>{"E1"}));
    EXPECT_EQ(C("C1")->DeckSelection, 2);
}

TEST_F(DeckModelTest, StoryPresetsReplaceTheStories) {
    TDeckList deck(true);
    deck.AddStory(C("AARLF5"));
    // Preset 0 names ten cards, but the fixture database holds only three of them, so only those
    // are added. The preset replaces the earlier story, whose selection drops to 0.
    deck.ApplyStoryPreset(0, db); // only 1F1-1F3 exist
    EXPECT_EQ(IDs(deck.Stories), (std::vector<std::string>{"1F1", "1F2", "1F3"}));
    EXPECT_EQ(C("AARLF5")->DeckSelection, 0);
    EXPECT_EQ(C("1F3")->DeckSelection, 1);

    deck.ApplyStoryPreset(DefaultStoryPreset, db);
    ASSERT_EQ(deck.Stories.Count(), 12);
    EXPECT_EQ(deck.Stories[0]->Card->ID, "AARLF1");
    EXPECT_EQ(deck.Stories[11]->Card->ID, "AARLF12");
    EXPECT_EQ(C("1F1")->DeckSelection, 0);

    // A key that names no preset empties the stories rather than leaving them as they were.
    deck.ApplyStoryPreset(3, db); // no such preset
    EXPECT_EQ(deck.Stories.Count(), 0);
}

// The rows follow the order of StoryPresets; Key is matched against SetIndex, and each ID list is
// checked by its size and its two ends.
TEST_F(DeckModelTest, StoryPresetTable) {
    struct Row {
        int Key;
        const char *Caption;
        const char *First;
        const char *Last;
        size_t Count;
    };
    const Row rows[] = {
        {0, "Arkham Edition", "1F1", "1F10", 10},
        {1, "Arkham Premium", "3F1", "3F10", 10},
        {4, "Eldritch Edition", "EEF241", "EEF250", 10},
        {6, "Eldritch Premium", "EPS1", "EPS10", 10},
        {15, "Core Set", "CSF156", "CSF165", 10},
        {28, "Secrets of Arkham", "SOAF51", "SOAF60", 10},
        {48, "The Shifting Sands", "AARLF1", "AARLF12", 12},
    };
    ASSERT_EQ(StoryPresetCount, 7);
    for (int i = 0; i < StoryPresetCount; ++i) {
        const TStoryPreset &p = StoryPresets[i];
        EXPECT_EQ(p.SetIndex, rows[i].Key);
        EXPECT_EQ(StoryPresetCaption(p), rows[i].Caption);
        auto ids = StoryPresetIDs(p);
        ASSERT_EQ(ids.size(), rows[i].Count);
        EXPECT_EQ(ids.front(), rows[i].First);
        EXPECT_EQ(ids.back(), rows[i].Last);
    }
    // Lookup is by SetIndex, and 2 falls between the keys 1 and 4.
    EXPECT_EQ(FindStoryPreset(2), nullptr);
}

// SetDomainsType replaces the domain list with the kind's default cards, skipping any the database
// lacks, while still storing the kind.
TEST_F(DeckModelTest, DomainKindFillsItsDefaultDomainsThatExist) {
    TDeckList deck;
    deck.SetDomainsType(1, db);
    EXPECT_EQ(IDs(deck.Domains), (std::vector<std::string>{"1F11", "1F12", "1F13"}));
    deck.SetDomainsType(5, db); // its third card is not in the database
    EXPECT_EQ(deck.DomainsType, 5);
    EXPECT_EQ(IDs(deck.Domains), (std::vector<std::string>{"EEF251", "EEF252"}));
    deck.SetDomainsType(2, db); // none of its cards exist
    EXPECT_EQ(deck.Domains.Count(), 0);
    deck.SetDomainsType(1, db);
    // Kind 0 clears the domains that kind 1 had just filled.
    deck.SetDomainsType(0, db);
    EXPECT_EQ(deck.DomainsType, 0);
    EXPECT_EQ(deck.Domains.Count(), 0);
}

// Placeholders are matched without regard to case, and the date becomes YYYYMMDD. Characters not
// allowed in file names become "_", control characters are dropped, and unknown or unsupported
// placeholders stay as literal text. An empty result becomes "*".
TEST_F(DeckModelTest, MakeFileName) {
    TDeckList deck;
    deck.EventName = "Cup: Round/1";
    deck.EventDate = TDate{2024, 3, 7};
    deck.PlayerName = "Ana";
    deck.DeckTitle = "Dark <Tide>";
    deck.Team = "T";
    deck.Author = "Au";
    deck.DeckFormat = "Std";
    deck.PlayerID = "42";
    struct Row {
        const char *Template;
        const char *Expected;
    };
    // Row "x[foo" keeps the text because foo is unknown, while "x[player" is replaced. In
    // "what?*|\"\xA4", each of the five characters after "what", the high byte included, becomes
    // one "_".
    const Row rows[] = {
        {"", "*"},
        {"[DATE] - [EVENT] - [PLAYER] ([TITLE])", "20240307 - Cup_ Round_1 - Ana (Dark _Tide_)"},
        {"[title][Unknown]", "Dark _Tide_[Unknown]"},
        {"[team]-[author]-[deckformat]-[playerid]", "T-Au-Std-42"},
        {"a\tb\x01[player]", "abAna"},
        {"x[player", "xAna"}, // without "]" the identifier runs to the end
        {"x[foo", "x[foo"},
        {"what?*|\"\xA4", "what_____"},
        {"[email][website]", "[email][website]"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(deck.MakeFileName(r.Template), r.Expected) << r.Template;

    deck.DeckTitle.clear();
    // The only placeholder expands to nothing, and the lone control characters on the next line
    // are dropped, so both results fall back to "*".
    EXPECT_EQ(deck.MakeFileName("[TITLE]"), "*");
    EXPECT_EQ(deck.MakeFileName("\x01\x02"), "*");
    deck.DeckTitle = "a/b";
    // A known placeholder is replaced even when an unknown one next to it is kept as written.
    EXPECT_EQ(deck.MakeFileName("[TITLE][Foo]"), "a_b[Foo]");
}

TEST_F(DeckModelTest, SortsUseTheDeckSortEngine) {
    TDeckList deck;
    // Each card goes in with quantity 1, so only the sort keys decide the order, and the names in
    // the comments give the expected title order.
    deck.SetDeckQty(C("S1"), 1); // Lantern
    deck.SetDeckQty(C("C3"), 1); // Zelie Moreau
    deck.SetDeckQty(C("C1"), 1); // Abel Harrow
    deck.SetDeckQty(C("E1"), 1); // Sudden Gale
    C("S1")->Faction = TFaction::fcAgency;
    C("C3")->Faction = TFaction::fcAgency;
    C("C1")->Faction = TFaction::fcNeutral;
    C("E1")->Faction = TFaction::fcAgency;
    C("S1")->Number = 9;
    C("C3")->Number = 2;
    C("E1")->Number = 5;
    C("C1")->Number = 1;

    deck.Deck.SortByTitle();
    EXPECT_EQ(IDs(deck.Deck), (std::vector<std::string>{"C1", "S1", "E1", "C3"}));
    // The cards in the agency faction come first here, ordered by Number (2, 5, 9), then the
    // neutral card C1.
    deck.Deck.SortByFactionNumber();
    EXPECT_EQ(IDs(deck.Deck), (std::vector<std::string>{"C3", "E1", "S1", "C1"}));

    // The configured order is prepared again after the fixed orders.
    TDeckSortEngine engine;
    // Every level is cleared first so that only the single key set below decides the order. Card
    // numbers in descending order, 9, 5, 2, 1, give S1, E1, C3, C1.
    for (int level = 0; level < TCardSortEngine::LevelCount; ++level)
        engine.SetKey(level, TSortKey::skNone);
    engine.SetKey(0, TSortKey::skCardNumber);
    engine.SetDirection(0, TSortDirection::sdDescending);
    deck.Deck.SortDeckOrder(engine);
    EXPECT_EQ(IDs(deck.Deck), (std::vector<std::string>{"S1", "E1", "C3", "C1"}));
}
