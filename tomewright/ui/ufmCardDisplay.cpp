/*
 * Places the card text window at its home position and keeps the card it shows, emitting
 * CardChanged when that card changes.
 */
#include "ufmCardDisplay.h"

TfmCardDisplay::TfmCardDisplay(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twCardText, "CardDisplayForm", false, 339, parent) {
    setObjectName("fmCardDisplay");
    PlaceAtHome(QPoint(0, 148), QSize(286, 365));
    ApplyLanguage();
    ApplyColors();
}

void TfmCardDisplay::ShowCard(const TCardInfoItem *card) {
    if (card == m_card)
        return;
    m_card = card;
    emit CardChanged(m_card);
}

void TfmCardDisplay::ShowStoryCard(const TCardInfoItem *card) {
    ShowCard(card);
}

void TfmCardDisplay::ClearCard() {
    // Unlike ShowCard, this emits even when no card was shown.
    m_card = nullptr;
    emit CardChanged(nullptr);
}
