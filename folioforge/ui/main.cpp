// Folioforge: builds and tests the image packs of Tomewright from a folder tree of card
// pictures. It takes no command-line arguments; it works in its own folder.
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uNoDisplay.h"
#include "uScreenshot.h"
#include "ufmImagePackBuilder.h"
#include "ufmProgress.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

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
    // Without a display the window cannot open: say so plainly, in French, its language.
    const std::string noDisplay =
        "Folioforge: " + NoDisplayMessage(ExecutableFolder() + "Folioforge", LANG_FRENCH);
    if (NoDisplayNamed()) {
        std::fputs(noDisplay.c_str(), stderr);
        return 1;
    }
    auto guard = std::make_unique<TNoDisplayGuard>(noDisplay);
    QApplication app(argc, argv);
    guard.reset();
    QApplication::setApplicationName(QStringLiteral("Folioforge"));
    // Qt's own dialogs (the folder picker) speak the program's French.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    TfmImagePackBuilder window;
    TfmProgress progress;
    window.SetProgress(&progress);
    ScheduleScene(window, ScreenshotRequest());
    window.show();
    return app.exec();
}
