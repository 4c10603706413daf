// The model of a card grid: one row per listed card, an optional action column (the count
// boxes, to scratch pad and remove of the browsers) followed by the seven columns of a grid
// column layout. The view paints through TCardCellDelegate; the model also gives every cell
// its text, so that screen readers and tests read the grid.
#pragma once

#include "uCardClasses.h"

#include <QAbstractTableModel>

#include <vector>

class TGridColumnData;
class TUiContext;

class TCardListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum TRole {
        // The row's card, as const TCardInfoItem * (nullptr for the empty row).
        CardRole = Qt::UserRole + 1,
        // The grid column identifier of the cell (TGridColumn), ActionsColumnId for actions.
        ColumnIdRole,
    };
    static constexpr int ActionsColumnId = -1;
    // The collection cells: owned and target quantities with their buttons, the copy button
    // (target = owned), the surplus and the missing copies.
    static constexpr int OwnedColumnId = -2;
    static constexpr int CopyColumnId = -3;
    static constexpr int TargetColumnId = -4;
    static constexpr int SurplusColumnId = -5;
    static constexpr int MissingColumnId = -6;
    static constexpr int SlotCount = 7;

    // A column of a grid whose columns never change: its identifier (a grid column of the
    // column table or one of the model's own cells above), the message of its header and its
    // width in pixels.
    struct TFixedColumn {
        int Id;
        int HeaderMessage;
        int Width;
    };

    // layout: the column layout shared with the other grids of its kind; withActions: the
    // model starts with the action column.
    TCardListModel(TUiContext &context, const TGridColumnData &layout, bool withActions,
                   QObject *parent = nullptr);
    // A model with fixed columns (the collection grid): no action column, no chooser.
    TCardListModel(TUiContext &context, std::vector<TFixedColumn> columns,
                   QObject *parent = nullptr);

    // Replaces the listed cards (a reset of the model). With no card the model shows one
    // empty row, as the grids always have a data row.
    void SetCards(std::vector<const TCardInfoItem *> cards);
    const std::vector<const TCardInfoItem *> &Cards() const { return m_cards; }
    // The card of a row, nullptr for the empty row or a row outside the list.
    const TCardInfoItem *CardAt(int row) const;
    // The row of a card, -1 when it is not listed.
    int RowOf(const TCardInfoItem *card) const;

    // The action cells of the rows whose deck count changed since the last call are
    // repainted.
    void RefreshDeckCounts();
    // The header texts and column identifiers again (language or layout changed).
    void RefreshHeaders();
    // The cells of a row again (its card's quantities changed).
    void RefreshRow(int row);
    // Every cell again.
    void RefreshAllRows();

    // The grid column identifier of a model column (ActionsColumnId for the action column).
    int ColumnId(int column) const;
    // The model column of a layout slot.
    int ColumnOfSlot(int slot) const { return slot + (m_withActions ? 1 : 0); }
    bool HasActions() const { return m_withActions; }
    // The fixed column of a model column, nullptr for a model over a column layout.
    const TFixedColumn *FixedColumn(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QString CellText(const TCardInfoItem &card, int columnId) const;

    TUiContext &m_context;
    const TGridColumnData *m_layout = nullptr;
    std::vector<TFixedColumn> m_fixed;
    bool m_withActions;
    std::vector<const TCardInfoItem *> m_cards;
    // The deck count each row was last painted with.
    std::vector<int> m_counts;
};

Q_DECLARE_METATYPE(const TCardInfoItem *)
