// The printed deck list's lines: sections, rules, continuation marks at the page limits
// (42 counted lines on the first page, 43 on every other), and the total.
#include "DeckFixtures.h"
#include "uDeckClasses.h"
#include "uPrintClasses.h"

#include <gtest/gtest.h>

using namespace deckfix;
using namespace TPrintLineKind;

namespace {

class PrintLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FillDatabase(db);
        for (int i = 0; i < 100; ++i)
            cards.push_back(AddCard(db, "X" + std::to_string(i), TCardType::ctCharacter,
                                    "Card " + std::to_string(i)));
    }
    // A deck of n draw-deck lines of quantity 1 (and quantity 3 for the first line).
    void FillDeck(int n) {
        for (int i = 0; i < n; ++i)
            deck.SetDeckQty(cards[size_t(i)], i == 0 ? 3 : 1);
    }
    void AddStories(int n) {
        for (int i = 1; i <= n; ++i)
            deck.AddStory(Card(db, "AARLF" + std::to_string(i)));
    }
    // The kinds of the lines as one letter each: T title, S spacer, D domain kind, s story,
    // c card, > continuation, = total.
    std::string Kinds() const {
        std::string s;
        for (const TPrintLineItem &l : lines)
            s += "TSDsc>="[l.Kind];
        return s;
    }
    // Deck lines between continuation marks: the sizes of the pages' deck runs.
    std::vector<int> DeckRuns() const {
        std::vector<int> runs{0};
        for (const TPrintLineItem &l : lines) {
            if (l.Kind == plContinuation)
                runs.push_back(0);
            else if (l.Kind == plDeckCard)
                ++runs.back();
        }
        return runs;
    }
    TCardDatabase db;
    std::vector<TCardInfoItem *> cards;
    TDeckList deck;
    TPrintLineList lines;
};

} // namespace

TEST_F(PrintLinesTest, EmptyDeckPrintsNothing) {
    BuildPrintLines(deck, LANG_ENGLISH, lines);
    EXPECT_EQ(lines.Count(), 0);
}

TEST_F(PrintLinesTest, DomainAndStorySectionsWithoutDrawDeck) {
    deck.SetDomainsType(1, db);
    AddStories(2);
    BuildPrintLines(deck, LANG_ENGLISH, lines);
    // No "Deck" section and no total when the draw deck is empty.
    EXPECT_EQ(Kinds(), "TDSTssS");
    EXPECT_EQ(lines.Items(0).Caption, "Domains");
    EXPECT_TRUE(lines.Items(0).TopLine);
    EXPECT_EQ(lines.Items(1).Caption, "Arkham Investigator");
    EXPECT_TRUE(lines.Items(1).BottomLine);
    EXPECT_EQ(lines.Items(3).Caption, "Stories");
    EXPECT_EQ(lines.Items(4).Index, 0);
    EXPECT_EQ(lines.Items(5).Index, 1);
    EXPECT_FALSE(lines.Items(4).BottomLine);
    EXPECT_TRUE(lines.Items(5).BottomLine) << "the last story closes the frame";
    EXPECT_EQ(lines.Items(2).Index, -1);
}

TEST_F(PrintLinesTest, SectionTitlesFollowTheLanguageButDeckDoesNot) {
    deck.SetDomainsType(1, db);
    AddStories(1);
    FillDeck(1);
    BuildPrintLines(deck, LANG_FRENCH, lines);
    std::vector<std::string> titles;
    for (const TPrintLineItem &l : lines)
        if (l.Kind == plSectionTitle)
            titles.push_back(l.Caption);
    EXPECT_EQ(titles,
              (std::vector<std::string>{Msg(66, LANG_FRENCH), Msg(67, LANG_FRENCH), "Deck"}));
}

TEST_F(PrintLinesTest, PageLimitsAndContinuationMarks) {
    struct Case {
        const char *Name;
        int Domain, Stories, DeckLines;
        std::vector<int> Runs;
    };
    const Case cases[] = {
        {"short deck", 0, 0, 10, {10}},
        {"exactly one page", 0, 0, 42, {42}},
        {"one line more", 0, 0, 43, {42, 1}},
        {"hundred cards", 0, 0, 100, {42, 43, 15}},
        {"second page exactly full", 0, 0, 85, {42, 43}},
        {"third page starts", 0, 0, 86, {42, 43, 1}},
        // 3 domain lines + 12 stories + title and spacer = 17 counted lines before the deck.
        {"domain and 12 stories", 1, 12, 26, {25, 1}},
        {"domain only", 1, 0, 40, {39, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        deck.Clear();
        if (c.Domain)
            deck.SetDomainsType(c.Domain, db);
        AddStories(c.Stories);
        FillDeck(c.DeckLines);
        BuildPrintLines(deck, LANG_ENGLISH, lines);
        EXPECT_EQ(DeckRuns(), c.Runs);
        // Deck lines keep their order, and every page's first deck line carries a top rule.
        int next = 0;
        bool pageStart = c.Domain == 0 && c.Stories == 0;
        for (const TPrintLineItem &l : lines) {
            if (l.Kind == plContinuation) {
                EXPECT_TRUE(l.BottomLine);
                pageStart = true;
            } else if (l.Kind == plDeckCard) {
                EXPECT_EQ(l.Index, next++);
                EXPECT_EQ(l.TopLine, pageStart) << "deck line " << l.Index;
                pageStart = false;
            }
        }
        EXPECT_EQ(next, c.DeckLines);
        ASSERT_GT(lines.Count(), 0);
        EXPECT_EQ(lines.Items(lines.Count() - 1).Kind, plTotal);
        EXPECT_TRUE(lines.Items(lines.Count() - 1).BottomLine);
    }
}

TEST_F(PrintLinesTest, RebuildingStartsAfresh) {
    FillDeck(50);
    BuildPrintLines(deck, LANG_ENGLISH, lines);
    deck.Clear();
    FillDeck(2);
    BuildPrintLines(deck, LANG_ENGLISH, lines);
    EXPECT_EQ(Kinds(), "Tcc=");
}

TEST_F(PrintLinesTest, TotalIsTheSumOfQuantities) {
    FillDeck(5);
    EXPECT_EQ(PrintTotalQuantity(deck), 3 + 4);
    deck.Clear();
    EXPECT_EQ(PrintTotalQuantity(deck), 0);
    // Quantities of a deck file can be anything positive: the sum does not wrap.
    deck.SetDeckQty(cards[0], 2000000000);
    deck.SetDeckQty(cards[1], 2000000000);
    EXPECT_EQ(PrintTotalQuantity(deck), 4000000000LL);
}

TEST_F(PrintLinesTest, ItemsOutsideTheListAreRefused) {
    FillDeck(1);
    BuildPrintLines(deck, LANG_ENGLISH, lines);
    EXPECT_THROW(lines.Items(-1), EAppError);
    EXPECT_THROW(lines.Items(lines.Count()), EAppError);
}
