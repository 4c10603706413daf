// The structured container file: a 12-byte file header followed by a chain of
// self-delimiting blocks. Every block carries a version, a type and a tag chosen by its
// writer, an optionally zlib-compressed payload, and a trailer repeating the block's length
// so that the chain can also be walked backwards from the end of the file.
//
// File header: "QVFF", FileVersion, FileType (little-endian int32 each).
// Block: "HBLK", BlockVersion, BlockType, Tag, Compression (1 byte), DataSize, StoredSize,
//        38, -1, -1, payload (StoredSize bytes), BlockLength (= 37 + StoredSize), "FBLK".
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "uAppMethods.h"

// A failure to write the container's file (a full disk, a file size limit): the cause is
// the file, not the data written.
class EQVWriteError : public EAppError {
  public:
    using EAppError::EAppError;
};

// Growable in-memory byte buffer with a read/write position (a block's payload).
// Growing does not initialise the new bytes, so large payloads cost no extra pass.
class TQVBlockData {
  public:
    TQVBlockData() = default;
    TQVBlockData(const TQVBlockData &) = delete;
    TQVBlockData &operator=(const TQVBlockData &) = delete;

    int64_t Size() const { return m_size; }
    int64_t Position() const { return m_position; }
    // Positions beyond the end are allowed; reads there return nothing.
    void SetPosition(int64_t position) { m_position = position < 0 ? 0 : position; }
    const uint8_t *Bytes() const { return m_bytes.get(); }
    uint8_t *Bytes() { return m_bytes.get(); }

    // Empties the buffer (keeps its capacity) and rewinds.
    void Clear() {
        m_size = 0;
        m_position = 0;
    }
    // Sets the size (new bytes are left uninitialised); the position is not moved.
    void SetSize(int64_t size);
    // Reserves room for at least `capacity` bytes without changing the size.
    void Reserve(int64_t capacity);
    // Writes at the position, growing the buffer as needed, and advances the position.
    void Write(const void *data, int64_t count);
    // Reads up to `count` bytes from the position; returns the number read.
    int64_t Read(void *data, int64_t count);

  private:
    std::unique_ptr<uint8_t[]> m_bytes;
    int64_t m_capacity = 0;
    int64_t m_size = 0;
    int64_t m_position = 0;
};

// A seekable binary file (the container's file stream). Positions outside the file
// (before 0 or after the end) are refused: the position stays where it was.
class TQVFileStream {
  public:
    // Opens for reading only, or creates/truncates for reading and writing.
    // Throws EAppError with the system's message when that fails. Reading opens only a
    // regular file: a folder, a FIFO or a device is refused without blocking.
    TQVFileStream(const std::string &fileName, bool create);
    ~TQVFileStream();
    TQVFileStream(const TQVFileStream &) = delete;
    TQVFileStream &operator=(const TQVFileStream &) = delete;

    // Returns the number of bytes read (fewer at the end of the file).
    int64_t Read(void *data, int64_t count);
    // Throws EQVWriteError with the system's message when not everything was written.
    void Write(const void *data, int64_t count);
    int64_t Position();
    // Moves to `position` when it lies within the file; returns the resulting position.
    int64_t Seek(int64_t position);
    int64_t Size();
    // Closes the file; throws EQVWriteError when buffered data cannot be written.
    void Close();

  private:
    void PrepareRead();
    void PrepareWrite();
    std::FILE *m_file = nullptr;
    enum class LastOp { None, Read, Write } m_lastOp = LastOp::None;
    int64_t m_size = 0; // kept up to date on every write
};

constexpr int32_t kQVHeaderDeclaredSize = 38; // written into every block header
constexpr int32_t kQVBlockHeaderSize = 37;    // bytes actually taken by a block header
constexpr int32_t kQVBlockFooterSize = 8;     // BlockLength and "FBLK"

class TQVStructuredBlock {
  public:
    int32_t BlockVersion = 0;
    int32_t BlockType = 0;
    int32_t Tag = 0;
    uint8_t Compression = 0; // 0 stored as is, 1 one zlib stream
    TQVBlockData Data;       // the payload, uncompressed
    int32_t Position = -1;   // file offset of the block's first byte, -1 for a new block
    // Reading: a block whose payload is announced larger than this is refused before
    // anything is allocated or inflated. A reader that knows what the payload can hold
    // lowers it.
    int64_t MaxDataSize = INT32_MAX;

    // Reads 4 bytes of Data at its position as a little-endian int32 and advances.
    // Fails with "Unexpected EOF." when fewer than 4 bytes remain.
    int32_t ReadInteger();
    // Writes 4 little-endian bytes at the position of Data and advances.
    void WriteInteger(int32_t value);

    // Serialises the block at the stream's current position.
    void WriteTo(TQVFileStream &stream);
    // Reads the block starting at the stream's current position. Failures carry
    // "Unable to read block : " followed by the cause.
    void ReadFrom(TQVFileStream &stream);

  private:
    void ReadFromUnwrapped(TQVFileStream &stream);
};

class TQVStructuredFile {
  public:
    TQVStructuredFile() = default;
    ~TQVStructuredFile();
    TQVStructuredFile(const TQVStructuredFile &) = delete;
    TQVStructuredFile &operator=(const TQVStructuredFile &) = delete;

    const std::string &FileName() const { return m_fileName; }
    int32_t FileVersion() const { return m_fileVersion; }
    int32_t FileType() const { return m_fileType; }
    int32_t FirstBlockPosition() const { return m_firstBlockPosition; }
    bool IsOpen() const { return !m_fileName.empty(); }

    void CreateFile(const std::string &fileName, int32_t fileType, bool overwrite);
    void OpenFile(const std::string &fileName);
    void CloseFile();
    bool IsFirstBlock();
    void AppendBlock(TQVStructuredBlock *block);
    void ReadBlock(TQVStructuredBlock *block);
    void SeekTo(int32_t position);
    void SeekEnd();
    int32_t StepBack();
    // Current position of the file (the file must be open).
    int32_t Position();

  private:
    void RequireOpen() const;
    std::unique_ptr<TQVFileStream> m_stream;
    std::string m_fileName;
    int32_t m_fileVersion = 0;
    int32_t m_fileType = -1;
    int32_t m_firstBlockPosition = -1;
};
