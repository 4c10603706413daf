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
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

using namespace TMsg;

// A "shown name|pattern|..." filter of the message table as Qt's "name;;name" form (the
// shown names carry their patterns).
QString QtFilter(const QString &filter) {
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
    std::vector<QWidget *> work;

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
    for (int msg : {msgImportFormatOctgn, msgImportFormatLackey, msgImportFormatText})
        m_format->addItem(context.QMsg(msg));
    formatLabel->setBuddy(m_format);
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(m_format, 1);
    frame.Body->addLayout(formatRow);
    work.push_back(formatLabel);

    m_summary = AddLabel(frame, QString(), "LASummary");
    m_report = AddList(frame, context.QMsg(msgImportReportTitle));
    m_note = AddLabel(frame, context.QMsg(msgImportReplaces), "LANote");
    work.insert(work.end(), {m_summary, m_report, m_note});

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

    m_format->setCurrentIndex(GuessImportFormat(fileName, m_bytes));
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] { ReadFile(); });
    ReadFile();
    resize(640, 440);
    CenterOnScreen();
}

TfmDeckImport::~TfmDeckImport() = default;

TImportFormat TfmDeckImport::Format() const {
    return static_cast<TImportFormat>(std::clamp(m_format->currentIndex(), 0, 2));
}

void TfmDeckImport::SetFormat(TImportFormat format) {
    m_format->setCurrentIndex(format);
}

void TfmDeckImport::ReadFile() {
    m_import =
        ReadDeckImport(m_bytes, Format(), *m_context.Config().CardDatabase, m_conversion.get());
    const int language = m_context.Language();
    m_summary->setText(
        ToQ(MsgFmt(msgImportSummary, language,
                   {m_import.DeckCardCount(), static_cast<long long>(m_import.Stories.size())})));
    QStringList lines;
    for (const std::string &line : ImportReportLines(m_import, language))
        lines << ToQ(line);
    if (lines.isEmpty())
        lines << m_context.QMsg(msgImportAllUnderstood);
    m_report->setPlainText(lines.join(QLatin1Char('\n')));
    const bool any = !m_import.Empty();
    m_note->setText(m_context.QMsg(any ? msgImportReplaces : msgImportNothing));
    m_note->setAccessibleName(m_note->text());
    m_importButton->setEnabled(any);
    (any ? m_importButton : m_cancelButton)->setFocus();
}

// ---------------------------------------------------------------------------------------

bool RunDeckImport(TUiContext &context, TDeckSession &session, QWidget *parent,
                   const TImportFileChooser &chooseFile) {
    const QString path =
        chooseFile(parent, context.QMsg(msgImportCaption), QtFilter(context.QMsg(msgImportFilter)));
    if (path.isEmpty())
        return false;
    std::string bytes;
    try {
        bytes = ReadImportFile(path.toStdString(), context.Language());
    } catch (const EAppError &e) {
        qCWarning(lcUiDeck, "The file to import was not read: %s", e.what());
        MessageDialog(context.Msg(msgImportCaption), e.what(), MsgButtons({TMsgDlgBtn::mbOK}),
                      TMsgDlgType::mtError, context.Language());
        return false;
    }
    TfmDeckImport form(context, path.toStdString(), std::move(bytes), parent);
    if (form.exec() != QDialog::Accepted || form.Import().Empty())
        return false;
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
    const auto conversion = LoadOctgnConversion(context.Config().AppFolder);
    if (!conversion)
        return true;
    const std::vector<const TCardInfoItem *> cards = OctgnEmptyIdCards(deck, *conversion);
    if (cards.empty())
        return true;
    QStringList lines;
    for (const TCardInfoItem *card : cards)
        lines << CardLine(*card);
    TCardListReport report(context, context.QMsg(msgOctgnTitle), context.QMsg(msgOctgnEmptyIds),
                           lines, context.QMsg(msgOctgnExportAnyway), parent);
    return report.exec() == QDialog::Accepted;
}

void ShowExportReadBackReport(TUiContext &context, const TExportReadBack &readBack,
                              QWidget *parent) {
    if (!readBack.Checked || readBack.Lossless())
        return;
    QStringList lines;
    for (const std::string &line : ReadBackLines(readBack, context.Language()))
        lines << ToQ(line);
    TCardListReport report(context, context.QMsg(msgReadBackCaption),
                           context.QMsg(msgReadBackDiffers), lines, QString(), parent);
    report.exec();
}
