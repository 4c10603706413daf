// The filtered resampler: filters, contributor lists, edge mirroring and the two passes,
// checked against a plain per-channel implementation of the same algorithm.
#include "uAppMethods.h"
#include "uBitmapManipulation.h"

#include "../TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TRGBBitmap RandomBitmap(int w, int h, uint32_t seed) {
    TRGBBitmap b;
    b.SetSize(w, h);
    std::mt19937 rng(seed);
    for (auto &p : b.Pixels)
        p = static_cast<uint8_t>(rng() & 0xFF);
    return b;
}

uint8_t ReferenceDivide(int64_t sum, int64_t weightSum) {
    int64_t v;
    if (weightSum == 0)
        v = static_cast<int64_t>(static_cast<uint32_t>(static_cast<int32_t>(sum)) >> 8);
    else
        v = sum / weightSum;
    return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255));
}

// The algorithm written plainly: contributor lists, then each row into three integer
// arrays and filtered, then each column.
TRGBBitmap ReferenceStretch(int filter, const TRGBBitmap &src, int newW, int newH) {
    TRGBBitmap dst;
    dst.SetSize(newW, newH);
    if (src.Empty() || dst.Empty())
        return dst;
    const double r = ResampleFilterSupport(filter);
    auto contributors = [&](int out, int in) {
        return BuildResampleContributors(out, in, ResampleScale(out, in), filter, r);
    };
    auto xc = contributors(newW, src.Width);
    TRGBBitmap work;
    work.SetSize(newW, src.Height);
    std::vector<int64_t> chan[3];
    for (int y = 0; y < src.Height; ++y) {
        for (int c = 0; c < 3; ++c) {
            chan[c].resize(static_cast<size_t>(src.Width));
            for (int x = 0; x < src.Width; ++x)
                chan[c][static_cast<size_t>(x)] = src.Pixel(x, y)[c];
        }
        for (int x = 0; x < newW; ++x) {
            int64_t ws = 0;
            for (auto &k : xc[static_cast<size_t>(x)])
                ws += k.Weight;
            for (int c = 0; c < 3; ++c) {
                int64_t s = 0;
                for (auto &k : xc[static_cast<size_t>(x)])
                    s += k.Weight * chan[c][static_cast<size_t>(k.Index)];
                work.Pixel(x, y)[c] = ReferenceDivide(s, ws);
            }
        }
    }
    auto yc = contributors(newH, src.Height);
    for (int x = 0; x < newW; ++x) {
        for (int c = 0; c < 3; ++c) {
            chan[c].resize(static_cast<size_t>(src.Height));
            for (int y = 0; y < src.Height; ++y)
                chan[c][static_cast<size_t>(y)] = work.Pixel(x, y)[c];
        }
        for (int y = 0; y < newH; ++y) {
            int64_t ws = 0;
            for (auto &k : yc[static_cast<size_t>(y)])
                ws += k.Weight;
            for (int c = 0; c < 3; ++c) {
                int64_t s = 0;
                for (auto &k : yc[static_cast<size_t>(y)])
                    s += k.Weight * chan[c][static_cast<size_t>(k.Index)];
                dst.Pixel(x, y)[c] = ReferenceDivide(s, ws);
            }
        }
    }
    return dst;
}

} // namespace

TEST(ResampleFilters, ValuesAndSupports) {
    struct Row {
        int Filter;
        double T;
        double Value;
    };
    const Row rows[] = {
        {TResampleFilter::rfBox, 0.5, 1},
        {TResampleFilter::rfBox, -0.5, 0},
        {TResampleFilter::rfBox, 0.2, 1},
        {TResampleFilter::rfBox, 0.6, 0},
        {TResampleFilter::rfTriangle, 0.25, 0.75},
        {TResampleFilter::rfTriangle, -1, 0},
        {TResampleFilter::rfHermite, 0.5, 0.5},
        {TResampleFilter::rfHermite, 0, 1},
        {TResampleFilter::rfBell, 0.25, 0.6875},
        {TResampleFilter::rfBell, 1, 0.125},
        {TResampleFilter::rfBell, 1.5, 0},
        {TResampleFilter::rfBSpline, 0, 2.0 / 3.0},
        {TResampleFilter::rfBSpline, 1, 1.0 / 6.0},
        {TResampleFilter::rfBSpline, -1.5, 0.125 / 6},
        {TResampleFilter::rfLanczos3, 0, 1},
        {TResampleFilter::rfLanczos3, 1, 0},
        {TResampleFilter::rfLanczos3, 3, 0},
        {TResampleFilter::rfLanczos3, 0.5,
         (std::sin(M_PI / 2) / (M_PI / 2)) * (std::sin(M_PI / 6) / (M_PI / 6))},
        {TResampleFilter::rfMitchell, 0, 16.0 / 18.0},
        {TResampleFilter::rfMitchell, 1, 1.0 / 18.0},
        {TResampleFilter::rfMitchell, 2, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.Filter << " at " << row.T);
        EXPECT_NEAR(ResampleFilterValue(row.Filter, row.T), row.Value, 1e-12);
    }
    const double supports[] = {0.5, 1, 1, 1.5, 2, 3, 2};
    for (int f = 0; f < kResampleFilterCount; ++f)
        EXPECT_EQ(ResampleFilterSupport(f), supports[f]);
    EXPECT_THROW(ResampleFilterSupport(7), EAppError);
    EXPECT_THROW(ResampleFilterValue(-1, 0), EAppError);
}

TEST(ResampleContributors, WeightsRoundHalfToEvenAndZerosAreLeftOut) {
    // Doubling 2 samples to 3 with the triangle: target 1 sits halfway between the inputs,
    // weight 0.5 each = 128; the outer targets take one input at 256.
    auto lists =
        BuildResampleContributors(3, 2, ResampleScale(3, 2), TResampleFilter::rfTriangle, 1.0);
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0].Index, 0);
    EXPECT_EQ(lists[0][0].Weight, 256);
    ASSERT_EQ(lists[1].size(), 2u);
    EXPECT_EQ(lists[1][0].Weight, 128);
    EXPECT_EQ(lists[1][1].Weight, 128);
    // Shrinking 513 columns to 6 with the box: scale 5/512, every weight 256 * 5/512 = 2.5,
    // which rounds half to even: 2 (not 3).
    for (auto &list :
         BuildResampleContributors(6, 513, ResampleScale(6, 513), TResampleFilter::rfBox, 0.5)) {
        ASSERT_FALSE(list.empty());
        for (auto &c : list)
            EXPECT_EQ(c.Weight, 2);
    }
    // Every listed weight is non-zero.
    for (int f = 0; f < kResampleFilterCount; ++f)
        for (auto &list :
             BuildResampleContributors(50, 17, ResampleScale(50, 17), f, ResampleFilterSupport(f)))
            for (auto &c : list)
                EXPECT_NE(c.Weight, 0);
}

TEST(ResampleContributors, ScaleRules) {
    EXPECT_FLOAT_EQ(ResampleScale(5, 1), 5.0f); // single source sample: W'/W
    EXPECT_FLOAT_EQ(ResampleScale(450, 300), 449.0f / 299.0f);
    EXPECT_FLOAT_EQ(ResampleScale(1, 10), 0.1f); // single target sample: H'/H
    EXPECT_FLOAT_EQ(ResampleScale(7, 7), 1.0f);
}

TEST(ResampleContributors, MirroredIndexesStayInsideTinySources) {
    struct Row {
        int J, Size, Expected;
    };
    for (const Row &row :
         {Row{-1, 5, 1}, Row{-3, 5, 3}, Row{5, 5, 4}, Row{6, 5, 3}, Row{2, 5, 2}, Row{-1, 1, 0},
          Row{-2, 1, 0}, Row{3, 1, 0}, Row{-3, 2, 0}, Row{4, 2, 1}, Row{-5, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << row.J << " in " << row.Size);
        EXPECT_EQ(MirrorResampleIndex(row.J, row.Size), row.Expected);
    }
    // A single mirroring is enough for larger pictures: -j and 2W - 1 - j.
    for (int j = -3; j < 0; ++j)
        EXPECT_EQ(MirrorResampleIndex(j, 10), -j);
    for (int j = 10; j < 13; ++j)
        EXPECT_EQ(MirrorResampleIndex(j, 10), 19 - j);
    // Every filter on 1 to 4 pixel sources, growing and shrinking: every index lies inside.
    for (int f = 0; f < kResampleFilterCount; ++f)
        for (int in = 1; in <= 4; ++in)
            for (int out : {1, 2, 3, 9}) {
                auto lists = BuildResampleContributors(out, in, ResampleScale(out, in), f,
                                                       ResampleFilterSupport(f));
                for (auto &list : lists)
                    for (auto &c : list) {
                        EXPECT_GE(c.Index, 0);
                        EXPECT_LT(c.Index, in);
                    }
            }
}

TEST(Resample, BoxAtTheSameSizeReproducesThePicture) {
    const TRGBBitmap src = RandomBitmap(37, 23, 1);
    TRGBBitmap b = src;
    Resample(37, 23, TResampleFilter::rfBox, b);
    EXPECT_EQ(b, src);
}

TEST(Resample, MatchesThePlainAlgorithm) {
    struct Size {
        int W, H, NW, NH;
    };
    const Size sizes[] = {{30, 42, 45, 63}, {30, 42, 12, 17}, {1, 1, 5, 3},   {1, 7, 4, 7},
                          {5, 1, 2, 9},     {2, 2, 1, 1},     {64, 3, 3, 64}, {17, 19, 17, 19},
                          {9, 9, 40, 2},    {40, 40, 13, 1}};
    uint32_t seed = 10;
    for (int f = 0; f < kResampleFilterCount; ++f) {
        for (const Size &s : sizes) {
            SCOPED_TRACE(testing::Message() << "filter " << f << " " << s.W << "x" << s.H << " -> "
                                            << s.NW << "x" << s.NH);
            const TRGBBitmap src = RandomBitmap(s.W, s.H, seed++);
            TRGBBitmap b = src;
            Resample(s.NW, s.NH, f, b);
            ASSERT_EQ(b.Width, s.NW);
            ASSERT_EQ(b.Height, s.NH);
            EXPECT_EQ(b, ReferenceStretch(f, src, s.NW, s.NH));
        }
    }
}

TEST(Resample, EveryComputationPathGivesTheSameResult) {
    // The division through the reciprocal against integer division, and the vector
    // instructions of this machine (256-bit where it has them) against 128-bit ones and the
    // baseline ones.
    // Rows are taken four at a time where they can, read in place when the source goes on
    // after them: the heights leave one to three rows over, and the narrow source has rows
    // shorter than the vector loads. Output pixels are also taken four at a time: the odd
    // widths leave one to three over, and the edge pixels (without a window) break runs.
    // Enlargements are also taken by groups of 4 output bytes: the card width at zoom 15 and
    // a width whose last group runs past the row, with pixels near the edges computed apart.
    struct Case {
        int W, H, NW, NH;
    };
    const Case cases[] = {{53, 41, 80, 61}, {53, 41, 20, 17}, {53, 41, 53, 41}, {53, 41, 1, 90},
                          {9, 38, 14, 38},  {9, 38, 23, 7},   {53, 41, 83, 63}, {31, 13, 45, 19},
                          {7, 5, 11, 9},    {3, 9, 5, 13},    {61, 43, 91, 65}, {300, 9, 450, 14},
                          {200, 6, 299, 9}};
    uint32_t seed = 0;
    for (int f = 0; f < kResampleFilterCount; ++f) {
        for (const Case &c : cases) {
            const int w = c.NW, h = c.NH;
            const TRGBBitmap src = RandomBitmap(c.W, c.H, 99);
            SCOPED_TRACE(testing::Message()
                         << "filter " << f << " " << c.W << "x" << c.H << " to " << w << "x" << h);
            const TRGBBitmap expected = ReferenceStretch(f, src, w, h);
            for (int mode = 0; mode < 8; ++mode) {
                TResampler resampler;
                resampler.Options.IntegerDivisionOnly = (mode & 1) != 0;
                resampler.Options.BaselineInstructionsOnly = (mode & 2) != 0;
                resampler.Options.NoAvx2 = (mode & 4) != 0;
                TRGBBitmap target;
                target.SetSize(w, h);
                resampler.Stretch(f, 0, src, target);
                EXPECT_EQ(target, expected) << "mode " << mode;
                // A second run reuses the contributor lists.
                TRGBBitmap again = RandomBitmap(w, h, seed++);
                resampler.Stretch(f, 0, src, again);
                EXPECT_EQ(again, expected) << "mode " << mode;
                // Resample works in the picture's own storage.
                TRGBBitmap inPlace = src;
                resampler.Resample(w, h, f, inPlace);
                EXPECT_EQ(inPlace, expected) << "mode " << mode;
            }
        }
    }
}

TEST(Resample, OnePixelWideSourceFillsEveryColumn) {
    TRGBBitmap src;
    src.SetSize(1, 4);
    for (int y = 0; y < 4; ++y) {
        src.Pixel(0, y)[0] = static_cast<uint8_t>(10 * y);
        src.Pixel(0, y)[1] = 200;
        src.Pixel(0, y)[2] = static_cast<uint8_t>(255 - y);
    }
    for (int f = 0; f < kResampleFilterCount; ++f) {
        TRGBBitmap b = src;
        Resample(6, 4, f, b);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Rows keep their size, so only the (mirrored) single column contributes
                    // horizontally; Box leaves the rows exact.
                    if (f == TResampleFilter::rfBox) {
                        EXPECT_EQ(b.Pixel(x, y)[c], src.Pixel(0, y)[c]);
                    }
                    EXPECT_EQ(b.Pixel(x, y)[c], b.Pixel(0, y)[c]);
                }
    }
}

TEST(Resample, NegativeLobesAreClamped) {
    // A hard black/white edge enlarged with Lanczos3 and Mitchell overshoots on both sides;
    // results stay within 0 .. 255 instead of wrapping.
    TRGBBitmap src;
    src.SetSize(8, 1);
    for (int x = 0; x < 8; ++x)
        std::fill_n(src.Pixel(x, 0), 3, x < 4 ? 0 : 255);
    for (int f : {TResampleFilter::rfLanczos3, TResampleFilter::rfMitchell}) {
        TRGBBitmap b = src;
        Resample(40, 1, f, b);
        EXPECT_EQ(b, ReferenceStretch(f, src, 40, 1));
        EXPECT_EQ(b.Pixel(0, 0)[0], 0);
        EXPECT_EQ(b.Pixel(39, 0)[0], 255);
        // Next to the edge: no wrap-around to bright or dark values.
        for (int x = 0; x < 16; ++x)
            EXPECT_LT(b.Pixel(x, 0)[0], 128) << x;
        for (int x = 24; x < 40; ++x)
            EXPECT_GT(b.Pixel(x, 0)[0], 128) << x;
    }
}

TEST(Resample, ZeroWeightSumShiftsTheChannelSum) {
    // Shrinking 1000 columns to 2 with the box: every weight is 256 / 999 < 0.5 and rounds to
    // 0, so both columns have no contributor; their sum 0 shifted right by 8 is black.
    TRGBBitmap b = RandomBitmap(1000, 2, 3);
    Resample(2, 2, TResampleFilter::rfBox, b);
    for (uint8_t v : b.Pixels)
        EXPECT_EQ(v, 0);
}

TEST(Resample, EmptySizes) {
    TRGBBitmap b = RandomBitmap(4, 4, 5);
    Resample(0, 3, TResampleFilter::rfLanczos3, b);
    EXPECT_EQ(b.Width, 0);
    EXPECT_EQ(b.Height, 3);
    EXPECT_TRUE(b.Empty());
    TRGBBitmap empty;
    Resample(3, 2, TResampleFilter::rfBox, empty);
    EXPECT_EQ(empty.Width, 3);
    EXPECT_EQ(empty.Height, 2);
    for (uint8_t v : empty.Pixels)
        EXPECT_EQ(v, 0);
    // Stretch leaves the target alone when the source is empty.
    TRGBBitmap target = RandomBitmap(2, 2, 6), before = target;
    Stretch(TResampleFilter::rfBox, 0, TRGBBitmap{}, target);
    EXPECT_EQ(target, before);
}

TEST(Resample, ZoomOfACardSizedPicture) {
    // 300 x 420 at zoom 15 is 450 x 630; the thumbnail size is 120 x 166.
    const TRGBBitmap src = RandomBitmap(300, 420, 7);
    TRGBBitmap big = src, small = src;
    Resample(450, 630, TResampleFilter::rfLanczos3, big);
    EXPECT_EQ(big, ReferenceStretch(TResampleFilter::rfLanczos3, src, 450, 630));
    Resample(120, 166, TResampleFilter::rfLanczos3, small);
    EXPECT_EQ(small, ReferenceStretch(TResampleFilter::rfLanczos3, src, 120, 166));
}

// ---- binary PPM pictures

TEST(Ppm, HostileHeadersAreRefusedBeforeAnyCopy) {
    struct TCase {
        const char *Name;
        std::string Bytes;
        const char *Message;
    };
    const std::string body(64, 'A');
    const TCase cases[] = {
        // width x height x 3 overflows 64 bits: the sides alone are too large.
        {"overflowing product", "P6\n8589934593 8947848534\n255\n" + body, "too large"},
        {"side past the limit", "P6\n16777217 1\n255\n" + body, "too large"},
        {"many digits", "P6\n" + std::string(40, '9') + " 1\n255\n" + body, "too large"},
        {"more pixels than bytes", "P6\n5 5\n255\n" + body, "truncated"},
        {"no size", "P6\n\n", "Not a binary PPM"},
        {"other maximum", "P6\n1 1\n65535\n" + body, "maximum value"},
        {"other magic", "P3\n1 1\n255\n" + body, "Not a binary PPM"},
    };
    for (const TCase &c : cases) {
        const std::string message = testfix::ErrorOf([&] { DecodePpm(c.Bytes, "in.ppm"); });
        EXPECT_NE(message.find(c.Message), std::string::npos) << c.Name << ": " << message;
        EXPECT_NE(message.find("in.ppm"), std::string::npos) << c.Name;
    }
}

TEST(Ppm, RegressionFixtureIsRefused) {
    const std::string bytes = ReadFileBytes(TW_FIXTURES "/hostile/ppm_size_overflow.ppm");
    EXPECT_NE(testfix::ErrorOf([&] { DecodePpm(bytes, "f"); }).find("too large"),
              std::string::npos);
}

TEST(Ppm, RoundTripIncludingEmptyPictures) {
    // A zero size resamples to an empty picture that the reader takes back.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{0, 0}, std::pair{0, 4}, std::pair{5, 0}}) {
        TRGBBitmap b = RandomBitmap(4, 3, 11);
        Resample(w, h, TResampleFilter::rfLanczos3, b);
        const TRGBBitmap back = DecodePpm(EncodePpm(b), "b.ppm");
        EXPECT_EQ(back, b) << w << "x" << h;
        EXPECT_EQ(back.Width, w);
        EXPECT_EQ(back.Height, h);
    }
    // Comments and any white space between the header fields.
    const TRGBBitmap c = DecodePpm(std::string("P6 # c\n1\t1 255\n") + "abc", "c.ppm");
    ASSERT_EQ(c.Width, 1);
    EXPECT_EQ(c.Pixels, (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST(Resample, ZeroSizesFillNothing) {
    // Filling a bitmap without pixels touches no memory (it has no buffer at all).
    TRGBBitmap empty;
    empty.Fill(1, 1, 1);
    empty.Fill(1, 2, 3);
    EXPECT_TRUE(empty.Pixels.empty());
    TRGBBitmap b = RandomBitmap(2, 2, 3);
    Resample(0, 0, TResampleFilter::rfBox, b);
    EXPECT_TRUE(b.Empty());
    EXPECT_TRUE(b.Pixels.empty());
}
