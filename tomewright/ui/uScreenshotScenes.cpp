/*
 * Plays a named screenshot scene once the main window is first shown. ScheduleScreenshotScene
 * waits for FirstShown and switches the language for a -en or -fr suffix, removing the suffix.
 * After 400 ms it hands the bare name to Play. Play either grabs a window at once, or arms
 * GrabModalSoon before opening a dialog that blocks until closed. Every path ends in FinishShot
 * with the result of the save. An unknown name is reported on stderr and finishes with false.
 */
#include "uScreenshotScenes.h"

#include "uAppLanguages.h"
#include "uRichTextView.h"
#include "uUiGlobals.h"
#include "ufmAbout.h"
#include "ufmMain.h"
#include "ufmMessageDlg.h"
#include "ufmProgress.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Grabs the modal window on top once it has painted, then ends the program.
void GrabModalSoon(const QString &path, int delay, std::function<void(QWidget *)> prepare = {}) {
    // The timer is armed before the caller opens the modal dialog and fires inside that dialog's
    // event loop. prepare runs only when a modal window exists, and 150 ms more lets its changes
    // paint.
    QTimer::singleShot(delay, qApp, [path, prepare] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && prepare)
            prepare(w);
        QTimer::singleShot(150, qApp, [path] {
            // The modal window is looked up again at grab time rather than reusing w.
            FinishShot(SaveWidgetShot(QApplication::activeModalWidget(), path));
        });
    });
}

void Play(const QString &scene, const QString &path) {
    if (scene == "main") {
        FinishShot(SaveWidgetShot(fmMain, path));
    } else if (scene == "message") {
        GrabModalSoon(path, 300);
        MessageDialog(Msg(27), Msg(28), mbYesNoCancel, mtConfirmation);
    } else if (scene == "error") {
        GrabModalSoon(path, 300);
        MessageDialog(std::string(), Msg(1), mbOKOnly, mtError);
    } else if (scene == "about") {
        // Scrolled so that the first notices are in view, as after a few seconds.
        GrabModalSoon(path, 300, [](QWidget *) {
            if (fmAbout)
                fmAbout->TextView()->SetScrollPos(fmAbout->TextView()->height() - 30);
        });
        fmMain->RunAbout();
    } else if (scene == "progress") {
        fmProgress->SetCaption(Msg(3));
        fmProgress->Show();
        fmProgress->SetText(Msg(5), 200);
        fmProgress->SetPosition(99);
        // The progress window is not modal, so it is grabbed directly after 200 ms.
        QTimer::singleShot(200, qApp, [path] { FinishShot(SaveWidgetShot(fmProgress, path)); });
    } else if (scene == "layout") {
        fmMain->ResetLayout();
        // Every tool window is shown, and the whole screen is saved because the layout spans
        // several separate windows.
        for (int w = 0; w < ToolWindowCount; ++w)
            fmMain->SetWindowShown(TToolWindow(w), true, true);
        fmMain->raise();
        QTimer::singleShot(500, qApp, [path] { FinishShot(SaveScreenShot(path)); });
    } else {
        std::fprintf(stderr, "screenshot: unknown scene %s\n", qPrintable(scene));
        FinishShot(false);
    }
}

} // namespace

void ScheduleScreenshotScene(const TScreenshotRequest &request) {
    // Nothing is scheduled for an invalid request or while no main window exists.
    if (!request.Valid || !fmMain)
        return;
    QObject::connect(fmMain, &TfmMain::FirstShown, fmMain, [request] {
        QString scene = request.Name;
        if (scene.endsWith("-en")) {
            fmMain->SetLanguage(LANG_ENGLISH);
            scene.chop(3);
        } else if (scene.endsWith("-fr")) {
            fmMain->SetLanguage(LANG_FRENCH);
            scene.chop(3);
        }
        // Let every window paint before the picture is taken.
        QTimer::singleShot(400, fmMain, [scene, path = request.Path] { Play(scene, path); });
    });
}
