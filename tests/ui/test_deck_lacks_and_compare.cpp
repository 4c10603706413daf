// What the collection lacks to build the current deck (the collection window's button) and
// what changed in the deck since its saved file (the deck editor's command), driven as a user
// would: the button clicked by its name, the shortcut pressed, the menu entry chosen, and the
// report or the message read and closed.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "deck/uDeckSession.h"
#include "deck/ufmDeck.h"
#include "settings/ufmCollection.h"
#include "uAppLanguages.h"
#include "uDeckClasses.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "widgets/uThemedMenu.h"
#include "widgets/ufmMessageDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace TMsg;

// What was shown in the first modal window that opened: a message box (its text) or a report
// (its caption, its text and its lines). The window is closed with its OK button.
class TShownReader {
  public:
    // The 10 ms timer keeps firing inside the event loop a modal window runs. The reader therefore
    // sees and closes that window while the click or key press that opened it has not yet
    // returned, so it must be built before that action.
    TShownReader() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }
    // Set by the first message box or report seen. From then on every poll returns at once, so one
    // reader reads one window and each check needs a fresh reader.
    bool Shown = false;
    bool Report = false;
    QString Caption, Text;
    QStringList Lines;

  private:
    // Polls do nothing while no modal window is visible. A message box is recognised by its class
    // and a report only by its object name; either is closed through its OK button so that the
    // blocked call can return.
    void Poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (Shown || !modal || !modal->isVisible())
            return;
        // The collection window is modal itself: only the message box or the report count.
        auto *message = qobject_cast<TfmMessageDlg *>(modal);
        // Any other modal window, such as the collection window itself, is waited out rather than
        // read.
        if (!message && modal->objectName() != QStringLiteral("fmCardListReport"))
            return;
        Shown = true;
        if (message) {
            Caption = message->Title();
            Text = message->Text();
            // Caption and Text are copied before the click, because clicking OK ends the message
            // box's modal loop.
            message->Button(TMsgDlgBtn::mbOK)->click();
            return;
        }
        Report = true;
        // The report's caption comes from its accessible name, its text from the LAText label and
        // its lines from its plain-text list. If the report lacks one of these, that field keeps
        // its previous value.
        Caption = modal->accessibleName();
        if (auto *label = modal->findChild<QLabel *>("LAText"))
            Text = label->text();
        if (auto *list = modal->findChild<QPlainTextEdit *>())
            Lines = list->toPlainText().split(QLatin1Char('\n'));
        if (auto *ok = modal->findChild<QAbstractButton *>("BBOK")) {
            QTest::mouseClick(ok, Qt::LeftButton);
            return;
        }
        // Without an OK button the report is closed directly, so the failing test still ends
        // instead of waiting on the modal window.
        ADD_FAILURE() << "the report has no OK button";
        modal->close();
    }
    QTimer m_timer;
};

// Searches every descendant button and returns the first whose accessible name equals name, or
// null when none does. Callers assert on null before clicking.
QAbstractButton *ButtonNamed(QWidget &window, const QString &name) {
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>())
        if (b->accessibleName() == name)
            return b;
    return nullptr;
}

// Puts every card in the Agency faction and passes the number after the title, in the argument
// order CardListLine takes.
std::string Line(const std::string &id, const char *type, const std::string &title, int number) {
    return testcards::CardListLine(id, number, title, "Agency", type);
}

// Writes five cards and an empty collection file: a character, an event, a support and two
// stories. Ownership is then set per test on the loaded cards.
void WriteCards(TTestInstallation &install) {
    WriteCardListFile(install.Folder + "CardList.dat",
                      {Line("C1", "Character", "Abel Harrow", 31),
                       Line("E1", "Event", "Brine Gale", 32), Line("S1", "Support", "Lantern", 33),
                       Line("ST1", "Story", "Story one", 21),
                       Line("ST2", "Story", "Story two", 22)});
    WriteFileAtomic(install.Folder + "Collection.txt", "");
}

// ---------------------------------------------------------------------------------------
// The collection window

class DeckLacksTest : public ::testing::Test {
  protected:
    // WriteCards is handed to the test context, which calls it with the installation, so the five
    // ids Card looks up exist in that context.
    DeckLacksTest() : m_run(WriteCards) {}

    void SetUp() override {
        // A new window for each test, built on the same context so that it sees the deck and
        // ownership the test sets.
        m_window = std::make_unique<TfmCollection>(*m_run.Context);
        m_window->show();
        QCoreApplication::processEvents();
    }
    // The index is not checked, so only ids that WriteCards writes may be asked for.
    TCardInfoItem *Card(const char *id) {
        TCardList &all = m_run.Config->CardDatabase->AllCards;
        return all[all.IndexOfID(id)];
    }
    TDeckList &Deck() { return *m_run.Config->CurrentDeck; }
    TDeckSession &Session() const { return m_run.Context->DeckSession(); }
    // Clicks the button by its name and reads what it shows.
    void ClickLacks(TShownReader &reader) {
        // The name comes from the message table in the current interface language, so the lookup
        // still works after a language switch.
        QAbstractButton *button = ButtonNamed(*m_window, m_run.Context->QMsg(msgLacksButton));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets pending events run after the click has returned. If no message box or report
        // opened, Shown stays false and the assertion fails.
        ProcessEventsFor(30);
        ASSERT_TRUE(reader.Shown);
    }

    TTestContext m_run;
    std::unique_ptr<TfmCollection> m_window;
};

// Worked example: C1 needs 3 and 1 is owned, so 2 are missing. E1 needs 2 and 2 are owned, so it
// is left out. S1 and ST2 each need 1 with none owned. ST1 is owned.
TEST_F(DeckLacksTest, ListsTheCopiesMissingForDeckCardsAndStories) {
    Deck().Clear();
    Deck().SetDeckQty(Card("C1"), 3); // one owned: two missing
    Deck().SetDeckQty(Card("E1"), 2); // both owned: not listed
    Deck().SetDeckQty(Card("S1"), 1); // none owned
    Deck().AddStory(Card("ST2"));     // none owned
    Deck().AddStory(Card("ST1"));     // owned
    // Ownership is set after the deck is filled. The report is computed only when the button is
    // clicked, so this order does not matter.
    Card("C1")->Collection.Owned = 1;
    Card("E1")->Collection.Owned = 2;
    Card("ST1")->Collection.Owned = 1;
    TShownReader reader;
    ClickLacks(reader);
    // The stories are listed before the draw deck.
    EXPECT_TRUE(reader.Report);
    // The caption equals the button's own French name, which the naming test checks.
    EXPECT_EQ(reader.Caption, "Ce qui manque au deck");
    EXPECT_EQ(reader.Text, "Pour construire le deck, il manque à la collection :");
    EXPECT_EQ(reader.Lines,
              QStringList({"ST2  Story two : 1 manquante(s) (1 dans le deck, 0 possédée(s))",
                           "C1  Abel Harrow : 2 manquante(s) (3 dans le deck, 1 possédée(s))",
                           "S1  Lantern : 1 manquante(s) (1 dans le deck, 0 possédée(s))"}));
}

TEST_F(DeckLacksTest, ADeckTheCollectionCanBuildSaysSo) {
    struct TCase {
        const char *Name;
        int Quantity, Owned; // of C1 (0: the deck is empty)
    };
    // No case lacks anything: the deck has no card, the owned copies match exactly, or there are
    // more owned copies than needed, which must not show as a negative lack.
    const TCase cases[] = {
        {"empty deck", 0, 0},
        {"every copy owned", 3, 3},
        {"more copies owned than needed", 1, 4},
    };
    for (const TCase &c : cases) {
        // A fresh reader each pass, since a reader records one window only.
        SCOPED_TRACE(c.Name);
        Deck().Clear();
        if (c.Quantity > 0)
            Deck().SetDeckQty(Card("C1"), c.Quantity);
        Card("C1")->Collection.Owned = c.Owned;
        TShownReader reader;
        ClickLacks(reader);
        EXPECT_FALSE(reader.Report);
        EXPECT_EQ(reader.Text, m_run.Context->QMsg(msgLacksNothing));
    }
}

TEST_F(DeckLacksTest, TheButtonIsNamedAndExplainedInTheInterfaceLanguage) {
    // UnnamedButtons lists the buttons that have no accessible name; an empty list means every
    // button can be reached by ButtonNamed.
    EXPECT_EQ(UnnamedButtons(m_window.get()), QStringList());
    QAbstractButton *button = Child<QAbstractButton>(m_window, "SBDeckLacks");
    EXPECT_EQ(button->accessibleName(), "Ce qui manque au deck");
    EXPECT_FALSE(button->toolTip().isEmpty());
    // Changing the configuration is not enough: ApplyLanguage puts the new texts into the existing
    // window.
    m_run.Config->Language = LANG_ENGLISH;
    m_window->ApplyLanguage();
    EXPECT_EQ(button->accessibleName(), "What the deck lacks");
    EXPECT_EQ(button->toolTip(),
              "The cards and copies the collection lacks to build the current deck");
    // The whole caption is readable beside the other buttons of the bar.
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
    // The button must also end inside its parent, so its caption is not pushed past the bar's
    // edge.
    EXPECT_LE(button->geometry().right(), button->parentWidget()->width());
}

// ---------------------------------------------------------------------------------------
// The deck editor

class CompareWithFileTest : public ::testing::Test {
  protected:
    CompareWithFileTest() : m_run(WriteCards) {}

    void SetUp() override {
        m_run.Config->FileNameTemplate = "";
        m_deck = std::make_unique<TfmDeck>(*m_run.Context);
        // Both file dialogs are replaced by one lambda that answers m_answer, so no native dialog
        // opens.
        m_deck->SaveFileDialog = [this](QWidget *, const TfmDeck::TFileDialogRequest &) {
            return m_answer;
        };
        m_deck->OpenFileDialog = m_deck->SaveFileDialog;
        m_deck->show();
        m_deck->activateWindow();
        // Waits until the window is on screen so that focus and the keyboard shortcut reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_deck.get()));
        // Starts from a new deck with no file, which ANewDeckHasNoSavedFile relies on.
        m_deck->NewDeck();
    }
    TCardInfoItem *Card(const char *id) {
        TCardList &all = m_run.Config->CardDatabase->AllCards;
        return all[all.IndexOfID(id)];
    }
    TDeckList &Deck() { return *m_run.Config->CurrentDeck; }
    TDeckSession &Session() const { return m_run.Context->DeckSession(); }
    // Saves the deck through "save as" (its title bar command by name).
    void SaveAs() {
        // Set before the click, because the dialog lambda reads m_answer only when it is called.
        m_answer = ToQ(m_run.Install.Folder) + "compared.vdk";
        // Found through the text of message 33 in the current language, so the button is still
        // found after a language switch.
        QAbstractButton *save = ButtonNamed(*m_deck, m_run.Context->QMsg(33));
        ASSERT_NE(save, nullptr);
        save->click();
        // The save counts as done only if the deck now carries the answered path as its file name.
        ASSERT_EQ(Deck().FileName, FromQ(m_answer));
    }
    // The comparison by its shortcut, and what it showed.
    void PressCompare(TShownReader &reader) {
        m_deck->activateWindow();
        ProcessEventsFor(5);
        // The key goes to the focused widget when there is one, as a real key press would, and
        // otherwise to the editor itself.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_deck.get();
        QTest::keyClick(target, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        ProcessEventsFor(30);
        ASSERT_TRUE(reader.Shown);
    }

    TTestContext m_run;
    std::unique_ptr<TfmDeck> m_deck;
    QString m_answer;
};

// The quantity is changed through the session, yet with no file the command shows a message rather
// than a report.
TEST_F(CompareWithFileTest, ANewDeckHasNoSavedFile) {
    Session().SetDeckQuantity(Card("C1"), 2);
    TShownReader reader;
    PressCompare(reader);
    EXPECT_FALSE(reader.Report);
    EXPECT_EQ(reader.Caption, "Comparer avec le fichier enregistré");
    EXPECT_EQ(reader.Text, "Ce deck n'a pas encore de fichier enregistré.");
}

TEST_F(CompareWithFileTest, ListsWhatChangedSinceTheSave) {
    Session().SetDeckQuantity(Card("C1"), 1);
    Session().SetDeckQuantity(Card("S1"), 2);
    Session().AddStory(Card("ST1"));
    // SaveAs both writes the file and gives the deck its file name, which is what the comparison
    // reads.
    SaveAs();
    {
        TShownReader reader;
        PressCompare(reader);
        EXPECT_FALSE(reader.Report);
        EXPECT_EQ(reader.Text, "Le deck est identique à son fichier enregistré.");
    }
    // Only the information fields changed: not a difference of cards.
    m_deck->SetInformationField(0, "Another title");
    // Changes since the save: C1 goes from 1 to 3, E1 is added with 2, S1 and story ST1 are
    // removed, and ST2 is added.
    Session().SetDeckQuantity(Card("C1"), 3);
    Session().SetDeckQuantity(Card("E1"), 2);
    Session().RemoveFromDeck(Card("S1"));
    Session().RemoveStory(Card("ST1"));
    Session().AddStory(Card("ST2"));
    m_deck->ShowPage(TfmDeck::TPage::Stories);
    m_deck->DomainList()->setFocus();
    // Down in the domain list on the stories page moves the selection to the second entry. The
    // assertion checks that the deck took domain type 1 before the comparison runs.
    QTest::keyClick(m_deck->DomainList(), Qt::Key_Down);
    ASSERT_EQ(Deck().DomainsType, 1);
    TShownReader reader;
    PressCompare(reader);
    EXPECT_TRUE(reader.Report);
    EXPECT_EQ(reader.Text, "Ce qui a changé dans le deck depuis son fichier enregistré :");
    // Expected order: draw-deck lines (changed, removed, added), then stories, then the domain
    // type. The domain's name is read from DomainKindTable rather than written into the test.
    EXPECT_EQ(reader.Lines, QStringList({
                                "Modifiée : C1  Abel Harrow : 1 dans le fichier, 3 dans le deck",
                                "Retirée : 2 x S1  Lantern",
                                "Ajoutée : 2 x E1  Brine Gale",
                                "Retirée : 1 x ST1  Story one (histoire)",
                                "Ajoutée : 1 x ST2  Story two (histoire)",
                                "Type de domaine : aucun dans le fichier, " +
                                    ToQ(DomainKindTable[1].Name) + " dans le deck",
                            }));
}

TEST_F(CompareWithFileTest, AFileGoneSinceTheSaveIsReported) {
    Session().SetDeckQuantity(Card("C1"), 1);
    SaveAs();
    // The saved file is deleted while the deck keeps its file name, so the comparison has a name
    // but no file to read.
    ASSERT_TRUE(QFile::remove(m_answer));
    TShownReader reader;
    PressCompare(reader);
    EXPECT_FALSE(reader.Report);
    EXPECT_EQ(reader.Text, m_run.Context->QMsg(msgDeckFileMissing));
}

TEST_F(CompareWithFileTest, TheRecentFilesMenuEndsWithTheCommand) {
    // English, so the menu entry and the caption can be compared with fixed English texts.
    m_run.Config->Language = LANG_ENGLISH;
    m_deck->ApplyLanguage();
    Session().SetDeckQuantity(Card("C1"), 1);
    SaveAs();
    // One change after the save, so the report has exactly one line.
    Session().SetDeckQuantity(Card("C1"), 2);
    // The arrow beside "open" shows the menu; its last entry compares.
    QAbstractButton *arrow = ButtonNamed(*m_deck, m_run.Context->QMsg(31));
    ASSERT_NE(arrow, nullptr);
    arrow->click();
    TMRUMenu *menu = Child<TMRUMenu>(m_deck, "PMRecentFiles");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction *last = menu->actions().last();
    EXPECT_EQ(last->text(), "Compare with the saved file");
    // The entry just before the last one must be a separator.
    EXPECT_TRUE(menu->actions()[menu->actions().size() - 2]->isSeparator());
    TShownReader reader;
    // The entry is chosen from the keyboard: it is made the active action, then Return is pressed.
    menu->setActiveAction(last);
    QTest::keyClick(menu, Qt::Key_Return);
    ProcessEventsFor(30);
    ASSERT_TRUE(reader.Shown);
    EXPECT_EQ(reader.Caption, "Compare with the saved file");
    EXPECT_EQ(reader.Lines,
              QStringList({"Changed: C1  Abel Harrow: 1 in the file, 2 in the deck"}));
    // Shown again, the menu holds the entry once.
    arrow->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The menu is filled again each time it is shown, and the compare action must be present only
    // once.
    EXPECT_EQ(menu->actions().count(Child<QAction>(m_deck, "ACTCompareWithFile")), 1);
    // Closes the menu, which is still open after the check.
    menu->close();
}

} // namespace
