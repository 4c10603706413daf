// The sample decks of the installation: a folder of deck files (legal and illegal decks of
// every domain kind, with notes and scratch pads; two whose cards all have OCTGN ids), the
// user card status file "UserCardStatus.vdk" (one card restricted, another banned) and a
// sample "Collection.txt".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The folder of sample decks inside the installation folder.
constexpr const char *SampleDeckFolder = "Decks";

// Reads the card list already written in folder ("CardList.dat") and writes, from it and
// the seed, the sample deck folder, "UserCardStatus.vdk" and "Collection.txt". The same card
// list and seed always give the same bytes. Returns the paths written, in order. Throws
// EAppError.
std::vector<std::string> WriteSampleDecks(const std::string &folder, uint64_t seed);
