// Colour sets of the interface and the ten built-in colour themes.
//
// Every window is drawn with four colour sets: the screen border (window background), the
// caption bar, the menu bar and the client (work) area; the client area set also holds the
// grid colours. Colours are integers in the Windows layout: red in the low byte, then green,
// then blue; -1 stands for "no colour". This unit is plain data and logic: the windows apply
// the sets to their controls through the Qt layer (common/ui/uAppColorsQt.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TIniFile;

using TColor = int32_t;
constexpr TColor clNone = -1;

// Builds a colour in the Windows layout from its red, green and blue channels.
constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The colour written as 0xRRGGBB (as a designer reads it) in the Windows layout.
constexpr TColor HexColor(uint32_t rrggbb) {
    return RGBColor(static_cast<int>((rrggbb >> 16) & 0xFF), static_cast<int>((rrggbb >> 8) & 0xFF),
                    static_cast<int>(rrggbb & 0xFF));
}
constexpr int ColorRed(TColor c) {
    return c & 0xFF;
}
constexpr int ColorGreen(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int ColorBlue(TColor c) {
    return (c >> 16) & 0xFF;
}

// The sixteen values of a colour set, in their stored order (also the order of the keys).
namespace ColorIdentifiers {
enum TColorIdentifier : int {
    ciBackTop = 0,
    ciBackBottom,
    ciShade,
    ciLabelFont,
    ciTransSBFont,
    ciShadeAngle,
    ciShadeDiffusion,
    ciShadeHeight,
    ciGradientEnabled,
    ciShadeEnabled,
    ciGridTitleBack,
    ciGridTitleFont,
    ciGridSelectedBack,
    ciGridSelectedFont,
    ciGridUnselectedBack,
    ciGridUnselectedFont,
};
} // namespace ColorIdentifiers
using TColorIdentifier = ColorIdentifiers::TColorIdentifier;
constexpr int ColorIdentifierCount = 16;
// Index of the first grid colour: only the client area set reads and writes the values from
// here on.
constexpr int FirstGridIdentifier = TColorIdentifier::ciGridTitleBack;

using TColorIdentifiersArray = std::array<int32_t, ColorIdentifierCount>;

// Configuration key of each value ("BackTop", "BackBottom", ...).
const char *ColorIdentifierKey(int identifier);

class TColorSet {
  public:
    TColorSet(std::string sectionName, bool withGridColors);

    const std::string &SectionName() const { return m_section; }
    bool HasGridColors() const { return m_withGrid; }

    // Raw access by identifier (colours, integers, and 0/1 for the two switches).
    int32_t Value(int identifier) const { return m_values.at(identifier); }
    void SetValue(int identifier, int32_t value) { m_values.at(identifier) = value; }
    const TColorIdentifiersArray &Values() const { return m_values; }
    void SetValues(const TColorIdentifiersArray &values) { m_values = values; }

    TColor BackTop() const { return m_values[TColorIdentifier::ciBackTop]; }
    TColor BackBottom() const { return m_values[TColorIdentifier::ciBackBottom]; }
    TColor Shade() const { return m_values[TColorIdentifier::ciShade]; }
    TColor LabelFont() const { return m_values[TColorIdentifier::ciLabelFont]; }
    TColor TransSBFont() const { return m_values[TColorIdentifier::ciTransSBFont]; }
    int ShadeAngle() const { return m_values[TColorIdentifier::ciShadeAngle]; }
    int ShadeDiffusion() const { return m_values[TColorIdentifier::ciShadeDiffusion]; }
    int ShadeHeight() const { return m_values[TColorIdentifier::ciShadeHeight]; }
    bool GradientEnabled() const { return m_values[TColorIdentifier::ciGradientEnabled] != 0; }
    bool ShadeEnabled() const { return m_values[TColorIdentifier::ciShadeEnabled] != 0; }
    TColor GridTitleBack() const { return m_values[TColorIdentifier::ciGridTitleBack]; }
    TColor GridTitleFont() const { return m_values[TColorIdentifier::ciGridTitleFont]; }
    TColor GridSelectedBack() const { return m_values[TColorIdentifier::ciGridSelectedBack]; }
    TColor GridSelectedFont() const { return m_values[TColorIdentifier::ciGridSelectedFont]; }
    TColor GridUnselectedBack() const { return m_values[TColorIdentifier::ciGridUnselectedBack]; }
    TColor GridUnselectedFont() const { return m_values[TColorIdentifier::ciGridUnselectedFont]; }

    // The bottom colour of the background: BackBottom when the gradient is on, otherwise
    // BackTop (a plain background).
    TColor EffectiveBottom() const { return GradientEnabled() ? BackBottom() : BackTop(); }

    // Reads the set's section; a missing key keeps the current value. The grid colours are
    // read only by a set that has them.
    void Load(const TIniFile &ini);
    // Writes every value of the set to its section ("T"/"F" for the two switches).
    void Save(TIniFile &ini) const;

  private:
    std::string m_section;
    bool m_withGrid;
    TColorIdentifiersArray m_values{};
};

// The four colour sets of the program.
class TColorManager {
  public:
    // Created with the values of theme 2.
    TColorManager();

    TColorSet ScreenBorder{"Color.ScreenBorder", false};
    TColorSet CaptionBar{"Color.CaptionBar", false};
    TColorSet MenuBar{"Color.MenuBar", false};
    TColorSet ClientArea{"Color.ClientArea", true};

    // Copies theme n (0-9) into the four sets; any other n does nothing.
    void LoadTheme(int n);
    // The four sections, in the order screen border, caption bar, menu bar, client area.
    void Load(const TIniFile &ini);
    void Save(TIniFile &ini) const;

    TColorSet &Set(int index);
    const TColorSet &Set(int index) const;
};

constexpr int ColorThemeCount = 10;
constexpr int DefaultColorTheme = 2;

// The built-in themes: for each theme the screen border, caption bar, menu bar and client
// area values (grid colours are -1 in the first three).
struct TColorTheme {
    TColorIdentifiersArray ScreenBorder;
    TColorIdentifiersArray CaptionBar;
    TColorIdentifiersArray MenuBar;
    TColorIdentifiersArray ClientArea;
};
const TColorTheme &ColorTheme(int n);

// Name of theme n in the given language (0 French, 1 English) and the speed label shown
// right-aligned beside it, Windows-1252. Empty for an n outside 0-9.
std::string ColorThemeName(int n, int language);
std::string ColorThemeSpeedLabel(int n, int language);

// The colour sets written as a theme of the built-in theme table, nine lines each ended by
// CR LF: a comment, then for the screen border, caption bar, menu bar and client area a
// declaration line and a line of the sixteen values in decimal (switches 1 or 0). The values
// a set does not edit are written as the fixed values of the table layout.
std::string ThemeDumpText(const TColorManager &colors);
