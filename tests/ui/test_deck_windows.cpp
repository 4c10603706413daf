// The deck editor's modal windows, driven as a user would: the deck sorting window, the
// export options window with the export command behind it (files, clipboard, the OCTGN
// conversion file), and the deck check window with its copies-limit toggles.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "deck/uDeckExportCommand.h"
#include "deck/ufmDeckCheck.h"
#include "deck/ufmDeckExport.h"
#include "deck/ufmDeckSorting.h"
#include "uAppLanguages.h"
#include "uDeckCheck.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uFlatButtons.h"
#include "uIniFiles.h"
#include "uSortClasses.h"
#include "uTextBridge.h"
#include "widgets/uRichTextView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

namespace {

// Acts on the modal windows that the code under test opens, in turn: each step waits for a
// visible modal window of its class, does what the user would do in it, and is done.
class TModalScript {
  public:
    // Polls every 10 ms. The timer also fires inside the event loops of modal windows, so each
    // step acts while the call that opened its window is still blocked.
    TModalScript() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }
    // Queues a step that accepts only a window of class T. Steps run in the order queued, one
    // window each, and returning *this lets calls be chained.
    template <class T> TModalScript &Then(std::function<void(T *)> act) {
        m_steps.push_back({[](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
                           [act](QWidget *w) { act(qobject_cast<T *>(w)); }});
        return *this;
    }
    // True once every queued step has run; a step still queued means its window never opened.
    bool Done() const { return m_steps.empty(); }

  private:
    // Accepts tests the window's class; Act does the user's part in it.
    struct TStep {
        std::function<bool(QWidget *)> Accepts;
        std::function<void(QWidget *)> Act;
    };
    void Poll() {
        QWidget *w = QApplication::activeModalWidget();
        // Returns when no step is left, no modal window is visible, the window was already
        // handled, or the window is not of the next step's class. In that last case the step waits
        // for a later window and is not dropped.
        if (m_steps.empty() || !w || !w->isVisible() || w->property("tw_scripted").toBool() ||
            !m_steps.front().Accepts(w))
            return;
        // Marking the window stops a later poll from handing this same window to the next step.
        // Such a poll can run while Act's clicks process events, or before the window has closed.
        w->setProperty("tw_scripted", true);
        // The step is copied and popped before Act runs, so that a modal window opened from Act is
        // matched against the following step.
        const TStep step = m_steps.front();
        m_steps.pop_front();
        step.Act(w);
    }
    std::deque<TStep> m_steps;
    QTimer m_timer;
};

// The control under root whose accessible name is name (what a screen reader announces).
template <class T> T *Named(QWidget *root, const QString &name) {
    // Returns the first match among all descendants. When none matches, it records a test failure
    // and returns null, which Click then ignores.
    for (T *w : root->findChildren<T *>())
        if (w->accessibleName() == name)
            return w;
    ADD_FAILURE() << "no control named " << name.toStdString();
    return nullptr;
}

void Click(QWidget *root, const QString &name) {
    if (auto *b = Named<QAbstractButton>(root, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

// "<missing>" marks a file that cannot be opened, so a comparison can tell an absent file from an
// empty one.
std::string ReadBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

// A card list line with the fields these windows show; each card its own title.
std::string CardLine(const std::string &id, int number, const std::string &title,
                     const char *faction, const char *type) {
    // Field 5 is replaced by the card number as text before the fields are joined back into one
    // card list line.
    std::vector<std::string> f = testcards::CardListFields(id, number, title, faction, type);
    f[5] = std::to_string(number); // TitleKey
    return JoinCardLine(f);
}

class DeckWindowsTest : public ::testing::Test {
  protected:
    DeckWindowsTest()
        : m_run([](TTestInstallation &install) {
              // Titles with an ampersand, an accented byte, quotes and a plain name exercise the
              // HTML and character-set handling. 5U129 is the card FillFourCopiesDeck adds 46
              // times, and the stories s1 to s12 are numbered 21 to 32.
              std::vector<std::string> lines = {
                  CardLine("c1", 1, "Salt & Iron", "Agency", "Character"),
                  CardLine("c2", 12, "Z\xE9lie's Lamp", "Hastur", "Support"),
                  CardLine("c3", 3, "\"Quoted\"", "Neutral", "Event"),
                  CardLine("c4", 4, "Abel Harrow", "Agency", "Character"),
                  CardLine("5U129", 5, "Endless Hound", "Neutral", "Character")};
              for (int n = 1; n <= 12; ++n)
                  lines.push_back(CardLine("s" + std::to_string(n), 20 + n,
                                           "Sands " + std::to_string(n), "Neutral", "Story"));
              WriteCardListFile(install.Folder + "CardList.dat", lines);
              WriteFileAtomic(install.Folder + "Collection.txt", "");
          }) {
        // English, so the accessible names the tests click match English texts.
        m_run.Config->Language = LANG_ENGLISH;
        // The installation folder as a QString, for building the paths the Qt file calls take.
        m_folder = QString::fromStdString(m_run.Install.Folder);
    }

    // An unknown id gives null rather than indexing with -1.
    TCardInfoItem *Card(const std::string &id) const {
        TCardDatabase &db = *m_run.Config->CardDatabase;
        const int32_t i = db.AllCards.IndexOfID(id);
        return i < 0 ? nullptr : db.AllCards[i];
    }
    // A small deck: two stories, three draw-deck lines, a file name.
    void FillSmallDeck() {
        // The title holds two spaces, which the HTML case expects as two non-breaking spaces. The
        // file name makes the proposed export names "Tide deck" with the format's extension, in
        // the installation folder.
        m_deck.DeckTitle = "Tide  and Salt";
        m_deck.EventName = "Harbour Cup";
        m_deck.Stories.Add(Card("s1"), 1);
        m_deck.Stories.Add(Card("s2"), 1);
        m_deck.Deck.Add(Card("c1"), 3);
        m_deck.Deck.Add(Card("c2"), 2);
        m_deck.Deck.Add(Card("c3"), 1);
        m_deck.FileName = m_run.Install.Folder + "Tide deck.vdk";
    }
    // The options the configuration holds, as the export command hands them to the logic.
    TDeckExportOptions ConfiguredOptions() const {
        // Used after the export window has written the user's choices into the configuration. The
        // tests pass these options to BuildDeckExport to compute what the command should have
        // produced.
        const TdmConfiguration &c = *m_run.Config;
        TDeckExportOptions o;
        o.Format = c.Format;
        o.Separator = c.TextSeparator;
        o.CustomSeparator = c.CustomSeparator;
        o.LongSetNames = c.ExportLongSetNames;
        o.Language = c.Language;
        return o;
    }
    // Writes the file named by OctgnConversionFileName in the installation folder, the same folder
    // BuildDeckExport is given.
    void WriteConversionFile(const std::string &text) {
        WriteFileAtomic(m_run.Install.Folder + OctgnConversionFileName, text);
    }

    // The export command with a save dialog that answers `answer` (empty: cancel) and a
    // clipboard of our own.
    void RunExport(const QString &answer) {
        // The desktop hooks record each save-dialog call (title, filter, proposed name, suffix)
        // and each clipboard write. No native dialog or system clipboard is touched, and the tests
        // read what the command asked for.
        TDeckExportDesktop desktop;
        desktop.ChooseSaveFile = [this, answer](QWidget *, const QString &title,
                                                const QString &filter, const QString &proposed,
                                                const QString &suffix) {
            ++m_dialogs;
            m_dialogTitle = title;
            m_dialogFilter = filter;
            m_proposed = proposed;
            m_suffix = suffix;
            return answer;
        };
        desktop.SetClipboardText = [this](const QString &text) {
            ++m_clipboardWrites;
            m_clipboard = text;
        };
        // No parent window; the export options window opens modally and m_script handles it.
        RunDeckExport(*m_run.Context, m_deck, nullptr, desktop);
        // Checked after every export, so a queued step whose window never opened fails the test.
        EXPECT_TRUE(m_script.Done()) << "a window the test expected did not open";
    }

    TTestContext m_run;
    TDeckList m_deck;
    QString m_folder;
    TModalScript m_script;
    // Collects the titles and texts of the message boxes shown during the test.
    TMessageWatcher m_messages;
    // These counters and last arguments are never reset and add up over every RunExport call in a
    // test.
    int m_dialogs = 0;
    QString m_dialogTitle, m_dialogFilter, m_proposed, m_suffix;
    int m_clipboardWrites = 0;
    QString m_clipboard;
};

// ---------------------------------------------------------------------------------------
// Deck sorting

TEST_F(DeckWindowsTest, SortingShowsTheEngineLevelsAndOkWithoutChangesKeepsThem) {
    // The levels are set on the engine before the window opens, and the window must show them.
    // Selector indices equal key values, with skNone as the empty first entry.
    TDeckSortEngine &engine = m_run.Config->DeckSortEngine();
    engine.SetKey(0, TSortKey::skFaction);
    engine.SetDirection(0, TSortDirection::sdDescending);
    engine.SetKey(1, TSortKey::skTitle);
    engine.SetKey(2, TSortKey::skNone);
    engine.SetKey(3, TSortKey::skIllustrator);
    engine.SetDirection(3, TSortDirection::sdDescending);
    m_script.Then<TfmDeckSorting>([](TfmDeckSorting *w) {
        EXPECT_EQ(w->accessibleName(), "Deck sort order configuration");
        EXPECT_EQ(Named<QComboBox>(w, "First sort order")->currentText(), "Faction");
        // The second selector's index equals the key value, so the entries follow the key order.
        EXPECT_EQ(Named<QComboBox>(w, "Second sort order")->currentIndex(), TSortKey::skTitle);
        EXPECT_EQ(Named<QComboBox>(w, "Third sort order")->currentIndex(), 0);
        EXPECT_EQ(Named<QComboBox>(w, "Fourth sort order")->count(), SortKeyCount);
        EXPECT_TRUE(w->DescendingButton(0)->isChecked());
        EXPECT_TRUE(w->AscendingButton(1)->isChecked());
        EXPECT_TRUE(UnnamedButtons(w).isEmpty()) << UnnamedButtons(w).join(' ').toStdString();
        Click(w, "Ok");
    });
    // Execute returns true on Ok, and Ok without a change keeps every level and direction.
    EXPECT_TRUE(TfmDeckSorting::Execute(*m_run.Context, nullptr));
    EXPECT_EQ(engine.Key(0), TSortKey::skFaction);
    EXPECT_EQ(engine.Direction(0), TSortDirection::sdDescending);
    EXPECT_EQ(engine.Key(1), TSortKey::skTitle);
    EXPECT_EQ(engine.Key(2), TSortKey::skNone);
    EXPECT_EQ(engine.Key(3), TSortKey::skIllustrator);
    EXPECT_EQ(engine.Direction(3), TSortDirection::sdDescending);
}

TEST_F(DeckWindowsTest, SortingCancelOrEscapeAfterChangesLeavesTheEngineAndFileUntouched) {
    TDeckSortEngine &engine = m_run.Config->DeckSortEngine();
    // Snapshot of the first two keys and of the INI bytes, compared after each dismissal.
    const uint8_t key0 = engine.Key(0), key1 = engine.Key(1);
    const std::string iniBefore = ReadBytes(m_folder + "Tomewright.INI");
    // Two passes, one dismissed with Cancel and one with Escape; each pass queues its own script
    // step.
    for (const bool escape : {false, true}) {
        m_script.Then<TfmDeckSorting>([escape](TfmDeckSorting *w) {
            QComboBox *first = Named<QComboBox>(w, "First sort order");
            first->setFocus();
            // End selects the last entry, which is skIllustrator.
            QTest::keyClick(first, Qt::Key_End);
            EXPECT_EQ(first->currentIndex(), TSortKey::skIllustrator);
            QTest::mouseClick(w->DescendingButton(1), Qt::LeftButton);
            EXPECT_EQ(w->Direction(1), TSortDirection::sdDescending);
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                Click(w, "Cancel");
        });
        // Execute returns false when dismissed, and neither the engine nor the INI file changes,
        // although the window showed the edits.
        EXPECT_FALSE(TfmDeckSorting::Execute(*m_run.Context, nullptr)) << escape;
        EXPECT_EQ(engine.Key(0), key0);
        EXPECT_EQ(engine.Key(1), key1);
        // The second level's direction stays ascending although descending was pressed in the
        // window.
        EXPECT_EQ(engine.Direction(1), TSortDirection::sdAscending);
        EXPECT_EQ(ReadBytes(m_folder + "Tomewright.INI"), iniBefore);
    }
}

TEST_F(DeckWindowsTest, SortingConfirmedWithKeysAndDirectionsIsSavedAndEmptyLevelsAreSkipped) {
    TDeckSortEngine &engine = m_run.Config->DeckSortEngine();
    // Starting keys: extension, card number, the third level unchanged, and none on the fourth.
    engine.SetKey(0, TSortKey::skExtension);
    engine.SetKey(1, TSortKey::skCardNumber);
    engine.SetKey(3, TSortKey::skNone);
    m_script.Then<TfmDeckSorting>([](TfmDeckSorting *w) {
        // Pressing the direction already active changes nothing and keeps its picture.
        QTest::mouseClick(w->AscendingButton(0), Qt::LeftButton);
        EXPECT_TRUE(w->AscendingButton(0)->isChecked());
        EXPECT_FALSE(w->DescendingButton(0)->isChecked());
        EXPECT_EQ(w->Direction(0), TSortDirection::sdAscending);
        // First level: the empty entry; second: descending; third: the last key.
        QComboBox *first = Named<QComboBox>(w, "First sort order");
        first->setFocus();
        // Home picks the empty entry, so the first level becomes skNone.
        QTest::keyClick(first, Qt::Key_Home);
        QTest::mouseClick(w->DescendingButton(1), Qt::LeftButton);
        EXPECT_TRUE(w->DescendingButton(1)->isChecked());
        EXPECT_FALSE(w->AscendingButton(1)->isChecked());
        QComboBox *third = Named<QComboBox>(w, "Third sort order");
        third->setFocus();
        // End gives the third level the last key, skIllustrator.
        QTest::keyClick(third, Qt::Key_End);
        // Return in a selector confirms, as the Ok button does.
        QTest::keyClick(third, Qt::Key_Return);
    });
    ASSERT_TRUE(TfmDeckSorting::Execute(*m_run.Context, nullptr));
    EXPECT_EQ(engine.Key(0), TSortKey::skNone);
    EXPECT_EQ(engine.Key(1), TSortKey::skCardNumber);
    EXPECT_EQ(engine.Direction(1), TSortDirection::sdDescending);
    EXPECT_EQ(engine.Key(2), TSortKey::skIllustrator);
    // Prepare keeps only levels that have a key. Here the keys are none, card number, illustrator
    // and none, which gives two prepared levels.
    engine.Prepare();
    EXPECT_EQ(engine.PreparedCount(), 2) << "the empty first level is skipped";

    // The order was written: a fresh start reads it back.
    TTestContext again([this](TTestInstallation &install) {
        for (const char *name : {"CardList.dat", "Collection.txt", "Tomewright.INI"})
            std::filesystem::copy_file(m_run.Install.Folder + name, install.Folder + name);
    });
    // A second context, built from copies of the card list, the collection and the INI, reads the
    // engine back. This shows the order was saved to the INI and not only kept in memory.
    TDeckSortEngine &read = again.Config->DeckSortEngine();
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(read.Key(level), engine.Key(level)) << level;
        EXPECT_EQ(read.Direction(level), engine.Direction(level)) << level;
    }
}

// ---------------------------------------------------------------------------------------
// Export options

TEST_F(DeckWindowsTest, ExportOptionsOpenWithTheConfiguredChoicesPressed) {
    // Each case sets the four configured values and lists the choice expected pressed in each
    // group: format, separator, destination and set names. Long names show as Complete, short ones
    // as Abbreviated.
    struct TCase {
        TExportFormat Format;
        TExportSeparator Separator;
        TExportDestination Destination;
        bool LongNames;
        TfmDeckExport::TChoice Pressed[4];
    };
    using C = TfmDeckExport;
    const TCase cases[] = {
        {TExportFormat::efHtml,
         TExportSeparator::esTabulation,
         TExportDestination::edFile,
         false,
         {C::chHtml, C::chTabulation, C::chFile, C::chAbbreviated}},
        {TExportFormat::efText,
         TExportSeparator::esNone,
         TExportDestination::edClipboard,
         true,
         {C::chText, C::chNoSeparator, C::chClipboard, C::chComplete}},
        {TExportFormat::efSpoiler,
         TExportSeparator::esSpace,
         TExportDestination::edFile,
         false,
         {C::chSpoiler, C::chSpace, C::chFile, C::chAbbreviated}},
        {TExportFormat::efXmlOnline,
         TExportSeparator::esSemicolon,
         TExportDestination::edFile,
         true,
         {C::chOctgn, C::chSemicolon, C::chFile, C::chComplete}},
        {TExportFormat::efLackeyText,
         TExportSeparator::esCustom,
         TExportDestination::edClipboard,
         false,
         {C::chLackeyText, C::chCustom, C::chClipboard, C::chAbbreviated}},
    };
    for (const TCase &c : cases) {
        TdmConfiguration &config = *m_run.Config;
        config.Format = c.Format;
        config.TextSeparator = c.Separator;
        config.Destination = c.Destination;
        config.ExportLongSetNames = c.LongNames;
        // A new window for each case, since it must show the choices the configuration holds.
        TfmDeckExport w(*m_run.Context);
        int pressed = 0;
        // Counting every choice checks that each of the four groups has exactly one pressed
        // button, not just the expected ones.
        for (int choice = 0; choice < TfmDeckExport::ChoiceCount; ++choice)
            pressed += w.Choice(TfmDeckExport::TChoice(choice))->isChecked() ? 1 : 0;
        EXPECT_EQ(pressed, 4) << "one pressed button a group, format " << int(c.Format);
        for (TfmDeckExport::TChoice choice : c.Pressed)
            EXPECT_TRUE(w.Choice(choice)->isChecked()) << int(c.Format) << " " << int(choice);
    }
}

TEST_F(DeckWindowsTest, ExportOptionsShowTheGroupsTheFormatUses) {
    struct TCase {
        const char *Format;
        bool SetNames;
        bool Separators;
    };
    // Delimited text uses both groups, HTML and Spoiler use only the set names, and the two LCG
    // formats use neither.
    const TCase cases[] = {{"Delimited text", true, true},
                           {"HTML", true, false},
                           {"Spoiler", true, false},
                           {"Lackey text (LCG only)", false, false},
                           {"OCTGN XML (LCG only)", false, false}};
    // Shown so that isVisible reflects the groups each format reveals; a format click hides or
    // shows them at once.
    TfmDeckExport w(*m_run.Context);
    w.show();
    for (const TCase &c : cases) {
        Click(&w, c.Format);
        EXPECT_EQ(Child<QGroupBox>(&w, "GBSetNames")->isVisible(), c.SetNames) << c.Format;
        EXPECT_EQ(Child<QGroupBox>(&w, "GBSeparator")->isVisible(), c.Separators) << c.Format;
    }
    // The custom box goes with Customized.
    Click(&w, "Delimited text");
    // The custom separator box is visible only while Customized is chosen, and it carries the same
    // accessible name as that choice.
    Click(&w, "Customized:");
    EXPECT_TRUE(Child<QLineEdit>(&w, "EDCustomSeparator")->isVisible());
    Click(&w, "Semi-colon");
    EXPECT_FALSE(Child<QLineEdit>(&w, "EDCustomSeparator")->isVisible());
    EXPECT_TRUE(UnnamedButtons(&w).isEmpty()) << UnnamedButtons(&w).join(' ').toStdString();
    EXPECT_EQ(Child<QLineEdit>(&w, "EDCustomSeparator")->accessibleName(), "Customized:");
}

TEST_F(DeckWindowsTest, TheCustomSeparatorKeepsItsSpacesAndMayBeEmptied) {
    m_run.Config->Format = TExportFormat::efText;
    m_run.Config->TextSeparator = TExportSeparator::esCustom;
    // Two passes: a separator with leading and trailing spaces, then an empty one.
    for (const QString &typed : {QStringLiteral("  -  "), QString()}) {
        m_script.Then<TfmDeckExport>([typed](TfmDeckExport *w) {
            QLineEdit *box = Named<QLineEdit>(w, "Customized:");
            EXPECT_TRUE(box->isVisible());
            box->setFocus();
            // Ctrl+A then Delete empties the box, whatever it held, before typing.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, typed);
            // Confirmed with the button, or with Return in the box.
            if (typed.isEmpty())
                QTest::keyClick(box, Qt::Key_Return);
            else
                Click(w, "Ok");
        });
        // Built outside the script so its starting box text can be checked; Execute then opens it
        // modally, where the queued step acts. In the second pass the box shows the separator
        // saved by the first.
        TfmDeckExport w(*m_run.Context);
        // The box shows the configured separator with its spaces.
        EXPECT_EQ(Child<QLineEdit>(&w, "EDCustomSeparator")->text(),
                  ToQ(m_run.Config->CustomSeparator));
        ASSERT_TRUE(w.Execute());
        EXPECT_EQ(ToQ(m_run.Config->CustomSeparator), typed);
        // Written at once, and read back as typed.
        TIniFile ini(m_run.Install.IniPath());
        // The "?" default tells a missing key apart from an empty separator that was saved.
        EXPECT_EQ(ToQ(ini.ReadString("ExportFileOptions", "CustomSeparator", "?")), typed);
    }
    // The second pass leaves the separator empty.
    EXPECT_EQ(m_run.Config->CustomSeparator, "");
}

// Semicolon and Complete are chosen under Delimited text, then Lackey text hides those groups. The
// choices are still stored, and the save dialog is then cancelled.
TEST_F(DeckWindowsTest, HiddenChoicesAreStoredAndOptionsAreWrittenEvenWhenTheSaveIsCancelled) {
    FillSmallDeck();
    const QStringList exports{"*.txt", "*.htm", "*.o8d"};
    const QStringList files = QDir(m_folder).entryList(exports, QDir::Files);
    m_script.Then<TfmDeckExport>([](TfmDeckExport *w) {
        Click(w, "Delimited text");
        Click(w, "Semi-colon");
        Click(w, "Complete");
        Click(w, "Lackey text (LCG only)");
        Click(w, "File");
        Click(w, "Ok");
    });
    // An empty answer cancels the save dialog.
    RunExport(QString());
    EXPECT_EQ(m_dialogs, 1);
    const TdmConfiguration &config = *m_run.Config;
    // The options are in the configuration and the INI even though no export file was written.
    EXPECT_EQ(config.Format, TExportFormat::efLackeyText);
    EXPECT_EQ(config.TextSeparator, TExportSeparator::esSemicolon);
    EXPECT_TRUE(config.ExportLongSetNames);
    TIniFile ini(m_run.Install.IniPath());
    EXPECT_EQ(ini.ReadString("ExportFileOptions", "Format", ""), "LackeyText");
    EXPECT_EQ(ini.ReadString("ExportFileOptions", "TextSeparator", ""), "Semicolon");
    // The folder lists the same export files as before the run.
    EXPECT_EQ(QDir(m_folder).entryList(exports, QDir::Files), files) << "nothing written";
}

TEST_F(DeckWindowsTest, CancellingTheExportOptionsChangesAndWritesNothing) {
    FillSmallDeck();
    const std::string iniBefore = ReadBytes(m_folder + "Tomewright.INI");
    m_script.Then<TfmDeckExport>([](TfmDeckExport *w) {
        // The format and destination changed before Cancel must not reach the configuration.
        Click(w, "Spoiler");
        Click(w, "Clipboard");
        Click(w, "Cancel");
    });
    // The answer is a real path, so a dialog call would have written a file.
    RunExport(m_folder + "never.txt");
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_EQ(m_clipboardWrites, 0);
    // HTML to a file is what the configuration held before the window opened.
    EXPECT_EQ(m_run.Config->Format, TExportFormat::efHtml);
    EXPECT_EQ(m_run.Config->Destination, TExportDestination::edFile);
    EXPECT_EQ(ReadBytes(m_folder + "Tomewright.INI"), iniBefore);
}

// ---------------------------------------------------------------------------------------
// The export command

TEST_F(DeckWindowsTest, EachFormatGoesToItsFileAsTheExportWritesIt) {
    // Each case writes its own numbered file and checks the save dialog's title, filter and
    // proposed name.
    FillSmallDeck();
    // The conversion file gives the OCTGN export a set entry, so that case can write its file.
    WriteConversionFile("[Sets]\r\nAE=abc-\r\n[Cards]\r\n");
    struct TCase {
        const char *Format;
        const char *Separator; // nullptr: none pressed
        const char *Title;
        const char *Proposed;
        const char *Filter;
    };
    const TCase cases[] = {
        {"HTML", nullptr, "Export to HTML format", "Tide deck.htm",
         "HTML Files (*.htm);;All files (*)"},
        {"Delimited text", "Tabulation", "Export to delimited text format", "Tide deck.txt",
         "Delimited text files (*.txt);;All files (*)"},
        {"Delimited text", "Customized:", "Export to delimited text format", "Tide deck.txt",
         "Delimited text files (*.txt);;All files (*)"},
        {"Spoiler", nullptr, "Export to spoiler text format", "Tide deck.txt",
         "Spoiler text files (*.txt);;All files (*)"},
        {"OCTGN XML (LCG only)", nullptr, "Export to OCTGN XML format", "Tide deck.o8d",
         "OCTGN XML files (*.o8d);;All files (*)"},
        {"Lackey text (LCG only)", nullptr, "Export to Lackey text format", "Tide deck.txt",
         "Lackey text files (*.txt);;All files (*)"},
    };
    int n = 0;
    for (const TCase &c : cases) {
        // The trace names the format and separator, so a failure shows which case it came from.
        SCOPED_TRACE(std::string(c.Format) + (c.Separator ? c.Separator : ""));
        m_script.Then<TfmDeckExport>([c](TfmDeckExport *w) {
            Click(w, "File");
            Click(w, c.Format);
            // A null separator presses none, and the window keeps its current one.
            if (c.Separator)
                Click(w, c.Separator);
            Click(w, "Ok");
        });
        const QString out = m_folder + QStringLiteral("export %1").arg(++n);
        RunExport(out);
        EXPECT_EQ(m_dialogTitle, c.Title);
        EXPECT_EQ(m_dialogFilter, c.Filter);
        EXPECT_EQ(QFileInfo(m_proposed).fileName(), c.Proposed);
        EXPECT_EQ(QFileInfo(m_proposed).absolutePath(), QFileInfo(m_folder).absolutePath())
            << "proposed beside the deck";
        // The expected bytes come from BuildDeckExport with the options the window saved. The test
        // thus checks that the command writes what the export logic produces, for whatever
        // separator was chosen.
        const std::vector<std::string> lines =
            BuildDeckExport(m_deck, ConfiguredOptions(), m_run.Install.Folder);
        const std::string bytes = ReadBytes(out);
        EXPECT_EQ(bytes, DeckExportBytes(lines, m_run.Config->Format));
        // Each file ends with CR LF.
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    }
    // Only file destinations are used here: no clipboard write and no message.
    EXPECT_EQ(m_clipboardWrites, 0);
    EXPECT_TRUE(m_messages.Texts.empty());
}

TEST_F(DeckWindowsTest, FilesHoldTheChosenOptionsInTheirOwnCharacterSet) {
    FillSmallDeck();
    WriteConversionFile("[Sets]\r\nAE=abc-\r\n[Cards]\r\n");
    struct TCase {
        const char *Format;
        const char *Expected; // bytes the file holds
    };
    // Tabulation and Abbreviated are clicked for every format, even those that hide them. In the
    // delimited line, c2 with number 12 gives "AE C12". In the OCTGN line the entry AE=abc- gives
    // the prefix "abc-" and 12 becomes "012".
    const TCase cases[] = {
        // Windows-1252 titles in the text formats, UTF-8 in the OCTGN deck.
        {"Delimited text", "2x\tAE C12\tZ\xE9lie's Lamp\r\n"},
        {"Lackey text (LCG only)", "2x Z\xE9lie's Lamp\r\n"},
        {"OCTGN XML (LCG only)", "<card qty=\"2\" id=\"abc-012\">Z\xC3\xA9lie's Lamp</card>\r\n"},
        {"HTML", "<title>Tide&nbsp;&nbsp;and&nbsp;Salt</title>"},
        {"HTML", ">Salt&nbsp;&amp;&nbsp;Iron<"},
    };
    int n = 0;
    for (const TCase &c : cases) {
        // Every case clicks the same options; only the format differs.
        m_script.Then<TfmDeckExport>([c](TfmDeckExport *w) {
            Click(w, c.Format);
            Click(w, "Tabulation");
            Click(w, "Abbreviated");
            Click(w, "Ok");
        });
        const QString out = m_folder + QStringLiteral("file %1").arg(++n);
        RunExport(out);
        // In HTML each space becomes &nbsp;, so the two spaces in the title give two, and &
        // becomes &amp;.
        EXPECT_NE(ReadBytes(out).find(c.Expected), std::string::npos)
            << c.Format << ": " << ReadBytes(out);
    }
}

// QtFileFilter turns "name|pattern" pairs into Qt's "name (pattern)" entries joined by ";;", and
// *.* becomes * so that every file is listed.
TEST(DeckExportFilterTest, ProgramFiltersBecomeQtFiltersThatListEveryFileForAllFiles) {
    struct TCase {
        const char *Filter;
        const char *Expected;
    };
    const TCase cases[] = {
        {"Fichiers OCTGN XML (*.o8d)|*.o8d|Tous les fichiers (*.*)|*.*",
         "Fichiers OCTGN XML (*.o8d);;Tous les fichiers (*)"},
        // A shown name without its pattern gets it; a name without a pattern is dropped.
        {"Text|*.txt|Lost", "Text (*.txt)"},
        {"", ""},
    };
    // Empty input gives an empty filter.
    for (const TCase &c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.Filter)), QString::fromUtf8(c.Expected))
            << c.Filter;
}

// With no file name nothing is proposed, but the suffix still follows the format: txt for Spoiler.
TEST_F(DeckWindowsTest, ADeckWithoutFileNameProposesNoName) {
    FillSmallDeck();
    m_deck.FileName.clear();
    m_script.Then<TfmDeckExport>([](TfmDeckExport *w) {
        Click(w, "File");
        Click(w, "Spoiler");
        Click(w, "Ok");
    });
    RunExport(QString());
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_TRUE(m_proposed.isEmpty()) << m_proposed.toStdString();
    EXPECT_EQ(m_suffix, "txt");
}

TEST_F(DeckWindowsTest, TheClipboardGetsEveryLineWithCrLfAndNoDialogOpens) {
    FillSmallDeck();
    // This conversion file has only a Sets section, yet the OCTGN export to the clipboard is
    // expected to succeed.
    WriteConversionFile("[Sets]\r\nAE=abc-\r\n");
    for (const char *format : {"Lackey text (LCG only)", "OCTGN XML (LCG only)"}) {
        m_script.Then<TfmDeckExport>([format](TfmDeckExport *w) {
            Click(w, "Clipboard");
            Click(w, format);
            Click(w, "Ok");
        });
        RunExport(m_folder + "never.txt");
        // The expected clipboard text: every line followed by CR LF, the last one included.
        std::string expected;
        for (const std::string &line :
             BuildDeckExport(m_deck, ConfiguredOptions(), m_run.Install.Folder))
            expected += line + "\r\n";
        EXPECT_EQ(m_clipboard, ToQ(expected)) << format;
        // The clipboard holds Unicode text, so the title's accented letter arrives as U+00E9 and
        // not as a raw byte.
        EXPECT_TRUE(m_clipboard.contains(QStringLiteral("Z\u00E9lie's Lamp"))) << format;
    }
    // Two exports give two clipboard writes and no dialog.
    EXPECT_EQ(m_clipboardWrites, 2);
    EXPECT_EQ(m_dialogs, 0);
    // The last destination chosen stays in the configuration.
    EXPECT_EQ(m_run.Config->Destination, TExportDestination::edClipboard);
}

TEST_F(DeckWindowsTest, AnOctgnExportWithoutAGoodConversionFileShowsWhyAndStops) {
    FillSmallDeck();
    // Used to take every permission from the conversion file in the unreadable case.
    const QString path = QString::fromStdString(m_run.Install.Folder + OctgnConversionFileName);
    struct TCase {
        const char *Name;
        bool Present;
        const char *Message;
    };
    const TCase cases[] = {
        {"missing", false,
         "The \"Vdk2Octgn.txt\" conversion file is missing.\nExport to OCTGN format is not "
         "possible."},
        {"unreadable", true,
         "The \"Vdk2Octgn.txt\" conversion file is incorrect.\nExport to OCTGN format is not "
         "possible."},
    };
    for (const TCase &c : cases) {
        if (c.Present) {
            WriteConversionFile("[Sets]\r\nAE=abc-\r\n");
            // Clears all permissions. If the file is still readable the case cannot be produced,
            // and it is skipped.
            QFile::setPermissions(path, QFileDevice::Permissions());
            if (QFileInfo(path).isReadable())
                continue; // rights that ignore file permissions
        }
        // The watcher's lists are cleared for each case, so each case counts only its own two
        // messages.
        m_messages.Texts.clear();
        m_messages.Titles.clear();
        // Both destinations must stop with the same message before any dialog or clipboard write.
        for (const char *destination : {"File", "Clipboard"}) {
            m_script.Then<TfmDeckExport>([destination](TfmDeckExport *w) {
                Click(w, destination);
                Click(w, "OCTGN XML (LCG only)");
                Click(w, "Ok");
            });
            RunExport(m_folder + "never.o8d");
        }
        ASSERT_EQ(m_messages.Texts.size(), 2u) << c.Name;
        EXPECT_EQ(m_messages.Texts[0], c.Message) << c.Name;
        EXPECT_EQ(m_messages.Texts[1], c.Message) << c.Name;
        EXPECT_EQ(m_messages.Titles[0], "Export to OCTGN XML format") << c.Name;
        // m_dialogs and m_clipboardWrites are not reset, so they must stay zero across all cases.
        EXPECT_EQ(m_dialogs, 0) << c.Name;
        EXPECT_EQ(m_clipboardWrites, 0) << c.Name;
        EXPECT_FALSE(QFile::exists(m_folder + "never.o8d")) << c.Name;
    }
}

// kept.htm holds "old". Neither failing target is that file, and it must still hold "old" at the
// end.
TEST_F(DeckWindowsTest, AFailedWriteShowsTheSystemReasonAndKeepsTheOldFile) {
    FillSmallDeck();
    const QString target = m_folder + "kept.htm";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    struct TCase {
        const char *Name;
        QString Path;
        const char *Reason;
    };
    // The expected reasons are the system's error texts for a missing folder and for a folder
    // given as the file.
    const TCase cases[] = {
        {"no such folder", m_folder + "no/such/folder/deck.htm", "No such file or directory"},
        {"a folder", m_folder, "Is a directory"},
    };
    for (const TCase &c : cases) {
        m_messages.Texts.clear();
        m_messages.Titles.clear();
        m_script.Then<TfmDeckExport>([](TfmDeckExport *w) {
            Click(w, "File");
            Click(w, "HTML");
            Click(w, "Ok");
        });
        RunExport(c.Path);
        ASSERT_EQ(m_messages.Texts.size(), 1u) << c.Name;
        // The message includes the system's reason and carries the format's export title.
        EXPECT_TRUE(m_messages.Texts[0].contains(c.Reason)) << m_messages.Texts[0].toStdString();
        EXPECT_EQ(m_messages.Titles[0], "Export to HTML format") << c.Name;
    }
    EXPECT_EQ(ReadBytes(target), "old");
}

TEST_F(DeckWindowsTest, AWriteRefusedByAReadOnlyFolderKeepsTheOldFileAndLeavesNoTemporary) {
    FillSmallDeck();
    const QString locked = m_folder + "locked/";
    // A folder holding kept.htm, which is then made read-only for its owner.
    ASSERT_TRUE(QDir().mkpath(locked));
    {
        QFile f(locked + "kept.htm");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Read and search only: the existing file is visible, but nothing can be created or replaced
    // in the folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // If the folder is still writable, its rights are restored and the test is skipped.
    if (QFileInfo(locked).isWritable()) {
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    m_script.Then<TfmDeckExport>([](TfmDeckExport *w) {
        Click(w, "File");
        Click(w, "HTML");
        Click(w, "Ok");
    });
    RunExport(locked + "kept.htm");
    // Listed with hidden files, so a temporary file left beside kept.htm would show; taken before
    // write rights are restored.
    const QStringList left = QDir(locked).entryList(QDir::Files | QDir::Hidden);
    // Rights are restored before the assertions, so the folder can still be removed if one of them
    // fails.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(m_messages.Texts.size(), 1u);
    EXPECT_TRUE(m_messages.Texts[0].contains("Permission denied"))
        << m_messages.Texts[0].toStdString();
    EXPECT_EQ(ReadBytes(locked + "kept.htm"), "old");
    // Only kept.htm may remain: no temporary file.
    EXPECT_EQ(left, QStringList{"kept.htm"});
}

// ---------------------------------------------------------------------------------------
// Deck check

class DeckCheckWindowTest : public DeckWindowsTest {
  protected:
    // Ten stories and 50 cards: four copies of one title and 46 of a card that escapes the
    // copies limit. Valid everywhere except for the four copies under a limit of 3.
    void FillFourCopiesDeck() {
        m_deck.EventName = "Harbour Cup";
        m_deck.PlayerName = "Ada";
        m_deck.DeckTitle = "Hounds";
        for (int n = 1; n <= 10; ++n)
            m_deck.Stories.Add(Card("s" + std::to_string(n)), 1);
        // The two Add calls for c1 give the four copies of one title.
        m_deck.Deck.Add(Card("c1"), 2);
        m_deck.Deck.Add(Card("5U129"), 46);
        m_deck.Deck.Add(Card("c1"), 2);
    }
    // Reads the report as assistive technology would, through the view's accessible text
    // interface. Returns an empty string when the view offers none.
    static QString ReportText(TfmDeckCheck &w) {
        QAccessibleInterface *view =
            QAccessible::queryAccessibleInterface(Child<TRichTextView>(&w, "RVDeckCheck"));
        if (!view || !view->textInterface())
            return {};
        return view->textInterface()->text(0, view->textInterface()->characterCount());
    }
};

TEST_F(DeckCheckWindowTest, TheTogglesFollowTheOptionAndCheckAgain) {
    FillFourCopiesDeck();
    for (const bool limit3 : {true, false}) {
        // The option is set before each window is built, and the pressed toggle must follow it.
        m_run.Config->DVSMaxCard3 = limit3;
        TfmDeckCheck w(*m_run.Context, m_deck);
        w.show();
        EXPECT_EQ(Child<QAbstractButton>(&w, "SBMaxCard3")->isChecked(), limit3);
        EXPECT_EQ(Child<QAbstractButton>(&w, "SBMaxCard4")->isChecked(), !limit3);
        // Under a limit of 3 the four copies fail the constructed format; under 4 they pass.
        EXPECT_EQ(ReportText(w).contains("Constructed format is incorrect:"), limit3);
        EXPECT_EQ(ReportText(w).contains("Constructed format Ok"), !limit3);

        // The other toggle sets the option in the running configuration and checks again.
        QTest::mouseClick(limit3 ? Child<QAbstractButton>(&w, "SBMaxCard4")
                                 : Child<QAbstractButton>(&w, "SBMaxCard3"),
                          Qt::LeftButton);
        // Clicking the other toggle flips the option in the configuration, and the report shows
        // the opposite result.
        EXPECT_EQ(m_run.Config->DVSMaxCard3, !limit3);
        EXPECT_EQ(Child<QAbstractButton>(&w, "SBMaxCard3")->isChecked(), !limit3);
        EXPECT_EQ(ReportText(w).contains("Constructed format Ok"), limit3);
        // Pressing the active toggle again keeps it pressed.
        QTest::mouseClick(limit3 ? Child<QAbstractButton>(&w, "SBMaxCard4")
                                 : Child<QAbstractButton>(&w, "SBMaxCard3"),
                          Qt::LeftButton);
        EXPECT_EQ(Child<QAbstractButton>(&w, "SBMaxCard3")->isChecked(), !limit3);
        EXPECT_EQ(m_run.Config->DVSMaxCard3, !limit3);
        // Every button in the check window has an accessible name.
        EXPECT_TRUE(UnnamedButtons(&w).isEmpty());
    }
}

TEST_F(DeckCheckWindowTest, TheReportLaysOutEachKindOfLine) {
    FillFourCopiesDeck();
    // An event name of spaces only is reported as not defined, and so is the cleared player name.
    m_deck.EventName = "  ";
    m_deck.PlayerName.clear();
    // c3 is made not tournament legal, so the report gains that reason with c3 listed under it.
    Card("c3")->TournamentLegal = false;
    m_deck.Deck.Add(Card("c3"), 1);
    m_run.Config->DVSMaxCard3 = true;
    TfmDeckCheck w(*m_run.Context, m_deck);
    using TItem = TRichTextView::TItem;
    // The report's items in display order: a picture item for each bullet, followed by its text
    // item.
    const std::vector<TItem> &items = Child<TRichTextView>(&w, "RVDeckCheck")->Items();
    const auto textItem = [&](const QString &text) -> const TItem * {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].Kind == TItem::TextItem && items[i].Text == text)
                return &items[i];
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    };
    // Returns the item just before the given one in the same vector. Every text looked up here has
    // some item before it.
    const auto before = [&](const TItem *item) { return item - 1; };
    // A warning: its bullet on a new line, then a space and the plain text.
    const TItem *warning = textItem(" The event name is not defined.");
    ASSERT_TRUE(warning);
    EXPECT_EQ(before(warning)->Kind, TItem::PictureItem);
    EXPECT_TRUE(before(warning)->NewLine);
    EXPECT_FALSE(warning->NewLine);
    EXPECT_FALSE(Child<TRichTextView>(&w, "RVDeckCheck")->Styles()[size_t(warning->Style)].Bold);
    EXPECT_FALSE(before(warning)->Image.isNull());
    // A failed format: its own bullet and the bold heading style.
    const TItem *failed = textItem(" Constructed format is incorrect:");
    ASSERT_TRUE(failed);
    EXPECT_EQ(before(failed)->Kind, TItem::PictureItem);
    EXPECT_TRUE(Child<TRichTextView>(&w, "RVDeckCheck")->Styles()[size_t(failed->Style)].Bold);
    // The failed-format bullet uses a different image from the warning bullet, told apart by cache
    // key.
    EXPECT_NE(before(failed)->Image.cacheKey(), before(warning)->Image.cacheKey());
    // A reason: a third bullet, plain text.
    const TItem *reason = textItem(" The deck contains cards which are not tournament legal:");
    ASSERT_TRUE(reason);
    EXPECT_EQ(before(reason)->Kind, TItem::PictureItem);
    EXPECT_FALSE(Child<TRichTextView>(&w, "RVDeckCheck")->Styles()[size_t(reason->Style)].Bold);
    // A card line: plain, no bullet, on its own line.
    const TItem *card = textItem(QStringLiteral("       AE C3  ") + "\"Quoted\"");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Kind, TItem::TextItem);
    EXPECT_TRUE(card->NewLine);
    EXPECT_NE(before(card)->Kind, TItem::PictureItem);
    // Every text in the work area's button text colour, in one font.
    for (const TRichTextStyle &style : Child<TRichTextView>(&w, "RVDeckCheck")->Styles())
        EXPECT_EQ(style.Color, ToQColor(m_run.Config->ColorManager->ClientArea.TransSBFont()));
    // A screen reader reads the report through the view.
    EXPECT_TRUE(ReportText(w).contains("The player name is not defined."));
    // The view must have an accessible name for a screen reader to announce it.
    EXPECT_FALSE(Child<TRichTextView>(&w, "RVDeckCheck")->accessibleName().isEmpty());
}

TEST_F(DeckCheckWindowTest, ValidFormatsAreCentredBoldLinesAndTheDeckKeepsItsOrder) {
    FillFourCopiesDeck();
    // Two lines are appended after the existing ones. Their order is recorded before the window is
    // built and compared afterwards.
    m_deck.Deck.Add(Card("c4"), 1);
    m_deck.Deck.Add(Card("c2"), 1);
    // With a limit of 4 every format is valid, which gives three centred bold lines ending in "
    // Ok".
    m_run.Config->DVSMaxCard3 = false;
    std::vector<std::string> order;
    for (const auto &line : m_deck.Deck)
        order.push_back(line->Card->ID);
    TfmDeckCheck w(*m_run.Context, m_deck);
    int centred = 0;
    for (const TRichTextView::TItem &item : Child<TRichTextView>(&w, "RVDeckCheck")->Items())
        if (item.Centred) {
            ++centred;
            EXPECT_TRUE(Child<TRichTextView>(&w, "RVDeckCheck")->Styles()[size_t(item.Style)].Bold);
            EXPECT_TRUE(item.Text.endsWith(" Ok")) << item.Text.toStdString();
        }
    EXPECT_EQ(centred, 3);
    std::vector<std::string> after;
    for (const auto &line : m_deck.Deck)
        after.push_back(line->Card->ID);
    // Building the check must not reorder the deck.
    EXPECT_EQ(after, order);
}

TEST_F(DeckCheckWindowTest, ExecuteClosesWithTheCloseButtonOrEscape) {
    FillFourCopiesDeck();
    // Once with Close and once with Escape; each pass queues its own step, and Done shows that the
    // window opened and was handled.
    for (const bool escape : {false, true}) {
        m_script.Then<TfmDeckCheck>([escape](TfmDeckCheck *w) {
            EXPECT_EQ(w->accessibleName(), "Deck checking");
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                Click(w, "Close");
        });
        TfmDeckCheck::Execute(*m_run.Context, m_deck, nullptr);
        EXPECT_TRUE(m_script.Done());
    }
}

} // namespace
