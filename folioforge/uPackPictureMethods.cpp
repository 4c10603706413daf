/*
 * Converts stored picture paths to '/' form and runs the single-pack build for every pack index.
 */
#include "uPackPictureMethods.h"

#include "uAppMethods.h"

#include <algorithm>

std::string ImagePathOnDisk(const std::string &imagePath) {
    std::string path = imagePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::vector<TPackCommandResult> BuildAllImagePacks(const TCardDatabase &database,
                                                   const std::string &packFolder,
                                                   const std::string &pictureFolder,
                                                   IPackBuilderLog &log) {
    std::vector<TPackCommandResult> results;
    // Each build starts by clearing the log, so the log ends up with the last pack's lines; a
    // failing pack does not stop the others.
    for (int pack = 0; pack < kImagePackCount; ++pack)
        results.push_back(BuildImagePack(database, pack, packFolder, pictureFolder, log));
    return results;
}
