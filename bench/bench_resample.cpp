// The filtered resampler on a card-sized picture (300 x 420) with Lanczos3, enlarged to
// zoom 15 (450 x 630) and reduced to a thumbnail (120 x 166), against Pillow's
// Image.resize with its Lanczos filter on the same picture in the same run (timed inside
// Python, so that the interpreter's start-up is not counted).
//
// Counters: pillow_us is Pillow's time per resize; ours_over_pillow is our time divided by
// Pillow's (at or below 1 means we are at least as fast).
#include "uBitmapManipulation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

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

// Pillow's seconds per resize for each target size; empty when Python or Pillow is missing.
const std::map<std::pair<int, int>, double> &PillowTimes() {
    static const std::map<std::pair<int, int>, double> times = [] {
        std::map<std::pair<int, int>, double> result;
        const std::string ppm = (std::filesystem::temp_directory_path() /
                                 ("tw_bench_resample_" + std::to_string(getpid()) + ".ppm"))
                                    .string();
        {
            std::ofstream out(ppm, std::ios::binary);
            out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
            const TRGBBitmap &b = SourcePicture();
            out.write(reinterpret_cast<const char *>(b.Pixels.data()),
                      static_cast<std::streamsize>(b.Pixels.size()));
        }
        const std::string script = "import sys, time\n"
                                   "from PIL import Image\n"
                                   "im = Image.open(sys.argv[1]).convert(\"RGB\")\n"
                                   "im.load()\n"
                                   "lanczos = getattr(Image, \"Resampling\", Image).LANCZOS\n"
                                   "for w, h in ((450, 630), (120, 166)):\n"
                                   "    for _ in range(20): im.resize((w, h), lanczos)\n"
                                   "    best = None\n"
                                   "    for _ in range(5):\n"
                                   "        n = 100\n"
                                   "        t = time.perf_counter()\n"
                                   "        for _ in range(n): im.resize((w, h), lanczos)\n"
                                   "        dt = (time.perf_counter() - t) / n\n"
                                   "        best = dt if best is None or dt < best else best\n"
                                   "    print(w, h, repr(best))\n";
        // The system's Python first: that is where Debian's python3-pil lives.
        for (const char *python : {"/usr/bin/python3", "python3"}) {
            const std::string command =
                std::string(python) + " -c '" + script + "' " + ppm + " 2>/dev/null";
            if (std::FILE *pipe = popen(command.c_str(), "r")) {
                int w, h;
                double seconds;
                while (std::fscanf(pipe, "%d %d %lf", &w, &h, &seconds) == 3)
                    result[{w, h}] = seconds;
                pclose(pipe);
            }
            if (!result.empty())
                break;
        }
        std::filesystem::remove(ppm);
        if (result.empty())
            std::fprintf(stderr, "Pillow is not available: no comparison.\n");
        for (const auto &[size, seconds] : result)
            std::fprintf(stderr, "Pillow Image.resize LANCZOS 300x420 -> %dx%d: %.1f us\n",
                         size.first, size.second, seconds * 1e6);
        return result;
    }();
    return times;
}

using Clock = std::chrono::steady_clock;

void ReportAgainstPillow(benchmark::State &state, int w, int h, Clock::duration elapsed) {
    auto it = PillowTimes().find({w, h});
    if (it == PillowTimes().end() || state.iterations() == 0)
        return;
    const double ours =
        std::chrono::duration<double>(elapsed).count() / static_cast<double>(state.iterations());
    state.counters["pillow_us"] = it->second * 1e6;
    state.counters["ours_over_pillow"] = ours / it->second;
}

void BM_Stretch(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    PillowTimes(); // measured before our timing starts
    const TRGBBitmap &source = SourcePicture();
    TRGBBitmap target;
    target.SetSize(w, h);
    TResampler resampler;
    const auto start = Clock::now();
    for (auto _ : state) {
        resampler.Stretch(TResampleFilter::rfLanczos3, 0, source, target);
        benchmark::DoNotOptimize(target.Pixels.data());
    }
    ReportAgainstPillow(state, w, h, Clock::now() - start);
}
BENCHMARK(BM_Stretch)
    ->Args({450, 630})
    ->Args({120, 166})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Resample replaces the bitmap, as the image packs call it (a copy of the picture first).
void BM_Resample(benchmark::State &state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    PillowTimes();
    TRGBBitmap bitmap;
    const auto start = Clock::now();
    for (auto _ : state) {
        bitmap = SourcePicture();
        Resample(w, h, TResampleFilter::rfLanczos3, bitmap);
        benchmark::DoNotOptimize(bitmap.Pixels.data());
    }
    ReportAgainstPillow(state, w, h, Clock::now() - start);
}
BENCHMARK(BM_Resample)
    ->Args({450, 630})
    ->Args({120, 166})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
