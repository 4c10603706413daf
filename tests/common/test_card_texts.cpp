// Card captions, grid column texts and the three spoilers.
#include "../TestCards.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uCardColumns.h"
#include "uCardMethods.h"
#include "uCardSpoilers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Lines = std::vector<std::string>;

// A unique Agency character with two steadfast letters, a transient resource, one subtype
// and a bold/break game text; no flavour text, no story icons.
std::unique_ptr<TCardInfoItem> MakeCharacter() {
    // The fields set here each show up in a later expectation: Steadfast "AH" becomes
    // [AGENCY][HASTUR] in spoilers and :blackagency: :blackhastur: as tokens, ResourceKind 1
    // renders as Transient, and Icons "TCA" become :terror: :combat: :arcane:.
    auto c = std::make_unique<TCardInfoItem>();
    c->ID = "EER5";
    c->Extension = 6; // "EE", "Eldritch Edition"
    c->Rarity = TRarity::rtRare;
    c->Number = 5;
    c->Uniqueness = TUniqueness::unUnique;
    c->Steadfast = "AH";
    c->Title = "Lost Tome";
    c->Subtitle = "Vol. II";
    c->Faction = TFaction::fcAgency;
    c->CardType = TCardType::ctCharacter;
    // SubtypeIndex gives the bit position for a subtype name; the grid column renders this single
    // bit as " Cultist.", with a leading space and a closing full stop.
    c->Subtypes.set(static_cast<size_t>(SubtypeIndex("Cultist")));
    c->ResourceKind = 1;
    c->CostText = "3";
    c->SkillText = "2";
    c->Icons = "TCA";
    c->KeywordText = "Fast.Loyal";
    // [bold] closes a bold lead-in and [br] breaks the line: the plain spoilers print "Action:
    // Draw a card. Then...", while the BBCode spoiler prints "[b]Action:[/b] Draw a
    // card.\r\nThen...".
    c->GameText = "Action:[bold] Draw a card.[br]Then...";
    c->Illustrator = "Ann Artist";
    // Arkham puts a leading :arkham: token in front of the steadfast tokens and on the BBCode
    // title line.
    c->Arkham = true;
    c->Collection.Owned = 3;
    // Tests use the record returned by testcards::ThroughReader, not c itself, so they check what
    // the reader makes of these fields; tests that later change such fields call
    // testcards::Reread.
    return testcards::ThroughReader(*c);
}

// A story card with struggles and an icon in its game text.
std::unique_ptr<TCardInfoItem> MakeStory() {
    auto c = std::make_unique<TCardInfoItem>();
    c->ID = "AES3";
    c->Extension = 1; // "AE", "Arkham Edition"
    // Story rarity makes the collector number S3, as in "Arkham Edition S3".
    c->Rarity = TRarity::rtStory;
    c->Number = 3;
    c->Uniqueness = TUniqueness::unNonUnique;
    c->Title = "The Gate";
    // With fcUnknown no faction token is written, and the compact spoiler brackets the type name
    // where a faction would stand.
    c->Faction = TFaction::fcUnknown;
    c->CardType = TCardType::ctStory;
    // On this story card the BBCode spoiler turns these letters into story tokens in the same
    // order: A, I, T give :storyarcane: :storyinvest: :storyterror:.
    c->Icons = "AIT";
    // An icon tag inside game text prints as its letter in the plain spoilers, so "[arcane]"
    // becomes "A".
    c->GameText = "Win [arcane] struggles.";
    c->Illustrator = "B. Drawer";
    c->Arkham = true;
    return testcards::ThroughReader(*c);
}

// A non-unique card of the given type, no steadfast, no resource.
std::unique_ptr<TCardInfoItem> MakeOfType(int type) {
    auto c = std::make_unique<TCardInfoItem>();
    c->Extension = 19; // "CS", "Core Set"
    c->Rarity = TRarity::rtCommon;
    c->Number = 12;
    c->Uniqueness = TUniqueness::unNonUnique;
    c->Title = "Thing";
    c->Faction = TFaction::fcMerrask;
    // The int is narrowed to the uint8_t card type, so callers pass TCardType constants.
    c->CardType = static_cast<uint8_t>(type);
    // Two subtype bits render as "Item. Weapon." on the compact and BBCode type lines.
    c->Subtypes.set(static_cast<size_t>(SubtypeIndex("Item")));
    c->Subtypes.set(static_cast<size_t>(SubtypeIndex("Weapon")));
    c->CostText = "1";
    c->SkillText = "1";
    c->Icons = "I";
    c->GameText = "Text.";
    // The [italic] tag is dropped in plain text, giving "Said so.", which the parameterised
    // full-spoiler test looks for.
    c->FlavorText = "Said [italic]so.";
    c->Illustrator = "C";
    c->Arkham = false;
    return testcards::ThroughReader(*c);
}

// rfind with start position 0 can only match at the front, so this is a starts-with test; an empty
// prefix matches any line, making it true for any non-empty list.
bool HasLineStartingWith(const Lines &lines, const std::string &prefix) {
    for (const auto &l : lines)
        if (l.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Captions

TEST(CardCaptions, TitleTextPutsTheBulletBeforeUniqueCards) {
    auto c = MakeCharacter();
    // The \x95 byte comes first only when the second argument is true and the card is unique; the
    // subtitle follows after ", ".
    EXPECT_EQ(TitleText(*c, true), "\x95Lost Tome, Vol. II");
    EXPECT_EQ(TitleText(*c, false), "Lost Tome, Vol. II");
    // Uniqueness changes without a reread, so TitleText reads the field at call time.
    c->Uniqueness = TUniqueness::unNonUnique;
    EXPECT_EQ(TitleText(*c, true), "Lost Tome, Vol. II");
    c->Subtitle.clear();
    EXPECT_EQ(TitleText(*c, true), "Lost Tome");
}

TEST(CardCaptions, TitleBBCode) {
    auto c = MakeCharacter();
    // The title is wrapped in [b] and the subtitle in [i]; the \x95 byte stays outside both tags.
    EXPECT_EQ(TitleBBCode(*c, true), "\x95[b]Lost Tome[/b], [i]Vol. II[/i]");
    EXPECT_EQ(TitleBBCode(*c, false), "[b]Lost Tome[/b], [i]Vol. II[/i]");
    c->Subtitle.clear();
    EXPECT_EQ(TitleBBCode(*c, false), "[b]Lost Tome[/b]");
}

TEST(CardCaptions, TypeNameIsEnglishInBothLanguages) {
    auto c = MakeOfType(TCardType::ctEvent);
    EXPECT_EQ(TypeName(*c), "Event");
}

TEST(CardCaptions, ShortNumber) {
    // ShortNumber puts a space after the first character and keeps the rest: "F01" gives "F 01",
    // "S" gives "S ", and an empty number still yields one space.
    const std::pair<const char *, const char *> cases[] = {
        {"F01", "F 01"}, {"R5", "R 5"}, {"S", "S "}, {"", " "}};
    for (const auto &[number, expected] : cases) {
        TCardInfoItem c;
        c.NumberText = number;
        EXPECT_EQ(ShortNumber(c), expected) << number;
    }
}

TEST(CardCaptions, CollectorInfo) {
    auto c = MakeCharacter();
    // false gives the short extension code and true the full name; the rarity letter and number
    // follow unchanged as "R5".
    EXPECT_EQ(CollectorInfo(*c, false), "EE R5");
    EXPECT_EQ(CollectorInfo(*c, true), "Eldritch Edition R5");
}

TEST(CardCaptions, IconTokensSkipOtherLettersAndTrim) {
    auto c = MakeCharacter();
    c->Icons = "TxCAI";
    c->StoryIcons = "IA";
    // Icon letters map in the order written; x is skipped.
    EXPECT_EQ(IconTokens(*c), ":terror: :combat: :arcane: :investigation:");
    EXPECT_EQ(StoryTokens(*c), ":storyterror: :storycombat: :storyarcane: :storyinvest:");
    EXPECT_EQ(StoryIconTokens(*c), ":storyinvest: :storyarcane:");
    c->Icons = "ac"; // lower case letters are not icons
    EXPECT_EQ(IconTokens(*c), "");
}

TEST(CardCaptions, SteadfastTokensKeepTheMissingColons) {
    auto c = MakeCharacter();
    // The :arkham: token leads when Arkham is set, then one token per steadfast letter, in order.
    EXPECT_EQ(SteadfastTokens(*c), ":arkham: :blackagency: :blackhastur:");
    c->Arkham = false;
    c->Steadfast = "STq";
    EXPECT_EQ(SteadfastTokens(*c), ":blacksyndicate :STblack:");
    c->Steadfast.clear();
    // An empty steadfast gives an empty string, not a lone space.
    EXPECT_EQ(SteadfastTokens(*c), "");
}

// ---------------------------------------------------------------------------------------
// Grid columns

TEST(GridColumns, LookupByIdentifierIgnoresCase) {
    // Identifiers are listed in column index order, so ids[i] must name column i.
    const char *ids[GridColumnCount] = {
        "IDIcon",    "IDCaption", "ExtensionName", "FactionIcon", "Title",  "Type",
        "Subtypes",  "Keywords",  "Cost",          "Skill",       "Icons",  "AllStats",
        "Steadfast", "Resource",  "OwnedQuantity", "Illustrator", "Nothing"};
    for (int i = 0; i < GridColumnCount; ++i) {
        EXPECT_EQ(GridColumnIndex(ids[i]), i);
        // Lookup ignores case: the lower-cased identifier finds the same index.
        EXPECT_EQ(GridColumnIndex(AsciiLowerCase(ids[i])), i);
        EXPECT_STREQ(GridColumnIdentifier(i), ids[i]);
    }
    int column = 5;
    // A partial identifier such as "ID" is refused by the Try form, and GridColumnIndex falls back
    // to column 0 for it and for the empty string.
    EXPECT_FALSE(TryGridColumnIndex("ID", column));
    EXPECT_EQ(GridColumnIndex("ID"), 0);
    EXPECT_EQ(GridColumnIndex(""), 0);
}

TEST(GridColumns, HeadersNamesAndWidths) {
    // Index 0 and 1 select the two label languages; headers are the short form and names the long
    // one, and gcNothing has an empty header but a bracketed name.
    EXPECT_STREQ(GridColumnHeader(TGridColumn::gcCost, 0), "Co\xFBt");
    EXPECT_STREQ(GridColumnHeader(TGridColumn::gcSkill, 0), "Comp\xE9tence");
    EXPECT_STREQ(GridColumnHeader(TGridColumn::gcOwnedQuantity, 0), "Qt\xE9 pos.");
    EXPECT_STREQ(GridColumnHeader(TGridColumn::gcOwnedQuantity, 1), "Owned");
    EXPECT_STREQ(GridColumnName(TGridColumn::gcOwnedQuantity, 0), "Quantit\xE9 poss\xE9"
                                                                  "d\xE9"
                                                                  "e");
    EXPECT_STREQ(GridColumnName(TGridColumn::gcOwnedQuantity, 1), "Quantity owned");
    EXPECT_STREQ(GridColumnHeader(TGridColumn::gcNothing, 1), "");
    EXPECT_STREQ(GridColumnName(TGridColumn::gcNothing, 0), "<Rien>");
    EXPECT_STREQ(GridColumnName(TGridColumn::gcNothing, 1), "<Nothing>");
    EXPECT_STREQ(GridColumnName(TGridColumn::gcIDIcon, 0), "ID avec icone");
    // Widths in column index order; the last, 12, belongs to gcNothing.
    const int widths[GridColumnCount] = {62, 68,  180, 25,  260, 70, 184, 200, 30,
                                         30, 114, 195, 152, 90,  40, 140, 12};
    for (int i = 0; i < GridColumnCount; ++i)
        EXPECT_EQ(GridColumnWidth(i), widths[i]) << i;
    // 17 is the first index past the table; out-of-range indexes give width 0 and an empty header,
    // as -1 shows.
    EXPECT_EQ(GridColumnWidth(17), 0);
    EXPECT_STREQ(GridColumnHeader(-1, 0), "");
}

TEST(GridColumns, ColumnTextOfEveryColumn) {
    auto c = MakeCharacter();
    // The spaces around the icons are trimmed in the Icons column, giving "TCA".
    c->Icons = " TCA ";
    // IDIcon and IDCaption use the spaced ShortNumber form "R 5", unlike CollectorInfo's "R5";
    // AllStats and Nothing are empty for this card.
    const char *expected[GridColumnCount] = {"R 5",
                                             "EE R 5",
                                             "Eldritch Edition",
                                             "Agency",
                                             "\x95Lost Tome, Vol. II",
                                             "Character",
                                             " Cultist.",
                                             "Fast.Loyal",
                                             "3",
                                             "2",
                                             "TCA",
                                             "",
                                             "AH",
                                             "Transient",
                                             "3",
                                             "Ann Artist",
                                             ""};
    for (int i = 0; i < GridColumnCount; ++i)
        EXPECT_EQ(ColumnText(*c, i), expected[i]) << i;
    // An out-of-range column gives an empty text.
    EXPECT_EQ(ColumnText(*c, 17), "");
}

TEST(GridColumns, SteadfastAndResourceColumns) {
    auto c = MakeCharacter();
    c->Steadfast.clear();
    c->ResourceKind = 2;
    // Reread refreshes the texts derived from Steadfast and ResourceKind, so the cleared steadfast
    // shows as empty and kind 2 as "Zoog resource".
    testcards::Reread(*c);
    EXPECT_EQ(ColumnText(*c, TGridColumn::gcSteadfast), "");
    EXPECT_EQ(ColumnText(*c, TGridColumn::gcResource), "Zoog resource");
    // Set without a Reread, yet the column turns empty: the resource column follows ResourceKind
    // at call time, and kind 0 has no text.
    c->ResourceKind = 0;
    EXPECT_EQ(ColumnText(*c, TGridColumn::gcResource), "");
}

// ---------------------------------------------------------------------------------------
// Spoilers of a character, both languages, line for line

TEST(Spoilers, FullCharacterFrench) {
    auto c = MakeCharacter();
    Lines lines;
    // false gives the short collector info "EE R5"; language 0 selects the French labels while
    // card values stay as stored.
    FullSpoiler(*c, lines, false, 0);
    // The dashed line is as long as the title text: the \x95 byte plus the 18 characters of "Lost
    // Tome, Vol. II" make 19. The flavour line is written though the card has none, and an empty
    // string closes the spoiler.
    const Lines expected = {"\x95Lost Tome, Vol. II",
                            std::string(19, '-'),
                            "- Steadfast [AGENCY][HASTUR] / Transient -",
                            "Type : Character",
                            "Co\xFBt : 3",
                            "Skill : 2",
                            "Icones : TCA",
                            "Sous-type :  Cultist.",
                            "Descriptif : Action: Draw a card. Then...",
                            "Citation : ",
                            "Illustrateur : Ann Artist",
                            "Info Collectionneur : EE R5",
                            ""};
    EXPECT_EQ(lines, expected);
}

TEST(Spoilers, FullCharacterEnglishLong) {
    auto c = MakeCharacter();
    c->StoryIcons = "CC";
    c->FlavorText = "Old [italic]words";
    // The list starts with "kept" to show that the spoiler appends and leaves earlier lines in
    // place.
    Lines lines{"kept"};
    // true brings the full extension name into the collector info; with StoryIcons set, a
    // story-icons line appears, and [italic] is dropped from the flavour.
    FullSpoiler(*c, lines, true, 1);
    const Lines expected = {"kept",
                            "\x95Lost Tome, Vol. II",
                            std::string(19, '-'),
                            "- Steadfast [AGENCY][HASTUR] / Transient -",
                            "Type : Character",
                            "Cost : 3",
                            "Skill : 2",
                            "Icons : TCA",
                            "Subtype :  Cultist.",
                            "Game Text: Action: Draw a card. Then...",
                            "Flavor text: Old words",
                            "Story icons : CC",
                            "Illustrator: Ann Artist",
                            "Collector's Info: Eldritch Edition R5",
                            ""};
    EXPECT_EQ(lines, expected);
}

TEST(Spoilers, CompactCharacter) {
    auto c = MakeCharacter();
    c->StoryIcons = "A";
    Lines fr, en;
    // The compact spoiler packs faction, collector info and illustrator into one line and joins
    // the stats with " / ", ending with the story icons as "Struggles: A".
    CompactSpoiler(*c, fr, 0);
    CompactSpoiler(*c, en, 1);
    const Lines expectedFr = {"\x95Lost Tome, Vol. II",
                              "[Agency] Eldritch Edition R5 / Illustrateur : Ann Artist",
                              "- Steadfast [AGENCY][HASTUR] / Transient -",
                              "[Character] -  Cultist.",
                              "Co\xFBt : 3 / Skill : 2 / Icones : TCA / Struggles: A",
                              "Descriptif : Action: Draw a card. Then...",
                              ""};
    const Lines expectedEn = {"\x95Lost Tome, Vol. II",
                              "[Agency] Eldritch Edition R5 / Illustrator: Ann Artist",
                              "- Steadfast [AGENCY][HASTUR] / Transient -",
                              "[Character] -  Cultist.",
                              "Cost : 3 / Skill : 2 / Icons: TCA / Struggles: A",
                              "Game Text: Action: Draw a card. Then...",
                              ""};
    EXPECT_EQ(fr, expectedFr);
    EXPECT_EQ(en, expectedEn);
}

TEST(Spoilers, BBCodeCharacter) {
    auto c = MakeCharacter();
    c->FlavorText = "Old [italic]words";
    c->StoryIcons = "TI";
    Lines fr, en;
    BBCodeSpoiler(*c, fr, 0);
    BBCodeSpoiler(*c, en, 1);
    // In BBCode the steadfast letters become tokens on the title line, so the second line carries
    // only the resource; story icons "TI" get their own line after the game text.
    const Lines expectedEn = {
        "[size=14]:arkham: :blackagency: :blackhastur: \x95[b]Lost Tome[/b], [i]Vol. II[/i] "
        ":agency:[/size]",
        "- Transient -",
        "[b]Character[/b] - [b][i] Cultist.[/i][/b]",
        "[u]Cost[/u] [b]3[/b] / [u]Skill[/u] [b]2[/b] / [u]Icons[/u] :terror: :combat: :arcane:",
        "[b]Action:[/b] Draw a card.\r\nThen...",
        ":storyterror: :storyinvest:",
        "[size=10][i]Old words[/i][/size]",
        "[size=10][color=brown]Eldritch Edition R5 / [u]Illustrator[/u] Ann Artist[/color][/size]",
        ""};
    EXPECT_EQ(en, expectedEn);
    // The French output has the same number of lines; only the labelled entries at indexes 3 and 7
    // differ.
    ASSERT_EQ(fr.size(), expectedEn.size());
    EXPECT_EQ(fr[3], "[u]Co\xFBt[/u] [b]3[/b] / [u]Skill[/u] [b]2[/b] / [u]Icones[/u] :terror: "
                     ":combat: :arcane:");
    EXPECT_EQ(fr[7], "[size=10][color=brown]Eldritch Edition R5 / [u]Illustrateur[/u] Ann "
                     "Artist[/color][/size]");
}

TEST(Spoilers, BBCodeFactionTokensKeepTheirMissingColons) {
    // MakeOfType leaves steadfast and resource empty, so they are set here and reread before
    // rendering.
    auto c = MakeOfType(TCardType::ctSupport);
    c->Faction = TFaction::fcSilverTwilight;
    c->Steadfast = "S";
    c->ResourceKind = 2;
    testcards::Reread(*c);
    Lines lines;
    BBCodeSpoiler(*c, lines, 1);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[size=14]:blacksyndicate [b]Thing[/b] :silvertwilight[/size]");
    // Resource kind 2 renders as the :zoog: token between dashes.
    EXPECT_EQ(lines[1], "- :zoog: -");
}

TEST(Spoilers, BBCodeFactionZeroWritesNoToken) {
    auto c = MakeOfType(TCardType::ctEvent);
    c->Faction = TFaction::fcUnknown;
    Lines lines;
    BBCodeSpoiler(*c, lines, 1);
    // With faction 0 no token follows the title, but the space before [/size] stays.
    EXPECT_EQ(lines[0], "[size=14][b]Thing[/b] [/size]");
}

// ---------------------------------------------------------------------------------------
// Spoilers of a story card

TEST(Spoilers, StoryCard) {
    auto c = MakeStory();
    Lines full, compact, bbcode;
    // The story card gets no dashed line, type line or steadfast line; its only stats line is the
    // icons.
    FullSpoiler(*c, full, true, 1);
    CompactSpoiler(*c, compact, 0);
    BBCodeSpoiler(*c, bbcode, 0);
    EXPECT_EQ(full, (Lines{"The Gate", "Icons : AIT", "Game Text: Win A struggles.",
                           "Illustrator: B. Drawer", "Collector's Info: Arkham Edition S3", ""}));
    EXPECT_EQ(compact, (Lines{"The Gate", "[Histoire] Arkham Edition S3 / Illustrateur : B. Drawer",
                              "Icones : AIT", "Descriptif : Win A struggles.", ""}));
    // The BBCode story title starts with :arkham: outside the size tag and ends with the bracketed
    // type name.
    EXPECT_EQ(bbcode, (Lines{":arkham: [size=14][b]The Gate[/b][/size] [Histoire]",
                             ":storyarcane: :storyinvest: :storyterror:", "Win A struggles.",
                             "[size=10][color=brown]Arkham Edition S3 / [u]Illustrateur[/u] "
                             "B. Drawer[/color][/size]",
                             ""}));
    // Clearing Arkham drops the leading token; language 1 gives the English type name.
    c->Arkham = false;
    bbcode.clear();
    BBCodeSpoiler(*c, bbcode, 1);
    EXPECT_EQ(bbcode[0], "[size=14][b]The Gate[/b][/size] [Story]");
}

// ---------------------------------------------------------------------------------------
// Which lines each card type gets

struct TypeLinesCase {
    const char *Name;
    int Type;
    bool Skill;     // full: "Skill : " line; compact: " / Skill : "
    bool Icons;     // full: "Icons : " line; compact: " / Icons: "
    bool Subtype;   // full: "Subtype : " line; compact: " - subtypes"; BBCode: subtypes
    bool StoryLine; // BBCode: story tokens line after the type line
};

class SpoilerTypeLines : public testing::TestWithParam<TypeLinesCase> {};

TEST_P(SpoilerTypeLines, FullSpoiler) {
    const auto &p = GetParam();
    auto c = MakeOfType(p.Type);
    Lines lines;
    FullSpoiler(*c, lines, false, 1);
    EXPECT_EQ(HasLineStartingWith(lines, "Skill : "), p.Skill);
    EXPECT_EQ(HasLineStartingWith(lines, "Icons : "), p.Icons);
    EXPECT_EQ(HasLineStartingWith(lines, "Subtype : "), p.Subtype);
    EXPECT_TRUE(HasLineStartingWith(lines, "Flavor text: Said so."));
    EXPECT_FALSE(HasLineStartingWith(lines, "- ")); // no steadfast, no resource
}

TEST_P(SpoilerTypeLines, CompactSpoiler) {
    const auto &p = GetParam();
    auto c = MakeOfType(p.Type);
    Lines lines;
    CompactSpoiler(*c, lines, 1);
    // Seven entries: title, info, type, stats, game text, flavour and the closing empty string, so
    // the type line is at index 2, stats at 3 and flavour at 5.
    ASSERT_EQ(lines.size(), 7u); // no steadfast line, flavour line present
    const std::string type = std::string("[") + CardTypeName(p.Type, 1) + "]";
    EXPECT_EQ(lines[2], p.Subtype ? type + " - Item. Weapon." : type);
    // Cost is always present; skill and icons are appended in that order only when the case allows
    // them.
    std::string stats = "Cost : 1";
    if (p.Skill)
        stats += " / Skill : 1";
    if (p.Icons)
        stats += " / Icons: I";
    EXPECT_EQ(lines[3], stats);
    EXPECT_EQ(lines[5], "Flavor text: Said so.");
}

TEST_P(SpoilerTypeLines, BBCodeSpoiler) {
    const auto &p = GetParam();
    auto c = MakeOfType(p.Type);
    Lines lines;
    BBCodeSpoiler(*c, lines, 1);
    const std::string type = std::string("[b]") + CardTypeName(p.Type, 1) + "[/b]";
    EXPECT_EQ(lines[1], p.Subtype ? type + " - [b][i]Item. Weapon.[/i][/b]" : type);
    EXPECT_EQ(lines[2] == ":storyinvest:", p.StoryLine);
    EXPECT_EQ(lines.size(), p.StoryLine ? 8u : 7u);
}

// Each case Name becomes the test name suffix, so names must stay unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Types, SpoilerTypeLines,
    testing::Values(TypeLinesCase{"Conspiracy", TCardType::ctConspiracy, false, true, false, true},
                    TypeLinesCase{"Character", TCardType::ctCharacter, true, true, true, false},
                    TypeLinesCase{"Event", TCardType::ctEvent, false, false, true, false},
                    TypeLinesCase{"Support", TCardType::ctSupport, false, false, true, false},
                    TypeLinesCase{"Domain", TCardType::ctDomain, false, false, true, false}),
    [](const testing::TestParamInfo<TypeLinesCase> &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------
// Small rules of the spoilers

TEST(Spoilers, FlavourLineOnlyInFullWhenFlavourIsBlank) {
    // Whitespace-only flavour counts as blank: the full spoiler still writes its labelled line,
    // while the compact and BBCode spoilers leave it out.
    auto c = MakeOfType(TCardType::ctSupport);
    c->FlavorText = "  ";
    Lines full, compact, bbcode;
    FullSpoiler(*c, full, false, 0);
    CompactSpoiler(*c, compact, 0);
    BBCodeSpoiler(*c, bbcode, 0);
    EXPECT_TRUE(HasLineStartingWith(full, "Citation : "));
    EXPECT_FALSE(HasLineStartingWith(compact, "Citation"));
    EXPECT_FALSE(HasLineStartingWith(bbcode, "[size=10][i]"));
}

TEST(Spoilers, BBCodeSubtypesNeedANonBlankText) {
    auto c = MakeOfType(TCardType::ctSupport);
    // SubtypeText is set directly without a Reread; a blank value ends the BBCode type line at the
    // type name even though subtype bits are set.
    c->SubtypeText = " ";
    Lines lines;
    BBCodeSpoiler(*c, lines, 0);
    EXPECT_EQ(lines[1], "[b]Support[/b]");
}

TEST(Spoilers, SteadfastLine) {
    struct Case {
        int Count;
        int Resource;
        const char *Expected;
    };
    // SteadfastText is used only when SteadfastCount is above 0 and resource kind 0 adds nothing;
    // present parts are joined by " / " inside "- ... -", and with neither the line is empty.
    const Case cases[] = {{0, 0, ""},
                          {0, 1, "- Transient -"},
                          {0, 2, "- Zoog resource -"},
                          {1, 0, "- Steadfast [AGENCY] -"},
                          {1, 2, "- Steadfast [AGENCY] / Zoog resource -"}};
    for (const auto &k : cases) {
        TCardInfoItem c;
        c.SteadfastText = "[AGENCY]";
        c.SteadfastCount = k.Count;
        c.ResourceKind = k.Resource;
        EXPECT_EQ(SteadfastSpoilerLine(c), k.Expected) << k.Count << "/" << k.Resource;
    }
}

TEST(Spoilers, LabelsFollowTheGivenLanguage) {
    auto c = MakeOfType(TCardType::ctEvent);
    Lines fr, en;
    FullSpoiler(*c, fr, false, LANG_FRENCH);
    FullSpoiler(*c, en, false, LANG_ENGLISH);
    // The named language constants select the label set, so the cost label differs between the two
    // outputs.
    EXPECT_TRUE(HasLineStartingWith(fr, "Co\xFBt : 1"));
    EXPECT_TRUE(HasLineStartingWith(en, "Cost : 1"));
}

// ---------------------------------------------------------------------------------------
// A record read from a card list line renders as its fields say.

TEST(CardTexts, RecordReadFromACardListLine) {
    // Fields left unset stay empty strings in the joined line.
    std::vector<std::string> fields(28);
    fields[0] = "1F3";
    fields[1] = "1";
    fields[2] = "0";
    fields[3] = "F";
    // Fields 3 and 4 give F and 3; the number comes back padded to two digits, so ShortNumber
    // gives "F 03" and the collector info "F03".
    fields[4] = "3";
    fields[5] = "10";
    fields[6] = "\x95";
    fields[7] = "0";
    // Steadfast letter M renders as [MISKATONIC] in the compact spoiler.
    fields[9] = "M";
    fields[10] = "Lost Tome";
    fields[11] = "Vol. II";
    fields[12] = "Miskatonic University";
    fields[13] = "Support";
    fields[14] = "Tome";
    fields[15] = "0";
    fields[16] = "2";
    fields[21] = "Action:[bold] Draw a card.";
    fields[24] = "Yes";
    fields[25] = "No";
    fields[27] = "Ann Artist";
    TCardInfoItem card;
    card.ParseLine(JoinCardLine(fields));
    EXPECT_EQ(ShortNumber(card), "F 03");
    // Extension 1 shows as "AE" in front of the spaced number.
    EXPECT_EQ(ColumnText(card, TGridColumn::gcIDCaption), "AE F 03");
    Lines lines;
    CompactSpoiler(card, lines, 1);
    // A support card gets a cost but no skill or icons in its stats line, and no flavour line
    // since none was given.
    const Lines expected = {"\x95Lost Tome, Vol. II",
                            "[Miskatonic University] Arkham Edition F03 / Illustrator: Ann Artist",
                            "- Steadfast [MISKATONIC] -",
                            "[Support] -  Tome.",
                            "Cost : 2",
                            "Game Text: Action: Draw a card.",
                            ""};
    EXPECT_EQ(lines, expected);
}

} // namespace
