// Card records, card lists, the card database and the card list file.
#include "uCardClasses.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <zlib.h>

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uMessageIds.h"
#include "uZlibMethods.h"

// ---------------------------------------------------------------------------------------
// Diagnostic trace

namespace {
TDiagnosticSink &Sink() {
    static TDiagnosticSink sink;
    return sink;
}
} // namespace

void SetDiagnosticSink(TDiagnosticSink sink) {
    Sink() = std::move(sink);
}

bool DiagnosticTraceActive() {
    return static_cast<bool>(Sink());
}

void DiagnosticTrace(std::string_view message) {
    if (Sink())
        Sink()(message);
}

// ---------------------------------------------------------------------------------------
// Parsing helpers

namespace {

constexpr int CardLineFieldCount = 28;

[[noreturn]] void RejectLine(const char *why) {
    throw EAppError(why);
}

int32_t RequiredNumber(std::string_view field) {
    int32_t value = 0;
    if (!TryParseInt(field, value))
        RejectLine("Invalid number in card line");
    return value;
}

int32_t NumberOrMinusOne(std::string_view field) {
    int32_t value = 0;
    return TryParseInt(field, value) ? value : -1;
}

void AppendDecimal(std::string &out, int32_t value) {
    char buffer[16];
    auto r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, r.ptr);
}

// Calls onToken(token, isFinal) for each token of a backslash-separated field: a
// backslash ends a token (empty ones included); the end of the field ends the last token
// when it is not empty.
template <typename OnToken> void ForEachToken(std::string_view field, OnToken onToken) {
    size_t start = 0;
    for (;;) {
        size_t slash = field.find('\\', start);
        if (slash == std::string_view::npos) {
            if (start < field.size())
                onToken(field.substr(start), true);
            return;
        }
        onToken(field.substr(start, slash - start), false);
        start = slash + 1;
    }
}

void TraceUnknown(const char *prefix, std::string_view token) {
    if (!DiagnosticTraceActive())
        return;
    std::string message(prefix);
    message.append(token);
    DiagnosticTrace(message);
}

// One field of a card list line, trimmed, inside the line's own (changeable) bytes.
struct TLineField {
    char *Text = nullptr;
    size_t Size = 0;
    std::string_view View() const { return {Text, Size}; }
    // Ends the field with a NUL: the byte after it is a trimmed byte, the TAB after it or the
    // line end, never a byte of another field.
    const char *Terminated() const {
        Text[Size] = '\0';
        return Text;
    }
    void Replace(char from, char to) const { std::replace(Text, Text + Size, from, to); }
};

// The texts of a record that owns them (ParseLine).
struct TOwnTexts {
    static TCardText Field(const TLineField &field) { return TCardText(field.View()); }
    static TCardText Made(std::string_view text) { return TCardText(text); }
    static TCardText Shared(std::string_view text) { return TCardText(text); }
    static TCardText Suffix(const TCardText &whole, size_t offset) {
        return TCardText(whole.view().substr(offset));
    }
};

// The texts of a record loaded by the database: fields read in place, made texts in the
// database's store.
struct TKeptTexts {
    TCardTextStore &Store;
    static TCardText Field(const TLineField &field) { return TCardText::Kept(field.Terminated()); }
    TCardText Made(std::string_view text) const { return TCardText::Kept(Store.Add(text)); }
    TCardText Shared(std::string_view text) const { return TCardText::Kept(Store.Shared(text)); }
    static TCardText Suffix(const TCardText &whole, size_t offset) {
        return TCardText::Kept(whole.c_str() + offset);
    }
};

// Working texts of the parse, kept from line to line so that it allocates nothing for them.
struct TParseScratch {
    std::string Line;
    std::string Made;
};

TParseScratch &Scratch() {
    thread_local TParseScratch scratch;
    return scratch;
}

template <class TTexts>
void ParseCardLine(TCardInfoItem &card, char *line, size_t size, TTexts &texts) {
    TLineField fields[CardLineFieldCount];
    int count = 0;
    {
        // Fields are short (a dozen bytes on average): a plain scan for the TAB costs less
        // than a library search started for each.
        char *p = line;
        char *const end = line + size;
        for (;;) {
            char *q = p;
            while (q < end && *q != '\t')
                ++q;
            const std::string_view trimmed = Trim(std::string_view(p, static_cast<size_t>(q - p)));
            fields[count++] = {line + (trimmed.data() - line), trimmed.size()};
            if (q == end || count == CardLineFieldCount)
                break;
            p = q + 1;
        }
    }
    if (count < CardLineFieldCount)
        RejectLine("Too few fields in card line");
    TParseScratch &scratch = Scratch();
    card.SearchTextsChanged();

    // Fields 0-4
    card.ID = texts.Field(fields[0]);
    card.Extension = RequiredNumber(fields[1].View());
    if (card.Extension < 0 || card.Extension >= ExtensionCount)
        RejectLine("Extension index out of range in card line");
    card.SeriesIcon = RequiredNumber(fields[2].View());
    card.Rarity = static_cast<uint8_t>(RarityIndex(fields[3].View()));
    card.Number = RequiredNumber(fields[4].View());

    std::string &made = scratch.Made;
    made.assign(ExtensionTable[card.Extension].Code);
    made.push_back(' ');
    const size_t numberStart = made.size();
    made.append(RarityTable[card.Rarity].Letter);
    if ((card.Rarity == TRarity::rtFixed || card.Rarity == TRarity::rtPromo) && card.Number < 10 &&
        card.SeriesIcon == 0)
        made.push_back('0');
    AppendDecimal(made, card.Number);
    card.CollectorCode = texts.Made(made);
    card.NumberText = texts.Suffix(card.CollectorCode, numberStart);

    // Fields 5-8
    card.TitleKey = RequiredNumber(fields[5].View());
    card.Uniqueness = (fields[6].Size == 1 && fields[6].Text[0] == UniqueMark)
                          ? TUniqueness::unUnique
                          : TUniqueness::unNonUnique;
    card.PremiumLevel = RequiredNumber(fields[7].View());
    card.ReprintGroup = fields[8].Size == 0 ? -1 : RequiredNumber(fields[8].View());

    // Field 9: steadfast letters, each written as the faction's markup tag
    made.clear();
    for (char c : fields[9].View()) {
        int faction = FactionOfSteadfastLetter(c);
        if (faction != 0) {
            made.push_back('[');
            made.append(FactionTable[faction].MarkupTag);
            made.push_back(']');
        }
    }
    card.SteadfastText = texts.Shared(made);
    card.SteadfastCount = static_cast<int32_t>(fields[9].Size);
    card.Steadfast = texts.Field(fields[9]);

    // Fields 10-13
    fields[10].Replace('*', '"');
    card.Title = texts.Field(fields[10]);
    fields[11].Replace('*', '"');
    card.Subtitle = texts.Field(fields[11]);
    card.Faction = static_cast<uint8_t>(FactionIndex(fields[12].View()));
    card.CardType = static_cast<uint8_t>(CardTypeIndex(fields[13].View()));

    // Field 14: subtypes. The text is trimmed before each append, so a single subtype
    // leaves the leading space in place.
    card.Subtypes.reset();
    made.clear();
    ForEachToken(fields[14].View(), [&card, &made](std::string_view token, bool) {
        int subtype = SubtypeIndex(token);
        if (subtype > 0) {
            card.Subtypes.set(static_cast<size_t>(subtype));
            const std::string_view trimmed = Trim(made);
            if (trimmed.size() != made.size()) {
                const size_t begin = static_cast<size_t>(trimmed.data() - made.data());
                made.erase(begin + trimmed.size());
                made.erase(0, begin);
            }
            made.push_back(' ');
            made.append(SubtypeTable[subtype].DisplayName);
            made.push_back('.');
        } else {
            TraceUnknown("Unknown sub-type : ", token);
        }
    });
    card.SubtypeText = texts.Shared(made);

    // Fields 15-17
    card.ResourceKind = RequiredNumber(fields[15].View());
    card.Cost = NumberOrMinusOne(fields[16].View());
    card.Skill = NumberOrMinusOne(fields[17].View());
    card.CostText = texts.Field(fields[16]);
    card.SkillText = texts.Field(fields[17]);

    // Field 18: icons
    card.TerrorIcons = card.CombatIcons = card.ArcaneIcons = card.InvestigationIcons = 0;
    for (char c : fields[18].View()) {
        switch (c) {
        case 'T':
            ++card.TerrorIcons;
            break;
        case 'C':
            ++card.CombatIcons;
            break;
        case 'A':
            ++card.ArcaneIcons;
            break;
        case 'I':
            ++card.InvestigationIcons;
            break;
        default:
            break;
        }
    }
    card.TotalIcons =
        card.TerrorIcons + card.CombatIcons + card.ArcaneIcons + card.InvestigationIcons;
    card.DifferentIcons = (card.TerrorIcons > 0) + (card.CombatIcons > 0) + (card.ArcaneIcons > 0) +
                          (card.InvestigationIcons > 0);
    card.Icons = texts.Field(fields[18]);

    // Field 19
    card.StoryIcons = texts.Field(fields[19]);

    // Field 20: keywords
    card.Keywords.reset();
    ForEachToken(fields[20].View(), [&card](std::string_view token, bool isFinal) {
        int keyword = KeywordIndex(token);
        if (keyword > 0)
            card.Keywords.set(static_cast<size_t>(keyword));
        else
            TraceUnknown(isFinal ? "Unknown keywords : " : "Unknown keyword : ", token);
    });
    fields[20].Replace('\\', '.');
    card.KeywordText = texts.Field(fields[20]);

    // Fields 21-22
    card.GameText = texts.Field(fields[21]);
    card.Erratum = texts.Field(fields[22]);

    // Field 23: abilities
    card.Abilities.reset();
    ForEachToken(fields[23].View(), [&card](std::string_view token, bool) {
        int ability = AbilityIndex(token);
        if (ability > 0)
            card.Abilities.set(static_cast<size_t>(ability));
        else
            TraceUnknown("Ability inconnue : ", token);
    });

    // Fields 24-25: legality and the arkham mark (exact, case-sensitive)
    const std::string_view legality = fields[24].View();
    if (legality == "Restricted") {
        card.Restricted = true;
        card.TournamentLegal = true;
    } else {
        card.Restricted = false;
        card.TournamentLegal = legality == "Yes";
    }
    card.Arkham = fields[25].View() != "No";

    // Fields 26-27
    card.FlavorText = texts.Field(fields[26]);
    card.Illustrator = texts.Field(fields[27]);
}

} // namespace

// ---------------------------------------------------------------------------------------
// TCardInfoItem

void TCardInfoItem::ParseLine(std::string_view line) {
    // The parse changes the line in place: it works on a copy.
    std::string &copy = Scratch().Line;
    copy.assign(line);
    TOwnTexts texts;
    ParseCardLine(*this, copy.data(), copy.size(), texts);
}

void TCardInfoItem::ParseKeptLine(char *line, size_t size, TCardTextStore &store) {
    TKeptTexts texts{store};
    ParseCardLine(*this, line, size, texts);
}

TCardInfoItem::~TCardInfoItem() {
    delete[] reinterpret_cast<const char *>(m_search.load(std::memory_order_relaxed));
}

void TCardInfoItem::SearchTextsChanged() {
    delete[] reinterpret_cast<const char *>(m_search.exchange(nullptr, std::memory_order_acq_rel));
}

const TCardInfoItem::TSearchTexts *TCardInfoItem::FoldSearchTexts() const {
    // The folded texts one after the other, each ended by a NUL; a text equal to its field
    // takes no room.
    thread_local std::string folded;
    folded.clear();
    size_t starts[SearchFieldCount];
    bool same[SearchFieldCount];
    const auto fold = [&starts, &same](const TCardText &raw, TSearchField which) {
        const size_t field = static_cast<size_t>(which);
        const size_t start = folded.size();
        AppendFoldForSearch(raw.view(), folded);
        starts[field] = start;
        same[field] = std::string_view(folded).substr(start) == raw.view();
        if (same[field])
            folded.resize(start);
        else
            folded.push_back('\0');
    };
    // The title with its subtitle: never equal to the title alone.
    const size_t titleField = static_cast<size_t>(TSearchField::sfTitle);
    AppendFoldForSearch(Title.view(), folded);
    starts[titleField] = 0;
    same[titleField] = Subtitle.empty() && std::string_view(folded) == Title.view();
    if (same[titleField]) {
        folded.clear();
    } else {
        if (!Subtitle.empty()) {
            folded.append(", ");
            AppendFoldForSearch(Subtitle.view(), folded);
        }
        folded.push_back('\0');
    }
    fold(GameText, TSearchField::sfGameText);
    fold(Erratum, TSearchField::sfErratum);
    fold(FlavorText, TSearchField::sfFlavor);
    fold(Illustrator, TSearchField::sfIllustrator);

    char *block = new char[sizeof(TSearchTexts) + folded.size()];
    char *bytes = block + sizeof(TSearchTexts);
    if (!folded.empty())
        std::memcpy(bytes, folded.data(), folded.size());
    auto *texts = reinterpret_cast<TSearchTexts *>(block);
    for (size_t f = 0; f < SearchFieldCount; ++f)
        texts->Text[f] = same[f] ? nullptr : bytes + starts[f];

    const TSearchTexts *expected = nullptr;
    if (!m_search.compare_exchange_strong(expected, texts, std::memory_order_acq_rel,
                                          std::memory_order_acquire)) {
        delete[] block; // another thread folded them first
        return expected;
    }
    return texts;
}

int32_t TCardInfoItem::SortKey() const {
    uint32_t key = (static_cast<uint32_t>(Extension) << 20) |
                   (static_cast<uint32_t>(Rarity) << 12) | static_cast<uint32_t>(Number);
    return static_cast<int32_t>(key);
}

std::string TCardInfoItem::ImagePath() const {
    std::string path(ExtensionImageFolder(Extension));
    path.push_back('\\');
    path.append(RarityLetter(Rarity));
    AppendDecimal(path, Number);
    path.append(".jpg");
    return path;
}

bool TCardInfoItem::IsDeckCard() const {
    return CardType == TCardType::ctConspiracy || CardType == TCardType::ctCharacter ||
           CardType == TCardType::ctEvent || CardType == TCardType::ctSupport;
}

// ---------------------------------------------------------------------------------------
// TCardList

namespace {
[[noreturn]] void ListIndexError(int32_t index) {
    throw EAppError("List index out of bounds (" + std::to_string(index) + ")");
}
} // namespace

const TCardInfoItem *TCardList::Items(int32_t index) const {
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return m_items[static_cast<size_t>(index)];
}

TCardInfoItem *TCardList::Items(int32_t index) {
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return m_items[static_cast<size_t>(index)];
}

int32_t TCardList::Add(TCardInfoItem *card) {
    m_items.push_back(card);
    return Count() - 1;
}

TCardInfoItem *TCardList::Add(std::unique_ptr<TCardInfoItem> card) {
    TCardInfoItem *record = card.get();
    m_items.reserve(m_items.size() + 1); // nothing to undo should the next step fail
    m_owned.push_back(std::move(card));
    m_items.push_back(record);
    return record;
}

void TCardList::Clear() {
    m_items.clear();
    m_owned.clear();
}

void TCardList::Delete(int32_t index) {
    if (index < 0 || index >= Count())
        ListIndexError(index);
    const TCardInfoItem *card = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    auto owned = std::find_if(m_owned.begin(), m_owned.end(),
                              [card](const auto &p) { return p.get() == card; });
    if (owned != m_owned.end())
        m_owned.erase(owned);
}

void TCardList::Reorder(const std::vector<TCardInfoItem *> &order) {
    m_items = order;
}

void TCardList::Move(int32_t fromIndex, int32_t toIndex) {
    if (fromIndex == toIndex)
        return;
    if (fromIndex < 0 || fromIndex >= Count())
        ListIndexError(fromIndex);
    if (toIndex < 0 || toIndex >= Count())
        ListIndexError(toIndex);
    TCardInfoItem *card = m_items[static_cast<size_t>(fromIndex)];
    m_items.erase(m_items.begin() + fromIndex);
    m_items.insert(m_items.begin() + toIndex, card);
}

void TCardList::Sort(const TCardCompare &compare) {
    std::stable_sort(
        m_items.begin(), m_items.end(),
        [&compare](const TCardInfoItem *a, const TCardInfoItem *b) { return compare(a, b) < 0; });
}

int32_t TCardList::IndexOfID(std::string_view id) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->ID == id)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TCardList::IndexOfCollectorCode(std::string_view collectorCode) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->CollectorCode == collectorCode)
            return static_cast<int32_t>(i);
    return -1;
}

// ---------------------------------------------------------------------------------------
// The card list file

namespace {

const char *const ErrDamaged = "The card list data is damaged";
const char *const ErrTruncated = "The card list data ends before its announced length";

// A growable byte buffer that is not zero-filled (the inflate writes every byte) and
// grows with realloc, which large blocks do without copying.
class TTextBuffer {
  public:
    TTextBuffer() = default;
    TTextBuffer(const TTextBuffer &) = delete;
    TTextBuffer &operator=(const TTextBuffer &) = delete;
    ~TTextBuffer() { std::free(m_data); }

    void Reserve(size_t capacity) {
        if (capacity <= m_capacity)
            return;
        void *p = std::realloc(m_data, capacity);
        if (!p)
            throw std::bad_alloc();
        m_data = static_cast<char *>(p);
        m_capacity = capacity;
    }
    char *Data() { return m_data; }
    size_t Capacity() const { return m_capacity; }
    size_t Size() const { return m_size; }
    // Hands the bytes over to the caller (to be freed with std::free); the buffer is empty.
    char *Release() {
        char *data = m_data;
        m_data = nullptr;
        m_size = m_capacity = 0;
        return data;
    }
    void SetSize(size_t size) { m_size = size; }
    std::string_view View() const { return {m_data, m_size}; }

  private:
    char *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// Inflates the card list bytes into out. A file too short to hold its length, a negative
// length, a length above MaxCardListTextSize and a stream that holds more or less than its
// length are damaged; a length of 0 with an empty stream is an empty list.
void InflateInto(std::string_view fileBytes, TTextBuffer &out) {
    out.SetSize(0);
    if (fileBytes.size() <= 3)
        throw EAppError(ErrDamaged);
    const auto *b = reinterpret_cast<const unsigned char *>(fileBytes.data());
    int32_t declared = static_cast<int32_t>(
        static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
        (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
    if (declared < 0 || static_cast<int64_t>(declared) > MaxCardListTextSize)
        throw EAppError(ErrDamaged);
    const size_t wanted = static_cast<size_t>(declared);
    std::string_view stream = fileBytes.substr(4);
    // A length that the stream cannot inflate to is refused before anything is allocated.
    if (static_cast<int64_t>(wanted) > MaxInflatedSize(static_cast<int64_t>(stream.size())))
        throw EAppError(ErrTruncated);

    size_t consumed = 0; // input handed to the inflater so far
    auto input = [&](const uint8_t *&data) {
        data = reinterpret_cast<const uint8_t *>(stream.data() + consumed);
        const size_t n = std::min<size_t>(stream.size() - consumed, size_t{1} << 30);
        consumed += n;
        return n;
    };
    auto output = [&](int64_t capacity) {
        out.Reserve(static_cast<size_t>(capacity));
        return reinterpret_cast<uint8_t *>(out.Data());
    };
    // Text deflates to a fifth or so of its size, so the first reservation usually holds
    // it all.
    // One byte more than announced is asked for: a stream that gives it holds more than its
    // length says (a length cut short), and is damaged too.
    TInflateResult result;
    try {
        result = InflateZlib(
            input, static_cast<int64_t>(wanted) + 1,
            static_cast<int64_t>(std::min(stream.size() * 8 + (size_t(1) << 20), wanted + 1)),
            output);
    } catch (const EAppError &) {
        throw EAppError(ErrDamaged);
    }
    if (result.Produced > static_cast<int64_t>(wanted))
        throw EAppError(ErrDamaged);
    if (result.Produced < static_cast<int64_t>(wanted))
        throw EAppError(ErrTruncated);
    if (result.End == TInflateEnd::InputEnded)
        throw EAppError(wanted == 0 ? ErrDamaged : ErrTruncated);
    // A byte of room after the text: the load ends the last field with a NUL.
    out.Reserve(wanted + 1);
    out.SetSize(wanted);
}

} // namespace

std::string InflateCardListData(std::string_view fileBytes) {
    TTextBuffer buffer;
    InflateInto(fileBytes, buffer);
    return std::string(buffer.View());
}

std::string ReadCardListText(const std::string &path) {
    if (!FileExists(path))
        return {};
    return InflateCardListData(ReadFileBytes(path));
}

std::vector<std::string_view> SplitCardListLines(std::string_view text) {
    if (text.empty())
        return {};
    if (const void *nul = std::memchr(text.data(), '\0', text.size()))
        text = text.substr(0, static_cast<size_t>(static_cast<const char *>(nul) - text.data()));
    return SplitTextLines(text);
}

// ---------------------------------------------------------------------------------------
// TCardDatabase

namespace {

// Routes a record to the database's lists, as AddCard describes.
TCardInfoItem *AddRecord(TCardDatabase &db, std::unique_ptr<TCardInfoItem> card) {
    TCardInfoItem *record = db.AllCards.Add(std::move(card));
    switch (record->CardType) {
    case TCardType::ctDomain:
        db.DomainCards.Add(record);
        break;
    case TCardType::ctStory:
        db.StoryCards.Add(record);
        db.StoryAbilities |= record->Abilities;
        break;
    case TCardType::ctNone:
        break;
    default:
        db.DeckCards.Add(record);
        break;
    }
    return record;
}

} // namespace

TCardDatabase::TCardDatabase() {
    Clear();
}

TCardDatabase::~TCardDatabase() {
    Clear();
}

void TCardDatabase::RecordsChanged() {
    std::lock_guard<std::mutex> lock(m_keptLock);
    m_kept.clear();
}

void TCardDatabase::Clear() {
    RecordsChanged();
    StoryCards.Clear();
    DomainCards.Clear();
    DeckCards.Clear();
    AllCards.Clear();
    m_texts.Clear();
    StoryAbilities.reset();
}

namespace {

// The progress window of one load: shown with the load's caption and first text, hidden
// however the load ends. Without a progress object the load reports to a silent one.
class TLoadProgressWindow {
  public:
    TLoadProgressWindow(ICardLoadProgress *progress, int language)
        : m_progress(progress ? progress : &m_silent) {
        m_progress->SetCaption(Msg(TMsg::msgLoadingCaption, language));
        m_progress->SetText(Msg(TMsg::msgLoadingCards, language), 0);
        m_progress->Show();
    }
    ~TLoadProgressWindow() { m_progress->Hide(); }
    TLoadProgressWindow(const TLoadProgressWindow &) = delete;
    TLoadProgressWindow &operator=(const TLoadProgressWindow &) = delete;
    ICardLoadProgress *Progress() const { return m_progress; }

  private:
    ICardLoadProgress m_silent;
    ICardLoadProgress *m_progress;
};

} // namespace

void TCardDatabase::LoadCardList(const std::string &path, ICardLoadProgress *progress,
                                 int language) {
    TLoadProgressWindow window(progress, language);
    // A missing file loads as an empty text; the file's bytes are freed once inflated.
    TTextBuffer text;
    if (FileExists(path))
        InflateInto(ReadFileBytes(path), text);
    const size_t size = text.Size();
    char *kept = text.Data();
    if (size > 0)
        m_texts.Keep(text.Release());
    LoadFromText(kept, size, window.Progress(), language);
}

void TCardDatabase::LoadCardListData(std::string_view fileBytes, ICardLoadProgress *progress,
                                     int language) {
    TLoadProgressWindow window(progress, language);
    TTextBuffer text;
    InflateInto(fileBytes, text);
    const size_t size = text.Size();
    char *kept = text.Data();
    if (size > 0)
        m_texts.Keep(text.Release());
    LoadFromText(kept, size, window.Progress(), language);
}

namespace {

// The lines of a text that the records read in place (so they are handed out writable).
class TLineCursor {
  public:
    TLineCursor(char *text, size_t size) : m_text(text), m_reader(std::string_view(text, size)) {}
    // The next line (without its end); false after the last one.
    bool Next(char *&line, size_t &size) {
        std::string_view view;
        if (!m_reader.Next(view))
            return false;
        line = m_text + (view.data() - m_text);
        size = view.size();
        return true;
    }

  private:
    char *m_text;
    TTextLineReader m_reader;
};

int32_t CountLines(char *text, size_t size) {
    TLineCursor cursor(text, size);
    int32_t count = 0;
    char *line = nullptr;
    size_t length = 0;
    while (cursor.Next(line, length))
        ++count;
    return count;
}

} // namespace

void TCardDatabase::LoadFromText(char *text, size_t size, ICardLoadProgress *progress,
                                 int language) {
    RecordsChanged();
    // A NUL ends the text.
    if (const void *nul = size > 0 ? std::memchr(text, '\0', size) : nullptr)
        size = static_cast<size_t>(static_cast<const char *>(nul) - text);
    const int32_t lineCount = size > 0 ? CountLines(text, size) : 0;
    if (lineCount > 1) {
        progress->SetText(Msg(TMsg::msgPreparingCards, language), lineCount - 1);
        progress->SetPosition(1);
        AllCards.Reserve(static_cast<size_t>(AllCards.Count() + lineCount - 1));
        TLineCursor lines(text, size);
        char *line = nullptr;
        size_t length = 0;
        lines.Next(line, length); // the header
        int counter = 0;
        for (int32_t k = 1; k < lineCount; ++k) {
            if (++counter > 98) {
                counter = 0;
                progress->SetPosition(k);
            }
            lines.Next(line, length);
            auto card = std::make_unique<TCardInfoItem>();
            try {
                card->ParseKeptLine(line, length, m_texts);
            } catch (const EAppError &) {
                if (DiagnosticTraceActive())
                    DiagnosticTrace("Error reading card data line #" + std::to_string(k));
                continue;
            }
            AddRecord(*this, std::move(card));
        }
        if (DiagnosticTraceActive())
            DiagnosticTrace("Read card count = " + std::to_string(AllCards.Count()));
    }
    progress->SetText(Msg(TMsg::msgIndexingCards, language), 0);
    BuildReprintGroups();
}

TCardInfoItem *TCardDatabase::AddCard(std::unique_ptr<TCardInfoItem> card) {
    RecordsChanged();
    return AddRecord(*this, std::move(card));
}

void TCardDatabase::BuildReprintGroups() {
    const auto &all = AllCards.Vector();
    const size_t n = all.size();
    for (TCardInfoItem *card : all)
        card->Reprints.clear();
    if (n < 2)
        return;

    // Members of each group in card list order. Every member of a group gets the whole
    // group, except that the last record never starts a group: alone in its group, it
    // keeps an empty list.
    std::vector<std::pair<int32_t, size_t>> members;
    members.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (all[i]->ReprintGroup != -1)
            members.emplace_back(all[i]->ReprintGroup, i);
    std::sort(members.begin(), members.end());

    for (size_t a = 0; a < members.size();) {
        size_t b = a;
        while (b < members.size() && members[b].first == members[a].first)
            ++b;
        if (members[a].second < n - 1) {
            // One list per group, shared by its members.
            auto group = std::make_shared<TReprintGroup::TCards>();
            group->reserve(b - a);
            for (size_t m = a; m < b; ++m)
                group->push_back(all[members[m].second]);
            const TReprintGroup shared(std::move(group));
            for (TCardInfoItem *card : shared)
                card->Reprints = shared;
        }
        a = b;
    }
}

// ---------------------------------------------------------------------------------------
// Writing card lists

const char *const CardListHeaderLine =
    "ID\tExtension\tSeriesIcon\tRarity\tNumber\tTitleKey\tUnique\tPremiumLevel\t"
    "ReprintGroup\tSteadfast\tTitle\tSubtitle\tFaction\tType\tSubtypes\tResourceKind\t"
    "Cost\tSkill\tIcons\tStoryIcons\tKeywords\tGameText\tErratum\tAbilities\tLegality\t"
    "Arkham\tFlavorText\tIllustrator";

std::string JoinCardLine(const std::vector<std::string> &fields) {
    std::string line;
    size_t size = fields.size();
    for (const auto &f : fields)
        size += f.size();
    line.reserve(size);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.push_back('\t');
        for (char c : fields[i])
            line.push_back((c == '\t' || c == '\r' || c == '\n' || c == '\0') ? ' ' : c);
    }
    return line;
}

std::string CardToLine(const TCardInfoItem &card) {
    auto number = [](int32_t v) { return std::to_string(v); };
    auto joinBits = [](auto bits, int count, auto name) {
        std::string out;
        for (int i = 1; i < count; ++i)
            if (bits.test(static_cast<size_t>(i))) {
                if (!out.empty())
                    out.push_back('\\');
                out.append(name(i));
            }
        return out;
    };
    std::string title = card.Title;
    std::replace(title.begin(), title.end(), '"', '*');
    std::string subtitle = card.Subtitle;
    std::replace(subtitle.begin(), subtitle.end(), '"', '*');
    std::string keywords;
    if (!card.KeywordText.empty()) {
        keywords = card.KeywordText;
        std::replace(keywords.begin(), keywords.end(), '.', '\\');
    } else {
        keywords = joinBits(card.Keywords, KeywordCount, KeywordName);
    }
    const char *legality = card.Restricted ? "Restricted" : card.TournamentLegal ? "Yes" : "No";

    std::vector<std::string> f;
    f.reserve(CardLineFieldCount);
    f.push_back(card.ID);
    f.push_back(number(card.Extension));
    f.push_back(number(card.SeriesIcon));
    f.push_back(RarityLetter(card.Rarity));
    f.push_back(number(card.Number));
    f.push_back(number(card.TitleKey));
    f.push_back(card.Uniqueness == TUniqueness::unUnique ? std::string(1, UniqueMark)
                                                         : std::string());
    f.push_back(number(card.PremiumLevel));
    f.push_back(card.ReprintGroup == -1 ? std::string() : number(card.ReprintGroup));
    f.push_back(card.Steadfast);
    f.push_back(title);
    f.push_back(subtitle);
    f.push_back(FactionName(card.Faction));
    f.push_back(CardTypeKey(card.CardType));
    f.push_back(joinBits(card.Subtypes, SubtypeCount, SubtypeKey));
    f.push_back(number(card.ResourceKind));
    f.push_back(card.CostText);
    f.push_back(card.SkillText);
    f.push_back(card.Icons);
    f.push_back(card.StoryIcons);
    f.push_back(keywords);
    f.push_back(card.GameText);
    f.push_back(card.Erratum);
    f.push_back(joinBits(card.Abilities, AbilityCount, AbilityCode));
    f.push_back(legality);
    f.push_back(card.Arkham ? "Yes" : "No");
    f.push_back(card.FlavorText);
    f.push_back(card.Illustrator);
    return JoinCardLine(f);
}

std::string BuildCardListText(const std::vector<std::string> &lines) {
    size_t size = std::strlen(CardListHeaderLine) + 2;
    for (const auto &l : lines)
        size += l.size() + 2;
    std::string text;
    text.reserve(size);
    text.append(CardListHeaderLine).append("\r\n");
    for (const auto &l : lines)
        text.append(l).append("\r\n");
    return text;
}

std::string CompressCardListText(std::string_view text) {
    if (text.size() > static_cast<size_t>(INT32_MAX))
        throw EAppError("The card list text is too long");
    uLongf bound = compressBound(static_cast<uLong>(text.size()));
    std::string out(4 + bound, '\0');
    uint32_t length = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    int rc = compress2(reinterpret_cast<Bytef *>(out.data() + 4), &bound,
                       reinterpret_cast<const Bytef *>(text.data()),
                       static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw EAppError("Cannot compress the card list");
    out.resize(4 + bound);
    return out;
}

void WriteCardListFile(const std::string &path, const std::vector<std::string> &lines) {
    WriteCardListText(path, BuildCardListText(lines));
}

void WriteCardListText(const std::string &path, std::string_view text) {
    WriteFileAtomic(path, CompressCardListText(text));
}
