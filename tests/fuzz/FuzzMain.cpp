// The libFuzzer entry points: choose the kind once, then feed it every input.
#include "tests/fuzz/FuzzHarness.h"
#include "tests/fuzz/LsanSuppressions.h"

#include "base/AppPaths.h"
#include "base/ScriptedUi.h"
#include "base/TextHelpers.h"
#include "boringlog/LogPageState.h"
#include "boringlog/ParameterGraphs.h"
#include "document/BoringFileV5.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "gis/document/GisDocument.h"
#include "platform/canvas/ImageExport.h"
#include "sections/SectionState.h"
#include "sections/SoilTable.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <signal.h>
#include <unistd.h>

namespace corvalis::fuzz {
namespace {

namespace fs = std::filesystem;

// The kind chosen at start-up, pointing into the static vector of allKinds. LLVMFuzzerTestOneInput
// uses it without a check, so start-up exits rather than leave it null.
const Kind* chosen = nullptr;

std::vector<Kind>& allKinds()
{
    // Built on the first call, in the order readers, drawn, boring file. When two kinds share a
    // name, the choosing loop keeps the later one, since each match overwrites the last.
    static std::vector<Kind> kinds = [] {
        std::vector<Kind> k;
        addReaderKinds(k);
        addDrawnKinds(k);
        addBoringFileKinds(k);
        return k;
    }();
    return kinds;
}

constexpr const char* FolderPrefix = "corvalis-fuzz-";

// The folder for temporary files: $TMPDIR, else /tmp.
fs::path temporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    // Only an absolute TMPDIR is taken; a relative or empty one falls back to /tmp.
    return tmp && tmp[0] == '/' ? fs::path(tmp) : fs::path("/tmp");
}

// A run that crashed (or was killed) never removed its folder: the folders named after a
// process that no longer runs are removed now.
void removeFoldersOfEndedRuns(const fs::path& tmp)
{
    const std::string prefix = FolderPrefix;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(tmp, ec)) {
        const std::string name = entry.path().filename().string();
        // Skips entries without the prefix, entries that are not folders, and symlinks.
        // is_directory follows links, so the is_symlink test keeps remove_all off a link to a
        // folder.
        if (name.rfind(prefix, 0) != 0 || !entry.is_directory(ec) || entry.is_symlink(ec))
            continue;
        // The pid is the number right after the prefix: "corvalis-fuzz-4321-ab12Cd" gives 4321,
        // because strtol stops at the '-'.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 only asks whether the process exists. Only ESRCH removes the folder, so a live
        // process of another user (EPERM) keeps its folder.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

std::string makeProgramFolder()
{
    const fs::path tmp = temporaryFolder();
    removeFoldersOfEndedRuns(tmp);
    // mkdtemp fills in the six X's in place, so it needs the writable buffer of a non-const
    // string.
    std::string pattern = (tmp / (FolderPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    if (!made) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    const fs::path folder = made;
    // The built program folder when there is one (fills, samples), else the sources.
    std::error_code ec;
    // Only the first source that holds _bor1.bor is copied. Errors land in ec and are ignored.
    for (const fs::path& from : {fs::path(CORVALIS_PROGRAM_DIR), fs::path(CORVALIS_SOURCE_DIR) / "resources/files"}) {
        if (fs::exists(from / "_bor1.bor")) {
            fs::copy(from, folder, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
            break;
        }
    }
    fs::create_directories(folder / "fills", ec);
    // Borings and the layout file that the fixtures' documents name.
    const fs::path source = CORVALIS_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(source / "tests/fixtures", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".bor")
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::skip_existing, ec);
    fs::copy_file(source / "tests/fuzz/seeds/layout/layout1.lay", folder / "layout1.lay", ec);
    // Copies of _bor1.bor under the names the documents use. If neither source had it, these
    // copies fail quietly through ec.
    for (const char* name : {"B-1.bor", "B-2.bor", "B-3.bor", "S-1.bor", "MW-2.BOR", "a.bor"})
        fs::copy_file(folder / "_bor1.bor", folder / name, fs::copy_options::skip_existing, ec);
    for (const char* name : {"site.gis", "old.gis"})
        fs::copy_file(source / "tests/fuzz/seeds/gis/two.gis", folder / name, fs::copy_options::skip_existing, ec);
    // The real-shaped site: its borings beside the section, fence, GIS and soil
    // documents that name them, and its exchange file.
    for (const auto& entry : fs::directory_iterator(source / "tests/fuzz/seeds/site", ec))
        fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::skip_existing, ec);
    // atexit takes no captures, so the path is kept in a static. The folder is removed only at a
    // normal exit; a crash leaves it for removeFoldersOfEndedRuns on the next start.
    static std::string removeAtExit;
    removeAtExit = folder.string();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removeAtExit, ignored);
    });
    // The trailing slash lets callers append a file name directly, as place does.
    return folder.string() + "/";
}

} // namespace

ui::ScriptedUi& scriptedUi()
{
    static ui::ScriptedUi user;
    return user;
}

const std::string& programFolder()
{
    // Made on first use, once per process, so every run shares one folder.
    static const std::string folder = makeProgramFolder();
    return folder;
}

std::string place(const std::string& name, const std::string& bytes)
{
    const std::string path = programFolder() + name;
    // Binary and truncating, so the file holds exactly the input bytes, NULs included. Write
    // errors go unchecked.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void resetState(bool everything)
{
    resetSettings();
    resetDocumentState();
    resetHeadingState();
    resetSharedText();
    // Only kinds whose draws flag is set pay for the drawing state's reset.
    if (everything) {
        resetPlotState();
        resetCanvases();
        resetFillState();
        resetBoringTables();
        resetSectionDocuments();
        resetLogPage();
        resetParameterScales();
        resetSectionState();
        resetSoilState();
        gis::resetGisDocument();
    }
    // These come after the resets, so every run starts with these folders, this font and this last
    // folder, whatever the resets left behind.
    appPaths().setProgramFolder(programFolder());
    settings().FillFolder = programFolder() + "fills/";
    settings().DefaultFont = "Arial";
    settings().LastFolder = programFolder();
    ui::ScriptedUi& user = scriptedUi();
    // Assigning a fresh value empties what was told and the answers, while the object registered
    // with setUi stays the same.
    user = ui::ScriptedUi{};
}

void ensureGui()
{
    // Qt allows one application object per process, so later calls return here.
    if (QCoreApplication::instance())
        return;
    // QGuiApplication keeps references to argc and argv, so they are static to outlive this call.
    static int argc = 1;
    static char name[] = "corvalis_fuzz";
    static char* argv[] = {name, nullptr};
    // Set before the application is made, since the platform plugin is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
}

void paintMainCanvas()
{
    const QImage image = canvas::renderImage(mainCanvas(), 170, 220);
    // A null image means painting failed; abort makes the fuzzer report it as a crash.
    if (image.isNull())
        std::abort();
}

} // namespace corvalis::fuzz

using namespace corvalis::fuzz;

// Leaks are checked (the default) with the suppressions of scripts/lsan-suppressions.txt,
// built in, so a harness run by hand checks them as scripts/fuzz.sh does.
extern "C" const char* __lsan_default_suppressions() { return CORVALIS_LSAN_SUPPRESSIONS; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string kind;
    if (const char* env = std::getenv("CORVALIS_FUZZ_KIND"))
        kind = env;
    // "list" prints the kind names, one per line, and exits with 0.
    if (kind == "list") {
        for (const Kind& k : allKinds())
            std::printf("%s\n", k.name);
        std::exit(0);
    }
    // The environment variable wins; otherwise the executable's name after "fuzz_" names the kind,
    // so "fuzz_gis" gives "gis".
    if (kind.empty() && argc && *argc > 0) {
        const std::string self = std::filesystem::path((*argv)[0]).filename().string();
        if (self.rfind("fuzz_", 0) == 0)
            kind = self.substr(5);
    }
    for (const Kind& k : allKinds())
        if (kind == k.name)
            chosen = &k;
    // An unknown or empty kind prints every kind with its description, then exits with 2.
    if (!chosen) {
        std::fprintf(stderr, "Choose a kind (CORVALIS_FUZZ_KIND or a fuzz_<kind> link):\n");
        for (const Kind& k : allKinds())
            std::fprintf(stderr, "  %-10s %s\n", k.name, k.what);
        std::exit(2);
    }
    // Done once: the GUI for text measuring, the scripted interface, then a full reset before the
    // first input.
    ensureGui();
    corvalis::ui::setUi(&scriptedUi());
    resetState(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The copy into a std::string keeps NUL bytes, since the size is passed.
    resetState(chosen->draws);
    chosen->run(std::string(reinterpret_cast<const char*>(data), size));
    // CORVALIS_FUZZ_VERBOSE=1 shows what the user would have been told.
    static const bool verbose = std::getenv("CORVALIS_FUZZ_VERBOSE") != nullptr;
    if (verbose) {
        for (const std::string& text : scriptedUi().messages)
            std::fprintf(stderr, "message: %s\n", text.c_str());
        std::fprintf(stderr, "objects drawn: %zu\n", corvalis::mainCanvas().objects().size());
    }
    return 0;
}
