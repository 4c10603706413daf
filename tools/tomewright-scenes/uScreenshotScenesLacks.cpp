// Screenshot scenes of the deck reports: "deck-lacks" (what the collection lacks to build a
// deck of the sample cards) and "deck-compare" (a deck changed since its saved file).
#include "app/uTomewrightApp.h"
#include "uScreenshot.h"

#include "app/uUiContext.h"
#include "app/ufmMain.h"
#include "deck/uSavedFileDifferences.h"
#include "deck/ufmDeckImport.h"
#include "settings/ufmCollection.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "udmConfiguration.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

void GrabModal(const QString &path) {
    QTimer::singleShot(
        500, qApp, [path] { FinishShot(SaveWidgetShot(QApplication::activeModalWidget(), path)); });
}

// A few draw-deck cards of the sample list, one to three copies each, and two stories.
void FillDeck(TDeckList &deck, TCardDatabase &db, int cards) {
    for (TCardInfoItem *card : db.DeckCards)
        if (deck.Deck.Count() < cards)
            deck.SetDeckQty(card, 1 + deck.Deck.Count() % 3);
    for (TCardInfoItem *card : db.StoryCards)
        if (deck.Stories.Count() < 2)
            deck.AddStory(card);
}

} // namespace

bool PlayLacksScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    TUiContext &context = app.Context();
    TCardDatabase &db = *app.Config().CardDatabase;
    if (scene == "deck-lacks") {
        TDeckList deck;
        FillDeck(deck, db, 8);
        // The collection holds one copy of every other card.
        for (int i = 0; i < deck.Deck.Count(); i += 2)
            deck.Deck[i]->Card->Collection.Owned = 1;
        GrabModal(path);
        ShowCollectionLacks(context, deck, app.Main());
        return true;
    }
    if (scene == "deck-compare") {
        TDeckList deck;
        FillDeck(deck, db, 5);
        deck.SaveToFile((QDir::tempPath() + "/tomewright-compare-scene.vdk").toStdString());
        deck.SetDeckQty(deck.Deck[0]->Card, 3);
        deck.RemoveFromDeck(deck.Deck[1]->Card);
        for (TCardInfoItem *card : db.DeckCards)
            if (deck.Deck.IndexOfID(card->ID) < 0) {
                deck.SetDeckQty(card, 2);
                break;
            }
        deck.RemoveStory(deck.Stories[0]->Card);
        deck.SetDomainsType(1, db);
        GrabModal(path);
        ShowSavedFileDifferences(context, deck, app.Main());
        std::remove(deck.FileName.c_str());
        return true;
    }
    return false;
}
