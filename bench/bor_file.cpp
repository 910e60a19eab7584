// Opening and saving boring files beside the least the same job needs: opening (which
// wraps every description in the program's memo font) against a getline copy of the
// same file into a list of lines; saving against writing the same lines to a file
// that takes the target's place only when written whole (a temporary file, flushed to
// disk, then renamed), as a save that must not lose the document does.
// First sight of opening: each side run in a process of its own (so the program meets
// the files with its own and Qt's font caches cold) on files written anew for every
// round (the generated logs); of saving: the program's caches emptied before the round
// and files written anew. Repeat: one set of files, opened once untimed, then again in
// every round. A file that does not open fails the benchmark. Inputs: generated
// real-like logs, a full document (every table full, descriptions of some 2000
// characters from the vocabulary) and the .BOR files of --bor-dir. For inputs of many
// files each file's own ratio is given too (median and worst over the files of every
// round of the sight), beside the ratio of the whole input.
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

// An input: how to get the files of a round (new ones for a first sight where they can
// be made) and the files in hand.
struct Input {
    std::string label;
    std::function<std::vector<std::string>(int round)> files;
    std::vector<std::string> current;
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

// The median and worst of each file's ratio (every round of a sight).
std::string perFileRatios(const char* sight, std::vector<double> r)
{
    std::sort(r.begin(), r.end());
    char line[200];
    std::snprintf(line, sizeof line, "per file, %s: median %.2fx, worst %.2fx over %zu file openings\n", sight,
                  r[r.size() / 2], r.back(), r.size());
    return line;
}

// The files of the round: for a first sight new ones (where they can be made) and the
// caches emptied.
bool takeRound(Input& in, int round, bench::Sight sight)
{
    if (sight == bench::Sight::First || in.current.empty())
        in.current = in.files(round);
    if (sight == bench::Sight::First)
        bench::emptyCaches();
    return !in.current.empty();
}

// The sides of a first-sight opening, each in a process of its own: open LIST opens,
// getline LIST copies, every file named in LIST (one a line), each timed. A file that
// does not open fails the side.
bench::SideResult openSide(const std::vector<std::string>& args)
{
    ui::ScopedScriptedUi ui;
    bench::SideResult r;
    for (const std::string& file : bench::readLines(args.empty() ? std::string() : args[0])) {
        bool opened = false;
        r.times.push_back(bench::measure([&] { opened = bench::openLog(file); }));
        if (!opened) {
            std::fprintf(stderr, "%s could not be opened\n", file.c_str());
            return {};
        }
    }
    return r;
}

bench::SideResult getlineSide(const std::vector<std::string>& args)
{
    bench::SideResult r;
    for (const std::string& file : bench::readLines(args.empty() ? std::string() : args[0]))
        r.times.push_back(bench::measure([&] { benchmark::DoNotOptimize(getlineCopy(file).size()); }));
    return r;
}

void BM_Open(benchmark::State& state, Input* in)
{
    ui::ScopedScriptedUi ui;
    const std::string list = scratchFile("open-list.txt");
    bench::Comparison c("open", "getline", in->label + " (" + std::to_string(in->current.size()) + " files)");
    bench::Comparison perFile("open", "getline", "one file"); // alternates the order file by file
    std::vector<double> ratios[2];
    // The repeat rounds' files, opened once: what a first time keeps.
    const std::vector<std::string> repeat = in->current;
    for (const std::string& file : repeat)
        if (!bench::openLog(file))
            return bench::fail(state, file + " of " + in->label + " could not be opened");
    int round = 0;
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            bench::Times opened, copied;
            if (sight == bench::Sight::First) {
                const std::vector<std::string> files = in->files(++round);
                if (files.empty() || !bench::writeLines(list, files))
                    return bench::fail(state, "the files of " + in->label + " could not be written");
                bench::SideResult o, g;
                c.inTurn(sight, [&] { o = bench::runSide("open", {list}); },
                         [&] { g = bench::runSide("getline", {list}); });
                if (o.times.size() != files.size() || g.times.size() != files.size())
                    return bench::fail(state, "a file of " + in->label + " could not be opened");
                for (size_t i = 0; i < files.size(); ++i)
                    ratios[0].push_back(o.times[i].wall / g.times[i].wall);
                c.add(o.total(), g.total(), sight);
                return;
            }
            for (const std::string& file : repeat) {
                bool ok = false;
                perFile.round([&] { ok = bench::openLog(file); },
                              [&] { benchmark::DoNotOptimize(getlineCopy(file).size()); }, sight);
                if (!ok)
                    return bench::fail(state, file + " of " + in->label + " could not be opened");
                const auto [o, g] = perFile.last(sight);
                ratios[1].push_back(o.wall / g.wall);
                opened += o;
                copied += g;
            }
            c.add(opened, copied, sight);
        });
        state.SetIterationTime(c.seconds());
    }
    if (in->current.size() > 1 && !ratios[0].empty() && !ratios[1].empty()) {
        c.note(perFileRatios("first sight", ratios[0]));
        c.note(perFileRatios("repeat", ratios[1]));
    }
    c.finish(state);
    state.counters["messages"] = static_cast<double>(ui->messages.size());
}

// Saving each file's document (read beforehand) against writing its lines to a file.
void BM_Save(benchmark::State& state, Input* in)
{
    ui::ScopedScriptedUi ui;
    const std::string saved = scratchFile("saved.bor"), written = scratchFile("written.bor");
    bench::Comparison c("save", "write", in->label + " (" + std::to_string(in->current.size()) + " files)");
    bench::Comparison perFile("save", "write", "one file"); // alternates the order file by file
    int round = 0;
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            if (!takeRound(*in, ++round, sight))
                return bench::fail(state, "the files of " + in->label + " could not be written");
            bench::Times s, w;
            for (const std::string& file : in->current) {
                if (!bench::openLog(file))
                    return bench::fail(state, file + " of " + in->label + " could not be opened");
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
                              },
                              sight);
                s += perFile.last(sight).first;
                w += perFile.last(sight).second;
            }
            c.add(s, w, sight);
        });
        state.SetIterationTime(c.seconds());
    }
    c.finish(state);
}

// The generated inputs: real-like logs, and one document with every table full.
bool prepare(int logs)
{
    ui::ScopedScriptedUi ui;
    const std::string folder = scratch->path().toStdString();
    // Each round's logs in a folder of their own, from seeds no round used before.
    inputs.push_back({"generated", [folder, logs](int round) {
        const std::string dir = folder + "/round" + std::to_string(round);
        fs::create_directories(dir);
        ui::ScopedScriptedUi quiet;
        return test::writeRealLikeLogs(bench::Resources + "_bor1.bor", dir, logs, 2001 + round * logs);
    }});

    const std::string full = scratchFile("full.bor");
    test::fillFullDocument();
    std::mt19937 rng(31);
    BoringTables& b = bor();
    for (int r = 1; r <= b.LithLayerCount; ++r)
        b.LithLayers[static_cast<size_t>(r)][LithField::Description] = test::generatedDescription(rng, 300);
    docstate().DataFilePath = full;
    if (!SaveBoringFile())
        return false;
    inputs.push_back({"full document", [full](int) { return std::vector<std::string>{full}; }});

    if (!bench::options().borDir.empty()) {
        const std::vector<std::string> files = bench::borFiles(bench::options().borDir);
        inputs.push_back({"bor-dir", [files](int) { return files; }});
    }
    for (Input& in : inputs)
        if (!takeRound(in, 0, bench::Sight::Repeat))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::sides()["open"] = openSide;
    bench::sides()["getline"] = getlineSide;
    QTemporaryDir dir;
    scratch = &dir;
    return bench::runBenchmarks<QGuiApplication>(argc, argv, [] {
        if (!prepare(bench::options().smoke ? 3 : 100)) {
            std::fprintf(stderr, "cannot prepare the files\n");
            std::exit(1);
        }
        for (Input& in : inputs)
            benchmark::RegisterBenchmark(("BM_Open/" + in.label).c_str(), BM_Open, &in)->Apply(bench::asComparison);
        for (Input& in : inputs)
            benchmark::RegisterBenchmark(("BM_Save/" + in.label).c_str(), BM_Save, &in)->Apply(bench::asComparison);
    });
}
