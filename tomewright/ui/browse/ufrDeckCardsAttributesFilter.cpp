/*
 * Builds the Attributes filter panel of the card browser. It holds eight numeric attribute rows
 * plus a transient list and a story icons list. Each row is a TAttributeRow bound to one
 * TCardFilterAttribute and loads and translates itself. The two lists write their filter members
 * directly. LoadFromSettings and ApplyLanguage hold the updating flag, so their control changes
 * are not written back or notified.
 */
#include "browse/ufrDeckCardsAttributesFilter.h"

#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uMessageIds.h"
#include "uTextBridge.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

// The first entry is empty. The filter stores the entry's text, not its index.
const std::vector<const char *> &TfrDeckCardsAttributesFilter::StoryIconEntries() {
    static const std::vector<const char *> entries = {"",   "A",   "AA",   "AII", "C",   "CA",
                                                      "CC", "CCC", "I",    "II",  "T",   "TAA",
                                                      "TC", "TCA", "TCAI", "TT",  "TTC", "TTT"};
    return entries;
}

TfrDeckCardsAttributesFilter::TfrDeckCardsAttributesFilter(TUiContext &context,
                                                           TCardFilters &filters, QWidget *parent)
    : TfrCustomFilter(context, parent), m_filters(filters) {
    setObjectName("frDeckCardsAttributesFilter");
    m_main = CreateMainPanel("PAMain");

    struct TRowDef {
        int Message;
        TCardFilterAttribute *Filter;
        bool WithIsX;
        int Max;
        const char *Name;
    };
    // Each definition gives the caption message, the member, whether the row has the X choice, the
    // maximum passed to the row, and the name used for control names.
    const TRowDef rowDefs[] = {
        {164, &m_filters.Cost, true, 20, "Cost"},
        {165, &m_filters.Skill, true, 20, "Skill"},
        {166, &m_filters.TerrorIcons, false, 5, "TerrorIcons"},
        {167, &m_filters.CombatIcons, false, 5, "CombatIcons"},
        {168, &m_filters.ArcaneIcons, false, 5, "ArcaneIcons"},
        {169, &m_filters.InvestigationIcons, false, 5, "InvestigationIcons"},
        {171, &m_filters.Steadfast, false, 10, "Steadfast"},
        {172, &m_filters.DifferentIcons, false, 5, "DifferentIcons"},
    };
    for (const TRowDef &s : rowDefs) {
        // The label's name is "LA" followed by the row name, for example "LACost".
        QLabel *label = NewLabel(m_main, (std::string("LA") + s.Name).c_str());
        m_rows.push_back(std::make_unique<TAttributeRow>(*this, m_main, *s.Filter, label, s.WithIsX,
                                                         s.Max, s.Name));
        // m_rowMessages runs parallel to m_rows, so index i gives the caption of row i.
        m_rowMessages.push_back(s.Message);
    }

    m_laTransient = NewLabel(m_main, "LATransient");
    m_cbTransient = new QComboBox(m_main);
    m_cbTransient->setObjectName("CBTransient");
    // Four placeholder items are added. Item 0 stays empty, and items 1 to 3 are captioned by
    // ApplyLanguage. The item index is the stored Mode.
    for (int i = 0; i < 4; ++i)
        m_cbTransient->addItem(QString());
    m_laStoryIcons = NewLabel(m_main, "LAStoryIcons");
    m_cbStoryIcons = new QComboBox(m_main);
    m_cbStoryIcons->setObjectName("CBStoryIcons");
    // Eighteen matches the number of entries, so the list opens without scrolling.
    m_cbStoryIcons->setMaxVisibleItems(18);
    for (const char *entry : StoryIconEntries())
        m_cbStoryIcons->addItem(QString::fromLatin1(entry));

    m_laTransient->setBuddy(m_cbTransient);
    m_laStoryIcons->setBuddy(m_cbStoryIcons);

    // Two columns of five rows: caption, operator list, number field.
    auto *grid = new QGridLayout(m_main);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    const int perColumn = 5;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Row i goes to grid row i % 5 and starts at column i / 5 * 4. For example, i = 6 lands in
        // row 1 from column 4. Rows 0 to 4 fill columns 0 to 2, and rows 5 to 7 fill columns 4 to
        // 6 in grid rows 0 to 2.
        const int row = static_cast<int>(i) % perColumn;
        const int col = static_cast<int>(i) / perColumn * 4;
        grid->addWidget(m_rows[i]->Label, row, col);
        grid->addWidget(m_rows[i]->Operators, row, col + 1);
        grid->addWidget(m_rows[i]->Value, row, col + 2);
    }
    // The two lists fill grid rows 3 and 4 of the right column, under the last three attribute
    // rows.
    grid->addWidget(m_laTransient, 3, 4);
    grid->addWidget(m_cbTransient, 3, 5, 1, 2);
    grid->addWidget(m_laStoryIcons, 4, 4);
    grid->addWidget(m_cbStoryIcons, 4, 5, 1, 2);
    // Column 3 stays empty as a 24-pixel gap between the two columns. Column 7 and row 5 take the
    // spare width and height.
    grid->setColumnMinimumWidth(3, 24);
    grid->setColumnStretch(7, 1);
    grid->setRowStretch(perColumn, 1);
    for (auto &row : m_rows) {
        row->Operators->setMinimumWidth(64);
        row->Value->setMinimumWidth(56);
    }

    connect(m_cbTransient, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Updating())
            return;
        // An index of -1, which means no current item, is stored as mode 0.
        m_filters.Transient.Mode = static_cast<uint8_t>(index < 0 ? 0 : index);
        NotifyChanged();
    });
    connect(m_cbStoryIcons, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Updating())
            return;
        // The entry text is stored, so the empty first entry stores an empty string.
        m_filters.StoryIcons.StoryIcons =
            index < 0 ? std::string() : FromQ(m_cbStoryIcons->itemText(index));
        NotifyChanged();
    });
}

TfrDeckCardsAttributesFilter::~TfrDeckCardsAttributesFilter() = default;

QWidget *TfrDeckCardsAttributesFilter::MainPanel() const {
    return m_main;
}

void TfrDeckCardsAttributesFilter::LoadFromSettings() {
    TUpdating updating(*this);
    for (auto &row : m_rows)
        row->Load();
    const int mode = m_filters.Transient.Mode;
    // A stored mode at or beyond the item count falls back to item 0.
    m_cbTransient->setCurrentIndex(mode < m_cbTransient->count() ? mode : 0);
    const int icons = m_cbStoryIcons->findText(ToQ(m_filters.StoryIcons.StoryIcons),
                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The stored text must match an entry exactly, including case. Text that matches none selects
    // the empty first entry.
    m_cbStoryIcons->setCurrentIndex(icons < 0 ? 0 : icons);
}

void TfrDeckCardsAttributesFilter::ApplyLanguage() {
    TUpdating updating(*this);
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->ApplyLanguage(QMsg(m_rowMessages[i]));
    m_laTransient->setText(QMsg(TMsg::msgTransientFilter));
    m_cbTransient->setAccessibleName(QMsg(TMsg::msgTransientFilter));
    // The three resource kinds follow the language; the chosen entry stays chosen.
    for (int kind = 0; kind < 3; ++kind)
        m_cbTransient->setItemText(kind + 1, QMsg(TMsg::msgResourceKindFirst + kind));
    m_laStoryIcons->setText(QMsg(TMsg::msgStoryIcons));
    m_cbStoryIcons->setAccessibleName(QMsg(TMsg::msgStoryIcons));
}
