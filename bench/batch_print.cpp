// Batch Print of 100 generated multi-page logs (on the sample boring) into one PDF
// through the program's own command, beside a raw-QPainter baseline that paints exactly the same primitives
// (pens, brushes, paths, texts and images, gathered once beforehand from the same
// pages) onto a QPdfWriter. Prints seconds (wall and processor), pages, bytes and
// the ratios project/raw.
// Run: QT_QPA_PLATFORM=offscreen bench_batch_print [--logs=N]
#include "app/DrawArea.h"
#include "app/PrintCommands.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/print/QtPrintJob.h"
#include "base/ScriptedUi.h"
#include "tests/support/GeneratedLog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <vector>

namespace {

using namespace corvalis;

constexpr int Dpi = 1200; // the PDF printer's resolution
const QMarginsF Margins(0.25, 0.25, 0.25, 0.25);

// ---- The primitives of a page, as the renderer hands them to a paint engine.

struct Primitive {
    enum class Kind { Path, Polyline, Text, Image } kind = Kind::Path;
    QTransform transform;
    QPen pen;
    QBrush brush;
    QFont font;
    QPainterPath path;
    QPolygonF polyline;
    QPointF at;
    QString text;
    QRectF rect;
    QImage image;
    QRectF source;
};

struct PrimitivePage {
    QSizeF paper; // inches, as the page lies
    QRectF clip;  // device pixels
    std::vector<Primitive> items;
};

class PrimitiveEngine : public QPaintEngine {
public:
    PrimitiveEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<Primitive>* out = nullptr;
    // One copy of each distinct picture, so the baseline shares every image.
    std::map<std::tuple<qint64, int, int>, QImage>* images = nullptr;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyPen)
            pen_ = s.pen();
        if (s.state() & DirtyBrush)
            brush_ = s.brush();
        if (s.state() & DirtyTransform)
            transform_ = s.transform();
        if (s.state() & DirtyFont)
            font_ = s.font();
    }
    void drawPath(const QPainterPath& path) override
    {
        Primitive& p = add(Primitive::Kind::Path);
        p.path = path;
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF poly;
        for (int i = 0; i < count; ++i)
            poly << points[i];
        if (mode == PolylineMode) {
            add(Primitive::Kind::Polyline).polyline = poly;
            return;
        }
        Primitive& p = add(Primitive::Kind::Path);
        p.path.addPolygon(poly);
        p.path.closeSubpath();
        p.path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        Primitive& p = add(Primitive::Kind::Image);
        p.rect = r;
        p.source = sr;
        const auto key = std::make_tuple(qint64(qHashBits(image.constBits(), size_t(image.sizeInBytes()))),
                                         image.width(), image.height());
        p.image = images->emplace(key, image).first->second;
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        Primitive& p = add(Primitive::Kind::Text);
        p.at = at;
        p.text = item.text();
        p.font = item.font();
    }

private:
    Primitive& add(Primitive::Kind kind)
    {
        Primitive& p = out->emplace_back();
        p.kind = kind;
        p.transform = transform_;
        p.pen = pen_;
        p.brush = brush_;
        p.font = font_;
        return p;
    }
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QFont font_;
};

class PrimitiveDevice : public QPaintDevice {
public:
    PrimitiveDevice(QSize pixels, PrimitiveEngine& engine) : pixels_(pixels), engine_(engine) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return pixels_.width();
        case PdmHeight: return pixels_.height();
        case PdmWidthMM: return int(pixels_.width() * 25.4 / Dpi);
        case PdmHeightMM: return int(pixels_.height() * 25.4 / Dpi);
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return Dpi;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize pixels_;
    PrimitiveEngine& engine_;
};

// A print job that keeps the primitives of every page instead of printing them: the
// pages and fill pictures of the real batch, placed as the PDF printer places them.
class PrimitiveJob : public print::PrintJob {
public:
    std::vector<PrimitivePage> pages;
    std::map<std::tuple<qint64, int, int>, QImage> images;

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
        newPage();
    }
    void newPage() override
    {
        if (!open_)
            return beginPrintJob();
        pages.push_back({paper_, {}, {}});
    }
    double printableWidth() const override { return paper_.width() - 0.5; }
    double printableHeight() const override { return paper_.height() - 0.5; }
    void renderPage(const canvas::Drawing& d, const canvas::RenderOptions& options) override
    {
        const QRectF target(0, 0, d.pageExtentX() * Dpi / 600.0, d.pageExtentY() * Dpi / 600.0);
        PrimitivePage& page = pages.back();
        page.clip = target;
        PrimitiveEngine engine;
        engine.out = &page.items;
        engine.images = &images;
        PrimitiveDevice device(target.size().toSize(), engine);
        QPainter painter(&device);
        canvas::RenderOptions opts = options;
        opts.source = QRectF(0, 0, d.pageExtentX(), d.pageExtentY());
        opts.target = target;
        canvas::render(d, painter, opts);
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

QPageLayout layoutOf(QSizeF paper)
{
    const QSizeF upright(std::min(paper.width(), paper.height()), std::max(paper.width(), paper.height()));
    return QPageLayout(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
                       paper.height() > paper.width() ? QPageLayout::Portrait : QPageLayout::Landscape, Margins,
                       QPageLayout::Inch);
}

void paintRaw(const std::vector<PrimitivePage>& pages, const QString& file)
{
    QPdfWriter writer(file);
    writer.setResolution(Dpi);
    writer.setPageLayout(layoutOf(pages.front().paper));
    QPainter painter(&writer);
    for (size_t i = 0; i < pages.size(); ++i) {
        const PrimitivePage& page = pages[i];
        if (i > 0) {
            writer.setPageLayout(layoutOf(page.paper));
            writer.newPage();
        }
        painter.save();
        painter.setClipRect(page.clip);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const Primitive& p : page.items) {
            painter.setTransform(p.transform);
            switch (p.kind) {
            case Primitive::Kind::Path:
                painter.setPen(p.pen);
                painter.setBrush(p.brush);
                painter.drawPath(p.path);
                break;
            case Primitive::Kind::Polyline:
                painter.setPen(p.pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawPolyline(p.polyline);
                break;
            case Primitive::Kind::Text:
                painter.setPen(p.pen);
                painter.setFont(p.font);
                painter.drawText(p.at, p.text);
                break;
            case Primitive::Kind::Image:
                painter.drawImage(p.rect, p.image, p.source);
                break;
            }
        }
        painter.restore();
    }
}

// ---- The setting: a program folder, the generated logs and the main window.

struct Setting {
    QTemporaryDir dir;
    std::string data;
    std::vector<std::string> logs;
    std::unique_ptr<ui::ScopedScriptedUi> ui;
    std::unique_ptr<app::DrawArea> window;
    std::vector<PrimitivePage> pages; // gathered from one batch
    size_t images = 0;
};

Setting* setting = nullptr;

// A PDF printer on any machine: the batch goes straight to the file.
class PdfOnlyJob : public print::QtPrintJob {
public:
    bool hasPrinter() const override { return false; }
};

void runBatch(const std::string& pdf)
{
    (*setting->ui)->openAnswers.push_back(setting->logs);
    (*setting->ui)->saveAnswers.push_back(pdf);
    app::mnuBatchPrint_Click(*setting->window);
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The fastest of the runs, wall clock and processor time: on a shared machine the
// slower runs measure the neighbours.
struct Figures {
    double seconds = 1e300;
    double cpu = 1e300;
    double bytes = 0;
    int runs = 0;
};
Figures project, raw;

double measure(Figures& fig, const std::function<void()>& f)
{
    const double c0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    fig.seconds = std::min(fig.seconds, s);
    fig.cpu = std::min(fig.cpu, cpuSeconds() - c0);
    ++fig.runs;
    return s;
}

void BM_BatchPrintProject(benchmark::State& state)
{
    PdfOnlyJob job;
    print::setPrintJob(&job);
    const std::string pdf = setting->data + "project.pdf";
    for (auto _ : state) {
        state.SetIterationTime(measure(project, [&] { runBatch(pdf); }));
    }
    print::setPrintJob(nullptr);
    project.bytes = double(std::filesystem::file_size(pdf));
    state.counters["pages"] = double(setting->pages.size());
    state.counters["bytes"] = project.bytes;
}

void BM_RawQPainter(benchmark::State& state)
{
    const QString pdf = QString::fromStdString(setting->data + "raw.pdf");
    for (auto _ : state) {
        state.SetIterationTime(measure(raw, [&] { paintRaw(setting->pages, pdf); }));
    }
    raw.bytes = double(std::filesystem::file_size(pdf.toStdString()));
    state.counters["pages"] = double(setting->pages.size());
    state.counters["bytes"] = raw.bytes;
}

bool prepare(Setting& s, int logCount)
{
    if (!s.dir.isValid())
        return false;
    const std::string program = s.dir.path().toStdString() + "/program/";
    s.data = s.dir.path().toStdString() + "/data/";
    std::filesystem::create_directories(s.data);
    std::filesystem::copy(CORVALIS_PROGRAM_DIR, program, std::filesystem::copy_options::recursive);
    appPaths().setProgramFolder(program);
    resetDocumentState();
    resetSettings();
    resetPlotState();
    resetFillState();
    resetCanvases();
    s.ui = std::make_unique<ui::ScopedScriptedUi>();
    const std::string source = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";
    for (int i = 1; i <= logCount; ++i) {
        test::GeneratedLog log;
        log.layers = 20 + i % 9;
        log.pageFeet = 20 + i % 5;
        log.seed = i;
        const std::string path = s.data + "B-" + std::to_string(i) + ".bor";
        if (!test::writeGeneratedLog(source, path, log))
            return false;
        s.logs.push_back(path);
    }
    resetDocumentState();
    s.window = std::make_unique<app::DrawArea>(std::string());
    s.window->resize(1000, 800);
    s.window->loadStep();

    // The primitives of every page, gathered once through the same command.
    PrimitiveJob gather;
    print::setPrintJob(&gather);
    runBatch(s.data + "gathered.pdf");
    print::setPrintJob(nullptr);
    s.pages = std::move(gather.pages);
    s.images = gather.images.size();
    return !s.pages.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int logCount = 100;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--logs=", 0) == 0)
            logCount = std::max(1, std::stoi(a.substr(7)));
        else
            rest.push_back(argv[i]);
    }
    Setting s;
    setting = &s;
    if (!prepare(s, logCount)) {
        std::fprintf(stderr, "cannot prepare the logs\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_BatchPrintProject", BM_BatchPrintProject)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("BM_RawQPainter", BM_RawQPainter)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (project.runs && raw.runs) {
        std::printf("logs %d, pages %zu, distinct pictures %zu (fastest of %d runs)\n", logCount, s.pages.size(),
                    s.images, project.runs);
        std::printf("project: %.3f s wall, %.3f s cpu, %.0f bytes\n", project.seconds, project.cpu, project.bytes);
        std::printf("raw:     %.3f s wall, %.3f s cpu, %.0f bytes\n", raw.seconds, raw.cpu, raw.bytes);
        std::printf("ratio project/raw: wall %.2fx, cpu %.2fx, size %.2fx\n", project.seconds / raw.seconds,
                    project.cpu / raw.cpu, project.bytes / raw.bytes);
        std::printf("messages shown: %zu\n", (*s.ui)->messages.size());
    }
    s.window.reset();
    return 0;
}
