// The body of Folioforge's main(): the check for a display, the application object in French,
// the window and the event loop. Programs built around the same window (the screenshot
// scenes) pass a step to run before the window is shown.
#pragma once

#include <functional>

class TfmImagePackBuilder;

using TBeforeShowBuilder = std::function<void(TfmImagePackBuilder &)>;

int RunFolioforge(int argc, char **argv, const TBeforeShowBuilder &beforeShow = {});
