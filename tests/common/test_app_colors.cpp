// Colour sets and the built-in themes.
#include "uAppColors.h"

#include "../TestSupport.h"

#include "uAppMethods.h"
#include "uIniFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test gets an empty temporary folder and the path of an INI file inside it, so saved values
// never carry over from one test to the next.
class ColorIniTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        // The base SetUp must run first: Path builds on the folder it creates, and with an empty
        // folder the INI path would be relative to the working folder.
        TempDirTest::SetUp();
        m_path = Path("Tomewright.INI");
    }
    std::string m_path;
};

// Colours keep red in the low byte. HexColor takes 0xRRGGBB order and swaps it, so 0x00007F
// becomes 0x7F0000. RGBColor(1, 2, 3) puts red 1 in the low byte, and ColorRed reads 0xA6 back
// from there.
TEST(ColorsTest, ColoursUseTheWindowsLayout) {
    EXPECT_EQ(HexColor(0x00007F), 0x7F0000);
    EXPECT_EQ(RGBColor(1, 2, 3), 0x030201);
    EXPECT_EQ(ColorRed(HexColor(0xA60000)), 0xA6);
    EXPECT_EQ(ColorBlue(HexColor(0x0000CE)), 0xCE);
}

// A manager with nothing loaded holds theme 2: two of its sets match that table, and each set's
// INI section is "Color." followed by the set name.
TEST(ColorsTest, TheManagerStartsWithTheme2) {
    TColorManager m;
    const TColorTheme &t = ColorTheme(2);
    EXPECT_EQ(m.ScreenBorder.Values(), t.ScreenBorder);
    EXPECT_EQ(m.ClientArea.Values(), t.ClientArea);
    EXPECT_EQ(m.CaptionBar.BackTop(), HexColor(0x000000));
    EXPECT_EQ(m.CaptionBar.ShadeAngle(), 90);
    EXPECT_EQ(m.CaptionBar.ShadeDiffusion(), 4);
    EXPECT_EQ(m.CaptionBar.ShadeHeight(), 0);
    EXPECT_EQ(m.ClientArea.GridUnselectedFont(), HexColor(0xFDFDFD));
    EXPECT_EQ(m.MenuBar.GridTitleBack(), clNone);
    EXPECT_EQ(m.ScreenBorder.SectionName(), "Color.ScreenBorder");
    EXPECT_EQ(m.ClientArea.SectionName(), "Color.ClientArea");
}

// With gradients off, the bottom colour is expected to fall back to the top one, so
// EffectiveBottom equals BackTop.
TEST(ColorsTest, Theme4TurnsOffGradientsAndShadowsButKeepsTheBorderShadow) {
    TColorManager m;
    m.LoadTheme(4);
    EXPECT_FALSE(m.ScreenBorder.GradientEnabled());
    EXPECT_FALSE(m.ClientArea.GradientEnabled());
    EXPECT_FALSE(m.CaptionBar.ShadeEnabled());
    EXPECT_FALSE(m.MenuBar.ShadeEnabled());
    EXPECT_FALSE(m.ClientArea.ShadeEnabled());
    EXPECT_TRUE(m.ScreenBorder.ShadeEnabled());
    EXPECT_EQ(m.ScreenBorder.EffectiveBottom(), m.ScreenBorder.BackTop());
}

TEST(ColorsTest, ThemesOutsideTheTableChangeNothing) {
    TColorManager m;
    // Theme 0 is loaded first so the baseline comes from a table theme other than the starting
    // one; indexes 10 and -1, past either end, must then leave it unchanged.
    m.LoadTheme(0);
    const auto before = m.ClientArea.Values();
    m.LoadTheme(10);
    m.LoadTheme(-1);
    EXPECT_EQ(m.ClientArea.Values(), before);
}

TEST(ColorsTest, ThemeTablesSpotChecks) {
    struct TCase {
        int Theme, Set, Identifier;
        int32_t Value;
    };
    const TCase cases[] = {
        {0, 0, TColorIdentifier::ciBackTop, HexColor(0x00007F)},
        {0, 2, TColorIdentifier::ciShadeAngle, 45},
        {1, 1, TColorIdentifier::ciLabelFont, HexColor(0x000000)},
        {1, 3, TColorIdentifier::ciGridSelectedFont, clNone},
        {5, 3, TColorIdentifier::ciGridTitleFont, clNone},
        {5, 1, TColorIdentifier::ciShadeDiffusion, 1},
        {7, 0, TColorIdentifier::ciGradientEnabled, 0},
        {8, 1, TColorIdentifier::ciTransSBFont, HexColor(0xFFFF62)},
        {9, 2, TColorIdentifier::ciShadeAngle, 135},
        {9, 3, TColorIdentifier::ciGridTitleFont, HexColor(0xD2FFFF)},
        {3, 3, TColorIdentifier::ciTransSBFont, HexColor(0xD3D3D3)},
        {6, 2, TColorIdentifier::ciBackBottom, HexColor(0xE6E6FF)},
    };
    // A fresh manager for each case, so each value comes from its own theme only and never from
    // one loaded earlier.
    for (const TCase &c : cases) {
        TColorManager m;
        m.LoadTheme(c.Theme);
        EXPECT_EQ(m.Set(c.Set).Value(c.Identifier), c.Value)
            << "theme " << c.Theme << " set " << c.Set << " value " << c.Identifier;
    }
}

TEST(ColorsTest, ThemeNamesAndSpeedLabels) {
    // Names are held as Windows-1252 bytes, so the accented UTF-8 literal is converted before
    // comparing. The second argument picks French (0) or English (1), and theme 10 lies past the
    // table and gives empty text.
    EXPECT_EQ(ColorThemeName(0, 0), Utf8ToCp1252("Cieux des Contrées du Rêve"));
    EXPECT_EQ(ColorThemeName(9, 1), "Walls of R'lyeh");
    EXPECT_EQ(ColorThemeSpeedLabel(4, 0), "(PC lent)");
    EXPECT_EQ(ColorThemeSpeedLabel(6, 1), "(Medium computer)");
    EXPECT_EQ(ColorThemeName(10, 0), "");
}

TEST_F(ColorIniTest, AFileWithoutColourSectionsGivesTheme2) {
    TIniFile ini(m_path);
    TColorManager m;
    m.LoadTheme(8);
    TColorManager fresh;
    fresh.Load(ini);
    // With no Color sections in the file, Load leaves the new manager at its starting theme 2.
    EXPECT_EQ(fresh.ClientArea.Values(), ColorTheme(2).ClientArea);
}

TEST_F(ColorIniTest, SaveAndLoadRoundTrip) {
    TIniFile ini(m_path);
    TColorManager m;
    m.LoadTheme(1);
    // Save writes flags as "T", clNone as -1 and other colours as plain integers; it leaves out
    // the menu bar's grid colours.
    m.Save(ini);
    EXPECT_EQ(ini.ReadString("Color.CaptionBar", "GradientEnabled", ""), "T");
    EXPECT_EQ(ini.ReadString("Color.ClientArea", "GridSelectedFont", ""), "-1");
    EXPECT_EQ(ini.ReadInteger("Color.ScreenBorder", "BackTop", 0), HexColor(0xA60000));
    EXPECT_FALSE(ini.ValueExists("Color.MenuBar", "GridTitleBack"));
    TColorManager loaded;
    // A new manager loaded from the file must give back all four sets.
    loaded.Load(ini);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(loaded.Set(s).Values(), m.Set(s).Values()) << s;
}

TEST_F(ColorIniTest, MissingKeysKeepTheirValues) {
    // Only three menu bar keys are written. The two set's own keys are read back, every other
    // value keeps its theme 2 value, and the grid colour is not read for this set.
    TIniFile ini(m_path);
    ini.WriteInteger("Color.MenuBar", "ShadeHeight", 5);
    ini.WriteString("Color.MenuBar", "ShadeEnabled", "F");
    ini.WriteInteger("Color.MenuBar", "GridTitleBack", 123);
    TColorManager m;
    m.Load(ini);
    EXPECT_EQ(m.MenuBar.ShadeHeight(), 5);
    EXPECT_FALSE(m.MenuBar.ShadeEnabled());
    EXPECT_EQ(m.MenuBar.BackTop(), ColorTheme(2).MenuBar[TColorIdentifier::ciBackTop]);
    EXPECT_EQ(m.MenuBar.GridTitleBack(), clNone) << "only the client area reads grid colours";
}

} // namespace

// The dump prints each set as one line of decimal values in the table's layout, with XXXX for the
// name. For example, 8323072 is 0x7F0000, which is theme 0's screen border top colour
// HexColor(0x00007F) from the spot checks.
TEST(ColorsTest, ThemeDumpWritesTheEditedSetsInTheTableLayout) {
    TColorManager colors;
    colors.LoadTheme(0);
    // Values the dump must not take from the sets: the screen border's shade, texts and
    // shadow, and the menu bar's button colour.
    colors.ScreenBorder.SetValue(TColorIdentifier::ciShade, HexColor(0x123456));
    colors.ScreenBorder.SetValue(TColorIdentifier::ciShadeEnabled, 0);
    colors.MenuBar.SetValue(TColorIdentifier::ciTransSBFont, HexColor(0x010203));
    colors.CaptionBar.SetValue(TColorIdentifier::ciShadeEnabled, 0);
    const std::string text = ThemeDumpText(colors);
    const std::vector<std::string> expected = {
        "  // Th\xE8me XXXX",
        "  arXXXXScreenBorder : TColorIdentifiersArray =",
        "    (8323072, 16742777, 0, 16777215, 65535, 315, 2, 2, 1, 1, -1, -1, -1, -1, -1, -1);",
        "  arXXXXCaptionBar : TColorIdentifiersArray =",
        "    (14483456, 12572607, 0, 16777215, 65535, 315, 2, 3, 1, 0, -1, -1, -1, -1, -1, -1);",
        "  arXXXXMenuBar : TColorIdentifiersArray =",
        "    (12572607, 16739436, 8388672, 16777215, 16777215, 45, 2, 3, 1, 1, -1, -1, -1, -1, -1, "
        "-1);",
        "  arXXXXClientArea : TColorIdentifiersArray =",
        "    (16739436, 13500416, 0, 16777215, 16777215, 315, 2, 2, 1, 1, 11010048, 16777215, "
        "16766935, 0, 16725301, 16777215);",
    };
    // Every line ends with CR LF, the last one included.
    std::string joined;
    for (const std::string &line : expected)
        joined += line + "\r\n";
    EXPECT_EQ(text, joined);
}
