// Reading and writing a boring document with every table full. Opening wraps the
// descriptions in the memo font the application installs; a plain line-by-line copy
// of the same file is measured beside it as the floor an open is compared with.
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "base/MemoLines.h"
#include "base/ScriptedUi.h"
#include "platform/memo/QtMemoMeasurer.h"
#include "bench/bench_support.h"
#include "tests/document/FullDocument.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace corvalis;

namespace {

// The full document; with longDescriptions every layer's description is one paragraph
// of some 2000 characters, which wraps to about 40 lines.
std::string preparedFile(bool longDescriptions = false)
{
    const fs::path path = fs::temp_directory_path() / ("corvalis-bench-" + std::to_string(::getpid()) + ".bor");
    docstate().DataFilePath = path.string();
    test::fillFullDocument();
    if (longDescriptions) {
        static const char* words[] = {"Silty", "SAND", "(SM),", "fine", "to", "medium", "grained,", "brown,",
                                      "moist,", "Trace", "gravel;", "AVAILABLE", "layer"};
        BoringTables& b = bor();
        for (int r = 1; r <= b.LithLayerCount; ++r) {
            std::string text;
            for (int w = 0; text.size() < 2000; ++w)
                text += std::string(words[(w * 7 + r) % 13]) + " ";
            b.LithLayers[static_cast<size_t>(r)][LithField::Description] = text;
        }
    }
    SaveBoringFile();
    return path.string();
}

void BM_SaveBoringFile(benchmark::State& state)
{
    ui::ScopedScriptedUi ui;
    const std::string path = preparedFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveBoringFile());
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}

// range(0) = 1: long descriptions.
void BM_OpenBoringFile2(benchmark::State& state)
{
    ui::ScopedScriptedUi ui;
    memo::installQtMemoMeasurer([] { return settings().DefaultFont; });
    const std::string path = preparedFile(state.range(0) != 0);
    for (auto _ : state) {
        ClearBoringArrays();
        benchmark::DoNotOptimize(OpenBoringFile2());
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(path));
    setMemoMeasurer(nullptr);
    fs::remove(path);
}

// The same file read line by line into a list of strings, nothing else.
void BM_GetlineCopy(benchmark::State& state)
{
    ui::ScopedScriptedUi ui;
    const std::string path = preparedFile(state.range(0) != 0);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}

} // namespace

BENCHMARK(BM_SaveBoringFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBoringFile2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetlineCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return corvalis::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
