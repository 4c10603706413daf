#include "browse/ufmCards.h"

#include "app/uUiContext.h"
#include "browse/ufrDeckCardsAbilitiesFilter.h"
#include "browse/ufrDeckCardsAttributesFilter.h"
#include "browse/ufrDeckCardsGeneralFilter.h"
#include "browse/ufrDeckCardsSetsFilter.h"
#include "browse/ufrDeckCardsTextsFilter.h"
#include "deck/uDeckEditing.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "grid/uSortRows.h"
#include "grid/uStatisticsView.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uCardColumns.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uSortClasses.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uPageBar.h"
#include "widgets/uThemedMenu.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

#include <numeric>

namespace {

// Heights of the page area above the grid; the statistics page takes all the height.
constexpr int kMenuBarHeight = 30;
constexpr int kFiltersPageHeight = 240;
constexpr int kSortingPageHeight = 150;
constexpr int kPanelButtonWidth = 128;

// Messages of the page selectors and the panel buttons.
constexpr int kPageMessages[] = {128, 129, 130, 131};
constexpr int kResetMessage = 132;
constexpr int kPanelMessages[] = {133, 134, 135, 136, 137};
constexpr int kListedCardsMessage = 127;

const char *const kPageNames[] = {"SBPageCards", "SBPageFilters", "SBPageSorting",
                                  "SBPageStatistics"};
const char *const kPanelNames[] = {"SBGeneral", "SBAttributes", "SBTexts", "SBAbilities", "SBSets"};

} // namespace

TfmCards::TfmCards(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twCards, "DeckCards", true, 126, parent) {
    setObjectName("fmCards");
    SetResizable(true);
    setMinimumSize(640, 340);

    BuildMenuBar();
    BuildFiltersPage();
    BuildSortingPage();

    m_model = new TCardListModel(context, *context.Config().CardGridColumns, true, this);
    m_grid = new TCardGrid(context, m_model, ClientPanel());
    m_grid->setObjectName("SGCards");
    connect(m_grid, &TCardGrid::ActionClicked, this, &TfmCards::RunAction);
    connect(m_grid, &TCardGrid::RowKeyPressed, this, &TfmCards::RunKey);
    connect(m_grid, &TCardGrid::FocusReceived, this, [this] { EmitCurrentCard(); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 1 && section <= TCardListModel::SlotCount)
            ChooseColumn(section, QCursor::pos());
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_grid->hasFocus())
            EmitCurrentCard();
    });

    m_timer = new QTimer(this);
    m_timer->setObjectName("TMFilterChange");
    m_timer->setSingleShot(true);
    m_timer->setInterval(RefreshDelay);
    connect(m_timer, &QTimer::timeout, this, [this] { RefreshList(); });

    PlaceAtHome(QPoint(0, 241), QSize(800, 520));
    ShowPage(TPage::Cards);
    ApplyLanguage();
    ApplyColors();
}

TfmCards::~TfmCards() = default;

// ---------------------------------------------------------------------------------------
// Building

void TfmCards::BuildMenuBar() {
    const TPageBar bar = NewPageBar(ClientPanel(), "PAMenuBar", kPageNames, m_pageButtons,
                                    "LACount", [this](int page) { ShowPage(TPage(page)); });
    m_menuBar = bar.Panel;
    m_countLabel = bar.Count;
}

void TfmCards::BuildFiltersPage() {
    m_filtersPage = new QWidget(ClientPanel());
    m_filtersPage->setObjectName("PAFilters");
    m_resetButton = NewFramedButton(m_filtersPage, "SBReset");
    m_resetButton->setGeometry(4, 4, kPanelButtonWidth, 30);
    connect(m_resetButton, &QAbstractButton::pressed, this,
            [this] { m_resetButton->SetLowered(true); });
    connect(m_resetButton, &QAbstractButton::released, this,
            [this] { m_resetButton->SetLowered(false); });
    connect(m_resetButton, &QAbstractButton::clicked, this, [this] { ResetFilters(); });
    for (int i = 0; i < 5; ++i) {
        TFlatButton *b = NewFramedButton(m_filtersPage, kPanelNames[i]);
        b->setGeometry(4, 40 + i * 38, kPanelButtonWidth, 32);
        connect(b, &QAbstractButton::clicked, this, [this, i] { ShowFilterPanel(TPanel(i)); });
        m_panelButtons[size_t(i)] = b;
    }
    m_panelArea = new QWidget(m_filtersPage);
    m_panelArea->setObjectName("PAFilterArea");
}

void TfmCards::BuildSortingPage() {
    std::vector<int> keys(SortKeyCount);
    for (int key = 0; key < SortKeyCount; ++key)
        keys[size_t(key)] = key;
    m_sortRows = new TSortRows(Context(), Context().Config().CardSortEngine(), keys, ClientPanel());
    connect(m_sortRows, &TSortRows::Changed, this, [this] { ApplySort(); });
}

// ---------------------------------------------------------------------------------------
// Layout

void TfmCards::PlaceTitleBar() {
    TToolForm::PlaceTitleBar();
    PlaceControls();
}

void TfmCards::PlaceControls() {
    if (!m_grid)
        return;
    const QRect client = ClientPanel()->rect();
    const int w = client.width();
    PlacePageBar({m_menuBar, m_countLabel}, m_pageButtons, w, kMenuBarHeight);

    const int top = kMenuBarHeight + 2;
    const int available = std::max(0, client.height() - top);
    int pageHeight = 0;
    switch (m_page) {
    case TPage::Cards:
        break;
    case TPage::Filters:
        pageHeight = std::min(kFiltersPageHeight, available);
        break;
    case TPage::Sorting:
        pageHeight = std::min(kSortingPageHeight, available);
        break;
    case TPage::Statistics:
        pageHeight = available;
        break;
    }
    m_filtersPage->setGeometry(0, top, w, pageHeight);
    m_sortRows->setGeometry(0, top, w, pageHeight);
    if (m_stats)
        m_stats->setGeometry(0, top, w, pageHeight);
    const int areaLeft = kPanelButtonWidth + 10;
    m_panelArea->setGeometry(areaLeft, 2, std::max(0, w - areaLeft - 4),
                             std::max(0, pageHeight - 4));
    if (m_panel) {
        m_panel->setGeometry(m_panelArea->rect());
        m_panel->Resized();
    }
    const int gridTop = top + pageHeight + (pageHeight ? 2 : 0);
    m_grid->setGeometry(2, gridTop, std::max(0, w - 4), std::max(0, client.height() - gridTop - 2));
    m_grid->setVisible(m_page != TPage::Statistics);
}

// ---------------------------------------------------------------------------------------
// Pages and panels

void TfmCards::ShowPage(TPage page) {
    m_page = page;
    m_filtersPage->setVisible(page == TPage::Filters);
    m_sortRows->setVisible(page == TPage::Sorting);
    // The statistics view (its grid and three charts) is built when first shown, not at
    // start-up.
    if (page == TPage::Statistics && !m_stats)
        m_stats = new TStatisticsView(Context(), ClientPanel());
    if (m_stats)
        m_stats->setVisible(page == TPage::Statistics);
    UpdateSelectors();
    PlaceControls();
    switch (page) {
    case TPage::Cards:
        m_grid->setFocus();
        ShowCountLabel(int(m_listed.size()));
        break;
    case TPage::Filters:
        if (!m_panel)
            ShowFilterPanel(TPanel::General);
        ShowCountLabel(int(m_listed.size()));
        break;
    case TPage::Sorting:
        m_sortRows->Load();
        ShowCountLabel(int(m_listed.size()));
        break;
    case TPage::Statistics:
        ComputeStatistics();
        m_stats->Grid()->setFocus();
        break;
    }
}

void TfmCards::UpdateSelectors() {
    for (int i = 0; i < 4; ++i)
        m_pageButtons[size_t(i)]->SetLowered(int(m_page) == i);
    for (int i = 0; i < 5; ++i)
        m_panelButtons[size_t(i)]->SetLowered(int(m_panelKind) == i);
}

void TfmCards::ShowFilterPanel(TPanel panel) {
    if (panel == m_panelKind || panel == TPanel::None)
        return;
    delete m_panel;
    m_panel = nullptr;
    TCardFilters &filters = *Context().Config().CardFilters;
    switch (panel) {
    case TPanel::General:
        m_panel = new TfrDeckCardsGeneralFilter(Context(), filters, m_panelArea);
        break;
    case TPanel::Attributes:
        m_panel = new TfrDeckCardsAttributesFilter(Context(), filters, m_panelArea);
        break;
    case TPanel::Texts:
        m_panel = new TfrDeckCardsTextsFilter(Context(), filters, m_panelArea);
        break;
    case TPanel::Abilities:
        m_panel = new TfrDeckCardsAbilitiesFilter(Context(), filters, m_panelArea);
        break;
    case TPanel::Sets:
        m_panel = new TfrDeckCardsSetsFilter(Context(), filters, m_panelArea);
        break;
    case TPanel::None:
        break;
    }
    m_panelKind = panel;
    connect(m_panel, &TfrCustomFilter::FilterChanged, this, &TfmCards::FilterChanged);
    m_panel->setGeometry(m_panelArea->rect());
    m_panel->Initialize();
    m_panel->show();
    UpdateSelectors();
}

void TfmCards::ResetFilters() {
    Context().Config().CardFilters->ResetAll();
    if (m_panel)
        m_panel->LoadFromSettings();
    FilterChanged();
}

void TfmCards::FilterChanged() {
    m_timer->start();
}

// ---------------------------------------------------------------------------------------
// Sorting

void TfmCards::ApplySort() {
    TdmConfiguration &config = Context().Config();
    try {
        config.SaveCardSort();
    } catch (const std::exception &) {
        // The order still changes for this run; the file keeps the previous one.
    }
    SortDeckCards(*config.CardDatabase, config.CardSortEngine());
    RefreshList();
}

// ---------------------------------------------------------------------------------------
// The list

void TfmCards::RefreshList(bool showCurrentCard) {
    m_timer->stop();
    ++m_refreshCount;
    const TCardInfoItem *remembered = CurrentCard();
    TCardFilterEngine engine;
    TdmConfiguration &config = Context().Config();
    config.CardFilters->BuildEngine(engine);
    TCardList accepted;
    engine.Select(config.CardDatabase->DeckCards, accepted);
    m_listed.assign(accepted.begin(), accepted.end());
    m_model->SetCards({m_listed.begin(), m_listed.end()});
    const int row = remembered ? m_model->RowOf(remembered) : -1;
    m_grid->SelectRow(row >= 0 ? row : 0);
    if (row < 0)
        m_grid->scrollToTop();
    if (m_page == TPage::Statistics)
        ComputeStatistics();
    else
        ShowCountLabel(int(m_listed.size()));
    if (showCurrentCard)
        EmitCurrentCard();
}

void TfmCards::RefreshDeckCounts() {
    m_model->RefreshDeckCounts();
}

void TfmCards::RefreshHeaders() {
    m_grid->RefreshHeaders();
}

TCardInfoItem *TfmCards::CurrentCard() const {
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.row() >= int(m_listed.size()))
        return nullptr;
    return m_listed[size_t(current.row())];
}

void TfmCards::EmitCurrentCard() {
    if (isVisible())
        emit CurrentCardChanged(CurrentCard());
}

void TfmCards::ShowCountLabel(int count) {
    m_countLabel->setText(ToQ(FormatMsg(Context().Msg(kListedCardsMessage), {count})));
    m_countLabel->setAccessibleName(m_countLabel->text());
}

void TfmCards::ComputeStatistics() {
    TCardStats stats;
    TCardList listed;
    for (TCardInfoItem *card : m_listed)
        listed.Add(card);
    stats.Compute(listed);
    ShowCountLabel(stats.Total().TotalCards());
    m_stats->SetStats(stats);
}

// ---------------------------------------------------------------------------------------
// Grid clicks

void TfmCards::RunAction(int row, int action) {
    if (row < 0 || row >= int(m_listed.size()) || !m_editing)
        return;
    TCardInfoItem *card = m_listed[size_t(row)];
    switch (action) {
    case 0:
    case 1:
    case 2:
        m_editing->SetDeckQuantity(card, action + 1);
        break;
    case 3:
        m_editing->AddToScratchPad(card);
        break;
    case 4:
        m_editing->RemoveFromDeck(card);
        break;
    default:
        return;
    }
    RefreshDeckCounts();
}

void TfmCards::RunKey(int row, TRowKey key, int digit) {
    if (row < 0 || row >= int(m_listed.size()) || !m_editing)
        return;
    const int held = m_listed[size_t(row)]->DeckSelection;
    switch (key) {
    case TRowKey::Digit:
        if (digit >= 1 && digit <= 3)
            RunAction(row, digit - 1);
        break;
    case TRowKey::StepUp:
    case TRowKey::Insert:
    case TRowKey::Activate:
        if (held < MaxSteppedQuantity) {
            m_editing->SetDeckQuantity(m_listed[size_t(row)], std::max(held, 0) + 1);
            RefreshDeckCounts();
        }
        break;
    case TRowKey::StepDown:
        if (held > 1) {
            m_editing->SetDeckQuantity(m_listed[size_t(row)], held - 1);
            RefreshDeckCounts();
        } else if (held == 1) {
            RunAction(row, 4);
        }
        break;
    case TRowKey::Remove:
        RunAction(row, 4);
        break;
    }
}

void TfmCards::ChooseColumn(int column, QPoint globalPos) {
    if (column < 1 || column > TCardListModel::SlotCount)
        return;
    const int slot = column - 1;
    TGridColumnData &layout = *Context().Config().CardGridColumns;
    std::array<int, GridColumnCount> columns{};
    std::iota(columns.begin(), columns.end(), 0);
    const int chosen = ChooseGridColumn(this, Context().Colors(), Context().Language(), columns,
                                        layout.Column(slot), globalPos);
    if (chosen < 0)
        return;
    layout.SetColumn(slot, chosen);
    try {
        Context().Config().SaveCardGridColumns();
    } catch (const std::exception &) {
        // The layout still changes for this run.
    }
    RefreshHeaders();
    m_grid->viewport()->update();
    emit GridLayoutChanged();
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmCards::ApplyLanguage() {
    TToolForm::ApplyLanguage();
    if (!m_grid)
        return;
    for (int i = 0; i < 4; ++i) {
        m_pageButtons[size_t(i)]->setText(Context().QMsg(kPageMessages[i]));
        m_pageButtons[size_t(i)]->setAccessibleName(Context().QMsg(kPageMessages[i]));
    }
    m_resetButton->setText(Context().QMsg(kResetMessage));
    m_resetButton->setAccessibleName(Context().QMsg(kResetMessage));
    for (int i = 0; i < 5; ++i) {
        m_panelButtons[size_t(i)]->setText(Context().QMsg(kPanelMessages[i]));
        m_panelButtons[size_t(i)]->setAccessibleName(Context().QMsg(kPanelMessages[i]));
    }
    m_sortRows->ApplyLanguage();
    m_grid->setAccessibleName(Context().QMsg(126));
    if (m_stats)
        m_stats->ApplyLanguage();
    if (m_panel)
        m_panel->ApplyLanguage();
    RefreshHeaders();
    if (m_page == TPage::Statistics)
        ComputeStatistics();
    else
        ShowCountLabel(int(m_listed.size()));
    PlaceControls();
}

void TfmCards::ApplyColors() {
    TToolForm::ApplyColors();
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
    if (m_stats)
        m_stats->ApplyColors();
    if (m_panel)
        m_panel->ApplyColors();
}
