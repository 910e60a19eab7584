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
// round of the sight, wall and processor time, the worst file by its median over the
// rounds, and the worst single opening with its own times), beside the ratio of the
// whole input.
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

#include <algorithm>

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

// Each file's ratios, wall and processor time, one entry a round, by the file's place
// in the list (a first sight opens other files of the same places each round).
struct PerFile {
    std::vector<std::vector<bench::Times>> open, copy;
    void add(size_t place, const bench::Times& o, const bench::Times& g)
    {
        if (open.size() <= place) {
            open.resize(place + 1);
            copy.resize(place + 1);
        }
        open[place].push_back(o);
        copy[place].push_back(g);
    }
};

double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The ratios of the file at one place, wall and processor time, a round each.
std::pair<std::vector<double>, std::vector<double>> ratiosAt(const PerFile& f, size_t place)
{
    std::pair<std::vector<double>, std::vector<double>> r;
    for (size_t k = 0; k < f.open[place].size(); ++k) {
        r.first.push_back(f.open[place][k].wall / f.copy[place][k].wall);
        r.second.push_back(f.copy[place][k].cpu > 0 ? f.open[place][k].cpu / f.copy[place][k].cpu : 0);
    }
    return r;
}

// The median and worst of every opening's ratio, and the worst file by its median
// over the rounds: a single opening's worst is mostly the scheduler's (a file that
// opens in a tenth of a millisecond waits out another process's time slice now and
// then), a file's median is the file's own. A first sight names the first place too,
// which meets what the process opens first (fonts, tables).
std::string perFileRatios(const char* sight, const PerFile& f, const std::vector<std::string>& names, bool first)
{
    std::vector<double> wall, cpu;
    double worstMedian = 0, worstMedianCpu = 0;
    size_t worstPlace = 0;
    // The single worst opening: which file, which round, and its own times, so that a
    // wait on the scheduler (wall far above processor time) tells itself from work.
    size_t worstOpenPlace = 0, worstOpenRound = 0;
    double worstOpen = -1;
    for (size_t i = 0; i < f.open.size(); ++i) {
        const auto [w, c] = ratiosAt(f, i);
        for (size_t k = 0; k < w.size(); ++k)
            if (w[k] > worstOpen) {
                worstOpen = w[k];
                worstOpenPlace = i;
                worstOpenRound = k;
            }
        wall.insert(wall.end(), w.begin(), w.end());
        cpu.insert(cpu.end(), c.begin(), c.end());
        if ((!first || i > 0) && medianOf(w) > worstMedian) {
            worstMedian = medianOf(w);
            worstMedianCpu = medianOf(c);
            worstPlace = i;
        }
    }
    if (wall.empty())
        return {};
    char line[900];
    int n = std::snprintf(line, sizeof line,
                          "per file, %s: median %.2fx (cpu %.2fx), worst %.2fx (cpu %.2fx) over %zu file openings; "
                          "the worst file by its median over %zu rounds: %s %.2fx (cpu %.2fx)",
                          sight, medianOf(wall), medianOf(cpu), *std::max_element(wall.begin(), wall.end()),
                          *std::max_element(cpu.begin(), cpu.end()), wall.size(), f.open[worstPlace].size(),
                          worstPlace < names.size() ? fs::path(names[worstPlace]).filename().c_str() : "?",
                          worstMedian, worstMedianCpu);
    if (first && n > 0 && size_t(n) < sizeof line) {
        const auto [w, c] = ratiosAt(f, 0);
        n += std::snprintf(line + n, sizeof line - size_t(n), "; the first file a process opens: median %.2fx (cpu %.2fx)",
                           medianOf(w), medianOf(c));
    }
    if (n > 0 && size_t(n) < sizeof line) {
        const bench::Times& o = f.open[worstOpenPlace][worstOpenRound];
        const bench::Times& g = f.copy[worstOpenPlace][worstOpenRound];
        n += std::snprintf(line + n, sizeof line - size_t(n),
                           "; the worst opening: %s (file %zu) in round %zu, open %.3f ms (cpu %.3f ms), getline %.3f ms "
                           "(cpu %.3f ms)",
                           worstOpenPlace < names.size() ? fs::path(names[worstOpenPlace]).filename().c_str() : "?",
                           worstOpenPlace + 1, worstOpenRound + 1, o.wall * 1e3, o.cpu * 1e3, g.wall * 1e3, g.cpu * 1e3);
    }
    return std::string(line) + "\n";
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
    PerFile perFiles[2];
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
                    perFiles[0].add(i, o.times[i], g.times[i]);
                c.add(o.total(), g.total(), sight);
                return;
            }
            for (size_t i = 0; i < repeat.size(); ++i) {
                const std::string& file = repeat[i];
                bool ok = false;
                perFile.round([&] { ok = bench::openLog(file); },
                              [&] { benchmark::DoNotOptimize(getlineCopy(file).size()); }, sight);
                if (!ok)
                    return bench::fail(state, file + " of " + in->label + " could not be opened");
                const auto [o, g] = perFile.last(sight);
                perFiles[1].add(i, o, g);
                opened += o;
                copied += g;
            }
            c.add(opened, copied, sight);
        });
        state.SetIterationTime(c.seconds());
    }
    if (in->current.size() > 1 && !perFiles[0].open.empty() && !perFiles[1].open.empty()) {
        c.note(perFileRatios("first sight", perFiles[0], in->current, true));
        c.note(perFileRatios("repeat", perFiles[1], repeat, false));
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
