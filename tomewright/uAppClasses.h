// Recent deck files (TMRUController) and the persisted column layouts of the card grids
// (TGridColumnData). The pop-up menu of recent files is drawn by the windows; this unit
// keeps the list and tells the menu when to rebuild itself.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "uIniFiles.h"

// ---------------------------------------------------------------------------------------
// Recently used deck files, most recent first, at most MaxCount entries.

class TMRUController {
  public:
    static constexpr int MaxCount = 15;

    // Called whenever the menu is to be rebuilt from Files() (Load, Add, a Prune that
    // removed something, Setup). The window that owns the menu sets it.
    std::function<void()> OnRebuildMenu;

    const std::vector<std::string> &Files() const { return m_files; }
    int Count() const { return static_cast<int>(m_files.size()); }

    // Reads "Count" of "LastFiles" (0 when missing), at most MaxCount, and the keys
    // "File0", "File1"... below that count; empty values are skipped.
    void Load(const TIniFile &ini);
    // Erases "LastFiles", then writes "Count" and "File0", "File1"... in list order.
    void Save(TIniFile &ini) const;
    // Puts path first, removing an entry equal to it without regard to case, and drops the
    // entries beyond MaxCount.
    void Add(const std::string &path);
    // Removes every entry whose file no longer exists, from the end; rebuilds the menu
    // only when something was removed.
    void Prune();
    // Binds the menu: sets the rebuild callback and rebuilds at once.
    void Setup(std::function<void()> rebuildMenu);

    // Caption of the menu item of entry i: "&" + (i + 1) + " - " + the file name without
    // its folder, each "&" of the name doubled so that it shows literally.
    std::string MenuCaption(int index) const;

  private:
    void RebuildMenu() const {
        if (OnRebuildMenu)
            OnRebuildMenu();
    }
    std::vector<std::string> m_files;
};

// ---------------------------------------------------------------------------------------
// The seven column slots of a card grid, each a column of the column table (16, "Nothing",
// leaves the slot unused).

class TGridColumnData {
  public:
    static constexpr int SlotCount = 7;
    using TLayout = std::array<int, SlotCount>;

    // Default layouts of the card grid ("CardGridData") and of the stories grid
    // ("StoriesGridData").
    static const TLayout CardGridDefaults;
    static const TLayout StoriesGridDefaults;

    explicit TGridColumnData(const TLayout &defaults) : m_columns(defaults) {}

    // Throws EAppError "Index out of bounds " + slot outside 0..6.
    int Column(int slot) const;
    void SetColumn(int slot, int column);

    // Reads "Data0" ... "Data6" of the section as column identifiers (any case); a missing
    // key keeps the slot, an unknown identifier gives column 0.
    void Load(const TIniFile &ini, const std::string &section);
    // Writes the seven identifiers.
    void Save(TIniFile &ini, const std::string &section) const;

  private:
    TLayout m_columns;
};
