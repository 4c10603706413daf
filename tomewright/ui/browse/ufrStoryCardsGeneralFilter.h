// The story browser's "General" filter panel: title (from the start or anywhere) and number,
// the game text, errata and illustrator searches, the rarity (Fixed, Promo, Story) and the
// owned quantity, over the story filters.
#pragma once

#include "browse/ufrCustomFilter.h"

#include <array>
#include <memory>

class TStoryFilters;

class TfrStoryCardsGeneralFilter : public TfrCustomFilter {
    Q_OBJECT
  public:
    TfrStoryCardsGeneralFilter(TUiContext &context, TStoryFilters &filters,
                               QWidget *parent = nullptr);
    ~TfrStoryCardsGeneralFilter() override;

    void LoadFromSettings() override;
    QWidget *MainPanel() const override;
    void ApplyLanguage() override;

    // The rarity ordinals the rarity list offers, in list order (the empty entry first).
    static const std::array<int, 4> &ListedRarities();

  private:
    TStoryFilters &m_filters;
    TEZTexturePanel *m_main;
    std::unique_ptr<TTitleSearch> m_title;
    std::unique_ptr<TTextSearches> m_searches;
};
