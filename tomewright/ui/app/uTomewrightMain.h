// The body of Tomewright's main(): the checks before the display is opened, the application
// object and the event loop. Programs built around the same windows (the screenshot scenes)
// pass a step to run once the program object exists and before its windows are shown.
#pragma once

#include <functional>

class TTomewrightApp;

using TBeforeShow = std::function<void(TTomewrightApp &)>;

int RunTomewright(int argc, char **argv, const TBeforeShow &beforeShow = {});
