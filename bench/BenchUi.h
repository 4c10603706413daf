// The shared set-up of the window benchmarks (bench_ui_*): the application object on the
// offscreen platform, a temporary installation with a generated card list and an empty
// collection, and the configuration, glyph cache and run context over it. Each benchmark
// derives its run from TUiRun and adds its window; the window goes before the context.
#pragma once

#include "BenchCards.h"

#include "app/uUiContext.h"
#include "uAppMethods.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace bench {

// One frame at 60 frames a second: what a change that repaints is judged against.
constexpr double kFrameSeconds = 0.016;

// The application object of a benchmark program (QApplication, or QGuiApplication where no
// widget is made), on the offscreen platform; made once per program.
template <class TApp> std::unique_ptr<TApp> NewOffscreenApp() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    return std::make_unique<TApp>(argc, argv);
}

class TUiRun {
  public:
    // cardLines generated card list lines; prepare, when given, writes more files into the
    // installation folder before the configuration reads it.
    explicit TUiRun(int cardLines, const std::function<void(const std::string &)> &prepare = {}) {
        App = NewOffscreenApp<QApplication>();
        Folder = WithTrailingSeparator(Dir.path().toStdString());
        WriteCardListFile(Folder + "CardList.dat", GenerateCardLines(cardLines));
        WriteFileAtomic(Folder + "Collection.txt", "");
        if (prepare)
            prepare(Folder);
        Bitmaps = std::make_unique<TBitmapCache>();
        Config = std::make_unique<TdmConfiguration>(Folder, Host);
        Context = std::make_unique<TUiContext>(*Config, *Bitmaps);
    }

    std::unique_ptr<QApplication> App;
    QTemporaryDir Dir;
    std::string Folder;
    IConfigurationHost Host;
    std::unique_ptr<TBitmapCache> Bitmaps;
    std::unique_ptr<TdmConfiguration> Config;
    std::unique_ptr<TUiContext> Context;
};

// The counters of a benchmark that times changes: milliseconds per change and the frames
// one change takes.
inline void ReportPerChange(benchmark::State &state, double seconds) {
    const double perChange = seconds / double(state.iterations());
    state.counters["ms_per_change"] = perChange * 1000;
    state.counters["frames"] = perChange / kFrameSeconds;
}

} // namespace bench
