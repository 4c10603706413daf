// find FOLDER [CRITERIA]: the deck finder's search of a folder tree. Prints the matching
// deck files, paths relative to FOLDER, in scan order, one a line. At most four criteria,
// joined by AND, as the four rows of the deck finder:
//   --deck-card ID  --story ID  --event TEXT  --player TEXT  --title TEXT  --team TEXT
//   --author TEXT  --email TEXT  --website TEXT  --format TEXT  --player-id TEXT
//   --notes TEXT  --file-name TEXT  --after YYYYMMDD  --before YYYYMMDD
// A folder that does not exist gives no result (exit 0).
#include "CliData.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uDeckFinderClasses.h"
#include "uMessageIds.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace cli {

namespace {

// The text options and the criterion kind each sets.
constexpr std::pair<const char *, uint8_t> kTextOptions[] = {
    {"--event", TDeckFilterKind::dfkEventName},    {"--player", TDeckFilterKind::dfkPlayerName},
    {"--title", TDeckFilterKind::dfkDeckTitle},    {"--team", TDeckFilterKind::dfkTeam},
    {"--author", TDeckFilterKind::dfkAuthor},      {"--email", TDeckFilterKind::dfkEmail},
    {"--website", TDeckFilterKind::dfkWebSite},    {"--format", TDeckFilterKind::dfkDeckFormat},
    {"--player-id", TDeckFilterKind::dfkPlayerID}, {"--notes", TDeckFilterKind::dfkNotes},
    {"--file-name", TDeckFilterKind::dfkFileName},
};

struct TCriterion {
    uint8_t Kind;
    std::string Value; // card ID, text (UTF-8 as given) or date
};

// Fills one criteria row; throws UsageError for an unknown card or a bad date.
void SetRow(TDeckFilterDescription &row, const TCriterion &c, TCardDatabase &database) {
    row.Kind = c.Kind;
    switch (c.Kind) {
    case TDeckFilterKind::dfkDeck:
    case TDeckFilterKind::dfkStory: {
        TCardList &list =
            c.Kind == TDeckFilterKind::dfkDeck ? database.DeckCards : database.StoryCards;
        const int32_t i = list.IndexOfID(c.Value);
        if (i < 0)
            throw UsageError(std::string(c.Kind == TDeckFilterKind::dfkDeck ? "no deck card "
                                                                            : "no story card ") +
                             c.Value);
        (c.Kind == TDeckFilterKind::dfkDeck ? row.DeckCard : row.StoryCard) = list[i];
        break;
    }
    case TDeckFilterKind::dfkFileAgeAfter:
    case TDeckFilterKind::dfkFileAgeBefore:
        if (c.Value.size() != 8 || !TryDecodeDateYMD(c.Value, row.Date))
            throw UsageError("a date is written YYYYMMDD: " + c.Value);
        break;
    default:
        row.Text = Utf8ToCp1252(c.Value);
        break;
    }
}

int RunFind(Context &ctx) {
    ArgReader args(ctx.Args);
    std::vector<TCriterion> criteria;
    for (const std::string &id : args.TakeAll("--deck-card"))
        criteria.push_back({TDeckFilterKind::dfkDeck, id});
    for (const std::string &id : args.TakeAll("--story"))
        criteria.push_back({TDeckFilterKind::dfkStory, id});
    for (const auto &[option, kind] : kTextOptions)
        for (const std::string &text : args.TakeAll(option))
            criteria.push_back({kind, text});
    for (const std::string &date : args.TakeAll("--after"))
        criteria.push_back({TDeckFilterKind::dfkFileAgeAfter, date});
    for (const std::string &date : args.TakeAll("--before"))
        criteria.push_back({TDeckFilterKind::dfkFileAgeBefore, date});
    if (criteria.size() > TDeckFilters::DescriptionCount)
        throw UsageError("find takes at most four criteria");
    const std::string folder = args.Positional("folder");
    args.ExpectEnd();
    // An empty argument would otherwise become "/", the whole file system.
    if (folder.empty())
        throw UsageError("find needs a folder");

    const std::unique_ptr<TdmConfiguration> config = LoadInstallation(ctx);
    TDeckFilters filters;
    filters.SearchFolder = WithTrailingSeparator(folder);
    for (size_t i = 0; i < criteria.size(); ++i)
        SetRow(filters.Descriptions[i], criteria[i], *config->CardDatabase);
    filters.Build();

    // Paths are printed as the file system holds them (no conversion), one a line: control
    // characters, backslashes and bytes that are not UTF-8 are escaped as ls -b escapes them,
    // so that a name can neither act on the terminal nor take two lines. A file too large to
    // be a deck is passed over with a note on standard error.
    TDeckSearch search(filters, *config->CardDatabase, ctx.Language);
    size_t notes = 0;
    for (TDeckSearch::TStep s; (s = search.Step()) != TDeckSearch::TStep::Done;) {
        for (; notes < search.Skipped().size(); ++notes)
            std::cerr << Cp1252ToUtf8(Msg(TMsg::msgDeckFileSkipped, ctx.Language))
                      << EscapeFileName(
                             RelativeDeckPath(search.Skipped()[notes], filters.SearchFolder))
                      << '\n';
        if (s != TDeckSearch::TStep::Found)
            continue;
        const std::string line =
            EscapeFileName(RelativeDeckPath(filters.Results.back(), filters.SearchFolder));
        errno = 0;
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        NoteOutputError();
    }
    errno = 0;
    std::fflush(stdout);
    NoteOutputError();
    return ExitCode::kOk;
}

CommandRegistrar reg("find", RunFind);

} // namespace

} // namespace cli
