// The editing operations of the current deck that the browsers and the deck finder call: set a
// card's draw-deck quantity, put it on the scratch pad or take it off, remove it from the draw
// deck, add or remove a story. The deck session carries them (uDeckSession.h).
#pragma once

class TCardInfoItem;

// The plus buttons and keys stop at this many copies of a card in the draw deck.
constexpr int MaxSteppedQuantity = 10;

class IDeckEditing {
  public:
    virtual ~IDeckEditing() = default;
    virtual void SetDeckQuantity(TCardInfoItem *card, int quantity) = 0;
    // Adds the card to the scratch pad (nothing when it is already there).
    virtual void AddToScratchPad(TCardInfoItem *card) = 0;
    virtual void RemoveFromDeck(TCardInfoItem *card) = 0;
    virtual void RemoveFromScratchPad(TCardInfoItem *card) = 0;
    virtual void AddStory(TCardInfoItem *card) = 0;
    virtual void RemoveStory(TCardInfoItem *card) = 0;
};
