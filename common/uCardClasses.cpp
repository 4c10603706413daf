// Card records, card lists, the card database and the card list file.
#include "uCardClasses.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// TryParseInt, with the numbers of a card list (one to nine digits, no sign) read by hand:
// they are some ten a card.
inline bool ParseNumber(std::string_view field, int32_t &value) {
    if (field.empty() || field.size() > 9)
        return TryParseInt(field, value);
    uint32_t v = 0;
    for (char c : field) {
        const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0';
        if (digit > 9)
            return TryParseInt(field, value);
        v = v * 10 + digit;
    }
    value = static_cast<int32_t>(v);
    return true;
}

int32_t RequiredNumber(std::string_view field) {
    int32_t value = 0;
    if (!ParseNumber(field, value))
        RejectLine("Invalid number in card line");
    return value;
}

int32_t NumberOrMinusOne(std::string_view field) {
    int32_t value = 0;
    return ParseNumber(field, value) ? value : -1;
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
    char *Text; // left unset (a line's fields are set before they are read)
    size_t Size;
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

// The field of a line from start to end (a TAB or the line's end), trimmed.
inline TLineField FieldBetween(char *start, char *end) {
    const std::string_view trimmed =
        Trim(std::string_view(start, static_cast<size_t>(end - start)));
    return {start + (trimmed.data() - start), trimmed.size()};
}

// Splits the line starting at p into its fields (trimmed), at most CardLineFieldCount, and
// returns how many. With LineEnds, the line ends at the first CR or LF before end, and
// lineEnd is set to it (to end without one); otherwise the line is [p, end) and lineEnd is
// left alone. A TAB past the last field is ignored: the last field ends at it.
template <bool LineEnds>
int SplitFields(char *p, char *const end, TLineField *fields, char *&lineEnd) {
    int count = 0;
    char *start = p;
    // One byte: true when the line ends at it.
    const auto at = [&](char *q) {
        if (LineEnds && *q != '\t') {
            if (count < CardLineFieldCount)
                fields[count++] = FieldBetween(start, q);
            lineEnd = q;
            return true;
        }
        if (count < CardLineFieldCount) {
            fields[count++] = FieldBetween(start, q);
            start = q + 1;
        }
        return !LineEnds && count == CardLineFieldCount;
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time: a mask of the TABs (and line ends) among them.
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        __m128i hits = _mm_cmpeq_epi8(bytes, tab);
        if constexpr (LineEnds)
            hits = _mm_or_si128(hits,
                                _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        for (auto mask = static_cast<uint32_t>(_mm_movemask_epi8(hits)); mask != 0;
             mask &= mask - 1)
            if (at(p + std::countr_zero(mask)))
                return count;
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if ((*p == '\t' || (LineEnds && (*p == '\r' || *p == '\n'))) && at(p))
            return count;
    if (count < CardLineFieldCount)
        fields[count++] = FieldBetween(start, end);
    if constexpr (LineEnds)
        lineEnd = end;
    return count;
}

// Fills the record from the fields of its line (each changeable in place).
template <class TTexts>
void ParseCardFields(TCardInfoItem &card, TLineField *fields, int count, TTexts &texts) {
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

template <class TTexts>
void ParseCardLine(TCardInfoItem &card, char *line, size_t size, TTexts &texts) {
    TLineField fields[CardLineFieldCount];
    char *unused = nullptr;
    const int count = SplitFields<false>(line, line + size, fields, unused);
    ParseCardFields(card, fields, count, texts);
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

// Puts a record of AllCards in the list of its type (its CardType), as AddCard describes.
void RouteRecord(TCardDatabase &db, TCardInfoItem *record, uint8_t type) {
    switch (type) {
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
    m_blocks.clear();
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

// The number of lines of a text, as TTextLineReader splits them: one for each line end
// (CR LF, LF or CR) and one for a last line without its end. A NUL ends the text: size is
// cut to it.
int32_t CountLines(const char *text, size_t &size) {
    size_t ends = 0;  // CR and LF bytes
    size_t pairs = 0; // CR LF pairs among them
    bool afterCr = false;
    const char *p = text;
    const char *end = text + size;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        auto crs = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        auto lfs = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        const auto nuls = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, nul)));
        if (nuls != 0) {
            // The text ends at the first NUL: the bytes after it do not count.
            const int at = std::countr_zero(nuls);
            crs &= (1u << at) - 1;
            lfs &= (1u << at) - 1;
            end = p + at;
        }
        // Line ends are a few in a chunk at most: their bits are counted one by one.
        for (uint32_t m = crs | lfs; m != 0; m &= m - 1)
            ++ends;
        for (uint32_t m = ((crs << 1) | (afterCr ? 1u : 0u)) & lfs; m != 0; m &= m - 1)
            ++pairs;
        afterCr = (crs >> 15) != 0;
        if (nuls != 0) {
            p = end;
            break;
        }
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\0') {
            end = p;
            break;
        }
        const bool isCr = *p == '\r';
        if (*p == '\n') {
            ++ends;
            pairs += afterCr ? 1 : 0;
        }
        ends += isCr ? 1 : 0;
        afterCr = isCr;
    }
    size = static_cast<size_t>(end - text);
    if (size == 0)
        return 0;
    const char last = text[size - 1];
    return static_cast<int32_t>(ends - pairs) + (last != '\r' && last != '\n' ? 1 : 0);
}

// Where the next line starts after the line end at q (CR LF, LF or CR; end for none).
char *PastLineEnd(char *q, char *end) {
    if (q == end)
        return end;
    return (*q == '\r' && q + 1 < end && q[1] == '\n') ? q + 2 : q + 1;
}

// The records of a load are made in blocks of at most this many (2.4 MB).
constexpr size_t RecordBlockSize = 8192;

} // namespace

TCardDatabase::TRecordBlock::TRecordBlock(size_t capacity)
    : m_records(static_cast<TCardInfoItem *>(::operator new(capacity * sizeof(TCardInfoItem)))),
      m_capacity(capacity) {}

TCardDatabase::TRecordBlock::~TRecordBlock() {
    std::destroy_n(m_records, m_count);
    ::operator delete(m_records);
}

TCardInfoItem *TCardDatabase::TRecordBlock::Make() {
    if (m_count == m_capacity)
        return nullptr;
    TCardInfoItem *record = std::construct_at(m_records + m_count);
    ++m_count;
    return record;
}

void TCardDatabase::TRecordBlock::DropLast() {
    std::destroy_at(m_records + --m_count);
}

void TCardDatabase::LoadFromText(char *text, size_t size, ICardLoadProgress *progress,
                                 int language) {
    RecordsChanged();
    const int32_t lineCount = CountLines(text, size); // a NUL ends the text
    if (lineCount > 1) {
        progress->SetText(Msg(TMsg::msgPreparingCards, language), lineCount - 1);
        progress->SetPosition(1);
        char *const end = text + size;
        char *p = text;
        while (p < end && *p != '\r' && *p != '\n')
            ++p;
        p = PastLineEnd(p, end); // past the header
        const size_t firstBlock = m_blocks.size();
        // The type of each record made, for the lists (read here rather than from the
        // records once more).
        std::vector<uint8_t> types;
        types.reserve(static_cast<size_t>(lineCount - 1));
        TKeptTexts texts{m_texts};
        int counter = 0;
        for (int32_t k = 1; k < lineCount; ++k) {
            if (++counter > 98) {
                counter = 0;
                progress->SetPosition(k);
            }
            TLineField fields[CardLineFieldCount];
            char *lineEnd = end;
            const int count = SplitFields<true>(p, end, fields, lineEnd);
            p = PastLineEnd(lineEnd, end);
            TCardInfoItem *card = m_blocks.size() > firstBlock ? m_blocks.back()->Make() : nullptr;
            if (card == nullptr) {
                // A new block, no larger than the lines left need.
                m_blocks.push_back(std::make_unique<TRecordBlock>(
                    std::min(RecordBlockSize, static_cast<size_t>(lineCount - k))));
                card = m_blocks.back()->Make();
            }
            try {
                ParseCardFields(*card, fields, count, texts);
            } catch (const EAppError &) {
                m_blocks.back()->DropLast();
                if (DiagnosticTraceActive())
                    DiagnosticTrace("Error reading card data line #" + std::to_string(k));
                continue;
            }
            types.push_back(card->CardType);
        }
        // The lists get the records in card list order, each list reserved to its size.
        size_t domains = 0, stories = 0, deckCards = 0;
        for (const uint8_t type : types) {
            domains += type == TCardType::ctDomain ? 1 : 0;
            stories += type == TCardType::ctStory ? 1 : 0;
            deckCards += type != TCardType::ctDomain && type != TCardType::ctStory &&
                                 type != TCardType::ctNone
                             ? 1
                             : 0;
        }
        AllCards.Reserve(static_cast<size_t>(AllCards.Count()) + types.size());
        DomainCards.Reserve(static_cast<size_t>(DomainCards.Count()) + domains);
        StoryCards.Reserve(static_cast<size_t>(StoryCards.Count()) + stories);
        DeckCards.Reserve(static_cast<size_t>(DeckCards.Count()) + deckCards);
        size_t made = 0;
        for (size_t b = firstBlock; b < m_blocks.size(); ++b)
            for (TCardInfoItem &card : m_blocks[b]->Records()) {
                AllCards.Add(&card);
                RouteRecord(*this, &card, types[made++]);
            }
        if (DiagnosticTraceActive())
            DiagnosticTrace("Read card count = " + std::to_string(AllCards.Count()));
    }
    progress->SetText(Msg(TMsg::msgIndexingCards, language), 0);
    BuildReprintGroups();
}

TCardInfoItem *TCardDatabase::AddCard(std::unique_ptr<TCardInfoItem> card) {
    RecordsChanged();
    TCardInfoItem *record = AllCards.Add(std::move(card));
    RouteRecord(*this, record, record->CardType);
    return record;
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
