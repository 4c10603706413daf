// Deck exports: one deck written in each of the five formats and compared byte for byte
// with the expected files of tests/fixtures/exports, then the edge cases of each format,
// the escaping of addresses and titles, and the bytes and files of the export command.
// After a deliberate change of a format, TW_WRITE_EXPECTED=1 rewrites the expected files
// (review the difference before keeping it).
#include "../TestSupport.h"
#include "ReportFixtures.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uStatsClasses.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace reportfix;

namespace {

// Tests the deck exporters against one fixture deck, first by comparing whole outputs with the
// expected files under the exports fixture folder, then by checking single lines for one edge case
// each. ExportTest's SetUp sets the formatting locale before building the deck, and TearDown
// clears it, so every date written in an export depends on that order. Has and Joined search the
// line lists the exporters fill. Many checks read fixed line indexes, so those indexes follow the
// layout produced by this exact fixture deck.
const std::string kFixtures = std::string(TW_FIXTURES) + "/exports/";

class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text and HTML exports write the event date in long form, so this locale is what
        // makes them read "March 14, 2009" as DelimitedTextSeparators expects.
        SetUserFormatLocale("en_US");
        BuildDeck();
    }
    // Resetting the locale keeps the en_US setting from carrying over into later tests in the same
    // process.
    void TearDown() override { SetUserFormatLocale(""); }

    void BuildDeck() {
        deck.EventName = "Club Night";
        deck.PlayerName = "Ana\xEFs Roux";
        deck.DeckTitle = "Night Shift";
        deck.EventDate = TDate{2009, 3, 14};
        deck.Team = "Harbour Crew";
        deck.Author = "Ana\xEFs Roux";
        deck.Email = "ana@example.org";
        deck.WebSite = "http://decks.example.org/ana";
        deck.DeckFormat = "Constructed";
        deck.PlayerID = "P1455";

        // With this domain kind the Lackey export names domains by their cards, as in "1 Domain
        // AI11"; LackeyNamesTheDomainsByKind shows that kind 0 gives the EE1 to EE3 placeholders
        // instead.
        deck.DomainsType = TDomainKind::dkInvestigator;
        // The three domains are added with a count of 0; the short-set-name text export lists the
        // first as "AE F11\tLibrary".
        deck.Domains.Add(
            AddCard(db, "1F11", TCardType::ctDomain, "Library", TFaction::fcUnknown, 0, 11), 0);
        deck.Domains.Add(
            AddCard(db, "1F12", TCardType::ctDomain, "Train Station", TFaction::fcUnknown, 0, 12),
            0);
        deck.Domains.Add(
            AddCard(db, "1F13", TCardType::ctDomain, "Docks", TFaction::fcUnknown, 0, 13), 0);

        TCardInfoItem *s1 =
            AddCard(db, "AARLF1", TCardType::ctStory, "New Moon", TFaction::fcUnknown, 52, 1);
        s1->Icons = "TCAI";
        s1->GameText = "[BOLD]Response:[NORM] After a character commits, ready it.";
        s1->Illustrator = "Clement Marrow";
        // The ampersand in this story title checks XML escaping, which
        // OctgnEscapesTitlesAndIdsAndIsUtf8 expects as "&amp;" with the high byte carried into the
        // UTF-8 output.
        TCardInfoItem *s2 = AddCard(db, "AARLF2", TCardType::ctStory, "Caf\xE9 & Chapel",
                                    TFaction::fcUnknown, 52, 2);
        s2->Icons = "TC";
        s2->GameText = "Win: gain [ARCANE].";
        s2->Illustrator = "Ivy Winter";
        deck.Stories.Add(s1, 1);
        deck.Stories.Add(s2, 1);

        // A unique character with a subtitle; the exports join them as "Abel Harrow, Night Clerk".
        abel = AddCard(db, "ASMF12", TCardType::ctCharacter, "Abel Harrow", TFaction::fcAgency, 13,
                       12);
        abel->Subtitle = "Night Clerk";
        abel->Uniqueness = TUniqueness::unUnique;
        // Cost 3 across 3 + 1 copies fits the character-cost total of 12 that
        // StatisticsTableRowsAndColours expects, since 4 × 3 = 12.
        SetCost(abel, "3");
        SetSkill(abel, "2");
        SetIcons(abel, 1, 1, 0, 0);
        abel->SubtypeText = "Detective.";
        abel->Steadfast = "A";
        abel->SteadfastText = "[AGENCY]";
        abel->SteadfastCount = 1;
        abel->GameText = "[BOLD]Response:[NORM] Draw a card.";
        abel->FlavorText = "[FLAVOR]Late again.";
        abel->Illustrator = "Nora Vance";

        // The ampersand in this title checks HTML escaping, where it becomes
        // "Salt&nbsp;&amp;&nbsp;Iron", and its "X" cost shows up unchanged in the French spoiler.
        salt =
            AddCard(db, "AKDF7", TCardType::ctSupport, "Salt & Iron", TFaction::fcMerrask, 14, 7);
        SetCost(salt, "X");
        salt->SubtypeText = "Item.";
        salt->ResourceKind = 1;
        salt->GameText = "Attach to a character.";
        salt->Illustrator = "Tom Reed";

        // The quotes around a word in this title are removed by the XML and Lackey exports, which
        // both write "Quoted Gale".
        gale =
            AddCard(db, "SOAF7", TCardType::ctEvent, "\"Quoted\" Gale", TFaction::fcNeutral, 32, 7);
        SetCost(gale, "-");
        gale->StoryIcons = "A";
        gale->GameText = "Cancel an event.";
        gale->Illustrator = "Ann Lee";

        // The title is split into two literals because a hex escape takes every hex digit that
        // follows it, and "d" and "a" are hex digits; the angle brackets check escaping in HTML
        // and XML.
        kadath = AddCard(db, "4U40", TCardType::ctConspiracy,
                         "K\xE4"
                         "dath <Rising>\x85",
                         TFaction::fcHastur, 0, 40, "U");
        SetCost(kadath, "2");
        // An empty subtype makes sure the exporters cope with a blank field on a card that still
        // has other text.
        kadath->SubtypeText = "";
        kadath->GameText = "Sacrifice a character.";
        kadath->Illustrator = "Ben Moss";

        // The deck counts add up to 3 + 2 + 1 + 1 + 1 = 8, which is the "Total\t8" of the text
        // export.
        deck.Deck.Add(abel, 3);
        deck.Deck.Add(salt, 2);
        deck.Deck.Add(gale, 1);
        deck.Deck.Add(kadath, 1);
        // The spoiler has to write this card only once, even though it appears on two deck lines.
        deck.Deck.Add(abel, 1); // a second line of the same card, as a deck file may hold

        // The blank note and the markup characters check how notes are written; the HTML page
        // escapes the last one as "Salt&nbsp;&amp;&nbsp;&lt;pepper&gt;<br>".
        deck.Notes = {"Mulligan for Abel.", "", "Salt & <pepper>"};
    }

    static std::vector<std::string> Lines(const std::string &bytes) {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        return lines;
    }
    // Matches whole lines only, so a line that merely contains the text does not count.
    static bool Has(const std::vector<std::string> &lines, const std::string &line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Joining with LF lets one search cover the whole output, as the script check does.
    static std::string Joined(const std::vector<std::string> &lines) {
        std::string all;
        for (const std::string &l : lines)
            all += l + "\n";
        return all;
    }

    TCardDatabase db;
    TDeckList deck;
    // These pointers keep the cards BuildDeck made, so tests can change a card or compare deck
    // entries with it.
    TCardInfoItem *abel = nullptr;
    TCardInfoItem *salt = nullptr;
    TCardInfoItem *gale = nullptr;
    TCardInfoItem *kadath = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------------------
// One export of each format, byte for byte

TEST_F(ExportTest, EachFormatMatchesItsExpectedFile) {
    struct TCase {
        const char *File;
        TExportFormat Format;
        TExportSeparator Separator;
        // Only the spoiler case turns on long set names, so its expected file holds the extension
        // names rather than the short codes.
        bool LongSetNames;
    };
    const TCase cases[] = {
        {"deck_text.txt", TExportFormat::efText, TExportSeparator::esTabulation, false},
        {"deck_spoiler.txt", TExportFormat::efSpoiler, TExportSeparator::esTabulation, true},
        {"deck.o8d", TExportFormat::efXmlOnline, TExportSeparator::esTabulation, false},
        {"deck_lackey.txt", TExportFormat::efLackeyText, TExportSeparator::esTabulation, false},
    };
    for (const TCase &c : cases) {
        TDeckExportOptions options;
        options.Language = LANG_ENGLISH;
        options.Format = c.Format;
        options.Separator = c.Separator;
        options.LongSetNames = c.LongSetNames;
        // kFixtures is also the folder the XML export reads its conversion file from;
        // DeckExportBytes turns the lines into the bytes of the file.
        const std::string actual =
            DeckExportBytes(BuildDeckExport(deck, options, kFixtures), c.Format);
        // With the variable set, the expected file is rewritten before the comparison, so that run
        // compares the output with itself and always passes.
        if (std::getenv("TW_WRITE_EXPECTED"))
            WriteFileAtomic(kFixtures + c.File, actual);
        EXPECT_EQ(actual, ReadFileBytes(kFixtures + c.File)) << c.File;
    }
    // The page with a fixed home page address (the build's address is a setting).
    std::vector<std::string> page;
    // This uses ExportHtmlPage with a fixed address rather than BuildDeckExport, because
    // BuildDeckExport puts the build's HomePageAddress into the link.
    ExportHtmlPage(deck, page, false, LANG_ENGLISH, "https://home.example.org/");
    if (std::getenv("TW_WRITE_EXPECTED"))
        WriteFileAtomic(kFixtures + "deck.htm", DeckExportBytes(page, TExportFormat::efHtml));
    EXPECT_EQ(DeckExportBytes(page, TExportFormat::efHtml), ReadFileBytes(kFixtures + "deck.htm"));
}

TEST_F(ExportTest, HtmlPageOfTheExportCommandEndsWithTheHomePageLink) {
    TDeckExportOptions options;
    options.Language = LANG_ENGLISH;
    options.Format = TExportFormat::efHtml;
    const auto lines = BuildDeckExport(deck, options, kFixtures);
    ASSERT_GE(lines.size(), 6u);
    // The home page link is the fourth line from the end of the page.
    EXPECT_EQ(lines[lines.size() - 4],
              "<a href=\"" + HomePageAddress() +
                  "\">Generated&nbsp;by&nbsp;Ombrelune's&nbsp;Merrask&nbsp;Deck&nbsp;Builder</a>");
    // A non-empty address makes sure the link above does not have an empty href.
    EXPECT_FALSE(HomePageAddress().empty());
    EXPECT_EQ(lines.back(), "</html>");
}

// ---------------------------------------------------------------------------------------
// Delimited text

TEST_F(ExportTest, DelimitedTextSeparators) {
    struct TCase {
        TExportSeparator Separator;
        const char *Event;
        const char *Date;
    };
    // esNone joins label and value with nothing between them, and only esCustom uses the custom
    // string " x " that is passed below.
    const TCase cases[] = {
        {TExportSeparator::esNone, "EventClub Night", "DateMarch 14, 2009"},
        {TExportSeparator::esTabulation, "Event\tClub Night", "Date\tMarch 14, 2009"},
        {TExportSeparator::esSpace, "Event Club Night", "Date March 14, 2009"},
        {TExportSeparator::esSemicolon, "Event;Club Night", "Date;March 14, 2009"},
        {TExportSeparator::esCustom, "Event x Club Night", "Date x March 14, 2009"},
    };
    for (const TCase &c : cases) {
        std::vector<std::string> lines;
        ExportDelimitedText(deck, lines, c.Separator, false, " x ", LANG_ENGLISH);
        EXPECT_EQ(lines[0], c.Event) << c.Separator;
        EXPECT_EQ(lines[1], c.Date) << c.Separator;
    }
    std::vector<std::string> lines;
    ExportDelimitedText(deck, lines, TExportSeparator::esTabulation, false, " x ", LANG_ENGLISH);
    // The first line of the card shows its own count of 3; the duplicate deck line is not added
    // into it.
    EXPECT_TRUE(Has(lines, "3x\tASM F12\t\x95"
                           "Abel Harrow, Night Clerk"));
    // The total counts deck lines only: the two stories and the count-0 domains do not add to the
    // 8.
    EXPECT_TRUE(Has(lines, "Total\t8"));
}

TEST_F(ExportTest, LongSetNamesGiveTheExtensionName) {
    std::vector<std::string> shortLines, longLines;
    ExportDelimitedText(deck, shortLines, TExportSeparator::esTabulation, false, "", LANG_ENGLISH);
    ExportDelimitedText(deck, longLines, TExportSeparator::esTabulation, true, "", LANG_ENGLISH);
    // Set 0 is shown as "AE" in short form and "Arkham Edition" in long form; the "U" given to
    // kadath appears before its number as "U40".
    EXPECT_TRUE(Has(shortLines, "AE F11\tLibrary"));
    EXPECT_TRUE(Has(longLines, "Arkham Edition F11\tLibrary"));
    EXPECT_TRUE(Has(longLines, "1x\tArkham Edition U40\tK\xE4"
                               "dath <Rising>\x85"));
}

TEST_F(ExportTest, EmptyDeckStillWritesEveryFixedLine) {
    TDeckList empty;
    empty.EventDate = TDate{2024, 1, 2};
    std::vector<std::string> text;
    ExportDelimitedText(empty, text, TExportSeparator::esTabulation, false, "", LANG_ENGLISH);
    // Even with no cards the text export writes 18 fixed lines, and the total is the
    // second-to-last line.
    EXPECT_EQ(text.size(), 18u);
    EXPECT_EQ(text[text.size() - 2], "Total\t0");
    std::vector<std::string> lackey;
    ExportLackey(empty, lackey);
    // An empty deck still gets three placeholder domain lines in the Lackey export, because its
    // domain kind is left at its default.
    EXPECT_EQ(lackey, (std::vector<std::string>{"", "Story:", "", "Domain:", "1 Domain EE1",
                                                "1 Domain EE2", "1 Domain EE3", ""}));
    std::vector<std::string> spoiler;
    ExportSpoiler(empty, spoiler, false, LANG_ENGLISH);
    // The spoiler of an empty deck is a single empty line.
    EXPECT_EQ(spoiler, std::vector<std::string>{""});
    std::vector<std::string> html;
    ExportHtml(empty, html, false, LANG_ENGLISH);
    EXPECT_TRUE(Has(html, "      <td valign=\"Top\" colspan=\"3\"><b>Total : 0</b></td>"));
}

// ---------------------------------------------------------------------------------------
// HTML

TEST_F(ExportTest, HtmlEscapesTitlesAndSpaces) {
    std::vector<std::string> page;
    ExportHtmlPage(deck, page, false, LANG_ENGLISH, "https://home.example.org/");
    EXPECT_EQ(page[3], "  <title>Night&nbsp;Shift</title>");
    EXPECT_TRUE(Has(page, "    <td valign=\"Top\">Salt&nbsp;&amp;&nbsp;Iron</td>"));
    EXPECT_TRUE(Has(page, "Salt&nbsp;&amp;&nbsp;&lt;pepper&gt;<br>"));
}

TEST_F(ExportTest, HtmlAddressesCannotLeaveTheirAttributeOrCarryScripts) {
    struct TCase {
        const char *WebSite;
        const char *Cell;
    };
    // Only http or https, in any letter case, and mailto addresses become links; javascript, data,
    // addresses with no scheme and a leading space give plain escaped text, and an empty address
    // gives an empty cell.
    const TCase cases[] = {
        {"http://decks.example.org/?a=1&b=\"2\"",
         "    <td valign=\"Top\"><a href=\"http://decks.example.org/?a=1&amp;b=&quot;2&quot;\">"
         "http://decks.example.org/?a=1&amp;b=&quot;2&quot;</a></td>"},
        {"HTTPS://x.example",
         "    <td valign=\"Top\"><a href=\"HTTPS://x.example\">HTTPS://x.example</a></td>"},
        {"mailto:a@b.example",
         "    <td valign=\"Top\"><a href=\"mailto:a@b.example\">mailto:a@b.example</a></td>"},
        {"javascript:alert(1)", "    <td valign=\"Top\">javascript:alert(1)</td>"},
        {" JavaScript:alert(1)", "    <td valign=\"Top\">&nbsp;JavaScript:alert(1)</td>"},
        {"data:text/html,<b>x</b>",
         "    <td valign=\"Top\">data:text/html,&lt;b&gt;x&lt;/b&gt;</td>"},
        {"www.example.org", "    <td valign=\"Top\">www.example.org</td>"},
        {"", "    <td valign=\"Top\"></td>"},
    };
    for (const TCase &c : cases) {
        deck.WebSite = c.WebSite;
        std::vector<std::string> lines;
        ExportHtml(deck, lines, false, LANG_ENGLISH);
        // Index 36 is the web site cell and 35 is its label in this fixture's layout; checking the
        // label makes sure the index did not shift.
        EXPECT_EQ(lines[36], c.Cell) << c.WebSite;
        EXPECT_EQ(lines[35], "    <td valign=\"Top\" width=\"100\"><b>Web&nbsp;site</b></td>");
    }

    // The email is always written as a mailto link, so what matters here is that its escaping
    // keeps it inside the attribute.
    deck.Email = "a\"><script>alert(1)</script>";
    std::vector<std::string> lines;
    ExportHtml(deck, lines, false, LANG_ENGLISH);
    EXPECT_EQ(lines[32], "    <td valign=\"Top\"><a "
                         "href=\"mailto:a&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">"
                         "a&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;</a></td>");
    // Searching the joined page shows that no raw "<script" survives anywhere, not only in the
    // checked cell.
    EXPECT_EQ(Joined(lines).find("<script"), std::string::npos);
}

TEST_F(ExportTest, AttributeAndXmlEscaping) {
    // The attribute escaper turns & < > " ' into entities, drops the control byte and keeps the
    // high byte unchanged.
    EXPECT_EQ(HtmlAttributeText("a&b<c>d\"e'f g\x01h\xE9"),
              "a&amp;b&lt;c&gt;d&quot;e&#39;f gh\xE9");
    // XML text escapes & < and > but leaves both quotes as they are, and it turns the control byte
    // into a space.
    EXPECT_EQ(XmlText("a&b<c>\"d'\x02"), "a&amp;b&lt;c&gt;\"d' ");
    // In attributes the XML escaper also writes &quot; and &apos;.
    EXPECT_EQ(XmlAttributeText("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&apos;");
}

TEST_F(ExportTest, StatisticsTableRowsAndColours) {
    TCardStats stats;
    stats.Compute(deck);
    std::vector<std::string> lines;
    ExportHtmlStatistics(stats, lines, LANG_ENGLISH);
    // Heading, table, header row (1 + 11 cells + 1), 16 rows of 13 lines, the end.
    ASSERT_EQ(lines.size(), 2u + 1u + 12u + 16u * 13u + 1u);
    EXPECT_EQ(lines[0], "<big><u>Statistics</u></big><br><br>");
    EXPECT_EQ(lines[3], "    <td valign=\"Top\" align=\"Middle\" width=\"20%\" "
                        "bgcolor=\"#c0c0c0\"><b>&nbsp;</b></td>");
    EXPECT_EQ(lines[8], "    <td valign=\"Top\" align=\"Middle\" width=\"8%\" "
                        "bgcolor=\"#c0c0c0\"><b>Miskatonic&nbsp;University</b></td>");
    // Index 0 is empty so that the row number can index this array directly; rows 5, 10 and 16 are
    // grey and the rest alternate between the two other colours.
    const char *colours[17] = {"",        "#c3fffe", "#feffc1", "#c3fffe", "#feffc1", "#c0c0c0",
                               "#feffc1", "#c3fffe", "#feffc1", "#c3fffe", "#c0c0c0", "#c3fffe",
                               "#feffc1", "#c3fffe", "#feffc1", "#c3fffe", "#c0c0c0"};
    // Each row takes 13 lines starting at index 15, and its label is the second of them, so row
    // 1's label is at 16 and row 16's is at 15 + 15 × 13 + 1 = 211.
    for (int row = 1; row <= 16; ++row) {
        const std::string &label = lines[15 + (row - 1) * 13 + 1];
        EXPECT_NE(label.find(std::string("bgcolor=\"") + colours[row] + "\"><b>"),
                  std::string::npos)
            << row;
    }
    // Row 6 (character costs): 12 in total and in the Agency column.
    EXPECT_EQ(
        lines[15 + 5 * 13 + 2],
        "    <td valign=\"Top\" align=\"Middle\" width=\"8%\" bgcolor=\"#feffc1\"><b>12</b></td>");
    // The table's closing line is the last line, which matches the final 1 in the size count.
    EXPECT_EQ(lines.back(), "</tbody></table><br>");
}

// ---------------------------------------------------------------------------------------
// Spoiler

TEST_F(ExportTest, SpoilerTakesEachCardOnceAndKeepsTheDeckOrder) {
    std::vector<std::string> lines;
    ExportSpoiler(deck, lines, false, LANG_ENGLISH);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "\x95"
                         "Abel Harrow, Night Clerk"),
              1);
    // Checking the deck afterwards shows that the spoiler does not reorder the deck in place.
    EXPECT_EQ(deck.Deck[0]->Card, abel);
    EXPECT_EQ(deck.Deck[3]->Card, kadath);

    deck.Stories.Clear();
    TDeckList stray;
    TCardInfoItem *lost = AddCard(db, "L1", TCardType::ctEvent, "Lost", TFaction::fcUnknown);
    stray.Deck.Add(lost, 2);
    lines.clear();
    ExportSpoiler(stray, lines, false, LANG_ENGLISH);
    // The underline matches the title length, so "Lost" gets four dashes.
    EXPECT_EQ(lines[0], "Lost"); // faction 0 first: no faction header, no stories block
    EXPECT_EQ(lines[1], "----");
}

TEST_F(ExportTest, SpoilerInFrenchWritesAnEmptyQuotation) {
    TDeckList one;
    one.Deck.Add(salt, 1);
    std::vector<std::string> lines;
    ExportSpoiler(one, lines, false, LANG_FRENCH);
    // An empty flavor text still writes "Citation : " with nothing after it; "Salt & Iron" has 11
    // characters and so gets 11 dashes, and the block ends with two empty lines.
    const std::vector<std::string> expected = {"==========  Merrask  ==========",
                                               "",
                                               "Salt & Iron",
                                               "-----------",
                                               "- Transient -",
                                               "Type : Support",
                                               "Co\xFBt : X",
                                               "Sous-type : Item.",
                                               "Descriptif : Attach to a character.",
                                               "Citation : ",
                                               "Illustrateur : Tom Reed",
                                               "Info Collectionneur : AKD F7",
                                               "",
                                               ""};
    EXPECT_EQ(lines, expected);
}

// ---------------------------------------------------------------------------------------
// OCTGN

TEST_F(ExportTest, OctgnIdsFromPrefixesAndCards) {
    // A card id is its set's prefix from the conversion file followed by the card number padded to
    // three digits, so 12 gives "012" while 1234 stays "1234".
    const TOctgnConversion conversion(ReadFileBytes(kFixtures + OctgnConversionFileName));
    EXPECT_EQ(conversion.CardId(*abel), "5a7c1e22-8d3b-4f10-9a61-0c2d4e6f8012"); // prefix + "012"
    EXPECT_EQ(conversion.CardId(*salt), "0b9e4d7a-3c21-4e58-b7f6-1a2b3c4d5007"); // prefix trimmed
    EXPECT_EQ(conversion.CardId(*gale),
              "c4f2a9e1-7b3d-4c85-9e06-d1f2a3b4c5d6"); // blank prefix: [Cards]
    EXPECT_EQ(conversion.CardId(*kadath), "");         // neither
    TCardInfoItem *big =
        AddCard(db, "ASMF1234", TCardType::ctEvent, "Big", TFaction::fcAgency, 13, 1234);
    EXPECT_EQ(conversion.CardId(*big), "5a7c1e22-8d3b-4f10-9a61-0c2d4e6f81234");
}

TEST_F(ExportTest, OctgnEscapesTitlesAndIdsAndIsUtf8) {
    const testfix::TTempFolder dir;
    const std::string path = dir.Path(OctgnConversionFileName);
    // A set prefix full of markup characters shows that ids go through attribute escaping; cards
    // with no entry in the file get id="".
    WriteFileAtomic(path, "[Sets]\r\nASM=a&b\"<\r\n");
    std::vector<std::string> lines;
    ExportOctgn(deck, lines, path, LANG_ENGLISH);
    EXPECT_TRUE(
        Has(lines, "<card qty=\"3\" id=\"a&amp;b&quot;&lt;012\">Abel Harrow, Night Clerk</card>"));
    EXPECT_TRUE(Has(lines, "<card qty=\"2\" id=\"\">Salt &amp; Iron</card>"));
    // The quotes around the word are dropped from this title, while the ampersand and angle
    // brackets in the others are escaped.
    EXPECT_TRUE(Has(lines, "<card qty=\"1\" id=\"\">Quoted Gale</card>"));
    EXPECT_TRUE(Has(lines, "<card qty=\"1\" id=\"\">Kadath &lt;Rising&gt;</card>"));
    EXPECT_TRUE(Has(lines, "<card qty=\"1\" id=\"\">Caf\xE9 &amp; Chapel</card>"));
    const std::string bytes = DeckExportBytes(lines, TExportFormat::efXmlOnline);
    // Only the XML format encodes the high bytes as UTF-8; the plain text bytes keep them as
    // single bytes.
    EXPECT_NE(bytes.find("Caf\xC3\xA9 &amp; Chapel"), std::string::npos);
    EXPECT_EQ(DeckExportBytes(lines, TExportFormat::efText).find("\xC3\xA9"), std::string::npos);
}

TEST_F(ExportTest, OctgnWithoutConversionFileFailsBeforeAnyLine) {
    std::vector<std::string> lines;
    try {
        // The missing file must throw before any line is added, so the list stays empty.
        ExportOctgn(deck, lines, kFixtures + "none/" + OctgnConversionFileName, LANG_ENGLISH);
        ADD_FAILURE() << "no error";
    } catch (const EExportError &e) {
        EXPECT_EQ(e.Title, "Export to OCTGN XML format");
        EXPECT_STREQ(e.what(), "The \"Vdk2Octgn.txt\" conversion file is missing.\r\nExport to "
                               "OCTGN format is not possible.");
    }
    EXPECT_TRUE(lines.empty());
    TDeckExportOptions options;
    options.Language = LANG_ENGLISH;
    options.Format = TExportFormat::efXmlOnline;
    const std::string target = kFixtures + "none/out.o8d";
    // Through the export command the same error means no target file is created.
    EXPECT_THROW(WriteDeckExport(deck, options, kFixtures + "none", target), EExportError);
    EXPECT_FALSE(FileExists(target));
    try {
        ExportOctgn(deck, lines, kFixtures + "none/" + OctgnConversionFileName, LANG_FRENCH);
    } catch (const EExportError &e) {
        // The error title follows the language the export is asked for.
        EXPECT_EQ(e.Title, "Exporter au format OCTGN XML");
    }
}

TEST_F(ExportTest, OctgnWithUnreadableConversionFileIsIncorrect) {
    // A file with no permissions can still be read by the superuser, so the test could not reach
    // the error.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop the superuser";
    const testfix::TTempFolder dir;
    const std::string path = dir.Path(OctgnConversionFileName);
    WriteFileAtomic(path, "[Sets]\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    std::vector<std::string> lines;
    try {
        ExportOctgn(deck, lines, path, LANG_ENGLISH);
        ADD_FAILURE() << "no error";
    } catch (const EExportError &e) {
        // A file that exists but cannot be read gives the "incorrect" message rather than the
        // "missing" one.
        EXPECT_STREQ(e.what(), "The \"Vdk2Octgn.txt\" conversion file is incorrect.\r\nExport to "
                               "OCTGN format is not possible.");
    }
    EXPECT_TRUE(lines.empty());
}

// ---------------------------------------------------------------------------------------
// Lackey

TEST_F(ExportTest, LackeyNamesTheDomainsByKind) {
    std::vector<std::string> lines;
    ExportLackey(deck, lines);
    EXPECT_EQ(lines[2], "1x Quoted Gale");
    EXPECT_TRUE(Has(lines, "1 Domain AI11"));
    deck.DomainsType = 0;
    lines.clear();
    ExportLackey(deck, lines);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"1 Domain EE1", "1 Domain EE2", "1 Domain EE3", ""}));
    gale->Title = "Mid\"dle";
    lines.clear();
    ExportLackey(deck, lines);
    // A quote inside a word is kept, unlike the quotes around "Quoted" in the original title.
    EXPECT_EQ(lines[2], "1x Mid\"dle");
}

// ---------------------------------------------------------------------------------------
// The export command

TEST_F(ExportTest, WritesTheFileAndProposesItsName) {
    const testfix::TTempFolder dir;
    TDeckExportOptions options;
    options.Language = LANG_ENGLISH;
    options.Format = TExportFormat::efLackeyText;
    const std::string path = dir.Path("out.txt");
    // The file written by the command holds the same bytes as the expected Lackey fixture.
    EXPECT_TRUE(WriteDeckExport(deck, options, kFixtures, path));
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(kFixtures + "deck_lackey.txt"));

    const std::tuple<std::string, TExportFormat, std::string> names[] = {
        {"/decks/My Deck.vdk", TExportFormat::efHtml, "My Deck.htm"},
        {"C:\\Decks\\Old.vdk", TExportFormat::efXmlOnline, "Old.o8d"},
        {"deck.vdk", TExportFormat::efText, "deck.txt"},
        {"deck", TExportFormat::efSpoiler, "deck.txt"},
        {"/a/b.c/deck.vdk", TExportFormat::efLackeyText, "deck.txt"},
        {"/decks/.vdk", TExportFormat::efHtml, ".htm"},
        {"/decks/cup.2009.vdk", TExportFormat::efXmlOnline, "cup.2009.o8d"},
        {"/decks/deck.", TExportFormat::efText, "deck.txt"},
        {"", TExportFormat::efHtml, ""},
    };
    for (const auto &[file, format, expected] : names)
        EXPECT_EQ(ExportDefaultFileName(file, format), expected) << file;
    EXPECT_EQ(Msg(ExportFilterMessage(TExportFormat::efHtml), LANG_ENGLISH),
              "HTML Files (*.htm)|*.htm|All files (*.*)|*.*");
    EXPECT_EQ(Msg(ExportTitleMessage(TExportFormat::efLackeyText), LANG_ENGLISH),
              "Export to Lackey text format");
    EXPECT_EQ(Msg(ExportTitleMessage(TExportFormat::efXmlOnline), LANG_ENGLISH),
              "Export to OCTGN XML format");
}

TEST_F(ExportTest, LongDateFollowsTheLocale) {
    const std::pair<const char *, const char *> cases[] = {
        {"en_US", "March 14, 2009"}, {"fr_FR", "14 mars 2009"}, {"de_DE", "14. M\xE4rz 2009"}};
    for (const auto &[locale, text] : cases) {
        SetUserFormatLocale(locale);
        EXPECT_EQ(LongDateText(TDate{2009, 3, 14}), text) << locale;
    }
    // Putting the locale back to en_US is what lets the last two checks expect the English form,
    // including the leap day.
    SetUserFormatLocale("en_US");
    EXPECT_EQ(LongDateText(TDate{1999, 12, 31}), "December 31, 1999");
    EXPECT_EQ(LongDateText(TDate{2024, 2, 29}), "February 29, 2024");
}
