// Deck statistics and draw probabilities.
#include "uStatsClasses.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <unicode/unum.h>
#include <unicode/ustring.h>

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"

// ---------------------------------------------------------------------------------------
// Locale of the number and date texts

namespace {

// Function-local static, so the override text exists from the first call onward and is shared by
// every caller; an empty text means UserFormatLocale falls back to the environment.
std::string &LocaleOverride() {
    static std::string locale;
    return locale;
}

// "fr_FR.UTF-8@euro" -> "fr_FR"; the C locale -> "en_US_POSIX".
std::string IcuLocaleName(std::string value) {
    // find_first_of gives npos when there is neither '.' nor '@', and substr(0, npos) keeps the
    // whole text, so "de_DE" stays "de_DE" while "de_DE.UTF-8" becomes "de_DE".
    value = value.substr(0, value.find_first_of(".@"));
    if (value.empty() || value == "C" || value == "POSIX")
        return "en_US_POSIX";
    return value;
}

// Counts and sums are 32-bit integers that stop at the ends of their range instead of
// wrapping: a deck of huge quantities shows the largest count, never a negative one.
void AddCapped(int32_t &target, int64_t amount) {
    // The sum is taken in 64 bits so that adding two 32-bit values cannot overflow before the
    // clamp: 2147483000 + 1000 gives 2147484000, which is stored as 2147483647.
    const int64_t sum = std::clamp<int64_t>(static_cast<int64_t>(target) + amount,
                                            std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max());
    target = static_cast<int32_t>(sum);
}

} // namespace

// DecimalSeparator caches by locale text, so a new value here is picked up on its next call
// without any other reset.
void SetUserFormatLocale(const std::string &locale) {
    LocaleOverride() = locale;
}

// A non-empty override wins over the environment. Otherwise LC_ALL, then the category's own
// variable, then LANG are read, and the first one set to a non-empty text is used.
std::string UserFormatLocale(const char *category) {
    if (!LocaleOverride().empty())
        return IcuLocaleName(LocaleOverride());
    for (const char *name : {"LC_ALL", category, "LANG"}) {
        // A null category just skips that step of the search.
        if (!name)
            continue;
        const char *v = std::getenv(name);
        if (v && *v)
            return IcuLocaleName(v);
    }
    // Nothing set anywhere: the empty text maps to "en_US_POSIX".
    return IcuLocaleName("");
}

// Two steps: ICU converts UTF-16 to UTF-8, then Utf8ToCp1252 produces the returned text. A null
// pointer or a length of 0 or less gives an empty result at once.
std::string IcuTextToCp1252(const char16_t *text, int32_t length) {
    if (!text || length <= 0)
        return std::string();
    // Three UTF-8 bytes at most per UTF-16 unit.
    std::string utf8(static_cast<size_t>(length) * 3, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t utf8Length = 0;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &utf8Length,
                reinterpret_cast<const UChar *>(text), length, &status);
    // An ICU error, an empty result or a reported length beyond the buffer all give an empty text,
    // which callers treat as "could not convert".
    if (U_FAILURE(status) || utf8Length <= 0 || static_cast<size_t>(utf8Length) > utf8.size())
        return std::string();
    // The buffer was zero-filled to the worst case, so it is cut back to the bytes actually
    // written.
    utf8.resize(static_cast<size_t>(utf8Length));
    return Utf8ToCp1252(utf8);
}

// The two statics cache the separator of the last locale seen. ICU is queried again only when
// UserFormatLocale returns a different text. An empty cached separator also forces a query,
// although the fallback stored below is never empty.
std::string DecimalSeparator() {
    static std::string cachedLocale;
    static std::string cachedSeparator;
    const std::string locale = UserFormatLocale("LC_NUMERIC");
    if (!cachedSeparator.empty() && locale == cachedLocale)
        return cachedSeparator;

    // Fallback when ICU cannot open the locale or returns no usable symbol.
    std::string separator = ".";
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat *format = unum_open(UNUM_DECIMAL, nullptr, 0, locale.c_str(), nullptr, &status);
    if (U_SUCCESS(status) && format) {
        UChar symbol[16];
        const int32_t length =
            unum_getSymbol(format, UNUM_DECIMAL_SEPARATOR_SYMBOL, symbol, 16, &status);
        // unum_getSymbol returns the length it needs even when that exceeds the buffer, so lengths
        // of 16 or more are rejected rather than read past the 16 units.
        if (U_SUCCESS(status) && length > 0 && length < 16) {
            if (std::string text = IcuTextToCp1252(symbol, length); !text.empty())
                separator = std::move(text);
        }
    }
    // Closed whenever ICU handed back a format object, even if a later call set a failure status.
    if (format)
        unum_close(format);
    cachedLocale = locale;
    cachedSeparator = separator;
    return separator;
}

// The absolute value is rounded to whole hundredths, then split into an integer part and two cent
// digits. For example, 16.6666 becomes 1666.66, which rounds to 1667 and gives "16", the
// separator, then "67". A NaN or an infinity prints as "0.00".
std::string FormatTwoDecimals(long double value) {
    if (!std::isfinite(value))
        value = 0;
    long double hundredths = std::fabs(value) * 100.0L;
    // 9e18 stays below the largest long long (about 9.22e18), so llroundl always has a
    // representable result.
    constexpr long double limit = 9.0e18L;
    if (hundredths > limit)
        hundredths = limit;
    const long long rounded = std::llroundl(hundredths);
    // The sign is tested on the rounded magnitude, so -0.004 prints "0.00" rather than "-0.00".
    std::string text = (value < 0 && rounded != 0) ? "-" : "";
    text += std::to_string(rounded / 100);
    text += DecimalSeparator();
    const long long cents = rounded % 100;
    // Cents are always written as two digits: 5 becomes "05", and 40 becomes "40".
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

// ---------------------------------------------------------------------------------------
// Histograms

const char *HistogramBucketLabel(int bucket) {
    // Array positions follow the bucket layout of HistogramBucketOf, with "X" at 0.
    static const char *const labels[HistogramBucketCount] = {"X", "0", "1", "2", "3", "4",
                                                             "5", "6", "7", "8", "9", "10+"};
    return bucket >= 0 && bucket < HistogramBucketCount ? labels[bucket] : "";
}

int HistogramBucketOf(int32_t value) {
    if (value < 0)
        return -1;
    // 0 goes to bucket 1, 9 to bucket 10, and 10 or anything above it to bucket 11.
    return value >= 10 ? 11 : value + 1;
}

void TStatsHistogram::AddValue(int32_t value, int32_t qty) {
    const int bucket = HistogramBucketOf(value);
    // A negative value changes neither a bucket nor the sum.
    if (bucket < 0)
        return;
    AddCapped(Buckets[bucket], qty);
    // The product is taken in 64 bits before the clamp. Three copies of a value 4 add 12 to Sum
    // and 3 to bucket 5.
    AddCapped(Sum, static_cast<int64_t>(qty) * value);
}

// Only bucket 0 grows; an "X" has no number, so Sum is untouched.
void TStatsHistogram::AddX(int32_t qty) {
    AddCapped(Buckets[0], qty);
}

void TStatsHistogram::Add(const TStatsHistogram &other) {
    for (int i = 0; i < HistogramBucketCount; ++i)
        AddCapped(Buckets[i], other.Buckets[i]);
    AddCapped(Sum, other.Sum);
}

int32_t TStatsHistogram::Bucket(int i) const {
    return i >= 0 && i < HistogramBucketCount ? Buckets[i] : 0;
}

// ---------------------------------------------------------------------------------------
// TCardStatsItem

namespace {

// A cost or skill: "X" goes to the X bucket, a number of 0 or more to its bucket and the
// sum; anything else ("-", "*") is left out.
void AddCostLike(TStatsHistogram &histogram, const std::string &text, int32_t value, int32_t qty) {
    // The text is checked before the number, so an "X" card never reaches a numeric bucket,
    // whatever its Value field holds.
    if (text == "X")
        histogram.AddX(qty);
    else if (value >= 0)
        histogram.AddValue(value, qty);
}

} // namespace

// The switch picks both the type counter and the cost histogram. Any other card type returns
// before anything is counted.
void TCardStatsItem::Accumulate(const TCardInfoItem &card, int32_t qty) {
    TStatsHistogram *cost = nullptr;
    switch (card.CardType) {
    case TCardType::ctCharacter:
        AddCapped(Characters, qty);
        cost = &CharacterCost;
        break;
    case TCardType::ctSupport:
        AddCapped(Supports, qty);
        cost = &SupportCost;
        break;
    case TCardType::ctEvent:
        AddCapped(Events, qty);
        cost = &EventCost;
        break;
    case TCardType::ctConspiracy:
        AddCapped(Conspiracies, qty);
        cost = &ConspiracyCost;
        break;
    default:
        return;
    }
    AddCostLike(*cost, card.CostText, card.Cost, qty);
    // Skill and the icon histograms exist only for characters; supports, events and conspiracies
    // add just their cost.
    if (card.CardType == TCardType::ctCharacter) {
        AddCostLike(CharacterSkill, card.SkillText, card.Skill, qty);
        CharacterIcons.AddValue(card.TotalIcons, qty);
        Terror.AddValue(card.TerrorIcons, qty);
        Combat.AddValue(card.CombatIcons, qty);
        Arcane.AddValue(card.ArcaneIcons, qty);
        Investigation.AddValue(card.InvestigationIcons, qty);
    }
}

// Field by field, every field capped; BuildTotal relies on this to make the total item.
void TCardStatsItem::Add(const TCardStatsItem &other) {
    AddCapped(Characters, other.Characters);
    AddCapped(Supports, other.Supports);
    AddCapped(Events, other.Events);
    AddCapped(Conspiracies, other.Conspiracies);
    CharacterCost.Add(other.CharacterCost);
    CharacterSkill.Add(other.CharacterSkill);
    CharacterIcons.Add(other.CharacterIcons);
    Terror.Add(other.Terror);
    Combat.Add(other.Combat);
    Arcane.Add(other.Arcane);
    Investigation.Add(other.Investigation);
    SupportCost.Add(other.SupportCost);
    EventCost.Add(other.EventCost);
    ConspiracyCost.Add(other.ConspiracyCost);
}

int32_t TCardStatsItem::TotalCards() const {
    int32_t total = Characters;
    AddCapped(total, Supports);
    AddCapped(total, Events);
    AddCapped(total, Conspiracies);
    return total;
}

// Cost and skill kinds return only the numeric Sum, so "X" copies add nothing here. DisplayText is
// where they show up, as "+X".
int32_t TCardStatsItem::Value(int kind) const {
    switch (kind) {
    case TStatKind::skCharacters:
        return Characters;
    case TStatKind::skSupports:
        return Supports;
    case TStatKind::skEvents:
        return Events;
    case TStatKind::skConspiracies:
        return Conspiracies;
    case TStatKind::skTotalCards:
        return TotalCards();
    case TStatKind::skCharacterCost:
        return CharacterCost.Sum;
    case TStatKind::skSupportCost:
        return SupportCost.Sum;
    case TStatKind::skEventCost:
        return EventCost.Sum;
    case TStatKind::skConspiracyCost:
        return ConspiracyCost.Sum;
    case TStatKind::skTotalCost: {
        int32_t total = CharacterCost.Sum;
        AddCapped(total, SupportCost.Sum);
        AddCapped(total, EventCost.Sum);
        AddCapped(total, ConspiracyCost.Sum);
        return total;
    }
    case TStatKind::skSkill:
        return CharacterSkill.Sum;
    case TStatKind::skTerror:
        return Terror.Sum;
    case TStatKind::skCombat:
        return Combat.Sum;
    case TStatKind::skArcane:
        return Arcane.Sum;
    case TStatKind::skInvestigation:
        return Investigation.Sum;
    case TStatKind::skTotalIcons:
        return CharacterIcons.Sum;
    default:
        return 0;
    }
}

// Out-of-range kinds return "" before Value is called. Example: CharacterCost.Sum 12 with bucket 0
// at 3 gives "12+X". A Sum of 0 with X copies gives "0+X", which is kept because only the exact
// text "0" is blanked.
std::string TCardStatsItem::DisplayText(int kind) const {
    if (kind < 0 || kind >= StatKindCount)
        return std::string();
    bool withX = false;
    switch (kind) {
    case TStatKind::skCharacterCost:
        withX = CharacterCost.Buckets[0] != 0;
        break;
    case TStatKind::skSupportCost:
        withX = SupportCost.Buckets[0] != 0;
        break;
    case TStatKind::skEventCost:
        withX = EventCost.Buckets[0] != 0;
        break;
    case TStatKind::skConspiracyCost:
        withX = ConspiracyCost.Buckets[0] != 0;
        break;
    case TStatKind::skTotalCost: {
        int32_t xs = CharacterCost.Buckets[0];
        AddCapped(xs, SupportCost.Buckets[0]);
        AddCapped(xs, EventCost.Buckets[0]);
        AddCapped(xs, ConspiracyCost.Buckets[0]);
        withX = xs != 0;
        break;
    }
    case TStatKind::skSkill:
        withX = CharacterSkill.Buckets[0] != 0;
        break;
    default:
        break;
    }
    std::string text = std::to_string(Value(kind));
    if (withX)
        text += "+X";
    return text == "0" ? std::string() : text;
}

// The total-icons chart is built from the four single-icon histograms, while Value(skTotalIcons)
// reads CharacterIcons.Sum. Kinds 0-4 fall through to the empty histogram h.
TStatsHistogram TCardStatsItem::KindHistogram(int kind) const {
    TStatsHistogram h;
    switch (kind) {
    case TStatKind::skCharacterCost:
        return CharacterCost;
    case TStatKind::skSupportCost:
        return SupportCost;
    case TStatKind::skEventCost:
        return EventCost;
    case TStatKind::skConspiracyCost:
        return ConspiracyCost;
    case TStatKind::skTotalCost:
        h.Add(CharacterCost);
        h.Add(SupportCost);
        h.Add(EventCost);
        h.Add(ConspiracyCost);
        return h;
    case TStatKind::skSkill:
        return CharacterSkill;
    case TStatKind::skTerror:
        return Terror;
    case TStatKind::skCombat:
        return Combat;
    case TStatKind::skArcane:
        return Arcane;
    case TStatKind::skInvestigation:
        return Investigation;
    case TStatKind::skTotalIcons:
        h.Add(Terror);
        h.Add(Combat);
        h.Add(Arcane);
        h.Add(Investigation);
        return h;
    default:
        return h;
    }
}

// ---------------------------------------------------------------------------------------
// TCardStats

namespace {

// Faction of statistics columns 1-9.
constexpr int kColumnFactions[StatsColumnCount] = {
    0,
    TFaction::fcAgency,
    TFaction::fcMerrask,
    TFaction::fcHastur,
    TFaction::fcMiskatonic,
    TFaction::fcNeutral,
    TFaction::fcShubNiggurath,
    TFaction::fcSilverTwilight,
    TFaction::fcSyndicate,
    TFaction::fcYogSothoth,
};

} // namespace

// Entry 0 of the table is a placeholder; column 0 and any number outside 1-9 give faction 0.
int StatsColumnFaction(int column) {
    return column >= 1 && column < StatsColumnCount ? kColumnFactions[column] : 0;
}

// Linear search over columns 1-9 only, so the placeholder entry 0 is never matched. A faction
// without a column gives 0, which Accumulate treats as "no faction item".
int FactionStatsColumn(int faction) {
    for (int column = 1; column < StatsColumnCount; ++column)
        if (kColumnFactions[column] == faction)
            return column;
    return 0;
}

// Assigning a default-constructed object zeroes every item and both count arrays through their
// member initializers.
void TCardStats::Reset() {
    *this = TCardStats();
}

void TCardStats::Accumulate(const TCardInfoItem &card, int32_t qty) {
    const int column = FactionStatsColumn(card.Faction);
    // Faction columns start at 1 and the array at 0, hence column - 1.
    if (column > 0)
        m_factions[column - 1].Accumulate(card, qty);
    // Subtypes and keywords count deck lines, whatever the faction and type.
    for (int i = 0; i < ::SubtypeCount; ++i)
        if (card.Subtypes.test(static_cast<size_t>(i)))
            AddCapped(m_subtypes[i], 1);
    // Like subtypes, keywords add 1 per call rather than qty, and are counted even for a card
    // whose faction has no column.
    for (int i = 0; i < ::KeywordCount; ++i)
        if (card.Keywords.test(static_cast<size_t>(i)))
            AddCapped(m_keywords[i], 1);
}

// The total is rebuilt from scratch, so calling this twice does not double it; it must come after
// the last Accumulate.
void TCardStats::BuildTotal() {
    m_total.Reset();
    for (const TCardStatsItem &item : m_factions)
        m_total.Add(item);
}

// Lines without a card record are skipped; the total is built once, after the loop.
void TCardStats::Compute(const TDeckCardList &lines) {
    Reset();
    for (const auto &line : lines)
        if (line->Card)
            Accumulate(*line->Card, line->Qty);
    BuildTotal();
}

// Only the Deck line list of the deck is read.
void TCardStats::Compute(const TDeckList &deck) {
    Compute(deck.Deck);
}

// Each non-null entry counts once; a card listed twice is counted twice.
void TCardStats::Compute(const TCardList &cards) {
    Reset();
    for (const TCardInfoItem *card : cards)
        if (card)
            Accumulate(*card, 1);
    BuildTotal();
}

// Columns 1-9 map to m_factions[column - 1]; 0, negatives and 10 or more all return the total.
const TCardStatsItem &TCardStats::Item(int column) const {
    return column >= 1 && column < StatsColumnCount ? m_factions[column - 1] : m_total;
}

// The :: prefix selects the global count constant rather than this member function of the same
// name.
int32_t TCardStats::SubtypeCount(int i) const {
    return i >= 0 && i < ::SubtypeCount ? m_subtypes[i] : 0;
}

int32_t TCardStats::KeywordCount(int i) const {
    return i >= 0 && i < ::KeywordCount ? m_keywords[i] : 0;
}

// ---------------------------------------------------------------------------------------
// Statistics grid

int StatsGridRowMessage(int row) {
    // Rows 1-16 show kinds 0-15; the table lists "Total icons" (88) before the four
    // icon kinds, so row 16 takes it back.
    static const int messages[StatsGridRowCount] = {-1, 77, 78, 79, 80, 81, 82, 83, 84, 85,
                                                    86, 87, 89, 90, 91, 92, 88, 93, 94};
    return row >= 0 && row < StatsGridRowCount ? messages[row] : -1;
}

// Rows without a message number (the header and anything out of range) get an empty label without
// calling Msg.
std::string StatsGridRowLabel(int row, int language) {
    const int message = StatsGridRowMessage(row);
    return message < 0 ? std::string() : Msg(message, language);
}

// Bounds are checked first, so every later index is inside the grid.
std::string StatsGridText(const TCardStats &stats, int row, int column, int language) {
    if (column < 0 || column >= StatsGridColumnCount || row < 0 || row >= StatsGridRowCount)
        return std::string();
    if (column == 0)
        return StatsGridRowLabel(row, language);
    // Grid column 1 heads the total. Grid columns 2-10 map to statistics columns 1-9 for their
    // faction names.
    if (row == 0)
        return column == 1 ? std::string("Total")
                           : std::string(FactionName(StatsColumnFaction(column - 1)));
    // Rows 17 and 18 have a label in column 0 but no value cells.
    if (row > StatKindCount)
        return std::string();
    // Grid column 1 is the total (statistics column 0), 2-10 statistics columns 1-9.
    return stats.DisplayText(row - 1, column - 1);
}

// ---------------------------------------------------------------------------------------
// Draw probabilities

long double DrawProbability(int32_t N, int32_t n, int32_t k) {
    // Example: N = 40, n = 8, k = 2. The start value is 2·8/33 ≈ 0.4848. The loop factors cancel
    // to 33·32/(40·39) ≈ 0.6769, so p ≈ 0.3282, shown as 32.82.
    if (N < 0 || n < 0 || n > N)
        return 100.0L; // C(N, n) is 0
    if (k < 1 || n < 1 || k > N || n - 1 > N - k)
        return 0.0L; // C(k, 1) or C(N-k, n-1) is 0
    // k C(N-k, n-1) / C(N, n) = k n / (N-n+1) x product over i = 0..n-2 of (N-k-i) / (N-i):
    // each factor lies between 0 and 1, so nothing overflows whatever the size of the deck.
    long double p = static_cast<long double>(k) * n / (static_cast<long double>(N) - n + 1);
    // The loop runs n - 1 times. It stops early once a factor N - k - i of 0 has made p zero.
    for (int32_t i = 0; i + 2 <= n && p != 0.0L; ++i)
        p *= (static_cast<long double>(N) - k - i) / (static_cast<long double>(N) - i);
    return p;
}

// Example: N = 40, n = 8, k = 1. The product (39·…·32)/(40·…·33) equals 32/40 = 0.8, so the result
// is 0.2, shown as "20.00".
long double DrawAtLeastOneProbability(int32_t N, int32_t n, int32_t k) {
    if (k < 1 || n < 1 || N < k)
        return 0.0L;
    // The non-copies cannot fill a draw of n cards on their own, so at least one copy must be
    // drawn.
    if (n > N - k)
        return 1.0L; // fewer cards are left out than there are copies
    // C(N-k, n) / C(N, n), the chance of no copy, is the product over i = 0..n-1 of
    // (N-k-i) / (N-i): factors between 0 and 1, so nothing overflows.
    long double none = 1.0L;
    // The product can reach exactly 0 only through a zero factor; the loop then stops, and the
    // result is 1.
    for (int32_t i = 0; i < n && none != 0.0L; ++i)
        none *= (static_cast<long double>(N) - k - i) / (static_cast<long double>(N) - i);
    return 1.0L - none;
}

namespace {
// The smallest decks for which the starting-hand figures of 1, 2 and 3 copies are shown.
constexpr int32_t kStartingHandMinimum[3] = {9, 12, 18};
// Hand size shared by both starting-hand functions and passed as n to the probability functions.
constexpr int32_t kStartingHand = 8;
} // namespace

// A deck of 1-8 cards is drawn whole, hence 100 %. For 10 cards, only the 1-copy figure is
// computed (10 ≥ 9); the 2- and 3-copy figures need 12 and 18 cards and stay "-".
std::array<std::string, 3> StartingHandAtLeastTexts(int32_t totalCards) {
    std::array<std::string, 3> texts;
    for (int i = 0; i < 3; ++i) {
        std::string &text = texts[static_cast<size_t>(i)];
        if (totalCards <= 0)
            text = "-";
        else if (totalCards <= kStartingHand)
            text = FormatTwoDecimals(100.0L) + " %";
        else if (totalCards >= kStartingHandMinimum[i])
            text = FormatTwoDecimals(DrawAtLeastOneProbability(totalCards, kStartingHand, i + 1) *
                                     100.0L) +
                   " %";
        else
            text = "-";
    }
    return texts;
}

// Same rule and thresholds as StartingHandAtLeastTexts, but using the exactly-one probability. For
// example, a 40-card deck gives "x 2 = 32.82 %".
std::array<std::string, 3> StartingHandLabels(int32_t totalCards) {
    static const char *const prefixes[3] = {"x 1 = ", "x 2 = ", "x 3 = "};
    std::array<std::string, 3> labels;
    for (int i = 0; i < 3; ++i) {
        std::string value;
        if (totalCards <= 0)
            value = "-";
        else if (totalCards <= kStartingHand)
            value = FormatTwoDecimals(100.0L) + " %";
        else if (totalCards >= kStartingHandMinimum[i])
            value = FormatTwoDecimals(DrawProbability(totalCards, kStartingHand, i + 1) * 100.0L) +
                    " %";
        else
            value = "-";
        // The prefix is kept even when the value is "-".
        labels[static_cast<size_t>(i)] = prefixes[i] + value;
    }
    return labels;
}

// n 1-8 maps to array slots 0-7; SetP, AtLeast and SetAtLeast apply the same check.
const std::string &TProbabilityItem::P(int n) const {
    if (n < 1 || n > 8)
        throw EAppError("Index out of bounds");
    return FP[static_cast<size_t>(n - 1)];
}

void TProbabilityItem::SetP(int n, std::string text) {
    if (n < 1 || n > 8)
        throw EAppError("Index out of bounds");
    FP[static_cast<size_t>(n - 1)] = std::move(text);
}

const std::string &TProbabilityItem::AtLeast(int n) const {
    if (n < 1 || n > 8)
        throw EAppError("Index out of bounds");
    return FAtLeast[static_cast<size_t>(n - 1)];
}

void TProbabilityItem::SetAtLeast(int n, std::string text) {
    if (n < 1 || n > 8)
        throw EAppError("Index out of bounds");
    FAtLeast[static_cast<size_t>(n - 1)] = std::move(text);
}

void TProbabilityEngine::Compute(const TDeckCardList &lines,
                                 const std::vector<const TCardInfoItem *> &drawn) {
    // The vector owns its items through unique_ptr, so clearing it frees the previous rows before
    // new ones are made.
    m_items.clear();
    int64_t remainingTotal = 0;
    for (const auto &line : lines) {
        // Drawn copies are matched by pointer. A line without a card record keeps 0 drawn copies.
        int32_t drawnCopies = 0;
        if (line->Card)
            for (const TCardInfoItem *card : drawn)
                if (card == line->Card)
                    ++drawnCopies;
        // The subtraction is done in 64 bits before narrowing back to 32.
        const int32_t remaining =
            static_cast<int32_t>(static_cast<int64_t>(line->Qty) - drawnCopies);
        m_items.push_back(std::make_unique<TProbabilityItem>(line->Card, remaining, drawnCopies));
        // The 64-bit running total cannot overflow across many lines; it is capped to the 32-bit
        // range below.
        remainingTotal += remaining;
    }
    const int64_t cap = std::numeric_limits<int32_t>::max();
    const int32_t N = static_cast<int32_t>(remainingTotal > cap ? cap : remainingTotal);
    m_remaining = N;
    for (auto &item : m_items) {
        const int32_t c = item->Remaining;
        // Only rows with 1 to 3 remaining copies get figures; every other row keeps "-" in all
        // sixteen texts.
        if (c < 1 || c > 3)
            continue;
        for (int n = 1; n <= 8; ++n) {
            // The product n·c is taken in 64 bits. Example: N = 5 and c = 3 fill n = 1 only, since
            // 2·3 = 6 exceeds 5.
            if (N <= 0 || static_cast<int64_t>(n) * c > N)
                continue; // stays "-"
            item->SetP(n, FormatTwoDecimals(DrawProbability(N, n, c) * 100.0L));
            item->SetAtLeast(n, FormatTwoDecimals(DrawAtLeastOneProbability(N, n, c) * 100.0L));
        }
    }
}

// The card list is copied into a vector of pointers so that both overloads share one
// implementation.
void TProbabilityEngine::Compute(const TDeckCardList &lines, const TCardList &drawn) {
    std::vector<const TCardInfoItem *> cards(drawn.begin(), drawn.end());
    Compute(lines, cards);
}

// The failing index is included in the error text.
const TProbabilityItem &TProbabilityEngine::Items(int32_t index) const {
    if (index < 0 || index >= Count())
        throw EAppError("List index out of bounds (" + std::to_string(index) + ")");
    return *m_items[static_cast<size_t>(index)];
}
