/*
 * Turns the TW_SCREENSHOT variable into a scene name and an output path, saves a window or
 * whole-screen picture as PNG, and ends the event loop through FinishShot with a status taken from
 * the save.
 */
#include "uScreenshot.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

TScreenshotRequest ScreenshotRequest() {
    TScreenshotRequest r;
    const QString value = qEnvironmentVariable("TW_SCREENSHOT");
    const int colon = value.indexOf(':');
    // A missing colon (-1) or an empty name (0) fails, and so does a colon at the end (empty
    // path); "main:a.png" gives Name "main" and Path "a.png".
    if (colon <= 0 || colon == value.size() - 1)
        return r;
    r.Name = value.left(colon);
    r.Path = value.mid(colon + 1);
    r.Valid = true;
    return r;
}

bool SaveWidgetShot(QWidget *widget, const QString &path) {
    if (!widget)
        return false;
    return widget->grab().save(path, "PNG");
}

bool SaveScreenShot(const QString &path) {
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    return screen->grabWindow(0).save(path, "PNG");
}

void FinishShot(bool saved) {
    if (!saved)
        std::fprintf(stderr, "screenshot: the picture could not be saved\n");
    // Queued with zero delay, so the exit happens from the running event loop.
    QTimer::singleShot(0, qApp, [saved] { QCoreApplication::exit(saved ? 0 : 1); });
}
