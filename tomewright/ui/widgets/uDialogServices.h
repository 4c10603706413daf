// The standard dialogs the options and collection windows open (colour chooser, font
// chooser, save dialog), behind a small interface so that tests can answer them without a
// modal loop. The standard implementation uses Qt's dialogs.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

class IDialogServices {
  public:
    virtual ~IDialogServices() = default;
    // The colour chosen starting from initial; nothing when the user cancels.
    virtual std::optional<QColor> ChooseColor(const QColor &initial, QWidget *parent) = 0;
    // The font family chosen starting from family; nothing when the user cancels.
    virtual std::optional<QString> ChooseFont(const QString &family, QWidget *parent) = 0;
    // The path chosen in a save dialog (with an overwrite prompt); empty when cancelled.
    // filter: "Description|pattern|Description|pattern"; defaultSuffix: added to a name
    // typed without one; proposed: the file name offered.
    virtual QString SaveFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &defaultSuffix, const QString &proposed) = 0;
};

// Qt's colour, font and file dialogs.
IDialogServices &StandardDialogs();

// "Description|pattern|Description|pattern" as a Qt name filter list ("a;;b"): the
// descriptions, which already show their patterns.
QString QtNameFilters(const QString &filter);
