// Start-up: the time from starting the program to its start-up log drawn on the canvas
// (CORVALIS_END_WHEN_DRAWN: the program ends right after the canvas has been painted
// with the page the start-up step opened), beside a bare Qt main window (bare_qt_window)
// started the same way, which ends right after its first paint. Each round starts both,
// one after the other, as separate processes, the one that went second in the sight's
// last round first. First sight: a new, empty home folder for every start of either
// (the program's first start: its settings and the screen copies of the fill patterns
// are made); repeat: the same home folder every time (after one start that seeds it).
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

void BM_Startup(benchmark::State& state)
{
    QTemporaryDir homes;
    const std::string warmHome = homes.path().toStdString() + "/warm";
    int made = 0;
    const auto home = [&](bench::Sight sight) {
        if (sight == bench::Sight::Repeat)
            return warmHome;
        return homes.path().toStdString() + "/fresh" + std::to_string(++made);
    };
    if (!start(Program, warmHome).ok || !start(Bare, warmHome).ok)
        return bench::fail(state, "the program did not start");
    bench::Comparison c("start", "bare", "start-up log drawn (" + bench::displayName() + ")");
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
        benchmark::RegisterBenchmark("BM_Startup", BM_Startup)->Apply(bench::asComparison);
    });
}
