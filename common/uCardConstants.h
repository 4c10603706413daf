// The game's vocabulary: extensions and sets, factions, card types, rarities, uniqueness,
// icons, keywords, subtypes, abilities and their categories, domain kinds, the card text
// markup tags, and the two character tables used for searching and for HTML output.
//
// Every index below is stored in files (card list, decks, collection, configuration), so
// the order of each table must never change. Texts are Windows-1252 bytes. Tables with
// two texts per row hold French first and English second; the accessors take the
// language index (0 French, 1 English) of the caller: the interface language the caller holds.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------------------
// Table sizes (number of rows, index 0 included)

constexpr int ExtensionCount = 72;       // extensions 0-71
constexpr int SetCount = 68;             // sets 0-67
constexpr int SeriesIconCount = 32;      // series icons of the sets 0-31
constexpr int FactionCount = 10;         // factions 0-9
constexpr int CardTypeCount = 7;         // card types 0-6
constexpr int RarityCount = 10;          // rarities 0-9 (0 never used by a card)
constexpr int UniquenessCount = 3;       // 0 not set, 1 unique, 2 non-unique
constexpr int IconCount = 5;             // icons 1-4 (row 0 empty)
constexpr int KeywordCount = 14;         // keywords 1-13 (row 0 empty)
constexpr int SubtypeCount = 75;         // subtypes 1-74 (row 0 empty)
constexpr int AbilityCount = 158;        // abilities 1-157 (row 0 empty)
constexpr int AbilityCategoryCount = 13; // categories 0-12
constexpr int DomainKindCount = 8;       // domain kinds 0-7
constexpr int MarkupTagCount = 24;       // markup tags 0-23 (0 = not a tag)

// ---------------------------------------------------------------------------------------
// Named indexes

namespace TFaction {
enum : int {
    fcUnknown = 0,
    fcAgency = 1,
    fcMiskatonic = 2,
    fcSyndicate = 3,
    fcSilverTwilight = 4,
    fcMerrask = 5,
    fcHastur = 6,
    fcYogSothoth = 7,
    fcShubNiggurath = 8,
    fcNeutral = 9
};
} // namespace TFaction
namespace TCardType {
enum : int {
    ctNone = 0,
    ctConspiracy = 1,
    ctCharacter = 2,
    ctDomain = 3,
    ctEvent = 4,
    ctStory = 5,
    ctSupport = 6
};
} // namespace TCardType
namespace TRarity {
enum : int {
    rtNone = 0,
    rtFixed = 1,
    rtCommon = 2,
    rtUncommon = 3,
    rtRare = 4,
    rtPremiumInvestigator = 5,
    rtPremiumMythos = 6,
    rtPromo = 7,
    rtStory = 8,
    rtYithian = 9
};
} // namespace TRarity
namespace TUniqueness {
enum : int { unNotSet = 0, unUnique = 1, unNonUnique = 2 };
} // namespace TUniqueness
namespace TIconKind {
enum : int { icArcane = 1, icCombat = 2, icInvestigation = 3, icTerror = 4 };
} // namespace TIconKind
namespace TDomainKind {
enum : int {
    dkNone = 0,
    dkInvestigator = 1,
    dkMythos = 2,
    dkInvestigatorPremium = 3,
    dkMythosPremium = 4,
    dkEldritch = 5,
    dkEPInvestigator = 6,
    dkEPMythos = 7
};
} // namespace TDomainKind
namespace TMarkupTag {
enum : int {
    mtNone = 0,
    mtBR = 1,
    mtBOLD = 2,
    mtNORM = 3,
    mtCOMMA = 4,
    mtQUOTE = 5,
    mtHEADER = 6,
    mtITALIC = 7,
    mtITABOLD = 8,
    mtFLAVOR = 9,
    mtARCANE = 10,
    mtCOMBAT = 11,
    mtINVESTIGATION = 12,
    mtTERROR = 13,
    mtAGENCY = 14,
    mtMISKATONIC = 15,
    mtSYNDICATE = 16,
    mtSILVERTWILIGHT = 17,
    mtMERRASK = 18,
    mtHASTUR = 19,
    mtYOGSOTHOTH = 20,
    mtSHUBNIGGURATH = 21,
    mtARKHAM = 22,
    mtSTORYBOOST = 23
};
} // namespace TMarkupTag

// The 0x95 bullet that marks a unique card in the card list and in title texts.
constexpr char UniqueMark = '\x95';

// ---------------------------------------------------------------------------------------
// Bit sets

using TKeywordSet = std::bitset<16>;  // bits 1-13
using TSubtypeSet = std::bitset<80>;  // bits 1-74
using TAbilitySet = std::bitset<160>; // bits 1-157

// ---------------------------------------------------------------------------------------
// Extensions and sets

struct TExtensionInfo {
    const char *Code;        // "AE", "DOTU" ...
    const char *Name;        // "Arkham Edition" ...
    const char *ImageFolder; // folder of the extension's pictures inside an image pack
    int Set;                 // set index 0-67
};
extern const TExtensionInfo ExtensionTable[ExtensionCount];

// The extension-to-set map (72 bytes); equals ExtensionTable[i].Set.
extern const uint8_t ExtensionToSet[ExtensionCount];

struct TSetInfo {
    const char *Code;      // the set code: the filter key without "SetFilter" ("Yi", "DotU")
    const char *FilterKey; // configuration key "SetFilter" + Code
    const char *Name;      // name of the first extension of the set
    int FirstExtension;    // first extension that belongs to the set
    int SeriesIcon;        // series icon picture of the set, 0-31
};
extern const TSetInfo SetTable[SetCount];

// Safe accessors: an index outside the table gives "" (or -1 for numbers).
const char *ExtensionCode(int extension);
const char *ExtensionName(int extension);
const char *ExtensionImageFolder(int extension);
int ExtensionSet(int extension);

// ---------------------------------------------------------------------------------------
// Factions

struct TFactionInfo {
    const char *Name;           // "Agency" ... (not translated)
    char SteadfastLetter;       // 'A' ...; '\0' for Unknown and Neutral
    int SortWeight;             // smaller first
    uint32_t ChartColor;        // 0xRRGGBB
    const char *FactionToken;   // BBCode icon token before the title; "" when none
    const char *SteadfastToken; // BBCode token per steadfast letter; "" when none
    const char *MarkupTag;      // markup tag word of the faction icon; "" when none
};
extern const TFactionInfo FactionTable[FactionCount];

// Faction whose steadfast letter is the character (upper case only); 0 when none.
int FactionOfSteadfastLetter(char letter);

// ---------------------------------------------------------------------------------------
// Card types

struct TCardTypeInfo {
    const char *Key;      // word of the card list
    const char *Names[2]; // French, English
    int SortWeight;       // smaller first
};
extern const TCardTypeInfo CardTypeTable[CardTypeCount];

// ---------------------------------------------------------------------------------------
// Rarities

struct TRarityInfo {
    const char *Letter;   // rarity code of the card list, prefix of the number text
    const char *Names[2]; // French, English
};
extern const TRarityInfo RarityTable[RarityCount];

// Uniqueness filter captions, rows 0-2 (row 0 empty).
extern const char *const UniquenessCaptions[UniquenessCount * 2];

// ---------------------------------------------------------------------------------------
// Icons (struggles), keywords, subtypes

struct TIconInfo {
    char Letter; // 'A', 'C', 'I', 'T'; '\0' for row 0
    const char *Name;
};
extern const TIconInfo IconTable[IconCount];
// The place of a struggle icon letter among the icons in table order ('A', 'C', 'I', 'T': 0
// to 3), which is also the order of their pictures; -1 for any other character.
int IconIndexOfLetter(char letter);

extern const char *const KeywordTable[KeywordCount]; // row 0 ""

struct TSubtypeInfo {
    const char *Key;         // word of the card list
    const char *DisplayName; // shown in texts ("Esteemed Author" for "EsteemedAuthor" ...)
};
extern const TSubtypeInfo SubtypeTable[SubtypeCount];

// ---------------------------------------------------------------------------------------
// Abilities and their categories

struct TAbilityInfo {
    const char *Code;            // word of the card list
    const char *Descriptions[2]; // French, English
};
extern const TAbilityInfo AbilityTable[AbilityCount];

// Flat two-language table: row index * 2 + language index.
extern const char *const AbilityCategoryNames[AbilityCategoryCount * 2];

// ---------------------------------------------------------------------------------------
// Domain kinds

struct TDomainKindInfo {
    const char *Key; // key stored in deck files ("EldrichtDomain" spelled so)
    const char *Name;
    const char *ShortCode;           // used by the deck exports
    const char *DefaultDomainIDs[3]; // card IDs of the ready-made trio; "" for kind 0
};
extern const TDomainKindInfo DomainKindTable[DomainKindCount];

// ---------------------------------------------------------------------------------------
// Card markup tags

struct TMarkupTagInfo {
    const char *Tag;       // tag word, upper case ("BR", "BOLD" ...); "" for row 0
    const char *PlainText; // substitution in plain text; "" when the tag writes nothing
    const char *BBCode;    // substitution in BBCode; "" when the tag writes nothing
    int PictureIndex;      // icon in the card display's picture list; -1 when not drawn
};
extern const TMarkupTagInfo MarkupTagTable[MarkupTagCount];

// ---------------------------------------------------------------------------------------
// Two-language texts by index. language: 0 French, 1 English (other values are taken as
// English). An index outside the table gives "".

const char *CardTypeName(int cardType, int language);
const char *RarityName(int rarity, int language);
const char *UniquenessCaption(int uniqueness, int language);
const char *AbilityDescription(int ability, int language);
const char *AbilityCategoryName(int category, int language);
// One-language texts by index; "" outside the table.
const char *CardTypeKey(int cardType);
const char *RarityLetter(int rarity);
const char *FactionName(int faction);
const char *KeywordName(int keyword);
const char *SubtypeKey(int subtype);
const char *SubtypeDisplayName(int subtype);
const char *AbilityCode(int ability);
const char *DomainKindKey(int kind);
const char *MarkupTagName(int tag);

// ---------------------------------------------------------------------------------------
// Name-to-index lookups: the first row (from index 0 up) whose name equals the text,
// comparing ASCII letters without case (accented letters compare exactly).

int FactionIndex(std::string_view name);   // 0 when not found
int CardTypeIndex(std::string_view key);   // 0 when not found
int RarityIndex(std::string_view letter);  // 2 (Common) when not found or empty
int DomainKindIndex(std::string_view key); // 0 when not found
int SubtypeIndex(std::string_view key);    // 1-74, 0 when not found (empty included)
int KeywordIndex(std::string_view word);   // 1-13, 0 when not found (empty included)
int AbilityIndex(std::string_view code);   // 1-157, 0 when not found (empty included)
int MarkupTagIndex(std::string_view tag);  // 1-23, 0 when not a tag (empty included)

// ---------------------------------------------------------------------------------------
// Search folding and HTML escaping

// 256 entries of one or two characters: upper case, accents removed, control bytes and
// the space as one space.
extern const char *const SearchFoldTable[256];
// 256 entries: the HTML form of each byte.
extern const char *const HtmlEntityTable[256];

std::string FoldForSearch(std::string_view text);
// Appends the folded text to out (no allocation when out has room).
void AppendFoldForSearch(std::string_view text, std::string &out);
std::string HtmlEscape(std::string_view text);
