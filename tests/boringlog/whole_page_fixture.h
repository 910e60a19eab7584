#pragma once
// Whole log pages as the application builds them: the program's fills and logo in the
// program folder, descriptions and notes wrapped by font metrics, documents through
// their files.
#include "document/BoringFile.h"
#include "base/MemoLines.h"
#include "platform/memo/QtMemoMeasurer.h"
#include "tests/boringlog/logpage_fixture.h"

namespace corvalis::test {

class WholePageTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        ensureGuiApplication();
        // Descriptions and notes wrap as the application wraps them, by font metrics.
        memo::installQtMemoMeasurer();
        const std::filesystem::path fills = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
        if (std::filesystem::exists(fills))
            std::filesystem::copy(fills, folder + "fills",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        writeProgramFile("logo.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/logo.txt"));
    }
    void TearDown() override { setMemoMeasurer(nullptr); }

    // The document through its file, as a user opens it (descriptions wrapped on reading).
    bool reopen(const std::string& name)
    {
        docstate().DataFilePath = folder + name;
        if (!SaveBoringFile())
            return false;
        return open(folder + name);
    }
    static bool open(const std::string& path)
    {
        ClearBoringArrays();
        docstate().DataFilePath = path;
        return OpenBoringFile2();
    }
};

} // namespace corvalis::test
