// The canvas view on page 1 of the shipped sample boring at 1600x1200 pixels: a full
// repaint at zoom page and at 4x, one scroll step at 4x; beside them raw QPainter
// replaying the same primitives (recorded once) and a plain blit of a kept picture.
// Run: bench_view_paint (QT_QPA_PLATFORM=offscreen).
#include "bench/bench_support.h"
#include "bench/sample_boring.h"
#include "boringlog/LogPage.h"
#include "document/DocumentState.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/ScriptedUi.h"

#include <benchmark/benchmark.h>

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

    // Zoom 1: the whole page in the window; 4: four times that, at the page's middle.
    void zoom(int factor)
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
};

Page& page()
{
    static Page p;
    return p;
}

void BM_ViewRepaint(benchmark::State& state)
{
    Page& p = page();
    if (!p.ok)
        return state.SkipWithError("cannot open the sample boring");
    p.zoom(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        p.view->refresh();
        p.paint();
    }
    state.counters["objects"] = mainCanvas().count();
}
BENCHMARK(BM_ViewRepaint)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_RawPainter(benchmark::State& state)
{
    Page& p = page();
    if (!p.ok)
        return state.SkipWithError("cannot open the sample boring");
    p.zoom(static_cast<int>(state.range(0)));
    const QPicture pic = p.primitives();
    QImage img(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&img);
        painter.fillRect(img.rect(), Qt::gray);
        painter.drawPicture(0, 0, pic);
    }
}
BENCHMARK(BM_RawPainter)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ViewScrollStep(benchmark::State& state)
{
    Page& p = page();
    if (!p.ok)
        return state.SkipWithError("cannot open the sample boring");
    p.zoom(4);
    // The scroll bars follow the view; steps go right and back so the range holds.
    p.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    p.view->refresh();
    p.paint();
    QScrollBar* bar = p.view->horizontalScrollBar();
    int step = ScrollStep;
    for (auto _ : state) {
        bar->setValue(bar->value() + step);
        p.paint();
        step = -step;
    }
    p.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
BENCHMARK(BM_ViewScrollStep)->Unit(benchmark::kMillisecond);

void BM_PlainBlit(benchmark::State& state)
{
    QImage kept(Width, Height, QImage::Format_ARGB32_Premultiplied);
    kept.fill(Qt::white);
    QImage screen(Width, Height, QImage::Format_ARGB32_Premultiplied);
    int step = ScrollStep;
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(step, 0, kept);
        step = -step;
    }
}
BENCHMARK(BM_PlainBlit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return corvalis::bench::runBenchmarks<QApplication>(argc, argv);
}
