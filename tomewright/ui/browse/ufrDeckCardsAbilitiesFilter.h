// The card browser's "Capabilities" filter panel: a reset button, the Or / And switch and
// the abilities tree (13 categories, each with its abilities).
#pragma once

#include "browse/ufrCustomFilter.h"

#include <functional>
#include <vector>

class TCardFilterAbilities;
class TCardFilters;
class TCheckStateModel;
class TCheckStateTree;

class TfrDeckCardsAbilitiesFilter : public TfrCustomFilter {
    Q_OBJECT
  public:
    TfrDeckCardsAbilitiesFilter(TUiContext &context, TCardFilters &filters,
                                QWidget *parent = nullptr);

    // Draws the Or / And buttons, then sets the controls from the members.
    void Initialize() override;
    void LoadFromSettings() override;
    QWidget *MainPanel() const override;
    void ApplyLanguage() override;

    // The abilities of each of the 13 categories, in tree order.
    static const std::vector<std::vector<int>> &CategoryAbilities();
    // Fills a check-state tree with the 13 categories (headings numbered by category) and,
    // under each, the abilities the predicate accepts (leaves numbered by ability), captioned
    // in the language; the checks are not set.
    static void BuildAbilitiesTree(TCheckStateModel &model, int language,
                                   const std::function<bool(int)> &include);
    // The caption of a node of such a tree in the language.
    static QString AbilityNodeCaption(bool heading, int number, int language);

  protected:
    // A panel over any abilities member whose tree shows only the abilities `include`
    // accepts (every category is still shown).
    TfrDeckCardsAbilitiesFilter(TUiContext &context, TCardFilterAbilities &filter,
                                std::function<bool(int)> include, QWidget *parent);

  private:
    void RebuildTree();
    void DrawSwitchButtons();
    void SetMatchAll(uint8_t matchAll);

    TCardFilterAbilities &m_filter;
    std::function<bool(int)> m_include;
    TEZTexturePanel *m_main;
    TGlyphButton *m_sbReset, *m_sbOr, *m_sbAnd;
    TCheckStateTree *m_tree;
};
