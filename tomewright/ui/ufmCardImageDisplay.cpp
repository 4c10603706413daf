#include "ufmCardImageDisplay.h"

TfmCardImageDisplay::TfmCardImageDisplay(QWidget *parent)
    : TToolForm(twCardPics, "CardImageDisplayForm", false, 353, parent) {
    setObjectName("fmCardImageDisplay");
    SetHomePosition(QPoint(454, 148));
    // Sized for no picture: the caption bar (26) + 6, and at least 200 wide.
    setGeometry(454, 148, 200, 32);
    ApplyLanguage();
    ApplyColors();
}
