// Batch Print of real-like boring logs into one PDF through the program's own command,
// beside the raw-QPainter baseline that paints exactly the same primitives (gathered
// beforehand, untimed, from the same pages through the same command, raw_replay.h)
// into a PDF of their own. First sight: the program's caches emptied before the round
// and, for the generated logs, logs written anew for every round; repeat: the logs of
// the round before, printed again. Inputs: generated real-like logs (--logs=N, default
// 100), the .BOR files of --bor-dir, and the generated logs once more through the shown
// main window, with its real progress window and title. Also prints the pages and the
// sizes of both PDFs.
// Run: QT_QPA_PLATFORM=offscreen bench_batch_print [--logs=N] [--bor-dir=DIR]
#include "app/DrawArea.h"
#include "app/PrintCommands.h"
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "bench/raw_replay.h"
#include "bench/sample_boring.h"
#include "document/DocumentState.h"
#include "platform/print/QtPrintJob.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/support/GeneratedLog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace corvalis;

// A print job that keeps the primitives of every page instead of printing them: the
// pages and fill pictures of the real batch, placed as the PDF printer places them.
class PrimitiveJob : public print::PrintJob {
public:
    std::vector<bench::PrimitivePage> pages;
    bench::PictureStore pictures;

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
};

// The program folder, the main window and the scripted seam the batches run under.
struct Setting {
    QTemporaryDir dir;
    std::string data;
    ui::ScriptedUi scripted;
    std::unique_ptr<app::DrawArea> window;
};
Setting* setting = nullptr;

// An input: how to get the logs of a round (new ones for a first sight where they can
// be made), and the pages of the logs in hand, gathered.
struct Batch {
    std::string label;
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

double fileBytes(const std::string& path)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? 0.0 : double(n);
}

void report(benchmark::State& state, const Batch& b, const std::string& pdf, const std::string& raw)
{
    state.counters["pages"] = double(b.pages.size());
    state.counters["bytes"] = fileBytes(pdf);
    state.counters["raw_bytes"] = fileBytes(raw);
}

// The primitives of every page of the batch, gathered through the same command.
bool gather(Batch& b)
{
    ui::UserInterface& shown = ui::ui();
    ui::setUi(&setting->scripted);
    PrimitiveJob job;
    print::setPrintJob(&job);
    runBatch(b.files, setting->data + "gathered.pdf");
    print::setPrintJob(nullptr);
    ui::setUi(&shown);
    b.pages = std::move(job.pages);
    b.pictures = job.pictures.size();
    return !b.pages.empty();
}

// The logs of round `round` in hand and gathered; for a first sight with the caches
// emptied afterwards.
bool takeRound(Batch& b, int round, bench::Sight sight)
{
    if (sight == bench::Sight::First || b.files.empty()) {
        b.files = b.logs(round);
        if (b.files.empty() || !gather(b))
            return false;
    }
    if (sight == bench::Sight::First)
        bench::emptyCaches();
    return true;
}

// Rounds of a batch printed by `print` beside the raw replay of its pages; `prepare`
// (untimed) readies each round of a sight.
void compare(benchmark::State& state, Batch& b, bench::Comparison& c, const std::function<void()>& print,
             const std::function<void(bench::Sight)>& prepare = {})
{
    const std::string raw = setting->data + "raw.pdf";
    int round = 0;
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            if (!takeRound(b, ++round, sight))
                return bench::fail(state, "the logs of " + b.label + " could not be printed");
            if (prepare)
                prepare(sight);
            c.round(print, [&] { bench::paintRawPdf(b.pages, QString::fromStdString(raw)); }, sight);
        });
        state.SetIterationTime(c.seconds());
    }
}

void BM_BatchPrint(benchmark::State& state, Batch* b)
{
    PdfOnlyJob job;
    print::setPrintJob(&job);
    const std::string pdf = setting->data + "project.pdf";
    const size_t messages = setting->scripted.messages.size();
    bench::Comparison c("batch", "raw", b->label + " (" + std::to_string(b->files.size()) + " logs, "
                                            + std::to_string(b->pages.size()) + " pages)");
    compare(state, *b, c, [&] { runBatch(b->files, pdf); });
    print::setPrintJob(nullptr);
    c.finish(state);
    report(state, *b, pdf, setting->data + "raw.pdf");
    state.counters["messages"] = double(setting->scripted.messages.size() - messages);
}

// The same batch chosen in the shown window, with the window's own progress window:
// made anew for every first sight, as in a session's first batch.
void BM_WindowBatchPrint(benchmark::State& state, Batch* b)
{
    PdfOnlyJob job;
    print::setPrintJob(&job);
    std::unique_ptr<WindowUi> qt;
    std::vector<std::string> messages;
    const std::string pdf = setting->data + "window.pdf";
    const auto freshUi = [&] {
        if (qt)
            messages.insert(messages.end(), qt->messages.begin(), qt->messages.end());
        ui::setUi(&setting->scripted);
        qt = std::make_unique<WindowUi>();
        qt->setParentWindow(setting->window.get());
        qt->pdf = pdf;
        ui::setUi(qt.get());
    };
    freshUi();
    setting->window->show();
    QApplication::processEvents();
    bench::Comparison c("window-batch", "raw", b->label + " (" + std::to_string(b->files.size()) + " logs)");
    compare(state, *b, c, [&] {
        qt->files = b->files;
        app::mnuBatchPrint_Click(*setting->window);
        QApplication::processEvents();
    }, [&](bench::Sight sight) {
        if (sight == bench::Sight::First)
            freshUi();
    });
    freshUi();
    setting->window->hide();
    ui::setUi(&setting->scripted);
    qt.reset();
    print::setPrintJob(nullptr);
    c.finish(state);
    report(state, *b, pdf, setting->data + "raw.pdf");
    state.counters["messages"] = double(messages.size());
    if (!messages.empty())
        c.note("messages shown: " + std::to_string(messages.size()) + ", the first: " + messages.front() + "\n");
}

bool prepareSetting(Setting& s)
{
    if (bench::useProgramFolder(s.dir).empty())
        return false;
    s.data = s.dir.path().toStdString() + "/data/";
    std::filesystem::create_directories(s.data);
    ui::setUi(&s.scripted);
    s.window = std::make_unique<app::DrawArea>(std::string());
    s.window->resize(1000, 800);
    s.window->loadStep();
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
        return test::writeRealLikeLogs(bench::Resources + "_bor1.bor", dir, count, firstSeed + round * count);
    };
}

bool prepareBatches(int logCount)
{
    batches.push_back(std::make_unique<Batch>(Batch{"generated", generatedLogs("generated", logCount, 1001)}));
    if (!bench::options().borDir.empty()) {
        const std::vector<std::string> files = bench::borDirFiles();
        batches.push_back(std::make_unique<Batch>(Batch{"bor-dir", [files](int) { return files; }}));
    }
    batches.push_back(std::make_unique<Batch>(Batch{"window generated", generatedLogs("window", logCount, 500001)}));
    resetDocumentState();
    for (auto& b : batches)
        if (!takeRound(*b, 0, bench::Sight::Repeat))
            return false;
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
        else
            argv[kept++] = argv[i];
    }
    Setting s;
    setting = &s;
    const int result = bench::runBenchmarks<QApplication>(kept, argv, [logCount] {
        if (!prepareSetting(*setting) || !prepareBatches(bench::options().smoke ? 2 : logCount)) {
            std::fprintf(stderr, "cannot prepare the logs\n");
            std::exit(1);
        }
        for (const auto& b : batches)
            if (b->label.rfind("window", 0) == 0)
                benchmark::RegisterBenchmark("BM_WindowBatchPrint/generated", BM_WindowBatchPrint, b.get())
                    ->Apply(bench::asComparison);
            else
                benchmark::RegisterBenchmark(("BM_BatchPrint/" + b->label).c_str(), BM_BatchPrint, b.get())
                    ->Apply(bench::asComparison);
    }, [] {
        for (const auto& b : batches)
            std::printf("%s: %zu logs, %zu pages, %zu distinct pictures\n", b->label.c_str(), b->files.size(),
                        b->pages.size(), b->pictures);
        std::printf("messages shown: %zu\n", setting->scripted.messages.size());
        setting->window.reset();
        ui::setUi(nullptr);
    });
    return result;
}
