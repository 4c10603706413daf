// card ID [--spoiler full|compact|bbcode] [--long]: prints the spoiler lines of one card.
#include "CliCommon.h"
#include "CliData.h"

#include "uAppLanguages.h"
#include "uCardSpoilers.h"

#include <string_view>

namespace cli {
namespace {

// Prints one spoiler line; a line that holds CR LF pairs (BBCode game text) is printed as
// several output lines.
void PrintSpoilerLine(std::string_view line) {
    for (;;) {
        const size_t pos = line.find("\r\n");
        if (pos == std::string_view::npos)
            break;
        PrintLine(std::string(line.substr(0, pos)));
        line.remove_prefix(pos + 2);
    }
    PrintLine(std::string(line));
}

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
        PrintError(LangText("ID de carte inconnu : ", "Unknown card ID: ") + id);
        return kFailed;
    }
    const TCardInfoItem &card = *cards[index];

    std::vector<std::string> lines;
    if (kind == "full")
        FullSpoiler(card, lines, longInfo);
    else if (kind == "compact")
        CompactSpoiler(card, lines);
    else
        BBCodeSpoiler(card, lines);
    for (const std::string &line : lines)
        PrintSpoilerLine(line);
    return kOk;
}

CommandRegistrar reg("card", RunCard);

} // namespace
} // namespace cli
