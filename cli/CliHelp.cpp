/*
 * Builds every help text of the CLI from one static table of per-command help. The table maps each
 * command word to its summary, usage line, sub-command usage blocks and details. ProgramHelp lists
 * the command words in the order the caller gives them, taking each summary from the table.
 * CommandHelp and SubCommandHelp format one table entry. For "deck", every sub-command block
 * passes through SubCommandGiven, which checks the deck registry, so the registrars must have run
 * before help is asked for.
 */
#include "CliHelp.h"

#include "CmdDeck.h"

#include <algorithm>
#include <map>

#ifndef TW_VERSION
// Used only when the build does not define TW_VERSION, so VersionText then ends in "unknown".
#define TW_VERSION "unknown"
#endif

namespace cli {

namespace {

// One command word: its summary for the command list, its usage lines and the rest of its
// help (options and notes). A command with sub-commands gives one usage block per
// sub-command, so that the help lists only the sub-commands the program has.
struct TSubCommandHelp {
    // Name is compared exactly with the sub-command word. Usage starts with the sub-command's
    // usage line and continues with lines already indented by six spaces, each ending in a
    // newline. CommandHelp prefixes two spaces to the first line only, so the description ends up
    // indented deeper than the name, as the manual page layout needs.
    const char *Name;
    const char *Usage;
};

struct TCommandHelp {
    // Starts with a lower-case ASCII letter and has no final period. CommandHelp turns the first
    // letter into a capital by shifting it from 'a' to 'A' and appends ".". ProgramHelp prints it
    // as written.
    const char *Summary;
    // Printed after "tomewright-cli [--data DIR] [--lang fr|en] " on the usage line of
    // CommandHelp.
    const char *Usage;
    std::vector<TSubCommandHelp> SubCommands;
    // May be "" (as for "collection"), and then CommandHelp adds nothing. Otherwise it is appended
    // after a blank line and must end with its own newline.
    const char *Details;
};

// A function-local static, so the map is built once, on the first call, with thread-safe
// initialization. Every call returns the same object, so comparing the result of find with a
// second call's end() is valid. The map's alphabetical order is never used for listing.
const std::map<std::string, TCommandHelp> &HelpTable() {
    static const std::map<std::string, TCommandHelp> table = {
        {"cards",
         {"list the deck or story cards that pass filters, in sort order",
          "cards [FILTERS] [--stories] [--sort LEVELS] [--columns IDS]",
          {},
          "Lists the deck cards that pass the card filters, in card sort order, one\n"
          "tab-separated record a line; with --stories, the story cards with the story\n"
          "filters and the story sort order.\n"
          "\n"
          "Options:\n"
          "  --stories              list the story cards\n"
          "  --sort LEVELS          up to four KEY[:asc|desc] separated by commas, KEY a sort\n"
          "                         key name (Faction, Cost, ...); default: the levels of the\n"
          "                         configuration file\n"
          "  --columns IDS          comma-separated grid column identifiers (ID, IDIcon,\n"
          "                         IDCaption, Title, ...); default: ID,IDCaption,Title\n"
          "\n"
          "Filters (OP is x, eq:N, ge:N or le:N):\n"
          "  --type TYPES           Character,Support,Event,Conspiracy\n"
          "  --faction NAMES        faction names, separated by commas\n"
          "  --subtype KEY          a subtype (twice for the second subtype)\n"
          "  --keyword WORD         a keyword (twice for the second keyword)\n"
          "  --number N             collector number\n"
          "  --title TEXT           title contains TEXT\n"
          "  --title-start          the title starts with TEXT\n"
          "  --rarity LETTER        rarity\n"
          "  --unique, --non-unique  unique or non-unique cards only\n"
          "  --cost OP, --skill OP, --terror OP, --combat OP, --arcane OP,\n"
          "  --investigation OP, --different-icons OP, --steadfast OP, --owned OP\n"
          "                         compare an attribute\n"
          "  --story-icons LETTERS  story icons\n"
          "  --text TEXT, --flavor TEXT, --info TEXT, --illustrator TEXT\n"
          "                         the card text, flavour text, information or\n"
          "                         illustrator contains TEXT\n"
          "  --ability CODE         an ability (repeatable)\n"
          "  --abilities-all        every ability given must match\n"
          "  --sets CODES           set codes, separated by commas\n"
          "  --errated, --reedited, --legal-only, --restricted, --no-promo\n"
          "                         general filters\n"
          "  --no-duplicate-premium, --no-reedited-premium, --no-premium\n"
          "                         premium exclusions (not with --stories)\n"
          "  --resource normal|transient|zoog\n"
          "                         resource kind (not with --stories)\n"}},
        {"card",
         {"print the spoiler of a card",
          "card ID [--spoiler full|compact|bbcode] [--long]",
          {},
          "Prints the card's spoiler lines.\n"
          "\n"
          "Options:\n"
          "  --spoiler KIND         full (default), compact or bbcode\n"
          "  --long                 the full spoiler uses the long collector information\n"}},
        {"markup",
         {"render a card markup text",
          "markup plain|bbcode|html TEXT",
          {},
          "Prints the rendering of a card markup text given as UTF-8.\n"}},
        {"deck",
         {"read, check, measure, export, import and compare deck files",
          "deck SUB-COMMAND FILE [OPTIONS]",
          {
              {"show", "deck show FILE\n"
                       "      print the deck: one line per field and per deck line\n"},
              {"check", "deck check FILE [--max 3|4]\n"
                        "      run the deck check; each line is KIND<TAB>TEXT\n"},
              {"stats", "deck stats FILE\n"
                        "      print the statistics grid, starting hands and card count\n"},
              {"probabilities", "deck probabilities FILE [--drawn ID,ID,...]\n"
                                "      print the draw probabilities of the deck's cards\n"},
              {"export",
               "deck export FILE --format html|text|spoiler|octgn|lackey\n"
               "      [--separator none|tab|space|semicolon|custom] [--custom-separator TEXT]\n"
               "      [--long-set-names | --short-set-names] -o OUT\n"
               "      write the export exactly as the deck editor writes it to a file\n"},
              {"filename", "deck filename FILE [--template TEXT]\n"
                           "      print the default file name built from the template\n"},
              {"print", "deck print FILE -o OUT.pdf\n"
                        "      render the printout to a PDF, page by page\n"},
              {"import",
               "deck import FILE [--format octgn|lackey|text] [--suggest] -o OUT.vdk\n"
               "      read an OCTGN deck, a Lackey list or a plain text list (\"3x Title\",\n"
               "      \"3 Title (CODE)\", a spoiler) into a deck file; lines not understood or\n"
               "      ambiguous go to standard error; exit 1 when nothing could be imported\n"
               "      --suggest  after each line that names no card, its closest titles on\n"
               "                 standard error, closest first: ?LINE<TAB>TITLE<TAB>ID\n"},
              {"diff",
               "deck diff A.vdk B.vdk [--cards]\n"
               "      print what changes from A to B: +ID<TAB>QTY, -ID<TAB>QTY,\n"
               "      ~ID<TAB>QTYA<TAB>QTYB for the draw deck, the same after \"story \" for the\n"
               "      stories, domain<TAB>KINDA<TAB>KINDB; --cards compares the draw deck and\n"
               "      the stories only; exit 0 when the decks are the same, 1 when they\n"
               "      differ, 2 on an error\n"},
          },
          "A file the deck reader rejects prints the reader's message on standard error\n"
          "and exits 1. A deck that fails the deck check is not an error.\n"}},
        {"collection",
         {"the trade list, the collection file and the cards decks lack",
          "collection SUB-COMMAND [OPTIONS]",
          {
              {"trade-list", "collection trade-list\n"
                             "      print the trade list text\n"},
              {"save", "collection save -o FILE\n"
                       "      write the collection file as the program writes it; fails, writing\n"
                       "      nothing, when the collection file exists but could not be read\n"},
              {"lacks", "collection lacks DECK...\n"
                        "      print every card the collection lacks for the decks together:\n"
                        "      ID<TAB>NEEDED<TAB>OWNED\n"},
          },
          ""}},
        {"config",
         {"print every setting, defaults included",
          "config show",
          {},
          "Prints every setting after the configuration file has been read with all its\n"
          "defaults, one Section<TAB>Key<TAB>Value line each, values in their written form.\n"}},
        {"find",
         {"find deck files in a folder tree",
          "find FOLDER [CRITERIA]",
          {},
          "Prints the matching deck files, paths relative to FOLDER, in scan order.\n"
          "At most four criteria, joined by AND.\n"
          "\n"
          "Criteria:\n"
          "  --deck-card ID, --story ID\n"
          "                         the deck holds the card\n"
          "  --event TEXT, --player TEXT, --title TEXT, --team TEXT, --author TEXT,\n"
          "  --email TEXT, --website TEXT, --format TEXT, --player-id TEXT, --notes TEXT,\n"
          "  --file-name TEXT       the field contains TEXT\n"
          "  --after YYYYMMDD, --before YYYYMMDD\n"
          "                         the event date\n"}},
        {"pack",
         {"build, test, list and read image packs",
          "pack SUB-COMMAND [OPTIONS]",
          {
              {"build", "pack build --pack 1|2|3 --origin DIR [--out DIR]\n"
                        "      build an image pack as Folioforge does\n"},
              {"test", "pack test --pack 1|2|3 [--out DIR]\n"
                       "      test an image pack against the card list\n"},
              {"list", "pack list FILE [--header]\n"
                       "      print the directory of a pack: key, tag, position\n"},
              {"picture", "pack picture FILE KEY [--zoom Z] [--filter F] -o OUT.ppm\n"
                          "      decode a picture of a pack to a binary PPM\n"},
          },
          "Without --out, packs are built where the programs write them and tested where\n"
          "they read them (see FILES in the program's help).\n"}},
        {"resample",
         {"resample a PPM picture",
          "resample IN.ppm WIDTH HEIGHT FILTER -o OUT.ppm",
          {},
          "Resamples a binary PPM picture with the filtered resampler (FILTER 0 to 6).\n"}},
        {"manifest",
         {"write an installation manifest",
          "manifest --folder DIR [-o FILE]",
          {},
          "Writes the installation manifest of DIR (default FILE: DIR/VDKManifest.dat).\n"}},
        {"random",
         {"print numbers of the sample-draw generator",
          "random IJ KL COUNT",
          {},
          "Seeds the sample-draw generator and prints COUNT numbers, one a line, with 17\n"
          "significant digits.\n"}},
    };
    return table;
}

// True for every command except "deck". For "deck" it is true only for names that have a function
// in DeckCommands(). For example, with only "show" and "filename" registered, CommandHelp("deck")
// lists those two, and SubCommandHelp("deck", "stats") returns an empty string.
bool SubCommandGiven(const std::string &command, const std::string &sub) {
    // The deck sub-commands register themselves: only those the program has are listed.
    if (command == "deck")
        return DeckCommands().count(sub) > 0;
    return true;
}

} // namespace

// The commands are kept in the caller's order and may include words with no table entry. Their
// names are padded so that all descriptions start in one column.
std::string ProgramHelp(const std::vector<std::string> &commands) {
    std::string text =
        "usage: tomewright-cli [--data DIR] [--lang fr|en] COMMAND [ARGS...]\n"
        "       tomewright-cli COMMAND --help\n"
        "       tomewright-cli --help | --version\n"
        "\n"
        "The command-line face of Tomewright and Folioforge: lists cards, checks, measures\n"
        "and exports deck files, and builds image packs with the programs' own logic.\n"
        "\n"
        "Options:\n"
        "  --data DIR             the installation folder (default: the folder of the\n"
        "                         program)\n"
        "  --lang fr|en           the language of labels and messages (default: GUILanguage\n"
        "                         of the configuration file, else French)\n"
        "  -h, --help             print this help, or a command's help after the command\n"
        "  --version              print the version\n"
        "\n"
        "Commands:\n";
    // width is the length of the longest command name given, or 0 when the list is empty.
    size_t width = 0;
    for (const std::string &c : commands)
        width = std::max(width, c.size());
    for (const std::string &c : commands) {
        // Empty for a word missing from the table; such a word gets "see WORD --help" instead of a
        // summary.
        std::string summary = CommandSummary(c);
        // The padding is max(width + 2, 23) minus the name's length. With width 10 and "card",
        // that is 23 - 4 = 19 spaces, so the summary starts at column 25, the same column as the
        // option descriptions above. Because width is at least the name's length, a name always
        // has at least two spaces after it.
        text += "  " + c + std::string(std::max<size_t>(width + 2, 23) - c.size(), ' ') +
                (summary.empty() ? "see " + c + " --help" : summary) + "\n";
    }
    // The output, exit status and files sections do not depend on the commands given.
    text += "\n"
            "Output:\n"
            "  Standard output is UTF-8; lists are tab-separated, one record a line. A file\n"
            "  written with -o holds the programs' own bytes (Windows-1252; UTF-8 for OCTGN).\n"
            "  Errors go to standard error in the chosen language.\n"
            "\n"
            "Exit status:\n"
            "  0                      success\n"
            "  1                      a failed operation (unreadable deck, missing file, bad\n"
            "                         pack)\n"
            "  2                      a usage error\n"
            "\n"
            "Files:\n"
            "  DIR/CardList.dat       the card list (required)\n"
            "  DIR/Tomewright.INI, DIR/Collection.txt, DIR/UserCardStatus.vdk, DIR/*Pics*.dat\n"
            "                         the configuration, collection, user card status and\n"
            "                         image packs. When DIR is not writable (an installation\n"
            "                         owned by the system), the copies the programs wrote in\n"
            "                         $XDG_CONFIG_HOME/tomewright (Tomewright.INI; default\n"
            "                         ~/.config/tomewright) and $XDG_DATA_HOME/tomewright\n"
            "                         (the others; default ~/.local/share/tomewright) are\n"
            "                         read first. The CLI never writes the configuration\n"
            "                         file.\n";
    return text;
}

// Returns an empty string for an unknown word; otherwise it builds the usage line, the capitalized
// summary, the registered sub-commands and the details, in that order.
std::string CommandHelp(const std::string &command) {
    const auto it = HelpTable().find(command);
    if (it == HelpTable().end())
        return {};
    const TCommandHelp &help = it->second;
    std::string summary = help.Summary;
    // For example, "print the spoiler of a card" becomes "Print the spoiler of a card.".
    summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
    std::string text = "usage: tomewright-cli [--data DIR] [--lang fr|en] " +
                       std::string(help.Usage) + "\n\n" + summary + ".\n";
    // The "Sub-commands:" heading appears whenever the table lists sub-commands, even if
    // SubCommandGiven filters all of them out.
    if (!help.SubCommands.empty()) {
        text += "\nSub-commands:\n";
        for (const TSubCommandHelp &sub : help.SubCommands)
            if (SubCommandGiven(command, sub.Name))
                text += std::string("  ") + sub.Usage;
    }
    // Tests the first character, so an empty Details adds neither the blank line nor any text.
    if (*help.Details)
        text += std::string("\n") + help.Details;
    return text;
}

// Returns the whole usage block of the sub-command after "usage: tomewright-cli " with no leading
// indent. Unlike CommandHelp, this usage line has no "[--data DIR] [--lang fr|en]". It is empty
// when the command is unknown, the sub-command is not registered (for deck), or the table does not
// list it.
std::string SubCommandHelp(const std::string &command, const std::string &sub) {
    const auto it = HelpTable().find(command);
    if (it == HelpTable().end() || !SubCommandGiven(command, sub))
        return {};
    for (const TSubCommandHelp &entry : it->second.SubCommands)
        if (entry.Name == sub)
            return "usage: tomewright-cli " + std::string(entry.Usage);
    return {};
}

// Returns the raw table text: lower-case first letter and no final period.
std::string CommandSummary(const std::string &command) {
    const auto it = HelpTable().find(command);
    return it == HelpTable().end() ? std::string() : std::string(it->second.Summary);
}

std::string VersionText() {
    return std::string("tomewright-cli (Tomewright) ") + TW_VERSION;
}

// Looks at every word after the command, so "deck show FILE --help" asks for help too. Only exact
// "--help" or "-h" count.
bool AsksForHelp(const std::vector<std::string> &args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string &a) { return a == "--help" || a == "-h"; });
}

} // namespace cli
