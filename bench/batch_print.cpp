// Batch Print of real-like boring logs into one PDF through the program's own command,
// beside two raw-QPainter baselines that paint exactly the same primitives (gathered
// beforehand, untimed, from the same pages through the same command, raw_replay.h)
// into a PDF of their own: one drawing each text with drawText (raw), one painting the
// same texts as glyph runs shaped before its clock (glyph-runs), the least the job
// needs. The window's batch is held to goals against the glyph runs: 1.3x at first
// sight, 1.2x repeated (reported, not enforced). Every round runs each side in a process of its own: first
// sight a process that meets the logs (written anew, for the generated input) with Qt's
// font and glyph caches cold; repeat a process that has printed the same logs once,
// untimed, and prints them again. Both processes settle their heap as the program does
// at start (--heap=glibc leaves glibc's own settings in both, to measure without). Inputs: generated real-like logs
// (--logs=N, default 100) and the .BOR files of --bor-dir, each once more through the
// shown main window, with its real progress window and title. Every
// round checks that the program's PDF holds the baseline's pages and that every log
// was printed; the messages the program showed are counted.
// --progress=frozen gives the window's progress window no events during the batch, as
// before it was shown (to measure what showing it costs).
// Run: QT_QPA_PLATFORM=offscreen bench_batch_print [--logs=N] [--bor-dir=DIR] [--heap=glibc]
//      [--progress=frozen]
#include "app/DrawArea.h"
#include "app/PrintCommands.h"
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "bench/raw_replay.h"
#include "bench/sample_boring.h"
#include "document/DocumentState.h"
#include "platform/print/PageHeap.h"
#include "platform/print/QtPrintJob.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/support/GeneratedLog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace corvalis;

// A print job that keeps the primitives of every page instead of printing them: the
// pages and fill pictures of the real batch, placed as the PDF printer places them,
// and the documents they came from.
class PrimitiveJob : public print::PrintJob {
public:
    std::vector<bench::PrimitivePage> pages;
    bench::PictureStore pictures;
    std::set<std::string> documents;

    void setJobSetting(int) override {}
    bool showPrinterSetup() override { return true; }
    QSizeF setupPaper() const override { return paper_; }
    bool hasPrinter() const override { return false; }
    bool showPrintDialog() override { return true; }
    void setOutputFile(const std::string&) override {}
    void setPaperSize(double w, double h) override { paper_ = QSizeF(w, h); }
    void setOrientation(print::Orientation o) override { orientation_ = o; }
    print::Orientation orientation() const override { return orientation_; }
    std::string printerDeviceName() const override { return "PDF"; }
    void setDocumentName(const std::string&) override {}
    void beginPrintJob() override
    {
        open_ = true;
        dropJobPictures();
    }
    void newPage() override
    {
        if (!open_)
            beginPrintJob();
    }
    double printableWidth() const override { return paper_.width() - 0.5; }
    double printableHeight() const override { return paper_.height() - 0.5; }
    void renderPage(const canvas::Drawing& d, const canvas::RenderOptions& options) override
    {
        pages.push_back(bench::recordPage(d, options, bench::PdfDpi, pictures));
        documents.insert(docstate().DataFilePath);
    }
    void endPrintJob() override
    {
        open_ = false;
        dropJobPictures();
    }
    void abortPrintJob() override { endPrintJob(); }
    bool jobOpen() const override { return open_; }

private:
    QSizeF paper_{8.5, 11};
    print::Orientation orientation_ = print::Orientation::Portrait;
    bool open_ = false;
};

// A PDF printer on any machine: the batch goes straight to the file.
class PdfOnlyJob : public print::QtPrintJob {
public:
    bool hasPrinter() const override { return false; }
};

// The window's own seam, with its real progress window, but the file dialogs answered
// and the message boxes recorded instead of waiting for a click.
class WindowUi : public ui::QtUi {
public:
    std::vector<std::string> files;
    std::string pdf;
    std::vector<std::string> messages;

    std::vector<std::string> openFiles(const ui::FileDialogRequest&) override { return files; }
    std::optional<std::string> saveFile(const ui::FileDialogRequest&) override { return pdf; }
    ui::Answer message(const std::string& text, ui::Buttons, ui::Icon, const std::string&) override
    {
        messages.push_back(text);
        return ui::Answer::Ok;
    }
    // The batch's closing list of what its pages cannot print, recorded as one message.
    void report(const std::string& headline, const std::vector<std::string>& details, const std::string& title) override
    {
        ui::UserInterface::report(headline, details, title);
    }
    // --progress=frozen: the progress window as it was before it was given its events
    // during a batch (never mapped, no Cancel), to measure what showing it costs.
    bool frozen = false;
    void progressShowCancellable(const std::string& label, ui::ProgressStart start) override
    {
        frozen ? progressShow() : ui::QtUi::progressShowCancellable(label, start);
    }
    bool progressStep(int percent) override { return frozen ? true : ui::QtUi::progressStep(percent); }
};

// The program folder, the main window and the scripted seam the batches run under.
struct Setting {
    QTemporaryDir dir;
    std::string program;
    std::string data;
    ui::ScriptedUi scripted;
    std::unique_ptr<app::DrawArea> window;
};
Setting* setting = nullptr;

// The main window over the program folder, as the program makes it at start.
void makeWindow(Setting& s)
{
    ui::setUi(&s.scripted);
    s.window = std::make_unique<app::DrawArea>(std::string());
    s.window->resize(1000, 800);
    s.window->loadStep();
}

// An input: how to get the logs of a round (new ones for a first sight where they can
// be made), and the repeat rounds' logs and pages.
struct Batch {
    std::string label;
    bool window = false;
    std::function<std::vector<std::string>(int round)> logs;
    std::vector<std::string> files;
    std::vector<bench::PrimitivePage> pages;
    size_t pictures = 0;
};

void runBatch(const std::vector<std::string>& files, const std::string& pdf)
{
    setting->scripted.openAnswers.push_back(files);
    setting->scripted.saveAnswers.push_back(pdf);
    app::mnuBatchPrint_Click(*setting->window);
}

// The primitives of every page of the logs, gathered through the same command; false
// when a log printed no page. The print job installed before is put back.
bool gather(const std::vector<std::string>& files, std::vector<bench::PrimitivePage>& pages, size_t* pictures = nullptr)
{
    ui::UserInterface& shown = ui::ui();
    print::PrintJob& installed = print::printJob();
    ui::setUi(&setting->scripted);
    PrimitiveJob job;
    print::setPrintJob(&job);
    runBatch(files, setting->data + "gathered.pdf");
    print::setPrintJob(&installed);
    ui::setUi(&shown);
    pages = std::move(job.pages);
    if (pictures)
        *pictures = job.pictures.size();
    return !pages.empty() && job.documents.size() == files.size();
}

// The program's side: batch PROGRAM-FOLDER LIST PDF plain|window|frozen first|repeat HEAP.
// The logs named in LIST (one a line) printed into PDF by Batch Print, through the
// scripted seam (plain) or the shown window's own (window; frozen: its progress window
// given no events); for a repeat, printed once untimed before. HEAP "glibc" leaves the
// allocator as glibc sets it.
bench::SideResult batchSide(const std::vector<std::string>& args)
{
    if (args.size() != 6)
        return {};
    if (args[5] != "glibc")
        print::settleHeapForPages();
    Setting s;
    setting = &s;
    bench::useProgramFolderAt(args[0]);
    s.data = s.dir.path().toStdString() + "/";
    makeWindow(s);
    PdfOnlyJob job;
    print::setPrintJob(&job);
    const std::vector<std::string> files = bench::readLines(args[1]);
    const std::string& pdf = args[2];
    std::unique_ptr<WindowUi> qt;
    std::function<void()> print = [&] { runBatch(files, pdf); };
    if (args[3] == "window" || args[3] == "frozen") {
        qt = std::make_unique<WindowUi>();
        qt->frozen = args[3] == "frozen";
        qt->setParentWindow(s.window.get());
        qt->files = files;
        qt->pdf = pdf;
        ui::setUi(qt.get());
        s.window->show();
        QApplication::processEvents();
        print = [&] {
            app::mnuBatchPrint_Click(*s.window);
            QApplication::processEvents();
        };
    }
    if (args[4] == "repeat")
        print();
    const size_t before = qt ? qt->messages.size() : s.scripted.messages.size();
    const bench::Times t = bench::measure(print);
    const std::vector<std::string>& all = qt ? qt->messages : s.scripted.messages;
    bench::SideResult result{{t}, std::vector<std::string>(all.begin() + std::ptrdiff_t(before), all.end())};
    ui::setUi(&s.scripted);
    print::setPrintJob(nullptr);
    s.window.reset();
    qt.reset();
    ui::setUi(nullptr);
    setting = nullptr;
    return result;
}

std::string heap = "program";
std::string progress = "shown";

// Rounds of a batch printed by the program beside the two replays of its pages.
void compare(benchmark::State& state, Batch& b, bench::Comparison& raw, bench::Comparison& glyphs,
             std::vector<std::string>& messages)
{
    const std::string pdf = setting->data + "program.pdf", rawPdf = setting->data + "raw.pdf",
                      glyphPdf = setting->data + "glyphs.pdf";
    const std::string list = setting->data + "logs.txt", saved = setting->data + "pages.bin";
    const std::string repeatList = setting->data + "repeat-logs.txt", repeatSaved = setting->data + "repeat-pages.bin";
    if (!bench::writeLines(repeatList, b.files) || !bench::savePages(b.pages, QString::fromStdString(repeatSaved)))
        return bench::fail(state, "cannot write the logs and pages of " + b.label);
    int round = 0;
    std::vector<bench::PrimitivePage> pages;
    for (auto _ : state) {
        bench::Comparison::runTogether({&raw, &glyphs}, [&](bench::Sight sight) {
            const bool first = sight == bench::Sight::First;
            const std::vector<bench::PrimitivePage>* expected = &b.pages;
            if (first) {
                const std::vector<std::string> files = b.logs(++round);
                if (!gather(files, pages))
                    return bench::fail(state, "a log of " + b.label + " printed no page");
                if (!bench::writeLines(list, files) || !bench::savePages(pages, QString::fromStdString(saved)))
                    return bench::fail(state, "cannot write the logs and pages of " + b.label);
                expected = &pages;
            }
            for (const std::string& f : {pdf, rawPdf, glyphPdf})
                std::filesystem::remove(f);
            const std::string sightWord = bench::sightName(sight);
            bench::SideResult p, r, g;
            raw.inTurn(sight, {[&] {
                                   p = bench::runSide("batch", {setting->program, first ? list : repeatList, pdf,
                                                                !b.window                ? "plain"
                                                                : progress == "frozen" ? "frozen"
                                                                                       : "window",
                                                                sightWord, heap});
                               },
                               [&] { r = bench::runSide("raw", {first ? saved : repeatSaved, rawPdf, sightWord, heap}); },
                               [&] {
                                   g = bench::runSide("raw", {first ? saved : repeatSaved, glyphPdf, sightWord, heap,
                                                              "glyphs"});
                               }});
            if (p.times.empty() || r.times.empty() || g.times.empty())
                return bench::fail(state, std::string(p.times.empty()   ? "the program"
                                                      : r.times.empty() ? "the raw baseline"
                                                                        : "the glyph-run baseline")
                                              + " failed on " + b.label);
            for (const std::string& baseline : {rawPdf, glyphPdf})
                if (const std::string problem = bench::pdfProblem(pdf, baseline, expected->size()); !problem.empty())
                    return bench::fail(state, problem + " (" + b.label + ", " + sightWord + " sight)");
            if (!first)
                messages = p.messages;
            raw.add(p.total(), r.total(), sight);
            glyphs.add(p.total(), g.total(), sight);
        });
        state.SetIterationTime(raw.seconds());
    }
}

// A message as the note quotes it: its first 160 characters.
std::string excerpt(const std::string& message)
{
    return message.size() <= 160 ? message : message.substr(0, 160) + "...";
}

void BM_BatchPrint(benchmark::State& state, Batch* b)
{
    const std::string project = b->window ? "window-batch" : "batch";
    const std::string input = b->label + " (" + std::to_string(b->files.size()) + " logs, "
                              + std::to_string(b->pages.size()) + " pages" + (heap == "glibc" ? ", glibc's heap" : "")
                              + (b->window && progress == "frozen" ? ", progress window frozen" : "") + ")";
    bench::Comparison raw(project, "raw", input), glyphs(project, "glyph-runs", input);
    std::vector<std::string> messages;
    compare(state, *b, raw, glyphs, messages);
    state.counters["pages"] = double(b->pages.size());
    state.counters["messages"] = double(messages.size());
    glyphs.note("messages shown: " + std::to_string(messages.size()) + " printing " + b->label
                + (messages.empty() ? std::string() : ", the first: " + excerpt(messages.front())) + "\n");
    if (b->window)
        for (const auto& [sight, limit] : {std::pair{bench::Sight::First, 1.3}, std::pair{bench::Sight::Repeat, 1.2}}) {
            if (glyphs.rounds(sight) == 0)
                continue;
            char line[200];
            std::snprintf(line, sizeof line, "goal %s-%s/glyph-runs at most %.2fx: %.2fx, %s (cpu %.2fx)\n",
                          bench::sightName(sight), project.c_str(), limit, glyphs.ratio(sight),
                          glyphs.ratio(sight) <= limit ? "met" : "above", glyphs.cpuRatio(sight));
            glyphs.note(line);
        }
    raw.finish(state);
    glyphs.finish(state);
}

bool prepareSetting(Setting& s)
{
    s.program = bench::useProgramFolder(s.dir);
    if (s.program.empty())
        return false;
    s.data = s.dir.path().toStdString() + "/data/";
    std::filesystem::create_directories(s.data);
    makeWindow(s);
    return true;
}

std::vector<std::unique_ptr<Batch>> batches;

// Generated logs: each round's in a folder of their own, from seeds no round used before.
std::function<std::vector<std::string>(int)> generatedLogs(const std::string& name, int count, int firstSeed)
{
    const std::string folder = setting->data + name;
    return [folder, count, firstSeed](int round) {
        const std::string dir = folder + "/round" + std::to_string(round);
        std::filesystem::create_directories(dir);
        ui::ScopedScriptedUi quiet;
        return test::writeRealLikeLogs(bench::Resources + "_bor1.bor", dir, count, firstSeed + round * count);
    };
}

bool prepareBatches(int logCount)
{
    batches.push_back(std::make_unique<Batch>(Batch{"generated", false, generatedLogs("generated", logCount, 1001)}));
    if (!bench::options().borDir.empty()) {
        const std::vector<std::string> files = bench::borDirFiles();
        batches.push_back(std::make_unique<Batch>(Batch{"bor-dir", false, [files](int) { return files; }}));
    }
    batches.push_back(
        std::make_unique<Batch>(Batch{"window generated", true, generatedLogs("window", logCount, 500001)}));
    if (!bench::options().borDir.empty()) {
        const std::vector<std::string> files = bench::borDirFiles();
        batches.push_back(std::make_unique<Batch>(Batch{"window bor-dir", true, [files](int) { return files; }}));
    }
    resetDocumentState();
    for (auto& b : batches) {
        b->files = b->logs(0);
        if (b->files.empty() || !gather(b->files, b->pages, &b->pictures)) {
            std::fprintf(stderr, "a log of %s printed no page\n", b->label.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int logCount = 100;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--logs=", 0) == 0)
            logCount = std::max(1, std::stoi(a.substr(7)));
        else if (a.rfind("--heap=", 0) == 0)
            heap = a.substr(7);
        else if (a.rfind("--progress=", 0) == 0)
            progress = a.substr(11);
        else
            argv[kept++] = argv[i];
    }
    bench::sides()["batch"] = batchSide;
    bench::sides()["raw"] = bench::rawPdfSide;
    std::unique_ptr<Setting> s;
    const int result = bench::runBenchmarks<QApplication>(kept, argv, [&s, logCount] {
        s = std::make_unique<Setting>();
        setting = s.get();
        if (!prepareSetting(*setting) || !prepareBatches(bench::options().smoke ? 2 : logCount)) {
            std::fprintf(stderr, "cannot prepare the logs\n");
            std::exit(1);
        }
        for (const auto& b : batches)
            benchmark::RegisterBenchmark(
                ((b->window ? "BM_WindowBatchPrint/" : "BM_BatchPrint/") + b->label).c_str(), BM_BatchPrint, b.get())
                ->Apply(bench::asComparison);
    }, [&s] {
        for (const auto& b : batches)
            std::printf("%s: %zu logs, %zu pages, %zu distinct pictures\n", b->label.c_str(), b->files.size(),
                        b->pages.size(), b->pictures);
        if (s)
            s->window.reset();
        ui::setUi(nullptr);
    });
    return result;
}
