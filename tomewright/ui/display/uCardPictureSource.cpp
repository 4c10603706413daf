/*
 * Keeps a most-recently-used list of zoomed card pictures and loads through it. CardPicture looks
 * up the pack for the card's extension set and the card's sort key, and returns the cached picture
 * on a hit. On a miss it loads the bitmap from the packs, converts it, and adds it to the cache.
 */
#include "display/uCardPictureSource.h"

#include "uCardClasses.h"
#include "uCardMethods.h"
#include "uImagePackClasses.h"
#include "uTextBridge.h"

#include <stdexcept>

const QPixmap *TCardPictureCache::Find(const TImagePack *pack, int32_t key, int zoom, int filter) {
    // Linear search, which stays cheap at the default of 16 entries.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->Pack == pack && it->Key == key && it->Zoom == zoom && it->Filter == filter) {
            // splice relinks the node at the front without copying the picture, so the returned
            // pointer refers to this same entry.
            m_entries.splice(m_entries.begin(), m_entries, it);
            return &m_entries.front().Picture;
        }
    }
    return nullptr;
}

void TCardPictureCache::Add(const TImagePack *pack, int32_t key, int zoom, int filter,
                            QPixmap picture) {
    // A capacity of zero turns the cache off.
    if (m_capacity == 0)
        return;
    // A repeated key replaces the picture in place; Find has already moved it to the front.
    if (Find(pack, key, zoom, filter)) {
        m_entries.front().Picture = std::move(picture);
        return;
    }
    if (m_entries.size() >= m_capacity)
        m_entries.pop_back();
    m_entries.push_front({pack, key, zoom, filter, std::move(picture)});
}

QPixmap CardPicture(TImagePacks *packs, const TCardInfoItem &card, int zoom,
                    TCardPictureCache &cache, int filter) {
    if (!packs)
        throw std::runtime_error("no image packs");
    const TImagePack *pack = &packs->PackForSet(ExtensionSet(card.Extension));
    const int32_t key = card.SortKey();
    if (const QPixmap *cached = cache.Find(pack, key, zoom, filter))
        return *cached;
    TRGBBitmap bitmap;
    packs->LoadCardPicture(card.Extension, key, zoom, filter, bitmap);
    QPixmap picture = QPixmap::fromImage(ToQImage(bitmap));
    // A null picture throws before being added, so failed loads are never cached.
    if (picture.isNull())
        throw std::runtime_error("empty picture");
    cache.Add(pack, key, zoom, filter, picture);
    return picture;
}
