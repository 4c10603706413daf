#include "uImagePackClasses.h"

#include "uAppMethods.h"
#include "uBitmapManipulation.h"
#include "uCardConstants.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sys/stat.h>

#include <jpeglib.h>

namespace {

// Pictures larger than this many pixels (before or after zooming) are refused rather than
// allocated: a damaged or hostile pack must not exhaust memory.
constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;

// Largest decoded picture whose memory a pack keeps for the next zoomed picture (about
// 1500 x 1500 pixels).
constexpr size_t kKeptDecodedBytes = size_t{8} << 20;

TPackSetList SetRange(std::initializer_list<std::pair<int, int>> ranges) {
    TPackSetList sets;
    for (auto [first, last] : ranges)
        for (int s = first; s <= last; ++s)
            sets.set(static_cast<size_t>(s));
    return sets;
}

const TImagePackInfo kPacks[kImagePackCount] = {
    {"CCGPics.dat", "1 - CCG Cards", SetRange({{0, 12}})},
    {"LCGPics1.dat", "2 - LCG Cards 1", SetRange({{13, 41}, {48, 59}})},
    {"LCGPics2.dat", "3 - LCG Cards 2", SetRange({{42, 47}, {60, 67}})},
};

// ---- JPEG decoding and encoding through libjpeg, errors carried out with longjmp.

struct TJpegErrorManager {
    jpeg_error_mgr Public;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
    auto *err = reinterpret_cast<TJpegErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    std::longjmp(err->Jump, 1);
}

void JpegSilentMessage(j_common_ptr) {}

// Reads the header and decodes the picture into `bitmap` at (frame, frame); with
// `frameLimit` >= 0 the frame is only given to pictures whose smaller side is at most that.
// Returns false with `message` set on failure. Kept free of C++ objects with destructors
// (errors leave through longjmp).
bool DecodeJpegInto(const uint8_t *data, size_t size, TRGBBitmap *bitmap, int frame, int frameLimit,
                    bool headerOnly, int *width, int *height, char *message) {
    jpeg_decompress_struct cinfo;
    TJpegErrorManager err;
    cinfo.err = jpeg_std_error(&err.Public);
    err.Public.error_exit = JpegErrorExit;
    err.Public.output_message = JpegSilentMessage;
    err.Message[0] = '\0';
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.Message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    *width = static_cast<int>(cinfo.image_width);
    *height = static_cast<int>(cinfo.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    const int64_t w = cinfo.image_width, h = cinfo.image_height;
    const int border = (frameLimit >= 0 && std::min(w, h) > frameLimit) ? 0 : frame;
    if ((w + 2 * border) * (h + 2 * border) > kMaxPicturePixels) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "Picture too large (%lld x %lld)",
                      static_cast<long long>(w), static_cast<long long>(h));
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "Unsupported JPEG colour format");
        return false;
    }
    bitmap->SetSize(static_cast<int>(cinfo.output_width) + 2 * border,
                    static_cast<int>(cinfo.output_height) + 2 * border);
    if (border > 0)
        bitmap->Fill(255, 255, 255);
    JSAMPROW rows[16];
    while (cinfo.output_scanline < cinfo.output_height) {
        JDIMENSION count = 0;
        for (; count < 16 && cinfo.output_scanline + count < cinfo.output_height; ++count)
            rows[count] =
                bitmap->Pixel(border, static_cast<int>(cinfo.output_scanline + count) + border);
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Compresses into a buffer allocated by the library; false with `message` on failure.
// Kept free of C++ objects with destructors (errors leave through longjmp).
bool CompressJpeg(const TRGBBitmap *bitmap, int quality, unsigned char **out,
                  unsigned long *outSize, char *message) {
    jpeg_compress_struct cinfo;
    TJpegErrorManager err;
    cinfo.err = jpeg_std_error(&err.Public);
    err.Public.error_exit = JpegErrorExit;
    err.Public.output_message = JpegSilentMessage;
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.Message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = static_cast<JDIMENSION>(bitmap->Width);
    cinfo.image_height = static_cast<JDIMENSION>(bitmap->Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // baseline, sequential, 4:2:0
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bitmap->Row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

const TImagePackInfo &ImagePackInfo(int pack) {
    if (pack < 0 || pack >= kImagePackCount)
        throw EAppError("Unknown image pack");
    return kPacks[pack];
}

void DecodeJpeg(const uint8_t *data, size_t size, TRGBBitmap &bitmap, int frame) {
    char message[JMSG_LENGTH_MAX];
    int w = 0, h = 0;
    if (!DecodeJpegInto(data, size, &bitmap, frame, -1, false, &w, &h, message))
        throw EAppError(message);
}

void JpegDimensions(const uint8_t *data, size_t size, int &width, int &height) {
    char message[JMSG_LENGTH_MAX];
    if (!DecodeJpegInto(data, size, nullptr, 0, -1, true, &width, &height, message))
        throw EAppError(message);
}

std::string EncodeJpeg(const TRGBBitmap &bitmap, int quality) {
    if (bitmap.Empty())
        throw EAppError("Cannot encode an empty picture");
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX];
    const bool ok = CompressJpeg(&bitmap, std::clamp(quality, 1, 100), &buffer, &size, message);
    std::string bytes;
    if (ok)
        bytes.assign(reinterpret_cast<const char *>(buffer), size);
    std::free(buffer);
    if (!ok)
        throw EAppError(message);
    return bytes;
}

// ---------------------------------------------------------------------------------------
// TImagePack

TImagePack::~TImagePack() {
    ClearDirectory();
    try {
        ClosePack();
    } catch (const std::exception &) {
    }
    DiscardUnfinished();
}

void TImagePack::ClearDirectory() {
    m_directory.clear();
    m_firstIndexOfKey.clear();
}

void TImagePack::AppendEntry(const TPackedImageItem &item) {
    m_firstIndexOfKey.emplace(item.ImageKey, static_cast<int32_t>(m_directory.size()));
    m_directory.push_back(item);
}

int32_t TImagePack::IndexOfKey(int32_t imageKey) const {
    auto it = m_firstIndexOfKey.find(imageKey);
    return it == m_firstIndexOfKey.end() ? -1 : it->second;
}

void TImagePack::OpenPack(const std::string &fileName) {
    m_fileName.clear();
    m_openError.clear();
    try {
        ClosePack();
        ClearDirectory();
        m_file.OpenFile(fileName);
        try {
            if (m_file.FileType() != kImagePackFileType)
                throw EAppError("Incorrect file type : " + std::to_string(m_file.FileType()));
            m_file.SeekEnd();
            const int64_t directoryStart = m_file.StepBack();
            TQVStructuredBlock block;
            // Every entry (12 bytes) indexes a picture block before the directory, and a
            // block takes at least its header and footer: a directory announcing more is
            // refused before it is inflated.
            const int64_t blocks = (directoryStart - m_file.FirstBlockPosition()) /
                                   (kQVBlockHeaderSize + kQVBlockFooterSize);
            block.MaxDataSize = 4 + 12 * std::max<int64_t>(blocks, 0);
            m_file.ReadBlock(&block);
            if (block.BlockType != kImageDirectoryBlockType)
                throw EAppError("Incorrect block type : " + std::to_string(block.BlockType) +
                                ", Tag = " + std::to_string(block.Tag));
            const int32_t count = block.ReadInteger();
            // The count is not trusted for the reservation: each entry takes 12 bytes of
            // the block's data, and reading stops with an error where the data ends.
            const int64_t room = (block.Data.Size() - block.Data.Position()) / 12;
            m_directory.reserve(static_cast<size_t>(std::clamp<int64_t>(count, 0, room)));
            m_firstIndexOfKey.reserve(m_directory.capacity());
            for (int32_t i = 0; i < count; ++i) {
                TPackedImageItem item;
                item.ImageKey = block.ReadInteger();
                item.Tag = block.ReadInteger();
                item.Position = block.ReadInteger();
                AppendEntry(item);
            }
            m_fileName = fileName;
        } catch (...) {
            m_file.CloseFile();
            throw;
        }
        m_file.CloseFile();
    } catch (const std::exception &e) {
        // A missing or damaged pack is simply a pack without pictures.
        m_openError = e.what();
    }
}

void TImagePack::LoadBitmap(int32_t index, int zoom, int filter, TRGBBitmap &bitmap) {
    if (m_fileName.empty())
        throw EAppError("Image pack not open !");
    if (index < 0 || index >= ImageCount())
        throw EAppError("Incorrect image index !");
    const TPackedImageItem &item = m_directory[static_cast<size_t>(index)];
    m_file.OpenFile(m_fileName);
    try {
        m_file.SeekTo(item.Position);
        // A picture block holds one JPEG file of at most MaxPictureFileSize bytes: a block
        // announcing more (a compressed bomb) is refused before anything is inflated.
        m_block.MaxDataSize = MaxPictureFileSize;
        m_file.ReadBlock(&m_block);
    } catch (...) {
        m_file.CloseFile();
        throw;
    }
    m_file.CloseFile();
    if (m_block.BlockType != kImageBlockType)
        throw EAppError("Incorrect image block ID !");
    if (m_block.Tag != item.Tag)
        throw EAppError("Incorrect image block tag !");

    // Small pictures (smaller side 244 or less) get a white 8-pixel frame.
    // A zoomed picture is decoded into a kept bitmap and resampled from there straight into
    // `bitmap`, so that a caller reusing its bitmap gets no new memory and no copy.
    TRGBBitmap &decoded = zoom != 10 ? m_decoded : bitmap;
    char message[JMSG_LENGTH_MAX];
    int w = 0, h = 0;
    if (!DecodeJpegInto(m_block.Data.Bytes(), static_cast<size_t>(m_block.Data.Size()), &decoded,
                        kImageFrameWidth, kImageFrameLimit, false, &w, &h, message))
        throw EAppError(message);
    if (zoom != 10) {
        const int64_t newWidth = static_cast<int64_t>(zoom) * decoded.Width / 10;
        const int64_t newHeight = static_cast<int64_t>(zoom) * decoded.Height / 10;
        if (newWidth > std::numeric_limits<int>::max() ||
            newHeight > std::numeric_limits<int>::max() ||
            std::max<int64_t>(newWidth, 0) * std::max<int64_t>(newHeight, 0) > kMaxPicturePixels)
            throw EAppError("Picture too large");
        bitmap.SetSize(static_cast<int>(newWidth), static_cast<int>(newHeight));
        if (bitmap.Empty() || decoded.Empty())
            bitmap.Fill(0, 0, 0);
        Stretch(filter, 0, decoded, bitmap);
        // The kept bitmap holds card-sized pictures; an unusually large one is let go.
        if (m_decoded.Pixels.capacity() > kKeptDecodedBytes)
            m_decoded = TRGBBitmap();
    }
}

void TImagePack::LoadPicture(int32_t index, int zoom, int filter, TRGBBitmap &picture) {
    TRGBBitmap bitmap;
    LoadBitmap(index, zoom, filter, bitmap);
    picture = std::move(bitmap);
}

void TImagePack::LoadThumbnail(int32_t index, TRGBBitmap &bitmap) {
    LoadBitmap(index, 10, TResampleFilter::rfBox, bitmap);
    if (bitmap.Width > bitmap.Height)
        Resample(166, 120, TResampleFilter::rfLanczos3, bitmap);
    else
        Resample(120, 166, TResampleFilter::rfLanczos3, bitmap);
    bitmap.Transparent = false;
}

void TImagePack::DiscardUnfinished() {
    if (!m_replace)
        return;
    m_replace->Discard();
    m_replace.reset();
}

void TImagePack::ClosePack() {
    if (!m_file.IsOpen())
        return;
    if (!m_replace) {
        m_file.CloseFile();
        return;
    }
    // Writing: put the new pack in place only when complete.
    try {
        m_file.CloseFile();
    } catch (...) {
        DiscardUnfinished();
        throw;
    }
    if (!m_directoryIsLast) {
        DiscardUnfinished();
        return;
    }
    std::unique_ptr<TSafeFileReplace> replace = std::move(m_replace);
    m_directoryIsLast = false;
    replace->Commit();
}

void TImagePack::CreatePack(const std::string &fileName) {
    ClosePack();
    DiscardUnfinished();
    ClearDirectory();
    m_directoryIsLast = false;
    // The target must be a file the pack can replace (not a folder, a FIFO or a device).
    auto replace = std::make_unique<TSafeFileReplace>(fileName);
    try {
        m_file.CreateFile(replace->TempPath(), kImagePackFileType, true);
    } catch (const EAppError &e) {
        // The reason with the pack's own name, not the temporary one's.
        std::string reason = e.what();
        if (const size_t bang = reason.find('!'); bang != std::string::npos)
            reason = std::string(Trim(std::string_view(reason).substr(bang + 1)));
        throw EFileWriteError(fileName, reason);
    }
    m_replace = std::move(replace);
    m_nextTag = 0;
}

void TImagePack::AddImage(int32_t imageKey, const std::string &relativeName,
                          const std::string &folder) {
    std::string relative = relativeName;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::string path = folder + relative;
    if (!FileExists(path))
        throw EAppError("Image file not found !");

    m_block.BlockType = kImageBlockType;
    m_block.BlockVersion = kImagePackBlockVersion;
    m_block.Tag = m_nextTag++;
    m_block.Compression = 0;
    m_block.Data.Clear();
    {
        std::FILE *f = std::fopen(path.c_str(), "rb");
        if (!f)
            throw EAppError(std::strerror(errno));
        struct stat st {};
        // The reader refuses a picture block larger than this: such a picture is not packed.
        if (fstat(fileno(f), &st) != 0 || st.st_size > MaxPictureFileSize) {
            std::fclose(f);
            throw EAppError(std::strerror(EFBIG));
        }
        m_block.Data.SetSize(st.st_size);
        const size_t got = std::fread(m_block.Data.Bytes(), 1, static_cast<size_t>(st.st_size), f);
        const int error = errno;
        std::fclose(f);
        if (got != static_cast<size_t>(st.st_size)) {
            m_block.Data.Clear();
            throw EAppError(std::strerror(error ? error : EIO));
        }
    }
    m_file.AppendBlock(&m_block);
    m_directoryIsLast = false;
    AppendEntry({imageKey, m_block.Tag, m_block.Position});
}

void TImagePack::WriteDirectory() {
    TQVStructuredBlock block;
    block.BlockType = kImageDirectoryBlockType;
    block.Tag = 0;
    block.BlockVersion = kImagePackBlockVersion;
    block.Compression = 1;
    block.Data.Reserve(4 + static_cast<int64_t>(m_directory.size()) * 12);
    block.WriteInteger(ImageCount());
    for (const TPackedImageItem &item : m_directory) {
        block.WriteInteger(item.ImageKey);
        block.WriteInteger(item.Tag);
        block.WriteInteger(item.Position);
    }
    m_file.AppendBlock(&block);
    m_directoryIsLast = true;
}

// ---------------------------------------------------------------------------------------
// TImagePacks

void TImagePacks::OpenAll(const std::string &folder) {
    OpenAll([&folder](const std::string &fileName) { return folder + fileName; });
}

void TImagePacks::OpenAll(const std::function<std::string(const std::string &fileName)> &pathOf) {
    CCGPack.OpenPack(pathOf(kPacks[TImagePackKind::ipCCG].FileName));
    LCGPack1.OpenPack(pathOf(kPacks[TImagePackKind::ipLCG1].FileName));
    LCGPack2.OpenPack(pathOf(kPacks[TImagePackKind::ipLCG2].FileName));
}

TImagePack &TImagePacks::PackForSet(int setIndex) {
    if (setIndex >= 0 && setIndex < 72) {
        const size_t s = static_cast<size_t>(setIndex);
        if (kPacks[TImagePackKind::ipLCG1].Sets.test(s))
            return LCGPack1;
        if (kPacks[TImagePackKind::ipLCG2].Sets.test(s))
            return LCGPack2;
        if (kPacks[TImagePackKind::ipCCG].Sets.test(s))
            return CCGPack;
    }
    throw EAppError("Unknown set for image pack access !");
}

TImagePack &TImagePacks::PackWithImage(int extension, int32_t imageKey, int32_t &index) {
    TImagePack &pack = PackForSet(ExtensionSet(extension));
    index = pack.IndexOfKey(imageKey);
    if (index < 0)
        throw EAppError("Image not found");
    return pack;
}

void TImagePacks::LoadCardPicture(int extension, int32_t imageKey, int zoom, int filter,
                                  TRGBBitmap &picture) {
    int32_t index = -1;
    TImagePack &pack = PackWithImage(extension, imageKey, index);
    pack.LoadPicture(index, zoom, filter, picture);
}

void TImagePacks::LoadCardThumbnail(int extension, int32_t imageKey, TRGBBitmap &bitmap) {
    int32_t index = -1;
    TImagePack &pack = PackWithImage(extension, imageKey, index);
    pack.LoadThumbnail(index, bitmap);
}
