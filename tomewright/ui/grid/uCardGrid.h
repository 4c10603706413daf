// The view of every card grid: a table over a TCardListModel, painted by TCardCellDelegate,
// with uniform rows, whole-row selection, the theme's grid colours, column widths from the
// column table, and headers that mark the columns the user can choose (a small triangle at
// their right). The grid owns its clicks and keys: a press selects and focuses as in any
// table, and what a press, click or key means on an action cell, a count box or a stepper is
// turned into an intent signal here, once for every window.
#pragma once

#include <QHeaderView>
#include <QTableView>

#include "grid/uCardDrag.h"
#include "grid/uCardListModel.h"
#include "uAppColorsQt.h"

#include <functional>
#include <optional>

class TCardListModel;
class TCardCellDelegate;
class TUiContext;

class TCardGridHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit TCardGridHeader(QWidget *parent = nullptr);
    // Sections from this one on carry the triangle (the chooser columns).
    void SetFirstChooserSection(int section) { m_firstChooser = section; }

  protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

  private:
    int m_firstChooser = 1;
};

// A key on the current row of a grid that may act on its card; the window that owns the
// grid decides what it does.
enum class TRowKey {
    Digit,    // 0 to 9 (the digit comes with it)
    StepUp,   // + (or =, its unshifted key)
    StepDown, // -
    Remove,   // Delete
    Insert,   // Insert
    Activate, // Enter or Return
};

class TCardGrid : public QTableView {
    Q_OBJECT
  public:
    TCardGrid(TUiContext &context, TCardListModel *model, QWidget *parent = nullptr);

    TCardListModel *CardModel() const { return m_model; }
    // Header texts and column widths from the layout again.
    void RefreshHeaders();
    // The width of a card column: its designed width, or for the type column the width of
    // the longest type name in either language when that is wider.
    int FittedColumnWidth(int id) const;
    void ApplyColors();
    // Selects a model row (and makes it current) without scrolling more than needed.
    void SelectRow(int row);
    // The card row under a point of the viewport and what a press there reaches.
    struct THit {
        int Row = -1;
        TModelColumn Column;
        // The action slot under the point (action columns), -1 elsewhere.
        int Slot = -1;
        // -1 or +1 on the minus or plus button of a quantity cell, 0 elsewhere.
        int Step = 0;
        // On the copy button of a collection row.
        bool Copy = false;
        bool operator==(const THit &) const = default;
    };
    THit HitAt(const QPoint &viewportPos) const;

    // Rows may be dragged out of this grid, several at once when selected together; their
    // cards leave with `origin`.
    void SetDragOrigin(TCardDragOrigin origin);
    // Cards dragged onto this grid are offered to its window (CardsDropped) when `accepts`
    // takes them; the pointer shows whether the drop would.
    void SetDropFilter(std::function<bool(const TCardDrag &)> accepts);
    // The data a drag of the selected rows carries.
    QMimeData *SelectedCardsMime() const;

  signals:
    // A click (press and release on the same slot) on an action slot of a row's action
    // column. Every click counts, the second of a double click too.
    void ActionClicked(int row, int slot);
    // A press on the minus (-1) or plus (+1) button of a quantity cell (Owned or Target).
    void QuantityStepped(int row, TModelColumn::TKind quantity, int step);
    // A press on the copy button of a row.
    void CopyClicked(int row);
    // A key on the current row, when it holds a card.
    void RowKeyPressed(int row, TRowKey key, int digit);
    // The grid took the keyboard focus (its current card is now the one to show).
    void FocusReceived();
    // Cards were dropped on the grid (and the drop filter took them).
    void CardsDropped(const TCardDrag &drag);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

  private:
    // A press or the second press of a double click: counts steps and copies at once, keeps
    // an action slot for its release.
    void Pressed(const QMouseEvent &event);
    // Runs a reaction to the user's gesture; a failure is logged and shown, never lost.
    template <class F> void Guarded(F &&react);

  private:
    TUiContext &m_context;
    TCardListModel *m_model;
    TCardCellDelegate *m_delegate;
    TCardGridHeader *m_header;
    // The action slot pressed, waiting for its release.
    THit m_pressed;
    // Between a press and its release.
    bool m_buttonDown = false;
    std::optional<TCardDragOrigin> m_dragOrigin;
    std::function<bool(const TCardDrag &)> m_acceptsDrop;
    // The cards of the drag over the grid, read once when it entered.
    std::optional<TCardDrag> m_dragOver;
};
