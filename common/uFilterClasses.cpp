/*
 * Implements the out-of-line parts of the card filters, the engine that runs them, and the shared
 * code behind both settings holders. A holder's BuildEngine adds its active filters to an engine.
 * Add records each filter's exact class as a kind, found once by typeid. Accepts and Select then
 * switch on that kind to call the concrete Test directly, and any class outside the list goes
 * through the virtual Matches. Select walks a card list, prefetching the fields the first two
 * filters read a few cards ahead, and appends accepted cards to the output. The holder templates
 * visit each member from the holder's list to reset it, add it to an engine, or load and save it,
 * always handling the sets before the switches.
 */
#include "uFilterClasses.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "uAppMethods.h"
#include "uIniFiles.h"

// ---------------------------------------------------------------------------------------
// Attribute filters

bool TCardFilterAttribute::Test(const TCardInfoItem &card) const {
    // aoNone and any unknown operator fall to the default and pass every card; holders never add
    // such a filter because IsActive is false for aoNone.
    switch (Operator) {
    case TAttributeOperator::aoIsX:
        // Only cost and skill can be X; for the other numbers the test lets every card pass.
        if (m_kind == TAttributeKind::akCost)
            return card.CostText == "X";
        if (m_kind == TAttributeKind::akSkill)
            return card.SkillText == "X";
        return true;
    case TAttributeOperator::aoEqual:
        return CardValue(card) == Value;
    // A number stored as -1 fails "at least" for any Value of 0 or more, so no extra check is
    // needed here.
    case TAttributeOperator::aoAtLeast:
        return CardValue(card) >= Value;
    case TAttributeOperator::aoAtMost: {
        const int32_t v = CardValue(card);
        // Cost, skill and the icon counts store "no number" (X, empty...) as -1, which no
        // upper bound accepts.
        if (m_kind <= TAttributeKind::akDifferentIcons)
            return v >= 0 && v <= Value;
        // Steadfast and owned quantity are compared as they stand: a card with an owned count of 0
        // passes "at most 2".
        return v <= Value;
    }
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------------------
// Text filters

void TCardFilterText::SetText(std::string_view text) {
    m_text.assign(text);
    // IsActive reads the folded form, so a typed text that folds to nothing leaves the filter
    // inactive.
    m_folded = FoldForSearch(text);
}

void TCardFilterTitle::SetText(std::string_view text) {
    // Both parts get the same text now, so changing Position later needs no new folding;
    // BuildHolderEngine picks the part that joins the engine.
    m_text.assign(text);
    Start.SetText(text);
    Middle.SetText(text);
}

void TCardFilterTitle::Reset() {
    m_text.clear();
    // After a reset the Middle part is the one an engine would receive, once a text is set.
    Position = TTitlePosition::tpAnywhere;
    Start.Reset();
    Middle.Reset();
}

// ---------------------------------------------------------------------------------------
// Sets and switches

namespace {

// "T" in any case is true; anything else, "F" included, is false.
bool ReadTF(const TIniFile &ini, std::string_view section, std::string_view key,
            std::string_view def) {
    // The default goes through the same test when the key is absent, so callers pick "T" (sets
    // selected) or "F" (switches off).
    return SameText(ini.ReadString(section, key, def), "T");
}

} // namespace

TCardFilterSets::TSetBits TCardFilterSets::AllSets() {
    TSetBits all;
    for (int i = 0; i < SetCount; ++i)
        all.set(static_cast<size_t>(i));
    return all;
}

bool TCardFilterSets::IsActive() const {
    // Built on the first call. When the user selects every set, or none, the filter stays out of
    // the engine; a section with no set keys therefore restricts nothing.
    static const TSetBits all = AllSets();
    return Sets.any() && Sets != all;
}

void TCardFilterSets::LoadFromIni(const TIniFile &ini, std::string_view section) {
    // Cleared first so only the sets whose key reads as "T" remain; an absent key defaults to "T"
    // and selects its set.
    Sets.reset();
    for (int i = 0; i < SetCount; ++i)
        if (ReadTF(ini, section, SetTable[i].FilterKey, "T"))
            Sets.set(static_cast<size_t>(i));
}

void TCardFilterSets::SaveToIni(TIniFile &ini, std::string_view section) const {
    // Every set is written, selected or not, so a later load sees an explicit value for each key.
    for (int i = 0; i < SetCount; ++i)
        ini.WriteBool(section, SetTable[i].FilterKey, Sets.test(static_cast<size_t>(i)));
}

void TCardFilterSwitch::LoadFromIni(const TIniFile &ini, std::string_view section,
                                    std::string_view key) {
    // Absent or unreadable keys leave the switch off.
    Enabled = ReadTF(ini, section, key, "F");
}

void TCardFilterSwitch::SaveToIni(TIniFile &ini, std::string_view section,
                                  std::string_view key) const {
    ini.WriteBool(section, key, Enabled);
}

const std::vector<std::string_view> &TCardFilterDeckSelection::Words() {
    // The order matches the TDeckMembership values, so a mode doubles as an index into this list.
    static const std::vector<std::string_view> words{"All", "InDeck", "NotInDeck"};
    return words;
}

void TCardFilterDeckSelection::LoadFromIni(const TIniFile &ini, std::string_view section,
                                           std::string_view key) {
    // The word's position in Words gives the mode; dmAll is the fallback passed for anything that
    // does not match.
    Mode = static_cast<uint8_t>(ini.ReadEnum(section, key, Words(), TDeckMembership::dmAll));
}

void TCardFilterDeckSelection::SaveToIni(TIniFile &ini, std::string_view section,
                                         std::string_view key) const {
    // A Mode outside the three known values is not active, so it is written as "All" instead of
    // indexing past the end of Words; for example, Mode 5 saves "All".
    ini.WriteString(section, key, Words()[IsActive() ? Mode : uint8_t(TDeckMembership::dmAll)]);
}

// ---------------------------------------------------------------------------------------
// Engine

namespace {

// Every filter class the engine tests without a virtual call, once: X(Kind, Class, Field),
// where Field is the card field the filter reads first (c the card, f the filter), which
// Select brings into the cache ahead of the test. The kinds, the class lookup and both
// switches below are generated from this list.
#define TW_ENGINE_FILTERS(X)                                                                       \
    X(MainType, TCardFilterMainType, &c->CardType)                                                 \
    X(Faction, TCardFilterFaction, &c->Faction)                                                    \
    X(SubType, TCardFilterSubType, &c->Subtypes)                                                   \
    X(Keyword, TCardFilterKeyword, &c->Keywords)                                                   \
    X(Number, TCardFilterNumber, &c->Number)                                                       \
    X(Rarity, TCardFilterRarity, &c->Rarity)                                                       \
    X(Unicity, TCardFilterUnicity, &c->Uniqueness)                                                 \
    X(Attribute, TCardFilterAttribute, AttributeField(f, c))                                       \
    X(TitleStart, TCardFilterTitleStart, c->SearchTextsAddress())                                  \
    X(TitleMiddle, TCardFilterTitleMiddle, c->SearchTextsAddress())                                \
    X(Gametext, TCardFilterGametext, c->SearchTextsAddress())                                      \
    X(Flavor, TCardFilterFlavor, c->SearchTextsAddress())                                          \
    X(InfoText, TCardFilterInfoText, c->SearchTextsAddress())                                      \
    X(Illustrator, TCardFilterIllustrator, c->SearchTextsAddress())                                \
    X(BoostIcon, TCardFilterBoostIcon, &c->StoryIcons)                                             \
    X(Abilities, TCardFilterAbilities, &c->Abilities)                                              \
    X(Sets, TCardFilterSets, &c->Extension)                                                        \
    X(Errated, TCardFilterErrated, &c->Erratum)                                                    \
    X(Reedited, TCardFilterReedited, &c->Reprints)                                                 \
    X(TournamentLegal, TCardFilterTournamentLegal, &c->TournamentLegal)                            \
    X(Restricted, TCardFilterRestricted, &c->TournamentLegal)                                      \
    X(ExcludePromo, TCardFilterExcludePromo, &c->Rarity)                                           \
    X(ExcludeDuplicatePremium, TCardFilterExcludeDuplicatePremium, &c->PremiumLevel)               \
    X(ExcludeReeditedPremium, TCardFilterExcludeReeditedPremium, &c->PremiumLevel)                 \
    X(ExcludeAllPremium, TCardFilterExcludeAllPremium, &c->Rarity)                                 \
    X(Transient, TCardFilterTransient, &c->ResourceKind)                                           \
    X(DeckSelection, TCardFilterDeckSelection, &c->DeckSelection)

// The classes the engine tests without a virtual call; fkVirtual for any other.
enum TFilterKind : uint8_t {
    // Zero, so the generated kinds start at 1 and the default branch of each switch below handles
    // this kind.
    fkVirtual,
#define TW_KIND(Kind, Class, Field) fk##Kind,
    TW_ENGINE_FILTERS(TW_KIND)
#undef TW_KIND
};

TFilterKind KindOf(const TCustomCardFilter &filter) {
    // Compares the exact dynamic type, once per Add rather than once per card.
    const std::type_info &t = typeid(filter);
#define TW_KIND_OF(Kind, Class, Field)                                                             \
    if (t == typeid(Class))                                                                        \
        return fk##Kind;
    TW_ENGINE_FILTERS(TW_KIND_OF)
#undef TW_KIND_OF
    return fkVirtual;
}

template <class T> bool TestAs(const TCustomCardFilter *f, const TCardInfoItem &card) {
    // Valid only because the kind was set by an exact typeid match on this class.
    return static_cast<const T *>(f)->Test(card);
}

// The number an attribute filter reads (the four icon counts lie together).
const void *AttributeField(const TCustomCardFilter *f, const TCardInfoItem *c) {
    // Only called for fkAttribute entries, so the cast matches the entry's class. Terror, combat,
    // arcane, investigation and different icons all fall to the default.
    switch (static_cast<const TCardFilterAttribute *>(f)->Kind()) {
    case TAttributeKind::akCost:
        return &c->Cost;
    case TAttributeKind::akSkill:
        return &c->Skill;
    case TAttributeKind::akSteadfast:
        return &c->SteadfastCount;
    case TAttributeKind::akOwnedQuantity:
        return &c->Collection;
    default:
        return &c->TerrorIcons;
    }
}

} // namespace

void TCardFilterEngine::Add(const TCustomCardFilter *filter) {
    if (!filter)
        return;
    // The engine keeps only the pointer, so the filter must outlive every Accepts or Select that
    // uses this entry.
    m_entries.push_back({KindOf(*filter), filter});
}

namespace {

// The combined test, inlined into both Accepts and Select.
template <class TEntries>
[[gnu::always_inline]] inline bool AcceptsCard(const TEntries &entries, const TCardInfoItem &card) {
    for (const auto &e : entries) {
        bool ok;
        switch (static_cast<TFilterKind>(e.Kind)) {
#define TW_TEST_CASE(Kind, Class, Field)                                                           \
    case fk##Kind:                                                                                 \
        ok = TestAs<Class>(e.Filter, card);                                                        \
        break;
            TW_ENGINE_FILTERS(TW_TEST_CASE)
#undef TW_TEST_CASE
        default:
            // Classes not in the list, and anything added as a plain base filter, are tested
            // through the virtual call.
            ok = e.Filter->Matches(card);
            break;
        }
        // Stops at the first failure, so filters early in the list decide most cards, and the
        // later ones are read only for survivors.
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool TCardFilterEngine::Accepts(const TCardInfoItem &card) const {
    return AcceptsCard(m_entries, card);
}

namespace {

// The card field the filter of an engine entry reads first; nullptr when unknown.
const void *FieldOf(uint8_t kind, const TCustomCardFilter *f, const TCardInfoItem *c) {
    switch (static_cast<TFilterKind>(kind)) {
#define TW_FIELD_CASE(Kind, Class, Field)                                                          \
    case fk##Kind:                                                                                 \
        return Field;
        TW_ENGINE_FILTERS(TW_FIELD_CASE)
#undef TW_FIELD_CASE
    default:
        return nullptr;
    }
}

#undef TW_ENGINE_FILTERS

} // namespace

void TCardFilterEngine::Select(TCardList &cards, TCardList &out) const {
    const auto &v = cards.Vector();
    const size_t n = v.size();
    // Most cards are decided by the first filters: their fields of the cards a few places
    // ahead are brought into the cache while the current card is tested, as the processor
    // does by itself for a plain inline loop.
    constexpr size_t kAhead = 8;
    // Only the first two entries are prefetched; with no entries warm is 0, nothing is prefetched
    // and every card is accepted.
    const size_t warm = std::min<size_t>(m_entries.size(), 2);
    auto prefetch = [&](size_t i) {
        for (size_t k = 0; k < warm; ++k)
            if (const void *p = FieldOf(m_entries[k].Kind, m_entries[k].Filter, v[i]))
                __builtin_prefetch(p);
    };
    // Primes the first kAhead cards; with n = 3 cards 0 to 2 are primed and the loop below
    // prefetches nothing.
    for (size_t i = 0; i < std::min(n, kAhead); ++i)
        prefetch(i);
    for (size_t i = 0; i < n; ++i) {
        // Each card is prefetched exactly once: with n = 20, cards 0 to 7 are primed, then tests
        // of cards 0 to 11 prefetch cards 8 to 19.
        if (i + kAhead < n)
            prefetch(i + kAhead);
        // Accepted cards keep their list order in out, which refers to the same records as cards.
        if (AcceptsCard(m_entries, *v[i]))
            out.Add(v[i]);
    }
}

// ---------------------------------------------------------------------------------------
// Holders

namespace {

void AddIfActive(TCardFilterEngine &engine, const TCustomCardFilter &filter) {
    // Inactive filters never join the engine, so they cost nothing per card.
    if (filter.IsActive())
        engine.Add(&filter);
}

template <class THolder> void ResetHolder(THolder &holder) {
    THolder::ForEachFilter(holder, [](TCustomCardFilter &filter, const char *) { filter.Reset(); });
}

// The active filters in list order; the title search adds the part its position switch
// names.
template <class THolder> void BuildHolderEngine(const THolder &holder, TCardFilterEngine &engine) {
    engine.Clear();
    THolder::ForEachFilter(holder, [&engine](const auto &filter, const char *) {
        // The title holder itself never joins; Middle is added when Position is tpAnywhere, Start
        // otherwise, and each only when its folded text is non-empty.
        if constexpr (std::is_same_v<std::decay_t<decltype(filter)>, TCardFilterTitle>)
            AddIfActive(engine, filter.Anywhere()
                                    ? static_cast<const TCustomCardFilter &>(filter.Middle)
                                    : filter.Start);
        else
            AddIfActive(engine, filter);
    });
}

// A holder's persisted settings: the sets, then the switches in list order, in its section.
template <class THolder> void LoadHolder(THolder &holder, const TIniFile &ini) {
    // A separate first pass, so the sets are read before any switch whatever their place in the
    // list.
    THolder::ForEachFilter(holder, [&ini](auto &filter, const char *) {
        if constexpr (std::is_same_v<std::decay_t<decltype(filter)>, TCardFilterSets>)
            filter.LoadFromIni(ini, THolder::Section);
    });
    THolder::ForEachFilter(holder, [&ini](auto &filter, const char *key) {
        // Only switches with a key are persisted; the sets carry "" but are not switches, so this
        // branch skips them.
        if constexpr (std::is_base_of_v<TCardFilterSwitch, std::decay_t<decltype(filter)>>)
            if (key)
                filter.LoadFromIni(ini, THolder::Section, key);
        // The deck membership is not a TCardFilterSwitch, so it needs its own branch; its key
        // comes from the holder's list.
        if constexpr (std::is_same_v<std::decay_t<decltype(filter)>, TCardFilterDeckSelection>)
            filter.LoadFromIni(ini, THolder::Section, key);
    });
}

template <class THolder> void SaveHolder(const THolder &holder, TIniFile &ini) {
    // The same two passes and order as LoadHolder, so both write and read the same keys.
    THolder::ForEachFilter(holder, [&ini](const auto &filter, const char *) {
        if constexpr (std::is_same_v<std::decay_t<decltype(filter)>, TCardFilterSets>)
            filter.SaveToIni(ini, THolder::Section);
    });
    THolder::ForEachFilter(holder, [&ini](const auto &filter, const char *key) {
        if constexpr (std::is_base_of_v<TCardFilterSwitch, std::decay_t<decltype(filter)>>)
            if (key)
                filter.SaveToIni(ini, THolder::Section, key);
        if constexpr (std::is_same_v<std::decay_t<decltype(filter)>, TCardFilterDeckSelection>)
            filter.SaveToIni(ini, THolder::Section, key);
    });
}

} // namespace

void TCardFilters::ResetAll() {
    ResetHolder(*this);
}

void TCardFilters::BuildEngine(TCardFilterEngine &engine) const {
    BuildHolderEngine(*this, engine);
}

void TCardFilters::LoadFromIni(const TIniFile &ini) {
    LoadHolder(*this, ini);
}

void TCardFilters::SaveToIni(TIniFile &ini) const {
    SaveHolder(*this, ini);
}

// The story holder runs the same templates over its shorter list and its own section.
void TStoryFilters::ResetAll() {
    ResetHolder(*this);
}

void TStoryFilters::BuildEngine(TCardFilterEngine &engine) const {
    BuildHolderEngine(*this, engine);
}

void TStoryFilters::LoadFromIni(const TIniFile &ini) {
    LoadHolder(*this, ini);
}

void TStoryFilters::SaveToIni(TIniFile &ini) const {
    SaveHolder(*this, ini);
}
