// Screenshot scenes of the deck editor: "deck-<page>" with page one of deck, stories, info,
// stats, scratch; "-narrow" at the end shows the window at its minimum width. The deck is a
// sample deck of the installation, with a few of its cards put on the scratch pad and one
// quantity changed, so that every page has something to show.
#include "app/uTomewrightApp.h"
#include "app/uUiContext.h"
#include "app/ufmMain.h"
#include "deck/uDeckSession.h"
#include "deck/ufmDeck.h"
#include "grid/uCardGrid.h"
#include "grid/uStatisticsView.h"
#include "uDeckClasses.h"
#include "uScreenshot.h"
#include "udmConfiguration.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

bool PlayDeckScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    QStringList parts = scene.split('-');
    if (parts.value(0) != "deck")
        return false;
    const bool narrow = parts.last() == "narrow";
    if (narrow)
        parts.removeLast();
    static const QStringList pages = {"deck", "stories", "info", "stats", "scratch"};
    const int page = std::max<qsizetype>(0, pages.indexOf(parts.value(1)));
    TfmDeck *deck = app.Deck();
    app.Main()->SetWindowShown(TToolWindow::twDeck, true, true);
    deck->move(40, 40);
    deck->resize(narrow ? deck->minimumWidth() : 820, 560);
    const QString folder = QDir(QString::fromStdString(app.Config().AppFolder)).filePath("Decks");
    deck->OpenDeck(QDir(folder).filePath("Twilight Lodge.vdk"));
    TDeckSession &session = app.Context().DeckSession();
    const TDeckList &current = session.Deck();
    for (int i = 0; i < std::min(4, current.Deck.Count()); i += 2)
        session.AddToScratchPad(current.Deck[i]->Card);
    if (current.Deck.Count() > 1)
        session.SetDeckQuantity(current.Deck[1]->Card, 2);
    deck->ShowPage(TfmDeck::TPage(page));
    if (page == int(TfmDeck::TPage::Statistics))
        deck->Statistics()->SelectRow(6);
    deck->DeckGrid()->SelectRow(1);
    deck->raise();
    QTimer::singleShot(500, qApp, [deck, path] { FinishShot(SaveWidgetShot(deck, path)); });
    return true;
}
