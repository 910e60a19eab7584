// Opening and saving boring files beside the least the same job needs: opening (which
// wraps every description in the program's memo font) against a getline copy of the
// same file into a list of lines; saving against writing the same lines to a file
// that takes the target's place only when written whole (a temporary file, flushed to
// disk, then renamed), as a save that must not lose the document does.
// Inputs: generated real-like logs, a full document (every table full, descriptions of
// some 2000 characters from the vocabulary) and the .BOR files of --bor-dir. For inputs
// of many files each file's own ratio is given too (median and worst, from each file's
// fastest round). The text measurer is installed afresh for each input, so its first
// round measures every word anew; that round's times are reported as well.
// Run: bench_bor_file [--bor-dir=DIR] (QT_QPA_PLATFORM=offscreen)
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "bench/sample_boring.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "tests/document/FullDocument.h"
#include "tests/support/GeneratedLog.h"
#include "tests/support/Vocabulary.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace corvalis;

namespace {

struct Input {
    std::string label;
    std::vector<std::string> files;
};

QTemporaryDir* scratch = nullptr;
std::vector<Input> inputs;

std::string scratchFile(const std::string& name) { return scratch->path().toStdString() + "/" + name; }

std::vector<std::string> getlineCopy(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each file's fastest round of both sides: the median and worst of their ratios.
std::string perFileRatios(const std::vector<double>& project, const std::vector<double>& baseline)
{
    std::vector<double> r;
    for (size_t i = 0; i < project.size(); ++i)
        r.push_back(project[i] / baseline[i]);
    std::sort(r.begin(), r.end());
    char line[160];
    std::snprintf(line, sizeof line, "per file (fastest rounds): median %.2fx, worst %.2fx over %zu files\n",
                  r[r.size() / 2], r.back(), r.size());
    return line;
}

void BM_Open(benchmark::State& state, const Input* in)
{
    ui::ScopedScriptedUi ui;
    bench::installProgramMeasurer(); // no width measured yet
    const size_t n = in->files.size();
    constexpr double Never = std::numeric_limits<double>::infinity();
    std::vector<double> bestOpen(n, Never), bestCopy(n, Never);
    bench::Comparison c("open", "getline", in->label + " (" + std::to_string(n) + " files)");
    bench::Comparison perFile("open", "getline", "one file"); // alternates the order file by file
    for (auto _ : state) {
        bench::Times opened, copied;
        for (size_t i = 0; i < n; ++i) {
            perFile.round([&] { benchmark::DoNotOptimize(bench::openLog(in->files[i])); },
                          [&] { benchmark::DoNotOptimize(getlineCopy(in->files[i]).size()); });
            const auto [o, g] = perFile.last();
            bestOpen[i] = std::min(bestOpen[i], o.wall);
            bestCopy[i] = std::min(bestCopy[i], g.wall);
            opened += o;
            copied += g;
        }
        if (c.rounds() == 0) {
            char line[160];
            std::snprintf(line, sizeof line, "first round (every word measured anew): open %.3f ms, getline %.3f ms, %.2fx\n",
                          opened.wall * 1e3, copied.wall * 1e3, opened.wall / copied.wall);
            c.note(line);
        }
        c.add(opened, copied);
        state.SetIterationTime(opened.wall);
    }
    if (n > 1)
        c.note(perFileRatios(bestOpen, bestCopy));
    c.finish(state);
    state.counters["messages"] = static_cast<double>(ui->messages.size());
}

// Saving each file's document (read beforehand) against writing its lines to a file.
void BM_Save(benchmark::State& state, const Input* in)
{
    ui::ScopedScriptedUi ui;
    const std::string saved = scratchFile("saved.bor"), written = scratchFile("written.bor");
    bench::Comparison c("save", "write", in->label + " (" + std::to_string(in->files.size()) + " files)");
    bench::Comparison perFile("save", "write", "one file"); // alternates the order file by file
    for (auto _ : state) {
        bench::Times s, w;
        for (const std::string& file : in->files) {
            bench::openLog(file);
            const std::vector<std::string> lines = getlineCopy(file);
            docstate().DataFilePath = saved;
            // A file written again with the same bytes is left in place: save anew.
            fs::remove(saved);
            fs::remove(written);
            perFile.round([&] { benchmark::DoNotOptimize(SaveBoringFile()); },
                          [&] {
                              {
                                  std::ofstream out(written + ".tmp", std::ios::binary);
                                  for (const std::string& line : lines)
                                      out << line << '\n';
                              }
                              const int fd = ::open((written + ".tmp").c_str(), O_WRONLY);
                              ::fsync(fd);
                              ::close(fd);
                              std::filesystem::rename(written + ".tmp", written);
                          });
            s += perFile.last().first;
            w += perFile.last().second;
        }
        c.add(s, w);
        state.SetIterationTime(s.wall);
    }
    c.finish(state);
}

// The generated inputs: real-like logs, and one document with every table full.
bool prepare(int logs)
{
    ui::ScopedScriptedUi ui;
    Input generated{"generated", test::writeRealLikeLogs(bench::Resources + "_bor1.bor", scratch->path().toStdString(),
                                                         logs, 2001)};
    if (generated.files.empty())
        return false;
    inputs.push_back(generated);

    Input full{"full document", {scratchFile("full.bor")}};
    test::fillFullDocument();
    std::mt19937 rng(31);
    BoringTables& b = bor();
    for (int r = 1; r <= b.LithLayerCount; ++r)
        b.LithLayers[static_cast<size_t>(r)][LithField::Description] = test::generatedDescription(rng, 300);
    docstate().DataFilePath = full.files.front();
    if (!SaveBoringFile())
        return false;
    inputs.push_back(full);

    if (!bench::options().borDir.empty())
        inputs.push_back({"bor-dir", bench::borFiles(bench::options().borDir)});
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    scratch = &dir;
    return bench::runBenchmarks<QGuiApplication>(argc, argv, [] {
        if (!prepare(bench::options().smoke ? 3 : 100)) {
            std::fprintf(stderr, "cannot prepare the files\n");
            std::exit(1);
        }
        for (const Input& in : inputs)
            benchmark::RegisterBenchmark(("BM_Open/" + in.label).c_str(), BM_Open, &in)->Apply(bench::asComparison);
        for (const Input& in : inputs)
            benchmark::RegisterBenchmark(("BM_Save/" + in.label).c_str(), BM_Save, &in)->Apply(bench::asComparison);
    });
}
