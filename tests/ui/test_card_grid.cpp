// The card grid's own interaction, driven as a user would: a press selects and focuses its
// row, a click on an action slot, a count box or a copy button comes out as one intent
// signal, every click of a double click counts, and keys on the current row come out too.
// The model tells its views what changed.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "uCardColumns.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CardGridTest : public ::testing::Test {
  protected:
    CardGridTest()
        : m_run([](TTestInstallation &install) {
              WriteCardListFile(install.Folder + "CardList.dat",
                                {testcards::CardListLine("c1", 1, "Alpha", "Agency", "Character"),
                                 testcards::CardListLine("c2", 2, "Beta", "Hastur", "Event"),
                                 testcards::CardListLine("c3", 3, "Gamma", "Agency", "Support")});
              WriteFileAtomic(install.Folder + "Collection.txt", "");
          }) {}

    std::vector<const TCardInfoItem *> Cards() const {
        std::vector<const TCardInfoItem *> cards;
        const TCardList &list = m_run.Config->CardDatabase->DeckCards;
        for (int32_t i = 0; i < list.Count(); ++i)
            cards.push_back(list[i]);
        return cards;
    }
    // A grid over a model, shown, with a field beside it that holds the focus first.
    TCardGrid *Show(TCardListModel *model) {
        m_window.resize(700, 200);
        m_grid = new TCardGrid(*m_run.Context, model, &m_window);
        m_grid->setGeometry(0, 30, 700, 170);
        m_other = new QWidget(&m_window);
        m_other->setFocusPolicy(Qt::StrongFocus);
        m_other->setGeometry(0, 0, 100, 30);
        model->SetCards(Cards());
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_other->setFocus();
        return m_grid;
    }
    // A point in a cell: x pixels from its left edge, or its middle.
    QPoint At(int row, int column, int x = -1) const {
        const QRect cell = m_grid->visualRect(m_grid->model()->index(row, column));
        return {x < 0 ? cell.center().x() : cell.left() + x, cell.center().y()};
    }
    // The plus button at the right end of a quantity cell.
    QPoint Plus(int row, int column) const {
        const QRect cell = m_grid->visualRect(m_grid->model()->index(row, column));
        return {cell.right() - 4, cell.center().y()};
    }
    QPoint Slot(int row, int k) const {
        return At(row, 0, k * TCardCellDelegate::ActionCellWidth + 9);
    }
    // A double click as the window system gives it: the second press may come as a double
    // click alone.
    void DoubleClick(const QPoint &at) {
        QWidget *vp = m_grid->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, at);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
        QTest::mouseDClick(vp, Qt::LeftButton, {}, at); // press, release, double click
        QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    }

    TTestContext m_run;
    QWidget m_window;
    TCardGrid *m_grid = nullptr;
    QWidget *m_other = nullptr;
};

TEST_F(CardGridTest, APressOnAnyCellSelectsTheRowAndTakesTheFocus) {
    TCardListModel model(*m_run.Context, *m_run.Config->CardGridColumns,
                         TCardListModel::TActions::Browser);
    TCardGrid *grid = Show(&model);
    QSignalSpy focused(grid, &TCardGrid::FocusReceived);
    QSignalSpy actions(grid, &TCardGrid::ActionClicked);
    ASSERT_FALSE(grid->hasFocus());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, At(1, 2));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(focused.count(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_TRUE(actions.isEmpty()) << "a title cell is no action";
    // A press on an action slot of another row selects that row as well.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Slot(2, 0));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    ASSERT_EQ(actions.count(), 1);
}

TEST_F(CardGridTest, AnActionSlotActsOnTheReleaseOverTheSlotItWasPressedOn) {
    TCardListModel model(*m_run.Context, *m_run.Config->CardGridColumns,
                         TCardListModel::TActions::Browser);
    TCardGrid *grid = Show(&model);
    QSignalSpy actions(grid, &TCardGrid::ActionClicked);
    QWidget *vp = grid->viewport();
    struct TCase {
        const char *Name;
        QPoint Press, Release;
        std::vector<std::pair<int, int>> Expected;
    } cases[] = {
        {"slot 0 of row 0", Slot(0, 0), Slot(0, 0), {{0, 0}}},
        {"slot 4 of row 2 (the first click, focus elsewhere)", Slot(2, 4), Slot(2, 4), {{2, 4}}},
        {"pressed on slot 1, released on slot 2", Slot(0, 1), Slot(0, 2), {}},
        {"pressed on row 0, released on row 1", Slot(0, 1), Slot(1, 1), {}},
        {"pressed on a slot, released on the title", Slot(0, 1), At(0, 2), {}},
    };
    for (const TCase &c : cases) {
        m_other->setFocus();
        actions.clear();
        QTest::mousePress(vp, Qt::LeftButton, {}, c.Press);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, c.Release);
        std::vector<std::pair<int, int>> got;
        for (const QList<QVariant> &a : actions)
            got.emplace_back(a.at(0).toInt(), a.at(1).toInt());
        EXPECT_EQ(got, c.Expected) << c.Name;
    }
    // Both clicks of a quick double click count.
    actions.clear();
    DoubleClick(Slot(1, 2));
    EXPECT_EQ(actions.count(), 2);
    // The right button does nothing.
    actions.clear();
    QTest::mouseClick(vp, Qt::RightButton, {}, Slot(1, 2));
    EXPECT_TRUE(actions.isEmpty());
}

TEST_F(CardGridTest, CountBoxesAndCopyButtonsCountEveryPress) {
    using TKind = TModelColumn::TKind;
    TCardListModel model(*m_run.Context, {{TModelColumn::OfCard(TGridColumn::gcTitle), 328, 200},
                                          {TModelColumn::Own(TKind::Owned), 329, 70},
                                          {TModelColumn::Own(TKind::Copy), 330, 46},
                                          {TModelColumn::Own(TKind::Target), 331, 70}});
    TCardGrid *grid = Show(&model);
    QSignalSpy steps(grid, &TCardGrid::QuantityStepped);
    QSignalSpy copies(grid, &TCardGrid::CopyClicked);
    QWidget *vp = grid->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, At(0, 1, 4));  // minus of owned
    QTest::mouseClick(vp, Qt::LeftButton, {}, Plus(1, 3));   // plus of target
    QTest::mouseClick(vp, Qt::LeftButton, {}, At(1, 3, 35)); // between the buttons
    ASSERT_EQ(steps.count(), 2);
    EXPECT_EQ(steps[0], (QList<QVariant>{0, QVariant::fromValue(TKind::Owned), -1}));
    EXPECT_EQ(steps[1], (QList<QVariant>{1, QVariant::fromValue(TKind::Target), 1}));
    steps.clear();
    DoubleClick(Plus(2, 1));
    EXPECT_EQ(steps.count(), 2) << "a quick double click on plus adds two";
    QTest::mouseClick(vp, Qt::LeftButton, {}, At(2, 2));
    QTest::mouseClick(vp, Qt::LeftButton, {}, At(2, 2, 2)); // in the margin
    ASSERT_EQ(copies.count(), 1);
    EXPECT_EQ(copies[0].at(0).toInt(), 2);
}

TEST_F(CardGridTest, KeysOnTheCurrentRowComeOutAsRowKeys) {
    TCardListModel model(*m_run.Context, *m_run.Config->CardGridColumns,
                         TCardListModel::TActions::Browser);
    TCardGrid *grid = Show(&model);
    QSignalSpy keys(grid, &TCardGrid::RowKeyPressed);
    grid->setFocus();
    grid->SelectRow(1);
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TRowKey Expected;
        int Digit;
    } cases[] = {
        {Qt::Key_2, {}, TRowKey::Digit, 2},
        {Qt::Key_0, Qt::KeypadModifier, TRowKey::Digit, 0},
        {Qt::Key_Plus, Qt::ShiftModifier, TRowKey::StepUp, 0},
        {Qt::Key_Equal, {}, TRowKey::StepUp, 0},
        {Qt::Key_Minus, {}, TRowKey::StepDown, 0},
        {Qt::Key_Delete, {}, TRowKey::Remove, 0},
        {Qt::Key_Insert, {}, TRowKey::Insert, 0},
        {Qt::Key_Return, {}, TRowKey::Activate, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, TRowKey::Activate, 0},
    };
    for (const auto &c : cases) {
        keys.clear();
        QTest::keyClick(grid, c.Key, c.Modifiers);
        ASSERT_EQ(keys.count(), 1) << QKeySequence(c.Key).toString().toStdString();
        EXPECT_EQ(keys[0].at(0).toInt(), 1);
        EXPECT_EQ(keys[0].at(1).value<TRowKey>(), c.Expected);
        EXPECT_EQ(keys[0].at(2).toInt(), c.Digit);
    }
    // Other keys keep their table meaning, and Ctrl leaves the shortcuts alone.
    keys.clear();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    QTest::keyClick(grid, Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(keys.isEmpty());
}

TEST_F(CardGridTest, TheModelTellsItsViewsWhatChanged) {
    TCardListModel model(*m_run.Context, *m_run.Config->CardGridColumns,
                         TCardListModel::TActions::Browser);
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(model.rowCount(), 1) << "an empty grid keeps one empty row";
    model.SetCards(Cards());
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 2).data(Qt::AccessibleTextRole).toString().isEmpty(), false);

    // Only the row whose deck count changed is repainted, and only its action cell.
    TCardInfoItem *beta = m_run.Config->CardDatabase->DeckCards[1];
    beta->DeckSelection = 2;
    model.RefreshDeckCounts();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0].at(0).toModelIndex(), model.index(1, 0));
    EXPECT_EQ(changed[0].at(1).toModelIndex().row(), 1);
    changed.clear();
    model.RefreshDeckCounts();
    EXPECT_TRUE(changed.isEmpty()) << "nothing changed since";
    beta->DeckSelection = 0;

    model.RefreshRow(2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0].at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changed[0].at(1).toModelIndex().row(), 2);
    model.SetCards({});
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.CardAt(0), nullptr);
}

} // namespace
