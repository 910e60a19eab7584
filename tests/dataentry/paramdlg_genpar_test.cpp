// The general parameters dialog driven as a user would.
#include "tests/dataentry/paramdlg_fixture.h"

#include "dataentry/GenParDialog.h"

namespace corvalis::test {

using dataentry::frmGenPar;

// Each test starts from three named definitions, five rows of values and a page of six report
// parts, all drawn by build() before the test body runs.
class GenParTest : public ParamDialogTest {
protected:
    void SetUp() override
    {
        ParamDialogTest::SetUp();
        auto& d = bor().GenParSetup;
        for (int n = 1; n <= 3; ++n) {
            // The names also head the data grid's value columns, so "Gas 2" later heads data
            // column 3.
            d[n][ParDefField::Name] = "Gas " + IntText(n);
            d[n][ParDefField::GraphHeading] = "Gas " + IntText(n);
            d[n][ParDefField::GraphScale] = "0,100,20,0";
            d[n][ParDefField::Heading1] = "Gas";
        }
        auto& t = bor().GenParTable;
        for (int r = 1; r <= 5; ++r) {
            // Depths run 5 to 25, and value n of row r is r*10+n; row 5, parameter 3 gives the
            // "53" read back at data column 4.
            t[r][GenParRowField::Depth] = IntText(r * 5);
            for (int n = 1; n <= 3; ++n)
                t[r][GenParRowField::FirstValue + n - 1] = IntText(r * 10 + n);
        }
        // The count matches the five rows filled above, so the data grid reports five used rows.
        bor().GenParCount = 5;
        // Six parts, so a redraw of the general-parameter columns counts six progress steps.
        parts({{"DEPTH SCALE", ".4"}, {"GP1", ".4"}, {"MPG1-2", "1"}, {"GPG3", "1"}, {"MPG2-3", "1"},
               {"LAB NUMBER", ".5"}});
        build();
    }
};

TEST_F(GenParTest, LoadFillsBothGridsWithNamesAsHeadings)
{
    frmGenPar d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("General Parameters"));
    grid::SpreadGrid* setup = child<grid::SpreadGrid>(&d, "SSP2Setup");
    grid::SpreadGrid* data = child<grid::SpreadGrid>(&d, "SSPar");
    ASSERT_TRUE(setup && data);
    // Column 0 holds the set-up row labels; cellText takes the column first, then the row.
    EXPECT_EQ(setup->cellText(11, 0), "File");
    EXPECT_EQ(setup->cellText(12, 0), "Field #/Hdr.");
    EXPECT_EQ(setup->gridRows(), 20);
    EXPECT_EQ(data->gridRows(), 200);
    EXPECT_EQ(data->cellText(1, 0), "Depth");
    EXPECT_EQ(data->cellText(3, 0), "Gas 2");
    EXPECT_EQ(data->cellText(4, 5), "53");
    EXPECT_EQ(data->usedRowCount(), 5);
    // The font checks reach the last set-up row (20) and the last data row (200).
    EXPECT_EQ(setup->cellFontName(5, 20), "Arial");
    EXPECT_NE(setup->cellFontName(11, 1), "Arial");
    EXPECT_EQ(data->cellFontName(21, 200), "Arial");
    // Filling the grids on load is not counted as an edit.
    EXPECT_FALSE(d.changed());
}

// Any edit, even of the data file of a definition, redraws every general-parameter
// column in place with one progress step per report part.
TEST_F(GenParTest, AnyEditRedrawsEveryGeneralParameterColumn)
{
    // One case edits set-up column 12 of definition 2, the other a value in data column 2, row 3;
    // both must end in the same full redraw.
    for (const auto& [column, row, text] : std::vector<std::tuple<int, int, std::string>>{
             {12, 2, "2,1"}, {2, 3, "77"}}) {
        SCOPED_TRACE(column);
        // Rebuilt per case so that each starts from a freshly drawn page; the marker added next is
        // gone if OK rebuilds the page rather than redrawing in place.
        build();
        addMarker();
        const auto before = ids("gpar");
        const auto labnos = ids("labno");
        frmGenPar d;
        (column == 12 ? d.setupGrid() : d.dataGrid())->userSetCellText(column, row, text);
        // The document is marked at the edit itself, before OK.
        EXPECT_EQ(docstate().FileChanged, 1);
        click(&d, "Command1");
        EXPECT_FALSE(d.isVisible());
        // Both are 6, the parts listed in SetUp, so the run reached its end whichever grid was
        // edited.
        EXPECT_EQ(plotstate().ProgressTotal, 6);
        EXPECT_EQ(plotstate().ProgressDone, 6);
        EXPECT_EQ(ui_->progressShown, 1);
        EXPECT_FALSE(ui_->progressVisible);
        EXPECT_TRUE(markerKept());
        EXPECT_EQ(ids("labno"), labnos);
        // The message is streamed only when the check fails, so front() is read only on a list
        // that is not empty.
        EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
        expectRedrawnAsBuilt({{"gpar", before}});
    }
}

TEST_F(GenParTest, OkWithoutEditShowsNoProgressAndDrawsNothing)
{
    // OK without an edit must leave the drawn objects, the progress display, the document mark and
    // the row count as they were.
    const auto before = ids("gpar");
    frmGenPar d;
    click(&d, "Command1");
    EXPECT_EQ(ids("gpar"), before);
    EXPECT_EQ(ui_->progressShown, 0);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(bor().GenParCount, 5);
}

TEST_F(GenParTest, RenamingReachesTheHeadingAndTheTableAtOnceAndOutlivesCancel)
{
    frmGenPar d;
    // Definition 5 lies past the three set up; its heading is data column 6, one past the Depth
    // column.
    d.setupGrid()->userSetCellText(1, 5, "Methane");
    EXPECT_EQ(d.dataGrid()->cellText(6, 0), "Methane");
    // The name reaches the document at once, not at OK.
    EXPECT_EQ(bor().GenParSetup[5][ParDefField::Name], "Methane");
    d.dataGrid()->userSetCellText(2, 1, "999");
    // Cleared so that only what Cancel says is counted.
    ui_->messages.clear();
    click(&d, "Command2");
    EXPECT_EQ(bor().GenParSetup[5][ParDefField::Name], "Methane");
    // Said at once, so that the user knows Cancel did not take the name back.
    ASSERT_EQ(ui_->messages.size(), 1u);
    // rfind from position 0 is a starts-with check.
    EXPECT_EQ(ui_->messages[0].rfind("Cancel keeps the names typed", 0), 0u) << ui_->messages[0];
    EXPECT_NE(ui_->messages[0].find("General parameter 5: \"Methane\""), std::string::npos) << ui_->messages[0];
    // Cancel does take back the value edit: row 1, parameter 1 is again 1*10+1.
    EXPECT_EQ(bor().GenParTable[1][2], "11");
    // Still marked, because the rename that Cancel keeps already changed the document.
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(GenParTest, CountIsTheLastUsedRowWithEmptyRowsKept)
{
    frmGenPar d;
    // Row 9 lies four rows past the last filled row, 5.
    d.dataGrid()->userSetCellText(1, 9, "60");
    click(&d, "Command1");
    // The count is the last row with text, so rows 6 to 8 are stored empty.
    EXPECT_EQ(bor().GenParCount, 9);
    EXPECT_EQ(bor().GenParTable[7][1], "");
    EXPECT_EQ(bor().GenParTable[9][1], "60");
}

TEST_F(GenParTest, UnknownParameterNumbersAreSkippedWithoutHarm)
{
    parts({{"DEPTH SCALE", ".4"}, {"GP1", ".4"}, {"GP21", ".4"}});
    build();
    // Set after the build, so GPG-2 and GP70000 reach only the dialog's redraw, not the page
    // already drawn.
    parts({{"DEPTH SCALE", ".4"}, {"GP1", ".4"}, {"GP21", ".4"}, {"GPG-2", "1"}, {"GP70000", ".4"}});
    frmGenPar d;
    d.dataGrid()->userSetCellText(2, 1, "5");
    click(&d, "Command1");
    EXPECT_TRUE(ui_->messages.empty());
    // One step for each of the five parts, the unknown ones included, and no message for any of
    // them.
    EXPECT_EQ(plotstate().ProgressDone, 5);
    // Only GP1 is drawn: the same objects as a page with GP1 alone.
    const auto redrawn = shapes("gpar");
    EXPECT_FALSE(redrawn.empty());
    parts({{"DEPTH SCALE", ".4"}, {"GP1", ".4"}});
    build();
    EXPECT_EQ(shapes("gpar"), redrawn);
}

TEST_F(GenParTest, LoadErrorIsReportedAndTheDialogOpens)
{
    // One past the 200 rows of the data grid.
    bor().GenParCount = 201;
    frmGenPar d;
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "Error 9 in General Parameter Form Load.  Please contact Varnel");
    // Load still fills the grid up to its row 200.
    EXPECT_EQ(d.dataGrid()->cellText(1, 200), bor().GenParTable[200][1]);
}

TEST_F(GenParTest, ChooseColorAndTooManyRows)
{
    // Makes the colour chooser answer "Blue".
    dataentry::lithDescState().chooseColorName = [] { return std::string("Blue"); };
    frmGenPar d;
    d.show();
    // Column 3 of row 2 is clicked, yet the colour lands in column 4 of that row.
    clickCell(d.setupGrid(), 3, 2);
    click(&d, "Command4");
    EXPECT_EQ(d.setupGrid()->cellText(4, 2), "Blue");
    EXPECT_TRUE(d.changed());
    // A chosen colour marks the document at once.
    EXPECT_EQ(docstate().FileChanged, 1);

    // With row 200, the last grid row, filled, inserting above it would push it out, so the insert
    // is refused.
    d.dataGrid()->userSetCellText(1, 200, "300");
    clickCell(d.dataGrid(), 1, 1);
    trigger(&d, "mnuInsertRow");
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"Cannot insert a row: at most 200 rows can be entered."});
    d.dataGrid()->userSetCellText(1, 201, "310"); // pasted past the last row
    click(&d, "Command1");
    // The second message comes from OK refusing row 201, and the dialog stays open.
    ASSERT_EQ(ui_->messages.size(), 2u);
    EXPECT_TRUE(d.isVisible());
    // The refused OK writes nothing: definition 2's line colour is still empty though Blue was
    // chosen.
    EXPECT_EQ(bor().GenParSetup[2][ParDefField::LineColor], "");
    // The row commands follow the grid clicked last.
    clickCell(d.setupGrid(), 1, 1);
    trigger(&d, "mnuDeleteRow");
    // Deleting set-up row 1 moves "Gas 2" up, while the data grid keeps its 201 used rows.
    EXPECT_EQ(d.setupGrid()->cellText(1, 1), "Gas 2");
    EXPECT_EQ(d.dataGrid()->usedRowCount(), 201);
}

} // namespace corvalis::test
