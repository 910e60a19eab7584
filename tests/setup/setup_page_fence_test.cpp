// The fence set-up dialog: what it shows, what OK stores, and when it draws the
// diagram again.
#include "sections/FenceDiagram.h"
#include "setup/FenceSetupDialog.h"
#include "tests/setup/setup_page_fixture.h"

#include <QTest>

namespace corvalis::test {

using setup::frmFence;

TEST_F(PageSetupTest, FenceLoadsTheDocument)
{
    openSample(3, tpanelstart);
    ASSERT_TRUE(drawn("Fence Diagram"));
    frmFence d;
    EXPECT_EQ(d.windowTitle(), "Fence Information");
    grid::SpreadGrid* b = d.boringGrid();
    EXPECT_EQ(b->cellText(1, 0), "X");
    EXPECT_EQ(b->cellText(6, 0), "Label W/B");
    EXPECT_EQ(b->cellText(1, 1), "40");
    EXPECT_EQ(b->cellText(3, 4), "_crossb4.bor");
    EXPECT_EQ(b->cellText(4, 4), "11");
    EXPECT_EQ(d.sectionGrid()->cellText(1, 0), "Bor. #1, Bor. #2");
    EXPECT_EQ(d.sectionGrid()->cellText(1, 3), "_crossb2, _crossb4");
    EXPECT_EQ(d.reportGrid()->cellText(0, 6), "Draw Layers (Y/N) ");
    EXPECT_EQ(d.reportGrid()->cellText(1, 1), "Fence Diagram");
    EXPECT_EQ(d.reportGrid()->cellText(1, 8), "L");
    EXPECT_EQ(d.reportGrid()->cellFontName(1, 5), "Arial");
    EXPECT_EQ(boxText(d, "txtScale(4)"), "Site Coordinates (feet)");
    EXPECT_EQ(boxText(d, "txtScale(9)"), "Elevation (feet)");
    EXPECT_EQ(child<QLineEdit>(d, "txtScale(9)")->font().family(), "Arial");
    EXPECT_FALSE(d.modified());
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1033});
}

TEST_F(PageSetupTest, FenceOkUnchangedStoresAndDrawsNothing)
{
    openSample(3, tpanelstart);
    SectionDocuments& s = sectiondocs();
    for (int r = 1; r <= 50; ++r) {
        s.FenceBorTable[static_cast<size_t>(r)][7] = "seven";
        s.FenceBorTable[static_cast<size_t>(r)][8] = "eight";
    }
    s.FenceBorTable[20][3] = "beyond.bor"; // a row the grid does not show
    s.CrossTitles[10] = "Legend Label";
    addMarker();
    frmFence d;
    click(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(s.FenceBorCount, 4);
    EXPECT_EQ(s.FenceBorTable[4][3], "_crossb4.bor");
    for (int r = 1; r <= 50; ++r) {
        EXPECT_EQ(s.FenceBorTable[static_cast<size_t>(r)][7], "");
        EXPECT_EQ(s.FenceBorTable[static_cast<size_t>(r)][8], "");
    }
    EXPECT_EQ(s.FenceBorTable[20][3], "");
    EXPECT_EQ(s.CrossTitles[10], "Legend Label");
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
}

TEST_F(PageSetupTest, FenceOkStoresEditsAndDrawsTheWholeDiagram)
{
    openSample(3, tpanelstart);
    addMarker();
    frmFence d;
    // A gap row inside the used rows is stored and counted.
    d.boringGrid()->userSetCellText(1, 6, "100");
    d.reportGrid()->userSetCellText(1, 1, "New Fence Title");
    d.sectionGrid()->userSetCellText(1, 5, "1,4");
    click(d, "Command1");
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.FenceBorCount, 6);
    EXPECT_EQ(s.FenceBorTable[5][3], "");
    EXPECT_EQ(s.FenceBorTable[6][1], "100");
    EXPECT_EQ(s.FenceSections[5], "1,4");
    EXPECT_EQ(s.CrossTitles[1], "New Fence Title");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
    EXPECT_TRUE(drawn("New Fence Title"));
}

TEST_F(PageSetupTest, FenceScaleChangeAloneRedrawsAndCancelStoresNothing)
{
    openSample(3, tpanelstart);
    {
        frmFence d;
        type(d, "txtScale(9)", "Elevation (m)");
        EXPECT_TRUE(d.modified());
        click(d, "Command2");
        EXPECT_EQ(sectiondocs().FenceScales[9], "Elevation (feet)");
        EXPECT_EQ(docstate().FileChanged, 0);
    }
    addMarker();
    frmFence d;
    type(d, "txtScale(9)", "Elevation (m)");
    click(d, "Command1");
    EXPECT_EQ(sectiondocs().FenceScales[9], "Elevation (m)");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
}

TEST_F(PageSetupTest, FenceEditModeActsOnAllThreeGrids)
{
    openSample(3, tpanelstart);
    frmFence d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    for (grid::SpreadGrid* g : {d.boringGrid(), d.sectionGrid(), d.reportGrid()})
        g->setActiveCell(1, 1);
    ASSERT_FALSE(d.boringGrid()->editMode());
    click(d, "btnEditMode");
    for (grid::SpreadGrid* g : {d.boringGrid(), d.sectionGrid(), d.reportGrid()})
        EXPECT_TRUE(g->editMode());
    click(d, "btnEditMode");
    for (grid::SpreadGrid* g : {d.boringGrid(), d.sectionGrid(), d.reportGrid()})
        EXPECT_FALSE(g->editMode());
    d.reject();
}

} // namespace corvalis::test
