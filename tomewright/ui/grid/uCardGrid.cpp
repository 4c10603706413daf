/*
 * Provides the table view shared by the card grids and its header. The header paints its own
 * sections and marks chooser columns with a triangle. The grid sizes its columns from the model's
 * columns. It turns presses, releases and keys into intent signals, working out the part of a cell
 * under the pointer with HitAt. It carries selected cards out as a drag through CardDragMime.
 * Dropped cards are read once on entry through CardDragFromMime and kept until the drop. A press
 * is remembered in m_pressed and m_buttonDown until its release or until a drag takes over.
 */
#include "grid/uCardGrid.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "display/uHoverPicture.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uCardListModel.h"
#include "uAppColorsQt.h"
#include "uCardColumns.h"
#include "uCardConstants.h"
#include "udmConfiguration.h"
#include "widgets/ufmMessageDlg.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <optional>

TCardGridHeader::TCardGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The sections are painted here from the grid's palette, so the theme needs no style sheet
    // on this header (a style sheet makes every size and paint of a section slow).
    setProperty(ThemedSectionsProperty, true);
}

QSize TCardGridHeader::sectionSizeFromContents(int logicalIndex) const {
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // The 14 pixels match the triangle room paintSection keeps. The 8 covers its 4-pixel text
    // margin on each side, so the text is never elided at the section's natural size.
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
    painter->setPen(back.darker(140));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
    const bool chooser = logicalIndex >= m_firstChooser;
    const int triangleRoom = chooser ? 14 : 0;
    // The text rect loses 4 pixels each side plus the triangle room on chooser sections, and the
    // elision uses that width.
    const QRect textRect = rect.adjusted(4, 0, -4 - triangleRoom, 0);
    const QString text = model()->headerData(logicalIndex, orientation()).toString();
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
    // A section narrower than 12 pixels gets text only, because the 8-pixel-wide triangle would
    // not fit.
    if (!chooser || rect.width() < 12)
        return;
    // A small downward triangle at the right: the column can be chosen from a menu.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The tip sits 7.5 pixels in from the right edge, so the triangle is centred in its 14-pixel
    // room. It spans 8 pixels across its top and 4 pixels down to the tip, 2.5 pixels below the
    // section's centre.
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
    // The chooser section is columnCount for a fixed model, so no section reaches it. It is 1 when
    // column 0 holds the actions, which then never gets a triangle, and 0 otherwise.
    m_header = new TCardGridHeader(this);
    // A grid of fixed columns offers no column chooser.
    m_header->SetFirstChooserSection(model->FixedColumn(0) ? model->columnCount()
                                     : model->HasActions() ? 1
                                                           : 0);
    setHorizontalHeader(m_header);
    // The header is installed before the model, so setModel hands the model to this header and not
    // to a default one.
    setModel(model);
    THoverPicture::ForView(context, this, TCardListModel::CardRole);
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
    // Every row keeps the delegate's height; Fixed mode stops the user from resizing rows.
    verticalHeader()->setDefaultSectionSize(TCardCellDelegate::RowHeight);
    m_header->setStretchLastSection(true);
    // Widths need both the model and the header in place, so this runs only after both are set.
    RefreshHeaders();
    ApplyColors();
}

void TCardGrid::RefreshHeaders() {
    m_model->RefreshHeaders();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const TModelColumn shown = m_model->Column(column);
        const TCardListModel::TFixedColumn *fixed = m_model->FixedColumn(column);
        // A fixed column keeps its own width. The action column gets one cell width per slot, e.g.
        // five cells for browser actions. The story button has its own constant width, and every
        // other column is fitted.
        const int width = fixed ? fixed->Width
                          : shown.Kind == TModelColumn::TKind::Actions
                              ? TCardCellDelegate::ActionCellWidth * m_model->ActionSlotCount()
                          : shown.Kind == TModelColumn::TKind::StoryAction
                              ? TCardCellDelegate::StoryActionWidth
                              : FittedColumnWidth(shown.GridColumn);
        // At least 4 pixels, so no column collapses to nothing.
        setColumnWidth(column, std::max(width, 4));
    }
}

int TCardGrid::FittedColumnWidth(int id) const {
    const int width = GridColumnWidth(id);
    if (id != TGridColumn::gcType)
        return width;
    // The type names are few and known: the column shows the longest of them, in either
    // language, whole (the cell's margins and the ellipsis' room included).
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int type = 0; type < CardTypeCount; ++type)
        for (int language : {0, 1})
            widest = std::max(widest, metrics.horizontalAdvance(
                                          QString::fromLatin1(CardTypeName(type, language))));
    return std::max(width, widest + 10);
}

void TCardGrid::ApplyColors() {
    ApplyColorSet(m_context.Colors().ClientArea, {this});
    // Both viewports are repainted so cells and header sections, which read their colours from the
    // palette, show the new set.
    viewport()->update();
    m_header->viewport()->update();
}

void TCardGrid::SelectRow(int row) {
    // rowCount is 1 for an empty model, so the placeholder row can still be selected.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

TCardGrid::THit TCardGrid::HitAt(const QPoint &viewportPos) const {
    THit hit;
    const QModelIndex index = indexAt(viewportPos);
    // The empty-model placeholder row has no card, so a hit there keeps Row at -1 and acts on
    // nothing.
    if (!index.isValid() || !m_model->CardAt(index.row()))
        return hit;
    hit.Row = index.row();
    hit.Column = m_model->Column(index.column());
    const QRect cell = visualRect(index);
    // x is relative to the cell's left edge, the coordinate the delegate's hit helpers take.
    const int x = viewportPos.x() - cell.left();
    switch (hit.Column.Kind) {
    case TModelColumn::TKind::Actions:
        hit.Slot = TCardCellDelegate::ActionAt(x, m_model->ActionSlotCount());
        break;
    case TModelColumn::TKind::StoryAction:
        // The story button fills its cell, so anywhere in it is slot 0.
        hit.Slot = 0;
        break;
    case TModelColumn::TKind::Owned:
    case TModelColumn::TKind::Target:
        hit.Step = TCardCellDelegate::QuantityStepAt(x, cell.width());
        break;
    case TModelColumn::TKind::Copy:
        hit.Copy = TCardCellDelegate::OnCopyButton(x, cell.width());
        break;
    default:
        break;
    }
    return hit;
}

template <class F> void TCardGrid::Guarded(F &&react) {
    // A slot connected directly to the emitted signal runs inside react(). An exception it throws
    // is reported here instead of leaving through Qt's event handling.
    try {
        react();
    } catch (const std::exception &e) {
        qCWarning(lcUi) << objectName() << "could not act on a click or key:" << e.what();
        MessageDialog(std::string(), e.what(), mbOKOnly, TMsgDlgType::mtError,
                      m_context.Language());
    }
}

void TCardGrid::Pressed(const QMouseEvent &event) {
    // Cleared on every press, so an earlier pending slot never fires on this release.
    m_pressed = THit();
    if (event.button() != Qt::LeftButton)
        return;
    const THit hit = HitAt(event.position().toPoint());
    // Steps and copies act on the press itself; an action slot only records the press and waits
    // for a matching release.
    if (hit.Step != 0)
        Guarded([&] { emit QuantityStepped(hit.Row, hit.Column.Kind, hit.Step); });
    else if (hit.Copy)
        Guarded([&] { emit CopyClicked(hit.Row); });
    else if (hit.Slot >= 0)
        m_pressed = hit;
}

void TCardGrid::mousePressEvent(QMouseEvent *event) {
    // Selection and focus first, as in any table, so that the row acted on is the one shown.
    QTableView::mousePressEvent(event);
    // Set before Pressed, so a double-click event that follows this press is not counted as a
    // second press.
    m_buttonDown = true;
    Pressed(*event);
}

void TCardGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a quick double click may come as a double click alone: it counts
    // as a press of its own, unless its press already came (or the table passed it on as
    // one).
    QTableView::mouseDoubleClickEvent(event);
    // A double click whose press already arrived through mousePressEvent would otherwise count
    // twice.
    if (m_buttonDown)
        return;
    m_buttonDown = true;
    Pressed(*event);
}

void TCardGrid::mouseReleaseEvent(QMouseEvent *event) {
    QTableView::mouseReleaseEvent(event);
    // The pending press is taken and cleared before any check, so it never outlives this release.
    m_buttonDown = false;
    const THit pressed = m_pressed;
    m_pressed = THit();
    if (event->button() != Qt::LeftButton || pressed.Slot < 0)
        return;
    // A click acts only when it began and ended on the same slot of the same row.
    if (HitAt(event->position().toPoint()) == pressed)
        Guarded([&] { emit ActionClicked(pressed.Row, pressed.Slot); });
}

void TCardGrid::keyPressEvent(QKeyEvent *event) {
    const QModelIndex current = currentIndex();
    const bool withCard = current.isValid() && m_model->CardAt(current.row());
    // Shift and keypad are masked out, so a shifted + and keypad digits or signs act like the
    // plain keys. Ctrl, Alt and other modifiers leave the key to the table.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (!withCard || mods != Qt::NoModifier) {
        QTableView::keyPressEvent(event);
        return;
    }
    std::optional<TRowKey> key;
    int digit = 0;
    const QString text = event->text();
    // Digits are read from the typed text, not the key code, so any keyboard layout that types a
    // digit works.
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        key = TRowKey::Digit;
        digit = text[0].digitValue();
    } else {
        switch (event->key()) {
        case Qt::Key_Plus:
        // = counts as step up because it shares its key with +, which needs Shift on many layouts.
        case Qt::Key_Equal:
            key = TRowKey::StepUp;
            break;
        case Qt::Key_Minus:
            key = TRowKey::StepDown;
            break;
        case Qt::Key_Delete:
            key = TRowKey::Remove;
            break;
        case Qt::Key_Insert:
            key = TRowKey::Insert;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = TRowKey::Activate;
            break;
        default:
            break;
        }
    }
    if (!key) {
        QTableView::keyPressEvent(event);
        return;
    }
    // Accepted so the key does not also reach the table's navigation or a parent widget.
    event->accept();
    const int row = current.row();
    // digit stays 0 for every key but Digit.
    Guarded([&] { emit RowKeyPressed(row, *key, digit); });
}

void TCardGrid::focusInEvent(QFocusEvent *event) {
    QTableView::focusInEvent(event);
    // Emitted after the table has taken focus, so currentIndex already holds the row to show.
    emit FocusReceived();
}

// ---------------------------------------------------------------------------------------
// Dragging rows out and dropping cards in

void TCardGrid::SetDragOrigin(TCardDragOrigin origin) {
    // Each setter picks DragDrop when the other one has already run, so they may be called in
    // either order. For example, SetDragOrigin then SetDropFilter ends in DragDrop.
    m_dragOrigin = origin;
    setDragEnabled(true);
    setDragDropMode(m_acceptsDrop ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly);
}

void TCardGrid::SetDropFilter(std::function<bool(const TCardDrag &)> accepts) {
    m_acceptsDrop = std::move(accepts);
    setAcceptDrops(true);
    // A drop acts on the whole grid and carries no row, so no insertion line is drawn.
    setDropIndicatorShown(false);
    setDragDropMode(m_dragOrigin ? QAbstractItemView::DragDrop : QAbstractItemView::DropOnly);
}

QMimeData *TCardGrid::SelectedCardsMime() const {
    std::vector<const TCardInfoItem *> cards;
    // Rows without a card, such as the empty-model placeholder, are skipped.
    for (const QModelIndex &index : selectionModel()->selectedRows())
        if (const TCardInfoItem *card = m_model->CardAt(index.row()))
            cards.push_back(card);
    // Without cards or an origin there is nothing to drag, and startDrag then starts none.
    if (cards.empty() || !m_dragOrigin)
        return nullptr;
    return CardDragMime(*m_dragOrigin, cards);
}

void TCardGrid::startDrag(Qt::DropActions) {
    // The press that began the drag never gets its release here: no click is pending.
    m_pressed = THit();
    m_buttonDown = false;
    QMimeData *mime = SelectedCardsMime();
    if (!mime)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // Copy and Move are allowed, with Copy as the default. QDrag owns the mime data from
    // setMimeData on.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void TCardGrid::dragEnterEvent(QDragEnterEvent *event) {
    // Cleared first, so cards from an earlier drag never decide this one.
    m_dragOver.reset();
    if (m_acceptsDrop)
        Guarded([&] {
            // The cards are read and filtered once here; dragMoveEvent reuses the verdict and
            // dropEvent uses the cards.
            m_dragOver = CardDragFromMime(event->mimeData(), *m_context.Config().CardDatabase);
            if (m_dragOver && !m_acceptsDrop(*m_dragOver))
                m_dragOver.reset();
        });
    if (m_dragOver)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCardGrid::dragMoveEvent(QDragMoveEvent *event) {
    if (m_dragOver)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCardGrid::dropEvent(QDropEvent *event) {
    // A moved-from optional stays engaged, so the member is reset to leave the next drag starting
    // empty.
    std::optional<TCardDrag> drag = std::move(m_dragOver);
    m_dragOver.reset();
    if (!drag) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Guarded([&] { emit CardsDropped(*drag); });
}
