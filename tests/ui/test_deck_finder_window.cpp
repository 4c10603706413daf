// The deck finder window driven as a user would: choosing a criterion kind with the keys,
// typing its text, clicking Search, Stop, the preview's slots and Open deck; reopening it.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "deck/uDeckSession.h"
#include "deck/ufmDeckFinder.h"
#include "uAppLanguages.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Builds one card-list line; note that CardListFields takes the fields in a different order (id,
// number, title, faction, type) from this helper's own parameters.
std::string CardLine(const std::string &id, const char *type, const std::string &title,
                     const char *faction, int number) {
    return JoinCardLine(testcards::CardListFields(id, number, title, faction, type));
}

// Builds the text of a deck file with CRLF line ends: the event name goes into [General], a single
// story with id s1 goes into [Stories], and the deck section and notes follow. The default notes
// declare zero lines.
std::string DeckText(const std::string &event, const std::string &deckLines,
                     const std::string &notes = "[Notes]\r\nLineCount=0\r\n") {
    return "[General]\r\nEventName=" + event +
           "\r\nDeckTitle=Night Shift\r\nEventDate=20240309\r\n"
           "[Stories]\r\nStoriesCount=1\r\nCardID0=s1\r\n" +
           deckLines + notes;
}

// Each test gets a fresh installation and a fresh window, so no scan results or settings carry
// over between tests.
class DeckFinderWindowTest : public ::testing::Test {
  protected:
    DeckFinderWindowTest()
        : m_run([](TTestInstallation &install) {
              WriteCardListFile(install.Folder + "CardList.dat",
                                {CardLine("c1", "Character", "Mango Seller", "Agency", 1),
                                 CardLine("c2", "Event", "Apple Harvest", "Hastur", 2),
                                 CardLine("s1", "Story", "The Long Night", "", 3)});
              // An empty collection file is written alongside the card list so the installation
              // has one.
              WriteFileAtomic(install.Folder + "Collection.txt", "");
              const std::string decks = install.Folder + "Decks/";
              fs::create_directories(decks + "sub");
              WriteFileAtomic(
                  decks + "spring.vdk",
                  DeckText("Spring Cup", "[Deck]\r\nDeckCount=1\r\nCardID0=c1\r\nQty0=2\r\n",
                           "[Notes]\r\nLineCount=2\r\nLine0=mulligan\r\nLine1=fast\r\n"));
              WriteFileAtomic(
                  decks + "sub/autumn.VDK",
                  DeckText("Autumn", "[Deck]\r\nDeckCount=1\r\nCardID0=c2\r\nQty0=1\r\n"));
              // broken.vdk has no deck or story sections, so it must never appear among the
              // results.
              WriteFileAtomic(decks + "broken.vdk", "[General]\r\nEventDate=x\r\n");
          }),
          m_editing(m_run.Context->DeckSession()) {
        // English is set so that the accessible names the helpers look up ("Search", "Event 1",
        // "Deck title Night Shift") match.
        m_run.Config->Language = LANG_ENGLISH;
        // The trailing slash matters: results are listed relative to this folder, for example
        // "sub/autumn.VDK". The reopening test also reads this exact string back from the ini.
        m_run.Config->DeckFinderFilters->SearchFolder = m_run.Install.Folder + "Decks/";
    }

    // A new window is created on each call; reopening only shows earlier criteria and results
    // because they live in the Config that outlasts the window.
    void Open() {
        m_finder = std::make_unique<TfmDeckFinder>(*m_run.Context);
        m_finder->SetDeckEditing(&m_editing);
        m_finder->show();
        QCoreApplication::processEvents();
    }
    // Only visible widgets count, so a widget of the same name on the page that is not shown is
    // skipped. Returns nullptr when nothing matches.
    template <class T> T *Named(const QString &name) const {
        for (T *w : m_finder->findChildren<T *>())
            if (w->accessibleName() == name && w->isVisible())
                return w;
        return nullptr;
    }
    // The ASSERT ends only this helper on a missing button, not the calling test; the name is
    // printed with the failure.
    void Click(const QString &name) {
        auto *b = Named<TFlatButton>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Picks a criterion kind in row 1 with the arrow keys of the closed box.
    void ChooseKind(int kind) {
        QComboBox *box = Named<QComboBox>("Find what: 1");
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < kind; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    // Polls for at most 500 rounds of up to 10 ms each, roughly five seconds, and then fails if
    // the scan is still running.
    void WaitForScan() {
        for (int i = 0; i < 500 && m_finder->Searching(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(m_finder->Searching());
    }
    // The results are sorted because the scan order of files is not fixed.
    QStringList Results() const {
        QStringList out;
        for (int r = 0; r < m_finder->ResultsModel()->rowCount(); ++r)
            out << m_finder->ResultsModel()->index(r).data().toString();
        out.sort();
        return out;
    }
    // Looks up a preview line by its exact text; returns -1 when no line has it.
    int PreviewRow(const QString &text) const {
        for (int r = 0; r < m_finder->PreviewModel()->rowCount(); ++r)
            if (m_finder->PreviewModel()->index(r).data().toString() == text)
                return r;
        return -1;
    }
    // A click on slot k of a preview line.
    void ClickSlot(int row, int k) {
        QListView *view = m_finder->PreviewView();
        const QRect line = view->visualRect(m_finder->PreviewModel()->index(row));
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, {},
            QPoint(line.left() + k * TDeckPreviewDelegate::SlotWidth + 9, line.center().y()));
    }

    // This must be declared before m_editing, which is initialised from m_run.Context in the
    // constructor's initialiser list and members are set up in declaration order.
    TTestContext m_run;
    TDeckSession &m_editing;
    // Held in a unique_ptr so a test can destroy the window and open a new one.
    std::unique_ptr<TfmDeckFinder> m_finder;
};

} // namespace

TEST_F(DeckFinderWindowTest, FindsByEventTypedAndPreviewsTheFirstResult) {
    Open();
    // Every button must carry an accessible name; when one does not, the failure message lists the
    // unnamed ones.
    EXPECT_TRUE(UnnamedButtons(m_finder.get()).isEmpty())
        << UnnamedButtons(m_finder.get()).join(' ').toStdString();
    EXPECT_EQ(m_finder->accessibleName(), "Deck finder");
    ChooseKind(TDeckFilterKind::dfkEventName);
    QLineEdit *text = Named<QLineEdit>("Event 1");
    ASSERT_NE(text, nullptr);
    // Upper-case "CUP" still has to match "Spring Cup".
    QTest::keyClicks(text, "CUP");
    Click("Search");
    // The page switches to Results as soon as Search is clicked, before the scan ends.
    EXPECT_EQ(m_finder->Page(), TfmDeckFinder::TPage::Results);
    WaitForScan();
    EXPECT_EQ(Results(), QStringList{"spring.vdk"});
    // From here on the testers check every change each model makes and abort on the first
    // inconsistency.
    QAbstractItemModelTester results(m_finder->ResultsModel(),
                                     QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester preview(m_finder->PreviewModel(),
                                     QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The first result is previewed without being selected: its event line and its card line with
    // quantity are shown.
    EXPECT_GE(PreviewRow("Event Spring Cup"), 0);
    EXPECT_GE(PreviewRow("2 x Mango Seller"), 0);
    EXPECT_TRUE(Named<TFlatButton>("Open deck"));

    // Without criteria every readable deck file of the tree is found; the broken one is not.
    Click("Go back to search criteria");
    // dfkNone is item 0, so no criterion is left in row 1.
    ChooseKind(TDeckFilterKind::dfkNone);
    Click("Search");
    WaitForScan();
    // The upper-case extension in the subfolder is found and the broken file is not.
    EXPECT_EQ(Results(), (QStringList{"spring.vdk", "sub/autumn.VDK"}));
}

TEST_F(DeckFinderWindowTest, PreviewSlotsCopyIntoTheCurrentDeck) {
    Open();
    Click("Search");
    WaitForScan();
    // Exactly two results exist, so if row 0 is not spring.vdk then row 1 is.
    const int springRow =
        m_finder->ResultsModel()->index(0).data().toString() == "spring.vdk" ? 0 : 1;
    m_finder->ResultsView()->setCurrentIndex(m_finder->ResultsModel()->index(springRow));
    // PreviewReads counts the file reads done for previews.
    const int reads = m_finder->PreviewReads();
    // Selecting the file already previewed does not read it again.
    m_finder->ResultsView()->setCurrentIndex(m_finder->ResultsModel()->index(springRow));
    EXPECT_EQ(m_finder->PreviewReads(), reads);

    TDeckList &deck = *m_run.Config->CurrentDeck;
    const int cardRow = PreviewRow("2 x Mango Seller");
    ASSERT_GE(cardRow, 0);
    ClickSlot(cardRow, 2); // "3"
    ASSERT_EQ(deck.Deck.Count(), 1);
    EXPECT_EQ(deck.Deck[0]->Qty, 3);
    // Slot 3 of a card line sends the card to the scratch pad, leaving the one deck entry in
    // place.
    ClickSlot(cardRow, 3); // to the scratch pad
    EXPECT_EQ(deck.ScratchPad.Count(), 1);
    // The "Deck" header copies the previewed quantities.
    ClickSlot(PreviewRow("Deck"), 1);
    EXPECT_EQ(deck.Deck[0]->Qty, 2);
    // A story line adds the story once.
    const int storyRow = PreviewRow("The Long Night");
    ASSERT_GE(storyRow, 0);
    ClickSlot(storyRow, 1);
    // The second click must not add a second copy of the story.
    ClickSlot(storyRow, 1);
    EXPECT_EQ(deck.Stories.Count(), 1);

    // Notes and fields go to the deck editor by signals; from the keyboard as well.
    QSignalSpy notes(m_finder.get(), &TfmDeckFinder::NotesCopyRequested);
    QSignalSpy field(m_finder.get(), &TfmDeckFinder::FieldCopyRequested);
    ClickSlot(PreviewRow("Notes"), 1);
    ASSERT_EQ(notes.count(), 1);
    // The notes are sent as a list of their lines in file order.
    EXPECT_EQ(notes[0][0].toStringList(), (QStringList{"mulligan", "fast"}));
    m_finder->PreviewView()->setFocus();
    m_finder->PreviewView()->setCurrentIndex(
        m_finder->PreviewModel()->index(PreviewRow("Deck title Night Shift")));
    // The C key on a field line emits FieldCopyRequested with 2 as the first argument for the deck
    // title line, and the field's text as the second.
    QTest::keyClick(m_finder->PreviewView(), Qt::Key_C);
    ASSERT_EQ(field.count(), 1);
    EXPECT_EQ(field[0][0].toInt(), 2);
    EXPECT_EQ(field[0][1].toString(), "Night Shift");
    m_finder->PreviewView()->setCurrentIndex(m_finder->PreviewModel()->index(cardRow));
    // The 1 key on a card line sets its quantity to 1.
    QTest::keyClick(m_finder->PreviewView(), Qt::Key_1);
    EXPECT_EQ(deck.Deck[0]->Qty, 1);
}

TEST_F(DeckFinderWindowTest, AClickOnAPreviewLineSelectsItAndShowsItsCard) {
    Open();
    Click("Search");
    WaitForScan();
    const int springRow =
        m_finder->ResultsModel()->index(0).data().toString() == "spring.vdk" ? 0 : 1;
    m_finder->ResultsView()->setCurrentIndex(m_finder->ResultsModel()->index(springRow));
    QSignalSpy shown(m_finder.get(), &TfmDeckFinder::CurrentCardChanged);
    QListView *view = m_finder->PreviewView();
    const int cardRow = PreviewRow("2 x Mango Seller");
    ASSERT_GE(cardRow, 0);
    const QRect line = view->visualRect(m_finder->PreviewModel()->index(cardRow));
    // On the card's text, right of the slots: it selects, it copies nothing.
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, {},
        QPoint(line.left() + 5 * TDeckPreviewDelegate::SlotWidth + 20, line.center().y()));
    EXPECT_EQ(view->currentIndex().row(), cardRow);
    EXPECT_TRUE(view->hasFocus());
    ASSERT_FALSE(shown.isEmpty());
    // The signal carries the card as a const TCardInfoItem pointer.
    EXPECT_EQ(shown.last().at(0).value<const TCardInfoItem *>()->Title, "Mango Seller");
    EXPECT_EQ(m_run.Config->CurrentDeck->Deck.Count(), 0);
    // A slot pressed and released elsewhere does nothing; a double click on "1" counts twice
    // (each click sets one copy).
    QTest::mousePress(view->viewport(), Qt::LeftButton, {},
                      QPoint(line.left() + 9, line.center().y()));
    QTest::mouseRelease(
        view->viewport(), Qt::LeftButton, {},
        QPoint(line.left() + 2 * TDeckPreviewDelegate::SlotWidth + 9, line.center().y()));
    EXPECT_EQ(m_run.Config->CurrentDeck->Deck.Count(), 0);
    ClickSlot(cardRow, 1);
    // A single click on slot 1 gives a quantity of 2, just as slot 2 gave 3 in the previous test.
    EXPECT_EQ(m_run.Config->CurrentDeck->Deck[0]->Qty, 2);
}

TEST_F(DeckFinderWindowTest, StopEndsTheScanAtOnceAndKeepsWhatWasFound) {
    // Far more files than one slice of the scan reads.
    const fs::path decks = fs::path(m_run.Install.Folder) / "Decks" / "many";
    fs::create_directories(decks);
    const std::string text = DeckText("Spring", "[Deck]\r\nDeckCount=0\r\n");
    constexpr int kFiles = 5000;
    for (int i = 0; i < kFiles; ++i)
        std::ofstream(decks / ("d" + std::to_string(i) + ".vdk"), std::ios::binary) << text;
    Open();
    Click("Search");
    // The scan does not finish inside the click; it runs in slices on the event loop driven by the
    // TMScan timer.
    ASSERT_TRUE(m_finder->Searching());
    EXPECT_TRUE(Named<TFlatButton>("Stop"));
    EXPECT_FALSE(Named<TFlatButton>("Go back to search criteria"));
    // One pass of the event loop lets one slice run, so some files are found before Stop is
    // clicked.
    QCoreApplication::processEvents(); // one slice
    Click("Stop");
    EXPECT_FALSE(m_finder->Searching());
    EXPECT_FALSE(Child<QTimer>(m_finder, "TMScan")->isActive());
    const int found = m_finder->ResultsModel()->rowCount();
    // Finding fewer than all files shows the scan ended early rather than finishing.
    EXPECT_LT(found, kFiles);
    // The results kept in the config match the list exactly, and reopening relies on that.
    EXPECT_EQ(size_t(found), m_run.Config->DeckFinderFilters->Results.size());
    // Nothing more may arrive after Stop, even with the event loop running for a while.
    ProcessEventsFor(50);
    EXPECT_EQ(m_finder->ResultsModel()->rowCount(), found);
    EXPECT_TRUE(Named<TFlatButton>("Go back to search criteria"));
}

TEST_F(DeckFinderWindowTest, ReopeningShowsTheLastCriteriaAndResults) {
    Open();
    ChooseKind(TDeckFilterKind::dfkEventName);
    QTest::keyClicks(Named<QLineEdit>("Event 1"), "autumn");
    Click("Search");
    WaitForScan();
    m_finder->close();
    // close() writes the settings; reset() then destroys the window.
    m_finder.reset();

    Open();
    EXPECT_EQ(m_finder->Page(), TfmDeckFinder::TPage::Results);
    EXPECT_EQ(Results(), QStringList{"sub/autumn.VDK"});
    Click("Go back to search criteria");
    // KindBox(0) is the kind box of row 1.
    EXPECT_EQ(m_finder->KindBox(0)->currentIndex(), TDeckFilterKind::dfkEventName);
    EXPECT_EQ(Named<QLineEdit>("Event 1")->text(), "autumn");
    // The Results button shows on the criteria page because results from the last search exist.
    EXPECT_TRUE(Named<TFlatButton>("Results"));
    // The window's settings were written as it closed.
    EXPECT_EQ(m_run.Config->Ini().ReadString("DeckFinder", "SearchFolder", ""),
              m_run.Install.Folder + "Decks/");
}

TEST_F(DeckFinderWindowTest, OpenDeckClosesOnlyWhenTheEditorOpenedTheFile) {
    Open();
    Click("Search");
    WaitForScan();
    // The handler loads the file only when agree is true, standing in for an editor that may
    // refuse.
    bool agree = false;
    // The window is the context object, so the connection ends when the window is destroyed.
    QObject::connect(m_finder.get(), &TfmDeckFinder::OpenDeckRequested, m_finder.get(),
                     [this, &agree](const QString &path) {
                         if (agree)
                             m_run.Config->CurrentDeck->LoadFromFile(
                                 path.toStdString(), *m_run.Config->CardDatabase, LANG_ENGLISH);
                     });
    QSignalSpy asked(m_finder.get(), &TfmDeckFinder::OpenDeckRequested);
    Click("Open deck");
    EXPECT_EQ(asked.count(), 1);
    // The handler did not load the file, so the window stays open.
    EXPECT_TRUE(m_finder->isVisible());
    agree = true;
    m_finder->ResultsView()->setFocus();
    // Return in the results list requests the open just as the button does.
    QTest::keyClick(m_finder->ResultsView(), Qt::Key_Return);
    EXPECT_EQ(asked.count(), 2);
    // This time the handler loaded the deck, so the window closes.
    EXPECT_FALSE(m_finder->isVisible());
}
