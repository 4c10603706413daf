/*
 * Reuses the card browser's abilities panel over the story filters' Abilities, passing a test that
 * admits only abilities found in storyAbilities.
 */
#include "browse/ufrStoryCardsAbilitiesFilter.h"

#include "uFilterClasses.h"

TfrStoryCardsAbilitiesFilter::TfrStoryCardsAbilitiesFilter(TUiContext &context,
                                                           TStoryFilters &filters,
                                                           const TAbilitySet &storyAbilities,
                                                           QWidget *parent)
    : TfrDeckCardsAbilitiesFilter(
          context, filters.Abilities,
          [abilities = storyAbilities](int ability) {
              // The lambda holds its own copy of the set. A negative or out-of-range ability, such
              // as -1, tests false before the set is read.
              return ability >= 0 && size_t(ability) < abilities.size() &&
                     abilities.test(size_t(ability));
          },
          parent) {
    setObjectName("frStoryCardsAbilitiesFilter");
}
