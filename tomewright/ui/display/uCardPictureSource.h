// A card's picture from the image packs, decoded and zoomed, with a small cache of the last
// pictures so that moving through a grid does not decode the same picture again. The picture
// window and the hover picture of the grids read their pictures here.
#pragma once

#include <QPixmap>

#include <cstdint>
#include <list>

class TCardInfoItem;
class TImagePack;
class TImagePacks;

// The last decoded and zoomed pictures, keyed by pack, image key, zoom and filter; the
// least recently used goes first when full.
class TCardPictureCache {
  public:
    explicit TCardPictureCache(size_t capacity = 16) : m_capacity(capacity) {}
    // The picture, moved to the front; nullptr when not cached.
    const QPixmap *Find(const TImagePack *pack, int32_t key, int zoom, int filter);
    void Add(const TImagePack *pack, int32_t key, int zoom, int filter, QPixmap picture);
    size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

  private:
    struct TEntry {
        const TImagePack *Pack;
        int32_t Key;
        int Zoom, Filter;
        QPixmap Picture;
    };
    size_t m_capacity;
    std::list<TEntry> m_entries;
};

// The resampling filter of every shown picture (Lanczos3).
constexpr int CardPictureFilter = 5;

// The card's picture at the zoom (tenths), from the cache or read, decoded and added to it.
// Throws when the packs are missing or the picture cannot be read. (A QPixmap shares its
// pixels: the copy handed out costs nothing.)
QPixmap CardPicture(TImagePacks *packs, const TCardInfoItem &card, int zoom,
                    TCardPictureCache &cache, int filter = CardPictureFilter);
