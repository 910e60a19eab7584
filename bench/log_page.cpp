// Log pages built through the page driver (frame, header blocks, depth scale and every
// report part) and rendered into a PDF at the printer's resolution, beside two raw
// QPainter baselines: the same pages' primitives, recorded beforehand (untimed), painted
// into a PDF of their own (raw_replay.h), the texts drawn with drawText (raw) or as glyph
// runs shaped before the clock (glyph-runs). Every page of every log is built, as a print
// job builds them (the fill patterns looked up and the logo read once a job); opening
// a log is not timed. Each side runs in a process of its own, the program's with its
// heap settled as the program settles it. First sight: logs written anew (for the
// generated input), met with Qt's font and glyph caches cold; repeat: one set of logs,
// printed once untimed and again, timed. Every round checks that both PDFs hold every
// page and that every log opened. Inputs: generated real-like logs, the shipped sample
// log and the .BOR files of --bor-dir.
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
#include "platform/print/PageHeap.h"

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

// Records the pages of the logs as the program renders them; the logs that opened
// (the first that did not in *unopened).
size_t record(const std::vector<std::string>& files, std::vector<bench::PrimitivePage>& pages, std::string* unopened)
{
    bench::PictureStore pictures;
    pages.clear();
    unopened->clear();
    return bench::eachLogPage(
        files,
        [&] {
            tborstart();
            pages.push_back(bench::recordPage(mainCanvas(), {}, bench::PdfDpi, pictures));
        },
        unopened);
}

// The program: every page of the logs built and rendered into one PDF. Only building
// and rendering count, not opening the logs.
bench::Times printLogs(const std::vector<std::string>& files, const QString& pdf, size_t& opened,
                       std::string* unopened)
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
            // As a printed page: through the texts shaped and kept for the main canvas.
            options.textLayouts = &mainCanvasTexts();
            canvas::render(d, out->page(bench::pagePaper(d)), options);
        });
    }, unopened);
    return t += bench::measure([&] { out.reset(); });
}

// The sides of a round, each in a process of its own.
// print PROGRAM-FOLDER LIST PDF first|repeat: the logs named in LIST (one a line)
// printed into PDF, in a process whose heap is settled as the program's; for a repeat,
// printed once untimed before.
bench::SideResult printSide(const std::vector<std::string>& args)
{
    if (args.size() != 4)
        return {};
    print::settleHeapForPages();
    ui::ScriptedUi ui;
    ui::setUi(&ui);
    bench::useProgramFolderAt(args[0]);
    const std::vector<std::string> files = bench::readLines(args[1]);
    const QString pdf = QString::fromStdString(args[2]);
    size_t opened = 0;
    std::string unopened;
    if (args[3] == "repeat")
        printLogs(files, pdf, opened, &unopened);
    const size_t before = ui.messages.size();
    const bench::Times t = printLogs(files, pdf, opened, &unopened);
    ui::setUi(nullptr);
    if (opened != files.size()) {
        std::fprintf(stderr, "%zu of %zu logs could not be opened, the first %s\n", files.size() - opened,
                     files.size(), unopened.c_str());
        return {};
    }
    return {{t}, std::vector<std::string>(ui.messages.begin() + std::ptrdiff_t(before), ui.messages.end())};
}

void BM_LogPage(benchmark::State& state, Input* in)
{
    const std::string dir = scratch->path().toStdString();
    const std::string pdf = dir + "/project.pdf", rawPdf = dir + "/raw.pdf", glyphPdf = dir + "/glyphs.pdf";
    const std::string list = dir + "/logs.txt", saved = dir + "/pages.bin";
    const std::string repeatList = dir + "/repeat-logs.txt", repeatSaved = dir + "/repeat-pages.bin";
    std::string unopened;
    in->files = in->logs(0);
    if (record(in->files, in->pages, &unopened) != in->files.size() || in->pages.empty())
        return bench::fail(state, unopened + " of " + in->label + " could not be opened");
    if (!bench::writeLines(repeatList, in->files) || !bench::savePages(in->pages, QString::fromStdString(repeatSaved)))
        return bench::fail(state, "cannot write the logs and pages into " + dir);
    const std::string input =
        in->label + " (" + std::to_string(in->files.size()) + " logs, " + std::to_string(in->pages.size()) + " pages)";
    bench::Comparison raw("print", "raw", input), glyphs("print", "glyph-runs", input);
    std::vector<std::string> messages;
    int round = 0;
    std::vector<bench::PrimitivePage> pages;
    // A round whose output is short counts nothing and ends the runs.
    const auto oneRound = [&](bench::Sight sight) {
        const bool first = sight == bench::Sight::First;
        const std::vector<bench::PrimitivePage>* expected = &in->pages;
        if (first) {
            const std::vector<std::string> files = in->logs(++round);
            if (record(files, pages, &unopened) != files.size() || pages.empty())
                return bench::fail(state, unopened + " of " + in->label + " could not be opened");
            if (!bench::writeLines(list, files) || !bench::savePages(pages, QString::fromStdString(saved)))
                return bench::fail(state, "cannot write the round's logs and pages into " + dir);
            expected = &pages;
        }
        for (const std::string& f : {pdf, rawPdf, glyphPdf})
            std::filesystem::remove(f);
        const std::string sightWord = bench::sightName(sight);
        bench::SideResult p, r, g;
        raw.inTurn(sight, {[&] { p = bench::runSide("print", {programFolder, first ? list : repeatList, pdf, sightWord}); },
                           [&] { r = bench::runSide("raw", {first ? saved : repeatSaved, rawPdf, sightWord}); },
                           [&] {
                               g = bench::runSide("raw",
                                                  {first ? saved : repeatSaved, glyphPdf, sightWord, "program", "glyphs"});
                           }});
        if (p.times.empty() || r.times.empty() || g.times.empty())
            return bench::fail(state, std::string(p.times.empty()   ? "the program (or a log it opens)"
                                                  : r.times.empty() ? "the raw baseline"
                                                                    : "the glyph-run baseline")
                                          + " failed on " + in->label);
        for (const std::string& baseline : {rawPdf, glyphPdf})
            if (const std::string problem = bench::pdfProblem(pdf, baseline, expected->size()); !problem.empty())
                return bench::fail(state, problem + " (" + in->label + ", " + sightWord + " sight)");
        if (!first)
            messages = p.messages;
        raw.add(p.total(), r.total(), sight);
        glyphs.add(p.total(), g.total(), sight);
    };
    for (auto _ : state) {
        bench::Comparison::runTogether({&raw, &glyphs}, oneRound);
        state.SetIterationTime(raw.seconds());
    }
    state.counters["messages"] = static_cast<double>(messages.size());
    glyphs.note("messages shown: " + std::to_string(messages.size()) + " printing " + in->label
                + (messages.empty() ? std::string() : ", the first: " + messages.front()) + "\n");
    raw.finish(state);
    glyphs.finish(state);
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
