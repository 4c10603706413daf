// The sample card list: a fictional but complete card list, generated deterministically
// from a seed.
//
// The list covers every table of the game vocabulary: all 72 extensions, every faction,
// card type, rarity, subtype, keyword and ability, unique and non-unique cards, X and other
// non-numeric costs and skills, restricted and banned cards, premium levels, reprint groups
// across extensions, every card markup tag, accented titles (Windows-1252), titles written
// with asterisks, the story cards of the deck editor's story presets and the domain cards of
// the domain kinds, and story cards with boost icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Default size and seed of the sample installation.
constexpr int SampleDefaultCardCount = 3500;
constexpr uint64_t SampleDefaultSeed = 20240917;
// Bounds of --cards: below the minimum some tables could not all be covered; above the
// maximum the collector numbers of an image folder would pass 4095 (the image key keeps
// 12 bits for the number).
constexpr int SampleMinCardCount = 500;
constexpr int SampleMaxCardCount = 100000;

struct TSampleOptions {
    int CardCount = SampleDefaultCardCount;
    uint64_t Seed = SampleDefaultSeed;
};

// One card of the sample list, in the terms of the card list fields.
struct TSampleCard {
    std::string ID;
    int Extension = 0;
    int SeriesIcon = 0;
    int Rarity = 0; // rarity index 1-9
    int Number = 0;
    int TitleKey = 0;
    bool Unique = false;
    int PremiumLevel = 0;
    int ReprintGroup = -1; // -1: no group (empty field)
    std::string Steadfast; // faction letters
    std::string Title;     // may hold '*' (read back as double quotes)
    std::string Subtitle;
    int Faction = 0; // faction index; 0 is written as an empty field
    int CardType = 0;
    std::vector<int> Subtypes; // subtype indexes, in the order written
    int ResourceKind = 0;
    std::string Cost;
    std::string Skill;
    std::string Icons;
    std::string StoryIcons;
    std::vector<int> Keywords; // keyword indexes, in the order written
    std::string GameText;
    std::string Erratum;
    std::vector<int> Abilities;   // ability indexes, in the order written
    std::string Legality = "Yes"; // "Yes", "Restricted", or anything else for banned
    bool Arkham = false;
    std::string FlavorText;
    std::string Illustrator;
};

// The cards of the sample list in card list order. Throws EAppError when the options are
// out of range.
std::vector<TSampleCard> GenerateSampleCards(const TSampleOptions &options);

// The 28 fields of a card list line for one card.
std::vector<std::string> SampleCardFields(const TSampleCard &card);

// The card list lines (without the header line) of the cards.
std::vector<std::string> SampleCardLines(const std::vector<TSampleCard> &cards);

// The complete "CardList.dat" bytes for the options.
std::string BuildSampleCardListData(const TSampleOptions &options);
