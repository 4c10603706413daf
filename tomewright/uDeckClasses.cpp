// The deck model and the deck file.
#include "uDeckClasses.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unordered_map>

#include "uAppLanguages.h"
#include "uCardMethods.h"
#include "uIniFiles.h"
#include "uMessageIds.h"
#include "uSortClasses.h"

// ---------------------------------------------------------------------------------------
// TDeckCardList

TDeckCardItem *TDeckCardList::Items(int32_t index) const {
    // Throws for any index outside 0..Count()-1, naming the index.
    if (index < 0 || index >= Count())
        throw EAppError("List index out of bounds (" + std::to_string(index) + ")");
    return m_items[static_cast<size_t>(index)].get();
}

int32_t TDeckCardList::Add(TCardInfoItem *card, int32_t qty) {
    m_items.push_back(std::make_unique<TDeckCardItem>(card, qty));
    // The new line is always appended, so its index is the last one.
    return Count() - 1;
}

void TDeckCardList::Delete(int32_t index) {
    // Called only for its bounds check, so a bad index throws before the erase.
    Items(index);
    m_items.erase(m_items.begin() + index);
}

void TDeckCardList::Clear() {
    m_items.clear();
}

// A linear scan that skips lines without a card and returns the first match, or -1.
int32_t TDeckCardList::IndexOfID(std::string_view id) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Card && m_items[i]->Card->ID == id)
            return static_cast<int32_t>(i);
    return -1;
}

namespace {

void SortLines(std::vector<std::unique_ptr<TDeckCardItem>> &items, TDeckSortEngine &engine) {
    // Each card's keys are prepared before the sort starts, not inside the comparisons.
    for (const auto &line : items)
        if (line->Card)
            engine.PrepareCardKeys(*line->Card);
    // A stable sort keeps lines that compare equal in their current order.
    std::stable_sort(items.begin(), items.end(),
                     [&engine](const std::unique_ptr<TDeckCardItem> &a,
                               const std::unique_ptr<TDeckCardItem> &b) {
                         // A line without a card (never made by the reader or the editing
                         // operations) sorts first.
                         if (!a->Card || !b->Card)
                             return !a->Card && b->Card;
                         return engine.CompareLines(a.get(), b.get()) < 0;
                     });
}

} // namespace

void TDeckCardList::SortDeckOrder(TDeckSortEngine &engine) {
    // The configured levels are prepared before any card keys, which SortLines prepares next.
    engine.Prepare();
    SortLines(m_items, engine);
}

// The fixed orders need no configured levels: a fresh engine prepares them.
void TDeckCardList::SortByTitle() {
    TDeckSortEngine engine;
    engine.PrepareTitle();
    SortLines(m_items, engine);
}

void TDeckCardList::SortByFactionNumber() {
    TDeckSortEngine engine;
    engine.PrepareFactionNumber();
    SortLines(m_items, engine);
}

// ---------------------------------------------------------------------------------------
// Story presets

const TStoryPreset StoryPresets[StoryPresetCount] = {
    {0, "1F", 1, 10},      {1, "3F", 1, 10},     {4, "EEF", 241, 250}, {6, "EPS", 1, 10},
    {15, "CSF", 156, 165}, {28, "SOAF", 51, 60}, {48, "AARLF", 1, 12},
};

// A linear search of the table; nullptr when the set has no preset.
const TStoryPreset *FindStoryPreset(int setIndex) {
    for (const TStoryPreset &p : StoryPresets)
        if (p.SetIndex == setIndex)
            return &p;
    return nullptr;
}

std::string StoryPresetCaption(const TStoryPreset &preset) {
    // An index outside the set table gives an empty caption instead of reading past it.
    return preset.SetIndex >= 0 && preset.SetIndex < SetCount ? SetTable[preset.SetIndex].Name : "";
}

// Each ID is the prefix followed by the unpadded number: {6, "EPS", 1, 10} gives "EPS1" to
// "EPS10".
std::vector<std::string> StoryPresetIDs(const TStoryPreset &preset) {
    std::vector<std::string> ids;
    for (int n = preset.First; n <= preset.Last; ++n)
        ids.push_back(preset.Prefix + std::to_string(n));
    return ids;
}

// ---------------------------------------------------------------------------------------
// TDeckList

TDeckList::TDeckList(bool mainDeck) : MainDeck(mainDeck) {
    // Clear sets the defaults, such as today's event date. The lists are still empty here, so its
    // selection resets do nothing.
    Clear();
}

TDeckList::~TDeckList() {
    // Resets the selection marks of the cards still listed, so they do not keep this deck's
    // counts.
    Clear();
}

void TDeckList::SetSelection(TCardInfoItem *card, int32_t value) const {
    // Only the main deck writes DeckSelection; a deck made with false, such as the status file's,
    // leaves every card untouched.
    if (MainDeck && card)
        card->DeckSelection = value;
}

void TDeckList::Clear() {
    // Selections are reset while the lines still point at their cards; Domains and ScratchPad
    // never set any.
    for (const auto &line : Deck)
        SetSelection(line->Card, 0);
    for (const auto &line : Stories)
        SetSelection(line->Card, 0);
    EventName.clear();
    PlayerName.clear();
    DeckTitle.clear();
    // The date is reset to today rather than left empty, so the date entry is always valid.
    EventDate = Today();
    Team.clear();
    Author.clear();
    Email.clear();
    WebSite.clear();
    DeckFormat.clear();
    PlayerID.clear();
    DomainsType = 0;
    Domains.Clear();
    Stories.Clear();
    Deck.Clear();
    Notes.clear();
    ScratchPad.Clear();
    FileName.clear();
}

// ---------------------------------------------------------------------------------------
// Writing

namespace {

constexpr const char *kGeneral = "General";
constexpr const char *kDomains = "Domains";
constexpr const char *kStories = "Stories";
constexpr const char *kDeck = "Deck";
constexpr const char *kNotes = "Notes";
constexpr const char *kScratchPad = "ScratchPad";

// The ten header fields of [General], in file order ("EventDate" is handled apart).
struct TTextField {
    const char *Key;
    std::string TDeckList::*Member;
};
// Member pointers let LoadFromText fill these fields in one loop; EventDate is absent because it
// must be decoded.
constexpr TTextField kTextFields[] = {
    {"EventName", &TDeckList::EventName}, {"PlayerName", &TDeckList::PlayerName},
    {"DeckTitle", &TDeckList::DeckTitle}, {"Team", &TDeckList::Team},
    {"Author", &TDeckList::Author},       {"Email", &TDeckList::Email},
    {"WebSite", &TDeckList::WebSite},     {"DeckFormat", &TDeckList::DeckFormat},
    {"PlayerID", &TDeckList::PlayerID},
};

class TLineWriter {
  public:
    // Every line ends with CR LF.
    void Line(std::string_view text) {
        m_text += text;
        m_text += "\r\n";
    }
    void Entry(std::string_view key, std::string_view value) {
        m_text += key;
        m_text += '=';
        Line(value);
    }
    // Counts and quantities are written as decimal text, which TryParseInt reads back.
    void Entry(std::string_view key, long long value) { Entry(key, std::to_string(value)); }
    std::string Take() { return std::move(m_text); }

  private:
    std::string m_text;
};

// A line without a card writes an empty title and ID; the reader skips an empty ID.
std::string Title(const TDeckCardItem &line) {
    return line.Card ? TitleText(*line.Card, true) : "";
}
std::string ID(const TDeckCardItem &line) {
    return line.Card ? line.Card->ID : "";
}

// Each card gets a "; title" comment line for people reading the file, then CardIDn numbered from
// 0. The reader reads CardID0 to CardID(count-1).
void WriteCardLines(TLineWriter &w, const TDeckCardList &list) {
    for (int32_t n = 0; n < list.Count(); ++n) {
        w.Line("; " + Title(*list[n]));
        w.Entry("CardID" + std::to_string(n), ID(*list[n]));
    }
}

} // namespace

std::string TDeckList::FileText() const {
    TLineWriter w;
    w.Line(";");
    w.Line("; Deck list generated by the Ombrelune's Merrask CCG Deck Builder");
    w.Line(";");

    w.Line("[General]");
    w.Entry("EventName", EventName);
    w.Entry("PlayerName", PlayerName);
    w.Entry("DeckTitle", DeckTitle);
    // Written in the form TryDecodeDateYMD reads back.
    w.Entry("EventDate", FormatDateYMD(EventDate));
    w.Entry("Team", Team);
    w.Entry("Author", Author);
    w.Entry("Email", Email);
    w.Entry("WebSite", WebSite);
    w.Entry("DeckFormat", DeckFormat);
    w.Entry("PlayerID", PlayerID);

    w.Line("[Domains]");
    // The kind is written as its key text, which DomainKindIndex turns back into the number.
    w.Entry("DomainsType", DomainKindKey(DomainsType));
    w.Entry("DomainsCount", Domains.Count());
    WriteCardLines(w, Domains);

    w.Line("[Stories]");
    w.Entry("StoriesCount", Stories.Count());
    WriteCardLines(w, Stories);

    w.Line("[Deck]");
    w.Entry("DeckCount", Deck.Count());
    for (int32_t n = 0; n < Deck.Count(); ++n) {
        const TDeckCardItem &line = *Deck[n];
        w.Line("; " + std::to_string(line.Qty) + " x " + Title(line));
        w.Entry("CardID" + std::to_string(n), ID(line));
        // Qtyn is written for every line, because the reader rejects an entry whose quantity is
        // missing or below 1.
        w.Entry("Qty" + std::to_string(n), line.Qty);
    }

    w.Line("[Notes]");
    w.Line("LineCount = " + std::to_string(Notes.size()));
    for (size_t n = 0; n < Notes.size(); ++n)
        w.Entry("Line" + std::to_string(n), Notes[n]);

    w.Line("[ScratchPad]");
    w.Entry("Count", ScratchPad.Count());
    WriteCardLines(w, ScratchPad);
    return w.Take();
}

void TDeckList::SaveToFile(const std::string &path) {
    // FileName changes only after the write returns, so a failed write keeps the previous name.
    WriteFileAtomic(path, FileText());
    FileName = path;
}

// ---------------------------------------------------------------------------------------
// Reading

namespace {

// Card lookup by exact ID in one of the database's lists: a plain scan for the few lookups
// of an ordinary deck, an index once a file asks for many.
class TCardLookup {
  public:
    // prebuilt: an index of the list kept by the caller, used instead of building one.
    TCardLookup(TCardList &list, const TDeckCardIndex::TMap *prebuilt)
        : m_list(list), m_prebuilt(prebuilt) {}
    // A prebuilt index always wins. Otherwise the first 16 lookups scan the list, and the 17th
    // builds a map of the whole list once. A 40-line deck thus does 16 scans, one map build and 24
    // hash lookups.
    TCardInfoItem *Find(const std::string &id) {
        if (m_prebuilt) {
            auto it = m_prebuilt->find(id);
            return it == m_prebuilt->end() ? nullptr : it->second;
        }
        if (++m_lookups <= 16) {
            int32_t i = m_list.IndexOfID(id);
            return i < 0 ? nullptr : m_list[i];
        }
        // try_emplace keeps the first card of a duplicated ID, the same one IndexOfID finds, so
        // lookups agree before and after the switch.
        if (m_index.empty())
            for (TCardInfoItem *card : m_list)
                m_index.try_emplace(card->ID, card);
        auto it = m_index.find(id);
        return it == m_index.end() ? nullptr : it->second;
    }

  private:
    TCardList &m_list;
    const TDeckCardIndex::TMap *m_prebuilt;
    std::unordered_map<std::string, TCardInfoItem *> m_index;
    int m_lookups = 0;
};

class TDeckFileReader {
  public:
    TDeckFileReader(std::string_view bytes, int language)
        : m_sections(bytes), m_language(language) {}

    // True when the text has one of the sections of a deck file.
    bool HasDeckSection() const {
        // One deck section is enough for the text to count as a deck file.
        for (const char *section : {kGeneral, kDomains, kStories, kDeck, kNotes, kScratchPad})
            if (m_sections.SectionExists(section))
                return true;
        return false;
    }
    // Value with the spaces around it removed; empty when missing.
    std::string Value(const char *section, std::string_view key) const {
        const std::string *v = m_sections.Find(section, key);
        // Spaces around the value are trimmed, so "DeckCount = 3" and "DeckCount=3" read alike.
        return v ? std::string(Trim(*v)) : std::string();
    }
    std::string Value(const char *section, const char *prefix, int32_t n) const {
        return Value(section, prefix + std::to_string(n));
    }
    // A count that must be a decimal integer; throws the message otherwise.
    int32_t RequiredCount(const char *section, const char *key, int message) const {
        int32_t count = 0;
        // A missing key reads as empty, which TryParseInt rejects, so a required count must be
        // present.
        if (!TryParseInt(Value(section, key), count))
            throw EAppError(Msg(message, m_language));
        return Bounded(count);
    }
    // A count that reads as 0 when missing or not a number.
    int32_t OptionalCount(const char *section, const char *key) const {
        int32_t count = 0;
        // A bad or missing optional count becomes 0: no entries, no error.
        if (!TryParseInt(Value(section, key), count))
            count = 0;
        return Bounded(count);
    }

  private:
    // Every entry of a section takes a line of its own, so a count is never taken as more
    // than the number of lines the file holds; a negative count means no entries. This
    // keeps loops and lists bounded by the file whatever its counts claim.
    int32_t Bounded(int32_t count) const {
        // A claimed 1000000 in a 30-line file reads as 30, and -5 as 0.
        if (count < 0)
            return 0;
        return static_cast<int32_t>(
            std::min<size_t>(static_cast<size_t>(count), m_sections.LineCount()));
    }

    TIniSections m_sections;
    int m_language;
};

} // namespace

namespace {
// Keeps the first card of a duplicated ID, the same one IndexOfID would return.
void IndexCards(TCardList &list, TDeckCardIndex::TMap &map) {
    map.reserve(static_cast<size_t>(list.Count()));
    for (TCardInfoItem *card : list)
        map.try_emplace(card->ID, card);
}
} // namespace

// Builds the three maps once, so a caller loading many files can pass one index to each load
// instead of each load building its own.
TDeckCardIndex::TDeckCardIndex(TCardDatabase &database) {
    IndexCards(database.DomainCards, m_domains);
    IndexCards(database.StoryCards, m_stories);
    IndexCards(database.DeckCards, m_deck);
}

std::string DeckFileReadErrorText(const EFileReadError &error, int language) {
    switch (error.Problem) {
    case TFileProblem::fpMissing:
        return Msg(TMsg::msgDeckFileMissing, language);
    case TFileProblem::fpNotRegular:
        return Msg(TMsg::msgDeckFileNotRegular, language);
    case TFileProblem::fpTooLarge:
        // Shifting by 20 divides by 1048576, so the message gives the limit in whole mebibytes,
        // rounded down.
        return MsgFmt(TMsg::msgDeckFileTooLarge, language, {MaxDeckFileSize >> 20});
    default:
        // Any other problem gives the general message followed by the reason the read reported.
        return Msg(TMsg::msgDeckFileUnreadable, language) + error.Reason;
    }
}

std::string ReadDeckFileBytes(const std::string &path, int language) {
    try {
        return ReadFileBytes(path, MaxDeckFileSize);
    } catch (const EFileReadError &e) {
        // The file error is rethrown as an EAppError carrying the message in the chosen language.
        throw EAppError(DeckFileReadErrorText(e, language));
    }
}

void TDeckList::LoadFromFile(const std::string &path, TCardDatabase &database, int language,
                             const TDeckCardIndex *index) {
    // Only a regular file of a deck's size is read: a folder, a pipe or a device named like a
    // deck file holds no deck (and reading it would fail or block), and a file of gigabytes
    // is none either. Each case has its message.
    std::string bytes;
    try {
        bytes = ReadDeckFileBytes(path, language);
    } catch (const EAppError &) {
        // On a read failure the deck is left empty but named after the file. LoadFromText reaches
        // the same state before any of its own errors.
        Clear();
        FileName = path;
        throw;
    }
    LoadFromText(bytes, database, language, path, index);
}

void TDeckList::LoadFromText(std::string_view bytes, TCardDatabase &database, int language,
                             const std::string &path, const TDeckCardIndex *index) {
    // Reading fills the deck as it goes, so after a later error the deck keeps what was read
    // before it, with FileName set.
    Clear();
    FileName = path;
    // What holds no deck at all is said before any rule of the sections.
    if (Trim(SkipByteOrderMark(bytes)).empty())
        throw EAppError(Msg(TMsg::msgDeckFileEmpty, language));
    // A text starting with either UTF-16 byte order mark is refused as not a deck file, before any
    // section lookup.
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        throw EAppError(Msg(TMsg::msgNotADeckFile, language));
    const TDeckFileReader file(bytes, language);
    if (!file.HasDeckSection())
        throw EAppError(Msg(TMsg::msgNotADeckFile, language));

    // [General]
    for (const TTextField &f : kTextFields)
        this->*f.Member = file.Value(kGeneral, f.Key);
    const std::string date = file.Value(kGeneral, "EventDate");
    TDate eventDate;
    // A date is required: a missing value or one shorter than 8 characters fails before decoding
    // is tried.
    if (date.size() < 8 || !TryDecodeDateYMD(date, eventDate))
        throw EAppError(Msg(TMsg::msgBadEventDate, language));
    EventDate = eventDate;

    // [Domains]: an unknown or empty kind ignores the rest of the section.
    DomainsType = static_cast<uint8_t>(DomainKindIndex(file.Value(kDomains, "DomainsType")));
    // Kind 0, from an empty or unknown DomainsType, skips the whole section, so a bad DomainsCount
    // is then no error.
    if (DomainsType != 0) {
        const int32_t count =
            file.RequiredCount(kDomains, "DomainsCount", TMsg::msgBadDomainsCount);
        TCardLookup lookup(database.DomainCards, index ? &index->Domains() : nullptr);
        // An empty CardIDn is skipped; an ID the domain list lacks throws, naming the entry number
        // n.
        for (int32_t n = 0; n < count; ++n) {
            const std::string id = file.Value(kDomains, "CardID", n);
            if (id.empty())
                continue;
            TCardInfoItem *card = lookup.Find(id);
            if (!card)
                throw EAppError(MsgFmt(TMsg::msgBadDomainCard, language, {n}));
            Domains.Add(card, 1);
        }
    }

    // [Stories]
    {
        // StoriesCount is required even for a deck without stories.
        const int32_t count =
            file.RequiredCount(kStories, "StoriesCount", TMsg::msgBadStoriesCount);
        TCardLookup lookup(database.StoryCards, index ? &index->Stories() : nullptr);
        for (int32_t n = 0; n < count; ++n) {
            const std::string id = file.Value(kStories, "CardID", n);
            if (id.empty())
                continue;
            TCardInfoItem *card = lookup.Find(id);
            if (!card)
                throw EAppError(MsgFmt(TMsg::msgBadStoryCard, language, {n}));
            Stories.Add(card, 1);
            // Each story marks its card with selection 1.
            SetSelection(card, 1);
        }
    }

    // [Deck]: an entry without a card ID keeps no line, but its quantity is still checked.
    {
        const int32_t count = file.RequiredCount(kDeck, "DeckCount", TMsg::msgBadDeckCount);
        TCardLookup lookup(database.DeckCards, index ? &index->Deck() : nullptr);
        for (int32_t n = 0; n < count; ++n) {
            const std::string id = file.Value(kDeck, "CardID", n);
            TCardInfoItem *card = nullptr;
            if (!id.empty()) {
                card = lookup.Find(id);
                if (!card)
                    throw EAppError(MsgFmt(TMsg::msgBadDeckCard, language, {n}));
            }
            int32_t qty = 0;
            // The quantity is checked before the empty-ID skip, so even an entry without a card
            // needs a valid Qtyn of 1 or more.
            if (!TryParseInt(file.Value(kDeck, "Qty", n), qty) || qty < 1)
                throw EAppError(MsgFmt(TMsg::msgBadDeckQuantity, language, {n}));
            if (!card)
                continue;
            Deck.Add(card, qty);
            // The selection takes the line's quantity; a card on two lines keeps the later line's
            // quantity.
            SetSelection(card, qty);
        }
    }

    // [Notes]: a missing line reads as an empty one.
    Notes.clear();
    {
        // Notes are optional: a missing or bad LineCount gives no notes.
        const int32_t count = file.OptionalCount(kNotes, "LineCount");
        Notes.reserve(static_cast<size_t>(count));
        // A missing LineN adds an empty note, so later notes keep their positions.
        for (int32_t n = 0; n < count; ++n)
            Notes.push_back(file.Value(kNotes, "Line", n));
    }

    // [ScratchPad]: unknown IDs are dropped without an error.
    {
        const int32_t count = file.OptionalCount(kScratchPad, "Count");
        // Scratch pad IDs are looked up among the deck cards, and lines get quantity 0.
        TCardLookup lookup(database.DeckCards, index ? &index->Deck() : nullptr);
        for (int32_t n = 0; n < count; ++n) {
            const std::string id = file.Value(kScratchPad, "CardID", n);
            if (id.empty())
                continue;
            if (TCardInfoItem *card = lookup.Find(id))
                ScratchPad.Add(card, 0);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Default file name

std::string TDeckList::MakeFileName(std::string_view nameTemplate) const {
    // An empty template gives "*", the same result as a template that produces nothing.
    if (nameTemplate.empty())
        return "*";
    struct TIdentifier {
        const char *Name;
        std::string Value;
    };
    const TIdentifier identifiers[] = {
        {"event", EventName},
        {"date", FormatDateYMD(EventDate)},
        {"player", PlayerName},
        {"title", DeckTitle},
        {"team", Team},
        {"author", Author},
        {"deckformat", DeckFormat},
        {"playerid", PlayerID},
    };

    std::string result;
    size_t i = 0;
    while (i < nameTemplate.size()) {
        const char c = nameTemplate[i];
        // Control characters (below 32) are dropped everywhere in the template, including inside
        // brackets.
        if (static_cast<unsigned char>(c) < 32) {
            ++i;
            continue;
        }
        if (c != '[') {
            result += c;
            ++i;
            continue;
        }
        // "[name]": without a closing bracket the name runs to the end of the template.
        const size_t close = nameTemplate.find(']', i + 1);
        // Without a closing bracket, the name runs to the end. "[Title]_[x]" with DeckTitle
        // "Dragons" gives "Dragons_[x]", and "[x" gives "[x".
        const size_t end = close == std::string_view::npos ? nameTemplate.size() : close;
        std::string name;
        for (char n : nameTemplate.substr(i + 1, end - i - 1))
            if (static_cast<unsigned char>(n) >= 32)
                name += n;
        const TIdentifier *found = nullptr;
        for (const TIdentifier &id : identifiers)
            if (SameText(name, id.Name))
                found = &id;
        if (found)
            result += found->Value;
        else
            result += "[" + name + (close == std::string_view::npos ? "" : "]");
        i = close == std::string_view::npos ? nameTemplate.size() : close + 1;
    }

    // The listed characters are replaced in substituted values too, so a title "A/B" becomes
    // "A_B".
    for (char &c : result) {
        switch (c) {
        case '<':
        case '>':
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '|':
        case '"':
        case '\xA4':
            c = '_';
            break;
        default:
            break;
        }
    }
    // A template whose parts all come out empty, such as "[team]" with no team, gives "*".
    return result.empty() ? "*" : result;
}

// ---------------------------------------------------------------------------------------
// Editing operations

void TDeckList::SetDeckQty(TCardInfoItem *card, int32_t qty) {
    if (!card)
        return;
    // Finding the line by ID means setting a card already listed replaces its quantity instead of
    // adding a second line.
    const int32_t i = Deck.IndexOfID(card->ID);
    if (i >= 0)
        Deck[i]->Qty = qty;
    else
        Deck.Add(card, qty);
    SetSelection(card, qty);
}

void TDeckList::RemoveFromDeck(TCardInfoItem *card) {
    if (!card)
        return;
    const int32_t i = Deck.IndexOfID(card->ID);
    if (i >= 0)
        Deck.Delete(i);
    // The selection is reset even when the card was not in the deck.
    SetSelection(card, 0);
}

void TDeckList::AddStory(TCardInfoItem *card) {
    if (!card)
        return;
    // A story already listed is not added again, but its selection is still set to 1.
    if (Stories.IndexOfID(card->ID) < 0)
        Stories.Add(card, 1);
    SetSelection(card, 1);
}

void TDeckList::RemoveStory(TCardInfoItem *card) {
    if (!card)
        return;
    const int32_t i = Stories.IndexOfID(card->ID);
    if (i >= 0)
        Stories.Delete(i);
    SetSelection(card, 0);
}

void TDeckList::ClearStories() {
    for (const auto &line : Stories)
        SetSelection(line->Card, 0);
    Stories.Clear();
}

void TDeckList::ApplyStoryPreset(int setIndex, TCardDatabase &database) {
    // The preset replaces the current stories; a set without a preset leaves none.
    ClearStories();
    const TStoryPreset *preset = FindStoryPreset(setIndex);
    if (!preset)
        return;
    for (const std::string &id : StoryPresetIDs(*preset)) {
        const int32_t i = database.StoryCards.IndexOfID(id);
        // IDs the database lacks are skipped, so a preset can yield fewer stories than its range.
        if (i < 0)
            continue;
        Stories.Add(database.StoryCards[i], 1);
        SetSelection(database.StoryCards[i], 1);
    }
}

void TDeckList::SetDomainsType(int kind, TCardDatabase &database) {
    // A kind outside 0..DomainKindCount-1 becomes 0, which FillDefaultDomains treats as no
    // domains.
    DomainsType = static_cast<uint8_t>(kind >= 0 && kind < DomainKindCount ? kind : 0);
    FillDefaultDomains(database);
}

void TDeckList::FillDefaultDomains(TCardDatabase &database) {
    Domains.Clear();
    if (DomainsType == 0 || DomainsType >= DomainKindCount)
        return;
    for (const char *id : DomainKindTable[DomainsType].DefaultDomainIDs) {
        // Empty entries of the default ID table are skipped; unknown IDs are skipped too.
        if (!*id)
            continue;
        const int32_t i = database.DomainCards.IndexOfID(id);
        if (i >= 0)
            Domains.Add(database.DomainCards[i], 1);
    }
}

void TDeckList::AddToScratchPad(TCardInfoItem *card) {
    if (!card)
        return;
    // Scratch pad lines hold quantity 0 and set no selection; a card already listed is not added
    // twice.
    if (ScratchPad.IndexOfID(card->ID) < 0)
        ScratchPad.Add(card, 0);
}

void TDeckList::RemoveFromScratchPad(TCardInfoItem *card) {
    if (!card)
        return;
    const int32_t i = ScratchPad.IndexOfID(card->ID);
    if (i >= 0)
        ScratchPad.Delete(i);
}

// ---------------------------------------------------------------------------------------
// User card status file

void ApplyUserStatusFile(const std::string &path, TCardDatabase &database, int language) {
    // Only a missing file is no error: anything else at the name must read as a deck file.
    struct stat st {};
    // Only ENOENT or ENOTDIR means nothing is there, so other lstat failures reach LoadFromFile,
    // which reports them. lstat does not follow links, so a link to nothing also goes on to the
    // read.
    if (::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return;
    // A deck made with false loads without touching the cards' DeckSelection.
    TDeckList status(false);
    status.LoadFromFile(path, database, language);
    std::vector<std::pair<TCardInfoItem *, int32_t>> codes;
    codes.reserve(static_cast<size_t>(status.Deck.Count()));
    for (const auto &line : status.Deck)
        codes.emplace_back(line->Card, line->Qty);
    TCardInfoItem::ApplyUserStatuses(codes);
}
