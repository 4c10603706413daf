/*
 * The guard stores the message in file-level state and installs a handler. The handler passes
 * every non-fatal message to the handler it replaced. On a fatal one, it prints the stored message
 * and exits with status 1. The destructor puts the previous handler back.
 */
#include "uNoDisplay.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uMessageIds.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

std::string g_message;
QtMessageHandler g_previous = nullptr;

// A variable counts only when present and non-empty.
bool Set(const char *name) {
    const char *value = std::getenv(name);
    return value && *value;
}

void NoDisplayHandler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type != QtFatalMsg) {
        if (g_previous)
            g_previous(type, context, text);
        return;
    }
    // Qt ends the program after a fatal message; the plain words come instead of its own.
    std::fputs(g_message.c_str(), stderr);
    std::fflush(stderr);
    // _Exit ends at once, skipping atexit handlers and Qt's own abort after the fatal message.
    std::_Exit(1);
}

} // namespace

std::string NoDisplayMessage(const std::string &programPath, int language) {
    return Cp1252ToUtf8(Msg(TMsg::msgNoDisplay, language)) + "\n" +
           Cp1252ToUtf8(Msg(TMsg::msgNoDisplayVirtual, language)) + "\n    xvfb-run -a " +
           programPath + "\n" + Cp1252ToUtf8(Msg(TMsg::msgNoDisplayCli, language)) + "\n";
}

bool NoDisplayNamed() {
    return !Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
}

TNoDisplayGuard::TNoDisplayGuard(std::string message) {
    g_message = std::move(message);
    // The replaced handler is kept so other messages still reach it and the destructor can restore
    // it.
    g_previous = qInstallMessageHandler(NoDisplayHandler);
}

TNoDisplayGuard::~TNoDisplayGuard() {
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}
