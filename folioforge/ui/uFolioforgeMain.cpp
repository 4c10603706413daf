#include "uFolioforgeMain.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uGuardedApplication.h"
#include "uMessageIds.h"
#include "uNoDisplay.h"
#include "uTextBridge.h"
#include "ufmImagePackBuilder.h"
#include "ufmProgress.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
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
    TGuardedApplication app(argc, argv);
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
    // A failure that escapes the window's event handlers is logged and shown, and the program
    // goes on.
    app.SetReporter([&window](const QString &cause) {
        QMessageBox::critical(&window, window.windowTitle(),
                              ToQ(Msg(TMsg::msgUnexpectedFailure, LANG_FRENCH)) + '\n' + cause);
    });
    if (beforeShow)
        beforeShow(window);
    window.show();
    const int result = app.exec();
    app.SetReporter({});
    return result;
}
