// The deck editor (offscreen platform) with draw decks of 60 and 400 lines: one quantity set
// from a browser's count box, from the call to the grid repainted (the deck is kept aside
// before and after for the undo history, the draw-deck grid and the statistics are rebuilt),
// and one undo, which gives a whole deck back. Both are judged against one frame (16 ms).
#include "BenchUi.h"

#include "app/uUiContext.h"
#include "deck/uDeckSession.h"
#include "deck/ufmDeck.h"
#include "grid/uCardGrid.h"
#include "uDeckClasses.h"

#include <QUndoStack>

namespace {

constexpr int kCards = 5000;

struct TEditorRun : bench::TUiRun {
    TEditorRun() : TUiRun(kCards) {
        Deck = std::make_unique<TfmDeck>(*Context);
        Deck->resize(820, 560);
        Deck->show();
        QCoreApplication::processEvents();
    }
    // A new deck with `lines` draw-deck lines of 1 to 3 copies.
    void Fill(int lines) {
        Deck->NewDeck();
        TCardList &cards = Config->CardDatabase->DeckCards;
        int added = 0;
        for (int i = 0; i < cards.Count() && added < lines; ++i) {
            TCardInfoItem *card = cards[i];
            if (card->CardType == TCardType::ctStory || card->CardType == TCardType::ctDomain)
                continue;
            Context->DeckSession().SetDeckQuantity(card, 1 + added % 3);
            ++added;
        }
        Context->DeckSession().UndoStack()->clear();
    }
    std::unique_ptr<TfmDeck> Deck;
};

TEditorRun &Run() {
    static TEditorRun run;
    return run;
}

// A count box of the card browser sets a quantity on a line in the middle of the deck.
void BM_SetQuantityToRepaint(benchmark::State &state) {
    TEditorRun &run = Run();
    run.Fill(int(state.range(0)));
    TCardInfoItem *card = run.Config->CurrentDeck->Deck[int(state.range(0)) / 2]->Card;
    IDeckEditing &editing = run.Context->DeckSession();
    int qty = 1;
    double seconds = 0;
    for (auto _ : state) {
        qty = qty % 3 + 1;
        const double start = bench::ThreadSeconds();
        editing.SetDeckQuantity(card, qty);
        run.Deck->DeckGrid()->viewport()->repaint();
        seconds += bench::ThreadSeconds() - start;
    }
    bench::ReportPerChange(state, seconds);
}
BENCHMARK(BM_SetQuantityToRepaint)->Arg(60)->Arg(400)->Unit(benchmark::kMillisecond);

// Ctrl+Z after a change: the deck before it is given back and every page refreshed.
void BM_UndoToRepaint(benchmark::State &state) {
    TEditorRun &run = Run();
    run.Fill(int(state.range(0)));
    TCardInfoItem *card = run.Config->CurrentDeck->Deck[0]->Card;
    double seconds = 0;
    int qty = 1;
    for (auto _ : state) {
        qty = qty % 3 + 1;
        run.Context->DeckSession().SetDeckQuantity(card, qty == 1 ? 4 : qty);
        const double start = bench::ThreadSeconds();
        run.Context->DeckSession().UndoStack()->undo();
        run.Deck->DeckGrid()->viewport()->repaint();
        seconds += bench::ThreadSeconds() - start;
    }
    bench::ReportPerChange(state, seconds);
}
BENCHMARK(BM_UndoToRepaint)->Arg(60)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
