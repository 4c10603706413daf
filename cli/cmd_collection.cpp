// collection trade-list | collection save -o FILE | collection lacks DECK...
//
// trade-list prints the trade list text (the one the collection window copies to the
// clipboard), and fails, printing nothing, when the installation's collection file exists but
// could not be read (lacks too); save writes the collection file as the program writes
// "Collection.txt", and fails, writing nothing, when the installation's collection file exists but
// could not be read; lacks prints "ID<TAB>NEEDED<TAB>OWNED" for every card the decks together need
// more copies of than the collection holds.
#include "CliCommon.h"
#include "CliData.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardCollection.h"
#include "uDeckClasses.h"
#include "uDeckImport.h"
#include "uMessageIds.h"

#include <memory>

namespace cli {
namespace {

int RunCollection(Context &ctx) {
    ArgReader args(ctx.Args);
    const std::string sub = args.Positional("sub-command (trade-list, save, lacks)");
    if (sub == "trade-list") {
        args.ExpectEnd();
        auto config = LoadInstallation(ctx);
        // Counts that are not the user's make no trade list (message 1 is on standard error).
        if (config->CollectionLoadFailed)
            return ExitCode::kFailed;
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
        // A collection file that exists but could not be read leaves every count in memory
        // at 0: writing them would pass an empty collection off as the user's. Message 1 is
        // already on standard error; nothing is written. Without any collection file the
        // counts are rightly 0, and they are written.
        if (config->CollectionLoadFailed)
            return ExitCode::kFailed;
        config->CardDatabase->SaveCollection(out);
        return ExitCode::kOk;
    }
    if (sub == "lacks") {
        std::vector<std::string> paths;
        for (;;) {
            try {
                paths.push_back(args.Positional("deck file"));
            } catch (const UsageError &) {
                break;
            }
        }
        args.ExpectEnd();
        if (paths.empty())
            throw UsageError("collection lacks needs at least one deck file");
        auto config = LoadInstallation(ctx);
        if (config->CollectionLoadFailed)
            return ExitCode::kFailed;
        std::vector<std::unique_ptr<TDeckList>> decks;
        std::vector<const TDeckList *> view;
        for (const std::string &path : paths) {
            auto deck = std::make_unique<TDeckList>(false);
            try {
                deck->LoadFromFile(path, *config->CardDatabase, ctx.Language);
            } catch (const EAppError &e) {
                PrintError(e.what());
                return ExitCode::kFailed;
            }
            view.push_back(deck.get());
            decks.push_back(std::move(deck));
        }
        for (const TLackingCard &c : CollectionLacks(view))
            PrintLine(c.Card->ID + "\t" + std::to_string(c.Needed) + "\t" +
                      std::to_string(c.Owned));
        return ExitCode::kOk;
    }
    throw UsageError("unknown collection sub-command: " + sub);
}

CommandRegistrar reg("collection", RunCollection);

} // namespace
} // namespace cli
