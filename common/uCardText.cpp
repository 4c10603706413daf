// Card record text fields and the text store of the card database.
#include "uCardText.h"
#include "uCardTextStore.h"

#include <algorithm>
#include <cstdlib>
#include <new>

uintptr_t TCardText::Copy(std::string_view text) {
    if (text.empty())
        return EmptyBits();
    char *copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return reinterpret_cast<uintptr_t>(copy) | OwnedBit;
}

size_t TCardText::find(std::string_view needle, size_t pos) const noexcept {
    const std::string_view text = view();
    if (pos > text.size())
        return npos;
    if (needle.empty())
        return pos;
    const void *hit = memmem(text.data() + pos, text.size() - pos, needle.data(), needle.size());
    return hit ? static_cast<size_t>(static_cast<const char *>(hit) - text.data()) : npos;
}

// ---------------------------------------------------------------------------------------
// TCardTextStore

TCardTextStore::~TCardTextStore() {
    for (char *text : m_kept)
        std::free(text);
}

void TCardTextStore::Keep(char *text) {
    try {
        m_kept.push_back(text);
    } catch (...) {
        std::free(text);
        throw;
    }
}

const char *TCardTextStore::Add(std::string_view text) {
    if (text.empty())
        return "";
    const size_t need = text.size() + 1;
    if (need > m_room) {
        // Blocks of 256 KiB; a longer text gets a block of its own size.
        const size_t size = std::max(need, BlockSize);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_next = m_blocks.back().get();
        m_room = size;
    }
    char *out = m_next;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    m_next += need;
    m_room -= need;
    return out;
}

const char *TCardTextStore::Shared(std::string_view text) {
    auto it = m_shared.find(text);
    if (it != m_shared.end())
        return it->data();
    const char *added = Add(text);
    m_shared.emplace(added, text.size());
    return added;
}

void TCardTextStore::Clear() {
    for (char *text : m_kept)
        std::free(text);
    m_kept.clear();
    m_blocks.clear();
    m_shared.clear();
    m_next = nullptr;
    m_room = 0;
}
