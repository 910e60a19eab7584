// Pages made through the plot commands and rendered onto a letter page at 300 dpi,
// beside the raw-QPainter baseline: the same pages' primitives, recorded once, painted
// onto the same picture (raw_replay.h). Inputs: 100,000 mixed objects (lines, boxes,
// circles, texts, numbers and fills), and the log pages of the .BOR files of --bor-dir.
// First sight: the program's caches emptied before the round; repeat: the same again.
// Run: bench_plot_render [--bor-dir=DIR] (QT_QPA_PLATFORM=offscreen).
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "bench/raw_replay.h"
#include "bench/sample_boring.h"
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/Drawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace corvalis;

constexpr int Dpi = 300;

QTemporaryDir* scratch = nullptr;

// Eleven objects a round: lines, a rectangle, a circle, texts, a number and fills,
// laid out over the page in rows; the fills are looked up once, as a page driver does.
void drawMixed(int objects)
{
    const FillLookupScope fillLookups;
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
        Alines({"Sand", "Clay"});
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

// A letter page at 300 dpi; every page is drawn at its own size from the top left.
QImage& picture()
{
    static QImage page(2550, 3300, QImage::Format_RGB32);
    return page;
}

void renderProject()
{
    bench::renderPage(mainCanvas(), picture(), 600.0 / Dpi, 0);
}

void paintRaw(const bench::PrimitivePage& page)
{
    QImage& out = picture();
    out.fill(Qt::white);
    QPainter painter(&out);
    bench::replayPage(page, painter);
}

void BM_MixedObjects(benchmark::State& state)
{
    const int objects = bench::options().smoke ? 1100 : 100000;
    drawMixed(objects);
    bench::PictureStore pictures;
    const bench::PrimitivePage recorded = bench::recordPage(mainCanvas(), {}, Dpi, pictures);
    bench::Comparison c("plot+render", "raw", std::to_string(objects) + " objects");
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            if (sight == bench::Sight::First)
                bench::emptyCaches();
            c.round(
                [&] {
                    drawMixed(objects);
                    renderProject();
                },
                [&] { paintRaw(recorded); }, sight);
        });
        state.SetIterationTime(c.seconds());
    }
    c.finish(state);
    state.counters["objects"] = mainCanvas().count();
}

// Every page of the folder's logs: built, then rendered.
void BM_LogPages(benchmark::State& state)
{
    ui::ScopedScriptedUi ui;
    const std::vector<std::string> files = bench::borDirFiles();
    bench::PictureStore pictures;
    std::vector<bench::PrimitivePage> recorded;
    bench::eachLogPage(files, [&] {
        tborstart();
        recorded.push_back(bench::recordPage(mainCanvas(), {}, Dpi, pictures));
    });
    if (recorded.empty())
        return bench::fail(state, "no page of the folder's logs could be built");
    bench::Comparison c("plot+render", "raw", "bor-dir (" + std::to_string(recorded.size()) + " pages)");
    const auto project = [&] {
        bench::Times t;
        bench::eachLogPage(files, [&] {
            t += bench::measure([] {
                tborstart();
                renderProject();
            });
        });
        return t;
    };
    const auto raw = [&] {
        return bench::measure([&] {
            for (const bench::PrimitivePage& page : recorded)
                paintRaw(page);
        });
    };
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            if (sight == bench::Sight::First)
                bench::emptyCaches();
            c.roundTimed(project, raw, sight);
        });
        state.SetIterationTime(c.seconds());
    }
    c.finish(state);
    state.counters["messages"] = static_cast<double>(ui->messages.size());
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    scratch = &dir;
    return bench::runBenchmarks<QGuiApplication>(argc, argv, [] {
        bench::requireProgramFolder(*scratch);
        benchmark::RegisterBenchmark("BM_MixedObjects", BM_MixedObjects)->Apply(bench::asComparison);
        if (!bench::options().borDir.empty())
            benchmark::RegisterBenchmark("BM_LogPages/bor-dir", BM_LogPages)->Apply(bench::asComparison);
    });
}
