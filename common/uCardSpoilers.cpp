/*
 * Writes a card out as spoiler lines in three layouts: full plain text, compact plain text and
 * BBCode for forums. Each layout pushes its lines onto the caller's list and ends with one empty
 * line, so consecutive cards come out separated by a blank line. Story cards take a short early
 * path in every layout. The other types share one path, where IsCharacter and IsConspiracy decide
 * which cost, skill, icon and subtype parts appear. Game and flavour text go through
 * MarkupToPlain, except the BBCode game text, which uses MarkupToBBCode.
 */
#include "uCardSpoilers.h"

#include "uAppMethods.h"
#include "uCardMethods.h"

namespace {

// The label of the language: French for 0, English otherwise.
const char *L(int language, const char *french, const char *english) {
    // Any value other than 0, negative ones included, selects the English label.
    return language == 0 ? french : english;
}

bool IsStory(const TCardInfoItem &card) {
    return card.CardType == TCardType::ctStory;
}
bool IsConspiracy(const TCardInfoItem &card) {
    return card.CardType == TCardType::ctConspiracy;
}
bool IsCharacter(const TCardInfoItem &card) {
    return card.CardType == TCardType::ctCharacter;
}

const char *FactionToken(int faction) {
    // An index outside 0..FactionCount-1 gives an empty token instead of reading FactionTable.
    return faction >= 0 && faction < FactionCount ? FactionTable[faction].FactionToken : "";
}

} // namespace

std::string SteadfastSpoilerLine(const TCardInfoItem &card) {
    std::string text;
    // SteadfastCount, not the emptiness of SteadfastText, decides whether the steadfast part is
    // written.
    if (card.SteadfastCount > 0)
        text = "Steadfast " + card.SteadfastText;
    // Only ResourceKind 1 and 2 have a resource word; any other value adds nothing.
    const char *resource = card.ResourceKind == 1   ? "Transient"
                           : card.ResourceKind == 2 ? "Zoog resource"
                                                    : nullptr;
    if (resource) {
        if (!text.empty())
            text += " / ";
        text += resource;
    }
    // Steadfast text "[AGENCY]" with ResourceKind 1 gives "- Steadfast [AGENCY] / Transient -";
    // with neither part the empty string comes back unframed, and both callers then skip the line.
    return text.empty() ? text : "- " + text + " -";
}

void FullSpoiler(const TCardInfoItem &card, std::vector<std::string> &lines, bool longInfo,
                 int language) {
    const int lg = language;
    // Kept so that the dashed underline below matches its length in bytes, unique mark included.
    const std::string title = TitleText(card, true);
    lines.push_back(title);
    // Story cards get only icons, game text, illustrator and collector information, with no
    // underline, type or cost.
    if (IsStory(card)) {
        lines.push_back(L(lg, "Icones : ", "Icons : ") + card.Icons);
        lines.push_back(L(lg, "Descriptif : ", "Game Text: ") + MarkupToPlain(card.GameText));
        lines.push_back(L(lg, "Illustrateur : ", "Illustrator: ") + card.Illustrator);
        lines.push_back(L(lg, "Info Collectionneur : ", "Collector's Info: ") +
                        CollectorInfo(card, longInfo));
        lines.emplace_back();
        return;
    }
    // One dash per byte of the title: a 12-byte title gets 12 dashes.
    lines.push_back(std::string(title.size(), '-'));
    if (std::string steadfast = SteadfastSpoilerLine(card); !steadfast.empty())
        lines.push_back(std::move(steadfast));
    lines.push_back("Type : " + TypeName(card));
    lines.push_back(L(lg, "Co\xFBt : ", "Cost : ") + card.CostText);
    if (IsCharacter(card))
        lines.push_back("Skill : " + card.SkillText);
    // Icons are shown for conspiracies and characters, and the subtype for every type except
    // conspiracy, so a character gets both.
    if (IsConspiracy(card) || IsCharacter(card))
        lines.push_back(L(lg, "Icones : ", "Icons : ") + card.Icons);
    if (!IsConspiracy(card))
        lines.push_back(L(lg, "Sous-type : ", "Subtype : ") + card.SubtypeText);
    lines.push_back(L(lg, "Descriptif : ", "Game Text: ") + MarkupToPlain(card.GameText));
    // Written also when the card has no flavour text.
    lines.push_back(L(lg, "Citation : ", "Flavor text: ") + MarkupToPlain(card.FlavorText));
    // Unlike the flavour line above, the story icons line is written only when there are story
    // icons.
    if (!card.StoryIcons.empty())
        lines.push_back(L(lg, "Icones de story : ", "Story icons : ") + card.StoryIcons);
    lines.push_back(L(lg, "Illustrateur : ", "Illustrator: ") + card.Illustrator);
    lines.push_back(L(lg, "Info Collectionneur : ", "Collector's Info: ") +
                    CollectorInfo(card, longInfo));
    lines.emplace_back();
}

void CompactSpoiler(const TCardInfoItem &card, std::vector<std::string> &lines, int language) {
    const int lg = language;
    lines.push_back(TitleText(card, true));
    // Built once and appended to the collector line of either branch.
    const std::string illustrator =
        L(lg, " / Illustrateur : ", " / Illustrator: ") + card.Illustrator;
    if (IsStory(card)) {
        // The compact layout always asks for the long collector information.
        lines.push_back(L(lg, "[Histoire] ", "[Story] ") + CollectorInfo(card, true) + illustrator);
        lines.push_back(L(lg, "Icones : ", "Icons : ") + card.Icons);
        lines.push_back(L(lg, "Descriptif : ", "Game Text: ") + MarkupToPlain(card.GameText));
        lines.emplace_back();
        return;
    }
    lines.push_back("[" + std::string(FactionName(card.Faction)) + "] " +
                    CollectorInfo(card, true) + illustrator);
    if (std::string steadfast = SteadfastSpoilerLine(card); !steadfast.empty())
        lines.push_back(std::move(steadfast));
    // A conspiracy shows only its bracketed type; other types add " - " and the subtype even when
    // the subtype is empty.
    std::string type = "[" + TypeName(card) + "]";
    if (!IsConspiracy(card))
        type += " - " + card.SubtypeText;
    lines.push_back(std::move(type));
    // Cost, skill, icons and story icons share one line, each part after " / ".
    std::string stats = L(lg, "Co\xFBt : ", "Cost : ") + card.CostText;
    // The skill label is the same in both languages.
    if (IsCharacter(card))
        stats += " / Skill : " + card.SkillText;
    if (IsConspiracy(card) || IsCharacter(card))
        stats += L(lg, " / Icones : ", " / Icons: ") + card.Icons;
    if (!card.StoryIcons.empty())
        stats += " / Struggles: " + card.StoryIcons;
    lines.push_back(std::move(stats));
    lines.push_back(L(lg, "Descriptif : ", "Game Text: ") + MarkupToPlain(card.GameText));
    // Flavour text that trims to nothing leaves no line here, whereas FullSpoiler always writes
    // one.
    if (!Trim(card.FlavorText).empty())
        lines.push_back(L(lg, "Citation : ", "Flavor text: ") + MarkupToPlain(card.FlavorText));
    lines.emplace_back();
}

void BBCodeSpoiler(const TCardInfoItem &card, std::vector<std::string> &lines, int language) {
    const int lg = language;
    // Shared by both branches as the closing small brown line.
    const std::string collector = "[size=10][color=brown]" + CollectorInfo(card, true) +
                                  L(lg, " / [u]Illustrateur[/u] ", " / [u]Illustrator[/u] ") +
                                  card.Illustrator + "[/color][/size]";
    if (IsStory(card)) {
        // An optional arkham token, then the size-14 BBCode title and the story label.
        lines.push_back(std::string(card.Arkham ? ":arkham: " : "") + "[size=14]" +
                        TitleBBCode(card, true) + L(lg, "[/size] [Histoire]", "[/size] [Story]"));
        // StoryTokens reads the card's Icons through the story token table.
        lines.push_back(StoryTokens(card));
        lines.push_back(MarkupToPlain(card.GameText));
        lines.push_back(collector);
        lines.emplace_back();
        return;
    }
    std::string steadfast = SteadfastTokens(card);
    // A space goes after the steadfast tokens only when there are some, so a card without them
    // starts directly with its title.
    if (!steadfast.empty())
        steadfast += ' ';
    lines.push_back("[size=14]" + steadfast + TitleBBCode(card, true) + " " +
                    FactionToken(card.Faction) + "[/size]");
    // Only values 1 and 2 give a resource line; kind 2 is shown by the :zoog: token instead of the
    // plain words.
    if (card.ResourceKind == 1)
        lines.emplace_back("- Transient -");
    else if (card.ResourceKind == 2)
        lines.emplace_back("- :zoog: -");
    std::string type = "[b]" + TypeName(card) + "[/b]";
    // The subtype is added only when it holds non-space text, unlike in CompactSpoiler.
    if (!IsConspiracy(card) && !Trim(card.SubtypeText).empty())
        type += " - [b][i]" + card.SubtypeText + "[/i][/b]";
    lines.push_back(std::move(type));
    // A conspiracy shows its icons as story tokens on a line of their own, while a character gets
    // the plain icon tokens on the stats line.
    if (IsConspiracy(card))
        lines.push_back(StoryTokens(card));
    std::string stats = L(lg, "[u]Co\xFBt[/u] [b]", "[u]Cost[/u] [b]") + card.CostText + "[/b]";
    if (IsCharacter(card)) {
        stats += " / [u]Skill[/u] [b]" + card.SkillText + "[/b]";
        stats += L(lg, " / [u]Icones[/u] ", " / [u]Icons[/u] ") + IconTokens(card);
    }
    lines.push_back(std::move(stats));
    lines.push_back(MarkupToBBCode(card.GameText));
    if (!card.StoryIcons.empty())
        lines.push_back(StoryIconTokens(card));
    if (!Trim(card.FlavorText).empty())
        lines.push_back("[size=10][i]" + MarkupToPlain(card.FlavorText) + "[/i][/size]");
    lines.push_back(collector);
    lines.emplace_back();
}
