// Start-up: the time from starting the program to its first drawn main window, beside
// a bare Qt main window (bare_qt_window) started the same way; both end right after
// their first paint (CORVALIS_END_AFTER_FIRST_PAINT). Each round starts both, one after
// the other, as separate processes. Warm: the same home folder every time (after one
// start that seeds it); fresh: a new, empty home folder for every start of either.
// Also reports the peak memory (resident set) of both.
// Run: bench_startup (QT_QPA_PLATFORM=offscreen, or under xvfb-run for a real display)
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
    env.push_back("CORVALIS_END_AFTER_FIRST_PAINT=1");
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

void BM_Startup(benchmark::State& state, bool fresh)
{
    QTemporaryDir homes;
    const std::string warmHome = homes.path().toStdString() + "/warm";
    int made = 0;
    const auto home = [&] {
        if (!fresh)
            return warmHome;
        return homes.path().toStdString() + "/fresh" + std::to_string(++made);
    };
    if (!fresh && (!start(Program, warmHome).ok || !start(Bare, warmHome).ok))
        return state.SkipWithError("the program did not start");
    bench::Comparison c("start", "bare", fresh ? "fresh home" : "warm home");
    double programPeak = 0, barePeak = 0;
    bool programFirst = true, ok = true;
    for (auto _ : state) {
        Run p, b;
        if (programFirst) {
            p = start(Program, home());
            b = start(Bare, home());
        } else {
            b = start(Bare, home());
            p = start(Program, home());
        }
        programFirst = !programFirst;
        ok = ok && p.ok && b.ok;
        programPeak = std::max(programPeak, p.peakMegabytes);
        barePeak = std::max(barePeak, b.peakMegabytes);
        c.add(p.times, b.times);
        state.SetIterationTime(p.times.wall);
    }
    if (!ok)
        return state.SkipWithError("a start failed");
    char line[120];
    std::snprintf(line, sizeof line, "peak memory: start %.1f MB, bare %.1f MB\n", programPeak, barePeak);
    c.note(line);
    c.finish(state);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks<QGuiApplication>(argc, argv, [] {
        benchmark::RegisterBenchmark("BM_Startup/warm", BM_Startup, false)->Apply(bench::asComparison);
        benchmark::RegisterBenchmark("BM_Startup/fresh", BM_Startup, true)->Apply(bench::asComparison);
    });
}
