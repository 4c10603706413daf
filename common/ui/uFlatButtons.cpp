/*
 * THoverButton keeps a flag for whether the mouse is over the button, repaints on entering and
 * leaving, and reports the change through Hovered. TFlatButton and TGlyphButton draw themselves
 * entirely in paintEvent from that flag, the button's down and checked states, and their own
 * settings. Each setter stores its value and calls update, so the change shows at the next paint.
 * HintWithShortcut appends a shortcut's native text to a hint.
 */
#include "uFlatButtons.h"

#include <QPainter>
#include <QPainterPath>

THoverButton::THoverButton(QWidget *parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

void THoverButton::enterEvent(QEnterEvent *event) {
    QAbstractButton::enterEvent(event);
    // The flag is set after the base handler runs, and update() makes the next paint show the
    // hover fill and frame.
    m_hover = true;
    update();
    emit Hovered(true);
}

void THoverButton::leaveEvent(QEvent *event) {
    QAbstractButton::leaveEvent(event);
    m_hover = false;
    update();
    emit Hovered(false);
}

// ---------------------------------------------------------------------------------------

TFlatButton::TFlatButton(QWidget *parent) : THoverButton(parent) {
    setFocusPolicy(Qt::TabFocus);
}

TFlatButton::TFlatButton(const QString &text, QWidget *parent) : TFlatButton(parent) {
    setText(text);
}

void TFlatButton::SetFontColor(const QColor &color) {
    m_fontColor = color;
    update();
}

void TFlatButton::SetGlyph(const QPixmap &glyph) {
    m_glyph = glyph;
    update();
}

void TFlatButton::SetFramed(bool framed) {
    m_framed = framed;
    update();
}

void TFlatButton::SetLowered(bool lowered) {
    m_lowered = lowered;
    update();
}

QSize TFlatButton::sizeHint() const {
    const QFontMetrics fm(font());
    // Text advance plus 16. For example, text 60 wide gives 76; a 32-device-pixel glyph at ratio 2
    // adds 16 + 4, giving 96. The height is the font height plus 8.
    int w = fm.horizontalAdvance(text()) + 16;
    if (!m_glyph.isNull())
        w += int(m_glyph.width() / m_glyph.devicePixelRatio()) + 4;
    return QSize(w, fm.height() + 8);
}

void TFlatButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased pen on pixel centres inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor frame = m_fontColor;
    // Mouse press, the lowered page look and the checked state all share the strongest fill, alpha
    // 70; hover alone gets alpha 35.
    const bool pressed = isDown() || m_lowered || isChecked();
    if (pressed) {
        QColor fill = m_fontColor;
        fill.setAlpha(70);
        p.setBrush(fill);
    } else if (IsHovered() && isEnabled()) {
        QColor fill = m_fontColor;
        fill.setAlpha(35);
        p.setBrush(fill);
    } else {
        p.setBrush(Qt::NoBrush);
    }
    // The frame has alpha 200 under the mouse or when pressed, 110 when framed, and 0 (invisible)
    // otherwise.
    frame.setAlpha(IsHovered() || pressed ? 200 : (m_framed ? 110 : 0));
    p.setPen(QPen(frame, 1));
    p.drawRoundedRect(r, 3, 3);

    QColor textColor = m_fontColor;
    if (!isEnabled())
        textColor.setAlpha(110);
    p.setPen(textColor);
    p.setFont(font());
    QRect content = rect().adjusted(4, 0, -4, 0);
    // Pressed content shifts one pixel down and right.
    if (pressed)
        content.translate(1, 1);
    if (!m_glyph.isNull()) {
        const QSize gs = m_glyph.deviceIndependentSize().toSize();
        const QFontMetrics fm(font());
        // Glyph and text are centred as one block. With a 16-wide glyph and 40-wide text, total is
        // 60; a 92-wide content rect starting at 4 gives x = 20, and the text starts at 40.
        const int total = gs.width() + (text().isEmpty() ? 0 : 4 + fm.horizontalAdvance(text()));
        int x = content.left() + (content.width() - total) / 2;
        p.drawPixmap(QPoint(x, content.top() + (content.height() - gs.height()) / 2), m_glyph);
        x += gs.width() + 4;
        p.drawText(QRect(x, content.top(), content.right() - x + 1, content.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    } else {
        p.drawText(content, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    }
}

// ---------------------------------------------------------------------------------------

TGlyphButton::TGlyphButton(QWidget *parent) : THoverButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TGlyphButton::SetPictures(const QPixmap &up, const QPixmap &down) {
    m_up = up;
    // A null down picture falls back to the up one, so pressing never shows nothing.
    m_down = down.isNull() ? up : down;
    update();
}

void TGlyphButton::SetHeldDown(bool down) {
    m_heldDown = down;
    update();
}

QSize TGlyphButton::sizeHint() const {
    if (m_up.isNull())
        return QSize(24, 24);
    return m_up.deviceIndependentSize().toSize();
}

void TGlyphButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = m_heldDown || isDown() || isChecked();
    const QPixmap &pm = down ? m_down : m_up;
    if (!isEnabled())
        p.setOpacity(0.4);
    if (!pm.isNull()) {
        QSizeF s = pm.deviceIndependentSize();
        // The picture is scaled to fit and keep its proportions. For example, 32x16 into 24x24
        // becomes 24x12, placed 6 from the top.
        s.scale(QSizeF(size()), Qt::KeepAspectRatio);
        QRectF target((width() - s.width()) / 2.0, (height() - s.height()) / 2.0, s.width(),
                      s.height());
        // Only a transient mouse press nudges the picture; a held-down button stays still.
        if (isDown() && !m_heldDown)
            target.translate(0.5, 0.5);
        // The source rect uses pm.size(), which is in device pixels, so the whole pixmap is drawn.
        p.drawPixmap(target, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
    if (IsHovered() && m_glow && isEnabled()) {
        QColor glow(255, 255, 255, 40);
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        p.setBrush(glow);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

QString HintWithShortcut(const QString &hint, const QKeySequence &shortcut) {
    if (shortcut.isEmpty())
        return hint;
    return hint + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) +
           QLatin1Char(')');
}
