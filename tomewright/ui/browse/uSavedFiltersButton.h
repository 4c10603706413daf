// The saved filters of the card browser: a tool button beside the Reset button whose menu
// saves the whole filter state under a name, recalls a saved one, renames or deletes it.
// Saved filters live in the configuration file (section "SavedFilters"), read afresh each
// time the menu opens and written at once after each change.
#pragma once

#include <QString>
#include <QToolButton>

#include <functional>
#include <optional>

class QMenu;
class TCardFilters;
class TSavedFilters;
class TUiContext;

class TSavedFiltersButton : public QToolButton {
    Q_OBJECT
  public:
    // Asks for a name: (title, label, proposed name) -> the name typed, nothing when
    // cancelled. The default opens an input dialog; tests give their own.
    using TNameAsker = std::function<std::optional<QString>(
        const QString &title, const QString &label, const QString &proposed)>;

    TSavedFiltersButton(TUiContext &context, TCardFilters &filters, QWidget *parent = nullptr);

    void SetNameAsker(TNameAsker asker) { m_askName = std::move(asker); }
    void ApplyLanguage();

    // What the menu's actions do. Each returns true when something changed.
    // Asks for a name and saves the filters under it (asking first before replacing).
    bool SaveAs();
    // Puts the filters saved under the name in place and emits Recalled.
    bool Recall(const QString &name);
    // Asks for a new name for the saved filters of that name.
    bool Rename(const QString &name);
    // Asks, then deletes the saved filters of that name.
    bool Remove(const QString &name);

    // The names saved in the configuration file, in their order.
    QStringList Names() const;

  signals:
    // The filters now hold a recalled state: the browser shows it and refreshes.
    void Recalled();

  private:
    void FillMenu();
    TSavedFilters Read() const;
    bool Write(const TSavedFilters &saved);
    // Asks for a name until it is valid (explaining why it is not) or cancelled.
    std::optional<std::string> AskName(const QString &title, const QString &proposed);

    TUiContext &m_context;
    TCardFilters &m_filters;
    QMenu *m_menu;
    TNameAsker m_askName;
};
