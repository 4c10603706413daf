// Cards made field by field for the statistics, deck check and export tests.
#pragma once

#include <string>

#include "uCardClasses.h"
#include "uCardConstants.h"

namespace reportfix {

// A card of the database: deck cards go to DeckCards, stories to StoryCards, domains to
// DomainCards. The collector fields follow the extension and the number ("F12").
inline TCardInfoItem *AddCard(TCardDatabase &db, const std::string &id, uint8_t type,
                              const std::string &title, int faction = TFaction::fcAgency,
                              int extension = 13, int number = 1,
                              const std::string &rarityLetter = "F") {
    auto *card = new TCardInfoItem();
    card->ID = id;
    card->CardType = type;
    card->Title = title;
    card->Faction = static_cast<uint8_t>(faction);
    card->Extension = extension;
    card->Number = number;
    card->NumberText = rarityLetter + std::to_string(number);
    card->CollectorCode = std::string(ExtensionCode(extension)) + " " + card->NumberText;
    card->Uniqueness = TUniqueness::unNonUnique;
    card->TournamentLegal = true;
    card->TitleKey = static_cast<int32_t>(db.AllCards.Count()) + 1;
    card->CostText = "0";
    card->Cost = 0;
    db.AllCards.Add(card);
    if (type == TCardType::ctStory)
        db.StoryCards.Add(card);
    else if (type == TCardType::ctDomain)
        db.DomainCards.Add(card);
    else
        db.DeckCards.Add(card);
    return card;
}

inline void SetCost(TCardInfoItem *card, const std::string &cost) {
    card->CostText = cost;
    card->Cost = -1;
    if (!cost.empty() && cost.find_first_not_of("0123456789") == std::string::npos)
        card->Cost = std::stoi(cost);
}

inline void SetSkill(TCardInfoItem *card, const std::string &skill) {
    card->SkillText = skill;
    card->Skill = -1;
    if (!skill.empty() && skill.find_first_not_of("0123456789") == std::string::npos)
        card->Skill = std::stoi(skill);
}

inline void SetIcons(TCardInfoItem *card, int terror, int combat, int arcane, int investigation) {
    card->TerrorIcons = terror;
    card->CombatIcons = combat;
    card->ArcaneIcons = arcane;
    card->InvestigationIcons = investigation;
    card->TotalIcons = terror + combat + arcane + investigation;
    card->Icons = std::string(static_cast<size_t>(terror), 'T') +
                  std::string(static_cast<size_t>(combat), 'C') +
                  std::string(static_cast<size_t>(arcane), 'A') +
                  std::string(static_cast<size_t>(investigation), 'I');
}

} // namespace reportfix
