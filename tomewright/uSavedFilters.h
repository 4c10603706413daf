// Saved filters: the whole state of the card browser's filters kept under a name, to be
// recalled later. The state is one line of text ("Member=value" fields joined by ";", text
// values escaped), so a saved filter is one value of the configuration file; the names and
// states live in the section "[SavedFilters]" as "Count", then "Name0", "Filters0", ...
//
// Text is Windows-1252 bytes, as in the rest of the logic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TCardFilters;
class TIniFile;

// The state of every member of the filters as one line.
std::string CardFiltersText(const TCardFilters &filters);
// Resets every member, then sets those the line names; a field that is unknown or does not
// read is left reset (a line written by a later version recalls what this one knows).
void ApplyCardFiltersText(TCardFilters &filters, std::string_view text);

// The longest name, in characters.
constexpr size_t MaxSavedFilterNameLength = 60;
// A name is 1 to MaxSavedFilterNameLength characters, none of them a control character (a
// line break would end the value in the file), and not spaces alone. The caller trims it.
bool ValidSavedFilterName(std::string_view name);

struct TSavedFilter {
    std::string Name;
    std::string Filters; // CardFiltersText
};

class TSavedFilters {
  public:
    static constexpr const char *Section = "SavedFilters";

    std::vector<TSavedFilter> Items; // in the order they were first saved

    // The entry of a name (letters compared without regard to ASCII case), or -1.
    int IndexOf(std::string_view name) const;
    // Saves under a name: replaces the entry of that name, or appends one.
    void Put(std::string_view name, std::string filters);
    // Renames entry index; an entry already holding the new name (another one) is dropped.
    void Rename(int index, std::string_view name);
    void Remove(int index);

    // Reads the section; entries without a valid name are skipped.
    void LoadFromIni(const TIniFile &ini);
    // Rewrites the section as one update of the file (written to a temporary file, then
    // renamed over it); throws EAppError when it cannot be written.
    void SaveToIni(TIniFile &ini) const;
};
