/*
 * Base of the filter panels plus one reusable operator-and-number row. A panel builds a main
 * texture panel that fills the widget and creates labels and controls, which it records for
 * recolouring. It reports edits through NotifyChanged, which emits FilterChanged. Initialize must
 * run after the subclass has built its controls: it applies texts, then colours, then copies the
 * settings into the controls. TAttributeRow edits one TCardFilterAttribute: its combo box picks
 * the operator and its spin box the value, which shows only for operators that take a number.
 */
#include "ufrCustomFilter.h"

#include "uAppColorsQt.h"
#include "uBitmapCache.h"
#include "uCheckStateTree.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "uUiContext.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

TfrCustomFilter::TfrCustomFilter(TUiContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {}

TfrCustomFilter::~TfrCustomFilter() = default;

void TfrCustomFilter::Initialize() {
    ApplyLanguage();
    ApplyColors();
    LoadFromSettings();
}

void TfrCustomFilter::NotifyChanged() {
    emit FilterChanged();
}

QString TfrCustomFilter::QMsg(int n) const {
    return m_context.QMsg(n);
}

int TfrCustomFilter::Language() const {
    return m_context.Language();
}

// Sets m_main and puts it in a zero-margin horizontal layout on this widget, so the panel fills
// the whole filter; ApplyColors colours m_main only once it has been set here.
TEZTexturePanel *TfrCustomFilter::CreateMainPanel(const char *name) {
    m_main = new TEZTexturePanel(this);
    m_main->setObjectName(name);
    m_main->SetBevelOuter(TBevelCut::bvNone);
    QFont f = m_main->font();
    f.setPixelSize(12);
    m_main->setFont(f);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_main);
    return m_main;
}

// Labels placed on a texture panel get the panel's text shading; every label is also recorded in
// m_colored so ApplyColors recolours it.
QLabel *TfrCustomFilter::NewLabel(QWidget *parent, const char *name) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    if (auto *panel = qobject_cast<TEZTexturePanel *>(parent))
        panel->SetShadeKind(label, TShadeKind::skText);
    m_colored.push_back(label);
    return label;
}

TGlyphButton *TfrCustomFilter::NewGlyphButton(QWidget *parent, const char *name,
                                              std::string_view up, std::string_view down,
                                              bool checkable) {
    auto *button = new TGlyphButton(parent);
    button->setObjectName(name);
    button->SetPictures(m_context.Bitmaps().Bitmap(up), m_context.Bitmaps().Bitmap(down));
    button->setFixedSize(button->sizeHint());
    button->setCheckable(checkable);
    // Reachable from the keyboard: Space presses the focused button.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Changes the check without emitting the button's signals, so the handlers that write to the
// filters do not run; the earlier blocked state is restored rather than cleared, so a caller that
// had already blocked signals keeps them blocked.
void TfrCustomFilter::SetOn(QAbstractButton *button, bool on) {
    const bool blocked = button->blockSignals(true);
    button->setChecked(on);
    button->blockSignals(blocked);
}

void TfrCustomFilter::SetHint(QWidget *control, const QString &hint, bool nameToo) {
    control->setToolTip(hint);
    if (nameToo)
        control->setAccessibleName(hint);
}

void TfrCustomFilter::ApplyColors() {
    const TColorSet &set = m_context.Colors().ClientArea;
    if (m_main)
        ApplyColorSet(set, {m_main});
    const QColor text = ToQColor(set.LabelFont());
    // Check boxes take only the label font colour as their text colour; item views and every other
    // recorded control take the whole client-area colour set.
    for (QWidget *w : m_colored) {
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            QPalette p = box->palette();
            p.setColor(QPalette::WindowText, text);
            box->setPalette(p);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            ApplyColorSet(set, {w});
            // The branch arrows of a tree are drawn in the window text colour: the grid's
            // text colour keeps them visible on the grid's background.
            QPalette p = view->palette();
            p.setColor(QPalette::WindowText, p.color(QPalette::Text));
            view->setPalette(p);
        } else {
            ApplyColorSet(set, {w});
        }
    }
    update();
}

// ---------------------------------------------------------------------------------------

QString AttributeOperatorText(int op) {
    // Indexed by operator value; 0 and any value outside 0 to 4 give an empty string. Example: 3
    // gives " >=", 7 gives "".
    static const char *const texts[] = {"", " = X", " =", " >=", " <="};
    return op >= 0 && op < 5 ? QString::fromLatin1(texts[op]) : QString();
}

TAttributeRow::TAttributeRow(TfrCustomFilter &owner, QWidget *parent, TCardFilterAttribute &filter,
                             QLabel *label, bool withIsX, int maxValue, const char *name)
    : Label(label), m_owner(owner), m_filter(filter) {
    Operators = new QComboBox(parent);
    Operators->setObjectName(QStringLiteral("CB%1").arg(QLatin1String(name)));
    // Each item's data holds the operator value; when withIsX is false aoIsX is left out, so combo
    // indices no longer match operator values, which is why the handlers read itemData and Load
    // uses findData.
    for (int op = TAttributeOperator::aoNone; op <= TAttributeOperator::aoAtMost; ++op)
        if (withIsX || op != TAttributeOperator::aoIsX)
            Operators->addItem(AttributeOperatorText(op), op);
    Value = new QSpinBox(parent);
    Value->setObjectName(QStringLiteral("SE%1").arg(QLatin1String(name)));
    Value->setRange(0, maxValue);
    // The row keeps its place while the number field is hidden.
    QSizePolicy keep = Value->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Value->setSizePolicy(keep);
    // Hidden until an operator that takes a number is chosen; ShowValueField decides.
    Value->setVisible(false);
    Label->setBuddy(Operators);

    // Visibility follows every index change, loads included, but the filter is written only when
    // not Updating(); a negative index, as in an empty combo, stores aoNone.
    QObject::connect(Operators, &QComboBox::currentIndexChanged, Operators, [this](int index) {
        ShowValueField();
        if (m_owner.Updating())
            return;
        m_filter.Operator = index < 0 ? uint8_t(TAttributeOperator::aoNone)
                                      : static_cast<uint8_t>(Operators->itemData(index).toInt());
        m_owner.NotifyChanged();
    });
    // Skipped while Updating(), so loading the value neither writes it back nor signals a change.
    QObject::connect(Value, &QSpinBox::valueChanged, Value, [this](int value) {
        if (m_owner.Updating())
            return;
        m_filter.Value = value;
        m_owner.NotifyChanged();
    });
}

void TAttributeRow::ShowValueField() {
    // With no current item the operator counts as 0, which hides the field.
    const int op = Operators->currentIndex() < 0 ? 0 : Operators->currentData().toInt();
    Value->setVisible(op == TAttributeOperator::aoEqual || op == TAttributeOperator::aoAtLeast ||
                      op == TAttributeOperator::aoAtMost);
}

void TAttributeRow::Load() {
    // An operator that is not in the combo, such as aoIsX on a row built without it, selects index
    // 0, the first item added (aoNone).
    const int index = Operators->findData(static_cast<int>(m_filter.Operator));
    Operators->setCurrentIndex(index < 0 ? 0 : index);
    Value->setValue(m_filter.Value);
    // Called directly because setCurrentIndex emits no signal when the index is already current,
    // and the field must still match the loaded operator.
    ShowValueField();
}

void TAttributeRow::ApplyLanguage(const QString &caption) {
    Label->setText(caption);
    Operators->setAccessibleName(caption);
    Value->setAccessibleName(caption);
}
