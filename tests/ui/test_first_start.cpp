// The very first start (no configuration file) on screens of 1920 x 1080 and 1366 x 768: the card
// browser, the deck editor and the card text window open side by side with the first card shown,
// and the next start restores what the user left. The main window's first steps, F1's guide and
// shortcut lists, and the interface language given to Qt's own texts and to the dates.
#include "uUiTestSupport.h"

#include "app/uGuideWindow.h"
#include "app/uInterfaceLocale.h"
#include "app/uShortcutHelp.h"
#include "app/uTomewrightApp.h"
#include "app/ufmMain.h"
#include "browse/ufmCards.h"
#include "browse/ufmStories.h"
#include "deck/ufmDeck.h"
#include "deck/ufmDeckFinder.h"
#include "display/ufmCardDisplay.h"
#include "display/ufmCardImageDisplay.h"
#include "grid/uCardGrid.h"
#include "settings/ufmOptions.h"
#include "uAppLanguages.h"
#include "uDeckExports.h"
#include "uIniFiles.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

#include "../TestCards.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The application object of this test program: offscreen, on two screens, 1920 x 1080 (the
// first) and 1366 x 768 at its right, the smallest common laptop screen.
QApplication &TwoScreensApp() {
    static QTemporaryDir folder;
    static QApplication *app = [] {
        const QString path = folder.filePath(QStringLiteral("screen.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"windowFrameMargins": false, "screens": [{"name": "Wide", "x": 0,
                "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,
                "dpr": 1}, {"name": "Laptop", "x": 1920, "y": 0, "width": 1366, "height": 768,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
        static int argc = 1;
        static char name[] = "tw_first_start_test";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

QScreen *Screen(const char *name) {
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

// The windows lie on the screen, none over another.
void ExpectLaidOut(const std::vector<std::pair<const char *, QWidget *>> &windows,
                   const QRect &screen) {
    for (const auto &[name, window] : windows) {
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << name;
        for (const auto &[otherName, other] : windows) {
            if (window != other) {
                EXPECT_FALSE(window->frameGeometry().intersects(other->frameGeometry()))
                    << name << " over " << otherName;
            }
        }
    }
}

const auto kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

class FirstStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        using testcards::CardListLine;
        WriteCardListFile(m_install.Folder + "CardList.dat",
                          {CardListLine("c2", 2, "Zebra Stripes", "Agency", "Support"),
                           CardListLine("c1", 1, "Apple Harvest", "Hastur", "Event"),
                           CardListLine("c3", 3, "Mango Seller", "Agency", "Character")});
        WriteFileAtomic(m_install.Folder + "Collection.txt", "");
    }
    // Starts the program with its main window on the given screen (the first by default).
    void Start(const char *screenName = "Wide") {
        m_program = std::make_unique<TTomewrightApp>(m_install.Folder);
        if (QScreen *screen = Screen(screenName)) {
            m_program->Main()->setScreen(screen);
            m_program->Main()->move(screen->geometry().topLeft());
        }
        m_program->Show();
        m_program->Main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_program->Main()));
        ProcessEventsFor(30);
    }
    void Stop() {
        m_program->Main()->close();
        ProcessEventsFor(5);
        m_program.reset();
    }
    void PressShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = kCtrlAlt) {
        if (!QApplication::activeWindow()) {
            m_program->Main()->activateWindow();
            ProcessEventsFor(5);
        }
        QTest::keyClick(m_program->Main(), key, modifiers);
        ProcessEventsFor(5);
    }
    TfmMain *Main() const { return m_program->Main(); }
    QString IntroText(int message) const { return ToQ(Msg(message, m_program->Config().Language)); }

    // The application object exists before the watcher's timer.
    bool m_app = (TwoScreensApp(), true);
    TTestInstallation m_install;
    TMessageWatcher m_watcher;
    std::unique_ptr<TTomewrightApp> m_program;
};

TEST_F(FirstStartTest, OpensTheCardsTheDeckAndTheCardTextSideBySideAndTheNextStartRestores) {
    ASSERT_FALSE(FileExists(m_install.IniPath()));
    Start();
    EXPECT_TRUE(m_program->FirstStart());
    EXPECT_TRUE(m_watcher.Texts.empty());
    const std::pair<TToolWindow, bool> shown[] = {{TToolWindow::twCards, true},
                                                  {TToolWindow::twStories, false},
                                                  {TToolWindow::twDeck, true},
                                                  {TToolWindow::twCardText, true},
                                                  {TToolWindow::twCardPics, false}};
    for (const auto &[window, visible] : shown) {
        EXPECT_EQ(Main()->ToolWindow(window)->isVisible(), visible) << window;
        EXPECT_EQ(Main()->WindowState(window), visible ? 1 : 0) << window;
    }
    // Laid out on the screen, none over another.
    const QRect screen = Main()->screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1920, 1080));
    ExpectLaidOut({{"main", Main()},
                   {"cards", m_program->Cards()},
                   {"deck", m_program->Deck()},
                   {"text", m_program->CardDisplay()}},
                  screen);
    // The first card of the browser's list (in the file's order: no sort order yet) is shown.
    ASSERT_NE(m_program->Cards()->CurrentCard(), nullptr);
    EXPECT_EQ(m_program->Cards()->CurrentCard()->Title, "Zebra Stripes");
    EXPECT_EQ(m_program->CardDisplay()->CurrentCard(), m_program->Cards()->CurrentCard());

    // The user closes the card text window and moves the card browser, then ends the run.
    QTest::mouseClick(Child<QAbstractButton>(m_program->CardDisplay(), "SBClose"), Qt::LeftButton);
    ProcessEventsFor(5);
    const QPoint moved = m_program->Cards()->pos() + QPoint(40, 30);
    m_program->Cards()->move(moved);
    Stop();
    ASSERT_TRUE(FileExists(m_install.IniPath()));

    // The next start is no first start: it restores what was left.
    Start();
    EXPECT_FALSE(m_program->FirstStart());
    EXPECT_TRUE(m_program->Cards()->isVisible());
    EXPECT_EQ(m_program->Cards()->pos(), moved);
    EXPECT_TRUE(m_program->Deck()->isVisible());
    EXPECT_FALSE(m_program->CardDisplay()->isVisible());
    EXPECT_FALSE(m_program->Stories()->isVisible());
}

// On the smallest common screen the first start fits too, and so does every window after the
// layout reset, the card picture window included.
TEST_F(FirstStartTest, OnALaptopScreenTheFirstStartAndTheLayoutResetFitTheScreen) {
    Start("Laptop");
    ASSERT_TRUE(m_program->FirstStart());
    const QRect screen = Main()->screen()->availableGeometry();
    ASSERT_EQ(screen, QRect(1920, 0, 1366, 768));
    EXPECT_EQ(Main()->pos(), screen.topLeft());
    ExpectLaidOut({{"main", Main()},
                   {"cards", m_program->Cards()},
                   {"deck", m_program->Deck()},
                   {"text", m_program->CardDisplay()}},
                  screen);

    // The user shows the picture window with a card, moves windows about, then asks for the
    // layout again.
    m_program->Cards()->move(screen.topLeft() + QPoint(300, 200));
    PressShortcut(Qt::Key_I);
    ASSERT_TRUE(m_program->CardImageDisplay()->isVisible());
    PressShortcut(Qt::Key_L);
    ExpectLaidOut({{"main", Main()},
                   {"cards", m_program->Cards()},
                   {"deck", m_program->Deck()},
                   {"text", m_program->CardDisplay()},
                   {"pictures", m_program->CardImageDisplay()}},
                  screen);
    // The story browser takes the card browser's place.
    ExpectLaidOut({{"main", Main()},
                   {"stories", m_program->Stories()},
                   {"deck", m_program->Deck()},
                   {"text", m_program->CardDisplay()},
                   {"pictures", m_program->CardImageDisplay()}},
                  screen);
    // The card text window shows its erratum below without covering a window.
    QTest::mouseClick(
        Child<QCheckBox>(m_program->CardDisplay(), "CBErratum"), Qt::LeftButton, {},
        QPoint(8, Child<QCheckBox>(m_program->CardDisplay(), "CBErratum")->height() / 2));
    ASSERT_EQ(m_program->CardDisplay()->height(), TfmCardDisplay::HeightWithErratum);
    ExpectLaidOut({{"main", Main()},
                   {"cards", m_program->Cards()},
                   {"deck", m_program->Deck()},
                   {"text", m_program->CardDisplay()},
                   {"pictures", m_program->CardImageDisplay()}},
                  screen);
}

TEST_F(FirstStartTest, AnExistingFileWithoutVisibilityKeepsTheWindowsHidden) {
    WriteFileAtomic(m_install.IniPath(), "[GeneralOptions]\r\nGUILanguage=FR\r\n");
    Start();
    EXPECT_FALSE(m_program->FirstStart());
    for (int w = 0; w < ToolWindowCount; ++w)
        EXPECT_FALSE(Main()->ToolWindow(TToolWindow(w))->isVisible()) << w;
}

TEST_F(FirstStartTest, TheHintBoxSaysWhatTheButtonsDoUntilTheUserOpenedBothWindows) {
    Start();
    const auto hint = [this] { return Main()->Hint(); };
    EXPECT_TRUE(hint().contains(IntroText(TMsg::msgIntroCards))) << hint().toStdString();
    EXPECT_TRUE(hint().contains(IntroText(TMsg::msgIntroDeck)));
    EXPECT_TRUE(hint().contains(QLatin1String("Ctrl+Alt+C")));
    EXPECT_TRUE(hint().contains(QLatin1String("Ctrl+Alt+D")));
    EXPECT_TRUE(hint().contains(QLatin1String("F1")));

    // A hint over a button takes the box for as long as the mouse is there.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(Main()->WindowButton(TToolWindow::twStories), &enter);
    EXPECT_EQ(hint(), IntroText(244));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Main()->WindowButton(TToolWindow::twStories), &leave);
    EXPECT_TRUE(hint().contains(IntroText(TMsg::msgIntroCards)));

    // In the other language at once.
    QTest::mouseClick(Child<QAbstractButton>(Main(), "SBEnglish"), Qt::LeftButton);
    EXPECT_TRUE(hint().contains(ToQ(Msg(TMsg::msgIntroCards, LANG_ENGLISH))));

    // The program opened the card browser; the user opening it (after closing it) counts.
    PressShortcut(Qt::Key_C);
    EXPECT_TRUE(hint().contains(IntroText(TMsg::msgIntroCards)));
    PressShortcut(Qt::Key_C);
    ASSERT_TRUE(m_program->Cards()->isVisible());
    EXPECT_FALSE(hint().contains(IntroText(TMsg::msgIntroCards)));
    EXPECT_TRUE(hint().contains(IntroText(TMsg::msgIntroDeck)));
    QTest::mouseClick(Main()->WindowButton(TToolWindow::twDeck), Qt::LeftButton);
    QTest::mouseClick(Main()->WindowButton(TToolWindow::twDeck), Qt::LeftButton);
    ASSERT_TRUE(m_program->Deck()->isVisible());
    EXPECT_TRUE(hint().isEmpty()) << hint().toStdString();
    EXPECT_FALSE(Main()->FirstStepsShown());

    // Remembered for the next runs.
    Stop();
    EXPECT_EQ(TIniFile(m_install.IniPath()).ReadString("FirstSteps", "CardsOpened", ""), "T");
    EXPECT_EQ(TIniFile(m_install.IniPath()).ReadString("FirstSteps", "DeckOpened", ""), "T");
    Start();
    EXPECT_TRUE(hint().isEmpty());
}

// Without the guide beside the program, F1 lists the window's shortcuts.
TEST_F(FirstStartTest, F1ListsTheShortcutsOfTheWindowItIsPressedIn) {
    Start();
    // In the main window: the actions that work everywhere, named in the interface language.
    PressShortcut(Qt::Key_F1, Qt::NoModifier);
    ASSERT_EQ(m_watcher.Texts.size(), 1u);
    const QString main = m_watcher.Texts.back();
    EXPECT_TRUE(main.contains(QStringLiteral("Ctrl+Alt+C : Ecran des cartes de joueur")))
        << main.toStdString();
    EXPECT_TRUE(
        main.contains(QStringLiteral("Ctrl+Alt+L : ") + IntroText(TMsg::msgResetLayoutCommand)));
    EXPECT_FALSE(main.contains(IntroText(TMsg::msgShortcutsHere)));

    // In the deck editor: its own first, then those of every window; in English now.
    m_program->Context().SetLanguage(LANG_ENGLISH);
    m_program->Deck()->activateWindow();
    QTest::keyClick(m_program->Deck()->DeckGrid(), Qt::Key_F1);
    ProcessEventsFor(30);
    ASSERT_EQ(m_watcher.Texts.size(), 2u);
    const QString deck = m_watcher.Texts.back();
    const qsizetype here = deck.indexOf(IntroText(TMsg::msgShortcutsHere));
    const qsizetype everywhere = deck.indexOf(IntroText(TMsg::msgShortcutsEverywhere));
    const qsizetype compare =
        deck.indexOf(QStringLiteral("Ctrl+Shift+D: ") + IntroText(TMsg::msgCompareCommand));
    EXPECT_GE(here, 0) << deck.toStdString();
    EXPECT_GT(compare, here);
    EXPECT_GT(everywhere, compare);
    EXPECT_GT(deck.indexOf(QStringLiteral("Ctrl+Alt+D: Deck screen")), everywhere);
    EXPECT_TRUE(m_watcher.Titles.back().contains(IntroText(TMsg::msgShortcutsTitle)));
}

// With the guide installed: F1 opens it at the section about the window, in a window of its
// own; Shift+F1 lists the shortcuts; the main window's first steps name the guide. Only the
// English guide is installed: it stands in for the French one.
TEST_F(FirstStartTest, F1OpensTheGuideAtTheWindowsSectionAndShiftF1ListsTheShortcuts) {
    QDir(ToQ(m_install.Folder)).mkpath(QStringLiteral("Guide"));
    QString guide = QStringLiteral("# The player's guide\n\nWelcome.\n\n");
    for (const char *heading : {"The first start", "Find cards", "Build a deck", "Options"})
        guide += QStringLiteral("## %1\n\n%2\n\n")
                     .arg(QLatin1String(heading), QStringLiteral("Some words.\n\n").repeated(40));
    WriteFileAtomic(m_install.Folder + "Guide/guide.md", guide.toStdString());
    Start();
    EXPECT_TRUE(Main()->Hint().contains(IntroText(TMsg::msgIntroGuide)))
        << Main()->Hint().toStdString();
    EXPECT_FALSE(Main()->Hint().contains(IntroText(TMsg::msgIntroShortcuts)));

    m_program->Deck()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_program->Deck()));
    QTest::keyClick(m_program->Deck()->DeckGrid(), Qt::Key_F1);
    ProcessEventsFor(30);
    EXPECT_TRUE(m_watcher.Texts.empty());
    const auto guideWindow = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("fmGuide"))
                return qobject_cast<TGuideWindow *>(w);
        return static_cast<TGuideWindow *>(nullptr);
    };
    TGuideWindow *window = guideWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), IntroText(TMsg::msgGuideTitle));
    EXPECT_EQ(window->TopHeading(), QStringLiteral("Build a deck"));

    // From the main window: its own section, in the same window.
    PressShortcut(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(guideWindow(), window);
    EXPECT_EQ(window->TopHeading(), QStringLiteral("The first start"));

    // Escape closes the guide; Shift+F1 lists the shortcuts instead.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->findChild<QTextBrowser *>(QStringLiteral("TBGuide")), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    PressShortcut(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(m_watcher.Texts.size(), 1u);
    EXPECT_TRUE(m_watcher.Titles.back().contains(IntroText(TMsg::msgShortcutsTitle)));
}

// F1 opens the guide of the interface language; switching the language with the main
// window's flags while the guide is open shows the other guide at the same section. Where the
// English guide is missing, the French one stands in for it.
TEST_F(FirstStartTest, TheGuideFollowsTheInterfaceLanguageAtTheSameSection) {
    QDir(ToQ(m_install.Folder)).mkpath(QStringLiteral("Guide"));
    for (int language : {LANG_FRENCH, LANG_ENGLISH}) {
        QString guide = QStringLiteral("# %1\n\n").arg(ToQ(Msg(TMsg::msgGuideTitle, language)));
        for (const QString &heading : TGuideWindow::Headings(language))
            guide += QStringLiteral("- [%1](#%2)\n").arg(heading, TGuideWindow::Anchor(heading));
        for (const QString &heading : TGuideWindow::Headings(language))
            guide += QStringLiteral("## %1\n\n%2\n\n")
                         .arg(heading, QStringLiteral("Quelques mots.\n\n").repeated(40));
        WriteFileAtomic(FileNameFromQ(TGuideWindow::GuideFile(ToQ(m_install.Folder), language)),
                        guide.toUtf8().toStdString());
    }
    Start();
    m_program->Deck()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_program->Deck()));
    QTest::keyClick(m_program->Deck()->DeckGrid(), Qt::Key_F1);
    ProcessEventsFor(30);
    auto *window = Main()->findChild<TGuideWindow *>(QStringLiteral("fmGuide"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Guide du joueur"));
    EXPECT_EQ(window->TopHeading(), QStringLiteral("Construire un deck"));

    const auto click = [this](const char *flag) {
        QTest::mouseClick(Child<QAbstractButton>(Main(), flag), Qt::LeftButton);
        ProcessEventsFor(10);
    };
    click("SBEnglish");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("The player's guide"));
    EXPECT_EQ(window->TopHeading(), QStringLiteral("Build a deck"));
    click("SBFrench");
    EXPECT_EQ(window->TopHeading(), QStringLiteral("Construire un deck"));

    // The contents' links lead to their sections.
    auto *text = window->findChild<QTextBrowser *>(QStringLiteral("TBGuide"));
    QTest::keyClick(text, Qt::Key_Home);
    ASSERT_EQ(text->verticalScrollBar()->value(), 0);
    QTextCursor link = text->document()->find(QStringLiteral("Votre collection"));
    link.setPosition(link.selectionStart() + 2);
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(link).center());
    EXPECT_EQ(window->TopHeading(), QStringLiteral("Votre collection"));

    // Without the English guide, the English interface keeps the French one.
    QFile::remove(TGuideWindow::GuideFile(ToQ(m_install.Folder), LANG_ENGLISH));
    click("SBEnglish");
    EXPECT_EQ(window->TopHeading(), QStringLiteral("Votre collection"));
    PressShortcut(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(window->TopHeading(), QStringLiteral("Le premier d\u00E9marrage"));
    EXPECT_TRUE(m_watcher.Texts.empty());
}

// Both guides as written: every window's section is a heading of the guide of its language,
// at the same place among the sections of both (a change of language keeps the section in
// view by its place); every link of the contents leads to a heading, and every picture is
// there.
TEST(GuideSections, EveryWindowsSectionIsAHeadingOfTheGuide) {
    struct TGuide {
        int Language;
        const char *File;
        QStringList Sections = {};
    };
    TGuide guides[] = {{LANG_ENGLISH, "guide.md"}, {LANG_FRENCH, "guide.fr.md"}};
    const QDir docs(QStringLiteral(TW_GUIDE_FOLDER));
    for (TGuide &guide : guides) {
        SCOPED_TRACE(guide.File);
        QFile file(docs.filePath(QLatin1String(guide.File)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QStringList anchors;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("## ")))
                guide.Sections << line.mid(3);
            if (line.startsWith(QLatin1Char('#')))
                anchors << TGuideWindow::Anchor(line.section(QLatin1Char(' '), 1));
        }
        const QStringList headings = TGuideWindow::Headings(guide.Language);
        ASSERT_FALSE(headings.isEmpty());
        for (const QString &heading : headings)
            EXPECT_TRUE(guide.Sections.contains(heading)) << heading.toStdString();
        static const QRegularExpression link(QStringLiteral("[^!]\\[[^]]*\\]\\(#([^)]*)\\)"));
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString anchor = it.next().captured(1);
            EXPECT_TRUE(anchors.contains(anchor)) << anchor.toStdString();
        }
        static const QRegularExpression picture(QStringLiteral("!\\[[^]]*\\]\\(([^)]*)\\)"));
        for (auto it = picture.globalMatch(text); it.hasNext();) {
            const QString path = it.next().captured(1);
            EXPECT_TRUE(QFileInfo(docs.filePath(path)).isFile()) << path.toStdString();
        }
    }
    ASSERT_EQ(guides[0].Sections.size(), guides[1].Sections.size());
    const QStringList english = TGuideWindow::Headings(LANG_ENGLISH);
    const QStringList french = TGuideWindow::Headings(LANG_FRENCH);
    ASSERT_EQ(english.size(), french.size());
    for (qsizetype i = 0; i < english.size(); ++i)
        EXPECT_EQ(guides[0].Sections.indexOf(english[i]), guides[1].Sections.indexOf(french[i]))
            << english[i].toStdString();
}

TEST_F(FirstStartTest, QtsOwnTextsAndTheDateFieldsFollowTheInterfaceLanguage) {
    ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                              QStringLiteral("/qtbase_fr.qm")))
        << "scripts/setup installs Qt's translations";
    Start();
    TfmOptions options(m_program->Context(), Main());
    QDateEdit *const fields[] = {m_program->Deck()->DateField(),
                                 m_program->DeckFinder()->DateEdit(0),
                                 Child<QDateEdit>(&options, "DTPDate")};
    struct TCase {
        int Language;
        const char *Cancel;
        const char *DateFormat;
    };
    const TCase cases[] = {{LANG_FRENCH, "Annuler", "dd/MM/yyyy"},
                           {LANG_ENGLISH, "Cancel", "MM/dd/yyyy"},
                           {LANG_FRENCH, "Annuler", "dd/MM/yyyy"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Language);
        m_program->Context().SetLanguage(c.Language);
        m_program->DeckFinder()->ApplyLanguage();
        options.ApplyLanguage();
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), c.Cancel);
        EXPECT_EQ(InterfaceDateFormat(c.Language), c.DateFormat);
        // One date format in every date field.
        for (QDateEdit *field : fields)
            EXPECT_EQ(field->displayFormat(), c.DateFormat) << field->objectName().toStdString();
    }
}

TEST_F(FirstStartTest, ASystemWithoutLocaleWritesLongDatesInTheInterfaceLanguage) {
    qputenv("LC_ALL", "C.UTF-8");
    Start();
    const TDate day{2026, 12, 17};
    EXPECT_EQ(LongDateText(day), "17 d\xE9"
                                 "cembre 2026");
    m_program->Context().SetLanguage(LANG_ENGLISH);
    EXPECT_EQ(LongDateText(day), "December 17, 2026");
    Stop();
    // The system's own again once the program has ended.
    qputenv("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(LongDateText(day), "17. Dezember 2026");
    qunsetenv("LC_ALL");
}

} // namespace
