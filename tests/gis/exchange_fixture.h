#pragma once
// Fresh boring, settings and document state for the exchange tests, with a temporary
// data folder (LastFolder) and program folder (DEVICE.CFG), and a scripted UI.
#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/ScriptedUi.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace corvalis::test {

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(program.isValid());
        oldProgramFolder = appPaths().programFolder();
        appPaths().setProgramFolder(program.path().toStdString() + "/");
        resetSettings();
        resetDocumentState();
        resetBoringTables();
        folder = dir.path().toStdString() + "/";
        settings().LastFolder = folder;
    }
    void TearDown() override
    {
        appPaths().setProgramFolder(oldProgramFolder);
        resetBoringTables();
        resetDocumentState();
    }

    static std::string fixture(const std::string& name)
    {
        return std::string(CORVALIS_FIXTURES) + "/exchange/" + name;
    }
    // The sample boring the program ships, in feet: the import dialog's usual template.
    static inline const std::string ShippedTemplate = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";
    // The log an import keeps beside its .BOR files (the scripted clock's time).
    static constexpr const char* LogName = "import-2026-12-14-093000.log";
    // A message's lines, as its log holds them.
    static std::vector<std::string> linesOf(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        lines.push_back(text.substr(start));
        return lines;
    }
    // The export's message when it wrote path with n borings and has nothing more to say.
    static std::string exportCreated(const std::string& path, int n)
    {
        return "Export File Created\n" + path + ": " + std::to_string(n) + (n == 1 ? " boring" : " borings") +
               " written.\nEach log's set-up (columns, page, scales, labels, legends, parameter definitions) is not "
               "carried: an import takes it from its template.";
    }
    // The boring of a .BOR file, read as the program opens it; its reading says nothing.
    static std::unique_ptr<BoringTables> readTables(const std::string& path)
    {
        auto t = std::make_unique<BoringTables>();
        LineReader in(path, FileKind::BoringFile);
        ui::ScriptedUi quiet;
        EXPECT_TRUE(readBoring(in, *t, quiet, nullptr, DescriptionWrap::Skip)) << path;
        EXPECT_TRUE(quiet.messages.empty()) << path << ": " << (quiet.messages.empty() ? "" : quiet.messages.front());
        return t;
    }
    std::string read(const std::string& name) const { return readFileBytes(folder + name); }
    void write(const std::string& name, const std::string& bytes) const { writeFileBytes(folder + name, bytes); }

    // Reads folder + name into the tables.
    bool openBoring(const std::string& name)
    {
        ClearBoringArrays();
        docstate().DataFilePath = folder + name;
        return OpenBoringFile2();
    }
    // Writes the tables as folder + name.
    void saveBoring(const std::string& name)
    {
        docstate().DataFilePath = folder + name;
        ASSERT_TRUE(SaveBoringFile());
    }

    QTemporaryDir dir;
    QTemporaryDir program;
    std::string folder;
    std::string oldProgramFolder;
    ui::ScopedScriptedUi ui;
    // Working tables handed to an import, to look at the last boring it built.
    std::unique_ptr<BoringTables> work = std::make_unique<BoringTables>();
};

} // namespace corvalis::test
