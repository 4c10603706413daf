/*
 * Builds the shared report-window frame and the card-list report that uses it. BuildFrame lays out
 * the form and returns raw pointers to its caption bar, panel and body layout. AddLabel, AddList
 * and AddButton then append widgets to that body in call order. ApplyFrameColors must come last,
 * so that it reaches every widget the caller has collected. TCardListReport runs this sequence and
 * shows either an OK button or a Yes / No pair, depending on whether a question is given.
 */
#include "widgets/uCardListReport.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uCardMethods.h"
#include "uEzTexturePanel.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "widgets/ufmMessageDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFont ReportFont() {
    QFont f = QApplication::font();
    // A fixed pixel size keeps the report text at 12 pixels whatever point size the application
    // font uses.
    f.setPixelSize(12);
    return f;
}

} // namespace

TReportFrame BuildFrame(TBorderlessForm &form, TUiContext &context, const QString &caption) {
    form.SetColorManager(&context.Colors());
    form.setModal(true);
    form.setWindowTitle(caption);
    form.setAccessibleName(caption);
    form.setFont(ReportFont());
    // The form owns the layout, bar and panel through Qt parenting, so the pointers in the
    // returned frame live as long as the form does.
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
    // Stretch 1 gives the panel all the height the 24-pixel caption bar leaves free.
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
    // Stretch 1 makes the list, not the labels or the button row, take up the window's spare
    // height.
    frame.Body->addWidget(list, 1);
    return list;
}

TFlatButton *AddButton(QHBoxLayout *row, QWidget *parent, const QString &caption,
                       const char *name) {
    auto *button = new TFlatButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setFocusPolicy(Qt::StrongFocus);
    // The width is the caption's advance plus 24, but never below 90: a caption 80 pixels wide
    // gives 104, and one 40 wide gives 90.
    button->setMinimumSize(std::max(90, button->fontMetrics().horizontalAdvance(caption) + 24), 24);
    row->addWidget(button);
    return button;
}

void ApplyFrameColors(const TBorderlessForm &form, const TReportFrame &frame,
                      std::vector<QWidget *> work) {
    const TColorManager *colors = form.Colors();
    // Without a colour manager, every widget keeps its current palette.
    if (!colors)
        return;
    ApplyColorSet(colors->MenuBar, {frame.TitleBar, frame.TitleBar->Caption()});
    // work is taken by value, so adding the panel does not change the caller's vector.
    work.push_back(frame.Panel);
    ApplyColorSet(colors->ClientArea, work);
    // The report lists read like the card grids: their row colours.
    const TColorSet &area = colors->ClientArea;
    // findChildren searches the whole panel, so every list in it gets the grid colours, including
    // lists that were not passed in work.
    for (QPlainTextEdit *list : frame.Panel->findChildren<QPlainTextEdit *>()) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, ToQColor(area.GridUnselectedBack()));
        palette.setColor(QPalette::Text, ToQColor(area.GridUnselectedFont()));
        palette.setColor(QPalette::Highlight, ToQColor(area.GridSelectedBack()));
        palette.setColor(QPalette::HighlightedText, ToQColor(area.GridSelectedFont()));
        list->setPalette(palette);
    }
}

TCardListReport::TCardListReport(TUiContext &context, const QString &caption, const QString &text,
                                 const QStringList &lines, const QString &question, QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog) {
    setObjectName("fmCardListReport");
    TReportFrame frame = BuildFrame(*this, context, caption);
    // work collects each widget created below, so that ApplyFrameColors, called last, colours them
    // all.
    std::vector<QWidget *> work;
    work.push_back(AddLabel(frame, text, "LAText"));
    // The list takes the text above it as its accessible name.
    QPlainTextEdit *list = AddList(frame, text);
    list->setPlainText(lines.join(QLatin1Char('\n')));
    work.push_back(list);
    if (!question.isEmpty())
        work.push_back(AddLabel(frame, question, "LAQuestion"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    const int language = context.Language();
    // An empty question makes the report informational: a single OK button accepts the dialog and
    // takes the focus.
    if (question.isEmpty()) {
        TFlatButton *ok = AddButton(row, frame.Panel,
                                    ToQ(MsgDlgButtonCaption(TMsgDlgBtn::mbOK, language)), "BBOK");
        connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
        work.push_back(ok);
        ok->setFocus();
    } else {
        TFlatButton *yes = AddButton(
            row, frame.Panel, ToQ(MsgDlgButtonCaption(TMsgDlgBtn::mbYes, language)), "BBYes");
        TFlatButton *no = AddButton(row, frame.Panel,
                                    ToQ(MsgDlgButtonCaption(TMsgDlgBtn::mbNo, language)), "BBNo");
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

QString CardLine(const TCardInfoItem &card) {
    // The line is the card's ID, two spaces, then the title that TitleText returns with its second
    // argument true.
    return ToQ(card.ID) + QStringLiteral("  ") + ToQ(TitleText(card, true));
}
