#include "uAppMethods.h"
#include "uIniFiles.h"
#include "uUserPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "../TestSupport.h"

namespace fs = std::filesystem;

namespace {

class UserPathsTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(dir / "program");
        fs::create_directories(dir / "home");
    }
    std::string Program() const { return Folder() + "program/"; }
    TUserEnvironment Env() const { return {Folder() + "home", "", ""}; }
    // An installation the user may not write to, with HOME in the test folder.
    TUserPaths Installed() const { return TUserPaths(Program(), false, Env()); }
};

} // namespace

TEST_F(UserPathsTest, UserFoldersFollowTheEnvironment) {
    struct Case {
        const char *name;
        TUserEnvironment env;
        bool portable;
        std::string config, data;
    };
    const Case cases[] = {
        {"home only",
         {"/h/ann", "", ""},
         false,
         "/h/ann/.config/tomewright/",
         "/h/ann/.local/share/tomewright/"},
        {"home with a final slash",
         {"/h/ann/", "", ""},
         false,
         "/h/ann/.config/tomewright/",
         "/h/ann/.local/share/tomewright/"},
        {"both base folders set",
         {"/h/ann", "/cfg", "/dat/"},
         false,
         "/cfg/tomewright/",
         "/dat/tomewright/"},
        {"relative base folders are not valid",
         {"/h/ann", "cfg", "./dat"},
         false,
         "/h/ann/.config/tomewright/",
         "/h/ann/.local/share/tomewright/"},
        {"base folders without a home",
         {"", "/cfg", "/dat"},
         false,
         "/cfg/tomewright/",
         "/dat/tomewright/"},
        // Without a usable place for both kinds of file nothing moves: the program folder's
        // own writes then fail as they would in any read-only folder.
        {"no home at all", {"", "", ""}, true, "/opt/tw/", "/opt/tw/"},
        {"a relative home", {"h/ann", "", ""}, true, "/opt/tw/", "/opt/tw/"},
        {"a data folder only", {"", "", "/dat"}, true, "/opt/tw/", "/opt/tw/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TUserPaths paths("/opt/tw", false, c.env);
        EXPECT_EQ(paths.Portable(), c.portable);
        EXPECT_EQ(paths.ConfigFolder(), c.config);
        EXPECT_EQ(paths.DataFolder(), c.data);
        EXPECT_EQ(paths.ProgramFolder(), "/opt/tw/");
        // The configuration file goes to the configuration folder, whatever the case of
        // its name; every other file to the data folder.
        EXPECT_EQ(paths.UserFolderFor("Tomewright.INI"), c.config);
        EXPECT_EQ(paths.UserFolderFor("tomewright.ini"), c.config);
        EXPECT_EQ(paths.UserFolderFor("Collection.txt"), c.data);
        EXPECT_EQ(paths.UserFolderFor("CCGPics.dat"), c.data);
    }
}

TEST_F(UserPathsTest, AWritableProgramFolderKeepsEveryFile) {
    // The user's folders hold copies (left there by an installed run): a portable folder
    // neither reads nor writes them.
    const TUserPaths installed = Installed();
    WriteFileAtomic(installed.WritePath("Tomewright.INI"),
                    "[GeneralOptions]\r\nGUILanguage=EN\r\n");
    WriteFileAtomic(installed.WritePath("Collection.txt"), "x");
    const TUserPaths paths(Program(), true, Env());
    EXPECT_TRUE(paths.Portable());
    for (const char *name : {"Tomewright.INI", "Collection.txt", "LCGPics1.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(paths.ReadPath(name), Program() + name);
        EXPECT_EQ(paths.WritePath(name), Program() + name);
        EXPECT_EQ(paths.ReadFolder(name), Program());
        EXPECT_EQ(paths.WriteFolder(name), Program());
    }
}

TEST_F(UserPathsTest, TheUserCopyIsReadFirstAndWritesGoToTheUserFolders) {
    const TUserPaths paths = Installed();
    const std::string config = Folder() + "home/.config/tomewright/";
    const std::string data = Folder() + "home/.local/share/tomewright/";
    WriteFileAtomic(Program() + "Collection.txt", "shipped");
    WriteFileAtomic(Program() + "UserCardStatus.vdk", "shipped");

    // Nothing written yet: the shipped files are read, and reading creates nothing.
    EXPECT_EQ(paths.ReadPath("Collection.txt"), Program() + "Collection.txt");
    EXPECT_EQ(paths.ReadPath("Tomewright.INI"), Program() + "Tomewright.INI");
    EXPECT_FALSE(fs::exists(Folder() + "home/.config"));
    EXPECT_FALSE(fs::exists(Folder() + "home/.local"));

    // A write creates the user folder, the user's own (0700), parents included.
    EXPECT_EQ(paths.WritePath("Collection.txt"), data + "Collection.txt");
    ASSERT_TRUE(fs::is_directory(data));
    struct stat st {};
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(paths.WriteFolder("Tomewright.INI"), config);
    EXPECT_TRUE(fs::is_directory(config));

    // Once the user's copy exists it is the one read; other files are still the shipped ones.
    WriteFileAtomic(paths.WritePath("Collection.txt"), "mine");
    EXPECT_EQ(paths.ReadPath("Collection.txt"), data + "Collection.txt");
    EXPECT_EQ(paths.ReadFolder("Collection.txt"), data);
    EXPECT_EQ(paths.ReadPath("UserCardStatus.vdk"), Program() + "UserCardStatus.vdk");
    EXPECT_EQ(ReadFileBytes(Program() + "Collection.txt"), "shipped");

    // A folder of that name is not a file: the shipped copy is read.
    fs::create_directories(data + "CCGPics.dat");
    EXPECT_EQ(paths.ReadPath("CCGPics.dat"), Program() + "CCGPics.dat");
}

TEST_F(UserPathsTest, TheDecisionOnThisMachineFollowsTheFolderRights) {
    EXPECT_TRUE(TUserPaths::ForProgramFolder(Program()).Portable());
    EXPECT_FALSE(FolderWritable(Folder() + "missing/"));
    EXPECT_FALSE(FolderWritable(""));
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write to any folder";
    fs::permissions(dir / "program", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(FolderWritable(Program()));
    const TUserPaths paths = TUserPaths::ForProgramFolder(Program());
    // The user's folders are those of this process's environment (not checked here): only
    // the decision is.
    EXPECT_FALSE(paths.Portable());
    EXPECT_NE(paths.ConfigFolder(), Program());
}

TEST_F(UserPathsTest, SettingsOfAReadOnlyInstallationSurviveARestart) {
    const TUserPaths paths = Installed();
    const std::string shipped = Program() + "Tomewright.INI";
    WriteFileAtomic(shipped,
                    "[GeneralOptions]\r\nGUILanguage=EN\r\n[DefaultValues]\r\nTeam=Red\r\n");
    const std::string mine = paths.UserFolderFor("Tomewright.INI") + "Tomewright.INI";
    {
        // First run: the shipped settings are read; the first write copies them into the
        // user's file with the change, and leaves the shipped file alone.
        TIniFile ini(mine, shipped);
        EXPECT_EQ(ini.ReadString("GeneralOptions", "GUILanguage", ""), "EN");
        ini.WriteString("DefaultValues", "Team", "Blue");
        EXPECT_EQ(ReadFileBytes(shipped),
                  "[GeneralOptions]\r\nGUILanguage=EN\r\n[DefaultValues]\r\nTeam=Red\r\n");
    }
    // The next run reads the user's file, even after the shipped one changed.
    WriteFileAtomic(shipped, "[DefaultValues]\r\nTeam=Green\r\n");
    TIniFile ini(mine, shipped);
    EXPECT_EQ(ini.ReadString("DefaultValues", "Team", ""), "Blue");
    EXPECT_EQ(ini.ReadString("GeneralOptions", "GUILanguage", ""), "EN");
}
