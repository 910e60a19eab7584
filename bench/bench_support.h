#pragma once
// What the benchmark programs share: their options, the program's own text measurer,
// a main() with a Qt application (offscreen unless the caller chose a platform), the
// comparison of the program with a baseline, and the render-a-page loop.
//
// Every benchmark sets the program beside a baseline that does the least the same job
// needs (a getline copy of the same file, raw QPainter calls replaying the same page).
// Both sides run in every round, the one that went second going first in the next, so
// a busy neighbour slows both alike. At the end each comparison prints the minimum and
// median of both sides and a line of its own that scripts read:
//     ratio <project>/<baseline> 2.41x <input>
// (the ratio of the medians of wall-clock time; minimum and processor-time ratios follow).
//
// Options of every benchmark program (the others go to Google Benchmark):
//   --bor-dir=DIR  measure on the .BOR files of DIR as well as on the generated input
//   --rounds=N     rounds of each comparison (default 7)
//   --smoke        a small generated input and one round: only shows that the program runs
#include "document/Settings.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/memo/QtMemoMeasurer.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace corvalis::bench {

struct Options {
    std::string borDir;
    int rounds = 7;
    bool smoke = false;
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
        else if (a == "--smoke")
            o.smoke = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (o.smoke)
        o.rounds = 1;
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

// The text measurer the application installs, so descriptions break where they do in
// the program (needs the Qt application).
inline void installProgramMeasurer()
{
    memo::installQtMemoMeasurer([] { return settings().DefaultFont; });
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

// The rounds of one comparison of the program (project) with its baseline on one input.
class Comparison {
public:
    Comparison(std::string project, std::string baseline, std::string input)
        : project_(std::move(project)), baseline_(std::move(baseline)), input_(std::move(input))
    {
    }

    // One round: both sides once, the one that went second last time first. Returns
    // the project's wall-clock seconds (a Google Benchmark loop's iteration time).
    double round(const std::function<void()>& project, const std::function<void()>& baseline)
    {
        return roundTimed([&] { return measure(project); }, [&] { return measure(baseline); });
    }

    // A round whose sides time themselves (only some of what a side does counts, for
    // example the pages built but not the files opened between them).
    double roundTimed(const std::function<Times()>& project, const std::function<Times()>& baseline)
    {
        Times p, b;
        if (projectFirst_) {
            p = project();
            b = baseline();
        } else {
            b = baseline();
            p = project();
        }
        projectFirst_ = !projectFirst_;
        add(p, b);
        return p.wall;
    }

    // A round the caller measured itself (for example summed over files).
    void add(Times project, Times baseline)
    {
        p_.push_back(project);
        b_.push_back(baseline);
    }

    size_t rounds() const { return p_.size(); }
    // The last round's times: project, baseline.
    std::pair<Times, Times> last() const { return {p_.back(), b_.back()}; }

    // A line of its own (ending in a newline) printed after the ratio.
    void note(const std::string& line) { notes_ += line; }

    // Counters on the benchmark's line; the report is printed when all have run.
    void finish(benchmark::State& state) const
    {
        if (p_.empty())
            return;
        state.counters["baseline_ms"] = median(b_, &Times::wall) * 1e3;
        state.counters["ratio"] = median(p_, &Times::wall) / median(b_, &Times::wall);
        reports().push_back(text());
    }

    std::string text() const
    {
        const auto ms = [](double s) { return s * 1e3; };
        char line[512];
        std::snprintf(line, sizeof line,
                      "%s/%s on %s: %s min %.3f ms, median %.3f ms; %s min %.3f ms, median %.3f ms; %zu rounds\n"
                      "ratio %s/%s %.2fx %s (min %.2fx, cpu %.2fx)\n",
                      project_.c_str(), baseline_.c_str(), input_.c_str(), project_.c_str(),
                      ms(min(p_, &Times::wall)), ms(median(p_, &Times::wall)), baseline_.c_str(),
                      ms(min(b_, &Times::wall)), ms(median(b_, &Times::wall)), p_.size(), project_.c_str(),
                      baseline_.c_str(), median(p_, &Times::wall) / median(b_, &Times::wall), input_.c_str(),
                      min(p_, &Times::wall) / min(b_, &Times::wall),
                      median(p_, &Times::cpu) / median(b_, &Times::cpu));
        return line + notes_;
    }

    // The reports of every finished comparison, printed by runBenchmarks at the end.
    static std::vector<std::string>& reports()
    {
        static std::vector<std::string> r;
        return r;
    }

private:
    static double min(const std::vector<Times>& v, double Times::*field)
    {
        double m = v.front().*field;
        for (const Times& t : v)
            m = std::min(m, t.*field);
        return m;
    }
    static double median(const std::vector<Times>& v, double Times::*field)
    {
        std::vector<double> x;
        for (const Times& t : v)
            x.push_back(t.*field);
        std::sort(x.begin(), x.end());
        const size_t n = x.size();
        return n % 2 ? x[n / 2] : (x[n / 2 - 1] + x[n / 2]) / 2;
    }

    std::string project_, baseline_, input_, notes_;
    std::vector<Times> p_, b_;
    bool projectFirst_ = true;
};

// A comparison's benchmark: one round an iteration, for options().rounds iterations,
// timed by the rounds themselves.
inline void asComparison(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()->Iterations(options().rounds)->Unit(benchmark::kMillisecond);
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

// renderPage once per benchmark iteration.
inline void renderPageEachIteration(benchmark::State& state, const canvas::Drawing& d, QImage& page,
                                    double divisor, double margin)
{
    for (auto _ : state)
        renderPage(d, page, divisor, margin);
    state.counters["objects"] = d.count();
}

// Runs the benchmarks that registerAll registers inside an application of type App,
// with the program's text measurer installed, then prints the comparisons' reports and
// calls atEnd while the application still exists (windows must go before it).
template <class App>
int runBenchmarks(int argc, char** argv, const std::function<void()>& registerAll = {},
                  const std::function<void()>& atEnd = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    parseOptions(argc, argv);
    if (!options().borDir.empty() && borFiles(options().borDir).empty()) {
        std::fprintf(stderr, "no .BOR files in %s\n", options().borDir.c_str());
        return 1;
    }
    installProgramMeasurer();
    if (registerAll)
        registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    if (atEnd)
        atEnd();
    for (const std::string& r : Comparison::reports())
        std::fputs(r.c_str(), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace corvalis::bench
