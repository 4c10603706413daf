/*
 * Builds the card browser's general filter panel below the title search of its base: three
 * uniqueness buttons, nine faction buttons, four card type buttons, two sub-type lists, two
 * keyword lists and a deck membership list. Each control writes straight into the shared
 * TCardFilters and then calls NotifyChanged. Every handler returns early while Updating() is true,
 * so LoadRows can push stored values into the controls without writing them back. ShowSwitches
 * redraws all button states from the filter bits. The kFactionButtons and ButtonTypes orders tie
 * button index i to a faction or type ordinal.
 */
#include "browse/ufrDeckCardsGeneralFilter.h"

#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <initializer_list>
#include <string>

namespace {

// Pairs a faction ordinal with the word used to build its button's picture names and object name.
struct TFactionButton {
    int Faction;
    const char *Word; // picture word: B3838_<word>_UP / _DOWN
};
// The entry order is the faction button order; ButtonFactions copies it, and the constructor loops
// index it by i < m_sbFactions.size(), which is also 9.
constexpr TFactionButton kFactionButtons[9] = {
    {TFaction::fcAgency, "AGENCY"},         {TFaction::fcMiskatonic, "MISKATONIC"},
    {TFaction::fcSyndicate, "SYNDICATE"},   {TFaction::fcSilverTwilight, "SILVERTWILIGHT"},
    {TFaction::fcMerrask, "MERRASK"},       {TFaction::fcHastur, "HASTUR"},
    {TFaction::fcYogSothoth, "YOGSOTHOTH"}, {TFaction::fcShubNiggurath, "SHUBNIGGURATH"},
    {TFaction::fcNeutral, "NEUTRAL"},
};

// Builds a picture name by concatenation, e.g. Picture("B3838_", "HASTUR", true) gives
// "B3838_HASTUR_DOWN".
std::string Picture(const char *prefix, const char *word, bool down) {
    return std::string(prefix) + word + (down ? "_DOWN" : "_UP");
}

// The combo box is sized to fit at least minimumCharacters characters, and its popup shows up to
// 20 entries before scrolling.
QComboBox *NewList(QWidget *parent, const char *name, int minimumCharacters) {
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(minimumCharacters);
    list->setMaxVisibleItems(20);
    return list;
}

// A row of controls packed to the left.
QHBoxLayout *Row(std::initializer_list<QWidget *> widgets, int spacing = 2) {
    // The trailing stretch is the last item of the row; the uniqueness row relies on that when it
    // inserts at count() - 1.
    auto *row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget *w : widgets)
        row->addWidget(w);
    row->addStretch(1);
    return row;
}

// Selects the entry whose data is value, the first entry when none is.
void SelectData(QComboBox *list, int value) {
    // findData gives -1 when no entry carries value, so an unknown stored value selects entry 0
    // instead of leaving the list blank.
    const int index = list->findData(value);
    list->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

// Filled once, on the first call, from kFactionButtons; later calls return the same array.
const std::array<int, 9> &TfrDeckCardsGeneralFilter::ButtonFactions() {
    static const std::array<int, 9> factions = [] {
        std::array<int, 9> f{};
        for (size_t i = 0; i < f.size(); ++i)
            f[i] = kFactionButtons[i].Faction;
        return f;
    }();
    return factions;
}

// Button i of m_sbTypes filters on the type at index i here; the constructor, the handlers and
// ShowSwitches all map through this array.
const std::array<int, 4> &TfrDeckCardsGeneralFilter::ButtonTypes() {
    static const std::array<int, 4> types = {TCardType::ctCharacter, TCardType::ctSupport,
                                             TCardType::ctEvent, TCardType::ctConspiracy};
    return types;
}

TfrDeckCardsGeneralFilter::TfrDeckCardsGeneralFilter(TUiContext &context, TCardFilters &filters,
                                                     QWidget *parent)
    : TfrCustomGeneralFilter(context, filters.Title, filters.Number, 1, false, parent),
      m_filters(filters) {
    setObjectName("frDeckCardsGeneralFilter");
    TEZTexturePanel *main = Main();

    m_laUnicity = NewLabel(main, "LAUnicity");
    m_sbAllCards =
        NewGlyphButton(main, "SBAllCards", "B4223_BOTHUNIQUE_UP", "B4223_BOTHUNIQUE_DOWN", true);
    m_sbUniqueOnly =
        NewGlyphButton(main, "SBUniqueOnly", "B4223_UNIQUE_UP", "B4223_UNIQUE_DOWN", true);
    m_sbNonUniqueOnly =
        NewGlyphButton(main, "SBNonUniqueOnly", "B4223_NONUNIQUE_UP", "B4223_NONUNIQUE_DOWN", true);

    m_laFaction = NewLabel(main, "LAFaction");
    m_sbAllFactions =
        NewGlyphButton(main, "SBAllFactions", "B3838_UNDO_UP", "B3838_UNDO_DOWN", false);
    // For HASTUR this makes a button named "SBFactionHASTUR" with pictures "B3838_HASTUR_UP" and
    // "B3838_HASTUR_DOWN".
    for (size_t i = 0; i < m_sbFactions.size(); ++i) {
        const char *word = kFactionButtons[i].Word;
        m_sbFactions[i] =
            NewGlyphButton(main, (std::string("SBFaction") + word).c_str(),
                           Picture("B3838_", word, false), Picture("B3838_", word, true), true);
    }

    m_laType = NewLabel(main, "LAType");
    m_sbAllTypes = NewGlyphButton(main, "SBAllTypes", "B4223_UNDO_UP", "B4223_UNDO_DOWN", false);
    // The type buttons show text rather than pictures; their captions are filled in by
    // ApplyLanguageToRows, and the object name carries the type ordinal.
    for (size_t i = 0; i < m_sbTypes.size(); ++i) {
        auto *b = new TFlatButton(main);
        b->setObjectName(QStringLiteral("SBType%1").arg(ButtonTypes()[i]));
        b->setCheckable(true);
        b->setMinimumWidth(76);
        b->setFixedHeight(23);
        m_sbTypes[i] = b;
        m_colored.push_back(b);
    }

    m_laSubTypes = NewLabel(main, "LASubTypes");
    m_cbSubType1 = NewList(main, "CBSubType1", 16);
    m_laSubTypesPlus = NewLabel(main, "LASubTypesPlus");
    m_cbSubType2 = NewList(main, "CBSubType2", 16);
    // Each entry carries its sub-type number as item data, so SelectData and the change handler
    // work by data rather than by position.
    for (QComboBox *list : {m_cbSubType1, m_cbSubType2})
        for (int s = 0; s < SubtypeCount; ++s)
            list->addItem(ToQ(SubtypeDisplayName(s)), s);

    m_laKeywords = NewLabel(main, "LAKeywords");
    m_cbKeyword1 = NewList(main, "CBKeyword1", 16);
    m_laKeywordsPlus = NewLabel(main, "LAKeywordsPlus");
    m_cbKeyword2 = NewList(main, "CBKeyword2", 16);
    for (QComboBox *list : {m_cbKeyword1, m_cbKeyword2})
        for (int k = 0; k < KeywordCount; ++k)
            list->addItem(ToQ(KeywordName(k)), k);
    // Each caption is the label of its control for assistive tools.
    m_laSubTypes->setBuddy(m_cbSubType1);
    m_laSubTypesPlus->setBuddy(m_cbSubType2);
    m_laKeywords->setBuddy(m_cbKeyword1);
    m_laKeywordsPlus->setBuddy(m_cbKeyword2);
    m_laDeckMembership = NewLabel(main, "LADeckMembership");
    m_cbDeckMembership = NewList(main, "CBDeckMembership", 18);
    // The entries start with no text; ApplyLanguageToRows sets texts by position 0 to 2, so this
    // order must match its membershipTexts array.
    for (int mode :
         {TDeckMembership::dmAll, TDeckMembership::dmInDeck, TDeckMembership::dmNotInDeck})
        m_cbDeckMembership->addItem(QString(), mode);
    m_laDeckMembership->setBuddy(m_cbDeckMembership);
    m_laSubTypesPlus->setText(QStringLiteral("+"));
    m_laKeywordsPlus->setText(QStringLiteral("+"));

    // Layout: a column of captions and a column of rows, under the title search.
    QGridLayout *grid = &Grid();
    // Order in the row: the reset button, an 8-pixel gap, the nine faction buttons, then a stretch
    // that keeps them at the left.
    auto *factionRow = new QHBoxLayout;
    factionRow->setSpacing(2);
    factionRow->addWidget(m_sbAllFactions);
    factionRow->addSpacing(8);
    for (TGlyphButton *b : m_sbFactions)
        factionRow->addWidget(b);
    factionRow->addStretch(1);
    auto *typeRow = new QHBoxLayout;
    typeRow->setSpacing(4);
    typeRow->addWidget(m_sbAllTypes);
    typeRow->addSpacing(6);
    for (TFlatButton *b : m_sbTypes)
        typeRow->addWidget(b);
    typeRow->addStretch(1);
    // The deck membership shares the uniqueness row, which leaves room at its right.
    auto *unicityRow = Row({m_sbAllCards, m_sbUniqueOnly, m_sbNonUniqueOnly});
    // Each insert goes at count() - 1, just before the stretch, so the row ends as the three
    // buttons, a 16 gap, the membership caption, a 6 gap, the list, then the stretch.
    unicityRow->insertSpacing(unicityRow->count() - 1, 16);
    unicityRow->insertWidget(unicityRow->count() - 1, m_laDeckMembership);
    unicityRow->insertSpacing(unicityRow->count() - 1, 6);
    unicityRow->insertWidget(unicityRow->count() - 1, m_cbDeckMembership);
    const std::pair<QLabel *, QLayout *> rows[] = {
        {m_laUnicity, unicityRow},
        {m_laFaction, factionRow},
        {m_laType, typeRow},
        {m_laSubTypes, Row({m_cbSubType1, m_laSubTypesPlus, m_cbSubType2}, 6)},
        {m_laKeywords, Row({m_cbKeyword1, m_laKeywordsPlus, m_cbKeyword2}, 6)},
    };
    // The rows go into grid rows 1 to 5, leaving row 0 free; after the loop r is 6, the empty row
    // that takes the spare height.
    int r = 1;
    for (const auto &[label, row] : rows) {
        grid->addWidget(label, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addLayout(row, r, 1);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(r, 1);

    // The three uniqueness buttons act as one choice, so all of them go through SetUnicity rather
    // than setting the filter themselves.
    connect(m_sbAllCards, &QAbstractButton::clicked, this,
            [this] { SetUnicity(TUnicityFilter::ufOff); });
    connect(m_sbUniqueOnly, &QAbstractButton::clicked, this,
            [this] { SetUnicity(TUnicityFilter::ufUniqueOnly); });
    connect(m_sbNonUniqueOnly, &QAbstractButton::clicked, this,
            [this] { SetUnicity(TUnicityFilter::ufNonUniqueOnly); });

    // Sets or clears this faction's bit to match the button's new checked state; the other faction
    // bits are untouched.
    for (size_t i = 0; i < m_sbFactions.size(); ++i)
        connect(m_sbFactions[i], &QAbstractButton::clicked, this, [this, i](bool on) {
            if (Updating())
                return;
            m_filters.Faction.Factions.set(static_cast<size_t>(ButtonFactions()[i]), on);
            NotifyChanged();
        });
    // Clears every faction bit and then redraws, because the individual faction buttons would
    // otherwise stay shown as on.
    connect(m_sbAllFactions, &QAbstractButton::clicked, this, [this] {
        if (Updating())
            return;
        m_filters.Faction.Factions.reset();
        ShowSwitches();
        NotifyChanged();
    });
    for (size_t i = 0; i < m_sbTypes.size(); ++i)
        connect(m_sbTypes[i], &QAbstractButton::clicked, this, [this, i](bool on) {
            if (Updating())
                return;
            m_filters.MainType.Types.set(static_cast<size_t>(ButtonTypes()[i]), on);
            NotifyChanged();
        });
    connect(m_sbAllTypes, &QAbstractButton::clicked, this, [this] {
        if (Updating())
            return;
        m_filters.MainType.Types.reset();
        ShowSwitches();
        NotifyChanged();
    });

    // Pairs each list with the filter byte it edits; one shared handler writes the selected
    // entry's item data into that byte.
    const std::pair<QComboBox *, uint8_t *> lists[] = {
        {m_cbSubType1, &m_filters.SubType1.SubType},
        {m_cbSubType2, &m_filters.SubType2.SubType},
        {m_cbKeyword1, &m_filters.Keyword1.Keyword},
        {m_cbKeyword2, &m_filters.Keyword2.Keyword},
        {m_cbDeckMembership, &m_filters.DeckSelection.Mode},
    };
    // An index below zero, as when no entry is selected, stores 0.
    for (const auto &[list, member] : lists)
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, list = list, member = member](int index) {
                    if (Updating())
                        return;
                    *member = index < 0 ? 0 : static_cast<uint8_t>(list->itemData(index).toInt());
                    NotifyChanged();
                });
}

// Picking the value already stored still redraws, so the three buttons again show exactly the
// stored choice, but it does not notify because the filters did not change.
void TfrDeckCardsGeneralFilter::SetUnicity(uint8_t unicity) {
    if (Updating())
        return;
    if (m_filters.Unicity.Unicity == unicity) {
        ShowSwitches();
        return;
    }
    m_filters.Unicity.Unicity = unicity;
    ShowSwitches();
    NotifyChanged();
}

// Also redraws the title search switches of the base, then sets every uniqueness, faction and type
// button from the current filter values.
void TfrDeckCardsGeneralFilter::ShowSwitches() {
    Title().ShowSwitches();
    const uint8_t u = m_filters.Unicity.Unicity;
    SetOn(m_sbAllCards, u == TUnicityFilter::ufOff);
    SetOn(m_sbUniqueOnly, u == TUnicityFilter::ufUniqueOnly);
    SetOn(m_sbNonUniqueOnly, u == TUnicityFilter::ufNonUniqueOnly);
    for (size_t i = 0; i < m_sbFactions.size(); ++i)
        SetOn(m_sbFactions[i],
              m_filters.Faction.Factions.test(static_cast<size_t>(ButtonFactions()[i])));
    for (size_t i = 0; i < m_sbTypes.size(); ++i)
        SetOn(m_sbTypes[i], m_filters.MainType.Types.test(static_cast<size_t>(ButtonTypes()[i])));
}

// Pushes every stored filter value into the controls; a value that no list entry carries falls
// back to the first entry through SelectData.
void TfrDeckCardsGeneralFilter::LoadRows() {
    ShowSwitches();
    SelectData(m_cbSubType1, m_filters.SubType1.SubType);
    SelectData(m_cbSubType2, m_filters.SubType2.SubType);
    SelectData(m_cbKeyword1, m_filters.Keyword1.Keyword);
    SelectData(m_cbKeyword2, m_filters.Keyword2.Keyword);
    SelectData(m_cbDeckMembership, m_filters.DeckSelection.Mode);
}

// Sets all captions, accessible names, hints and type button texts in the current language; the
// type names come from CardTypeName with Language().
void TfrDeckCardsGeneralFilter::ApplyLanguageToRows() {
    m_laUnicity->setText(QMsg(TMsg::msgUniquenessFilter));
    m_laFaction->setText(QMsg(TMsg::msgFactionFilter));
    m_laType->setText(QMsg(TMsg::msgTypeFilter));
    m_laSubTypes->setText(QMsg(TMsg::msgSubtypesFilter));
    m_laKeywords->setText(QMsg(TMsg::msgKeywordsFilter));
    m_laDeckMembership->setText(QMsg(TMsg::msgDeckMembership));
    m_cbDeckMembership->setAccessibleName(QMsg(TMsg::msgDeckMembership));
    const int membershipTexts[] = {TMsg::msgDeckMembershipAll, TMsg::msgDeckMembershipIn,
                                   TMsg::msgDeckMembershipOut};
    // Three is the number of membership entries added in the constructor.
    for (int i = 0; i < 3; ++i)
        m_cbDeckMembership->setItemText(i, QMsg(membershipTexts[i]));
    SetHint(m_sbAllCards, QMsg(TMsg::msgAnyUniqueness), true);
    SetHint(m_sbNonUniqueOnly, QMsg(TMsg::msgOnlyNonUnique), true);
    SetHint(m_sbUniqueOnly, QMsg(TMsg::msgOnlyUnique), true);
    SetHint(m_sbAllFactions, QMsg(TMsg::msgAllFactions), true);
    SetHint(m_sbAllTypes, QMsg(TMsg::msgAllTypes), true);
    for (size_t i = 0; i < m_sbFactions.size(); ++i)
        SetHint(m_sbFactions[i], ToQ(FactionName(ButtonFactions()[i])), true);
    for (size_t i = 0; i < m_sbTypes.size(); ++i) {
        const QString name = ToQ(CardTypeName(ButtonTypes()[i], Language()));
        m_sbTypes[i]->setText(name);
        m_sbTypes[i]->setAccessibleName(name);
    }
    // The second list of a pair is named after the "+" that joins it to the first.
    m_cbSubType1->setAccessibleName(QMsg(TMsg::msgSubtypesFilter));
    m_cbSubType2->setAccessibleName(QMsg(TMsg::msgSubtypesFilter) + QStringLiteral(" +"));
    m_cbKeyword1->setAccessibleName(QMsg(TMsg::msgKeywordsFilter));
    m_cbKeyword2->setAccessibleName(QMsg(TMsg::msgKeywordsFilter) + QStringLiteral(" +"));
}
