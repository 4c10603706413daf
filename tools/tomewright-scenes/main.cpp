// Tomewright playing one screenshot scene (see tools/screenshot-hook/uScreenshot.h and
// uScreenshotScenes.h). scripts/screenshot runs it in place of the program.
#include "app/uTomewrightMain.h"
#include "uScreenshotScenes.h"

int main(int argc, char **argv) {
    // The scenes picture the windows with their lists: the windows wait for the cards.
    return RunTomewright(
        argc, argv,
        [](TTomewrightApp &program) { ScheduleScreenshotScene(program, ScreenshotRequest()); },
        false);
}
