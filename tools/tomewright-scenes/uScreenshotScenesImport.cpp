// Screenshot scenes of the deck import: "import" (the report of a forum list with lines
// that name no card or several), "import-octgn-ids" (the question before an OCTGN export of
// a deck with cards without id) and "import-readback" (an export that lost cards).
#include "app/uTomewrightApp.h"
#include "uScreenshot.h"

#include "app/uUiContext.h"
#include "app/ufmMain.h"
#include "deck/ufmDeckImport.h"
#include "uCardMethods.h"
#include "uDeckClasses.h"
#include "uDeckImport.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

#include <QApplication>
#include <QTimer>

#include <map>

namespace {

void GrabModal(const QString &path) {
    QTimer::singleShot(
        500, qApp, [path] { FinishShot(SaveWidgetShot(QApplication::activeModalWidget(), path)); });
}

// A forum post over the sample cards: three understood lines, one that names two different
// cards, one that names none, and a line of chatter.
std::string ForumPost(TCardDatabase &db) {
    std::string post = "Deck for Saturday \x96 comments welcome!\r\n\r\n[b]Characters[/b]\r\n";
    int taken = 0;
    for (const TCardInfoItem *card : db.DeckCards) {
        if (taken == 3)
            break;
        if (card->ReprintGroup < 0 && card->Subtitle.empty()) {
            post += std::to_string(3 - taken) + "x " + card->Title + "\r\n";
            ++taken;
        }
    }
    std::map<std::string, const TCardInfoItem *> seen;
    for (const TCardInfoItem *card : db.DeckCards) {
        const std::string title = TitleText(*card, false);
        auto it = seen.find(title);
        if (it != seen.end() &&
            (card->ReprintGroup < 0 || card->ReprintGroup != it->second->ReprintGroup)) {
            post += "1 " + title + "\r\n";
            break;
        }
        seen.emplace(title, card);
    }
    post += "2x The Card Nobody Printed\r\n";
    return post;
}

} // namespace

bool PlayImportScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    TUiContext &context = app.Context();
    TdmConfiguration &config = app.Config();
    if (scene == "import") {
        TfmDeckImport form(context, "forum-post.txt", ForumPost(*config.CardDatabase), app.Main());
        GrabModal(path);
        form.exec();
        return true;
    }
    if (scene == "import-octgn-ids") {
        // The first deck cards of the old extensions, which the sample conversion file
        // gives no id.
        TDeckList deck;
        for (TCardInfoItem *card : config.CardDatabase->DeckCards)
            if (deck.Deck.Count() < 6 && card->Extension < 12)
                deck.SetDeckQty(card, 1 + deck.Deck.Count() % 3);
        GrabModal(path);
        ConfirmOctgnEmptyIds(context, deck, app.Main());
        return true;
    }
    if (scene == "import-readback") {
        // Two printings of one card in a deck: the Lackey list names both by one title.
        TDeckList deck;
        std::map<std::string, TCardInfoItem *> seen;
        for (TCardInfoItem *card : config.CardDatabase->DeckCards) {
            const std::string title = TitleText(*card, false);
            auto it = seen.find(title);
            if (it != seen.end() && card->ReprintGroup >= 0 &&
                card->ReprintGroup == it->second->ReprintGroup && deck.Deck.Count() < 4) {
                deck.SetDeckQty(it->second, 2);
                deck.SetDeckQty(card, 1);
            }
            seen.emplace(title, card);
        }
        std::vector<std::string> lines;
        ExportLackey(deck, lines);
        TDeckExportOptions options;
        options.Format = TExportFormat::efLackeyText;
        options.Language = context.Language();
        const TExportReadBack readBack = ReadBackExport(
            deck, DeckExportBytes(lines, options.Format), options, *config.CardDatabase, nullptr);
        GrabModal(path);
        ShowExportReadBackReport(context, readBack, app.Main());
        return true;
    }
    return false;
}
