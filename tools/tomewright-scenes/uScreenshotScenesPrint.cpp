// Screenshot scenes of the sample draw window and the print preview, on a sample deck of the
// installation loaded as the current deck:
//   "drawer"         the drawn cards page after a mulligan (eight cards drawn)
//   "drawer-pictures" the same with card pictures
//   "drawer-probabilities" the probability page after the mulligan
//   "preview"        the print preview on its first page
//   "preview-width"  the print preview at page width, on its last page
#include "uScreenshotScenesPrint.h"

#include "app/uTomewrightApp.h"
#include "app/uUiContext.h"
#include "deck/ufmDeckDrawer.h"
#include "deck/ufmPrintPreview.h"
#include "uDeckClasses.h"
#include "uFlatButtons.h"
#include "uScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QTimer>

#include <cstdio>

namespace {

bool LoadSampleDeck(TTomewrightApp &app) {
    TdmConfiguration &config = app.Config();
    try {
        config.CurrentDeck->LoadFromFile(config.AppFolder + "Decks/Agency Dragnet.vdk",
                                         *config.CardDatabase, config.Language);
        return true;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "screenshot: sample deck: %s\n", e.what());
        return false;
    }
}

// Once the modal window is up, prepares it, lets it paint, saves its picture and ends.
void GrabModal(const QString &path, int delay, std::function<void(QWidget *)> prepare) {
    QTimer::singleShot(delay, qApp, [path, prepare] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && prepare)
            prepare(w);
        QTimer::singleShot(300, qApp, [path] {
            FinishShot(SaveWidgetShot(QApplication::activeModalWidget(), path));
        });
    });
}

} // namespace

bool PlayPrintScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    if (!scene.startsWith("drawer") && !scene.startsWith("preview"))
        return false;
    if (!LoadSampleDeck(app)) {
        FinishShot(false);
        return true;
    }
    const TDeckList &deck = *app.Config().CurrentDeck;
    if (scene.startsWith("drawer")) {
        const bool probabilities = scene == "drawer-probabilities";
        const bool pictures = scene == "drawer-pictures";
        GrabModal(path, 900, [probabilities, pictures](QWidget *w) {
            auto *drawer = qobject_cast<TfmDeckDrawer *>(w);
            if (!drawer)
                return;
            drawer->UsePicturesBox()->setChecked(pictures);
            drawer->SetShuffleTime(20);
            drawer->DrawButton(1)->click(); // "Mulligan"
            if (probabilities) {
                drawer->ShowPage(TfmDeckDrawer::TPage::Probabilities);
                drawer->ProbabilityGrid()->selectRow(1);
            }
        });
        TfmDeckDrawer::Execute(app.Context(), deck, 0, nullptr);
        return true;
    }
    const bool width = scene == "preview-width";
    GrabModal(path, 600, [width](QWidget *w) {
        auto *preview = qobject_cast<TfmPrintPreview *>(w);
        if (!preview || !width)
            return;
        preview->Button(TfmPrintPreview::bnPageWidth)->click();
        preview->Button(TfmPrintPreview::bnLast)->click();
    });
    ShowDeckPrintout(app.Context(), deck, nullptr);
    return true;
}
