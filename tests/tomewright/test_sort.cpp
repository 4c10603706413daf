// The sort engines: levels, comparisons, collation keys, the configuration sections and the
// start-up sort of the configuration module.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../TestCards.h"
#include "../TestSupport.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uIniFiles.h"
#include "uSortClasses.h"
#include "udmConfiguration.h"

namespace {

// The root collation, whatever the machine's locale.
struct TRootCollation : ::testing::Environment {
    // Runs once before any test, so every test starts on the same collation whatever locale an
    // earlier process or test left behind; LocaleChangeDropsKeys also switches back to it when it
    // ends.
    void SetUp() override { SetSortCollationLocale(""); }
};
// Registering through a namespace-scope initialiser adds the environment before the tests run;
// Google Test takes ownership of the object, and the pointer is kept only so the call has
// somewhere to go.
const auto *const kRootCollation = ::testing::AddGlobalTestEnvironment(new TRootCollation);

using testcards::TEdit;

// Cards owned by the test, made through the card list line reader.
class TCards {
  public:
    // The ID is set before the caller's edit runs, so an edit may still overwrite it. The
    // unique_ptr in m_items owns the card while m_list holds only the raw pointer, and the vector
    // moves pointers, not cards, so the returned address stays valid for Compare calls.
    TCardInfoItem *Add(const std::string &id, const TEdit &edit) {
        m_items.push_back(testcards::MakeCard([&](TCardInfoItem &c) {
            c.ID = id;
            edit(c);
        }));
        m_list.Add(m_items.back().get());
        return m_items.back().get();
    }
    TCardList &List() { return m_list; }
    // The IDs of the list in its current order.
    std::vector<std::string> Sorted(TCardSortEngine &engine) {
        // Sorts m_list in place, so each call starts from the previous call's order; tests that
        // rely on ties keeping list order depend on this.
        engine.SortList(m_list);
        std::vector<std::string> ids;
        for (const TCardInfoItem *c : m_list)
            ids.push_back(c->ID);
        return ids;
    }

  private:
    std::vector<std::unique_ptr<TCardInfoItem>> m_items;
    TCardList m_list;
};

using TIds = std::vector<std::string>;

// An engine with the given levels, prepared.
void SetLevels(TCardSortEngine &engine, std::vector<std::pair<uint8_t, uint8_t>> levels) {
    // Clears every level first so that levels from an earlier call on a reused engine cannot
    // linger past the new list.
    for (int i = 0; i < TCardSortEngine::LevelCount; ++i) {
        engine.SetKey(i, TSortKey::skNone);
        engine.SetDirection(i, TSortDirection::sdAscending);
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        engine.SetKey(static_cast<int>(i), levels[i].first);
        engine.SetDirection(static_cast<int>(i), levels[i].second);
    }
    // Levels only take effect here: SettingLevelsDoesNotTouchPreparedComparators shows that SetKey
    // and SetDirection alone leave the prepared comparators as they were.
    engine.Prepare();
}

class SortConfigTest : public testfix::TempDirTest {
  protected:
    // The INI lives in the fixture's temporary folder, so each test starts with no configuration
    // file.
    std::string IniPath() const { return Folder() + "Tomewright.INI"; }
    // The whole file is replaced at once, with CRLF line ends as the tests write them.
    void WriteIni(const std::string &text) { WriteFileAtomic(IniPath(), text); }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Key table

TEST(SortKeys, NamesCaptionsAndLookups) {
    // Both skNone and an index past the table (15) give an empty name.
    EXPECT_STREQ(SortKeyName(TSortKey::skNone), "");
    EXPECT_STREQ(SortKeyName(TSortKey::skCardNumber), "CardNumber");
    EXPECT_STREQ(SortKeyName(TSortKey::skIllustrator), "Illustrator");
    EXPECT_STREQ(SortKeyName(15), "");
    // Index 0 and index 1 select the two caption languages; the expected strings are byte-exact.
    EXPECT_STREQ(SortKeyCaption(TSortKey::skCost, 0), "Co\xFBt");
    EXPECT_STREQ(SortKeyCaption(TSortKey::skTotalIcons, 1), "Icons total");
    EXPECT_STREQ(SortKeyCaption(TSortKey::skDifferentIcons, 0), "Icones diff\xE9rentes");
    // Every key from 1 on must round-trip through its name, also in lower case, so lookups ignore
    // ASCII case.
    for (int k = 1; k < SortKeyCount; ++k) {
        EXPECT_EQ(SortKeyIndex(SortKeyName(k)), k);
        EXPECT_EQ(SortKeyIndex(AsciiLowerCase(SortKeyName(k))), k);
    }
    EXPECT_EQ(SortKeyIndex(""), TSortKey::skNone);
    // "Titles" does not match skTitle, so names are compared whole, not by prefix.
    EXPECT_EQ(SortKeyIndex("Titles"), TSortKey::skNone);
    EXPECT_EQ(SortDirectionIndex("desc"), TSortDirection::sdDescending);
    // Only "desc" in any case means descending; a longer spelling falls back to ascending.
    EXPECT_EQ(SortDirectionIndex("Descending"), TSortDirection::sdAscending);
}

TEST(SortKeys, Ranks) {
    // Factions must rank strictly increasing in the listed order, with fcUnknown last at 200.
    const int factions[] = {TFaction::fcAgency,        TFaction::fcMerrask,
                            TFaction::fcHastur,        TFaction::fcMiskatonic,
                            TFaction::fcShubNiggurath, TFaction::fcSilverTwilight,
                            TFaction::fcNeutral,       TFaction::fcSyndicate,
                            TFaction::fcYogSothoth,    TFaction::fcUnknown};
    for (size_t i = 1; i < std::size(factions); ++i)
        EXPECT_LT(FactionRank(factions[i - 1]), FactionRank(factions[i])) << factions[i];
    EXPECT_EQ(FactionRank(TFaction::fcUnknown), 200);
    const int types[] = {TCardType::ctDomain,  TCardType::ctStory, TCardType::ctCharacter,
                         TCardType::ctSupport, TCardType::ctEvent, TCardType::ctConspiracy,
                         TCardType::ctNone};
    // Domain and story rank 1 and 2, the other types 101 to 104, and ctNone 200, so the card types
    // sort in two groups before cards with no type.
    const int ranks[] = {1, 2, 101, 102, 103, 104, 200};
    for (size_t i = 0; i < std::size(types); ++i)
        EXPECT_EQ(CardTypeRank(types[i]), ranks[i]);
}

// ---------------------------------------------------------------------------------------
// Engine levels

TEST(SortEngine, ConstructorLevelsAndSections) {
    // A new card engine sorts by extension, then card number, and builds nothing until Prepare is
    // called.
    TCardSortEngine card;
    EXPECT_EQ(card.Key(0), TSortKey::skExtension);
    EXPECT_EQ(card.Key(1), TSortKey::skCardNumber);
    EXPECT_EQ(card.Key(2), TSortKey::skNone);
    EXPECT_EQ(card.Direction(0), TSortDirection::sdAscending);
    EXPECT_EQ(card.PreparedCount(), 0) << "nothing prepared before Prepare";
    // Indices outside the level range read as skNone instead of failing.
    EXPECT_EQ(card.Key(-1), TSortKey::skNone);
    EXPECT_EQ(card.Key(4), TSortKey::skNone);
    EXPECT_EQ(card.SectionName(), "CardSortSection");
    EXPECT_EQ(TStorySortEngine().SectionName(), "StorySortSection");
    EXPECT_EQ(TDeckSortEngine().SectionName(), "DeckSortSection");
    const TDeckSortEngine deck;
    // SectionName is reached through a base reference, so the deck engine's own section name must
    // win.
    const TCardSortEngine &viaBase = deck;
    EXPECT_EQ(viaBase.SectionName(), "DeckSortSection");
}

TEST(SortEngine, SettingLevelsDoesNotTouchPreparedComparators) {
    TCards cards;
    cards.Add("b", [](TCardInfoItem &c) { c.Number = 2; });
    cards.Add("a", [](TCardInfoItem &c) { c.Number = 1; });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skCardNumber, TSortDirection::sdAscending}});
    engine.SetDirection(0, TSortDirection::sdDescending);
    // The direction change is not prepared yet, so the ascending order from SetLevels still
    // applies: card 1 before card 2.
    EXPECT_EQ(cards.Sorted(engine), (TIds{"a", "b"}));
    engine.Prepare();
    EXPECT_EQ(cards.Sorted(engine), (TIds{"b", "a"}));
}

// The two cards differ on number and title, yet with no levels they must compare equal.
TEST(SortEngine, NoLevelComparesEqual) {
    TCards cards;
    auto *a = cards.Add("a", [](TCardInfoItem &c) {
        c.Number = 5;
        c.Title = "Zed";
    });
    auto *b = cards.Add("b", [](TCardInfoItem &c) {
        c.Number = 1;
        c.Title = "Abe";
    });
    TCardSortEngine engine;
    SetLevels(engine, {});
    EXPECT_EQ(engine.Compare(a, b), 0);
    // Key 99 is kept as set, but Prepare makes no comparator for it, as PreparedCount 0 shows.
    engine.SetKey(2, 99); // a key outside the table gives an empty level
    engine.Prepare();
    EXPECT_EQ(engine.PreparedCount(), 0);
    EXPECT_EQ(engine.Compare(a, b), 0);
}

TEST(SortEngine, CostOrderPutsNoNumberFirstAndXLast) {
    TCards cards;
    // The empty cost and "-" count as no number and go first; "X" goes after every number; "10"
    // after "2" shows the costs compare as numbers, not as text.
    const char *const costs[] = {"X", "2", "", "0", "1", "-", "10"};
    for (const char *cost : costs)
        cards.Add(std::string("c") + cost, [&](TCardInfoItem &c) { c.CostText = cost; });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skCost, TSortDirection::sdAscending},
                       {TSortKey::skTitle, TSortDirection::sdAscending}});
    // "" and "-" both compare as -1 and keep their relative order by title ("Card" both): by
    // the stable sort, list order.
    EXPECT_EQ(cards.Sorted(engine), (TIds{"c", "c-", "c0", "c1", "c2", "c10", "cX"}));
    // The list starts in the ascending result, where "c" precedes "c-"; those two still tie, so
    // the stable sort keeps that order while X now leads.
    SetLevels(engine, {{TSortKey::skCost, TSortDirection::sdDescending}});
    EXPECT_EQ(cards.Sorted(engine), (TIds{"cX", "c10", "c2", "c1", "c0", "c", "c-"}));
}

// Both Cost and Skill must rank X above a value that is not a number, here "*" and the empty
// skill.
TEST(SortEngine, XAgainstNoNumber) {
    TCards cards;
    auto *x = cards.Add("x", [](TCardInfoItem &c) {
        c.CostText = "X";
        c.SkillText = "X";
    });
    auto *none = cards.Add("none", [](TCardInfoItem &c) {
        c.CostText = "*";
        c.SkillText = "";
    });
    TCardSortEngine engine;
    for (uint8_t key : {TSortKey::skCost, TSortKey::skSkill}) {
        SetLevels(engine, {{key, TSortDirection::sdAscending}});
        EXPECT_GT(engine.Compare(x, none), 0);
        EXPECT_LT(engine.Compare(none, x), 0);
        SetLevels(engine, {{key, TSortDirection::sdDescending}});
        // Descending reverses the X rule too, so X comes first.
        EXPECT_LT(engine.Compare(x, none), 0);
    }
}

// Beta, beta and BETA tie on title because case is ignored, so card number orders them 1, 2, 3;
// Alpha comes last as title is descending.
TEST(SortEngine, TitleDescendingThenNumberAscending) {
    TCards cards;
    cards.Add("b3", [](TCardInfoItem &c) {
        c.Title = "Beta";
        c.Number = 3;
    });
    cards.Add("a1", [](TCardInfoItem &c) {
        c.Title = "Alpha";
        c.Number = 1;
    });
    cards.Add("b1", [](TCardInfoItem &c) {
        c.Title = "beta";
        c.Number = 1;
    });
    cards.Add("b2", [](TCardInfoItem &c) {
        c.Title = "BETA";
        c.Number = 2;
    });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skTitle, TSortDirection::sdDescending},
                       {TSortKey::skCardNumber, TSortDirection::sdAscending}});
    EXPECT_EQ(cards.Sorted(engine), (TIds{"b1", "b2", "b3", "a1"}));
}

// A skNone level, even marked descending, neither sorts nor stops the next level: faction order
// follows FactionRank, agency through unknown.
TEST(SortEngine, EmptyLevelZeroDoesNotDisableLaterLevels) {
    TCards cards;
    cards.Add("unknown", [](TCardInfoItem &c) { c.Faction = TFaction::fcUnknown; });
    cards.Add("yog", [](TCardInfoItem &c) { c.Faction = TFaction::fcYogSothoth; });
    cards.Add("hastur", [](TCardInfoItem &c) { c.Faction = TFaction::fcHastur; });
    cards.Add("agency", [](TCardInfoItem &c) { c.Faction = TFaction::fcAgency; });
    cards.Add("neutral", [](TCardInfoItem &c) { c.Faction = TFaction::fcNeutral; });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skNone, TSortDirection::sdDescending},
                       {TSortKey::skFaction, TSortDirection::sdAscending}});
    EXPECT_EQ(cards.Sorted(engine), (TIds{"agency", "hastur", "neutral", "yog", "unknown"}));
}

// The expected order is the rank order from SortKeys.Ranks, with ctNone last at rank 200.
TEST(SortEngine, TypeOrder) {
    TCards cards;
    const std::pair<const char *, int> types[] = {
        {"none", TCardType::ctNone},          {"event", TCardType::ctEvent},
        {"domain", TCardType::ctDomain},      {"support", TCardType::ctSupport},
        {"story", TCardType::ctStory},        {"conspiracy", TCardType::ctConspiracy},
        {"character", TCardType::ctCharacter}};
    for (const auto &[id, type] : types)
        cards.Add(id, [&](TCardInfoItem &c) { c.CardType = static_cast<uint8_t>(type); });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skType, TSortDirection::sdAscending}});
    EXPECT_EQ(cards.Sorted(engine),
              (TIds{"domain", "story", "character", "support", "event", "conspiracy", "none"}));
}

TEST(SortEngine, NumericKeys) {
    // Each row names a key and two edits, with the Low card expected below the High card under
    // that key.
    struct Row {
        uint8_t Key;
        TEdit Low, High;
    };
    // Icon keys count letters: total counts all of them (1 against 4), different counts distinct
    // letters (0 against 2), and each single-kind key counts its own letter, e.g. "A" has no
    // investigation icon against five. Skill puts X above 3, and the illustrators show case is
    // ignored ("anna" before "Bert").
    const Row rows[] = {
        {TSortKey::skExtension, [](TCardInfoItem &c) { c.Extension = 3; },
         [](TCardInfoItem &c) { c.Extension = 12; }},
        {TSortKey::skCardNumber, [](TCardInfoItem &c) { c.Number = 9; },
         [](TCardInfoItem &c) { c.Number = 10; }},
        {TSortKey::skTotalIcons, [](TCardInfoItem &c) { c.Icons = "T"; },
         [](TCardInfoItem &c) { c.Icons = "TCAI"; }},
        {TSortKey::skDifferentIcons, [](TCardInfoItem &c) { c.Icons = ""; },
         [](TCardInfoItem &c) { c.Icons = "TCC"; }},
        {TSortKey::skTerrorIcons, [](TCardInfoItem &c) { c.Icons = "C"; },
         [](TCardInfoItem &c) { c.Icons = "T"; }},
        {TSortKey::skCombatIcons, [](TCardInfoItem &c) { c.Icons = "C"; },
         [](TCardInfoItem &c) { c.Icons = "CC"; }},
        {TSortKey::skArcaneIcons, [](TCardInfoItem &c) { c.Icons = "AA"; },
         [](TCardInfoItem &c) { c.Icons = "AAA"; }},
        {TSortKey::skInvestigationIcons, [](TCardInfoItem &c) { c.Icons = "A"; },
         [](TCardInfoItem &c) { c.Icons = "IIIII"; }},
        {TSortKey::skSkill, [](TCardInfoItem &c) { c.SkillText = "3"; },
         [](TCardInfoItem &c) { c.SkillText = "X"; }},
        {TSortKey::skIllustrator, [](TCardInfoItem &c) { c.Illustrator = "anna"; },
         [](TCardInfoItem &c) { c.Illustrator = "Bert"; }},
    };
    for (const Row &r : rows) {
        // A fresh card set and engine per row keep one key's cards from affecting another row.
        TCards cards;
        auto *low = cards.Add("low", r.Low);
        auto *high = cards.Add("high", r.High);
        TCardSortEngine engine;
        SetLevels(engine, {{r.Key, TSortDirection::sdAscending}});
        EXPECT_LT(engine.Compare(low, high), 0) << SortKeyName(r.Key);
        EXPECT_GT(engine.Compare(high, low), 0) << SortKeyName(r.Key);
        // A card compared with itself must give 0 under every key.
        EXPECT_EQ(engine.Compare(low, low), 0) << SortKeyName(r.Key);
        SetLevels(engine, {{r.Key, TSortDirection::sdDescending}});
        // Descending must flip the sign for every key, not only for text keys.
        EXPECT_GT(engine.Compare(low, high), 0) << SortKeyName(r.Key);
    }
}

// ---------------------------------------------------------------------------------------
// Collation

TEST(SortCollation, TitlesIgnoreCaseButNotAccents) {
    // Case differences collate equal, but accents do not: the accented spelling sorts right after
    // the plain one and before the next plain word.
    EXPECT_EQ(CollateTexts("abc", "ABC"), 0);
    EXPECT_LT(CollateTexts("Eclair", "\xC9"
                                     "clair"),
              0); // É after E, before the next letter
    EXPECT_LT(CollateTexts("\xC9"
                           "clair",
                           "Ezra"),
              0);
    EXPECT_LT(CollateTexts("\x8C"
                           "uvre",
                           "Zed"),
              0);                                  // Œ is a letter O-E, not byte 0x8C
    EXPECT_LT(CollateTexts("apple", "Banana"), 0); // raw bytes would put B first

    // The same rules through the engine: apple before Banana despite the capital B, and the plain
    // eclair before its accented form.
    TCards cards;
    cards.Add("ezra", [](TCardInfoItem &c) { c.Title = "Ezra"; });
    cards.Add("eclair-accent", [](TCardInfoItem &c) {
        c.Title = "\xC9"
                  "clair";
    });
    cards.Add("banana", [](TCardInfoItem &c) { c.Title = "Banana"; });
    cards.Add("eclair", [](TCardInfoItem &c) { c.Title = "eclair"; });
    cards.Add("apple", [](TCardInfoItem &c) { c.Title = "apple"; });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skTitle, TSortDirection::sdAscending}});
    EXPECT_EQ(cards.Sorted(engine), (TIds{"apple", "banana", "eclair", "eclair-accent", "ezra"}));
}

// The title key joins title and subtitle and ignores uniqueness: a unique "Gate" ties with a plain
// one.
TEST(SortCollation, TitleTextIncludesSubtitleButNoUniqueMark) {
    TCards cards;
    auto *plain = cards.Add("plain", [](TCardInfoItem &c) { c.Title = "Gate"; });
    auto *sub = cards.Add("sub", [](TCardInfoItem &c) {
        c.Title = "Gate";
        c.Subtitle = "Keeper";
    });
    auto *unique = cards.Add("unique", [](TCardInfoItem &c) {
        c.Title = "Gate";
        c.Uniqueness = TUniqueness::unUnique;
    });
    auto *gates = cards.Add("gates", [](TCardInfoItem &c) { c.Title = "Gates"; });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skTitle, TSortDirection::sdAscending}});
    EXPECT_EQ(engine.Compare(plain, unique), 0);
    EXPECT_LT(engine.Compare(plain, sub), 0);
    EXPECT_LT(engine.Compare(sub, gates), 0) << "\"Gate, Keeper\" before \"Gates\"";
}

// Sorting once may build collation keys; the second sort must see the new title on the same card
// address, so a key made for the old title cannot be reused for it.
TEST(SortCollation, KeysFollowChangedTitlesAndFreedRecords) {
    TCards cards;
    auto *a = cards.Add("a", [](TCardInfoItem &c) { c.Title = "Alpha"; });
    cards.Add("b", [](TCardInfoItem &c) { c.Title = "Beta"; });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skTitle, TSortDirection::sdAscending}});
    EXPECT_EQ(cards.Sorted(engine), (TIds{"a", "b"}));
    // A record at the same address with another title (as after freeing and reloading).
    a->Title = "Zeta";
    EXPECT_EQ(cards.Sorted(engine), (TIds{"b", "a"}));
}

// After the locale switch the same engine, with no new Prepare, must give the Swedish order, so
// keys built under the root collation are not used again.
TEST(SortCollation, LocaleChangeDropsKeys) {
    TCards cards;
    cards.Add("a-umlaut", [](TCardInfoItem &c) { c.Title = "\xC4ngel"; }); // Ängel
    cards.Add("zebra", [](TCardInfoItem &c) { c.Title = "Zebra"; });
    TCardSortEngine engine;
    SetLevels(engine, {{TSortKey::skTitle, TSortDirection::sdAscending}});
    EXPECT_EQ(cards.Sorted(engine), (TIds{"a-umlaut", "zebra"}));
    // Swedish puts Ä after Z: the keys made with the root collation must not be reused.
    SetSortCollationLocale("sv_SE");
    EXPECT_EQ(SortCollationLocale(), "sv_SE");
    EXPECT_EQ(cards.Sorted(engine), (TIds{"zebra", "a-umlaut"}));
    // Switching back restores the root collation for every later test and must give the first
    // order again.
    SetSortCollationLocale("");
    EXPECT_EQ(cards.Sorted(engine), (TIds{"a-umlaut", "zebra"}));
}

// ---------------------------------------------------------------------------------------
// Fixed orders and the deck engine

struct TLine {
    // A deck line points at its card; the tests give the lines different quantities, and order
    // follows only the card.
    TCardInfoItem *Card;
    int Qty;
};

// Card a is Hastur, title Zed, number 1; card b is Agency, title Abe, number 9, so each order used
// below decides the pair differently.
TEST(SortEngine, FixedOrdersThenConfiguredLevelsAgain) {
    TCards cards;
    auto *a = cards.Add("a", [](TCardInfoItem &c) {
        c.Title = "Zed";
        c.Faction = TFaction::fcHastur;
        c.Number = 1;
    });
    auto *b = cards.Add("b", [](TCardInfoItem &c) {
        c.Title = "Abe";
        c.Faction = TFaction::fcAgency;
        c.Number = 9;
    });
    TDeckSortEngine engine;
    SetLevels(engine, {{TSortKey::skCardNumber, TSortDirection::sdAscending}});
    TLine la{a, 1}, lb{b, 3};
    // Configured level: number 1 against 9, so a sorts first.
    EXPECT_LT(engine.CompareLines(&la, &lb), 0);

    // PrepareTitle swaps in a title order without touching the configured keys; the test calls
    // PrepareLineKeys with the lines before comparing under that order. Abe before Zed puts b
    // first.
    engine.PrepareTitle();
    EXPECT_EQ(engine.Key(0), TSortKey::skCardNumber) << "keys unchanged";
    std::vector<TLine *> lines{&la, &lb};
    engine.PrepareLineKeys(lines);
    EXPECT_GT(engine.CompareLines(&la, &lb), 0);

    // Faction, then number: two comparators. Agency ranks before Hastur, so b comes first again.
    engine.PrepareFactionNumber();
    EXPECT_EQ(engine.PreparedCount(), 2);
    EXPECT_GT(engine.CompareLines(&la, &lb), 0) << "Agency before Hastur";
    // The faction is read at compare time: with both cards Hastur, number 1 against 9 decides.
    b->Faction = TFaction::fcHastur;
    EXPECT_LT(engine.CompareLines(&la, &lb), 0) << "same faction: number";

    // Prepare returns to the configured levels, one card-number comparator.
    engine.Prepare();
    EXPECT_LT(engine.CompareLines(&la, &lb), 0);
    EXPECT_EQ(engine.PreparedCount(), 1);
}

// Lines sort by their cards' fields: "abe" and "Abe" tie on title, so number puts l3 (number 1)
// before l2 (number 2), and Zed goes last.
TEST(SortEngine, DeckLinesSortByTheirCards) {
    TCards cards;
    auto *zed = cards.Add("zed", [](TCardInfoItem &c) {
        c.Title = "Zed";
        c.Number = 1;
    });
    auto *abe = cards.Add("abe", [](TCardInfoItem &c) {
        c.Title = "abe";
        c.Number = 2;
    });
    auto *abe2 = cards.Add("abe2", [](TCardInfoItem &c) {
        c.Title = "Abe";
        c.Number = 1;
    });
    TLine l1{zed, 1}, l2{abe, 2}, l3{abe2, 3};
    std::vector<TLine *> lines{&l1, &l2, &l3};
    TDeckSortEngine engine;
    SetLevels(engine, {{TSortKey::skTitle, TSortDirection::sdAscending},
                       {TSortKey::skCardNumber, TSortDirection::sdAscending}});
    engine.SortLines(lines);
    EXPECT_EQ(lines, (std::vector<TLine *>{&l3, &l2, &l1}));
    // A title changed after the first sort is read again.
    zed->Title = "Aaron";
    engine.SortLines(lines);
    EXPECT_EQ(lines, (std::vector<TLine *>{&l1, &l3, &l2}));
}

TEST(SortEngine, SortListGivesTheComparatorOrder) {
    // Many ties and every kind of level: the keyed sort must give exactly the order of a
    // stable sort with Compare.
    TCards cards;
    const char *const titles[] = {"Gate", "gate", "\xC9lan", "Elan", "Abyss", "Gate, Keeper", ""};
    const char *const costs[] = {"X", "", "0", "3", "-2", "12"};
    // A fixed-seed linear congruential generator keeps the card set the same on every run: from
    // seed 7 the first step gives 3429651764, bits 16 and up are 52332, and 52332 % 7 = 0, so card
    // 0 takes titles[0], "Gate".
    uint32_t seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    for (int i = 0; i < 300; ++i) {
        cards.Add(std::to_string(i), [&](TCardInfoItem &c) {
            // The titles include an empty one and pairs that differ only by case or accent, so
            // title levels produce many ties and near ties.
            c.Title = titles[next(7)];
            c.Illustrator = titles[next(7)];
            c.CostText = costs[next(6)];
            c.SkillText = costs[next(6)];
            // Numbers run from -1 to 3 and extensions from 0 to 2, so numeric levels tie often
            // too.
            c.Number = next(5) - 1;
            c.Extension = next(3);
            c.Faction = static_cast<uint8_t>(next(FactionCount));
            c.CardType = static_cast<uint8_t>(next(CardTypeCount));
            c.Icons = std::string(static_cast<size_t>(next(4)), 'T');
        });
    }
    // The configurations cover descending text, cost and skill with X and values that are not
    // numbers, a leading skNone level, type and icon ranks, and a single descending level.
    const std::vector<std::vector<std::pair<uint8_t, uint8_t>>> configs = {
        {{TSortKey::skTitle, TSortDirection::sdAscending},
         {TSortKey::skCardNumber, TSortDirection::sdAscending}},
        {{TSortKey::skTitle, TSortDirection::sdDescending},
         {TSortKey::skCost, TSortDirection::sdAscending},
         {TSortKey::skIllustrator, TSortDirection::sdDescending}},
        {{TSortKey::skCost, TSortDirection::sdDescending},
         {TSortKey::skSkill, TSortDirection::sdAscending},
         {TSortKey::skFaction, TSortDirection::sdAscending},
         {TSortKey::skCardNumber, TSortDirection::sdDescending}},
        {{TSortKey::skNone, TSortDirection::sdAscending},
         {TSortKey::skType, TSortDirection::sdDescending},
         {TSortKey::skTotalIcons, TSortDirection::sdAscending},
         {TSortKey::skExtension, TSortDirection::sdDescending}},
        {{TSortKey::skCardNumber, TSortDirection::sdDescending}},
    };
    for (size_t n = 0; n < configs.size(); ++n) {
        TCardSortEngine engine;
        SetLevels(engine, configs[n]);
        TCardList expected;
        for (TCardInfoItem *c : cards.List())
            expected.Add(c);
        // The reference order is the list's own sort with the engine's comparator; the keyed
        // SortList must match it pointer for pointer, ties included.
        expected.Sort(engine.Comparator());
        TCardList actual;
        for (TCardInfoItem *c : cards.List())
            actual.Add(c);
        engine.SortList(actual);
        EXPECT_EQ(actual.Vector(), expected.Vector()) << "configuration " << n;
    }
}

// ---------------------------------------------------------------------------------------
// Configuration sections

TEST_F(SortConfigTest, LoadWithoutEntriesEmptiesEveryLevel) {
    // With no INI file, loading still replaces the constructor's extension and number levels with
    // empty ones.
    TCardSortEngine engine;
    engine.LoadFromIni(TIniFile(IniPath()));
    for (int i = 0; i < TCardSortEngine::LevelCount; ++i) {
        EXPECT_EQ(engine.Key(i), TSortKey::skNone);
        EXPECT_EQ(engine.Direction(i), TSortDirection::sdAscending);
    }
    engine.Prepare();
    TCards cards;
    auto *a = cards.Add("a", [](TCardInfoItem &c) { c.Extension = 4; });
    auto *b = cards.Add("b", [](TCardInfoItem &c) { c.Extension = 1; });
    // Extension 4 against 1 compares equal, so the constructor's extension level really is gone.
    EXPECT_EQ(engine.Compare(a, b), 0);
}

TEST_F(SortConfigTest, LoadReadsNamesWithoutCase) {
    // Names are matched without case; "Sideways" is no direction and falls back to ascending,
    // while an unknown key becomes skNone yet keeps its own valid direction; level 3 has no
    // SortWay entry and stays ascending.
    WriteIni("[StorySortSection]\r\n"
             "SortOrder0=title\r\n"
             "SortWay0=Sideways\r\n"
             "SortOrder1=COST\r\n"
             "SortWay1=desc\r\n"
             "SortOrder2=Nonsense\r\n"
             "SortWay2=Desc\r\n"
             "SortOrder3=Illustrator\r\n");
    TStorySortEngine engine;
    engine.LoadFromIni(TIniFile(IniPath()));
    EXPECT_EQ(engine.Key(0), TSortKey::skTitle);
    EXPECT_EQ(engine.Direction(0), TSortDirection::sdAscending);
    EXPECT_EQ(engine.Key(1), TSortKey::skCost);
    EXPECT_EQ(engine.Direction(1), TSortDirection::sdDescending);
    EXPECT_EQ(engine.Key(2), TSortKey::skNone);
    EXPECT_EQ(engine.Direction(2), TSortDirection::sdDescending);
    EXPECT_EQ(engine.Key(3), TSortKey::skIllustrator);
    EXPECT_EQ(engine.Direction(3), TSortDirection::sdAscending);

    // Another engine reads only its own section.
    TCardSortEngine card;
    card.LoadFromIni(TIniFile(IniPath()));
    EXPECT_EQ(card.Key(0), TSortKey::skNone);
}

// Every level is written, empty ones included, as a SortOrder/SortWay pair in level order: an
// empty key becomes an empty string and the directions become "Asc" and "Desc".
TEST_F(SortConfigTest, SaveWritesTheEightKeys) {
    TDeckSortEngine engine;
    SetLevels(engine, {{TSortKey::skFaction, TSortDirection::sdDescending},
                       {TSortKey::skNone, TSortDirection::sdAscending},
                       {TSortKey::skTitle, TSortDirection::sdAscending}});
    TIniFile ini(IniPath());
    engine.SaveToIni(ini);
    EXPECT_EQ(ini.ReadSectionKeys("DeckSortSection"),
              (std::vector<std::string>{"SortOrder0", "SortWay0", "SortOrder1", "SortWay1",
                                        "SortOrder2", "SortWay2", "SortOrder3", "SortWay3"}));
    EXPECT_EQ(ini.ReadString("DeckSortSection", "SortOrder0", "?"), "Faction");
    EXPECT_EQ(ini.ReadString("DeckSortSection", "SortWay0", "?"), "Desc");
    EXPECT_EQ(ini.ReadString("DeckSortSection", "SortOrder1", "?"), "");
    EXPECT_EQ(ini.ReadString("DeckSortSection", "SortWay1", "?"), "Asc");
    EXPECT_EQ(ini.ReadString("DeckSortSection", "SortOrder2", "?"), "Title");
    // Loading the saved section back must reproduce every level's key and direction.
    TDeckSortEngine back;
    back.LoadFromIni(ini);
    for (int i = 0; i < TCardSortEngine::LevelCount; ++i) {
        EXPECT_EQ(back.Key(i), engine.Key(i));
        EXPECT_EQ(back.Direction(i), engine.Direction(i));
    }
}

// ---------------------------------------------------------------------------------------
// The configuration module

namespace {

// Every test card gets the Agency faction, so only type, title and number vary.
std::string CardLine(const std::string &id, const char *type, const std::string &title,
                     int number) {
    return testcards::CardListLine(id, number, title, "Agency", type);
}

std::vector<std::string> Ids(const TCardList &list) {
    std::vector<std::string> ids;
    for (const TCardInfoItem *c : list)
        ids.push_back(c->ID);
    return ids;
}

} // namespace

// The constructor reads the card list and the INI, loads each engine from its section and sorts
// both lists: the deck-card list follows the card section's title level (apple, Mango, Zebra), the
// story list the story section's descending number (2, then 1).
TEST_F(SortConfigTest, StartUpLoadsLevelsAndSortsBothLists) {
    WriteCardListFile(Folder() + "CardList.dat",
                      {CardLine("d1", "Character", "Mango", 1), CardLine("s1", "Story", "Beta", 1),
                       CardLine("d2", "Event", "apple", 3), CardLine("s2", "Story", "Alpha", 2),
                       CardLine("d3", "Support", "Zebra", 2)});
    WriteIni("[CardSortSection]\r\nSortOrder0=Title\r\n"
             "[StorySortSection]\r\nSortOrder0=CardNumber\r\nSortWay0=Desc\r\n"
             "[DeckSortSection]\r\nSortOrder2=Cost\r\n");
    IConfigurationHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_EQ(config.CardSortEngine().Key(0), TSortKey::skTitle);
    EXPECT_EQ(config.CardSortEngine().Key(1), TSortKey::skNone)
        << "loading replaces the constructor's levels";
    // The deck section sets only level 2, which is still read even though levels 0 and 1 are
    // empty.
    EXPECT_EQ(config.DeckSortEngine().Key(2), TSortKey::skCost);
    EXPECT_EQ(Ids(config.CardDatabase->DeckCards), (TIds{"d2", "d1", "d3"}));
    EXPECT_EQ(Ids(config.CardDatabase->StoryCards), (TIds{"s2", "s1"}));

    // Saving one sort section writes that section only.
    config.StorySortEngine().SetKey(0, TSortKey::skIllustrator);
    // SaveStorySort must reach the file on its own, with no SaveSettings call.
    config.SaveStorySort();
    // Each save is in the file at once.
    const auto written = [this](const char *section, const char *key) {
        return TIniFile(IniPath()).ReadString(section, key, "none");
    };
    EXPECT_EQ(written("StorySortSection", "SortOrder0"), "Illustrator");
    // The card section on disk had SortOrder0 but no SortWay0, so an absent SortWay0 shows that
    // saving the story section did not rewrite the card section.
    EXPECT_EQ(written("CardSortSection", "SortWay0"), "none");
    config.CardSortEngine().SetKey(3, TSortKey::skSkill);
    config.SaveCardSort();
    EXPECT_EQ(written("CardSortSection", "SortOrder3"), "Skill");
    config.DeckSortEngine().SetDirection(1, TSortDirection::sdDescending);
    config.SaveDeckSort();
    EXPECT_EQ(written("DeckSortSection", "SortWay1"), "Desc");
}

// SetFilterAE=F clears set bit 0 while sets not named stay selected, and a lowercase "t" reads as
// true.
TEST_F(SortConfigTest, FiltersLoadWithSettingsAndSaveAtTheEnd) {
    WriteCardListFile(Folder() + "CardList.dat", {CardLine("d1", "Character", "Mango", 1)});
    WriteIni("[MainFilters]\r\nSetFilterAE=F\r\nExFilterPrAll=T\r\n"
             "[StoryFilters]\r\nExFilterPromo=t\r\nExFilterPrAll=T\r\n");
    IConfigurationHost host;
    TdmConfiguration config(Folder(), host);
    ASSERT_TRUE(config.CardFilters && config.StoryFilters);
    EXPECT_FALSE(config.CardFilters->Sets.Sets.test(0));
    EXPECT_TRUE(config.CardFilters->Sets.Sets.test(1));
    EXPECT_TRUE(config.CardFilters->ExcludeAllPremium.Enabled);
    EXPECT_TRUE(config.StoryFilters->Sets.Sets.test(0));
    EXPECT_TRUE(config.StoryFilters->ExcludePromo.Enabled);

    // Changes made after start-up reach the file only through SaveSettings; clearing story set bit
    // 5 comes out as SetFilterMN=F.
    config.CardFilters->Restricted.Enabled = true;
    config.StoryFilters->Sets.Sets.reset(5);
    config.SaveSettings();
    TIniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("MainFilters", "RestrictedCardFilter", ""), "T");
    EXPECT_EQ(ini.ReadString("MainFilters", "SetFilterAE", ""), "F");
    EXPECT_EQ(ini.ReadString("StoryFilters", "SetFilterMN", ""), "F");
    EXPECT_EQ(ini.ReadString("StoryFilters", "SetFilterAE", ""), "T");
    EXPECT_EQ(ini.ReadString("StoryFilters", "ExFilterPrAll", ""), "T") << "left as it was";
    // SaveSettings writes the filters but no sort section; sort orders are saved only by their own
    // Save calls.
    EXPECT_FALSE(ini.SectionExists("CardSortSection")) << "sort orders are not written at exit";
}

// With no INI at all, both filter sets select every set and all three engines have empty levels,
// not the card engine's constructor defaults.
TEST_F(SortConfigTest, NoConfigurationSelectsAllSetsAndNoSortLevel) {
    WriteCardListFile(Folder() + "CardList.dat", {CardLine("d1", "Character", "Mango", 1)});
    IConfigurationHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_EQ(config.CardFilters->Sets.Sets, TCardFilterSets::AllSets());
    EXPECT_EQ(config.StoryFilters->Sets.Sets, TCardFilterSets::AllSets());
    for (int i = 0; i < TCardSortEngine::LevelCount; ++i) {
        EXPECT_EQ(config.CardSortEngine().Key(i), TSortKey::skNone);
        EXPECT_EQ(config.StorySortEngine().Key(i), TSortKey::skNone);
        EXPECT_EQ(config.DeckSortEngine().Key(i), TSortKey::skNone);
    }
}
