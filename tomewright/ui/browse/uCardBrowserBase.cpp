/*
 * Lists the cards a subclass selects in a grid under a page bar whose pages (filters, sort levels,
 * the subclass's own) take the area above it. A filter change only restarts a single-shot timer
 * whose timeout calls RefreshList, while a sort change saves, sorts and refreshes at once.
 * RefreshList asks the subclass for the accepted cards, keeps them in m_listed, hands them to the
 * model and reselects the card that was current. PlaceControls sizes the page area by the page
 * shown, and ShowPage toggles which page widget is visible.
 */
#include "browse/uCardBrowserBase.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "browse/ufrCustomFilter.h"
#include "deck/uDeckEditing.h"
#include "grid/uSortRows.h"
#include "uAppClasses.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uCardClasses.h"
#include "uEzTexturePanel.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "widgets/uPageBar.h"
#include "widgets/uThemedMenu.h"

#include <QCursor>
#include <QHeaderView>
#include <QTimer>

#include <algorithm>

namespace {

// Heights of the page area above the grid; a browser's own pages take all the height.
constexpr int kMenuBarHeight = 30;
constexpr int kFiltersPageHeight = 240;
constexpr int kSortingPageHeight = 150;
constexpr int kPanelButtonWidth = 128;

constexpr int kResetMessage = 132;
constexpr int kListedCardsMessage = 127;

// The pages every browser has, before its own.
constexpr int kCommonPageCount = 3;

} // namespace

// Building runs in a fixed order: PlaceControls, ApplyLanguage and ApplyColors return early while
// m_grid is null, so anything they are called for during building does nothing until BuildGrid,
// and ShowPage at the end places every control.
TCardBrowserBase::TCardBrowserBase(TUiContext &context, TForm form, QWidget *parent)
    : TToolForm(context, form.Which, form.Section, true, form.CaptionMessage, parent),
      m_form(std::move(form)) {
    setObjectName(m_form.Name);
    SetResizable(true);
    setMinimumSize(m_form.MinimumSize);

    BuildMenuBar();
    BuildFiltersPage();
    m_sortRows = new TSortRows(context, *m_form.SortEngine, m_form.SortKeys, ClientPanel());
    connect(m_sortRows, &TSortRows::Changed, this, [this] { ApplySort(); });
    BuildGrid();

    m_timer = new QTimer(this);
    m_timer->setObjectName("TMFilterChange");
    m_timer->setSingleShot(true);
    // Single-shot with a restart on each change, so changes 50 ms apart refresh once, 200 ms after
    // the last of them.
    m_timer->setInterval(RefreshDelay);
    connect(m_timer, &QTimer::timeout, this, [this] { RefreshList(); });

    PlaceAtHome(m_form.Home.topLeft(), m_form.Home.size());
    ShowPage(TPage::Cards);
    ApplyLanguage();
    ApplyColors();
}

TCardBrowserBase::~TCardBrowserBase() = default;

// ---------------------------------------------------------------------------------------
// Building

void TCardBrowserBase::BuildMenuBar() {
    std::vector<const char *> names;
    for (const TSelector &page : m_form.Pages)
        names.push_back(page.Name);
    // One slot per listed page, so button i belongs to Pages[i].
    m_pageButtons.resize(names.size());
    const TPageBar bar = NewPageBar(ClientPanel(), "PAMenuBar", names, m_pageButtons, "LACount",
                                    [this](int page) { ShowPage(TPage(page)); });
    m_menuBar = bar.Panel;
    m_countLabel = bar.Count;
}

void TCardBrowserBase::BuildFiltersPage() {
    m_filtersPage = new QWidget(ClientPanel());
    m_filtersPage->setObjectName("PAFilters");
    m_resetButton = NewFramedButton(m_filtersPage, "SBReset");
    m_resetButton->setGeometry(4, 4, kPanelButtonWidth, 30);
    // The reset button is drawn lowered while the mouse button is down.
    connect(m_resetButton, &QAbstractButton::pressed, this,
            [this] { m_resetButton->SetLowered(true); });
    connect(m_resetButton, &QAbstractButton::released, this,
            [this] { m_resetButton->SetLowered(false); });
    connect(m_resetButton, &QAbstractButton::clicked, this, [this] { ResetFilters(); });
    // Panel buttons stack 38 px apart below the reset button: panel 2 sits at y = 40 + 2*38 = 116;
    // i is captured by value for its click.
    for (int i = 0; i < int(m_form.Panels.size()); ++i) {
        TFlatButton *b = NewFramedButton(m_filtersPage, m_form.Panels[size_t(i)].Name);
        b->setGeometry(4, 40 + i * 38, kPanelButtonWidth, 32);
        connect(b, &QAbstractButton::clicked, this, [this, i] { ShowPanel(i); });
        m_panelButtons.push_back(b);
    }
    // Takes the area right of the buttons; PlaceControls gives it its size.
    m_panelArea = new QWidget(m_filtersPage);
    m_panelArea->setObjectName("PAFilterArea");
}

void TCardBrowserBase::BuildGrid() {
    m_model = new TCardListModel(Context(), *m_form.Layout, m_form.Actions, m_form.SlotCount, this);
    m_grid = new TCardGrid(Context(), m_model, ClientPanel());
    m_grid->setObjectName(m_form.GridName);
    // Several rows may be selected together to be dragged onto the deck editor.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->SetDragOrigin(TCardDragOrigin::Browser);
    if (m_form.MinimumSectionSize > 0)
        m_grid->horizontalHeader()->setMinimumSectionSize(m_form.MinimumSectionSize);
    // Actionable drops clicks on rows outside m_listed and every click while no deck editor is
    // set.
    connect(m_grid, &TCardGrid::ActionClicked, this, [this](int row, int action) {
        if (Actionable(row))
            RunAction(row, action);
    });
    connect(m_grid, &TCardGrid::RowKeyPressed, this, [this](int row, TRowKey key, int digit) {
        if (Actionable(row))
            RunKey(row, key, digit);
    });
    connect(m_grid, &TCardGrid::FocusReceived, this, [this] { EmitCurrentCard(); });
    // Section 0 has no chooser; sections 1 to SlotCount map to layout slots 0 to SlotCount-1.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 1 && section <= m_form.SlotCount)
            ChooseColumn(section, QCursor::pos());
    });
    // Only while the grid has focus, so the selection RefreshList sets does not emit by itself;
    // FocusReceived covers focus arriving on an unchanged row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_grid->hasFocus())
            EmitCurrentCard();
    });
}

void TCardBrowserBase::AddOwnPage(QWidget *page) {
    page->setParent(ClientPanel());
    // Visible when the current page is the one this page will occupy: the first page added is
    // index 3 and shows only while m_page is Statistics.
    page->setVisible(int(m_page) == kCommonPageCount + int(m_ownPages.size()));
    m_ownPages.push_back(page);
    PlaceControls();
}

// ---------------------------------------------------------------------------------------
// Layout

void TCardBrowserBase::PlaceTitleBar() {
    // Placing the title bar changes the client panel, so everything inside is placed again.
    TToolForm::PlaceTitleBar();
    PlaceControls();
}

void TCardBrowserBase::PlaceControls() {
    // Nothing to place until BuildGrid has run.
    if (!m_grid)
        return;
    const QRect client = ClientPanel()->rect();
    const int w = client.width();
    PlacePageBar({m_menuBar, m_countLabel}, m_pageButtons, w, kMenuBarHeight);

    const int top = kMenuBarHeight + 2;
    // Clamped so a window shorter than the menu bar gives no negative heights.
    const int available = std::max(0, client.height() - top);
    int pageHeight = 0;
    // Fixed pages are capped by the room left: with a client height of 200, available is 168 and
    // the Filters page gets 168, not 240; own pages take it all.
    switch (m_page) {
    case TPage::Cards:
        break;
    case TPage::Filters:
        pageHeight = std::min(kFiltersPageHeight, available);
        break;
    case TPage::Sorting:
        pageHeight = std::min(kSortingPageHeight, available);
        break;
    default:
        pageHeight = available;
        break;
    }
    const bool ownPage = int(m_page) >= kCommonPageCount;
    // Every page widget gets the same rectangle; ShowPage's visibility decides which one is seen.
    m_filtersPage->setGeometry(0, top, w, pageHeight);
    m_sortRows->setGeometry(0, top, w, pageHeight);
    for (QWidget *page : m_ownPages)
        page->setGeometry(0, top, w, pageHeight);
    const int areaLeft = kPanelButtonWidth + 10;
    // The area starts 138 px in and keeps 4 px on the right, clamped at 0 for narrow windows.
    m_panelArea->setGeometry(areaLeft, 2, std::max(0, w - areaLeft - 4),
                             std::max(0, pageHeight - 4));
    if (m_panel) {
        m_panel->setGeometry(m_panelArea->rect());
        m_panel->Resized();
    }
    // The grid starts right below the page area, with a 2 px gap only when a page is shown: Cards
    // puts it at 32, Filters with 240 at 274.
    const int gridTop = top + pageHeight + (pageHeight ? 2 : 0);
    m_grid->setGeometry(2, gridTop, std::max(0, w - 4), std::max(0, client.height() - gridTop - 2));
    // A page of the browser's own takes the grid's place.
    m_grid->setVisible(!ownPage);
}

// ---------------------------------------------------------------------------------------
// Pages and panels

void TCardBrowserBase::ShowPage(TPage page) {
    // PageCount is the form's Pages size, so a browser listing three pages ignores Statistics.
    if (int(page) < 0 || int(page) >= PageCount())
        return;
    m_page = page;
    m_filtersPage->setVisible(page == TPage::Filters);
    m_sortRows->setVisible(page == TPage::Sorting);
    for (size_t i = 0; i < m_ownPages.size(); ++i)
        m_ownPages[i]->setVisible(int(page) == kCommonPageCount + int(i));
    // Selectors and layout are updated before the page-specific step below runs.
    UpdateSelectors();
    PlaceControls();
    switch (page) {
    case TPage::Cards:
        m_grid->setFocus();
        break;
    case TPage::Filters:
        // Panel 0 is created the first time; later visits keep the panel last shown.
        if (!m_panel)
            ShowPanel(0);
        break;
    case TPage::Sorting:
        m_sortRows->Load();
        break;
    default:
        OwnPageShown(page);
        break;
    }
    // Called after the page-specific step, since a subclass's ShowListedCount may show something
    // per page.
    ShowListedCount();
    emit PageShown(page);
}

void TCardBrowserBase::UpdateSelectors() {
    for (size_t i = 0; i < m_pageButtons.size(); ++i)
        m_pageButtons[i]->SetLowered(int(m_page) == int(i));
    for (size_t i = 0; i < m_panelButtons.size(); ++i)
        m_panelButtons[i]->SetLowered(m_panelIndex == int(i));
}

void TCardBrowserBase::ShowPanel(int panel) {
    // Reshowing the current panel does nothing, so its widget and state survive; indices outside
    // the form's panels are ignored.
    if (panel == m_panelIndex || panel < 0 || panel >= int(m_form.Panels.size()))
        return;
    // The old panel goes before the new one is built; the first time m_panel is null and delete
    // does nothing.
    delete m_panel;
    m_panel = NewFilterPanel(panel, m_panelArea);
    m_panelIndex = panel;
    // Every panel's change goes straight to the timer restart.
    connect(m_panel, &TfrCustomFilter::FilterChanged, this, &TCardBrowserBase::FilterChanged);
    m_panel->setGeometry(m_panelArea->rect());
    m_panel->Initialize();
    m_panel->show();
    UpdateSelectors();
}

void TCardBrowserBase::ResetFilters() {
    // Settings are reset before the panel reloads so it shows the reset values; the refresh still
    // waits for the timer.
    ResetFilterSettings();
    if (m_panel)
        m_panel->LoadFromSettings();
    FilterChanged();
}

void TCardBrowserBase::FiltersReplaced() {
    if (m_panel)
        m_panel->LoadFromSettings();
    FilterChanged();
}

void TCardBrowserBase::AddFilterTool(QWidget *tool) {
    constexpr int kToolWidth = 30;
    tool->setParent(m_filtersPage);
    // The reset button gives up 32 px: 128 - 30 - 2 = 96 wide, the tool sits at x 102 and 30 wide,
    // so both end at 132, the old right edge.
    m_resetButton->setGeometry(4, 4, kPanelButtonWidth - kToolWidth - 2, 30);
    tool->setGeometry(4 + kPanelButtonWidth - kToolWidth, 4, kToolWidth, 30);
    tool->show();
    setTabOrder(m_resetButton, tool);
}

void TCardBrowserBase::FilterChanged() {
    m_timer->start();
}

// ---------------------------------------------------------------------------------------
// Sorting

void TCardBrowserBase::ApplySort() {
    // A failed save is logged and swallowed so the new order still applies.
    try {
        SaveSortLevels();
    } catch (const std::exception &e) {
        // The order still changes for this run; the file keeps the previous one.
        qCWarning(lcUiBrowse, "%s: the sort levels were not saved: %s", qPrintable(objectName()),
                  e.what());
    }
    // Sorted and refreshed at once, without the timer's delay.
    SortCards();
    RefreshList();
}

// ---------------------------------------------------------------------------------------
// The list

void TCardBrowserBase::RefreshList(bool showCurrentCard) {
    // Stops a pending timed refresh, which would otherwise repeat this one.
    m_timer->stop();
    // Taken before the list is rebuilt, then looked up in the new list by RowOf.
    const TCardInfoItem *remembered = CurrentCard();
    TCardList accepted;
    SelectCards(accepted);
    m_listed.assign(accepted.begin(), accepted.end());
    m_model->SetCards({m_listed.begin(), m_listed.end()});
    const int row = remembered ? m_model->RowOf(remembered) : -1;
    // A card still listed is reselected; otherwise row 0 is selected and the view returns to the
    // top.
    m_grid->SelectRow(row >= 0 ? row : 0);
    if (row < 0)
        m_grid->scrollToTop();
    ShowListedCount();
    if (showCurrentCard)
        EmitCurrentCard();
    emit ListRefreshed(int(m_listed.size()));
}

void TCardBrowserBase::RefreshDeckCounts() {
    m_model->RefreshDeckCounts();
}

void TCardBrowserBase::RefreshHeaders() {
    m_grid->RefreshHeaders();
}

TCardInfoItem *TCardBrowserBase::CurrentCard() const {
    const QModelIndex current = m_grid->currentIndex();
    // A current row beyond m_listed gives nullptr instead of reading past the list.
    if (!current.isValid() || current.row() >= int(m_listed.size()))
        return nullptr;
    return m_listed[size_t(current.row())];
}

void TCardBrowserBase::EmitCurrentCard() {
    // A hidden browser does not push its card to the card windows.
    if (isVisible())
        emit CurrentCardChanged(CurrentCard());
}

void TCardBrowserBase::ShowListedCount() {
    ShowCountLabel(int(m_listed.size()));
}

void TCardBrowserBase::ShowCountLabel(int count) {
    m_countLabel->setText(ToQ(FormatMsg(Context().Msg(kListedCardsMessage), {count})));
    m_countLabel->setAccessibleName(m_countLabel->text());
}

// ---------------------------------------------------------------------------------------
// Grid clicks

bool TCardBrowserBase::Actionable(int row) const {
    return row >= 0 && row < int(m_listed.size()) && m_editing;
}

void TCardBrowserBase::ChooseColumn(int column, QPoint globalPos) {
    // Column 1 is layout slot 0.
    if (column < 1 || column > m_form.SlotCount)
        return;
    const int slot = column - 1;
    TGridColumnData &layout = *m_form.Layout;
    const int chosen = ChooseGridColumn(this, Context().Colors(), Context().Language(),
                                        m_form.MenuColumns, layout.Column(slot), globalPos);
    // Negative means the chooser was closed without a choice, and nothing changes.
    if (chosen < 0)
        return;
    // The layout changes in memory first, so it holds for this run even when saving throws.
    layout.SetColumn(slot, chosen);
    try {
        SaveGridLayout();
    } catch (const std::exception &e) {
        // The layout still changes for this run.
        qCWarning(lcUiBrowse, "%s: the grid columns were not saved: %s", qPrintable(objectName()),
                  e.what());
    }
    RefreshHeaders();
    m_grid->viewport()->update();
    emit GridLayoutChanged();
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TCardBrowserBase::ApplyLanguage() {
    TToolForm::ApplyLanguage();
    // Returns while building; the constructor calls it again once the grid exists.
    if (!m_grid)
        return;
    for (size_t i = 0; i < m_pageButtons.size(); ++i) {
        // Button i shows Pages[i], which holds because both vectors have the same size.
        m_pageButtons[i]->setText(Context().QMsg(m_form.Pages[i].Message));
        m_pageButtons[i]->setAccessibleName(Context().QMsg(m_form.Pages[i].Message));
    }
    m_resetButton->setText(Context().QMsg(kResetMessage));
    m_resetButton->setAccessibleName(Context().QMsg(kResetMessage));
    for (size_t i = 0; i < m_panelButtons.size(); ++i) {
        m_panelButtons[i]->setText(Context().QMsg(m_form.Panels[i].Message));
        m_panelButtons[i]->setAccessibleName(Context().QMsg(m_form.Panels[i].Message));
    }
    m_sortRows->ApplyLanguage();
    m_grid->setAccessibleName(Context().QMsg(m_form.CaptionMessage));
    ApplyLanguageToOwnPages();
    if (m_panel)
        m_panel->ApplyLanguage();
    RefreshHeaders();
    ShowListedCount();
    // New texts can change widths, so controls are placed again.
    PlaceControls();
}

void TCardBrowserBase::ApplyColors() {
    TToolForm::ApplyColors();
    // Same guard as ApplyLanguage while the controls are being built.
    if (!m_grid)
        return;
    const TColorManager &colors = Context().Colors();
    ApplyColorSet(colors.MenuBar, {m_menuBar, m_countLabel});
    m_sortRows->ApplyColors();
    for (TFlatButton *b : m_pageButtons)
        ApplyColorSet(colors.MenuBar, {b});
    ApplyColorSet(colors.ClientArea, {m_resetButton});
    for (TFlatButton *b : m_panelButtons)
        ApplyColorSet(colors.ClientArea, {b});
    m_grid->ApplyColors();
    ApplyColorsToOwnPages();
    if (m_panel)
        m_panel->ApplyColors();
}
