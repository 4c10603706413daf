// Folioforge: builds and tests the image packs of Tomewright from a folder tree of card
// pictures. It takes no command-line arguments; it works in its own folder.
#include "uScreenshot.h"
#include "ufmImagePackBuilder.h"
#include "ufmProgress.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

// The screenshot hook (see common/ui/uScreenshot.h): "window", "build" or "test".
void ScheduleScene(TfmImagePackBuilder &window, const TScreenshotRequest &shot) {
    if (!shot.Valid)
        return;
    QObject::connect(&window, &TfmImagePackBuilder::Ready, &window, [&window, shot] {
        QTimer::singleShot(200, &window, [&window, shot] {
            if (shot.Name == "build" || shot.Name == "test")
                window.BuildPack();
            if (shot.Name == "test")
                window.TestPack();
            QTimer::singleShot(300, &window,
                               [&window, shot] { FinishShot(SaveWidgetShot(&window, shot.Path)); });
        });
    });
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Folioforge"));
    TfmImagePackBuilder window;
    TfmProgress progress;
    window.SetProgress(&progress);
    ScheduleScene(window, ScreenshotRequest());
    window.show();
    return app.exec();
}
