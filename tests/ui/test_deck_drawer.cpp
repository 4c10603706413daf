// The sample draw window, driven as a user would: the draw buttons by their accessible names,
// the tiles (named by card title, portrait or landscape), the probability page, the pictures
// switch kept in the settings, and the layout reset key.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "deck/ufmDeckDrawer.h"
#include "uDeckClasses.h"
#include "uImagePackClasses.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fixture for the draw window: the installation holds ten characters, "Card 0" to "Card 9" with
// numbers 1 to 10, and one Conspiracy, "The Pact", with number 11. The collection is empty and the
// deck starts empty. The interface is set to English so that the button names the tests click by
// match.
class DeckDrawerTest : public ::testing::Test {
  protected:
    DeckDrawerTest()
        : m_run([](TTestInstallation &install) {
              // Each line goes through the shared card-list helper, so the drawer reads cards in
              // the same format as the program.
              std::vector<std::string> lines;
              for (int i = 0; i < 10; ++i)
                  lines.push_back(testcards::CardListLine("c" + std::to_string(i), i + 1,
                                                          "Card " + std::to_string(i), "Agency",
                                                          "Character"));
              lines.push_back(
                  testcards::CardListLine("k1", 11, "The Pact", "Hastur", "Conspiracy"));
              WriteCardListFile(install.Folder + "CardList.dat", lines);
              WriteFileAtomic(install.Folder + "Collection.txt", "");
          }) {
        m_run.Config->Language = LANG_ENGLISH;
    }

    // Linear search of the database's deck cards by title. It returns nullptr for an unknown
    // title, which SetDeckQty would then receive, so tests only pass titles written by the
    // fixture.
    TCardInfoItem *CardNamed(const std::string &title) const {
        for (TCardInfoItem *c : m_run.Config->CardDatabase->DeckCards)
            if (c->Title == title)
                return c;
        return nullptr;
    }
    // The ten characters four times each: 40 cards.
    void FortyCards() {
        for (int i = 0; i < 10; ++i)
            Deck().SetDeckQty(CardNamed("Card " + std::to_string(i)), 4);
    }
    // The config's current deck, the same list the drawer is built on. Changes made here before
    // Open are what the drawer shuffles.
    TDeckList &Deck() const { return *m_run.Config->CurrentDeck; }

    // Builds a fresh drawer on the given page, replacing any earlier one. The shuffle time is set
    // to 0, since every test reads the library and tiles right after a click.
    void Open(TfmDeckDrawer::TPage page = TfmDeckDrawer::TPage::Drawn) {
        m_drawer = std::make_unique<TfmDeckDrawer>(*m_run.Context, Deck(), page);
        m_drawer->SetShuffleTime(0);
        m_drawer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_drawer.get()));
        ProcessEventsFor(20); // the first draw runs once the window is shown
    }
    // Finds the first button whose accessible name or visible text equals the name and clicks it
    // with the mouse. When none matches, the test fails but goes on, so a later count shows the
    // effect.
    void Click(const QString &name) {
        for (QAbstractButton *b : m_drawer->findChildren<QAbstractButton *>())
            if (b->accessibleName() == name || b->text() == name) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << name.toStdString();
    }
    // Library() is the undrawn pile, top first. Tiles() are the drawn cards' widgets in drawing
    // order.
    size_t LibrarySize() const { return m_drawer->Library().size(); }
    size_t TileCount() const { return m_drawer->Tiles().size(); }

    TTestContext m_run;
    std::unique_ptr<TfmDeckDrawer> m_drawer;
};

} // namespace

// With 10 lines of 4 copies, all 40 copies start in the library and nothing is drawn. The
// probability table has one row per deck line, not per copy.
TEST_F(DeckDrawerTest, OpeningShufflesTheWholeDeck) {
    FortyCards();
    Open();
    EXPECT_EQ(LibrarySize(), 40u);
    EXPECT_EQ(TileCount(), 0u);
    // Every copy is in the library, four of each card.
    for (const auto &line : Deck().Deck)
        EXPECT_EQ(std::count(m_drawer->Library().begin(), m_drawer->Library().end(), line->Card),
                  4);
    EXPECT_EQ(m_drawer->Probabilities().Count(), 10);
}

// Draws come from the front of Library(): the first 8 entries before the draw become Drawn() in
// the same order, and a single draw then takes entry 8.
TEST_F(DeckDrawerTest, DrawButtonsTakeCardsFromTheTop) {
    FortyCards();
    Open();
    const std::vector<const TCardInfoItem *> before = m_drawer->Library();
    Click("Draw 8 cards");
    ASSERT_EQ(TileCount(), 8u);
    EXPECT_EQ(LibrarySize(), 32u);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 8, m_drawer->Drawn().begin()));
    Click("Draw 1 card");
    EXPECT_EQ(TileCount(), 9u);
    EXPECT_EQ(m_drawer->Drawn().back(), before[8]);
    // The probability page counts the drawn copies against their lines.
    int drawn = 0;
    // After 9 draws the Drawn counts over all ten lines add up to 9, whichever cards they were.
    for (int i = 0; i < m_drawer->Probabilities().Count(); ++i)
        drawn += m_drawer->Probabilities().Items(i).Drawn;
    EXPECT_EQ(drawn, 9);

    // Drawing the whole deck empties the library, so every cell for 1 to 8 cards reads "-", as
    // there is nothing left to draw from.
    Click("Draw all deck");
    EXPECT_EQ(TileCount(), 40u);
    EXPECT_EQ(LibrarySize(), 0u);
    for (int i = 0; i < m_drawer->Probabilities().Count(); ++i)
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(m_drawer->Probabilities().Items(i).P(n), "-");
    Click("Draw 1 card");
    EXPECT_EQ(TileCount(), 40u) << "drawing from an empty library does nothing";
}

// 35 single draws leave 5 cards. "Draw 8 cards" then takes only those 5 (35 + 5 = 40 tiles) rather
// than failing or drawing past the end.
TEST_F(DeckDrawerTest, DrawEightWithFiveLeftDrawsFive) {
    FortyCards();
    Open();
    for (int i = 0; i < 35; ++i)
        Click("Draw 1 card");
    ASSERT_EQ(LibrarySize(), 5u);
    Click("Draw 8 cards");
    EXPECT_EQ(TileCount(), 40u);
    EXPECT_EQ(LibrarySize(), 0u);
}

// Draw button 0 is "Shuffle". It is pressed with Space while it has the focus, so the test also
// checks that the focus stays on it. The shuffle returns all 40 copies to the library and clears
// the tiles.
TEST_F(DeckDrawerTest, ShuffleAndMulliganStartAfresh) {
    FortyCards();
    Open();
    Click("Draw 8 cards");
    m_drawer->DrawButton(0)->setFocus();
    QTest::keyClick(m_drawer->DrawButton(0), Qt::Key_Space); // "Shuffle" from the keyboard
    EXPECT_TRUE(m_drawer->DrawButton(0)->hasFocus()) << "the shuffle took the focus away";
    EXPECT_EQ(TileCount(), 0u);
    EXPECT_EQ(LibrarySize(), 40u);
    // Mulligan reshuffles and draws 8 at once. Library plus drawn must still hold exactly four
    // copies of each line.
    Click("Mulligan");
    EXPECT_EQ(TileCount(), 8u);
    EXPECT_EQ(LibrarySize(), 32u);
    std::vector<const TCardInfoItem *> all = m_drawer->Library();
    all.insert(all.end(), m_drawer->Drawn().begin(), m_drawer->Drawn().end());
    for (const auto &line : Deck().Deck)
        EXPECT_EQ(std::count(all.begin(), all.end(), line->Card), 4)
            << "a copy was lost or doubled";
}

// Card 0 asks for 2,000,000,000 copies and Card 1 for 2. The library is still filled only up to
// MaxLibraryCards, and drawing from it works as usual.
TEST_F(DeckDrawerTest, AbsurdQuantitiesAreCappedInTheLibrary) {
    // A deck file may carry any positive quantity; the library stays bounded.
    Deck().SetDeckQty(CardNamed("Card 0"), 2000000000);
    Deck().SetDeckQty(CardNamed("Card 1"), 2);
    Open();
    EXPECT_EQ(LibrarySize(), size_t(TfmDeckDrawer::MaxLibraryCards));
    Click("Draw 8 cards");
    EXPECT_EQ(TileCount(), 8u);
}

// Opened straight on the probability page with an empty deck: the grid has no rows but keeps all
// 11 columns, and the draw and mulligan buttons leave no tile.
TEST_F(DeckDrawerTest, EmptyDeckDrawsNothing) {
    Open(TfmDeckDrawer::TPage::Probabilities);
    EXPECT_EQ(LibrarySize(), 0u);
    EXPECT_EQ(m_drawer->ProbabilityGrid()->model()->rowCount(), 0);
    EXPECT_EQ(m_drawer->ProbabilityGrid()->model()->columnCount(), 11);
    Click("Draw 8 cards");
    Click("Mulligan");
    EXPECT_EQ(TileCount(), 0u);
}

// One landscape card (the Conspiracy) and one portrait card. Each tile's accessible name is its
// title, which is how Click finds "The Pact" among the buttons.
TEST_F(DeckDrawerTest, TilesAreNamedByTitleShapedByTypeAndClickable) {
    Deck().SetDeckQty(CardNamed("The Pact"), 1);
    Deck().SetDeckQty(CardNamed("Card 3"), 1);
    Open();
    QSignalSpy chosen(m_drawer.get(), &TfmDeckDrawer::CardChosen);
    Click("Draw all deck");
    ASSERT_EQ(TileCount(), 2u);
    for (TDrawTile *tile : m_drawer->Tiles()) {
        const bool pact = tile->Card().Title == "The Pact";
        EXPECT_EQ(tile->accessibleName().toStdString(), tile->Card().Title);
        // Portrait tiles are 120 by 166 pixels; the landscape tile swaps them to 166 by 120.
        EXPECT_EQ(tile->size(), pact ? QSize(166, 120) : QSize(120, 166));
        EXPECT_FALSE(tile->HasPicture()) << "pictures are off: a drawn face";
    }
    // A click on a tile emits CardChosen once, carrying a pointer to the card in the database.
    Click("The Pact");
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<const TCardInfoItem *>(), CardNamed("The Pact"));
}

// Tiles are laid out from x = 2 and y = 2 with a step of 124 (120 wide plus a 4-pixel gap) and
// rows 170 apart (166 plus 4).
TEST_F(DeckDrawerTest, TilesWrapIntoRows170PixelsApart) {
    FortyCards();
    Open();
    Click("Draw all deck");
    const int width = Child<QScrollArea>(m_drawer, "SBXDrawnCards")->viewport()->width();
    // For example, a 500-pixel viewport gives (500 - 2) / 124 = 4 tiles per row. The fourth tile's
    // right edge is 2 + 3 * 124 + 119 = 493, leaving the required 4 pixels before 500.
    const int perRow = (width - 2) / 124; // 120-pixel tiles, 4 apart, the last one 4 from the edge
    ASSERT_GE(perRow, 1);
    const auto &tiles = m_drawer->Tiles();
    EXPECT_EQ(tiles[0]->pos(), QPoint(2, 2));
    EXPECT_EQ(tiles[1]->pos(), QPoint(126, 2));
    // The first tile of the second row sits at index perRow, at y = 2 + 170 = 172.
    const size_t wrap = size_t(width < 2 + perRow * 124 ? perRow - 1 : perRow);
    ASSERT_LT(wrap, tiles.size());
    EXPECT_EQ(tiles[wrap]->pos(), QPoint(2, 172));
    // No tile may come within 4 pixels of the right edge. The floor of 126 lets a single tile fit
    // in a viewport narrower than one tile plus its margins.
    for (TDrawTile *t : tiles)
        EXPECT_LE(t->geometry().right() + 1 + 4, std::max(width, 126));
}

// The page buttons act as a pair: the chosen one is shown lowered, the other raised, and the
// probability grid is visible only on its page.
TEST_F(DeckDrawerTest, PageButtonsSwitchPagesAndFocus) {
    FortyCards();
    Open();
    EXPECT_EQ(m_drawer->Page(), TfmDeckDrawer::TPage::Drawn);
    Click("Probabilities");
    EXPECT_EQ(m_drawer->Page(), TfmDeckDrawer::TPage::Probabilities);
    EXPECT_TRUE(m_drawer->PageButton(TfmDeckDrawer::TPage::Probabilities)->Lowered());
    EXPECT_FALSE(m_drawer->PageButton(TfmDeckDrawer::TPage::Drawn)->Lowered());
    EXPECT_TRUE(m_drawer->ProbabilityGrid()->isVisible());
    // One row per deck line. Column 1 is the line's quantity; columns 3 to 10 are the draws of 1
    // to 8 cards, named in the header.
    EXPECT_EQ(m_drawer->ProbabilityGrid()->model()->rowCount(), 10);
    const QAbstractItemModel *m = m_drawer->ProbabilityGrid()->model();
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "1 card");
    EXPECT_EQ(m->headerData(10, Qt::Horizontal).toString(), "8 cards");
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "4");
    // Selecting a row with the keyboard shows its card.
    QSignalSpy chosen(m_drawer.get(), &TfmDeckDrawer::CardChosen);
    // Moving the current row with the Down key emits CardChosen, just as clicking a tile does.
    m_drawer->ProbabilityGrid()->setFocus();
    QTest::keyClick(m_drawer->ProbabilityGrid(), Qt::Key_Down);
    EXPECT_GE(chosen.count(), 1);
    Click("Drawn cards");
    EXPECT_FALSE(m_drawer->ProbabilityGrid()->isVisible());
}

TEST_F(DeckDrawerTest, ProbabilityCellsShowExactlyOneAndAtLeastOne) {
    // Three copies of one card among 52: an 8-card draw holds exactly one copy 34.24 % of the
    // time and at least one 40.07 %.
    for (int i = 0; i < 10; ++i)
        Deck().SetDeckQty(CardNamed("Card " + std::to_string(i)), i == 0 ? 3 : 4);
    // 9 lines of 4 plus Card 0's 3 give 39 cards; 13 copies of The Pact bring the total to 52,
    // matching the figures in the comment above.
    Deck().SetDeckQty(CardNamed("The Pact"), 13);
    int total = 0;
    for (const auto &line : Deck().Deck)
        total += line->Qty;
    ASSERT_EQ(total, 52);
    Open(TfmDeckDrawer::TPage::Probabilities);
    // Shuffle resets the draw made on opening, so the figures are those of a full 52-card library.
    Click("Shuffle"); // a fresh draw: nothing drawn yet
    const QAbstractItemModel *m = m_drawer->ProbabilityGrid()->model();
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, 0)).toString() == "Card 0")
            row = r;
    ASSERT_GE(row, 0);
    // Column 10 (8 cards) puts exactly one above at least one, on two lines. The accessible text
    // spells out both figures with their meaning.
    EXPECT_EQ(m->data(m->index(row, 10)).toString(), "34.24\n40.07");
    EXPECT_EQ(m->data(m->index(row, 10), Qt::AccessibleTextRole).toString(),
              "exactly one: 34.24 %, at least one: 40.07 %");
    // Column 3 is a single card: 3 / 52 = 5.77 %. With one card drawn, exactly one and at least
    // one are the same figure.
    EXPECT_EQ(m->data(m->index(row, 3)).toString(), "5.77\n5.77");
    // Four copies show no figure at all, as before.
    EXPECT_EQ(m->data(m->index(row + 1, 10)).toString(), "-");
    // The legend says which figure is which, and a row has room for both lines.
    EXPECT_TRUE(Child<QLabel>(m_drawer, "LAProbabilityLegend")->isVisible());
    EXPECT_TRUE(Child<QLabel>(m_drawer, "LAProbabilityLegend")->text().contains("at least one"));
    // Each row must be at least two text lines tall so that both figures in a cell are visible.
    const QFontMetrics metrics(m_drawer->ProbabilityGrid()->font());
    EXPECT_GE(m_drawer->ProbabilityGrid()->rowHeight(row), 2 * metrics.height());
}

// The pictures switch starts off in a fresh installation.
TEST_F(DeckDrawerTest, PicturesSwitchIsKeptAndLayoutResets) {
    Open();
    EXPECT_FALSE(m_drawer->UsePicturesBox()->isChecked());
    // The click lands 8 pixels in from the left, on the check box's indicator, so the box toggles
    // as it would for a user.
    QTest::mouseClick(m_drawer->UsePicturesBox(), Qt::LeftButton, {},
                      QPoint(8, m_drawer->UsePicturesBox()->height() / 2));
    EXPECT_TRUE(m_drawer->UsePicturesBox()->isChecked());
    // Ctrl+Alt+L resets the window layout to its default size of 800 by 520.
    QTest::keyClick(m_drawer.get(), Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(m_drawer->size(), QSize(800, 520));
    // Closing writes the settings. Reload rereads the settings file, so the reads below see what
    // was written, not a cached value.
    Click("Close");
    EXPECT_FALSE(m_drawer->isVisible());
    m_run.Config->Ini().Reload();
    EXPECT_TRUE(m_run.Config->Ini().ReadBool("DeckDrawer", "UsePictures", false));
    EXPECT_EQ(m_run.Config->Ini().ReadInteger("DeckDrawer", "Width", 0), 800);
    // A new drawer reads the same settings back: the switch is on and the size is kept.
    Open();
    EXPECT_TRUE(m_drawer->UsePicturesBox()->isChecked());
    EXPECT_EQ(m_drawer->size(), QSize(800, 520));
}

TEST_F(DeckDrawerTest, EveryButtonIsNamed) {
    FortyCards();
    Open();
    // A draw first, so the tiles are checked for names as well.
    Click("Draw 8 cards");
    EXPECT_TRUE(UnnamedButtons(m_drawer.get()).isEmpty())
        << UnnamedButtons(m_drawer.get()).join(", ").toStdString();
    EXPECT_EQ(m_drawer->accessibleName(), "Card drawing simulator");
}

// A deck of two cards of extension 17 (served by the first living-card-game pack), one of which
// has a landscape picture in the pack: with pictures on, that card's tile shows it; the other
// falls back to the drawn face, without a message.
TEST(DeckDrawerPictureTest, ThumbnailsWhenTheSwitchIsOnAndThePackHasThem) {
    // A second installation whose two cards carry extension 17. "Pictured" gets a landscape image
    // in the pack; "Plain" gets none.
    TTestContext run([](TTestInstallation &install) {
        std::vector<std::string> f1 =
            testcards::CardListFields("p1", 5, "Pictured", "Agency", "Character");
        std::vector<std::string> f2 =
            testcards::CardListFields("p2", 6, "Plain", "Agency", "Character");
        // Field 1 of a card-list line is set to 17 for both cards before the lines are joined.
        f1[1] = f2[1] = "17";
        WriteCardListFile(install.Folder + "CardList.dat", {JoinCardLine(f1), JoinCardLine(f2)});
        WriteFileAtomic(install.Folder + "Collection.txt", "");
        // The pack is built from a picture folder as the pack builder builds it.
        TCardInfoItem probe;
        probe.ParseLine(JoinCardLine(f1));
        QDir().mkpath(QString::fromStdString(install.Folder + "pics"));
        // 300 by 200, wider than tall: the landscape picture.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(QString::fromStdString(install.Folder + "pics/p1.jpg"), "JPG"));
        TImagePack pack;
        // The pack is created, given its one image from the pics folder, then its directory is
        // written and it is closed. The file is complete before the test context loads the
        // installation.
        pack.CreatePack(install.Folder + "LCGPics1.dat");
        pack.AddImage(probe.SortKey(), "p1.jpg", install.Folder + "pics/");
        pack.WriteDirectory();
        pack.ClosePack();
    });
    run.Config->Language = LANG_ENGLISH;
    // One copy of each of the two cards is put in the deck.
    for (TCardInfoItem *c : run.Config->CardDatabase->DeckCards)
        run.Config->CurrentDeck->SetDeckQty(c, 1);
    // Built on the stack with zero shuffle time, as Open does in the fixture.
    TfmDeckDrawer drawer(*run.Context, *run.Config->CurrentDeck, TfmDeckDrawer::TPage::Drawn);
    drawer.SetShuffleTime(0);
    drawer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawer));
    ProcessEventsFor(20);
    QCheckBox *box = drawer.UsePicturesBox();
    // The pictures switch is turned on before any draw, so the tiles are created with pictures
    // enabled.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    // Collects any message box text from here on; the missing picture for "Plain" must produce
    // none.
    TMessageWatcher watcher;
    // Draw button 4 is "Draw all deck", clicked directly since this test has no Click helper.
    drawer.DrawButton(4)->click(); // "Draw all deck"
    ASSERT_EQ(drawer.Tiles().size(), 2u);
    for (TDrawTile *tile : drawer.Tiles())
        EXPECT_EQ(tile->HasPicture(), tile->Card().Title == "Pictured") << tile->Card().Title;
    EXPECT_TRUE(watcher.Texts.empty());
}
