// The body of Tomewright's main(): the checks before the display is opened, the application
// object and the event loop. Programs built around the same windows (the screenshot scenes)
// pass a step to run once the program object exists and before its windows are shown.
#pragma once

#include <functional>

class TTomewrightApp;

using TBeforeShow = std::function<void(TTomewrightApp &)>;

// showFirst: the windows show at once and fill their lists once the cards have loaded;
// otherwise they show with their lists (the screenshot scenes, which picture them at once).
int RunTomewright(int argc, char **argv, const TBeforeShow &beforeShow = {}, bool showFirst = true);
