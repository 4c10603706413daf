// The picture lists of the card text window, each picture drawn once for the run, when first
// needed: faction symbols and
// resources (by faction colour row, the resources with a tenth picture for the Zoog
// resource), the four struggle icons, the large story boost icons, the card type bands and
// the transient plate. The small icons of the card texts are the grids' small glyphs.
#pragma once

#include "uImageList.h"

#include <QColor>

// Colours of a faction colour row: the card panel, the light panels and the caption.
struct TFactionColors {
    QColor Panel, Light, Caption;
};

class TCardDisplayPictures {
  public:
    static constexpr int FactionRowCount = 9;
    static constexpr int ZoogResource = 9;

    TCardDisplayPictures();

    // Colour row of a faction (1-9); -1 for faction 0 and unknown factions.
    static int FactionRow(int faction);
    // Colours of a row (0-8).
    static TFactionColors RowColors(int row);

    const TImageList &IMLFactions() const { return m_factions; }   // 32 x 32, by row
    const TImageList &IMLResources() const { return m_resources; } // 32 x 32, rows + Zoog
    const TImageList &IMLIcons() const { return m_icons; }         // 32 x 32: A, C, I, T
    const TImageList &IMLBoosts() const { return m_boosts; }       // 48 x 48: A, C, I, T
    // The band of a card type (1 conspiracy 32 x 97; 2 character, 4 event, 6 support
    // 32 x 88); a null picture for the other types.
    QPixmap CardTypePicture(int cardType) const;
    QPixmap TransientPicture() const { return m_singles.Picture(spTransient); } // 74 x 32
    // The plates under the cost number (white) and the skill number (black), 32 x 32.
    QPixmap CostPicture() const { return m_singles.Picture(spCost); }
    QPixmap SkillPicture() const { return m_singles.Picture(spSkill); }

  private:
    // The pictures of their own size, in the order they are added to m_singles.
    enum TSingle { spConspiracy, spCharacter, spEvent, spSupport, spTransient, spCost, spSkill };

    TImageList m_factions{32, 32};
    TImageList m_resources{32, 32};
    TImageList m_icons{32, 32};
    TImageList m_boosts{48, 48};
    TImageList m_singles;
};
