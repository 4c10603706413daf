// Folioforge: builds and tests the image packs of Tomewright from a folder tree of card
// pictures. It takes no command-line arguments; it works in its own folder.
#include "uFolioforgeMain.h"

int main(int argc, char **argv) {
    return RunFolioforge(argc, argv);
}
