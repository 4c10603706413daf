/*
 * Reads a chosen deck file's bytes in one of three import formats, lists the lines it did not
 * understand with the closest card titles, and lets the player pick a replacement or skip for each
 * such line before importing. The dialog keeps the raw bytes and re-reads them whenever the format
 * changes, so each read rebuilds the report, the suggestion boxes and the totals from scratch.
 * RunDeckImport asks for a file, reads it, runs the dialog and, on acceptance, hands the merged
 * import to the session to replace the deck. The last two functions show card list reports around
 * exporting.
 */
#include "deck/ufmDeckImport.h"
#include "app/uUiLog.h"

#include "deck/uDeckSession.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardConstants.h"
#include "uCardMethods.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uCardListReport.h"
#include "widgets/ufmMessageDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace TMsg;

// A "shown name|pattern|..." filter of the message table as Qt's "name;;name" form (the
// shown names carry their patterns).
QString QtFilter(const QString &filter) {
    // Even positions are the shown names and odd positions their patterns, so "A (*.x)|*.x|B
    // (*.y)|*.y" becomes "A (*.x);;B (*.y)"; a trailing name without a pattern is still kept.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(QStringLiteral(";;"));
}

} // namespace

// ---------------------------------------------------------------------------------------

TfmDeckImport::TfmDeckImport(TUiContext &context, const std::string &fileName, std::string bytes,
                             QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_context(context), m_bytes(std::move(bytes)),
      m_conversion(LoadOctgnConversion(context.Config().AppFolder)) {
    setObjectName("fmDeckImport");
    TReportFrame frame = BuildFrame(*this, context, context.QMsg(msgImportCaption));
    m_titleBar = frame.TitleBar;
    m_panel = frame.Panel;
    // Collects the widgets whose colours ApplyFrameColors sets from the frame.
    std::vector<QWidget *> work;

    // Only the text after the last '/' is shown, e.g. "decks/a.o8d" gives "a.o8d"; a path without
    // '/' is shown whole.
    const QString shownName = QString::fromStdString(fileName).section(QLatin1Char('/'), -1);
    QLabel *file = AddLabel(frame, shownName, "LAFileName");
    work.push_back(file);

    auto *formatRow = new QHBoxLayout;
    QLabel *formatLabel = NewTransparentLabel(m_panel, context.QMsg(msgImportFormat));
    formatLabel->setObjectName("LAFormat");
    m_panel->SetShadeKind(formatLabel, TShadeKind::skText);
    m_format = new QComboBox(m_panel);
    m_format->setObjectName("CBFormat");
    m_format->setAccessibleName(context.QMsg(msgImportFormat));
    // The item order must match the TImportFormat values, because Format casts the current index
    // straight to that enum.
    for (int msg : {msgImportFormatOctgn, msgImportFormatLackey, msgImportFormatText})
        m_format->addItem(context.QMsg(msg));
    formatLabel->setBuddy(m_format);
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(m_format, 1);
    frame.Body->addLayout(formatRow);
    work.push_back(formatLabel);

    m_summary = AddLabel(frame, QString(), "LASummary");
    m_report = AddList(frame, context.QMsg(msgImportReportTitle));
    m_report->setObjectName("MMImportReport");
    m_suggestionsTitle = AddLabel(frame, context.QMsg(msgImportAs), "LAImportAs");
    m_suggestionsArea = new QScrollArea(m_panel);
    m_suggestionsArea->setObjectName("SBXSuggestions");
    m_suggestionsArea->setWidgetResizable(true);
    m_suggestionsArea->setFrameShape(QFrame::NoFrame);
    m_suggestionsArea->setAccessibleName(context.QMsg(msgImportAs));
    // Caps the suggestions so that the report above keeps its room when many lines have choices.
    m_suggestionsArea->setMaximumHeight(130);
    frame.Body->addWidget(m_suggestionsArea);
    m_note = AddLabel(frame, context.QMsg(msgImportReplaces), "LANote");
    work.insert(work.end(), {m_summary, m_report, m_suggestionsTitle, m_note});

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_importButton = AddButton(row, m_panel, context.QMsg(msgImportButton), "BBImport");
    m_cancelButton = AddButton(row, m_panel, context.QMsg(msgImportCancel), "BBCancel");
    row->addStretch(1);
    frame.Body->addLayout(row);
    work.insert(work.end(), {m_importButton, m_cancelButton});
    connect(m_importButton, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);

    ApplyFrameColors(*this, frame, work);

    // The guessed format is set before the signal is connected, so only the explicit ReadFile
    // below reads the bytes the first time.
    m_format->setCurrentIndex(GuessImportFormat(fileName, m_bytes));
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] { ReadFile(); });
    ReadFile();
    resize(640, 440);
    CenterOnScreen();
}

TfmDeckImport::~TfmDeckImport() = default;

TImportFormat TfmDeckImport::Format() const {
    // Clamping turns -1 (no current item) or any stray index into a valid format.
    return static_cast<TImportFormat>(std::clamp(m_format->currentIndex(), 0, 2));
}

void TfmDeckImport::SetFormat(TImportFormat format) {
    // A real index change re-reads the file through the connected signal; setting the current
    // format again reads nothing.
    m_format->setCurrentIndex(format);
}

// Each read replaces m_import whole, so replacements chosen under the previous format are dropped
// and the boxes start at "skip" again.
void TfmDeckImport::ReadFile() {
    TImportOptions options;
    options.Suggest = true;
    m_import = ReadDeckImport(m_bytes, Format(), *m_context.Config().CardDatabase,
                              m_conversion.get(), options);
    const int language = m_context.Language();
    QStringList lines;
    const std::vector<std::string> report = ImportReportLines(m_import, language);
    // Report line i is paired with issue i; report lines past the last issue, or issues with no
    // suggestions, get no closest-titles line.
    for (size_t i = 0; i < report.size(); ++i) {
        lines << ToQ(report[i]);
        if (i >= m_import.Issues.size() || m_import.Issues[i].Suggestions.empty())
            continue;
        std::string closest = Msg(msgImportClosestTitles, language);
        const auto &suggestions = m_import.Issues[i].Suggestions;
        // Titles are joined with ", " after the message text, e.g. "title A, title B".
        for (size_t k = 0; k < suggestions.size(); ++k)
            closest += (k ? ", " : "") + TitleText(*suggestions[k], false);
        lines << ToQ(closest);
    }
    // An empty report means every line was read, so one line saying so is shown instead.
    if (lines.isEmpty())
        lines << m_context.QMsg(msgImportAllUnderstood);
    m_report->setPlainText(lines.join(QLatin1Char('\n')));
    FillSuggestions();
    ShowTotals();
    // ShowTotals has just enabled or disabled Import, so focus goes to Import when there is
    // something to import, otherwise to Cancel.
    const bool any = m_importButton->isEnabled();
    (any ? m_importButton : m_cancelButton)->setFocus();
}

void TfmDeckImport::FillSuggestions() {
    // Only the pointers are dropped here; the old boxes go with the old widget replaced below.
    m_suggestionBoxes.clear();
    // Setting the new widget deletes the previous one.
    m_suggestions = new QWidget;
    m_suggestions->setObjectName("PASuggestions");
    auto *form = new QFormLayout(m_suggestions);
    form->setContentsMargins(0, 0, 0, 0);
    const int language = m_context.Language();
    QWidget *previous = m_report;
    for (size_t i = 0; i < m_import.Issues.size(); ++i) {
        const TImportIssue &issue = m_import.Issues[i];
        if (issue.Suggestions.empty())
            continue;
        auto *label = new QLabel(ToQ(issue.Text), m_suggestions);
        label->setObjectName(QStringLiteral("LASuggestionLine%1").arg(issue.Line));
        auto *box = new QComboBox(m_suggestions);
        box->setObjectName(QStringLiteral("CBSuggestion%1").arg(issue.Line));
        box->setAccessibleName(ToQ(MsgFmt(msgImportSuggestionsFor, language, {issue.Line})));
        box->setAccessibleDescription(ToQ(issue.Text));
        // Item 0 is the skip choice, so item k stands for suggestion k-1.
        box->addItem(m_context.QMsg(msgImportSkipLine));
        for (const TCardInfoItem *card : issue.Suggestions)
            box->addItem(ToQ(TitleText(*card, true) + " (" + card->ID + ")"));
        label->setBuddy(box);
        form->addRow(label, box);
        // The box keeps the issue's position, not a reference, and looks the issue up again on
        // each change; index 0 or one past the list gives no replacement, index 2 picks the second
        // suggestion.
        connect(box, &QComboBox::currentIndexChanged, this, [this, i](int index) {
            const auto &suggestions = m_import.Issues[i].Suggestions;
            m_import.Issues[i].Replacement = index >= 1 && size_t(index) <= suggestions.size()
                                                 ? suggestions[size_t(index) - 1]
                                                 : nullptr;
            ShowTotals();
        });
        m_suggestionBoxes.push_back(box);
    }
    m_suggestionsArea->setWidget(m_suggestions);
    // From the report to each line's choice, then to the buttons.
    for (QComboBox *box : m_suggestionBoxes) {
        // Chains the boxes in issue order after the report, then on to Import.
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_importButton);
    // The "import as" title and the area are hidden when no issue has suggestions.
    const bool shown = !m_suggestionBoxes.empty();
    m_suggestionsTitle->setVisible(shown);
    m_suggestionsArea->setVisible(shown);
}

void TfmDeckImport::ShowTotals() {
    // Totals come from a merged copy, so m_import keeps the issues and their chosen replacements
    // unchanged.
    const TDeckImport merged = ImportWithReplacements(m_import);
    m_summary->setText(
        ToQ(MsgFmt(msgImportSummary, m_context.Language(),
                   {merged.DeckCardCount(), static_cast<long long>(merged.Stories.size())})));
    m_summary->setAccessibleName(m_summary->text());
    // Import stays disabled, and the note says nothing will be imported, when the merge leaves
    // neither cards nor stories.
    const bool any = !merged.Empty();
    m_note->setText(m_context.QMsg(any ? msgImportReplaces : msgImportNothing));
    m_note->setAccessibleName(m_note->text());
    m_importButton->setEnabled(any);
}

// ---------------------------------------------------------------------------------------

bool RunDeckImport(TUiContext &context, TDeckSession &session, QWidget *parent,
                   const TImportFileChooser &chooseFile) {
    // The chooser is a parameter, so the file dialog can be replaced; the overload below passes
    // QFileDialog.
    const QString path =
        chooseFile(parent, context.QMsg(msgImportCaption), QtFilter(context.QMsg(msgImportFilter)));
    // A cancelled chooser gives an empty path: nothing is read and the deck stays as it is.
    if (path.isEmpty())
        return false;
    std::string bytes;
    try {
        // A read failure arrives as EAppError; it is logged and shown, and the dialog never opens.
        bytes = ReadImportFile(path.toStdString(), context.Language());
    } catch (const EAppError &e) {
        qCWarning(lcUiDeck, "The file to import was not read: %s", e.what());
        MessageDialog(context.Msg(msgImportCaption), e.what(), MsgButtons({TMsgDlgBtn::mbOK}),
                      TMsgDlgType::mtError, context.Language());
        return false;
    }
    TfmDeckImport form(context, path.toStdString(), std::move(bytes), parent);
    // Cancel, or a merge that turns out empty, returns false without touching the session.
    if (form.exec() != QDialog::Accepted || ImportWithReplacements(form.Import()).Empty())
        return false;
    // The session performs the replacement itself and lets the callback fill its deck from the
    // accepted import.
    session.ReplaceDeck([&](TDeckList &deck) {
        ApplyDeckImport(form.Import(), deck, *context.Config().CardDatabase);
    });
    return true;
}

bool RunDeckImport(TUiContext &context, TDeckSession &session, QWidget *parent) {
    return RunDeckImport(context, session, parent,
                         [](QWidget *p, const QString &caption, const QString &filter) {
                             return QFileDialog::getOpenFileName(p, caption, QString(), filter);
                         });
}

bool ConfirmOctgnEmptyIds(TUiContext &context, const TDeckList &deck, QWidget *parent) {
    // Without a conversion table there is nothing to check, so the export goes ahead.
    const auto conversion = LoadOctgnConversion(context.Config().AppFolder);
    if (!conversion)
        return true;
    // Only the deck cards that OctgnEmptyIdCards picks out are listed, one CardLine each.
    const std::vector<const TCardInfoItem *> cards = OctgnEmptyIdCards(deck, *conversion);
    if (cards.empty())
        return true;
    QStringList lines;
    for (const TCardInfoItem *card : cards)
        lines << CardLine(*card);
    TCardListReport report(context, context.QMsg(msgOctgnTitle), context.QMsg(msgOctgnEmptyIds),
                           lines, context.QMsg(msgOctgnExportAnyway), parent);
    // The export goes ahead only when the player accepts the "export anyway" choice.
    return report.exec() == QDialog::Accepted;
}

void ShowExportReadBackReport(TUiContext &context, const TExportReadBack &readBack,
                              QWidget *parent) {
    // The report appears only when the read-back was checked and found the exported file to
    // differ.
    if (!readBack.Checked || readBack.Lossless())
        return;
    QStringList lines;
    for (const std::string &line : ReadBackLines(readBack, context.Language()))
        lines << ToQ(line);
    TCardListReport report(context, context.QMsg(msgReadBackCaption),
                           context.QMsg(msgReadBackDiffers), lines, QString(), parent);
    // The result is ignored: this report only informs and changes nothing.
    report.exec();
}
