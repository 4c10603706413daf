#include "uScreenshotScenesDeckWindows.h"

#include "app/uTomewrightApp.h"
#include "app/uUiContext.h"
#include "app/ufmMain.h"
#include "deck/uDeckExportCommand.h"
#include "deck/ufmDeckCheck.h"
#include "deck/ufmDeckSorting.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uScreenshot.h"
#include "uSortClasses.h"
#include "udmConfiguration.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// The sample deck of the installation's deck folder with the preferred file name, else the
// first by path, loaded as the current deck; false when there is none or it does not load.
bool LoadSampleDeck(TTomewrightApp &app, const QString &preferred) {
    TdmConfiguration &config = app.Config();
    const QString folder = QFile::decodeName(WithTrailingSeparator(config.AppFolder).c_str()) +
                           QStringLiteral("Decks");
    QStringList decks;
    QDirIterator it(folder, {QStringLiteral("*.vdk")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        decks << it.next();
    std::sort(decks.begin(), decks.end());
    const auto chosen = std::find_if(decks.begin(), decks.end(), [&](const QString &deck) {
        return deck.endsWith(QLatin1Char('/') + preferred);
    });
    if (chosen != decks.end())
        decks.move(chosen - decks.begin(), 0);
    if (decks.isEmpty()) {
        std::fprintf(stderr, "screenshot: no sample deck in %s\n", qPrintable(folder));
        return false;
    }
    try {
        config.CurrentDeck->LoadFromFile(QFile::encodeName(decks.first()).toStdString(),
                                         *config.CardDatabase, config.Language);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "screenshot: %s\n", e.what());
        return false;
    }
    return true;
}

// Grabs the modal window on top once it has painted, then ends the program.
void GrabModalSoon(const QString &path) {
    QTimer::singleShot(
        400, qApp, [path] { FinishShot(SaveWidgetShot(QApplication::activeModalWidget(), path)); });
}

} // namespace

bool PlayDeckWindowsScene(TTomewrightApp &app, const QString &scene, const QString &path) {
    if (scene != QLatin1String("deck-sorting") && scene != QLatin1String("deck-export") &&
        scene != QLatin1String("deck-check"))
        return false;
    // The check shows a deck that breaks a rule or two, with its cards listed.
    const QString preferred = scene == QLatin1String("deck-check")
                                  ? QStringLiteral("Four of a Kind.vdk")
                                  : QStringLiteral("Agency Dragnet.vdk");
    if (!LoadSampleDeck(app, preferred)) {
        FinishShot(false);
        return true;
    }
    TUiContext &context = app.Context();
    TDeckList &deck = *app.Config().CurrentDeck;
    GrabModalSoon(path);
    if (scene == QLatin1String("deck-sorting")) {
        // An order in use (a fresh installation has four empty levels).
        TDeckSortEngine &engine = app.Config().DeckSortEngine();
        const uint8_t keys[] = {TSortKey::skFaction, TSortKey::skType, TSortKey::skCost,
                                TSortKey::skTitle};
        for (int level = 0; level < 4; ++level) {
            engine.SetKey(level, keys[level]);
            engine.SetDirection(level, level == 2 ? TSortDirection::sdDescending
                                                  : TSortDirection::sdAscending);
        }
        TfmDeckSorting::Execute(context, app.Main());
    } else if (scene == QLatin1String("deck-export")) {
        // Delimited text with a custom separator: every group of the window in view.
        app.Config().Format = TExportFormat::efText;
        app.Config().TextSeparator = TExportSeparator::esCustom;
        RunDeckExport(context, deck, app.Main());
    } else {
        TfmDeckCheck::Execute(context, deck, app.Main());
    }
    return true;
}
