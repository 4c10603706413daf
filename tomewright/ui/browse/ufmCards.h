// The card browser: the cards of the database's deck cards that pass the card filters, in the
// order of the card sort engine. Four pages share the window above the card grid: the grid
// alone, the filter panels, the four sort levels, and the statistics of the listed cards.
// From the grid's action cells the player sets how many copies the current deck holds.
#pragma once

#include "grid/uCardGrid.h"
#include "grid/uCardMetaType.h"
#include "grid/uSortRows.h"
#include "uCardClasses.h"
#include "widgets/uToolForm.h"

#include <array>
#include <vector>

class QComboBox;
class QTimer;
class TCardGrid;
class TCardListModel;
class TFlatButton;
class TGlyphButton;
class TStatisticsView;
class TfrCustomFilter;
class IDeckEditing;

class TfmCards : public TToolForm {
    Q_OBJECT
  public:
    enum class TPage { Cards, Filters, Sorting, Statistics };
    // The filter panels, in the order of their buttons.
    enum class TPanel { None = -1, General, Attributes, Texts, Abilities, Sets };
    static constexpr int SortLevelCount = 4;
    // Delay between the last filter change and the refresh.
    static constexpr int RefreshDelay = 200;

    explicit TfmCards(TUiContext &context, QWidget *parent = nullptr);
    ~TfmCards() override;

    // Where the count boxes, the scratch pad and remove pictures send their clicks.
    void SetDeckEditing(IDeckEditing *editing) { m_editing = editing; }

    // Rebuilds the listed cards and the grid, keeping the selected card when it is still
    // listed, and shows the current card in the card windows unless told not to.
    void RefreshList(bool showCurrentCard = true);
    // Repaints the action cells of the rows whose deck count changed.
    void RefreshDeckCounts();
    // Header texts and widths of the grid.
    void RefreshHeaders();
    // Restarts the refresh timer (a filter panel changed a setting).
    void FilterChanged();

    void ShowPage(TPage page);
    TPage Page() const { return m_page; }
    void ShowFilterPanel(TPanel panel);
    TPanel FilterPanelKind() const { return m_panelKind; }
    TfrCustomFilter *FilterPanel() const { return m_panel; }
    // Resets every card filter, reloads the panel and refreshes after the delay.
    void ResetFilters();

    const std::vector<TCardInfoItem *> &ListedCards() const { return m_listed; }
    TCardGrid *Grid() const { return m_grid; }
    TCardListModel *Model() const { return m_model; }
    // The statistics view, nullptr until the statistics page was first shown.
    TStatisticsView *Statistics() const { return m_stats; }
    QTimer *RefreshTimer() const { return m_timer; }
    QLabel *CountLabel() const { return m_countLabel; }
    QComboBox *SortKeyList(int level) const { return m_sortRows->KeyList(level); }
    TGlyphButton *AscendingButton(int level) const { return m_sortRows->AscendingButton(level); }
    TGlyphButton *DescendingButton(int level) const { return m_sortRows->DescendingButton(level); }
    // The card of the grid's current row, nullptr for none.
    TCardInfoItem *CurrentCard() const;
    // Acts as a click on action cell k (0-4) of a row.
    void RunAction(int row, int action);
    // Acts on a key typed on a row: 1-3 set the deck's copies, + and - step them, Delete
    // removes the card from the deck, Insert or Enter adds one copy.
    void RunKey(int row, TRowKey key, int digit);
    // Opens the column chooser of a grid column (1-7) at a screen position.
    void ChooseColumn(int column, QPoint globalPos);
    // Refreshes the number of refreshes done, for tests and benchmarks.
    int RefreshCount() const { return m_refreshCount; }

    void ApplyLanguage() override;
    void ApplyColors() override;

  signals:
    // The selected card changed (nullptr: none); the main window shows it.
    void CurrentCardChanged(const TCardInfoItem *card);
    // A column of the shared card grid layout was changed here.
    void GridLayoutChanged();

  protected:
    void PlaceTitleBar() override;

  private:
    void BuildMenuBar();
    void BuildFiltersPage();
    void BuildSortingPage();
    void PlaceControls();
    void UpdateSelectors();
    void ApplySort();
    void ComputeStatistics();
    void ShowCountLabel(int count);
    void EmitCurrentCard();

    IDeckEditing *m_editing = nullptr;
    TPage m_page = TPage::Cards;
    TPanel m_panelKind = TPanel::None;
    TfrCustomFilter *m_panel = nullptr;
    std::vector<TCardInfoItem *> m_listed;
    int m_refreshCount = 0;

    TEZTexturePanel *m_menuBar = nullptr;
    std::array<TFlatButton *, 4> m_pageButtons{};
    QLabel *m_countLabel = nullptr;
    QWidget *m_filtersPage = nullptr;
    TFlatButton *m_resetButton = nullptr;
    std::array<TFlatButton *, 5> m_panelButtons{};
    QWidget *m_panelArea = nullptr;
    TSortRows *m_sortRows = nullptr;
    TStatisticsView *m_stats = nullptr;
    TCardListModel *m_model = nullptr;
    TCardGrid *m_grid = nullptr;
    QTimer *m_timer = nullptr;
};
