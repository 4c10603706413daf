// The structured container file: layout bytes, forward and backward reading, and every
// failure message, with small files built in the tests.
#include "uAppMethods.h"
#include "uStructuredFileClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "../TestSupport.h"

namespace {

using StructuredFileTest = testfix::TempDirTest;

// Reads a little-endian 32-bit integer by folding the four bytes from the highest address down, so
// the bytes 03 00 00 00 at the offset give 3 and FB FF FF FF give -5.
int32_t Int32At(const std::string &bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}

// Writes the value back in little-endian order, lowest byte first, over four bytes that must
// already exist in the string; it never grows it.
void PutInt32At(std::string &bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<size_t>(i)] =
            static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Clears the block's data before writing, so no bytes from an earlier payload are left behind the
// new ones.
void SetData(TQVStructuredBlock &block, const std::string &data) {
    block.Data.Clear();
    block.Data.Write(data.data(), static_cast<int64_t>(data.size()));
}

// Copies the block's whole data buffer, whatever its read position, so the comparison covers every
// byte even for zero-filled payloads.
std::string DataOf(const TQVStructuredBlock &block) {
    return std::string(reinterpret_cast<const char *>(block.Data.Bytes()),
                       static_cast<size_t>(block.Data.Size()));
}

// Writes a file with the given blocks: {type, tag, compression, data}.
struct BlockDef {
    int32_t Type;
    int32_t Tag;
    uint8_t Compression;
    std::string Data;
};
// Creates the container with file type 7 and overwriting allowed, gives every block version 3, and
// returns each block's Position as AppendBlock left it, in the order written; the first one is 12,
// just past the file header.
std::vector<int32_t> WriteContainer(const std::string &path, const std::vector<BlockDef> &blocks) {
    TQVStructuredFile file;
    file.CreateFile(path, 7, true);
    std::vector<int32_t> positions;
    for (const auto &def : blocks) {
        TQVStructuredBlock block;
        block.BlockVersion = 3;
        block.BlockType = def.Type;
        block.Tag = def.Tag;
        block.Compression = def.Compression;
        SetData(block, def.Data);
        file.AppendBlock(&block);
        positions.push_back(block.Position);
    }
    file.CloseFile();
    return positions;
}

using testfix::ErrorOf;

// Opens the file and tries its first block only, returning the text that ErrorOf gives for that
// read, so the damaged-file cases can compare messages.
std::string ReadFirstBlockError(const std::string &path) {
    TQVStructuredFile file;
    file.OpenFile(path);
    TQVStructuredBlock block;
    return ErrorOf([&] { file.ReadBlock(&block); });
}

} // namespace

// FileType and FirstBlockPosition report -1 while nothing is open; a created file sets its first
// block at 12, and StepBack from there fails with "BOF".
TEST_F(StructuredFileTest, FreshFileIsTheTwelveHeaderBytes) {
    TQVStructuredFile file;
    EXPECT_EQ(file.FileType(), -1);
    EXPECT_EQ(file.FirstBlockPosition(), -1);
    file.CreateFile(Path("a.dat"), 2, false);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.FirstBlockPosition(), 12);
    EXPECT_TRUE(file.IsFirstBlock());
    EXPECT_EQ(ErrorOf([&] { file.StepBack(); }), "BOF");
    file.CloseFile();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.FileType(), -1);
    // The header is the key "QVFF", a zero file version and the file type 2 as a little-endian
    // integer: twelve bytes and no blocks.
    EXPECT_EQ(ReadFileBytes(Path("a.dat")), std::string("QVFF\0\0\0\0\2\0\0\0", 12));

    file.OpenFile(Path("a.dat"));
    EXPECT_EQ(file.FileVersion(), 0);
    EXPECT_EQ(file.FileType(), 2);
    EXPECT_EQ(file.FirstBlockPosition(), 12);
    EXPECT_TRUE(file.IsFirstBlock());
    file.SeekEnd();
    EXPECT_EQ(ErrorOf([&] { file.StepBack(); }), "BOF");
}

// One stored block of three bytes takes 45 bytes of framing: 37 bytes of header, the data, a
// 4-byte length and the 4-byte "FBLK" key.
TEST_F(StructuredFileTest, BlockLayoutBytes) {
    WriteContainer(Path("a.dat"), {{0x1234, -5, 0, "xyz"}});
    const std::string b = ReadFileBytes(Path("a.dat"));
    ASSERT_EQ(b.size(), 12u + 45 + 3);
    EXPECT_EQ(b.substr(12, 4), "HBLK");
    EXPECT_EQ(Int32At(b, 16), 3);      // version
    EXPECT_EQ(Int32At(b, 20), 0x1234); // type
    EXPECT_EQ(Int32At(b, 24), -5);     // tag
    EXPECT_EQ(b[28], 0);               // compression
    EXPECT_EQ(Int32At(b, 29), 3);      // data size
    EXPECT_EQ(Int32At(b, 33), 3);      // stored size
    // The field after the two sizes holds 38 here, although the data starts 37 bytes after the
    // block's start at 12 (12 + 37 = 49).
    EXPECT_EQ(Int32At(b, 37), 38);     // declared header size
    EXPECT_EQ(Int32At(b, 41), -1);
    EXPECT_EQ(Int32At(b, 45), -1);
    EXPECT_EQ(b.substr(49, 3), "xyz");
    // The trailing length counts from the block's start to the end of its data: 37 header bytes
    // plus 3 data bytes give 40.
    EXPECT_EQ(Int32At(b, 52), 40); // 37 + S
    EXPECT_EQ(b.substr(56, 4), "FBLK");
}

TEST_F(StructuredFileTest, ForwardAndBackwardWalks) {
    const std::string big(100000, 'q');
    auto positions = WriteContainer(Path("a.dat"), {{1, 10, 0, "first"},
                                                    {2, 20, 1, big},
                                                    {3, 30, 1, "third block"},
                                                    {4, 40, 0, std::string(7, '\0')}});
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions[0], 12);

    TQVStructuredFile file;
    file.OpenFile(Path("a.dat"));
    EXPECT_EQ(file.FileType(), 7);
    TQVStructuredBlock block;
    const std::vector<std::string> expected = {"first", big, "third block", std::string(7, '\0')};
    for (size_t i = 0; i < 4; ++i) {
        file.ReadBlock(&block);
        EXPECT_EQ(block.Position, positions[i]);
        EXPECT_EQ(block.BlockVersion, 3);
        EXPECT_EQ(block.BlockType, static_cast<int32_t>(i + 1));
        EXPECT_EQ(block.Tag, static_cast<int32_t>(10 * (i + 1)));
        EXPECT_EQ(DataOf(block), expected[i]);
        EXPECT_EQ(block.Data.Position(), 0);
        if (i + 1 < 4) {
            EXPECT_EQ(file.Position(), positions[i + 1]);
        }
    }
    // Reading past the last block fails with the same end-of-file message as a cut header.
    EXPECT_EQ(ErrorOf([&] { file.ReadBlock(&block); }), "Unable to read block : Unexpected EOF.");

    // Backwards: from the end, step back over each block in turn.
    file.SeekEnd();
    for (int i = 3; i >= 0; --i) {
        EXPECT_EQ(file.StepBack(), positions[static_cast<size_t>(i)]);
        EXPECT_EQ(file.IsFirstBlock(), i == 0);
        file.ReadBlock(&block);
        EXPECT_EQ(DataOf(block), expected[static_cast<size_t>(i)]);
        // Seeking back to the start of the block just read undoes the forward move ReadBlock made,
        // so the next StepBack lands on the block before it.
        file.SeekTo(block.Position);
    }
    EXPECT_EQ(ErrorOf([&] { file.StepBack(); }), "BOF");
}

TEST_F(StructuredFileTest, ForwardReadGivesBackInputReadAheadOfTheInflater) {
    // Many small compressed blocks: the inflater's read-ahead covers the following blocks,
    // which must still be read from their first byte.
    std::vector<BlockDef> defs;
    // Block i carries 3 * i copies of one letter, so block 0 is compressed but empty, and every
    // block is small enough for the inflater's read-ahead to reach into the blocks after it.
    for (int i = 0; i < 50; ++i)
        defs.push_back({i, i, 1, std::string(static_cast<size_t>(i) * 3, 'a' + i % 26)});
    auto positions = WriteContainer(Path("a.dat"), defs);
    TQVStructuredFile file;
    file.OpenFile(Path("a.dat"));
    TQVStructuredBlock block;
    for (size_t i = 0; i < defs.size(); ++i) {
        file.ReadBlock(&block);
        EXPECT_EQ(block.Position, positions[i]);
        EXPECT_EQ(DataOf(block), defs[i].Data);
    }
}

TEST_F(StructuredFileTest, StoredSizeBeyondTheZlibStreamIsSkipped) {
    WriteContainer(Path("a.dat"), {{1, 1, 1, "hello hello hello"}, {2, 2, 0, "next"}});
    std::string b = ReadFileBytes(Path("a.dat"));
    const int32_t stored = Int32At(b, 33);
    // The trailing length field sits at the block's start (12), plus the 37 header bytes, plus
    // StoredSize.
    const size_t trailer = 12 + 37 + static_cast<size_t>(stored);
    // Three bytes of padding after the stream, counted in StoredSize and BlockLength.
    b.insert(trailer, "PAD");
    // StoredSize grows by the three padding bytes while the data size stays unchanged; the reader
    // must skip what is left after the zlib stream ends.
    PutInt32At(b, 33, stored + 3);
    // The length field now sits three bytes later, and it also counts the padding, so the backward
    // walk still reaches the start of the first block.
    PutInt32At(b, trailer + 3, 37 + stored + 3);
    WriteFileAtomic(Path("b.dat"), b);

    TQVStructuredFile file;
    file.OpenFile(Path("b.dat"));
    TQVStructuredBlock block;
    file.ReadBlock(&block);
    EXPECT_EQ(DataOf(block), "hello hello hello");
    file.ReadBlock(&block);
    EXPECT_EQ(DataOf(block), "next");
    file.SeekEnd();
    file.StepBack();
    // The second StepBack crosses the padded block using its patched length and lands on 12.
    EXPECT_EQ(file.StepBack(), 12);
}

TEST_F(StructuredFileTest, EmptyBlocks) {
    // Two files, one block each: an empty compressed payload and an empty stored one.
    WriteContainer(Path("c.dat"), {{1, 1, 1, ""}});
    WriteContainer(Path("s.dat"), {{1, 1, 0, ""}});
    {
        // Compressed: still a non-empty zlib stream; reads back empty both ways.
        const std::string b = ReadFileBytes(Path("c.dat"));
        EXPECT_EQ(Int32At(b, 29), 0);
        EXPECT_GT(Int32At(b, 33), 0);
        TQVStructuredFile file;
        file.OpenFile(Path("c.dat"));
        TQVStructuredBlock block;
        // Stale data is loaded first, so the zero size shows that ReadBlock replaces the data
        // rather than leaving it when the payload is empty.
        SetData(block, "stale");
        file.ReadBlock(&block);
        EXPECT_EQ(block.Data.Size(), 0);
        file.SeekEnd();
        EXPECT_EQ(file.StepBack(), 12);
    }
    {
        // Stored: StoredSize 0, BlockLength 37, below the 38 the backward walk accepts.
        const std::string b = ReadFileBytes(Path("s.dat"));
        ASSERT_EQ(b.size(), 12u + 45);
        EXPECT_EQ(Int32At(b, 33), 0);
        // With no data, the trailing length sits at 12 + 37 = 49 and holds 37.
        EXPECT_EQ(Int32At(b, 49), 37);
        TQVStructuredFile file;
        file.OpenFile(Path("s.dat"));
        TQVStructuredBlock block;
        file.ReadBlock(&block);
        EXPECT_EQ(block.Data.Size(), 0);
        file.SeekEnd();
        // The forward read accepts this block, but the backward walk rejects the same length of
        // 37.
        EXPECT_EQ(ErrorOf([&] { file.StepBack(); }), "Header and data size incorrect");
    }
}

TEST_F(StructuredFileTest, DamagedBlocksFailWithTheirMessages) {
    WriteContainer(Path("plain.dat"), {{1, 1, 0, "0123456789"}});
    WriteContainer(Path("zip.dat"), {{1, 1, 1, std::string(5000, 'z') + "tail"}});
    const std::string plain = ReadFileBytes(Path("plain.dat"));
    const std::string zip = ReadFileBytes(Path("zip.dat"));
    const int32_t zipStored = Int32At(zip, 33);

    struct Case {
        const char *Name;
        std::string Bytes;
        const char *Message;
    };
    // Takes a copy of the bytes, applies one edit to it, and returns the copy, so each case starts
    // from an intact file.
    auto with = [](std::string b, const std::function<void(std::string &)> &change) {
        change(b);
        return b;
    };
    // Offsets follow the layout above: 12 is the block key, 28 the compression byte, 29 the data
    // size, 33 StoredSize, 12 + 37 the first payload byte, and 12 + 47 the trailing length of the
    // ten-byte stored block.
    const std::vector<Case> cases = {
        {"header key", with(plain, [](std::string &b) { b[12] = 'X'; }),
         "Unable to read block : Block Header Key not found."},
        {"header cut", plain.substr(0, 12 + 20), "Unable to read block : Unexpected EOF."},
        {"key cut", plain.substr(0, 12 + 2), "Unable to read block : Unexpected EOF."},
        {"compression 2", with(plain, [](std::string &b) { b[28] = 2; }),
         "Unable to read block : Unknown compression method"},
        {"compression 255", with(plain, [](std::string &b) { b[28] = '\xFF'; }),
         "Unable to read block : Unknown compression method"},
        {"payload cut", plain.substr(0, 12 + 37 + 4), "Unable to read block : Stream read error"},
        {"zlib payload cut", zip.substr(0, 12 + 37 + static_cast<size_t>(zipStored) / 2),
         "Unable to read block : Unexpected EOF reading block data"},
        {"data size larger than stream", with(zip, [](std::string &b) { PutInt32At(b, 29, 6000); }),
         "Unable to read block : Unexpected EOF reading block data"},
        {"zlib damaged", with(zip, [](std::string &b) { b[12 + 37] = 0x11; }),
         "Unable to read block : data error"},
        {"block length", with(plain, [](std::string &b) { PutInt32At(b, 12 + 47, 46); }),
         "Unable to read block : Header and data size incorrect"},
        {"footer key", with(plain, [](std::string &b) { b[b.size() - 1] = 'X'; }),
         "Unable to read block : Block Footer Key not found."},
        {"footer cut", plain.substr(0, plain.size() - 2), "Unable to read block : Unexpected EOF."},
        {"trailer missing", plain.substr(0, plain.size() - 8),
         "Unable to read block : Unexpected EOF."},
        // Hostile sizes fail before anything is allocated.
        {"hostile stored size",
         with(plain,
              [](std::string &b) {
                  // A data size and a StoredSize that agree but far exceed the file fail as a read
                  // error on the stream, not as an allocation.
                  PutInt32At(b, 29, 0x7FFFFFF0);
                  PutInt32At(b, 33, 0x7FFFFFF0);
              }),
         "Unable to read block : Stream read error"},
        {"negative stored size",
         with(plain,
              [](std::string &b) {
                  PutInt32At(b, 29, -4);
                  PutInt32At(b, 33, -4);
              }),
         "Unable to read block : Unexpected EOF reading block data"},
        {"sizes disagree", with(plain, [](std::string &b) { PutInt32At(b, 29, 0x7FFFFFF0); }),
         "Unable to read block : Unexpected EOF reading block data"},
        {"stored size past the end, sizes disagree",
         with(plain, [](std::string &b) { PutInt32At(b, 33, 5000); }),
         "Unable to read block : Stream read error"},
        {"hostile data size", with(zip, [](std::string &b) { PutInt32At(b, 29, 0x7FFFFFFF); }),
         "Unable to read block : Unexpected EOF reading block data"},
        {"negative data size", with(zip, [](std::string &b) { PutInt32At(b, 29, -1); }),
         "Unable to read block : Unexpected EOF reading block data"},
        {"stored size past the end",
         with(zip, [](std::string &b) { PutInt32At(b, 33, 0x7FFFFFFF); }),
         "Unable to read block : Unexpected EOF."},
    };
    // Each case rewrites the same file, and SCOPED_TRACE names the case in any failure report.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFileAtomic(Path("bad.dat"), c.Bytes);
        EXPECT_EQ(ReadFirstBlockError(Path("bad.dat")), c.Message);
    }
}

TEST_F(StructuredFileTest, CorruptHeadersFailToOpen) {
    WriteFileAtomic(Path("key.dat"), std::string("QVFX\0\0\0\0\2\0\0\0", 12));
    WriteFileAtomic(Path("short.dat"), std::string("QVFF\0\0", 6));
    WriteFileAtomic(Path("tiny.dat"), "QV");
    struct Case {
        const char *File;
        const char *Cause;
    };
    for (const Case &c :
         {Case{"key.dat", "File Key not found."}, Case{"short.dat", "Unexpected EOF."},
          Case{"tiny.dat", "Unexpected EOF."}}) {
        TQVStructuredFile file;
        const std::string path = Path(c.File);
        // An opening failure is reported as the quoted path plus "is corrupted.", then CR LF, then
        // the cause; the object is then left closed, with no file name, and can create a new file.
        EXPECT_EQ(ErrorOf([&] { file.OpenFile(path); }),
                  "The file \"" + path + "\" is corrupted.\r\n" + c.Cause);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.FileName(), "");
        // The object can be used again.
        file.CreateFile(Path("again.dat"), 1, true);
        file.CloseFile();
    }
    TQVStructuredFile file;
    EXPECT_EQ(ErrorOf([&] { file.OpenFile(Path("missing.dat")); }), "File open failed !");
    EXPECT_FALSE(file.IsOpen());
    // A folder is no file: it does not open either.
    EXPECT_EQ(ErrorOf([&] { file.OpenFile(dir.string()); }), "File open failed !");
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(StructuredFileTest, StepBackFailures) {
    WriteContainer(Path("a.dat"), {{1, 1, 0, "0123456789"}});
    const std::string good = ReadFileBytes(Path("a.dat"));
    {
        TQVStructuredFile file;
        file.OpenFile(Path("a.dat"));
        // Position 4 lies inside the file header, where StepBack finds no footer before it.
        file.SeekTo(4);
        EXPECT_EQ(ErrorOf([&] { file.StepBack(); }), "Block footer not found");
    }
    {
        std::string b = good;
        // The trailing length is 8 bytes before the end; 5000 points back past offset 0.
        PutInt32At(b, b.size() - 8, 5000); // length reaching before the start of the file
        WriteFileAtomic(Path("b.dat"), b);
        TQVStructuredFile file;
        file.OpenFile(Path("b.dat"));
        file.SeekEnd();
        EXPECT_EQ(ErrorOf([&] { file.StepBack(); }), "Block start not found");
    }
    {
        std::string b = good;
        // The fourth byte from the end is the first byte of the "FBLK" key.
        b[b.size() - 4] = 'X';
        WriteFileAtomic(Path("c.dat"), b);
        TQVStructuredFile file;
        file.OpenFile(Path("c.dat"));
        file.SeekEnd();
        EXPECT_EQ(ErrorOf([&] { file.StepBack(); }), "Block Footer Key not found.");
    }
}

TEST_F(StructuredFileTest, ClosedFileAndUnassignedBlock) {
    TQVStructuredFile file;
    TQVStructuredBlock block;
    const std::string notOpen = "The file is not open !";
    EXPECT_EQ(ErrorOf([&] { file.CloseFile(); }), notOpen);
    EXPECT_EQ(ErrorOf([&] { file.ReadBlock(&block); }), notOpen);
    EXPECT_EQ(ErrorOf([&] { file.AppendBlock(&block); }), notOpen);
    EXPECT_EQ(ErrorOf([&] { file.SeekTo(12); }), notOpen);
    EXPECT_EQ(ErrorOf([&] { file.SeekEnd(); }), notOpen);
    EXPECT_EQ(ErrorOf([&] { file.IsFirstBlock(); }), notOpen);
    EXPECT_EQ(ErrorOf([&] { file.StepBack(); }), notOpen);

    file.CreateFile(Path("a.dat"), 2, false);
    EXPECT_EQ(ErrorOf([&] { file.ReadBlock(nullptr); }), "The block is not assigned !");
    EXPECT_EQ(ErrorOf([&] { file.AppendBlock(nullptr); }), "The block is not assigned !");
    EXPECT_EQ(ErrorOf([&] { file.OpenFile(Path("a.dat")); }), "File already open !");
    EXPECT_EQ(ErrorOf([&] { file.CreateFile(Path("b.dat"), 2, true); }), "File already open !");
    // The file holds only its 12-byte header, so 13 is past the end, and -1 is refused with the
    // same message.
    EXPECT_EQ(ErrorOf([&] { file.SeekTo(13); }), "Position greater than size !");
    EXPECT_EQ(ErrorOf([&] { file.SeekTo(-1); }), "Position greater than size !");
    // Seeking to exactly the file size is allowed.
    file.SeekTo(12);
    file.CloseFile();
}

TEST_F(StructuredFileTest, CreateRespectsOverwrite) {
    WriteFileAtomic(Path("keep.dat"), "precious");
    TQVStructuredFile file;
    EXPECT_EQ(ErrorOf([&] { file.CreateFile(Path("keep.dat"), 2, false); }),
              "This file already exists and cannot be overwritten !");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadFileBytes(Path("keep.dat")), "precious");

    const std::string error =
        ErrorOf([&] { file.CreateFile(Path("no/such/folder.dat"), 2, true); });
    // rfind with a start of 0 only matches at the beginning, so this checks that the message
    // starts with the fixed text; the next check shows that more text follows it.
    EXPECT_EQ(error.rfind("File creation failed !", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("File creation failed !").size());
    EXPECT_FALSE(file.IsOpen());

    file.CreateFile(Path("keep.dat"), 2, true);
    file.CloseFile();
    // With overwriting allowed, the old eight bytes are replaced by a bare 12-byte header.
    EXPECT_EQ(ReadFileBytes(Path("keep.dat")).size(), 12u);
}

TEST(StructuredBlockTest, IntegersInData) {
    TQVStructuredBlock block;
    EXPECT_EQ(block.Position, -1);
    EXPECT_EQ(block.Compression, 0);
    block.WriteInteger(1);
    block.WriteInteger(-2);
    // Each integer takes four bytes, so three give 12, and the read position must be reset to 0
    // before reading them back.
    block.WriteInteger(0x7FFFFFFF);
    EXPECT_EQ(block.Data.Size(), 12);
    block.Data.SetPosition(0);
    EXPECT_EQ(block.ReadInteger(), 1);
    EXPECT_EQ(block.ReadInteger(), -2);
    EXPECT_EQ(block.ReadInteger(), 0x7FFFFFFF);
    // A fourth read finds no bytes left and fails with "Unexpected EOF.".
    EXPECT_EQ(ErrorOf([&] { block.ReadInteger(); }), "Unexpected EOF.");
    const uint8_t *b = block.Data.Bytes();
    EXPECT_EQ(b[0], 1);
    // -2 is stored little-endian as FE FF FF FF, so byte 4 is 0xFE and byte 7 is 0xFF.
    EXPECT_EQ(b[4], 0xFE);
    EXPECT_EQ(b[7], 0xFF);
}
