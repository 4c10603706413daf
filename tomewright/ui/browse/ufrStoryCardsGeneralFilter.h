// The story browser's "General" filter panel: title (from the start or anywhere) and number,
// the game text, errata and illustrator searches, the rarity (Fixed, Promo, Story) and the
// owned quantity, over the story filters.
#pragma once

#include "browse/ufrCustomGeneralFilter.h"

#include <array>
#include <memory>

class TStoryFilters;

class TfrStoryCardsGeneralFilter : public TfrCustomGeneralFilter {
    Q_OBJECT
  public:
    TfrStoryCardsGeneralFilter(TUiContext &context, TStoryFilters &filters,
                               QWidget *parent = nullptr);
    ~TfrStoryCardsGeneralFilter() override;

    // The rarity ordinals the rarity list offers, in list order (the empty entry first).
    static const std::array<int, 4> &ListedRarities();

  protected:
    void LoadRows() override;
    void ApplyLanguageToRows() override;

  private:
    std::unique_ptr<TTextSearches> m_searches;
};
