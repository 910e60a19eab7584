// Builds page 1 of the shipped sample boring (_bor1.bor) through the page driver:
// frame, header blocks, depth scale and every report part. Reports objects per page.
// Run: bench_log_page (QT_QPA_PLATFORM=offscreen).
#include "bench/bench_support.h"
#include "bench/sample_boring.h"
#include "boringlog/LogPage.h"
#include "document/DocumentState.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "base/ScriptedUi.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace corvalis;

using bench::openSample;

void BM_LogPage(benchmark::State& state)
{
    ui::ScriptedUi scripted;
    ui::setUi(&scripted);
    QTemporaryDir dir;
    if (!openSample(dir)) {
        state.SkipWithError("cannot open the sample boring");
        ui::setUi(nullptr);
        return;
    }
    docstate().CurrentPage = 1;
    for (auto _ : state)
        tborstart();
    state.counters["objects"] = mainCanvas().count();
    state.counters["messages"] = static_cast<double>(scripted.messages.size());
    ui::setUi(nullptr);
}
BENCHMARK(BM_LogPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return corvalis::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
