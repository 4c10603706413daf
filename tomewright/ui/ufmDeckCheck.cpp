/*
 * Defines the static entry point of the deck check window declared in its header.
 */
#include "ufmDeckCheck.h"

void TfmDeckCheck::Execute(TUiContext &, const TDeckList &, QWidget *) {}
