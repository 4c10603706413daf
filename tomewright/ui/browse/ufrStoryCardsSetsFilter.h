// The story browser's "Extensions" filter panel: the sets that hold story cards (each with
// its series icon) under the CCG and LCG roots, and the errata, restriction, reprint,
// tournament and promo switches of the story filters.
#pragma once

#include "browse/ufrCustomSetsFilter.h"

class TStoryFilters;
class TImageList;

class TfrStoryCardsSetsFilter : public TfrCustomSetsFilter {
    Q_OBJECT
  public:
    TfrStoryCardsSetsFilter(TUiContext &context, TStoryFilters &filters, QWidget *parent = nullptr);

    // Fills a check-state tree with the story sets tree (checks not set), the set nodes
    // showing the series icons of `series`; returns the LCG root, shown expanded.
    static QModelIndex BuildStorySetsTree(TCheckStateModel &model, int language,
                                          const TImageList &series);
};
