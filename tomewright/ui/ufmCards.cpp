/*
 * Implements the card browser window. Its menu bar holds four page selectors and a count label,
 * and below it is a page area whose height depends on the page. Under that sits a TCardGrid over a
 * TCardListModel with an action column. Filter panels edit the configuration's card filters and
 * restart a single-shot timer, whose timeout runs RefreshList. RefreshList rebuilds the filter
 * engine, selects from the deck cards, resets the model and keeps the current card selected when
 * it is still listed. Sort changes are saved, the database is re-sorted, and the list is
 * refreshed. Clicks in column 0 run deck actions, and clicks on chooser headers change the column
 * layout.
 */
#include "ufmCards.h"

#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uBitmapCache.h"
#include "uCardCellDelegate.h"
#include "uCardColumns.h"
#include "uCardGrid.h"
#include "uCardListModel.h"
#include "uDeckEditing.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uSortClasses.h"
#include "uStatisticsView.h"
#include "uTextBridge.h"
#include "uThemedMenu.h"
#include "uUiContext.h"
#include "udmConfiguration.h"
#include "ufrDeckCardsAbilitiesFilter.h"
#include "ufrDeckCardsAttributesFilter.h"
#include "ufrDeckCardsGeneralFilter.h"
#include "ufrDeckCardsSetsFilter.h"
#include "ufrDeckCardsTextsFilter.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Heights of the page area above the grid; the statistics page takes all the height.
constexpr int kMenuBarHeight = 30;
// The filters and sorting pages take these heights, or less in a shorter window; the cards page
// takes none.
constexpr int kFiltersPageHeight = 240;
constexpr int kSortingPageHeight = 150;
constexpr int kPanelButtonWidth = 128;

// Messages of the page selectors, the panel buttons and the sort rows.
constexpr int kPageMessages[] = {128, 129, 130, 131};
constexpr int kResetMessage = 132;
constexpr int kPanelMessages[] = {133, 134, 135, 136, 137};
constexpr int kFirstSortMessage = 138;
constexpr int kAscendingHint = 142;
constexpr int kDescendingHint = 143;
constexpr int kListedCardsMessage = 127;

// Indexed in the same order as TPage, 0 to 3.
const char *const kPageNames[] = {"SBPageCards", "SBPageFilters", "SBPageSorting",
                                  "SBPageStatistics"};
const char *const kPanelNames[] = {"SBGeneral", "SBAttributes", "SBTexts", "SBAbilities", "SBSets"};

TFlatButton *NewSelector(QWidget *parent, const char *name) {
    auto *b = new TFlatButton(parent);
    b->setObjectName(name);
    b->SetFramed(true);
    b->setFocusPolicy(Qt::StrongFocus);
    SetPixelFont(b, 12, true);
    return b;
}

} // namespace

TfmCards::TfmCards(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twCards, "DeckCards", true, 126, parent) {
    setObjectName("fmCards");
    SetResizable(true);
    setMinimumSize(780, 400);

    // The pages are built before the grid. PlaceControls returns early while m_grid is null, so a
    // resize during building does nothing.
    BuildMenuBar();
    BuildFiltersPage();
    BuildSortingPage();

    // The model uses the configuration's shared card grid layout and starts with the action
    // column, so layout slot n is model column n+1.
    m_model = new TCardListModel(context, *context.Config().CardGridColumns, true, this);
    m_grid = new TCardGrid(context, m_model, ClientPanel());
    m_grid->setObjectName("SGCards");
    // Mouse presses and releases on the grid's cells come to eventFilter, which turns clicks in
    // column 0 into deck actions.
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Only sections 1..SlotCount map to layout slots; section 0 is the action column and opens
        // no menu.
        if (section >= 1 && section <= TCardListModel::SlotCount)
            ChooseColumn(section, QCursor::pos());
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // A row change is announced only while the grid has focus.
        if (m_grid->hasFocus())
            EmitCurrentCard();
    });

    m_timer = new QTimer(this);
    m_timer->setObjectName("TMFilterChange");
    m_timer->setSingleShot(true);
    // Each FilterChanged restarts this timer, so a burst of filter edits causes one refresh,
    // RefreshDelay after the last edit.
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
    m_menuBar = new TEZTexturePanel(ClientPanel());
    m_menuBar->setObjectName("PAMenuBar");
    m_menuBar->SetBevelOuter(TBevelCut::bvNone);
    for (int i = 0; i < 4; ++i) {
        m_pageButtons[size_t(i)] = NewSelector(m_menuBar, kPageNames[i]);
        // i is captured by value, so each selector shows its own page.
        connect(m_pageButtons[size_t(i)], &QAbstractButton::clicked, this,
                [this, i] { ShowPage(TPage(i)); });
    }
    m_countLabel = NewTransparentLabel(m_menuBar);
    m_countLabel->setObjectName("LACount");
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetPixelFont(m_countLabel, 12, true);
    m_menuBar->SetShadeKind(m_countLabel, TShadeKind::skText);
}

void TfmCards::BuildFiltersPage() {
    m_filtersPage = new QWidget(ClientPanel());
    m_filtersPage->setObjectName("PAFilters");
    m_resetButton = NewSelector(m_filtersPage, "SBReset");
    m_resetButton->setGeometry(4, 4, kPanelButtonWidth, 30);
    // The reset button looks lowered only while it is held down.
    connect(m_resetButton, &QAbstractButton::pressed, this,
            [this] { m_resetButton->SetLowered(true); });
    connect(m_resetButton, &QAbstractButton::released, this,
            [this] { m_resetButton->SetLowered(false); });
    connect(m_resetButton, &QAbstractButton::clicked, this, [this] { ResetFilters(); });
    for (int i = 0; i < 5; ++i) {
        TFlatButton *b = NewSelector(m_filtersPage, kPanelNames[i]);
        // The five panel buttons are spaced 38 pixels apart, at y = 40, 78, 116, 154 and 192.
        b->setGeometry(4, 40 + i * 38, kPanelButtonWidth, 32);
        connect(b, &QAbstractButton::clicked, this, [this, i] { ShowFilterPanel(TPanel(i)); });
        m_panelButtons[size_t(i)] = b;
    }
    m_panelArea = new QWidget(m_filtersPage);
    m_panelArea->setObjectName("PAFilterArea");
}

void TfmCards::BuildSortingPage() {
    m_sortingPage = new QWidget(ClientPanel());
    m_sortingPage->setObjectName("PASorting");
    for (int level = 0; level < SortLevelCount; ++level) {
        const size_t l = size_t(level);
        // Sort rows are 34 pixels apart, starting at y = 8.
        const int y = 8 + level * 34;
        m_sortLabels[l] = NewTransparentLabel(m_sortingPage);
        m_sortLabels[l]->setObjectName(QStringLiteral("LASort%1").arg(level + 1));
        m_sortLabels[l]->setGeometry(12, y, 190, 24);
        SetPixelFont(m_sortLabels[l], 12, true);
        auto *keys = new QComboBox(m_sortingPage);
        keys->setObjectName(QStringLiteral("CBSort%1").arg(level + 1));
        keys->setGeometry(206, y, 240, 24);
        keys->setMaxVisibleItems(SortKeyCount);
        m_sortLabels[l]->setBuddy(keys);
        connect(keys, &QComboBox::currentIndexChanged, this, [this, level, keys](int index) {
            // Changes made while LoadSortLevels or ApplyLanguage fill the boxes are ignored, as is
            // index -1 from a cleared box.
            if (m_loadingSort || index < 0)
                return;
            // The item data holds the sort key number, which the engine stores as uint8_t.
            Context().Config().CardSortEngine().SetKey(level,
                                                       uint8_t(keys->itemData(index).toInt()));
            ApplySort();
        });
        m_sortKeys[l] = keys;
        // The lambda runs at once within this iteration, so capturing level and y by reference is
        // enough here. The connected slot copies level.
        const auto newDirection = [&](const char *name, const char *word, bool descending) {
            auto *b = new TGlyphButton(m_sortingPage);
            b->setObjectName(QStringLiteral("%1%2").arg(name).arg(level + 1));
            b->setFocusPolicy(Qt::StrongFocus);
            b->setGeometry(descending ? 506 : 458, y, 42, 23);
            b->SetHoverGlow(true);
            // LoadSortLevels reads this word to build the names of the button's pictures.
            b->setProperty("tw_word", word);
            connect(b, &QAbstractButton::clicked, this,
                    [this, level, descending] { SetSortDirection(level, descending); });
            return b;
        };
        m_ascending[l] = newDirection("SBAscending", "ASCENDING", false);
        m_descending[l] = newDirection("SBDescending", "DESCENDING", true);
    }
}

// ---------------------------------------------------------------------------------------
// Layout

void TfmCards::PlaceTitleBar() {
    TToolForm::PlaceTitleBar();
    PlaceControls();
}

void TfmCards::PlaceControls() {
    // Returns early while the constructor has not yet created the grid.
    if (!m_grid)
        return;
    const QRect client = ClientPanel()->rect();
    const int w = client.width();
    m_menuBar->setGeometry(0, 0, w, kMenuBarHeight);
    int x = 4;
    for (TFlatButton *b : m_pageButtons) {
        // Each selector is at least 96 pixels wide, or its text width plus 16. For example, four
        // 96-pixel buttons end at x = 404, and the count label then starts at 412 with width w -
        // 420.
        const int bw = std::max(96, b->sizeHint().width() + 16);
        b->setGeometry(x, 3, bw, kMenuBarHeight - 6);
        x += bw + 4;
    }
    m_countLabel->setGeometry(x + 8, 0, std::max(0, w - x - 16), kMenuBarHeight);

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
    // Both pages get the same rectangle; only the visible one is seen.
    m_filtersPage->setGeometry(0, top, w, pageHeight);
    m_sortingPage->setGeometry(0, top, w, pageHeight);
    if (m_stats)
        m_stats->setGeometry(0, top, w, pageHeight);
    const int areaLeft = kPanelButtonWidth + 10;
    // The filter panel area starts 138 pixels in, to the right of the 128-pixel panel buttons, and
    // is 4 pixels shorter than the page.
    m_panelArea->setGeometry(areaLeft, 2, std::max(0, w - areaLeft - 4),
                             std::max(0, pageHeight - 4));
    if (m_panel) {
        m_panel->setGeometry(m_panelArea->rect());
        m_panel->Resized();
    }
    // With no page area the grid starts at 32. On the filters page it starts at 32 + 240 + 2 =
    // 274.
    const int gridTop = top + pageHeight + (pageHeight ? 2 : 0);
    m_grid->setGeometry(2, gridTop, std::max(0, w - 4), std::max(0, client.height() - gridTop - 2));
    // The statistics view takes the whole height below the menu bar, so the grid is hidden there.
    m_grid->setVisible(m_page != TPage::Statistics);
}

// ---------------------------------------------------------------------------------------
// Pages and panels

void TfmCards::ShowPage(TPage page) {
    m_page = page;
    m_filtersPage->setVisible(page == TPage::Filters);
    m_sortingPage->setVisible(page == TPage::Sorting);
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
        // The first visit to the filters page builds the General panel.
        if (!m_panel)
            ShowFilterPanel(TPanel::General);
        ShowCountLabel(int(m_listed.size()));
        break;
    case TPage::Sorting:
        LoadSortLevels();
        ShowCountLabel(int(m_listed.size()));
        break;
    case TPage::Statistics:
        // ComputeStatistics also sets the count label, from the statistics' total.
        ComputeStatistics();
        m_stats->Grid()->setFocus();
        break;
    }
}

void TfmCards::UpdateSelectors() {
    // A lowered selector marks the current page or filter panel.
    for (int i = 0; i < 4; ++i)
        m_pageButtons[size_t(i)]->SetLowered(int(m_page) == i);
    for (int i = 0; i < 5; ++i)
        m_panelButtons[size_t(i)]->SetLowered(int(m_panelKind) == i);
}

void TfmCards::ShowFilterPanel(TPanel panel) {
    // Choosing the shown panel again, or None, does nothing, so the panel is not rebuilt.
    if (panel == m_panelKind || panel == TPanel::None)
        return;
    // Only one filter panel exists at a time; the old one is deleted before the new one is built.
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
    // Each new panel's changes restart the refresh timer.
    connect(m_panel, &TfrCustomFilter::FilterChanged, this, &TfmCards::FilterChanged);
    m_panel->setGeometry(m_panelArea->rect());
    m_panel->Initialize();
    m_panel->show();
    UpdateSelectors();
}

void TfmCards::ResetFilters() {
    // Filters of every panel are reset in the configuration. Only the shown panel has to reload
    // its controls.
    Context().Config().CardFilters->ResetAll();
    if (m_panel)
        m_panel->LoadFromSettings();
    // The list follows through the refresh timer, like any other filter change.
    FilterChanged();
}

void TfmCards::FilterChanged() {
    m_timer->start();
}

// ---------------------------------------------------------------------------------------
// Sorting

void TfmCards::LoadSortLevels() {
    // Guards against the combo box signals that setCurrentIndex fires below.
    m_loadingSort = true;
    const TCardSortEngine &engine = Context().Config().CardSortEngine();
    for (int level = 0; level < SortLevelCount; ++level) {
        QComboBox *keys = m_sortKeys[size_t(level)];
        const int index = keys->findData(int(engine.Key(level)));
        // A key missing from the box falls back to the first item.
        keys->setCurrentIndex(index >= 0 ? index : 0);
        const bool descending = engine.Direction(level) == TSortDirection::sdDescending;
        const TBitmapCache &bitmaps = Context().Bitmaps();
        for (TGlyphButton *b : {m_ascending[size_t(level)], m_descending[size_t(level)]}) {
            const std::string word = b->property("tw_word").toString().toStdString();
            // True for the button matching the engine's direction. For a descending level, the
            // ascending button gives false == true, which is false.
            const bool selected = (b == m_descending[size_t(level)]) == descending;
            const QPixmap &up = bitmaps.Bitmap("B4223_" + word + "_UP");
            const QPixmap &down = bitmaps.Bitmap("B4223_" + word + "_DOWN");
            // The selected button shows its down picture in both states, so the chosen direction
            // looks pressed.
            b->SetPictures(selected ? down : up, down);
            b->setChecked(selected);
        }
    }
    m_loadingSort = false;
}

void TfmCards::SetSortDirection(int level, bool descending) {
    TCardSortEngine &engine = Context().Config().CardSortEngine();
    const uint8_t wanted = descending ? TSortDirection::sdDescending : TSortDirection::sdAscending;
    // The same direction again changes nothing and does not re-sort.
    if (engine.Direction(level) == wanted)
        return;
    engine.SetDirection(level, wanted);
    // Reloads so the button pictures follow the new direction.
    LoadSortLevels();
    ApplySort();
}

void TfmCards::ApplySort() {
    TdmConfiguration &config = Context().Config();
    try {
        // A failed save is swallowed, so the new order still applies in this run.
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
    // Stops a pending timer refresh so the list is not rebuilt twice.
    m_timer->stop();
    ++m_refreshCount;
    // Read before the model reset, which loses the current index.
    const TCardInfoItem *remembered = CurrentCard();
    TCardFilterEngine engine;
    TdmConfiguration &config = Context().Config();
    config.CardFilters->BuildEngine(engine);
    TCardList accepted;
    engine.Select(config.CardDatabase->DeckCards, accepted);
    m_listed.assign(accepted.begin(), accepted.end());
    m_model->SetCards({m_listed.begin(), m_listed.end()});
    const int row = remembered ? m_model->RowOf(remembered) : -1;
    // When the remembered card is gone, the first row is selected and the view goes to the top.
    // With no cards, row 0 is the model's empty row.
    m_grid->SelectRow(row >= 0 ? row : 0);
    if (row < 0)
        m_grid->scrollToTop();
    if (m_page == TPage::Statistics)
        ComputeStatistics();
    else
        ShowCountLabel(int(m_listed.size()));
    // Only callers that ask for it announce the current card, and only when the window is visible.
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
    // The empty row of an empty list gives row 0 >= size 0, so it returns nullptr.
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
    // On the statistics page the label shows the total copies counted by the statistics, not the
    // number of listed rows.
    ShowCountLabel(stats.Total().TotalCards());
    m_stats->SetStats(stats);
}

// ---------------------------------------------------------------------------------------
// Grid clicks

void TfmCards::RunAction(int row, int action) {
    // An invalid row, or no deck editing object yet, leaves everything unchanged.
    if (row < 0 || row >= int(m_listed.size()) || !m_editing)
        return;
    TCardInfoItem *card = m_listed[size_t(row)];
    switch (action) {
    case 0:
    case 1:
    case 2:
        // Actions 0, 1 and 2 set the deck quantity to 1, 2 and 3.
        m_editing->SetDeckQuantity(card, action + 1);
        break;
    case 3:
        m_editing->AddToScratchPad(card);
        break;
    case 4:
        m_editing->RemoveFromDeck(card);
        break;
    default:
        // Any other action number returns without repainting the counts.
        return;
    }
    // The rows whose deck count changed have their action cells repainted.
    RefreshDeckCounts();
}

void TfmCards::ChooseColumn(int column, QPoint globalPos) {
    if (column < 1 || column > TCardListModel::SlotCount)
        return;
    TThemedMenu menu(this);
    menu.setObjectName("PMColumns");
    menu.SetColors(GridMenuColors(Context().Colors().ClientArea));
    // Model column 1 is layout slot 0, because column 0 holds the actions.
    const int slot = column - 1;
    TGridColumnData &layout = *Context().Config().CardGridColumns;
    // Every grid column is offered, with the one now in the slot checked and its identifier in the
    // action's data.
    for (int id = 0; id < GridColumnCount; ++id) {
        QAction *a = menu.addAction(ToQ(GridColumnName(id, Context().Language())));
        a->setCheckable(true);
        a->setChecked(layout.Column(slot) == id);
        a->setData(id);
    }
    QAction *chosen = menu.exec(globalPos);
    // A dismissed menu leaves the layout unchanged.
    if (!chosen)
        return;
    layout.SetColumn(slot, chosen->data().toInt());
    try {
        // A failed save is swallowed; the column change still applies in this run.
        Context().Config().SaveCardGridColumns();
    } catch (const std::exception &) {
        // The layout still changes for this run.
    }
    RefreshHeaders();
    m_grid->viewport()->update();
    // Lets other grids that share this layout follow the change.
    emit GridLayoutChanged();
}

bool TfmCards::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A release counts only after a press in the viewport, so a drag that starts elsewhere
            // runs no action.
            m_gridPressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_gridPressed) {
            m_gridPressed = false;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint pos = mouse->position().toPoint();
            const QModelIndex index = m_grid->indexAt(pos);
            if (mouse->button() == Qt::LeftButton && index.isValid() && index.column() == 0) {
                const QRect cell = m_grid->visualRect(index);
                // The click's x position within the cell, measured from the cell's left edge,
                // picks the action slot.
                RunAction(index.row(), TCardCellDelegate::ActionAt(pos.x() - cell.left()));
            }
        }
    }
    // The event is never consumed here, so the grid still selects the row.
    return TToolForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmCards::ApplyLanguage() {
    TToolForm::ApplyLanguage();
    // Returns early when called before the controls exist.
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
    // Clearing and refilling the boxes fires currentIndexChanged, which must not be written to the
    // sort engine.
    m_loadingSort = true;
    for (int level = 0; level < SortLevelCount; ++level) {
        const size_t l = size_t(level);
        const QString caption = Context().QMsg(kFirstSortMessage + level);
        m_sortLabels[l]->setText(caption);
        QComboBox *keys = m_sortKeys[l];
        keys->setAccessibleName(caption);
        const int kept = keys->currentIndex();
        keys->clear();
        for (int key = 0; key < SortKeyCount; ++key)
            keys->addItem(ToQ(SortKeyTable[key].Captions[Context().Language()]), key);
        // The kept index keeps the box pointing somewhere. LoadSortLevels then sets the engine's
        // key.
        keys->setCurrentIndex(kept);
        m_ascending[l]->setToolTip(Context().QMsg(kAscendingHint));
        m_ascending[l]->setAccessibleName(Context().QMsg(kAscendingHint) + ' ' +
                                          QString::number(level + 1));
        m_descending[l]->setToolTip(Context().QMsg(kDescendingHint));
        m_descending[l]->setAccessibleName(Context().QMsg(kDescendingHint) + ' ' +
                                           QString::number(level + 1));
    }
    m_loadingSort = false;
    LoadSortLevels();
    m_grid->setAccessibleName(Context().QMsg(126));
    if (m_stats)
        m_stats->ApplyLanguage();
    if (m_panel)
        m_panel->ApplyLanguage();
    // Header texts follow the new language.
    RefreshHeaders();
    if (m_page == TPage::Statistics)
        ComputeStatistics();
    else
        ShowCountLabel(int(m_listed.size()));
    // Selector widths follow the new texts, so the layout is redone.
    PlaceControls();
}

void TfmCards::ApplyColors() {
    TToolForm::ApplyColors();
    // Returns early when called before the controls exist.
    if (!m_grid)
        return;
    const TColorManager &colors = Context().Colors();
    ApplyColorSet(colors.MenuBar, {m_menuBar, m_countLabel});
    std::vector<QWidget *> labels(m_sortLabels.begin(), m_sortLabels.end());
    ApplyColorSet(colors.ClientArea, labels);
    for (TFlatButton *b : m_pageButtons)
        ApplyColorSet(colors.MenuBar, {b});
    ApplyColorSet(colors.ClientArea, {m_resetButton});
    for (TFlatButton *b : m_panelButtons)
        ApplyColorSet(colors.ClientArea, {b});
    // The grid also repaints its header, whose sections are painted from the palette.
    m_grid->ApplyColors();
    if (m_stats)
        m_stats->ApplyColors();
    if (m_panel)
        m_panel->ApplyColors();
}
