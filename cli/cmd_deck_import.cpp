// deck import / deck diff: decks from other formats, and the differences between two decks.
//
//   deck import FILE [--format octgn|lackey|text] [--suggest] -o OUT.vdk
//                         reads an OCTGN deck, a Lackey list or a plain text list into a deck
//                         file; every line not understood or ambiguous goes to standard
//                         error; exit 1 when nothing could be imported (OUT is then not
//                         written). Without --format, the format comes from the file. With
//                         --suggest, each line that names no card is followed by the closest
//                         titles, "?LINE\tTITLE\tID" lines, closest first.
//   deck diff A.vdk B.vdk [--cards]
//                         "+ID\tQTY", "-ID\tQTY", "~ID\tQTYA\tQTYB" for the draw deck, the
//                         same after "story " for the stories, "domain\tKINDA\tKINDB";
//                         --cards compares the draw deck and the stories only. Exit 0 when
//                         the decks are the same, 1 when they differ, 2 on a usage error or
//                         an unreadable file.
#include <iostream>

#include "CliData.h"
#include "CmdDeck.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uDeckImport.h"
#include "uMessageIds.h"

namespace cli {

namespace {

int RunImport(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string format, out;
    const bool formatGiven = args.Take("--format", format);
    TImportOptions options;
    options.Suggest = args.Flag("--suggest");
    if (!args.Take("-o", out))
        throw UsageError("deck import needs -o OUT.vdk");
    int formatIndex = -1;
    if (formatGiven) {
        for (size_t i = 0; i < ImportFormatWords.size(); ++i)
            if (format == ImportFormatWords[i])
                formatIndex = static_cast<int>(i);
        if (formatIndex < 0)
            throw UsageError("unknown value for --format: " + format);
    }
    const std::string path = args.Positional("file to import");
    args.ExpectEnd();
    auto config = LoadInstallation(ctx);
    std::string bytes;
    try {
        bytes = ReadImportFile(path, ctx.Language);
    } catch (const EAppError &e) {
        PrintError(e.what());
        return ExitCode::kFailed;
    }
    const TImportFormat importFormat =
        formatIndex >= 0 ? static_cast<TImportFormat>(formatIndex) : GuessImportFormat(path, bytes);
    const auto conversion = LoadOctgnConversion(config->AppFolder);
    const TDeckImport import =
        ReadDeckImport(bytes, importFormat, *config->CardDatabase, conversion.get(), options);
    const std::vector<std::string> report = ImportReportLines(import, ctx.Language);
    for (size_t i = 0; i < report.size(); ++i) {
        PrintError(report[i]);
        // The report's lines are the issues kept, in order, then a count of the others.
        if (i < import.Issues.size())
            for (const std::string &line : ImportSuggestionLines(import.Issues[i]))
                PrintError(line);
    }
    if (import.Empty()) {
        PrintError(Msg(TMsg::msgImportNothing, ctx.Language));
        return ExitCode::kFailed;
    }
    TDeckList deck(false);
    ApplyDeckImport(import, deck, *config->CardDatabase);
    if (deck.DeckTitle.empty()) {
        // The file's name without folder and extension names a deck that names itself not.
        std::string name = path.substr(path.find_last_of('/') + 1);
        if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
            name.erase(dot);
        deck.DeckTitle = Utf8ToCp1252(name);
    }
    try {
        deck.SaveToFile(out);
    } catch (const EAppError &e) {
        PrintError(e.what());
        return ExitCode::kFailed;
    }
    return ExitCode::kOk;
}

DeckCommandRegistrar regImport("import", RunImport);

// Exit statuses of deck diff, as diff has them.
constexpr int kDiffSame = 0;
constexpr int kDiffDifferent = 1;
constexpr int kDiffTrouble = 2;

int RunDiff(Context &ctx) {
    ArgReader args(ctx.Args);
    const bool cardsOnly = args.Flag("--cards");
    const std::string pathA = args.Positional("deck file A");
    const std::string pathB = args.Positional("deck file B");
    args.ExpectEnd();
    std::unique_ptr<TdmConfiguration> config;
    try {
        config = LoadInstallation(ctx);
    } catch (const std::exception &e) {
        PrintError(e.what());
        return kDiffTrouble;
    }
    TDeckList a(false), b(false);
    for (auto [path, deck] : {std::pair{&pathA, &a}, std::pair{&pathB, &b}}) {
        // Whatever keeps a file from being read (missing, too large, no deck) is trouble,
        // never a difference.
        try {
            deck->LoadFromFile(*path, *config->CardDatabase, ctx.Language);
        } catch (const std::exception &e) {
            PrintError(e.what());
            return kDiffTrouble;
        }
    }
    const std::vector<TDeckDifference> differences = DiffDecks(a, b, cardsOnly);
    for (const TDeckDifference &d : differences)
        PrintLine(DiffLine(d));
    return differences.empty() ? kDiffSame : kDiffDifferent;
}

DeckCommandRegistrar regDiff("diff", RunDiff);

} // namespace
} // namespace cli
