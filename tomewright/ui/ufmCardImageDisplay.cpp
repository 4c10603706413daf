#include "ufmCardImageDisplay.h"

TfmCardImageDisplay::TfmCardImageDisplay(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twCardPics, "CardImageDisplayForm", false, 353, parent) {
    setObjectName("fmCardImageDisplay");
    // Sized for no picture: the caption bar (26) + 6, and at least 200 wide.
    PlaceAtHome(QPoint(454, 148), QSize(200, 32));
    ApplyLanguage();
    ApplyColors();
}
