#include "ufmCards.h"

TfmCards::TfmCards(QWidget *parent) : TToolForm(twCards, "DeckCards", true, 126, parent) {
    setObjectName("fmCards");
    SetResizable(true);
    setMinimumSize(780, 400);
    SetHomePosition(QPoint(0, 241));
    setGeometry(0, 241, 800, 520);
    ApplyLanguage();
    ApplyColors();
}
