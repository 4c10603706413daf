/*
 * Builds the card table view and its header. TCardGrid joins a TCardListModel to a TCardGridHeader
 * and a TCardCellDelegate, and gives the view rows of one fixed height and single, whole-row
 * selection. It sets each column's width from the model's fixed width, the action or story action
 * cell widths, or the grid column table. TCardGridHeader paints every section itself from the
 * palette. From m_firstChooser on, it keeps 14 pixels free at the right of each section for a
 * small triangle. RefreshHeaders has to run again after the model's layout changes, so that the
 * widths follow the new column identifiers.
 */
#include "uCardGrid.h"

#include "uAppColorsQt.h"
#include "uCardCellDelegate.h"
#include "uCardColumns.h"
#include "uCardListModel.h"
#include "uUiContext.h"
#include "udmConfiguration.h"

#include <QPainter>
#include <QPainterPath>

TCardGridHeader::TCardGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The sections are painted here from the grid's palette, so the theme needs no style sheet
    // on this header (a style sheet makes every size and paint of a section slow).
    setProperty(ThemedSectionsProperty, true);
}

// The size hint is the text width plus 8 pixels of padding, plus 14 on chooser sections, and the
// font height plus 5. For example, a 60-pixel title on a chooser section asks for 82 pixels. With
// no model the title is empty.
QSize TCardGridHeader::sectionSizeFromContents(int logicalIndex) const {
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const int triangleRoom = logicalIndex >= m_firstChooser ? 14 : 0;
    return QSize(fontMetrics().horizontalAdvance(text) + 8 + triangleRoom,
                 fontMetrics().height() + 5);
}

void TCardGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
    // The section: the title colour, a darker line at its right and bottom, then the text
    // elided in the room the triangle leaves.
    const QColor back = palette().color(QPalette::Button);
    painter->fillRect(rect, back);
    painter->save();
    // darker(140) divides the button colour's value by 1.4, so the border lines follow any theme's
    // title colour.
    painter->setPen(back.darker(140));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
    const bool chooser = logicalIndex >= m_firstChooser;
    const int triangleRoom = chooser ? 14 : 0;
    // The text gets 4 pixels of margin on each side, plus the triangle's 14 on the right of
    // chooser sections, so elided text never runs under the triangle.
    const QRect textRect = rect.adjusted(4, 0, -4 - triangleRoom, 0);
    const QString text = model()->headerData(logicalIndex, orientation()).toString();
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
    // The triangle reaches 11.5 pixels in from the right edge, so a narrower section could not
    // hold it.
    if (!chooser || rect.width() < 12)
        return;
    // A small downward triangle at the right: the column can be chosen from a menu.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The tip is 7.5 pixels in from the right and 2.5 below the centre. The 8-pixel base lies 4
    // above the tip, so the triangle points down and sits about centred.
    const QPointF tip(rect.right() - 7.5, rect.center().y() + 2.5);
    QPainterPath triangle;
    triangle.moveTo(tip.x() - 4, tip.y() - 4);
    triangle.lineTo(tip.x() + 4, tip.y() - 4);
    triangle.lineTo(tip);
    triangle.closeSubpath();
    painter->fillPath(triangle, palette().color(QPalette::ButtonText));
    painter->restore();
}

TCardGrid::TCardGrid(TUiContext &context, TCardListModel *model, QWidget *parent)
    : QTableView(parent), m_context(context), m_model(model) {
    // The chooser start goes past the last column for a fixed-column model, so no section gets a
    // triangle. It is 1 when column 0 holds the actions, and 0 otherwise.
    m_header = new TCardGridHeader(this);
    // A grid of fixed columns offers no column chooser.
    m_header->SetFirstChooserSection(model->FixedColumn(0) ? model->columnCount()
                                     : model->HasActions() ? 1
                                                           : 0);
    setHorizontalHeader(m_header);
    setModel(model);
    m_delegate = new TCardCellDelegate(context, this);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    // The corner button (select all) means nothing in a list of cards.
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row takes the delegate's row height and cannot be resized by the user.
    verticalHeader()->setDefaultSectionSize(TCardCellDelegate::RowHeight);
    m_header->setStretchLastSection(true);
    // Widths are set after setModel, once the header has sections to size.
    RefreshHeaders();
    ApplyColors();
}

// The model rebuilds its header texts and identifiers first. Then each column's width is chosen in
// order: a fixed column's own width, ActionCellWidth times the slot count for the action column,
// StoryActionWidth for the story action column, or else the grid column table's width for the
// identifier.
void TCardGrid::RefreshHeaders() {
    m_model->RefreshHeaders();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int id = m_model->ColumnId(column);
        const TCardListModel::TFixedColumn *fixed = m_model->FixedColumn(column);
        const int width = fixed ? fixed->Width
                          : id == TCardListModel::ActionsColumnId
                              ? TCardCellDelegate::ActionCellWidth * m_model->ActionSlotCount()
                          : id == TCardListModel::StoryActionColumnId
                              ? TCardCellDelegate::StoryActionWidth
                              : GridColumnWidth(id);
        // A computed width under 4 is raised to 4, so a zero or negative width never collapses a
        // column.
        setColumnWidth(column, std::max(width, 4));
    }
}

void TCardGrid::ApplyColors() {
    // Both viewports are repainted because the cells and the header sections read their colours
    // when painting.
    ApplyColorSet(m_context.Colors().ClientArea, {this});
    viewport()->update();
    m_header->viewport()->update();
}

// Rows outside 0..rowCount-1 are ignored and leave the selection unchanged. Column 0 with the Rows
// flag selects the whole row and makes it current.
void TCardGrid::SelectRow(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}
