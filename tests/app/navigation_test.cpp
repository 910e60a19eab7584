// Paging through a boring log, Go To Page and the zoom commands.
#include "tests/app/AppFixture.h"

#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"

#include <QCoreApplication>
#include <QToolButton>

namespace corvalis::test {
namespace {

// Opens a boring log (DataFileKind 1) with a chosen page count, whose drawing is replaced by a
// recorder.
class PagingTest : public AppTest {
protected:
    app::DrawArea& logWindow(int pages)
    {
        app::DrawArea& w = window();
        settings().DataFileKind = 1;
        logpage().PageCount = pages;
        // The replacement draw logs the page and PageJump as they are at draw time. It then zeroes
        // PageJump, so each log entry shows only what that one call set.
        app::documentKinds()[1].draw = [this] {
            log.push_back("page " + std::to_string(docstate().CurrentPage) + " jump "
                          + std::to_string(docstate().PageJump));
            docstate().PageJump = 0;
        };
        return w;
    }
};

TEST_F(PagingTest, GoToPageLimitsAndRoundsTheAnswer)
{
    // Each answer is paired with the page it must reach out of 4. Out-of-range and non-numeric
    // answers are clamped to 1 or 4. Halves round to even: 2.5 gives 2, 3.5 gives 4 and 1.5 gives
    // 2.
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 1}, {"-3", 1}, {"99", 4}, {"2.5", 2}, {"3.5", 4}, {"1.5", 2}, {"3", 3}, {"abc", 1}, {"1e9", 4}};
    app::DrawArea& w = logWindow(4);
    for (const auto& [answer, page] : cases) {
        log.clear();
        docstate().CurrentPage = 2;
        ui->inputs.push_back(answer);
        w.gotopage();
        EXPECT_EQ(docstate().CurrentPage, page) << answer;
        // Each accepted answer draws exactly once, with PageJump 1.
        EXPECT_EQ(log, (std::vector<std::string>{"page " + std::to_string(page) + " jump 1"})) << answer;
    }
    // The prompt states the range from 1 to the page count.
    EXPECT_EQ(ui->prompts.back(), "Enter a Page Number between 1 and 4");
}

TEST_F(PagingTest, GoToPageCancelledOrEmptyChangesNothing)
{
    app::DrawArea& w = logWindow(4);
    docstate().CurrentPage = 3;
    // A cancelled dialog (nullopt) and an empty answer each use up one gotopage call, and neither
    // touches the page, the jump or the drawing.
    ui->inputs.push_back(std::nullopt);
    ui->inputs.push_back(std::string());
    w.gotopage();
    w.gotopage();
    EXPECT_EQ(docstate().CurrentPage, 3);
    EXPECT_EQ(docstate().PageJump, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(PagingTest, NextAndPreviousStopAtTheEnds)
{
    app::DrawArea& w = logWindow(3);
    docstate().CurrentPage = 2;
    // From page 2 of 3, next draws page 3 with PageJump 0.
    w.nextpage();
    EXPECT_EQ(log, (std::vector<std::string>{"page 3 jump 0"}));
    // At the last page, next only shows the message: there is no redraw and the page stays 3.
    w.nextpage();
    EXPECT_EQ(docstate().CurrentPage, 3);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"This is the last page."}));
    EXPECT_EQ(log.size(), 1u);

    // Previous draws with PageJump 1, unlike next.
    w.previouspage();
    EXPECT_EQ(log.back(), "page 2 jump 1");
    // Going from page 2 to 1 draws. The third call, on page 1, only shows the message, so there
    // are three draws in all.
    w.previouspage();
    w.previouspage();
    EXPECT_EQ(docstate().CurrentPage, 1);
    EXPECT_EQ(ui->messages.back(), "This is the first page.");
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PagingTest, PageButtonsPageOnlyThroughABoringLog)
{
    app::DrawArea& w = logWindow(3);
    docstate().CurrentPage = 1;
    // Button 22 pages forward in a log. Once the kind is 2, buttons 22 and 21 neither change the
    // page nor draw.
    w.toolbarButton(22)->click();
    EXPECT_EQ(docstate().CurrentPage, 2);
    settings().DataFileKind = 2;
    w.toolbarButton(22)->click();
    w.toolbarButton(21)->click();
    EXPECT_EQ(docstate().CurrentPage, 2);
    EXPECT_EQ(log.size(), 1u);
}

class ZoomTest : public AppTest {
protected:
    // A 400 by 300 canvas without scroll bars shows a 6000 by 3000 world, so the expected view
    // sizes come out as round numbers.
    app::DrawArea& zoomWindow()
    {
        app::DrawArea& w = window();
        w.Canvo->setFixedSize(400, 300);
        w.Canvo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w.Canvo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w.show();
        // Lets the shown canvas take its fixed size before any zoom reads it.
        QCoreApplication::processEvents();
        canvas::Drawing& d = mainCanvas();
        d.setPageExtent(6000, 3000);  // landscape
        d.setWorld(0, 0, 6000, 3000);
        return w;
    }
};

TEST_F(ZoomTest, ZoomPageCentresAndPageDownHalves)
{
    app::DrawArea& w = zoomWindow();
    canvas::Drawing& d = mainCanvas();
    // The 2:1 page fits into 400 by 300 with the width as the limit. That gives a height of 200,
    // and -50 = -(300-200)/2 centres it vertically.
    w.mnuZoomPage_Click();
    EXPECT_DOUBLE_EQ(d.viewWidth, 400);
    EXPECT_DOUBLE_EQ(d.viewHeight, 200);
    EXPECT_DOUBLE_EQ(d.viewOffsetX, 0);
    EXPECT_DOUBLE_EQ(d.viewOffsetY, -50);
    EXPECT_TRUE(d.redrawEnabled);

    // Page Down halves both sizes and keeps offsetY at -50.
    w.mnuPageDown_Click();
    EXPECT_DOUBLE_EQ(d.viewWidth, 200);
    EXPECT_DOUBLE_EQ(d.viewHeight, 100);
    EXPECT_DOUBLE_EQ(d.viewOffsetY, -50);

    // The page fills the width from the window's left edge: an offset from before
    // would leave part of it out of view.
    d.viewOffsetX = 37;
    w.mnuZoomScreenWidth_Click();
    EXPECT_DOUBLE_EQ(d.viewWidth, 400);
    EXPECT_DOUBLE_EQ(d.viewHeight, 200);
    EXPECT_DOUBLE_EQ(d.viewOffsetX, 0);
    EXPECT_DOUBLE_EQ(d.viewOffsetY, 0);
}

TEST_F(ZoomTest, ZoomInFillsTheWindowWithTheRectangle)
{
    app::DrawArea& w = zoomWindow();
    canvas::Drawing& d = mainCanvas();
    const double margin = 2 * 1440.0 / w.Canvo->logicalDpiX();
    // The rectangle is 1000 world units wide and spans 400 minus margin pixels. At 96 dpi the
    // margin is 30, so the 6000 wide world spans 370*6 = 2220 and the offset to x 1000 is 2220/6 =
    // 370.
    w.ZoomIn(1000, 500, 2000, 1000);
    EXPECT_DOUBLE_EQ(d.viewWidth, (400 - margin) * 6000 / 1000);
    EXPECT_DOUBLE_EQ(d.viewOffsetX, d.viewWidth * 1000 / 6000);
    EXPECT_DOUBLE_EQ(d.viewOffsetY, d.viewHeight * 500 / 3000);
    EXPECT_TRUE(d.redrawEnabled);
}

TEST_F(ZoomTest, EmptyDragsAndWindowsLeaveTheViewAsItWas)
{
    app::DrawArea& w = zoomWindow();
    canvas::Drawing& d = mainCanvas();
    w.mnuZoomPage_Click();
    const double before[] = {d.viewWidth, d.viewHeight, d.viewOffsetX, d.viewOffsetY};
    w.ZoomIn(1000, 500, 1000, 900);  // a click without a drag
    // A drag with no height. After it comes a 0 by 0 canvas, for which every zoom command below
    // must leave the view alone.
    w.ZoomIn(1000, 500, 1500, 500);
    w.Canvo->setFixedSize(0, 0);
    QCoreApplication::processEvents();
    w.ZoomIn(1000, 500, 1500, 900);
    w.mnuPageDown_Click();
    w.mnuZoomPage_Click();
    w.mnuZoomScreenWidth_Click();
    const double after[] = {d.viewWidth, d.viewHeight, d.viewOffsetX, d.viewOffsetY};
    EXPECT_EQ(std::vector<double>(before, before + 4), std::vector<double>(after, after + 4));
}

TEST_F(ZoomTest, ZoomWindowArmsTheRectangleToolAndPutsTheToolBack)
{
    app::DrawArea& w = zoomWindow();
    // 11 stands in for whatever tool was active before the zoom.
    w.Canvo->createTool = 11;
    w.mnuZoomWindow_Click();
    EXPECT_EQ(w.ZoomWindowMode, 1);
    EXPECT_EQ(w.ToolBeforeZoom, 11);
    // While zoom-window mode is on, the canvas tool is 2, and the earlier tool waits in
    // ToolBeforeZoom.
    EXPECT_EQ(w.Canvo->createTool, 2);
    // Emitting the drag signal as the canvas would ends the mode and restores tool 11. It zooms to
    // a half-page rectangle, which comes out wider than the 400 pixel fit.
    emit w.Canvo->rectangleDragged(QPointF(0, 0), QPointF(3000, 1500));
    EXPECT_EQ(w.ZoomWindowMode, 0);
    EXPECT_EQ(w.Canvo->createTool, 11);
    EXPECT_GT(mainCanvas().viewWidth, 400);
}

} // namespace
} // namespace corvalis::test
