/*
 * Builds the story browser's set filter. Only the sets listed in the two tables appear, as leaves
 * directly under the CCG and LCG roots, each with its series icon. The tree builder is a lambda
 * that fetches the series picture list from the context on each call. No premium exclusion boxes
 * are passed to the base.
 */
#include "browse/ufrStoryCardsSetsFilter.h"

#include "app/uUiContext.h"
#include "grid/uCardCellDelegate.h"
#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uFilterClasses.h"
#include "uTextBridge.h"
#include "widgets/uCheckStateTree.h"

namespace {
// The sets that hold story cards, under each root.
const int kCcgStorySets[] = {0, 1, 4, 6};
// Values are indices into SetTable, and only these sets appear in the tree.
const int kLcgStorySets[] = {15, 28, 48};
} // namespace

// Clears the model before adding, then gives each leaf its set index as data and the series
// picture as its icon.
QModelIndex TfrStoryCardsSetsFilter::BuildStorySetsTree(TCheckStateModel &model, int language,
                                                        const TImageList &series) {
    model.Clear();
    const QModelIndex ccg = model.AddHeading(ToQ(Msg(CcgRoot, language)), CcgRoot);
    for (int s : kCcgStorySets)
        model.AddLeaf(ToQ(SetTable[s].Name), s, ccg, series.Picture(SetTable[s].SeriesIcon));
    const QModelIndex lcg = model.AddHeading(ToQ(Msg(LcgRoot, language)), LcgRoot);
    for (int s : kLcgStorySets)
        model.AddLeaf(ToQ(SetTable[s].Name), s, lcg, series.Picture(SetTable[s].SeriesIcon));
    return lcg;
}

// The builder lambda holds context by reference, so the context must stay valid for as long as the
// base may rebuild the tree.
TfrStoryCardsSetsFilter::TfrStoryCardsSetsFilter(TUiContext &context, TStoryFilters &filters,
                                                 QWidget *parent)
    : TfrCustomSetsFilter(
          context, filters.Sets, CommonBoxes(filters), {},
          [&context](TCheckStateModel &model, int language) {
              return BuildStorySetsTree(model, language, context.Pictures().IMLSeries());
          },
          parent) {
    setObjectName("frStoryCardsSetsFilter");
}
