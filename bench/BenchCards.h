// Generated card databases for the filter and sort benchmarks: card list lines written with
// the card list writer and loaded by the card list loader, so that the records (folded
// search texts included) are exactly what the programs work on. Also the generator and the
// thread clock the card list benchmarks share.
#pragma once

#include <cstdint>
#include <ctime>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "uCardClasses.h"

namespace bench {

// Processor time of this thread, in seconds: steadier than the wall clock on a busy machine.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Small deterministic generator (64-bit LCG).
class TGenerator {
  public:
    explicit TGenerator(uint64_t seed) : FState(seed) {}
    uint32_t Next() {
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(FState >> 33);
    }
    int Range(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    std::string Words(int count, const char *const *words, int wordCount) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            if (i)
                out.push_back(' ');
            out.append(words[Range(wordCount)]);
        }
        return out;
    }

  private:
    uint64_t FState;
};

inline const char *const kTitleWords[] = {
    "Ancient",
    "R\xEAve",
    "Shadow",
    "Tome",
    "Whisper",
    "Lodge",
    "\xC9lan",
    "Gate",
    "Deep",
    "Silver",
    "Night",
    "Th\xE9\xE2tre",
    "Forgotten",
    "Abyss",
    "\xC2me",
    "Keeper",
    "Cult",
    "Dreamer",
    "Hound",
    "Oath",
    "\x8Cuvre",
    "Stra\xDF"
    "e",
    "Eldritch",
    "Zealot",
    "Yellow",
    "Crawler",
    "Bayou",
    "Inspector",
    "Professor",
    "Acolyte",
    "Harbinger",
    "Lantern",
};
inline const char *const kTextWords[] = {
    "ancient",
    "r\xEAve",
    "shadow",
    "tome",
    "whisper",
    "lodge",
    "\xE9lan",
    "gate",
    "deep",
    "silver",
    "night",
    "[BOLD]Response:[NORM]",
    "[ARCANE]",
    "[COMBAT]",
    "investigator",
    "madness",
    "th\xE9\xE2tre",
    "forgotten",
    "[BR]",
    "story",
    "commit",
    "exhaust",
    "wound",
    "domain",
    "resource",
    "character",
    "Cthonic",
    "the",
    "a",
    "of",
    "to",
    "each",
    "player",
    "card",
    "play",
    "attached",
    "ready",
    "target",
    "until",
    "end",
    "phase",
    "turn",
    "may",
};

// Card list lines of `cards` generated deck and story cards.
inline std::vector<std::string> GenerateCardLines(int cards, uint64_t seed = 20240501) {
    TGenerator g(seed);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(cards));
    static const char *const rarities[] = {"F", "C", "U", "R", "I", "M", "P", "S", "Y"};
    static const char *const steadfast = "AMSTCHYN";
    static const int types[] = {TCardType::ctCharacter, TCardType::ctCharacter,
                                TCardType::ctCharacter, TCardType::ctSupport,
                                TCardType::ctEvent,     TCardType::ctConspiracy,
                                TCardType::ctStory};
    static const char *const icons[] = {"", "T", "CA", "IIT", "TCAI", "AA"};
    const int titleWords = static_cast<int>(std::size(kTitleWords));
    const int textWords = static_cast<int>(std::size(kTextWords));
    for (int i = 0; i < cards; ++i) {
        TCardInfoItem c;
        c.Extension = g.Range(ExtensionCount);
        c.Rarity = static_cast<uint8_t>(RarityIndex(rarities[g.Range(9)]));
        c.Number = 1 + g.Range(300);
        c.ID = std::string(ExtensionCode(c.Extension)) + RarityLetter(c.Rarity) +
               std::to_string(c.Number) + "_" + std::to_string(i);
        c.TitleKey = i;
        c.Uniqueness = g.Range(3) == 0 ? TUniqueness::unUnique : TUniqueness::unNonUnique;
        c.PremiumLevel = g.Range(10) == 0 ? 1 + g.Range(2) : 0;
        for (int s = g.Range(3); s > 0; --s)
            c.Steadfast.push_back(steadfast[g.Range(8)]);
        c.Title = g.Words(1 + g.Range(3), kTitleWords, titleWords);
        if (g.Range(4) == 0)
            c.Subtitle = g.Words(2, kTitleWords, titleWords);
        c.Faction = static_cast<uint8_t>(1 + g.Range(FactionCount - 1));
        c.CardType = static_cast<uint8_t>(types[g.Range(static_cast<int>(std::size(types)))]);
        for (int s = 1 + g.Range(2); s > 0; --s)
            c.Subtypes.set(static_cast<size_t>(1 + g.Range(SubtypeCount - 1)));
        c.ResourceKind = g.Range(20) == 0 ? 1 : 0;
        const int costRoll = g.Range(20);
        c.CostText = costRoll == 0 ? "X" : costRoll == 1 ? "" : std::to_string(g.Range(7));
        c.SkillText = std::to_string(g.Range(5));
        c.Icons = icons[g.Range(6)];
        if (c.CardType == TCardType::ctStory)
            c.StoryIcons = icons[g.Range(6)];
        for (int k = g.Range(3); k > 0; --k)
            c.Keywords.set(static_cast<size_t>(1 + g.Range(KeywordCount - 1)));
        c.GameText = g.Words(12 + g.Range(30), kTextWords, textWords);
        if (g.Range(8) == 0)
            c.Erratum = g.Words(10, kTextWords, textWords);
        for (int a = g.Range(5); a > 0; --a)
            c.Abilities.set(static_cast<size_t>(1 + g.Range(AbilityCount - 1)));
        c.Restricted = g.Range(30) == 0;
        c.TournamentLegal = c.Restricted || g.Range(40) != 0;
        if (g.Range(2) == 0)
            c.FlavorText = g.Words(8 + g.Range(12), kTextWords, textWords);
        c.Illustrator = g.Words(2, kTitleWords, titleWords);
        lines.push_back(CardToLine(c));
    }
    return lines;
}

// A database loaded from the generated card list, kept for the whole benchmark run.
inline TCardDatabase &GeneratedDatabase(int cards) {
    static std::unique_ptr<TCardDatabase> db;
    static int loaded = -1;
    if (loaded != cards) {
        db = std::make_unique<TCardDatabase>();
        db->LoadCardListData(CompressCardListText(BuildCardListText(GenerateCardLines(cards))));
        loaded = cards;
    }
    return *db;
}

} // namespace bench
