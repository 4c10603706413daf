#include "uGuardedApplication.h"

#include "uCommonUiLog.h"

#include <QEvent>
#include <QMetaEnum>
#include <QTimer>

#include <exception>

namespace {

// "QWidget SBClose" / "QObject (unnamed)": what received the event that failed.
QString ReceiverName(const QObject *receiver) {
    if (!receiver)
        return QStringLiteral("(no receiver)");
    const QString name = receiver->objectName();
    return QString::fromLatin1(receiver->metaObject()->className()) + ' ' +
           (name.isEmpty() ? QStringLiteral("(unnamed)") : name);
}

QString EventName(const QEvent *event) {
    if (!event)
        return QStringLiteral("(no event)");
    const char *key = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    return key ? QString::fromLatin1(key) : QString::number(int(event->type()));
}

} // namespace

TGuardedApplication::TGuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

TGuardedApplication::~TGuardedApplication() = default;

void TGuardedApplication::SetReporter(TReporter reporter) {
    m_reporter = std::move(reporter);
}

bool TGuardedApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Failed(receiver, event, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Failed(receiver, event, QStringLiteral("an exception of unknown type"));
    }
    // The event counts as handled: nothing else is to act on it half done.
    return true;
}

void TGuardedApplication::Failed(QObject *receiver, QEvent *event, const QString &cause) {
    ++m_failures;
    qCCritical(lcCommonUi, "%s event to %s failed and was stopped: %s",
               qPrintable(EventName(event)), qPrintable(ReceiverName(receiver)), qPrintable(cause));
    if (!m_reporter || m_reported.contains(cause))
        return;
    m_reported.insert(cause);
    // Shown from the event loop, after the failing handler is left.
    QTimer::singleShot(0, this, [this, cause] { Report(cause); });
}

void TGuardedApplication::Report(const QString &cause) {
    // One message at a time: failures while it is shown are logged only.
    if (m_reporting || !m_reporter)
        return;
    m_reporting = true;
    try {
        m_reporter(cause);
    } catch (const std::exception &e) {
        qCCritical(lcCommonUi, "The failure could not be shown: %s", e.what());
    } catch (...) {
        qCCritical(lcCommonUi, "The failure could not be shown.");
    }
    m_reporting = false;
}
