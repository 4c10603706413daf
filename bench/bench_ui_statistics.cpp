// The deck editor's statistics page (offscreen platform) with a draw deck of 60 lines: the
// page shown for the first time in a new editor, from the page button to the window painted
// (the statistics view, its grid and its charts are built then); a row of the grid chosen,
// to the charts repainted; and a quantity changed while the page is in view. Each is judged
// against one frame (16 ms).
#include "BenchUi.h"

#include "app/uUiContext.h"
#include "deck/uDeckSession.h"
#include "deck/ufmDeck.h"
#include "grid/uChartView.h"
#include "grid/uStatisticsView.h"
#include "uDeckClasses.h"

#include <QTableView>
#include <QUndoStack>

namespace {

constexpr int kCards = 5000;
constexpr int kLines = 60;

struct TStatisticsRun : bench::TUiRun {
    TStatisticsRun() : TUiRun(kCards) {}

    // A new editor with a deck of kLines lines of 1 to 3 copies, on its draw-deck page.
    std::unique_ptr<TfmDeck> NewEditor() {
        auto deck = std::make_unique<TfmDeck>(*Context);
        deck->resize(820, 560);
        deck->show();
        deck->NewDeck();
        TCardList &cards = Config->CardDatabase->DeckCards;
        int added = 0;
        for (int i = 0; i < cards.Count() && added < kLines; ++i) {
            TCardInfoItem *card = cards[i];
            if (card->CardType == TCardType::ctStory || card->CardType == TCardType::ctDomain)
                continue;
            Context->DeckSession().SetDeckQuantity(card, 1 + added % 3);
            ++added;
        }
        Context->DeckSession().UndoStack()->clear();
        QCoreApplication::processEvents();
        deck->repaint();
        return deck;
    }
};

TStatisticsRun &Run() {
    static TStatisticsRun run;
    return run;
}

// Shows the page and paints the window as the next frame would.
void ShowAndPaint(TfmDeck &deck) {
    deck.ShowPage(TfmDeck::TPage::Statistics);
    QCoreApplication::processEvents();
    deck.repaint();
}

void BM_StatisticsFirstShown(benchmark::State &state) {
    TStatisticsRun &run = Run();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TfmDeck> deck = run.NewEditor();
        state.ResumeTiming();
        const double start = bench::ThreadSeconds();
        ShowAndPaint(*deck);
        seconds += bench::ThreadSeconds() - start;
        state.PauseTiming();
        deck.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    bench::ReportPerChange(state, seconds);
}
BENCHMARK(BM_StatisticsFirstShown)->Unit(benchmark::kMillisecond)->Iterations(40);

// The rows the player goes through: the pie only, the pie and the distribution, the
// subtypes' bars, the keywords' bars.
void BM_StatisticsRowChosen(benchmark::State &state) {
    TStatisticsRun &run = Run();
    std::unique_ptr<TfmDeck> deck = run.NewEditor();
    ShowAndPaint(*deck);
    TStatisticsView *view = deck->Statistics();
    const int rows[] = {1, 6, 17, 18, 10, 3};
    size_t next = 0;
    double seconds = 0;
    for (auto _ : state) {
        const int row = rows[next++ % std::size(rows)];
        const double start = bench::ThreadSeconds();
        view->SelectRow(row);
        QCoreApplication::processEvents();
        view->repaint();
        seconds += bench::ThreadSeconds() - start;
    }
    bench::ReportPerChange(state, seconds);
}
BENCHMARK(BM_StatisticsRowChosen)->Unit(benchmark::kMillisecond);

// A quantity changed from a browser while the statistics are in view: the grid and the
// charts of the selected row follow.
void BM_StatisticsDeckChanged(benchmark::State &state) {
    TStatisticsRun &run = Run();
    std::unique_ptr<TfmDeck> deck = run.NewEditor();
    ShowAndPaint(*deck);
    deck->Statistics()->SelectRow(6);
    TCardInfoItem *card = run.Config->CurrentDeck->Deck[kLines / 2]->Card;
    int qty = 1;
    double seconds = 0;
    for (auto _ : state) {
        qty = qty % 3 + 1;
        const double start = bench::ThreadSeconds();
        run.Context->DeckSession().SetDeckQuantity(card, qty);
        QCoreApplication::processEvents();
        deck->Statistics()->repaint();
        seconds += bench::ThreadSeconds() - start;
    }
    bench::ReportPerChange(state, seconds);
}
BENCHMARK(BM_StatisticsDeckChanged)->Unit(benchmark::kMillisecond);

} // namespace
