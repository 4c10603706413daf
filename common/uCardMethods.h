// Captions of a card record: title texts, type name, collector numbers and the BBCode icon
// token strings. All texts are Windows-1252 bytes.
#pragma once

#include <string>

#include "uCardClasses.h"
#include "uCardMarkup.h"

// Title, then ", " and the subtitle when there is one; with withMark, the 0x95 bullet in
// front of a unique card.
std::string TitleText(const TCardInfoItem &card, bool withMark);
// "[b]" title "[/b]", then ", [i]" subtitle "[/i]" when there is one; bullet as TitleText.
std::string TitleBBCode(const TCardInfoItem &card, bool withMark);
// English name of the card type, whatever the interface language.
std::string TypeName(const TCardInfoItem &card);
// First character of NumberText, a space, the rest ("F 01" for "F01").
std::string ShortNumber(const TCardInfoItem &card);
// longInfo: extension name + " " + NumberText; otherwise CollectorCode.
std::string CollectorInfo(const TCardInfoItem &card, bool longInfo);

// ":arcane: :combat: ..." for the letters of Icons (A, C, I, T; others skipped), trimmed.
std::string IconTokens(const TCardInfoItem &card);
// The story struggle tokens (":storyarcane:" ...) for the letters of Icons, trimmed.
std::string StoryTokens(const TCardInfoItem &card);
// The story struggle tokens for the letters of StoryIcons, trimmed.
std::string StoryIconTokens(const TCardInfoItem &card);
// ":arkham: " for a card with the arkham mark, then the faction's steadfast token and a
// space per steadfast letter; trimmed.
std::string SteadfastTokens(const TCardInfoItem &card);
