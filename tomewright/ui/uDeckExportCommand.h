// The deck export command: the export options window, then the lines written to the
// clipboard or to a file chosen in the save dialog.
#pragma once

class QWidget;
class TUiContext;
class TDeckList;

void RunDeckExport(TUiContext &context, const TDeckList &deck, QWidget *parent);
