// The base of the card and story browsers: a tool window listing the cards of one of the
// database's lists that pass a set of filters, in the order of a sort engine. Above the card
// grid a page bar switches the page area between the grid alone, the filter panels (a reset
// button and one selector per panel), the four sort levels, and the pages a browser adds of
// its own (which take the whole height). A filter change refreshes the list 200 ms after the
// last one, a sort change at once. The grid's action cells and keys act on the current deck
// through the deck-editing interface; its headers open the column chooser.
//
// A browser describes itself in a TForm (caption, pages, panels, sort keys, grid form) and
// keeps only what is its own: its panels, its source list and filters, its sort engine's
// saving and sorting, and what its action cells and keys do.
#pragma once

#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "grid/uCardMetaType.h"
#include "widgets/uToolForm.h"

#include <QRect>

#include <vector>

class QTimer;
class IDeckEditing;
class TCardInfoItem;
class TCardList;
class TCardSortEngine;
class TFlatButton;
class TGridColumnData;
class TSortRows;
class TfrCustomFilter;

class TCardBrowserBase : public TToolForm {
    Q_OBJECT
  public:
    // The pages in selector order; a browser offers the first ones its form lists.
    enum class TPage { Cards, Filters, Sorting, Statistics };
    Q_ENUM(TPage)
    static constexpr int SortLevelCount = 4;
    // Delay between the last filter change and the refresh.
    static constexpr int RefreshDelay = 200;

    // A page or panel selector: its caption message and its object name.
    struct TSelector {
        int Message;
        const char *Name;
    };
    // What a browser is made of: its window, its pages and panels, its sort levels and its
    // grid.
    struct TForm {
        TToolWindow Which;
        const char *Section;           // configuration section of the position
        int CaptionMessage;            // caption and the grid's accessible name
        const char *Name;              // the window's object name
        QSize MinimumSize;             // the smallest window
        QRect Home;                    // place and size in the default layout
        std::vector<TSelector> Pages;  // Cards, Filters, Sorting, then the browser's own
        std::vector<TSelector> Panels; // the filter panels, in selector order
        TCardSortEngine *SortEngine;   // the engine the sort levels edit
        std::vector<int> SortKeys;     // the keys the sort lists offer, in list order
        TGridColumnData *Layout;       // the grid layout the columns come from
        TCardListModel::TActions Actions;
        int SlotCount;                // layout slots the grid shows
        int MinimumSectionSize;       // of the grid's columns, 0 for the style's
        std::vector<int> MenuColumns; // the columns the chooser offers, in menu order
        const char *GridName;
    };

    ~TCardBrowserBase() override;

    // Where the grid's action cells and keys send their edits of the current deck.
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

    // Shows a page (nothing for a page the browser does not offer).
    void ShowPage(TPage page);
    TPage Page() const { return m_page; }
    // Shows the filter panel of selector `panel` (0 first), replacing the one shown; nothing
    // when it is shown already.
    void ShowPanel(int panel);
    // The selector of the panel shown, -1 for none.
    int PanelIndex() const { return m_panelIndex; }
    // Resets every filter of the browser, reloads the panel and refreshes after the delay.
    void ResetFilters();
    // The filters were replaced as a whole (a saved state recalled): reloads the panel and
    // refreshes after the delay, as a change in a panel does.
    void FiltersReplaced();

    const std::vector<TCardInfoItem *> &ListedCards() const { return m_listed; }
    TCardGrid *Grid() const { return m_grid; }
    TCardListModel *Model() const { return m_model; }
    // The card of the grid's current row, nullptr for none.
    TCardInfoItem *CurrentCard() const;
    // Opens the column chooser of a grid column (1 to the form's slot count) at a screen
    // position; the column chosen goes into the browser's grid layout, which is saved.
    void ChooseColumn(int column, QPoint globalPos);

    void ApplyLanguage() override;
    void ApplyColors() override;

  signals:
    // The selected card changed (nullptr: none); the main window shows it.
    void CurrentCardChanged(const TCardInfoItem *card);
    // A column of the browser's grid layout (shared with the deck editor) was changed here.
    void GridLayoutChanged();
    // The list was rebuilt; count cards are listed.
    void ListRefreshed(int count);
    // A page was shown.
    void PageShown(TCardBrowserBase::TPage page);

  protected:
    TCardBrowserBase(TUiContext &context, TForm form, QWidget *parent);

    // The browser's own part.
    // Creates the filter panel of selector `panel` in area (not yet initialized).
    virtual TfrCustomFilter *NewFilterPanel(int panel, QWidget *area) = 0;
    // Resets every filter member the panels edit.
    virtual void ResetFilterSettings() = 0;
    // The cards of the browser's list that pass its filters, in list order.
    virtual void SelectCards(TCardList &accepted) const = 0;
    // Writes the sort levels to the configuration file (may throw).
    virtual void SaveSortLevels() = 0;
    // Sorts the browser's list by its engine.
    virtual void SortCards() = 0;
    // Writes the grid layout to the configuration file (may throw).
    virtual void SaveGridLayout() = 0;
    // A click on action cell `action` of a row, and a key typed on a row; row is a row of
    // the listed cards and a deck editor is set.
    virtual void RunAction(int row, int action) = 0;
    virtual void RunKey(int row, TRowKey key, int digit) = 0;

    // Pages of the browser's own (after Sorting): AddOwnPage registers the widget of the
    // next one; OwnPageShown runs after it was shown and placed.
    void AddOwnPage(QWidget *page);
    virtual void OwnPageShown(TPage) {}
    // The count label for the page shown; by default the number of listed cards.
    virtual void ShowListedCount();
    // Language and colours of the browser's own pages, in their turn among the controls.
    virtual void ApplyLanguageToOwnPages() {}
    virtual void ApplyColorsToOwnPages() {}

    // Puts a tool button of the browser's own beside the Reset button of the Filters page.
    void AddFilterTool(QWidget *tool);

    IDeckEditing *DeckEditing() const { return m_editing; }
    void ShowCountLabel(int count);
    void PlaceTitleBar() override;

  private:
    void BuildMenuBar();
    void BuildFiltersPage();
    void BuildGrid();
    void PlaceControls();
    void UpdateSelectors();
    void ApplySort();
    void EmitCurrentCard();
    // The row of a click or key when it is one of a listed card and a deck editor is set.
    bool Actionable(int row) const;
    int PageCount() const { return int(m_form.Pages.size()); }

    TForm m_form;
    IDeckEditing *m_editing = nullptr;
    TPage m_page = TPage::Cards;
    int m_panelIndex = -1;
    TfrCustomFilter *m_panel = nullptr;
    std::vector<TCardInfoItem *> m_listed;

    TEZTexturePanel *m_menuBar = nullptr;
    std::vector<TFlatButton *> m_pageButtons;
    QLabel *m_countLabel = nullptr;
    QWidget *m_filtersPage = nullptr;
    TFlatButton *m_resetButton = nullptr;
    std::vector<TFlatButton *> m_panelButtons;
    QWidget *m_panelArea = nullptr;
    TSortRows *m_sortRows = nullptr;
    std::vector<QWidget *> m_ownPages;
    TCardListModel *m_model = nullptr;
    TCardGrid *m_grid = nullptr;
    QTimer *m_timer = nullptr;
};
