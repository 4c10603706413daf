/*
 * Builds the card browser on the shared browser base. CardsForm describes its window, pages,
 * filter panels, sort keys and grid, and the overrides supply the filter panels, the selection and
 * sorting of the deck cards, and the saving of sort levels and grid layout through the
 * configuration. Grid action cells and row keys become edits through the deck editing interface,
 * each followed by a refresh of the deck counts. The statistics view is built on the first show of
 * its page, and while that page is current the listed-count refresh recomputes the statistics
 * instead.
 */
#include "browse/ufmCards.h"

#include "app/uUiContext.h"
#include "browse/uSavedFiltersButton.h"
#include "browse/ufrDeckCardsAbilitiesFilter.h"
#include "browse/ufrDeckCardsAttributesFilter.h"
#include "browse/ufrDeckCardsGeneralFilter.h"
#include "browse/ufrDeckCardsSetsFilter.h"
#include "browse/ufrDeckCardsTextsFilter.h"
#include "deck/uDeckEditing.h"
#include "deck/uDeckSession.h"
#include "grid/uStatisticsView.h"
#include "uCardColumns.h"
#include "uFilterClasses.h"
#include "uSortClasses.h"
#include "uStatsClasses.h"
#include "udmConfiguration.h"

#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Every sort key from 0 to SortKeyCount - 1 and every grid column from 0 to GridColumnCount - 1 is
// offered, in numeric order, so both lists are filled by iota; a count of 4 would give 0, 1, 2, 3.
TCardBrowserBase::TForm CardsForm(TdmConfiguration &config) {
    std::vector<int> keys(SortKeyCount);
    std::iota(keys.begin(), keys.end(), 0);
    std::vector<int> columns(GridColumnCount);
    std::iota(columns.begin(), columns.end(), 0);
    return {
        .Which = TToolWindow::twCards,
        .Section = "DeckCards",
        .CaptionMessage = 126,
        .Name = "fmCards",
        .MinimumSize = QSize(640, 340),
        .Home = QRect(0, 241, 800, 520),
        .Pages = {{128, "SBPageCards"},
                  {129, "SBPageFilters"},
                  {130, "SBPageSorting"},
                  {131, "SBPageStatistics"}},
        .Panels = {{133, "SBGeneral"},
                   {134, "SBAttributes"},
                   {135, "SBTexts"},
                   {136, "SBAbilities"},
                   {137, "SBSets"}},
        .SortEngine = &config.CardSortEngine(),
        .SortKeys = std::move(keys),
        .Layout = config.CardGridColumns.get(),
        .Actions = TCardListModel::TActions::Browser,
        .SlotCount = TCardListModel::SlotCount,
        .MinimumSectionSize = 0,
        .MenuColumns = std::move(columns),
        .GridName = "SGCards",
    };
}

} // namespace

TfmCards::TfmCards(TUiContext &context, QWidget *parent)
    : TCardBrowserBase(context, CardsForm(context.Config()), parent) {
    // The statistics view (its grid and three charts) is built when first shown, not at
    // start-up; its page is an empty frame until then.
    m_statsPage = new QWidget;
    m_statsPage->setObjectName("PAStatistics");
    // The layout has no margins so the view added later fills the page; OwnPageShown adds the view
    // to this layout, so it must exist before the page is first shown.
    auto *layout = new QVBoxLayout(m_statsPage);
    layout->setContentsMargins(0, 0, 0, 0);
    AddOwnPage(m_statsPage);

    // The button edits the same card filters the panels edit, and a recalled state is handed on
    // through FiltersReplaced.
    m_savedFilters = new TSavedFiltersButton(context, *context.Config().CardFilters);
    AddFilterTool(m_savedFilters);
    connect(m_savedFilters, &TSavedFiltersButton::Recalled, this, [this] { FiltersReplaced(); });
    // With the deck membership filter on, a change of the deck changes the list.
    connect(&context.DeckSession(), &TDeckSession::DeckChanged, this, [this] {
        // While the membership filter is off, a deck change cannot alter which cards pass, so the
        // list is left alone.
        if (Context().Config().CardFilters->DeckSelection.IsActive())
            FilterChanged();
    });
}

TfmCards::~TfmCards() = default;

// Sets, None and any value outside the enum all fall through to the sets panel, so a panel is
// always returned.
TfrCustomFilter *TfmCards::NewFilterPanel(int panel, QWidget *area) {
    TCardFilters &filters = *Context().Config().CardFilters;
    switch (TPanel(panel)) {
    case TPanel::General:
        return new TfrDeckCardsGeneralFilter(Context(), filters, area);
    case TPanel::Attributes:
        return new TfrDeckCardsAttributesFilter(Context(), filters, area);
    case TPanel::Texts:
        return new TfrDeckCardsTextsFilter(Context(), filters, area);
    case TPanel::Abilities:
        return new TfrDeckCardsAbilitiesFilter(Context(), filters, area);
    case TPanel::Sets:
    case TPanel::None:
        break;
    }
    return new TfrDeckCardsSetsFilter(Context(), filters, area);
}

void TfmCards::ResetFilterSettings() {
    Context().Config().CardFilters->ResetAll();
}

// A fresh engine is built from the current filter settings on each call, then run over the
// database's deck cards to fill accepted.
void TfmCards::SelectCards(TCardList &accepted) const {
    TdmConfiguration &config = Context().Config();
    TCardFilterEngine engine;
    config.CardFilters->BuildEngine(engine);
    engine.Select(config.CardDatabase->DeckCards, accepted);
}

void TfmCards::SaveSortLevels() {
    Context().Config().SaveCardSort();
}

void TfmCards::SortCards() {
    TdmConfiguration &config = Context().Config();
    SortDeckCards(*config.CardDatabase, config.CardSortEngine());
}

void TfmCards::SaveGridLayout() {
    Context().Config().SaveCardGridColumns();
}

// ---------------------------------------------------------------------------------------
// Grid clicks and keys

void TfmCards::RunAction(int row, int action) {
    // row must be a valid index into ListedCards; it is not checked here.
    IDeckEditing &editing = *DeckEditing();
    TCardInfoItem *card = ListedCards()[size_t(row)];
    switch (action) {
    // Actions 0 to 2 give quantities 1 to 3 through action + 1; any other action returns before
    // the deck counts are refreshed.
    case 0:
    case 1:
    case 2:
        editing.SetDeckQuantity(card, action + 1);
        break;
    case 3:
        editing.AddToScratchPad(card);
        break;
    case 4:
        editing.RemoveFromDeck(card);
        break;
    default:
        return;
    }
    RefreshDeckCounts();
}

void TfmCards::RunKey(int row, TRowKey key, int digit) {
    TCardInfoItem *card = ListedCards()[size_t(row)];
    // The held count may be zero or below; std::max treats that as zero when stepping up.
    const int held = card->DeckSelection;
    switch (key) {
    case TRowKey::Digit:
        // Digits outside 1 to 3 are ignored.
        if (digit >= 1 && digit <= 3)
            RunAction(row, digit - 1);
        break;
    case TRowKey::StepUp:
    case TRowKey::Insert:
    case TRowKey::Activate:
        // Stepping up stops at MaxSteppedQuantity: held 0 sets 1, held 2 sets 3, and a card
        // already at the maximum is left as it is.
        if (held < MaxSteppedQuantity) {
            DeckEditing()->SetDeckQuantity(card, std::max(held, 0) + 1);
            RefreshDeckCounts();
        }
        break;
    case TRowKey::StepDown:
        // Stepping down from 1 removes the card instead of setting 0; at 0 or below nothing
        // happens.
        if (held > 1) {
            DeckEditing()->SetDeckQuantity(card, held - 1);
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

// ---------------------------------------------------------------------------------------
// Statistics

void TfmCards::OwnPageShown(TPage page) {
    // The view is created once, inside the page's layout, and every later show of the page only
    // gives its grid the focus.
    if (page != TPage::Statistics)
        return;
    if (!m_stats) {
        m_stats = new TStatisticsView(Context(), m_statsPage);
        m_statsPage->layout()->addWidget(m_stats);
        m_stats->show();
    }
    m_stats->Grid()->setFocus();
}

void TfmCards::ShowListedCount() {
    // ComputeStatistics writes into m_stats, so the base count is shown until the view exists.
    if (Page() == TPage::Statistics && m_stats)
        ComputeStatistics();
    else
        TCardBrowserBase::ShowListedCount();
}

// The listed cards are copied into a TCardList for the statistics, and the count label shows the
// statistics' total card count instead of the base's listed count.
void TfmCards::ComputeStatistics() {
    TCardStats stats;
    TCardList listed;
    for (TCardInfoItem *card : ListedCards())
        listed.Add(card);
    stats.Compute(listed);
    ShowCountLabel(stats.Total().TotalCards());
    m_stats->SetStats(stats);
}

void TfmCards::ApplyLanguageToOwnPages() {
    // The view exists only once the statistics page has been shown.
    if (m_stats)
        m_stats->ApplyLanguage();
    if (m_savedFilters)
        m_savedFilters->ApplyLanguage();
}

void TfmCards::ApplyColorsToOwnPages() {
    // Only the statistics view takes the theme colours here; the saved filters button is not
    // recoloured.
    if (m_stats)
        m_stats->ApplyColors();
}
