// The deck check window: the report of a deck against the tournament rules.
#pragma once

class QWidget;
class TUiContext;
class TDeckList;

class TfmDeckCheck {
  public:
    // Checks the deck and shows the report modally.
    static void Execute(TUiContext &context, const TDeckList &deck, QWidget *parent);
};
