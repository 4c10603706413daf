// The application object's guard: what an event handler lets escape is logged with its cause,
// reported once from the event loop, and the program goes on.
#include "uLogCapture.h"

#include "uGuardedApplication.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

TGuardedApplication &App() {
    static int argc = 1;
    static char name[] = "tw_event_guard_test";
    static char *argv[] = {name, nullptr};
    static TGuardedApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new TGuardedApplication(argc, argv);
    }();
    return *app;
}

// A widget whose key handler fails as told: with a standard exception, with something else,
// or not at all (it then counts the keys it took).
class TFailingWidget : public QWidget {
  public:
    enum class TFailure { None, Standard, Other };
    TFailure Failure = TFailure::None;
    std::string Cause = "the card list went away";
    int KeysTaken = 0;

  protected:
    void keyPressEvent(QKeyEvent *) override {
        switch (Failure) {
        case TFailure::Standard:
            throw std::runtime_error(Cause);
        case TFailure::Other:
            throw 42;
        case TFailure::None:
            ++KeysTaken;
            break;
        }
    }
};

class EventGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App().SetReporter([this](const QString &cause) {
            // The report comes after the failing handler has returned, from the event loop.
            Reports.push_back(cause);
        });
        m_widget = std::make_unique<TFailingWidget>();
        m_widget->setObjectName("WDFailing");
        m_widget->resize(100, 100);
        m_widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get()));
    }
    void TearDown() override { App().SetReporter({}); }
    void Settle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

    std::unique_ptr<TFailingWidget> m_widget;
    QStringList Reports;
};

TEST_F(EventGuardTest, AFailingHandlerIsLoggedWithItsCauseAndTheProgramGoesOn) {
    const int before = App().FailureCount();
    TLogCapture log;
    m_widget->Failure = TFailingWidget::TFailure::Standard;
    QTest::keyClick(m_widget.get(), Qt::Key_A);
    EXPECT_EQ(App().FailureCount(), before + 1);
    const auto logged = log.Find("tomewright.common.ui", {"the card list went away", "WDFailing"});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].Type, QtCriticalMsg);
    EXPECT_TRUE(logged[0].Text.contains("KeyPress")) << logged[0].Text.toStdString();
    EXPECT_TRUE(Reports.isEmpty()) << "not from inside the handler";

    Settle();
    EXPECT_EQ(Reports, QStringList{"the card list went away"});
    // The widget and the event loop go on.
    m_widget->Failure = TFailingWidget::TFailure::None;
    QTest::keyClick(m_widget.get(), Qt::Key_B);
    EXPECT_EQ(m_widget->KeysTaken, 1);
}

TEST_F(EventGuardTest, AFailureOfUnknownTypeIsCaughtToo) {
    TLogCapture log;
    m_widget->Failure = TFailingWidget::TFailure::Other;
    QTest::keyClick(m_widget.get(), Qt::Key_A);
    Settle();
    EXPECT_EQ(log.Find("tomewright.common.ui", {"unknown type"}).size(), 1u);
    ASSERT_EQ(Reports.size(), 1);
    EXPECT_TRUE(Reports[0].contains("unknown type"));
}

TEST_F(EventGuardTest, TheSameCauseIsReportedOnceAndLoggedEveryTime) {
    TLogCapture log;
    m_widget->Failure = TFailingWidget::TFailure::Standard;
    m_widget->Cause = "again and again";
    QTest::keyClick(m_widget.get(), Qt::Key_A);
    Settle();
    QTest::keyClick(m_widget.get(), Qt::Key_A);
    QTest::keyClick(m_widget.get(), Qt::Key_A);
    Settle();
    EXPECT_EQ(log.Find("tomewright.common.ui", {"again and again"}).size(), 3u);
    EXPECT_EQ(Reports, QStringList{"again and again"})
        << "a handler failing again and again brings no flood";
}

// A timer's slot that fails inside the running event loop: the loop goes on to the next
// timer and ends normally.
TEST_F(EventGuardTest, ATimerFailingInsideTheEventLoopLeavesTheLoopRunning) {
    TLogCapture log;
    QEventLoop loop;
    bool later = false;
    QTimer::singleShot(0, m_widget.get(), [] { throw std::runtime_error("timer failed"); });
    QTimer::singleShot(20, m_widget.get(), [&] {
        later = true;
        loop.quit();
    });
    QTimer::singleShot(3000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(later);
    EXPECT_EQ(log.Find("tomewright.common.ui", {"timer failed"}).size(), 1u);
    EXPECT_EQ(Reports, QStringList{"timer failed"});
}

// Without a reporter a failure is only logged.
TEST_F(EventGuardTest, WithoutAReporterAFailureIsOnlyLogged) {
    App().SetReporter({});
    TLogCapture log;
    m_widget->Failure = TFailingWidget::TFailure::Standard;
    m_widget->Cause = "nobody to tell";
    QTest::keyClick(m_widget.get(), Qt::Key_A);
    Settle();
    EXPECT_EQ(log.Find("tomewright.common.ui").size(), 1u);
    EXPECT_TRUE(Reports.isEmpty());
}

} // namespace
