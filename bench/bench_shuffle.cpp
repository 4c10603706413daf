// One shuffle pass of the sample draw (seeding included) on libraries of a usual deck (60
// cards), a large one (300) and a pathological one (5,000). A new draw repeats passes for
// 300 ms, so the pass time says how many passes a draw gets; "passes_in_300ms" reports it.
#include "uRandomization.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace {

void BM_ShufflePass(benchmark::State &state) {
    std::vector<int> library(static_cast<size_t>(state.range(0)));
    std::iota(library.begin(), library.end(), 0);
    TRandomGenerator generator;
    TShuffleSeed seed{640, 480};
    int x = 100;
    for (auto _ : state) {
        ShufflePass(generator, library, x, 300, seed);
        x = (x + 7) % 1920;
        benchmark::DoNotOptimize(library.data());
    }
    state.counters["passes_in_300ms"] =
        benchmark::Counter(0.3 * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ShufflePass)->Arg(60)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);
