/*
 * Reads and writes a container file made of a 12-byte file header followed by a chain of blocks,
 * each framed by a header and a footer that repeats the block's length. TQVFileStream wraps a
 * stdio FILE, keeps its own size count and inserts the positioning call stdio needs between reads
 * and writes. TQVBlockData holds one block's payload in memory. TQVStructuredBlock writes its
 * fields and payload (deflated with zlib when Compression is 1) and parses them back, checking
 * sizes before allocating. TQVStructuredFile owns the stream, writes or checks the file header,
 * appends blocks at the end, reads them forward from the current position and walks backward
 * through footers.
 */
#include "uStructuredFileClasses.h"

#include "uAppMethods.h"
#include "uZlibMethods.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Four-byte markers compared by SameKey: the first opens the file header, the second opens each
// block header and the third ends each block footer.
constexpr uint8_t kFileKey[4] = {'Q', 'V', 'F', 'F'};
constexpr uint8_t kHeaderKey[4] = {'H', 'B', 'L', 'K'};
constexpr uint8_t kFooterKey[4] = {'F', 'B', 'L', 'K'};

// Input bytes read ahead of the inflater at a time.
constexpr int64_t kInflateChunk = 64 * 1024;

// Little-endian whatever the host: 0x01020304 is written as 04 03 02 01. The value goes through
// uint32_t, so -1 becomes four 0xFF bytes.
void PutInt32(uint8_t *p, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// The inverse of PutInt32: the bytes are put together unsigned and then converted, so FF FF FF FF
// reads back as -1.
int32_t GetInt32(const uint8_t *p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(v);
}

bool SameKey(const uint8_t *p, const uint8_t *key) {
    return std::memcmp(p, key, 4) == 0;
}

std::string SystemMessage(int error) {
    return std::strerror(error);
}

} // namespace

// ---------------------------------------------------------------------------------------
// TQVBlockData

void TQVBlockData::Reserve(int64_t capacity) {
    // Grows by at least half the old capacity and to no less than 64 bytes. With capacity 100,
    // asking for 101 gives 150; from 0, asking for 10 gives 64. Only the first m_size bytes are
    // copied.
    if (capacity <= m_capacity)
        return;
    int64_t newCapacity = std::max<int64_t>(capacity, m_capacity + m_capacity / 2);
    newCapacity = std::max<int64_t>(newCapacity, 64);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[static_cast<size_t>(newCapacity)]);
    if (m_size > 0)
        std::memcpy(bytes.get(), m_bytes.get(), static_cast<size_t>(m_size));
    m_bytes = std::move(bytes);
    m_capacity = newCapacity;
}

void TQVBlockData::SetSize(int64_t size) {
    // A negative size is taken as 0. Shrinking keeps the buffer and its capacity, so the position
    // may end up past the end.
    if (size < 0)
        size = 0;
    Reserve(size);
    m_size = size;
}

// With size 10 and position 14, writing 4 bytes reserves 18, zeroes bytes 10 to 13, and leaves
// size and position at 18.
void TQVBlockData::Write(const void *data, int64_t count) {
    if (count <= 0)
        return;
    int64_t end = m_position + count;
    if (end > m_size) {
        int64_t oldSize = m_size;
        Reserve(end);
        // A position beyond the end leaves a gap: it reads as zeros.
        if (m_position > oldSize)
            std::memset(m_bytes.get() + oldSize, 0, static_cast<size_t>(m_position - oldSize));
        m_size = end;
    }
    std::memcpy(m_bytes.get() + m_position, data, static_cast<size_t>(count));
    m_position = end;
}

int64_t TQVBlockData::Read(void *data, int64_t count) {
    // A position at or past the end gives 0; near the end only the remaining bytes are copied.
    if (count <= 0 || m_position >= m_size)
        return 0;
    int64_t n = std::min(count, m_size - m_position);
    std::memcpy(data, m_bytes.get() + m_position, static_cast<size_t>(n));
    m_position += n;
    return n;
}

// ---------------------------------------------------------------------------------------
// TQVFileStream

TQVFileStream::TQVFileStream(const std::string &fileName, bool create) {
    // "w+b" truncates an existing file and allows reading and writing, so m_size rightly stays 0.
    if (create) {
        m_file = std::fopen(fileName.c_str(), "w+b");
        if (!m_file)
            throw EAppError(SystemMessage(errno));
        return;
    }
    // Only a regular file is read. The file is opened without waiting, so that a FIFO or a
    // device named like a container is refused instead of blocking the program.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EAppError(SystemMessage(errno));
    struct stat st {};
    // st is zero-initialised, so a failing fstat is reported as ENODEV, like any file that is
    // neither regular nor a folder.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        throw EAppError(SystemMessage(error));
    }
    // Once the file is known to be regular, the non-blocking flag is cleared so that later stdio
    // reads behave normally.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_file = fdopen(fd, "rb");
    if (!m_file) {
        const int error = errno;
        ::close(fd);
        throw EAppError(SystemMessage(error));
    }
    // The size is taken once here. A read-only stream never writes, so nothing changes it
    // afterwards.
    m_size = st.st_size;
}

TQVFileStream::~TQVFileStream() {
    if (m_file)
        std::fclose(m_file);
}

void TQVFileStream::Close() {
    if (!m_file)
        return;
    // errno is saved at once, before anything else can change it. m_file is cleared before
    // throwing, so the destructor never closes the same FILE again.
    int rc = std::fclose(m_file);
    int error = errno;
    m_file = nullptr;
    if (rc != 0)
        throw EQVWriteError(SystemMessage(error));
}

void TQVFileStream::PrepareRead() {
    // stdio requires a positioning call between output and input on a stream open for update.
    // Seeking to the current position meets that without moving.
    if (m_lastOp == LastOp::Write)
        std::fseek(m_file, 0, SEEK_CUR);
    m_lastOp = LastOp::Read;
}

void TQVFileStream::PrepareWrite() {
    if (m_lastOp == LastOp::Read)
        std::fseek(m_file, 0, SEEK_CUR);
    m_lastOp = LastOp::Write;
}

int64_t TQVFileStream::Read(void *data, int64_t count) {
    if (count <= 0)
        return 0;
    PrepareRead();
    // The count returned is what fread delivered; a short count means the end of the file or an
    // error.
    return static_cast<int64_t>(std::fread(data, 1, static_cast<size_t>(count), m_file));
}

void TQVFileStream::Write(const void *data, int64_t count) {
    if (count <= 0)
        return;
    PrepareWrite();
    size_t n = std::fwrite(data, 1, static_cast<size_t>(count), m_file);
    // errno is saved before Position() can change it. The size grows to the new position even
    // after a short write, so Size() still covers what may have reached the file.
    int error = errno;
    int64_t end = Position();
    if (end > m_size)
        m_size = end;
    if (n != static_cast<size_t>(count))
        throw EQVWriteError(SystemMessage(error));
}

int64_t TQVFileStream::Position() {
    return static_cast<int64_t>(ftello(m_file));
}

int64_t TQVFileStream::Seek(int64_t position) {
    // A position outside 0..m_size is ignored. Callers learn this by comparing the returned
    // position with the one they asked for, as SeekTo and StepBack do. Only a successful seek
    // resets m_lastOp, since a seek already meets stdio's read/write rule.
    if (position >= 0 && position <= m_size) {
        if (fseeko(m_file, static_cast<off_t>(position), SEEK_SET) == 0)
            m_lastOp = LastOp::None;
    }
    return Position();
}

int64_t TQVFileStream::Size() {
    return m_size;
}

// ---------------------------------------------------------------------------------------
// TQVStructuredBlock

int32_t TQVStructuredBlock::ReadInteger() {
    uint8_t b[4];
    if (Data.Read(b, 4) != 4)
        throw EAppError("Unexpected EOF.");
    return GetInt32(b);
}

void TQVStructuredBlock::WriteInteger(int32_t value) {
    uint8_t b[4];
    PutInt32(b, value);
    Data.Write(b, 4);
}

void TQVStructuredBlock::WriteTo(TQVFileStream &stream) {
    // The stored bytes: the whole payload, deflated or as is.
    std::vector<uint8_t> deflated;
    const uint8_t *stored = Data.Bytes();
    int64_t storedSize = Data.Size();
    // Compression 1 deflates the whole payload into one zlib stream. Any other value writes the
    // bytes as they are.
    if (Compression == 1) {
        uLongf bound = compressBound(static_cast<uLong>(Data.Size()));
        deflated.resize(bound);
        static const uint8_t kEmpty = 0;
        // An empty Data may have no buffer at all, so a one-byte dummy gives compress2 a source
        // pointer that is not null, with length 0.
        const Bytef *source = Data.Size() > 0 ? Data.Bytes() : &kEmpty;
        int rc = compress2(deflated.data(), &bound, source, static_cast<uLong>(Data.Size()),
                           Z_DEFAULT_COMPRESSION);
        if (rc != Z_OK)
            throw EAppError(zError(rc));
        // compress2 has replaced bound with the real compressed length.
        deflated.resize(bound);
        stored = deflated.data();
        storedSize = static_cast<int64_t>(deflated.size());
    }
    // Example: a block starting at 100 with 1000 stored bytes ends at 100 + 37 + 1000 + 8 = 1145,
    // which must not pass INT32_MAX.
    int64_t start = stream.Position();
    // Offsets and lengths are 32-bit in the file: refuse to write a block that would not
    // be addressable rather than leave a container that cannot be read back.
    if (start + kQVBlockHeaderSize + storedSize + kQVBlockFooterSize >
            std::numeric_limits<int32_t>::max() ||
        Data.Size() > std::numeric_limits<int32_t>::max())
        throw EAppError("The file cannot hold this block !");
    // Position is set only after the size check, so a refused block keeps its old Position.
    Position = static_cast<int32_t>(start);

    // Layout: key at 0, version at 4, type at 8, tag at 12, compression byte at 16, data size at
    // 17, stored size at 21, declared header size at 25, and two -1 fields at 29 and 33; 37 bytes
    // in all.
    uint8_t header[kQVBlockHeaderSize];
    std::memcpy(header, kHeaderKey, 4);
    PutInt32(header + 4, BlockVersion);
    PutInt32(header + 8, BlockType);
    PutInt32(header + 12, Tag);
    header[16] = Compression;
    PutInt32(header + 17, static_cast<int32_t>(Data.Size()));
    PutInt32(header + 21, static_cast<int32_t>(storedSize));
    PutInt32(header + 25, kQVHeaderDeclaredSize);
    PutInt32(header + 29, -1);
    PutInt32(header + 33, -1);
    stream.Write(header, sizeof header);
    if (storedSize > 0)
        stream.Write(stored, storedSize);

    uint8_t footer[kQVBlockFooterSize];
    // The header plus the stored bytes, for example 37 + 1000 = 1037. The reader compares this
    // with the span it measured, and StepBack subtracts it to find the block's start.
    PutInt32(footer, static_cast<int32_t>(stream.Position() - start));
    std::memcpy(footer + 4, kFooterKey, 4);
    stream.Write(footer, sizeof footer);
}

void TQVStructuredBlock::ReadFrom(TQVFileStream &stream) {
    // Any std::exception is rethrown as EAppError with the prefix, including zlib and allocation
    // failures.
    try {
        ReadFromUnwrapped(stream);
    } catch (const std::exception &e) {
        throw EAppError(std::string("Unable to read block : ") + e.what());
    }
}

void TQVStructuredBlock::ReadFromUnwrapped(TQVFileStream &stream) {
    const int64_t start = stream.Position();
    Position = static_cast<int32_t>(start);

    uint8_t header[kQVBlockHeaderSize];
    int64_t got = stream.Read(header, sizeof header);
    // The key is checked as soon as 4 bytes are in, so data that is not a block reports a missing
    // key rather than a short header.
    if (got < 4)
        throw EAppError("Unexpected EOF.");
    if (!SameKey(header, kHeaderKey))
        throw EAppError("Block Header Key not found.");
    if (got < kQVBlockHeaderSize)
        throw EAppError("Unexpected EOF.");
    const int32_t version = GetInt32(header + 4);
    const int32_t type = GetInt32(header + 8);
    const int32_t tag = GetInt32(header + 12);
    const uint8_t compression = header[16];
    const int32_t dataSize = GetInt32(header + 17);
    const int32_t storedSize = GetInt32(header + 21);
    // Everything is checked before the block's fields are assigned, so a bad header leaves them as
    // they were.
    if (compression > 1)
        throw EAppError("Unknown compression method");

    BlockVersion = version;
    BlockType = type;
    Tag = tag;
    Compression = compression;
    Data.Clear();

    const int64_t payloadStart = stream.Position();
    const int64_t available = stream.Size() - payloadStart; // bytes the file can still give
    // A payload announced larger than its reader allows is refused before anything is
    // allocated or inflated.
    if (dataSize > MaxDataSize)
        throw EAppError("Block data size incorrect");
    if (compression == 1) {
        // Sizes are checked against what the file can hold before anything is allocated.
        if (dataSize < 0 || static_cast<int64_t>(dataSize) > MaxInflatedSize(available))
            throw EAppError("Unexpected EOF reading block data");
        if (dataSize > 0) {
            // Buffer size: the smaller of available and storedSize, kept between 256 and 64 KiB. A
            // stored size of 10 gives 256, 1000 gives 1000 and 1 MiB gives 65536. The buffer can
            // therefore read past the payload into the footer.
            std::vector<uint8_t> chunk(static_cast<size_t>(
                std::clamp<int64_t>(std::min<int64_t>(available, storedSize), 256, kInflateChunk)));
            auto input = [&](const uint8_t *&bytes) {
                bytes = chunk.data();
                // A negative read count is passed on as 0 bytes.
                return static_cast<size_t>(std::max<int64_t>(
                    stream.Read(chunk.data(), static_cast<int64_t>(chunk.size())), 0));
            };
            auto output = [&](int64_t capacity) {
                // Data is resized to the capacity asked for, and its buffer is returned on each
                // call because Reserve may have moved it.
                Data.SetSize(capacity);
                return Data.Bytes();
            };
            TInflateResult result;
            try {
                result = InflateZlib(input, dataSize, 65536, output);
            } catch (...) {
                Data.Clear();
                throw;
            }
            // Data is cut down to the bytes actually inflated; the size check below compares them
            // with dataSize.
            Data.SetSize(result.Produced);
            // Give back the input read ahead but not consumed by the inflater.
            stream.Seek(stream.Position() - result.UnusedInput);
        }
        // Skip what the inflater did not need; a stored size reaching past the end of the
        // file leaves the position at the end, so the trailer read reports the end of file.
        if (stream.Position() < payloadStart + storedSize)
            stream.Seek(std::min(payloadStart + storedSize, stream.Size()));
    } else {
        // A payload reaching past the end of the file is a read error whatever the sizes
        // say; a payload of another size than the data cannot give the data.
        if (storedSize > available)
            throw EAppError("Stream read error");
        // Stored data must be exactly as long as the data it gives; negative sizes are rejected
        // here too.
        if (storedSize < 0 || dataSize < 0 || storedSize != dataSize)
            throw EAppError("Unexpected EOF reading block data");
        if (storedSize > 0) {
            Data.SetSize(storedSize);
            if (stream.Read(Data.Bytes(), storedSize) != storedSize) {
                Data.Clear();
                throw EAppError("Stream read error");
            }
        }
    }
    if (Data.Size() != dataSize)
        throw EAppError("Unexpected EOF reading block data");
    // Rewinds so that ReadInteger starts at the beginning of the payload.
    Data.SetPosition(0);

    const int64_t end = stream.Position();
    uint8_t footer[kQVBlockFooterSize];
    got = stream.Read(footer, sizeof footer);
    if (got < 4)
        throw EAppError("Unexpected EOF.");
    // For a block at 12 with 1000 stored bytes, end is 1049, so the footer must hold 1049 - 12 =
    // 1037.
    if (end - start != GetInt32(footer))
        throw EAppError("Header and data size incorrect");
    if (got < 8)
        throw EAppError("Unexpected EOF.");
    if (!SameKey(footer + 4, kFooterKey))
        throw EAppError("Block Footer Key not found.");
}

// ---------------------------------------------------------------------------------------
// TQVStructuredFile

TQVStructuredFile::~TQVStructuredFile() {
    // Destroying the stream closes the FILE without checking fclose's result; CloseFile is the
    // path that reports a failed close.
    m_stream.reset(); // closes without reporting
}

void TQVStructuredFile::RequireOpen() const {
    // Both the stream and the file name must be set.
    if (!m_stream || m_fileName.empty())
        throw EAppError("The file is not open !");
}

void TQVStructuredFile::CreateFile(const std::string &fileName, int32_t fileType, bool overwrite) {
    if (m_stream)
        throw EAppError("File already open !");
    if (!overwrite && std::filesystem::exists(fileName))
        throw EAppError("This file already exists and cannot be overwritten !");
    std::unique_ptr<TQVFileStream> stream;
    try {
        stream = std::make_unique<TQVFileStream>(fileName, true);
    } catch (const std::exception &e) {
        throw EAppError(std::string("File creation failed !") + e.what());
    }
    // These fields are set before the header is written and are restored if that write fails.
    m_fileName = fileName;
    m_fileType = fileType;
    m_fileVersion = 0;
    try {
        uint8_t header[12];
        std::memcpy(header, kFileKey, 4);
        PutInt32(header + 4, m_fileVersion);
        PutInt32(header + 8, m_fileType);
        stream->Write(header, sizeof header);
    } catch (const std::exception &) {
        try {
            stream->Close();
        } catch (const std::exception &) {
        }
        m_fileName.clear();
        m_fileType = -1;
        throw EAppError("File header cannot be written !");
    }
    m_stream = std::move(stream);
    // In a new file this is the 12 bytes of the file header.
    m_firstBlockPosition = static_cast<int32_t>(m_stream->Size());
}

void TQVStructuredFile::OpenFile(const std::string &fileName) {
    if (m_stream)
        throw EAppError("File already open !");
    std::unique_ptr<TQVFileStream> stream;
    try {
        stream = std::make_unique<TQVFileStream>(fileName, false);
    } catch (const std::exception &) {
        // The system's message is dropped here; only the generic text is reported.
        throw EAppError("File open failed !");
    }
    m_fileName = fileName;
    try {
        uint8_t header[12];
        int64_t got = stream->Read(header, sizeof header);
        if (got < 4)
            throw EAppError("Unexpected EOF.");
        if (!SameKey(header, kFileKey))
            throw EAppError("File Key not found.");
        if (got < 12)
            throw EAppError("Unexpected EOF.");
        m_fileVersion = GetInt32(header + 4);
        m_fileType = GetInt32(header + 8);
    } catch (const std::exception &e) {
        m_fileName.clear();
        m_fileType = -1;
        throw EAppError("The file \"" + fileName + "\" is corrupted.\r\n" + e.what());
    }
    m_stream = std::move(stream);
    // 12 after a complete file header.
    m_firstBlockPosition = static_cast<int32_t>(m_stream->Position());
}

void TQVStructuredFile::CloseFile() {
    RequireOpen();
    // The stream is detached and the name cleared before Close, so the file counts as closed even
    // when Close throws.
    std::unique_ptr<TQVFileStream> stream = std::move(m_stream);
    m_fileName.clear();
    m_fileType = -1;
    stream->Close();
}

bool TQVStructuredFile::IsFirstBlock() {
    RequireOpen();
    return m_stream->Position() == m_firstBlockPosition;
}

void TQVStructuredFile::AppendBlock(TQVStructuredBlock *block) {
    RequireOpen();
    if (!block)
        throw EAppError("The block is not assigned !");
    // Moves to the end first, so a block is always added after the others whatever position
    // earlier reads left.
    m_stream->Seek(m_stream->Size());
    block->WriteTo(*m_stream);
}

void TQVStructuredFile::ReadBlock(TQVStructuredBlock *block) {
    RequireOpen();
    if (!block)
        throw EAppError("The block is not assigned !");
    // Reads at the current position and leaves it after the footer, so calling it again reads the
    // next block.
    block->ReadFrom(*m_stream);
}

void TQVStructuredFile::SeekTo(int32_t position) {
    RequireOpen();
    // Seek leaves the position unchanged when the target is outside the file, which this
    // comparison catches.
    if (m_stream->Seek(position) != position)
        throw EAppError("Position greater than size !");
}

void TQVStructuredFile::SeekEnd() {
    RequireOpen();
    m_stream->Seek(m_stream->Size());
}

int32_t TQVStructuredFile::Position() {
    RequireOpen();
    return static_cast<int32_t>(m_stream->Position());
}

// Reads the footer just before the position and moves to the start of that block. For a block at
// 12 with length 1037, starting from 1057: seek to 1049, read the footer (back at 1057), then go
// to 1057 - 8 - 1037 = 12. Returns that start so ReadBlock can reread the block.
int32_t TQVStructuredFile::StepBack() {
    RequireOpen();
    const int64_t p = m_stream->Position();
    if (p == m_firstBlockPosition)
        throw EAppError("BOF");
    if (m_stream->Seek(p - kQVBlockFooterSize) != p - kQVBlockFooterSize)
        throw EAppError("Block footer not found");
    uint8_t footer[kQVBlockFooterSize];
    int64_t got = m_stream->Read(footer, sizeof footer);
    if (got < 4)
        throw EAppError("Unexpected EOF.");
    const int32_t length = GetInt32(footer);
    // A length below kQVHeaderDeclaredSize is refused before the footer key is checked.
    if (length < kQVHeaderDeclaredSize)
        throw EAppError("Header and data size incorrect");
    if (got < 8)
        throw EAppError("Unexpected EOF.");
    if (!SameKey(footer + 4, kFooterKey))
        throw EAppError("Block Footer Key not found.");
    const int64_t target = m_stream->Position() - kQVBlockFooterSize - length;
    if (m_stream->Seek(target) != target)
        throw EAppError("Block start not found");
    return static_cast<int32_t>(target);
}
