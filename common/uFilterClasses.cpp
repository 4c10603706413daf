#include "uFilterClasses.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "uAppMethods.h"
#include "uIniFiles.h"

// ---------------------------------------------------------------------------------------
// Attribute filters

bool TCardFilterAttribute::Test(const TCardInfoItem &card) const {
    switch (Operator) {
    case TAttributeOperator::aoIsX:
        // Only cost and skill can be X; for the other numbers the test lets every card pass.
        if (FKind == TAttributeKind::akCost)
            return card.CostText == "X";
        if (FKind == TAttributeKind::akSkill)
            return card.SkillText == "X";
        return true;
    case TAttributeOperator::aoEqual:
        return CardValue(card) == Value;
    case TAttributeOperator::aoAtLeast:
        return CardValue(card) >= Value;
    case TAttributeOperator::aoAtMost: {
        const int32_t v = CardValue(card);
        // Cost, skill and the icon counts store "no number" (X, empty...) as -1, which no
        // upper bound accepts.
        if (FKind <= TAttributeKind::akDifferentIcons)
            return v >= 0 && v <= Value;
        return v <= Value;
    }
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------------------
// Text filters

void TCardFilterText::SetText(std::string_view text) {
    FText.assign(text);
    FFolded = FoldForSearch(text);
}

void TCardFilterTitle::SetText(std::string_view text) {
    FText.assign(text);
    Start.SetText(text);
    Middle.SetText(text);
}

void TCardFilterTitle::Reset() {
    FText.clear();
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
    static const TSetBits all = AllSets();
    return Sets.any() && Sets != all;
}

void TCardFilterSets::LoadFromIni(const TIniFile &ini, std::string_view section) {
    Sets.reset();
    for (int i = 0; i < SetCount; ++i)
        if (ReadTF(ini, section, SetTable[i].FilterKey, "T"))
            Sets.set(static_cast<size_t>(i));
}

void TCardFilterSets::SaveToIni(TIniFile &ini, std::string_view section) const {
    for (int i = 0; i < SetCount; ++i)
        ini.WriteBool(section, SetTable[i].FilterKey, Sets.test(static_cast<size_t>(i)));
}

void TCardFilterSwitch::LoadFromIni(const TIniFile &ini, std::string_view section,
                                    std::string_view key) {
    Enabled = ReadTF(ini, section, key, "F");
}

void TCardFilterSwitch::SaveToIni(TIniFile &ini, std::string_view section,
                                  std::string_view key) const {
    ini.WriteBool(section, key, Enabled);
}

// ---------------------------------------------------------------------------------------
// Engine

namespace {

// The classes the engine tests without a virtual call.
enum TFilterKind : uint8_t {
    fkVirtual,
    fkMainType,
    fkFaction,
    fkSubType,
    fkKeyword,
    fkNumber,
    fkRarity,
    fkUnicity,
    fkAttribute,
    fkTitleStart,
    fkTitleMiddle,
    fkGametext,
    fkFlavor,
    fkInfoText,
    fkIllustrator,
    fkBoostIcon,
    fkAbilities,
    fkSets,
    fkErrated,
    fkReedited,
    fkTournamentLegal,
    fkRestricted,
    fkExcludePromo,
    fkExcludeDuplicatePremium,
    fkExcludeReeditedPremium,
    fkExcludeAllPremium,
    fkTransient
};

template <class T> bool IsA(const std::type_info &t) {
    return t == typeid(T);
}

TFilterKind KindOf(const TCustomCardFilter &filter) {
    const std::type_info &t = typeid(filter);
    if (IsA<TCardFilterMainType>(t))
        return fkMainType;
    if (IsA<TCardFilterFaction>(t))
        return fkFaction;
    if (IsA<TCardFilterSubType>(t))
        return fkSubType;
    if (IsA<TCardFilterKeyword>(t))
        return fkKeyword;
    if (IsA<TCardFilterNumber>(t))
        return fkNumber;
    if (IsA<TCardFilterRarity>(t))
        return fkRarity;
    if (IsA<TCardFilterUnicity>(t))
        return fkUnicity;
    if (IsA<TCardFilterAttribute>(t))
        return fkAttribute;
    if (IsA<TCardFilterTitleStart>(t))
        return fkTitleStart;
    if (IsA<TCardFilterTitleMiddle>(t))
        return fkTitleMiddle;
    if (IsA<TCardFilterGametext>(t))
        return fkGametext;
    if (IsA<TCardFilterFlavor>(t))
        return fkFlavor;
    if (IsA<TCardFilterInfoText>(t))
        return fkInfoText;
    if (IsA<TCardFilterIllustrator>(t))
        return fkIllustrator;
    if (IsA<TCardFilterBoostIcon>(t))
        return fkBoostIcon;
    if (IsA<TCardFilterAbilities>(t))
        return fkAbilities;
    if (IsA<TCardFilterSets>(t))
        return fkSets;
    if (IsA<TCardFilterErrated>(t))
        return fkErrated;
    if (IsA<TCardFilterReedited>(t))
        return fkReedited;
    if (IsA<TCardFilterTournamentLegal>(t))
        return fkTournamentLegal;
    if (IsA<TCardFilterRestricted>(t))
        return fkRestricted;
    if (IsA<TCardFilterExcludePromo>(t))
        return fkExcludePromo;
    if (IsA<TCardFilterExcludeDuplicatePremium>(t))
        return fkExcludeDuplicatePremium;
    if (IsA<TCardFilterExcludeReeditedPremium>(t))
        return fkExcludeReeditedPremium;
    if (IsA<TCardFilterExcludeAllPremium>(t))
        return fkExcludeAllPremium;
    if (IsA<TCardFilterTransient>(t))
        return fkTransient;
    return fkVirtual;
}

template <class T> bool TestAs(const TCustomCardFilter *f, const TCardInfoItem &card) {
    return static_cast<const T *>(f)->Test(card);
}

} // namespace

void TCardFilterEngine::Add(const TCustomCardFilter *filter) {
    if (!filter)
        return;
    FEntries.push_back({KindOf(*filter), filter});
}

namespace {

// The combined test, inlined into both Accepts and Select.
template <class TEntries>
[[gnu::always_inline]] inline bool AcceptsCard(const TEntries &entries, const TCardInfoItem &card) {
    for (const auto &e : entries) {
        bool ok;
        switch (static_cast<TFilterKind>(e.Kind)) {
        case fkMainType:
            ok = TestAs<TCardFilterMainType>(e.Filter, card);
            break;
        case fkFaction:
            ok = TestAs<TCardFilterFaction>(e.Filter, card);
            break;
        case fkSubType:
            ok = TestAs<TCardFilterSubType>(e.Filter, card);
            break;
        case fkKeyword:
            ok = TestAs<TCardFilterKeyword>(e.Filter, card);
            break;
        case fkNumber:
            ok = TestAs<TCardFilterNumber>(e.Filter, card);
            break;
        case fkRarity:
            ok = TestAs<TCardFilterRarity>(e.Filter, card);
            break;
        case fkUnicity:
            ok = TestAs<TCardFilterUnicity>(e.Filter, card);
            break;
        case fkAttribute:
            ok = TestAs<TCardFilterAttribute>(e.Filter, card);
            break;
        case fkTitleStart:
            ok = TestAs<TCardFilterTitleStart>(e.Filter, card);
            break;
        case fkTitleMiddle:
            ok = TestAs<TCardFilterTitleMiddle>(e.Filter, card);
            break;
        case fkGametext:
            ok = TestAs<TCardFilterGametext>(e.Filter, card);
            break;
        case fkFlavor:
            ok = TestAs<TCardFilterFlavor>(e.Filter, card);
            break;
        case fkInfoText:
            ok = TestAs<TCardFilterInfoText>(e.Filter, card);
            break;
        case fkIllustrator:
            ok = TestAs<TCardFilterIllustrator>(e.Filter, card);
            break;
        case fkBoostIcon:
            ok = TestAs<TCardFilterBoostIcon>(e.Filter, card);
            break;
        case fkAbilities:
            ok = TestAs<TCardFilterAbilities>(e.Filter, card);
            break;
        case fkSets:
            ok = TestAs<TCardFilterSets>(e.Filter, card);
            break;
        case fkErrated:
            ok = TestAs<TCardFilterErrated>(e.Filter, card);
            break;
        case fkReedited:
            ok = TestAs<TCardFilterReedited>(e.Filter, card);
            break;
        case fkTournamentLegal:
            ok = TestAs<TCardFilterTournamentLegal>(e.Filter, card);
            break;
        case fkRestricted:
            ok = TestAs<TCardFilterRestricted>(e.Filter, card);
            break;
        case fkExcludePromo:
            ok = TestAs<TCardFilterExcludePromo>(e.Filter, card);
            break;
        case fkExcludeDuplicatePremium:
            ok = TestAs<TCardFilterExcludeDuplicatePremium>(e.Filter, card);
            break;
        case fkExcludeReeditedPremium:
            ok = TestAs<TCardFilterExcludeReeditedPremium>(e.Filter, card);
            break;
        case fkExcludeAllPremium:
            ok = TestAs<TCardFilterExcludeAllPremium>(e.Filter, card);
            break;
        case fkTransient:
            ok = TestAs<TCardFilterTransient>(e.Filter, card);
            break;
        default:
            ok = e.Filter->Matches(card);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool TCardFilterEngine::Accepts(const TCardInfoItem &card) const {
    return AcceptsCard(FEntries, card);
}

namespace {

// The card field the filter of an engine entry reads first; nullptr when unknown.
const void *FieldOf(uint8_t kind, const TCustomCardFilter *f, const TCardInfoItem *c) {
    switch (static_cast<TFilterKind>(kind)) {
    case fkMainType:
        return &c->CardType;
    case fkFaction:
        return &c->Faction;
    case fkSubType:
        return &c->Subtypes;
    case fkKeyword:
        return &c->Keywords;
    case fkNumber:
        return &c->Number;
    case fkRarity:
    case fkExcludePromo:
    case fkExcludeAllPremium:
        return &c->Rarity;
    case fkUnicity:
        return &c->Uniqueness;
    case fkExcludeDuplicatePremium:
    case fkExcludeReeditedPremium:
        return &c->PremiumLevel;
    case fkAttribute:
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
    case fkTitleStart:
    case fkTitleMiddle:
        return &c->SearchTitle;
    case fkGametext:
        return &c->SearchGameText;
    case fkFlavor:
        return &c->SearchFlavor;
    case fkInfoText:
        return &c->SearchErratum;
    case fkIllustrator:
        return &c->SearchIllustrator;
    case fkBoostIcon:
        return &c->StoryIcons;
    case fkAbilities:
        return &c->Abilities;
    case fkSets:
        return &c->Extension;
    case fkErrated:
        return &c->Erratum;
    case fkReedited:
        return &c->Reprints;
    case fkTournamentLegal:
    case fkRestricted:
        return &c->TournamentLegal;
    case fkTransient:
        return &c->ResourceKind;
    default:
        return nullptr;
    }
}

} // namespace

void TCardFilterEngine::Select(const TCardList &cards, TCardList &out) const {
    const auto &v = cards.Vector();
    const size_t n = v.size();
    // Most cards are decided by the first filters: their fields of the cards a few places
    // ahead are brought into the cache while the current card is tested, as the processor
    // does by itself for a plain inline loop.
    constexpr size_t kAhead = 8;
    const size_t warm = std::min<size_t>(FEntries.size(), 2);
    auto prefetch = [&](size_t i) {
        for (size_t k = 0; k < warm; ++k)
            if (const void *p = FieldOf(FEntries[k].Kind, FEntries[k].Filter, v[i]))
                __builtin_prefetch(p);
    };
    for (size_t i = 0; i < std::min(n, kAhead); ++i)
        prefetch(i);
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            prefetch(i + kAhead);
        if (AcceptsCard(FEntries, *v[i]))
            out.Add(v[i]);
    }
}

// ---------------------------------------------------------------------------------------
// Holders

namespace {

void AddIfActive(TCardFilterEngine &engine, const TCustomCardFilter &filter) {
    if (filter.IsActive())
        engine.Add(&filter);
}

// The part of the title search that the position switch names, when active.
void AddTitlePart(TCardFilterEngine &engine, const TCardFilterTitle &title) {
    if (title.Anywhere())
        AddIfActive(engine, title.Middle);
    else
        AddIfActive(engine, title.Start);
}

// Calls visit(filter, key) for each persisted switch of a holder, in file order: the five
// switches both holders keep, then the three premium exclusions of the card browser.
template <class THolder, class TVisit> void ForEachSwitch(THolder &holder, TVisit visit) {
    visit(holder.Errated, "ErratedCardFilter");
    visit(holder.Reedited, "ReeditedCardFilter");
    visit(holder.TournamentLegal, "ExFilterIllegal");
    visit(holder.Restricted, "RestrictedCardFilter");
    visit(holder.ExcludePromo, "ExFilterPromo");
    if constexpr (std::is_same_v<std::remove_const_t<THolder>, TCardFilters>) {
        visit(holder.ExcludeDuplicatePremium, "ExFilterPrDup");
        visit(holder.ExcludeReeditedPremium, "ExFilterPrReed");
        visit(holder.ExcludeAllPremium, "ExFilterPrAll");
    }
}

// A holder's persisted settings: the sets, then the switches, in its section.
template <class THolder> void LoadHolder(THolder &holder, const TIniFile &ini) {
    holder.Sets.LoadFromIni(ini, THolder::Section);
    ForEachSwitch(holder, [&ini](TCardFilterSwitch &filter, const char *key) {
        filter.LoadFromIni(ini, THolder::Section, key);
    });
}

template <class THolder> void SaveHolder(const THolder &holder, TIniFile &ini) {
    holder.Sets.SaveToIni(ini, THolder::Section);
    ForEachSwitch(holder, [&ini](const TCardFilterSwitch &filter, const char *key) {
        filter.SaveToIni(ini, THolder::Section, key);
    });
}

} // namespace

void TCardFilters::ResetAll() {
    TCustomCardFilter *members[] = {
        &MainType,
        &Faction,
        &SubType1,
        &SubType2,
        &Keyword1,
        &Keyword2,
        &Number,
        &Title,
        &Rarity,
        &Unicity,
        &Cost,
        &Skill,
        &TerrorIcons,
        &CombatIcons,
        &ArcaneIcons,
        &InvestigationIcons,
        &DifferentIcons,
        &StoryIcons,
        &GameText,
        &Flavor,
        &InfoText,
        &Illustrator,
        &Abilities,
        &Sets,
        &Errated,
        &Reedited,
        &TournamentLegal,
        &Restricted,
        &ExcludePromo,
        &ExcludeDuplicatePremium,
        &ExcludeReeditedPremium,
        &ExcludeAllPremium,
        &Transient,
        &Steadfast,
        &OwnedQuantity,
    };
    for (TCustomCardFilter *f : members)
        f->Reset();
}

void TCardFilters::BuildEngine(TCardFilterEngine &engine) const {
    engine.Clear();
    const TCustomCardFilter *const before[] = {
        &Number,
        &Unicity,
        &MainType,
        &Keyword1,
        &Keyword2,
        &SubType1,
        &SubType2,
        &Faction,
        &Errated,
        &Reedited,
        &TournamentLegal,
        &Restricted,
        &ExcludePromo,
        &ExcludeDuplicatePremium,
        &ExcludeReeditedPremium,
        &ExcludeAllPremium,
    };
    const TCustomCardFilter *const after[] = {
        &Rarity,
        &Cost,
        &Skill,
        &TerrorIcons,
        &CombatIcons,
        &ArcaneIcons,
        &InvestigationIcons,
        &DifferentIcons,
        &StoryIcons,
        &GameText,
        &Flavor,
        &InfoText,
        &Illustrator,
        &Abilities,
        &Sets,
        &Transient,
        &Steadfast,
        &OwnedQuantity,
    };
    for (const TCustomCardFilter *f : before)
        AddIfActive(engine, *f);
    AddTitlePart(engine, Title);
    for (const TCustomCardFilter *f : after)
        AddIfActive(engine, *f);
}

void TCardFilters::LoadFromIni(const TIniFile &ini) {
    LoadHolder(*this, ini);
}

void TCardFilters::SaveToIni(TIniFile &ini) const {
    SaveHolder(*this, ini);
}

void TStoryFilters::ResetAll() {
    TCustomCardFilter *members[] = {
        &Number, &Title,   &Rarity,   &GameText,        &InfoText,   &Illustrator,  &Abilities,
        &Sets,   &Errated, &Reedited, &TournamentLegal, &Restricted, &ExcludePromo, &OwnedQuantity,
    };
    for (TCustomCardFilter *f : members)
        f->Reset();
}

void TStoryFilters::BuildEngine(TCardFilterEngine &engine) const {
    engine.Clear();
    const TCustomCardFilter *const before[] = {
        &Number, &Errated, &Reedited, &TournamentLegal, &Restricted, &ExcludePromo,
    };
    const TCustomCardFilter *const after[] = {
        &Rarity, &GameText, &InfoText, &Illustrator, &Abilities, &Sets, &OwnedQuantity,
    };
    for (const TCustomCardFilter *f : before)
        AddIfActive(engine, *f);
    AddTitlePart(engine, Title);
    for (const TCustomCardFilter *f : after)
        AddIfActive(engine, *f);
}

void TStoryFilters::LoadFromIni(const TIniFile &ini) {
    LoadHolder(*this, ini);
}

void TStoryFilters::SaveToIni(TIniFile &ini) const {
    SaveHolder(*this, ini);
}
