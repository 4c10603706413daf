/*
 * Provides the theme page's two controls. TColorSwatch is a button painted in its colour; it
 * records the modifier keys of the press that starts a click and passes Ctrl and Shift on through
 * Activated. TThemePreview copies a TColorManager in SetColors and applies its caption, menu and
 * client-area sets to a small window made of panels, buttons, an edit box and a two-row grid. It
 * paints the screen-border gradient behind them, and Place lays everything out from the current
 * size after ApplyLanguage or a resize.
 */
#include "settings/uThemeWidgets.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uBorderlessForm.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>

// ---------------------------------------------------------------------------------------
// Swatch

TColorSwatch::TColorSwatch(QWidget *parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The keys are read and cleared before the signal, so a click that arrives without a press
        // here, such as a programmatic click, reports no keys instead of an earlier press's. Alt
        // and the other modifiers are masked out.
        const Qt::KeyboardModifiers keys = m_modifiers;
        m_modifiers = {};
        emit Activated(keys & (Qt::ControlModifier | Qt::ShiftModifier));
    });
}

void TColorSwatch::SetColor(TColor color) {
    m_color = color;
    // A screen reader tells the colour too, as a designer writes it.
    setAccessibleDescription(ToQColor(color).name(QColor::HexRgb).toUpper());
    update();
}

void TColorSwatch::mousePressEvent(QMouseEvent *event) {
    // The keys held when the click began decide what the click does.
    m_modifiers = event->modifiers();
    QAbstractButton::mousePressEvent(event);
}

void TColorSwatch::keyPressEvent(QKeyEvent *event) {
    // A click made with the space bar begins with a key press, so its modifiers are recorded just
    // as a mouse press's are.
    m_modifiers = event->modifiers();
    QAbstractButton::keyPressEvent(event);
}

void TColorSwatch::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Taking one pixel off the right and bottom keeps the 1-pixel frame inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, ToQColor(m_color));
    // A frame that shows on light and dark colours alike, thicker with the focus.
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawRect(r);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The 2-pixel focus frame sits one pixel inside the grey one and uses the palette's
        // highlight colour.
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

// ---------------------------------------------------------------------------------------
// Preview

TThemePreview::TThemePreview(TUiContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
    setObjectName("PAPreview");
    m_caption = new TEZTexturePanel(this);
    m_caption->setObjectName("PAPreviewCaption");
    m_caption->SetBevelOuter(TBevelCut::bvNone);
    m_captionLabel = NewTransparentLabel(m_caption);
    SetPixelFont(m_captionLabel, 10, true);
    m_caption->SetShadeKind(m_captionLabel, TShadeKind::skText);
    m_captionButton = new TFlatButton(m_caption);
    SetPixelFont(m_captionButton, 9, false);

    m_menu = new TEZTexturePanel(this);
    m_menu->setObjectName("PAPreviewMenu");
    m_menu->SetBevelOuter(TBevelCut::bvNone);
    m_menu1 = new TFlatButton(m_menu);
    m_menu2 = new TFlatButton(m_menu);
    for (TFlatButton *b : {m_menu1, m_menu2}) {
        b->SetFramed(false);
        SetPixelFont(b, 9, false);
    }

    m_work = new TEZTexturePanel(this);
    m_work->setObjectName("PAPreviewWork");
    m_work->SetBevelOuter(TBevelCut::bvNone);
    m_workLabel = NewTransparentLabel(m_work);
    SetPixelFont(m_workLabel, 9, false);
    m_work->SetShadeKind(m_workLabel, TShadeKind::skText);
    m_workButton = new TFlatButton(m_work);
    SetPixelFont(m_workButton, 9, false);
    m_edit = new QLineEdit(m_work);
    m_edit->setReadOnly(true);
    SetPixelFont(m_edit, 9, false);
    // The 2 x 2 table stands in for the program's grids in the preview. Its items are made in
    // ApplyLanguage.
    m_grid = new QTableWidget(2, 2, m_work);
    m_grid->setObjectName("SGPreview");
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(16);
    m_grid->horizontalHeader()->setFixedHeight(16);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows are painted in the swatches' colours, whatever a selection or the focus would
    // draw: the first as the selected row, the second as any other row.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setShowGrid(false);
    SetPixelFont(m_grid, 9, false);
    SetPixelFont(m_grid->horizontalHeader(), 9, true);
    // The preview shows; it takes no clicks.
    for (QWidget *w : {static_cast<QWidget *>(m_captionButton), static_cast<QWidget *>(m_menu1),
                       static_cast<QWidget *>(m_menu2), static_cast<QWidget *>(m_workButton),
                       static_cast<QWidget *>(m_edit), static_cast<QWidget *>(m_grid)})
        w->setFocusPolicy(Qt::NoFocus);
    // Mouse events also pass through the grid to the preview underneath it.
    m_grid->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The texts are set before the first Place, which sizes the work label by its text.
    ApplyLanguage();
}

void TThemePreview::ApplyLanguage() {
    m_captionLabel->setText(m_context.QMsg(TMsg::msgThemeScreenTitle));
    m_captionButton->setText(m_context.QMsg(TMsg::msgThemeTitleButton));
    m_menu1->setText(m_context.QMsg(TMsg::msgThemeMenuOption1));
    m_menu2->setText(m_context.QMsg(TMsg::msgThemeMenuOption2));
    m_workLabel->setText(m_context.QMsg(TMsg::msgThemeWorkAreaText));
    m_workButton->setText(m_context.QMsg(TMsg::msgThemeWorkAreaButton));
    m_edit->setText(m_context.QMsg(TMsg::msgThemeSystemInputs));
    m_edit->setAccessibleName(m_context.QMsg(TMsg::msgThemeSystemInputs));
    // Moving the cursor to the start makes the beginning of the text show when the text is wider
    // than the box.
    m_edit->setCursorPosition(0);
    m_grid->setAccessibleName(m_context.QMsg(TMsg::msgThemeGrid));
    m_grid->setHorizontalHeaderLabels(
        {m_context.QMsg(TMsg::msgThemeGridTitle), m_context.QMsg(TMsg::msgThemeGrid)});
    const int rows[] = {240, 241};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            // Every call makes new, uncoloured items for all four cells, so ColorRows has to paint
            // them again below.
            auto *item = new QTableWidgetItem(m_context.QMsg(rows[r]));
            m_grid->setItem(r, c, item);
        }
    }
    ColorRows();
    setAccessibleName(m_context.QMsg(TMsg::msgThemes));
    // The work label's width follows its text, so the layout is redone for the new language.
    Place();
}

void TThemePreview::SetColors(const TColorManager &colors) {
    // The colours are stored by value, so the preview keeps showing this set until the next
    // SetColors, whatever colours the program itself uses.
    m_colors = colors;
    ApplyColorSet(m_colors.CaptionBar, {m_caption, m_captionLabel, m_captionButton});
    ApplyColorSet(m_colors.MenuBar, {m_menu, m_menu1, m_menu2});
    ApplyColorSet(m_colors.ClientArea, {m_work, m_workLabel, m_workButton, m_grid});
    ColorRows();
    update();
}

void TThemePreview::ColorRows() {
    const TGridColors grid = GridColors(m_colors.ClientArea);
    const std::pair<QColor, QColor> rows[] = {{grid.SelectedBack, grid.SelectedFont},
                                              {grid.UnselectedBack, grid.UnselectedFont}};
    // Only the first two rows are coloured, one for each entry of rows.
    for (int r = 0; r < m_grid->rowCount() && r < 2; ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (QTableWidgetItem *item = m_grid->item(r, c)) {
                item->setBackground(rows[r].first);
                item->setForeground(rows[r].second);
            }
}

void TThemePreview::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const TColorSet &border = m_colors.ScreenBorder;
    // The screen-border gradient shows only in the 4-pixel margin and the 2-pixel gaps between the
    // caption, menu and work panels, which cover the rest.
    PaintVerticalGradient(p, rect(), ToQColor(border.BackTop()),
                          ToQColor(border.EffectiveBottom()));
}

void TThemePreview::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Place();
}

void TThemePreview::Place() {
    // w is the width inside 4-pixel margins: a 300-pixel preview gives w = 292, and the caption
    // label and button each get 142.
    const int w = width() - 8;
    m_caption->setGeometry(4, 4, w, 20);
    m_captionLabel->setGeometry(4, 2, w / 2 - 4, 16);
    m_captionButton->setGeometry(w / 2 + 2, 2, w / 2 - 4, 16);
    m_menu->setGeometry(4, 26, w, 22);
    m_menu1->setGeometry(4, 3, w / 2 - 6, 16);
    m_menu2->setGeometry(w / 2 + 2, 3, w / 2 - 6, 16);
    // The work area starts at y = 50 and leaves 4 pixels below it.
    const int workHeight = height() - 54;
    m_work->setGeometry(4, 50, w, workHeight);
    // The label and the button share a line (the label as wide as its text, the button the
    // rest), the edit box and the grid take one each.
    const int labelWidth =
        std::min(m_workLabel->fontMetrics().horizontalAdvance(m_workLabel->text()) + 2, w - 112);
    // The label width is capped at w - 112, so the button, at w - 12 - labelWidth, is always at
    // least 100 pixels wide.
    m_workLabel->setGeometry(4, 4, labelWidth, 18);
    m_workButton->setGeometry(8 + labelWidth, 3, w - 12 - labelWidth, 20);
    m_edit->setGeometry(4, 26, w - 8, 20);
    // The grid fills the work area below the edit box but keeps at least 20 pixels even in a tiny
    // preview.
    m_grid->setGeometry(4, 50, w - 8, std::max(20, workHeight - 54));
    // The first column takes half the grid width, and the last column stretches over the rest.
    m_grid->setColumnWidth(0, (w - 8) / 2);
}
