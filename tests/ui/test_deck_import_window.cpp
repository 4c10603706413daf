// The deck import window, driven as a user would: the report of a list with a line that
// names no card, Cancel that leaves the deck as it was, Import that replaces its cards, the
// format chosen with the keyboard, a misspelled line imported as the closest title chosen
// from the keyboard; the OCTGN empty-id question answered either way.
#include "uUiTestSupport.h"

#include "../TestCards.h"
#include "app/uUiContext.h"
#include "deck/uDeckSession.h"
#include "deck/ufmDeckImport.h"
#include "uAppLanguages.h"
#include "uDeckClasses.h"
#include "uMessageIds.h"
#include "uTextBridge.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every test card belongs to the faction "Agency".
std::string Line(const std::string &id, const char *type, const std::string &title, int number) {
    return JoinCardLine(testcards::CardListFields(id, number, title, "Agency", type));
}

// Runs `act` on the first modal window of type T that opens, once.
template <class T> class TModalDriver {
  public:
    explicit TModalDriver(std::function<void(T &)> act) : m_act(std::move(act)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *form = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!form) // the card list report is a plain form of the same base
                form = dynamic_cast<T *>(QApplication::activeModalWidget());
            // Ticks are ignored until a visible window of type T is modal, and ignored again after
            // it has run once; the timer itself keeps running.
            if (!form || !form->isVisible() || m_done)
                return;
            // m_done is set before act runs, so a tick that fires during act's own event
            // processing cannot run act a second time.
            m_done = true;
            m_act(*form);
        });
        m_timer.start(10);
    }
    bool Ran() const { return m_done; }

  private:
    std::function<void(T &)> m_act;
    QTimer m_timer;
    bool m_done = false;
};

// Unlike a visible-only lookup, this also returns hidden buttons. It returns nullptr when no
// button has the name.
QAbstractButton *ButtonNamed(QWidget &window, const QString &name) {
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>())
        if (b->accessibleName() == name)
            return b;
    return nullptr;
}

class DeckImportWindowTest : public ::testing::Test {
  protected:
    DeckImportWindowTest()
        : m_run([](TTestInstallation &install) {
              WriteCardListFile(
                  install.Folder + "CardList.dat",
                  {Line("c1", "Support", "Lantern", 1), Line("c2", "Character", "Brine Hound", 2)});
              WriteFileAtomic(install.Folder + "Collection.txt", "");
              WriteFileAtomic(install.Folder + "forum.txt",
                              "2x Lantern\r\n3x Nobody Knows This Card\r\n");
          }) {
        m_run.Config->Language = LANG_ENGLISH;
        // The deck starts with 3 copies of c2, so the tests can tell whether an import replaced
        // the cards or left them.
        Deck().SetDeckQty(Card("c2"), 3);
    }

    TDeckList &Deck() { return *m_run.Config->CurrentDeck; }
    // Looks the card up by id in AllCards; the tests only pass ids that exist.
    TCardInfoItem *Card(const std::string &id) {
        TCardDatabase &db = *m_run.Config->CardDatabase;
        return db.AllCards[db.AllCards.IndexOfID(id)];
    }
    // The file picker ignores its arguments and always returns this path. The result is
    // RunDeckImport's own return value, true when the deck was imported.
    bool Import(const std::string &file = "forum.txt") {
        const QString path = QString::fromStdString(m_run.Install.Folder + file);
        return RunDeckImport(*m_run.Context, m_run.Context->DeckSession(), nullptr,
                             [path](QWidget *, const QString &, const QString &) { return path; });
    }

    TTestContext m_run;
};

TEST_F(DeckImportWindowTest, CancelAfterReadingTheReportLeavesTheDeckAsItWas) {
    QString report;
    bool importEnabled = false;
    QStringList unnamed;
    TModalDriver<TfmDeckImport> driver([&](TfmDeckImport &form) {
        report = Child<QPlainTextEdit>(&form, "MMImportReport")->toPlainText();
        importEnabled = Child<QAbstractButton>(&form, "BBImport")->isEnabled();
        unnamed = UnnamedButtons(&form);
        QAbstractButton *cancel = ButtonNamed(form, QStringLiteral("Cancel"));
        ASSERT_TRUE(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    // Cancel makes RunDeckImport return false.
    EXPECT_FALSE(Import());
    ASSERT_TRUE(driver.Ran());
    // Only the unrecognised line is reported, with its line number in the file.
    EXPECT_EQ(report, QStringLiteral("Line 2, unknown card: 3x Nobody Knows This Card"));
    EXPECT_TRUE(importEnabled);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
    ASSERT_EQ(Deck().Deck.Count(), 1);
    EXPECT_EQ(Deck().Deck[0]->Card, Card("c2"));
    // DeckSelection of c1 is still 0, so nothing from the file reached the cards.
    EXPECT_EQ(Card("c1")->DeckSelection, 0);
}

TEST_F(DeckImportWindowTest, ImportReplacesTheCards) {
    TModalDriver<TfmDeckImport> driver([](TfmDeckImport &form) {
        QTest::mouseClick(ButtonNamed(form, QStringLiteral("Import")), Qt::LeftButton);
    });
    EXPECT_TRUE(Import());
    ASSERT_EQ(Deck().Deck.Count(), 1);
    EXPECT_EQ(Deck().Deck[0]->Card, Card("c1"));
    // The 2 copies come from "2x Lantern"; the 3 copies of c2 are gone and the unknown line is
    // dropped.
    EXPECT_EQ(Deck().Deck[0]->Qty, 2);
    EXPECT_EQ(Card("c1")->DeckSelection, 2);
    EXPECT_EQ(Card("c2")->DeckSelection, 0);
}

TEST_F(DeckImportWindowTest, AnotherFormatChosenWithTheKeyboardReadsTheFileAgain) {
    bool enabledAsOctgn = true;
    QString noteAsOctgn;
    TModalDriver<TfmDeckImport> driver([&](TfmDeckImport &form) {
        QComboBox *box = Child<QComboBox>(&form, "CBFormat");
        EXPECT_EQ(form.Format(), TImportFormat::ifText);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home); // the first format: OCTGN
        // Read in the OCTGN format, the file yields no card, so Import is disabled.
        enabledAsOctgn = Child<QAbstractButton>(&form, "BBImport")->isEnabled();
        noteAsOctgn = form.findChild<QLabel *>("LANote")->text();
        QTest::keyClick(box, Qt::Key_End); // plain text again
        // The format is set back to plain text first; Escape then closes the window as a cancel.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_FALSE(Import());
    EXPECT_FALSE(enabledAsOctgn);
    EXPECT_EQ(noteAsOctgn, QStringLiteral("No card could be imported."));
    // The deck still holds c2, as it did before.
    EXPECT_EQ(Deck().Deck[0]->Card, Card("c2"));
}

// An empty path from the picker ends the import before any window opens.
TEST_F(DeckImportWindowTest, NoFileChosenOpensNothing) {
    EXPECT_FALSE(
        RunDeckImport(*m_run.Context, m_run.Context->DeckSession(), nullptr,
                      [](QWidget *, const QString &, const QString &) { return QString(); }));
}

TEST_F(DeckImportWindowTest, OctgnEmptyIdsAskBeforeExporting) {
    // No conversion file: the export itself reports it; nothing is asked here.
    EXPECT_TRUE(ConfirmOctgnEmptyIds(*m_run.Context, Deck(), nullptr));
    // The conversion file has empty sections, so c2 has no OCTGN id and the question is asked.
    WriteFileAtomic(m_run.Install.Folder + "Vdk2Octgn.txt", "[Sets]\r\n[Cards]\r\n");
    // Each answer gets its own driver; the result must be true only for "Yes".
    for (const char *answer : {"No", "Yes"}) {
        QString list;
        TModalDriver<TBorderlessForm> driver([&](TBorderlessForm &form) {
            list = form.findChild<QPlainTextEdit *>()->toPlainText();
            QTest::mouseClick(ButtonNamed(form, QString::fromLatin1(answer)), Qt::LeftButton);
        });
        EXPECT_EQ(ConfirmOctgnEmptyIds(*m_run.Context, Deck(), nullptr),
                  std::string(answer) == "Yes");
        // The list names each card without an id as its id, two spaces, then its title.
        EXPECT_EQ(list, QStringLiteral("c2  Brine Hound"));
    }
}

// The box's accessible name is the msgImportSuggestionsFor text for that line number, in the given
// language. Returns nullptr when no box has that name.
QComboBox *SuggestionBox(QWidget &form, int line, int language) {
    const QString name = ToQ(MsgFmt(TMsg::msgImportSuggestionsFor, language, {line}));
    for (QComboBox *box : form.findChildren<QComboBox *>())
        if (box->accessibleName() == name)
            return box;
    return nullptr;
}

TEST_F(DeckImportWindowTest, AMisspelledLineImportsAsTheClosestTitleChosen) {
    WriteFileAtomic(m_run.Install.Folder + "typos.txt",
                    "2x Brine Hound\r\n3x lantren\r\n1x Nobody Knows This Card\r\n");
    QString report, summaryBefore, summaryAfter;
    QStringList entries;
    bool onlyOneBox = false;
    TModalDriver<TfmDeckImport> driver([&](TfmDeckImport &form) {
        report = Child<QPlainTextEdit>(&form, "MMImportReport")->toPlainText();
        summaryBefore = form.findChild<QLabel *>("LASummary")->text();
        onlyOneBox = form.SuggestionBoxes().size() == 1 &&
                     !SuggestionBox(form, 3, LANG_ENGLISH); // nothing close to line 3
        QComboBox *box = SuggestionBox(form, 2, LANG_ENGLISH);
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        box->setFocus();
        // Down moves from "Do not import this line" to "Lantern (c1)".
        QTest::keyClick(box, Qt::Key_Down);
        summaryAfter = form.findChild<QLabel *>("LASummary")->text();
        QTest::mouseClick(ButtonNamed(form, QStringLiteral("Import")), Qt::LeftButton);
    });
    EXPECT_TRUE(Import("typos.txt"));
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(report, QStringLiteral("Line 2, unknown card: 3x lantren\n"
                                     "    Closest titles: Lantern\n"
                                     "Line 3, unknown card: 1x Nobody Knows This Card"));
    EXPECT_TRUE(onlyOneBox);
    EXPECT_EQ(entries, (QStringList{"Do not import this line", "Lantern (c1)"}));
    EXPECT_NE(summaryBefore, summaryAfter) << "the totals count the chosen card";
    ASSERT_EQ(Deck().Deck.Count(), 2);
    EXPECT_EQ(Card("c1")->DeckSelection, 3);
    EXPECT_EQ(Card("c2")->DeckSelection, 2);
}

TEST_F(DeckImportWindowTest, OnlyUnknownLinesCanStillBeImportedOnceACardIsChosen) {
    // French changes the texts, so the box has to be looked up by its French name.
    m_run.Config->Language = LANG_FRENCH;
    WriteFileAtomic(m_run.Install.Folder + "typos.txt", "4x Lanterne\r\n");
    bool enabledBefore = true, enabledAfter = false;
    TModalDriver<TfmDeckImport> driver([&](TfmDeckImport &form) {
        // The only line is unknown, so at first there is nothing to import.
        enabledBefore = Child<QAbstractButton>(&form, "BBImport")->isEnabled();
        QComboBox *box = SuggestionBox(form, 1, LANG_FRENCH);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->itemText(0), QStringLiteral("Ne pas importer cette ligne"));
        box->setFocus();
        // End picks the last suggestion, which makes the line importable.
        QTest::keyClick(box, Qt::Key_End);
        enabledAfter = Child<QAbstractButton>(&form, "BBImport")->isEnabled();
        // Back to no card: nothing to import again.
        QTest::keyClick(box, Qt::Key_Home);
        EXPECT_FALSE(Child<QAbstractButton>(&form, "BBImport")->isEnabled());
        QTest::keyClick(box, Qt::Key_End);
        QTest::mouseClick(Child<QAbstractButton>(&form, "BBImport"), Qt::LeftButton);
    });
    EXPECT_TRUE(Import("typos.txt"));
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledAfter);
    // The 4 copies from "4x Lanterne" go to c1, and c2's earlier 3 copies are replaced.
    EXPECT_EQ(Card("c1")->DeckSelection, 4);
    EXPECT_EQ(Card("c2")->DeckSelection, 0);
}

} // namespace
