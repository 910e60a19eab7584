#pragma once
// What the benchmark programs share: a main() with a Qt application (offscreen unless
// the caller chose a platform) and the render-a-page loop.
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace corvalis::bench {

// Renders the drawing's page into `page` at 1/divisor of its 600-dpi units, `margin`
// pixels in from the top left, once per benchmark iteration.
inline void renderPageEachIteration(benchmark::State& state, const canvas::Drawing& d, QImage& page,
                                    double divisor, double margin)
{
    canvas::RenderOptions options;
    options.source = QRectF(0, 0, d.pageExtentX(), d.pageExtentY());
    options.target = QRectF(margin, margin, d.pageExtentX() / divisor, d.pageExtentY() / divisor);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        canvas::render(d, painter, options);
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
    }
    state.counters["objects"] = d.count();
}

// Runs the registered benchmarks inside an application of type App.
template <class App>
int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace corvalis::bench
