#include "display/uHoverPicture.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "grid/uCardMetaType.h"
#include "uCardMethods.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {
// Room between the pointer or the row and the picture.
constexpr int kGap = 12;
} // namespace

THoverPicture::THoverPicture(TUiContext &context, QWidget *watched, TCardAt cardAt)
    : QObject(watched), m_context(context), m_watched(watched), m_cardAt(std::move(cardAt)),
      m_rest(new QTimer(this)) {
    m_rest->setSingleShot(true);
    m_rest->setInterval(RestDelay);
    connect(m_rest, &QTimer::timeout, this, &THoverPicture::ShowPicture);
    watched->setMouseTracking(true);
    watched->installEventFilter(this);
}

THoverPicture::~THoverPicture() {
    delete m_popup;
}

THoverPicture *THoverPicture::ForView(TUiContext &context, QAbstractItemView *view, int cardRole) {
    QWidget *viewport = view->viewport();
    auto *hover = new THoverPicture(context, viewport, [view, viewport, cardRole](QPoint pos) {
        const QModelIndex index = view->indexAt(pos);
        if (!index.isValid())
            return TTarget{};
        const QRect cell = view->visualRect(index);
        return TTarget{index.data(cardRole).value<const TCardInfoItem *>(),
                       QRect(0, cell.top(), viewport->width(), cell.height())};
    });
    // A scroll moves another card under the pointer: the picture goes with the old one.
    connect(view->verticalScrollBar(), &QAbstractSlider::valueChanged, hover, &THoverPicture::Hide);
    return hover;
}

QWidget *THoverPicture::Shown() const {
    return m_popup && m_popup->isVisible() ? m_popup.data() : nullptr;
}

bool THoverPicture::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_watched) {
        switch (event->type()) {
        case QEvent::MouseMove:
            PointerMoved(static_cast<QMouseEvent *>(event)->position().toPoint());
            break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::DragEnter:
            m_restingOn = nullptr;
            Hide();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void THoverPicture::PointerMoved(QPoint pos) {
    m_pointer = pos;
    const TTarget target = m_cardAt(pos);
    if (target.Card != m_restingOn) {
        // Another row: the picture of the last one goes, the new one waits for a rest.
        m_restingOn = target.Card;
        Hide();
    }
    if (!target.Card || Shown())
        return;
    if (QApplication::mouseButtons() != Qt::NoButton)
        return; // a drag or a selection sweep is under way
    m_rest->start();
}

void THoverPicture::ShowPicture() {
    if (!m_context.Config().HoverPicture || !m_watched->isVisible())
        return;
    const TTarget target = m_cardAt(m_pointer);
    if (!target.Card)
        return;
    QPixmap picture;
    try {
        picture = CardPicture(m_context.Config().ImagePacks.get(), *target.Card, Zoom, m_cache);
    } catch (const std::exception &e) {
        // A card without a picture shows nothing on hover; the picture window says more.
        qCDebug(lcUiDisplay) << "no hover picture for" << target.Card->ImagePath().c_str() << ':'
                             << e.what();
        return;
    }
    if (!m_popup) {
        m_popup = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        m_popup->setObjectName(QStringLiteral("HoverPicture"));
        m_popup->setAttribute(Qt::WA_ShowWithoutActivating);
        m_popup->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_popup->setFocusPolicy(Qt::NoFocus);
    }
    m_popup->setPixmap(picture);
    m_popup->setAccessibleName(ToQ(TitleText(*target.Card, false)));
    const QSize size = picture.deviceIndependentSize().toSize();
    m_popup->resize(size);
    const QRect row(m_watched->mapToGlobal(target.Row.topLeft()), target.Row.size());
    m_popup->move(Place(size, m_watched->mapToGlobal(m_pointer), row));
    m_popup->show();
    m_shownCard = target.Card;
}

void THoverPicture::Hide() {
    m_rest->stop();
    m_shownCard = nullptr;
    if (m_popup)
        m_popup->hide();
}

QPoint THoverPicture::Place(QSize size, QPoint pointer, QRect row) const {
    const QScreen *screen = m_watched->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size * 4);
    // Beside the pointer: to its right, or to its left where the screen ends.
    int x = pointer.x() + kGap;
    if (x + size.width() > area.right() + 1)
        x = pointer.x() - kGap - size.width();
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    // Below the row, or above it; on a screen too short for either, as low as it fits.
    int y = row.bottom() + 1 + kGap;
    if (y + size.height() > area.bottom() + 1) {
        const int above = row.top() - kGap - size.height();
        y = above >= area.top() ? above : std::max(area.top(), area.bottom() + 1 - size.height());
    }
    return {x, y};
}
