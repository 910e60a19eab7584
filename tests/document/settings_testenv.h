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

// "Error n in <procedure>.  Please contact Varnel", then the file and why.
inline std::string fileError(int number, const std::string& procedure, const std::string& path,
                             const std::string& reason)
{
    return "Error " + std::to_string(number) + " in " + procedure + ".  Please contact Varnel\n" + path + ": " + reason
           + ".";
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
    void write(const std::string& name, const std::vector<std::string>& lines) const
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
