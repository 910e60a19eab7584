// Batch Print of real-like boring logs into one PDF through the program's own command,
// beside the raw-QPainter baseline that paints exactly the same primitives (gathered
// once beforehand from the same pages, raw_replay.h) into a PDF of its own. Inputs:
// generated real-like logs (--logs=N, default 100), the .BOR files of --bor-dir, and the
// generated logs once more through the shown main window, with its real progress window
// and title. Also prints the pages and the sizes of both PDFs.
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

struct Batch : bench::LogInput {
    std::vector<bench::PrimitivePage> pages; // gathered from one batch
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

void BM_BatchPrint(benchmark::State& state, const Batch* b)
{
    PdfOnlyJob job;
    print::setPrintJob(&job);
    const std::string pdf = setting->data + "project.pdf", raw = setting->data + "raw.pdf";
    const size_t messages = setting->scripted.messages.size();
    bench::Comparison c("batch", "raw", b->label + " (" + std::to_string(b->files.size()) + " logs, "
                                            + std::to_string(b->pages.size()) + " pages)");
    for (auto _ : state)
        state.SetIterationTime(c.round([&] { runBatch(b->files, pdf); },
                                       [&] { bench::paintRawPdf(b->pages, QString::fromStdString(raw)); }));
    print::setPrintJob(nullptr);
    c.finish(state);
    report(state, *b, pdf, raw);
    state.counters["messages"] = double(setting->scripted.messages.size() - messages);
}

// The same batch chosen in the shown window, with the window's own progress window.
void BM_WindowBatchPrint(benchmark::State& state, const Batch* b)
{
    PdfOnlyJob job;
    print::setPrintJob(&job);
    WindowUi qt;
    qt.setParentWindow(setting->window.get());
    qt.files = b->files;
    qt.pdf = setting->data + "window.pdf";
    const std::string raw = setting->data + "raw.pdf";
    ui::setUi(&qt);
    setting->window->show();
    QApplication::processEvents();
    bench::Comparison c("window-batch", "raw", b->label + " (" + std::to_string(b->files.size()) + " logs)");
    for (auto _ : state)
        state.SetIterationTime(c.round(
            [&] {
                app::mnuBatchPrint_Click(*setting->window);
                QApplication::processEvents();
            },
            [&] { bench::paintRawPdf(b->pages, QString::fromStdString(raw)); }));
    setting->window->hide();
    ui::setUi(&setting->scripted);
    print::setPrintJob(nullptr);
    c.finish(state);
    report(state, *b, qt.pdf, raw);
    state.counters["messages"] = double(qt.messages.size());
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

// The primitives of every page of the batch, gathered once through the same command.
bool gather(Batch& b)
{
    PrimitiveJob job;
    print::setPrintJob(&job);
    runBatch(b.files, setting->data + "gathered.pdf");
    print::setPrintJob(nullptr);
    b.pages = std::move(job.pages);
    b.pictures = job.pictures.size();
    return !b.pages.empty();
}

std::vector<std::unique_ptr<Batch>> batches;

bool prepareBatches(int logCount)
{
    const std::vector<bench::LogInput> inputs = bench::logInputs(setting->data, logCount, 1001);
    if (inputs.empty())
        return false;
    for (const bench::LogInput& in : inputs)
        batches.push_back(std::make_unique<Batch>(Batch{in}));
    resetDocumentState();
    for (auto& b : batches)
        if (!gather(*b))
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
            benchmark::RegisterBenchmark(("BM_BatchPrint/" + b->label).c_str(), BM_BatchPrint, b.get())
                ->Apply(bench::asComparison);
        benchmark::RegisterBenchmark("BM_WindowBatchPrint/generated", BM_WindowBatchPrint, batches.front().get())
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
