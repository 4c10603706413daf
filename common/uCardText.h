// A text field of a card record: NUL-terminated Windows-1252 text, read like a const
// std::string. A record loaded from a card list refers to text that the card database keeps
// (the inflated card list, the search texts and codes made at load); a text set afterwards
// (a user status notice, a record made by hand) is a copy of its own. Either way the field
// costs one pointer, which keeps a record of 50,000 small. A copy of a kept text refers to
// the same kept text, and so lives no longer than the database it came from; a text that
// must outlive it is taken as a std::string.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

class TCardText {
  public:
    using size_type = size_t;
    using value_type = char;
    using const_iterator = const char *;
    static constexpr size_t npos = std::string_view::npos;

    TCardText() noexcept : m_bits(reinterpret_cast<uintptr_t>(EmptyText())) {}
    TCardText(std::string_view text) : m_bits(Copy(text)) {}
    TCardText(const std::string &text) : TCardText(std::string_view(text)) {}
    TCardText(const char *text) : TCardText(std::string_view(text)) {}
    TCardText(const TCardText &other) : m_bits(other.Owned() ? Copy(other) : other.m_bits) {}
    TCardText(TCardText &&other) noexcept : m_bits(other.m_bits) { other.m_bits = EmptyBits(); }
    ~TCardText() { Release(); }

    TCardText &operator=(const TCardText &other) {
        if (this != &other)
            Reset(other.Owned() ? Copy(other) : other.m_bits);
        return *this;
    }
    TCardText &operator=(TCardText &&other) noexcept {
        if (this != &other) {
            Reset(other.m_bits);
            other.m_bits = EmptyBits();
        }
        return *this;
    }
    TCardText &operator=(std::string_view text) {
        Reset(Copy(text));
        return *this;
    }
    TCardText &operator=(const std::string &text) { return *this = std::string_view(text); }
    TCardText &operator=(const char *text) { return *this = std::string_view(text); }

    // A text kept elsewhere for at least as long as the record: no copy is made.
    static TCardText Kept(const char *text) noexcept {
        TCardText t;
        t.m_bits = reinterpret_cast<uintptr_t>(text);
        return t;
    }
    // True when the text is a copy of its own (freed with the field).
    bool Owned() const noexcept { return (m_bits & OwnedBit) != 0; }

    const char *c_str() const noexcept {
        return reinterpret_cast<const char *>(m_bits & ~OwnedBit);
    }
    const char *data() const noexcept { return c_str(); }
    size_t size() const noexcept { return std::strlen(c_str()); }
    size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return *c_str() == '\0'; }
    void clear() noexcept { Reset(EmptyBits()); }

    std::string_view view() const noexcept { return std::string_view(c_str()); }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); }

    char operator[](size_t i) const noexcept { return c_str()[i]; }
    char front() const noexcept { return *c_str(); }
    char back() const noexcept { return c_str()[size() - 1]; }
    const char *begin() const noexcept { return c_str(); }
    const char *end() const noexcept { return c_str() + size(); }

    // Searches like std::string: find scans for the needle with memmem, which skips ahead
    // much faster than a compare at every position.
    size_t find(std::string_view needle, size_t pos = 0) const noexcept;
    size_t find(char c, size_t pos = 0) const noexcept { return view().find(c, pos); }
    size_t rfind(std::string_view needle, size_t pos = npos) const noexcept {
        return view().rfind(needle, pos);
    }
    size_t rfind(char c, size_t pos = npos) const noexcept { return view().rfind(c, pos); }
    size_t find_first_of(std::string_view chars, size_t pos = 0) const noexcept {
        return view().find_first_of(chars, pos);
    }
    bool starts_with(std::string_view prefix) const noexcept {
        return std::strncmp(c_str(), prefix.data(), prefix.size()) == 0 &&
               std::memchr(c_str(), '\0', prefix.size()) == nullptr;
    }
    bool starts_with(char c) const noexcept { return c != '\0' && front() == c; }
    bool ends_with(std::string_view suffix) const noexcept { return view().ends_with(suffix); }
    bool contains(std::string_view needle) const noexcept { return find(needle) != npos; }
    std::string substr(size_t pos = 0, size_t count = npos) const {
        return std::string(view().substr(pos, count));
    }
    int compare(std::string_view other) const noexcept { return view().compare(other); }

    friend bool operator==(const TCardText &a, const TCardText &b) noexcept {
        return a.m_bits == b.m_bits || std::strcmp(a.c_str(), b.c_str()) == 0;
    }
    friend bool operator==(const TCardText &a, std::string_view b) noexcept {
        return a.view() == b;
    }
    friend bool operator==(const TCardText &a, const std::string &b) noexcept {
        return a.view() == std::string_view(b);
    }
    friend bool operator==(const TCardText &a, const char *b) noexcept {
        return std::strcmp(a.c_str(), b) == 0;
    }
    friend std::strong_ordering operator<=>(const TCardText &a, const TCardText &b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const TCardText &a, std::string_view b) noexcept {
        return a.view() <=> b;
    }
    friend std::strong_ordering operator<=>(const TCardText &a, const std::string &b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const TCardText &a, const char *b) noexcept {
        return a.view() <=> std::string_view(b);
    }

    friend std::string operator+(const TCardText &a, std::string_view b) {
        return Join(a.view(), b);
    }
    friend std::string operator+(std::string_view a, const TCardText &b) {
        return Join(a, b.view());
    }
    friend std::string operator+(const TCardText &a, const std::string &b) {
        return Join(a.view(), b);
    }
    friend std::string operator+(const std::string &a, const TCardText &b) {
        return Join(a, b.view());
    }
    friend std::string operator+(const TCardText &a, const char *b) { return Join(a.view(), b); }
    friend std::string operator+(const char *a, const TCardText &b) { return Join(a, b.view()); }
    friend std::string operator+(const TCardText &a, const TCardText &b) {
        return Join(a.view(), b.view());
    }
    friend std::string operator+(const TCardText &a, char b) {
        return Join(a.view(), std::string_view(&b, 1));
    }
    friend std::string operator+(char a, const TCardText &b) {
        return Join(std::string_view(&a, 1), b.view());
    }

    friend std::ostream &operator<<(std::ostream &out, const TCardText &text) {
        return out << text.view();
    }

  private:
    // Set in the pointer of a text of its own; user-space addresses never have it.
    static constexpr uintptr_t OwnedBit = uintptr_t{1} << 63;
    static_assert(sizeof(uintptr_t) == 8, "the owned mark needs 64-bit pointers");

    static const char *EmptyText() noexcept {
        static constexpr char empty[1] = "";
        return empty;
    }
    static uintptr_t EmptyBits() noexcept { return reinterpret_cast<uintptr_t>(EmptyText()); }
    // A copy of its own of text (none for an empty text).
    static uintptr_t Copy(std::string_view text);
    static std::string Join(std::string_view a, std::string_view b) {
        std::string out;
        out.reserve(a.size() + b.size());
        out.append(a).append(b);
        return out;
    }
    void Release() noexcept {
// GCC 12 takes the pointer kept as a number for one used after it is freed.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
        if (Owned())
            delete[] c_str();
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
    void Reset(uintptr_t bits) noexcept {
        Release();
        m_bits = bits;
    }

    uintptr_t m_bits;
};

template <> struct std::hash<TCardText> {
    size_t operator()(const TCardText &text) const noexcept {
        return std::hash<std::string_view>{}(text.view());
    }
};
