// The browser base on its own, through a small browser of the test's making: the page and
// panel selectors, the debounced refresh, the reset button, the grid's clicks and keys handed
// to the browser, the current card, the sort levels and the column chooser, and failures to
// save that are logged with their cause instead of being dropped.
#include "uLogCapture.h"
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "browse/uCardBrowserBase.h"
#include "browse/ufrCustomFilter.h"
#include "deck/uDeckEditing.h"
#include "grid/uCardCellDelegate.h"
#include "uAppLanguages.h"
#include "uCardColumns.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uSortClasses.h"
#include "uTextBridge.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <tuple>

namespace {

// A panel with one field that edits the title filter.
class TTestPanel : public TfrCustomFilter {
  public:
    // Builds the main panel with one line edit. Edits to it write the shared title filter and call
    // NotifyChanged, except while Updating() is set.
    TTestPanel(TUiContext &context, TCardFilters &filters, const char *name, QWidget *parent)
        : TfrCustomFilter(context, parent), m_filters(filters) {
        setObjectName(name);
        m_main = CreateMainPanel("PAMain");
        m_title = new QLineEdit(m_main);
        m_title->setObjectName("EDTitle");
        m_title->setAccessibleName(QStringLiteral("Title"));
        auto *layout = new QVBoxLayout(m_main);
        layout->addWidget(m_title);
        // Without this guard, the setText in LoadFromSettings would be taken as a user edit,
        // writing the filter back and notifying a change.
        connect(m_title, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (Updating())
                return;
            m_filters.Title.SetText(FromQ(text));
            NotifyChanged();
        });
    }
    void LoadFromSettings() override {
        // TUpdating is held while the text is set, so the change handler above returns early.
        TUpdating updating(*this);
        m_title->setText(ToQ(m_filters.Title.Text()));
    }
    QWidget *MainPanel() const override { return m_main; }

  private:
    TCardFilters &m_filters;
    TEZTexturePanel *m_main;
    QLineEdit *m_title;
};

// Takes the deck edits without doing anything: the browser only needs one to act.
class TNoDeckEditing : public IDeckEditing {
  public:
    void SetDeckQuantity(TCardInfoItem *, int) override {}
    void AddToScratchPad(TCardInfoItem *) override {}
    void RemoveFromDeck(TCardInfoItem *) override {}
    void RemoveFromScratchPad(TCardInfoItem *) override {}
    void AddStory(TCardInfoItem *) override {}
    void RemoveStory(TCardInfoItem *) override {}
};

// The deck cards passing the card filters, two panels, a page of its own; it records what
// the base asks of it, and its saves fail when told to.
class TTestBrowser : public TCardBrowserBase {
  public:
    // Form runs before the base exists, so it takes only the configuration. The own page is added
    // after the base is built and belongs to the fourth page selector.
    explicit TTestBrowser(TUiContext &context)
        : TCardBrowserBase(context, Form(context.Config()), nullptr) {
        OwnPage = new QWidget;
        OwnPage->setObjectName("PAOwn");
        AddOwnPage(OwnPage);
    }

    // Each grid click as (row, action cell), in order.
    std::vector<std::pair<int, int>> Actions;
    // Each key as (row, key kind, digit), in order.
    std::vector<std::tuple<int, TRowKey, int>> Keys;
    int SortSaves = 0;
    int Sorts = 0;
    int LayoutSaves = 0;
    int OwnPageShows = 0;
    // Makes both save hooks throw, to check that the base logs the cause and still sorts or
    // changes the layout.
    bool FailSaves = false;
    QWidget *OwnPage = nullptr;

  protected:
    // Panel 0 is frFirst and any other panel frSecond. Both edit the same title filter, so the
    // tests tell them apart by object name.
    TfrCustomFilter *NewFilterPanel(int panel, QWidget *area) override {
        return new TTestPanel(Context(), *Context().Config().CardFilters,
                              panel == 0 ? "frFirst" : "frSecond", area);
    }
    void ResetFilterSettings() override { Context().Config().CardFilters->ResetAll(); }
    // Builds a filter engine from the current card filters and keeps the database's deck cards
    // that pass it.
    void SelectCards(TCardList &accepted) const override {
        TCardFilterEngine engine;
        Context().Config().CardFilters->BuildEngine(engine);
        engine.Select(Context().Config().CardDatabase->DeckCards, accepted);
    }
    void SaveSortLevels() override {
        ++SortSaves;
        if (FailSaves)
            throw std::runtime_error("disk full");
    }
    void SortCards() override {
        ++Sorts;
        SortDeckCards(*Context().Config().CardDatabase, Context().Config().CardSortEngine());
    }
    void SaveGridLayout() override {
        ++LayoutSaves;
        if (FailSaves)
            throw std::runtime_error("disk full");
    }
    void RunAction(int row, int action) override { Actions.emplace_back(row, action); }
    void RunKey(int row, TRowKey key, int digit) override { Keys.emplace_back(row, key, digit); }
    void OwnPageShown(TPage) override { ++OwnPageShows; }

  private:
    // Every sort key from 0 to SortKeyCount − 1 is offered, and every grid column appears in the
    // column menu. The selectors' captions are the listed messages, as the language test checks.
    static TForm Form(TdmConfiguration &config) {
        std::vector<int> keys(SortKeyCount);
        std::iota(keys.begin(), keys.end(), 0);
        std::vector<int> columns(GridColumnCount);
        std::iota(columns.begin(), columns.end(), 0);
        return {
            .Which = TToolWindow::twCards,
            .Section = "TestBrowser",
            .CaptionMessage = 126,
            .Name = "fmTestBrowser",
            .MinimumSize = QSize(400, 300),
            .Home = QRect(0, 0, 800, 520),
            .Pages = {{128, "SBPageCards"},
                      {129, "SBPageFilters"},
                      {130, "SBPageSorting"},
                      {131, "SBPageOwn"}},
            .Panels = {{133, "SBFirst"}, {134, "SBSecond"}},
            .SortEngine = &config.CardSortEngine(),
            .SortKeys = std::move(keys),
            .Layout = config.CardGridColumns.get(),
            .Actions = TCardListModel::TActions::Browser,
            .SlotCount = TCardListModel::SlotCount,
            .MinimumSectionSize = 0,
            .MenuColumns = std::move(columns),
            .GridName = "SGTest",
        };
    }
};

// Four cards, so an unfiltered list counts 4; two of the titles contain mango.
void WriteCards(TTestInstallation &install) {
    WriteCardListFile(install.Folder + "CardList.dat",
                      {testcards::CardListLine("c1", 1, "Mango Seller", "Agency", "Character"),
                       testcards::CardListLine("c2", 2, "Apple Harvest", "Hastur", "Event"),
                       testcards::CardListLine("c3", 3, "Zebra Stripes", "Agency", "Support"),
                       testcards::CardListLine("c4", 4, "Mango Thief", "Neutral", "Character")});
    WriteFileAtomic(install.Folder + "Collection.txt", "");
}

class CardBrowserBaseTest : public ::testing::Test {
  protected:
    CardBrowserBaseTest() : m_run(WriteCards) {}

    // The window is made active before any test clicks or types, and the list is filled before any
    // row is used.
    void SetUp() override {
        m_browser = std::make_unique<TTestBrowser>(*m_run.Context);
        m_browser->show();
        m_browser->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_browser.get()));
        m_browser->RefreshList();
    }
    // Looks up a child by object name, a button by default. A missing child is recorded as a
    // failure naming it.
    template <class W = QAbstractButton> W *Child(const QString &name) const {
        W *w = m_browser->findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void Click(const QString &name) { QTest::mouseClick(Child(name), Qt::LeftButton); }
    QLabel *CountLabel() const { return Child<QLabel>("LACount"); }
    std::vector<std::string> ListedTitles() const {
        std::vector<std::string> titles;
        for (const TCardInfoItem *card : m_browser->ListedCards())
            titles.push_back(card->Title);
        return titles;
    }
    // Clicks 9 pixels past the left edge of action cell k, each cell being ActionCellWidth wide,
    // at the row's vertical centre.
    void ClickActionCell(int row, int k) {
        TCardGrid *grid = m_browser->Grid();
        grid->setFocus();
        const QRect cell = grid->visualRect(m_browser->Model()->index(row, 0));
        const QPoint at(cell.left() + k * TCardCellDelegate::ActionCellWidth + 9,
                        cell.center().y());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // m_editing is declared before m_browser, so the browser, destroyed first, never outlives the
    // deck editor it is given.
    TTestContext m_run;
    TNoDeckEditing m_editing;
    std::unique_ptr<TTestBrowser> m_browser;
};

// Four selector clicks give four PageShown signals, each carrying the page shown.
TEST_F(CardBrowserBaseTest, PageSelectorsShowTheirPagesAndTheFirstPanel) {
    QSignalSpy shown(m_browser.get(), &TCardBrowserBase::PageShown);
    TCardGrid *grid = m_browser->Grid();

    Click("SBPageFilters");
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.last().at(0).value<TCardBrowserBase::TPage>(),
              TCardBrowserBase::TPage::Filters);
    EXPECT_TRUE(Child<QWidget>("PAFilters")->isVisible());
    EXPECT_FALSE(Child<QWidget>("PASorting")->isVisible());
    // ::Child is the shared helper, which this fixture's own Child template would otherwise hide.
    ASSERT_NE(::Child<TfrCustomFilter>(m_browser), nullptr)
        << "the first panel opens with the page";
    EXPECT_EQ(::Child<TfrCustomFilter>(m_browser)->objectName(), "frFirst");
    EXPECT_EQ(m_browser->PanelIndex(), 0);
    EXPECT_EQ(Child<QWidget>("PAFilters")->height(), 240);
    EXPECT_TRUE(grid->isVisible());

    Click("SBPageSorting");
    EXPECT_TRUE(Child<QWidget>("PASorting")->isVisible());
    EXPECT_FALSE(Child<QWidget>("PAFilters")->isVisible());
    EXPECT_EQ(Child<QWidget>("PASorting")->height(), 150);

    // A page of the browser's own takes the grid's place and all the height.
    Click("SBPageOwn");
    // The fourth selector's page is reported as the Statistics page.
    EXPECT_EQ(m_browser->Page(), TCardBrowserBase::TPage::Statistics);
    EXPECT_TRUE(m_browser->OwnPage->isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_GT(m_browser->OwnPage->height(), 240);
    EXPECT_EQ(m_browser->OwnPageShows, 1);

    Click("SBPageCards");
    EXPECT_FALSE(m_browser->OwnPage->isVisible());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(shown.count(), 4);
    // The filter panel outlives the page change.
    EXPECT_EQ(::Child<TfrCustomFilter>(m_browser)->objectName(), "frFirst");
}

// The replaced panel is destroyed, not hidden. A click on the selector of the panel already shown
// keeps the same object.
TEST_F(CardBrowserBaseTest, APanelSelectorReplacesThePanelAndTheShownOneStays) {
    m_browser->ShowPage(TCardBrowserBase::TPage::Filters);
    TfrCustomFilter *first = ::Child<TfrCustomFilter>(m_browser);
    QSignalSpy destroyed(first, &QObject::destroyed);
    Click("SBSecond");
    EXPECT_EQ(destroyed.count(), 1);
    TfrCustomFilter *second = ::Child<TfrCustomFilter>(m_browser);
    EXPECT_EQ(second->objectName(), "frSecond");
    EXPECT_TRUE(second->isVisible());
    Click("SBSecond");
    EXPECT_EQ(::Child<TfrCustomFilter>(m_browser), second) << "already shown: nothing happens";
}

// Reset reloads the panel at once but refreshes the list only after the delay, like typing; all
// four cards then come back.
TEST_F(CardBrowserBaseTest, FilterChangesRefreshOnceAfterTheDelayAndResetBringsEveryCardBack) {
    m_browser->ShowPage(TCardBrowserBase::TPage::Filters);
    auto *title = ::Child<TfrCustomFilter>(m_browser)->findChild<QLineEdit *>("EDTitle");
    QSignalSpy refreshed(m_browser.get(), &TCardBrowserBase::ListRefreshed);
    QTest::keyClicks(title, "mango");
    EXPECT_EQ(refreshed.count(), 0) << "nothing before the delay";
    ProcessEventsFor(TCardBrowserBase::RefreshDelay + 150);
    ASSERT_EQ(refreshed.count(), 1);
    EXPECT_EQ(refreshed.last().at(0).toInt(), 2);
    EXPECT_EQ(ListedTitles(), (std::vector<std::string>{"Mango Seller", "Mango Thief"}));
    EXPECT_TRUE(CountLabel()->text().endsWith(" 2"));

    Click("SBReset");
    EXPECT_TRUE(title->text().isEmpty()) << "the panel shows the reset filters";
    EXPECT_EQ(refreshed.count(), 1);
    ProcessEventsFor(TCardBrowserBase::RefreshDelay + 150);
    EXPECT_EQ(refreshed.count(), 2);
    EXPECT_EQ(ListedTitles().size(), 4u);
}

// Clicks and keys reach the browser as (row, cell) and (row, key kind, digit), and only once
// SetDeckEditing has given it a deck editor.
TEST_F(CardBrowserBaseTest, ClicksAndKeysReachTheBrowserOnlyOnACardWithADeckEditor) {
    // Without a deck editor nothing is asked.
    ClickActionCell(1, 2);
    EXPECT_TRUE(m_browser->Actions.empty());

    m_browser->SetDeckEditing(&m_editing);
    ClickActionCell(1, 2);
    ClickActionCell(3, 4);
    EXPECT_EQ(m_browser->Actions, (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
    TCardGrid *grid = m_browser->Grid();
    grid->SelectRow(2);
    QTest::keyClick(grid, Qt::Key_2);
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(m_browser->Keys.size(), 2u);
    EXPECT_EQ(m_browser->Keys[0], std::make_tuple(2, TRowKey::Digit, 2));
    // Delete arrives as Remove; its digit is not checked.
    EXPECT_EQ(std::get<1>(m_browser->Keys[1]), TRowKey::Remove);

    // The one empty row of an empty list holds no card: nothing is asked.
    m_run.Config->CardFilters->Title.SetText("nothing like this");
    // The list is now one empty row, so the click and the digit on it add nothing to either
    // record.
    m_browser->RefreshList();
    ASSERT_EQ(m_browser->Model()->rowCount(), 1);
    ClickActionCell(0, 0);
    QTest::keyClick(grid, Qt::Key_1);
    EXPECT_EQ(m_browser->Actions.size(), 2u);
    EXPECT_EQ(m_browser->Keys.size(), 2u);
}

// Down from row 0 makes row 1 current and announces it. A refresh that keeps the card announces it
// once more.
TEST_F(CardBrowserBaseTest, TheCurrentCardFollowsTheSelectionAndARefreshKeepsIt) {
    QSignalSpy current(m_browser.get(), &TCardBrowserBase::CurrentCardChanged);
    TCardGrid *grid = m_browser->Grid();
    grid->setFocus();
    grid->SelectRow(0);
    current.clear();
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_FALSE(current.isEmpty());
    const auto *second = current.last().at(0).value<const TCardInfoItem *>();
    EXPECT_EQ(second, m_browser->ListedCards()[1]);
    EXPECT_EQ(m_browser->CurrentCard(), second);

    // A refresh keeps a card that still passes and shows it again.
    grid->clearFocus();
    current.clear();
    m_browser->RefreshList();
    EXPECT_EQ(m_browser->CurrentCard(), second);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.last().at(0).value<const TCardInfoItem *>(), second);
    // Unless told not to; and a hidden browser shows nothing.
    m_browser->RefreshList(false);
    EXPECT_EQ(current.count(), 1);
    m_browser->hide();
    m_browser->RefreshList();
    EXPECT_EQ(current.count(), 1);
}

// A sort change takes effect without the refresh delay: one save, one sort and one refresh.
TEST_F(CardBrowserBaseTest, ASortChangeSavesSortsAndRefreshesAtOnceAndAFailedSaveIsLogged) {
    m_browser->ShowPage(TCardBrowserBase::TPage::Sorting);
    QSignalSpy refreshed(m_browser.get(), &TCardBrowserBase::ListRefreshed);
    auto *first = Child<QComboBox>("CBSort1");
    first->setCurrentIndex(first->findData(int(TSortKey::skTitle)));
    EXPECT_EQ(m_browser->SortSaves, 1);
    EXPECT_EQ(m_browser->Sorts, 1);
    EXPECT_EQ(refreshed.count(), 1) << "at once, without the delay";
    EXPECT_EQ(ListedTitles().front(), "Apple Harvest");

    // The file cannot take the levels: the order changes all the same, and the cause is
    // logged.
    m_browser->FailSaves = true;
    // The capture collects log messages from here on. The failed save must leave exactly one
    // warning in the browse category that names the form and carries the exception's text.
    TLogCapture log;
    Click("SBDescending1");
    EXPECT_EQ(m_browser->Sorts, 2);
    EXPECT_EQ(refreshed.count(), 2);
    // Descending by title puts Zebra Stripes first, so the sort ran even though the save threw.
    EXPECT_EQ(ListedTitles().front(), "Zebra Stripes");
    const auto logged = log.Find("tomewright.ui.browse", {"fmTestBrowser", "disk full"});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].Type, QtWarningMsg);
    // The direction already shown changes nothing.
    Click("SBDescending1");
    EXPECT_EQ(m_browser->Sorts, 2);
}

// Both timers start before ChooseColumn, since the choice must be made while the call is still
// open. The 3 s timer closes a menu that was left open.
TEST_F(CardBrowserBaseTest, TheColumnChooserChangesTheLayoutAndAFailedSaveIsLogged) {
    m_browser->FailSaves = true;
    QSignalSpy changed(m_browser.get(), &TCardBrowserBase::GridLayoutChanged);
    QTimer::singleShot(50, [] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menu->setActiveAction(menu->actions()[TGridColumn::gcIllustrator]);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    QTimer::singleShot(3000, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    TLogCapture log;
    m_browser->ChooseColumn(3, m_browser->mapToGlobal(QPoint(100, 100)));
    // Grid column 3 lands in layout slot 2, one lower.
    EXPECT_EQ(m_run.Config->CardGridColumns->Column(2), TGridColumn::gcIllustrator);
    EXPECT_EQ(m_browser->Model()->headerData(3, Qt::Horizontal).toString(),
              ToQ(GridColumnHeader(TGridColumn::gcIllustrator, LANG_FRENCH)));
    EXPECT_EQ(m_browser->LayoutSaves, 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(log.Find("tomewright.ui.browse", {"disk full"}).size(), 1u);
    // Columns outside the layout's slots open nothing.
    m_browser->ChooseColumn(0, QPoint());
    m_browser->ChooseColumn(TCardListModel::SlotCount + 1, QPoint());
    // GridLayoutChanged still counts only the one earlier change.
    EXPECT_EQ(changed.count(), 1);
}

// Switching the configuration language and calling ApplyLanguage recaptions the selectors and
// accessible names. The count label then shows the English wording with the four listed cards.
TEST_F(CardBrowserBaseTest, AnotherLanguageRecaptionsSelectorsAndCount) {
    m_run.Config->Language = LANG_ENGLISH;
    m_browser->ApplyLanguage();
    EXPECT_EQ(Child("SBPageFilters")->text(), ToQ(Msg(129, LANG_ENGLISH)));
    EXPECT_EQ(Child("SBPageFilters")->accessibleName(), ToQ(Msg(129, LANG_ENGLISH)));
    EXPECT_EQ(Child("SBReset")->text(), ToQ(Msg(132, LANG_ENGLISH)));
    EXPECT_EQ(Child("SBSecond")->text(), ToQ(Msg(134, LANG_ENGLISH)));
    EXPECT_EQ(CountLabel()->text(), "Listed cards: 4");
    EXPECT_EQ(m_browser->Grid()->accessibleName(), ToQ(Msg(126, LANG_ENGLISH)));
    EXPECT_EQ(m_browser->accessibleName(), ToQ(Msg(126, LANG_ENGLISH)));
}

} // namespace
