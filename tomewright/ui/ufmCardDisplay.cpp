#include "ufmCardDisplay.h"

#include "uUiGlobals.h"
#include "ufmCardImageDisplay.h"

TfmCardDisplay::TfmCardDisplay(QWidget *parent)
    : TToolForm(TToolWindow::twCardText, "CardDisplayForm", false, 339, parent) {
    setObjectName("fmCardDisplay");
    PlaceAtHome(QPoint(0, 148), QSize(286, 365));
    ApplyLanguage();
    ApplyColors();
}

void TfmCardDisplay::ShowCard(TCardInfoItem *card) {
    if (card == m_card)
        return;
    m_card = card;
    if (fmCardImageDisplay)
        fmCardImageDisplay->RefreshPicture();
}

void TfmCardDisplay::ShowStoryCard(TCardInfoItem *card) {
    ShowCard(card);
}

void TfmCardDisplay::ClearCard() {
    m_card = nullptr;
    if (fmCardImageDisplay)
        fmCardImageDisplay->RefreshPicture();
}
