#include "uAppMethods.h"
#include "uIniFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>

#include "../TestSupport.h"

namespace fs = std::filesystem;

class IniFileTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        path = Path("Tomewright.INI");
    }
    void Write(const std::string &text) { WriteFileAtomic(path, text); }
    std::string path;
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsCreatedAtFirstWrite) {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "B", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("A", "B", 7), 7);
    EXPECT_TRUE(ini.ReadBool("A", "B", true));
    EXPECT_FALSE(fs::exists(path));
    ini.WriteString("Sec", "Key", "Value");
    EXPECT_EQ(ReadFileBytes(path), "[Sec]\r\nKey=Value\r\n");
}

TEST_F(IniFileTest, SectionsAndKeysMatchIgnoringCase) {
    Write("[GeneralOptions]\r\nGUILanguage=en\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("generaloptions", "guilanguage", ""), "en");
    ini.WriteString("GENERALOPTIONS", "GuiLanguage", "FR");
    EXPECT_EQ(ReadFileBytes(path), "[GeneralOptions]\r\nGuiLanguage=FR\r\n");
}

TEST_F(IniFileTest, ReadsComeFromTheFileAsReadWhenTheObjectWasMade) {
    Write("[S]\r\nN=5\r\n");
    TIniFile a(path);
    Write("[S]\r\nN=9\r\n");
    // A change made meanwhile by someone else is seen only when the file is read again.
    EXPECT_EQ(a.ReadInteger("S", "N", 0), 5);
    EXPECT_EQ(TIniFile(path).ReadInteger("S", "N", 0), 9);
    a.Reload();
    EXPECT_EQ(a.ReadInteger("S", "N", 0), 9);
    // Reads do not open the file again.
    fs::remove(path);
    EXPECT_EQ(a.ReadInteger("S", "N", 0), 9);
    EXPECT_TRUE(a.SectionExists("s"));
    // A write outside an update group goes to the file at once.
    a.WriteInteger("S", "M", 1);
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\nN=9\r\nM=1\r\n");
}

namespace {

// One write of a save sequence; a null key erases the section.
struct IniStep {
    const char *Section;
    const char *Key;
    const char *Value;
    void ApplyTo(TIniFile &ini) const {
        if (Key)
            ini.WriteString(Section, Key, Value);
        else
            ini.EraseSection(Section);
    }
};

} // namespace

TEST_F(IniFileTest, AnUpdateGroupWritesOnceWhatKeyByKeyWritesWouldLeave) {
    const std::vector<IniStep> steps = {
        {"S", "K", "new"},
        {"s", "k", "again"},
        {"New", "A", " x "},
        {"B", nullptr, nullptr},
        {"S", "Added", "1"},
        {"Lines", "V", "one\r\n[S]\r\nK=injected"},
        {"S", "K", "after"},
        {"Lines", "W", "two\rthree\nfour"},
        {"Missing", nullptr, nullptr},
        {"C", "X", "2"},
        {"New", "A", ""},
    };
    const std::vector<std::string> starts = {
        "",
        "\xEF\xBB\xBF[S]\rK=1\r",
        "garbage\r\n[S]\r\n;K=c\r\nK=1\r\nK=2\r\n\r\n[B]\r\nY=1\r\n[s]\r\nK=3\r\n\r\n",
        "[C]\nX=1\n\n\n[B]\n",
    };
    for (const std::string &start : starts) {
        SCOPED_TRACE(start);
        // Key by key, each write reading the file afresh: the content the file had when
        // every write opened it.
        Write(start);
        for (const IniStep &step : steps) {
            TIniFile each(path);
            step.ApplyTo(each);
        }
        const std::string expected = ReadFileBytes(path);

        Write(start);
        TIniFile ini(path);
        ini.BeginUpdate();
        for (size_t i = 0; i < steps.size(); ++i) {
            if (i == 3)
                ini.Update([&] { steps[i].ApplyTo(ini); }); // a nested group
            else
                steps[i].ApplyTo(ini);
            // Nothing reaches the file before the group ends: a sequence cut short leaves
            // the previous file whole.
            EXPECT_EQ(ReadFileBytes(path), start) << i;
        }
        ini.EndUpdate();
        EXPECT_EQ(ReadFileBytes(path), expected);
        // What is read from memory is what the file gives back.
        const TIniFile fresh(path);
        for (const IniStep &step : steps) {
            if (step.Key) {
                EXPECT_EQ(ini.ReadString(step.Section, step.Key, "?"),
                          fresh.ReadString(step.Section, step.Key, "?"))
                    << step.Key;
            }
        }
        EXPECT_EQ(ini.ReadSectionKeys("S"), fresh.ReadSectionKeys("S"));
    }
}

TEST_F(IniFileTest, AGroupWithoutChangesWritesNothing) {
    TIniFile ini(path);
    ini.Update([&] { ini.EraseSection("Nothing"); });
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniFileTest, AGroupStoppedByAnErrorStillWritesWhatItChanged) {
    TIniFile ini(path);
    EXPECT_THROW(ini.Update([&] {
        ini.WriteString("S", "A", "1");
        throw EAppError("stop");
    }),
                 EAppError);
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\nA=1\r\n");
}

TEST_F(IniFileTest, AFailedWriteKeepsTheChangesForTheNextOne) {
    const std::string folder = Path("later");
    TIniFile ini(folder + "/Tomewright.INI");
    EXPECT_THROW(ini.Update([&] { ini.WriteString("S", "A", "1"); }), EAppError);
    EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
    fs::create_directories(folder);
    ini.WriteString("S", "B", "2");
    EXPECT_EQ(ReadFileBytes(folder + "/Tomewright.INI"), "[S]\r\nA=1\r\nB=2\r\n");
}

TEST_F(IniFileTest, IntegerReading) {
    struct Case {
        const char *text;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},   {"-7", -7}, {"0x1F", 31}, {"0xFFFFFFFF", -1}, {"0x", 3},
        {"12abc", 3}, {"", 3},    {"abc", 3},   {"99999999999", 3}, {" 8 ", 8},
    };
    for (const auto &c : cases) {
        Write(std::string("[S]\r\nN=") + c.text + "\r\n");
        EXPECT_EQ(TIniFile(path).ReadInteger("S", "N", 3), c.expected) << c.text;
    }
}

TEST_F(IniFileTest, BooleanReading) {
    struct Case {
        const char *text;
        bool expected;
    };
    const Case cases[] = {{"T", true},    {"t", true},  {"F", false}, {"f", false},
                          {"yes", false}, {"1", false}, {"", false}};
    for (const auto &c : cases) {
        Write(std::string("[S]\r\nB=") + c.text + "\r\n");
        EXPECT_EQ(TIniFile(path).ReadBool("S", "B", true), c.expected) << c.text;
    }
    TIniFile ini(path);
    ini.WriteBool("S", "B", true);
    EXPECT_EQ(ini.ReadString("S", "B", ""), "T");
}

TEST_F(IniFileTest, EnumerationReading) {
    const std::vector<std::string_view> words = {"None", "Tabulation", "Space"};
    Write("[S]\r\nA=space\r\nB=Tab\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadEnum("S", "A", words, 1), 2);
    EXPECT_EQ(ini.ReadEnum("S", "B", words, 1), 1);
    EXPECT_EQ(ini.ReadEnum("S", "C", words, 0), 0);
}

TEST_F(IniFileTest, GarbageLongLinesAndDuplicatesReadConsistently) {
    std::string longLine(100000, 'x');
    Write("garbage without equals\r\n" + longLine +
          "\r\n[S]\r\nnoequals\r\n;K=comment\r\n"
          "K=first\r\nK=second\r\n" +
          longLine + "=v\r\n[S]\r\nK=third\r\nOther=1\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "K", "d"), "first");
    // Keys of a repeated section are not reached: the first section of a name is the one.
    EXPECT_EQ(ini.ReadString("S", "Other", "d"), "d");
    ini.WriteString("S", "K", "new");
    EXPECT_EQ(ini.ReadString("S", "K", "d"), "new");
    EXPECT_EQ(ini.ReadSectionKeys("S"), (std::vector<std::string>{"K", longLine}));
}

TEST_F(IniFileTest, EraseSectionRemovesEveryCopyAndKeepsTheRest) {
    Write("[A]\r\nX=1\r\n[B]\r\nY=2\r\n[a]\r\nZ=3\r\n");
    TIniFile ini(path);
    ini.EraseSection("A");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.ReadString("B", "Y", ""), "2");
}

TEST_F(IniFileTest, ValuesKeepQuotesAndInnerSpaces) {
    TIniFile ini(path);
    ini.WriteString("ExportFileOptions", "CustomSeparator", " x ");
    EXPECT_EQ(ini.ReadString("ExportFileOptions", "CustomSeparator", ""), " x ");
    ini.WriteString("S", "Q", "\"quoted value\"");
    EXPECT_EQ(ini.ReadString("S", "Q", ""), "\"quoted value\"");
}

TEST_F(IniFileTest, FileSavedByATextEditorReads) {
    // A byte-order mark before the first section and lone CRs as line ends.
    Write(ReadFileBytes(TW_FIXTURES "/hostile/config_bom_cr.ini"));
    TIniFile ini(path);
    EXPECT_TRUE(ini.SectionExists("Deck"));
    EXPECT_EQ(ini.ReadInteger("Deck", "Width", 0), 640);
    EXPECT_TRUE(ini.ReadBool("Deck", "Visible", false));
    // Written back with CR LF line ends and without the mark.
    ini.WriteInteger("Deck", "Width", 700);
    EXPECT_EQ(ReadFileBytes(path), "[Deck]\r\nWidth=700\r\nVisible=T\r\n");
    const TIniSections sections("\xEF\xBB\xBF[A]\rK=1\r[B]\rK=2");
    ASSERT_NE(sections.Find("B", "K"), nullptr);
    EXPECT_EQ(*sections.Find("A", "K"), "1");
}

TEST(FileHelpers, FoldersAreNotReadAsFilesAndWriteErrorsSayWhy) {
    const testfix::TTempFolder folder;
    const fs::path &dir = folder.Dir();
    EXPECT_THROW(ReadFileBytes(dir.string()), EAppError);
    try {
        WriteFileAtomic((dir / "missing" / "x.txt").string(), "data");
        ADD_FAILURE() << "writing into a missing folder succeeded";
    } catch (const EAppError &e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos)
            << e.what();
    }
}

TEST(FileHelpers, SpecialTargetsOfAWriteAreKept) {
    const testfix::TTempFolder folder;
    const fs::path &dir = folder.Dir();
    fs::create_directories(dir / "real");
    auto mode = [](const fs::path &p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    auto noTemporaryLeft = [](const fs::path &d) {
        for (const auto &e : fs::directory_iterator(d))
            if (e.path().filename().string().find(".tmp") != std::string::npos)
                return false;
        return true;
    };

    // Symbolic links, relative and absolute, to an existing and to a missing file: the
    // link stays a link and its target gets the bytes.
    WriteFileAtomic((dir / "real" / "deck.vdk").string(), "old");
    fs::create_symlink("real/deck.vdk", dir / "relative.vdk");
    fs::create_symlink(dir / "real" / "deck.vdk", dir / "absolute.vdk");
    fs::create_symlink("real/new.vdk", dir / "dangling.vdk");
    for (const char *link : {"relative.vdk", "absolute.vdk", "dangling.vdk"}) {
        SCOPED_TRACE(link);
        WriteFileAtomic((dir / link).string(), link);
        EXPECT_TRUE(fs::is_symlink(dir / link));
        EXPECT_EQ(ReadFileBytes((dir / link).string()), link);
    }
    EXPECT_EQ(ReadFileBytes((dir / "real" / "new.vdk").string()), "dangling.vdk");
    EXPECT_TRUE(noTemporaryLeft(dir));
    EXPECT_TRUE(noTemporaryLeft(dir / "real"));
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    EXPECT_THROW(WriteFileAtomic((dir / "loop1").string(), "x"), EAppError);

    // A private file stays private.
    const fs::path secret = dir / "private.txt";
    WriteFileAtomic(secret.string(), "a");
    ::chmod(secret.c_str(), 0600);
    WriteFileAtomic(secret.string(), "b");
    EXPECT_EQ(mode(secret), 0600u);
    ::chmod(secret.c_str(), 0640);
    WriteFileAtomic(secret.string(), "c");
    EXPECT_EQ(mode(secret), 0640u);

    // Hard links keep sharing the file.
    WriteFileAtomic((dir / "one.txt").string(), "first version, longer");
    fs::create_hard_link(dir / "one.txt", dir / "two.txt");
    WriteFileAtomic((dir / "one.txt").string(), "second");
    EXPECT_EQ(ReadFileBytes((dir / "two.txt").string()), "second");
    EXPECT_EQ(fs::hard_link_count(dir / "one.txt"), 2u);
    EXPECT_TRUE(noTemporaryLeft(dir));

    // A FIFO (with no reader, whose open for writing would wait for ever), a link to one, and
    // a device are refused at once with a clear error, and stay what they are; so is a
    // folder (issue 28, items 3 and 4).
    const fs::path fifo = dir / "export.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("export.txt", dir / "to-fifo.txt");
    for (const std::string &target :
         {fifo.string(), (dir / "to-fifo.txt").string(), std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        try {
            WriteFileAtomic(target, "nothing");
            ADD_FAILURE() << "written";
        } catch (const EFileWriteError &e) {
            EXPECT_EQ(e.Reason, "not a regular file");
            EXPECT_EQ(e.Path, target);
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write file " + target + " : not a regular file");
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_THROW(WriteFileAtomic((dir / "real").string(), "x"), EAppError);
    EXPECT_TRUE(fs::is_directory(dir / "real"));
    EXPECT_TRUE(noTemporaryLeft(dir));
}

// Reading takes only regular files: a FIFO is never opened for reading (no block), a device
// is never read, and each problem is told apart (issue 28, items 4, 9 and 11).
TEST(FileHelpers, ReadsTellWhatKeepsAFileFromBeingRead) {
    const testfix::TTempFolder folder;
    const fs::path &dir = folder.Dir();
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    WriteFileAtomic((dir / "ten").string(), "0123456789");
    const std::pair<std::string, TFileProblem> cases[] = {
        {(dir / "none").string(), TFileProblem::fpMissing},
        {(dir / "none" / "x").string(), TFileProblem::fpMissing},
        {(dir / "fifo").string(), TFileProblem::fpNotRegular},
        {dir.string(), TFileProblem::fpNotRegular},
        {"/dev/zero", TFileProblem::fpNotRegular},
        {(dir / "loop1").string(), TFileProblem::fpUnreadable},
    };
    for (const auto &[path, problem] : cases) {
        SCOPED_TRACE(path);
        try {
            ReadFileBytes(path);
            ADD_FAILURE() << "read";
        } catch (const EFileReadError &e) {
            EXPECT_EQ(e.Problem, problem);
            EXPECT_EQ(e.Path, path);
        }
    }
    EXPECT_EQ(ReadFileBytes((dir / "ten").string(), 10), "0123456789");
    try {
        ReadFileBytes((dir / "ten").string(), 9);
        ADD_FAILURE() << "read beyond the bound";
    } catch (const EFileReadError &e) {
        EXPECT_EQ(e.Problem, TFileProblem::fpTooLarge);
    }
}

TEST(FileHelpers, MovingAsideNeverReplacesAnEarlierCopy) {
    const testfix::TTempFolder folder;
    const std::string path = (folder.Dir() / "Collection.txt").string();
    // Each file moved aside keeps its bytes under the next free name; a dangling link
    // holds its name as well as a file does.
    fs::create_symlink("nowhere", path + ".old-3");
    const char *const versions[] = {"first", "second", "third"};
    const std::string expected[] = {path + ".old", path + ".old-2", path + ".old-4"};
    for (size_t i = 0; i < std::size(versions); ++i) {
        WriteFileAtomic(path, versions[i]);
        EXPECT_EQ(MoveAsideToFreeName(path, ".old"), expected[i]);
        EXPECT_FALSE(fs::exists(path));
    }
    for (size_t i = 0; i < std::size(versions); ++i)
        EXPECT_EQ(ReadFileBytes(expected[i]), versions[i]);
    EXPECT_TRUE(fs::is_symlink(path + ".old-3"));
    // Nothing to move is an error, not a new empty name.
    EXPECT_THROW(MoveAsideToFreeName(path, ".old"), EAppError);
}
