// The base of every window of both programs: no system frame, a painted gradient background
// (the screen border colour set, or the window's designed colours when the program has no
// colour theme), moved by dragging its background, caption bars and labels with the window
// system's own move, and hooks to re-apply texts and colours. A move starts only once the
// pointer has travelled the drag distance with the button held, so a plain click on the
// background never leaves a move running.
#pragma once

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPoint>

#include <string>

#include "uEzTexturePanel.h"

class TColorManager;
class TIniFile;

class TBorderlessForm : public QDialog {
    Q_OBJECT
  public:
    enum class TKind { Window, Dialog };
    explicit TBorderlessForm(QWidget *parent = nullptr, TKind kind = TKind::Dialog);

    // Texts from the message tables again (the interface language changed).
    virtual void ApplyLanguage() {}
    // Colours of the current theme again (the options were confirmed).
    virtual void ApplyColors() { update(); }

    // The colours the background takes when there is no colour theme.
    void SetDesignColors(const QColor &top, const QColor &bottom);
    // The colour sets the window takes its colours from (nullptr: its designed colours). A
    // window without its own takes those of the window it belongs to, if any.
    void SetColorManager(const TColorManager *colors) { m_colors = colors; }
    const TColorManager *Colors() const;
    // Sets the size of the window's client area (the whole window: it has no frame).
    void SetClientSize(int width, int height);
    void CenterOnScreen();
    // Dragging `widget` with the left button moves the window even when the widget would take
    // the press itself. Only inert widgets (pictures, panels, read-only text) are handles:
    // a handle's presses never reach it.
    void AddDragHandle(QWidget *widget);
    // Whether Escape closes the window (true for dialogs, false for tool windows).
    void SetCloseOnEscape(bool value) { m_closeOnEscape = value; }
    // Lets the user resize the window by dragging its edges (the window system's resize when
    // it offers one).
    void SetResizable(bool value);
    bool Resizable() const { return m_resizable; }
    // Keeps the window above the others or not.
    void SetStayOnTop(bool onTop);
    bool StayOnTop() const;

    // Position and size in the configuration file: keys "Top", "Left" and, with size,
    // "Width", "Height"; missing keys keep the current values.
    void LoadBounds(const TIniFile &ini, const std::string &section, bool withSize);
    void SaveBounds(TIniFile &ini, const std::string &section, bool withSize) const;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    const TColorManager *m_colors = nullptr;
    // A left press that may become a move; the move itself starts in DragForMove.
    void PressForMove(const QPoint &globalPos);
    // The pointer moved: starts the move once it went far enough with the button held, or
    // follows it during a move of our own. Returns whether the event belonged to a move.
    bool DragForMove(const QMouseEvent &event);
    // The button was released: no move is pending or running any more. Returns whether one
    // was.
    bool EndMove();
    void BeginMove(const QPoint &globalPos);
    Qt::Edges EdgesAt(const QPoint &pos) const;

    QColor m_designTop{0x40, 0x40, 0x40};
    QColor m_designBottom{0x10, 0x10, 0x10};
    bool m_closeOnEscape = true;
    bool m_movePending = false;
    QPoint m_pressPos;
    bool m_manualMove = false;
    QPoint m_moveOffset;
    bool m_resizable = false;
    Qt::Edges m_manualResize;
    QPoint m_resizeStart;
    QRect m_resizeGeometry;
};

// A caption bar: a textured panel with the window's caption in a label that casts a text
// shadow. Buttons are placed on it by the window.
class TCaptionBar : public TEZTexturePanel {
    Q_OBJECT
  public:
    explicit TCaptionBar(QWidget *parent = nullptr);
    QLabel *Caption() const { return m_caption; }
    void SetCaptionText(const QString &text);
    // Room left of the caption and the width kept free at the right for buttons.
    void SetCaptionMargins(int left, int right);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void PlaceCaption();
    QLabel *m_caption;
    int m_left = 6;
    int m_right = 6;
};

// A label drawn on a textured panel or window background: transparent, no mouse handling
// (presses move the window).
QLabel *NewTransparentLabel(QWidget *parent, const QString &text = QString());
// Gives a widget's text (its palette's window text) a colour.
void SetWidgetTextColor(QWidget *widget, const QColor &color);
// Sets a widget's font to a pixel size, bold or not.
void SetPixelFont(QWidget *widget, int pixelSize, bool bold);
