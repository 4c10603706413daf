// The options window, driven as a user would: page buttons, the theme list, swatches clicked
// with and without keys held, steppers, check boxes, the language buttons, Ok and Cancel.
#include "uUiTestSupport.h"

#include "app/uTomewrightApp.h"
#include "app/uUiContext.h"
#include "app/ufmMain.h"
#include "browse/ufmCards.h"
#include "grid/uCardGrid.h"
#include "settings/uThemeWidgets.h"
#include "settings/ufmCollection.h"
#include "settings/ufmOptions.h"
#include "uAppColors.h"
#include "uAppLanguages.h"
#include "uDeckClasses.h"
#include "uFlatButtons.h"
#include "uIniFiles.h"
#include "uTextBridge.h"
#include "widgets/uDialogServices.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The colour and font dialogs answer with fixed choices.
class TFakeDialogs : public IDialogServices {
  public:
    // Records the colour the dialog was opened with, then answers with Color; an empty Color acts
    // as a cancelled dialog.
    std::optional<QColor> ChooseColor(const QColor &initial, QWidget *) override {
        Initial = initial;
        return Color;
    }
    // Answers with Font whatever the current font is; after Font is reset, the test expects the
    // font button to keep its text.
    std::optional<QString> ChooseFont(const QString &, QWidget *) override { return Font; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &,
                         const QString &) override {
        return QString();
    }
    std::optional<QColor> Color;
    std::optional<QString> Font;
    // Stays invalid (a default QColor) until ChooseColor runs, so tests check isValid() to learn
    // that no colour dialog opened.
    QColor Initial;
};

using TO = TfmOptions;

class OptionsWindowTest : public ::testing::Test {
  protected:
    // The fake dialogs are installed before the window is shown, and the events that showing
    // queued are processed before the test clicks anything.
    void SetUp() override {
        m_window = std::make_unique<TfmOptions>(*m_run.Context);
        m_window->SetDialogs(&m_dialogs);
        m_window->show();
        QCoreApplication::processEvents();
    }

    // Clicks the centre of row n as a user would; the click goes to the viewport, the widget the
    // list's items are drawn on.
    void ClickTheme(int n) {
        QListWidget *list = Child<QListWidget>(m_window, "LBThemes");
        const QRect r = list->visualItemRect(list->item(n));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    void ShowThemes() {
        QTest::mouseClick(m_window->PageButton(TO::TPage::Themes), Qt::LeftButton);
    }
    // Builds a new TIniFile on the installation's ini path at each call, for checks made after the
    // window has written.
    TIniFile Ini() const { return TIniFile(m_run.Install.IniPath()); }
    // The live colours held by the context, which the tests expect to change only on Ok; the
    // window's working copy is EditedColors().
    TColorManager &Colors() const { return m_run.Context->Colors(); }

    TTestContext m_run;
    TFakeDialogs m_dialogs;
    // Members are destroyed in reverse order, so the window goes first, while the context and
    // m_dialogs it was given still exist.
    std::unique_ptr<TfmOptions> m_window;
};

TEST_F(OptionsWindowTest, OpensWithTheCurrentColoursAndNoThemeSelected) {
    // The window built in SetUp read the colours before theme 8 was loaded, so a new one replaces
    // it.
    Colors().LoadTheme(8);
    m_window = std::make_unique<TfmOptions>(*m_run.Context);
    EXPECT_EQ(m_window->SelectedTheme(), -1);
    EXPECT_EQ(m_window->Swatch(TO::srWorkArea, TO::scTop)->Color(), Colors().ClientArea.BackTop());
    EXPECT_EQ(m_window->GridSwatch(true, 1)->Color(), Colors().ClientArea.GridSelectedFont());
    // A screen reader hears the colour of a swatch after its name. Theme 8's work area top is
    // #009D00.
    EXPECT_EQ(m_window->Swatch(TO::srWorkArea, TO::scTop)->accessibleDescription(), "#009D00");
    // The list holds one row per theme, named in French, the language these tests run in.
    EXPECT_EQ(Child<QListWidget>(m_window, "LBThemes")->count(), ColorThemeCount);
    EXPECT_EQ(Child<QListWidget>(m_window, "LBThemes")->item(3)->text(),
              ToQ(ColorThemeName(3, LANG_FRENCH)));
}

TEST_F(OptionsWindowTest, Theme4ThenOkTurnsOffGradientsAndShadowsEverywhereAndWritesThem) {
    ShowThemes();
    ClickTheme(4);
    EXPECT_EQ(m_window->SelectedTheme(), 4);
    // Nothing is applied before Ok.
    EXPECT_TRUE(Colors().ClientArea.GradientEnabled());
    EXPECT_FALSE(m_window->GradientBox(TO::srWorkArea)->isChecked());
    QTest::mouseClick(Child<QAbstractButton>(m_window, "SBOk"), Qt::LeftButton);
    EXPECT_EQ(m_window->result(), QDialog::Accepted);

    // A fresh manager loaded with theme 4 is the reference for the four colour sets, indexed 0 to
    // 3.
    TColorManager theme;
    theme.LoadTheme(4);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        TColorIdentifiersArray expected = theme.Set(s).Values();
        // For the menu bar set only, Ok is expected to store the label font colour under
        // ciTransSBFont in place of theme 4's own value.
        if (&Colors().Set(s) == &Colors().MenuBar)
            expected[ColorIdentifiers::ciTransSBFont] = expected[ColorIdentifiers::ciLabelFont];
        EXPECT_EQ(Colors().Set(s).Values(), expected);
    }
    const TIniFile ini = Ini();
    struct TKey {
        const char *Section, *Key, *Value;
    };
    // Theme 4 leaves the screen border's shade and the caption bar's gradient on, so the table
    // checks that those keys are written as T while the others go to F.
    const TKey keys[] = {
        {"Color.ScreenBorder", "GradientEnabled", "F"},
        {"Color.ClientArea", "GradientEnabled", "F"},
        {"Color.CaptionBar", "ShadeEnabled", "F"},
        {"Color.MenuBar", "ShadeEnabled", "F"},
        {"Color.ClientArea", "ShadeEnabled", "F"},
        {"Color.ScreenBorder", "ShadeEnabled", "T"},
        {"Color.CaptionBar", "GradientEnabled", "T"},
    };
    // The "?" and -2 defaults cannot match an expected value, so a missing key fails.
    for (const TKey &k : keys)
        EXPECT_EQ(ini.ReadString(k.Section, k.Key, "?"), k.Value) << k.Section << " " << k.Key;
    EXPECT_EQ(ini.ReadInteger("Color.ClientArea", "BackTop", -2), theme.ClientArea.BackTop());
}

TEST_F(OptionsWindowTest, EditedSwatchClearsTheThemeAndOkStoresTheEditedValue) {
    ShowThemes();
    ClickTheme(8);
    // The fake dialog's answer is set before the click that opens it.
    m_dialogs.Color = QColor(0x12, 0x34, 0x56);
    TColorSwatch *swatch = m_window->Swatch(TO::srWorkArea, TO::scTop);
    QTest::mouseClick(swatch, Qt::LeftButton);
    TColorManager theme8;
    theme8.LoadTheme(8);
    // The dialog opened on the swatch's colour.
    EXPECT_EQ(FromQColor(m_dialogs.Initial), theme8.ClientArea.BackTop());
    EXPECT_EQ(m_window->SelectedTheme(), -1);
    EXPECT_EQ(swatch->Color(), HexColor(0x123456));
    QTest::mouseClick(Child<QAbstractButton>(m_window, "SBOk"), Qt::LeftButton);
    EXPECT_EQ(Colors().ClientArea.BackTop(), HexColor(0x123456));
    // The neighbouring BackBottom keeps theme 8's value: only the clicked swatch changed.
    EXPECT_EQ(Colors().ClientArea.BackBottom(), theme8.ClientArea.BackBottom());
    EXPECT_EQ(Ini().ReadInteger("Color.ClientArea", "BackTop", -2), HexColor(0x123456));
}

// The preview's grid as drawn: its first row in the selected row's swatches, its second in
// the unselected row's, for every theme ("Fires of Cthugha" showed white on red for its
// black on yellow selected row).
TEST_F(OptionsWindowTest, PreviewRowsShowTheGridSwatches) {
    ShowThemes();
    QTableWidget *grid = Child<TThemePreview>(m_window, "PAThemePreview")->Grid();
    for (int theme = 0; theme < ColorThemeCount; ++theme) {
        ClickTheme(theme);
        // Waits a little after each click so the preview repaints before it is grabbed.
        ProcessEventsFor(5);
        const QImage shot = grid->viewport()->grab().toImage();
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE("theme " + std::to_string(theme) + ", row " + std::to_string(row));
            // Grid row 0 pairs with swatch row 1 and grid row 1 with swatch row 2; a true first
            // argument picks the font swatch and false the background swatch, as the selected-font
            // and unselected-back checks elsewhere in this file show.
            const QColor back = ToQColor(m_window->GridSwatch(false, row + 1)->Color());
            const QColor font = ToQColor(m_window->GridSwatch(true, row + 1)->Color());
            const QRect r = grid->visualRect(grid->model()->index(row, 0));
            // One pixel inside the cell's left edge at mid height, a point expected to show
            // background rather than text.
            const QPoint edge(r.left() + 1, r.center().y());
            // The grab is in device pixels while the table's rectangles are logical, so points are
            // scaled: at ratio 2, (10, 5) is read at (20, 10).
            EXPECT_EQ(shot.pixelColor(edge * shot.devicePixelRatio()).rgb(), back.rgb());
            // The text is drawn in the font swatch's colour: the row's pixel farthest from
            // the background (the core of a letter, which the small type blends a little with
            // the background) lies near the font colour.
            const auto distance = [](QColor a, QColor b) {
                // Sum of the channel differences, from 0 to 765: pure red against black gives 255.
                return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue());
            };
            // Starts at the background, so a cell with no text leaves ink equal to back; each
            // pixel farther from back than the best so far replaces it.
            QColor ink = back;
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const QColor c = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
                    if (distance(c, back) > distance(ink, back))
                        ink = c;
                }
            EXPECT_LT(distance(ink, font), 100)
                << qPrintable(ink.name()) << " for " << qPrintable(font.name());
        }
    }
}

TEST_F(OptionsWindowTest, CancelledColourDialogChangesNothing) {
    ShowThemes();
    ClickTheme(1);
    // An empty answer, as when the user cancels the colour dialog.
    m_dialogs.Color.reset();
    TColorSwatch *swatch = m_window->Swatch(TO::srCaptionBar, TO::scText);
    const TColor before = swatch->Color();
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(swatch->Color(), before);
    // The swatch kept its colour, so theme 1 stays chosen.
    EXPECT_EQ(m_window->SelectedTheme(), 1);
}

TEST_F(OptionsWindowTest, SteppersAndCheckBoxesEditTheSetAndClearTheTheme) {
    ShowThemes();
    struct TCase {
        const char *Name;
        TO::TSwatchRow Row;
        int Stepper; // -1: the gradient box, -2: the shade box
        Qt::Key Key;
        int Set, Id, Expected; // in the edited colours, theme 2 before
    };
    const TCase cases[] = {
        {"angle up by 45", TO::srCaptionBar, TO::stAngle, Qt::Key_Up, 1,
         ColorIdentifiers::ciShadeAngle, 135},
        {"angle stops at 315", TO::srWorkArea, TO::stAngle, Qt::Key_Up, 3,
         ColorIdentifiers::ciShadeAngle, 315},
        {"height up", TO::srMenuBar, TO::stHeight, Qt::Key_Up, 2, ColorIdentifiers::ciShadeHeight,
         4},
        {"height stops at 0", TO::srCaptionBar, TO::stHeight, Qt::Key_Down, 1,
         ColorIdentifiers::ciShadeHeight, 0},
        {"diffusion down", TO::srCaptionBar, TO::stDiffusion, Qt::Key_Down, 1,
         ColorIdentifiers::ciShadeDiffusion, 3},
        {"gradient off", TO::srScreenBorder, -1, Qt::Key_Space, 0,
         ColorIdentifiers::ciGradientEnabled, 0},
        {"shade off", TO::srMenuBar, -2, Qt::Key_Space, 2, ColorIdentifiers::ciShadeEnabled, 0},
    };
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.Name);
        // Each case starts again from theme 2, so one case's edit never carries into the next.
        ClickTheme(2);
        ASSERT_EQ(m_window->SelectedTheme(), 2);
        // The casts give the three branches of the conditional one type; Stepper values of 0 and
        // up are TStepper values, and -1 and -2 pick the check boxes.
        QWidget *control =
            t.Stepper >= 0
                ? static_cast<QWidget *>(m_window->Stepper(t.Row, TO::TStepper(t.Stepper)))
            : t.Stepper == -1 ? static_cast<QWidget *>(m_window->GradientBox(t.Row))
                              : static_cast<QWidget *>(m_window->ShadeBox(t.Row));
        // Focus goes to the control first, as when a user tabs there, and the key is then sent to
        // it.
        control->setFocus();
        QTest::keyClick(control, t.Key);
        EXPECT_EQ(m_window->EditedColors().Set(t.Set).Value(t.Id), t.Expected);
        // A stepper that stays at its bound changed nothing: the theme stays chosen.
        const TColorManager theme2;
        // A default-constructed manager is taken as holding theme 2's values; changed is false
        // only when the key left the value as theme 2 had it.
        const bool changed = theme2.Set(t.Set).Value(t.Id) != t.Expected;
        EXPECT_EQ(m_window->SelectedTheme(), changed ? -1 : 2);
    }
    // The angle takes multiples of 45 only.
    QSpinBox *angle = m_window->Stepper(TO::srCaptionBar, TO::stAngle);
    // setValue bypasses the arrows; only the stored angle's remainder by 45 is checked, not which
    // step it went to.
    angle->setValue(100);
    EXPECT_EQ(m_window->EditedColors().CaptionBar.ShadeAngle() % 45, 0);
}

TEST_F(OptionsWindowTest, TabIntoTheThemeListKeepsTheEditsAndAnAngleCanBeTyped) {
    ShowThemes();
    QSpinBox *height = m_window->Stepper(TO::srMenuBar, TO::stHeight);
    height->setFocus();
    QTest::keyClick(height, Qt::Key_Up);
    const TColorIdentifiersArray edited = m_window->EditedColors().MenuBar.Values();
    // Raising the menu bar height is an edit, so no theme is chosen any more.
    ASSERT_EQ(m_window->SelectedTheme(), -1);
    // The focus enters the list from the keyboard: the list shows a current row, but only a
    // theme the user chooses is loaded.
    Child<QListWidget>(m_window, "LBThemes")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_window->EditedColors().MenuBar.Values(), edited);
    EXPECT_EQ(m_window->SelectedTheme(), -1);
    QTest::keyClick(Child<QListWidget>(m_window, "LBThemes"), Qt::Key_Down);
    EXPECT_GE(m_window->SelectedTheme(), 0) << "an arrow key chooses";

    // Typed angles are taken when the typing ends, at the nearest step of 45.
    QSpinBox *angle = m_window->Stepper(TO::srCaptionBar, TO::stAngle);
    // Each typed value goes to the nearest multiple of 45: 100 / 45 is about 2.2, giving 90; 300 /
    // 45 is about 6.7, giving 315; 135 is already a step.
    for (const auto &[typed, expected] : {std::pair{"135", 135}, {"100", 90}, {"300", 315}}) {
        angle->setFocus();
        // Selecting the old text first lets the typed digits replace it instead of being added to
        // it.
        angle->selectAll();
        QTest::keyClicks(angle, typed);
        QTest::keyClick(angle, Qt::Key_Return);
        EXPECT_EQ(m_window->EditedColors().CaptionBar.ShadeAngle(), expected) << typed;
        EXPECT_EQ(angle->value(), expected) << typed;
    }
}

TEST_F(OptionsWindowTest, SwatchGesturesWithKeysHeld) {
    ShowThemes();
    ClickTheme(9);
    TColorSwatch *from = m_window->Swatch(TO::srCaptionBar, TO::scTop);
    TColorSwatch *to = m_window->GridSwatch(false, 2);
    // Ctrl+click copies, without opening the colour dialog or changing anything.
    m_dialogs.Color = QColor(Qt::red);
    QTest::mouseClick(from, Qt::LeftButton, Qt::ControlModifier);
    // SwatchClipboard is the window's own copied colour, not the system clipboard.
    EXPECT_EQ(m_window->SwatchClipboard(), from->Color());
    EXPECT_FALSE(m_dialogs.Initial.isValid());
    EXPECT_EQ(m_window->SelectedTheme(), 9);
    // Shift+click pastes.
    QTest::mouseClick(to, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(to->Color(), from->Color());
    // GridSwatch(false, 2) edits the unselected row's background.
    EXPECT_EQ(m_window->EditedColors().ClientArea.GridUnselectedBack(), from->Color());
    EXPECT_EQ(m_window->SelectedTheme(), -1);
    // Ctrl+Shift+click writes the edited swatches as a theme on the system clipboard.
    QApplication::clipboard()->clear();
    // A copy of the edited colours, used to check that the click below writes them out and changes
    // none of them.
    const TColorManager before = m_window->EditedColors();
    QTest::mouseClick(to, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), ToQ(ThemeDumpText(before)));
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(m_window->EditedColors().Set(s).Values(), before.Set(s).Values());
    EXPECT_FALSE(m_dialogs.Initial.isValid());
}

TEST_F(OptionsWindowTest, CancelAfterALanguageChangeKeepsOnlyTheLanguage) {
    const TColorManager before = Colors();
    // Counts LanguageChanged emissions and keeps their arguments.
    QSignalSpy languages(m_run.Context.get(), &TUiContext::LanguageChanged);
    QTest::mouseClick(m_window->PageButton(TO::TPage::Defaults), Qt::LeftButton);
    QTest::keyClicks(m_window->DefaultField(TO::dvDeckTitle), "Night Watch");
    ShowThemes();
    ClickTheme(0);
    // The language button acts at once, before Ok or Cancel: the setting, one signal carrying
    // English, the captions and the theme names all change, and the button itself is disabled.
    QTest::mouseClick(Child<QAbstractButton>(m_window, "SBEnglish"), Qt::LeftButton);
    EXPECT_EQ(m_run.Config->Language, LANG_ENGLISH);
    ASSERT_EQ(languages.count(), 1);
    EXPECT_EQ(languages[0][0].toInt(), LANG_ENGLISH);
    EXPECT_EQ(m_window->PageButton(TO::TPage::Print)->text(), "Printing options");
    EXPECT_FALSE(Child<QAbstractButton>(m_window, "SBEnglish")->isEnabled());
    EXPECT_EQ(Child<QListWidget>(m_window, "LBThemes")->item(0)->text(), "Dreamlands Skies");
    // The edits survive the language change until the window closes.
    EXPECT_EQ(m_window->SelectedTheme(), 0);

    QTest::mouseClick(Child<QAbstractButton>(m_window, "SBCancel"), Qt::LeftButton);
    EXPECT_EQ(m_window->result(), QDialog::Rejected);
    // Cancel keeps the language, written to the ini file as EN, but drops the typed deck title,
    // the chosen theme and any colour section in the ini file.
    EXPECT_EQ(m_run.Config->Language, LANG_ENGLISH);
    EXPECT_EQ(Ini().ReadString("GeneralOptions", "GUILanguage", ""), "EN");
    EXPECT_EQ(m_run.Config->DeckTitle, "");
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(Colors().Set(s).Values(), before.Set(s).Values());
    EXPECT_FALSE(Ini().SectionExists("Color.ClientArea"));
}

TEST_F(OptionsWindowTest, OkWritesTheFieldsToTheSettings) {
    // One click on the print-with-ID box is expected to leave the setting on once Ok is pressed.
    QTest::mouseClick(Child<QCheckBox>(m_window, "CBPrintWithID"), Qt::LeftButton);
    m_dialogs.Font = QStringLiteral("Serif Sample");
    // The chosen font shows in the button's caption, in the sample's family and at the end of the
    // button's accessible name.
    QTest::mouseClick(m_window->FontButton(1), Qt::LeftButton);
    EXPECT_EQ(m_window->FontButton(1)->text(), "Serif Sample");
    EXPECT_EQ(m_window->FontSample(1)->font().family(), "Serif Sample");
    EXPECT_TRUE(m_window->FontButton(1)->accessibleName().endsWith(" Serif Sample"));
    // With no answer the font dialog counts as cancelled, and the second button keeps Arial.
    m_dialogs.Font.reset();
    QTest::mouseClick(m_window->FontButton(2), Qt::LeftButton);
    EXPECT_EQ(m_window->FontButton(2)->text(), "Arial");

    QTest::mouseClick(m_window->PageButton(TO::TPage::Defaults), Qt::LeftButton);
    QTest::keyClicks(m_window->DefaultField(TO::dvPlayerName), "Ann");
    QTest::keyClicks(m_window->DefaultField(TO::dvWebSite), "example.org");
    // The date is set directly and is expected in the ini file as 20240229, year then month then
    // day.
    Child<QDateEdit>(m_window, "DTPDate")->setDate(QDate(2024, 2, 29));
    QTest::mouseClick(m_window->PageButton(TO::TPage::FileNaming), Qt::LeftButton);
    QTest::keyClicks(Child<QLineEdit>(m_window, "EDFileNameTemplate"), "[DATE] [PLAYER]");
    // The display page: the hover picture, on by default, turned off.
    QTest::mouseClick(m_window->PageButton(TO::TPage::Display), Qt::LeftButton);
    auto *hover = m_window->findChild<QCheckBox *>("CBHoverPicture");
    ASSERT_NE(hover, nullptr);
    EXPECT_TRUE(hover->isVisible());
    EXPECT_TRUE(hover->isChecked());
    EXPECT_FALSE(hover->text().isEmpty());
    // The box is clicked 6 pixels in from its left edge at mid height; after Ok the setting reads
    // false.
    QTest::mouseClick(hover, Qt::LeftButton, {}, QPoint(6, hover->height() / 2));
    QTest::mouseClick(Child<QAbstractButton>(m_window, "SBOk"), Qt::LeftButton);

    EXPECT_TRUE(m_run.Config->PrintWithID);
    EXPECT_EQ(m_run.Config->CardTitleFont, "Serif Sample");
    EXPECT_EQ(m_run.Config->MiscTitleFont, "Arial");
    EXPECT_EQ(m_run.Config->PlayerName, "Ann");
    EXPECT_FALSE(m_run.Config->HoverPicture);
    const TIniFile ini = Ini();
    struct TKey {
        const char *Section, *Key, *Value;
    };
    // DeckTitle is expected as an empty value although its field was never typed into.
    const TKey keys[] = {
        {"PrintOptions", "PrintWithID", "T"},
        {"PrintOptions", "CardTitleFont", "Serif Sample"},
        {"DefaultValues", "PlayerName", "Ann"},
        {"DefaultValues", "WebSite", "example.org"},
        {"DefaultValues", "DeckTitle", ""},
        {"DefaultValues", "Date", "20240229"},
        {"FileNamingOptions", "FileNameTemplate", "[DATE] [PLAYER]"},
        {"DisplayOptions", "HoverPicture", "F"},
    };
    for (const TKey &k : keys)
        EXPECT_EQ(ini.ReadString(k.Section, k.Key, "?"), k.Value) << k.Key;
}

TEST_F(OptionsWindowTest, TemplatePreviewShowsTheNameOfTheCurrentDeck) {
    // The preview names the deck held in the configuration, so its title and player are set first.
    TDeckList &deck = *m_run.Config->CurrentDeck;
    deck.DeckTitle = "Gold";
    deck.PlayerName = "Ann";
    QTest::mouseClick(m_window->PageButton(TO::TPage::FileNaming), Qt::LeftButton);
    struct TCase {
        const char *Typed, *Name;
    };
    // The empty template and the [TEAM] tag are expected to give a preview containing an asterisk.
    const TCase cases[] = {{"", "*"}, {"[TITLE] by [PLAYER]", "Gold by Ann"}, {"[TEAM]", "*"}};
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.Typed);
        // keyClicks adds to the field's text, so the field is cleared before each case.
        Child<QLineEdit>(m_window, "EDFileNameTemplate")->clear();
        QTest::keyClicks(Child<QLineEdit>(m_window, "EDFileNameTemplate"), t.Typed);
        // The preview must equal what the deck's own MakeFileName builds from the typed template.
        EXPECT_EQ(m_window->FileNamePreview(),
                  ToQ(deck.MakeFileName(
                      FromQ(Child<QLineEdit>(m_window, "EDFileNameTemplate")->text()))));
        EXPECT_TRUE(Child<QLabel>(m_window, "LAFileNamePreview")->text().contains(t.Name))
            << Child<QLabel>(m_window, "LAFileNamePreview")->text().toStdString();
    }
    // A name longer than the line keeps its end in view (the closing parenthesis of the usual
    // template and the extension), shortened in its middle; the hint holds it whole.
    deck.EventName = "Championnat regional de printemps des investigateurs";
    deck.PlayerName = "Jean-Baptiste Delacroix-Montfort";
    deck.DeckTitle = "Yog-Sothoth rampant";
    Child<QLineEdit>(m_window, "EDFileNameTemplate")->clear();
    QTest::keyClicks(Child<QLineEdit>(m_window, "EDFileNameTemplate"),
                     "[DATE] - [EVENT] - [PLAYER] ([TITLE])");
    QLabel *sample = Child<QLabel>(m_window, "LAFileNamePreview");
    // Checked by the label's ending, by its text fitting the label's width, and by the tool tip
    // ending with the full preview name plus .vdk.
    EXPECT_TRUE(sample->text().endsWith("rampant).vdk")) << sample->text().toStdString();
    EXPECT_LE(sample->fontMetrics().horizontalAdvance(sample->text()), sample->width());
    EXPECT_TRUE(sample->toolTip().endsWith(m_window->FileNamePreview() + ".vdk"));
}

TEST_F(OptionsWindowTest, EverySwatchStepperAndCheckBoxIsNamed) {
    EXPECT_EQ(UnnamedButtons(m_window.get()), QStringList());
    QStringList names;
    // Only swatches, spin boxes, check boxes and line edits are checked.
    for (QWidget *w : m_window->findChildren<QWidget *>()) {
        if (!qobject_cast<TColorSwatch *>(w) && !qobject_cast<QSpinBox *>(w) &&
            !qobject_cast<QCheckBox *>(w) && !qobject_cast<QLineEdit *>(w))
            continue;
        if (qobject_cast<QLineEdit *>(w) && qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue; // the edit inside a spin box
        if (w->parentWidget() && qobject_cast<TThemePreview *>(w->parentWidget()->parentWidget()))
            continue; // the preview only shows
        const QString name =
            w->accessibleName().isEmpty() ? w->property("text").toString() : w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
        // Only swatch and stepper names must differ from one another; check boxes and line edits
        // may share theirs.
        if (qobject_cast<TColorSwatch *>(w) || qobject_cast<QSpinBox *>(w))
            names << name;
    }
    // Each swatch and stepper has a name of its own.
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size())
        << names.join(", ").toStdString();
    // No menu bar button swatch and no screen border text swatch exist; the names below join the
    // row's name and the column's, in French.
    EXPECT_EQ(m_window->Swatch(TO::srMenuBar, TO::scButton), nullptr);
    EXPECT_EQ(m_window->Swatch(TO::srScreenBorder, TO::scText), nullptr);
    EXPECT_EQ(m_window->Swatch(TO::srWorkArea, TO::scShade)->accessibleName(),
              "Zone de travail Ombre");
    EXPECT_EQ(m_window->Stepper(TO::srCaptionBar, TO::stHeight)->accessibleName(),
              "Barre de titre Ombre hauteur");
}

// The options and collection windows as the main window runs them.
class OptionsFromMainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApp();
        // Writes the minimal data files before the program starts on that folder, then waits for
        // the main window to be exposed and processes events.
        m_install.WriteMinimalData();
        m_program = std::make_unique<TTomewrightApp>(m_install.Folder);
        m_program->Show();
        m_program->Main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_program->Main()));
        ProcessEventsFor(20);
    }
    // Presses Ctrl+Alt+key on the main window; `act` runs on the modal window it opens.
    template <class TWindow> void RunModal(Qt::Key key, std::function<void(TWindow *)> act) {
        // keyClick returns only once the modal window it opens has closed, so act runs from a 10
        // ms timer polling inside that window's loop; seen limits it to one run, and act is
        // expected to close the window.
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *w = qobject_cast<TWindow *>(QApplication::activeModalWidget());
            if (!w || seen)
                return;
            seen = true;
            act(w);
        });
        poll.start(10);
        QTest::keyClick(m_program->Main(), key, Qt::ControlModifier | Qt::AltModifier);
        // seen still being false means no modal TWindow appeared while the key was handled.
        EXPECT_TRUE(seen);
    }

    TTestInstallation m_install;
    TMessageWatcher m_watcher;
    // Destroyed in reverse order: the program first, then the watcher, then the installation
    // folder it ran on.
    std::unique_ptr<TTomewrightApp> m_program;
};

TEST_F(OptionsFromMainWindowTest, OkGivesEveryWindowTheNewColours) {
    RunModal<TfmOptions>(Qt::Key_O, [](TfmOptions *options) {
        options->ShowPage(TfmOptions::TPage::Themes);
        options->ChooseTheme(1);
        Child<QAbstractButton>(options, "SBOk")->click();
    });
    TColorManager theme;
    theme.LoadTheme(1);
    const QColor rows = ToQColor(theme.ClientArea.GridUnselectedBack());
    // The main window's card grid must take theme 1's unselected row background, and the menu bar
    // colour must be read back from the ini file.
    EXPECT_EQ(m_program->Cards()->Grid()->palette().color(QPalette::Base), rows);
    EXPECT_EQ(TIniFile(m_install.IniPath()).ReadInteger("Color.MenuBar", "BackTop", -2),
              theme.MenuBar.BackTop());
}

TEST_F(OptionsFromMainWindowTest, CancelKeepsTheColoursAndTheLanguageSwitchReachesTheMainWindow) {
    const QColor before = m_program->Cards()->Grid()->palette().color(QPalette::Base);
    RunModal<TfmOptions>(Qt::Key_O, [](TfmOptions *options) {
        options->ChooseTheme(5);
        Child<QAbstractButton>(options, "SBEnglish")->click();
        Child<QAbstractButton>(options, "SBCancel")->click();
    });
    EXPECT_EQ(m_program->Cards()->Grid()->palette().color(QPalette::Base), before);
    // The English choice survives Cancel and reaches the program's context and the main window's
    // language buttons.
    EXPECT_EQ(m_program->Context().Language(), LANG_ENGLISH);
    EXPECT_FALSE(Child<QAbstractButton>(m_program->Main(), "SBEnglish")->isEnabled());
    EXPECT_TRUE(Child<QAbstractButton>(m_program->Main(), "SBFrench")->isEnabled());
}

TEST_F(OptionsFromMainWindowTest, CollectionClosesWithoutWritingWhenNothingChanged) {
    // The empty collection file stays empty: nothing changed (issue 28, item 5).
    RunModal<TfmCollection>(Qt::Key_Q, [](TfmCollection *collection) {
        Child<QAbstractButton>(collection, "SBClose")->click();
    });
    EXPECT_EQ(ReadFileBytes(m_install.Folder + "Collection.txt"), "");
}

} // namespace
