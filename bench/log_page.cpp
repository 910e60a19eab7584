// Log pages built through the page driver (frame, header blocks, depth scale and every
// report part) and rendered into a PDF at the printer's resolution, beside the raw
// QPainter baseline: the same pages' primitives, recorded beforehand (untimed), painted
// into a PDF of their own (raw_replay.h). Every page of every log is built, as a print
// job builds them (the fill patterns looked up and the logo read once a job); opening
// a log is not timed. First sight: the program's caches emptied before the round and,
// for the generated input, logs written anew for every round; repeat: the logs of the
// round before, printed again. Inputs: generated real-like logs, the shipped sample log
// and the .BOR files of --bor-dir.
// Run: bench_log_page [--bor-dir=DIR] [--logs=N] (QT_QPA_PLATFORM=offscreen).
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "bench/raw_replay.h"
#include "bench/sample_boring.h"
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "document/DocumentState.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/Drawing.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace corvalis;

// An input: how to get the logs of a round (new ones for a first sight where they can
// be made), and the pages of the logs in hand, recorded.
struct Input {
    std::string label;
    std::function<std::vector<std::string>(int round)> logs;
    std::vector<std::string> files;
    std::vector<bench::PrimitivePage> pages;
    bench::PictureStore pictures;
};

QTemporaryDir* scratch = nullptr;
ui::ScriptedUi* scripted = nullptr;
int logCount = 20;
std::vector<std::unique_ptr<Input>> inputs;

// Records the pages of the input's logs as the project renders them.
void record(Input& in)
{
    in.pages.clear();
    in.pictures.clear();
    bench::eachLogPage(in.files, [&] {
        tborstart();
        in.pages.push_back(bench::recordPage(mainCanvas(), {}, bench::PdfDpi, in.pictures));
    });
}

void BM_LogPage(benchmark::State& state, Input* in)
{
    const QString pdf = scratch->path() + "/project.pdf", raw = scratch->path() + "/raw.pdf";
    in->files = in->logs(0);
    record(*in);
    if (in->pages.empty())
        return bench::fail(state, "no page of " + in->label + " could be built");
    bench::Comparison c("print", "raw", in->label + " (" + std::to_string(in->files.size()) + " logs, "
                                            + std::to_string(in->pages.size()) + " pages)");
    const size_t messages = scripted->messages.size();
    int round = 0;
    const auto oneRound = [&](bench::Sight sight) {
        if (sight == bench::Sight::First) {
            in->files = in->logs(++round);
            record(*in);
            bench::emptyCaches();
        }
        if (in->pages.empty())
            return;
        const auto project = [&] {
            bench::Times t;
            auto out = std::make_unique<bench::PdfPages>(pdf);
            const FillLookupScope fillLookups;
            const LogBuildScope logo;
            bench::eachLogPage(in->files, [&] {
                t += bench::measure([&] {
                    tborstart();
                    const canvas::Drawing& d = mainCanvas();
                    canvas::RenderOptions options;
                    options.source = QRectF(0, 0, d.pageExtentX(), d.pageExtentY());
                    options.target = bench::pageTarget(d, bench::PdfDpi);
                    canvas::render(d, out->page(bench::pagePaper(d)), options);
                });
            });
            return t += bench::measure([&] { out.reset(); });
        };
        c.roundTimed(project, [&] { return bench::measure([&] { bench::paintRawPdf(in->pages, raw); }); }, sight);
    };
    for (auto _ : state) {
        c.run(oneRound);
        state.SetIterationTime(c.seconds());
    }
    c.finish(state);
    state.counters["messages"] = static_cast<double>(scripted->messages.size() - messages);
    if (scripted->messages.size() > messages)
        c.note("messages shown: " + std::to_string(scripted->messages.size() - messages) + ", the first: "
               + scripted->messages[messages] + "\n");
}

bool prepare()
{
    // The sample's program folder (logo, fill patterns) serves every input.
    if (!bench::openSample(*scratch))
        return false;
    const std::string sample = bench::Resources + "_bor1.bor";
    inputs.push_back(std::make_unique<Input>(Input{"sample", [sample](int) { return std::vector<std::string>{sample}; }}));
    const std::string folder = scratch->path().toStdString();
    const int count = bench::options().smoke ? 2 : logCount;
    // Each round's logs in a folder of their own, from seeds no round used before.
    inputs.push_back(std::make_unique<Input>(Input{"generated", [folder, count](int round) {
        const std::string dir = folder + "/round" + std::to_string(round);
        std::filesystem::create_directories(dir);
        return test::writeRealLikeLogs(bench::Resources + "_bor1.bor", dir, count, 3001 + round * count);
    }}));
    if (!bench::options().borDir.empty()) {
        const std::vector<std::string> files = bench::borDirFiles();
        inputs.push_back(std::make_unique<Input>(Input{"bor-dir", [files](int) { return files; }}));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--logs=", 0) == 0)
            logCount = std::max(1, std::atoi(a.c_str() + 7));
        else
            argv[kept++] = argv[i];
    }
    QTemporaryDir dir;
    scratch = &dir;
    ui::ScriptedUi ui;
    scripted = &ui;
    ui::setUi(&ui);
    const int result = bench::runBenchmarks<QGuiApplication>(kept, argv, [] {
        if (!prepare()) {
            std::fprintf(stderr, "cannot open the sample log\n");
            std::exit(1);
        }
        for (auto& in : inputs)
            benchmark::RegisterBenchmark(("BM_LogPage/" + in->label).c_str(), BM_LogPage, in.get())
                ->Apply(bench::asComparison);
    }, [] { inputs.clear(); });
    ui::setUi(nullptr);
    return result;
}
