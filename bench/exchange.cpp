// Import and export of a project, each beside a plain write of the same bytes with
// the same final sync; and the import of one ~20 MB project in each kind of line end. Both sides run in every round, the one that went second going
// first in the next, so a busy neighbour slows both alike; each comparison prints the
// minimum and median of both sides and a ratio line:
//     ratio import/plain-write 1.32x generated 1200 borings (min 1.40x, cpu 1.25x)
// The import writes the .BOR files of the project's exchange file with the shipped
// template; its baseline writes the same files' bytes, each in one go, and syncs the
// folder once as the import does. The export reads those .BOR files into one exchange
// file; its baseline writes that file's bytes and syncs it and its folder as the
// export does. The first run of each (a new process: nothing of the program warm) is
// printed apart from the rounds, and so is where the time goes: for the import the
// reading and decoding of the exchange file, for the export the reading of the .BOR
// files' bytes, their reading as boring documents, the writing of the blocks and the
// commit. The line-end comparison writes the project as CR LF, LF, CR and mixed line
// ends and times the split and decode of each text and its whole import, first and
// again: the CR file should take no longer than the CR LF one.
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
#include "gis/document/ExchangeText.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "tests/support/ExchangeProject.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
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

double ms(const bench::Times& t) { return t.wall * 1000; }

// Where the export's time goes on the chosen files: their bytes read, their reading as
// boring documents whole and as far as the exchanged parts go (bytes included), the
// blocks written (not committed).
void exportPhases(const std::vector<std::string>& chosen, const gis::ExportChecks& all, const fs::path& scratch)
{
    const bench::Times bytes = bench::measure([&] {
        for (const std::string& file : chosen)
            benchmark::DoNotOptimize(fileBytes(file));
    });
    const std::unique_ptr<BoringTables> tables = scratchBoringTables();
    ui::ScriptedUi quiet;
    auto readAll = [&](BoringParts parts, LineWriter* out) {
        for (const std::string& file : chosen) {
            LineReader in(file);
            if (readBoring(in, *tables, quiet, nullptr, DescriptionWrap::Skip, parts) && out)
                gis::writeBoringBlock(*out, *tables, all);
        }
    };
    const bench::Times whole = bench::measure([&] { readAll(BoringParts::All, nullptr); });
    const bench::Times exchanged = bench::measure([&] { readAll(BoringParts::Exchanged, nullptr); });
    const bench::Times written = bench::measure([&] {
        LineWriter out(scratch.string()); // dropped uncommitted
        readAll(BoringParts::Exchanged, &out);
    });
    std::printf("export, where the time goes: bytes of the .BOR files %.1f ms; read as boring documents %.1f ms whole, "
                "%.1f ms as far as the exchanged parts go (bytes included); blocks written %.1f ms\n",
                ms(bytes), ms(whole), ms(exchanged), ms(written) - ms(exchanged));
}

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

    // One import first, timed as the first run: the bytes of its files (its log
    // among them), and the .BOR files the export reads.
    newFolder();
    const bench::Times firstImport = bench::measure(runImport);
    const fs::path first = out;
    std::map<std::string, std::string> written;
    size_t borBytes = 0;
    std::vector<std::string> chosen;
    for (const auto& entry : fs::directory_iterator(first)) {
        borBytes += (written[entry.path().filename().string()] = fileBytes(entry.path())).size();
        if (entry.path().extension() == ".bor")
            chosen.push_back(entry.path().string());
    }
    std::sort(chosen.begin(), chosen.end());
    auto plainWrites = [&] {
        for (const auto& [name, bytes] : written)
            plainWrite(out / name, bytes);
        syncFolder(out.string());
    };
    newFolder();
    const bench::Times firstPlainImport = bench::measure(plainWrites);
    const gis::ExportChecks all = gis::checksFromFlags("");
    const fs::path exportFile = work / "borexp.txt";
    const bench::Times firstExport = bench::measure([&] { gis::exportBoringFiles(exportFile.string(), chosen, all); });
    const std::string exported = fileBytes(exportFile);
    const fs::path plainExport = work / "plain-borexp.txt";
    const bench::Times firstPlainExport = bench::measure([&] {
        plainWrite(plainExport, exported);
        syncFileAndFolder(plainExport);
    });
    std::printf("%s: import writes %zu files (%zu .BOR), %zu bytes; the export %zu bytes\n", input.c_str(),
                written.size(), chosen.size(), borBytes, exported.size());
    std::printf("first run: import %.1f ms against a plain write %.1f ms (%.2fx); export %.1f ms against %.1f ms (%.2fx)\n",
                ms(firstImport), ms(firstPlainImport), firstImport.wall / firstPlainImport.wall, ms(firstExport),
                ms(firstPlainExport), firstExport.wall / firstPlainExport.wall);
    const bench::Times decode = bench::measure([&] { benchmark::DoNotOptimize(gis::readExchangeLines(exchange.string())); });
    std::printf("import, where the time goes: the exchange file read, split and decoded %.1f ms; the rest is the "
                "borings' tables and their .BOR files written\n",
                ms(decode));
    exportPhases(chosen, all, work / "phases.txt");
    if (ui.messages.size() >= 2) {
        const std::string& summary = ui.messages[ui.messages.size() - 2];
        std::printf("the import's summary:\n%s\n", summary.c_str());
        // Many borings sharing a name go into one file again and again, while the plain
        // write writes each file once: no fair comparison, and said to be none (a
        // project's few repeated names are part of the job).
        const size_t at = summary.find("Imported: ");
        const size_t imported = at == std::string::npos ? 0 : std::strtoul(summary.c_str() + at + 10, nullptr, 10);
        if (imported * 10 > chosen.size() * 11)
            std::printf("note: %zu borings go into %zu files, their names repeat: the import writes some files "
                        "again and again, the plain write each once, so the import's ratio is not comparable\n",
                        imported, chosen.size());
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
                return bench::measure(plainWrites);
            });
    bench::Comparison exporting("export", "plain-write", input);
    for (int r = 0; r < rounds; ++r)
        exporting.round([&] { gis::exportBoringFiles(exportFile.string(), chosen, all); },
                        [&] {
                            plainWrite(plainExport, exported);
                            syncFileAndFolder(plainExport);
                        });
    std::fputs(import.text().c_str(), stdout);
    std::fputs(exporting.text().c_str(), stdout);
}

// One project of about `megabytes` MB in each kind of line end: the split and decode
// of its text, and its whole import, each first and again.
void lineEnds(const fs::path& work, double megabytes, ui::ScriptedUi& ui)
{
    const test::ExchangeProject sample = test::generateExchangeProject(100);
    const int borings = std::max(20, static_cast<int>(megabytes * 1e6 / (static_cast<double>(sample.text.size()) / 100)));
    const test::ExchangeProject project = test::generateExchangeProject(borings);
    std::vector<std::string_view> lines;
    for (size_t start = 0, end; start < project.text.size(); start = end + 2) {
        end = project.text.find("\r\n", start);
        lines.push_back(std::string_view(project.text).substr(start, end - start));
    }
    struct Kind {
        const char* name;
        const char* file;
        std::vector<const char*> ends; // taken in turn
    };
    const Kind kinds[] = {{"CR LF", "crlf", {"\r\n"}},
                          {"LF", "lf", {"\n"}},
                          {"CR", "cr", {"\r"}},
                          {"mixed", "mixed", {"\r\n", "\n", "\r", "\r", "\n"}}};
    std::printf("line ends: %d borings\n", borings);
    std::vector<std::string> texts;
    for (const Kind& kind : kinds) {
        std::string text;
        text.reserve(project.text.size());
        std::string_view before;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string_view end = kind.ends[i % kind.ends.size()];
            if (before == "\r" && lines[i].empty() && end == "\n")
                end = "\r"; // a CR, no text and an LF would be one line end
            text += lines[i];
            text += end;
            before = end;
        }
        texts.push_back(std::move(text));
    }
    // The split and decode of each text: the first run, then the least of five more,
    // the kinds taking turns so that a busy neighbour slows them alike.
    const size_t n = texts.size();
    std::vector<double> firstDecode(n), leastDecode(n, 1e300);
    for (int run = 0; run < 6; ++run)
        for (size_t k = 0; k < n; ++k) {
            const double t = ms(bench::measure([&] { benchmark::DoNotOptimize(gis::exchangeLines(texts[k])); }));
            if (run == 0)
                firstDecode[k] = t;
            else
                leastDecode[k] = std::min(leastDecode[k], t);
        }
    // The whole import of each file, first and again, into new folders.
    std::vector<std::array<double, 2>> imports(n);
    for (int run = 0; run < 2; ++run)
        for (size_t k = 0; k < n; ++k) {
            const fs::path file = work / (std::string("ends-") + kinds[k].file + ".txt");
            if (run == 0)
                std::ofstream(file, std::ios::binary) << texts[k];
            const fs::path out = work / (file.stem().string() + "-run" + std::to_string(run));
            fs::create_directories(out);
            ui.answers.push_back(ui::Answer::Yes);
            imports[k][static_cast<size_t>(run)] =
                bench::measure([&] { gis::importExchangeFiles(ShippedTemplate, out.string(), {file.string()}); }).wall;
            fs::remove_all(out);
        }
    std::printf("%-6s %9s %14s %14s %12s %12s\n", "ends", "MB", "decode 1st ms", "decode min ms", "import 1st s",
                "import 2nd s");
    for (size_t k = 0; k < n; ++k)
        std::printf("%-6s %9.1f %14.1f %14.1f %12.2f %12.2f\n", kinds[k].name, static_cast<double>(texts[k].size()) / 1e6,
                    firstDecode[k], leastDecode[k], imports[k][0], imports[k][1]);
    const double cr[2] = {leastDecode[2], std::min(imports[2][0], imports[2][1])};
    const double crlf[2] = {leastDecode[0], std::min(imports[0][0], imports[0][1])};
    std::printf("ratio CR/CR-LF: decode %.2fx, import %.2fx (the least of each; linear time: within 1.5x)\n",
                cr[0] / crlf[0], cr[1] / crlf[1]);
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

    const int borings = o.smoke ? 50 : 1200; // a real project's size
    const test::ExchangeProject project = test::generateExchangeProject(borings);
    std::ofstream(base / "project.txt", std::ios::binary) << project.text;
    compare(base / "generated", base / "project.txt", "generated " + std::to_string(borings) + " borings", o.rounds, *ui);

    fs::create_directories(base / "line-ends");
    lineEnds(base / "line-ends", o.smoke ? 0.2 : 20, *ui);

    if (!o.borDir.empty()) {
        // The folder's own files, exported once into the exchange file both sides start from.
        gis::exportBoringFiles((base / "bor-dir.txt").string(), bench::borFiles(o.borDir), gis::checksFromFlags(""));
        compare(base / "bor-dir", base / "bor-dir.txt", o.borDir, o.rounds, *ui);
    }
    fs::remove_all(base);
    return 0;
}
