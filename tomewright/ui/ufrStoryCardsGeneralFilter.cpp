/*
 * Builds the story browser's general filter panel and keeps its widgets and the shared story
 * filters in step in both directions. Each widget's signal handler writes its value into the
 * matching field of m_filters and then calls NotifyChanged. LoadFromSettings pushes the filter
 * values back into the widgets, and ApplyLanguage fills every caption. Both run under TUpdating,
 * and every handler returns early while Updating() is true, so programmatic changes are not
 * written back into the filters. The title and number searches exclude each other: editing one
 * clears the other, both in the filters and on screen.
 */
#include "ufrStoryCardsGeneralFilter.h"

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
#include <QRegularExpressionValidator>
#include <QSpinBox>

// A function-local static, so the constructor and any other caller share one array. The
// constructor adds one rarity item per entry in this order, so item i carries ListedRarities()[i]
// as its data.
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

    m_laTitle = NewLabel(m_main, "LATitle");
    m_edTitle = new QLineEdit(m_main);
    m_edTitle->setObjectName("EDTitle");
    m_edTitle->setMinimumWidth(190);
    m_laTitle->setBuddy(m_edTitle);
    m_sbTitleStart =
        NewGlyphButton(m_main, "SBTitleStart", "B4223_STARTWORD_UP", "B4223_STARTWORD_DOWN", true);
    m_sbTitleAnywhere = NewGlyphButton(m_main, "SBTitleAnywhere", "B4223_MIDDLEWORD_UP",
                                       "B4223_MIDDLEWORD_DOWN", true);
    m_laNumber = NewLabel(m_main, "LANumber");
    m_edNumber = new QLineEdit(m_main);
    m_edNumber->setObjectName("EDNumber");
    m_edNumber->setFixedWidth(64);
    m_edNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edNumber));
    m_laNumber->setBuddy(m_edNumber);

    // Each text-search row pairs a message number for its caption with the filter it edits. The
    // rows are built and laid out in this order, one grid row each.
    const std::array<std::pair<int, TCardFilterText *>, 3> texts = {{
        {158, &m_filters.GameText},
        {160, &m_filters.InfoText},
        {161, &m_filters.Illustrator},
    }};
    const char *const names[] = {"GameText", "InfoText", "Illustrator"};
    for (size_t i = 0; i < texts.size(); ++i) {
        // row refers into the member array m_texts, so the reference captured by the lambda below
        // stays valid for the whole life of the panel.
        TTextRow &row = m_texts[i];
        row.Message = texts[i].first;
        row.Filter = texts[i].second;
        row.Label = NewLabel(m_main, (std::string("LA") + names[i]).c_str());
        row.Edit = new QLineEdit(m_main);
        row.Edit->setObjectName(QStringLiteral("ED%1").arg(QLatin1String(names[i])));
        row.Edit->setMinimumWidth(300);
        row.Label->setBuddy(row.Edit);
        // Every keystroke rewrites the row's filter text and notifies. The Updating() check stops
        // the setText calls in LoadFromSettings from echoing back into the filter.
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
    // Items start with empty text; ApplyLanguage later names each one from its stored ordinal.
    for (int rarity : ListedRarities())
        m_cbRarity->addItem(QString(), rarity);
    connect(m_cbRarity, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Updating())
            return;
        // An index of -1 (an emptied list) sets the rarity to 0. Any other index stores the item's
        // ordinal, narrowed to the filter's byte.
        m_filters.Rarity.Rarity =
            index < 0 ? 0 : static_cast<uint8_t>(m_cbRarity->itemData(index).toInt());
        NotifyChanged();
    });

    m_laOwned = NewLabel(m_main, "LAOwnedQuantity");
    m_owned = std::make_unique<TAttributeRow>(*this, m_main, m_filters.OwnedQuantity, m_laOwned,
                                              false, 9999, "OwnedQuantity");
    m_owned->Operators->setMinimumWidth(64);
    m_owned->Value->setMinimumWidth(72);

    // Column 0 holds the captions and columns 1 to 3 the fields. Spare width goes to columns 3 and
    // 4, and spare height goes to the row after the last one, so the fields stay packed at the top
    // left.
    auto *grid = new QGridLayout(m_main);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(2);
    titleRow->addWidget(m_edTitle, 1);
    titleRow->addWidget(m_sbTitleStart);
    titleRow->addWidget(m_sbTitleAnywhere);
    titleRow->addSpacing(24);
    titleRow->addWidget(m_laNumber);
    titleRow->addSpacing(8);
    titleRow->addWidget(m_edNumber);
    // r counts grid rows: the title is row 0, the text rows are 1 to 3, rarity is 4, owned
    // quantity is 5, and the stretch row ends up at 6.
    int r = 0;
    grid->addWidget(m_laTitle, r, 0);
    grid->addLayout(titleRow, r, 1, 1, 3);
    ++r;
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

    // Title and number exclude each other.
    connect(m_edTitle, &QLineEdit::textChanged, this, &TfrStoryCardsGeneralFilter::TitleEdited);
    connect(m_edNumber, &QLineEdit::textChanged, this, &TfrStoryCardsGeneralFilter::NumberEdited);
    connect(m_sbTitleStart, &QAbstractButton::clicked, this,
            [this] { SetTitlePosition(TTitlePosition::tpStart); });
    connect(m_sbTitleAnywhere, &QAbstractButton::clicked, this,
            [this] { SetTitlePosition(TTitlePosition::tpAnywhere); });
}

TfrStoryCardsGeneralFilter::~TfrStoryCardsGeneralFilter() = default;

QWidget *TfrStoryCardsGeneralFilter::MainPanel() const {
    return m_main;
}

void TfrStoryCardsGeneralFilter::TitleEdited(const QString &text) {
    if (Updating())
        return;
    {
        // The clear runs under TUpdating, so NumberEdited returns at once instead of clearing the
        // title that was just typed.
        TUpdating updating(*this);
        m_edNumber->clear();
    }
    // A number of -1 is shown by LoadFromSettings as an empty field, the same as any value below
    // 1.
    m_filters.Number.Number = -1;
    m_filters.Title.SetText(FromQ(text));
    NotifyChanged();
}

void TfrStoryCardsGeneralFilter::NumberEdited(const QString &text) {
    if (Updating())
        return;
    {
        TUpdating updating(*this);
        m_edTitle->clear();
    }
    m_filters.Title.SetText("");
    // The validator admits only digits, so parsing fails only on an empty field or on digits
    // beyond int range, such as 99999999999; both give -1. "042" gives 42.
    bool ok = false;
    const int number = text.toInt(&ok);
    m_filters.Number.Number = ok ? number : -1;
    NotifyChanged();
}

void TfrStoryCardsGeneralFilter::SetTitlePosition(uint8_t position) {
    if (Updating())
        return;
    // Only start versus anywhere is compared. A click on the button of the mode already in force
    // stores nothing and sends no notification.
    if (m_filters.Title.Anywhere() == (position == TTitlePosition::tpAnywhere)) {
        ShowSwitches(); // the current button stays pressed
        return;
    }
    m_filters.Title.Position = position;
    ShowSwitches();
    NotifyChanged();
}

void TfrStoryCardsGeneralFilter::ShowSwitches() {
    // The button states are read from the filter, so exactly one of the two is on.
    const bool anywhere = m_filters.Title.Anywhere();
    SetOn(m_sbTitleStart, !anywhere);
    SetOn(m_sbTitleAnywhere, anywhere);
}

void TfrStoryCardsGeneralFilter::LoadFromSettings() {
    // Everything below runs under the guard, so the setText and setCurrentIndex calls fire no
    // filter writes and no notifications.
    TUpdating updating(*this);
    m_edTitle->setText(ToQ(m_filters.Title.Text()));
    const int number = m_filters.Number.Number;
    // Any value below 1 shows as an empty field; 7 shows as "7".
    m_edNumber->setText(number >= 1 ? QString::number(number) : QString());
    ShowSwitches();
    for (TTextRow &row : m_texts)
        row.Edit->setText(ToQ(row.Filter->Text()));
    // A stored rarity missing from ListedRarities falls back to item 0, the rtNone entry.
    const int index = m_cbRarity->findData(static_cast<int>(m_filters.Rarity.Rarity));
    m_cbRarity->setCurrentIndex(index < 0 ? 0 : index);
    m_owned->Load();
}

void TfrStoryCardsGeneralFilter::ApplyLanguage() {
    TUpdating updating(*this);
    m_laTitle->setText(QMsg(144));
    // Each label and its field share one message, so the accessible name matches the visible
    // caption.
    m_edTitle->setAccessibleName(QMsg(144));
    m_laNumber->setText(QMsg(145));
    m_edNumber->setAccessibleName(QMsg(145));
    SetHint(m_sbTitleStart, QMsg(151), true);
    SetHint(m_sbTitleAnywhere, QMsg(152), true);
    for (TTextRow &row : m_texts) {
        row.Label->setText(QMsg(row.Message));
        row.Edit->setAccessibleName(QMsg(row.Message));
    }
    m_laRarity->setText(QMsg(162));
    m_cbRarity->setAccessibleName(QMsg(162));
    for (int i = 0; i < m_cbRarity->count(); ++i)
        m_cbRarity->setItemText(i, ToQ(RarityName(m_cbRarity->itemData(i).toInt(), Language())));
    m_owned->ApplyLanguage(QMsg(163));
}
