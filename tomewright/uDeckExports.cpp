// Deck exports.
#include "uDeckExports.h"

#include <unicode/udat.h>

#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uCardMarkup.h"
#include "uCardMethods.h"
#include "uCardSpoilers.h"
#include "uDeckClasses.h"
#include "uMessageIds.h"
#include "uStatsClasses.h"

#ifndef TW_HOME_PAGE
// When the build defines no TW_HOME_PAGE, the address is an empty string, so HomePageAddress
// returns "" and the page footer link gets an empty href.
#define TW_HOME_PAGE ""
#endif

// Words for the export formats, separators and destinations, in that order of listing.
const std::vector<std::string_view> ExportFormatWords = {"HTML", "Text", "Spoiler", "XMLOnline",
                                                         "LackeyText"};
const std::vector<std::string_view> ExportSeparatorWords = {"None", "Tabulation", "Space",
                                                            "Semicolon", "Custom"};
const std::vector<std::string_view> ExportDestinationWords = {"File", "Clipboard"};

namespace {

using namespace TMsg;

std::string Num(int64_t value) {
    return std::to_string(value);
}

// Sums every draw-deck quantity in 64 bits, so many large int32 quantities cannot overflow the
// total; an empty deck gives 0.
int64_t TotalQty(const TDeckList &deck) {
    int64_t total = 0;
    for (const auto &line : deck.Deck)
        total += line->Qty;
    return total;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Counts January and February as months 11 and 12 of the previous year, so a leap day falls at
    // the end of the counted year and needs no special case.
    y -= m <= 2;
    // Floor division for negative years: year -1 gives era -1, not 0, so yoe below stays within
    // 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the year counted from March 1: for March (m = 3) the month term is 0 and (0 + 2) / 5
    // = 0; for January (m = 1) it is (153 * 10 + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // Day of the 400-year era: 365 days a year, plus a leap day every fourth year, minus one each
    // century. Trace for 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 134685 + 92 -
    // 3 + 306 = 135080.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Continuing the trace: 4 * 146097 + 135080 - 719468 = 0. For 2000-03-01 the result is 5 *
    // 146097 - 719468 = 11017.
    return era * 146097 + doe - 719468;
}

// The size test comes first, so substr never asks for more than the text holds; a text shorter
// than the prefix is simply false.
bool StartsWithNoCase(const std::string &text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           SameText(std::string_view(text).substr(0, prefix.size()), prefix);
}

// A web address that may stay a link: an http:, https: or mailto: address. Anything else
// (javascript:, data:, a relative path, text) is written as plain text.
bool IsLinkAddress(const std::string &address) {
    return StartsWithNoCase(address, "http:") || StartsWithNoCase(address, "https:") ||
           StartsWithNoCase(address, "mailto:");
}

// Pads the magnitude to at least three digits: 7 gives "007", -5 gives "-005", and 1234 stays
// "1234".
std::string NumberWithThreeDigits(int32_t number) {
    // Widened to 64 bits before negation, so the smallest int32 value negates without overflow.
    const int64_t n = number;
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

// How a markup escape differs between HTML attributes, XML text and XML attributes.
struct TEscapeRules {
    bool Quotes;            // " and ' as references (attribute values)
    const char *Apostrophe; // the reference for '
    bool DropControls;      // control characters dropped (HTML) or turned into spaces (XML)
};

// XML 1.0 holds no control character but tab, LF and CR, not even as a reference; a space
// keeps the words apart. An HTML attribute simply loses them (DEL included).
constexpr TEscapeRules kHtmlAttribute{true, "&#39;", true};
// Plain XML text needs no quote references, so both quotes stay as they are.
constexpr TEscapeRules kXmlText{false, "'", false};
// XML attributes use &apos; where the HTML attribute rules use the numeric &#39;.
constexpr TEscapeRules kXmlAttribute{true, "&apos;", false};

// & < > always as references; the rest as the rules say.
std::string EscapeMarkup(const std::string &text, const TEscapeRules &rules) {
    std::string out;
    // The extra room is only a guess for a few references; longer output simply grows the string.
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += rules.Quotes ? "&quot;" : "\"";
            break;
        case '\'':
            out += rules.Quotes ? rules.Apostrophe : "'";
            break;
        default:
            // Bytes 0x80 and above are not controls here: as unsigned values they pass the test
            // and are copied unchanged.
            if (rules.DropControls) {
                if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7F')
                    out += c;
            } else {
                // Every byte below 0x20, tab, LF and CR included, becomes a space, so "a\tb" gives
                // "a b". DEL is copied in XML.
                out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
            }
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Pieces

std::string LongDateText(const TDate &date) {
    // The locale for the long date comes from the user's time formatting setting.
    const std::string locale = UserFormatLocale("LC_TIME");
    UErrorCode status = U_ZERO_ERROR;
    // A null-terminated zone ID; the -1 lengths passed to udat_open mark both it and the pattern
    // as null-terminated.
    static const UChar utc[] = {'U', 'T', 'C', 0};
    // UDAT_NONE drops the time of day, and UDAT_LONG gives the long form of the date.
    UDateFormat *format =
        udat_open(UDAT_NONE, UDAT_LONG, locale.c_str(), utc, -1, nullptr, -1, &status);
    std::string text;
    if (U_SUCCESS(status) && format) {
        // Noon of the day, in UTC, formatted in UTC: always that day.
        const UDate when =
            (static_cast<double>(DaysFromCivil(date.Year, date.Month, date.Day)) * 86400.0 +
             43200.0) *
            1000.0;
        // A result of 128 UChars or more would not fit the buffer, so it is rejected below and the
        // stored form is used instead.
        UChar buffer[128];
        const int32_t length = udat_format(format, when, buffer, 128, nullptr, &status);
        if (U_SUCCESS(status) && length > 0 && length < 128)
            text = IcuTextToCp1252(buffer, length);
    }
    // The formatter is closed whenever udat_open returned one, even if a later step failed.
    if (format)
        udat_close(format);
    // ICU always has a long format; should it fail, the stored form still names the day.
    return text.empty() ? FormatDateYMD(date) : text;
}

// An enum value outside the listed cases falls back to a tab. esNone gives an empty separator,
// which runs labels and values together.
std::string ExportSeparatorText(TExportSeparator separator, const std::string &customSeparator) {
    switch (separator) {
    case TExportSeparator::esNone:
        return std::string();
    case TExportSeparator::esTabulation:
        return "\t";
    case TExportSeparator::esSpace:
        return " ";
    case TExportSeparator::esSemicolon:
        return ";";
    case TExportSeparator::esCustom:
        return customSeparator;
    default:
        return "\t";
    }
}

std::string HtmlText(const std::string &text) {
    return HtmlEscape(text);
}

std::string HtmlAttributeText(const std::string &text) {
    return EscapeMarkup(text, kHtmlAttribute);
}

std::string XmlText(const std::string &text) {
    return EscapeMarkup(text, kXmlText);
}
std::string XmlAttributeText(const std::string &text) {
    return EscapeMarkup(text, kXmlAttribute);
}

std::string ExportTitle(const TCardInfoItem &card) {
    return CleanForExport(TitleText(card, false));
}

std::string HomePageAddress() {
    return TW_HOME_PAGE;
}

// ---------------------------------------------------------------------------------------
// Delimited text

void ExportDelimitedText(const TDeckList &deck, std::vector<std::string> &lines,
                         TExportSeparator separator, bool longSetNames,
                         const std::string &customSeparator, int language) {
    // Appends to lines and does not clear them. Each header line is a label, the separator, then
    // the value; with esSemicolon the first one reads "<event label>;<event name>".
    const std::string s = ExportSeparatorText(separator, customSeparator);
    lines.push_back(Msg(msgEvent, language) + s + deck.EventName);
    lines.push_back("Date" + s + LongDateText(deck.EventDate));
    lines.push_back(Msg(msgDeckTitle, language) + s + deck.DeckTitle);
    lines.push_back(Msg(msgPlayerName, language) + s + deck.PlayerName);
    lines.push_back(Msg(msgPlayerID, language) + s + deck.PlayerID);
    lines.push_back(Msg(msgTeam, language) + s + deck.Team);
    lines.push_back(Msg(msgEmail, language) + s + deck.Email);
    lines.push_back(Msg(msgWebSite, language) + s + deck.WebSite);

    lines.emplace_back();
    lines.push_back(Msg(msgDomains, language));
    for (const auto &line : deck.Domains)
        lines.push_back(CollectorInfo(*line->Card, longSetNames) + s +
                        TitleText(*line->Card, true));

    lines.emplace_back();
    lines.push_back(Msg(msgStories, language));
    for (const auto &line : deck.Stories)
        lines.push_back(CollectorInfo(*line->Card, longSetNames) + s +
                        TitleText(*line->Card, true));

    lines.emplace_back();
    lines.push_back("Deck");
    lines.emplace_back();
    // Each draw-deck line reads quantity, "x", separator, collector info, separator, title; with a
    // space separator and quantity 3 it starts "3x ".
    for (const auto &line : deck.Deck)
        lines.push_back(Num(line->Qty) + "x" + s + CollectorInfo(*line->Card, longSetNames) + s +
                        TitleText(*line->Card, true));

    lines.emplace_back();
    // The total is the sum of the quantities, not the number of lines: lines of 3 and 2 give
    // "Total" + s + "5".
    lines.push_back("Total" + s + Num(TotalQty(deck)));
    lines.emplace_back();
}

// ---------------------------------------------------------------------------------------
// HTML

void ExportHtml(const TDeckList &deck, std::vector<std::string> &lines, bool longSetNames,
                int language) {
    lines.push_back("<big>" + HtmlText(deck.DeckTitle) + "</big><br><br>");
    lines.push_back("<table border=\"0\"><tbody>");

    const std::string valueCell = "    <td valign=\"Top\">";
    // Each row pushes four lines: the opening tag, a 100-wide bold label cell, the given value
    // cell, and the closing tag.
    auto row = [&](const std::string &label, const std::string &cell) {
        lines.push_back("  <tr>");
        lines.push_back("    <td valign=\"Top\" width=\"100\"><b>" + HtmlText(label) + "</b></td>");
        lines.push_back(cell);
        lines.push_back("  </tr>");
    };
    // Wraps an escaped value in a top-aligned cell; the label and every value cell share
    // valueCell.
    auto plain = [&](const std::string &value) { return valueCell + HtmlText(value) + "</td>"; };
    row(Msg(msgPlayerName, language), plain(deck.PlayerName));
    row(Msg(msgEvent, language), plain(deck.EventName));
    row("Date", plain(LongDateText(deck.EventDate)));
    row(Msg(msgTeam, language), plain(deck.Team));
    row(Msg(msgDeckFormat, language), plain(deck.DeckFormat));
    row(Msg(msgPlayerID, language), plain(deck.PlayerID));
    row(Msg(msgAuthor, language), plain(deck.Author));
    // The address is someone's input: it is escaped inside the attribute, so it cannot
    // leave it.
    row(Msg(msgEmail, language), valueCell + "<a href=\"mailto:" + HtmlAttributeText(deck.Email) +
                                     "\">" + HtmlText(deck.Email) + "</a></td>");
    // Only a web or mail address stays a link; anything else (a script address among them)
    // is written as text.
    row(Msg(msgWebSite, language),
        IsLinkAddress(deck.WebSite) ? valueCell + "<a href=\"" + HtmlAttributeText(deck.WebSite) +
                                          "\">" + HtmlText(deck.WebSite) + "</a></td>"
                                    : plain(deck.WebSite));
    lines.push_back("</tbody></table><br>");

    // Domains and stories use the same two-cell table, collector info then title, with no quantity
    // column.
    auto cardTable = [&](int label, const TDeckCardList &list) {
        lines.push_back("<big><u>" + HtmlText(Msg(label, language)) + "</u></big><br><br>");
        lines.push_back("<table border=\"0\"><tbody>");
        for (const auto &line : list) {
            lines.push_back("  <tr>");
            lines.push_back(valueCell + CollectorInfo(*line->Card, longSetNames) + "<br></td>");
            lines.push_back(valueCell + HtmlText(TitleText(*line->Card, true)) + "<br></td>");
            lines.push_back("  </tr>");
        }
        lines.push_back("</tbody></table><br>");
    };
    cardTable(msgDomains, deck.Domains);
    cardTable(msgStories, deck.Stories);

    lines.push_back("<big><u>Deck</u></big><br><br>");
    lines.push_back("<table border=\"0\" width=\"100%\"><tbody>");
    for (const auto &line : deck.Deck) {
        lines.push_back("  <tr>");
        lines.push_back("    <td valign=\"Top\" width=\"40\">" + Num(line->Qty) + "x" + "</td>");
        lines.push_back(valueCell + CollectorInfo(*line->Card, longSetNames) + "</td>");
        lines.push_back(valueCell + HtmlText(TitleText(*line->Card, true)) + "</td>");
        lines.push_back("  </tr>");
    }
    // The total cell spans the three columns of the draw-deck rows above it: quantity, collector
    // info and title.
    lines.push_back("    <tr>");
    lines.push_back("      <td valign=\"Top\" colspan=\"3\"><b>Total : " + Num(TotalQty(deck)) +
                    "</b></td>");
    lines.push_back("    </tr>");
    lines.push_back("</tbody></table><br>");

    lines.push_back("<big><u>Notes</u></big><br><br>");
    for (const std::string &note : deck.Notes)
        lines.push_back(HtmlText(note) + "<br>");
    lines.push_back("<br>");
}

// The header row has a blank label cell, then a "Total" cell, then one cell per faction for
// columns 1 to StatsColumnCount - 1.
void ExportHtmlStatistics(const TCardStats &stats, std::vector<std::string> &lines, int language) {
    lines.push_back("<big><u>" + HtmlText(Msg(msgStatistics, language)) + "</u></big><br><br>");
    lines.push_back("<table border=\"0\"><tbody>");
    lines.push_back("  <tr>");
    const std::string header =
        "    <td valign=\"Top\" align=\"Middle\" width=\"8%\" bgcolor=\"#c0c0c0\"><b>";
    lines.push_back(
        "    <td valign=\"Top\" align=\"Middle\" width=\"20%\" bgcolor=\"#c0c0c0\"><b>" +
        HtmlText(" ") + "</b></td>");
    lines.push_back(header + "Total" + "</b></td>");
    for (int column = 1; column < StatsColumnCount; ++column)
        lines.push_back(header + HtmlText(FactionName(StatsColumnFaction(column))) + "</b></td>");
    lines.push_back("  </tr>");

    // Rows run from 1 to StatKindCount. Rows 1, 3, 7, 9, 11, 13 and 15 get the second colour, rows
    // 5, 10 and 16 the grey one, and all other rows the first.
    for (int row = 1; row <= StatKindCount; ++row) {
        const char *colour = "#feffc1";
        if (row == 1 || row == 3 || row == 7 || row == 9 || row == 11 || row == 13 || row == 15)
            colour = "#c3fffe";
        else if (row == 5 || row == 10 || row == 16)
            colour = "#c0c0c0";
        lines.push_back("  <tr>");
        lines.push_back(
            std::string("    <td valign=\"Top\" align=\"Left\" width=\"20%\" bgcolor=\"") + colour +
            "\"><b>" + HtmlText(StatsGridRowLabel(row, language)) + "</b></td>");
        // Data columns start at 1, the label cell above having filled the row's first cell.
        for (int column = 1; column < StatsGridColumnCount; ++column)
            lines.push_back(
                std::string("    <td valign=\"Top\" align=\"Middle\" width=\"8%\" bgcolor=\"") +
                colour + "\"><b>" + HtmlText(StatsGridText(stats, row, column, language)) +
                "</b></td>");
        lines.push_back("  </tr>");
    }
    lines.push_back("</tbody></table><br>");
}

// Writes a complete page: head, the deck tables, statistics computed here from the deck, then a
// footer link to homePage.
void ExportHtmlPage(const TDeckList &deck, std::vector<std::string> &lines, bool longSetNames,
                    int language, const std::string &homePage) {
    lines.push_back("<html>");
    lines.push_back("<head>");
    lines.push_back(
        "  <meta http-equiv=\"content-type\" content=\"text/html; charset=ISO-8859-1\">");
    lines.push_back("  <title>" + HtmlText(deck.DeckTitle) + "</title>");
    lines.push_back("</head>");
    lines.push_back("<body>");
    ExportHtml(deck, lines, longSetNames, language);
    TCardStats stats;
    // The statistics are computed from this deck on every export; nothing computed earlier is
    // reused.
    stats.Compute(deck);
    ExportHtmlStatistics(stats, lines, language);
    lines.push_back("<br>");
    lines.push_back("<a href=\"" + HtmlAttributeText(homePage) + "\">" +
                    HtmlText("Generated by Ombrelune's Merrask Deck Builder") + "</a>");
    lines.push_back("<br><br>");
    lines.push_back("</body>");
    lines.push_back("</html>");
}

// ---------------------------------------------------------------------------------------
// Spoiler

void ExportSpoiler(const TDeckList &deck, std::vector<std::string> &lines, bool longSetNames,
                   int language) {
    const std::string info = LangText("Info Collectionneur : ", "Collector's Info : ", language);
    const std::string illustrator = LangText("Illustrateur : ", "Illustrator : ", language);
    const std::string icons = LangText("Icones : ", "Icons : ", language);
    const std::string gameText = LangText("Descriptif : ", "Game Text : ", language);

    // The stories heading and section appear only when the deck has at least one story.
    if (deck.Stories.Count() > 0) {
        lines.push_back("==========  Stories  ==========");
        lines.emplace_back();
        for (const auto &line : deck.Stories) {
            const TCardInfoItem &card = *line->Card;
            lines.push_back(TitleText(card, true));
            lines.push_back(icons + card.Icons);
            lines.push_back(gameText + MarkupToPlain(card.GameText));
            lines.push_back(illustrator + card.Illustrator);
            lines.push_back(info + CollectorInfo(card, longSetNames));
            lines.emplace_back();
        }
    }

    // One entry per card ID (the first line wins), sorted apart from the deck's own order.
    TDeckCardList cards;
    // A card that appears on several lines is listed once, with the first line's quantity. Lines
    // whose card is null are skipped.
    for (const auto &line : deck.Deck)
        if (line->Card && cards.IndexOfID(line->Card->ID) < 0)
            cards.Add(line->Card, line->Qty);
    cards.SortByFactionNumber();

    // Starts at 0, so a heading is printed before the first card unless that card's faction is 0;
    // after that, one heading appears at each change of faction in the sorted list.
    int previousFaction = 0;
    for (const auto &line : cards) {
        const TCardInfoItem &card = *line->Card;
        if (card.Faction != previousFaction) {
            lines.push_back(std::string("==========  ") + FactionName(card.Faction) +
                            "  ==========");
            lines.emplace_back();
            previousFaction = card.Faction;
        }
        const std::string title = TitleText(card, true);
        lines.push_back(title);
        // The underline has as many dashes as the title has bytes.
        lines.push_back(std::string(title.size(), '-'));
        if (std::string steadfast = SteadfastSpoilerLine(card); !steadfast.empty())
            lines.push_back(std::move(steadfast));
        lines.push_back("Type : " + TypeName(card));
        lines.push_back(LangText("Co\xFBt : ", "Cost : ", language) + card.CostText);
        // Skill and icons lines are written only for characters; other card types have neither.
        if (card.CardType == TCardType::ctCharacter) {
            lines.push_back("Skill : " + card.SkillText);
            lines.push_back(icons + card.Icons);
        }
        lines.push_back(LangText("Sous-type : ", "Subtype : ", language) + card.SubtypeText);
        lines.push_back(gameText + MarkupToPlain(card.GameText));
        lines.push_back(LangText("Citation : ", "Flavor text : ", language) +
                        MarkupToPlain(card.FlavorText));
        // The story icons line appears only when the card has story icons.
        if (!card.StoryIcons.empty())
            lines.push_back(LangText("Icones de story : ", "Story icons : ", language) +
                            card.StoryIcons);
        lines.push_back(illustrator + card.Illustrator);
        lines.push_back(info + CollectorInfo(card, longSetNames));
        lines.emplace_back();
    }
    lines.emplace_back();
}

// ---------------------------------------------------------------------------------------
// OCTGN

TOctgnConversion::TOctgnConversion(std::string_view text) : m_sections(text) {}

// First tries the "Sets" section keyed by the card's extension code: a non-blank, trimmed prefix P
// with card number 7 gives P + "007".
std::string TOctgnConversion::CardId(const TCardInfoItem &card) const {
    const std::string code = ExtensionCode(card.Extension);
    if (!code.empty()) {
        if (const std::string *prefix = m_sections.Find("Sets", code)) {
            const std::string_view trimmed = Trim(*prefix);
            if (!trimmed.empty())
                return std::string(trimmed) + NumberWithThreeDigits(card.Number);
        }
    }
    // With no usable set prefix, the card's collector code is looked up in the "Cards" section. A
    // missing code or entry gives an empty id, which is still written.
    if (card.CollectorCode.empty())
        return std::string();
    const std::string *id = m_sections.Find("Cards", card.CollectorCode);
    return id ? std::string(Trim(*id)) : std::string();
}

void ExportOctgn(const TDeckList &deck, std::vector<std::string> &lines,
                 const std::string &conversionPath, int language) {
    // A missing conversion file and an unreadable one raise EExportError with different messages,
    // both under the same title. Nothing is added to lines before that point.
    if (!FileExists(conversionPath))
        throw EExportError(Msg(msgOctgnTitle, language), Msg(msgOctgnMissing, language));
    std::string text;
    try {
        text = ReadFileBytes(conversionPath);
    } catch (const EAppError &) {
        throw EExportError(Msg(msgOctgnTitle, language), Msg(msgOctgnIncorrect, language));
    }
    const TOctgnConversion conversion(text);

    // Titles and ids are escaped: a title such as "Salt & Iron" must not break the file.
    lines.push_back("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>");
    lines.push_back("<deck game=\"f38d3dd1-ee05-42d0-ab71-f84412c333ff\">");
    lines.push_back("<section name=\"Story Deck\">");
    // Story lines always carry quantity 1; draw-deck lines below carry their own quantity.
    for (const auto &line : deck.Stories)
        lines.push_back("<card qty=\"1\" id=\"" + XmlAttributeText(conversion.CardId(*line->Card)) +
                        "\">" + XmlText(ExportTitle(*line->Card)) + "</card>");
    lines.push_back("</section>");
    lines.push_back("<section name=\"Draw Deck\">");
    for (const auto &line : deck.Deck)
        lines.push_back("<card qty=\"" + Num(line->Qty) + "\" id=\"" +
                        XmlAttributeText(conversion.CardId(*line->Card)) + "\">" +
                        XmlText(ExportTitle(*line->Card)) + "</card>");
    lines.push_back("</section>");
    lines.push_back("</deck>");
}

// ---------------------------------------------------------------------------------------
// Lackey

void ExportLackey(const TDeckList &deck, std::vector<std::string> &lines) {
    // Draw-deck lines come first, each as "<qty>x <title>"; stories follow as "1 <title>" under
    // "Story:".
    for (const auto &line : deck.Deck)
        lines.push_back(Num(line->Qty) + "x " + ExportTitle(*line->Card));
    lines.emplace_back();
    lines.push_back("Story:");
    for (const auto &line : deck.Stories)
        lines.push_back("1 " + ExportTitle(*line->Card));
    lines.emplace_back();
    lines.push_back("Domain:");
    // The domains are named by the domain kind, not by the deck's domain cards.
    const int kind = deck.DomainsType < DomainKindCount ? deck.DomainsType : 0;
    // A kind of 0, or one outside the table, uses the code "EE", giving "1 Domain EE1", "1 Domain
    // EE2" and "1 Domain EE3".
    const std::string code = kind == 0 ? "EE" : DomainKindTable[kind].ShortCode;
    for (char digit : {'1', '2', '3'})
        lines.push_back("1 Domain " + code + digit);
    lines.emplace_back();
}

// ---------------------------------------------------------------------------------------
// The export command

std::vector<std::string> BuildDeckExport(const TDeckList &deck, const TDeckExportOptions &options,
                                         const std::string &appFolder) {
    std::vector<std::string> lines;
    // An unknown format falls to the HTML page. EExportError from the XMLOnline export reaches the
    // caller unchanged.
    switch (options.Format) {
    case TExportFormat::efText:
        ExportDelimitedText(deck, lines, options.Separator, options.LongSetNames,
                            options.CustomSeparator, options.Language);
        break;
    case TExportFormat::efSpoiler:
        ExportSpoiler(deck, lines, options.LongSetNames, options.Language);
        break;
    case TExportFormat::efXmlOnline:
        // The conversion file is looked for in the application folder, with a separator added when
        // the folder lacks one.
        ExportOctgn(deck, lines, WithTrailingSeparator(appFolder) + OctgnConversionFileName,
                    options.Language);
        break;
    case TExportFormat::efLackeyText:
        ExportLackey(deck, lines);
        break;
    case TExportFormat::efHtml:
    default:
        ExportHtmlPage(deck, lines, options.LongSetNames, options.Language);
        break;
    }
    return lines;
}

std::string DeckExportBytes(const std::vector<std::string> &lines, TExportFormat format) {
    // Every line, the last included, ends with CR LF.
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    // The OCTGN deck declares UTF-8; the titles come from the single-byte card data.
    return format == TExportFormat::efXmlOnline ? Cp1252ToUtf8(bytes) : bytes;
}

bool WriteDeckExport(const TDeckList &deck, const TDeckExportOptions &options,
                     const std::string &appFolder, const std::string &path) {
    const std::vector<std::string> lines = BuildDeckExport(deck, options, appFolder);
    // An empty line list writes no file and returns false. Otherwise the file is written
    // atomically and true is returned.
    if (lines.empty())
        return false;
    WriteFileAtomic(path, DeckExportBytes(lines, options.Format));
    return true;
}

// Spoiler, text and Lackey text all share ".txt".
std::string ExportFileExtension(TExportFormat format) {
    switch (format) {
    case TExportFormat::efHtml:
        return ".htm";
    case TExportFormat::efXmlOnline:
        return ".o8d";
    default:
        return ".txt";
    }
}

// Each format maps to a filter message ID; an unknown format and HTML share the default of 54.
int ExportFilterMessage(TExportFormat format) {
    switch (format) {
    case TExportFormat::efText:
        return 56;
    case TExportFormat::efSpoiler:
        return 58;
    case TExportFormat::efXmlOnline:
        return 60;
    case TExportFormat::efLackeyText:
        return 62;
    default:
        return 54;
    }
}

// The title message is the ID after the filter message: 56 for text gives 57.
int ExportTitleMessage(TExportFormat format) {
    return ExportFilterMessage(format) + 1;
}

std::string ExportDefaultFileName(const std::string &deckFileName, TExportFormat format) {
    // A deck without a file name gets no default export name.
    if (deckFileName.empty())
        return std::string();
    // Deck files chosen on Windows may carry backslashes.
    std::string name = deckFileName.substr(deckFileName.find_last_of("/\\") + 1);
    // The extension starts at the last dot of the name, a leading dot included (".vdk"
    // becomes ".htm"); a name without a dot gets the extension appended.
    const size_t dot = name.rfind('.');
    // "C:\Decks\My.deck.vdk" becomes "My.deck", then "My.deck.htm" for HTML.
    if (dot != std::string::npos)
        name.erase(dot);
    return name + ExportFileExtension(format);
}
