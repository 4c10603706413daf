// Card list load against the bare zlib inflate of the same file, at the size of the real
// card list (3,500 cards) and of a large one (50,000 cards). The load benchmark reports
// "inflate_ms" (bare inflate of the file's stream), "load_ms" (the whole load: read,
// inflate, split, parse, reprint groups) and "load_per_inflate", their ratio. Both are
// the best of several runs in thread CPU time, which other processes on the machine
// disturb least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

#include "BenchCards.h"
#include "uAppMethods.h"
#include "uCardClasses.h"

namespace {

using bench::TGenerator;
using bench::ThreadSeconds;

const char *const kWords[] = {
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
constexpr int kWordCount = static_cast<int>(std::size(kWords));

std::vector<std::string> GenerateLines(int cards) {
    TGenerator g(20240501);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(cards));
    static const char *const rarities = "FCURIMPSY";
    static const char *const steadfast = "AMSTCHYN";
    static const int types[] = {TCardType::ctCharacter, TCardType::ctCharacter,
                                TCardType::ctCharacter, TCardType::ctSupport,
                                TCardType::ctEvent,     TCardType::ctConspiracy,
                                TCardType::ctStory,     TCardType::ctDomain};
    for (int i = 0; i < cards; ++i) {
        TCardInfoItem c;
        c.Extension = g.Range(ExtensionCount);
        c.SeriesIcon = g.Range(4) == 0 ? 0 : g.Range(SeriesIconCount);
        c.Rarity = static_cast<uint8_t>(RarityIndex(std::string(1, rarities[g.Range(9)])));
        c.Number = 1 + g.Range(300);
        c.ID = std::string(ExtensionCode(c.Extension)) + RarityLetter(c.Rarity) +
               std::to_string(c.Number) + "_" + std::to_string(i);
        c.TitleKey = g.Range(cards / 2 + 1);
        c.Uniqueness = g.Range(3) == 0 ? TUniqueness::unUnique : TUniqueness::unNonUnique;
        c.PremiumLevel = g.Range(10) == 0 ? 1 + g.Range(2) : 0;
        c.ReprintGroup = g.Range(10) == 0 ? g.Range(cards / 20 + 1) : -1;
        for (int s = g.Range(3); s > 0; --s)
            c.Steadfast.push_back(steadfast[g.Range(8)]);
        c.Title = g.Words(1 + g.Range(3), kWords, kWordCount);
        if (g.Range(4) == 0)
            c.Subtitle = g.Words(2, kWords, kWordCount);
        c.Faction = static_cast<uint8_t>(g.Range(FactionCount));
        c.CardType = static_cast<uint8_t>(types[g.Range(8)]);
        for (int s = 1 + g.Range(2); s > 0; --s)
            c.Subtypes.set(static_cast<size_t>(1 + g.Range(SubtypeCount - 1)));
        c.ResourceKind = g.Range(20) == 0 ? 1 : 0;
        c.CostText = g.Range(15) == 0 ? "X" : std::to_string(g.Range(7));
        c.SkillText = std::to_string(g.Range(5));
        static const char *const icons[] = {"", "T", "CA", "IIT", "TCAI", "AA"};
        c.Icons = icons[g.Range(6)];
        if (c.CardType == TCardType::ctStory)
            c.StoryIcons = icons[g.Range(6)];
        for (int k = g.Range(3); k > 0; --k)
            c.Keywords.set(static_cast<size_t>(1 + g.Range(KeywordCount - 1)));
        c.GameText = g.Words(12 + g.Range(30), kWords, kWordCount);
        if (g.Range(8) == 0)
            c.Erratum = g.Words(10, kWords, kWordCount);
        for (int a = g.Range(5); a > 0; --a)
            c.Abilities.set(static_cast<size_t>(1 + g.Range(AbilityCount - 1)));
        c.Restricted = g.Range(30) == 0;
        c.TournamentLegal = c.Restricted || g.Range(40) != 0;
        c.Arkham = g.Range(2) == 0;
        if (g.Range(2) == 0)
            c.FlavorText = g.Words(8 + g.Range(12), kWords, kWordCount);
        c.Illustrator = g.Words(2, kWords, kWordCount);
        lines.push_back(CardToLine(c));
    }
    return lines;
}

struct TFixture {
    std::string Path;
    std::string Bytes;
    size_t TextSize = 0;
    double InflateSeconds = 0; // best bare inflate time
};

double BareInflateSeconds(const std::string &bytes, size_t textSize) {
    std::string out(textSize, '\0');
    double best = 1e9;
    for (int run = 0; run < 7; ++run) {
        double t0 = ThreadSeconds();
        uLongf size = static_cast<uLongf>(textSize);
        int rc = uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                            reinterpret_cast<const Bytef *>(bytes.data() + 4),
                            static_cast<uLong>(bytes.size() - 4));
        double t1 = ThreadSeconds();
        if (rc != Z_OK || size != textSize)
            return 0;
        benchmark::DoNotOptimize(out.data());
        best = std::min(best, t1 - t0);
    }
    return best;
}

// Generated files, removed when the program ends.
struct TFixtures : std::map<int, TFixture> {
    ~TFixtures() {
        for (auto &[cards, f] : *this) {
            std::error_code ec;
            std::filesystem::remove(f.Path, ec);
        }
    }
};

const TFixture &Fixture(int cards) {
    static TFixtures fixtures;
    auto it = fixtures.find(cards);
    if (it != fixtures.end())
        return it->second;
    TFixture f;
    std::string text = BuildCardListText(GenerateLines(cards));
    f.TextSize = text.size();
    f.Path = (std::filesystem::temp_directory_path() /
              ("bench_card_list_" + std::to_string(cards) + ".dat"))
                 .string();
    WriteCardListText(f.Path, text);
    f.Bytes = ReadFileBytes(f.Path);
    f.InflateSeconds = BareInflateSeconds(f.Bytes, f.TextSize);
    return fixtures.emplace(cards, std::move(f)).first->second;
}

void BM_BareInflate(benchmark::State &state) {
    const TFixture &f = Fixture(static_cast<int>(state.range(0)));
    std::string out(f.TextSize, '\0');
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(f.TextSize);
        uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                   reinterpret_cast<const Bytef *>(f.Bytes.data() + 4),
                   static_cast<uLong>(f.Bytes.size() - 4));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(f.TextSize));
}

void BM_LoadCardList(benchmark::State &state) {
    const int cards = static_cast<int>(state.range(0));
    const TFixture &f = Fixture(cards);
    double bestLoad = 1e9;
    for (auto _ : state) {
        TCardDatabase db;
        double t0 = ThreadSeconds();
        db.LoadCardList(f.Path);
        double t1 = ThreadSeconds();
        bestLoad = std::min(bestLoad, t1 - t0);
        if (db.AllCards.Count() != cards)
            state.SkipWithError("card count differs");
        state.PauseTiming(); // freeing the records is not part of the load
        db.Clear();
        state.ResumeTiming();
    }
    double ratio = f.InflateSeconds > 0 ? bestLoad / f.InflateSeconds : 0;
    state.counters["inflate_ms"] = f.InflateSeconds * 1000.0;
    state.counters["load_ms"] = bestLoad * 1000.0;
    state.counters["load_per_inflate"] = ratio;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(f.TextSize));
    std::printf("cards=%d text=%zu bytes file=%zu bytes: inflate %.2f ms, load %.2f ms, "
                "load/inflate %.2f\n",
                cards, f.TextSize, f.Bytes.size(), f.InflateSeconds * 1000.0, bestLoad * 1000.0,
                ratio);
}

BENCHMARK(BM_BareInflate)->Arg(3500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCardList)->Arg(3500)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
