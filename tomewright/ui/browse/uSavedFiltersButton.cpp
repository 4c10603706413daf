/*
 * A tool button with an instant popup menu that is rebuilt from the configuration file each time
 * it opens, to save the current filters under a name and to recall, rename or delete saved ones.
 * Each operation reads the saved set fresh through Read, edits that copy and writes it back
 * through Write, which logs and shows a failure and returns false. Recall applies the stored text
 * to the shared TCardFilters and emits Recalled. Names are asked through the replaceable m_askName
 * function.
 */
#include "browse/uSavedFiltersButton.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uFilterClasses.h"
#include "uIniFiles.h"
#include "uMessageIds.h"
#include "uSavedFilters.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/ufmMessageDlg.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

using namespace TMsg;

namespace {

// A name as a menu entry shows it ("&" would mark a shortcut letter).
QString MenuText(const std::string &name) {
    // "&" is doubled so a name such as "R&D" shows as typed instead of underlining "D".
    return ToQ(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TSavedFiltersButton::TSavedFiltersButton(TUiContext &context, TCardFilters &filters,
                                         QWidget *parent)
    : QToolButton(parent), m_context(context), m_filters(filters), m_menu(new QMenu(this)) {
    setObjectName("SBSavedFilters");
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::StrongFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setText(QStringLiteral("\u2026"));
    m_menu->setObjectName("PMSavedFilters");
    setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { FillMenu(); });
    // The default prompt is an input dialog over the window; Cancel gives nullopt.
    m_askName = [this](const QString &title, const QString &label,
                       const QString &proposed) -> std::optional<QString> {
        bool ok = false;
        const QString name =
            QInputDialog::getText(window(), title, label, QLineEdit::Normal, proposed, &ok);
        if (!ok)
            return std::nullopt;
        return name;
    };
    ApplyLanguage();
}

void TSavedFiltersButton::ApplyLanguage() {
    setToolTip(m_context.QMsg(msgSavedFilters));
    setAccessibleName(m_context.QMsg(msgSavedFilters));
    m_menu->setTitle(m_context.QMsg(msgSavedFilters));
}

// Read is called on every operation, so the menu and each edit follow the file as it is now.
TSavedFilters TSavedFiltersButton::Read() const {
    TSavedFilters saved;
    saved.LoadFromIni(m_context.Config().Ini());
    return saved;
}

// Returns false after the log entry and an error dialog that adds the exception text to the
// message.
bool TSavedFiltersButton::Write(const TSavedFilters &saved) {
    try {
        saved.SaveToIni(m_context.Config().Ini());
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcUiBrowse, "The saved filters were not written: %s", e.what());
        MessageDialog(m_context.Msg(msgSavedFilters),
                      m_context.Msg(msgSavedFiltersUnwritten) + e.what(),
                      MsgButtons({TMsgDlgBtn::mbOK}), TMsgDlgType::mtError, m_context.Language());
        return false;
    }
}

QStringList TSavedFiltersButton::Names() const {
    QStringList names;
    for (const TSavedFilter &item : Read().Items)
        names << ToQ(item.Name);
    return names;
}

void TSavedFiltersButton::FillMenu() {
    // Emptied on each opening, so entries always match the file.
    m_menu->clear();
    QAction *save = m_menu->addAction(m_context.QMsg(msgSaveFiltersAs));
    connect(save, &QAction::triggered, this, [this] { SaveAs(); });
    save->setObjectName("ACTSaveFiltersAs");
    m_menu->addSeparator();
    const TSavedFilters saved = Read();
    // With nothing saved only a disabled placeholder follows, and the rename and delete submenus
    // are left out.
    if (saved.Items.empty()) {
        QAction *none = m_menu->addAction(m_context.QMsg(msgNoSavedFilters));
        none->setObjectName("ACTNoSavedFilters");
        none->setEnabled(false);
        return;
    }
    for (const TSavedFilter &item : saved.Items) {
        const QString name = ToQ(item.Name);
        QAction *recall = m_menu->addAction(MenuText(item.Name));
        // The name is captured, and Recall looks it up again; an entry gone from the file since
        // the menu opened makes Recall return false.
        connect(recall, &QAction::triggered, this, [this, name] { Recall(name); });
        recall->setObjectName("ACTRecallFilters");
    }
    m_menu->addSeparator();
    QMenu *rename = m_menu->addMenu(m_context.QMsg(msgRenameSavedFilter));
    rename->setObjectName("PMRenameFilters");
    QMenu *remove = m_menu->addMenu(m_context.QMsg(msgDeleteSavedFilter));
    remove->setObjectName("PMDeleteFilters");
    for (const TSavedFilter &item : saved.Items) {
        const QString name = ToQ(item.Name);
        connect(rename->addAction(MenuText(item.Name)), &QAction::triggered, this,
                [this, name] { Rename(name); });
        connect(remove->addAction(MenuText(item.Name)), &QAction::triggered, this,
                [this, name] { Remove(name); });
    }
}

std::optional<std::string> TSavedFiltersButton::AskName(const QString &title,
                                                        const QString &proposed) {
    QString typed = proposed;
    // Asks until a valid name or Cancel; typed keeps the rejected text, so the dialog reopens with
    // it for correcting.
    for (;;) {
        const std::optional<QString> answer =
            m_askName(title, m_context.QMsg(msgSavedFilterName), typed);
        if (!answer)
            return std::nullopt;
        typed = *answer;
        // Surrounding blanks are dropped before the checks: " a " becomes "a".
        const QString trimmed = answer->trimmed();
        const std::string name = FromQ(trimmed);
        // A character the configuration file's character set cannot hold does not come back.
        if (ToQ(name) == trimmed && ValidSavedFilterName(name))
            return name;
        MessageDialog(m_context.Msg(msgSavedFilters), m_context.Msg(msgSavedFilterNameInvalid),
                      MsgButtons({TMsgDlgBtn::mbOK}), TMsgDlgType::mtWarning, m_context.Language());
    }
}

bool TSavedFiltersButton::SaveAs() {
    const std::optional<std::string> name = AskName(m_context.QMsg(msgSaveFiltersAs), QString());
    if (!name)
        return false;
    TSavedFilters saved = Read();
    // Replacing an existing name needs a Yes; any other answer leaves the file untouched.
    if (saved.IndexOf(*name) >= 0 &&
        MessageDialog(m_context.Msg(msgSavedFilters), m_context.Msg(msgSavedFilterReplace) + *name,
                      mbYesNo, TMsgDlgType::mtConfirmation,
                      m_context.Language()) != TModalResult::mrYes)
        return false;
    // Stores the text of the current filters under the name.
    saved.Put(*name, CardFiltersText(m_filters));
    return Write(saved);
}

bool TSavedFiltersButton::Recall(const QString &name) {
    const TSavedFilters saved = Read();
    const int at = saved.IndexOf(FromQ(name));
    if (at < 0)
        return false;
    ApplyCardFiltersText(m_filters, saved.Items[size_t(at)].Filters);
    emit Recalled();
    return true;
}

bool TSavedFiltersButton::Rename(const QString &name) {
    TSavedFilters saved = Read();
    const int at = saved.IndexOf(FromQ(name));
    if (at < 0)
        return false;
    const std::optional<std::string> newName = AskName(m_context.QMsg(msgRenameSavedFilter), name);
    // Cancel or an unchanged name writes nothing.
    if (!newName || *newName == saved.Items[size_t(at)].Name)
        return false;
    const int other = saved.IndexOf(*newName);
    // Only when another entry already has the new name is confirmation asked before renaming over
    // it.
    if (other >= 0 && other != at &&
        MessageDialog(m_context.Msg(msgSavedFilters),
                      m_context.Msg(msgSavedFilterReplace) + *newName, mbYesNo,
                      TMsgDlgType::mtConfirmation, m_context.Language()) != TModalResult::mrYes)
        return false;
    saved.Rename(at, *newName);
    return Write(saved);
}

bool TSavedFiltersButton::Remove(const QString &name) {
    TSavedFilters saved = Read();
    const int at = saved.IndexOf(FromQ(name));
    if (at < 0)
        return false;
    // The confirmation names the entry; anything but Yes leaves the file untouched.
    if (MessageDialog(m_context.Msg(msgSavedFilters),
                      m_context.Msg(msgSavedFilterDelete) + saved.Items[size_t(at)].Name, mbYesNo,
                      TMsgDlgType::mtConfirmation, m_context.Language()) != TModalResult::mrYes)
        return false;
    saved.Remove(at);
    return Write(saved);
}
