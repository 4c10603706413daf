// Word lists and phrase templates from which the sample card titles and texts are built.
//
// Everything is invented for the sample installation: names, places, sentences. The lists
// are written in UTF-8 in WordLists.cpp and handed out once converted to Windows-1252, the
// encoding of the card list.
//
// Templates hold placeholders in braces that SampleText.cpp fills in:
//   {n} a small number, {s} "s" when that number is above 1,
//   {S} a subtype name in italics, {F} a faction symbol, {I} a struggle icon,
//   {K} a keyword in bold, {Adj} {Noun} {Place} {Building} {Item} {Creature} {First} {Last}
//   words of the lists below, {this} "this card" / "this character".
#pragma once

#include <string>
#include <vector>

using TWordList = std::vector<std::string>;

struct TAbilityPhrase {
    std::string Code;   // ability code of the vocabulary table
    std::string Effect; // effect template; a leading '=' marks a constant (passive) text
};

struct TWordLists {
    // People
    TWordList FirstNames, LastNames, Nicknames, Honorifics, Roles, Occupations;
    // Things and places
    TWordList Adjectives, Nouns, Places, Buildings, Items, Creatures, Acts, Gerunds, Times;
    // Whole titles and French title parts
    TWordList AccentedTitles, FrenchNouns, FrenchComplements;
    // Rules text pieces
    TWordList AfterConditions, WhenConditions, ActionCosts, PlayRestrictions, AttachLines,
        DomainLines, ConspiracyLines, StoryLines, ErratumLines;
    // Flavour texts and their attributions
    TWordList FlavorLines, FlavorSources;
    // One effect per ability code
    std::vector<TAbilityPhrase> AbilityPhrases;
};

// The lists, converted to Windows-1252 on first use.
const TWordLists &Words();
