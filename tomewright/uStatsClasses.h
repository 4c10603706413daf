// Deck statistics and draw probabilities.
//
// TCardStats condenses a draw deck (or any list of cards) into counts per card type,
// histograms of costs, skill and icons, and counts of subtypes and keywords, for each of
// the nine factions and for all of them together. The deck editor's statistics page, the
// HTML export's statistics table and the card browser's statistics read it.
//
// TProbabilityEngine fills the per-card table of the sample-draw window: for every
// draw-deck line, the chance of finding exactly one copy of its card when drawing 1 to 8
// cards, the copies already drawn taken into account, and beside it the chance of finding at
// least one copy. DrawProbability and DrawAtLeastOneProbability are the underlying
// hypergeometric probabilities; StartingHandLabels are the three figures of the deck editor
// and StartingHandAtLeastTexts the "at least one" figures shown beside them.
//
// Numbers are shown with the decimal separator of the user's locale (ICU), never with the
// C library's current locale, so the texts do not depend on what a window toolkit set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "uCardClasses.h"

class TDeckList;
class TDeckCardList;

// ---------------------------------------------------------------------------------------
// Locale of the number and date texts

// The locale ("fr_FR", "en_US" ...) whose conventions format numbers (decimal separator)
// and dates (long date format). Until set, the user's locale from the environment
// (LC_ALL, then the category's variable LC_NUMERIC or LC_TIME, then LANG); "C", "POSIX"
// or nothing stand for "en_US_POSIX". Setting an empty text goes back to the environment.
void SetUserFormatLocale(const std::string &locale);
// The locale used for numbers (category "LC_NUMERIC") or dates (category "LC_TIME").
std::string UserFormatLocale(const char *category);
// Text from ICU (UTF-16) as Windows-1252 text; empty when it cannot be converted.
std::string IcuTextToCp1252(const char16_t *text, int32_t length);
// The decimal separator of the number locale, as Windows-1252 text ("." or ",").
std::string DecimalSeparator();
// A value with two decimals and the locale's decimal separator ("20.00", "16,67"),
// rounded half away from zero; no thousands grouping.
std::string FormatTwoDecimals(long double value);

// ---------------------------------------------------------------------------------------
// Histograms

// Buckets: 0 counts the value "X", 1 to 10 the values 0 to 9, 11 the values of 10 or more.
constexpr int HistogramBucketCount = 12;
// "X", "0" ... "9", "10+"; "" outside 0-11.
const char *HistogramBucketLabel(int bucket);
// The bucket of a number: v + 1 for 0-9, 11 for 10 or more; -1 for a negative number.
int HistogramBucketOf(int32_t value);

struct TStatsHistogram {
    int32_t Buckets[HistogramBucketCount] = {};
    // Total of value times quantity over the numeric values counted ("X" adds nothing).
    int32_t Sum = 0;

    void Reset() { *this = TStatsHistogram(); }
    // Counts a numeric value q times (a negative value is left out).
    void AddValue(int32_t value, int32_t qty);
    // Counts the value "X" q times.
    void AddX(int32_t qty);
    // Adds another histogram bucket by bucket, and its sum.
    void Add(const TStatsHistogram &other);
    // Bucket i; 0 outside 0-11.
    int32_t Bucket(int i) const;
};

// ---------------------------------------------------------------------------------------
// Statistics

// Statistic kinds, read per column as a number or a display text.
namespace TStatKind {
enum : int {
    skCharacters = 0,
    skSupports = 1,
    skEvents = 2,
    skConspiracies = 3,
    skTotalCards = 4,
    skCharacterCost = 5,
    skSupportCost = 6,
    skEventCost = 7,
    skConspiracyCost = 8,
    skTotalCost = 9,
    skSkill = 10,
    skTerror = 11,
    skCombat = 12,
    skArcane = 13,
    skInvestigation = 14,
    skTotalIcons = 15
};
} // namespace TStatKind
constexpr int StatKindCount = 16;

// Statistics of one faction, or of all of them. Counts and sums are 32-bit and wrap
// around like the 32-bit integers they are, whatever the quantities of a deck file.
class TCardStatsItem {
  public:
    int32_t Characters = 0;
    int32_t Supports = 0;
    int32_t Events = 0;
    int32_t Conspiracies = 0;
    TStatsHistogram CharacterCost;
    TStatsHistogram CharacterSkill;
    TStatsHistogram CharacterIcons; // TotalIcons of each character
    TStatsHistogram Terror;
    TStatsHistogram Combat;
    TStatsHistogram Arcane;
    TStatsHistogram Investigation;
    TStatsHistogram SupportCost;
    TStatsHistogram EventCost;
    TStatsHistogram ConspiracyCost;

    void Reset() { *this = TCardStatsItem(); }
    // Counts the card q times by its type, then its cost (and, for a character, its skill
    // and icons) into the histograms. Types other than the four deck types add nothing.
    void Accumulate(const TCardInfoItem &card, int32_t qty);
    // Adds another item: counts, every bucket and every sum.
    void Add(const TCardStatsItem &other);
    // Characters + supports + events + conspiracies.
    int32_t TotalCards() const;

    // The number of a statistic kind (0 for any other kind).
    int32_t Value(int kind) const;
    // The number in decimal, then "+X" when the kind's "X" buckets are not empty (kinds 5
    // to 10); a text of exactly "0" becomes empty. "" for any other kind.
    std::string DisplayText(int kind) const;
    // The histogram a kind's chart shows: kinds 5-8 the cost histograms, 9 the four cost
    // histograms added, 10 the skill, 11-14 terror, combat, arcane, investigation, 15 the
    // four icon histograms added. An empty histogram for kinds 0-4 and any other kind.
    TStatsHistogram KindHistogram(int kind) const;
};

// Statistics columns 1-9 and their factions, in screen order; column 0 (and any other
// number) designates the total.
constexpr int StatsColumnCount = 10;
// Faction index of a statistics column 1-9; 0 for any other column.
int StatsColumnFaction(int column);
// Statistics column 1-9 of a faction; 0 for a faction that has none.
int FactionStatsColumn(int faction);

class TCardStats {
  public:
    TCardStats() = default;

    // Everything to 0.
    void Reset();
    // Reset, then every draw-deck line that has a card, with its quantity; then the total.
    void Compute(const TDeckList &deck);
    void Compute(const TDeckCardList &lines);
    // Reset, then every card of the list once; then the total.
    void Compute(const TCardList &cards);
    // Counts one card q times into its faction item and its subtypes and keywords (once).
    // The total item is not updated: call BuildTotal after the last card.
    void Accumulate(const TCardInfoItem &card, int32_t qty);
    // The total item becomes the bucket-wise sum of the nine faction items.
    void BuildTotal();

    // Item of a statistics column 1-9; the total item for any other column.
    const TCardStatsItem &Item(int column) const;
    const TCardStatsItem &Total() const { return m_total; }
    int32_t Value(int kind, int column) const { return Item(column).Value(kind); }
    std::string DisplayText(int kind, int column) const { return Item(column).DisplayText(kind); }
    // Subtype count i (0-74) and keyword count i (0-13); 0 outside.
    int32_t SubtypeCount(int i) const;
    int32_t KeywordCount(int i) const;

  private:
    TCardStatsItem m_factions[StatsColumnCount - 1];
    TCardStatsItem m_total;
    int32_t m_subtypes[::SubtypeCount] = {};
    int32_t m_keywords[::KeywordCount] = {};
};

// The statistics grid of the deck editor: 19 rows, 11 columns. Row 0 is the header; rows
// 1-16 show kinds 0-15; rows 17 and 18 (subtypes, keywords) hold no values. Column 0 holds
// the row labels, column 1 the total, columns 2-10 statistics columns 1-9.
constexpr int StatsGridRowCount = 19;
constexpr int StatsGridColumnCount = 11;
// Message number of the label of a grid row 1-18; -1 for any other row.
int StatsGridRowMessage(int row);
// Label of a grid row 1-18 in language (0 French, 1 English); "" for any other row.
std::string StatsGridRowLabel(int row, int language);
// A cell of the grid: the row label in column 0, "Total" and the faction names in row 0,
// the display texts in rows 1-16; "" elsewhere.
std::string StatsGridText(const TCardStats &stats, int row, int column, int language);

// ---------------------------------------------------------------------------------------
// Draw probabilities

// Probability of exactly one copy among n cards drawn from a deck of N cards holding k
// copies: C(k,1) C(N-k,n-1) / C(N,n), computed as a product of ratios in extended
// precision, so it neither overflows nor loses precision for decks of any size. When
// C(N,n) is 0 (n < 0 or n > N) the result is 100; otherwise a binomial with arguments
// outside its range counts as 0.
long double DrawProbability(int32_t N, int32_t n, int32_t k);

// Probability of at least one copy among n cards drawn from a deck of N cards holding k
// copies: 1 - C(N-k,n) / C(N,n), as a product of ratios in extended precision. 0 when
// nothing can be found (k or n below 1, N below k); 1 when n > N - k (a copy cannot be
// missed).
long double DrawAtLeastOneProbability(int32_t N, int32_t n, int32_t k);

// The three starting-hand labels of the deck editor for a deck of totalCards cards:
// "x 1 = ...", "x 2 = ...", "x 3 = ..." (8-card hand).
std::array<std::string, 3> StartingHandLabels(int32_t totalCards);
// Beside each label, the chance of at least one of the 1, 2 or 3 copies in the 8-card
// hand, under the same rule as the labels: "-" for an empty deck and for a figure the label
// does not show, "100.00 %" for a deck of at most 8 cards, else the value and " %".
std::array<std::string, 3> StartingHandAtLeastTexts(int32_t totalCards);

// One row of the probability table.
class TProbabilityItem {
  public:
    TProbabilityItem(const TCardInfoItem *card, int32_t remaining, int32_t drawn)
        : Card(card), Remaining(remaining), Drawn(drawn) {}

    const TCardInfoItem *Card;
    int32_t Remaining; // copies still in the deck
    int32_t Drawn;     // copies already drawn

    // Texts for drawing n = 1..8 cards ("-" until computed). Any other n throws EAppError
    // "Index out of bounds".
    const std::string &P(int n) const;
    void SetP(int n, std::string text);
    // The same for at least one copy; "-" wherever P(n) is "-".
    const std::string &AtLeast(int n) const;
    void SetAtLeast(int n, std::string text);

  private:
    std::array<std::string, 8> FP{"-", "-", "-", "-", "-", "-", "-", "-"};
    std::array<std::string, 8> FAtLeast{"-", "-", "-", "-", "-", "-", "-", "-"};
};

class TProbabilityEngine {
  public:
    // Frees the previous items, then makes one item per draw-deck line in order: drawn =
    // entries of the drawn list that are this very card record (identity, not ID);
    // remaining = Qty - drawn. With N the sum of the remaining copies, an item with 1 to 3
    // remaining copies c gets P(N, n, c) x 100 with two decimals for each n whose n x c
    // does not exceed N, and the chance of at least one copy beside it; every other text
    // stays "-".
    void Compute(const TDeckCardList &lines, const std::vector<const TCardInfoItem *> &drawn);
    void Compute(const TDeckCardList &lines, const TCardList &drawn);

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Throws EAppError "List index out of bounds (i)" outside 0..Count-1.
    const TProbabilityItem &Items(int32_t index) const;
    // Copies left in the deck over all lines (N of the last computation).
    int32_t RemainingCards() const { return m_remaining; }

  private:
    std::vector<std::unique_ptr<TProbabilityItem>> m_items;
    int32_t m_remaining = 0;
};
