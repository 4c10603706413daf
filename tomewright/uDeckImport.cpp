// Deck import, export read-back, collection lacks and deck differences.
#include "uDeckImport.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uCardMethods.h"
#include "uDeckClasses.h"
#include "uMessageIds.h"

// The words that name the three import formats, in the order OCTGN, Lackey, plain text.
const std::vector<std::string_view> ImportFormatWords = {"octgn", "lackey", "text"};

namespace {

// Adds a story or a domain card to its list once (an import names each at most once).
void AddOnce(std::vector<TCardInfoItem *> &cards, TCardInfoItem *card) {
    // The test compares pointers, so two printings of one title are different records and both are
    // kept; only the very same record named twice is dropped.
    if (std::find(cards.begin(), cards.end(), card) == cards.end())
        cards.push_back(card);
}

using namespace TMsg;

// ---------------------------------------------------------------------------------------
// Text helpers

// The key titles are matched by: search folding (upper case, no accents), apostrophes
// dropped, every other character that is not a letter or digit a word break, words
// separated by one space. "Zhar'lorn, Ferryman", "ZHARLORN ferryman" and "Zhär'lorn -
// Ferryman" all give "ZHARLORN FERRYMAN".
std::string FoldedTitleKey(std::string_view folded) {
    // The key is built in one pass, never longer than the folded text, so reserving that size
    // avoids any reallocation.
    std::string key;
    key.reserve(folded.size());
    bool pendingSpace = false;
    for (char c : folded) {
        // The ASCII apostrophe, the Windows-1252 right single quote (0x92), the backtick and the
        // acute accent (0xB4) are dropped without a word break, so "Zhar'lorn" and "Zharlorn" give
        // the same key.
        if (c == '\'' || c == '\x92' || c == '`' || c == '\xB4')
            continue;
        // Only upper-case ASCII letters and digits count, so the input must already be folded: a
        // lower-case letter reaching this line is treated as a word break.
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            // A break only asks for a space once the key holds something, and the space is written
            // only before the next letter or digit. So leading and trailing breaks vanish and a
            // run of breaks gives one space: "- A, B -" gives "A B".
            pendingSpace = !key.empty();
            continue;
        }
        if (pendingSpace)
            key += ' ';
        pendingSpace = false;
        key += c;
    }
    return key;
}

// For raw text: folds it first. Callers that already hold a folded title, such as SearchTitle(),
// call FoldedTitleKey directly to skip the second folding.
std::string TitleKey(std::string_view text) {
    return FoldedTitleKey(FoldForSearch(text));
}

// A collector code or card ID as looked up: upper case, spaces dropped ("ae f 11", "AE F11"
// and "AEF11" alike).
std::string CodeKey(std::string_view text) {
    // Every byte at or below the space is dropped, tabs and control characters included. Bytes
    // above 0x7F pass the test through the unsigned cast and are kept.
    std::string key;
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ')
            key += AsciiUpper(c);
    return key;
}

// True when the text is valid UTF-8 holding at least one multi-byte sequence: a text saved
// as UTF-8 by an editor or a web page, not a Windows-1252 file.
bool LooksLikeUtf8(std::string_view text) {
    // Pure ASCII never sets the flag, so an ASCII file reports false and is read as Windows-1252,
    // which gives the same bytes anyway.
    bool multi = false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // n is the number of continuation bytes the lead byte announces: C2 to DF take one, E0 to
        // EF two, F0 to F4 three. A lone continuation byte (80 to BF), C0, C1 and F5 to FF end the
        // test with false.
        size_t n = 0;
        if (c < 0x80)
            n = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            n = 1;
        else if ((c & 0xF0) == 0xE0)
            n = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            n = 3;
        else
            return false;
        // A sequence cut off by the end of the text fails. A text ending in a lone 0xC3 has i + 1
        // equal to its size.
        if (i + n >= text.size() && n > 0)
            return false;
        // Each announced byte must have the form 10xxxxxx. The Windows-1252 "caf\xE9 " fails here:
        // 0xE9 announces two bytes and the space that follows is 0x20.
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        multi = multi || n > 0;
        i += n + 1;
    }
    return multi;
}

// A text that begins with a UTF-16 byte-order mark (as Windows' Notepad saves "Unicode"),
// as UTF-8; an empty optional for any other text. A lone surrogate becomes U+FFFD.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes) {
    // FF FE marks little-endian UTF-16 and FE FF big-endian. Anything else is not UTF-16 for this
    // reader, so UTF-8 and single-byte text fall through to the empty optional.
    const bool little = bytes.substr(0, 2) == "\xFF\xFE";
    if (!little && bytes.substr(0, 2) != "\xFE\xFF")
        return std::nullopt;
    // Reads the 16-bit unit whose two bytes start at i, in the byte order the mark chose.
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return little ? (char32_t(b) << 8 | a) : (char32_t(a) << 8 | b);
    };
    std::string out;
    // Each UTF-16 unit gives one byte of ASCII text, so half the byte count is a first guess for
    // the output size.
    out.reserve(bytes.size() / 2);
    // The loop starts after the byte-order mark and needs a whole unit, so an odd last byte is
    // ignored.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        // A high surrogate (D800 to DBFF) followed by a low one (DC00 to DFFF) makes one code
        // point above U+FFFF. D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            // Steps over the low surrogate; the loop's own step then moves to the next unit.
            i += 2;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        // Standard UTF-8 encoding by range. U+00E9 becomes 0xC0 | (0xE9 >> 6) = C3 and 0x80 | 0x29
        // = A9.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The file's text as Windows-1252: UTF-16 files (with their byte-order mark) and UTF-8 files
// (a byte-order mark, or valid UTF-8 with accented letters) are converted; anything else is
// taken as Windows-1252 already.
std::string InputText(std::string_view bytes, bool utf8) {
    // UTF-16 is tested first: its byte-order mark is not a UTF-8 one, and its bytes would fail the
    // UTF-8 test. It goes through UTF-8 on its way to Windows-1252.
    if (const std::optional<std::string> text = Utf16ToUtf8(bytes))
        return Utf8ToCp1252(*text);
    const std::string_view body = SkipByteOrderMark(bytes);
    // A body shorter than the bytes means a UTF-8 byte-order mark was taken off. The utf8 flag
    // forces the conversion, which the OCTGN reader asks for because XML text is read as UTF-8.
    if (utf8 || body.size() != bytes.size() || LooksLikeUtf8(body))
        return Utf8ToCp1252(body);
    return std::string(body);
}

// Nine digits at most keep the value below 2^31 - 1 (999,999,999 fits), so the parse cannot
// overflow. Signs, spaces and an empty text are rejected. Zero passes here and is refused later by
// CheckQuantity.
bool ParseQuantity(std::string_view digits, int32_t &qty) {
    if (digits.empty() || digits.size() > 9)
        return false;
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    return TryParseInt(digits, qty);
}

// 0xA0 is the Windows-1252 no-break space, often found in text pasted from web pages. Line ends
// are not spaces here, so the tag parser tests CR and LF itself.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\xA0';
}

// ---------------------------------------------------------------------------------------
// Card lookup

enum class TSection { None, Deck, Stories, Domains };

// Any type other than story or domain goes to the draw deck. The indexes only hold deck cards,
// stories and domains, so nothing else reaches this.
TSection SectionOf(const TCardInfoItem &card) {
    if (card.CardType == TCardType::ctStory)
        return TSection::Stories;
    if (card.CardType == TCardType::ctDomain)
        return TSection::Domains;
    return TSection::Deck;
}

// Adds cards to an import where their type belongs: stories and domain cards once each, draw
// deck cards with the quantities of a card named again summed, up to MaxImportQuantity.
class TImportAdder {
  public:
    // The map is seeded from the entries the import already holds, so ImportWithReplacements can
    // add a replacement to a card already in the draw deck instead of listing it twice. If one
    // card had two entries, emplace keeps the index of the first.
    explicit TImportAdder(TDeckImport &import) : m_import(import) {
        for (size_t i = 0; i < import.Deck.size(); ++i)
            m_deckAt.emplace(import.Deck[i].Card, i);
    }

    void Add(TCardInfoItem *card, int32_t qty) {
        switch (SectionOf(*card)) {
        case TSection::Stories:
            AddOnce(m_import.Stories, card);
            break;
        case TSection::Domains:
            AddOnce(m_import.Domains, card);
            break;
        default: {
            // The prospective index is the current size: when the card is new it is pushed at
            // exactly that position. A card named again has its copies summed and capped. With "2
            // X" and then "3 X", X ends with min(5, MaxImportQuantity).
            auto [it, added] = m_deckAt.emplace(card, m_import.Deck.size());
            if (added)
                m_import.Deck.push_back({card, std::min(qty, MaxImportQuantity)});
            else
                m_import.Deck[it->second].Qty =
                    std::min(m_import.Deck[it->second].Qty + qty, MaxImportQuantity);
        }
        }
    }

  private:
    TDeckImport &m_import;
    std::unordered_map<const TCardInfoItem *, size_t> m_deckAt; // draw-deck entry of a card
};

class TCardIndex {
  public:
    // Numbers the kept cards in card-list order; Choose takes the highest number as the newest
    // printing. Cards that are neither deck cards, stories nor domains are left out of every map,
    // so no import line can resolve to them.
    TCardIndex(const TCardDatabase &database, const TOctgnConversion *conversion) {
        int32_t order = 0;
        for (const TCardInfoItem *card : database.AllCards) {
            if (!card->IsDeckCard() && card->CardType != TCardType::ctStory &&
                card->CardType != TCardType::ctDomain)
                continue;
            // The maps hand out mutable pointers because TDeckImport's lists hold them.
            auto *c = const_cast<TCardInfoItem *>(card);
            m_order[c] = order++;
            // The record folds its title and subtitle once, for every search.
            m_byTitle[FoldedTitleKey(card->SearchTitle())].push_back(c);
            // A second key on the title alone, only for cards with a subtitle: it lets a line that
            // drops the subtitle still find the card.
            if (!card->Subtitle.empty())
                m_byShortTitle[TitleKey(card->Title)].push_back(c);
            m_byCode[CodeKey(card->CollectorCode)].push_back(c);
            const std::string id = CodeKey(card->ID);
            // The ID is keyed too, but only when its key differs from the collector code's, so a
            // card never sits twice in one bucket.
            if (id != CodeKey(card->CollectorCode))
                m_byCode[id].push_back(c);
            // OCTGN ids are stored lower-cased, and ByOctgnId lowers its argument too, so their
            // case never matters. Empty ids are never stored, so an empty id in a file finds
            // nothing.
            if (conversion) {
                const std::string octgn = conversion->CardId(*card);
                if (!octgn.empty())
                    m_byOctgn[AsciiLowerCase(octgn)].push_back(c);
            }
        }
    }

    // A title made only of punctuation gives an empty key and finds nothing. The whole-title map
    // wins outright; the short-title map is tried only when it has no entry, and the two are never
    // merged.
    std::vector<TCardInfoItem *> ByTitle(std::string_view title) const {
        const std::string key = TitleKey(title);
        if (key.empty())
            return {};
        if (auto it = m_byTitle.find(key); it != m_byTitle.end())
            return it->second;
        // "Harriet Ellery" for "Harriet Ellery, Emigre Scholar".
        if (auto it = m_byShortTitle.find(key); it != m_byShortTitle.end())
            return it->second;
        return {};
    }
    std::vector<TCardInfoItem *> ByCode(std::string_view code) const {
        const std::string key = CodeKey(code);
        if (key.empty())
            return {};
        auto it = m_byCode.find(key);
        return it == m_byCode.end() ? std::vector<TCardInfoItem *>() : it->second;
    }
    // The id is trimmed and lower-cased, so a file id with stray spaces or upper-case hex still
    // matches the conversion's.
    std::vector<TCardInfoItem *> ByOctgnId(std::string_view id) const {
        auto it = m_byOctgn.find(AsciiLowerCase(std::string(Trim(id))));
        return it == m_byOctgn.end() ? std::vector<TCardInfoItem *>() : it->second;
    }
    // -1 for a card this index does not hold, which puts it below every indexed card when Choose
    // takes the maximum.
    int32_t Order(const TCardInfoItem *card) const {
        auto it = m_order.find(card);
        return it == m_order.end() ? -1 : it->second;
    }

  private:
    std::unordered_map<std::string, std::vector<TCardInfoItem *>> m_byTitle;
    std::unordered_map<std::string, std::vector<TCardInfoItem *>> m_byShortTitle;
    std::unordered_map<std::string, std::vector<TCardInfoItem *>> m_byCode;
    std::unordered_map<std::string, std::vector<TCardInfoItem *>> m_byOctgn;
    std::unordered_map<const TCardInfoItem *, int32_t> m_order;
};

// A negative ReprintGroup means the card has no group. Such a card is the same only as its own
// record.
bool SameCard(const TCardInfoItem *a, const TCardInfoItem *b) {
    return a == b || (a->ReprintGroup >= 0 && a->ReprintGroup == b->ReprintGroup);
}

// ---------------------------------------------------------------------------------------
// Title suggestions

// The folded title keys of the card list, each once with the printing an import takes for
// it, ordered by length: a title is compared only with keys whose length is within the
// limit, and only after a cheap bound on the distance (the letters each key holds) passes.
class TTitleSuggester {
  public:
    explicit TTitleSuggester(const TCardDatabase &database) {
        // The position in m_entries of each key already added, so a key is stored once however
        // many printings share it.
        std::unordered_map<std::string, size_t> at;
        auto add = [&](std::string key, const TCardInfoItem *card) {
            if (key.empty())
                return;
            // The first card of a key creates the entry and counts its letters once. A later card
            // replaces the chosen one when it is legal, or when the chosen one is not. With A
            // legal, B not legal and C legal in list order, the entry ends with C.
            auto [it, added] = at.emplace(key, m_entries.size());
            if (added) {
                m_entries.push_back({std::move(key), {}, card});
                Count(m_entries.back().Key, m_entries.back().Letters);
            } else if (card->TournamentLegal || !m_entries[it->second].Card->TournamentLegal) {
                // A legal printing first, then the newest, as an import chooses.
                m_entries[it->second].Card = card;
            }
        };
        for (const TCardInfoItem *card : database.AllCards) {
            if (!card->IsDeckCard() && card->CardType != TCardType::ctStory &&
                card->CardType != TCardType::ctDomain)
                continue;
            // Each card gets its whole-title key and, with a subtitle, its title-only key, so a
            // misspelt short title can still be suggested.
            add(FoldedTitleKey(card->SearchTitle()), card);
            if (!card->Subtitle.empty())
                add(TitleKey(card->Title), card);
        }
        // Stable, so cards keep list order within one length. The lower_bound in Suggest needs
        // this length order.
        std::stable_sort(m_entries.begin(), m_entries.end(), [](const TEntry &a, const TEntry &b) {
            return a.Key.size() < b.Key.size();
        });
    }

    std::vector<const TCardInfoItem *> Suggest(std::string_view title, size_t maxCount) const {
        const std::string key = TitleKey(title);
        // A 17-character key such as "ZHARLORN FERRYMAN" allows 4 edits; keys under 3 characters
        // allow none, and nothing is suggested for them.
        const int limit = TitleSuggestionLimit(key.size());
        if (limit <= 0 || maxCount == 0)
            return {};
        TLetters letters{};
        Count(key, letters);
        // Only keys whose length is within the limit can be close enough. For 17 characters and a
        // limit of 4, lengths 13 to 21 are scanned, starting at the first key of length 13.
        const size_t shortest = key.size() > size_t(limit) ? key.size() - size_t(limit) : 0;
        auto first =
            std::lower_bound(m_entries.begin(), m_entries.end(), shortest,
                             [](const TEntry &e, size_t length) { return e.Key.size() < length; });
        struct TFound {
            int Distance;
            const TEntry *Entry;
        };
        std::vector<TFound> found;
        for (auto it = first; it != m_entries.end() && it->Key.size() <= key.size() + size_t(limit);
             ++it) {
            // Each edit changes the letter counts by two at most.
            int apart = 0;
            for (size_t i = 0; i < letters.size(); ++i)
                apart += std::abs(int(letters[i]) - int(it->Letters[i]));
            if ((apart + 1) / 2 > limit)
                continue;
            // The distance stops early once it passes the limit, returning limit + 1, which the
            // next test drops.
            const int d = TitleEditDistance(key, it->Key, limit);
            if (d <= limit)
                found.push_back({d, &*it});
        }
        // Closest first; equal distances are ordered by key, so one title always gives the same
        // suggestions.
        std::sort(found.begin(), found.end(), [](const TFound &a, const TFound &b) {
            return a.Distance != b.Distance ? a.Distance < b.Distance : a.Entry->Key < b.Entry->Key;
        });
        std::vector<const TCardInfoItem *> out;
        for (const TFound &f : found) {
            if (out.size() == maxCount)
                break;
            // A card found by its whole title and by its title alone, or two printings of
            // one title under their two keys, is suggested once.
            if (std::none_of(out.begin(), out.end(), [&f](const TCardInfoItem *c) {
                    return c == f.Entry->Card || SameCard(c, f.Entry->Card);
                }))
                out.push_back(f.Entry->Card);
        }
        return out;
    }

  private:
    // How many of each letter, digit and space a key holds.
    using TLetters = std::array<uint8_t, 37>;
    struct TEntry {
        std::string Key;
        TLetters Letters;
        const TCardInfoItem *Card;
    };
    // Letters go to slots 0 to 25 and digits to 26 to 35. Slot 36 takes every other character, in
    // practice the spaces of a key. A count stops at 255 instead of wrapping.
    static void Count(std::string_view key, TLetters &letters) {
        for (char c : key) {
            size_t i = 36;
            if (c >= 'A' && c <= 'Z')
                i = size_t(c - 'A');
            else if (c >= '0' && c <= '9')
                i = 26 + size_t(c - '0');
            if (letters[i] < 255)
                ++letters[i];
        }
    }
    std::vector<TEntry> m_entries;
};

// Builds a TDeckImport line by line.
class TImportBuilder {
  public:
    // Holds references: the index and the options must outlive the builder.
    TImportBuilder(const TCardIndex &index, const TImportOptions &options)
        : m_index(index), m_options(options) {}

    TDeckImport Result;

    // The text is trimmed so report lines carry no stray spaces or line ends.
    void Issue(int line, TImportIssueKind kind, std::string_view text) {
        TImportIssue issue;
        issue.Line = line;
        issue.Kind = kind;
        issue.Text = std::string(Trim(text));
        Keep(std::move(issue));
    }
    // A line that names no card, with the title it gives and the copies it asks for.
    void Unknown(int line, TImportIssueKind kind, std::string_view text, std::string_view title,
                 int32_t qty) {
        TImportIssue issue;
        issue.Line = line;
        issue.Kind = kind;
        issue.Text = std::string(Trim(text));
        issue.Title = std::string(Trim(title));
        issue.Qty = qty;
        Keep(std::move(issue));
    }
    // Keeps an issue for the report, or only counts it beyond MaxImportIssues.
    void Keep(TImportIssue issue) {
        // Issues past MaxImportIssues are not stored, so they get no suggestions later;
        // ImportReportLines adds one line with their count.
        if (Result.Issues.size() >= MaxImportIssues) {
            ++Result.IssuesLeftOut;
            return;
        }
        Result.Issues.push_back(std::move(issue));
    }

    // Picks one card among the candidates of a line: those of the section's kind first,
    // then the preferred cards, then tournament-legal ones; among what is left, the last in
    // card list order (the newest printing). Different cards among the candidates (not
    // printings of one card) make the line ambiguous. Returns nullptr for no candidate.
    TCardInfoItem *Choose(std::vector<TCardInfoItem *> candidates, TSection section, int line,
                          std::string_view text, bool reportFoundByTitle = false) {
        // No candidate means the caller reports the line itself, as an unknown or not understood
        // card.
        if (candidates.empty())
            return nullptr;
        // Each filter is a preference, not a rule: it is kept only when it leaves at least one
        // candidate. If no candidate is tournament-legal, the legal filter changes nothing.
        auto narrow = [&candidates](auto pred) {
            std::vector<TCardInfoItem *> kept;
            for (TCardInfoItem *c : candidates)
                if (pred(c))
                    kept.push_back(c);
            if (!kept.empty())
                candidates.swap(kept);
        };
        // Section None, as for OCTGN cards outside a known section or text lines before any
        // heading, skips the type filter.
        if (section != TSection::None)
            narrow([section](const TCardInfoItem *c) { return SectionOf(*c) == section; });
        if (!m_options.Preferred.empty())
            narrow([this](const TCardInfoItem *c) {
                return std::find(m_options.Preferred.begin(), m_options.Preferred.end(), c) !=
                       m_options.Preferred.end();
            });
        narrow([](const TCardInfoItem *c) { return c->TournamentLegal; });
        // The highest card-list number wins: the newest printing among those the filters left.
        TCardInfoItem *chosen = *std::max_element(
            candidates.begin(), candidates.end(),
            [this](const auto *a, const auto *b) { return m_index.Order(a) < m_index.Order(b); });
        // Other cards are collected with one entry per reprint group, ignoring the chosen card's
        // group. With X chosen in group 5 and candidates Y in group 5 and Z in group 7, only Z is
        // listed and the line is reported ambiguous.
        std::vector<const TCardInfoItem *> others;
        for (const TCardInfoItem *c : candidates)
            if (!SameCard(c, chosen) &&
                std::none_of(others.begin(), others.end(),
                             [c](const TCardInfoItem *o) { return SameCard(o, c); }))
                others.push_back(c);
        // An OCTGN card found through its title is reported even when it is not ambiguous; when it
        // is ambiguous too, the ambiguous kind is the one kept.
        if (!others.empty() || reportFoundByTitle) {
            TImportIssue issue;
            issue.Line = line;
            issue.Kind =
                others.empty() ? TImportIssueKind::ikFoundByTitle : TImportIssueKind::ikAmbiguous;
            issue.Text = std::string(Trim(text));
            issue.Chosen = chosen;
            issue.Others = std::move(others);
            Keep(std::move(issue));
        }
        return chosen;
    }

    // Adds a card where its type belongs; quantities of repeated draw-deck lines are summed.
    void Add(TCardInfoItem *card, int32_t qty) { m_adder.Add(card, qty); }

    // A quantity read from a line: false (and an issue) when it is 0 or too large.
    bool CheckQuantity(int32_t qty, int line, std::string_view text) {
        // A quantity of -1, which SplitQuantity gives for digits that do not parse, lands here as
        // well and is reported as a bad quantity.
        if (qty >= 1 && qty <= MaxImportQuantity)
            return true;
        Issue(line, TImportIssueKind::ikBadQuantity, text);
        return false;
    }

    const TCardIndex &Index() const { return m_index; }
    const TImportOptions &Options() const { return m_options; }

  private:
    const TCardIndex &m_index;
    const TImportOptions &m_options;
    // Declared after Result, so Result is built before the adder binds to it and seeds itself from
    // its still empty draw deck.
    TImportAdder m_adder{Result};
};

// ---------------------------------------------------------------------------------------
// OCTGN

std::string DecodeXmlEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // Entities are short: the search stops there, so a text full of "&" stays linear.
        const size_t near = text.substr(i, 12).find(';');
        // near is an offset into the 12-character window; it is turned back into an offset into
        // the whole text.
        const size_t semi = near == std::string_view::npos ? near : i + near;
        if (semi == std::string_view::npos) {
            out += text[i];
            continue;
        }
        // The name between '&' and ';': "&amp;" gives "amp", and "&#233;" gives "#233", decimal
        // 233, which becomes C3 A9 in UTF-8 and then "\xE9" in Windows-1252.
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        std::string piece;
        if (name == "amp")
            piece = "&";
        else if (name == "lt")
            piece = "<";
        else if (name == "gt")
            piece = ">";
        else if (name == "quot")
            piece = "\"";
        else if (name == "apos")
            piece = "'";
        else if (name.size() > 1 && name[0] == '#') {
            // "&#x;" and "&#;" leave no digits and are kept as text by the test below.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            char *end = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            // strtoul must use every digit, so "&#12a;" is refused. Code 0 and values beyond
            // U+10FFFF are refused too.
            if (!digits.empty() && end && *end == '\0' && code > 0 && code <= 0x10FFFF) {
                // To UTF-8, then to Windows-1252 like the rest of the text.
                std::string utf8;
                if (code < 0x80) {
                    utf8 += static_cast<char>(code);
                } else if (code < 0x800) {
                    utf8 += static_cast<char>(0xC0 | (code >> 6));
                    utf8 += static_cast<char>(0x80 | (code & 0x3F));
                } else if (code < 0x10000) {
                    utf8 += static_cast<char>(0xE0 | (code >> 12));
                    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    utf8 += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    utf8 += static_cast<char>(0xF0 | (code >> 18));
                    utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    utf8 += static_cast<char>(0x80 | (code & 0x3F));
                }
                piece = Utf8ToCp1252(utf8);
            }
        }
        // An unknown entity or a refused number leaves the '&' as plain text and goes on from the
        // next character, so "&foo;" stays whole.
        if (piece.empty()) {
            out += text[i];
            continue;
        }
        out += piece;
        // The loop's own step then moves past the ';'.
        i = semi;
    }
    return out;
}

struct TXmlTag {
    std::string Name; // lower case
    bool Closing = false;
    bool SelfClosing = false;
    std::map<std::string, std::string> Attributes; // lower-case names, decoded values
};

// Parses the tag between text[start] ('<') and text[end] ('>').
TXmlTag ParseTag(std::string_view inner) {
    TXmlTag tag;
    size_t i = 0;
    // A leading '/' makes a closing tag such as "/section", whose name is then read without the
    // slash.
    if (i < inner.size() && inner[i] == '/') {
        tag.Closing = true;
        ++i;
    }
    // The trailing '/' of "card ... /" is removed, so it is not read into the last unquoted
    // attribute value.
    if (!inner.empty() && inner.back() == '/') {
        tag.SelfClosing = true;
        inner.remove_suffix(1);
    }
    // The name ends at the first space, tab, no-break space or line end, and is lower-cased so
    // "Card" and "card" match.
    while (i < inner.size() && !IsSpace(inner[i]) && inner[i] != '\r' && inner[i] != '\n')
        tag.Name += static_cast<char>(std::tolower(static_cast<unsigned char>(inner[i++])));
    while (i < inner.size()) {
        while (i < inner.size() && static_cast<unsigned char>(inner[i]) <= ' ')
            ++i;
        std::string name;
        while (i < inner.size() && inner[i] != '=' && static_cast<unsigned char>(inner[i]) > ' ')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(inner[i++])));
        while (i < inner.size() && static_cast<unsigned char>(inner[i]) <= ' ')
            ++i;
        // A name with no '=' after it is dropped. The step past one character keeps the loop
        // moving at the end of the text.
        if (i >= inner.size() || inner[i] != '=') {
            ++i;
            continue;
        }
        ++i;
        while (i < inner.size() && static_cast<unsigned char>(inner[i]) <= ' ')
            ++i;
        if (i >= inner.size())
            break;
        // A quoted value runs to the matching quote, or to the end when the quote is never closed;
        // an unquoted value runs to the next space or control character.
        const char quote = inner[i];
        std::string value;
        if (quote == '"' || quote == '\'') {
            const size_t close = inner.find(quote, i + 1);
            const size_t stop = close == std::string_view::npos ? inner.size() : close;
            value = inner.substr(i + 1, stop - i - 1);
            i = stop + 1;
        } else {
            while (i < inner.size() && static_cast<unsigned char>(inner[i]) > ' ')
                value += inner[i++];
        }
        // Values are decoded here, so callers see "&" rather than "&amp;". A name given twice
        // keeps its last value.
        if (!name.empty())
            tag.Attributes[name] = DecodeXmlEntities(value);
    }
    return tag;
}

// The end of the tag opened at start: the first '>' outside quoted attribute values.
size_t TagEnd(std::string_view text, size_t start) {
    // A '>' inside a quoted value, as in name="A > B", does not end the tag. npos means the tag is
    // never closed.
    char quote = 0;
    for (size_t i = start + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// An OCTGN id that the conversion file does not know (another installation's) still ends
// with the collector number of the printing it was made from ([Sets] prefix + number on
// three digits): among the printings of a title, those of that number are kept, if any.
void NarrowToIdNumber(std::vector<TCardInfoItem *> &candidates, std::string_view id) {
    id = Trim(id);
    size_t digits = 0;
    // Counts up to nine trailing digits. With fewer than three there is no collector number to use
    // and the candidates stay as they are. An id ending in "017" keeps the printings numbered 17.
    while (digits < id.size() && digits < 9 && id[id.size() - 1 - digits] >= '0' &&
           id[id.size() - 1 - digits] <= '9')
        ++digits;
    int32_t number = 0;
    if (digits < 3 || !TryParseInt(id.substr(id.size() - digits), number))
        return;
    std::vector<TCardInfoItem *> kept;
    for (TCardInfoItem *c : candidates)
        if (c->Number == number)
            kept.push_back(c);
    // When no printing has that number, the title's candidates are kept whole.
    if (!kept.empty())
        candidates.swap(kept);
}

void ReadOctgn(std::string_view text, TImportBuilder &b) {
    size_t pos = 0;
    int line = 1;
    size_t counted = 0; // line counts up to this offset
    // Counts only the newlines between the last offset counted and this one, so counting stays
    // linear over the file. It must be called with offsets that never decrease.
    auto lineAt = [&](size_t offset) {
        line += static_cast<int>(std::count(text.begin() + static_cast<ptrdiff_t>(counted),
                                            text.begin() + static_cast<ptrdiff_t>(offset), '\n'));
        counted = offset;
        return line;
    };
    TSection section = TSection::None;
    bool sawDeck = false;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        // Comments are skipped whole, so cards in a commented-out part are not read. A comment
        // that never closes ends the reading.
        if (text.substr(pos, 4) == "<!--") {
            const size_t close = text.find("-->", pos + 4);
            if (close == std::string_view::npos)
                break;
            pos = close + 3;
            continue;
        }
        const size_t end = TagEnd(text, pos);
        // An unclosed tag ends the reading, with up to 80 characters of it in the report.
        if (end == std::string_view::npos) {
            b.Issue(lineAt(pos), TImportIssueKind::ikNotUnderstood, text.substr(pos, 80));
            break;
        }
        const std::string_view inner = text.substr(pos + 1, end - pos - 1);
        // Skips "<?xml ...?>", "<!DOCTYPE ...>" and an empty "<>".
        if (inner.empty() || inner[0] == '?' || inner[0] == '!') {
            pos = end + 1;
            continue;
        }
        const TXmlTag tag = ParseTag(inner);
        // The line is taken before pos moves past the tag, so issues point at the tag's own line.
        const int tagLine = lineAt(pos);
        pos = end + 1;
        // A deck tag only records that the file had one, for the check after the loop.
        if (tag.Name == "deck" && !tag.Closing) {
            sawDeck = true;
        } else if (tag.Name == "section") {
            section = TSection::None;
            if (!tag.Closing) {
                auto it = tag.Attributes.find("name");
                const std::string name = it == tag.Attributes.end() ? "" : TitleKey(it->second);
                if (name.find("STORY") != std::string::npos)
                    section = TSection::Stories;
                else if (name.find("DECK") != std::string::npos)
                    section = TSection::Deck;
            }
        } else if (tag.Name == "card" && !tag.Closing) {
            std::string title;
            // The text up to the next '<' is the card title. pos stops at that '<', so the closing
            // tag is read on the next pass.
            if (!tag.SelfClosing) {
                const size_t close = text.find('<', pos);
                const size_t stop = close == std::string_view::npos ? text.size() : close;
                title = DecodeXmlEntities(text.substr(pos, stop - pos));
                pos = stop;
            }
            // The line as it is shown in the report: the tag rebuilt with its brackets, followed
            // by the title.
            const std::string source = "<" + std::string(Trim(inner)) + ">" + title;
            auto qtyIt = tag.Attributes.find("qty");
            int32_t qty = 1;
            // A missing qty means one copy; a qty that is not plain digits is a bad quantity and
            // the card is not added.
            if (qtyIt != tag.Attributes.end() && !ParseQuantity(Trim(qtyIt->second), qty)) {
                b.Issue(tagLine, TImportIssueKind::ikBadQuantity, source);
                continue;
            }
            if (!b.CheckQuantity(qty, tagLine, source))
                continue;
            auto idIt = tag.Attributes.find("id");
            const std::string id = idIt == tag.Attributes.end() ? "" : idIt->second;
            TCardInfoItem *card = nullptr;
            std::vector<TCardInfoItem *> byId = b.Index().ByOctgnId(id);
            // A known id settles the card. When several cards share it, only those whose unmarked
            // title gives the line's title key are kept, if any.
            if (!byId.empty()) {
                // Two extensions sharing a code share ids: the title settles it.
                if (byId.size() > 1) {
                    std::vector<TCardInfoItem *> same;
                    const std::string key = TitleKey(title);
                    for (TCardInfoItem *c : byId)
                        if (TitleKey(TitleText(*c, false)) == key)
                            same.push_back(c);
                    if (!same.empty())
                        byId.swap(same);
                }
                card = b.Choose(byId, section, tagLine, source);
            } else if (b.Options().OctgnTitleFallback) {
                std::vector<TCardInfoItem *> byTitle = b.Index().ByTitle(title);
                NarrowToIdNumber(byTitle, id);
                card = b.Choose(byTitle, section, tagLine, source, true);
            }
            if (!card) {
                // The title and copies are kept in the issue so a suggestion or a chosen
                // replacement can later add the card.
                b.Unknown(tagLine, TImportIssueKind::ikUnknownCard, source, title, qty);
                continue;
            }
            b.Add(card, qty);
        }
    }
    // A file that gave nothing at all, no deck tag, no card and no issue, and is not blank, gets
    // one issue with its first line. With no line end in the file, the min keeps 80 characters.
    if (!sawDeck && b.Result.Empty() && b.Result.Issues.empty() && !Trim(text).empty())
        b.Issue(1, TImportIssueKind::ikNotUnderstood,
                text.substr(0, std::min<size_t>(80, text.find('\n'))));
}

// ---------------------------------------------------------------------------------------
// Lines with a quantity

// "3x Title", "3 x Title", "3 Title", "3X\tTitle", "Title x3": the quantity and the rest.
bool SplitQuantity(std::string_view line, int32_t &qty, std::string_view &rest) {
    size_t i = 0;
    // Leading digits. The front form needs at least one and something after them.
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    if (i > 0 && i < line.size()) {
        size_t j = i;
        bool separated = false;
        while (j < line.size() && IsSpace(line[j])) {
            ++j;
            separated = true;
        }
        // An 'x', an 'X' or a '×' (0xD7) is a mark only when followed by the end, a space or ';'.
        // In "3 Xavier" the X starts the title, and the space alone separates it.
        if (j < line.size() && (line[j] == 'x' || line[j] == 'X' || line[j] == '\xD7') &&
            (j + 1 == line.size() || IsSpace(line[j + 1]) || line[j + 1] == ';')) {
            ++j;
            separated = true;
        }
        while (j < line.size() && (IsSpace(line[j]) || line[j] == ';'))
            ++j;
        // Some separation and some text are needed: "3Title" and a bare "3x" are not this form and
        // are tried as "Title x3".
        if (separated && j < line.size()) {
            // Digits that do not parse, more than nine of them, give -1, so the line is reported
            // as a bad quantity rather than a line not understood.
            if (!ParseQuantity(line.substr(0, i), qty))
                qty = -1;
            rest = line.substr(j);
            return true;
        }
    }
    // "Title x3" / "Title (x3)" / "Title ×3"
    std::string_view t = line;
    bool paren = false;
    // "Title (x3)": the closing parenthesis is taken off, and an opening one must then come just
    // before the mark.
    if (!t.empty() && t.back() == ')') {
        t.remove_suffix(1);
        paren = true;
    }
    size_t k = t.size();
    while (k > 0 && t[k - 1] >= '0' && t[k - 1] <= '9')
        --k;
    // k >= 2 leaves room for a character before the mark. In "Title x3", k is 7, t[6] is 'x' and
    // t[5] a space, which gives 3 copies of "Title".
    if (k < t.size() && k >= 2 && (t[k - 1] == 'x' || t[k - 1] == 'X' || t[k - 1] == '\xD7')) {
        size_t start = k - 1;
        if (paren) {
            if (start == 0 || t[start - 1] != '(')
                return false;
            --start;
        }
        // A space must come before the mark, so "Lux2" is not two copies of "Lu".
        if (start > 0 && IsSpace(t[start - 1])) {
            if (!ParseQuantity(t.substr(k), qty))
                qty = -1;
            rest = Trim(line.substr(0, start));
            // A line made only of the mark and its digits has no title and is not split.
            return !rest.empty();
        }
    }
    return false;
}

// "Title (CODE)": the title and the code; a title without one is returned whole.
std::string_view SplitCode(std::string_view text, std::string_view &code) {
    // The code is what the last '(' and the final ')' enclose: "Zhar'lorn (AE F11)" gives the
    // title "Zhar'lorn" and the code "AE F11". open > 0 keeps a text that is wholly in parentheses
    // as a title.
    code = {};
    text = Trim(text);
    if (!text.empty() && text.back() == ')') {
        const size_t open = text.rfind('(');
        if (open != std::string_view::npos && open > 0) {
            code = Trim(text.substr(open + 1, text.size() - open - 2));
            return Trim(text.substr(0, open));
        }
    }
    return text;
}

// Resolves a title, with an optional code, to a card; reports what it must.
TCardInfoItem *ResolveLine(TImportBuilder &b, std::string_view title, std::string_view code,
                           TSection section, int line, std::string_view source) {
    // A code is tried first. When it matches several cards, those whose title, with or without
    // subtitle, gives the line's key are kept, if any.
    if (!code.empty()) {
        std::vector<TCardInfoItem *> byCode = b.Index().ByCode(code);
        if (!byCode.empty()) {
            if (byCode.size() > 1 && !title.empty()) {
                std::vector<TCardInfoItem *> same;
                const std::string key = TitleKey(title);
                for (TCardInfoItem *c : byCode)
                    if (TitleKey(TitleText(*c, false)) == key || TitleKey(c->Title) == key)
                        same.push_back(c);
                if (!same.empty())
                    byCode.swap(same);
            }
            // Once the code has found cards, the title is not searched at all.
            return b.Choose(byCode, section, line, source);
        }
    }
    std::vector<TCardInfoItem *> byTitle = b.Index().ByTitle(title);
    // The note is split off only when the line had no code. A code that matched nothing leaves the
    // title, already without it, for the search above.
    if (byTitle.empty() && code.empty()) {
        // "Title (a note)" keeps the note out of the title when the whole does not match.
        std::string_view note;
        const std::string_view shorter = SplitCode(title, note);
        if (!note.empty())
            byTitle = b.Index().ByTitle(shorter);
    }
    return b.Choose(byTitle, section, line, source);
}

// ---------------------------------------------------------------------------------------
// Lackey

void ReadLackey(std::string_view text, TImportBuilder &b) {
    const std::vector<std::string_view> lines = SplitTextLines(text);
    // A Lackey list without headings is all draw deck.
    TSection section = TSection::Deck;
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        const std::string_view line = Trim(lines[n]);
        if (line.empty())
            continue;
        // Only a line ending in ':' whose key is one of these words switches the section. Any
        // other such line is read as a card line below.
        if (line.back() == ':') {
            const std::string key = TitleKey(line);
            if (key == "STORY" || key == "STORIES") {
                section = TSection::Stories;
                continue;
            }
            if (key == "DOMAIN" || key == "DOMAINS") {
                section = TSection::Domains;
                continue;
            }
            if (key == "DECK" || key == "MAIN" || key == "DRAW DECK") {
                section = TSection::Deck;
                continue;
            }
        }
        int32_t qty = 0;
        std::string_view rest;
        // A line without a quantity is not a card line in this format.
        if (!SplitQuantity(line, qty, rest)) {
            b.Issue(lineNo, TImportIssueKind::ikNotUnderstood, line);
            continue;
        }
        if (section == TSection::Domains) {
            // "1 Domain AI11": the domain kind's short code and a digit.
            const std::string key = CodeKey(rest);
            if (key.size() > 7 && key.compare(0, 6, "DOMAIN") == 0) {
                const std::string code = key.substr(6, key.size() - 7);
                int kind = -1;
                for (int k = 1; k < DomainKindCount; ++k)
                    if (code == DomainKindTable[k].ShortCode)
                        kind = k;
                if (kind >= 0) {
                    // A domain kind line sets the kind and adds no card.
                    b.Result.DomainsType = kind;
                    continue;
                }
            }
        }
        // The quantity is checked only here, after the domain kind test, which does not use it.
        if (!b.CheckQuantity(qty, lineNo, line))
            continue;
        std::string_view code;
        const std::string_view title = SplitCode(rest, code);
        TCardInfoItem *card = ResolveLine(b, title, code, section, lineNo, line);
        if (!card) {
            b.Unknown(lineNo, TImportIssueKind::ikUnknownCard, line, title, qty);
            continue;
        }
        b.Add(card, qty);
    }
}

// ---------------------------------------------------------------------------------------
// Plain text

// Forum mark-up out of a line: BBCode tags ("[b]", "[/size]", "[color=brown]") and smiley
// codes (":arkham:"). Brackets that do not hold a tag stay.
std::string StripForumMarkup(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '[') {
            // Tags are short: the search stops there, so a line full of "[" stays linear.
            const size_t near = line.substr(i, 41).find(']');
            const size_t close = near == std::string_view::npos ? near : i + near;
            if (close != std::string_view::npos) {
                std::string_view tag = line.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/')
                    tag.remove_prefix(1);
                const size_t eq = tag.find('=');
                // The name is what comes before '=', without a leading '/': "[/color]" and
                // "[color=brown]" both give "color". "[AE F11]" is no known tag and stays.
                const std::string_view name = tag.substr(0, eq);
                static const char *const tags[] = {"b",     "i",   "u",    "s",      "size",
                                                   "color", "url", "img",  "quote",  "spoiler",
                                                   "list",  "*",   "font", "center", "code"};
                if (std::any_of(std::begin(tags), std::end(tags),
                                [name](const char *t) { return SameText(name, t); })) {
                    i = close;
                    continue;
                }
            }
        }
        // A ':' followed by lower-case letters or underscores and another ':' is a smiley and is
        // dropped. "Title: text" keeps its colon, the space not being a letter.
        if (c == ':' && i + 1 < line.size()) {
            size_t j = i + 1;
            while (j < line.size() && ((line[j] >= 'a' && line[j] <= 'z') || line[j] == '_'))
                ++j;
            if (j > i + 1 && j < line.size() && line[j] == ':') {
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Leading list marks and the unique mark: "• ", "* ", "- ", "> ".
std::string_view StripListMarks(std::string_view line) {
    // Marks are taken off again and again, so "* • Title" gives "Title". A '-' counts only before
    // a space, so a title starting "-X" keeps its dash.
    for (;;) {
        line = Trim(line);
        if (line.empty())
            return line;
        const char c = line.front();
        if (c == UniqueMark || c == '*' || c == '>' || c == '\xB7' ||
            (c == '-' && line.size() > 1 && IsSpace(line[1])))
            line.remove_prefix(1);
        else
            return line;
    }
}

// A heading: "Stories", "Histoires :", "==========  Agency  ==========", "Draw Deck".
bool HeadingSection(std::string_view line, TSection &section) {
    std::string_view t = Trim(line);
    bool framed = false;
    // '=' and '#' around a heading are stripped; a frame at the front marks a framed heading.
    while (!t.empty() && (t.front() == '=' || t.front() == '#')) {
        t.remove_prefix(1);
        framed = true;
    }
    while (!t.empty() && (t.back() == '=' || t.back() == ':' || t.back() == '#'))
        t.remove_suffix(1);
    // A count after a heading: "Characters (20)", "Events: 12".
    std::string key = TitleKey(t);
    // "Characters (20)" gives the key "CHARACTERS 20", and the trailing digits and spaces are cut,
    // leaving "CHARACTERS". "Events: 12" gives "EVENTS" the same way.
    while (!key.empty() && ((key.back() >= '0' && key.back() <= '9') || key.back() == ' '))
        key.pop_back();
    static const char *const stories[] = {"STORIES", "STORY", "HISTOIRES", "HISTOIRE",
                                          "STORY DECK"};
    static const char *const domains[] = {"DOMAINS", "DOMAIN", "DOMAINES", "DOMAINE"};
    static const char *const deck[] = {
        "DECK",       "DRAW DECK",   "MAIN DECK",  "CARDS",    "CARTES",     "CHARACTERS",
        "CHARACTER",  "SUPPORT",     "SUPPORTS",   "EVENTS",   "EVENT",      "CONSPIRACIES",
        "CONSPIRACY", "PERSONNAGES", "PERSONNAGE", "SOUTIENS", "EVENEMENTS", "CONSPIRATIONS"};
    auto in = [&key](const auto &words) {
        return std::any_of(std::begin(words), std::end(words),
                           [&key](const char *w) { return key == w; });
    };
    // A framed heading that is no known word, such as "==== Agency ====", is taken as draw deck.
    if (in(stories))
        section = TSection::Stories;
    else if (in(domains))
        section = TSection::Domains;
    else if (in(deck) || framed)
        section = TSection::Deck; // a framed faction heading of a spoiler
    else
        return false;
    return true;
}

// "Label : value" lines of a spoiler and "Label<TAB>value" lines of the delimited text's
// head, in either language. Returns the index of a spoiler label in the table below (0 and
// 1 are the collector's info), 100 + the message number of a head label, or -1.
int LabelLine(std::string_view line, std::string_view &value) {
    // Indices 0 and 1 are the collector's info, which the text reader uses as a code. The test on
    // each label accepts "Label : value", "Label: value", "Label\tvalue" and "Label;value".
    static const char *const spoilerLabels[] = {
        "Collector's Info",
        "Info Collectionneur",
        "Icons",
        "Icones",
        "Game Text",
        "Descriptif",
        "Illustrator",
        "Illustrateur",
        "Type",
        "Cost",
        "Co\xFBt",
        "Skill",
        "Subtype",
        "Sous-type",
        "Flavor text",
        "Citation",
        "Story icons",
        "Icones de story",
        "Date",
        "Total",
    };
    for (size_t k = 0; k < std::size(spoilerLabels); ++k) {
        const std::string_view label = spoilerLabels[k];
        // line.size() > label.size() leaves at least one character after the label, so
        // rest.front() below is safe. "Costume" passes this test but fails both tests below, being
        // followed by neither ':' nor a tab.
        if (line.size() > label.size() && SameText(line.substr(0, label.size()), label)) {
            std::string_view rest = line.substr(label.size());
            const std::string_view spaced = Trim(rest);
            if (!spaced.empty() && (spaced.front() == ':')) {
                value = Trim(spaced.substr(1));
                return static_cast<int>(k);
            }
            if (rest.front() == '\t' || rest.front() == ';') {
                value = Trim(rest.substr(1));
                return static_cast<int>(k);
            }
        }
    }
    // The head of the delimited text, in either language.
    for (int msg : {msgEvent, msgPlayerName, msgDeckTitle, msgTeam, msgAuthor, msgEmail, msgWebSite,
                    msgDeckFormat, msgPlayerID}) {
        for (int lang : {LANG_FRENCH, LANG_ENGLISH}) {
            // Head labels are the messages of both languages, so a file written in French is read
            // back the same way in English.
            const std::string label = Msg(msg, lang);
            // An empty value leaves the label alone on its line once trimmed.
            if (SameText(line, label)) {
                value = {};
                return 100 + msg;
            }
            if (line.size() > label.size() && SameText(line.substr(0, label.size()), label) &&
                (line[label.size()] == '\t' || line[label.size()] == ';' ||
                 line[label.size()] == ':')) {
                // Here the separator must follow the label at once: "Label : value" is recognised
                // only for spoiler labels.
                value = Trim(line.substr(label.size() + 1));
                return 100 + msg;
            }
        }
    }
    return -1;
}

// A line of the delimited text or a tab-separated list: "3x<TAB>AE F11<TAB>Title".
bool SplitFields(std::string_view line, std::vector<std::string_view> &fields) {
    // A tab anywhere makes tab the separator, even when the line also holds ';'.
    const char sep = line.find('\t') != std::string_view::npos  ? '\t'
                     : line.find(';') != std::string_view::npos ? ';'
                                                                : 0;
    if (!sep)
        return false;
    fields.clear();
    size_t start = 0;
    for (;;) {
        const size_t at = line.find(sep, start);
        const std::string_view field =
            Trim(line.substr(start, at == std::string_view::npos ? line.npos : at - start));
        // Empty fields are dropped, so "3x\t\tTitle" still gives two fields.
        if (!field.empty())
            fields.push_back(field);
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return fields.size() >= 2;
}

void ReadText(std::string_view text, TImportBuilder &b) {
    const std::vector<std::string_view> lines = SplitTextLines(text);
    TSection section = TSection::None;
    // A title line without quantity waits for what follows: a spoiler's underline or its
    // collector's info can settle which printing it is.
    struct TPending {
        int Line = 0;
        std::string Source;
        std::string Title;
        TSection Section = TSection::None;
        std::string Code;
        // An underline or a "Label : value" line followed the title: a spoiler entry, whose
        // long fields may run over several lines.
        bool Entry = false;
    };
    std::optional<TPending> pending;
    // A pending title is resolved as one copy when the next card, heading or tab line arrives, or
    // at the end. A failure is reported as a line not understood, with the title kept for
    // suggestions.
    auto flush = [&]() {
        if (!pending)
            return;
        TCardInfoItem *card = ResolveLine(b, pending->Title, pending->Code, pending->Section,
                                          pending->Line, pending->Source);
        if (card)
            b.Add(card, 1);
        else
            b.Unknown(pending->Line, TImportIssueKind::ikNotUnderstood, pending->Source,
                      pending->Title, 1);
        pending.reset();
    };
    std::vector<std::string_view> fields;
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        const std::string source(Trim(lines[n]));
        const std::string cleaned = StripForumMarkup(source);
        // A spoiler's underline and its steadfast line ("- Transient -"), before list marks
        // are taken off the front of the line.
        const std::string_view whole = Trim(cleaned);
        // A line of dashes only, or one like "- Transient -", belongs to the spoiler entry above
        // and is dropped. The test comes before StripListMarks, which would take the leading "- "
        // off.
        if ((!whole.empty() && whole.find_first_not_of('-') == std::string_view::npos) ||
            (whole.size() > 4 && whole.substr(0, 2) == "- " &&
             whole.substr(whole.size() - 2) == " -")) {
            if (pending)
                pending->Entry = true;
            continue;
        }
        const std::string_view line = StripListMarks(cleaned);
        if (line.empty())
            continue;
        std::string_view value;
        const int label = LabelLine(line, value);
        // Label lines never name cards. A spoiler label marks the pending title as an entry, a
        // collector's info becomes its code, and a head's deck title is kept only if none was read
        // before.
        if (label >= 0) {
            if (pending && label < 100)
                pending->Entry = true;
            if ((label == 0 || label == 1) && pending)
                pending->Code = std::string(value);
            if (label == 100 + msgDeckTitle && b.Result.DeckTitle.empty())
                b.Result.DeckTitle = std::string(value);
            continue;
        }
        TSection heading = TSection::None;
        if (HeadingSection(line, heading)) {
            // The pending title is flushed before the section changes; it has its own section
            // anyway.
            flush();
            section = heading;
            continue;
        }
        int32_t qty = 0;
        std::string_view rest;
        std::string_view title;
        std::string_view code;
        if (SplitFields(line, fields)) {
            // Quantity (first field), collector code (a middle field), title (last field).
            size_t first = 0;
            std::string_view q = fields[0];
            // The first field may end in 'x': "3x" gives 3. A first field that is not a quantity
            // leaves the line without one.
            if (!q.empty() && (q.back() == 'x' || q.back() == 'X'))
                q.remove_suffix(1);
            if (ParseQuantity(q, qty))
                first = 1;
            else
                qty = 0;
            if (first >= fields.size()) {
                flush();
                b.Issue(lineNo, TImportIssueKind::ikNotUnderstood, source);
                continue;
            }
            // The title is the last field; the code is in its parentheses or, with at least two
            // fields after the quantity, the first of them. "3x\tAE F11\tTitle" gives 3, "AE F11"
            // and "Title"; "3\tTitle" has no code.
            title = SplitCode(fields.back(), code);
            if (code.empty() && fields.size() - first >= 2)
                code = fields[first];
            // A tab line without quantity, such as "AE F11\tTitle", waits like a title alone, with
            // its code.
            if (first == 0) {
                flush();
                pending = TPending{lineNo, source, std::string(title), section, std::string(code)};
                continue;
            }
        } else if (SplitQuantity(line, qty, rest)) {
            title = SplitCode(rest, code);
        } else {
            // A title alone: one copy, or the head of a spoiler entry. Inside an entry, a
            // line that names no card is the rest of a long field.
            std::string_view c;
            const std::string_view t = SplitCode(line, c);
            // Inside an entry, a line that names no card, whole or without parentheses, is the
            // rest of a long field and skipped; a line that names one starts the next card.
            if (pending && pending->Entry && b.Index().ByTitle(line).empty() &&
                b.Index().ByTitle(t).empty())
                continue;
            flush();
            pending = TPending{lineNo, source, std::string(t), section, std::string(c)};
            continue;
        }
        // The pending card is added first, so cards keep the order of the file.
        flush();
        if (!b.CheckQuantity(qty, lineNo, source))
            continue;
        TCardInfoItem *card = ResolveLine(b, title, code, section, lineNo, source);
        if (!card) {
            b.Unknown(lineNo, TImportIssueKind::ikUnknownCard, source, title, qty);
            continue;
        }
        b.Add(card, qty);
    }
    flush();
    // A pending title is reported only when a later line arrives, so issues are put back in line
    // order. Being stable, the sort keeps the order of the issues of one line.
    std::stable_sort(b.Result.Issues.begin(), b.Result.Issues.end(),
                     [](const TImportIssue &x, const TImportIssue &y) { return x.Line < y.Line; });
}

// ---------------------------------------------------------------------------------------
// Delimited text read-back: the exact layout the export writes, with its separator.

struct TDelimitedReader {
    // References: the options, the database and the preferred list must outlive the reader.
    const TDeckExportOptions &Options;
    const TCardDatabase &Database;
    const std::vector<const TCardInfoItem *> &Preferred;
    std::unordered_map<std::string, std::vector<TCardInfoItem *>> ByInfo;
    size_t LongestInfo = 0;

    TDelimitedReader(const TDeckExportOptions &options, const TCardDatabase &database,
                     const std::vector<const TCardInfoItem *> &preferred)
        : Options(options), Database(database), Preferred(preferred) {
        // Every card of the list is keyed by its exact collector info; the longest one bounds the
        // split positions that Card tries.
        for (TCardInfoItem *card : const_cast<TCardDatabase &>(database).AllCards) {
            std::string info = CollectorInfo(*card, options.LongSetNames);
            LongestInfo = std::max(LongestInfo, info.size());
            ByInfo[std::move(info)].push_back(card);
        }
    }

    // "info S marked title": every split of the separator within the length of a collector
    // info is tried against the cards.
    TCardInfoItem *Card(std::string_view text, const std::string &s) const {
        TCardInfoItem *found = nullptr;
        // Each position p up to the longest info where the separator starts is a possible split.
        // The text before p must be a card's exact info and the text after the separator its exact
        // marked title.
        for (size_t p = 0; p <= std::min(text.size(), LongestInfo); ++p) {
            if (!s.empty() && text.substr(p, s.size()) != s)
                continue;
            auto it = ByInfo.find(std::string(text.substr(0, p)));
            if (it == ByInfo.end())
                continue;
            const std::string_view title = text.substr(p + s.size());
            for (TCardInfoItem *card : it->second) {
                if (TitleText(*card, true) != title)
                    continue;
                // A preferred card wins at once; otherwise the first match, by split position and
                // then by list order, is kept.
                if (std::find(Preferred.begin(), Preferred.end(), card) != Preferred.end())
                    return card;
                if (!found)
                    found = card;
            }
        }
        return found;
    }

    TDeckImport Read(std::string_view text) const {
        TDeckImport result;
        const std::string s = ExportSeparatorText(Options.Separator, Options.CustomSeparator);
        const std::string domains = Msg(msgDomains, Options.Language);
        const std::string stories = Msg(msgStories, Options.Language);
        TSection section = TSection::None;
        for (std::string_view line : SplitTextLines(text)) {
            // A blank line ends the domains and stories sections, and ends the draw deck only
            // after a card was read, so a blank line right after the "Deck" heading keeps the
            // section.
            if (line.empty()) {
                if (section == TSection::Deck && !result.Deck.empty())
                    section = TSection::None;
                else if (section != TSection::Deck)
                    section = TSection::None;
                continue;
            }
            // Headings are matched exactly, domains and stories in the options' language, and the
            // draw deck by the word "Deck".
            if (line == domains) {
                section = TSection::Domains;
                continue;
            }
            if (line == stories) {
                section = TSection::Stories;
                continue;
            }
            if (line == "Deck") {
                section = TSection::Deck;
                continue;
            }
            if (section == TSection::Domains || section == TSection::Stories) {
                // Domain and story lines are info and title only; a line that matches no card is
                // passed over in silence.
                if (TCardInfoItem *card = Card(line, s))
                    (section == TSection::Domains ? result.Domains : result.Stories)
                        .push_back(card);
            } else if (section == TSection::Deck) {
                // A draw deck line is digits, 'x', the separator, then info, separator and title.
                // Digits that do not parse, a missing 'x' or a missing separator make the line be
                // passed over.
                size_t i = 0;
                while (i < line.size() && line[i] >= '0' && line[i] <= '9')
                    ++i;
                int32_t qty = 0;
                if (i == 0 || i >= line.size() || line[i] != 'x' ||
                    !TryParseInt(line.substr(0, i), qty) || line.substr(i + 1, s.size()) != s)
                    continue;
                if (TCardInfoItem *card = Card(line.substr(i + 1 + s.size()), s)) {
                    auto it =
                        std::find_if(result.Deck.begin(), result.Deck.end(),
                                     [card](const TImportedCard &c) { return c.Card == card; });
                    if (it == result.Deck.end())
                        result.Deck.push_back({card, qty});
                    else // a card on several lines: the total stops at the largest count
                        it->Qty = static_cast<int32_t>(
                            std::min<int64_t>(static_cast<int64_t>(it->Qty) + qty, INT32_MAX));
                }
            }
        }
        return result;
    }
};

// Copies of each card ID in a list of deck lines (draw deck: quantities; others: lines),
// in order of first appearance.
std::vector<std::pair<const TCardInfoItem *, int64_t>> Counts(const TDeckCardList &list,
                                                              bool quantities) {
    std::vector<std::pair<const TCardInfoItem *, int64_t>> counts;
    // Lines are grouped by card ID, so two records sharing an ID count as one, under the first
    // record met. Lines without a card are skipped.
    std::unordered_map<std::string, size_t> at;
    for (const auto &line : list) {
        if (!line->Card)
            continue;
        auto [it, added] = at.emplace(line->Card->ID, counts.size());
        if (added)
            counts.emplace_back(line->Card, 0);
        counts[it->second].second += quantities ? line->Qty : 1;
    }
    return counts;
}

void CompareCounts(const std::vector<std::pair<const TCardInfoItem *, int64_t>> &deck,
                   const std::vector<std::pair<const TCardInfoItem *, int64_t>> &file, bool story,
                   std::vector<TReadBackDifference> &out) {
    // Looked up by ID through an index: linear in the lengths of the lists.
    auto indexOf = [](const std::vector<std::pair<const TCardInfoItem *, int64_t>> &list) {
        // Views into the IDs of the records: the index lives only while the records and the list
        // do.
        std::unordered_map<std::string_view, int64_t> index;
        index.reserve(list.size());
        for (const auto &[c, n] : list)
            index.emplace(c->ID, n);
        return index;
    };
    const auto deckIndex = indexOf(deck);
    const auto fileIndex = indexOf(file);
    auto find = [](const auto &index, const TCardInfoItem *card) -> int64_t {
        auto it = index.find(card->ID);
        return it == index.end() ? 0 : it->second;
    };
    // A count is capped at 2^31 - 1 for the report, which holds 32-bit quantities.
    auto clamp = [](int64_t n) { return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)); };
    for (const auto &[card, n] : deck) {
        // A card of the deck that the file does not hold is lost; held with another count, it is
        // changed.
        const int64_t inFile = find(fileIndex, card);
        // A file's count stops at the largest 32-bit value: beyond it the two agree.
        if (inFile == 0)
            out.push_back({TReadBackKind::rkLost, story, card, clamp(n), 0});
        else if (clamp(inFile) != clamp(n))
            out.push_back({TReadBackKind::rkChanged, story, card, clamp(n), clamp(inFile)});
    }
    // A card of the file that the deck does not hold is added.
    for (const auto &[card, n] : file)
        if (find(deckIndex, card) == 0)
            out.push_back({TReadBackKind::rkAdded, story, card, 0, clamp(n)});
}

// A card lost and a card added of the same title (and section) are one card that came back
// as another printing: printings of one title share the card list's title key (the folded
// title stands in for a card without one).
void PairPrintings(std::vector<TReadBackDifference> &differences) {
    // The added cards by title (and section), each taken once, in order: linear in the
    // number of differences.
    auto titleOf = [](const TReadBackDifference &d) {
        // The key puts the section in front, "S" for stories and "D" otherwise, then the card
        // list's title key, or "T" and the folded title for a card with no title key.
        return (d.Story ? "S" : "D") + (d.Card->TitleKey >= 0
                                            ? std::to_string(d.Card->TitleKey)
                                            : "T" + FoldedTitleKey(d.Card->SearchTitle()));
    };
    std::unordered_map<std::string, std::vector<size_t>> added;
    // Filled from the end, so the back of each list is the earliest added card of that title and
    // pop_back hands them out in file order.
    for (size_t j = differences.size(); j-- > 0;)
        if (differences[j].Kind == TReadBackKind::rkAdded)
            added[titleOf(differences[j])].push_back(j);
    std::vector<bool> used(differences.size(), false);
    std::vector<TReadBackDifference> paired;
    paired.reserve(differences.size());
    for (size_t i = 0; i < differences.size(); ++i) {
        if (used[i])
            continue;
        TReadBackDifference d = differences[i];
        if (d.Kind == TReadBackKind::rkLost) {
            auto it = added.find(titleOf(d));
            // Entries already paired are taken off the back until a free one is found.
            while (it != added.end() && !it->second.empty() && used[it->second.back()])
                it->second.pop_back();
            if (it != added.end() && !it->second.empty()) {
                const TReadBackDifference &a = differences[it->second.back()];
                used[it->second.back()] = true;
                it->second.pop_back();
                // The lost card becomes a printing change that carries the file's card and count;
                // the added entry is used and never copied. With 3 lost of one printing and 2
                // added of another, one line reports 3 becoming 2.
                d.Kind = TReadBackKind::rkPrinting;
                d.FileCard = a.Card;
                d.FileQty = a.FileQty;
            }
        }
        // The pair takes the lost card's place in the list; added cards left unpaired keep their
        // own places.
        used[i] = true;
        paired.push_back(d);
    }
    differences.swap(paired);
}

std::string CardLabel(const TCardInfoItem &card) {
    // The marked title and the ID in parentheses, as every report line shows a card.
    return TitleText(card, true) + " (" + card.ID + ")";
}

} // namespace

// ---------------------------------------------------------------------------------------

int32_t TDeckImport::DeckCardCount() const {
    // Each imported quantity is at most MaxImportQuantity, as the adder caps it.
    int32_t total = 0;
    for (const TImportedCard &c : Deck)
        total += c.Qty;
    return total;
}

bool TDeckImport::Empty() const {
    return Deck.empty() && Stories.empty() && Domains.empty();
}

TImportFormat GuessImportFormat(const std::string &fileName, std::string_view bytes) {
    const size_t dot = fileName.rfind('.');
    // The extension is compared with SameText, so ".O8D" is OCTGN too.
    if (dot != std::string::npos && SameText(std::string_view(fileName).substr(dot), ".o8d"))
        return TImportFormat::ifOctgn;
    const std::optional<std::string> utf16 = Utf16ToUtf8(bytes);
    // A UTF-16 file is tested in its UTF-8 form, so its XML start and its Lackey headings are
    // seen.
    if (utf16)
        bytes = *utf16;
    const std::string_view body = Trim(SkipByteOrderMark(bytes));
    if (body.substr(0, 5) == "<?xml" || body.substr(0, 5) == "<deck")
        return TImportFormat::ifOctgn;
    // A line holding only "Story:" or "Domain:" marks a Lackey list; anything else falls back to
    // plain text.
    for (std::string_view line : SplitTextLines(bytes)) {
        const std::string_view t = Trim(line);
        if (SameText(t, "Story:") || SameText(t, "Domain:"))
            return TImportFormat::ifLackey;
    }
    return TImportFormat::ifText;
}

std::string ReadImportFile(const std::string &path, int language) {
    try {
        return ReadFileBytes(path, MaxImportFileSize);
    } catch (const EFileReadError &e) {
        // Only a file too large is turned into a message for the user; every other read error goes
        // on as it came.
        if (e.Problem == TFileProblem::fpTooLarge)
            throw EAppError(Msg(msgImportTooLarge, language));
        throw;
    }
}

TDeckImport ReadDeckImport(std::string_view bytes, TImportFormat format,
                           const TCardDatabase &database, const TOctgnConversion *conversion,
                           const TImportOptions &options) {
    // The index without OCTGN ids is kept with the database between reads: building it is
    // most of the cost of a short list read against a large card list.
    std::shared_ptr<const TCardIndex> index;
    // With a conversion, the index holds that conversion's OCTGN ids, so it is built for this read
    // only.
    if (format == TImportFormat::ifOctgn && conversion)
        index = std::make_shared<const TCardIndex>(database, conversion);
    else
        index = database.KeptIndex<TCardIndex>(
            [&database] { return std::make_shared<const TCardIndex>(database, nullptr); });
    TImportBuilder builder(*index, options);
    switch (format) {
    case TImportFormat::ifOctgn:
        // The OCTGN file is always decoded as UTF-8, unless it carries a UTF-16 mark; Lackey and
        // text files are decoded as UTF-8 only when they look like it.
        ReadOctgn(InputText(bytes, true), builder);
        break;
    case TImportFormat::ifLackey:
        ReadLackey(InputText(bytes, false), builder);
        break;
    default:
        ReadText(InputText(bytes, false), builder);
        break;
    }
    if (options.Suggest) {
        std::shared_ptr<const TTitleSuggester> suggester;
        for (TImportIssue &issue : builder.Result.Issues) {
            // Only unknown and not understood lines with a title get suggestions. The suggester is
            // fetched only when the first of them is met, so a clean import never builds it.
            if (issue.Title.empty() || (issue.Kind != TImportIssueKind::ikUnknownCard &&
                                        issue.Kind != TImportIssueKind::ikNotUnderstood))
                continue;
            if (!suggester)
                suggester = database.KeptIndex<TTitleSuggester>(
                    [&database] { return std::make_shared<const TTitleSuggester>(database); });
            issue.Suggestions = suggester->Suggest(issue.Title, MaxTitleSuggestions);
        }
    }
    return std::move(builder.Result);
}

std::vector<const TCardInfoItem *> SuggestTitles(std::string_view title,
                                                 const TCardDatabase &database, size_t maxCount) {
    return database
        .KeptIndex<TTitleSuggester>(
            [&database] { return std::make_shared<const TTitleSuggester>(database); })
        ->Suggest(title, maxCount);
}

int TitleSuggestionLimit(size_t keyLength) {
    // Keys of 3 to 7 characters allow 1 edit, 8 gives 2, 17 gives 4, and 20 or more give 5.
    if (keyLength < 3)
        return 0;
    return static_cast<int>(std::clamp<size_t>(keyLength / 4, 1, 5));
}

int TitleEditDistance(std::string_view a, std::string_view b, int limit) {
    const size_t n = a.size(), m = b.size();
    // A negative limit, or lengths further apart than the limit, give limit + 1 at once, the value
    // for "too far".
    if (limit < 0)
        return limit + 1;
    if ((n > m ? n - m : m - n) > size_t(limit))
        return limit + 1;
    // Three rows of the table: two rows back for an exchange of neighbours.
    std::vector<int> rows(3 * (m + 1));
    // The three pointers rotate over the rows instead of copying them: before, prev and cur are
    // the rows two back, one back and current.
    int *before = rows.data(), *prev = before + (m + 1), *cur = prev + (m + 1);
    for (size_t j = 0; j <= m; ++j)
        prev[j] = int(j);
    int prevMin = 0;
    for (size_t i = 1; i <= n; ++i) {
        cur[0] = int(i);
        int rowMin = cur[0];
        for (size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            // Two neighbours exchanged cost one edit: "AB" and "BA" are 1 apart, not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, before[j - 2] + 1);
            cur[j] = v;
            rowMin = std::min(rowMin, v);
        }
        // An exchange reaches two rows ahead, so both rows must be past the limit.
        if (rowMin > limit && prevMin > limit)
            return limit + 1;
        prevMin = rowMin;
        std::swap(before, prev);
        std::swap(prev, cur);
    }
    // After the last swap, prev holds the final row.
    return prev[m] <= limit ? prev[m] : limit + 1;
}

std::vector<std::string> ImportSuggestionLines(const TImportIssue &issue) {
    std::vector<std::string> lines;
    for (const TCardInfoItem *card : issue.Suggestions)
        lines.push_back("?" + std::to_string(issue.Line) + "\t" + TitleText(*card, false) + "\t" +
                        card->ID);
    return lines;
}

// Replacements go through an adder seeded with the import's draw deck, so a replacement for a card
// already read adds to its copies. The clamp turns the qty of 0 or -1 of a bad line into one copy.
TDeckImport ImportWithReplacements(const TDeckImport &import) {
    TDeckImport merged = import;
    TImportAdder adder(merged);
    for (const TImportIssue &issue : import.Issues) {
        if (!issue.Replacement)
            continue;
        // The records belong to the database, which the deck changes through anyway.
        adder.Add(const_cast<TCardInfoItem *>(issue.Replacement),
                  std::clamp(issue.Qty, 1, MaxImportQuantity));
    }
    return merged;
}

void ApplyDeckImport(const TDeckImport &read, TDeckList &deck, TCardDatabase &database) {
    const TDeckImport import = ImportWithReplacements(read);
    // Takes the card of the last line at each pass, until the draw deck's count reaches zero.
    while (deck.Deck.Count() > 0)
        deck.RemoveFromDeck(deck.Deck[deck.Deck.Count() - 1]->Card);
    deck.ClearStories();
    for (const TImportedCard &c : import.Deck)
        deck.SetDeckQty(c.Card, c.Qty);
    for (TCardInfoItem *story : import.Stories)
        deck.AddStory(story);
    // A DomainsType outside the table, such as a negative one when the import read none, leaves
    // the deck's kind as it is.
    if (import.DomainsType >= 0 && import.DomainsType < DomainKindCount)
        deck.SetDomainsType(import.DomainsType, database);
    if (!import.Domains.empty()) {
        deck.Domains.Clear();
        for (TCardInfoItem *domain : import.Domains)
            deck.Domains.Add(domain, 1);
        // The domain kind whose default cards these are (the one sharing the most), since
        // the deck file keeps domain cards only under a domain kind.
        if (import.DomainsType < 0) {
            // The strict '>' keeps the lowest kind on a tie. When no kind shares any default card,
            // best stays 0 and the kind is left unchanged.
            int best = 0, bestShared = 0;
            for (int kind = 1; kind < DomainKindCount; ++kind) {
                int shared = 0;
                for (const char *id : DomainKindTable[kind].DefaultDomainIDs)
                    shared += deck.Domains.IndexOfID(id) >= 0 ? 1 : 0;
                if (shared > bestShared) {
                    best = kind;
                    bestShared = shared;
                }
            }
            if (best > 0)
                deck.DomainsType = static_cast<uint8_t>(best);
        }
    }
    // The title read from the file only fills a deck that has none.
    if (deck.DeckTitle.empty() && !import.DeckTitle.empty())
        deck.DeckTitle = import.DeckTitle;
}

std::vector<std::string> ImportReportLines(const TDeckImport &import, int language) {
    std::vector<std::string> lines;
    lines.reserve(import.Issues.size() + 1);
    for (const TImportIssue &issue : import.Issues)
        lines.push_back(ImportIssueText(issue, language));
    if (import.IssuesLeftOut > 0)
        lines.push_back(MsgFmt(msgImportMoreIssues, language, {import.IssuesLeftOut}));
    return lines;
}

std::string ImportIssueText(const TImportIssue &issue, int language) {
    int msg = msgImportNotUnderstood;
    switch (issue.Kind) {
    case TImportIssueKind::ikUnknownCard:
        msg = msgImportUnknownCard;
        break;
    case TImportIssueKind::ikAmbiguous:
        msg = msgImportAmbiguous;
        break;
    case TImportIssueKind::ikBadQuantity:
        msg = msgImportBadQuantity;
        break;
    case TImportIssueKind::ikFoundByTitle:
        msg = msgImportFoundByTitle;
        break;
    default:
        break;
    }
    // The message gives the line number, and the line's own text follows it.
    std::string text = MsgFmt(msg, language, {issue.Line}) + issue.Text;
    if (issue.Chosen)
        text += " -> " + CardLabel(*issue.Chosen);
    if (!issue.Others.empty()) {
        text += Msg(msgImportOtherCards, language);
        for (size_t i = 0; i < issue.Others.size(); ++i)
            text += (i ? ", " : "") + CardLabel(*issue.Others[i]);
    }
    return text;
}

// ---------------------------------------------------------------------------------------

TExportReadBack ReadBackExport(const TDeckList &deck, std::string_view bytes,
                               const TDeckExportOptions &options, const TCardDatabase &database,
                               const TOctgnConversion *conversion) {
    TExportReadBack result;
    // The file is read as an import reads it, knowing nothing of the deck: where a title
    // names several printings, the one an import takes is the one compared.
    const TImportOptions importOptions;

    TDeckImport read;
    // Only the delimited text holds domain cards, so only it compares them.
    bool withDomains = false;
    switch (options.Format) {
    case TExportFormat::efXmlOnline:
        read = ReadDeckImport(bytes, TImportFormat::ifOctgn, database, conversion, importOptions);
        break;
    case TExportFormat::efLackeyText:
        read = ReadDeckImport(bytes, TImportFormat::ifLackey, database, nullptr, importOptions);
        break;
    case TExportFormat::efText:
        // The delimited text is read back by its own exact layout, not by the plain text import.
        read = TDelimitedReader(options, database, importOptions.Preferred).Read(bytes);
        withDomains = true;
        break;
    default:
        // Formats without a reader here are not checked: the result stays unchecked and empty.
        return result;
    }
    result.Checked = true;

    std::vector<std::pair<const TCardInfoItem *, int64_t>> fileDeck, fileStories, fileDomains;
    for (const TImportedCard &c : read.Deck)
        fileDeck.emplace_back(c.Card, c.Qty);
    for (const TCardInfoItem *c : read.Stories)
        fileStories.emplace_back(c, 1);
    for (const TCardInfoItem *c : read.Domains)
        fileDomains.emplace_back(c, 1);
    // Stories and domains are a set: a card listed twice in the deck is there once.
    auto once = [](std::vector<std::pair<const TCardInfoItem *, int64_t>> counts) {
        for (auto &c : counts)
            c.second = 1;
        return counts;
    };
    CompareCounts(Counts(deck.Deck, true), fileDeck, false, result.Differences);
    CompareCounts(once(Counts(deck.Stories, false)), fileStories, true, result.Differences);
    if (withDomains)
        CompareCounts(once(Counts(deck.Domains, false)), fileDomains, false, result.Differences);
    // Pairing runs once, after all sections, so a card lost and another printing added in one
    // section become one line.
    PairPrintings(result.Differences);
    return result;
}

std::vector<std::string> ReadBackLines(const TExportReadBack &readBack, int language) {
    std::vector<std::string> lines;
    for (const TReadBackDifference &d : readBack.Differences) {
        std::string line;
        switch (d.Kind) {
        case TReadBackKind::rkLost:
            line = Msg(msgReadBackLost, language) + std::to_string(d.DeckQty) + " x " +
                   CardLabel(*d.Card);
            break;
        case TReadBackKind::rkChanged:
            line = Msg(msgReadBackChanged, language) + CardLabel(*d.Card) +
                   MsgFmt(msgReadBackQuantities, language, {d.DeckQty, d.FileQty});
            break;
        case TReadBackKind::rkPrinting:
            line = Msg(msgReadBackPrinting, language) + std::to_string(d.DeckQty) + " x " +
                   CardLabel(*d.Card) + " -> " + CardLabel(*d.FileCard);
            // A printing change shows the counts only when they differ.
            if (d.FileQty != d.DeckQty)
                line += MsgFmt(msgReadBackQuantities, language, {d.DeckQty, d.FileQty});
            break;
        default:
            line = Msg(msgReadBackAdded, language) + std::to_string(d.FileQty) + " x " +
                   CardLabel(*d.Card);
            break;
        }
        if (d.Story)
            line += Msg(msgReadBackStory, language);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::unique_ptr<TOctgnConversion> LoadOctgnConversion(const std::string &appFolder) {
    const std::string path = WithTrailingSeparator(appFolder) + OctgnConversionFileName;
    // A missing file gives no conversion.
    if (!FileExists(path))
        return nullptr;
    try {
        return std::make_unique<TOctgnConversion>(ReadFileBytes(path));
    } catch (const EAppError &) {
        return nullptr;
    }
}

std::vector<const TCardInfoItem *> OctgnEmptyIdCards(const TDeckList &deck,
                                                     const TOctgnConversion &conversion) {
    std::vector<const TCardInfoItem *> cards;
    // Stories first, then the draw deck, each card once, by record.
    for (const TDeckCardList *list : {&deck.Stories, &deck.Deck})
        for (const auto &line : *list)
            if (line->Card && conversion.CardId(*line->Card).empty() &&
                std::find(cards.begin(), cards.end(), line->Card) == cards.end())
                cards.push_back(line->Card);
    return cards;
}

// ---------------------------------------------------------------------------------------

std::vector<TLackingCard> CollectionLacks(const std::vector<const TDeckList *> &decks) {
    std::vector<std::pair<const TCardInfoItem *, int64_t>> needed;
    std::unordered_map<const TCardInfoItem *, size_t> at;
    for (const TDeckList *deck : decks) {
        if (!deck)
            continue;
        for (const TDeckCardList *list : {&deck->Domains, &deck->Stories, &deck->Deck}) {
            // Draw deck lines count their copies, a negative quantity as zero; domain and story
            // lines count one each.
            const bool quantities = list == &deck->Deck;
            for (const auto &line : *list) {
                if (!line->Card)
                    continue;
                // Totals are keyed by record, so two printings are needed separately. With 3
                // copies in one deck, 2 in another and 4 owned, the card lacks: 5 needed, 4 owned.
                auto [it, added] = at.emplace(line->Card, needed.size());
                if (added)
                    needed.emplace_back(line->Card, 0);
                needed[it->second].second += quantities ? std::max(line->Qty, 0) : 1;
            }
        }
    }
    std::vector<TLackingCard> lacking;
    for (const auto &[card, n] : needed)
        if (n > card->Collection.Owned)
            lacking.push_back({card, static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)),
                               card->Collection.Owned});
    return lacking;
}

// ---------------------------------------------------------------------------------------

std::vector<TDeckDifference> DiffDecks(const TDeckList &a, const TDeckList &b, bool cardsOnly) {
    std::vector<TDeckDifference> out;
    auto compare = [&out](const TDeckCardList &la, const TDeckCardList &lb, bool story) {
        // Stories count lines, the draw deck counts copies, as Counts is told by !story.
        const auto ca = Counts(la, !story);
        const auto cb = Counts(lb, !story);
        // Looked up by ID through an index: linear in the lengths of the decks.
        std::unordered_map<std::string_view, int64_t> ia, ib;
        for (const auto &[c, n] : ca)
            ia.emplace(c->ID, n);
        for (const auto &[c, n] : cb)
            ib.emplace(c->ID, n);
        auto find = [&](const auto &list, const std::string &id) -> int64_t {
            // The index is chosen by which list is passed, so one lambda serves both directions.
            const auto &index = &list == &ca ? ia : ib;
            auto it = index.find(id);
            return it == index.end() ? 0 : it->second;
        };
        auto clamp = [](int64_t n) {
            return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
        };
        for (const auto &[card, n] : ca) {
            const int64_t m = find(cb, card->ID);
            if (m == 0)
                out.push_back({TDiffKind::dkRemoved, story, card->ID, clamp(n), 0});
            else if (m != n)
                out.push_back({TDiffKind::dkChanged, story, card->ID, clamp(n), clamp(m)});
        }
        for (const auto &[card, m] : cb)
            if (find(ca, card->ID) == 0)
                out.push_back({TDiffKind::dkAdded, story, card->ID, 0, clamp(m)});
    };
    compare(a.Deck, b.Deck, false);
    compare(a.Stories, b.Stories, true);
    // Domains are compared only by kind, and not at all when cardsOnly is set.
    if (!cardsOnly && a.DomainsType != b.DomainsType)
        out.push_back(
            {TDiffKind::dkDomainKind, false, std::string(), a.DomainsType, b.DomainsType});
    return out;
}

std::string DiffLine(const TDeckDifference &d) {
    // Lines look like "+ID\tqty", "-ID\tqty" and "~ID\tqtyA\tqtyB", with "story " in front for
    // stories. The domain kind line is "domain\tkeyA\tkeyB".
    const std::string prefix = d.Story ? "story " : "";
    switch (d.Kind) {
    case TDiffKind::dkAdded:
        return prefix + "+" + d.ID + "\t" + std::to_string(d.QtyB);
    case TDiffKind::dkRemoved:
        return prefix + "-" + d.ID + "\t" + std::to_string(d.QtyA);
    case TDiffKind::dkChanged:
        return prefix + "~" + d.ID + "\t" + std::to_string(d.QtyA) + "\t" + std::to_string(d.QtyB);
    default:
        return std::string("domain\t") + DomainKindKey(d.QtyA) + "\t" + DomainKindKey(d.QtyB);
    }
}
