// The card filter family, the engine and the two settings holders.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../TestCards.h"
#include "../TestSupport.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uFilterClasses.h"
#include "uIniFiles.h"

namespace {

using testcards::MakeCard;

// Runs one filter alone through an engine, as a browser would.
bool Passes(const TCustomCardFilter &filter, const TCardInfoItem &card) {
    // A fresh engine holding only this filter means Accepts answers for this filter alone, the
    // same way a browser's engine would. The engine keeps the filter's address, and both live only
    // for this call.
    TCardFilterEngine engine;
    engine.Add(&filter);
    bool viaEngine = engine.Accepts(card);
    // A disagreement between the engine route and the direct virtual call is recorded as a failure
    // here. The engine's answer is still returned, so the caller's own expectation is also checked
    // against it.
    EXPECT_EQ(viaEngine, filter.Matches(card)) << "engine and Matches disagree";
    return viaEngine;
}

// A filter class of its own: the engine tests it through its virtual Matches.
struct TCountingFilter final : TCustomCardFilter {
    // Fixed answer that Matches gives for every card, so a test decides in advance whether this
    // filter accepts or rejects.
    bool Result;
    // Mutable because Matches is const. It counts how many times the engine consulted this filter,
    // which shows where the engine stopped testing.
    mutable int Calls = 0;
    explicit TCountingFilter(bool result) : Result(result) {}
    // Active whatever Result is, so the filter's own settings never keep it out of an engine.
    bool IsActive() const override { return true; }
    bool Matches(const TCardInfoItem &) const override {
        ++Calls;
        return Result;
    }
};

// Each test gets its own temporary directory with an ini file inside it. Tests that never call
// WriteIni see a file with no keys, which the missing-keys test relies on.
class FilterIniTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Only the path inside the temporary directory is fixed here. The file's contents come
        // from WriteIni or from SaveToIni calls made later in the test.
        m_ini = std::make_unique<TIniFile>(Path("Tomewright.INI"));
    }
    // Writes the file and reads it again, as a program start would.
    void WriteIni(const std::string &text) {
        WriteFileAtomic(m_ini->FileName(), text);
        // Reload makes the in-memory ini read the text just written. Without it, LoadFromIni would
        // still see the earlier contents.
        m_ini->Reload();
    }
    std::unique_ptr<TIniFile> m_ini;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Engine

TEST(FilterEngine, EmptyEngineAcceptsEveryCard) {
    TCardFilterEngine engine;
    auto card = MakeCard();
    // Extension, faction and card type are set to values that other tests treat as edge cases. An
    // engine with no filters must still accept the card.
    card->Extension = 71;
    card->Faction = 0;
    card->CardType = 0;
    EXPECT_TRUE(engine.Accepts(*card));
    TCardFilters filters;
    // Default filter settings contribute no members, so the built engine stays empty and still
    // accepts the card.
    filters.BuildEngine(engine);
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_TRUE(engine.Accepts(*card));
}

TEST(FilterEngine, FirstFailingFilterStopsTheTest) {
    TCountingFilter pass(true), fail(false), after(true);
    TCardFilterEngine engine;
    engine.Add(&pass);
    engine.Add(&fail);
    engine.Add(&after);
    auto card = MakeCard();
    // The second filter rejects the card. The call counts then show that the first and second
    // filters each ran once and the third never ran, so evaluation stops at the first rejection.
    EXPECT_FALSE(engine.Accepts(*card));
    EXPECT_EQ(pass.Calls, 1);
    EXPECT_EQ(fail.Calls, 1);
    EXPECT_EQ(after.Calls, 0);
}

TEST(FilterEngine, ClearEmptiesTheList) {
    TCountingFilter fail(false);
    TCardFilterEngine engine;
    engine.Add(&fail);
    // A null filter is not stored, which keeps the count at 1 and leaves no empty entry for
    // Accepts to call.
    engine.Add(nullptr);
    EXPECT_EQ(engine.Count(), 1);
    engine.Clear();
    EXPECT_EQ(engine.Count(), 0);
    // Once cleared, the engine holds no filters again, so even a card the removed filter rejected
    // is accepted.
    EXPECT_TRUE(engine.Accepts(*MakeCard()));
}

TEST(FilterEngine, SelectKeepsTheAcceptedCardsInListOrder) {
    // Lists shorter and longer than the read-ahead distance, with filters tested both through
    // the class switch and through the virtual Matches.
    for (int count : {0, 3, 40}) {
        std::vector<std::unique_ptr<TCardInfoItem>> owned;
        TCardList cards;
        for (int i = 0; i < count; ++i) {
            owned.push_back(MakeCard([i](TCardInfoItem &c) {
                // Costs follow i: multiples of 5 cost "X", other cards cost i % 4. For example, i
                // = 6 gives cost "2" and title "Gate", so the card is accepted; i = 3 gives "3"
                // and "Abyss", so it fails on both counts.
                c.CostText = i % 5 == 0 ? "X" : std::to_string(i % 4);
                c.Title = i % 3 ? "Gate" : "Abyss";
            }));
            // Distinct numbers keep the cards apart when the two lists are compared.
            owned.back()->Number = i;
            cards.Add(owned.back().get());
        }
        TCardFilters f;
        f.Cost.Operator = TAttributeOperator::aoAtMost;
        f.Cost.Value = 2;
        f.Title.SetText("gat");
        TCountingFilter pass(true);
        TCardFilterEngine engine;
        f.BuildEngine(engine);
        // The counting filter goes in after BuildEngine. The same engine therefore mixes members
        // from the filter holder with a filter reached only through its virtual Matches.
        engine.Add(&pass);
        TCardList selected;
        engine.Select(cards, selected);
        std::vector<TCardInfoItem *> expected;
        // The expected list is built by asking Accepts about each card in list order. Select must
        // return exactly these cards, in the same order.
        for (TCardInfoItem *c : cards)
            if (engine.Accepts(*c))
                expected.push_back(c);
        EXPECT_EQ(selected.Vector(), expected) << count << " cards";
        // With 40 cards the selection is neither empty nor the whole list, so the order comparison
        // above actually tests something.
        if (count == 40) {
            EXPECT_FALSE(expected.empty());
            EXPECT_LT(expected.size(), 40u);
        }
    }
}

// Every member of the holder is given a value that makes it active. The expected vector then fixes
// the order in which BuildEngine appends those members.
TEST(FilterEngine, BuildEngineAddsActiveMembersInSearchOrder) {
    TCardFilters f;
    f.MainType.Types.set(TCardType::ctCharacter);
    f.Faction.Factions.set(TFaction::fcAgency);
    f.SubType1.SubType = 1;
    f.SubType2.SubType = 2;
    f.Keyword1.Keyword = 1;
    f.Keyword2.Keyword = 2;
    f.Number.Number = 3;
    f.Title.SetText("ab");
    f.Rarity.Rarity = TRarity::rtRare;
    f.Unicity.Unicity = TUnicityFilter::ufUniqueOnly;
    // These nine attribute members become active through their operator alone; each Value stays at
    // its default.
    for (TCardFilterAttribute *a :
         {&f.Cost, &f.Skill, &f.TerrorIcons, &f.CombatIcons, &f.ArcaneIcons, &f.InvestigationIcons,
          &f.DifferentIcons, &f.Steadfast, &f.OwnedQuantity})
        a->Operator = TAttributeOperator::aoAtLeast;
    f.StoryIcons.StoryIcons = "T";
    f.GameText.SetText("x");
    f.Flavor.SetText("x");
    f.InfoText.SetText("x");
    f.Illustrator.SetText("x");
    f.Abilities.Abilities.set(1);
    f.Sets.Sets.set(3);
    TCardFilterSwitch *const switches[] = {&f.Errated,
                                           &f.Reedited,
                                           &f.TournamentLegal,
                                           &f.Restricted,
                                           &f.ExcludePromo,
                                           &f.ExcludeDuplicatePremium,
                                           &f.ExcludeReeditedPremium,
                                           &f.ExcludeAllPremium};
    // Each switch becomes active only through Enabled, and each one takes its own place in the
    // order below.
    for (TCardFilterSwitch *s : switches)
        s->Enabled = true;
    f.Transient.Mode = TResourceMode::rmTransient;

    const std::vector<const TCustomCardFilter *> expected = {&f.Number,
                                                             &f.Unicity,
                                                             &f.MainType,
                                                             &f.Keyword1,
                                                             &f.Keyword2,
                                                             &f.SubType1,
                                                             &f.SubType2,
                                                             &f.Faction,
                                                             &f.Errated,
                                                             &f.Reedited,
                                                             &f.TournamentLegal,
                                                             &f.Restricted,
                                                             &f.ExcludePromo,
                                                             &f.ExcludeDuplicatePremium,
                                                             &f.ExcludeReeditedPremium,
                                                             &f.ExcludeAllPremium,
                                                             &f.Title.Middle,
                                                             &f.Rarity,
                                                             &f.Cost,
                                                             &f.Skill,
                                                             &f.TerrorIcons,
                                                             &f.CombatIcons,
                                                             &f.ArcaneIcons,
                                                             &f.InvestigationIcons,
                                                             &f.DifferentIcons,
                                                             &f.StoryIcons,
                                                             &f.GameText,
                                                             &f.Flavor,
                                                             &f.InfoText,
                                                             &f.Illustrator,
                                                             &f.Abilities,
                                                             &f.Sets,
                                                             &f.Transient,
                                                             &f.Steadfast,
                                                             &f.OwnedQuantity};
    TCardFilterEngine engine;
    // The pre-existing entry must not survive. The count check below would fail if BuildEngine
    // appended to the old list instead of starting over.
    engine.Add(&f.Number); // cleared by BuildEngine
    f.BuildEngine(engine);
    ASSERT_EQ(engine.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < engine.Count(); ++i)
        EXPECT_EQ(engine.Filter(i), expected[static_cast<size_t>(i)]) << "position " << i;

    // The start switch puts the other title part in the same place, never both.
    f.Title.Position = TTitlePosition::tpStart;
    f.BuildEngine(engine);
    EXPECT_EQ(engine.Filter(16), &f.Title.Start);
    EXPECT_EQ(engine.Count(), static_cast<int>(expected.size()));
}

TEST(FilterEngine, StoryBuildEngineOrder) {
    // The story holder builds a shorter engine. Its number, switches, title, rarity, text,
    // ability, set and quantity members appear here in their own order.
    TStoryFilters f;
    f.Number.Number = 2;
    f.Title.SetText("ab");
    // With the start position set, only Title.Start may appear in the expected list; Title.Middle
    // must be absent.
    f.Title.Position = TTitlePosition::tpStart;
    f.Rarity.Rarity = TRarity::rtStory;
    f.GameText.SetText("x");
    f.InfoText.SetText("x");
    f.Illustrator.SetText("x");
    f.Abilities.Abilities.set(5);
    f.Sets.Sets.set(0);
    f.Errated.Enabled = f.Reedited.Enabled = f.TournamentLegal.Enabled = true;
    f.Restricted.Enabled = f.ExcludePromo.Enabled = true;
    f.OwnedQuantity.Operator = TAttributeOperator::aoEqual;
    const std::vector<const TCustomCardFilter *> expected = {
        &f.Number,       &f.Errated,     &f.Reedited, &f.TournamentLegal, &f.Restricted,
        &f.ExcludePromo, &f.Title.Start, &f.Rarity,   &f.GameText,        &f.InfoText,
        &f.Illustrator,  &f.Abilities,   &f.Sets,     &f.OwnedQuantity};
    TCardFilterEngine engine;
    f.BuildEngine(engine);
    ASSERT_EQ(engine.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < engine.Count(); ++i)
        EXPECT_EQ(engine.Filter(i), expected[static_cast<size_t>(i)]) << "position " << i;
}

TEST(FilterEngine, AllCriteriaJoinedByAnd) {
    TCardFilters f;
    // Both factions are set on one member, so a card passes this member if its faction is either
    // one.
    f.Faction.Factions.set(TFaction::fcAgency).set(TFaction::fcHastur); // OR inside the member
    f.Cost.Operator = TAttributeOperator::aoAtMost;
    f.Cost.Value = 2;
    // Different members combine by AND, so each card must pass the faction member and the cost
    // member.
    TCardFilterEngine engine;
    f.BuildEngine(engine);
    auto agency1 = MakeCard([](TCardInfoItem &c) { c.CostText = "1"; });
    auto hastur3 = MakeCard([](TCardInfoItem &c) { c.CostText = "3"; });
    hastur3->Faction = TFaction::fcHastur;
    auto hastur2 = MakeCard([](TCardInfoItem &c) { c.CostText = "2"; });
    hastur2->Faction = TFaction::fcHastur;
    auto syndicate1 = MakeCard([](TCardInfoItem &c) { c.CostText = "1"; });
    syndicate1->Faction = TFaction::fcSyndicate;
    EXPECT_TRUE(engine.Accepts(*agency1));
    // The Hastur card costing 3 passes the faction test but fails cost at most 2. The Syndicate
    // card costing 1 passes cost but its faction is in neither bit.
    EXPECT_FALSE(engine.Accepts(*hastur3));
    EXPECT_TRUE(engine.Accepts(*hastur2));
    EXPECT_FALSE(engine.Accepts(*syndicate1));
}

// ---------------------------------------------------------------------------------------
// Bit sets and ordinals

TEST(Filters, FactionAndMainTypeActivity) {
    TCardFilterFaction faction;
    EXPECT_FALSE(faction.IsActive());
    // The unknown-faction bit alone leaves the filter inactive. It takes a real faction bit, such
    // as neutral, to make the filter restrict anything.
    faction.Factions.set(TFaction::fcUnknown);
    EXPECT_FALSE(faction.IsActive()) << "faction 0 alone restricts nothing";
    faction.Factions.set(TFaction::fcNeutral);
    EXPECT_TRUE(faction.IsActive());

    TCardFilterMainType type;
    // Bit 0 alone does not activate the type filter, and neither does bit 7 alone after a reset.
    // Only a bit for a real type, such as ctSupport, does.
    type.Types.set(0);
    EXPECT_FALSE(type.IsActive());
    type.Types.reset().set(7);
    EXPECT_FALSE(type.IsActive());
    type.Types.set(TCardType::ctSupport);
    EXPECT_TRUE(type.IsActive());

    auto card = MakeCard();
    card->CardType = TCardType::ctSupport;
    EXPECT_TRUE(Passes(type, *card));
    card->CardType = TCardType::ctEvent;
    EXPECT_FALSE(Passes(type, *card));
    // A card type beyond the bitset's width is rejected, not looked up outside the set.
    card->CardType = 200; // outside the set's range
    EXPECT_FALSE(Passes(type, *card));
    card->Faction = 40;
    // Even with every faction bit set, faction 40 fails, so a faction number outside the set is
    // rejected in the same way.
    faction.Factions.set();
    EXPECT_FALSE(Passes(faction, *card));
}

TEST(Filters, TwoSubtypesOrTwoKeywordsMeanBoth) {
    TCardFilters f;
    // Two subtype members and two keyword members are each added separately. Since members join by
    // AND, a card needs both subtypes and both keywords.
    f.SubType1.SubType = 4;
    f.SubType2.SubType = 9;
    f.Keyword1.Keyword = 2;
    f.Keyword2.Keyword = 5;
    TCardFilterEngine engine;
    f.BuildEngine(engine);

    struct Row {
        const char *Name;
        std::vector<int> Subtypes, Keywords;
        bool Expected;
    };
    // A row fails when the card lacks any one of 4, 9, 2 or 5. Extra subtypes or keywords on the
    // card never cause a rejection.
    const Row rows[] = {
        {"both of each", {4, 9}, {2, 5}, true},
        {"one subtype", {4}, {2, 5}, false},
        {"other subtype", {9, 10}, {2, 5}, false},
        {"one keyword", {4, 9}, {5}, false},
        {"extra ones", {1, 4, 9, 70}, {1, 2, 5, 13}, true},
    };
    for (const Row &r : rows) {
        auto card = MakeCard();
        for (int s : r.Subtypes)
            card->Subtypes.set(static_cast<size_t>(s));
        for (int k : r.Keywords)
            card->Keywords.set(static_cast<size_t>(k));
        EXPECT_EQ(engine.Accepts(*card), r.Expected) << r.Name;
    }
}

TEST(Filters, OrdinalsOutsideTheirRangeNeverMatch) {
    auto card = MakeCard();
    // The card has every subtype and keyword bit set. Any rejection below can then only come from
    // the requested ordinal being outside the range.
    card->Subtypes.set();
    card->Keywords.set();
    TCardFilterSubType subtype;
    // Subtype 80 still counts as active but matches nothing. 79 matches, so the test pins the last
    // valid subtype at 79 and the last valid keyword at 15.
    subtype.SubType = 80;
    EXPECT_TRUE(subtype.IsActive());
    EXPECT_FALSE(Passes(subtype, *card));
    subtype.SubType = 79;
    EXPECT_TRUE(Passes(subtype, *card));
    TCardFilterKeyword keyword;
    keyword.Keyword = 16;
    EXPECT_FALSE(Passes(keyword, *card));
    keyword.Keyword = 15;
    EXPECT_TRUE(Passes(keyword, *card));
}

TEST(Filters, NumberBelowOneIsInactive) {
    TCardFilterNumber number;
    // The default number is -1, and any value below 1 leaves the filter inactive.
    EXPECT_EQ(number.Number, -1);
    for (int n : {0, -1, -50}) {
        number.Number = n;
        EXPECT_FALSE(number.IsActive()) << n;
    }
    number.Number = 7;
    EXPECT_TRUE(number.IsActive());
    auto card = MakeCard();
    card->Number = 7;
    EXPECT_TRUE(Passes(number, *card));
    // Number 17 fails a filter for 7, so the number must match exactly; a shared digit is not
    // enough.
    card->Number = 17;
    EXPECT_FALSE(Passes(number, *card));
}

TEST(Filters, RarityAndUnicity) {
    auto card = MakeCard();
    card->Rarity = TRarity::rtRare;
    card->Uniqueness = TUniqueness::unUnique;
    TCardFilterRarity rarity;
    // Rarity and unicity both start inactive. Each then passes only when the card's rarity or
    // uniqueness fits the chosen value.
    EXPECT_FALSE(rarity.IsActive());
    rarity.Rarity = TRarity::rtRare;
    EXPECT_TRUE(Passes(rarity, *card));
    rarity.Rarity = TRarity::rtUncommon;
    EXPECT_FALSE(Passes(rarity, *card));
    TCardFilterUnicity unicity;
    EXPECT_FALSE(unicity.IsActive());
    unicity.Unicity = TUnicityFilter::ufUniqueOnly;
    EXPECT_TRUE(Passes(unicity, *card));
    unicity.Unicity = TUnicityFilter::ufNonUniqueOnly;
    EXPECT_FALSE(Passes(unicity, *card));
}

// ---------------------------------------------------------------------------------------
// Texts

TEST(Filters, TitleStartAndAnywhere) {
    TCardFilters f;
    // SetText stores the raw text for Text() and Middle, while Start holds a folded upper-case
    // form ("ab" becomes "AB").
    f.Title.SetText("ab");
    EXPECT_EQ(f.Title.Text(), "ab");
    EXPECT_EQ(f.Title.Start.FoldedText(), "AB");
    EXPECT_EQ(f.Title.Middle.Text(), "ab");
    EXPECT_FALSE(f.Title.IsActive()) << "only the parts go into an engine";

    struct Row {
        const char *Title;
        const char *Subtitle;
        bool AtStart, Anywhere;
    };
    const Row rows[] = {
        {"Abyss", "", true, true},
        {"\xC2"
         "bime",
         "", true, true}, // Âbime
        {"Scab", "", false, true},
        {"Cab Driver", "", false, true},
        {"A", "", false, false},            // shorter than the search text
        {"Old One", "Abhoth", false, true}, // subtitle is part of the title text
        {"Obelisk", "", false, false},
    };
    TCardFilterEngine engine;
    // The engine is rebuilt for each position, and each time it must hold exactly one title part.
    for (uint8_t position : {TTitlePosition::tpStart, TTitlePosition::tpAnywhere}) {
        f.Title.Position = position;
        f.BuildEngine(engine);
        ASSERT_EQ(engine.Count(), 1);
        for (const Row &r : rows) {
            // Each row needs a new card with its own title and subtitle. Capturing the row by
            // reference works because MakeCard runs the lambda before the row changes.
            auto card = MakeCard([&](TCardInfoItem &c) {
                c.Title = r.Title;
                c.Subtitle = r.Subtitle;
            });
            EXPECT_EQ(engine.Accepts(*card),
                      position == TTitlePosition::tpStart ? r.AtStart : r.Anywhere)
                << r.Title << " position " << int(position);
        }
    }
    // Any value other than 1 means start.
    f.Title.Position = 7;
    f.BuildEngine(engine);
    EXPECT_EQ(engine.Filter(0), &f.Title.Start);
}

TEST(Filters, TitleResetRestoresAnywhereAndEmptiesParts) {
    // A new title filter starts at the anywhere position. Reset must bring the position back there
    // and empty both parts, whatever the text and position were before.
    TCardFilterTitle title;
    EXPECT_EQ(title.Position, TTitlePosition::tpAnywhere);
    title.SetText("x");
    title.Position = TTitlePosition::tpStart;
    title.Reset();
    EXPECT_EQ(title.Position, TTitlePosition::tpAnywhere);
    EXPECT_EQ(title.Text(), "");
    EXPECT_FALSE(title.Start.IsActive());
    EXPECT_FALSE(title.Middle.IsActive());
}

TEST(Filters, FoldingMatchesAccentsLigaturesAndSharpS) {
    struct Row {
        const char *Search;
        const char *CardText;
        bool Expected;
    };
    const Row rows[] = {
        {"\xE9toile", "Une ETOILE brille", true}, // é matches E
        {"etoile", "L'\xC9toile", true},
        {"\x9C"
         "uvre",
         "Grand OEUVRE", true}, // œ matches OE
        {"oe", "c\x9Cur", true},
        {"stra\xDF"
         "e",
         "Strasse", true}, // ß matches SS
        {"ss", "Gro\xDF", true},
        {"  ", "a\tb", false}, // control bytes fold to one space each
        {"a b", "A\tB", true},
        {"zz", "abc", false},
    };
    // Every row gets a fresh filter. Text() must return the search exactly as given, while
    // matching compares folded forms anywhere in the game text, so "etoile" is found inside
    // "L'\xC9toile".
    for (const Row &r : rows) {
        TCardFilterGametext filter;
        filter.SetText(r.Search);
        EXPECT_EQ(filter.Text(), r.Search);
        auto card = MakeCard([&](TCardInfoItem &c) { c.GameText = r.CardText; });
        EXPECT_EQ(Passes(filter, *card), r.Expected) << r.Search << " in " << r.CardText;
    }
}

TEST(Filters, TextFiltersReadTheirOwnField) {
    // Each card field holds words unique to that field, so a filter that read the wrong field
    // would fail the first loop or pass the second.
    auto card = MakeCard([](TCardInfoItem &c) {
        c.GameText = "game words";
        c.Erratum = "erratum words";
        c.FlavorText = "flavour words";
        c.Illustrator = "Jane Painter";
    });
    TCardFilterGametext game;
    TCardFilterInfoText info;
    TCardFilterFlavor flavor;
    TCardFilterIllustrator illustrator;
    game.SetText("GAME");
    // This info filter finds "erratum" in the card's Erratum field, so for this card the info-text
    // filter reads the erratum.
    info.SetText("erratum");
    flavor.SetText("flavour");
    illustrator.SetText("painter");
    const TCustomCardFilter *const all[] = {&game, &info, &flavor, &illustrator};
    for (const TCustomCardFilter *f : all)
        EXPECT_TRUE(Passes(*f, *card));
    // Each filter is now given the words of another field, so every one of them must reject the
    // card.
    game.SetText("erratum");
    info.SetText("game");
    flavor.SetText("painter");
    illustrator.SetText("flavour");
    for (const TCustomCardFilter *f : all)
        EXPECT_FALSE(Passes(*f, *card));
    // A text that folds to nothing visible is still a search: a space is active.
    game.SetText("");
    // The empty text is the only value shown here that leaves the filter inactive.
    EXPECT_FALSE(game.IsActive());
    game.SetText(" ");
    EXPECT_TRUE(game.IsActive());
}

TEST(Filters, StoryIconsMustBeEqual) {
    TCardFilterBoostIcon icons;
    icons.StoryIcons = "TC";
    auto card = MakeCard();
    // "TCA" contains "TC" but fails, and "tc" fails too. The story-icon filter therefore needs the
    // card's whole string to be equal, with case kept.
    card->StoryIcons = "TCA";
    EXPECT_FALSE(Passes(icons, *card));
    card->StoryIcons = "tc";
    EXPECT_FALSE(Passes(icons, *card));
    card->StoryIcons = "TC";
    EXPECT_TRUE(Passes(icons, *card));
}

// ---------------------------------------------------------------------------------------
// Attributes

TEST(Filters, AttributeTests) {
    struct Row {
        const char *Name;
        uint8_t Kind, Operator;
        int32_t Value;
        // CostText feeds both the cost and the skill text, and Number feeds every other numeric
        // field below. Kind therefore decides which of them a row actually tests.
        const char *CostText; // cost and skill text of the card
        int32_t Number;       // the other numbers of the card
        bool Expected;
    };
    // These rows treat an X cost as -1: equal -1 and at least -1 pass, at least 0 fails. Only
    // upper-case X counts as X, and an empty cost fails at most 2 instead of reading as 0.
    const Row rows[] = {
        {"cost at most 2, cost 2", TAttributeKind::akCost, TAttributeOperator::aoAtMost, 2, "2", 0,
         true},
        {"cost at most 2, cost 3", TAttributeKind::akCost, TAttributeOperator::aoAtMost, 2, "3", 0,
         false},
        {"cost at most 2, cost X", TAttributeKind::akCost, TAttributeOperator::aoAtMost, 2, "X", 0,
         false},
        {"cost at most 2, no cost", TAttributeKind::akCost, TAttributeOperator::aoAtMost, 2, "", 0,
         false},
        {"cost at most 2, cost 0", TAttributeKind::akCost, TAttributeOperator::aoAtMost, 2, "0", 0,
         true},
        {"cost is X, cost X", TAttributeKind::akCost, TAttributeOperator::aoIsX, 0, "X", 0, true},
        {"cost is X, cost x", TAttributeKind::akCost, TAttributeOperator::aoIsX, 0, "x", 0, false},
        {"cost is X, cost 1", TAttributeKind::akCost, TAttributeOperator::aoIsX, 0, "1", 0, false},
        {"cost equal -1, cost X", TAttributeKind::akCost, TAttributeOperator::aoEqual, -1, "X", 0,
         true},
        {"cost at least -1, cost X", TAttributeKind::akCost, TAttributeOperator::aoAtLeast, -1, "X",
         0, true},
        {"cost at least 0, cost X", TAttributeKind::akCost, TAttributeOperator::aoAtLeast, 0, "X",
         0, false},
        {"cost at least 3, cost 3", TAttributeKind::akCost, TAttributeOperator::aoAtLeast, 3, "3",
         0, true},
        {"skill is X, skill X", TAttributeKind::akSkill, TAttributeOperator::aoIsX, 0, "X", 0,
         true},
        {"skill at most 1, skill X", TAttributeKind::akSkill, TAttributeOperator::aoAtMost, 1, "X",
         0, false},
        {"skill equal 4", TAttributeKind::akSkill, TAttributeOperator::aoEqual, 4, "4", 0, true},
        {"terror is X, any card", TAttributeKind::akTerrorIcons, TAttributeOperator::aoIsX, 0, "1",
         0, true},
        {"terror at most 0, none", TAttributeKind::akTerrorIcons, TAttributeOperator::aoAtMost, 0,
         "", 0, true},
        {"combat at least 2", TAttributeKind::akCombatIcons, TAttributeOperator::aoAtLeast, 2, "",
         2, true},
        {"arcane equal 1", TAttributeKind::akArcaneIcons, TAttributeOperator::aoEqual, 1, "", 2,
         false},
        {"investigation at most 1", TAttributeKind::akInvestigationIcons,
         TAttributeOperator::aoAtMost, 1, "", 1, true},
        {"different icons at least 3", TAttributeKind::akDifferentIcons,
         TAttributeOperator::aoAtLeast, 3, "", 2, false},
        {"steadfast at most 0, none", TAttributeKind::akSteadfast, TAttributeOperator::aoAtMost, 0,
         "", 0, true},
        {"steadfast at most 0, one", TAttributeKind::akSteadfast, TAttributeOperator::aoAtMost, 0,
         "", 1, false},
        {"steadfast is X", TAttributeKind::akSteadfast, TAttributeOperator::aoIsX, 0, "", 3, true},
        {"owned at most 0, not owned", TAttributeKind::akOwnedQuantity,
         TAttributeOperator::aoAtMost, 0, "", 0, true},
        {"owned at least 1, not owned", TAttributeKind::akOwnedQuantity,
         TAttributeOperator::aoAtLeast, 1, "", 0, false},
        {"owned at least 1, owned 3", TAttributeKind::akOwnedQuantity,
         TAttributeOperator::aoAtLeast, 1, "", 3, true},
        {"owned at most -1, owned -1", TAttributeKind::akOwnedQuantity,
         TAttributeOperator::aoAtMost, -1, "", -1, true},
        {"unknown operator passes", TAttributeKind::akCost, 9, 0, "5", 0, true},
    };
    // Is X passes every card for kinds other than cost and skill. An operator value of 9, which is
    // not one of the operators, also lets every card through.
    for (const Row &r : rows) {
        auto card = MakeCard([&](TCardInfoItem &c) { c.CostText = c.SkillText = r.CostText; });
        card->TerrorIcons = card->CombatIcons = card->ArcaneIcons = card->InvestigationIcons =
            card->DifferentIcons = r.Number;
        card->SteadfastCount = r.Number;
        card->Collection.Owned = r.Number;
        // Kind is set once through the constructor and picks which card value the filter reads.
        TCardFilterAttribute filter(r.Kind);
        EXPECT_FALSE(filter.IsActive());
        filter.Operator = r.Operator;
        filter.Value = r.Value;
        // Activity follows the operator alone: Is X with Value 0 is already active.
        EXPECT_TRUE(filter.IsActive());
        EXPECT_EQ(Passes(filter, *card), r.Expected) << r.Name;
    }
}

TEST(Filters, AttributeResetAndKind) {
    TCardFilterAttribute steadfast(TAttributeKind::akSteadfast);
    steadfast.Operator = TAttributeOperator::aoEqual;
    steadfast.Value = 4;
    // Reset clears the operator and the value but keeps the kind from the constructor.
    steadfast.Reset();
    EXPECT_EQ(steadfast.Operator, TAttributeOperator::aoNone);
    EXPECT_EQ(steadfast.Value, 0);
    EXPECT_EQ(steadfast.Kind(), TAttributeKind::akSteadfast);
}

// ---------------------------------------------------------------------------------------
// Abilities, switches, resource

TEST(Filters, AbilitiesAllOrAny) {
    TCardFilterAbilities filter;
    // A new abilities filter matches any ability. Setting MatchAll to amAll requires every chosen
    // ability.
    EXPECT_EQ(filter.MatchAll, TAbilitiesMatch::amAny);
    filter.Abilities.set(3).set(40);
    struct Row {
        std::vector<int> Card;
        bool Any, All;
    };
    // With abilities 3 and 40 chosen, card {40, 157} shares only 40, so it passes any but not all.
    // An empty card passes neither.
    const Row rows[] = {
        {{3, 40}, true, true},  {{3}, true, false}, {{40, 157}, true, false},
        {{1, 2}, false, false}, {{}, false, false},
    };
    for (const Row &r : rows) {
        auto card = MakeCard();
        for (int a : r.Card)
            card->Abilities.set(static_cast<size_t>(a));
        filter.MatchAll = TAbilitiesMatch::amAny;
        EXPECT_EQ(Passes(filter, *card), r.Any);
        filter.MatchAll = TAbilitiesMatch::amAll;
        EXPECT_EQ(Passes(filter, *card), r.All);
    }
}

TEST(Filters, ResetAllKeepsTheAbilitiesSwitch) {
    TCardFilters f;
    f.Abilities.MatchAll = TAbilitiesMatch::amAll;
    f.Abilities.Abilities.set(12);
    f.Cost.Operator = TAttributeOperator::aoEqual;
    f.Sets.Sets.set(5);
    f.ExcludeAllPremium.Enabled = true;
    f.Transient.Mode = TResourceMode::rmZoog;
    f.Title.SetText("x");
    // ResetAll empties every criterion shown here but keeps the abilities match switch, so the
    // user's all-or-any choice survives a reset.
    f.ResetAll();
    EXPECT_EQ(f.Abilities.MatchAll, TAbilitiesMatch::amAll);
    EXPECT_FALSE(f.Abilities.IsActive());
    EXPECT_FALSE(f.Cost.IsActive());
    EXPECT_TRUE(f.Sets.Sets.none());
    EXPECT_FALSE(f.ExcludeAllPremium.Enabled);
    EXPECT_EQ(f.Transient.Mode, TResourceMode::rmOff);
    EXPECT_FALSE(f.Title.Middle.IsActive());
    TCardFilterEngine engine;
    // After the reset no member is active, so the rebuilt engine is empty.
    f.BuildEngine(engine);
    EXPECT_EQ(engine.Count(), 0);

    TStoryFilters s;
    s.Abilities.MatchAll = TAbilitiesMatch::amAll;
    s.Number.Number = 5;
    // The story holder follows the same rule: the number is cleared and the match switch is kept.
    s.ResetAll();
    EXPECT_EQ(s.Abilities.MatchAll, TAbilitiesMatch::amAll);
    EXPECT_FALSE(s.Number.IsActive());
}

TEST(Filters, SwitchesAndExclusions) {
    struct Row {
        const char *Name;
        uint8_t Rarity;
        int32_t Premium;
        bool Promo, Duplicate, Reedited, All; // expected passes of the four exclusions
    };
    // In these rows, All rejects both premium rarities at every level. Reedited rejects them only
    // at levels 1 and 2, and Duplicate rejects only at levels 2 and 5. Promo rejects only the
    // promo rarity.
    const Row rows[] = {
        {"common, level 0", TRarity::rtCommon, 0, true, true, true, true},
        {"promo", TRarity::rtPromo, 0, false, true, true, true},
        {"premium investigator, level 0", TRarity::rtPremiumInvestigator, 0, true, true, true,
         false},
        {"premium investigator, level 1", TRarity::rtPremiumInvestigator, 1, true, true, false,
         false},
        {"premium mythos, level 2", TRarity::rtPremiumMythos, 2, true, false, false, false},
        {"rare, level 1", TRarity::rtRare, 1, true, true, true, true},
        {"rare, level 5", TRarity::rtRare, 5, true, false, true, true},
        {"premium mythos, level -3", TRarity::rtPremiumMythos, -3, true, true, true, false},
    };
    TCardFilterExcludePromo promo;
    TCardFilterExcludeDuplicatePremium duplicate;
    TCardFilterExcludeReeditedPremium reedited;
    TCardFilterExcludeAllPremium all;
    TCardFilterSwitch *const switches[] = {&promo, &duplicate, &reedited, &all};
    // The four exclusions start inactive, and Enabled alone activates each of them.
    for (TCardFilterSwitch *s : switches) {
        EXPECT_FALSE(s->IsActive());
        s->Enabled = true;
        EXPECT_TRUE(s->IsActive());
    }
    for (const Row &r : rows) {
        auto card = MakeCard();
        card->Rarity = r.Rarity;
        card->PremiumLevel = r.Premium;
        EXPECT_EQ(Passes(promo, *card), r.Promo) << r.Name;
        EXPECT_EQ(Passes(duplicate, *card), r.Duplicate) << r.Name;
        EXPECT_EQ(Passes(reedited, *card), r.Reedited) << r.Name;
        EXPECT_EQ(Passes(all, *card), r.All) << r.Name;
    }

    auto card = MakeCard();
    TCardFilterErrated errated;
    TCardFilterReedited reprinted;
    TCardFilterTournamentLegal legal;
    TCardFilterRestricted restricted;
    // On the default card all four switches reject. They pass once the card has an erratum text, a
    // reprint list, and the legal and restricted flags set.
    errated.Enabled = reprinted.Enabled = legal.Enabled = restricted.Enabled = true;
    EXPECT_FALSE(Passes(errated, *card));
    EXPECT_FALSE(Passes(reprinted, *card));
    EXPECT_FALSE(Passes(legal, *card));
    EXPECT_FALSE(Passes(restricted, *card));
    auto other = MakeCard();
    card->Erratum = "x";
    card->Reprints = {card.get(), other.get()};
    card->TournamentLegal = true;
    card->Restricted = true;
    EXPECT_TRUE(Passes(errated, *card));
    EXPECT_TRUE(Passes(reprinted, *card));
    EXPECT_TRUE(Passes(legal, *card));
    EXPECT_TRUE(Passes(restricted, *card));
}

TEST(Filters, TransientModes) {
    // A new resource filter is inactive. Every mode used below counts as active, including 4.
    TCardFilterTransient filter;
    EXPECT_FALSE(filter.IsActive());
    // rows: mode; expected for resource kinds 0, 1, 2
    struct Row {
        uint8_t Mode;
        bool Kind0, Kind1, Kind2;
    };
    const Row rows[] = {
        {TResourceMode::rmNormal, true, false, false},
        {TResourceMode::rmTransient, false, true, false},
        {TResourceMode::rmZoog, false, false, true},
        {4, true, true, true}, // any other mode passes
    };
    for (const Row &r : rows) {
        filter.Mode = r.Mode;
        EXPECT_TRUE(filter.IsActive());
        const bool expected[] = {r.Kind0, r.Kind1, r.Kind2};
        for (int kind = 0; kind < 3; ++kind) {
            auto card = MakeCard();
            card->ResourceKind = kind;
            EXPECT_EQ(Passes(filter, *card), expected[kind]) << int(r.Mode) << "/" << kind;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Sets

TEST(Filters, SetsFollowTheExtensionMap) {
    TCardFilterSets sets;
    // Selecting no sets and selecting every set both leave the filter inactive, since neither one
    // narrows the card list.
    EXPECT_FALSE(sets.IsActive()) << "no set selected";
    sets.Sets = TCardFilterSets::AllSets();
    EXPECT_FALSE(sets.IsActive()) << "every set selected";
    // Bit 70 makes the bits differ from AllSets, so the filter turns active even though every real
    // set is still chosen.
    sets.Sets.set(70); // bits beyond set 67 are not sets
    EXPECT_TRUE(sets.IsActive());

    struct Row {
        int Extension, Set;
    };
    // Each row pairs an extension with the set bit that must select it. Several extensions share
    // one set: 0 and 1 both give set 0, and 3 and 4 both give set 1.
    const Row rows[] = {{0, 0},  {1, 0},  {2, 2},   {3, 1},   {4, 1},  {5, 3},
                        {6, 4},  {7, 4},  {8, 5},   {9, 6},   {10, 6}, {11, 7},
                        {12, 8}, {13, 9}, {40, 36}, {67, 63}, {71, 67}};
    for (const Row &r : rows) {
        sets.Sets.reset().set(static_cast<size_t>(r.Set));
        EXPECT_TRUE(sets.IsActive());
        auto card = MakeCard();
        card->Extension = r.Extension;
        EXPECT_TRUE(Passes(sets, *card)) << "extension " << r.Extension;
        // Flipping and then masking with AllSets selects every real set except the card's own.
        // That shows the card is matched by its set bit and not by the filter being active.
        sets.Sets.flip();
        sets.Sets &= TCardFilterSets::AllSets();
        EXPECT_FALSE(Passes(sets, *card)) << "extension " << r.Extension;
    }
    auto card = MakeCard();
    card->Extension = 72;
    // Extension 72 falls outside the table, so even with every bit set the card fails.
    sets.Sets.set();
    EXPECT_FALSE(sets.Matches(*card)) << "extension outside the table";
}

TEST(Filters, NoSetOrEverySetShowsAllCards) {
    TCardFilters f;
    TCardFilterEngine engine;
    f.BuildEngine(engine);
    EXPECT_EQ(engine.Count(), 0);
    // Choosing every set is treated like choosing none: BuildEngine adds no member, and every
    // extension below ExtensionCount is accepted.
    f.Sets.Sets = TCardFilterSets::AllSets();
    f.BuildEngine(engine);
    EXPECT_EQ(engine.Count(), 0);
    for (int e = 0; e < ExtensionCount; ++e) {
        auto card = MakeCard();
        card->Extension = e;
        EXPECT_TRUE(engine.Accepts(*card));
    }
}

// ---------------------------------------------------------------------------------------
// Configuration file

TEST_F(FilterIniTest, MissingKeysLoadAllSetsAndNoSwitches) {
    TCardFilters f;
    // The switch turned on here must be turned off again. A missing key therefore resets a member
    // to its default and does not keep the earlier value.
    f.ExcludePromo.Enabled = true;
    f.LoadFromIni(*m_ini);
    // With no keys in the file, every set is loaded as chosen, which leaves the set filter
    // inactive.
    EXPECT_EQ(f.Sets.Sets, TCardFilterSets::AllSets());
    EXPECT_FALSE(f.ExcludePromo.Enabled);
    EXPECT_FALSE(f.Sets.IsActive());
    TStoryFilters s;
    s.LoadFromIni(*m_ini);
    EXPECT_EQ(s.Sets.Sets, TCardFilterSets::AllSets());
}

TEST_F(FilterIniTest, SetAndSwitchValues) {
    // A value turns a set or switch on only when it is a single t in either case. "yes", "F",
    // "True" and an empty value all read as off, while an absent set key reads as on.
    WriteIni("[MainFilters]\r\n"
             "SetFilterAE=t\r\n"
             "SetFilterYi=yes\r\n"
             "SetFilterDotU=F\r\n"
             "SetFilterTMM=\r\n"
             "setfilterap=T\r\n"
             "ErratedCardFilter=t\r\n"
             "ReeditedCardFilter=True\r\n"
             "ExFilterIllegal=T\r\n"
             "ExFilterPrAll=f\r\n");
    TCardFilters f;
    f.LoadFromIni(*m_ini);
    EXPECT_TRUE(f.Sets.Sets.test(0)) << "lower-case t";
    EXPECT_FALSE(f.Sets.Sets.test(8)) << "yes";
    EXPECT_FALSE(f.Sets.Sets.test(63)) << "F";
    EXPECT_FALSE(f.Sets.Sets.test(67)) << "empty text";
    // The key "setfilterap" is found for set 1, so key names are matched regardless of case.
    EXPECT_TRUE(f.Sets.Sets.test(1)) << "key name in another case";
    EXPECT_TRUE(f.Sets.Sets.test(30)) << "absent key";
    EXPECT_TRUE(f.Errated.Enabled);
    EXPECT_FALSE(f.Reedited.Enabled) << "True is not T";
    // ExFilterIllegal is the key that enables TournamentLegal.
    EXPECT_TRUE(f.TournamentLegal.Enabled);
    EXPECT_FALSE(f.ExcludeAllPremium.Enabled);
    EXPECT_TRUE(f.Sets.IsActive());

    // The story filters read their own section only.
    TStoryFilters s;
    // The file has no StoryFilters section, so the story holder gets the missing-key defaults:
    // every set chosen and Errated off.
    s.LoadFromIni(*m_ini);
    EXPECT_TRUE(s.Sets.Sets.test(8));
    EXPECT_FALSE(s.Errated.Enabled);
}

TEST_F(FilterIniTest, SaveAndLoadRoundTrip) {
    TCardFilters f;
    // Sets 0, 8, 63 and 67 are written as "T" and every other set as "F". The switches follow, and
    // Number must not be written at all.
    f.Sets.Sets.set(0).set(8).set(63).set(67);
    f.Restricted.Enabled = true;
    f.ExcludeDuplicatePremium.Enabled = true;
    f.ExcludeReeditedPremium.Enabled = true;
    f.Number.Number = 12; // not persisted
    f.SaveToIni(*m_ini);

    EXPECT_EQ(m_ini->ReadString("MainFilters", "SetFilterAE", ""), "T");
    EXPECT_EQ(m_ini->ReadString("MainFilters", "SetFilterAP", ""), "F");
    EXPECT_EQ(m_ini->ReadString("MainFilters", "SetFilterTMM", ""), "T");
    EXPECT_EQ(m_ini->ReadString("MainFilters", "RestrictedCardFilter", ""), "T");
    EXPECT_EQ(m_ini->ReadString("MainFilters", "ExFilterPrDup", ""), "T");
    EXPECT_EQ(m_ini->ReadString("MainFilters", "ExFilterPromo", ""), "F");
    // 68 set keys come first, starting with set 0 and ending with set 67. The eight switch keys
    // and the deck key follow in a fixed order.
    const auto keys = m_ini->ReadSectionKeys("MainFilters");
    ASSERT_EQ(keys.size(), 68u + 9u);
    EXPECT_EQ(keys.front(), "SetFilterAE");
    EXPECT_EQ(keys[67], "SetFilterTMM");
    const std::vector<std::string> switches(keys.begin() + 68, keys.end());
    EXPECT_EQ(switches, (std::vector<std::string>{
                            "ErratedCardFilter", "ReeditedCardFilter", "ExFilterIllegal",
                            "RestrictedCardFilter", "ExFilterPromo", "ExFilterPrDup",
                            "ExFilterPrReed", "ExFilterPrAll", "DeckCardFilter"}));
    // The default deck mode is saved as the word "All".
    EXPECT_EQ(m_ini->ReadString("MainFilters", "DeckCardFilter", ""), "All");

    TCardFilters g;
    g.LoadFromIni(*m_ini);
    EXPECT_EQ(g.Sets.Sets, f.Sets.Sets);
    EXPECT_TRUE(g.Restricted.Enabled);
    EXPECT_TRUE(g.ExcludeDuplicatePremium.Enabled);
    EXPECT_TRUE(g.ExcludeReeditedPremium.Enabled);
    EXPECT_FALSE(g.ExcludeAllPremium.Enabled);
    // Number is not stored in the file, so a fresh holder keeps its default of -1 after loading.
    EXPECT_EQ(g.Number.Number, -1);

    TStoryFilters s;
    s.ExcludePromo.Enabled = true;
    s.SaveToIni(*m_ini);
    const auto storyKeys = m_ini->ReadSectionKeys("StoryFilters");
    // The story section holds the 68 set keys and only five switches, with ExFilterPromo last.
    ASSERT_EQ(storyKeys.size(), 68u + 5u);
    EXPECT_EQ(storyKeys.back(), "ExFilterPromo");
    TStoryFilters t;
    t.LoadFromIni(*m_ini);
    EXPECT_TRUE(t.ExcludePromo.Enabled);
    // Sets saved as "F" load as unchosen. Unlike missing keys, an explicit "F" for every set
    // leaves no set chosen.
    EXPECT_TRUE(t.Sets.Sets.none()) << "every set saved as F";
}

// ---------------------------------------------------------------------------------------
// Deck membership

TEST(DeckSelectionFilter, FollowsTheCopiesTheDeckHolds) {
    TCardInfoItem in, out, many;
    // In is in the deck with 1 copy and many with 4 copies, while out keeps the default, which the
    // in-deck mode rejects.
    in.DeckSelection = 1;
    many.DeckSelection = 4;
    TCardFilterDeckSelection f;
    EXPECT_FALSE(f.IsActive());
    EXPECT_TRUE(f.Matches(in) && f.Matches(out));
    // The in-deck mode accepts any card with at least one copy in the deck. The not-in-deck mode
    // accepts the reverse.
    f.Mode = TDeckMembership::dmInDeck;
    EXPECT_TRUE(f.IsActive());
    EXPECT_TRUE(f.Matches(in));
    EXPECT_TRUE(f.Matches(many));
    EXPECT_FALSE(f.Matches(out));
    f.Mode = TDeckMembership::dmNotInDeck;
    EXPECT_FALSE(f.Matches(in));
    EXPECT_TRUE(f.Matches(out));
    // The card leaves the deck: the same filter now takes it, with no refresh of its own.
    in.DeckSelection = 0;
    EXPECT_TRUE(f.Matches(in));
    // A value that is none of the modes makes IsActive false.
    f.Mode = 7; // not a mode: restricts nothing
    EXPECT_FALSE(f.IsActive());
    f.Mode = TDeckMembership::dmInDeck;
    f.Reset();
    EXPECT_EQ(f.Mode, TDeckMembership::dmAll);
}

TEST(DeckSelectionFilter, JoinsTheEngineLastAndIsResetWithTheOthers) {
    TCardFilters filters;
    // Two members are active, and the deck member must come last, after unicity.
    filters.Unicity.Unicity = TUnicityFilter::ufUniqueOnly;
    filters.DeckSelection.Mode = TDeckMembership::dmNotInDeck;
    TCardFilterEngine engine;
    filters.BuildEngine(engine);
    ASSERT_EQ(engine.Count(), 2);
    EXPECT_EQ(engine.Filter(1), &filters.DeckSelection);
    TCardInfoItem card;
    card.Uniqueness = TUniqueness::unUnique;
    EXPECT_TRUE(engine.Accepts(card));
    // Two copies in the deck make the not-in-deck member reject the card, even though unicity
    // still accepts it.
    card.DeckSelection = 2;
    EXPECT_FALSE(engine.Accepts(card));
    TCardList list;
    list.Add(&card);
    TCardList selected;
    // Select uses the same members as Accepts, so the one-card list yields nothing.
    engine.Select(list, selected);
    EXPECT_EQ(selected.Count(), 0);
    filters.ResetAll();
    EXPECT_EQ(filters.DeckSelection.Mode, TDeckMembership::dmAll);
}

TEST_F(FilterIniTest, DeckMembershipIsKeptAsAWord) {
    // Words are read without regard to case. A number, an empty value or "All" give dmAll,
    // replacing the InDeck mode each holder starts with.
    const std::pair<const char *, uint8_t> cases[] = {
        {"InDeck", TDeckMembership::dmInDeck}, {"notindeck", TDeckMembership::dmNotInDeck},
        {"All", TDeckMembership::dmAll},       {"2", TDeckMembership::dmAll},
        {"", TDeckMembership::dmAll},
    };
    for (const auto &[text, mode] : cases) {
        WriteIni(std::string("[MainFilters]\r\nDeckCardFilter=") + text + "\r\n");
        TCardFilters f;
        f.DeckSelection.Mode = TDeckMembership::dmInDeck;
        f.LoadFromIni(*m_ini);
        EXPECT_EQ(f.DeckSelection.Mode, mode) << text;
    }
    TCardFilters f;
    f.DeckSelection.Mode = TDeckMembership::dmNotInDeck;
    // The mode is written back as the word "NotInDeck", with this capitalisation.
    f.SaveToIni(*m_ini);
    EXPECT_EQ(m_ini->ReadString("MainFilters", "DeckCardFilter", ""), "NotInDeck");
    // The story browser has no deck membership.
    TStoryFilters s;
    // Saving the story holder must not create a deck key in its section.
    s.SaveToIni(*m_ini);
    EXPECT_FALSE(m_ini->ValueExists("StoryFilters", "DeckCardFilter"));
}
