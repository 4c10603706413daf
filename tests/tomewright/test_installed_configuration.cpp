// The configuration module on an installation the user may not write to: settings, the
// collection and the packs the user writes live in the user's folders and are read back.
#include "uCardCollection.h"
#include "udmConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../TestCards.h"
#include "../TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Every test runs against two fresh folders in the temporary directory: "program" stands for the
// installation and "home" for the user's home folder.
class InstalledConfigurationTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(dir / "program");
        fs::create_directories(dir / "home");
    }
    std::string Program() const { return Folder() + "program/"; }
    // Builds the paths from the program folder and an environment whose home is dir/home.
    // APortableFolderIgnoresTheUserFolders passes the bare folder string instead and gets portable
    // paths.
    TUserPaths Installed() const {
        return TUserPaths(Program(), false, TUserEnvironment{Folder() + "home", "", ""});
    }
    // Ships a one-card list and an empty collection. In the first test, Items(0) is therefore this
    // single card.
    void ShipCardList() {
        WriteCardListFile(Program() + "CardList.dat",
                          {testcards::CardListLine("A1", 1, "Alpha", "Agency", "Character")});
        WriteFileAtomic(Program() + "Collection.txt", "");
    }
};

// Keeps the startup message numbers instead of showing them, so an empty list means the
// configuration started without complaint.
struct QuietHost : IConfigurationHost {
    std::vector<int> messages;
    void ShowStartupMessage(int m, int) override { messages.push_back(m); }
};

} // namespace

// The first configuration lives only inside the block. The second one, built after the first is
// destroyed, stands for the next start of the program.
TEST_F(InstalledConfigurationTest, SettingsAndCollectionWrittenOnceAreReadAtTheNextStart) {
    ShipCardList();
    WriteFileAtomic(Program() + "Tomewright.INI", "[GeneralOptions]\r\nGUILanguage=EN\r\n");
    const std::string shippedIni = ReadFileBytes(Program() + "Tomewright.INI");
    {
        QuietHost host;
        TdmConfiguration config(Installed(), host);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(config.AppFolder, Program());
        // The shipped configuration is read until the user has one.
        EXPECT_EQ(config.Language, 1);
        // The path points into the user's folder even before a file exists there, so SaveSettings
        // writes there and not into the program folder.
        EXPECT_EQ(config.IniPath, Folder() + "home/.config/tomewright/Tomewright.INI");
        config.PlayerName = "Ann";
        config.SaveSettings();
        // The collection window's save goes where the paths say.
        config.CardDatabase->AllCards.Items(0)->Collection.Owned = 2;
        // The collection is written through WritePath. The next start must read Owned=2 from the
        // user's copy while the shipped Collection.txt stays empty.
        WriteFileAtomic(config.Paths.WritePath("Collection.txt"),
                        CollectionFileText(*config.CardDatabase));
    }
    // Byte-for-byte comparisons show that neither save touched the installation.
    EXPECT_EQ(ReadFileBytes(Program() + "Tomewright.INI"), shippedIni);
    EXPECT_EQ(ReadFileBytes(Program() + "Collection.txt"), "");

    QuietHost host;
    TdmConfiguration config(Installed(), host);
    EXPECT_EQ(config.PlayerName, "Ann");
    EXPECT_EQ(config.Language, 1);
    EXPECT_EQ(config.CardDatabase->AllCards.Items(0)->Collection.Owned, 2);
}

// With no CardList.dat the configuration flags the list as missing. Both folders, created empty by
// SetUp, must still hold nothing afterwards.
TEST_F(InstalledConfigurationTest, AMissingCardListWritesNothingAnywhere) {
    QuietHost host;
    TdmConfiguration config(Installed(), host);
    EXPECT_TRUE(config.CardListMissing);
    EXPECT_TRUE(fs::is_empty(dir / "home"));
    EXPECT_TRUE(fs::is_empty(dir / "program"));
}

// A user INI asking for English exists, but the program folder passed as a plain string gives
// portable paths. The INI is then looked for only in the program folder, where there is none, so
// Language stays 0.
TEST_F(InstalledConfigurationTest, APortableFolderIgnoresTheUserFolders) {
    ShipCardList();
    const TUserPaths installed = Installed();
    WriteFileAtomic(installed.WritePath("Tomewright.INI"),
                    "[GeneralOptions]\r\nGUILanguage=EN\r\n");
    QuietHost host;
    TdmConfiguration config(Program(), host);
    EXPECT_TRUE(config.Paths.Portable());
    EXPECT_EQ(config.IniPath, Program() + "Tomewright.INI");
    EXPECT_EQ(config.Language, 0);
}

// The CCG pack exists both as the user's valid empty pack and as a shipped file that is not a
// pack. LCGPics1 exists only as shipped and LCGPics2 nowhere, which leaves its file name empty.
TEST_F(InstalledConfigurationTest, APackTheUserBuiltIsOpenedBeforeTheShippedOne) {
    ShipCardList();
    const TUserPaths paths = Installed();
    // An empty pack of the user's, and shipped packs of which one the user has not rebuilt.
    for (const std::string &path : {paths.WritePath("CCGPics.dat"), Program() + "LCGPics1.dat"}) {
        TImagePack pack;
        pack.CreatePack(path);
        pack.WriteDirectory();
        pack.ClosePack();
    }
    // If the shipped copy were opened first this would fail, so the expectation below shows that
    // the user's copy is preferred; on failure the pack's open error is printed.
    WriteFileAtomic(Program() + "CCGPics.dat", "not a pack");
    QuietHost host;
    TdmConfiguration config(paths, host);
    EXPECT_EQ(config.ImagePacks->CCGPack.FileName(), paths.DataFolder() + "CCGPics.dat")
        << config.ImagePacks->CCGPack.OpenError();
    EXPECT_EQ(config.ImagePacks->LCGPack1.FileName(), Program() + "LCGPics1.dat");
    EXPECT_EQ(config.ImagePacks->LCGPack2.FileName(), "");
}
