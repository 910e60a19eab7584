#pragma once
// The program folder a benchmark runs in, and the shipped sample boring (_bor1.bor).
#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "bench/bench_support.h"
#include "boringlog/LogPageState.h"
#include "tests/support/GeneratedLog.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace corvalis::bench {

inline const std::string Resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";

// A copy of the assembled program folder (fill patterns, logo, support files) in
// dir/program, made the program folder; the document, settings and drawing state reset.
// Returns the folder, ending in a slash ("" when it could not be copied).
// The program folder `program` (ending in a slash) made the program's, as
// useProgramFolder does without the copy: a side run in a process of its own uses the
// folder its benchmark prepared (the screen copies of the patterns made, as after a
// first start).
inline void useProgramFolderAt(const std::string& program)
{
    appPaths().setProgramFolder(program);
    resetDocumentState();
    resetSettings();
    resetPlotState();
    resetFillState();
    resetCanvases();
    settings().FillFolder = program + "fills/";
}

inline std::string useProgramFolder(const QTemporaryDir& dir)
{
    const std::string program = dir.path().toStdString() + "/program/";
    std::error_code ec;
    std::filesystem::copy(CORVALIS_PROGRAM_DIR, program, std::filesystem::copy_options::recursive, ec);
    if (ec || !dir.isValid())
        return {};
    useProgramFolderAt(program);
    return program;
}

// useProgramFolder, or the benchmark ends with a message.
inline void requireProgramFolder(const QTemporaryDir& dir)
{
    if (!useProgramFolder(dir).empty())
        return;
    std::fprintf(stderr, "cannot copy the program folder %s\n", CORVALIS_PROGRAM_DIR);
    std::exit(1);
}

// Opens the sample boring in a program folder of its own in dir.
inline bool openSample(const QTemporaryDir& dir)
{
    return !useProgramFolder(dir).empty() && openLog(Resources + "_bor1.bor");
}

// The logs a benchmark runs on: `count` generated real-like logs written into folder
// (seeds from firstSeed on), then the .BOR files of --bor-dir when it is given. Empty
// when the generated logs could not be written.
struct LogInput {
    std::string label;
    std::vector<std::string> files;
};
inline std::vector<LogInput> logInputs(const std::string& folder, int count, int firstSeed)
{
    std::vector<LogInput> inputs{{"generated", test::writeRealLikeLogs(Resources + "_bor1.bor", folder, count, firstSeed)}};
    if (inputs.front().files.empty())
        return {};
    if (!options().borDir.empty())
        inputs.push_back({"bor-dir", borDirFiles()});
    return inputs;
}

// Opens each log in turn and calls page() once for each of its pages, with CurrentPage
// set; page() builds the page (the page count is read after each build). A log that
// cannot be opened is passed over (the first such named in *unopened). Returns the logs
// opened.
inline size_t eachLogPage(const std::vector<std::string>& files, const std::function<void()>& page,
                          std::string* unopened = nullptr)
{
    size_t opened = 0;
    for (const std::string& file : files) {
        if (!openLog(file)) {
            if (unopened && unopened->empty())
                *unopened = file;
            continue;
        }
        ++opened;
        for (docstate().CurrentPage = 1;; ++docstate().CurrentPage) {
            page();
            if (docstate().CurrentPage >= logpage().PageCount)
                break;
        }
    }
    return opened;
}

} // namespace corvalis::bench
