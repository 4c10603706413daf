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

using bench::ThreadSeconds;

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
    std::string text = BuildCardListText(bench::GenerateCardLines(cards, bench::kLoadMix));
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
