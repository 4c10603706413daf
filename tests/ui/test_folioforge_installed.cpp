// Folioforge on an installation the user may not write to: the pack it builds goes to the
// user's data folder, and its test reads that pack; the program folder is left as shipped.
#include "uUiTestSupport.h"

#include "ufmImagePackBuilder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Returns the folder with its trailing delimiter, so file and folder names are appended to it
// directly.
std::string SampleInstallation() {
    return std::string(TW_BINARY_DIR) + "/dist/";
}

// Lays out a program folder holding only a copy of the sample card list, plus a separate home
// folder, and gives both to the window through SetPaths rather than as a single program folder.
class FolioforgeInstalledTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApp();
        // A missing sample tree skips the test instead of failing it.
        if (!FileExists(SampleInstallation() + "CardList.dat") ||
            !fs::is_directory(SampleInstallation() + "CardImages"))
            GTEST_SKIP() << "the sample installation is not built";
        m_program = m_install.Folder + "program/";
        m_home = m_install.Folder + "home";
        fs::create_directories(m_program);
        WriteFileAtomic(m_program + "CardList.dat",
                        ReadFileBytes(SampleInstallation() + "CardList.dat"));
        m_window = std::make_unique<TfmImagePackBuilder>();
        m_window->SetPaths(Installed());
        bool ready = false;
        QObject::connect(m_window.get(), &TfmImagePackBuilder::Ready, [&] { ready = true; });
        m_window->show();
        // Waits at most 500 rounds of 10 ms, about five seconds, for Ready; the assertion then
        // fails the set-up if the window never got there.
        for (int i = 0; i < 500 && !ready; ++i)
            ProcessEventsFor(10);
        ASSERT_TRUE(ready);
    }
    TUserPaths Installed() const { return TUserPaths(m_program, false, {m_home, "", ""}); }
    // The built pack is expected here, under the home folder given to TUserPaths, and not in
    // m_program.
    std::string DataFolder() const { return m_home + "/.local/share/tomewright/"; }
    // Splitting on newlines makes back() the last line written to the log.
    QStringList LogLines() const { return m_window->MOLog()->toPlainText().split('\n'); }

    TTestInstallation m_install;
    std::string m_program, m_home;
    std::unique_ptr<TfmImagePackBuilder> m_window;
};

} // namespace

TEST_F(FolioforgeInstalledTest, BuildsIntoTheDataFolderAndTestsThatPack) {
    // The last pack is selected at start.
    m_window->EDRootFolder()->setText(QString::fromStdString(SampleInstallation() + "CardImages/"));
    QTest::mouseClick(m_window->BBBuildPack(), Qt::LeftButton);
    EXPECT_EQ(LogLines().back(), QStringLiteral("Pack file closing successfull."));
    EXPECT_TRUE(FileExists(DataFolder() + "LCGPics2.dat"));
    EXPECT_FALSE(fs::exists(m_program + "LCGPics2.dat"));

    QTest::mouseClick(m_window->BBTestPack(), Qt::LeftButton);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("All card images were found in the pack.")));
    // Only the card list lies in the program folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_program), fs::directory_iterator()), 1);
}

TEST_F(FolioforgeInstalledTest, ThePictureTreeOfTheDataFolderIsTheDefaultOrigin) {
    // Before the data folder has a picture tree, the origin defaults to the one in the program
    // folder; once that tree exists, calling SetPaths again switches the default to it.
    EXPECT_EQ(m_window->EDRootFolder()->text().toStdString(), m_program + "CardImages/");
    fs::create_directories(DataFolder() + "CardImages");
    m_window->SetPaths(Installed());
    EXPECT_EQ(m_window->EDRootFolder()->text().toStdString(), DataFolder() + "CardImages/");
}
