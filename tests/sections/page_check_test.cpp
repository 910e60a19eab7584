// The page check of every section document kind with the texts real firms and sites
// type: the shipped cross section, fence diagram and soil table, their titles, second
// labels, legend rows and client lines filled with long texts, on letter and tabloid
// paper. No text over another, none crossed by a rule or the frame, none off the paper,
// none past the text door; every text printed cut is named as typed in the drawing's
// note, and none is said to be left out.
#include "base/Encoding.h"
#include "drawing/PageCheck.h"
#include "platform/canvas/ImageExport.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "sections/SectionNote.h"
#include "sections/SoilTable.h"
#include "tests/sections/cross_fixture.h"
#include "tests/sections/cross_sample.h"
#include "tests/sections/fence_sample.h"
#include "tests/support/CutTexts.h"
#include "tests/support/LongTexts.h"

#include <algorithm>
#include <functional>
#include <iostream>

namespace corvalis::test {
namespace {

const std::string Resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";

class SectionPageCheckTest : public CrossTest {
protected:
    void SetUp() override
    {
        CrossTest::SetUp();
        ensureGuiApplication();
        copyProgramFills();
        for (const char* name : {"_cross1.cro", "_fence1.fen", "_soil1.soi", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor",
                                 "_crossb4.bor"})
            writeFileBytes(folder + name, readFileBytes(Resources + name));
    }

    // The client lines of the open boring document, which every section's title band
    // prints.
    static void firmClient()
    {
        const std::vector<std::string> lines = firmClientLines();
        for (size_t i = 0; i < lines.size(); ++i)
            bor().ClientLines[i + 1] = lines[i];
    }

    // Builds the page, checks it and what was said of it.
    void check(const std::string& label, const std::function<void()>& build, PageFindings& all, int& cutNamed,
               int& leftOutSaid)
    {
        ui->messages.clear();
        build();
        // For a person to look at.
        std::string png = testOutputFolder() + "/check_" + label + ".png";
        std::replace(png.begin(), png.end(), ' ', '_');
        std::string error;
        EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 2200, 1700, canvas::ImageFormat::Png, &error)) << error;
        const PageFindings& f = lastPageCheck();
        for (auto [from, to] : {std::pair{&f.overlaps, &all.overlaps}, {&f.overRules, &all.overRules},
                                {&f.offPaper, &all.offPaper}, {&f.bypassed, &all.bypassed}})
            for (const std::string& line : *from)
                to->push_back(label + ": " + line);
        std::string said;
        for (const std::string& m : ui->messages)
            said += m + "\n";
        // Every text printed cut is named as typed.
        const CutTexts cut = cutTextsOf(mainCanvas(), ui->messages);
        cutNamed += cut.printedCut - static_cast<int>(cut.unnamed.size());
        for (const std::string& t : cut.unnamed)
            ADD_FAILURE() << label << ": \"" << t << "\" printed cut, not named: " << said;
        if (said.find("left out") != std::string::npos && said.find("legend") != std::string::npos)
            ++leftOutSaid;
    }
};

TEST_F(SectionPageCheckTest, EverySectionKindWithRealTextsOnLetterAndTabloid)
{
    PageFindings all;
    int cutNamed = 0, leftOutSaid = 0;
    for (const std::string paper : {"", "T"}) {
        const std::string on = paper.empty() ? "letter" : "tabloid";
        docstate().DataFilePath = folder + "_cross1.cro";
        ASSERT_TRUE(OpenCrossFile());
        fillSectionLongTexts(sectiondocs());
        sectiondocs().CrossOptions[2] = paper;
        firmClient();
        check("cross section on " + on, [] { tsectstart(); }, all, cutNamed, leftOutSaid);

        docstate().DataFilePath = folder + "_fence1.fen";
        ASSERT_TRUE(OpenFenceFile());
        fillSectionLongTexts(sectiondocs(), true);
        firmClient();
        check("fence on " + on, [] { tpanelstart(); }, all, cutNamed, leftOutSaid);
    }
    docstate().DataFilePath = folder + "_soil1.soi";
    ASSERT_TRUE(OpenSoilFile());
    for (int i = 7; i <= 10; ++i)
        sectiondocs().SoilInfo[static_cast<size_t>(i)] = longText(70 + i);
    firmClient();
    check("soil table", [] { tloamstart(); }, all, cutNamed, leftOutSaid);

    std::cout << "[ check] sections: " << all.overlaps.size() << " overlapping, " << all.overRules.size()
              << " crossed by rules, " << all.offPaper.size() << " off the paper, " << all.bypassed.size()
              << " past the door; " << cutNamed << " texts printed cut, each named, " << leftOutSaid
              << " notes saying left out\n";
    EXPECT_TRUE(all.clean()) << all.report();
    EXPECT_EQ(leftOutSaid, 0);
}

} // namespace
} // namespace corvalis::test
