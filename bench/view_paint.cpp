// The canvas view at 1600x1200 pixels beside raw QPainter replaying the same primitives
// (recorded beforehand as painter commands): a full paint of page 1 of the shipped
// sample boring at zoom page and at 4x; one scroll step at 4x beside a plain blit of a
// kept picture; and a paint at zoom page of page 1 of each .BOR file of --bor-dir.
// First sight: the page's first paint, with the program's caches and the view's shaped
// texts emptied; repeat: the same page painted again.
// Run: bench_view_paint [--bor-dir=DIR] (QT_QPA_PLATFORM=offscreen).
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "bench/sample_boring.h"
#include "boringlog/LogPage.h"
#include "document/DocumentState.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/view/CanvasView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace corvalis;

constexpr int Width = 1600, Height = 1200, ScrollStep = 20;

// The view on the main canvas, shown at the benchmark's size.
struct Page {
    ui::ScriptedUi scripted;
    QTemporaryDir dir;
    std::unique_ptr<canvas::CanvasView> view;
    bool ok = false;

    Page()
    {
        ui::setUi(&scripted);
        ok = bench::openSample(dir);
        docstate().CurrentPage = 1;
        tborstart();
        view = std::make_unique<canvas::CanvasView>(mainCanvas());
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(Width, Height);
        view->show();
    }
    ~Page() { ui::setUi(nullptr); }

    // One paint of the window into a kept image, as the screen would get it.
    void paint() { view->viewport()->render(&screen); }
    QImage screen{Width, Height, QImage::Format_ARGB32_Premultiplied};

    // As a page not painted before: no text shaped or measured yet.
    void fresh()
    {
        bench::emptyCaches();
        view->setDrawing(mainCanvas());
    }

    // Zoom 1: the whole page in the window; 4: four times that, at the page's middle.
    void zoom(int factor, bool paintNow = true)
    {
        view->fitPage();
        canvas::Drawing& d = mainCanvas();
        d.viewWidth *= factor;
        d.viewHeight *= factor;
        if (factor > 1) {
            d.viewOffsetX = (d.viewWidth - Width) / 2;
            d.viewOffsetY = (d.viewHeight - Height) / 2;
        }
        view->refresh();
        if (paintNow)
            paint();
    }

    // What the view paints, recorded once as painter commands.
    QPicture primitives() const
    {
        const canvas::Drawing& d = mainCanvas();
        QPicture pic;
        QPainter p(&pic);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-d.viewOffsetX, -d.viewOffsetY);
        p.scale(d.viewWidth / d.worldWidth(), d.viewHeight / d.worldHeight());
        canvas::RenderOptions o;
        o.clipToSource = false;
        o.visible = QRectF(view->toWorld({0, 0}), view->toWorld(QPointF(Width, Height)));
        canvas::render(d, p, o);
        return pic;
    }

    void repaint()
    {
        view->refresh();
        paint();
    }
};

// Made once the application exists; gone before it ends.
std::unique_ptr<Page> page;

void rawPaint(QImage& img, const QPicture& pic)
{
    QPainter painter(&img);
    painter.fillRect(img.rect(), Qt::gray);
    painter.drawPicture(0, 0, pic);
}

void BM_ViewRepaint(benchmark::State& state)
{
    Page& p = *page;
    if (!p.ok)
        return bench::fail(state, "cannot open the sample boring");
    const int factor = static_cast<int>(state.range(0));
    p.zoom(factor);
    const QPicture pic = p.primitives();
    QImage img(Width, Height, QImage::Format_ARGB32_Premultiplied);
    bench::Comparison c("paint", "raw", "sample page 1 at zoom " + std::to_string(factor));
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            if (sight == bench::Sight::First)
                p.fresh();
            c.round([&] { p.repaint(); }, [&] { rawPaint(img, pic); }, sight);
        });
        state.SetIterationTime(c.seconds());
    }
    c.finish(state);
    state.counters["objects"] = mainCanvas().count();
}

void BM_ViewScrollStep(benchmark::State& state)
{
    Page& p = *page;
    if (!p.ok)
        return bench::fail(state, "cannot open the sample boring");
    p.zoom(4);
    // The scroll bars follow the view; steps go right and back so the range holds.
    p.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    p.repaint();
    QScrollBar* bar = p.view->horizontalScrollBar();
    QImage kept(Width, Height, QImage::Format_ARGB32_Premultiplied);
    kept.fill(Qt::white);
    QImage screen(Width, Height, QImage::Format_ARGB32_Premultiplied);
    int step = ScrollStep;
    bench::Comparison c("scroll", "blit", "sample page 1 at zoom 4");
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            // A first sight scrolls a page just shown, its texts not yet shaped.
            if (sight == bench::Sight::First) {
                p.fresh();
                p.repaint();
            }
            c.round(
                [&] {
                    bar->setValue(bar->value() + step);
                    p.paint();
                },
                [&] {
                    QPainter painter(&screen);
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.drawImage(step, 0, kept);
                },
                sight);
            step = -step;
        });
        state.SetIterationTime(c.seconds());
    }
    p.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.finish(state);
}

// Page 1 of each log of the folder painted at zoom page; the build is not timed.
void BM_FolderRepaint(benchmark::State& state)
{
    Page& p = *page;
    std::vector<std::string> files = bench::borDirFiles();
    files.resize(std::min<size_t>(files.size(), 20));
    QImage img(Width, Height, QImage::Format_ARGB32_Premultiplied);
    bench::Comparison c("paint", "raw", "bor-dir page 1 at zoom 1 (" + std::to_string(files.size()) + " logs)");
    // Alternates the order from page to page; the round sums the pages.
    bench::Comparison perPage("paint", "raw", "one page");
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            bench::Times project, raw;
            for (const std::string& file : files) {
                if (!bench::openLog(file))
                    continue;
                docstate().CurrentPage = 1;
                tborstart();
                p.zoom(1, false);
                const QPicture pic = p.primitives();
                if (sight == bench::Sight::First)
                    p.fresh();
                else
                    p.repaint();
                perPage.round([&] { p.repaint(); }, [&] { rawPaint(img, pic); });
                project += perPage.last().first;
                raw += perPage.last().second;
            }
            if (project.wall > 0)
                c.add(project, raw, sight);
        });
        state.SetIterationTime(c.seconds());
    }
    c.finish(state);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks<QApplication>(argc, argv, [] {
        page = std::make_unique<Page>();
        benchmark::RegisterBenchmark("BM_ViewRepaint", BM_ViewRepaint)->Arg(1)->Arg(4)->Apply(bench::asComparison);
        benchmark::RegisterBenchmark("BM_ViewScrollStep", BM_ViewScrollStep)->Apply(bench::asComparison);
        if (!bench::options().borDir.empty())
            benchmark::RegisterBenchmark("BM_FolderRepaint/bor-dir", BM_FolderRepaint)->Apply(bench::asComparison);
    }, [] { page.reset(); });
}
