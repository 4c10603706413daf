// cards: lists the deck cards (or, with --stories, the story cards) that pass the filters
// given on the command line, in the order of the card (or story) sort engine.
//
//   cards [FILTERS] [--stories] [--sort KEY[:asc|desc],...] [--columns ID,...]
//
// Every filter option sets one member of a fresh filter holder; the members not given stay
// reset, whatever the configuration file holds. --sort replaces the engine's levels for this
// run only (the configuration file is never written).
#include "CliCommon.h"
#include "CliData.h"

#include "uAppMethods.h"
#include "uCardColumns.h"
#include "uFilterClasses.h"
#include "uSortClasses.h"

#include <optional>

namespace cli {
namespace {

// Program text from a command-line argument (UTF-8).
std::string ArgText(const std::string &utf8) {
    // Every text filter value goes through this, so the filters compare program text in
    // Windows-1252 rather than the UTF-8 of the command line.
    return Utf8ToCp1252(utf8);
}

// A parse failure becomes a usage error naming the option, for example "--cost takes a whole
// number, not 2x".
int32_t ArgNumber(const std::string &option, const std::string &text) {
    int32_t v = 0;
    if (!TryParseInt(text, v))
        throw UsageError(option + " takes a whole number, not " + text);
    return v;
}

// "x", "eq:N", "ge:N" or "le:N".
void SetAttribute(TCardFilterAttribute &filter, const std::string &option, const std::string &op) {
    // The operator word is matched case-insensitively, so "EQ:3" is accepted. The number is still
    // cut from the original op, after the same colon position.
    const std::string lower = AsciiLowerCase(op);
    if (lower == "x") {
        // "x" selects the is-X comparison, and its Value is reset to 0.
        filter.Operator = TAttributeOperator::aoIsX;
        filter.Value = 0;
        return;
    }
    const size_t colon = lower.find(':');
    const std::string word = lower.substr(0, colon);
    // Text without a colon keeps the whole string as the word, so "5" is rejected, as is "gt:3".
    if (colon == std::string::npos || (word != "eq" && word != "ge" && word != "le"))
        throw UsageError(option + " takes x, eq:N, ge:N or le:N, not " + op);
    filter.Operator = word == "eq"   ? TAttributeOperator::aoEqual
                      : word == "ge" ? TAttributeOperator::aoAtLeast
                                     : TAttributeOperator::aoAtMost;
    // For example, "ge:2" gives aoAtLeast with Value 2.
    filter.Value = ArgNumber(option, op.substr(colon + 1));
}

// The column identifiers: the CLI's own "ID", then the grid columns.
constexpr int kIdColumn = -1;

// "ID" (exact case) maps to kIdColumn, -1, which keeps it apart from the grid indexes
// TryGridColumnIndex returns. Order and repeats are kept, so "ID,ID" prints the ID twice. Any
// unknown identifier stops the whole command with a usage error.
std::vector<int> ParseColumns(const std::string &text) {
    std::vector<int> columns;
    for (const std::string &id : SplitCommas(text)) {
        int column = 0;
        if (id == "ID")
            columns.push_back(kIdColumn);
        else if (TryGridColumnIndex(id, column))
            columns.push_back(column);
        else
            throw UsageError("unknown column: " + id);
    }
    // Raised when splitting yields no identifiers at all.
    if (columns.empty())
        throw UsageError("--columns needs at least one column");
    return columns;
}

// kIdColumn prints the raw card ID; every other index goes to the grid's own column text.
std::string CellText(const TCardInfoItem &card, int column) {
    return column == kIdColumn ? card.ID.str() : ColumnText(card, column);
}

// "KEY[:asc|desc],..." -> up to four (key, direction) levels.
std::vector<std::pair<uint8_t, uint8_t>> ParseSort(const std::string &text) {
    std::vector<std::pair<uint8_t, uint8_t>> levels;
    for (const std::string &item : SplitCommas(text)) {
        const size_t colon = item.find(':');
        const std::string name = item.substr(0, colon);
        // Anything before the first colon is the key name. SortKeyIndex gives skNone for a name it
        // does not know, and that becomes a usage error.
        const int key = SortKeyIndex(name);
        if (key == TSortKey::skNone)
            throw UsageError("unknown sort key: " + name);
        // A level without ":asc" or ":desc" sorts ascending. The direction word is
        // case-insensitive, so "Cost:DESC" is accepted.
        uint8_t direction = TSortDirection::sdAscending;
        if (colon != std::string::npos) {
            const std::string way = AsciiLowerCase(item.substr(colon + 1));
            if (way == "desc")
                direction = TSortDirection::sdDescending;
            else if (way != "asc")
                throw UsageError("sort direction must be asc or desc: " + item);
        }
        levels.emplace_back(static_cast<uint8_t>(key), direction);
    }
    // The count is checked after all items are parsed, so five valid levels are rejected with this
    // message rather than being cut to four.
    if (levels.empty() || levels.size() > TCardSortEngine::LevelCount)
        throw UsageError("--sort takes one to four levels");
    return levels;
}

// Writes every level of the engine. Levels beyond those given are reset to skNone and ascending,
// so with two levels given, levels 2 up to LevelCount - 1 are cleared.
void ApplySort(TCardSortEngine &engine, const std::vector<std::pair<uint8_t, uint8_t>> &levels) {
    for (int i = 0; i < TCardSortEngine::LevelCount; ++i) {
        const bool given = static_cast<size_t>(i) < levels.size();
        engine.SetKey(i, given ? levels[static_cast<size_t>(i)].first : uint8_t(TSortKey::skNone));
        engine.SetDirection(i, given ? levels[static_cast<size_t>(i)].second
                                     : uint8_t(TSortDirection::sdAscending));
    }
}

// The filter options shared by both holders, read into whichever holder is in use.
struct TCommonOptions {
    // std::optional tells "not given" apart from "given empty", so --title "" still sets the title
    // filter.
    std::optional<std::string> Number, Title, Rarity, Text, Info, Illustrator, Sets, Owned;
    std::vector<std::string> Abilities;
    bool TitleStart = false, AbilitiesAll = false;
    bool Errated = false, Reedited = false, Legal = false, Restricted = false, NoPromo = false;
};

// Wraps ArgReader::Take so that an absent option yields nullopt instead of an empty string.
std::optional<std::string> TakeOptional(ArgReader &args, const std::string &name) {
    std::string v;
    if (args.Take(name, v))
        return v;
    return std::nullopt;
}

// Reads the options both holders share before the holder is chosen, so they are consumed from args
// either way and ExpectEnd does not see them.
TCommonOptions ReadCommon(ArgReader &args) {
    TCommonOptions o;
    o.Number = TakeOptional(args, "--number");
    o.Title = TakeOptional(args, "--title");
    o.TitleStart = args.Flag("--title-start");
    o.Rarity = TakeOptional(args, "--rarity");
    o.Text = TakeOptional(args, "--text");
    o.Info = TakeOptional(args, "--info");
    o.Illustrator = TakeOptional(args, "--illustrator");
    o.Abilities = args.TakeAll("--ability");
    o.AbilitiesAll = args.Flag("--abilities-all");
    o.Sets = TakeOptional(args, "--sets");
    o.Errated = args.Flag("--errated");
    o.Reedited = args.Flag("--reedited");
    o.Legal = args.Flag("--legal-only");
    o.Restricted = args.Flag("--restricted");
    o.NoPromo = args.Flag("--no-promo");
    o.Owned = TakeOptional(args, "--owned");
    return o;
}

// Index 0 of RarityTable is never compared, so its letter cannot be chosen; a letter matching no
// other entry is a usage error.
uint8_t RarityOf(const std::string &letter) {
    for (int r = 1; r < RarityCount; ++r)
        if (SameText(letter, RarityTable[r].Letter))
            return static_cast<uint8_t>(r);
    throw UsageError("unknown rarity: " + letter);
}

// Applies the shared options to the members of the same name of either holder.
template <class THolder> void ApplyCommon(const TCommonOptions &o, THolder &f) {
    // The members not given keep the fresh holder's values, whatever the configuration file holds.
    if (o.Number)
        f.Number.Number = ArgNumber("--number", *o.Number);
    if (o.Title)
        f.Title.SetText(ArgText(*o.Title));
    // The position is written even without --title, with tpAnywhere unless --title-start is given.
    f.Title.Position = o.TitleStart ? TTitlePosition::tpStart : TTitlePosition::tpAnywhere;
    if (o.Rarity)
        f.Rarity.Rarity = RarityOf(*o.Rarity);
    if (o.Text)
        f.GameText.SetText(ArgText(*o.Text));
    if (o.Info)
        f.InfoText.SetText(ArgText(*o.Info));
    if (o.Illustrator)
        f.Illustrator.SetText(ArgText(*o.Illustrator));
    // Each --ability sets one bit, and the bits add up. AbilityIndex returning 0 means the code is
    // unknown. MatchAll then decides whether a card needs any of the chosen abilities or all of
    // them.
    for (const std::string &code : o.Abilities) {
        const int a = AbilityIndex(code);
        if (a == 0)
            throw UsageError("unknown ability: " + code);
        f.Abilities.Abilities.set(static_cast<size_t>(a));
    }
    f.Abilities.MatchAll = o.AbilitiesAll ? TAbilitiesMatch::amAll : TAbilitiesMatch::amAny;
    // Each code is matched by a linear scan of SetTable, and the first match wins. Unlike rarity,
    // index 0 can be chosen here.
    if (o.Sets) {
        for (const std::string &code : SplitCommas(*o.Sets)) {
            int set = -1;
            for (int i = 0; i < SetCount && set < 0; ++i)
                if (SameText(code, SetTable[i].Code))
                    set = i;
            if (set < 0)
                throw UsageError("unknown set: " + code);
            f.Sets.Sets.set(static_cast<size_t>(set));
        }
    }
    // These general filters are always written, so a flag not given leaves its filter disabled.
    f.Errated.Enabled = o.Errated;
    f.Reedited.Enabled = o.Reedited;
    f.TournamentLegal.Enabled = o.Legal;
    f.Restricted.Enabled = o.Restricted;
    f.ExcludePromo.Enabled = o.NoPromo;
    // --owned takes the same x/eq/ge/le syntax as the attribute options.
    if (o.Owned)
        SetAttribute(f.OwnedQuantity, "--owned", *o.Owned);
}

// The options of the card browser's own filters; each is refused with --stories.
const char *const kCardOnlyValues[] = {
    "--type",        "--faction",       "--subtype",         "--keyword",
    "--cost",        "--skill",         "--terror",          "--combat",
    "--arcane",      "--investigation", "--different-icons", "--steadfast",
    "--story-icons", "--flavor",        "--resource",
};
// RunCards compares both lists against the raw arguments when --stories is given.
const char *const kCardOnlyFlags[] = {
    "--unique", "--non-unique", "--no-duplicate-premium", "--no-reedited-premium", "--no-premium",
};

void ReadCardOnly(ArgReader &args, TCardFilters &f) {
    std::string v;
    if (args.Take("--type", v)) {
        for (const std::string &name : SplitCommas(v)) {
            const int t = CardTypeIndex(name);
            if (t == 0)
                throw UsageError("unknown card type: " + name);
            f.MainType.Types.set(static_cast<size_t>(t));
        }
    }
    if (args.Take("--faction", v)) {
        for (const std::string &name : SplitCommas(v)) {
            const int faction = FactionIndex(name);
            // FactionIndex returns 0 both for an unknown name and for the faction at index 0. A 0
            // is therefore accepted only when the name matches FactionTable[0].Name.
            if (faction == 0 && !SameText(name, FactionTable[0].Name))
                throw UsageError("unknown faction: " + name);
            f.Faction.Factions.set(static_cast<size_t>(faction));
        }
    }
    const auto subtypes = args.TakeAll("--subtype");
    // The first value fills SubType1 and the second fills SubType2, in the order TakeAll returns
    // them; a third value is refused. Keywords below follow the same rule.
    if (subtypes.size() > 2)
        throw UsageError("--subtype is given at most twice");
    TCardFilterSubType *const subtypeMembers[] = {&f.SubType1, &f.SubType2};
    for (size_t i = 0; i < subtypes.size(); ++i) {
        const int s = SubtypeIndex(subtypes[i]);
        if (s == 0)
            throw UsageError("unknown sub-type: " + subtypes[i]);
        subtypeMembers[i]->SubType = static_cast<uint8_t>(s);
    }
    const auto keywords = args.TakeAll("--keyword");
    if (keywords.size() > 2)
        throw UsageError("--keyword is given at most twice");
    TCardFilterKeyword *const keywordMembers[] = {&f.Keyword1, &f.Keyword2};
    for (size_t i = 0; i < keywords.size(); ++i) {
        const int k = KeywordIndex(keywords[i]);
        if (k == 0)
            throw UsageError("unknown keyword: " + keywords[i]);
        keywordMembers[i]->Keyword = static_cast<uint8_t>(k);
    }
    const bool unique = args.Flag("--unique");
    const bool nonUnique = args.Flag("--non-unique");
    // Given together, the two flags would ask for contradictory unicity, so this is a usage error;
    // with neither, the unicity filter is off.
    if (unique && nonUnique)
        throw UsageError("--unique and --non-unique exclude each other");
    f.Unicity.Unicity = unique      ? TUnicityFilter::ufUniqueOnly
                        : nonUnique ? TUnicityFilter::ufNonUniqueOnly
                                    : TUnicityFilter::ufOff;

    // One table drives the eight attribute options through SetAttribute, each writing its own
    // member.
    const std::pair<const char *, TCardFilterAttribute *> attributes[] = {
        {"--cost", &f.Cost},
        {"--skill", &f.Skill},
        {"--terror", &f.TerrorIcons},
        {"--combat", &f.CombatIcons},
        {"--arcane", &f.ArcaneIcons},
        {"--investigation", &f.InvestigationIcons},
        {"--different-icons", &f.DifferentIcons},
        {"--steadfast", &f.Steadfast},
    };
    for (const auto &[option, member] : attributes)
        if (args.Take(option, v))
            SetAttribute(*member, option, v);

    // The story icons are stored as converted text, without any check of the letters.
    if (args.Take("--story-icons", v))
        f.StoryIcons.StoryIcons = ArgText(v);
    if (args.Take("--flavor", v))
        f.Flavor.SetText(ArgText(v));
    f.ExcludeDuplicatePremium.Enabled = args.Flag("--no-duplicate-premium");
    f.ExcludeReeditedPremium.Enabled = args.Flag("--no-reedited-premium");
    f.ExcludeAllPremium.Enabled = args.Flag("--no-premium");
    // The mode word is case-insensitive; any word other than the three is a usage error quoting
    // the original text.
    if (args.Take("--resource", v)) {
        const std::string mode = AsciiLowerCase(v);
        if (mode == "normal")
            f.Transient.Mode = TResourceMode::rmNormal;
        else if (mode == "transient")
            f.Transient.Mode = TResourceMode::rmTransient;
        else if (mode == "zoog")
            f.Transient.Mode = TResourceMode::rmZoog;
        else
            throw UsageError("--resource takes normal, transient or zoog, not " + v);
    }
}

// Every argument is parsed and checked before LoadInstallation runs, so a usage error is reported
// without loading the card list.
int RunCards(Context &ctx) {
    ArgReader args(ctx.Args);
    // The default columns apply whenever --columns is absent.
    std::string columnsText = "ID,IDCaption,Title";
    args.Take("--columns", columnsText);
    const std::vector<int> columns = ParseColumns(columnsText);
    const bool stories = args.Flag("--stories");
    std::string sortText;
    const bool sortGiven = args.Take("--sort", sortText);
    // levels stays empty without --sort, and then no sort runs, so the lists keep the order the
    // database already has.
    const auto levels =
        sortGiven ? ParseSort(sortText) : std::vector<std::pair<uint8_t, uint8_t>>{};

    if (stories) {
        // This scans the raw arguments, so an argument equal to one of these option names is
        // refused wherever it appears, even where it is the value of another option.
        for (const std::string &a : ctx.Args) {
            for (const char *o : kCardOnlyValues)
                if (a == o)
                    throw UsageError(a + " is not a story filter");
            for (const char *o : kCardOnlyFlags)
                if (a == o)
                    throw UsageError(a + " is not a story filter");
        }
    }

    const TCommonOptions common = ReadCommon(args);
    TCardFilters cardFilters;
    TStoryFilters storyFilters;
    // A single filter engine is built from whichever holder is in use.
    TCardFilterEngine engine;
    if (stories) {
        ApplyCommon(common, storyFilters);
    } else {
        ReadCardOnly(args, cardFilters);
        ApplyCommon(common, cardFilters);
    }
    // Runs after every option is read, so any argument still left, an unknown option or a stray
    // word, is an error.
    args.ExpectEnd();

    auto config = LoadInstallation(ctx);
    TCardDatabase &db = *config->CardDatabase;
    if (stories) {
        storyFilters.BuildEngine(engine);
        if (sortGiven) {
            TStorySortEngine sort;
            ApplySort(sort, levels);
            // The sort reorders the database's story list in memory for this run.
            SortStoryCards(db, sort);
        }
    } else {
        cardFilters.BuildEngine(engine);
        if (sortGiven) {
            TCardSortEngine sort;
            ApplySort(sort, levels);
            SortDeckCards(db, sort);
        }
    }

    // The list is chosen after any sort, so the output follows the order just applied.
    const TCardList &list = stories ? db.StoryCards : db.DeckCards;
    std::string line;
    // Each card the engine accepts gives one line, its cells joined by tabs in column order.
    for (const TCardInfoItem *card : list) {
        if (!engine.Accepts(*card))
            continue;
        line.clear();
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i)
                line += '\t';
            line += CellText(*card, columns[i]);
        }
        PrintLine(line);
    }
    return ExitCode::kOk;
}

CommandRegistrar reg("cards", RunCards);

} // namespace
} // namespace cli
