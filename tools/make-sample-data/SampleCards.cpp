// The sample card list generator.
//
// The list is laid out per extension from a plan (size, rarities, reprint sources), then
// filled card by card from one seeded random source. Cards that other parts of the system
// name by ID (the story presets, the default domain cards of the domain kinds, the deck
// check's copy-limit exceptions) and a handful of hand-made "signature" cards that every
// list must hold (titles starting with "Ab" and "Âb", asterisk titles, X costs, restricted
// and banned cards...) are placed first, at fixed numbers; the rest is generated.
//
// Coverage of the vocabulary does not depend on luck: the first subtype, keyword and
// ability of generated cards are drawn in turn from shuffled rotations of the tables, so
// every row is used as soon as the list has a few hundred cards.
#include "SampleCards.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_set>

#include "SampleRandom.h"
#include "SampleText.h"
#include "WordLists.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uCardConstants.h"

namespace {

// ---------------------------------------------------------------------------------------
// Extension plans

struct TExtensionPlan {
    // Several rows share a prefix (0 and 1, 6, 7 and 12, 9 and 10), so their IDs differ only by
    // the rarity letter and the collector number; Check rejects any ID that ends up produced
    // twice.
    const char *IdPrefix; // card IDs: prefix + rarity letter + number
    // FillerCounts gives every row with a positive weight one generated card and then splits the
    // rest in proportion to the weights. Row 7, with weight 0, gets only its fixed ranges.
    int Weight;           // share of the generated cards (0: fixed cards only)
    // GenerateExtension turns this into the filler rarity. 'B' draws common, uncommon or rare in
    // the ratio 45:33:22. 'I', 'M' and 'Y' always give the matching premium or Yithian rarity, and
    // any other letter gives rtFixed.
    char Kind;            // 'B' common/uncommon/rare, 'F' fixed, 'I'/'M' premium, 'Y' Yithian
    // Passed straight to m_rng.Chance in TryReprint, so 400 means about four fillers in ten try to
    // reprint first; 0 turns reprints off for the row.
    int ReprintPerMille;  // chance that a generated card reprints an earlier card
    // TryReprint lowers ReprintTo to e - 1, so only extensions generated earlier are sources. Row
    // 46, with 13 to 13, reprints only originals of extension 13.
    int ReprintFrom;      // first and last extension the reprints come from
    int ReprintTo;
    // Added to the fixed counts in Run. Each promo is a character in 60% of cases, otherwise a
    // support.
    int Promos;       // promotional cards (rarity P)
    // Stories never go into m_originals, so these are never reprinted.
    int ExtraStories; // story cards of rarity S beside the fixed stories
};

// clang-format off
const TExtensionPlan Plans[ExtensionCount] = {
    {"1",    290, 'B',   0,  0,  0, 3, 0},  //  0 AE
    {"1",     24, 'F',   0,  0,  0, 0, 0},  //  1 AE (fixed cards, stories, domains)
    {"2",    110, 'B',  50,  0,  1, 5, 4},  //  2 UT
    {"3",     40, 'I', 400,  0,  2, 0, 0},  //  3 AP (investigator premium)
    {"4",     40, 'M', 400,  0,  2, 0, 0},  //  4 AP (mythos premium)
    {"5",    140, 'B',  50,  0,  2, 0, 4},  //  5 FR
    {"EE",   240, 'B', 350,  0,  5, 0, 0},  //  6 EE
    {"EE",     0, 'F',   0,  0,  0, 0, 0},  //  7 EE (fixed stories and domains)
    {"MN",   120, 'B',  50,  0,  7, 0, 4},  //  8 MN
    {"EP",    47, 'I', 500,  0,  8, 0, 0},  //  9 EP (investigator premium)
    {"EP",    47, 'M', 500,  0,  8, 0, 0},  // 10 EP (mythos premium)
    {"FC",   120, 'B',  50,  0, 10, 5, 4},  // 11 FC
    {"EE",    24, 'Y',   0,  0,  0, 0, 0},  // 12 EE Yithians
    {"ASM",   40, 'F',   0,  0,  0, 0, 0},  // 13
    {"AKD",   40, 'F',   0,  0,  0, 0, 0},  // 14
    {"ACC",   40, 'F',   0,  0,  0, 0, 0},  // 15
    {"ADD",   40, 'F',   0,  0,  0, 0, 0},  // 16
    {"AMM",   55, 'F',  40,  0, 16, 0, 0},  // 17
    {"AAH",   55, 'F',  40,  0, 17, 0, 0},  // 18
    {"CS",   155, 'F', 250,  0, 18, 0, 0},  // 19 Core Set
    {"ASL",   20, 'F',  30, 13, 19, 0, 0},  // 20 Summons of the Deep cycle
    {"AHS",   20, 'F',  30, 13, 20, 0, 0},  // 21
    {"AAD",   20, 'F',  30, 13, 21, 0, 0},  // 22
    {"ATT",   20, 'F',  30, 13, 22, 0, 0},  // 23
    {"ATS",   20, 'F',  30, 13, 23, 0, 0},  // 24
    {"APY",   20, 'F',  30, 13, 24, 0, 0},  // 25
    {"ATH",   20, 'F',  30, 13, 25, 0, 0},  // 26 Dreamlands cycle
    {"AMD",   20, 'F',  30, 13, 26, 0, 0},  // 27
    {"ADN",   20, 'F',  30, 13, 27, 0, 0},  // 28
    {"ASK",   20, 'F',  30, 13, 28, 0, 0},  // 29
    {"ASD",   20, 'F',  30, 13, 29, 0, 0},  // 30
    {"AJK",   20, 'F',  30, 13, 30, 0, 0},  // 31
    {"SOA",   50, 'F',  60, 13, 31, 0, 0},  // 32 Secrets of Arkham
    {"YWD",   20, 'F',  30, 13, 32, 0, 0},  // 33 Yuggoth Contract cycle
    {"YME",   20, 'F',  30, 13, 33, 0, 0},  // 34
    {"YSC",   20, 'F',  30, 13, 34, 0, 0},  // 35
    {"YWB",   20, 'F',  30, 13, 35, 0, 0},  // 36
    {"YSW",   20, 'F',  30, 13, 36, 0, 0},  // 37
    {"YTC",   20, 'F',  30, 13, 37, 0, 0},  // 38
    {"OST",   55, 'F',  60, 13, 38, 0, 0},  // 39
    {"RTB",   20, 'F',  30, 13, 39, 0, 0},  // 40 Rituals of the Order cycle
    {"RPT",   20, 'F',  30, 13, 40, 0, 0},  // 41
    {"RIF",   20, 'F',  30, 13, 41, 0, 0},  // 42
    {"RAA",   20, 'F',  30, 13, 42, 0, 0},  // 43
    {"RGS",   20, 'F',  30, 13, 43, 0, 0},  // 44
    {"RTC",   20, 'F',  30, 13, 44, 0, 0},  // 45
    {"FLS",   20, 'F', 700, 13, 13, 0, 0},  // 46 Forgotten Lore cycle: new printings of 13-18
    {"FLK",   20, 'F', 700, 14, 14, 0, 0},  // 47
    {"FLC",   20, 'F', 700, 15, 15, 0, 0},  // 48
    {"FLD",   20, 'F', 700, 16, 16, 0, 0},  // 49
    {"FLM",   20, 'F', 700, 17, 17, 0, 0},  // 50
    {"FLA",   20, 'F', 700, 18, 18, 0, 0},  // 51
    {"AARL",  20, 'F',  30, 13, 51, 0, 0},  // 52 Ancient Relics cycle
    {"ARJ",   20, 'F',  30, 13, 52, 0, 0},  // 53
    {"ARB",   20, 'F',  30, 13, 53, 0, 0},  // 54
    {"ARN",   20, 'F',  30, 13, 54, 0, 0},  // 55
    {"ART",   20, 'F',  30, 13, 55, 0, 0},  // 56
    {"ARM",   20, 'F',  30, 13, 56, 0, 0},  // 57
    {"VWB",   20, 'F',  30, 13, 57, 0, 0},  // 58 Revelations cycle
    {"VWP",   20, 'F',  30, 13, 58, 0, 0},  // 59
    {"VER",   20, 'F',  30, 13, 59, 0, 0},  // 60
    {"VLR",   20, 'F',  30, 13, 60, 0, 0},  // 61
    {"VUP",   20, 'F',  30, 13, 61, 0, 0},  // 62
    {"VTA",   20, 'F',  30, 13, 62, 0, 0},  // 63
    {"SOK",   55, 'F',  60, 13, 63, 0, 0},  // 64
    {"KAG",   55, 'F',  60, 13, 64, 0, 0},  // 65
    {"TIV",   55, 'F',  60, 13, 65, 0, 0},  // 66
    {"DOTU",  55, 'F',  60, 13, 66, 0, 0},  // 67
    {"TSB",   55, 'F',  60, 13, 67, 0, 0},  // 68
    {"FTGG",  55, 'F',  60, 13, 68, 0, 0},  // 69
    {"TTY",   55, 'F',  60, 13, 69, 0, 0},  // 70
    {"TMM",   55, 'F',  60, 13, 70, 0, 0},  // 71
};
// clang-format on

// Cards that other parts of the program name by ID: the story presets of the deck editor
// and the default domain cards of the domain kinds. IDs: prefix + letter + First..First+Count-1.
struct TFixedRange {
    // Index into Plans; the range's cards are built while GenerateExtension handles this
    // extension.
    int Extension;
    // Together with Extension, this picks the collector number series. Run reserves every number
    // of the range before any card is drawn, so Take never hands these numbers to another card.
    int Rarity;
    int First;
    int Count;
    // Only ctStory and ctDomain appear. GenerateExtension calls MakeStory for ctStory and
    // MakeDomain for anything else.
    int CardType;
};

// These cards are added with original = false, so they never become reprint sources. Check later
// verifies that each default domain ID of the domain kinds exists with the domain type.
const TFixedRange FixedRanges[] = {
    {1, TRarity::rtFixed, 1, 10, TCardType::ctStory},    // 1F1-1F10
    {3, TRarity::rtFixed, 1, 10, TCardType::ctStory},    // 3F1-3F10
    {7, TRarity::rtFixed, 241, 10, TCardType::ctStory},  // EEF241-EEF250
    {9, TRarity::rtStory, 1, 10, TCardType::ctStory},    // EPS1-EPS10
    {19, TRarity::rtFixed, 156, 10, TCardType::ctStory}, // CSF156-CSF165
    {32, TRarity::rtFixed, 51, 10, TCardType::ctStory},  // SOAF51-SOAF60
    {52, TRarity::rtFixed, 1, 12, TCardType::ctStory},   // AARLF1-AARLF12
    {1, TRarity::rtFixed, 11, 6, TCardType::ctDomain},   // 1F11-1F16 (Investigator, Mythos)
    {3, TRarity::rtPremiumInvestigator, 1, 3, TCardType::ctDomain},  // 3I1-3I3
    {4, TRarity::rtPremiumMythos, 1, 3, TCardType::ctDomain},        // 4M1-4M3
    {7, TRarity::rtFixed, 251, 3, TCardType::ctDomain},              // EEF251-EEF253
    {9, TRarity::rtPremiumInvestigator, 48, 3, TCardType::ctDomain}, // EPI48-EPI50
    {10, TRarity::rtPremiumMythos, 48, 3, TCardType::ctDomain},      // EPM48-EPM50
};

// Hand-made cards that every sample list holds, whatever the seed. Null fields keep what the
// generator chose. Texts are UTF-8.
struct TSignature {
    // Signatures are built in GenerateExtension after that extension's fixed ranges, in table
    // order.
    int Extension;
    int Rarity;
    // A positive number is reserved in Run, so clashing with a fixed range or another signature
    // throws; 0 takes the next free number of the series during generation.
    int Number; // 0: the next free number
    // Passed to MakeDeckCard, so only deck card types (character, support, event, conspiracy) make
    // sense here.
    int CardType;
    // Given to MakeDeckCard and set again in ApplySignature, which also lets it steer the
    // Steadfast letters.
    int Faction;
    // Replaces the generated title after FinishTexts, converted with Utf8ToCp1252; its hash then
    // goes into m_titles so later cards avoid it.
    const char *Title;
    const char *Subtitle;
    // Always applied, unlike the pointer fields, which apply only when non-null.
    bool Unique;
    const char *Cost;
    const char *Skill;
    // Overrides the generated legality, including clearing nothing: a null keeps the random
    // Restricted or No, if one was drawn.
    const char *Legality;
    // Any copy the generator already drew is removed first, so the code ends up once, in front.
    const char *Ability;  // ability code put first
    // Replaces all generated subtypes. Each key is split at backslashes and looked up with
    // SubtypeIndex.
    const char *Subtypes; // subtype keys separated by backslashes
    // Passed to FinishTexts as leadText, so it comes before the generated game text, joined with "
    // [BR] ".
    const char *Text;     // markup line put before the generated text
};

// clang-format off
const TSignature Signatures[] = {
    {0, TRarity::rtRare, 0, TCardType::ctSupport, TFaction::fcMiskatonic, "Abandoned Lighthouse", "", false, nullptr, nullptr, nullptr, nullptr, "Location", nullptr},
    {0, TRarity::rtUncommon, 0, TCardType::ctEvent, TFaction::fcNeutral, "Desperate Measures", "", false, "X", nullptr, nullptr, "DrawCard", nullptr, nullptr},
    {0, TRarity::rtCommon, 0, TCardType::ctEvent, TFaction::fcHastur, "Midnight Séance", "", false, "1", nullptr, nullptr, nullptr, "Ritual", nullptr},
    {2, TRarity::rtUncommon, 0, TCardType::ctCharacter, TFaction::fcMerrask, "Abner Gallow", "Ferryman of Saltmarsh", true, "3", "2", nullptr, nullptr, "Independent", nullptr},
    {5, TRarity::rtUncommon, 129, TCardType::ctCharacter, TFaction::fcAgency, "Eager Recruit", "", false, "1", "1", nullptr, "NoCardLimit", "Government", nullptr},
    {5, TRarity::rtUncommon, 132, TCardType::ctCharacter, TFaction::fcSyndicate, "Hired Muscle", "", false, "2", "1", nullptr, "NoCardLimit", "Criminal", nullptr},
    {6, TRarity::rtRare, 0, TCardType::ctEvent, TFaction::fcAgency, "Emergency Requisition", "", false, "0", nullptr, "Restricted", "DeckToPlay", "Tactic", nullptr},
    {6, TRarity::rtRare, 0, TCardType::ctCharacter, TFaction::fcShubNiggurath, "Swelling Horror", "", false, "4", "X", nullptr, nullptr, "Monster\\Dark Young",
     "This character's skill is equal to the number of cards in your hand.[ITALIC]"},
    {8, TRarity::rtCommon, 0, TCardType::ctEvent, TFaction::fcHastur, "Âbîme des Songes", "", false, "2", nullptr, nullptr, nullptr, "Spell", nullptr},
    {11, TRarity::rtRare, 0, TCardType::ctCharacter, TFaction::fcSilverTwilight, "Aldous Crane", "Grand Master of the Lodge", true, "5", "5", "No", "ControlChar", "Sorcerer\\Twilight", nullptr},
    {13, TRarity::rtFixed, 0, TCardType::ctConspiracy, TFaction::fcNeutral, "The *Pale* Choir", "", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {17, TRarity::rtFixed, 16, TCardType::ctCharacter, TFaction::fcShubNiggurath, "Ravening Offspring", "", false, "1", "1", nullptr, nullptr, "Creature\\Dark Young",
     "A deck may include up to 8 copies of this card.[ITALIC]"},
    {19, TRarity::rtFixed, 0, TCardType::ctSupport, TFaction::fcNeutral, "Absolution Engine", "", true, "3", nullptr, "Banned", nullptr, "Artifact", nullptr},
    {20, TRarity::rtFixed, 0, TCardType::ctCharacter, TFaction::fcSyndicate, "*Lucky* Lou Fenwick", "The *Last* Honest Man", true, "2", "2", nullptr, nullptr, "Criminal", nullptr},
    {26, TRarity::rtFixed, 0, TCardType::ctCharacter, TFaction::fcYogSothoth, "Hélène Marchand", "Rêveuse d'Ébène", true, "3", "2", nullptr, nullptr, "Dreamer", nullptr},
    {33, TRarity::rtFixed, 0, TCardType::ctSupport, TFaction::fcYogSothoth, "Âbaque des Sphères", "", true, "2", nullptr, nullptr, nullptr, "Relic", nullptr},
    {39, TRarity::rtFixed, 0, TCardType::ctCharacter, TFaction::fcSilverTwilight, "Mirror-Bound Initiate", "", false, "2", "*", nullptr, nullptr, "Initiate\\Twilight",
     "This character's skill is equal to the skill of a character you control.[ITALIC]"},
};
// clang-format on

// Subtypes by the card type that carries them.
const std::vector<int> CharacterSubtypes = {
    1,  3,  5,  6,  8,  10, 11, 12, 13, 14, 16, 18, 20, 25, 27, 28, 29, 30, 31, 32, 33, 34,
    35, 36, 43, 46, 47, 48, 49, 50, 52, 53, 56, 59, 60, 61, 63, 65, 67, 69, 72, 73, 74};
// The rotation over this list makes sure every support subtype is used as some card's first
// subtype.
const std::vector<int> SupportSubtypes = {2,  4,  7,  9,  15, 22, 37, 38, 39,
                                          40, 44, 45, 55, 57, 62, 68, 70, 71};
const std::vector<int> EventSubtypes = {19, 23, 26, 58, 64, 66};
// Shares 19, 23 and 26 with the event list and 24 with the story list.
const std::vector<int> ConspiracySubtypes = {19, 23, 24, 26};
const std::vector<int> StorySubtypes = {17, 21, 24, 39, 41, 42, 51, 54};

// Resolved to ability indexes in the generator's constructor, so an unknown code throws before any
// card is made. It feeds a rotation, so every code is used once per cycle of story cards.
const char *const StoryAbilityCodes[] = {"AddStoryWin",
                                         "AddSuccessToken",
                                         "DrawCard",
                                         "DestroyChar",
                                         "WoundChar",
                                         "AddInsane",
                                         "ReadyChar",
                                         "ExhaustChar",
                                         "RevealHand",
                                         "ChooseStory",
                                         "ExchangeStory",
                                         "TriggerStory",
                                         "RemSuccessToken",
                                         "MoveSuccessToken",
                                         "HandToDiscard",
                                         "DeckToHand",
                                         "DiscardToHand",
                                         "AddResource",
                                         "DrainDomain",
                                         "RefreshDomain",
                                         "StackSuccessToken",
                                         "PreventStoryPlay",
                                         "ChangeStruggleOrder",
                                         "AddStruggle",
                                         "RemStruggle",
                                         "WinStruggle",
                                         "IncreaseSuccessLimit",
                                         "DecreaseSuccessLimit",
                                         "AddSkillCheck",
                                         "RemSkillCheck",
                                         "PayToCommit",
                                         "ForceCommit",
                                         "ExhaustCommit"};
// Unlike the story codes, these go through Pick rather than a rotation, so whether every one
// appears depends on the seed.
const char *const DomainAbilityCodes[] = {"AddResource",      "DrainDomain",  "RefreshDomain",
                                          "MoveResource",     "DomainToHand", "CostReduction",
                                          "AddResourceMatch", "CostNoMatch"};

// Keeps the order of the codes. AbilityIndex results of 0 or below count as unknown and throw,
// naming the code.
std::vector<int> AbilityIndexes(const char *const *codes, size_t n) {
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) {
        int a = AbilityIndex(codes[i]);
        if (a <= 0)
            throw EAppError(std::string("Unknown ability code in the sample plan: ") + codes[i]);
        out.push_back(a);
    }
    return out;
}

// Struggle icon letters in their usual order.
const char IconOrder[4] = {'T', 'C', 'A', 'I'};

// Ranks each letter by its position in IconOrder; a letter not in the table ranks 4 and goes last.
// Because the sort is stable, "IATC" becomes "TCAI" and "CIC" becomes "CCI".
std::string SortedIcons(std::string letters) {
    std::stable_sort(letters.begin(), letters.end(), [](char a, char b) {
        auto rank = [](char c) {
            return static_cast<int>(std::find(IconOrder, IconOrder + 4, c) - IconOrder);
        };
        return rank(a) < rank(b);
    });
    return letters;
}

// ---------------------------------------------------------------------------------------
// Collector numbers: each image folder numbers its cards, common, uncommon and rare cards
// in one series and every other rarity in a series of its own, so that no two cards share
// a picture path, an image key or an ID.

class TNumberPool {
  public:
    // Each used vector holds MaxNumber + 1 entries, so numbers 1..4095 index it directly and entry
    // 0 is never set.
    static constexpr int MaxNumber = 4095;

    // Must run before any Take on the same series. Take skips only numbers already marked, so a
    // later Reserve of a taken number throws as a duplicate.
    void Reserve(int extension, int rarity, int number) {
        auto &used = Used(extension, rarity);
        if (number < 1 || number > MaxNumber || used[static_cast<size_t>(number)])
            throw EAppError("Sample plan error: collector number used twice");
        used[static_cast<size_t>(number)] = true;
    }

    // The cursor in m_next starts at the map's default 0 and is raised to 1. It then walks past
    // marked numbers. For example, with 1..10 reserved the first call returns 11 and the next
    // returns 12, because 11 is now marked and skipped.
    int Take(int extension, int rarity) {
        std::string key = Key(extension, rarity);
        auto &used = Used(extension, rarity);
        // The cursor is never moved back, so numbers below it stay unused even if they are free.
        int &next = m_next[key];
        if (next < 1)
            next = 1;
        while (next <= MaxNumber && used[static_cast<size_t>(next)])
            ++next;
        if (next > MaxNumber)
            throw EAppError("Too many sample cards for one image folder");
        used[static_cast<size_t>(next)] = true;
        return next;
    }

    // Common, uncommon and rare share one series per folder ("folder|CUR"), and every other rarity
    // gets its own. Extensions mapped to the same image folder therefore share a series and can
    // never collide.
    static std::string Key(int extension, int rarity) {
        bool series = rarity == TRarity::rtCommon || rarity == TRarity::rtUncommon ||
                      rarity == TRarity::rtRare;
        return std::string(ExtensionImageFolder(extension)) + "|" +
               (series ? "CUR" : RarityLetter(rarity));
    }

  private:
    // Allocates the bit vector on first use of a key, so a series costs memory only once a card of
    // it appears.
    std::vector<bool> &Used(int extension, int rarity) {
        auto &v = m_used[Key(extension, rarity)];
        if (v.empty())
            v.assign(MaxNumber + 1, false);
        return v;
    }
    std::map<std::string, std::vector<bool>> m_used;
    std::map<std::string, int> m_next;
};

// A shuffled cycle over a set of values: every value comes once before any comes twice.
class TRotation {
  public:
    // Shuffles once. After each full cycle Next repeats the same order, with no fresh shuffle.
    TRotation(std::vector<int> values, TSampleRandom &rng) : m_values(std::move(values)) {
        rng.Shuffle(m_values);
    }
    // Returns values in shuffled order, wrapping to the start after the last one.
    int Next() {
        int v = m_values[m_pos];
        m_pos = (m_pos + 1) % m_values.size();
        return v;
    }

  private:
    std::vector<int> m_values;
    size_t m_pos = 0;
};

// FNV-1a: a hash that is the same with every standard library.
uint64_t TitleHash(std::string_view text) {
    // These are the standard 64-bit FNV-1a offset basis and prime. Each byte is XORed in, then
    // multiplied, with wraparound on overflow.
    uint64_t h = 0xCBF29CE484222325ull;
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h;
}

// Both ends are included; Iota(1, KeywordCount - 1) leaves out index 0.
std::vector<int> Iota(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// ---------------------------------------------------------------------------------------
// The generator

class TSampleGenerator {
  public:
    // Members are initialised in declaration order, m_rng first, then each rotation shuffling from
    // it in turn. Reordering these members or the rotations changes every card list for a given
    // seed. The domain abilities are not shuffled.
    explicit TSampleGenerator(const TSampleOptions &options)
        : m_options(options), m_rng(options.Seed), m_characterSubtypes(CharacterSubtypes, m_rng),
          m_supportSubtypes(SupportSubtypes, m_rng), m_eventSubtypes(EventSubtypes, m_rng),
          m_conspiracySubtypes(ConspiracySubtypes, m_rng), m_storySubtypes(StorySubtypes, m_rng),
          m_keywords(Iota(1, KeywordCount - 1), m_rng),
          m_abilities(Iota(1, AbilityCount - 1), m_rng),
          m_storyAbilities(AbilityIndexes(StoryAbilityCodes, std::size(StoryAbilityCodes)), m_rng),
          m_domainAbilities(AbilityIndexes(DomainAbilityCodes, std::size(DomainAbilityCodes))) {
        // Keeps drawing until 64 distinct names exist; duplicate draws are thrown away and use up
        // random values.
        while (m_illustrators.size() < 64) {
            std::string name = MakePersonName(m_rng);
            if (std::find(m_illustrators.begin(), m_illustrators.end(), name) ==
                m_illustrators.end())
                m_illustrators.push_back(name);
        }
    }

    std::vector<TSampleCard> Run();

  private:
    std::vector<int> FillerCounts(const std::vector<int> &fixedCounts);
    void GenerateExtension(int e, int fillers);
    TSampleCard Base(int extension, int rarity, int number);
    void MakeDeckCard(TSampleCard &c, int cardType, int faction);
    void MakeStory(TSampleCard &c);
    void MakeDomain(TSampleCard &c);
    void FinishTexts(TSampleCard &c, const char *leadText);
    void ApplySignature(TSampleCard &c, const TSignature &s);
    bool TryReprint(int e, int rarity);
    int RandomFaction();
    void Finalize();
    void Check() const;

    // Held by reference, so the options must outlive the generator; GenerateSampleCards keeps them
    // for the whole call.
    const TSampleOptions &m_options;
    TSampleRandom m_rng;
    TNumberPool m_numbers;
    TRotation m_characterSubtypes, m_supportSubtypes, m_eventSubtypes, m_conspiracySubtypes,
        m_storySubtypes;
    TRotation m_keywords, m_abilities, m_storyAbilities;
    std::vector<int> m_domainAbilities;
    std::vector<std::string> m_illustrators;
    std::vector<TSampleCard> m_cards;
    // For each extension, the m_cards indexes of its original deck cards, the only reprint
    // sources. The indexes stay valid because Finalize sorts m_cards only after all extensions are
    // generated.
    std::vector<std::vector<size_t>> m_originals = std::vector<std::vector<size_t>>(ExtensionCount);
    // Holds hashes, not titles, so two different titles with the same hash also count as taken.
    std::unordered_set<uint64_t> m_titles;  // hashes of the titles given so far
    std::vector<std::string> m_uniqueNames; // titles of the unique characters so far
    // Cleared at the start of each extension, so one source can be reprinted again by a later
    // extension.
    std::unordered_set<size_t> m_reprinted; // sources reprinted in the current extension
    // Raw group numbers in order of creation; Finalize renumbers them 1, 2, ... by first
    // appearance in the sorted list.
    int m_nextGroup = 1;
};

// Index 0 has weight 0 and is never returned. Indexes 1 to 8 each get 11 of 96, and the last gets
// 8 of 96.
int TSampleGenerator::RandomFaction() {
    // The eight factions evenly, neutral cards a little less often.
    return m_rng.Weighted({0, 11, 11, 11, 11, 11, 11, 11, 11, 8});
}

// The ID is prefix, rarity letter and number; for example, extension 19 with rtFixed and number
// 156 gives "CSF156".
TSampleCard TSampleGenerator::Base(int extension, int rarity, int number) {
    TSampleCard c;
    c.Extension = extension;
    c.Rarity = rarity;
    c.Number = number;
    c.SeriesIcon = SetTable[ExtensionSet(extension)].SeriesIcon;
    c.ID = std::string(Plans[extension].IdPrefix) + RarityLetter(rarity) + std::to_string(number);
    return c;
}

void TSampleGenerator::MakeDeckCard(TSampleCard &c, int cardType, int faction) {
    TSampleRandom &r = m_rng;
    c.CardType = cardType;
    c.Faction = faction;
    // Extensions 13 and later can have Steadfast letters but never the Arkham mark; earlier ones
    // the reverse.
    const bool lcg = c.Extension >= 13;

    // Uniqueness and subtypes
    if (cardType == TCardType::ctCharacter)
        c.Unique = r.Chance(550);
    else if (cardType == TCardType::ctSupport)
        c.Unique = r.Chance(200);
    // The first subtype comes from the rotation, which gives coverage. A second is drawn from the
    // whole pool and dropped if it equals the first, so a card has zero to two distinct subtypes.
    auto addSubtypes = [&](TRotation &rotation, const std::vector<int> &pool, int chanceFirst,
                           int chanceSecond) {
        if (!r.Chance(chanceFirst))
            return;
        c.Subtypes.push_back(rotation.Next());
        if (r.Chance(chanceSecond)) {
            int s = r.Pick(pool);
            if (s != c.Subtypes[0])
                c.Subtypes.push_back(s);
        }
    };
    switch (cardType) {
    case TCardType::ctCharacter:
        addSubtypes(m_characterSubtypes, CharacterSubtypes, 1000, 350);
        break;
    case TCardType::ctSupport:
        addSubtypes(m_supportSubtypes, SupportSubtypes, 700, 150);
        break;
    case TCardType::ctEvent:
        // A second chance of 0 means events and conspiracies have at most one subtype.
        addSubtypes(m_eventSubtypes, EventSubtypes, 450, 0);
        break;
    default:
        addSubtypes(m_conspiracySubtypes, ConspiracySubtypes, 400, 0);
        break;
    }
    // Subtype 74 always forces resource kind 2. Otherwise supports and events get kind 1 about
    // three times in a hundred.
    if (std::find(c.Subtypes.begin(), c.Subtypes.end(), 74) != c.Subtypes.end())
        c.ResourceKind = 2;
    else if ((cardType == TCardType::ctSupport || cardType == TCardType::ctEvent) && r.Chance(30))
        c.ResourceKind = 1;

    // Cost, skill and icons
    int cost = 0;
    switch (cardType) {
    case TCardType::ctCharacter: {
        // The weights give index 0..6 as the cost. Skill is cost ±1 clamped to 0..6, so cost 0
        // gives skill 0 or 1 and cost 6 gives 5 or 6.
        cost = r.Weighted({5, 18, 26, 22, 14, 9, 6});
        int skill = std::clamp(cost + r.Range(-1, 1), 0, 6);
        c.Cost = r.Chance(8) ? "X" : std::to_string(cost);
        // About 6‰ of characters have a variable skill, half "X" and half "*"; the numeric skill
        // is then unused.
        c.Skill = r.Chance(6) ? (r.Chance(500) ? "X" : "*") : std::to_string(skill);
        // The icon count grows with the cost. Cost 0 gives 0–1 icons, cost 3 gives 0–2 (1 + 3/2),
        // and cost 6 or more reaches the limit of 4. Letters may repeat.
        int n = cost == 0 ? r.Below(2) : r.Range(0, std::min(4, 1 + cost / 2));
        std::string icons;
        for (int i = 0; i < n; ++i)
            icons.push_back(IconOrder[r.Below(4)]);
        c.Icons = SortedIcons(icons);
        break;
    }
    case TCardType::ctSupport:
        cost = r.Weighted({15, 30, 28, 17, 10});
        c.Cost = std::to_string(cost);
        break;
    case TCardType::ctEvent:
        cost = r.Weighted({30, 35, 25, 10});
        c.Cost = r.Chance(30) ? "X" : std::to_string(cost);
        break;
    // Conspiracies keep cost 0, so the Steadfast test below never passes for them.
    default: { // conspiracy: struggles like a story
        std::string icons;
        for (int i = 0, n = r.Range(2, 4); i < n; ++i)
            icons.push_back(IconOrder[r.Below(4)]);
        c.Icons = SortedIcons(icons);
        break;
    }
    }

    // Keywords
    if (cardType == TCardType::ctCharacter) {
        // The number of keywords is 0, 1 or 2 in the ratio 55:35:10. The second is random and
        // dropped if it equals the first.
        int n = r.Weighted({55, 35, 10});
        if (n > 0)
            c.Keywords.push_back(m_keywords.Next());
        if (n > 1) {
            int k = r.Range(1, KeywordCount - 1);
            if (k != c.Keywords[0])
                c.Keywords.push_back(k);
        }
    } else if (cardType == TCardType::ctEvent && r.Chance(200)) {
        c.Keywords.push_back(KeywordIndex("Fast"));
    } else if (cardType == TCardType::ctSupport && r.Chance(50)) {
        c.Keywords.push_back(KeywordIndex(r.Chance(500) ? "Loyal" : "Night"));
    }

    // Abilities
    int nAbilities = 1;
    switch (cardType) {
    case TCardType::ctCharacter:
        // The number of abilities is the index drawn: characters and supports can have none,
        // events never do, and conspiracies always get one.
        nAbilities = r.Weighted({15, 60, 25});
        break;
    case TCardType::ctSupport:
        nAbilities = r.Weighted({5, 75, 20});
        break;
    case TCardType::ctEvent:
        nAbilities = r.Weighted({0, 70, 30});
        break;
    default:
        nAbilities = 1;
        break;
    }
    for (int i = 0; i < nAbilities; ++i) {
        // Only the first ability comes from the rotation. A random second that repeats the first
        // is skipped, so the count can fall below the drawn number.
        int a = i == 0 ? m_abilities.Next() : r.Range(1, AbilityCount - 1);
        if (std::find(c.Abilities.begin(), c.Abilities.end(), a) == c.Abilities.end())
            c.Abilities.push_back(a);
    }

    // Marks and legality
    c.Arkham = !lcg && r.Chance(70);
    // The test uses the numeric cost even when the shown cost became "X". Passing cards get their
    // faction's letter, a second letter at cost 4 or more (85% their own), and a third own letter
    // at cost 5 or more, so 1–3 letters.
    if (lcg && faction >= TFaction::fcAgency && faction <= TFaction::fcShubNiggurath && cost >= 2 &&
        r.Chance(350)) {
        char own = FactionTable[faction].SteadfastLetter;
        c.Steadfast.push_back(own);
        if (cost >= 4 && r.Chance(300))
            c.Steadfast.push_back(
                r.Chance(850) ? own
                              : FactionTable[r.Range(TFaction::fcAgency, TFaction::fcShubNiggurath)]
                                    .SteadfastLetter);
        if (cost >= 5 && r.Chance(100))
            c.Steadfast.push_back(own);
    }
    // "No" is drawn only when Restricted was not, so it is rarer than its 3‰ suggests.
    if (r.Chance(6))
        c.Legality = "Restricted";
    else if (r.Chance(3))
        c.Legality = "No";
}

// 75% of stories show all four icons "TCAI"; the rest show 3–5 random letters, sorted and possibly
// repeated.
void TSampleGenerator::MakeStory(TSampleCard &c) {
    TSampleRandom &r = m_rng;
    c.CardType = TCardType::ctStory;
    c.Faction = TFaction::fcUnknown;
    if (r.Chance(750)) {
        c.Icons = "TCAI";
    } else {
        std::string icons;
        for (int i = 0, n = r.Range(3, 5); i < n; ++i)
            icons.push_back(IconOrder[r.Below(4)]);
        c.Icons = SortedIcons(icons);
    }
    if (r.Chance(700)) {
        std::string boost;
        // The count is 1–3 (weight 0 for none), but repeated letters are skipped, so a boost can
        // end up shorter.
        for (int i = 0, n = r.Weighted({0, 55, 35, 10}); i < n; ++i) {
            char l = IconOrder[r.Below(4)];
            if (boost.find(l) == std::string::npos)
                boost.push_back(l);
        }
        c.StoryIcons = SortedIcons(boost);
    }
    if (r.Chance(600))
        c.Subtypes.push_back(m_storySubtypes.Next());
    // The first ability always comes from the rotation, so story cards use every story ability
    // code once per cycle. The optional second is also taken from it and kept unless it equals the
    // first.
    c.Abilities.push_back(m_storyAbilities.Next());
    if (r.Chance(300)) {
        int a = m_storyAbilities.Next();
        if (a != c.Abilities[0])
            c.Abilities.push_back(a);
    }
    // Only the stories of extensions 1 and 3 can carry the Arkham mark.
    c.Arkham = (c.Extension == 1 || c.Extension == 3) && r.Chance(300);
}

// Domains are always neutral; 60% get one ability picked from the domain list.
void TSampleGenerator::MakeDomain(TSampleCard &c) {
    c.CardType = TCardType::ctDomain;
    c.Faction = TFaction::fcNeutral;
    if (m_rng.Chance(600))
        c.Abilities.push_back(m_rng.Pick(m_domainAbilities));
}

void TSampleGenerator::FinishTexts(TSampleCard &c, const char *leadText) {
    TSampleRandom &r = m_rng;
    // Titles are kept distinct where possible, except that now and then a unique character
    // is another version of an earlier one: same name, other subtitle, same title key.
    if (c.CardType == TCardType::ctCharacter && c.Unique && !m_uniqueNames.empty() &&
        r.Chance(40)) {
        // The generated title is replaced by an earlier unique name and its hash is not recorded,
        // so the title repeats on purpose. Finalize then gives both cards the same TitleKey. The
        // subtitle MakeTitle left is kept, or a role is drawn when it is empty.
        MakeTitle(c, r);
        c.Title = r.Pick(m_uniqueNames);
        if (c.Subtitle.empty())
            c.Subtitle = r.Pick(Words().Roles);
    } else {
        // Up to six titles are tried. If every one collides, the last is kept anyway as a
        // duplicate and is not added to m_uniqueNames.
        for (int attempt = 0; attempt < 6; ++attempt) {
            MakeTitle(c, r);
            if (m_titles.insert(TitleHash(c.Title)).second) {
                if (c.CardType == TCardType::ctCharacter && c.Unique)
                    m_uniqueNames.push_back(c.Title);
                break;
            }
        }
    }
    // MakeGameText sees the card with its final title; signatures have their title set only after
    // this call.
    c.GameText = MakeGameText(c, r);
    if (leadText)
        c.GameText = Utf8ToCp1252(leadText) + (c.GameText.empty() ? "" : " [BR] " + c.GameText);
    // Stories get flavour text 50% of the time, domains 30%, and deck cards 45%.
    int flavorChance = c.CardType == TCardType::ctStory    ? 500
                       : c.CardType == TCardType::ctDomain ? 300
                                                           : 450;
    if (r.Chance(flavorChance))
        c.FlavorText = MakeFlavorText(c, r);
    if (r.Chance(30))
        c.Erratum = MakeErratum(c, r);
    // About 98% of cards get an illustrator from the 64 made in the constructor.
    if (!r.Chance(20))
        c.Illustrator = r.Pick(m_illustrators);
}

// Runs after MakeDeckCard, so the generated card is overwritten field by field. The title and
// subtitle are set last, after FinishTexts, which then hashes a title that is discarded.
void TSampleGenerator::ApplySignature(TSampleCard &c, const TSignature &s) {
    c.Unique = s.Unique;
    c.Faction = s.Faction;
    if (s.Cost)
        c.Cost = s.Cost;
    if (s.Skill)
        c.Skill = s.Skill;
    if (s.Legality)
        c.Legality = s.Legality;
    if (s.Ability) {
        int a = AbilityIndex(s.Ability);
        c.Abilities.erase(std::remove(c.Abilities.begin(), c.Abilities.end(), a),
                          c.Abilities.end());
        c.Abilities.insert(c.Abilities.begin(), a);
    }
    if (s.Subtypes) {
        c.Subtypes.clear();
        std::string_view keys = s.Subtypes;
        while (!keys.empty()) {
            size_t cut = keys.find('\\');
            c.Subtypes.push_back(SubtypeIndex(keys.substr(0, cut)));
            keys = cut == std::string_view::npos ? std::string_view() : keys.substr(cut + 1);
        }
        if (c.ResourceKind == 2)
            c.ResourceKind = 0; // the Zoog resource goes with the subtype
    }
    // Characters whose drawn icon count was 0 get "CI", so no signature character is left without
    // icons.
    if (c.CardType == TCardType::ctCharacter && c.Icons.empty())
        c.Icons = "CI";
    FinishTexts(c, s.Text);
    c.Title = Utf8ToCp1252(s.Title);
    c.Subtitle = Utf8ToCp1252(s.Subtitle);
    // Recording the signature title keeps later generated cards from taking it.
    m_titles.insert(TitleHash(c.Title));
}

// A new printing of an earlier card, when the plan allows one and a card is left to reprint.
bool TSampleGenerator::TryReprint(int e, int rarity) {
    const TExtensionPlan &plan = Plans[e];
    if (plan.ReprintPerMille <= 0 || !m_rng.Chance(plan.ReprintPerMille))
        return false;
    // For example, row 2 has ReprintFrom 0 and ReprintTo 1, so it draws from extensions 0 and 1.
    // Row 46 sees only extension 13.
    const int last = std::min(plan.ReprintTo, e - 1);
    size_t poolSize = 0;
    for (int s = plan.ReprintFrom; s <= last; ++s)
        poolSize += m_originals[static_cast<size_t>(s)].size();
    if (poolSize == 0)
        return false;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // The k-th original card of the source extensions, taken in extension order.
        size_t k = static_cast<size_t>(m_rng.Next() % poolSize);
        int s = plan.ReprintFrom;
        while (k >= m_originals[static_cast<size_t>(s)].size())
            k -= m_originals[static_cast<size_t>(s++)].size();
        size_t src = m_originals[static_cast<size_t>(s)][k];
        // Another extension's copy of the same source is skipped; after six failed draws the
        // filler becomes a new card instead.
        if (!m_reprinted.insert(src).second)
            continue; // an extension prints a card only once

        // The reprint keeps the source's title, texts, stats and title; it gets a fresh ID,
        // number, series icon and rarity from this extension.
        TSampleCard c = m_cards[src];
        int number = m_numbers.Take(e, rarity);
        TSampleCard fresh = Base(e, rarity, number);
        c.ID = fresh.ID;
        c.Extension = e;
        c.SeriesIcon = fresh.SeriesIcon;
        c.Rarity = rarity;
        c.Number = number;
        bool premium =
            rarity == TRarity::rtPremiumInvestigator || rarity == TRarity::rtPremiumMythos;
        bool sourcePremium = m_cards[src].Rarity == TRarity::rtPremiumInvestigator ||
                             m_cards[src].Rarity == TRarity::rtPremiumMythos;
        // 0 for a non-premium printing, 1 for a premium printing of a non-premium source, and 2
        // when both are premium.
        c.PremiumLevel = premium ? (sourcePremium ? 2 : 1) : 0;
        // Half of the reprints change their flavour text; of those, half get new text and half
        // lose it.
        if (m_rng.Chance(500))
            c.FlavorText = m_rng.Chance(500) ? MakeFlavorText(c, m_rng) : "";
        if (m_rng.Chance(300))
            c.Illustrator = m_rng.Pick(m_illustrators);
        // The source joins a group only when it is first reprinted; later reprints of it reuse
        // that group.
        if (m_cards[src].ReprintGroup < 0)
            m_cards[src].ReprintGroup = m_nextGroup++;
        c.ReprintGroup = m_cards[src].ReprintGroup;
        // Pushed directly, not through add, so a reprint never becomes a source for later
        // extensions.
        m_cards.push_back(std::move(c));
        return true;
    }
    return false;
}

// Builds the extension's cards in a fixed order: fixed ranges, signatures, promos, extra stories,
// then fillers. Fillers run last so numbered slots are already taken and reprints can draw from
// this extension's sources only when an earlier one is not required.
void TSampleGenerator::GenerateExtension(int e, int fillers) {
    const TExtensionPlan &plan = Plans[e];
    m_reprinted.clear();
    // Only deck cards added as originals become reprint sources; stories and domains are left out
    // even when original is true.
    auto add = [this](TSampleCard &&c, bool original) {
        m_cards.push_back(std::move(c));
        if (original && m_cards.back().CardType != TCardType::ctStory &&
            m_cards.back().CardType != TCardType::ctDomain)
            m_originals[static_cast<size_t>(m_cards.back().Extension)].push_back(m_cards.size() -
                                                                                 1);
    };

    for (const auto &range : FixedRanges) {
        if (range.Extension != e)
            continue;
        for (int i = 0; i < range.Count; ++i) {
            TSampleCard c = Base(e, range.Rarity, range.First + i);
            if (range.CardType == TCardType::ctStory)
                MakeStory(c);
            else
                MakeDomain(c);
            FinishTexts(c, nullptr);
            add(std::move(c), false);
        }
    }
    for (const auto &s : Signatures) {
        if (s.Extension != e)
            continue;
        // Numbered signatures were reserved in Run; the others take the next free number of their
        // series here.
        int number = s.Number > 0 ? s.Number : m_numbers.Take(e, s.Rarity);
        TSampleCard c = Base(e, s.Rarity, number);
        MakeDeckCard(c, s.CardType, s.Faction);
        ApplySignature(c, s);
        add(std::move(c), true);
    }
    for (int i = 0; i < plan.Promos; ++i) {
        TSampleCard c = Base(e, TRarity::rtPromo, m_numbers.Take(e, TRarity::rtPromo));
        MakeDeckCard(c, m_rng.Chance(600) ? TCardType::ctCharacter : TCardType::ctSupport,
                     RandomFaction());
        FinishTexts(c, nullptr);
        add(std::move(c), true);
    }
    for (int i = 0; i < plan.ExtraStories; ++i) {
        TSampleCard c = Base(e, TRarity::rtStory, m_numbers.Take(e, TRarity::rtStory));
        MakeStory(c);
        FinishTexts(c, nullptr);
        add(std::move(c), false);
    }
    for (int i = 0; i < fillers; ++i) {
        int rarity = TRarity::rtFixed;
        switch (plan.Kind) {
        case 'B':
            // Adds the drawn index 0, 1 or 2 to rtCommon, which needs rtCommon, rtUncommon and
            // rtRare to be consecutive values.
            rarity = TRarity::rtCommon + m_rng.Weighted({45, 33, 22});
            break;
        case 'I':
            rarity = TRarity::rtPremiumInvestigator;
            break;
        case 'M':
            rarity = TRarity::rtPremiumMythos;
            break;
        case 'Y':
            rarity = TRarity::rtYithian;
            break;
        default:
            rarity = TRarity::rtFixed;
            break;
        }
        // A successful reprint uses up this filler slot, which keeps the total equal to the
        // planned count.
        if (TryReprint(e, rarity))
            continue;
        TSampleCard c = Base(e, rarity, m_numbers.Take(e, rarity));
        int type = TCardType::ctCharacter;
        // The card type is drawn as 45:22:25:4 for character, support, event and conspiracy.
        switch (m_rng.Weighted({45, 22, 25, 4})) {
        case 0:
            type = TCardType::ctCharacter;
            break;
        case 1:
            type = TCardType::ctSupport;
            break;
        case 2:
            type = TCardType::ctEvent;
            break;
        default:
            type = TCardType::ctConspiracy;
            break;
        }
        // Conspiracies are neutral 60% of the time; all other types use RandomFaction.
        int faction = type == TCardType::ctConspiracy && m_rng.Chance(600) ? TFaction::fcNeutral
                                                                           : RandomFaction();
        MakeDeckCard(c, type, faction);
        FinishTexts(c, nullptr);
        // Now and then a card whose other printings are not in the list: a group of one.
        if (m_rng.Chance(3))
            c.ReprintGroup = m_nextGroup++;
        add(std::move(c), true);
    }
}

// How many generated cards each extension gets: by weight, every planned extension at
// least one, and no image folder past the 4095 collector numbers it can hold.
std::vector<int> TSampleGenerator::FillerCounts(const std::vector<int> &fixedCounts) {
    int fixedTotal = 0;
    for (int n : fixedCounts)
        fixedTotal += n;
    // Fixed cards come out of the requested count; the rest are fillers.
    int total = m_options.CardCount - fixedTotal;

    // Counts weighted rows per image folder, so the rows sharing a folder split its number space
    // evenly.
    std::map<std::string, int> sharers;
    for (int e = 0; e < ExtensionCount; ++e)
        if (Plans[e].Weight > 0)
            ++sharers[ExtensionImageFolder(e)];
    std::vector<int64_t> caps(ExtensionCount, 0);
    std::vector<int> counts(ExtensionCount, 0);
    int planned = 0;
    for (int e = 0; e < ExtensionCount; ++e) {
        if (Plans[e].Weight <= 0)
            continue;
        // The cap is the folder's share of 3900 minus the row's fixed cards. For example, two
        // weighted rows in one folder, one with 10 fixed cards, get 1950 − 10 = 1940 fillers at
        // most.
        caps[static_cast<size_t>(e)] =
            3900 / sharers[ExtensionImageFolder(e)] - fixedCounts[static_cast<size_t>(e)];
        counts[static_cast<size_t>(e)] = 1;
        ++planned;
    }
    // Every weighted row already holds one filler; too few cards for that throws.
    int64_t remaining = total - planned;
    if (remaining < 0)
        throw EAppError("Too few cards for the sample plan");
    std::vector<bool> capped(ExtensionCount, false);
    // Each pass caps any row whose weighted share would pass its cap, fixes it at the cap and
    // removes its weight; passes repeat until none is over.
    for (;;) {
        int64_t weightSum = 0;
        for (int e = 0; e < ExtensionCount; ++e)
            if (Plans[e].Weight > 0 && !capped[static_cast<size_t>(e)])
                weightSum += Plans[e].Weight;
        // When every row is capped, no room is left for the remaining cards.
        if (weightSum == 0)
            throw EAppError("Too many cards for the sample plan");
        bool changed = false;
        for (int e = 0; e < ExtensionCount; ++e) {
            size_t i = static_cast<size_t>(e);
            if (Plans[e].Weight <= 0 || capped[i])
                continue;
            // For example, remaining 1000, weight 20 and weight sum 4000 give 1 + 5 = 6, which is
            // then compared to the cap.
            if (1 + remaining * Plans[e].Weight / weightSum > caps[i]) {
                capped[i] = true;
                remaining -= caps[i] - counts[i];
                counts[i] = static_cast<int>(caps[i]);
                changed = true;
            }
        }
        if (changed)
            continue;
        // Shares by weight, the rest by largest remainder (ties to the lower extension).
        std::vector<std::pair<int64_t, int>> remainders;
        int64_t given = 0;
        for (int e = 0; e < ExtensionCount; ++e) {
            size_t i = static_cast<size_t>(e);
            if (Plans[e].Weight <= 0 || capped[i])
                continue;
            // Shares are rounded down. The remainders are stored negated so an ascending sort
            // lists the largest first, and equal remainders keep the lower extension first.
            int64_t share = remaining * Plans[e].Weight / weightSum;
            counts[i] += static_cast<int>(share);
            given += share;
            remainders.push_back({-(remaining * Plans[e].Weight % weightSum), e});
        }
        std::sort(remainders.begin(), remainders.end());
        // For example, remaining 10 over three equal weights gives 3 each plus one extra to the
        // lowest extension: 4, 3, 3.
        for (size_t k = 0; given < remaining && k < remainders.size(); ++k, ++given)
            ++counts[static_cast<size_t>(remainders[k].second)];
        return counts;
    }
}

// The count check runs before anything else, so out-of-range requests throw before any random
// value is drawn.
std::vector<TSampleCard> TSampleGenerator::Run() {
    if (m_options.CardCount < SampleMinCardCount || m_options.CardCount > SampleMaxCardCount)
        throw EAppError("The number of sample cards must lie between " +
                        std::to_string(SampleMinCardCount) + " and " +
                        std::to_string(SampleMaxCardCount));

    std::vector<int> fixedCounts(ExtensionCount, 0);
    // Reserving every fixed number before FillerCounts and generation is what lets Take avoid them
    // later.
    for (const auto &r : FixedRanges) {
        fixedCounts[static_cast<size_t>(r.Extension)] += r.Count;
        for (int i = 0; i < r.Count; ++i)
            m_numbers.Reserve(r.Extension, r.Rarity, r.First + i);
    }
    for (const auto &s : Signatures) {
        // Signatures count as fixed cards whether or not they have a number.
        ++fixedCounts[static_cast<size_t>(s.Extension)];
        if (s.Number > 0)
            m_numbers.Reserve(s.Extension, s.Rarity, s.Number);
    }
    for (int e = 0; e < ExtensionCount; ++e)
        fixedCounts[static_cast<size_t>(e)] += Plans[e].Promos + Plans[e].ExtraStories;

    std::vector<int> fillers = FillerCounts(fixedCounts);
    // Fixed cards plus fillers equal CardCount, and reprints only replace fillers, so this reserve
    // is exact.
    m_cards.reserve(static_cast<size_t>(m_options.CardCount));
    for (int e = 0; e < ExtensionCount; ++e)
        GenerateExtension(e, fillers[static_cast<size_t>(e)]);
    Finalize();
    // Check runs after Finalize, on the sorted list with its final keys.
    Check();
    return std::move(m_cards);
}

// Card list order, title keys and reprint group numbers.
void TSampleGenerator::Finalize() {
    // Common, uncommon and rare share one rank, so within an extension they sort together by
    // number, followed by each other rarity by number.
    auto rank = [](const TSampleCard &c) {
        bool series = c.Rarity == TRarity::rtCommon || c.Rarity == TRarity::rtUncommon ||
                      c.Rarity == TRarity::rtRare;
        return series ? TRarity::rtCommon : c.Rarity;
    };
    // The keys are unique (one collector number per series of an extension), so the order
    // does not depend on the sort algorithm.
    std::sort(m_cards.begin(), m_cards.end(), [&rank](const TSampleCard &a, const TSampleCard &b) {
        if (a.Extension != b.Extension)
            return a.Extension < b.Extension;
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return a.Number < b.Number;
    });

    std::map<std::string, int> titleKeys;
    std::map<int, int> groups;
    for (auto &c : m_cards) {
        // Keys are numbered from 1 in order of first appearance in the sorted list. Reprints and
        // repeated unique names share a title, so they share a key.
        auto [t, newTitle] = titleKeys.emplace(c.Title, static_cast<int>(titleKeys.size()) + 1);
        (void)newTitle;
        c.TitleKey = t->second;
        // Negative means no group; the rest are renumbered 1, 2, ... in order of first appearance.
        if (c.ReprintGroup >= 0) {
            auto [g, newGroup] =
                groups.emplace(c.ReprintGroup, static_cast<int>(groups.size()) + 1);
            (void)newGroup;
            c.ReprintGroup = g->second;
        }
    }
    // The last card of the list carries a group of its own: a printing whose other
    // printings are not in the list.
    if (!m_cards.empty() && m_cards.back().ReprintGroup < 0)
        m_cards.back().ReprintGroup = static_cast<int>(groups.size()) + 1;
}

// Guards against plan mistakes: the IDs other parts of the program rely on must exist.
void TSampleGenerator::Check() const {
    // Maps each ID to its type; a second card with the same ID throws.
    std::map<std::string, int> types;
    for (const auto &c : m_cards)
        if (!types.emplace(c.ID, c.CardType).second)
            throw EAppError("Sample card ID used twice: " + c.ID);
    // Kind 0 is skipped; each other kind's default domain IDs must exist with the domain type.
    for (int k = 1; k < DomainKindCount; ++k)
        for (const char *id : DomainKindTable[k].DefaultDomainIDs) {
            auto it = types.find(id);
            if (it == types.end() || it->second != TCardType::ctDomain)
                throw EAppError(std::string("Sample domain card missing: ") + id);
        }
    // Confirms that FillerCounts and the reprint slots added up to exactly the requested count.
    if (static_cast<int>(m_cards.size()) != m_options.CardCount)
        throw EAppError("Sample card count mismatch");
}

} // namespace

// The whole list comes from one generator and its one seeded source, built from options.Seed.
std::vector<TSampleCard> GenerateSampleCards(const TSampleOptions &options) {
    TSampleGenerator generator(options);
    return generator.Run();
}

namespace {
// Joins the names with backslashes, the separator ApplySignature splits on; an empty list gives an
// empty string.
template <class F> std::string JoinIndexes(const std::vector<int> &indexes, F name) {
    std::string out;
    for (int i : indexes) {
        if (!out.empty())
            out.push_back('\\');
        out += name(i);
    }
    return out;
}
} // namespace

// The fields come in a fixed order that is the card line's column order. A negative ReprintGroup
// and an unknown faction become empty fields.
std::vector<std::string> SampleCardFields(const TSampleCard &c) {
    return {
        c.ID,
        std::to_string(c.Extension),
        std::to_string(c.SeriesIcon),
        RarityLetter(c.Rarity),
        std::to_string(c.Number),
        std::to_string(c.TitleKey),
        c.Unique ? std::string(1, UniqueMark) : std::string(),
        std::to_string(c.PremiumLevel),
        c.ReprintGroup < 0 ? std::string() : std::to_string(c.ReprintGroup),
        c.Steadfast,
        c.Title,
        c.Subtitle,
        c.Faction == TFaction::fcUnknown ? std::string() : std::string(FactionName(c.Faction)),
        CardTypeKey(c.CardType),
        JoinIndexes(c.Subtypes, SubtypeKey),
        std::to_string(c.ResourceKind),
        c.Cost,
        c.Skill,
        c.Icons,
        c.StoryIcons,
        JoinIndexes(c.Keywords, KeywordName),
        c.GameText,
        c.Erratum,
        JoinIndexes(c.Abilities, AbilityCode),
        c.Legality,
        c.Arkham ? "Yes" : "No",
        c.FlavorText,
        c.Illustrator,
    };
}

// One joined line per card, in the list order Finalize set.
std::vector<std::string> SampleCardLines(const std::vector<TSampleCard> &cards) {
    std::vector<std::string> lines;
    lines.reserve(cards.size());
    for (const auto &c : cards)
        lines.push_back(JoinCardLine(SampleCardFields(c)));
    return lines;
}

// Generates the cards, joins them into lines, builds the list text and compresses it.
std::string BuildSampleCardListData(const TSampleOptions &options) {
    return CompressCardListText(BuildCardListText(SampleCardLines(GenerateSampleCards(options))));
}
