/*
 * Builds the caption texts of a card record: plain and BBCode titles, the English type name, the
 * spaced number, the collector information and the BBCode icon token strings. The three icon
 * functions share IconLetterTokens, which maps each letter A, C, I, T to the matching slot of a
 * four-token table. The same letter string therefore gives either the struggle tokens or the story
 * tokens, depending on the table passed. Every token ends in a space and each result is trimmed,
 * so callers get single-spaced tokens with nothing at either end.
 */
#include "uCardMethods.h"

#include "uAppMethods.h"

namespace {

// Both tables are indexed in the letter order A, C, I, T that IconLetterTokens switches on.
const char *const kIconTokens[4] = {":arcane: ", ":combat: ", ":investigation: ", ":terror: "};
const char *const kStoryTokens[4] = {
    ":storyarcane: ", ":storycombat: ", ":storyinvest: ", ":storyterror: "};

// One token per known letter (A, C, I, T; others skipped), trimmed.
std::string IconLetterTokens(std::string_view letters, const char *const tokens[4]) {
    std::string text;
    for (char c : letters) {
        switch (c) {
        case 'A':
            text += tokens[0];
            break;
        case 'C':
            text += tokens[1];
            break;
        case 'I':
            text += tokens[2];
            break;
        case 'T':
            text += tokens[3];
            break;
        default:
            break;
        }
    }
    // Each token carries its own trailing space, so letters "CA" give ":combat: :arcane:" once
    // trimming removes the last space.
    return std::string(Trim(text));
}

} // namespace

std::string TitleText(const TCardInfoItem &card, bool withMark) {
    std::string text;
    // Room for title, subtitle, the ", " separator and one mark character.
    text.reserve(card.Title.size() + card.Subtitle.size() + 3);
    if (withMark && card.IsUnique())
        text += UniqueMark;
    text += card.Title;
    if (!card.Subtitle.empty()) {
        text += ", ";
        text += card.Subtitle;
    }
    return text;
}

std::string TitleBBCode(const TCardInfoItem &card, bool withMark) {
    std::string text;
    if (withMark && card.IsUnique())
        text += UniqueMark;
    text += "[b]" + card.Title + "[/b]";
    if (!card.Subtitle.empty())
        text += ", [i]" + card.Subtitle + "[/i]";
    return text;
}

std::string TypeName(const TCardInfoItem &card) {
    return CardTypeName(card.CardType, 1);
}

std::string ShortNumber(const TCardInfoItem &card) {
    const std::string &n = card.NumberText;
    if (n.empty())
        return " ";
    // A one-character number "7" gives "7 " because substr(1) is empty; an empty number gives a
    // single space instead of "".
    return n.substr(0, 1) + " " + n.substr(1);
}

std::string CollectorInfo(const TCardInfoItem &card, bool longInfo) {
    if (!longInfo)
        return card.CollectorCode;
    return std::string(ExtensionName(card.Extension)) + " " + card.NumberText;
}

std::string IconTokens(const TCardInfoItem &card) {
    return IconLetterTokens(card.Icons, kIconTokens);
}

std::string StoryTokens(const TCardInfoItem &card) {
    return IconLetterTokens(card.Icons, kStoryTokens);
}

std::string StoryIconTokens(const TCardInfoItem &card) {
    return IconLetterTokens(card.StoryIcons, kStoryTokens);
}

std::string SteadfastTokens(const TCardInfoItem &card) {
    std::string text;
    if (card.Arkham)
        text += ":arkham: ";
    for (char letter : card.Steadfast) {
        const int faction = FactionOfSteadfastLetter(letter);
        if (faction == 0)
            continue; // not a faction letter: no token, as in SteadfastText
        // Index 0 is skipped above, so FactionTable is read only for the non-zero results of
        // FactionOfSteadfastLetter.
        text += FactionTable[faction].SteadfastToken;
        text += ' ';
    }
    return std::string(Trim(text));
}
