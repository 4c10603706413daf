// deck SUB ...: the deck commands. This file holds the dispatcher and the sub-commands
// "show" and "filename".
//
//   deck show FILE                      prints the deck, one line per field and per deck line
//   deck filename FILE [--template T]   prints the default file name built from the template
//                                       (default: the configuration's "FileNameTemplate")
#include "CliData.h"
#include "CmdDeck.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uMessageIds.h"

namespace cli {

// The map is a function-local static, built on its first call, so a registrar in another file that
// runs during static initialization never meets it unbuilt; std::map keeps the names sorted, so
// the usage message of RunDeck lists them alphabetically.
std::map<std::string, CommandFn> &DeckCommands() {
    static std::map<std::string, CommandFn> commands;
    return commands;
}

// Reads the deck path as the last positional argument, so a caller must take its own options
// first, as RunFileName does with --template. Usage errors throw before the installation is
// loaded. The configuration comes back through config because callers read its settings, such as
// FileNameTemplate and DVSMaxCard3. An EAppError while loading the deck is printed and gives
// false; other exceptions pass through.
bool LoadDeckArgument(Context &ctx, ArgReader &args, std::unique_ptr<TdmConfiguration> &config,
                      TDeckList &deck) {
    const std::string path = args.Positional("deck file");
    args.ExpectEnd();
    config = LoadInstallation(ctx);
    try {
        deck.LoadFromFile(path, *config->CardDatabase, ctx.Language);
    } catch (const EAppError &e) {
        PrintError(e.what());
        return false;
    }
    return true;
}

namespace {

int RunDeck(Context &ctx) {
    // An empty list, or a first argument starting with "--", has no sub-command; rfind at position
    // 0 tests the prefix only. The message lists the registered names, e.g. "deck needs a
    // sub-command (check, diff, export, ...)".
    if (ctx.Args.empty() || ctx.Args.front().rfind("--", 0) == 0) {
        std::string names;
        for (const auto &[name, fn] : DeckCommands())
            names += (names.empty() ? "" : ", ") + name;
        throw UsageError("deck needs a sub-command (" + names + ")");
    }
    const std::string sub = ctx.Args.front();
    auto it = DeckCommands().find(sub);
    if (it == DeckCommands().end())
        throw UsageError("unknown deck sub-command: " + sub);
    // The sub-command's name is removed so the handler's ArgReader sees only its own arguments;
    // sub is a copy, so erasing leaves it intact.
    ctx.Args.erase(ctx.Args.begin());
    return it->second(ctx);
}

CommandRegistrar reg("deck", RunDeck);

// deck show FILE
int RunShow(Context &ctx) {
    ArgReader args(ctx.Args);
    std::unique_ptr<TdmConfiguration> config;
    TDeckList deck(false);
    if (!LoadDeckArgument(ctx, args, config, deck))
        return ExitCode::kFailed;

    // The general fields are split into two arrays around EventDate, which needs FormatDateYMD, so
    // the printed order is kept.
    const std::pair<const char *, const std::string *> fields[] = {
        {"EventName", &deck.EventName},
        {"PlayerName", &deck.PlayerName},
        {"DeckTitle", &deck.DeckTitle},
    };
    for (const auto &[key, value] : fields)
        PrintLine(std::string("General\t") + key + "\t" + *value);
    PrintLine("General\tEventDate\t" + FormatDateYMD(deck.EventDate));
    const std::pair<const char *, const std::string *> more[] = {
        {"Team", &deck.Team},       {"Author", &deck.Author},         {"Email", &deck.Email},
        {"WebSite", &deck.WebSite}, {"DeckFormat", &deck.DeckFormat}, {"PlayerID", &deck.PlayerID},
    };
    for (const auto &[key, value] : more)
        PrintLine(std::string("General\t") + key + "\t" + *value);
    PrintLine(std::string("General\tDomainsType\t") + DomainKindKey(deck.DomainsType));
    for (const auto &line : deck.Domains)
        PrintLine("Domains\t" + line->Card->ID);
    for (const auto &line : deck.Stories)
        PrintLine("Stories\t" + line->Card->ID);
    for (const auto &line : deck.Deck)
        PrintLine("Deck\t" + line->Card->ID + "\t" + std::to_string(line->Qty));
    for (const std::string &note : deck.Notes)
        PrintLine("Notes\t" + note);
    for (const auto &line : deck.ScratchPad)
        PrintLine("ScratchPad\t" + line->Card->ID);
    return ExitCode::kOk;
}

DeckCommandRegistrar regShow("show", RunShow);

// deck filename FILE [--template TEXT]
int RunFileName(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string nameTemplate;
    const bool given = args.Take("--template", nameTemplate);
    std::unique_ptr<TdmConfiguration> config;
    TDeckList deck(false);
    if (!LoadDeckArgument(ctx, args, config, deck))
        return ExitCode::kFailed;
    // Only a --template value is converted from UTF-8 to CP-1252; the configuration's template is
    // passed as stored.
    PrintLine(deck.MakeFileName(given ? Utf8ToCp1252(nameTemplate) : config->FileNameTemplate));
    return ExitCode::kOk;
}

DeckCommandRegistrar regFileName("filename", RunFileName);

} // namespace
} // namespace cli
