/*
 * Defines the static entry point of the deck sorting window declared in its header.
 */
#include "ufmDeckSorting.h"

bool TfmDeckSorting::Execute(TUiContext &, QWidget *) {
    return false;
}
