/*
 * The export options dialog: four captioned groups of exclusive buttons pick the destination, the
 * format, the style of set names and the text separator. The constructor presses the buttons that
 * match the configuration. It then connects every choice's toggled signal to UpdateVisibility,
 * which hides the groups the pressed format does not use. Confirm writes the pressed choices back
 * into the configuration and tries to save them before accepting. Execute runs the dialog modally
 * and reports whether it was accepted. The choices are indexed by TChoice, and kChoiceMessages,
 * kChoiceNames and m_choices all follow that order.
 */
#include "deck/ufmDeckExport.h"
#include "app/uUiLog.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uDeckExports.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/ufmMessageDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Message numbers passed to the context's QMsg for the caption, the cancel button and the four
// group captions.
constexpr int kCaption = 264;
constexpr int kCancel = 265;
constexpr int kDestinationGroup = 266;
constexpr int kFormatGroup = 269;
constexpr int kSetNamesGroup = 275;
constexpr int kSeparatorGroup = 278;
// The caption of each choice button, in TChoice order.
constexpr int kChoiceMessages[TfmDeckExport::ChoiceCount] = {
    267, 268,                // File, Clipboard
    270, 271, 272, 273, 274, // Delimited text, HTML, Spoiler, Lackey text, OCTGN XML
    276, 277,                // Abbreviated, Complete
    279, 280, 281, 282, 283, // None, Tabulation, Space, Semi-colon, Customized
};
// Object names of the choice buttons in TChoice order; newGroup indexes this array and
// kChoiceMessages by the same value, so the two must stay parallel to the enum.
const char *const kChoiceNames[TfmDeckExport::ChoiceCount] = {"SBFile",
                                                              "SBClipboard",
                                                              "SBTextFormat",
                                                              "SBHtmlFormat",
                                                              "SBSpoilerFormat",
                                                              "SBLackeyFormat",
                                                              "SBOctgnFormat",
                                                              "SBShortSetNames",
                                                              "SBLongSetNames",
                                                              "SBNoSeparator",
                                                              "SBTabSeparator",
                                                              "SBSpaceSeparator",
                                                              "SBSemicolonSeparator",
                                                              "SBCustomSeparator"};
} // namespace

TfmDeckExport::TfmDeckExport(TUiContext &context, QWidget *parent)
    : TDeckDialog(context, QStringLiteral("fmDeckExport"), parent) {
    SetCaption(context.QMsg(kCaption));
    TEZTexturePanel *client = ClientPanel();
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);

    // A group: a captioned frame holding a row of buttons of which exactly one is pressed.
    const auto newGroup = [&](const char *name, int caption, TChoice first, TChoice last) {
        auto *group = new QGroupBox(context.QMsg(caption), client);
        group->setObjectName(name);
        group->setAccessibleName(context.QMsg(caption).trimmed());
        SetPixelFont(group, 12, true);
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(8, 4, 8, 6);
        row->setSpacing(6);
        auto *buttons = new QButtonGroup(group);
        buttons->setExclusive(true);
        // The loop runs from first to last inclusive, so the choices of one group must be
        // consecutive in TChoice; each button's id in the QButtonGroup is its TChoice value.
        for (int c = first; c <= last; ++c) {
            TFlatButton *b = NewButton(group, kChoiceNames[c], context.QMsg(kChoiceMessages[c]));
            b->setCheckable(true);
            // Buttons are at least 72 pixels wide, or wider when their caption needs it, and 26
            // high.
            b->setMinimumSize(std::max(72, b->sizeHint().width()), 26);
            buttons->addButton(b, c);
            row->addWidget(b);
            m_choices[size_t(c)] = b;
        }
        row->addStretch(1);
        layout->addWidget(group);
        return group;
    };
    m_destination = newGroup("GBDestination", kDestinationGroup, chFile, chClipboard);
    m_formats = newGroup("GBFormat", kFormatGroup, chText, chOctgn);
    m_setNames = newGroup("GBSetNames", kSetNamesGroup, chAbbreviated, chComplete);
    m_separators = newGroup("GBSeparator", kSeparatorGroup, chNoSeparator, chCustom);

    // The custom separator follows its button; spaces are part of it.
    m_custom = new QLineEdit(m_separators);
    m_custom->setObjectName("EDCustomSeparator");
    m_custom->setAccessibleName(context.QMsg(kChoiceMessages[chCustom]));
    m_custom->setFixedWidth(90);
    // The separator group's layout is the QHBoxLayout that newGroup made, which is what the cast
    // relies on.
    auto *row = static_cast<QHBoxLayout *>(m_separators->layout());
    // Inserting before the last item, the stretch added by newGroup, puts the edit box right after
    // the Customized button and keeps the row left-aligned.
    row->insertWidget(row->count() - 1, m_custom);

    layout->addStretch(1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_ok = NewButton(client, QStringLiteral("BBOk"), QStringLiteral("Ok"));
    m_cancel = NewButton(client, QStringLiteral("BBCancel"), context.QMsg(kCancel));
    for (TFlatButton *b : {m_ok, m_cancel}) {
        b->setFixedSize(100, 26);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_ok, &QAbstractButton::clicked, this, &TfmDeckExport::Confirm);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    SetDefaultButton(m_ok);

    // The pressed buttons reflect the options.
    const TdmConfiguration &config = context.Config();
    // In an exclusive group, checking one button unchecks the others, so each group ends with
    // exactly one button pressed.
    Choice(config.Destination == TExportDestination::edClipboard ? chClipboard : chFile)
        ->setChecked(true);
    Choice(config.ExportLongSetNames ? chComplete : chAbbreviated)->setChecked(true);
    // Any format not listed here, the plain text format included, presses Delimited text.
    switch (config.Format) {
    case TExportFormat::efHtml:
        Choice(chHtml)->setChecked(true);
        break;
    case TExportFormat::efSpoiler:
        Choice(chSpoiler)->setChecked(true);
        break;
    case TExportFormat::efXmlOnline:
        Choice(chOctgn)->setChecked(true);
        break;
    case TExportFormat::efLackeyText:
        Choice(chLackeyText)->setChecked(true);
        break;
    default:
        Choice(chText)->setChecked(true);
        break;
    }
    // Any separator not listed here, space included, presses Space.
    switch (config.TextSeparator) {
    case TExportSeparator::esNone:
        Choice(chNoSeparator)->setChecked(true);
        break;
    case TExportSeparator::esTabulation:
        Choice(chTabulation)->setChecked(true);
        break;
    case TExportSeparator::esSemicolon:
        Choice(chSemicolon)->setChecked(true);
        break;
    case TExportSeparator::esCustom:
        Choice(chCustom)->setChecked(true);
        break;
    default:
        Choice(chSpace)->setChecked(true);
        break;
    }
    m_custom->setText(ToQ(config.CustomSeparator));

    // These connections are made after the presets, so presetting does not run UpdateVisibility
    // once per button; it runs once below.
    for (QAbstractButton *b : m_choices)
        connect(b, &QAbstractButton::toggled, this, &TfmDeckExport::UpdateVisibility);

    // The window keeps the size of its fullest layout; hidden groups leave room below.
    layout->activate();
    // The size hint is measured while every group is still visible, before UpdateVisibility hides
    // any of them, and its width is at least 440: a hint 380 pixels wide gives a 440-pixel work
    // area.
    const QSize size = layout->sizeHint().expandedTo(QSize(440, 0));
    SetWorkAreaSize(size.width(), size.height());
    UpdateVisibility();
    ApplyColors();
    CenterOnScreen();
    // Focus goes to whichever destination button was pressed from the configuration.
    m_choices[config.Destination == TExportDestination::edClipboard ? chClipboard : chFile]
        ->setFocus();
}

void TfmDeckExport::ApplyColors() {
    TDeckDialog::ApplyColors();
    // The group captions in the work area's label colour; the edit box keeps the
    // application's colours (the palette of the group would reach it otherwise).
    const QColor text = ToQColor(Context().Colors().ClientArea.LabelFont());
    // Both WindowText and Text are set, so the caption and any text drawn with the group's palette
    // take the label colour.
    for (QGroupBox *group : {m_destination, m_formats, m_setNames, m_separators}) {
        QPalette p = group->palette();
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Text, text);
        group->setPalette(p);
    }
    KeepApplicationColors(m_custom);
}

bool TfmDeckExport::Pressed(TChoice choice) const {
    return m_choices[size_t(choice)]->isChecked();
}

// Set names are shown for delimited text, HTML and spoiler; the separator group only for delimited
// text; the edit box only when Customized is pressed. The edit box is a child of the separator
// group, so it is hidden along with that group.
void TfmDeckExport::UpdateVisibility() {
    const bool text = Pressed(chText);
    const bool names = text || Pressed(chHtml) || Pressed(chSpoiler);
    m_setNames->setVisible(names);
    m_separators->setVisible(text);
    m_custom->setVisible(Pressed(chCustom));
}

// Each group is exclusive, so exactly one branch of each chain matches; the last alternative is
// the fallback. For example, with OCTGN XML pressed the format becomes efXmlOnline and the
// separator still takes the pressed separator button.
void TfmDeckExport::Confirm() {
    TdmConfiguration &config = Context().Config();
    config.Destination =
        Pressed(chClipboard) ? TExportDestination::edClipboard : TExportDestination::edFile;
    config.ExportLongSetNames = Pressed(chComplete);
    config.Format = Pressed(chHtml)         ? TExportFormat::efHtml
                    : Pressed(chSpoiler)    ? TExportFormat::efSpoiler
                    : Pressed(chLackeyText) ? TExportFormat::efLackeyText
                    : Pressed(chOctgn)      ? TExportFormat::efXmlOnline
                                            : TExportFormat::efText;
    config.TextSeparator = Pressed(chTabulation)    ? TExportSeparator::esTabulation
                           : Pressed(chSemicolon)   ? TExportSeparator::esSemicolon
                           : Pressed(chNoSeparator) ? TExportSeparator::esNone
                           : Pressed(chCustom)      ? TExportSeparator::esCustom
                                                    : TExportSeparator::esSpace;
    // The custom text is stored whatever separator is chosen, so it is there again when Customized
    // is next pressed.
    config.CustomSeparator = FromQ(m_custom->text());
    // If saving throws, the choices already set in the configuration stay in use. The failure is
    // logged and shown, and the dialog is still accepted so the export goes ahead.
    try {
        config.SaveExportOptions();
    } catch (const std::exception &e) {
        // The options stay in use for this export; the user learns they were not kept.
        qCWarning(lcUiDeck, "The export options were not saved: %s", e.what());
        MessageDialog(std::string(), e.what(), mbOKOnly, TMsgDlgType::mtError,
                      Context().Language());
    }
    accept();
}

// True only when the dialog closed through Confirm; Cancel rejects it.
bool TfmDeckExport::Execute() {
    return exec() == QDialog::Accepted;
}
