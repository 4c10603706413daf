// Recent files and grid column layouts.
#include "DeckFixtures.h"
#include "uAppClasses.h"
#include "uAppMethods.h"
#include "uCardColumns.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace deckfix;

namespace {

class AppClassesTest : public TempDirTest {
  protected:
    // Creates a file holding "x" in the temporary folder and returns its path, so Prune finds it
    // existing.
    std::string Touch(const std::string &name) {
        std::ofstream(dir / name) << "x";
        return Path(name);
    }
    // Each call makes a new TIniFile over the same file. Tests close a writer inside a block
    // before opening another to read what it wrote.
    TIniFile Ini() { return TIniFile(Path("Tomewright.INI")); }
};

} // namespace

TEST_F(AppClassesTest, AddMovesAnExistingPathFirstIgnoringCase) {
    TMRUController mru;
    int rebuilds = 0;
    // Setup calls the rebuild callback once at once, and each Add calls it again: 1 + 4 = 5.
    mru.Setup([&] { ++rebuilds; });
    EXPECT_EQ(rebuilds, 1);
    mru.Add("/d/One.vdk");
    mru.Add("/d/Two.vdk");
    mru.Add("/d/Three.vdk");
    // Matching ignores case. The entry moves first and takes the new spelling, leaving three
    // entries.
    mru.Add("/D/ONE.VDK");
    EXPECT_EQ(mru.Files(), (std::vector<std::string>{"/D/ONE.VDK", "/d/Three.vdk", "/d/Two.vdk"}));
    EXPECT_EQ(rebuilds, 5);
    // A caption is "&", the 1-based position, " - ", then the file name without its folder.
    EXPECT_EQ(mru.MenuCaption(0), "&1 - ONE.VDK");
    EXPECT_EQ(mru.MenuCaption(2), "&3 - Two.vdk");
}

TEST_F(AppClassesTest, AmpersandsOfAFileNameAreDoubledInItsCaption) {
    TMRUController mru;
    mru.Add("/d&e/Tom & Jerry.vdk");
    mru.Add("/d/&&.vdk");
    mru.Add("/d/Fin&.vdk");
    // Only the position stays a mnemonic; the folder never reaches the caption.
    EXPECT_EQ(mru.MenuCaption(0), "&1 - Fin&&.vdk");
    // "&&" doubles to "&&&&", so none of the name's ampersands acts as a mnemonic.
    EXPECT_EQ(mru.MenuCaption(1), "&2 - &&&&.vdk");
    EXPECT_EQ(mru.MenuCaption(2), "&3 - Tom && Jerry.vdk");
}

TEST_F(AppClassesTest, AtMostFifteenEntries) {
    TMRUController mru;
    // Sixteen adds drop the oldest, "/f0", leaving "/f15" first and "/f1" last.
    for (int i = 0; i < 16; ++i)
        mru.Add("/f" + std::to_string(i));
    ASSERT_EQ(mru.Count(), 15);
    EXPECT_EQ(mru.Files().front(), "/f15");
    EXPECT_EQ(mru.Files().back(), "/f1");
}

TEST_F(AppClassesTest, LoadReadsAtMostFifteenAndSkipsEmptyValues) {
    {
        TIniFile ini = Ini();
        ini.WriteInteger("LastFiles", "Count", 20);
        for (int i = 0; i < 20; ++i)
            ini.WriteString("LastFiles", "File" + std::to_string(i),
                            i == 2 ? "" : "/p" + std::to_string(i));
    }
    TMRUController mru;
    mru.Load(Ini());
    // Only File0 to File14 are read, despite Count 20. Empty File2 is skipped, so 14 entries
    // remain, with "/p3" at index 2 and "/p14" last.
    ASSERT_EQ(mru.Count(), 14);
    EXPECT_EQ(mru.Files()[0], "/p0");
    EXPECT_EQ(mru.Files()[2], "/p3");
    EXPECT_EQ(mru.Files().back(), "/p14");

    TIniFile bad = Ini();
    // A negative count loads nothing, and the entries loaded before are replaced rather than kept.
    bad.WriteString("LastFiles", "Count", "-3");
    mru.Load(Ini());
    EXPECT_EQ(mru.Count(), 0);
}

TEST_F(AppClassesTest, SaveErasesAndRewritesTheSection) {
    TIniFile ini = Ini();
    ini.WriteString("LastFiles", "Stale", "x");
    ini.WriteString("Other", "Keep", "y");
    TMRUController mru;
    mru.Add("/b.vdk");
    mru.Add("/a.vdk");
    // Save erases the whole LastFiles section, so Stale goes, then writes Count and the File keys
    // newest first. Other sections stay.
    mru.Save(ini);
    EXPECT_FALSE(ini.ValueExists("LastFiles", "Stale"));
    EXPECT_EQ(ini.ReadString("Other", "Keep", ""), "y");
    EXPECT_EQ(ini.ReadSectionKeys("LastFiles"),
              (std::vector<std::string>{"Count", "File0", "File1"}));
    EXPECT_EQ(ini.ReadString("LastFiles", "File0", ""), "/a.vdk");
    TMRUController back;
    back.Load(ini);
    EXPECT_EQ(back.Files(), mru.Files());
}

TEST_F(AppClassesTest, PathsAreKeptAsTheirFileSystemBytes) {
    // An accented name in UTF-8 (as the file system stores it) next to an ASCII one: the
    // section holds both byte for byte, and reads back the same.
    const std::string accented = "/d/\xC3\xA9t\xC3\xA9 \xC3\xA0 Z\xC3\xBCrich.vdk";
    TMRUController mru;
    mru.Add("/d/plain.vdk");
    mru.Add(accented);
    {
        TIniFile ini = Ini();
        mru.Save(ini);
    }
    // On disk: the section header, Count and the File lines, each ended by CRLF, newest first,
    // with values written byte for byte.
    EXPECT_EQ(ReadFileBytes(Path("Tomewright.INI")),
              "[LastFiles]\r\nCount=2\r\nFile0=" + accented + "\r\nFile1=/d/plain.vdk\r\n");
    TMRUController back;
    back.Load(Ini());
    EXPECT_EQ(back.Files(), mru.Files());
}

TEST_F(AppClassesTest, PruneDropsMissingFilesAndRebuildsOnlyWhenNeeded) {
    TMRUController mru;
    const std::string a = Touch("a.vdk");
    const std::string b = Touch("b.vdk");
    mru.Add(a);
    mru.Add(Path("gone1.vdk"));
    mru.Add(b);
    mru.Add(Path("gone2.vdk"));
    int rebuilds = 0;
    // Set up after the adds, so its own call makes 1. The Prune that drops two files makes 2, and
    // a Prune that drops nothing does not rebuild.
    mru.Setup([&] { ++rebuilds; });
    mru.Prune();
    EXPECT_EQ(mru.Files(), (std::vector<std::string>{b, a}));
    EXPECT_EQ(rebuilds, 2);
    mru.Prune();
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(AppClassesTest, GridDefaults) {
    TGridColumnData cards(TGridColumnData::CardGridDefaults);
    TGridColumnData stories(TGridColumnData::StoriesGridDefaults);
    const char *cardIds[] = {"IDIcon", "FactionIcon", "Type",         "Subtypes",
                             "Title",  "AllStats",    "OwnedQuantity"};
    const char *storyIds[] = {"IDIcon",  "Title",   "Illustrator", "OwnedQuantity",
                              "Nothing", "Nothing", "Nothing"};
    // Both grids have seven slots. Unused slots of the stories grid hold Nothing.
    for (int slot = 0; slot < TGridColumnData::SlotCount; ++slot) {
        EXPECT_STREQ(GridColumnIdentifier(cards.Column(slot)), cardIds[slot]) << slot;
        EXPECT_STREQ(GridColumnIdentifier(stories.Column(slot)), storyIds[slot]) << slot;
    }
}

TEST_F(AppClassesTest, GridSlotOutOfBoundsRaises) {
    TGridColumnData grid(TGridColumnData::CardGridDefaults);
    // 7 is one past the last slot. Both bounds raise EAppError naming the slot, on reads and on
    // writes alike.
    for (int slot : {7, -1}) {
        try {
            grid.Column(slot);
            FAIL() << slot;
        } catch (const EAppError &e) {
            EXPECT_EQ(std::string(e.what()), "Index out of bounds " + std::to_string(slot));
        }
        EXPECT_THROW(grid.SetColumn(slot, TGridColumn::gcTitle), EAppError);
    }
    grid.SetColumn(6, TGridColumn::gcNothing);
    EXPECT_EQ(grid.Column(6), TGridColumn::gcNothing);
}

TEST_F(AppClassesTest, GridLoadAndSave) {
    TIniFile ini = Ini();
    // Names match in any case. An unknown name gives column 0, the IDIcon column.
    ini.WriteString("CardGridData", "Data0", "title");        // any case
    ini.WriteString("CardGridData", "Data2", "NoSuchColumn"); // unknown: column 0
    TGridColumnData grid(TGridColumnData::CardGridDefaults);
    // Keys absent from the section leave the slot's current column.
    grid.Load(ini, "CardGridData");
    EXPECT_EQ(grid.Column(0), TGridColumn::gcTitle);
    EXPECT_EQ(grid.Column(1), TGridColumn::gcFactionIcon); // missing: kept
    EXPECT_EQ(grid.Column(2), TGridColumn::gcIDIcon);

    grid.SetColumn(6, TGridColumn::gcIllustrator);
    // Writes every slot's identifier as Data with its slot number under the given section,
    // whatever defaults the grid started from.
    grid.Save(ini, "StoriesGridData");
    EXPECT_EQ(ini.ReadString("StoriesGridData", "Data6", ""), "Illustrator");
    EXPECT_EQ(ini.ReadString("StoriesGridData", "Data0", ""), "Title");
    // Loading into a grid with other defaults gives back the saved columns, since every slot was
    // written.
    TGridColumnData back(TGridColumnData::StoriesGridDefaults);
    back.Load(ini, "StoriesGridData");
    for (int slot = 0; slot < TGridColumnData::SlotCount; ++slot)
        EXPECT_EQ(back.Column(slot), grid.Column(slot));
}
