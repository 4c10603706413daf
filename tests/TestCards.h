// Cards for the tests, made the way the card list loader makes them: the test sets the fields
// a card list line holds, the card list writer writes that line and the line reader reads it
// into a fresh record, which fills in every derived field (cost and skill numbers, icon counts,
// folded search texts, collector code ...). TCardDatabase::AddCard then routes the record to
// the lists the loader would. A fixture thus never holds a card the loader could not produce.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uCardClasses.h"

namespace testcards {

using TEdit = std::function<void(TCardInfoItem &)>;

// The record the line reader makes of the card list line of card. The collection quantities,
// which the collection file (not the line) gives, are carried over.
inline std::unique_ptr<TCardInfoItem> ThroughReader(const TCardInfoItem &card) {
    auto read = std::make_unique<TCardInfoItem>();
    read->ParseLine(CardToLine(card));
    read->Collection = card.Collection;
    return read;
}

// A non-unique Agency character "Card", common number 1 of extension 0, with no cost or
// skill, after edit has changed its line fields, read through the line reader.
inline std::unique_ptr<TCardInfoItem> MakeCard(const TEdit &edit = {}) {
    TCardInfoItem c;
    c.Extension = 0;
    c.Rarity = TRarity::rtCommon;
    c.Number = 1;
    c.Uniqueness = TUniqueness::unNonUnique;
    c.Faction = TFaction::fcAgency;
    c.CardType = TCardType::ctCharacter;
    c.Title = "Card";
    if (edit)
        edit(c);
    return ThroughReader(c);
}

// Reads a card's own line back into it, after a test has changed line fields of a card that
// is already in a database (its type unchanged, so its lists stay right).
inline void Reread(TCardInfoItem &card) {
    const TCardCollectionItem collection = card.Collection;
    card.ParseLine(CardToLine(card));
    card.Collection = collection;
}

// The same card added to the database, in the lists the loader puts it in.
inline TCardInfoItem *AddCard(TCardDatabase &db, const TEdit &edit = {}) {
    return db.AddCard(MakeCard(edit));
}

// The fields of a card list line for a test card list file: a common card of extension 0
// with the given ID, collector number, title, faction and type words, legal, every other
// field empty. A test sets more fields before joining them with JoinCardLine.
inline std::vector<std::string> CardListFields(const std::string &id, int number,
                                               const std::string &title, const std::string &faction,
                                               const std::string &type) {
    std::vector<std::string> f(28);
    f[0] = id;
    f[1] = "0";
    f[2] = "0";
    f[3] = "C";
    f[4] = std::to_string(number);
    f[5] = "1";
    f[7] = "0";
    f[10] = title;
    f[12] = faction;
    f[13] = type;
    f[15] = "0";
    f[24] = "Yes";
    return f;
}

inline std::string CardListLine(const std::string &id, int number, const std::string &title,
                                const std::string &faction, const std::string &type) {
    return JoinCardLine(CardListFields(id, number, title, faction, type));
}

} // namespace testcards
