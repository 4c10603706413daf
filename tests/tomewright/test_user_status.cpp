// User card status: the overrides of one card, and the status file read at start-up.
#include "DeckFixtures.h"
#include "uDeckClasses.h"

#include <gtest/gtest.h>

using namespace deckfix;

namespace {

// These notices go in front of the erratum when a status code changes a flag, with the newest
// notice first.
const std::string kUnrestricted = "This card is unrestricted by user choice.[header][br]";
const std::string kUnbanned = "This card is unbanned by user choice.[header][br]";
const std::string kRestricted = "This card is restricted by user choice.[header][br]";
const std::string kBanned = "This card is banned by user choice.[header][br]";

// One table row holds the starting flags, the codes applied in order, the expected flags, and the
// notices expected ahead of "Old.".
struct StatusCase {
    const char *Name;
    bool Legal, Restricted; // before
    std::vector<int> Codes;
    bool LegalAfter, RestrictedAfter;
    std::string NoticesAfter; // in front of the original erratum "Old."
};

} // namespace

// Code 1 makes a card legal and unrestricted, code 2 legal and restricted, and code 3 banned and
// unrestricted. A notice is added only for a flag that changes, and other codes do nothing. "2
// then 3" shows the later notice placed first.
TEST(UserStatus, ApplyUserStatusTable) {
    const StatusCase cases[] = {
        {"banned given 1", false, false, {1}, true, false, kUnbanned},
        {"restricted and banned given 1", false, true, {1}, true, false, kUnbanned + kUnrestricted},
        {"legal given 1: nothing", true, false, {1}, true, false, ""},
        {"legal given 2", true, false, {2}, true, true, kRestricted},
        {"banned given 2", false, false, {2}, true, true, kUnbanned + kRestricted},
        {"restricted given 2: nothing", true, true, {2}, true, true, ""},
        {"restricted given 3", true, true, {3}, false, false, kBanned},
        {"banned given 3: nothing", false, false, {3}, false, false, ""},
        {"2 then 3", true, false, {2, 3}, false, false, kBanned + kRestricted},
        {"other codes", true, false, {0, 4, -1, 100}, true, false, ""},
    };
    for (const StatusCase &c : cases) {
        TCardInfoItem card;
        card.TournamentLegal = c.Legal;
        card.Restricted = c.Restricted;
        card.Erratum = "Old.";
        for (int code : c.Codes)
            card.ApplyUserStatus(code);
        EXPECT_EQ(card.TournamentLegal, c.LegalAfter) << c.Name;
        EXPECT_EQ(card.Restricted, c.RestrictedAfter) << c.Name;
        EXPECT_EQ(card.Erratum, c.NoticesAfter + "Old.") << c.Name;
        // The search text must follow the erratum after every change.
        EXPECT_EQ(card.SearchErratum(), FoldForSearch(card.Erratum)) << c.Name;

        // The codes applied as one series give the same card.
        TCardInfoItem batch;
        batch.TournamentLegal = c.Legal;
        batch.Restricted = c.Restricted;
        batch.Erratum = "Old.";
        std::vector<std::pair<TCardInfoItem *, int32_t>> codes;
        for (int code : c.Codes)
            codes.emplace_back(&batch, code);
        TCardInfoItem::ApplyUserStatuses(codes);
        EXPECT_EQ(batch.TournamentLegal, c.LegalAfter) << c.Name;
        EXPECT_EQ(batch.Restricted, c.RestrictedAfter) << c.Name;
        EXPECT_EQ(batch.Erratum, card.Erratum) << c.Name;
        EXPECT_EQ(batch.SearchErratum(), card.SearchErratum()) << c.Name;
    }
}

// With no erratum, the notice alone becomes the text, and the search text is filled too.
TEST(UserStatus, CardWithoutErratumBecomesErrated) {
    TCardInfoItem card;
    card.TournamentLegal = true;
    card.ApplyUserStatus(3);
    EXPECT_EQ(card.Erratum, kBanned);
    EXPECT_FALSE(card.SearchErratum().empty());
}

class UserStatusFileTest : public TempDirTest {
  protected:
    // Each test starts from a temporary directory and the cards FillDatabase puts in db.
    void SetUp() override {
        TempDirTest::SetUp();
        FillDatabase(db);
    }
    TCardDatabase db;
};

TEST_F(UserStatusFileTest, MissingFileChangesNothing) {
    // A missing status file is not an error and leaves the cards untouched.
    EXPECT_NO_THROW(ApplyUserStatusFile(Path("UserCardStatus.vdk"), db, LANG_FRENCH));
    EXPECT_TRUE(Card(db, "C1")->Erratum.empty());
}

// Qty 2 restricts and Qty 3 bans, as codes 2 and 3 do above. The saved deck is then edited to list
// C1 a third time.
TEST_F(UserStatusFileTest, AppliesEachDrawDeckLineInFileOrder) {
    TDeckList status;
    status.SetDeckQty(Card(db, "C1"), 2);
    status.SetDeckQty(Card(db, "S1"), 3);
    status.AddStory(Card(db, "1F1"));
    status.AddToScratchPad(Card(db, "E1"));
    status.SaveToFile(Path("UserCardStatus.vdk"));
    // The same card listed twice: first restricted, then banned.
    std::string text = ReadFileBytes(Path("UserCardStatus.vdk"));
    // 11 is the length of "DeckCount=2". The new line takes index 2 after the saved 0 and 1, and a
    // zero-length replace before "[Notes]" inserts it there.
    text.replace(text.find("DeckCount=2"), 11, "DeckCount=3");
    text.replace(text.find("[Notes]"), 0, "CardID2=C1\r\nQty2=3\r\n");
    WriteFileAtomic(Path("UserCardStatus.vdk"), text);

    ApplyUserStatusFile(Path("UserCardStatus.vdk"), db, LANG_FRENCH);
    const TCardInfoItem &c1 = *Card(db, "C1");
    EXPECT_FALSE(c1.TournamentLegal);
    EXPECT_FALSE(c1.Restricted);
    // C1 is restricted first, then banned, so the banned notice comes first.
    EXPECT_EQ(c1.Erratum, kBanned + kRestricted);
    EXPECT_FALSE(Card(db, "S1")->TournamentLegal);
    EXPECT_TRUE(Card(db, "1F1")->Erratum.empty()); // stories are not status lines
    EXPECT_TRUE(Card(db, "E1")->Erratum.empty());  // nor the scratch pad
    EXPECT_EQ(Card(db, "C1")->DeckSelection, 0);   // a temporary deck
}

TEST_F(UserStatusFileTest, RejectedFileAppliesNothing) {
    // The first line is fine, the second has an unknown card: nothing at all is applied.
    WriteFileAtomic(Path("UserCardStatus.vdk"),
                    "[General]\r\nEventDate=20240101\r\n[Stories]\r\nStoriesCount=0\r\n[Deck]"
                    "\r\nDeckCount=2\r\n"
                    "CardID0=C1\r\nQty0=3\r\nCardID1=1F1\r\nQty1=3\r\n");
    EXPECT_THROW(ApplyUserStatusFile(Path("UserCardStatus.vdk"), db, LANG_FRENCH), EAppError);
    EXPECT_TRUE(Card(db, "C1")->TournamentLegal);
    EXPECT_TRUE(Card(db, "C1")->Erratum.empty());

    // A status file must satisfy every rule of the deck reader.
    WriteFileAtomic(Path("UserCardStatus.vdk"),
                    "[Deck]\r\nDeckCount=1\r\nCardID0=C1\r\nQty0=3\r\n");
    // This file lacks the [General] and [Stories] sections of the first one and is refused; C1
    // stays legal.
    EXPECT_THROW(ApplyUserStatusFile(Path("UserCardStatus.vdk"), db, LANG_FRENCH), EAppError);
    EXPECT_TRUE(Card(db, "C1")->TournamentLegal);
}

TEST_F(UserStatusFileTest, OneCardListedManyTimes) {
    // 20,000 lines for one card, alternately restricting and banning it: every line
    // changes the status and adds its notices (restricting a banned card also unbans it),
    // all kept in order, the last one first.
    constexpr int kLines = 20000;
    std::string text = "[General]\r\nEventDate=20240101\r\n[Stories]\r\nStoriesCount=0\r\n"
                       "[Deck]\r\nDeckCount=" +
                       std::to_string(kLines) + "\r\n";
    for (int n = 0; n < kLines; ++n)
        text += "CardID" + std::to_string(n) + "=C1\r\nQty" + std::to_string(n) + "=" +
                (n % 2 ? "3" : "2") + "\r\n";
    WriteFileAtomic(Path("UserCardStatus.vdk"), text);
    Card(db, "C1")->Erratum = "Old.";

    ApplyUserStatusFile(Path("UserCardStatus.vdk"), db, LANG_FRENCH);
    const TCardInfoItem &c1 = *Card(db, "C1");
    EXPECT_FALSE(c1.TournamentLegal);
    EXPECT_FALSE(c1.Restricted);
    // Even lines (Qty 2) restrict. The first one, on a legal card, adds only the restricted
    // notice, and the 9,999 later ones, on a banned card, add unbanned and restricted. The 10,000
    // odd lines each add banned, and "Old." adds 4 more characters.
    ASSERT_EQ(c1.Erratum.size(), kLines / 2 * (kBanned.size() + kRestricted.size()) +
                                     (kLines / 2 - 1) * kUnbanned.size() + 4);
    const std::string last = kBanned + kUnbanned + kRestricted;
    EXPECT_EQ(c1.Erratum.substr(0, last.size()), last);
    EXPECT_EQ(c1.Erratum.substr(c1.Erratum.size() - 4), "Old.");
    EXPECT_EQ(c1.SearchErratum(), FoldForSearch(c1.Erratum));
}
