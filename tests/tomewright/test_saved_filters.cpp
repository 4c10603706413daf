// Saved filters: the whole filter state as one line of text and back, odd texts and names
// kept whole through the configuration file, and lines that do not read.
#include "../TestSupport.h"
#include "uAppMethods.h"
#include "uFilterClasses.h"
#include "uIniFiles.h"
#include "uSavedFilters.h"

#include <gtest/gtest.h>

namespace {

// Every member away from its neutral state.
void SetEverything(TCardFilters &f) {
    // Every member gets a value away from its neutral state, including texts that contain the
    // characters a one-line format could trip on: ";", "=", "%", quotes, a tab and a CR LF pair.
    f.Number.Number = 42;
    f.Unicity.Unicity = TUnicityFilter::ufNonUniqueOnly;
    f.MainType.Types.set(1).set(3);
    f.Keyword1.Keyword = 2;
    f.Keyword2.Keyword = 13;
    f.SubType1.SubType = 74;
    f.SubType2.SubType = 5;
    f.Faction.Factions.set(1).set(9);
    f.Errated.Enabled = true;
    f.ExcludeAllPremium.Enabled = true;
    f.Title.Position = TTitlePosition::tpStart;
    f.Title.SetText("Z\xE9lie; 100% = \"sure\"\t");
    f.Rarity.Rarity = 4;
    f.Cost.Operator = TAttributeOperator::aoAtMost;
    // A negative value and, below, 2147483647 (INT_MAX) check that signs and the largest int
    // survive being written as text.
    f.Cost.Value = -3;
    f.Skill.Operator = TAttributeOperator::aoIsX;
    f.StoryIcons.StoryIcons = "TC%";
    f.GameText.SetText("a;b=c");
    f.Flavor.SetText("%41");
    f.InfoText.SetText("line\r\nbreak");
    f.Illustrator.SetText("Ren\xE9");
    f.Abilities.MatchAll = TAbilitiesMatch::amAll;
    f.Abilities.Abilities.set(0).set(157).set(80);
    f.Sets.Sets.set(0).set(63).set(67);
    f.Transient.Mode = TResourceMode::rmZoog;
    f.Steadfast.Operator = TAttributeOperator::aoEqual;
    f.Steadfast.Value = 2;
    f.OwnedQuantity.Operator = TAttributeOperator::aoAtLeast;
    f.OwnedQuantity.Value = 2147483647;
    f.DeckSelection.Mode = TDeckMembership::dmInDeck;
}

} // namespace

// Text written from f and applied to a neutral g must produce the same text again. The checks
// after that pick out the members whose texts hold separators.
TEST(SavedFiltersText, EveryMemberComesBackAsItWas) {
    TCardFilters f;
    SetEverything(f);
    const std::string text = CardFiltersText(f);
    // One value of the configuration file: no line break.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);

    TCardFilters g;
    ApplyCardFiltersText(g, text);
    EXPECT_EQ(CardFiltersText(g), text);
    EXPECT_EQ(g.Title.Text(), f.Title.Text());
    // The start matcher's folded form has to be rebuilt when the text is applied, not just the raw
    // text stored.
    EXPECT_EQ(g.Title.Start.FoldedText(), f.Title.Start.FoldedText()) << "the folded form too";
    EXPECT_EQ(g.Title.Position, TTitlePosition::tpStart);
    EXPECT_EQ(g.GameText.Text(), "a;b=c");
    EXPECT_EQ(g.Flavor.Text(), "%41");
    EXPECT_EQ(g.InfoText.Text(), "line\r\nbreak");
    EXPECT_EQ(g.StoryIcons.StoryIcons, "TC%");
    EXPECT_EQ(g.Abilities.Abilities, f.Abilities.Abilities);
    EXPECT_EQ(g.Abilities.MatchAll, TAbilitiesMatch::amAll);
    EXPECT_EQ(g.Sets.Sets, f.Sets.Sets);
    EXPECT_EQ(g.Cost.Value, -3);
    EXPECT_EQ(g.OwnedQuantity.Value, 2147483647);
    EXPECT_EQ(g.DeckSelection.Mode, TDeckMembership::dmInDeck);
    EXPECT_EQ(g.Faction.Factions, f.Faction.Factions);
    EXPECT_TRUE(g.ExcludeAllPremium.Enabled);
    // SetEverything leaves ExcludePromo neutral, so it must stay off after the round trip.
    EXPECT_FALSE(g.ExcludePromo.Enabled);
}

// Applying the text of a neutral state over a fully set state resets every member; an engine built
// from the result holds no filters at all.
TEST(SavedFiltersText, RecallingReplacesTheWholeState) {
    TCardFilters neutral;
    const std::string text = CardFiltersText(neutral);
    TCardFilters f;
    SetEverything(f);
    ApplyCardFiltersText(f, text);
    EXPECT_EQ(CardFiltersText(f), text);
    TCardFilterEngine engine;
    f.BuildEngine(engine);
    EXPECT_EQ(engine.Count(), 0);
}

// Fields that do not read fall back to neutral rather than keep SetEverything's values:
// non-numeric Number, out-of-range Unicity, Cost without an operator, a bad operator in Skill,
// non-hex Sets, too many Faction bits and a malformed Title. The unknown key, the empty segment
// and the lone "=" are passed over.
TEST(SavedFiltersText, FieldsThatDoNotReadStayNeutral) {
    TCardFilters f;
    SetEverything(f);
    ApplyCardFiltersText(f, "Number=abc;Unicity=9;Cost=2;Skill=3,x;Sets=XYZ;Faction=FFFFF;"
                            "Future=1;;=;Rarity=4;DeckSelection=2;Title=1");
    EXPECT_EQ(f.Number.Number, -1);
    EXPECT_EQ(f.Unicity.Unicity, TUnicityFilter::ufOff);
    EXPECT_EQ(f.Cost.Operator, TAttributeOperator::aoNone);
    EXPECT_EQ(f.Skill.Operator, TAttributeOperator::aoNone);
    EXPECT_TRUE(f.Sets.Sets.none());
    EXPECT_TRUE(f.Faction.Factions.none()) << "more bits than the set holds";
    EXPECT_EQ(f.Title.Text(), "");
    // What reads is taken.
    EXPECT_EQ(f.Rarity.Rarity, 4);
    // A value of 2 for DeckSelection reads as dmNotInDeck, replacing the dmInDeck set earlier.
    EXPECT_EQ(f.DeckSelection.Mode, TDeckMembership::dmNotInDeck);
}

// From the cases, a name is valid when it has 1 to 60 characters, is not all blanks, and has no
// control character such as a newline, a tab or DEL. Bytes above 127 are accepted.
TEST(SavedFilterName, OneLineOfAtMostSixtyCharacters) {
    const std::pair<std::string, bool> cases[] = {
        {"Agency cheap", true},
        {"[Deck] = mine; 100%", true}, // brackets, "=" and ";" are safe inside a value
        {"Z\xE9lie", true},
        {std::string(60, 'x'), true},
        {std::string(61, 'x'), false},
        {"", false},
        {"   ", false},
        {"two\nlines", false},
        {"tab\there", false},
        {"del\x7F", false},
    };
    for (const auto &[name, valid] : cases)
        EXPECT_EQ(ValidSavedFilterName(name), valid) << name;
}

// Each test gets a fresh temporary folder, and Path() names a file inside it.
class SavedFiltersIniTest : public testfix::TempDirTest {};

TEST_F(SavedFiltersIniTest, NamesAndStatesGoThroughTheFileWhole) {
    TCardFilters f;
    SetEverything(f);
    TSavedFilters saved;
    saved.Put("[Deck] = mine; 100%", CardFiltersText(f));
    saved.Put("Z\xE9lie", "Number=7");
    // The earlier entry keeps index 1 but takes the new spelling and the new filters, as the
    // written Name1 and Filters1 lines show.
    saved.Put("z\xE9LIE", "Number=8"); // the same name in other letters replaces it
    ASSERT_EQ(saved.Items.size(), 2u);
    {
        // The inner block ends ini's life before the file's bytes are read back.
        TIniFile ini(Path("Tomewright.INI"));
        ini.WriteString("MainFilters", "SetFilterAE", "T");
        saved.SaveToIni(ini);
    }
    const std::string bytes = ReadFileBytes(Path("Tomewright.INI"));
    // The names are written raw, with "[", "=" and ";" unescaped, after a Count line, with CR LF
    // line ends. The section written earlier must survive SaveToIni.
    EXPECT_NE(bytes.find("[SavedFilters]\r\nCount=2\r\nName0=[Deck] = mine; 100%\r\n"),
              std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("Name1=z\xE9LIE\r\nFilters1=Number=8\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[MainFilters]\r\nSetFilterAE=T\r\n"), std::string::npos);

    TIniFile ini(Path("Tomewright.INI"));
    TSavedFilters read;
    read.LoadFromIni(ini);
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[0].Name, "[Deck] = mine; 100%");
    TCardFilters g;
    ApplyCardFiltersText(g, read.Items[0].Filters);
    EXPECT_EQ(CardFiltersText(g), CardFiltersText(f));

    // Renaming onto another entry's name replaces that entry; removing drops one.
    read.Rename(0, "Z\xE9lie");
    ASSERT_EQ(read.Items.size(), 1u);
    EXPECT_EQ(read.Items[0].Name, "Z\xE9lie");
    read.Remove(0);
    // The empty list is saved over the two entries; the reload shows that no old entry comes back.
    read.SaveToIni(ini);
    TSavedFilters none;
    none.LoadFromIni(TIniFile(Path("Tomewright.INI")));
    EXPECT_TRUE(none.Items.empty());
}

// A hand-edited section: a Count far beyond the entries present, an empty name, a name that
// differs from an earlier one only in case, a padded name, and a name with no Filters key.
TEST_F(SavedFiltersIniTest, AHandEditedSectionIsReadSafely) {
    WriteFileAtomic(Path("Tomewright.INI"), "[SavedFilters]\r\n"
                                            "Count=99999\r\n"
                                            "Name0=Good\r\n"
                                            "Filters0=Number=3\r\n"
                                            "Name1=\r\n"
                                            "Filters1=Number=4\r\n"
                                            "Name2=good\r\n"
                                            "Filters2=Number=5\r\n"
                                            "Name3=  Spaced  \r\n");
    TSavedFilters read;
    read.LoadFromIni(TIniFile(Path("Tomewright.INI")));
    // Only two entries load. The empty name is dropped, "good" gives way to the earlier "Good",
    // which keeps Number=3, and the padded name is trimmed.
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[0].Name, "Good");
    EXPECT_EQ(read.Items[0].Filters, "Number=3");
    EXPECT_EQ(read.Items[1].Name, "Spaced");
    // A Filters key that is missing reads as empty text.
    EXPECT_EQ(read.Items[1].Filters, "");
}
