/*
 * Holds the built-in colour themes and the code that moves colour-set values between that table,
 * an INI file and a text dump. A TColorSet keeps sixteen values indexed by TColorIdentifier. Load
 * and Save walk the same index range, take key names from kIdentifierKeys, and store the two
 * switch indices as booleans. TColorManager owns four sets, fills them from kThemes through
 * LoadTheme (theme 2 on construction), and Set maps indices 0-3 to them so Load and Save cover all
 * four in a fixed order. Theme names and speed labels are looked up by theme index and language,
 * then converted to Windows-1252.
 */
#include "uAppColors.h"

#include "uAppMethods.h"
#include "uIniFiles.h"

#include <stdexcept>

namespace {

// Indexed directly by identifier, so the entries must stay in the enum's order; a reordered entry
// would read and write a value under another key.
const char *const kIdentifierKeys[ColorIdentifierCount] = {
    "BackTop",
    "BackBottom",
    "Shade",
    "LabelFont",
    "TransSBFont",
    "ShadeAngle",
    "ShadeDiffusion",
    "ShadeHeight",
    "GradientEnabled",
    "ShadeEnabled",
    "GridTitleBack",
    "GridTitleFont",
    "GridSelectedBack",
    "GridSelectedFont",
    "GridUnselectedBack",
    "GridUnselectedFont",
};

// Only these two indices go through ReadBool and WriteBool; every other value is stored as an
// integer.
bool IsSwitch(int identifier) {
    return identifier == TColorIdentifier::ciGradientEnabled ||
           identifier == TColorIdentifier::ciShadeEnabled;
}

// One set of a theme without grid colours.
constexpr TColorIdentifiersArray Row(uint32_t top, uint32_t bottom, uint32_t shade, uint32_t text,
                                     uint32_t button, int angle, int diffusion, int height,
                                     bool gradient, bool shadeOn) {
    // The three first colours are converted from 0xRRGGBB; for example 0x00007F becomes red 0,
    // green 0, blue 0x7F, stored as 0x7F0000. The six grid slots are left clNone for Client to
    // fill.
    return {HexColor(top), HexColor(bottom), HexColor(shade), HexColor(text),   HexColor(button),
            angle,         diffusion,        height,          gradient ? 1 : 0, shadeOn ? 1 : 0,
            clNone,        clNone,           clNone,          clNone,           clNone,
            clNone};
}

// A grid colour of a theme: -1 stays "no colour".
constexpr int32_t G(int64_t rrggbb) {
    // The sign check is needed because HexColor would mask -1 to channels 0xFF, 0xFF, 0xFF, giving
    // 0xFFFFFF instead of clNone.
    return rrggbb < 0 ? clNone : HexColor(static_cast<uint32_t>(rrggbb));
}

// The client area set with its six grid colours.
constexpr TColorIdentifiersArray Client(TColorIdentifiersArray row, int64_t titleBack,
                                        int64_t titleFont, int64_t selBack, int64_t selFont,
                                        int64_t unselBack, int64_t unselFont) {
    // Replaces only the six grid slots; the ten values built by Row are kept.
    row[TColorIdentifier::ciGridTitleBack] = G(titleBack);
    row[TColorIdentifier::ciGridTitleFont] = G(titleFont);
    row[TColorIdentifier::ciGridSelectedBack] = G(selBack);
    row[TColorIdentifier::ciGridSelectedFont] = G(selFont);
    row[TColorIdentifier::ciGridUnselectedBack] = G(unselBack);
    row[TColorIdentifier::ciGridUnselectedFont] = G(unselFont);
    return row;
}

// Shorthand for the gradient and shade switches in the table rows.
constexpr bool Y = true;
constexpr bool N = false;

// Each entry gives four rows in the field order of TColorTheme: screen border, caption bar, menu
// bar, client area. The theme index is shared with kThemeNames and kThemeSpeeds, so all three
// tables must stay aligned.
const TColorTheme kThemes[ColorThemeCount] = {
    // 0: Dreamlands Skies
    {Row(0x00007F, 0x7979FF, 0x000000, 0xFFFFFF, 0xFFFF00, 315, 2, 2, Y, Y),
     Row(0x0000DD, 0xBFD7BF, 0x000000, 0xFFFFFF, 0xFFFF00, 315, 2, 3, Y, Y),
     Row(0xBFD7BF, 0x6C6CFF, 0x400080, 0xFFFFFF, 0xFFFFFF, 45, 2, 3, Y, Y),
     Client(Row(0x6C6CFF, 0x0000CE, 0x000000, 0xFFFFFF, 0xFFFFFF, 315, 2, 2, Y, Y), 0x0000A8,
            0xFFFFFF, 0xD7D7FF, 0x000000, 0x3535FF, 0xFFFFFF)},
    // 1: Fires of Cthugha
    {Row(0xA60000, 0xD6AB49, 0xFFFFFF, 0xFFFFFF, 0xFFFF00, 315, 2, 2, Y, Y),
     Row(0x5B0000, 0xE0D601, 0xFFFFFF, 0x000000, 0xFFFF80, 90, 2, 3, Y, Y),
     Row(0xE0D601, 0xF20000, 0xFFFF00, 0xFFFFFF, 0xFFFFFF, 135, 2, 4, Y, Y),
     Client(Row(0xF20000, 0x2B0000, 0x000000, 0xFFFFFF, 0xFFFFFF, 315, 2, 2, Y, Y), 0xA60000,
            0xFFFFB9, 0xFEF210, -1, 0xF20000, 0xFFFFFF)},
    // 2: Darkness of Yuggoth (fast computer)
    {Row(0x9F9F9F, 0xFFF7EF, 0xFFFFFF, 0xFFFFFF, 0xFFFF00, 315, 2, 2, Y, Y),
     Row(0x000000, 0x646464, 0xFFFFFF, 0xD3D3D3, 0xFFFFFF, 90, 4, 0, Y, Y),
     Row(0x646464, 0x7F7F7F, 0x000000, 0xFFFFFF, 0xFFFFFF, 315, 3, 3, Y, Y),
     Client(Row(0x7F7F7F, 0x000000, 0x000000, 0xD7D7D7, 0xFFFFFF, 315, 2, 3, Y, Y), 0x5C5C5C,
            0xFFFFFF, 0xE0E0E0, 0x000000, 0x191919, 0xFDFDFD)},
    // 3: Darkness of Yuggoth (medium computer)
    {Row(0x9F9F9F, 0xFFF7EF, 0x000000, 0xFFFFFF, 0xFFFF00, 315, 2, 2, Y, Y),
     Row(0x000000, 0x646464, 0xFFFFFF, 0xD3D3D3, 0xFFFFFF, 90, 4, 0, Y, N),
     Row(0x646464, 0x7F7F7F, 0x000000, 0xFFFFFF, 0xFFFFFF, 315, 3, 3, Y, N),
     Client(Row(0x7F7F7F, 0x000000, 0x000000, 0xFFFFFF, 0xD3D3D3, 315, 2, 3, Y, N), 0x5C5C5C,
            0xFFFFFF, 0xE0E0E0, 0x000000, 0x191919, 0xFDFDFD)},
    // 4: Darkness of Yuggoth (slow computer)
    {Row(0xDBDBDB, 0xFFF7EF, 0x000000, 0xFFFFFF, 0xFFFF00, 315, 2, 2, N, Y),
     Row(0x000000, 0x646464, 0xFFFFFF, 0xD3D3D3, 0xFFFFFF, 90, 4, 0, Y, N),
     Row(0x646464, 0x696969, 0x000000, 0xFFFFFF, 0xFFFFFF, 315, 3, 3, Y, N),
     Client(Row(0x696969, 0x000000, 0x000000, 0xFFFFFF, 0xD3D3D3, 315, 2, 3, N, N), 0x5C5C5C,
            0xFFFFFF, 0xE0E0E0, 0x000000, 0x191919, 0xFDFDFD)},
    // 5: Snows of Antarctic (fast computer)
    {Row(0x000000, 0x0A0D8D, 0xFFFFFF, 0xFFFFFF, 0xFFFF00, 315, 2, 2, Y, Y),
     Row(0xFFFFFF, 0xC6C6FF, 0xC1C1FF, 0x000000, 0x202020, 315, 1, 4, Y, Y),
     Row(0xC6C6FF, 0xECECFF, 0x8080FF, 0x000000, 0x000000, 315, 2, 3, Y, Y),
     Client(Row(0xECECFF, 0xC6C6FF, 0xFFFFFF, 0x000000, 0x000000, 315, 2, 2, Y, Y), 0xBBBBFF, -1,
            0x0C10A5, 0xFFFFFF, 0xDFDFFF, -1)},
    // 6: Snows of Antarctic (medium computer)
    {Row(0x000000, 0x0A0D8D, 0x000000, 0xFFFFFF, 0xFFFF00, 315, 2, 2, Y, Y),
     Row(0xFFFFFF, 0xC6C6FF, 0xC1C1FF, 0x000000, 0x202020, 315, 1, 4, Y, N),
     Row(0xC6C6FF, 0xE6E6FF, 0x8080FF, 0x000000, 0xFFFFFF, 315, 2, 3, Y, N),
     Client(Row(0xE6E6FF, 0xC6C6FF, 0xFFFFFF, 0x000000, 0x000000, 315, 2, 2, Y, N), 0xBBBBFF, -1,
            0x0C10A5, 0xFFFFFF, 0xDFDFFF, -1)},
    // 7: Snows of Antarctic (slow computer)
    {Row(0x0A0D8D, 0x7F7F7F, 0x000000, 0xFFFFFF, 0xFFFF00, 315, 2, 2, N, Y),
     Row(0xFFFFFF, 0xC6C6FF, 0xC1C1FF, 0x000000, 0x202020, 315, 1, 4, Y, N),
     Row(0xC6C6FF, 0xE6E6FF, 0x8080FF, 0x000000, 0xFFFFFF, 315, 2, 3, Y, N),
     Client(Row(0xE6E6FF, 0xC6C6FF, 0xFFFFFF, 0x000000, 0x000000, 315, 2, 2, N, N), 0xBBBBFF, -1,
            0x0C10A5, 0xFFFFFF, 0xDFDFFF, -1)},
    // 8: Green Hills of Vermont
    {Row(0x003E00, 0x37FF37, 0xFFFFFF, 0xFFFFFF, 0xFFFF00, 315, 2, 2, Y, Y),
     Row(0x000095, 0x38DE83, 0x000000, 0xFFFFFF, 0xFFFF62, 315, 2, 3, Y, Y),
     Row(0x38DE83, 0x009D00, 0x400040, 0xFFFFFF, 0xFFFFFF, 315, 2, 3, Y, Y),
     Client(Row(0x009D00, 0x004600, 0x000000, 0xFFFFFF, 0xFFFFFF, 315, 2, 2, Y, Y), 0x005E00,
            0xFFFFFF, 0x000095, 0xFFFFB0, 0x008200, 0xFFFFFF)},
    // 9: Walls of R'lyeh
    {Row(0x023C30, 0xA9C7CD, 0xFFFFFF, 0xFFFFFF, 0xFFFF00, 315, 2, 2, Y, Y),
     Row(0x000000, 0x26A289, 0xFFFFFF, 0xA3E4DC, 0xFFFFFF, 315, 3, 2, Y, Y),
     Row(0x26A289, 0x44BBBB, 0x006C00, 0xCEFFFF, 0xCEFFFF, 135, 2, 3, Y, Y),
     Client(Row(0x44BBBB, 0x000000, 0x273D43, 0xE1E1E1, 0xFFFFFF, 315, 2, 4, Y, Y), 0x1A7160,
            0xD2FFFF, 0xC4EEE9, 0x000000, 0x309272, 0xFFFFFF)},
};

// Names and speed labels, French then English (UTF-8 here, Windows-1252 when returned).
const char *const kThemeNames[ColorThemeCount][2] = {
    {"Cieux des Contrées du Rêve", "Dreamlands Skies"},
    {"Feux de Cthugha", "Fires of Cthugha"},
    {"Ténèbres de Yuggoth", "Darkness of Yuggoth"},
    {"Ténèbres de Yuggoth", "Darkness of Yuggoth"},
    {"Ténèbres de Yuggoth", "Darkness of Yuggoth"},
    {"Neiges de l'Antarctique", "Snows of Antarctic"},
    {"Neiges de l'Antarctique", "Snows of Antarctic"},
    {"Neiges de l'Antarctique", "Snows of Antarctic"},
    {"Vertes Collines du Vermont", "Green Hills of Vermont"},
    {"Murs de R'lyeh", "Walls of R'lyeh"},
};
const char *const kSpeedFast[2] = {"(PC rapide)", "(Fast computer)"};
const char *const kSpeedMedium[2] = {"(PC moyen)", "(Medium computer)"};
const char *const kSpeedSlow[2] = {"(PC lent)", "(Slow computer)"};
// Several themes point at the same label pair; only the pointer is stored per theme.
const char *const *const kThemeSpeeds[ColorThemeCount] = {
    kSpeedFast, kSpeedFast,   kSpeedFast, kSpeedMedium, kSpeedSlow,
    kSpeedFast, kSpeedMedium, kSpeedSlow, kSpeedFast,   kSpeedFast,
};

// Language 1 selects the English column; any other value, including out-of-range ones, selects
// French.
int LanguageSlot(int language) {
    return language == 1 ? 1 : 0;
}

} // namespace

// An out-of-range identifier gives an empty key rather than an exception.
const char *ColorIdentifierKey(int identifier) {
    if (identifier < 0 || identifier >= ColorIdentifierCount)
        return "";
    return kIdentifierKeys[identifier];
}

TColorSet::TColorSet(std::string sectionName, bool withGridColors)
    : m_section(std::move(sectionName)), m_withGrid(withGridColors) {
    // Every value starts as clNone, switches included. A switch whose key is missing in Load then
    // defaults to on, since -1 is not 0.
    m_values.fill(clNone);
}

void TColorSet::Load(const TIniFile &ini) {
    // A set without grid colours stops at FirstGridIdentifier, so its grid keys are neither read
    // nor changed.
    const int count = m_withGrid ? ColorIdentifierCount : FirstGridIdentifier;
    for (int i = 0; i < count; ++i) {
        if (IsSwitch(i))
            m_values[i] = ini.ReadBool(m_section, kIdentifierKeys[i], m_values[i] != 0) ? 1 : 0;
        else
            m_values[i] = ini.ReadInteger(m_section, kIdentifierKeys[i], m_values[i]);
    }
}

void TColorSet::Save(TIniFile &ini) const {
    // Uses the same range as Load, so a save followed by a load touches exactly the same keys.
    const int count = m_withGrid ? ColorIdentifierCount : FirstGridIdentifier;
    for (int i = 0; i < count; ++i) {
        if (IsSwitch(i))
            ini.WriteBool(m_section, kIdentifierKeys[i], m_values[i] != 0);
        else
            ini.WriteInteger(m_section, kIdentifierKeys[i], m_values[i]);
    }
}

TColorManager::TColorManager() {
    LoadTheme(DefaultColorTheme);
}

void TColorManager::LoadTheme(int n) {
    // An out-of-range theme leaves all four sets unchanged, with no error.
    if (n < 0 || n >= ColorThemeCount)
        return;
    const TColorTheme &t = kThemes[n];
    // SetValues copies all sixteen slots, so the first three sets also get the table's clNone grid
    // values.
    ScreenBorder.SetValues(t.ScreenBorder);
    CaptionBar.SetValues(t.CaptionBar);
    MenuBar.SetValues(t.MenuBar);
    ClientArea.SetValues(t.ClientArea);
}

void TColorManager::Load(const TIniFile &ini) {
    // Goes through Set, so the sections are read in the fixed order 0 to 3.
    for (int i = 0; i < 4; ++i)
        Set(i).Load(ini);
}

void TColorManager::Save(TIniFile &ini) const {
    for (int i = 0; i < 4; ++i)
        Set(i).Save(ini);
}

// Maps 0 to screen border, 1 to caption bar, 2 to menu bar and 3 to client area; any other index
// throws.
TColorSet &TColorManager::Set(int index) {
    switch (index) {
    case 0:
        return ScreenBorder;
    case 1:
        return CaptionBar;
    case 2:
        return MenuBar;
    case 3:
        return ClientArea;
    default:
        throw std::out_of_range("colour set index");
    }
}

const TColorSet &TColorManager::Set(int index) const {
    // The non-const overload only selects and returns a member, so the const one reuses it.
    return const_cast<TColorManager *>(this)->Set(index);
}

const TColorTheme &ColorTheme(int n) {
    // Unlike LoadTheme and the name lookups, an invalid index here throws instead of being
    // ignored.
    if (n < 0 || n >= ColorThemeCount)
        throw std::out_of_range("colour theme index");
    return kThemes[n];
}

std::string ColorThemeName(int n, int language) {
    if (n < 0 || n >= ColorThemeCount)
        return {};
    // The literals are stored as UTF-8 and returned converted; an invalid n gives an empty string.
    return Utf8ToCp1252(kThemeNames[n][LanguageSlot(language)]);
}

std::string ColorThemeSpeedLabel(int n, int language) {
    if (n < 0 || n >= ColorThemeCount)
        return {};
    return Utf8ToCp1252(kThemeSpeeds[n][LanguageSlot(language)]);
}

std::string ThemeDumpText(const TColorManager &colors) {
    using CI = TColorIdentifier;
    // Joins the numbers in decimal inside parentheses. For example {1, -1} gives "    (1, -1);"
    // followed by CR LF.
    const auto values = [](std::initializer_list<int32_t> list) {
        std::string line = "    (";
        bool first = true;
        for (int32_t v : list) {
            if (!first)
                line += ", ";
            line += std::to_string(v);
            first = false;
        }
        return line + ");\r\n";
    };
    // Writes any nonzero switch value as 1, so a hand-edited value such as 5 still dumps as 1.
    const auto sw = [](const TColorSet &set, int id) { return set.Value(id) != 0 ? 1 : 0; };
    const TColorSet &sb = colors.ScreenBorder;
    const TColorSet &cb = colors.CaptionBar;
    const TColorSet &mb = colors.MenuBar;
    const TColorSet &ca = colors.ClientArea;
    std::string text = "  // Th\xE8me XXXX\r\n";
    text += "  arXXXXScreenBorder : TColorIdentifiersArray =\r\n";
    // Only BackTop, BackBottom and the gradient switch come from the set; the shade switch is
    // always written as 1 and the grid slots as -1.
    text += values({sb.BackTop(), sb.BackBottom(), 0, 16777215, 65535, 315, 2, 2,
                    sw(sb, CI::ciGradientEnabled), 1, -1, -1, -1, -1, -1, -1});
    text += "  arXXXXCaptionBar : TColorIdentifiersArray =\r\n";
    text +=
        values({cb.BackTop(), cb.BackBottom(), cb.Shade(), cb.LabelFont(), cb.TransSBFont(),
                cb.ShadeAngle(), cb.ShadeDiffusion(), cb.ShadeHeight(),
                sw(cb, CI::ciGradientEnabled), sw(cb, CI::ciShadeEnabled), -1, -1, -1, -1, -1, -1});
    text += "  arXXXXMenuBar : TColorIdentifiersArray =\r\n";
    // The fifth slot is written as a fixed number, not read from the menu bar set.
    text +=
        values({mb.BackTop(), mb.BackBottom(), mb.Shade(), mb.LabelFont(), 16777215,
                mb.ShadeAngle(), mb.ShadeDiffusion(), mb.ShadeHeight(),
                sw(mb, CI::ciGradientEnabled), sw(mb, CI::ciShadeEnabled), -1, -1, -1, -1, -1, -1});
    text += "  arXXXXClientArea : TColorIdentifiersArray =\r\n";
    // The client area line is the only one whose sixteen values all come from the set.
    text += values({ca.BackTop(), ca.BackBottom(), ca.Shade(), ca.LabelFont(), ca.TransSBFont(),
                    ca.ShadeAngle(), ca.ShadeDiffusion(), ca.ShadeHeight(),
                    sw(ca, CI::ciGradientEnabled), sw(ca, CI::ciShadeEnabled), ca.GridTitleBack(),
                    ca.GridTitleFont(), ca.GridSelectedBack(), ca.GridSelectedFont(),
                    ca.GridUnselectedBack(), ca.GridUnselectedFont()});
    return text;
}
