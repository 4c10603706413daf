// A card browser refresh at 50,000 generated cards: build the filter engine from the card
// filters, run every deck card through it and collect the accepted ones. Five filters are
// active (main types, factions, cost at most 3, a folded game text search, half of the sets).
// The same five conditions written inline in one loop over the same cards are the reference;
// "engine_per_inline" is the ratio of the two best times (thread processor time), measured
// alternately in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchCards.h"
#include "uFilterClasses.h"

namespace {

using bench::ThreadSeconds;

constexpr int kCards = 50000;

// The five criteria, as the filter panels would set them.
void SetFilters(TCardFilters &f) {
    f.MainType.Types.set(TCardType::ctCharacter).set(TCardType::ctSupport).set(TCardType::ctEvent);
    f.Faction.Factions.set(TFaction::fcAgency)
        .set(TFaction::fcHastur)
        .set(TFaction::fcMiskatonic)
        .set(TFaction::fcMerrask);
    f.Cost.Operator = TAttributeOperator::aoAtMost;
    f.Cost.Value = 3;
    f.GameText.SetText("r\xEAve"); // matches "RÊVE", "rêve", "REVE" ...
    for (int s = 0; s < SetCount / 2; ++s)
        f.Sets.Sets.set(static_cast<size_t>(s));
}

void EngineRefresh(TCardDatabase &db, const TCardFilters &filters, TCardList &out) {
    out.Clear();
    TCardFilterEngine engine;
    filters.BuildEngine(engine);
    engine.Select(db.DeckCards, out);
}

// The same conditions, hand-written.
void InlineRefresh(TCardDatabase &db, const std::string &folded, TCardList &out) {
    out.Clear();
    for (TCardInfoItem *c : db.DeckCards) {
        if (c->CardType != TCardType::ctCharacter && c->CardType != TCardType::ctSupport &&
            c->CardType != TCardType::ctEvent)
            continue;
        if (c->Faction != TFaction::fcAgency && c->Faction != TFaction::fcHastur &&
            c->Faction != TFaction::fcMiskatonic && c->Faction != TFaction::fcMerrask)
            continue;
        if (c->Cost < 0 || c->Cost > 3)
            continue;
        if (c->SearchGameText().find(folded) == std::string::npos)
            continue;
        if (ExtensionToSet[c->Extension] >= SetCount / 2)
            continue;
        out.Add(c);
    }
}

struct TRatio {
    double EngineMs = 0, InlineMs = 0, Ratio = 0;
    int Accepted = 0, DeckCards = 0;
};

// Best of several alternate runs of both refreshes.
const TRatio &Ratio() {
    static TRatio r = [] {
        TRatio r;
        TCardDatabase &db = bench::GeneratedDatabase(kCards);
        TCardFilters filters;
        SetFilters(filters);
        const std::string folded = filters.GameText.FoldedText();
        TCardList a, b;
        double bestEngine = 1e9, bestInline = 1e9;
        for (int run = 0; run < 30; ++run) {
            const double t0 = ThreadSeconds();
            EngineRefresh(db, filters, a);
            const double t1 = ThreadSeconds();
            InlineRefresh(db, folded, b);
            const double t2 = ThreadSeconds();
            bestEngine = std::min(bestEngine, t1 - t0);
            bestInline = std::min(bestInline, t2 - t1);
        }
        if (a.Vector() != b.Vector())
            std::fprintf(stderr, "engine and inline loop disagree\n");
        r.EngineMs = bestEngine * 1000.0;
        r.InlineMs = bestInline * 1000.0;
        r.Ratio = bestInline > 0 ? bestEngine / bestInline : 0;
        r.Accepted = a.Count();
        r.DeckCards = db.DeckCards.Count();
        std::printf("browser refresh, %d deck cards, %d accepted: engine %.3f ms, inline %.3f ms, "
                    "engine/inline %.2f (aim <= 1.5)\n",
                    r.DeckCards, r.Accepted, r.EngineMs, r.InlineMs, r.Ratio);
        return r;
    }();
    return r;
}

void Report(benchmark::State &state) {
    const TRatio &r = Ratio();
    state.counters["deck_cards"] = r.DeckCards;
    state.counters["accepted"] = r.Accepted;
    state.counters["engine_per_inline"] = r.Ratio;
}

void BM_RefreshEngine(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(kCards);
    TCardFilters filters;
    SetFilters(filters);
    TCardList out;
    for (auto _ : state) {
        EngineRefresh(db, filters, out);
        benchmark::DoNotOptimize(out.Count());
    }
    Report(state);
}

void BM_RefreshInline(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(kCards);
    TCardFilters filters;
    SetFilters(filters);
    const std::string folded = filters.GameText.FoldedText();
    TCardList out;
    for (auto _ : state) {
        InlineRefresh(db, folded, out);
        benchmark::DoNotOptimize(out.Count());
    }
    Report(state);
}

// The engine with nothing active: the cost of the loop and the list alone.
void BM_RefreshNoFilter(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(kCards);
    TCardFilters filters;
    TCardList out;
    for (auto _ : state) {
        EngineRefresh(db, filters, out);
        benchmark::DoNotOptimize(out.Count());
    }
}

// The first text search after the load folds the search texts of every card it reads (a
// game text search alone reads every deck card); later searches read them as kept. Counters:
// "first_ms" and "later_ms" (best of several rounds, thread processor time, the texts dropped
// before each first search) and "first_per_later".
void BM_FirstTextSearch(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(kCards);
    TCardFilters filters;
    filters.GameText.SetText("r\xEAve");
    TCardList out;
    double bestFirst = 1e9, bestLater = 1e9;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            for (TCardInfoItem *c : db.AllCards)
                c->SearchTextsChanged();
            const double t0 = ThreadSeconds();
            EngineRefresh(db, filters, out);
            const double t1 = ThreadSeconds();
            EngineRefresh(db, filters, out);
            const double t2 = ThreadSeconds();
            bestFirst = std::min(bestFirst, t1 - t0);
            bestLater = std::min(bestLater, t2 - t1);
        }
        benchmark::DoNotOptimize(out.Count());
    }
    std::printf("game text search over %d deck cards: first %.2f ms, later %.2f ms\n",
                db.DeckCards.Count(), bestFirst * 1000.0, bestLater * 1000.0);
    state.counters["first_ms"] = bestFirst * 1000.0;
    state.counters["later_ms"] = bestLater * 1000.0;
    state.counters["first_per_later"] = bestLater > 0 ? bestFirst / bestLater : 0;
}

BENCHMARK(BM_RefreshEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstTextSearch)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RefreshInline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshNoFilter)->Unit(benchmark::kMillisecond);

} // namespace
