// Image packs: writing and reading packs built in the tests, the white frame rule, zoom and
// thumbnails, pack routing, damaged and hostile packs, and replacing a pack only when the
// new one is complete.
#include "uAppMethods.h"
#include "uBitmapManipulation.h"
#include "uCardConstants.h"
#include "uImagePackClasses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "../TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Fills each pixel from its position: the first channel runs from 40 up to 189 across the width,
// the second from 30 up to 179 down the height, and the third stays 90. No pixel is ever white, so
// the white-frame checks below can tell frame from picture.
TRGBBitmap Gradient(int w, int h) {
    TRGBBitmap b;
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t *p = b.Pixel(x, y);
            p[0] = static_cast<uint8_t>(40 + (x * 150) / w);
            p[1] = static_cast<uint8_t>(30 + (y * 150) / h);
            p[2] = 90;
        }
    return b;
}

void WriteBytes(const std::string &path, const std::string &bytes) {
    fs::create_directories(fs::path(path).parent_path());
    WriteFileAtomic(path, bytes);
}

using testfix::ErrorOf;

// Packs a card key with the number in the low 12 bits, the rarity from bit 12 and the extension
// from bit 20; for example Key(1, 2, 12) = 1048576 + 8192 + 12 = 1056780. The tests keep numbers
// below 4096 and rarities below 256, so the fields never overlap.
int32_t Key(int extension, int rarity, int number) {
    return extension << 20 | rarity << 12 | number;
}

// Fixture that gives each test its own folder, plus helpers to write pictures, to build packs
// through TImagePack and to build containers by hand with deliberate inconsistencies.
class ImagePackTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // Cached once, so every helper and test builds its paths by plain concatenation onto this
        // prefix.
        folder = Folder();
    }

    // Writes a JPEG of a gradient picture under the picture folder; returns its bytes.
    std::string Picture(const std::string &relative, int w, int h) {
        // Quality 90 is also used by WhiteFrameForSmallPictures when it re-encodes the same
        // gradient to get an unframed picture to compare against.
        std::string bytes = EncodeJpeg(Gradient(w, h), 90);
        // folder + "pics/" is also the origin folder that BuildPack hands to AddImage, so relative
        // names resolve against it.
        WriteBytes(folder + "pics/" + relative, bytes);
        return bytes;
    }

    // Builds a pack from (key, relative name) pairs.
    void BuildPack(const std::string &name,
                   const std::vector<std::pair<int32_t, std::string>> &images) {
        // The steps run in the order a complete pack needs: create, add each picture, write the
        // directory, close. AFailedBuildKeepsThePreviousPack shows that stopping before
        // WriteDirectory leaves any earlier pack in place.
        TImagePack pack;
        pack.CreatePack(folder + name);
        for (const auto &[key, relative] : images)
            pack.AddImage(key, relative, folder + "pics/");
        pack.WriteDirectory();
        pack.ClosePack();
    }

    // Writes a container by hand: image blocks, then a directory block with `count` and the
    // given entries.
    void HandMadePack(const std::string &name, int32_t fileType,
                      const std::vector<std::pair<int32_t, std::string>> &blocks, int32_t count,
                      const std::vector<TPackedImageItem> &entries, int32_t directoryType = 4097) {
        // Writes the structured file directly, so counts, tags, positions and block types can
        // disagree with one another in ways the builder never produces.
        TQVStructuredFile file;
        file.CreateFile(folder + name, fileType, true);
        // Tags follow block order from 0, the numbering the builder gives pictures, so an entry's
        // tag matches its block when it equals the block's index.
        int32_t tag = 0;
        for (const auto &[type, data] : blocks) {
            TQVStructuredBlock block;
            block.BlockType = type;
            block.BlockVersion = 1;
            block.Tag = tag++;
            block.Data.Write(data.data(), static_cast<int64_t>(data.size()));
            file.AppendBlock(&block);
        }
        // The directory type defaults to 4097 as in a built pack; a test passes another type to
        // make the last block something other than a directory.
        TQVStructuredBlock dirBlock;
        dirBlock.BlockType = directoryType;
        dirBlock.BlockVersion = 1;
        dirBlock.Compression = 1;
        // The count is written as given, independent of entries.size(), so a test can announce
        // more entries than follow.
        dirBlock.WriteInteger(count);
        for (const auto &e : entries) {
            // Each entry is three integers: key, tag, then the file position of the picture block.
            dirBlock.WriteInteger(e.ImageKey);
            dirBlock.WriteInteger(e.Tag);
            dirBlock.WriteInteger(e.Position);
        }
        file.AppendBlock(&dirBlock);
        file.CloseFile();
    }

    // Path prefix of the test's temporary folder, set in SetUp.
    std::string folder;
};

} // namespace

// Reads a built pack back block by block to pin its layout: the picture blocks in add order, then
// one directory block.
TEST_F(ImagePackTest, WrittenPackLayout) {
    const std::string a = Picture("01 Arkham Edition/F1.jpg", 300, 420);
    const std::string b = Picture("01 Arkham Edition/C12.jpg", 250, 250);
    // The pack names use backslashes while the files were written with slashes; the pack still
    // finds them.
    BuildPack("CCGPics.dat", {{Key(1, 1, 1), "01 Arkham Edition\\F1.jpg"},
                              {Key(1, 2, 12), "01 Arkham Edition\\C12.jpg"}});

    TQVStructuredFile file;
    file.OpenFile(folder + "CCGPics.dat");
    // File type 2 marks an image pack; a file of type 3 does not open, as PacksThatDoNotOpen
    // checks.
    EXPECT_EQ(file.FileType(), 2);
    TQVStructuredBlock block;
    std::vector<int32_t> positions;
    for (const std::string *bytes : {&a, &b}) {
        file.ReadBlock(&block);
        // Recorded so the positions in the directory entries below can be checked against the real
        // block starts.
        positions.push_back(block.Position);
        EXPECT_EQ(block.BlockType, 4096);
        EXPECT_EQ(block.BlockVersion, 1);
        EXPECT_EQ(block.Tag, static_cast<int32_t>(positions.size() - 1));
        // Pictures are stored uncompressed and byte for byte as the JPEG file, with no
        // re-encoding.
        EXPECT_EQ(block.Compression, 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(block.Data.Bytes()),
                              static_cast<size_t>(block.Data.Size())),
                  *bytes);
    }
    file.ReadBlock(&block);
    EXPECT_EQ(block.BlockType, 4097);
    EXPECT_EQ(block.Tag, 0);
    // Only the directory block is compressed.
    EXPECT_EQ(block.Compression, 1);
    // Count 2, then one key, tag, position triple per picture in add order.
    EXPECT_EQ(block.ReadInteger(), 2);
    EXPECT_EQ(block.ReadInteger(), Key(1, 1, 1));
    EXPECT_EQ(block.ReadInteger(), 0);
    EXPECT_EQ(block.ReadInteger(), positions[0]);
    EXPECT_EQ(block.ReadInteger(), Key(1, 2, 12));
    EXPECT_EQ(block.ReadInteger(), 1);
    EXPECT_EQ(block.ReadInteger(), positions[1]);
    // Position equal to size: nothing follows the last entry.
    EXPECT_EQ(block.Data.Position(), block.Data.Size());
    file.CloseFile();

    TImagePack pack;
    pack.OpenPack(folder + "CCGPics.dat");
    EXPECT_EQ(pack.FileName(), folder + "CCGPics.dat");
    EXPECT_EQ(pack.ImageCount(), 2);
    // IndexOfKey gives the directory index, and -1 for a key with no entry.
    EXPECT_EQ(pack.IndexOfKey(Key(1, 2, 12)), 1);
    EXPECT_EQ(pack.IndexOfKey(Key(1, 2, 13)), -1);
    EXPECT_EQ(pack.Directory()[0].Position, positions[0]);
}

// The rows sit on both sides of the limit: a picture is framed when its width or its height is
// below 245, and is left unframed only when both reach 245.
TEST_F(ImagePackTest, WhiteFrameForSmallPictures) {
    struct Row {
        int W, H;
        bool Framed;
    };
    const Row rows[] = {{244, 300, true},  {245, 300, false}, {300, 244, true},
                        {300, 245, false}, {100, 80, true},   {245, 245, false}};
    std::vector<std::pair<int32_t, std::string>> images;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "x/R" + std::to_string(i) + ".jpg";
        Picture(name, rows[i].W, rows[i].H);
        images.push_back({Key(20, 4, i), name});
    }
    BuildPack("p.dat", images);
    TImagePack pack;
    pack.OpenPack(folder + "p.dat");
    ASSERT_EQ(pack.ImageCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << rows[i].W << "x" << rows[i].H);
        TRGBBitmap bitmap, plain;
        // Zoom 10 keeps a picture at its own size, as ZoomAndThumbnails shows, so any size change
        // here comes only from the frame.
        pack.LoadBitmap(i, 10, 0, bitmap);
        const std::string bytes = EncodeJpeg(Gradient(rows[i].W, rows[i].H), 90);
        DecodeJpeg(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), plain);
        if (rows[i].Framed) {
            // The frame adds 8 pixels on every side, so 244 x 300 becomes 260 x 316.
            ASSERT_EQ(bitmap.Width, rows[i].W + 16);
            ASSERT_EQ(bitmap.Height, rows[i].H + 16);
            // Rows 0, 7, H-8 and H-1 bound the top and bottom bands; since the gradient never
            // reaches 255, a white pixel there can only be frame.
            for (int x = 0; x < bitmap.Width; ++x)
                for (int y : {0, 7, bitmap.Height - 8, bitmap.Height - 1})
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(bitmap.Pixel(x, y)[c], 255);
            for (int y = 0; y < bitmap.Height; ++y)
                for (int x : {0, 7, bitmap.Width - 8, bitmap.Width - 1})
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(bitmap.Pixel(x, y)[c], 255);
            // Drawing the framed bitmap at (-8, -8) into a W x H bitmap copies back just its
            // inside, which must equal the picture decoded without a frame.
            TRGBBitmap inner;
            inner.SetSize(rows[i].W, rows[i].H);
            inner.Draw(bitmap, -8, -8);
            EXPECT_EQ(inner, plain);
        } else {
            // With both sides at 245 or more, the loaded bitmap is the decoded JPEG unchanged.
            EXPECT_EQ(bitmap, plain);
        }
    }
}

TEST_F(ImagePackTest, ZoomAndThumbnails) {
    Picture("a/R1.jpg", 300, 420);
    Picture("a/R2.jpg", 400, 300);
    Picture("a/R3.jpg", 300, 300);
    BuildPack("p.dat", {{1, "a/R1.jpg"}, {2, "a/R2.jpg"}, {3, "a/R3.jpg"}});
    TImagePack pack;
    pack.OpenPack(folder + "p.dat");

    TRGBBitmap bitmap;
    // Zoom is in tenths: 15 turns 300 x 420 into 450 x 630. No frame is added, since both sides
    // are at least 245.
    pack.LoadBitmap(0, 15, 5, bitmap);
    EXPECT_EQ(bitmap.Width, 450);
    EXPECT_EQ(bitmap.Height, 630);
    pack.LoadBitmap(0, 10, 5, bitmap);
    EXPECT_EQ(bitmap.Width, 300);
    EXPECT_EQ(bitmap.Height, 420);
    pack.LoadBitmap(0, 13, 1, bitmap); // integer division: 390 x 546
    EXPECT_EQ(bitmap.Width, 390);
    EXPECT_EQ(bitmap.Height, 546);

    struct Row {
        int Index, W, H;
    };
    // Thumbnails land in a fixed box chosen by orientation: 120 x 166 when the height is at least
    // the width, and 166 x 120 when the picture is wider. The square 300 x 300 takes the upright
    // box, so the aspect ratio is not kept exactly.
    for (const Row &row : {Row{0, 120, 166}, Row{1, 166, 120}, Row{2, 120, 166}}) {
        TRGBBitmap thumb;
        // Set before loading so the check below shows that LoadThumbnail clears it.
        thumb.Transparent = true;
        pack.LoadThumbnail(row.Index, thumb);
        EXPECT_EQ(thumb.Width, row.W);
        EXPECT_EQ(thumb.Height, row.H);
        EXPECT_FALSE(thumb.Transparent);
    }
}

TEST_F(ImagePackTest, DuplicateKeysAndEmptyPack) {
    Picture("a/R1.jpg", 30, 40);
    Picture("a/R2.jpg", 40, 30);
    BuildPack("p.dat", {{7, "a/R1.jpg"}, {7, "a/R2.jpg"}, {8, "a/R2.jpg"}});
    TImagePack pack;
    pack.OpenPack(folder + "p.dat");
    EXPECT_EQ(pack.ImageCount(), 3);
    // With key 7 at indexes 0 and 1, IndexOfKey returns the first.
    EXPECT_EQ(pack.IndexOfKey(7), 0);
    EXPECT_EQ(pack.IndexOfKey(8), 2);

    // An empty build still writes a directory with count 0, and the pack opens with its file name
    // set.
    BuildPack("empty.dat", {});
    TImagePack empty;
    empty.OpenPack(folder + "empty.dat");
    EXPECT_EQ(empty.FileName(), folder + "empty.dat");
    EXPECT_EQ(empty.ImageCount(), 0);
}

TEST_F(ImagePackTest, PacksThatDoNotOpen) {
    Picture("a/R1.jpg", 30, 40);
    const std::string jpeg = EncodeJpeg(Gradient(30, 40));
    // Position 12 is where the first block starts, right after the 12-byte file header of a mark
    // and two integers. Only the file type 3 keeps this pack from opening.
    HandMadePack("type3.dat", 3, {{4096, jpeg}}, 1, {{5, 0, 12}});
    // The same pack, but its final block has type 4096, so the file does not end in a directory.
    HandMadePack("lastblock.dat", 2, {{4096, jpeg}}, 1, {{5, 0, 12}}, 4096);
    // Count 3 with only two entries: the two stay in the directory, the pack is not open.
    HandMadePack("short.dat", 2, {{4096, jpeg}, {4096, jpeg}}, 3, {{5, 0, 12}, {6, 1, 0}});
    // A hostile count: nothing is reserved for it; reading stops where the data ends.
    HandMadePack("hostile.dat", 2, {}, 0x7FFFFFFF, {});
    // Bytes with no container structure at all, written under a pack-like name.
    WriteBytes(folder + "garbage.dat", "not a pack at all");

    struct Row {
        const char *File;
        int32_t Entries;
    };
    // short.dat keeps the two entries it did read although it is not open, yet LoadBitmap at index
    // 0 still reports it not open, so the open check comes before the index check.
    for (const Row &row : {Row{"missing.dat", 0}, Row{"garbage.dat", 0}, Row{"type3.dat", 0},
                           Row{"lastblock.dat", 0}, Row{"short.dat", 2}, Row{"hostile.dat", 0}}) {
        SCOPED_TRACE(row.File);
        TImagePack pack;
        pack.OpenPack(folder + row.File);
        EXPECT_EQ(pack.FileName(), "");
        EXPECT_EQ(pack.ImageCount(), row.Entries);
        TRGBBitmap bitmap;
        EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(0, 10, 0, bitmap); }), "Image pack not open !");
    }

    // Reopening on a file that does not open leaves the pack not open and its directory empty.
    BuildPack("good.dat", {{5, "a/R1.jpg"}});
    TImagePack pack;
    pack.OpenPack(folder + "good.dat");
    EXPECT_EQ(pack.ImageCount(), 1);
    // A failed reopen drops the name and the directory of the pack that was open before.
    pack.OpenPack(folder + "missing.dat");
    EXPECT_EQ(pack.FileName(), "");
    EXPECT_EQ(pack.ImageCount(), 0);
}

TEST_F(ImagePackTest, DamagedPictureBlocks) {
    const std::string jpeg = EncodeJpeg(Gradient(30, 40));
    // First the blocks, to learn their positions; then the same blocks with a directory whose
    // entries are: good; wrong tag; a position inside a block; a block of type 4000; a block
    // that is not a JPEG.
    HandMadePack("p.dat", 2, {{4096, jpeg}, {4000, jpeg}, {4096, "no jpeg"}}, 0, {});
    TQVStructuredFile file;
    file.OpenFile(folder + "p.dat");
    TQVStructuredBlock block;
    std::vector<int32_t> positions;
    for (int i = 0; i < 3; ++i) {
        file.ReadBlock(&block);
        positions.push_back(block.Position);
    }
    file.CloseFile();
    // Each bad entry differs from a good one in one field: entry 1 has tag 7 for the block tagged
    // 0, entry 2 points one byte into block 0, entry 3 names the type-4000 block with its right
    // tag 1, and entry 4 names the non-JPEG block with its right tag 2.
    HandMadePack("p.dat", 2, {{4096, jpeg}, {4000, jpeg}, {4096, "no jpeg"}}, 5,
                 {{1, 0, positions[0]},
                  {2, 7, positions[0]},
                  {3, 0, positions[0] + 1},
                  {4, 1, positions[1]},
                  {5, 2, positions[2]}});

    TImagePack pack;
    pack.OpenPack(folder + "p.dat");
    ASSERT_EQ(pack.ImageCount(), 5);
    TRGBBitmap bitmap;
    // ErrorOf yields "(no error)" when nothing is thrown. The good 30 x 40 picture is below 245 on
    // both sides, so it comes back framed and 46 wide.
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(0, 10, 0, bitmap); }), "(no error)");
    EXPECT_EQ(bitmap.Width, 30 + 16);
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(1, 10, 0, bitmap); }), "Incorrect image block tag !");
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(2, 10, 0, bitmap); }),
              "Unable to read block : Block Header Key not found.");
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(3, 10, 0, bitmap); }), "Incorrect image block ID !");
    const std::string notJpeg = ErrorOf([&] { pack.LoadBitmap(4, 10, 0, bitmap); });
    EXPECT_NE(notJpeg, "(no error)");
    // Index 5 is one past the last of the five entries; it and -1 are refused with the same
    // message.
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(5, 10, 0, bitmap); }), "Incorrect image index !");
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(-1, 10, 0, bitmap); }), "Incorrect image index !");

    // LoadPicture leaves the picture as it was when loading fails.
    TRGBBitmap picture = Gradient(3, 3);
    const TRGBBitmap before = picture;
    // Index 3 fails on its block type; picture must still equal the 3 x 3 copy, while a successful
    // load replaces it with the framed 46-wide picture.
    EXPECT_NE(ErrorOf([&] { pack.LoadPicture(3, 10, 0, picture); }), "(no error)");
    EXPECT_EQ(picture, before);
    pack.LoadPicture(0, 10, 0, picture);
    EXPECT_EQ(picture.Width, 46);
}

TEST_F(ImagePackTest, HostilePictureSizeIsRefused) {
    // A JPEG whose frame header claims 60000 x 60000 pixels.
    std::string jpeg = EncodeJpeg(Gradient(16, 16));
    // The baseline frame marker FF C0 is followed by a two-byte length and a one-byte precision,
    // so bytes 5-6 after it hold the height and bytes 7-8 the width, high byte first: 60000 is
    // written as 234 then 96 (234 x 256 + 96).
    const size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    jpeg[sof + 5] = static_cast<char>(60000 >> 8);
    jpeg[sof + 6] = static_cast<char>(60000 & 0xFF);
    jpeg[sof + 7] = static_cast<char>(60000 >> 8);
    jpeg[sof + 8] = static_cast<char>(60000 & 0xFF);
    WriteBytes(folder + "pics/big.jpg", jpeg);
    // A picture of ordinary size, used to show that zoom alone can exceed the limit.
    Picture("small.jpg", 300, 300);
    BuildPack("p.dat", {{1, "big.jpg"}, {2, "small.jpg"}});
    TImagePack pack;
    pack.OpenPack(folder + "p.dat");
    TRGBBitmap bitmap;
    // rfind at position 0 tests for a prefix: the message starts with "Picture too large" and may
    // carry more after it.
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(0, 10, 0, bitmap); }).rfind("Picture too large", 0),
              0u);
    // A huge zoom is refused the same way.
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(1, 400, 0, bitmap); }), "Picture too large");
}

TEST_F(ImagePackTest, AddImageMissingFile) {
    Picture("a/R1.jpg", 30, 40);
    TImagePack pack;
    pack.CreatePack(folder + "p.dat");
    EXPECT_EQ(ErrorOf([&] { pack.AddImage(1, "a\\R9.jpg", folder + "pics/"); }),
              "Image file not found !");
    // A failed add takes no tag: NextTag stays 0, and the first successful add moves it to 1.
    EXPECT_EQ(pack.NextTag(), 0);
    // The origin folder is taken as given: without its trailing delimiter nothing is found.
    EXPECT_EQ(ErrorOf([&] { pack.AddImage(1, "a\\R1.jpg", folder + "pics"); }),
              "Image file not found !");
    // With the trailing delimiter the same name is found, backslash and all.
    pack.AddImage(1, "a\\R1.jpg", folder + "pics/");
    EXPECT_EQ(pack.NextTag(), 1);
    EXPECT_EQ(pack.ImageCount(), 1);
    pack.WriteDirectory();
    pack.ClosePack();
}

TEST_F(ImagePackTest, AFailedBuildKeepsThePreviousPack) {
    Picture("a/R1.jpg", 30, 40);
    Picture("a/R2.jpg", 40, 30);
    BuildPack("p.dat", {{1, "a/R1.jpg"}});
    const std::string before = ReadFileBytes(folder + "p.dat");
    // Names in the test's temporary folder, sorted so the comparison does not depend on iteration
    // order; an extra name would be a leftover temporary file.
    auto entries = [&] {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto filesBefore = entries();
    {
        // Stopped before the directory: the pack object goes away without WriteDirectory.
        TImagePack pack;
        // CreatePack leaves p.dat alone: it still holds the old bytes while the new pack is being
        // filled.
        pack.CreatePack(folder + "p.dat");
        pack.AddImage(2, "a/R2.jpg", folder + "pics/");
        EXPECT_EQ(ReadFileBytes(folder + "p.dat"), before);
    }
    // Destroying the pack without a directory leaves the old pack as it was.
    EXPECT_EQ(ReadFileBytes(folder + "p.dat"), before);
    EXPECT_EQ(entries(), filesBefore); // no temporary file left
    {
        // Closed without a directory: the same.
        TImagePack pack;
        pack.CreatePack(folder + "p.dat");
        pack.AddImage(2, "a/R2.jpg", folder + "pics/");
        pack.ClosePack();
    }
    EXPECT_EQ(ReadFileBytes(folder + "p.dat"), before);
    EXPECT_EQ(entries(), filesBefore);
    // The old pack still opens, with its single key 1.
    TImagePack reader;
    reader.OpenPack(folder + "p.dat");
    EXPECT_EQ(reader.ImageCount(), 1);
    EXPECT_EQ(reader.IndexOfKey(1), 0);

    // A complete build replaces it.
    BuildPack("p.dat", {{2, "a/R2.jpg"}, {3, "a/R1.jpg"}});
    // Reopening the same object reads the replaced file, with keys 2 and 3.
    reader.OpenPack(folder + "p.dat");
    EXPECT_EQ(reader.ImageCount(), 2);
    EXPECT_EQ(entries(), filesBefore);

    // Creating where the pack would be a folder fails like creating the pack itself; the
    // message names the pack and the system's reason.
    TImagePack pack;
    // Passing the folder itself names a directory; the system's reason follows " : " in the
    // message.
    EXPECT_EQ(ErrorOf([&] { pack.CreatePack(folder); }),
              "Cannot write file " + folder + " : Is a directory");
    EXPECT_EQ(ErrorOf([&] { pack.CreatePack(folder + "no/such/p.dat"); }),
              "Cannot write file " + folder + "no/such/p.dat : No such file or directory");
}

// A pack is put in place as every file the programs write: a symbolic link is written
// through, a hard link stays shared, the mode of a private pack is kept, and a FIFO or a
// device at the pack's name is refused, never replaced nor written into (issue 28, item 3).
TEST_F(ImagePackTest, ABuildReplacesThePackAsEveryFileIsWritten) {
    Picture("a/R1.jpg", 30, 40);
    // Keeps only the permission bits (07777), so file-type bits stay out of the comparison.
    auto mode = [](const std::string &p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    fs::create_directories(folder + "real");
    BuildPack("real/p.dat", {{1, "a/R1.jpg"}});
    // The link target is relative, so it resolves from the folder that holds link.dat.
    fs::create_symlink("real/p.dat", folder + "link.dat");
    fs::create_hard_link(folder + "real/p.dat", folder + "hard.dat");
    ::chmod((folder + "real/p.dat").c_str(), 0600);
    Picture("a/R2.jpg", 40, 30);
    // Built through the symbolic link: the link must stay a link while its target receives the new
    // content.
    BuildPack("link.dat", {{1, "a/R1.jpg"}, {2, "a/R2.jpg"}});
    EXPECT_TRUE(fs::is_symlink(folder + "link.dat"));
    EXPECT_EQ(mode(folder + "real/p.dat"), 0600u);
    // Both names still share one file, and hard.dat reads the new two-picture pack.
    EXPECT_EQ(fs::hard_link_count(folder + "real/p.dat"), 2u);
    TImagePack reader;
    reader.OpenPack(folder + "hard.dat");
    EXPECT_EQ(reader.ImageCount(), 2);

    ASSERT_EQ(::mkfifo((folder + "fifo.dat").c_str(), 0600), 0);
    // The FIFO and the character device are refused with the same message and stay what they were.
    for (const std::string &target : {folder + "fifo.dat", std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        TImagePack pack;
        EXPECT_EQ(ErrorOf([&] { pack.CreatePack(target); }),
                  "Cannot write file " + target + " : not a regular file");
    }
    EXPECT_TRUE(fs::is_fifo(folder + "fifo.dat"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // No name containing ".tmp" may remain after the refused builds and the completed ones.
    for (const auto &e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A pack of 2 MB whose picture block announces nearly 2 GB of compressed data (which the
// stream would really inflate to) is refused from its announced size before anything is
// inflated: a picture block holds one JPEG file of a few megabytes (issue 28, item 8).
TEST_F(ImagePackTest, APictureBlockBombIsRefusedBeforeItInflates) {
    // 1900 << 20 is 1,992,294,400 bytes, just under the 2,147,483,647 an int32 can hold.
    const int64_t announced = int64_t{1900} << 20;
    const std::string bomb = testfix::InflationBomb(announced);
    // Four bytes, least significant first.
    auto int32 = [](int64_t v) {
        std::string b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    // File header of the "QVFF" mark, a zero integer and the pack file type, 12 bytes in all, so
    // the picture block starts at offset 12.
    std::string file = "QVFF" + int32(0) + int32(kImagePackFileType);
    const int64_t picture = static_cast<int64_t>(file.size());
    // The last three header integers of a block, shared by both blocks written here.
    const std::string tail = int32(kQVHeaderDeclaredSize) + int32(-1) + int32(-1);
    // Block header: mark, version 1, type, tag 0, a compression byte set to 1, the announced size,
    // the stored length of the bomb, then the tail; the bomb bytes follow.
    file += "HBLK" + int32(1) + int32(kImageBlockType) + int32(0) + '\x01' + int32(announced) +
            int32(static_cast<int64_t>(bomb.size())) + tail + bomb;
    // Trailer: the length from the block's start up to here, then the closing mark.
    file += int32(static_cast<int64_t>(file.size()) - picture) + "FBLK";
    const int64_t directory = static_cast<int64_t>(file.size());
    // Directory payload of 16 bytes: count 1, key 7, tag 0 and the picture block's position 12.
    const std::string entries = int32(1) + int32(7) + int32(0) + int32(picture);
    // Uncompressed directory, so both sizes equal its 16 bytes.
    file += "HBLK" + int32(1) + int32(kImageDirectoryBlockType) + int32(0) + '\x00' + int32(16) +
            int32(16) + tail + entries;
    file += int32(static_cast<int64_t>(file.size()) - directory) + "FBLK";
    WriteBytes(folder + "bomb.dat", file);
    // The whole file stays under 3 MB, although its picture would inflate to nearly 2 GB.
    ASSERT_LT(file.size(), size_t{3} << 20);

    TImagePack pack;
    pack.OpenPack(folder + "bomb.dat");
    // The directory is sound, so the pack opens; OpenError is printed only if it does not.
    ASSERT_EQ(pack.ImageCount(), 1) << pack.OpenError();
    TRGBBitmap bitmap;
    // The 500 ms bound shows that the refusal comes from the announced size and not from inflating
    // the data.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf([&] { pack.LoadBitmap(0, 10, 0, bitmap); }),
              "Unable to read block : Block data size incorrect");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    // The builder packs no picture file larger than a block may hold.
    {
        fs::create_directories(folder + "pics/a");
        std::ofstream big(folder + "pics/a/R3.jpg", std::ios::binary);
        // Seeking to MaxPictureFileSize and writing one byte makes a file exactly one byte over
        // the limit without writing its content.
        big.seekp(static_cast<std::streamoff>(MaxPictureFileSize));
        big << '\xD9';
    }
    TImagePack built;
    built.CreatePack(folder + "big.dat");
    EXPECT_EQ(ErrorOf([&] { built.AddImage(3, "a/R3.jpg", folder + "pics/"); }), "File too large");
}

TEST(ImagePackRouting, PackForSet) {
    TImagePacks packs;
    struct Row {
        int Set;
        TImagePack *Pack;
    };
    // The rows are the edges of each range: sets 0-12 go to the CCG pack, 13-41 to LCG pack 1,
    // 42-47 to LCG pack 2, 48-59 to LCG pack 1 and 60-67 to LCG pack 2.
    const Row rows[] = {{0, &packs.CCGPack},   {12, &packs.CCGPack},  {13, &packs.LCGPack1},
                        {41, &packs.LCGPack1}, {42, &packs.LCGPack2}, {47, &packs.LCGPack2},
                        {48, &packs.LCGPack1}, {59, &packs.LCGPack1}, {60, &packs.LCGPack2},
                        {67, &packs.LCGPack2}};
    for (const Row &row : rows)
        EXPECT_EQ(&packs.PackForSet(row.Set), row.Pack) << row.Set;
    // 68 is the first set past the last range; 71, 72, -1 and 1000 lie outside the ranges too.
    for (int set : {68, 71, 72, -1, 1000})
        EXPECT_EQ(ErrorOf([&] { packs.PackForSet(set); }), "Unknown set for image pack access !")
            << set;

    EXPECT_STREQ(ImagePackInfo(0).FileName, "CCGPics.dat");
    EXPECT_STREQ(ImagePackInfo(1).FileName, "LCGPics1.dat");
    EXPECT_STREQ(ImagePackInfo(2).FileName, "LCGPics2.dat");
    // 68 sets in all across the three packs, matching sets 0 to 67 above.
    EXPECT_EQ(ImagePackInfo(0).Sets.count() + ImagePackInfo(1).Sets.count() +
                  ImagePackInfo(2).Sets.count(),
              68u);
    // Every extension maps to a set served by exactly one pack.
    for (int e = 0; e < ExtensionCount; ++e) {
        // Counts the packs serving this extension's set; exactly one must.
        int served = 0;
        for (int p = 0; p < 3; ++p)
            served += ImagePackInfo(p).Sets.test(static_cast<size_t>(ExtensionSet(e)));
        EXPECT_EQ(served, 1) << e;
    }
}

TEST_F(ImagePackTest, CardPicturesThroughThePacks) {
    // Extension 1 is served by the CCG pack; find an extension of each LCG pack.
    auto extensionOfPack = [](int pack) {
        // Returns the first extension whose set the given pack serves, or -1 when there is none.
        for (int e = 0; e < ExtensionCount; ++e)
            if (ImagePackInfo(pack).Sets.test(static_cast<size_t>(ExtensionSet(e))))
                return e;
        return -1;
    };
    const int ccg = extensionOfPack(0), lcg1 = extensionOfPack(1), lcg2 = extensionOfPack(2);
    Picture("c.jpg", 300, 420);
    Picture("l.jpg", 420, 300);
    BuildPack("CCGPics.dat", {{Key(ccg, 1, 1), "c.jpg"}});
    // LCG pack 1 also holds a picture under the CCG key. The loads below never reach it, because
    // LoadCardPicture picks the pack from the extension and not by searching for the key.
    BuildPack("LCGPics1.dat", {{Key(lcg1, 2, 5), "l.jpg"}, {Key(ccg, 1, 1), "l.jpg"}});
    // A damaged LCG pack 2: count 2, one entry.
    HandMadePack("LCGPics2.dat", 2, {{4096, EncodeJpeg(Gradient(20, 20))}}, 2,
                 {{Key(lcg2, 3, 3), 0, 12}});

    TImagePacks packs;
    // OpenAll opens the three pack file names under folder; the damaged third pack stays closed.
    packs.OpenAll(folder);
    EXPECT_EQ(packs.CCGPack.ImageCount(), 1);
    EXPECT_EQ(packs.LCGPack1.ImageCount(), 2);
    EXPECT_EQ(packs.LCGPack2.FileName(), "");

    TRGBBitmap picture;
    // Zoom 15 on 300 x 420 gives 450 x 630.
    packs.LoadCardPicture(ccg, Key(ccg, 1, 1), 15, TResampleFilter::rfLanczos3, picture);
    EXPECT_EQ(picture.Width, 450);
    EXPECT_EQ(picture.Height, 630);
    // 420 x 300 at zoom 10 needs no frame, so the width stays 420.
    packs.LoadCardPicture(lcg1, Key(lcg1, 2, 5), 10, TResampleFilter::rfBox, picture);
    EXPECT_EQ(picture.Width, 420);
    EXPECT_EQ(ErrorOf([&] { packs.LoadCardPicture(ccg, Key(ccg, 1, 2), 10, 0, picture); }),
              "Image not found");
    // The key is in the partly read directory of a pack that is not open.
    EXPECT_EQ(ErrorOf([&] { packs.LoadCardPicture(lcg2, Key(lcg2, 3, 3), 10, 0, picture); }),
              "Image pack not open !");
    // The same pack with a key outside its partial directory gives "Image not found", so the key
    // lookup comes before the open check.
    EXPECT_EQ(ErrorOf([&] { packs.LoadCardPicture(lcg2, Key(lcg2, 3, 4), 10, 0, picture); }),
              "Image not found");

    TRGBBitmap thumb;
    // 420 x 300 is wider than it is high, so it gets the 166 x 120 box.
    packs.LoadCardThumbnail(lcg1, Key(lcg1, 2, 5), thumb);
    EXPECT_EQ(thumb.Width, 166);
    EXPECT_EQ(thumb.Height, 120);
    EXPECT_EQ(ErrorOf([&] { packs.LoadCardThumbnail(ccg, 12345, thumb); }), "Image not found");
}

TEST(JpegCoding, EncodedPicturesAreBaselineAndDecodeBack) {
    const TRGBBitmap picture = Gradient(64, 48);
    const std::string bytes = EncodeJpeg(picture, 95);
    ASSERT_GT(bytes.size(), 4u);
    // FF D8 is the JPEG start-of-image marker.
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xD8);
    EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos); // baseline frame
    EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos); // no progressive frame
    TRGBBitmap decoded;
    DecodeJpeg(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), decoded);
    ASSERT_EQ(decoded.Width, 64);
    ASSERT_EQ(decoded.Height, 48);
    // The largest difference on any channel between the decoded and the source pixels; at quality
    // 95 it stays under 12.
    int worst = 0;
    for (size_t i = 0; i < decoded.Pixels.size(); ++i)
        worst = std::max(worst, std::abs(decoded.Pixels[i] - picture.Pixels[i]));
    EXPECT_LT(worst, 12);
    // An empty bitmap cannot be encoded and three bytes are no JPEG, so both calls throw
    // EAppError.
    EXPECT_THROW(EncodeJpeg(TRGBBitmap{}), EAppError);
    EXPECT_THROW(DecodeJpeg(reinterpret_cast<const uint8_t *>("abc"), 3, decoded), EAppError);
}

// A FIFO at LCGPics2.dat and a folder at CCGPics.dat are each treated as a missing pack, with a
// reason left in OpenError.
TEST_F(ImagePackTest, NonRegularFilesNamedLikeAPackAreMissingPacks) {
    // A FIFO would block the open until a writer comes; a folder is no file either.
    ASSERT_EQ(mkfifo((folder + "LCGPics2.dat").c_str(), 0600), 0);
    fs::create_directories(folder + "CCGPics.dat");
    for (const char *name : {"LCGPics2.dat", "CCGPics.dat"}) {
        SCOPED_TRACE(name);
        TImagePack pack;
        pack.OpenPack(folder + name);
        EXPECT_EQ(pack.FileName(), "");
        EXPECT_EQ(pack.ImageCount(), 0);
        EXPECT_NE(pack.OpenError(), "");
    }
    TImagePacks packs;
    // OpenAll must return with the FIFO in place rather than wait for a writer.
    packs.OpenAll(folder);
    EXPECT_EQ(packs.LCGPack2.FileName(), "");
}

TEST_F(ImagePackTest, DirectoryLargerThanTheFileCanIndexIsNotInflated) {
    // One picture block, and a directory announcing 0x7FFFFFFF entries whose payload
    // inflates to 32 MB of zeros: the file can index one entry, so the payload is refused
    // from its announced size, before any of it is inflated.
    const std::string jpeg = EncodeJpeg(Gradient(30, 40));
    TQVStructuredFile file;
    file.CreateFile(folder + "bomb.dat", kImagePackFileType, true);
    TQVStructuredBlock picture;
    picture.BlockType = kImageBlockType;
    picture.Data.Write(jpeg.data(), static_cast<int64_t>(jpeg.size()));
    file.AppendBlock(&picture);
    TQVStructuredBlock directory;
    directory.BlockType = kImageDirectoryBlockType;
    directory.Compression = 1;
    // 0x7FFFFFFF entries of three 4-byte integers would take about 25.8 billion bytes.
    directory.WriteInteger(0x7FFFFFFF);
    // 32 << 20 is 33,554,432 bytes. Everything after the count is zeroed, which compresses so well
    // that the file stays under 64 KiB.
    directory.Data.SetSize(32 << 20);
    std::memset(directory.Data.Bytes() + 4, 0, static_cast<size_t>(directory.Data.Size() - 4));
    file.AppendBlock(&directory);
    file.CloseFile();
    ASSERT_LT(fs::file_size(folder + "bomb.dat"), 64u << 10);

    TImagePack pack;
    pack.OpenPack(folder + "bomb.dat");
    // The pack is refused at open, so it keeps neither a name nor any entries.
    EXPECT_EQ(pack.FileName(), "");
    EXPECT_EQ(pack.ImageCount(), 0);
    EXPECT_NE(pack.OpenError().find("Block data size incorrect"), std::string::npos)
        << pack.OpenError();

    // A directory within the bound (smallest blocks, one entry each) opens.
    Picture("a/R1.jpg", 30, 40);
    Picture("a/R2.jpg", 40, 30);
    // A pack built normally opens with both entries, showing that the bound does not reject
    // ordinary directories.
    BuildPack("two.dat", {{5, "a/R1.jpg"}, {6, "a/R2.jpg"}});
    pack.OpenPack(folder + "two.dat");
    EXPECT_EQ(pack.ImageCount(), 2);
    // Empty blocks are the smallest a pack can hold. Each takes 45 bytes in the layout the bomb
    // test writes by hand (37 of header, 8 of trailer), so the second block starts at 12 + 45 =
    // 57.
    HandMadePack("empty-blocks.dat", 2, {{4096, ""}, {4096, ""}}, 2, {{5, 0, 12}, {6, 1, 57}});
    pack.OpenPack(folder + "empty-blocks.dat");
    EXPECT_EQ(pack.ImageCount(), 2) << pack.OpenError();
}
