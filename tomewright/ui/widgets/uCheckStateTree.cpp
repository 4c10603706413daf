/*
 * Implements the check-state tree in three layers: a model that owns a tree of nodes, a delegate
 * that paints each row, and a view that turns presses and keys into toggles. Nodes live in vectors
 * of unique_ptr under a hidden root, and each node knows its parent and its row, so a model index
 * only has to carry a raw node pointer. Callers build the tree with AddHeading and AddLeaf, then
 * LoadChecks sets every state from a predicate. Later changes go through SetState, which pushes a
 * state down, recomputes the ancestors and emits CheckedChanged only when the set of checked leaf
 * numbers changed. The view forwards that signal as its own, and its hit test uses the same icon
 * rectangle the delegate paints.
 */
#include "widgets/uCheckStateTree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// One node of the tree; the root is an instance with no caption whose children form the top level.
struct TCheckStateModel::TNode {
    QString Caption;
    TSetNodeData Data;
    QPixmap Icon;
    Qt::CheckState State = Qt::Unchecked;
    // Null only for the root; parent() follows it to build the parent index.
    TNode *Parent = nullptr;
    // The node's position among its parent's children. Nodes are only appended, or all removed by
    // Clear, so this stays equal to the node's index in Children.
    int Row = 0;
    std::vector<std::unique_ptr<TNode>> Children;
};

TCheckStateModel::TCheckStateModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<TNode>()) {}

TCheckStateModel::~TCheckStateModel() = default;

void TCheckStateModel::Clear() {
    beginResetModel();
    m_root->Children.clear();
    endResetModel();
}

TCheckStateModel::TNode *TCheckStateModel::NodeOf(const QModelIndex &index) const {
    // An invalid index, or one from another model, stands for the root, so an invalid parent means
    // the top level everywhere below.
    if (!index.isValid() || index.model() != this)
        return m_root.get();
    return static_cast<TNode *>(index.internalPointer());
}

QModelIndex TCheckStateModel::IndexOf(const TNode *node) const {
    // The root maps to the invalid index, which is how Qt names the top level.
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->Row, 0, const_cast<TNode *>(node));
}

QModelIndex TCheckStateModel::Append(TNode *parent, std::unique_ptr<TNode> node) {
    // The row is taken before the push, so it is the index the node will occupy; for example, a
    // parent with 3 children gives row 3.
    const int row = static_cast<int>(parent->Children.size());
    node->Parent = parent;
    node->Row = row;
    // beginInsertRows must run before the vector changes, so that attached views see a consistent
    // before-and-after.
    beginInsertRows(IndexOf(parent), row, row);
    parent->Children.push_back(std::move(node));
    endInsertRows();
    return IndexOf(parent->Children.back().get());
}

QModelIndex TCheckStateModel::AddHeading(const QString &caption, int number,
                                         const QModelIndex &parent) {
    auto node = std::make_unique<TNode>();
    node->Caption = caption;
    node->Data = {TSetNodeData::nkHeading, number};
    return Append(NodeOf(parent), std::move(node));
}

QModelIndex TCheckStateModel::AddLeaf(const QString &caption, int number, const QModelIndex &parent,
                                      const QPixmap &icon) {
    auto node = std::make_unique<TNode>();
    node->Caption = caption;
    node->Data = {TSetNodeData::nkLeaf, number};
    node->Icon = icon;
    return Append(NodeOf(parent), std::move(node));
}

// Sets each state bottom-up in one recursive pass, with no per-node notification, and then emits
// dataChanged for the whole tree once every state is final.
void TCheckStateModel::LoadChecks(const std::function<bool(int)> &isChecked) {
    // Returns the number of checked leaves and of leaves under (and including) the node.
    std::function<std::pair<int, int>(TNode &)> load = [&](TNode &node) -> std::pair<int, int> {
        if (!node.Data.IsHeading()) {
            const bool on = isChecked(node.Data.Number);
            node.State = on ? Qt::Checked : Qt::Unchecked;
            return {on ? 1 : 0, 1};
        }
        int checked = 0, total = 0;
        for (auto &child : node.Children) {
            // Each child reports (checked leaves, all leaves); a heading adds them up. For
            // example, a heading over leaves 3 and 5 where only 3 is accepted gets (1, 2), which
            // makes it partly checked.
            const auto [c, t] = load(*child);
            checked += c;
            total += t;
        }
        // A heading with no leaf beneath it, even with sub-headings, has total 0 and stays
        // unchecked.
        if (total == 0 || checked == 0)
            node.State = Qt::Unchecked;
        else if (checked == total)
            node.State = Qt::Checked;
        else
            node.State = Qt::PartiallyChecked;
        return {checked, total};
    };
    for (auto &child : m_root->Children)
        load(*child);
    // This pass only sends view updates; CheckedChanged is deliberately not emitted for a build.
    for (auto &child : m_root->Children)
        EmitSubtreeChanged(child.get());
}

// Walks every node, but only checked leaves contribute, so the states of headings never enter the
// set.
std::vector<int> TCheckStateModel::CheckedNumbers() const {
    std::vector<int> out;
    std::function<void(const TNode &)> walk = [&](const TNode &node) {
        if (!node.Data.IsHeading() && node.State == Qt::Checked)
            out.push_back(node.Data.Number);
        for (const auto &child : node.Children)
            walk(*child);
    };
    for (const auto &child : m_root->Children)
        walk(*child);
    // Several leaves may carry the same number, for example 7 under two headings; sorting and
    // unique keep one 7, which is also what makes the before/after comparison in SetState
    // meaningful.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Any state other than Checked, including partly checked, toggles to Checked; Checked toggles to
// Unchecked. The root cannot be toggled.
bool TCheckStateModel::Toggle(const QModelIndex &index) {
    TNode *node = NodeOf(index);
    if (node == m_root.get())
        return false;
    return SetState(node, node->State == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TCheckStateModel::SetState(TNode *node, Qt::CheckState state) {
    // The snapshot of the set is taken before any state changes, so the comparison at the end
    // detects a real change of the set rather than just a change of icons.
    const std::vector<int> before = CheckedNumbers();
    std::function<void(TNode &)> give = [&](TNode &n) {
        n.State = state;
        for (auto &child : n.Children)
            give(*child);
    };
    // The whole subtree takes the same state, headings included, before any ancestor is
    // recomputed, because the ancestors read their children's new states.
    give(*node);
    EmitSubtreeChanged(node);
    // Climbs from the nearest parent up to just below the root, so each level sees the
    // already-updated level below it.
    for (TNode *p = node->Parent; p && p != m_root.get(); p = p->Parent) {
        bool allChecked = true, allUnchecked = true;
        for (const auto &child : p->Children) {
            allChecked = allChecked && child->State == Qt::Checked;
            allUnchecked = allUnchecked && child->State == Qt::Unchecked;
        }
        // Children that are partly checked make both flags false, so one Checked child and one
        // PartiallyChecked child give PartiallyChecked.
        p->State = allChecked ? Qt::Checked : allUnchecked ? Qt::Unchecked : Qt::PartiallyChecked;
        const QModelIndex pi = IndexOf(p);
        emit dataChanged(pi, pi, {Qt::CheckStateRole});
    }
    // For example, toggling a heading that has no leaves changes icons but not the set, so this
    // returns false and no CheckedChanged is sent, even though dataChanged was.
    if (CheckedNumbers() == before)
        return false;
    emit CheckedChanged();
    return true;
}

// Notifies each node of its subtree individually, parent before children.
void TCheckStateModel::EmitSubtreeChanged(TNode *node) {
    const QModelIndex i = IndexOf(node);
    emit dataChanged(i, i, {Qt::CheckStateRole});
    for (auto &child : node->Children)
        EmitSubtreeChanged(child.get());
}

// The root has no visible state of its own and reports Unchecked.
Qt::CheckState TCheckStateModel::State(const QModelIndex &index) const {
    const TNode *node = NodeOf(index);
    return node == m_root.get() ? Qt::Unchecked : node->State;
}

TSetNodeData TCheckStateModel::NodeData(const QModelIndex &index) const {
    const TNode *node = NodeOf(index);
    return node == m_root.get() ? TSetNodeData{} : node->Data;
}

// Visits headings and leaves alike; only captions that actually differ raise dataChanged, so an
// unchanged language costs no repaint.
void TCheckStateModel::Recaption(const std::function<QString(const TSetNodeData &)> &caption) {
    std::function<void(TNode &)> walk = [&](TNode &node) {
        const QString text = caption(node.Data);
        if (!text.isEmpty() && text != node.Caption) {
            node.Caption = text;
            const QModelIndex i = IndexOf(&node);
            emit dataChanged(i, i, {Qt::DisplayRole, Qt::AccessibleTextRole});
        }
        for (auto &child : node.Children)
            walk(*child);
    };
    for (auto &child : m_root->Children)
        walk(*child);
}

// A single-column model: any column other than 0, or any row outside the parent's children, yields
// an invalid index.
QModelIndex TCheckStateModel::index(int row, int column, const QModelIndex &parent) const {
    if (column != 0 || row < 0)
        return {};
    const TNode *p = NodeOf(parent);
    if (row >= static_cast<int>(p->Children.size()))
        return {};
    return createIndex(row, 0, p->Children[static_cast<size_t>(row)].get());
}

QModelIndex TCheckStateModel::parent(const QModelIndex &child) const {
    if (!child.isValid())
        return {};
    // For a top-level node the parent is the root, which IndexOf turns into the invalid index.
    return IndexOf(NodeOf(child)->Parent);
}

int TCheckStateModel::rowCount(const QModelIndex &parent) const {
    // Only column 0 has children, following the usual Qt rule for tree models.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(NodeOf(parent)->Children.size());
}

int TCheckStateModel::columnCount(const QModelIndex &) const {
    return 1;
}

// The caption serves both display and accessibility; a missing picture returns an empty variant,
// so the delegate draws no picture and reserves no space for one.
QVariant TCheckStateModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const TNode *node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return node->Caption;
    case Qt::DecorationRole:
        return node->Icon.isNull() ? QVariant() : QVariant(node->Icon);
    case Qt::CheckStateRole:
        // The check state is returned as an int, which is what the delegate reads back with toInt.
        return static_cast<int>(node->State);
    case NumberRole:
        return node->Data.Number;
    case KindRole:
        return static_cast<int>(node->Data.Kind);
    default:
        return {};
    }
}

bool TCheckStateModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    const auto state = static_cast<Qt::CheckState>(value.toInt());
    // Anything other than Unchecked, including PartiallyChecked, is applied as Checked. The write
    // reports success whether or not the set of numbers changed.
    SetState(NodeOf(index), state == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
    return true;
}

Qt::ItemFlags TCheckStateModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    // Telling the view that a childless node never has children lets it skip drawing an expand
    // arrow for that node.
    if (NodeOf(index)->Children.empty())
        f |= Qt::ItemNeverHasChildren;
    return f;
}

// ---------------------------------------------------------------------------------------

QRect TCheckStateDelegate::CheckIconRect(const QRect &itemRect) {
    // The icon sits 2 pixels from the item's left edge and is centred vertically; for example, a
    // 20-pixel row with IconSize 13 puts it 3 pixels below the row's top.
    return QRect(itemRect.left() + 2, itemRect.top() + (itemRect.height() - IconSize) / 2, IconSize,
                 IconSize);
}

// Always draws a rounded frame on the back colour; a tick is added for Checked and a translucent
// inner square for PartiallyChecked.
void TCheckStateDelegate::DrawCheckIcon(QPainter &painter, const QRect &rect, Qt::CheckState state,
                                        const QColor &frame, const QColor &mark,
                                        const QColor &back) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel frame on pixel centres, so the antialiased outline
    // stays sharp instead of smearing over two pixels.
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(back);
    painter.drawRoundedRect(box, 2, 2);
    if (state == Qt::Checked) {
        QPainterPath tick;
        // The tick's three points are fractions of the box, so it scales with IconSize.
        tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.75);
        tick.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * 0.25);
        painter.setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else if (state == Qt::PartiallyChecked) {
        QColor fill = mark;
        fill.setAlpha(150);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The partial mark is the box inset by 3 pixels on every side, for example 6×6 inside a
        // 12×12 box.
        painter.drawRect(box.adjusted(3, 3, -3, -3));
    }
    painter.restore();
}

// Lets the style paint only the row background and selection, then draws the check icon, the
// picture and the elided caption itself, left to right, at positions that sizeHint reserves.
void TCheckStateDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : nullptr;
    // The row's background and selection as the style draws them, without text or icon.
    opt.text.clear();
    // The icon and check indicator are also cleared, so the style draws neither of them over the
    // custom ones.
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette &pal = opt.palette;
    const QColor text = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect iconRect = CheckIconRect(opt.rect);
    // The model returns the check state as an int, which is cast back to the enum here.
    const auto state = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
    // The box keeps the list's own background on a selected row too, so its mark takes the
    // list's text colour: the selection's text colour may be as light as the box.
    DrawCheckIcon(*painter, iconRect, state, text, pal.color(QPalette::Text),
                  pal.color(QPalette::Base));

    // Content starts 5 pixels after the icon, which matches the 5 that sizeHint adds.
    int x = iconRect.right() + 5;
    const QVariant deco = index.data(Qt::DecorationRole);
    if (deco.canConvert<QPixmap>()) {
        const QPixmap pm = deco.value<QPixmap>();
        if (!pm.isNull()) {
            QSizeF s = pm.deviceIndependentSize();
            // A picture taller than the row minus 2 pixels is shrunk to fit, with its width capped
            // at four times that height. For example, in a 20-pixel row a 32×32 picture becomes
            // 18×18, centred vertically.
            const int h = std::max(1, opt.rect.height() - 2);
            if (s.height() > h)
                s.scale(QSizeF(h * 4.0, h), Qt::KeepAspectRatio);
            const QRectF target(x, opt.rect.top() + (opt.rect.height() - s.height()) / 2.0,
                                s.width(), s.height());
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(target, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
            painter->restore();
            // The caption moves right by the picture's drawn width plus a 4-pixel gap.
            x += static_cast<int>(s.width()) + 4;
        }
    }
    const QRect textRect(x, opt.rect.top(), std::max(0, opt.rect.right() - x), opt.rect.height());
    const QString caption = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->setPen(text);
    painter->setFont(opt.font);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      opt.fontMetrics.elidedText(caption, Qt::ElideRight, textRect.width()));
    painter->restore();
}

QSize TCheckStateDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const {
    const QFontMetrics &fm = option.fontMetrics;
    // The width is the icon's margin (2), the icon (13), the gap (5), the caption and 6 pixels of
    // slack; a 50-pixel caption gives 76. The height is at least IconSize + 4 = 17.
    int w = 2 + IconSize + 5 + fm.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 6;
    int h = std::max(fm.height() + 3, IconSize + 4);
    const QVariant deco = index.data(Qt::DecorationRole);
    if (deco.canConvert<QPixmap>()) {
        const QPixmap pm = deco.value<QPixmap>();
        if (!pm.isNull()) {
            const QSizeF s = pm.deviceIndependentSize();
            w += static_cast<int>(s.width()) + 4;
            // A picture adds its width plus 4, but raises the row to at most 20 pixels; anything
            // taller is scaled down in paint.
            h = std::max(h, std::min(static_cast<int>(s.height()) + 2, 20));
        }
    }
    return QSize(w, h);
}

bool TCheckStateDelegate::editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &,
                                      const QModelIndex &) {
    // Returning false stops QStyledItemDelegate's built-in checkbox handling, so the view's own
    // hit test is the only path that toggles a check.
    return false;
}

// ---------------------------------------------------------------------------------------

TCheckStateTree::TCheckStateTree(QWidget *parent)
    : QTreeView(parent), m_model(new TCheckStateModel(this)) {
    setModel(m_model);
    // The delegate is parented to the view, so it is destroyed with the view.
    setItemDelegate(new TCheckStateDelegate(this));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit triggers, the view never opens an editor for a caption.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIndentation(16);
    // Signal-to-signal connection: the tree re-emits the model's CheckedChanged unchanged.
    connect(m_model, &TCheckStateModel::CheckedChanged, this, &TCheckStateTree::CheckedChanged);
}

QRect TCheckStateTree::CheckIconRect(const QModelIndex &index) const {
    const QRect r = visualRect(index);
    // visualRect is invalid for a node in a collapsed branch, which gives an empty rectangle that
    // contains no point.
    return r.isValid() ? TCheckStateDelegate::CheckIconRect(r) : QRect();
}

bool TCheckStateTree::PressCheckIcon(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return false;
    // The position is in viewport coordinates, the same space as visualRect, so it can be tested
    // against the icon rectangle directly.
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !CheckIconRect(index).contains(pos))
        return false;
    // The pressed row becomes current, so a following Space toggles the same node.
    setCurrentIndex(index);
    m_model->Toggle(index);
    event->accept();
    return true;
}

void TCheckStateTree::mousePressEvent(QMouseEvent *event) {
    // A press on an icon is consumed entirely, so the base class neither selects by dragging nor
    // expands the node.
    m_iconPressed = PressCheckIcon(event);
    if (!m_iconPressed)
        QTreeView::mousePressEvent(event);
}

void TCheckStateTree::mouseReleaseEvent(QMouseEvent *event) {
    // Cleared on every release, so only a double click whose first press hit an icon skips the
    // second toggle.
    m_iconPressed = false;
    QTreeView::mouseReleaseEvent(event);
}

void TCheckStateTree::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a double click is a press like the first. Depending on the window
    // system it arrives as a press followed by the double click, or as the double click
    // alone; the icon toggles once either way, and a node never folds or unfolds from a
    // double click on its icon.
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        if (index.isValid() && CheckIconRect(index).contains(pos)) {
            // If the first press of the pair already toggled the icon, the flag is still set and
            // this event does nothing more.
            if (!m_iconPressed)
                PressCheckIcon(event);
            m_iconPressed = true;
            event->accept();
            return;
        }
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void TCheckStateTree::keyPressEvent(QKeyEvent *event) {
    // Only plain Space or Select toggles; with a modifier the key goes to the base class, for
    // example for selection handling.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
        event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        m_model->Toggle(currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
