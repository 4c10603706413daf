#include "deck/ufmDeckImport.h"
#include "app/uUiLog.h"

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

QFont ReportFont() {
    QFont f = QApplication::font();
    f.setPixelSize(12);
    return f;
}

// A "shown name|pattern|..." filter of the message table as Qt's "name;;name" form (the
// shown names carry their patterns).
QString QtFilter(const QString &filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(QStringLiteral(";;"));
}

// The frame every window of this unit shares: the caption bar, then a textured panel laid
// out top to bottom, in the theme's colours.
struct TReportFrame {
    TCaptionBar *TitleBar;
    TEZTexturePanel *Panel;
    QVBoxLayout *Body;
};

TReportFrame BuildFrame(TBorderlessForm &form, TUiContext &context, const QString &caption) {
    form.SetColorManager(&context.Colors());
    form.setModal(true);
    form.setWindowTitle(caption);
    form.setAccessibleName(caption);
    form.setFont(ReportFont());
    auto *outer = new QVBoxLayout(&form);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(0);
    TReportFrame frame;
    frame.TitleBar = new TCaptionBar(&form);
    frame.TitleBar->setObjectName("PATitleBar");
    frame.TitleBar->setFixedHeight(24);
    frame.TitleBar->SetCaptionText(caption);
    outer->addWidget(frame.TitleBar);
    frame.Panel = new TEZTexturePanel(&form);
    frame.Panel->setObjectName("PAReport");
    frame.Panel->SetBevelOuter(TBevelCut::bvNone);
    outer->addWidget(frame.Panel, 1);
    frame.Body = new QVBoxLayout(frame.Panel);
    frame.Body->setContentsMargins(14, 12, 14, 12);
    frame.Body->setSpacing(8);
    form.AddDragHandle(frame.TitleBar);
    return frame;
}

QLabel *AddLabel(TReportFrame &frame, const QString &text, const char *name) {
    QLabel *label = NewTransparentLabel(frame.Panel, text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    frame.Body->addWidget(label);
    frame.Panel->SetShadeKind(label, TShadeKind::skText);
    return label;
}

QPlainTextEdit *AddList(TReportFrame &frame, const QString &accessibleName) {
    auto *list = new QPlainTextEdit(frame.Panel);
    list->setObjectName("MOReport");
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    list->setAccessibleName(accessibleName);
    list->setMinimumSize(520, 160);
    frame.Body->addWidget(list, 1);
    return list;
}

TFlatButton *AddButton(QHBoxLayout *row, QWidget *parent, const QString &caption,
                       const char *name) {
    auto *button = new TFlatButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setMinimumSize(std::max(90, button->fontMetrics().horizontalAdvance(caption) + 24), 24);
    row->addWidget(button);
    return button;
}

void ApplyFrameColors(const TBorderlessForm &form, const TReportFrame &frame,
                      std::vector<QWidget *> work) {
    const TColorManager *colors = form.Colors();
    if (!colors)
        return;
    ApplyColorSet(colors->MenuBar, {frame.TitleBar, frame.TitleBar->Caption()});
    work.push_back(frame.Panel);
    ApplyColorSet(colors->ClientArea, work);
    // The report lists read like the card grids: their row colours.
    const TColorSet &area = colors->ClientArea;
    for (QPlainTextEdit *list : frame.Panel->findChildren<QPlainTextEdit *>()) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, ToQColor(area.GridUnselectedBack()));
        palette.setColor(QPalette::Text, ToQColor(area.GridUnselectedFont()));
        palette.setColor(QPalette::Highlight, ToQColor(area.GridSelectedBack()));
        palette.setColor(QPalette::HighlightedText, ToQColor(area.GridSelectedFont()));
        list->setPalette(palette);
    }
}

// A list of lines under a text, with a question and Yes / No, or with OK alone.
class TCardListReport : public TBorderlessForm {
  public:
    TCardListReport(TUiContext &context, const QString &caption, const QString &text,
                    const QStringList &lines, const QString &question, QWidget *parent)
        : TBorderlessForm(parent, TKind::Dialog) {
        setObjectName("fmCardListReport");
        TReportFrame frame = BuildFrame(*this, context, caption);
        std::vector<QWidget *> work;
        work.push_back(AddLabel(frame, text, "LAText"));
        QPlainTextEdit *list = AddList(frame, text);
        list->setPlainText(lines.join(QLatin1Char('\n')));
        work.push_back(list);
        if (!question.isEmpty())
            work.push_back(AddLabel(frame, question, "LAQuestion"));
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        const int language = context.Language();
        if (question.isEmpty()) {
            TFlatButton *ok = AddButton(
                row, frame.Panel, ToQ(MsgDlgButtonCaption(TMsgDlgBtn::mbOK, language)), "BBOK");
            connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
            work.push_back(ok);
            ok->setFocus();
        } else {
            TFlatButton *yes = AddButton(
                row, frame.Panel, ToQ(MsgDlgButtonCaption(TMsgDlgBtn::mbYes, language)), "BBYes");
            TFlatButton *no = AddButton(
                row, frame.Panel, ToQ(MsgDlgButtonCaption(TMsgDlgBtn::mbNo, language)), "BBNo");
            connect(yes, &QAbstractButton::clicked, this, &QDialog::accept);
            connect(no, &QAbstractButton::clicked, this, &QDialog::reject);
            work.push_back(yes);
            work.push_back(no);
            // Going on with a deck OCTGN will refuse is the choice to make on purpose.
            no->setFocus();
        }
        row->addStretch(1);
        frame.Body->addLayout(row);
        ApplyFrameColors(*this, frame, work);
        resize(600, 360);
        CenterOnScreen();
    }
};

QString CardLine(const TCardInfoItem &card) {
    return ToQ(card.ID) + QStringLiteral("  ") + ToQ(TitleText(card, true));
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

bool RunDeckImport(TUiContext &context, TDeckList &deck, QWidget *parent,
                   const TImportFileChooser &chooseFile, const std::function<void()> &beforeApply) {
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
    if (beforeApply)
        beforeApply();
    ApplyDeckImport(form.Import(), deck, *context.Config().CardDatabase);
    return true;
}

bool RunDeckImport(TUiContext &context, TDeckList &deck, QWidget *parent,
                   const std::function<void()> &beforeApply) {
    return RunDeckImport(
        context, deck, parent,
        [](QWidget *p, const QString &caption, const QString &filter) {
            return QFileDialog::getOpenFileName(p, caption, QString(), filter);
        },
        beforeApply);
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

void ShowCollectionLacks(TUiContext &context, const TDeckList &deck, QWidget *parent) {
    const int language = context.Language();
    const std::vector<TLackingCard> lacking = CollectionLacks({&deck});
    if (lacking.empty()) {
        MessageDialog(Msg(msgLacksButton, language), Msg(msgLacksNothing, language),
                      MsgButtons({TMsgDlgBtn::mbOK}), TMsgDlgType::mtInformation, language);
        return;
    }
    QStringList lines;
    for (const TLackingCard &c : lacking)
        lines << CardLine(*c.Card) +
                     ToQ(MsgFmt(msgLacksQuantities, language,
                                {static_cast<long long>(c.Needed) - c.Owned, c.Needed, c.Owned}));
    TCardListReport report(context, context.QMsg(msgLacksButton), context.QMsg(msgLacksText), lines,
                           QString(), parent);
    report.exec();
}

namespace {

// A card of a difference, by its id; the id alone when the card list no longer has it.
QString DifferenceCard(const TCardDatabase &cards, const std::string &id) {
    const int32_t index = cards.AllCards.IndexOfID(id);
    if (index < 0)
        return ToQ(id);
    return CardLine(*cards.AllCards.Vector()[static_cast<size_t>(index)]);
}

QString DomainKindName(int kind, int language) {
    if (kind <= 0 || kind >= DomainKindCount || !*DomainKindTable[kind].Name)
        return ToQ(Msg(msgCompareNoDomainKind, language));
    return ToQ(DomainKindTable[kind].Name);
}

QString DifferenceText(const TCardDatabase &cards, const TDeckDifference &d, int language) {
    QString line;
    switch (d.Kind) {
    case TDiffKind::dkAdded:
        line = ToQ(Msg(msgReadBackAdded, language)) + QString::number(d.QtyB) +
               QStringLiteral(" x ") + DifferenceCard(cards, d.ID);
        break;
    case TDiffKind::dkRemoved:
        line = ToQ(Msg(msgCompareRemoved, language)) + QString::number(d.QtyA) +
               QStringLiteral(" x ") + DifferenceCard(cards, d.ID);
        break;
    case TDiffKind::dkChanged:
        line = ToQ(Msg(msgReadBackChanged, language)) + DifferenceCard(cards, d.ID) +
               ToQ(MsgFmt(msgCompareQuantities, language, {d.QtyA, d.QtyB}));
        break;
    default:
        return ToQ(Msg(msgCompareDomainKind, language)) + DomainKindName(d.QtyA, language) +
               ToQ(Msg(msgCompareInFile, language)) + DomainKindName(d.QtyB, language) +
               ToQ(Msg(msgCompareInDeck, language));
    }
    if (d.Story)
        line += ToQ(Msg(msgReadBackStory, language));
    return line;
}

} // namespace

void ShowSavedFileDifferences(TUiContext &context, const TDeckList &deck, QWidget *parent) {
    const int language = context.Language();
    const std::string title = Msg(msgCompareCommand, language);
    const auto say = [&](const std::string &text, TMsgDlgType kind) {
        MessageDialog(title, text, MsgButtons({TMsgDlgBtn::mbOK}), kind, language);
    };
    if (deck.FileName.empty()) {
        say(Msg(msgCompareNoFile, language), TMsgDlgType::mtInformation);
        return;
    }
    if (!FileExists(deck.FileName)) {
        say(Msg(msgDeckFileMissing, language), TMsgDlgType::mtError);
        return;
    }
    TCardDatabase &cards = *context.Config().CardDatabase;
    TDeckList saved(false);
    try {
        saved.LoadFromFile(deck.FileName, cards, language);
    } catch (const EAppError &e) {
        qCWarning(lcUiDeck, "The saved deck %s was not read: %s", deck.FileName.c_str(), e.what());
        say(e.what(), TMsgDlgType::mtError);
        return;
    }
    // From the file to the deck: what was added is in the deck and not in the file.
    const std::vector<TDeckDifference> differences = DiffDecks(saved, deck, false);
    if (differences.empty()) {
        say(Msg(msgCompareSame, language), TMsgDlgType::mtInformation);
        return;
    }
    QStringList lines;
    for (const TDeckDifference &d : differences)
        lines << DifferenceText(cards, d, language);
    TCardListReport report(context, ToQ(title), context.QMsg(msgCompareText), lines, QString(),
                           parent);
    report.exec();
}
