// The story browser: the story cards of the database that pass the story filters, in the
// order of the story sort engine. Three pages share the window above the story grid: the
// grid alone, the filter panels and the four sort levels. From the grid's action column the
// player adds a story card to the current deck or removes it.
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
class TfrCustomFilter;
class IDeckEditing;

class TfmStories : public TToolForm {
    Q_OBJECT
  public:
    enum class TPage { Cards, Filters, Sorting };
    // The filter panels, in the order of their buttons.
    enum class TPanel { None = -1, General, Abilities, Sets };
    static constexpr int SortLevelCount = 4;
    // The story grid shows the first four slots of the stories grid layout.
    static constexpr int GridSlotCount = 4;
    // Delay between the last filter change and the refresh.
    static constexpr int RefreshDelay = 200;

    explicit TfmStories(TUiContext &context, QWidget *parent = nullptr);
    ~TfmStories() override;

    // Where the add and remove buttons send their clicks.
    void SetDeckEditing(IDeckEditing *editing) { m_editing = editing; }

    // Rebuilds the listed story cards and the grid, keeping the selected card when it is
    // still listed.
    virtual void RefreshList();
    // Repaints the buttons of the rows whose deck state changed.
    virtual void RefreshDeckCounts();
    // Header texts and widths of the grid.
    virtual void RefreshHeaders();
    // Restarts the refresh timer (a filter panel changed a setting).
    void FilterChanged();

    void ShowPage(TPage page);
    TPage Page() const { return m_page; }
    void ShowFilterPanel(TPanel panel);
    TPanel FilterPanelKind() const { return m_panelKind; }
    TfrCustomFilter *FilterPanel() const { return m_panel; }
    // Resets every story filter, reloads the panel and refreshes after the delay.
    void ResetFilters();

    // The sort keys the key lists offer, in list order.
    static const std::array<int, 5> &ListedSortKeys();
    // The grid columns the column menu offers, in menu order.
    static const std::array<int, 7> &MenuColumns();

    const std::vector<TCardInfoItem *> &ListedCards() const { return m_listed; }
    TCardGrid *Grid() const { return m_grid; }
    TCardListModel *Model() const { return m_model; }
    QTimer *RefreshTimer() const { return m_timer; }
    QLabel *CountLabel() const { return m_countLabel; }
    QComboBox *SortKeyList(int level) const { return m_sortRows->KeyList(level); }
    TGlyphButton *AscendingButton(int level) const { return m_sortRows->AscendingButton(level); }
    TGlyphButton *DescendingButton(int level) const { return m_sortRows->DescendingButton(level); }
    // The story card of the grid's current row, nullptr for none.
    TCardInfoItem *CurrentCard() const;
    // Acts as a click on the add or remove button of a row.
    void RunAction(int row);
    // Acts on a key typed on a row: Insert, Enter, + or 1 add the story to the deck; Delete,
    // - or 0 take it out.
    void RunKey(int row, TRowKey key, int digit);
    // Opens the column menu of a grid column (1-4) at a screen position.
    void ChooseColumn(int column, QPoint globalPos);

    void ApplyLanguage() override;
    void ApplyColors() override;

  signals:
    // The selected story card changed (nullptr: none); the main window shows it.
    void CurrentCardChanged(const TCardInfoItem *card);
    // A column of the shared stories grid layout was changed here.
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
    void ShowCountLabel(int count);
    void EmitCurrentCard();

    IDeckEditing *m_editing = nullptr;
    TPage m_page = TPage::Cards;
    TPanel m_panelKind = TPanel::None;
    TfrCustomFilter *m_panel = nullptr;
    std::vector<TCardInfoItem *> m_listed;

    TEZTexturePanel *m_menuBar = nullptr;
    std::array<TFlatButton *, 3> m_pageButtons{};
    QLabel *m_countLabel = nullptr;
    QWidget *m_filtersPage = nullptr;
    TFlatButton *m_resetButton = nullptr;
    std::array<TFlatButton *, 3> m_panelButtons{};
    QWidget *m_panelArea = nullptr;
    TSortRows *m_sortRows = nullptr;
    TCardListModel *m_model = nullptr;
    TCardGrid *m_grid = nullptr;
    QTimer *m_timer = nullptr;
};
