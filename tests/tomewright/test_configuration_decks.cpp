// The configuration module's deck-side objects and start-up steps: the current deck, the
// recent files and grid layouts read with the settings, the collection (message 1) and the
// user card status (message 2) loaded after the card list.
#include "../TestCards.h"
#include "DeckFixtures.h"
#include "uCardCollection.h"
#include "uCardColumns.h"
#include "udmConfiguration.h"

#include <gtest/gtest.h>

using namespace deckfix;

namespace {

// Keeps the start-up message numbers in the order they are shown; the other host calls keep
// IConfigurationHost's own behaviour, which several tests below use directly as their host.
struct RecordingHost : IConfigurationHost {
    std::vector<int> messages;
    void ShowStartupMessage(int m, int /*language*/) override { messages.push_back(m); }
};

// A card of extension 0 with collector number n ("AE C" + n).
std::string CardLine(const std::string &id, int n, const std::string &type) {
    return testcards::CardListLine(id, n, "Card " + id, "Agency", type);
}

// Every test starts from a five-card list, one card of each type: A1 Character, A2 Support, A3
// Event, D1 Domain and S1 Story. The collection and user card status files are left to each test,
// because whether they exist decides the start-up messages.
class ConfigurationDecksTest : public TempDirTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, since the card list is written into its folder.
        TempDirTest::SetUp();
        WriteCardListFile(Path("CardList.dat"),
                          {CardLine("A1", 1, "Character"), CardLine("A2", 2, "Support"),
                           CardLine("A3", 3, "Event"), CardLine("D1", 4, "Domain"),
                           CardLine("S1", 5, "Story")});
    }
    // Ends with a separator so that a file name can be appended to it as it is.
    std::string Folder() const { return dir.string() + "/"; }
    // The General and Stories sections are fixed, with no stories; the caller gives the Deck
    // section: DeckCount, then one CardIDn and Qtyn pair for each entry.
    void WriteStatus(const std::string &deckLines) {
        WriteFileAtomic(
            Path("UserCardStatus.vdk"),
            "[General]\r\nEventDate=20240101\r\n[Stories]\r\nStoriesCount=0\r\n[Deck]\r\n" +
                deckLines);
    }
    static TCardInfoItem *Find(const TdmConfiguration &c, const std::string &id) {
        return Card(*c.CardDatabase, id);
    }
};

} // namespace

// Each collection line is a collector code and its counts, separated by tabs: AE C1 gets Owned 2
// and Target 3, and AE C2, with one count, gets Target 1. As the checks show, the status file's
// entries leave A1 not tournament legal and A2 restricted.
TEST_F(ConfigurationDecksTest, StartUpLoadsCollectionAndUserStatus) {
    WriteFileAtomic(Path("Collection.txt"), "AE C1\t2\t3\r\nAE C2\t1\r\n");
    WriteStatus("DeckCount=2\r\nCardID0=A1\r\nQty0=3\r\nCardID1=A2\r\nQty1=2\r\n");
    RecordingHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_TRUE(host.messages.empty());
    const TCardInfoItem *a1 = Find(config, "A1");
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->CollectorCode, "AE C1");
    EXPECT_EQ(a1->Collection.Owned, 2);
    EXPECT_EQ(a1->Collection.Target, 3);
    EXPECT_EQ(Find(config, "A2")->Collection.Target, 1);
    EXPECT_FALSE(a1->TournamentLegal);
    EXPECT_TRUE(Find(config, "A2")->Restricted);
    EXPECT_TRUE(config.CurrentDeck->MainDeck);
}

// Without Collection.txt the start-up shows message 1 and still reads the user card status, while
// owned counts stay at 0.
TEST_F(ConfigurationDecksTest, MissingCollectionShowsMessageOneAndGoesOn) {
    WriteStatus("DeckCount=1\r\nCardID0=A1\r\nQty0=3\r\n");
    RecordingHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_EQ(host.messages, std::vector<int>{1});
    EXPECT_EQ(Find(config, "A1")->Collection.Owned, 0);
    EXPECT_FALSE(Find(config, "A1")->TournamentLegal); // the status still applies
}

// The Deck section names S1, a Story card, and the whole file is refused: A1's entry, the same one
// that is applied in the test above, changes nothing here.
TEST_F(ConfigurationDecksTest, RejectedUserStatusShowsMessageTwoAndAppliesNothing) {
    WriteFileAtomic(Path("Collection.txt"), "");
    WriteStatus("DeckCount=2\r\nCardID0=A1\r\nQty0=3\r\nCardID1=S1\r\nQty1=3\r\n");
    RecordingHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_EQ(host.messages, std::vector<int>{2});
    EXPECT_TRUE(Find(config, "A1")->TournamentLegal);
    EXPECT_TRUE(Find(config, "A1")->Erratum.empty());
}

// An empty collection file and no status file at all give no message; only a status file that
// exists and is refused gives message 2.
TEST_F(ConfigurationDecksTest, MissingUserStatusIsNoError) {
    WriteFileAtomic(Path("Collection.txt"), "");
    RecordingHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_TRUE(host.messages.empty());
}

// Only Data0 of the card grid and Data4 of the stories grid are named. The columns that are not
// named keep their defaults, FactionIcon and Title in column 1.
TEST_F(ConfigurationDecksTest, RecentFilesAndGridLayoutsAreReadWithTheSettings) {
    WriteFileAtomic(Path("Collection.txt"), "");
    WriteFileAtomic(
        Path("Tomewright.INI"),
        "[LastFiles]\r\nCount=2\r\nFile0=/a.vdk\r\nFile1=/b.vdk\r\n"
        "[CardGridData]\r\nData0=Illustrator\r\n[StoriesGridData]\r\nData4=keywords\r\n");
    IConfigurationHost host;
    TdmConfiguration config(Folder(), host);
    EXPECT_EQ(config.RecentFiles->Files(), (std::vector<std::string>{"/a.vdk", "/b.vdk"}));
    EXPECT_EQ(config.CardGridColumns->Column(0), TGridColumn::gcIllustrator);
    EXPECT_EQ(config.CardGridColumns->Column(1), TGridColumn::gcFactionIcon);
    EXPECT_EQ(config.StoriesGridColumns->Column(4), TGridColumn::gcKeywords);
    EXPECT_EQ(config.StoriesGridColumns->Column(1), TGridColumn::gcTitle);

    // The layouts and the recent list each have their own save call, made before SaveSettings, so
    // the reads below show that SaveSettings kept them.
    config.CardGridColumns->SetColumn(6, TGridColumn::gcCost);
    config.SaveCardGridColumns();
    config.StoriesGridColumns->SetColumn(6, TGridColumn::gcCost);
    config.SaveStoriesGridColumns();
    config.RecentFiles->Add("/c.vdk");
    config.RecentFiles->Save(config.Ini());
    // SaveSettings writes neither the grid layouts nor the recent files.
    config.SaveSettings();
    TIniFile &ini = config.Ini();
    EXPECT_EQ(ini.ReadString("CardGridData", "Data6", ""), "Cost");
    EXPECT_EQ(ini.ReadString("StoriesGridData", "Data6", ""), "Cost");
    // The two files read at start-up plus /c.vdk give 3.
    EXPECT_EQ(ini.ReadInteger("LastFiles", "Count", 0), 3);
}

TEST_F(ConfigurationDecksTest, FillDefaultDomainsUsesTheCurrentDeck) {
    WriteFileAtomic(Path("Collection.txt"), "");
    IConfigurationHost host;
    TdmConfiguration config(Folder(), host);
    // Kind 1 names 1F11-1F13, none of which exist here.
    config.CurrentDeck->DomainsType = 1;
    config.FillDefaultDomains();
    EXPECT_EQ(config.CurrentDeck->Domains.Count(), 0);
    // A quantity set in the current deck shows on the database's card, so the deck holds the same
    // card objects as CardDatabase.
    config.CurrentDeck->SetDeckQty(Find(config, "A1"), 2);
    EXPECT_EQ(Find(config, "A1")->DeckSelection, 2);
}
