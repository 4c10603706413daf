// deck check / stats / probabilities / export: the deck reports.
//
//   deck check FILE [--max 3|4]            the deck check, one "KIND<TAB>TEXT" line each
//   deck stats FILE                        the statistics grid, the starting-hand labels and
//                                          the deck card count
//   deck probabilities FILE [--drawn ID,ID,...]
//                                          one line per draw-deck line: title, remaining,
//                                          drawn and the eight probability texts
//   deck export FILE --format html|text|spoiler|octgn|lackey
//               [--separator none|tab|space|semicolon|custom] [--custom-separator TEXT]
//               [--long-set-names | --short-set-names] -o OUT
//                                          writes the export file as the deck editor does;
//                                          separator and set names default to the
//                                          configuration's export options; the OCTGN
//                                          cards without an id go to standard error; the
//                                          file is read back (OCTGN, Lackey, delimited
//                                          text) and what it lost goes to standard error,
//                                          with exit status 1
#include "CliData.h"
#include "CmdDeck.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardMethods.h"
#include "uDeckCheck.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uDeckImport.h"
#include "uMessageIds.h"
#include "uStatsClasses.h"

namespace cli {
namespace {

// deck check FILE [--max 3|4]
int RunCheck(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string max;
    const bool maxGiven = args.Take("--max", max);
    if (maxGiven && max != "3" && max != "4")
        throw UsageError("--max takes 3 or 4");
    std::unique_ptr<TdmConfiguration> config;
    TDeckList deck(false);
    if (!LoadDeckArgument(ctx, args, config, deck))
        return ExitCode::kFailed;
    const bool maxCard3 = maxGiven ? max == "3" : config->DVSMaxCard3;
    for (const TDeckCheckLine &line : CheckDeck(deck, maxCard3, ctx.Language))
        PrintLine(std::string(DeckCheckKindWord(line.Kind)) + "\t" + line.Text);
    return ExitCode::kOk;
}

DeckCommandRegistrar regCheck("check", RunCheck);

// deck stats FILE
int RunStats(Context &ctx) {
    ArgReader args(ctx.Args);
    std::unique_ptr<TdmConfiguration> config;
    TDeckList deck(false);
    if (!LoadDeckArgument(ctx, args, config, deck))
        return ExitCode::kFailed;
    TCardStats stats;
    stats.Compute(deck);
    for (int row = 1; row <= StatKindCount; ++row) {
        std::string line;
        for (int column = 0; column < StatsGridColumnCount; ++column)
            line += (column ? "\t" : "") + StatsGridText(stats, row, column, ctx.Language);
        PrintLine(line);
    }
    const int32_t total = stats.Total().TotalCards();
    for (const std::string &label : StartingHandLabels(total))
        PrintLine(label);
    PrintLine(MsgFmt(TMsg::msgDeckCardCount, ctx.Language, {total}));
    return ExitCode::kOk;
}

DeckCommandRegistrar regStats("stats", RunStats);

// deck probabilities FILE [--drawn ID,ID,...]
int RunProbabilities(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string drawnIDs;
    args.Take("--drawn", drawnIDs);
    std::unique_ptr<TdmConfiguration> config;
    TDeckList deck(false);
    if (!LoadDeckArgument(ctx, args, config, deck))
        return ExitCode::kFailed;

    // A drawn card is the card record of the deck (the engine compares records, not IDs);
    // an ID the deck does not hold is still a deck card of the database.
    std::vector<const TCardInfoItem *> drawn;
    for (const std::string &utf8 : SplitCommas(drawnIDs)) {
        if (utf8.empty())
            continue;
        const std::string id = Utf8ToCp1252(utf8);
        const int32_t line = deck.Deck.IndexOfID(id);
        if (line >= 0) {
            drawn.push_back(deck.Deck[line]->Card);
            continue;
        }
        const int32_t index = config->CardDatabase->DeckCards.IndexOfID(id);
        if (index < 0)
            throw UsageError("unknown deck card ID in --drawn: " + utf8);
        drawn.push_back(config->CardDatabase->DeckCards[index]);
    }
    TProbabilityEngine engine;
    engine.Compute(deck.Deck, drawn);
    for (int32_t i = 0; i < engine.Count(); ++i) {
        const TProbabilityItem &item = engine.Items(i);
        std::string line = (item.Card ? TitleText(*item.Card, true) : std::string()) + "\t" +
                           std::to_string(item.Remaining) + "\t" + std::to_string(item.Drawn);
        for (int n = 1; n <= 8; ++n)
            line += "\t" + item.P(n);
        PrintLine(line);
    }
    return ExitCode::kOk;
}

DeckCommandRegistrar regProbabilities("probabilities", RunProbabilities);

int WordIndex(const std::string &word, std::initializer_list<const char *> words,
              const char *option) {
    int i = 0;
    for (const char *w : words) {
        if (word == w)
            return i;
        ++i;
    }
    throw UsageError(std::string("unknown value for ") + option + ": " + word);
}

// deck export FILE --format F [--separator S] [--custom-separator T] [--long-set-names] -o OUT
int RunExport(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string format, separator, custom, out;
    if (!args.Take("--format", format))
        throw UsageError("deck export needs --format");
    const bool separatorGiven = args.Take("--separator", separator);
    const bool customGiven = args.Take("--custom-separator", custom);
    const bool longNames = args.Flag("--long-set-names");
    const bool shortNames = args.Flag("--short-set-names");
    if (longNames && shortNames)
        throw UsageError("--long-set-names and --short-set-names exclude each other");
    if (!args.Take("-o", out))
        throw UsageError("deck export needs -o FILE");
    // Indexes follow TExportFormat and TExportSeparator.
    const int formatIndex =
        WordIndex(format, {"html", "text", "spoiler", "octgn", "lackey"}, "--format");
    const int separatorIndex =
        separatorGiven
            ? WordIndex(separator, {"none", "tab", "space", "semicolon", "custom"}, "--separator")
            : -1;
    std::unique_ptr<TdmConfiguration> config;
    TDeckList deck(false);
    if (!LoadDeckArgument(ctx, args, config, deck))
        return ExitCode::kFailed;

    TDeckExportOptions options;
    options.Format = static_cast<TExportFormat>(formatIndex);
    options.Separator =
        separatorIndex >= 0 ? static_cast<TExportSeparator>(separatorIndex) : config->TextSeparator;
    options.CustomSeparator = customGiven ? Utf8ToCp1252(custom) : config->CustomSeparator;
    options.LongSetNames = longNames || (!shortNames && config->ExportLongSetNames);
    options.Language = ctx.Language;
    const auto conversion = LoadOctgnConversion(config->AppFolder);
    // Cards the OCTGN deck would hold without an id (OCTGN refuses such a deck).
    if (options.Format == TExportFormat::efXmlOnline && conversion) {
        const auto empty = OctgnEmptyIdCards(deck, *conversion);
        if (!empty.empty()) {
            PrintError(Msg(TMsg::msgOctgnEmptyIds, ctx.Language));
            for (const TCardInfoItem *card : empty)
                PrintError(card->ID + "\t" + TitleText(*card, true));
        }
    }
    std::string bytes;
    try {
        const std::vector<std::string> lines = BuildDeckExport(deck, options, config->AppFolder);
        if (lines.empty())
            return ExitCode::kOk;
        bytes = DeckExportBytes(lines, options.Format);
        WriteFileAtomic(out, bytes);
    } catch (const EAppError &e) {
        PrintError(e.what());
        return ExitCode::kFailed;
    }
    // The file read back with the reader of its format: what it lost makes the export fail.
    const TExportReadBack readBack =
        ReadBackExport(deck, bytes, options, *config->CardDatabase, conversion.get());
    if (!readBack.Lossless()) {
        PrintError(Msg(TMsg::msgReadBackDiffers, ctx.Language));
        for (const std::string &line : ReadBackLines(readBack, ctx.Language))
            PrintError(line);
        return ExitCode::kFailed;
    }
    return ExitCode::kOk;
}

DeckCommandRegistrar regExport("export", RunExport);

} // namespace
} // namespace cli
