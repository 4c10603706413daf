// Screenshot scenes of the collection and options windows: "collection" (a few quantities
// set, a card selected) and "options-print", "options-defaults", "options-naming",
// "options-themes", "options-display" (one page each).
#include "uScreenshotScenes.h"

#include "app/uTomewrightApp.h"
#include "app/ufmMain.h"
#include "grid/uCardGrid.h"
#include "settings/ufmCollection.h"
#include "settings/ufmOptions.h"
#include "uCardClasses.h"
#include "udmConfiguration.h"

#include <QApplication>
#include <QTimer>

namespace {

// Grabs the modal window on top once it has painted, then ends the program.
void GrabModal(const QString &path, std::function<void(QWidget *)> prepare) {
    QTimer::singleShot(300, qApp, [path, prepare] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && prepare)
            prepare(w);
        QTimer::singleShot(200, qApp, [path] {
            FinishShot(SaveWidgetShot(QApplication::activeModalWidget(), path));
        });
    });
}

} // namespace

bool PlayOptionsScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    TfmMain *fmMain = app.Main();
    if (scene == "collection") {
        // Some cards owned and wanted, so that the gauges, the surplus and the missing copies
        // show.
        TCardList &cards = app.Config().CardDatabase->AllCards;
        for (int i = 0; i < cards.Count() && i < 24; ++i) {
            cards[i]->Collection.Owned = i % 6;
            cards[i]->Collection.Target = (i * 7) % 5;
        }
        GrabModal(path, [](QWidget *w) {
            if (auto *collection = qobject_cast<TfmCollection *>(w))
                collection->Grid()->SelectRow(2);
        });
        fmMain->RunCollection();
        return true;
    }
    const std::pair<const char *, TfmOptions::TPage> pages[] = {
        {"options-print", TfmOptions::TPage::Print},
        {"options-defaults", TfmOptions::TPage::Defaults},
        {"options-naming", TfmOptions::TPage::FileNaming},
        {"options-themes", TfmOptions::TPage::Themes},
        {"options-display", TfmOptions::TPage::Display},
    };
    for (const auto &[name, page] : pages) {
        if (scene != name)
            continue;
        const TfmOptions::TPage shown = page;
        GrabModal(path, [shown](QWidget *w) {
            if (auto *options = qobject_cast<TfmOptions *>(w))
                options->ShowPage(shown);
        });
        fmMain->RunOptions();
        return true;
    }
    return false;
}
