// The game's vocabulary tables and their lookups.
#include "uCardConstants.h"

#include "uAppMethods.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---------------------------------------------------------------------------------------
// Tables. Non-ASCII texts are Windows-1252 bytes written as hex escapes.

const TExtensionInfo ExtensionTable[ExtensionCount] = {
    // Code, Name, ImageFolder, Set
    {"AE", "Arkham Edition", "01 Arkham Edition", 0},                                       // 0
    {"AE", "Arkham Edition", "01 Arkham Edition", 0},                                       // 1
    {"UT", "Unspeakable Tales", "02 Unspeakable Tales", 2},                                 // 2
    {"AP", "Arkham Premium", "03 Arkham Premium", 1},                                       // 3
    {"AP", "Arkham Premium", "03 Arkham Premium", 1},                                       // 4
    {"FR", "Forbidden Relics", "04 Forbidden Relics", 3},                                   // 5
    {"EE", "Eldritch Edition", "05 Eldritch Edition", 4},                                   // 6
    {"EE", "Eldritch Edition", "05 Eldritch Edition", 4},                                   // 7
    {"MN", "Masks of Nyarlathotep", "06 Masks of Nyarlathotep", 5},                         // 8
    {"EP", "Eldritch Premium", "07 Eldritch Premium", 6},                                   // 9
    {"EP", "Eldritch Premium", "07 Eldritch Premium", 6},                                   // 10
    {"FC", "Forgotten Cities", "08 Forgotten Cities", 7},                                   // 11
    {"EE", "Eldritch Edition Yithians", "05 Eldritch Edition", 8},                          // 12
    {"ASM", "Spawn of Madness", "09 Spawn of Madness", 9},                                  // 13
    {"AKD", "Kingsport Dreams", "10 Kingsport Dreams", 10},                                 // 14
    {"ACC", "Conspiracies of Chaos", "11 Conspiracies of Chaos", 11},                       // 15
    {"ADD", "Dunwich Denizens", "12 Dunwich Denizens", 12},                                 // 16
    {"AMM", "Mountains of Madness", "13 Mountains of Madness", 13},                         // 17
    {"AAH", "Ancient Horrors", "14 Ancient Horrors", 14},                                   // 18
    {"CS", "Core Set", "15 Core Set", 15},                                                  // 19
    {"ASL", "The Spawn of the Sleeper", "16 Summons of the Deep Cycle", 16},                // 20
    {"AHS", "The Horror Beneath the Surface", "16 Summons of the Deep Cycle", 17},          // 21
    {"AAD", "The Antediluvian Dreams", "16 Summons of the Deep Cycle", 18},                 // 22
    {"ATT", "The Terror of the Tides", "16 Summons of the Deep Cycle", 19},                 // 23
    {"ATS", "The Thing From the Shore", "16 Summons of the Deep Cycle", 20},                // 24
    {"APY", "The Path to Y'ha-nthlei", "16 Summons of the Deep Cycle", 21},                 // 25
    {"ATH", "Twilight Horror", "17 Dreamlands Cycle", 22},                                  // 26
    {"AMD", "In Memory of Day", "17 Dreamlands Cycle", 23},                                 // 27
    {"ADN", "In the Dread of Night", "17 Dreamlands Cycle", 24},                            // 28
    {"ASK", "Search for the Silver Key", "17 Dreamlands Cycle", 25},                        // 29
    {"ASD", "Sleep of the Dead", "17 Dreamlands Cycle", 26},                                // 30
    {"AJK", "Journey to Unknown Kadath", "17 Dreamlands Cycle", 27},                        // 31
    {"SOA", "Secrets of Arkham", "18 Secrets of Arkham", 28},                               // 32
    {"YWD", "Whispers in the Dark", "19 The Yuggoth Contract Cycle", 29},                   // 33
    {"YME", "Murmurs of Evil", "19 The Yuggoth Contract Cycle", 30},                        // 34
    {"YSC", "The Spoken Covenant", "19 The Yuggoth Contract Cycle", 31},                    // 35
    {"YWB", "The Wailer Below", "19 The Yuggoth Contract Cycle", 32},                       // 36
    {"YSW", "Screams from Within", "19 The Yuggoth Contract Cycle", 33},                    // 37
    {"YTC", "The Cacophony", "19 The Yuggoth Contract Cycle", 34},                          // 38
    {"OST", "The Order of the Silver Twilight", "20 The Order of the Silver Twilight", 35}, // 39
    {"RTB", "The Twilight Beckons", "21 The Rituals of the Order Cycle", 36},               // 40
    {"RPT", "Perilous Trials", "21 The Rituals of the Order Cycle", 37},                    // 41
    {"RIF", "Initiations of the Favored", "21 The Rituals of the Order Cycle", 38},         // 42
    {"RAA", "Aspirations of Ascension", "21 The Rituals of the Order Cycle", 39},           // 43
    {"RGS", "The Gleaming Spiral", "21 The Rituals of the Order Cycle", 40},                // 44
    {"RTC", "That Which Consumes", "21 The Rituals of the Order Cycle", 41},                // 45
    {"FLS", "Spawn of Madness", "22 Forgotten Lore Cycle", 42},                             // 46
    {"FLK", "Kingsport Dreams", "22 Forgotten Lore Cycle", 43},                             // 47
    {"FLC", "Conspiracies of Chaos", "22 Forgotten Lore Cycle", 44},                        // 48
    {"FLD", "Dunwich Denizens", "22 Forgotten Lore Cycle", 45},                             // 49
    {"FLM", "The Mountains of Madness", "22 Forgotten Lore Cycle", 46},                     // 50
    {"FLA", "Ancient Horrors", "22 Forgotten Lore Cycle", 47},                              // 51
    {"ARS", "The Shifting Sands", "23 Ancient Relics Cycle", 48},                           // 52
    {"ARJ", "Curse of the Jade Emperor", "23 Ancient Relics Cycle", 49},                    // 53
    {"ARB", "The Breathing Jungle", "23 Ancient Relics Cycle", 50},                         // 54
    {"ARN", "Never Night", "23 Ancient Relics Cycle", 51},                                  // 55
    {"ART", "Into Tartarus", "23 Ancient Relics Cycle", 52},                                // 56
    {"ARM", "Shadow of the Monolith", "23 Ancient Relics Cycle", 53},                       // 57
    {"VWB", "Written and Bound", "24 Revelations Cycle", 54},                               // 58
    {"VWP", "Words of Power", "24 Revelations Cycle", 55},                                  // 59
    {"VER", "Ebla Restored", "24 Revelations Cycle", 56},                                   // 60
    {"VLR", "Lost Rites", "24 Revelations Cycle", 57},                                      // 61
    {"VUP", "The Unspeakable Pages", "24 Revelations Cycle", 58},                           // 62
    {"VTA", "Touched by the Abyss", "24 Revelations Cycle", 59},                            // 63
    {"SOK", "Seekers of Knowledge", "25 Seekers of Knowledge", 60},                         // 64
    {"KAG", "The Key and The Gate", "26 The Key and The Gate", 61},                         // 65
    {"TIV", "Terror in Venice", "27 Terror in Venice", 62},                                 // 66
    {"DOTU", "Denizens of the Underworld", "28 Denizens of the Underworld", 63},            // 67
    {"TSB", "The Sleeper Below", "29 The Sleeper Below", 64},                               // 68
    {"FTGG", "For the Greater Good", "30 For the Greater Good", 65},                        // 69
    {"TTY", "The Thousand Young", "31 The Thousand Young", 66},                             // 70
    {"TMM", "The Mark of Madness", "32 The Mark of Madness", 67},                           // 71
};

// Holds, row by row, the same set numbers as the Set column of ExtensionTable: extensions 3 and 4
// give set 1, and extension 12 gives set 8. ExtensionSet reads the table column instead, so the
// two must be kept in step when an extension is added.
const uint8_t ExtensionToSet[ExtensionCount] = {
    0,  0,  2,  1,  1,  3,  4,  4,  5,  6,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67,
};

// Rows are indexed by the Set numbers of ExtensionTable. FirstExtension is the lowest extension
// row of the set: set 1 starts at extension 3, which with extension 4 makes up its two rows.
// SeriesIcon is shared by the sets of one cycle, so sets 16 to 21 all use 15, and set 8 reuses the
// 4 of set 4.
const TSetInfo SetTable[SetCount] = {
    // Code, FilterKey, Name, FirstExtension, SeriesIcon
    {"AE", "SetFilterAE", "Arkham Edition", 0, 0},                       // 0
    {"AP", "SetFilterAP", "Arkham Premium", 3, 1},                       // 1
    {"UT", "SetFilterUT", "Unspeakable Tales", 2, 2},                    // 2
    {"FR", "SetFilterFR", "Forbidden Relics", 5, 3},                     // 3
    {"EE", "SetFilterEE", "Eldritch Edition", 6, 4},                     // 4
    {"MN", "SetFilterMN", "Masks of Nyarlathotep", 8, 5},                // 5
    {"EP", "SetFilterEP", "Eldritch Premium", 9, 6},                     // 6
    {"FC", "SetFilterFC", "Forgotten Cities", 11, 7},                    // 7
    {"Yi", "SetFilterYi", "Eldritch Edition Yithians", 12, 4},           // 8
    {"ASM", "SetFilterASM", "Spawn of Madness", 13, 8},                  // 9
    {"AKD", "SetFilterAKD", "Kingsport Dreams", 14, 9},                  // 10
    {"ACC", "SetFilterACC", "Conspiracies of Chaos", 15, 10},            // 11
    {"ADD", "SetFilterADD", "Dunwich Denizens", 16, 11},                 // 12
    {"AMM", "SetFilterAMM", "Mountains of Madness", 17, 12},             // 13
    {"AAH", "SetFilterAAH", "Ancient Horrors", 18, 13},                  // 14
    {"CS", "SetFilterCS", "Core Set", 19, 14},                           // 15
    {"ASL", "SetFilterASL", "The Spawn of the Sleeper", 20, 15},         // 16
    {"AHS", "SetFilterAHS", "The Horror Beneath the Surface", 21, 15},   // 17
    {"AAD", "SetFilterAAD", "The Antediluvian Dreams", 22, 15},          // 18
    {"ATT", "SetFilterATT", "The Terror of the Tides", 23, 15},          // 19
    {"ATS", "SetFilterATS", "The Thing From the Shore", 24, 15},         // 20
    {"APY", "SetFilterAPY", "The Path to Y'ha-nthlei", 25, 15},          // 21
    {"ATH", "SetFilterATH", "Twilight Horror", 26, 16},                  // 22
    {"AMD", "SetFilterAMD", "In Memory of Day", 27, 16},                 // 23
    {"ADN", "SetFilterADN", "In the Dread of Night", 28, 16},            // 24
    {"ASK", "SetFilterASK", "Search for the Silver Key", 29, 16},        // 25
    {"ASD", "SetFilterASD", "Sleep of the Dead", 30, 16},                // 26
    {"AJK", "SetFilterAJK", "Journey to Unknown Kadath", 31, 16},        // 27
    {"SOA", "SetFilterSOA", "Secrets of Arkham", 32, 17},                // 28
    {"YWD", "SetFilterYWD", "Whispers in the Dark", 33, 18},             // 29
    {"YME", "SetFilterYME", "Murmurs of Evil", 34, 18},                  // 30
    {"YSC", "SetFilterYSC", "The Spoken Covenant", 35, 18},              // 31
    {"YWB", "SetFilterYWB", "The Wailer Below", 36, 18},                 // 32
    {"YSW", "SetFilterYSW", "Screams from Within", 37, 18},              // 33
    {"YTC", "SetFilterYTC", "The Cacophony", 38, 18},                    // 34
    {"OST", "SetFilterOST", "The Order of the Silver Twilight", 39, 19}, // 35
    {"RTB", "SetFilterRTB", "The Twilight Beckons", 40, 20},             // 36
    {"RPT", "SetFilterRPT", "Perilous Trials", 41, 20},                  // 37
    {"RIF", "SetFilterRIF", "Initiations of the Favored", 42, 20},       // 38
    {"RAA", "SetFilterRAA", "Aspirations of Ascension", 43, 20},         // 39
    {"RGS", "SetFilterRGS", "The Gleaming Spiral", 44, 20},              // 40
    {"RTC", "SetFilterRTC", "That Which Consumes", 45, 20},              // 41
    {"FLS", "SetFilterFLS", "Spawn of Madness", 46, 21},                 // 42
    {"FLK", "SetFilterFLK", "Kingsport Dreams", 47, 21},                 // 43
    {"FLC", "SetFilterFLC", "Conspiracies of Chaos", 48, 21},            // 44
    {"FLD", "SetFilterFLD", "Dunwich Denizens", 49, 21},                 // 45
    {"FLM", "SetFilterFLM", "The Mountains of Madness", 50, 21},         // 46
    {"FLA", "SetFilterFLA", "Ancient Horrors", 51, 21},                  // 47
    {"ARS", "SetFilterARS", "The Shifting Sands", 52, 22},               // 48
    {"ARJ", "SetFilterARJ", "Curse of the Jade Emperor", 53, 22},        // 49
    {"ARB", "SetFilterARB", "The Breathing Jungle", 54, 22},             // 50
    {"ARN", "SetFilterARN", "Never Night", 55, 22},                      // 51
    {"ART", "SetFilterART", "Into Tartarus", 56, 22},                    // 52
    {"ARM", "SetFilterARM", "Shadow of the Monolith", 57, 22},           // 53
    {"VWB", "SetFilterVWB", "Written and Bound", 58, 23},                // 54
    {"VWP", "SetFilterVWP", "Words of Power", 59, 23},                   // 55
    {"VER", "SetFilterVER", "Ebla Restored", 60, 23},                    // 56
    {"VLR", "SetFilterVLR", "Lost Rites", 61, 23},                       // 57
    {"VUP", "SetFilterVUP", "The Unspeakable Pages", 62, 23},            // 58
    {"VTA", "SetFilterVTA", "Touched by the Abyss", 63, 23},             // 59
    {"SOK", "SetFilterSOK", "Seekers of Knowledge", 64, 24},             // 60
    {"KAG", "SetFilterKAG", "The Key and The Gate", 65, 25},             // 61
    {"TIV", "SetFilterTIV", "Terror in Venice", 66, 26},                 // 62
    {"DotU", "SetFilterDotU", "Denizens of the Underworld", 67, 27},     // 63
    {"TSB", "SetFilterTSB", "The Sleeper Below", 68, 28},                // 64
    {"FtGG", "SetFilterFtGG", "For the Greater Good", 69, 29},           // 65
    {"TTY", "SetFilterTTY", "The Thousand Young", 70, 30},               // 66
    {"TMM", "SetFilterTMM", "The Mark of Madness", 71, 31},              // 67
};

// Row 0 stands for an unknown faction. Neutral has no steadfast letter either, so
// FactionOfSteadfastLetter never returns 9. SortWeight orders factions, with Agency at 0 first and
// Unknown at 200 last. MarkupTag names a row of MarkupTagTable and is empty for Unknown and
// Neutral. FactionIndex matches Name without ASCII case, so "hastur" finds row 6.
const TFactionInfo FactionTable[FactionCount] = {
    // Name, SteadfastLetter, SortWeight, ChartColor, FactionToken, SteadfastToken, MarkupTag
    {"Unknown", '\0', 200, 0xFFFFFF, "", "", ""},                        // 0
    {"Agency", 'A', 0, 0x8E88D2, ":agency:", ":blackagency:", "AGENCY"}, // 1
    {"Miskatonic University", 'M', 3, 0xDBBC79,
     ":miskatonic:", ":blmiskatonic:", "MISKATONIC"},                                        // 2
    {"Syndicate", 'S', 7, 0x090303, ":syndicate:", ":blacksyndicate", "SYNDICATE"},          // 3
    {"Silver Twilight", 'T', 5, 0x5F6272, ":silvertwilight", ":STblack:", "SILVERTWILIGHT"}, // 4
    {"Merrask", 'C', 1, 0x037903, ":merrask:", ":blackmerrask:", "MERRASK"},                 // 5
    {"Hastur", 'H', 2, 0xB6B100, ":hastur:", ":blackhastur:", "HASTUR"},                     // 6
    {"Yog-Sothoth", 'Y', 8, 0xA345AA, ":yog:", ":blackyog:", "YOG-SOTHOTH"},                 // 7
    {"Shub-Niggurath", 'N', 4, 0xB53D50, ":shubb:", ":blackshubb:", "SHUB-NIGGURATH"},       // 8
    {"Neutral", '\0', 6, 0xC3B1B1, ":neutral:", ":blackneutral:", ""},                       // 9
};

// Key is what CardTypeIndex matches, and Names are French then English. SortWeight puts Domain (1)
// and Story (2) before the types at 101 to 104, and the empty row 0 at 200 after all of them.
const TCardTypeInfo CardTypeTable[CardTypeCount] = {
    // Key, {French, English}, SortWeight
    {"", {"", ""}, 200},                                 // 0
    {"Conspiracy", {"Conspiration", "Conspiracy"}, 104}, // 1
    {"Character", {"Personnage", "Character"}, 101},     // 2
    {"Domain", {"Domaine", "Domain"}, 1},                // 3
    {"Event", {"Ev\xE9nement", "Event"}, 103},           // 4
    {"Story", {"Histoire", "Story"}, 2},                 // 5
    {"Support", {"Support", "Support"}, 102},            // 6
};

// Letter is the rarity code matched by RarityIndex. There, the empty row 0 and any unknown letter
// both become TRarity::rtCommon instead of a row of their own.
const TRarityInfo RarityTable[RarityCount] = {
    // Letter, {French, English}
    {"", {"", ""}},                                              // 0
    {"F", {"Fixe", "Fixed"}},                                    // 1
    {"C", {"Commune", "Common"}},                                // 2
    {"U", {"Peu commune", "Uncommon"}},                          // 3
    {"R", {"Rare", "Rare"}},                                     // 4
    {"I", {"Premium (Investigator)", "Premium (Investigator)"}}, // 5
    {"M", {"Premium (Mythos)", "Premium (Mythos)"}},             // 6
    {"P", {"Promo", "Promo"}},                                   // 7
    {"S", {"Histoire", "Story"}},                                // 8
    {"Y", {"Yithian", "Yithian"}},                               // 9
};

// Flat pairs, French then English for each uniqueness value, read by PairText at index * 2 plus
// the language column; row 0 is empty in both languages.
const char *const UniquenessCaptions[UniquenessCount * 2] = {
    "",
    "", // 0
    "Uniques",
    "Unique", // 1
    "Non uniques",
    "Non-unique", // 2
};

// Row 0 is a placeholder with no letter; the four icon letters follow in rows 1 to 4.
const TIconInfo IconTable[IconCount] = {
    {'\0', ""},             // 0
    {'A', "Arcane"},        // 1
    {'C', "Combat"},        // 2
    {'I', "Investigation"}, // 3
    {'T', "Terror"},        // 4
};

// Returns the icon's position counted from the first real row, so 'A' gives 0 and 'T' gives 3.
// '\0' and any letter not in the table give -1, never the placeholder row.
int IconIndexOfLetter(char letter) {
    for (int kind = 1; kind < IconCount; ++kind)
        if (letter != '\0' && IconTable[kind].Letter == letter)
            return kind - 1;
    return -1;
}

// Names read by KeywordIndex and KeywordName. The empty row 0 is also what KeywordIndex returns
// for an unknown word.
const char *const KeywordTable[KeywordCount] = {
    "",                // 0
    "Day",             // 1
    "Dormant",         // 2
    "Fast",            // 3
    "Fated",           // 4
    "Heroic",          // 5
    "Invulnerability", // 6
    "Loyal",           // 7
    "Night",           // 8
    "Prophecy",        // 9
    "Resilient",       // 10
    "Toughness",       // 11
    "Villainous",      // 12
    "Willpower",       // 13
};

// SubtypeIndex matches Key, which can differ from the text shown: "EsteemedAuthor" displays as
// "Esteemed Author" and "Nyarlavatar" as "Avatar of Nyarlathotep". A stored subtype must therefore
// use the key form; the display name is not found.
const TSubtypeInfo SubtypeTable[SubtypeCount] = {
    // Key, DisplayName
    {"", ""},                                  // 0
    {"Ancient One", "Ancient One"},            // 1
    {"Artifact", "Artifact"},                  // 2
    {"Artist", "Artist"},                      // 3
    {"Attachment", "Attachment"},              // 4
    {"Avatar", "Avatar"},                      // 5
    {"Benefactor", "Benefactor"},              // 6
    {"Blessing", "Blessing"},                  // 7
    {"Chthonian", "Chthonian"},                // 8
    {"Condition", "Condition"},                // 9
    {"Conspirator", "Conspirator"},            // 10
    {"Construct", "Construct"},                // 11
    {"Creature", "Creature"},                  // 12
    {"Criminal", "Criminal"},                  // 13
    {"Cultist", "Cultist"},                    // 14
    {"Curse", "Curse"},                        // 15
    {"Dark Young", "Dark Young"},              // 16
    {"Day", "Day"},                            // 17
    {"Deep One", "Deep One"},                  // 18
    {"Disaster", "Disaster"},                  // 19
    {"Dreamer", "Dreamer"},                    // 20
    {"Dreamlands", "Dreamlands"},              // 21
    {"Elixir", "Elixir"},                      // 22
    {"Encounter", "Encounter"},                // 23
    {"Environment", "Environment"},            // 24
    {"EsteemedAuthor", "Esteemed Author"},     // 25
    {"Event", "Event"},                        // 26
    {"Explorer", "Explorer"},                  // 27
    {"Faculty", "Faculty"},                    // 28
    {"Ghoul", "Ghoul"},                        // 29
    {"Government", "Government"},              // 30
    {"Gug", "Gug"},                            // 31
    {"High Priest", "High Priest"},            // 32
    {"Hunter", "Hunter"},                      // 33
    {"Independent", "Independent"},            // 34
    {"Initiate", "Initiate"},                  // 35
    {"Investigator", "Investigator"},          // 36
    {"Item", "Item"},                          // 37
    {"Library", "Library"},                    // 38
    {"Location", "Location"},                  // 39
    {"Lodge", "Lodge"},                        // 40
    {"Lost City", "Lost City"},                // 41
    {"LostCivilization", "Lost Civilization"}, // 42
    {"Lunatic", "Lunatic"},                    // 43
    {"Madness", "Madness"},                    // 44
    {"Mask", "Mask"},                          // 45
    {"Messenger", "Messenger"},                // 46
    {"Mi-Go", "Mi-Go"},                        // 47
    {"Monster", "Monster"},                    // 48
    {"Musician", "Musician"},                  // 49
    {"Mutable", "Mutable"},                    // 50
    {"Night", "Night"},                        // 51
    {"Nyarlavatar", "Avatar of Nyarlathotep"}, // 52
    {"Phantom", "Phantom"},                    // 53
    {"Polar", "Polar"},                        // 54
    {"Relic", "Relic"},                        // 55
    {"RelicHunter", "Relic Hunter"},           // 56
    {"Research", "Research"},                  // 57
    {"Ritual", "Ritual"},                      // 58
    {"Scientist", "Scientist"},                // 59
    {"Serpent", "Serpent"},                    // 60
    {"Servitor", "Servitor"},                  // 61
    {"Society", "Society"},                    // 62
    {"Sorcerer", "Sorcerer"},                  // 63
    {"Spell", "Spell"},                        // 64
    {"Student", "Student"},                    // 65
    {"Tactic", "Tactic"},                      // 66
    {"Twilight", "Twilight"},                  // 67
    {"Tome", "Tome"},                          // 68
    {"Undead", "Undead"},                      // 69
    {"Vehicle", "Vehicle"},                    // 70
    {"Weapon", "Weapon"},                      // 71
    {"Yeti", "Yeti"},                          // 72
    {"Yithian", "Yithian"},                    // 73
    {"Zoog", "Zoog"},                          // 74
};

// AbilityIndex matches Code without ASCII case, and Descriptions are French then English. With 158
// rows this is the largest table given a name index here: 4 × 158 = 632 rounds up to 1024 slots.
const TAbilityInfo AbilityTable[AbilityCount] = {
    // Code, {French, English}
    {"", {"", ""}}, // 0
    {"AddArcane",   // 1
     {"Ajout d'icone Arcane", "Add Arcane icon"}},
    {"AddCombat", // 2
     {"Ajout d'icone Combat", "Add Combat icon"}},
    {"AddDomain", // 3
     {"Ajout de domaine", "Add domain"}},
    {"AddInsane", // 4
     {"Rendre un personnage fou", "Make character go insane"}},
    {"AddInvestigation", // 5
     {"Ajout d'icone Investigation", "Add Investigation icon"}},
    {"AddResource", // 6
     {"Ajout de ressource", "Add resource"}},
    {"AddResourceMatch", // 7
     {"Ajout de concordance de ressource", "Add resource match"}},
    {"AddSkill", // 8
     {"Augmentation de comp\xE9tence", "Increase skill"}},
    {"AddSkillCheck", // 9
     {"Ajout d'un autre test de comp\xE9tence", "Add another skill check"}},
    {"AddStoryCount", // 10
     {"Ajout de comp\xE9tence ou icone \xE0 la r\xE9solution d'histoire",
      "Add to skill or icon count in story resolution"}},
    {"AddStoryWin", // 11
     {"Gain d'une histoire", "Add a won story"}},
    {"AddStruggle", // 12
     {"Ajout d'icone ou de r\xE9solution sur une histoire",
      "Add struggle icon or resolution to story"}},
    {"AddSubtype", // 13
     {"Gain de sous-type", "Gain any subtype"}},
    {"AddSuccessToken", // 14
     {"Ajout de jeton de succ\xE8s", "Add success token"}},
    {"AddTerror", // 15
     {"Ajout d'icone Terror", "Add Terror icon"}},
    {"CancelEffect", // 16
     {"Annulation d'effet", "Cancel effect"}},
    {"ChangeStruggleOrder", // 17
     {"Changer l'ordre de r\xE9solution des icones d'histoire",
      "Change struggle resolution order"}},
    {"ChangeStruggleResolution", // 18
     {"Changer les r\xE8gles de r\xE9solution des icones d'histoire",
      "Change struggle resolution rules"}},
    {"ChangeStruggleType", // 19
     {"Modification de type d'icone d'histoire", "Change struggle icon type"}},
    {"ControlChar", // 20
     {"Contr\xF4le de personnage", "Control character"}},
    {"ControlSupport", // 21
     {"Contr\xF4le de carte de support", "Control support card"}},
    {"CopyChar", // 22
     {"Copier un personnage", "Copy a character card"}},
    {"CopyEffect", // 23
     {"Copier l'effet ou les capacit\xE9s d'une carte", "Copy card effect or abilities"}},
    {"CostIncrease", // 24
     {"Augmentation de co\xFBt", "Cost increase"}},
    {"CostNoMatch", // 25
     {"Correspondance de ressource inutile", "No resource match needed"}},
    {"CostReduction", // 26
     {"R\xE9"
      "duction de co\xFBt",
      "Cost reduction"}},
    {"CreateChar", // 27
     {"Cr\xE9"
      "ation de personnage depuis le support",
      "Create character from support"}},
    {"DeckBottomToHand", // 28
     {"Prendre en main depuis le dessous de la pioche", "Take in hand from bottom of deck"}},
    {"DeckToDeck", // 29
     {"R\xE9organisation de la pioche", "Reorganize deck"}},
    {"DeckToDiscard", // 30
     {"D\xE9"
      "fausser depuis la pioche",
      "Discard from deck"}},
    {"DeckToHand", // 31
     {"Prendre en main depuis la pioche", "Take in hand from deck"}},
    {"DeckToPlay", // 32
     {"Mettre en jeu depuis la pioche", "Put in play from deck"}},
    {"DeckTopToBottom", // 33
     {"Placer des cartes du dessus de la pioche en dessous", "Put top deck cards to deck bottom"}},
    {"DeckTopToDomain", // 34
     {"Mettre une carte du dessus de la pioche en ressource sur un domaine",
      "Put top deck card as resource on domain"}},
    {"DecreaseSuccessLimit", // 35
     {"Diminuer la limite de jeton de succ\xE8s", "Decrease success token limit"}},
    {"DestroyChar", // 36
     {"Destruction de personnage", "Destroy character"}},
    {"DestroyResource", // 37
     {"Destruction de ressources", "Destroy resource"}},
    {"DestroySupport", // 38
     {"Destruction de carte de support", "Destroy support card"}},
    {"DiscardToDeck", // 39
     {"Placer dans la pioche depuis la d\xE9"
      "fausse",
      "Put into deck from discard pile"}},
    {"DiscardToDeckBottom", // 40
     {"Placer en dessous de la pioche depuis la d\xE9"
      "fausse",
      "Put on the bottom of deck from discard pile"}},
    {"DiscardToDeckTop", // 41
     {"Placer au dessus de la pioche depuis la d\xE9"
      "fausse",
      "Put on the top of deck from discard pile"}},
    {"DiscardToHand", // 42
     {"Prendre en main depuis la d\xE9"
      "fausse",
      "Take in hand from discard pile"}},
    {"DiscardToPlay", // 43
     {"Mettre en jeu depuis la d\xE9"
      "fausse",
      "Put in play from discard pile"}},
    {"DomainToDeckTop", // 44
     {"Mettre sur le dessus du deck depuis un domaine", "Put on top of deck from domain"}},
    {"DomainToHand", // 45
     {"Prendre en main depuis un domaine", "Take in hand from domain"}},
    {"DomainToPlay", // 46
     {"Mettre en jeu depuis un domaine", "Put in play from domain"}},
    {"DrainDomain", // 47
     {"Drainage de domaines", "Drain domain"}},
    {"DrawCard", // 48
     {"Piocher des cartes", "Draw card from deck"}},
    {"ExchangeDomainDeck", // 49
     {"Echanger des cartes entre des domaines et le deck",
      "Exchange cards between deck and domain"}},
    {"ExchangeDomainHand", // 50
     {"Echanger des cartes entre des domaines et la main",
      "Exchange cards between hand and domain"}},
    {"ExhaustCommit", // 51
     {"Impliquer un personnage engag\xE9", "Commit exhausted character"}},
    {"LimitDraw", // 52
     {"Limiter la pioche de cartes", "Limit card drawing"}},
    {"ChooseStory", // 53
     {"Choisir et jouer une histoire", "Choose and play a story card"}},
    {"ExchangeStory", // 54
     {"Echanger des cartes histoire", "Exchange story card"}},
    {"ExhaustChar", // 55
     {"Engager un personnage", "Exhaust character"}},
    {"ExhaustSupport", // 56
     {"Engager une carte de support", "Exhaust support card"}},
    {"ForceCommit", // 57
     {"Forcer l'implication dans une histoire", "Force committing to story"}},
    {"GainAnyKeyword", // 58
     {"Gain ou copie de n'importe quel mot-clef", "Gain or copy any keyword"}},
    {"GainDay", // 59
     {"Gain du mot-clef Day", "Gain Day keyword"}},
    {"GainFaction", // 60
     {"Gain de faction", "Gain faction affiliation"}},
    {"GainFast", // 61
     {"Gain du mot-clef Fast", "Gain Fast keyword"}},
    {"GainFated", // 62
     {"Gain du mot-clef Fated", "Gain Fated keyword"}},
    {"GainHeroic", // 63
     {"Gain du mot-clef Heroic", "Gain Heroic keyword"}},
    {"GainInvulnerability", // 64
     {"Gain du mot-clef Invulnerability", "Gain Invulnerability keyword"}},
    {"GainLoyal", // 65
     {"Gain du mot-clef Loyal", "Gain Loyal keyword"}},
    {"GainNight", // 66
     {"Gain du mot-clef Night", "Gain Night keyword"}},
    {"GainToughness", // 67
     {"Gain du mot-clef Toughness", "Gain Toughness keyword"}},
    {"GainVillainous", // 68
     {"Gain du mot-clef Villainous", "Gain Villainous keyword"}},
    {"GainWillpower", // 69
     {"Gain du mot-clef Willpower", "Gain Willpower keyword"}},
    {"HandToDeck", // 70
     {"Placer dans la pioche depuis la main", "Put into deck from hand"}},
    {"HandToDeckBottom", // 71
     {"Placer en dessous de la pioche depuis la main", "Put to deck bottom from hand"}},
    {"HandToDeckTop", // 72
     {"Placer sur le dessus de la pioche depuis la main", "Put on top of deck from hand"}},
    {"HandToDiscard", // 73
     {"D\xE9"
      "fausser depuis la main",
      "Discard card from hand"}},
    {"HandToDomain", // 74
     {"Echanger des cartes entre la main et un domaine", "Exchange card between hand and domain"}},
    {"IncreaseStoryLimit", // 75
     {"Augmenter la limite d'histoire pour gagner", "Increase story limit to win the game"}},
    {"IncreaseSuccessLimit", // 76
     {"Augmenter la limite de jeton de succ\xE8s", "Increase success token limit"}},
    {"LimitHand", // 77
     {"Limiter le nombre de cartes en main", "Limit the number of cards in hand"}},
    {"LooseGame", // 78
     {"Perdre la partie", "Loose game"}},
    {"MoveAttachment", // 79
     {"D\xE9placement d'attachement", "Move attachment"}},
    {"MoveChar", // 80
     {"D\xE9placement de personnage", "Move character"}},
    {"MoveDrainToken", // 81
     {"D\xE9placement de jeton de drain entre domaines", "Move drain token"}},
    {"MoveEffect", // 82
     {"Appliquer un effet \xE0 une autre cible", "Apply effect to another target"}},
    {"MoveResource", // 83
     {"D\xE9placement de ressource", "Move resource"}},
    {"MoveSuccessToken", // 84
     {"D\xE9placement de jeton de succ\xE8s", "Move success token between domains"}},
    {"MoveWound", // 85
     {"D\xE9placement de blessure", "Move wound"}},
    {"NoCardLimit", // 86
     {"Changement de limite de nombre de cartes dans la pioche",
      "Change card count limit for deck building"}},
    {"PayToCommit", // 87
     {"Payer pour engager un personnage", "Pay to commit characters"}},
    {"PlayAnyPhase", // 88
     {"Jouable lors des phases adverses", "Play during opponent phases"}},
    {"PlayFromAttachment", // 89
     {"Jouable depuis un attachement", "Play from attachment"}},
    {"PlayToDeck", // 90
     {"M\xE9langer dans la pioche depuis le jeu", "Shuffle into deck from play"}},
    {"PlayToDeckTop", // 91
     {"Mettre sur la pioche depuis le jeu", "Put on top of deck from play"}},
    {"PlayToDeckBottom", // 92
     {"Mettre sous la pioche depuis le jeu", "Put on bottom of deck from play"}},
    {"PlayToDomain", // 93
     {"Remettre sur un domaine depuis le jeu", "Return to domain from play"}},
    {"PlayToHand", // 94
     {"Remonter en main depuis le jeu", "Return to hand from play"}},
    {"PolarImmune", // 95
     {"Immunis\xE9 au \xE9v\xE9nements Polaires", "Immune to Polar events"}},
    {"PreventAbilities", // 96
     {"Emp\xEA"
      "cher le d\xE9"
      "clenchement d'effets",
      "Prevent using abilities"}},
    {"PreventCancelEffect", // 97
     {"Emp\xEA"
      "cher l'annulation d'effet",
      "Prevent effect cancelling"}},
    {"PreventCardPlay", // 98
     {"Emp\xEA"
      "cher de jouer des cartes",
      "Prevent card playing"}},
    {"PreventCommit", // 99
     {"Emp\xEA"
      "cher l'implication",
      "Prevent committing"}},
    {"PreventControl", // 100
     {"Emp\xEA"
      "cher la prise de contr\xF4le par un adversaire",
      "Prevent control by opponent"}},
    {"PreventCostReduction", // 101
     {"Emp\xEA"
      "cher la r\xE9"
      "duction de co\xFBt",
      "Prevent cost reduction"}},
    {"PreventDay", // 102
     {"Emp\xEA"
      "cher les cartes Jour",
      "Prevent day card"}},
    {"PreventDestruction", // 103
     {"Emp\xEA"
      "cher la destruction",
      "Prevent destruction"}},
    {"PreventDiscardMove", // 104
     {"Emp\xEA"
      "cher la reprise de cartes depuis la d\xE9"
      "fausse",
      "Prevent moving cards from discard pile"}},
    {"PreventDraw", // 105
     {"Emp\xEA"
      "cher la pioche de cartes",
      "Prevent card draw"}},
    {"PreventEffect", // 106
     {"Emp\xEA"
      "cher un effet",
      "Prevent effect"}},
    {"PreventExhaust", // 107
     {"Emp\xEA"
      "cher l'engagement",
      "Prevent exhaustion"}},
    {"PreventGameWin", // 108
     {"Emp\xEA"
      "cher le gain de la partie",
      "Prevent game win"}},
    {"PreventInsane", // 109
     {"Emp\xEA"
      "cher la folie",
      "Prevent insanity"}},
    {"PreventInsaneProtection", // 110
     {"Emp\xEA"
      "cher la protection contre la folie",
      "Prevent insanity protection"}},
    {"PreventPlay", // 111
     {"Emp\xEA"
      "cher de jouer une carte",
      "Prevent playing a card"}},
    {"PreventReady", // 112
     {"Emp\xEA"
      "cher le d\xE9gagement",
      "Prevent readiness"}},
    {"PreventRemGameText", // 113
     {"Emp\xEA"
      "cher la suppression de texte de carte",
      "Prevent card gametext removing"}},
    {"PreventRestore", // 114
     {"Emp\xEA"
      "cher la restauration",
      "Prevent restoration"}},
    {"PreventStoryCount", // 115
     {"Emp\xEA"
      "cher le comptage d'icone et de comp\xE9tence",
      "Prevent counting skill or icons in story resolution"}},
    {"PreventStoryPlay", // 116
     {"Emp\xEA"
      "cher le placement d'histoire",
      "Prevent story placement"}},
    {"PreventStruggle", // 117
     {"Emp\xEA"
      "cher la r\xE9solution d'icone d'histoire",
      "Prevent struggle resolution"}},
    {"PreventSuccessToken", // 118
     {"Emp\xEA"
      "cher la pose d'un jeton de succ\xE8s",
      "Prevent success token claim"}},
    {"PreventTarget", // 119
     {"Emp\xEA"
      "cher la d\xE9signation de carte",
      "Prevent card targeting"}},
    {"PreventTransientDestruction", // 120
     {"Emp\xEA"
      "cher la destruction de ressources Transient",
      "Prevent Transient resources destruction"}},
    {"PreventUncommit", // 121
     {"Emp\xEA"
      "cher le retrait d'une histoire",
      "Prevent uncommitting"}},
    {"PreventWound", // 122
     {"Emp\xEA"
      "cher les blessures",
      "Prevent wound"}},
    {"RandomResource", // 123
     {"Remplacement al\xE9"
      "atoire de ressources",
      "Randomize resources"}},
    {"ReadyChar", // 124
     {"D\xE9gagement de personnage", "Ready character"}},
    {"ReadySupport", // 125
     {"D\xE9gagement de carte de support", "Ready support card"}},
    {"RefreshDomain", // 126
     {"Rafra\xEE"
      "chissement de domaine",
      "Refresh domain"}},
    {"RemAllKeywords", // 127
     {"Perte de tous les mots-clef", "Loose all keywords"}},
    {"RemArcane", // 128
     {"Suppression d'icone Arcane", "Remove Arcane icon"}},
    {"RemCombat", // 129
     {"Suppression d'icone Combat", "Remove Combat icon"}},
    {"RemFaction", // 130
     {"Suppression de la faction", "Loose faction affiliation"}},
    {"RemFast", // 131
     {"Perte du mot-clef Fast", "Loose Fast keyword"}},
    {"RemGametext", // 132
     {"Perte du texte de carte", "Loose gametext"}},
    {"RemHeroic", // 133
     {"Perte du mot-clef Heroic", "Loose Heroic keyword"}},
    {"RemInsane", // 134
     {"Restauration de personnage", "Restore character"}},
    {"RemInvestigation", // 135
     {"Suppression d'icone Investigation", "Remove Investigation icon"}},
    {"RemInvulnerability", // 136
     {"Perte du mot-clef Invulnerability", "Loose Invulnerability keyword"}},
    {"RemLoyal", // 137
     {"Perte du mot-clef Loyal", "Loose Loyal keyword"}},
    {"RemSkill", // 138
     {"Diminution de comp\xE9tence", "Decrease skill"}},
    {"RemSkillCheck", // 139
     {"Emp\xEA"
      "cher le test de comp\xE9tence",
      "Remove skill check"}},
    {"RemStoryWon", // 140
     {"Perte d'une histoire gagn\xE9"
      "e",
      "Remove a won story"}},
    {"RemStruggle", // 141
     {"Suppression d'icone d'histoire", "Remove a struggle icon"}},
    {"RemSuccessToken", // 142
     {"Suppression de jeton de succ\xE8s", "Remove success token"}},
    {"RemTerror", // 143
     {"Suppression d'icone Terror", "Remove Terror icon"}},
    {"RemToughness", // 144
     {"Perte du mot-clef Toughness", "Loose Toughness keyword"}},
    {"RemVillainous", // 145
     {"Perte du mot-clef Villainous", "Loose Villainous keyword"}},
    {"RemWillpower", // 146
     {"Perte du mot-clef Willpower", "Loose Willpower keyword"}},
    {"RemWound", // 147
     {"Suppression de blessure", "Remove wound"}},
    {"RepeatPhase", // 148
     {"R\xE9p\xE9ter une phase de jeu", "Repeat a phase of the game"}},
    {"RevealDeck", // 149
     {"Chercher ou r\xE9v\xE9ler la pioche", "Reveal or search deck"}},
    {"RevealDeckTop", // 150
     {"R\xE9v\xE9ler les cartes du dessus de la pioche", "Reveal top cards of deck"}},
    {"RevealHand", // 151
     {"R\xE9v\xE9ler les mains adverses", "Reveal opponents hands"}},
    {"StackSuccessToken", // 152
     {"Empiler des jetons de succ\xE8s", "Stack success tokens"}},
    {"TriggerStory", // 153
     {"D\xE9"
      "clencher l'effet d'une histoire",
      "Trigger story effect"}},
    {"UncommitChar", // 154
     {"Personnage retir\xE9 d'une histoire", "Uncommit character"}},
    {"WinStruggle", // 155
     {"Gagner une r\xE9solution d' icone d'histoire", "Win a struggle resolution"}},
    {"WoundChar", // 156
     {"Blesser un personnage", "Wound character"}},
    {"RemoveFromGame", // 157
     {"Retirer une carte du jeu", "Remove a card from the game"}},
};

// Flat pairs like UniquenessCaptions: category c has French at entry 2c and English at 2c + 1, so
// category 12 in English is entry 25.
const char *const AbilityCategoryNames[AbilityCategoryCount * 2] = {
    "Attributs des personnages",
    "Characters attributes", // 0
    "Co\xFBt",
    "Cost", // 1
    "Contr\xF4le",
    "Control", // 2
    "Destruction",
    "Destruction", // 3
    "Folie",
    "Insanity", // 4
    "Blessures",
    "Wounding", // 5
    "Engagement",
    "Exhaustion", // 6
    "Implication",
    "Committing", // 7
    "Effet",
    "Effect", // 8
    "Filtrage et recyclage",
    "Cycling & filtering", // 9
    "Histoires",
    "Stories", // 10
    "Domaines and ressources",
    "Domains and resources", // 11
    "Divers",
    "Miscelleanous", // 12
};

// Key is matched by DomainKindIndex, and each kind carries a short code and three default domain
// identifiers. Row 0 has no key but shares the short code of row 5.
const TDomainKindInfo DomainKindTable[DomainKindCount] = {
    // Key, Name, ShortCode, {DefaultDomainIDs}
    {"", "", "EE", {"", "", ""}},                                                              // 0
    {"Investigator", "Arkham Investigator", "AI1", {"1F11", "1F12", "1F13"}},                  // 1
    {"Mythos", "Arkham Mythos", "AM1", {"1F14", "1F15", "1F16"}},                              // 2
    {"InvestigatorPremium", "Arkham Investigator (Premium)", "API", {"3I1", "3I2", "3I3"}},    // 3
    {"MythosPremium", "Arkham Mythos (Premium)", "APM", {"4M1", "4M2", "4M3"}},                // 4
    {"EldrichtDomain", "Eldritch", "EE", {"EEF251", "EEF252", "EEF253"}},                      // 5
    {"EPInvestigator", "Eldritch Investigator (Premium)", "EPI", {"EPI48", "EPI49", "EPI50"}}, // 6
    {"EPMythos", "Eldritch Mythos (Premium)", "EPM", {"EPM48", "EPM49", "EPM50"}},             // 7
};

// MarkupTagIndex matches Tag, and PictureIndex is -1 for the tags with no picture. Each faction's
// MarkupTag in FactionTable is a Tag here, and that row's BBCode equals the faction's
// SteadfastToken, so the two tables must change together.
const TMarkupTagInfo MarkupTagTable[MarkupTagCount] = {
    // Tag, PlainText, BBCode, PictureIndex
    {"", "", "", -1},                                          // 0: not a tag
    {"BR", " ", "", -1},                                       // 1
    {"BOLD", "", "", -1},                                      // 2
    {"NORM", "", "", -1},                                      // 3
    {"COMMA", ";", ";", -1},                                   // 4
    {"QUOTE", "\"", "\"", -1},                                 // 5
    {"HEADER", "", "", -1},                                    // 6
    {"ITALIC", "", "", -1},                                    // 7
    {"ITABOLD", "", "", -1},                                   // 8
    {"FLAVOR", "", "", -1},                                    // 9
    {"ARCANE", "A", ":arcane:", 0},                            // 10
    {"COMBAT", "C", ":combat:", 1},                            // 11
    {"INVESTIGATION", "I", ":investigation:", 2},              // 12
    {"TERROR", "T", ":terror:", 3},                            // 13
    {"AGENCY", "[Agency]", ":blackagency:", 4},                // 14
    {"MISKATONIC", "[Miskatonic]", ":blmiskatonic:", 5},       // 15
    {"SYNDICATE", "[Syndicate]", ":blacksyndicate", 6},        // 16
    {"SILVERTWILIGHT", "[SilverTwilight]", ":STblack:", 12},   // 17
    {"MERRASK", "[Merrask]", ":blackmerrask:", 7},             // 18
    {"HASTUR", "[Hastur]", ":blackhastur:", 8},                // 19
    {"YOG-SOTHOTH", "[Yog-Sothoth]", ":blackyog:", 10},        // 20
    {"SHUB-NIGGURATH", "[Shub-Niggurath]", ":blackshubb:", 9}, // 21
    {"ARKHAM", "[arkham]", ":arkham:", 11},                    // 22
    {"STORYBOOST", "", "", -1},                                // 23
};

// Bytes 0-32: one space; a-z: A-Z; accented letters: their base letters.
const char *const SearchFoldTable[256] = {
    " ",    " ",    " ",    " ",    " ",    " ",    " ",    " ",    // 0
    " ",    " ",    " ",    " ",    " ",    " ",    " ",    " ",    // 8
    " ",    " ",    " ",    " ",    " ",    " ",    " ",    " ",    // 16
    " ",    " ",    " ",    " ",    " ",    " ",    " ",    " ",    // 24
    " ",    "!",    "\"",   "#",    "$",    "%",    "&",    "'",    // 32
    "(",    ")",    "*",    "+",    ",",    "-",    ".",    "/",    // 40
    "0",    "1",    "2",    "3",    "4",    "5",    "6",    "7",    // 48
    "8",    "9",    ":",    ";",    "<",    "=",    ">",    "?",    // 56
    "@",    "A",    "B",    "C",    "D",    "E",    "F",    "G",    // 64
    "H",    "I",    "J",    "K",    "L",    "M",    "N",    "O",    // 72
    "P",    "Q",    "R",    "S",    "T",    "U",    "V",    "W",    // 80
    "X",    "Y",    "Z",    "[",    "\\",   "]",    "^",    "_",    // 88
    "`",    "A",    "B",    "C",    "D",    "E",    "F",    "G",    // 96
    "H",    "I",    "J",    "K",    "L",    "M",    "N",    "O",    // 104
    "P",    "Q",    "R",    "S",    "T",    "U",    "V",    "W",    // 112
    "X",    "Y",    "Z",    "{",    "|",    "}",    "~",    "\x7F", // 120
    "\x80", "\x81", "\x82", "\x83", "\x84", "\x85", "\x86", "\x87", // 128
    "\x88", "\x89", "\x8A", "\x8B", "OE",   "\x8D", "Z",    "\x8F", // 136
    "\x90", "\x91", "\x92", "\x93", "\x94", "\x95", "\x96", "\x97", // 144
    "\x98", "\x99", "S",    "\x9B", "OE",   "\x9D", "Z",    "Y",    // 152
    "\xA0", "\xA1", "\xA2", "\xA3", "\xA4", "\xA5", "\xA6", "\xA7", // 160
    "\xA8", "\xA9", "\xAA", "\xAB", "\xAC", "\xAD", "\xAE", "\xAF", // 168
    "\xB0", "\xB1", "\xB2", "\xB3", "\xB4", "\xB5", "\xB6", "\xB7", // 176
    "\xB8", "\xB9", "\xBA", "\xBB", "\xBC", "\xBD", "\xBE", "\xBF", // 184
    "A",    "A",    "A",    "A",    "A",    "A",    "AE",   "C",    // 192
    "E",    "E",    "E",    "E",    "I",    "I",    "I",    "I",    // 200
    "O",    "N",    "O",    "O",    "O",    "O",    "O",    "\xD7", // 208
    "\xD8", "U",    "U",    "U",    "U",    "Y",    "\xDE", "SS",   // 216
    "A",    "A",    "A",    "A",    "A",    "A",    "AE",   "C",    // 224
    "E",    "E",    "E",    "E",    "I",    "I",    "I",    "I",    // 232
    "O",    "N",    "O",    "O",    "O",    "O",    "O",    "\xF7", // 240
    "\xF8", "U",    "U",    "U",    "U",    "Y",    "\xFE", "Y",    // 248
};

// Each byte maps to its text in HTML: the quote, ampersand, angle brackets and space become
// entities, bytes 160 to 255 become named entities, bytes below 32 become a space, and the rest
// stay as they are. HtmlEscape relies on one-byte entries ending right after their byte.
const char *const HtmlEntityTable[256] = {
    " ",        " ",        " ",        " ",
    " ",        " ",        " ",        " ", // 0
    " ",        " ",        " ",        " ",
    " ",        " ",        " ",        " ", // 8
    " ",        " ",        " ",        " ",
    " ",        " ",        " ",        " ", // 16
    " ",        " ",        " ",        " ",
    " ",        " ",        " ",        " ", // 24
    "&nbsp;",   "!",        "&quot;",   "#",
    "$",        "%",        "&amp;",    "'", // 32
    "(",        ")",        "*",        "+",
    ",",        "-",        ".",        "/", // 40
    "0",        "1",        "2",        "3",
    "4",        "5",        "6",        "7", // 48
    "8",        "9",        ":",        ";",
    "&lt;",     "=",        "&gt;",     "?", // 56
    "@",        "A",        "B",        "C",
    "D",        "E",        "F",        "G", // 64
    "H",        "I",        "J",        "K",
    "L",        "M",        "N",        "O", // 72
    "P",        "Q",        "R",        "S",
    "T",        "U",        "V",        "W", // 80
    "X",        "Y",        "Z",        "[",
    "\\",       "]",        "^",        "_", // 88
    "`",        "a",        "b",        "c",
    "d",        "e",        "f",        "g", // 96
    "h",        "i",        "j",        "k",
    "l",        "m",        "n",        "o", // 104
    "p",        "q",        "r",        "s",
    "t",        "u",        "v",        "w", // 112
    "x",        "y",        "z",        "{",
    "|",        "}",        "~",        "\x7F", // 120
    "\x80",     "\x81",     "\x82",     "\x83",
    "\x84",     "\x85",     "\x86",     "\x87", // 128
    "\x88",     "\x89",     "\x8A",     "\x8B",
    "\x8C",     "\x8D",     "\x8E",     "\x8F", // 136
    "\x90",     "\x91",     "\x92",     "\x93",
    "\x94",     "\x95",     "\x96",     "\x97", // 144
    "\x98",     "\x99",     "\x9A",     "\x9B",
    "\x9C",     "\x9D",     "\x9E",     "\x9F", // 152
    "&nbsp;",   "&iexcl;",  "&cent;",   "&pound;",
    "&curren;", "&yen;",    "&brvbar;", "&sect;", // 160
    "&uml;",    "&copy;",   "&ordf;",   "&laquo;",
    "&not;",    "&shy;",    "&reg;",    "&macr;", // 168
    "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",
    "&acute;",  "&micro;",  "&para;",   "&middot;", // 176
    "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",
    "&frac14;", "&frac12;", "&frac34;", "&iquest;", // 184
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;",
    "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;", // 192
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",
    "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;", // 200
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;",
    "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;", // 208
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",
    "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;", // 216
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;",
    "&auml;",   "&aring;",  "&aelig;",  "&ccedil;", // 224
    "&egrave;", "&eacute;", "&ecirc;",  "&euml;",
    "&igrave;", "&iacute;", "&icirc;",  "&iuml;", // 232
    "&eth;",    "&ntilde;", "&ograve;", "&oacute;",
    "&ocirc;",  "&otilde;", "&ouml;",   "&divide;", // 240
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",
    "&uuml;",   "&yacute;", "&thorn;",  "&yuml;", // 248
};

// ---------------------------------------------------------------------------------------
// Safe accessors

namespace {

// Gives a pointer to row index of a fixed array, or nullptr for a negative index or one at or past
// N. The cast to size_t comes after the sign check, so -1 never wraps to a huge index that passes.
template <typename T, size_t N> const T *Row(const T (&table)[N], int index) {
    return (index >= 0 && static_cast<size_t>(index) < N) ? &table[index] : nullptr;
}

// Every language other than 0 takes the English column.
int LanguageColumn(int language) {
    return language == 0 ? 0 : 1;
}

// Reads a flat table of French/English pairs: row index starts at entry index * 2, with English
// one further. rows is the pair count, not the entry count, so UniquenessCaptions passes the 3
// rows of its 6 entries.
const char *PairText(const char *const *table, int rows, int index, int language) {
    if (index < 0 || index >= rows)
        return "";
    return table[index * 2 + LanguageColumn(language)];
}

} // namespace

// An extension outside the table gives "" here and in the two accessors below, through Row;
// ExtensionSet gives -1 instead.
const char *ExtensionCode(int extension) {
    auto *r = Row(ExtensionTable, extension);
    return r ? r->Code : "";
}

const char *ExtensionName(int extension) {
    auto *r = Row(ExtensionTable, extension);
    return r ? r->Name : "";
}

const char *ExtensionImageFolder(int extension) {
    auto *r = Row(ExtensionTable, extension);
    return r ? r->ImageFolder : "";
}

// Reads the Set column; -1 outside the table lets a caller tell a bad extension from set 0.
int ExtensionSet(int extension) {
    auto *r = Row(ExtensionTable, extension);
    return r ? r->Set : -1;
}

// Linear search from row 0, so the first faction carrying the letter wins. '\0' and unknown
// letters both give 0, the Unknown row.
int FactionOfSteadfastLetter(char letter) {
    if (letter == '\0')
        return 0;
    for (int i = 0; i < FactionCount; ++i)
        if (FactionTable[i].SteadfastLetter == letter)
            return i;
    return 0;
}

// Row 0 gives an empty name in both languages, the same as an index outside the table.
const char *CardTypeName(int cardType, int language) {
    auto *r = Row(CardTypeTable, cardType);
    return r ? r->Names[LanguageColumn(language)] : "";
}

// For example, rarity 3 in language 0 reads "Peu commune", and in any other language "Uncommon".
const char *RarityName(int rarity, int language) {
    auto *r = Row(RarityTable, rarity);
    return r ? r->Names[LanguageColumn(language)] : "";
}

// Uniqueness 1 with language 1 reads entry 3, "Unique".
const char *UniquenessCaption(int uniqueness, int language) {
    return PairText(UniquenessCaptions, UniquenessCount, uniqueness, language);
}

// Row 0 and indexes outside the table both give "".
const char *AbilityDescription(int ability, int language) {
    auto *r = Row(AbilityTable, ability);
    return r ? r->Descriptions[LanguageColumn(language)] : "";
}

// Category 1 with language 0 reads entry 2; a category of 13 or more gives "".
const char *AbilityCategoryName(int category, int language) {
    return PairText(AbilityCategoryNames, AbilityCategoryCount, category, language);
}

const char *CardTypeKey(int cardType) {
    auto *r = Row(CardTypeTable, cardType);
    return r ? r->Key : "";
}

const char *RarityLetter(int rarity) {
    auto *r = Row(RarityTable, rarity);
    return r ? r->Letter : "";
}

const char *FactionName(int faction) {
    auto *r = Row(FactionTable, faction);
    return r ? r->Name : "";
}

// KeywordTable rows are plain strings, so the row pointer is dereferenced rather than read through
// a field.
const char *KeywordName(int keyword) {
    auto *r = Row(KeywordTable, keyword);
    return r ? *r : "";
}

const char *SubtypeKey(int subtype) {
    auto *r = Row(SubtypeTable, subtype);
    return r ? r->Key : "";
}

// Gives DisplayName, not Key: the two differ for rows such as 25 and 52.
const char *SubtypeDisplayName(int subtype) {
    auto *r = Row(SubtypeTable, subtype);
    return r ? r->DisplayName : "";
}

const char *AbilityCode(int ability) {
    auto *r = Row(AbilityTable, ability);
    return r ? r->Code : "";
}

const char *DomainKindKey(int kind) {
    auto *r = Row(DomainKindTable, kind);
    return r ? r->Key : "";
}

// The tag as written in MarkupTagTable, in upper case; "" for row 0 and outside the table.
const char *MarkupTagName(int tag) {
    auto *r = Row(MarkupTagTable, tag);
    return r ? r->Tag : "";
}

// ---------------------------------------------------------------------------------------
// Name lookups. Each table gets a hash index of its names folded to ASCII upper case,
// keeping the first row of each name; the result equals a linear search from row 0 with
// an ASCII case-insensitive comparison.

namespace {

// Rows of a table by name, ASCII case ignored: an open-addressing table of row numbers
// keyed by the upper-case name (the card list load looks up some ten names a card). A name
// is read as 64-bit words, zero-padded: eight bytes are folded and hashed at a time, and two
// names compare as a few words, with no call.
class TNameIndex {
  public:
    // Builds the index once from the row names read through getName. It upper-cases every name and
    // notes the longest, then packs the keys into m_words, then fills the slot table.
    template <typename GetName> TNameIndex(int rows, GetName getName) {
        std::vector<std::string> keys;
        keys.reserve(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            // Keys are upper-cased once here, so Find only has to fold the name it searches for.
            keys.push_back(AsciiUpperCase(getName(i)));
            // A searched name longer than the longest key is rejected by Find before it is loaded.
            m_maxLength = std::max(m_maxLength, keys.back().size());
        }
        m_rows.resize(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            m_rows[i].Size = keys[i].size();
            // First is the key's offset in words; keys lie back to back, each taking WordCount
            // words.
            m_rows[i].First = m_words.size();
            // resize fills the new words with zeros, which become the padding after the key's last
            // byte; a 3-byte key takes one word, five of its bytes zero.
            m_words.resize(m_words.size() + WordCount(keys[i].size()));
            // An empty key owns no words, so nothing is copied for it, and its First equals the
            // next key's.
            if (!keys[i].empty())
                std::memcpy(m_words.data() + m_rows[i].First, keys[i].data(), keys[i].size());
        }
        // The slot count is a power of two at least four times the row count, so the table is at
        // most a quarter full and a probe always reaches an empty slot. 10 rows give 64 slots.
        size_t size = 16;
        while (size < 4 * keys.size())
            size *= 2;
        m_slots.assign(size, -1);
        for (size_t i = 0; i < keys.size(); ++i) {
            const uint64_t *words = m_words.data() + m_rows[i].First;
            // SlotOf gives either the slot of an equal earlier key or the empty slot where this
            // key belongs.
            int32_t &slot = m_slots[SlotOf(words, m_rows[i].Size, Hash(words, m_rows[i].Size))];
            // An equal key placed earlier keeps its slot, so a name that appears twice resolves to
            // its lowest row, as a linear search would.
            if (slot < 0)
                slot = static_cast<int32_t>(i); // keeps the first row
        }
    }

    // Row of the name, or -1.
    int Find(std::string_view name) const {
        // Rejects at once a name longer than every key, which also spares folding and hashing a
        // long unknown text.
        if (name.size() > m_maxLength)
            return -1;
        // Sixteen words hold names of up to 128 bytes on the stack; a longer name, possible only
        // when some key is that long, gets a heap vector.
        uint64_t buffer[16];
        std::vector<uint64_t> longName;
        const size_t count = WordCount(name.size());
        uint64_t *words = buffer;
        if (count > std::size(buffer)) {
            longName.resize(count);
            words = longName.data();
        }
        // Loads the name as zero-padded words in the same layout as the stored keys, so words
        // compare equal exactly when the bytes and lengths do.
        LoadWords(name.data(), name.size(), words);
        // Only a-z are raised; bytes above 0x7F are left as they are and so must match exactly.
        for (size_t i = 0; i < count; ++i)
            words[i] = UpperWord(words[i]);
        // The slot holds the key's row when the name is present; otherwise it is an empty slot,
        // and its -1 is returned.
        return m_slots[SlotOf(words, name.size(), Hash(words, name.size()))];
    }

  private:
    struct TRow {
        size_t First = 0; // its first word in m_words
        size_t Size = 0;  // its length in bytes
    };
    // Bytes rounded up to whole words: 0 gives 0, 8 gives 1, 9 gives 2.
    static size_t WordCount(size_t bytes) { return (bytes + 7) / 8; }
    // memcpy reads the bytes at any alignment into a value of T's size.
    template <class T> static uint64_t Load(const char *p) {
        T v;
        std::memcpy(&v, p, sizeof(v));
        return v;
    }
    // The bytes of a name as zero-padded words (WordCount(size) of them). A name of up to 16
    // bytes is read as whole words, overlapping where it is shorter, never past its end.
    static void LoadWords(const char *p, size_t size, uint64_t *words) {
        // The word tricks below need the first byte to land in the low bits of a word, which holds
        // only on little-endian machines; elsewhere the plain copy at the end does the work.
        if constexpr (std::endian::native == std::endian::little) {
            // 8 to 16 bytes: the first word is read whole, and the second from the last 8 bytes,
            // shifted right to drop the bytes the first word already holds.
            if (size >= 8 && size <= 16) {
                words[0] = Load<uint64_t>(p);
                if (size > 8)
                    words[1] = Load<uint64_t>(p + size - 8) >> (8 * (16 - size));
                return;
            }
            if (size >= 4 && size < 8) {
                // 4 to 7 bytes: two 4-byte reads, the second taken from the end and shifted into
                // place. For 5 bytes it holds bytes 1 to 4 and moves up 8 bits; the overlapping
                // bytes are equal, so OR leaves them unchanged.
                words[0] = Load<uint32_t>(p) | (Load<uint32_t>(p + size - 4) << (8 * (size - 4)));
                return;
            }
            if (size > 0 && size < 4) {
                const auto byte = [p](size_t i) {
                    return static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
                };
                // 1 to 3 bytes: the first, middle and last byte, each at its own position. For 2
                // bytes that is bytes 0, 1 and 1, and for 1 byte it is byte 0 three times.
                words[0] = byte(0) | byte(size / 2) | byte(size - 1);
                return;
            }
        }
        // Other lengths, and any length on a big-endian machine: the last word is zeroed first so
        // the bytes past the end are padding, then the bytes are copied over it. An empty name
        // writes no word.
        if (size > 0) {
            words[WordCount(size) - 1] = 0;
            std::memcpy(words, p, size);
        }
    }
    // The bytes 'a' to 'z' of a word in upper case; every other byte as it is.
    static uint64_t UpperWord(uint64_t w) {
        // Works on all eight bytes at once. Each byte's low 7 bits get an offset that sets their
        // high bit from 'a' up, and a second offset that sets it from 'z' + 1 up; no sum passes
        // 0xFF, so no carry crosses into the next byte.
        constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        const uint64_t low7 = w & ~highs;
        const uint64_t atLeastA = low7 + ones * (0x80 - 'a');
        const uint64_t pastZ = low7 + ones * (0x80 - 'z' - 1);
        // A byte is lower case when the first sum set its high bit, the second did not, and the
        // byte itself had its high bit clear, so 0xE1 is not taken for 'a'.
        const uint64_t lower = atLeastA & ~pastZ & ~w & highs;
        // Shifting that high bit right by 2 gives 0x20, the case bit, and XOR clears it: 'q'
        // (0x71) gives 0x51, 'Q'.
        return w ^ (lower >> 2);
    }
    static uint64_t Hash(const uint64_t *words, size_t size) {
        // Starts from the length, since zero padding makes a name and the same name with a NUL
        // byte appended load as equal words.
        uint64_t hash = size * 0x9E3779B97F4A7C15u;
        for (size_t i = 0, n = WordCount(size); i < n; ++i) {
            // Each word is mixed in with an xor, a multiply by an odd constant and an xor-shift,
            // so every byte reaches the high bits that SlotOf uses.
            hash = (hash ^ words[i]) * 0xBF58476D1CE4E5B9u;
            hash ^= hash >> 31;
        }
        return hash;
    }
    bool Equal(const TRow &row, const uint64_t *words, size_t size) const {
        // Length first: two names with equal zero-padded words can still differ in size.
        if (row.Size != size)
            return false;
        const uint64_t *key = m_words.data() + row.First;
        for (size_t i = 0, n = WordCount(size); i < n; ++i)
            if (key[i] != words[i])
                return false;
        return true;
    }
    // The slot holding the key's row, or the empty slot where it would go.
    size_t SlotOf(const uint64_t *words, size_t size, uint64_t hash) const {
        const size_t mask = m_slots.size() - 1;
        // Starts at the hash's high 32 bits masked to the table size and steps one slot at a time,
        // wrapping at the end. It stops at the first empty slot or equal key, and the quarter-full
        // table guarantees an empty one.
        for (size_t s = (hash >> 32) & mask;; s = (s + 1) & mask) {
            const int32_t row = m_slots[s];
            if (row < 0 || Equal(m_rows[static_cast<size_t>(row)], words, size))
                return s;
        }
    }

    std::vector<uint64_t> m_words; // every key, zero-padded to whole words
    std::vector<TRow> m_rows;
    std::vector<int32_t> m_slots; // row numbers, -1 for an empty slot
    // Length of the longest key in bytes; Find rejects longer names without hashing them.
    size_t m_maxLength = 0;
};

// Turns Find's -1 into the fallback row each lookup chooses.
int Found(int row, int failure) {
    return row < 0 ? failure : row;
}

} // namespace

int FactionIndex(std::string_view name) {
    // The index is a function-local static, built on the first call and reused after; the language
    // makes that first construction happen once, even with several threads.
    static const TNameIndex index(FactionCount, [](int i) { return FactionTable[i].Name; });
    return Found(index.Find(name), 0);
}

// Matches Key without ASCII case, so "event" finds row 4; anything else gives row 0.
int CardTypeIndex(std::string_view key) {
    static const TNameIndex index(CardTypeCount, [](int i) { return CardTypeTable[i].Key; });
    return Found(index.Find(key), 0);
}

// Unknown letters and the empty text both give TRarity::rtCommon rather than 0, unlike the other
// lookups here.
int RarityIndex(std::string_view letter) {
    static const TNameIndex index(RarityCount, [](int i) { return RarityTable[i].Letter; });
    int row = index.Find(letter);
    // The empty text matches row 0, which no card may have: it counts as not found.
    return row <= 0 ? TRarity::rtCommon : row;
}

int DomainKindIndex(std::string_view key) {
    static const TNameIndex index(DomainKindCount, [](int i) { return DomainKindTable[i].Key; });
    return Found(index.Find(key), 0);
}

int SubtypeIndex(std::string_view key) {
    static const TNameIndex index(SubtypeCount, [](int i) { return SubtypeTable[i].Key; });
    return Found(index.Find(key), 0);
}

// An unknown word gives 0, the empty keyword row.
int KeywordIndex(std::string_view word) {
    static const TNameIndex index(KeywordCount, [](int i) { return KeywordTable[i]; });
    return Found(index.Find(word), 0);
}

int AbilityIndex(std::string_view code) {
    static const TNameIndex index(AbilityCount, [](int i) { return AbilityTable[i].Code; });
    return Found(index.Find(code), 0);
}

// An unknown tag gives 0, the empty row that MarkupTagTable marks as not a tag.
int MarkupTagIndex(std::string_view tag) {
    static const TNameIndex index(MarkupTagCount, [](int i) { return MarkupTagTable[i].Tag; });
    return Found(index.Find(tag), 0);
}

// ---------------------------------------------------------------------------------------
// Folding and escaping

namespace {

// SearchFoldTable as lengths and bytes, for the inner loop.
struct TFoldFast {
    // The entry's byte count, 1 or 2.
    unsigned char Length[256];
    // The entry's bytes, the second '\0' for a one-byte entry so that two bytes can always be
    // written.
    char Chars[256][2];
    TFoldFast() {
        for (int b = 0; b < 256; ++b) {
            const char *entry = SearchFoldTable[b];
            // Every entry is one or two bytes.
            size_t n = std::char_traits<char>::length(entry);
            Length[b] = static_cast<unsigned char>(n);
            Chars[b][0] = entry[0];
            Chars[b][1] = n > 1 ? entry[1] : '\0';
        }
    }
};

// Built once on first use and only read afterwards, so every thread shares the same copy.
const TFoldFast &FoldFast() {
    static const TFoldFast fast;
    return fast;
}

} // namespace

void AppendFoldForSearch(std::string_view text, std::string &out) {
    // Folds into a scratch buffer with room for two bytes per input byte, writing both
    // bytes of every entry and advancing by the entry's length, then appends the result
    // once, so the output is allocated at its exact size.
    const TFoldFast &fast = FoldFast();
    // Per-thread scratch, so concurrent callers never share it; it grows to the longest text
    // folded on the thread and is not shrunk.
    thread_local std::string scratch;
    // Two bytes per input byte is the worst case, when every byte folds to two letters.
    if (scratch.size() < text.size() * 2)
        scratch.resize(text.size() * 2);
    char *const begin = scratch.data();
    char *p = begin;
    size_t i = 0;
#if defined(__SSE2__)
    // Runs of 16 printable ASCII bytes (0x20-0x7F), most of a card text, fold by raising
    // a-z and keeping the rest, as the table does for them.
    const __m128i space = _mm_set1_epi8(0x1F), beforeA = _mm_set1_epi8('a' - 1),
                  afterZ = _mm_set1_epi8('z' + 1), caseBit = _mm_set1_epi8(0x20);
    // Takes blocks of 16 bytes while 16 remain; the rest go to the byte loop at the end.
    while (i + 16 <= text.size()) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i));
        // The compare is signed: bytes from 0x80 up count as negative, so they fail along with
        // 0x00 to 0x1F and send the block to the table.
        if (_mm_movemask_epi8(_mm_cmpgt_epi8(v, space)) == 0xFFFF) {
            // Marks the bytes strictly between 'a' - 1 and 'z' + 1, that is a to z.
            const __m128i lower =
                _mm_and_si128(_mm_cmpgt_epi8(v, beforeA), _mm_cmplt_epi8(v, afterZ));
            // Subtracts 0x20 where marked, so 'a' (0x61) becomes 'A' (0x41). There is room for the
            // 16-byte store, since p is at most twice i.
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p),
                             _mm_sub_epi8(v, _mm_and_si128(lower, caseBit)));
            p += 16;
            i += 16;
            continue;
        }
        // A control byte or a byte above 0x7F among them: these 16 through the table.
        for (const size_t end = i + 16; i < end; ++i) {
            const unsigned char b = static_cast<unsigned char>(text[i]);
            // Both bytes are written, but p moves only by the entry's length, so a one-byte
            // entry's second byte is overwritten by the next entry, or left past the end and not
            // appended.
            p[0] = fast.Chars[b][0];
            p[1] = fast.Chars[b][1];
            p += fast.Length[b];
        }
    }
#endif
    // The tail of fewer than 16 bytes, or the whole text without SSE2.
    for (; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        p[0] = fast.Chars[b][0];
        p[1] = fast.Chars[b][1];
        p += fast.Length[b];
    }
    // Only the written part of scratch is appended; out keeps whatever it held before.
    out.append(begin, static_cast<size_t>(p - begin));
}

// Returns the folded text as a new string, the same bytes AppendFoldForSearch would add.
std::string FoldForSearch(std::string_view text) {
    std::string out;
    AppendFoldForSearch(text, out);
    return out;
}

std::string HtmlEscape(std::string_view text) {
    std::string out;
    // Reserves a quarter more than the input, room for a few entities; longer output simply grows
    // the string.
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char b : text) {
        const char *entry = HtmlEntityTable[b];
        // A one-byte entry has NUL as its second byte and takes a single push_back; otherwise the
        // whole entity is appended, so '<' becomes "&lt;".
        if (entry[1] == '\0')
            out.push_back(entry[0]);
        else
            out.append(entry);
    }
    return out;
}
