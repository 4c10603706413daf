// Inflating one zlib stream: the one inflate loop behind the card list file and the
// compressed blocks of the structured container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// How an inflate ended.
enum class TInflateEnd {
    Filled,      // the wanted number of bytes was produced
    StreamEnded, // the stream ended before that
    InputEnded,  // the input was used up before that (the stream is cut short)
};

struct TInflateResult {
    int64_t Produced = 0;
    TInflateEnd End = TInflateEnd::Filled;
    // Input bytes handed to the inflater but not consumed (read ahead past what it needed).
    int64_t UnusedInput = 0;
};

// The most that `inputSize` bytes of a zlib stream can inflate to: deflate expands its
// input by at most about 1032 times. A larger announced size cannot be genuine.
int64_t MaxInflatedSize(int64_t inputSize);

// Gives the next input bytes: points `data` at them and returns their count (at most
// 1 GiB at a time); 0 when the input is used up.
using TInflateInput = std::function<size_t(const uint8_t *&data)>;
// Makes room for at least `capacity` output bytes, keeping the bytes produced so far, and
// returns the output buffer.
using TInflateOutput = std::function<uint8_t *(int64_t capacity)>;

// Inflates a zlib stream until `wanted` bytes are produced, the stream ends or the input
// is used up. The output grows as the data comes, starting at `firstCapacity` bytes and
// never beyond `wanted`: the announced size alone never decides what is allocated.
// Throws EAppError with zlib's message when the stream is damaged.
TInflateResult InflateZlib(const TInflateInput &input, int64_t wanted, int64_t firstCapacity,
                           const TInflateOutput &output);
