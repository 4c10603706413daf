// The card picture window while the user moves through a grid (offscreen platform): 200
// consecutive cards selected with the picture window open at zoom 15, each shown in the card
// text window and its picture read, decoded, zoomed and painted; against decoding and
// zooming the same 200 pictures alone (ui_over_decode is the ratio, aim: close to 1). A
// second benchmark goes back and forth between a few cards, whose pictures come from the
// window's cache; a third shows the walk in the card text window alone.
#include "BenchUi.h"

#include "display/ufmCardDisplay.h"
#include "display/ufmCardImageDisplay.h"
#include "uCardConstants.h"
#include "uImagePackClasses.h"

#include <random>

namespace {

constexpr int kCards = 200;
constexpr int kZoom = 15;
constexpr int kLanczos3 = 5;

// A card face of 300 x 420 with some texture, so that decoding costs what a real one does.
TRGBBitmap CardFace(uint32_t seed) {
    TRGBBitmap b;
    b.SetSize(300, 420);
    std::mt19937 rng(seed);
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) {
            uint8_t *p = b.Pixel(x, y);
            const int grain = int(rng() % 31);
            p[0] = uint8_t((x * 255) / 300 ^ grain);
            p[1] = uint8_t((y * 255) / 420 + grain / 2);
            p[2] = uint8_t(((x / 20 + y / 20) % 2) * 120 + grain);
        }
    return b;
}

// One picture per card, in the pack that serves the card's set.
void WritePacks(const std::string &folder) {
    IConfigurationHost host;
    TdmConfiguration reader(folder, host);
    TImagePack packs[kImagePackCount];
    for (int p = 0; p < kImagePackCount; ++p)
        packs[p].CreatePack(folder + ImagePackInfo(p).FileName);
    uint32_t seed = 1;
    for (const TCardInfoItem *card : reader.CardDatabase->DeckCards) {
        const int set = ExtensionSet(card->Extension);
        for (int p = 0; p < kImagePackCount; ++p) {
            if (set < 0 || !ImagePackInfo(p).Sets.test(size_t(set)))
                continue;
            const std::string file = "p" + std::to_string(seed) + ".jpg";
            WriteFileAtomic(folder + file, EncodeJpeg(CardFace(seed++)));
            packs[p].AddImage(card->SortKey(), file, folder);
        }
    }
    for (TImagePack &pack : packs) {
        pack.WriteDirectory();
        pack.ClosePack();
    }
}

// More card list lines than cards: some generated lines are story and domain cards.
struct TPictureRun : bench::TUiRun {
    TPictureRun() : TUiRun(kCards * 3 / 2, WritePacks) {
        for (const TCardInfoItem *card : Config->CardDatabase->DeckCards)
            if (Cards.size() < size_t(kCards))
                Cards.push_back(card);
        Text = std::make_unique<TfmCardDisplay>(*Context);
        Picture = std::make_unique<TfmCardImageDisplay>(*Context);
        QObject::connect(Text.get(), &TfmCardDisplay::CardChanged, Picture.get(),
                         &TfmCardImageDisplay::SetCard);
        Text->show();
        Picture->show();
        Picture->SetZoom(kZoom);
        QCoreApplication::processEvents();
    }

    // Reads, decodes and zooms every card's picture, as the window would without the window.
    double DecodeAllSeconds() {
        const double start = bench::ThreadSeconds();
        for (const TCardInfoItem *card : Cards) {
            TRGBBitmap bitmap;
            try {
                Config->ImagePacks->LoadCardPicture(card->Extension, card->SortKey(), kZoom,
                                                    kLanczos3, bitmap);
            } catch (const std::exception &) {
            }
            benchmark::DoNotOptimize(bitmap.Pixels.data());
        }
        return bench::ThreadSeconds() - start;
    }

    std::vector<const TCardInfoItem *> Cards;
    std::unique_ptr<TfmCardDisplay> Text;
    std::unique_ptr<TfmCardImageDisplay> Picture;
};

TPictureRun &Run() {
    static TPictureRun run;
    return run;
}

// 200 consecutive cards, each selected and shown with its picture (none of them cached:
// the cache holds fewer pictures than the walk passes).
void BM_SelectCardsWithPictureWindow(benchmark::State &state) {
    TPictureRun &run = Run();
    double ui = 0, decode = 0;
    int shown = 0;
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        for (const TCardInfoItem *card : run.Cards) {
            run.Text->ShowCard(card);
            run.Text->repaint();
            run.Picture->repaint();
            shown += run.Picture->ImagePath().empty() ? 0 : 1;
        }
        ui += bench::ThreadSeconds() - start;
        state.PauseTiming();
        decode += run.DecodeAllSeconds();
        state.ResumeTiming();
    }
    state.counters["cards"] = double(run.Cards.size());
    state.counters["pictures_shown_per_walk"] = double(shown) / double(state.iterations());
    state.counters["ms_per_card"] = ui * 1000 / double(state.iterations() * run.Cards.size());
    state.counters["decode_ms_per_card"] =
        decode * 1000 / double(state.iterations() * run.Cards.size());
    state.counters["ui_over_decode"] = decode > 0 ? ui / decode : 0;
}
BENCHMARK(BM_SelectCardsWithPictureWindow)->Unit(benchmark::kMillisecond);

// Decoding and zooming the same 200 pictures alone.
void BM_DecodeAlone(benchmark::State &state) {
    TPictureRun &run = Run();
    for (auto _ : state)
        run.DecodeAllSeconds();
    state.counters["cards"] = double(run.Cards.size());
}
BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond);

// Back and forth between four cards: every picture after the first comes from the cache.
void BM_ReturnToRecentCards(benchmark::State &state) {
    TPictureRun &run = Run();
    size_t i = 0;
    for (auto _ : state) {
        run.Text->ShowCard(run.Cards[i++ % 4]);
        run.Picture->repaint();
    }
}
BENCHMARK(BM_ReturnToRecentCards)->Unit(benchmark::kMicrosecond);

// The card text window alone (picture window hidden): its share of the walk.
void BM_SelectCardsTextOnly(benchmark::State &state) {
    TPictureRun &run = Run();
    run.Picture->hide();
    double seconds = 0;
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        for (const TCardInfoItem *card : run.Cards) {
            run.Text->ShowCard(card);
            run.Text->repaint();
        }
        seconds += bench::ThreadSeconds() - start;
    }
    run.Picture->show();
    state.counters["ms_per_card"] = seconds * 1000 / double(state.iterations() * run.Cards.size());
}
BENCHMARK(BM_SelectCardsTextOnly)->Unit(benchmark::kMillisecond);

} // namespace
