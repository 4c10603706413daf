// The scenes the screenshot hook of Tomewright can play (see tools/screenshot-hook/uScreenshot.h):
// "main", "message", "error", "about", "progress", "layout", "collection", "options-print",
// "options-defaults", "options-naming", "options-themes", and the scenes of the windows' own
// files (uScreenshotScenes*.cpp), each optionally followed by "-fr" or "-en" to switch the
// interface language first, then "-light" or "-dark" to pick a colour theme.
#pragma once

#include "uScreenshot.h"

class TTomewrightApp;

// Plays the scene once the main window has been shown for the first time.
void ScheduleScreenshotScene(TTomewrightApp &app, const TScreenshotRequest &request);

// The scenes of the collection and options windows; false for a scene they do not know.
bool PlayOptionsScene(TTomewrightApp &app, const QString &scene, const QString &path);
