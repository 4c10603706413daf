// The main window with the whole start-up: window toggles and their shortcuts, language
// switch, layout reset, and the configuration written (or not) at the end.
#include "uUiTestSupport.h"

#include "../TestCards.h"
#include "app/uTomewrightApp.h"
#include "app/ufmAbout.h"
#include "app/ufmMain.h"
#include "browse/ufmCards.h"
#include "browse/ufmStories.h"
#include "deck/ufmDeck.h"
#include "display/ufmCardDisplay.h"
#include "display/ufmCardImageDisplay.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uFlatButtons.h"
#include "uIniFiles.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uBorderlessForm.h"
#include "uMessageIds.h"

#include <QAction>
#include <QMessageBox>
#include <QTest>

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every tool window shortcut in these tests is Ctrl+Alt plus a letter.
const auto kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// Starts the program on a minimal installation whose configuration marks the cards and deck
// windows as already opened, then waits until the main window is exposed. m_watcher is declared
// before m_program, so it exists for the program's whole life and sees every message the program
// shows.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApp();
        m_install.WriteMinimalData();
        // A user who has started the program before and opened its windows: the very first
        // start (no configuration file) is shown in test_first_start.
        TIniFile ini(m_install.IniPath());
        ini.WriteBool("FirstSteps", "CardsOpened", true);
        ini.WriteBool("FirstSteps", "DeckOpened", true);
        m_program = std::make_unique<TTomewrightApp>(m_install.Folder);
        m_program->Show();
        // The main window is made active so that shortcuts sent to it are taken.
        m_program->Main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_program->Main()));
        // A short round of events lets the start-up work queued behind Show finish before the test
        // runs.
        ProcessEventsFor(20);
    }
    // Ending the program here runs its exit work before the fixture's members are destroyed.
    void TearDown() override { m_program.reset(); }
    void PressShortcut(Qt::Key key) {
        // Shortcuts reach the program while one of its windows is active; a window system
        // gives that back to the main window when a tool window closes, offscreen does not.
        if (!QApplication::activeWindow()) {
            m_program->Main()->activateWindow();
            ProcessEventsFor(5);
        }
        // The key goes to the main window with Ctrl+Alt, and the short round of events lets the
        // toggled window show or hide before the caller checks it.
        QTest::keyClick(m_program->Main(), key, kCtrlAlt);
        ProcessEventsFor(5);
    }

    TTestInstallation m_install;
    TMessageWatcher m_watcher;
    std::unique_ptr<TTomewrightApp> m_program;
};

TEST_F(MainWindowTest, StartsWithEveryToolWindowHiddenAndNoMessage) {
    EXPECT_TRUE(m_watcher.Texts.empty());
    EXPECT_TRUE(m_program->Main()->StartupFinished());
    // WindowState 0 is the switched-off state; the toggle tests below show state 1 while a window
    // is shown.
    for (int w = 0; w < ToolWindowCount; ++w) {
        EXPECT_EQ(m_program->Main()->WindowState(TToolWindow(w)), 0) << w;
        EXPECT_FALSE(m_program->Main()->ToolWindow(TToolWindow(w))->isVisible()) << w;
    }
    EXPECT_EQ(m_program->Main()->size(), QSize(544, 146));
}

// The card text window opened after a click in a grid shows the clicked card.
class CardFollowingTest : public MainWindowTest {
  protected:
    // Repeats the parent's set-up instead of calling it, so the program starts only once, with a
    // three-card list that is written before the program loads.
    void SetUp() override {
        TestApp();
        m_install.WriteMinimalData();
        TIniFile ini(m_install.IniPath());
        ini.WriteBool("FirstSteps", "CardsOpened", true);
        ini.WriteBool("FirstSteps", "DeckOpened", true);
        WriteCardListFile(m_install.Folder + "CardList.dat",
                          {testcards::CardListLine("c1", 1, "Alpha", "Agency", "Character"),
                           testcards::CardListLine("c2", 2, "Beta", "Hastur", "Event"),
                           testcards::CardListLine("c3", 3, "Gamma", "Agency", "Support")});
        m_program = std::make_unique<TTomewrightApp>(m_install.Folder);
        m_program->Show();
        m_program->Main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_program->Main()));
        ProcessEventsFor(20);
    }
};

TEST_F(CardFollowingTest, OpeningTheCardTextWindowShowsTheCardClickedInAGrid) {
    PressShortcut(Qt::Key_C);
    TfmCards *cards = m_program->Cards();
    ASSERT_TRUE(cards->isVisible());
    ASSERT_EQ(cards->ListedCards().size(), 3u);
    TCardGrid *grid = cards->Grid();
    // Row 2 is the third listed card, and clicking the centre of that row's cell in column 3 makes
    // it the grid's current card.
    const QRect cell = grid->visualRect(cards->Model()->index(2, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(cards->CurrentCard(), cards->ListedCards()[2]);
    // The main window is activated here explicitly, since PressShortcut only does so when none of
    // the program's windows is active.
    m_program->Main()->activateWindow();
    PressShortcut(Qt::Key_T);
    ASSERT_TRUE(m_program->CardDisplay()->isVisible());
    EXPECT_EQ(m_program->CardDisplay()->CurrentCard(), cards->ListedCards()[2]);
}

TEST_F(MainWindowTest, CtrlAltCTwiceShowsThenHidesTheCardBrowser) {
    PressShortcut(Qt::Key_C);
    EXPECT_TRUE(m_program->Cards()->isVisible());
    EXPECT_EQ(m_program->Main()->WindowState(TToolWindow::twCards), 1);
    PressShortcut(Qt::Key_C);
    EXPECT_FALSE(m_program->Cards()->isVisible());
    EXPECT_EQ(m_program->Main()->WindowState(TToolWindow::twCards), 0);
}

TEST_F(MainWindowTest, ClosingTheCardBrowserWithItsButtonThenCtrlAltCShowsItAgain) {
    PressShortcut(Qt::Key_C);
    ASSERT_TRUE(m_program->Cards()->isVisible());
    // Child finds the card browser's close button by its object name.
    QTest::mouseClick(Child<QAbstractButton>(m_program->Cards(), "SBClose"), Qt::LeftButton);
    ProcessEventsFor(5);
    EXPECT_FALSE(m_program->Cards()->isVisible());
    EXPECT_EQ(m_program->Main()->WindowState(TToolWindow::twCards), 0);
    PressShortcut(Qt::Key_C);
    EXPECT_TRUE(m_program->Cards()->isVisible());
}

TEST_F(MainWindowTest, ClosingAToolWindowByTheWindowSystemOnlyRecordsIt) {
    PressShortcut(Qt::Key_D);
    ASSERT_TRUE(m_program->Deck()->isVisible());
    // close() stands for a close by the window system: the switch goes off as well, and the next
    // shortcut shows the window again.
    m_program->Deck()->close();
    EXPECT_FALSE(m_program->Deck()->isVisible());
    EXPECT_EQ(m_program->Main()->WindowState(TToolWindow::twDeck), 0);
    PressShortcut(Qt::Key_D);
    EXPECT_TRUE(m_program->Deck()->isVisible());
}

TEST_F(MainWindowTest, EveryToggleShortcutSwitchesItsWindow) {
    const std::pair<Qt::Key, TToolWindow> keys[] = {{Qt::Key_C, TToolWindow::twCards},
                                                    {Qt::Key_S, TToolWindow::twStories},
                                                    {Qt::Key_D, TToolWindow::twDeck},
                                                    {Qt::Key_T, TToolWindow::twCardText},
                                                    {Qt::Key_I, TToolWindow::twCardPics}};
    // Each round shows one window by its shortcut and hides it by its menu button, so every round
    // starts with all tool windows hidden.
    for (const auto &[key, window] : keys) {
        PressShortcut(key);
        EXPECT_TRUE(m_program->Main()->ToolWindow(window)->isVisible()) << window;
        // The menu button runs the same action.
        QTest::mouseClick(m_program->Main()->WindowButton(window), Qt::LeftButton);
        EXPECT_FALSE(m_program->Main()->ToolWindow(window)->isVisible()) << window;
    }
}

TEST_F(MainWindowTest, MinimisingHidesTheShownToolWindowsAndRestoringBringsThemBack) {
    PressShortcut(Qt::Key_C);
    PressShortcut(Qt::Key_D);
    ASSERT_TRUE(m_program->Cards()->isVisible());
    ASSERT_TRUE(m_program->Deck()->isVisible());
    auto *minimize = m_program->Main()->findChild<QAbstractButton *>("SBMinimize");
    ASSERT_NE(minimize, nullptr);
    QTest::mouseClick(minimize, Qt::LeftButton);
    ProcessEventsFor(10);
    EXPECT_TRUE(m_program->Main()->isMinimized());
    for (int w = 0; w < ToolWindowCount; ++w)
        EXPECT_FALSE(m_program->Main()->ToolWindow(TToolWindow(w))->isVisible()) << w;
    // Their switches stay on, and an exit now keeps them shown for the next run.
    EXPECT_EQ(m_program->Main()->WindowState(TToolWindow::twCards), 1);
    EXPECT_EQ(m_program->Main()->WindowState(TToolWindow::twDeck), 1);
    // SaveOnExit is called without closing, to show that a window hidden by minimising is saved as
    // visible while a window never shown is saved as hidden.
    m_program->Main()->SaveOnExit();
    EXPECT_EQ(
        TIniFile(m_install.IniPath()).ReadString(m_program->Cards()->Section(), "Visible", ""),
        "T");
    EXPECT_EQ(
        TIniFile(m_install.IniPath()).ReadString(m_program->Stories()->Section(), "Visible", ""),
        "F");

    m_program->Main()->showNormal();
    ProcessEventsFor(10);
    EXPECT_TRUE(m_program->Cards()->isVisible());
    EXPECT_TRUE(m_program->Deck()->isVisible());
    EXPECT_FALSE(m_program->Stories()->isVisible());
    EXPECT_FALSE(m_program->CardDisplay()->isVisible());

    // A window switched off while the main window was minimised stays hidden.
    QTest::mouseClick(minimize, Qt::LeftButton);
    ProcessEventsFor(10);
    m_program->Main()->ToggleWindow(TToolWindow::twDeck);
    m_program->Main()->BringToFront();
    ProcessEventsFor(10);
    EXPECT_TRUE(m_program->Cards()->isVisible());
    EXPECT_FALSE(m_program->Deck()->isVisible());
}

TEST_F(MainWindowTest, EveryPictureOnlyButtonOfTheWindowsAndDialogsIsNamedInTheLanguage) {
    for (int language : {LANG_FRENCH, LANG_ENGLISH}) {
        SCOPED_TRACE(language);
        // The language is set before the windows are gathered, and fresh about and message dialogs
        // are built in it, so every check runs against that language's texts.
        m_program->Context().SetLanguage(language);
        std::vector<QWidget *> windows = {m_program->Main()};
        for (int w = 0; w < ToolWindowCount; ++w)
            windows.push_back(m_program->Main()->ToolWindow(TToolWindow(w)));
        TfmAbout about(m_program->Context());
        TfmMessageDlg message(std::string(), "text", mbYesNoCancel, TMsgDlgType::mtWarning,
                              language);
        windows.push_back(&about);
        windows.push_back(&message);
        // The object name in the failure message tells which window had a button without a name.
        for (QWidget *window : windows)
            EXPECT_EQ(UnnamedButtons(window), QStringList()) << window->objectName().toStdString();
        // Named by the hint in the interface language.
        EXPECT_EQ(Child<QAbstractButton>(m_program->Cards(), "SBClose")->accessibleName(),
                  ToQ(Msg(8, language)));
    }
}

TEST_F(MainWindowTest, ButtonPicturesFollowTheWindowState) {
    // The pictures are compared by cache key, so the button must hold the very pixmap from the
    // bitmap cache, not one that merely looks the same.
    const QPixmap &up = m_program->Bitmaps().Bitmap("MAIN_MENU_CARDS_UP");
    const QPixmap &down = m_program->Bitmaps().Bitmap("MAIN_MENU_CARDS_DOWN");
    ASSERT_FALSE(up.isNull());
    EXPECT_EQ(m_program->Main()->WindowButton(TToolWindow::twCards)->UpPicture().cacheKey(),
              up.cacheKey());
    // With shown set to true and the last argument false, only the button picture turns to the
    // down one.
    m_program->Main()->SetWindowShown(TToolWindow::twCards, true, false);
    EXPECT_EQ(m_program->Main()->WindowButton(TToolWindow::twCards)->UpPicture().cacheKey(),
              down.cacheKey());
    EXPECT_FALSE(m_program->Cards()->isVisible()) << "apply false leaves the window as it is";
}

TEST_F(MainWindowTest, SwitchingToEnglishChangesCaptionsAndHintsAtOnce) {
    PressShortcut(Qt::Key_C);
    // The mouse over the cards button shows its hint.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(m_program->Main()->WindowButton(TToolWindow::twCards), &enter);
    // The program starts in French here because the configuration names no language, so the French
    // button is the disabled one.
    EXPECT_EQ(m_program->Main()->Hint(), ToQ(Msg(245, LANG_FRENCH)));
    EXPECT_EQ(Child<TCaptionBar>(m_program->Cards(), "PATitleBar")->Caption()->text(),
              ToQ(Msg(126, LANG_FRENCH)));
    EXPECT_FALSE(Child<QAbstractButton>(m_program->Main(), "SBFrench")->isEnabled());
    EXPECT_TRUE(Child<QAbstractButton>(m_program->Main(), "SBEnglish")->isEnabled());

    QTest::mouseClick(Child<QAbstractButton>(m_program->Main(), "SBEnglish"), Qt::LeftButton);

    EXPECT_EQ(m_program->Config().Language, LANG_ENGLISH);
    EXPECT_FALSE(Child<QAbstractButton>(m_program->Main(), "SBEnglish")->isEnabled());
    EXPECT_TRUE(Child<QAbstractButton>(m_program->Main(), "SBFrench")->isEnabled());
    EXPECT_EQ(m_program->Main()->Hint(), ToQ(Msg(245, LANG_ENGLISH)));
    EXPECT_EQ(Child<QLabel>(m_program->Main(), "LACards")->text(), QStringLiteral("Cards"));
    EXPECT_EQ(Child<TCaptionBar>(m_program->Cards(), "PATitleBar")->Caption()->text(),
              ToQ(Msg(126, LANG_ENGLISH)));
    EXPECT_EQ(Child<TCaptionBar>(m_program->Deck(), "PATitleBar")->Caption()->text(),
              ToQ(Msg(27, LANG_ENGLISH)));
    EXPECT_EQ(Child<TCaptionBar>(m_program->CardDisplay(), "PATitleBar")->Caption()->text(),
              ToQ(Msg(339, LANG_ENGLISH)));
    // Nothing else changed: the card browser is still shown.
    EXPECT_TRUE(m_program->Cards()->isVisible());
    // The choice is written at once.
    EXPECT_EQ(TIniFile(m_install.IniPath()).ReadString("GeneralOptions", "GUILanguage", ""), "EN");

    QTest::mouseClick(Child<QAbstractButton>(m_program->Main(), "SBFrench"), Qt::LeftButton);
    EXPECT_EQ(m_program->Config().Language, LANG_FRENCH);
    EXPECT_EQ(m_program->Main()->Hint(), ToQ(Msg(245, LANG_FRENCH)));
}

TEST_F(MainWindowTest, LeavingAButtonEmptiesTheHintBox) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(Child<QAbstractButton>(m_program->Main(), "SBEnglish"), &enter);
    EXPECT_EQ(m_program->Main()->Hint(), ToQ(Msg(197, LANG_FRENCH)));
    // A plain Leave event is enough to clear the hint.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Child<QAbstractButton>(m_program->Main(), "SBEnglish"), &leave);
    EXPECT_TRUE(m_program->Main()->Hint().isEmpty());
}

TEST_F(MainWindowTest, ResetLayoutMovesHiddenWindowsToo) {
    // The card browser starts hidden, so the reset must also move windows that are not on screen.
    ASSERT_FALSE(m_program->Cards()->isVisible());
    m_program->Cards()->move(300, 300);
    m_program->Stories()->move(310, 310);
    m_program->CardDisplay()->move(320, 320);
    m_program->Main()->move(40, 50);
    PressShortcut(Qt::Key_L);
    const QRect screen = m_program->Main()->screen()->availableGeometry();
    // The reset puts the main window at the top left of its screen's available area and places
    // every tool window clear of it.
    EXPECT_EQ(m_program->Main()->pos(), screen.topLeft());
    const QRect main = m_program->Main()->geometry();
    for (TToolWindow w : {TToolWindow::twCards, TToolWindow::twStories, TToolWindow::twDeck,
                          TToolWindow::twCardText, TToolWindow::twCardPics}) {
        SCOPED_TRACE(w);
        EXPECT_FALSE(m_program->Main()->ToolWindow(w)->geometry().intersects(main));
    }
    // QRect::bottom() is the last row inside the rectangle, so bottom() + 1 is the first row below
    // the main window.
    EXPECT_GE(m_program->Cards()->y(), main.bottom() + 1);
    EXPECT_TRUE(screen.contains(m_program->Cards()->geometry()));
    // Resetting the layout leaves the visibility of the windows alone.
    EXPECT_FALSE(m_program->Cards()->isVisible());
}

// Settings that cannot be written at exit are no silent loss: standard error names the file
// and the system's reason, in the interface language; and a FIFO named like the configuration
// file is refused at once rather than waited on for ever (issue 28, items 4 and 13).
TEST_F(MainWindowTest, SettingsThatCannotBeSavedAtExitAreToldOnStandardError) {
    // A FIFO takes the configuration file's place; opening it for writing would block until a
    // reader came, so the timing check below shows that the save refused it instead.
    std::filesystem::remove(m_install.IniPath());
    ASSERT_EQ(::mkfifo(m_install.IniPath().c_str(), 0600), 0);
    const std::string log = m_install.Folder + "stderr.txt";
    // Standard error is flushed, its descriptor kept with dup, and descriptor 2 pointed at a log
    // file; flushing again before restoring ensures every buffered byte reaches that file.
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    const auto start = std::chrono::steady_clock::now();
    m_program->Main()->SaveOnExit();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    // Five seconds is far more than a refusal needs, while a wait for a reader that never comes
    // would never end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(std::filesystem::is_fifo(m_install.IniPath()));
    // Everything that reached standard error is compared: the program name, the French interface
    // message passed through Cp1252ToUtf8, the path and the system's reason.
    EXPECT_EQ(ReadFileBytes(log),
              "Tomewright: " + Cp1252ToUtf8(Msg(TMsg::msgSettingsNotSaved, LANG_FRENCH)) +
                  m_install.IniPath() + " : not a regular file\n");
}

TEST_F(MainWindowTest, ANormalRunWritesACompleteConfigurationAtExit) {
    // The stories window is shown and the main window moved before a real close, so the saved
    // visibility and position can be checked.
    PressShortcut(Qt::Key_S);
    m_program->Main()->move(12, 34);
    m_program->Main()->close();
    ProcessEventsFor(5);
    const TIniFile ini(m_install.IniPath());
    for (const char *section :
         {"PrintOptions", "DefaultValues", "FileNamingOptions", "Color.ScreenBorder",
          "Color.CaptionBar", "Color.MenuBar", "Color.ClientArea", "MainFilters", "StoryFilters",
          "LastFiles", "MainForm", "CardDisplayForm", "CardImageDisplayForm", "Deck", "DeckCards",
          "Stories"})
        EXPECT_TRUE(ini.SectionExists(section)) << section;
    // Written only when they change, not at exit.
    EXPECT_FALSE(ini.SectionExists("ExportFileOptions"));
    EXPECT_FALSE(ini.SectionExists("GeneralOptions"));
    EXPECT_EQ(ini.ReadInteger("MainForm", "Left", -1), 12);
    EXPECT_EQ(ini.ReadInteger("MainForm", "Top", -1), 34);
    EXPECT_EQ(ini.ReadString("Stories", "Visible", ""), "T");
    EXPECT_EQ(ini.ReadString("DeckCards", "Visible", ""), "F");
    // The deck's card window saves its size, while the card text window saves only its place and
    // visibility.
    EXPECT_TRUE(ini.ValueExists("DeckCards", "Width"));
    EXPECT_FALSE(ini.ValueExists("CardDisplayForm", "Width"));
    // Every key of the settings, the colour sets and the filters.
    struct TSectionKeys {
        // Count is the exact number of keys in the section, while Keys lists only some that must
        // be among them; MainFilters, for example, must hold 77 keys, five of which are named.
        const char *Section;
        size_t Count;
        std::vector<const char *> Keys;
    };
    const TSectionKeys complete[] = {
        {"PrintOptions", 4, {"PrintWithID", "FixedTitleFont", "CardTitleFont", "MiscTitleFont"}},
        {"DefaultValues",
         11,
         {"Event", "PlayerName", "DeckTitle", "Team", "Author", "Email", "WebSite", "DeckFormat",
          "PlayerID", "Date", "DVSMaxCard3"}},
        {"FileNamingOptions", 1, {"FileNameTemplate"}},
        {"Color.ScreenBorder", 10, {"BackTop", "ShadeHeight", "GradientEnabled", "ShadeEnabled"}},
        {"Color.CaptionBar", 10, {"BackBottom", "Shade", "LabelFont", "TransSBFont"}},
        {"Color.MenuBar", 10, {"ShadeAngle", "ShadeDiffusion"}},
        {"Color.ClientArea",
         16,
         {"GridTitleBack", "GridTitleFont", "GridSelectedBack", "GridSelectedFont",
          "GridUnselectedBack", "GridUnselectedFont"}},
        {"MainFilters",
         77,
         {"SetFilterAE", "SetFilterTMM", "ErratedCardFilter", "ExFilterPrAll", "DeckCardFilter"}},
        {"StoryFilters", 73, {"SetFilterAE", "ExFilterPromo", "RestrictedCardFilter"}},
        {"LastFiles", 1, {"Count"}},
        {"MainForm", 2, {"Top", "Left"}},
        {"Deck", 5, {"Top", "Left", "Width", "Height", "Visible"}},
        {"DeckCards", 5, {"Top", "Left", "Width", "Height", "Visible"}},
        {"Stories", 5, {"Top", "Left", "Width", "Height", "Visible"}},
    };
    // Each section's full key count is checked first, then each named key one by one, with the
    // section and key in any failure message.
    for (const TSectionKeys &c : complete) {
        EXPECT_EQ(ini.ReadSectionKeys(c.Section).size(), c.Count) << c.Section;
        for (const char *key : c.Keys)
            EXPECT_TRUE(ini.ValueExists(c.Section, key)) << c.Section << " " << key;
    }
    for (const char *section : {"CardDisplayForm", "CardImageDisplayForm"})
        for (const char *key : {"Top", "Left", "Visible"})
            EXPECT_TRUE(ini.ValueExists(section, key)) << section << " " << key;
    EXPECT_EQ(ini.ReadInteger("LastFiles", "Count", -1), 0);
    EXPECT_EQ(ini.ReadString("DefaultValues", "DVSMaxCard3", ""), "T");
    // Theme 2 everywhere, as nothing was configured.
    EXPECT_EQ(ini.ReadInteger("Color.CaptionBar", "ShadeAngle", -1), 90);
    EXPECT_EQ(ini.ReadString("Color.ClientArea", "GradientEnabled", ""), "T");
    EXPECT_TRUE(ini.ValueExists("Color.ClientArea", "GridTitleBack"));
    // The grid colours belong to the client area set only, not to the menu bar set.
    EXPECT_FALSE(ini.ValueExists("Color.MenuBar", "GridTitleBack"));
}

TEST_F(MainWindowTest, SavedVisibilityAndPositionsAreRestoredAtTheNextStart) {
    PressShortcut(Qt::Key_D);
    m_program->Deck()->move(77, 88);
    m_program->Main()->close();
    ProcessEventsFor(5);
    // The first program is destroyed before the second one starts on the same folder, so the
    // second reads the configuration the first wrote at close.
    m_program.reset();

    m_program = std::make_unique<TTomewrightApp>(m_install.Folder);
    m_program->Show();
    ProcessEventsFor(20);
    EXPECT_TRUE(m_program->Deck()->isVisible());
    EXPECT_EQ(m_program->Main()->WindowState(TToolWindow::twDeck), 1);
    EXPECT_EQ(m_program->Deck()->pos(), QPoint(77, 88));
    EXPECT_FALSE(m_program->Cards()->isVisible());
}

TEST_F(MainWindowTest, ShowCurrentCardRoutesToTheCardTextWindow) {
    TCardInfoItem story;
    story.CardType = TCardType::ctStory;
    TCardInfoItem character;
    character.CardType = TCardType::ctCharacter;
    // A story and a character both go to the card text window, and a null pointer clears its
    // current card.
    m_program->Main()->ShowCurrentCard(&story);
    EXPECT_EQ(m_program->CardDisplay()->CurrentCard(), &story);
    m_program->Main()->ShowCurrentCard(&character);
    EXPECT_EQ(m_program->CardDisplay()->CurrentCard(), &character);
    m_program->Main()->ShowCurrentCard(nullptr);
    EXPECT_EQ(m_program->CardDisplay()->CurrentCard(), nullptr);
}

// With no card list in the installation, the program shows message 0 while it is being built and
// asks to end, and even after Show it writes no configuration.
TEST(StartUpTest, WithoutCardListShowsMessage0AndWritesNoConfiguration) {
    TestApp();
    TTestInstallation install;
    TMessageWatcher watcher;
    {
        TTomewrightApp program(install.Folder);
        ASSERT_FALSE(watcher.Texts.empty());
        EXPECT_EQ(watcher.Texts.front(), ToQ(Msg(0, LANG_FRENCH)));
        EXPECT_TRUE(program.TerminateRequested());
        program.Show();
        // Leaving the block ends the program before the counts are checked, so anything its exit
        // adds is included in them.
        ProcessEventsFor(20);
    }
    // Only the missing card list is reported, not the steps that would need it.
    EXPECT_EQ(watcher.Texts.size(), 1u);
    EXPECT_FALSE(FileExists(install.IniPath()));
}

TEST(StartUpTest, MissingCollectionShowsMessage1AndGoesOn) {
    TestApp();
    TTestInstallation install;
    // An empty card list is written but no collection, so only the collection message appears and
    // the program goes on.
    WriteCardListFile(install.Folder + "CardList.dat", {});
    TMessageWatcher watcher;
    TTomewrightApp program(install.Folder);
    ASSERT_EQ(watcher.Texts.size(), 1u);
    QString expected = ToQ(Msg(1, LANG_FRENCH));
    // Line breaks in the message text are turned from CRLF to LF before the comparison, matching
    // the shown text.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(watcher.Texts.front(), expected);
    EXPECT_FALSE(program.TerminateRequested());
}

// An installation whose card list is damaged (a length, then no compressed data), with an
// empty collection and a configuration file in English; returns that file's text.
std::string WriteDamagedCardList(const TTestInstallation &install) {
    // Four raw bytes are followed by text that zlib cannot read, so loading the card list fails.
    WriteFileAtomic(install.Folder + "CardList.dat",
                    std::string("\x10\0\0\0", 4) + "not a zlib stream");
    WriteFileAtomic(install.Folder + "Collection.txt", "");
    // The configuration is written with CRLF breaks and a lowercase language code, and then
    // returned, so callers can check it stays byte for byte unchanged.
    const std::string ini = "[GeneralOptions]\r\nGUILanguage=en\r\n";
    WriteFileAtomic(install.IniPath(), ini);
    return ini;
}

TEST(StartUpTest, ADamagedCardListIsShownInTheMessageDialogAndTheProgramEndsWritingNothing) {
    TestApp();
    TTestInstallation install;
    const std::string ini = WriteDamagedCardList(install);
    // A plain system box would be answered here, and counted.
    int systemBoxes = 0;
    QTimer poll;
    // Every 10 ms, any QMessageBox that is the active modal widget is accepted and counted; the
    // program's own dialog is seen by the watcher instead, so the count must stay 0.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++systemBoxes;
            box->accept();
        }
    });
    poll.start(10);
    TMessageWatcher watcher;
    {
        TTomewrightApp program(install.Folder);
        // Polling ends once the constructor, during which the load error is shown, has returned.
        poll.stop();
        EXPECT_EQ(systemBoxes, 0);
        ASSERT_EQ(watcher.Texts.size(), 1u);
        EXPECT_FALSE(program.Config().CardListLoadError.empty());
        EXPECT_EQ(ToQ(program.Config().CardListLoadError), watcher.Texts.front());
        EXPECT_TRUE(program.TerminateRequested());
        EXPECT_EQ(program.Config().CardDatabase->AllCards.Count(), 0);
        program.Show();
        ProcessEventsFor(20);
    }
    // Comparing bytes shows the configuration file was neither rewritten nor removed.
    EXPECT_EQ(ReadFileBytes(install.IniPath()), ini);
}

// The windows shown before the cards: a damaged card list is reported once the load has
// ended, and the program ends writing nothing, as when the windows waited; the user's input
// meanwhile reaches no window.
TEST(StartUpTest, WithTheWindowsShownFirstADamagedCardListStillEndsTheProgramWritingNothing) {
    TestApp();
    TTestInstallation install;
    const std::string ini = WriteDamagedCardList(install);
    TMessageWatcher watcher;
    {
        // ShowFirst shows the windows before the card list is loaded, and CardsLoading tells
        // whether that load is still under way.
        TTomewrightApp program(std::make_unique<TdmConfiguration>(install.Folder),
                               TTomewrightApp::TStartUp::ShowFirst);
        program.Show();
        EXPECT_TRUE(program.Main()->isVisible());
        // The load may already be over by now, so the click check runs only while it is still
        // going.
        if (program.CardsLoading()) {
            // A click on the deck editor's button while the cards load does nothing.
            const int before = program.Main()->WindowState(TToolWindow::twDeck);
            const bool shown = program.Deck()->isVisible();
            QTest::mouseClick(program.Main()->WindowButton(TToolWindow::twDeck), Qt::LeftButton);
            EXPECT_EQ(program.Main()->WindowState(TToolWindow::twDeck), before);
            EXPECT_EQ(program.Deck()->isVisible(), shown);
        }
        // Allows at most 1000 rounds of 10 ms, about ten seconds, for the load to end.
        for (int wait = 0; wait < 1000 && program.CardsLoading(); ++wait)
            ProcessEventsFor(10);
        ASSERT_FALSE(program.CardsLoading());
        // The error message comes after the load ends, so events are processed once more before
        // the messages are counted.
        ProcessEventsFor(20);
        ASSERT_EQ(watcher.Texts.size(), 1u);
        EXPECT_EQ(ToQ(program.Config().CardListLoadError), watcher.Texts.front());
        EXPECT_TRUE(program.TerminateRequested());
        EXPECT_EQ(program.Config().CardDatabase->AllCards.Count(), 0);
    }
    EXPECT_EQ(ReadFileBytes(install.IniPath()), ini);
}

TEST(StartUpTest, TheConfiguredLanguageIsUsedFromTheStart) {
    TestApp();
    TTestInstallation install;
    install.WriteMinimalData();
    // The lowercase code "en" is taken as English.
    TIniFile(install.IniPath()).WriteString("GeneralOptions", "GUILanguage", "en");
    {
        TTomewrightApp program(install.Folder);
        program.Show();
        ProcessEventsFor(20);
        EXPECT_EQ(program.Config().Language, LANG_ENGLISH);
        EXPECT_FALSE(Child<QAbstractButton>(program.Main(), "SBEnglish")->isEnabled());
        EXPECT_EQ(Child<TCaptionBar>(program.Stories(), "PATitleBar")->Caption()->text(),
                  ToQ(Msg(194, LANG_ENGLISH)));
    }
}

} // namespace
