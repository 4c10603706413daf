#include "app/uTomewrightMain.h"

#include "app/uFontWarmUp.h"
#include "app/uTomewrightApp.h"
#include "app/uUiContext.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uGuardedApplication.h"
#include "uMessageIds.h"
#include "uNoDisplay.h"
#include "uTextBridge.h"
#include "widgets/ufmMessageDlg.h"

#include <QFile>

#include <cstdio>

int RunTomewright(int argc, char **argv, const TBeforeShow &beforeShow, bool showFirst) {
    // The font configuration begins loading on a thread of its own while the application
    // object connects to the display; the card data load waits for the windows to be shown
    // when they are shown first, and runs beside their building otherwise.
    const TFontWarmUp fonts;
    auto configuration = std::make_unique<TdmConfiguration>(
        ExecutableFolder(),
        showFirst ? TdmConfiguration::TCardDataLoad::Held : TdmConfiguration::TCardDataLoad::Now);
    // Without a display the windows cannot open: say so plainly, in the interface language.
    const std::string noDisplay =
        "Tomewright: " +
        NoDisplayMessage(ExecutableFolder() + "Tomewright", configuration->Language);
    if (NoDisplayNamed()) {
        std::fputs(noDisplay.c_str(), stderr);
        return 1;
    }
    auto guard = std::make_unique<TNoDisplayGuard>(noDisplay);
    TGuardedApplication app(argc, argv);
    guard.reset();
    int result = 0;
    {
        TTomewrightApp program(std::move(configuration),
                               showFirst ? TTomewrightApp::TStartUp::ShowFirst
                                         : TTomewrightApp::TStartUp::WaitForCards);
        // A failure that escapes a window's event handler is logged and shown, and the
        // program goes on.
        TUiContext &context = program.Context();
        app.SetReporter([&context](const QString &cause) {
            MessageDialog(std::string(),
                          context.Msg(TMsg::msgUnexpectedFailure) + "\r\n" + FromQ(cause), mbOKOnly,
                          TMsgDlgType::mtError, context.Language());
        });
        // The first argument that is not an option (Qt has taken its own) names a deck file.
        const QStringList arguments = QCoreApplication::arguments();
        for (int i = 1; i < arguments.size(); ++i)
            if (!arguments[i].startsWith('-')) {
                program.SetStartupDeck(QFile::encodeName(arguments[i]).toStdString());
                break;
            }
        if (beforeShow)
            beforeShow(program);
        program.Show();
        if (program.TerminateRequested())
            QCoreApplication::processEvents();
        else
            result = app.exec();
        app.SetReporter({});
    }
    return result;
}
