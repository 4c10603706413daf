#include "browse/ufrStoryCardsGeneralFilter.h"

#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

const std::array<int, 4> &TfrStoryCardsGeneralFilter::ListedRarities() {
    static const std::array<int, 4> rarities = {TRarity::rtNone, TRarity::rtFixed, TRarity::rtPromo,
                                                TRarity::rtStory};
    return rarities;
}

TfrStoryCardsGeneralFilter::TfrStoryCardsGeneralFilter(TUiContext &context, TStoryFilters &filters,
                                                       QWidget *parent)
    : TfrCustomFilter(context, parent), m_filters(filters) {
    setObjectName("frStoryCardsGeneralFilter");
    m_main = CreateMainPanel("PAMain");

    m_title = std::make_unique<TTitleSearch>(*this, m_main, m_filters.Title, m_filters.Number);
    const TTextSearches::TText texts[] = {
        {158, &m_filters.GameText, "GameText"},
        {160, &m_filters.InfoText, "InfoText"},
        {161, &m_filters.Illustrator, "Illustrator"},
    };
    m_searches = std::make_unique<TTextSearches>(*this, m_main, texts, ListedRarities(),
                                                 m_filters.Rarity, m_filters.OwnedQuantity);

    auto *grid = new QGridLayout(m_main);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(2);
    titleRow->addWidget(m_title->TitleEdit, 1);
    titleRow->addWidget(m_title->StartSwitch);
    titleRow->addWidget(m_title->AnywhereSwitch);
    titleRow->addSpacing(24);
    titleRow->addWidget(m_title->NumberLabel);
    titleRow->addSpacing(8);
    titleRow->addWidget(m_title->NumberEdit);
    int r = 0;
    grid->addWidget(m_title->TitleLabel, r, 0);
    grid->addLayout(titleRow, r, 1, 1, 3);
    ++r;
    m_searches->AddToGrid(*grid, r);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(r, 1);
}

TfrStoryCardsGeneralFilter::~TfrStoryCardsGeneralFilter() = default;

QWidget *TfrStoryCardsGeneralFilter::MainPanel() const {
    return m_main;
}

void TfrStoryCardsGeneralFilter::LoadFromSettings() {
    TUpdating updating(*this);
    m_title->Load();
    m_searches->Load();
}

void TfrStoryCardsGeneralFilter::ApplyLanguage() {
    TUpdating updating(*this);
    m_title->ApplyLanguage();
    m_searches->ApplyLanguage();
}
