// The deck editor's compare command: what changed in the deck since its saved file (cards
// added, removed and changed in quantity, stories, and the domain kind), in the report window.
// A deck without a file, a file that can no longer be read, and a deck the same as its file
// are each said in a message.
#pragma once

class QWidget;
class TDeckList;
class TUiContext;

void ShowSavedFileDifferences(TUiContext &context, const TDeckList &deck, QWidget *parent);
