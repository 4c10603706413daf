// card ID [--spoiler full|compact|bbcode] [--long]: prints the spoiler lines of one card.
#include "CliCommon.h"
#include "CliData.h"

#include "uAppLanguages.h"
#include "uCardSpoilers.h"

namespace cli {
namespace {

int RunCard(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string kind = "full";
    args.Take("--spoiler", kind);
    const bool longInfo = args.Flag("--long");
    const std::string id = args.Positional("card ID");
    args.ExpectEnd();
    if (kind != "full" && kind != "compact" && kind != "bbcode")
        throw UsageError("--spoiler takes full, compact or bbcode");

    auto config = LoadInstallation(ctx);
    const TCardList &cards = config->CardDatabase->AllCards;
    const int32_t index = cards.IndexOfID(id);
    if (index < 0) {
        PrintError(LangText("ID de carte inconnu : ", "Unknown card ID: ", ctx.Language) + id);
        return ExitCode::kFailed;
    }
    const TCardInfoItem &card = *cards[index];

    std::vector<std::string> lines;
    if (kind == "full")
        FullSpoiler(card, lines, longInfo, ctx.Language);
    else if (kind == "compact")
        CompactSpoiler(card, lines, ctx.Language);
    else
        BBCodeSpoiler(card, lines, ctx.Language);
    // A line that holds CR LF pairs (BBCode game text) is printed as several output lines.
    for (const std::string &line : lines)
        PrintLinesOf(line);
    return ExitCode::kOk;
}

CommandRegistrar reg("card", RunCard);

} // namespace
} // namespace cli
