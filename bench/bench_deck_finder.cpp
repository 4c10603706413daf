// The deck finder's search: 10,000 generated deck files in nested folders (10 x 10 folders of
// 100 files) under a temporary folder, searched with four criteria (a draw-deck card, a
// story, an event text, a file date). The reference is the bare walk of the same tree with
// every deck file read into memory and nothing parsed; "search_per_walk" is the ratio of the
// two best times (thread processor time), measured alternately (aim at most 3). The search
// without criteria, where every file is read as a deck, is measured beside them.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchCards.h"
#include "uDeckClasses.h"
#include "uDeckFinderClasses.h"

namespace {

using bench::ThreadSeconds;
namespace fs = std::filesystem;

constexpr int kCards = 5000;
constexpr int kOuter = 10, kInner = 10, kFilesPerFolder = 100;

const char *const kEvents[] = {"Spring Cup",    "Coupe d'\xC9t\xE9", "Autumn Open",
                               "Winter League", "Regional",          "Store Championship"};

// The tree of deck files, written once for the run and removed at exit.
struct TDeckTree {
    fs::path Root;
    TCardInfoItem *SearchedCard = nullptr;
    TCardInfoItem *SearchedStory = nullptr;
    int Files = 0;

    TDeckTree() {
        TCardDatabase &db = bench::GeneratedDatabase(kCards);
        Root = fs::temp_directory_path() / ("tw_bench_deck_finder_" + std::to_string(::getpid()));
        fs::remove_all(Root);
        bench::TGenerator g(7);
        SearchedCard = db.DeckCards[0];
        SearchedStory = db.StoryCards[0];
        for (int o = 0; o < kOuter; ++o) {
            for (int i = 0; i < kInner; ++i) {
                const fs::path folder =
                    Root / ("season " + std::to_string(o)) / ("event " + std::to_string(i));
                fs::create_directories(folder);
                for (int f = 0; f < kFilesPerFolder; ++f) {
                    TDeckList deck(false);
                    deck.EventName = kEvents[g.Range(int(std::size(kEvents)))];
                    deck.PlayerName = "Player " + std::to_string(g.Range(500));
                    deck.DeckTitle = "Deck " + std::to_string(Files);
                    for (int s = 0; s < 5; ++s)
                        deck.AddStory(db.StoryCards[g.Range(std::min(40, db.StoryCards.Count()))]);
                    for (int n = 0; n < 40; ++n)
                        deck.SetDeckQty(db.DeckCards[g.Range(std::min(400, db.DeckCards.Count()))],
                                        1 + g.Range(3));
                    deck.Notes = {"Sideboard ideas", "Mulligan for the combo pieces"};
                    WriteFileAtomic((folder / ("deck " + std::to_string(f) + ".vdk")).string(),
                                    deck.FileText());
                    ++Files;
                }
            }
        }
    }
    ~TDeckTree() {
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
};

TDeckTree &Tree() {
    static TDeckTree tree;
    return tree;
}

// With criteria the filters reject most files on their bytes; without, every file is read as
// a deck (the cost of the parse alone).
int Search(TDeckTree &tree, bool criteria = true) {
    TCardDatabase &db = bench::GeneratedDatabase(kCards);
    TDeckFilters filters;
    filters.SearchFolder = tree.Root.string() + "/";
    auto &d = filters.Descriptions;
    if (!criteria) {
        filters.Build();
        TDeckSearch search(filters, db, 1);
        search.Run();
        return int(filters.Results.size());
    }
    d[0].Kind = TDeckFilterKind::dfkDeck;
    d[0].DeckCard = tree.SearchedCard;
    d[1].Kind = TDeckFilterKind::dfkStory;
    d[1].StoryCard = tree.SearchedStory;
    d[2].Kind = TDeckFilterKind::dfkEventName;
    d[2].Text = "cup";
    d[3].Kind = TDeckFilterKind::dfkFileAgeAfter;
    d[3].Date = TDate{2001, 1, 1};
    filters.Build();
    TDeckSearch search(filters, db, 1);
    search.Run();
    return int(filters.Results.size());
}

// The reference: list every folder depth first, stat each entry and read each deck file.
size_t BareWalk(const std::string &folder) {
    size_t bytes = 0;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    std::vector<std::string> names;
    while (const dirent *e = ::readdir(dir))
        if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
            names.emplace_back(e->d_name);
    ::closedir(dir);
    for (const std::string &name : names) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            bytes += BareWalk(path);
        else
            bytes += ReadFileBytes(path).size();
    }
    return bytes;
}

struct TRatio {
    double SearchMs = 0, WalkMs = 0, Ratio = 0;
    int Found = 0;
};

const TRatio &Ratio() {
    static TRatio r = [] {
        TRatio r;
        TDeckTree &tree = Tree();
        double bestSearch = 1e9, bestWalk = 1e9;
        for (int run = 0; run < 5; ++run) {
            const double t0 = ThreadSeconds();
            r.Found = Search(tree);
            const double t1 = ThreadSeconds();
            benchmark::DoNotOptimize(BareWalk(tree.Root.string()));
            const double t2 = ThreadSeconds();
            bestSearch = std::min(bestSearch, t1 - t0);
            bestWalk = std::min(bestWalk, t2 - t1);
        }
        r.SearchMs = bestSearch * 1000.0;
        r.WalkMs = bestWalk * 1000.0;
        r.Ratio = bestWalk > 0 ? bestSearch / bestWalk : 0;
        std::printf("deck finder, %d deck files, %d found: search %.1f ms, bare walk and read "
                    "%.1f ms, search/walk %.2f (aim <= 3)\n",
                    tree.Files, r.Found, r.SearchMs, r.WalkMs, r.Ratio);
        return r;
    }();
    return r;
}

void Report(benchmark::State &state) {
    const TRatio &r = Ratio();
    state.counters["files"] = Tree().Files;
    state.counters["found"] = r.Found;
    state.counters["search_per_walk"] = r.Ratio;
}

void BM_DeckFinderSearch(benchmark::State &state) {
    TDeckTree &tree = Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(Search(tree));
    Report(state);
}

void BM_DeckFinderEveryFileRead(benchmark::State &state) {
    TDeckTree &tree = Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(Search(tree, false));
    state.counters["files"] = tree.Files;
}

void BM_BareWalkAndRead(benchmark::State &state) {
    TDeckTree &tree = Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareWalk(tree.Root.string()));
    Report(state);
}

BENCHMARK(BM_DeckFinderSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeckFinderEveryFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalkAndRead)->Unit(benchmark::kMillisecond);

} // namespace
