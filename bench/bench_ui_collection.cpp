// The collection window on 50,000 generated cards (offscreen platform). Every filter change
// rebuilds the list at once (there is no refresh timer), so one rebuild and repaint is judged
// against one frame (16 ms); the row of buttons above the grid changes every listed card at
// once; and opening the window builds it and lists every card.
#include "BenchUi.h"

#include "grid/uCardGrid.h"
#include "settings/ufmCollection.h"
#include "uFlatButtons.h"

#include <QComboBox>

namespace {

constexpr int kCards = 50000;

struct TCollectionRun : bench::TUiRun {
    TCollectionRun() : TUiRun(kCards) {
        Window = std::make_unique<TfmCollection>(*Context);
        Window->show();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TfmCollection> Window;
};

TCollectionRun &Run() {
    static TCollectionRun run;
    return run;
}

// A rarity chosen, then all rarities again: each change rebuilds the list and repaints.
void BM_CollectionFilterChangeToRepaint(benchmark::State &state) {
    TCollectionRun &run = Run();
    QComboBox *rarity = run.Window->findChild<QComboBox *>("CBRarity");
    int index = 0;
    double seconds = 0;
    for (auto _ : state) {
        index = index == 0 ? 3 : 0;
        const double start = bench::ThreadSeconds();
        rarity->setCurrentIndex(index);
        run.Window->Grid()->viewport()->repaint();
        seconds += bench::ThreadSeconds() - start;
    }
    rarity->setCurrentIndex(0);
    bench::ReportPerChange(state, seconds);
}
BENCHMARK(BM_CollectionFilterChangeToRepaint)->Unit(benchmark::kMillisecond);

// "+1" on the owned quantities of every listed card (all of them), then the repaint.
void BM_BulkPlusOnEveryCard(benchmark::State &state) {
    TCollectionRun &run = Run();
    for (auto _ : state) {
        run.Window->BulkButton(TfmCollection::TBulk::Plus, false)->click();
        run.Window->Grid()->viewport()->repaint();
    }
    state.counters["cards"] = double(run.Window->ListedCards().size());
}
BENCHMARK(BM_BulkPlusOnEveryCard)->Unit(benchmark::kMillisecond);

// The window built, every card listed, and shown once.
void BM_OpenCollectionWindow(benchmark::State &state) {
    TCollectionRun &run = Run();
    for (auto _ : state) {
        TfmCollection window(*run.Context);
        window.show();
        window.Grid()->viewport()->repaint();
        window.hide();
    }
}
BENCHMARK(BM_OpenCollectionWindow)->Unit(benchmark::kMillisecond);

} // namespace
