#include "ufmStories.h"

TfmStories::TfmStories(QWidget *parent) : TToolForm(twStories, "Stories", true, 194, parent) {
    setObjectName("fmStories");
    SetResizable(true);
    setMinimumSize(640, 360);
    SetHomePosition(QPoint(0, 178));
    setGeometry(0, 178, 800, 480);
    ApplyLanguage();
    ApplyColors();
}
