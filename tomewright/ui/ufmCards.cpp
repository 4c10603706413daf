#include "ufmCards.h"

TfmCards::TfmCards(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twCards, "DeckCards", true, 126, parent) {
    setObjectName("fmCards");
    SetResizable(true);
    setMinimumSize(780, 400);
    PlaceAtHome(QPoint(0, 241), QSize(800, 520));
    ApplyLanguage();
    ApplyColors();
}
