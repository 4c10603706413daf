/*
 * Builds the story browser's frame as a resizable tool window with a minimum size and home
 * placement.
 */
#include "ufmStories.h"

TfmStories::TfmStories(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twStories, "Stories", true, 194, parent) {
    setObjectName("fmStories");
    SetResizable(true);
    setMinimumSize(640, 360);
    PlaceAtHome(QPoint(0, 178), QSize(800, 480));
    ApplyLanguage();
    ApplyColors();
}
