/*
 * One event filter on the whole application sees F1 and Shift+F1 in any widget. F1 tries
 * ShowGuideFor, which creates a single TGuideWindow on first use and reparents it to the active
 * modal window, or else to the main window. Shift+F1, or F1 when no guide can be loaded, calls
 * ShowFor, which builds ShortcutList's text and shows it in the program's message dialog.
 * m_showing keeps F1 from being caught while that dialog runs, and F1 pressed inside the guide
 * itself is swallowed.
 */
#include "app/uShortcutHelp.h"

#include "app/uGuideWindow.h"
#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "uAppLanguages.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/ufmMessageDlg.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// "keys : what they do" for each action of `actions` that has a shortcut and a name, in the
// order given, each action once.
QStringList ShortcutLines(const QList<QAction *> &actions, const QString &colon) {
    QStringList lines;
    QList<const QAction *> seen;
    // seen drops an action listed twice, as WindowActions may list it both added and owned.
    for (const QAction *a : actions) {
        if (seen.contains(a) || a->shortcuts().isEmpty())
            continue;
        seen << a;
        QString text = a->text();
        // Mnemonic ampersands are dropped; the tooltip stands in for an empty text, and an action
        // with neither is left out. "&Save" with Ctrl+S gives "Ctrl+S: Save".
        text.remove('&');
        text = text.trimmed();
        if (text.isEmpty())
            text = a->toolTip().trimmed();
        if (text.isEmpty())
            continue;
        QStringList keys;
        for (const QKeySequence &k : a->shortcuts())
            keys << k.toString(QKeySequence::NativeText);
        lines << keys.join(QStringLiteral(", ")) + colon + text;
    }
    return lines;
}

// The actions of a window: those added to it and those it owns.
QList<QAction *> WindowActions(const QWidget *window) {
    QList<QAction *> actions = window->actions();
    // findChildren searches the whole tree below the window.
    actions += window->findChildren<QAction *>();
    return actions;
}

} // namespace

TShortcutHelp::TShortcutHelp(TUiContext &context, QWidget *mainWindow)
    : m_context(context), m_main(mainWindow) {
    // Sees every event of every object until the destructor removes it.
    qApp->installEventFilter(this);
}

TShortcutHelp::~TShortcutHelp() {
    qApp->removeEventFilter(this);
}

QString TShortcutHelp::ShortcutList(const QWidget *window) const {
    // The French texts put a space before the colon.
    const QString colon =
        m_context.Language() == LANG_ENGLISH ? QStringLiteral(": ") : QStringLiteral(" : ");
    QStringList lines;
    // The main window skips its own section; other windows get a "here" heading, their lines or a
    // "none" line, then a blank line.
    if (window != m_main) {
        lines << m_context.QMsg(TMsg::msgShortcutsHere);
        const QStringList own = ShortcutLines(WindowActions(window), colon);
        lines += own.isEmpty() ? QStringList{m_context.QMsg(TMsg::msgShortcutsNone)} : own;
        lines << QString();
    }
    // With no main window there is no "everywhere" section.
    if (m_main) {
        lines << m_context.QMsg(TMsg::msgShortcutsEverywhere);
        lines += ShortcutLines(m_main->actions(), colon);
    }
    return lines.join('\n');
}

void TShortcutHelp::ShowFor(QWidget *window) {
    // Set while the dialog runs so that F1 inside it reaches the dialog; reset after the try,
    // whether or not it threw.
    m_showing = true;
    try {
        QString title = m_context.QMsg(TMsg::msgShortcutsTitle);
        if (!window->windowTitle().isEmpty())
            title += QStringLiteral(" - ") + window->windowTitle();
        MessageDialog(FromQ(title), FromQ(ShortcutList(window)), mbOKOnly,
                      TMsgDlgType::mtInformation, m_context.Language());
    } catch (const std::exception &e) {
        qCWarning(lcUi, "The shortcut list could not be shown: %s", e.what());
    }
    m_showing = false;
}

static QString ProgramFolder(const TUiContext &context) {
    return ToQ(context.Config().Paths.ProgramFolder());
}

bool TShortcutHelp::HasGuide() const {
    return TGuideWindow::Installed(ProgramFolder(m_context));
}

bool TShortcutHelp::ShowGuideFor(QWidget *window) {
    if (!HasGuide())
        return false;
    // A modal window blocks every other window but its own: the guide then belongs to it,
    // so that it can be scrolled while the modal window waits.
    QWidget *owner = QApplication::activeModalWidget();
    // Without a modal window the guide belongs to the main window.
    if (!owner)
        owner = m_main;
    if (!m_guide) {
        m_guide = new TGuideWindow(m_context, owner);
        // Connected only at creation, so once per guide; m_guide becomes null if the guide is
        // destroyed with its owner, and a new one is then made.
        connect(&m_context, &TUiContext::LanguageChanged, m_guide, &TGuideWindow::ApplyLanguage);
    } else if (m_guide->parentWidget() != owner) {
        // Keeps the guide's own window flags; ShowSectionFor shows the guide again after the
        // reparenting.
        m_guide->setParent(owner, m_guide->windowFlags());
    }
    // A guide that cannot be read gives false, and the caller shows the shortcut list instead.
    if (!m_guide->LoadGuide())
        return false;
    m_guide->ShowSectionFor(window);
    return true;
}

bool TShortcutHelp::eventFilter(QObject *watched, QEvent *event) {
    // Returning false lets the event go on to its receiver.
    if (event->type() != QEvent::KeyPress || m_showing || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 ||
        (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::ShiftModifier))
        return false;
    QWidget *window = static_cast<QWidget *>(watched)->window();
    if (!window)
        return false;
    if (window == m_guide)
        return true;
    // Shift skips the guide because of the short-circuit.
    if (key->modifiers() == Qt::ShiftModifier || !ShowGuideFor(window))
        ShowFor(window);
    return true;
}
