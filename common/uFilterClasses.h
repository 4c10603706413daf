// The card filter family: small filter objects that each hold one criterion, the engine that
// joins the active filters of one search, and the two settings holders of the card browser
// (TCardFilters) and of the story browser (TStoryFilters).
//
// Filters read the card records as they stand after loading
// and after the collection and the user card status have changed them. Text searches compare
// folded text with folded text: a card's texts are folded the first time a search reads
// them, a filter's search text when it is set.
//
// The engine refers to the filters of a holder; it owns none. The holders put only their
// active filters in it; it tests them in list order, stopping at the first that fails. The filters
// of this unit are tested through a switch on their class (no virtual call per card; the classes
// are listed once, in uFilterClasses.cpp); any other filter class added to an engine is tested
// through its virtual Matches.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uCardClasses.h"

class TIniFile;

// ---------------------------------------------------------------------------------------
// Base of the family.

class TCustomCardFilter {
  public:
    virtual ~TCustomCardFilter() = default;
    // Puts the filter back to its neutral state.
    virtual void Reset() {}
    // True when the filter's state restricts anything.
    virtual bool IsActive() const { return false; }
    // True when the card passes.
    virtual bool Matches(const TCardInfoItem & /*card*/) const { return true; }

  protected:
    TCustomCardFilter() = default;
    TCustomCardFilter(const TCustomCardFilter &) = default;
    TCustomCardFilter &operator=(const TCustomCardFilter &) = default;
};

// ---------------------------------------------------------------------------------------
// Bit set and ordinal filters. Every concrete filter is reset by its constructor.

class TCardFilterMainType final : public TCustomCardFilter {
  public:
    std::bitset<8> Types; // card type ordinals

    TCardFilterMainType() { TCardFilterMainType::Reset(); }
    void Reset() override { Types.reset(); }
    bool IsActive() const override { return (Types.to_ulong() & 0x7E) != 0; } // types 1-6
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        return card.CardType < 8 && Types.test(card.CardType);
    }
};

class TCardFilterFaction final : public TCustomCardFilter {
  public:
    std::bitset<16> Factions; // faction ordinals

    TCardFilterFaction() { TCardFilterFaction::Reset(); }
    void Reset() override { Factions.reset(); }
    bool IsActive() const override { return (Factions.to_ulong() & 0x3FE) != 0; } // 1-9
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        return card.Faction < 16 && Factions.test(card.Faction);
    }
};

class TCardFilterSubType final : public TCustomCardFilter {
  public:
    uint8_t SubType = 0; // sub-type ordinal, 0 = off

    TCardFilterSubType() { TCardFilterSubType::Reset(); }
    void Reset() override { SubType = 0; }
    bool IsActive() const override { return SubType != 0; }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        return SubType < 80 && card.Subtypes.test(SubType);
    }
};

class TCardFilterKeyword final : public TCustomCardFilter {
  public:
    uint8_t Keyword = 0; // keyword ordinal, 0 = off

    TCardFilterKeyword() { TCardFilterKeyword::Reset(); }
    void Reset() override { Keyword = 0; }
    bool IsActive() const override { return Keyword != 0; }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        return Keyword < 16 && card.Keywords.test(Keyword);
    }
};

class TCardFilterNumber final : public TCustomCardFilter {
  public:
    int32_t Number = -1; // card number; below 1 = off

    TCardFilterNumber() { TCardFilterNumber::Reset(); }
    void Reset() override { Number = -1; }
    bool IsActive() const override { return Number >= 1; }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return card.Number == Number; }
};

class TCardFilterRarity final : public TCustomCardFilter {
  public:
    uint8_t Rarity = 0; // rarity ordinal, 0 = off

    TCardFilterRarity() { TCardFilterRarity::Reset(); }
    void Reset() override { Rarity = 0; }
    bool IsActive() const override { return Rarity != 0; }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return card.Rarity == Rarity; }
};

// Unicity values.
namespace TUnicityFilter {
enum : uint8_t { ufOff = 0, ufUniqueOnly = 1, ufNonUniqueOnly = 2 };
} // namespace TUnicityFilter

class TCardFilterUnicity final : public TCustomCardFilter {
  public:
    uint8_t Unicity = TUnicityFilter::ufOff; // compared with the card's Uniqueness

    TCardFilterUnicity() { TCardFilterUnicity::Reset(); }
    void Reset() override { Unicity = TUnicityFilter::ufOff; }
    bool IsActive() const override { return Unicity != TUnicityFilter::ufOff; }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return card.Uniqueness == Unicity; }
};

// ---------------------------------------------------------------------------------------
// Attribute filters: one number of the card compared with a value.

// Attribute kinds, fixed when the filter is constructed.
namespace TAttributeKind {
enum : uint8_t {
    akCost = 0,
    akSkill = 1,
    akTerrorIcons = 2,
    akCombatIcons = 3,
    akArcaneIcons = 4,
    akInvestigationIcons = 5,
    akDifferentIcons = 6,
    akSteadfast = 7,
    akOwnedQuantity = 8
};
} // namespace TAttributeKind
constexpr int AttributeKindCount = 9;

// Attribute operators.
namespace TAttributeOperator {
enum : uint8_t { aoNone = 0, aoIsX = 1, aoEqual = 2, aoAtLeast = 3, aoAtMost = 4 };
} // namespace TAttributeOperator

class TCardFilterAttribute final : public TCustomCardFilter {
  public:
    explicit TCardFilterAttribute(uint8_t kind) : m_kind(kind) { TCardFilterAttribute::Reset(); }

    uint8_t Operator = TAttributeOperator::aoNone;
    int32_t Value = 0;

    uint8_t Kind() const { return m_kind; }
    void Reset() override {
        Operator = TAttributeOperator::aoNone;
        Value = 0;
    }
    bool IsActive() const override { return Operator != TAttributeOperator::aoNone; }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const;
    // The card's number for this filter's kind (0 for a kind outside the table).
    int32_t CardValue(const TCardInfoItem &card) const {
        switch (m_kind) {
        case TAttributeKind::akCost:
            return card.Cost;
        case TAttributeKind::akSkill:
            return card.Skill;
        case TAttributeKind::akTerrorIcons:
            return card.TerrorIcons;
        case TAttributeKind::akCombatIcons:
            return card.CombatIcons;
        case TAttributeKind::akArcaneIcons:
            return card.ArcaneIcons;
        case TAttributeKind::akInvestigationIcons:
            return card.InvestigationIcons;
        case TAttributeKind::akDifferentIcons:
            return card.DifferentIcons;
        case TAttributeKind::akSteadfast:
            return card.SteadfastCount;
        case TAttributeKind::akOwnedQuantity:
            return card.Collection.Owned;
        default:
            return 0;
        }
    }

  private:
    uint8_t m_kind;
};

// ---------------------------------------------------------------------------------------
// Text filters: the text as the user typed it and its folded form, which alone is tested.

class TCardFilterText : public TCustomCardFilter {
  public:
    const std::string &Text() const { return m_text; }
    const std::string &FoldedText() const { return m_folded; }
    // Stores the text unchanged and its folded form beside it.
    void SetText(std::string_view text);

    void Reset() override {
        m_text.clear();
        m_folded.clear();
    }
    bool IsActive() const override { return !m_folded.empty(); }

  protected:
    TCardFilterText() = default;
    // True when the folded search text occurs in the folded card text (found with memmem,
    // which skips ahead; a compare at every position is several times slower on long texts).
    bool Occurs(const TCardText &searchText) const {
        return searchText.find(m_folded) != TCardText::npos;
    }

    std::string m_text;
    std::string m_folded;
};

class TCardFilterTitleStart final : public TCardFilterText {
  public:
    TCardFilterTitleStart() { TCardFilterTitleStart::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    // The first characters of the card's folded title equal the folded search text.
    bool Test(const TCardInfoItem &card) const { return card.SearchTitle().starts_with(m_folded); }
};

// The folded search text occurs in one folded text of the card.
template <TCardText (TCardInfoItem::*Field)() const>
class TCardFilterOccurs final : public TCardFilterText {
  public:
    TCardFilterOccurs() { TCardFilterOccurs::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return Occurs((card.*Field)()); }
};

using TCardFilterTitleMiddle = TCardFilterOccurs<&TCardInfoItem::SearchTitle>;
using TCardFilterGametext = TCardFilterOccurs<&TCardInfoItem::SearchGameText>;
using TCardFilterFlavor = TCardFilterOccurs<&TCardInfoItem::SearchFlavor>;
using TCardFilterInfoText = TCardFilterOccurs<&TCardInfoItem::SearchErratum>;
using TCardFilterIllustrator = TCardFilterOccurs<&TCardInfoItem::SearchIllustrator>;

// Title position switch values.
namespace TTitlePosition {
enum : uint8_t { tpStart = 0, tpAnywhere = 1 };
} // namespace TTitlePosition

// The title search of a holder: one text given to two parts, of which the engine receives
// the one the position switch names. The filter itself never restricts anything.
class TCardFilterTitle final : public TCustomCardFilter {
  public:
    TCardFilterTitle() { TCardFilterTitle::Reset(); }

    uint8_t Position =
        TTitlePosition::tpAnywhere; // TTitlePosition::tpAnywhere (1) or start (any other value)
    TCardFilterTitleStart Start;
    TCardFilterTitleMiddle Middle;

    const std::string &Text() const { return m_text; }
    // Stores the text and gives it to both parts.
    void SetText(std::string_view text);
    bool Anywhere() const { return Position == TTitlePosition::tpAnywhere; }
    void Reset() override;

  private:
    std::string m_text;
};

// ---------------------------------------------------------------------------------------
// Other criteria

class TCardFilterBoostIcon final : public TCustomCardFilter {
  public:
    std::string StoryIcons; // compared exactly with the card's story icons

    TCardFilterBoostIcon() { TCardFilterBoostIcon::Reset(); }
    void Reset() override { StoryIcons.clear(); }
    bool IsActive() const override { return !StoryIcons.empty(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return card.StoryIcons == StoryIcons; }
};

// Abilities match switch values.
namespace TAbilitiesMatch {
enum : uint8_t { amAny = 0, amAll = 1 };
} // namespace TAbilitiesMatch

class TCardFilterAbilities final : public TCustomCardFilter {
  public:
    uint8_t MatchAll = TAbilitiesMatch::amAny; // kept by Reset
    TAbilitySet Abilities;

    TCardFilterAbilities() { TCardFilterAbilities::Reset(); }
    void Reset() override { Abilities.reset(); }
    bool IsActive() const override { return Abilities.any(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        TAbilitySet common = card.Abilities & Abilities;
        return MatchAll != TAbilitiesMatch::amAny ? common == Abilities : common.any();
    }
};

// The selected sets (bits 0-67); selecting every set or none restricts nothing.
class TCardFilterSets final : public TCustomCardFilter {
  public:
    using TSetBits = std::bitset<72>;
    TSetBits Sets;

    TCardFilterSets() { TCardFilterSets::Reset(); }
    void Reset() override { Sets.reset(); }
    bool IsActive() const override;
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        if (card.Extension < 0 || card.Extension >= ExtensionCount)
            return false;
        return Sets.test(ExtensionToSet[card.Extension]);
    }
    // Reads the 68 "SetFilter..." keys of the section (absent keys select their set).
    void LoadFromIni(const TIniFile &ini, std::string_view section);
    void SaveToIni(TIniFile &ini, std::string_view section) const;
    // All of sets 0-67.
    static TSetBits AllSets();
};

// The switch filters: off, or on with a fixed test.
class TCardFilterSwitch : public TCustomCardFilter {
  public:
    bool Enabled = false;

    void Reset() override { Enabled = false; }
    bool IsActive() const override { return Enabled; }
    // Reads the key: "T" (any case) is on, anything else off; an absent key is off.
    void LoadFromIni(const TIniFile &ini, std::string_view section, std::string_view key);
    void SaveToIni(TIniFile &ini, std::string_view section, std::string_view key) const;

  protected:
    TCardFilterSwitch() = default;
};

class TCardFilterErrated final : public TCardFilterSwitch {
  public:
    TCardFilterErrated() { TCardFilterErrated::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return !card.Erratum.empty(); }
};

class TCardFilterReedited final : public TCardFilterSwitch {
  public:
    TCardFilterReedited() { TCardFilterReedited::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return !card.Reprints.empty(); }
};

class TCardFilterTournamentLegal final : public TCardFilterSwitch {
  public:
    TCardFilterTournamentLegal() { TCardFilterTournamentLegal::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return card.TournamentLegal; }
};

class TCardFilterRestricted final : public TCardFilterSwitch {
  public:
    TCardFilterRestricted() { TCardFilterRestricted::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return card.Restricted; }
};

class TCardFilterExcludePromo final : public TCardFilterSwitch {
  public:
    TCardFilterExcludePromo() { TCardFilterExcludePromo::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return card.Rarity != TRarity::rtPromo; }
};

class TCardFilterExcludeDuplicatePremium final : public TCardFilterSwitch {
  public:
    TCardFilterExcludeDuplicatePremium() { TCardFilterExcludeDuplicatePremium::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return card.PremiumLevel < 2; }
};

inline bool IsPremiumRarity(uint8_t rarity) {
    return rarity == TRarity::rtPremiumInvestigator || rarity == TRarity::rtPremiumMythos;
}

class TCardFilterExcludeReeditedPremium final : public TCardFilterSwitch {
  public:
    TCardFilterExcludeReeditedPremium() { TCardFilterExcludeReeditedPremium::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        return card.PremiumLevel < 1 || !IsPremiumRarity(card.Rarity);
    }
};

class TCardFilterExcludeAllPremium final : public TCardFilterSwitch {
  public:
    TCardFilterExcludeAllPremium() { TCardFilterExcludeAllPremium::Reset(); }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const { return !IsPremiumRarity(card.Rarity); }
};

// Resource modes.
namespace TResourceMode {
enum : uint8_t { rmOff = 0, rmNormal = 1, rmTransient = 2, rmZoog = 3 };
} // namespace TResourceMode

class TCardFilterTransient final : public TCustomCardFilter {
  public:
    uint8_t Mode = TResourceMode::rmOff;

    TCardFilterTransient() { TCardFilterTransient::Reset(); }
    void Reset() override { Mode = TResourceMode::rmOff; }
    bool IsActive() const override { return Mode != TResourceMode::rmOff; }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        switch (Mode) {
        case TResourceMode::rmNormal:
            return card.ResourceKind == 0;
        case TResourceMode::rmTransient:
            return card.ResourceKind == 1;
        case TResourceMode::rmZoog:
            return card.ResourceKind == 2;
        default:
            return true;
        }
    }
};

// Deck membership modes: every card, only the cards the current deck holds, only the others.
namespace TDeckMembership {
enum : uint8_t { dmAll = 0, dmInDeck = 1, dmNotInDeck = 2 };
} // namespace TDeckMembership

// Whether the card is in the current deck, read from the DeckSelection the deck model keeps
// on every record: the filter follows the deck as it changes without being told.
class TCardFilterDeckSelection final : public TCustomCardFilter {
  public:
    uint8_t Mode = TDeckMembership::dmAll;

    TCardFilterDeckSelection() { TCardFilterDeckSelection::Reset(); }
    void Reset() override { Mode = TDeckMembership::dmAll; }
    bool IsActive() const override {
        return Mode == TDeckMembership::dmInDeck || Mode == TDeckMembership::dmNotInDeck;
    }
    bool Matches(const TCardInfoItem &card) const override { return Test(card); }
    bool Test(const TCardInfoItem &card) const {
        switch (Mode) {
        case TDeckMembership::dmInDeck:
            return card.DeckSelection > 0;
        case TDeckMembership::dmNotInDeck:
            return card.DeckSelection <= 0;
        default:
            return true;
        }
    }
    // The key holds "All", "InDeck" or "NotInDeck" (any case); anything else is All.
    void LoadFromIni(const TIniFile &ini, std::string_view section, std::string_view key);
    void SaveToIni(TIniFile &ini, std::string_view section, std::string_view key) const;
    // The words of the key, in mode order.
    static const std::vector<std::string_view> &Words();
};

// ---------------------------------------------------------------------------------------
// The engine: the filters of one search, joined by AND.

class TCardFilterEngine {
  public:
    TCardFilterEngine() = default;
    TCardFilterEngine(const TCardFilterEngine &) = delete;
    TCardFilterEngine &operator=(const TCardFilterEngine &) = delete;

    void Clear() { m_entries.clear(); }
    // Appends a filter reference (the engine does not own it). A null filter is ignored.
    void Add(const TCustomCardFilter *filter);
    int Count() const { return static_cast<int>(m_entries.size()); }
    const TCustomCardFilter *Filter(int index) const {
        return m_entries.at(static_cast<size_t>(index)).Filter;
    }
    // True when every filter, tested in list order, passes; stops at the first failure.
    bool Accepts(const TCardInfoItem &card) const;
    bool Accepts(const TCardInfoItem *card) const { return Accepts(*card); }
    // Runs every card of the list through the engine, in list order, and appends the
    // accepted ones to out: what a browser refresh does. It reads the next cards ahead of
    // the one being tested, so it is faster than calling Accepts card by card.
    // The list is taken as changeable because out refers to its records.
    void Select(TCardList &cards, TCardList &out) const;

  private:
    struct TEntry {
        uint8_t Kind; // class of the filter, for the switch of Accepts
        const TCustomCardFilter *Filter;
    };
    std::vector<TEntry> m_entries;
};

// ---------------------------------------------------------------------------------------
// Settings holders
//
// Each holder is declared by one list, in the order its filters join the engine (the title
// search takes the place of its title member). X(Class, Member, Initialiser, Key): Key is the
// configuration key of a persisted switch, "" for the persisted sets, nullptr for a filter
// that is not persisted. The members, ResetAll, BuildEngine, LoadFromIni and SaveToIni all
// come from the list, so a filter is added to a holder with one line.

// The card browser and the collection window. Persisted in "MainFilters": the sets, the four
// switches, the four exclusions and the deck membership.
#define TW_CARD_FILTERS(X)                                                                         \
    X(TCardFilterNumber, Number, {}, nullptr)                                                      \
    X(TCardFilterUnicity, Unicity, {}, nullptr)                                                    \
    X(TCardFilterMainType, MainType, {}, nullptr)                                                  \
    X(TCardFilterKeyword, Keyword1, {}, nullptr)                                                   \
    X(TCardFilterKeyword, Keyword2, {}, nullptr)                                                   \
    X(TCardFilterSubType, SubType1, {}, nullptr)                                                   \
    X(TCardFilterSubType, SubType2, {}, nullptr)                                                   \
    X(TCardFilterFaction, Faction, {}, nullptr)                                                    \
    X(TCardFilterErrated, Errated, {}, "ErratedCardFilter")                                        \
    X(TCardFilterReedited, Reedited, {}, "ReeditedCardFilter")                                     \
    X(TCardFilterTournamentLegal, TournamentLegal, {}, "ExFilterIllegal")                          \
    X(TCardFilterRestricted, Restricted, {}, "RestrictedCardFilter")                               \
    X(TCardFilterExcludePromo, ExcludePromo, {}, "ExFilterPromo")                                  \
    X(TCardFilterExcludeDuplicatePremium, ExcludeDuplicatePremium, {}, "ExFilterPrDup")            \
    X(TCardFilterExcludeReeditedPremium, ExcludeReeditedPremium, {}, "ExFilterPrReed")             \
    X(TCardFilterExcludeAllPremium, ExcludeAllPremium, {}, "ExFilterPrAll")                        \
    X(TCardFilterTitle, Title, {}, nullptr)                                                        \
    X(TCardFilterRarity, Rarity, {}, nullptr)                                                      \
    X(TCardFilterAttribute, Cost, {TAttributeKind::akCost}, nullptr)                               \
    X(TCardFilterAttribute, Skill, {TAttributeKind::akSkill}, nullptr)                             \
    X(TCardFilterAttribute, TerrorIcons, {TAttributeKind::akTerrorIcons}, nullptr)                 \
    X(TCardFilterAttribute, CombatIcons, {TAttributeKind::akCombatIcons}, nullptr)                 \
    X(TCardFilterAttribute, ArcaneIcons, {TAttributeKind::akArcaneIcons}, nullptr)                 \
    X(TCardFilterAttribute, InvestigationIcons, {TAttributeKind::akInvestigationIcons}, nullptr)   \
    X(TCardFilterAttribute, DifferentIcons, {TAttributeKind::akDifferentIcons}, nullptr)           \
    X(TCardFilterBoostIcon, StoryIcons, {}, nullptr)                                               \
    X(TCardFilterGametext, GameText, {}, nullptr)                                                  \
    X(TCardFilterFlavor, Flavor, {}, nullptr)                                                      \
    X(TCardFilterInfoText, InfoText, {}, nullptr)                                                  \
    X(TCardFilterIllustrator, Illustrator, {}, nullptr)                                            \
    X(TCardFilterAbilities, Abilities, {}, nullptr)                                                \
    X(TCardFilterSets, Sets, {}, "")                                                               \
    X(TCardFilterTransient, Transient, {}, nullptr)                                                \
    X(TCardFilterAttribute, Steadfast, {TAttributeKind::akSteadfast}, nullptr)                     \
    X(TCardFilterAttribute, OwnedQuantity, {TAttributeKind::akOwnedQuantity}, nullptr)             \
    X(TCardFilterDeckSelection, DeckSelection, {}, "DeckCardFilter")

// The story browser. Persisted in "StoryFilters": the sets, the four switches and the promo
// exclusion.
#define TW_STORY_FILTERS(X)                                                                        \
    X(TCardFilterNumber, Number, {}, nullptr)                                                      \
    X(TCardFilterErrated, Errated, {}, "ErratedCardFilter")                                        \
    X(TCardFilterReedited, Reedited, {}, "ReeditedCardFilter")                                     \
    X(TCardFilterTournamentLegal, TournamentLegal, {}, "ExFilterIllegal")                          \
    X(TCardFilterRestricted, Restricted, {}, "RestrictedCardFilter")                               \
    X(TCardFilterExcludePromo, ExcludePromo, {}, "ExFilterPromo")                                  \
    X(TCardFilterTitle, Title, {}, nullptr)                                                        \
    X(TCardFilterRarity, Rarity, {}, nullptr)                                                      \
    X(TCardFilterGametext, GameText, {}, nullptr)                                                  \
    X(TCardFilterInfoText, InfoText, {}, nullptr)                                                  \
    X(TCardFilterIllustrator, Illustrator, {}, nullptr)                                            \
    X(TCardFilterAbilities, Abilities, {}, nullptr)                                                \
    X(TCardFilterSets, Sets, {}, "")                                                               \
    X(TCardFilterAttribute, OwnedQuantity, {TAttributeKind::akOwnedQuantity}, nullptr)

#define TW_FILTER_MEMBER(Class, Member, Init, Key) Class Member Init;
#define TW_FILTER_VISIT(Class, Member, Init, Key) visit(self.Member, Key);

class TCardFilters {
  public:
    TCardFilters() = default;
    TCardFilters(const TCardFilters &) = delete;
    TCardFilters &operator=(const TCardFilters &) = delete;

    static constexpr const char *Section = "MainFilters";

    TW_CARD_FILTERS(TW_FILTER_MEMBER)

    // Calls visit(member, key) for every filter of the list, in list order.
    template <class TSelf, class TVisit> static void ForEachFilter(TSelf &self, TVisit &&visit) {
        TW_CARD_FILTERS(TW_FILTER_VISIT)
    }

    // Resets every member.
    void ResetAll();
    // Clears the engine, then adds the active members in list order.
    void BuildEngine(TCardFilterEngine &engine) const;
    // The sets, then the switches, in list order.
    void LoadFromIni(const TIniFile &ini);
    void SaveToIni(TIniFile &ini) const;
};

class TStoryFilters {
  public:
    TStoryFilters() = default;
    TStoryFilters(const TStoryFilters &) = delete;
    TStoryFilters &operator=(const TStoryFilters &) = delete;

    static constexpr const char *Section = "StoryFilters";

    TW_STORY_FILTERS(TW_FILTER_MEMBER)

    template <class TSelf, class TVisit> static void ForEachFilter(TSelf &self, TVisit &&visit) {
        TW_STORY_FILTERS(TW_FILTER_VISIT)
    }

    void ResetAll();
    void BuildEngine(TCardFilterEngine &engine) const;
    void LoadFromIni(const TIniFile &ini);
    void SaveToIni(TIniFile &ini) const;
};

#undef TW_FILTER_MEMBER
#undef TW_FILTER_VISIT
