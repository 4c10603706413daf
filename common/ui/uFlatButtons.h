// The two kinds of speed buttons the windows use: a flat transparent text button (whose text
// takes the theme's button colour) and a picture button that swaps between a raised and a
// pressed picture.
#pragma once

#include <QKeySequence>

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

// What both buttons share: a pointing-hand cursor, and whether the mouse is over the button,
// repainted and reported by Hovered as it enters and leaves.
class THoverButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit THoverButton(QWidget *parent = nullptr);
    bool IsHovered() const { return m_hover; }

  signals:
    void Hovered(bool inside);

  protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    bool m_hover = false;
};

// A transparent button with a text (and an optional picture before it). Its text colour is
// the colour set's button text colour; a thin frame appears under the mouse.
class TFlatButton : public THoverButton {
    Q_OBJECT
  public:
    explicit TFlatButton(QWidget *parent = nullptr);
    TFlatButton(const QString &text, QWidget *parent = nullptr);

    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &color);
    void SetGlyph(const QPixmap &glyph);
    // Draws a frame even when the mouse is elsewhere.
    void SetFramed(bool framed);
    // Lowered look (a selected page button).
    void SetLowered(bool lowered);
    bool Lowered() const { return m_lowered; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor m_fontColor{Qt::white};
    QPixmap m_glyph;
    bool m_framed = true;
    bool m_lowered = false;
};

// A picture button: shows its "up" picture normally and its "down" picture while pressed or
// while held down (SetDown), scaled to the button keeping its proportions. Disabled buttons
// are drawn faded.
class TGlyphButton : public THoverButton {
    Q_OBJECT
  public:
    explicit TGlyphButton(QWidget *parent = nullptr);

    void SetPictures(const QPixmap &up, const QPixmap &down);
    const QPixmap &UpPicture() const { return m_up; }
    const QPixmap &DownPicture() const { return m_down; }
    // Held down: the down picture stays shown.
    void SetHeldDown(bool down);
    bool HeldDown() const { return m_heldDown; }
    // Whether the mouse shows a light halo over the picture.
    void SetHoverGlow(bool glow) { m_glow = glow; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QPixmap m_up;
    QPixmap m_down;
    bool m_heldDown = false;
    bool m_glow = true;
};

// A button's hint followed by its shortcut as this system writes it, "Open a deck (Ctrl+O)";
// the hint alone when the button has no shortcut.
QString HintWithShortcut(const QString &hint, const QKeySequence &shortcut);
