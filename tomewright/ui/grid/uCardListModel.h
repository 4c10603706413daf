// The model of a card grid: one row per listed card, an optional action column followed by
// the seven columns of a grid column layout. The action column takes one of five forms: the
// browsers' count boxes, to scratch pad and remove; a draw-deck line's minus, quantity, plus,
// remove and to scratch pad; a scratch-pad line's 1, 2, 3 and remove; a story's remove; the
// story browser's add or remove button. The view
// paints through TCardCellDelegate; the model also gives every cell its text, so that screen
// readers and tests read the grid.
#pragma once

#include "grid/uCardMetaType.h"
#include "uCardClasses.h"

#include <QAbstractTableModel>

#include <vector>

class TGridColumnData;
class TUiContext;

// What a model column shows: a column of the card column table (its TGridColumn), or one of
// the cells the model adds to it (the action column, the collection's quantities).
struct TModelColumn {
    enum class TKind : uint8_t {
        Card,        // a column of the card column table
        Actions,     // the count boxes or the deck line's slots
        StoryAction, // the story browser's add or remove button
        Owned,       // the collection: copies owned, with their buttons
        Copy,        // the collection: the button that sets the target to the owned copies
        Target,      // the collection: copies wanted, with their buttons
        Surplus,     // the collection: copies over the target
        Missing,     // the collection: copies under the target
    };
    TKind Kind = TKind::Card;
    // The TGridColumn of a card column (gcNothing for the model's own cells).
    int GridColumn = 0;

    static constexpr TModelColumn Own(TKind kind) { return {kind, 0}; }
    static constexpr TModelColumn OfCard(int gridColumn) { return {TKind::Card, gridColumn}; }
    bool IsCard() const { return Kind == TKind::Card; }
    bool IsActions() const { return Kind == TKind::Actions || Kind == TKind::StoryAction; }
    bool IsCollection() const { return Kind >= TKind::Owned; }
    bool operator==(const TModelColumn &) const = default;
};
Q_DECLARE_METATYPE(TModelColumn)
Q_DECLARE_METATYPE(TModelColumn::TKind)

class TCardListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum TRole {
        // The row's card, as const TCardInfoItem * (nullptr for the empty row).
        CardRole = Qt::UserRole + 1,
        // What the cell's column shows (TModelColumn), on every cell and header.
        ColumnRole,
        // The form of the action column (TActions), on every cell.
        ActionsRole,
    };
    // Story: the deck editor's remove slot; StoryBrowser: the story browser's add or remove
    // button, in a column of its own width.
    enum class TActions { None, Browser, DeckLine, ScratchPad, Story, StoryBrowser };
    static constexpr int SlotCount = 7;
    // The stories grid of the deck editor shows only the first four slots of its layout.
    static constexpr int StoryGridSlotCount = 4;

    // A column of a grid whose columns never change: its identifier (a grid column of the
    // column table or one of the model's own cells above), the message of its header and its
    // width in pixels.
    struct TFixedColumn {
        TModelColumn Column;
        int HeaderMessage;
        int Width;
    };

    // layout: the column layout shared with the other grids of its kind; withActions: the
    // model starts with the action column.
    TCardListModel(TUiContext &context, const TGridColumnData &layout, bool withActions,
                   QObject *parent = nullptr);
    // A model whose action column is of the given form, followed by the first slotCount
    // slots of the layout (at most SlotCount).
    TCardListModel(TUiContext &context, const TGridColumnData &layout, TActions actions,
                   int slotCount = SlotCount, QObject *parent = nullptr);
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

    // What a model column shows.
    TModelColumn Column(int column) const;
    // The model column of a layout slot.
    int ColumnOfSlot(int slot) const { return slot + (m_withActions ? 1 : 0); }
    bool HasActions() const { return m_withActions; }
    // How many slots of the layout the grid shows (SlotCount unless set lower).
    int ShownSlots() const { return m_shownSlots; }
    void SetShownSlots(int count);
    TActions Actions() const { return m_actions; }
    // The 18-pixel slots of the action column (0 without one).
    int ActionSlotCount() const { return ActionSlotCount(m_actions); }
    static int ActionSlotCount(TActions actions);
    // The fixed column of a model column, nullptr for a model over a column layout.
    const TFixedColumn *FixedColumn(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Card rows can be dragged (when their grid lets them).
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QString CellText(const TCardInfoItem &card, TModelColumn column) const;

    TUiContext &m_context;
    const TGridColumnData *m_layout = nullptr;
    std::vector<TFixedColumn> m_fixed;
    bool m_withActions;
    TActions m_actions = TActions::None;
    int m_shownSlots = SlotCount;
    std::vector<const TCardInfoItem *> m_cards;
    // The deck count each row was last painted with.
    std::vector<int> m_counts;
};
