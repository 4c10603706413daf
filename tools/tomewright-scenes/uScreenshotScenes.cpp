#include "uScreenshotScenes.h"
#include "uScreenshotScenesDisplay.h"

#include "app/uShortcutHelp.h"
#include "app/uTomewrightApp.h"
#include "app/uUiContext.h"
#include "app/ufmAbout.h"
#include "app/ufmMain.h"
#include "browse/ufmCards.h"
#include "deck/ufmDeck.h"
#include "grid/uCardGrid.h"
#include "grid/uStatisticsView.h"
#include "uAppLanguages.h"
#include "uScreenshotScenesDeckWindows.h"
#include "uScreenshotScenesPrint.h"
#include "udmConfiguration.h"
#include "ufmProgress.h"
#include "widgets/uRichTextView.h"
#include "widgets/ufmMessageDlg.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QTextBlock>
#include <QTimer>

#include <climits>
#include <cstdio>
#include <cstdlib>

bool PlayDeckScene(TTomewrightApp &app, const QString &scene, const QString &path);
bool PlayFinderScene(TTomewrightApp &app, const QString &scene, const QString &path);
bool PlayImportScene(TTomewrightApp &app, const QString &scene, const QString &path);
bool PlayLacksScene(TTomewrightApp &app, const QString &scene, const QString &path);

namespace {

// The scenes of the windows' own files: the first that knows the scene plays it. The deck
// editor's pages come last of the "deck-" scenes: they take any "deck-" name.
bool PlayWindowScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    for (auto play : {PlayDeckWindowsScene, PlayLacksScene, PlayDeckScene, PlayDisplayScene,
                      PlayFinderScene, PlayPrintScene, PlayOptionsScene, PlayImportScene})
        if (play(app, scene, path))
            return true;
    return false;
}

// Grabs the modal window on top once it has painted, then ends the program.
void GrabModalSoon(const QString &path, int delay, std::function<void(QWidget *)> prepare = {}) {
    QTimer::singleShot(delay, qApp, [path, prepare] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && prepare)
            prepare(w);
        QTimer::singleShot(150, qApp, [path] {
            FinishShot(SaveWidgetShot(QApplication::activeModalWidget(), path));
        });
    });
}

// The scroll position nearest to `wanted` at which the lower edge of the view falls on an
// empty line, so that no line of text is cut in half there.
int BlankLineScrollPos(TRichTextView *view, int wanted) {
    const int height = view->viewport()->height();
    QAbstractTextDocumentLayout *layout = view->document()->documentLayout();
    int best = wanted;
    int bestDistance = INT_MAX;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().trimmed().isEmpty())
            continue;
        const QRectF r = layout->blockBoundingRect(b);
        const int pos = int(r.center().y()) - height;
        if (pos < 0 || pos > view->ScrollMax())
            continue;
        if (std::abs(pos - wanted) < bestDistance) {
            bestDistance = std::abs(pos - wanted);
            best = pos;
        }
    }
    return best;
}

// The card browser on one of its pages: "cards", "cards-sorting", "cards-filters-N" (panel N,
// 0-4) and "cards-stats-R" (statistics with grid row R selected).
void PlayCards(TTomewrightApp &app, const QString &scene, const QString &path) {
    TfmCards *cards = app.Cards();
    app.Main()->SetWindowShown(TToolWindow::twCards, true, true);
    cards->move(40, 40);
    cards->resize(900, 640);
    cards->Grid()->setFocus();
    cards->Grid()->SelectRow(3);
    const QStringList parts = scene.split('-');
    if (parts.value(1) == "sorting") {
        cards->ShowPage(TfmCards::TPage::Sorting);
    } else if (parts.value(1) == "filters") {
        cards->ShowPage(TfmCards::TPage::Filters);
        cards->ShowFilterPanel(TfmCards::TPanel(parts.value(2).toInt()));
    } else if (parts.value(1) == "stats") {
        cards->ShowPage(TfmCards::TPage::Statistics);
        cards->Statistics()->SelectRow(std::max(1, parts.value(2).toInt()));
    }
    cards->raise();
    QTimer::singleShot(500, qApp, [cards, path] { FinishShot(SaveWidgetShot(cards, path)); });
}

void Play(TTomewrightApp &app, const QString &scene, const QString &path) {
    TfmMain *fmMain = app.Main();
    TfmProgress *fmProgress = app.ProgressWindow();
    const TUiContext &context = app.Context();
    if (scene == "main") {
        FinishShot(SaveWidgetShot(fmMain, path));
    } else if (scene == "message") {
        GrabModalSoon(path, 300);
        MessageDialog(context.Msg(27), context.Msg(28), mbYesNoCancel, TMsgDlgType::mtConfirmation,
                      context.Language());
    } else if (scene == "error") {
        GrabModalSoon(path, 300);
        MessageDialog(std::string(), context.Msg(1), mbOKOnly, TMsgDlgType::mtError,
                      context.Language());
    } else if (scene == "about") {
        // Scrolled so that the first notices are in view, as after a few seconds, and held
        // there with the lower edge of the view on an empty line.
        GrabModalSoon(path, 300, [](QWidget *w) {
            if (auto *about = qobject_cast<TfmAbout *>(w)) {
                about->ScrollTimer()->stop();
                TRichTextView *view = about->TextView();
                view->SetScrollPos(BlankLineScrollPos(view, view->height() - 30));
            }
        });
        fmMain->RunAbout();
    } else if (scene == "progress") {
        fmProgress->SetCaption(context.Msg(3));
        fmProgress->SetShowDelay(0);
        fmProgress->Show();
        fmProgress->SetText(context.Msg(5), 200);
        fmProgress->SetPosition(99);
        QTimer::singleShot(200, qApp,
                           [path, fmProgress] { FinishShot(SaveWidgetShot(fmProgress, path)); });
    } else if (scene == "first") {
        // The very first start as it is (scripts/screenshot leaves the configuration file out).
        QTimer::singleShot(800, qApp, [path] { FinishShot(SaveScreenShot(path)); });
    } else if (scene == "layout") {
        fmMain->ResetLayout();
        // The story browser shares the card browser's place: shown first, under it.
        for (TToolWindow w : {TToolWindow::twStories, TToolWindow::twCards, TToolWindow::twDeck,
                              TToolWindow::twCardText, TToolWindow::twCardPics})
            fmMain->SetWindowShown(w, true, true);
        fmMain->raise();
        QTimer::singleShot(500, qApp, [path] { FinishShot(SaveScreenShot(path)); });
    } else if (scene == "quickadd") {
        // The quick-add box over the deck editor, a few letters typed.
        fmMain->ResetLayout();
        for (TToolWindow w : {TToolWindow::twCards, TToolWindow::twDeck, TToolWindow::twCardText})
            fmMain->SetWindowShown(w, true, true);
        fmMain->RunQuickAdd();
        QTimer::singleShot(300, qApp, [&app] {
            if (auto *field = app.Deck()->findChild<QLineEdit *>("EDQuickAdd"))
                field->setText(QStringLiteral("the"));
        });
        QTimer::singleShot(900, qApp, [path] { FinishShot(SaveScreenShot(path)); });
    } else if (scene == "guide") {
        // The player's guide as F1 opens it from the deck editor.
        app.ShortcutHelp().ShowGuideFor(app.Deck());
        QTimer::singleShot(500, qApp, [path] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("fmGuide") && w->isVisible())
                    return FinishShot(SaveWidgetShot(w, path));
            std::fprintf(stderr, "screenshot: the guide did not open\n");
            FinishShot(false);
        });
    } else if (scene.startsWith("cards")) {
        PlayCards(app, scene, path);
    } else if (!PlayWindowScene(app, scene, path)) {
        std::fprintf(stderr, "screenshot: unknown scene %s\n", qPrintable(scene));
        FinishShot(false);
    }
}

} // namespace

void ScheduleScreenshotScene(TTomewrightApp &app, const TScreenshotRequest &request) {
    TfmMain *fmMain = app.Main();
    if (!request.Valid || !fmMain)
        return;
    QObject::connect(fmMain, &TfmMain::FirstShown, fmMain, [&app, fmMain, request] {
        QString scene = request.Name;
        // "-light", "-dark" or "-red" at the end picks a light, a dark or the red colour
        // theme first.
        for (const auto &[suffix, theme] :
             {std::pair{QStringLiteral("-light"), 5}, std::pair{QStringLiteral("-dark"), 2},
              std::pair{QStringLiteral("-red"), 1}}) {
            if (scene.endsWith(suffix)) {
                TColorManager themed = *app.Config().ColorManager;
                themed.LoadTheme(theme);
                app.Context().SetColors(themed);
                scene.chop(int(suffix.size()));
            }
        }
        if (scene.endsWith("-en")) {
            app.Context().SetLanguage(LANG_ENGLISH);
            scene.chop(3);
        } else if (scene.endsWith("-fr")) {
            app.Context().SetLanguage(LANG_FRENCH);
            scene.chop(3);
        }
        // Let every window paint before the picture is taken.
        QTimer::singleShot(400, fmMain,
                           [&app, scene, path = request.Path] { Play(app, scene, path); });
    });
}
