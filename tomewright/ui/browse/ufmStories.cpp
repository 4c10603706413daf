#include "browse/ufmStories.h"

#include "app/uUiContext.h"
#include "browse/ufrStoryCardsAbilitiesFilter.h"
#include "browse/ufrStoryCardsGeneralFilter.h"
#include "browse/ufrStoryCardsSetsFilter.h"
#include "deck/uDeckEditing.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "grid/uSortRows.h"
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

namespace {

constexpr int kMenuBarHeight = 30;
constexpr int kFiltersPageHeight = 240;
constexpr int kSortingPageHeight = 150;
constexpr int kPanelButtonWidth = 128;

// Messages of the page selectors and the panel buttons.
constexpr int kCaptionMessage = 194;
constexpr int kPageMessages[] = {128, 129, 130};
constexpr int kResetMessage = 132;
constexpr int kPanelMessages[] = {133, 136, 137};
constexpr int kListedCardsMessage = 127;

const char *const kPageNames[] = {"SBPageCards", "SBPageFilters", "SBPageSorting"};
const char *const kPanelNames[] = {"SBGeneral", "SBAbilities", "SBSets"};

} // namespace

const std::array<int, 5> &TfmStories::ListedSortKeys() {
    static const std::array<int, 5> keys = {TSortKey::skNone, TSortKey::skExtension,
                                            TSortKey::skCardNumber, TSortKey::skTitle,
                                            TSortKey::skIllustrator};
    return keys;
}

const std::array<int, 7> &TfmStories::MenuColumns() {
    static const std::array<int, 7> columns = {
        TGridColumn::gcIDIcon, TGridColumn::gcIDCaption,     TGridColumn::gcExtensionName,
        TGridColumn::gcTitle,  TGridColumn::gcOwnedQuantity, TGridColumn::gcIllustrator,
        TGridColumn::gcNothing};
    return columns;
}

TfmStories::TfmStories(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twStories, "Stories", true, kCaptionMessage, parent) {
    setObjectName("fmStories");
    SetResizable(true);
    setMinimumSize(640, 340);

    BuildMenuBar();
    BuildFiltersPage();
    BuildSortingPage();

    m_model = new TCardListModel(context, *context.Config().StoriesGridColumns,
                                 TCardListModel::TActions::StoryBrowser, GridSlotCount, this);
    m_grid = new TCardGrid(context, m_model, ClientPanel());
    m_grid->setObjectName("SGStories");
    // The action column is narrower than the style's smallest section.
    m_grid->horizontalHeader()->setMinimumSectionSize(TCardCellDelegate::StoryActionWidth);
    connect(m_grid, &TCardGrid::ActionClicked, this, [this](int row, int) { RunAction(row); });
    connect(m_grid, &TCardGrid::RowKeyPressed, this, &TfmStories::RunKey);
    connect(m_grid, &TCardGrid::FocusReceived, this, [this] { EmitCurrentCard(); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 1 && section <= GridSlotCount)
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

    PlaceAtHome(QPoint(0, 178), QSize(800, 480));
    ShowPage(TPage::Cards);
    ApplyLanguage();
    ApplyColors();
}

TfmStories::~TfmStories() = default;

// ---------------------------------------------------------------------------------------
// Building

void TfmStories::BuildMenuBar() {
    const TPageBar bar = NewPageBar(ClientPanel(), "PAMenuBar", kPageNames, m_pageButtons,
                                    "LACount", [this](int page) { ShowPage(TPage(page)); });
    m_menuBar = bar.Panel;
    m_countLabel = bar.Count;
}

void TfmStories::BuildFiltersPage() {
    m_filtersPage = new QWidget(ClientPanel());
    m_filtersPage->setObjectName("PAFilters");
    m_resetButton = NewFramedButton(m_filtersPage, "SBReset");
    m_resetButton->setGeometry(4, 4, kPanelButtonWidth, 30);
    connect(m_resetButton, &QAbstractButton::pressed, this,
            [this] { m_resetButton->SetLowered(true); });
    connect(m_resetButton, &QAbstractButton::released, this,
            [this] { m_resetButton->SetLowered(false); });
    connect(m_resetButton, &QAbstractButton::clicked, this, [this] { ResetFilters(); });
    for (int i = 0; i < int(m_panelButtons.size()); ++i) {
        TFlatButton *b = NewFramedButton(m_filtersPage, kPanelNames[i]);
        b->setGeometry(4, 40 + i * 38, kPanelButtonWidth, 32);
        connect(b, &QAbstractButton::clicked, this, [this, i] { ShowFilterPanel(TPanel(i)); });
        m_panelButtons[size_t(i)] = b;
    }
    m_panelArea = new QWidget(m_filtersPage);
    m_panelArea->setObjectName("PAFilterArea");
}

void TfmStories::BuildSortingPage() {
    const std::vector<int> keys(ListedSortKeys().begin(), ListedSortKeys().end());
    m_sortRows =
        new TSortRows(Context(), Context().Config().StorySortEngine(), keys, ClientPanel());
    connect(m_sortRows, &TSortRows::Changed, this, [this] { ApplySort(); });
}

// ---------------------------------------------------------------------------------------
// Layout

void TfmStories::PlaceTitleBar() {
    TToolForm::PlaceTitleBar();
    PlaceControls();
}

void TfmStories::PlaceControls() {
    if (!m_grid)
        return;
    const QRect client = ClientPanel()->rect();
    const int w = client.width();
    PlacePageBar({m_menuBar, m_countLabel}, m_pageButtons, w, kMenuBarHeight);

    const int top = kMenuBarHeight + 2;
    const int available = std::max(0, client.height() - top);
    int pageHeight = 0;
    if (m_page == TPage::Filters)
        pageHeight = std::min(kFiltersPageHeight, available);
    else if (m_page == TPage::Sorting)
        pageHeight = std::min(kSortingPageHeight, available);
    m_filtersPage->setGeometry(0, top, w, pageHeight);
    m_sortRows->setGeometry(0, top, w, pageHeight);
    const int areaLeft = kPanelButtonWidth + 10;
    m_panelArea->setGeometry(areaLeft, 2, std::max(0, w - areaLeft - 4),
                             std::max(0, pageHeight - 4));
    if (m_panel) {
        m_panel->setGeometry(m_panelArea->rect());
        m_panel->Resized();
    }
    const int gridTop = top + pageHeight + (pageHeight ? 2 : 0);
    m_grid->setGeometry(2, gridTop, std::max(0, w - 4), std::max(0, client.height() - gridTop - 2));
}

// ---------------------------------------------------------------------------------------
// Pages and panels

void TfmStories::ShowPage(TPage page) {
    m_page = page;
    m_filtersPage->setVisible(page == TPage::Filters);
    m_sortRows->setVisible(page == TPage::Sorting);
    UpdateSelectors();
    PlaceControls();
    switch (page) {
    case TPage::Cards:
        m_grid->setFocus();
        break;
    case TPage::Filters:
        if (!m_panel)
            ShowFilterPanel(TPanel::General);
        break;
    case TPage::Sorting:
        m_sortRows->Load();
        break;
    }
    ShowCountLabel(int(m_listed.size()));
}

void TfmStories::UpdateSelectors() {
    for (int i = 0; i < int(m_pageButtons.size()); ++i)
        m_pageButtons[size_t(i)]->SetLowered(int(m_page) == i);
    for (int i = 0; i < int(m_panelButtons.size()); ++i)
        m_panelButtons[size_t(i)]->SetLowered(int(m_panelKind) == i);
}

void TfmStories::ShowFilterPanel(TPanel panel) {
    if (panel == m_panelKind || panel == TPanel::None)
        return;
    delete m_panel;
    m_panel = nullptr;
    TdmConfiguration &config = Context().Config();
    TStoryFilters &filters = *config.StoryFilters;
    switch (panel) {
    case TPanel::General:
        m_panel = new TfrStoryCardsGeneralFilter(Context(), filters, m_panelArea);
        break;
    case TPanel::Abilities:
        m_panel = new TfrStoryCardsAbilitiesFilter(
            Context(), filters, config.CardDatabase->StoryAbilities, m_panelArea);
        break;
    case TPanel::Sets:
        m_panel = new TfrStoryCardsSetsFilter(Context(), filters, m_panelArea);
        break;
    case TPanel::None:
        break;
    }
    m_panelKind = panel;
    connect(m_panel, &TfrCustomFilter::FilterChanged, this, &TfmStories::FilterChanged);
    m_panel->setGeometry(m_panelArea->rect());
    m_panel->Initialize();
    m_panel->show();
    UpdateSelectors();
}

void TfmStories::ResetFilters() {
    Context().Config().StoryFilters->ResetAll();
    if (m_panel)
        m_panel->LoadFromSettings();
    FilterChanged();
}

void TfmStories::FilterChanged() {
    m_timer->start();
}

// ---------------------------------------------------------------------------------------
// Sorting

void TfmStories::ApplySort() {
    TdmConfiguration &config = Context().Config();
    try {
        config.SaveStorySort();
    } catch (const std::exception &) {
        // The order still changes for this run; the file keeps the previous one.
    }
    SortStoryCards(*config.CardDatabase, config.StorySortEngine());
    RefreshList();
}

// ---------------------------------------------------------------------------------------
// The list

void TfmStories::RefreshList() {
    m_timer->stop();
    const TCardInfoItem *remembered = CurrentCard();
    TCardFilterEngine engine;
    TdmConfiguration &config = Context().Config();
    config.StoryFilters->BuildEngine(engine);
    TCardList accepted;
    engine.Select(config.CardDatabase->StoryCards, accepted);
    m_listed.assign(accepted.begin(), accepted.end());
    m_model->SetCards({m_listed.begin(), m_listed.end()});
    const int row = remembered ? m_model->RowOf(remembered) : -1;
    m_grid->SelectRow(row >= 0 ? row : 0);
    if (row < 0)
        m_grid->scrollToTop();
    ShowCountLabel(int(m_listed.size()));
    EmitCurrentCard();
}

void TfmStories::RefreshDeckCounts() {
    m_model->RefreshDeckCounts();
}

void TfmStories::RefreshHeaders() {
    m_grid->RefreshHeaders();
}

TCardInfoItem *TfmStories::CurrentCard() const {
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.row() >= int(m_listed.size()))
        return nullptr;
    return m_listed[size_t(current.row())];
}

void TfmStories::EmitCurrentCard() {
    if (isVisible())
        emit CurrentCardChanged(CurrentCard());
}

void TfmStories::ShowCountLabel(int count) {
    m_countLabel->setText(ToQ(FormatMsg(Context().Msg(kListedCardsMessage), {count})));
    m_countLabel->setAccessibleName(m_countLabel->text());
}

// ---------------------------------------------------------------------------------------
// Grid clicks

void TfmStories::RunAction(int row) {
    if (row < 0 || row >= int(m_listed.size()) || !m_editing)
        return;
    TCardInfoItem *card = m_listed[size_t(row)];
    if (card->DeckSelection <= 0)
        m_editing->AddStory(card);
    else
        m_editing->RemoveStory(card);
    RefreshDeckCounts();
}

void TfmStories::RunKey(int row, TRowKey key, int digit) {
    if (row < 0 || row >= int(m_listed.size()) || !m_editing)
        return;
    TCardInfoItem *card = m_listed[size_t(row)];
    const bool inDeck = card->DeckSelection > 0;
    bool add = false, remove = false;
    switch (key) {
    case TRowKey::Digit:
        add = digit == 1;
        remove = digit == 0;
        break;
    case TRowKey::StepUp:
    case TRowKey::Insert:
    case TRowKey::Activate:
        add = true;
        break;
    case TRowKey::StepDown:
    case TRowKey::Remove:
        remove = true;
        break;
    }
    if ((add && !inDeck) || (remove && inDeck))
        RunAction(row);
}

void TfmStories::ChooseColumn(int column, QPoint globalPos) {
    if (column < 1 || column > GridSlotCount)
        return;
    const int slot = column - 1;
    TGridColumnData &layout = *Context().Config().StoriesGridColumns;
    const int chosen = ChooseGridColumn(this, Context().Colors(), Context().Language(),
                                        MenuColumns(), layout.Column(slot), globalPos);
    if (chosen < 0)
        return;
    layout.SetColumn(slot, chosen);
    try {
        Context().Config().SaveStoriesGridColumns();
    } catch (const std::exception &) {
        // The layout still changes for this run.
    }
    RefreshHeaders();
    m_grid->viewport()->update();
    emit GridLayoutChanged();
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmStories::ApplyLanguage() {
    TToolForm::ApplyLanguage();
    if (!m_grid)
        return;
    for (size_t i = 0; i < m_pageButtons.size(); ++i) {
        m_pageButtons[i]->setText(Context().QMsg(kPageMessages[i]));
        m_pageButtons[i]->setAccessibleName(Context().QMsg(kPageMessages[i]));
    }
    m_resetButton->setText(Context().QMsg(kResetMessage));
    m_resetButton->setAccessibleName(Context().QMsg(kResetMessage));
    for (size_t i = 0; i < m_panelButtons.size(); ++i) {
        m_panelButtons[i]->setText(Context().QMsg(kPanelMessages[i]));
        m_panelButtons[i]->setAccessibleName(Context().QMsg(kPanelMessages[i]));
    }
    m_sortRows->ApplyLanguage();
    m_grid->setAccessibleName(Context().QMsg(kCaptionMessage));
    if (m_panel)
        m_panel->ApplyLanguage();
    RefreshHeaders();
    ShowCountLabel(int(m_listed.size()));
    PlaceControls();
}

void TfmStories::ApplyColors() {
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
    if (m_panel)
        m_panel->ApplyColors();
}
