// Card record text fields and the text store of the card database.
#include "uCardText.h"
#include "uCardTextStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

uintptr_t TCardText::Copy(std::string_view text) {
    // An empty text shares the static empty string and allocates nothing, so the owned bit is
    // never set for it.
    if (text.empty())
        return EmptyBits();
    char *copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    // The owned bit marks the buffer for delete[] in Release; c_str masks it off before the
    // pointer is used.
    return reinterpret_cast<uintptr_t>(copy) | OwnedBit;
}

size_t TCardText::find(std::string_view needle, size_t pos) const noexcept {
    const std::string_view text = view();
    // As with std::string::find, pos equal to the size is allowed and an empty needle is found at
    // pos; only a pos past the end gives npos.
    if (pos > text.size())
        return npos;
    if (needle.empty())
        return pos;
    // memmem returns the first match in the rest of the text, and its distance from the start is
    // the index.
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
        // If push_back throws, the text is freed before the exception goes on, so it cannot leak.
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
    // A block too small for the text is abandoned; its unused tail is never revisited.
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
    // need counts the terminator, so texts sit back to back, each followed by its NUL.
    m_next += need;
    m_room -= need;
    return out;
}

namespace {

// A hash of a text, eight bytes at a time.
size_t HashText(std::string_view text) {
    uint64_t hash = text.size() * 0x9E3779B97F4A7C15u;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof(word));
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9u;
        hash ^= hash >> 31;
    }
    // The last 0 to 7 bytes are packed into one word, first byte highest; a 10-byte text leaves 2
    // here.
    uint64_t tail = 0;
    for (; i < text.size(); ++i)
        tail = (tail << 8) | static_cast<unsigned char>(text[i]);
    hash = (hash ^ tail) * 0x94D049BB133111EBu;
    return static_cast<size_t>(hash ^ (hash >> 29));
}

// The slot of text in a table of shared texts, or the empty slot where it would go.
size_t SharedSlot(const std::vector<std::string_view> &slots, std::string_view text) {
    const size_t mask = slots.size() - 1;
    // Linear probing on a power-of-two mask; the loop ends because the table is kept at most half
    // full, so an empty slot always exists.
    for (size_t s = HashText(text) & mask;; s = (s + 1) & mask)
        if (slots[s].data() == nullptr || slots[s] == text)
            return s;
}

} // namespace

const char *TCardTextStore::Shared(std::string_view text) {
    if (text.empty())
        return ""; // most cards have no steadfast text
    // SharedSlot needs a non-empty table, so the very first text skips the lookup.
    if (!m_shared.empty()) {
        const std::string_view found = m_shared[SharedSlot(m_shared, text)];
        if (found.data() != nullptr)
            return found.data();
    }
    // The table grows before an insert that would make it more than half full: with 64 slots the
    // 32nd text fits and the 33rd doubles the table to 128.
    if (2 * (m_sharedCount + 1) > m_shared.size()) {
        std::vector<std::string_view> grown(std::max<size_t>(64, 2 * m_shared.size()));
        for (const std::string_view kept : m_shared)
            if (kept.data() != nullptr)
                grown[SharedSlot(grown, kept)] = kept;
        m_shared.swap(grown);
    }
    const char *added = Add(text);
    // The view points at the store's copy, not the caller's text, so it stays valid until Clear.
    m_shared[SharedSlot(m_shared, text)] = std::string_view(added, text.size());
    ++m_sharedCount;
    return added;
}

void TCardTextStore::Clear() {
    // Kept texts are freed here as in the destructor, so records that refer to them must already
    // be gone.
    for (char *text : m_kept)
        std::free(text);
    m_kept.clear();
    m_blocks.clear();
    m_shared.clear();
    m_sharedCount = 0;
    m_next = nullptr;
    m_room = 0;
}
