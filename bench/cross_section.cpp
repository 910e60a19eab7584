// Builds and renders generated cross sections of 4, 10 and 50 borings (20 layers each,
// fills between borings, parameter boxes on). The per-object cost of the build should
// stay flat as the section grows. Run: bench_cross_section (QT_QPA_PLATFORM=offscreen).
#include "bench/bench_support.h"
#include "base/AppPaths.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "base/ScriptedUi.h"
#include "sections/CrossSection.h"
#include "tests/sections/cross_generated.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace corvalis;

// One generated section per boring count, in its own folder.
void prepare(const QTemporaryDir& dir, int borings)
{
    const std::string folder = dir.path().toStdString() + "/";
    appPaths().setProgramFolder(folder);
    settings().LastFolder = folder;
    // The assembled program's fill patterns (build the program_folder target first).
    settings().FillFolder = std::string(CORVALIS_PROGRAM_DIR) + "/fills/";
    test::GeneratedCross g;
    g.borings = borings;
    if (!test::fillGeneratedCross(folder, g))
        std::abort();
}

void BM_CrossSectionBuild(benchmark::State& state)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    prepare(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tsectstart();
        benchmark::DoNotOptimize(mainCanvas().count());
    }
    const double objects = mainCanvas().count();
    state.counters["objects"] = objects;
    state.counters["us_per_object"] =
        benchmark::Counter(objects * static_cast<double>(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrossSectionBuild)->Arg(4)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CrossSectionRender(benchmark::State& state)
{
    ui::ScopedScriptedUi ui;
    QTemporaryDir dir;
    prepare(dir, static_cast<int>(state.range(0)));
    tsectstart();
    const auto& d = mainCanvas();
    // Letter landscape at 150 dpi.
    QImage page(1650, 1275, QImage::Format_RGB32);
    bench::renderPageEachIteration(state, d, page, 4.0, 37.5);
}
BENCHMARK(BM_CrossSectionRender)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return corvalis::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
