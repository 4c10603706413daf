// The screenshot hook of both programs, for looking at what a user sees without a person at
// the screen: when the environment variable TW_SCREENSHOT holds "NAME:PATH", the program
// plays the short scene called NAME, saves a picture of the window to PATH and ends,
// without writing its configuration.
#pragma once

#include <QString>

class QWidget;

struct TScreenshotRequest {
    QString Name;
    QString Path;
    bool Valid = false;
};

// The request of TW_SCREENSHOT, if any.
TScreenshotRequest ScreenshotRequest();
// Saves a picture of a window (as drawn by the program); false when it cannot be written.
bool SaveWidgetShot(QWidget *widget, const QString &path);
// Saves a picture of the whole screen.
bool SaveScreenShot(const QString &path);
// Saves, then ends the event loop with 0 (or 1 when the picture could not be saved).
void FinishShot(bool saved);
