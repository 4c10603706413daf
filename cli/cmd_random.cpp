// random IJ KL COUNT: seeds the sample draw's generator with IJ and KL and prints COUNT
// numbers, one a line, with 17 significant digits. Needs no installation.
#include "CliCommon.h"

#include "uRandomization.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

namespace cli {
namespace {

// A whole decimal number (optional minus sign, digits only); a usage error otherwise.
long long WholeNumber(const std::string &text, const std::string &what) {
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(what + " must be a whole number: " + text);
    return value;
}

int RunRandom(Context &ctx) {
    ArgReader args(ctx.Args);
    const std::string ij = args.Positional("IJ");
    const std::string kl = args.Positional("KL");
    const std::string count = args.Positional("COUNT");
    args.ExpectEnd();
    const long long seedIJ = WholeNumber(ij, "IJ");
    const long long seedKL = WholeNumber(kl, "KL");
    const long long n = WholeNumber(count, "COUNT");
    if (n < 0)
        throw UsageError("COUNT must not be negative");
    TRandomGenerator generator;
    // Seeds beyond int are out of range all the same; the generator reports it.
    const auto clamp = [](long long v) { return int(std::clamp(v, -1LL, 1LL << 20)); };
    generator.Seed(clamp(seedIJ), clamp(seedKL));
    for (long long i = 0; i < n; ++i) {
        errno = 0;
        if (std::printf("%.17g\n", generator.NextRandom()) < 0) {
            NoteOutputError();
            break; // nothing more can be written
        }
    }
    NoteOutputError();
    return ExitCode::kOk;
}

CommandRegistrar reg("random", RunRandom);

} // namespace
} // namespace cli
