// Recent deck files and grid column layouts.
#include "uAppClasses.h"

#include <algorithm>

#include "uAppMethods.h"
#include "uCardColumns.h"

namespace {
constexpr const char *kLastFiles = "LastFiles";
} // namespace

// ---------------------------------------------------------------------------------------
// TMRUController

void TMRUController::Load(const TIniFile &ini) {
    // The list is replaced, not merged, so entries added before Load are dropped.
    m_files.clear();
    // A negative or oversized stored count is kept inside 0..MaxCount; a stored 40 reads only
    // File0 to File14.
    const int count = std::clamp(ini.ReadInteger(kLastFiles, "Count", 0), 0, MaxCount);
    for (int i = 0; i < count; ++i) {
        // An empty FileN is skipped, so later entries move up and the list may be shorter than the
        // count; Save then renumbers them from File0.
        std::string path = ini.ReadString(kLastFiles, "File" + std::to_string(i), "");
        if (!path.empty())
            m_files.push_back(std::move(path));
    }
    RebuildMenu();
}

void TMRUController::Save(TIniFile &ini) const {
    // Erasing the section first removes FileN keys from an earlier, longer list, so the file holds
    // only the current entries.
    ini.EraseSection(kLastFiles);
    ini.WriteInteger(kLastFiles, "Count", Count());
    for (int i = 0; i < Count(); ++i)
        ini.WriteString(kLastFiles, "File" + std::to_string(i), m_files[static_cast<size_t>(i)]);
}

void TMRUController::Add(const std::string &path) {
    // Removing first means adding a path already listed moves it to the front instead of listing
    // it twice; since case is ignored, the new spelling replaces the old one.
    std::erase_if(m_files, [&path](const std::string &f) { return SameText(f, path); });
    m_files.insert(m_files.begin(), path);
    // Load and Add never let the list exceed MaxCount, so after the insert at most one entry, the
    // oldest, is dropped.
    if (m_files.size() > static_cast<size_t>(MaxCount))
        m_files.resize(MaxCount);
    RebuildMenu();
}

void TMRUController::Prune() {
    bool removed = false;
    // Walking from the end means each erase shifts only entries already checked, so none is
    // skipped.
    for (size_t i = m_files.size(); i-- > 0;) {
        if (!FileExists(m_files[i])) {
            m_files.erase(m_files.begin() + static_cast<long>(i));
            removed = true;
        }
    }
    if (removed)
        RebuildMenu();
}

void TMRUController::Setup(std::function<void()> rebuildMenu) {
    OnRebuildMenu = std::move(rebuildMenu);
    RebuildMenu();
}

std::string TMRUController::MenuCaption(int index) const {
    const std::string &path = m_files.at(static_cast<size_t>(index));
    // Either separator ends the folder. With index 2 and path "C:\decks/a&b.deck", the name is
    // "a&b.deck" and the caption "&3 - a&&b.deck".
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the position is a mnemonic: an ampersand of the file name is doubled so that
    // the menu shows it as written instead of underlining the letter after it.
    std::string caption = "&" + std::to_string(index + 1) + " - ";
    for (char c : name) {
        if (c == '&')
            caption += '&';
        caption += c;
    }
    return caption;
}

// ---------------------------------------------------------------------------------------
// TGridColumnData

const TGridColumnData::TLayout TGridColumnData::CardGridDefaults = {
    TGridColumn::gcIDIcon,       TGridColumn::gcFactionIcon, TGridColumn::gcType,
    TGridColumn::gcSubtypes,     TGridColumn::gcTitle,       TGridColumn::gcAllStats,
    TGridColumn::gcOwnedQuantity};
const TGridColumnData::TLayout TGridColumnData::StoriesGridDefaults = {
    TGridColumn::gcIDIcon,        TGridColumn::gcTitle,   TGridColumn::gcIllustrator,
    TGridColumn::gcOwnedQuantity, TGridColumn::gcNothing, TGridColumn::gcNothing,
    TGridColumn::gcNothing};

namespace {
// Shared by Column and SetColumn, so reading and writing reject the same slots.
void CheckSlot(int slot) {
    if (slot < 0 || slot >= TGridColumnData::SlotCount)
        throw EAppError("Index out of bounds " + std::to_string(slot));
}
} // namespace

int TGridColumnData::Column(int slot) const {
    CheckSlot(slot);
    return m_columns[static_cast<size_t>(slot)];
}

void TGridColumnData::SetColumn(int slot, int column) {
    CheckSlot(slot);
    m_columns[static_cast<size_t>(slot)] = column;
}

void TGridColumnData::Load(const TIniFile &ini, const std::string &section) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::string key = "Data" + std::to_string(slot);
        // A missing key leaves the slot as the constructor's defaults set it, so an older file
        // with fewer keys still gets a full layout.
        if (!ini.ValueExists(section, key))
            continue;
        m_columns[static_cast<size_t>(slot)] = GridColumnIndex(ini.ReadString(section, key, ""));
    }
}

void TGridColumnData::Save(TIniFile &ini, const std::string &section) const {
    for (int slot = 0; slot < SlotCount; ++slot)
        ini.WriteString(section, "Data" + std::to_string(slot),
                        GridColumnIdentifier(m_columns[static_cast<size_t>(slot)]));
}
