#include "deck/uDeckExportCommand.h"
#include "app/uUiLog.h"

#include "deck/ufmDeckImport.h"
#include "uDeckImport.h"

#include "app/uUiContext.h"
#include "deck/ufmDeckExport.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/ufmMessageDlg.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

QString QtFileFilter(const QString &filter) {
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // "*.*" only matches names with a dot on this system; every file is meant.
        if (parts[i + 1] == QLatin1String("*.*"))
            name.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
        else if (!name.contains('('))
            name += QStringLiteral(" (%1)").arg(parts[i + 1]);
        entries << name;
    }
    return entries.join(QLatin1String(";;"));
}

TDeckExportDesktop SystemDeckExportDesktop() {
    TDeckExportDesktop desktop;
    desktop.ChooseSaveFile = [](QWidget *parent, const QString &title, const QString &filter,
                                const QString &proposedPath, const QString &suffix) {
        QFileDialog dialog(parent, title, proposedPath, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(suffix);
        if (!proposedPath.isEmpty())
            dialog.selectFile(proposedPath);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    desktop.SetClipboardText = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    return desktop;
}

void RunDeckExport(TUiContext &context, const TDeckList &deck, QWidget *parent) {
    RunDeckExport(context, deck, parent, SystemDeckExportDesktop());
}

void RunDeckExport(TUiContext &context, const TDeckList &deck, QWidget *parent,
                   const TDeckExportDesktop &desktop) {
    {
        TfmDeckExport window(context, parent);
        if (!window.Execute())
            return;
    }
    const TdmConfiguration &config = context.Config();
    const int language = context.Language();
    // OCTGN refuses a deck with an empty card id: the player sees those cards first.
    if (config.Format == TExportFormat::efXmlOnline && !ConfirmOctgnEmptyIds(context, deck, parent))
        return;
    TDeckExportOptions options;
    options.Format = config.Format;
    options.Separator = config.TextSeparator;
    options.CustomSeparator = config.CustomSeparator;
    options.LongSetNames = config.ExportLongSetNames;
    options.Language = language;

    std::vector<std::string> lines;
    try {
        lines = BuildDeckExport(deck, options, config.AppFolder);
    } catch (const EExportError &e) {
        // The OCTGN conversion file is missing or unreadable: no dialog, nothing written.
        qCWarning(lcUiDeck, "The deck was not exported: %s", e.what());
        MessageDialog(e.Title, e.what(), mbOKOnly, TMsgDlgType::mtError, language);
        return;
    } catch (const std::exception &e) {
        qCWarning(lcUiDeck, "The deck was not exported: %s", e.what());
        MessageDialog(std::string(), e.what(), mbOKOnly, TMsgDlgType::mtError, language);
        return;
    }
    if (lines.empty())
        return;

    if (config.Destination == TExportDestination::edClipboard) {
        // The clipboard takes text: the lines as the card data holds them, each ending with
        // CR LF (the OCTGN deck too, its characters being the same).
        std::string text;
        for (const std::string &line : lines)
            text += line + "\r\n";
        if (desktop.SetClipboardText)
            desktop.SetClipboardText(ToQ(text));
        return;
    }

    if (!desktop.ChooseSaveFile)
        return;
    const QString title = context.QMsg(ExportTitleMessage(options.Format));
    const QString filter = QtFileFilter(context.QMsg(ExportFilterMessage(options.Format)));
    // The deck's file name with the format's extension, proposed in the deck's folder.
    QString proposed;
    if (!deck.FileName.empty()) {
        const QString deckFile = QFile::decodeName(deck.FileName.c_str());
        const QString name =
            QFile::decodeName(ExportDefaultFileName(deck.FileName, options.Format).c_str());
        proposed = QFileInfo(deckFile).absoluteDir().filePath(name);
    }
    const QString suffix = QString::fromLatin1(ExportFileExtension(options.Format).substr(1));
    const QString chosen = desktop.ChooseSaveFile(parent, title, filter, proposed, suffix);
    if (chosen.isEmpty())
        return;
    const std::string bytes = DeckExportBytes(lines, options.Format);
    try {
        WriteFileAtomic(QFile::encodeName(chosen).toStdString(), bytes);
    } catch (const std::exception &e) {
        // The text names the file (in the file system's encoding) and the system's reason.
        qCWarning(lcUiDeck, "The export was not written: %s", e.what());
        MessageDialog(FromQ(title), FromQ(QString::fromLocal8Bit(e.what())), mbOKOnly,
                      TMsgDlgType::mtError, language);
        return;
    }
    // The file read back with the reader of its format: the player learns what it lost.
    if (config.CardDatabase) {
        const auto conversion = LoadOctgnConversion(config.AppFolder);
        ShowExportReadBackReport(
            context, ReadBackExport(deck, bytes, options, *config.CardDatabase, conversion.get()),
            parent);
    }
}
