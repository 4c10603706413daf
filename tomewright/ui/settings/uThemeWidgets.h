// The controls of the options window's theme page: a colour swatch that reports its clicks
// with the keys held (plain, Ctrl, Shift, Ctrl+Shift), and the live preview of a colour
// theme (a small window with caption bar, menu bar and work area).
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "uAppColors.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class TCaptionBar;
class TEZTexturePanel;
class TFlatButton;
class TUiContext;

class TColorSwatch : public QAbstractButton {
    Q_OBJECT
  public:
    explicit TColorSwatch(QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    // Shows a colour (Windows layout; -1 shows as black).
    void SetColor(TColor color);

    QSize sizeHint() const override { return QSize(24, 20); }

  signals:
    // The swatch was clicked (or pressed with the space bar) with these keys held.
    void Activated(Qt::KeyboardModifiers modifiers);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    TColor m_color = 0;
    Qt::KeyboardModifiers m_modifiers;
};

class TThemePreview : public QWidget {
    Q_OBJECT
  public:
    TThemePreview(TUiContext &context, QWidget *parent = nullptr);

    // Draws the preview with these colour sets.
    void SetColors(const TColorManager &colors);
    void ApplyLanguage();

    QTableWidget *Grid() const { return m_grid; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void Place();
    // The two rows in the grid swatches' colours: selected, then unselected.
    void ColorRows();

    TUiContext &m_context;
    TColorManager m_colors;
    TEZTexturePanel *m_caption;
    QLabel *m_captionLabel;
    TFlatButton *m_captionButton;
    TEZTexturePanel *m_menu;
    TFlatButton *m_menu1;
    TFlatButton *m_menu2;
    TEZTexturePanel *m_work;
    QLabel *m_workLabel;
    TFlatButton *m_workButton;
    QLineEdit *m_edit;
    QTableWidget *m_grid;
};
