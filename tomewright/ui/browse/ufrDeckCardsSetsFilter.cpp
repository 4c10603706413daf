#include "browse/ufrDeckCardsSetsFilter.h"

#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uTextBridge.h"
#include "widgets/uCheckStateTree.h"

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
    int First;
    int Last;
};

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
    : TfrDeckCardsSetsFilter(
          context, filters.Sets,
          {
              {"CBErrated", &filters.Errated, 181},
              {"CBRestricted", &filters.Restricted, 0},
              {"CBReedited", &filters.Reedited, 182},
              {"CBTournamentLegal", &filters.TournamentLegal, 184},
              {"CBExcludePromo", &filters.ExcludePromo, 185},
              {"CBExcludeDuplicatePremium", &filters.ExcludeDuplicatePremium, 187},
              {"CBExcludeReeditedPremium", &filters.ExcludeReeditedPremium, 188},
              {"CBExcludeAllPremium", &filters.ExcludeAllPremium, 186},
          },
          3,
          {&filters.ExcludeDuplicatePremium, &filters.ExcludeReeditedPremium,
           &filters.ExcludeAllPremium},
          &TfrDeckCardsSetsFilter::BuildCardSetsTree, parent) {}

TfrDeckCardsSetsFilter::TfrDeckCardsSetsFilter(TUiContext &context, TCardFilterSets &sets,
                                               std::vector<TBoxDef> boxes, size_t showOnlyCount,
                                               std::vector<TCardFilterSwitch *> exclusive,
                                               TTreeBuilder buildTree, QWidget *parent)
    : TfrCustomFilter(context, parent), m_sets(sets), m_exclusive(std::move(exclusive)),
      m_buildTree(std::move(buildTree)) {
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

    for (const TBoxDef &def : boxes) {
        auto *box = new QCheckBox(m_main);
        box->setObjectName(def.Name);
        m_boxes.push_back({box, def.Filter, def.Message});
        m_colored.push_back(box);
    }

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(m_laAllCards);
    left->addWidget(m_tree, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(1);
    right->addWidget(m_laShowOnly);
    showOnlyCount = std::min(showOnlyCount, m_boxes.size());
    for (size_t i = 0; i < showOnlyCount; ++i)
        right->addWidget(m_boxes[i].Box);
    right->addSpacing(6);
    right->addWidget(m_laExclude);
    for (size_t i = showOnlyCount; i < m_boxes.size(); ++i)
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
            // The exclusive boxes (the premium exclusions) exclude one another.
            const auto exclusive = [this](TCardFilterSwitch *filter) {
                return std::find(m_exclusive.begin(), m_exclusive.end(), filter) !=
                       m_exclusive.end();
            };
            if (exclusive(m_boxes[i].Filter))
                for (TBox &other : m_boxes)
                    if (&other != &m_boxes[i] && exclusive(other.Filter)) {
                        other.Filter->Enabled = false;
                        SetOn(other.Box, false);
                    }
            NotifyChanged();
        });
    connect(m_tree, &TCheckStateTree::CheckedChanged, this, [this] {
        if (Updating())
            return;
        const TCardFilterSets::TSetBits bits =
            m_tree->Model()->CheckedSet<TCardFilterSets::TSetBits().size()>();
        if (bits == m_sets.Sets)
            return;
        m_sets.Sets = bits;
        NotifyChanged();
    });
}

QWidget *TfrDeckCardsSetsFilter::MainPanel() const {
    return m_main;
}

void TfrDeckCardsSetsFilter::RebuildTree() {
    TUpdating updating(*this);
    const QModelIndex expanded = m_buildTree(*m_tree->Model(), Language());
    m_tree->Model()->LoadChecks(m_sets.Sets);
    m_tree->expand(expanded);
}

void TfrDeckCardsSetsFilter::LoadFromSettings() {
    TUpdating updating(*this);
    RebuildTree();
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
    m_tree->Model()->Recaption([this](const TSetNodeData &node) {
        return node.IsHeading() && (node.Number == CcgRoot || node.Number == LcgRoot)
                   ? QMsg(node.Number)
                   : QString();
    });
}
