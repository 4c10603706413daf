/*
 * Shows a modal options dialog with five pages: print, defaults, file naming, themes and display.
 * A bar of page buttons picks the page in a stacked widget, and the pages are added in TPage
 * order. LoadFields copies the configuration into the controls. The colour editors change
 * m_edited, which the window also uses to paint itself, so every edit shows at once. Confirm is
 * the only place that writes the fields back and saves the colours; Cancel just rejects. m_loading
 * is raised while code sets controls itself, so their change handlers do not write back or clear
 * the theme selection. Labels are stored with their message ids, so ApplyLanguage can set all
 * their texts again.
 */
#include "settings/ufmOptions.h"
#include "app/uUiLog.h"

#include "app/uInterfaceLocale.h"
#include "app/uUiContext.h"
#include "deck/uDeckSession.h"
#include "settings/uThemeWidgets.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uDateField.h"
#include "widgets/uDialogServices.h"
#include "widgets/ufmMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The client size given to SetClientSize. PlaceControls then lays everything out from the actual
// width and height.
constexpr int kWidth = 790;
constexpr int kHeight = 360;
constexpr int kCaption = 195;
constexpr int kCancel = 196;
constexpr int kEnglishHint = 197;
constexpr int kFrenchHint = 198;
// Indexed like kPageNames and like the order the Build*Page calls add pages to the stack. ShowPage
// relies on TPage(i) being stack index i.
constexpr int kPageMessages[] = {199, 211, 212, 218, TMsg::msgDisplayPage};
const char *const kPageNames[] = {"SBPagePrint", "SBPageDefaults", "SBPageFileNaming",
                                  "SBPageThemes", "SBPageDisplay"};
constexpr int kFontLabels[] = {200, 201, 202};
constexpr int kFontSampleTexts[] = {204, 205, 206};
constexpr int kSampleLabel = 203;
constexpr int kPrintWithID = 207;
// Ordered like the texts arrays in LoadFields and Confirm (deck title through web site). Index f
// names both the label and the edit's accessible name.
constexpr int kDefaultMessages[] = {12, 17, 14, 10, 11, 18, 13, 15, 16};
constexpr int kTemplateLabel = 213;
constexpr int kTemplateHelp = 215;
constexpr int kThemesLabel = 235;
// Index r is the swatch row. The value is also the editor's NameRow, which Swatch() searches by.
constexpr int kRowMessages[] = {229, 228, 227, 226};
// Index c is the swatch column. kShadeMessage below holds the same id as the last entry here.
constexpr int kColumnMessages[] = {230, 231, 233, 234, 232};
constexpr int kShadeMessage = 232;
constexpr int kGridMessage = 236;
constexpr int kGridRowMessages[] = {237, 238};
constexpr int kGridColumnMessages[] = {239, 240, 241};

// Colour sets of the table rows, as indexes of TColorManager::Set (screen border 0, caption
// bar 1, menu bar 2, client area 3).
constexpr int kRowSets[] = {1, 2, 3, 0};
// The colour id edited in swatch column c, matched by Swatch() against each editor's Id.
constexpr int kColumnIds[] = {ColorIdentifiers::ciBackTop, ColorIdentifiers::ciBackBottom,
                              ColorIdentifiers::ciLabelFont, ColorIdentifiers::ciTransSBFont,
                              ColorIdentifiers::ciShade};
// Ordered by stepper index k (angle, height, diffusion), like kStepperNames and the widths, steps
// and maxima in BuildThemesPage.
constexpr int kStepperIds[] = {ColorIdentifiers::ciShadeAngle, ColorIdentifiers::ciShadeHeight,
                               ColorIdentifiers::ciShadeDiffusion};
// First index: 0 for backgrounds, 1 for fonts, chosen in GridSwatch by its font flag. Second
// index: title, selected, unselected.
constexpr int kGridIds[2][3] = {
    {ColorIdentifiers::ciGridTitleBack, ColorIdentifiers::ciGridSelectedBack,
     ColorIdentifiers::ciGridUnselectedBack},
    {ColorIdentifiers::ciGridTitleFont, ColorIdentifiers::ciGridSelectedFont,
     ColorIdentifiers::ciGridUnselectedFont}};
// The client area's set, matching the index given in the comment above kRowSets.
constexpr int kClientAreaSet = 3;

// Names of the controls the message table does not name (French, English).
struct TPair {
    const char *Fr, *En;
    // Only LANG_ENGLISH gets the English text; every other language gets the French one.
    QString In(int language) const { return QString::fromUtf8(language == LANG_ENGLISH ? En : Fr); }
};
constexpr TPair kGradientName{"Dégradé", "Gradient"};
constexpr TPair kStepperNames[] = {
    {"angle", "angle"}, {"hauteur", "height"}, {"diffusion", "diffusion"}};
constexpr TPair kShadeOnName{"activée", "on"};
constexpr TPair kDateName{"Date", "Date"};

// Geometry of the themes page: the theme list at the left, the swatch table at the top
// right, the grid swatches and the preview under it.
constexpr int kTableLeft = 254;
constexpr int kRowLabelWidth = 100;
constexpr int kGradientWidth = 24;
constexpr int kSwatchStep = 48;
constexpr int kSwatchWidth = 30;
constexpr int kRowTop = 24;
constexpr int kRowStep = 26;
// Puts the grid section under the four swatch rows: 24 + 4 × 26 + 6 = 134.
constexpr int kGridTop = kRowTop + 4 * kRowStep + 6;
constexpr int kGridRowLabelWidth = 80;
constexpr int kGridColumnStep = 70;
// Placed right of the grid swatches: x 546 to 778, y from 130, 162 high.
const QRect kPreviewRect(546, kGridTop - 4, 232, 162);

// A framed button that takes focus from Tab and clicks, with a bold font of the given pixel size.
TFlatButton *NewButton(QWidget *parent, const char *name, int pixelSize) {
    auto *b = new TFlatButton(parent);
    b->setObjectName(name);
    b->SetFramed(true);
    b->setFocusPolicy(Qt::StrongFocus);
    SetPixelFont(b, pixelSize, true);
    return b;
}

// The theme list draws the speed label right-aligned beside the theme name.
class TThemeItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The data role that holds the speed label. ApplyLanguage fills it for each theme item.
    static constexpr int SpeedRole = Qt::UserRole + 1;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        // The base class draws the item and its name first. The speed is then drawn on top,
        // right-aligned with a 6 px margin. Its pen follows the selection state, so it stays
        // readable on the highlight.
        QStyledItemDelegate::paint(painter, option, index);
        // save and restore keep the pen and font changes from carrying over to the next item
        // painted.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(4, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter,
                          index.data(SpeedRole).toString());
        painter->restore();
    }
};

} // namespace

// Order matters here. The colour manager is set before any widget is built. Pages are built in
// TPage order. The fields are loaded before ApplyLanguage, which redraws the font samples and the
// file name preview and places the controls again for the new texts.
TfmOptions::TfmOptions(TUiContext &context, QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_context(context), m_dialogs(&StandardDialogs()),
      m_edited(context.Colors()) {
    // The window shows the colours being edited.
    SetColorManager(&m_edited);
    setObjectName("fmOptions");
    setModal(true);
    SetClientSize(kWidth, kHeight);

    BuildCaptionBar();
    m_pageBar = new TEZTexturePanel(this);
    m_pageBar->setObjectName("PAPageBar");
    m_pageBar->SetBevelOuter(TBevelCut::bvNone);
    // i is captured by value, so each button shows its own page.
    for (int i = 0; i < int(std::size(kPageNames)); ++i) {
        TFlatButton *b = NewButton(m_pageBar, kPageNames[i], 12);
        connect(b, &QAbstractButton::clicked, this, [this, i] { ShowPage(TPage(i)); });
        m_pageButtons[size_t(i)] = b;
    }
    m_client = new TEZTexturePanel(this);
    m_client->setObjectName("PAClient");
    m_client->SetBevelOuter(TBevelCut::bvNone);
    m_pages = new QStackedWidget(m_client);
    BuildPrintPage();
    BuildDefaultsPage();
    BuildFileNamingPage();
    BuildThemesPage();
    BuildDisplayPage();

    PlaceControls();
    // Fills the controls with the stored configuration and the colours of m_edited.
    LoadFields();
    ShowPage(TPage::Print);
    ApplyLanguage();
    ApplyColors();
    CenterOnScreen();
}

TfmOptions::~TfmOptions() = default;

// ---------------------------------------------------------------------------------------
// Building

void TfmOptions::BuildCaptionBar() {
    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->SetCaptionMargins(8, 290);
    m_english = new TGlyphButton(m_titleBar);
    m_english->setObjectName("SBEnglish");
    m_french = new TGlyphButton(m_titleBar);
    m_french->setObjectName("SBFrench");
    m_english->SetPictures(m_context.Bitmaps().Bitmap("BUTTON_ENGLISH"),
                           m_context.Bitmaps().Bitmap("BUTTON_ENGLISH"));
    m_french->SetPictures(m_context.Bitmaps().Bitmap("BUTTON_FRENCH"),
                          m_context.Bitmaps().Bitmap("BUTTON_FRENCH"));
    // The language buttons switch the whole interface at once, this window with it.
    connect(m_english, &QAbstractButton::clicked, this,
            [this] { m_context.SetLanguage(LANG_ENGLISH); });
    connect(m_french, &QAbstractButton::clicked, this,
            [this] { m_context.SetLanguage(LANG_FRENCH); });
    // Fires on any language change, whether from these buttons or from elsewhere. It re-texts this
    // window.
    connect(&m_context, &TUiContext::LanguageChanged, this, [this] { ApplyLanguage(); });
    m_ok = NewButton(m_titleBar, "SBOk", 12);
    m_ok->setText(QStringLiteral("Ok"));
    m_cancel = NewButton(m_titleBar, "SBCancel", 12);
    // Ok goes through Confirm, which writes the configuration before accepting. Cancel rejects
    // without touching it.
    connect(m_ok, &QAbstractButton::clicked, this, [this] { Confirm(); });
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

namespace {
// Keeps each label with its message id, at the same index in the two parallel vectors.
// ApplyLanguage sets the label texts from them. The font is bold unless asked otherwise.
QLabel *NewLabel(QWidget *parent, std::vector<QLabel *> &labels, std::vector<int> &messages,
                 int message, const QRect &geometry, bool bold = true) {
    QLabel *l = NewTransparentLabel(parent);
    SetPixelFont(l, 12, bold);
    l->setGeometry(geometry);
    labels.push_back(l);
    messages.push_back(message);
    return l;
}
} // namespace

// Has the print-with-ID check box and three font rows spaced 44 px apart from y 68. Each row has a
// label, a button showing the family, and a sample drawn in that font.
void TfmOptions::BuildPrintPage() {
    auto *page = new QWidget;
    page->setObjectName("PAPrint");
    m_printWithID = new QCheckBox(page);
    m_printWithID->setObjectName("CBPrintWithID");
    m_printWithID->setGeometry(12, 10, 600, 22);
    SetPixelFont(m_printWithID, 12, true);
    NewLabel(page, m_labels, m_labelMessages, kSampleLabel, QRect(484, 44, 200, 18));
    for (int i = 0; i < 3; ++i) {
        const int y = 68 + i * 44;
        QLabel *label =
            NewLabel(page, m_labels, m_labelMessages, kFontLabels[i], QRect(12, y + 4, 300, 20));
        TFlatButton *b = NewButton(page, ("SBFont" + std::to_string(i)).c_str(), 12);
        b->setGeometry(318, y, 150, 28);
        // A cancelled font dialog returns no value and keeps the family. A chosen family changes
        // only m_fonts; Confirm is what stores it.
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            if (std::optional<QString> family = m_dialogs->ChooseFont(m_fonts[size_t(i)], this)) {
                m_fonts[size_t(i)] = *family;
                ShowFontSamples();
            }
        });
        // The label's mnemonic moves focus to its button.
        label->setBuddy(b);
        m_fontButtons[size_t(i)] = b;
        QLabel *sample = NewTransparentLabel(page);
        sample->setObjectName(QStringLiteral("LASample%1").arg(i));
        sample->setGeometry(484, y - 2, 290, 32);
        m_fontSamples[size_t(i)] = sample;
    }
    m_pages->addWidget(page);
}

void TfmOptions::BuildDefaultsPage() {
    auto *page = new QWidget;
    page->setObjectName("PADefaults");
    // Two columns of five fields: deck title, format, author, event, date; player name,
    // player ID, team, e-mail, web site.
    const auto place = [](int index) {
        const int column = index < 5 ? 0 : 1;
        const int row = index < 5 ? index : index - 5;
        return QPoint(12 + column * 388, 14 + row * 40);
    };
    // slot runs ahead of f by one from the fifth field on. Fields 0 to 3 take slots 0 to 3 and
    // fields 4 to 8 take slots 5 to 9, which leaves slot 4 (left column, last row) for the date.
    int slot = 0;
    for (int f = 0; f < DefaultCount; ++f, ++slot) {
        if (slot == 4)
            ++slot; // the date's place
        const QPoint at = place(slot);
        QLabel *label = NewLabel(page, m_labels, m_labelMessages, kDefaultMessages[f],
                                 QRect(at.x(), at.y() + 4, 130, 20));
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("ED%1").arg(f));
        edit->setGeometry(at.x() + 134, at.y(), 236, 28);
        label->setBuddy(edit);
        m_defaults[size_t(f)] = edit;
    }
    const QPoint at = place(4);
    m_dateLabel = NewTransparentLabel(page);
    SetPixelFont(m_dateLabel, 12, true);
    m_dateLabel->setGeometry(at.x(), at.y() + 4, 130, 20);
    m_date = new TDateField(page);
    m_date->setObjectName("DTPDate");
    m_date->setCalendarPopup(true);
    // Set again by ApplyLanguage, so the date follows the interface language.
    m_date->setDisplayFormat(InterfaceDateFormat(m_context.Language()));
    m_date->setGeometry(at.x() + 134, at.y(), 140, 28);
    m_dateLabel->setBuddy(m_date);
    m_pages->addWidget(page);
}

void TfmOptions::BuildFileNamingPage() {
    auto *page = new QWidget;
    page->setObjectName("PAFileNaming");
    QLabel *label =
        NewLabel(page, m_labels, m_labelMessages, kTemplateLabel, QRect(12, 8, 760, 36));
    label->setWordWrap(true);
    m_template = new QLineEdit(page);
    m_template->setObjectName("EDFileNameTemplate");
    m_template->setGeometry(12, 48, 360, 28);
    label->setBuddy(m_template);
    // The preview follows every keystroke, including the text LoadFields sets.
    connect(m_template, &QLineEdit::textChanged, this, [this] { UpdateFileNamePreview(); });
    m_templatePreview = NewTransparentLabel(page);
    m_templatePreview->setObjectName("LAFileNamePreview");
    SetPixelFont(m_templatePreview, 12, false);
    m_templatePreview->setGeometry(384, 48, 388, 28);
    m_templateHelp = NewTransparentLabel(page);
    m_templateHelp->setObjectName("LAFileNameHelp");
    SetPixelFont(m_templateHelp, 11, false);
    m_templateHelp->setWordWrap(true);
    m_templateHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_templateHelp->setGeometry(12, 82, 760, 200);
    m_pages->addWidget(page);
}

// The lambda captures the index, not a reference. A later push_back may reallocate m_colorEditors,
// so the editor is looked up when the swatch is activated.
TColorSwatch *TfmOptions::NewSwatch(QWidget *parent, int set, int id, int nameRow, int nameColumn) {
    auto *swatch = new TColorSwatch(parent);
    swatch->setObjectName(QStringLiteral("SW%1_%2").arg(set).arg(id));
    m_colorEditors.push_back({swatch, set, id, nameRow, nameColumn});
    const size_t index = m_colorEditors.size() - 1;
    connect(swatch, &TColorSwatch::Activated, this, [this, index](Qt::KeyboardModifiers keys) {
        SwatchActivated(m_colorEditors[index], keys);
    });
    return swatch;
}

void TfmOptions::BuildThemesPage() {
    auto *page = new QWidget;
    page->setObjectName("PAThemes");
    QLabel *themesLabel =
        NewLabel(page, m_labels, m_labelMessages, kThemesLabel, QRect(6, 4, kTableLeft - 14, 18));
    m_themes = new QListWidget(page);
    m_themes->setObjectName("LBThemes");
    // Tall enough for ten 22 px rows plus the frame.
    m_themes->setGeometry(6, 24, kTableLeft - 14, 10 * 22 + 6);
    SetPixelFont(m_themes, 11, false);
    m_themes->setItemDelegate(new TThemeItemDelegate(m_themes));
    m_themes->setUniformItemSizes(true);
    // Only the rows are made here. ApplyLanguage gives them their names and speed labels.
    for (int n = 0; n < ColorThemeCount; ++n) {
        auto *item = new QListWidgetItem(m_themes);
        item->setSizeHint(QSize(200, 22));
    }
    themesLabel->setBuddy(m_themes);
    // Only a theme the user selects (click or arrow keys) is loaded: the list also makes its
    // first row current when the focus enters it with Tab, which must not lose the edits.
    connect(m_themes, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_themes->selectedItems();
        // m_loading also stops the selection changes made by ChooseTheme and ColorEdited from
        // loading a theme again.
        if (!m_loading && !selected.isEmpty())
            ChooseTheme(m_themes->row(selected.first()));
    });

    m_preview = new TThemePreview(m_context, page);
    m_preview->setObjectName("PAThemePreview");
    m_preview->setGeometry(kPreviewRect);

    // Column headers of the swatch table: centred over the swatches, the shade's over its
    // swatch and steppers.
    const int firstSwatch = kTableLeft + kRowLabelWidth + kGradientWidth;
    for (int c = 0; c < SwatchColumnCount; ++c) {
        const int x = firstSwatch + c * kSwatchStep;
        QLabel *l = NewLabel(page, m_labels, m_labelMessages, kColumnMessages[c],
                             QRect(x, 4, kSwatchStep - 4, 18), false);
        SetPixelFont(l, 11, true);
        // The shade header stays left-aligned because its column spans the swatch and the steppers
        // to its right.
        if (c != scShade)
            l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (int r = 0; r < SwatchRowCount; ++r) {
        const int y = kRowTop + r * kRowStep;
        const int set = kRowSets[r];
        QLabel *rowLabel = NewLabel(page, m_labels, m_labelMessages, kRowMessages[r],
                                    QRect(kTableLeft, y + 2, kRowLabelWidth, 18));
        SetPixelFont(rowLabel, 11, true);
        auto *gradient = new QCheckBox(page);
        gradient->setObjectName(QStringLiteral("CBGradient%1").arg(r));
        gradient->setGeometry(kTableLeft + kRowLabelWidth, y, 20, 22);
        // The row's set is captured, so the box turns the gradient flag of that set on or off.
        connect(gradient, &QCheckBox::toggled, this, [this, set](bool on) {
            if (m_loading)
                return;
            m_edited.Set(set).SetValue(ColorIdentifiers::ciGradientEnabled, on ? 1 : 0);
            ColorEdited();
        });
        m_gradient[size_t(r)] = gradient;
        for (int c = 0; c < SwatchColumnCount; ++c) {
            // The menu bar has no button colour; the screen border only its two colours.
            if ((r == srMenuBar && c == scButton) || (r == srScreenBorder && c > scBottom))
                continue;
            TColorSwatch *s =
                NewSwatch(page, set, kColumnIds[c], kRowMessages[r], kColumnMessages[c]);
            const int left = firstSwatch + c * kSwatchStep;
            // Normal swatches sit (48 − 4 − 30) / 2 = 7 px into their column, so the first one is
            // at x 385. The shade swatch sits at the column's left edge to leave room for the
            // steppers.
            s->setGeometry(c == scShade ? left : left + (kSwatchStep - 4 - kSwatchWidth) / 2, y + 1,
                           kSwatchWidth, 20);
        }
        // No steppers or shade box are created for the screen border row. LoadColorEditors and
        // ApplyLanguage skip the row the same way.
        if (r == srScreenBorder)
            continue;
        // The steppers start 4 px right of the shade swatch, each 2 px after the last.
        int x = firstSwatch + scShade * kSwatchStep + kSwatchWidth + 4;
        const int widths[] = {50, 38, 38};
        const int steps[] = {45, 1, 1};
        const int maxima[] = {315, 5, 5};
        for (int k = 0; k < StepperCount; ++k) {
            auto *spin = new QSpinBox(page);
            spin->setObjectName(QStringLiteral("SE%1_%2").arg(r).arg(k));
            spin->setRange(0, maxima[k]);
            spin->setSingleStep(steps[k]);
            // The angle moves in steps of 45 degrees only; a typed angle is taken when the
            // typing ends (Enter or leaving the field), rounded to the nearest step.
            if (k == stAngle) {
                spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
                spin->setKeyboardTracking(false);
            }
            spin->setGeometry(x, y, widths[k], 22);
            SetPixelFont(spin, 11, false);
            x += widths[k] + 2;
            const int id = kStepperIds[k];
            // An angle that is not a multiple of 45 is rounded and set again, and the return skips
            // storing the unrounded value. Setting it emits this signal once more with the rounded
            // value, which is then stored. For example, 100 becomes 122 / 45 × 45 = 90, and 314
            // becomes 315 (capped at the maximum).
            connect(spin, &QSpinBox::valueChanged, this, [this, set, id, k, spin](int value) {
                if (m_loading)
                    return;
                if (k == stAngle && value % 45 != 0) {
                    spin->setValue(std::min((value + 22) / 45 * 45, spin->maximum()));
                    return;
                }
                m_edited.Set(set).SetValue(id, value);
                ColorEdited();
            });
            m_steppers[size_t(r)][size_t(k)] = spin;
        }
        auto *shade = new QCheckBox(page);
        shade->setObjectName(QStringLiteral("CBShade%1").arg(r));
        shade->setGeometry(x + 2, y, 20, 22);
        connect(shade, &QCheckBox::toggled, this, [this, set](bool on) {
            if (m_loading)
                return;
            m_edited.Set(set).SetValue(ColorIdentifiers::ciShadeEnabled, on ? 1 : 0);
            ColorEdited();
        });
        m_shadeOn[size_t(r)] = shade;
    }

    // The grid swatches below.
    QLabel *gridLabel = NewLabel(page, m_labels, m_labelMessages, kGridMessage,
                                 QRect(kTableLeft, kGridTop, kRowLabelWidth, 18));
    SetPixelFont(gridLabel, 11, true);
    for (int c = 0; c < 3; ++c) {
        // Long headers take two lines.
        QLabel *l = NewLabel(page, m_labels, m_labelMessages, kGridColumnMessages[c],
                             QRect(kTableLeft + kGridRowLabelWidth + c * kGridColumnStep,
                                   kGridTop + 16, kGridColumnStep - 2, 28),
                             false);
        SetPixelFont(l, 10, true);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    for (int r = 0; r < 2; ++r) {
        // The two grid rows sit at y 182 and 208, under the two-line column headers.
        const int y = kGridTop + 48 + r * kRowStep;
        QLabel *l = NewLabel(page, m_labels, m_labelMessages, kGridRowMessages[r],
                             QRect(kTableLeft + 10, y + 2, kGridRowLabelWidth - 10, 18), false);
        SetPixelFont(l, 11, false);
        for (int c = 0; c < 3; ++c) {
            TColorSwatch *s = NewSwatch(page, kClientAreaSet, kGridIds[r][c], kGridRowMessages[r],
                                        kGridColumnMessages[c]);
            // Each 40 px swatch is centred in its 68 px column, 14 px in.
            s->setGeometry(kTableLeft + kGridRowLabelWidth + c * kGridColumnStep +
                               (kGridColumnStep - 2 - 40) / 2,
                           y + 1, 40, 20);
        }
    }
    m_pages->addWidget(page);
}

void TfmOptions::BuildDisplayPage() {
    auto *page = new QWidget;
    page->setObjectName("PADisplay");
    // Only the hover picture check box, held at the top by the stretch under it.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 10, 12, 10);
    m_hoverPicture = new QCheckBox(page);
    m_hoverPicture->setObjectName("CBHoverPicture");
    SetPixelFont(m_hoverPicture, 12, true);
    layout->addWidget(m_hoverPicture);
    layout->addStretch(1);
    m_pages->addWidget(page);
}

// Each page button is as wide as its text plus 16 px, and at least 120. This depends on the
// language, so ApplyLanguage calls this again.
void TfmOptions::PlaceControls() {
    const int w = width() - 6;
    m_titleBar->setGeometry(3, 3, w, 26);
    m_english->setGeometry(w - 280, 1, 36, 24);
    m_french->setGeometry(w - 242, 1, 36, 24);
    m_ok->setGeometry(w - 198, 2, 90, 22);
    m_cancel->setGeometry(w - 104, 2, 100, 22);
    m_pageBar->setGeometry(3, 32, w, 32);
    int x = 6;
    for (TFlatButton *b : m_pageButtons) {
        const int bw = std::max(120, b->sizeHint().width() + 16);
        b->setGeometry(x, 3, bw, 26);
        x += bw + 6;
    }
    // The client area starts under the title bar and page bar and fills the rest of the window.
    m_client->setGeometry(3, 67, w, height() - 70);
    m_pages->setGeometry(0, 0, m_client->width(), m_client->height());
}

void TfmOptions::resizeEvent(QResizeEvent *event) {
    TBorderlessForm::resizeEvent(event);
    PlaceControls();
}

// A linear search over the editors by row message and column id. It returns nullptr for the cells
// that were skipped: the menu bar's button, and the screen border past its bottom colour.
TColorSwatch *TfmOptions::Swatch(TSwatchRow row, TSwatchColumn column) const {
    for (const TColorEditor &e : m_colorEditors)
        if (e.NameRow == kRowMessages[row] && e.Id == kColumnIds[column])
            return e.Swatch;
    return nullptr;
}

// kind 0, 1 or 2 is the title, selected or unselected cell; font picks the font row over the
// background row. Any other kind gives nullptr.
TColorSwatch *TfmOptions::GridSwatch(bool font, int kind) const {
    if (kind < 0 || kind > 2)
        return nullptr;
    const int id = kGridIds[font ? 1 : 0][kind];
    for (const TColorEditor &e : m_colorEditors)
        if (e.Set == kClientAreaSet && e.Id == id)
            return e.Swatch;
    return nullptr;
}

// The row and stepper are not range-checked. The screen border row has no steppers.
QSpinBox *TfmOptions::Stepper(TSwatchRow row, TStepper stepper) const {
    return m_steppers[size_t(row)][size_t(stepper)];
}

// ---------------------------------------------------------------------------------------
// Fields

void TfmOptions::LoadFields() {
    // Raised while the stored values go into the controls. The font samples, preview and colour
    // editors are refreshed afterwards, and LoadColorEditors raises the flag again itself.
    m_loading = true;
    const TdmConfiguration &config = m_context.Config();
    m_printWithID->setChecked(config.PrintWithID);
    m_hoverPicture->setChecked(config.HoverPicture);
    m_fonts = {ToQ(config.FixedTitleFont), ToQ(config.CardTitleFont), ToQ(config.MiscTitleFont)};
    const std::string *texts[] = {&config.DeckTitle, &config.DeckFormat, &config.Author,
                                  &config.Event,     &config.PlayerName, &config.PlayerID,
                                  &config.Team,      &config.Email,      &config.WebSite};
    for (int f = 0; f < DefaultCount; ++f)
        m_defaults[size_t(f)]->setText(ToQ(*texts[f]));
    // The stored date's year, month and day become the field's QDate.
    m_date->setDate(QDate(config.Date.Year, config.Date.Month, config.Date.Day));
    m_template->setText(ToQ(config.FileNameTemplate));
    m_loading = false;
    ShowFontSamples();
    UpdateFileNamePreview();
    LoadColorEditors();
}

// Puts the values of m_edited into every swatch, gradient box, shade box and stepper. It does this
// under m_loading, so their handlers neither write back nor clear the theme selection, then
// redraws the preview and the window.
void TfmOptions::LoadColorEditors() {
    m_loading = true;
    for (const TColorEditor &e : m_colorEditors)
        e.Swatch->SetColor(m_edited.Set(e.Set).Value(e.Id));
    for (int r = 0; r < SwatchRowCount; ++r) {
        const TColorSet &set = m_edited.Set(kRowSets[r]);
        m_gradient[size_t(r)]->setChecked(set.GradientEnabled());
        if (r == srScreenBorder)
            continue;
        m_shadeOn[size_t(r)]->setChecked(set.ShadeEnabled());
        for (int k = 0; k < StepperCount; ++k)
            m_steppers[size_t(r)][size_t(k)]->setValue(set.Value(kStepperIds[k]));
    }
    m_loading = false;
    m_preview->SetColors(m_edited);
    ApplyColors();
}

// Runs after each edit made by the user.
void TfmOptions::ColorEdited() {
    // An edited value is no longer the theme of the list.
    m_loading = true;
    m_themes->setCurrentRow(-1);
    m_themes->clearSelection();
    m_loading = false;
    m_preview->SetColors(m_edited);
    ApplyColors();
}

// Ctrl+Shift puts the text of all edited colours on the system clipboard. Ctrl alone copies this
// swatch's value into m_swatchClipboard, an internal store. Shift alone pastes that value here. A
// plain activation opens the colour dialog.
void TfmOptions::SwatchActivated(const TColorEditor &editor, Qt::KeyboardModifiers keys) {
    const bool ctrl = keys & Qt::ControlModifier;
    const bool shift = keys & Qt::ShiftModifier;
    TColorSet &set = m_edited.Set(editor.Set);
    if (ctrl && shift) {
        QApplication::clipboard()->setText(ToQ(ThemeDumpText(m_edited)));
        return;
    }
    if (ctrl) {
        m_swatchClipboard = set.Value(editor.Id);
        return;
    }
    if (shift) {
        set.SetValue(editor.Id, m_swatchClipboard);
    } else {
        const std::optional<QColor> chosen =
            m_dialogs->ChooseColor(ToQColor(set.Value(editor.Id)), this);
        // A cancelled dialog leaves the colour as it was.
        if (!chosen)
            return;
        set.SetValue(editor.Id, FromQColor(*chosen));
    }
    editor.Swatch->SetColor(set.Value(editor.Id));
    ColorEdited();
}

// An index out of range is ignored. A theme loads into m_edited, then its row is made current
// under m_loading, so this does not run again.
void TfmOptions::ChooseTheme(int n) {
    if (n < 0 || n >= ColorThemeCount)
        return;
    m_edited.LoadTheme(n);
    LoadColorEditors();
    m_loading = true;
    m_themes->setCurrentRow(n);
    m_loading = false;
}

// -1 when no row is selected, which is the case after any edit.
int TfmOptions::SelectedTheme() const {
    const QList<QListWidgetItem *> selected = m_themes->selectedItems();
    return selected.isEmpty() ? -1 : m_themes->row(selected.constFirst());
}

// Each button shows its family name. The samples use a 16 px font, bold for the first two and not
// for the third.
void TfmOptions::ShowFontSamples() {
    for (int i = 0; i < 3; ++i) {
        const QString &family = m_fonts[size_t(i)];
        m_fontButtons[size_t(i)]->setText(family);
        // Named by its label, then the font it holds.
        m_fontButtons[size_t(i)]->setAccessibleName(m_context.QMsg(kFontLabels[i]) + ' ' + family);
        QFont f(family);
        f.setPixelSize(16);
        f.setBold(i != 2);
        m_fontSamples[size_t(i)]->setFont(f);
    }
}

// The template as typed is applied to the deck of the current session, not to the stored template.
QString TfmOptions::FileNamePreview() const {
    return ToQ(m_context.DeckSession().Deck().MakeFileName(FromQ(m_template->text())));
}

void TfmOptions::UpdateFileNamePreview() {
    // A name too long for the line is shortened in its middle: its end (the closing
    // parenthesis of the usual template, the extension) stays in view, the whole name in the
    // hint.
    const QString sample =
        m_context.QMsg(kSampleLabel) + ' ' + FileNamePreview() + QStringLiteral(".vdk");
    const QString shown = QFontMetrics(m_templatePreview->font())
                              .elidedText(sample, Qt::ElideMiddle, m_templatePreview->width() - 4);
    m_templatePreview->setText(shown);
    // The tooltip carries the full name only when the shown text had to be shortened.
    m_templatePreview->setToolTip(shown == sample ? QString() : sample);
    m_templatePreview->setAccessibleDescription(sample);
}

// The lowered button marks the page shown.
void TfmOptions::ShowPage(TPage page) {
    m_page = page;
    m_pages->setCurrentIndex(int(page));
    for (size_t i = 0; i < m_pageButtons.size(); ++i)
        m_pageButtons[i]->SetLowered(int(i) == int(page));
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmOptions::ApplyLanguage() {
    const int language = m_context.Language();
    const QString caption = m_context.QMsg(kCaption);
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
    m_cancel->setText(m_context.QMsg(kCancel));
    m_date->setDisplayFormat(InterfaceDateFormat(language));
    m_english->setAccessibleName(m_context.QMsg(kEnglishHint));
    m_english->setToolTip(m_context.QMsg(kEnglishHint));
    m_french->setAccessibleName(m_context.QMsg(kFrenchHint));
    m_french->setToolTip(m_context.QMsg(kFrenchHint));
    // The button of the current language is disabled, since pressing it would change nothing.
    m_english->setEnabled(language != LANG_ENGLISH);
    m_french->setEnabled(language != LANG_FRENCH);
    for (size_t i = 0; i < m_pageButtons.size(); ++i)
        m_pageButtons[i]->setText(m_context.QMsg(kPageMessages[i]));
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(m_context.QMsg(m_labelMessages[i]));

    m_printWithID->setText(m_context.QMsg(kPrintWithID));
    m_hoverPicture->setText(m_context.QMsg(TMsg::msgHoverPictureOption));
    for (int i = 0; i < 3; ++i) {
        m_fontSamples[size_t(i)]->setText(m_context.QMsg(kFontSampleTexts[i]));
        m_fontSamples[size_t(i)]->setAccessibleName(m_context.QMsg(kSampleLabel) + ' ' +
                                                    m_context.QMsg(kFontSampleTexts[i]));
    }
    ShowFontSamples();
    for (int f = 0; f < DefaultCount; ++f)
        m_defaults[size_t(f)]->setAccessibleName(m_context.QMsg(kDefaultMessages[f]));
    m_dateLabel->setText(kDateName.In(language));
    m_date->setAccessibleName(kDateName.In(language));
    m_template->setAccessibleName(m_context.QMsg(TMsg::msgFileNameFormat));
    m_templateHelp->setText(m_context.QMsg(kTemplateHelp));
    m_templatePreview->setAccessibleName(m_context.QMsg(kSampleLabel));
    UpdateFileNamePreview();

    m_themes->setAccessibleName(m_context.QMsg(kThemesLabel));
    // Names and speeds follow the language. The accessible text joins them, because the speed is
    // only painted by the delegate.
    for (int n = 0; n < ColorThemeCount; ++n) {
        QListWidgetItem *item = m_themes->item(n);
        const QString name = ToQ(ColorThemeName(n, language));
        const QString speed = ToQ(ColorThemeSpeedLabel(n, language));
        item->setText(name);
        item->setData(TThemeItemDelegate::SpeedRole, speed);
        item->setData(Qt::AccessibleTextRole, name + ' ' + speed);
    }
    // Each swatch is named by its row message, then its column message.
    for (const TColorEditor &e : m_colorEditors)
        e.Swatch->setAccessibleName(m_context.QMsg(e.NameRow) + ' ' + m_context.QMsg(e.NameColumn));
    for (int r = 0; r < SwatchRowCount; ++r) {
        const QString row = m_context.QMsg(kRowMessages[r]);
        m_gradient[size_t(r)]->setAccessibleName(row + ' ' + kGradientName.In(language));
        if (r == srScreenBorder)
            continue;
        const QString shade = row + ' ' + m_context.QMsg(kShadeMessage);
        m_shadeOn[size_t(r)]->setAccessibleName(shade + ' ' + kShadeOnName.In(language));
        for (int k = 0; k < StepperCount; ++k)
            m_steppers[size_t(r)][size_t(k)]->setAccessibleName(shade + ' ' +
                                                                kStepperNames[k].In(language));
    }
    m_preview->ApplyLanguage();
    PlaceControls();
}

// Colours come from m_edited rather than the saved colours, so each edit is seen on the window
// itself.
void TfmOptions::ApplyColors() {
    ApplyColorSet(m_edited.CaptionBar, {m_titleBar, m_titleBar->Caption(), m_ok, m_cancel});
    std::vector<QWidget *> menu{m_pageBar};
    menu.insert(menu.end(), m_pageButtons.begin(), m_pageButtons.end());
    ApplyColorSet(m_edited.MenuBar, menu);
    std::vector<QWidget *> client{m_client, m_templatePreview, m_templateHelp, m_dateLabel};
    client.insert(client.end(), m_labels.begin(), m_labels.end());
    client.insert(client.end(), m_fontButtons.begin(), m_fontButtons.end());
    client.insert(client.end(), m_fontSamples.begin(), m_fontSamples.end());
    ApplyColorSet(m_edited.ClientArea, client);
    // Check boxes write their text in the work area's text colour.
    const QColor text = ToQColor(m_edited.ClientArea.LabelFont());
    // This covers every check box in the window, the gradient and shade boxes included.
    for (QCheckBox *box : findChildren<QCheckBox *>()) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, text);
        box->setPalette(pal);
    }
    update();
}

// ---------------------------------------------------------------------------------------
// Language, Ok, running

void TfmOptions::Confirm() {
    TdmConfiguration &config = m_context.Config();
    config.PrintWithID = m_printWithID->isChecked();
    config.HoverPicture = m_hoverPicture->isChecked();
    config.FixedTitleFont = FromQ(m_fonts[0]);
    config.CardTitleFont = FromQ(m_fonts[1]);
    config.MiscTitleFont = FromQ(m_fonts[2]);
    std::string *texts[] = {&config.DeckTitle, &config.DeckFormat, &config.Author,
                            &config.Event,     &config.PlayerName, &config.PlayerID,
                            &config.Team,      &config.Email,      &config.WebSite};
    for (int f = 0; f < DefaultCount; ++f)
        *texts[f] = FromQ(m_defaults[size_t(f)]->text());
    const QDate d = m_date->date();
    config.Date = TDate{d.year(), d.month(), d.day()};
    config.FileNameTemplate = FromQ(m_template->text());

    // The colours and the settings above are saved together; they are in force for this run
    // even when the file could not take them.
    const std::string failure = m_context.SetColors(m_edited);
    if (!failure.empty())
        MessageDialog(std::string(), failure, mbOKOnly, TMsgDlgType::mtError, m_context.Language());
    accept();
}

// True only when the dialog was accepted, which the shown code does only in Confirm (Ok). Cancel
// or closing the window returns false.
bool TfmOptions::Execute() {
    return exec() == QDialog::Accepted;
}
