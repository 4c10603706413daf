/*
 * Builds a borderless modal message box whose layout is measured in units derived from a bold
 * 12-pixel font. An optional 32-pixel icon and word-wrapped text sit above a centred row of
 * buttons chosen by a bit mask, all under a caption bar. The button table ties each button number
 * to its French and English captions and its modal result. The constructor also settles which
 * button Escape presses and which one gets the focus. Execute runs the modal loop and returns the
 * pressed button's result, or the cancel button's when the dialog ends without a press.
 */
#include "widgets/ufmMessageDlg.h"

#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "widgets/uBitmapCache.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

struct TButtonInfo {
    const char *Captions[2]; // UTF-8, French then English
    int Result;
};
// Indexed by button number: row b is the button selected by bit b of a button mask.
const TButtonInfo kButtons[MsgDlgBtnCount] = {
    {{"Oui", "Yes"}, TModalResult::mrYes},
    {{"Non", "No"}, TModalResult::mrNo},
    {{"OK", "OK"}, TModalResult::mrOk},
    {{"Annuler", "Cancel"}, TModalResult::mrCancel},
    {{"Abandonner", "Abort"}, TModalResult::mrAbort},
    {{"Réessayer", "Retry"}, TModalResult::mrRetry},
    {{"Ignorer", "Ignore"}, TModalResult::mrIgnore},
    {{"Tous", "All"}, TModalResult::mrAll},
    {{"Non à tous", "No to all"}, TModalResult::mrNoToAll},
    {{"Oui à tous", "YesToAll"}, TModalResult::mrYesToAll},
    {{"Aide", "Help"}, TModalResult::mrHelp},
};

// Indexed by the dialog kind; the constructor skips the lookup for mtCustom.
const char *const kIconPictures[] = {"DLG_WARNING", "DLG_ERROR", "DLG_INFORMATION",
                                     "DLG_CONFIRMATION"};

// a * b / c rounded to the nearest integer.
int MulDiv(int a, int b, int c) {
    // Adding c / 2 before dividing rounds halves up for positive values: MulDiv(10, 7, 4) is (70 +
    // 2) / 4 = 18, where plain division gives 17.
    return (a * b + c / 2) / c;
}

QFont DialogFont() {
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(12);
    return f;
}

} // namespace

std::string MsgDlgButtonCaption(TMsgDlgBtn button, int language) {
    if (button < 0 || button >= MsgDlgBtnCount)
        return {};
    // Language 1 takes the English caption and any other value the French one; the UTF-8 literal
    // is turned into Windows-1252 bytes, and an out-of-range button gives an empty string.
    return Utf8ToCp1252(kButtons[button].Captions[language == 1 ? 1 : 0]);
}

int MsgDlgButtonResult(TMsgDlgBtn button) {
    if (button < 0 || button >= MsgDlgBtnCount)
        return TModalResult::mrNone;
    return kButtons[button].Result;
}

TfmMessageDlg::TfmMessageDlg(const std::string &title, const std::string &text,
                             TMsgDlgButtons buttons, TMsgDlgType kind, int language,
                             QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_kind(kind) {
    setObjectName("fmMessageDlg");
    setModal(true);
    SetDesignColors(QColor(0x30, 0x30, 0x30), QColor(0xA0, 0xA0, 0xA0));
    const QFont font = DialogFont();
    setFont(font);
    const QFontMetrics fm(font);
    // cw is the average letter width, at least 1, and ch the line height; sizes below scale by
    // cw/4 horizontally and ch/8 vertically. With cw 7 and ch 15 this gives a horizontal margin of
    // 35, a vertical margin of 23, an icon gap of 18, a text-to-button gap of 19, a button height
    // of 26 and a button spacing of 7.
    const int cw = std::max(1, fm.horizontalAdvance(QStringLiteral(
                                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                                   52);
    const int ch = fm.height();
    const int hMargin = MulDiv(20, cw, 4);
    const int vMargin = MulDiv(12, ch, 8);
    const int iconSpacing = MulDiv(10, cw, 4);
    const int vSpacing = MulDiv(10, ch, 8);
    const int buttonHeight = MulDiv(14, ch, 8);
    const int buttonSpacing = MulDiv(4, cw, 4);

    // Buttons in table order, their width the larger of 50 cw/4 and the widest caption + 8.
    std::vector<TMsgDlgBtn> present;
    // Bit b selects table row b, so a mask with bits 2 and 3 set gives the table's third and
    // fourth buttons, laid out in table order.
    for (int b = 0; b < MsgDlgBtnCount; ++b)
        if (buttons & (1u << b))
            present.push_back(TMsgDlgBtn(b));
    int buttonWidth = MulDiv(50, cw, 4);
    for (TMsgDlgBtn b : present)
        buttonWidth =
            std::max(buttonWidth, fm.horizontalAdvance(ToQ(MsgDlgButtonCaption(b, language))) + 8);
    const int n = int(present.size());
    // All buttons share one width; with cw 7 the minimum is 88, and two buttons then take 2 * 88 +
    // 7 = 183 pixels.
    const int buttonsWidth = n > 0 ? n * buttonWidth + (n - 1) * buttonSpacing : 0;

    // The text, wrapped to at most half the screen width.
    QString message = ToQ(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QScreen *screen = QGuiApplication::primaryScreen();
    // The wrapping width is half the primary screen's available width, at least 200, or 512 when
    // no screen is reported; boundingRect with a zero height returns the height the wrapped text
    // needs.
    const int maxText = std::max(200, (screen ? screen->availableGeometry().width() : 1024) / 2);
    const QRect textRect =
        fm.boundingRect(QRect(0, 0, maxText, 0), Qt::TextWordWrap | Qt::AlignLeft, message);
    const bool hasIcon = kind != TMsgDlgType::mtCustom;
    const int iconSize = hasIcon ? 32 : 0;
    const int iconGap = hasIcon ? iconSpacing : 0;

    const int contentWidth = std::max(iconSize + iconGap + textRect.width(), buttonsWidth);
    const int contentHeight = std::max(iconSize, textRect.height());
    int panelWidth = contentWidth + 2 * hMargin;
    const int panelHeight = vMargin + contentHeight + vSpacing + buttonHeight + vMargin;

    constexpr int kBorder = 3;
    constexpr int kTitleHeight = 24;
    const QString titleText = ToQ(title);
    // The panel is widened when needed so that the title plus 24 pixels fits.
    panelWidth = std::max(panelWidth, fm.horizontalAdvance(titleText) + 24);

    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->setGeometry(kBorder, kBorder, panelWidth, kTitleHeight);
    m_titleBar->SetCaptionText(titleText);

    m_panel = new TEZTexturePanel(this);
    m_panel->setObjectName("PAMessage");
    m_panel->SetBevelOuter(TBevelCut::bvNone);
    m_panel->setGeometry(kBorder, kBorder + kTitleHeight, panelWidth, panelHeight);

    if (hasIcon) {
        m_icon = NewTransparentLabel(m_panel);
        m_icon->setObjectName("IMIcon");
        m_icon->setGeometry(hMargin, vMargin, 32, 32);
        m_icon->setPixmap(RenderPicture(kIconPictures[kind], QSize(32, 32)));
    }
    m_text = NewTransparentLabel(m_panel, message);
    m_text->setObjectName("LAMessage");
    m_text->setFont(font);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label also spans any width the buttons leave beyond the text, plus 2 pixels.
    m_text->setGeometry(hMargin + iconSize + iconGap, vMargin,
                        std::max(textRect.width(), contentWidth - iconSize - iconGap) + 2,
                        textRect.height());
    m_panel->SetShadeKind(m_text, TShadeKind::skText);

    int x = (panelWidth - buttonsWidth) / 2;
    const int y = vMargin + contentHeight + vSpacing;
    for (TMsgDlgBtn b : present) {
        auto *button = new TFlatButton(ToQ(MsgDlgButtonCaption(b, language)), m_panel);
        button->setObjectName(QStringLiteral("Button%1").arg(int(b)));
        button->setFont(font);
        button->setGeometry(x, y, buttonWidth, buttonHeight);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QAbstractButton::clicked, this, [this, b] { Press(b); });
        m_buttons[b] = button;
        x += buttonWidth + buttonSpacing;
    }
    // Escape presses this button, and Execute returns its result when the dialog ends without a
    // press. The OK fallback applies even when no OK button is shown; then Escape does nothing,
    // but Execute still returns OK's result.
    if (buttons & (1u << TMsgDlgBtn::mbCancel))
        m_cancelButton = TMsgDlgBtn::mbCancel;
    else if (buttons & (1u << TMsgDlgBtn::mbNo))
        m_cancelButton = TMsgDlgBtn::mbNo;
    else
        m_cancelButton = TMsgDlgBtn::mbOK;

    // The default button takes the focus: OK, else Yes, else the first.
    if (!present.empty()) {
        m_defaultButton = m_buttons[TMsgDlgBtn::mbOK]    ? TMsgDlgBtn::mbOK
                          : m_buttons[TMsgDlgBtn::mbYes] ? TMsgDlgBtn::mbYes
                                                         : present.front();
        m_buttons[m_defaultButton]->setFocus();
    }

    // With a colour manager, the caption bar takes the menu bar colours and the panel, text and
    // buttons the client area colours; without one, fixed grey gradients with white text are used.
    if (const TColorManager *colors = Colors()) {
        ApplyColorSet(colors->MenuBar, {m_titleBar, m_titleBar->Caption()});
        std::vector<QWidget *> work{m_panel, m_text};
        for (TFlatButton *button : m_buttons)
            if (button)
                work.push_back(button);
        ApplyColorSet(colors->ClientArea, work);
    } else {
        m_titleBar->Settings().SetGradientColor1(QColor(0x20, 0x20, 0x20));
        m_titleBar->Settings().SetGradientColor2(QColor(0x70, 0x70, 0x70));
        m_panel->Settings().SetGradientColor1(QColor(0x80, 0x80, 0x80));
        m_panel->Settings().SetGradientColor2(QColor(0x20, 0x20, 0x20));
        for (QLabel *l : {m_titleBar->Caption(), m_text})
            SetWidgetTextColor(l, Qt::white);
    }

    // The window is the panel plus a 3-pixel border all round and the 24-pixel caption bar.
    SetClientSize(panelWidth + 2 * kBorder, kBorder + kTitleHeight + panelHeight + kBorder);
    CenterOnScreen();
}

TFlatButton *TfmMessageDlg::Button(TMsgDlgBtn button) const {
    if (button < 0 || button >= MsgDlgBtnCount)
        return nullptr;
    return m_buttons[button];
}

std::vector<TFlatButton *> TfmMessageDlg::Buttons() const {
    std::vector<TFlatButton *> list;
    for (TFlatButton *b : m_buttons)
        if (b)
            list.push_back(b);
    return list;
}

QString TfmMessageDlg::Text() const {
    return m_text->text();
}

QString TfmMessageDlg::Title() const {
    return m_titleBar->Caption()->text();
}

void TfmMessageDlg::Press(TMsgDlgBtn button) {
    m_result = MsgDlgButtonResult(button);
    m_pressed = true;
    // done ends the exec loop in Execute with the button's result.
    done(m_result);
}

int TfmMessageDlg::Execute() {
    // Resetting the result and the flag lets the same dialog be executed again; a dialog closed by
    // the window system leaves m_pressed false.
    m_result = TModalResult::mrNone;
    m_pressed = false;
    exec();
    if (!m_pressed)
        m_result = MsgDlgButtonResult(m_cancelButton);
    return m_result;
}

void TfmMessageDlg::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_buttons[m_cancelButton])
            Press(m_cancelButton);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Return, Enter and Space press whichever button has the focus.
        for (int b = 0; b < MsgDlgBtnCount; ++b)
            if (m_buttons[b] && m_buttons[b]->hasFocus()) {
                Press(TMsgDlgBtn(b));
                return;
            }
        // No button has the focus (the window is not active yet): the default one.
        if (m_buttons[m_defaultButton])
            Press(m_defaultButton);
        return;
    case Qt::Key_Left:
        focusPreviousChild();
        return;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        focusNextChild();
        return;
    default:
        break;
    }
    TBorderlessForm::keyPressEvent(event);
}

int MessageDialog(const std::string &title, const std::string &text, TMsgDlgButtons buttons,
                  TMsgDlgType kind, int language) {
    TfmMessageDlg dialog(title, text, buttons, kind, language, QApplication::activeWindow());
    return dialog.Execute();
}
