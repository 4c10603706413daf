// A small deterministic random source for the sample data (splitmix64).
//
// The sample installation must come out byte for byte the same from the same seed on every
// machine and with every standard library, so nothing here uses <random>: the sequence and
// every derived value are computed by plain integer arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TSampleRandom {
  public:
    explicit TSampleRandom(uint64_t seed) : m_state(seed) {}

    // The next 64-bit value of the splitmix64 sequence.
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A value in 0..n-1 (0 when n <= 0). The tiny modulo bias does not matter here.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

    // A value in lo..hi, both included.
    int Range(int lo, int hi) { return hi <= lo ? lo : lo + Below(hi - lo + 1); }

    // True with a probability of perMille / 1000.
    bool Chance(int perMille) { return Below(1000) < perMille; }

    template <class T> const T &Pick(const std::vector<T> &items) {
        return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
    }

    // An index chosen with the given weights (all >= 0, sum > 0).
    int Weighted(const std::vector<int> &weights) {
        int total = 0;
        for (int w : weights)
            total += w;
        int r = Below(total);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return static_cast<int>(i);
            r -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

    // A derived, independent source: the same parent state and salt always give the same
    // child, so one part of the data can change without shifting every other part.
    TSampleRandom Fork(uint64_t salt) {
        TSampleRandom child(Next() ^ (salt * 0xD1B54A32D192ED03ull));
        child.Next();
        return child;
    }

    // Fisher-Yates shuffle with this source.
    template <class T> void Shuffle(std::vector<T> &items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Next() % i);
            std::swap(items[i - 1], items[j]);
        }
    }

  private:
    uint64_t m_state;
};
