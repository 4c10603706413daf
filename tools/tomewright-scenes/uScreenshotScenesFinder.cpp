// The deck finder's screenshot scenes: "finder" (the results of a search of the sample
// decks folder, one of them previewed), "finder-criteria" (the criteria page with a card, a
// text and a date row set) and "finder-cards" (the same with the card drop-down open, taken
// from the screen).
#include "app/uTomewrightApp.h"
#include "app/uUiContext.h"
#include "deck/ufmDeckFinder.h"
#include "udmConfiguration.h"

#include "uScreenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QTimer>

bool PlayFinderScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    if (scene != "finder" && scene != "finder-criteria" && scene != "finder-cards")
        return false;
    TdmConfiguration &config = app.Config();
    TDeckFilters &filters = *config.DeckFinderFilters;
    filters.SearchFolder = config.AppFolder + "Decks/";
    // The section is not read, so that the scene does not depend on a saved folder.
    config.Ini().EraseSection("DeckFinder");
    TfmDeckFinder *finder = app.DeckFinder();
    if (scene != "finder") {
        auto &d = filters.Descriptions;
        d[0].Kind = TDeckFilterKind::dfkDeck;
        if (config.CardDatabase->DeckCards.Count() > 3)
            d[0].DeckCard = config.CardDatabase->DeckCards[3];
        d[1].Kind = TDeckFilterKind::dfkEventName;
        d[1].Text = "cup";
        d[2].Kind = TDeckFilterKind::dfkFileAgeAfter;
        d[2].Date = TDate{2024, 1, 1};
        filters.Results.clear();
    } else {
        filters.Build();
        TDeckSearch search(filters, *config.CardDatabase, config.Language);
        search.Run();
    }
    finder->resize(980, 600);
    finder->move(30, 30);
    finder->show();
    if (scene == "finder-cards") {
        QTimer::singleShot(300, qApp, [finder, path] {
            finder->CardBox(0)->showPopup();
            QTimer::singleShot(400, qApp, [path] { FinishShot(SaveScreenShot(path)); });
        });
        return true;
    }
    QTimer::singleShot(300, qApp, [finder, path] {
        if (finder->ResultsModel()->rowCount() > 2) {
            finder->ResultsView()->setCurrentIndex(finder->ResultsModel()->index(2, 0));
            finder->PreviewView()->setCurrentIndex(finder->PreviewModel()->index(1, 0));
        }
        QTimer::singleShot(300, qApp, [finder, path] { FinishShot(SaveWidgetShot(finder, path)); });
    });
    return true;
}
