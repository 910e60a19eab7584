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
#include "bench/bench_support.h"
#include "document/Settings.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "tests/support/ExchangeProject.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    if (ui.messages.size() >= 2) {
        const std::string& summary = ui.messages[ui.messages.size() - 2];
        std::printf("the import's summary:\n%s\n", summary.c_str());
        // Many borings sharing a name go into one file again and again, while the plain
        // write writes each file once: no fair comparison, and said to be none (a
        // project's few repeated names are part of the job).
        const size_t at = summary.find("Imported: ");
        const size_t imported = at == std::string::npos ? 0 : std::strtoul(summary.c_str() + at + 10, nullptr, 10);
        if (imported * 10 > bor.size() * 11)
            std::printf("note: %zu borings go into %zu files, their names repeat: the import writes some files "
                        "again and again, the plain write each once, so the import's ratio is not comparable\n",
                        imported, bor.size());
    }

    // Each import side writes into a new folder (made untimed).
    bench::Comparison import("import", "plain-write", input);
    for (int r = 0; r < rounds; ++r)
        import.roundTimed(
            [&] {
                newFolder();
                return bench::measure(runImport);
            },
            [&] {
                newFolder();
                return bench::measure([&] {
                    for (const auto& [name, bytes] : bor)
                        plainWrite(out / name, bytes);
                    syncFolder(out.string());
                });
            });
    bench::Comparison exporting("export", "plain-write", input);
    const fs::path plainExport = work / "plain-borexp.txt";
    for (int r = 0; r < rounds; ++r)
        exporting.round([&] { gis::exportBoringFiles(exportFile.string(), chosen, all); },
                        [&] {
                            plainWrite(plainExport, exported);
                            syncFileAndFolder(plainExport);
                        });
    std::fputs(import.text().c_str(), stdout);
    std::fputs(exporting.text().c_str(), stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // --out-dir=DIR: where the files are written; the other options are the benchmarks' own.
    std::string outDir = fs::temp_directory_path().string();
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--out-dir=", 0) == 0)
            outDir = a.substr(10);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::parseOptions(argc, argv);
    const bench::Options& o = bench::options();
    // As in the application: descriptions, were anything to wrap them, wrap in the memo font.
    bench::installProgramMeasurer();

    const fs::path base = fs::path(outDir) / ("corvalis-bench-exchange-" + std::to_string(::getpid()));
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
        gis::exportBoringFiles((base / "bor-dir.txt").string(), bench::borFiles(o.borDir), gis::checksFromFlags(""));
        compare(base / "bor-dir", base / "bor-dir.txt", o.borDir, o.rounds, *ui);
    }
    fs::remove_all(base);
    return 0;
}
