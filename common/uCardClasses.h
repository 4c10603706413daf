// Card records, card lists, the card database and the card list file "CardList.dat".
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uCardText.h"
#include "uCardTextStore.h"

class TCardInfoItem;

// ---------------------------------------------------------------------------------------
// Diagnostic trace: developer messages of the card data code (unknown subtypes, rejected
// lines...). Nothing is shown to the user; with no sink installed the messages are dropped.

using TDiagnosticSink = std::function<void(std::string_view message)>;
void SetDiagnosticSink(TDiagnosticSink sink);
bool DiagnosticTraceActive();
void DiagnosticTrace(std::string_view message);

// ---------------------------------------------------------------------------------------
// Owned and wanted quantities of one card (read and written with the collection file).

struct TCardCollectionItem {
    int32_t Owned = 0;
    int32_t Target = 0;
    // Copies available for trade (Owned - Target when positive, else 0) and copies sought
    // (Target - Owned when positive, else 0). Defined with the collection code.
    int32_t Surplus() const;
    int32_t Missing() const;
};

// ---------------------------------------------------------------------------------------
// The cards of one reprint group, in card list order. Every member of a group refers to
// the one list of its group, so a group of n cards costs n pointers, not n x n. Reads like
// a vector of card pointers.

class TReprintGroup {
  public:
    using TCards = std::vector<TCardInfoItem *>;
    TReprintGroup() = default;
    TReprintGroup(std::initializer_list<TCardInfoItem *> cards)
        : m_cards(std::make_shared<const TCards>(cards)) {}
    explicit TReprintGroup(std::shared_ptr<const TCards> cards) : m_cards(std::move(cards)) {}

    bool empty() const { return !m_cards || m_cards->empty(); }
    size_t size() const { return m_cards ? m_cards->size() : 0; }
    TCardInfoItem *operator[](size_t i) const { return (*m_cards)[i]; }
    TCards::const_iterator begin() const { return m_cards ? m_cards->begin() : Empty().begin(); }
    TCards::const_iterator end() const { return m_cards ? m_cards->end() : Empty().end(); }
    void clear() { m_cards.reset(); }

  private:
    static const TCards &Empty() {
        static const TCards empty;
        return empty;
    }
    std::shared_ptr<const TCards> m_cards;
};

// ---------------------------------------------------------------------------------------
// One card. The text fields are TCardText: a record loaded by the card database refers to
// the texts the database keeps, so the card list text is held once, and a search text that
// equals its field is that field's text.

class TCardInfoItem {
  public:
    // The fields stand by size (texts, sets, numbers, then bytes), so that the record holds
    // no padding: it is kept by the ten thousands.
    TCardText ID;
    TCardText CollectorCode; // extension code + " " + NumberText ("AE F01")
    TCardText NumberText;    // rarity letter, optional "0", Number
    TCardText Steadfast;
    TCardText SteadfastText; // "[AGENCY][HASTUR]" ...
    TCardText Title;
    TCardText Subtitle;
    TCardText SubtypeText; // " Cultist." for one subtype, "Cultist. Sorcerer." for two
    TCardText CostText;
    TCardText SkillText;
    TCardText Icons;
    TCardText StoryIcons;
    TCardText KeywordText; // the keywords field with "\" replaced by "."
    TCardText GameText;
    TCardText Erratum;
    TCardText FlavorText;
    TCardText Illustrator;
    TSubtypeSet Subtypes;
    TKeywordSet Keywords;
    TAbilitySet Abilities;
    // Every card of the same reprint group, this one included, in card list order; empty
    // when the card has no group. Refers to records of the database; owns nothing.
    TReprintGroup Reprints;
    int32_t Extension = -1;
    int32_t SeriesIcon = 0;
    int32_t Number = -1;
    int32_t TitleKey = -1;
    int32_t PremiumLevel = 0;
    int32_t ReprintGroup = -1;
    int32_t SteadfastCount = 0;
    int32_t ResourceKind = 0; // 0 none, 1 Transient, 2 Zoog resource
    int32_t Cost = -1;
    int32_t Skill = -1;
    int32_t TerrorIcons = 0;
    int32_t CombatIcons = 0;
    int32_t ArcaneIcons = 0;
    int32_t InvestigationIcons = 0;
    int32_t TotalIcons = 0;
    int32_t DifferentIcons = 0;
    TCardCollectionItem Collection;
    int32_t DeckSelection = 0; // copies held by the current deck (kept by the deck model)
    uint8_t Rarity = 0;
    uint8_t Uniqueness = 0;
    uint8_t Faction = 0;
    uint8_t CardType = 0;
    bool TournamentLegal = false;
    bool Restricted = false;
    bool Arkham = false;

    TCardInfoItem() = default;
    TCardInfoItem(const TCardInfoItem &) = delete;
    TCardInfoItem &operator=(const TCardInfoItem &) = delete;
    ~TCardInfoItem();

    // The folded texts that searches compare with (FoldForSearch): the title (+ ", " +
    // subtitle), the game text, the erratum, the flavour text, the illustrator. They are
    // made together the first time one of them is read, not at load: a session that
    // searches no text never holds them. A folded text equal to its field is that field's
    // text. Reading them is safe from several threads at once; the texts stay valid until
    // the folded fields change or SearchTextsChanged is called.
    TCardText SearchTitle() const { return SearchText(TSearchField::sfTitle, Title); }
    TCardText SearchGameText() const { return SearchText(TSearchField::sfGameText, GameText); }
    TCardText SearchErratum() const { return SearchText(TSearchField::sfErratum, Erratum); }
    TCardText SearchFlavor() const { return SearchText(TSearchField::sfFlavor, FlavorText); }
    TCardText SearchIllustrator() const {
        return SearchText(TSearchField::sfIllustrator, Illustrator);
    }
    // Drops the folded texts after Title, Subtitle, GameText, Erratum, FlavorText or
    // Illustrator changed; the next read folds them again. Not while another thread reads
    // them.
    void SearchTextsChanged();
    // Where the folded texts are found (for a prefetch ahead of a search).
    const void *SearchTextsAddress() const { return &m_search; }

    // Fills the record from one card list line (without its line end). Throws EAppError
    // when the line is rejected; the record is then to be discarded. The record's texts are
    // copies of its own.
    void ParseLine(std::string_view line);
    // The same from a line of a text that store keeps for as long as the record lives: the
    // texts are read in place (the line is changed: a NUL ends each field), and the texts
    // made from them go to store.
    void ParseKeptLine(char *line, size_t size, TCardTextStore &store);
    // Extension << 20 | Rarity << 12 | Number.
    int32_t SortKey() const;
    // Image folder of the extension + "\" + rarity letter + Number + ".jpg".
    std::string ImagePath() const;
    bool IsUnique() const { return Uniqueness == TUniqueness::unUnique; }
    bool IsDeckCard() const; // types 1, 2, 4, 6
    // Overrides the tournament status with a user status code (1 unrestricted and legal,
    // 2 restricted, 3 banned, any other no change), putting a notice in front of Erratum
    // for each change; SearchErratum is recomputed. Defined with the user status code.
    void ApplyUserStatus(int32_t code);
    // The same for a series of (card, code) pairs in order: each card's Erratum gets all its
    // notices and SearchErratum is recomputed once, so the cost grows with the number of
    // pairs however often a card comes back. Defined with the user status code.
    static void ApplyUserStatuses(const std::vector<std::pair<TCardInfoItem *, int32_t>> &codes);

  private:
    enum class TSearchField : uint8_t { sfTitle, sfGameText, sfErratum, sfFlavor, sfIllustrator };
    static constexpr size_t SearchFieldCount = 5;
    // The folded texts of one record, in one allocation: a text per field, nullptr where
    // it equals the field, the texts themselves after the table.
    struct TSearchTexts {
        const char *Text[SearchFieldCount];
    };
    TCardText SearchText(TSearchField field, const TCardText &raw) const {
        const TSearchTexts *texts = m_search.load(std::memory_order_acquire);
        if (texts == nullptr)
            texts = FoldSearchTexts();
        const char *folded = texts->Text[static_cast<size_t>(field)];
        return TCardText::Kept(folded != nullptr ? folded : raw.c_str());
    }
    // Folds the five texts and publishes them (the first of concurrent callers wins).
    const TSearchTexts *FoldSearchTexts() const;

    mutable std::atomic<const TSearchTexts *> m_search{nullptr};
};

// Three-way comparison of two records: < 0, 0, > 0.
using TCardCompare = std::function<int(const TCardInfoItem *, const TCardInfoItem *)>;

// ---------------------------------------------------------------------------------------
// An ordered list of card records. Most lists refer to records that another list owns; a
// list owns the records given to it as std::unique_ptr (the database's full list owns every
// record) and destroys them when it is cleared, when their item is deleted and when it is
// destroyed. A const list hands out const records: a record is changed through a list the
// caller may change.

class TCardList {
  public:
    TCardList() = default;
    TCardList(const TCardList &) = delete;
    TCardList &operator=(const TCardList &) = delete;

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Throws EAppError "List index out of bounds (i)" outside 0..Count-1.
    const TCardInfoItem *Items(int32_t index) const;
    TCardInfoItem *Items(int32_t index);
    const TCardInfoItem *operator[](int32_t index) const {
        return m_items[static_cast<size_t>(index)];
    }
    TCardInfoItem *operator[](int32_t index) { return m_items[static_cast<size_t>(index)]; }
    // Appends a reference to a record owned elsewhere.
    int32_t Add(TCardInfoItem *card);
    // Appends a record the list takes ownership of; returns it.
    TCardInfoItem *Add(std::unique_ptr<TCardInfoItem> card);
    // Empties the list, destroying the records it owns.
    void Clear();
    // Removes an item, destroying its record when the list owns it.
    void Delete(int32_t index);
    // Puts the list's items in the given order: the same records, each once.
    void Reorder(const std::vector<TCardInfoItem *> &order);
    // Takes the item out of position from and inserts it at position to.
    void Move(int32_t fromIndex, int32_t toIndex);
    // Stable sort with a three-way comparison.
    void Sort(const TCardCompare &compare);
    int32_t IndexOfID(std::string_view id) const;                       // exact, or -1
    int32_t IndexOfCollectorCode(std::string_view collectorCode) const; // exact, or -1
    void Reserve(size_t n) { m_items.reserve(n); }

    const std::vector<TCardInfoItem *> &Vector() { return m_items; }
    std::span<const TCardInfoItem *const> Vector() const {
        return {m_items.data(), m_items.size()};
    }
    std::vector<TCardInfoItem *>::const_iterator begin() { return m_items.cbegin(); }
    std::vector<TCardInfoItem *>::const_iterator end() { return m_items.cend(); }
    std::span<const TCardInfoItem *const>::iterator begin() const { return Vector().begin(); }
    std::span<const TCardInfoItem *const>::iterator end() const { return Vector().end(); }

  private:
    std::vector<TCardInfoItem *> m_items;
    // The records this list owns, in no particular order.
    std::vector<std::unique_ptr<TCardInfoItem>> m_owned;
};

// ---------------------------------------------------------------------------------------
// What the card list load shows while it runs (the progress window). Every operation
// does nothing by default, which is what the CLI and the tests use.

class ICardLoadProgress {
  public:
    virtual ~ICardLoadProgress() = default;
    virtual void SetCaption(const std::string & /*caption*/) {}
    // Format text with up to two "%d" placeholders (position, total); total 0 = no count.
    virtual void SetText(const std::string & /*format*/, int /*total*/) {}
    virtual void SetPosition(int /*position*/) {}
    virtual void Show() {}
    virtual void Hide() {}
};

// ---------------------------------------------------------------------------------------
// The card database: every record, the three sub-lists by card type, and the abilities
// found on story cards.

class TCardDatabase {
  public:
    TCardDatabase();
    ~TCardDatabase();
    TCardDatabase(const TCardDatabase &) = delete;
    TCardDatabase &operator=(const TCardDatabase &) = delete;

    TCardList AllCards; // every record (those AddCard took it owns; the load's are in blocks)
    TCardList StoryCards;
    TCardList DomainCards;
    TCardList DeckCards;
    TAbilitySet StoryAbilities;

    void Clear();
    // Loads the card list file; does not clear first. Throws EAppError when the compressed
    // data is damaged or shorter than announced (the database then stays as it was). The
    // texts shown through progress are in language (0 French, 1 English).
    void LoadCardList(const std::string &path, ICardLoadProgress *progress = nullptr,
                      int language = LANG_FRENCH);
    // The same from the bytes of a card list file.
    void LoadCardListData(std::string_view fileBytes, ICardLoadProgress *progress = nullptr,
                          int language = LANG_FRENCH);
    // Sorts DeckCards / StoryCards with the order of a sort engine.
    void SortDeckCards(const TCardCompare &compare) { DeckCards.Sort(compare); }
    void SortStoryCards(const TCardCompare &compare) { StoryCards.Sort(compare); }
    // The collection file (defined with the collection code).
    void LoadCollection(const std::string &path);
    void SaveCollection(const std::string &path);

    // Takes a record read from a card list line: AllCards owns it, and it joins the list of
    // its type (domains, stories, deck cards; a record without a type joins none); a story
    // adds its abilities to StoryAbilities. Returns the record.
    TCardInfoItem *AddCard(std::unique_ptr<TCardInfoItem> card);

    // Rebuilds the Reprints lists of AllCards from their ReprintGroup numbers.
    void BuildReprintGroups();

    // An index that another unit builds from the records (the deck import's title index),
    // kept between uses: build() runs the first time, and again once the records have
    // changed. Clear, AddCard and the loads drop the kept indexes; code that changes a
    // record's titles, type or codes in place calls RecordsChanged. One kept index per type
    // T; safe to call from several threads.
    template <class T, class F> std::shared_ptr<const T> KeptIndex(F &&build) const {
        std::lock_guard<std::mutex> lock(m_keptLock);
        std::shared_ptr<const void> &kept = m_kept[std::type_index(typeid(T))];
        if (!kept)
            kept = std::shared_ptr<const T>(build());
        return std::static_pointer_cast<const T>(kept);
    }
    void RecordsChanged();

  private:
    // Parses the text of a card list (changed in place), which the database keeps when a
    // record refers to it; the text was allocated with malloc, with one byte of room after
    // its end.
    void LoadFromText(char *text, size_t size, ICardLoadProgress *progress, int language);

    // The records of one load, made in one allocation (lineCount - 1 records at most), so
    // that they cost no allocation each and never move until Clear.
    class TRecordBlock {
      public:
        explicit TRecordBlock(size_t capacity);
        ~TRecordBlock();
        TRecordBlock(const TRecordBlock &) = delete;
        TRecordBlock &operator=(const TRecordBlock &) = delete;
        // A new empty record after the others (capacity permitting).
        TCardInfoItem *Make();
        // Destroys the last record made.
        void DropLast();
        std::span<TCardInfoItem> Records() const { return {m_records, m_count}; }

      private:
        TCardInfoItem *m_records;
        size_t m_capacity;
        size_t m_count = 0;
    };
    std::vector<std::unique_ptr<TRecordBlock>> m_blocks;
    // The texts the loaded records refer to; cleared after the records.
    TCardTextStore m_texts;

    mutable std::mutex m_keptLock;
    mutable std::map<std::type_index, std::shared_ptr<const void>> m_kept;
};

// ---------------------------------------------------------------------------------------
// The card list file: a 32-bit little-endian length followed by one zlib stream.

// The most text a card list file may announce: a real list of some thousands of cards takes
// a few megabytes, a generated one of 100,000 cards some tens. A file announcing more is
// damaged, and is refused before anything is inflated.
constexpr int64_t MaxCardListTextSize = int64_t{256} << 20;

// The decompressed text of a card list file's bytes: empty for a length of 0 over an empty
// stream; throws EAppError when the file is too short to hold its length (3 bytes or fewer),
// the length is negative or above MaxCardListTextSize, or the stream is damaged, ends early
// or holds more than the length says.
std::string InflateCardListData(std::string_view fileBytes);
// The same from a file; a missing file gives an empty text.
std::string ReadCardListText(const std::string &path);

// Splits a card list text into lines at CR, LF and CR LF; a NUL ends the text. A text
// ending with a line end has no empty last line.
std::vector<std::string_view> SplitCardListLines(std::string_view text);

// ---------------------------------------------------------------------------------------
// Writing card lists (sample data, tests, benchmarks).

// The header line written as line 0 (never read back).
extern const char *const CardListHeaderLine;
// A card list line from its 28 fields. TAB, CR, LF and NUL inside a field become spaces.
std::string JoinCardLine(const std::vector<std::string> &fields);
// The line that ParseLine reads back into an equal record (derived fields included).
std::string CardToLine(const TCardInfoItem &card);
// Header line + the lines, each ended by CR LF.
std::string BuildCardListText(const std::vector<std::string> &lines);
// File bytes: length word + zlib stream of the text (default compression level).
std::string CompressCardListText(std::string_view text);
// Writes "CardList.dat" bytes for the lines (header added) through WriteFileAtomic.
void WriteCardListFile(const std::string &path, const std::vector<std::string> &lines);
void WriteCardListText(const std::string &path, std::string_view text);
