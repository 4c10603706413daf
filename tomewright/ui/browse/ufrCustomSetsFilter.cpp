/*
 * Builds the Extensions filter panel and keeps the filter members in step with it. The constructor
 * takes the box definitions, the exclusive switches and the tree builder, then lays out the sets
 * tree and the two box columns. Clicks on boxes write the matching switch, and tree check changes
 * write the sets bitset; both then notify. LoadFromSettings and RebuildTree push the members back
 * into the controls. They hold the updating flag so those handlers ignore the signals this fires.
 */
#include "browse/ufrCustomSetsFilter.h"

#include "uAppLanguages.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "widgets/uCheckStateTree.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

TfrCustomSetsFilter::TfrCustomSetsFilter(TUiContext &context, TCardFilterSets &sets,
                                         std::vector<TBoxDef> boxes,
                                         std::vector<TCardFilterSwitch *> exclusive,
                                         TTreeBuilder buildTree, QWidget *parent)
    : TfrCustomFilter(context, parent), m_sets(sets), m_exclusive(std::move(exclusive)),
      m_buildTree(std::move(buildTree)) {
    m_main = CreateMainPanel("PAMain");
    m_laAllCards = NewLabel(m_main, "LAAllCards");
    m_tree = new TCheckStateTree(m_main);
    m_tree->setObjectName("TVSets");
    m_tree->setMinimumWidth(320);
    m_colored.push_back(m_tree);
    // As the label's buddy, the tree receives focus when the label's mnemonic is used.
    m_laAllCards->setBuddy(m_tree);
    m_laShowOnly = NewLabel(m_main, "LAShowOnly");
    m_laExclude = NewLabel(m_main, "LAExclude");

    // Boxes keep the order of the definitions, and that order decides which column each box lands
    // in.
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
    // The split point is capped at the box count. With the five common boxes, indices 0 to 2 go
    // under "Filter cards with:" and 3 to 4 under "Exclude:". With two boxes, both go above and
    // the lower column holds only its caption.
    const size_t showOnlyCount = std::min(ShowOnlyCount, m_boxes.size());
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
            // Clicking an exclusive box, whether to on or off, switches every other exclusive box
            // off. Both its switch and its check box are cleared.
            if (exclusive(m_boxes[i].Filter))
                for (TBox &other : m_boxes)
                    if (&other != &m_boxes[i] && exclusive(other.Filter)) {
                        other.Filter->Enabled = false;
                        SetOn(other.Box, false);
                    }
            // A single notification covers the clicked switch and any exclusive ones cleared with
            // it.
            NotifyChanged();
        });
    connect(m_tree, &TCheckStateTree::CheckedChanged, this, [this] {
        if (Updating())
            return;
        const TCardFilterSets::TSetBits bits =
            m_tree->Model()->CheckedSet<TCardFilterSets::TSetBits().size()>();
        // When the checked set is unchanged, nothing is stored or notified.
        if (bits == m_sets.Sets)
            return;
        m_sets.Sets = bits;
        NotifyChanged();
    });
}

QWidget *TfrCustomSetsFilter::MainPanel() const {
    return m_main;
}

void TfrCustomSetsFilter::RebuildTree() {
    TUpdating updating(*this);
    // The builder leaves all checks clear, so the stored sets are loaded after it. The root it
    // returns is expanded last, once its nodes exist.
    const QModelIndex expanded = m_buildTree(*m_tree->Model(), Language());
    m_tree->Model()->LoadChecks(m_sets.Sets);
    m_tree->expand(expanded);
}

void TfrCustomSetsFilter::LoadFromSettings() {
    TUpdating updating(*this);
    RebuildTree();
    for (TBox &b : m_boxes)
        SetOn(b.Box, b.Filter->Enabled);
}

void TfrCustomSetsFilter::ApplyLanguage() {
    m_laAllCards->setText(QMsg(TMsg::msgAllSetsCards));
    m_tree->setAccessibleName(QMsg(TMsg::msgAllSetsCards));
    m_laShowOnly->setText(QMsg(TMsg::msgFilterCardsWith));
    m_laExclude->setText(QMsg(TMsg::msgExcludeSets));
    for (TBox &b : m_boxes) {
        // A message of 0 falls back to the literal caption.
        const QString text = b.Message ? QMsg(b.Message) : QStringLiteral("Restriction");
        b.Box->setText(text);
        b.Box->setAccessibleName(text);
    }
    m_tree->Model()->Recaption([this](const TSetNodeData &node) {
        // Only the two root headings get a translated caption, looked up by their number. Block
        // and cycle headings (number 0) and set leaves get an empty string from the callback.
        return node.IsHeading() && (node.Number == CcgRoot || node.Number == LcgRoot)
                   ? QMsg(node.Number)
                   : QString();
    });
}
