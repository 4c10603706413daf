// make-sample-data: writes the sample installation that the build lays out in build/dist:
// the fictional card list, the sample decks and other data files, the printout's header
// picture, the card pictures under CardImages/ and the three image packs built from them.
//
//   make-sample-data --out DIR [--cards N] [--seed S] [--no-pictures]
//
// The output depends only on N and S: the same arguments give the same bytes.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "SampleInstallation.h"
#include "uAppMethods.h"

namespace {

void Usage(std::FILE *out) {
    std::fprintf(out,
                 "Usage: make-sample-data --out DIR [--cards N] [--seed S] [--no-pictures]\n"
                 "  --out DIR       folder of the sample installation (created when missing)\n"
                 "  --cards N       number of cards in the card list (%d to %d, default %d)\n"
                 "  --seed S        seed of the generator, a whole number (default %llu)\n"
                 "  --no-pictures   do not write card pictures and image packs\n",
                 SampleMinCardCount, SampleMaxCardCount, SampleDefaultCardCount,
                 static_cast<unsigned long long>(SampleDefaultSeed));
}

template <class T> bool ParseNumber(std::string_view text, T &value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

int main(int argc, char **argv) {
    TSampleInstallOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view &out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--out" && value(v)) {
            options.OutDir = std::string(v);
        } else if (arg == "--cards" && value(v)) {
            if (!ParseNumber(v, options.Cards.CardCount)) {
                std::fprintf(stderr, "make-sample-data: --cards needs a whole number, not '%.*s'\n",
                             static_cast<int>(v.size()), v.data());
                return 2;
            }
        } else if (arg == "--seed" && value(v)) {
            if (!ParseNumber(v, options.Cards.Seed)) {
                std::fprintf(stderr, "make-sample-data: --seed needs a whole number, not '%.*s'\n",
                             static_cast<int>(v.size()), v.data());
                return 2;
            }
        } else if (arg == "--no-pictures") {
            options.Pictures = false;
        } else {
            std::fprintf(stderr, "make-sample-data: unknown or incomplete argument '%s'\n",
                         argv[i]);
            Usage(stderr);
            return 2;
        }
    }
    if (options.OutDir.empty()) {
        std::fprintf(stderr, "make-sample-data: --out DIR is required\n");
        Usage(stderr);
        return 2;
    }
    try {
        TSampleInstallReport report = WriteSampleInstallation(options);
        std::printf("make-sample-data: %d cards (seed %llu)\n", report.CardCount,
                    static_cast<unsigned long long>(options.Cards.Seed));
        for (const auto &f : report.Files)
            std::printf("  wrote %s\n", f.c_str());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make-sample-data: %s\n", e.what());
        return 1;
    }
}
