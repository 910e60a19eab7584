#pragma once
// What the benchmark programs share: their options, the program's own text measurer,
// a main() with a Qt application (offscreen unless the caller chose a platform), the
// comparison of the program with a baseline, and the render-a-page loop.
//
// Every benchmark sets the program beside a baseline that does the least the same job
// needs (a getline copy of the same file, raw QPainter calls replaying the same page).
// Both sides run in every round; within each sight the side that went second last time
// goes first, so the program goes first in half the rounds of either sight and a busy
// neighbour slows both alike. Rounds are of two sights:
//   first   what a user waits for the first time: the program's caches emptied
//           (emptyCaches) and, where the input can be made anew, files not seen before;
//           where Qt's own font and glyph caches matter, each side of the round runs in
//           a process of its own (runSide), which starts with them cold;
//   repeat  the same input again, with everything the first time kept.
// Each sight's ratio is the median of the rounds' own ratios (program / baseline, wall
// clock). Its spread is half the range of the ratio over five blocks of consecutive
// rounds: rounds are added, alternating the sights, until the spread is at most 0.05
// or the rounds or seconds allowed are spent. Each comparison prints a line per sight
// that scripts read:
//     ratio first-print/raw 1.18x bor-dir (spread 0.04: 1.15-1.22x over 5 blocks; 30 rounds, cpu 1.16x)
//     ratio repeat-print/raw 1.05x bor-dir (spread 0.02: ...)
// A benchmark that cannot run says so through fail(); the program then ends with a
// failure, as it does when a comparison has no round of a sight.
//
// Options of every benchmark program (the others go to Google Benchmark):
//   --bor-dir=DIR   measure on the .BOR files of DIR as well as on the generated input
//   --rounds=N      rounds of each sight at most (default 40)
//   --seconds=S     seconds of rounds of each comparison at most (default 120)
//   --smoke         a small generated input and one round of each sight: shows that the
//                   program runs and reports, measures nothing
//   --side=NAME, --side-arg=X ...   (runSide) run one side of a first-sight round here
// Every .BOR file of --bor-dir must open as a boring log: a folder that holds one that
// does not makes the program fail at once, naming the file and why, rather than time a
// program that opened nothing or passed over what it could not read.
//
// The benchmarks use the display they are given (QT_QPA_PLATFORM, else the X or Wayland
// display of the session, as under xvfb-run) and run offscreen only where there is none;
// each says which it used.
#include "base/ScriptedUi.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/memo/QtMemoMeasurer.h"

#include <benchmark/benchmark.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace corvalis::bench {

struct Options {
    std::string borDir;
    int rounds = 40;
    double seconds = 120;
    bool smoke = false;
    std::string side;                  // --side: this process runs that side once
    std::vector<std::string> sideArgs; // its --side-arg values
};

inline Options& options()
{
    static Options o;
    return o;
}

// Takes this file's options out of argv.
inline void parseOptions(int& argc, char** argv)
{
    Options& o = options();
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--bor-dir=", 0) == 0)
            o.borDir = a.substr(10);
        else if (a.rfind("--rounds=", 0) == 0)
            o.rounds = std::max(1, std::atoi(a.c_str() + 9));
        else if (a.rfind("--seconds=", 0) == 0)
            o.seconds = std::max(1.0, std::atof(a.c_str() + 10));
        else if (a == "--smoke")
            o.smoke = true;
        else if (a.rfind("--side=", 0) == 0)
            o.side = a.substr(7);
        else if (a.rfind("--side-arg=", 0) == 0)
            o.sideArgs.push_back(a.substr(11));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // One round of each sight (a program that counts its rounds itself takes its first
    // for the first sight).
    if (o.smoke)
        o.rounds = 2;
}

// What went wrong in this program's benchmarks; any makes the program fail.
inline std::vector<std::string>& failures()
{
    static std::vector<std::string> f;
    return f;
}

// A benchmark that cannot run: said on its line, and the program fails.
inline void fail(benchmark::State& state, const std::string& why)
{
    failures().push_back(why);
    state.SkipWithError(why.c_str());
}

// The .BOR files of a folder (extension in any case), sorted by name, as full paths.
inline std::vector<std::string> borFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::absolute(folder, ec), ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == ".bor" && e.is_regular_file())
            files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The .BOR files of --bor-dir; only the first `smokeCount` with --smoke.
inline std::vector<std::string> borDirFiles(size_t smokeCount = 3)
{
    std::vector<std::string> files = borFiles(options().borDir);
    if (options().smoke)
        files.resize(std::min(files.size(), smokeCount));
    return files;
}

// Opens a boring log as the open document, as the program's Open command does: read
// into tables of its own, which take the open document's place once read whole.
inline bool openLog(const std::string& file)
{
    return OpenBoringFile2(file);
}

// The .BOR files of --bor-dir that do not open as boring logs, each named with the
// reader's own words of why; none when all open (or no folder was given). The open
// document and the installed seam are left as they were found.
inline std::vector<std::string> unopenedLogs()
{
    std::vector<std::string> unopened;
    if (options().borDir.empty())
        return unopened;
    ui::UserInterface& installed = ui::ui();
    ui::ScriptedUi told;
    ui::setUi(&told);
    for (const std::string& file : borFiles(options().borDir)) {
        told.messages.clear();
        if (openLog(file))
            continue;
        std::string why = told.messages.empty() ? std::string("it is no boring log") : told.messages.back();
        std::replace(why.begin(), why.end(), '\n', ' ');
        std::replace(why.begin(), why.end(), '\r', ' ');
        unopened.push_back(file + " could not be opened: " + why);
    }
    ui::setUi(&installed);
    ClearBoringArrays();
    resetDocumentState();
    return unopened;
}

// The display given (QT_QPA_PLATFORM, else the session's X or Wayland display), and
// offscreen only where there is none; the programs and sides a benchmark starts
// inherit the choice. Called before the application is made.
inline void chooseDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The display in use, as "xcb :99" or "offscreen".
inline std::string displayName()
{
    const QString platform = QGuiApplication::platformName();
    const QByteArray display = platform == QStringLiteral("xcb")                 ? qgetenv("DISPLAY")
                               : platform.startsWith(QStringLiteral("wayland")) ? qgetenv("WAYLAND_DISPLAY")
                                                                                : QByteArray();
    return platform.toStdString() + (display.isEmpty() ? std::string() : " " + display.toStdString());
}

inline void sayDisplay() { std::printf("display: %s\n", displayName().c_str()); }

// Refuses a --bor-dir that holds no .BOR file or one that is no boring log: prints a
// failure line naming each file and why; true when the benchmark must not run.
inline bool refuseUnopenedLogs()
{
    if (options().borDir.empty())
        return false;
    if (borFiles(options().borDir).empty()) {
        std::printf("benchmark failed: no .BOR files in %s\n", options().borDir.c_str());
        return true;
    }
    const std::vector<std::string> unopened = unopenedLogs();
    for (const std::string& why : unopened)
        std::printf("benchmark failed: %s\n", why.c_str());
    std::fflush(stdout);
    return !unopened.empty();
}

// The text measurer the application installs, so descriptions break where they do in
// the program (needs the Qt application). Installing it anew forgets its widths.
inline memo::QtMemoMeasurer*& programMeasurer()
{
    static memo::QtMemoMeasurer* installed = nullptr;
    return installed;
}
inline void installProgramMeasurer()
{
    programMeasurer() = &memo::installQtMemoMeasurer([] { return settings().DefaultFont; });
}

// Empties what the program keeps of the texts it measured and shaped, as in a session
// that has not yet seen them: the widths of every font, the memos' and the ink outlines.
inline void emptyCaches()
{
    canvas::dropTextMeasures();
    installProgramMeasurer();
}

struct Times {
    double wall = 0; // seconds
    double cpu = 0;  // seconds of the process's processor time
    Times& operator+=(const Times& t)
    {
        wall += t.wall;
        cpu += t.cpu;
        return *this;
    }
};

inline double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline Times measure(const std::function<void()>& f)
{
    const double c0 = processSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), processSeconds() - c0};
}

// A text file of lines (a side's list of files), and its lines back.
inline bool writeLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
    return bool(out.flush());
}

inline std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A side of a round run in a process of its own: this benchmark program started again
// with --side=NAME and the side's arguments, so that it meets the work with Qt's font
// and glyph caches as cold as a session's first time does. The side's work, registered
// by name in sides() before runBenchmarks, prepares itself untimed and returns the times
// of what a user waits for (one per item it timed) and the messages it met; no times
// means it failed.
struct SideResult {
    std::vector<Times> times;
    std::vector<std::string> messages;
    Times total() const
    {
        Times t;
        for (const Times& x : times)
            t += x;
        return t;
    }
};
using SideWork = std::function<SideResult(const std::vector<std::string>& args)>;

inline std::map<std::string, SideWork>& sides()
{
    static std::map<std::string, SideWork> s;
    return s;
}

// Runs side `name` with `args` in a new process of this program and waits for it.
inline SideResult runSide(const std::string& name, const std::vector<std::string>& args)
{
    static int runs = 0;
    const std::string out = (std::filesystem::temp_directory_path()
                             / ("corvalis-bench-side-" + std::to_string(::getpid()) + "-" + std::to_string(++runs)))
                                .string();
    // The program's own path (under valgrind, the program's and not valgrind's).
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    std::vector<std::string> words{self, "--side=" + name};
    for (const std::string& a : args)
        words.push_back("--side-arg=" + a);
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, self.c_str(), &files, nullptr, argv.data(), environ) == 0)
        ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&files);
    SideResult result;
    for (const std::string& line : readLines(out)) {
        if (line.rfind("side-time ", 0) == 0) {
            Times t;
            if (std::sscanf(line.c_str() + 10, "%lf %lf", &t.wall, &t.cpu) == 2)
                result.times.push_back(t);
        } else if (line.rfind("side-message ", 0) == 0) {
            result.messages.push_back(line.substr(13));
        }
    }
    std::filesystem::remove(out, ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result.times.clear();
    return result;
}

// This process as a side (--side): runs it and prints its times and messages. The
// installed fonts are listed first, untimed, as any program's start has them listed
// (its window's menus are drawn) before the user opens or prints a thing, and the
// tables a boring file is read into are made and the memo font measured ahead, as the
// program's start makes and measures them while its window is shown: the side meets no
// font, glyph or advance of its work in a cache but what the program's start put there,
// and does not pay for the font system's start or the program's own either.
inline int runSideHere()
{
    const auto it = sides().find(options().side);
    if (it == sides().end()) {
        std::fprintf(stderr, "no side %s\n", options().side.c_str());
        return 1;
    }
    benchmark::DoNotOptimize(QFontDatabase::families().size());
    makeBoringTablesAhead();
    programMeasurer()->measureAhead();
    programMeasurer()->waitForAhead();
    const SideResult r = it->second(options().sideArgs);
    for (const Times& t : r.times)
        std::printf("side-time %.9f %.9f\n", t.wall, t.cpu);
    for (std::string m : r.messages) {
        std::replace(m.begin(), m.end(), '\n', ' ');
        std::replace(m.begin(), m.end(), '\r', ' ');
        std::printf("side-message %s\n", m.c_str());
    }
    std::fflush(stdout);
    return r.times.empty() ? 1 : 0;
}

enum class Sight { First, Repeat };

inline const char* sightName(Sight s) { return s == Sight::First ? "first" : "repeat"; }

// The rounds of one comparison of the program (project) with its baseline on one input.
class Comparison {
public:
    static constexpr int Blocks = 5;
    static constexpr double SettledSpread = 0.05;

    Comparison(std::string project, std::string baseline, std::string input)
        : project_(std::move(project)), baseline_(std::move(baseline)), input_(std::move(input)),
          start_(std::chrono::steady_clock::now())
    {
    }

    // One round: both sides once, the one that went second in the sight's last round
    // first. Returns the project's wall-clock seconds.
    double round(const std::function<void()>& project, const std::function<void()>& baseline,
                 Sight sight = Sight::Repeat)
    {
        return roundTimed([&] { return measure(project); }, [&] { return measure(baseline); }, sight);
    }

    // A round whose sides time themselves (only some of what a side does counts, for
    // example the pages built but not the files opened between them).
    double roundTimed(const std::function<Times()>& project, const std::function<Times()>& baseline,
                      Sight sight = Sight::Repeat)
    {
        Times p, b;
        inTurn(sight, [&] { p = project(); }, [&] { b = baseline(); });
        add(p, b, sight);
        return p.wall;
    }

    // Runs both sides of a round of a sight that the caller times and adds itself (each
    // side in a process of its own, say), the one that went second in the sight's last
    // round first.
    void inTurn(Sight sight, const std::function<void()>& project, const std::function<void()>& baseline)
    {
        inTurn(sight, {project, baseline});
    }
    // The same for a program beside several baselines (each with a comparison of its
    // own, runTogether): the sides take every order in turn, round by round of a
    // sight, so that each goes first, between and last alike.
    void inTurn(Sight sight, const std::vector<std::function<void()>>& sides)
    {
        std::vector<size_t>& order = order_[index(sight)];
        if (order.size() != sides.size()) {
            order.resize(sides.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
        } else {
            std::next_permutation(order.begin(), order.end());
        }
        for (size_t i : order)
            sides[i]();
    }

    // A round the caller measured itself (for example summed over files).
    void add(Times project, Times baseline, Sight sight = Sight::Repeat)
    {
        rounds_[index(sight)].push_back({project, baseline});
    }

    size_t rounds(Sight sight) const { return rounds_[index(sight)].size(); }
    size_t rounds() const { return rounds(Sight::First) + rounds(Sight::Repeat); }
    // The last round's times of a sight: project, baseline (none yet: zeros).
    std::pair<Times, Times> last(Sight sight = Sight::Repeat) const
    {
        return rounds_[index(sight)].empty() ? std::pair<Times, Times>{} : rounds_[index(sight)].back();
    }
    // The project's wall-clock seconds over every round (a benchmark's iteration time).
    double seconds() const
    {
        double s = 1e-9;
        for (const auto& r : rounds_)
            for (const auto& [p, b] : r)
                s += p.wall;
        return s;
    }

    // Whether a sight needs another round: fewer than two a block, or a spread above
    // SettledSpread while rounds and seconds are left.
    bool needs(Sight sight) const
    {
        const size_t n = rounds(sight);
        const size_t most = options().smoke ? 1 : static_cast<size_t>(options().rounds);
        if (n >= most)
            return false;
        if (n < std::min<size_t>(2 * Blocks, most))
            return true;
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        return spent < options().seconds && spread(sight).half > SettledSpread;
    }

    // Runs rounds, first sight and repeat by turns, until neither needs more; oneRound
    // does one round of the sight it is given (its preparation untimed). A call that
    // adds no round ends the runs (the benchmark could not go on).
    void run(const std::function<void(Sight)>& oneRound) { runTogether({this}, oneRound); }

    // Rounds of comparisons of one program beside several baselines, every round timing
    // the program once beside each (oneRound adds a round to each comparison): a sight
    // needs another round while any of them needs one.
    static void runTogether(const std::vector<Comparison*>& all, const std::function<void(Sight)>& oneRound)
    {
        const auto needed = [&all](Sight s) {
            return std::any_of(all.begin(), all.end(), [s](const Comparison* c) { return c->needs(s); });
        };
        while (needed(Sight::First) || needed(Sight::Repeat))
            for (Sight s : {Sight::First, Sight::Repeat}) {
                if (!needed(s))
                    continue;
                const size_t before = all.front()->rounds(s);
                oneRound(s);
                if (all.front()->rounds(s) == before)
                    return;
            }
    }

    // The median ratio of a sight (program / baseline, wall clock); 0 without rounds.
    double ratio(Sight sight) const { return median(ratios(sight, &Times::wall)); }
    // The same of processor time.
    double cpuRatio(Sight sight) const { return median(ratios(sight, &Times::cpu)); }

    // A line of its own (ending in a newline) printed after the ratios.
    void note(const std::string& line) { notes_ += line; }

    // Counters on the benchmark's line; the report is printed when all have run.
    void finish(benchmark::State& state) const
    {
        if (rounds() == 0)
            return;
        state.counters["rounds"] = static_cast<double>(rounds());
        for (Sight s : {Sight::First, Sight::Repeat})
            if (!rounds_[index(s)].empty())
                state.counters[std::string(sightName(s)) + "/" + baseline_] = median(ratios(s, &Times::wall));
        reports().push_back(text());
    }

    // Both sights' times and ratio lines. A comparison none of whose rounds was of the
    // first sight takes its first round for it (a program whose first round is its
    // first sight); one without any round of a sight has no line of it.
    std::string text() const
    {
        const Comparison* c = this;
        Comparison split(project_, baseline_, input_);
        if (rounds_[0].empty() && !rounds_[1].empty()) {
            split.rounds_[0] = {rounds_[1].front()};
            split.rounds_[1].assign(rounds_[1].begin() + 1, rounds_[1].end());
            c = &split;
        }
        std::string out;
        char line[640];
        for (Sight s : {Sight::First, Sight::Repeat}) {
            const auto& r = c->rounds_[index(s)];
            if (r.empty())
                continue;
            const auto ms = [&](bool baseline, double (*pick)(std::vector<double>), double Times::*field = &Times::wall) {
                std::vector<double> v;
                for (const auto& [p, b] : r)
                    v.push_back((baseline ? b : p).*field * 1e3);
                return pick(v);
            };
            std::snprintf(line, sizeof line,
                          "%s %s/%s on %s: %s min %.3f ms, median %.3f ms (cpu %.3f ms); %s min %.3f ms, median %.3f ms "
                          "(cpu %.3f ms); %zu rounds\n",
                          sightName(s), project_.c_str(), baseline_.c_str(), input_.c_str(), project_.c_str(),
                          ms(false, minimum), ms(false, median), ms(false, median, &Times::cpu), baseline_.c_str(),
                          ms(true, minimum), ms(true, median), ms(true, median, &Times::cpu), r.size());
            out += line;
        }
        for (Sight s : {Sight::First, Sight::Repeat}) {
            if (c->rounds_[index(s)].empty())
                continue;
            const Spread sp = c->spread(s);
            char spreadText[160];
            if (sp.blocks < Blocks)
                std::snprintf(spreadText, sizeof spreadText, "spread n/a: %zu round%s", c->rounds(s),
                              c->rounds(s) == 1 ? "" : "s");
            else
                std::snprintf(spreadText, sizeof spreadText, "spread %.2f: %.2f-%.2fx over %d blocks; %zu rounds%s",
                              sp.half, sp.low, sp.high, Blocks, c->rounds(s), sp.half > SettledSpread ? ", unsettled" : "");
            std::snprintf(line, sizeof line, "ratio %s-%s/%s %.2fx %s (%s, cpu %.2fx)\n", sightName(s),
                          project_.c_str(), baseline_.c_str(), median(c->ratios(s, &Times::wall)), input_.c_str(),
                          spreadText, median(c->ratios(s, &Times::cpu)));
            out += line;
        }
        return out + notes_;
    }

    // The reports of every finished comparison, printed by runBenchmarks at the end.
    static std::vector<std::string>& reports()
    {
        static std::vector<std::string> r;
        return r;
    }

private:
    using Round = std::pair<Times, Times>;
    struct Spread {
        double half = 0, low = 0, high = 0;
        int blocks = 0;
    };

    static size_t index(Sight s) { return s == Sight::First ? 0 : 1; }

    std::vector<double> ratios(Sight sight, double Times::*field) const
    {
        std::vector<double> out;
        for (const auto& [p, b] : rounds_[index(sight)])
            out.push_back(b.*field > 0 ? p.*field / (b.*field) : 0.0);
        return out;
    }

    // The ratio's median over each of Blocks runs of consecutive rounds.
    Spread spread(Sight sight) const
    {
        const std::vector<double> r = ratios(sight, &Times::wall);
        Spread s;
        if (r.size() < static_cast<size_t>(Blocks))
            return s;
        s.low = 1e300;
        s.high = -1e300;
        for (int k = 0; k < Blocks; ++k) {
            const size_t from = r.size() * static_cast<size_t>(k) / Blocks;
            const size_t to = r.size() * static_cast<size_t>(k + 1) / Blocks;
            const double m = median(std::vector<double>(r.begin() + static_cast<std::ptrdiff_t>(from),
                                                        r.begin() + static_cast<std::ptrdiff_t>(to)));
            s.low = std::min(s.low, m);
            s.high = std::max(s.high, m);
        }
        s.blocks = Blocks;
        s.half = (s.high - s.low) / 2;
        return s;
    }

    static double minimum(std::vector<double> v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> x)
    {
        if (x.empty())
            return 0;
        std::sort(x.begin(), x.end());
        const size_t n = x.size();
        return n % 2 ? x[n / 2] : (x[n / 2 - 1] + x[n / 2]) / 2;
    }

    std::string project_, baseline_, input_, notes_;
    std::vector<Round> rounds_[2];
    std::vector<size_t> order_[2];   // of the sides in the sight's last round
    std::chrono::steady_clock::time_point start_;
};

// A comparison's benchmark: one iteration that runs all its rounds, timed by them.
inline void asComparison(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Renders the drawing's page into `page` at 1/divisor of its 600-dpi units, `margin`
// pixels in from the top left.
inline void renderPage(const canvas::Drawing& d, QImage& page, double divisor, double margin)
{
    canvas::RenderOptions options;
    options.source = QRectF(0, 0, d.pageExtentX(), d.pageExtentY());
    options.target = QRectF(margin, margin, d.pageExtentX() / divisor, d.pageExtentY() / divisor);
    page.fill(Qt::white);
    QPainter painter(&page);
    canvas::render(d, painter, options);
    painter.end();
    benchmark::DoNotOptimize(page.constBits());
}

// Sees that failures reported by Google Benchmark itself (SkipWithError from any
// benchmark) fail the program too.
class FailureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                failures().push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the benchmarks that registerAll registers inside an application of type App,
// with the program's text measurer installed, then prints the comparisons' reports and
// calls atEnd while the application still exists (windows must go before it). Fails
// (returns 1) when a benchmark failed or none reported a comparison.
template <class App>
int runBenchmarks(int argc, char** argv, const std::function<void()>& registerAll = {},
                  const std::function<void()>& atEnd = {})
{
    chooseDisplay();
    App app(argc, argv);
    parseOptions(argc, argv);
    installProgramMeasurer();
    if (!options().side.empty())
        return runSideHere();
    sayDisplay();
    if (refuseUnopenedLogs())
        return 1;
    if (registerAll)
        registerAll();
    benchmark::Initialize(&argc, argv);
    FailureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    if (atEnd)
        atEnd();
    for (const std::string& r : Comparison::reports())
        std::fputs(r.c_str(), stdout);
    for (const std::string& f : failures())
        std::fprintf(stdout, "benchmark failed: %s\n", f.c_str());
    std::fflush(stdout);
    return failures().empty() && !Comparison::reports().empty() ? 0 : 1;
}

} // namespace corvalis::bench
