// The game vocabulary tables: lookups and their failure values, two-language texts,
// search folding and HTML escaping.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "uAppMethods.h"
#include "uCardConstants.h"

namespace {

struct TLookupCase {
    const char *Name;
    int (*Lookup)(std::string_view);
    std::string Text;
    int Expected;
};

class LookupTest : public ::testing::TestWithParam<TLookupCase> {};

// Compares the returned index with Expected and streams the input text into the failure message,
// so a failing row shows which text it was given.
TEST_P(LookupTest, GivesIndexOrFailureValue) {
    const TLookupCase &c = GetParam();
    EXPECT_EQ(c.Lookup(c.Text), c.Expected) << "text '" << c.Text << "'";
}

// Each table is probed for case folding, empty text, unknown names and near misses (an extra
// letter, a trailing space, a display name instead of its key, a 300-byte text). Numbers such as
// 74 or 157 are row positions, so reordering a table means updating them. Most tables fail with 0,
// but rarity falls back to rtCommon for empty, unknown and two-letter texts.
const TLookupCase LookupCases[] = {
    {"RarityEmptyIsCommon", RarityIndex, "", TRarity::rtCommon},
    {"RarityUnknownIsCommon", RarityIndex, "Z", TRarity::rtCommon},
    {"RarityLowerF", RarityIndex, "f", TRarity::rtFixed},
    {"RarityLowerC", RarityIndex, "c", TRarity::rtCommon},
    {"RarityYithian", RarityIndex, "Y", TRarity::rtYithian},
    {"RarityTwoLetters", RarityIndex, "FF", TRarity::rtCommon},
    {"FactionLowerCase", FactionIndex, "agency", TFaction::fcAgency},
    {"FactionWithHyphen", FactionIndex, "SHUB-NIGGURATH", TFaction::fcShubNiggurath},
    {"FactionUnknownName", FactionIndex, "Unknown", TFaction::fcUnknown},
    {"FactionNotInTable", FactionIndex, "Cthulhu", 0},
    {"FactionEmpty", FactionIndex, "", 0},
    {"TypeMixedCase", CardTypeIndex, "cHaRaCtEr", TCardType::ctCharacter},
    {"TypeFrenchNameIsNoKey", CardTypeIndex, "Personnage", 0},
    {"TypeEmpty", CardTypeIndex, "", 0},
    {"DomainKindMisspelledKey", DomainKindIndex, "EldrichtDomain", TDomainKind::dkEldritch},
    {"DomainKindCorrectSpellingIsUnknown", DomainKindIndex, "EldritchDomain", 0},
    {"DomainKindLower", DomainKindIndex, "epmythos", TDomainKind::dkEPMythos},
    {"SubtypeWithSpace", SubtypeIndex, "ancient one", 1},
    {"SubtypeLast", SubtypeIndex, "Zoog", 74},
    {"SubtypeKeyNotDisplayName", SubtypeIndex, "Esteemed Author", 0},
    {"SubtypeKeyOfDisplayName", SubtypeIndex, "EsteemedAuthor", 25},
    {"SubtypeEmpty", SubtypeIndex, "", 0},
    {"SubtypeTrailingSpaceNotTrimmed", SubtypeIndex, "Cultist ", 0},
    {"KeywordLower", KeywordIndex, "willpower", 13},
    {"KeywordFirst", KeywordIndex, "Day", 1},
    {"KeywordEmpty", KeywordIndex, "", 0},
    {"AbilityLower", AbilityIndex, "removefromgame", 157},
    {"AbilityMiddle", AbilityIndex, "LooseGame", 78},
    {"AbilityUnknown", AbilityIndex, "FlyAway", 0},
    {"AbilityLongerThanAnyCode", AbilityIndex, std::string(300, 'A'), 0},
    {"TagMixedCase", MarkupTagIndex, "Bold", TMarkupTag::mtBOLD},
    {"TagLonger", MarkupTagIndex, "Bolder", 0},
    {"TagHyphen", MarkupTagIndex, "yog-sothoth", TMarkupTag::mtYOGSOTHOTH},
    {"TagEmpty", MarkupTagIndex, "", 0},
    // Only ASCII letters fold: an accented capital is not its small letter.
    {"AccentsCompareExactly", FactionIndex, "Agenc\xDD", 0},
};

// The generator turns each row's Name into the test name, so Names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, LookupTest, ::testing::ValuesIn(LookupCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(LookupTables, EveryRowIsFoundByItsNameInEitherCase) {
    // Every row of the larger tables, so that names sharing a slot of the lookup are told
    // apart; a name that stands twice gives its first row. Names are read eight bytes at a
    // time: a byte more or less (a NUL too, which reads like the padding of the last word)
    // makes another name, found only where the table has it.
    const auto check = [](const char *table, int rows, int (*lookup)(std::string_view), auto name) {
        // Reference answer by linear scan: the first row whose name matches when both sides are
        // upper-cased in ASCII, else 0. A match on row 0 also gives 0, the same as no match.
        const auto firstRow = [&](const std::string &text) {
            for (int j = 0; j < rows; ++j)
                if (AsciiUpperCase(name(j)) == AsciiUpperCase(text))
                    return j;
            return 0;
        };
        // Row 0 is skipped because its expected answer would be 0, which cannot be told apart from
        // a failed lookup.
        for (int i = 1; i < rows; ++i) {
            std::string text = name(i);
            const int first = firstRow(text);
            // The name as stored and its lower-case form must both give the first row bearing that
            // name, not necessarily row i when a name is duplicated.
            EXPECT_EQ(lookup(text), first) << table << " '" << text << "'";
            EXPECT_EQ(lookup(AsciiLowerCase(text)), first) << table << " '" << text << "'";
            // Four near misses per name: a plural, a trailing NUL, the name less its last byte,
            // and a high byte in front. std::string(1, '\0') is needed because a "\0" literal
            // would append nothing. Each variant expects what the scan finds: usually 0, but a
            // shortened name can equal another real row.
            for (const std::string &other : {text + "s", text + std::string(1, '\0'),
                                             text.substr(0, text.size() - 1), "\xC9" + text})
                EXPECT_EQ(lookup(other), firstRow(other)) << table << " '" << other << "'";
        }
    };
    // The generic name parameter lets one check serve tables whose rows have different types; each
    // lambda reads just the name column as a std::string.
    check("abilities", AbilityCount, AbilityIndex,
          [](int i) { return std::string(AbilityTable[i].Code); });
    check("subtypes", SubtypeCount, SubtypeIndex,
          [](int i) { return std::string(SubtypeTable[i].Key); });
    check("keywords", KeywordCount, KeywordIndex,
          [](int i) { return std::string(KeywordTable[i]); });
    check("markup tags", MarkupTagCount, MarkupTagIndex,
          [](int i) { return std::string(MarkupTagTable[i].Tag); });
}

// Unlike the table lookups above, this fails with -1, not 0. Only the four upper-case letters map,
// to 0 through 3 in the order of "ACIT"; lower case, NUL, other letters and space all give -1.
TEST(IconTable, LettersGiveTheirPlaceInTableOrderAndNothingElseDoes) {
    const std::string letters = "ACIT";
    for (size_t i = 0; i < letters.size(); ++i)
        EXPECT_EQ(IconIndexOfLetter(letters[i]), int(i)) << letters[i];
    for (char other : {'a', 't', '\0', 'X', ' '})
        EXPECT_EQ(IconIndexOfLetter(other), -1) << int(other);
}

// Extensions 6 and 12 share code and image folder yet map to sets 4 and 8, so texts cannot be used
// to find the set. Set 8 still uses series icon 4. Each listed pair shares both its name and its
// set.
TEST(ExtensionTable, TwinExtensionsShareTextsButNotTheYithianSet) {
    EXPECT_STREQ(ExtensionCode(12), ExtensionCode(6));
    EXPECT_STREQ(ExtensionImageFolder(12), ExtensionImageFolder(6));
    EXPECT_EQ(ExtensionSet(6), 4);
    EXPECT_EQ(ExtensionSet(12), 8);
    EXPECT_STREQ(SetTable[8].FilterKey, "SetFilterYi");
    EXPECT_STREQ(SetTable[4].FilterKey, "SetFilterEE");
    EXPECT_EQ(SetTable[8].SeriesIcon, 4);
    for (auto [a, b] : {std::pair{0, 1}, {3, 4}, {6, 7}, {9, 10}}) {
        EXPECT_STREQ(ExtensionName(a), ExtensionName(b));
        EXPECT_EQ(ExtensionSet(a), ExtensionSet(b));
    }
}

// seen.insert(...).second is true only the first time a set appears, so the first extension of
// each set must be that set's FirstExtension and carry the same name. The count check then
// requires every set index to be reached by some extension. Filter keys must be "SetFilter" plus
// the set Code, and series icons must lie in [0, SeriesIconCount).
TEST(ExtensionTable, SetMapAgreesAndEverySetHasItsFirstExtension) {
    std::set<int> seen;
    for (int e = 0; e < ExtensionCount; ++e) {
        EXPECT_EQ(ExtensionToSet[e], ExtensionTable[e].Set) << e;
        int set = ExtensionTable[e].Set;
        if (seen.insert(set).second) {
            EXPECT_EQ(SetTable[set].FirstExtension, e) << set;
            EXPECT_STREQ(SetTable[set].Name, ExtensionTable[e].Name) << set;
        }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(SetCount));
    for (int s = 0; s < SetCount; ++s) {
        EXPECT_EQ(std::string("SetFilter") + SetTable[s].Code, SetTable[s].FilterKey);
        EXPECT_GE(SetTable[s].SeriesIcon, 0);
        EXPECT_LT(SetTable[s].SeriesIcon, SeriesIconCount);
    }
}

// Extension codes are upper case while filter keys use the set Code as written: extension 67 gives
// "DOTU" but set 63's key is "SetFilterDotU".
TEST(ExtensionTable, MixedCaseKeysAndUpperCaseCodes) {
    EXPECT_STREQ(ExtensionCode(67), "DOTU");
    EXPECT_STREQ(SetTable[63].FilterKey, "SetFilterDotU");
    EXPECT_STREQ(ExtensionCode(69), "FTGG");
    EXPECT_STREQ(SetTable[65].FilterKey, "SetFilterFtGG");
}

// A negative index and index 72 both give empty text, and the set lookup gives -1 rather than 0.
TEST(ExtensionTable, OutOfRangeIndexesGiveEmptyTexts) {
    EXPECT_STREQ(ExtensionCode(-1), "");
    EXPECT_STREQ(ExtensionImageFolder(72), "");
    EXPECT_EQ(ExtensionSet(72), -1);
}

// Tokens are compared byte for byte, leading colon included. Steadfast letters map only in upper
// case: 'a' and NUL give 0.
TEST(FactionTable, TokensAreEmittedAsWritten) {
    EXPECT_STREQ(FactionTable[TFaction::fcSyndicate].SteadfastToken, ":blacksyndicate");
    EXPECT_STREQ(FactionTable[TFaction::fcSilverTwilight].FactionToken, ":silvertwilight");
    EXPECT_STREQ(FactionTable[TFaction::fcNeutral].MarkupTag, "");
    EXPECT_EQ(FactionTable[TFaction::fcMerrask].ChartColor, 0x037903u);
    EXPECT_EQ(FactionOfSteadfastLetter('C'), TFaction::fcMerrask);
    EXPECT_EQ(FactionOfSteadfastLetter('N'), TFaction::fcShubNiggurath);
    EXPECT_EQ(FactionOfSteadfastLetter('a'), 0);
    EXPECT_EQ(FactionOfSteadfastLetter('\0'), 0);
}

// Language index 0 selects the French text and 1 the English one. Accented letters are single
// bytes in these strings, not multi-byte sequences.
TEST(TwoLanguageTexts, ChosenByLanguageIndex) {
    EXPECT_STREQ(CardTypeName(TCardType::ctEvent, 0), "Ev\xE9nement");
    EXPECT_STREQ(CardTypeName(TCardType::ctEvent, 1), "Event");
    EXPECT_STREQ(RarityName(TRarity::rtUncommon, 0), "Peu commune");
    EXPECT_STREQ(RarityName(TRarity::rtUncommon, 1), "Uncommon");
    EXPECT_STREQ(UniquenessCaption(TUniqueness::unNonUnique, 0), "Non uniques");
    EXPECT_STREQ(UniquenessCaption(TUniqueness::unNonUnique, 1), "Non-unique");
    EXPECT_STREQ(AbilityDescription(8, 0), "Augmentation de comp\xE9tence");
    // The literal is split because a hex escape would otherwise absorb the following letter "c" as
    // another hex digit.
    EXPECT_STREQ(AbilityDescription(126, 0), "Rafra\xEE"
                                             "chissement de domaine");
    EXPECT_STREQ(AbilityCategoryName(1, 0), "Co\xFBt");
    EXPECT_STREQ(AbilityCategoryName(12, 1), "Miscelleanous");
    // Flat layout: row * 2 + language.
    EXPECT_STREQ(AbilityCategoryNames[2 * 2 + 0], "Contr\xF4le");
}

// Every accessor checks its bounds: negative indexes and indexes just past the last row return ""
// rather than reading outside the table.
TEST(TwoLanguageTexts, OutOfRangeIndexesGiveEmptyText) {
    EXPECT_STREQ(CardTypeName(7, 0), "");
    EXPECT_STREQ(RarityName(-1, 1), "");
    EXPECT_STREQ(AbilityDescription(158, 1), "");
    EXPECT_STREQ(AbilityCategoryName(13, 0), "");
    EXPECT_STREQ(UniquenessCaption(3, 0), "");
}

// dkNone still has a short code but an empty first default domain.
TEST(DomainKindTable, DefaultDomainsAndShortCodes) {
    EXPECT_STREQ(DomainKindTable[TDomainKind::dkNone].ShortCode, "EE");
    EXPECT_STREQ(DomainKindTable[TDomainKind::dkNone].DefaultDomainIDs[0], "");
    EXPECT_STREQ(DomainKindTable[TDomainKind::dkInvestigator].DefaultDomainIDs[2], "1F13");
    EXPECT_STREQ(DomainKindTable[TDomainKind::dkEldritch].DefaultDomainIDs[0], "EEF251");
    EXPECT_STREQ(DomainKindTable[TDomainKind::dkEPMythos].ShortCode, "EPM");
}

// Each markup tag row carries a plain-text replacement, a BBCode replacement and a picture index.
// The story boost row has picture index -1, unlike the icon rows.
TEST(MarkupTagTable, SubstitutionColumns) {
    EXPECT_STREQ(MarkupTagTable[TMarkupTag::mtBR].PlainText, " ");
    EXPECT_STREQ(MarkupTagTable[TMarkupTag::mtBR].BBCode, "");
    EXPECT_STREQ(MarkupTagTable[TMarkupTag::mtQUOTE].PlainText, "\"");
    EXPECT_STREQ(MarkupTagTable[TMarkupTag::mtCOMMA].BBCode, ";");
    EXPECT_EQ(MarkupTagTable[TMarkupTag::mtSILVERTWILIGHT].PictureIndex, 12);
    EXPECT_EQ(MarkupTagTable[TMarkupTag::mtARKHAM].PictureIndex, 11);
    EXPECT_EQ(MarkupTagTable[TMarkupTag::mtSTORYBOOST].PictureIndex, -1);
    // Faction tags render as the faction's steadfast token in BBCode.
    for (int f = 1; f <= 8; ++f) {
        // ASSERT_GT ends the test on failure, so MarkupTagTable is never read at the failure index
        // 0.
        int tag = MarkupTagIndex(FactionTable[f].MarkupTag);
        ASSERT_GT(tag, 0) << f;
        EXPECT_STREQ(MarkupTagTable[tag].BBCode, FactionTable[f].SteadfastToken) << f;
    }
}

// Row 0 is left out. Exactly four keys have a display name of their own; row 52 is one of them.
TEST(SubtypeTable, DisplayNamesDifferOnlyForFourKeys) {
    int different = 0;
    for (int i = 1; i < SubtypeCount; ++i)
        if (std::string(SubtypeKey(i)) != SubtypeDisplayName(i))
            ++different;
    EXPECT_EQ(different, 4);
    EXPECT_STREQ(SubtypeDisplayName(52), "Avatar of Nyarlathotep");
}

struct TTextCase {
    const char *Name;
    std::string Input;
    std::string Expected;
};

class FoldTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(FoldTest, Folds) {
    EXPECT_EQ(FoldForSearch(GetParam().Input), GetParam().Expected);
}

// Folding upper-cases letters, strips accents, expands ligatures and sharp s to two letters, turns
// tab and NUL into spaces, and leaves punctuation and some symbols as they are. The NUL case
// builds its input with an explicit length of 3, because a plain literal would end at the NUL.
const TTextCase FoldCases[] = {
    {"AccentAndSharpS", "\xC9lan \xDF", "ELAN SS"},
    {"TabBecomesSpace", "a\tb", "A B"},
    {"NulBecomesSpace", std::string("a\0b", 3), "A B"},
    {"CapitalSCaronStays", "\x8A", "\x8A"},
    {"SmallSCaronFolds", "\x9A", "S"},
    {"Ligatures", "\x8C\x9C\xC6\xE6", "OEOEAEAE"},
    {"YDiaeresis", "\x9F\xFF\xDD\xFD", "YYYY"},
    {"KeptSymbols", "\xD7\xD8\xDE\xF7\xF8\xFE", "\xD7\xD8\xDE\xF7\xF8\xFE"},
    {"EthAndNTilde", "\xD0\xF0\xD1\xF1", "OONN"},
    {"PunctuationKept", "[a-z]!", "[A-Z]!"},
    {"Empty", "", ""},
    // Texts of 16 bytes and more are folded a run of 16 at a time where the run is printable
    // ASCII: the edges of the range, a run broken by an accent, a control byte or a sharp s
    // in any place, and what is left after the last whole run.
    {"LongAsciiEdges", " !@AZ[`az{~\x7F azAZ`{ z@", " !@AZ[`AZ{~\x7F AZAZ`{ Z@"},
    {"LongRunBrokenByAccents", "the th\xE9\xE2tre of the ancient lodge \xC9lan",
     "THE THEATRE OF THE ANCIENT LODGE ELAN"},
    {"LongRunBrokenByControls", "abcdefghijklmno\tpqrstuvwxyz01234\r\n56789abcdefghij",
     "ABCDEFGHIJKLMNO PQRSTUVWXYZ01234  56789ABCDEFGHIJ"},
    {"SharpSAtTheEndOfARun", "abcdefghijklmno\xDFpqrstuvwxyzabcd\xDF",
     "ABCDEFGHIJKLMNOSSPQRSTUVWXYZABCDSS"},
};

INSTANTIATE_TEST_SUITE_P(Search, FoldTest, ::testing::ValuesIn(FoldCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// The folded text is appended after the existing "X" rather than replacing it. Each of the two
// input bytes expands to "SS", so the result is five bytes long.
TEST(FoldForSearch, AppendKeepsExistingText) {
    std::string out = "X";
    AppendFoldForSearch("\xDF\xDF", out);
    EXPECT_EQ(out, "XSSSS");
}

class HtmlTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(HtmlTest, Escapes) {
    EXPECT_EQ(HtmlEscape(GetParam().Input), GetParam().Expected);
}

// Spaces become &nbsp;, while tab and NUL become a plain space. The three markup characters become
// entities and accented letters become named entities. '#', the apostrophe and bytes 128 to 159
// pass through unchanged.
const TTextCase HtmlCases[] = {
    {"SpaceQuoteHashEacute", " \"#\xE9", "&nbsp;&quot;#&eacute;"},
    {"TabIsPlainSpace", "\t", " "},
    {"NoBreakSpace", "\xA0", "&nbsp;"},
    {"MarkupCharacters", "<&>", "&lt;&amp;&gt;"},
    {"FirstAndLastNamed", "\xA1\xFF", "&iexcl;&yuml;"},
    {"Range128To159Kept", "\x80\x95\x9F", "\x80\x95\x9F"},
    {"Apostrophe", "l'a", "l'a"},
    {"Nul", std::string("\0", 1), " "},
};

INSTANTIATE_TEST_SUITE_P(Html, HtmlTest, ::testing::ValuesIn(HtmlCases),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
