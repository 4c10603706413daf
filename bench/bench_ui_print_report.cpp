// The printout of a 1,000-line deck (24 pages): laying the lines out into pages, painting one
// page as the preview does (an A4 page at 100 % on a 96-dpi image), and writing the whole
// report as a PDF as "deck print" does. The preview must repaint a page well within a frame
// (16 ms).
#include "BenchUi.h"

#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uPrintReport.h"
#include "udmConfiguration.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;

struct TReportRun {
    TReportRun() {
        App = bench::NewOffscreenApp<QGuiApplication>();
        Folder = WithTrailingSeparator(Dir.path().toStdString());
        WriteCardListFile(Folder + "CardList.dat", bench::GenerateCardLines(kLines * 2));
        WriteFileAtomic(Folder + "Collection.txt", "");
        Config = std::make_unique<TdmConfiguration>(Folder, Host);
        Config->PrintWithID = true;
        int added = 0;
        for (TCardInfoItem *card : Config->CardDatabase->DeckCards) {
            if (added == kLines)
                break;
            Config->CurrentDeck->SetDeckQty(card, 1 + added % 3);
            ++added;
        }
    }
    std::unique_ptr<QGuiApplication> App;
    QTemporaryDir Dir;
    std::string Folder;
    IConfigurationHost Host;
    std::unique_ptr<TdmConfiguration> Config;
};

TReportRun &Run() {
    static TReportRun run;
    return run;
}

void BM_LayOutReport(benchmark::State &state) {
    TReportRun &run = Run();
    for (auto _ : state) {
        TDeckPrintReport report(*run.Config->CurrentDeck, *run.Config, 1);
        benchmark::DoNotOptimize(report.PageCount());
    }
}

void BM_PaintPreviewPage(benchmark::State &state) {
    TReportRun &run = Run();
    const TDeckPrintReport report(*run.Config->CurrentDeck, *run.Config, 1);
    const double perMm = 96 / 25.4;
    QImage page(int(210 * perMm), int(297 * perMm), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter p(&page);
        p.scale(perMm, perMm);
        report.PaintPage(p, 1);
    }
    state.counters["pages"] = report.PageCount();
}

void BM_WritePdf(benchmark::State &state) {
    TReportRun &run = Run();
    const TDeckPrintReport report(*run.Config->CurrentDeck, *run.Config, 1);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(1200);
            report.Render(writer);
        }
        state.counters["pdf_kib"] = double(buffer.size()) / 1024.0;
    }
}

} // namespace

BENCHMARK(BM_LayOutReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPreviewPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(3);
