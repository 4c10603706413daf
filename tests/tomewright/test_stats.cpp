// Deck statistics: counts, histograms, the "+X" display texts, subtype and keyword counts,
// the statistics grid; draw probabilities against exact values, the starting-hand labels
// and the probability engine.
#include "ReportFixtures.h"
#include "uAppLanguages.h"
#include "uDeckClasses.h"
#include "uStatsClasses.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

using namespace reportfix;

namespace {

// Each test gets its own card database and runs with the formatting locale set to "en_US", so
// every expected number text uses a period as decimal separator. TearDown sets "" back so later
// tests see the locale taken from the environment again.
class StatsTest : public ::testing::Test {
  protected:
    void SetUp() override { SetUserFormatLocale("en_US"); }
    void TearDown() override { SetUserFormatLocale(""); }
    // Adds a character to db with its cost given as text, so "X", "12" or "-" can be fed in. Skill
    // is fixed at "1", so skill sums equal the number of copies unless a test calls SetSkill
    // afterwards. Faction defaults to Agency, which lands in statistics column 1.
    TCardInfoItem *Character(const std::string &id, const std::string &cost,
                             int faction = TFaction::fcAgency) {
        TCardInfoItem *c = AddCard(db, id, TCardType::ctCharacter, "Char " + id, faction);
        SetCost(c, cost);
        SetSkill(c, "1");
        return c;
    }
    // Computes on a fresh TCardStats each call, so no result carries over from an earlier deck.
    TCardStats Stats(const TDeckList &deck) {
        TCardStats stats;
        stats.Compute(deck);
        return stats;
    }
    // Character and the AddCard calls in the tests create their cards in this database.
    TCardDatabase db;
};

// Exact binomial coefficient (0 outside the range), exact for the sizes used here.
__int128 Binomial(int64_t a, int64_t b) {
    // Negative arguments and b > a give 0. The expected probabilities rely on this when a hand
    // cannot hold the wanted cards.
    if (a < 0 || b < 0 || b > a)
        return 0;
    __int128 c = 1;
    for (int64_t i = 0; i < b; ++i)
        c = c * (a - i) / (i + 1);
    return c;
}

} // namespace

// Bucket 0 is kept for "X" values. Values 0 to 9 go to bucket value + 1, everything from 10 up
// shares bucket 11, and negative values get -1, meaning no bucket. That makes 12 buckets in all,
// so label index 12 is out of range and yields an empty string.
TEST(HistogramTest, BucketsAndLabels) {
    const std::pair<int32_t, int> cases[] = {{-1, -1}, {0, 1},   {3, 4},    {9, 10},
                                             {10, 11}, {12, 11}, {1000, 11}};
    for (const auto &[value, bucket] : cases)
        EXPECT_EQ(HistogramBucketOf(value), bucket) << value;
    std::string labels;
    for (int i = 0; i < HistogramBucketCount; ++i)
        labels += std::string(HistogramBucketLabel(i)) + " ";
    // The trailing space comes from the loop appending one after every label.
    EXPECT_EQ(labels, "X 0 1 2 3 4 5 6 7 8 9 10+ ");
    EXPECT_STREQ(HistogramBucketLabel(12), "");
}

// Two copies cost "X" and one costs 3: the sum is 3 and the X marks the text with "+X". The X
// copies go to bucket 0 and the cost-3 copy to bucket 3 + 1 = 4.
TEST_F(StatsTest, XCostAddsPlusXToTheDisplayText) {
    TDeckList deck;
    deck.Deck.Add(Character("C1", "X"), 2);
    deck.Deck.Add(Character("C2", "3"), 1);
    const TCardStats stats = Stats(deck);
    EXPECT_EQ(stats.DisplayText(TStatKind::skCharacterCost, 0), "3+X");
    EXPECT_EQ(stats.DisplayText(TStatKind::skCharacterCost, 1), "3+X"); // Agency is column 1
    EXPECT_EQ(stats.DisplayText(TStatKind::skTotalCost, 0), "3+X");
    // A count kind keeps the plain number even though X costs are in the deck.
    EXPECT_EQ(stats.DisplayText(TStatKind::skCharacters, 0), "3");
    // Value gives the numeric sum only; the X lives in the display text alone.
    EXPECT_EQ(stats.Value(TStatKind::skCharacterCost, 0), 3);
    EXPECT_EQ(stats.Total().CharacterCost.Bucket(0), 2);
    EXPECT_EQ(stats.Total().CharacterCost.Bucket(4), 1); // bucket "3"
    // A zero sum with "X" keeps its text; a zero count shows nothing.
    TDeckList onlyX;
    onlyX.Deck.Add(Character("C3", "X"), 1);
    const TCardStats x = Stats(onlyX);
    // A sum of 0 still shows as "0+X" because an X copy was seen, whereas kinds that counted
    // nothing show "".
    EXPECT_EQ(x.DisplayText(TStatKind::skCharacterCost, 0), "0+X");
    EXPECT_EQ(x.DisplayText(TStatKind::skSupports, 0), "");
    EXPECT_EQ(x.DisplayText(TStatKind::skSupportCost, 0), "");
    EXPECT_EQ(x.DisplayText(TStatKind::skTerror, 0), "");
    // StatKindCount and -1 lie just outside the valid kind range. Value with kind 99 falls back to
    // 0 rather than failing.
    EXPECT_EQ(x.DisplayText(StatKindCount, 0), "");
    EXPECT_EQ(x.DisplayText(-1, 0), "");
    EXPECT_EQ(x.Value(99, 0), 0);
}

// The character costs 2 with skill X, and the event costs X. Skill and event cost each show "0+X"
// on their own. The character cost stays "2" because its own kind saw no X, and the total cost
// joins both into "2+X".
TEST_F(StatsTest, SkillXAndTheFourCostKindsEachCarryTheirOwnX) {
    TCardInfoItem *c = Character("C1", "2");
    SetSkill(c, "X");
    TCardInfoItem *e = AddCard(db, "E1", TCardType::ctEvent, "Gale");
    SetCost(e, "X");
    TDeckList deck;
    deck.Deck.Add(c, 1);
    deck.Deck.Add(e, 1);
    const TCardStats stats = Stats(deck);
    EXPECT_EQ(stats.DisplayText(TStatKind::skSkill, 0), "0+X");
    EXPECT_EQ(stats.DisplayText(TStatKind::skCharacterCost, 0), "2");
    EXPECT_EQ(stats.DisplayText(TStatKind::skEventCost, 0), "0+X");
    EXPECT_EQ(stats.DisplayText(TStatKind::skTotalCost, 0), "2+X");
    // Kinds without an "X" rule never show it.
    EXPECT_EQ(stats.DisplayText(TStatKind::skEvents, 0), "1");
}

// Cost 12 twice and cost 10 once all land in bucket 11, yet the sum uses their face values: 2 * 12
// + 10 = 34. A cost of "-" is no number: the three supports are counted but enter no bucket and no
// sum, so their cost text is empty.
TEST_F(StatsTest, HighCostsGoToTheLastBucketAndNonNumbersToNone) {
    TDeckList deck;
    deck.Deck.Add(Character("C1", "12"), 2);
    deck.Deck.Add(Character("C2", "10"), 1);
    TCardInfoItem *s = AddCard(db, "S1", TCardType::ctSupport, "Lantern");
    SetCost(s, "-");
    deck.Deck.Add(s, 3);
    const TCardStats stats = Stats(deck);
    const TCardStatsItem &total = stats.Total();
    EXPECT_EQ(total.CharacterCost.Bucket(11), 3);
    EXPECT_EQ(total.CharacterCost.Sum, 34);
    EXPECT_EQ(total.Supports, 3);
    int32_t supportBuckets = 0;
    for (int i = 0; i < HistogramBucketCount; ++i)
        supportBuckets += total.SupportCost.Bucket(i);
    EXPECT_EQ(supportBuckets, 0);
    EXPECT_EQ(total.SupportCost.Sum, 0);
    // 3 characters plus 3 supports.
    EXPECT_EQ(stats.DisplayText(TStatKind::skTotalCards, 0), "6");
    EXPECT_EQ(stats.DisplayText(TStatKind::skSupportCost, 0), "");
}

// With SetIcons(c, 1, 2, 0, 1) and two copies, the values read terror 2, combat 4, arcane 0 and
// investigation 2, so the arguments run in that order. Skill 4 times 2 copies gives 8. With 1 + 2
// + 0 + 1 = 4 icons per copy, both copies go to bucket 5.
TEST_F(StatsTest, CharacterIconsAndSkillHistograms) {
    TCardInfoItem *c = Character("C1", "1");
    SetSkill(c, "4");
    SetIcons(c, 1, 2, 0, 1);
    TDeckList deck;
    deck.Deck.Add(c, 2);
    const TCardStats stats = Stats(deck);
    EXPECT_EQ(stats.Value(TStatKind::skSkill, 0), 8);
    EXPECT_EQ(stats.Value(TStatKind::skTerror, 0), 2);
    EXPECT_EQ(stats.Value(TStatKind::skCombat, 0), 4);
    EXPECT_EQ(stats.Value(TStatKind::skArcane, 0), 0);
    EXPECT_EQ(stats.Value(TStatKind::skInvestigation, 0), 2);
    EXPECT_EQ(stats.Value(TStatKind::skTotalIcons, 0), 8);
    EXPECT_EQ(stats.Total().CharacterIcons.Bucket(5), 2); // 4 icons
    // The chart of kind 15 adds the four icon histograms: arcane 0 counts in bucket "0".
    const TStatsHistogram icons = stats.Total().KindHistogram(TStatKind::skTotalIcons);
    EXPECT_EQ(icons.Bucket(1), 2); // arcane 0
    EXPECT_EQ(icons.Bucket(2), 4); // terror 1 and investigation 1
    EXPECT_EQ(icons.Bucket(3), 2); // combat 2
    // A kind without a histogram of its own returns an empty one.
    EXPECT_EQ(stats.Total().KindHistogram(TStatKind::skCharacters).Bucket(0), 0);
}

// Columns 1 to 9 map one to one onto the factions and back. The faction with column c gets c
// copies, so each column holds its own number and the total is 1 + 2 + ... + 9 = 45.
TEST_F(StatsTest, FactionColumnsAndTheTotal) {
    const std::pair<int, int> columns[] = {
        {TFaction::fcAgency, 1},         {TFaction::fcMerrask, 2},   {TFaction::fcHastur, 3},
        {TFaction::fcMiskatonic, 4},     {TFaction::fcNeutral, 5},   {TFaction::fcShubNiggurath, 6},
        {TFaction::fcSilverTwilight, 7}, {TFaction::fcSyndicate, 8}, {TFaction::fcYogSothoth, 9}};
    TDeckList deck;
    int n = 0;
    for (const auto &[faction, column] : columns) {
        EXPECT_EQ(FactionStatsColumn(faction), column);
        EXPECT_EQ(StatsColumnFaction(column), faction);
        // Card IDs are built from the faction number so each line is a distinct card.
        deck.Deck.Add(Character("C" + std::to_string(faction), "1", faction), ++n);
    }
    // The unknown faction has column 0, and column 0 or any column past 9 maps back to faction 0.
    EXPECT_EQ(FactionStatsColumn(TFaction::fcUnknown), 0);
    EXPECT_EQ(StatsColumnFaction(0), 0);
    EXPECT_EQ(StatsColumnFaction(10), 0);
    const TCardStats stats = Stats(deck);
    n = 0;
    for (const auto &[faction, column] : columns)
        EXPECT_EQ(stats.Value(TStatKind::skCharacters, column), ++n) << column;
    EXPECT_EQ(stats.Value(TStatKind::skCharacters, 0), 45);
    EXPECT_EQ(stats.Value(TStatKind::skCharacters, 10), 45); // any other number is the total
}

// Subtype and keyword counts count deck lines, not copies. Three copies of ally and two of stray
// both carry subtype 14, giving 2; only ally has keyword 3, giving 1. Indexes 75 and -1 give 0.
TEST_F(StatsTest, SubtypesAndKeywordsCountLinesWhateverTheFaction) {
    TCardInfoItem *ally = Character("C1", "1");
    ally->Subtypes.set(14);
    ally->Keywords.set(3);
    TCardInfoItem *stray = Character("C2", "2", TFaction::fcUnknown);
    stray->Subtypes.set(14);
    TDeckList deck;
    deck.Deck.Add(ally, 3);
    deck.Deck.Add(stray, 2);
    const TCardStats stats = Stats(deck);
    EXPECT_EQ(stats.SubtypeCount(14), 2);
    EXPECT_EQ(stats.KeywordCount(3), 1);
    EXPECT_EQ(stats.SubtypeCount(75), 0);
    EXPECT_EQ(stats.KeywordCount(-1), 0);
    // The faction-0 card is in no other count.
    EXPECT_EQ(stats.Value(TStatKind::skCharacters, 0), 3);
    // Three copies of ally at cost 1. Counting stray's two copies at cost 2 would have made 7.
    EXPECT_EQ(stats.Value(TStatKind::skCharacterCost, 0), 3);
}

// The TCardList overload takes each card once, with no quantity. That gives 2 cards, the
// conspiracy in the Hastur column 3, and a character cost of 5 from the single entry.
TEST_F(StatsTest, CardListCountsEachCardOnceAndEmptyDeckIsBlank) {
    TCardList list;
    list.Add(Character("C1", "5"));
    list.Add(AddCard(db, "K1", TCardType::ctConspiracy, "Pact", TFaction::fcHastur));
    TCardStats stats;
    stats.Compute(list);
    EXPECT_EQ(stats.Value(TStatKind::skTotalCards, 0), 2);
    EXPECT_EQ(stats.Value(TStatKind::skConspiracies, 3), 1);
    EXPECT_EQ(stats.Value(TStatKind::skCharacterCost, 0), 5);

    // An empty deck leaves every kind and column blank, while the message built from its total
    // still shows the number 0.
    TDeckList empty;
    const TCardStats none = Stats(empty);
    for (int kind = 0; kind < StatKindCount; ++kind)
        for (int column = 0; column < StatsColumnCount; ++column)
            EXPECT_EQ(none.DisplayText(kind, column), "");
    EXPECT_EQ(MsgFmt(97, LANG_ENGLISH, {none.Total().TotalCards()}), "Deck cards: 0");
}

TEST_F(StatsTest, QuantitiesBeyondTheIntegerRangeStopAtTheLargestCount) {
    // 24 lines of 2147483647 copies: every count and sum stops at the largest 32-bit value
    // instead of wrapping to a negative one ("Deck cards: -24").
    TDeckList deck;
    // Each of the 24 lines holds the 32-bit maximum, so any wrap would surface as a negative value
    // in the loop below.
    for (int n = 0; n < 24; ++n)
        deck.Deck.Add(Character("C" + std::to_string(n), "12"), 2147483647);
    const TCardStats stats = Stats(deck);
    constexpr int32_t kMax = 2147483647;
    // The true count would be 24 * 2147483647; the value stops at kMax.
    EXPECT_EQ(stats.Value(TStatKind::skCharacters, 0), kMax);
    EXPECT_EQ(stats.Total().TotalCards(), kMax);
    EXPECT_EQ(MsgFmt(97, LANG_ENGLISH, {stats.Total().TotalCards()}), "Deck cards: 2147483647");
    // Checks every cell, sums and icon counts included, for a negative result.
    for (int kind = 0; kind < StatKindCount; ++kind)
        for (int column = 0; column < StatsColumnCount; ++column)
            EXPECT_GE(stats.Value(kind, column), 0) << kind << " " << column;

    // Two lines of 2,000,000,000 sum to 4,000,000,000, just past the limit, so one overflowing
    // addition is enough to reach the ceiling.
    TDeckList two;
    two.Deck.Add(Character("D1", "12"), 2000000000);
    two.Deck.Add(Character("D2", "12"), 2000000000);
    EXPECT_EQ(Stats(two).Value(TStatKind::skCharacters, 0), kMax);
}

// Grid row 0 holds the column headers and column 0 the row labels. Grid column c shows statistics
// column c - 1, so column 1 is the total, 2 is Agency and 10 is Yog-Sothoth. Row 16, "Total
// icons", matches kind 15 above, one higher.
TEST_F(StatsTest, StatisticsGrid) {
    TDeckList deck;
    deck.Deck.Add(Character("C1", "X", TFaction::fcMerrask), 2);
    const TCardStats stats = Stats(deck);
    EXPECT_EQ(StatsGridText(stats, 0, 1, LANG_ENGLISH), "Total");
    EXPECT_EQ(StatsGridText(stats, 0, 2, LANG_ENGLISH), "Agency");
    EXPECT_EQ(StatsGridText(stats, 0, 10, LANG_ENGLISH), "Yog-Sothoth");
    const std::pair<int, const char *> labels[] = {
        {1, "Characters count"}, {5, "Total card count"},      {10, "Total costs"},
        {11, "Skill"},           {12, "Terror icons"},         {15, "Investigation icons"},
        {16, "Total icons"},     {17, "Subtypes (see graph)"}, {18, "Keywords (see graph)"}};
    for (const auto &[row, label] : labels)
        EXPECT_EQ(StatsGridText(stats, row, 0, LANG_ENGLISH), label) << row;
    // The total holds the two copies. The Agency column has none and shows "" rather than "0".
    EXPECT_EQ(StatsGridText(stats, 1, 1, LANG_ENGLISH), "2");
    EXPECT_EQ(StatsGridText(stats, 1, 2, LANG_ENGLISH), "");
    EXPECT_EQ(StatsGridText(stats, 1, 3, LANG_ENGLISH), "2"); // Merrask: statistics column 2
    // Row 6 in the Merrask column shows the X cost as "0+X".
    EXPECT_EQ(StatsGridText(stats, 6, 3, LANG_ENGLISH), "0+X");
    // The subtype and keyword rows carry only a label, with no value. Row 19 is past the last row
    // and gives "".
    EXPECT_EQ(StatsGridText(stats, 17, 1, LANG_ENGLISH), "");
    EXPECT_EQ(StatsGridText(stats, 19, 0, LANG_ENGLISH), "");
    // Row labels follow the requested language.
    EXPECT_EQ(StatsGridRowLabel(16, LANG_FRENCH), "Total d'icones");
}

// ---------------------------------------------------------------------------------------
// Probabilities

TEST(DrawProbabilityTest, WorkedValues) {
    // These values fit k * C(N - k, n - 1) / C(N, n), the chance that exactly one of k copies is
    // among n cards drawn from N. For k = 1 it reduces to n / N, as in 8 / 40 = 0.2. The result is
    // a fraction, not a percent.
    EXPECT_NEAR(static_cast<double>(DrawProbability(40, 8, 1)), 0.2, 1e-15);
    EXPECT_NEAR(static_cast<double>(DrawProbability(50, 8, 1)), 0.16, 1e-15);
    EXPECT_NEAR(static_cast<double>(DrawProbability(10, 3, 1)), 0.3, 1e-15);
    // C(N, n) = 0 gives 100; any other binomial out of its range gives 0.
    EXPECT_EQ(DrawProbability(5, 6, 1), 100.0L);
    EXPECT_EQ(DrawProbability(5, -1, 1), 100.0L);
    // k = 0 gives a zero factor, and n = 0 asks for C(4, -1); both give 0.
    EXPECT_EQ(DrawProbability(5, 3, 0), 0.0L);
    EXPECT_EQ(DrawProbability(5, 0, 1), 0.0L);
    EXPECT_EQ(DrawProbability(5, 5, 2), 0.0L); // n - 1 > N - k: the other copy must come
    // 2 * C(3, 3) / C(5, 4) = 2 / 5.
    EXPECT_NEAR(static_cast<double>(DrawProbability(5, 4, 2)), 0.4, 1e-15); // the last card allowed
}

// Compares with the exact rational value as a ratio, so the tolerance is relative. The n loop
// stops where n - 1 > N - k, past which the numerator binomial is 0.
TEST(DrawProbabilityTest, MatchesExactRationalValuesForSmallAndLargeDecks) {
    for (int32_t N : {1, 2, 9, 12, 40, 60, 300, 800}) {
        for (int32_t k = 1; k <= 4 && k <= N; ++k) {
            for (int32_t n = 1; n <= 8 && n - 1 <= N - k; ++n) {
                const __int128 num = k * Binomial(N - k, n - 1);
                const __int128 den = Binomial(N, n);
                const long double exact =
                    static_cast<long double>(num) / static_cast<long double>(den);
                const long double p = DrawProbability(N, n, k);
                EXPECT_NEAR(static_cast<double>(p / exact), 1.0, 1e-15)
                    << N << " " << n << " " << k;
            }
        }
    }
}

// Builds each expected text from integers only, then compares it with the formatted floating
// result for every deck size from 9 to 60.
TEST(DrawProbabilityTest, TwoDecimalTextsAgreeWithExactRounding) {
    SetUserFormatLocale("en_US");
    for (int32_t N = 9; N <= 60; ++N)
        for (int32_t k = 1; k <= 3; ++k)
            for (int32_t n = 1; n <= 8 && n * k <= N; ++n) {
                const __int128 num = k * Binomial(N - k, n - 1);
                const __int128 den = Binomial(N, n);
                // Hundredths of a percent, rounded half up: round(10000 num / den).
                if ((20000 * num) % (2 * den) == den)
                    continue; // an exact half: either way
                // Adding den before dividing by 2 den adds one half, then truncates. For N = 40, n
                // = 8, k = 1 the ratio is 0.2, so rounded = floor(2000.5) = 2000 and the text is
                // "20.00".
                const __int128 rounded = (20000 * num + den) / (2 * den);
                const long long whole = static_cast<long long>(rounded / 100);
                // Cents below 10 get a leading zero, as in "4.05".
                const long long cents = static_cast<long long>(rounded % 100);
                const std::string expected =
                    std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
                EXPECT_EQ(FormatTwoDecimals(DrawProbability(N, n, k) * 100), expected)
                    << N << " " << n << " " << k;
            }
    SetUserFormatLocale("");
}

// For decks up to 100000 cards, three copies must give a finite fraction strictly between 0 and 1,
// and one copy must still equal 8 / N to within 1e-17.
TEST(DrawProbabilityTest, NoOverflowForDecksOfSeveralHundredCards) {
    for (int32_t N : {171, 500, 1000, 100000}) {
        const long double p = DrawProbability(N, 8, 3);
        EXPECT_TRUE(std::isfinite(static_cast<double>(p)));
        EXPECT_GT(p, 0.0L);
        EXPECT_LT(p, 1.0L);
        EXPECT_NEAR(static_cast<double>(DrawProbability(N, 8, 1)), 8.0 / N, 1e-17);
    }
}

TEST(DrawProbabilityTest, AtLeastOneCopy) {
    // Exactly one copy and at least one copy side by side: the second is never smaller,
    // and the two agree when a single copy is in the deck.
    SetUserFormatLocale("en_US");
    struct TCase {
        int32_t N, n, k;
        const char *Exactly;
        const char *AtLeast;
    };
    // "-" in Exactly marks a case checked only for at least one copy.
    const TCase cases[] = {
        {52, 8, 3, "34.24", "40.07"}, // 3 copies in 52 cards, an 8-card hand
        {40, 8, 1, "20.00", "20.00"},
        {40, 8, 3, "40.16", "49.80"},
        {10, 1, 2, "20.00", "20.00"},  // one card drawn: exactly one is at least one
        {12, 10, 3, "4.55", "100.00"}, // only 2 cards left out: a copy cannot be missed
        {5, 4, 2, "40.00", "100.00"},
        {60, 8, 4, "-", "44.48"}, // not shown by the windows, computed all the same
    };
    for (const TCase &c : cases) {
        if (std::string(c.Exactly) != "-") {
            EXPECT_EQ(FormatTwoDecimals(DrawProbability(c.N, c.n, c.k) * 100), c.Exactly)
                << c.N << " " << c.n << " " << c.k;
        }
        EXPECT_EQ(FormatTwoDecimals(DrawAtLeastOneProbability(c.N, c.n, c.k) * 100), c.AtLeast)
            << c.N << " " << c.n << " " << c.k;
    }
    // Nothing to find, nothing drawn, or more copies than cards.
    EXPECT_EQ(DrawAtLeastOneProbability(40, 8, 0), 0.0L);
    EXPECT_EQ(DrawAtLeastOneProbability(40, 0, 3), 0.0L);
    // Three copies in a 2-card deck, or an empty deck, also give 0.
    EXPECT_EQ(DrawAtLeastOneProbability(2, 1, 3), 0.0L);
    EXPECT_EQ(DrawAtLeastOneProbability(0, 8, 1), 0.0L);
    // Checked against 1 - C(N-k, n) / C(N, n) in integers, small and large decks.
    for (int32_t N : {3, 9, 40, 300, 800})
        for (int32_t k = 1; k <= 3 && k <= N; ++k)
            for (int32_t n = 1; n <= 8 && n <= N - k; ++n) {
                // none is the chance that no copy is among the n cards. n runs only up to N - k,
                // so C(N - k, n) stays positive.
                const long double none = static_cast<long double>(Binomial(N - k, n)) /
                                         static_cast<long double>(Binomial(N, n));
                EXPECT_NEAR(static_cast<double>(DrawAtLeastOneProbability(N, n, k)),
                            static_cast<double>(1 - none), 1e-15)
                    << N << " " << n << " " << k;
                // At least one copy never comes out below exactly one, allowing 1e-15 for
                // rounding.
                EXPECT_GE(DrawAtLeastOneProbability(N, n, k) + 1e-15L, DrawProbability(N, n, k));
            }
    SetUserFormatLocale("");
}

// Locales with a comma separator give "20,00", and "C" and "POSIX" give a period. A locale with an
// encoding suffix is read by its language and region.
TEST(FormatTest, DecimalSeparatorFollowsTheLocale) {
    const std::pair<const char *, const char *> cases[] = {{"en_US", "20.00"},
                                                           {"fr_FR", "20,00"},
                                                           {"de_DE.UTF-8", "20,00"},
                                                           {"C", "20.00"},
                                                           {"POSIX", "20.00"}};
    for (const auto &[locale, text] : cases) {
        SetUserFormatLocale(locale);
        EXPECT_EQ(FormatTwoDecimals(20), text) << locale;
    }
    SetUserFormatLocale("fr_FR");
    // 16.666666 rounds up to "16,67" and 0.004 down to "0,00"; 100 keeps two decimals.
    EXPECT_EQ(FormatTwoDecimals(16.666666L), "16,67");
    EXPECT_EQ(FormatTwoDecimals(0.004L), "0,00");
    EXPECT_EQ(FormatTwoDecimals(100), "100,00");
    // Without a setting, the environment decides: LC_ALL first, then LC_NUMERIC, then LANG.
    SetUserFormatLocale("");
    // LC_ALL is saved and restored so the change to the environment does not reach later tests.
    const char *saved = std::getenv("LC_ALL");
    const std::string savedValue = saved ? saved : "";
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // The reported locale drops the ".UTF-8" suffix. "C" reports "en_US_POSIX" with a period.
    EXPECT_EQ(UserFormatLocale("LC_NUMERIC"), "fr_FR");
    EXPECT_EQ(DecimalSeparator(), ",");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(UserFormatLocale("LC_NUMERIC"), "en_US_POSIX");
    EXPECT_EQ(DecimalSeparator(), ".");
    if (saved)
        ::setenv("LC_ALL", savedValue.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

// The figures fit an 8-card hand: 8 / 40 = 20.00 % and 8 / 50 = 16.00 %. A deck of 0 shows "-"
// everywhere. Decks of 5 or 8 cards fit wholly in the hand and give 100 %. At 11 cards only the
// one-copy label is filled: 8 / 11 = 72.73 %.
TEST(StartingHandTest, Labels) {
    SetUserFormatLocale("en_US");
    struct TCase {
        int32_t Total;
        const char *L1;
        const char *L2;
        const char *L3;
    };
    const TCase cases[] = {
        {0, "x 1 = -", "x 2 = -", "x 3 = -"},
        {5, "x 1 = 100.00 %", "x 2 = 100.00 %", "x 3 = 100.00 %"},
        {8, "x 1 = 100.00 %", "x 2 = 100.00 %", "x 3 = 100.00 %"},
        {11, "x 1 = 72.73 %", "x 2 = -", "x 3 = -"},
        {40, "x 1 = 20.00 %", "x 2 = 32.82 %", "x 3 = 40.16 %"},
        {50, "x 1 = 16.00 %", "x 2 = 27.43 %", "x 3 = 35.14 %"},
    };
    for (const TCase &c : cases) {
        const auto labels = StartingHandLabels(c.Total);
        EXPECT_EQ(labels[0], c.L1) << c.Total;
        EXPECT_EQ(labels[1], c.L2) << c.Total;
        EXPECT_EQ(labels[2], c.L3) << c.Total;
    }
    // These pin the boundaries: the two-copy label first shows a figure at 12 cards, and the
    // three-copy label at 18.
    EXPECT_NE(StartingHandLabels(12)[1], "x 2 = -");
    EXPECT_EQ(StartingHandLabels(17)[2], "x 3 = -");
    EXPECT_NE(StartingHandLabels(18)[2], "x 3 = -");
    SetUserFormatLocale("fr_FR");
    // The figure follows the locale's separator.
    EXPECT_EQ(StartingHandLabels(5)[0], "x 1 = 100,00 %");
    EXPECT_EQ(StartingHandLabels(40)[0], "x 1 = 20,00 %");
    SetUserFormatLocale("");
}

// At 12 cards, one copy gives 8 / 12 = 66.67 %, and two copies give at least one with 1 - C(10, 8)
// / C(12, 8) = 1 - 45 / 495 = 90.91 %.
TEST(StartingHandTest, AtLeastOneBesideEachLabel) {
    SetUserFormatLocale("en_US");
    struct TCase {
        int32_t Total;
        std::array<const char *, 3> Texts;
    };
    const TCase cases[] = {
        {0, {"-", "-", "-"}},
        {5, {"100.00 %", "100.00 %", "100.00 %"}},
        {8, {"100.00 %", "100.00 %", "100.00 %"}},
        {11, {"72.73 %", "-", "-"}},
        {12, {"66.67 %", "90.91 %", "-"}},
        {17, {"47.06 %", "73.53 %", "-"}},
        {18, {"44.44 %", "70.59 %", "85.29 %"}},
        {52, {"15.38 %", "28.66 %", "40.07 %"}},
    };
    for (const TCase &c : cases) {
        const auto texts = StartingHandAtLeastTexts(c.Total);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(texts[i], c.Texts[i]) << c.Total << " x " << i + 1;
        // Shown where the label shows a figure, and only there.
        const auto labels = StartingHandLabels(c.Total);
        // The at-least text and the label show "-" in exactly the same places.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(texts[i] == "-", labels[i].ends_with("= -")) << c.Total << " " << i;
    }
    // At 52 cards with 3 copies, exactly one is 34.24 % and at least one is 40.07 %.
    EXPECT_EQ(StartingHandLabels(52)[2], "x 3 = 34.24 %");
    SetUserFormatLocale("fr_FR");
    EXPECT_EQ(StartingHandAtLeastTexts(52)[2], "40,07 %");
    SetUserFormatLocale("");
}

// ---------------------------------------------------------------------------------------
// Probability engine

class EngineTest : public StatsTest {
  protected:
    // Collects P(n) for 1 to 8 cards drawn, in that order.
    std::vector<std::string> Texts(const TProbabilityItem &item) {
        std::vector<std::string> texts;
        for (int n = 1; n <= 8; ++n)
            texts.push_back(item.P(n));
        return texts;
    }
};

// Ten single copies give P(n) = n / 10, so each further card drawn adds 10.00. Items follow deck
// order, and index 10, one past Count, throws.
TEST_F(EngineTest, TenSingleCopiesGiveTenPercentPerCardDrawn) {
    TDeckList deck;
    for (int i = 0; i < 10; ++i)
        deck.Deck.Add(Character("C" + std::to_string(i), "1"), 1);
    TProbabilityEngine engine;
    engine.Compute(deck.Deck, std::vector<const TCardInfoItem *>{});
    ASSERT_EQ(engine.Count(), 10);
    EXPECT_EQ(engine.RemainingCards(), 10);
    for (int32_t i = 0; i < engine.Count(); ++i) {
        const TProbabilityItem &item = engine.Items(i);
        EXPECT_EQ(item.Card, deck.Deck[i]->Card);
        EXPECT_EQ(item.Remaining, 1);
        EXPECT_EQ(item.Drawn, 0);
        EXPECT_EQ(Texts(item), (std::vector<std::string>{"10.00", "20.00", "30.00", "40.00",
                                                         "50.00", "60.00", "70.00", "80.00"}));
    }
    EXPECT_THROW(engine.Items(10), EAppError);
}

// Drawn cards match deck cards by pointer, not by ID. three drawn once leaves 2 and allDrawn drawn
// twice leaves 0. lookalike has the same ID but comes from another database, so it matches
// nothing. Remaining cards total 2 + 10 + 0 + 4 = 16, the N behind t's figures.
TEST_F(EngineTest, DrawnCopiesAreCountedByIdentityAndLeaveTheDeck) {
    TDeckList deck;
    TCardInfoItem *three = Character("T", "1");
    deck.Deck.Add(three, 3);
    for (int i = 0; i < 10; ++i)
        deck.Deck.Add(Character("C" + std::to_string(i), "1"), 1);
    TCardInfoItem *allDrawn = Character("A", "1");
    deck.Deck.Add(allDrawn, 2);
    TCardInfoItem *four = Character("F", "1");
    deck.Deck.Add(four, 4);
    // A record with the same ID that is not the deck's card does not count as drawn.
    TCardDatabase other;
    TCardInfoItem *lookalike = AddCard(other, "T", TCardType::ctCharacter, "Char T");

    TProbabilityEngine engine;
    engine.Compute(deck.Deck,
                   std::vector<const TCardInfoItem *>{three, allDrawn, allDrawn, lookalike});
    ASSERT_EQ(engine.Count(), 13);
    EXPECT_EQ(engine.RemainingCards(), 2 + 10 + 0 + 4);

    const TProbabilityItem &t = engine.Items(0);
    EXPECT_EQ(t.Remaining, 2);
    EXPECT_EQ(t.Drawn, 1);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(t.P(n), FormatTwoDecimals(DrawProbability(16, n, 2) * 100)) << n;

    // Index 11 is allDrawn, after three and the ten single cards. With no copies left it shows "-"
    // everywhere, and four, with 4 copies remaining, also shows "-" for every n.
    const TProbabilityItem &a = engine.Items(11);
    EXPECT_EQ(a.Remaining, 0);
    EXPECT_EQ(a.Drawn, 2);
    EXPECT_EQ(Texts(a), std::vector<std::string>(8, "-"));
    const TProbabilityItem &f = engine.Items(12);
    EXPECT_EQ(f.Remaining, 4);
    EXPECT_EQ(Texts(f), std::vector<std::string>(8, "-"));

    // Recomputing frees the previous items.
    engine.Compute(deck.Deck, std::vector<const TCardInfoItem *>{});
    // After Compute with no drawn cards, the counts go back to the deck's own: 0 drawn, 3
    // remaining.
    EXPECT_EQ(engine.Items(0).Drawn, 0);
    EXPECT_EQ(engine.Items(0).Remaining, 3);
}

// Two copies left in 12 cards give figures for 1 to 6 cards drawn and "-" from 7 on. P(1) = 2 / 12
// = 16.67 %.
TEST_F(EngineTest, TwoRemainingCopiesInTwelveCardsStopAtSevenCards) {
    TDeckList deck;
    TCardInfoItem *three = Character("T", "1");
    deck.Deck.Add(three, 3);
    for (int i = 0; i < 10; ++i)
        deck.Deck.Add(Character("C" + std::to_string(i), "1"), 1);
    TProbabilityEngine engine;
    engine.Compute(deck.Deck, std::vector<const TCardInfoItem *>{three});
    ASSERT_EQ(engine.RemainingCards(), 12);
    const TProbabilityItem &t = engine.Items(0);
    for (int n = 1; n <= 6; ++n)
        EXPECT_NE(t.P(n), "-") << n;
    EXPECT_EQ(t.P(7), "-");
    EXPECT_EQ(t.P(8), "-");
    EXPECT_EQ(t.P(1), "16.67"); // 2 / 12
}

// With 3 copies in 52 cards, 8 cards give 34.24 % for exactly one and 40.07 % for at least one. At
// 1 card both are 3 / 52 = 5.77 %, because one card holds at most one copy; a one-copy line
// likewise gives equal texts.
TEST_F(EngineTest, AtLeastOneCopyStandsBesideEveryFigure) {
    // 3 copies among 52 cards: the first draws of the sample-draw table.
    TDeckList deck;
    TCardInfoItem *three = Character("T", "1");
    deck.Deck.Add(three, 3);
    for (int i = 0; i < 49; ++i)
        deck.Deck.Add(Character("C" + std::to_string(i), "1"), 1);
    TProbabilityEngine engine;
    SetUserFormatLocale("en_US");
    engine.Compute(deck.Deck, std::vector<const TCardInfoItem *>{});
    const TProbabilityItem &t = engine.Items(0);
    EXPECT_EQ(t.P(8), "34.24");
    EXPECT_EQ(t.AtLeast(8), "40.07");
    EXPECT_EQ(t.P(1), "5.77");
    EXPECT_EQ(t.AtLeast(1), "5.77");
    EXPECT_EQ(engine.Items(1).P(8), engine.Items(1).AtLeast(8)); // a single copy
    // A copy drawn: 2 left in 51 cards. Both texts are "-" together.
    engine.Compute(deck.Deck, std::vector<const TCardInfoItem *>{three});
    // With one copy drawn, the text matches 2 copies among 51 cards.
    EXPECT_EQ(engine.Items(0).AtLeast(8),
              FormatTwoDecimals(DrawAtLeastOneProbability(51, 8, 2) * 100));
    // With all three drawn, every n gives "-". Indexes 0 and 9 lie outside 1 to 8 and throw.
    engine.Compute(deck.Deck, std::vector<const TCardInfoItem *>{three, three, three});
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(engine.Items(0).AtLeast(n), "-") << n;
    EXPECT_THROW(engine.Items(0).AtLeast(0), EAppError);
    EXPECT_THROW(engine.Items(0).AtLeast(9), EAppError);
    SetUserFormatLocale("");
}

TEST_F(EngineTest, HostileQuantitiesStopAtTheLargestCount) {
    // Quantities come from deck files: two lines of the largest 32-bit count add up beyond
    // it, and the deck total stops there instead of wrapping round to a negative number.
    constexpr int32_t kMax = 2147483647;
    TDeckList deck;
    TCardInfoItem *huge = Character("H", "1");
    deck.Deck.Add(huge, kMax);
    deck.Deck.Add(Character("G", "1"), kMax);
    deck.Deck.Add(Character("S", "1"), 1);
    TProbabilityEngine engine;
    // huge has one copy drawn, so kMax - 1 remain. The total kMax - 1 + kMax + 1 stops at kMax.
    engine.Compute(deck.Deck, std::vector<const TCardInfoItem *>{huge});
    ASSERT_EQ(engine.Count(), 3);
    EXPECT_EQ(engine.RemainingCards(), kMax);
    EXPECT_EQ(engine.Items(0).Remaining, kMax - 1);
    EXPECT_EQ(engine.Items(0).Drawn, 1);
    // huge's line shows "-" for every n.
    EXPECT_EQ(Texts(engine.Items(0)), std::vector<std::string>(8, "-"));
    // One copy among that many: drawing up to 8 cards is a vanishing chance, never "-".
    EXPECT_EQ(Texts(engine.Items(2)), std::vector<std::string>(8, "0.00"));
}

// An empty deck gives no items and no remaining cards.
TEST_F(EngineTest, EmptyDeckAndIndexOutOfBounds) {
    TDeckList deck;
    TProbabilityEngine engine;
    engine.Compute(deck.Deck, TCardList());
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_EQ(engine.RemainingCards(), 0);

    // An item built directly accepts P and SetP only for n from 1 to 8; 0, 9 and -1 throw with
    // "Index out of bounds". Entries never set read "-".
    TProbabilityItem item(nullptr, 1, 0);
    for (int n : {0, 9, -1}) {
        try {
            item.P(n);
            ADD_FAILURE() << n;
        } catch (const EAppError &e) {
            EXPECT_STREQ(e.what(), "Index out of bounds");
        }
        EXPECT_THROW(item.SetP(n, "x"), EAppError);
    }
    item.SetP(8, "1.00");
    EXPECT_EQ(item.P(8), "1.00");
    EXPECT_EQ(item.P(1), "-");
}
