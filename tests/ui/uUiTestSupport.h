// Shared helpers of the widget tests: one QApplication per test program (offscreen), a
// temporary installation folder, and a watcher that answers the program's message boxes.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/uUiContext.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uFlatButtons.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/ufmMessageDlg.h"

// The application object of the test program, created on first use and kept to the end.
inline QApplication &TestApp() {
    static int argc = 1;
    static char name[] = "tw_ui_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The buttons under `window` that show no text and have no accessible name, by object name:
// a screen reader would call each of them only "push button". The corner buttons that item
// views make for themselves are not the windows' own and are left out.
inline QStringList UnnamedButtons(const QWidget *window) {
    QStringList names;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (qobject_cast<const QAbstractItemView *>(b->parentWidget()))
            continue;
        if (b->text().isEmpty() && b->accessibleName().isEmpty())
            names << b->objectName();
    }
    return names;
}

// Lets queued events and timers run for a while.
// A window's control as a test finds it: the child of that type and object name (any name
// when none is given), the most direct one first; a failure of the test when there is none.
template <class T> T *Child(const QObject *parent, const char *objectName = nullptr) {
    T *child =
        parent ? parent->findChild<T *>(objectName ? QString::fromLatin1(objectName) : QString())
               : nullptr;
    if (!child)
        ADD_FAILURE() << "no control named " << (objectName ? objectName : "(any)") << " in "
                      << (parent ? qPrintable(parent->objectName()) : "no window");
    return child;
}

template <class T, class W>
T *Child(const std::unique_ptr<W> &parent, const char *objectName = nullptr) {
    return Child<T>(parent.get(), objectName);
}

inline void ProcessEventsFor(int milliseconds) {
    QTimer t;
    t.setSingleShot(true);
    t.start(milliseconds);
    while (t.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A temporary installation folder, removed at the end of the test.
class TTestInstallation {
  public:
    TTestInstallation() { Folder = WithTrailingSeparator(m_dir.path().toStdString()); }
    // A valid card list without cards and an empty collection file.
    void WriteMinimalData() {
        WriteCardListFile(Folder + "CardList.dat", {});
        WriteFileAtomic(Folder + "Collection.txt", "");
    }
    std::string IniPath() const { return Folder + "Tomewright.INI"; }
    std::string Folder;

  private:
    QTemporaryDir m_dir;
};

// While it lives, answers every message dialog that opens: records its text and presses the
// given button (OK by default; the dialog's cancel result when it has no such button).
class TMessageWatcher {
  public:
    explicit TMessageWatcher(TMsgDlgBtn answer = TMsgDlgBtn::mbOK) : m_answer(answer) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }
    std::vector<QString> Texts;
    std::vector<QString> Titles;

  private:
    void Poll() {
        auto *dlg = qobject_cast<TfmMessageDlg *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible() || dlg->property("tw_answered").toBool())
            return;
        dlg->setProperty("tw_answered", true);
        Texts.push_back(dlg->Text());
        Titles.push_back(dlg->Title());
        if (TFlatButton *b = dlg->Button(m_answer))
            b->click();
        else
            dlg->reject();
    }
    TMsgDlgBtn m_answer;
    QTimer m_timer;
};

// A run context over a temporary installation (by default a card list without cards and an
// empty collection), for windows built outside the application object.
class TTestContext {
  public:
    TTestContext() : TTestContext([](TTestInstallation &install) { install.WriteMinimalData(); }) {}
    explicit TTestContext(const std::function<void(TTestInstallation &)> &prepare) {
        prepare(Install);
        Config = std::make_unique<TdmConfiguration>(Install.Folder, m_host);
        Context = std::make_unique<TUiContext>(*Config, Bitmaps);
    }

  private:
    // The application object exists before any picture is made.
    bool m_app = (TestApp(), true);

  public:
    TTestInstallation Install;
    TBitmapCache Bitmaps;
    std::unique_ptr<TdmConfiguration> Config;
    std::unique_ptr<TUiContext> Context;

  private:
    IConfigurationHost m_host;
};
