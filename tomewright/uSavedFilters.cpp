/*
 * Turns card filters into a "name=value;name=value" text, reads such a text back, and keeps a list
 * of named texts in an INI section. CardFiltersText and ApplyCardFiltersText both walk the filter
 * members through ForEachNamed, using one ValueOf and one Read overload per filter class. Text
 * values are escaped so that ";" and "=" never appear inside them. Reading resets every filter
 * first, so an unknown name or an unparsable value part leaves that part at its reset state.
 * TSavedFilters matches names with SameText and stores its items as Count, NameN and FiltersN
 * keys.
 */
#include "uSavedFilters.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "uAppMethods.h"
#include "uFilterClasses.h"
#include "uIniFiles.h"

namespace {

// Text values: "%", ";", "=" and control characters as "%XX", everything else as it is.
std::string Escape(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // For example, ";" (0x3B) becomes "%3B" and a tab becomes "%09", so fields and name/value
        // pairs can be split on the raw characters.
        if (u < 0x20 || u == 0x7F || c == '%' || c == ';' || c == '=') {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a "%" followed by two hex digits, in either case, is decoded. Any other "%" is
        // copied as it is. The test i + 2 < size keeps text[i + 2] in range, so a "%" near the end
        // of the text stays literal.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<long long> Number(std::string_view text) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Empty text, a leading "+", spaces, trailing characters ("12x") and values beyond long long
    // all fail.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// A bit set as hexadecimal digits, lowest bits last ("0" for none).
template <size_t N> std::string BitsText(const std::bitset<N> &bits) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Nibbles are walked from the highest down, and leading zero nibbles are skipped. In a 10-bit
    // set with bits 0 and 5 set, the high nibble is 0 and skipped, then 2, then 1, giving "21".
    for (size_t nibble = (N + 3) / 4; nibble-- > 0;) {
        int v = 0;
        for (size_t b = 0; b < 4; ++b)
            if (nibble * 4 + b < N && bits.test(nibble * 4 + b))
                v |= 1 << b;
        if (v || !out.empty())
            out += hex[v];
    }
    return out.empty() ? "0" : out;
}

template <size_t N> bool ReadBits(std::string_view text, std::bitset<N> &bits) {
    std::bitset<N> read;
    // The text may hold at most as many digits as the set has nibbles. A digit that sets a bit at
    // or past N fails: for N = 10, "7FF" fails because the 7 reaches bit 10.
    if (text.empty() || text.size() > (N + 3) / 4)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const int v = HexDigit(text[i]);
        if (v < 0)
            return false;
        const size_t nibble = text.size() - 1 - i;
        for (size_t b = 0; b < 4; ++b)
            if ((v >> b) & 1) {
                if (nibble * 4 + b >= N)
                    return false;
                read.set(nibble * 4 + b);
            }
    }
    // The target is only replaced once the whole text has parsed, so a failure leaves the bits as
    // they were.
    bits = read;
    return true;
}

// The range is checked in long long before narrowing, so "256" for a 0-255 field leaves value
// unchanged instead of wrapping.
template <class T> bool ReadSmall(std::string_view text, T &value, long long low, long long high) {
    const auto v = Number(text);
    if (!v || *v < low || *v > high)
        return false;
    value = static_cast<T>(*v);
    return true;
}

// What each filter class writes and reads. Values never hold ";" or "=".
std::string ValueOf(const TCardFilterMainType &f) {
    return BitsText(f.Types);
}
std::string ValueOf(const TCardFilterFaction &f) {
    return BitsText(f.Factions);
}
std::string ValueOf(const TCardFilterSubType &f) {
    return std::to_string(f.SubType);
}
std::string ValueOf(const TCardFilterKeyword &f) {
    return std::to_string(f.Keyword);
}
std::string ValueOf(const TCardFilterNumber &f) {
    return std::to_string(f.Number);
}
std::string ValueOf(const TCardFilterRarity &f) {
    return std::to_string(f.Rarity);
}
std::string ValueOf(const TCardFilterUnicity &f) {
    return std::to_string(f.Unicity);
}
std::string ValueOf(const TCardFilterTransient &f) {
    return std::to_string(f.Mode);
}
std::string ValueOf(const TCardFilterDeckSelection &f) {
    return std::to_string(f.Mode);
}
std::string ValueOf(const TCardFilterAttribute &f) {
    // The value is written as "operator,value", for example "2,-5".
    return std::to_string(f.Operator) + "," + std::to_string(f.Value);
}
std::string ValueOf(const TCardFilterTitle &f) {
    // The position is digits only, so Read splits at the first comma and any comma inside the text
    // stays in the text part.
    return std::to_string(f.Position) + "," + Escape(f.Text());
}
std::string ValueOf(const TCardFilterText &f) {
    return Escape(f.Text());
}
std::string ValueOf(const TCardFilterBoostIcon &f) {
    return Escape(f.StoryIcons);
}
std::string ValueOf(const TCardFilterAbilities &f) {
    return std::to_string(f.MatchAll) + "," + BitsText(f.Abilities);
}
std::string ValueOf(const TCardFilterSets &f) {
    return BitsText(f.Sets);
}
std::string ValueOf(const TCardFilterSwitch &f) {
    // Read compares against "T" with SameText, so any other value reads back as disabled.
    return f.Enabled ? "T" : "F";
}

void Read(TCardFilterMainType &f, std::string_view v) {
    ReadBits(v, f.Types);
}
void Read(TCardFilterFaction &f, std::string_view v) {
    ReadBits(v, f.Factions);
}
void Read(TCardFilterSubType &f, std::string_view v) {
    ReadSmall(v, f.SubType, 0, 255);
}
void Read(TCardFilterKeyword &f, std::string_view v) {
    ReadSmall(v, f.Keyword, 0, 255);
}
void Read(TCardFilterNumber &f, std::string_view v) {
    ReadSmall(v, f.Number, INT32_MIN, INT32_MAX);
}
void Read(TCardFilterRarity &f, std::string_view v) {
    ReadSmall(v, f.Rarity, 0, 255);
}
void Read(TCardFilterUnicity &f, std::string_view v) {
    ReadSmall(v, f.Unicity, 0, 2);
}
void Read(TCardFilterTransient &f, std::string_view v) {
    ReadSmall(v, f.Mode, 0, 3);
}
void Read(TCardFilterDeckSelection &f, std::string_view v) {
    ReadSmall(v, f.Mode, 0, 2);
}
void Read(TCardFilterAttribute &f, std::string_view v) {
    // Without a comma, the attribute stays at its reset state.
    const size_t comma = v.find(',');
    if (comma == std::string_view::npos)
        return;
    uint8_t op = 0;
    int32_t value = 0;
    // Both parts must parse before either is stored, so the operator and value change together or
    // not at all.
    if (ReadSmall(v.substr(0, comma), op, 0, 4) &&
        ReadSmall(v.substr(comma + 1), value, INT32_MIN, INT32_MAX)) {
        f.Operator = op;
        f.Value = value;
    }
}
void Read(TCardFilterTitle &f, std::string_view v) {
    const size_t comma = v.find(',');
    if (comma == std::string_view::npos)
        return;
    uint8_t position = 0;
    // A bad position skips the text as well. A good one is stored before the text is set.
    if (!ReadSmall(v.substr(0, comma), position, 0, 255))
        return;
    f.Position = position;
    f.SetText(Unescape(v.substr(comma + 1)));
}
void Read(TCardFilterText &f, std::string_view v) {
    f.SetText(Unescape(v));
}
void Read(TCardFilterBoostIcon &f, std::string_view v) {
    f.StoryIcons = Unescape(v);
}
void Read(TCardFilterAbilities &f, std::string_view v) {
    const size_t comma = v.find(',');
    if (comma == std::string_view::npos)
        return;
    uint8_t all = 0;
    // The flag and the bits are read independently: a bad flag still lets the bits be read, and
    // the reverse holds too.
    if (ReadSmall(v.substr(0, comma), all, 0, 1))
        f.MatchAll = all;
    ReadBits(v.substr(comma + 1), f.Abilities);
}
void Read(TCardFilterSets &f, std::string_view v) {
    ReadBits(v, f.Sets);
}
void Read(TCardFilterSwitch &f, std::string_view v) {
    f.Enabled = SameText(v, "T");
}

// Calls visit(name, member) for every member of the card filters, in list order.
template <class TSelf, class TVisit> void ForEachNamed(TSelf &filters, TVisit &&visit) {
// Each key is the stringized member name, so renaming a member in TW_CARD_FILTERS changes the
// saved text. Older saved texts then no longer match that member.
#define TW_NAMED_VISIT(Class, Member, Init, Key) visit(#Member, filters.Member);
    TW_CARD_FILTERS(TW_NAMED_VISIT)
#undef TW_NAMED_VISIT
}

} // namespace

std::string CardFiltersText(const TCardFilters &filters) {
    std::string out;
    ForEachNamed(filters, [&out](const char *name, const auto &filter) {
        // Each field after the first is preceded by a separator, so the text has neither a leading
        // nor a trailing ";".
        if (!out.empty())
            out += ';';
        out += name;
        out += '=';
        out += ValueOf(filter);
    });
    return out;
}

void ApplyCardFiltersText(TCardFilters &filters, std::string_view text) {
    // Resetting first makes the result depend only on the text, not on the filters' earlier state.
    filters.ResetAll();
    size_t start = 0;
    // The "<=" test visits a trailing empty field, and the loop ends once start passes the end. An
    // empty text yields one empty field, which is skipped because it has no "=".
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view field = text.substr(start, end - start);
        start = end + 1;
        // The split is at the first "=", which is safe because escaped values never contain one.
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view name = field.substr(0, eq), value = field.substr(eq + 1);
        // Every member is checked against every field. A name matching no member is ignored, and a
        // name given twice is read twice, the later field applied after the earlier.
        ForEachNamed(filters, [&](const char *member, auto &filter) {
            if (name == member)
                Read(filter, value);
        });
    }
}

bool ValidSavedFilterName(std::string_view name) {
    // This rejects empty names, names over MaxSavedFilterNameLength, names that Trim reduces to
    // nothing, and names containing control characters.
    if (name.empty() || name.size() > MaxSavedFilterNameLength || Trim(name).empty())
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

int TSavedFilters::IndexOf(std::string_view name) const {
    // The search is linear and returns the first entry whose name matches under SameText.
    for (size_t i = 0; i < Items.size(); ++i)
        if (SameText(Items[i].Name, name))
            return static_cast<int>(i);
    return -1;
}

void TSavedFilters::Put(std::string_view name, std::string filters) {
    const int at = IndexOf(name);
    // An existing entry keeps its place in the list but takes the new spelling of the name.
    if (at >= 0) {
        Items[size_t(at)].Name = std::string(name);
        Items[size_t(at)].Filters = std::move(filters);
    } else {
        Items.push_back({std::string(name), std::move(filters)});
    }
}

void TSavedFilters::Rename(int index, std::string_view name) {
    if (index < 0 || size_t(index) >= Items.size())
        return;
    // The lookup happens before the rename. Another entry already holding the new name is then
    // erased, which shifts every later index down by one.
    const int other = IndexOf(name);
    Items[size_t(index)].Name = std::string(name);
    if (other >= 0 && other != index)
        Items.erase(Items.begin() + other);
}

void TSavedFilters::Remove(int index) {
    // An index out of range is ignored.
    if (index >= 0 && size_t(index) < Items.size())
        Items.erase(Items.begin() + index);
}

void TSavedFilters::LoadFromIni(const TIniFile &ini) {
    Items.clear();
    // The count is clamped to 0..1000, so a negative or huge Count in the file cannot drive the
    // loop.
    const int count = std::clamp(ini.ReadInteger(Section, "Count", 0), 0, 1000);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Names are trimmed before checking. Invalid names and names already loaded are skipped,
        // so the first of any duplicates wins and the list has no gaps. The filter text is stored
        // as read.
        std::string name(Trim(ini.ReadString(Section, "Name" + n, "")));
        if (!ValidSavedFilterName(name) || IndexOf(name) >= 0)
            continue;
        Items.push_back({std::move(name), ini.ReadString(Section, "Filters" + n, "")});
    }
}

void TSavedFilters::SaveToIni(TIniFile &ini) const {
    ini.Update([&] {
        // Erasing the section first removes NameN and FiltersN keys left over from a longer
        // earlier list.
        ini.EraseSection(Section);
        ini.WriteInteger(Section, "Count", static_cast<int>(Items.size()));
        for (size_t i = 0; i < Items.size(); ++i) {
            const std::string n = std::to_string(i);
            ini.WriteString(Section, "Name" + n, Items[i].Name);
            ini.WriteString(Section, "Filters" + n, Items[i].Filters);
        }
    });
}
