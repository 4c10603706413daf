// The card browser on 50,000 generated cards (offscreen platform): a filter change from the
// refresh timer firing to the grid repainted, to be judged against one frame (16 ms); a title
// search typed letter by letter, which must cost one refresh; and scrolling the grid, which
// paints only the visible rows.
#include "BenchUi.h"

#include "browse/ufmCards.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "uFilterClasses.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kCards = 50000;

// One browser over a generated installation, built once for all benchmarks.
struct TBrowserRun : bench::TUiRun {
    TBrowserRun() : TUiRun(kCards) {
        Cards = std::make_unique<TfmCards>(*Context);
        Cards->resize(900, 640);
        Cards->show();
        Cards->RefreshList();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TfmCards> Cards;
};

TBrowserRun &Run() {
    static TBrowserRun run;
    return run;
}

// The timer fires (RefreshList) after a faction was switched on or off, and the grid
// repaints at once.
void BM_FilterChangeToRepaint(benchmark::State &state) {
    TBrowserRun &run = Run();
    TCardFilters &filters = *run.Config->CardFilters;
    bool on = false;
    double seconds = 0;
    for (auto _ : state) {
        on = !on;
        if (on)
            filters.Faction.Factions.set(1);
        else
            filters.Faction.Factions.reset();
        const double start = bench::ThreadSeconds();
        run.Cards->RefreshList();
        run.Cards->Grid()->viewport()->repaint();
        seconds += bench::ThreadSeconds() - start;
    }
    filters.Faction.Factions.reset();
    run.Cards->RefreshList();
    bench::ReportPerChange(state, seconds);
}
BENCHMARK(BM_FilterChangeToRepaint)->Unit(benchmark::kMillisecond);

// Five letters typed into the title field, then the timer fires: one refresh in all.
void BM_TypeTitleSearch(benchmark::State &state) {
    TBrowserRun &run = Run();
    run.Cards->ShowPage(TfmCards::TPage::Filters);
    QLineEdit *title = run.Cards->findChild<QLineEdit *>("EDTitle");
    auto *timer = run.Cards->findChild<QTimer *>("TMFilterChange");
    int refreshes = 0;
    const QMetaObject::Connection counting =
        QObject::connect(run.Cards.get(), &TCardBrowserBase::ListRefreshed, [&] { ++refreshes; });
    for (auto _ : state) {
        title->clear();
        QTest::keyClicks(title, "ancie");
        // What the timer does when it fires, 200 ms after the last letter.
        if (timer->isActive())
            run.Cards->RefreshList();
        run.Cards->Grid()->viewport()->repaint();
    }
    QObject::disconnect(counting);
    title->clear();
    run.Cards->RefreshList();
    run.Cards->ShowPage(TfmCards::TPage::Cards);
    state.counters["refreshes_per_search"] = double(refreshes) / double(state.iterations());
}
BENCHMARK(BM_TypeTitleSearch)->Unit(benchmark::kMillisecond);

// One page of the grid scrolled and repainted: the cost does not grow with the list.
void BM_ScrollOnePage(benchmark::State &state) {
    TBrowserRun &run = Run();
    QScrollBar *bar = run.Cards->Grid()->verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = value + bar->pageStep() > bar->maximum() ? 0 : value + bar->pageStep();
        bar->setValue(value);
        run.Cards->Grid()->viewport()->repaint();
    }
    state.counters["rows"] = run.Cards->Model()->rowCount();
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

} // namespace
