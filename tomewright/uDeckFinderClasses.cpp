/*
 * Finds deck files under a folder that meet every criterion the user set, and builds the lines
 * that preview a deck. Each filter answers twice: MayMatch tests the raw bytes, name and day of a
 * file before it is parsed, and Matches tests the loaded deck. TDeckFilters::Build turns each
 * criterion into a filter and hands the engine pointers to the filters the criteria own.
 * TDeckSearch then calls Step repeatedly: TDeckFolderScan walks the folder tree depth first with a
 * stack of listed folders, and each deck file it yields goes through the engine, a match being
 * appended to the Results of the filters.
 */
#include "uDeckFinderClasses.h"

#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uCardMethods.h"
#include "uDeckClasses.h"
#include "uMessageIds.h"

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>

// Indexed by the filter kind, so the rows must stay in the order of TDeckFilterKind; each row
// holds the key word, then the French and English captions.
const TDeckFilterKindInfo DeckFilterKindTable[DeckFilterKindCount] = {
    {"", {"< Rien >", "< Nothing >"}},
    {"Deck", {"Carte du deck", "Deck card"}},
    {"Story", {"Histoire", "Story"}},
    {"EventName", {"Ev\xE9nement", "Event"}},
    {"PlayerName", {"Nom du joueur", "Player name"}},
    {"DeckTitle", {"Titre du deck", "Deck title"}},
    {"Team", {"Equipe", "Team"}},
    {"Author", {"Auteur du deck", "Deck author"}},
    {"Email", {"Email", "Email"}},
    {"WebSite", {"Site web", "Web site"}},
    {"DeckFormat", {"Format du deck", "Deck format"}},
    {"PlayerID", {"ID du joueur", "Player ID"}},
    {"Notes", {"Notes", "Notes"}},
    {"FileName", {"Nom du fichier", "File name"}},
    {"FileAgeAfter", {"Date du fichier >", "File date >"}},
    {"FileAgeBefore", {"Date du fichier <", "File date <"}},
};

// A kind outside the table gives ""; any language other than LANG_ENGLISH gets the French caption,
// so 0 or 5 both read index 0.
const char *DeckFilterKindCaption(int kind, int language) {
    if (kind < 0 || kind >= DeckFilterKindCount)
        return "";
    return DeckFilterKindTable[kind].Captions[language == LANG_ENGLISH ? 1 : 0];
}

namespace {

// The general field a text criterion (kinds 3 to 11) reads.
const std::string &TextField(const TDeckList &deck, uint8_t kind) {
    // Every kind not listed, dfkPlayerID included, reads PlayerID; the notes criterion never comes
    // here because it joins the note lines itself.
    switch (kind) {
    case TDeckFilterKind::dfkEventName:
        return deck.EventName;
    case TDeckFilterKind::dfkPlayerName:
        return deck.PlayerName;
    case TDeckFilterKind::dfkDeckTitle:
        return deck.DeckTitle;
    case TDeckFilterKind::dfkTeam:
        return deck.Team;
    case TDeckFilterKind::dfkAuthor:
        return deck.Author;
    case TDeckFilterKind::dfkEmail:
        return deck.Email;
    case TDeckFilterKind::dfkWebSite:
        return deck.WebSite;
    case TDeckFilterKind::dfkDeckFormat:
        return deck.DeckFormat;
    default:
        return deck.PlayerID;
    }
}

bool HasDeckExtension(std::string_view name) {
    // The name must be longer than the extension, so a file named just ".vdk" is not taken as a
    // deck; "a.VDK" (5 characters) is, the ending being compared through SameText.
    return name.size() > 4 && SameText(name.substr(name.size() - 4), ".vdk");
}

// The date filters compare these day texts with < and >, so a file whose time cannot be converted
// gets "00000000" and counts as older than any real day.
std::string FileDay(const struct stat &st) {
    std::tm local{};
    const time_t seconds = st.st_mtim.tv_sec;
    if (!localtime_r(&seconds, &local))
        return "00000000";
    return FormatDateYMD(TDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

} // namespace

// ---------------------------------------------------------------------------------------
// Filters

const std::string &TDeckFileFacts::FoldedBytes() const {
    // Folded on first use and kept, so several text filters over one file fold its bytes only
    // once.
    if (!m_foldedDone) {
        m_folded = FoldForSearch(Bytes);
        m_foldedDone = true;
    }
    return m_folded;
}

// The base filter accepts every file and every deck; each criterion overrides both tests.
bool TCustomDeckFilter::MayMatch(const TDeckFileFacts &) const {
    return true;
}

bool TCustomDeckFilter::Matches(const TDeckList &, std::string_view, std::string_view) const {
    return true;
}

// Only a deck or story criterion with a card is accepted; only the card's ID is kept, and both
// tests compare against it.
TDeckFilterCard::TDeckFilterCard(uint8_t kind, const TCardInfoItem *card) : m_kind(kind) {
    if (!card || (kind != TDeckFilterKind::dfkDeck && kind != TDeckFilterKind::dfkStory))
        throw EAppError("Incorrect deck filter for card !");
    m_id = card->ID;
}

bool TDeckFilterCard::MayMatch(const TDeckFileFacts &facts) const {
    // A file whose bytes nowhere hold the ID is rejected before being parsed.
    return facts.Bytes.find(m_id) != std::string_view::npos;
}

bool TDeckFilterCard::Matches(const TDeckList &deck, std::string_view, std::string_view) const {
    // dfkDeck searches the draw deck, dfkStory the story list.
    const TDeckCardList &lines = m_kind == TDeckFilterKind::dfkDeck ? deck.Deck : deck.Stories;
    return lines.IndexOfID(m_id) >= 0;
}

TDeckFilterText::TDeckFilterText(uint8_t kind, std::string_view text) : m_kind(kind) {
    // Accepts the kinds from dfkEventName to dfkNotes with non-empty text; the text is folded once
    // here and compared with folded field values.
    if (text.empty() || kind < TDeckFilterKind::dfkEventName || kind > TDeckFilterKind::dfkNotes)
        throw EAppError("Incorrect deck filter for text !");
    m_folded = FoldForSearch(text);
}

bool TDeckFilterText::MayMatch(const TDeckFileFacts &facts) const {
    // The notes are searched joined by line breaks, which the file does not hold between
    // its note lines.
    return m_kind == TDeckFilterKind::dfkNotes ||
           facts.FoldedBytes().find(m_folded) != std::string::npos;
}

bool TDeckFilterText::Matches(const TDeckList &deck, std::string_view, std::string_view) const {
    if (m_kind != TDeckFilterKind::dfkNotes)
        return FoldForSearch(TextField(deck, m_kind)).find(m_folded) != std::string::npos;
    // Notes "a" and "b" are searched as "a\r\nb", so a search text may span two note lines.
    std::string notes;
    for (size_t i = 0; i < deck.Notes.size(); ++i) {
        if (i)
            notes += "\r\n";
        notes += deck.Notes[i];
    }
    return FoldForSearch(notes).find(m_folded) != std::string::npos;
}

TDeckFilterFileName::TDeckFilterFileName(std::string_view text) {
    if (text.empty())
        throw EAppError("Incorrect deck filter for file name !");
    m_folded = FoldForSearch(text);
}

bool TDeckFilterFileName::MayMatch(const TDeckFileFacts &facts) const {
    // The same test as Matches, on the name the scan supplied; a file that passes here also passes
    // there.
    return FoldForSearch(facts.FileName).find(m_folded) != std::string::npos;
}

bool TDeckFilterFileName::Matches(const TDeckList &, std::string_view fileName,
                                  std::string_view) const {
    return FoldForSearch(fileName).find(m_folded) != std::string::npos;
}

bool TDeckFilterFileDateAfter::MayMatch(const TDeckFileFacts &facts) const {
    // Strictly later: a file dated on the criterion's day passes neither the After nor the Before
    // filter.
    return facts.FileDate > m_date;
}

bool TDeckFilterFileDateAfter::Matches(const TDeckList &, std::string_view,
                                       std::string_view fileDate) const {
    return fileDate > m_date;
}

bool TDeckFilterFileDateBefore::MayMatch(const TDeckFileFacts &facts) const {
    return facts.FileDate < m_date;
}

bool TDeckFilterFileDateBefore::Matches(const TDeckList &, std::string_view,
                                        std::string_view fileDate) const {
    return fileDate < m_date;
}

// ---------------------------------------------------------------------------------------
// Criteria, engine, state

void TDeckFilterDescription::Build() {
    // Reset first so a criterion without a card or with blank text leaves no filter and is
    // ignored; the untrimmed text is what gets searched, so its spaces count.
    Filter.reset();
    switch (Kind) {
    case TDeckFilterKind::dfkDeck:
        if (DeckCard)
            Filter = std::make_unique<TDeckFilterCard>(Kind, DeckCard);
        break;
    case TDeckFilterKind::dfkStory:
        if (StoryCard)
            Filter = std::make_unique<TDeckFilterCard>(Kind, StoryCard);
        break;
    case TDeckFilterKind::dfkFileName:
        if (!Trim(Text).empty())
            Filter = std::make_unique<TDeckFilterFileName>(Text);
        break;
    case TDeckFilterKind::dfkFileAgeAfter:
        // The date criteria always build a filter, whatever the date.
        Filter = std::make_unique<TDeckFilterFileDateAfter>(Date);
        break;
    case TDeckFilterKind::dfkFileAgeBefore:
        Filter = std::make_unique<TDeckFilterFileDateBefore>(Date);
        break;
    default:
        if (Kind >= TDeckFilterKind::dfkEventName && Kind <= TDeckFilterKind::dfkNotes &&
            !Trim(Text).empty())
            Filter = std::make_unique<TDeckFilterText>(Kind, Text);
        break;
    }
}

bool TDeckFilterEngine::Matches(const TDeckList &deck, std::string_view fileName,
                                std::string_view fileDate) const {
    // All filters must accept the deck; an engine without filters accepts every deck.
    for (const TCustomDeckFilter *filter : m_filters)
        if (!filter->Matches(deck, fileName, fileDate))
            return false;
    return true;
}

bool TDeckFilterEngine::MatchesFile(const std::string &path, std::string_view fileName,
                                    std::string_view fileDate, TCardDatabase &database,
                                    int language, const TDeckCardIndex *index) const {
    // A path that is not a plain file (a pipe named like a deck file) holds no deck, and
    // reading it could block.
    if (!FileExists(path))
        return false;
    std::string bytes;
    try {
        // Reads at most MaxDeckFileSize bytes; a file that cannot be read counts as not matching
        // rather than stopping the search.
        bytes = ReadFileBytes(path, MaxDeckFileSize);
    } catch (const EAppError &) {
        return false;
    }
    // The facts view bytes, so the bytes must outlive every MayMatch call below.
    const TDeckFileFacts facts{bytes, fileName, fileDate};
    // The cheap tests on raw bytes run first, so most non-matching files are never parsed.
    for (const TCustomDeckFilter *filter : m_filters)
        if (!filter->MayMatch(facts))
            return false;
    TDeckList deck(false);
    try {
        // A file that fails to load as a deck counts as not matching.
        deck.LoadFromText(bytes, database, language, path, index);
    } catch (const EAppError &) {
        return false;
    }
    return Matches(deck, fileName, fileDate);
}

void TDeckFilters::Build() {
    // The previous results are dropped and the engine refilled; it holds pointers to the filters
    // the descriptions own, so Build must run again after any description changes.
    Results.clear();
    Engine.Clear();
    for (TDeckFilterDescription &d : Descriptions) {
        d.Build();
        if (d.Filter)
            Engine.Add(d.Filter.get());
    }
}

// ---------------------------------------------------------------------------------------
// Folder scan

TDeckFolderScan::TDeckFolderScan(const std::string &root) {
    struct stat st {};
    // An empty, missing or non-folder root leaves the stack empty, so the first Step reports Done.
    if (root.empty() || ::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    // The trailing separator lets entry names be appended directly to make paths.
    Enter(WithTrailingSeparator(root), st.st_dev, st.st_ino);
    // Makes the first Step report the root folder before any of its entries.
    m_rootPending = !m_stack.empty();
}

bool TDeckFolderScan::Enter(const std::string &folder, unsigned long long device,
                            unsigned long long inode) {
    // The device and inode pair blocks entering one folder twice, as through a link looping back
    // to a parent; such a folder, or one that cannot be opened, gives false.
    if (!m_visited.emplace(device, inode).second)
        return false;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    TFrame frame;
    frame.Folder = folder;
    // The whole listing is read and the folder closed at once, so only one folder handle is open
    // however deep the walk goes.
    while (const dirent *e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..")
            continue;
        frame.Entries.emplace_back(std::string(name), e->d_type);
    }
    ::closedir(dir);
    m_current = folder;
    m_stack.push_back(std::move(frame));
    return true;
}

// Each call does one unit of work: report the root, or pop finished folders and consume one entry,
// so a caller can interleave steps with other work.
TDeckFolderScan::TStep TDeckFolderScan::Step(TDeckScanFile &file) {
    if (m_rootPending) {
        m_rootPending = false;
        return TStep::Folder;
    }
    while (!m_stack.empty() && m_stack.back().Next >= m_stack.back().Entries.size())
        m_stack.pop_back();
    if (m_stack.empty())
        return TStep::Done;
    TFrame &frame = m_stack.back();
    const auto &[name, type] = frame.Entries[frame.Next++];
    // Links and entries of unknown type may lead to folders, so stat, which follows links, decides
    // what they are.
    const bool mayBeFolder = type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
    const bool deckName = HasDeckExtension(name);
    if (!mayBeFolder && !deckName)
        return TStep::Other;
    const std::string path = frame.Folder + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return TStep::Other;
    if (S_ISDIR(st.st_mode)) {
        // Enter may push a frame: `frame`, `name` are not used after it.
        return Enter(path + '/', st.st_dev, st.st_ino) ? TStep::Folder : TStep::Other;
    }
    // Only regular files with the deck extension are yielded; a link to a deck file counts because
    // stat follows it.
    if (!deckName || !S_ISREG(st.st_mode))
        return TStep::Other;
    file.Path = path;
    // Converted to Windows-1252 so the file name filters compare it like the other deck text.
    file.FileName = Utf8ToCp1252(name);
    file.FileDate = FileDay(st);
    file.Size = static_cast<uint64_t>(st.st_size);
    return TStep::File;
}

TDeckSearch::TDeckSearch(TDeckFilters &filters, TCardDatabase &database, int language)
    : m_filters(filters), m_database(database), m_language(language), m_scan(filters.SearchFolder) {
}

TDeckSearch::~TDeckSearch() = default;

TDeckSearch::TStep TDeckSearch::Step() {
    switch (m_scan.Step(m_file)) {
    case TDeckFolderScan::TStep::Folder:
        return TStep::Folder;
    case TDeckFolderScan::TStep::Other:
        return TStep::Other;
    case TDeckFolderScan::TStep::Done:
        return TStep::Done;
    case TDeckFolderScan::TStep::File:
        break;
    }
    // A file larger than any deck is passed over unread, and noted: it is no deck, and
    // reading it would cost its size in time and memory.
    if (m_file.Size > MaxDeckFileSize) {
        m_skipped.push_back(m_file.Path);
        return TStep::Checked;
    }
    // The card index is built on the first deck file, so a search that meets none never builds it,
    // and every later file reuses it.
    if (!m_index)
        m_index = std::make_unique<TDeckCardIndex>(m_database);
    if (!m_filters.Engine.MatchesFile(m_file.Path, m_file.FileName, m_file.FileDate, m_database,
                                      m_language, m_index.get()))
        return TStep::Checked;
    m_filters.Results.push_back(m_file.Path);
    return TStep::Found;
}

void TDeckSearch::Run() {
    // Runs the search to the end; Step reports Done once the scan has nothing left.
    while (Step() != TStep::Done) {
    }
}

std::string RelativeDeckPath(const std::string &path, const std::string &folder) {
    // Strips the folder only when the path starts with it and is longer: folder "/d/" and path
    // "/d/x.vdk" give "x.vdk", while any other path comes back unchanged.
    if (!folder.empty() && path.size() > folder.size() &&
        path.compare(0, folder.size(), folder) == 0)
        return path.substr(folder.size());
    return path;
}

// ---------------------------------------------------------------------------------------
// Preview

const std::string &PreviewFieldValue(const TDeckList &deck, uint8_t kind) {
    // Maps a preview line kind to the matching filter kind by offset, which needs both ranges in
    // the same order: plEventName + 2 reads the field of dfkEventName + 2, dfkDeckTitle.
    return TextField(deck, static_cast<uint8_t>(kind - TPreviewLine::plEventName +
                                                TDeckFilterKind::dfkEventName));
}

std::string PreviewFieldCaption(uint8_t kind, int language) {
    // Line kinds 8 to 16 follow the order of the general information captions.
    return Msg(TMsg::msgEvent + (kind - TPreviewLine::plEventName), language);
}

// Sections come in this order: information, stories, deck with quantities, scratch pad, notes; a
// section with nothing in it gets no header, so an empty deck gives an empty list.
std::vector<TDeckPreviewInfo> BuildDeckPreview(const TDeckList &deck, int language) {
    std::vector<TDeckPreviewInfo> lines;
    const auto add = [&lines](uint8_t kind, std::string text, TCardInfoItem *card = nullptr,
                              int32_t qty = 0) {
        lines.push_back(TDeckPreviewInfo{kind, qty, card, std::move(text)});
    };

    // The order shown, which differs from the order of the kinds.
    constexpr uint8_t kFieldOrder[] = {
        TPreviewLine::plDeckTitle, TPreviewLine::plDeckFormat, TPreviewLine::plAuthor,
        TPreviewLine::plEventName, TPreviewLine::plPlayerName, TPreviewLine::plPlayerID,
        TPreviewLine::plTeam,      TPreviewLine::plEmail,      TPreviewLine::plWebSite};
    bool header = false;
    for (uint8_t kind : kFieldOrder) {
        const std::string &value = PreviewFieldValue(deck, kind);
        if (value.empty())
            continue;
        // The information header goes before the first non-empty field only; a deck with all
        // fields empty has no information section.
        if (!header)
            add(TPreviewLine::plInformationsHeader, Msg(41, language));
        header = true;
        add(kind, value);
    }
    if (deck.Stories.Count() > 0) {
        add(TPreviewLine::plStoriesHeader, Msg(40, language));
        for (const auto &line : deck.Stories)
            add(TPreviewLine::plStory, TitleText(*line->Card, true), line->Card);
    }
    if (deck.Deck.Count() > 0) {
        add(TPreviewLine::plDeckHeader, Msg(39, language));
        for (const auto &line : deck.Deck)
            add(TPreviewLine::plDeck, TitleText(*line->Card, true), line->Card, line->Qty);
    }
    if (deck.ScratchPad.Count() > 0) {
        add(TPreviewLine::plScratchPadHeader, Msg(43, language));
        for (const auto &line : deck.ScratchPad)
            add(TPreviewLine::plScratchPad, TitleText(*line->Card, true), line->Card);
    }
    if (!deck.Notes.empty()) {
        add(TPreviewLine::plNotesHeader, "Notes");
        for (const std::string &note : deck.Notes)
            add(TPreviewLine::plNote, note);
    }
    return lines;
}

std::vector<TDeckPreviewInfo> DeckPreviewError(const std::string &error, int language) {
    // Two error lines: the fixed message of the language, then the text of the error itself.
    return {TDeckPreviewInfo{TPreviewLine::plError, 0, nullptr, Msg(98, language)},
            TDeckPreviewInfo{TPreviewLine::plError, 0, nullptr, error}};
}
