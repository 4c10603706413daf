// Starting a window program where no display can be reached (a server, a container, a
// session without a desktop): instead of Qt's own fatal message, the program says plainly
// that no display was found and how to run it anyway, and ends with status 1.
#pragma once

#include <string>

// The message, UTF-8, one sentence a line: no display found; run the program on a virtual
// screen ("xvfb-run -a PROGRAM"); tomewright-cli does the same work without windows.
std::string NoDisplayMessage(const std::string &programPath, int language);

// True when nothing names a display to connect to: no platform chosen in QT_QPA_PLATFORM and
// neither DISPLAY nor WAYLAND_DISPLAY set.
bool NoDisplayNamed();

// While it lives (around the application object's construction), a failure of Qt to open its
// window system prints `message` to standard error and ends the program with status 1.
class TNoDisplayGuard {
  public:
    explicit TNoDisplayGuard(std::string message);
    ~TNoDisplayGuard();
    TNoDisplayGuard(const TNoDisplayGuard &) = delete;
    TNoDisplayGuard &operator=(const TNoDisplayGuard &) = delete;
};
