/*
 * Orders card records for the browsers and the deck editor by up to four levels of keys. Numeric
 * levels compare values read straight from a card. Title and illustrator levels compare ICU
 * collation keys, which TCollationKeyCache keeps per card address in a linear-probing table and
 * remakes when a hash of the card's text changes. One process-wide collator, opened lazily, has a
 * generation counter: SetSortCollationLocale bumps it, and each cache empties itself on its next
 * Get or Refresh. A sort first calls Prepare to turn the levels into comparators, then SortList or
 * SortItems; these pack each card's levels into a 128-bit number built from ranked collation keys.
 */
#include "uSortClasses.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <unicode/ucol.h>

#include "uAppMethods.h"
#include "uIniFiles.h"

// ---------------------------------------------------------------------------------------
// Sort keys

const TSortKeyInfo SortKeyTable[SortKeyCount] = {
    {"", {"", ""}},
    {"Extension", {"Extension", "Extension"}},
    {"CardNumber", {"Num\xE9ro", "Number"}},
    {"Title", {"Titre", "Title"}},
    {"Faction", {"Faction", "Faction"}},
    {"Type", {"Type", "Type"}},
    {"Cost", {"Co\xFBt", "Cost"}},
    {"Skill", {"Comp\xE9tence", "Skill"}},
    {"TotalIcons", {"Total d'icones", "Icons total"}},
    {"DifferentIcons", {"Icones diff\xE9rentes", "Different icons"}},
    {"TerrorIcons", {"Icones de Terreur", "Terror icons"}},
    {"CombatIcons", {"Icones de Combat", "Combat icons"}},
    {"ArcaneIcons", {"Icones d'Arcane", "Arcane icons"}},
    {"InvestigationIcons", {"Icones d'Investigation", "Investigation icons"}},
    {"Illustrator", {"Illustrateur", "Illustrator"}},
};

// Entry 0 has an empty name, so key 0 also yields "".
const char *SortKeyName(int key) {
    return key >= 0 && key < SortKeyCount ? SortKeyTable[key].Name : "";
}

const char *SortKeyCaption(int key, int language) {
    if (key < 0 || key >= SortKeyCount)
        return "";
    // Language 0 picks the French caption; any other value picks the English one.
    return SortKeyTable[key].Captions[language == 0 ? 0 : 1];
}

int SortKeyIndex(std::string_view name) {
    // The search starts at 1, so an empty or unknown name gives skNone rather than matching entry
    // 0's empty name.
    for (int i = 1; i < SortKeyCount; ++i)
        if (SameText(name, SortKeyTable[i].Name))
            return i;
    return TSortKey::skNone;
}

const char *SortDirectionName(int direction) {
    return direction == TSortDirection::sdDescending ? "Desc" : "Asc";
}

int SortDirectionIndex(std::string_view name) {
    // Anything but "Desc", including an empty or missing value, reads as ascending.
    return SameText(name, "Desc") ? TSortDirection::sdDescending : TSortDirection::sdAscending;
}

int32_t FactionRank(int faction) {
    // A faction outside the table gets the fixed rank 200.
    return faction >= 0 && faction < FactionCount ? FactionTable[faction].SortWeight : 200;
}

int32_t CardTypeRank(int cardType) {
    return cardType >= 0 && cardType < CardTypeCount ? CardTypeTable[cardType].SortWeight : 200;
}

int32_t CostSortValue(const TCardInfoItem &card) {
    // INT32_MAX puts an "X" cost after every number in an ascending sort.
    return card.CostText == "X" ? INT32_MAX : card.Cost;
}

int32_t SkillSortValue(const TCardInfoItem &card) {
    return card.SkillText == "X" ? INT32_MAX : card.Skill;
}

// ---------------------------------------------------------------------------------------
// Collation

namespace {

// Lets the unique_ptr in TCollationState close the collator with ucol_close when it is reset.
struct TCollatorCloser {
    void operator()(UCollator *c) const { ucol_close(c); }
};

// Process-wide state shared by every cache. Generation starts at 1 and a cache's m_generation at
// 0, so a cache's first Get or Refresh runs its Clear and adopts the generation.
struct TCollationState {
    bool LocaleSet = false;
    std::string Locale;
    std::unique_ptr<UCollator, TCollatorCloser> Collator;
    uint64_t Generation = 1;
};

TCollationState &Collation() {
    static TCollationState state;
    return state;
}

// The user's collation locale from the environment, as ICU names it ("fr_FR"); empty for
// the root collation.
std::string EnvironmentLocale() {
    // The first non-empty variable wins, in the order LC_ALL, LC_COLLATE, LANG.
    std::string value;
    for (const char *name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char *v = std::getenv(name);
        if (v && *v) {
            value = v;
            break;
        }
    }
    // Strips the codeset and modifier, e.g. "fr_FR.UTF-8@euro" becomes "fr_FR". With neither
    // character present, npos keeps the whole value.
    value = value.substr(0, value.find_first_of(".@"));
    if (value == "C" || value == "POSIX")
        value.clear();
    return value;
}

UCollator *SortCollator() {
    TCollationState &s = Collation();
    // The collator is opened on first use and again after SetSortCollationLocale resets it. The
    // environment is read only while no locale has been set.
    if (!s.Collator) {
        if (!s.LocaleSet) {
            s.Locale = EnvironmentLocale();
            s.LocaleSet = true;
        }
        UErrorCode status = U_ZERO_ERROR;
        UCollator *c = ucol_open(s.Locale.c_str(), &status);
        // If the locale cannot be opened, the root collation ("") is opened instead. If that fails
        // too, c stays null and no strength is set.
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c = ucol_open("", &status);
        }
        if (c)
            ucol_setStrength(c, UCOL_SECONDARY); // case is ignored, accents are not
        s.Collator.reset(c);
    }
    return s.Collator.get();
}

// The collation sort key of a text, its terminating zero included.
void SortKeyOf(std::string_view text, std::string &key) {
    // The thread_local buffer is reused across calls, so the conversion does not allocate each
    // time.
    thread_local std::u16string utf16;
    Cp1252ToUtf16(text, utf16);
    UCollator *c = SortCollator();
    const auto *src = reinterpret_cast<const UChar *>(utf16.data());
    const auto len = static_cast<int32_t>(utf16.size());
    // ucol_getSortKey returns the full key length, zero included, even when the buffer is too
    // short. For example, a 100-byte key: the first call with 64 bytes returns 100, the buffer
    // grows to 100, and the second call fits and trims to 100.
    key.resize(std::max<size_t>(key.capacity(), 64));
    for (;;) {
        int32_t need = ucol_getSortKey(c, src, len, reinterpret_cast<uint8_t *>(key.data()),
                                       static_cast<int32_t>(key.size()));
        if (need <= 0) { // no key could be made: the text sorts first
            key.assign(1, '\0');
            return;
        }
        if (static_cast<size_t>(need) <= key.size()) {
            key.resize(static_cast<size_t>(need));
            return;
        }
        key.resize(static_cast<size_t>(need));
    }
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Multiplies the state after XOR-ing in each byte. Chaining calls gives the same hash as hashing
// the joined text, so TextHash can hash title, ", " and subtitle without building the string.
uint64_t HashBytes(uint64_t h, std::string_view s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001B3ULL;
    }
    return h;
}

constexpr uint64_t kHashSeed = 0xCBF29CE484222325ULL;

// Mixes the pointer bits so aligned addresses spread over the table. mask is the table size minus
// one, a power of two.
size_t PointerSlot(const TCardInfoItem *card, size_t mask) {
    auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(card));
    v ^= v >> 29;
    v *= 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(v >> 32) & mask;
}

} // namespace

// Resetting the collator makes the next use reopen it with this locale. The new Generation tells
// every cache that its keys are stale.
void SetSortCollationLocale(const std::string &locale) {
    TCollationState &s = Collation();
    s.Locale = locale;
    s.LocaleSet = true;
    s.Collator.reset();
    ++s.Generation;
}

std::string SortCollationLocale() {
    // The call makes sure the locale has been read from the environment before it is returned.
    SortCollator();
    return Collation().Locale;
}

// No keys are cached here. Both texts are converted and collated on every call.
int CollateTexts(std::string_view a, std::string_view b) {
    std::u16string ua, ub;
    Cp1252ToUtf16(a, ua);
    Cp1252ToUtf16(b, ub);
    UCollationResult r = ucol_strcoll(
        SortCollator(), reinterpret_cast<const UChar *>(ua.data()), static_cast<int32_t>(ua.size()),
        reinterpret_cast<const UChar *>(ub.data()), static_cast<int32_t>(ub.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// TCollationKeyCache

std::string TCollationKeyCache::Text(const TCardInfoItem &card) const {
    // Builds "Title, Subtitle", or the title alone when there is no subtitle. TextHash must hash
    // exactly these bytes.
    if (m_source == csIllustrator)
        return card.Illustrator;
    // The title text without the unique mark.
    std::string text = card.Title;
    if (!card.Subtitle.empty()) {
        text += ", ";
        text += card.Subtitle;
    }
    return text;
}

uint64_t TCollationKeyCache::TextHash(const TCardInfoItem &card) const {
    if (m_source == csIllustrator)
        return HashBytes(kHashSeed, card.Illustrator);
    uint64_t h = HashBytes(kHashSeed, card.Title);
    if (!card.Subtitle.empty())
        h = HashBytes(HashBytes(h, ", "), card.Subtitle);
    return h;
}

void TCollationKeyCache::Clear() {
    m_slots.clear();
    m_count = 0;
    m_arena.clear();
    m_wasted = 0;
    m_ranksValid = false;
}

// Linear probing from the card's slot. Keys are never removed one by one, so an empty slot ends a
// chain. The table is at most half full, so the loop always stops.
TCollationKeyCache::TSlot *TCollationKeyCache::Find(const TCardInfoItem *card) {
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = PointerSlot(card, mask);; i = (i + 1) & mask) {
        TSlot &s = m_slots[i];
        if (s.Card == card)
            return &s;
        if (!s.Card)
            return nullptr;
    }
}

// The table grows to at least 1024 slots and doubles after that, so it stays a power of two. Every
// entry is reinserted under the new mask.
void TCollationKeyCache::Grow() {
    std::vector<TSlot> old;
    old.swap(m_slots);
    m_slots.assign(std::max<size_t>(1024, old.size() * 2), TSlot{});
    const size_t mask = m_slots.size() - 1;
    for (const TSlot &s : old) {
        if (!s.Card)
            continue;
        size_t i = PointerSlot(s.Card, mask);
        while (m_slots[i].Card)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

TCollationKeyCache::TSlot &TCollationKeyCache::Insert(const TCardInfoItem *card) {
    // Keeps the table at most half full. An empty table grows to 1024. With 512 entries in 1024
    // slots, the 513th insert gives 1026 > 1024 and the table doubles to 2048.
    if ((m_count + 1) * 2 > m_slots.size())
        Grow();
    const size_t mask = m_slots.size() - 1;
    size_t i = PointerSlot(card, mask);
    while (m_slots[i].Card)
        i = (i + 1) & mask;
    // Only Card is set here; the caller must Fill the slot.
    ++m_count;
    m_slots[i].Card = card;
    return m_slots[i];
}

// Splits the key into an 8-byte big-endian prefix and an arena tail. Comparing the prefixes as
// integers then orders them like memcmp. A 6-byte key gives its 6 bytes plus two zero bytes and
// Length 0. The slot's old tail, 0 for a new slot, is counted as wasted.
void TCollationKeyCache::Fill(TSlot &slot, const TCardInfoItem &card) {
    thread_local std::string key;
    SortKeyOf(Text(card), key);
    uint64_t prefix = 0;
    for (size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    m_wasted += slot.Length;
    m_ranksValid = false;
    slot.Prefix = prefix;
    slot.TextHash = TextHash(card);
    if (key.size() > 8) {
        slot.Offset = static_cast<uint32_t>(m_arena.size());
        slot.Length = static_cast<uint32_t>(key.size() - 8);
        m_arena.append(key, 8, std::string::npos);
    } else {
        slot.Offset = 0;
        slot.Length = 0;
    }
}

// Empties the cache when SetSortCollationLocale has run since the keys were made.
void TCollationKeyCache::DropStaleKeys() {
    if (m_generation != Collation().Generation) {
        Clear();
        m_generation = Collation().Generation;
    }
}

// Never checks the text, so a changed card keeps its old key until Refresh sees it.
const TCollationKeyCache::TSlot &TCollationKeyCache::Get(const TCardInfoItem *card) {
    DropStaleKeys();
    if (TSlot *s = Find(card))
        return *s;
    TSlot &s = Insert(card);
    Fill(s, *card);
    return s;
}

// A missing card is added. An existing one is refilled only when the hash of its current text
// differs from the one stored.
const TCollationKeyCache::TSlot &TCollationKeyCache::Refresh(const TCardInfoItem *card) {
    DropStaleKeys();
    TSlot *s = Find(card);
    if (!s) {
        TSlot &added = Insert(card);
        Fill(added, *card);
        return added;
    }
    if (s->TextHash == TextHash(*card))
        return *s;
    Fill(*s, *card);
    // Replaced keys leave their bytes behind; pack the arena when they make up most of it.
    if (m_wasted > 4096 && m_wasted * 2 > m_arena.size()) {
        std::string packed;
        packed.reserve(m_arena.size() - m_wasted);
        for (TSlot &slot : m_slots) {
            if (!slot.Card || slot.Length == 0)
                continue;
            const auto offset = static_cast<uint32_t>(packed.size());
            packed.append(m_arena, slot.Offset, slot.Length);
            slot.Offset = offset;
        }
        m_arena.swap(packed);
        m_wasted = 0;
    }
    return *s;
}

// Sorts every kept slot by key; equal keys share a rank and each new key adds one. Keys A, A, B
// get ranks 0, 0, 1, so ranks compare like the keys.
void TCollationKeyCache::EnsureRanks() {
    if (m_ranksValid)
        return;
    std::vector<TSlot *> order;
    order.reserve(m_count);
    for (TSlot &slot : m_slots)
        if (slot.Card)
            order.push_back(&slot);
    std::sort(order.begin(), order.end(),
              [this](const TSlot *a, const TSlot *b) { return Compare(*a, *b) < 0; });
    uint32_t rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && Compare(*order[i - 1], *order[i]) != 0)
            ++rank;
        order[i]->Rank = rank;
    }
    m_ranksValid = true;
}

// Prefixes decide first, then the arena tails over their common length, then the shorter tail
// sorts first.
int TCollationKeyCache::Compare(const TSlot &a, const TSlot &b) const {
    if (a.Prefix != b.Prefix)
        return a.Prefix < b.Prefix ? -1 : 1;
    const uint32_t n = std::min(a.Length, b.Length);
    if (n) {
        int r = std::memcmp(m_arena.data() + a.Offset, m_arena.data() + b.Offset, n);
        if (r)
            return Sign(r);
    }
    return a.Length < b.Length ? -1 : a.Length > b.Length ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// TCardSortEngine

TCardSortEngine::TCardSortEngine() {
    m_keys[0] = TSortKey::skExtension;
    m_keys[1] = TSortKey::skCardNumber;
}

uint8_t TCardSortEngine::Key(int level) const {
    return level >= 0 && level < LevelCount ? m_keys[level] : uint8_t(TSortKey::skNone);
}

void TCardSortEngine::SetKey(int level, uint8_t key) {
    if (level >= 0 && level < LevelCount)
        m_keys[level] = key;
}

uint8_t TCardSortEngine::Direction(int level) const {
    return level >= 0 && level < LevelCount ? m_directions[level]
                                            : uint8_t(TSortDirection::sdAscending);
}

void TCardSortEngine::SetDirection(int level, uint8_t direction) {
    if (level >= 0 && level < LevelCount)
        m_directions[level] = direction;
}

// There is no bounds check. Prepare adds at most LevelCount entries, and the other Prepare methods
// add two and one.
void TCardSortEngine::AddPrepared(uint8_t key, bool descending) {
    m_active[m_activeCount++] = TComparator{key, descending};
}

void TCardSortEngine::Prepare() {
    // Levels with key 0 or a key outside the table are skipped, and later levels move up. Levels
    // Title, None, Cost give two comparators.
    ClearPrepared();
    for (int i = 0; i < LevelCount; ++i)
        if (m_keys[i] >= 1 && m_keys[i] < SortKeyCount)
            AddPrepared(m_keys[i], m_directions[i] == TSortDirection::sdDescending);
}

void TCardSortEngine::PrepareFactionNumber() {
    ClearPrepared();
    AddPrepared(TSortKey::skFaction, false);
    AddPrepared(TSortKey::skCardNumber, false);
}

void TCardSortEngine::PrepareTitle() {
    ClearPrepared();
    AddPrepared(TSortKey::skTitle, false);
}

namespace {
inline int Compare3(int32_t a, int32_t b) {
    return (a > b) - (a < b);
}

// The number a key compares, for every key but the two collated ones (title and
// illustrator); 0 for those and for a key outside the table.
inline int32_t NumericKeyValue(uint8_t key, const TCardInfoItem &c) {
    // Returns 0 for title and illustrator, which CompareKey collates instead.
    switch (key) {
    case TSortKey::skExtension:
        return c.Extension;
    case TSortKey::skCardNumber:
        return c.Number;
    case TSortKey::skFaction:
        return FactionRank(c.Faction);
    case TSortKey::skType:
        return CardTypeRank(c.CardType);
    case TSortKey::skCost:
        return CostSortValue(c);
    case TSortKey::skSkill:
        return SkillSortValue(c);
    case TSortKey::skTotalIcons:
        return c.TotalIcons;
    case TSortKey::skDifferentIcons:
        return c.DifferentIcons;
    case TSortKey::skTerrorIcons:
        return c.TerrorIcons;
    case TSortKey::skCombatIcons:
        return c.CombatIcons;
    case TSortKey::skArcaneIcons:
        return c.ArcaneIcons;
    case TSortKey::skInvestigationIcons:
        return c.InvestigationIcons;
    default:
        return 0;
    }
}
} // namespace

// ka is a copy, not a reference: Get(b) can insert and grow the table, which would leave a
// reference to a's slot dangling.
int TCardSortEngine::CompareKey(const TComparator &c, const TCardInfoItem *a,
                                const TCardInfoItem *b) const {
    int r;
    switch (c.Key) {
    case TSortKey::skTitle: {
        const TCollationKeyCache::TSlot ka = m_titleKeys.Get(a);
        r = m_titleKeys.Compare(ka, m_titleKeys.Get(b));
        break;
    }
    case TSortKey::skIllustrator: {
        const TCollationKeyCache::TSlot ka = m_illustratorKeys.Get(a);
        r = m_illustratorKeys.Compare(ka, m_illustratorKeys.Get(b));
        break;
    }
    default:
        r = Compare3(NumericKeyValue(c.Key, *a), NumericKeyValue(c.Key, *b));
        break;
    }
    // A descending level just negates the three-way result.
    return c.Descending ? -r : r;
}

// The first level that tells the cards apart decides; with no prepared levels every pair is equal.
int TCardSortEngine::Compare(const TCardInfoItem *a, const TCardInfoItem *b) const {
    for (int i = 0; i < m_activeCount; ++i) {
        int r = CompareKey(m_active[i], a, b);
        if (r != 0)
            return r;
    }
    return 0;
}

TCardCompare TCardSortEngine::Comparator() const {
    // The lambda holds this, so the engine must outlive the function it returns.
    return [this](const TCardInfoItem *a, const TCardInfoItem *b) { return Compare(a, b); };
}

// Refreshes the card's collation keys but does not rank them; RankKeys must follow before
// SortKeyOf numbers are used.
void TCardSortEngine::PrepareCardKeys(const TCardInfoItem &card) {
    for (int i = 0; i < m_activeCount; ++i) {
        if (m_active[i].Key == TSortKey::skTitle)
            m_titleKeys.Refresh(&card);
        else if (m_active[i].Key == TSortKey::skIllustrator)
            m_illustratorKeys.Refresh(&card);
    }
}

// Lists with no title or illustrator level are left untouched.
void TCardSortEngine::PrepareKeys(const TCardList &cards) {
    bool title = false, illustrator = false;
    for (int i = 0; i < m_activeCount; ++i) {
        title |= m_active[i].Key == TSortKey::skTitle;
        illustrator |= m_active[i].Key == TSortKey::skIllustrator;
    }
    if (!title && !illustrator)
        return;
    for (const TCardInfoItem *card : cards) {
        if (title)
            m_titleKeys.Refresh(card);
        if (illustrator)
            m_illustratorKeys.Refresh(card);
    }
    // Ranking comes after all refreshes, so it runs at most once per collated level.
    RankKeys();
}

void TCardSortEngine::RankKeys() {
    for (int i = 0; i < m_activeCount; ++i) {
        if (m_active[i].Key == TSortKey::skTitle)
            m_titleKeys.EnsureRanks();
        if (m_active[i].Key == TSortKey::skIllustrator)
            m_illustratorKeys.EnsureRanks();
    }
}

bool TCardSortEngine::KeysRanked() const {
    for (int i = 0; i < m_activeCount; ++i) {
        if (m_active[i].Key == TSortKey::skTitle && !m_titleKeys.RanksValid())
            return false;
        if (m_active[i].Key == TSortKey::skIllustrator && !m_illustratorKeys.RanksValid())
            return false;
    }
    return true;
}

namespace {
// An int32 as an unsigned number of the same order.
inline uint32_t Ordered(int32_t v) {
    // Flipping the sign bit maps -1 to 0x7FFFFFFF and 0 to 0x80000000, so unsigned order matches
    // signed order.
    return static_cast<uint32_t>(v) ^ 0x80000000u;
}
} // namespace

// Unused levels stay 0 and so never split two cards. ~u reverses a descending level. Refresh may
// add a key and make the rank stale, which SortItems checks with KeysRanked.
TCardSortEngine::TPackedKey TCardSortEngine::SortKeyOf(const TCardInfoItem &c) {
    uint32_t part[LevelCount] = {};
    for (int i = 0; i < m_activeCount; ++i) {
        uint32_t u;
        switch (m_active[i].Key) {
        case TSortKey::skTitle:
            u = m_titleKeys.Refresh(&c).Rank;
            break;
        case TSortKey::skIllustrator:
            u = m_illustratorKeys.Refresh(&c).Rank;
            break;
        default:
            u = Ordered(NumericKeyValue(m_active[i].Key, c));
            break;
        }
        part[i] = m_active[i].Descending ? ~u : u;
    }
    TPackedKey k;
    // Level 0 takes the top 32 bits, so it outweighs every later level. For Cost ascending then
    // Title descending, Hi is Ordered(cost) << 32 | ~rank.
    k.Hi = (static_cast<uint64_t>(part[0]) << 32) | part[1];
    k.Lo = (static_cast<uint64_t>(part[2]) << 32) | part[3];
    return k;
}

void TCardSortEngine::SortList(TCardList &list) {
    // The list is sorted through a copy of its pointers, and Reorder then applies the new order.
    std::vector<TCardInfoItem *> items = list.Vector();
    SortItems(items, [](TCardInfoItem *c) { return c; });
    list.Reorder(items);
}

// A missing or unknown name loads as key 0, and a missing direction as ascending. Prepare must run
// before the loaded levels take effect.
void TCardSortEngine::LoadFromIni(const TIniFile &ini) {
    const std::string section = SectionName();
    for (int i = 0; i < LevelCount; ++i) {
        const std::string n = std::to_string(i);
        m_keys[i] =
            static_cast<uint8_t>(SortKeyIndex(ini.ReadString(section, "SortOrder" + n, "")));
        m_directions[i] =
            static_cast<uint8_t>(SortDirectionIndex(ini.ReadString(section, "SortWay" + n, "")));
    }
}

void TCardSortEngine::SaveToIni(TIniFile &ini) const {
    const std::string section = SectionName();
    for (int i = 0; i < LevelCount; ++i) {
        const std::string n = std::to_string(i);
        // Key 0 is written as "" and reads back as 0.
        ini.WriteString(section, "SortOrder" + n, SortKeyName(m_keys[i]));
        ini.WriteString(section, "SortWay" + n, SortDirectionName(m_directions[i]));
    }
}

// ---------------------------------------------------------------------------------------
// Sorting the database's lists

void SortDeckCards(TCardDatabase &database, TCardSortEngine &engine) {
    // Prepare rebuilds the comparators from the current levels, undoing any PrepareFactionNumber
    // or PrepareTitle.
    engine.Prepare();
    engine.SortList(database.DeckCards);
}

void SortStoryCards(TCardDatabase &database, TStorySortEngine &engine) {
    engine.Prepare();
    engine.SortList(database.StoryCards);
}
