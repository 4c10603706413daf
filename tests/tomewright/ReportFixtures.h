// Cards for the statistics, deck check and export tests, made through the card list reader.
#pragma once

#include <string>

#include "../TestCards.h"
#include "uCardClasses.h"
#include "uCardConstants.h"

namespace reportfix {

// A card of the database, read from its card list line and routed as the loader routes it.
// The collector fields follow the extension, the rarity and the number ("F12", "F7": the
// cards carry a series icon, so fixed numbers below 10 take no leading zero).
inline TCardInfoItem *AddCard(TCardDatabase &db, const std::string &id, uint8_t type,
                              const std::string &title, int faction = TFaction::fcAgency,
                              int extension = 13, int number = 1,
                              const std::string &rarityLetter = "F") {
    const int32_t titleKey = static_cast<int32_t>(db.AllCards.Count()) + 1;
    return testcards::AddCard(db, [&](TCardInfoItem &c) {
        c.ID = id;
        c.CardType = type;
        c.Title = title;
        c.Faction = static_cast<uint8_t>(faction);
        c.Extension = extension;
        c.Number = number;
        c.SeriesIcon = 1;
        c.Rarity = static_cast<uint8_t>(RarityIndex(rarityLetter));
        c.TournamentLegal = true;
        c.TitleKey = titleKey;
        c.CostText = "0";
    });
}

inline void SetCost(TCardInfoItem *card, const std::string &cost) {
    card->CostText = cost;
    testcards::Reread(*card);
}

inline void SetSkill(TCardInfoItem *card, const std::string &skill) {
    card->SkillText = skill;
    testcards::Reread(*card);
}

inline void SetIcons(TCardInfoItem *card, int terror, int combat, int arcane, int investigation) {
    card->Icons = std::string(static_cast<size_t>(terror), 'T') +
                  std::string(static_cast<size_t>(combat), 'C') +
                  std::string(static_cast<size_t>(arcane), 'A') +
                  std::string(static_cast<size_t>(investigation), 'I');
    testcards::Reread(*card);
}

} // namespace reportfix
