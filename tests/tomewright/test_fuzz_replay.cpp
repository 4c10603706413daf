// Replays the inputs the fuzzers kept (tests/fixtures/fuzz/TARGET/): each once found a
// fault or new behaviour, and each must now read without a crash, a hang or a leak.
#include "../../fuzz/FuzzTargets.h"

#include "uAppMethods.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(FuzzReplay, EveryKeptInputOfEveryReader) {
    const fs::path root = fs::path(TW_FIXTURES) / "fuzz";
    ASSERT_EQ(FuzzTargetCount, 11u);
    size_t replayed = 0;
    for (size_t t = 0; t < FuzzTargetCount; ++t) {
        const TFuzzTarget &target = FuzzTargets[t];
        const fs::path folder = root / target.Name;
        if (!fs::is_directory(folder))
            continue;
        for (const auto &entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = ReadFileBytes(entry.path().string());
            target.Run(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    // Folders named after no target would never be replayed.
    if (fs::is_directory(root)) {
        for (const auto &entry : fs::directory_iterator(root)) {
            EXPECT_NE(FindFuzzTarget(entry.path().filename().c_str()), nullptr) << entry.path();
        }
    }
    RecordProperty("Replayed", static_cast<int>(replayed));
}

// The hostile-input fixtures (tests/fixtures/hostile/: files of other encodings, garbage,
// wrong lengths, control characters, each made for a fault of its own) through every reader:
// whatever a file is meant for, no reader may crash, hang or leak on it. The sanitizer suite
// (scripts/test-asan) replays them under AddressSanitizer, UndefinedBehaviorSanitizer and
// LeakSanitizer.
TEST(FuzzReplay, EveryHostileFixtureThroughEveryReader) {
    const fs::path root = fs::path(TW_FIXTURES) / "hostile";
    size_t files = 0;
    for (const auto &entry : fs::directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const std::string bytes = ReadFileBytes(entry.path().string());
        for (size_t t = 0; t < FuzzTargetCount; ++t) {
            SCOPED_TRACE(entry.path().filename().string() + " through " + FuzzTargets[t].Name);
            FuzzTargets[t].Run(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        }
    }
    EXPECT_GE(files, 18u);
    RecordProperty("HostileFixtures", static_cast<int>(files));
}
