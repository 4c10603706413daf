// Card list load against the bare zlib inflate of the same file, at the size of the real
// card list (3,500 cards) and of a large one (50,000 cards).
//
// BM_LoadCardList times, in every iteration, a bare inflate of the file's stream into a kept
// buffer and then a whole load from the same bytes (inflate, split, parse, reprint groups),
// so that whatever disturbs the machine falls on both alike. Counters: "inflate_ms" and
// "load_ms" (medians over the iterations) and "load_per_inflate", their ratio.
//
// BM_FirstLoad compares the first load of a fresh process (read the file, inflate it into
// memory never touched before, parse) with the first inflate of a fresh process (read the
// file, inflate it into a new buffer): each runs in a process of its own, started by this
// program, alternately, seven times. Counter: "first_load_per_inflate", the ratio of the
// medians.
//
// Times are thread CPU time (page faults included), which other processes on the machine
// disturb least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <zlib.h>

#include "BenchCards.h"
#include "uAppMethods.h"
#include "uCardClasses.h"

extern char **environ;

namespace {

using bench::ThreadSeconds;

struct TFixture {
    std::string Path;
    std::string Bytes;
    size_t TextSize = 0;
};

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
    f.Path =
        (std::filesystem::temp_directory_path() /
         ("bench_card_list_" + std::to_string(getpid()) + "_" + std::to_string(cards) + ".dat"))
            .string();
    WriteCardListText(f.Path, text);
    f.Bytes = ReadFileBytes(f.Path);
    return fixtures.emplace(cards, std::move(f)).first->second;
}

// The bare inflate of a card list file's stream into out (at least the text's size).
bool BareInflate(const std::string &bytes, char *out, size_t textSize) {
    uLongf size = static_cast<uLongf>(textSize);
    const int rc = uncompress(reinterpret_cast<Bytef *>(out), &size,
                              reinterpret_cast<const Bytef *>(bytes.data() + 4),
                              static_cast<uLong>(bytes.size() - 4));
    benchmark::DoNotOptimize(out);
    return rc == Z_OK && size == textSize;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_LoadCardList(benchmark::State &state) {
    const int cards = static_cast<int>(state.range(0));
    const TFixture &f = Fixture(cards);
    std::string out(f.TextSize, '\0');
    std::vector<double> inflates, loads;
    for (auto _ : state) {
        double t0 = ThreadSeconds();
        const bool inflated = BareInflate(f.Bytes, out.data(), f.TextSize);
        double t1 = ThreadSeconds();
        TCardDatabase db;
        double t2 = ThreadSeconds();
        db.LoadCardListData(f.Bytes);
        double t3 = ThreadSeconds();
        inflates.push_back(t1 - t0);
        loads.push_back(t3 - t2);
        if (!inflated || db.AllCards.Count() != cards)
            state.SkipWithError("the inflate or the card count differs");
        state.PauseTiming(); // freeing the records is not part of the load
        db.Clear();
        state.ResumeTiming();
    }
    const double inflate = Median(inflates), load = Median(loads);
    const double ratio = inflate > 0 ? load / inflate : 0;
    state.counters["inflate_ms"] = inflate * 1000.0;
    state.counters["load_ms"] = load * 1000.0;
    state.counters["load_per_inflate"] = ratio;
    std::printf("cards=%d text=%zu bytes file=%zu bytes: inflate %.2f ms, load %.2f ms "
                "(medians of %zu interleaved runs), load/inflate %.2f\n",
                cards, f.TextSize, f.Bytes.size(), inflate * 1000.0, load * 1000.0, loads.size(),
                ratio);
}

// --- First load and first inflate, each in a fresh process

const char *const kFirstOption = "--first";

// In the child: the thread CPU seconds of one first load or first inflate of the file.
int RunFirst(const char *what, const char *path) {
    double seconds = 0;
    if (std::strcmp(what, "load") == 0) {
        TCardDatabase db;
        const double t0 = ThreadSeconds();
        db.LoadCardList(path);
        seconds = ThreadSeconds() - t0;
        benchmark::DoNotOptimize(db.AllCards.Count());
    } else {
        const double t0 = ThreadSeconds();
        const std::string bytes = ReadFileBytes(path);
        const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
        const size_t textSize = b[0] | (b[1] << 8) | (b[2] << 16) | (size_t(b[3]) << 24);
        std::unique_ptr<char[]> out(new char[textSize]);
        if (!BareInflate(bytes, out.get(), textSize))
            return 1;
        seconds = ThreadSeconds() - t0;
    }
    std::printf("%.9f\n", seconds);
    return 0;
}

// Starts this program to time one first load or inflate; a negative time on failure.
double TimeInFreshProcess(const char *what, const std::string &path) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char self[] = "/proc/self/exe";
    std::string option = kFirstOption, kind = what, file = path;
    char *argv[] = {self, option.data(), kind.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    char buffer[256];
    ssize_t n;
    while (rc == 0 && (n = read(fds[0], buffer, sizeof(buffer))) > 0)
        output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return std::strtod(output.c_str(), nullptr);
}

void BM_FirstLoad(benchmark::State &state) {
    const int cards = static_cast<int>(state.range(0));
    const TFixture &f = Fixture(cards);
    std::vector<double> inflates, loads;
    for (auto _ : state) {
        for (int run = 0; run < 7; ++run) {
            const double inflate = TimeInFreshProcess("inflate", f.Path);
            const double load = TimeInFreshProcess("load", f.Path);
            if (inflate <= 0 || load <= 0) {
                state.SkipWithError("the timing process failed");
                return;
            }
            inflates.push_back(inflate);
            loads.push_back(load);
        }
    }
    const double inflate = Median(inflates), load = Median(loads);
    const double ratio = inflate > 0 ? load / inflate : 0;
    state.counters["first_inflate_ms"] = inflate * 1000.0;
    state.counters["first_load_ms"] = load * 1000.0;
    state.counters["first_load_per_inflate"] = ratio;
    std::printf("cards=%d: first inflate %.2f ms, first load %.2f ms (medians of %zu fresh "
                "processes each), first_load_per_inflate %.2f\n",
                cards, inflate * 1000.0, load * 1000.0, loads.size(), ratio);
}

BENCHMARK(BM_LoadCardList)->Arg(3500)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FirstLoad)->Arg(3500)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], kFirstOption) == 0)
        return RunFirst(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
