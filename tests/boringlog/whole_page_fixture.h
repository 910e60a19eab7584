#pragma once
// Whole log pages as the application builds them: the program's fills and logo in the
// program folder, descriptions and notes wrapped by font metrics, documents through
// their files.
#include "boringlog/LogHooks.h"
#include "boringlog/LogPage.h"
#include "boringlog/PrintDrawArea.h"
#include "document/BoringFile.h"
#include "base/MemoLines.h"
#include "platform/memo/QtMemoMeasurer.h"
#include "platform/print/PrintJob.h"
#include "platform/print/QtPrintJob.h"
#include "tests/boringlog/logpage_fixture.h"
#include "tests/support/ProgramFolder.h"

namespace corvalis::test {

class WholePageTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        ensureGuiApplication();
        // Descriptions and notes wrap as the application wraps them, by font metrics.
        memo::installQtMemoMeasurer();
        copyProgramFills(folder);
        writeProgramFile("logo.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/logo.txt"));
    }
    void TearDown() override
    {
        logHooks() = {};
        print::setPrintJob(nullptr);
        docstate().BatchPrint = 0;
        setMemoMeasurer(nullptr);
    }

    // Prints every page of the open boring into one PDF file, each page printed as it
    // is built, as Batch Print does.
    static void printLogToPdf(const std::string& pdf)
    {
        print::QtPrintJob job(pdf);
        print::setPrintJob(&job);
        logHooks().printPage = [] { PrintDrawArea(); };
        docstate().BatchPrint = 1;
        docstate().PageJump = 1;
        for (int page = 1; page == 1 || page <= logpage().PageCount; ++page) {
            docstate().CurrentPage = page;
            docstate().BatchNotFirst = page > 1 ? 1 : 0;
            tborstart();
        }
        job.endPrintJob();
        print::setPrintJob(nullptr);
        logHooks() = {};
        docstate().BatchPrint = 0;
    }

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
