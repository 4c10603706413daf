/*
 * Builds the texts filter panel: four text fields bound to the game text, flavour, info text and
 * illustrator filters, a rarity list and an owned-quantity operator row, all in one grid. Each
 * control writes its filter and calls NotifyChanged, except while Updating(). LoadFromSettings
 * copies the filters into the controls under TUpdating, and ApplyLanguage sets the labels and the
 * rarity names in the current language.
 */
#include "ufrDeckCardsTextsFilter.h"

#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uTextBridge.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

// The rarities the list offers, in display order; each becomes an item's data, and FillRarities
// gives it a name.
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

    const std::array<std::pair<int, TCardFilterText *>, 4> texts = {{
        {158, &m_filters.GameText},
        {159, &m_filters.Flavor},
        {160, &m_filters.InfoText},
        {161, &m_filters.Illustrator},
    }};
    const char *const names[] = {"GameText", "Flavor", "InfoText", "Illustrator"};
    // Each row keeps its message number and filter; the handler captures the row by reference,
    // which stays valid because the rows live in the m_texts member.
    for (size_t i = 0; i < texts.size(); ++i) {
        TTextRow &row = m_texts[i];
        row.Message = texts[i].first;
        row.Filter = texts[i].second;
        row.Label = NewLabel(m_main, (std::string("LA") + names[i]).c_str());
        row.Edit = new QLineEdit(m_main);
        row.Edit->setObjectName(QStringLiteral("ED%1").arg(QLatin1String(names[i])));
        row.Edit->setMinimumWidth(300);
        row.Label->setBuddy(row.Edit);
        connect(row.Edit, &QLineEdit::textChanged, this, [this, &row](const QString &text) {
            if (Updating())
                return;
            row.Filter->SetText(FromQ(text));
            NotifyChanged();
        });
    }

    m_laRarity = NewLabel(m_main, "LARarity");
    m_cbRarity = new QComboBox(m_main);
    m_cbRarity->setObjectName("CBRarity");
    m_cbRarity->setMinimumWidth(180);
    m_laRarity->setBuddy(m_cbRarity);
    for (int rarity : ListedRarities())
        m_cbRarity->addItem(QString(), rarity);
    connect(m_cbRarity, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Updating())
            return;
        // The stored rarity is the item's data, not its index; an empty list's index -1 stores 0.
        m_filters.Rarity.Rarity =
            index < 0 ? 0 : static_cast<uint8_t>(m_cbRarity->itemData(index).toInt());
        NotifyChanged();
    });

    m_laOwned = NewLabel(m_main, "LAOwnedQuantity");
    // Owned quantities offer no aoIsX operator and take values from 0 to 9999.
    m_owned = std::make_unique<TAttributeRow>(*this, m_main, m_filters.OwnedQuantity, m_laOwned,
                                              false, 9999, "OwnedQuantity");
    m_owned->Operators->setMinimumWidth(64);
    m_owned->Value->setMinimumWidth(72);

    auto *grid = new QGridLayout(m_main);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Rows 0 to 3 hold the text fields spanning columns 1 to 3, row 4 the rarity list over columns
    // 1 and 2, and row 5 the owned row; row 6 takes any extra height.
    int r = 0;
    for (TTextRow &row : m_texts) {
        grid->addWidget(row.Label, r, 0);
        grid->addWidget(row.Edit, r, 1, 1, 3);
        ++r;
    }
    grid->addWidget(m_laRarity, r, 0);
    grid->addWidget(m_cbRarity, r, 1, 1, 2, Qt::AlignLeft);
    ++r;
    grid->addWidget(m_laOwned, r, 0);
    grid->addWidget(m_owned->Operators, r, 1);
    grid->addWidget(m_owned->Value, r, 2, Qt::AlignLeft);
    ++r;
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(r, 1);
}

TfrDeckCardsTextsFilter::~TfrDeckCardsTextsFilter() = default;

QWidget *TfrDeckCardsTextsFilter::MainPanel() const {
    return m_main;
}

void TfrDeckCardsTextsFilter::FillRarities() {
    // Names each item from its data, so this loop does not depend on the order of ListedRarities.
    for (int i = 0; i < m_cbRarity->count(); ++i)
        m_cbRarity->setItemText(i, ToQ(RarityName(m_cbRarity->itemData(i).toInt(), Language())));
}

void TfrDeckCardsTextsFilter::LoadFromSettings() {
    TUpdating updating(*this);
    for (TTextRow &row : m_texts)
        row.Edit->setText(ToQ(row.Filter->Text()));
    const int index = m_cbRarity->findData(static_cast<int>(m_filters.Rarity.Rarity));
    // A stored rarity that is not listed selects the first item, rtNone.
    m_cbRarity->setCurrentIndex(index < 0 ? 0 : index);
    m_owned->Load();
}

void TfrDeckCardsTextsFilter::ApplyLanguage() {
    TUpdating updating(*this);
    for (TTextRow &row : m_texts) {
        row.Label->setText(QMsg(row.Message));
        row.Edit->setAccessibleName(QMsg(row.Message));
    }
    m_laRarity->setText(QMsg(162));
    m_cbRarity->setAccessibleName(QMsg(162));
    FillRarities();
    // The owned row's label and both of its controls take message 163 as their text or accessible
    // name.
    m_owned->ApplyLanguage(QMsg(163));
}
