// The sample draw's pseudo-random generator and its shuffle pass.
//
// The generator is the universal generator of Marsaglia, Zaman and Tsang: a lagged Fibonacci
// sequence with lags 97 and 33 over 24-bit fractions, combined with an arithmetic sequence.
// It is seeded from two numbers (ij in 0-31328, kl in 0-30081) and yields doubles in [0, 1).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "uAppMethods.h"

class TRandomGenerator {
  public:
    static constexpr int MaxSeedIJ = 31328;
    static constexpr int MaxSeedKL = 30081;

    // Fills the 97-entry table from the two seeds and marks the generator seeded. A seed out
    // of range throws EAppError "Random generator seed not within the valid range!" and
    // leaves the generator as it was.
    void Seed(int ij, int kl);
    // The next number, 0 (inclusive) to 1 (exclusive). Throws EAppError "Random generator
    // not seeded!" before the first Seed.
    double NextRandom();
    bool Seeded() const { return m_seeded; }

  private:
    std::array<double, 97> m_u{};
    double m_c = 0;
    double m_cd = 0;
    double m_cm = 0;
    int m_i97 = 0;
    int m_j97 = 0;
    bool m_seeded = false;
};

// The two numbers a shuffle pass keeps between passes (initially the pointer position when
// the sample draw window opens).
struct TShuffleSeed {
    int32_t X = 0;
    int32_t Y = 0;
};

// The seeds of a pass taken at pointer position (x, y): |x * seed.Y| mod 31328 and
// |y * seed.X| mod 30081, the products wrapping as 32-bit integers.
int SeedIJ(int32_t x, const TShuffleSeed &seed);
int SeedKL(int32_t y, const TShuffleSeed &seed);

// x rounded to the nearest integer, halves to the even neighbour.
int32_t RoundSeed(double x);

// One shuffle pass over a library of cards, top first, at pointer position (x, y): seeds the
// generator (SeedIJ, SeedKL), then N times moves the card at position floor(N * r) to the
// top (N the library size, r the next number), and finally sets seed.X to x * r1 and seed.Y
// to y * r2 rounded to the nearest integer (halves to even), r1 and r2 the next two numbers.
template <typename T>
void ShufflePass(TRandomGenerator &generator, std::vector<T> &library, int32_t x, int32_t y,
                 TShuffleSeed &seed) {
    generator.Seed(SeedIJ(x, seed), SeedKL(y, seed));
    const size_t n = library.size();
    for (size_t pass = 0; pass < n; ++pass) {
        size_t i = static_cast<size_t>(static_cast<double>(n) * generator.NextRandom());
        if (i >= n) // cannot happen for r < 1; kept so that a rounding never reads past the end
            i = n - 1;
        const auto at = library.begin() + static_cast<std::ptrdiff_t>(i);
        std::rotate(library.begin(), at, at + 1);
    }
    seed.X = RoundSeed(static_cast<double>(x) * generator.NextRandom());
    seed.Y = RoundSeed(static_cast<double>(y) * generator.NextRandom());
}
