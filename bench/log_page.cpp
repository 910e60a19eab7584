// Log pages built through the page driver (frame, header blocks, depth scale and every
// report part) and rendered into a PDF at the printer's resolution, beside the raw
// QPainter baseline: the same pages' primitives, recorded once, painted into a PDF of
// their own (raw_replay.h). Every page of every log is built; opening a log is not
// timed. Inputs: generated real-like logs, the shipped sample log and the .BOR files
// of --bor-dir. Run: bench_log_page [--bor-dir=DIR] (QT_QPA_PLATFORM=offscreen).
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "bench/raw_replay.h"
#include "bench/sample_boring.h"
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "document/DocumentState.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "tests/support/GeneratedLog.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace corvalis;

struct Input : bench::LogInput {
    std::vector<bench::PrimitivePage> pages; // recorded once
    bench::PictureStore pictures;
};

QTemporaryDir* scratch = nullptr;
ui::ScriptedUi* scripted = nullptr;
std::vector<std::unique_ptr<Input>> inputs;

void BM_LogPage(benchmark::State& state, Input* in)
{
    const QString pdf = scratch->path() + "/project.pdf", raw = scratch->path() + "/raw.pdf";
    bench::Comparison c("page", "raw", in->label + " (" + std::to_string(in->pages.size()) + " pages)");
    const size_t messages = scripted->messages.size();
    for (auto _ : state) {
        const auto project = [&] {
            bench::Times t;
            canvas::TextMeasures measures;
            auto out = std::make_unique<bench::PdfPages>(pdf);
            bench::eachLogPage(in->files, [&] {
                t += bench::measure([&] {
                    tborstart();
                    const canvas::Drawing& d = mainCanvas();
                    canvas::RenderOptions options;
                    options.measures = &measures;
                    options.source = QRectF(0, 0, d.pageExtentX(), d.pageExtentY());
                    options.target = bench::pageTarget(d, bench::PdfDpi);
                    canvas::render(d, out->page(bench::pagePaper(d)), options);
                });
            });
            return t += bench::measure([&] { out.reset(); });
        };
        state.SetIterationTime(
            c.roundTimed(project, [&] { return bench::measure([&] { bench::paintRawPdf(in->pages, raw); }); }));
    }
    c.finish(state);
    state.counters["objects"] = mainCanvas().count();
    state.counters["messages"] = static_cast<double>(scripted->messages.size() - messages);
}

// Records each input's pages as the project renders them.
void record(Input& in)
{
    canvas::TextMeasures measures;
    bench::eachLogPage(in.files, [&] {
        tborstart();
        canvas::RenderOptions options;
        options.measures = &measures;
        in.pages.push_back(bench::recordPage(mainCanvas(), options, bench::PdfDpi, in.pictures));
    });
}

bool prepare()
{
    // The sample's program folder (logo, fill patterns) serves every input.
    if (!bench::openSample(*scratch))
        return false;
    inputs.push_back(std::make_unique<Input>(Input{{"sample", {bench::Resources + "_bor1.bor"}}}));

    const std::vector<bench::LogInput> logs =
        bench::logInputs(scratch->path().toStdString(), bench::options().smoke ? 2 : 20, 3001);
    if (logs.empty())
        return false;
    for (const bench::LogInput& log : logs)
        inputs.push_back(std::make_unique<Input>(Input{log}));
    for (auto& in : inputs)
        record(*in);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    scratch = &dir;
    ui::ScriptedUi ui;
    scripted = &ui;
    ui::setUi(&ui);
    const int result = bench::runBenchmarks<QGuiApplication>(argc, argv, [] {
        if (!prepare()) {
            std::fprintf(stderr, "cannot open the logs\n");
            std::exit(1);
        }
        for (auto& in : inputs)
            benchmark::RegisterBenchmark(("BM_LogPage/" + in->label).c_str(), BM_LogPage, in.get())
                ->Apply(bench::asComparison);
    }, [] { inputs.clear(); });
    ui::setUi(nullptr);
    return result;
}
