// The deck sorting window: the user orders the sort keys of the draw deck.
#pragma once

class QWidget;
class TUiContext;

class TfmDeckSorting {
  public:
    // Shows the window modally; true when the user confirmed a new sort order (the order is
    // then in the configuration's deck sort engine).
    static bool Execute(TUiContext &context, QWidget *parent);
};
