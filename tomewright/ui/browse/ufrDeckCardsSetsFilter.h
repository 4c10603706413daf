// The card browser's "Extensions" filter panel: the tree of the 68 sets (CCG and LCG cards,
// grouped by block and cycle) and the check boxes of the errata, restriction, reprint,
// tournament, promo and the three premium switches, which exclude one another.
#pragma once

#include "browse/ufrCustomSetsFilter.h"

class TCardFilters;

class TfrDeckCardsSetsFilter : public TfrCustomSetsFilter {
    Q_OBJECT
  public:
    TfrDeckCardsSetsFilter(TUiContext &context, TCardFilters &filters, QWidget *parent = nullptr);

    // Fills a check-state tree with the card sets tree (checks not set) and returns the index
    // of the LCG root, which the panel shows expanded.
    static QModelIndex BuildCardSetsTree(TCheckStateModel &model, int language);
};
