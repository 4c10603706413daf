#include "app/ufmMain.h"
#include "app/uGuideWindow.h"
#include "app/uUiLog.h"
#include "deck/uQuickAdd.h"

#include "app/uWindowLayout.h"

#include "app/uUiContext.h"
#include "app/ufmAbout.h"
#include "display/ufmCardDisplay.h"
#include "display/ufmCardImageDisplay.h"
#include "uAppClasses.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uCardClasses.h"
#include "uCardConstants.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

const char *const kWindowWords[ToolWindowCount] = {"CARDS", "STORIES", "DECK", "CARDTEXT",
                                                   "CARDPICS"};

// Where the first steps are remembered: whether the user has opened the card browser and the
// deck editor once each.
const char *const kFirstStepsSection = "FirstSteps";

// The text of an action, named after what it does: the hint of its button without the
// shortcut that ends it ("Deck screen  (Ctrl+Alt+D)"), or a message of its own.
struct TActionText {
    const char *Action;
    int Message;
};
const TActionText kActionTexts[] = {{"ACTCards", 245},
                                    {"ACTStories", 244},
                                    {"ACTDeck", 246},
                                    {"ACTCardText", 250},
                                    {"ACTCardPics", 251},
                                    {"ACTCollection", 247},
                                    {"ACTOptions", 248},
                                    {"ACTAbout", 249},
                                    {"ACTResetLayout", TMsg::msgResetLayoutCommand},
                                    {"ACTMainToTop", TMsg::msgMainToTopCommand},
                                    {"ACTQuickAdd", TMsg::msgQuickAddCaption}};

QString WithoutShortcut(QString hint) {
    const qsizetype open = hint.lastIndexOf(QLatin1String("(Ctrl+"));
    if (open > 0 && hint.endsWith(')'))
        hint.truncate(open);
    return hint.trimmed();
}

// The picture of a main menu button: "MAIN_MENU_<word>_UP" or "_DOWN".
const QPixmap &MenuPicture(const TBitmapCache &bitmaps, const char *word, bool down) {
    return bitmaps.Bitmap(std::string("MAIN_MENU_") + word + (down ? "_DOWN" : "_UP"));
}

} // namespace

TfmMain::TfmMain(TUiContext &context, QWidget *parent)
    : TBorderlessForm(parent, TKind::Window), m_context(context) {
    SetColorManager(&context.Colors());
    setObjectName("fmMain");
    setWindowTitle(ApplicationTitle());
    SetClientSize(544, 146);

    // Title bar.
    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->setGeometry(3, 3, 538, 26);
    m_titleBar->SetCaptionMargins(6, 538 - 370 + 4);
    m_titleBar->Caption()->setObjectName("LAMainCaption");
    m_english = NewHintButton(m_titleBar, "SBEnglish", QRect(370, 1, 36, 24), 197);
    m_french = NewHintButton(m_titleBar, "SBFrench", QRect(408, 1, 36, 24), 198);
    m_minimize = NewHintButton(m_titleBar, "SBMinimize", QRect(486, 1, 24, 24), 242);
    m_close = NewHintButton(m_titleBar, "SBClose", QRect(512, 1, 24, 24), 243);
    connect(m_english, &QAbstractButton::clicked, this,
            [this] { m_context.SetLanguage(LANG_ENGLISH); });
    connect(m_french, &QAbstractButton::clicked, this,
            [this] { m_context.SetLanguage(LANG_FRENCH); });
    // The tool windows follow the run's language and colours by themselves (TToolForm).
    connect(&m_context, &TUiContext::LanguageChanged, this, [this] {
        UpdateLanguageButtons();
        ApplyLanguage();
    });
    connect(&m_context, &TUiContext::ColorsChanged, this, [this] { ApplyColors(); });
    connect(m_minimize, &QAbstractButton::clicked, this, [this] { showMinimized(); });
    connect(m_close, &QAbstractButton::clicked, this, [this] { close(); });

    // Menu bar.
    m_menuBar = new TEZTexturePanel(this);
    m_menuBar->setObjectName("PAMenuBar");
    m_menuBar->SetBevelOuter(TBevelCut::bvNone);
    m_menuBar->setGeometry(3, 29, 538, 90);
    m_windowButtons[TToolWindow::twCards] =
        NewHintButton(m_menuBar, "SBCards", QRect(3, 13, 88, 64), 245);
    m_windowButtons[TToolWindow::twStories] =
        NewHintButton(m_menuBar, "SBStories", QRect(97, 13, 82, 64), 244);
    m_windowButtons[TToolWindow::twDeck] =
        NewHintButton(m_menuBar, "SBDeck", QRect(186, 13, 65, 64), 246);
    m_collection = NewHintButton(m_menuBar, "SBCollection", QRect(258, 13, 74, 64), 247);
    m_options = NewHintButton(m_menuBar, "SBOptions", QRect(339, 13, 66, 64), 248);
    m_about = NewHintButton(m_menuBar, "SBAbout", QRect(410, 13, 60, 64), 249);
    m_windowButtons[TToolWindow::twCardText] =
        NewHintButton(m_menuBar, "SBCardText", QRect(482, 3, 48, 32), 250);
    m_windowButtons[TToolWindow::twCardPics] =
        NewHintButton(m_menuBar, "SBCardPics", QRect(482, 55, 48, 32), 251);
    m_cardsLabel = NewTransparentLabel(m_menuBar);
    m_cardsLabel->setObjectName("LACards");
    m_cardsLabel->setGeometry(474, 35, 64, 20);
    m_cardsLabel->setAlignment(Qt::AlignCenter);
    SetPixelFont(m_cardsLabel, 11, true);
    m_menuBar->SetShadeKind(m_cardsLabel, TShadeKind::skText);

    // Hint box.
    m_hintBox = new TEZTexturePanel(this);
    m_hintBox->setObjectName("PAHint");
    m_hintBox->SetBevelOuter(TBevelCut::bvNone);
    m_hintBox->setGeometry(3, 119, 538, 24);
    m_hintLabel = NewTransparentLabel(m_hintBox);
    m_hintLabel->setObjectName("LAHint");
    m_hintLabel->setGeometry(4, 0, 530, 24);
    m_hintLabel->setAlignment(Qt::AlignCenter);
    SetPixelFont(m_hintLabel, 12, false);
    m_hintBox->SetShadeKind(m_hintLabel, TShadeKind::skText);

    // Actions and their shortcuts; the menu buttons run the same actions.
    auto toggle = [this](TToolWindow w) { return [this, w] { ToggleWindow(w); }; };
    NewAction("ACTCards", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C),
              toggle(TToolWindow::twCards));
    NewAction("ACTStories", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
              toggle(TToolWindow::twStories));
    NewAction("ACTDeck", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), toggle(TToolWindow::twDeck));
    NewAction("ACTCardText", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T),
              toggle(TToolWindow::twCardText));
    NewAction("ACTCardPics", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I),
              toggle(TToolWindow::twCardPics));
    NewAction("ACTCollection", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q),
              [this] { RunCollection(); });
    NewAction("ACTOptions", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O), [this] { RunOptions(); });
    NewAction("ACTAbout", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [this] { RunAbout(); });
    NewAction("ACTResetLayout", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L),
              [this] { ResetLayout(); });
    NewAction("ACTQuickAdd", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { RunQuickAdd(); });
    NewAction("ACTMainToTop", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M),
              [this] { BringToFront(); });
    const std::pair<QAbstractButton *, const char *> clicks[] = {
        {m_windowButtons[TToolWindow::twCards], "ACTCards"},
        {m_windowButtons[TToolWindow::twStories], "ACTStories"},
        {m_windowButtons[TToolWindow::twDeck], "ACTDeck"},
        {m_windowButtons[TToolWindow::twCardText], "ACTCardText"},
        {m_windowButtons[TToolWindow::twCardPics], "ACTCardPics"},
        {m_collection, "ACTCollection"},
        {m_options, "ACTOptions"},
        {m_about, "ACTAbout"}};
    for (const auto &[button, action] : clicks) {
        QAction *a = Action(action);
        connect(button, &QAbstractButton::clicked, a, &QAction::trigger);
    }

    ApplyLanguage();
}

TfmMain::~TfmMain() = default;

void TfmMain::SetToolWindows(const std::array<TToolForm *, ToolWindowCount> &forms,
                             TfmCardDisplay *cardDisplay) {
    m_forms = forms;
    m_cardDisplay = cardDisplay;
    for (TToolForm *form : m_forms) {
        if (!form)
            continue;
        connect(form, &TToolForm::VisibilityRequested, this,
                [this](TToolWindow w, bool visible) { SetWindowShown(w, visible, true); });
        connect(form, &TToolForm::ClosedBySystem, this,
                [this](TToolWindow w) { SetWindowShown(w, false, false); });
    }
}

std::vector<TToolForm *> TfmMain::ToolForms(std::initializer_list<TToolWindow> order) const {
    std::vector<TToolForm *> forms;
    for (TToolWindow window : order)
        if (TToolForm *form = m_forms[window])
            forms.push_back(form);
    return forms;
}

TGlyphButton *TfmMain::NewHintButton(QWidget *parent, const char *name, QRect geometry,
                                     int hintMessage) {
    auto *b = new TGlyphButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    m_hints.push_back({b, hintMessage});
    connect(b, &TGlyphButton::Hovered, this, [this, b](bool in) {
        if (in)
            ShowHintOf(b);
        else if (m_hovered == b) {
            m_hovered = nullptr;
            SetHint(QString());
        }
    });
    return b;
}

QAction *TfmMain::NewAction(const char *name, QKeySequence shortcut, std::function<void()> run) {
    auto *a = new QAction(this);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::ApplicationShortcut);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    addAction(a);
    m_actions.push_back(a);
    return a;
}

void TfmMain::RunQuickAdd() {
    TToolForm *deckEditor = m_forms[TToolWindow::twDeck];
    if (!deckEditor)
        return;
    if (!deckEditor->isVisible())
        SetWindowShown(TToolWindow::twDeck, true, true);
    if (!m_quickAdd)
        m_quickAdd = new TQuickAddBox(m_context, deckEditor);
    m_quickAdd->Open();
}

QAction *TfmMain::Action(const char *name) const {
    for (QAction *a : m_actions)
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

void TfmMain::SetButtonPictures(TGlyphButton *button, const char *word, bool down) {
    if (!button)
        return;
    const QPixmap &up = MenuPicture(m_context.Bitmaps(), word, false);
    const QPixmap &dn = MenuPicture(m_context.Bitmaps(), word, true);
    // While pressed, a button shows the state it is about to take.
    if (down)
        button->SetPictures(dn, up);
    else
        button->SetPictures(up, dn);
}

// ---------------------------------------------------------------------------------------
// Services

void TfmMain::SetWindowShown(TToolWindow window, bool shown, bool apply) {
    const int state = shown ? 1 : 0;
    if (m_states[window] != state) {
        m_states[window] = state;
        SetButtonPictures(m_windowButtons[window], kWindowWords[window], shown);
    }
    TToolForm *form = m_forms[window];
    if (form)
        form->SetSwitchedOn(shown);
    if (!apply)
        return;
    if (form) {
        if (shown) {
            form->show();
            form->raise();
        } else {
            form->hide();
        }
    }
}

void TfmMain::ShowCurrentCard(const TCardInfoItem *card) {
    if (!m_cardDisplay)
        return;
    if (!card)
        m_cardDisplay->ClearCard();
    else if (card->CardType == TCardType::ctStory)
        m_cardDisplay->ShowStoryCard(card);
    else
        m_cardDisplay->ShowCard(card);
}

void TfmMain::SetHint(const QString &text) {
    ShowInHintBox(text.isEmpty() ? FirstStepsText() : text);
}

void TfmMain::ShowInHintBox(const QString &text) {
    // One line: a long text is drawn smaller rather than cut.
    QFont font = m_hintLabel->font();
    for (int pixels = 12; pixels >= 9; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= m_hintLabel->width() - 4)
            break;
    }
    m_hintLabel->setFont(font);
    m_hintLabel->setText(text);
    m_hintLabel->setAccessibleName(text);
}

bool TfmMain::FirstStepsShown() const {
    return !m_cardsOpened || !m_deckOpened;
}

QString TfmMain::FirstStepsText() const {
    QStringList parts;
    if (!m_cardsOpened)
        parts << m_context.QMsg(TMsg::msgIntroCards);
    if (!m_deckOpened)
        parts << m_context.QMsg(TMsg::msgIntroDeck);
    if (parts.isEmpty())
        return QString();
    // F1 opens the guide when it is installed beside the program, else the shortcut list.
    const bool guide = TGuideWindow::Installed(ToQ(m_context.Config().Paths.ProgramFolder()));
    parts << m_context.QMsg(guide ? TMsg::msgIntroGuide : TMsg::msgIntroShortcuts);
    return parts.join(QStringLiteral("   \u00B7   "));
}

QString TfmMain::Hint() const {
    return m_hintLabel->text();
}

void TfmMain::ShowHintOf(QWidget *widget) {
    m_hovered = widget;
    for (const THintTarget &h : m_hints)
        if (h.Widget == widget)
            SetHint(m_context.QMsg(h.Message));
}

// ---------------------------------------------------------------------------------------
// Commands

void TfmMain::ToggleWindow(TToolWindow window) {
    const bool shown = m_states[window] != 1;
    SetWindowShown(window, shown, true);
    // The first steps end once the user has opened each of the two main windows.
    if (shown && (window == TToolWindow::twCards || window == TToolWindow::twDeck)) {
        (window == TToolWindow::twCards ? m_cardsOpened : m_deckOpened) = true;
        if (!m_hovered)
            SetHint(QString());
    }
}

void TfmMain::UpdateLanguageButtons() {
    m_english->setEnabled(m_context.Language() != LANG_ENGLISH);
    m_french->setEnabled(m_context.Language() != LANG_FRENCH);
}

void TfmMain::ResetLayout() {
    // The browsers and the deck editor take the room the screen leaves them; the other
    // windows keep their sizes.
    PlaceWindowsInLayout();
}

void TfmMain::PlaceWindowsInLayout() {
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return;
    std::array<QSize, ToolWindowCount> sizes, minimums;
    for (int w = 0; w < ToolWindowCount; ++w) {
        if (const TToolForm *form = m_forms[w]) {
            sizes[w] = form->size();
            minimums[w] = form->minimumSize();
        }
    }
    // Room is kept, where the screen has it, for the card text window to grow downwards with
    // its erratum and for the picture window to show a picture lying on its side; else each
    // window is laid out at the size it has.
    std::array<QSize, ToolWindowCount> roomy = sizes;
    roomy[TToolWindow::twCardText].setHeight(
        std::max(sizes[TToolWindow::twCardText].height(), TfmCardDisplay::HeightWithErratum));
    std::array<QSize, ToolWindowCount> roomiest = roomy;
    auto *pictures = qobject_cast<TfmCardImageDisplay *>(m_forms[TToolWindow::twCardPics]);
    if (pictures)
        roomiest[TToolWindow::twCardPics] = pictures->Room();
    const QRect screen = shown->availableGeometry();
    TWindowLayout layout;
    bool roomForSideways = false;
    for (const auto *room : {&roomiest, &roomy, &sizes}) {
        layout = DesignedLayout(screen, size(), *room, minimums);
        roomForSideways = layout.Fits && room == &roomiest;
        if (layout.Fits)
            break;
    }
    // Without room for a picture lying on its side, the picture window keeps the width of an
    // upright one, which the layout has room for.
    if (pictures)
        pictures->SetSidewaysAtUprightWidth(!roomForSideways);
    move(layout.Main.topLeft());
    for (int w = 0; w < ToolWindowCount; ++w)
        if (TToolForm *form = m_forms[w])
            form->PlaceInLayout(layout.Tools[w]);
}

void TfmMain::RunModal(TGlyphButton *button, const char *word, const std::function<void()> &run) {
    const QPixmap &dn = MenuPicture(m_context.Bitmaps(), word, true);
    button->SetPictures(dn, dn);
    run();
    SetButtonPictures(button, word, false);
}

void TfmMain::RunCollection() {
    RunModal(m_collection, "COLLECTION", [this] {
        if (CollectionRunner)
            CollectionRunner();
    });
    emit CollectionClosed();
    if (m_cardDisplay) {
        // Quantities may have changed: show the card again.
        const TCardInfoItem *card = m_cardDisplay->CurrentCard();
        m_cardDisplay->ClearCard();
        ShowCurrentCard(card);
    }
}

void TfmMain::RunOptions() {
    // A language or colours changed there reach every window through the run context.
    RunModal(m_options, "OPTIONS", [&] {
        if (OptionsRunner)
            OptionsRunner();
    });
}

void TfmMain::RunAbout() {
    RunModal(m_about, "ABOUT", [this] {
        // Created when needed and released when closed, as every modal window.
        TfmAbout about(m_context, this);
        about.Execute();
    });
}

void TfmMain::BringToFront() {
    showNormal();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmMain::ApplyLanguage() {
    const QString caption = ApplicationTitle() + ' ' + ProgramVersion();
    m_titleBar->SetCaptionText(caption);
    m_cardsLabel->setText(m_context.QMsg(TMsg::msgCardsButton));
    setAccessibleName(caption);
    // The picture-only buttons are named by their hints.
    for (const THintTarget &h : m_hints)
        h.Widget->setAccessibleName(m_context.QMsg(h.Message));
    // The actions are named for the shortcut list (F1).
    for (const TActionText &t : kActionTexts)
        if (QAction *a = Action(t.Action))
            a->setText(WithoutShortcut(m_context.QMsg(t.Message)));
    // The hint of the button under the mouse follows the language at once, and so do the
    // first steps.
    if (m_hovered)
        ShowHintOf(m_hovered);
    else
        SetHint(QString());
}

void TfmMain::ApplyColors() {
    const TColorManager &colors = m_context.Colors();
    ApplyColorSet(colors.CaptionBar, {m_titleBar, m_titleBar->Caption()});
    ApplyColorSet(colors.MenuBar, {m_menuBar, m_cardsLabel});
    ApplyColorSet(colors.ClientArea, {m_hintBox, m_hintLabel});
    update();
}

// ---------------------------------------------------------------------------------------
// Showing and closing

void TfmMain::showEvent(QShowEvent *event) {
    TBorderlessForm::showEvent(event);
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        FirstShow();
    }
}

void TfmMain::FirstShow() {
    // The designed layout first: saved positions, when there are any, then replace it.
    PlaceWindowsInLayout();
    const TIniFile &ini = m_context.Config().Ini();
    LoadBounds(ini, "MainForm", false);
    m_cardsOpened = ini.ReadBool(kFirstStepsSection, "CardsOpened", false);
    m_deckOpened = ini.ReadBool(kFirstStepsSection, "DeckOpened", false);
    UpdateLanguageButtons();
    ApplyLanguage();
    ApplyColors();
    const auto set = [this](TGlyphButton *b, const char *name) {
        b->SetPictures(m_context.Bitmaps().Bitmap(name), m_context.Bitmaps().Bitmap(name));
    };
    set(m_minimize, "BUTTON_MINIMIZEWINDOW");
    set(m_close, "BUTTON_CLOSEWINDOW");
    set(m_english, "BUTTON_ENGLISH");
    set(m_french, "BUTTON_FRENCH");
    SetButtonPictures(m_collection, "COLLECTION", false);
    SetButtonPictures(m_options, "OPTIONS", false);
    SetButtonPictures(m_about, "ABOUT", false);
    for (TToolForm *form :
         ToolForms({TToolWindow::twCardText, TToolWindow::twCardPics, TToolWindow::twDeck,
                    TToolWindow::twCards, TToolWindow::twStories}))
        form->LoadPosition();
    // The very first start shows what the program is for: the cards, the deck and the text
    // of the card selected, in the designed layout (nothing was saved to replace it).
    if (m_firstStart)
        for (TToolWindow w : {TToolWindow::twDeck, TToolWindow::twCards, TToolWindow::twCardText})
            SetWindowShown(w, true, true);
    // The small card windows stand over the large ones they share a corner with.
    for (TToolForm *form : ToolForms({TToolWindow::twCardText, TToolWindow::twCardPics}))
        if (form->isVisible())
            form->raise();
    emit ToolWindowsRestored();
    m_startupFinished = true;
    raise();
    activateWindow();
    emit FirstShown();
}

void TfmMain::SaveOnExit() {
    TdmConfiguration &config = m_context.Config();
    try {
        // The whole exit sequence is one write of the configuration file.
        config.Ini().Update([&] {
            SaveBounds(config.Ini(), "MainForm", false);
            if (config.RecentFiles)
                config.RecentFiles->Save(config.Ini());
            for (TToolForm *form :
                 ToolForms({TToolWindow::twCardText, TToolWindow::twCardPics, TToolWindow::twDeck,
                            TToolWindow::twCards, TToolWindow::twStories}))
                form->SavePosition();
            config.Ini().WriteBool(kFirstStepsSection, "CardsOpened", m_cardsOpened);
            config.Ini().WriteBool(kFirstStepsSection, "DeckOpened", m_deckOpened);
            config.SaveSettings();
        });
    } catch (const std::exception &e) {
        // The program ends anyway; standard error says which file and why, in the interface
        // language (the reason is the system's).
        const auto *failure = dynamic_cast<const EFileWriteError *>(&e);
        std::fprintf(stderr, "Tomewright: %s%s : %s\n",
                     Cp1252ToUtf8(m_context.Msg(TMsg::msgSettingsNotSaved)).c_str(),
                     failure ? failure->Path.c_str() : config.IniPath.c_str(),
                     failure ? failure->Reason.c_str() : e.what());
    } catch (...) {
        qCCritical(lcUi, "The settings were not saved at exit (%s): a failure of unknown type",
                   config.IniPath.c_str());
    }
}

void TfmMain::changeEvent(QEvent *event) {
    TBorderlessForm::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized()) {
        for (TToolForm *form : m_forms) {
            if (form && form->isVisible()) {
                m_hiddenByMinimize.push_back(form);
                form->hide();
            }
        }
        return;
    }
    // Restored: the windows hidden with it come back, unless switched off meanwhile.
    std::vector<TToolForm *> hidden;
    hidden.swap(m_hiddenByMinimize);
    for (TToolForm *form : hidden)
        if (form->SwitchedOn())
            form->show();
    if (!hidden.empty())
        raise();
}

void TfmMain::closeEvent(QCloseEvent *event) {
    if (!m_exitDone) {
        if (CloseQuery && !CloseQuery()) {
            event->ignore();
            return;
        }
        SaveOnExit();
        m_exitDone = true;
    }
    event->accept();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
