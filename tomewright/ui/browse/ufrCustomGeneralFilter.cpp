/*
 * Lays out the shared top of the General filter panels and drives their load and language passes.
 * The constructor builds the grid, with the title caption in row 0, column 0, and the title search
 * row beside it. LoadFromSettings and ApplyLanguage hold the updating flag while they run first
 * the title search and then the subclass hook. So the subclass rows are handled in the same pass.
 */
#include "browse/ufrCustomGeneralFilter.h"

#include "uEzTexturePanel.h"
#include "uFlatButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TfrCustomGeneralFilter::TfrCustomGeneralFilter(TUiContext &context, TCardFilterTitle &title,
                                               TCardFilterNumber &number, int titleSpan,
                                               bool titleStretches, QWidget *parent)
    : TfrCustomFilter(context, parent) {
    m_main = CreateMainPanel("PAMain");
    m_title = std::make_unique<TTitleSearch>(*this, m_main, title, number);

    m_grid = new QGridLayout(m_main);
    m_grid->setContentsMargins(8, 6, 8, 6);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(2);
    // With titleStretches the title field takes the spare width of the row. Otherwise the stretch
    // added at the end takes it, and the field keeps its own size.
    titleRow->addWidget(m_title->TitleEdit, titleStretches ? 1 : 0);
    titleRow->addWidget(m_title->StartSwitch);
    titleRow->addWidget(m_title->AnywhereSwitch);
    titleRow->addSpacing(24);
    titleRow->addWidget(m_title->NumberLabel);
    titleRow->addSpacing(8);
    titleRow->addWidget(m_title->NumberEdit);
    if (!titleStretches)
        titleRow->addStretch(1);
    m_grid->addWidget(m_title->TitleLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The row starts at column 1 and covers titleSpan columns; with titleSpan 3 it covers columns
    // 1 to 3.
    m_grid->addLayout(titleRow, 0, 1, 1, titleSpan);
}

TfrCustomGeneralFilter::~TfrCustomGeneralFilter() = default;

QWidget *TfrCustomGeneralFilter::MainPanel() const {
    return m_main;
}

void TfrCustomGeneralFilter::LoadFromSettings() {
    // The guard lives until the function returns. Handlers that check Updating() therefore ignore
    // signals fired by both loads.
    TUpdating updating(*this);
    m_title->Load();
    LoadRows();
}

void TfrCustomGeneralFilter::ApplyLanguage() {
    TUpdating updating(*this);
    m_title->ApplyLanguage();
    ApplyLanguageToRows();
}
