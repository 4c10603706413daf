/*
 * Runs Folioforge's pack commands against an IPackBuilderLog: each command clears the log, reports
 * lines and progress as it goes, and fills a TPackCommandResult. A build checks the origin folder,
 * creates the pack, adds each picture from CardsTakenForPack, then writes the directory and closes
 * the pack, stopping at the first failure of the pack itself. A test opens the pack, then looks up
 * and loads each card's picture by sort key. BuildManifest measures the installation files and
 * logs the text it wrote.
 */
#include "uImagePackBuilder.h"

#include "uAppMethods.h"
#include "uBitmapManipulation.h"
#include "uCardClasses.h"
#include "uCardConstants.h"
#include "uManifestClasses.h"
#include "uUserPaths.h"

#include <filesystem>
#include <set>

std::string PackFileName(int pack) {
    // An out-of-range index such as -1 (no selection) gives an empty name without calling
    // ImagePackInfo; PackSetList does the same and gives an empty set list.
    if (pack < 0 || pack >= kImagePackCount)
        return "";
    return ImagePackInfo(pack).FileName;
}

TPackSetList PackSetList(int pack) {
    if (pack < 0 || pack >= kImagePackCount)
        return {};
    return ImagePackInfo(pack).Sets;
}

std::vector<const TCardInfoItem *> CardsTakenForPack(const TCardDatabase &database, int pack) {
    const TPackSetList sets = PackSetList(pack);
    std::vector<const TCardInfoItem *> cards;
    for (const TCardInfoItem *card : database.AllCards) {
        // A negative set is skipped before it is cast for use as a bit index into the pack's set
        // list.
        const int set = ExtensionSet(card->Extension);
        if (set < 0 || !sets.test(static_cast<size_t>(set)))
            continue;
        // Domain cards and cards without a type have no picture.
        if (card->CardType == TCardType::ctNone || card->CardType == TCardType::ctDomain)
            continue;
        cards.push_back(card);
    }
    return cards;
}

namespace {
// Card records name their pictures with the Windows delimiter; the log speaks this system's.
std::string WithSystemDelimiters(std::string path) {
    // Only backslashes change; the path is taken by value, so the caller's string stays untouched.
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}
} // namespace

std::string LogImagePath(const TCardInfoItem &card) {
    return WithSystemDelimiters(card.ImagePath());
}

void WriteFolderInstructions(int pack, IPackBuilderLog &log) {
    const TPackSetList sets = PackSetList(pack);
    log.Clear();
    log.Add("Card images for the " + PackFileName(pack) +
            " card images pack file will be taken from the following sub-folders " +
            "of the origin folder selected in the first step:");
    log.Add("");
    std::set<std::string> listed;
    for (int extension = 0; extension < ExtensionCount; ++extension) {
        const int set = ExtensionSet(extension);
        if (set < 0 || !sets.test(static_cast<size_t>(set)))
            continue;
        const std::string folder = ExtensionImageFolder(extension);
        // Several extensions can share one picture folder; the set lists each folder once, in the
        // order its first extension appears.
        if (!listed.insert(folder).second)
            continue;
        log.Add("  /" + WithSystemDelimiters(folder) + "/");
    }
    log.Add("");
    log.Add("The card images files must be in JPeg non-progressive format.");
    log.Add("");
    log.Add("If you don't know how to name or organize the card images, just run the build once, "
            "the card images names will be listed below, during the images pack construction.");
    log.Add("");
}

TPackCommandResult BuildImagePack(const TCardDatabase &database, int pack,
                                  const std::string &programFolder, const std::string &originFolder,
                                  IPackBuilderLog &log) {
    TPackCommandResult result;
    log.Clear();
    // A mistyped origin folder would otherwise replace a good pack with an empty one.
    std::error_code ec;
    // The error_code overload keeps is_directory from throwing, so a path that cannot be examined
    // is treated like a missing one.
    if (originFolder.empty() || !std::filesystem::is_directory(originFolder, ec)) {
        log.AddTotal("Origin folder not found : " + originFolder + " (no image pack was built).");
        result.Failure = "origin folder not found : " + originFolder;
        result.PackKept = true;
        return result;
    }
    TImagePack imagePack;
    try {
        imagePack.CreatePack(programFolder + PackFileName(pack));
        log.Add("Pack file creation successfull.");
    } catch (const std::exception &e) {
        // The message names the pack's file and the system's reason.
        log.AddTotal(std::string("Unable to create image pack : ") + e.what());
        // An EFileWriteError supplies its own Reason for the command line; any other exception
        // supplies its what() text.
        const auto *failure = dynamic_cast<const EFileWriteError *>(&e);
        result.Failure = failure ? failure->Reason : e.what();
        return result;
    }

    const std::vector<const TCardInfoItem *> cards = CardsTakenForPack(database, pack);
    const int total = static_cast<int>(cards.size());
    // Progress is reported once before the first card and then after every card, so the log learns
    // the total even when the pack takes no card.
    log.Progress(0, total, 0);
    for (int done = 0; done < total; ++done) {
        const TCardInfoItem *card = cards[static_cast<size_t>(done)];
        const std::string shown = LogImagePath(*card);
        try {
            // The sort key identifies the picture inside the pack; ImagePath is passed with its
            // backslashes unchanged, and only the log line uses the converted path.
            imagePack.AddImage(card->SortKey(), card->ImagePath(), originFolder);
            log.Add("  Successfull image write for card : " + shown);
        } catch (const EQVWriteError &e) {
            // The pack cannot be written (a full disk): no further picture can be, and
            // the cause is the pack, not the pictures.
            log.Add("  -> Unable to write image for card : " + shown + " (" + e.what() + ")");
            log.AddTotal(std::string("Unable to write image pack : ") + e.what());
            result.Failure = e.what();
            return result;
        } catch (const std::exception &e) {
            log.Add("  -> Unable to write image for card : " + shown + " (" + e.what() + ")");
            // Any other failure counts as a missing picture, and the loop goes on to the next
            // card.
            ++result.NotFound;
        }
        log.Progress(done + 1, total, result.NotFound);
    }

    // ImageCount, not total minus NotFound, decides this, so only pictures actually added are
    // counted.
    if (imagePack.ImageCount() == 0) {
        // Nothing found: closing without a directory discards the new file, so that any
        // previous pack stays in place.
        log.AddTotal("Total images : 0");
        if (result.NotFound > 0)
            log.AddTotal(std::to_string(result.NotFound) + " card images were not found.");
        try {
            imagePack.ClosePack();
        } catch (const std::exception &) {
            // The unfinished file is removed whatever happens; the pack is untouched.
        }
        log.AddTotal("No card image was found : the image pack file was left as it was.");
        result.Failure = "no card image was found";
        result.PackKept = true;
        return result;
    }

    // Example: 200 cards taken with 3 missing pictures write a directory of 197 pictures and log
    // "Total images : 197", then "3 card images were not found."
    try {
        imagePack.WriteDirectory();
        result.ImageCount = imagePack.ImageCount();
        log.AddTotal("Total images : " + std::to_string(imagePack.ImageCount()));
        if (result.NotFound > 0)
            log.AddTotal(std::to_string(result.NotFound) + " card images were not found.");
        else
            log.AddTotal("All card images were found.");
    } catch (const std::exception &e) {
        log.AddTotal(std::string("Unable to write image index : ") + e.what());
        result.Failure = e.what();
        return result;
    }

    // If the close fails, Completed stays false even though ImageCount already holds the number of
    // pictures written.
    try {
        imagePack.ClosePack();
        log.Add("Pack file closing successfull.");
    } catch (const std::exception &e) {
        log.AddTotal(std::string("Unable to close image pack : ") + e.what());
        result.Failure = e.what();
        return result;
    }
    result.Completed = true;
    return result;
}

TPackCommandResult TestImagePack(const TCardDatabase &database, int pack,
                                 const std::string &programFolder, IPackBuilderLog &log) {
    TPackCommandResult result;
    log.Clear();
    TImagePack imagePack;
    imagePack.OpenPack(programFolder + PackFileName(pack));
    // The pack counts as opened when the TImagePack keeps a file name; OpenError is copied as the
    // failure text either way.
    result.PackOpened = !imagePack.FileName().empty();
    result.Failure = imagePack.OpenError();
    result.ImageCount = imagePack.ImageCount();
    log.Add("Pack file open successfull.");
    log.AddTotal("Total images : " + std::to_string(imagePack.ImageCount()));

    TRGBBitmap picture;
    const std::vector<const TCardInfoItem *> cards = CardsTakenForPack(database, pack);
    const int total = static_cast<int>(cards.size());
    log.Progress(0, total, 0);
    for (int done = 0; done < total; ++done) {
        const TCardInfoItem *card = cards[static_cast<size_t>(done)];
        const std::string path = LogImagePath(*card);
        try {
            // A negative index means the key is not in the pack's directory; the card counts as
            // not found and the shown picture is cleared.
            const int32_t index = imagePack.IndexOfKey(card->SortKey());
            if (index < 0) {
                log.ShowPicture(nullptr);
                log.Add("  ->Image file not indexed : " + path);
                ++result.NotFound;
            } else {
                // One bitmap is reused for every card, so the pointer passed to ShowPicture always
                // shows the latest picture loaded.
                imagePack.LoadPicture(index, 10, TResampleFilter::rfBox, picture);
                log.ShowPicture(&picture);
                log.Add("  Image file loaded successfully : " + path);
            }
        } catch (const std::exception &e) {
            log.Add("  -> Error while reading image for card : " + path + " (" + e.what() + ")");
            ++result.Errors;
        }
        // For a test, the missing count passed to Progress adds unreadable pictures to unindexed
        // ones.
        log.Progress(done + 1, total, result.NotFound + result.Errors);
    }

    // Totals are logged only after a successful close; a failing close skips them and leaves
    // Completed false.
    try {
        imagePack.ClosePack();
        log.Add("Pack file closing successfull.");
        if (result.NotFound > 0)
            log.AddTotal(std::to_string(result.NotFound) + " card images were not found.");
        else
            log.AddTotal("All card images were found in the pack.");
        if (result.Errors > 0)
            log.AddTotal(std::to_string(result.Errors) +
                         " errors occurred while reading card images.");
    } catch (const std::exception &e) {
        log.AddTotal(std::string("Unable to close image pack : ") + e.what());
        return result;
    }
    result.Completed = true;
    return result;
}

void BuildManifest(const std::string &programFolder, IPackBuilderLog &log) {
    BuildManifest(TUserPaths(programFolder), log);
}

void BuildManifest(const TUserPaths &paths, IPackBuilderLog &log) {
    TQVManifest manifest;
    AddInstallationFiles(manifest);
    // Each item is measured in the folder where the programs read that file, which can differ from
    // item to item.
    for (int i = 0; i < manifest.Count(); ++i) {
        TQVManifestItem &item = manifest.Item(i);
        item.Measure(paths.ReadFolder(item.FileName));
    }
    // The manifest is saved before the log is cleared, so a failing measurement or save throws
    // while the log still holds its earlier lines.
    manifest.SaveToFile(paths.WritePath(kManifestFileName));
    // The log shows the lines of the file as written.
    const std::string text = manifest.Text();
    log.Clear();
    for (std::string_view line : SplitTextLines(text))
        log.Add(std::string(line));
}
