// Card spoilers: a card written out line by line, as plain text (full and compact) and as
// forum BBCode. Each function appends its lines to a list; callers join them with line
// breaks. Labels are French for language 0 and English otherwise.
#pragma once

#include <string>
#include <vector>

#include "uAppLanguages.h"
#include "uCardClasses.h"

// Full plain-text spoiler; longInfo selects the long collector information (extension name).
void FullSpoiler(const TCardInfoItem &card, std::vector<std::string> &lines, bool longInfo,
                 int language);
// Compact plain-text spoiler.
void CompactSpoiler(const TCardInfoItem &card, std::vector<std::string> &lines, int language);
// Compact BBCode spoiler for forums.
void BBCodeSpoiler(const TCardInfoItem &card, std::vector<std::string> &lines, int language);

// "- Steadfast [AGENCY] / Transient -" and the like: the steadfast and resource line of the
// plain spoilers, "" when the card has neither.
std::string SteadfastSpoilerLine(const TCardInfoItem &card);
