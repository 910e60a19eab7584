// Reading and writing a boring document with every table full.
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/ScriptedUi.h"
#include "tests/document/FullDocument.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace corvalis;

namespace {

std::string preparedFile()
{
    const fs::path path = fs::temp_directory_path() / ("corvalis-bench-" + std::to_string(::getpid()) + ".bor");
    docstate().DataFilePath = path.string();
    test::fillFullDocument();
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

void BM_OpenBoringFile2(benchmark::State& state)
{
    ui::ScopedScriptedUi ui;
    const std::string path = preparedFile();
    for (auto _ : state) {
        ClearBoringArrays();
        benchmark::DoNotOptimize(OpenBoringFile2());
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}

} // namespace

BENCHMARK(BM_SaveBoringFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBoringFile2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
