/*
 * Forwards each deck edit straight to the configuration's current deck, without the history that
 * TDeckSession keeps. Each operation does nothing for a null card or when no current deck is set.
 * Otherwise it calls the matching TDeckList method and emits DeckChanged, whether or not the deck
 * actually changed.
 */
#include "deck/uDeckEditing.h"

#include "uDeckClasses.h"
#include "udmConfiguration.h"

TCurrentDeckEditing::TCurrentDeckEditing(TdmConfiguration &config, QObject *parent)
    : QObject(parent), m_config(config) {}

void TCurrentDeckEditing::SetDeckQuantity(TCardInfoItem *card, int quantity) {
    if (!card || !m_config.CurrentDeck)
        return;
    // The quantity is passed on as given; no range is checked here.
    m_config.CurrentDeck->SetDeckQty(card, quantity);
    emit DeckChanged();
}

void TCurrentDeckEditing::AddToScratchPad(TCardInfoItem *card) {
    if (!card || !m_config.CurrentDeck)
        return;
    m_config.CurrentDeck->AddToScratchPad(card);
    emit DeckChanged();
}

void TCurrentDeckEditing::RemoveFromDeck(TCardInfoItem *card) {
    if (!card || !m_config.CurrentDeck)
        return;
    m_config.CurrentDeck->RemoveFromDeck(card);
    emit DeckChanged();
}

void TCurrentDeckEditing::RemoveFromScratchPad(TCardInfoItem *card) {
    if (!card || !m_config.CurrentDeck)
        return;
    m_config.CurrentDeck->RemoveFromScratchPad(card);
    emit DeckChanged();
}

void TCurrentDeckEditing::AddStory(TCardInfoItem *card) {
    if (!card || !m_config.CurrentDeck)
        return;
    m_config.CurrentDeck->AddStory(card);
    emit DeckChanged();
}

void TCurrentDeckEditing::RemoveStory(TCardInfoItem *card) {
    if (!card || !m_config.CurrentDeck)
        return;
    m_config.CurrentDeck->RemoveStory(card);
    emit DeckChanged();
}
