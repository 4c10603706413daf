// The installation manifest: item measurement, MD5 digests and the file's exact text.
#include "uAppMethods.h"
#include "uImagePackBuilder.h"
#include "uMD5Methods.h"
#include "uManifestClasses.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Tests the installation manifest and its MD5 helpers against files written into a per-test
// temporary folder. The fixture keeps that folder's path, and Write places bytes in it through an
// atomic write, with names appended straight onto the path. Items are added unmeasured, then
// measured against the folder by MeasureAll, and the manifest's CRLF text and its saved file are
// compared byte for byte. BuildManifest is checked for its fixed list of seven names, for its log
// lines matching the file it writes, and for writing no manifest when a listed file cannot be
// read.
class ManifestTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Taken after the base SetUp has made the temporary folder; names are concatenated onto it
        // directly, so it already ends with a delimiter.
        folder = Folder();
    }
    void Write(const std::string &name, const std::string &bytes) {
        WriteFileAtomic(folder + name, bytes);
    }
    std::string folder;
};

} // namespace

TEST(MD5, KnownDigests) {
    // RFC 1321 test suite.
    EXPECT_EQ(MD5OfBytes(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MD5OfBytes("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // The 80-character input spans more than one 64-byte MD5 block, so padding that runs past the
    // first block is covered.
    EXPECT_EQ(
        MD5OfBytes(
            "12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        "57EDF4A22BE3C955AC49DA2E2107B67A");
}

TEST_F(ManifestTest, FileDigestsReadInChunks) {
    // 4096 * 3 + 17 = 12305 bytes: three full 4096-byte chunks and a 17-byte tail, so a read done
    // 4096 bytes at a time must handle a short final read. The values i * 7 wrap modulo 256 and
    // include zero bytes.
    std::string big(4096 * 3 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    Write("big.bin", big);
    EXPECT_EQ(MD5OfFile(folder + "big.bin"), MD5OfBytes(big));
    // Exactly 4096 bytes ends on a chunk boundary, where the next read returns nothing.
    Write("exact.bin", big.substr(0, 4096));
    EXPECT_EQ(MD5OfFile(folder + "exact.bin"), MD5OfBytes(big.substr(0, 4096)));
    // A missing file raises EAppError rather than giving any digest.
    EXPECT_THROW(MD5OfFile(folder + "missing.bin"), EAppError);
}

TEST_F(ManifestTest, ItemsAndText) {
    TQVManifest manifest;
    // Even an empty manifest writes its count line, ended by CRLF.
    EXPECT_EQ(manifest.Text(), "FileCount=0\r\n");

    TQVManifestItem &fresh = manifest.Add("a.txt", "First", 3);
    // Add leaves an item unmeasured, with Size -1, an empty MD5 and Present false, until
    // MeasureAll runs.
    EXPECT_EQ(fresh.Size, -1);
    EXPECT_EQ(fresh.MD5, "");
    EXPECT_FALSE(fresh.Present);
    manifest.Add("empty.bin", "Nothing", 0);
    manifest.Add("gone.dat", "Missing file", 1);
    Write("a.txt", "abc");
    Write("empty.bin", "");
    // Each name is looked up under folder. gone.dat is never written, so it stays at -1 with an
    // empty MD5.
    manifest.MeasureAll(folder);

    EXPECT_TRUE(manifest.Item(0).Present);
    // An empty file is present with size 0 and gets the digest of no bytes, unlike a missing file.
    EXPECT_EQ(manifest.Item(1).Size, 0);
    EXPECT_EQ(manifest.Item(1).MD5, "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_FALSE(manifest.Item(2).Present);
    // Each item gives five lines in order: FileName with its index, then Size, Desc, Group and MD5
    // keyed by the item's name. A missing file writes Size=-1 and an empty MD5 value.
    EXPECT_EQ(manifest.Text(), "FileCount=3\r\n"
                               "FileName0=a.txt\r\n"
                               "a.txt.Size=3\r\n"
                               "a.txt.Desc=First\r\n"
                               "a.txt.Group=3\r\n"
                               "a.txt.MD5=900150983CD24FB0D6963F7D28E17F72\r\n"
                               "FileName1=empty.bin\r\n"
                               "empty.bin.Size=0\r\n"
                               "empty.bin.Desc=Nothing\r\n"
                               "empty.bin.Group=0\r\n"
                               "empty.bin.MD5=D41D8CD98F00B204E9800998ECF8427E\r\n"
                               "FileName2=gone.dat\r\n"
                               "gone.dat.Size=-1\r\n"
                               "gone.dat.Desc=Missing file\r\n"
                               "gone.dat.Group=1\r\n"
                               "gone.dat.MD5=\r\n");

    // A file that disappears is measured as missing again.
    fs::remove(folder + "a.txt");
    // Measuring again resets an item whose file has gone, so nothing carries over from the earlier
    // pass.
    manifest.MeasureAll(folder);
    EXPECT_EQ(manifest.Item(0).Size, -1);
    EXPECT_EQ(manifest.Item(0).MD5, "");
    EXPECT_FALSE(manifest.Item(0).Present);

    manifest.SaveToFile(folder + "m.dat");
    // SaveToFile writes exactly Text(), with no extra bytes.
    EXPECT_EQ(ReadFileBytes(folder + "m.dat"), manifest.Text());
    // Clear empties the list, and the text falls back to the count line alone.
    manifest.Clear();
    EXPECT_EQ(manifest.Count(), 0);
    EXPECT_EQ(manifest.Text(), "FileCount=0\r\n");
}

TEST_F(ManifestTest, InstallationManifestKeepsTheListedNames) {
    // "CardList.Dat" is listed with a capital D; the file on disk is "CardList.dat".
    Write("CardList.dat", "cards");
    Write("CCGPics.dat", "");
    TStringListLog log;
    // Measures a fixed list of seven names in folder, writes VDKManifest.dat there and logs each
    // text line without its CRLF.
    BuildManifest(folder, log);
    const std::string text = ReadFileBytes(folder + "VDKManifest.dat");
    // One count line plus five lines for each of the seven listed files.
    ASSERT_EQ(log.Lines.size(), 1u + 7 * 5);
    EXPECT_EQ(log.Lines[0], "FileCount=7");
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Tomewright.exe", "Tomewright application"}, {"CardList.Dat", "Card database file"},
        {"Readme.txt", "English informations file"},  {"Lisezmoi.txt", "French informations file"},
        {"CCGPics.dat", "CCG pictures file"},         {"LCGPics1.dat", "LCG pictures file 1"},
        {"LCGPics2.dat", "LCG pictures file 2"}};
    std::string expected = "FileCount=7\r\n";
    for (size_t i = 0; i < files.size(); ++i) {
        const auto &[name, desc] = files[i];
        // Files not written by this test are expected as missing: Size -1 and an empty MD5.
        std::string size = "-1", md5;
        // The listed "CardList.Dat" finds the disk's "CardList.dat" (size 5), yet the text keeps
        // the listed spelling.
        if (name == "CardList.Dat") {
            size = "5";
            md5 = MD5OfBytes("cards");
        } else if (name == "CCGPics.dat") {
            size = "0";
            md5 = MD5OfBytes("");
        }
        // Every item of the built manifest has Group 0.
        expected += "FileName" + std::to_string(i) + "=" + name + "\r\n" + name + ".Size=" + size +
                    "\r\n" + name + ".Desc=" + desc + "\r\n" + name + ".Group=0\r\n" + name +
                    ".MD5=" + md5 + "\r\n";
    }
    EXPECT_EQ(text, expected);
    std::string joined;
    for (const auto &line : log.Lines)
        joined += line + "\r\n";
    // Joining the log lines with CRLF rebuilds the file's text exactly.
    EXPECT_EQ(joined, expected);
}

TEST_F(ManifestTest, UnreadableFileEndsTheCommand) {
    // Root can read a file whatever its permission bits, so the failure could not be caused.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    Write("CardList.Dat", "cards");
    // With no permission bits the file exists but cannot be opened for reading.
    fs::permissions(folder + "CardList.Dat", fs::perms::none);
    TStringListLog log;
    // A listed file that exists but cannot be read ends the command with EAppError, and no
    // manifest file is left behind.
    EXPECT_THROW(BuildManifest(folder, log), EAppError);
    EXPECT_FALSE(FileExists(folder + "VDKManifest.dat"));
}
