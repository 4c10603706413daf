// A small card database for the deck tests: domain, story and deck cards with the IDs the
// domain kinds and story presets name, unique and non-unique titles, and a temporary
// folder per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../TestCards.h"
#include "../TestSupport.h"
#include "uAppLanguages.h"
#include "uCardClasses.h"

namespace deckfix {

// A card of the database, read from its card list line and routed as the loader routes it.
inline TCardInfoItem *AddCard(TCardDatabase &db, const std::string &id, uint8_t type,
                              const std::string &title, const std::string &subtitle = "",
                              bool unique = false) {
    return testcards::AddCard(db, [&](TCardInfoItem &c) {
        c.ID = id;
        c.CardType = type;
        c.Title = title;
        c.Subtitle = subtitle;
        c.Uniqueness = unique ? TUniqueness::unUnique : TUniqueness::unNonUnique;
        c.TournamentLegal = true;
    });
}

// Domain cards of kind 1 ("Investigator": 1F11-1F13) and of kind 5 without its third card;
// the twelve stories of preset 48 and the first three of preset 0; six deck cards.
inline void FillDatabase(TCardDatabase &db) {
    AddCard(db, "1F11", TCardType::ctDomain, "Library");
    AddCard(db, "1F12", TCardType::ctDomain, "Train Station");
    AddCard(db, "1F13", TCardType::ctDomain, "Docks");
    AddCard(db, "EEF251", TCardType::ctDomain, "Ruins");
    AddCard(db, "EEF252", TCardType::ctDomain, "Observatory");
    for (int n = 1; n <= 12; ++n)
        AddCard(db, "AARLF" + std::to_string(n), TCardType::ctStory, "Sands " + std::to_string(n));
    for (int n = 1; n <= 3; ++n)
        AddCard(db, "1F" + std::to_string(n), TCardType::ctStory, "Story " + std::to_string(n));
    AddCard(db, "C1", TCardType::ctCharacter, "Abel Harrow", "Night Clerk", true);
    AddCard(db, "C2", TCardType::ctCharacter, "Brine Hound");
    AddCard(db, "S1", TCardType::ctSupport, "Lantern");
    AddCard(db, "E1", TCardType::ctEvent, "Sudden Gale");
    AddCard(db, "K1", TCardType::ctConspiracy, "The Pact");
    AddCard(db, "C3", TCardType::ctCharacter, "Z\xE9lie Moreau", "", true);
}

inline TCardInfoItem *Card(TCardDatabase &db, const std::string &id) {
    const int32_t i = db.AllCards.IndexOfID(id);
    return i < 0 ? nullptr : db.AllCards[i];
}

// A temporary folder per test.
using TempDirTest = testfix::TempDirTest;

} // namespace deckfix
