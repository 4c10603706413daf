// The story browser window (its frame: caption bar, close button, position and visibility;
// its pages, filters and grid are built on this frame).
#pragma once

#include "uToolForm.h"

class TfmStories : public TToolForm {
    Q_OBJECT
  public:
    explicit TfmStories(TUiContext &context, QWidget *parent = nullptr);

    virtual void RefreshList() {}
    virtual void RefreshDeckCounts() {}
    virtual void RefreshHeaders() {}
};
