// Titles and card texts of the sample cards.
//
// Reminder of the card markup: a style tag ends the run of text before it ([BOLD] makes the
// text since the previous tag bold), [NORM] ends a plain run, icons and faction symbols are
// tags of their own, [COMMA] and [QUOTE] stand for ";" and a double quote.
#include "SampleText.h"

#include <algorithm>
#include <iterator>

#include "WordLists.h"
#include "uAppMethods.h"
#include "uCardConstants.h"

namespace {

// Indexed with rng.Below(4), so each of the four icon tags is equally likely. Adding a tag means
// changing both the array size and every Below(4) that indexes it.
const char *const IconTags[4] = {"[ARCANE]", "[COMBAT]", "[INVESTIGATION]", "[TERROR]"};

// Subtypes whose characters are creatures rather than people: their titles are built from
// the subtype name instead of a person's name.
bool IsCreatureSubtype(int subtype) {
    // Plain linear search over a short fixed list of subtype numbers. Any subtype not listed here
    // counts as a person, including the 0 that FirstSubtype returns for a card without subtypes.
    static const int creatures[] = {1,  5,  8,  11, 12, 16, 18, 29, 31, 47,
                                    48, 52, 53, 60, 61, 69, 72, 73, 74};
    return std::find(std::begin(creatures), std::end(creatures), subtype) != std::end(creatures);
}

// Only the first subtype decides the title style in MakeTitle. A card without subtypes gets 0,
// which matches none of the subtype lists used there.
int FirstSubtype(const TSampleCard &card) {
    return card.Subtypes.empty() ? 0 : card.Subtypes[0];
}

// Any type not listed, for example support cards, falls back to "this card". The result fills the
// {this} placeholder and the committed-skill sentence of MakeGameText.
std::string ThisName(const TSampleCard &card) {
    switch (card.CardType) {
    case TCardType::ctCharacter:
        return "this character";
    case TCardType::ctStory:
        return "this story";
    case TCardType::ctDomain:
        return "this domain";
    case TCardType::ctConspiracy:
        return "this conspiracy";
    case TCardType::ctEvent:
        return "this event";
    default:
        return "this card";
    }
}

// A faction symbol tag; the card's own faction when it has a symbol, else any.
std::string FactionTag(const TSampleCard &card, TSampleRandom &rng) {
    // A faction outside the fcAgency..fcShubNiggurath range has no symbol tag and is always
    // replaced. One inside it is swapped for a random one 30% of the time. The Chance draw is only
    // taken for in-range factions, so the number of values consumed from rng depends on the card.
    int f = card.Faction;
    if (f < TFaction::fcAgency || f > TFaction::fcShubNiggurath || rng.Chance(300))
        f = rng.Range(TFaction::fcAgency, TFaction::fcShubNiggurath);
    return std::string("[") + FactionTable[f].MarkupTag + "]";
}

// A subtype name written in italics: the plain run before it is closed first. Texts speak
// of "a Cultist character" or "a Cultist card", so the name is one of a character's subtypes.
std::string SubtypeTag(const TSampleCard &card, TSampleRandom &rng) {
    // The random candidate is always drawn first, even when it is then replaced. This keeps the
    // draw count fixed up to the 40% check, which itself is only drawn for characters that have
    // subtypes.
    static const int characterSubtypes[] = {3,  6,  10, 12, 13, 14, 18, 20, 25, 27, 28, 29, 33, 34,
                                            35, 36, 43, 46, 48, 49, 53, 56, 59, 61, 63, 65, 67, 69};
    int s = characterSubtypes[rng.Below(static_cast<int>(std::size(characterSubtypes)))];
    if (card.CardType == TCardType::ctCharacter && !card.Subtypes.empty() && rng.Chance(400))
        s = card.Subtypes[static_cast<size_t>(rng.Below(static_cast<int>(card.Subtypes.size())))];
    // [NORM] closes the plain run before the name, so the trailing [ITALIC] styles the subtype
    // name alone and not the text that precedes it.
    return std::string("[NORM]") + SubtypeDisplayName(s) + "[ITALIC]";
}

// Only the first character is changed, and an empty string comes back unchanged, so callers need
// not check for empty text.
std::string Capitalised(std::string s) {
    if (!s.empty())
        s[0] = AsciiUpper(s[0]);
    return s;
}

// One prefix and one suffix are joined without a space, e.g. "Zhar" + "-nazzoth" gives
// "Zhar-nazzoth". The lists allow 20 × 16 = 320 names.
std::string MythosName(TSampleRandom &rng) {
    static const TWordList first = {"Zhar", "Ul",  "Quo", "Mor", "Ith", "Tsa", "Ghr",
                                    "Vol",  "Nyx", "Orr", "Sa",  "Kth", "Bal", "Xel",
                                    "Oth",  "Yr",  "Hab", "Ner", "Esh", "Tul"};
    static const TWordList second = {"quon",  "'athra", "-nazzoth", "oggua", "ithil", "'kaal",
                                     "uloth", "emmon",  "-yhra",    "azzu",  "'ghul", "orath",
                                     "-tesh", "ubbal",  "ixx",      "'lorn"};
    return rng.Pick(first) + rng.Pick(second);
}

std::string FrenchTitle(TSampleRandom &rng) {
    const TWordLists &w = Words();
    return rng.Pick(w.FrenchNouns) + " " + rng.Pick(w.FrenchComplements);
}

} // namespace

// Copies text and replaces each {key} with a generated word. A '{' with no later '}' is copied
// literally. An unknown key is written back with its braces so it stays visible. Keys are
// case-sensitive ({S} and {s} differ). Example: "draw {n} card{s}" with Weighted returning 1 sets
// lastNumber to 2 and gives "draw 2 cards". lastNumber starts at 1, so a {s} before any {n} adds
// nothing.
std::string FillTemplate(std::string_view text, const TSampleCard &card, TSampleRandom &rng) {
    const TWordLists &w = Words();
    std::string out;
    out.reserve(text.size() + 32);
    int lastNumber = 1;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        size_t close = c == '{' ? text.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::string_view key = text.substr(i + 1, close - i - 1);
        i = close + 1;
        if (key == "n") {
            // Weights 50/35/15 give 1, 2 or 3 with those percentages. The value is kept so that a
            // later {s} in the same text can pluralise.
            lastNumber = rng.Weighted({50, 35, 15}) + 1;
            out += std::to_string(lastNumber);
        } else if (key == "s") {
            if (lastNumber > 1)
                out.push_back('s');
        } else if (key == "S") {
            out += SubtypeTag(card, rng);
        } else if (key == "F") {
            out += FactionTag(card, rng);
        } else if (key == "I") {
            out += IconTags[rng.Below(4)];
        } else if (key == "this") {
            out += ThisName(card);
        } else if (key == "Adj") {
            out += rng.Pick(w.Adjectives);
        } else if (key == "Noun") {
            out += rng.Pick(w.Nouns);
        } else if (key == "Place") {
            out += rng.Pick(w.Places);
        } else if (key == "Building") {
            out += rng.Pick(w.Buildings);
        } else if (key == "Item") {
            out += rng.Pick(w.Items);
        } else if (key == "Creature") {
            out += rng.Pick(w.Creatures);
        } else if (key == "First") {
            out += rng.Pick(w.FirstNames);
        } else if (key == "Last") {
            out += rng.Pick(w.LastNames);
        } else if (key == "Honorific") {
            out += rng.Pick(w.Honorifics);
        } else if (key == "Role") {
            out += rng.Pick(w.Roles);
        } else {
            // The unknown key is echoed with its braces and consumes no random value.
            out.push_back('{');
            out += key;
            out.push_back('}');
        }
    }
    return out;
}

// Capitalises the text and adds a full stop unless one is already last, e.g. "draw 2 cards"
// becomes "Draw 2 cards.". Text ending in another mark still gets a '.'. Empty text stays empty.
std::string AsSentence(std::string_view text) {
    std::string s = Capitalised(std::string(text));
    if (!s.empty() && s.back() != '.')
        s.push_back('.');
    return s;
}

std::string MakePersonName(TSampleRandom &rng) {
    const TWordLists &w = Words();
    return rng.Pick(w.FirstNames) + " " + rng.Pick(w.LastNames);
}

// ---------------------------------------------------------------------------------------
// Titles

void MakeTitle(TSampleCard &card, TSampleRandom &rng) {
    // Each card type has its own set of patterns, and the branch taken decides how many random
    // values are used. Only unique characters can get a subtitle; every other path leaves it
    // empty.
    const TWordLists &w = Words();
    std::string title, subtitle;
    const int first = FirstSubtype(card);
    auto pick = [&rng](const TWordList &l) { return rng.Pick(l); };

    switch (card.CardType) {
    case TCardType::ctCharacter:
        // Creature subtypes build titles from the subtype's display name or a made-up mythos name
        // instead of a person's name.
        if (IsCreatureSubtype(first)) {
            std::string kind = SubtypeDisplayName(first);
            if (card.Unique) {
                // First subtypes 1 and 52 always get a mythos name when unique. Other creature
                // subtypes get one 30% of the time.
                if (first == 1 || first == 52 || rng.Chance(300)) {
                    title = MythosName(rng);
                    subtitle = rng.Chance(500) ? "The " + pick(w.Adjectives) + " " + pick(w.Nouns)
                                               : pick(w.Roles);
                } else {
                    title = "The " + pick(w.Adjectives) + " " + kind;
                    if (rng.Chance(500))
                        subtitle = "Terror of " + pick(w.Places);
                }
            } else {
                // Non-unique creatures use one of three equally likely patterns.
                int pattern = rng.Below(3);
                if (pattern == 0)
                    title = pick(w.Adjectives) + " " + kind;
                else if (pattern == 1)
                    title = kind + " of " + pick(w.Places);
                else
                    title = pick(w.Adjectives) + " " + pick(w.Creatures);
            }
        } else if (card.Unique) {
            // Weights 60/25/4 sum to 89: about 67% full name, 28% honorific plus surname, and 4.5%
            // a nickname wrapped in asterisks between the two names.
            int pattern = rng.Weighted({60, 25, 4});
            if (pattern == 0)
                title = pick(w.FirstNames) + " " + pick(w.LastNames);
            else if (pattern == 1)
                title = pick(w.Honorifics) + " " + pick(w.LastNames);
            else
                title = pick(w.FirstNames) + " *" + pick(w.Nicknames) + "* " + pick(w.LastNames);
            if (rng.Chance(450))
                subtitle = pick(w.Roles);
        } else {
            int pattern = rng.Below(3);
            if (pattern == 0)
                title = pick(w.Places) + " " + pick(w.Occupations);
            else if (pattern == 1)
                title = pick(w.Adjectives) + " " + pick(w.Occupations);
            else
                title = pick(w.Occupations) + " of the " + pick(w.Nouns);
            if (title.rfind("the ", 0) == 0)
                title[0] = 'T';
        }
        break;

    // A 3% French title overrides everything else. Otherwise the first subtype is checked against
    // the place list before the state list; then unique cards get a possessive item name and the
    // rest an item name.
    case TCardType::ctSupport: {
        static const int places[] = {38, 39, 40, 62};
        static const int states[] = {7, 9, 15, 22, 44, 45, 57};
        bool isPlace = std::find(std::begin(places), std::end(places), first) != std::end(places);
        bool isState = std::find(std::begin(states), std::end(states), first) != std::end(states);
        if (rng.Chance(30))
            title = FrenchTitle(rng);
        else if (isPlace)
            title = rng.Chance(600) ? pick(w.Places) + " " + pick(w.Buildings)
                                    : "The " + pick(w.Adjectives) + " " + pick(w.Buildings);
        else if (isState)
            title = rng.Chance(600) ? pick(w.Adjectives) + " " + pick(w.Nouns)
                                    : pick(w.Nouns) + " of " + pick(w.Places);
        else if (card.Unique)
            title = pick(w.LastNames) + "'s " + pick(w.Items);
        else
            title = rng.Chance(700) ? pick(w.Adjectives) + " " + pick(w.Items)
                                    : pick(w.Items) + " of the " + pick(w.Nouns);
        if (title.rfind("the ", 0) == 0)
            title[0] = 'T';
        break;
    }

    case TCardType::ctEvent: {
        // Nine weights summing to 93. Index 8, the accented titles, falls to the default case with
        // a 2/93 chance.
        int pattern = rng.Weighted({30, 15, 8, 8, 8, 8, 10, 4, 2});
        switch (pattern) {
        case 0:
            title = pick(w.Adjectives) + " " + pick(w.Acts);
            break;
        case 1:
            title = pick(w.Gerunds) + " the " + pick(w.Nouns);
            break;
        case 2:
            title = "Into the " + pick(w.Nouns);
            break;
        case 3:
            title = "Beyond the " + pick(w.Nouns);
            break;
        case 4:
            title = "Call of the " + pick(w.Nouns);
            break;
        case 5:
            title = pick(w.Nouns) + " and " + pick(w.Nouns);
            break;
        case 6:
            title = pick(w.Acts) + " at " + pick(w.Times);
            break;
        case 7:
            title = FrenchTitle(rng);
            break;
        default:
            title = pick(w.AccentedTitles);
            break;
        }
        break;
    }

    case TCardType::ctConspiracy: {
        // Weights sum to 100. The asterisk pattern, with the adjective wrapped in asterisks, takes
        // 5%.
        int pattern = rng.Weighted({40, 25, 30, 5});
        if (pattern == 0)
            title = "The " + pick(w.Adjectives) + " " + pick(w.Nouns);
        else if (pattern == 1)
            title = "Conspiracy of the " + pick(w.Nouns);
        else if (pattern == 2)
            title = "The " + pick(w.Nouns) + " of " + pick(w.Places);
        else
            title = "The *" + pick(w.Adjectives) + "* " + pick(w.Nouns);
        break;
    }

    case TCardType::ctStory: {
        // Weights sum to 100. The last pattern, a French title, takes 5%.
        int pattern = rng.Weighted({25, 20, 20, 15, 15, 5});
        switch (pattern) {
        case 0:
            title = "The " + pick(w.Buildings) + " at " + pick(w.Places);
            break;
        case 1:
            title = pick(w.Times) + " at the " + pick(w.Buildings);
            break;
        case 2:
            title = pick(w.Adjectives) + " " + pick(w.Buildings);
            break;
        case 3:
            title = pick(w.Gerunds) + " the " + pick(w.Nouns);
            break;
        case 4:
            title = pick(w.Times) + " in " + pick(w.Places);
            break;
        default:
            title = FrenchTitle(rng);
            break;
        }
        break;
    }

    case TCardType::ctDomain:
        // 60% of domains get place plus building; the rest get "The" plus adjective plus building.
        title = rng.Chance(600) ? pick(w.Places) + " " + pick(w.Buildings)
                                : "The " + pick(w.Adjectives) + " " + pick(w.Buildings);
        break;

    // Reached by any card type not handled above.
    default:
        title = pick(w.Adjectives) + " " + pick(w.Nouns);
        break;
    }
    // Only the title is capitalised. The subtitle is stored as built, so an earlier subtitle is
    // always overwritten, if need be with an empty one.
    card.Title = Capitalised(title);
    card.Subtitle = subtitle;
}

// ---------------------------------------------------------------------------------------
// Game texts

namespace {

// Returns nullptr when no phrase carries the ability's code. Callers then treat the ability as
// non-constant and use Effect's fallback text.
const TAbilityPhrase *PhraseOf(int ability) {
    const auto &phrases = Words().AbilityPhrases;
    const char *code = AbilityCode(ability);
    for (const auto &p : phrases)
        if (p.Code == code)
            return &p;
    return nullptr;
}

// An effect beginning with '=' marks a constant ability, written as a bare sentence without a
// trigger prefix. A null phrase or an empty effect counts as not constant.
bool IsConstant(const TAbilityPhrase *p) {
    return p && !p->Effect.empty() && p->Effect[0] == '=';
}

// The effect part of an ability, placeholders filled, without final full stop.
std::string Effect(const TAbilityPhrase *p, const TSampleCard &card, TSampleRandom &rng) {
    // Used when PhraseOf found no phrase for the ability.
    if (!p)
        return "resolve the effect of a story you have won";
    std::string_view e = p->Effect;
    // Drops the '=' marker so it never reaches the card text.
    if (IsConstant(p))
        e.remove_prefix(1);
    return FillTemplate(e, card, rng);
}

// One rules sentence for an ability of the card.
std::string AbilitySentence(int ability, const TSampleCard &card, TSampleRandom &rng) {
    // A constant ability returns early as a plain sentence. Otherwise the effect is filled before
    // the prefix is chosen, so its random draws always come first.
    const TWordLists &w = Words();
    const TAbilityPhrase *p = PhraseOf(ability);
    if (IsConstant(p))
        return AsSentence(Effect(p, card, rng));
    std::string effect = Effect(p, card, rng);

    switch (card.CardType) {
    case TCardType::ctStory:
        // 70% of story abilities trigger on winning the story; the rest trigger on a character
        // committing.
        if (rng.Chance(700))
            return "Forced Response:[BOLD] After you win this story, " + effect + ".";
        return "Response:[BOLD] After a character commits to this story, " + effect + ".";
    case TCardType::ctConspiracy:
        return "Response:[BOLD] After you claim this conspiracy, " + effect + ".";
    case TCardType::ctDomain:
        return "Action:[BOLD] Drain this domain: " + effect + ".";
    case TCardType::ctEvent: {
        // Weights 45/25/15/15: Action, Response, Disrupt, or a bare sentence with no trigger.
        int kind = rng.Weighted({45, 25, 15, 15});
        if (kind == 0)
            return "Action:[BOLD] " + Capitalised(effect) + ".";
        if (kind == 1)
            return "Response:[BOLD] After " + FillTemplate(rng.Pick(w.AfterConditions), card, rng) +
                   ", " + effect + ".";
        if (kind == 2)
            return "Disrupt:[BOLD] When " + FillTemplate(rng.Pick(w.WhenConditions), card, rng) +
                   ", " + effect + ".";
        return AsSentence(effect);
    }
    default: {
        // Characters, supports and any other type. Weights 40/30/12/10/8 choose Action, Response,
        // Disrupt, Forced Response, or a faction condition.
        int kind = rng.Weighted({40, 30, 12, 10, 8});
        switch (kind) {
        case 0: {
            std::string s = "Action:[BOLD] ";
            // 60% of actions get a cost. With cost C and effect E the text reads "Action:[BOLD] C:
            // E.", with C capitalised and E kept as filled. 20% then add a once-per-turn limit.
            if (rng.Chance(600))
                s += Capitalised(FillTemplate(rng.Pick(w.ActionCosts), card, rng)) + ": " + effect;
            else
                s += Capitalised(effect);
            if (rng.Chance(200))
                s += ". Limit once per turn";
            return s + ".";
        }
        case 1:
            return "Response:[BOLD] After " + FillTemplate(rng.Pick(w.AfterConditions), card, rng) +
                   ", " + effect + ".";
        case 2:
            return "Disrupt:[BOLD] When " + FillTemplate(rng.Pick(w.WhenConditions), card, rng) +
                   ", " + effect + ".";
        case 3:
            return "Forced Response:[BOLD] After " +
                   FillTemplate(rng.Pick(w.AfterConditions), card, rng) + ", " + effect + ".";
        default:
            // FactionTag may swap in another faction, so the condition can name a faction other
            // than the card's own.
            return "While you control another " + FactionTag(card, rng) + " character, " + effect +
                   ".";
        }
    }
    }
}

// The keyword line: each keyword with its full stop, bold or bold italic runs.
std::string KeywordLine(const TSampleCard &card, TSampleRandom &rng) {
    // Groups consecutive keywords that share a style into one run, which is closed by its tag when
    // the style changes. Example: Toughness then Heroic gives "Toughness +2.[BOLD]
    // Heroic.[ITABOLD]" when Range(1,2) returns 2. An empty keyword list yields an empty string.
    std::string out;
    std::string run;
    const char *runTag = nullptr;
    for (int k : card.Keywords) {
        const std::string name = KeywordName(k);
        bool italic =
            name == "Heroic" || name == "Villainous" || name == "Fated" || name == "Prophecy";
        const char *tag = italic ? "[ITABOLD]" : "[BOLD]";
        // The style changed: flush the finished run with its own tag and start a new one.
        if (runTag && std::string_view(runTag) != tag) {
            out += run + runTag + " ";
            run.clear();
        }
        runTag = tag;
        if (!run.empty())
            run.push_back(' ');
        run += name;
        if (name == "Toughness")
            run += " +" + std::to_string(rng.Range(1, 2));
        run.push_back('.');
    }
    // Closes the last run. runTag stays null only when there were no keywords.
    if (runTag)
        out += run + runTag;
    return out;
}

} // namespace

// Parts are added in a fixed order: keywords, resource header, type header and line, abilities,
// Arkham bonus, skill line, story boost. They are joined with " [BR] ". Because the random draws
// follow this order, reordering the parts changes every later text.
std::string MakeGameText(const TSampleCard &card, TSampleRandom &rng) {
    const TWordLists &w = Words();
    std::vector<std::string> parts;

    if (!card.Keywords.empty())
        parts.push_back(KeywordLine(card, rng));
    if (card.ResourceKind == 1)
        parts.push_back("Transient.[HEADER]");
    if (card.ResourceKind == 2)
        parts.push_back("Zoog resource.[HEADER]");

    switch (card.CardType) {
    case TCardType::ctDomain:
        parts.push_back("Domain.[HEADER]");
        parts.push_back(AsSentence(FillTemplate(rng.Pick(w.DomainLines), card, rng)));
        break;
    case TCardType::ctConspiracy:
        parts.push_back("Conspiracy.[HEADER]");
        parts.push_back(rng.Pick(w.ConspiracyLines));
        break;
    case TCardType::ctStory:
        if (rng.Chance(400))
            parts.push_back(FillTemplate(rng.Pick(w.StoryLines), card, rng));
        break;
    case TCardType::ctEvent:
        if (rng.Chance(300))
            parts.push_back(FillTemplate(rng.Pick(w.PlayRestrictions), card, rng) + "[ITALIC]");
        break;
    case TCardType::ctSupport:
        // Only supports that have subtype 4 anywhere among their subtypes get an italic attach
        // line.
        if (std::find(card.Subtypes.begin(), card.Subtypes.end(), 4) != card.Subtypes.end())
            parts.push_back(FillTemplate(rng.Pick(w.AttachLines), card, rng) + "[ITALIC]");
        break;
    default:
        break;
    }

    // Two abilities of an event are sometimes one sentence joined by a semicolon.
    if (card.CardType == TCardType::ctEvent && card.Abilities.size() == 2 &&
        !IsConstant(PhraseOf(card.Abilities[0])) && !IsConstant(PhraseOf(card.Abilities[1])) &&
        rng.Chance(350)) {
        // Both effects are filled, first a and then b, before joining. [COMMA] stands for ";", so
        // the card reads "Action: A; then B."
        std::string a = Effect(PhraseOf(card.Abilities[0]), card, rng);
        std::string b = Effect(PhraseOf(card.Abilities[1]), card, rng);
        parts.push_back("Action:[BOLD] " + Capitalised(a) + "[COMMA] then " + b + ".");
    } else {
        for (int a : card.Abilities)
            parts.push_back(AbilitySentence(a, card, rng));
    }

    // Arkham cards get the skill bonus line half of the time.
    if (card.Arkham && rng.Chance(500))
        parts.push_back("Arkham [ARKHAM] cards you control get +1 skill.");
    if (card.CardType == TCardType::ctCharacter && card.Abilities.empty() &&
        card.Keywords.empty() && rng.Chance(300))
        parts.push_back(std::string("While committed to a story with a ") + IconTags[rng.Below(4)] +
                        " struggle, " + ThisName(card) + " gets +1 skill.");
    if (card.CardType == TCardType::ctStory && !card.StoryIcons.empty())
        parts.push_back("[STORYBOOST]");

    // Parts are separated by " [BR] "; a card with no parts gets an empty text.
    std::string text;
    for (const auto &p : parts) {
        if (!text.empty())
            text += " [BR] ";
        text += p;
    }
    // A few cards were typed with lower-case tags; tags are read without case.
    if (!text.empty() && rng.Chance(30)) {
        for (auto [from, to] : {std::pair<std::string_view, std::string_view>{"[BR]", "[br]"},
                                {"[BOLD]", "[bold]"}}) {
            for (size_t p = text.find(from); p != std::string::npos;
                 p = text.find(from, p + to.size()))
                text.replace(p, from.size(), to);
        }
    }
    return text;
}

// Half the lines are wrapped in [QUOTE] tags. [FLAVOR] closes the line's run, and 55% of cards add
// an italic source on a new line.
std::string MakeFlavorText(const TSampleCard &card, TSampleRandom &rng) {
    const TWordLists &w = Words();
    std::string line = FillTemplate(rng.Pick(w.FlavorLines), card, rng);
    std::string text = rng.Chance(500) ? "[QUOTE]" + line + "[QUOTE][FLAVOR]" : line + "[FLAVOR]";
    if (rng.Chance(550))
        text += " [BR] -- " + FillTemplate(rng.Pick(w.FlavorSources), card, rng) + "[ITALIC]";
    return text;
}

// A single filled line from the erratum list, with no markup added.
std::string MakeErratum(const TSampleCard &card, TSampleRandom &rng) {
    return FillTemplate(rng.Pick(Words().ErratumLines), card, rng);
}
