/*
 * Builds the Capabilities filter panel over a TCardFilterAbilities member. It pairs a check-state
 * tree of ability categories with a reset button and the Or / And switches. The ability codes are
 * turned once into ability numbers per category. BuildAbilitiesTree uses these to fill any
 * check-state model, and the static helpers are public so other code can build the same tree. The
 * protected constructor takes a predicate that limits which abilities appear as leaves. Control
 * signals write the filter and notify, unless the updating flag is held during RebuildTree or
 * LoadFromSettings.
 */
#include "browse/ufrDeckCardsAbilitiesFilter.h"

#include "app/uUiContext.h"
#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uCheckStateTree.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The ability codes of each category, in tree order.
const std::vector<std::vector<const char *>> &CategoryCodes() {
    // The position of each inner list in the outer list is the category number. Headings carry
    // that number, and AbilityCategoryName is looked up with it.
    static const std::vector<std::vector<const char *>> codes = {
        // Characters attributes
        {"AddSubtype",       "AddSkill",           "AddArcane",      "AddCombat",
         "AddInvestigation", "AddTerror",          "GainAnyKeyword", "GainDay",
         "GainFast",         "GainFated",          "GainHeroic",     "GainInvulnerability",
         "GainLoyal",        "GainNight",          "GainToughness",  "GainVillainous",
         "GainWillpower",    "RemSkill",           "RemArcane",      "RemCombat",
         "RemInvestigation", "RemTerror",          "RemAllKeywords", "RemFast",
         "RemHeroic",        "RemInvulnerability", "RemLoyal",       "RemToughness",
         "RemWillpower",     "RemVillainous"},
        // Cost
        {"CostIncrease", "CostReduction", "PreventCostReduction", "CostNoMatch"},
        // Control
        {"ControlChar", "ControlSupport", "PreventControl"},
        // Destruction
        {"DestroyChar", "DestroyResource", "DestroySupport", "PreventDestruction",
         "PreventTransientDestruction"},
        // Insanity
        {"AddInsane", "RemInsane", "PreventInsane", "PreventInsaneProtection", "PreventRestore"},
        // Wounding
        {"WoundChar", "RemWound", "MoveWound", "PreventWound"},
        // Exhaustion
        {"ExhaustChar", "ExhaustSupport", "ReadyChar", "ReadySupport", "PreventExhaust",
         "PreventReady"},
        // Committing
        {"ExhaustCommit", "ForceCommit", "PreventCommit", "PreventUncommit", "UncommitChar",
         "MoveChar", "PayToCommit"},
        // Effect
        {"CopyChar", "CopyEffect", "PreventEffect", "CancelEffect", "MoveEffect",
         "PreventAbilities", "PreventCancelEffect", "PreventTarget"},
        // Cycling & filtering
        {"DrawCard",           "LimitDraw",           "PreventDraw",      "LimitHand",
         "ExchangeDomainDeck", "ExchangeDomainHand",  "DeckToDeck",       "DeckToDiscard",
         "DeckToHand",         "DeckBottomToHand",    "DeckToPlay",       "DeckTopToBottom",
         "DiscardToDeck",      "DiscardToDeckBottom", "DiscardToDeckTop", "DiscardToHand",
         "DiscardToPlay",      "DomainToDeckTop",     "DomainToHand",     "DomainToPlay",
         "PreventDiscardMove", "HandToDeck",          "HandToDeckBottom", "HandToDeckTop",
         "HandToDiscard",      "HandToDomain",        "PlayToDeck",       "PlayToDeckTop",
         "PlayToDeckBottom",   "PlayToDomain",        "PlayToHand",       "RemoveFromGame"},
        // Stories
        {"LooseGame",
         "PreventGameWin",
         "ChooseStory",
         "ExchangeStory",
         "PreventStoryPlay",
         "AddStoryWin",
         "RemStoryWon",
         "TriggerStory",
         "AddSkillCheck",
         "RemSkillCheck",
         "AddStruggle",
         "ChangeStruggleOrder",
         "ChangeStruggleResolution",
         "ChangeStruggleType",
         "PreventStruggle",
         "RemStruggle",
         "WinStruggle",
         "AddStoryCount",
         "PreventStoryCount",
         "IncreaseStoryLimit",
         "DecreaseSuccessLimit",
         "IncreaseSuccessLimit",
         "AddSuccessToken",
         "MoveSuccessToken",
         "PreventSuccessToken",
         "RemSuccessToken",
         "StackSuccessToken"},
        // Domains and resources
        {"AddDomain", "DrainDomain", "RefreshDomain", "MoveDrainToken", "AddResource",
         "DeckTopToDomain", "AddResourceMatch", "MoveResource", "RandomResource"},
        // Miscellaneous
        {"RepeatPhase", "RevealDeck", "RevealDeckTop", "RevealHand", "RemGametext",
         "PreventRemGameText", "PolarImmune", "PreventCardPlay", "CreateChar", "MoveAttachment",
         "NoCardLimit", "PlayAnyPhase", "PlayFromAttachment", "PreventDay", "PreventPlay",
         "GainFaction", "RemFaction"},
    };
    return codes;
}

// A switch button picture: the plain button picture with the caption written across it.
QPixmap CaptionedPicture(const QPixmap &base, const QString &caption, const QColor &color) {
    // A null base picture is returned as it is, with no caption drawn.
    if (base.isNull())
        return base;
    // Painting is done on a copy, so the picture the caller passes in is left unchanged.
    QPixmap pm = base.copy();
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    // The rectangle uses the device-independent size, so the caption is centred in logical pixels
    // even when the pixmap has a device pixel ratio above 1.
    const QRectF area(QPointF(0, 0), pm.deviceIndependentSize());
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, caption);
    return pm;
}

} // namespace

const std::vector<std::vector<int>> &TfrDeckCardsAbilitiesFilter::CategoryAbilities() {
    // The lambda runs once, on the first call. Every later call returns the same vectors.
    static const std::vector<std::vector<int>> abilities = [] {
        std::vector<std::vector<int>> out;
        for (const auto &codes : CategoryCodes()) {
            std::vector<int> category;
            for (const char *code : codes)
                if (const int a = AbilityIndex(code); a > 0)
                    category.push_back(a);
            out.push_back(std::move(category));
        }
        return out;
    }();
    return abilities;
}

QString TfrDeckCardsAbilitiesFilter::AbilityNodeCaption(bool heading, int number, int language) {
    // For a heading, number is a category index; for a leaf, it is an ability number.
    return ToQ(heading ? AbilityCategoryName(number, language)
                       : AbilityDescription(number, language));
}

void TfrDeckCardsAbilitiesFilter::BuildAbilitiesTree(TCheckStateModel &model, int language,
                                                     const std::function<bool(int)> &include) {
    // The model is cleared first, so rebuilding replaces the nodes rather than adding to them.
    model.Clear();
    const auto &categories = CategoryAbilities();
    for (size_t c = 0; c < categories.size(); ++c) {
        const int category = static_cast<int>(c);
        // Each heading is added before any filtering, so a category appears even when include
        // rejects all of its abilities.
        const QModelIndex heading =
            model.AddHeading(AbilityNodeCaption(true, category, language), category);
        for (int a : categories[c])
            if (include(a))
                model.AddLeaf(AbilityNodeCaption(false, a, language), a, heading);
    }
}

TfrDeckCardsAbilitiesFilter::TfrDeckCardsAbilitiesFilter(TUiContext &context, TCardFilters &filters,
                                                         QWidget *parent)
    : TfrDeckCardsAbilitiesFilter(
          context, filters.Abilities, [](int) { return true; }, parent) {}

TfrDeckCardsAbilitiesFilter::TfrDeckCardsAbilitiesFilter(TUiContext &context,
                                                         TCardFilterAbilities &filter,
                                                         std::function<bool(int)> include,
                                                         QWidget *parent)
    : TfrCustomFilter(context, parent), m_filter(filter), m_include(std::move(include)) {
    setObjectName("frDeckCardsAbilitiesFilter");
    m_main = CreateMainPanel("PAMain");
    m_sbReset = NewGlyphButton(m_main, "SBReset", "B3846_UNDO_UP", "B3846_UNDO_DOWN", false);
    m_sbOr = NewGlyphButton(m_main, "SBOr", "B4223_VOID_UP", "B4223_VOID_DOWN", true);
    m_sbAnd = NewGlyphButton(m_main, "SBAnd", "B4223_VOID_UP", "B4223_VOID_DOWN", true);
    m_tree = new TCheckStateTree(m_main);
    m_tree->setObjectName("TVAbilities");
    m_colored.push_back(m_tree);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_sbReset, 0, Qt::AlignHCenter);
    buttons->addSpacing(8);
    buttons->addWidget(m_sbOr, 0, Qt::AlignHCenter);
    buttons->addWidget(m_sbAnd, 0, Qt::AlignHCenter);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout(m_main);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(10);
    row->addLayout(buttons);
    row->addWidget(m_tree, 1);

    // Reset clears every ability bit. It rebuilds the tree with the empty checks under the
    // updating flag, so the tree's own CheckedChanged is ignored, and then notifies once.
    connect(m_sbReset, &QAbstractButton::clicked, this, [this] {
        if (Updating())
            return;
        m_filter.Abilities.reset();
        RebuildTree();
        NotifyChanged();
    });
    connect(m_sbOr, &QAbstractButton::clicked, this,
            [this] { SetMatchAll(TAbilitiesMatch::amAny); });
    connect(m_sbAnd, &QAbstractButton::clicked, this,
            [this] { SetMatchAll(TAbilitiesMatch::amAll); });
    // Checking a heading changes the checked set as a whole. The set is read back from the model
    // and stored only if it differs.
    connect(m_tree, &TCheckStateTree::CheckedChanged, this, [this] {
        if (Updating())
            return;
        const TAbilitySet bits = m_tree->Model()->CheckedSet<TAbilitySet().size()>();
        if (bits == m_filter.Abilities)
            return;
        m_filter.Abilities = bits;
        NotifyChanged();
    });
}

QWidget *TfrDeckCardsAbilitiesFilter::MainPanel() const {
    return m_main;
}

// ApplyLanguage and ApplyColors run before LoadFromSettings, which rebuilds the tree and sets the
// switches from the members.
void TfrDeckCardsAbilitiesFilter::Initialize() {
    ApplyLanguage();
    ApplyColors();
    DrawSwitchButtons();
    LoadFromSettings();
}

void TfrDeckCardsAbilitiesFilter::DrawSwitchButtons() {
    const TBitmapCache &bitmaps = Context().Bitmaps();
    const QPixmap &up = bitmaps.Bitmap("B4223_VOID_UP");
    const QPixmap &down = bitmaps.Bitmap("B4223_VOID_DOWN");
    const QColor upColor(0xF3, 0xEA, 0xD2), downColor(0xF2, 0xB9, 0x3B);
    // The Or button uses message 189 and the And button 190. Each gets an up picture and a down
    // picture drawn from the same caption in the two colours.
    for (const auto &[button, message] : {std::pair{m_sbOr, 189}, std::pair{m_sbAnd, 190}})
        button->SetPictures(CaptionedPicture(up, QMsg(message), upColor),
                            CaptionedPicture(down, QMsg(message), downColor));
}

void TfrDeckCardsAbilitiesFilter::SetMatchAll(uint8_t matchAll) {
    if (Updating())
        return;
    // Only "any" against "not any" is compared. A stored value other than amAny counts as all, so
    // clicking And then leaves it as it is.
    const bool all = matchAll != TAbilitiesMatch::amAny;
    const bool current = m_filter.MatchAll != TAbilitiesMatch::amAny;
    if (all != current)
        m_filter.MatchAll = matchAll;
    // The buttons are set even when nothing changed. After a click on the button that is already
    // on, both again show the stored mode.
    SetOn(m_sbOr, m_filter.MatchAll == TAbilitiesMatch::amAny);
    SetOn(m_sbAnd, m_filter.MatchAll != TAbilitiesMatch::amAny);
    if (all != current)
        NotifyChanged();
}

void TfrDeckCardsAbilitiesFilter::RebuildTree() {
    TUpdating updating(*this);
    // The predicate passed at construction limits the leaves on every rebuild. The stored checks
    // are then loaded onto whatever leaves exist.
    BuildAbilitiesTree(*m_tree->Model(), Language(), m_include);
    m_tree->Model()->LoadChecks(m_filter.Abilities);
}

void TfrDeckCardsAbilitiesFilter::LoadFromSettings() {
    TUpdating updating(*this);
    SetOn(m_sbOr, m_filter.MatchAll == TAbilitiesMatch::amAny);
    SetOn(m_sbAnd, m_filter.MatchAll != TAbilitiesMatch::amAny);
    RebuildTree();
}

void TfrDeckCardsAbilitiesFilter::ApplyLanguage() {
    SetHint(m_sbReset, QMsg(TMsg::msgClearCapabilities), true);
    SetHint(m_sbOr, QMsg(TMsg::msgAnyCapability), true);
    SetHint(m_sbAnd, QMsg(TMsg::msgAllCapabilities), true);
    m_tree->setAccessibleName(QMsg(TMsg::msgCapabilitiesPanel));
    const int language = Language();
    // The language is captured by value. Each node is re-captioned in place, as a heading or a
    // leaf by its number.
    m_tree->Model()->Recaption([language](const TSetNodeData &node) {
        return AbilityNodeCaption(node.IsHeading(), node.Number, language);
    });
    // The switch captions are drawn into the pictures, so they must be redrawn whenever the
    // language changes.
    DrawSwitchButtons();
}
