// The card picture window (its frame: caption bar, close button, position and visibility;
// the picture and zoom are built on this frame).
#pragma once

#include "uToolForm.h"

class TfmCardImageDisplay : public TToolForm {
    Q_OBJECT
  public:
    explicit TfmCardImageDisplay(TUiContext &context, QWidget *parent = nullptr);

    // Shows the picture of the card shown in the card text window.
    virtual void RefreshPicture() {}
};
