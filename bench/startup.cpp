// Start-up: the time from starting the program to its start-up document drawn on the
// canvas (CORVALIS_END_WHEN_DRAWN: the program ends right after the canvas has been
// painted with the page the start-up step opened), for each of the five kinds of
// document the settings can start with (a log, a cross section, a fence diagram, a soil
// table, an introduction page) at page zoom and with Zoom After Open at screen width,
// beside a bare Qt main window (bare_qt_window)
// started the same way, which ends right after its first paint. Each round starts both,
// one after the other, as separate processes, the one that went second in the sight's
// last round first. First sight: a new, empty home folder for every start of either
// (the program's first start: its settings and the screen copies of the fill patterns
// are made), holding only the settings file that names the kind and zoom; repeat: the
// same home folder every time (after one start that seeds it). With --smoke only page
// zoom is started.
// Also reports the peak memory (resident set) of both. Both start on the display this
// benchmark was given, which its ratio lines name.
// Run: xvfb-run -a bench_startup (a real X display), or bench_startup with
// QT_QPA_PLATFORM=offscreen (no display).
#include "bench/bench_support.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace corvalis;

const std::string Program = std::string(CORVALIS_PROGRAM_DIR) + "/corvalis";
const std::string Bare = std::string(CORVALIS_BARE_WINDOW);

struct Run {
    bench::Times times;
    double peakMegabytes = 0;
    bool ok = false;
};

// Starts the program with an argument list and the given home folder, and waits for it.
Run start(const std::string& program, const std::string& home)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("XDG_CACHE_HOME=", 0) == 0
            || v.rfind("XDG_DATA_HOME=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("HOME=" + home);
    env.push_back("CORVALIS_END_WHEN_DRAWN=1");
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};

    Run run;
    rusage usage{};
    int status = 0;
    run.times = bench::measure([&] {
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
            return;
        if (wait4(pid, &status, 0, &usage) == pid)
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    });
    // The children's processor time, not this process's.
    run.times.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                    + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    return run;
}

std::string settingsFile(const std::string& home) { return home + "/.config/corvalis/DEVICE.CFG"; }

// The settings file a first start writes, its lines (CR LF) with the start-up kind and
// the zoom after open set.
std::string settingsFor(int kind, bool screenWidth)
{
    static std::string written;
    if (written.empty()) {
        QTemporaryDir seed;
        if (!start(Program, seed.path().toStdString()).ok)
            return {};
        std::ifstream in(settingsFile(seed.path().toStdString()), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        written = bytes.str();
    }
    std::vector<std::string> lines;
    std::istringstream in(written);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
    if (lines.size() < 17)
        return {};
    lines[11] = screenWidth ? "SW" : "";
    lines[16] = " " + std::to_string(kind) + " ";
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

bool writeSettings(const std::string& home, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(settingsFile(home)).parent_path());
    std::ofstream out(settingsFile(home), std::ios::binary);
    return bool(out << bytes);
}

const char* const KindNames[] = {"", "log", "cross section", "fence diagram", "soil table", "introduction page"};

void BM_Startup(benchmark::State& state, int kind, bool screenWidth)
{
    const std::string settingsBytes = settingsFor(kind, screenWidth);
    if (settingsBytes.empty())
        return bench::fail(state, "the program wrote no settings at its first start");
    QTemporaryDir homes;
    const std::string warmHome = homes.path().toStdString() + "/warm";
    int made = 0;
    bool written = writeSettings(warmHome, settingsBytes);
    const auto home = [&](bench::Sight sight) {
        if (sight == bench::Sight::Repeat)
            return warmHome;
        const std::string fresh = homes.path().toStdString() + "/fresh" + std::to_string(++made);
        written = writeSettings(fresh, settingsBytes) && written;
        return fresh;
    };
    if (!written || !start(Program, warmHome).ok || !start(Bare, warmHome).ok)
        return bench::fail(state, "the program did not start");
    bench::Comparison c("start", "bare",
                        std::string("start-up ") + KindNames[kind] + (screenWidth ? " at screen width" : " at page zoom")
                            + " drawn (" + bench::displayName() + ")");
    double peak[2][2] = {};   // by sight: program, bare
    bool ok = true;
    for (auto _ : state) {
        c.run([&](bench::Sight sight) {
            Run p, b;
            c.inTurn(sight, [&] { p = start(Program, home(sight)); }, [&] { b = start(Bare, home(sight)); });
            if (!p.ok || !b.ok) {
                ok = false;
                return;
            }
            const int k = sight == bench::Sight::First ? 0 : 1;
            peak[k][0] = std::max(peak[k][0], p.peakMegabytes);
            peak[k][1] = std::max(peak[k][1], b.peakMegabytes);
            c.add(p.times, b.times, sight);
        });
        state.SetIterationTime(c.seconds());
    }
    if (!ok)
        return bench::fail(state, "a start failed");
    char line[200];
    std::snprintf(line, sizeof line, "peak memory: start %.1f MB (first sight), %.1f MB (repeat); bare %.1f MB, %.1f MB\n",
                  peak[0][0], peak[1][0], peak[0][1], peak[1][1]);
    c.note(line);
    c.finish(state);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks<QGuiApplication>(argc, argv, [] {
        for (const bool screenWidth : {false, true}) {
            if (screenWidth && bench::options().smoke)
                continue;
            for (int kind = 1; kind <= 5; ++kind)
                benchmark::RegisterBenchmark(
                    ("BM_Startup/kind" + std::to_string(kind) + (screenWidth ? "/screen-width" : "/page")).c_str(),
                    BM_Startup, kind, screenWidth)
                    ->Apply(bench::asComparison);
        }
    });
}
