// The texts that the records of a card database refer to: the inflated card list texts,
// kept whole (the fields are read in place), and the texts made at load (search texts that
// differ from their field, collector codes, subtype and steadfast texts), copied end to end
// into large blocks. Nothing moves until Clear, which the database calls after destroying
// its records.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class TCardTextStore {
  public:
    TCardTextStore() = default;
    TCardTextStore(const TCardTextStore &) = delete;
    TCardTextStore &operator=(const TCardTextStore &) = delete;
    ~TCardTextStore();

    // Takes a text allocated with malloc, to be freed with the store (at once should the
    // store fail to take it).
    void Keep(char *text);
    // A NUL-terminated copy of text.
    const char *Add(std::string_view text);
    // The same, one copy for every equal text (texts that many cards share).
    const char *Shared(std::string_view text);
    void Clear();

  private:
    static constexpr size_t BlockSize = size_t{256} << 10;

    std::vector<char *> m_kept;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_next = nullptr;
    size_t m_room = 0;
    // The shared texts: an open-addressing table, a power of two in size and at most half
    // full, an empty slot holding no text.
    std::vector<std::string_view> m_shared;
    size_t m_sharedCount = 0;
};
