/*
 * Builds the frame of a small modal deck window and the controls of its work area. The constructor
 * creates the caption bar and the textured client panel, and SetWorkAreaSize then places both and
 * sizes the window around them. NewButton and NewLabel create controls and record them in
 * m_workControls, as AddWorkAreaControl does for other controls. ApplyColors paints everything in
 * that list in the work area's colours, so a control made after a call to ApplyColors keeps other
 * colours until the next call. keyPressEvent sends Return to the focused button or to the default
 * button.
 */
#include "deck/uDeckDialog.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uFlatButtons.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
// Margin in pixels around the caption bar and the work area, on every side of the window.
constexpr int kBorder = 3;
constexpr int kCaptionHeight = 26;
} // namespace

TDeckDialog::TDeckDialog(TUiContext &context, const QString &objectName, QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_context(context) {
    setObjectName(objectName);
    setModal(true);
    SetColorManager(&context.Colors());
    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->SetCaptionMargins(8, 8);
    m_client = new TEZTexturePanel(this);
    m_client->setObjectName("PAClient");
    m_client->SetBevelOuter(TBevelCut::bvNone);
    // Dragging anywhere on the client panel moves the window.
    AddDragHandle(m_client);
}

void TDeckDialog::SetCaption(const QString &caption) {
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
}

void TDeckDialog::SetWorkAreaSize(int width, int height) {
    // The caption sits at (kBorder, kBorder) and the client 3 pixels below it. For example,
    // SetWorkAreaSize(300, 200) gives a 300x26 caption at (3,3), a 300x200 client at (3,32) and a
    // window of 306 by 235.
    m_titleBar->setGeometry(kBorder, kBorder, width, kCaptionHeight);
    m_client->setGeometry(kBorder, kBorder + kCaptionHeight + 3, width, height);
    SetClientSize(width + 2 * kBorder, kBorder + kCaptionHeight + 3 + height + kBorder);
}

TFlatButton *TDeckDialog::NewButton(QWidget *parent, const QString &objectName,
                                    const QString &text) {
    auto *button = new TFlatButton(text, parent);
    button->setObjectName(objectName);
    // Trimmed so that padding spaces in the button text are not read out.
    button->setAccessibleName(text.trimmed());
    button->setFocusPolicy(Qt::StrongFocus);
    QFont f = button->font();
    f.setBold(true);
    f.setPixelSize(12);
    button->setFont(f);
    // Recorded so that ApplyColors gives the button the work area's colours.
    m_workControls.push_back(button);
    return button;
}

QLabel *TDeckDialog::NewLabel(QWidget *parent, const QString &objectName, const QString &text) {
    QLabel *label = NewTransparentLabel(parent, text);
    label->setObjectName(objectName);
    SetPixelFont(label, 12, true);
    m_workControls.push_back(label);
    return label;
}

void TDeckDialog::KeepApplicationColors(QWidget *control) {
    // Every role set one by one: a palette taken whole from the application would still
    // inherit the colours of the parent.
    const QPalette app = QApplication::palette(control);
    QPalette p = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role :
             {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
              QPalette::Button, QPalette::ButtonText, QPalette::Highlight,
              QPalette::HighlightedText, QPalette::PlaceholderText})
            p.setColor(group, role, app.color(group, role));
    control->setPalette(p);
}

void TDeckDialog::ApplyColors() {
    const TColorManager &colors = m_context.Colors();
    ApplyColorSet(colors.CaptionBar, {m_titleBar, m_titleBar->Caption()});
    ApplyColorSet(colors.ClientArea, {m_client});
    ApplyColorSet(colors.ClientArea, m_workControls);
    update();
}

void TDeckDialog::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A button with the focus is pressed by Return as by a click; otherwise the default
        // button (a line edit or a list lets Return through to here).
        if (auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
            focused && isAncestorOf(focused)) {
            focused->click();
            return;
        }
        if (m_default) {
            m_default->click();
            return;
        }
    }
    // Other keys, and a Return with no button to press, go to the base form.
    TBorderlessForm::keyPressEvent(event);
}
