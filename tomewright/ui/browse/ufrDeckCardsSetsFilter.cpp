/*
 * Builds the card browser's set filter from the base sets panel: a check-state tree of the sets
 * grouped under a CCG and an LCG root, plus the common boxes and three premium exclusion boxes.
 * BuildCardSetsTree fills the tree from the two group tables and is handed to the base as its tree
 * builder. The premium flags are passed both inside CommonBoxes and as a separate list.
 */
#include "browse/ufrDeckCardsSetsFilter.h"

#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uFilterClasses.h"
#include "uTextBridge.h"
#include "widgets/uCheckStateTree.h"

namespace {

// One entry under a root: a block or cycle heading over sets First to Last, or (without a
// caption) the sets First to Last as direct children of the root.
struct TSetGroup {
    const char *Caption;
    int First;
    int Last;
};

// The two tables together cover set indices 0 to 67 in order, each exactly once: 0 to 12 under CCG
// and 13 to 67 under LCG.
const TSetGroup kCcgGroups[] = {
    {"Arkham block", 0, 3},
    {"Eldritch block", 4, 7},
    {nullptr, 8, 8},
    {"Asylum packs", 9, 12},
};

const TSetGroup kLcgGroups[] = {
    {"Asylum packs", 13, 14},
    {nullptr, 15, 15},
    {"Summons of the Deep cycle", 16, 21},
    {"Dreamlands cycle", 22, 27},
    {nullptr, 28, 28},
    {"The Yuggoth Contract cycle", 29, 34},
    {nullptr, 35, 35},
    {"The Rituals of the Order cycle", 36, 41},
    {"Forgotten Lore cycle", 42, 47},
    {"Ancient Relics cycle", 48, 53},
    {"Revelations cycle", 54, 59},
    {nullptr, 60, 67},
};

// A group with a caption gets a heading with data 0 under root and its sets beneath it; a group
// without one places its sets directly under root. Each leaf's data is its set index.
template <size_t N>
void AddGroups(TCheckStateModel &model, const QModelIndex &root, const TSetGroup (&groups)[N]) {
    for (const TSetGroup &g : groups) {
        const QModelIndex parent =
            g.Caption ? model.AddHeading(QString::fromLatin1(g.Caption), 0, root) : root;
        for (int s = g.First; s <= g.Last; ++s)
            model.AddLeaf(ToQ(SetTable[s].Name), s, parent);
    }
}

} // namespace

// Clears the model first, so building it again, for instance for another language, does not add a
// second copy of the tree.
QModelIndex TfrDeckCardsSetsFilter::BuildCardSetsTree(TCheckStateModel &model, int language) {
    model.Clear();
    const QModelIndex ccg = model.AddHeading(ToQ(Msg(CcgRoot, language)), CcgRoot);
    AddGroups(model, ccg, kCcgGroups);
    const QModelIndex lcg = model.AddHeading(ToQ(Msg(LcgRoot, language)), LcgRoot);
    AddGroups(model, lcg, kLcgGroups);
    return lcg;
}

// The three premium flags appear twice: as boxes in CommonBoxes and again as a separate list for
// the base.
TfrDeckCardsSetsFilter::TfrDeckCardsSetsFilter(TUiContext &context, TCardFilters &filters,
                                               QWidget *parent)
    : TfrCustomSetsFilter(
          context, filters.Sets,
          CommonBoxes(filters,
                      {
                          {"CBExcludeDuplicatePremium", &filters.ExcludeDuplicatePremium, 187},
                          {"CBExcludeReeditedPremium", &filters.ExcludeReeditedPremium, 188},
                          {"CBExcludeAllPremium", &filters.ExcludeAllPremium, 186},
                      }),
          {&filters.ExcludeDuplicatePremium, &filters.ExcludeReeditedPremium,
           &filters.ExcludeAllPremium},
          &TfrDeckCardsSetsFilter::BuildCardSetsTree, parent) {
    setObjectName("frDeckCardsSetsFilter");
}
