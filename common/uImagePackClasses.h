// Image packs: structured files holding one block per JPEG card picture (the file's bytes
// unchanged) and a final compressed directory block mapping image keys to block positions.
// Both programs read packs; Folioforge writes them.
#pragma once

#include "uRGBBitmap.h"
#include "uStructuredFileClasses.h"

class TSafeFileReplace;

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int32_t kImagePackFileType = 2;
constexpr int32_t kImageBlockType = 4096;
constexpr int32_t kImageDirectoryBlockType = 4097;
constexpr int32_t kImagePackBlockVersion = 1;

// Pictures whose smaller side is this or less get a white frame of kImageFrameWidth pixels.
constexpr int kImageFrameLimit = 244;
constexpr int kImageFrameWidth = 8;

// A set of set indexes (0-71; sets 68-71 belong to no pack).
using TPackSetList = std::bitset<72>;

namespace ImagePackKinds {
enum TImagePackKind : int { ipCCG = 0, ipLCG1 = 1, ipLCG2 = 2 };
} // namespace ImagePackKinds
using TImagePackKind = ImagePackKinds::TImagePackKind;
constexpr int kImagePackCount = 3;

struct TImagePackInfo {
    const char *FileName;  // "CCGPics.dat" ...
    const char *ListEntry; // the builder's pack list entry: "1 - CCG Cards" ...
    TPackSetList Sets;     // the sets whose cards the pack holds
};
// The three packs in their order; throws EAppError for another index.
const TImagePackInfo &ImagePackInfo(int pack);

// One directory entry.
struct TPackedImageItem {
    int32_t ImageKey = 0;
    int32_t Tag = 0;
    int32_t Position = 0;
};

// Decodes JPEG bytes into a 24-bit RGB bitmap. With `frame` > 0 the bitmap is that many
// pixels larger on every side, white, with the picture drawn inside. Throws EAppError with
// the decoder's message for data that is not a decodable JPEG.
void DecodeJpeg(const uint8_t *data, size_t size, TRGBBitmap &bitmap, int frame = 0);
// The bytes of a baseline (non-progressive, sequential) JPEG file of the bitmap, 4:2:0
// sampled. Throws EAppError for an empty bitmap or an encoder failure.
std::string EncodeJpeg(const TRGBBitmap &bitmap, int quality = 85);
// Width and height of a JPEG picture without decoding it; throws EAppError.
void JpegDimensions(const uint8_t *data, size_t size, int &width, int &height);

// The largest picture file a pack holds (a card picture is some hundreds of kilobytes): a
// picture block announcing more is refused unread, and the builder packs no larger file.
constexpr int64_t MaxPictureFileSize = int64_t{16} << 20;

class TImagePack {
  public:
    TImagePack() = default;
    ~TImagePack();
    TImagePack(const TImagePack &) = delete;
    TImagePack &operator=(const TImagePack &) = delete;

    // ---- reading side

    // Reads the directory. Never fails: any error leaves the pack not open (entries read
    // before the error stay in the directory).
    void OpenPack(const std::string &fileName);
    int32_t ImageCount() const { return static_cast<int32_t>(m_directory.size()); }
    // Index of the first entry with that key; -1 when none.
    int32_t IndexOfKey(int32_t imageKey) const;
    const std::vector<TPackedImageItem> &Directory() const { return m_directory; }
    // Non-empty exactly when the pack was opened successfully.
    const std::string &FileName() const { return m_fileName; }
    // Why the last OpenPack left the pack not open (empty after a successful open); for
    // diagnostics only, OpenPack itself reports nothing.
    const std::string &OpenError() const { return m_openError; }

    // Decodes picture `index` into `bitmap`; `zoom` in tenths (10 = actual size), `filter` a
    // resampling filter index.
    void LoadBitmap(int32_t index, int zoom, int filter, TRGBBitmap &bitmap);
    // LoadBitmap into a fresh bitmap that then replaces `picture` (unchanged on failure).
    void LoadPicture(int32_t index, int zoom, int filter, TRGBBitmap &picture);
    // LoadBitmap at actual size, reduced with Lanczos3 to 166 x 120 when wider than high,
    // else 120 x 166; the result is opaque.
    void LoadThumbnail(int32_t index, TRGBBitmap &bitmap);

    // Closes the structured file if it is open. After writing, the new pack replaces the
    // file named at CreatePack only when its directory was the last block written;
    // otherwise the unfinished file is removed and any previous pack stays in place.
    void ClosePack();

    // ---- writing side

    // Starts a new pack that will replace `fileName` when complete. It is written to a
    // temporary file in the same folder meanwhile, and put in place with the rules of every
    // file the programs write (WriteFileAtomic: through links, mode and owner kept, hard
    // links kept shared); a target that is not a regular file is refused here.
    void CreatePack(const std::string &fileName);
    // Appends the JPEG file folder + relativeName as an image block ('\' in the name
    // separates folders) and records its directory entry.
    void AddImage(int32_t imageKey, const std::string &relativeName, const std::string &folder);
    // Appends the directory block.
    void WriteDirectory();
    int32_t NextTag() const { return m_nextTag; }

  private:
    void ClearDirectory();
    void AppendEntry(const TPackedImageItem &item);
    void DiscardUnfinished();

    std::vector<TPackedImageItem> m_directory;
    std::unordered_map<int32_t, int32_t> m_firstIndexOfKey;
    std::string m_fileName;
    std::string m_openError;
    TQVStructuredFile m_file;
    TQVStructuredBlock m_block; // reused between reads
    TRGBBitmap m_decoded;       // a zoomed picture before resampling, reused between reads
    int32_t m_nextTag = 0;
    // Writing side: the replacement of the pack (its temporary file written meanwhile), and
    // whether the directory is the last block written.
    std::unique_ptr<TSafeFileReplace> m_replace;
    bool m_directoryIsLast = false;
};

// The three packs of an installation (Tomewright).
class TImagePacks {
  public:
    TImagePack CCGPack;
    TImagePack LCGPack1;
    TImagePack LCGPack2;

    // Opens the three packs in `folder` (which ends with a path delimiter).
    void OpenAll(const std::string &folder);
    // Opens each pack at the path pathOf gives for its file name ("CCGPics.dat" ...).
    void OpenAll(const std::function<std::string(const std::string &fileName)> &pathOf);
    // The pack that serves a set; throws "Unknown set for image pack access !".
    TImagePack &PackForSet(int setIndex);
    // The picture of the card with that extension and image key, at `zoom` with `filter`;
    // throws "Image not found" when its pack has no such key.
    void LoadCardPicture(int extension, int32_t imageKey, int zoom, int filter,
                         TRGBBitmap &picture);
    // The same lookup, then the thumbnail.
    void LoadCardThumbnail(int extension, int32_t imageKey, TRGBBitmap &bitmap);

  private:
    TImagePack &PackWithImage(int extension, int32_t imageKey, int32_t &index);
};
