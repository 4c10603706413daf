/*
 * Filters window events so that a drag carrying exactly one existing local file is accepted, and a
 * drop of it is sorted by extension into an open request, an import request or a refusal. Watch
 * enables drops and installs the filter. eventFilter applies the same DroppedFile test to
 * DragEnter, DragMove and Drop, so any drag it refuses goes on to the window's normal handling.
 * Dropped then classifies the file with KindOf and emits a signal or warns the user.
 */
#include "app/uFileDrop.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "widgets/ufmMessageDlg.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

// Only the lowercased suffix counts: "Deck.VDK" gives "vdk", so Deck. A name without an extension
// gives Other.
TFileDrop::TKind TFileDrop::KindOf(const QString &path) {
    if (path.isEmpty())
        return TKind::None;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("vdk"))
        return TKind::Deck;
    if (suffix == QLatin1String("o8d") || suffix == QLatin1String("dek") ||
        suffix == QLatin1String("txt"))
        return TKind::Import;
    return TKind::Other;
}

TFileDrop::TFileDrop(TUiContext &context, QObject *parent) : QObject(parent), m_context(context) {}

void TFileDrop::Watch(QWidget *window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QString TFileDrop::DroppedFile(const QMimeData *mime) {
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    // One file at a time: a deck replaces the open one, so several would only lose all but the
    // last.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    // A folder, or a path no longer present, gives an empty text, which eventFilter treats as no
    // file.
    return QFileInfo(path).isFile() ? path : QString();
}

bool TFileDrop::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // The base result is returned unhandled, so the watched widget still decides on drags this
        // filter refuses.
        if (DroppedFile(drag->mimeData()).isEmpty())
            return QObject::eventFilter(watched, event);
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->acceptProposedAction();
        Dropped(path);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void TFileDrop::Dropped(const QString &path) {
    switch (KindOf(path)) {
    case TKind::Deck:
        emit OpenRequested(path);
        break;
    case TKind::Import:
        emit ImportRequested(path);
        break;
    // Only Other reaches here in practice, since eventFilter calls Dropped only with a non-empty
    // path.
    default:
        qCInfo(lcUi) << "dropped file refused:" << path;
        MessageDialog(std::string(), m_context.Msg(TMsg::msgDropUnknownFile) + FileNameFromQ(path),
                      mbOKOnly, TMsgDlgType::mtWarning, m_context.Language());
        break;
    }
}
