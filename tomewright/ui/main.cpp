// Tomewright: the deck-building program. It takes no command-line arguments; everything it
// reads and writes lies in its own folder or in files the user chooses.
#include "uAppMethods.h"
#include "uScreenshotScenes.h"
#include "uTomewrightApp.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    int result = 0;
    {
        TTomewrightApp program(ExecutableFolder());
        ScheduleScreenshotScene(program, ScreenshotRequest());
        program.Show();
        if (program.TerminateRequested())
            QCoreApplication::processEvents();
        else
            result = app.exec();
    }
    return result;
}
