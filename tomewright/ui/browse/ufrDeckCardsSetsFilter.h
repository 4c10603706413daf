// The card browser's "Extensions" filter panel: the tree of the 68 sets (CCG and LCG cards,
// grouped by block and cycle) and the check boxes of the errata, restriction, reprint,
// tournament, promo and premium switches.
#pragma once

#include "browse/ufrCustomFilter.h"

#include <functional>
#include <vector>

class QCheckBox;
class TCardFilterSwitch;
class TCardFilters;
class TCardFilterSets;
class TCheckStateModel;
class TCheckStateTree;

class TfrDeckCardsSetsFilter : public TfrCustomFilter {
    Q_OBJECT
  public:
    TfrDeckCardsSetsFilter(TUiContext &context, TCardFilters &filters, QWidget *parent = nullptr);

    void LoadFromSettings() override;
    QWidget *MainPanel() const override;
    void ApplyLanguage() override;

    // The heading numbers of the two roots (their message numbers); the block and cycle
    // headings carry 0.
    static constexpr int CcgRoot = 177;
    static constexpr int LcgRoot = 178;
    // Fills a check-state tree with the card sets tree (checks not set) and returns the index
    // of the LCG root, which the panel shows expanded.
    static QModelIndex BuildCardSetsTree(TCheckStateModel &model, int language);

  protected:
    // A check box of the right column: its control name, its switch, its message (0 for
    // "Restriction", the same in both languages).
    struct TBoxDef {
        const char *Name;
        TCardFilterSwitch *Filter;
        int Message;
    };
    // Fills the tree (checks not set) and returns the root to show expanded.
    using TTreeBuilder = std::function<QModelIndex(TCheckStateModel &, int language)>;
    // A panel over any sets member: the first showOnlyCount boxes go under "Filter cards
    // with:", the others under "Exclude:"; the boxes of `exclusive` exclude one another.
    TfrDeckCardsSetsFilter(TUiContext &context, TCardFilterSets &sets, std::vector<TBoxDef> boxes,
                           size_t showOnlyCount, std::vector<TCardFilterSwitch *> exclusive,
                           TTreeBuilder buildTree, QWidget *parent);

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
