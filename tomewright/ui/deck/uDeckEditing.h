// The editing operations of the current deck that the browsers call: set a card's draw-deck
// quantity, put it on the scratch pad or take it off, remove it from the draw deck, add or
// remove a story. The deck editor window
// carries them; TCurrentDeckEditing applies them to the current deck directly, for a run
// without the editor window.
#pragma once

#include "grid/uCardMetaType.h"
#include <QObject>

class TCardInfoItem;
class TdmConfiguration;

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

class TCurrentDeckEditing : public QObject, public IDeckEditing {
    Q_OBJECT
  public:
    explicit TCurrentDeckEditing(TdmConfiguration &config, QObject *parent = nullptr);

    void SetDeckQuantity(TCardInfoItem *card, int quantity) override;
    void AddToScratchPad(TCardInfoItem *card) override;
    void RemoveFromDeck(TCardInfoItem *card) override;
    void RemoveFromScratchPad(TCardInfoItem *card) override;
    void AddStory(TCardInfoItem *card) override;
    void RemoveStory(TCardInfoItem *card) override;

  signals:
    // The deck's contents changed: every window showing deck counts refreshes them.
    void DeckChanged();

  private:
    TdmConfiguration &m_config;
};
