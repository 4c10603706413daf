// The base of the "Extensions" filter panels of the card and story browsers: a tree of sets
// at the left (CCG and LCG roots; checking a node checks everything under it) and, at the
// right, the check boxes of the switches: under "Filter cards with:" the errata, restriction
// and reprint switches, under "Exclude:" the tournament and promo switches and whatever more
// a panel adds. Boxes named exclusive exclude one another.
#pragma once

#include "browse/ufrCustomFilter.h"

#include <functional>
#include <vector>

class QCheckBox;
class QModelIndex;
class TCardFilterSwitch;
class TCardFilterSets;
class TCheckStateModel;
class TCheckStateTree;

class TfrCustomSetsFilter : public TfrCustomFilter {
    Q_OBJECT
  public:
    void LoadFromSettings() override;
    QWidget *MainPanel() const override;
    void ApplyLanguage() override;

    // The heading numbers of the two roots (their message numbers); the block and cycle
    // headings carry 0.
    static constexpr int CcgRoot = 177;
    static constexpr int LcgRoot = 178;

  protected:
    // A check box of the right column: its control name, its switch, its message (0 for
    // "Restriction", the same in both languages).
    struct TBoxDef {
        const char *Name;
        TCardFilterSwitch *Filter;
        int Message;
    };
    // The first boxes go under "Filter cards with:", the others under "Exclude:".
    static constexpr size_t ShowOnlyCount = 3;
    // The boxes of every sets panel over a filter holder (card or story filters), then
    // `moreExcluded` at the end of the "Exclude:" column.
    template <class TFilters>
    static std::vector<TBoxDef> CommonBoxes(TFilters &filters,
                                            std::vector<TBoxDef> moreExcluded = {}) {
        std::vector<TBoxDef> boxes = {
            {"CBErrated", &filters.Errated, 181},
            {"CBRestricted", &filters.Restricted, 0},
            {"CBReedited", &filters.Reedited, 182},
            {"CBTournamentLegal", &filters.TournamentLegal, 184},
            {"CBExcludePromo", &filters.ExcludePromo, 185},
        };
        boxes.insert(boxes.end(), moreExcluded.begin(), moreExcluded.end());
        return boxes;
    }
    // Fills the tree (checks not set) and returns the root to show expanded.
    using TTreeBuilder = std::function<QModelIndex(TCheckStateModel &, int language)>;

    TfrCustomSetsFilter(TUiContext &context, TCardFilterSets &sets, std::vector<TBoxDef> boxes,
                        std::vector<TCardFilterSwitch *> exclusive, TTreeBuilder buildTree,
                        QWidget *parent);

  private:
    struct TBox {
        QCheckBox *Box;
        TCardFilterSwitch *Filter;
        int Message; // 0: "Restriction", the same in both languages
    };
    void RebuildTree();

    TCardFilterSets &m_sets;
    std::vector<TCardFilterSwitch *> m_exclusive;
    TTreeBuilder m_buildTree;
    TEZTexturePanel *m_main;
    QLabel *m_laAllCards, *m_laShowOnly, *m_laExclude;
    TCheckStateTree *m_tree;
    std::vector<TBox> m_boxes;
};
