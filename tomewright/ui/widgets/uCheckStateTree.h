// The check-state tree: a tree of headings and leaves, each shown with a checked, unchecked or
// partly checked icon, that edits a set of numbers (sets, abilities). Every leaf carries the
// number it stands for; a heading carries a number of its own (a category, a group) that
// adds nothing to the set.
//
// The checks follow three rules:
// - built from a set: a leaf is checked when its number is in the set; a heading is checked
//   when every leaf under it is, partly checked when some are, unchecked when none are (or
//   when it has no leaf at all);
// - a left press on a node's check icon (or Space on the current node) gives the node a new
//   state, unchecked when it was checked and checked otherwise, hands that state to every
//   node under it, then recomputes each ancestor from its children, nearest first: checked
//   when all are checked, unchecked when all are unchecked, partly checked otherwise;
// - the set is read back from the checked leaves only. CheckedChanged is emitted after a
//   toggle that changed that set, never after a build.
#pragma once

#include <QAbstractItemModel>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What each node of a check-state tree carries: whether it is a heading, and its number.
struct TSetNodeData {
    static constexpr uint8_t nkLeaf = 0;
    static constexpr uint8_t nkHeading = 1;
    uint8_t Kind = nkLeaf;
    int Number = 0;
    bool IsHeading() const { return Kind == nkHeading; }
};

// The model behind the tree. It owns its nodes; building replaces them all.
class TCheckStateModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    // Data roles beyond Qt's: the node's number and kind.
    enum TRole { NumberRole = Qt::UserRole + 1, KindRole };

    explicit TCheckStateModel(QObject *parent = nullptr);
    ~TCheckStateModel() override;

    // Removes every node.
    void Clear();
    // Appends a heading (unchecked) under parent (the top level for an invalid index).
    QModelIndex AddHeading(const QString &caption, int number, const QModelIndex &parent = {});
    // Appends a leaf (unchecked) under parent, with an optional picture before its caption.
    QModelIndex AddLeaf(const QString &caption, int number, const QModelIndex &parent = {},
                        const QPixmap &icon = {});
    // Checks each leaf whose number the predicate accepts, unchecks the others, and sets
    // every heading from the leaves under it. Emits no CheckedChanged.
    void LoadChecks(const std::function<bool(int)> &isChecked);
    template <size_t N> void LoadChecks(const std::bitset<N> &bits) {
        LoadChecks([&bits](int n) { return n >= 0 && static_cast<size_t>(n) < N && bits.test(n); });
    }

    // The numbers of the checked leaves, ascending, each once.
    std::vector<int> CheckedNumbers() const;
    // The same as a bit set (numbers outside the set's size are left out).
    template <size_t N> std::bitset<N> CheckedSet() const {
        std::bitset<N> bits;
        for (int n : CheckedNumbers())
            if (n >= 0 && static_cast<size_t>(n) < N)
                bits.set(static_cast<size_t>(n));
        return bits;
    }

    // The press on a node's check icon: see the rules above. Returns whether the set of
    // checked leaf numbers changed (CheckedChanged was then emitted).
    bool Toggle(const QModelIndex &index);
    Qt::CheckState State(const QModelIndex &index) const;
    TSetNodeData NodeData(const QModelIndex &index) const;
    // Gives each node the caption the function returns for it (an empty text keeps the
    // caption): a language change without a rebuild.
    void Recaption(const std::function<QString(const TSetNodeData &)> &caption);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A check state written through Qt::CheckStateRole (an accessibility toggle) gives the
    // node that state and then follows the same rules as a press.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

  signals:
    void CheckedChanged();

  private:
    struct TNode;
    TNode *NodeOf(const QModelIndex &index) const;
    QModelIndex IndexOf(const TNode *node) const;
    QModelIndex Append(TNode *parent, std::unique_ptr<TNode> node);
    // Gives the node and its subtree the state, recomputes its ancestors, emits the change.
    bool SetState(TNode *node, Qt::CheckState state);
    void EmitSubtreeChanged(TNode *node);

    std::unique_ptr<TNode> m_root;
};

// Paints a node: its check icon, its optional picture, its caption. The check icon's place
// inside an item's rectangle is given by CheckIconRect, which the view's hit test uses too.
class TCheckStateDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int IconSize = 13;
    static QRect CheckIconRect(const QRect &itemRect);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Clicks and keys are the view's: the delegate never changes a check itself.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The three check pictures, drawn in the given frame and mark colours.
    static void DrawCheckIcon(QPainter &painter, const QRect &rect, Qt::CheckState state,
                              const QColor &frame, const QColor &mark, const QColor &back);
};

// The tree view: one column, no header, the model and delegate above.
class TCheckStateTree : public QTreeView {
    Q_OBJECT
  public:
    explicit TCheckStateTree(QWidget *parent = nullptr);

    TCheckStateModel *Model() const { return m_model; }
    // Where the check icon of the node is drawn, in viewport coordinates (empty when the node
    // is not shown).
    QRect CheckIconRect(const QModelIndex &index) const;

  signals:
    // The set of checked leaf numbers changed by a press or a key.
    void CheckedChanged();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    // True when the press lies on a check icon, which was then toggled.
    bool PressCheckIcon(QMouseEvent *event);

    TCheckStateModel *m_model;
    // A press toggled an icon and its button is still down.
    bool m_iconPressed = false;
};
