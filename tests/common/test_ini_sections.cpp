// Section-and-key text parsed from memory (deck files use it).
#include "uIniFiles.h"

#include <gtest/gtest.h>

// The text mixes CR LF and bare LF line ends, a key before any section, comments, keys equal but
// for case, a line with no '=', an empty value, a value holding '=', and a second copy of Alpha.
TEST(IniSections, SameLayoutRulesAsTheConfigurationFile) {
    const TIniSections ini("Loose=before any section\r\n"
                           "; comment\r\n"
                           "[ Alpha ]\r\n"
                           "  Key One = value with spaces  \r\n"
                           ";Hidden=1\r\n"
                           "Dup=first\r\n"
                           "dup=second\r\n"
                           "no equals sign\r\n"
                           "Empty=\r\n"
                           "[beta]\n"
                           "K=a=b\n"
                           "[ALPHA]\r\n"
                           "Later=ignored\r\n");
    // Thirteen lines of text give 13: every line counts, including the loose key, comments and the
    // line with no equals sign.
    EXPECT_EQ(ini.LineCount(), 13u);
    EXPECT_TRUE(ini.SectionExists("alpha"));
    EXPECT_FALSE(ini.SectionExists("gamma"));
    ASSERT_NE(ini.Find("ALPHA", "key one"), nullptr);
    // The section name and key are matched trimmed and without case, but the value keeps the space
    // after '=' and its trailing spaces.
    EXPECT_EQ(*ini.Find("ALPHA", "key one"), " value with spaces  ");
    EXPECT_EQ(ini.Find("Alpha", "Hidden"), nullptr);
    // Of keys equal without case, the first wins.
    EXPECT_EQ(*ini.Find("Alpha", "DUP"), "first");
    EXPECT_EQ(*ini.Find("Alpha", "Empty"), "");
    // Only the first '=' splits key from value.
    EXPECT_EQ(*ini.Find("Beta", "k"), "a=b");
    // Keys of the later [ALPHA] copy are not reached.
    EXPECT_EQ(ini.Find("Alpha", "Later"), nullptr);
    EXPECT_EQ(ini.Find("Alpha", "Loose"), nullptr);
}

TEST(IniSections, EmptyAndBinaryText) {
    EXPECT_EQ(TIniSections("").LineCount(), 0u);
    std::string bytes = std::string("[S]\r\nK=a") + '\0' + "b\xFF\x95\r\n";
    // The NUL and high bytes inside the value come back unchanged.
    const TIniSections ini(bytes);
    ASSERT_NE(ini.Find("s", "k"), nullptr);
    EXPECT_EQ(*ini.Find("s", "k"), std::string("a") + '\0' + "b\xFF\x95");
}
