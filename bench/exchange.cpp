// Import and export of a project, each beside a plain write of the same bytes with
// the same final sync. Both sides run in every round, the one that went second going
// first in the next, so a busy neighbour slows both alike; each comparison prints the
// minimum and median of both sides and a ratio line:
//     ratio import/plain-write 1.32x generated 1200 borings (min 1.40x, cpu 1.25x)
// The import writes the .BOR files of the project's exchange file with the shipped
// template; its baseline writes the same files' bytes, each in one go, and syncs the
// folder once as the import does. The export reads those .BOR files into one exchange
// file; its baseline writes that file's bytes and syncs it and its folder as the
// export does.
//   --bor-dir=DIR  also measure on the .BOR files of DIR (exported, then imported)
//   --out-dir=DIR  where the files are written (default: the temporary folder; choose
//                  the disk a project lives on)
//   --rounds=N     rounds of each comparison (default 7)
//   --smoke        a small generated project and one round
#include "base/AppPaths.h"
#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "document/Settings.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "platform/memo/QtMemoMeasurer.h"
#include "tests/support/ExchangeProject.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace corvalis;

namespace {

struct Options {
    std::string borDir;
    std::string outDir = fs::temp_directory_path().string();
    int rounds = 7;
    bool smoke = false;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--bor-dir=", 0) == 0)
            o.borDir = a.substr(10);
        else if (a.rfind("--out-dir=", 0) == 0)
            o.outDir = a.substr(10);
        else if (a.rfind("--rounds=", 0) == 0)
            o.rounds = std::max(1, std::atoi(a.c_str() + 9));
        else if (a == "--smoke")
            o.smoke = true;
    }
    if (o.smoke)
        o.rounds = 1;
    return o;
}

struct Times {
    double wall = 0; // milliseconds
    double cpu = 0;  // milliseconds of the process's processor time
};

double processMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

Times measure(const std::function<void()>& work)
{
    const double c0 = processMs();
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), processMs() - c0};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The rounds of one program side against its baseline on one input.
class Comparison {
public:
    Comparison(std::string project, std::string baseline, std::string input)
        : project_(std::move(project)), baseline_(std::move(baseline)), input_(std::move(input))
    {
    }

    // One round: both sides once, the side that went second last time first. before
    // readies a side (untimed).
    void round(const std::function<void()>& before, const std::function<void()>& project,
               const std::function<void()>& baseline)
    {
        auto run = [&](const std::function<void()>& side, std::vector<Times>& into) {
            before();
            into.push_back(measure(side));
        };
        if (projectFirst_) {
            run(project, p_);
            run(baseline, b_);
        } else {
            run(baseline, b_);
            run(project, p_);
        }
        projectFirst_ = !projectFirst_;
    }

    void print() const
    {
        auto wall = [](const std::vector<Times>& v) {
            std::vector<double> w;
            for (const Times& t : v)
                w.push_back(t.wall);
            return w;
        };
        auto cpu = [](const std::vector<Times>& v) {
            std::vector<double> c;
            for (const Times& t : v)
                c.push_back(t.cpu);
            return c;
        };
        const std::vector<double> pw = wall(p_), bw = wall(b_);
        std::printf("%s/%s on %s: %s min %.1f ms, median %.1f ms; %s min %.1f ms, median %.1f ms; %zu rounds\n",
                    project_.c_str(), baseline_.c_str(), input_.c_str(), project_.c_str(),
                    *std::min_element(pw.begin(), pw.end()), median(pw), baseline_.c_str(),
                    *std::min_element(bw.begin(), bw.end()), median(bw), p_.size());
        std::printf("ratio %s/%s %.2fx %s (min %.2fx, cpu %.2fx)\n", project_.c_str(), baseline_.c_str(),
                    median(pw) / median(bw), input_.c_str(),
                    *std::min_element(pw.begin(), pw.end()) / *std::min_element(bw.begin(), bw.end()),
                    median(cpu(p_)) / median(cpu(b_)));
    }

private:
    std::string project_, baseline_, input_;
    std::vector<Times> p_, b_;
    bool projectFirst_ = true;
};

std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The plain write: the file created and written in one go, no temporary file, no
// rename, no sync of its own.
void plainWrite(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    if (fd >= 0)
        ::close(fd);
}

// What the export's commit does after its writing: the file and its folder synced.
void syncFileAndFolder(const fs::path& path)
{
    for (const fs::path& p : {path, path.parent_path()}) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

const std::string ShippedTemplate = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";

// Both comparisons on one exchange file: the import of it, and the export of the .BOR
// files that import writes. Every round writes into new folders, as an import into a
// new project does.
void compare(const fs::path& work, const fs::path& exchange, const std::string& input, int rounds, ui::ScriptedUi& ui)
{
    int folders = 0;
    fs::path out;
    auto newFolder = [&] {
        out = work / ("run" + std::to_string(folders++));
        fs::create_directories(out);
    };
    auto runImport = [&] {
        ui.answers.push_back(ui::Answer::Yes); // names given twice: the later boring replaces
        gis::importExchangeFiles(ShippedTemplate, out.string(), {exchange.string()});
    };

    // One import first: the bytes of its files, and the files the export reads.
    newFolder();
    runImport();
    const fs::path first = out;
    std::map<std::string, std::string> bor;
    size_t borBytes = 0;
    for (const auto& entry : fs::directory_iterator(first))
        borBytes += (bor[entry.path().filename().string()] = fileBytes(entry.path())).size();
    std::vector<std::string> chosen;
    for (const auto& [name, bytes] : bor)
        chosen.push_back((first / name).string());
    const gis::ExportChecks all = gis::checksFromFlags("");
    const fs::path exportFile = work / "borexp.txt";
    gis::exportBoringFiles(exportFile.string(), chosen, all);
    const std::string exported = fileBytes(exportFile);
    std::printf("%s: import writes %zu .BOR files, %zu bytes; the export %zu bytes\n", input.c_str(), bor.size(),
                borBytes, exported.size());
    if (ui.messages.size() >= 2)
        std::printf("the import's summary:\n%s\n", ui.messages[ui.messages.size() - 2].c_str());

    Comparison import("import", "plain-write", input);
    for (int r = 0; r < rounds; ++r)
        import.round(newFolder, runImport, [&] {
            for (const auto& [name, bytes] : bor)
                plainWrite(out / name, bytes);
            syncFolder(out.string());
        });
    Comparison exporting("export", "plain-write", input);
    const fs::path plainExport = work / "plain-borexp.txt";
    for (int r = 0; r < rounds; ++r)
        exporting.round([] {}, [&] { gis::exportBoringFiles(exportFile.string(), chosen, all); },
                        [&] {
                            plainWrite(plainExport, exported);
                            syncFileAndFolder(plainExport);
                        });
    import.print();
    exporting.print();
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = parse(argc, argv);
    // As in the application: descriptions, were anything to wrap them, wrap in the memo font.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    memo::installQtMemoMeasurer([] { return settings().DefaultFont; });

    const fs::path base = fs::path(o.outDir) / ("corvalis-bench-exchange-" + std::to_string(::getpid()));
    fs::create_directories(base / "program");
    appPaths().setProgramFolder((base / "program").string() + "/"); // the export saves the settings here
    ui::ScopedScriptedUi ui;
    settings().LastFolder = base.string() + "/";

    const int borings = o.smoke ? 50 : 1200;
    const test::ExchangeProject project = test::generateExchangeProject(borings);
    std::ofstream(base / "project.txt", std::ios::binary) << project.text;
    compare(base / "generated", base / "project.txt", "generated " + std::to_string(borings) + " borings", o.rounds, *ui);

    if (!o.borDir.empty()) {
        // The folder's own files, exported once into the exchange file both sides start from.
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(o.borDir)) {
            std::string ext = e.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (ext == ".bor" && e.is_regular_file())
                files.push_back(e.path().string());
        }
        std::sort(files.begin(), files.end());
        gis::exportBoringFiles((base / "bor-dir.txt").string(), files, gis::checksFromFlags(""));
        compare(base / "bor-dir", base / "bor-dir.txt", o.borDir, o.rounds, *ui);
    }
    fs::remove_all(base);
    return 0;
}
