// Deck import: a deck through every card-table format and back, a hand-written forum list
// with lines that cannot be imported, the OCTGN reader on odd but valid and broken files,
// the read-back of exports (what it must find lost and what it must not), the OCTGN cards
// without an id, what the collection lacks for decks sharing cards, and deck differences.
#include "../TestCards.h"
#include "../TestSupport.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardMethods.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uDeckImport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

// A card of extension ext with collector number n (distinct codes), legal.
TCardInfoItem *Add(TCardDatabase &db, const std::string &id, uint8_t type, int ext, int n,
                   const std::string &title, const std::string &subtitle = "",
                   int reprintGroup = -1, bool unique = false) {
    return testcards::AddCard(db, [&](TCardInfoItem &c) {
        c.ID = id;
        c.CardType = type;
        c.Extension = ext;
        c.Number = n;
        c.Rarity = TRarity::rtFixed;
        c.Title = title;
        c.Subtitle = subtitle;
        c.ReprintGroup = reprintGroup;
        c.Uniqueness = unique ? TUniqueness::unUnique : TUniqueness::unNonUnique;
        c.TournamentLegal = true;
    });
}

// Extension 13 is "ASM", 14 "AKD", 16 "ADD" (prefixes in the conversion below); extension
// 2 is "UT", which has none.
constexpr int kAsm = 13, kAkd = 14, kAdd = 16, kUt = 2;

const char *const kConversion = "[Sets]\r\n"
                                "ASM=aaaa-\r\n"
                                "AKD=bbbb-\r\n"
                                "ADD=cccc-\r\n"
                                "UT=\r\n"
                                "[Cards]\r\n";

class DeckImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        abel = Add(db, "ASMF1", TCardType::ctCharacter, kAsm, 1, "Abel Harrow", "Night Clerk", -1,
                   true);
        hound = Add(db, "ASMF2", TCardType::ctCharacter, kAsm, 2, "Brine Hound", "", 7);
        houndReprint = Add(db, "ADDF9", TCardType::ctCharacter, kAdd, 9, "Brine Hound", "", 7);
        lantern = Add(db, "ASMF3", TCardType::ctSupport, kAsm, 3, "Lantern");
        zelie = Add(db, "ASMF4", TCardType::ctCharacter, kAsm, 4, "Z\xE9lie Moreau", "", -1, true);
        whispers = Add(db, "ASMF5", TCardType::ctEvent, kAsm, 5, "Whispers\x85");
        galeEvent = Add(db, "ASMF6", TCardType::ctEvent, kAsm, 6, "Sudden Gale");
        galeSupport = Add(db, "AKDF7", TCardType::ctSupport, kAkd, 7, "Sudden Gale");
        salt = Add(db, "AKDF8", TCardType::ctSupport, kAkd, 8, "Salt & Iron");
        hush = Add(db, "AKDF9", TCardType::ctEvent, kAkd, 9, "\"Hush\"");
        relic = Add(db, "UTF10", TCardType::ctSupport, kUt, 10, "Old Relic");
        sands1 = Add(db, "ASMF50", TCardType::ctStory, kAsm, 50, "Sands of Time");
        sands2 = Add(db, "ASMF51", TCardType::ctStory, kAsm, 51, "Sands of Blood");
        for (int n = 11; n <= 13; ++n)
            Add(db, "1F" + std::to_string(n), TCardType::ctDomain, kAsm, 60 + n,
                "Domain " + std::to_string(n));
        db.BuildReprintGroups();
    }

    // A deck of titles that each name one card, with the marks the exports change.
    void FillDeck(TDeckList &deck) {
        deck.DeckTitle = "Night Shift";
        deck.SetDomainsType(1, db);
        deck.AddStory(sands1);
        deck.AddStory(sands2);
        deck.SetDeckQty(abel, 2);
        deck.SetDeckQty(hound, 3);
        deck.SetDeckQty(lantern, 1);
        deck.SetDeckQty(zelie, 2);
        deck.SetDeckQty(whispers, 3);
        deck.SetDeckQty(salt, 2);
        deck.SetDeckQty(hush, 1);
    }

    std::string Export(const TDeckList &deck, TExportFormat format,
                       TExportSeparator separator = TExportSeparator::esTabulation,
                       const std::string &custom = " x ") {
        std::vector<std::string> lines;
        switch (format) {
        case TExportFormat::efXmlOnline: {
            const std::string path = ::testing::TempDir() + "/import-conversion.txt";
            WriteFileAtomic(path, kConversion);
            ExportOctgn(deck, lines, path, LANG_ENGLISH);
            break;
        }
        case TExportFormat::efLackeyText:
            ExportLackey(deck, lines);
            break;
        default:
            ExportDelimitedText(deck, lines, separator, false, custom, LANG_ENGLISH);
        }
        return DeckExportBytes(lines, format);
    }

    TDeckExportOptions Options(TExportFormat format,
                               TExportSeparator separator = TExportSeparator::esTabulation,
                               const std::string &custom = " x ") {
        TDeckExportOptions o;
        o.Format = format;
        o.Separator = separator;
        o.CustomSeparator = custom;
        o.Language = LANG_ENGLISH;
        return o;
    }

    TCardDatabase db;
    const TOctgnConversion conversion{kConversion};
    TCardInfoItem *abel, *hound, *houndReprint, *lantern, *zelie, *whispers, *galeEvent,
        *galeSupport, *salt, *hush, *relic, *sands1, *sands2;
};

std::map<std::string, int32_t> DeckOf(const TDeckImport &import) {
    std::map<std::string, int32_t> m;
    for (const TImportedCard &c : import.Deck)
        m[c.Card->ID] += c.Qty;
    return m;
}

// Draw-deck and story titles with their copies.
std::map<std::string, int32_t> TitlesOf(const TDeckList &deck) {
    std::map<std::string, int32_t> m;
    for (const auto &line : deck.Deck)
        m[TitleText(*line->Card, false)] += line->Qty;
    for (const auto &line : deck.Stories)
        m["story " + TitleText(*line->Card, false)] += 1;
    return m;
}

std::vector<std::pair<int, TImportIssueKind>> IssuesOf(const TDeckImport &import) {
    std::vector<std::pair<int, TImportIssueKind>> v;
    for (const TImportIssue &i : import.Issues)
        v.emplace_back(i.Line, i.Kind);
    return v;
}

// ---------------------------------------------------------------------------------------

TEST_F(DeckImportTest, EveryFormatReadsBackTheSameCardsAndQuantities) {
    TDeckList deck;
    FillDeck(deck);
    const struct {
        const char *Name;
        TExportFormat Export;
        TImportFormat Import;
    } cases[] = {
        {"OCTGN", TExportFormat::efXmlOnline, TImportFormat::ifOctgn},
        {"Lackey", TExportFormat::efLackeyText, TImportFormat::ifLackey},
        {"delimited text", TExportFormat::efText, TImportFormat::ifText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TDeckImport read = ReadDeckImport(Export(deck, c.Export), c.Import, db, &conversion);
        for (const TImportIssue &issue : read.Issues)
            ADD_FAILURE() << ImportIssueText(issue, LANG_ENGLISH);
        TDeckList back;
        ApplyDeckImport(read, back, db);
        if (c.Import == TImportFormat::ifLackey) {
            // Titles only: a reprinted card may come back as another printing of it.
            EXPECT_EQ(TitlesOf(back), TitlesOf(deck));
        } else {
            EXPECT_TRUE(DiffDecks(deck, back, true).empty());
        }
        // The one format that names the domains brings the domain kind back as well.
        if (c.Import == TImportFormat::ifText) {
            EXPECT_TRUE(DiffDecks(deck, back, false).empty());
        }
    }
}

TEST_F(DeckImportTest, TitleOnlyFormatsTakeTheNewestPrintingOfAReprintedCard) {
    // "Brine Hound" is printed in two extensions: one card, so nothing is ambiguous.
    const TDeckImport read =
        ReadDeckImport("2x Brine Hound\r\n", TImportFormat::ifLackey, db, nullptr);
    EXPECT_TRUE(read.Issues.empty());
    EXPECT_EQ(DeckOf(read), (std::map<std::string, int32_t>{{"ADDF9", 2}}));
    // A code names the printing.
    const TDeckImport coded =
        ReadDeckImport("2 Brine Hound (ASM F2)\r\n", TImportFormat::ifText, db, nullptr);
    EXPECT_EQ(DeckOf(coded), (std::map<std::string, int32_t>{{"ASMF2", 2}}));
}

TEST_F(DeckImportTest, AForumListImportsWhatItCanAndReportsEveryOtherLine) {
    // Windows-1252, as a forum post saved by a Windows browser.
    const std::string post = "My deck for the Regional, comments welcome!\r\n"
                             "\r\n"
                             "[b]Characters (7)[/b]\r\n"
                             "3x [b]Abel Harrow[/b]\r\n"
                             "2 x brine hound (ASM F2)\r\n"
                             "\x95 Z\xC9LIE MOREAU x2\r\n"
                             "3x Card That Does Not Exist\r\n"
                             "0x Lantern\r\n"
                             "1 Sudden Gale\r\n"
                             "Lantern\r\n"
                             "4 Whispers...\r\n"
                             "Stories:\r\n"
                             "Sands of Time\r\n"
                             ":arkham: sands of blood\r\n";
    const TDeckImport read = ReadDeckImport(post, TImportFormat::ifText, db, nullptr);
    EXPECT_EQ(
        DeckOf(read),
        (std::map<std::string, int32_t>{
            {"ASMF1", 3}, {"ASMF2", 2}, {"ASMF4", 2}, {"AKDF7", 1}, {"ASMF3", 1}, {"ASMF5", 4}}));
    ASSERT_EQ(read.Stories.size(), 2u);
    EXPECT_EQ(read.Stories[0], sands1);
    EXPECT_EQ(read.Stories[1], sands2);
    using K = TImportIssueKind;
    EXPECT_EQ(IssuesOf(read), (std::vector<std::pair<int, TImportIssueKind>>{
                                  {1, K::ikNotUnderstood},
                                  {7, K::ikUnknownCard},
                                  {8, K::ikBadQuantity},
                                  {9, K::ikAmbiguous},
                              }));
    // The ambiguous line names the card taken and the one left.
    const TImportIssue &gale = read.Issues[3];
    EXPECT_EQ(gale.Chosen, galeSupport);
    ASSERT_EQ(gale.Others.size(), 1u);
    EXPECT_EQ(gale.Others[0], galeEvent);
    EXPECT_EQ(ImportIssueText(gale, LANG_ENGLISH),
              "Line 9 is ambiguous: 1 Sudden Gale -> Sudden Gale (AKDF7); other possible "
              "cards: Sudden Gale (ASMF6)");
    EXPECT_EQ(ImportIssueText(read.Issues[0], LANG_FRENCH),
              "Ligne 1 non comprise : My deck for the Regional, comments welcome!");
}

TEST_F(DeckImportTest, UnderstoodLinesOfEveryKind) {
    const struct {
        const char *Line;
        const char *ID;
        int32_t Qty;
    } cases[] = {
        {"3x Lantern", "ASMF3", 3},
        {"3X Lantern", "ASMF3", 3},
        {"3 Lantern", "ASMF3", 3},
        {"3 x Lantern", "ASMF3", 3},
        {"Lantern x3", "ASMF3", 3},
        {"Lantern (x3)", "ASMF3", 3},
        {"* 3x Lantern", "ASMF3", 3},
        {"3x\tASM F3\tLantern", "ASMF3", 3},
        {"3x;ASM F3;Lantern", "ASMF3", 3},
        {"2 Abel Harrow, Night Clerk", "ASMF1", 2},
        {"2 abel harrow - night clerk", "ASMF1", 2},
        {"2 Abel Harrow", "ASMF1", 2},
        {"1 Salt and Iron (AKDF8)", "AKDF8", 1},
        {"1 Salt & Iron", "AKDF8", 1},
        {"1 Hush", "AKDF9", 1},
        {"[size=14]2x [b]Lantern[/b][/size]", "ASMF3", 2},
        {"2 Zelie Moreau", "ASMF4", 2},
        {"2 Z\xC3\xA9lie Moreau", "ASMF4", 2}, // UTF-8 pasted from a web page
        {"\xEF\xBB\xBF"
         "2 Lantern",
         "ASMF3", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Line);
        const TDeckImport read = ReadDeckImport(c.Line, TImportFormat::ifText, db, nullptr);
        EXPECT_TRUE(read.Issues.empty())
            << (read.Issues.empty() ? "" : ImportIssueText(read.Issues[0], LANG_ENGLISH));
        EXPECT_EQ(DeckOf(read), (std::map<std::string, int32_t>{{c.ID, c.Qty}}));
    }
}

TEST_F(DeckImportTest, ASpoilerGivesEachCardOnceInItsOwnPrinting) {
    // A card whose spoiler entry has the "- Transient -" line, and the older printing of a
    // reprinted card, which only its collector's info tells apart.
    TCardInfoItem *transient = testcards::AddCard(db, [](TCardInfoItem &c) {
        c.ID = "AKDF20";
        c.CardType = TCardType::ctSupport;
        c.Extension = kAkd;
        c.Number = 20;
        c.Rarity = TRarity::rtFixed;
        c.Title = "Fading Lamp";
        c.ResourceKind = 1;
        c.TournamentLegal = true;
    });
    TDeckList deck;
    deck.AddStory(sands1);
    deck.SetDeckQty(hound, 3);
    deck.SetDeckQty(transient, 2);
    deck.SetDeckQty(abel, 1);
    for (int language : {LANG_FRENCH, LANG_ENGLISH}) {
        std::vector<std::string> lines;
        ExportSpoiler(deck, lines, false, language);
        const TDeckImport read = ReadDeckImport(DeckExportBytes(lines, TExportFormat::efSpoiler),
                                                TImportFormat::ifText, db, nullptr);
        for (const TImportIssue &issue : read.Issues)
            ADD_FAILURE() << ImportIssueText(issue, LANG_ENGLISH);
        // A spoiler carries no quantities.
        EXPECT_EQ(DeckOf(read),
                  (std::map<std::string, int32_t>{{"ASMF2", 1}, {"AKDF20", 1}, {"ASMF1", 1}}));
        EXPECT_EQ(read.Stories, std::vector<TCardInfoItem *>{sands1});
    }
}

TEST_F(DeckImportTest, TheKeptTitleIndexFollowsTheCardsOfTheDatabase) {
    // The title index is kept between reads; a card added after a read, a record changed in
    // place (with RecordsChanged) and a reloaded card list are all seen by the next read.
    const std::string list = "2x Night Porter\r\n1x Lantern\r\n";
    const TDeckImport before = ReadDeckImport(list, TImportFormat::ifText, db, nullptr);
    EXPECT_EQ(DeckOf(before), (std::map<std::string, int32_t>{{"ASMF3", 1}}));
    TCardInfoItem *porter = Add(db, "ASMF30", TCardType::ctCharacter, kAsm, 30, "Night Porter");
    EXPECT_EQ(DeckOf(ReadDeckImport(list, TImportFormat::ifText, db, nullptr)),
              (std::map<std::string, int32_t>{{"ASMF30", 2}, {"ASMF3", 1}}));

    porter->Title = "Day Porter";
    porter->SearchTextsChanged();
    db.RecordsChanged();
    EXPECT_EQ(DeckOf(ReadDeckImport(list, TImportFormat::ifText, db, nullptr)),
              (std::map<std::string, int32_t>{{"ASMF3", 1}}));

    const testfix::TTempFolder dir;
    const std::string path = dir.Path("CardList.dat");
    WriteCardListFile(path, {testcards::CardListLine("N1", 1, "Night Porter", "", "Character")});
    db.Clear();
    db.LoadCardList(path);
    const TDeckImport reloaded = ReadDeckImport(list, TImportFormat::ifText, db, nullptr);
    EXPECT_EQ(DeckOf(reloaded), (std::map<std::string, int32_t>{{"N1", 2}}));
    EXPECT_EQ(IssuesOf(reloaded), (std::vector<std::pair<int, TImportIssueKind>>{
                                      {2, TImportIssueKind::ikUnknownCard}}));
}

TEST_F(DeckImportTest, RepeatedLinesAddUpAndHugeQuantitiesAreRefused) {
    const TDeckImport read = ReadDeckImport("2x Lantern\r\n1x Lantern\r\n100x Lantern\r\n"
                                            "99999999999999999999x Lantern\r\n",
                                            TImportFormat::ifLackey, db, nullptr);
    EXPECT_EQ(DeckOf(read), (std::map<std::string, int32_t>{{"ASMF3", 3}}));
    using K = TImportIssueKind;
    EXPECT_EQ(IssuesOf(read), (std::vector<std::pair<int, TImportIssueKind>>{
                                  {3, K::ikBadQuantity}, {4, K::ikBadQuantity}}));
}

TEST_F(DeckImportTest, LackeyDomainLinesGiveTheDomainKind) {
    TDeckList deck;
    FillDeck(deck);
    const TDeckImport read = ReadDeckImport(Export(deck, TExportFormat::efLackeyText),
                                            TImportFormat::ifLackey, db, nullptr);
    EXPECT_EQ(read.DomainsType, 1);
    TDeckList back;
    ApplyDeckImport(read, back, db);
    EXPECT_EQ(back.DomainsType, 1);
    EXPECT_EQ(back.Domains.Count(), 3);
}

TEST_F(DeckImportTest, OctgnReaderTakesValidVariantsAndSurvivesBrokenFiles) {
    using K = TImportIssueKind;
    const struct {
        const char *Name;
        const char *Xml;
        std::map<std::string, int32_t> Deck;
        std::vector<std::pair<int, TImportIssueKind>> Issues;
    } cases[] = {
        {"attributes in any order, single quotes, entities, a comment",
         "<?xml version='1.0'?>\n<!-- a <card> in a comment -->\n<deck>\n"
         "<section name='Draw Deck'>\n<card id='bbbb-008' qty='2'>Salt &amp; Iron</card>\n"
         "<card qty=\"1\" id=\"cccc-009\"/>\n</section></deck>",
         {{"AKDF8", 2}, {"ADDF9", 1}},
         {}},
        {"an empty id is looked up by its title, accents in UTF-8",
         "<deck><section name=\"Draw Deck\"><card qty=\"2\" id=\"\">Z\xC3\xA9lie "
         "Moreau</card>\n<card qty=\"1\" id=\"\">Z&#233;lie Moreau</card></section></deck>",
         {{"ASMF4", 3}},
         {{1, K::ikFoundByTitle}, {2, K::ikFoundByTitle}}},
        {"an unknown id and title, a bad quantity",
         "<deck><section name=\"Draw Deck\">\n<card qty=\"2\" id=\"zzzz\">Nobody</card>\n"
         "<card qty=\"lots\" id=\"aaaa-003\">Lantern</card>\n</section></deck>",
         {},
         {{2, K::ikUnknownCard}, {3, K::ikBadQuantity}}},
        {"a file cut short",
         "<deck><section name=\"Draw Deck\">\n<card qty=\"2\" id=\"aaaa-0",
         {},
         {{2, K::ikNotUnderstood}}},
        {"not XML at all", "3x Lantern", {}, {{1, K::ikNotUnderstood}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TDeckImport read = ReadDeckImport(c.Xml, TImportFormat::ifOctgn, db, &conversion);
        EXPECT_EQ(DeckOf(read), c.Deck);
        EXPECT_EQ(IssuesOf(read), c.Issues);
    }
}

TEST_F(DeckImportTest, ApplyingAnImportReplacesTheCardsAndKeepsTheMainDeckSelection) {
    TDeckList deck(true);
    FillDeck(deck);
    deck.Notes = {"keep me"};
    const TDeckImport read = ReadDeckImport("1x Lantern\r\n\r\nStory:\r\n1 Sands of Blood\r\n",
                                            TImportFormat::ifLackey, db, nullptr);
    ApplyDeckImport(read, deck, db);
    EXPECT_EQ(deck.Deck.Count(), 1);
    EXPECT_EQ(lantern->DeckSelection, 1);
    EXPECT_EQ(abel->DeckSelection, 0);
    EXPECT_EQ(sands1->DeckSelection, 0);
    EXPECT_EQ(sands2->DeckSelection, 1);
    EXPECT_EQ(deck.Notes, std::vector<std::string>{"keep me"});
    EXPECT_EQ(deck.DeckTitle, "Night Shift");
    EXPECT_EQ(deck.DomainsType, 1); // the file names no domain: the deck's stay
}

TEST_F(DeckImportTest, HostileTextIsReportedNotChoked) {
    // Long lines of mark-up starts that never close: each is one line not understood.
    const std::string brackets(200000, '[');
    const TDeckImport read = ReadDeckImport(brackets + "\r\n" + std::string(200000, ':'),
                                            TImportFormat::ifText, db, nullptr);
    EXPECT_TRUE(read.Empty());
    EXPECT_EQ(IssuesOf(read).size(), 2u);
    const std::string xml = "<deck><section name=\"Draw Deck\"><card qty=\"1\" id=\"\">" +
                            std::string(200000, '&') + "</card></section></deck>";
    const TDeckImport octgn = ReadDeckImport(xml, TImportFormat::ifOctgn, db, &conversion);
    EXPECT_EQ(IssuesOf(octgn), (std::vector<std::pair<int, TImportIssueKind>>{
                                   {1, TImportIssueKind::ikUnknownCard}}));
    TDeckList deck;
    deck.SetDeckQty(lantern, 1);
    EXPECT_EQ(ReadBackExport(deck, "Deck\r\n\r\n1x\t" + brackets + "\r\n",
                             Options(TExportFormat::efText), db, nullptr)
                  .Differences.size(),
              1u);
}

TEST(DeckImportFile, AFileTooLargeForADeckListIsRefusedBeforeReading) {
    const std::string path = ::testing::TempDir() + "/import-too-large.txt";
    WriteFileAtomic(path, std::string(MaxImportFileSize + 1, '\n'));
    try {
        ReadImportFile(path, LANG_ENGLISH);
        ADD_FAILURE() << "no error";
    } catch (const EAppError &e) {
        EXPECT_STREQ(e.what(), "The file is too large for a deck list.");
    }
    WriteFileAtomic(path, "2x Lantern\r\n");
    EXPECT_EQ(ReadImportFile(path, LANG_ENGLISH), "2x Lantern\r\n");
    std::remove(path.c_str());
}

TEST(DeckImportFormat, FromTheFileNameOrItsText) {
    const struct {
        const char *Name;
        const char *Text;
        TImportFormat Format;
    } cases[] = {
        {"deck.o8d", "", TImportFormat::ifOctgn},
        {"deck.O8D", "3x Title", TImportFormat::ifOctgn},
        {"deck.txt", "<?xml version=\"1.0\"?><deck/>", TImportFormat::ifOctgn},
        {"deck.txt", "3x Title\r\n\r\nStory:\r\n1 A\r\n", TImportFormat::ifLackey},
        {"deck.txt", "3x Title\r\n", TImportFormat::ifText},
        {"deck", "", TImportFormat::ifText},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GuessImportFormat(c.Name, c.Text), c.Format) << c.Name << " " << c.Text;
}

// ---------------------------------------------------------------------------------------

TEST_F(DeckImportTest, ReadBackOfEveryReadableExportFindsNothingLost) {
    TDeckList deck;
    FillDeck(deck);
    const struct {
        const char *Name;
        TExportFormat Format;
        TExportSeparator Separator;
        const char *Custom;
    } cases[] = {
        {"OCTGN", TExportFormat::efXmlOnline, TExportSeparator::esTabulation, ""},
        {"text, tab", TExportFormat::efText, TExportSeparator::esTabulation, ""},
        {"text, none", TExportFormat::efText, TExportSeparator::esNone, ""},
        {"text, space", TExportFormat::efText, TExportSeparator::esSpace, ""},
        {"text, semicolon", TExportFormat::efText, TExportSeparator::esSemicolon, ""},
        {"text, custom", TExportFormat::efText, TExportSeparator::esCustom, " x "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TExportReadBack readBack =
            ReadBackExport(deck, Export(deck, c.Format, c.Separator, c.Custom),
                           Options(c.Format, c.Separator, c.Custom), db, &conversion);
        EXPECT_TRUE(readBack.Checked);
        EXPECT_TRUE(readBack.Lossless()) << ReadBackLines(readBack, LANG_ENGLISH).front();
    }
    EXPECT_FALSE(ReadBackExport(deck, "", Options(TExportFormat::efHtml), db, &conversion).Checked);

    // Lackey carries titles only: the reprinted "Brine Hound" comes back as its newest
    // printing, as an import of the file would take it, and that is said.
    const TExportReadBack lackey =
        ReadBackExport(deck, Export(deck, TExportFormat::efLackeyText),
                       Options(TExportFormat::efLackeyText), db, &conversion);
    EXPECT_EQ(ReadBackLines(lackey, LANG_ENGLISH),
              (std::vector<std::string>{
                  "Other printing: 3 x Brine Hound (ASMF2) -> Brine Hound (ADDF9)"}));
}

// The read-back compares card identities, as an import of the file reads it: an OCTGN card
// without an id comes back by its title, and where the title has several printings it comes
// back as another one. That is a difference (the CLI exits 1 and lists it), not "no loss"
// (issue 28, item 6).
TEST_F(DeckImportTest, ReadBackSaysWhenACardComesBackAsAnotherPrinting) {
    const TOctgnConversion noAsm("[Sets]\r\nADD=cccc-\r\n");
    const std::string path = ::testing::TempDir() + "/import-no-asm.txt";
    WriteFileAtomic(path, "[Sets]\r\nADD=cccc-\r\n");
    TDeckList deck;
    deck.SetDeckQty(hound, 3);
    deck.SetDeckQty(lantern, 2); // no id either, but one printing: it comes back as itself
    std::vector<std::string> lines;
    ExportOctgn(deck, lines, path, LANG_ENGLISH);
    const TExportReadBack readBack =
        ReadBackExport(deck, DeckExportBytes(lines, TExportFormat::efXmlOnline),
                       Options(TExportFormat::efXmlOnline), db, &noAsm);
    ASSERT_EQ(readBack.Differences.size(), 1u);
    const TReadBackDifference &d = readBack.Differences[0];
    EXPECT_EQ(d.Kind, TReadBackKind::rkPrinting);
    EXPECT_EQ(d.Card, hound);
    EXPECT_EQ(d.FileCard, houndReprint);
    EXPECT_EQ(ReadBackLines(readBack, LANG_FRENCH),
              (std::vector<std::string>{
                  "Autre impression : 3 x Brine Hound (ASMF2) -> Brine Hound (ADDF9)"}));

    // The delimited text names the printing by its collector code: it comes back as itself.
    TDeckList both;
    both.SetDeckQty(hound, 1);
    both.SetDeckQty(houndReprint, 2);
    EXPECT_TRUE(ReadBackExport(both, Export(both, TExportFormat::efText),
                               Options(TExportFormat::efText), db, nullptr)
                    .Lossless());
}

// Where a title has several printings, the importer keeps the one the file names: an OCTGN
// id that the conversion file does not know (another installation's) still ends with the
// collector number, and among the title's printings the one of that number is taken.
TEST_F(DeckImportTest, AnUnknownOctgnIdStillNamesThePrintingByItsNumber) {
    const std::string file = "<deck><section name=\"Draw Deck\">"
                             "<card qty=\"2\" id=\"zzzz-002\">Brine Hound</card>"
                             "<card qty=\"1\" id=\"\">Lantern</card>"
                             "</section></deck>";
    const TDeckImport read = ReadDeckImport(file, TImportFormat::ifOctgn, db, &conversion);
    EXPECT_EQ(DeckOf(read), (std::map<std::string, int32_t>{{"ASMF2", 2}, {"ASMF3", 1}}));
    // Without a number to go by, the newest printing, as before.
    const TDeckImport bare = ReadDeckImport(
        "<deck><section name=\"Draw Deck\"><card qty=\"2\">Brine Hound</card></section></deck>",
        TImportFormat::ifOctgn, db, &conversion);
    EXPECT_EQ(DeckOf(bare), (std::map<std::string, int32_t>{{"ADDF9", 2}}));
}

// A file saved as UTF-16 (with its byte-order mark) is read as UTF-16, not as bytes with a
// NUL between letters (issue 28, item 14).
TEST_F(DeckImportTest, AUtf16FileIsReadAsUtf16) {
    for (const char *name : {"import_utf16.txt", "import_utf16be.txt"}) {
        SCOPED_TRACE(name);
        const std::string bytes =
            ReadImportFile(TW_FIXTURES "/hostile/" + std::string(name), LANG_ENGLISH);
        const TDeckImport read =
            ReadDeckImport(bytes, GuessImportFormat(name, bytes), db, &conversion);
        for (const TImportIssue &issue : read.Issues)
            ADD_FAILURE() << ImportIssueText(issue, LANG_ENGLISH);
        EXPECT_EQ(DeckOf(read).at("ASMF1"), 2);
        EXPECT_EQ(DeckOf(read).at("ASMF3"), 1);
    }
    const std::string utf16 = ReadFileBytes(TW_FIXTURES "/hostile/import_utf16.txt");
    EXPECT_EQ(DeckOf(ReadDeckImport(utf16, TImportFormat::ifText, db, nullptr)).at("ASMF4"), 3);
    // An OCTGN file in UTF-16 is still known for one.
    std::string octgn = "\xFF\xFE";
    for (char c : std::string("<?xml version=\"1.0\"?><deck><section name=\"Draw Deck\">"
                              "<card qty=\"1\" id=\"aaaa-003\">Lantern</card></section></deck>")) {
        octgn += c;
        octgn += '\0';
    }
    EXPECT_EQ(GuessImportFormat("deck.txt", octgn), TImportFormat::ifOctgn);
    EXPECT_EQ(DeckOf(ReadDeckImport(octgn, TImportFormat::ifOctgn, db, &conversion)).at("ASMF3"),
              1);
}

// A read-back and a deck comparison stay linear in the deck: 10,000 cards each coming back as
// another printing are compared through indexes, not list against list (issue 28, item 15).
TEST(DeckImportScale, ReadBackOfManyPrintingsStaysLinear) {
    TCardDatabase db;
    constexpr int kTitles = 10000;
    std::vector<TCardInfoItem *> first;
    for (int n = 0; n < kTitles; ++n)
        first.push_back(Add(db, "A" + std::to_string(n), TCardType::ctCharacter, kAsm, n + 1,
                            "Title " + std::to_string(n), "", n));
    for (int n = 0; n < kTitles; ++n)
        Add(db, "B" + std::to_string(n), TCardType::ctCharacter, kAkd, n + 1,
            "Title " + std::to_string(n), "", n);
    for (TCardInfoItem *card : db.AllCards)
        card->TitleKey = card->ReprintGroup;
    db.BuildReprintGroups();
    TDeckList deck;
    for (TCardInfoItem *card : first)
        deck.Deck.Add(card, 2);
    std::vector<std::string> lines;
    ExportLackey(deck, lines);
    TDeckExportOptions options;
    options.Format = TExportFormat::efLackeyText;
    const auto start = std::chrono::steady_clock::now();
    const TExportReadBack readBack =
        ReadBackExport(deck, DeckExportBytes(lines, options.Format), options, db, nullptr);
    TDeckList other;
    for (TCardInfoItem *card : db.AllCards)
        other.Deck.Add(card, 1);
    const std::vector<TDeckDifference> differences = DiffDecks(deck, other, true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    ASSERT_EQ(readBack.Differences.size(), size_t(kTitles));
    EXPECT_EQ(readBack.Differences.back().Kind, TReadBackKind::rkPrinting);
    EXPECT_EQ(readBack.Differences.back().FileCard->ID, "B" + std::to_string(kTitles - 1));
    EXPECT_EQ(differences.size(), size_t(2 * kTitles));
}

// A million lines that cannot be read make a report of the first few hundred and a count of
// the rest, not a million lines (issue 28, item 15).
TEST_F(DeckImportTest, TheReportStopsAfterAFewHundredLinesWithACountOfTheRest) {
    std::string text;
    const int lines = 50000;
    for (int i = 0; i < lines; ++i)
        text += "?? unreadable line\r\n";
    const TDeckImport read = ReadDeckImport(text, TImportFormat::ifText, db, nullptr);
    EXPECT_EQ(read.Issues.size(), MaxImportIssues);
    EXPECT_EQ(read.IssuesLeftOut, lines - static_cast<long long>(MaxImportIssues));
    const std::vector<std::string> report = ImportReportLines(read, LANG_ENGLISH);
    ASSERT_EQ(report.size(), MaxImportIssues + 1);
    EXPECT_EQ(report.back(), "... and 49700 more line(s) not shown.");
    EXPECT_EQ(
        ImportReportLines(ReadDeckImport("2x Lantern\r\n", TImportFormat::ifText, db, nullptr),
                          LANG_ENGLISH)
            .size(),
        0u);
}

TEST_F(DeckImportTest, ReadBackOfHostileQuantitiesStopsAtTheLargestCount) {
    // A deck file may list one card twice with the largest 32-bit count: the text export
    // writes both lines, and reading them back adds them up without wrapping round.
    constexpr int32_t kMax = 2147483647;
    TDeckList deck;
    deck.Deck.Add(lantern, kMax);
    deck.Deck.Add(lantern, kMax);
    const TExportReadBack readBack = ReadBackExport(
        deck, Export(deck, TExportFormat::efText, TExportSeparator::esTabulation, ""),
        Options(TExportFormat::efText), db, nullptr);
    EXPECT_TRUE(readBack.Checked);
    EXPECT_TRUE(readBack.Lossless()) << ReadBackLines(readBack, LANG_ENGLISH).front();
}

TEST_F(DeckImportTest, ReadBackReportsWhatTheFileLost) {
    using R = TReadBackKind;
    // Lackey names cards by title: two printings of one card in a deck become one line.
    TDeckList printings;
    printings.SetDeckQty(hound, 2);
    printings.SetDeckQty(houndReprint, 1);
    TExportReadBack lackey =
        ReadBackExport(printings, Export(printings, TExportFormat::efLackeyText),
                       Options(TExportFormat::efLackeyText), db, nullptr);
    ASSERT_EQ(lackey.Differences.size(), 2u);
    EXPECT_EQ(lackey.Differences[0].Kind, R::rkLost);
    EXPECT_EQ(lackey.Differences[0].Card, hound);
    EXPECT_EQ(lackey.Differences[0].DeckQty, 2);
    EXPECT_EQ(lackey.Differences[1].Kind, R::rkChanged);
    EXPECT_EQ(lackey.Differences[1].Card, houndReprint);
    EXPECT_EQ(lackey.Differences[1].FileQty, 3);

    // Two extensions given one prefix: both cards numbered 9 get the id "bbbb-009", and the
    // title tells them apart.
    const char *const shared = "[Sets]\r\nASM=aaaa-\r\nAKD=bbbb-\r\nADD=bbbb-\r\n";
    const TOctgnConversion sharedPrefix(shared);
    const std::string path = ::testing::TempDir() + "/import-shared.txt";
    WriteFileAtomic(path, shared);
    TDeckList deck;
    deck.SetDeckQty(hush, 1);
    deck.SetDeckQty(houndReprint, 2);
    std::vector<std::string> lines;
    ExportOctgn(deck, lines, path, LANG_ENGLISH);
    EXPECT_TRUE(ReadBackExport(deck, DeckExportBytes(lines, TExportFormat::efXmlOnline),
                               Options(TExportFormat::efXmlOnline), db, &sharedPrefix)
                    .Lossless());

    // A file whose id names another card than the deck's: lost, and the other one added.
    const std::string forged = "<deck><section name=\"Draw Deck\"><card qty=\"2\" "
                               "id=\"aaaa-003\">Lantern</card></section></deck>";
    TDeckList other;
    other.SetDeckQty(salt, 2);
    const TExportReadBack swapped =
        ReadBackExport(other, forged, Options(TExportFormat::efXmlOnline), db, &sharedPrefix);
    EXPECT_EQ(
        ReadBackLines(swapped, LANG_ENGLISH),
        (std::vector<std::string>{"Lost: 2 x Salt & Iron (AKDF8)", "Added: 2 x Lantern (ASMF3)"}));
}

TEST_F(DeckImportTest, OctgnEmptyIdsListEachCardOnceStoriesFirst) {
    TDeckList deck;
    const TOctgnConversion noStories("[Sets]\r\nAKD=bbbb-\r\n");
    deck.AddStory(sands1);
    deck.SetDeckQty(relic, 2);
    deck.Deck.Add(relic, 1); // a second line of the same card, as a file may hold
    deck.SetDeckQty(salt, 1);
    EXPECT_EQ(OctgnEmptyIdCards(deck, noStories),
              (std::vector<const TCardInfoItem *>{sands1, relic}));
    EXPECT_TRUE(OctgnEmptyIdCards(TDeckList(), noStories).empty());
}

// ---------------------------------------------------------------------------------------

TEST_F(DeckImportTest, LacksCountSharedCardsOncePerDeck) {
    hound->Collection.Owned = 4;
    lantern->Collection.Owned = 1;
    abel->Collection.Owned = 0;
    sands1->Collection.Owned = 1;
    TDeckList a, b;
    a.SetDeckQty(hound, 3);
    a.SetDeckQty(lantern, 1);
    a.AddStory(sands1);
    b.SetDeckQty(hound, 2);
    b.Deck.Add(abel, 1); // two lines of one card in one deck add up
    b.Deck.Add(abel, 2);
    b.AddStory(sands1);
    const std::vector<TLackingCard> lacks = CollectionLacks({&a, &b});
    ASSERT_EQ(lacks.size(), 3u);
    EXPECT_EQ(lacks[0].Card, sands1);
    EXPECT_EQ(lacks[0].Needed, 2);
    EXPECT_EQ(lacks[0].Owned, 1);
    EXPECT_EQ(lacks[1].Card, hound);
    EXPECT_EQ(lacks[1].Needed, 5);
    EXPECT_EQ(lacks[1].Owned, 4);
    EXPECT_EQ(lacks[2].Card, abel);
    EXPECT_EQ(lacks[2].Needed, 3);
    EXPECT_EQ(lacks[2].Owned, 0);
    // One deck alone: the hound and the lantern are there.
    const std::vector<TLackingCard> one = CollectionLacks({&a});
    EXPECT_TRUE(one.empty());
}

TEST_F(DeckImportTest, DiffListsCardStoryAndDomainChanges) {
    TDeckList a, b;
    FillDeck(a);
    FillDeck(b);
    EXPECT_TRUE(DiffDecks(a, b, false).empty());
    b.SetDeckQty(hound, 1);
    b.RemoveFromDeck(lantern);
    b.SetDeckQty(relic, 2);
    b.RemoveStory(sands2);
    b.SetDomainsType(0, db);
    std::vector<std::string> lines;
    for (const TDeckDifference &d : DiffDecks(a, b, false))
        lines.push_back(DiffLine(d));
    EXPECT_EQ(lines, (std::vector<std::string>{"~ASMF2\t3\t1", "-ASMF3\t1", "+UTF10\t2",
                                               "story -ASMF51\t1", "domain\tInvestigator\t"}));
    EXPECT_EQ(DiffDecks(a, b, true).size(), 4u);
    // Repeated lines of one card count together: 1 + 2 is the same as 3.
    TDeckList c, d;
    c.SetDeckQty(hound, 3);
    d.Deck.Add(hound, 1);
    d.Deck.Add(hound, 2);
    EXPECT_TRUE(DiffDecks(c, d, false).empty());
}

} // namespace

// ---------------------------------------------------------------------------------------
// Suggestions for lines that name no card

TEST(TitleEditDistance, CountsEditsAndStopsPastTheLimit) {
    struct TCase {
        const char *A, *B;
        int Limit, Expected;
    };
    const TCase cases[] = {
        {"LANTERN", "LANTERN", 3, 0},
        {"LANTREN", "LANTERN", 3, 1},         // two neighbours exchanged: one edit
        {"LANTEN", "LANTERN", 3, 1},          // one letter missing
        {"LANTERNS", "LANTERN", 3, 1},        // one too many
        {"LINTERN", "LANTERN", 3, 1},         // one changed
        {"BRINE HUND", "BRINE HOUND", 3, 1},  // across a word break
        {"ABLE HARROW", "ABEL HARROW", 1, 1}, //
        {"XXXXXXX", "LANTERN", 3, 4},         // past the limit: limit + 1
        {"LANTERN", "LANTERN LIGHT", 3, 4},   // lengths too far apart
        {"", "ABC", 3, 3},                    //
        {"CA", "AC", 1, 1},                   // exchange at the start
        {"ABCDEF", "BADCFE", 2, 3},           // three exchanges
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TitleEditDistance(c.A, c.B, c.Limit), c.Expected) << c.A << " / " << c.B;
}

TEST(TitleSuggestionLimit, NoneForTinyTitlesThenAboutOneEditInFour) {
    EXPECT_EQ(TitleSuggestionLimit(0), 0);
    EXPECT_EQ(TitleSuggestionLimit(2), 0);
    EXPECT_EQ(TitleSuggestionLimit(3), 1);
    EXPECT_EQ(TitleSuggestionLimit(8), 2);
    EXPECT_EQ(TitleSuggestionLimit(17), 4);
    EXPECT_EQ(TitleSuggestionLimit(200), 5);
}

TEST_F(DeckImportTest, MisspelledTitlesGetTheClosestCardsFoldedAsTheTitleFilterFolds) {
    struct TCase {
        const char *Title;
        std::vector<std::string> Expected; // card IDs, closest first
    };
    const TCase cases[] = {
        {"Lantren", {"ASMF3"}},
        {"lanTERN light", {}},       // too far from anything
        {"Zelie Moraeu", {"ASMF4"}}, // accents and case ignored
        {"ZÉLIE MOREAU", {"ASMF4"}}, // (Windows-1252 É below)
        {"Abel Harow, Night Clerk", {"ASMF1"}},
        {"Abel Harow", {"ASMF1"}},              // the title alone of a card with a subtitle
        {"Brine Hund", {"ADDF9"}},              // one suggestion per title: the newest printing
        {"Sands of Tim", {"ASMF50"}},           // "Sands of Blood" is too far
        {"Domain 1", {"1F11", "1F12", "1F13"}}, // equally close: in the order of their keys
        {"Xy", {}},                             // too short to guess
    };
    for (const TCase &c : cases) {
        std::string title = c.Title;
        if (title == "ZÉLIE MOREAU")
            title = "Z\xC9LIE MOREAU";
        std::vector<std::string> ids;
        for (const TCardInfoItem *card : SuggestTitles(title, db))
            ids.push_back(card->ID);
        EXPECT_EQ(ids, c.Expected) << c.Title;
    }
}

TEST_F(DeckImportTest, SuggestionsAreAtMostThreeAndOnlyWhenAsked) {
    for (int n = 0; n < 6; ++n)
        Add(db, "AKDF" + std::to_string(20 + n), TCardType::ctEvent, kAkd, 20 + n,
            "Gate " + std::string(1, char('A' + n)));
    db.RecordsChanged();
    const std::string list = "2x Gate Z\r\n1x Lantern\r\n";
    const TDeckImport plain = ReadDeckImport(list, TImportFormat::ifLackey, db, nullptr);
    ASSERT_EQ(plain.Issues.size(), 1u);
    EXPECT_TRUE(plain.Issues[0].Suggestions.empty());
    EXPECT_EQ(plain.Issues[0].Title, "Gate Z");
    EXPECT_EQ(plain.Issues[0].Qty, 2);

    TImportOptions options;
    options.Suggest = true;
    const TDeckImport read = ReadDeckImport(list, TImportFormat::ifLackey, db, nullptr, options);
    ASSERT_EQ(read.Issues.size(), 1u);
    EXPECT_EQ(read.Issues[0].Suggestions.size(), MaxTitleSuggestions);
    // Equally close titles come in the order of their folded keys.
    EXPECT_EQ(read.Issues[0].Suggestions[0]->Title, "Gate A");
    EXPECT_EQ(ImportSuggestionLines(read.Issues[0]),
              (std::vector<std::string>{"?1\tGate A\tAKDF20", "?1\tGate B\tAKDF21",
                                        "?1\tGate C\tAKDF22"}));
    // The report itself is the same with or without suggestions.
    EXPECT_EQ(ImportReportLines(read, LANG_ENGLISH), ImportReportLines(plain, LANG_ENGLISH));
}

TEST_F(DeckImportTest, EveryFormatSuggestsForItsUnknownTitles) {
    TImportOptions options;
    options.Suggest = true;
    const std::pair<TImportFormat, std::string> files[] = {
        {TImportFormat::ifLackey, "3 Lantren\r\n"},
        {TImportFormat::ifText, "3x Lantren\r\n"},
        {TImportFormat::ifText, "Lantren\r\n"}, // a title alone, not understood
        {TImportFormat::ifOctgn, "<deck><section name=\"Deck\"><card qty=\"3\" id=\"x\">Lantren"
                                 "</card></section></deck>"},
    };
    for (const auto &[format, text] : files) {
        TImportOptions o = options;
        o.OctgnTitleFallback = true;
        const TDeckImport read = ReadDeckImport(text, format, db, nullptr, o);
        ASSERT_EQ(read.Issues.size(), 1u) << text;
        ASSERT_EQ(read.Issues[0].Suggestions.size(), 1u) << text;
        EXPECT_EQ(read.Issues[0].Suggestions[0], lantern) << text;
    }
}

TEST_F(DeckImportTest, AChosenSuggestionImportsWithTheLineCopies) {
    TImportOptions options;
    options.Suggest = true;
    TDeckImport read = ReadDeckImport("2x Lantern\r\n2x Lantren\r\n3x Abel Harow\r\n"
                                      "Story:\r\n1 Sands of Tyme\r\n",
                                      TImportFormat::ifLackey, db, nullptr, options);
    ASSERT_EQ(read.Issues.size(), 3u);
    EXPECT_EQ(read.DeckCardCount(), 2);
    read.Issues[0].Replacement = lantern; // adds to the line already read
    read.Issues[1].Replacement = abel;
    read.Issues[2].Replacement = sands1;
    const TDeckImport merged = ImportWithReplacements(read);
    EXPECT_EQ(DeckOf(merged), (std::map<std::string, int32_t>{{"ASMF3", 4}, {"ASMF1", 3}}));
    ASSERT_EQ(merged.Stories.size(), 1u);
    EXPECT_EQ(merged.Stories[0], sands1);

    TDeckList deck(true);
    ApplyDeckImport(read, deck, db);
    EXPECT_EQ(lantern->DeckSelection, 4);
    EXPECT_EQ(abel->DeckSelection, 3);
    EXPECT_EQ(TitlesOf(deck).at("story Sands of Time"), 1);
}

TEST_F(DeckImportTest, AnImportOfOnlyUnknownLinesIsNotEmptyOnceACardIsChosen) {
    TImportOptions options;
    options.Suggest = true;
    TDeckImport read =
        ReadDeckImport("3x Lantren\r\n", TImportFormat::ifLackey, db, nullptr, options);
    EXPECT_TRUE(ImportWithReplacements(read).Empty());
    read.Issues[0].Replacement = read.Issues[0].Suggestions.at(0);
    EXPECT_FALSE(ImportWithReplacements(read).Empty());
    EXPECT_EQ(ImportWithReplacements(read).DeckCardCount(), 3);
}
