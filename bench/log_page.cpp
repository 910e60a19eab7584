// Builds page 1 of the shipped sample boring (_bor1.bor) through the page driver:
// frame, header blocks, depth scale and every report part. Reports objects per page.
// Run: bench_log_page (QT_QPA_PLATFORM=offscreen).
#include "boringlog/LogPage.h"
#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "base/ScriptedUi.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

namespace {

using namespace corvalis;

const std::string Resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";

// A program folder with the logo file and a few fill patterns, and the sample open.
bool openSample(const QTemporaryDir& dir)
{
    const std::string folder = dir.path().toStdString() + "/";
    appPaths().setProgramFolder(folder);
    std::filesystem::create_directories(folder + "fills");
    settings().FillFolder = folder + "fills/";
    std::filesystem::copy_file(Resources + "logo.txt", folder + "logo.txt");
    QImage tile(32, 32, QImage::Format_RGB32);
    tile.fill(Qt::white);
    for (int i = 0; i < 32; i += 4)
        for (int j = 0; j < 32; ++j)
            tile.setPixel(j, i, qRgb(0, 0, 0));
    for (const char* name : {"SM", "CL", "SP", "GW", "ML", "CH", "FB"})
        tile.save(QString::fromStdString(folder + "fills/" + name + ".bmp"), "BMP");
    ClearBoringArrays();
    docstate().DataFilePath = Resources + "_bor1.bor";
    return OpenBoringFile2();
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
