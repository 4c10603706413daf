// The card browser: the cards of the database's deck cards that pass the card filters, in the
// order of the card sort engine. Besides the pages of every browser (the grid alone, the five
// filter panels, the four sort levels) it has the statistics of the listed cards. From the
// grid's action cells the player sets how many copies the current deck holds, puts a card on
// the scratch pad or takes it out of the deck.
#pragma once

#include "browse/uCardBrowserBase.h"

class TSavedFiltersButton;
class TStatisticsView;

class TfmCards : public TCardBrowserBase {
    Q_OBJECT
  public:
    // The filter panels, in the order of their buttons.
    enum class TPanel { None = -1, General, Attributes, Texts, Abilities, Sets };

    explicit TfmCards(TUiContext &context, QWidget *parent = nullptr);
    ~TfmCards() override;

    void ShowFilterPanel(TPanel panel) { ShowPanel(int(panel)); }
    TPanel FilterPanelKind() const { return TPanel(PanelIndex()); }
    // The statistics view, nullptr until the statistics page was first shown.
    TStatisticsView *Statistics() const { return m_stats; }
    // The saved filters menu beside the Reset button.

  protected:
    TfrCustomFilter *NewFilterPanel(int panel, QWidget *area) override;
    void ResetFilterSettings() override;
    void SelectCards(TCardList &accepted) const override;
    void SaveSortLevels() override;
    void SortCards() override;
    void SaveGridLayout() override;
    // Cells 0-2 set the deck's copies to 1-3, cell 3 puts the card on the scratch pad, cell
    // 4 removes it from the deck.
    void RunAction(int row, int action) override;
    // 1-3 set the deck's copies, + and - step them, Delete removes the card from the deck,
    // Insert or Enter adds one copy.
    void RunKey(int row, TRowKey key, int digit) override;
    void OwnPageShown(TPage page) override;
    // On the statistics page: the cards the statistics count.
    void ShowListedCount() override;
    void ApplyLanguageToOwnPages() override;
    void ApplyColorsToOwnPages() override;

  private:
    void ComputeStatistics();

    QWidget *m_statsPage = nullptr;
    TStatisticsView *m_stats = nullptr;
    TSavedFiltersButton *m_savedFilters = nullptr;
};
