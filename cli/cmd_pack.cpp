// Pictures and packs: pack build, pack test, pack list, pack picture, resample, manifest.
#include "CliCommon.h"
#include "CliData.h"

#include "uAppMethods.h"
#include "uBitmapManipulation.h"
#include "uCardClasses.h"
#include "uImagePackBuilder.h"
#include "uImagePackClasses.h"
#include "uManifestClasses.h"
#include "uUserPaths.h"

#include <cstdlib>

namespace cli {

namespace {

// Prints the builder's lines as they come.
class PrintingLog : public IPackBuilderLog {
  public:
    // Printed lines cannot be taken back, so clearing this log does nothing.
    void Clear() override {}
    void Add(const std::string &line) override { PrintLine(line); }
};

// Accepts decimal through TryParseInt, or "0x"/"0X" followed by hex digits up to 32 bits, read as
// unsigned and reinterpreted, so "0xFFFFFFFF" gives -1 and passes only where low allows negatives
// (KEY). A lone "0x" goes to TryParseInt; trailing characters or more than 32 bits fail. Example:
// "0x20" for --zoom (1 to 100) gives 32.
int ParseIntArg(const std::string &text, const std::string &what, int low, int high) {
    int32_t value = 0;
    bool ok = false;
    if (text.size() > 2 && (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0)) {
        char *end = nullptr;
        unsigned long v = std::strtoul(text.c_str() + 2, &end, 16);
        ok = end && *end == '\0' && v <= 0xFFFFFFFFul;
        value = static_cast<int32_t>(static_cast<uint32_t>(v));
    } else {
        ok = TryParseInt(text, value);
    }
    if (!ok || value < low || value > high)
        throw UsageError(what + " must be a number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ": " + text);
    return value;
}

int TakePack(ArgReader &args) {
    std::string pack;
    if (!args.Take("--pack", pack))
        throw UsageError("missing --pack 1|2|3");
    // Packs are numbered 1 to 3 on the command line and 0 to 2 inside: "--pack 2" gives 1.
    return ParseIntArg(pack, "--pack", 1, 3) - 1;
}

// The pack folder of --out; by default the folder where the programs write the pack (build)
// or read it (test): the installation folder, or the user's data folder when the
// installation folder is not writable.
std::string TakeOut(ArgReader &args, const Context &ctx, int pack, bool forWriting) {
    std::string out;
    // A given folder gets a trailing separator, so out plus PackFileName(pack) names the pack
    // file, as the messages of PackBuild and PackTest print it.
    if (args.Take("--out", out))
        return WithTrailingSeparator(out);
    const TUserPaths paths = TUserPaths::ForProgramFolder(ctx.DataDir);
    return forWriting ? paths.WriteFolder(PackFileName(pack))
                      : paths.ReadFolder(PackFileName(pack));
}

// ---- binary PPM (P6, 8 bits per channel)

TRGBBitmap ReadPpm(const std::string &path) {
    return DecodePpm(ReadFileBytes(path), path);
}

void WritePpm(const std::string &path, const TRGBBitmap &bitmap) {
    WriteFileAtomic(path, EncodePpm(bitmap));
}

std::string TakeOutput(ArgReader &args) {
    std::string out;
    if (!args.Take("-o", out))
        throw UsageError("missing -o FILE");
    return out;
}

// ---- pack

int PackBuild(Context &ctx, ArgReader &args) {
    const int pack = TakePack(args);
    std::string origin;
    if (!args.Take("--origin", origin))
        throw UsageError("missing --origin DIR");
    const std::string out = TakeOut(args, ctx, pack, true);
    args.ExpectEnd();
    auto config = LoadInstallation(ctx);
    PrintingLog log;
    // The origin folder is taken as typed, as in the builder's window.
    const TPackCommandResult result = BuildImagePack(*config->CardDatabase, pack, out, origin, log);
    // PackKept means the earlier pack file was left in place; any other failure text means the
    // pack could not be written. The exit status depends on Completed alone, not on which message
    // was printed.
    if (result.PackKept)
        PrintError("Image pack " + out + PackFileName(pack) +
                   " left as it was : " + result.Failure);
    else if (!result.Failure.empty())
        PrintError("Unable to write image pack " + out + PackFileName(pack) + " : " +
                   result.Failure);
    return result.Completed ? ExitCode::kOk : ExitCode::kFailed;
}

int PackTest(Context &ctx, ArgReader &args) {
    const int pack = TakePack(args);
    const std::string out = TakeOut(args, ctx, pack, false);
    args.ExpectEnd();
    auto config = LoadInstallation(ctx);
    PrintingLog log;
    const TPackCommandResult result = TestImagePack(*config->CardDatabase, pack, out, log);
    if (!result.PackOpened)
        PrintError("Unable to open image pack " + out + PackFileName(pack) +
                   (result.Failure.empty() ? std::string() : " : " + result.Failure));
    // A missing or unreadable pack is a failed test, as is a picture that cannot be read;
    // pictures missing from a readable pack are a result, reported in the log.
    return result.PackOpened && result.Completed && result.Errors == 0 ? ExitCode::kOk
                                                                       : ExitCode::kFailed;
}

void OpenOrFail(TImagePack &pack, const std::string &file) {
    pack.OpenPack(file);
    // OpenPack reports failure by leaving FileName() empty rather than by throwing; this turns it
    // into an EAppError, adding OpenError() only when it has text.
    if (pack.FileName().empty())
        throw EAppError("Unable to open image pack " + file +
                        (pack.OpenError().empty() ? std::string() : " : " + pack.OpenError()));
}

int PackList(Context &, ArgReader &args) {
    const bool header = args.Flag("--header");
    const std::string file = args.Positional("FILE");
    args.ExpectEnd();
    TImagePack pack;
    OpenOrFail(pack, file);
    // Without --header, every line printed is a directory entry.
    if (header)
        PrintLine("ImageKey\tTag\tPosition");
    for (const TPackedImageItem &item : pack.Directory())
        PrintLine(std::to_string(item.ImageKey) + "\t" + std::to_string(item.Tag) + "\t" +
                  std::to_string(item.Position));
    return ExitCode::kOk;
}

int PackPicture(Context &, ArgReader &args) {
    std::string value;
    // Without options the picture is loaded at zoom 10 with the Lanczos3 filter; --filter takes 0
    // to 6.
    const int zoom = args.Take("--zoom", value) ? ParseIntArg(value, "--zoom", 1, 100) : 10;
    const int filter = args.Take("--filter", value) ? ParseIntArg(value, "--filter", 0, 6)
                                                    : TResampleFilter::rfLanczos3;
    const std::string out = TakeOutput(args);
    const std::string file = args.Positional("FILE");
    // KEY spans the whole int32 range; the hex form lets a key be written as unsigned, e.g.
    // "0x80000000" gives INT32_MIN.
    const int32_t key = ParseIntArg(args.Positional("KEY"), "KEY", INT32_MIN, INT32_MAX);
    args.ExpectEnd();
    TImagePack pack;
    OpenOrFail(pack, file);
    const int32_t index = pack.IndexOfKey(key);
    if (index < 0)
        throw EAppError("Image not found");
    TRGBBitmap picture;
    pack.LoadPicture(index, zoom, filter, picture);
    WritePpm(out, picture);
    return ExitCode::kOk;
}

int PackCommand(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string sub;
    // The first argument is the sub-command only when it is not an option; otherwise sub stays
    // empty and falls through to the usage error, as does an empty argument list.
    if (!ctx.Args.empty() && ctx.Args[0].rfind("--", 0) != 0)
        sub = args.Positional("subcommand");
    if (sub == "build")
        return PackBuild(ctx, args);
    if (sub == "test")
        return PackTest(ctx, args);
    if (sub == "list")
        return PackList(ctx, args);
    if (sub == "picture")
        return PackPicture(ctx, args);
    throw UsageError("pack build|test|list|picture");
}

// ---- resample

int ResampleCommand(Context &ctx) {
    ArgReader args(ctx.Args);
    const std::string out = TakeOutput(args);
    const std::string in = args.Positional("IN.ppm");
    const int width = ParseIntArg(args.Positional("WIDTH"), "WIDTH", 0, 65535);
    const int height = ParseIntArg(args.Positional("HEIGHT"), "HEIGHT", 0, 65535);
    const int filter = ParseIntArg(args.Positional("FILTER"), "FILTER", 0, 6);
    args.ExpectEnd();
    // WIDTH and HEIGHT may each be 0 to 65535, so their product is computed in 64 bits, since
    // 65535 × 65535 would overflow int. The cap is 2^28 pixels: 16384 × 16384 passes, and 16385 ×
    // 16384 is refused.
    if (static_cast<int64_t>(width) * height > (int64_t{1} << 28))
        throw UsageError("WIDTH x HEIGHT is too large");
    TRGBBitmap bitmap = ReadPpm(in);
    // Resample works on the bitmap in place, replacing the decoded picture with the resized one.
    Resample(width, height, filter, bitmap);
    WritePpm(out, bitmap);
    return ExitCode::kOk;
}

// ---- manifest

int ManifestCommand(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string folder;
    if (!args.Take("--folder", folder))
        throw UsageError("missing --folder DIR");
    // The trailing separator lets the default output, folder plus kManifestFileName, land inside
    // the measured folder.
    folder = WithTrailingSeparator(folder);
    std::string out;
    if (!args.Take("-o", out))
        out = folder + kManifestFileName;
    args.ExpectEnd();
    TQVManifest manifest;
    // The installation's file list is added first, then the entries are measured against folder,
    // and only then is the manifest saved to out.
    AddInstallationFiles(manifest);
    manifest.MeasureAll(folder);
    manifest.SaveToFile(out);
    return ExitCode::kOk;
}

const CommandRegistrar kPack("pack", PackCommand);
const CommandRegistrar kResample("resample", ResampleCommand);
const CommandRegistrar kManifest("manifest", ManifestCommand);

} // namespace

} // namespace cli
