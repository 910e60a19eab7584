// The fill-pattern legend dialog: the entries it shows, the fill and colour choosers,
// what OK stores and the legend block redrawn in place.
#include "setup/LegendDialog.h"
#include "drawing/PlotState.h"

#include <QLabel>
#include "tests/setup/setup_section_fixture.h"

namespace corvalis::test {

using setup::frmCrossLegend;

TEST_F(SectionSetupTest, LegendLoadsTheEntries)
{
    openSample();
    sectiondocs().CrossTitles[10] = "Legend";
    sectiondocs().LegendTable[8] = {"", "GW", "Blue", "Gravel"};
    frmCrossLegend d;
    EXPECT_EQ(d.windowTitle(), "Cross Section/Fence Diagram - Fill Pattern Legend");
    grid::SpreadGrid* g = d.grid();
    EXPECT_EQ(g->cellText(1, 0), "Fill Pattern");
    EXPECT_EQ(g->cellText(2, 0), "Color");
    EXPECT_EQ(g->cellText(3, 0), "Text");
    EXPECT_EQ(g->cellText(0, 1), "Col 1:1");
    EXPECT_EQ(g->cellText(0, 6), "Col 1:6");
    EXPECT_EQ(g->cellText(0, 8), "Col 2:2");
    EXPECT_EQ(g->cellText(0, 30), "Col 5:6");
    EXPECT_EQ(g->cellText(1, 8), "GW");
    EXPECT_EQ(g->cellText(2, 8), "Blue");
    EXPECT_EQ(g->cellText(3, 8), "Gravel");
    EXPECT_EQ(g->cellFontName(3, 30), "Arial");
    EXPECT_EQ(child<QLineEdit>(d, "txtLegend")->text(), "Legend");
    EXPECT_EQ(child<QLineEdit>(d, "txtLegend")->font().family(), "Arial");
    EXPECT_FALSE(d.modified());
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1026});
}

TEST_F(SectionSetupTest, LegendChoosersWriteIntoTheActiveRow)
{
    openSample();
    struct Case {
        const char* chosen;
        const char* cell; // what column 1 of row 3 holds afterwards; nullptr: unchanged
    };
    for (const Case& c : {Case{"CL_sc.bmp", "CL"}, Case{"nounderscore.bmp", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.chosen);
        frmCrossLegend d;
        const std::string before = d.grid()->cellText(1, 3);
        d.grid()->setActiveCell(3, 3); // the active column does not matter
        d.showFillChooser = [&c] { editingstate().ChosenFill = c.chosen; };
        click(d, "btnChooseFill");
        EXPECT_EQ(d.grid()->cellText(1, 3), c.cell ? c.cell : before);
        EXPECT_EQ(d.modified(), c.cell != nullptr);
    }

    // Each chooser starts without an answer: closed without a choice, an answer left
    // from an earlier showing does not apply.
    frmCrossLegend d;
    d.grid()->setActiveCell(1, 5);
    setup::colorchoice().ChosenColorName = "Blue";
    editingstate().ChosenFill = "GW_sc.bmp";
    d.showColorChooser = [] {};
    d.showFillChooser = [] {};
    click(d, "btnChooseFill");
    EXPECT_EQ(d.grid()->cellText(1, 5), sectiondocs().LegendTable[5][1]);
    click(d, "btnChooseColor");
    EXPECT_EQ(d.grid()->cellText(2, 5), sectiondocs().LegendTable[5][2]);
    EXPECT_FALSE(d.modified());
    d.showColorChooser = [] { setup::colorchoice().ChosenColorName = "255 0 0"; };
    click(d, "btnChooseColor");
    EXPECT_EQ(d.grid()->cellText(2, 5), "255 0 0");
    EXPECT_TRUE(d.modified());
}

TEST_F(SectionSetupTest, LegendOkStoresAndRedrawsTheLegendInPlace)
{
    openSample();
    addMarker();
    {
        // Unchanged: stored, nothing drawn.
        frmCrossLegend d;
        click(d, "Command1");
        EXPECT_EQ(docstate().FileChanged, 0);
    }
    {
        frmCrossLegend d;
        d.grid()->userSetCellText(3, 2, "Changed Entry");
        // A pattern and colour without a text are not drawn.
        d.grid()->userSetCellText(1, 7, "SP");
        d.grid()->userSetCellText(2, 7, "Red");
        click(d, "Command1");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.LegendTable[2][LegendField::Text], "Changed Entry");
    EXPECT_EQ(s.LegendTable[7][LegendField::FillPattern], "SP");
    EXPECT_EQ(s.LegendTable[7][LegendField::ColorName], "Red");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    EXPECT_TRUE(drawn("Changed Entry", "crosslegend"));
    EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();

    // The same label typed again still redraws; the kind of document is not asked.
    settings().DataFileKind = 3;
    docstate().FileChanged = 0;
    const std::string label = s.CrossTitles[10];
    frmCrossLegend d;
    child<QLineEdit>(d, "txtLegend")->setText("");
    child<QLineEdit>(d, "txtLegend")->setText(QString::fromStdString(label));
    click(d, "Command1");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    EXPECT_EQ(s.CrossTitles[10], label);
}

// The dialog says, as the user types, which rows the drawing's page will not print (the
// legend columns past what it holds); OK then says it again with the rows' texts.
TEST_F(SectionSetupTest, LegendSaysWhichRowsWillNotPrint)
{
    openSample();
    ASSERT_NEAR(plotstate().PageWidth, 11, 0.01);
    frmCrossLegend d;
    QLabel* said = child<QLabel>(d, "lblNotPrinted");
    EXPECT_TRUE(said->text().isEmpty());
    d.grid()->userSetCellText(3, 12, "Sandstone, weathered");
    EXPECT_TRUE(said->text().isEmpty());
    d.grid()->userSetCellText(3, 13, "Fill: asphalt and concrete rubble");
    EXPECT_EQ(said->text().toStdString(), "A page 11 in. wide holds legend columns 1 to 2: Col 3:1 does not print.");
    d.grid()->userSetCellText(3, 30, "Groundwater");
    EXPECT_EQ(said->text().toStdString(),
              "A page 11 in. wide holds legend columns 1 to 2: Col 3:1 and Col 5:6 do not print.");
    d.grid()->userSetCellText(3, 13, "");
    d.grid()->userSetCellText(3, 30, "");
    EXPECT_TRUE(said->text().isEmpty());
    d.grid()->userSetCellText(3, 19, "Groundwater");
    click(d, "Command1");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_NE(ui_->messages[0].find("legend row Col 4:1 \"Groundwater\" is not printed"), std::string::npos)
        << ui_->messages[0];
}

TEST_F(SectionSetupTest, LegendCancelStoresNothing)
{
    openSample();
    const auto before = sectiondocs().LegendTable;
    frmCrossLegend d;
    d.grid()->userSetCellText(3, 1, "Not Kept");
    click(d, "Command2");
    EXPECT_EQ(sectiondocs().LegendTable, before);
    EXPECT_EQ(docstate().FileChanged, 0);
}

} // namespace corvalis::test
