// The scenes the screenshot hook of Tomewright can play (see common/ui/uScreenshot.h):
// "main", "message", "error", "about", "progress", "layout" (and the deck import's "import",
// "import-octgn-ids", "import-readback", in uScreenshotScenesImport.cpp), each optionally
// followed by "-fr" or "-en" to switch the interface language first.
#pragma once

#include "uScreenshot.h"

class TTomewrightApp;

// Plays the scene once the main window has been shown for the first time.
void ScheduleScreenshotScene(TTomewrightApp &app, const TScreenshotRequest &request);
