// The card browser's "Texts and misc." filter panel: game text, flavour text, errata and
// illustrator searches, the rarity and the owned quantity.
#pragma once

#include "browse/ufrCustomFilter.h"

#include <array>
#include <memory>

class TCardFilters;

class TfrDeckCardsTextsFilter : public TfrCustomFilter {
    Q_OBJECT
  public:
    TfrDeckCardsTextsFilter(TUiContext &context, TCardFilters &filters, QWidget *parent = nullptr);
    ~TfrDeckCardsTextsFilter() override;

    void LoadFromSettings() override;
    QWidget *MainPanel() const override;
    void ApplyLanguage() override;

    // The rarity ordinals the rarity list offers, in list order (the empty entry first).
    static const std::array<int, 9> &ListedRarities();

  private:
    TCardFilters &m_filters;
    TEZTexturePanel *m_main;
    std::unique_ptr<TTextSearches> m_searches;
};
