/*
 * Serves a list of card pointers to the grids as rows, in one of two column schemes. One follows a
 * configurable layout, showing m_shownSlots layout columns, optionally after a leading action
 * column. The other is a fixed list of columns, each with its own header message and width. An
 * empty list still shows one row without a card; rows without a card get no text and cannot be
 * dragged. SetCards snapshots each card's DeckSelection, so RefreshDeckCounts can repaint only the
 * rows whose count changed since.
 */
#include "grid/uCardListModel.h"

#include "app/uUiContext.h"
#include "uAppClasses.h"
#include "uCardClasses.h"
#include "uCardColumns.h"
#include "uMessageIds.h"
#include "uTextBridge.h"

#include <algorithm>

// The boolean form means browser actions or none, with every layout slot shown.
TCardListModel::TCardListModel(TUiContext &context, const TGridColumnData &layout, bool withActions,
                               QObject *parent)
    : TCardListModel(context, layout, withActions ? TActions::Browser : TActions::None, SlotCount,
                     parent) {}

TCardListModel::TCardListModel(TUiContext &context, const TGridColumnData &layout, TActions actions,
                               int slotCount, QObject *parent)
    : QAbstractTableModel(parent), m_context(context), m_layout(&layout),
      m_withActions(actions != TActions::None), m_actions(actions),
      m_shownSlots(std::clamp(slotCount, 0, SlotCount)) {}

void TCardListModel::SetShownSlots(int count) {
    // A reset, because the column count changes with the slot count.
    beginResetModel();
    m_shownSlots = std::clamp(count, 1, SlotCount);
    endResetModel();
}

int TCardListModel::ActionSlotCount(TActions actions) {
    switch (actions) {
    case TActions::None:
        return 0;
    case TActions::Browser:
    case TActions::DeckLine:
        return 5;
    case TActions::ScratchPad:
        return 4;
    case TActions::Story:
    case TActions::StoryBrowser:
        return 1;
    }
    // Reached only for a value outside the listed actions.
    return 0;
}

TCardListModel::TCardListModel(TUiContext &context, std::vector<TFixedColumn> columns,
                               QObject *parent)
    : QAbstractTableModel(parent), m_context(context), m_fixed(std::move(columns)),
      m_withActions(false) {}

const TCardListModel::TFixedColumn *TCardListModel::FixedColumn(int column) const {
    // Returns null for every layout-based model, so callers can use it to tell the two schemes
    // apart.
    if (m_layout || column < 0 || column >= int(m_fixed.size()))
        return nullptr;
    return &m_fixed[size_t(column)];
}

void TCardListModel::RefreshRow(int row) {
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TCardListModel::RefreshAllRows() {
    // With no cards rowCount is 1, so the range still covers the placeholder row.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TCardListModel::SetCards(std::vector<const TCardInfoItem *> cards) {
    beginResetModel();
    m_cards = std::move(cards);
    // The snapshot RefreshDeckCounts compares against.
    m_counts.resize(m_cards.size());
    for (size_t i = 0; i < m_cards.size(); ++i)
        m_counts[i] = m_cards[i]->DeckSelection;
    endResetModel();
}

const TCardInfoItem *TCardListModel::CardAt(int row) const {
    if (row < 0 || row >= int(m_cards.size()))
        return nullptr;
    return m_cards[size_t(row)];
}

int TCardListModel::RowOf(const TCardInfoItem *card) const {
    for (size_t i = 0; i < m_cards.size(); ++i)
        if (m_cards[i] == card)
            return int(i);
    return -1;
}

void TCardListModel::RefreshDeckCounts() {
    // Only the action column shows a deck count, so models without it have nothing to refresh.
    if (!m_withActions)
        return;
    // Consecutive changed rows are reported as one range.
    int first = -1;
    const auto flush = [&](int last) {
        if (first >= 0)
            emit dataChanged(index(first, 0), index(last, 0));
        first = -1;
    };
    // With 8 rows where rows 2, 3 and 6 changed, row 4 flushes 2 to 3 and row 7 flushes 6 to 6.
    // The final flush(7) finds nothing open. Only column 0, the count's column, is reported.
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const int count = m_cards[i]->DeckSelection;
        if (count != m_counts[i]) {
            m_counts[i] = count;
            if (first < 0)
                first = int(i);
        } else {
            flush(int(i) - 1);
        }
    }
    flush(int(m_cards.size()) - 1);
}

void TCardListModel::RefreshHeaders() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // Skipped for an empty list, whose placeholder row shows no text.
    if (!m_cards.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TModelColumn TCardListModel::Column(int column) const {
    using TKind = TModelColumn::TKind;
    if (!m_layout) {
        const TFixedColumn *fixed = FixedColumn(column);
        return fixed ? fixed->Column : TModelColumn::OfCard(TGridColumn::gcNothing);
    }
    // The action column takes column 0, shifting the layout by one. For example, view column 3
    // reads layout column 2.
    if (m_withActions) {
        if (column == 0)
            return TModelColumn::Own(m_actions == TActions::StoryBrowser ? TKind::StoryAction
                                                                         : TKind::Actions);
        --column;
    }
    // Columns outside the shown slots read as empty.
    if (column < 0 || column >= m_shownSlots)
        return TModelColumn::OfCard(TGridColumn::gcNothing);
    return TModelColumn::OfCard(m_layout->Column(column));
}

int TCardListModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    // An empty list still has one row, which CardAt reports as having no card.
    return m_cards.empty() ? 1 : int(m_cards.size());
}

int TCardListModel::columnCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    if (!m_layout)
        return int(m_fixed.size());
    return m_shownSlots + (m_withActions ? 1 : 0);
}

QString TCardListModel::CellText(const TCardInfoItem &card, TModelColumn column) const {
    using TKind = TModelColumn::TKind;
    if (column.IsActions()) {
        // What the count boxes, the quantity slot and the story button show: the copies the
        // deck holds. The deck editor's story cell holds only its remove picture.
        if (m_actions == TActions::Story)
            return QString();
        // Every other action kind shows the deck count, e.g. "2" when the deck holds two copies.
        return QString::number(card.DeckSelection);
    }
    // For example, a surplus of 0 shows blank and 3 shows "3".
    const auto blankZero = [](int32_t n) { return n ? QString::number(n) : QString(); };
    switch (column.Kind) {
    case TKind::Owned:
        return QString::number(card.Collection.Owned);
    case TKind::Target:
        return QString::number(card.Collection.Target);
    case TKind::Copy:
        // The copy button reads as its header.
        return m_context.QMsg(TMsg::msgCopyColumn);
    case TKind::Surplus:
        return blankZero(card.Collection.Surplus());
    case TKind::Missing:
        return blankZero(card.Collection.Missing());
    default:
        return column.GridColumn == TGridColumn::gcNothing
                   ? QString()
                   : ToQ(ColumnText(card, column.GridColumn));
    }
}

QVariant TCardListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TCardInfoItem *card = CardAt(index.row());
    const TModelColumn column = Column(index.column());
    switch (role) {
    case CardRole:
        // Null on the placeholder row, so delegates and hover pictures see no card there.
        return QVariant::fromValue(card);
    case ColumnRole:
        return QVariant::fromValue(column);
    case ActionsRole:
        return int(m_actions);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        // Only the title column gives a tooltip.
        if (!card ||
            (role == Qt::ToolTipRole && column != TModelColumn::OfCard(TGridColumn::gcTitle)))
            return {};
        return CellText(*card, column);
    default:
        return {};
    }
}

QVariant TCardListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const TModelColumn column = Column(section);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // A fixed column's header comes from its own message, whatever its kind.
        if (const TFixedColumn *fixed = FixedColumn(section))
            return m_context.QMsg(fixed->HeaderMessage);
        // A single remove slot leaves no room for a caption: only screen readers get it.
        if (column.IsActions())
            return m_actions == TActions::Story && role == Qt::DisplayRole
                       ? QString()
                       : m_context.QMsg(TMsg::msgActionsColumn);
        // A layout column's header follows the UI language.
        return ToQ(GridColumnHeader(column.GridColumn, m_context.Language()));
    case ColumnRole:
        return QVariant::fromValue(column);
    default:
        return {};
    }
}

Qt::ItemFlags TCardListModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && CardAt(index.row()))
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}
