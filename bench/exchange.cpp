// Import and export of a real-shaped project (1,123 borings), each beside a plain
// write of the same bytes with the same final sync; and the import of one ~20 MB
// project in each kind of line end. Both sides run in every round, the one that went
// second going first in the next round of the same sight, so a busy neighbour slows
// both alike; each comparison prints the minimum and median of both sides and a ratio
// line per sight with its spread (bench_support.h):
//     ratio repeat-import/plain-write 1.32x generated 1123 borings (spread 0.04: ...)
// The import writes the .BOR files of the project's exchange file with the shipped
// template, into a new folder each time; its baseline writes the same files' bytes,
// each in one go, into a new folder and syncs the folder once as the import does, and a
// second baseline in the same rounds reads the exchange file's bytes first (whole, in
// one go), as the least the import's work needs cannot do without them. Its first
// sight is a new process each round (nothing of the program warm, the output folder
// new), which imports once and runs each baseline once, in the order the round gives;
// its repeat is the same in this process, round after round. The export reads
// those .BOR files into one exchange file; its baseline writes that file's bytes and
// syncs it and its folder as the export does, and a second baseline in the same rounds
// reads the .BOR files' bytes first (each whole into one reused buffer), as the least
// the export's work needs cannot do without them. Where the time goes is printed too
// (wall and processor time): for the import the reading and decoding of the exchange
// file, for the export the reading of the .BOR files' bytes, their reading as boring
// documents, the writing of the blocks and the commit. What every timed side wrote is looked at: each import's and
// each baseline's folder holds the reference import's files, byte for byte (each
// repeat import also tells what the reference told); the
// reference's .BOR files are the bytes an ordinary save of their borings writes; the
// export, imported again, writes the same .BOR files; every export round writes the
// same bytes; every kind of line end imports to the CR LF file's .BOR files. Anything
// else is printed as WRONG and the program fails. The line-end comparison writes the
// project as CR LF, LF, CR and mixed line ends and times the split and decode of each
// text and its whole import, first and again: the CR file should take no longer than
// the CR LF one.
//   --bor-dir=DIR  also measure on the .BOR files of DIR (exported, then imported)
//   --out-dir=DIR  where the files are written (default: the temporary folder; choose
//                  the disk a project lives on)
//   --rounds=N     rounds of each sight at most (default 40)
//   --smoke        a small generated project and one round
#include "base/AppPaths.h"
#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "bench/bench_support.h"
#include "tests/support/TestSupport.h"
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
#include <sys/stat.h>
#include <sys/wait.h>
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

// The least a reader of the files needs: each opened and its bytes read whole, in one
// go, into one buffer that the next file reuses. The bytes read in all.
size_t readWhole(const std::vector<std::string>& files)
{
    std::string buffer;
    size_t total = 0;
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        buffer.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        for (ssize_t n; got < buffer.size() && (n = ::read(fd, buffer.data() + got, buffer.size() - got)) > 0;)
            got += static_cast<size_t>(n);
        total += got;
        ::close(fd);
    }
    return total;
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
// boring documents whole and as the export reads them (bytes included), the blocks
// written (not committed).
void exportPhases(const std::vector<std::string>& chosen, const gis::ExportChecks& all, const fs::path& scratch)
{
    const bench::Times bytes = bench::measure([&] { benchmark::DoNotOptimize(readWhole(chosen)); });
    const std::unique_ptr<BoringTables> tables = scratchBoringTables();
    ui::ScriptedUi quiet;
    auto readAll = [&](BoringParts parts, LineWriter* out) {
        for (const std::string& file : chosen) {
            LineReader in(file, FileKind::BoringFile);
            if (readBoring(in, *tables, quiet, nullptr, DescriptionWrap::Skip, parts) && out)
                gis::writeBoringBlock(*out, *tables, all);
        }
    };
    const bench::Times whole = bench::measure([&] { readAll(BoringParts::All, nullptr); });
    const bench::Times exchanged = bench::measure([&] { readAll(BoringParts::Exported, nullptr); });
    const bench::Times written = bench::measure([&] {
        LineWriter out(corvalis::test::namedFile(scratch.string())); // dropped uncommitted
        readAll(BoringParts::Exported, &out);
    });
    std::printf("export, where the time goes: bytes of the .BOR files %.1f ms (cpu %.1f); read as boring documents "
                "%.1f ms whole (cpu %.1f), %.1f ms as the export reads them (bytes included; cpu %.1f); blocks "
                "written %.1f ms (cpu %.1f)\n",
                ms(bytes), bytes.cpu * 1000, ms(whole), whole.cpu * 1000, ms(exchanged), exchanged.cpu * 1000,
                ms(written) - ms(exchanged), (written.cpu - exchanged.cpu) * 1000);
}

// The files an import wrote into folder, by name, with their bytes.
std::map<std::string, std::string> filesOf(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = fileBytes(entry.path());
    return files;
}

// What the benchmark found wrong in the files it timed; any makes it fail.
std::vector<std::string> wrong;

// Whether folder holds the files of expected, by name, with the same bytes, and no
// other. The first difference is recorded under what.
bool sameFiles(const std::map<std::string, std::string>& got, const std::map<std::string, std::string>& expected,
               const std::string& what)
{
    std::string why;
    for (const auto& [name, bytes] : expected) {
        const auto it = got.find(name);
        if (it == got.end())
            why = name + " is missing";
        else if (it->second != bytes)
            why = name + " differs (" + std::to_string(it->second.size()) + " bytes against " +
                  std::to_string(bytes.size()) + ")";
        if (!why.empty())
            break;
    }
    if (why.empty() && got.size() != expected.size())
        for (const auto& [name, bytes] : got)
            if (!expected.count(name)) {
                why = name + " was not expected";
                break;
            }
    if (why.empty())
        return true;
    wrong.push_back(what + ": " + why);
    std::fprintf(stderr, "WRONG: %s\n", wrong.back().c_str());
    return false;
}

bool sameFiles(const fs::path& folder, const std::map<std::string, std::string>& expected, const std::string& what)
{
    return sameFiles(filesOf(folder), expected, what + " in " + folder.string());
}

// The .BOR files of files (the import's log left out).
std::map<std::string, std::string> borsOf(const std::map<std::string, std::string>& files)
{
    std::map<std::string, std::string> bors;
    for (const auto& [name, bytes] : files)
        if (fs::path(name).extension() == ".bor")
            bors.emplace(name, bytes);
    return bors;
}

// The baseline of the import: each file written in one go into folder, which is then
// synced once, as the import syncs its folder.
void plainWrites(const fs::path& folder, const std::map<std::string, std::string>& files)
{
    for (const auto& [name, bytes] : files)
        plainWrite(folder / name, bytes);
    syncFolder(folder.string());
}

// The least a writer that leaves only whole files must do: each file written in one
// go under a temporary name of its own (O_EXCL) and renamed into place; the folder
// synced once.
void renamedWrites(const fs::path& folder, const std::map<std::string, std::string>& files)
{
    for (const auto& [name, bytes] : files) {
        const fs::path temporary = folder / (name + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
        if (fd >= 0)
            ::close(fd);
        ::rename(temporary.c_str(), (folder / name).c_str());
    }
    syncFolder(folder.string());
}

void importInto(const fs::path& exchange, const fs::path& folder, ui::ScriptedUi& ui)
{
    ui.answers.push_back(ui::Answer::Yes); // names given twice: the later boring replaces
    gis::importExchangeFiles(ShippedTemplate, folder.string(), {exchange.string()});
}

// The least the import's work needs: the exchange file's bytes read, and the files it
// writes written plainly.
void readAndPlainWrites(const fs::path& exchange, const fs::path& folder, const std::map<std::string, std::string>& files)
{
    benchmark::DoNotOptimize(readWhole({exchange.string()}));
    plainWrites(folder, files);
}

// The last summary ui showed, the folder an import wrote into named "FOLDER/".
std::string lastSummary(const ui::ScriptedUi& ui, const fs::path& folder)
{
    std::string text = ui.messages.empty() ? std::string() : ui.messages.back();
    const std::string path = folder.string() + "/";
    for (size_t at; (at = text.find(path)) != std::string::npos;)
        text.replace(at, path.size(), "FOLDER/");
    return text;
}

// One round of the first sight, in a new process (this program, started again with
// --first-run): the import, the plain write of what reference holds and the same
// after reading the exchange file, each into a new folder under into, in the order k
// gives. False when it did not run.
bool firstRun(const std::string& self, int k, const fs::path& exchange, const fs::path& reference, const fs::path& into,
              bench::Times& imported, bench::Times& written, bench::Times& readWritten)
{
    const fs::path report = into / ("first-run-" + std::to_string(k) + ".txt");
    const std::vector<std::string> args{self, "--first-run=" + std::to_string(k), "--exchange=" + exchange.string(),
                                        "--reference=" + reference.string(), "--into=" + into.string()};
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd >= 0)
            ::dup2(fd, STDOUT_FILENO);
        ::execv(self.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    // What the new process wrote, against the reference import and its bytes.
    const std::map<std::string, std::string> expected = filesOf(reference);
    sameFiles(into / ("first-import-" + std::to_string(k)), expected, "first-sight import " + std::to_string(k));
    sameFiles(into / ("first-plain-" + std::to_string(k)), expected, "first-sight plain write " + std::to_string(k));
    sameFiles(into / ("first-read-plain-" + std::to_string(k)), expected,
              "first-sight read and plain write " + std::to_string(k));
    std::istringstream line(fileBytes(report));
    std::string word;
    while (line >> word && word != "first-run")
        ;
    std::string importWord, plainWord, readWord;
    return static_cast<bool>(line >> importWord >> imported.wall >> imported.cpu >> plainWord >> written.wall >>
                             written.cpu >> readWord >> readWritten.wall >> readWritten.cpu);
}

// The child's side of firstRun: the reference files' bytes read first (untimed), then
// the three sides, each going first, between and last in turn as k grows; one line of
// times on the standard output.
int firstRunChild(int k, const fs::path& exchange, const fs::path& reference, const fs::path& into)
{
    ui::ScopedScriptedUi ui;
    const std::map<std::string, std::string> files = filesOf(reference);
    const fs::path importFolder = into / ("first-import-" + std::to_string(k));
    const fs::path plainFolder = into / ("first-plain-" + std::to_string(k));
    const fs::path readFolder = into / ("first-read-plain-" + std::to_string(k));
    for (const fs::path& f : {importFolder, plainFolder, readFolder})
        fs::create_directories(f);
    bench::Times imported, written, readWritten;
    std::array<int, 3> order{0, 1, 2};
    for (int p = 0; p < k % 6; ++p)
        std::next_permutation(order.begin(), order.end());
    for (const int side : order) {
        if (side == 0)
            imported = bench::measure([&] { importInto(exchange, importFolder, *ui); });
        else if (side == 1)
            written = bench::measure([&] { plainWrites(plainFolder, files); });
        else
            readWritten = bench::measure([&] { readAndPlainWrites(exchange, readFolder, files); });
    }
    std::printf("first-run import %.6f %.6f plain %.6f %.6f read-plain %.6f %.6f\n", imported.wall, imported.cpu,
                written.wall, written.cpu, readWritten.wall, readWritten.cpu);
    return 0;
}

// Both comparisons on one exchange file: the import of it, and the export of the .BOR
// files that import writes. Every import writes into a new folder, as an import into
// a new project does.
void compare(const std::string& self, const fs::path& work, const fs::path& exchange, const std::string& input,
             ui::ScriptedUi& ui)
{
    fs::create_directories(work);
    // The reference import: the files every side of the import writes, and the .BOR
    // files the export reads.
    const fs::path reference = work / "reference";
    fs::create_directories(reference);
    importInto(exchange, reference, ui);
    const std::string referenceSummary = lastSummary(ui, reference);
    const std::map<std::string, std::string> written = filesOf(reference);
    size_t borBytes = 0;
    std::vector<std::string> chosen;
    for (const auto& [name, bytes] : written) {
        borBytes += bytes.size();
        if (fs::path(name).extension() == ".bor")
            chosen.push_back((reference / name).string());
    }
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
    std::printf("first run: export %.1f ms against %.1f ms (%.2fx)\n", ms(firstExport), ms(firstPlainExport),
                firstExport.wall / firstPlainExport.wall);
    // The least of five of each, taking turns, as the first read of the file would
    // otherwise be timed for the one that went first.
    bench::Times bytes{1e300, 1e300}, decode{1e300, 1e300};
    auto least = [](bench::Times& t, const bench::Times& got) {
        t.wall = std::min(t.wall, got.wall);
        t.cpu = std::min(t.cpu, got.cpu);
    };
    for (int k = 0; k < 5; ++k) {
        least(bytes, bench::measure([&] { benchmark::DoNotOptimize(readWhole({exchange.string()})); }));
        least(decode, bench::measure([&] { benchmark::DoNotOptimize(gis::readExchangeLines(exchange.string())); }));
    }
    std::printf("import, where the time goes (the least of 5): the exchange file's bytes %.1f ms (cpu %.1f); read, "
                "split and decoded %.1f ms (bytes included; cpu %.1f); the rest is the borings' tables and their .BOR "
                "files written\n",
                ms(bytes), bytes.cpu * 1000, ms(decode), decode.cpu * 1000);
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
    // What the reference import wrote, looked at: each .BOR file is the bytes an ordinary
    // save of the boring it holds writes. The export of them imported again writes the
    // same .BOR files but where a boring holds what the exchange does not carry (the
    // export says so: parameter names of a boring without samples are set-up that an
    // import takes from its template); those are counted and named.
    const std::map<std::string, std::string> bors = borsOf(written);
    {
        const std::unique_ptr<BoringTables> tables = scratchBoringTables();
        ui::ScriptedUi quiet;
        const fs::path saved = work / "saved";
        fs::create_directories(saved);
        for (const auto& [name, bytes] : bors) {
            ClearBoringArrays(*tables);
            LineReader in((reference / name).string(), FileKind::BoringFile);
            LineWriter out(corvalis::test::namedFile((saved / name).string()));
            if (!readBoring(in, *tables, quiet, nullptr, DescriptionWrap::Skip) || !writeBoring(out, *tables, quiet))
                std::fprintf(stderr, "cannot read and save %s again\n", name.c_str());
        }
        sameFiles(saved, bors, "the reference import's files saved again");
        const fs::path again = work / "imported-again";
        fs::create_directories(again);
        importInto(exportFile, again, ui);
        const std::map<std::string, std::string> againBors = borsOf(filesOf(again));
        int same = 0, other = 0;
        std::string others; // the first few named
        for (const auto& [name, bytes] : bors) {
            const auto it = againBors.find(name);
            if (it != againBors.end() && it->second == bytes)
                ++same;
            else if (++other <= 5)
                others += " " + name;
        }
        if (other > 5)
            others += " and " + std::to_string(other - 5) + " more";
        std::printf("looked at: the reference import's %zu .BOR files are the bytes of their ordinary saves; import, "
                    "export and import again gives %d of them byte for byte%s%s\n",
                    bors.size(), same, others.empty() ? "" : ", not:", others.c_str());
    }

    // The import beside the plain write of its files, and beside the least the same
    // work needs: the exchange file's bytes read as well. First sight in new processes,
    // repeat here; each side into a new folder (made untimed; all are removed at the
    // end, as removing files between rounds keeps the disk busy into the next one).
    bench::Comparison import("import", "plain-write", input);
    bench::Comparison importRead("import", "read-and-write", input);
    int round = 0;
    bench::Comparison::runTogether({&import, &importRead}, [&](bench::Sight sight) {
        const int k = round++;
        bench::Times i, p, r;
        if (sight == bench::Sight::First) {
            if (firstRun(self, k, exchange, reference, work, i, p, r)) {
                import.add(i, p, sight);
                importRead.add(i, r, sight);
            }
            return;
        }
        const fs::path a = work / ("import-" + std::to_string(k));
        const fs::path b = work / ("plain-" + std::to_string(k));
        const fs::path c = work / ("read-plain-" + std::to_string(k));
        for (const fs::path& f : {a, b, c})
            fs::create_directories(f);
        import.inTurn(sight, {[&] { i = bench::measure([&] { importInto(exchange, a, ui); }); },
                              [&] { p = bench::measure([&] { plainWrites(b, written); }); },
                              [&] { r = bench::measure([&] { readAndPlainWrites(exchange, c, written); }); }});
        import.add(i, p, sight);
        importRead.add(i, r, sight);
        sameFiles(a, written, "repeat import " + std::to_string(k));
        if (lastSummary(ui, a) != referenceSummary) {
            wrong.push_back("repeat import " + std::to_string(k) + " told other things than the reference import");
            std::fprintf(stderr, "WRONG: %s\n", wrong.back().c_str());
        }
        sameFiles(b, written, "repeat plain write " + std::to_string(k));
        sameFiles(c, written, "repeat read and plain write " + std::to_string(k));
    });
    // What the rename of each whole file costs by itself, beside the plain write.
    bench::Comparison renaming("rename-write", "plain-write", input);
    round = 0;
    renaming.run([&](bench::Sight sight) {
        const int k = round++;
        const fs::path a = work / ("renamed-" + std::to_string(k));
        const fs::path b = work / ("plain-again-" + std::to_string(k));
        fs::create_directories(a);
        fs::create_directories(b);
        renaming.round([&] { renamedWrites(a, written); }, [&] { plainWrites(b, written); }, sight);
        sameFiles(a, written, "write through a temporary " + std::to_string(k));
        sameFiles(b, written, "plain write again " + std::to_string(k));
    });
    // The export beside the plain write of its bytes, and beside the least the same work
    // needs: the .BOR files' bytes read as well (an export cannot do without them).
    bench::Comparison exporting("export", "plain-write", input);
    bench::Comparison exportingRead("export", "read-and-write", input);
    const fs::path readAndWritten = work / "read-plain-borexp.txt";
    bench::Comparison::runTogether({&exporting, &exportingRead}, [&](bench::Sight sight) {
        if (sight == bench::Sight::First)
            bench::emptyCaches();
        bench::Times e, p, r;
        exporting.inTurn(sight, {[&] { e = bench::measure([&] { gis::exportBoringFiles(exportFile.string(), chosen, all); }); },
                                 [&] {
                                     p = bench::measure([&] {
                                         plainWrite(plainExport, exported);
                                         syncFileAndFolder(plainExport);
                                     });
                                 },
                                 [&] {
                                     r = bench::measure([&] {
                                         benchmark::DoNotOptimize(readWhole(chosen));
                                         plainWrite(readAndWritten, exported);
                                         syncFileAndFolder(readAndWritten);
                                     });
                                 }});
        exporting.add(e, p, sight);
        exportingRead.add(e, r, sight);
        if (fileBytes(exportFile) != exported || fileBytes(plainExport) != exported ||
            fileBytes(readAndWritten) != exported) {
            wrong.push_back("an export round wrote other bytes than the first export");
            std::fprintf(stderr, "WRONG: %s\n", wrong.back().c_str());
        }
    });
    std::fputs(import.text().c_str(), stdout);
    std::fputs(importRead.text().c_str(), stdout);
    std::fputs(renaming.text().c_str(), stdout);
    std::fputs(exporting.text().c_str(), stdout);
    std::fputs(exportingRead.text().c_str(), stdout);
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
    std::map<std::string, std::string> crlfBors; // what the CR LF file's import wrote
    for (int run = 0; run < 2; ++run)
        for (size_t k = 0; k < n; ++k) {
            const fs::path file = work / (std::string("ends-") + kinds[k].file + ".txt");
            if (run == 0)
                std::ofstream(file, std::ios::binary) << texts[k];
            const fs::path out = work / (file.stem().string() + "-run" + std::to_string(run));
            fs::create_directories(out);
            ui.answers.push_back(ui::Answer::Yes);
            imports[k][static_cast<size_t>(run)] =
                bench::measure([&] {
                    gis::importExchangeFiles(ShippedTemplate, out.string(), {file.string()});
                }).wall;
            // Every kind of line end gives the CR LF file's .BOR files.
            if (k == 0 && run == 0)
                crlfBors = borsOf(filesOf(out));
            else if (borsOf(filesOf(out)) != crlfBors) {
                wrong.push_back(std::string("the import of the ") + kinds[k].name +
                                " file wrote other .BOR files than the CR LF file's");
                std::fprintf(stderr, "WRONG: %s\n", wrong.back().c_str());
            }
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
    int firstRunRound = -1; // the child of a first-sight round
    std::string exchangeFile, referenceFolder, intoFolder;
    const std::string self = fs::canonical("/proc/self/exe").string();
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--out-dir=", 0) == 0)
            outDir = a.substr(10);
        else if (a.rfind("--first-run=", 0) == 0)
            firstRunRound = std::atoi(a.c_str() + 12);
        else if (a.rfind("--exchange=", 0) == 0)
            exchangeFile = a.substr(11);
        else if (a.rfind("--reference=", 0) == 0)
            referenceFolder = a.substr(12);
        else if (a.rfind("--into=", 0) == 0)
            intoFolder = a.substr(7);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    bench::chooseDisplay();
    QGuiApplication app(argc, argv);
    bench::parseOptions(argc, argv);
    const bench::Options& o = bench::options();
    // As in the application: descriptions, were anything to wrap them, wrap in the memo font.
    bench::installProgramMeasurer();
    if (firstRunRound >= 0) {
        const fs::path program = fs::path(intoFolder) / ("program-" + std::to_string(firstRunRound));
        fs::create_directories(program);
        appPaths().setProgramFolder(program.string() + "/");
        return firstRunChild(firstRunRound, exchangeFile, referenceFolder, intoFolder);
    }

    bench::sayDisplay();
    if (bench::refuseUnopenedLogs())
        return 1;
    const fs::path base = fs::path(outDir) / ("corvalis-bench-exchange-" + std::to_string(::getpid()));
    fs::create_directories(base / "program");
    appPaths().setProgramFolder((base / "program").string() + "/"); // the export saves the settings here
    ui::ScopedScriptedUi ui;
    settings().LastFolder = base.string() + "/";

    const int borings = o.smoke ? 50 : 1123; // a real project's size
    const test::ExchangeProject project = test::generateExchangeProject(borings);
    std::ofstream(base / "project.txt", std::ios::binary) << project.text;
    compare(self, base / "generated", base / "project.txt", "generated " + std::to_string(borings) + " borings", *ui);

    fs::create_directories(base / "line-ends");
    lineEnds(base / "line-ends", o.smoke ? 0.2 : 20, *ui);

    if (!o.borDir.empty()) {
        // The folder's own files, exported once into the exchange file both sides start from.
        gis::exportBoringFiles((base / "bor-dir.txt").string(), bench::borFiles(o.borDir), gis::checksFromFlags(""));
        compare(self, base / "bor-dir", base / "bor-dir.txt", o.borDir, *ui);
    }
    if (wrong.empty())
        fs::remove_all(base); // else kept, to be looked at
    // The files the benchmark timed were looked at: any that were not what a plain run
    // of the import writes make the figures worthless.
    for (const std::string& w : wrong)
        std::printf("WRONG: %s\n", w.c_str());
    std::printf("files looked at: %s\n", wrong.empty() ? "every import wrote what the reference import wrote"
                                                       : "SOME WERE WRONG (above)");
    return wrong.empty() ? 0 : 1;
}
