// Reading a deck list: a 60-line Lackey list against card databases of the sample size and
// of 50,000 cards, once with the title index the database keeps from the reads before
// (BM_ImportLackey: every read after the first, as the import window reads again when the
// format changes) and once with the index built for the read (BM_ImportLackeyFirst: the
// first read after a load); plain text lists of growing length, which must cost in
// proportion to their lines; and the same 60-line list with ten misspelled titles read with
// suggestions (BM_ImportSuggest: the suggestion index kept; BM_ImportSuggestFirst: built for
// the read).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchCards.h"
#include "uCardMethods.h"
#include "uDeckImport.h"

namespace {

// "Nx Title" lines of the first deck cards, then count lines of chatter and unknown titles.
std::string List(const TCardDatabase &db, int cards, int noise) {
    std::string text;
    int n = 0;
    for (const TCardInfoItem *card : db.DeckCards) {
        if (n++ == cards)
            break;
        text += std::to_string(1 + n % 3) + "x " + TitleText(*card, false) + "\r\n";
    }
    for (int i = 0; i < noise; ++i)
        text += i % 2 ? "2x A card nobody printed " + std::to_string(i) + "\r\n"
                      : "[b]Some words of a forum post[/b] :smile:\r\n";
    return text;
}

void BM_ImportLackey(benchmark::State &state) {
    const TCardDatabase &db = bench::GeneratedDatabase(static_cast<int>(state.range(0)));
    const std::string text = List(db, 60, 0);
    for (auto _ : state) {
        TDeckImport read = ReadDeckImport(text, TImportFormat::ifLackey, db, nullptr);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ImportLackey)->Arg(3500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ImportLackeyFirst(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(static_cast<int>(state.range(0)));
    const std::string text = List(db, 60, 0);
    for (auto _ : state) {
        state.PauseTiming();
        db.RecordsChanged(); // the kept index is dropped, as by a load
        state.ResumeTiming();
        TDeckImport read = ReadDeckImport(text, TImportFormat::ifLackey, db, nullptr);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ImportLackeyFirst)->Arg(3500)->Arg(50000)->Unit(benchmark::kMillisecond);

// The 60-line list with every sixth title misspelled: two letters exchanged and one dropped.
std::string ListWithMisses(const TCardDatabase &db) {
    std::string text;
    int n = 0;
    for (const TCardInfoItem *card : db.DeckCards) {
        if (n++ == 60)
            break;
        std::string title = TitleText(*card, false);
        if (n % 6 == 0 && title.size() > 4) {
            std::swap(title[1], title[2]);
            title.erase(title.size() - 2, 1);
        }
        text += std::to_string(1 + n % 3) + "x " + title + "\r\n";
    }
    return text;
}

void BM_ImportSuggest(benchmark::State &state) {
    const TCardDatabase &db = bench::GeneratedDatabase(static_cast<int>(state.range(0)));
    const std::string text = ListWithMisses(db);
    TImportOptions options;
    options.Suggest = true;
    size_t suggested = 0;
    for (auto _ : state) {
        TDeckImport read = ReadDeckImport(text, TImportFormat::ifLackey, db, nullptr, options);
        suggested = 0;
        for (const TImportIssue &issue : read.Issues)
            suggested += issue.Suggestions.empty() ? 0 : 1;
        benchmark::DoNotOptimize(read);
    }
    state.counters["lines_suggested"] = static_cast<double>(suggested);
}
BENCHMARK(BM_ImportSuggest)->Arg(3500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ImportSuggestFirst(benchmark::State &state) {
    TCardDatabase &db = bench::GeneratedDatabase(static_cast<int>(state.range(0)));
    const std::string text = ListWithMisses(db);
    TImportOptions options;
    options.Suggest = true;
    for (auto _ : state) {
        state.PauseTiming();
        db.RecordsChanged();
        state.ResumeTiming();
        TDeckImport read = ReadDeckImport(text, TImportFormat::ifLackey, db, nullptr, options);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ImportSuggestFirst)->Arg(3500)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ImportText(benchmark::State &state) {
    const TCardDatabase &db = bench::GeneratedDatabase(3500);
    const std::string text = List(db, 60, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDeckImport read = ReadDeckImport(text, TImportFormat::ifText, db, nullptr);
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * (60 + state.range(0)));
}
BENCHMARK(BM_ImportText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
