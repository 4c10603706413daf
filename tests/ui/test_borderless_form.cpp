// The frameless window moves from its background and its drag handles only, and only once
// the pointer has travelled with the button held: a click never starts a move, and a press on
// a control is the control's, even when the window watches that control's events.
#include "uUiTestSupport.h"

#include "uBorderlessForm.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window that watches its table's viewport, as windows do for their own reasons, and hands
// every event on to the base class.
class TWatchingForm : public TBorderlessForm {
  public:
    TWatchingForm() : TBorderlessForm(nullptr, TKind::Window) {
        resize(400, 300);
        m_model.setRowCount(5);
        m_model.setColumnCount(2);
        Table = new QTableView(this);
        Table->setModel(&m_model);
        Table->setSelectionBehavior(QAbstractItemView::SelectRows);
        Table->setGeometry(10, 60, 380, 200);
        Table->viewport()->installEventFilter(this);
        Handle = new QLabel(QStringLiteral("picture"), this);
        Handle->setGeometry(10, 10, 100, 40);
        AddDragHandle(Handle);
    }
    QTableView *Table;
    QLabel *Handle;

  private:
    QStandardItemModel m_model;
};

class BorderlessFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_form.move(100, 100);
        m_form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    }
    // A press, a move by `by` with the button held, and the release.
    static void Drag(QWidget *w, QPoint from, QPoint by) {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, from + by);
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + by);
    }
    // The application object exists before the window.
    bool m_app = (TestApp(), true);
    TWatchingForm m_form;
};

TEST_F(BorderlessFormTest, APressOnAWatchedTableSelectsAndNeverMovesTheWindow) {
    QWidget *vp = m_form.Table->viewport();
    const QRect cell = m_form.Table->visualRect(m_form.Table->model()->index(3, 1));
    QTest::mouseClick(vp, Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(m_form.Table->currentIndex().row(), 3);
    EXPECT_TRUE(m_form.Table->hasFocus());
    // A press followed by a move stays the table's (a drag selection), not the window's.
    Drag(vp, cell.center(), QPoint(40, 0));
    EXPECT_EQ(m_form.pos(), QPoint(100, 100));
}

TEST_F(BorderlessFormTest, TheBackgroundAndHandlesMoveTheWindowOnlyWhenDragged) {
    const struct {
        const char *Name;
        QWidget *Widget;
        QPoint At, By, Moved;
    } cases[] = {
        {"click on the background", &m_form, {200, 280}, {0, 0}, {0, 0}},
        {"a jitter under the drag distance", &m_form, {200, 280}, {1, 1}, {0, 0}},
        {"drag of the background", &m_form, {200, 280}, {30, 20}, {30, 20}},
        {"click on a handle", m_form.Handle, {20, 20}, {0, 0}, {0, 0}},
        {"drag of a handle", m_form.Handle, {20, 20}, {-25, 15}, {-25, 15}},
    };
    for (const auto &c : cases) {
        const QPoint before = m_form.pos();
        Drag(c.Widget, c.At, c.By);
        EXPECT_EQ(m_form.pos(), before + c.Moved) << c.Name;
        // No move is left running: the next pointer motion moves nothing.
        QTest::mouseMove(c.Widget, c.At + c.By + QPoint(50, 50));
        EXPECT_EQ(m_form.pos(), before + c.Moved) << c.Name << ", then a move";
    }
}

} // namespace
