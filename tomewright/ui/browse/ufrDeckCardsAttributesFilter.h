// The card browser's "Attributes" filter panel: cost, skill, the four icon counts, steadfast
// and different icons, each an operator and a number; the resource kind; the story icons.
#pragma once

#include "browse/ufrCustomFilter.h"

#include <memory>
#include <vector>

class QComboBox;
class TCardFilters;

class TfrDeckCardsAttributesFilter : public TfrCustomFilter {
    Q_OBJECT
  public:
    TfrDeckCardsAttributesFilter(TUiContext &context, TCardFilters &filters,
                                 QWidget *parent = nullptr);
    ~TfrDeckCardsAttributesFilter() override;

    void LoadFromSettings() override;
    QWidget *MainPanel() const override;
    void ApplyLanguage() override;

    // The entries of the story icons list, the empty entry first.
    static const std::vector<const char *> &StoryIconEntries();

  private:
    TCardFilters &m_filters;
    TEZTexturePanel *m_main;
    std::vector<std::unique_ptr<TAttributeRow>> m_rows;
    std::vector<int> m_rowMessages;
    QLabel *m_laTransient, *m_laStoryIcons;
    QComboBox *m_cbTransient, *m_cbStoryIcons;
};
