// The print preview of a 100-line deck, driven as a user would: the page buttons, the zoom
// buttons and the zoom field found by their accessible names, the page and scroll keys,
// printing without a printer, and closing.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "deck/ufmPrintPreview.h"
#include "uDeckClasses.h"
#include "uPrintReport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets its own installation. The constructor's lambda writes a card list of 100 cards,
// "c0" to "c99", numbered 1 to 100, plus an empty collection file. SetUp then shows the preview
// over a deck holding one copy of each card.
class PrintPreviewTest : public ::testing::Test {
  protected:
    PrintPreviewTest()
        : m_run([](TTestInstallation &install) {
              // Each card gets its own code, number and title, so every card is a separate line of
              // the printed list.
              std::vector<std::string> lines;
              for (int i = 0; i < 100; ++i)
                  lines.push_back(testcards::CardListLine("c" + std::to_string(i), i + 1,
                                                          "Card " + std::to_string(i), "Agency",
                                                          "Character"));
              WriteCardListFile(install.Folder + "CardList.dat", lines);
              WriteFileAtomic(install.Folder + "Collection.txt", "");
          }) {}

    void SetUp() override {
        // English is set before the preview is built, so the accessible names and messages the
        // tests look for are the English ones.
        m_run.Config->Language = LANG_ENGLISH;
        TDeckList &deck = *m_run.Config->CurrentDeck;
        // One copy of every card in the database gives the deck its 100 card lines.
        for (TCardInfoItem *card : m_run.Config->CardDatabase->DeckCards)
            deck.SetDeckQty(card, 1);
        m_preview = std::make_unique<TfmPrintPreview>(*m_run.Context, deck);
        m_preview->resize(700, 800);
        m_preview->show();
        // Mouse and key clicks need a shown window. If it is never exposed, the test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_preview.get()));
    }

    // The button a screen reader announces by that name.
    QAbstractButton *ButtonNamed(const QString &name) const {
        // Returns the first button whose accessible name matches. If none matches, it records a
        // failure and returns null, so Click then does nothing rather than crashing.
        for (QAbstractButton *b : m_preview->findChildren<QAbstractButton *>())
            if (b->accessibleName() == name)
                return b;
        ADD_FAILURE() << "no button named " << name.toStdString();
        return nullptr;
    }
    void Click(const QString &name) {
        if (QAbstractButton *b = ButtonNamed(name))
            QTest::mouseClick(b, Qt::LeftButton);
    }
    // Keys go to the preview's view, not to the form, which is where the page and scroll keys are
    // handled.
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(m_preview->View(), Qt::Key(key), modifiers);
    }
    // Selects and deletes the old value, then types from position 0, ahead of the mask's " %".
    // Return applies the value. With no digits, only Return is sent, which the zoom test expects
    // to mean 100.
    void TypeZoom(const QString &digits) {
        QLineEdit *field = Child<QLineEdit>(m_preview, "EDZoom");
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        field->setCursorPosition(0);
        QTest::keyClicks(field, digits);
        QTest::keyClick(field, Qt::Key_Return);
    }
    int Page() const { return m_preview->View()->Page(); }
    int Zoom() const { return m_preview->View()->Zoom(); }
    // The field's text; the mask keeps " %" after the digits.
    QString ZoomText() const { return Child<QLineEdit>(m_preview, "EDZoom")->text(); }
    // Reports whether a zoom toggle button shows as pressed.
    bool Lowered(TfmPrintPreview::TButton b) const { return m_preview->Button(b)->Lowered(); }

    // Declared before m_preview, so it is built first and destroyed last. The preview uses
    // m_run.Context for its whole life.
    TTestContext m_run;
    std::unique_ptr<TfmPrintPreview> m_preview;
};

} // namespace

// The report has 104 lines: the title, 100 cards, two continuation marks and the total. PageLines
// gives (first line, count): 0 and 44, then 44 and 44, then 88 and 16. The marks sit at 43 and 87,
// the last line of the first two pages.
TEST_F(PrintPreviewTest, HundredLineDeckTakesThreePages) {
    const TDeckPrintReport &report = m_preview->Report();
    ASSERT_EQ(report.PageCount(), 3);
    // "Deck", 42 card lines and the continuation mark; 43 lines and the mark; 15 and the total.
    EXPECT_EQ(report.PageLines(0), std::make_pair(0, 44));
    EXPECT_EQ(report.PageLines(1), std::make_pair(44, 44));
    EXPECT_EQ(report.PageLines(2), std::make_pair(88, 16));
    EXPECT_EQ(report.Lines().Items(43).Kind, TPrintLineKind::plContinuation);
    EXPECT_EQ(report.Lines().Items(87).Kind, TPrintLineKind::plContinuation);
    EXPECT_EQ(report.Lines().Items(103).Kind, TPrintLineKind::plTotal);
    EXPECT_EQ(TDeckPrintReport::LinesPerPage(), 44);
}

// Previous is disabled on the first page, and Next on the last.
TEST_F(PrintPreviewTest, PageButtonsMoveThroughThePages) {
    EXPECT_EQ(Page(), 0);
    EXPECT_FALSE(m_preview->Button(TfmPrintPreview::bnPrevious)->isEnabled());
    Click("Go to the next page");
    EXPECT_EQ(Page(), 1);
    Click("Go to the last page");
    EXPECT_EQ(Page(), 2);
    EXPECT_FALSE(m_preview->Button(TfmPrintPreview::bnNext)->isEnabled());
    Click("Go to the previous page");
    EXPECT_EQ(Page(), 1);
    Click("Go to the first page");
    EXPECT_EQ(Page(), 0);
}

// Ctrl+PageDown stops at the last page (2) and Ctrl+PageUp stops at the first (0). Ctrl+Home and
// Ctrl+End jump to the ends.
TEST_F(PrintPreviewTest, PageKeysWithControl) {
    const std::pair<int, int> steps[] = {
        {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 2}, // stays on the last
        {Qt::Key_Home, 0},     {Qt::Key_PageUp, 0},   {Qt::Key_End, 2},      {Qt::Key_PageUp, 1},
    };
    for (const auto &[key, page] : steps) {
        Key(key, Qt::ControlModifier);
        EXPECT_EQ(Page(), page) << "key " << key;
    }
}

// At 300% both scroll bars get a range. The first Down and Right move off 0, so Up and Left then
// have room to move back a full step. Without Ctrl, even PageDown and PageUp move exactly one
// single step, and the page number stays 0.
TEST_F(PrintPreviewTest, ScrollKeysMoveThePageNotThePageNumber) {
    TypeZoom("300");
    QScrollBar *v = m_preview->View()->verticalScrollBar();
    QScrollBar *h = m_preview->View()->horizontalScrollBar();
    ASSERT_GT(v->maximum(), 0);
    ASSERT_GT(h->maximum(), 0);
    m_preview->View()->setFocus();
    struct Step {
        int Key;
        int Vertical, Horizontal; // expected change in scroll steps
    };
    const Step steps[] = {{Qt::Key_PageDown, 1, 0}, {Qt::Key_Down, 1, 0},  {Qt::Key_Up, -1, 0},
                          {Qt::Key_PageUp, -1, 0},  {Qt::Key_Right, 0, 1}, {Qt::Key_Left, 0, -1}};
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    for (const Step &s : steps) {
        const int v0 = v->value(), h0 = h->value();
        Key(s.Key);
        EXPECT_EQ(v->value() - v0, s.Vertical * v->singleStep()) << "key " << s.Key;
        EXPECT_EQ(h->value() - h0, s.Horizontal * h->singleStep()) << "key " << s.Key;
        EXPECT_EQ(Page(), 0);
    }
}

// Page width leaves the page no wider than the viewport and less than 40 pixels narrower. Full
// page fits the height as well, so its zoom is smaller.
TEST_F(PrintPreviewTest, ZoomButtonsShowTheirPercentage) {
    Click("100% display");
    EXPECT_EQ(Zoom(), 100);
    EXPECT_EQ(ZoomText(), "100 %");
    EXPECT_TRUE(Lowered(TfmPrintPreview::bnZoom100));
    EXPECT_FALSE(Lowered(TfmPrintPreview::bnWholePage));

    Click("Page width display");
    const int width = Zoom();
    EXPECT_TRUE(Lowered(TfmPrintPreview::bnPageWidth));
    EXPECT_EQ(ZoomText(), QString("%1 %").arg(width));
    // The page fills the view's width (less the desk around it).
    EXPECT_LE(m_preview->View()->PageSize().width(), m_preview->View()->viewport()->width());
    EXPECT_GT(m_preview->View()->PageSize().width(), m_preview->View()->viewport()->width() - 40);

    Click("Full page display");
    EXPECT_LT(Zoom(), width) << "a whole portrait page is smaller than its width fit";
    EXPECT_LE(m_preview->View()->PageSize().height(), m_preview->View()->viewport()->height());
}

// Each case first presses 100% display, so the typed value has to release that button. An empty
// field means 100, 5 is raised to 10, and 999 is the top.
TEST_F(PrintPreviewTest, ZoomFieldAppliesTypedPercentage) {
    struct Case {
        const char *Typed;
        int Zoom;
    };
    // Empty means 100; the viewer keeps the zoom within 10 to 999.
    const Case cases[] = {{"150", 150}, {"75", 75}, {"", 100}, {"5", 10}, {"999", 999}};
    for (const Case &c : cases) {
        Click("100% display");
        TypeZoom(c.Typed);
        EXPECT_EQ(Zoom(), c.Zoom) << c.Typed;
        EXPECT_EQ(ZoomText(), QString("%1 %").arg(c.Zoom)) << c.Typed;
        for (auto b : {TfmPrintPreview::bnWholePage, TfmPrintPreview::bnPageWidth,
                       TfmPrintPreview::bnZoom100})
            EXPECT_FALSE(Lowered(b)) << c.Typed << ": a zoom button stayed pressed";
    }
    // A page change keeps the typed zoom.
    Click("Go to the next page");
    EXPECT_EQ(Zoom(), 999);
    EXPECT_EQ(ZoomText(), "999 %");
}

// The check needs the no-printer message, so a machine with a printer skips it. The watcher
// collects message texts, and the events are then processed so the message can appear.
TEST_F(PrintPreviewTest, PrintWithoutPrinterSaysSo) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    TMessageWatcher watcher;
    Click("Print");
    ProcessEventsFor(50);
    ASSERT_EQ(watcher.Texts.size(), 1u);
    EXPECT_EQ(watcher.Texts[0], "No printer installed");
    EXPECT_TRUE(m_preview->isVisible()) << "the preview stays open";
}

// The pages of a PDF file: its page objects ("/Type /Page", not "/Type /Pages").
int PdfPageCount(const QByteArray &pdf) {
    // The negative lookahead keeps "/Type /Pages", the page tree, out of the count. The \s* also
    // accepts "/Type/Page". Latin-1 turns each byte into one character.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The chooser is replaced by a lambda that records the proposed name and returns answer. The path
// contains a space. Clearing answer makes the chooser return nothing, which cancels the save.
// Ctrl+S needs the window to be active, and it must offer a name again without writing a file.
TEST_F(PrintPreviewTest, SaveAsPdfWritesThePagesWithOrWithoutAPrinter) {
    QTemporaryDir dir;
    const QString path = dir.filePath("deck list.pdf");
    std::vector<QString> offered;
    QString answer = path;
    m_preview->SetPdfFileChooser([&](QWidget *, const QString &title, const QString &proposed) {
        offered.push_back(proposed);
        EXPECT_EQ(title, "Save as PDF");
        return answer;
    });
    QAbstractButton *button = ButtonNamed("Save as PDF");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_TRUE(offered[0].endsWith(".pdf"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(PdfPageCount(pdf), m_preview->View()->PageCount());
    EXPECT_EQ(PdfPageCount(pdf), 3);
    // Written under another name and renamed: nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"deck list.pdf"});

    // Cancelled: nothing written. Ctrl+S asks too.
    answer.clear();
    QFile::remove(path);
    m_preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_preview.get()));
    QTest::keyClick(m_preview.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_FALSE(QFile::exists(path));
}

// The chosen file's folder does not exist. The message names the path and the system's reason, no
// file appears, and the preview stays open.
TEST_F(PrintPreviewTest, SaveAsPdfIntoAMissingFolderSaysWhyAndStaysOpen) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nowhere/deck.pdf");
    m_preview->SetPdfFileChooser([&](QWidget *, const QString &, const QString &) { return path; });
    TMessageWatcher watcher;
    Click("Save as PDF");
    ProcessEventsFor(50);
    ASSERT_EQ(watcher.Texts.size(), 1u);
    EXPECT_TRUE(watcher.Texts[0].startsWith("The PDF file could not be saved: " + path))
        << watcher.Texts[0].toStdString();
    EXPECT_TRUE(watcher.Texts[0].contains("No such file or directory"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(m_preview->isVisible());
}

// With a deck file, the proposed name is its name with .pdf, in the same folder. Without one, the
// title is used in the home folder, with "/", ":" and quotes turned into "_". A blank title falls
// back to "Decklist Printout.pdf".
TEST_F(PrintPreviewTest, TheOfferedPdfNameFollowsTheDeck) {
    TDeckList &deck = *m_run.Config->CurrentDeck;
    deck.FileName = m_run.Install.Folder + "Twilight Lodge.vdk";
    EXPECT_EQ(m_preview->ProposedPdfPath(),
              QString::fromStdString(m_run.Install.Folder + "Twilight Lodge.pdf"));
    deck.FileName.clear();
    deck.DeckTitle = "Yellow/Sign: \"Tempo\"";
    EXPECT_EQ(m_preview->ProposedPdfPath(), QDir::home().filePath("Yellow_Sign_ _Tempo_.pdf"));
    deck.DeckTitle = "  ";
    EXPECT_EQ(m_preview->ProposedPdfPath(), QDir::home().filePath("Decklist Printout.pdf"));
}

// UnnamedButtons is called a second time only to list the offenders in the failure message.
TEST_F(PrintPreviewTest, EveryButtonIsNamedAndCloseCloses) {
    EXPECT_TRUE(UnnamedButtons(m_preview.get()).isEmpty())
        << UnnamedButtons(m_preview.get()).join(", ").toStdString();
    EXPECT_EQ(m_preview->accessibleName(), "Print");
    Click("Close");
    EXPECT_FALSE(m_preview->isVisible());
}
