// The collection: the file reader and writer, surplus and missing, the trade list.
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardCollection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../TestSupport.h"

namespace {

class CollectionTest : public testfix::TempDirTest {
  protected:
    void SetUp() override {
        // Extensions 0 and 1 share the code "AE": two cards with the same collector code.
        Add("a1", "AE F01", "Old Map", false);
        Add("a2", "AE F02", "Relic", true);
        Add("b1", "AE F01", "Old Map", false);
        Add("c1", "UT C05", "Shade", false);
        TempDirTest::SetUp();
    }
    void Add(const std::string &id, const std::string &code, const std::string &title,
             bool unique) {
        // The collector codes are given as they stand in a collection file; the records hold
        // nothing else the collection reads.
        auto card = std::make_unique<TCardInfoItem>();
        card->ID = id;
        card->CollectorCode = code;
        card->Title = title;
        card->Uniqueness = unique ? TUniqueness::unUnique : TUniqueness::unNonUnique;
        db.AddCard(std::move(card));
    }
    TCardCollectionItem &Q(int i) { return db.AllCards[i]->Collection; }
    void Read(const std::string &text) { ReadCollectionText(text, db); }

    TCardDatabase db;
};

} // namespace

TEST(CollectionItem, SurplusAndMissing) {
    struct Row {
        int32_t Owned, Target, Surplus, Missing;
    };
    const Row rows[] = {{0, 0, 0, 0},
                        {5, 2, 3, 0},
                        {1, 4, 0, 3},
                        {3, 3, 0, 0},
                        {2147483647, 0, 2147483647, 0},
                        {0, 2147483647, 0, 2147483647}};
    for (const Row &r : rows) {
        TCardCollectionItem c{r.Owned, r.Target};
        EXPECT_EQ(c.Surplus(), r.Surplus);
        EXPECT_EQ(c.Missing(), r.Missing);
    }
}

TEST_F(CollectionTest, WrittenFileHasTheHeaderAndOneLinePerCard) {
    Q(0) = {2, 3};
    Q(3) = {1, 0};
    const std::string text = CollectionFileText(db);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 74u + 4u);
    for (int i = 0; i < 74; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)][0], '#') << i;
    EXPECT_EQ(lines[0], "#");
    EXPECT_EQ(lines[1], "# Merrask CCG/LCG collection file");
    EXPECT_EQ(lines[3], "# Extension sets:");
    EXPECT_EQ(lines[4], "# AE = Arkham Edition");
    EXPECT_EQ(lines[70], "# TMM = The Mark of Madness");
    EXPECT_EQ(lines[72], "# File format is: Card ID{tab}Owned quantity{tab}Target Quantity");
    EXPECT_EQ(lines[73], "#");
    EXPECT_EQ(lines[74], "AE F01\t2\t3");
    EXPECT_EQ(lines[75], "AE F02\t0\t0");
    EXPECT_EQ(lines[76], "AE F01\t0\t0");
    EXPECT_EQ(lines[77], "UT C05\t1\t0");
}

TEST_F(CollectionTest, ReaderRules) {
    Read("# comment\tline with a tab\r\n"
         "; AE F02\t9\t9\r\n"
         "\r\n"
         "AE F02\t4\r\n"       // one number: both quantities
         "UT C05\t3\tmany\r\n" // target not a number: target = owned
         "UT C05 \t7\t7\r\n"   // fields are not trimmed: no card
         "ZZ 1\t5\t5\r\n"      // unknown card
         "AE F01\tx\t2\r\n"    // owned not a number: skipped
         "AE F01\t-2\t1\r\n"   // not a whole number: skipped
         "AE F01\t1\t2\textra\n");
    EXPECT_EQ(Q(1).Owned, 4);
    EXPECT_EQ(Q(1).Target, 4);
    EXPECT_EQ(Q(3).Owned, 3);
    EXPECT_EQ(Q(3).Target, 3);
    EXPECT_EQ(Q(0).Owned, 1);
    EXPECT_EQ(Q(0).Target, 2);
}

TEST_F(CollectionTest, FileSavedByATextEditorReads) {
    // A byte-order mark in front of the first card line, lone CRs as line ends.
    Read(ReadFileBytes(TW_FIXTURES "/hostile/collection_bom_cr.txt"));
    EXPECT_EQ(Q(1).Owned, 4);
    EXPECT_EQ(Q(1).Target, 6);
    EXPECT_EQ(Q(3).Owned, 3);
    EXPECT_EQ(Q(3).Target, 3);
}

// A file the reader recognises nothing in is not a collection of zeros: a UTF-16 file, a
// binary one, one of lines that name no card. The reader refuses it and changes no count,
// so the start-up reports it (message 1) and keeps it from being written over (issue 28,
// item 2).
TEST_F(CollectionTest, AFileWithNothingRecognisedIsRefusedAndChangesNothing) {
    for (const char *name :
         {"collection_utf16.txt", "collection_garbage.bin", "collection_no_card_line.txt"}) {
        SCOPED_TRACE(name);
        Q(1) = {7, 8};
        EXPECT_THROW(db.LoadCollection(TW_FIXTURES "/hostile/" + std::string(name)), EAppError);
        EXPECT_EQ(Q(1).Owned, 7);
        EXPECT_EQ(Q(1).Target, 8);
    }
    // A NUL byte anywhere: not a text, even around good lines.
    EXPECT_THROW(Read(std::string("AE F02\t4\t6\r\n\0\r\n", 13)), EAppError);
    // Nothing but comments, or nothing at all, is an empty collection.
    Q(1) = {7, 8};
    EXPECT_NO_THROW(Read(""));
    EXPECT_NO_THROW(Read("# a comment\r\n; another\r\n\r\n   \r\n"));
    EXPECT_EQ(Q(1).Owned, 7);
}

// A count beyond the 32-bit range is kept as the largest count; hexadecimal and exponent
// forms are counts too: none is lost to 0 when the file is written back (issue 28, item 2).
TEST_F(CollectionTest, CountsOutOfRangeAreKeptAsTheLargestCount) {
    db.LoadCollection(TW_FIXTURES "/hostile/collection_out_of_range.txt");
    EXPECT_EQ(Q(1).Owned, 2147483647);
    EXPECT_EQ(Q(1).Target, 2147483647);
    EXPECT_EQ(Q(3).Owned, 16);
    EXPECT_EQ(Q(3).Target, 100000);
    const std::string path = Path("Collection.txt");
    db.SaveCollection(path);
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find("AE F02\t2147483647\t2147483647\r\n"), std::string::npos);
    EXPECT_NE(text.find("UT C05\t16\t100000\r\n"), std::string::npos);
    Read("UT C05\t1e999999999999\t+0X7fffffffffff\r\n");
    EXPECT_EQ(Q(3).Owned, 2147483647);
    EXPECT_EQ(Q(3).Target, 2147483647);
    // Neither is a count: the file's one line is not recognised, and the file is refused.
    EXPECT_THROW(Read("UT C05\t1e\t0x\r\n"), EAppError);
    Read("UT C05\t1e\t0x\r\nAE F02\t1\r\n"); // with a good line, the other is skipped
    EXPECT_EQ(Q(3).Owned, 2147483647);
    EXPECT_EQ(Q(1).Owned, 1);
}

// A collection file larger than any real one is refused unread (issue 28, item 9).
TEST_F(CollectionTest, AFileLargerThanAnyCollectionIsRefusedUnread) {
    const std::string path = Path("Collection.txt");
    {
        std::ofstream big(path, std::ios::binary);
        big << "UT C05\t3\r\n";
        big.seekp(static_cast<std::streamoff>(MaxCollectionFileSize));
        big << '\n';
    }
    try {
        db.LoadCollection(path);
        ADD_FAILURE() << "no error";
    } catch (const EFileReadError &e) {
        EXPECT_EQ(e.Problem, TFileProblem::fpTooLarge);
    }
    EXPECT_EQ(Q(3).Owned, 0);
}

// Two cards with one collector code each write a line; reading gives each card its own.
TEST_F(CollectionTest, SharedCollectorCodesKeepEachCardsQuantities) {
    Q(0) = {1, 2};
    Q(2) = {5, 6};
    const std::string path = Path("Collection.txt");
    db.SaveCollection(path);
    Q(0) = Q(2) = {0, 0};
    db.LoadCollection(path);
    EXPECT_EQ(Q(0).Owned, 1);
    EXPECT_EQ(Q(0).Target, 2);
    EXPECT_EQ(Q(2).Owned, 5);
    EXPECT_EQ(Q(2).Target, 6);
}

TEST_F(CollectionTest, ExtraLinesOfACodeGoToItsLastCard) {
    // A unique code given twice: the last line wins, as it always did.
    Read("UT C05\t1\t1\r\nUT C05\t2\t3\r\n");
    EXPECT_EQ(Q(3).Owned, 2);
    EXPECT_EQ(Q(3).Target, 3);
    // A shared code given three times: the third line goes to the second card.
    Read("AE F01\t1\t1\r\nAE F01\t2\t2\r\nAE F01\t3\t3\r\n");
    EXPECT_EQ(Q(0).Owned, 1);
    EXPECT_EQ(Q(2).Owned, 3);
}

TEST_F(CollectionTest, RoundTripKeepsQuantities) {
    Q(0) = {1, 0};
    Q(1) = {0, 4};
    Q(2) = {3, 3};
    Q(3) = {9999, 2};
    const std::string path = Path("Collection.txt");
    db.SaveCollection(path);
    TCardDatabase copy;
    for (const TCardInfoItem *c : db.AllCards) {
        auto card = std::make_unique<TCardInfoItem>();
        card->CollectorCode = c->CollectorCode;
        copy.AddCard(std::move(card));
    }
    copy.LoadCollection(path);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copy.AllCards[i]->Collection.Owned, Q(i).Owned) << i;
        EXPECT_EQ(copy.AllCards[i]->Collection.Target, Q(i).Target) << i;
    }
}

TEST_F(CollectionTest, MissingFileRaisesAndFailedWriteKeepsTheOldFile) {
    EXPECT_THROW(db.LoadCollection(Path("none.txt")), EAppError);
    const std::string path = Path("Collection.txt");
    db.SaveCollection(path);
    const std::string before = ReadFileBytes(path);
    EXPECT_THROW(db.SaveCollection(Path("missing/Collection.txt")), EAppError);
    std::filesystem::create_directories(dir / "busy" / "inner");
    EXPECT_THROW(db.SaveCollection(Path("busy")), EAppError);
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(CollectionTest, TradeList) {
    Q(0) = {3, 1}; // surplus 2
    Q(1) = {0, 2}; // missing 2, unique
    Q(3) = {1, 4}; // missing 3
    const std::vector<std::string> expected = {
        "The cards I have:", "2 x AE F01 Old Map",   "",
        "The cards I want:", "2 x AE F02 \x95Relic", "3 x UT C05 Shade"};
    EXPECT_EQ(TradeListLines(db, LANG_ENGLISH), expected);
    EXPECT_EQ(TradeListText(db, LANG_ENGLISH),
              "The cards I have:\r\n2 x AE F01 Old Map\r\n\r\nThe cards I want:\r\n"
              "2 x AE F02 \x95Relic\r\n3 x UT C05 Shade\r\n");
    EXPECT_EQ(TradeListLines(db, LANG_FRENCH)[0], "Les cartes disponibles :");
    EXPECT_EQ(TradeListLines(db, LANG_FRENCH)[3], "Les cartes recherch\xE9"
                                                  "es :");
}

TEST(CollectionLarge, EveryCardOfALargeListGetsItsOwnLine) {
    // Thousands of codes, every seventh shared with the card before it, so that codes
    // collide in the reader's table and shared codes lie far apart in the file.
    TCardDatabase db;
    for (int i = 0; i < 3000; ++i) {
        auto card = std::make_unique<TCardInfoItem>();
        card->ID = "c" + std::to_string(i);
        const int code = i % 7 == 6 ? i - 1 : i;
        card->CollectorCode = "X F" + std::to_string(code);
        card->Collection = {i % 5, i % 3};
        db.AddCard(std::move(card));
    }
    const std::string text = CollectionFileText(db);
    for (TCardInfoItem *card : db.AllCards)
        card->Collection = {9, 9};
    ReadCollectionText(text + "X F999999\t4\t4\r\n", db);
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(db.AllCards[i]->Collection.Owned, i % 5);
        EXPECT_EQ(db.AllCards[i]->Collection.Target, i % 3);
    }
}
