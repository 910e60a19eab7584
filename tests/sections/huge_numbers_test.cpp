// Numbers no site holds (1e39, infinity) in any field of the shipped cross section, fence
// and their borings: the drawing is built or refused with a message, never a crash.
#include "document/CrossFile.h"
#include "document/FenceFile.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "drawing/Positioning.h"
#include "sections/SectionBounds.h"
#include "tests/sections/fence_fixture.h"

#include <functional>

namespace corvalis::test {
namespace {

const std::string Resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";

bool numeric(const std::string& line)
{
    const std::string t = Trim(line);
    return !t.empty() && t.find_first_not_of("0123456789.-+eE ,") == std::string::npos;
}

class HugeSectionNumberTest : public SectionTest {
protected:
    // Every numeric line of `name` set to each value in turn, opened and drawn.
    void everyNumericLine(const std::string& name, const std::function<void(const std::string&)>& openAndDraw)
    {
        ensureGuiApplication();
        const auto lines = readFileLines(Resources + name);
        for (const char* name2 : {"_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"})
            writeFileBytes(folder + name2, readFileBytes(Resources + name2));
        int variants = 0;
        for (const char* value : {"1e39", "-1e39"}) {
            for (size_t row = 1; row < lines.size(); ++row) {
                if (!numeric(lines[row]))
                    continue;
                auto variant = lines;
                variant[row] = value;
                writeFileBytes(folder + name, joinFileLines(variant));
                openAndDraw(folder + name);
                ++variants;
            }
        }
        EXPECT_GT(variants, 20);
    }
};

TEST_F(HugeSectionNumberTest, CrossSectionFieldsAt1e39DrawWithoutACrash)
{
    everyNumericLine("_cross1.cro", [](const std::string& path) {
        resetSectionDocuments();
        resetSectionState();
        docstate().DataFilePath = path;
        if (OpenCrossFile())
            tsectstart();
    });
}

TEST_F(HugeSectionNumberTest, FenceFieldsAt1e39DrawWithoutACrash)
{
    everyNumericLine("_fence1.fen", [](const std::string& path) {
        resetSectionDocuments();
        resetSectionState();
        docstate().DataFilePath = path;
        if (OpenFenceFile())
            tpanelstart();
    });
}

TEST_F(HugeSectionNumberTest, BoringOfASectionAt1e39DrawsWithoutACrash)
{
    everyNumericLine("_crossb2.bor", [this](const std::string&) {
        writeFileBytes(folder + "_cross1.cro", readFileBytes(Resources + "_cross1.cro"));
        resetSectionDocuments();
        resetSectionState();
        docstate().DataFilePath = folder + "_cross1.cro";
        if (OpenCrossFile())
            tsectstart();
    });
}

// A marker placed near the ends of the canvas's 32-bit range by a damaged scale: its
// centre lies as far off the page as it is drawn, so the clip removes it (a sum of its
// coordinates in 32 bits wrapped round onto the page and kept it).
TEST_F(HugeSectionNumberTest, MarkersFarOffThePageAreClippedAway)
{
    const SectionArea area{600, 600, 6000, 4500};
    for (const int x : {-2147483000, 2147483000}) {
        NewDrawing();
        const int first = mainCanvas().addObject(canvas::ObjectType::Ellipse, x, 1000, x + 60, 1060);
        const int onPage = mainCanvas().addObject(canvas::ObjectType::Ellipse, 1000, 1000, 1060, 1060);
        clipsection(first, area);
        EXPECT_EQ(mainCanvas().find(first), nullptr) << x;
        EXPECT_NE(mainCanvas().find(onPage), nullptr) << x;
    }
}

} // namespace
} // namespace corvalis::test
