// The filtered resampler: a separable two-pass convolution (every row first, then every
// column) over 24-bit RGB bitmaps, with seven reconstruction filters and integer weights
// of 8 fractional bits.
#pragma once

#include "uRGBBitmap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ResampleFilters {
enum TResampleFilter : int {
    rfBox = 0,
    rfTriangle = 1,
    rfHermite = 2,
    rfBell = 3,
    rfBSpline = 4,
    rfLanczos3 = 5,
    rfMitchell = 6,
};
} // namespace ResampleFilters
using TResampleFilter = ResampleFilters::TResampleFilter;
constexpr int kResampleFilterCount = 7;

// Value of filter `filterIndex` at distance t from the sample centre.
double ResampleFilterValue(int filterIndex, double t);
// The filter's support radius (used when a caller passes radius 0).
double ResampleFilterSupport(int filterIndex);

// One output sample's inputs: input indexes and their fixed-point weights (filter weight
// times 256, rounded half to even; zero weights left out).
struct TResampleContributor {
    int32_t Index;
    int32_t Weight;
};
// Builds the contributor list of every output sample of one pass, for `outputSize` samples
// taken from `inputSize` input samples at `scale`, filter `filterIndex`, support `radius`.
std::vector<std::vector<TResampleContributor>> BuildResampleContributors(int outputSize,
                                                                         int inputSize, float scale,
                                                                         int filterIndex,
                                                                         double radius);
// The scale of one pass (single precision): output / input when either side is a single
// sample, else (output - 1) / (input - 1).
float ResampleScale(int outputSize, int inputSize);
// Input index `j` reflected at the edges until it lies in 0 .. size - 1.
int MirrorResampleIndex(int j, int size);

// The resampler with its working buffers, kept between calls so that repeated resampling
// does not touch new memory every time.
class TResampler {
  public:
    // Choices that change how the result is computed, never the result: the tests use them
    // to check every computation path against the others.
    struct TOptions {
        bool IntegerDivisionOnly = false;      // never divide through the reciprocal
        bool BaselineInstructionsOnly = false; // no instructions beyond the platform's baseline
        bool NoAvx2 = false;                   // 128-bit vectors at most
    };
    TOptions Options;

    // Two-pass resampling from `source` to `target`, whose size is already set. Nothing is
    // done when either size is empty. `radius` 0 takes the filter's support.
    void Stretch(int filterIndex, double radius, const TRGBBitmap &source, TRGBBitmap &target);
    // Replaces `bitmap` by a resampled copy of newWidth by newHeight pixels.
    void Resample(int newWidth, int newHeight, int filterIndex, TRGBBitmap &bitmap,
                  double radius = 0);

  private:
    struct TPassPlan {
        // What the plan was built for; a plan is reused while these stay the same.
        int OutputSize = -1, InputSize = -1, Filter = -1, IndexScale = 0;
        double Radius = -1;
        bool IntegerDivisionOnly = false;
        // Contributors are taken two at a time, the same number of pairs for every output
        // sample (completed with zero weights). Per pair: input offsets (index times
        // IndexScale) and both weights packed as 16-bit halves, repeated over 4 lanes.
        int Pairs = 0;
        std::vector<int32_t> Offset0, Offset1, Weight0, Weight1, WeightLanes;
        // Per output sample: the weight sum, its reciprocal and half of it, and whether the
        // division may use the reciprocal (sums 1 to 8192).
        std::vector<int32_t> WeightSum;
        std::vector<float> Reciprocal, HalfReciprocal;
        std::vector<uint8_t> FastDivide;
        // Output samples whose inputs are a consecutive window inside the source: first
        // input index (-1 when not) and the window's weights, Window per sample (from the
        // first to the last non-zero weight, zero padded to the longest, a multiple of 2), as
        // 16-bit pairs repeated over 4 lanes.
        int Window = 0;
        std::vector<int32_t> WindowStart, WindowLanes;
        // The first pass by groups of 4 output bytes (pixels of 3 bytes), for windows of 2 to
        // 4 pairs (GroupPairs, 0 when not built). Per group: the first input byte read
        // (GroupBase), per pair a byte shuffle of 16 bytes read there (the second pair of
        // 16-byte loads 12 bytes further) to the 16-bit input pairs of the 4 output bytes
        // (GroupMasks), their weights (GroupWeights, one pair a byte), and the reciprocals of
        // the 4 bytes' weight sums and their halves. Groups with a pixel that has no window
        // or the integer division, or whose inputs lie too far apart, read byte 0 with zero
        // weights, and their pixels (GroupFallback) are computed one at a time afterwards.
        // The groups run past the row to a multiple of 16 bytes.
        int GroupPairs = 0;
        std::vector<int32_t> GroupBase, GroupWeights, GroupFallback;
        std::vector<int8_t> GroupMasks;
        std::vector<float> GroupReciprocal, GroupHalfReciprocal;
    };
    void BuildPlan(TPassPlan &plan, int outputSize, int inputSize, int filterIndex, double radius,
                   int indexScale);
    // The group tables of a plan whose windows are built.
    static void BuildGroups(TPassPlan &plan, int outputSize, int indexScale,
                            const std::vector<std::vector<int32_t>> &windows);
    void HorizontalPass(const TRGBBitmap &source, int newWidth);
    void VerticalPass(int width, int newHeight, TRGBBitmap &target);

    TPassPlan m_horizontal, m_vertical;
    std::vector<std::vector<TResampleContributor>> m_contributors;
    std::vector<uint8_t> m_rowBuffer; // one source row with padding
    std::vector<uint8_t> m_work;      // first pass result, rows padded to 16 bytes
    size_t m_workStride = 0;
    std::vector<uint8_t> m_outRow; // one output row with padding
};

// Shared resampler of the calling thread.
TResampler &DefaultResampler();

void Stretch(int filterIndex, double radius, const TRGBBitmap &source, TRGBBitmap &target);
void Resample(int newWidth, int newHeight, int filterIndex, TRGBBitmap &bitmap, double radius = 0);

// Binary PPM pictures (P6, maximum value 255), the picture format of the command line.
// Decodes the bytes of a PPM file; `name` is used in the messages. Sizes are checked
// against the data before anything is allocated; a picture of width or height 0 (as
// EncodePpm writes for an empty bitmap) decodes to an empty bitmap. Throws EAppError.
TRGBBitmap DecodePpm(std::string_view bytes, const std::string &name);
// The bytes of a binary PPM file of the bitmap.
std::string EncodePpm(const TRGBBitmap &bitmap);
