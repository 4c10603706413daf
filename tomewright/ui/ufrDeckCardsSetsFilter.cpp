/*
 * Builds the Extensions filter panel: a check tree of the card sets under a CCG root and an LCG
 * root, and eight check boxes bound to switches in TCardFilters. Static group tables give the
 * headings and set-index ranges; BuildCardSetsTree turns them into tree nodes whose leaf data is
 * the set index. A tree check change becomes the filter's set bits, and a box click sets its
 * switch, with a click on one premium exclusion clearing the other two. Loading runs under
 * TUpdating so the handlers do not write back.
 */
#include "ufrDeckCardsSetsFilter.h"

#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uCheckStateTree.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uTextBridge.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// One entry under a root: a block or cycle heading over sets First to Last, or (without a
// caption) the sets First to Last as direct children of the root.
struct TSetGroup {
    const char *Caption;
    // First and Last are inclusive indices into SetTable.
    int First;
    int Last;
};

// Together the two tables cover set indices 0 to 67 in order, each once; "Asylum packs" appears
// under both roots, split into sets 9-12 and 13-14.
const TSetGroup kCcgGroups[] = {
    {"Arkham block", 0, 3},
    {"Eldritch block", 4, 7},
    {nullptr, 8, 8},
    {"Asylum packs", 9, 12},
};

const TSetGroup kLcgGroups[] = {
    {"Asylum packs", 13, 14},
    {nullptr, 15, 15},
    {"Summons of the Deep cycle", 16, 21},
    {"Dreamlands cycle", 22, 27},
    {nullptr, 28, 28},
    {"The Yuggoth Contract cycle", 29, 34},
    {nullptr, 35, 35},
    {"The Rituals of the Order cycle", 36, 41},
    {"Forgotten Lore cycle", 42, 47},
    {"Ancient Relics cycle", 48, 53},
    {"Revelations cycle", 54, 59},
    {nullptr, 60, 67},
};

// Takes the table by array reference so N is its length. Example: {"Arkham block", 0, 3} adds one
// heading numbered 0 under root and leaves for sets 0, 1, 2 and 3 below it, each carrying its
// index; {nullptr, 8, 8} adds set 8 straight under root.
template <size_t N>
void AddGroups(TCheckStateModel &model, const QModelIndex &root, const TSetGroup (&groups)[N]) {
    for (const TSetGroup &g : groups) {
        const QModelIndex parent =
            g.Caption ? model.AddHeading(QString::fromLatin1(g.Caption), 0, root) : root;
        for (int s = g.First; s <= g.Last; ++s)
            model.AddLeaf(ToQ(SetTable[s].Name), s, parent);
    }
}

} // namespace

// Clears the model first, so a rebuild replaces the tree instead of appending to it; root captions
// come from the given language's messages, while block and cycle captions are fixed Latin-1 texts
// in both languages.
QModelIndex TfrDeckCardsSetsFilter::BuildCardSetsTree(TCheckStateModel &model, int language) {
    model.Clear();
    const QModelIndex ccg = model.AddHeading(ToQ(Msg(CcgRoot, language)), CcgRoot);
    AddGroups(model, ccg, kCcgGroups);
    const QModelIndex lcg = model.AddHeading(ToQ(Msg(LcgRoot, language)), LcgRoot);
    AddGroups(model, lcg, kLcgGroups);
    return lcg;
}

TfrDeckCardsSetsFilter::TfrDeckCardsSetsFilter(TUiContext &context, TCardFilters &filters,
                                               QWidget *parent)
    : TfrCustomFilter(context, parent), m_filters(filters) {
    setObjectName("frDeckCardsSetsFilter");
    m_main = CreateMainPanel("PAMain");
    m_laAllCards = NewLabel(m_main, "LAAllCards");
    m_tree = new TCheckStateTree(m_main);
    m_tree->setObjectName("TVSets");
    m_tree->setMinimumWidth(320);
    m_colored.push_back(m_tree);
    m_laAllCards->setBuddy(m_tree);
    m_laShowOnly = NewLabel(m_main, "LAShowOnly");
    m_laExclude = NewLabel(m_main, "LAExclude");

    // Order matters: the layout below puts the first three boxes under the show-only label and the
    // rest under the exclude label; message 0 shows the fixed text "Restriction".
    const std::pair<const char *, std::pair<TCardFilterSwitch *, int>> boxes[] = {
        {"CBErrated", {&m_filters.Errated, 181}},
        {"CBRestricted", {&m_filters.Restricted, 0}},
        {"CBReedited", {&m_filters.Reedited, 182}},
        {"CBTournamentLegal", {&m_filters.TournamentLegal, 184}},
        {"CBExcludePromo", {&m_filters.ExcludePromo, 185}},
        {"CBExcludeDuplicatePremium", {&m_filters.ExcludeDuplicatePremium, 187}},
        {"CBExcludeReeditedPremium", {&m_filters.ExcludeReeditedPremium, 188}},
        {"CBExcludeAllPremium", {&m_filters.ExcludeAllPremium, 186}},
    };
    for (const auto &[name, def] : boxes) {
        auto *box = new QCheckBox(m_main);
        box->setObjectName(name);
        m_boxes.push_back({box, def.first, def.second});
        m_colored.push_back(box);
    }

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(m_laAllCards);
    left->addWidget(m_tree, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(1);
    right->addWidget(m_laShowOnly);
    for (size_t i = 0; i < 3; ++i)
        right->addWidget(m_boxes[i].Box);
    right->addSpacing(6);
    right->addWidget(m_laExclude);
    for (size_t i = 3; i < m_boxes.size(); ++i)
        right->addWidget(m_boxes[i].Box);
    right->addStretch(1);
    auto *row = new QHBoxLayout(m_main);
    row->setContentsMargins(8, 4, 8, 6);
    row->setSpacing(14);
    row->addLayout(left, 1);
    row->addLayout(right);

    for (size_t i = 0; i < m_boxes.size(); ++i)
        connect(m_boxes[i].Box, &QCheckBox::clicked, this, [this, i](bool on) {
            if (Updating())
                return;
            m_boxes[i].Filter->Enabled = on;
            // The three premium exclusions exclude one another.
            TCardFilterSwitch *premium[] = {&m_filters.ExcludeDuplicatePremium,
                                            &m_filters.ExcludeReeditedPremium,
                                            &m_filters.ExcludeAllPremium};
            // Any click on one of the three, on or off, sets the other two switches false and
            // unchecks their boxes without signals. Example: checking ExcludeAllPremium while
            // ExcludeDuplicatePremium is on turns the latter off, then a single NotifyChanged
            // follows.
            if (std::find(std::begin(premium), std::end(premium), m_boxes[i].Filter) !=
                std::end(premium))
                for (TBox &other : m_boxes)
                    if (&other != &m_boxes[i] && std::find(std::begin(premium), std::end(premium),
                                                           other.Filter) != std::end(premium)) {
                        other.Filter->Enabled = false;
                        SetOn(other.Box, false);
                    }
            NotifyChanged();
        });
    connect(m_tree, &TCheckStateTree::CheckedChanged, this, [this] {
        if (Updating())
            return;
        // Reads the checked leaves as a bitset sized like the filter's set bits; when they equal
        // the stored bits nothing is written or signalled, so check events that change no set
        // cause no refiltering.
        const TCardFilterSets::TSetBits bits =
            m_tree->Model()->CheckedSet<TCardFilterSets::TSetBits().size()>();
        if (bits == m_filters.Sets.Sets)
            return;
        m_filters.Sets.Sets = bits;
        NotifyChanged();
    });
}

QWidget *TfrDeckCardsSetsFilter::MainPanel() const {
    return m_main;
}

void TfrDeckCardsSetsFilter::RebuildTree() {
    // Held so that loading the checks into the rebuilt tree does not run the CheckedChanged
    // handler back into the filters.
    TUpdating updating(*this);
    const QModelIndex lcg = BuildCardSetsTree(*m_tree->Model(), Language());
    m_tree->Model()->LoadChecks(m_filters.Sets.Sets);
    // The LCG root is opened after each rebuild.
    m_tree->expand(lcg);
}

void TfrDeckCardsSetsFilter::LoadFromSettings() {
    TUpdating updating(*this);
    RebuildTree();
    // Each box takes its switch's Enabled without emitting signals.
    for (TBox &b : m_boxes)
        SetOn(b.Box, b.Filter->Enabled);
}

void TfrDeckCardsSetsFilter::ApplyLanguage() {
    m_laAllCards->setText(QMsg(179));
    m_tree->setAccessibleName(QMsg(179));
    m_laShowOnly->setText(QMsg(180));
    m_laExclude->setText(QMsg(183));
    for (TBox &b : m_boxes) {
        const QString text = b.Message ? QMsg(b.Message) : QStringLiteral("Restriction");
        b.Box->setText(text);
        b.Box->setAccessibleName(text);
    }
    // Only the two roots get message texts in the current language; the callback returns an empty
    // string for block, cycle and set nodes, whose captions are fixed in BuildCardSetsTree.
    m_tree->Model()->Recaption([this](const TSetNodeData &node) {
        return node.IsHeading() && (node.Number == CcgRoot || node.Number == LcgRoot)
                   ? QMsg(node.Number)
                   : QString();
    });
}
