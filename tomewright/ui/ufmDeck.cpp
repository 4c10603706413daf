/*
 * Builds the resizable deck editor frame with a minimum size and home placement, then applies
 * language and colours.
 */
#include "ufmDeck.h"

TfmDeck::TfmDeck(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twDeck, "Deck", true, 27, parent) {
    setObjectName("fmDeck");
    SetResizable(true);
    setMinimumSize(700, 420);
    PlaceAtHome(QPoint(0, 274), QSize(820, 560));
    ApplyLanguage();
    ApplyColors();
}
