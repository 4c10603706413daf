// The deck finder's logic: up to four criteria over deck files (a draw-deck card, a story,
// a text of the general fields or of the notes, a part of the file name, a file date range),
// the engine that reads a deck file once and applies them, the folder scan that walks a
// folder tree depth first one entry at a time (so a window can run it in slices and stop it
// at once), and the preview lines of a found deck.
#pragma once

#include "uAppMethods.h"
#include "uCardClasses.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TDeckCardIndex;
class TDeckList;

// ---------------------------------------------------------------------------------------
// Criterion kinds

namespace TDeckFilterKind {
enum : uint8_t {
    dfkNone = 0,
    dfkDeck = 1,
    dfkStory = 2,
    dfkEventName = 3,
    dfkPlayerName = 4,
    dfkDeckTitle = 5,
    dfkTeam = 6,
    dfkAuthor = 7,
    dfkEmail = 8,
    dfkWebSite = 9,
    dfkDeckFormat = 10,
    dfkPlayerID = 11,
    dfkNotes = 12,
    dfkFileName = 13,
    dfkFileAgeAfter = 14,
    dfkFileAgeBefore = 15
};
} // namespace TDeckFilterKind
constexpr int DeckFilterKindCount = 16;

struct TDeckFilterKindInfo {
    const char *Identifier;  // "" for kind 0
    const char *Captions[2]; // French, English (Windows-1252), as the kind selectors list them
};
extern const TDeckFilterKindInfo DeckFilterKindTable[DeckFilterKindCount];

// Caption of a kind in a language (0 French, 1 English); "" outside the table.
const char *DeckFilterKindCaption(int kind, int language);

// ---------------------------------------------------------------------------------------
// Filters

// What a deck file holds before it is read as a deck.
struct TDeckFileFacts {
    TDeckFileFacts(std::string_view bytes, std::string_view fileName, std::string_view fileDate)
        : Bytes(bytes), FileName(fileName), FileDate(fileDate) {}
    std::string_view Bytes;    // the file's bytes
    std::string_view FileName; // name and extension (Windows-1252)
    std::string_view FileDate; // "yyyymmdd"
    // FoldForSearch of the whole file, made on first use.
    const std::string &FoldedBytes() const;

  private:
    mutable std::string m_folded;
    mutable bool m_foldedDone = false;
};

// A criterion over one deck file. The base matches every deck.
class TCustomDeckFilter {
  public:
    virtual ~TCustomDeckFilter() = default;
    // A quick test on the file before it is read: false only when no deck read from it can
    // match (the card ID or the folded text appears nowhere in the file; the name or the
    // date does not match). Every field a deck holds is a run of the file's bytes, and
    // folding works byte by byte, so this never drops a file that would match.
    virtual bool MayMatch(const TDeckFileFacts &facts) const;
    // deck: the file's contents; fileName: name and extension without folder (Windows-1252);
    // fileDate: the file's modification day, "yyyymmdd".
    virtual bool Matches(const TDeckList &deck, std::string_view fileName,
                         std::string_view fileDate) const;
};

// A card in the draw deck (kind 1) or among the stories (kind 2), by card ID.
class TDeckFilterCard : public TCustomDeckFilter {
  public:
    // Throws EAppError "Incorrect deck filter for card !" without a card or for another kind.
    TDeckFilterCard(uint8_t kind, const TCardInfoItem *card);
    bool MayMatch(const TDeckFileFacts &facts) const override;
    bool Matches(const TDeckList &deck, std::string_view fileName,
                 std::string_view fileDate) const override;

  private:
    uint8_t m_kind;
    std::string m_id;
};

// A text inside one general field (kinds 3 to 11) or the notes (kind 12, lines joined by
// CR LF), ignoring case and accents.
class TDeckFilterText : public TCustomDeckFilter {
  public:
    // Throws EAppError "Incorrect deck filter for text !" for an empty text or a kind outside
    // 3 to 12.
    TDeckFilterText(uint8_t kind, std::string_view text);
    bool MayMatch(const TDeckFileFacts &facts) const override;
    bool Matches(const TDeckList &deck, std::string_view fileName,
                 std::string_view fileDate) const override;

  private:
    uint8_t m_kind;
    std::string m_folded;
};

// A text inside the file name (name and extension), ignoring case and accents.
class TDeckFilterFileName : public TCustomDeckFilter {
  public:
    // Throws EAppError "Incorrect deck filter for file name !" for an empty text.
    explicit TDeckFilterFileName(std::string_view text);
    bool MayMatch(const TDeckFileFacts &facts) const override;
    bool Matches(const TDeckList &deck, std::string_view fileName,
                 std::string_view fileDate) const override;

  private:
    std::string m_folded;
};

// The file was changed on a later day than the criterion date.
class TDeckFilterFileDateAfter : public TCustomDeckFilter {
  public:
    explicit TDeckFilterFileDateAfter(const TDate &date) : m_date(FormatDateYMD(date)) {}
    bool MayMatch(const TDeckFileFacts &facts) const override;
    bool Matches(const TDeckList &deck, std::string_view fileName,
                 std::string_view fileDate) const override;

  private:
    std::string m_date;
};

// The file was changed on an earlier day than the criterion date.
class TDeckFilterFileDateBefore : public TCustomDeckFilter {
  public:
    explicit TDeckFilterFileDateBefore(const TDate &date) : m_date(FormatDateYMD(date)) {}
    bool MayMatch(const TDeckFileFacts &facts) const override;
    bool Matches(const TDeckList &deck, std::string_view fileName,
                 std::string_view fileDate) const override;

  private:
    std::string m_date;
};

// ---------------------------------------------------------------------------------------
// Criteria, engine and the whole search state

// One criterion row as the user set it, and the filter built from it.
struct TDeckFilterDescription {
    uint8_t Kind = TDeckFilterKind::dfkNone;
    const TCardInfoItem *StoryCard = nullptr; // kind 2
    const TCardInfoItem *DeckCard = nullptr;  // kind 1
    std::string Text;                         // kinds 3 to 13, as typed (Windows-1252)
    TDate Date = Today();                     // kinds 14 and 15
    std::unique_ptr<TCustomDeckFilter> Filter;

    // Replaces Filter by the filter of the row: a card filter when the card of kind 1 or 2
    // is chosen; a text or file-name filter when the text is not blank (the text is kept as
    // typed, spaces included); a date filter for kinds 14 and 15; none otherwise.
    void Build();
};

// The filters of a search (references; the descriptions own them), applied together.
class TDeckFilterEngine {
  public:
    void Clear() { m_filters.clear(); }
    void Add(const TCustomDeckFilter *filter) { m_filters.push_back(filter); }
    int Count() const { return static_cast<int>(m_filters.size()); }

    // Every filter matches the deck (true without filters).
    bool Matches(const TDeckList &deck, std::string_view fileName, std::string_view fileDate) const;
    // Reads the deck file once, rejects it when a filter's quick test fails, otherwise reads
    // it into a temporary deck and applies the filters; a file that fails to read does not
    // match.
    // index: the database's cards by ID when the caller reads many files.
    bool MatchesFile(const std::string &path, std::string_view fileName, std::string_view fileDate,
                     TCardDatabase &database, int language,
                     const TDeckCardIndex *index = nullptr) const;

  private:
    std::vector<const TCustomDeckFilter *> m_filters;
};

// The deck finder's state for the whole run: criteria, engine and results survive closing
// and reopening the window.
class TDeckFilters {
  public:
    static constexpr int DescriptionCount = 4;

    // The folder searched, with a trailing separator.
    std::string SearchFolder;
    std::array<TDeckFilterDescription, DescriptionCount> Descriptions;
    TDeckFilterEngine Engine;
    // Full paths of the matching files, in the order found.
    std::vector<std::string> Results;

    // Empties the results and the engine, then builds each row's filter and adds those built.
    void Build();
};

// ---------------------------------------------------------------------------------------
// Folder scan

// One deck file met by the scan.
struct TDeckScanFile {
    std::string Path;     // full path (the file system's bytes)
    std::string FileName; // name and extension, as Windows-1252 text
    std::string FileDate; // modification day, "yyyymmdd" (local time)
    uint64_t Size = 0;    // in bytes
};

// Walks a folder tree depth first, one directory entry per step, in the order the file
// system lists them: a sub-folder is entered when it is met; a file whose extension is
// ".vdk" in any case is reported. A folder already entered (through a link, or a link
// loop) is not entered again, so every file is met once and the walk ends.
class TDeckFolderScan {
  public:
    enum class TStep { Folder, File, Other, Done };

    // A root that does not exist or cannot be listed gives an empty scan.
    explicit TDeckFolderScan(const std::string &root);

    // Advances by one entry. Folder: a folder was entered (CurrentFolder); File: file holds a
    // deck file; Other: any other entry; Done: the scan is over.
    TStep Step(TDeckScanFile &file);
    bool Finished() const { return m_stack.empty(); }
    // The folder last entered, with a trailing separator.
    const std::string &CurrentFolder() const { return m_current; }

  private:
    struct TFrame {
        std::string Folder;                                         // with trailing separator
        std::vector<std::pair<std::string, unsigned char>> Entries; // name, d_type
        size_t Next = 0;
    };
    bool Enter(const std::string &folder, unsigned long long device, unsigned long long inode);

    std::vector<TFrame> m_stack;
    std::set<std::pair<unsigned long long, unsigned long long>> m_visited;
    std::string m_current;
    bool m_rootPending = false;
};

// A search of a folder tree with the filters of a TDeckFilters, run step by step: each
// matching file is appended to the filters' results.
class TDeckSearch {
  public:
    enum class TStep { Folder, Checked, Found, Other, Done };

    // Builds nothing: call filters.Build() first. Scans filters.SearchFolder.
    TDeckSearch(TDeckFilters &filters, TCardDatabase &database, int language);
    ~TDeckSearch();

    // One scan step; Found when the step appended a result (the last of filters.Results).
    TStep Step();
    bool Finished() const { return m_scan.Finished(); }
    const std::string &CurrentFolder() const { return m_scan.CurrentFolder(); }
    // Runs the scan to its end.
    void Run();
    // Full paths of the deck files passed over unread because they are larger than any deck
    // file (MaxDeckFileSize), in the order met; such a step is Checked.
    const std::vector<std::string> &Skipped() const { return m_skipped; }

  private:
    TDeckFilters &m_filters;
    TCardDatabase &m_database;
    int m_language;
    TDeckFolderScan m_scan;
    TDeckScanFile m_file;
    // The cards by ID, built when the first deck file is met.
    std::unique_ptr<TDeckCardIndex> m_index;
    std::vector<std::string> m_skipped;
};

// The path relative to folder (which ends with a separator) when it lies under it; the path
// otherwise.
std::string RelativeDeckPath(const std::string &path, const std::string &folder);

// ---------------------------------------------------------------------------------------
// Preview

namespace TPreviewLine {
enum : uint8_t {
    plError = 0,
    plInformationsHeader = 1,
    plStoriesHeader = 2,
    plDeckHeader = 3,
    plScratchPadHeader = 4,
    plNotesHeader = 5,
    plStory = 6,
    plDeck = 7,
    plEventName = 8,
    plPlayerName = 9,
    plDeckTitle = 10,
    plTeam = 11,
    plAuthor = 12,
    plEmail = 13,
    plWebSite = 14,
    plDeckFormat = 15,
    plPlayerID = 16,
    plNote = 17,
    plScratchPad = 18
};
} // namespace TPreviewLine

// One line of the preview of a deck file.
struct TDeckPreviewInfo {
    uint8_t Kind = TPreviewLine::plError;
    int32_t Qty = 0;
    TCardInfoItem *Card = nullptr;
    std::string Text;
};

// The preview of a deck: each section only when it has lines; headers, the non-empty
// general fields (title, format, author, event, player, player ID, team, e-mail, web site),
// the stories, the draw deck, the scratch pad and the notes. Card lines carry the marked
// title as text; field lines the value.
std::vector<TDeckPreviewInfo> BuildDeckPreview(const TDeckList &deck, int language);
// The two lines shown when a deck file fails to read.
std::vector<TDeckPreviewInfo> DeckPreviewError(const std::string &error, int language);
// The general field of a field line (kinds 8 to 16), as a member of the deck.
const std::string &PreviewFieldValue(const TDeckList &deck, uint8_t kind);
// The caption of a field line (the general information captions), in a language.
std::string PreviewFieldCaption(uint8_t kind, int language);
