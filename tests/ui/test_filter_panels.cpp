// The card browser's five filter panels and the check-state tree, driven as a user drives
// them: typing into fields and pressing buttons found by their accessible names, pressing
// the check icons of the trees. Each case checks the filter members the panel wrote and the
// FilterChanged notifications it sent.
//
// Setting TW_PANEL_SHOTS to a folder also writes a picture of each panel, in French and
// English, in a dark and a light theme.
#include "uUiTestSupport.h"

#include "app/uUiContext.h"
#include "browse/ufrDeckCardsAbilitiesFilter.h"
#include "browse/ufrDeckCardsAttributesFilter.h"
#include "browse/ufrDeckCardsGeneralFilter.h"
#include "browse/ufrDeckCardsSetsFilter.h"
#include "browse/ufrDeckCardsTextsFilter.h"
#include "browse/ufrStoryCardsGeneralFilter.h"
#include "browse/ufrStoryCardsSetsFilter.h"
#include "uAppLanguages.h"
#include "uBorderlessForm.h"
#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uCheckStateTree.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

// The configuration of the running test, whose interface language the context reads; the
// tests switch it here only.
TdmConfiguration *g_testConfig = nullptr;
// Writes the language into the running test's configuration; when no fixture has set g_testConfig
// the call changes nothing, so it has an effect only between SetUp and TearDown.
void SetInterfaceLanguage(int language) {
    // g_testConfig is null before the first SetUp and after each TearDown.
    if (g_testConfig)
        g_testConfig->Language = language;
}

// The one control of type W under root whose accessible name is name, as the accessibility
// tree reports it. (On Linux Qt reports a list's chosen entry as the list's name and links
// the list to its label instead; the name given to the list is then read from the widget.)
// Throws when there is not exactly one, which fails the test.
template <class W> W *Named(QWidget *root, const QString &name) {
    // Collects every match, not just the first, so that a name given to two controls of type W
    // fails the test instead of picking one at random.
    std::vector<W *> found;
    // findChildren searches the whole subtree under root, so controls nested in inner frames are
    // found too.
    for (W *w : root->findChildren<W *>()) {
        // queryAccessibleInterface may yield null for a widget that has no accessible interface;
        // such a widget can still match through the combo-box test below.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if ((a && a->text(QAccessible::Name) == name) ||
            (qobject_cast<QComboBox *>(w) && w->accessibleName() == name))
            found.push_back(w);
    }
    // Zero matches and several matches both throw, with the count in the message, for example "2
    // controls named ..." when two controls share one name.
    if (found.size() != 1)
        throw std::logic_error(std::to_string(found.size()) + " controls named \"" +
                               name.toStdString() + "\"");
    // Reached only with exactly one element, so front() is always valid here.
    return found.front();
}

// Opens a list from the keyboard, walks its entries down to the one showing text and takes
// it with Enter, as a keyboard user chooses.
void Choose(QComboBox *list, const QString &text) {
    // findText looks for an exact caption; an empty QString finds the list's empty entry, which is
    // how Choose(list, QString()) clears a choice.
    const int entry = list->findText(text);
    // A missing entry fails here, before any key is sent, so the popup is never left open.
    ASSERT_GE(entry, 0) << text.toStdString();
    // F4 opens the popup of a combo box from the keyboard.
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView *view = list->view();
    // The walk below needs the open popup's view; if F4 did not open it, the test stops here.
    ASSERT_TRUE(view->isVisible());
    // Home puts the view on entry 0, so the number of Down presses below equals the entry's index,
    // whatever the list showed before.
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    // Return takes the highlighted entry and closes the popup; the two checks after it confirm
    // both effects.
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(list->currentText(), text);
}

// Types text into a control, one key per character (accented letters included).
void Type(QWidget *field, const QString &text) {
    // Each character goes as its own key click with Qt::Key_unknown and the character as text, so
    // the field receives text input and its validator sees every character; "1x2" becomes three
    // key events.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Selects the whole field and types text over it.
void TypeOver(QWidget *field, const QString &text) {
    // Ctrl+A selects all the text, so whatever is typed next replaces it instead of adding to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // With nothing to type, Delete removes the selection, which leaves the field empty.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        Type(field, text);
}

// Depth-first search, in row order, for the first column-0 node whose display text equals caption;
// a parent is tested before its children.
QModelIndex FindNode(const QAbstractItemModel *model, const QString &caption,
                     const QModelIndex &parent = {}) {
    // rowCount of the invalid index is the number of top-level rows, so the default parent starts
    // the search at the roots.
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        if (i.data().toString() == caption)
            return i;
        // The recursive call returns an invalid index when the subtree holds no match, so the loop
        // goes on to the next sibling.
        if (const QModelIndex found = FindNode(model, caption, i); found.isValid())
            return found;
    }
    // An invalid index means no node anywhere has that caption; callers check isValid or use it in
    // a failing expectation.
    return {};
}

// Presses the check icon of a node as the mouse does.
void PressCheckIcon(TCheckStateTree *tree, const QModelIndex &index) {
    // Scrolls first so that the icon rectangle lies inside the visible viewport and the click
    // lands on it.
    tree->scrollTo(index);
    // CheckIconRect is taken in viewport coordinates, which is why the click below goes to the
    // viewport and not to the tree.
    const QRect icon = tree->CheckIconRect(index);
    // An invalid rectangle, for a node that is not visible, fails the test instead of clicking at
    // the origin.
    ASSERT_TRUE(icon.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, icon.center());
}

// A quiet start-up host: no dialogs.
class TQuietHost : public IConfigurationHost {};

// Each case builds a fresh installation, configuration and context, so filter members written by
// one case never reach the next; only the bitmap cache is shared by the whole suite.
class FilterPanelTest : public ::testing::Test {
  protected:
    // Runs once before the first case of the suite.
    static void SetUpTestSuite() {
        // TestApp makes sure the application object exists before any widget or bitmap is created.
        TestApp();
        // One cache for the whole suite, deleted in TearDownTestSuite after the last case.
        s_bitmaps = new TBitmapCache();
    }
    static void TearDownTestSuite() {
        delete s_bitmaps;
        s_bitmaps = nullptr;
    }
    // The order matters: the context reads the configuration, and the configuration reads the
    // installation's data, so each is created after what it uses.
    void SetUp() override {
        SetInterfaceLanguage(LANG_FRENCH);
        // The configuration below is built over this folder, so the minimal data must be written
        // first.
        m_install.WriteMinimalData();
        m_config = std::make_unique<TdmConfiguration>(m_install.Folder, m_host);
        // From here on SetInterfaceLanguage reaches this case's configuration.
        g_testConfig = m_config.get();
        m_context = std::make_unique<TUiContext>(*m_config, *s_bitmaps);
        // ResetAll puts every filter member back to its default, so the cases start from the same
        // state.
        Filters().ResetAll();
        // Starting with every set selected is what the sets tree tests expect, where the CCG node
        // shows as checked.
        Filters().Sets.Sets = TCardFilterSets::AllSets();
    }
    // Removing the host widget deletes the panel, its child, while the configuration and context
    // it was built over still exist.
    void TearDown() override {
        m_host_widget.reset();
        // Cleared so that a language switch outside a case writes into no destroyed configuration.
        g_testConfig = nullptr;
    }
    // The filters the card browser panels read and write.
    TCardFilters &Filters() { return *m_config->CardFilters; }
    TStoryFilters &StoryFilters() { return *m_config->StoryFilters; }
    // Captions and accessible names are looked up through the context, so they follow the
    // interface language of the configuration.
    QString QMsg(int n) const { return m_context->QMsg(n); }

    // Creates a panel the way the card browser does, in an area of 680 x 240 pixels, shown.
    template <class P> P *Host() { return HostOver<P>(Filters()); }
    // The same over other filters (the story browser's).
    template <class P, class F> P *HostOver(F &filters) {
        // Replacing the host widget deletes the panel hosted before, so each fixture case holds at
        // most one panel at a time.
        m_host_widget = std::make_unique<QWidget>();
        m_host_widget->resize(680, 240);
        // The panel is a child of the host widget, which owns it.
        auto *panel = new P(*m_context, filters, m_host_widget.get());
        // The geometry is set before Initialize, so the panel lays out its controls inside 680 x
        // 240.
        panel->setGeometry(0, 0, 680, 240);
        panel->Initialize();
        m_host_widget->show();
        // Waiting for exposure lets mouse clicks and visibility checks act on a painted window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_host_widget.get()));
        // The spy is made only after Initialize and show, so notifications sent while the panel is
        // built are not counted.
        m_spy = std::make_unique<QSignalSpy>(panel, &TfrCustomFilter::FilterChanged);
        return panel;
    }
    // Returns the number of FilterChanged notifications since the last call and clears the spy, so
    // each check counts only the actions since the previous one.
    int Notified() {
        const int n = static_cast<int>(m_spy->count());
        m_spy->clear();
        return n;
    }

    // Shared by every case of the suite; defined below and set by SetUpTestSuite.
    static TBitmapCache *s_bitmaps;
    // The installation folder the configuration is built over; it is declared before m_config so
    // that it outlives it.
    TTestInstallation m_install;
    TQuietHost m_host;
    std::unique_ptr<TdmConfiguration> m_config;
    std::unique_ptr<TUiContext> m_context;
    // Declared after the configuration and the context, so it is destroyed before them.
    std::unique_ptr<QWidget> m_host_widget;
    std::unique_ptr<QSignalSpy> m_spy;
};
// Null until SetUpTestSuite and again after TearDownTestSuite.
TBitmapCache *FilterPanelTest::s_bitmaps = nullptr;

// ---------------------------------------------------------------------------------------
// The check-state tree on its own

class CheckStateTreeTest : public ::testing::Test {
  protected:
    // Builds a small fixed tree whose leaves carry the numbers 1 to 4 and whose headings carry
    // numbers from 100, above the width of the 8-bit sets the cases load.
    void SetUp() override {
        TestApp();
        m_tree = std::make_unique<TCheckStateTree>();
        // With the Fatal mode the tester checks the model after each change throughout the case
        // and stops the test at the first inconsistency.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_tree->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // root A: heading B (leaves 1, 2), leaf 3; root C (empty); root D: leaf 4
        TCheckStateModel &m = *m_tree->Model();
        // AddHeading and AddLeaf return the new node's index, which is given as parent to the
        // nodes added under it.
        const QModelIndex a = m.AddHeading("A", 100);
        const QModelIndex b = m.AddHeading("B", 101, a);
        m.AddLeaf("one", 1, b);
        m.AddLeaf("two", 2, b);
        m.AddLeaf("three", 3, a);
        // Heading C gets no leaves, so its state is never derived from any leaf.
        m.AddHeading("C", 102);
        const QModelIndex d = m.AddHeading("D", 103);
        // The only leaf with a picture, so the tree also has an icon-bearing row.
        m.AddLeaf("four", 4, d, RenderPicture("SERIES_03", QSize(16, 16)));
        m_tree->resize(300, 300);
        // Every node is expanded, so each has a visual rectangle the mouse can reach.
        m_tree->expandAll();
        m_tree->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_tree.get()));
        // Created after the tree is built and shown, so building never counts as a notification.
        m_spy = std::make_unique<QSignalSpy>(m_tree.get(), &TCheckStateTree::CheckedChanged);
    }
    // Finds the node by its caption through FindNode; an unknown caption gives an invalid index.
    QModelIndex Node(const char *caption) { return FindNode(m_tree->Model(), caption); }
    Qt::CheckState State(const char *caption) { return m_tree->Model()->State(Node(caption)); }
    // The numbers of the checked leaves, in the order the model returns them.
    std::vector<int> Checked() { return m_tree->Model()->CheckedNumbers(); }

    std::unique_ptr<TCheckStateTree> m_tree;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QSignalSpy> m_spy;
};

// Each case loads a set of leaf numbers and checks the state derived for every heading; bit n
// stands for the leaf numbered n.
TEST_F(CheckStateTreeTest, BuildingSetsLeavesFromTheSetAndHeadingsFromTheLeavesUnderThem) {
    struct TCase {
        std::bitset<8> Bits;
        Qt::CheckState A, B, C, D;
    };
    // For example 0b00110 sets bits 1 and 2, leaves "one" and "two": B is then checked, and A
    // partly checked because "three" is not; 0b11000 checks "three" and "four", so A is partly
    // checked through "three" alone and D is checked.
    const TCase cases[] = {
        {0b00000, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked},
        {0b00010, Qt::PartiallyChecked, Qt::PartiallyChecked, Qt::Unchecked, Qt::Unchecked},
        {0b00110, Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked},
        {0b01110, Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Unchecked},
        {0b11000, Qt::PartiallyChecked, Qt::Unchecked, Qt::Unchecked, Qt::Checked},
    };
    for (const TCase &c : cases) {
        // LoadChecks replaces the whole state, so each case starts from its own bits and not from
        // the previous case.
        m_tree->Model()->LoadChecks(c.Bits);
        // The bit string labels each failure with the case that made it.
        const std::string what = c.Bits.to_string();
        EXPECT_EQ(State("A"), c.A) << what;
        EXPECT_EQ(State("B"), c.B) << what;
        EXPECT_EQ(State("C"), c.C) << what; // a heading without leaves selects nothing
        EXPECT_EQ(State("D"), c.D) << what;
        // Masked with 0b11110 because only bits 1 to 4 belong to leaves; the returned set has the
        // same bits as the loaded one for these cases.
        EXPECT_EQ(m_tree->Model()->CheckedSet<8>(), c.Bits & std::bitset<8>(0b11110)) << what;
    }
    // None of the five LoadChecks calls sends CheckedChanged.
    EXPECT_EQ(m_spy->count(), 0); // building never notifies
}

TEST_F(CheckStateTreeTest, TheMarkOfTheSelectedRowShowsInEveryTheme) {
    // Themes whose selected text is as light as the box (white on a white box) hid the mark.
    QPalette pal = m_tree->palette();
    // A palette whose highlighted text has the same colour as the box: white on white.
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(0x80, 0, 0));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    m_tree->setPalette(pal);
    // Only "one" is checked, so the row made current below is the checked one.
    m_tree->Model()->LoadChecks(std::bitset<8>(0b00010));
    const QModelIndex one = Node("one");
    // Makes "one" current and selected, so it is drawn with the highlight colours.
    m_tree->selectionModel()->setCurrentIndex(one, QItemSelectionModel::ClearAndSelect);
    // A grab of the viewport, in the same coordinates as CheckIconRect.
    const QImage shot = m_tree->viewport()->grab().toImage();
    // Shrunk by 2 pixels on each side, so the box's own border is not counted as the mark.
    const QRect box = m_tree->CheckIconRect(one).adjusted(2, 2, -2, -2);
    int dark = 0;
    // Counts the pixels inside the box darker than grey level 100 on the 0 to 255 scale.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    // More than four dark pixels means a mark is drawn; a white mark on the white box would give
    // none.
    EXPECT_GT(dark, 4) << "the tick is drawn in a colour that shows on the box";
}

// The spy count grows by one for each press that changes the set of checked leaves: one after B,
// two after "three", three after A.
TEST_F(CheckStateTreeTest, PressingAnIconTogglesTheSubtreeAndRecomputesTheAncestors) {
    // Bit 1 is leaf "one".
    m_tree->Model()->LoadChecks(std::bitset<8>(0b00010)); // "one" checked
    ASSERT_EQ(State("B"), Qt::PartiallyChecked);

    // A partly checked node becomes checked when pressed, and so does each leaf under it.
    PressCheckIcon(m_tree.get(), Node("B")); // partly checked becomes checked
    EXPECT_EQ(State("B"), Qt::Checked);
    EXPECT_EQ(State("two"), Qt::Checked);
    EXPECT_EQ(State("A"), Qt::PartiallyChecked); // "three" is still unchecked
    // After B's press, leaves 1 and 2 are checked, in ascending order.
    EXPECT_EQ(Checked(), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_spy->count(), 1);

    // "three" was the last unchecked leaf under A, so A turns checked.
    PressCheckIcon(m_tree.get(), Node("three"));
    EXPECT_EQ(State("A"), Qt::Checked);

    // Pressing a checked node unchecks it and its whole subtree.
    PressCheckIcon(m_tree.get(), Node("A")); // checked becomes unchecked, all the way down
    for (const char *n : {"A", "B", "one", "two", "three"})
        EXPECT_EQ(State(n), Qt::Unchecked) << n;
    EXPECT_TRUE(Checked().empty());
    EXPECT_EQ(m_spy->count(), 3);

    // The count is not checked here; only the derived states of the ancestors are.
    PressCheckIcon(m_tree.get(), Node("one"));
    EXPECT_EQ(State("B"), Qt::PartiallyChecked);
    EXPECT_EQ(State("A"), Qt::PartiallyChecked); // a partly checked child makes a partly parent
}

// Tests that neither a left click on the caption nor a right click on the icon changes a state,
// and that a check with no effect on the leaves sends nothing.
TEST_F(CheckStateTreeTest, OnlyAPressOnTheIconTogglesAndOnlyAChangedSetNotifies) {
    // On the caption: the node becomes current, nothing is checked.
    const QRect caption = m_tree->visualRect(Node("three"));
    // 60 pixels right of the row's left edge lies on the caption, away from the icon.
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {},
                      QPoint(caption.left() + 60, caption.center().y()));
    EXPECT_EQ(State("three"), Qt::Unchecked);
    // The click on the caption still moves the current index.
    EXPECT_EQ(m_tree->currentIndex(), Node("three"));
    // The right button on the icon does nothing either.
    QTest::mouseClick(m_tree->viewport(), Qt::RightButton, {},
                      m_tree->CheckIconRect(Node("three")).center());
    // "three" stays unchecked after the right click, as after the click on the caption.
    EXPECT_EQ(State("three"), Qt::Unchecked);

    // A heading without leaves takes its state, but the set does not change.
    PressCheckIcon(m_tree.get(), Node("C"));
    // C has no leaves, so its own state is the only thing that changes.
    EXPECT_EQ(State("C"), Qt::Checked);
    // No leaf number changed, so CheckedChanged was not sent.
    EXPECT_EQ(m_spy->count(), 0);
}

// Covers three other ways to toggle: the Space key, a double click through the window, and setData
// with the check-state role.
TEST_F(CheckStateTreeTest, SpaceTogglesTheCurrentNodeAndADoubleClickIsTwoPresses) {
    // The tree needs keyboard focus for the Space key to reach it.
    m_tree->setFocus();
    // D is made current; Space then acts on it.
    m_tree->setCurrentIndex(Node("D"));
    QTest::keyClick(m_tree.get(), Qt::Key_Space);
    // Pressing D, which was unchecked, checks its only leaf, "four".
    EXPECT_EQ(State("four"), Qt::Checked);
    EXPECT_EQ(m_spy->count(), 1);

    // Through the window, as the window system sends it: press, release, press, double
    // click, release.
    const QPoint icon =
        m_tree->viewport()->mapTo(m_tree.get(), m_tree->CheckIconRect(Node("two")).center());
    // The double click goes to the window handle with a point mapped into the tree's coordinates,
    // since the tree is itself the window; QTest sends it as two presses.
    QTest::mouseDClick(m_tree->windowHandle(), Qt::LeftButton, {}, icon);
    // "two" was unchecked, so the first press checks it and the second unchecks it.
    EXPECT_EQ(State("two"), Qt::Unchecked); // checked by the first press, unchecked by the second
    // Each of the two presses changed the set, so there were two more notifications, three in all.
    EXPECT_EQ(m_spy->count(), 3);

    // The accessibility toggle writes a check state through the model: the same rules.
    EXPECT_TRUE(m_tree->Model()->setData(Node("B"), Qt::Checked, Qt::CheckStateRole));
    // "four" was checked by Space and stays so; 1 and 2 come from B.
    EXPECT_EQ(Checked(), (std::vector<int>{1, 2, 4}));
}

TEST_F(CheckStateTreeTest, RecaptionKeepsChecksAndTheNodesItIsNotGivenATextFor) {
    // Bit 2 is leaf "two".
    m_tree->Model()->LoadChecks(std::bitset<8>(0b00100));
    // The function returns an empty caption for headings, which keeps their old captions, and
    // "leaf N" for each leaf.
    m_tree->Model()->Recaption([](const TSetNodeData &node) {
        return node.IsHeading() ? QString() : QStringLiteral("leaf %1").arg(node.Number);
    });
    // B still carries its old caption, since it was given no new one.
    EXPECT_TRUE(Node("B").isValid());
    // The leaf once named "two" keeps its check under its new caption.
    EXPECT_EQ(m_tree->Model()->State(Node("leaf 2")), Qt::Checked);
    // The accessible text follows the new caption.
    EXPECT_EQ(Node("leaf 2").data(Qt::AccessibleTextRole).toString(), QStringLiteral("leaf 2"));
}

// ---------------------------------------------------------------------------------------
// General panel

TEST_F(FilterPanelTest, NumberFieldTakesDigitsOnlyAndExcludesTheTitle) {
    // The card browser's general panel, hosted over the card filters.
    auto *panel = Host<TfrDeckCardsGeneralFilter>();
    QLineEdit *title = Named<QLineEdit>(panel, QMsg(144));
    QLineEdit *number = Named<QLineEdit>(panel, QMsg(145));
    ASSERT_TRUE(title && number);

    // Three characters typed: three changes, each one written and notified.
    Type(title, "gho");
    EXPECT_EQ(Filters().Title.Text(), "gho");
    EXPECT_EQ(Notified(), 3);

    // The validator drops "x"; "1" and "2" each change the field, so there are two notifications,
    // and typing the number also empties the title.
    Type(number, "1x2");
    EXPECT_EQ(number->text(), QStringLiteral("12")); // the letter is refused
    EXPECT_EQ(Filters().Number.Number, 12);
    EXPECT_TRUE(title->text().isEmpty());
    EXPECT_EQ(Filters().Title.Text(), "");
    EXPECT_EQ(Notified(), 2);

    // Two Backspaces empty the field; an empty number field means no number filter, stored as -1.
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(Filters().Number.Number, -1); // empty: inactive
    EXPECT_FALSE(Filters().Number.IsActive());

    // Eleven nines do not fit an int, so the member falls back to -1, as with an empty field.
    TypeOver(number, "99999999999"); // not an integer any more
    EXPECT_EQ(Filters().Number.Number, -1);
    TypeOver(number, "7");
    EXPECT_EQ(Filters().Number.Number, 7);
    // Clears the notifications of the two TypeOver calls, so the count below covers only the
    // title.
    Notified();

    // Typing into the title clears the number field; both members change, yet one notification is
    // sent.
    Type(title, "a"); // typing a title empties the number: all numbers again
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_EQ(Filters().Number.Number, -1);
    EXPECT_EQ(Filters().Title.Text(), "a");
    EXPECT_EQ(Notified(), 1);
}

// The title search both general panels share: the same controls, each over its own filters.
TEST_F(FilterPanelTest, BothGeneralPanelsSearchTitleAndNumberOverTheirOwnFilters) {
    // Each case names the panel, builds it over one set of filters, and points to the members it
    // must write and to a title member it must leave alone.
    struct TCase {
        const char *Name;
        std::function<TfrCustomFilter *()> Make;
        TCardFilterTitle *Title;
        TCardFilterNumber *Number;
        TCardFilterTitle *Untouched;
    };
    // The card panel writes the card filters and leaves the story title untouched; the story panel
    // does the reverse.
    const TCase cases[] = {
        {"card", [this] { return Host<TfrDeckCardsGeneralFilter>(); }, &Filters().Title,
         &Filters().Number, &StoryFilters().Title},
        {"story", [this] { return HostOver<TfrStoryCardsGeneralFilter>(StoryFilters()); },
         &StoryFilters().Title, &StoryFilters().Number, &Filters().Title},
    };
    // Both filter sets are reset, so the second case does not see the first case's title or
    // number.
    for (const TCase &c : cases) {
        Filters().ResetAll();
        StoryFilters().ResetAll();
        // Building the panel replaces the previous case's host widget and spy, so Notified counts
        // only this panel.
        TfrCustomFilter *panel = c.Make();
        QLineEdit *title = Named<QLineEdit>(panel, QMsg(144));
        QLineEdit *number = Named<QLineEdit>(panel, QMsg(145));
        Type(title, "gho");
        EXPECT_EQ(c.Title->Text(), "gho") << c.Name;
        EXPECT_EQ(c.Untouched->Text(), "") << c.Name;
        Type(number, "12");
        EXPECT_EQ(c.Number->Number, 12) << c.Name;
        EXPECT_TRUE(title->text().isEmpty()) << c.Name;
        EXPECT_EQ(c.Title->Text(), "") << c.Name;
        // Three notifications for "gho" and two for "12".
        EXPECT_EQ(Notified(), 5) << c.Name;
        // The "from the start" switch, pressed once, then again: one change only.
        QAbstractButton *start = Named<QAbstractButton>(panel, QMsg(151));
        // The first press selects "from the start"; the second press, on the choice now current,
        // does nothing.
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_EQ(c.Title->Position, TTitlePosition::tpStart) << c.Name;
        EXPECT_EQ(Notified(), 1) << c.Name;
        // Settings changed elsewhere show without writing or notifying.
        c.Number->Number = -1;
        c.Title->SetText("crypt");
        // LoadFromSettings shows the members in the controls without writing them back or
        // notifying.
        panel->LoadFromSettings();
        EXPECT_EQ(title->text(), QStringLiteral("crypt")) << c.Name;
        // A number of -1 is shown as an empty field.
        EXPECT_TRUE(number->text().isEmpty()) << c.Name;
        EXPECT_TRUE(start->isChecked()) << c.Name;
        EXPECT_EQ(Notified(), 0) << c.Name;
    }
}

// The sets panels share their boxes: the card panel adds the three premium exclusions.
TEST_F(FilterPanelTest, BothSetsPanelsHaveTheCommonBoxesOverTheirOwnFilters) {
    // The boxes are compared by object name, in the order findChildren returns them.
    const QStringList common = {"CBErrated", "CBRestricted", "CBReedited", "CBTournamentLegal",
                                "CBExcludePromo"};
    const QStringList premium = {"CBExcludeDuplicatePremium", "CBExcludeReeditedPremium",
                                 "CBExcludeAllPremium"};
    // Lists the object names of every check box under a panel.
    const auto boxes = [](TfrCustomFilter *panel) {
        QStringList names;
        for (QCheckBox *b : panel->findChildren<QCheckBox *>())
            names << b->objectName();
        return names;
    };
    // The card panel has the five common boxes followed by the three premium exclusions.
    EXPECT_EQ(boxes(Host<TfrDeckCardsSetsFilter>()), common + premium);
    // Hosting the story panel replaces the card panel and the spy, so the count below is the story
    // panel's.
    TfrCustomFilter *story = HostOver<TfrStoryCardsSetsFilter>(StoryFilters());
    EXPECT_EQ(boxes(story), common);
    // A box writes the story filters, not the card filters.
    QTest::mouseClick(Named<QCheckBox>(story, QMsg(184)), Qt::LeftButton);
    EXPECT_TRUE(StoryFilters().TournamentLegal.Enabled);
    EXPECT_FALSE(Filters().TournamentLegal.Enabled);
    EXPECT_EQ(Notified(), 1);
}

TEST_F(FilterPanelTest, TitlePositionAndUniquenessButtonsShowTheCurrentChoice) {
    // After ResetAll the title search is "anywhere", which the first checks confirm.
    auto *panel = Host<TfrDeckCardsGeneralFilter>();
    auto *start = Named<TGlyphButton>(panel, QMsg(151));
    auto *anywhere = Named<TGlyphButton>(panel, QMsg(152));
    ASSERT_TRUE(start && anywhere);
    ASSERT_TRUE(Filters().Title.Anywhere());
    EXPECT_TRUE(anywhere->isChecked());
    EXPECT_FALSE(start->isChecked());

    // Pressing the button already chosen keeps it checked and sends nothing.
    QTest::mouseClick(anywhere, Qt::LeftButton); // the current one: nothing happens
    EXPECT_TRUE(anywhere->isChecked());
    EXPECT_EQ(Notified(), 0);
    // Choosing "from the start" checks its button and unchecks "anywhere", like a pair of radio
    // buttons.
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(Filters().Title.Position, TTitlePosition::tpStart);
    EXPECT_TRUE(start->isChecked());
    EXPECT_FALSE(anywhere->isChecked());
    EXPECT_EQ(Notified(), 1);

    // Each case pairs the message that names a uniqueness button with the value the button writes.
    struct TCase {
        int Hint;
        uint8_t Unicity;
    };
    // ufOff comes last, so the loop also goes from a filtering value back to no filter.
    const TCase cases[] = {{155, TUnicityFilter::ufUniqueOnly},
                           {154, TUnicityFilter::ufNonUniqueOnly},
                           {153, TUnicityFilter::ufOff}};
    // For each button: one press writes its value and notifies once, a second press does nothing,
    // and only that button is then checked.
    for (const TCase &c : cases) {
        auto *button = Named<TGlyphButton>(panel, QMsg(c.Hint));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(Filters().Unicity.Unicity, c.Unicity) << c.Hint;
        EXPECT_EQ(Notified(), 1) << c.Hint;
        QTest::mouseClick(button, Qt::LeftButton); // again: nothing
        EXPECT_EQ(Notified(), 0) << c.Hint;
        // Of the three buttons, only the one just pressed is checked.
        for (const TCase &other : cases)
            EXPECT_EQ(Named<TGlyphButton>(panel, QMsg(other.Hint))->isChecked(),
                      other.Hint == c.Hint)
                << c.Hint << " " << other.Hint;
    }
}

TEST_F(FilterPanelTest, FactionAndTypeButtonsToggleTheirBitsAndTheAllButtonsEmptyTheSets) {
    auto *panel = Host<TfrDeckCardsGeneralFilter>();
    // Faction buttons are found by names that stay the same in the French interface.
    auto *agency = Named<TGlyphButton>(panel, "Agency");
    auto *hastur = Named<TGlyphButton>(panel, "Hastur");
    ASSERT_TRUE(agency && hastur);
    QTest::mouseClick(agency, Qt::LeftButton);
    QTest::mouseClick(hastur, Qt::LeftButton);
    // Each faction is one bit of the set at its TFaction position; two presses set two bits.
    EXPECT_EQ(Filters().Faction.Factions.to_ulong(),
              (1ul << TFaction::fcAgency) | (1ul << TFaction::fcHastur));
    EXPECT_TRUE(agency->isChecked());
    EXPECT_EQ(Notified(), 2);
    // A second press on Hastur clears its bit.
    QTest::mouseClick(hastur, Qt::LeftButton);
    EXPECT_FALSE(Filters().Faction.Factions.test(TFaction::fcHastur));
    // Set again, so the "all" button below has two bits to clear.
    QTest::mouseClick(hastur, Qt::LeftButton);

    // The button named by QMsg(156) clears every faction bit at once.
    QTest::mouseClick(Named<TGlyphButton>(panel, QMsg(156)), Qt::LeftButton);
    EXPECT_TRUE(Filters().Faction.Factions.none());
    EXPECT_FALSE(agency->isChecked()); // back to the "off" picture
    EXPECT_FALSE(hastur->isChecked());
    // Clears the spy before the type buttons are counted.
    Notified();

    // Types, captioned in the interface language.
    auto *character = Named<TFlatButton>(panel, "Personnage");
    auto *conspiracy = Named<TFlatButton>(panel, "Conspiration");
    ASSERT_TRUE(character && conspiracy);
    QTest::mouseClick(character, Qt::LeftButton);
    QTest::mouseClick(conspiracy, Qt::LeftButton);
    EXPECT_EQ(Filters().MainType.Types.to_ulong(),
              (1ul << TCardType::ctCharacter) | (1ul << TCardType::ctConspiracy));
    EXPECT_EQ(Notified(), 2);
    // The button named by QMsg(157) clears every type bit; one notification, whatever the number
    // of bits cleared.
    QTest::mouseClick(Named<TGlyphButton>(panel, QMsg(157)), Qt::LeftButton);
    EXPECT_TRUE(Filters().MainType.Types.none());
    EXPECT_FALSE(character->isChecked());
    EXPECT_EQ(Notified(), 1);
}

TEST_F(FilterPanelTest, SubtypeAndKeywordListsSetTheirOrdinals) {
    auto *panel = Host<TfrDeckCardsGeneralFilter>();
    // Each case names a list, the entry to choose, a reader of the member it writes, and the value
    // expected.
    struct TCase {
        QString Name;
        QString Entry;
        std::function<int()> Member;
        int Expected;
    };
    // The second list of each pair is named with " +" after the first list's name; the unary plus
    // in each reader turns the member into an int for the comparison.
    const TCase cases[] = {
        {QMsg(149), ToQ(SubtypeDisplayName(25)), [&] { return +Filters().SubType1.SubType; }, 25},
        {QMsg(149) + " +", ToQ(SubtypeDisplayName(74)), [&] { return +Filters().SubType2.SubType; },
         74},
        {QMsg(150), "Fast", [&] { return +Filters().Keyword1.Keyword; }, KeywordIndex("Fast")},
        {QMsg(150) + " +", "Willpower", [&] { return +Filters().Keyword2.Keyword; }, 13},
    };
    // Each list is set to its entry, then back to the empty entry, which writes 0.
    for (const TCase &c : cases) {
        QComboBox *list = Named<QComboBox>(panel, c.Name);
        ASSERT_TRUE(list) << c.Name.toStdString();
        Choose(list, c.Entry);
        EXPECT_EQ(c.Member(), c.Expected) << c.Name.toStdString();
        Choose(list, QString());
        EXPECT_EQ(c.Member(), 0) << c.Name.toStdString();
    }
}

TEST_F(FilterPanelTest, LoadingFromTheSettingsShowsTheMembersWithoutWritingOrNotifying) {
    auto *panel = Host<TfrDeckCardsGeneralFilter>();
    // The filter holds Latin-1 text: "\xE9" is the byte for é.
    Filters().Title.SetText("Ab\xE9");
    Filters().Title.Position = TTitlePosition::tpStart;
    // A number of 0 is below 1, so the field is left empty while the member keeps 0.
    Filters().Number.Number = 0; // not shown: below 1
    // ufNonUniqueOnly is written by the button named QMsg(154), checked below.
    Filters().Unicity.Unicity = TUnicityFilter::ufNonUniqueOnly;
    Filters().Faction.Factions.set(TFaction::fcNeutral);
    Filters().Keyword2.Keyword = 4;
    // One load, after every member has been written.
    panel->LoadFromSettings();
    EXPECT_EQ(Notified(), 0);
    EXPECT_EQ(Named<QLineEdit>(panel, QMsg(145))->text(), QString());
    EXPECT_EQ(Filters().Number.Number, 0);
    // The Latin-1 byte is shown as the Unicode character é in the field.
    EXPECT_EQ(Named<QLineEdit>(panel, QMsg(144))->text(), QString::fromUtf8("Ab\u00E9"));
    EXPECT_EQ(Filters().Title.Text(), "Ab\xE9");
    EXPECT_TRUE(Named<TGlyphButton>(panel, QMsg(151))->isChecked());
    EXPECT_TRUE(Named<TGlyphButton>(panel, QMsg(154))->isChecked());
    EXPECT_TRUE(Named<TGlyphButton>(panel, "Neutral")->isChecked());
    EXPECT_EQ(Named<QComboBox>(panel, QMsg(150) + " +")->currentText(), ToQ(KeywordName(4)));

    // 42 is at least 1, so the field now shows it.
    Filters().Number.Number = 42;
    panel->LoadFromSettings();
    EXPECT_EQ(Named<QLineEdit>(panel, QMsg(145))->text(), QStringLiteral("42"));
    // Unlike typing a number, showing one from the settings leaves the title as it was.
    EXPECT_EQ(Filters().Title.Text(), "Ab\xE9"); // the number shown did not empty the title
    EXPECT_EQ(Notified(), 0);
}

// ---------------------------------------------------------------------------------------
// Attributes panel

TEST_F(FilterPanelTest, OperatorListsShowTheNumberFieldOnlyForComparisons) {
    // Each attribute row has a list of operators and a number field, both under the same
    // accessible name; Named tells them apart by type.
    auto *panel = Host<TfrDeckCardsAttributesFilter>();
    QComboBox *cost = Named<QComboBox>(panel, QMsg(164));
    QSpinBox *costValue = Named<QSpinBox>(panel, QMsg(164));
    ASSERT_TRUE(cost && costValue);
    // With no operator chosen, the number field is hidden.
    EXPECT_FALSE(costValue->isVisible());

    // A comparison operator shows the field.
    Choose(cost, " >=");
    EXPECT_TRUE(costValue->isVisible());
    EXPECT_EQ(Filters().Cost.Operator, TAttributeOperator::aoAtLeast);
    EXPECT_EQ(Notified(), 1);
    TypeOver(costValue, "5");
    EXPECT_EQ(Filters().Cost.Value, 5);
    // At least one: selecting and typing may change the value more than once.
    EXPECT_GE(Notified(), 1);
    // "25" is more than the maximum of 20 for this row; the member stays within it.
    TypeOver(costValue, "25"); // beyond the range: the field keeps its maximum
    EXPECT_LE(Filters().Cost.Value, 20);
    // Back to 5, so the kept value checked below is 5.
    TypeOver(costValue, "5");

    // " = X" compares with no number, so the field hides again.
    Choose(cost, " = X");
    EXPECT_FALSE(costValue->isVisible());
    EXPECT_EQ(Filters().Cost.Operator, TAttributeOperator::aoIsX);

    // The empty entry turns the filter off without resetting the value.
    Choose(cost, "");
    EXPECT_FALSE(costValue->isVisible());
    EXPECT_FALSE(Filters().Cost.IsActive());
    EXPECT_EQ(Filters().Cost.Value, 5); // kept for the next comparison

    // Which rows offer " = X", and each row's range.
    struct TRow {
        int Message;
        bool WithIsX;
        int Max;
    };
    // Only the first two rows offer " = X"; the other maxima are 5 or 10.
    const TRow rows[] = {{164, true, 20}, {165, true, 20}, {166, false, 5},  {167, false, 5},
                         {168, false, 5}, {169, false, 5}, {171, false, 10}, {172, false, 5}};
    for (const TRow &r : rows) {
        QComboBox *list = Named<QComboBox>(panel, QMsg(r.Message));
        ASSERT_TRUE(list) << r.Message;
        // Four comparison entries plus the empty entry make 5 entries with " = X" and 4 without.
        EXPECT_EQ(list->count(), r.WithIsX ? 5 : 4) << r.Message;
        EXPECT_EQ(list->findText(" = X") >= 0, r.WithIsX) << r.Message;
        EXPECT_EQ(Named<QSpinBox>(panel, QMsg(r.Message))->maximum(), r.Max) << r.Message;
    }
}

TEST_F(FilterPanelTest, ResourceAndStoryIconListsFollowTheMembersAndTheLanguage) {
    // Two lists of the attributes panel that show text instead of numbers.
    auto *panel = Host<TfrDeckCardsAttributesFilter>();
    QComboBox *transient = Named<QComboBox>(panel, QMsg(170));
    QComboBox *icons = Named<QComboBox>(panel, QMsg(173));
    ASSERT_TRUE(transient && icons);
    // QMsg(175) is the entry that writes rmTransient, as the check after it shows.
    Choose(transient, QMsg(175));
    EXPECT_EQ(Filters().Transient.Mode, TResourceMode::rmTransient);
    // The story icons list writes its entry's text into the member.
    Choose(icons, "TCA");
    EXPECT_EQ(Filters().StoryIcons.StoryIcons, "TCA");
    EXPECT_EQ(Notified(), 2);

    // Switching the language changes no member; ApplyLanguage then recaptions the panel.
    SetInterfaceLanguage(LANG_ENGLISH);
    panel->ApplyLanguage();
    EXPECT_EQ(transient->currentText(), QStringLiteral("Transient resource"));
    // Entry 3 is the one rmZoog selects, as LoadFromSettings shows below.
    EXPECT_EQ(transient->itemText(3), QStringLiteral("Zoog resource"));
    // The same list is now found under its English name.
    EXPECT_EQ(Named<QComboBox>(panel, QStringLiteral("Story icons")), icons);
    EXPECT_EQ(Notified(), 0);

    // A value that no entry shows.
    Filters().StoryIcons.StoryIcons = "XYZ"; // not an entry: the empty one is shown
    Filters().Transient.Mode = TResourceMode::rmZoog;
    Filters().Steadfast.Operator = TAttributeOperator::aoAtMost;
    Filters().Steadfast.Value = 3;
    panel->LoadFromSettings();
    // The empty entry, index 0, is shown for the unknown value, while the member keeps "XYZ".
    EXPECT_EQ(icons->currentIndex(), 0);
    EXPECT_EQ(Filters().StoryIcons.StoryIcons, "XYZ");
    EXPECT_EQ(transient->currentIndex(), 3);
    EXPECT_EQ(Named<QComboBox>(panel, QStringLiteral("Steadfast"))->currentText(), " <=");
    QSpinBox *steadfast = Named<QSpinBox>(panel, QStringLiteral("Steadfast"));
    // The comparison loaded from the settings shows the number field, with the value 3.
    EXPECT_TRUE(steadfast->isVisible());
    EXPECT_EQ(steadfast->value(), 3);
    EXPECT_EQ(Notified(), 0);
}

// ---------------------------------------------------------------------------------------
// Texts panel

TEST_F(FilterPanelTest, TextFieldsRarityAndOwnedQuantityWriteTheirMembers) {
    // The texts panel: four free-text fields, a rarity list and an owned-quantity row.
    auto *panel = Host<TfrDeckCardsTextsFilter>();
    struct TCase {
        int Message;
        const TCardFilterText *Filter;
    };
    // Each case pairs the message naming a field with the member it writes.
    const TCase cases[] = {{158, &Filters().GameText},
                           {159, &Filters().Flavor},
                           {160, &Filters().InfoText},
                           {161, &Filters().Illustrator}};
    for (const TCase &c : cases) {
        QLineEdit *field = Named<QLineEdit>(panel, QMsg(c.Message));
        ASSERT_TRUE(field) << c.Message;
        // Three characters typed, two of them accented.
        Type(field, QString::fromUtf8("\u00E9t\u00E9"));
        // The member holds the text in Latin-1, one byte per character.
        EXPECT_EQ(c.Filter->Text(), "\xE9t\xE9") << c.Message;
        // The folded text kept for searching is the one FoldForSearch gives for the same text.
        EXPECT_EQ(c.Filter->FoldedText(), FoldForSearch("\xE9t\xE9")) << c.Message;
        EXPECT_EQ(Notified(), 3) << c.Message;
    }

    QComboBox *rarity = Named<QComboBox>(panel, QMsg(162));
    ASSERT_TRUE(rarity);
    // Nine entries, and the story rarity is not one of them.
    EXPECT_EQ(rarity->count(), 9);
    EXPECT_LT(rarity->findText(ToQ(RarityName(TRarity::rtStory, LANG_FRENCH))), 0);
    Choose(rarity, ToQ(RarityName(TRarity::rtYithian, LANG_FRENCH)));
    EXPECT_EQ(Filters().Rarity.Rarity, TRarity::rtYithian);
    Choose(rarity, ToQ(RarityName(TRarity::rtUncommon, LANG_FRENCH)));
    EXPECT_EQ(Filters().Rarity.Rarity, TRarity::rtUncommon);
    // Switching to English recaptions the list through ApplyLanguage.
    SetInterfaceLanguage(LANG_ENGLISH);
    panel->ApplyLanguage();
    // The entry chosen before the switch stays chosen under its English caption.
    EXPECT_EQ(rarity->currentText(), QStringLiteral("Uncommon")); // the choice stays
    EXPECT_EQ(Filters().Rarity.Rarity, TRarity::rtUncommon);

    // Found by its English name because the language was switched above.
    QComboBox *owned = Named<QComboBox>(panel, QStringLiteral("Quantity owned"));
    QSpinBox *ownedValue = Named<QSpinBox>(panel, QStringLiteral("Quantity owned"));
    ASSERT_TRUE(owned && ownedValue);
    // This row offers no " = X".
    EXPECT_LT(owned->findText(" = X"), 0);
    Choose(owned, " =");
    // 1234 fits within the maximum of 9999.
    TypeOver(ownedValue, "1234");
    EXPECT_EQ(Filters().OwnedQuantity.Operator, TAttributeOperator::aoEqual);
    EXPECT_EQ(Filters().OwnedQuantity.Value, 1234);
    EXPECT_EQ(ownedValue->maximum(), 9999);
}

// ---------------------------------------------------------------------------------------
// Sets panel

TEST_F(FilterPanelTest, PremiumExclusionsExcludeOneAnotherAndALabelClickTogglesItsBox) {
    // The three premium exclusions act like radio buttons that can all be off; the other boxes act
    // alone.
    auto *panel = Host<TfrDeckCardsSetsFilter>();
    QCheckBox *all = Named<QCheckBox>(panel, QMsg(186));
    QCheckBox *duplicated = Named<QCheckBox>(panel, QMsg(187));
    QCheckBox *reedited = Named<QCheckBox>(panel, QMsg(188));
    ASSERT_TRUE(all && duplicated && reedited);

    // A click on the middle of the box's text, right of the box itself.
    auto clickLabel = [](QCheckBox *box) {
        const QStyle *style = box->style();
        const int x = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                      box->fontMetrics().horizontalAdvance(box->text()) / 2;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
    };
    // A click on the box itself.
    auto clickBox = [](QCheckBox *box) {
        // Half the indicator width plus one pixel lies inside the box.
        const int x = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) / 2 + 1;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
    };
    // A click on the text toggles the box as well.
    clickLabel(all);
    EXPECT_TRUE(all->isChecked());
    EXPECT_TRUE(Filters().ExcludeAllPremium.Enabled);
    EXPECT_EQ(Notified(), 1);

    // Checking one exclusion unchecks the one checked before.
    clickBox(duplicated);
    EXPECT_TRUE(Filters().ExcludeDuplicatePremium.Enabled);
    EXPECT_FALSE(Filters().ExcludeAllPremium.Enabled);
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(Notified(), 1); // one notification for the three changes

    // Checking "reedited" unchecks "duplicated" in the same way.
    clickBox(reedited);
    EXPECT_TRUE(Filters().ExcludeReeditedPremium.Enabled);
    EXPECT_FALSE(Filters().ExcludeDuplicatePremium.Enabled);
    EXPECT_FALSE(duplicated->isChecked());

    struct TCase {
        QString Name;
        const TCardFilterSwitch *Filter;
    };
    // The other boxes, each paired with the member it switches; one is found under a literal name.
    const TCase others[] = {{QMsg(181), &Filters().Errated},
                            {QStringLiteral("Restriction"), &Filters().Restricted},
                            {QMsg(182), &Filters().Reedited},
                            {QMsg(184), &Filters().TournamentLegal},
                            {QMsg(185), &Filters().ExcludePromo}};
    // Each box is checked by a click on its text, then unchecked by a click on the box.
    for (const TCase &c : others) {
        QCheckBox *box = Named<QCheckBox>(panel, c.Name);
        ASSERT_TRUE(box) << c.Name.toStdString();
        clickLabel(box);
        EXPECT_TRUE(c.Filter->Enabled) << c.Name.toStdString();
        clickBox(box);
        EXPECT_FALSE(c.Filter->Enabled) << c.Name.toStdString();
    }
    EXPECT_TRUE(Filters().ExcludeReeditedPremium.Enabled); // untouched by the others
}

TEST_F(FilterPanelTest, SetsTreeEditsTheSelectionOfTheSixtyEightSets) {
    // The sets panel's tree, over the set selection of the card filters.
    auto *panel = Host<TfrDeckCardsSetsFilter>();
    auto *tree = Named<TCheckStateTree>(panel, QMsg(179));
    ASSERT_TRUE(tree);
    // The two top-level nodes, one for the CCG sets and one for the LCG sets, found by their
    // captions.
    const QModelIndex ccg = FindNode(tree->model(), QMsg(177));
    const QModelIndex lcg = FindNode(tree->model(), QMsg(178));
    ASSERT_TRUE(ccg.isValid() && lcg.isValid());
    // Only the LCG node is expanded when the panel opens.
    EXPECT_TRUE(tree->isExpanded(lcg));
    EXPECT_FALSE(tree->isExpanded(ccg));
    EXPECT_EQ(tree->Model()->State(ccg), Qt::Checked); // all sets selected

    // Pressing the checked CCG node unchecks every CCG set, which leaves sets 13 to SetCount - 1.
    PressCheckIcon(tree, ccg);
    // The selection expected after the press: the LCG sets only.
    TCardFilterSets::TSetBits lcgSets;
    for (int s = 13; s < SetCount; ++s)
        lcgSets.set(s);
    EXPECT_EQ(Filters().Sets.Sets, lcgSets);
    EXPECT_EQ(tree->Model()->State(ccg), Qt::Unchecked);
    EXPECT_EQ(tree->Model()->State(lcg), Qt::Checked);
    EXPECT_EQ(Notified(), 1);

    // A cycle made partly checked, then checked again as a whole.
    const QModelIndex cycle = FindNode(tree->model(), "Dreamlands cycle");
    // Expanded so that the sets under the cycle can be pressed.
    tree->expand(cycle);
    // Set 24 is under the cycle; unchecking it makes the cycle and the LCG node partly checked.
    PressCheckIcon(tree, FindNode(tree->model(), ToQ(SetTable[24].Name)));
    EXPECT_FALSE(Filters().Sets.Sets.test(24));
    EXPECT_EQ(tree->Model()->State(cycle), Qt::PartiallyChecked);
    EXPECT_EQ(tree->Model()->State(lcg), Qt::PartiallyChecked);
    // Pressing the partly checked cycle checks all its sets again, 22 to 27.
    PressCheckIcon(tree, cycle);
    for (int s = 22; s <= 27; ++s)
        EXPECT_TRUE(Filters().Sets.Sets.test(s)) << s;
    // Every LCG set is checked again, so the LCG node is checked.
    EXPECT_EQ(tree->Model()->State(lcg), Qt::Checked);
    // Two notifications: the set unchecked, then the cycle checked.
    EXPECT_EQ(Notified(), 2);

    // Unchecking everything gives the empty selection: the filter shows every card.
    PressCheckIcon(tree, lcg);
    EXPECT_TRUE(Filters().Sets.Sets.none());
    // An empty selection means no sets filter.
    EXPECT_FALSE(Filters().Sets.IsActive());
}

TEST_F(FilterPanelTest, SetsTreeHoldsEverySetOnceUnderItsBlockOrCycle) {
    // Looks at the whole tree, headings and leaves.
    auto *panel = Host<TfrDeckCardsSetsFilter>();
    auto *tree = panel->findChild<TCheckStateTree *>();
    ASSERT_TRUE(tree);
    // The tester checks the model's structure for consistency while the walk reads it.
    QAbstractItemModelTester tester(tree->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A multiset, so a set placed twice would be counted twice.
    std::multiset<int> leaves;
    // Headings are walked into; each leaf adds its set number.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < tree->model()->rowCount(parent); ++r) {
            const QModelIndex i = tree->model()->index(r, 0, parent);
            if (tree->Model()->NodeData(i).IsHeading())
                walk(i);
            else
                leaves.insert(tree->Model()->NodeData(i).Number);
        }
    };
    walk({});
    // The leaf count must equal SetCount before each number is checked once.
    ASSERT_EQ(leaves.size(), static_cast<size_t>(SetCount));
    // Each set number from 0 to SetCount - 1 appears exactly once.
    for (int s = 0; s < SetCount; ++s)
        EXPECT_EQ(leaves.count(s), 1u) << s;
    const QModelIndex arkham = FindNode(tree->model(), "Arkham block");
    // The Arkham block holds four sets and sits under the CCG node.
    EXPECT_EQ(tree->model()->rowCount(arkham), 4);
    EXPECT_EQ(arkham.parent(), FindNode(tree->model(), QMsg(177)));
    // The last set sits directly under the LCG node.
    EXPECT_EQ(FindNode(tree->model(), ToQ(SetTable[67].Name)).parent(),
              FindNode(tree->model(), QMsg(178)));

    // Switching to English recaptions the nodes without rebuilding the selection.
    SetInterfaceLanguage(LANG_ENGLISH);
    panel->ApplyLanguage();
    EXPECT_TRUE(FindNode(tree->model(), "LCG cards (white borders)").isValid());
    EXPECT_TRUE(FindNode(tree->model(), "Arkham block").isValid());
}

// ---------------------------------------------------------------------------------------
// Capabilities panel

TEST_F(FilterPanelTest, AbilitiesTreeSwitchAndResetEditTheAbilities) {
    // The abilities panel: a tree of categories and abilities, an any/all switch and a reset
    // button.
    auto *panel = Host<TfrDeckCardsAbilitiesFilter>();
    auto *tree = Named<TCheckStateTree>(panel, QMsg(136));
    auto *orButton = Named<TGlyphButton>(panel, QMsg(191));
    auto *andButton = Named<TGlyphButton>(panel, QMsg(192));
    auto *reset = Named<TGlyphButton>(panel, QMsg(193));
    ASSERT_TRUE(tree && orButton && andButton && reset);
    // The tester checks every change the presses below make to the model.
    QAbstractItemModelTester tester(tree->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // "Any" is the starting choice of the switch.
    EXPECT_TRUE(orButton->isChecked());

    // Category 1, found by its French caption.
    const QModelIndex cost = FindNode(tree->model(), ToQ(AbilityCategoryName(1, LANG_FRENCH)));
    ASSERT_TRUE(cost.isValid());
    // Pressing the category checks every ability in it.
    PressCheckIcon(tree, cost);
    // The four abilities of category 1, looked up by code.
    TAbilitySet expected;
    for (const char *code :
         {"CostIncrease", "CostReduction", "PreventCostReduction", "CostNoMatch"})
        expected.set(AbilityIndex(code));
    EXPECT_EQ(Filters().Abilities.Abilities, expected);
    EXPECT_EQ(Notified(), 1);

    // Pressing the choice already current sends nothing.
    QTest::mouseClick(orButton, Qt::LeftButton); // the current one: nothing
    EXPECT_EQ(Notified(), 0);
    QTest::mouseClick(andButton, Qt::LeftButton);
    EXPECT_EQ(Filters().Abilities.MatchAll, TAbilitiesMatch::amAll);
    EXPECT_TRUE(andButton->isChecked());
    EXPECT_FALSE(orButton->isChecked());
    EXPECT_EQ(Notified(), 1);

    // Reset clears the abilities but leaves the any/all switch as it was.
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_TRUE(Filters().Abilities.Abilities.none());
    EXPECT_EQ(Filters().Abilities.MatchAll, TAbilitiesMatch::amAll); // the switch stays
    // The node is found again by caption after the reset.
    const QModelIndex costAfter = FindNode(tree->model(), ToQ(AbilityCategoryName(1, LANG_FRENCH)));
    EXPECT_EQ(tree->Model()->State(costAfter), Qt::Unchecked);
    // The reset sends one notification.
    EXPECT_EQ(Notified(), 1);

    // A language change recaptions every node and keeps the checks.
    PressCheckIcon(tree, FindNode(tree->model(), ToQ(AbilityDescription(13, LANG_FRENCH))));
    SetInterfaceLanguage(LANG_ENGLISH);
    panel->ApplyLanguage();
    // Found again by its English description.
    const QModelIndex gain = FindNode(tree->model(), ToQ(AbilityDescription(13, LANG_ENGLISH)));
    ASSERT_TRUE(gain.isValid());
    EXPECT_EQ(tree->Model()->State(gain), Qt::Checked);
    // A caption of the English tree, compared as the code spells it.
    EXPECT_TRUE(FindNode(tree->model(), "Miscelleanous").isValid());
    // The "all" button is found under its English accessible name.
    EXPECT_TRUE(Named<TGlyphButton>(panel, "Filter cards with all selected capabilities"));
}

TEST_F(FilterPanelTest, EveryAbilityIsInExactlyOneCategory) {
    // Counts how many categories hold each ability.
    std::multiset<int> seen;
    const auto &categories = TfrDeckCardsAbilitiesFilter::CategoryAbilities();
    // One list per category.
    ASSERT_EQ(categories.size(), static_cast<size_t>(AbilityCategoryCount));
    size_t listed = 0;
    for (const auto &category : categories) {
        seen.insert(category.begin(), category.end());
        EXPECT_FALSE(category.empty());
        // Sums the sizes, so duplicates within lists also count.
        listed += category.size();
    }
    // Ability 0 is never listed, so AbilityCount - 1 abilities fill the lists.
    EXPECT_EQ(listed, static_cast<size_t>(AbilityCount - 1)); // no code failed to look up
    // Each ability from 1 to AbilityCount - 1 is in exactly one category.
    for (int a = 1; a < AbilityCount; ++a)
        EXPECT_EQ(seen.count(a), 1u) << AbilityCode(a);

    // A tree built for the story browser keeps every category, even without abilities.
    TCheckStateModel model;
    // The predicate keeps only ability 13.
    TfrDeckCardsAbilitiesFilter::BuildAbilitiesTree(model, LANG_ENGLISH,
                                                    [](int a) { return a == 13; });
    // Every category is a row, even when it keeps no abilities.
    ASSERT_EQ(model.rowCount(), AbilityCategoryCount);
    // Category 0 holds ability 13; category 1 holds none of the kept abilities and so has no rows.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 1);
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 0);
}

// ---------------------------------------------------------------------------------------
// Every panel: names, size, pictures

class EveryPanelTest : public FilterPanelTest {
  protected:
    using TMaker = std::function<TfrCustomFilter *()>;
    // Seven makers, one per panel; each call replaces the panel hosted before.
    std::vector<std::pair<const char *, TMaker>> Panels() {
        return {
            {"general", [this] { return Host<TfrDeckCardsGeneralFilter>(); }},
            {"attributes", [this] { return Host<TfrDeckCardsAttributesFilter>(); }},
            {"texts", [this] { return Host<TfrDeckCardsTextsFilter>(); }},
            {"abilities", [this] { return Host<TfrDeckCardsAbilitiesFilter>(); }},
            {"sets", [this] { return Host<TfrDeckCardsSetsFilter>(); }},
            {"story-general",
             [this] { return HostOver<TfrStoryCardsGeneralFilter>(StoryFilters()); }},
            {"story-sets", [this] { return HostOver<TfrStoryCardsSetsFilter>(StoryFilters()); }}};
    }
};

// What a user can operate: every one is named, in the interface language, and lies wholly
// inside the panel area of 680 x 240 pixels with room for its text.
TEST_F(EveryPanelTest, EveryControlIsNamedAndFitsInBothLanguages) {
    // Each panel is built twice, once per language, with the language set before it is made.
    for (const auto &[name, make] : Panels()) {
        for (int language : {LANG_FRENCH, LANG_ENGLISH}) {
            SetInterfaceLanguage(language);
            TfrCustomFilter *panel = make();
            const std::string what = std::string(name) + (language ? " en" : " fr");
            // The minimum size hint must fit the 680 x 240 area.
            EXPECT_LE(panel->minimumSizeHint().width(), 680) << what;
            EXPECT_LE(panel->minimumSizeHint().height(), 240) << what;
            // Control geometries are relative to the main panel, so they are compared with its own
            // rectangle.
            const QRect area = panel->MainPanel()->rect();
            int controls = 0;
            for (QWidget *w : panel->MainPanel()->findChildren<QWidget *>()) {
                // Only direct children of the main panel are checked.
                if (w->parentWidget() != panel->MainPanel())
                    continue; // parts of a control (a spin box's field, a view's viewport)
                const QRect g = w->geometry();
                // Hidden controls, such as an operator row's number field, are skipped.
                if (!w->isVisibleTo(panel))
                    continue;
                EXPECT_TRUE(area.contains(g)) << what << " " << w->objectName().toStdString();
                // Labels and buttons must be at least as wide as their size hint, so their text is
                // not cut.
                if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) {
                    EXPECT_GE(g.width(), w->sizeHint().width())
                        << what << " " << w->objectName().toStdString();
                }
                // Labels are not counted as controls and need no name.
                if (qobject_cast<QLabel *>(w))
                    continue;
                ++controls;
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
                // A control with no accessible interface stops the test for this panel.
                ASSERT_TRUE(a) << what;
                EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                    << what << " " << w->objectName().toStdString();
            }
            // At least one control counted per panel and language.
            EXPECT_GT(controls, 0) << what;
        }
    }
}

// The panels' background and captions leave the mouse to the window behind: dragging them
// moves the host window.
TEST_F(EveryPanelTest, DraggingThePanelBackgroundMovesTheHostWindow) {
    // Each panel is moved into a borderless window that can be dragged by its background.
    for (const auto &[name, make] : Panels()) {
        // The panel is built in the fixture's host widget, then moved into the borderless form.
        TfrCustomFilter *panel = make();
        TBorderlessForm form(nullptr, TBorderlessForm::TKind::Window);
        form.resize(680, 240);
        // setParent hides the widget, which is why show is called again below.
        panel->setParent(&form);
        panel->setGeometry(0, 0, 680, 240);
        panel->show();
        form.move(100, 100);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QPoint before = form.pos();
        QWidget *background = panel->MainPanel();
        // Four pixels in from the bottom-right corner, a point on the background that must hold no
        // child.
        const QPoint from(background->width() - 4, background->height() - 4);
        // If a control lay there, the drag would go to it.
        ASSERT_EQ(background->childAt(from), nullptr) << name;
        // Press, move and release with a 30 by 20 pixel offset.
        QTest::mousePress(background, Qt::LeftButton, {}, from);
        QTest::mouseMove(background, from + QPoint(30, 20));
        QTest::mouseRelease(background, Qt::LeftButton, {}, from + QPoint(30, 20));
        // The form moved by the same offset as the mouse.
        EXPECT_EQ(form.pos(), before + QPoint(30, 20)) << name;
        // Deleted before the form on the stack goes out of scope at the end of this pass.
        delete panel;
    }
}

// Pictures of every panel for a person to look at (not a check).
TEST_F(EveryPanelTest, WritesPicturesWhenAsked) {
    // The folder comes from the environment; without it the case is skipped.
    const QByteArray folder = qgetenv("TW_PANEL_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TW_PANEL_SHOTS to a folder to write the pictures";
    // Creates the folder and any missing parents.
    QDir().mkpath(QString::fromLocal8Bit(folder));
    // Settings that put every kind of control in use, at its widest.
    TCardFilters &f = Filters();
    f.Title.SetText("Ancient");
    f.Faction.Factions.set(TFaction::fcAgency).set(TFaction::fcHastur);
    f.MainType.Types.set(TCardType::ctCharacter);
    f.Unicity.Unicity = TUnicityFilter::ufUniqueOnly;
    f.SubType1.SubType = 25;
    f.Keyword2.Keyword = 6;
    for (TCardFilterAttribute *a :
         {&f.Cost, &f.Skill, &f.TerrorIcons, &f.CombatIcons, &f.ArcaneIcons, &f.InvestigationIcons,
          &f.Steadfast, &f.DifferentIcons, &f.OwnedQuantity}) {
        // Every attribute is set to "at least" with a value of 9999.
        a->Operator = TAttributeOperator::aoAtLeast;
        a->Value = 9999;
    }
    f.Transient.Mode = TResourceMode::rmTransient;
    f.StoryIcons.StoryIcons = "TCAI";
    f.GameText.SetText("draw a card");
    f.Rarity.Rarity = TRarity::rtPremiumInvestigator;
    f.Abilities.Abilities.set(AbilityIndex("CostReduction"));
    // One set removed, so the sets tree shows a partly checked node.
    f.Sets.Sets.reset(24);
    f.Errated.Enabled = true;
    f.ExcludeAllPremium.Enabled = true;
    // A picture for each panel, language and theme: seven panels times two languages times two
    // themes.
    for (const auto &[name, make] : Panels())
        for (int language : {LANG_FRENCH, LANG_ENGLISH})
            for (const auto &[theme, themeName] : {std::pair{2, "dark"}, std::pair{5, "light"}}) {
                SetInterfaceLanguage(language);
                // The theme is loaded before the panel is made, so the panel is built in it.
                m_config->ColorManager->LoadTheme(theme);
                TfrCustomFilter *panel = make();
                // The category holding the chosen ability, unfolded.
                if (auto *tree = panel->findChild<TCheckStateTree *>();
                    tree && std::string_view(name) == "abilities")
                    tree->expand(tree->model()->index(1, 0));
                // Lets the panel finish pending events before the grab.
                ProcessEventsFor(20);
                // Named folder/panel-language-theme.png.
                const QString file = QStringLiteral("%1/%2-%3-%4.png")
                                         .arg(QString::fromLocal8Bit(folder), name,
                                              language ? "en" : "fr", themeName);
                // Fails the case if the file cannot be written.
                EXPECT_TRUE(panel->grab().save(file)) << file.toStdString();
            }
}

} // namespace
