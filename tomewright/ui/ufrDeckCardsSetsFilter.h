// The card browser's "Extensions" filter panel: the tree of the 68 sets (CCG and LCG cards,
// grouped by block and cycle) and the check boxes of the errata, restriction, reprint,
// tournament, promo and premium switches.
#pragma once

#include "ufrCustomFilter.h"

class QCheckBox;
class TCardFilterSwitch;
class TCardFilters;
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

  private:
    struct TBox {
        QCheckBox *Box;
        TCardFilterSwitch *Filter;
        int Message; // 0: "Restriction", the same in both languages
    };
    void RebuildTree();

    TCardFilters &m_filters;
    TEZTexturePanel *m_main;
    QLabel *m_laAllCards, *m_laShowOnly, *m_laExclude;
    TCheckStateTree *m_tree;
    std::vector<TBox> m_boxes;
};
