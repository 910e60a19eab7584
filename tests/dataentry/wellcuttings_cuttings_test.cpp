// The cuttings and formations dialogs.
#include "dataentry/CuttingsDialog.h"
#include "dataentry/FormationsDialog.h"
#include "wellcuttings_fixture.h"

namespace corvalis::test {
namespace {

class CuttingsDialogTest : public WellCuttingsTest {
protected:
    // Two cuttings rows, six headings and eleven graph headings (the tenth set to "2") are set up.
    // With a depth scale and three cuttings parts, one page build draws the cuttings columns.
    void cuttingsDocument()
    {
        auto& b = bor();
        // Index 0 of each row is left empty and the fields start at 1, so grid cell (3, 2) reads
        // field 3 of row 2, "40".
        b.CuttingsTable[1] = {"", "5", "20", "30", "50"};
        b.CuttingsTable[2] = {"", "10", "40", "40", "20"};
        b.CuttingsCount = 2;
        for (int i = 1; i <= 6; ++i)
            b.CuttingsHeadings[i] = "H" + std::to_string(i);
        for (int i = 1; i <= 11; ++i)
            b.CuttingsGraphHeadings[i] = "G" + std::to_string(i);
        b.CuttingsGraphHeadings[10] = "2";
        part(1, "DEPTH SCALE", ".4");
        part(2, "CUTTINGS");
        part(3, "CUTTINGS-GRAPH");
        part(4, "Cuttings Graph");  // drawn as a graph by the page builder
    }
};

TEST_F(CuttingsDialogTest, LoadsAndOkWithoutEditDrawsNothing)
{
    cuttingsDocument();
    build();
    // Ids of the cuttings objects before the dialog; the same set after OK means nothing was drawn
    // again.
    const auto before = idsNamed("cuttings");
    ASSERT_FALSE(before.empty());

    dataentry::frmCuttings d;
    EXPECT_EQ(d.windowTitle(), "Sieve Analysis Cuttings");
    EXPECT_EQ(d.grid()->cellText(1, 0), "Depth");
    EXPECT_EQ(d.grid()->cellText(4, 0), "% Coarse");
    EXPECT_EQ(d.grid()->cellText(3, 2), "40");
    EXPECT_EQ(child<QLineEdit>(&d, "txtHdg6")->text(), "H6");
    EXPECT_EQ(child<QLineEdit>(&d, "txtHdgG10")->text(), "2");
    // Loading fills the controls without marking the dialog or the document changed.
    EXPECT_FALSE(d.changed());
    EXPECT_EQ(docstate().FileChanged, 0);

    click(&d, "Command3");
    // The help button records context 1057.
    EXPECT_EQ(ui->helpContexts, std::vector<int>{1057});
    click(&d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(idsNamed("cuttings"), before);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(bor().CuttingsCount, 2);
    EXPECT_EQ(bor().CuttingsGraphHeadings[11], "G11");
}

TEST_F(CuttingsDialogTest, HeadingEditMarksAtOnceAndRedrawsEveryCuttingsColumn)
{
    cuttingsDocument();
    build();
    const auto before = idsNamed("cuttings");
    {
        dataentry::frmCuttings d;
        child<QLineEdit>(&d, "txtHdg1")->setText("SIEVE");
        EXPECT_EQ(docstate().FileChanged, 1);  // set by the edit, kept by Cancel
        click(&d, "Command2");
    }
    // Cancel puts the stored heading back to "H1" and draws nothing.
    EXPECT_EQ(bor().CuttingsHeadings[1], "H1");
    EXPECT_EQ(idsNamed("cuttings"), before);

    dataentry::frmCuttings d;
    child<QLineEdit>(&d, "txtHdg1")->setText("SIEVE");
    child<QLineEdit>(&d, "txtHdgG2")->setText("GRAPH2");
    click(&d, "Command1");
    EXPECT_EQ(bor().CuttingsHeadings[1], "SIEVE");
    EXPECT_EQ(bor().CuttingsGraphHeadings[2], "GRAPH2");
    EXPECT_EQ(bor().CuttingsGraphHeadings[11], "G11");
    // OK stores both edits and leaves the other graph headings as they were. Every cuttings object
    // is drawn again with new ids.
    EXPECT_TRUE(redrawn(before, "cuttings"));
    EXPECT_TRUE(hasText("cuttings", "SIEVE"));
    // Both graph columns, the one named "Cuttings Graph" too, are drawn again.
    const auto texts = textsNamed("cuttings");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "GRAPH2"), 2);
}

TEST_F(CuttingsDialogTest, RowCommandsAreEditsOfTheTable)
{
    cuttingsDocument();
    build();
    const auto before = idsNamed("cuttings");
    {
        // Cancel after a row command: the table and the document stay as they were.
        dataentry::frmCuttings d;
        d.show();
        // clickCell makes row 1 the active row, so mnuDeleteRow removes it.
        clickCell(d.grid(), 1, 1);
        d.findChild<QAction*>(QStringLiteral("mnuDeleteRow"))->trigger();
        click(&d, "Command2");
    }
    // Cancel drops the row deletion: the count is still 2 and the document unchanged.
    EXPECT_EQ(bor().CuttingsCount, 2);
    EXPECT_EQ(docstate().FileChanged, 0);

    dataentry::frmCuttings d;
    d.show();
    clickCell(d.grid(), 1, 1);
    ASSERT_EQ(d.grid()->activeRow(), 1);
    d.findChild<QAction*>(QStringLiteral("mnuDeleteRow"))->trigger();
    EXPECT_TRUE(d.changed());
    click(&d, "Command1");
    EXPECT_EQ(bor().CuttingsCount, 1);
    // Deleting row 1 moves the second row up, so row 1 now holds depth "10".
    EXPECT_EQ(bor().CuttingsTable[1][1], "10");
    EXPECT_EQ(docstate().FileChanged, 1);
    // The page shows the table as it now is: the deleted depth is gone from the column.
    EXPECT_TRUE(redrawn(before, "cuttings"));

    dataentry::frmCuttings e;
    // Typing into grid row 7 while one row is stored makes the count 7; the rows between stay
    // empty, e.g. row 4.
    e.grid()->userSetCellText(1, 7, "30");
    e.grid()->userSetCellText(2, 7, "15");
    click(&e, "Command1");
    EXPECT_EQ(bor().CuttingsCount, 7);
    EXPECT_EQ(bor().CuttingsTable[7][2], "15");
    EXPECT_EQ(bor().CuttingsTable[4][1], "");
}

class FormationsDialogTest : public WellCuttingsTest {
protected:
    // Two formations, each text a name followed by a comma and an abbreviation, drawn in a
    // formation column beside the depth scale.
    void formationsDocument()
    {
        auto& b = bor();
        b.FormationTable[1] = {"", "12", "Younger Alluvium,Qya"};
        b.FormationTable[2] = {"", "30", "Troutdale Formation,Tt"};
        b.FormationCount = 2;
        part(1, "DEPTH SCALE", ".4");
        part(2, "FORMATION", ".6");
    }
};

TEST_F(FormationsDialogTest, EditRedrawsTheFormationColumn)
{
    formationsDocument();
    build();
    const auto before = idsNamed("formation");
    ASSERT_FALSE(before.empty());

    dataentry::frmFormations d;
    EXPECT_EQ(d.windowTitle(), "Formations");
    EXPECT_EQ(d.grid()->cellText(2, 0), "Descripton, Abrev.");
    EXPECT_EQ(d.grid()->cellText(2, 2), "Troutdale Formation,Tt");
    d.grid()->userSetCellText(2, 2, "Sandy River Mudstone");
    // A cell edit marks the document changed before OK is pressed.
    EXPECT_EQ(docstate().FileChanged, 1);
    click(&d, "Command1");
    EXPECT_EQ(bor().FormationTable[2][2], "Sandy River Mudstone");
    EXPECT_TRUE(redrawn(before, "formation"));
    // Without a comma the whole text is the name.
    EXPECT_EQ(logpage().FormationNames[2], "Sandy River Mudstone");
    EXPECT_EQ(logpage().FormationShortNames[2], "");
}

TEST_F(FormationsDialogTest, CancelAndUneditedOkDrawNothing)
{
    formationsDocument();
    build();
    const auto before = idsNamed("formation");
    {
        dataentry::frmFormations d;
        // The help button and then Cancel, followed by an unedited OK: help context 1046 is
        // recorded once, and nothing is redrawn or marked changed.
        click(&d, "Command3");
        click(&d, "Command2");
    }
    dataentry::frmFormations d;
    click(&d, "Command1");
    EXPECT_EQ(ui->helpContexts, std::vector<int>{1046});
    EXPECT_EQ(idsNamed("formation"), before);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(bor().FormationCount, 2);
}

TEST_F(FormationsDialogTest, TwoFormationColumnsBothSurviveAnEdit)
{
    formationsDocument();
    // A second formation part, FORM2, also draws objects named formation.
    part(3, "FORM2", ".6");
    build();
    // The number of formation texts before the edit; the rebuilt page must give the same number.
    const auto countBefore = textsNamed("formation").size();

    dataentry::frmFormations d;
    d.grid()->userSetCellText(2, 1, "Alluvium,Qal");
    click(&d, "Command1");
    // Redrawing the second column in place would delete the first; the page is rebuilt.
    EXPECT_EQ(textsNamed("formation").size(), countBefore);
    const auto texts = textsNamed("formation");
    // Only the name before the comma, "Alluvium", is drawn, once in each of the two columns.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Alluvium"), 2);
}

} // namespace
} // namespace corvalis::test
