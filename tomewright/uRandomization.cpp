#include "uRandomization.h"

#include <cmath>
#include <cstdlib>

void TRandomGenerator::Seed(int ij, int kl) {
    if (ij < 0 || ij > MaxSeedIJ || kl < 0 || kl > MaxSeedKL)
        throw EAppError("Random generator seed not within the valid range!");
    int i = (ij / 177) % 177 + 2;
    int j = ij % 177 + 2;
    int k = (kl / 169) % 178 + 1;
    int l = kl % 169;
    for (double &u : m_u) {
        // Each table entry is a 24-bit fraction built bit by bit from a three-lag
        // multiplicative sequence mod 179 and a linear congruential sequence mod 169.
        double s = 0.0;
        double t = 0.5;
        for (int bit = 0; bit < 24; ++bit) {
            const int m = (((i * j) % 179) * k) % 179;
            i = j;
            j = k;
            k = m;
            l = (53 * l + 1) % 169;
            if ((l * m) % 64 >= 32)
                s += t;
            t *= 0.5;
        }
        u = s;
    }
    m_c = 362436.0 / 16777216.0;
    m_cd = 7654321.0 / 16777216.0;
    m_cm = 16777213.0 / 16777216.0;
    m_i97 = 97;
    m_j97 = 33;
    m_seeded = true;
}

double TRandomGenerator::NextRandom() {
    if (!m_seeded)
        throw EAppError("Random generator not seeded!");
    double uni = m_u[size_t(m_i97 - 1)] - m_u[size_t(m_j97 - 1)];
    if (uni < 0.0)
        uni += 1.0;
    m_u[size_t(m_i97 - 1)] = uni;
    if (--m_i97 == 0)
        m_i97 = 97;
    if (--m_j97 == 0)
        m_j97 = 97;
    m_c -= m_cd;
    if (m_c < 0.0)
        m_c += m_cm;
    uni -= m_c;
    if (uni < 0.0)
        uni += 1.0;
    return uni;
}

namespace {
// |a * b| mod m with the product wrapping as a 32-bit signed integer.
int WrappedProductMod(int32_t a, int32_t b, int m) {
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    return static_cast<int>(std::llabs(static_cast<long long>(product)) % m);
}
} // namespace

int SeedIJ(int32_t x, const TShuffleSeed &seed) {
    return WrappedProductMod(x, seed.Y, TRandomGenerator::MaxSeedIJ);
}

int SeedKL(int32_t y, const TShuffleSeed &seed) {
    return WrappedProductMod(y, seed.X, TRandomGenerator::MaxSeedKL);
}

int32_t RoundSeed(double x) {
    const double r = std::nearbyint(x); // the default rounding mode: halves to even
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return 0;
    return static_cast<int32_t>(r);
}
