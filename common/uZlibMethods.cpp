/*
 * Inflates one zlib stream in steps, pulling input through one callback and growing the output
 * through another, and bounds how large an announced size may be. InflateZlib keeps a single
 * z_stream, which a scope guard ends on every exit. It asks for input only when the previous chunk
 * is consumed, and it grows the output only when the buffer is full, never past the wanted size.
 * Each inflate call is handed at most kMaxStep output bytes, so zlib's 32-bit counters cannot
 * overflow.
 */
#include "uZlibMethods.h"

#include "uAppMethods.h"

#include <algorithm>
#include <zlib.h>

namespace {

// Output handed to one inflate call at most (zlib counts in 32 bits).
constexpr int64_t kMaxStep = int64_t{1} << 30;

} // namespace

int64_t MaxInflatedSize(int64_t inputSize) {
    // Each input byte may yield up to 1032 output bytes, plus a margin of 1024; a negative size
    // counts as 0. For 100 bytes: 100 * 1032 + 1024 = 104224.
    return std::max<int64_t>(inputSize, 0) * 1032 + 1024;
}

TInflateResult InflateZlib(const TInflateInput &input, int64_t wanted, int64_t firstCapacity,
                           const TInflateOutput &output) {
    TInflateResult result;
    if (wanted <= 0)
        return result;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EAppError(zError(Z_MEM_ERROR));
    // Runs inflateEnd on every way out of the function, including the throws below.
    struct TEnd {
        z_stream *Z;
        ~TEnd() { inflateEnd(Z); }
    } endGuard{&z};

    int64_t produced = 0;
    int64_t capacity = 0;
    uint8_t *out = nullptr;
    bool inputEnded = false;
    while (produced < wanted) {
        if (z.avail_in == 0 && !inputEnded) {
            const uint8_t *data = nullptr;
            const size_t n = std::min<size_t>(input(data), static_cast<size_t>(kMaxStep));
            inputEnded = n == 0;
            z.next_in = const_cast<Bytef *>(data);
            z.avail_in = static_cast<uInt>(n);
        }
        // The buffer is full. The first growth takes firstCapacity (at least 1) and later ones
        // double, capped at wanted. With firstCapacity 1000 and wanted 5000, the capacities are
        // 1000, 2000, 4000 and 5000.
        if (produced == capacity) {
            capacity = std::min(wanted,
                                produced == 0 ? std::max<int64_t>(firstCapacity, 1) : produced * 2);
            out = output(capacity);
        }
        // Set on every pass, because output may have moved the buffer when it grew.
        z.next_out = out + produced;
        z.avail_out = static_cast<uInt>(std::min(capacity - produced, kMaxStep));
        const uInt before = z.avail_out;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const int64_t made = static_cast<int64_t>(before - z.avail_out);
        produced += made;
        // Reaching wanted counts as filled even when this same call also reached the stream end.
        if (produced >= wanted)
            break;
        if (rc == Z_STREAM_END) {
            result.End = TInflateEnd::StreamEnded;
            break;
        }
        // Z_BUF_ERROR only means no progress was possible this time, so it is not taken as damage.
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw EAppError(zError(rc));
        // No progress, nothing pending and no more input to come: the stream is cut short. Without
        // this check a truncated stream would loop forever.
        if (made == 0 && z.avail_in == 0 && inputEnded) {
            result.End = TInflateEnd::InputEnded;
            break;
        }
    }
    result.Produced = produced;
    result.UnusedInput = z.avail_in;
    return result;
}
