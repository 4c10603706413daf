// Screenshot scenes of the card text and picture windows and of the story browser:
//   "card-KIND-ZOOM"   the two card windows side by side showing the first card of a kind
//                      (character, support, event, conspiracy, story) at zoom 10 to 20;
//   "card-none"        the two windows with no card;
//   "stories", "stories-sorting", "stories-filters-N" (panel N, 0-2): the story browser.
#include "uScreenshotScenesDisplay.h"

#include "app/uTomewrightApp.h"
#include "app/ufmMain.h"
#include "browse/ufmStories.h"
#include "display/ufmCardDisplay.h"
#include "display/ufmCardImageDisplay.h"
#include "grid/uCardGrid.h"
#include "uCardConstants.h"
#include "uScreenshot.h"
#include "udmConfiguration.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace {

// Saves a picture of a part of the screen.
bool SaveScreenAreaShot(const QRect &area, const QString &path) {
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path, "PNG");
}

const TCardInfoItem *FirstCardOfType(const TCardDatabase &database, int type) {
    const TCardList &list = type == TCardType::ctStory ? database.StoryCards : database.DeckCards;
    // A card with some text and a subtitle or icons where there is one: it shows more.
    const TCardInfoItem *first = nullptr;
    for (const TCardInfoItem *card : list) {
        if (card->CardType != type)
            continue;
        if (!first)
            first = card;
        if (!card->GameText.empty() && !card->Erratum.empty() && !card->Icons.empty())
            return card;
    }
    return first;
}

void PlayCardScene(TTomewrightApp &app, const QStringList &parts, const QString &path) {
    static const std::pair<const char *, int> kinds[] = {
        {"character", TCardType::ctCharacter}, {"support", TCardType::ctSupport},
        {"event", TCardType::ctEvent},         {"conspiracy", TCardType::ctConspiracy},
        {"story", TCardType::ctStory},
    };
    TfmMain *main = app.Main();
    TfmCardDisplay *text = app.CardDisplay();
    TfmCardImageDisplay *picture = app.CardImageDisplay();
    main->SetWindowShown(TToolWindow::twCardText, true, true);
    main->SetWindowShown(TToolWindow::twCardPics, true, true);
    text->SetErratumVisible(true);
    text->move(20, 20);
    picture->move(20 + text->width() + 12, 20);
    picture->SetZoom(parts.value(2, "10").toInt());
    const TCardInfoItem *card = nullptr;
    for (const auto &[name, type] : kinds)
        if (parts.value(1) == QLatin1String(name))
            card = FirstCardOfType(*app.Config().CardDatabase, type);
    main->ShowCurrentCard(card);
    picture->RefreshPicture();
    QTimer::singleShot(500, qApp, [text, picture, path] {
        // Both windows in one picture: the area around them on the screen.
        const QRect area =
            text->frameGeometry().united(picture->frameGeometry()).adjusted(-8, -8, 8, 8);
        FinishShot(SaveScreenAreaShot(area, path));
    });
}

void PlayStoriesScene(TTomewrightApp &app, const QStringList &parts, const QString &path) {
    TfmStories *stories = app.Stories();
    app.Main()->SetWindowShown(TToolWindow::twStories, true, true);
    stories->move(40, 40);
    stories->resize(820, 560);
    // Two stories in the deck, so that both the add and the remove buttons are in view.
    TdmConfiguration &config = app.Config();
    if (config.CurrentDeck)
        for (int i : {0, 3})
            if (i < config.CardDatabase->StoryCards.Count())
                config.CurrentDeck->AddStory(config.CardDatabase->StoryCards[i]);
    stories->RefreshList();
    stories->Grid()->setFocus();
    stories->Grid()->SelectRow(2);
    if (parts.value(1) == "sorting") {
        stories->ShowPage(TfmStories::TPage::Sorting);
    } else if (parts.value(1) == "filters") {
        stories->ShowPage(TfmStories::TPage::Filters);
        stories->ShowFilterPanel(TfmStories::TPanel(parts.value(2).toInt()));
    }
    stories->raise();
    QTimer::singleShot(500, qApp, [stories, path] { FinishShot(SaveWidgetShot(stories, path)); });
}

} // namespace

bool PlayDisplayScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    const QStringList parts = scene.split('-');
    if (parts.value(0) == "card") {
        PlayCardScene(app, parts, path);
        return true;
    }
    if (parts.value(0) == "stories") {
        PlayStoriesScene(app, parts, path);
        return true;
    }
    return false;
}
