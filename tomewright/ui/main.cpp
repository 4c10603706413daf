// Tomewright: the deck-building program. Everything it reads and writes lies in its own folder
// or in files the user chooses; a deck file named on the command line is opened at start-up.
#include "app/uTomewrightMain.h"

int main(int argc, char **argv) {
    return RunTomewright(argc, argv);
}
