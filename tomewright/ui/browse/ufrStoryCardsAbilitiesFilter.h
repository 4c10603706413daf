// The story browser's "Capabilities" filter panel: the card browser's abilities panel over
// the story filters, whose tree shows only the abilities found on story cards.
#pragma once

#include "browse/ufrDeckCardsAbilitiesFilter.h"

#include "uCardConstants.h"

class TStoryFilters;

class TfrStoryCardsAbilitiesFilter : public TfrDeckCardsAbilitiesFilter {
    Q_OBJECT
  public:
    // storyAbilities: the abilities that occur on at least one story card.
    TfrStoryCardsAbilitiesFilter(TUiContext &context, TStoryFilters &filters,
                                 const TAbilitySet &storyAbilities, QWidget *parent = nullptr);
};
