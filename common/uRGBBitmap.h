// A plain 24-bit RGB bitmap: rows top to bottom, three bytes per pixel (red, green, blue),
// rows packed without padding. The windows convert it to their own image type.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

struct TRGBBitmap {
    int Width = 0;
    int Height = 0;
    // Cleared by LoadThumbnail: the picture is drawn opaque.
    bool Transparent = false;
    std::vector<uint8_t> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    size_t Stride() const { return static_cast<size_t>(Width) * 3; }
    uint8_t *Row(int y) { return Pixels.data() + static_cast<size_t>(y) * Stride(); }
    const uint8_t *Row(int y) const { return Pixels.data() + static_cast<size_t>(y) * Stride(); }

    // Sets the size; the content is unspecified afterwards (kept storage is reused).
    void SetSize(int width, int height) {
        Width = std::max(width, 0);
        Height = std::max(height, 0);
        Pixels.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 3);
    }
    void Clear() { SetSize(0, 0); }

    void Fill(uint8_t r, uint8_t g, uint8_t b) {
        if (Pixels.empty())
            return;
        if (r == g && g == b) {
            std::memset(Pixels.data(), r, Pixels.size());
            return;
        }
        for (size_t i = 0; i + 2 < Pixels.size(); i += 3) {
            Pixels[i] = r;
            Pixels[i + 1] = g;
            Pixels[i + 2] = b;
        }
    }

    const uint8_t *Pixel(int x, int y) const { return Row(y) + static_cast<size_t>(x) * 3; }
    uint8_t *Pixel(int x, int y) { return Row(y) + static_cast<size_t>(x) * 3; }

    // Copies `source` with its top-left corner at (x, y), clipped to this bitmap.
    void Draw(const TRGBBitmap &source, int x, int y) {
        int x0 = std::max(x, 0), y0 = std::max(y, 0);
        int x1 = std::min(x + source.Width, Width), y1 = std::min(y + source.Height, Height);
        if (x0 >= x1 || y0 >= y1)
            return;
        for (int row = y0; row < y1; ++row)
            std::memcpy(Pixel(x0, row), source.Pixel(x0 - x, row - y),
                        static_cast<size_t>(x1 - x0) * 3);
    }

    bool operator==(const TRGBBitmap &o) const {
        return Width == o.Width && Height == o.Height && Pixels == o.Pixels;
    }
};
