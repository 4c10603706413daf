// The deck editor window (its frame: caption bar, close button, position and visibility;
// its pages and commands are built on this frame).
#pragma once

#include "uToolForm.h"

class TfmDeck : public TToolForm {
    Q_OBJECT
  public:
    explicit TfmDeck(TUiContext &context, QWidget *parent = nullptr);

    // Asked before the program ends: false keeps the program open (the user cancelled
    // saving a modified deck).
    virtual bool CloseQuery() { return true; }
    // Starts a new deck from the default values.
    virtual void NewDeck() {}
};
