// Times a program from its launch to the mapping of its first top-level window whose title
// contains a given text, on the X display of $DISPLAY, then ends the program.
//
//   first-window-timer TITLE PROGRAM [ARGUMENT...]
//
// Prints the milliseconds on standard output; exits 1 when no such window appears within
// 60 seconds or the program ends first. Without a window manager the program's top-level
// windows are children of the root window, whose map events this tool watches.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool TitleMatches(Display *display, Window window, const char *title) {
    char *name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool found = std::strstr(name, title) != nullptr;
    XFree(name);
    return found;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first-window-timer TITLE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first-window-timer: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        std::perror("first-window-timer: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("first-window-timer: fork");
        return 2;
    }

    const int fd = ConnectionNumber(display);
    int result = 1;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && TitleMatches(display, event.xmap.window, argv[1])) {
                const auto elapsed = std::chrono::steady_clock::now() - start;
                std::printf("%.1f\n", std::chrono::duration<double, std::milli>(elapsed).count());
                result = 0;
                break;
            }
        }
        if (result == 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first-window-timer: the program ended before its window\n");
            return 1;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
            std::fprintf(stderr, "first-window-timer: no window within 60 s\n");
            break;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval wait{0, 20000};
        select(fd + 1, &fds, nullptr, nullptr, &wait);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return result;
}
