// Card records, card lists, the card database and the card list file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "../TestSupport.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardClasses.h"

namespace {

// The 28 fields of a valid card line; tests change the fields they are about.
std::vector<std::string> BaseFields() {
    // Every value here parses: the numeric fields hold plain integers, and rarity F with series
    // icon 0 and number 3 gives the padded "F03" that FixedSeriesZeroIsPadded expects. Legality
    // "Yes" with mark "No" gives a legal record without the mark, so a case changes only the
    // fields it tests.
    return {
        "1F03",       // 0 ID
        "1",          // 1 extension
        "0",          // 2 series icon
        "F",          // 3 rarity
        "3",          // 4 number
        "17",         // 5 title key
        "",           // 6 unique mark
        "0",          // 7 premium level
        "",           // 8 reprint group
        "",           // 9 steadfast
        "Old Tom",    // 10 title
        "",           // 11 subtitle
        "Agency",     // 12 faction
        "Character",  // 13 type
        "Cultist",    // 14 subtypes
        "0",          // 15 resource kind
        "2",          // 16 cost
        "1",          // 17 skill
        "TC",         // 18 icons
        "",           // 19 story icons
        "",           // 20 keywords
        "[BOLD]Text", // 21 game text
        "",           // 22 erratum
        "",           // 23 abilities
        "Yes",        // 24 legality
        "No",         // 25 arkham mark
        "",           // 26 flavour
        "An Artist",  // 27 illustrator
    };
}

// Resizing comes before the changes. A fieldCount of 27 drops the illustrator and 23 drops fields
// 23 to 27. A count of 30 adds two empty fields that the changes at 28 and 29 then fill. Every
// change index must be below fieldCount, or the write at f[i] falls outside the vector.
std::string LineWith(std::map<int, std::string> changes, size_t fieldCount = 28) {
    std::vector<std::string> f = BaseFields();
    f.resize(fieldCount);
    for (auto &[i, v] : changes)
        f[static_cast<size_t>(i)] = v;
    std::string line;
    for (size_t i = 0; i < f.size(); ++i)
        line += (i ? "\t" : "") + f[i];
    return line;
}

// Collects the diagnostic trace while alive.
struct TTraceCapture {
    std::vector<std::string> Messages;
    // The sink lambda captures this, so it must be removed before the capture dies. The destructor
    // does that by passing nullptr, and each test that uses this keeps it alive for the whole
    // test.
    TTraceCapture() {
        SetDiagnosticSink([this](std::string_view m) { Messages.emplace_back(m); });
    }
    ~TTraceCapture() { SetDiagnosticSink(nullptr); }
};

// ---------------------------------------------------------------------------------------
// ParseLine

struct TParseCase {
    // Used both by PrintTo and by the suite's name generator, so each name must be unique and a
    // valid test name (letters, digits, underscores).
    const char *Name;
    // Overrides keyed by field index, applied over BaseFields by LineWith.
    std::map<int, std::string> Changes;
    size_t FieldCount;
    // True when ParseLine must succeed. False means ParseLine must throw EAppError and the
    // database load must keep no record.
    bool Accepted;
    // Optional extra checks on the parsed record; nullptr skips them. They run on both the
    // directly parsed record and the one loaded by the database.
    std::function<void(const TCardInfoItem &)> Check;
};

// Found by argument-dependent lookup in this namespace. It prints only the name when a parameter
// appears in a failure, so the map and std::function stay out of the output.
void PrintTo(const TParseCase &c, std::ostream *os) {
    *os << c.Name;
}

// Each case in ParseCases runs through both TEST_P bodies below: once through ParseLine directly
// and once through a database load.
class ParseLineTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(ParseLineTest, AcceptsOrRejects) {
    const TParseCase &c = GetParam();
    TCardInfoItem card;
    std::string line = LineWith(c.Changes, c.FieldCount);
    // A rejected line stops here, and Check never runs on a record that failed to parse.
    if (!c.Accepted) {
        EXPECT_THROW(card.ParseLine(line), EAppError);
        return;
    }
    // ASSERT ends the test on a throw, so Check never reads a half-filled record.
    ASSERT_NO_THROW(card.ParseLine(line));
    if (c.Check)
        c.Check(card);
}

// Every text field of two records alike.
void ExpectSameTexts(const TCardInfoItem &a, const TCardInfoItem &b) {
    // Pointers to members let one loop compare all these TCardText fields. The index printed on
    // failure is the position in this array.
    const TCardText TCardInfoItem::*fields[] = {
        &TCardInfoItem::ID,          &TCardInfoItem::CollectorCode, &TCardInfoItem::NumberText,
        &TCardInfoItem::Steadfast,   &TCardInfoItem::SteadfastText, &TCardInfoItem::Title,
        &TCardInfoItem::Subtitle,    &TCardInfoItem::SubtypeText,   &TCardInfoItem::CostText,
        &TCardInfoItem::SkillText,   &TCardInfoItem::Icons,         &TCardInfoItem::StoryIcons,
        &TCardInfoItem::KeywordText, &TCardInfoItem::GameText,      &TCardInfoItem::Erratum,
        &TCardInfoItem::FlavorText,  &TCardInfoItem::Illustrator};
    for (size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(a.*fields[i], b.*fields[i]) << "text field " << i;
    // The search texts are reached through methods rather than members, so they are collected into
    // vectors and compared by position.
    const auto searchTexts = [](const TCardInfoItem &card) {
        return std::vector<TCardText>{card.SearchTitle(), card.SearchGameText(),
                                      card.SearchErratum(), card.SearchFlavor(),
                                      card.SearchIllustrator()};
    };
    const std::vector<TCardText> left = searchTexts(a), right = searchTexts(b);
    for (size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(left[i], right[i]) << "search text " << i;
}

// The same line loaded by a database, which reads the record's texts in place: the line is
// the last of the text, without a line end, so its last field ends the text.
TEST_P(ParseLineTest, LoadedByTheDatabaseAlike) {
    const TParseCase &c = GetParam();
    const std::string line = LineWith(c.Changes, c.FieldCount);
    TCardDatabase db;
    // A rejected line is not thrown out of LoadCardListData. The load skips it, which is why the
    // rejected branch below checks for zero records instead of expecting an exception.
    db.LoadCardListData(CompressCardListText(std::string(CardListHeaderLine) + "\r\n" + line));
    if (!c.Accepted) {
        EXPECT_EQ(db.AllCards.Count(), 0);
        return;
    }
    ASSERT_EQ(db.AllCards.Count(), 1);
    const TCardInfoItem &card = *db.AllCards[0];
    if (c.Check)
        c.Check(card);
    // A direct ParseLine of the same line is the reference. CardToLine catches differences in
    // written fields, and the numeric fields derived from texts are compared one by one below.
    TCardInfoItem parsed;
    parsed.ParseLine(line);
    EXPECT_EQ(CardToLine(card), CardToLine(parsed));
    ExpectSameTexts(card, parsed);
    EXPECT_EQ(card.Cost, parsed.Cost);
    EXPECT_EQ(card.Skill, parsed.Skill);
    EXPECT_EQ(card.SteadfastCount, parsed.SteadfastCount);
    EXPECT_EQ(card.TotalIcons, parsed.TotalIcons);
}

// The table shows 27 and 23 fields rejected and 30 fields accepted with the extra two ignored.
// Each numeric field rejects empty, fractional, lettered or doubly signed text.
const TParseCase ParseCases[] = {
    {"TwentySevenFieldsRejected", {}, 27, false, nullptr},
    {"TwentyThreeFieldsRejected", {}, 23, false, nullptr},
    {"ThirtyFieldsIgnoreTheLastTwo",
     {{28, "junk"}, {29, "more"}},
     30,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.Illustrator, "An Artist"); }},
    {"NonNumericPremiumLevelRejected", {{7, "x"}}, 28, false, nullptr},
    {"NonNumericExtensionRejected", {{1, ""}}, 28, false, nullptr},
    {"NonNumericSeriesIconRejected", {{2, "1a"}}, 28, false, nullptr},
    {"NonNumericNumberRejected", {{4, "3.0"}}, 28, false, nullptr},
    {"NonNumericTitleKeyRejected", {{5, "key"}}, 28, false, nullptr},
    {"NonNumericResourceKindRejected", {{15, "T"}}, 28, false, nullptr},
    {"NonNumericReprintGroupRejected", {{8, "g"}}, 28, false, nullptr},
    {"TwoSignsRejected", {{4, "+-3"}}, 28, false, nullptr},
    {"PlusSignAccepted",
     {{4, "+3"}, {8, "-1"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         EXPECT_EQ(c.Number, 3);
         // "-1" is read as a signed number, giving the same -1 that an empty reprint group gives
         // in EmptyReprintGroupIsMinusOne.
         EXPECT_EQ(c.ReprintGroup, -1);
     }},
    {"ExtensionAboveTableRejected", {{1, "72"}}, 28, false, nullptr},
    {"NegativeExtensionRejected", {{1, "-1"}}, 28, false, nullptr},
    {"NumbersAreTrimmed",
     {{1, " 71 "},
      {4, "\x0B"
          "12 "}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // The spaces around 71 and the leading vertical tab before 12 are trimmed before the
         // number is read. Extension 71 is accepted while 72 and -1 are rejected by the cases
         // above.
         EXPECT_EQ(c.Extension, 71);
         EXPECT_EQ(c.Number, 12);
     }},
    {"EmptyReprintGroupIsMinusOne",
     {{8, ""}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.ReprintGroup, -1); }},
    {"ReprintGroupRead",
     {{8, "42"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.ReprintGroup, 42); }},
    {"CostXKeepsLine",
     {{16, "X"}, {17, " "}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // "X" is kept as the cost text, but the numeric cost stays -1, the value of a new record.
         // The blank skill " " trims to an empty text and also gives -1.
         EXPECT_EQ(c.CostText, "X");
         EXPECT_EQ(c.Cost, -1);
         EXPECT_EQ(c.SkillText, "");
         EXPECT_EQ(c.Skill, -1);
     }},
    {"NumericCostAndSkill",
     {{16, "4"}, {17, "-2"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // Cost and skill are signed, so "-2" stays -2 instead of being rejected or taken as
         // unset.
         EXPECT_EQ(c.Cost, 4);
         EXPECT_EQ(c.Skill, -2);
     }},
    {"LowerCaseRarityC",
     {{3, "c"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.Rarity, TRarity::rtCommon); }},
    {"EmptyRarityIsCommon",
     {{3, ""}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // An empty rarity counts as common, and the number text is the rarity letter "C" followed
         // by the unpadded number 3.
         EXPECT_EQ(c.Rarity, TRarity::rtCommon);
         EXPECT_EQ(c.NumberText, "C3");
     }},
    {"FactionCaseInsensitive",
     {{12, "agency"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.Faction, TFaction::fcAgency); }},
    {"UnknownFactionAndTypeGiveZero",
     {{12, "Elder"}, {13, "Spell"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // Unknown faction and type names give 0 instead of rejecting the line, so such a record
         // still loads.
         EXPECT_EQ(c.Faction, 0);
         EXPECT_EQ(c.CardType, 0);
     }},
    {"FixedSeriesZeroIsPadded",
     {},
     28,
     true,
     [](const TCardInfoItem &c) {
         // With series icon 0, rarity F and number 3, the number is padded to two digits, "F03".
         // The collector code puts the extension's code before it, while the image path uses the
         // unpadded "F3" inside the extension's folder.
         EXPECT_EQ(c.NumberText, "F03");
         EXPECT_EQ(c.CollectorCode, "AE F03");
         EXPECT_EQ(c.ImagePath(), "01 Arkham Edition\\F3.jpg");
     }},
    {"FixedOtherSeriesIsNotPadded",
     {{2, "2"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // Series icon 2 turns off the padding for the same F3. The image path is unchanged, so
         // the padding only affects the two texts.
         EXPECT_EQ(c.NumberText, "F3");
         EXPECT_EQ(c.CollectorCode, "AE F3");
         EXPECT_EQ(c.ImagePath(), "01 Arkham Edition\\F3.jpg");
     }},
    {"PromoIsPadded",
     {{3, "P"}, {4, "7"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.NumberText, "P07"); }},
    {"FixedTenIsNotPadded",
     {{4, "10"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.NumberText, "F10"); }},
    {"RareIsNotPadded",
     {{3, "R"}, {4, "5"}, {1, "67"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // Rare numbers are not padded. Extension 67 gives the code "DOTU" and a folder numbered
         // 28, so the folder number is not the extension number.
         EXPECT_EQ(c.NumberText, "R5");
         EXPECT_EQ(c.CollectorCode, "DOTU R5");
         EXPECT_EQ(c.ImagePath(), "28 Denizens of the Underworld\\R5.jpg");
     }},
    {"UniqueMark",
     {{6, "\x95"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.Uniqueness, TUniqueness::unUnique); }},
    {"UniqueMarkTrimmed",
     {{6, "  \x95 "}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.Uniqueness, TUniqueness::unUnique); }},
    {"TwoBulletsNotUnique",
     {{6, "\x95\x95"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.Uniqueness, TUniqueness::unNonUnique); }},
    {"AsteriskNotUnique",
     {{6, "*"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.Uniqueness, TUniqueness::unNonUnique); }},
    {"EmptyNotUnique",
     {{6, ""}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.Uniqueness, TUniqueness::unNonUnique); }},
    {"AsterisksBecomeQuotes",
     {{10, "The *Old* One"}, {11, "*a*"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // Every asterisk becomes a double quote, in the title and the subtitle alike.
         EXPECT_EQ(c.Title, "The \"Old\" One");
         EXPECT_EQ(c.Subtitle, "\"a\"");
     }},
    {"OneSubtypeKeepsLeadingSpace",
     {{14, "Cultist"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // With one subtype the text starts with a space, " Cultist.", while two subtypes give
         // "Cultist. Sorcerer." with no leading space. The format depends on the count.
         EXPECT_EQ(c.SubtypeText, " Cultist.");
         EXPECT_TRUE(c.Subtypes.test(14));
         EXPECT_EQ(c.Subtypes.count(), 1u);
     }},
    {"TwoSubtypes",
     {{14, "Cultist\\sorcerer"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // The lower-case "sorcerer" still matches and is shown capitalized, so the match ignores
         // case and the text uses the table's own name.
         EXPECT_EQ(c.SubtypeText, "Cultist. Sorcerer.");
         EXPECT_TRUE(c.Subtypes.test(14));
         EXPECT_TRUE(c.Subtypes.test(63));
     }},
    {"SubtypeDisplayName",
     {{14, "EsteemedAuthor\\Nyarlavatar\\Monster"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // The shown name can differ from the token, as "Nyarlavatar" does, and each name is
         // followed by ". ".
         EXPECT_EQ(c.SubtypeText, "Esteemed Author. Avatar of Nyarlathotep. Monster.");
     }},
    {"UnknownSubtypeDropped",
     {{14, "Dragon\\Cultist"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // The unknown "Dragon" is dropped and traced (see TraceTextsOfUnknownTokens). The one
         // known subtype left then takes the single-subtype form with the leading space.
         EXPECT_EQ(c.SubtypeText, " Cultist.");
         EXPECT_EQ(c.Subtypes.count(), 1u);
     }},
    {"NoSubtypes",
     {{14, ""}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // No subtypes give an empty text and no bits, not a lone space.
         EXPECT_EQ(c.SubtypeText, "");
         EXPECT_TRUE(c.Subtypes.none());
     }},
    {"Steadfast",
     {{9, "AHzM"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // The raw letters are kept. The text holds three bracketed names for the four letters,
         // while SteadfastCount counts all four.
         EXPECT_EQ(c.Steadfast, "AHzM");
         EXPECT_EQ(c.SteadfastText, "[AGENCY][HASTUR][MISKATONIC]");
         EXPECT_EQ(c.SteadfastCount, 4);
     }},
    {"IconCounts",
     {{18, "TTCAxi"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // The icon text is kept as given. Each T, C and A counts toward its own total, and x and
         // i count toward none of the totals checked here. The total is 2+1+1 = 4, over three
         // different kinds.
         EXPECT_EQ(c.Icons, "TTCAxi");
         EXPECT_EQ(c.TerrorIcons, 2);
         EXPECT_EQ(c.CombatIcons, 1);
         EXPECT_EQ(c.ArcaneIcons, 1);
         EXPECT_EQ(c.InvestigationIcons, 0);
         EXPECT_EQ(c.TotalIcons, 4);
         EXPECT_EQ(c.DifferentIcons, 3);
     }},
    {"Keywords",
     {{20, "Fast\\Loyal"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // Both keyword bits are set, and the keyword text joins the given tokens with "." and no
         // space.
         EXPECT_TRUE(c.Keywords.test(3));
         EXPECT_TRUE(c.Keywords.test(7));
         EXPECT_EQ(c.Keywords.count(), 2u);
         EXPECT_EQ(c.KeywordText, "Fast.Loyal");
     }},
    {"Abilities",
     {{23, "AddDomain\\addskillcheck\\Nothing"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // "addskillcheck" matches despite its case, and the unknown "Nothing" is dropped, leaving
         // two bits.
         EXPECT_TRUE(c.Abilities.test(3));
         EXPECT_TRUE(c.Abilities.test(9));
         EXPECT_EQ(c.Abilities.count(), 2u);
     }},
    {"LegalityYes",
     {{24, "Yes"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // "Yes" makes the record legal and unrestricted. "Restricted" makes it legal and
         // restricted.
         EXPECT_TRUE(c.TournamentLegal);
         EXPECT_FALSE(c.Restricted);
     }},
    {"LegalityRestricted",
     {{24, "Restricted"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         EXPECT_TRUE(c.TournamentLegal);
         EXPECT_TRUE(c.Restricted);
     }},
    {"LowerCaseRestrictedIsBanned",
     {{24, "restricted"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // The legality text is compared with case, so lower-case "restricted" matches nothing and
         // the record is not legal, unlike faction names.
         EXPECT_FALSE(c.TournamentLegal);
         EXPECT_FALSE(c.Restricted);
     }},
    {"LegalityEmptyIsBanned",
     {{24, ""}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_FALSE(c.TournamentLegal); }},
    {"ArkhamNo", {{25, "No"}}, 28, true, [](const TCardInfoItem &c) { EXPECT_FALSE(c.Arkham); }},
    {"ArkhamEmptyHasMark",
     {{25, ""}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_TRUE(c.Arkham); }},
    {"ArkhamLowerNoHasMark",
     {{25, "no"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_TRUE(c.Arkham); }},
    {"TextsTrimmedAndFolded",
     {{10, " \xC9lan "},
      {11, "b\xE9te"},
      {21, " dark [BR]"},
      {22, "\xE9rr"},
      {26, "fl\xE2"},
      {27, "M\xFCller"}},
     28,
     true,
     [](const TCardInfoItem &c) {
         // Texts are trimmed at both ends. The search forms fold the non-ASCII letters to plain
         // capitals, and the search title joins title and subtitle with ", ".
         EXPECT_EQ(c.Title, "\xC9lan");
         EXPECT_EQ(c.GameText, "dark [BR]");
         EXPECT_EQ(c.SearchTitle(), "ELAN, BETE");
         EXPECT_EQ(c.SearchGameText(), "DARK [BR]");
         EXPECT_EQ(c.SearchErratum(), "ERR");
         EXPECT_EQ(c.SearchFlavor(), "FLA");
         EXPECT_EQ(c.SearchIllustrator(), "MULLER");
     }},
    {"SearchTitleWithoutSubtitle",
     {{6, "\x95"}},
     28,
     true,
     [](const TCardInfoItem &c) { EXPECT_EQ(c.SearchTitle(), "OLD TOM"); }},
};

// The generator makes each case's Name its test name, so a failure reports which case failed.
INSTANTIATE_TEST_SUITE_P(Fields, ParseLineTest, ::testing::ValuesIn(ParseCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// An empty line has one field, far below the required count, so it raises like any short line.
TEST(ParseLine, EmptyLineRejected) {
    TCardInfoItem card;
    EXPECT_THROW(card.ParseLine(""), EAppError);
}

// The backslash pair makes an empty token between the two names. It is traced once as unknown with
// an empty name, both real keywords are still set, and the empty token still appears in the text
// as a second dot.
TEST(ParseLine, DoubleBackslashTracesOneUnknownKeyword) {
    TTraceCapture trace;
    TCardInfoItem card;
    card.ParseLine(LineWith({{20, "Fast\\\\Loyal"}}));
    EXPECT_TRUE(card.Keywords.test(3));
    EXPECT_TRUE(card.Keywords.test(7));
    EXPECT_EQ(card.KeywordText, "Fast..Loyal");
    ASSERT_EQ(trace.Messages.size(), 1u);
    EXPECT_EQ(trace.Messages[0], "Unknown keyword : ");
}

// One message per unknown token, in field order: subtype, keyword, ability. Each field has its own
// fixed text, and these are matched exactly.
TEST(ParseLine, TraceTextsOfUnknownTokens) {
    TTraceCapture trace;
    TCardInfoItem card;
    card.ParseLine(LineWith({{14, "Dragon\\Cultist"}, {20, "Fast\\Slow"}, {23, "Fly"}}));
    std::vector<std::string> expected = {"Unknown sub-type : Dragon", "Unknown keywords : Slow",
                                         "Ability inconnue : Fly"};
    EXPECT_EQ(trace.Messages, expected);
}

// Numbers not yet read are -1 and counts are 0, so a record that never parsed a line is told apart
// from one with a real number 0.
TEST(CardInfoItem, NewRecordDefaults) {
    TCardInfoItem card;
    EXPECT_EQ(card.Extension, -1);
    EXPECT_EQ(card.Number, -1);
    EXPECT_EQ(card.TitleKey, -1);
    EXPECT_EQ(card.Cost, -1);
    EXPECT_EQ(card.Skill, -1);
    EXPECT_EQ(card.PremiumLevel, 0);
    EXPECT_EQ(card.Uniqueness, 0);
    EXPECT_EQ(card.Collection.Owned, 0);
    EXPECT_EQ(card.Collection.Target, 0);
    EXPECT_TRUE(card.Reprints.empty());
    EXPECT_TRUE(card.Abilities.none());
    EXPECT_EQ(card.DeckSelection, 0);
}

// Extension 5 sits above bit 20, rarity above bit 12 and number 123 in the low bits. Records sort
// by extension, then rarity, then number, as long as the number stays under 4096 and the rarity
// under 256.
TEST(CardInfoItem, SortKeyCombinesExtensionRarityNumber) {
    TCardInfoItem card;
    card.ParseLine(LineWith({{1, "5"}, {3, "R"}, {4, "123"}}));
    EXPECT_EQ(card.SortKey(), (5 << 20) | (TRarity::rtRare << 12) | 123);
}

// Parse, write, parse again and write again: equal lines mean CardToLine writes exactly what
// ParseLine reads back. Asterisks have already become quotes after the first parse, and they stay
// quotes.
TEST(CardToLine, RoundTripsEveryField) {
    TCardInfoItem a;
    a.ParseLine(LineWith({{6, "\x95"},
                          {8, "7"},
                          {9, "SY"},
                          {10, "A *big* one"},
                          {11, "sub"},
                          {14, "Cultist\\Zoog"},
                          {16, "X"},
                          {18, "AI"},
                          {19, "C"},
                          {20, "Loyal\\Fast"},
                          {22, "err"},
                          {23, "AddDomain\\RemoveFromGame"},
                          {24, "Restricted"},
                          {25, ""},
                          {26, "fl"}}));
    std::string line = CardToLine(a);
    TCardInfoItem b;
    b.ParseLine(line);
    EXPECT_EQ(CardToLine(b), line);
    EXPECT_EQ(b.ID, a.ID);
    EXPECT_EQ(b.CollectorCode, a.CollectorCode);
    EXPECT_EQ(b.Uniqueness, TUniqueness::unUnique);
    EXPECT_EQ(b.ReprintGroup, 7);
    EXPECT_EQ(b.SteadfastText, a.SteadfastText);
    EXPECT_EQ(b.Title, "A \"big\" one");
    EXPECT_EQ(b.SubtypeText, a.SubtypeText);
    EXPECT_EQ(b.Subtypes, a.Subtypes);
    EXPECT_EQ(b.CostText, "X");
    EXPECT_EQ(b.KeywordText, "Loyal.Fast");
    EXPECT_EQ(b.Abilities, a.Abilities);
    EXPECT_TRUE(b.Restricted);
    EXPECT_TRUE(b.Arkham);
    EXPECT_EQ(b.SearchTitle(), a.SearchTitle());
}

// TAB, CR and LF inside a field each become one space, so "\r\n" gives two spaces. This way a
// field can never add a field or a line to the file.
TEST(CardToLine, ControlCharactersInFieldsBecomeSpaces) {
    EXPECT_EQ(JoinCardLine({"a\tb", "c\r\nd"}), "a b\tc  d");
}

// ---------------------------------------------------------------------------------------
// Text fields

TEST(CardText, CopiesOfItsOwnAreIndependentKeptTextsAreShared) {
    // An owned text copies its source, so changing the source afterwards does not reach it.
    std::string source = "Old Tom";
    TCardText own(source);
    source[0] = 'X';
    EXPECT_EQ(own, "Old Tom");
    EXPECT_TRUE(own.Owned());
    // Copying an owned text makes a new buffer (the c_str pointers differ), so assigning to the
    // original later leaves the copy unchanged.
    TCardText copy = own;
    EXPECT_NE(copy.c_str(), own.c_str());
    own = "New";
    EXPECT_EQ(copy, "Old Tom");

    // Kept wraps outside storage without copying, and its copies point at the same characters.
    // That storage must outlive every copy, which the static array does here.
    static const char kept[] = "Kept text";
    TCardText view = TCardText::Kept(kept);
    EXPECT_FALSE(view.Owned());
    TCardText viewCopy = view;
    EXPECT_EQ(viewCopy.c_str(), kept);

    // Assigning a text its own text, or a part of it, leaves it whole.
    own = own.view();
    EXPECT_EQ(own, "New");
    own = std::string_view(own).substr(1);
    EXPECT_EQ(own, "ew");

    // A moved-from text is empty, and a default text has size 0 and a valid empty c_str, never a
    // null pointer.
    TCardText moved = std::move(copy);
    EXPECT_EQ(moved, "Old Tom");
    EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved text is empty
    EXPECT_EQ(TCardText().size(), 0u);
    EXPECT_STREQ(TCardText().c_str(), "");
}

// Like std::string, find is case-sensitive, returns npos when the start (11) is past the size
// (10), and finds an empty needle at its start position. starts_with fails when the prefix is
// longer than the text.
TEST(CardText, ReadsLikeAString) {
    const TCardText text("Dark Young");
    EXPECT_EQ(text.size(), 10u);
    EXPECT_EQ(text.find("Young"), 5u);
    EXPECT_EQ(text.find("young"), TCardText::npos);
    EXPECT_EQ(text.find("k", 4), TCardText::npos);
    EXPECT_EQ(text.find("", 3), 3u);
    EXPECT_EQ(text.find("Dark", 11), TCardText::npos);
    EXPECT_TRUE(text.starts_with("Dark"));
    EXPECT_FALSE(text.starts_with("Dark Young!"));
    EXPECT_FALSE(TCardText("Da").starts_with("Dark"));
    EXPECT_TRUE(text.ends_with("Young"));
    EXPECT_EQ("[" + text + "]", "[Dark Young]");
    EXPECT_EQ(text + std::string("!"), "Dark Young!");
    EXPECT_LT(TCardText("Abc"), TCardText("Abd"));
    EXPECT_LT(TCardText("Ab"), "Abc");
    EXPECT_EQ(text, std::string("Dark Young"));
    std::string copied = text;
    EXPECT_EQ(copied, "Dark Young");
}

// A loaded record's search text that folds to its field's own text is that text; one that
// differs is kept once, made on the first read; an empty erratum costs nothing.
TEST(CardDatabase, LoadedSearchTextsShareTheirFieldWhenEqual) {
    TCardDatabase db;
    // The first line's title and illustrator are already in capitals, the illustrator only after
    // trimming its two spaces, so their folds equal the fields. Its game text needs folding, so
    // that fold gets its own text.
    db.LoadCardListData(CompressCardListText(
        BuildCardListText({LineWith({{10, "OLD TOM"}, {27, "JOHN DOE  "}, {21, "Some text"}}),
                           LineWith({{10, "OLD TOM"}, {11, "Sub"}})})));
    ASSERT_EQ(db.AllCards.Count(), 2);
    const TCardInfoItem &a = *db.AllCards[0];
    // These compare pointers, not contents: a fold equal to its field refers to the field's own
    // buffer.
    EXPECT_EQ(a.SearchTitle().c_str(), a.Title.c_str());
    EXPECT_EQ(a.SearchIllustrator().c_str(), a.Illustrator.c_str());
    EXPECT_EQ(a.Illustrator, "JOHN DOE");
    EXPECT_EQ(a.SearchGameText(), "SOME TEXT");
    EXPECT_NE(a.SearchGameText().c_str(), a.GameText.c_str());
    EXPECT_TRUE(a.SearchErratum().empty());
    // The loaded game text is not owned. It refers to the database's kept text.
    EXPECT_FALSE(a.GameText.Owned());
    // Folded once: the next read gives the same text.
    EXPECT_EQ(a.SearchGameText().c_str(), a.SearchGameText().c_str());
    // The second record has a subtitle, so its search title is a made text, "OLD TOM, SUB".
    const TCardInfoItem &b = *db.AllCards[1];
    EXPECT_EQ(b.SearchTitle(), "OLD TOM, SUB");
    // Equal made texts are kept once.
    EXPECT_EQ(a.SubtypeText.c_str(), b.SubtypeText.c_str());
}

// A text changed after the load (a user status notice) is the record's own; the rest still
// refer to the kept text.
TEST(CardDatabase, TextsChangedAfterTheLoadAreTheRecordsOwn) {
    // Reading the erratum fold before the change makes a stored fold exist. The expectations after
    // ApplyUserStatus show the search erratum following the new text, not the stale fold.
    TCardDatabase db;
    db.LoadCardListData(CompressCardListText(BuildCardListText({LineWith({{22, "Err"}})})));
    ASSERT_EQ(db.AllCards.Count(), 1);
    TCardInfoItem &card = *db.AllCards[0];
    EXPECT_EQ(card.SearchErratum(), "ERR"); // folded before the change
    card.ApplyUserStatus(3);
    // The changed erratum is owned and ends with the old "Err", so the status text is added before
    // the original.
    EXPECT_TRUE(card.Erratum.Owned());
    EXPECT_TRUE(card.Erratum.ends_with("Err"));
    EXPECT_EQ(card.SearchErratum(), FoldForSearch(card.Erratum));
    EXPECT_FALSE(card.Title.Owned());
    EXPECT_EQ(card.Title, "Old Tom");
}

// A record folds its search texts on the first read and again once told its texts changed.
TEST(CardDatabase, SearchTextsFollowTheirFieldsWhenToldOfAChange) {
    // Title is read before Subtitle and GameText change. SearchTextsChanged is called before the
    // next reads, and the title fold then includes the new subtitle.
    TCardInfoItem card;
    card.Title = "\xC9lan";
    EXPECT_EQ(card.SearchTitle(), "ELAN");
    card.Subtitle = "b\xEAte";
    card.GameText = "r\xEAve";
    card.SearchTextsChanged();
    EXPECT_EQ(card.SearchTitle(), "ELAN, BETE");
    EXPECT_EQ(card.SearchGameText(), "REVE");
    EXPECT_TRUE(card.SearchFlavor().empty());
}

// Several threads searching the loaded cards at once for the first time all read the same
// folded texts.
TEST(CardDatabase, FirstSearchesFromSeveralThreadsReadTheSameTexts) {
    // 400 records with different game texts, so each record needs its own fold and no two records
    // share one.
    std::vector<std::string> lines;
    for (int i = 0; i < 400; ++i)
        lines.push_back(LineWith({{0, "C" + std::to_string(i)},
                                  {10, "T\xEEtle " + std::to_string(i)},
                                  {21, "r\xEAve " + std::to_string(i)}}));
    TCardDatabase db;
    db.LoadCardListData(CompressCardListText(BuildCardListText(lines)));
    ASSERT_EQ(db.AllCards.Count(), 400);
    // Two threads walk all records in the same order and collect the c_str of each game text fold,
    // racing to make the first folds.
    std::vector<const char *> seen[2];
    std::vector<std::thread> threads;
    for (auto &texts : seen)
        threads.emplace_back([&db, &texts] {
            for (const TCardInfoItem *card : db.AllCards)
                texts.push_back(card->SearchGameText().c_str());
        });
    for (std::thread &t : threads)
        t.join();
    // Equal pointer lists mean each record kept one fold that both threads read, not one fold per
    // thread.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(db.AllCards[7]->SearchGameText(), "REVE 7");
    EXPECT_EQ(db.AllCards[7]->SearchTitle(), "TITLE 7");
}

// ---------------------------------------------------------------------------------------
// TCardList

std::vector<std::unique_ptr<TCardInfoItem>> MakeCards(std::vector<std::string> ids) {
    // The vector owns the records, and the lists in these tests only refer to them. Each collector
    // code is "AE " followed by the ID.
    std::vector<std::unique_ptr<TCardInfoItem>> cards;
    for (auto &id : ids) {
        cards.push_back(std::make_unique<TCardInfoItem>());
        cards.back()->ID = id;
        cards.back()->CollectorCode = "AE " + id;
    }
    return cards;
}

TEST(CardList, IndexLookupsAreExactAndCaseSensitive) {
    auto cards = MakeCards({"a", "B", "a"});
    TCardList list;
    for (auto &c : cards)
        list.Add(c.get());
    // "a" appears at 0 and at 2, and the lookup gives the first. "b" does not match "B", so
    // lookups compare exactly.
    EXPECT_EQ(list.IndexOfID("a"), 0);
    EXPECT_EQ(list.IndexOfID("b"), -1);
    EXPECT_EQ(list.IndexOfCollectorCode("AE B"), 1);
    EXPECT_EQ(list.IndexOfCollectorCode("ae B"), -1);
}

TEST(CardList, ItemsOutOfRangeRaises) {
    auto cards = MakeCards({"a"});
    TCardList list;
    list.Add(cards[0].get());
    EXPECT_EQ(list.Items(0), cards[0].get());
    // Items checks both ends and raises EAppError for 1 (equal to the count) and for -1. Delete
    // checks its index the same way.
    EXPECT_THROW(list.Items(1), EAppError);
    EXPECT_THROW(list.Items(-1), EAppError);
    EXPECT_THROW(list.Delete(1), EAppError);
}

TEST(CardList, MoveDeleteAndStableSort) {
    auto cards = MakeCards({"a", "b", "c", "d"});
    TCardList list;
    for (auto &c : cards)
        list.Add(c.get());
    // Move takes the item at 0 out and puts it at 3, shifting the others down: a b c d becomes b c
    // d a.
    list.Move(0, 3); // b c d a
    EXPECT_EQ(list.Items(3)->ID, "a");
    list.Delete(0); // c d a
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(cards[1]->ID, "b"); // a non-owning list only forgets
    cards[2]->Number = 1;
    cards[3]->Number = 1;
    cards[0]->Number = 0;
    // The comparator returns negative, zero or positive like an int difference. c and d both have
    // 1 and keep their order after a (0), which shows the sort is stable.
    list.Sort([](const TCardInfoItem *x, const TCardInfoItem *y) { return x->Number - y->Number; });
    EXPECT_EQ(list.Items(0)->ID, "a");
    EXPECT_EQ(list.Items(1)->ID, "c"); // equal keys keep their order
    EXPECT_EQ(list.Items(2)->ID, "d");
}

TEST(CardList, OwningListFreesItsRecords) {
    // Run under the sanitizers, a leak or double free here fails the build's asan preset.
    TCardList list;
    TCardInfoItem outside;
    // Adding a unique_ptr hands the record to the list, while a raw pointer only refers to it. The
    // order is owned, outside, owned, owned.
    list.Add(std::make_unique<TCardInfoItem>());
    list.Add(&outside); // referred to, not owned
    list.Add(std::make_unique<TCardInfoItem>());
    list.Add(std::make_unique<TCardInfoItem>());
    // The first Delete(1) removes outside without freeing it. Then index 1 is the second owned
    // record, which the next Delete frees.
    list.Delete(1); // forgets the record it does not own
    list.Delete(1); // frees an owned one
    EXPECT_EQ(list.Count(), 2);
    // Clear frees the two remaining owned records, and the list stays usable. The record added
    // after it is freed when the list goes out of scope.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add(std::make_unique<TCardInfoItem>());
}

// ---------------------------------------------------------------------------------------
// The card list file and the load

struct TRecordingProgress : ICardLoadProgress {
    // Each callback is stored as one string in call order, so a test can compare the whole
    // sequence of progress calls at once.
    std::vector<std::string> Events;
    void SetCaption(const std::string &c) override { Events.push_back("caption:" + c); }
    void SetText(const std::string &f, int total) override {
        Events.push_back("text:" + f + ":" + std::to_string(total));
    }
    void SetPosition(int n) override { Events.push_back("pos:" + std::to_string(n)); }
    void Show() override { Events.push_back("show"); }
    void Hide() override { Events.push_back("hide"); }
};

// The declared length is written as 4 little-endian bytes before the stream. The cast to uint32_t
// makes a negative value write its two's-complement bytes, so -5 gives FB FF FF FF.
std::string RawFile(int32_t declared, std::string_view stream) {
    std::string out(4, '\0');
    auto u = static_cast<uint32_t>(declared);
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    out.append(stream);
    return out;
}

// Drops the 4-byte length that CompressCardListText writes, leaving the bare stream to pair with
// any declared length.
std::string Deflated(std::string_view text) {
    return CompressCardListText(text).substr(4);
}

// A card list too short to hold its length, with a negative length, or whose length says
// less than its stream holds, is damaged like one cut short: no empty or partial list passes
// for a card list (issue 28, item 12). A length of 0 over an empty stream is an empty list.
TEST(CardListFile, SmallFilesAndWrongLengthsAreDamaged) {
    // Empty and 3-byte inputs cannot hold the length. The other cases pair a deflated stream with
    // a negative length, a length smaller than its text (5 for 11 bytes), or 0 over a non-empty
    // text.
    for (const std::string &bytes :
         {std::string(), std::string("abc"), RawFile(0, ""), RawFile(-5, "garbage"),
          RawFile(-5, Deflated("hello")), RawFile(5, Deflated("hello world")),
          RawFile(0, Deflated("hello"))})
        EXPECT_THROW(InflateCardListData(bytes), EAppError) << bytes.size() << " bytes";
    // The same damage read from files through LoadCardList raises too and leaves the database with
    // no records.
    for (const char *name :
         {"cardlist_3bytes.dat", "cardlist_short_length.dat", "cardlist_negative_length.dat"}) {
        SCOPED_TRACE(name);
        TCardDatabase db;
        EXPECT_THROW(db.LoadCardList(TW_FIXTURES "/hostile/" + std::string(name)), EAppError);
        EXPECT_EQ(db.AllCards.Count(), 0);
    }
    // A length of 0 is only accepted over an actual deflated empty stream: RawFile(0, "") above
    // raises. A missing file reads as empty text instead of raising.
    EXPECT_EQ(InflateCardListData(RawFile(0, Deflated(""))), "");
    EXPECT_EQ(ReadCardListText("/nonexistent/folder/CardList.dat"), "");
}

TEST(CardListFile, TakesExactlyTheAnnouncedLength) {
    // The declared length must equal the inflated size exactly: 11 bytes for "hello world".
    EXPECT_EQ(InflateCardListData(RawFile(11, Deflated("hello world"))), "hello world");
    EXPECT_EQ(InflateCardListData(CompressCardListText("hello world")), "hello world");
}

// A small file announcing gigabytes of text that its stream could really inflate to (runs
// of zeros deflate a thousand to one) is refused before anything is inflated, not after
// twenty seconds and gigabytes of memory (issue 28, item 8).
TEST(CardListFile, AnInflationBombIsRefusedBeforeItInflates) {
    // 1500 << 20 is 1,572,864,000 bytes, which still fits in int32_t, and the stream for it stays
    // under 3 MiB. The 500 ms limit shows the declared length is checked before any inflating.
    const std::string bomb = testfix::InflationBomb(int64_t{1500} << 20);
    ASSERT_LT(bomb.size(), size_t{3} << 20);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(InflateCardListData(RawFile(int32_t{1500} << 20, bomb)), EAppError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // Just under the ceiling is still read (a card list of that size is not refused).
    const std::string large = testfix::InflationBomb(int64_t{4} << 20);
    EXPECT_EQ(InflateCardListData(RawFile(int32_t{4} << 20, large)).size(), size_t{4} << 20);
}

TEST(CardListFile, DamagedStreamsRaise) {
    // 5004 bytes of text are deflated, matching the 5004 declared below. Each case breaks one
    // thing: a cut stream, bytes that are not zlib, a length above the text, INT32_MAX, or only
    // the two header bytes.
    std::string good = Deflated(std::string(5000, 'x') + "tail");
    struct {
        const char *Name;
        std::string Bytes;
    } cases[] = {
        {"truncated", RawFile(5004, good.substr(0, good.size() / 2))},
        {"not zlib", RawFile(100, "this is not a zlib stream at all")},
        {"longer than the stream holds", RawFile(6000, good)},
        {"2 GB announced on a small file", RawFile(INT32_MAX, good)},
        {"header only", RawFile(10, good.substr(0, 2))},
    };
    for (auto &c : cases)
        EXPECT_THROW(InflateCardListData(c.Bytes), EAppError) << c.Name;

    // Changing a byte in the middle and the first byte after the two-byte zlib header must still
    // raise, and not yield altered text.
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    flipped[2] = static_cast<char>(flipped[2] ^ 0xFF);
    EXPECT_THROW(InflateCardListData(RawFile(5004, flipped)), EAppError);
}

// CR, LF and CRLF each end a line. CR followed by CRLF leaves an empty line between them, and a
// final line end adds no empty line. A NUL ends the text, so "c" and "d" after it are lost. Empty
// text gives no lines, while a lone LF gives one empty line.
TEST(CardListFile, LineSplitting) {
    struct {
        std::string Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb\r\n", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {"", {}},
        {"\n", {""}},
    };
    for (auto &c : cases) {
        auto views = SplitCardListLines(c.Text);
        std::vector<std::string> lines(views.begin(), views.end());
        EXPECT_EQ(lines, c.Lines);
    }
}

TEST(CardDatabase, LinesAndFieldsAreFoundWhereverTheyFallInTheText) {
    // The load looks for TABs and line ends sixteen bytes at a time: titles of 0 to 40 bytes
    // move them through every position of such a block, the line ends are mixed, some lines
    // have fields past the last, and a NUL ends the text at several places. The records are
    // those that the line splitting and ParseLine give.
    const char *const ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    std::string text = std::string(CardListHeaderLine) + "\n";
    for (int i = 0; i < 120; ++i)
        text +=
            LineWith(
                {{0, "id" + std::to_string(i)},
                 {10, std::string(static_cast<size_t>(i % 41), static_cast<char>('a' + i % 26))},
                 {27, i % 7 == 0 ? "Ann\tMore\tFields" : "An Artist"}}) +
            ends[i % 5];
    // The cuts are: none, the last byte, the second last, half, a third plus 5, and 40, which is
    // inside the header line, so no record follows.
    for (const size_t cut : {text.size(), text.size() - 1, text.size() - 2, text.size() / 2,
                             text.size() / 3 + 5, size_t{40}}) {
        std::string cutText = text;
        if (cut < cutText.size())
            cutText[cut] = '\0';
        std::vector<std::string> expected;
        const auto lines = SplitCardListLines(cutText);
        // Starting at 1 skips the header line. A line that ParseLine rejects is left out, since
        // the load skips it the same way.
        for (size_t k = 1; k < lines.size(); ++k) {
            TCardInfoItem card;
            try {
                card.ParseLine(lines[k]);
                expected.push_back(CardToLine(card));
            } catch (const EAppError &) {
            }
        }
        TCardDatabase db;
        db.LoadCardListData(CompressCardListText(cutText));
        std::vector<std::string> loaded;
        for (const TCardInfoItem *card : db.AllCards)
            loaded.push_back(CardToLine(*card));
        EXPECT_EQ(loaded, expected) << "NUL at " << cut;
        // Only the uncut text must give all 120 records. The other cuts are checked only against
        // the expected list.
        if (cut == text.size()) {
            EXPECT_EQ(loaded.size(), 120u);
        }
    }
}

TEST(CardDatabase, FourByteFileWithZeroLengthIsDamaged) {
    const testfix::TTempFolder dir;
    std::string path = dir.Path("CardList.dat");
    WriteFileAtomic(path, RawFile(0, ""));
    TCardDatabase db;
    TRecordingProgress progress;
    EXPECT_THROW(db.LoadCardList(path, &progress), EAppError);
    EXPECT_EQ(db.AllCards.Count(), 0);
    // The expected texts are the French messages. The failure still ends with "hide", and no line
    // count or position is reported.
    std::vector<std::string> expected = {"caption:" + Msg(3, LANG_FRENCH),
                                         "text:" + Msg(4, LANG_FRENCH) + ":0", "show", "hide"};
    EXPECT_EQ(progress.Events, expected);
}

TEST(CardDatabase, HeaderOnlyLoadsNoCardButShowsTheTexts) {
    TCardDatabase db;
    TRecordingProgress progress;
    db.LoadCardListData(CompressCardListText(CardListHeaderLine), &progress);
    EXPECT_EQ(db.AllCards.Count(), 0);
    // With only the header, the load reports no line count or positions, but it still shows the
    // final text with 0 and then hides.
    std::vector<std::string> expected = {"caption:" + Msg(3, LANG_FRENCH),
                                         "text:" + Msg(4, LANG_FRENCH) + ":0", "show",
                                         "text:" + Msg(6, LANG_FRENCH) + ":0", "hide"};
    EXPECT_EQ(progress.Events, expected);
}

TEST(CardDatabase, DamagedFileRaisesHidesProgressAndLeavesDatabaseEmpty) {
    TCardDatabase db;
    TRecordingProgress progress;
    std::string bytes = CompressCardListText(BuildCardListText({LineWith({})}));
    // Cutting 10 bytes damages the stream. The load raises, leaves no records and still ends the
    // progress with "hide".
    bytes.resize(bytes.size() - 10);
    EXPECT_THROW(db.LoadCardListData(bytes, &progress), EAppError);
    EXPECT_EQ(db.AllCards.Count(), 0);
    ASSERT_FALSE(progress.Events.empty());
    EXPECT_EQ(progress.Events.back(), "hide");
}

TEST(CardDatabase, ProgressPositionsEveryNinetyNineLines) {
    std::vector<std::string> lines(200, LineWith({}));
    TCardDatabase db;
    TRecordingProgress progress;
    db.LoadCardListData(CompressCardListText(BuildCardListText(lines)), &progress);
    EXPECT_EQ(db.AllCards.Count(), 200);
    std::vector<std::string> expected = {"caption:" + Msg(3, LANG_FRENCH),
                                         "text:" + Msg(4, LANG_FRENCH) + ":0",
                                         "show",
                                         "text:" + Msg(5, LANG_FRENCH) + ":200",
                                         "pos:1",
                                         "pos:99",
                                         "pos:198",
                                         "text:" + Msg(6, LANG_FRENCH) + ":0",
                                         "hide"};
    EXPECT_EQ(progress.Events, expected);
}

TEST(CardDatabase, SortsRecordsIntoListsAndSkipsBadLines) {
    TTraceCapture trace;
    std::vector<std::string> lines = {
        LineWith({{0, "c1"}, {13, "Conspiracy"}}),
        LineWith({{0, "ch"}, {13, "Character"}, {23, "AddArcane"}}),
        LineWith({{0, "d"}, {13, "Domain"}, {23, "AddCombat"}}),
        LineWith({{0, "bad"}, {7, "?"}}),
        LineWith({{0, "e"}, {13, "Event"}}),
        LineWith({{0, "s1"}, {13, "Story"}, {23, "AddDomain\\AddSkillCheck"}}),
        LineWith({{0, "sp"}, {13, "Support"}}),
        LineWith({{0, "none"}, {13, "Token"}}),
        LineWith({{0, "s2"}, {13, "story"}, {23, "GainDay"}}),
        LineWith({{0, "x"}, {1, "99"}}),
    };
    const testfix::TTempFolder dir;
    std::string path = dir.Path("CardList.dat");
    WriteCardListFile(path, lines);
    TCardDatabase db;
    db.LoadCardList(path);

    auto ids = [](const TCardList &l) {
        std::vector<std::string> r;
        for (auto *c : l)
            r.push_back(c->ID);
        return r;
    };
    // AllCards keeps file order without the skipped lines. The Token record is in AllCards but in
    // none of the other lists.
    EXPECT_EQ(ids(db.AllCards),
              (std::vector<std::string>{"c1", "ch", "d", "e", "s1", "sp", "none", "s2"}));
    // Conspiracy, Character, Event and Support go to DeckCards. Both "Story" and "story" go to
    // StoryCards, so the type match ignores case.
    EXPECT_EQ(ids(db.DeckCards), (std::vector<std::string>{"c1", "ch", "e", "sp"}));
    EXPECT_EQ(ids(db.DomainCards), (std::vector<std::string>{"d"}));
    EXPECT_EQ(ids(db.StoryCards), (std::vector<std::string>{"s1", "s2"}));
    // StoryAbilities joins the abilities of story records only: bits 3 and 9 from s1 and bit 59
    // from s2. The abilities of the character and the domain are not counted.
    TAbilitySet expected;
    expected.set(3).set(9).set(59);
    EXPECT_EQ(db.StoryAbilities, expected);

    EXPECT_NE(
        std::find(trace.Messages.begin(), trace.Messages.end(), "Error reading card data line #4"),
        trace.Messages.end());
    EXPECT_NE(
        std::find(trace.Messages.begin(), trace.Messages.end(), "Error reading card data line #10"),
        trace.Messages.end());
    EXPECT_EQ(trace.Messages.back(), "Read card count = 8");

    // Clear empties every list and the story abilities, so a database can load again.
    db.Clear();
    EXPECT_EQ(db.AllCards.Count(), 0);
    EXPECT_EQ(db.StoryCards.Count(), 0);
    EXPECT_TRUE(db.StoryAbilities.none());
}

// IDs "id0", "id1", … let ReprintIndexes read a record's index back from substr(2).
std::vector<std::string> GroupLines(const std::vector<std::string> &groups) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < groups.size(); ++i)
        lines.push_back(LineWith({{0, "id" + std::to_string(i)}, {8, groups[i]}}));
    return lines;
}

std::vector<int> ReprintIndexes(const TCardDatabase &db, int card) {
    std::vector<int> r;
    for (auto *c : db.AllCards.Items(card)->Reprints)
        r.push_back(std::stoi(c->ID.substr(2)));
    return r;
}

// Group 1 at 4, 9 and 11 (11 is the last record) gives all three the list {4, 9, 11} in file
// order. A group with one member still lists that member, and an empty group field gives an empty
// list.
TEST(ReprintGroups, MembersShareTheWholeGroupIncludingTheLastRecord) {
    //                     0    1    2    3    4    5    6    7    8    9   10   11
    std::vector<std::string> groups = {"", "2", "", "", "1", "", "", "", "", "1", "3", "1"};
    TCardDatabase db;
    db.LoadCardListData(CompressCardListText(BuildCardListText(GroupLines(groups))));
    ASSERT_EQ(db.AllCards.Count(), 12);
    for (int i : {4, 9, 11})
        EXPECT_EQ(ReprintIndexes(db, i), (std::vector<int>{4, 9, 11})) << i;
    EXPECT_EQ(ReprintIndexes(db, 1), (std::vector<int>{1})); // alone: only itself
    EXPECT_EQ(ReprintIndexes(db, 10), (std::vector<int>{10}));
    EXPECT_TRUE(db.AllCards.Items(0)->Reprints.empty()); // no group
}

TEST(ReprintGroups, LastRecordAloneInItsGroupKeepsAnEmptyList) {
    TCardDatabase db;
    // Records 0 and 1 share group 1. The last record, alone in group 5, keeps an empty list, and
    // so does the only record of a one-record file.
    db.LoadCardListData(CompressCardListText(BuildCardListText(GroupLines({"1", "1", "5"}))));
    EXPECT_EQ(ReprintIndexes(db, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(ReprintIndexes(db, 1), (std::vector<int>{0, 1}));
    EXPECT_TRUE(db.AllCards.Items(2)->Reprints.empty());

    TCardDatabase single;
    single.LoadCardListData(CompressCardListText(BuildCardListText(GroupLines({"4"}))));
    EXPECT_TRUE(single.AllCards.Items(0)->Reprints.empty());
}

TEST(ReprintGroups, ALargeGroupSharesOneList) {
    // 20,000 records of one group: each member refers to the same list of the group, so
    // memory grows with the group, not with its square.
    std::vector<std::string> groups(20000, "7");
    groups.push_back(""); // the last record does not start the group
    TCardDatabase db;
    db.LoadCardListData(CompressCardListText(BuildCardListText(GroupLines(groups))));
    ASSERT_EQ(db.AllCards.Count(), 20001);
    const TReprintGroup &first = db.AllCards.Items(0)->Reprints;
    ASSERT_EQ(first.size(), 20000u);
    EXPECT_EQ(first[0], db.AllCards.Items(0));
    EXPECT_EQ(first[19999], db.AllCards.Items(19999));
    for (int i : {1, 5000, 19999})
        EXPECT_EQ(&*db.AllCards.Items(i)->Reprints.begin(), &*first.begin()) << i;
    EXPECT_TRUE(db.AllCards.Items(20000)->Reprints.empty());
    // Clearing one member's list leaves the list the others share.
    db.AllCards.Items(0)->Reprints.clear();
    EXPECT_TRUE(db.AllCards.Items(0)->Reprints.empty());
    EXPECT_EQ(db.AllCards.Items(1)->Reprints.size(), 20000u);
}

TEST(CardListWriter, WritesHeaderAndCrLfLines) {
    // The header line and every card line end with CRLF, including the last.
    EXPECT_EQ(BuildCardListText({"a", "b"}), std::string(CardListHeaderLine) + "\r\na\r\nb\r\n");
    std::string bytes = CompressCardListText("abc");
    // The length prefix is 4 little-endian bytes, here 3 for "abc", and the zlib stream follows
    // it.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
    // A zlib stream (RFC 1950): default compression level header.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0x9C);
}

} // namespace
