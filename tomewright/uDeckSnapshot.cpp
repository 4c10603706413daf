/*
 * Copies a deck's header fields, domain kind, four card lists and notes into a TDeckSnapshot, and
 * writes them back. TakeDeckSnapshot turns each card list into (card, quantity) pairs through
 * LinesOf. RestoreDeckSnapshot clears the deck, carries its FileName across the Clear and refills
 * each list through Refill. For a main deck it then sets DeckSelection on the snapshot's story and
 * draw-deck cards.
 */
#include "uDeckSnapshot.h"

namespace {

TDeckSnapshot::TLines LinesOf(const TDeckCardList &list) {
    TDeckSnapshot::TLines lines;
    // Reserving Count entries lets the loop append every line without reallocating.
    lines.reserve(size_t(list.Count()));
    for (const auto &line : list)
        lines.emplace_back(line->Card, line->Qty);
    return lines;
}

void Refill(TDeckCardList &list, const TDeckSnapshot::TLines &lines) {
    // Clearing first leaves the list holding exactly the snapshot's pairs, in their stored order,
    // each passed to Add as it is.
    list.Clear();
    for (const auto &[card, qty] : lines)
        list.Add(card, qty);
}

} // namespace

TDeckSnapshot TakeDeckSnapshot(const TDeckList &deck) {
    TDeckSnapshot s;
    s.EventName = deck.EventName;
    s.PlayerName = deck.PlayerName;
    s.DeckTitle = deck.DeckTitle;
    s.Team = deck.Team;
    s.Author = deck.Author;
    s.Email = deck.Email;
    s.WebSite = deck.WebSite;
    s.DeckFormat = deck.DeckFormat;
    s.PlayerID = deck.PlayerID;
    s.EventDate = deck.EventDate;
    s.DomainsType = deck.DomainsType;
    s.Domains = LinesOf(deck.Domains);
    s.Stories = LinesOf(deck.Stories);
    s.Deck = LinesOf(deck.Deck);
    s.ScratchPad = LinesOf(deck.ScratchPad);
    s.Notes = deck.Notes;
    return s;
}

void RestoreDeckSnapshot(TDeckList &deck, const TDeckSnapshot &snapshot) {
    // Clear resets the selections of the lines the deck held; the file name survives it.
    const std::string fileName = deck.FileName;
    deck.Clear();
    deck.FileName = fileName;
    deck.EventName = snapshot.EventName;
    deck.PlayerName = snapshot.PlayerName;
    deck.DeckTitle = snapshot.DeckTitle;
    deck.Team = snapshot.Team;
    deck.Author = snapshot.Author;
    deck.Email = snapshot.Email;
    deck.WebSite = snapshot.WebSite;
    deck.DeckFormat = snapshot.DeckFormat;
    deck.PlayerID = snapshot.PlayerID;
    deck.EventDate = snapshot.EventDate;
    deck.DomainsType = snapshot.DomainsType;
    Refill(deck.Domains, snapshot.Domains);
    Refill(deck.Stories, snapshot.Stories);
    Refill(deck.Deck, snapshot.Deck);
    Refill(deck.ScratchPad, snapshot.ScratchPad);
    deck.Notes = snapshot.Notes;
    // A deck that is not a main deck stops here, and no card's DeckSelection is touched.
    if (!deck.MainDeck)
        return;
    // Stories first, then the draw deck, as the deck reader sets them.
    for (const auto &[card, qty] : snapshot.Stories)
        if (card)
            card->DeckSelection = 1;
    // This loop runs after the story loop, so a card in both lists ends with its draw-deck
    // quantity. For example, a card that is a story and also a draw-deck line with quantity 3 ends
    // at 3, not 1.
    for (const auto &[card, qty] : snapshot.Deck)
        if (card)
            card->DeckSelection = qty;
}
