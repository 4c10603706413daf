/*
 * Implements the shared base of the filter panels and three reusable control groups: the attribute
 * row, the title and number search, and the text searches with rarity and owned quantity. Each
 * group wires the change signals of its controls to write straight into filter members and then
 * call the owner's NotifyChanged, which emits FilterChanged. Every such handler first checks the
 * owner's Updating flag, so Load methods and clears made inside a TUpdating scope change controls
 * without writing back or notifying. The base also builds labels and glyph buttons, and it records
 * labels in m_colored so ApplyColors can reach them.
 */
#include "browse/ufrCustomFilter.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uCardConstants.h"
#include "uEzTexturePanel.h"
#include "uFilterClasses.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uCheckStateTree.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

TfrCustomFilter::TfrCustomFilter(TUiContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {}

TfrCustomFilter::~TfrCustomFilter() = default;

// All three calls are virtual, so the panel's overrides run; the base ApplyLanguage and
// LoadFromSettings do nothing.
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

TEZTexturePanel *TfrCustomFilter::CreateMainPanel(const char *name) {
    // This sets m_main, which ApplyColors colours, and gives this widget a margin-free layout
    // holding only the panel; panels call it first so their controls have a parent.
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

QLabel *TfrCustomFilter::NewLabel(QWidget *parent, const char *name) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Only labels placed directly on a textured panel get the text shade, yet every label goes
    // into m_colored for ApplyColors.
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
    // The button is fixed at its size hint, so layouts cannot stretch the pictures.
    button->setFixedSize(button->sizeHint());
    button->setCheckable(checkable);
    // Reachable from the keyboard: Space presses the focused button.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void TfrCustomFilter::SetOn(QAbstractButton *button, bool on) {
    // The earlier blocked state is restored rather than cleared, so the call still works inside
    // code that already blocks the button.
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
    for (QWidget *w : m_colored) {
        // Check boxes only have their text colour changed, item views get the full set and then a
        // new WindowText, and every other control gets the full set.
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
    // Repaints this widget so the main panel shows its new colours.
    update();
}

// ---------------------------------------------------------------------------------------

QString AttributeOperatorText(int op) {
    // Indexed by operator number 0 to 4; any other value gives an empty QString.
    static const char *const texts[] = {"", " = X", " =", " >=", " <="};
    return op >= 0 && op < 5 ? QString::fromLatin1(texts[op]) : QString();
}

TAttributeRow::TAttributeRow(TfrCustomFilter &owner, QWidget *parent, TCardFilterAttribute &filter,
                             QLabel *label, bool withIsX, int maxValue, const char *name)
    : Label(label), m_owner(owner), m_filter(filter) {
    Operators = new QComboBox(parent);
    Operators->setObjectName(QStringLiteral("CB%1").arg(QLatin1String(name)));
    // The operator numbers are walked from aoNone to aoAtMost, and each entry's data is its
    // number; without aoIsX the list index no longer equals the operator, so the code always goes
    // through itemData and findData.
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
    Value->setVisible(false);
    // The label's mnemonic moves the focus to the operator list.
    Label->setBuddy(Operators);

    QObject::connect(Operators, &QComboBox::currentIndexChanged, Operators, [this](int index) {
        // The field is shown or hidden before the Updating check, so a Load also updates it; an
        // index of -1, meaning no entry is selected, writes aoNone.
        ShowValueField();
        if (m_owner.Updating())
            return;
        m_filter.Operator = index < 0 ? uint8_t(TAttributeOperator::aoNone)
                                      : static_cast<uint8_t>(Operators->itemData(index).toInt());
        m_owner.NotifyChanged();
    });
    QObject::connect(Value, &QSpinBox::valueChanged, Value, [this](int value) {
        if (m_owner.Updating())
            return;
        m_filter.Value = value;
        m_owner.NotifyChanged();
    });
}

void TAttributeRow::ShowValueField() {
    // An index of -1 counts as operator 0; only aoEqual, aoAtLeast and aoAtMost show the field, so
    // aoNone and aoIsX hide it.
    const int op = Operators->currentIndex() < 0 ? 0 : Operators->currentData().toInt();
    Value->setVisible(op == TAttributeOperator::aoEqual || op == TAttributeOperator::aoAtLeast ||
                      op == TAttributeOperator::aoAtMost);
}

void TAttributeRow::Load() {
    // An operator the list does not offer, such as aoIsX on a row built without it, selects the
    // first entry, while the member keeps its operator because the panel holds its updating flag.
    const int index = Operators->findData(static_cast<int>(m_filter.Operator));
    Operators->setCurrentIndex(index < 0 ? 0 : index);
    Value->setValue(m_filter.Value);
    // Called again because setCurrentIndex emits nothing when the index stays the same.
    ShowValueField();
}

void TAttributeRow::ApplyLanguage(const QString &caption) {
    Label->setText(caption);
    Operators->setAccessibleName(caption);
    Value->setAccessibleName(caption);
}

// ---------------------------------------------------------------------------------------

TTitleSearch::TTitleSearch(TfrCustomFilter &owner, QWidget *parent, TCardFilterTitle &title,
                           TCardFilterNumber &number)
    : m_owner(owner), m_title(title), m_number(number) {
    TitleLabel = owner.NewLabel(parent, "LATitle");
    TitleEdit = new QLineEdit(parent);
    TitleEdit->setObjectName("EDTitle");
    TitleEdit->setMinimumWidth(190);
    // Both switches are checkable, and ShowSwitches keeps exactly one of them checked.
    StartSwitch = owner.NewGlyphButton(parent, "SBTitleStart", "B4223_STARTWORD_UP",
                                       "B4223_STARTWORD_DOWN", true);
    AnywhereSwitch = owner.NewGlyphButton(parent, "SBTitleAnywhere", "B4223_MIDDLEWORD_UP",
                                          "B4223_MIDDLEWORD_DOWN", true);
    NumberLabel = owner.NewLabel(parent, "LANumber");
    NumberEdit = new QLineEdit(parent);
    NumberEdit->setObjectName("EDNumber");
    NumberEdit->setFixedWidth(64);
    // Only digits can be typed; an empty field is allowed and means no number.
    NumberEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NumberEdit));
    TitleLabel->setBuddy(TitleEdit);
    NumberLabel->setBuddy(NumberEdit);

    QObject::connect(TitleEdit, &QLineEdit::textChanged, TitleEdit,
                     [this](const QString &text) { TitleEdited(text); });
    QObject::connect(NumberEdit, &QLineEdit::textChanged, NumberEdit,
                     [this](const QString &text) { NumberEdited(text); });
    QObject::connect(StartSwitch, &QAbstractButton::clicked, StartSwitch,
                     [this] { SetPosition(TTitlePosition::tpStart); });
    QObject::connect(AnywhereSwitch, &QAbstractButton::clicked, AnywhereSwitch,
                     [this] { SetPosition(TTitlePosition::tpAnywhere); });
}

void TTitleSearch::TitleEdited(const QString &text) {
    if (m_owner.Updating())
        return;
    {
        // Clearing the number inside a TUpdating scope keeps NumberEdited from running and
        // clearing the title in turn; the member is reset to -1 directly afterwards.
        TfrCustomFilter::TUpdating updating(m_owner);
        NumberEdit->clear();
    }
    m_number.Number = -1;
    m_title.SetText(FromQ(text));
    m_owner.NotifyChanged();
}

void TTitleSearch::NumberEdited(const QString &text) {
    if (m_owner.Updating())
        return;
    {
        // The same guard as in TitleEdited stops the cleared title from wiping the number.
        TfrCustomFilter::TUpdating updating(m_owner);
        TitleEdit->clear();
    }
    m_title.SetText("");
    bool ok = false;
    const int number = text.toInt(&ok);
    // An empty field or a digit string too long for int fails to convert and gives -1, the same as
    // no number; 0 is stored as 0, which Load shows as an empty field.
    m_number.Number = ok ? number : -1;
    m_owner.NotifyChanged();
}

void TTitleSearch::SetPosition(uint8_t position) {
    if (m_owner.Updating())
        return;
    // Clicking a checkable switch toggles it, so a click on the switch already pressed unchecks
    // it; ShowSwitches presses it again without notifying, since the position has not changed.
    if (m_title.Anywhere() == (position == TTitlePosition::tpAnywhere)) {
        ShowSwitches(); // the current button stays pressed
        return;
    }
    m_title.Position = position;
    ShowSwitches();
    m_owner.NotifyChanged();
}

void TTitleSearch::ShowSwitches() {
    const bool anywhere = m_title.Anywhere();
    TfrCustomFilter::SetOn(StartSwitch, !anywhere);
    TfrCustomFilter::SetOn(AnywhereSwitch, anywhere);
}

void TTitleSearch::Load() {
    TitleEdit->setText(ToQ(m_title.Text()));
    const int number = m_number.Number;
    // Numbers below 1, the -1 for no number included, show an empty field.
    NumberEdit->setText(number >= 1 ? QString::number(number) : QString());
    ShowSwitches();
}

void TTitleSearch::ApplyLanguage() {
    TitleLabel->setText(m_owner.QMsg(TMsg::msgTitleFilter));
    TitleEdit->setAccessibleName(m_owner.QMsg(TMsg::msgTitleFilter));
    NumberLabel->setText(m_owner.QMsg(TMsg::msgNumberFilter));
    NumberEdit->setAccessibleName(m_owner.QMsg(TMsg::msgNumberFilter));
    TfrCustomFilter::SetHint(StartSwitch, m_owner.QMsg(TMsg::msgTitleFromStart), true);
    TfrCustomFilter::SetHint(AnywhereSwitch, m_owner.QMsg(TMsg::msgTitleAnywhere), true);
}

// ---------------------------------------------------------------------------------------

TTextSearches::TTextSearches(TfrCustomFilter &owner, QWidget *parent, std::span<const TText> texts,
                             std::span<const int> rarities, TCardFilterRarity &rarity,
                             TCardFilterAttribute &owned)
    : m_owner(owner), m_rarity(rarity) {
    for (const TText &text : texts) {
        // Each row lives on the heap, so the pointer its lambda captures stays valid while m_texts
        // grows.
        auto row = std::make_unique<TTextRow>();
        row->Message = text.Message;
        row->Filter = text.Filter;
        row->Label = owner.NewLabel(parent, (std::string("LA") + text.Name).c_str());
        row->Edit = new QLineEdit(parent);
        row->Edit->setObjectName(QStringLiteral("ED%1").arg(QLatin1String(text.Name)));
        row->Edit->setMinimumWidth(300);
        row->Label->setBuddy(row->Edit);
        QObject::connect(row->Edit, &QLineEdit::textChanged, row->Edit,
                         [this, r = row.get()](const QString &value) {
                             if (m_owner.Updating())
                                 return;
                             r->Filter->SetText(FromQ(value));
                             m_owner.NotifyChanged();
                         });
        m_texts.push_back(std::move(row));
    }

    m_laRarity = owner.NewLabel(parent, "LARarity");
    m_cbRarity = new QComboBox(parent);
    m_cbRarity->setObjectName("CBRarity");
    m_cbRarity->setMinimumWidth(180);
    m_laRarity->setBuddy(m_cbRarity);
    // Entries start without text; ApplyLanguage names them from the rarity ordinal stored as each
    // entry's data.
    for (int r : rarities)
        m_cbRarity->addItem(QString(), r);
    QObject::connect(m_cbRarity, &QComboBox::currentIndexChanged, m_cbRarity, [this](int index) {
        if (m_owner.Updating())
            return;
        // An index of -1, meaning no entry is selected, writes rarity 0.
        m_rarity.Rarity = index < 0 ? 0 : static_cast<uint8_t>(m_cbRarity->itemData(index).toInt());
        m_owner.NotifyChanged();
    });

    m_laOwned = owner.NewLabel(parent, "LAOwnedQuantity");
    // Owned quantity: no " = X" operator, and values from 0 to 9999.
    m_owned = std::make_unique<TAttributeRow>(owner, parent, owned, m_laOwned, false, 9999,
                                              "OwnedQuantity");
    m_owned->Operators->setMinimumWidth(64);
    m_owned->Value->setMinimumWidth(72);
}

TTextSearches::~TTextSearches() = default;

void TTextSearches::AddToGrid(QGridLayout &grid, int &row) const {
    // Each text row fills one grid row, its field spanning columns 1 to 3; the rarity list spans
    // columns 1 and 2, and the owned row puts the operators in column 1 and the value in column 2.
    // Two text filters starting at row 0 leave row at 4.
    for (const auto &text : m_texts) {
        grid.addWidget(text->Label, row, 0);
        grid.addWidget(text->Edit, row, 1, 1, 3);
        ++row;
    }
    grid.addWidget(m_laRarity, row, 0);
    grid.addWidget(m_cbRarity, row, 1, 1, 2, Qt::AlignLeft);
    ++row;
    grid.addWidget(m_laOwned, row, 0);
    grid.addWidget(m_owned->Operators, row, 1);
    grid.addWidget(m_owned->Value, row, 2, Qt::AlignLeft);
    ++row;
}

void TTextSearches::Load() {
    for (const auto &text : m_texts)
        text->Edit->setText(ToQ(text->Filter->Text()));
    const int index = m_cbRarity->findData(static_cast<int>(m_rarity.Rarity));
    // A rarity the list does not offer selects the first entry.
    m_cbRarity->setCurrentIndex(index < 0 ? 0 : index);
    m_owned->Load();
}

void TTextSearches::ApplyLanguage() {
    for (const auto &text : m_texts) {
        text->Label->setText(m_owner.QMsg(text->Message));
        text->Edit->setAccessibleName(m_owner.QMsg(text->Message));
    }
    m_laRarity->setText(m_owner.QMsg(TMsg::msgRarityFilter));
    m_cbRarity->setAccessibleName(m_owner.QMsg(TMsg::msgRarityFilter));
    // Each name is looked up again in the current language from the ordinal the entry stores, so
    // the entries can be renamed any number of times.
    for (int i = 0; i < m_cbRarity->count(); ++i)
        m_cbRarity->setItemText(
            i, ToQ(RarityName(m_cbRarity->itemData(i).toInt(), m_owner.Language())));
    m_owned->ApplyLanguage(m_owner.QMsg(TMsg::msgQuantityOwnedFilter));
}
