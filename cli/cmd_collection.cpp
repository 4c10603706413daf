// collection trade-list | collection save -o FILE
//
// trade-list prints the trade list text (the one the collection window copies to the
// clipboard); save writes the collection file as the program writes "Collection.txt".
#include "CliCommon.h"
#include "CliData.h"

#include "uCardCollection.h"

namespace cli {
namespace {

int RunCollection(Context &ctx) {
    ArgReader args(ctx.Args);
    const std::string sub = args.Positional("sub-command (trade-list, save)");
    if (sub == "trade-list") {
        args.ExpectEnd();
        auto config = LoadInstallation(ctx);
        for (const std::string &line : TradeListLines(*config->CardDatabase, ctx.Language))
            PrintLine(line);
        return ExitCode::kOk;
    }
    if (sub == "save") {
        std::string out;
        if (!args.Take("-o", out))
            throw UsageError("collection save needs -o FILE");
        args.ExpectEnd();
        auto config = LoadInstallation(ctx);
        config->CardDatabase->SaveCollection(out);
        return ExitCode::kOk;
    }
    throw UsageError("unknown collection sub-command: " + sub);
}

CommandRegistrar reg("collection", RunCollection);

} // namespace
} // namespace cli
