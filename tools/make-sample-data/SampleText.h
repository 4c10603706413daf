// Titles and card texts of the sample cards, in card markup, built from the word lists.
#pragma once

#include <string>
#include <string_view>

#include "SampleCards.h"
#include "SampleRandom.h"

// Fills the placeholders of a template (see WordLists.h) for the card.
std::string FillTemplate(std::string_view text, const TSampleCard &card, TSampleRandom &rng);

// Sets Title and Subtitle from the card's type, faction, uniqueness and first subtype.
void MakeTitle(TSampleCard &card, TSampleRandom &rng);

// The rules text of the card: keywords, its abilities as triggered or constant sentences,
// and the lines its type calls for (attachment, domain, conspiracy, story boost mark).
std::string MakeGameText(const TSampleCard &card, TSampleRandom &rng);

// A flavour text (quote and attribution) in card markup.
std::string MakeFlavorText(const TSampleCard &card, TSampleRandom &rng);

// An erratum, clarification or information text in card markup.
std::string MakeErratum(const TSampleCard &card, TSampleRandom &rng);

// A person's name for the illustrator pool.
std::string MakePersonName(TSampleRandom &rng);

// Appends "." and capitalises the first letter of a rules sentence.
std::string AsSentence(std::string_view text);
