/*
 * Maps the grid column indexes to their stored identifiers, headers, chooser names and default
 * widths through one table, and turns a card record into the text of each column. Lookup by
 * identifier scans the table with SameText. Each accessor by index checks the range first and
 * gives "" or 0 outside it, so a bad index from a configuration file never reads past the table.
 */
#include "uCardColumns.h"

#include "uAppMethods.h"
#include "uCardMethods.h"

// Rows follow the TGridColumn indexes, so row 14 is OwnedQuantity; a new column must sit at the
// position its index names, and GridColumnCount must match the row count. Headers and Names hold
// French in slot 0 and English in slot 1. Nothing has empty headers but still a chooser name.
const TGridColumnInfo GridColumnTable[GridColumnCount] = {
    {"IDIcon", {"ID", "ID"}, {"ID avec icone", "ID with icon"}, 62, true},
    {"IDCaption", {"ID", "ID"}, {"ID avec texte", "ID with text"}, 68, false},
    {"ExtensionName", {"Extension", "Extension"}, {"Extension", "Extension"}, 180, false},
    {"FactionIcon", {"Faction", "Faction"}, {"Faction", "Faction"}, 25, true},
    {"Title", {"Titre", "Title"}, {"Titre", "Title"}, 260, false},
    {"Type", {"Type", "Type"}, {"Type", "Type"}, 70, false},
    {"Subtypes", {"Sous-types", "Subtypes"}, {"Sous-types", "Subtypes"}, 184, false},
    {"Keywords", {"Mots-clef", "Keywords"}, {"Mots-clef", "Keywords"}, 200, false},
    {"Cost", {"Co\xFBt", "Cost"}, {"Co\xFBt", "Cost"}, 30, false},
    {"Skill", {"Comp\xE9tence", "Skill"}, {"Comp\xE9tence", "Skill"}, 30, false},
    {"Icons", {"Icones", "Icons"}, {"Icones", "Icons"}, 114, true},
    {"AllStats",
     {"Tous attributs", "All attributes"},
     {"Tous attributs", "All attributes"},
     195,
     true},
    {"Steadfast", {"Steadfast", "Steadfast"}, {"Steadfast", "Steadfast"}, 152, true},
    {"Resource", {"Ressource", "Resource"}, {"Ressource", "Resource"}, 90, false},
    {"OwnedQuantity",
     {"Qt\xE9 pos.", "Owned"},
     {"Quantit\xE9 poss\xE9"
      "d\xE9"
      "e",
      "Quantity owned"},
     40,
     false},
    {"Illustrator", {"Illustrateur", "Illustrator"}, {"Illustrateur", "Illustrator"}, 140, false},
    {"Nothing", {"", ""}, {"<Rien>", "<Nothing>"}, 12, false},
};

// Scans the rows in order and stops at the first identifier SameText accepts. column is written
// only on a match, so on false it keeps whatever the caller put there.
bool TryGridColumnIndex(std::string_view identifier, int &column) {
    for (int i = 0; i < GridColumnCount; ++i) {
        if (SameText(identifier, GridColumnTable[i].Identifier)) {
            column = i;
            return true;
        }
    }
    return false;
}

// An unknown identifier gives 0, the IDIcon column, rather than an error; callers that must tell
// the two apart use TryGridColumnIndex.
int GridColumnIndex(std::string_view identifier) {
    int column = 0;
    return TryGridColumnIndex(identifier, column) ? column : 0;
}

namespace {
// The range check shared by the accessors below: 0 to GridColumnCount - 1, so -1 or 17 gives their
// empty result.
bool ValidColumn(int column) {
    return column >= 0 && column < GridColumnCount;
}
// Any language other than 0 reads the English slot, so 2 or -1 also shows English text.
int LanguageSlot(int language) {
    return language == 0 ? 0 : 1;
}
} // namespace

const char *GridColumnIdentifier(int column) {
    return ValidColumn(column) ? GridColumnTable[column].Identifier : "";
}

const char *GridColumnHeader(int column, int language) {
    return ValidColumn(column) ? GridColumnTable[column].Headers[LanguageSlot(language)] : "";
}

const char *GridColumnName(int column, int language) {
    return ValidColumn(column) ? GridColumnTable[column].Names[LanguageSlot(language)] : "";
}

int GridColumnWidth(int column) {
    return ValidColumn(column) ? GridColumnTable[column].Width : 0;
}

// Builds each column's text from fields of the card record. Cases not listed, gcNothing among
// them, and indexes outside the table fall to the empty default.
std::string ColumnText(const TCardInfoItem &card, int column) {
    switch (column) {
    case TGridColumn::gcIDIcon:
        return ShortNumber(card);
    case TGridColumn::gcIDCaption:
        // Extension code, one space, then the short number, so this column differs from the icon
        // column only by the code prefix.
        return std::string(ExtensionCode(card.Extension)) + " " + ShortNumber(card);
    case TGridColumn::gcExtensionName:
        return ExtensionName(card.Extension);
    case TGridColumn::gcFactionIcon:
        return FactionName(card.Faction);
    case TGridColumn::gcTitle:
        return TitleText(card, true);
    case TGridColumn::gcType:
        return TypeName(card);
    case TGridColumn::gcSubtypes:
        return card.SubtypeText;
    case TGridColumn::gcKeywords:
        return card.KeywordText;
    case TGridColumn::gcCost:
        return card.CostText;
    case TGridColumn::gcSkill:
        return card.SkillText;
    case TGridColumn::gcIcons:
        return std::string(Trim(card.Icons));
    case TGridColumn::gcAllStats:
        // AllStats is a drawn column (Drawn is true in its row) and gives no text of its own.
        return {};
    case TGridColumn::gcSteadfast:
        // A SteadfastCount of 0 gives an empty cell whatever Steadfast holds.
        return card.SteadfastCount > 0 ? card.Steadfast.str() : std::string();
    case TGridColumn::gcResource:
        // ResourceKind 1 and 2 have fixed English texts; any other value, 0 included, leaves the
        // cell empty.
        if (card.ResourceKind == 1)
            return "Transient";
        if (card.ResourceKind == 2)
            return "Zoog resource";
        return {};
    case TGridColumn::gcOwnedQuantity:
        // The owned count in plain decimal, so 0 shows as "0" rather than as an empty cell.
        return std::to_string(card.Collection.Owned);
    case TGridColumn::gcIllustrator:
        return card.Illustrator;
    default:
        return {}; // TGridColumn::gcNothing and anything outside the table
    }
}
