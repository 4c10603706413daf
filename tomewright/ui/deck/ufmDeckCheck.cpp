/*
 * Builds the modal deck check window: a caption bar with a close button, two exclusive toggles for
 * the copies limit, and a rich-text report below them. The constructor reads the limit from the
 * configuration's DVSMaxCard3 option, presses the matching toggle and runs the check once. A later
 * toggle click writes the option back and runs the check again. RunCheck turns each line returned
 * by CheckDeck into a bulleted run, a plain line or a centred line of the report, using the bullet
 * pictures and the text colour prepared in the constructor.
 */
#include "deck/ufmDeckCheck.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uDeckCheck.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uRichTextView.h"

#include <QButtonGroup>

namespace {
// Message numbers passed to QMsg: the window's caption, the close button's text and the limit
// label's text.
constexpr int kCaption = 284;
constexpr int kClose = 7;
constexpr int kLimitLabel = 285;

// The work area's smallest size. The width grows only when the label and the toggles need more
// room (see the constructor).
constexpr int kWidth = 600;
constexpr int kHeight = 440;
constexpr int kReportTop = 44;

// Report styles: plain text and bold headings.
constexpr int kPlain = 0;
// Indexes into the style vector that RunCheck gives the report; the heading style is the bold one.
constexpr int kHeading = 1;
} // namespace

TfmDeckCheck::TfmDeckCheck(TUiContext &context, const TDeckList &deck, QWidget *parent)
    : TDeckDialog(context, QStringLiteral("fmDeckCheck"), parent), m_deck(deck) {
    SetCaption(context.QMsg(kCaption));
    TitleBar()->SetCaptionMargins(8, 100);
    m_close = NewButton(TitleBar(), QStringLiteral("SBClose"), context.QMsg(kClose));
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::accept);
    SetDefaultButton(m_close);

    TEZTexturePanel *client = ClientPanel();
    m_limitLabel = NewLabel(client, QStringLiteral("LAMaxCards"), context.QMsg(kLimitLabel));
    // The label is as wide as its translated text, and the toggles start 10 pixels after it. With
    // a 90-pixel label they stand at x = 112 and x = 150.
    const int labelWidth = m_limitLabel->sizeHint().width();
    m_limitLabel->setGeometry(12, 10, labelWidth, 24);
    // In an exclusive group only one toggle can be checked, so pressing one releases the other.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    int x = 12 + labelWidth + 10;
    for (TFlatButton **b : {&m_limit3, &m_limit4}) {
        // The digit is both the button's text and the end of its object name.
        const QString digit = b == &m_limit3 ? QStringLiteral("3") : QStringLiteral("4");
        *b = NewButton(client, QStringLiteral("SBMaxCard") + digit, digit);
        (*b)->setCheckable(true);
        (*b)->setAccessibleDescription(m_limitLabel->text());
        (*b)->setGeometry(x, 9, 32, 26);
        group->addButton(*b);
        // Each toggle is 32 pixels wide with 6 pixels between them. After the loop, x is the last
        // toggle's right edge plus 6, and it sizes the window below.
        x += 38;
    }
    // A click on the pressed toggle keeps it pressed and changes nothing.
    connect(m_limit3, &QAbstractButton::clicked, this, [this] { SetLimit3(true); });
    connect(m_limit4, &QAbstractButton::clicked, this, [this] { SetLimit3(false); });

    m_report = new TRichTextView(client);
    m_report->setObjectName("RVDeckCheck");
    m_report->setAccessibleName(context.QMsg(kCaption));
    m_report->SetMargins(10, 10);
    m_report->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_report->setFocusPolicy(Qt::StrongFocus);

    // Never narrower than kWidth: with the x of 188 that follows from a 90-pixel label, the width
    // stays 600. The report fills the work area below kReportTop, with 8 pixels left free on each
    // side and at the bottom.
    const int width = std::max(kWidth, x + 12);
    SetWorkAreaSize(width, kHeight);
    m_report->setGeometry(8, kReportTop, width - 16, kHeight - kReportTop - 8);
    m_close->setGeometry(TitleBar()->width() - 90, 2, 86, 22);

    // Bullets rendered for the screen's density, like every picture of the program.
    const qreal ratio = devicePixelRatioF();
    // The order of these names sets the picture indexes, and it must match TBullet: warning 0,
    // failed 1, reason 2.
    for (const char *name : {"BULLET_WARNING", "BULLET_FAILED", "BULLET_REASON"})
        m_bullets.Add(TImageList::RenderSvg(QStringLiteral(":/pictures/%1.svg").arg(name),
                                            m_bullets.Size(), ratio));

    // The text colour is the work area's flat-button colour, taken once.
    m_textColor = ToQColor(context.Colors().ClientArea.TransSBFont());
    // Colours are applied after the report has its geometry, because CopyReportBackground copies
    // the part of the work area that lies behind the report.
    ApplyColors();
    (context.Config().DVSMaxCard3 ? m_limit3 : m_limit4)->setChecked(true);
    RunCheck();
    CenterOnScreen();
}

void TfmDeckCheck::ApplyColors() {
    TDeckDialog::ApplyColors();
    ApplyColorSet(Context().Colors().CaptionBar, {m_close});
    CopyReportBackground();
}

void TfmDeckCheck::CopyReportBackground() {
    QImage back;
    ClientPanel()->CopyBackground(m_report, &back);
    m_report->SetBackgroundPicture(back);
}

void TfmDeckCheck::SetLimit3(bool on) {
    // The option is written into the shared configuration, so it outlasts this window, and the
    // check below reads it from there.
    Context().Config().DVSMaxCard3 = on;
    RunCheck();
}

void TfmDeckCheck::RunCheck() {
    // The styles are set again on every run, with the colour taken in the constructor; the two
    // entries sit at kPlain and kHeading.
    std::vector<TRichTextStyle> styles(2);
    styles[kPlain] = {QStringLiteral("Arial"), 10, m_textColor, false, false, false};
    styles[kHeading] = {QStringLiteral("Arial"), 10, m_textColor, true, false, false};
    m_report->SetStyles(styles);
    // Clearing first keeps a second run from adding its report under the first one.
    m_report->Clear();
    const std::vector<TDeckCheckLine> lines =
        CheckDeck(m_deck, Context().Config().DVSMaxCard3, Context().Language());
    for (const TDeckCheckLine &line : lines) {
        // Warnings, failures and reasons get a bullet picture and a leading space, and failed
        // formats are bold. Card lines start a new line with no bullet, Ok lines are centred and
        // bold, and Empty lines put a single space on a new line to leave a blank row.
        switch (line.Kind) {
        case TDeckCheckLineKind::Warning:
            m_report->AppendPicture(buWarning, m_bullets, true);
            m_report->AppendRun(" " + line.Text, kPlain);
            break;
        case TDeckCheckLineKind::Failed:
            m_report->AppendPicture(buFailed, m_bullets, true);
            m_report->AppendRun(" " + line.Text, kHeading);
            break;
        case TDeckCheckLineKind::Reason:
            m_report->AppendPicture(buReason, m_bullets, true);
            m_report->AppendRun(" " + line.Text, kPlain);
            break;
        case TDeckCheckLineKind::Card:
            m_report->AppendRunOnNewLine(line.Text, kPlain);
            break;
        case TDeckCheckLineKind::Ok:
            m_report->AppendCentredLine(line.Text, kHeading);
            break;
        case TDeckCheckLineKind::Empty:
            m_report->AppendRunOnNewLine(" ", kPlain);
            break;
        }
    }
    // Lays out the report only after all of its lines have been appended.
    m_report->Layout();
}

void TfmDeckCheck::Execute(TUiContext &context, const TDeckList &deck, QWidget *parent) {
    // The window lives on the stack for the modal exec and is destroyed when Execute returns.
    TfmDeckCheck window(context, deck, parent);
    window.exec();
}
