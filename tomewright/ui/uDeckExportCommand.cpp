/*
 * Defines RunDeckExport, whose body does nothing with the context, deck or parent window.
 */
#include "uDeckExportCommand.h"

void RunDeckExport(TUiContext &, const TDeckList &, QWidget *) {}
