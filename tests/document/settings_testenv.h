#pragma once
// A temporary program folder, fresh document state and a scripted message seam for
// the settings, section-document, version 5.0 and metric tests.
#include "base/AppPaths.h"
#include "document/BoringFileV5.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "base/ScriptedUi.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace corvalis::test {

inline std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

inline std::vector<std::string> splitCrlf(const std::string& bytes)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            out.push_back(bytes.substr(pos));
            break;
        }
        out.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

// What a reader or writer says of a file not read whole or not written, named by the
// procedure that read or wrote it: its plain headline, then the file and why.
inline std::string fileError(int, const std::string& procedure, const std::string& path, const std::string& reason)
{
    const std::string kind = procedure == "OpenCrossFile"   ? "cross section file"
                             : procedure == "OpenFenceFile" ? "fence diagram file"
                             : procedure == "OpenSoilFile"  ? "soil table file"
                             : procedure == "OpenIntroFile" ? "introduction page file"
                             : procedure == "loadcolors"    ? "colour file"
                             : procedure == "loaddeslists"  ? "description item file"
                                                            : "boring file";
    const std::string headline =
        procedure.starts_with("Save") ? "The file was not saved." : "The " + kind + " could not be read whole.";
    return headline + "\n" + path + ": " + reason + ".";
}

inline std::string fixture(const std::string& relative)
{
    return std::string(CORVALIS_FIXTURES) + "/" + relative;
}

// Compares bytes with a reviewed golden file. A missing golden file is written from
// the actual bytes and the test fails, so that a person reviews it before it guards.
inline void expectGolden(const std::string& actual, const std::string& relative)
{
    const std::string golden = fixture(relative);
    if (!std::filesystem::exists(golden)) {
        writeFileBytes(golden, actual);
        ADD_FAILURE() << "golden file written, review it: " << golden;
        return;
    }
    EXPECT_EQ(actual, readFileBytes(golden)) << "differs from " << golden;
}

class SettingsEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = (std::filesystem::temp_directory_path()
                  / ("corvalis-settings-" + std::string(info->test_suite_name()) + "-" + info->name() + "-"
                     + std::to_string(::getpid())))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        folder += "/";
        appPaths().setProgramFolder(folder);
        resetSettings();
        resetBoringTables();
        resetDocumentState();
        resetSectionDocuments();
        resetHeadingState();
        resetSharedText();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        appPaths().setProgramFolder("./");
    }

    std::string path(const std::string& name) const { return folder + name; }
    // A settings file given in fewer lines holds the other settings empty, as the
    // program writes it (a file of fewer lines is said: writeShort).
    void write(const std::string& name, std::vector<std::string> lines) const
    {
        if (UCase(name) == "DEVICE.CFG" && !lines.empty() && lines.size() < 20)
            lines.resize(20);
        writeFileBytes(path(name), crlf(lines));
    }
    void writeShort(const std::string& name, const std::vector<std::string>& lines) const
    {
        writeFileBytes(path(name), crlf(lines));
    }
    std::string read(const std::string& name) const { return readFileBytes(path(name)); }
    // Copies a shipped support file into the temporary program folder.
    void ship(const std::string& name) const
    {
        std::filesystem::copy_file(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name, path(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::string folder;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
