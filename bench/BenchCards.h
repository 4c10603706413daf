// Generated card databases for the filter and sort benchmarks: card list lines written with
// the card list writer and loaded by the card list loader, so that the records (folded
// search texts included) are exactly what the programs work on. The one card generator of
// the benchmarks, and the thread clock they share.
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
    explicit TGenerator(uint64_t seed) : m_state(seed) {}
    uint32_t Next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(m_state >> 33);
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
    uint64_t m_state;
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

// Words of the card list load's cards: titles and texts alike, markup and accented
// letters included.
inline const char *const kLoadWords[] = {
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
    "th\xE9"
    "\xE2tre",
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
};

// What a generated card list holds. The filter and sort benchmarks use deck and story cards
// with distinct titles; the card list load also wants domain cards, series icons, reprint
// groups, shared titles, cards without a faction and Arkham marks, which its reader handles.
struct TCardMix {
    const char *const *TitleWords;
    int TitleWordCount;
    const char *const *TextWords;
    int TextWordCount;
    bool LoadVariety;
};

inline const TCardMix kBrowserMix{kTitleWords, static_cast<int>(std::size(kTitleWords)), kTextWords,
                                  static_cast<int>(std::size(kTextWords)), false};
inline const TCardMix kLoadMix{kLoadWords, static_cast<int>(std::size(kLoadWords)), kLoadWords,
                               static_cast<int>(std::size(kLoadWords)), true};

// Card list lines of `cards` generated cards of the mix.
inline std::vector<std::string> GenerateCardLines(int cards, const TCardMix &mix = kBrowserMix,
                                                  uint64_t seed = 20240501) {
    TGenerator g(seed);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(cards));
    static const char *const rarities[] = {"F", "C", "U", "R", "I", "M", "P", "S", "Y"};
    static const char *const steadfast = "AMSTCHYN";
    static const int types[] = {TCardType::ctCharacter, TCardType::ctCharacter,
                                TCardType::ctCharacter, TCardType::ctSupport,
                                TCardType::ctEvent,     TCardType::ctConspiracy,
                                TCardType::ctStory,     TCardType::ctDomain};
    const int typeCount = mix.LoadVariety ? 8 : 7;
    static const char *const icons[] = {"", "T", "CA", "IIT", "TCAI", "AA"};
    const bool load = mix.LoadVariety;
    for (int i = 0; i < cards; ++i) {
        TCardInfoItem c;
        c.Extension = g.Range(ExtensionCount);
        if (load)
            c.SeriesIcon = g.Range(4) == 0 ? 0 : g.Range(SeriesIconCount);
        c.Rarity = static_cast<uint8_t>(RarityIndex(rarities[g.Range(9)]));
        c.Number = 1 + g.Range(300);
        c.ID = std::string(ExtensionCode(c.Extension)) + RarityLetter(c.Rarity) +
               std::to_string(c.Number) + "_" + std::to_string(i);
        c.TitleKey = load ? g.Range(cards / 2 + 1) : i;
        c.Uniqueness = g.Range(3) == 0 ? TUniqueness::unUnique : TUniqueness::unNonUnique;
        c.PremiumLevel = g.Range(10) == 0 ? 1 + g.Range(2) : 0;
        if (load)
            c.ReprintGroup = g.Range(10) == 0 ? g.Range(cards / 20 + 1) : -1;
        std::string letters;
        for (int s = g.Range(3); s > 0; --s)
            letters.push_back(steadfast[g.Range(8)]);
        c.Steadfast = letters;
        c.Title = g.Words(1 + g.Range(3), mix.TitleWords, mix.TitleWordCount);
        if (g.Range(4) == 0)
            c.Subtitle = g.Words(2, mix.TitleWords, mix.TitleWordCount);
        c.Faction =
            static_cast<uint8_t>(load ? g.Range(FactionCount) : 1 + g.Range(FactionCount - 1));
        c.CardType = static_cast<uint8_t>(types[g.Range(typeCount)]);
        for (int s = 1 + g.Range(2); s > 0; --s)
            c.Subtypes.set(static_cast<size_t>(1 + g.Range(SubtypeCount - 1)));
        c.ResourceKind = g.Range(20) == 0 ? 1 : 0;
        if (load) {
            c.CostText = g.Range(15) == 0 ? "X" : std::to_string(g.Range(7));
        } else {
            const int costRoll = g.Range(20);
            c.CostText = costRoll == 0 ? "X" : costRoll == 1 ? "" : std::to_string(g.Range(7));
        }
        c.SkillText = std::to_string(g.Range(5));
        c.Icons = icons[g.Range(6)];
        if (c.CardType == TCardType::ctStory)
            c.StoryIcons = icons[g.Range(6)];
        for (int k = g.Range(3); k > 0; --k)
            c.Keywords.set(static_cast<size_t>(1 + g.Range(KeywordCount - 1)));
        c.GameText = g.Words(12 + g.Range(30), mix.TextWords, mix.TextWordCount);
        if (g.Range(8) == 0)
            c.Erratum = g.Words(10, mix.TextWords, mix.TextWordCount);
        for (int a = g.Range(5); a > 0; --a)
            c.Abilities.set(static_cast<size_t>(1 + g.Range(AbilityCount - 1)));
        c.Restricted = g.Range(30) == 0;
        c.TournamentLegal = c.Restricted || g.Range(40) != 0;
        if (load)
            c.Arkham = g.Range(2) == 0;
        if (g.Range(2) == 0)
            c.FlavorText = g.Words(8 + g.Range(12), mix.TextWords, mix.TextWordCount);
        c.Illustrator = g.Words(2, mix.TitleWords, mix.TitleWordCount);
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
