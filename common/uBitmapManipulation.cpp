#include "uBitmapManipulation.h"

#include "uAppMethods.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <immintrin.h>
#define TW_RESAMPLE_SSE2 1
#endif

namespace {

constexpr double kPi = std::numbers::pi;

double Sinc(double x) {
    if (x == 0)
        return 1;
    x *= kPi;
    return std::sin(x) / x;
}

// Division of a channel sum by the weight sum, truncated towards zero and clamped to a
// byte; a zero weight sum shifts the sum right by 8 bits as an unsigned value.
inline uint8_t DivideAndClamp(int32_t sum, int32_t weightSum) {
    if (weightSum == 0) {
        uint32_t v = static_cast<uint32_t>(sum) >> 8;
        return static_cast<uint8_t>(v > 255 ? 255 : v);
    }
    int64_t q = static_cast<int64_t>(sum) / weightSum;
    return static_cast<uint8_t>(q < 0 ? 0 : (q > 255 ? 255 : q));
}

// For weight sums 1 to 8192, floor((n + 0.5) * (1 / d)) in single precision equals the
// integer quotient n / d for every n whose quotient lies in 0 .. 255, and stays on the
// right side of 0 and 255 otherwise, so the saturating conversion gives the clamped result.
constexpr int32_t kFastDivideLimit = 8192;

} // namespace

double ResampleFilterValue(int filterIndex, double t) {
    const double a = std::fabs(t);
    switch (filterIndex) {
    case TResampleFilter::rfBox:
        return (t > -0.5 && t <= 0.5) ? 1.0 : 0.0;
    case TResampleFilter::rfTriangle:
        return a < 1 ? 1 - a : 0.0;
    case TResampleFilter::rfHermite:
        return a < 1 ? (2 * a - 3) * a * a + 1 : 0.0;
    case TResampleFilter::rfBell:
        if (a < 0.5)
            return 0.75 - a * a;
        if (a < 1.5)
            return 0.5 * (a - 1.5) * (a - 1.5);
        return 0.0;
    case TResampleFilter::rfBSpline:
        if (a < 1)
            return a * a * a / 2 - a * a + 2.0 / 3.0;
        if (a < 2)
            return (2 - a) * (2 - a) * (2 - a) / 6;
        return 0.0;
    case TResampleFilter::rfLanczos3:
        return a < 3 ? Sinc(a) * Sinc(a / 3) : 0.0;
    case TResampleFilter::rfMitchell:
        if (a < 1)
            return (7 * a * a * a - 12 * a * a + 16.0 / 3.0) / 6;
        if (a < 2)
            return (-7.0 / 3.0 * a * a * a + 12 * a * a - 20 * a + 32.0 / 3.0) / 6;
        return 0.0;
    default:
        throw EAppError("Unknown resampling filter");
    }
}

double ResampleFilterSupport(int filterIndex) {
    static const double kSupport[kResampleFilterCount] = {0.5, 1.0, 1.0, 1.5, 2.0, 3.0, 2.0};
    if (filterIndex < 0 || filterIndex >= kResampleFilterCount)
        throw EAppError("Unknown resampling filter");
    return kSupport[filterIndex];
}

int MirrorResampleIndex(int j, int size) {
    // Reflect until inside: a filter wider than a tiny picture reaches beyond one
    // reflection, and no pixel outside the source may ever be read.
    while (j < 0 || j >= size) {
        if (j < 0)
            j = -j;
        else
            j = 2 * size - 1 - j;
    }
    return j;
}

float ResampleScale(int outputSize, int inputSize) {
    // A single source or target sample scales by the plain ratio; otherwise the end samples
    // of both sides are aligned. (The aligned form would give a zero scale for a single
    // target sample and divide by it.)
    if (inputSize == 1 || outputSize == 1)
        return static_cast<float>(outputSize) / static_cast<float>(inputSize);
    return static_cast<float>(outputSize - 1) / static_cast<float>(inputSize - 1);
}

namespace {

// The window of input samples of output sample i, before mirroring: first index and the
// rounded weight of every index of the window, zeros included.
void ContributorWindow(int i, float scale, int filterIndex, double radius, int &first,
                       std::vector<int32_t> &weights) {
    weights.clear();
    const float center = static_cast<float>(i) / scale;
    if (scale >= 1) {
        const int left = static_cast<int>(std::floor(center - radius));
        const int right = static_cast<int>(std::ceil(center + radius));
        first = left;
        for (int j = left; j <= right; ++j) {
            const double w = ResampleFilterValue(filterIndex, static_cast<double>(center) - j);
            weights.push_back(static_cast<int32_t>(std::nearbyint(w * 256.0)));
        }
    } else {
        const float width = static_cast<float>(radius / scale);
        const int left = static_cast<int>(std::floor(center - width));
        const int right = static_cast<int>(std::ceil(center + width));
        first = left;
        for (int j = left; j <= right; ++j) {
            const double w =
                static_cast<double>(scale) *
                ResampleFilterValue(filterIndex,
                                    static_cast<double>(scale) * (static_cast<double>(center) - j));
            weights.push_back(static_cast<int32_t>(std::nearbyint(w * 256.0)));
        }
    }
}

int32_t PackWeights(int32_t w0, int32_t w1) {
    return static_cast<int32_t>((static_cast<uint32_t>(w1) << 16) |
                                (static_cast<uint32_t>(w0) & 0xFFFFu));
}

// Largest window handled as one consecutive run of input samples.
constexpr int kMaxWindow = 64;

} // namespace

std::vector<std::vector<TResampleContributor>> BuildResampleContributors(int outputSize,
                                                                         int inputSize, float scale,
                                                                         int filterIndex,
                                                                         double radius) {
    std::vector<std::vector<TResampleContributor>> lists(
        static_cast<size_t>(std::max(outputSize, 0)));
    if (inputSize <= 0)
        return lists;
    std::vector<int32_t> weights;
    for (int i = 0; i < outputSize; ++i) {
        int first = 0;
        ContributorWindow(i, scale, filterIndex, radius, first, weights);
        auto &list = lists[static_cast<size_t>(i)];
        for (size_t k = 0; k < weights.size(); ++k)
            if (weights[k] != 0)
                list.push_back(
                    {MirrorResampleIndex(first + static_cast<int>(k), inputSize), weights[k]});
    }
    return lists;
}

// ---------------------------------------------------------------------------------------
// TResampler
//
// Both passes use 16-bit multiply-add of two inputs at a time (pixel bytes widened to 16
// bits, weights within +-256), summing into 32-bit lanes: the same integer sums as one
// multiply-add per contributor. The division by the weight sum uses the reciprocal in
// single precision where that is exact (see kFastDivideLimit), else integer division.

void TResampler::BuildGroups(TPassPlan &plan, int outputSize, int indexScale,
                             const std::vector<std::vector<int32_t>> &windows) {
    const int pairs = plan.Window / 2;
    plan.GroupPairs = 0;
    plan.GroupBase.clear();
    plan.GroupWeights.clear();
    plan.GroupFallback.clear();
    plan.GroupMasks.clear();
    plan.GroupReciprocal.clear();
    plan.GroupHalfReciprocal.clear();
    if (indexScale != 3 || pairs < 2 || pairs > 4 || outputSize <= 0)
        return;
    const size_t bytes = static_cast<size_t>(outputSize) * 3;
    const size_t groups = (bytes + 15) / 16 * 4;
    const size_t p = static_cast<size_t>(pairs);
    plan.GroupBase.assign(groups, 0);
    plan.GroupWeights.assign(groups * p * 4, 0);
    plan.GroupMasks.assign(groups * p * 16, -1);
    plan.GroupReciprocal.assign(groups * 4, 0.0f);
    plan.GroupHalfReciprocal.assign(groups * 4, 0.0f);
    std::vector<uint8_t> fallback(static_cast<size_t>(outputSize), 0);
    for (size_t g = 0; g < groups; ++g) {
        const size_t firstPixel = 4 * g / 3;
        if (firstPixel >= static_cast<size_t>(outputSize))
            continue; // past the row: zero weights
        const int32_t base = plan.WindowStart[firstPixel];
        bool usable = true;
        for (size_t t = 0; t < 4 && usable; ++t) {
            const size_t b = 4 * g + t, x = b / 3;
            if (x >= static_cast<size_t>(outputSize))
                break;
            if (plan.WindowStart[x] < 0 || !plan.FastDivide[x] || base < 0) {
                usable = false;
                break;
            }
            const auto &w = windows[x];
            for (size_t k = 0; k < p && usable; ++k)
                for (size_t e = 0; e < 2; ++e) {
                    if (2 * k + e >= w.size() || w[2 * k + e] == 0)
                        continue; // read as 0
                    const int32_t at = plan.WindowStart[x] - base +
                                       static_cast<int32_t>((2 * k + e) * 3 + b % 3) -
                                       12 * static_cast<int32_t>(k / 2);
                    if (at < 0 || at >= 16) {
                        usable = false;
                        break;
                    }
                    plan.GroupMasks[(g * p + k) * 16 + 4 * t + 2 * e] = static_cast<int8_t>(at);
                }
            if (!usable)
                break;
            for (size_t k = 0; k < p; ++k) {
                const int32_t w0 = 2 * k < w.size() ? w[2 * k] : 0;
                const int32_t w1 = 2 * k + 1 < w.size() ? w[2 * k + 1] : 0;
                plan.GroupWeights[(g * p + k) * 4 + t] = PackWeights(w0, w1);
            }
            plan.GroupReciprocal[g * 4 + t] = plan.Reciprocal[x];
            plan.GroupHalfReciprocal[g * 4 + t] = plan.HalfReciprocal[x];
        }
        if (usable) {
            plan.GroupBase[g] = base;
            continue;
        }
        std::fill_n(plan.GroupMasks.begin() + static_cast<long>(g * p * 16), p * 16, -1);
        std::fill_n(plan.GroupWeights.begin() + static_cast<long>(g * p * 4), p * 4, 0);
        std::fill_n(plan.GroupReciprocal.begin() + static_cast<long>(g * 4), 4, 0.0f);
        std::fill_n(plan.GroupHalfReciprocal.begin() + static_cast<long>(g * 4), 4, 0.0f);
        for (size_t b = 4 * g; b < 4 * g + 4 && b / 3 < static_cast<size_t>(outputSize); ++b)
            fallback[b / 3] = 1;
    }
    for (int x = 0; x < outputSize; ++x)
        if (fallback[static_cast<size_t>(x)])
            plan.GroupFallback.push_back(x);
    plan.GroupPairs = pairs;
}

void TResampler::BuildPlan(TPassPlan &plan, int outputSize, int inputSize, int filterIndex,
                           double radius, int indexScale) {
    if (plan.OutputSize == outputSize && plan.InputSize == inputSize &&
        plan.Filter == filterIndex && plan.Radius == radius && plan.IndexScale == indexScale &&
        plan.IntegerDivisionOnly == Options.IntegerDivisionOnly)
        return;
    plan.OutputSize = -1; // incomplete until the end
    const float scale = ResampleScale(outputSize, inputSize);
    const size_t n = static_cast<size_t>(outputSize);
    std::vector<std::vector<TResampleContributor>> lists(n);
    std::vector<int32_t> windowFirst(n), weights;
    std::vector<std::vector<int32_t>> windows(n);
    size_t maxList = 1, maxWindow = 0;
    bool windowsUsable = indexScale == 3;
    for (size_t i = 0; i < n; ++i) {
        int first = 0;
        ContributorWindow(static_cast<int>(i), scale, filterIndex, radius, first, weights);
        for (size_t k = 0; k < weights.size(); ++k)
            if (weights[k] != 0)
                lists[i].push_back(
                    {MirrorResampleIndex(first + static_cast<int>(k), inputSize), weights[k]});
        maxList = std::max(maxList, lists[i].size());
        // Zero weights at either end of the window add nothing: the window is cut to its
        // first and last non-zero weight (an all-zero window takes the pairs).
        const auto nonZero = [](int32_t w) { return w != 0; };
        const auto head = std::find_if(weights.begin(), weights.end(), nonZero);
        const auto tail = std::find_if(weights.rbegin(), weights.rend(), nonZero).base();
        if (head >= tail)
            weights.clear();
        else {
            first += static_cast<int>(head - weights.begin());
            weights.erase(tail, weights.end());
            weights.erase(weights.begin(), head);
        }
        const bool inside =
            !weights.empty() && first >= 0 && first + static_cast<int>(weights.size()) <= inputSize;
        windowFirst[i] = inside ? first : -1;
        if (inside) {
            maxWindow = std::max(maxWindow, weights.size());
            windows[i] = weights;
        }
    }
    if (maxWindow > static_cast<size_t>(kMaxWindow))
        windowsUsable = false;

    plan.Pairs = static_cast<int>((maxList + 1) / 2);
    const size_t pairs = static_cast<size_t>(plan.Pairs);
    plan.Offset0.assign(n * pairs, 0);
    plan.Offset1.assign(n * pairs, 0);
    plan.Weight0.assign(n * pairs, 0);
    plan.Weight1.assign(n * pairs, 0);
    plan.WeightLanes.assign(n * pairs * 4, 0);
    plan.WeightSum.assign(n, 0);
    plan.Reciprocal.assign(n, 0.0f);
    plan.HalfReciprocal.assign(n, 0.0f);
    plan.FastDivide.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const auto &list = lists[i];
        int32_t sum = 0;
        for (const auto &c : list)
            sum += c.Weight;
        plan.WeightSum[i] = sum;
        plan.FastDivide[i] = !Options.IntegerDivisionOnly && sum >= 1 && sum <= kFastDivideLimit;
        plan.Reciprocal[i] = sum != 0 ? 1.0f / static_cast<float>(sum) : 0.0f;
        plan.HalfReciprocal[i] = 0.5f * plan.Reciprocal[i];
        // Unused places keep a valid input (the first contributor, or input 0) at weight 0.
        const int32_t filler = list.empty() ? 0 : list[0].Index;
        for (size_t q = 0; q < pairs; ++q) {
            const size_t k = 2 * q;
            const TResampleContributor a =
                k < list.size() ? list[k] : TResampleContributor{filler, 0};
            const TResampleContributor b =
                k + 1 < list.size() ? list[k + 1] : TResampleContributor{filler, 0};
            const size_t at = i * pairs + q;
            plan.Offset0[at] = a.Index * indexScale;
            plan.Offset1[at] = b.Index * indexScale;
            plan.Weight0[at] = a.Weight;
            plan.Weight1[at] = b.Weight;
            std::fill_n(plan.WeightLanes.begin() + static_cast<long>(at * 4), 4,
                        PackWeights(a.Weight, b.Weight));
        }
    }

    plan.Window = windowsUsable ? static_cast<int>((maxWindow + 1) / 2 * 2) : 0;
    const size_t window = static_cast<size_t>(plan.Window);
    // Samples whose window reaches past an edge: their mirrored inputs are folded into a
    // window of the common size inside the source (the weights of an input met twice
    // added), so that they take the window way too. The window ends inside the row, so it is
    // read no further than the others.
    // A window shorter than the common size is read to the common size: one that would then
    // reach past the end starts earlier instead, zero weights put in front.
    for (size_t i = 0; i < n && window > 0; ++i) {
        if (windowFirst[i] < 0 || windowFirst[i] + static_cast<int>(window) <= inputSize)
            continue;
        if (static_cast<size_t>(inputSize) < window) {
            windowFirst[i] = -1;
            continue;
        }
        const int start = inputSize - static_cast<int>(window);
        windows[i].insert(windows[i].begin(), static_cast<size_t>(windowFirst[i] - start), 0);
        windowFirst[i] = start;
    }
    if (window > 0 && static_cast<size_t>(inputSize) >= window) {
        const int size = static_cast<int>(window);
        for (size_t i = 0; i < n; ++i) {
            if (windowFirst[i] >= 0 || lists[i].empty())
                continue;
            int low = inputSize, high = -1;
            for (const auto &c : lists[i]) {
                low = std::min(low, c.Index);
                high = std::max(high, c.Index);
            }
            const int start = std::min(low, inputSize - size);
            if (high - start >= size)
                continue;
            std::vector<int32_t> folded(window, 0);
            for (const auto &c : lists[i])
                folded[static_cast<size_t>(c.Index - start)] += c.Weight;
            // Each weight is one 16-bit half of a multiply-add.
            if (std::any_of(folded.begin(), folded.end(),
                            [](int32_t w) { return w < -32768 || w > 32767; }))
                continue;
            windowFirst[i] = start;
            windows[i] = std::move(folded);
        }
    }
    plan.WindowStart.assign(n, -1);
    plan.WindowLanes.assign(n * (window / 2) * 4, 0);
    if (window > 0) {
        for (size_t i = 0; i < n; ++i) {
            if (windowFirst[i] < 0)
                continue;
            plan.WindowStart[i] = windowFirst[i] * indexScale;
            const auto &w = windows[i];
            for (size_t t = 0; t < window / 2; ++t) {
                const int32_t w0 = 2 * t < w.size() ? w[2 * t] : 0;
                const int32_t w1 = 2 * t + 1 < w.size() ? w[2 * t + 1] : 0;
                std::fill_n(plan.WindowLanes.begin() +
                                static_cast<long>((i * (window / 2) + t) * 4),
                            4, PackWeights(w0, w1));
            }
        }
    }
    BuildGroups(plan, outputSize, indexScale, windows);
    plan.OutputSize = outputSize;
    plan.InputSize = inputSize;
    plan.Filter = filterIndex;
    plan.Radius = radius;
    plan.IndexScale = indexScale;
    plan.IntegerDivisionOnly = Options.IntegerDivisionOnly;
}

namespace {

// The pass inputs, taken out of the plan so that the hot loops see plain pointers.
struct TPassArrays {
    int Pairs, Window;
    const int32_t *Offset0, *Offset1, *Weight0, *Weight1, *WeightLanes, *WeightSum;
    const float *Reciprocal, *HalfReciprocal;
    const uint8_t *FastDivide;
    const int32_t *WindowStart, *WindowLanes;
};

#if TW_RESAMPLE_SSE2

// Byte shuffles that take pixels 0 and 1 (first) or 2 and 3 (second) of four consecutive
// RGB pixels to 16-bit pairs r0 r1, g0 g1, b0 b1, 0 0 for a multiply-add with two weights.
alignas(16) constexpr int8_t kPairShuffles[2][16] = {
    {0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1},
    {6, -1, 9, -1, 7, -1, 10, -1, 8, -1, 11, -1, -1, -1, -1, -1}};

inline __m128i PairShuffle(int which) {
    return _mm_load_si128(reinterpret_cast<const __m128i *>(kPairShuffles[which]));
}

inline __m128i Load4(const uint8_t *p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

inline __m128i Load8(const uint8_t *p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p));
}

// Sums of one output pixel (r, g, b, unused) from the contributor pairs.
inline __m128i PixelSumsFromPairs(const uint8_t *row, const TPassArrays &a, size_t at) {
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = zero;
    for (int p = 0; p < a.Pairs; ++p, ++at) {
        __m128i ab = _mm_unpacklo_epi8(Load4(row + a.Offset0[at]), Load4(row + a.Offset1[at]));
        ab = _mm_unpacklo_epi8(ab, zero); // r0 r1 g0 g1 b0 b1 x0 x1 as 16-bit values
        acc =
            _mm_add_epi32(acc, _mm_madd_epi16(ab, _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                                                      a.WeightLanes + at * 4))));
    }
    return acc;
}

// Divides and stores one pixel's sums as 4 bytes at out (the fourth byte is overwritten by
// the next pixel or lies in the padding).
inline void StorePixel(__m128i acc, const TPassArrays &a, size_t x, uint8_t *out) {
    if (a.FastDivide[x]) {
        __m128 f = _mm_add_ps(_mm_cvtepi32_ps(acc), _mm_set1_ps(0.5f));
        f = _mm_mul_ps(f, _mm_set1_ps(a.Reciprocal[x]));
        __m128i q = _mm_cvttps_epi32(f);
        q = _mm_packs_epi32(q, q);
        q = _mm_packus_epi16(q, q);
        const int32_t v = _mm_cvtsi128_si32(q);
        std::memcpy(out, &v, 4);
    } else {
        alignas(16) int32_t s[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(s), acc);
        out[0] = DivideAndClamp(s[0], a.WeightSum[x]);
        out[1] = DivideAndClamp(s[1], a.WeightSum[x]);
        out[2] = DivideAndClamp(s[2], a.WeightSum[x]);
    }
}

void HorizontalRowSse2(const uint8_t *row, uint8_t *out, int newWidth, const TPassArrays &a) {
    for (int x = 0; x < newWidth; ++x) {
        const size_t ux = static_cast<size_t>(x);
        StorePixel(PixelSumsFromPairs(row, a, ux * static_cast<size_t>(a.Pairs)), a, ux,
                   out + ux * 3);
    }
}

// Pixels whose inputs are a consecutive window take 4 input pixels per 16-byte load and
// rearrange them with byte shuffles instead of loading every input pixel on its own.
__attribute__((target("ssse3"))) inline __m128i PixelSumsSsse3(const uint8_t *row, size_t ux,
                                                               const TPassArrays &a) {
    const __m128i mask01 = PairShuffle(0), mask23 = PairShuffle(1);
    const size_t halfWindow = static_cast<size_t>(a.Window / 2);
    const int32_t start = a.WindowStart[ux];
    __m128i acc;
    if (start >= 0) {
        acc = _mm_setzero_si128();
        const __m128i *w = reinterpret_cast<const __m128i *>(a.WindowLanes + ux * halfWindow * 4);
        const uint8_t *p = row + start;
        int k = 0;
        for (; k + 4 <= a.Window; k += 4, p += 12, w += 2) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            acc =
                _mm_add_epi32(acc, _mm_madd_epi16(_mm_shuffle_epi8(v, mask01), _mm_loadu_si128(w)));
            acc = _mm_add_epi32(
                acc, _mm_madd_epi16(_mm_shuffle_epi8(v, mask23), _mm_loadu_si128(w + 1)));
        }
        if (k < a.Window) // the last two pixels: 8 bytes read for their 6
            acc = _mm_add_epi32(
                acc, _mm_madd_epi16(_mm_shuffle_epi8(Load8(p), mask01), _mm_loadu_si128(w)));
    } else {
        acc = PixelSumsFromPairs(row, a, ux * static_cast<size_t>(a.Pairs));
    }
    return acc;
}

__attribute__((target("ssse3"))) inline void HorizontalPixelSsse3(const uint8_t *row, uint8_t *out,
                                                                  size_t ux, const TPassArrays &a) {
    StorePixel(PixelSumsSsse3(row, ux, a), a, ux, out + ux * 3);
}

// The same storing exactly the pixel's 3 bytes.
__attribute__((target("ssse3"))) void HorizontalPixelExactSsse3(const uint8_t *row, uint8_t *out,
                                                                size_t ux, const TPassArrays &a) {
    uint8_t pixel[4];
    StorePixel(PixelSumsSsse3(row, ux, a), a, ux, pixel);
    std::memcpy(out + ux * 3, pixel, 3);
}

__attribute__((target("ssse3"))) void HorizontalRowSsse3(const uint8_t *row, uint8_t *out,
                                                         int newWidth, const TPassArrays &a) {
    for (int x = 0; x < newWidth; ++x)
        HorizontalPixelSsse3(row, out, static_cast<size_t>(x), a);
}

// The quotients of StorePixel through a fused multiply-add: (sum + 0.5) * r computed as
// sum * r + 0.5 * r, which rounds once to the same value, since sum + 0.5 and 0.5 * r are
// exact in single precision.
__attribute__((target("avx2,fma"))) inline __m256i QuotientFma(__m256i sums, __m256 reciprocal,
                                                               __m256 halfReciprocal) {
    return _mm256_cvttps_epi32(
        _mm256_fmadd_ps(_mm256_cvtepi32_ps(sums), reciprocal, halfReciprocal));
}

// The shuffles of PairShuffle in both 128-bit lanes.
__attribute__((target("avx2,fma"))) inline __m256i PairShuffleAvx2(int which) {
    return _mm256_broadcastsi128_si256(PairShuffle(which));
}

__attribute__((target("avx2,fma"))) inline __m256i Load2x128(const void *low, const void *high) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(static_cast<const __m128i *>(low))),
        _mm_loadu_si128(static_cast<const __m128i *>(high)), 1);
}

// 8 bytes from each address, one in each 128-bit lane.
__attribute__((target("avx2,fma"))) inline __m256i Load2x64(const uint8_t *low,
                                                            const uint8_t *high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load8(low)), Load8(high), 1);
}

// The same with two output pixels at a time, one in each 128-bit lane: the window loads,
// shuffles, multiplications and the division of both pixels go through one 256-bit
// instruction each. Pixels without a window or with the integer division, and a last odd
// pixel, take the 128-bit way, which computes the same.
__attribute__((target("avx2,fma"))) void HorizontalRowAvx2(const uint8_t *row, uint8_t *out,
                                                           int newWidth, const TPassArrays &a) {
    const __m256i mask01 = PairShuffleAvx2(0), mask23 = PairShuffleAvx2(1);
    const size_t lanesPerPixel = static_cast<size_t>(a.Window / 2) * 4;
    const size_t width = static_cast<size_t>(newWidth);
    size_t ux = 0;
    for (; ux + 1 < width; ux += 2) {
        const int32_t start0 = a.WindowStart[ux], start1 = a.WindowStart[ux + 1];
        if (start0 < 0 || start1 < 0 || !a.FastDivide[ux] || !a.FastDivide[ux + 1]) {
            HorizontalPixelSsse3(row, out, ux, a);
            HorizontalPixelSsse3(row, out, ux + 1, a);
            continue;
        }
        __m256i acc = _mm256_setzero_si256();
        const int32_t *w0 = a.WindowLanes + ux * lanesPerPixel;
        const int32_t *w1 = w0 + lanesPerPixel;
        const uint8_t *p0 = row + start0, *p1 = row + start1;
        int k = 0;
        for (; k + 4 <= a.Window; k += 4, p0 += 12, p1 += 12, w0 += 8, w1 += 8) {
            const __m256i v = Load2x128(p0, p1);
            acc = _mm256_add_epi32(
                acc, _mm256_madd_epi16(_mm256_shuffle_epi8(v, mask01), Load2x128(w0, w1)));
            acc = _mm256_add_epi32(
                acc, _mm256_madd_epi16(_mm256_shuffle_epi8(v, mask23), Load2x128(w0 + 4, w1 + 4)));
        }
        if (k < a.Window)
            acc = _mm256_add_epi32(acc,
                                   _mm256_madd_epi16(_mm256_shuffle_epi8(Load2x64(p0, p1), mask01),
                                                     Load2x128(w0, w1)));
        const __m256 reciprocal =
            _mm256_setr_m128(_mm_set1_ps(a.Reciprocal[ux]), _mm_set1_ps(a.Reciprocal[ux + 1]));
        const __m256 halfReciprocal = _mm256_setr_m128(_mm_set1_ps(a.HalfReciprocal[ux]),
                                                       _mm_set1_ps(a.HalfReciprocal[ux + 1]));
        __m256i q = QuotientFma(acc, reciprocal, halfReciprocal);
        q = _mm256_packs_epi32(q, q);
        q = _mm256_packus_epi16(q, q);
        // Each pixel is stored as 4 bytes; the second overwrites the first one's fourth.
        const int32_t first = _mm256_cvtsi256_si32(q), second = _mm256_extract_epi32(q, 4);
        std::memcpy(out + ux * 3, &first, 4);
        std::memcpy(out + ux * 3 + 3, &second, 4);
    }
    if (ux < width)
        HorizontalPixelSsse3(row, out, ux, a);
}

// The sums of output pixel ux in four rows, two rows in each 256-bit register (one row per
// 128-bit lane): the weights of the pixel are loaded once for the four rows.
// kWindow is the window when known at compile time (the loop is then unrolled), else 0.
template <int kWindow>
__attribute__((target("avx2,fma"), always_inline)) inline void
PixelSums4Avx2(const uint8_t *r0, const uint8_t *r1, const uint8_t *r2, const uint8_t *r3,
               size_t at, const __m128i *w, int window, __m256i mask01, __m256i mask23,
               __m256i &acc01, __m256i &acc23) {
    if constexpr (kWindow > 0)
        window = kWindow;
    acc01 = _mm256_setzero_si256();
    acc23 = _mm256_setzero_si256();
    int k = 0;
#pragma GCC unroll 4
    for (; k + 4 <= window; k += 4, at += 12, w += 2) {
        const __m256i wa = _mm256_broadcastsi128_si256(_mm_loadu_si128(w));
        const __m256i wb = _mm256_broadcastsi128_si256(_mm_loadu_si128(w + 1));
        const __m256i v01 = Load2x128(r0 + at, r1 + at);
        const __m256i v23 = Load2x128(r2 + at, r3 + at);
        acc01 = _mm256_add_epi32(acc01, _mm256_madd_epi16(_mm256_shuffle_epi8(v01, mask01), wa));
        acc23 = _mm256_add_epi32(acc23, _mm256_madd_epi16(_mm256_shuffle_epi8(v23, mask01), wa));
        acc01 = _mm256_add_epi32(acc01, _mm256_madd_epi16(_mm256_shuffle_epi8(v01, mask23), wb));
        acc23 = _mm256_add_epi32(acc23, _mm256_madd_epi16(_mm256_shuffle_epi8(v23, mask23), wb));
    }
    if (k < window) { // the last two pixels: 8 bytes read for their 6
        const __m256i wa = _mm256_broadcastsi128_si256(_mm_loadu_si128(w));
        const __m256i v01 = Load2x64(r0 + at, r1 + at);
        const __m256i v23 = Load2x64(r2 + at, r3 + at);
        acc01 = _mm256_add_epi32(acc01, _mm256_madd_epi16(_mm256_shuffle_epi8(v01, mask01), wa));
        acc23 = _mm256_add_epi32(acc23, _mm256_madd_epi16(_mm256_shuffle_epi8(v23, mask01), wa));
    }
}

// Four rows at a time, so that the pass does about the work per output byte of the second
// pass. Runs of four output pixels with a window and the fast division are divided together
// and stored as 12 bytes a row (16-byte stores, the last 4 bytes overwritten by the next
// pixels or falling in the row padding). Other pixels go one at a time; those without a
// window or with the integer division take the 128-bit way, which computes the same.
// kWindow as for PixelSums4Avx2.
template <int kWindow>
__attribute__((target("avx2,fma"))) void HorizontalRows4Avx2(const uint8_t *const rows[4],
                                                             uint8_t *const outs[4], int newWidth,
                                                             const TPassArrays &a) {
    // Everything the loop reads is held in locals: the byte stores may alias any memory, and
    // would otherwise make the compiler load the pointers again after every store.
    const uint8_t *const r0 = rows[0], *const r1 = rows[1], *const r2 = rows[2],
                         *const r3 = rows[3];
    uint8_t *const o0 = outs[0], *const o1 = outs[1], *const o2 = outs[2], *const o3 = outs[3];
    const int window = a.Window;
    const size_t lanesPerPixel = static_cast<size_t>(window / 2) * 4;
    const int32_t *const starts = a.WindowStart;
    const int32_t *const lanes = a.WindowLanes;
    const uint8_t *const fastDivide = a.FastDivide;
    const float *const reciprocals = a.Reciprocal;
    const float *const halfReciprocals = a.HalfReciprocal;
    const __m256i mask01 = PairShuffleAvx2(0), mask23 = PairShuffleAvx2(1);
    // Bytes 0-2, 4-6, 8-10 and 12-14 of each lane: four pixels of 4 bytes to 12 bytes.
    const __m256i compact = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    const size_t width = static_cast<size_t>(newWidth);
    auto usable = [&](size_t ux) { return starts[ux] >= 0 && fastDivide[ux]; };
    auto window4 = [&](size_t ux) {
        return reinterpret_cast<const __m128i *>(lanes + ux * lanesPerPixel);
    };
    size_t ux = 0;
    while (ux < width) {
        if (ux + 4 <= width && usable(ux) && usable(ux + 1) && usable(ux + 2) && usable(ux + 3)) {
            __m256i q01[4], q23[4];
#pragma GCC unroll 4
            for (size_t i = 0; i < 4; ++i) {
                __m256i acc01, acc23;
                PixelSums4Avx2<kWindow>(r0, r1, r2, r3, static_cast<size_t>(starts[ux + i]),
                                        window4(ux + i), window, mask01, mask23, acc01, acc23);
                const __m256 reciprocal = _mm256_set1_ps(reciprocals[ux + i]);
                const __m256 halfReciprocal = _mm256_set1_ps(halfReciprocals[ux + i]);
                q01[i] = QuotientFma(acc01, reciprocal, halfReciprocal);
                q23[i] = QuotientFma(acc23, reciprocal, halfReciprocal);
            }
            // Low lanes: rows 0 and 2, high lanes: rows 1 and 3, pixels in order.
            const __m256i b01 =
                _mm256_shuffle_epi8(_mm256_packus_epi16(_mm256_packs_epi32(q01[0], q01[1]),
                                                        _mm256_packs_epi32(q01[2], q01[3])),
                                    compact);
            const __m256i b23 =
                _mm256_shuffle_epi8(_mm256_packus_epi16(_mm256_packs_epi32(q23[0], q23[1]),
                                                        _mm256_packs_epi32(q23[2], q23[3])),
                                    compact);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o0 + ux * 3), _mm256_castsi256_si128(b01));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o1 + ux * 3),
                             _mm256_extracti128_si256(b01, 1));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o2 + ux * 3), _mm256_castsi256_si128(b23));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o3 + ux * 3),
                             _mm256_extracti128_si256(b23, 1));
            ux += 4;
            continue;
        }
        if (!usable(ux)) {
            HorizontalPixelSsse3(r0, o0, ux, a);
            HorizontalPixelSsse3(r1, o1, ux, a);
            HorizontalPixelSsse3(r2, o2, ux, a);
            HorizontalPixelSsse3(r3, o3, ux, a);
            ++ux;
            continue;
        }
        __m256i acc01, acc23;
        PixelSums4Avx2<kWindow>(r0, r1, r2, r3, static_cast<size_t>(starts[ux]), window4(ux),
                                window, mask01, mask23, acc01, acc23);
        const __m256 reciprocal = _mm256_set1_ps(reciprocals[ux]);
        const __m256 halfReciprocal = _mm256_set1_ps(halfReciprocals[ux]);
        // Low lane: row 0 then row 2; high lane: row 1 then row 3 (4 bytes a pixel). Each
        // pixel is stored as 4 bytes; the next pixel of its row overwrites the fourth.
        __m256i q = _mm256_packs_epi32(QuotientFma(acc01, reciprocal, halfReciprocal),
                                       QuotientFma(acc23, reciprocal, halfReciprocal));
        q = _mm256_packus_epi16(q, q);
        const int32_t p0 = _mm256_extract_epi32(q, 0), p2 = _mm256_extract_epi32(q, 1);
        const int32_t p1 = _mm256_extract_epi32(q, 4), p3 = _mm256_extract_epi32(q, 5);
        std::memcpy(o0 + ux * 3, &p0, 4);
        std::memcpy(o1 + ux * 3, &p1, 4);
        std::memcpy(o2 + ux * 3, &p2, 4);
        std::memcpy(o3 + ux * 3, &p3, 4);
        ++ux;
    }
}

// The group tables of a plan (see TPassPlan).
struct TGroupArrays {
    size_t Groups;
    const int32_t *Base, *Weights, *Fallback;
    size_t FallbackCount;
    const int8_t *Masks;
    const float *Reciprocal, *HalfReciprocal;
};

// Four rows at a time by groups of four output bytes, two rows in each 256-bit register (one
// per 128-bit lane): every 32-bit lane sums one output byte, so no lane is left idle, and
// four groups make 16 bytes of each row in order. The tables of a group serve the four
// rows. kPairs is the plan's GroupPairs. The pixels of the groups that could not be taken
// so are computed afterwards one at a time.
template <int kPairs>
__attribute__((target("avx2,fma"))) void
HorizontalGroups4Avx2(const uint8_t *const rows[4], uint8_t *const outs[4], const TGroupArrays &g,
                      const TPassArrays &a) {
    constexpr int kLoads = (kPairs + 1) / 2;
    const uint8_t *const r0 = rows[0], *const r1 = rows[1], *const r2 = rows[2],
                         *const r3 = rows[3];
    uint8_t *const o0 = outs[0], *const o1 = outs[1], *const o2 = outs[2], *const o3 = outs[3];
    const int32_t *const bases = g.Base;
    const __m128i *const masks = reinterpret_cast<const __m128i *>(g.Masks);
    const __m128i *const weights = reinterpret_cast<const __m128i *>(g.Weights);
    const __m128 *const reciprocals = reinterpret_cast<const __m128 *>(g.Reciprocal);
    const __m128 *const halfReciprocals = reinterpret_cast<const __m128 *>(g.HalfReciprocal);
    const size_t groups = g.Groups;
    for (size_t c = 0; c < groups; c += 4) {
        __m256i q01[4], q23[4];
#pragma GCC unroll 4
        for (size_t i = 0; i < 4; ++i) {
            const size_t group = c + i;
            const size_t at = static_cast<size_t>(bases[group]);
            __m256i v01[kLoads], v23[kLoads];
#pragma GCC unroll 2
            for (int j = 0; j < kLoads; ++j) {
                v01[j] = Load2x128(r0 + at + 12 * j, r1 + at + 12 * j);
                v23[j] = Load2x128(r2 + at + 12 * j, r3 + at + 12 * j);
            }
            __m256i acc01 = _mm256_setzero_si256(), acc23 = _mm256_setzero_si256();
#pragma GCC unroll 4
            for (int k = 0; k < kPairs; ++k) {
                const __m256i mask =
                    _mm256_broadcastsi128_si256(_mm_loadu_si128(masks + group * kPairs + k));
                const __m256i w =
                    _mm256_broadcastsi128_si256(_mm_loadu_si128(weights + group * kPairs + k));
                acc01 = _mm256_add_epi32(
                    acc01, _mm256_madd_epi16(_mm256_shuffle_epi8(v01[k / 2], mask), w));
                acc23 = _mm256_add_epi32(
                    acc23, _mm256_madd_epi16(_mm256_shuffle_epi8(v23[k / 2], mask), w));
            }
            const __m256 reciprocal = _mm256_broadcast_ps(reciprocals + group);
            const __m256 halfReciprocal = _mm256_broadcast_ps(halfReciprocals + group);
            q01[i] = QuotientFma(acc01, reciprocal, halfReciprocal);
            q23[i] = QuotientFma(acc23, reciprocal, halfReciprocal);
        }
        // Low lanes: rows 0 and 2, high lanes: rows 1 and 3, 16 bytes each in order.
        const __m256i b01 = _mm256_packus_epi16(_mm256_packs_epi32(q01[0], q01[1]),
                                                _mm256_packs_epi32(q01[2], q01[3]));
        const __m256i b23 = _mm256_packus_epi16(_mm256_packs_epi32(q23[0], q23[1]),
                                                _mm256_packs_epi32(q23[2], q23[3]));
        const size_t byte = 4 * c;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o0 + byte), _mm256_castsi256_si128(b01));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o1 + byte), _mm256_extracti128_si256(b01, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o2 + byte), _mm256_castsi256_si128(b23));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o3 + byte), _mm256_extracti128_si256(b23, 1));
    }
    for (size_t f = 0; f < g.FallbackCount; ++f) {
        const size_t ux = static_cast<size_t>(g.Fallback[f]);
        for (int r = 0; r < 4; ++r)
            HorizontalPixelExactSsse3(rows[r], outs[r], ux, a);
    }
}

__attribute__((target("avx2,fma"))) void
HorizontalGroups4Avx2(int pairs, const uint8_t *const rows[4], uint8_t *const outs[4],
                      const TGroupArrays &g, const TPassArrays &a) {
    switch (pairs) {
    case 2:
        return HorizontalGroups4Avx2<2>(rows, outs, g, a);
    case 3:
        return HorizontalGroups4Avx2<3>(rows, outs, g, a);
    default:
        return HorizontalGroups4Avx2<4>(rows, outs, g, a);
    }
}

// The four-row pass with the loop over the window unrolled for the usual windows (8 for
// enlargements with the widest filter, 4 and 12 for the others and small reductions).
__attribute__((target("avx2,fma"))) void HorizontalRows4Avx2(const uint8_t *const rows[4],
                                                             uint8_t *const outs[4], int newWidth,
                                                             const TPassArrays &a) {
    switch (a.Window) {
    case 4:
        return HorizontalRows4Avx2<4>(rows, outs, newWidth, a);
    case 6:
        return HorizontalRows4Avx2<6>(rows, outs, newWidth, a);
    case 8:
        return HorizontalRows4Avx2<8>(rows, outs, newWidth, a);
    case 12:
        return HorizontalRows4Avx2<12>(rows, outs, newWidth, a);
    default:
        return HorizontalRows4Avx2<0>(rows, outs, newWidth, a);
    }
}

// One output row of the second pass, 16 bytes at a time.
void VerticalRowSse2(const uint8_t *work, size_t stride, size_t bytes, size_t y, uint8_t *out,
                     const TPassArrays &a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 reciprocal = _mm_set1_ps(a.Reciprocal[y]);
    const bool fast = a.FastDivide[y];
    const size_t first = y * static_cast<size_t>(a.Pairs);
    for (size_t k = 0; k < bytes; k += 16) {
        __m128i a0 = zero, a1 = zero, a2 = zero, a3 = zero;
        for (size_t at = first; at < first + static_cast<size_t>(a.Pairs); ++at) {
            const __m128i w =
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(a.WeightLanes + at * 4));
            const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                work + stride * static_cast<size_t>(a.Offset0[at]) + k));
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                work + stride * static_cast<size_t>(a.Offset1[at]) + k));
            const __m128i lo = _mm_unpacklo_epi8(u, v);
            const __m128i hi = _mm_unpackhi_epi8(u, v);
            a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
            a1 = _mm_add_epi32(a1, _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
            a2 = _mm_add_epi32(a2, _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
            a3 = _mm_add_epi32(a3, _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
        }
        if (fast) {
            auto quotient = [&](__m128i s) {
                return _mm_cvttps_epi32(
                    _mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(s), half), reciprocal));
            };
            const __m128i q01 = _mm_packs_epi32(quotient(a0), quotient(a1));
            const __m128i q23 = _mm_packs_epi32(quotient(a2), quotient(a3));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_packus_epi16(q01, q23));
        } else {
            alignas(16) int32_t s[16];
            _mm_store_si128(reinterpret_cast<__m128i *>(s), a0);
            _mm_store_si128(reinterpret_cast<__m128i *>(s + 4), a1);
            _mm_store_si128(reinterpret_cast<__m128i *>(s + 8), a2);
            _mm_store_si128(reinterpret_cast<__m128i *>(s + 12), a3);
            for (size_t m = 0; m < 16; ++m)
                out[k + m] = DivideAndClamp(s[m], a.WeightSum[y]);
        }
    }
}

// The same with 32 bytes at a time. The in-lane unpacking and packing cancel out, so the
// bytes come back in order.
__attribute__((target("avx2,fma"))) void VerticalRowAvx2(const uint8_t *work, size_t stride,
                                                         size_t bytes, size_t y, uint8_t *out,
                                                         const TPassArrays &a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256 reciprocal = _mm256_set1_ps(a.Reciprocal[y]);
    const __m256 halfReciprocal = _mm256_set1_ps(a.HalfReciprocal[y]);
    const bool fast = a.FastDivide[y];
    const size_t first = y * static_cast<size_t>(a.Pairs);
    for (size_t k = 0; k < bytes; k += 32) {
        __m256i a0 = zero, a1 = zero, a2 = zero, a3 = zero;
        for (size_t at = first; at < first + static_cast<size_t>(a.Pairs); ++at) {
            const __m256i w = _mm256_broadcastsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(a.WeightLanes + at * 4)));
            const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(
                work + stride * static_cast<size_t>(a.Offset0[at]) + k));
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(
                work + stride * static_cast<size_t>(a.Offset1[at]) + k));
            const __m256i lo = _mm256_unpacklo_epi8(u, v);
            const __m256i hi = _mm256_unpackhi_epi8(u, v);
            a0 = _mm256_add_epi32(a0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), w));
            a1 = _mm256_add_epi32(a1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), w));
            a2 = _mm256_add_epi32(a2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), w));
            a3 = _mm256_add_epi32(a3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), w));
        }
        if (fast) {
            const __m256i q01 = _mm256_packs_epi32(QuotientFma(a0, reciprocal, halfReciprocal),
                                                   QuotientFma(a1, reciprocal, halfReciprocal));
            const __m256i q23 = _mm256_packs_epi32(QuotientFma(a2, reciprocal, halfReciprocal),
                                                   QuotientFma(a3, reciprocal, halfReciprocal));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k),
                                _mm256_packus_epi16(q01, q23));
        } else {
            // Lane order after the unpacking: a0 = bytes 0-3 and 16-19, a1 = 4-7 and 20-23,
            // a2 = 8-11 and 24-27, a3 = 12-15 and 28-31.
            alignas(32) int32_t s[4][8];
            _mm256_store_si256(reinterpret_cast<__m256i *>(s[0]), a0);
            _mm256_store_si256(reinterpret_cast<__m256i *>(s[1]), a1);
            _mm256_store_si256(reinterpret_cast<__m256i *>(s[2]), a2);
            _mm256_store_si256(reinterpret_cast<__m256i *>(s[3]), a3);
            for (size_t g = 0; g < 4; ++g)
                for (size_t m = 0; m < 4; ++m) {
                    out[k + g * 4 + m] = DivideAndClamp(s[g][m], a.WeightSum[y]);
                    out[k + 16 + g * 4 + m] = DivideAndClamp(s[g][4 + m], a.WeightSum[y]);
                }
        }
    }
}

// The same for the usual numbers of pairs (kPairs, known at compile time): the rows and
// weights of the output row are taken once, and the division uses QuotientFma.
template <int kPairs>
__attribute__((target("avx2,fma"))) void VerticalRowPairsAvx2(const uint8_t *work, size_t stride,
                                                              size_t bytes, size_t y, uint8_t *out,
                                                              const TPassArrays &a) {
    const uint8_t *u[kPairs], *v[kPairs];
    __m256i w[kPairs];
    const size_t first = y * static_cast<size_t>(kPairs);
    for (size_t p = 0; p < kPairs; ++p) {
        u[p] = work + stride * static_cast<size_t>(a.Offset0[first + p]);
        v[p] = work + stride * static_cast<size_t>(a.Offset1[first + p]);
        w[p] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(a.WeightLanes + (first + p) * 4)));
    }
    const __m256 reciprocal = _mm256_set1_ps(a.Reciprocal[y]);
    const __m256 halfReciprocal = _mm256_set1_ps(a.HalfReciprocal[y]);
    const __m256i zero = _mm256_setzero_si256();
    for (size_t k = 0; k < bytes; k += 32) {
        __m256i a0 = zero, a1 = zero, a2 = zero, a3 = zero;
#pragma GCC unroll 8
        for (size_t p = 0; p < kPairs; ++p) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(u[p] + k));
            const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(v[p] + k));
            const __m256i lo = _mm256_unpacklo_epi8(s, t);
            const __m256i hi = _mm256_unpackhi_epi8(s, t);
            a0 = _mm256_add_epi32(a0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), w[p]));
            a1 = _mm256_add_epi32(a1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), w[p]));
            a2 = _mm256_add_epi32(a2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), w[p]));
            a3 = _mm256_add_epi32(a3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), w[p]));
        }
        const __m256i q01 = _mm256_packs_epi32(QuotientFma(a0, reciprocal, halfReciprocal),
                                               QuotientFma(a1, reciprocal, halfReciprocal));
        const __m256i q23 = _mm256_packs_epi32(QuotientFma(a2, reciprocal, halfReciprocal),
                                               QuotientFma(a3, reciprocal, halfReciprocal));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k), _mm256_packus_epi16(q01, q23));
    }
}

// One output row of the second pass with 256-bit vectors.
__attribute__((target("avx2,fma"))) void VerticalRowBestAvx2(const uint8_t *work, size_t stride,
                                                             size_t bytes, size_t y, uint8_t *out,
                                                             const TPassArrays &a) {
    if (a.FastDivide[y]) {
        switch (a.Pairs) {
        case 1:
            return VerticalRowPairsAvx2<1>(work, stride, bytes, y, out, a);
        case 2:
            return VerticalRowPairsAvx2<2>(work, stride, bytes, y, out, a);
        case 3:
            return VerticalRowPairsAvx2<3>(work, stride, bytes, y, out, a);
        case 4:
            return VerticalRowPairsAvx2<4>(work, stride, bytes, y, out, a);
        default:
            break;
        }
    }
    VerticalRowAvx2(work, stride, bytes, y, out, a);
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
// The 256-bit paths use fused multiply-adds too (every processor with AVX2 has them).
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

#else

void HorizontalRowPortable(const uint8_t *row, uint8_t *out, int newWidth, const TPassArrays &a) {
    for (int x = 0; x < newWidth; ++x) {
        const size_t ux = static_cast<size_t>(x);
        int32_t r = 0, g = 0, b = 0;
        for (size_t at = ux * static_cast<size_t>(a.Pairs);
             at < (ux + 1) * static_cast<size_t>(a.Pairs); ++at) {
            const uint8_t *p = row + a.Offset0[at];
            const uint8_t *q = row + a.Offset1[at];
            r += a.Weight0[at] * p[0] + a.Weight1[at] * q[0];
            g += a.Weight0[at] * p[1] + a.Weight1[at] * q[1];
            b += a.Weight0[at] * p[2] + a.Weight1[at] * q[2];
        }
        out[ux * 3] = DivideAndClamp(r, a.WeightSum[ux]);
        out[ux * 3 + 1] = DivideAndClamp(g, a.WeightSum[ux]);
        out[ux * 3 + 2] = DivideAndClamp(b, a.WeightSum[ux]);
    }
}

void VerticalRowPortable(const uint8_t *work, size_t stride, size_t bytes, size_t y, uint8_t *out,
                         const TPassArrays &a, std::vector<int32_t> &acc) {
    acc.assign(bytes, 0);
    for (size_t at = y * static_cast<size_t>(a.Pairs); at < (y + 1) * static_cast<size_t>(a.Pairs);
         ++at) {
        const uint8_t *u = work + stride * static_cast<size_t>(a.Offset0[at]);
        const uint8_t *v = work + stride * static_cast<size_t>(a.Offset1[at]);
        for (size_t k = 0; k < bytes; ++k)
            acc[k] += a.Weight0[at] * u[k] + a.Weight1[at] * v[k];
    }
    for (size_t k = 0; k < bytes; ++k)
        out[k] = DivideAndClamp(acc[k], a.WeightSum[y]);
}

#endif

TPassArrays ArraysOf(const std::vector<int32_t> &o0, const std::vector<int32_t> &o1,
                     const std::vector<int32_t> &w0, const std::vector<int32_t> &w1,
                     const std::vector<int32_t> &lanes, const std::vector<int32_t> &sums,
                     const std::vector<float> &reciprocal, const std::vector<float> &halfReciprocal,
                     const std::vector<uint8_t> &fast, const std::vector<int32_t> &windowStart,
                     const std::vector<int32_t> &windowLanes, int pairs, int window) {
    return {pairs,
            window,
            o0.data(),
            o1.data(),
            w0.data(),
            w1.data(),
            lanes.data(),
            sums.data(),
            reciprocal.data(),
            halfReciprocal.data(),
            fast.data(),
            windowStart.data(),
            windowLanes.data()};
}

} // namespace

void TResampler::HorizontalPass(const TRGBBitmap &source, int newWidth) {
    const int width = source.Width, height = source.Height;
    const TPassPlan &plan = m_horizontal;
    const TPassArrays a =
        ArraysOf(plan.Offset0, plan.Offset1, plan.Weight0, plan.Weight1, plan.WeightLanes,
                 plan.WeightSum, plan.Reciprocal, plan.HalfReciprocal, plan.FastDivide,
                 plan.WindowStart, plan.WindowLanes, plan.Pairs, plan.Window);
    // Rows padded for 32-byte loads and for stores of 4 bytes (one pixel) or 16 bytes (four
    // pixels, 12 bytes of them) at a pixel's place.
    m_workStride = (static_cast<size_t>(newWidth) * 3 + 4 + 31) & ~static_cast<size_t>(31);
    if (m_work.size() < m_workStride * static_cast<size_t>(height))
        m_work.resize(m_workStride * static_cast<size_t>(height));
    // Source rows plus room for the 16-byte loads of the last pixels.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t paddedRow = rowBytes + 32;
    m_rowBuffer.resize(paddedRow * 4);
#if TW_RESAMPLE_SSE2
    const bool windows = plan.Window > 0 && !Options.BaselineInstructionsOnly && HasSsse3();
    const bool avx2 = windows && !Options.NoAvx2 && HasAvx2();
    const bool groups = avx2 && plan.GroupPairs > 0;
    const TGroupArrays g{plan.GroupBase.size(),       plan.GroupBase.data(),
                         plan.GroupWeights.data(),    plan.GroupFallback.data(),
                         plan.GroupFallback.size(),   plan.GroupMasks.data(),
                         plan.GroupReciprocal.data(), plan.GroupHalfReciprocal.data()};
#endif
    int y = 0;
#if TW_RESAMPLE_SSE2
    if (avx2) {
        // Rows followed by at least 32 bytes of the source are read where they are; the
        // last ones through padded copies.
        for (; y + 4 <= height; y += 4) {
            const uint8_t *rows[4];
            uint8_t *outs[4];
            const bool inPlace =
                static_cast<size_t>(height - y - 4) * rowBytes >= 32; // bytes after row y + 3
            for (int r = 0; r < 4; ++r) {
                if (inPlace) {
                    rows[r] = source.Row(y + r);
                } else {
                    uint8_t *copy = m_rowBuffer.data() + paddedRow * static_cast<size_t>(r);
                    std::memcpy(copy, source.Row(y + r), rowBytes);
                    rows[r] = copy;
                }
                outs[r] = m_work.data() + m_workStride * static_cast<size_t>(y + r);
            }
            if (groups)
                HorizontalGroups4Avx2(plan.GroupPairs, rows, outs, g, a);
            else
                HorizontalRows4Avx2(rows, outs, newWidth, a);
        }
    }
#endif
    for (; y < height; ++y) {
        std::memcpy(m_rowBuffer.data(), source.Row(y), rowBytes);
        uint8_t *out = m_work.data() + m_workStride * static_cast<size_t>(y);
#if TW_RESAMPLE_SSE2
        if (avx2)
            HorizontalRowAvx2(m_rowBuffer.data(), out, newWidth, a);
        else if (windows)
            HorizontalRowSsse3(m_rowBuffer.data(), out, newWidth, a);
        else
            HorizontalRowSse2(m_rowBuffer.data(), out, newWidth, a);
#else
        HorizontalRowPortable(m_rowBuffer.data(), out, newWidth, a);
#endif
    }
}

void TResampler::VerticalPass(int width, int newHeight, TRGBBitmap &target) {
    const TPassPlan &plan = m_vertical;
    const TPassArrays a =
        ArraysOf(plan.Offset0, plan.Offset1, plan.Weight0, plan.Weight1, plan.WeightLanes,
                 plan.WeightSum, plan.Reciprocal, plan.HalfReciprocal, plan.FastDivide,
                 plan.WindowStart, plan.WindowLanes, plan.Pairs, plan.Window);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t bytes = (rowBytes + 31) & ~static_cast<size_t>(31); // within m_workStride
    m_outRow.resize(bytes);
#if TW_RESAMPLE_SSE2
    const bool avx2 = !Options.BaselineInstructionsOnly && !Options.NoAvx2 && HasAvx2();
#else
    std::vector<int32_t> acc;
#endif
    // Rows are written in order straight into the target, the bytes past a row's end into
    // the next row, which is written afterwards; only rows too close to the end of the
    // pixels go through the row buffer.
    const size_t total = target.Pixels.size();
    for (int y = 0; y < newHeight; ++y) {
        const size_t at = static_cast<size_t>(y) * rowBytes;
        const bool direct = total - at >= bytes;
        uint8_t *out = direct ? target.Pixels.data() + at : m_outRow.data();
#if TW_RESAMPLE_SSE2
        if (avx2)
            VerticalRowBestAvx2(m_work.data(), m_workStride, bytes, static_cast<size_t>(y), out, a);
        else
            VerticalRowSse2(m_work.data(), m_workStride, bytes, static_cast<size_t>(y), out, a);
#else
        VerticalRowPortable(m_work.data(), m_workStride, rowBytes, static_cast<size_t>(y), out, a,
                            acc);
#endif
        if (!direct)
            std::memcpy(target.Pixels.data() + at, out, rowBytes);
    }
}

void TResampler::Stretch(int filterIndex, double radius, const TRGBBitmap &source,
                         TRGBBitmap &target) {
    const double support = ResampleFilterSupport(filterIndex); // checks the index
    if (radius == 0)
        radius = support;
    const int width = source.Width, height = source.Height;
    const int newWidth = target.Width, newHeight = target.Height;
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0)
        return;

    // Contributor lists are built once per pass, and kept while the sizes stay the same.
    BuildPlan(m_horizontal, newWidth, width, filterIndex, radius, 3);
    HorizontalPass(source, newWidth);
    BuildPlan(m_vertical, newHeight, height, filterIndex, radius, 1);
    VerticalPass(newWidth, newHeight, target);
}

void TResampler::Resample(int newWidth, int newHeight, int filterIndex, TRGBBitmap &bitmap,
                          double radius) {
    const double support = ResampleFilterSupport(filterIndex); // checks the index
    if (radius == 0)
        radius = support;
    if (bitmap.Empty() || newWidth <= 0 || newHeight <= 0) {
        bitmap.SetSize(newWidth, newHeight);
        bitmap.Fill(0, 0, 0);
        return;
    }
    // The first pass reads the picture into the working rows; the picture then takes its new
    // size and receives the second pass, so that no other bitmap is needed.
    const int width = bitmap.Width, height = bitmap.Height;
    BuildPlan(m_horizontal, newWidth, width, filterIndex, radius, 3);
    BuildPlan(m_vertical, newHeight, height, filterIndex, radius, 1);
    HorizontalPass(bitmap, newWidth);
    bitmap.SetSize(newWidth, newHeight);
    VerticalPass(newWidth, newHeight, bitmap);
}

TResampler &DefaultResampler() {
    thread_local TResampler resampler;
    return resampler;
}

void Stretch(int filterIndex, double radius, const TRGBBitmap &source, TRGBBitmap &target) {
    DefaultResampler().Stretch(filterIndex, radius, source, target);
}

void Resample(int newWidth, int newHeight, int filterIndex, TRGBBitmap &bitmap, double radius) {
    DefaultResampler().Resample(newWidth, newHeight, filterIndex, bitmap, radius);
}

// ---------------------------------------------------------------------------------------
// Binary PPM pictures

namespace {

// Larger sides are refused before any size is computed from them: the product of two
// such sides and 3 stays far inside 64 bits.
constexpr int64_t kMaxPpmSide = int64_t{1} << 24;

} // namespace

TRGBBitmap DecodePpm(std::string_view bytes, const std::string &name) {
    size_t pos = 0;
    auto skipSpace = [&] {
        for (;;) {
            while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos])))
                ++pos;
            if (pos < bytes.size() && bytes[pos] == '#') {
                while (pos < bytes.size() && bytes[pos] != '\n')
                    ++pos;
                continue;
            }
            return;
        }
    };
    // A decimal number; every digit is read, values past kMaxPpmSide stay just above it.
    auto number = [&]() -> int64_t {
        skipSpace();
        int64_t v = 0;
        const size_t start = pos;
        while (pos < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[pos]))) {
            v = std::min<int64_t>(v * 10 + (bytes[pos] - '0'), kMaxPpmSide + 1);
            ++pos;
        }
        if (pos == start)
            throw EAppError("Not a binary PPM picture: " + name);
        return v;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6')
        throw EAppError("Not a binary PPM picture: " + name);
    pos = 2;
    const int64_t w = number(), h = number(), maxval = number();
    if (maxval != 255)
        throw EAppError("Only PPM pictures with 255 as maximum value are read: " + name);
    if (pos >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[pos])))
        throw EAppError("Not a binary PPM picture: " + name);
    ++pos;
    if (w > kMaxPpmSide || h > kMaxPpmSide)
        throw EAppError("The PPM picture is too large: " + name);
    // The sizes are checked against the file before anything is allocated.
    const int64_t size = w * h * 3;
    if (size > static_cast<int64_t>(bytes.size() - pos))
        throw EAppError("The PPM picture is truncated: " + name);
    TRGBBitmap bitmap;
    bitmap.SetSize(static_cast<int>(w), static_cast<int>(h));
    if (size > 0)
        std::memcpy(bitmap.Pixels.data(), bytes.data() + pos, static_cast<size_t>(size));
    return bitmap;
}

std::string EncodePpm(const TRGBBitmap &bitmap) {
    std::string bytes =
        "P6\n" + std::to_string(bitmap.Width) + " " + std::to_string(bitmap.Height) + "\n255\n";
    bytes.append(reinterpret_cast<const char *>(bitmap.Pixels.data()), bitmap.Pixels.size());
    return bytes;
}
