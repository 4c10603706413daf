// cards: lists the deck cards (or the story cards) in card sort order.
#include "CliCommon.h"
#include "CliData.h"

#include <sstream>

namespace cli {
namespace {

std::vector<std::string> SplitComma(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ',')) out.push_back(item);
    return out;
}

// The CLI's own extra columns, then the grid columns.
std::string CellText(const TCardInfoItem& card, const std::string& column) {
    if (column == "ID") return card.ID;
    if (column == "Title") return card.Title;
    throw UsageError("unknown column: " + column);
}

int RunCards(Context& ctx) {
    ArgReader args(ctx.Args);
    std::string columnsText = "ID,Title";
    args.Take("--columns", columnsText);
    bool stories = args.Flag("--stories");
    args.ExpectEnd();
    auto columns = SplitComma(columnsText);

    auto config = LoadInstallation(ctx);
    const TCardList& list = stories ? config->CardDatabase->StoryCards : config->CardDatabase->DeckCards;
    for (const TCardInfoItem* card : list) {
        std::string line;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i) line += '\t';
            line += CellText(*card, columns[i]);
        }
        PrintLine(line);
    }
    return kOk;
}

CommandRegistrar reg("cards", RunCards);

} // namespace
} // namespace cli
