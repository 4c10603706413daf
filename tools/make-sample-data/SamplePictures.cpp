// The pictures of the sample installation.
#include "SamplePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>
#include <unordered_set>

#include "SampleRandom.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uCardConstants.h"
#include "uImagePackClasses.h"
#include "uPackPictureMethods.h"

namespace {

// ---------------------------------------------------------------------------------------
// Colours (0xRRGGBB)

int Red(uint32_t c) {
    // Takes bits 16 to 23 of a 0xRRGGBB value, so 0x3A3020 gives 0x3A.
    return static_cast<int>((c >> 16) & 0xFF);
}
int Green(uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return static_cast<int>(c & 0xFF);
}

// Each channel is clamped to 0..255 before packing, so callers may pass sums that overflow. For
// example, MakeColor(300, -5, 10) packs as 0xFF000A.
uint32_t MakeColor(int r, int g, int b) {
    return (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) |
           (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
           static_cast<uint32_t>(std::clamp(b, 0, 255));
}

// a when t is 0, b when t is 256.
uint32_t Mix(uint32_t a, uint32_t b, int t) {
    // Each channel is a weighted sum divided by 256 with a shift. Mixing 0x000000 and 0xFFFFFF at
    // t = 128 gives (255 * 128) >> 8 = 127 per channel. A t outside 0..256 pins the result to a or
    // b.
    t = std::clamp(t, 0, 256);
    auto channel = [t](int x, int y) { return (x * (256 - t) + y * t) >> 8; };
    return MakeColor(channel(Red(a), Red(b)), channel(Green(a), Green(b)),
                     channel(Blue(a), Blue(b)));
}
// t is the weight given to black, so Darken(c, 110) keeps 146/256 of each channel and Darken(c,
// 256) is black.
uint32_t Darken(uint32_t c, int t) {
    return Mix(c, 0x000000, t);
}
uint32_t Lighten(uint32_t c, int t) {
    return Mix(c, 0xFFFFFF, t);
}

// The weights add up to 1000, so the result stays in 0..255; white gives 255 and black gives 0.
int Luminance(uint32_t c) {
    return (Red(c) * 299 + Green(c) * 587 + Blue(c) * 114) / 1000;
}
// Black or white, whichever reads better on `background`.
uint32_t TextColorOn(uint32_t background) {
    // Backgrounds darker than 140 get white text, and all others get the near-black 0x141414.
    return Luminance(background) < 140 ? 0xFFFFFF : 0x141414;
}

// ---------------------------------------------------------------------------------------
// Plain pixel drawing, clipped to a rectangle

struct TRect {
    // Intersect can leave Right below Left or Bottom below Top, so Width and Height may be zero or
    // negative. Callers test them before drawing.
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // right and bottom excluded
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

TRect Intersect(const TRect &a, const TRect &b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

TRect Whole(const TRGBBitmap &bitmap) {
    return {0, 0, bitmap.Width, bitmap.Height};
}

// Fills the half-open run [x0, x1) of row y with three bytes per pixel written as red, green,
// blue. Rows outside clip and empty runs write nothing. Only clip bounds the pixel pointer, so
// clip must already lie inside the bitmap; every caller intersects it with Whole first.
void FillSpan(TRGBBitmap &bitmap, const TRect &clip, int y, int x0, int x1, uint32_t color) {
    if (y < clip.Top || y >= clip.Bottom)
        return;
    x0 = std::max(x0, clip.Left);
    x1 = std::min(x1, clip.Right);
    if (x0 >= x1)
        return;
    const uint8_t r = static_cast<uint8_t>(Red(color)), g = static_cast<uint8_t>(Green(color)),
                  b = static_cast<uint8_t>(Blue(color));
    uint8_t *p = bitmap.Pixel(x0, y);
    for (int x = x0; x < x1; ++x, p += 3) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
}

void FillRect(TRGBBitmap &bitmap, const TRect &clip, const TRect &rect, uint32_t color) {
    // Clipping against both clip and the bitmap, and passing the result as the span clip, means
    // FillSpan's own tests always pass. Only the width is tested here; a rectangle with no height
    // simply runs no rows.
    const TRect r = Intersect(Intersect(clip, rect), Whole(bitmap));
    if (r.Width() <= 0)
        return;
    for (int y = r.Top; y < r.Bottom; ++y)
        FillSpan(bitmap, r, y, r.Left, r.Right, color);
}

// A frame of `thickness` pixels inside `rect`.
void FrameRect(TRGBBitmap &bitmap, const TRect &rect, int thickness, uint32_t color) {
    // Draws four strips: top and bottom across the whole width, left and right down the whole
    // height, so the corners are painted twice. The strips are clipped only to the bitmap, not to
    // any caller clip.
    const TRect all = Whole(bitmap);
    FillRect(bitmap, all, {rect.Left, rect.Top, rect.Right, rect.Top + thickness}, color);
    FillRect(bitmap, all, {rect.Left, rect.Bottom - thickness, rect.Right, rect.Bottom}, color);
    FillRect(bitmap, all, {rect.Left, rect.Top, rect.Left + thickness, rect.Bottom}, color);
    FillRect(bitmap, all, {rect.Right - thickness, rect.Top, rect.Right, rect.Bottom}, color);
}

// Returns the floor of the square root. The double result is corrected in both directions in case
// rounding lands one off, so IntSqrt(24) is 4 and IntSqrt(25) is 5. Zero and negative input give
// 0.
int IntSqrt(int n) {
    if (n <= 0)
        return 0;
    int r = static_cast<int>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// For each row dy, the half width is floor(sqrt(r*r - dy*dy)), and the run covers cx - half
// through cx + half inclusive, hence the + 1. With radius 5 and dy = 3, half is 4, so the row is 9
// pixels wide. Radius 0 draws one pixel, and a negative radius draws nothing.
void FillCircle(TRGBBitmap &bitmap, const TRect &clip, int cx, int cy, int radius, uint32_t color) {
    const TRect c = Intersect(clip, Whole(bitmap));
    for (int dy = -radius; dy <= radius; ++dy) {
        const int half = IntSqrt(radius * radius - dy * dy);
        FillSpan(bitmap, c, cy + dy, cx - half, cx + half + 1, color);
    }
}

// The half width shrinks by one pixel per row away from cy, so radius 3 gives rows 1, 3, 5, 7, 5,
// 3 and 1 pixels wide.
void FillDiamond(TRGBBitmap &bitmap, const TRect &clip, int cx, int cy, int radius,
                 uint32_t color) {
    const TRect c = Intersect(clip, Whole(bitmap));
    for (int dy = -radius; dy <= radius; ++dy) {
        const int half = radius - std::abs(dy);
        FillSpan(bitmap, c, cy + dy, cx - half, cx + half + 1, color);
    }
}

// ---------------------------------------------------------------------------------------
// The built-in 5 x 7 font: printable ASCII, one byte per row from the top, bit 4 the
// leftmost pixel. Glyphs advance by 6 pixels (one blank column).

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int GlyphAdvance = 6;

// Indexed by character code minus 0x20, giving 95 rows from ' ' to '~'. Only the low five bits of
// each byte are read.
constexpr uint8_t Font5x7[95][GlyphHeight] = {
    {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000}, // ' '
    {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}, // !
    {0b01010, 0b01010, 0b01010, 0b00000, 0b00000, 0b00000, 0b00000}, // "
    {0b01010, 0b01010, 0b11111, 0b01010, 0b11111, 0b01010, 0b01010}, // #
    {0b00100, 0b01111, 0b10100, 0b01110, 0b00101, 0b11110, 0b00100}, // $
    {0b11000, 0b11001, 0b00010, 0b00100, 0b01000, 0b10011, 0b00011}, // %
    {0b01100, 0b10010, 0b10100, 0b01000, 0b10101, 0b10010, 0b01101}, // &
    {0b01100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}, // '
    {0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010}, // (
    {0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000}, // )
    {0b00000, 0b00100, 0b10101, 0b01110, 0b10101, 0b00100, 0b00000}, // *
    {0b00000, 0b00100, 0b00100, 0b11111, 0b00100, 0b00100, 0b00000}, // +
    {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}, // ,
    {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}, // -
    {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}, // .
    {0b00000, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b00000}, // /
    {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}, // 0
    {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}, // 1
    {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}, // 2
    {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}, // 3
    {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}, // 4
    {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}, // 5
    {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}, // 6
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}, // 7
    {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}, // 8
    {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}, // 9
    {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}, // :
    {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b00100, 0b01000}, // ;
    {0b00010, 0b00100, 0b01000, 0b10000, 0b01000, 0b00100, 0b00010}, // <
    {0b00000, 0b00000, 0b11111, 0b00000, 0b11111, 0b00000, 0b00000}, // =
    {0b01000, 0b00100, 0b00010, 0b00001, 0b00010, 0b00100, 0b01000}, // >
    {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}, // ?
    {0b01110, 0b10001, 0b00001, 0b01101, 0b10101, 0b10101, 0b01110}, // @
    {0b01110, 0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001}, // A
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}, // B
    {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}, // C
    {0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100}, // D
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}, // E
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}, // F
    {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}, // G
    {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}, // H
    {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}, // I
    {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}, // J
    {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}, // K
    {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}, // L
    {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}, // M
    {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}, // N
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}, // O
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}, // P
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}, // Q
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}, // R
    {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}, // S
    {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}, // T
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}, // U
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}, // V
    {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}, // W
    {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}, // X
    {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100}, // Y
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}, // Z
    {0b01110, 0b01000, 0b01000, 0b01000, 0b01000, 0b01000, 0b01110}, // [
    {0b00000, 0b10000, 0b01000, 0b00100, 0b00010, 0b00001, 0b00000}, // backslash
    {0b01110, 0b00010, 0b00010, 0b00010, 0b00010, 0b00010, 0b01110}, // ]
    {0b00100, 0b01010, 0b10001, 0b00000, 0b00000, 0b00000, 0b00000}, // ^
    {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b11111}, // _
    {0b01000, 0b00100, 0b00010, 0b00000, 0b00000, 0b00000, 0b00000}, // `
    {0b00000, 0b00000, 0b01110, 0b00001, 0b01111, 0b10001, 0b01111}, // a
    {0b10000, 0b10000, 0b10110, 0b11001, 0b10001, 0b10001, 0b11110}, // b
    {0b00000, 0b00000, 0b01110, 0b10000, 0b10000, 0b10001, 0b01110}, // c
    {0b00001, 0b00001, 0b01101, 0b10011, 0b10001, 0b10001, 0b01111}, // d
    {0b00000, 0b00000, 0b01110, 0b10001, 0b11111, 0b10000, 0b01110}, // e
    {0b00110, 0b01001, 0b01000, 0b11100, 0b01000, 0b01000, 0b01000}, // f
    {0b00000, 0b01111, 0b10001, 0b10001, 0b01111, 0b00001, 0b01110}, // g
    {0b10000, 0b10000, 0b10110, 0b11001, 0b10001, 0b10001, 0b10001}, // h
    {0b00100, 0b00000, 0b01100, 0b00100, 0b00100, 0b00100, 0b01110}, // i
    {0b00010, 0b00000, 0b00110, 0b00010, 0b00010, 0b10010, 0b01100}, // j
    {0b10000, 0b10000, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010}, // k
    {0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}, // l
    {0b00000, 0b00000, 0b11010, 0b10101, 0b10101, 0b10001, 0b10001}, // m
    {0b00000, 0b00000, 0b10110, 0b11001, 0b10001, 0b10001, 0b10001}, // n
    {0b00000, 0b00000, 0b01110, 0b10001, 0b10001, 0b10001, 0b01110}, // o
    {0b00000, 0b00000, 0b11110, 0b10001, 0b11110, 0b10000, 0b10000}, // p
    {0b00000, 0b00000, 0b01101, 0b10011, 0b01111, 0b00001, 0b00001}, // q
    {0b00000, 0b00000, 0b10110, 0b11001, 0b10000, 0b10000, 0b10000}, // r
    {0b00000, 0b00000, 0b01110, 0b10000, 0b01110, 0b00001, 0b11110}, // s
    {0b01000, 0b01000, 0b11100, 0b01000, 0b01000, 0b01001, 0b00110}, // t
    {0b00000, 0b00000, 0b10001, 0b10001, 0b10001, 0b10011, 0b01101}, // u
    {0b00000, 0b00000, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}, // v
    {0b00000, 0b00000, 0b10001, 0b10001, 0b10101, 0b10101, 0b01010}, // w
    {0b00000, 0b00000, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001}, // x
    {0b00000, 0b00000, 0b10001, 0b10001, 0b01111, 0b00001, 0b01110}, // y
    {0b00000, 0b00000, 0b11111, 0b00010, 0b00100, 0b01000, 0b11111}, // z
    {0b00010, 0b00100, 0b00100, 0b01000, 0b00100, 0b00100, 0b00010}, // {
    {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}, // |
    {0b01000, 0b00100, 0b00100, 0b00010, 0b00100, 0b00100, 0b01000}, // }
    {0b00000, 0b00000, 0b01000, 0b10101, 0b00010, 0b00000, 0b00000}, // ~
};

// The character the font draws for a Windows-1252 byte: accented letters become their
// base letter, typographic quotes and dashes their ASCII form, anything else '?'.
char FontCharacter(unsigned char c) {
    // Every path returns a character in 0x20..0x7E, which DrawGlyph relies on to index Font5x7
    // without a check. Control bytes and any byte from 0x7F to 0xBF not listed below become '?'.
    if (c >= 0x20 && c < 0x7F)
        return static_cast<char>(c);
    // 0xC0 - 0xFF, in order: the base letter of each accented letter; '?' for the signs.
    static const char letters[] = "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTs"
                                  "aaaaaaaceeeeiiiidnooooo?ouuuuyty";
    // The two literals join into 64 characters, one per byte from 0xC0 to 0xFF, so the index stays
    // in 0..63. For example, 0xE9 gives index 41, the tenth character of the second half, 'e'.
    if (c >= 0xC0)
        return letters[c - 0xC0];
    switch (c) {
    case 0x8A:
        return 'S';
    case 0x8C:
        return 'O';
    case 0x8E:
        return 'Z';
    case 0x9A:
        return 's';
    case 0x9C:
        return 'o';
    case 0x9E:
        return 'z';
    case 0x9F:
        return 'Y';
    case 0x91:
    case 0x92:
        return '\'';
    case 0x93:
    case 0x94:
        return '"';
    case 0x96:
    case 0x97:
        return '-';
    case 0x95:
    case 0xB7:
        return '.';
    case 0xA0:
        return ' ';
    default:
        return '?';
    }
}

// Each set bit becomes a scale by scale square at (x + col * scale, y + row * scale); bit 0x10 is
// column 0. The glyph is clipped only to the bitmap.
void DrawGlyph(TRGBBitmap &bitmap, int x, int y, char c, int scale, uint32_t color) {
    const unsigned char ch =
        static_cast<unsigned char>(FontCharacter(static_cast<unsigned char>(c)));
    const uint8_t *glyph = Font5x7[ch - 0x20];
    const TRect all = Whole(bitmap);
    for (int row = 0; row < GlyphHeight; ++row) {
        const uint8_t bits = glyph[row];
        if (bits == 0)
            continue;
        for (int col = 0; col < GlyphWidth; ++col) {
            if (!(bits & (0x10 >> col)))
                continue;
            // Runs of set bits are filled as one rectangle.
            int end = col + 1;
            // Extends the run over the following set bits; the row 0b11111 at scale 2 becomes a
            // single 10 by 2 rectangle instead of five squares.
            while (end < GlyphWidth && (bits & (0x10 >> end)))
                ++end;
            FillRect(bitmap, all,
                     {x + col * scale, y + row * scale, x + end * scale, y + (row + 1) * scale},
                     color);
            // Setting col to the last bit of the run lets the loop's ++col resume just after it.
            col = end - 1;
        }
    }
}

// The longest head of `text` that fits in `width` pixels at `scale`.
std::string FitText(const std::string &text, int width, int scale) {
    // n glyphs take n * 6 * scale - scale pixels, because the last blank column is not counted, as
    // in SampleTextWidth. So n fits when n <= (width + scale) / (6 * scale). At width 59 and scale
    // 1 that is 60 / 6 = 10 characters, exactly 59 pixels. The text is cut by bytes, and too small
    // a width gives an empty string.
    const int fits = (width + scale) / (GlyphAdvance * scale);
    if (fits <= 0)
        return std::string();
    return static_cast<int>(text.size()) <= fits ? text : text.substr(0, static_cast<size_t>(fits));
}

// ---------------------------------------------------------------------------------------
// Card faces

uint32_t IconColor(char letter) {
    // Grey 0x808080 is the result for any other letter, and DrawCardFace skips icons of that
    // colour.
    switch (letter) {
    case 'A':
        return 0x6A3DB8; // arcane
    case 'C':
        return 0xB83226; // combat
    case 'I':
        return 0xC99A12; // investigation
    case 'T':
        return 0x2E7D4F; // terror
    default:
        return 0x808080;
    }
}

// A 32-step palette running a -> b -> c, drawn as a triangle wave so that the bands of the
// pattern meet without hard edges.
void MakePalette(uint32_t a, uint32_t b, uint32_t c, uint32_t (&palette)[32]) {
    // With t = i * 256 / 15, i = 15 reaches 256 exactly, so entry 15 is b and entry 31 is c.
    // Entries 15 and 16 are both b.
    for (int i = 0; i < 16; ++i) {
        palette[i] = Mix(a, b, i * 256 / 15);
        palette[16 + i] = Mix(b, c, i * 256 / 15);
    }
}

// The abstract picture: one of three integer patterns with parameters from the card's
// image key, and a few circles and diamonds over it.
void DrawPattern(TRGBBitmap &bitmap, const TRect &frame, uint32_t base, TSampleRandom &random) {
    // Every value below comes from random in a fixed order. Adding, removing or reordering a draw
    // shifts every later one, including the text bars that DrawCardFace draws after this call.
    const TRect area = Intersect(frame, Whole(bitmap));
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    uint32_t palette[32];
    const uint32_t accent =
        MakeColor(random.Range(20, 235), random.Range(20, 235), random.Range(20, 235));
    MakePalette(Lighten(base, random.Range(60, 180)), accent, Darken(base, random.Range(40, 160)),
                palette);
    const int kind = random.Below(3);
    const int cx = area.Left + random.Below(std::max(area.Width(), 1));
    const int cy = area.Top + random.Below(std::max(area.Height(), 1));
    const int cx2 = area.Left + random.Below(std::max(area.Width(), 1));
    const int cy2 = area.Top + random.Below(std::max(area.Height(), 1));
    // The squared distance is shifted right by shift, so a larger shift makes the rings wider and
    // fewer.
    const int shift = random.Range(7, 9);
    const int fa = random.Range(6, 24), fb = random.Range(6, 24);
    for (int y = area.Top; y < area.Bottom; ++y) {
        uint8_t *p = bitmap.Pixel(area.Left, y);
        const int dy = y - cy, dy2 = y - cy2;
        for (int x = area.Left; x < area.Right; ++x, p += 3) {
            const int dx = x - cx;
            int v;
            switch (kind) {
            case 0: // rings drifting sideways
                v = ((dx * dx + dy * dy) >> shift) + ((x * fa) >> 6);
                break;
            case 1: { // crossing slopes
                // w is folded like the palette index, adding a ripple of 0..31 that runs across
                // the main slope.
                const int w = ((x * fb - y * fa) >> 5) & 63;
                v = ((x * fa + y * fb) >> 5) + (w < 32 ? w : 63 - w);
                break;
            }
            default: { // two sets of rings
                const int dx2 = x - cx2;
                v = ((dx * dx + dy * dy) >> shift) + ((dx2 * dx2 + dy2 * dy2) >> (shift + 1));
                break;
            }
            }
            // v & 63 is then folded so that 32..63 map to 31..0. The index rises and falls, and
            // neighbouring bands share an end colour. For example, v = 104 gives i = 40 and
            // palette[23].
            const int i = v & 63;
            const uint32_t c = palette[i < 32 ? i : 63 - i];
            p[0] = static_cast<uint8_t>(Red(c));
            p[1] = static_cast<uint8_t>(Green(c));
            p[2] = static_cast<uint8_t>(Blue(c));
        }
    }
    const int shapes = random.Range(2, 5);
    // small is at least 8, so the radius range starts at small / 12 and small / 4 even in tiny
    // areas.
    const int small = std::max(std::min(area.Width(), area.Height()), 8);
    for (int s = 0; s < shapes; ++s) {
        const int x = area.Left + random.Below(area.Width());
        const int y = area.Top + random.Below(area.Height());
        const int r = random.Range(small / 12, small / 4);
        const uint32_t color = palette[random.Below(32)];
        // The rim is drawn two pixels larger first and the lighter fill is drawn over it, leaving
        // a two-pixel dark edge.
        const uint32_t rim = Darken(color, 120);
        if (random.Below(2) == 0) {
            FillCircle(bitmap, area, x, y, r + 2, rim);
            FillCircle(bitmap, area, x, y, r, Lighten(color, 60));
        } else {
            FillDiamond(bitmap, area, x, y, r + 2, rim);
            FillDiamond(bitmap, area, x, y, r, Lighten(color, 60));
        }
    }
}

// The seed depends only on the card's SortKey truncated to 32 bits, so a card gets the same
// picture whatever the order in which the cards are drawn.
uint64_t PictureSeed(const TCardInfoItem &card) {
    return 0x5EED0000ull ^ static_cast<uint64_t>(static_cast<uint32_t>(card.SortKey()));
}

void DrawCardFace(const TCardInfoItem &card, TRGBBitmap &bitmap) {
    const int W = bitmap.Width, H = bitmap.Height;
    const TRect all = Whole(bitmap);
    TSampleRandom random(PictureSeed(card));
    random.Next();

    // A faction at or beyond FactionCount falls back to table entry 0, so FactionTable is never
    // read out of range.
    const int faction = card.Faction < FactionCount ? card.Faction : 0;
    const uint32_t base = FactionTable[faction].ChartColor;
    const int shortSide = std::min(W, H);
    // Scale 2 applies only when the short side is at least 280: 300 by 420, 358 by 500 and the 420
    // by 300 story cards. The 176, 244 and 245 wide pictures use scale 1.
    const int scale = shortSide >= 280 ? 2 : 1;
    const int pad = 3 * scale;
    const int glyphH = GlyphHeight * scale;

    // Frame and background gradient.
    const int border = std::max(4, shortSide / 26);
    // The border is 1/26 of the short side with a floor of 4 pixels, so 300 gives 11 and 176 gives
    // 6. This first fill paints the whole bitmap, and the inner area is drawn over it.
    FillRect(bitmap, all, all, Darken(base, 110));
    const TRect inner{border, border, W - border, H - border};
    const uint32_t top = Lighten(base, 150), bottom = Darken(base, 30);
    // t runs from 0 on the first inner row to just under 256 on the last; the max(..., 1) avoids
    // dividing by zero when the inner area has no height.
    for (int y = inner.Top; y < inner.Bottom; ++y)
        FillSpan(bitmap, inner, y, inner.Left, inner.Right,
                 Mix(top, bottom, (y - inner.Top) * 256 / std::max(inner.Height(), 1)));
    FrameRect(bitmap, inner, 1, Darken(base, 200));

    const int left = border + 3, right = W - border - 3;

    // Title band, with the cost circle and the unique mark.
    const int bandH = glyphH + 2 * pad;
    // bandH is 7 * scale plus two pads of 3 * scale, that is 13 * scale, or 26 pixels at scale 2.
    const TRect band{left, border + 3, right, border + 3 + bandH};
    FillRect(bitmap, all, band, 0xEFE4C8);
    FrameRect(bitmap, band, 1, 0x3A3020);
    const int bandMid = band.Top + bandH / 2;
    int textX = left + pad;
    if (!card.CostText.empty()) {
        // The radius is half the band plus scale, so the cost circle overhangs the band slightly.
        // Only the first two bytes of the cost are drawn, centred using SampleTextWidth.
        const int r = bandH / 2 + scale;
        const std::string cost = card.CostText.substr(0, 2);
        FillCircle(bitmap, all, left + r, bandMid, r, 0x1E1E1E);
        FillCircle(bitmap, all, left + r, bandMid, r - scale - 1, Darken(base, 60));
        const uint32_t ink = TextColorOn(Darken(base, 60));
        DrawSampleText(bitmap, left + r - SampleTextWidth(cost, scale) / 2, bandMid - glyphH / 2,
                       cost, scale, ink);
        // The title then starts after the circle's full diameter plus a gap.
        textX = left + 2 * r + 2 * scale;
    }
    // The unique mark takes 8 * scale pixels and pushes the title further right.
    if (card.IsUnique()) {
        FillDiamond(bitmap, all, textX + 3 * scale, bandMid, 3 * scale, 0xB08A00);
        textX += 8 * scale;
    }
    DrawSampleText(bitmap, textX, band.Top + pad,
                   FitText(card.Title, band.Right - pad - textX, scale), scale, 0x201810);

    // Picture area.
    const int pictureTop = band.Bottom + 2 * scale + 1;
    // Landscape pictures give the art 44 percent of the height and others 42 percent, so a 420
    // pixel high card gets 176 pixels.
    const int pictureHeight = (W > H ? H * 44 : H * 42) / 100;
    const TRect frame{left + 2 * scale, pictureTop, right - 2 * scale, pictureTop + pictureHeight};
    // The pattern area sits 2 pixels inside the frame, so it does not cover the 2-pixel frame.
    const TRect area{frame.Left + 2, frame.Top + 2, frame.Right - 2, frame.Bottom - 2};
    FrameRect(bitmap, frame, 2, 0x1A1A1A);
    DrawPattern(bitmap, area, base, random);

    // Icons down the left of the picture, the skill at its top right.
    const int iconR = 5 * scale;
    // The icon column starts just below the picture's top edge and steps down by one diameter plus
    // 2 * scale per icon.
    int iconY = area.Top + 3 * scale + iconR;
    for (char letter : card.Icons) {
        // Stops before an icon that would reach the picture's bottom edge.
        if (iconY + iconR >= area.Bottom)
            break;
        const uint32_t color = IconColor(letter);
        // Unknown letters are skipped without moving iconY, so they leave no gap.
        if (color == 0x808080)
            continue;
        const int x = area.Left + 3 * scale + iconR;
        FillCircle(bitmap, all, x, iconY, iconR + 1, 0x101010);
        FillCircle(bitmap, all, x, iconY, iconR, color);
        // The letter is always drawn at scale 1, offset by roughly half a glyph to sit near the
        // circle's centre.
        DrawSampleText(bitmap, x - 2, iconY - 3, std::string(1, letter), 1, 0xFFFFFF);
        iconY += 2 * iconR + 2 * scale;
    }
    if (!card.SkillText.empty()) {
        const int r = 8 * scale;
        const int x = area.Right - 3 * scale - r, y = area.Top + 3 * scale + r;
        const std::string skill = card.SkillText.substr(0, 2);
        FillDiamond(bitmap, all, x, y, r + 1, 0xF0F0F0);
        FillDiamond(bitmap, all, x, y, r - scale, 0x1E3A5F);
        DrawSampleText(bitmap, x - SampleTextWidth(skill, scale) / 2, y - glyphH / 2, skill, scale,
                       0xFFFFFF);
    }

    // Type band: the type name, and the collector code at its right.
    const TRect typeBand{left, frame.Bottom + 2 * scale, right, frame.Bottom + 2 * scale + bandH};
    // typeBand, set just above, has the same height as the title band and sits 2 * scale below the
    // picture frame.
    const uint32_t typeColor = Darken(base, 80);
    FillRect(bitmap, all, typeBand, typeColor);
    FrameRect(bitmap, typeBand, 1, 0x101010);
    const uint32_t typeInk = TextColorOn(typeColor);
    // The collector code is measured first and drawn flush right, and the type name is then fitted
    // into the remaining width less three pads.
    const int codeWidth = SampleTextWidth(card.CollectorCode, scale);
    DrawSampleText(bitmap, typeBand.Right - pad - codeWidth, typeBand.Top + pad, card.CollectorCode,
                   scale, typeInk);
    // A card type at or beyond CardTypeCount draws no name.
    const char *typeName =
        card.CardType < CardTypeCount ? CardTypeTable[card.CardType].Names[1] : "";
    DrawSampleText(bitmap, left + pad, typeBand.Top + pad,
                   FitText(typeName, typeBand.Width() - codeWidth - 3 * pad, scale), scale,
                   typeInk);

    // Text box with grey bars for the lines of game text.
    const int footerH = GlyphHeight + 4;
    // footerH, set just above, reserves one scale-1 text line plus 4 pixels at the bottom for the
    // illustrator line.
    const TRect textBox{left, typeBand.Bottom + 2 * scale, right, H - border - 3 - footerH};
    // The box is drawn only when it is taller than 4 pixels, so a cramped small picture may have
    // no text box.
    if (textBox.Height() > 4) {
        FillRect(bitmap, all, textBox, 0xF4EEDC);
        FrameRect(bitmap, textBox, 1, 0x5A5040);
        const int lineStep = 6 * scale;
        const int room = (textBox.Height() - 2 * pad) / lineStep;
        // One bar is drawn for each started 45 bytes of game text, capped by what fits: 100 bytes
        // gives 1 + 2 = 3 bars. Empty text still gets one bar when there is room.
        const int lines = std::min(room, 1 + static_cast<int>(card.GameText.size()) / 45);
        const int full = textBox.Width() - 2 * pad;
        for (int i = 0; i < lines; ++i) {
            // The last bar is 25 to 70 percent of the width and the others 82 to 100 percent, so
            // the bars look like ragged lines of text.
            const int length = i + 1 == lines ? full * random.Range(25, 70) / 100
                                              : full * random.Range(82, 100) / 100;
            const int y = textBox.Top + pad + i * lineStep + scale;
            FillRect(bitmap, all,
                     {textBox.Left + pad, y, textBox.Left + pad + length, y + 2 * scale}, 0x8A8070);
        }
    }

    // Footer: the illustrator.
    if (!card.Illustrator.empty()) {
        // The credit line is always drawn at scale 1, with its colour chosen against the bottom
        // colour of the background gradient.
        const int y = H - border - 2 - GlyphHeight;
        DrawSampleText(bitmap, left + 2, y,
                       FitText("Illus. " + card.Illustrator, right - left - 4, 1), 1,
                       TextColorOn(bottom));
    }
}

// Writes the bytes, creating the folder of `path` first when it is new.
void WritePictureFile(const std::string &path, const std::string &bytes,
                      std::set<std::string> &folders) {
    // The folder is everything before the last '/'. The set remembers folders already made, so
    // create_directories runs once per folder.
    const std::string folder = path.substr(0, path.find_last_of('/'));
    if (folders.insert(folder).second) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            throw EAppError("Cannot create the folder " + folder + ": " + ec.message());
    }
    WriteFileAtomic(path, bytes);
}

// The builder's log as the sample tool needs it: only the first failure line is kept.
class TFirstFailureLog : public IPackBuilderLog {
  public:
    // FirstFailure holds the first line that starts with "  -> " or "Unable". Clear does nothing,
    // so the first failure of the whole build is kept even if the builder clears the log between
    // packs.
    std::string FirstFailure;
    void Clear() override {}
    void Add(const std::string &line) override {
        if (!FirstFailure.empty())
            return;
        if (line.rfind("  -> ", 0) == 0 || line.rfind("Unable", 0) == 0)
            FirstFailure = line;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------

void DrawSampleText(TRGBBitmap &bitmap, int x, int y, const std::string &text, int scale,
                    uint32_t color) {
    // A scale below 1 is treated as 1. Characters advance 6 * scale pixels with no wrapping;
    // pixels off the bitmap are dropped by FillRect.
    scale = std::max(scale, 1);
    for (char c : text) {
        DrawGlyph(bitmap, x, y, c, scale, color);
        x += GlyphAdvance * scale;
    }
}

int SampleTextWidth(const std::string &text, int scale) {
    if (text.empty())
        return 0;
    scale = std::max(scale, 1);
    // The trailing blank column of the last glyph is not counted: "AB" at scale 2 is 2 * 12 - 2 =
    // 22 pixels. Empty text is 0 pixels wide.
    return static_cast<int>(text.size()) * GlyphAdvance * scale - scale;
}

void SamplePictureSize(const TCardInfoItem &card, int &width, int &height) {
    // Story cards are always landscape, 420 by 300.
    if (card.CardType == TCardType::ctStory) {
        width = 420;
        height = 300;
        return;
    }
    // The size comes from its own generator, seeded from PictureSeed * 3 + 1, so choosing a size
    // uses none of the draws made for the face. Picks below 10 give 176 by 246, 10 and 11 give 244
    // by 342, 12 and 13 give 245 by 343, 14 to 31 give 358 by 500, and higher picks give 300 by
    // 420.
    TSampleRandom random(PictureSeed(card) * 3 + 1);
    const int pick = random.Below(100);
    if (pick < 10) {
        width = 176;
        height = 246;
    } else if (pick < 12) {
        width = 244; // the largest picture that still gets the white frame
        height = 342;
    } else if (pick < 14) {
        width = 245; // the smallest that does not
        height = 343;
    } else if (pick < 32) {
        width = 358;
        height = 500;
    } else {
        width = 300;
        height = 420;
    }
}

void DrawSampleCardPicture(const TCardInfoItem &card, TRGBBitmap &bitmap) {
    int width = 0, height = 0;
    SamplePictureSize(card, width, height);
    // The size must be set before drawing, because DrawCardFace takes every dimension from the
    // bitmap; the same bitmap is reused for each card.
    bitmap.SetSize(width, height);
    DrawCardFace(card, bitmap);
}

void DrawSampleHeaderPicture(TRGBBitmap &bitmap) {
    const int W = 640, H = 160;
    bitmap.SetSize(W, H);
    // A horizontal gradient: one row, copied down.
    for (int x = 0; x < W; ++x) {
        // t is 0 at x = 0 and 256 at x = W - 1, so the end columns are exactly the two colours.
        // Row 0 is computed, and each later row is a copy of its Stride bytes.
        const uint32_t c = Mix(0x1B2A49, 0x5B2C6F, x * 256 / (W - 1));
        uint8_t *p = bitmap.Pixel(x, 0);
        p[0] = static_cast<uint8_t>(Red(c));
        p[1] = static_cast<uint8_t>(Green(c));
        p[2] = static_cast<uint8_t>(Blue(c));
    }
    for (int y = 1; y < H; ++y)
        std::copy(bitmap.Row(0), bitmap.Row(0) + bitmap.Stride(), bitmap.Row(y));
    const TRect all = Whole(bitmap);
    FillRect(bitmap, all, {0, 6, W, 10}, 0xC9A23A);
    FillRect(bitmap, all, {0, H - 10, W, H - 6}, 0xC9A23A);
    for (int i = 0; i < 4; ++i) {
        // Four nested diamonds shrink by 2 in radius and step 8 pixels toward the centre,
        // alternating the gold with each side's gradient colour.
        FillDiamond(bitmap, all, 40 + i * 8, H / 2, 10 - 2 * i, i % 2 ? 0x1B2A49 : 0xC9A23A);
        FillDiamond(bitmap, all, W - 40 - i * 8, H / 2, 10 - 2 * i, i % 2 ? 0x5B2C6F : 0xC9A23A);
    }
    const std::string title = "Tomewright";
    const int scale = 8;
    // The title is centred using its measured width. Its shadow, drawn 4 pixels down and right,
    // goes first so the title covers it.
    const int x = (W - SampleTextWidth(title, scale)) / 2, y = 28;
    DrawSampleText(bitmap, x + 4, y + 4, title, scale, 0x0A0A14);
    DrawSampleText(bitmap, x, y, title, scale, 0xF0E0B0);
    const std::string subtitle = "Deck list";
    DrawSampleText(bitmap, (W - SampleTextWidth(subtitle, 2)) / 2, y + GlyphHeight * scale + 14,
                   subtitle, 2, 0xD8C8F0);
}

std::vector<const TCardInfoItem *> SampleCardsWithPictures(const TCardDatabase &database) {
    std::vector<const TCardInfoItem *> cards;
    std::unordered_set<std::string> paths;
    // Takes the union of the cards each pack uses, keeping only the first card for each ImagePath.
    // A picture shared by several cards or packs is therefore drawn once, in pack order.
    for (int pack = 0; pack < kImagePackCount; ++pack)
        for (const TCardInfoItem *card : CardsTakenForPack(database, pack))
            if (paths.insert(card->ImagePath()).second)
                cards.push_back(card);
    return cards;
}

std::string WriteSamplePictures(const std::string &folder, const TCardDatabase &database,
                                int *pictureCount) {
    // root ends in '/', and the caller passes it on as pictureFolder to WriteSampleImagePacks.
    const std::string root = WithTrailingSeparator(folder) + SamplePictureFolderName + "/";
    std::set<std::string> folders;
    TRGBBitmap bitmap;
    int count = 0;
    for (const TCardInfoItem *card : SampleCardsWithPictures(database)) {
        DrawSampleCardPicture(*card, bitmap);
        // Each picture is written under root at ImagePathOnDisk of the card's image path; missing
        // folders are created on first use.
        WritePictureFile(root + ImagePathOnDisk(card->ImagePath()),
                         EncodeJpeg(bitmap, SamplePictureQuality), folders);
        ++count;
    }
    // pictureCount is optional; a null pointer skips the count.
    if (pictureCount)
        *pictureCount = count;
    return root;
}

std::vector<std::string> WriteSampleImagePacks(const std::string &folder,
                                               const std::string &pictureFolder,
                                               const TCardDatabase &database) {
    const std::string packFolder = WithTrailingSeparator(folder);
    TFirstFailureLog log;
    // The pack builder reads back the pictures written under pictureFolder and writes the packs
    // into the installation folder.
    const std::vector<TPackCommandResult> results =
        BuildAllImagePacks(database, packFolder, pictureFolder, log);
    std::vector<std::string> paths;
    for (int pack = 0; pack < kImagePackCount; ++pack) {
        const std::string path = packFolder + PackFileName(pack);
        const TPackCommandResult &result = results.at(static_cast<size_t>(pack));
        // Any pack that is not complete, or that misses a picture, throws. The message quotes the
        // first failure logged during the whole build, which may belong to another pack, or "no
        // picture" when none was logged.
        if (!result.Completed || result.NotFound > 0)
            throw EAppError("The image pack " + path + " is incomplete: " +
                            (log.FirstFailure.empty() ? std::string("no picture")
                                                      : std::string(Trim(log.FirstFailure))));
        paths.push_back(path);
    }
    return paths;
}

std::string WriteSampleHeaderPicture(const std::string &folder) {
    TRGBBitmap bitmap;
    DrawSampleHeaderPicture(bitmap);
    const std::string path = WithTrailingSeparator(folder) + "header.jpg";
    // "header.jpg" is written at the top of the installation folder with quality 85, not
    // SamplePictureQuality.
    WriteFileAtomic(path, EncodeJpeg(bitmap, 85));
    return path;
}
