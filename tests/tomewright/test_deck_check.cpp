// The deck check: the three formats, the copies limit of 3 or 4 and its card-ID
// exceptions, restricted and banned cards, story counts, the warnings and the title sort.
#include "ReportFixtures.h"
#include "uAppLanguages.h"
#include "uDeckCheck.h"
#include "uDeckClasses.h"

#include <gtest/gtest.h>

#include <set>

using namespace reportfix;
using K = TDeckCheckLineKind;

namespace {

// The exact English reason texts, which several tests compare line for line.
const std::string kStoriesReason = "You must have 10 or 12 Stories cards !";
const std::string kIllegalReason = "The deck contains cards which are not tournament legal:";
const std::string kCopiesReason =
    "The deck contains an incorrect number of copies of these cards having same titles:";

// The database starts with twelve story cards, ST1 to ST12, and the deck's event, player and title
// are all set, so no warning heads the report unless a test clears them.
class DeckCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 1; i <= 12; ++i)
            AddCard(db, "ST" + std::to_string(i), TCardType::ctStory, "Story " + std::to_string(i));
        deck.EventName = "Club Night";
        deck.PlayerName = "Ana";
        deck.DeckTitle = "Night Shift";
    }

    TCardInfoItem *NewCard(const std::string &id, const std::string &title) {
        // Each call takes the next collector number, starting at 101, so every new card has its
        // own number.
        return AddCard(db, id, TCardType::ctCharacter, title, TFaction::fcAgency, 13, ++number);
    }
    // Replaces the stories with the first count story cards, one copy each; count can be at most
    // 12, the number of story cards made in SetUp.
    void Stories(int count) {
        deck.Stories.Clear();
        for (int i = 0; i < count; ++i)
            deck.Stories.Add(db.StoryCards[i], 1);
    }
    // count cards of fillers with distinct titles, three copies a line (the last line
    // takes what is left).
    void Fill(int count) {
        // Fill(49) adds sixteen lines of 3 and one of 1, and Fill(50) adds sixteen of 3 and one of
        // 2. Each line has its own title, so no filler reaches the copies limit. FILLn uses the
        // number NewCard is about to take, so FILL101 gets collector number 101.
        while (count > 0) {
            const int qty = count >= 3 ? 3 : count;
            deck.Deck.Add(NewCard("FILL" + std::to_string(number + 1),
                                  "Filler " + std::to_string(number + 1)),
                          qty);
            count -= qty;
        }
    }
    // The expected text of a card line: seven spaces, the collector code, two spaces, then a fixed
    // marker byte before the title when the card is unique.
    static std::string Line(const TCardInfoItem *card) {
        return "       " + card->CollectorCode + "  " + (card->IsUnique() ? "\x95" : "") +
               card->Title;
    }
    // The report in English unless told otherwise.
    std::vector<TDeckCheckLine> Check(bool maxCard3 = true, int language = LANG_ENGLISH) {
        // maxCard3 true sets the copies limit at 3 and false sets it at 4, as the copies tests
        // show.
        return CheckDeck(deck, maxCard3, language);
    }
    // The lines from the heading of a format to the next heading (excluded).
    static std::vector<TDeckCheckLine> Section(const std::vector<TDeckCheckLine> &lines,
                                               int format) {
        std::vector<TDeckCheckLine> out;
        // Headings (Failed or Ok lines) are counted as they pass. Warnings and the blank line
        // before the first heading stay at -1 and are dropped, and the blank line after a format's
        // reasons belongs to that format. In the valid report, Section 0 is the Ok line and the
        // Empty line after it.
        int seen = -1;
        for (const TDeckCheckLine &line : lines) {
            if (line.Kind == K::Failed || line.Kind == K::Ok)
                ++seen;
            if (seen == format)
                out.push_back(line);
        }
        return out;
    }
    // The heading is the first line of a section, and Ok means the format passed.
    static bool Passes(const std::vector<TDeckCheckLine> &lines, int format) {
        return Section(lines, format).front().Kind == K::Ok;
    }
    // Headings and blank lines are dropped, so each list of cards directly follows its reason
    // line.
    static std::vector<std::string> Reasons(const std::vector<TDeckCheckLine> &lines, int format) {
        std::vector<std::string> out;
        for (const TDeckCheckLine &line : Section(lines, format))
            if (line.Kind == K::Reason || line.Kind == K::Card)
                out.push_back(line.Text);
        return out;
    }

    TCardDatabase db;
    TDeckList deck;
    int number = 100;
};

} // namespace

TEST_F(DeckCheckTest, ValidDeckPassesTheThreeFormats) {
    // 10 stories, 49 fillers and one restricted card make 50 cards, the constructed minimum, and a
    // single restricted line is allowed. The report is a blank line before each heading and one
    // after the last.
    Stories(10);
    Fill(49);
    TCardInfoItem *restricted = NewCard("R1", "Restricted One");
    restricted->Restricted = true;
    deck.Deck.Add(restricted, 1);
    const std::vector<TDeckCheckLine> expected = {
        {K::Empty, ""}, {K::Ok, "Constructed format Ok"},
        {K::Empty, ""}, {K::Ok, "Sealed deck format Ok"},
        {K::Empty, ""}, {K::Ok, "Booster draft format Ok"},
        {K::Empty, ""},
    };
    EXPECT_EQ(Check(), expected);
    Stories(12);
    EXPECT_EQ(Check(), expected);
}

TEST_F(DeckCheckTest, ElevenStoriesFailEveryFormatWithTheStoriesReasonFirst) {
    // Eleven stories with 50 cards make the story count the only fault, in all three formats.
    Stories(11);
    Fill(50);
    const auto lines = Check();
    for (int format = 0; format < 3; ++format) {
        EXPECT_FALSE(Passes(lines, format));
        EXPECT_EQ(Reasons(lines, format), std::vector<std::string>{kStoriesReason});
    }
    const std::vector<TDeckCheckLine> constructed = {
        {K::Failed, "Constructed format is incorrect:"},
        {K::Empty, ""},
        {K::Reason, kStoriesReason},
        {K::Empty, ""}};
    EXPECT_EQ(Section(lines, 0), constructed);
    EXPECT_EQ(Section(lines, 1).front().Text, "Sealed deck format is incorrect:");
    EXPECT_EQ(Section(lines, 2).front().Text, "Booster draft format is incorrect:");
}

TEST_F(DeckCheckTest, DeckSizesOfConstructedAndLimitedFormats) {
    // 45 cards are under the 50 of constructed but not under the 40 of sealed and draft; 39 is
    // under both.
    Stories(10);
    Fill(45);
    auto lines = Check();
    EXPECT_EQ(Reasons(lines, 0),
              std::vector<std::string>{"The deck must contain at least 50 cards, there are 45."});
    EXPECT_TRUE(Passes(lines, 1));
    EXPECT_TRUE(Passes(lines, 2));

    deck.Deck.Clear();
    Fill(39);
    lines = Check();
    EXPECT_EQ(Reasons(lines, 1),
              std::vector<std::string>{"The deck must contain at least 40 cards, there are 39."});
    EXPECT_EQ(Reasons(lines, 2),
              std::vector<std::string>{"The deck must contain at least 40 cards, there are 39."});
}

TEST_F(DeckCheckTest, CopiesLimitOfThreeOrFourAppliesToConstructedOnly) {
    // 46 fillers plus 4 copies of Quad make 50 cards, so the copies limit is the only fault. It
    // fails with the limit of 3 and passes with 4, and sealed and draft have no copies limit.
    Stories(10);
    Fill(46);
    TCardInfoItem *four = NewCard("X1", "Quad");
    deck.Deck.Add(four, 4);
    auto lines = Check(true);
    EXPECT_EQ(Reasons(lines, 0), (std::vector<std::string>{kCopiesReason, Line(four)}));
    EXPECT_TRUE(Passes(lines, 1));
    EXPECT_TRUE(Passes(lines, 2));
    EXPECT_TRUE(Passes(Check(false), 0));
}

TEST_F(DeckCheckTest, PrintingsOfOneTitleAreCountedTogetherAndBothListed) {
    Stories(10);
    Fill(46);
    TCardInfoItem *first = NewCard("P1", "Twin");
    TCardInfoItem *second = NewCard("P2", "Twin");
    // The shared TitleKey makes the two printings one title with 2 + 2 = 4 copies, which is over
    // 3. Both printings are listed, in no fixed order, so they are compared as a set.
    second->TitleKey = first->TitleKey;
    deck.Deck.Add(first, 2);
    deck.Deck.Add(second, 2);
    const auto reasons = Reasons(Check(true), 0);
    ASSERT_EQ(reasons.size(), 3u);
    EXPECT_EQ(reasons[0], kCopiesReason);
    EXPECT_EQ(std::set<std::string>(reasons.begin() + 1, reasons.end()),
              (std::set<std::string>{Line(first), Line(second)}));
    EXPECT_TRUE(Passes(Check(false), 0));
}

TEST_F(DeckCheckTest, CardIDExceptionsToTheCopiesLimit) {
    struct TCase {
        const char *ID;
        int32_t Qty;
        bool MaxCard3;
        bool ConstructedPasses;
    };
    // Each case adds its card to 10 stories and 50 fillers. AMMF16 takes up to 8 copies whatever
    // maxCard3 is and fails at 9; 5U129 and 5U132 pass with 20; 5U130 with 4 copies fails under
    // the limit of 3.
    const TCase cases[] = {
        {"AMMF16", 8, true, true},   {"AMMF16", 8, false, true}, {"AMMF16", 9, true, false},
        {"AMMF16", 9, false, false}, {"5U129", 20, true, true},  {"5U132", 20, false, true},
        {"5U130", 4, true, false},
    };
    for (const TCase &c : cases) {
        deck.Deck.Clear();
        Stories(10);
        Fill(50);
        deck.Deck.Add(NewCard(c.ID, std::string("Special ") + c.ID), c.Qty);
        EXPECT_EQ(Passes(Check(c.MaxCard3), 0), c.ConstructedPasses) << c.ID << " x" << c.Qty;
    }
}

TEST_F(DeckCheckTest, TheWideLimitCountsEveryPrintingOfItsTitle) {
    Stories(10);
    Fill(50);
    TCardInfoItem *wide = NewCard("AMMF16", "Wide");
    TCardInfoItem *reprint = NewCard("RP1", "Wide");
    reprint->TitleKey = wide->TitleKey;
    deck.Deck.Add(wide, 6);
    deck.Deck.Add(reprint, 3);
    // The title count is 9: the exception card is over 8, the reprint over 3.
    const auto reasons = Reasons(Check(true), 0);
    // The copies reason, then one line for each printing.
    EXPECT_EQ(reasons.size(), 3u);
}

TEST_F(DeckCheckTest, RestrictedCardsCountLinesNotCopies) {
    // 48 fillers plus three copies of one restricted card pass, because restricted cards are
    // counted by line. A second restricted card with one copy fails every format with the count 2.
    Stories(10);
    Fill(48);
    TCardInfoItem *r1 = NewCard("R1", "Restricted One");
    r1->Restricted = true;
    deck.Deck.Add(r1, 3);
    EXPECT_TRUE(Passes(Check(), 0));
    TCardInfoItem *r2 = NewCard("R2", "Restricted Two");
    r2->Restricted = true;
    deck.Deck.Add(r2, 1);
    const auto lines = Check();
    for (int format = 0; format < 3; ++format)
        EXPECT_EQ(Reasons(lines, format),
                  std::vector<std::string>{"The deck contains 2 different restricted cards."});
}

TEST_F(DeckCheckTest, BannedCardsAreListedSortedByTitleInEveryFormat) {
    Stories(10);
    Fill(50);
    TCardInfoItem *gamma = NewCard("B3", "Gamma");
    TCardInfoItem *beta = NewCard("B2", "beta");
    TCardInfoItem *alpha = NewCard("B1", "Alpha");
    alpha->Uniqueness = TUniqueness::unUnique;
    for (TCardInfoItem *card : {gamma, beta, alpha}) {
        card->TournamentLegal = false;
        deck.Deck.Add(card, 1);
    }
    // The cards go in as Gamma, beta, Alpha and come out Alpha, beta, Gamma, so the sort is not by
    // byte value, under which lowercase beta would come last. Only Alpha is unique, so only its
    // line carries the marker.
    const auto lines = Check();
    const std::vector<std::string> expected = {kIllegalReason, Line(alpha), Line(beta),
                                               Line(gamma)};
    for (int format = 0; format < 3; ++format)
        EXPECT_EQ(Reasons(lines, format), expected) << format;
    EXPECT_EQ(Line(alpha), "       ASM F" + std::to_string(alpha->Number) +
                               "  \x95"
                               "Alpha");
    // The deck's own order is left alone.
    EXPECT_EQ(deck.Deck[deck.Deck.Count() - 1]->Card, alpha);
}

TEST_F(DeckCheckTest, ReasonsComeInTheirFixedOrder) {
    // Three stories and 4 + 1 = 5 cards break every rule at once. Sealed stops at the restricted
    // count because it has no copies limit, so Banned is listed once there and twice in
    // constructed.
    Stories(3);
    TCardInfoItem *banned = NewCard("B1", "Banned");
    banned->TournamentLegal = false;
    banned->Restricted = true;
    TCardInfoItem *other = NewCard("R2", "Other");
    other->Restricted = true;
    deck.Deck.Add(banned, 4);
    deck.Deck.Add(other, 1);
    const auto lines = Check();
    EXPECT_EQ(Reasons(lines, 0),
              (std::vector<std::string>{
                  kStoriesReason, "The deck must contain at least 50 cards, there are 5.",
                  kIllegalReason, Line(banned), "The deck contains 2 different restricted cards.",
                  kCopiesReason, Line(banned)}));
    EXPECT_EQ(Reasons(lines, 1),
              (std::vector<std::string>{kStoriesReason,
                                        "The deck must contain at least 40 cards, there are 5.",
                                        kIllegalReason, Line(banned),
                                        "The deck contains 2 different restricted cards."}));
}

TEST_F(DeckCheckTest, MissingInformationGivesWarningsFirst) {
    // A player name made only of spaces counts as not defined. The warnings come before the first
    // heading, in the order event, player, title, followed by a blank line.
    deck.EventName = "";
    deck.PlayerName = "   ";
    deck.DeckTitle = "";
    Stories(10);
    Fill(50);
    const auto lines = Check();
    const std::vector<TDeckCheckLine> head = {{K::Warning, "The event name is not defined."},
                                              {K::Warning, "The player name is not defined."},
                                              {K::Warning, "The deck title is not defined."},
                                              {K::Empty, ""}};
    EXPECT_EQ(std::vector<TDeckCheckLine>(lines.begin(), lines.begin() + 4), head);
    deck.PlayerName = "Ana";
    // With the player name set, the title warning moves up to the second line, after the event's
    // warning.
    EXPECT_EQ(Check()[1], (TDeckCheckLine{K::Warning, "The deck title is not defined."}));
}

TEST_F(DeckCheckTest, EmptyDeck) {
    // With no stories and no cards, every format gets two reasons; with 12 stories, only the card
    // count is left.
    auto lines = Check();
    EXPECT_EQ(Reasons(lines, 0),
              (std::vector<std::string>{kStoriesReason,
                                        "The deck must contain at least 50 cards, there are 0."}));
    EXPECT_EQ(Reasons(lines, 1),
              (std::vector<std::string>{kStoriesReason,
                                        "The deck must contain at least 40 cards, there are 0."}));
    Stories(12);
    lines = Check();
    EXPECT_EQ(Reasons(lines, 0),
              std::vector<std::string>{"The deck must contain at least 50 cards, there are 0."});
    EXPECT_EQ(Reasons(lines, 2),
              std::vector<std::string>{"The deck must contain at least 40 cards, there are 0."});
}

TEST_F(DeckCheckTest, FrenchTextsAndKindWords) {
    // With 45 cards, the French report fails constructed and passes sealed and draft.
    Stories(10);
    Fill(45);
    const auto lines = Check(true, LANG_FRENCH);
    EXPECT_EQ(Section(lines, 0).front().Text, "Format construit incorrect :");
    EXPECT_EQ(
        Reasons(lines, 0),
        std::vector<std::string>{"Le deck doit contenir au moins 50 cartes, il en contient 45."});
    EXPECT_EQ(Section(lines, 1).front().Text, "Format scell\xE9 Ok");
    EXPECT_EQ(Section(lines, 2).front().Text, "Format draft Ok");

    // DeckCheckKindWord takes no language, and its words are English and lower case.
    const std::pair<K, const char *> words[] = {{K::Warning, "warning"}, {K::Failed, "failed"},
                                                {K::Reason, "reason"},   {K::Card, "card"},
                                                {K::Ok, "ok"},           {K::Empty, "empty"}};
    for (const auto &[kind, word] : words)
        EXPECT_STREQ(DeckCheckKindWord(kind), word);
}

TEST_F(DeckCheckTest, AFormatsVerdictIsItsHeadingItsFirstReasonAndHowManyMore) {
    Stories(11);
    Fill(45);
    const auto lines = Check();
    struct TCase {
        TCheckedFormat Format;
        bool Valid;
        const char *Heading;
        const char *FirstReason;
        int More;
    };
    // Eleven stories and 45 cards: constructed fails twice, the limited formats once.
    const TCase cases[] = {
        {TCheckedFormat::Constructed, false,
         "Constructed format is incorrect:", kStoriesReason.c_str(), 1},
        {TCheckedFormat::Sealed, false, "Sealed deck format is incorrect:", kStoriesReason.c_str(),
         0},
        {TCheckedFormat::Draft, false, "Booster draft format is incorrect:", kStoriesReason.c_str(),
         0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Heading);
        // FormatVerdict reads one format's part of the report: whether its heading is Ok, the
        // heading text, its first reason and how many reasons follow that one.
        const TFormatVerdict v = FormatVerdict(lines, c.Format);
        EXPECT_EQ(v.Valid, c.Valid);
        EXPECT_EQ(v.Heading, c.Heading);
        EXPECT_EQ(v.FirstReason, c.FirstReason);
        EXPECT_EQ(v.MoreReasons, c.More);
    }
    Stories(10);
    // The deck is not cleared, so the 45 fillers plus 5 more make 50 cards with 10 stories; draft
    // is valid and has no first reason.
    Fill(5);
    const TFormatVerdict valid = FormatVerdict(Check(), TCheckedFormat::Draft);
    EXPECT_TRUE(valid.Valid);
    EXPECT_EQ(valid.Heading, "Booster draft format Ok");
    EXPECT_EQ(valid.FirstReason, "");
}
