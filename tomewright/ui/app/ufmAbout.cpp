/*
 * Builds the modal About dialog at a fixed 655 by 600 pixels: a caption bar with a close button,
 * the logo, the name and version labels, and a rich-text view over a parchment picture. The
 * constructor scales the backgrounds once and gives the view the slice of parchment behind it, so
 * the text appears printed on the parchment. It then fills the texts and colours. Execute refills
 * them before each modal run and rewinds the roll. While the dialog is shown, a timer moves the
 * text one step every 60 ms, wrapping at the end.
 */
#include "app/ufmAbout.h"

#include "app/uProgramInfo.h"
#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uRichTextView.h"

#include <QDesktopServices>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#ifndef TW_HOME_PAGE
// When no home page is defined at build time, the address is empty and a click on the link picture
// does nothing.
#define TW_HOME_PAGE ""
#endif

namespace {
constexpr int kWidth = 655;
constexpr int kHeight = 600;
// The parchment of the notices, and the text view inside its inner frame: the text rolls
// in and out within the frame.
const QRect kTextRect(48, 262, 559, 318);
constexpr int kTextInset = 9;
// The view sits 9 pixels inside the parchment on each side: it starts at 57,271 and measures 541
// by 300.
const QRect kViewRect = kTextRect.adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset);
// The picture behind everything under the caption bar.
const QRect kBackRect(3, 32, kWidth - 6, kHeight - 35);

// A picture scaled smoothly to a size (in device-independent pixels), keeping its density.
QPixmap ScaledTo(const QPixmap &picture, QSize size) {
    // The target size is multiplied by the device pixel ratio so that a high-density picture keeps
    // its detail; restoring the ratio afterwards makes it draw at the requested logical size.
    QPixmap scaled = picture.scaled(size * picture.devicePixelRatio(), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(picture.devicePixelRatio());
    return scaled;
}
} // namespace

TfmAbout::TfmAbout(TUiContext &context, QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_context(context) {
    SetColorManager(&context.Colors());
    setObjectName("fmAbout");
    setModal(true);
    SetClientSize(kWidth, kHeight);

    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->setGeometry(3, 3, kWidth - 6, 26);
    m_titleBar->SetCaptionMargins(8, 100);

    m_close = new TFlatButton(m_titleBar);
    m_close->setObjectName("SBClose");
    // Right-aligned in the 649-pixel caption bar: 655-6-88 gives x 561, and its 84-pixel width
    // leaves 4 pixels at the right.
    m_close->setGeometry(kWidth - 6 - 88, 2, 84, 22);
    QFont bf = m_close->font();
    bf.setBold(true);
    m_close->setFont(bf);
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::accept);

    m_logo = NewTransparentLabel(this);
    m_logo->setObjectName("IMLogo");
    m_logo->setGeometry(48, 52, 144, 144);

    m_name = NewTransparentLabel(this, ApplicationTitle());
    m_name->setObjectName("LAName");
    SetPixelFont(m_name, 28, true);
    m_name->setGeometry(214, 70, 420, 44);

    m_freeware = NewTransparentLabel(this, QStringLiteral("Freeware"));
    m_freeware->setObjectName("LAFreeware");
    SetPixelFont(m_freeware, 17, true);
    m_freeware->setGeometry(216, 122, 400, 26);

    m_version = NewTransparentLabel(this);
    m_version->setObjectName("LAVersion");
    SetPixelFont(m_version, 15, false);
    m_version->setGeometry(216, 152, 400, 24);

    m_text = new TRichTextView(this);
    m_text->setObjectName("RVAbout");
    m_text->setGeometry(kViewRect);
    m_text->SetMargins(10, 10);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The jump index is ignored; the link picture is the only jump appended to the text.
    connect(m_text, &TRichTextView::Jump, this, [](int) {
        const QString home = QStringLiteral(TW_HOME_PAGE);
        if (!home.isEmpty())
            QDesktopServices::openUrl(QUrl(home));
    });

    m_timer = new QTimer(this);
    m_timer->setInterval(60);
    connect(m_timer, &QTimer::timeout, this, &TfmAbout::ScrollStep);

    // The backgrounds are scaled to their places once, not at every paint.
    const QPixmap &back = m_context.Bitmaps().Bitmap("ABOUT_MAIN_BACK");
    // A missing picture leaves m_back null, and paintEvent then skips it.
    if (!back.isNull())
        m_back = ScaledTo(back, kBackRect.size());
    m_textBack = m_context.Bitmaps().Bitmap("ABOUT_MAIN_TEXT_BACK");
    m_logo->setPixmap(RenderPicture("APP_LOGO", QSize(144, 144)));
    m_link.Add(RenderPicture("ABOUT_WEBLINK", m_link.Size()));
    // The window draws the parchment; the view shows the part of it that lies behind it.
    if (!m_textBack.isNull()) {
        // The parchment is scaled to kTextRect in device pixels. The view's part is cut out at the
        // 9-pixel inset, so the view's background lines up with the parchment that paintEvent
        // draws around it.
        const QImage back =
            m_textBack.toImage().scaled(kTextRect.size() * m_textBack.devicePixelRatio(),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const qreal ratio = m_textBack.devicePixelRatio();
        m_text->SetBackgroundPicture(
            back.copy(QRectF(kTextInset * ratio, kTextInset * ratio, kViewRect.width() * ratio,
                             kViewRect.height() * ratio)
                          .toRect()));
    }

    for (QLabel *l : {m_name, m_freeware, m_version})
        SetWidgetTextColor(l, QColor(0xF4, 0xEE, 0xDC));
    ApplyLanguage();
    ApplyColors();
    CenterOnScreen();
}

void TfmAbout::FillText() {
    std::vector<TRichTextStyle> styles(3);
    const QColor ink(0x3A, 0x2A, 0x18);
    styles[0] = {QStringLiteral("Arial"), 10, ink, false, false, false};
    styles[1] = {QStringLiteral("Arial"), 12, QColor(0x6B, 0x1E, 0x12), true, false, false};
    styles[2] = {QStringLiteral("Arial"), 10, ink, false, true, false};
    m_text->SetStyles(styles);
    m_text->Clear();
    // Blank lines before and after let the text roll in from the bottom and out at the top.
    const int blank = kViewRect.height() / 16 + 1;
    for (int i = 0; i < blank; ++i)
        m_text->AppendCentredLine(QString(" "), 0);
    // A section is a heading in style 1, its lines in style 0, and a blank line after them.
    auto section = [this](int heading, std::initializer_list<int> lines) {
        m_text->AppendCentredLine(m_context.Msg(heading), 1);
        for (int n : lines)
            m_text->AppendCentredLine(m_context.Msg(n), 0);
        m_text->AppendCentredLine(QString(" "), 0);
    };
    section(253, {254});
    // The web site, as a picture to click.
    m_text->AppendCentredLine(QString(), 0);
    m_text->AppendJumpPicture(0, m_link, false);
    m_text->AppendCentredLine(QString(" "), 0);
    section(255, {256, 257, 258});
    section(259, {260, 261, 262});
    m_text->AppendCentredLine(m_context.Msg(TMsg::msgEnjoyGame), 2);
    for (int i = 0; i < blank; ++i)
        m_text->AppendCentredLine(QString(" "), 0);
    // Runs once, after every line has been appended.
    m_text->Layout();
}

void TfmAbout::ApplyLanguage() {
    const QString caption = ToQ(m_context.Msg(TMsg::msgAbout));
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    m_close->setText(ToQ(m_context.Msg(TMsg::msgClose)));
    m_version->setText(QStringLiteral("Version ") + ProgramVersion());
    // The text is rebuilt because every heading and line comes from the message table in the
    // current language.
    FillText();
}

void TfmAbout::ApplyColors() {
    ApplyColorSet(m_context.Colors().CaptionBar, {m_titleBar, m_titleBar->Caption(), m_close});
    update();
}

// Refreshing here lets a language or colour change made since the last opening show. Scroll
// position 0 starts the roll at the leading blank lines.
int TfmAbout::Execute() {
    ApplyLanguage();
    ApplyColors();
    CenterOnScreen();
    m_text->SetScrollPos(0);
    return exec();
}

void TfmAbout::ScrollStep() {
    const int max = m_text->ScrollMax();
    const int pos = m_text->ScrollPos();
    // Once pos reaches ScrollMax, it wraps to 0, so the text rolls in again from the bottom.
    m_text->SetScrollPos(pos >= max ? 0 : pos + 1);
}

void TfmAbout::paintEvent(QPaintEvent *event) {
    // The base form paints first, so the backgrounds and parchment are drawn over its painting.
    TBorderlessForm::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_back.isNull())
        p.drawPixmap(kBackRect, m_back);
    if (!m_textBack.isNull())
        p.drawPixmap(kTextRect, m_textBack);
}

void TfmAbout::showEvent(QShowEvent *event) {
    TBorderlessForm::showEvent(event);
    // The timer runs only while the dialog is visible: hideEvent stops it before the base handler
    // runs, so no scroll step lands on a hidden dialog.
    m_timer->start();
}

void TfmAbout::hideEvent(QHideEvent *event) {
    m_timer->stop();
    TBorderlessForm::hideEvent(event);
}
