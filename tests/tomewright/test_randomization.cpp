// The sample draw's generator: its seed rules, the published test values, and the shuffle
// pass (seeds taken from the pointer position, moves to the top, the seeds kept for the
// next pass).
#include "uRandomization.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <string>

TEST(RandomGeneratorTest, PublishedTestValues) {
    // Seeded with 1802 and 9373, the numbers after the first 20000, scaled by 2^24, are
    // the six integers the generator's authors published.
    TRandomGenerator g;
    g.Seed(1802, 9373);
    for (int i = 0; i < 20000; ++i)
        g.NextRandom();
    // The comparison is exact: each scaled draw must equal the listed whole number, not merely
    // come close to it.
    const double expected[] = {6533892.0, 14220222.0, 7275067.0, 6172232.0, 8354498.0, 10633180.0};
    for (double e : expected)
        EXPECT_EQ(g.NextRandom() * 4096.0 * 4096.0, e);
}

// The seed pairs include both minimums and both maximums. ASSERT ends the whole test at the first
// draw outside [0, 1).
TEST(RandomGeneratorTest, NumbersStayInTheHalfOpenUnitInterval) {
    const std::pair<int, int> seeds[] = {{0, 0}, {31328, 30081}, {1802, 9373}, {177, 169}};
    for (const auto &[ij, kl] : seeds) {
        TRandomGenerator g;
        g.Seed(ij, kl);
        for (int i = 0; i < 50000; ++i) {
            const double r = g.NextRandom();
            ASSERT_GE(r, 0.0) << ij << "," << kl;
            ASSERT_LT(r, 1.0) << ij << "," << kl;
        }
    }
}

// The accepted ranges follow from the cases: Ij from 0 to 31328 and Kl from 0 to 30081. One past
// either maximum, negatives and the int extremes are refused, and the generator stays unseeded.
TEST(RandomGeneratorTest, SeedRange) {
    struct Case {
        int Ij, Kl;
        bool Valid;
    };
    const Case cases[] = {
        {0, 0, true},   {31328, 30081, true}, {31329, 0, false},   {0, 30082, false},
        {-1, 0, false}, {0, -1, false},       {INT_MIN, 5, false}, {INT_MAX, 5, false},
    };
    for (const Case &c : cases) {
        TRandomGenerator g;
        if (c.Valid) {
            EXPECT_NO_THROW(g.Seed(c.Ij, c.Kl)) << c.Ij << "," << c.Kl;
            EXPECT_TRUE(g.Seeded());
        } else {
            // try/catch is used rather than EXPECT_THROW so that the exception's message text is
            // checked as well.
            try {
                g.Seed(c.Ij, c.Kl);
                ADD_FAILURE() << "accepted " << c.Ij << "," << c.Kl;
            } catch (const EAppError &e) {
                EXPECT_STREQ(e.what(), "Random generator seed not within the valid range!");
            }
            EXPECT_FALSE(g.Seeded());
        }
    }
}

TEST(RandomGeneratorTest, UnseededGeneratorRefusesToDraw) {
    TRandomGenerator g;
    EXPECT_FALSE(g.Seeded());
    try {
        g.NextRandom();
        ADD_FAILURE() << "drew a number unseeded";
    } catch (const EAppError &e) {
        EXPECT_STREQ(e.what(), "Random generator not seeded!");
    }
    // A refused seed does not make it usable either.
    EXPECT_THROW(g.Seed(40000, 0), EAppError);
    EXPECT_THROW(g.NextRandom(), EAppError);
}

// A used generator reseeded with the same pair matches a fresh one, so Seed resets every bit of
// state the sequence depends on.
TEST(RandomGeneratorTest, ReseedingRestartsTheSequence) {
    TRandomGenerator a, b;
    a.Seed(12, 34);
    for (int i = 0; i < 1000; ++i)
        a.NextRandom();
    a.Seed(12, 34);
    b.Seed(12, 34);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.NextRandom(), b.NextRandom());
}

// From the cases, Ij is |X * SeedY| mod 31328 and Kl is |Y * SeedX| mod 30081, with the product
// taken in 32 bits. For example, X=-100 and SeedY=7 give -700, so Ij is 700.
TEST(ShuffleSeedTest, SeedsFromPointerAndKeptSeeds) {
    struct Case {
        int32_t X, Y, SeedX, SeedY;
        int Ij, Kl;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {100, 200, 3, 7, 700 % 31328, 600 % 30081},
        {-100, 200, 3, 7, 700, 600},        // the absolute value of the product
        {31328, 1, 1, 1, 0, 1},             // reduced into range, never past the maximum
        {65536, 65536, 65536, 65536, 0, 0}, // 2^32 wraps to 0 in 32 bits
        // 46341 * 46341 = 2147488281 wraps to -2147479015; its absolute value is reduced.
        {46341, 46341, 46341, 46341, int(2147479015LL % 31328), int(2147479015LL % 30081)},
        {INT_MIN, INT_MIN, 1, 1, int(2147483648LL % 31328), int(2147483648LL % 30081)},
    };
    for (const Case &c : cases) {
        const TShuffleSeed seed{c.SeedX, c.SeedY};
        EXPECT_EQ(SeedIJ(c.X, seed), c.Ij) << c.X << "," << c.Y;
        EXPECT_EQ(SeedKL(c.Y, seed), c.Kl) << c.X << "," << c.Y;
    }
}

// Exact halves round to the even neighbour, and a value far beyond the int32 range gives 0.
TEST(ShuffleSeedTest, RoundingHalvesToEven) {
    const std::pair<double, int32_t> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},
                                                {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {1e300, 0}};
    for (const auto &[x, r] : cases)
        EXPECT_EQ(RoundSeed(x), r) << x;
}

// The pass seeds g from the pointer and the kept seeds, (100*7, 200*3) = (700, 600). Here it makes
// one move per card, each taking index floor(10*r) to the front. Two further draws, scaled by X
// and Y and rounded, become the kept seeds for the next pass.
TEST(ShufflePassTest, MovesCardsToTheTopAsTheGeneratorSays) {
    std::vector<int> library(10);
    std::iota(library.begin(), library.end(), 0);
    TRandomGenerator g;
    TShuffleSeed seed{3, 7};
    ShufflePass(g, library, 100, 200, seed);

    // The same pass done by hand with a generator seeded alike.
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    TRandomGenerator h;
    h.Seed(700, 600);
    for (int n = 0; n < 10; ++n) {
        const size_t i = static_cast<size_t>(10 * h.NextRandom());
        const int card = expected[i];
        expected.erase(expected.begin() + static_cast<long>(i));
        expected.insert(expected.begin(), card);
    }
    EXPECT_EQ(library, expected);
    const int32_t nextX = RoundSeed(100 * h.NextRandom());
    const int32_t nextY = RoundSeed(200 * h.NextRandom());
    EXPECT_EQ(seed.X, nextX);
    EXPECT_EQ(seed.Y, nextY);

    // Moves only reorder the cards, so the sorted library must still be 0 to 9.
    std::vector<int> sorted = library;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "a card was lost";
}

// With no cards the generator is still seeded and the seed still replaced; the new X is a draw in
// [0, 1) times 1000 rounded, so it lies between 0 and 1000.
TEST(ShufflePassTest, EmptyLibraryStillSeedsAndMovesTheSeeds) {
    std::vector<int> library;
    TRandomGenerator g;
    TShuffleSeed seed{5, 5};
    ShufflePass(g, library, 1000, 1000, seed);
    EXPECT_TRUE(library.empty());
    EXPECT_TRUE(g.Seeded());
    EXPECT_GE(seed.X, 0);
    EXPECT_LE(seed.X, 1000);
}
