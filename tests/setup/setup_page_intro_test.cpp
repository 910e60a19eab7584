// The introduction-page dialog: what it shows, the choosers, the change marking that
// reaches the document at once, what OK stores and the redraw.
#include "boringlog/IntroPage.h"
#include "setup/IntroPageDialog.h"
#include "tests/setup/setup_page_fixture.h"

namespace corvalis::test {

using setup::frmIntroInfo;

TEST_F(PageSetupTest, IntroLoadsTheDocument)
{
    openSample(5, tborintrostart);
    ASSERT_TRUE(drawn("Riverside Fuel Terminal - Monitoring Well MW-1"));
    // Read when the dialog is built; with "1" the grid replaces a cell's text on edit, as checked
    // below.
    settings().CellEditMode = "1";
    frmIntroInfo d;
    EXPECT_EQ(d.windowTitle(), "Introduction Page");
    EXPECT_TRUE(child<QRadioButton>(d, "Option2")->isChecked()); // IntroLayout 1
    EXPECT_EQ(boxText(d, "txtIntroTitle"), "Riverside Fuel Terminal - Monitoring Well MW-1");
    EXPECT_EQ(boxText(d, "txtMapFile"), "");
    EXPECT_EQ(boxText(d, "txtMapTitle"), "Site Plan");
    EXPECT_EQ(boxText(d, "txtLegend"), "Soil Legend");
    EXPECT_EQ(child<QLineEdit>(d, "txtLegend")->font().family(), "Arial");
    // cellText takes the column first and then the row, and row 0 holds the headers.
    grid::SpreadGrid* g = d.grid();
    EXPECT_EQ(g->cellText(1, 0), "Fill Pattern");
    EXPECT_EQ(g->cellText(3, 0), "Text");
    EXPECT_EQ(g->cellText(1, 1), "SM");
    EXPECT_EQ(g->cellText(3, 2), "Lean clay");
    EXPECT_EQ(g->cellFontName(3, 30), "Arial");
    EXPECT_TRUE(g->replaceOnEdit());
    EXPECT_FALSE(d.modified());
    EXPECT_EQ(docstate().FileChanged, 0);
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1068});

    // A dialog reads the layout when it is built, so only a new dialog shows the changed value.
    sectiondocs().IntroLayout = 0;
    frmIntroInfo other;
    EXPECT_TRUE(child<QRadioButton>(other, "Option1")->isChecked());
}

TEST_F(PageSetupTest, IntroEveryChangeMarksTheDocumentAtOnce)
{
    openSample(5, tborintrostart);
    const std::vector<std::function<void(frmIntroInfo&)>> changes = {
        [](frmIntroInfo& d) { child<QRadioButton>(d, "Option1")->click(); },
        [](frmIntroInfo& d) { type(d, "txtMapTitle", QStringLiteral("Plan")); },
        [](frmIntroInfo& d) { d.grid()->userSetCellText(3, 4, "Gravel"); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        // Reset for each case, so every case proves that its own change set the mark.
        docstate().FileChanged = 0;
        frmIntroInfo d;
        changes[i](d);
        EXPECT_TRUE(d.modified());
        EXPECT_EQ(docstate().FileChanged, 1);
        click(d, "Command2"); // Cancel stores nothing and puts the mark back
        EXPECT_EQ(docstate().FileChanged, 0);
        // The sample's stored values survive each cancelled change.
        EXPECT_EQ(sectiondocs().IntroMapTitle, "Site Plan");
        EXPECT_EQ(sectiondocs().IntroLayout, 1);
    }
}

TEST_F(PageSetupTest, IntroChoosersWriteTheActiveRow)
{
    openSample(5, tborintrostart);
    struct Case {
        const char* chosen;
        const char* cell; // column 1 of row 12 afterwards; nullptr: unchanged
    };
    // "GW_sc.bmp" writes "GW" into column 1 of the active row; "plain.bmp" and an empty name leave
    // the row alone and mark nothing.
    for (const Case& c : {Case{"GW_sc.bmp", "GW"}, Case{"plain.bmp", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.chosen);
        frmIntroInfo d;
        d.grid()->setActiveCell(3, 12); // the active column does not matter
        d.showFillChooser = [&c] { editingstate().ChosenFill = c.chosen; };
        click(d, "btnChooseFill");
        EXPECT_EQ(d.grid()->cellText(1, 12), c.cell ? c.cell : "");
        EXPECT_EQ(d.modified(), c.cell != nullptr);
        EXPECT_EQ(docstate().FileChanged, c.cell ? 1 : 0);
        // Cleared so the next case's mark check starts from 0.
        docstate().FileChanged = 0;
    }
    // A chooser closed without a choice changes nothing, whatever an earlier showing
    // left behind.
    frmIntroInfo d;
    d.grid()->setActiveCell(1, 2);
    setup::colorchoice().ChosenColorName = "Red";
    editingstate().ChosenFill = "GW_sc.bmp";
    d.showColorChooser = [] {};
    d.showFillChooser = [] {};
    click(d, "btnChooseColor");
    click(d, "btnChooseFill");
    // Row 2 still shows the stored table, with LegendTable indexed by row and then column.
    EXPECT_EQ(d.grid()->cellText(1, 2), sectiondocs().LegendTable[2][1]);
    EXPECT_EQ(d.grid()->cellText(2, 2), sectiondocs().LegendTable[2][2]);
    EXPECT_FALSE(d.modified());
    // A chooser that does set a name writes it into column 2 of the active row and marks the
    // dialog.
    d.showColorChooser = [] { setup::colorchoice().ChosenColorName = "Blue"; };
    click(d, "btnChooseColor");
    EXPECT_EQ(d.grid()->cellText(2, 2), "Blue");
    EXPECT_TRUE(d.modified());
}

TEST_F(PageSetupTest, IntroOkStoresAndRedrawsOnlyAfterAChange)
{
    openSample(5, tborintrostart);
    // The marker is the redraw probe: any whole drawing removes it.
    addMarker();
    {
        frmIntroInfo d;
        // OK with nothing changed is accepted but neither redraws nor marks the document.
        click(d, "Command1");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(markerKept());
        EXPECT_EQ(docstate().FileChanged, 0);
    }
    frmIntroInfo d;
    child<QRadioButton>(d, "Option1")->click();
    type(d, "txtIntroTitle", QStringLiteral("Monitoring Well Report"));
    type(d, "txtMapFile", QStringLiteral("siteplan"));
    // Cell (3, 4) is column 3, row 4, so it lands in LegendTable[4][3].
    d.grid()->userSetCellText(3, 4, "Gravel");
    click(d, "Command1");
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.IntroLayout, 0);
    EXPECT_EQ(s.IntroTitle, "Monitoring Well Report");
    EXPECT_EQ(s.IntroMapFile, "siteplan"); // no extension added
    EXPECT_EQ(s.LegendTable[4][3], "Gravel");
    // Cells left untouched keep their loaded values.
    EXPECT_EQ(s.LegendTable[1][1], "SM");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
    EXPECT_TRUE(drawn("Monitoring Well Report"));
}

TEST_F(PageSetupTest, IntroBrowseMap)
{
    openSample(5, tborintrostart);
    frmIntroInfo d;
    // One answer is queued, so the second click below finds none and is cancelled.
    ui_->openAnswers.push_back({folder_ + "plan.bmp"});
    click(d, "Command4");
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Select Map File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Map Files (*.bmp)|*.bmp");
    EXPECT_EQ(ui_->fileRequests[0].defaultExtension, "bmp");
    EXPECT_EQ(ui_->fileRequests[0].folder, homeFolder()); // the last-used folder here is the program's own: never shown
    EXPECT_EQ(boxText(d, "txtMapFile").toStdString(), folder_ + "plan.bmp");
    click(d, "Command4"); // cancelled
    EXPECT_EQ(boxText(d, "txtMapFile").toStdString(), folder_ + "plan.bmp");
    EXPECT_TRUE(ui_->messages.empty());
}

} // namespace corvalis::test
