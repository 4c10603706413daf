// Sorting the deck cards of 50,000 generated cards with the card sort engine by Title then
// CardNumber (locale collation, keys kept per card) against sorting the same list by the raw
// bytes of the titles. Each sort starts from the same load order. "engine_per_raw" is the
// ratio of the two best times (thread processor time), measured alternately in one run;
// "keys_ms" is the one-time cost of making and ranking the collation keys of every card (part
// of the first sort of a run, see BM_SortTitleNumberFirst).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchCards.h"
#include "uSortClasses.h"

namespace {

using bench::ThreadSeconds;

constexpr int kCards = 50000;

void Restore(TCardList &list, const std::vector<TCardInfoItem *> &order) {
    list.Clear();
    for (TCardInfoItem *c : order)
        list.Add(c);
}

void PrepareTitleNumber(TCardSortEngine &engine) {
    for (int i = 0; i < TCardSortEngine::LevelCount; ++i)
        engine.SetKey(i, TSortKey::skNone);
    engine.SetKey(0, TSortKey::skTitle);
    engine.SetKey(1, TSortKey::skCardNumber);
    engine.Prepare();
}

int RawTitleCompare(const TCardInfoItem *a, const TCardInfoItem *b) {
    return a->Title.compare(b->Title);
}

struct TRatio {
    double EngineMs = 0, RawMs = 0, KeysMs = 0, Ratio = 0;
    int Cards = 0;
};

const TRatio &Ratio() {
    static TRatio r = [] {
        TRatio r;
        TCardDatabase &db = bench::GeneratedDatabase(kCards);
        const std::vector<TCardInfoItem *> order = db.DeckCards.Vector();
        TCardSortEngine engine;
        PrepareTitleNumber(engine);
        TCardList list;
        Restore(list, order);
        const double k0 = ThreadSeconds();
        engine.PrepareKeys(list);
        r.KeysMs = (ThreadSeconds() - k0) * 1000.0;

        double bestEngine = 1e9, bestRaw = 1e9;
        for (int run = 0; run < 15; ++run) {
            Restore(list, order);
            const double t0 = ThreadSeconds();
            engine.SortList(list);
            const double t1 = ThreadSeconds();
            Restore(list, order);
            const double t2 = ThreadSeconds();
            list.Sort(RawTitleCompare);
            const double t3 = ThreadSeconds();
            bestEngine = std::min(bestEngine, t1 - t0);
            bestRaw = std::min(bestRaw, t3 - t2);
        }
        r.EngineMs = bestEngine * 1000.0;
        r.RawMs = bestRaw * 1000.0;
        r.Ratio = bestRaw > 0 ? bestEngine / bestRaw : 0;
        r.Cards = static_cast<int>(order.size());
        std::printf("sort of %d deck cards: Title+CardNumber %.2f ms, raw title bytes %.2f ms, "
                    "engine/raw %.2f (aim <= 2); collation keys of every card once: %.2f ms "
                    "(locale \"%s\")\n",
                    r.Cards, r.EngineMs, r.RawMs, r.Ratio, r.KeysMs, SortCollationLocale().c_str());
        return r;
    }();
    return r;
}

void Report(benchmark::State &state) {
    const TRatio &r = Ratio();
    state.counters["cards"] = r.Cards;
    state.counters["engine_per_raw"] = r.Ratio;
    state.counters["keys_ms"] = r.KeysMs;
}

void BM_SortTitleNumber(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(kCards);
    const std::vector<TCardInfoItem *> order = db.DeckCards.Vector();
    TCardSortEngine engine;
    PrepareTitleNumber(engine);
    TCardList list;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(list, order);
        state.ResumeTiming();
        engine.SortList(list);
        benchmark::DoNotOptimize(list[0]);
    }
    Report(state);
}

void BM_SortRawTitle(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(kCards);
    const std::vector<TCardInfoItem *> order = db.DeckCards.Vector();
    TCardList list;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(list, order);
        state.ResumeTiming();
        list.Sort(RawTitleCompare);
        benchmark::DoNotOptimize(list[0]);
    }
    Report(state);
}

// The first sort of a run: the collation key of every card is made, then the sort.
void BM_SortTitleNumberFirst(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(kCards);
    const std::vector<TCardInfoItem *> order = db.DeckCards.Vector();
    TCardList list;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(list, order);
        auto engine = std::make_unique<TCardSortEngine>();
        PrepareTitleNumber(*engine);
        state.ResumeTiming();
        engine->SortList(list);
        benchmark::DoNotOptimize(list[0]);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SortTitleNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortRawTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTitleNumberFirst)->Unit(benchmark::kMillisecond);

} // namespace
