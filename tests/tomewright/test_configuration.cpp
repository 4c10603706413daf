#include "uAppLanguages.h"
#include "udmConfiguration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>

#include "../TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct RecordingHost : IConfigurationHost {
    std::vector<int> messages;
    std::vector<std::string> errors;
    bool terminated = false;
    void ShowStartupMessage(int m, int /*language*/) override { messages.push_back(m); }
    void ShowLoadError(const std::string &t, int /*language*/) override { errors.push_back(t); }
    void RequestTerminate() override { terminated = true; }
};

class ConfigurationTest : public testfix::TempDirTest {
  protected:
    void WriteIni(const std::string &text) { WriteFileAtomic(Folder() + "Tomewright.INI", text); }
    void WriteCards(const std::vector<std::string> &lines) {
        WriteCardListFile(Folder() + "CardList.dat", lines);
        // An installation holds a collection file; without one the start-up shows message 1.
        WriteFileAtomic(Folder() + "Collection.txt", "");
    }
};

std::string CardLine(const std::string &id, int type) {
    static const char *types[] = {"",      "Conspiracy", "Character", "Domain",
                                  "Event", "Story",      "Support"};
    std::vector<std::string> f(28);
    f[0] = id;
    f[1] = "0";
    f[2] = "0";
    f[3] = "C";
    f[4] = "1";
    f[5] = "1";
    f[7] = "0";
    f[10] = "Card " + id;
    f[12] = "Agency";
    f[13] = types[type];
    f[15] = "0";
    f[24] = "Yes";
    return JoinCardLine(f);
}

} // namespace

TEST_F(ConfigurationTest, MissingCardListShowsMessageZeroOnlyAndWritesNothing) {
    // Without a card list the steps that need it are skipped: neither the missing collection
    // (message 1) nor a user card status file, sound or not, gives a message of its own.
    for (const char *status : {"", "garbage"}) {
        SCOPED_TRACE(status);
        if (*status)
            WriteFileAtomic(Folder() + "UserCardStatus.vdk", status);
        RecordingHost host;
        TdmConfiguration config(Folder(), host);
        EXPECT_TRUE(config.CardListMissing);
        EXPECT_EQ(host.messages, (std::vector<int>{0}));
        EXPECT_TRUE(host.errors.empty());
        EXPECT_TRUE(host.terminated);
        EXPECT_EQ(config.CardDatabase->AllCards.Count(), 0);
        EXPECT_FALSE(fs::exists(config.IniPath));
    }
}

TEST_F(ConfigurationTest, TheFileIsReadOnceAtStartUpAndSavedWhole) {
    WriteCards({CardLine("A1", 2)});
    WriteIni("[GeneralOptions]\r\nGUILanguage=en\r\n[ExportFileOptions]\r\nCustomSeparator= - "
             "\r\n");
    RecordingHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_EQ(config.Language, 1);
    // Reading the settings again reads the memory, not the file.
    WriteIni("[GeneralOptions]\r\nGUILanguage=fr\r\n");
    config.LoadSettings();
    EXPECT_EQ(config.Language, 1);
    EXPECT_EQ(config.CustomSeparator, " - ");
    // A save writes the configuration as the program knows it.
    config.SaveExportOptions();
    const TIniFile written(config.IniPath);
    EXPECT_EQ(written.ReadString("GeneralOptions", "GUILanguage", ""), "en");
    EXPECT_EQ(written.ReadString("ExportFileOptions", "CustomSeparator", ""), " - ");
    EXPECT_EQ(written.ReadString("ExportFileOptions", "Format", ""), "HTML");
}

TEST_F(ConfigurationTest, DefaultsWithoutConfigurationFile) {
    WriteCards({CardLine("A1", 2)});
    RecordingHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(config.CardDatabase->DeckCards.Count(), 1);
    EXPECT_EQ(config.Language, LANG_FRENCH);
    EXPECT_FALSE(config.PrintWithID);
    EXPECT_EQ(config.CardTitleFont, "Arial");
    EXPECT_EQ(config.Date, Today());
    EXPECT_TRUE(config.DVSMaxCard3);
    EXPECT_EQ(config.Format, TExportFormat::efHtml);
    EXPECT_EQ(config.TextSeparator, TExportSeparator::esTabulation);
    EXPECT_EQ(config.CustomSeparator, " x ");
    EXPECT_EQ(config.Destination, TExportDestination::edFile);
    EXPECT_FALSE(config.ExportLongSetNames);
}

TEST_F(ConfigurationTest, ReadingRulesOfTheSettings) {
    struct Case {
        const char *ini;
        void (*check)(const TdmConfiguration &);
    };
    const Case cases[] = {
        {"[GeneralOptions]\nGUILanguage=en\n",
         [](const TdmConfiguration &c) { EXPECT_EQ(c.Language, 1); }},
        {"[GeneralOptions]\nGUILanguage=DE\n",
         [](const TdmConfiguration &c) { EXPECT_EQ(c.Language, 0); }},
        {"[GeneralOptions]\nGUILanguage= En \n",
         [](const TdmConfiguration &c) { EXPECT_EQ(c.Language, 1); }},
        {"[DefaultValues]\nDate=20241301\n",
         [](const TdmConfiguration &c) { EXPECT_EQ(c.Date, Today()); }},
        {"[DefaultValues]\nDate=20240229\n",
         [](const TdmConfiguration &c) {
             EXPECT_EQ(c.Date, (TDate{2024, 2, 29}));
         }},
        {"[DefaultValues]\nDate=2024x229\n",
         [](const TdmConfiguration &c) { EXPECT_EQ(c.Date, Today()); }},
        {"[PrintOptions]\nPrintWithID=yes\n",
         [](const TdmConfiguration &c) { EXPECT_FALSE(c.PrintWithID); }},
        {"[PrintOptions]\nPrintWithID=t\n",
         [](const TdmConfiguration &c) { EXPECT_TRUE(c.PrintWithID); }},
        {"[ExportFileOptions]\nFormat=lackeytext\nDestination=Printer\nExportLongSetNames=0x1\n",
         [](const TdmConfiguration &c) {
             EXPECT_EQ(c.Format, TExportFormat::efLackeyText);
             EXPECT_EQ(c.Destination, TExportDestination::edFile);
             EXPECT_EQ(c.TextSeparator, TExportSeparator::esTabulation);
             EXPECT_TRUE(c.ExportLongSetNames);
         }},
    };
    WriteCards({CardLine("A1", 2)});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(c.ini);
        IConfigurationHost host;
        TdmConfiguration config(Folder(), host);
        c.check(config);
    }
}

TEST_F(ConfigurationTest, SaveSettingsWritesItsSectionsOnly) {
    WriteCards({CardLine("A1", 2)});
    IConfigurationHost host;
    TdmConfiguration config(Folder(), host);
    config.Event = "Caf\xE9 Open";
    config.Date = TDate{2025, 3, 7};
    config.DVSMaxCard3 = false;
    config.SaveSettings();
    TIniFile &ini = config.Ini();
    EXPECT_EQ(ini.ReadString("DefaultValues", "Event", ""), "Caf\xE9 Open");
    EXPECT_EQ(ini.ReadString("DefaultValues", "Date", ""), "20250307");
    EXPECT_EQ(ini.ReadString("DefaultValues", "DVSMaxCard3", ""), "F");
    EXPECT_EQ(ini.ReadString("PrintOptions", "MiscTitleFont", ""), "Arial");
    // Export options, language, grid layouts, sort orders and recent files are written when
    // they change, not with the settings.
    for (const char *section :
         {"ExportFileOptions", "GeneralOptions", "CardGridData", "StoriesGridData",
          "CardSortSection", "StorySortSection", "DeckSortSection", "LastFiles"})
        EXPECT_FALSE(ini.SectionExists(section)) << section;
    for (const char *section :
         {"PrintOptions", "DefaultValues", "FileNamingOptions", "Color.ScreenBorder",
          "Color.CaptionBar", "Color.MenuBar", "Color.ClientArea", "MainFilters", "StoryFilters"})
        EXPECT_TRUE(ini.SectionExists(section)) << section;

    config.TextSeparator = TExportSeparator::esCustom;
    config.SaveExportOptions();
    config.Language = 1;
    config.SaveLanguage();
    IConfigurationHost host2;
    TdmConfiguration again(Folder(), host2);
    EXPECT_EQ(again.TextSeparator, TExportSeparator::esCustom);
    EXPECT_EQ(again.CustomSeparator, " x ");
    EXPECT_EQ(again.Event, "Caf\xE9 Open");
    EXPECT_EQ(again.Language, 1);
}

TEST_F(ConfigurationTest, DamagedCardListIsReportedAndLeavesTheDatabaseEmpty) {
    WriteFileAtomic(Folder() + "CardList.dat", std::string("\x10\x00\x00\x00garbage!", 12));
    RecordingHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_FALSE(config.CardListMissing);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_FALSE(config.CardListLoadError.empty());
    EXPECT_EQ(config.CardDatabase->AllCards.Count(), 0);
    // The start-up ends at the failed load: no collection (whose file is missing here, which
    // would give message 1) and no user card status are read, and the program is to end.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.terminated);
    EXPECT_FALSE(fs::exists(config.IniPath));
}

TEST_F(ConfigurationTest, AStartUpFinishedLaterEndsAsOneWithItsHostFromTheStart) {
    struct Case {
        const char *name;
        std::function<void(const std::string &folder)> prepare;
        std::vector<int> messages;
        bool loadError;
        // (a missing card list ends the program too: message 0 asks for it)
        int cards;
        bool collectionLoadFailed;
    };
    const auto cards = [](const std::string &folder) {
        WriteCardListFile(folder + "CardList.dat", {CardLine("A1", 2), CardLine("S1", 5)});
    };
    const std::vector<Case> cases = {
        {"sound",
         [&](const std::string &f) {
             cards(f);
             WriteFileAtomic(f + "Collection.txt", "");
         },
         {},
         false,
         2,
         false},
        {"no collection", cards, {1}, false, 2, false},
        {"unreadable collection",
         [&](const std::string &f) {
             cards(f);
             fs::create_directory(f + "Collection.txt");
         },
         {1},
         false,
         2,
         true},
        {"rejected user status",
         [&](const std::string &f) {
             cards(f);
             WriteFileAtomic(f + "Collection.txt", "");
             WriteFileAtomic(f + "UserCardStatus.vdk", "garbage");
         },
         {2},
         false,
         2,
         false},
        {"no card list", [](const std::string &) {}, {0}, false, 0, false},
        {"damaged card list",
         [](const std::string &f) {
             WriteFileAtomic(f + "CardList.dat", std::string("\x10\x00\x00\x00garbage!", 12));
         },
         {},
         true,
         0,
         false},
    };
    for (const Case &c : cases) {
        for (bool later : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (later ? " finished later" : " with its host"));
            fs::remove_all(Folder());
            fs::create_directories(Folder());
            c.prepare(Folder());
            RecordingHost host;
            std::unique_ptr<TdmConfiguration> made =
                later ? std::make_unique<TdmConfiguration>(Folder())
                      : std::make_unique<TdmConfiguration>(Folder(), host);
            TdmConfiguration &config = *made;
            // Without a host nothing is reported until the start-up is finished; a start-up
            // with its host has nothing left to finish, and a second finish does nothing.
            EXPECT_EQ(host.messages.empty(), later || c.messages.empty());
            // Told once of the load's end: as it ends, or at once when it has ended.
            std::atomic<int> told{0};
            config.WhenCardDataLoaded([&told] { ++told; });
            for (int wait = 0; wait < 2000 && told == 0; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_EQ(told, 1);
            config.FinishStartUp(host);
            config.FinishStartUp(host);
            EXPECT_EQ(host.messages, c.messages);
            EXPECT_EQ(host.errors.size(), c.loadError ? 1u : 0u);
            EXPECT_EQ(host.terminated, c.loadError || c.messages == std::vector<int>{0});
            EXPECT_EQ(config.CardListLoadError.empty(), !c.loadError);
            EXPECT_EQ(config.CardDatabase->AllCards.Count(), c.cards);
            EXPECT_EQ(config.CollectionLoadFailed, c.collectionLoadFailed);
        }
    }
}

// A held load reads nothing until it is released; FinishStartUp releases it too.
TEST_F(ConfigurationTest, AHeldCardDataLoadWaitsForItsRelease) {
    for (bool byFinish : {false, true}) {
        SCOPED_TRACE(byFinish ? "released by the finish" : "released");
        WriteCards({CardLine("A1", 2)});
        TdmConfiguration config(Folder(), TdmConfiguration::TCardDataLoad::Held);
        std::atomic<int> told{0};
        config.WhenCardDataLoaded([&told] { ++told; });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(told, 0);
        RecordingHost host;
        if (byFinish) {
            config.FinishStartUp(host);
        } else {
            config.ReleaseCardDataLoad();
            for (int wait = 0; wait < 2000 && told == 0; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            config.FinishStartUp(host);
        }
        EXPECT_EQ(told, 1);
        EXPECT_EQ(config.CardDatabase->AllCards.Count(), 1);
    }
}

TEST_F(ConfigurationTest, LanguageIsChosenBeforeTheCardListLoads) {
    struct RecordingProgress : ICardLoadProgress {
        std::vector<std::string> texts;
        void SetCaption(const std::string &c) override { texts.push_back(c); }
        void SetText(const std::string &t, int) override { texts.push_back(t); }
    };
    struct ProgressHost : RecordingHost {
        RecordingProgress progress;
        ICardLoadProgress *Progress() override { return &progress; }
    };
    WriteCards({CardLine("A1", 2)});
    WriteIni("[GeneralOptions]\r\nGUILanguage=EN\r\n");
    ProgressHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_EQ(host.progress.texts,
              (std::vector<std::string>{"Loading Tomewright...", "Loading cards",
                                        "Preparing cards %d/%d", "Indexing cards"}));
}

// A collection file the reader recognises nothing in (UTF-16, binary garbage) is unreadable
// at start: message 1, and the counts in memory are known not to be the user's, so nothing
// writes them over the file (issue 28, item 2).
TEST_F(ConfigurationTest, ACollectionFileWithNothingRecognisedIsUnreadableAtStart) {
    for (const char *fixture : {"collection_utf16.txt", "collection_garbage.bin"}) {
        SCOPED_TRACE(fixture);
        WriteCards({CardLine("A1", 2)});
        fs::copy_file(fs::path(TW_FIXTURES) / "hostile" / fixture, Folder() + "Collection.txt",
                      fs::copy_options::overwrite_existing);
        RecordingHost host;
        TdmConfiguration config(Folder(), host);
        EXPECT_EQ(host.messages, (std::vector<int>{1}));
        EXPECT_TRUE(config.CollectionLoadFailed);
        EXPECT_EQ(config.CardDatabase->AllCards.Count(), 1);
    }
}

// A card list too short to hold its length, or whose length is cut short, is damaged: the
// start-up ends with its error, not with an empty or partial list and a message about the
// user card status file (issue 28, item 12).
TEST_F(ConfigurationTest, ACardListWithAWrongLengthIsDamagedAtStart) {
    for (const char *fixture : {"cardlist_3bytes.dat", "cardlist_short_length.dat"}) {
        SCOPED_TRACE(fixture);
        WriteCards({});
        fs::copy_file(fs::path(TW_FIXTURES) / "hostile" / fixture, Folder() + "CardList.dat",
                      fs::copy_options::overwrite_existing);
        WriteFileAtomic(Folder() + "UserCardStatus.vdk",
                        "[General]\r\nEventDate=20240101\r\n[Stories]\r\nStoriesCount=0\r\n"
                        "[Deck]\r\nDeckCount=1\r\nCardID0=A1\r\nQty0=3\r\n");
        RecordingHost host;
        TdmConfiguration config(Folder(), host);
        EXPECT_EQ(host.messages, std::vector<int>());
        EXPECT_EQ(host.errors.size(), 1u);
        EXPECT_TRUE(host.terminated);
        EXPECT_EQ(config.CardDatabase->AllCards.Count(), 0);
    }
}

// A FIFO named like the configuration file is neither read (it would block until a writer
// came) nor written at exit (the write would wait for ever for a reader): the save fails at
// once with an error naming the file (issue 28, item 4).
TEST_F(ConfigurationTest, AFifoNamedLikeTheConfigurationFileNeverBlocks) {
    WriteCards({CardLine("A1", 2)});
    const std::string ini = Folder() + "Tomewright.INI";
    ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    RecordingHost host;
    const auto start = std::chrono::steady_clock::now();
    TdmConfiguration config(Folder(), host);
    try {
        config.SaveSettings();
        ADD_FAILURE() << "written into a FIFO";
    } catch (const EFileWriteError &e) {
        EXPECT_EQ(e.Path, ini);
        EXPECT_EQ(e.Reason, "not a regular file");
    }
    EXPECT_THROW(config.SaveLanguage(), EAppError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(fs::is_fifo(ini));
}
