// The card browser's "General" filter panel: title (from the start or anywhere), card number,
// uniqueness, whether the card is in the current deck, factions, main types, two sub-types
// and two keywords.
#pragma once

#include "browse/ufrCustomGeneralFilter.h"

#include <array>

class QComboBox;
class QLineEdit;
class TCardFilters;
class TFlatButton;

class TfrDeckCardsGeneralFilter : public TfrCustomGeneralFilter {
    Q_OBJECT
  public:
    TfrDeckCardsGeneralFilter(TUiContext &context, TCardFilters &filters,
                              QWidget *parent = nullptr);

    // The faction of each faction button, in button order.
    static const std::array<int, 9> &ButtonFactions();
    // The card type of each type button, in button order.
    static const std::array<int, 4> &ButtonTypes();

  protected:
    void LoadRows() override;
    void ApplyLanguageToRows() override;

  private:
    void SetUnicity(uint8_t unicity);
    void ShowSwitches();

    TCardFilters &m_filters;
    QLabel *m_laUnicity, *m_laFaction, *m_laType, *m_laSubTypes, *m_laKeywords, *m_laSubTypesPlus,
        *m_laKeywordsPlus;
    TGlyphButton *m_sbAllCards, *m_sbUniqueOnly, *m_sbNonUniqueOnly;
    TGlyphButton *m_sbAllFactions;
    std::array<TGlyphButton *, 9> m_sbFactions{};
    TGlyphButton *m_sbAllTypes;
    std::array<TFlatButton *, 4> m_sbTypes{};
    QComboBox *m_cbSubType1, *m_cbSubType2, *m_cbKeyword1, *m_cbKeyword2;
    QLabel *m_laDeckMembership;
    QComboBox *m_cbDeckMembership; // all cards, in the deck, not in the deck
};
