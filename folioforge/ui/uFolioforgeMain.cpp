#include "uFolioforgeMain.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uNoDisplay.h"
#include "ufmImagePackBuilder.h"
#include "ufmProgress.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>

int RunFolioforge(int argc, char **argv, const TBeforeShowBuilder &beforeShow) {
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
    if (beforeShow)
        beforeShow(window);
    window.show();
    return app.exec();
}
