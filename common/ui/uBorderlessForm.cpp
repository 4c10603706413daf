/*
 * Implements the frameless window base: its gradient background, moving it by dragging its
 * background or its drag handles, resizing it from its edges, and saving and restoring its bounds.
 * A left press only records where it happened (PressForMove). DragForMove starts a move once the
 * pointer has gone the drag distance, preferring the window system's move and otherwise following
 * the mouse itself, and EndMove clears both states. The form's own mouse handlers and the event
 * filter on the drag handles share these three steps. Edge resizes likewise try the window system
 * first and otherwise track m_resizeStart and m_resizeGeometry by hand.
 */
#include "uBorderlessForm.h"

#include "uAppColorsQt.h"
#include "uIniFiles.h"
#include "uScreenBounds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

TBorderlessForm::TBorderlessForm(QWidget *parent, TKind kind) : QDialog(parent) {
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    // The kind decides only this flag and the Escape default below.
    flags |= kind == TKind::Dialog ? Qt::Dialog : Qt::Window;
    setWindowFlags(flags);
    // paintEvent fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizeGripEnabled(false);
    // Tool windows stay open on Escape unless SetCloseOnEscape changes it.
    if (kind == TKind::Window)
        m_closeOnEscape = false;
}

void TBorderlessForm::SetDesignColors(const QColor &top, const QColor &bottom) {
    m_designTop = top;
    m_designBottom = bottom;
    update();
}

void TBorderlessForm::SetClientSize(int width, int height) {
    resize(width, height);
}

void TBorderlessForm::CenterOnScreen() {
    // A window not yet shown may have no screen; the primary screen is used then.
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Centres in the available area. A window 400 wide on an area from 0 to 1920 goes to x = 760.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

namespace {
// Marks the widgets whose presses move their window.
constexpr char kDragHandleProperty[] = "tw_dragHandle";
} // namespace

void TBorderlessForm::AddDragHandle(QWidget *widget) {
    // The mark stops a second call from installing the filter twice.
    if (!widget || widget->property(kDragHandleProperty).toBool())
        return;
    widget->setProperty(kDragHandleProperty, true);
    widget->installEventFilter(this);
}

void TBorderlessForm::PressForMove(const QPoint &globalPos) {
    m_movePending = true;
    m_pressPos = globalPos;
}

bool TBorderlessForm::DragForMove(const QMouseEvent &event) {
    const QPoint globalPos = event.globalPosition().toPoint();
    // The left button is up: whatever move there was ends, and the result tells whether one did.
    if (!(event.buttons() & Qt::LeftButton))
        return EndMove();
    // A move of our own keeps the press offset, so the window follows the pointer.
    if (m_manualMove) {
        move(globalPos - m_moveOffset);
        return true;
    }
    if (!m_movePending)
        return false;
    // Manhattan distance against Qt's drag threshold. With a threshold of 10, a travel of (6, 5)
    // starts the move and (4, 5) does not.
    if ((globalPos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_movePending = false;
        BeginMove(globalPos);
    }
    // True while a move is only pending, so small travels before the threshold do not reach the
    // widget.
    return true;
}

bool TBorderlessForm::EndMove() {
    // Both flags are cleared, so the next press starts afresh.
    const bool wasMoving = m_movePending || m_manualMove;
    m_movePending = false;
    m_manualMove = false;
    return wasMoving;
}

void TBorderlessForm::BeginMove(const QPoint &globalPos) {
    // The window system's move while the button is held; it ends with the release.
    QWindow *handle = windowHandle();
    // startSystemMove returns false where the platform cannot do it.
    if (handle && handle->startSystemMove())
        return;
    // No move offered by the window system (or none at all, as offscreen): follow the mouse.
    m_manualMove = true;
    // The offset is taken from the press point, so the window at once moves by the whole distance
    // travelled since the press.
    m_moveOffset = m_pressPos - frameGeometry().topLeft();
    move(globalPos - m_moveOffset);
}

void TBorderlessForm::SetResizable(bool value) {
    m_resizable = value;
    // Mouse tracking lets mouseMoveEvent see moves with no button held, which the edge cursors
    // need.
    setMouseTracking(value);
}

Qt::Edges TBorderlessForm::EdgesAt(const QPoint &pos) const {
    // A band 5 pixels wide inside each edge; a corner gives two edges. On a window 300 wide, x
    // from 0 to 4 is the left edge and x from 295 to 299 is the right edge.
    constexpr int kGrip = 5;
    Qt::Edges edges;
    if (!m_resizable)
        return edges;
    if (pos.x() < kGrip)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kGrip)
        edges |= Qt::RightEdge;
    if (pos.y() < kGrip)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - kGrip)
        edges |= Qt::BottomEdge;
    return edges;
}

void TBorderlessForm::SetStayOnTop(bool onTop) {
    const bool visible = isVisible();
    // Changing window flags hides a visible window, so it is shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

bool TBorderlessForm::StayOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TBorderlessForm::LoadBounds(const TIniFile &ini, const std::string &section, bool withSize) {
    const int top = ini.ReadInteger(section, "Top", y());
    const int left = ini.ReadInteger(section, "Left", x());
    // Without withSize, or with a saved size that is not positive, the current size is kept.
    int w = width(), h = height();
    if (withSize) {
        const int savedWidth = ini.ReadInteger(section, "Width", width());
        const int savedHeight = ini.ReadInteger(section, "Height", height());
        if (savedWidth > 0 && savedHeight > 0) {
            // A saved size never goes below the window's minimum size.
            w = std::max(savedWidth, minimumWidth());
            h = std::max(savedHeight, minimumHeight());
        }
    }
    // Saved bounds are kept on the screens there are now, whatever the file says.
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    // The fitted position is always used; the fitted size is used only with withSize.
    const QRect bounds = FitSavedBounds(left, top, w, h, screens);
    move(bounds.topLeft());
    if (withSize)
        resize(bounds.size());
}

void TBorderlessForm::SaveBounds(TIniFile &ini, const std::string &section, bool withSize) const {
    ini.WriteInteger(section, "Top", y());
    ini.WriteInteger(section, "Left", x());
    if (withSize) {
        ini.WriteInteger(section, "Width", width());
        ini.WriteInteger(section, "Height", height());
    }
}

const TColorManager *TBorderlessForm::Colors() const {
    // The form's own colour manager comes first, then the nearest ancestor form that has one. A
    // nullptr makes paintEvent use the design colours.
    if (m_colors)
        return m_colors;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *form = qobject_cast<const TBorderlessForm *>(w); form && form->m_colors)
            return form->m_colors;
    return nullptr;
}

void TBorderlessForm::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (const TColorManager *colors = Colors())
        PaintBackground(*colors, this, p);
    else
        PaintVerticalGradient(p, rect(), m_designTop, m_designBottom);
}

void TBorderlessForm::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        // A press inside the edge band resizes; a press anywhere else may become a move.
        const Qt::Edges edges = EdgesAt(event->position().toPoint());
        if (edges) {
            QWindow *handle = windowHandle();
            // Without the window system's resize, the geometry at press time is kept, and
            // mouseMoveEvent applies the pointer's travel to it.
            if (!handle || !handle->startSystemResize(edges)) {
                m_manualResize = edges;
                m_resizeStart = event->globalPosition().toPoint();
                m_resizeGeometry = geometry();
            }
            event->accept();
            return;
        }
        PressForMove(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TBorderlessForm::mouseMoveEvent(QMouseEvent *event) {
    if (m_manualResize && (event->buttons() & Qt::LeftButton)) {
        // The travel is applied to the geometry at press time, not added up event by event. Each
        // moved edge stops where the minimum size would be crossed: with minimumWidth 200 and the
        // right edge at 500, the left edge goes no further than 300.
        const QPoint d = event->globalPosition().toPoint() - m_resizeStart;
        QRect g = m_resizeGeometry;
        if (m_manualResize & Qt::LeftEdge)
            g.setLeft(std::min(g.left() + d.x(), g.right() - minimumWidth()));
        if (m_manualResize & Qt::RightEdge)
            g.setRight(std::max(g.right() + d.x(), g.left() + minimumWidth()));
        if (m_manualResize & Qt::TopEdge)
            g.setTop(std::min(g.top() + d.y(), g.bottom() - minimumHeight()));
        if (m_manualResize & Qt::BottomEdge)
            g.setBottom(std::max(g.bottom() + d.y(), g.top() + minimumHeight()));
        setGeometry(g);
        event->accept();
        return;
    }
    // Hovering with no button shows which edges a press would grab, with the diagonal shapes for
    // corners.
    if (m_resizable && !(event->buttons() & Qt::LeftButton)) {
        const Qt::Edges e = EdgesAt(event->position().toPoint());
        if ((e & Qt::LeftEdge && e & Qt::TopEdge) || (e & Qt::RightEdge && e & Qt::BottomEdge))
            setCursor(Qt::SizeFDiagCursor);
        else if ((e & Qt::RightEdge && e & Qt::TopEdge) || (e & Qt::LeftEdge && e & Qt::BottomEdge))
            setCursor(Qt::SizeBDiagCursor);
        else if (e & (Qt::LeftEdge | Qt::RightEdge))
            setCursor(Qt::SizeHorCursor);
        else if (e & (Qt::TopEdge | Qt::BottomEdge))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
    }
    // A move with no button held also passes here, which ends any move left over.
    if (DragForMove(*event)) {
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void TBorderlessForm::mouseReleaseEvent(QMouseEvent *event) {
    // Ends a pending or running move of our own and any manual resize; a window system move ends
    // by itself.
    EndMove();
    m_manualResize = {};
    QDialog::mouseReleaseEvent(event);
}

void TBorderlessForm::keyPressEvent(QKeyEvent *event) {
    // The Escape key is ignored, so QDialog's handler never gets to reject the dialog.
    if (event->key() == Qt::Key_Escape && !m_closeOnEscape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TBorderlessForm::eventFilter(QObject *watched, QEvent *event) {
    // Only the drag handles move the window; every other object a window watches keeps its
    // presses.
    if (!watched->property(kDragHandleProperty).toBool())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click is handled like a press and swallowed, so the handle never sees it.
    case QEvent::MouseButtonDblClick: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        PressForMove(me->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        // Pointer moves that are not part of a move go on to the handle.
        if (DragForMove(*static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // A release after a plain click with no travel still returns true, so the handle does not
        // get a release without its press.
        if (EndMove())
            return true;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------

TCaptionBar::TCaptionBar(QWidget *parent) : TEZTexturePanel(parent) {
    // No outer bevel. The caption label fills the bar between the margins.
    SetBevelOuter(TBevelCut::bvNone);
    m_caption = NewTransparentLabel(this);
    m_caption->setObjectName("LACaption");
    // A bold caption of 13 pixels, which the panel's shadow drawing shades as text.
    SetPixelFont(m_caption, 13, true);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetShadeKind(m_caption, TShadeKind::skText);
    // Default size. PlaceCaption must run after any size change, which resizeEvent also does.
    resize(228, 26);
    PlaceCaption();
}

void TCaptionBar::SetCaptionText(const QString &text) {
    m_caption->setText(text);
}

void TCaptionBar::SetCaptionMargins(int left, int right) {
    m_left = left;
    m_right = right;
    PlaceCaption();
}

void TCaptionBar::PlaceCaption() {
    // The label takes the bar's height and the width left between the margins, never negative: a
    // bar 20 wide with margins 6 and 20 gives a width of 0.
    m_caption->setGeometry(m_left, 0, std::max(0, width() - m_left - m_right), height());
}

void TCaptionBar::resizeEvent(QResizeEvent *event) {
    TEZTexturePanel::resizeEvent(event);
    PlaceCaption();
}

QLabel *NewTransparentLabel(QWidget *parent, const QString &text) {
    auto *label = new QLabel(text, parent);
    label->setAutoFillBackground(false);
    // The label receives mouse events but, with no text interaction, leaves presses to its parent,
    // which can then move the window.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

void SetWidgetTextColor(QWidget *widget, const QColor &color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

void SetPixelFont(QWidget *widget, int pixelSize, bool bold) {
    QFont f = widget->font();
    f.setBold(bold);
    // A pixel size rather than a point size, so the text does not scale with the screen's DPI
    // setting.
    f.setPixelSize(pixelSize);
    widget->setFont(f);
}
