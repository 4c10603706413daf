// The filtered resampler on a card-sized picture (300 x 420) with Lanczos3, enlarged to
// zoom 15 (450 x 630) and reduced to a thumbnail (120 x 166), against Pillow's
// Image.resize with its Lanczos filter on the same picture in the same run (timed inside
// Python, so that the interpreter's start-up is not counted).
//
// Counters: pillow_us is Pillow's time per resize; ours_over_pillow is our time divided by
// Pillow's (at or below 1 means we are at least as fast).
#include "uBitmapManipulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "BenchCards.h"

extern char **environ;

namespace {

constexpr int kWidth = 300, kHeight = 420;

// A card-like picture: gradients, a frame, discs and some grain.
const TRGBBitmap &SourcePicture() {
    static const TRGBBitmap picture = [] {
        TRGBBitmap b;
        b.SetSize(kWidth, kHeight);
        std::mt19937 rng(42);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t *p = b.Pixel(x, y);
                int r = 40 + x * 150 / kWidth, g = 60 + y * 120 / kHeight, bl = 120;
                if (x < 12 || y < 12 || x >= kWidth - 12 || y >= kHeight - 12)
                    r = g = bl = 20;
                double dx = x - 150, dy = y - 160;
                if (dx * dx + dy * dy < 80 * 80) {
                    r = 230;
                    g = 200 - static_cast<int>(std::sqrt(dx * dx + dy * dy));
                    bl = 40;
                }
                if ((y / 20) % 2 == 0 && y > 300 && x > 30 && x < 270)
                    r = g = bl = 245;
                int grain = static_cast<int>(rng() % 17) - 8;
                p[0] = static_cast<uint8_t>(std::clamp(r + grain, 0, 255));
                p[1] = static_cast<uint8_t>(std::clamp(g + grain, 0, 255));
                p[2] = static_cast<uint8_t>(std::clamp(bl + grain, 0, 255));
            }
        return b;
    }();
    return picture;
}

// A Python process with Pillow that resizes the same picture on request, so that Pillow is
// timed in the same loop as the resampler, round after round. Each request "W H N" makes
// Pillow resize the picture N times to W x H and answer with its thread CPU seconds per
// resize. Not available when Python or Pillow is missing.
class TPillow {
  public:
    TPillow() {
        m_ppm = (std::filesystem::temp_directory_path() /
                 ("tw_bench_resample_" + std::to_string(getpid()) + ".ppm"))
                    .string();
        {
            std::ofstream out(m_ppm, std::ios::binary);
            out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
            const TRGBBitmap &b = SourcePicture();
            out.write(reinterpret_cast<const char *>(b.Pixels.data()),
                      static_cast<std::streamsize>(b.Pixels.size()));
        }
        static const char *const script =
            "import sys, time\n"
            "from PIL import Image\n"
            "im = Image.open(sys.argv[1]).convert('RGB')\n"
            "im.load()\n"
            "lanczos = getattr(Image, 'Resampling', Image).LANCZOS\n"
            "print('ready', flush=True)\n"
            "for line in sys.stdin:\n"
            "    w, h, n = map(int, line.split())\n"
            "    t = time.thread_time()\n"
            "    for _ in range(n): im.resize((w, h), lanczos)\n"
            "    print(repr((time.thread_time() - t) / n), flush=True)\n";
        // The system's Python first: that is where Debian's python3-pil lives.
        for (const char *python : {"/usr/bin/python3", "python3"}) {
            if (Start(python, script))
                break;
        }
        if (!m_out)
            std::fprintf(stderr, "Pillow is not available: no comparison.\n");
    }
    ~TPillow() {
        if (m_in)
            std::fclose(m_in);
        if (m_out)
            std::fclose(m_out);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
        std::filesystem::remove(m_ppm);
    }
    TPillow(const TPillow &) = delete;
    TPillow &operator=(const TPillow &) = delete;

    bool Available() const { return m_out != nullptr; }
    // Pillow's seconds per resize over n resizes; negative when Pillow does not answer.
    double Resize(int w, int h, int n) {
        if (!m_out)
            return -1;
        std::fprintf(m_in, "%d %d %d\n", w, h, n);
        std::fflush(m_in);
        double seconds = -1;
        if (std::fscanf(m_out, "%lf", &seconds) != 1)
            return -1;
        return seconds;
    }

  private:
    bool Start(const char *python, const char *script) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0)
            return false;
        if (pipe(fromChild) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = python, dashC = "-c", code = script, ppm = m_ppm;
        char *argv[] = {program.data(), dashC.data(), code.data(), ppm.data(), nullptr};
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, python, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        if (rc != 0) {
            close(toChild[1]);
            close(fromChild[0]);
            return false;
        }
        FILE *in = fdopen(toChild[1], "w");
        FILE *out = fdopen(fromChild[0], "r");
        char ready[16] = {};
        if (!in || !out || std::fscanf(out, "%15s", ready) != 1 ||
            std::strcmp(ready, "ready") != 0) {
            if (in)
                std::fclose(in);
            if (out)
                std::fclose(out);
            waitpid(pid, nullptr, 0);
            return false;
        }
        m_in = in;
        m_out = out;
        m_pid = pid;
        return true;
    }

    std::string m_ppm;
    FILE *m_in = nullptr;
    FILE *m_out = nullptr;
    pid_t m_pid = -1;
};

TPillow &Pillow() {
    static TPillow pillow;
    return pillow;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs rounds of kRound resizes of ours (`resize`), each followed by a round of Pillow's
// resizes to the same size; reports the medians and their ratio.
constexpr int kRound = 10;

template <class F> void AgainstPillow(benchmark::State &state, int w, int h, F &&resize) {
    TPillow &pillow = Pillow();
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        const double t0 = bench::ThreadSeconds();
        for (int i = 0; i < kRound; ++i)
            resize();
        ours.push_back((bench::ThreadSeconds() - t0) / kRound);
        if (pillow.Available()) {
            state.PauseTiming();
            const double seconds = pillow.Resize(w, h, kRound);
            if (seconds > 0)
                theirs.push_back(seconds);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRound);
    if (ours.empty() || theirs.empty())
        return;
    state.counters["ours_us"] = Median(ours) * 1e6;
    state.counters["pillow_us"] = Median(theirs) * 1e6;
    state.counters["ours_over_pillow"] = Median(ours) / Median(theirs);
}

void BM_Stretch(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const TRGBBitmap &source = SourcePicture();
    TRGBBitmap target;
    target.SetSize(w, h);
    TResampler resampler;
    AgainstPillow(state, w, h, [&] {
        resampler.Stretch(TResampleFilter::rfLanczos3, 0, source, target);
        benchmark::DoNotOptimize(target.Pixels.data());
    });
}
BENCHMARK(BM_Stretch)
    ->Args({450, 630})
    ->Args({120, 166})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// Resample replaces the bitmap, as the image packs call it (a copy of the picture first).
void BM_Resample(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TRGBBitmap bitmap;
    AgainstPillow(state, w, h, [&] {
        bitmap = SourcePicture();
        Resample(w, h, TResampleFilter::rfLanczos3, bitmap);
        benchmark::DoNotOptimize(bitmap.Pixels.data());
    });
}
BENCHMARK(BM_Resample)
    ->Args({450, 630})
    ->Args({120, 166})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

} // namespace
