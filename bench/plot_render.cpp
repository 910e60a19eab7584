// Creates 100,000 mixed objects through the plot commands, and renders them onto a
// letter page at 300 dpi. Run: bench_plot_render (QT_QPA_PLATFORM=offscreen).
#include "bench/bench_support.h"
#include "base/AppPaths.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace corvalis;

constexpr int ObjectCount = 100000;

void prepareFillFolder(const QTemporaryDir& dir)
{
    const std::string folder = dir.path().toStdString() + "/";
    appPaths().setProgramFolder(folder);
    settings().FillFolder = folder;
    QImage tile(25, 25, QImage::Format_RGB32);
    tile.fill(Qt::white);
    for (int i = 0; i < 25; ++i)
        tile.setPixel(i, i, qRgb(0, 0, 0));
    tile.save(QString::fromStdString(folder + "GW_sc.bmp"), "BMP");
    tile.fill(Qt::black);
    tile.save(QString::fromStdString(folder + "F0_sc.bmp"), "BMP");
}

// Eleven objects a round: lines, a rectangle, a circle, texts, a number and fills,
// laid out over the page in rows.
void drawMixed(int objects)
{
    resetPlotState();
    NewDrawing();
    int width = 1;
    LT(width);
    long blue = 16711680;
    AP(6);
    for (int n = 0, i = 0; n < objects; n += 11, ++i) {
        const float x = 0.25f + 0.5f * static_cast<float>(i % 15);
        const float y = 10.5f - 0.4f * static_cast<float>((i / 15) % 25);
        Z(x + 0.25f, y + 0.25f);
        LR(0.4f);
        LD(0.3f);
        LL(0.4f);
        LU(0.3f);
        RE(0.2f, 0.1f);
        C(0.05f);
        A("Sand\\NClay");
        AN(static_cast<float>(i % 1000) / 10.0f);
        fillstate().CurrentFill = "GW_sc.bmp";
        boxpf(0.1f, -0.1f);
        if (i % 2 == 0) {
            LC(blue);
            boxpfc(0.1f, -0.2f, 255);
        } else {
            boxpfs(0.1f, -0.2f, 0.5f);
        }
    }
}

void BM_PlotCommands(benchmark::State& state)
{
    QTemporaryDir dir;
    prepareFillFolder(dir);
    for (auto _ : state) {
        drawMixed(ObjectCount);
        benchmark::DoNotOptimize(mainCanvas().count());
    }
    state.counters["objects"] = mainCanvas().count();
    state.SetItemsProcessed(state.iterations() * mainCanvas().count());
}
BENCHMARK(BM_PlotCommands)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RenderLetter300dpi(benchmark::State& state)
{
    QTemporaryDir dir;
    prepareFillFolder(dir);
    drawMixed(ObjectCount);
    const auto& d = mainCanvas();
    // Letter paper at 300 dpi; the drawable page sits inside a quarter-inch margin.
    QImage page(2550, 3300, QImage::Format_RGB32);
    bench::renderPageEachIteration(state, d, page, 2.0, 75);
}
BENCHMARK(BM_RenderLetter300dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return corvalis::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
