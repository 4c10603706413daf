// The program object of Tomewright: owns the run (the configuration module, the glyph cache,
// the run context and every window), creates them in their fixed order, connects the windows'
// signals, offers the start-up's visual services to the configuration module, and destroys
// everything in order at the end. Nothing of the run lives outside this object.
#pragma once

#include "udmConfiguration.h"

#include <memory>
#include <string>

class QObject;
class TBitmapCache;
class TUiContext;
class TfmMain;
class TfmProgress;
class TfmCards;
class TfmStories;
class TfmDeck;
class TfmCardDisplay;
class TfmCardImageDisplay;
class TfmDeckFinder;
class TInterfaceLocale;
class TShortcutHelp;

class TTomewrightApp : public IConfigurationHost {
  public:
    // Creates the progress window, the glyph cache, the configuration module (which reads the
    // configuration and loads the data files of appFolder), then the windows.
    explicit TTomewrightApp(std::string appFolder);
    // How the windows meet the card data load begun without a host.
    enum class TStartUp {
        // The constructor waits for the card data: the windows show with their lists.
        WaitForCards,
        // The windows show at once, the lists empty, and take no input until the cards have
        // loaded; then the lists are filled and the start-up deck is opened.
        ShowFirst
    };
    // Takes over a configuration whose start-up began without a host (see TdmConfiguration).
    explicit TTomewrightApp(std::unique_ptr<TdmConfiguration> config,
                            TStartUp startUp = TStartUp::WaitForCards);
    // Destroys the windows, then the configuration module and the glyph cache.
    ~TTomewrightApp() override;
    TTomewrightApp(const TTomewrightApp &) = delete;
    TTomewrightApp &operator=(const TTomewrightApp &) = delete;

    // Shows the main window; its first show restores the tool windows.
    void Show();
    // A deck file to open at start-up in place of the new deck (empty: a new deck).
    void SetStartupDeck(const std::string &path) { m_startupDeck = path; }
    // The start-up asked to end (a missing or damaged card list): the program shows its main window
    // for an instant and ends without running its event loop, so nothing is written.
    bool TerminateRequested() const { return m_terminate; }
    // True while the windows wait for the card data (TStartUp::ShowFirst).
    bool CardsLoading() const { return m_cardsLoading; }

    // The objects of the run.
    TdmConfiguration &Config() const { return *m_config; }
    TBitmapCache &Bitmaps() const { return *m_bitmaps; }
    TUiContext &Context() const { return *m_context; }
    TfmMain *Main() const { return m_main.get(); }
    // True when no configuration file existed when the program started.
    bool FirstStart() const { return m_firstStart; }
    // F1's shortcut lists.
    TShortcutHelp &ShortcutHelp() const { return *m_shortcutHelp; }
    TfmProgress *ProgressWindow() const { return m_progress.get(); }
    TfmCards *Cards() const { return m_cards.get(); }
    TfmStories *Stories() const { return m_stories.get(); }
    TfmDeck *Deck() const { return m_deck.get(); }
    TfmCardDisplay *CardDisplay() const { return m_cardDisplay.get(); }
    TfmCardImageDisplay *CardImageDisplay() const { return m_cardImageDisplay.get(); }
    // The deck finder, created at its first use (not at start-up).
    TfmDeckFinder *DeckFinder();
    // Runs the deck finder modally over the main window.
    void ShowDeckFinder();

    // The start-up's visual services.
    void ShowStartupMessage(int message, int language) override;
    void ShowLoadError(const std::string &text, int language) override;
    void RequestTerminate() override;
    ICardLoadProgress *Progress() override;

  private:
    void ConnectWindows();
    // The browsers fill their lists; the new deck or the start-up deck opens.
    void FillLists();
    void OpenStartupDeck();
    // The card data have loaded (TStartUp::ShowFirst): ends the start-up, then does what the
    // first show left for the cards.
    void CardDataLoaded();

    bool m_terminate = false;
    bool m_cardsLoading = false;
    bool m_listsPending = false;
    bool m_deckPending = false;
    // Holds back the user's input while the card data load (TStartUp::ShowFirst).
    std::unique_ptr<QObject> m_inputHold;
    bool m_firstStart = false;
    std::string m_startupDeck;
    std::unique_ptr<TfmProgress> m_progress;
    std::unique_ptr<TBitmapCache> m_bitmaps;
    std::unique_ptr<TdmConfiguration> m_config;
    std::unique_ptr<TUiContext> m_context;
    std::unique_ptr<TfmMain> m_main;
    std::unique_ptr<TfmCardDisplay> m_cardDisplay;
    std::unique_ptr<TfmCardImageDisplay> m_cardImageDisplay;
    std::unique_ptr<TfmDeck> m_deck;
    std::unique_ptr<TfmCards> m_cards;
    std::unique_ptr<TfmStories> m_stories;
    std::unique_ptr<TfmDeckFinder> m_deckFinder;
    std::unique_ptr<TInterfaceLocale> m_locale;
    std::unique_ptr<TShortcutHelp> m_shortcutHelp;
};

// The application title, "Merrask Deck Builder", given to the application object.
void InitApplicationObject();
