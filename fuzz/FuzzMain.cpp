// libFuzzer entry of one fuzzer: TW_FUZZ_TARGET names the reader it drives.
#include "FuzzTargets.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const TFuzzTarget *target = FindFuzzTarget(TW_FUZZ_TARGET);
    if (!target)
        std::abort();
    target->Run(data, size);
    return 0;
}
