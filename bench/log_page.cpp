// Log pages built through the page driver (frame, header blocks, depth scale and every
// report part) and rendered into a PDF at the printer's resolution, beside the raw
// QPainter baseline: the same pages' primitives, recorded beforehand (untimed), painted
// into a PDF of their own (raw_replay.h). Every page of every log is built, as a print
// job builds them (the fill patterns looked up and the logo read once a job); opening
// a log is not timed. First sight: logs written anew (for the generated input) and each
// side run in a process of its own, whose Qt font and glyph caches are cold; repeat:
// one set of logs, printed once untimed and then again in every round. Every round
// checks that both PDFs hold every page and every log opened. Inputs: generated
// real-like logs, the shipped sample log and the .BOR files of --bor-dir.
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
// be made); the repeat rounds' logs and their pages, recorded.
struct Input {
    std::string label;
    std::function<std::vector<std::string>(int round)> logs;
    std::vector<std::string> files;
    std::vector<bench::PrimitivePage> pages;
};

QTemporaryDir* scratch = nullptr;
ui::ScriptedUi* scripted = nullptr;
std::string programFolder;
int logCount = 20;
std::vector<std::unique_ptr<Input>> inputs;

// Records the pages of the logs as the program renders them; the logs that opened.
size_t record(const std::vector<std::string>& files, std::vector<bench::PrimitivePage>& pages)
{
    bench::PictureStore pictures;
    pages.clear();
    return bench::eachLogPage(files, [&] {
        tborstart();
        pages.push_back(bench::recordPage(mainCanvas(), {}, bench::PdfDpi, pictures));
    });
}

// The program: every page of the logs built and rendered into one PDF. Only building
// and rendering count, not opening the logs.
bench::Times printLogs(const std::vector<std::string>& files, const QString& pdf, size_t& opened)
{
    bench::Times t;
    auto out = std::make_unique<bench::PdfPages>(pdf);
    const FillLookupScope fillLookups;
    const LogBuildScope logo;
    opened = bench::eachLogPage(files, [&] {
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
}

bench::Times paintRaw(const std::vector<bench::PrimitivePage>& pages, const QString& pdf)
{
    return bench::measure([&] { bench::paintRawPdf(pages, pdf); });
}

// The sides of a first-sight round, each in a process of its own.
// print PROGRAM-FOLDER LIST PDF: the logs named in LIST (one a line) printed into PDF.
bench::SideResult printSide(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return {};
    ui::ScriptedUi ui;
    ui::setUi(&ui);
    bench::useProgramFolderAt(args[0]);
    const std::vector<std::string> files = bench::readLines(args[1]);
    size_t opened = 0;
    const bench::Times t = printLogs(files, QString::fromStdString(args[2]), opened);
    ui::setUi(nullptr);
    if (opened != files.size()) {
        std::fprintf(stderr, "%zu of %zu logs could not be opened\n", files.size() - opened, files.size());
        return {};
    }
    return {{t}, ui.messages};
}

void BM_LogPage(benchmark::State& state, Input* in)
{
    const std::string dir = scratch->path().toStdString();
    const std::string pdf = dir + "/project.pdf", raw = dir + "/raw.pdf";
    const std::string list = dir + "/logs.txt", saved = dir + "/pages.bin";
    in->files = in->logs(0);
    if (record(in->files, in->pages) != in->files.size() || in->pages.empty())
        return bench::fail(state, "a log of " + in->label + " could not be opened");
    bench::Comparison c("print", "raw", in->label + " (" + std::to_string(in->files.size()) + " logs, "
                                            + std::to_string(in->pages.size()) + " pages)");
    // The repeat rounds' logs printed once by both sides: what a first time keeps.
    const size_t before = scripted->messages.size();
    size_t opened = 0;
    printLogs(in->files, QString::fromStdString(pdf), opened);
    paintRaw(in->pages, QString::fromStdString(raw));
    const std::vector<std::string> messages(scripted->messages.begin() + std::ptrdiff_t(before), scripted->messages.end());

    int round = 0;
    std::vector<bench::PrimitivePage> pages;
    // A round whose output is short counts nothing and ends the runs.
    const auto oneRound = [&](bench::Sight sight) {
        std::function<bench::Times()> program, baseline;
        const std::vector<bench::PrimitivePage>* expected = &in->pages;
        size_t logs = in->files.size();
        if (sight == bench::Sight::First) {
            const std::vector<std::string> files = in->logs(++round);
            if (record(files, pages) != files.size() || pages.empty())
                return bench::fail(state, "a log of " + in->label + " could not be opened");
            if (!bench::writeLines(list, files) || !bench::savePages(pages, QString::fromStdString(saved)))
                return bench::fail(state, "cannot write the round's logs and pages into " + dir);
            expected = &pages;
            logs = files.size();
            program = [&] {
                const bench::SideResult r = bench::runSide("print", {programFolder, list, pdf});
                opened = r.times.empty() ? 0 : logs;
                return r.total();
            };
            baseline = [&] { return bench::runSide("raw", {saved, raw}).total(); };
        } else {
            program = [&] { return printLogs(in->files, QString::fromStdString(pdf), opened); };
            baseline = [&] { return paintRaw(in->pages, QString::fromStdString(raw)); };
        }
        std::filesystem::remove(pdf);
        std::filesystem::remove(raw);
        bench::Times p, b;
        if (c.projectFirst(sight)) {
            p = program();
            b = baseline();
        } else {
            b = baseline();
            p = program();
        }
        const std::string problem = opened != logs ? "a log could not be opened or the program failed"
                                                   : bench::pdfProblem(pdf, raw, expected->size());
        if (!problem.empty())
            return bench::fail(state, problem + " (" + in->label + ", " + bench::sightName(sight) + " sight)");
        c.add(p, b, sight);
    };
    for (auto _ : state) {
        c.run(oneRound);
        state.SetIterationTime(c.seconds());
    }
    state.counters["messages"] = static_cast<double>(messages.size());
    c.note("messages shown: " + std::to_string(messages.size()) + " printing " + in->label
           + (messages.empty() ? std::string() : ", the first: " + messages.front()) + "\n");
    c.finish(state);
}

bool prepare()
{
    // The sample's program folder (logo, fill patterns) serves every input.
    programFolder = bench::useProgramFolder(*scratch);
    if (programFolder.empty() || !bench::openLog(bench::Resources + "_bor1.bor"))
        return false;
    const std::string sample = bench::Resources + "_bor1.bor";
    inputs.push_back(std::make_unique<Input>(Input{"sample", [sample](int) { return std::vector<std::string>{sample}; }}));
    const std::string folder = scratch->path().toStdString();
    const int count = bench::options().smoke ? 2 : logCount;
    // Each round's logs in a folder of their own, from seeds no round used before.
    inputs.push_back(std::make_unique<Input>(Input{"generated", [folder, count](int round) {
        const std::string dir = folder + "/round" + std::to_string(round);
        std::filesystem::create_directories(dir);
        ui::ScopedScriptedUi quiet;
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
    bench::sides()["print"] = printSide;
    bench::sides()["raw"] = bench::rawPdfSide;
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
