#include "app/uTomewrightApp.h"
#include "app/uFileDrop.h"

#include "app/uInterfaceLocale.h"
#include "app/uShortcutHelp.h"
#include "app/uUiContext.h"
#include "app/ufmMain.h"
#include "browse/ufmCards.h"
#include "browse/ufmStories.h"
#include "deck/uDeckSession.h"
#include "deck/ufmDeck.h"
#include "deck/ufmDeckDrawer.h"
#include "deck/ufmDeckFinder.h"
#include "deck/ufmPrintPreview.h"
#include "display/ufmCardDisplay.h"
#include "display/ufmCardImageDisplay.h"
#include "settings/ufmCollection.h"
#include "settings/ufmOptions.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "ufmProgress.h"
#include "widgets/uBitmapCache.h"
#include "widgets/ufmMessageDlg.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>

void InitApplicationObject() {
    QApplication::setApplicationName(QStringLiteral("Tomewright"));
    QApplication::setApplicationDisplayName(ApplicationTitle());
    QApplication::setQuitOnLastWindowClosed(false);
}

TTomewrightApp::TTomewrightApp(std::string appFolder)
    : TTomewrightApp(std::make_unique<TdmConfiguration>(std::move(appFolder))) {}

namespace {

// Swallows the user's input to every window (keys, clicks, wheel, drops, context menus)
// while the card data load: nothing the user could start may reach the cards before then.
class TInputHold final : public QObject {
  public:
    TInputHold() {
        qApp->installEventFilter(this);
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~TInputHold() override { QGuiApplication::restoreOverrideCursor(); }
    TInputHold(const TInputHold &) = delete;
    TInputHold &operator=(const TInputHold &) = delete;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

TTomewrightApp::TTomewrightApp(std::unique_ptr<TdmConfiguration> config, TStartUp startUp)
    : m_config(std::move(config)) {
    InitApplicationObject();
    // The configuration module has only read the file so far: whether it exists tells the very
    // first start, in the program folder or in the user's configuration folder.
    const std::string iniName = m_config->IniPath.substr(m_config->IniPath.find_last_of('/') + 1);
    m_firstStart = !FileExists(m_config->Paths.ReadPath(iniName));
    m_locale = std::make_unique<TInterfaceLocale>();
    m_locale->Apply(m_config->Language);
    m_progress = std::make_unique<TfmProgress>();
    m_bitmaps = std::make_unique<TBitmapCache>();
    // The card data load while the windows are built: none of them reads the cards before the
    // start-up has ended (shown first, they show empty lists until then).
    m_progress->SetColorManager(m_config->ColorManager.get());
    m_context = std::make_unique<TUiContext>(*m_config, *m_bitmaps);
    m_main = std::make_unique<TfmMain>(*m_context);
    TfmMain *main = m_main.get();
    m_cardDisplay = std::make_unique<TfmCardDisplay>(*m_context, main);
    m_cardImageDisplay = std::make_unique<TfmCardImageDisplay>(*m_context, main);
    m_deck = std::make_unique<TfmDeck>(*m_context, main);
    m_cards = std::make_unique<TfmCards>(*m_context, main);
    m_stories = std::make_unique<TfmStories>(*m_context, main);
    if (startUp == TStartUp::ShowFirst) {
        // The windows show while the cards load; the load's end is handed to this thread.
        // A load that fails ends the program anyway, so the first start's layout is shown.
        m_cardsLoading = true;
        m_inputHold = std::make_unique<TInputHold>();
        m_deck->SetAwaitingCards(true);
        m_main->SetFirstStart(m_firstStart);
        QObject *receiver = m_main.get();
        m_config->WhenCardDataLoaded([this, receiver] {
            QMetaObject::invokeMethod(
                receiver, [this] { CardDataLoaded(); }, Qt::QueuedConnection);
        });
    } else {
        m_config->FinishStartUp(*this);
        m_main->SetFirstStart(m_firstStart && !m_terminate);
    }
    m_shortcutHelp = std::make_unique<TShortcutHelp>(*m_context, main);
    ConnectWindows();
}

void TTomewrightApp::CardDataLoaded() {
    if (!m_cardsLoading)
        return;
    m_progress->Hide();
    // The messages of the start-up take the user's answer.
    m_inputHold.reset();
    // The load has ended: this only reports what went wrong and sorts the browsers' lists.
    m_config->FinishStartUp(*this);
    m_cardsLoading = false;
    if (m_terminate) {
        // As after a start-up that waited: the program ends, writing nothing.
        QCoreApplication::exit(0);
        return;
    }
    if (m_listsPending)
        FillLists();
    m_deck->SetAwaitingCards(false);
    if (m_deckPending)
        OpenStartupDeck();
    m_listsPending = m_deckPending = false;
}

TTomewrightApp::~TTomewrightApp() {
    // A load still running must not hand its end to the windows freed below.
    m_config->WhenCardDataLoaded(nullptr);
    m_inputHold.reset();
    m_shortcutHelp.reset();
    m_deckFinder.reset();
    m_stories.reset();
    m_cards.reset();
    m_deck.reset();
    m_cardImageDisplay.reset();
    m_cardDisplay.reset();
    m_progress.reset();
    m_main.reset();
    m_context.reset();
    m_config.reset();
    m_bitmaps.reset();
    m_locale.reset();
}

void TTomewrightApp::ConnectWindows() {
    TfmMain *main = m_main.get();
    // Qt's own texts and the formats of dates follow the interface language.
    QObject::connect(m_context.get(), &TUiContext::LanguageChanged, main,
                     [this](int language) { m_locale->Apply(language); });
    std::array<TToolForm *, ToolWindowCount> forms{};
    forms[TToolWindow::twCards] = m_cards.get();
    forms[TToolWindow::twStories] = m_stories.get();
    forms[TToolWindow::twDeck] = m_deck.get();
    forms[TToolWindow::twCardText] = m_cardDisplay.get();
    forms[TToolWindow::twCardPics] = m_cardImageDisplay.get();
    main->SetToolWindows(forms, m_cardDisplay.get());
    // A deck or a list dropped on any window goes to the deck editor, which is shown.
    auto *drop = new TFileDrop(*m_context, main);
    drop->Watch(main);
    for (TToolForm *form : forms)
        if (form)
            drop->Watch(form);
    QObject::connect(drop, &TFileDrop::OpenRequested, main, [this, main](const QString &path) {
        main->SetWindowShown(TToolWindow::twDeck, true, true);
        m_deck->OpenDeckAfterQuery(path);
    });
    QObject::connect(drop, &TFileDrop::ImportRequested, main, [this, main](const QString &path) {
        main->SetWindowShown(TToolWindow::twDeck, true, true);
        m_deck->ImportFileAfterQuery(path);
    });

    TfmCards *cards = m_cards.get();
    TfmStories *stories = m_stories.get();
    TfmDeck *deck = m_deck.get();
    QObject::connect(main, &TfmMain::ToolWindowsRestored, main, [this] {
        if (m_cardsLoading)
            m_listsPending = true;
        else
            FillLists();
    });
    QObject::connect(main, &TfmMain::CollectionClosed, main, [cards, stories] {
        stories->RefreshList();
        cards->RefreshList();
    });
    // The new deck is started before anything else that waits for the first show.
    // A deck file named on the command line takes the new deck's place; when it cannot be read
    // the editor says so and starts a new deck.
    QObject::connect(main, &TfmMain::FirstShown, deck, [this] {
        if (m_cardsLoading)
            m_deckPending = true;
        else
            OpenStartupDeck();
    });
    main->CloseQuery = [deck] { return deck->CloseQuery(); };
    // The collection and options windows are created when needed and released when closed.
    TUiContext *context = m_context.get();
    main->CollectionRunner = [context, main] {
        TfmCollection collection(*context, main);
        collection.Execute();
    };
    main->OptionsRunner = [context, main] {
        TfmOptions options(*context, main);
        return options.Execute();
    };
    QObject::connect(cards, &TfmCards::CurrentCardChanged, main, &TfmMain::ShowCurrentCard);
    QObject::connect(stories, &TfmStories::CurrentCardChanged, main, &TfmMain::ShowCurrentCard);
    QObject::connect(deck, &TfmDeck::CurrentCardChanged, main, &TfmMain::ShowCurrentCard);
    // The browsers edit the deck through the deck session and refresh their deck counts
    // after every change to it, whoever made it.
    TDeckSession &session = m_context->DeckSession();
    cards->SetDeckEditing(&session);
    stories->SetDeckEditing(&session);
    QObject::connect(&session, &TDeckSession::DeckChanged, cards,
                     [cards] { cards->RefreshDeckCounts(); });
    QObject::connect(&session, &TDeckSession::DeckChanged, stories,
                     [stories] { stories->RefreshDeckCounts(); });
    // The grids sharing a column layout follow a change made in any of them.
    QObject::connect(cards, &TfmCards::GridLayoutChanged, deck, [deck] { deck->RefreshHeaders(); });
    QObject::connect(stories, &TfmStories::GridLayoutChanged, deck,
                     [deck] { deck->RefreshHeaders(); });
    QObject::connect(deck, &TfmDeck::GridLayoutChanged, cards,
                     [cards] { cards->RefreshHeaders(); });
    QObject::connect(deck, &TfmDeck::StoriesGridLayoutChanged, stories,
                     [stories] { stories->RefreshHeaders(); });
    TfmCardImageDisplay *pictures = m_cardImageDisplay.get();
    QObject::connect(m_cardDisplay.get(), &TfmCardDisplay::CardChanged, pictures,
                     &TfmCardImageDisplay::SetCard);
    // The deck editor's commands that open windows of their own.
    QObject::connect(deck, &TfmDeck::SampleDrawRequested, deck, [this, deck, main](int page) {
        TfmDeckDrawer::Execute(*m_context, m_context->DeckSession().Deck(), page, deck,
                               [main](const TCardInfoItem *card) { main->ShowCurrentCard(card); });
    });
    QObject::connect(deck, &TfmDeck::PrintRequested, deck, [this, deck] {
        ShowDeckPrintout(*m_context, m_context->DeckSession().Deck(), deck);
    });
    QObject::connect(deck, &TfmDeck::DeckFinderRequested, deck, [this] { ShowDeckFinder(); });
}

void TTomewrightApp::FillLists() {
    // When both browsers are in view, the story browser, filled last, shows its card: the
    // card browser's would only be drawn to be replaced at once.
    m_cards->RefreshList(!m_stories->isVisible());
    m_stories->RefreshList();
}

void TTomewrightApp::OpenStartupDeck() {
    if (m_startupDeck.empty())
        m_deck->NewDeck();
    else
        m_deck->OpenDeck(QFile::decodeName(QByteArray::fromStdString(m_startupDeck)));
}

TfmDeckFinder *TTomewrightApp::DeckFinder() {
    if (!m_deckFinder) {
        m_deckFinder = std::make_unique<TfmDeckFinder>(*m_context, m_main.get());
        // The finder copies into the current deck and shows the card of its preview.
        TfmDeck *deck = m_deck.get();
        m_deckFinder->SetDeckEditing(&m_context->DeckSession());
        QObject::connect(m_deckFinder.get(), &TfmDeckFinder::OpenDeckRequested, deck,
                         &TfmDeck::OpenDeckAfterQuery);
        QObject::connect(m_deckFinder.get(), &TfmDeckFinder::NotesCopyRequested, deck,
                         &TfmDeck::SetNotes);
        // The finder numbers the fields as the deck file orders them; the editor as its
        // information page does.
        QObject::connect(m_deckFinder.get(), &TfmDeckFinder::FieldCopyRequested, deck,
                         [deck](int field, const QString &value) {
                             static constexpr int PageField[] = {3, 4, 0, 6, 2, 7, 8, 1, 5};
                             if (field >= 0 && field < int(std::size(PageField)))
                                 deck->SetInformationField(PageField[field], value);
                         });
        QObject::connect(m_deckFinder.get(), &TfmDeckFinder::CurrentCardChanged, m_main.get(),
                         &TfmMain::ShowCurrentCard);
    }
    return m_deckFinder.get();
}

void TTomewrightApp::ShowDeckFinder() {
    DeckFinder()->Execute();
}

void TTomewrightApp::Show() {
    m_main->show();
    // A load held until the windows are shown begins now.
    m_config->ReleaseCardDataLoad();
    if (!m_cardsLoading)
        return;
    // The progress window keeps its rule: it appears only when the load lasts past its
    // delay, counted from here.
    const int language = m_config->Language;
    m_progress->SetCaption(Msg(TMsg::msgLoadingCaption, language));
    m_progress->SetText(Msg(TMsg::msgLoadingCards, language), 0); // lets events run
    if (!m_cardsLoading)
        return;
    m_progress->Show();
    QTimer::singleShot(TfmProgress::DefaultShowDelay, m_progress.get(), [this, language] {
        if (m_cardsLoading)
            m_progress->SetText(Msg(TMsg::msgLoadingCards, language), 0);
    });
}

void TTomewrightApp::ShowStartupMessage(int message, int language) {
    MessageDialog(std::string(), Msg(message, language), mbOKOnly, TMsgDlgType::mtError, language);
}

void TTomewrightApp::ShowLoadError(const std::string &text, int language) {
    MessageDialog(std::string(), text, mbOKOnly, TMsgDlgType::mtError, language);
}

void TTomewrightApp::RequestTerminate() {
    m_terminate = true;
}

ICardLoadProgress *TTomewrightApp::Progress() {
    return m_progress.get();
}
