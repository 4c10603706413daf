// A deck's whole content kept aside (header fields, domain kind, the four line lists and the
// notes) and put back later: the deck editor's undo history stores one before and one after
// each change. The file name is not part of a snapshot: undoing an edit never changes which
// file the deck belongs to.
#pragma once

#include "uDeckClasses.h"

#include <string>
#include <utility>
#include <vector>

struct TDeckSnapshot {
    using TLines = std::vector<std::pair<TCardInfoItem *, int32_t>>;

    std::string EventName, PlayerName, DeckTitle, Team, Author, Email, WebSite, DeckFormat,
        PlayerID;
    TDate EventDate;
    uint8_t DomainsType = 0;
    TLines Domains, Stories, Deck, ScratchPad;
    std::vector<std::string> Notes;

    bool operator==(const TDeckSnapshot &) const = default;
};

// The content of a deck, lines in order.
TDeckSnapshot TakeDeckSnapshot(const TDeckList &deck);
// Gives the deck that content again, keeping its FileName. A main deck keeps DeckSelection in
// step: the cards of the lines it leaves go back to 0 before the snapshot's draw-deck cards
// take their quantity and its story cards 1.
void RestoreDeckSnapshot(TDeckList &deck, const TDeckSnapshot &snapshot);
