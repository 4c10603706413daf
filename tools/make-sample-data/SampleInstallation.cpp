// The sample installation folder.
#include "SampleInstallation.h"

#include <filesystem>
#include <system_error>

#include "SampleDecks.h"
#include "SamplePictures.h"
#include "uAppMethods.h"
#include "uCardClasses.h"

// Writes "CardList.dat" into folder from the lines SampleCardLines makes of cards, and returns
// that path so the caller can list it and load it back.
std::string WriteSampleCardList(const std::string &folder, const std::vector<TSampleCard> &cards) {
    std::string path = WithTrailingSeparator(folder) + "CardList.dat";
    WriteCardListFile(path, SampleCardLines(cards));
    return path;
}

// The card list must be written first, because WriteSampleDecks reads it back from the folder and
// the picture step loads it into a TCardDatabase. An empty OutDir, or a folder that cannot be
// created, throws before any file is written.
TSampleInstallReport WriteSampleInstallation(const TSampleInstallOptions &options) {
    if (options.OutDir.empty())
        throw EAppError("No output folder given");
    std::error_code ec;
    std::filesystem::create_directories(options.OutDir, ec);
    if (ec)
        throw EAppError("Cannot create the folder " + options.OutDir + ": " + ec.message());

    TSampleInstallReport report;
    const std::vector<TSampleCard> cards = GenerateSampleCards(options.Cards);
    report.CardCount = static_cast<int>(cards.size());
    const std::string cardListPath = WriteSampleCardList(options.OutDir, cards);
    report.Files.push_back(cardListPath);
    // The decks get the same seed as the card generator, so one seed fixes the whole installation.
    for (std::string &path : WriteSampleDecks(options.OutDir, options.Cards.Seed))
        report.Files.push_back(std::move(path));
    // The header picture does not depend on the cards and is written even when options.Pictures is
    // false.
    report.Files.push_back(WriteSampleHeaderPicture(options.OutDir));

    // The pictures are drawn from the card records as the programs read them back, and the
    // packs are built from the picture tree by the pack builder itself.
    if (options.Pictures) {
        TCardDatabase database;
        database.LoadCardList(cardListPath);
        const std::string pictureFolder = WriteSamplePictures(options.OutDir, database);
        report.Files.push_back(pictureFolder);
        for (std::string &path : WriteSampleImagePacks(options.OutDir, pictureFolder, database))
            report.Files.push_back(std::move(path));
    }
    return report;
}
