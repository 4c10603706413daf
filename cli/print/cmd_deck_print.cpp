// deck print FILE -o OUT.pdf: renders the deck's printout to a PDF file, one PDF page per
// page of the print preview, with the same layout (text stays selectable text). The file is
// written under a temporary name and renamed when complete.
//
// This command paints with Qt Gui, so it is built only with the windows, into the program
// "tomewright-print" to which tomewright-cli hands it; it runs without a display (Qt's
// offscreen platform unless QT_QPA_PLATFORM says otherwise).
#include "../CliData.h"
#include "../CmdDeck.h"

#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uPrintReport.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace cli {
namespace {

// The application object the painting needs, made once for the command.
QGuiApplication &PaintingApplication() {
    static int argc = 1;
    static char name[] = "tomewright-cli";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own notices (no runtime folder, font fallbacks) are not the command's output;
        // only its critical messages reach standard error.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

int RunPrint(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string out;
    if (!args.Take("-o", out))
        throw UsageError("deck print needs -o OUT.pdf");
    std::unique_ptr<TdmConfiguration> config;
    TDeckList deck(false);
    if (!LoadDeckArgument(ctx, args, config, deck))
        return ExitCode::kFailed;

    PaintingApplication();
    const TDeckPrintReport report(deck, *config, ctx.Language);
    const QByteArray bytes = report.PdfBytes(QStringLiteral("tomewright-cli"));
    if (bytes.isEmpty()) {
        PrintError("The PDF file could not be rendered.");
        return ExitCode::kFailed;
    }
    WriteFileAtomic(out, std::string_view(bytes.constData(), size_t(bytes.size())));
    return ExitCode::kOk;
}

DeckCommandRegistrar regPrint("print", RunPrint);

} // namespace
} // namespace cli
