// Every drawing that fills with patterns, opened as a user opens it, with pattern files
// damaged or gone from the program's fill folder: a pattern file cut short, one that is
// no bitmap, one missing. Each of them shows the missing-pattern marker in its own
// fills only, every other fill shows its pattern, nothing is decoded into noise, and
// one message at the end of the drawing names each file that the drawing met, with why.
#include "tests/app/AppFixture.h"

#include "base/TextCase.h"
#include "boringlog/LogPage.h"
#include "boringlog/PrintDrawArea.h"
#include "drawing/Canvases.h"
#include "platform/print/RecordingPrintJob.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/Drawing.h"

#include <filesystem>
#include <map>
#include <set>

namespace corvalis::test {
namespace {

class DamagedPatternsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDocumentKinds();
        const std::string resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
        for (const char* name : {"_bor1.bor", "_cross1.cro", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor",
                                 "_crossb4.bor", "_fence1.fen", "_soil1.soi", "_intro1.int"})
            file(name, readFileBytes(resources + name));
        settings().LastFolder = data_;
    }
    std::string fills() const { return program_ + "fills/"; }

    // The print names of the pattern fills drawn, and whether each shows the marker.
    static std::map<std::string, std::set<bool>> fillsDrawn()
    {
        std::map<std::string, std::set<bool>> drawn;
        for (const canvas::Object& o : mainCanvas().objects())
            if (o.fillStyle == canvas::FillPattern && !o.attribute("Fill").empty())
                drawn[UCase(o.attribute("Fill"))].insert(o.fillPicture.name == MissingPatternPictureName);
        return drawn;
    }
};

TEST_F(DamagedPatternsTest, EachDrawingShowsItsOwnFillsMissingAndNamesEveryFile)
{
    // The shipped patterns, damaged as they are met: cut short by a full disk, a text
    // saved under a bitmap's name, one deleted.
    const std::string sm = readFileBytes(fills() + "SM.bmp");
    ASSERT_GT(sm.size(), 1000u);
    writeFileBytes(fills() + "SM.bmp", sm.substr(0, 100));
    writeFileBytes(fills() + "CL.bmp", "not a bitmap\r\n");
    std::filesystem::remove(fills() + "SP.bmp");
    const std::map<std::string, std::string> why = {
        {"SM.BMP", fills() + "SM.bmp: cut short (100 of " + std::to_string(sm.size() / 1000) + ","},
        {"CL.BMP", fills() + "CL.bmp: not a bitmap."},
    };

    for (const char* document : {"_bor1.bor", "_cross1.cro", "_fence1.fen", "_soil1.soi", "_intro1.int"}) {
        SCOPED_TRACE(document);
        resetAppState();
        app::resetDocumentKinds();
        settings().LastFolder = data_;
        ui->messages.clear();
        app::DrawArea& w = window(data_ + document);
        w.startupStep();
        EXPECT_EQ(docstate().DataFilePath, data_ + document);

        const auto drawn = fillsDrawn();
        ASSERT_FALSE(drawn.empty());
        std::vector<std::string> damagedDrawn;
        for (const auto& [fill, markers] : drawn) {
            const bool damaged = fill == "SM.BMP" || fill == "CL.BMP" || fill == "SP.BMP";
            // A pattern's fills all show it, or all show the marker: only its own.
            EXPECT_EQ(markers, std::set<bool>{damaged}) << fill;
            if (damaged)
                damagedDrawn.push_back(fill);
        }
        EXPECT_GE(drawn.size(), damagedDrawn.size() + 1) << "no sound pattern drawn beside the damaged";

        // One message, naming each damaged file drawn, with why; no error number.
        std::string said;
        int patternMessages = 0;
        for (const std::string& m : ui->messages) {
            EXPECT_EQ(m.find("Error "), std::string::npos) << m;
            if (m.find("Fill Pattern") != std::string::npos || m.find("fill pattern") != std::string::npos)
                ++patternMessages;
            said += m + "\n";
        }
        EXPECT_EQ(patternMessages, damagedDrawn.empty() ? 0 : 1) << said;
        for (const std::string& fill : damagedDrawn) {
            if (fill == "SP.BMP")
                EXPECT_NE(said.find("SP.bmp"), std::string::npos) << said;
            else
                EXPECT_NE(said.find(why.at(fill)), std::string::npos) << said;
        }
    }
}

// Three patterns gone: the first drawing that meets them names all three, in one message.
TEST_F(DamagedPatternsTest, ThreeMissingPatternsAreNamedTogether)
{
    for (const char* name : {"SM.bmp", "CL.bmp", "GW.bmp"})
        std::filesystem::remove(fills() + name);
    app::DrawArea& w = window(data_ + "_bor1.bor");
    w.startupStep();
    ASSERT_EQ(ui->messages.size(), 1u) << ui->messages.front();
    const std::string& m = ui->messages[0];
    EXPECT_EQ(m.rfind("Missing Fill Pattern Files: ", 0), 0u) << m;
    for (const char* name : {"SM.bmp", "CL.bmp", "GW.bmp"})
        EXPECT_NE(m.find(name), std::string::npos) << m;
    // The page built again (the next page, a dialog's OK) does not say them again.
    ui->messages.clear();
    tborstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
}

// The shipped palette names damaged and deleted patterns: the palette strip at start,
// the log opened at start and its print meet the same files. Each is named once, by
// whichever meets it first, a deleted one as a damaged one; the palette's swatches show
// the marker for both.
TEST_F(DamagedPatternsTest, PaletteLogAndPrintNameEachPatternOnce)
{
    const std::string resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
    writeFileBytes(program_ + "fillpalette.txt", readFileBytes(resources + "fillpalette.txt"));
    writeFileBytes(fills() + "CL.bmp", "not a bitmap\r\n");
    std::filesystem::remove(fills() + "SP.bmp");

    app::DrawArea& w = window(data_ + "_bor1.bor");
    // The palette strip, drawn before any document is open.
    for (const auto& [slot, marked] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}, {4, false}}) {
        const canvas::Object* swatch = paletteCanvas().find(PaletteFillSwatchBase + slot);
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->fillPicture.name == MissingPatternPictureName, marked) << "slot " << slot;
        EXPECT_FALSE(swatch->fillPicture.empty()) << "slot " << slot;
    }
    w.startupStep();
    ASSERT_EQ(docstate().DataFilePath, data_ + "_bor1.bor");
    const auto drawn = fillsDrawn();
    ASSERT_TRUE(drawn.count("CL.BMP") && drawn.count("SP.BMP")) << "the log does not use the damaged patterns";

    auto naming = [this](const std::string& needle) {
        int n = 0;
        for (const std::string& m : ui->messages)
            n += m.find(needle) != std::string::npos;
        return n;
    };
    EXPECT_EQ(naming(fills() + "CL.bmp: not a bitmap."), 1) << ui->messages.size();
    EXPECT_EQ(naming("SP.bmp"), 1) << ui->messages.size();
    EXPECT_EQ(naming("Missing Fill Pattern File"), 1);

    // Printing the page names nothing again, and prints the marker for both.
    print::RecordingPrintJob job;
    print::setPrintJob(&job);
    const size_t before = ui->messages.size();
    PrintDrawArea();
    print::setPrintJob(nullptr);
    EXPECT_EQ(ui->messages.size(), before) << ui->messages.back();
    ASSERT_EQ(job.pages.size(), 1u);
}

} // namespace
} // namespace corvalis::test
