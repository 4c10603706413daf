// Folioforge's window: builds and tests a pack from the sample pictures through its buttons.
#include "uUiTestSupport.h"

#include "ufmImagePackBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The sample installation laid out by the build, with its card list and picture tree.
std::string SampleInstallation() {
    return std::string(TW_BINARY_DIR) + "/dist/";
}

// Each test gets a fresh temporary folder with a copy of the sample card list, and a window
// pointed at it with SetProgramFolder, so the packs it builds land in m_install.Folder.
class FolioforgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApp();
        if (!FileExists(SampleInstallation() + "CardList.dat") ||
            !std::filesystem::is_directory(SampleInstallation() + "CardImages"))
            GTEST_SKIP() << "the sample installation is not built";
        // The window works in its own folder: a copy of the card list in a temporary one.
        WriteFileAtomic(m_install.Folder + "CardList.dat",
                        ReadFileBytes(SampleInstallation() + "CardList.dat"));
        m_window = std::make_unique<TfmImagePackBuilder>();
        m_window->SetProgramFolder(m_install.Folder);
        bool ready = false;
        QObject::connect(m_window.get(), &TfmImagePackBuilder::Ready, [&] { ready = true; });
        m_window->show();
        // Allows up to 500 rounds of 10 ms for Ready, about five seconds, before the set-up fails.
        for (int i = 0; i < 500 && !ready; ++i)
            ProcessEventsFor(10);
        ASSERT_TRUE(ready);
    }
    // Splitting on newlines gives front() as the first log line and back() as the last.
    QStringList LogLines() const { return m_window->MOLog()->toPlainText().split('\n'); }

    TTestInstallation m_install;
    std::unique_ptr<TfmImagePackBuilder> m_window;
};

TEST_F(FolioforgeTest, StartsWithTheLastPackAndItsFolderInstructions) {
    // Index 2 is the third of the pack choices, the one selected at start.
    EXPECT_EQ(m_window->CBPack()->currentIndex(), 2);
    EXPECT_EQ(m_window->CBPack()->currentText(), QStringLiteral("3 - LCG Cards 2"));
    EXPECT_TRUE(LogLines().front().startsWith(QStringLiteral("Card images for the LCGPics2.dat")));
    EXPECT_TRUE(m_window->BBBuildManifest()->isHidden());
    // A non-zero card count shows that the card list copied in SetUp was loaded.
    EXPECT_GT(m_window->Database().AllCards.Count(), 0);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Merrask CCG/LCG Image Pack Builder"));
}

TEST_F(FolioforgeTest, EveryPictureOnlyButtonIsNamedByItsHint) {
    EXPECT_EQ(UnnamedButtons(m_window.get()), QStringList());
    // The folder chooser shows only a picture and no text, so its tooltip has to serve as its
    // accessible name.
    auto *chooser = m_window->findChild<QAbstractButton *>("SBChooseFolder");
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->text().isEmpty());
    EXPECT_FALSE(chooser->toolTip().isEmpty());
    EXPECT_EQ(chooser->accessibleName(), chooser->toolTip());
}

TEST_F(FolioforgeTest, TheLogWrapsLongLinesAndScrollsVerticallyOnly) {
    QPlainTextEdit *log = m_window->MOLog();
    EXPECT_TRUE(log->isReadOnly());
    EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Each action replaces the log: after the build its first line is the creation message, and after
// the test it is the open message, not the build's lines.
TEST_F(FolioforgeTest, BuildsThenTestsAPackFromTheSamplePictures) {
    m_window->EDRootFolder()->setText(QString::fromStdString(SampleInstallation() + "CardImages/"));
    QTest::mouseClick(m_window->BBBuildPack(), Qt::LeftButton);
    QStringList log = LogLines();
    EXPECT_EQ(log.front(), QStringLiteral("Pack file creation successfull."));
    EXPECT_TRUE(log.contains(QStringLiteral("All card images were found.")));
    EXPECT_EQ(log.back(), QStringLiteral("Pack file closing successfull."));
    // The pack is written next to the card list, in the program folder.
    EXPECT_TRUE(FileExists(m_install.Folder + "LCGPics2.dat"));

    QTest::mouseClick(m_window->BBTestPack(), Qt::LeftButton);
    log = LogLines();
    EXPECT_EQ(log.front(), QStringLiteral("Pack file open successfull."));
    EXPECT_TRUE(log.contains(QStringLiteral("All card images were found in the pack.")));
    ASSERT_NE(m_window->IMTest()->pixmap().isNull(), true) << "the last picture read is shown";
    EXPECT_GT(m_window->IMTest()->width(), 0);
    // The build button is enabled again once the test has finished.
    EXPECT_TRUE(m_window->BBBuildPack()->isEnabled());
}

TEST_F(FolioforgeTest, InstructionsUseThisSystemsDelimiter) {
    for (int pack : {0, 1, 2}) {
        m_window->CBPack()->setCurrentIndex(pack);
        // A folder line is two spaces, a slash, two digits, a space and a name ending in a slash,
        // such as "  /01 Name/"; the second check rules out any backslash anywhere in the log.
        const QStringList folders = LogLines().filter(QRegularExpression("^  /[0-9]{2} .*/$"));
        EXPECT_FALSE(folders.isEmpty()) << pack;
        EXPECT_FALSE(m_window->MOLog()->toPlainText().contains('\\')) << pack;
    }
}

TEST_F(FolioforgeTest, ABuildShowsItsCountAndTotalsAboveTheLog) {
    // One picture of the pack in the origin folder: every other card is reported missing,
    // one line each, and the count and the totals stay in sight above the log.
    const int pack = m_window->CBPack()->currentIndex();
    // These are the cards the build will look for in the selected pack.
    const std::vector<const TCardInfoItem *> cards = CardsTakenForPack(m_window->Database(), pack);
    ASSERT_GT(cards.size(), 10u);
    const std::string origin = m_install.Folder + "Pictures/";
    const std::string picture = LogImagePath(*cards.front());
    std::filesystem::create_directories(std::filesystem::path(origin + picture).parent_path());
    // Only the first card's picture is copied, keeping its relative path, into an origin folder
    // inside the temporary installation.
    std::filesystem::copy_file(SampleInstallation() + "CardImages/" + picture, origin + picture);
    m_window->EDRootFolder()->setText(QString::fromStdString(origin));
    QTest::mouseClick(m_window->BBBuildPack(), Qt::LeftButton);

    // With, say, 40 cards in the pack, 39 are missing: that gives 39 "Unable to write" lines,
    // progress at 40 of 40 reading "40 / 40 card images (39 not found)", and totals of one image
    // with 39 not found.
    const int missing = int(cards.size()) - 1;
    const QStringList log = LogLines();
    EXPECT_EQ(log.filter("  -> Unable to write image for card : ").size(), missing);
    EXPECT_TRUE(log.contains(QStringLiteral("Successfull image write for card : ").prepend("  ") +
                             QString::fromStdString(picture)));
    QProgressBar *progress = m_window->PBProgress();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->maximum(), int(cards.size()));
    EXPECT_EQ(progress->value(), int(cards.size()));
    EXPECT_EQ(progress->text(),
              QStringLiteral("%1 / %1 card images (%2 not found)").arg(cards.size()).arg(missing));
    QLabel *totals = m_window->LATotals();
    EXPECT_TRUE(totals->isVisible());
    EXPECT_EQ(totals->text(),
              QStringLiteral("Total images : 1\n%1 card images were not found.").arg(missing));
    // In sight: above the log, inside the window, not covered by it.
    const QRect inWindow(totals->mapTo(m_window.get(), QPoint(0, 0)), totals->size());
    EXPECT_TRUE(m_window->rect().contains(inWindow));
    EXPECT_LE(totals->geometry().bottom(), m_window->MOLog()->geometry().top());
    EXPECT_GE(totals->height(), 2 * totals->fontMetrics().lineSpacing());

    // The instructions come back with the next pack change, the totals go.
    m_window->CBPack()->setCurrentIndex(0);
    EXPECT_TRUE(totals->text().isEmpty());
    EXPECT_EQ(progress->value(), 0);
}

TEST_F(FolioforgeTest, ChangingThePackRewritesTheInstructions) {
    m_window->CBPack()->setCurrentIndex(0);
    EXPECT_TRUE(LogLines().front().startsWith(QStringLiteral("Card images for the CCGPics.dat")));
}

TEST_F(FolioforgeTest, AnOriginWithoutTrailingDelimiterFindsNoPicture) {
    // The origin lacks its final slash; the build then finds no picture, so some cards are
    // reported as unable to be written and none succeed.
    m_window->EDRootFolder()->setText(QString::fromStdString(SampleInstallation() + "CardImages"));
    QTest::mouseClick(m_window->BBBuildPack(), Qt::LeftButton);
    const QStringList log = LogLines();
    EXPECT_FALSE(log.contains(QStringLiteral("All card images were found.")));
    EXPECT_TRUE(log.filter(QStringLiteral("  -> Unable to write image for card : ")).size() > 0);
    EXPECT_TRUE(log.filter(QStringLiteral("  Successfull image write for card : ")).isEmpty());
}

TEST_F(FolioforgeTest, AMistypedOriginOrOneWithoutPicturesKeepsTheGoodPack) {
    const std::string pack = m_install.Folder + "LCGPics2.dat";
    const std::string good = ReadFileBytes(SampleInstallation() + "LCGPics2.dat");
    // A good pack is put in place first, so the checks can show that a failed build leaves it byte
    // for byte as it was.
    WriteFileAtomic(pack, good);
    std::filesystem::create_directories(m_install.Folder + "Empty");
    // One origin does not exist and the other exists but holds no picture; each case has its own
    // expected last log line.
    const struct {
        std::string origin;
        QString last;
    } cases[] = {
        {SampleInstallation() + "CardImagez/",
         QString::fromStdString("Origin folder not found : " + SampleInstallation() +
                                "CardImagez/ (no image pack was built).")},
        {m_install.Folder + "Empty/",
         QStringLiteral("No card image was found : the image pack file was left as it was.")},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE tags any failure in the loop with the origin being tried.
        SCOPED_TRACE(c.origin);
        m_window->EDRootFolder()->setText(QString::fromStdString(c.origin));
        QTest::mouseClick(m_window->BBBuildPack(), Qt::LeftButton);
        const QStringList log = LogLines();
        EXPECT_EQ(log.back(), c.last);
        EXPECT_FALSE(log.contains(QStringLiteral("Pack file closing successfull.")));
        EXPECT_EQ(ReadFileBytes(pack), good);
        EXPECT_TRUE(m_window->BBBuildPack()->isEnabled());
    }
}

} // namespace
