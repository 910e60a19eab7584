// Progress steps, plus marks, zoom to the page, deletion by object name and the date and file stamp.
#include "plot_fixture.h"

#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "drawing/Zoom.h"

namespace corvalis::test {
namespace {

using ZoomProgressStampTest = PlotTest;

TEST_F(ZoomProgressStampTest, StepsShowTheWholePercentage)
{
    plotstate().ProgressTotal = 3;
    plotstate().ProgressDone = 0;
    for (int i = 0; i < 4; ++i)
        incseg();
    const std::vector<std::pair<int, std::string>> shown = {
        {33, "% Complete: 33"}, {67, "% Complete: 67"}, {100, "% Complete: 100"}, {100, "% Complete: 100"}};
    EXPECT_EQ(ui->progress, shown);

    ui->progress.clear();
    plotstate().ProgressTotal = 300;
    plotstate().ProgressDone = 0;
    incseg();
    EXPECT_EQ(ui->progress, (std::vector<std::pair<int, std::string>>{{0, "% Complete: "}}));
}

TEST_F(ZoomProgressStampTest, NoTotalShowsNothingAndIsNoError)
{
    plotstate().ProgressTotal = 0;
    incseg();
    EXPECT_TRUE(ui->progress.empty());
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(plotstate().ProgressDone, 0);
}

TEST_F(ZoomProgressStampTest, PlusMarksGrowAndClear)
{
    progressplus(1);
    progressplus(1);
    progressplus(0x10000); // only the low 16 bits count: zero
    progressplus(7);
    EXPECT_EQ(ui->progressNotes, (std::vector<std::string>{"+", "++", "", "+"}));
}

TEST_F(ZoomProgressStampTest, ZoomFitsThePage)
{
    auto& d = mainCanvas(); // 4800 x 6300, a tall page
    // Wide window: the height limits and the page is centred across.
    zoompage(1000, 630, 1004, 634);
    EXPECT_EQ(d.viewWidth, 480);
    EXPECT_EQ(d.viewHeight, 630);
    EXPECT_EQ(d.viewOffsetX, -262);
    EXPECT_EQ(d.viewOffsetY, -2);
    // Narrow window: the width limits.
    zoompage(480, 2000, 480, 2000);
    EXPECT_EQ(d.viewWidth, 480);
    EXPECT_EQ(d.viewHeight, 630);
    EXPECT_EQ(d.viewOffsetX, 0);
    EXPECT_EQ(d.viewOffsetY, -685);

    d.viewOffsetX = -17;
    mainCanvasWindow() = {800, 300, 800, 300};
    zoomwidth();
    EXPECT_EQ(d.viewWidth, 800);
    EXPECT_EQ(d.viewHeight, 1050);
    EXPECT_EQ(d.viewOffsetY, 0);
    EXPECT_EQ(d.viewOffsetX, 0); // the page's left edge at the window's
    EXPECT_TRUE(d.redrawEnabled);

    // An empty client area leaves the view alone.
    zoompage(0, 0, 0, 0);
    zoomwidth(0);
    EXPECT_EQ(d.viewWidth, 800);
    EXPECT_EQ(d.viewHeight, 1050);
}

TEST_F(ZoomProgressStampTest, DeleteByObjectNameDeselectsEverything)
{
    at(0, 0);
    plotstate().DrawObjName = "par";
    LR(1);
    plotstate().DrawObjName = "parx";
    LR(1);
    plotstate().DrawObjName = "par";
    LR(1);
    mainCanvas().setCurrent(2);
    mainCanvas().setSelected(true);
    deleteobjname("nobody");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(mainCanvas().countSelected(), 0);
    deleteobjname("par");
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(object(0).attribute("objname"), "parx");
}

TEST_F(ZoomProgressStampTest, DateAndFileStamp)
{
    docstate().DataFilePath = "/data/B-1.bor";
    settings().MarginX = 0.2f;
    struct Case {
        const char* kind;
        const char* text;
    };
    const Case cases[] = {
        {"1", "12-14-2026"}, {"2", "/data/B-1.bor"}, {"3", "12-14-2026  /data/B-1.bor"}, {"4", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        NewDrawing();
        settings().DateFileLabel = c.kind;
        drawdatefile(0);
        ASSERT_EQ(count(), 1);
        EXPECT_EQ(objects()[0], std::string("1 Text 450,6060,450,6060 text \"") + c.text
                                    + "\" font \"Arial\" h -50 align 0/1 angle 0 colour 0 "
                                      "{groupname=graphicssystem; objname=datefile}");
        EXPECT_EQ(plotstate().DrawObjName, "");
        EXPECT_EQ(plotstate().DrawGroupName, "");
    }
    // Update replaces the text of the stamp there is.
    settings().DateFileLabel = "2";
    docstate().DataFilePath = "/data/B-2.bor";
    drawdatefile(1);
    EXPECT_EQ(object(0).text, "/data/B-2.bor");
    docstate().DataFilePath = "/data/caf\xC3\xA9.bor";
    drawdatefile(1);
    EXPECT_EQ(object(0).text, "/data/caf\xE9.bor");
    EXPECT_EQ(count(), 1);
    // ... and draws nothing when there is none.
    NewDrawing();
    drawdatefile(1);
    EXPECT_EQ(count(), 0);
}

} // namespace
} // namespace corvalis::test
