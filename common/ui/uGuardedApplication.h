// The application object of both programs: a QApplication whose event delivery catches what
// an event handler lets escape (a failure in a paint, mouse, key or timer handler), logs it
// with its cause, the receiver and the event, reports it to the user, and lets the program
// go on instead of ending it.
//
// The report is made from the event loop once the failing handler has returned (never from
// inside a paint event) and once per distinct cause: a handler that fails on every repaint
// is logged every time but does not bring up one message after another.
#pragma once

#include <QApplication>
#include <QSet>
#include <QString>

#include <functional>

class TGuardedApplication : public QApplication {
    Q_OBJECT
  public:
    // Shows a failure to the user; the text names the cause.
    using TReporter = std::function<void(const QString &cause)>;

    TGuardedApplication(int &argc, char **argv);
    ~TGuardedApplication() override;

    // Sets how failures are shown (none: they are only logged). The reporter must outlive
    // the application object or be reset before it goes.
    void SetReporter(TReporter reporter);
    // How many failures were caught since the start.
    int FailureCount() const { return m_failures; }

    bool notify(QObject *receiver, QEvent *event) override;

  private:
    void Failed(QObject *receiver, QEvent *event, const QString &cause);
    void Report(const QString &cause);

    TReporter m_reporter;
    QSet<QString> m_reported;
    bool m_reporting = false;
    int m_failures = 0;
};
