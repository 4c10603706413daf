// The card browser window (its frame: caption bar, close button, position and visibility;
// its pages, filters and grid are built on this frame).
#pragma once

#include "uCardClasses.h"

#include "uToolForm.h"

class TfmCards : public TToolForm {
    Q_OBJECT
  public:
    explicit TfmCards(TUiContext &context, QWidget *parent = nullptr);

    // Rebuilds the listed cards and the grid.
    virtual void RefreshList() {}
    // Repaints the deck counts of the grid.
    virtual void RefreshDeckCounts() {}
    // Header texts and widths of the grid.
    virtual void RefreshHeaders() {}

  signals:
    // The selected card changed (nullptr: none); the main window shows it.
    void CurrentCardChanged(const TCardInfoItem *card);
    // The deck's contents changed through this window.
    void DeckChanged();
};
