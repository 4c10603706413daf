// The columns the card grids can show (card browser, story browser, deck editor): their
// identifiers stored in the configuration file, headers, chooser names, default widths,
// and the text each column shows for a card.
#pragma once

#include <string>
#include <string_view>

#include "uCardClasses.h"

constexpr int GridColumnCount = 17;

// Column indexes; the order is stored in files and never changes.
namespace TGridColumn {
enum : int {
    gcIDIcon = 0,
    gcIDCaption = 1,
    gcExtensionName = 2,
    gcFactionIcon = 3,
    gcTitle = 4,
    gcType = 5,
    gcSubtypes = 6,
    gcKeywords = 7,
    gcCost = 8,
    gcSkill = 9,
    gcIcons = 10,
    gcAllStats = 11,
    gcSteadfast = 12,
    gcResource = 13,
    gcOwnedQuantity = 14,
    gcIllustrator = 15,
    gcNothing = 16
};
} // namespace TGridColumn

struct TGridColumnInfo {
    const char *Identifier; // configuration value ("IDIcon" ...)
    const char *Headers[2]; // grid header, French / English ("" for Nothing)
    const char *Names[2];   // name in the column chooser, French / English
    int Width;              // default width in pixels
    bool Drawn;             // the grid paints the cell with pictures (icons, faction ...)
};
extern const TGridColumnInfo GridColumnTable[GridColumnCount];

// Column of an identifier, compared without ASCII case; 0 ("IDIcon") when unknown.
int GridColumnIndex(std::string_view identifier);
// The same, telling whether the identifier is in the table.
bool TryGridColumnIndex(std::string_view identifier, int &column);

// Texts by column; "" (or 0) for a column outside the table. language: 0 French, 1 English.
const char *GridColumnIdentifier(int column);
const char *GridColumnHeader(int column, int language);
const char *GridColumnName(int column, int language);
int GridColumnWidth(int column);

// The text a grid column shows for a card; "" for a column outside the table. Drawn
// columns still have a text (the grid paints pictures over or beside it).
std::string ColumnText(const TCardInfoItem &card, int column);
