// Pictures from image packs:
//  (b) reading one card picture from a pack, decoding it and zooming it to 15 (Lanczos3, as
//      the card picture window shows it), against the bare libjpeg-turbo decode of the same
//      bytes; the counter ours_over_bare_decode is the ratio (aim: 6 or less);
//  (c) opening the three packs of the sample installation (directory only).
// The packs of (b) are generated in a temporary folder by the benchmark itself; (c) opens
// the sample installation's packs when the build has made them, else the generated ones.
#include "uAppMethods.h"
#include "uBitmapManipulation.h"
#include "uImagePackClasses.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Pictures per pack for the opening benchmark: about what a full installation holds.
constexpr int kPicturesPerPack = 1500;

// A card face of 300 x 420: border, title band, artwork with shapes, text box, grain.
TRGBBitmap CardFace(uint32_t seed) {
    TRGBBitmap b;
    b.SetSize(300, 420);
    std::mt19937 rng(seed);
    const int hue = static_cast<int>(rng() % 160);
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 300; ++x) {
            int r = 30 + hue, g = 60 + (y * 100) / 420, bl = 160 - hue / 2;
            if (x < 10 || y < 10 || x >= 290 || y >= 410)
                r = g = bl = 15;
            else if (y < 50)
                r = g = bl = 230;
            else if (y > 270) {
                r = 235;
                g = 225;
                bl = 200;
            } else {
                const double dx = x - 150, dy = y - 160;
                if (dx * dx + dy * dy < 70 * 70) {
                    r = 220;
                    g = 120 + x / 4;
                    bl = 40;
                }
                if ((x / 25 + y / 25) % 5 == 0) {
                    r /= 2;
                    g /= 2;
                }
            }
            if (y > 290 && y < 400 && (y / 14) % 2 == 0 && x > 24 && x < 24 + ((y * 37) % 240))
                r = g = bl = 40;
            const int grain = static_cast<int>(rng() % 13) - 6;
            uint8_t *p = b.Pixel(x, y);
            p[0] = static_cast<uint8_t>(std::clamp(r + grain, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(g + grain, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(bl + grain, 0, 255));
        }
    return b;
}

struct Installation {
    std::string Folder;
    std::string CardJpeg; // the picture of the zoom benchmark
    int32_t CardIndex = 0;

    Installation() {
        Folder =
            (fs::temp_directory_path() / ("tw_bench_packs_" + std::to_string(getpid()))).string() +
            "/";
        fs::create_directories(Folder + "pics");
        CardJpeg = EncodeJpeg(CardFace(1), 85);
        {
            std::ofstream(Folder + "pics/card.jpg", std::ios::binary)
                .write(CardJpeg.data(), static_cast<std::streamsize>(CardJpeg.size()));
            const std::string small = EncodeJpeg(CardFace(2), 60);
            std::ofstream(Folder + "pics/other.jpg", std::ios::binary)
                .write(small.data(), static_cast<std::streamsize>(small.size()));
        }
        const char *names[3] = {"CCGPics.dat", "LCGPics1.dat", "LCGPics2.dat"};
        for (int p = 0; p < 3; ++p) {
            TImagePack pack;
            pack.CreatePack(Folder + names[p]);
            for (int i = 0; i < kPicturesPerPack; ++i) {
                const bool card = p == 1 && i == kPicturesPerPack / 2;
                pack.AddImage((p * 20 + i % 20) << 20 | (i / 20 % 9 + 1) << 12 | i,
                              card ? "card.jpg" : "other.jpg", Folder + "pics/");
                if (card)
                    CardIndex = i;
            }
            pack.WriteDirectory();
            pack.ClosePack();
        }
    }
    ~Installation() {
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }
};

Installation &Setup() {
    static Installation installation;
    return installation;
}

// The bare libjpeg-turbo decode into a reused RGB buffer.
void BareDecode(const std::string &jpeg, std::vector<uint8_t> &buffer) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
    buffer.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = buffer.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void BM_BareJpegDecode(benchmark::State &state) {
    std::vector<uint8_t> buffer;
    const std::string &jpeg = Setup().CardJpeg;
    for (auto _ : state) {
        BareDecode(jpeg, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_BareJpegDecode)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Seconds per call of `action`, timed over `count` calls.
template <class F> double SecondsPerCall(int count, F &&action) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        action();
    return std::chrono::duration<double>(Clock::now() - start).count() / count;
}

void PictureFromPack(benchmark::State &state, int zoom) {
    Installation &inst = Setup();
    TImagePack pack;
    pack.OpenPack(inst.Folder + "LCGPics1.dat");
    TRGBBitmap bitmap;
    std::vector<uint8_t> buffer;
    // The ratio compares the best of rounds of 10 pictures from the pack with the best of
    // rounds of 10 bare decodes of the same bytes, the rounds interleaved (the bare rounds
    // outside the benchmark's own timing) so that both see the same machine load.
    double best = 1e9, bestBare = 1e9;
    int64_t done = 0;
    auto roundStart = Clock::now();
    for (auto _ : state) {
        pack.LoadBitmap(inst.CardIndex, zoom, TResampleFilter::rfLanczos3, bitmap);
        benchmark::DoNotOptimize(bitmap.Pixels.data());
        if (++done % 10 == 0) {
            best = std::min(best,
                            std::chrono::duration<double>(Clock::now() - roundStart).count() / 10);
            state.PauseTiming();
            bestBare =
                std::min(bestBare, SecondsPerCall(10, [&] { BareDecode(inst.CardJpeg, buffer); }));
            state.ResumeTiming();
            roundStart = Clock::now();
        }
    }
    if (best < 1e9 && bestBare < 1e9) {
        state.counters["bare_decode_us"] = bestBare * 1e6;
        state.counters["ours_over_bare_decode"] = best / bestBare;
    }
    state.counters["width"] = bitmap.Width;
    state.counters["height"] = bitmap.Height;
}

void BM_PackPictureZoom15(benchmark::State &state) {
    PictureFromPack(state, 15);
}
BENCHMARK(BM_PackPictureZoom15)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PackPictureZoom10(benchmark::State &state) {
    PictureFromPack(state, 10);
}
BENCHMARK(BM_PackPictureZoom10)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The sample installation of the build ("dist" beside this program's folder) when its three
// packs are there; otherwise the packs generated above.
std::string PackFolder(bool &sample) {
    const std::string dist = ExecutableFolder() + "../dist/";
    sample = false;
    for (const char *name : {"CCGPics.dat", "LCGPics1.dat", "LCGPics2.dat"})
        if (!FileExists(dist + name))
            return Setup().Folder;
    sample = true;
    return dist;
}

void BM_OpenThreePacks(benchmark::State &state) {
    bool sample = false;
    const std::string folder = PackFolder(sample);
    int pictures = 0;
    for (auto _ : state) {
        TImagePacks packs;
        packs.OpenAll(folder);
        pictures =
            packs.CCGPack.ImageCount() + packs.LCGPack1.ImageCount() + packs.LCGPack2.ImageCount();
        benchmark::DoNotOptimize(pictures);
    }
    state.counters["pictures"] = pictures;
    state.SetLabel(sample ? "sample installation" : "generated packs");
}
BENCHMARK(BM_OpenThreePacks)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
