// The readers under fuzzing: one entry per reader, taking any bytes. Each entry must never
// crash, hang or exhaust memory; errors the readers report (EAppError) are normal results.
// Shared by the fuzzers in this folder and by the test that replays the inputs kept under
// tests/fixtures/fuzz/.
#pragma once

#include <cstddef>
#include <cstdint>

struct TFuzzTarget {
    const char *Name; // also the folder of its kept inputs under tests/fixtures/fuzz/
    void (*Run)(const uint8_t *data, size_t size);
};

// Every target, in a fixed order.
extern const TFuzzTarget FuzzTargets[];
extern const size_t FuzzTargetCount;
// The target of that name, or nullptr.
const TFuzzTarget *FindFuzzTarget(const char *name);
