/*
 * Builds the story browser on the shared browser base, with three pages, three filter panels, a
 * restricted list of sort keys and a fixed column menu. Selection runs the story filters over the
 * database's story cards, sorting uses the story sort engine, and sort levels and grid layout are
 * saved through the configuration. Every grid action and row key comes down to toggling the
 * story's membership in the current deck, followed by a refresh of the deck counts.
 */
#include "browse/ufmStories.h"

#include "app/uUiContext.h"
#include "browse/ufrStoryCardsAbilitiesFilter.h"
#include "browse/ufrStoryCardsGeneralFilter.h"
#include "browse/ufrStoryCardsSetsFilter.h"
#include "deck/uDeckEditing.h"
#include "grid/uCardCellDelegate.h"
#include "uCardColumns.h"
#include "uFilterClasses.h"
#include "uSortClasses.h"
#include "udmConfiguration.h"

namespace {

// The pages and panels it shares with the card browser use the same message numbers and object
// names; the form copies the sort keys and the menu columns out of the static arrays.
TCardBrowserBase::TForm StoriesForm(TdmConfiguration &config) {
    return {
        .Which = TToolWindow::twStories,
        .Section = "Stories",
        .CaptionMessage = 194,
        .Name = "fmStories",
        .MinimumSize = QSize(640, 340),
        .Home = QRect(0, 178, 800, 480),
        .Pages = {{128, "SBPageCards"}, {129, "SBPageFilters"}, {130, "SBPageSorting"}},
        .Panels = {{133, "SBGeneral"}, {136, "SBAbilities"}, {137, "SBSets"}},
        .SortEngine = &config.StorySortEngine(),
        .SortKeys = {TfmStories::ListedSortKeys().begin(), TfmStories::ListedSortKeys().end()},
        .Layout = config.StoriesGridColumns.get(),
        .Actions = TCardListModel::TActions::StoryBrowser,
        .SlotCount = TfmStories::GridSlotCount,
        // The action column is narrower than the style's smallest section.
        .MinimumSectionSize = TCardCellDelegate::StoryActionWidth,
        .MenuColumns = {TfmStories::MenuColumns().begin(), TfmStories::MenuColumns().end()},
        .GridName = "SGStories",
    };
}

} // namespace

// Kept in a function-local static, so every caller, the form included, reads the same array;
// skNone comes first in the lists.
const std::array<int, 5> &TfmStories::ListedSortKeys() {
    static const std::array<int, 5> keys = {TSortKey::skNone, TSortKey::skExtension,
                                            TSortKey::skCardNumber, TSortKey::skTitle,
                                            TSortKey::skIllustrator};
    return keys;
}

// The column menu offers exactly these seven entries in this order, the last being gcNothing.
const std::array<int, 7> &TfmStories::MenuColumns() {
    static const std::array<int, 7> columns = {
        TGridColumn::gcIDIcon, TGridColumn::gcIDCaption,     TGridColumn::gcExtensionName,
        TGridColumn::gcTitle,  TGridColumn::gcOwnedQuantity, TGridColumn::gcIllustrator,
        TGridColumn::gcNothing};
    return columns;
}

TfmStories::TfmStories(TUiContext &context, QWidget *parent)
    : TCardBrowserBase(context, StoriesForm(context.Config()), parent) {}

TfmStories::~TfmStories() = default;

// Sets, None and any value outside the enum fall through to the sets panel; only the abilities
// panel also gets the database's story abilities.
TfrCustomFilter *TfmStories::NewFilterPanel(int panel, QWidget *area) {
    TdmConfiguration &config = Context().Config();
    TStoryFilters &filters = *config.StoryFilters;
    switch (TPanel(panel)) {
    case TPanel::General:
        return new TfrStoryCardsGeneralFilter(Context(), filters, area);
    case TPanel::Abilities:
        return new TfrStoryCardsAbilitiesFilter(Context(), filters,
                                                config.CardDatabase->StoryAbilities, area);
    case TPanel::Sets:
    case TPanel::None:
        break;
    }
    return new TfrStoryCardsSetsFilter(Context(), filters, area);
}

void TfmStories::ResetFilterSettings() {
    Context().Config().StoryFilters->ResetAll();
}

void TfmStories::SelectCards(TCardList &accepted) const {
    TdmConfiguration &config = Context().Config();
    TCardFilterEngine engine;
    config.StoryFilters->BuildEngine(engine);
    engine.Select(config.CardDatabase->StoryCards, accepted);
}

void TfmStories::SaveSortLevels() {
    Context().Config().SaveStorySort();
}

void TfmStories::SortCards() {
    TdmConfiguration &config = Context().Config();
    SortStoryCards(*config.CardDatabase, config.StorySortEngine());
}

void TfmStories::SaveGridLayout() {
    Context().Config().SaveStoriesGridColumns();
}

// ---------------------------------------------------------------------------------------
// Grid clicks and keys

void TfmStories::RunAction(int row, int) {
    TCardInfoItem *card = ListedCards()[size_t(row)];
    // The action number is ignored: the story's deck state alone decides, so a DeckSelection of
    // zero or below adds the story and anything above zero removes it.
    if (card->DeckSelection <= 0)
        DeckEditing()->AddStory(card);
    else
        DeckEditing()->RemoveStory(card);
    RefreshDeckCounts();
}

void TfmStories::RunKey(int row, TRowKey key, int digit) {
    // Keys only choose a direction; the toggle in RunAction runs only when that direction would
    // change the deck state.
    const bool inDeck = ListedCards()[size_t(row)]->DeckSelection > 0;
    bool add = false, remove = false;
    switch (key) {
    case TRowKey::Digit:
        // Digits other than 1 and 0 ask for neither direction, so they do nothing.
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
    // Insert on a story already in the deck, or Delete on one outside it, is ignored; without this
    // check RunAction would toggle the story the wrong way.
    if ((add && !inDeck) || (remove && inDeck))
        RunAction(row, 0);
}
