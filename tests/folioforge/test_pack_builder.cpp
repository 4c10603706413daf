// Folioforge's commands: folder instructions, building and testing a pack, with the exact
// log lines, on a small card database and pictures made in the tests.
#include "../TestCards.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uCardConstants.h"
#include "uImagePackBuilder.h"
#include "uPackPictureMethods.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include <array>
#include <filesystem>

#include "../TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A log that also records what the test picture showed.
class RecordingLog : public TStringListLog {
  public:
    // One entry per ShowPicture call: the picture's width and height, or (0, 0) when it is called
    // with null to empty the display.
    std::vector<std::pair<int, int>> Pictures; // (0, 0) for an emptied picture
    // Lines passed to AddTotal. Each one also goes to the ordinary lines through Add, so it
    // appears in both lists.
    std::vector<std::string> Totals;
    // Each Progress call, stored as {done, total, missing}.
    std::vector<std::array<int, 3>> Steps; // done, total, missing
    void ShowPicture(const TRGBBitmap *picture) override {
        Pictures.push_back(picture ? std::make_pair(picture->Width, picture->Height)
                                   : std::make_pair(0, 0));
    }
    // Lines, Totals and Steps restart, but Pictures is left as is, so it gathers every picture
    // shown across all commands run on this log.
    void Clear() override {
        TStringListLog::Clear();
        Totals.clear();
        Steps.clear();
    }
    void AddTotal(const std::string &line) override {
        Totals.push_back(line);
        Add(line);
    }
    void Progress(int done, int total, int missing) override {
        Steps.push_back({done, total, missing});
    }
};

// A w by h bitmap filled with the three values v, 255 - v and 100. For example, v = 10 fills every
// pixel with (10, 245, 100).
TRGBBitmap Solid(int w, int h, uint8_t v) {
    TRGBBitmap b;
    b.SetSize(w, h);
    b.Fill(v, static_cast<uint8_t>(255 - v), 100);
    return b;
}

class PackBuilderTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The picture tree lives in dir/CardImages. origin is that folder with its trailing '/',
        // the form BuildImagePack finds pictures in.
        fs::create_directories(dir / "CardImages");
        programFolder = Folder();
        origin = programFolder + "CardImages/";
    }

    // Adds a card through testcards::AddCard, setting only extension, rarity, number and type.
    // These are the fields the pack choice and image path tests vary.
    TCardInfoItem *AddCard(int extension, int rarity, int number, int type) {
        return testcards::AddCard(database, [&](TCardInfoItem &c) {
            c.Extension = extension;
            c.Rarity = static_cast<uint8_t>(rarity);
            c.Number = number;
            c.CardType = static_cast<uint8_t>(type);
        });
    }
    // Writes a JPEG of a solid picture at origin joined with ImagePathOnDisk of the card's image
    // path, creating sub-folders as needed. Its colour comes from Number * 10 cut to 8 bits, and
    // its size defaults to 60 by 84.
    void DrawPicture(const TCardInfoItem *card, int w = 60, int h = 84) {
        const fs::path path = fs::path(origin) / ImagePathOnDisk(card->ImagePath());
        fs::create_directories(path.parent_path());
        const std::string bytes = EncodeJpeg(Solid(w, h, static_cast<uint8_t>(card->Number * 10)));
        WriteFileAtomic(path.string(), bytes);
    }

    std::string programFolder, origin;
    TCardDatabase database;
};

} // namespace

TEST(FolderInstructions, CCGPackListsEachFolderOnce) {
    TStringListLog log;
    log.Add("old line");
    // "old line" is absent from the expected lines, so WriteFolderInstructions clears the log
    // before writing.
    WriteFolderInstructions(TImagePackKind::ipCCG, log);
    // Heading, blank line, one indented line per folder, then five closing lines: blank, the JPeg
    // note, blank, the naming advice, blank.
    const std::vector<std::string> expected = {
        "Card images for the CCGPics.dat card images pack file will be taken from the following "
        "sub-folders of the origin folder selected in the first step:",
        "",
        "  /01 Arkham Edition/",
        "  /02 Unspeakable Tales/",
        "  /03 Arkham Premium/",
        "  /04 Forbidden Relics/",
        "  /05 Eldritch Edition/",
        "  /06 Masks of Nyarlathotep/",
        "  /07 Eldritch Premium/",
        "  /08 Forgotten Cities/",
        "  /09 Spawn of Madness/",
        "  /10 Kingsport Dreams/",
        "  /11 Conspiracies of Chaos/",
        "  /12 Dunwich Denizens/",
        "",
        "The card images files must be in JPeg non-progressive format.",
        "",
        "If you don't know how to name or organize the card images, just run the build once, the "
        "card images names will be listed below, during the images pack construction.",
        "",
    };
    EXPECT_EQ(log.Lines, expected);
}

TEST(FolderInstructions, EveryPackAndNoSelection) {
    for (int pack = 0; pack < kImagePackCount; ++pack) {
        TStringListLog log;
        WriteFolderInstructions(pack, log);
        EXPECT_EQ(log.Lines[0].find("Card images for the " + PackFileName(pack) + " card images"),
                  0u);
        // Folder lines run from the third line up to the five closing lines. They must not be
        // empty and must hold no duplicate, whatever the pack.
        std::vector<std::string> folders(log.Lines.begin() + 2, log.Lines.end() - 5);
        std::vector<std::string> unique = folders;
        std::sort(unique.begin(), unique.end());
        // On a sorted copy, std::unique returns end only when no two lines are equal.
        EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << pack;
        EXPECT_FALSE(folders.empty());
    }
    // The pack list 2 holds extensions 52 to 63, all in "23 Ancient Relics Cycle" and
    // "24 Revelations Cycle" besides those of the earlier cycles.
    TStringListLog log;
    WriteFolderInstructions(TImagePackKind::ipLCG1, log);
    // A folder of a cycle outside this pack must be absent from its list.
    EXPECT_NE(std::find(log.Lines.begin(), log.Lines.end(), "  /24 Revelations Cycle/"),
              log.Lines.end());
    EXPECT_EQ(std::find(log.Lines.begin(), log.Lines.end(), "  /22 Forgotten Lore Cycle/"),
              log.Lines.end());

    TStringListLog none;
    // With no pack selected (-1) the pack file name is empty, which leaves two spaces in the
    // heading. No folder lines appear, so heading, blank line and five closing lines make seven.
    WriteFolderInstructions(-1, none);
    EXPECT_EQ(none.Lines[0],
              "Card images for the  card images pack file will be taken from the "
              "following sub-folders of the origin folder selected in the first step:");
    EXPECT_EQ(none.Lines.size(), 7u);
}

TEST_F(PackBuilderTest, CardsTakenForAPack) {
    TCardInfoItem *a = AddCard(1, 2, 1, TCardType::ctCharacter);
    AddCard(1, 2, 2, TCardType::ctDomain);   // no picture
    AddCard(1, 2, 3, TCardType::ctNone);     // no picture
    AddCard(19, 2, 4, TCardType::ctSupport); // another pack
    TCardInfoItem *e = AddCard(12, 4, 5, TCardType::ctStory);
    TCardInfoItem *f = AddCard(0, 1, 6, TCardType::ctConspiracy);
    // The domain and typeless cards are left out, having no picture, and extension 19 belongs to
    // another pack. The others come back in the order they were added, including extension 0.
    EXPECT_EQ(CardsTakenForPack(database, TImagePackKind::ipCCG),
              (std::vector<const TCardInfoItem *>{a, e, f}));
    // The extension-19 card is the only one taken for LCG1. LCG2 takes none, and an unselected
    // pack takes none.
    EXPECT_EQ(CardsTakenForPack(database, TImagePackKind::ipLCG1).size(), 1u);
    EXPECT_TRUE(CardsTakenForPack(database, TImagePackKind::ipLCG2).empty());
    EXPECT_TRUE(CardsTakenForPack(database, -1).empty());
}

TEST_F(PackBuilderTest, BuildThenTest) {
    TCardInfoItem *a = AddCard(1, 2, 1, TCardType::ctCharacter);
    TCardInfoItem *b = AddCard(6, 4, 12, TCardType::ctEvent);
    TCardInfoItem *c = AddCard(12, 4, 3, TCardType::ctSupport); // shares b's folder
    // This domain card is not taken, so it is neither written nor counted as missing.
    AddCard(1, 2, 9, TCardType::ctDomain);
    DrawPicture(a, 300, 420);
    DrawPicture(b, 100, 140);
    // c has no picture.

    RecordingLog log;
    TPackCommandResult built =
        BuildImagePack(database, TImagePackKind::ipCCG, programFolder, origin, log);
    EXPECT_TRUE(built.Completed);
    // a and b are written; c's file is absent, which makes one not found.
    EXPECT_EQ(built.NotFound, 1);
    // One line per taken card in order, then the two totals, then closing. A path is the
    // extension's folder and a file such as R12.jpg for rarity 4 and number 12; b and c both have
    // rarity 4 and share a folder.
    const std::vector<std::string> buildLines = {
        "Pack file creation successfull.",
        "  Successfull image write for card : 01 Arkham Edition/C1.jpg",
        "  Successfull image write for card : 05 Eldritch Edition/R12.jpg",
        "  -> Unable to write image for card : 05 Eldritch Edition/R3.jpg (Image file not found "
        "!)",
        "Total images : 2",
        "1 card images were not found.",
        "Pack file closing successfull.",
    };
    EXPECT_EQ(log.Lines, buildLines);
    // The totals are also told apart from the lines per picture, and the count goes up
    // one card at a time, with the pictures not found so far.
    EXPECT_EQ(log.Totals,
              (std::vector<std::string>{"Total images : 2", "1 card images were not found."}));
    // Progress starts at {0, 3, 0} before any card, then one step per taken card. Missing goes up
    // when c is not found, ending at {3, 3, 1}.
    EXPECT_EQ(log.Steps,
              (std::vector<std::array<int, 3>>{{0, 3, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 1}}));
    ASSERT_TRUE(FileExists(programFolder + "CCGPics.dat"));

    // TestImagePack opens the pack from programFolder and loads each taken card's picture. A card
    // absent from the pack is reported as not indexed and counted in NotFound, not in Errors.
    TPackCommandResult tested = TestImagePack(database, TImagePackKind::ipCCG, programFolder, log);
    EXPECT_TRUE(tested.Completed);
    EXPECT_EQ(tested.NotFound, 1);
    EXPECT_EQ(tested.Errors, 0);
    // Unlike the build, the stored total comes right after opening, and the not-found summary
    // after closing.
    const std::vector<std::string> testLines = {
        "Pack file open successfull.",
        "Total images : 2",
        "  Image file loaded successfully : 01 Arkham Edition/C1.jpg",
        "  Image file loaded successfully : 05 Eldritch Edition/R12.jpg",
        "  ->Image file not indexed : 05 Eldritch Edition/R3.jpg",
        "Pack file closing successfull.",
        "1 card images were not found.",
    };
    EXPECT_EQ(log.Lines, testLines);
    EXPECT_EQ(log.Totals,
              (std::vector<std::string>{"Total images : 2", "1 card images were not found."}));
    EXPECT_EQ(log.Steps.back(), (std::array<int, 3>{3, 3, 1}));
    // Actual size; the small picture with its white frame; then emptied.
    EXPECT_EQ(log.Pictures, (std::vector<std::pair<int, int>>{{300, 420}, {116, 156}, {0, 0}}));

    // With every picture present.
    DrawPicture(c);
    BuildImagePack(database, TImagePackKind::ipCCG, programFolder, origin, log);
    // With nothing missing, the line before the closing one is the all-found message.
    EXPECT_EQ(log.Lines[log.Lines.size() - 2], "All card images were found.");
    TestImagePack(database, TImagePackKind::ipCCG, programFolder, log);
    // The test's last line becomes this message once every taken card is in the pack.
    EXPECT_EQ(log.Lines.back(), "All card images were found in the pack.");
}

TEST_F(PackBuilderTest, OriginWithoutTrailingDelimiterFindsNothing) {
    // Extension 20 belongs to the LCG1 pack, in the folder "16 Summons of the Deep Cycle".
    TCardInfoItem *a = AddCard(20, 2, 1, TCardType::ctCharacter);
    DrawPicture(a);
    TStringListLog log;
    std::string typed = origin;
    // Without its trailing '/' the origin still names an existing folder, yet no picture is found.
    typed.pop_back();
    TPackCommandResult built =
        BuildImagePack(database, TImagePackKind::ipLCG1, programFolder, typed, log);
    EXPECT_FALSE(built.Completed);
    // Writing no picture leaves the build not completed and keeps the previous pack, which does
    // not exist here, so no LCGPics1.dat appears.
    EXPECT_TRUE(built.PackKept);
    EXPECT_EQ(log.Lines,
              (std::vector<std::string>{
                  "Pack file creation successfull.",
                  "  -> Unable to write image for card : 16 Summons of the Deep Cycle/C1.jpg "
                  "(Image file not found !)",
                  "Total images : 0",
                  "1 card images were not found.",
                  "No card image was found : the image pack file was left as it was.",
              }));
    EXPECT_FALSE(FileExists(programFolder + "LCGPics1.dat"));
}

TEST_F(PackBuilderTest, ABuildThatFindsNoPictureKeepsThePreviousPack) {
    TCardInfoItem *a = AddCard(1, 2, 1, TCardType::ctCharacter);
    DrawPicture(a);
    TStringListLog log;
    ASSERT_TRUE(
        BuildImagePack(database, TImagePackKind::ipCCG, programFolder, origin, log).Completed);
    const std::string pack = programFolder + "CCGPics.dat";
    // The bytes of a good pack holding a's picture, compared after every failed build below.
    const std::string good = ReadFileBytes(pack);
    fs::create_directories(dir / "Empty");
    std::string noDelimiter = origin;
    noDelimiter.pop_back();

    struct Case {
        const char *name;
        std::string origin;
        std::vector<std::string> lines; // empty: the per-card lines of a search that found nothing
    };
    // The first three origins are not an existing folder, so one line ends the build before any
    // pack file is created. The last two go through the search and end with the kept-pack message.
    const std::vector<Case> cases = {
        {"missing folder",
         programFolder + "CardImagez/",
         {"Origin folder not found : " + programFolder + "CardImagez/ (no image pack was built)."}},
        {"empty origin", "", {"Origin folder not found :  (no image pack was built)."}},
        {"a file, not a folder",
         pack,
         {"Origin folder not found : " + pack + " (no image pack was built)."}},
        {"folder without pictures",
         programFolder + "Empty/",
         {"Pack file creation successfull.",
          "  -> Unable to write image for card : 01 Arkham Edition/C1.jpg (Image file not found "
          "!)",
          "Total images : 0", "1 card images were not found.",
          "No card image was found : the image pack file was left as it was."}},
        {"without trailing delimiter", noDelimiter, {}},
    };
    // log is reused, and each case compares only its own lines, so each build clears the log
    // first.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TPackCommandResult built =
            BuildImagePack(database, TImagePackKind::ipCCG, programFolder, c.origin, log);
        EXPECT_FALSE(built.Completed);
        EXPECT_TRUE(built.PackKept);
        // A kept pack still comes with a non-empty Failure.
        EXPECT_FALSE(built.Failure.empty());
        if (!c.lines.empty())
            EXPECT_EQ(log.Lines, c.lines);
        else
            EXPECT_EQ(log.Lines.back(),
                      "No card image was found : the image pack file was left as it was.");
        // The pack keeps its bytes, and no file with ".tmp" in its name is left in the program
        // folder.
        EXPECT_EQ(ReadFileBytes(pack), good);
        for (const auto &entry : fs::directory_iterator(programFolder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }

    // With no card taken for the pack the build finds nothing either.
    const TPackCommandResult none =
        BuildImagePack(TCardDatabase(), TImagePackKind::ipCCG, programFolder, origin, log);
    EXPECT_TRUE(none.PackKept);
    EXPECT_EQ(ReadFileBytes(pack), good);
    // A build that writes a picture replaces the pack.
    DrawPicture(AddCard(1, 2, 2, TCardType::ctCharacter));
    // Adding a second card with a picture makes a completed build whose pack bytes differ from
    // good.
    EXPECT_TRUE(
        BuildImagePack(database, TImagePackKind::ipCCG, programFolder, origin, log).Completed);
    EXPECT_NE(ReadFileBytes(pack), good);
}

TEST_F(PackBuilderTest, TestingAMissingPack) {
    // Extensions 64 and 65 belong to the LCG2 pack.
    AddCard(64, 2, 1, TCardType::ctCharacter);
    AddCard(65, 2, 2, TCardType::ctEvent);
    RecordingLog log;
    // LCGPics2.dat was never built, and the expected lines below show what testing reports in that
    // case.
    TestImagePack(database, TImagePackKind::ipLCG2, programFolder, log);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{
                             "Pack file open successfull.",
                             "Total images : 0",
                             "  ->Image file not indexed : 25 Seekers of Knowledge/C1.jpg",
                             "  ->Image file not indexed : 26 The Key and The Gate/C2.jpg",
                             "Pack file closing successfull.",
                             "2 card images were not found.",
                         }));
}

TEST_F(PackBuilderTest, UnreadablePictureIsCountedAsAnError) {
    TCardInfoItem *a = AddCard(1, 2, 1, TCardType::ctCharacter);
    TCardInfoItem *b = AddCard(1, 2, 2, TCardType::ctCharacter);
    DrawPicture(a);
    // b's picture file is not a JPEG: the build stores it as it is, the test cannot read it.
    const fs::path bad = fs::path(origin) / ImagePathOnDisk(b->ImagePath());
    // The build stores these bytes as they are, so the pack indexes the card but its picture
    // cannot be read back.
    WriteFileAtomic(bad.string(), "not a picture");
    TStringListLog log;
    BuildImagePack(database, TImagePackKind::ipCCG, programFolder, origin, log);
    TPackCommandResult tested = TestImagePack(database, TImagePackKind::ipCCG, programFolder, log);
    // An unreadable picture counts in Errors, not NotFound, so the all-found line still appears
    // before the error count.
    EXPECT_EQ(tested.Errors, 1);
    ASSERT_EQ(log.Lines.size(), 7u);
    // rfind(prefix, 0) == 0 tests that the line starts with the prefix. The reason in parentheses
    // varies, so only its closing ')' is checked.
    EXPECT_EQ(log.Lines[3].rfind(
                  "  -> Error while reading image for card : 01 Arkham Edition/C2.jpg (", 0),
              0u)
        << log.Lines[3];
    EXPECT_EQ(log.Lines[3].back(), ')');
    EXPECT_EQ(log.Lines[4], "Pack file closing successfull.");
    EXPECT_EQ(log.Lines[5], "All card images were found in the pack.");
    EXPECT_EQ(log.Lines[6], "1 errors occurred while reading card images.");
}

TEST_F(PackBuilderTest, CreationFailureStopsTheBuild) {
    AddCard(1, 2, 1, TCardType::ctCharacter);
    TStringListLog log;
    TPackCommandResult built =
        BuildImagePack(database, TImagePackKind::ipCCG, programFolder + "nowhere/", origin, log);
    EXPECT_FALSE(built.Completed);
    ASSERT_EQ(log.Lines.size(), 1u);
    // The pack's file and the system's reason are named (issue 28, item 13).
    EXPECT_EQ(log.Lines[0], "Unable to create image pack : Cannot write file " + programFolder +
                                "nowhere/CCGPics.dat : No such file or directory");
    EXPECT_EQ(built.Failure, "No such file or directory");
    // No pack selected: the pack's name is the program folder itself.
    built = BuildImagePack(database, -1, programFolder, origin, log);
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.Lines[0], "Unable to create image pack : Cannot write file " + programFolder +
                                " : Is a directory");
    EXPECT_EQ(built.Failure, "Is a directory");
}

TEST_F(PackBuilderTest, AllThreePacksFromOnePictureTree) {
    TCardInfoItem *a = AddCard(2, 2, 1, TCardType::ctCharacter);
    TCardInfoItem *b = AddCard(30, 3, 2, TCardType::ctEvent);
    // Extensions 2, 30 and 70 fall one into each of the three packs, so each result counts exactly
    // one image.
    TCardInfoItem *c = AddCard(70, 4, 3, TCardType::ctSupport);
    for (auto *card : {a, b, c})
        DrawPicture(card);
    TStringListLog log;
    // Builds the three packs in turn from the same origin and returns one result per pack.
    auto results = BuildAllImagePacks(database, programFolder, origin, log);
    ASSERT_EQ(results.size(), 3u);
    for (const auto &r : results) {
        EXPECT_TRUE(r.Completed);
        EXPECT_EQ(r.ImageCount, 1);
        EXPECT_EQ(r.NotFound, 0);
    }
    TImagePacks packs;
    // Opens the three pack files found in programFolder. LoadCardPicture then finds each card by
    // its extension and sort key.
    packs.OpenAll(programFolder);
    TRGBBitmap picture;
    for (auto *card : {a, b, c}) {
        packs.LoadCardPicture(card->Extension, card->SortKey(), 10, 0, picture);
        // Each 60-pixel-wide picture comes back 16 pixels wider, with the same frame of 8 per
        // side.
        EXPECT_EQ(picture.Width, 60 + 16);
    }
}

TEST_F(PackBuilderTest, AFullDiskIsReportedAsSuchAndStopsTheBuild) {
    // Eight 400 by 560 pictures make the pack outgrow the file size limit set below.
    for (int n = 1; n <= 8; ++n)
        DrawPicture(AddCard(1, 2, n, TCardType::ctCharacter), 400, 560);
    // A file size limit fails the writes as a full disk does (the signal it would raise is
    // ignored meanwhile).
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // A soft limit of 6000 bytes on any file this process writes.
    small.rlim_cur = 6000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RecordingLog log;
    const TPackCommandResult built =
        BuildImagePack(database, TImagePackKind::ipCCG, programFolder, origin, log);
    // The limit and the handler are restored before the checks, so the following tests write
    // freely.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(built.Completed);
    // NotFound stays 0 and no "were not found" line appears: the build stops before reaching its
    // totals.
    EXPECT_EQ(built.NotFound, 0);
    // Failure is the system text for EFBIG, which also ends the last log line.
    EXPECT_EQ(built.Failure, std::strerror(EFBIG));
    ASSERT_GE(log.Lines.size(), 2u);
    EXPECT_NE(log.Lines.back().find(std::strerror(EFBIG)), std::string::npos) << log.Lines.back();
    for (const std::string &line : log.Lines)
        EXPECT_EQ(line.find("were not found"), std::string::npos) << line;
    // Nothing replaced the pack and no temporary file is left.
    EXPECT_FALSE(FileExists(programFolder + "CCGPics.dat"));
    for (const auto &entry : fs::directory_iterator(programFolder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

TEST_F(PackBuilderTest, TestingAPackThatDoesNotOpenSaysWhy) {
    AddCard(1, 2, 1, TCardType::ctCharacter);
    RecordingLog log;
    // Without any pack file, PackOpened is false.
    EXPECT_FALSE(TestImagePack(database, TImagePackKind::ipCCG, programFolder, log).PackOpened);
    WriteFileAtomic(programFolder + "CCGPics.dat", "damaged");
    const TPackCommandResult tested =
        TestImagePack(database, TImagePackKind::ipCCG, programFolder, log);
    EXPECT_FALSE(tested.PackOpened);
    // A file holding other bytes also fails to open, and Failure says it is corrupted.
    EXPECT_NE(tested.Failure.find("corrupted"), std::string::npos) << tested.Failure;
}
