/*
 * Supplies the Qt-backed dialog services as one shared object and converts pipe-separated filter
 * strings into Qt's name filter form. Each method opens a modal Qt dialog and maps a cancel to an
 * empty result.
 */
#include "widgets/uDialogServices.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

namespace {

class TStandardDialogs final : public IDialogServices {
  public:
    std::optional<QColor> ChooseColor(const QColor &initial, QWidget *parent) override {
        // QColorDialog::getColor returns an invalid colour on cancel, which becomes nullopt here.
        const QColor c = QColorDialog::getColor(initial, parent);
        if (!c.isValid())
            return std::nullopt;
        return c;
    }
    std::optional<QString> ChooseFont(const QString &family, QWidget *parent) override {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, QFont(family), parent);
        if (!ok)
            return std::nullopt;
        return f.family();
    }
    QString SaveFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &defaultSuffix, const QString &proposed) override {
        QFileDialog dialog(parent, title, QString(), QtNameFilters(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.selectFile(proposed);
        // A cancel, or an accept with no selected file, both give an empty path.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

} // namespace

IDialogServices &StandardDialogs() {
    // A function-local static, created on the first call and shared by all callers.
    static TStandardDialogs dialogs;
    return dialogs;
}

QString QtNameFilters(const QString &filter) {
    const QStringList parts = filter.split('|');
    QStringList names;
    // Only even-index parts are kept; for example, "Text (*.txt)|*.txt|All (*.*)|*.*" becomes
    // "Text (*.txt);;All (*.*)".
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(QStringLiteral(";;"));
}
