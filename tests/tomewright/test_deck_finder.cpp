// The deck finder's logic: filter constructors and their errors, the criteria rows, text,
// file-name and day comparisons, and the folder scan over real folders (extension case,
// sub-folders, links and link loops, unreadable files, a missing folder), and the preview.
#include "DeckFixtures.h"
#include "uDeckClasses.h"
#include "uDeckFinderClasses.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

using namespace deckfix;
namespace fs = std::filesystem;

namespace {

// A deck file with the given [General] lines (a valid event date unless one is given), the
// draw-deck card IDs and the story IDs.
std::string DeckText(const std::string &general, const std::vector<std::string> &deck = {},
                     const std::vector<std::string> &stories = {},
                     const std::vector<std::string> &notes = {}) {
    // Each line of general is inserted as given, so callers supply their own "\r\n" endings. An
    // empty string gives a [General] section that holds only the default date.
    std::string s = "[General]\r\n" + general;
    // The default date is added only when the caller wrote no "EventDate=" key. This lets a test
    // pass a broken date such as "EventDate=2024" and have it kept as the only date line.
    if (general.find("EventDate=") == std::string::npos)
        s += "EventDate=20240131\r\n";
    // Story entries are numbered from 0 under the keys CardID0, CardID1 and so on, after their
    // count. An empty list writes StoriesCount=0 and no entries.
    s += "[Stories]\r\nStoriesCount=" + std::to_string(stories.size()) + "\r\n";
    for (size_t i = 0; i < stories.size(); ++i)
        s += "CardID" + std::to_string(i) + "=" + stories[i] + "\r\n";
    // Draw-deck entries use the same CardID<i> key names inside their own section, and each is
    // followed by a Qty<i>=2 line. For example, {"C1", "S1"} gives CardID0=C1, Qty0=2, CardID1=S1,
    // Qty1=2.
    s += "[Deck]\r\nDeckCount=" + std::to_string(deck.size()) + "\r\n";
    for (size_t i = 0; i < deck.size(); ++i)
        s +=
            "CardID" + std::to_string(i) + "=" + deck[i] + "\r\nQty" + std::to_string(i) + "=2\r\n";
    // [Notes] is always the last section written. Text that a test appends to the returned string,
    // such as a [ScratchPad] or a second [General], therefore comes after it.
    s += "[Notes]\r\nLineCount=" + std::to_string(notes.size()) + "\r\n";
    for (size_t i = 0; i < notes.size(); ++i)
        s += "Line" + std::to_string(i) + "=" + notes[i] + "\r\n";
    return s;
}

void WriteText(const fs::path &path, const std::string &text) {
    // The parent folders are created first, so one call can write "sub/deeper/b.vdk" into a fresh
    // tree.
    fs::create_directories(path.parent_path());
    // Binary mode keeps the "\r\n" endings byte for byte. The temporary stream is destroyed, and
    // so flushed and closed, at the end of this statement, before the file is read or its time
    // set.
    std::ofstream(path, std::ios::binary) << text;
}

// Sets the modification time of a file to noon (local time) of a day.
void SetFileDay(const fs::path &path, int year, int month, int day, int hour = 12) {
    // Value-initialising the struct leaves minutes and seconds at 0, so the time is the exact
    // start of the given hour.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // The hour defaults to noon, but tests pass 0 and 23 to put files at both ends of a day.
    t.tm_hour = hour;
    // A value of -1 lets mktime decide whether daylight saving applies, so the hour stays local
    // wall-clock time on either side of a change.
    t.tm_isdst = -1;
    const time_t when = mktime(&t);
    // utimes takes the access time and then the modification time. Both are set to the same whole
    // second.
    const struct timeval times[2] = {{when, 0}, {when, 0}};
    // An ASSERT failure inside a void helper returns only from the helper. The calling test goes
    // on with the file's unchanged time.
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

class DeckFinderTest : public TempDirTest {
  protected:
    void SetUp() override {
        // The base fixture is set up before Folder() is read below.
        TempDirTest::SetUp();
        // The database is filled before any test looks up cards with Card(db, ...).
        FillDatabase(db);
        // Every test scans the fixture folder unless it sets SearchFolder itself, as the
        // missing-folder test does.
        filters.SearchFolder = Folder();
    }
    // Sets row i of the criteria.
    TDeckFilterDescription &Row(int i, uint8_t kind) {
        // Only Kind is set here. The row's Text, cards and Date keep whatever an earlier call
        // left, so a test that reuses a row overwrites those fields or switches the row off with
        // dfkNone.
        TDeckFilterDescription &d = filters.Descriptions[size_t(i)];
        d.Kind = kind;
        return d;
    }
    // Builds the filters and scans; the results relative to the folder, in scan order.
    std::vector<std::string> Search() {
        // Build runs before every scan because rows may have changed since the last one. The
        // search is constructed only after the filters are built.
        filters.Build();
        TDeckSearch search(filters, db, LANG_ENGLISH);
        search.Run();
        std::vector<std::string> out;
        // Results hold full paths. Making them relative keeps the expectations independent of the
        // temporary folder's location.
        for (const std::string &p : filters.Results)
            out.push_back(RelativeDeckPath(p, filters.SearchFolder));
        return out;
    }
    // Directory order is not fixed, so tests that do not check scan order compare a sorted list.
    std::vector<std::string> SortedSearch() {
        std::vector<std::string> out = Search();
        std::sort(out.begin(), out.end());
        return out;
    }
    TCardDatabase db;
    TDeckFilters filters;
};

using Paths = std::vector<std::string>;

} // namespace

// Each case builds a filter inside a lambda, and ErrorOf gives the thrown message or "(no error)".
// Card filters accept only kinds 1 and 2 with a card, text filters reject kind 2, kind 13 and the
// empty string but accept a single space, and a file-name filter needs a non-empty name.
TEST(DeckFilterConstructors, RejectInvalidArguments) {
    TCardDatabase db;
    FillDatabase(db);
    const TCardInfoItem *card = Card(db, "C1");
    const std::string kCard = "Incorrect deck filter for card !";
    const std::string kText = "Incorrect deck filter for text !";
    const std::string kName = "Incorrect deck filter for file name !";
    const struct {
        const char *name;
        std::function<void()> build;
        std::string error;
    } cases[] = {
        {"card without card", [] { TDeckFilterCard(1, nullptr); }, kCard},
        {"card of kind 0", [&] { TDeckFilterCard(0, card); }, kCard},
        {"card of kind 3", [&] { TDeckFilterCard(3, card); }, kCard},
        {"deck card", [&] { TDeckFilterCard(1, card); }, "(no error)"},
        {"story card", [&] { TDeckFilterCard(2, card); }, "(no error)"},
        {"empty text", [] { TDeckFilterText(3, ""); }, kText},
        {"text of kind 2", [] { TDeckFilterText(2, "a"); }, kText},
        {"text of kind 13", [] { TDeckFilterText(13, "a"); }, kText},
        {"notes text", [] { TDeckFilterText(12, "a"); }, "(no error)"},
        {"blank text is a text", [] { TDeckFilterText(3, " "); }, "(no error)"},
        {"empty file name", [] { TDeckFilterFileName(""); }, kName},
        {"file name", [] { TDeckFilterFileName("x"); }, "(no error)"},
    };
    // The case name is streamed into each failure so the failing row can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(testfix::ErrorOf(c.build), c.error) << c.name;
}

// Build must never throw. A row that cannot be used simply leaves Filter null: kind 0 builds
// nothing even with cards and text, kind 1 needs DeckCard, kind 2 needs StoryCard, text kinds need
// non-blank text, and the date kinds 14 and 15 build with neither card nor text.
TEST(DeckFilterDescription, BuildsAFilterOnlyFromAUsableRow) {
    TCardDatabase db;
    FillDatabase(db);
    const struct {
        const char *name;
        uint8_t kind;
        bool deckCard, storyCard;
        const char *text;
        bool built;
    } cases[] = {
        {"nothing", 0, true, true, "x", false},
        {"deck card chosen", 1, true, false, "", true},
        {"deck kind, only a story chosen", 1, false, true, "", false},
        {"story chosen", 2, false, true, "", true},
        {"story kind, no card", 2, false, false, "", false},
        {"event text", 3, false, false, "cup", true},
        {"event, spaces only", 3, false, false, "   ", false},
        {"notes text", 12, false, false, "x", true},
        {"file name", 13, false, false, "x", true},
        {"file name, spaces only", 13, false, false, " ", false},
        {"date after", 14, false, false, "", true},
        {"date before", 15, false, false, "", true},
    };
    for (const auto &c : cases) {
        // A new description for each case keeps one case's Filter and fields out of the next.
        TDeckFilterDescription d;
        d.Kind = c.kind;
        d.DeckCard = c.deckCard ? Card(db, "C1") : nullptr;
        d.StoryCard = c.storyCard ? Card(db, "AARLF1") : nullptr;
        d.Text = c.text;
        EXPECT_NO_THROW(d.Build()) << c.name;
        EXPECT_EQ(d.Filter != nullptr, c.built) << c.name;
    }
}

TEST(DeckFilterText, FoldsCaseAndAccentsAndKeepsSpaces) {
    TCardDatabase db;
    TDeckList deck(false);
    deck.EventName = "Coupe d'\xC9T\xC9 Lyon"; // "Coupe d'ÉTÉ Lyon"
    deck.Notes = {"first line", "Second LINE"};
    const struct {
        const char *name;
        uint8_t kind;
        std::string text;
        bool matches;
    } cases[] = {
        {"plain lower case finds accented capitals", 3, "d'ete", true},
        {"accented search finds the same", 3, "\xE9t\xE9", true},
        {"leading space before a word", 3, " lyon", true},
        {"leading space where none precedes", 3, " coupe", false},
        {"other field", 4, "lyon", false},
        {"notes, second line", 12, "second line", true},
        {"notes across the line break", 12, "line\r\nsecond", true},
        {"notes, missing", 12, "third", false},
    };
    // Text filters look only at the deck, so the file name and date are passed empty. Spaces in
    // the search text are kept, so " lyon" matches after the space before Lyon, while " coupe"
    // fails because that word opens the field.
    for (const auto &c : cases)
        EXPECT_EQ(TDeckFilterText(c.kind, c.text).Matches(deck, "", ""), c.matches) << c.name;
}

TEST(DeckFilterFiles, NameAndDayComparisons) {
    TDeckList deck(false);
    // File-name matching ignores case, covers the extension as well (".VDK" finds "a.vdk") and
    // folds accents like the text filters.
    EXPECT_TRUE(TDeckFilterFileName("CUP").Matches(deck, "Spring cup.vdk", ""));
    EXPECT_TRUE(TDeckFilterFileName(".VDK").Matches(deck, "a.vdk", ""));
    EXPECT_TRUE(TDeckFilterFileName("zelie").Matches(deck, "Z\xE9lie.vdk", ""));
    EXPECT_FALSE(TDeckFilterFileName("cup").Matches(deck, "spring.vdk", ""));

    const TDate day{2024, 3, 9};
    const struct {
        const char *fileDate;
        bool after, before;
    } cases[] = {
        {"20240309", false, false}, // the same day matches neither
        {"20240310", true, false},
        {"20240308", false, true},
        {"20250101", true, false},
    };
    // Both date filters compare strictly by day. The searched day itself matches neither filter,
    // and a later year counts as after.
    for (const auto &c : cases) {
        EXPECT_EQ(TDeckFilterFileDateAfter(day).Matches(deck, "", c.fileDate), c.after)
            << c.fileDate;
        EXPECT_EQ(TDeckFilterFileDateBefore(day).Matches(deck, "", c.fileDate), c.before)
            << c.fileDate;
    }
}

// Files left out: the wrong extensions (.txt, .bak), a file named only ".vdk", a deck with a bad
// date and a deck naming an unknown card. The extension comparison ignores case.
TEST_F(DeckFinderTest, WithoutCriteriaListsEveryReadableDeckFileOfTheTree) {
    WriteText(dir / "a.vdk", DeckText(""));
    WriteText(dir / "CAPS.VDK", DeckText(""));
    WriteText(dir / "Mixed.Vdk", DeckText(""));
    WriteText(dir / "sub" / "deeper" / "b.vdk", DeckText(""));
    WriteText(dir / "bad date.vdk", DeckText("EventDate=2024\r\n"));
    WriteText(dir / "unknown card.vdk", DeckText("", {"NOPE"}));
    WriteText(dir / "notes.txt", DeckText(""));
    WriteText(dir / "a.vdk.bak", DeckText(""));
    WriteText(dir / ".vdk", DeckText(""));
    // A folder named like a deck file is entered, not read.
    WriteText(dir / "folder.vdk" / "c.vdk", DeckText(""));
    // An event-name row holding only spaces builds no filter, which is why the engine is expected
    // to hold no filters at the end.
    Row(0, TDeckFilterKind::dfkEventName).Text = "  "; // blank: no filter
    EXPECT_EQ(SortedSearch(),
              (Paths{"CAPS.VDK", "Mixed.Vdk", "a.vdk", "folder.vdk/c.vdk", "sub/deeper/b.vdk"}));
    EXPECT_EQ(filters.Engine.Count(), 0);
}

TEST_F(DeckFinderTest, SubFoldersAreScannedWhenMet) {
    // Depth first: the files of a sub-folder come together, between the entries of the
    // folder that holds it.
    for (const char *name : {"x1.vdk", "x2.vdk", "x3.vdk"})
        WriteText(dir / name, DeckText(""));
    for (const char *name : {"s/y1.vdk", "s/t/y2.vdk", "s/y3.vdk"})
        WriteText(dir / name, DeckText(""));
    // Search, not SortedSearch, keeps the order in which entries were met.
    const Paths found = Search();
    ASSERT_EQ(found.size(), 6u);
    // From the first result under "s/", the next three must all be under "s/" as well, including
    // "s/t/y2.vdk". This means the sub-folder's whole subtree came out together.
    const auto first = std::find_if(found.begin(), found.end(),
                                    [](const std::string &p) { return p.rfind("s/", 0) == 0; });
    ASSERT_NE(first, found.end());
    EXPECT_TRUE(
        std::all_of(first, first + 3, [](const std::string &p) { return p.rfind("s/", 0) == 0; }));
}

TEST_F(DeckFinderTest, CriteriaAreJoinedByAnd) {
    // Only both.vdk passes all four rows. "no story" lacks the story card, "other event" fails the
    // text, and "card as story only" has C1 nowhere in its draw deck.
    WriteText(dir / "both.vdk", DeckText("EventName=Spring Cup\r\n", {"C1", "S1"}, {"AARLF1"}));
    WriteText(dir / "no story.vdk", DeckText("EventName=Spring Cup\r\n", {"C1"}));
    WriteText(dir / "other event.vdk", DeckText("EventName=Autumn\r\n", {"C1"}, {"AARLF1"}));
    WriteText(dir / "card as story only.vdk", DeckText("EventName=Spring\r\n", {}, {"AARLF1"}));
    Row(0, TDeckFilterKind::dfkDeck).DeckCard = Card(db, "C1");
    Row(1, TDeckFilterKind::dfkStory).StoryCard = Card(db, "AARLF1");
    Row(2, TDeckFilterKind::dfkEventName).Text = "spring";
    Row(3, TDeckFilterKind::dfkFileName).Text = "BOTH";
    EXPECT_EQ(Search(), (Paths{"both.vdk"}));
    // Each of the four usable rows built exactly one filter.
    EXPECT_EQ(filters.Engine.Count(), 4);

    // With rows 3 and 1 switched off, only C1 in the draw deck and "spring" in the event name
    // remain. Both "Spring Cup" decks pass those two rows.
    Row(3, TDeckFilterKind::dfkNone);
    Row(1, TDeckFilterKind::dfkNone);
    EXPECT_EQ(SortedSearch(), (Paths{"both.vdk", "no story.vdk"}));
}

TEST_F(DeckFinderTest, FileDatesCompareByDay) {
    WriteText(dir / "before.vdk", DeckText(""));
    WriteText(dir / "same morning.vdk", DeckText(""));
    WriteText(dir / "same evening.vdk", DeckText(""));
    WriteText(dir / "after.vdk", DeckText(""));
    // The times fall at 23:00 the day before, 00:00 and 23:00 of the day, and 00:00 the day after.
    // Only the calendar day decides, not the distance in hours.
    SetFileDay(dir / "before.vdk", 2024, 3, 8, 23);
    SetFileDay(dir / "same morning.vdk", 2024, 3, 9, 0);
    SetFileDay(dir / "same evening.vdk", 2024, 3, 9, 23);
    SetFileDay(dir / "after.vdk", 2024, 3, 10, 0);
    Row(0, TDeckFilterKind::dfkFileAgeAfter).Date = TDate{2024, 3, 9};
    EXPECT_EQ(SortedSearch(), (Paths{"after.vdk"}));
    // Row 0 is reused with the opposite kind, and its Date is set again for the new search.
    Row(0, TDeckFilterKind::dfkFileAgeBefore).Date = TDate{2024, 3, 9};
    EXPECT_EQ(SortedSearch(), (Paths{"before.vdk"}));
}

TEST_F(DeckFinderTest, LinksAreFollowedOnceAndLoopsEnd) {
    WriteText(dir / "a" / "one.vdk", DeckText(""));
    WriteText(dir / "a" / "b" / "two.vdk", DeckText(""));
    // A link back up to the search folder, one to its own folder, and a second way into "a".
    fs::create_directory_symlink(dir, dir / "a" / "b" / "up");
    fs::create_directory_symlink(dir / "a" / "b", dir / "a" / "b" / "self");
    fs::create_directory_symlink(dir / "a", dir / "again");
    // A link to a deck file is a deck file; a dangling link is skipped.
    fs::create_symlink(dir / "a" / "one.vdk", dir / "link.vdk");
    // The dangling link points at a file that is never created.
    fs::create_symlink(dir / "missing.vdk", dir / "dangling.vdk");
    const Paths found = SortedSearch();
    // Each folder is entered once, by whichever way the scan met first.
    ASSERT_EQ(found.size(), 3u);
    // In sorted order the two "a..." paths come before "link.vdk", so it is last.
    EXPECT_EQ(found.back(), "link.vdk");
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string &p) { return p.ends_with("/one.vdk"); }),
              1);
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string &p) { return p.ends_with("/two.vdk"); }),
              1);
}

TEST_F(DeckFinderTest, UnreadableEntriesNeverStopTheScan) {
    WriteText(dir / "a.vdk", DeckText(""));
    WriteText(dir / "z.vdk", DeckText(""));
    WriteText(dir / "locked" / "l.vdk", DeckText(""));
    WriteText(dir / "unreadable.vdk", DeckText(""));
    // The FIFO has a deck extension, so a scan that opened it for reading would wait for a writer.
    ASSERT_EQ(::mkfifo((dir / "pipe.vdk").c_str(), 0600), 0);
    // Permissions are removed from a folder and from a single file, to test an unreadable entry of
    // each kind.
    fs::permissions(dir / "locked", fs::perms::none);
    fs::permissions(dir / "unreadable.vdk", fs::perms::none);
    const Paths found = SortedSearch();
    // The folder is made accessible again right after the scan, before any check runs, so a failed
    // expectation cannot leave the tree locked.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    // The pipe is never opened (it would block); root reads the locked entries.
    if (::geteuid() == 0)
        EXPECT_EQ(found, (Paths{"a.vdk", "locked/l.vdk", "unreadable.vdk", "z.vdk"}));
    else
        EXPECT_EQ(found, (Paths{"a.vdk", "z.vdk"}));
}

// A file named like a deck but larger than any deck file (here sparse: 16 MB of nothing) is
// passed over unread and noted, and the decks met after it are still found (issue 28,
// item 9).
TEST_F(DeckFinderTest, AFileLargerThanAnyDeckIsSkippedWithANote) {
    WriteText(dir / "a.vdk", DeckText(""));
    WriteText(dir / "huge.vdk", DeckText(""));
    // Growing the file to one byte past MaxDeckFileSize makes it sparse. Only its size can exclude
    // it, since its first bytes are still a valid deck.
    fs::resize_file(dir / "huge.vdk", MaxDeckFileSize + 1);
    WriteText(dir / "z.vdk", DeckText(""));
    // The search is built by hand rather than through Search(), because the test needs the search
    // object afterwards to read Skipped().
    filters.Build();
    TDeckSearch search(filters, db, LANG_ENGLISH);
    const auto start = std::chrono::steady_clock::now();
    search.Run();
    // The two-second bound checks that the oversized file is passed over rather than read.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    std::vector<std::string> found;
    for (const std::string &p : filters.Results)
        found.push_back(RelativeDeckPath(p, filters.SearchFolder));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Paths{"a.vdk", "z.vdk"}));
    // Skipped() reports the full path, unlike the results, which were made relative.
    EXPECT_EQ(search.Skipped(), (Paths{(dir / "huge.vdk").string()}));
}

TEST_F(DeckFinderTest, AMissingFolderGivesNoResults) {
    // A missing folder and then a regular file given as the search folder both yield an empty
    // result without throwing.
    filters.SearchFolder = Folder() + "missing/";
    EXPECT_TRUE(Search().empty());
    WriteText(dir / "file", "x");
    filters.SearchFolder = Folder() + "file";
    EXPECT_TRUE(Search().empty());
}

TEST_F(DeckFinderTest, ANewSearchEmptiesTheResults) {
    WriteText(dir / "a.vdk", DeckText(""));
    // The second search returns one result, not two, so Results is emptied when a new search
    // starts.
    EXPECT_EQ(Search().size(), 1u);
    EXPECT_EQ(Search().size(), 1u);
}

TEST_F(DeckFinderTest, TheScanStepsOneEntryAtATime) {
    // A window runs the scan in slices: every step reports what it met, and the folder
    // entered is known at once.
    WriteText(dir / "s" / "a.vdk", DeckText("EventName=x\r\n"));
    WriteText(dir / "s" / "b.vdk", DeckText(""));
    WriteText(dir / "c.txt", "");
    Row(0, TDeckFilterKind::dfkEventName).Text = "x";
    filters.Build();
    TDeckSearch search(filters, db, LANG_ENGLISH);
    std::vector<TDeckSearch::TStep> steps;
    std::vector<std::string> folders;
    // Step is called until it returns Done. Each Folder step is matched with CurrentFolder at
    // once, while that folder is still the current one.
    for (TDeckSearch::TStep s; (s = search.Step()) != TDeckSearch::TStep::Done;) {
        steps.push_back(s);
        if (s == TDeckSearch::TStep::Folder)
            folders.push_back(RelativeDeckPath(search.CurrentFolder(), dir.string()));
    }
    // The three steps are one Found for a.vdk (its event name holds "x"), one Checked for b.vdk
    // (read, no match) and one Other for c.txt.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), TDeckSearch::TStep::Found), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), TDeckSearch::TStep::Checked), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), TDeckSearch::TStep::Other), 1);
    // Relative to the root, the root itself reads as "/" and the sub-folder as "/s/", so folder
    // paths end with a separator.
    EXPECT_EQ(folders, (Paths{"/", "/s/"}));
    EXPECT_TRUE(search.Finished());
    // Once finished, further calls keep returning Done.
    EXPECT_EQ(search.Step(), TDeckSearch::TStep::Done);
}

TEST(DeckPreview, SectionsInOrderWithTheirLines) {
    TCardDatabase db;
    FillDatabase(db);
    TDeckList deck(false);
    deck.EventName = "Cup";
    deck.DeckTitle = "Night";
    deck.WebSite = "w";
    deck.AddStory(Card(db, "AARLF2"));
    deck.SetDeckQty(Card(db, "C1"), 3);
    deck.AddToScratchPad(Card(db, "E1"));
    deck.Notes = {"n1", ""};
    std::vector<std::string> lines;
    // Each preview line is flattened to "Kind|Qty|ID|Text", so one vector comparison checks all
    // four fields.
    for (const TDeckPreviewInfo &l : BuildDeckPreview(deck, LANG_ENGLISH))
        lines.push_back(std::to_string(l.Kind) + "|" + std::to_string(l.Qty) + "|" +
                        (l.Card ? l.Card->ID : "-") + "|" + l.Text);
    // Header lines carry quantity 0 and no card, and only the draw-deck line carries its copy
    // count of 3. The empty second note still gives its own line.
    const std::vector<std::string> expected = {"1|0|-|Informations",
                                               "10|0|-|Night",
                                               "8|0|-|Cup",
                                               "14|0|-|w",
                                               "2|0|-|Stories",
                                               "6|0|AARLF2|Sands 2",
                                               "3|0|-|Deck",
                                               "7|3|C1|\x95"
                                               "Abel Harrow, Night Clerk",
                                               "4|0|-|Scratchpad",
                                               "18|0|E1|Sudden Gale",
                                               "5|0|-|Notes",
                                               "17|0|-|n1",
                                               "17|0|-|"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(PreviewFieldCaption(TPreviewLine::plDeckTitle, LANG_ENGLISH), "Deck title");
    EXPECT_EQ(PreviewFieldCaption(TPreviewLine::plPlayerID, LANG_FRENCH), "ID du joueur");

    TDeckList empty(false);
    // An empty deck gives no lines at all, not even section headers.
    EXPECT_TRUE(BuildDeckPreview(empty, LANG_ENGLISH).empty());
    // The error preview has two lines: a caption in the requested language, then the message
    // passed unchanged.
    const auto error = DeckPreviewError("Invalid event date !", LANG_FRENCH);
    ASSERT_EQ(error.size(), 2u);
    EXPECT_EQ(error[0].Text, "Erreur au chargement du deck : ");
    EXPECT_EQ(error[1].Text, "Invalid event date !");
}

// Each row is tried alone in row 0 against every file. Expectations come from a full load of each
// text.
TEST_F(DeckFinderTest, TheQuickTestOnTheFileNeverDropsAMatch) {
    // Each file is read once; the filters first look at its bytes. Whatever the engine
    // finds must be what a full read of each file gives.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"spaces.vdk", DeckText("EventName=   Spring  Cup  \r\n", {"C1"}, {"AARLF1"})},
        {"accents.vdk", DeckText("EventName=\xC9T\xC9\r\n", {"C2"})},
        {"lower key.vdk", DeckText("eventname=Spring\r\n", {"C1"})},
        {"id in scratch only.vdk",
         DeckText("EventName=Spring\r\n") + "[ScratchPad]\r\nCount=1\r\nCardID0=C1\r\n"},
        {"id as story.vdk", DeckText("EventName=Spring\r\n", {}, {"AARLF1"})},
        {"second section.vdk",
         DeckText("EventName=x\r\n", {"C1"}) + "[General]\r\nEventName=Spring\r\n"},
        {"notes.vdk", DeckText("", {"C1"}, {}, {"spring", "cup"})},
    };
    for (const auto &[name, text] : files)
        WriteText(dir / name, text);
    const struct {
        uint8_t kind;
        const char *text;
        const char *card;
    } rows[] = {
        {TDeckFilterKind::dfkEventName, " cup", nullptr},
        {TDeckFilterKind::dfkEventName, "spring  cup", nullptr},
        {TDeckFilterKind::dfkEventName, "ete", nullptr},
        {TDeckFilterKind::dfkNotes, "spring\r\ncup", nullptr},
        {TDeckFilterKind::dfkDeck, "", "C1"},
        {TDeckFilterKind::dfkStory, "", "AARLF1"},
        {TDeckFilterKind::dfkFileName, "ID", nullptr},
    };
    for (const auto &r : rows) {
        TDeckFilterDescription &d = Row(0, r.kind);
        d.Text = r.text;
        d.DeckCard = r.card ? Card(db, r.card) : nullptr;
        // StoryCard is set to the same card so the story row can use it. For text rows both cards
        // are null.
        d.StoryCard = d.DeckCard;
        Paths expected;
        filters.Build();
        for (const auto &[name, text] : files) {
            TDeckList deck(false);
            try {
                // Texts that fail to load are left out of the expectation, just as the scan does
                // not list them.
                deck.LoadFromText(text, db, LANG_ENGLISH);
            } catch (const EAppError &) {
                continue;
            }
            // The date passed is fixed, since no row in this list tests dates.
            if (filters.Engine.Matches(deck, name, "20240101"))
                expected.push_back(name);
        }
        std::sort(expected.begin(), expected.end());
        // Every row must match at least one file, so agreeing on an empty list cannot pass the
        // test.
        EXPECT_FALSE(expected.empty()) << int(r.kind) << " " << r.text;
        EXPECT_EQ(SortedSearch(), expected) << int(r.kind) << " " << r.text;
    }
}
