// Decks between this program and the card-table formats: reading an OCTGN deck, a Lackey
// list or a plain text list back into deck lines (with a report of every line that was not
// understood or that named a card ambiguously), reading an export back to find what it lost,
// the cards an OCTGN export would give an empty id, what the collection lacks for a set of
// decks, and the differences between two decks.
//
// Text is Windows-1252 bytes throughout, as in the rest of the logic; the OCTGN deck, which
// is UTF-8, is converted on the way in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "uDeckExports.h"

class TCardDatabase;
class TCardInfoItem;
class TDeckList;

namespace ImportFormats {
enum TImportFormat { ifOctgn = 0, ifLackey = 1, ifText = 2 };
} // namespace ImportFormats
using TImportFormat = ImportFormats::TImportFormat;

// "octgn", "lackey", "text" (the CLI's words), in TImportFormat order.
extern const std::vector<std::string_view> ImportFormatWords;

// The format of a file by its name and first bytes: ".o8d" or an XML text is OCTGN; a text
// with a "Story:" or "Domain:" line is Lackey; anything else is plain text. A text with a
// UTF-16 byte-order mark is read as UTF-16, here and by ReadDeckImport.
TImportFormat GuessImportFormat(const std::string &fileName, std::string_view bytes);

namespace ImportIssueKinds {
enum TImportIssueKind {
    ikNotUnderstood = 0, // no quantity, title or card could be made out; nothing imported
    ikUnknownCard = 1,   // a quantity and a title, but no card has that title or code
    ikAmbiguous = 2,     // several different cards answer; the first is imported
    ikBadQuantity = 3,   // a quantity of 0 or more than MaxImportQuantity; nothing imported
    ikFoundByTitle = 4,  // an OCTGN id that maps to no card; the card was found by its title
};
} // namespace ImportIssueKinds
using TImportIssueKind = ImportIssueKinds::TImportIssueKind;

// The largest quantity a line may give (the sum of repeated lines is capped the same way).
constexpr int32_t MaxImportQuantity = 99;
// The issues kept for the report: a file of a million unreadable lines gets the first ones
// and a count of the rest, not a million lines of report.
constexpr size_t MaxImportIssues = 300;

struct TImportIssue {
    int Line = 0; // 1-based line number in the file
    TImportIssueKind Kind = TImportIssueKind::ikNotUnderstood;
    std::string Text; // the line as read (Windows-1252), trimmed
    // The card imported (ambiguous lines, cards found by title), else nullptr.
    const TCardInfoItem *Chosen = nullptr;
    // The other cards that answered an ambiguous line.
    std::vector<const TCardInfoItem *> Others;
    // A line that names no card (unknown cards, and title lines not understood): the title
    // it gives, the copies it asks for, and the closest titles of the card list when the
    // read was asked for them (TImportOptions::Suggest), closest first.
    std::string Title;
    int32_t Qty = 0;
    std::vector<const TCardInfoItem *> Suggestions;
    // The card the user chose for this line (one of its suggestions, say); ApplyDeckImport
    // imports it with the line's copies.
    const TCardInfoItem *Replacement = nullptr;
};

struct TImportedCard {
    TCardInfoItem *Card;
    int32_t Qty;
};

// What a file holds, before anything is put into a deck.
struct TDeckImport {
    std::vector<TImportedCard> Deck;      // draw deck, one entry per card, quantities summed
    std::vector<TCardInfoItem *> Stories; // each story once
    std::vector<TCardInfoItem *> Domains; // each domain card once
    int DomainsType = -1;                 // a domain kind the file names; -1 when none
    std::string DeckTitle;                // a title the file names (plain text lists)
    std::vector<TImportIssue> Issues;     // in line order, at most MaxImportIssues
    long long IssuesLeftOut = 0;          // issues beyond MaxImportIssues, only counted

    int32_t DeckCardCount() const;
    // True when no card of any kind was read.
    bool Empty() const;
};

// How ambiguous titles are settled, and how OCTGN ids are trusted.
struct TImportOptions {
    // Among several cards answering a line, these are taken first (a read-back prefers the
    // cards of the deck that was exported).
    std::vector<const TCardInfoItem *> Preferred;
    // An OCTGN card whose id is empty or unknown is looked up by its title; without this,
    // it is an unknown card.
    bool OctgnTitleFallback = true;
    // Lines that name no card get the closest titles of the card list (SuggestTitles).
    bool Suggest = false;
};

// The most titles suggested for one line.
constexpr size_t MaxTitleSuggestions = 3;

// The titles closest to a title that names no card, closest first, at most maxCount, each
// title once (the printing an import would take). Titles are compared by their folded key
// (upper case, no accents, as the title filter folds them; punctuation a word break) with
// the edit distance that counts an exchange of two neighbouring letters as one edit; a
// title is suggested only within TitleSuggestionLimit edits. A card with a subtitle is also
// compared by its title alone.
std::vector<const TCardInfoItem *> SuggestTitles(std::string_view title,
                                                 const TCardDatabase &database,
                                                 size_t maxCount = MaxTitleSuggestions);
// The most edits a suggestion may be away from a folded key of that length: none below 3
// characters, then about one in four, at most 5.
int TitleSuggestionLimit(size_t keyLength);
// The edit distance of two texts (insertions, deletions, substitutions and exchanges of two
// neighbouring characters, each one edit), or limit + 1 when it is more than limit.
int TitleEditDistance(std::string_view a, std::string_view b, int limit);

// The largest file read as a deck list: far more than any deck, little enough to read at
// once.
constexpr uintmax_t MaxImportFileSize = 4u << 20;
// The bytes of a file to import; throws EAppError with the system's text when it cannot be
// read, or "The file is too large for a deck list." (in language) beyond MaxImportFileSize.
std::string ReadImportFile(const std::string &path, int language);

// Reads the bytes of a file of that format. conversion is the OCTGN conversion file (only
// used by the OCTGN format; without it every card is looked up by title). Never throws on
// bad content: what cannot be read becomes an issue.
TDeckImport ReadDeckImport(std::string_view bytes, TImportFormat format,
                           const TCardDatabase &database, const TOctgnConversion *conversion,
                           const TImportOptions &options = {});

// Replaces the deck's cards with what was read: the draw deck, the stories, and the domain
// kind and domain cards when the file names any (otherwise the deck's domains stay). The
// general fields, notes and scratch pad stay, except DeckTitle, which is taken when the file
// names one and the deck has none. Lines the user gave a card (TImportIssue::Replacement)
// add that card with their copies, as if the file had named it. Goes through the deck's
// editing operations, so a main deck keeps DeckSelection right.
void ApplyDeckImport(const TDeckImport &import, TDeckList &deck, TCardDatabase &database);
// What the import holds with the cards the user chose for its lines added (draw-deck copies
// summed and capped at MaxImportQuantity, stories and domain cards each once).
TDeckImport ImportWithReplacements(const TDeckImport &import);

// The CLI's suggestion lines of an issue: "?LINE\tTITLE\tID", one per suggestion, closest
// first (TITLE the card's title with its subtitle, Windows-1252).
std::vector<std::string> ImportSuggestionLines(const TImportIssue &issue);
// One line of the import report, in language: "Line 4 not understood: ..." and the like.
std::string ImportIssueText(const TImportIssue &issue, int language);
// The report: one line per issue kept, then "... and N more lines not shown." when some
// were left out.
std::vector<std::string> ImportReportLines(const TDeckImport &import, int language);

// ---------------------------------------------------------------------------------------
// Reading an export back

namespace ReadBackKinds {
enum TReadBackKind {
    rkLost = 0,     // in the deck, not in the file
    rkChanged = 1,  // in both, with other quantities
    rkAdded = 2,    // in the file, not in the deck (a title that now names another card)
    rkPrinting = 3, // the deck's card comes back as another printing of its title (FileCard)
};
} // namespace ReadBackKinds
using TReadBackKind = ReadBackKinds::TReadBackKind;

struct TReadBackDifference {
    TReadBackKind Kind;
    bool Story; // a story line (else a draw-deck line, or a domain line for delimited text)
    const TCardInfoItem *Card;
    int32_t DeckQty; // copies in the deck (0 when added)
    int32_t FileQty; // copies read from the file (0 when lost)
    // The printing read from the file instead of Card (rkPrinting), else nullptr.
    const TCardInfoItem *FileCard = nullptr;
};

struct TExportReadBack {
    // False for a format without a reader (HTML, spoiler): nothing was compared.
    bool Checked = false;
    std::vector<TReadBackDifference> Differences;
    bool Lossless() const { return Differences.empty(); }
};

// Reads the bytes an export wrote (DeckExportBytes) with the reader of its format, as an
// import of the file would read it, and compares the cards by identity with the deck: the
// draw deck and the stories (and the domain cards for the delimited text, which lists them).
// HTML and spoiler exports are not checked. A card that comes back as another printing of
// its title (an OCTGN card without an id, a Lackey line, which carry only the title) is a
// difference of its own (rkPrinting); OctgnEmptyIdCards lists the cards without an id.
TExportReadBack ReadBackExport(const TDeckList &deck, std::string_view bytes,
                               const TDeckExportOptions &options, const TCardDatabase &database,
                               const TOctgnConversion *conversion);
// Report lines in language, one per difference ("Lost: 3 x Title (ID)" ...).
std::vector<std::string> ReadBackLines(const TExportReadBack &readBack, int language);

// The OCTGN conversion file of the installation in appFolder, or nullptr when it is missing
// or unreadable (the export itself reports that).
std::unique_ptr<TOctgnConversion> LoadOctgnConversion(const std::string &appFolder);

// The story and draw-deck cards an OCTGN export would give an empty id, each once, in deck
// order (stories first).
std::vector<const TCardInfoItem *> OctgnEmptyIdCards(const TDeckList &deck,
                                                     const TOctgnConversion &conversion);

// ---------------------------------------------------------------------------------------
// What the collection lacks

struct TLackingCard {
    const TCardInfoItem *Card;
    int32_t Needed; // copies the decks need together
    int32_t Owned;  // copies the collection holds (fewer than Needed)
};

// For several decks at once: every draw-deck and story card (domain cards too) whose copies,
// summed over the decks (each deck needs its own copies of a card it shares with another;
// within one deck, repeated lines are summed), are more than the collection owns. In order
// of first appearance.
std::vector<TLackingCard> CollectionLacks(const std::vector<const TDeckList *> &decks);

// ---------------------------------------------------------------------------------------
// Deck differences

namespace DiffKinds {
enum TDiffKind { dkAdded = 0, dkRemoved = 1, dkChanged = 2, dkDomainKind = 3 };
} // namespace DiffKinds
using TDiffKind = DiffKinds::TDiffKind;

struct TDeckDifference {
    TDiffKind Kind;
    bool Story; // a story line (else a draw-deck line)
    std::string ID;
    int32_t QtyA = 0; // in deck A (0 when added); domain kind of A for dkDomainKind
    int32_t QtyB = 0; // in deck B (0 when removed); domain kind of B for dkDomainKind
};

// What changes from deck a to deck b: draw-deck cards added, removed and changed in
// quantity (repeated lines summed), then stories added and removed, then the domain kind
// unless cardsOnly (the draw deck and stories are what the card-table formats carry).
std::vector<TDeckDifference> DiffDecks(const TDeckList &a, const TDeckList &b, bool cardsOnly);
// A difference as the CLI prints it: "+ID\tQTY", "-ID\tQTY", "~ID\tQTYA\tQTYB", with "story "
// in front for stories, and "domain\tKEYA\tKEYB" (domain kind keys, empty for none).
std::string DiffLine(const TDeckDifference &difference);
