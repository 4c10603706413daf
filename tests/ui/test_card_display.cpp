// The card text window and the card picture window, driven as a user would: the cards the
// browsers point at, the erratum box, the clipboard menu, the zoom buttons and the wheel.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "deck/uQuickAdd.h"
#include "display/uCardDisplayPictures.h"
#include "display/uHoverPicture.h"
#include "display/ufmCardDisplay.h"
#include "display/ufmCardImageDisplay.h"
#include "grid/uCardCellDelegate.h"
#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uCardMethods.h"
#include "uImagePackClasses.h"
#include "uTextBridge.h"
#include "widgets/uRichTextView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The items of a view in a compact form: "/" before an item that starts a paragraph, a text
// item as text@style, a picture as #.
std::string Describe(const TRichTextView &view) {
    std::string out;
    for (const TRichTextView::TItem &item : view.Items()) {
        // The separator goes only between items, so a view with no items describes as an empty
        // string, which is what the empty-markup case expects.
        if (!out.empty())
            out += '|';
        if (item.NewLine)
            out += '/';
        // Any item that is not text counts as a picture, so the description does not tell which
        // picture was drawn.
        if (item.Kind == TRichTextView::TItem::TextItem)
            out += FromQ(item.Text) + "@" + std::to_string(item.Style);
        else
            out += '#';
    }
    return out;
}

// Each Render call draws into the same view with icon pictures of 22 x 17 and boost pictures of 48
// x 48; the table cases below expect only their own items, so each render replaces what the view
// held before.
class MarkupRenderingTest : public ::testing::Test {
  protected:
    std::string Render(const std::string &markup, const TCardInfoItem *card = nullptr) {
        RenderCardMarkup(m_view, markup, card, m_icons, m_boosts);
        return Describe(m_view);
    }
    // The comma expression runs TestApp() as a member initializer; members are built in
    // declaration order, so the application exists before m_view, which is a widget, is
    // constructed.
    bool m_app = (TestApp(), true);
    TRichTextView m_view;
    TImageList m_icons{22, 17}, m_boosts{48, 48};
};

// From the cases, a style tag applies to the text before it: plain is style 0, header 1, bold 3,
// italic 6, itabold 7 and flavor 8. Only the first item of a paragraph carries the '/' mark.
TEST_F(MarkupRenderingTest, StyleTagsBreaksAndPicturesFollowTheParagraphFlag) {
    const struct {
        const char *Name, *Markup, *Expected;
    } cases[] = {
        {"a style tag styles the text before it, on one line", "Word[bold] and more",
         "/Word@3| and more@0"},
        {"two breaks start the text after them on one new paragraph", "one[br][br]two",
         "/one@0|/two@0"},
        {"a picture after a break ends the line before; the text after starts the next",
         "one[br][arcane]two", "/one@0|#|/two@0"},
        {"an empty style run adds nothing and keeps the flag", "one[br][bold]two[italic]",
         "/one@0|/two@6"},
        {"heading, bold italic and flavour styles", "H[header]B[itabold]F[flavor]", "/H@1|B@7|F@8"},
        {"comma and quote tags are characters of the run", "a[comma]b[quote]", "/a;b\"@0"},
        {"an unknown tag stays literal", "[nothing]x", "/[nothing]x@0"},
        {"control characters are dropped", "a\tb\x01", "/ab@0"},
        {"an empty text leaves the view empty", "", ""},
    };
    // The case name is streamed with a failure so that a broken row of the table can be told apart
    // from the others.
    for (const auto &c : cases)
        EXPECT_EQ(Render(c.Markup), c.Expected) << c.Name;
}

TEST_F(MarkupRenderingTest, StoryBoostsArePaddedPicturesOnTheirOwnLineOnlyForStoryIcons) {
    // Worked trace for "CT": two blank paragraphs come first, then 18 spaces of padding and one
    // picture per letter, then a blank paragraph. The "x" before the tag comes last, after the
    // boosts.
    auto story = testcards::MakeCard([](TCardInfoItem &c) {
        c.CardType = TCardType::ctStory;
        c.StoryIcons = "CT";
    });
    // Two letters: 18 spaces of padding; the text before the mark comes after the boosts.
    EXPECT_EQ(Render("x[storyboost]", story.get()),
              "/ @0|/ @0|" + std::string(18, ' ') + "@0|#|#|/ @0|x@0");
    // The story-boost tag on a card made without the story type renders nothing for the tag; only
    // the text before it remains.
    auto plain = testcards::MakeCard();
    EXPECT_EQ(Render("x[storyboost]", plain.get()), "/x@0");
    // With five letters there is no padding run. Only four pictures follow, so one of the five
    // letters has no boost picture.
    auto five = testcards::MakeCard([](TCardInfoItem &c) { c.StoryIcons = "ACITX"; });
    EXPECT_EQ(Render("[storyboost]", five.get()), "/ @0|/ @0|#|#|#|#|/ @0")
        << "no padding for more than four letters; an unknown letter has no picture";
}

// A space goes before an icon tag such as [arcane] or [Shub-Niggurath], but not before [arkham] or
// a style tag. The extra text is joined after " [br] [br]" when there is game text, and after "
// [br]" when there is none.
TEST(CardDisplayMarkupTest, GameTextGetsALeadingSpaceBeforeAnIconAndTheFlavourAfterBreaks) {
    const struct {
        const char *Markup, *Extra, *Expected;
    } cases[] = {
        {"[arcane] text", "", " [arcane] text"},
        {"[Shub-Niggurath] text", "", " [Shub-Niggurath] text"},
        {"[arkham] text", "", "[arkham] text"},
        {"[bold]text", "", "[bold]text"},
        {"text", "flavour[flavor]", "text [br] [br]flavour[flavor]"},
        {"", "flavour", " [br]flavour"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GameTextMarkup(c.Markup, c.Extra), c.Expected) << c.Markup;
}

TEST(CardDisplayMarkupTest, TheErratumHeaderHoldsWhatTheCardHas) {
    TestApp();
    auto bare = testcards::MakeCard();
    // With no illustrator, reprints or erratum, the header is only the owned-quantity line: the
    // message, the bold tag, then " 2" and a break.
    bare->Collection.Owned = 2;
    EXPECT_EQ(ErratumMarkup(*bare, LANG_ENGLISH),
              std::string(Msg(341, LANG_ENGLISH)) + "[bold] 2[br]")
        << "only the available quantity line";

    auto first = testcards::MakeCard([](TCardInfoItem &c) {
        c.Illustrator = "Ann";
        c.Erratum = "Fixed.";
    });
    auto second = testcards::MakeCard([](TCardInfoItem &c) { c.Number = 7; });
    second->Collection.Owned = 3;
    // Both cards are put in one reprint group, so the first card's header has to list the second
    // and leave itself out.
    first->Reprints = TReprintGroup{first.get(), second.get()};
    const std::string text = ErratumMarkup(*first, LANG_ENGLISH);
    // rfind with start position 0 matches only at the beginning, so this checks that the text
    // starts with the illustrator line.
    EXPECT_EQ(text.rfind(std::string(Msg(342, LANG_ENGLISH)) + " :[bold] Ann[br]", 0), 0u)
        << "the illustrator comes first: " << text;
    EXPECT_NE(text.find(std::string(Msg(343, LANG_ENGLISH)) + "[bold][br]"), std::string::npos);
    // An other edition appears indented by two spaces, followed by its owned count in parentheses
    // after three spaces: here "(3)" from second's Collection.Owned.
    EXPECT_NE(text.find("  " + CollectorInfo(*second, true) + "   (3)[br]"), std::string::npos);
    EXPECT_EQ(text.find(CollectorInfo(*first, true) + "   ("), std::string::npos)
        << "the card itself is not among its other editions";
    // The erratum text itself comes last, after a break.
    EXPECT_TRUE(text.ends_with("[br]Fixed."));
}

// ---------------------------------------------------------------------------------------
// The windows

// A test JPEG picture of the given size.
std::string JpegOfSize(int width, int height) {
    // Only the size matters to the window tests that use this picture; the single fill colour just
    // gives the encoder real pixels.
    TRGBBitmap bitmap;
    bitmap.SetSize(width, height);
    bitmap.Fill(0x40, 0x80, 0xC0);
    return EncodeJpeg(bitmap);
}

// Extension 0 pictures live in CCGPics.dat inside the test installation. The pack is written
// before any window exists, so the windows find it when they first load a picture.
class CardWindowsTest : public ::testing::Test {
  protected:
    // Cards of extension 0 (the CCG pack): number 1 has a picture 300 x 260, number 2 a
    // broken picture, number 3 none.
    CardWindowsTest()
        : m_run([](TTestInstallation &install) {
              install.WriteMinimalData();
              WriteFileAtomic(install.Folder + "big.jpg", JpegOfSize(300, 260));
              WriteFileAtomic(install.Folder + "broken.jpg", "not a picture");
              TImagePack pack;
              pack.CreatePack(install.Folder + "CCGPics.dat");
              // Pictures are stored under the sort key of a card that has only its number set. The
              // Card(number) cards below, which also set a title and text, are found under these
              // keys.
              auto key = [](int number) {
                  return testcards::MakeCard([number](TCardInfoItem &c) { c.Number = number; })
                      ->SortKey();
              };
              pack.AddImage(key(1), "big.jpg", install.Folder);
              pack.AddImage(key(2), "broken.jpg", install.Folder);
              // The directory is written before the pack is closed, so the two added pictures can
              // be looked up.
              pack.WriteDirectory();
              pack.ClosePack();
          }) {}

    // The picture window follows the text window through CardChanged, so every test shows cards
    // only through m_text and then checks both windows.
    void SetUp() override {
        m_text = std::make_unique<TfmCardDisplay>(*m_run.Context);
        m_pictures = std::make_unique<TfmCardImageDisplay>(*m_run.Context);
        QObject::connect(m_text.get(), &TfmCardDisplay::CardChanged, m_pictures.get(),
                         &TfmCardImageDisplay::SetCard);
        // Both windows are shown because isVisible on a child widget stays false while its window
        // is hidden.
        m_text->show();
        m_pictures->show();
    }
    // Every card shares the title "Night Watch", which the accessibility checks read back. The
    // optional edit runs last, so it can override the number's defaults.
    std::unique_ptr<TCardInfoItem> Card(int number, const testcards::TEdit &edit = {}) {
        return testcards::MakeCard([&](TCardInfoItem &c) {
            c.Number = number;
            c.Title = "Night Watch";
            c.GameText = "Gains [combat].";
            if (edit)
                edit(c);
        });
    }
    QSize PictureClientSize() const { return m_pictures->size(); }

    TTestContext m_run;
    std::unique_ptr<TfmCardDisplay> m_text;
    std::unique_ptr<TfmCardImageDisplay> m_pictures;
};

TEST_F(CardWindowsTest, ShowingTheSameCardTwiceDoesNothingAndNoCardEmptiesBoth) {
    auto card = Card(1);
    QSignalSpy changes(m_text.get(), &TfmCardDisplay::CardChanged);
    m_text->ShowCard(card.get());
    // The render count is read after the first show, so the second ShowCard of the same pointer
    // must leave it unchanged.
    const int renders = m_text->RenderCount();
    m_text->ShowCard(card.get());
    EXPECT_EQ(m_text->RenderCount(), renders);
    // Only the first ShowCard emits CardChanged; the repeat emits nothing, so the picture window
    // is not reloaded.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(Child<QWidget>(m_text, "PACard")->isVisible());
    EXPECT_TRUE(Child<QAbstractButton>(m_text, "SBExport")->isEnabled());
    EXPECT_FALSE(m_pictures->ImagePath().empty());

    // The size with a picture is kept to show that clearing the card does not shrink the picture
    // window.
    const QSize pictured = PictureClientSize();

    m_text->ClearCard();
    EXPECT_FALSE(Child<QWidget>(m_text, "PACard")->isVisible());
    EXPECT_FALSE(Child<QAbstractButton>(m_text, "SBExport")->isEnabled());
    EXPECT_TRUE(m_pictures->ImagePath().empty());
    EXPECT_FALSE(Child<QLabel>(m_pictures, "IMCardPicture")->isVisible()) << "nothing shown";
    EXPECT_FALSE(m_pictures->ShowsCardBack());
    EXPECT_EQ(PictureClientSize(), pictured) << "the window keeps its size";
}

TEST_F(CardWindowsTest, TheNormalAndTheStoryLayoutShowWhatTheCardHas) {
    auto character = Card(1, [](TCardInfoItem &c) {
        c.Uniqueness = TUniqueness::unUnique;
        c.Subtitle = "Of the Gate";
        c.CostText = "3";
        c.SkillText = "2";
        c.Icons = "ACX";
    });
    m_text->ShowCard(character.get());
    EXPECT_TRUE(Child<QLabel>(m_text, "LACost")->isVisible());
    EXPECT_EQ(Child<QLabel>(m_text, "LACost")->text(), "3");
    EXPECT_EQ(Child<QLabel>(m_text, "LAID")->text(), ToQ(ShortNumber(*character)));
    const QString title = Child<TRichTextView>(m_text, "RVTitle")->toPlainText();
    // A card marked unique gets a bullet before its title, and the subtitle shares the same title
    // view.
    EXPECT_TRUE(title.contains(QString::fromUtf8("•Night Watch"))) << title.toStdString();
    EXPECT_TRUE(title.contains("Of the Gate"));
    // The text a screen reader gets: the title, the type line and the game text.
    EXPECT_TRUE(
        Child<TRichTextView>(m_text, "RVTitle")->accessibleDescription().contains("Night Watch"));
    // The accessible name ends with " : " and the title's plain text with its whitespace
    // simplified.
    EXPECT_TRUE(Child<TRichTextView>(m_text, "RVTitle")
                    ->accessibleName()
                    .endsWith(" : " + title.simplified()))
        << Child<TRichTextView>(m_text, "RVTitle")->accessibleName().toStdString();
    EXPECT_TRUE(m_text->TextView()->accessibleDescription().contains("Gains"));
    EXPECT_EQ(Child<QLabel>(m_text, "LASubtype")->accessibleDescription(),
              Child<QLabel>(m_text, "LASubtype")->text());

    auto story = Card(4, [](TCardInfoItem &c) {
        c.CardType = TCardType::ctStory;
        c.Icons = "ACIT";
        c.CostText = "3";
    });
    // In the story layout the subtype reads "Story", the cost label is hidden even though CostText
    // is set, and the title has no uniqueness bullet.
    m_text->ShowStoryCard(story.get());
    EXPECT_EQ(Child<QLabel>(m_text, "LASubtype")->text(), "Story");
    EXPECT_FALSE(Child<QLabel>(m_text, "LACost")->isVisible()) << "a story has no cost";
    EXPECT_FALSE(
        Child<TRichTextView>(m_text, "RVTitle")->toPlainText().contains(QString::fromUtf8("•")));
}

TEST_F(CardWindowsTest, TheErratumBoxSetsTheWindowHeight) {
    auto card = Card(1);
    m_text->ShowCard(card.get());
    QCheckBox *box = Child<QCheckBox>(m_text, "CBErratum");
    ASSERT_FALSE(box->isChecked());
    EXPECT_EQ(m_text->height(), TfmCardDisplay::HeightWithoutErratum);
    // The click lands 8 pixels from the left edge and halfway down the box, inside it. Each click
    // toggles the box, and the window height switches between the two fixed heights.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(m_text->height(), TfmCardDisplay::HeightWithErratum);
    EXPECT_TRUE(Child<TRichTextView>(m_text, "RVErratum")->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(m_text->height(), TfmCardDisplay::HeightWithoutErratum);
    EXPECT_FALSE(Child<TRichTextView>(m_text, "RVErratum")->isVisible());
}

TEST_F(CardWindowsTest, ZoomStaysWithinTenToTwentyByButtonsAndWheel) {
    auto card = Card(1);
    m_text->ShowCard(card.get());
    ASSERT_TRUE(Child<QAbstractButton>(m_pictures, "SBZoomIn")->isVisible());
    // Zooms 9 and 21 are outside 10..20 and are refused. Zoom 10 is refused too because it is
    // already the current zoom, so false means nothing changed.
    EXPECT_FALSE(m_pictures->SetZoom(9));
    EXPECT_FALSE(m_pictures->SetZoom(21));
    EXPECT_FALSE(m_pictures->SetZoom(10)) << "the current zoom";
    EXPECT_FALSE(Child<QAbstractButton>(m_pictures, "SBZoomOut")->isEnabled());
    // Twelve clicks from zoom 10 reach 20 after ten; the last two do nothing because the zoom-in
    // button is disabled at the top.
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(Child<QAbstractButton>(m_pictures, "SBZoomIn"), Qt::LeftButton);
    EXPECT_EQ(m_pictures->Zoom(), 20);
    EXPECT_FALSE(Child<QAbstractButton>(m_pictures, "SBZoomIn")->isEnabled());
    EXPECT_TRUE(Child<QAbstractButton>(m_pictures, "SBZoomOut")->isEnabled());

    // Turning the wheel away from the user reduces, towards the user enlarges.
    const QPointF at(50, 10);
    // An angle delta of +120 is one wheel notch away from the user, so the zoom goes from 20 to
    // 19.
    QWheelEvent away(at, m_pictures->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_pictures.get(), &away);
    EXPECT_EQ(m_pictures->Zoom(), 19);
    QWheelEvent towards(at, m_pictures->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    // Two notches towards the user: 19 becomes 20, and the second notch stops at the top limit.
    QApplication::sendEvent(m_pictures.get(), &towards);
    QApplication::sendEvent(m_pictures.get(), &towards);
    EXPECT_EQ(m_pictures->Zoom(), 20);
}

TEST_F(CardWindowsTest, TheWindowIsSizedToThePictureAndKeepsItsSizeAndPlaceWithoutOne) {
    // Before any picture: the room of a card's picture at the first zoom.
    EXPECT_EQ(PictureClientSize(), QSize(306, 26 + 420 + 6));
    auto pictured = Card(1);
    m_text->ShowCard(pictured.get());
    // The 300 x 260 picture sets the window to 306 x 292. Room reports the space for the picture
    // turned on its side, 300 tall.
    EXPECT_EQ(PictureClientSize(), QSize(306, 26 + 260 + 6));
    EXPECT_EQ(m_pictures->Room(), QSize(306, 26 + 300 + 6)) << "the picture on its side too";
    EXPECT_EQ(Child<QLabel>(m_pictures, "IMCardPicture")->accessibleName(), "Night Watch")
        << "the picture is described by the card's title";
    QTest::mouseClick(Child<QAbstractButton>(m_pictures, "SBZoomIn"), Qt::LeftButton);
    // Zoom 11 scales the picture by 11/10: 300 x 260 becomes 330 x 286, giving a window of 336 x
    // 318.
    EXPECT_EQ(PictureClientSize(), QSize(336, 26 + 286 + 6)) << "zoom 11: 330 x 286";

    // A broken picture, no picture: the card's back in the same room, the window in place.
    const QPoint place = m_pictures->pos();
    // The cards live as long as the windows that show them, as the loaded list does.
    std::vector<std::unique_ptr<TCardInfoItem>> shown;
    for (int number : {2, 3}) {
        // The cards are kept in the vector because the windows hold on to the pointer of the card
        // they show.
        const auto *card = shown.emplace_back(Card(number)).get();
        m_text->ShowCard(card);
        EXPECT_TRUE(m_pictures->ImagePath().empty()) << number;
        EXPECT_TRUE(m_pictures->Picture().isNull()) << number;
        EXPECT_TRUE(m_pictures->ShowsCardBack()) << number;
        // Card 2's picture fails to decode and card 3 has none. Both show the card back at the
        // zoom-11 size, and the window neither resizes nor moves.
        EXPECT_EQ(PictureClientSize(), QSize(336, 26 + 286 + 6)) << number;
        EXPECT_EQ(m_pictures->pos(), place) << number;
    }
    // Zooming without a picture sizes the room as the picture would be.
    QTest::mouseClick(Child<QAbstractButton>(m_pictures, "SBZoomOut"), Qt::LeftButton);
    // Zooming out to 10 with only the back shown gives the same 306 x 292 as the real picture at
    // that zoom.
    EXPECT_EQ(PictureClientSize(), QSize(306, 26 + 260 + 6));
}

TEST_F(CardWindowsTest, OnAScreenWithoutRoomAPictureOnItsSideIsDrawnAsWideAsAnUprightOne) {
    // The test card's picture is 300 x 260 at the first zoom: upright it would be 260 wide.
    auto card = Card(1);
    m_text->ShowCard(card.get());
    m_pictures->SetSidewaysAtUprightWidth(true);
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so the expected sizes hold
    // on high-density screens too.
    const auto pictureSize = [&] { return m_pictures->Picture().deviceIndependentSize().toSize(); };
    // Worked example: upright, the picture would be 260 wide at zoom 10. Zoom 9 would make it 270
    // wide, so zoom 8 is used: 300 x 260 becomes 240 x 208.
    EXPECT_EQ(pictureSize(), QSize(240, 208)) << "zoom 8 of the picture: no wider than 260";
    EXPECT_EQ(PictureClientSize(), QSize(246, 26 + 208 + 6));
    // The zoom still enlarges it, within the upright width at that zoom (15: 390).
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(Child<QAbstractButton>(m_pictures, "SBZoomIn"), Qt::LeftButton);
    EXPECT_EQ(m_pictures->Zoom(), 15);
    // At zoom 15 the upright width is 260 x 15/10 = 390. Zoom 13 gives 390 x 338, which fits
    // exactly; zoom 14 would give 420.
    EXPECT_EQ(pictureSize(), QSize(390, 338));
    m_pictures->SetSidewaysAtUprightWidth(false);
    // With the option off, the picture is drawn at zoom 15 itself: 300 x 260 becomes 450 x 390.
    EXPECT_EQ(pictureSize(), QSize(450, 390)) << "the picture at its zoom again";
}

// Two clicks at one place of the screen, as a user clicks twice without moving the mouse:
// the window grows or shrinks with the zoom, and the second click still lands on the button
// the first one hit.
TEST_F(CardWindowsTest, TheZoomButtonsStayUnderThePointer) {
    auto card = Card(1);
    m_text->ShowCard(card.get());
    m_pictures->activateWindow();
    // Clicks are sent through the QWindow below, so the window must be exposed before they are
    // delivered.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pictures.get()));
    QWindow *window = m_pictures->windowHandle();
    const auto clickTwiceAtCentreOf = [&](QWidget *button) {
        // The screen point is taken once, before either click, so the second click goes to the
        // same place even if the window has changed size by then.
        const QPoint global = button->mapToGlobal(button->rect().center());
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
            // Processing events lets the window resize after the first click, before the second
            // one is delivered.
            QApplication::processEvents();
        }
    };
    const QPoint place = m_pictures->pos();
    clickTwiceAtCentreOf(Child<QAbstractButton>(m_pictures, "SBZoomIn"));
    EXPECT_EQ(m_pictures->Zoom(), 12) << "both clicks hit the zoom-in button";
    // Zoom 12 draws 360 x 312, so the window is 366 x 344.
    EXPECT_EQ(PictureClientSize(), QSize(366, 26 + 312 + 6));
    clickTwiceAtCentreOf(Child<QAbstractButton>(m_pictures, "SBZoomOut"));
    EXPECT_EQ(m_pictures->Zoom(), 10) << "both clicks hit the zoom-out button";
    EXPECT_EQ(m_pictures->pos(), place) << "the window stays where it is";
}

// Card 3 has no picture, so only card 1 is decoded and cached; showing it again reuses that entry.
TEST_F(CardWindowsTest, APictureShownBeforeComesFromTheCache) {
    auto first = Card(1);
    auto other = Card(3);
    m_text->ShowCard(first.get());
    m_text->ShowCard(other.get());
    m_text->ShowCard(first.get());
    EXPECT_EQ(m_pictures->Cache().Count(), 1u) << "one decoded picture, shown twice";
    // After zooming in, the same card at zoom 11 is a separate entry.
    QTest::mouseClick(Child<QAbstractButton>(m_pictures, "SBZoomIn"), Qt::LeftButton);
    EXPECT_EQ(m_pictures->Cache().Count(), 2u) << "each zoom is kept apart";
}

TEST(CardPictureCacheTest, TheLeastRecentlyUsedPictureGoesFirst) {
    TestApp();
    // The cache holds at most two pictures.
    TCardPictureCache cache(2);
    const TImagePack *pack = nullptr;
    cache.Add(pack, 1, 10, 5, QPixmap(1, 1));
    cache.Add(pack, 2, 10, 5, QPixmap(2, 2));
    // A successful Find makes picture 1 the most recently used, so the next Add evicts picture 2
    // instead.
    ASSERT_NE(cache.Find(pack, 1, 10, 5), nullptr); // 1 is now the most recent
    cache.Add(pack, 3, 10, 5, QPixmap(3, 3));
    EXPECT_NE(cache.Find(pack, 1, 10, 5), nullptr);
    EXPECT_EQ(cache.Find(pack, 2, 10, 5), nullptr);
    EXPECT_NE(cache.Find(pack, 3, 10, 5), nullptr);
    // The same pack and number with 11 instead of 10 is a different key and finds nothing.
    EXPECT_EQ(cache.Find(pack, 3, 11, 5), nullptr) << "another zoom is another picture";
}

TEST_F(CardWindowsTest, TheExportMenuCopiesTheChosenText) {
    auto card = Card(1, [](TCardInfoItem &c) { c.Faction = TFaction::fcHastur; });
    m_text->ShowCard(card.get());
    // Menu entries 1, 2 and 6 build on the card's title and its collector info in parentheses;
    // entry 2 adds the faction tag in front, entry 6 the faction token.
    const std::string titleAndId = TitleText(*card, true) + " (" + CollectorInfo(*card, true) + ")";
    const struct {
        int Entry; // position in the menu
        std::string Expected;
    } cases[] = {
        {1, titleAndId},
        {2, "[Hastur] " + titleAndId},
        {6, std::string(FactionTable[TFaction::fcHastur].FactionToken) + " " +
                TitleBBCode(*card, true) + " (" + CollectorInfo(*card, true) + ")"},
    };
    for (const auto &c : cases) {
        // The clipboard is emptied first, so a case cannot pass on text left by the previous
        // entry.
        QGuiApplication::clipboard()->clear();
        // The timer chooses the entry while the popup opened by the click below is showing; the
        // position counts every action in the menu, headings included.
        QTimer::singleShot(50, [entry = c.Entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            menu->actions().at(entry)->trigger();
            menu->close();
        });
        QTest::mouseClick(Child<QAbstractButton>(m_text, "SBExport"), Qt::LeftButton);
        EXPECT_EQ(FromQ(QGuiApplication::clipboard()->text()), c.Expected) << c.Entry;
    }
    // The spoilers end every line with CR LF; the headings copy nothing.
    EXPECT_TRUE(m_text->ExportText(3).ends_with("\r\n"));
    EXPECT_TRUE(m_text->ExportText(4).starts_with("-- Hastur --\r\n"));
    // Positions 0 and 5 are the headings, and they export an empty string.
    EXPECT_EQ(m_text->ExportText(0), "");
    EXPECT_EQ(m_text->ExportText(5), "");

    auto story = Card(4, [](TCardInfoItem &c) { c.CardType = TCardType::ctStory; });
    m_text->ShowStoryCard(story.get());
    // For a story card, entries 2 and 6 start with the "[Story] " tag, and the spoiler heading
    // reads "-- Story --".
    EXPECT_TRUE(m_text->ExportText(2).starts_with("[Story] "));
    EXPECT_TRUE(m_text->ExportText(4).starts_with("-- Story --\r\n"));
    EXPECT_TRUE(m_text->ExportText(6).starts_with("[Story] "));
}

TEST_F(CardWindowsTest, EveryButtonIsNamedAndStayOnTopShowsItsState) {
    EXPECT_TRUE(UnnamedButtons(m_text.get()).isEmpty())
        << UnnamedButtons(m_text.get()).join(", ").toStdString();
    EXPECT_TRUE(UnnamedButtons(m_pictures.get()).isEmpty());
    QTest::mouseClick(Child<QAbstractButton>(m_pictures, "SBStayOnTop"), Qt::LeftButton);
    EXPECT_TRUE(m_pictures->StayOnTop());
    // The button stays held down while stay-on-top is on, so the state can be seen.
    EXPECT_TRUE(Child<TGlyphButton>(m_pictures, "SBStayOnTop")->HeldDown());
    QTest::mouseClick(Child<QAbstractButton>(m_pictures, "SBStayOnTop"), Qt::LeftButton);
    EXPECT_FALSE(m_pictures->StayOnTop());
}

// Zoom and erratum state are saved by the first pair of windows; a new pair on the same context
// reads them back, and the new text window takes the height that goes with the erratum.
TEST_F(CardWindowsTest, SettingsComeBackAtTheNextStart) {
    m_pictures->SetZoom(14);
    m_text->SetErratumVisible(true);
    m_text->SavePosition();
    m_pictures->SavePosition();
    TfmCardDisplay text(*m_run.Context);
    TfmCardImageDisplay pictures(*m_run.Context);
    text.LoadPosition();
    pictures.LoadPosition();
    EXPECT_EQ(pictures.Zoom(), 14);
    EXPECT_TRUE(text.ErratumVisible());
    EXPECT_EQ(text.height(), TfmCardDisplay::HeightWithErratum);
}

} // namespace

// The picture of a card row shows when the pointer rests on it, beside the pointer and clear
// of the row; it goes with the pointer, and never comes when the options turn it off.
TEST_F(CardWindowsTest, AHoverPictureShowsBesideTheRestingPointerWithoutCoveringTheRow) {
    auto pictured = Card(1);
    auto without = Card(3);
    TQuickAddModel model;
    model.SetCards({pictured.get(), without.get()});
    QListView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.move(100, 100);
    // The hover picture gets each row's card through the model's CardRole.
    THoverPicture *hover = THoverPicture::ForView(*m_run.Context, &view, TQuickAddModel::CardRole);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const QRect row0 = view.visualRect(model.index(0));
    QTest::mouseMove(view.viewport(), row0.center());
    // Right after the move nothing is shown, because the picture only appears once the pointer has
    // rested; QTRY then polls for up to three seconds.
    EXPECT_EQ(hover->Shown(), nullptr) << "not before the pointer rests";
    QTRY_VERIFY_WITH_TIMEOUT(hover->Shown() != nullptr, 3000);
    QWidget *picture = hover->Shown();
    EXPECT_EQ(picture->accessibleName(), "Night Watch");
    EXPECT_EQ(picture->size(), QSize(300, 260)) << "the picture at the first zoom";
    // The row's screen rectangle spans the full viewport width, so the picture must lie clear of
    // the whole row, not just of its text.
    const QRect rowOnScreen(view.viewport()->mapToGlobal(QPoint(0, row0.top())),
                            QSize(view.viewport()->width(), row0.height()));
    EXPECT_FALSE(picture->frameGeometry().intersects(rowOnScreen)) << "the row stays visible";
    EXPECT_EQ(hover->ShownCard(), pictured.get());

    // Another row: the picture goes; a card without a picture shows none.
    QTest::mouseMove(view.viewport(), view.visualRect(model.index(1)).center());
    // Leaving the row hides the picture at once. Card 3 has no picture, so nothing appears even
    // after the rest delay has passed.
    EXPECT_EQ(hover->Shown(), nullptr);
    QTest::qWait(THoverPicture::RestDelay + 200);
    EXPECT_EQ(hover->Shown(), nullptr);

    // A press hides it; the option off keeps it away.
    QTest::mouseMove(view.viewport(), row0.center());
    QTRY_VERIFY_WITH_TIMEOUT(hover->Shown() != nullptr, 3000);
    // Pressing the button hides the shown picture before the release.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(hover->Shown(), nullptr);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, row0.center());
    // With the option turned off, moving away and back restarts the rest, yet no picture appears
    // after the delay.
    m_run.Config->HoverPicture = false;
    QTest::mouseMove(view.viewport(), view.visualRect(model.index(1)).center());
    QTest::mouseMove(view.viewport(), row0.center());
    QTest::qWait(THoverPicture::RestDelay + 200);
    EXPECT_EQ(hover->Shown(), nullptr);
}
