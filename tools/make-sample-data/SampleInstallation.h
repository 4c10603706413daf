// The sample installation folder: what the build lays into build/dist beside the programs.
#pragma once

#include <string>
#include <vector>

#include "SampleCards.h"

struct TSampleInstallOptions {
    std::string OutDir;   // the installation folder; created when missing
    TSampleOptions Cards; // size and seed of the card list
    bool Pictures = true; // --no-pictures: skip the card pictures and image packs
};

// What one run wrote, for the tool's summary line.
struct TSampleInstallReport {
    std::vector<std::string> Files; // paths written, in order
    int CardCount = 0;
};

// Writes every output of the sample installation into options.OutDir. Throws EAppError.
TSampleInstallReport WriteSampleInstallation(const TSampleInstallOptions &options);

// One function per output, each taking the generated cards, so that later outputs (the
// sample deck folder and "UserCardStatus.vdk", the JPEG card pictures and the three image
// packs) slot in beside the card list. Each returns the path it wrote.
std::string WriteSampleCardList(const std::string &folder, const std::vector<TSampleCard> &cards);
