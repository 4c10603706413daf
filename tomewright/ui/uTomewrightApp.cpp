/*
 * Builds and tears down the program's objects in a fixed order. First come the progress window and
 * glyph cache, then the configuration module with this object as its host. After them come the UI
 * context, the deck editing, the main window and the five tool windows parented to it.
 * ConnectWindows then gives the tool windows to the main window and wires the signals and
 * callbacks that keep the lists, deck counts and card picture in step. The host services show
 * start-up messages, record a terminate request and expose the progress window.
 */
#include "uTomewrightApp.h"

#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uBitmapCache.h"
#include "uDeckEditing.h"
#include "uTextBridge.h"
#include "uUiContext.h"
#include "ufmCardDisplay.h"
#include "ufmCardImageDisplay.h"
#include "ufmCards.h"
#include "ufmCollection.h"
#include "ufmDeck.h"
#include "ufmMain.h"
#include "ufmMessageDlg.h"
#include "ufmOptions.h"
#include "ufmProgress.h"
#include "ufmStories.h"

#include <QApplication>

void InitApplicationObject() {
    QApplication::setApplicationName(QStringLiteral("Tomewright"));
    QApplication::setApplicationDisplayName(ApplicationTitle());
    // Closing the last window does not by itself end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
}

TTomewrightApp::TTomewrightApp(std::string appFolder) {
    InitApplicationObject();
    m_progress = std::make_unique<TfmProgress>();
    m_bitmaps = std::make_unique<TBitmapCache>();
    // The configuration module gets *this as its host, so it can reach ShowStartupMessage,
    // ShowLoadError, RequestTerminate and Progress. The progress window is already built by then.
    m_config = std::make_unique<TdmConfiguration>(std::move(appFolder), *this);
    // The colour manager only exists once the configuration module does, so the progress window
    // gets it here.
    m_progress->SetColorManager(m_config->ColorManager.get());
    m_context = std::make_unique<TUiContext>(*m_config, *m_bitmaps);
    m_deckEditing = std::make_unique<TCurrentDeckEditing>(*m_config);
    m_main = std::make_unique<TfmMain>(*m_context);
    TfmMain *main = m_main.get();
    m_cardDisplay = std::make_unique<TfmCardDisplay>(*m_context, main);
    m_cardImageDisplay = std::make_unique<TfmCardImageDisplay>(*m_context, main);
    m_deck = std::make_unique<TfmDeck>(*m_context, main);
    m_cards = std::make_unique<TfmCards>(*m_context, main);
    m_stories = std::make_unique<TfmStories>(*m_context, main);
    ConnectWindows();
}

// Each tool window is destroyed before the main window, its Qt parent. A deleted child leaves its
// parent's child list, so the main window does not delete it again. The context, configuration and
// cache go last, after every window that refers to them.
TTomewrightApp::~TTomewrightApp() {
    m_stories.reset();
    m_cards.reset();
    m_deck.reset();
    m_cardImageDisplay.reset();
    m_cardDisplay.reset();
    m_progress.reset();
    m_main.reset();
    m_deckEditing.reset();
    m_context.reset();
    m_config.reset();
    m_bitmaps.reset();
}

void TTomewrightApp::ConnectWindows() {
    TfmMain *main = m_main.get();
    // The array is indexed by TToolWindow, so each slot holds the form of that kind.
    std::array<TToolForm *, ToolWindowCount> forms{};
    forms[TToolWindow::twCards] = m_cards.get();
    forms[TToolWindow::twStories] = m_stories.get();
    forms[TToolWindow::twDeck] = m_deck.get();
    forms[TToolWindow::twCardText] = m_cardDisplay.get();
    forms[TToolWindow::twCardPics] = m_cardImageDisplay.get();
    main->SetToolWindows(forms, m_cardDisplay.get());

    TfmCards *cards = m_cards.get();
    TfmStories *stories = m_stories.get();
    TfmDeck *deck = m_deck.get();
    const auto refreshLists = [cards, stories] {
        cards->RefreshList();
        stories->RefreshList();
    };
    QObject::connect(main, &TfmMain::ToolWindowsRestored, main, refreshLists);
    QObject::connect(main, &TfmMain::CollectionClosed, main, [cards, stories] {
        stories->RefreshList();
        cards->RefreshList();
    });
    // The new deck is started before anything else that waits for the first show.
    QObject::connect(main, &TfmMain::FirstShown, deck, [deck] { deck->NewDeck(); });
    // Closing the main window asks the deck window first and follows its answer.
    main->CloseQuery = [deck] { return deck->CloseQuery(); };
    // The collection and options windows are created when needed and released when closed.
    TUiContext *context = m_context.get();
    // The collection window lives on the stack for one Execute call and is destroyed when that
    // call returns.
    main->CollectionRunner = [context, main] {
        TfmCollection collection(*context, main);
        collection.Execute();
    };
    main->OptionsRunner = [context, main] {
        TfmOptions options(*context, main);
        // A language chosen in the options window reaches the main window while the dialog is
        // still open.
        QObject::connect(&options, &TfmOptions::LanguageChanged, main, &TfmMain::SetLanguage);
        return options.Execute();
    };
    QObject::connect(cards, &TfmCards::CurrentCardChanged, main, &TfmMain::ShowCurrentCard);
    // Until the deck editor carries the editing operations, they go to the current deck.
    cards->SetDeckEditing(m_deckEditing.get());
    // Any deck change repaints the browser's action cells, so the counts shown follow the deck.
    QObject::connect(m_deckEditing.get(), &TCurrentDeckEditing::DeckChanged, cards,
                     [cards] { cards->RefreshDeckCounts(); });
    TfmCardImageDisplay *pictures = m_cardImageDisplay.get();
    QObject::connect(m_cardDisplay.get(), &TfmCardDisplay::CardChanged, pictures,
                     [pictures] { pictures->RefreshPicture(); });
}

void TTomewrightApp::Show() {
    m_main->show();
}

void TTomewrightApp::ShowStartupMessage(int message, int language) {
    // The message is shown in the language passed in, not the context's language, with an empty
    // caption.
    MessageDialog(std::string(), Msg(message, language), mbOKOnly, TMsgDlgType::mtError, language);
}

void TTomewrightApp::ShowLoadError(const std::string &text, int language) {
    MessageDialog(std::string(), text, mbOKOnly, TMsgDlgType::mtError, language);
}

void TTomewrightApp::RequestTerminate() {
    // Only records the request; TerminateRequested reads it back.
    m_terminate = true;
}

ICardLoadProgress *TTomewrightApp::Progress() {
    return m_progress.get();
}
