/*
 * Builds the story browser's general panel on the shared general filter base: after the base's
 * title and number, it adds a TTextSearches over three story text filters, a four-entry rarity
 * list and the owned quantity. LoadRows and ApplyLanguageToRows forward to that object.
 */
#include "browse/ufrStoryCardsGeneralFilter.h"

#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"

#include <QGridLayout>

// The story rarity list offers these four rarities in this order, starting with rtNone.
const std::array<int, 4> &TfrStoryCardsGeneralFilter::ListedRarities() {
    static const std::array<int, 4> rarities = {TRarity::rtNone, TRarity::rtFixed, TRarity::rtPromo,
                                                TRarity::rtStory};
    return rarities;
}

TfrStoryCardsGeneralFilter::TfrStoryCardsGeneralFilter(TUiContext &context, TStoryFilters &filters,
                                                       QWidget *parent)
    : TfrCustomGeneralFilter(context, filters.Title, filters.Number, 3, true, parent) {
    setObjectName("frStoryCardsGeneralFilter");
    const TTextSearches::TText texts[] = {
        {158, &filters.GameText, "GameText"},
        {160, &filters.InfoText, "InfoText"},
        {161, &filters.Illustrator, "Illustrator"},
    };
    m_searches = std::make_unique<TTextSearches>(*this, Main(), texts, ListedRarities(),
                                                 filters.Rarity, filters.OwnedQuantity);
    QGridLayout &grid = Grid();
    // Starts at row 1 of the base grid, the same first row the card panel uses; the row after the
    // last one added takes the spare height.
    int r = 1;
    m_searches->AddToGrid(grid, r);
    grid.setColumnStretch(3, 1);
    grid.setColumnStretch(4, 1);
    grid.setRowStretch(r, 1);
}

TfrStoryCardsGeneralFilter::~TfrStoryCardsGeneralFilter() = default;

// The story filter values live in the text search object, so loading is forwarded to it.
void TfrStoryCardsGeneralFilter::LoadRows() {
    m_searches->Load();
}

void TfrStoryCardsGeneralFilter::ApplyLanguageToRows() {
    m_searches->ApplyLanguage();
}
