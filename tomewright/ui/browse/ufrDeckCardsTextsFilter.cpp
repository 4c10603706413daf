/*
 * Builds the card browser's text filter panel on its own main panel. One TTextSearches object owns
 * the four text searches, the rarity list and the owned quantity, and it adds its rows to a grid
 * here. Loading and language changes are forwarded to it, each inside a TUpdating guard.
 */
#include "browse/ufrDeckCardsTextsFilter.h"

#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uTextBridge.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

// The rarity list offers these nine rarities in this order, starting with rtNone.
const std::array<int, 9> &TfrDeckCardsTextsFilter::ListedRarities() {
    static const std::array<int, 9> rarities = {
        TRarity::rtNone,          TRarity::rtFixed, TRarity::rtCommon,
        TRarity::rtUncommon,      TRarity::rtRare,  TRarity::rtPremiumInvestigator,
        TRarity::rtPremiumMythos, TRarity::rtPromo, TRarity::rtYithian};
    return rarities;
}

TfrDeckCardsTextsFilter::TfrDeckCardsTextsFilter(TUiContext &context, TCardFilters &filters,
                                                 QWidget *parent)
    : TfrCustomFilter(context, parent), m_filters(filters) {
    setObjectName("frDeckCardsTextsFilter");
    m_main = CreateMainPanel("PAMain");

    // Each entry pairs a number with the filter member it edits and a name.
    const TTextSearches::TText texts[] = {
        {158, &m_filters.GameText, "GameText"},
        {159, &m_filters.Flavor, "Flavor"},
        {160, &m_filters.InfoText, "InfoText"},
        {161, &m_filters.Illustrator, "Illustrator"},
    };
    m_searches = std::make_unique<TTextSearches>(*this, m_main, texts, ListedRarities(),
                                                 m_filters.Rarity, m_filters.OwnedQuantity);

    auto *grid = new QGridLayout(m_main);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Starts at row 0 because this grid belongs to the panel alone; AddToGrid moves r past the
    // rows it adds, and that next row takes the spare height.
    int r = 0;
    m_searches->AddToGrid(*grid, r);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(r, 1);
}

TfrDeckCardsTextsFilter::~TfrDeckCardsTextsFilter() = default;

QWidget *TfrDeckCardsTextsFilter::MainPanel() const {
    return m_main;
}

// Runs under a TUpdating guard for the whole load.
void TfrDeckCardsTextsFilter::LoadFromSettings() {
    TUpdating updating(*this);
    m_searches->Load();
}

void TfrDeckCardsTextsFilter::ApplyLanguage() {
    TUpdating updating(*this);
    m_searches->ApplyLanguage();
}
