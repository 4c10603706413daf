// The three sort engines: the card engine orders the database's deck cards (card browser),
// the story engine its story cards (story browser), the deck engine the lines of a deck
// (deck editor). Each holds up to four levels of a sort key and a direction; two cards are
// compared level by level until one level tells them apart.
//
// There is one engine of each class in the program, created on first use by its accessor.
//
// Title and illustrator levels compare with the collator of the user's locale, ignoring case
// (secondary strength). Each engine keeps the collation key of each card it has met, computed
// once per card and reused by every later comparison and sort; PrepareKeys checks the kept keys
// of a list against the cards' texts before a sort, so a record freed and replaced by another
// at the same address never sorts by a stale key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uCardClasses.h"

class TIniFile;
class TCardDatabase;

// ---------------------------------------------------------------------------------------
// Sort keys and directions

namespace TSortKey {
enum : uint8_t {
    skNone = 0,
    skExtension = 1,
    skCardNumber = 2,
    skTitle = 3,
    skFaction = 4,
    skType = 5,
    skCost = 6,
    skSkill = 7,
    skTotalIcons = 8,
    skDifferentIcons = 9,
    skTerrorIcons = 10,
    skCombatIcons = 11,
    skArcaneIcons = 12,
    skInvestigationIcons = 13,
    skIllustrator = 14
};
} // namespace TSortKey
constexpr int SortKeyCount = 15;

namespace TSortDirection {
enum : uint8_t { sdAscending = 0, sdDescending = 1 };
} // namespace TSortDirection

struct TSortKeyInfo {
    const char *Name;        // configuration name ("" for key 0)
    const char *Captions[2]; // French, English (Windows-1252)
};
extern const TSortKeyInfo SortKeyTable[SortKeyCount];

// Configuration name of a key; "" for key 0 and for a key outside the table.
const char *SortKeyName(int key);
// Caption of a key in a language (0 French, 1 English); "" outside the table.
const char *SortKeyCaption(int key, int language);
// The key whose configuration name equals the text, ignoring ASCII case; 0 when none.
int SortKeyIndex(std::string_view name);
// "Asc" or "Desc".
const char *SortDirectionName(int direction);
// 1 for "Desc" (any case), 0 for anything else.
int SortDirectionIndex(std::string_view name);

// The value a numeric key compares: the faction and type ranks, and the cost and skill
// values in which X sorts after every number.
int32_t FactionRank(int faction);
int32_t CardTypeRank(int cardType);
int32_t CostSortValue(const TCardInfoItem &card);
int32_t SkillSortValue(const TCardInfoItem &card);

// ---------------------------------------------------------------------------------------
// Collation of titles and illustrators

// The locale whose collation orders titles and illustrators. Empty until set: the user's
// locale from the environment (LC_ALL, LC_COLLATE, LANG), the root collation for "C",
// "POSIX" or nothing. Setting another locale drops every collation key kept by the engines.
void SetSortCollationLocale(const std::string &locale);
std::string SortCollationLocale();

// Three-way comparison of two Windows-1252 texts with that collation, ignoring case.
int CollateTexts(std::string_view a, std::string_view b);

// The collation keys of one text kind (titles or illustrators), one per card record.
class TCollationKeyCache {
  public:
    enum TSource { csTitle, csIllustrator };
    explicit TCollationKeyCache(TSource source) : m_source(source) {}
    TCollationKeyCache(const TCollationKeyCache &) = delete;
    TCollationKeyCache &operator=(const TCollationKeyCache &) = delete;

    struct TSlot {
        const TCardInfoItem *Card = nullptr;
        uint64_t Prefix = 0;   // first 8 key bytes, big-endian, zero padded
        uint64_t TextHash = 0; // hash of the text the key was made from
        uint32_t Offset = 0;   // key bytes after the prefix, in the arena
        uint32_t Length = 0;
        uint32_t Rank = 0; // place of the key among all kept keys (see EnsureRanks)
    };

    // The key of a card, computed on its first use.
    const TSlot &Get(const TCardInfoItem *card);
    // The key of a card, computed on its first use or again when the card's text has
    // changed since.
    const TSlot &Refresh(const TCardInfoItem *card);
    // Three-way comparison of two keys.
    int Compare(const TSlot &a, const TSlot &b) const;
    // Numbers the distinct keys kept, in key order, so that comparing two ranks compares the
    // keys. Done again only after a key was added or changed.
    void EnsureRanks();
    bool RanksValid() const { return m_ranksValid; }
    void Clear();
    size_t Count() const { return m_count; }

  private:
    // Drops every kept key when the collation locale has changed since they were made.
    void DropStaleKeys();
    std::string Text(const TCardInfoItem &card) const;
    uint64_t TextHash(const TCardInfoItem &card) const;
    TSlot *Find(const TCardInfoItem *card);
    TSlot &Insert(const TCardInfoItem *card);
    void Fill(TSlot &slot, const TCardInfoItem &card);
    void Grow();

    TSource m_source;
    std::vector<TSlot> m_slots; // open addressing, size a power of two
    size_t m_count = 0;
    std::string m_arena;
    size_t m_wasted = 0; // arena bytes of replaced keys
    bool m_ranksValid = false;
    uint64_t m_generation = 0; // collation locale the keys were made with
};

// ---------------------------------------------------------------------------------------
// The engines

class TCardSortEngine {
  public:
    static constexpr int LevelCount = 4;

    // Levels 0 and 1 start as Extension and CardNumber, ascending; nothing is prepared.
    TCardSortEngine();
    virtual ~TCardSortEngine() = default;
    TCardSortEngine(const TCardSortEngine &) = delete;
    TCardSortEngine &operator=(const TCardSortEngine &) = delete;

    // The configuration section of the engine's levels.
    virtual std::string SectionName() const { return "CardSortSection"; }

    // Levels 0-3; a level outside that range reads 0 and is not written.
    uint8_t Key(int level) const;
    void SetKey(int level, uint8_t key);
    uint8_t Direction(int level) const;
    void SetDirection(int level, uint8_t direction);

    // Rebuilds the comparators from the keys and directions.
    void Prepare();
    // Comparators: faction then card number, ascending (keys and directions unchanged).
    void PrepareFactionNumber();
    // Comparator: title ascending (keys and directions unchanged).
    void PrepareTitle();

    // < 0 when a sorts before b, > 0 after, 0 when no prepared level tells them apart.
    int Compare(const TCardInfoItem *a, const TCardInfoItem *b) const;
    // Compare as a function for TCardList::Sort; refers to this engine.
    TCardCompare Comparator() const;

    // Makes sure the collation keys the prepared levels need are computed and current for
    // the cards, and ranked; call before sorting (SortList does).
    void PrepareKeys(const TCardList &cards);
    void PrepareCardKeys(const TCardInfoItem &card);
    // Ranks the collation keys the prepared levels use, when keys were made since the last
    // ranking; PrepareKeys does it.
    void RankKeys();

    // The prepared levels of a card folded into one 128-bit number, 32 bits a level, so that
    // comparing the numbers of two cards gives the sign of Compare. Makes or refreshes the
    // card's collation keys; the number is valid while KeysRanked() stays true.
    struct TPackedKey {
        uint64_t Hi = 0, Lo = 0;
        bool operator<(const TPackedKey &o) const { return Hi != o.Hi ? Hi < o.Hi : Lo < o.Lo; }
    };
    TPackedKey SortKeyOf(const TCardInfoItem &card);
    bool KeysRanked() const;

    // Sorts the list (stable) with the prepared levels: the order TCardList::Sort gives with
    // Comparator(), reached by reading each card's values once instead of at every
    // comparison. An owning list is sorted with Comparator().
    void SortList(TCardList &list);
    // The same for any vector of items that lead to a card (deck lines).
    template <class TItem, class TCardOf> void SortItems(std::vector<TItem> &items, TCardOf cardOf);

    void LoadFromIni(const TIniFile &ini);
    void SaveToIni(TIniFile &ini) const;

    // Number of non-empty prepared comparators.
    int PreparedCount() const { return m_activeCount; }

  private:
    struct TComparator {
        uint8_t Key; // TSortKey::skNone for an empty entry
        bool Descending;
    };
    int CompareKey(const TComparator &c, const TCardInfoItem *a, const TCardInfoItem *b) const;
    // Empties the comparator list.
    void ClearPrepared() { m_activeCount = 0; }
    void AddPrepared(uint8_t key, bool descending);

    uint8_t m_keys[LevelCount] = {};
    uint8_t m_directions[LevelCount] = {};
    // The non-empty comparators, in level order (an empty level is simply skipped).
    TComparator m_active[LevelCount] = {};
    int m_activeCount = 0;
    mutable TCollationKeyCache m_titleKeys{TCollationKeyCache::csTitle};
    mutable TCollationKeyCache m_illustratorKeys{TCollationKeyCache::csIllustrator};
};

template <class TItem, class TCardOf>
void TCardSortEngine::SortItems(std::vector<TItem> &items, TCardOf cardOf) {
    struct TEntry {
        TPackedKey Key;
        TItem Item;
    };
    std::vector<TEntry> entries;
    entries.reserve(items.size());
    for (auto &item : items)
        entries.push_back({SortKeyOf(*cardOf(item)), item});
    if (!KeysRanked()) {
        // New or changed collation keys renumber the ranks: read the numbers again.
        RankKeys();
        for (TEntry &e : entries)
            e.Key = SortKeyOf(*cardOf(e.Item));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntry &a, const TEntry &b) { return a.Key < b.Key; });
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = entries[i].Item;
}

class TStorySortEngine : public TCardSortEngine {
  public:
    std::string SectionName() const override { return "StorySortSection"; }
};

// Orders deck lines by the rules of the card engine applied to the lines' cards. A line is
// any type with a `Card` member pointing to a card record (the deck's TDeckCardItem).
class TDeckSortEngine : public TCardSortEngine {
  public:
    std::string SectionName() const override { return "DeckSortSection"; }

    template <class TLine> int CompareLines(const TLine *a, const TLine *b) const {
        return Compare(a->Card, b->Card);
    }
    template <class TLine> void PrepareLineKeys(const std::vector<TLine *> &lines) {
        for (const TLine *line : lines)
            if (line && line->Card)
                PrepareCardKeys(*line->Card);
        RankKeys();
    }
    // Sorts deck lines (stable) by the prepared levels of their cards.
    template <class TLine> void SortLines(std::vector<TLine *> &lines) {
        SortItems(lines, [](const TLine *line) { return line->Card; });
    }
};

// Prepares the card engine and sorts the database's deck cards; the same with the story
// engine and its story cards.
void SortDeckCards(TCardDatabase &database, TCardSortEngine &engine);
void SortStoryCards(TCardDatabase &database, TStorySortEngine &engine);
