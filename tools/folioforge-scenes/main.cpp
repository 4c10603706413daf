// Folioforge playing one screenshot scene (see tools/screenshot-hook/uScreenshot.h): "window",
// "build", "build-ccg" (the CCG pack, whose pictures the sample mostly lacks) or "test".
// scripts/screenshot runs it in place of the program.
#include "uFolioforgeMain.h"
#include "uScreenshot.h"
#include "ufmImagePackBuilder.h"

#include <QComboBox>
#include <QTimer>

int main(int argc, char **argv) {
    const TScreenshotRequest shot = ScreenshotRequest();
    return RunFolioforge(argc, argv, [shot](TfmImagePackBuilder &window) {
        if (!shot.Valid)
            return;
        QObject::connect(&window, &TfmImagePackBuilder::Ready, &window, [&window, shot] {
            QTimer::singleShot(200, &window, [&window, shot] {
                if (shot.Name == "build-ccg")
                    window.CBPack()->setCurrentIndex(0);
                if (shot.Name.startsWith("build") || shot.Name == "test")
                    window.BuildPack();
                if (shot.Name == "test")
                    window.TestPack();
                QTimer::singleShot(300, &window, [&window, shot] {
                    FinishShot(SaveWidgetShot(&window, shot.Path));
                });
            });
        });
    });
}
