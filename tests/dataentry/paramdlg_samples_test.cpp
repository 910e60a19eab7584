// The soil sample parameters dialog driven as a user would.
#include "tests/dataentry/paramdlg_fixture.h"

#include "dataentry/SampleParDialog.h"
#include "document/BlowCounts.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace corvalis::test {

using dataentry::frmSamplePar;

namespace {

// Seven report parts, the page every test below uses unless it sets its own.
void sampleParts()
{
    ParamDialogTest::parts({{"DEPTH SCALE", ".4"},
                            {"SAMPLE BOX-GRAPHIC", ".25"},
                            {"BLOW COUNT", ".3"},
                            {"LAB NUMBER", ".5"},
                            {"P1", ".4"},
                            {"PG2", "1"},
                            {"P12G", ""}});
}

// Two definitions and, for each sample i, parameter 1 = 10+i and parameter 2 = 100+i; sample 2
// gives the "102" read back at sample column 7.
void definitions()
{
    auto& d = bor().SampleParSetup;
    d[1][ParDefField::Name] = "Moisture";
    d[1][ParDefField::GraphScale] = "0,40,10,0";
    d[2][ParDefField::Name] = "Density";
    d[2][ParDefField::GraphScale] = "80,140,20,0";
    d[2][ParDefField::Heading1] = "Dry";
    // SampleCount comes from the boring file the fixture opened, so the loop fills as many rows as
    // that file holds.
    for (int i = 1; i <= bor().SampleCount; ++i) {
        bor().SampleParValues[i][1] = IntText(10 + i);
        bor().SampleParValues[i][2] = IntText(100 + i);
    }
}

} // namespace

class SampleParTest : public ParamDialogTest {
protected:
    void SetUp() override
    {
        ParamDialogTest::SetUp();
        // The tests below use samples 1 and 2, so the file must hold at least two.
        ASSERT_GE(bor().SampleCount, 2);
        definitions();
        sampleParts();
        build();
    }
};

TEST_F(SampleParTest, LoadFillsBothGridsWithNamesAsHeadings)
{
    frmSamplePar d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Soil Sample Parameters"));
    grid::SpreadGrid* setup = child<grid::SpreadGrid>(&d, "SSP1Setup");
    grid::SpreadGrid* samples = child<grid::SpreadGrid>(&d, "SSSamp");
    ASSERT_TRUE(setup && samples);
    // Set-up column 3 is the graph scale; row 2 shows definition 2's "80,140,20,0".
    EXPECT_EQ(setup->cellText(3, 0), "Graph St,End,Inc,Con");
    EXPECT_EQ(setup->cellText(13, 0), "Units");
    EXPECT_EQ(setup->cellText(3, 2), "80,140,20,0");
    EXPECT_EQ(setup->gridRows(), 16);
    EXPECT_EQ(samples->gridRows(), 80);
    // In the sample grid lab numbers sit at column 5 and parameter n at column n+5.
    EXPECT_EQ(samples->cellText(5, 0), "Lab No.");
    EXPECT_EQ(samples->cellText(6, 0), "Moisture");
    EXPECT_EQ(samples->cellText(7, 0), "Density");
    EXPECT_EQ(samples->usedRowCount(), bor().SampleCount);
    // Sample column 1 is the Top field.
    EXPECT_EQ(samples->cellText(1, 2), bor().SampleTable[2][SampleField::Top]);
    EXPECT_EQ(samples->cellText(7, 2), "102");
    // Printed texts take the default font; the others keep the grid's.
    EXPECT_EQ(setup->cellFontName(2, 1), "Arial");
    EXPECT_EQ(setup->cellFontName(12, 16), "Arial");
    EXPECT_NE(setup->cellFontName(3, 1), "Arial");
    EXPECT_EQ(samples->cellFontName(21, 80), "Arial");
    // Typing into a set-up cell replaces its text.
    EXPECT_TRUE(setup->replaceOnEdit());
    // Loading sets no redraw mark.
    EXPECT_EQ(d.marks().any(), false);
}

// Each kind of edit redraws only its kind of column, with its progress total.
TEST_F(SampleParTest, EditsRedrawTheirColumnKindsInPlace)
{
    // One edited column, the kinds of object that must be redrawn, those that must stay as they
    // were, and the progress total expected.
    struct Case {
        int column;
        std::vector<std::string> redrawn;
        std::vector<std::string> untouched;
        int progressTotal;
    };
    // Read once, from the page of SetUp; each case restores that page.
    const int parts = bor().ReportPartCount;
    // Column 5 is lab numbers, 4 blow counts, 3 the sample column, 7 parameter 2 and 1 (Top) every
    // kind; a parameter redraw takes one step per report part, so editing Top costs 3 + parts.
    const std::vector<Case> cases = {
        {5, {"labno"}, {"samples", "blow count", "par"}, 1},
        {4, {"blow count"}, {"samples", "labno", "par"}, 1},
        {3, {"samples"}, {"blow count", "labno", "par"}, 1},
        {7, {"par"}, {"samples", "blow count", "labno"}, parts},
        {1, {"samples", "blow count", "labno", "par"}, {}, 3 + parts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        build();
        addMarker();
        std::map<std::string, std::vector<int>> before;
        for (const char* name : {"samples", "blow count", "labno", "par"})
            before[name] = ids(name);
        frmSamplePar d;
        grid::SpreadGrid* samples = d.sampleGrid();
        // Appending "1" makes a real change in any column: sample 1's parameter 2 goes from "101"
        // to "1011".
        const std::string old = samples->cellText(c.column, 1);
        samples->userSetCellText(c.column, 1, old + "1");
        EXPECT_EQ(docstate().FileChanged, 1);   // at the edit itself
        // Reset so that the count covers only this case's OK.
        ui_->progressShown = 0;
        click(&d, "Command1");
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(plotstate().ProgressTotal, c.progressTotal);
        EXPECT_EQ(ui_->progressShown, 1);
        EXPECT_FALSE(ui_->progressVisible);
        // A kept marker means the page was redrawn in place, not rebuilt.
        EXPECT_TRUE(markerKept());
        // Kinds outside the case must keep the very objects they had.
        for (const std::string& name : c.untouched)
            EXPECT_EQ(ids(name), before[name]) << name;
        // Streamed only when the check fails, so front() never reads an empty list.
        EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
        std::map<std::string, std::vector<int>> redrawn;
        for (const std::string& name : c.redrawn)
            redrawn[name] = before[name];
        expectRedrawnAsBuilt(redrawn);
        // Put the document back for the next case.
        ClearBoringArrays();
        ASSERT_TRUE(OpenBoringFile2());
        bor().PageLayout = "P,8.5,11,0,2,11,3,5,0,0,6,12,0,0,0,";
        definitions();
        sampleParts();
    }
}

TEST_F(SampleParTest, OkWithoutEditWritesBackAndDrawsNothing)
{
    addMarker();
    const auto before = ids("samples");
    const auto table = bor().SampleTable;
    frmSamplePar d;
    click(&d, "Command1");
    EXPECT_EQ(ids("samples"), before);
    EXPECT_EQ(ui_->progressShown, 0);
    EXPECT_EQ(docstate().FileChanged, 0);
    // OK without an edit leaves the sample table exactly as it was.
    EXPECT_EQ(bor().SampleTable, table);
}

TEST_F(SampleParTest, EmptyBlowCountIsCopiedAsMinusOneAndDeletedRowsShrinkTheCount)
{
    const int count = bor().SampleCount;
    frmSamplePar d;
    d.show();
    grid::SpreadGrid* samples = d.sampleGrid();
    // An empty blow count for sample 1.
    samples->userSetCellText(4, 1, "");
    // Column 2 of the last sample's row picks that row for the delete.
    clickCell(samples, 2, count);
    trigger(&d, "mnuDeleteRow");
    click(&d, "Command1");
    // The deleted row lowers the count by one.
    EXPECT_EQ(bor().SampleCount, count - 1);
    // The table keeps the empty text while the log page's copy holds "-1".
    EXPECT_EQ(bor().SampleTable[1][SampleField::Blows], "");
    EXPECT_EQ(logpage().SampleBlows[1], "-1");
    // The number of samples drawn follows the new count.
    EXPECT_EQ(logpage().DrawSampleCount, count - 1);
}

TEST_F(SampleParTest, RenamingReachesTheHeadingAndTheTableAtOnceAndOutlivesCancel)
{
    frmSamplePar d;
    // Definition 3 renamed; its heading is sample column 8, 3+5.
    d.setupGrid()->userSetCellText(1, 3, "Plasticity");
    EXPECT_EQ(d.sampleGrid()->cellText(8, 0), "Plasticity");
    EXPECT_EQ(bor().SampleParSetup[3][ParDefField::Name], "Plasticity");
    // A rename sets no redraw mark.
    EXPECT_FALSE(d.marks().any());
    d.setupGrid()->userSetCellText(12, 3, "x");   // a standard: no mark either
    EXPECT_FALSE(d.marks().any());
    ui_->messages.clear();
    click(&d, "Command2");
    EXPECT_EQ(bor().SampleParSetup[3][ParDefField::Name], "Plasticity");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_NE(ui_->messages[0].find("Soil sample parameter 3: \"Plasticity\""), std::string::npos) << ui_->messages[0];
    // Cancel takes back the column 12 edit but keeps the name.
    EXPECT_EQ(bor().SampleParSetup[3][12], "");
    // The rename had already marked the document.
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(SampleParTest, LogScaleWithoutExponentsWarnsOncePerOk)
{
    const std::string warning = "If you use a LOG scale, you must specify the start and end exponents.";
    struct Case {
        std::vector<std::string> scales;
        size_t warnings;
    };
    // Scales go into set-up column 3 of definitions 4 to 6; only an upper-case "LOG" without
    // exponents warns, two such scales in one OK still warn once, and lower-case "log", exponents
    // or plain numbers pass.
    const std::vector<Case> cases = {
        {{"LOG", "", ""}, 1}, {{"LOG", "", "LOG"}, 1}, {{"LOG,-2,3", "", ""}, 0}, {{"log", "", ""}, 0},
        {{"0,10,2", "", ""}, 0}};
    for (const Case& c : cases) {
        ui_->messages.clear();
        frmSamplePar d;
        for (size_t i = 0; i < c.scales.size(); ++i)
            d.setupGrid()->userSetCellText(3, static_cast<int>(i) + 4, c.scales[i]);
        click(&d, "Command1");
        EXPECT_EQ(ui_->messages.size(), c.warnings) << c.scales[0] << " " << (ui_->messages.empty() ? "" : ui_->messages[0]);
        if (c.warnings)
            EXPECT_EQ(ui_->messages[0], warning);
        // Definition 4's scale is stored as typed, warning or not.
        EXPECT_EQ(bor().SampleParSetup[4][ParDefField::GraphScale], c.scales[0]);
        // The warning does not keep the dialog open.
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(SampleParTest, UnknownParameterNumbersAreSkippedWithoutHarm)
{
    // The page is built with P2 and P17 only.
    parts({{"P2", ".4"}, {"P17", ".4"}});
    build();
    // Numbers that no parameter has, as typed in the column set-up after the build.
    parts({{"P2", ".4"}, {"P17", ".4"}, {"PG-3", "1"}, {"P99999", ".4"}, {"PG40", "1"}});
    ui_->messages.clear();
    const auto built = shapes("par");
    frmSamplePar d;
    // Column 7 is parameter 2; row 1 is sample 1.
    d.sampleGrid()->userSetCellText(7, 1, "99");
    click(&d, "Command1");
    EXPECT_TRUE(ui_->messages.empty());
    // One step per part, five in all, the unknown numbers included.
    EXPECT_EQ(plotstate().ProgressTotal, 5);
    EXPECT_EQ(plotstate().ProgressDone, 5);
    EXPECT_NE(shapes("par"), built);   // P2 shows the new value
    const auto redrawn = shapes("par");
    build();
    // The redraw matches a fresh build of the same page.
    EXPECT_EQ(shapes("par"), redrawn);
}

TEST_F(SampleParTest, MoreRowsThanTheTableHoldsAreRefused)
{
    frmSamplePar d;
    d.show();
    const auto table = bor().SampleTable;
    // Row 80 is the last one the grid holds.
    d.sampleGrid()->userSetCellText(1, 80, "500");
    clickCell(d.sampleGrid(), 1, 2);
    trigger(&d, "mnuInsertRow");   // would push the last sample out of the table
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"Cannot insert a row: at most 80 rows can be entered."});
    // The refused insert keeps all 80 rows and row 80's text.
    EXPECT_EQ(d.sampleGrid()->usedRowCount(), 80);
    EXPECT_EQ(d.sampleGrid()->cellText(1, 80), "500");
    d.sampleGrid()->userSetCellText(1, 81, "510"); // pasted past the last row
    click(&d, "Command1");
    ASSERT_EQ(ui_->messages.size(), 2u);
    // The second message is OK refusing row 81; the dialog stays open and nothing is written.
    EXPECT_EQ(ui_->messages[1], "At most 80 samples can be entered.  Please delete the rows below row 80.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(bor().SampleTable, table);
}

TEST_F(SampleParTest, TwoSampleColumnsRebuildThePage)
{
    // Two sample columns on one page.
    parts({{"SAMPLE BOX-GRAPHIC", ".25"}, {"SAMPLE BOX-NUMBERED", ".25"}, {"LAB NUMBER", ".5"}});
    build();
    const auto built = shapes("samples");
    addMarker();
    frmSamplePar d;
    d.sampleGrid()->userSetCellText(3, 1, "2");
    click(&d, "Command1");
    // With two sample columns the edit rebuilds the page rather than redrawing it in place.
    EXPECT_FALSE(markerKept());
    const auto redrawn = shapes("samples");
    build();
    // The rebuilt page matches a fresh build.
    EXPECT_EQ(redrawn, shapes("samples"));
}

TEST_F(SampleParTest, ChooseColorFillsTheActiveDefinitionRow)
{
    std::vector<std::string> answers = {"", "Brick Red"};
    // Each call takes the next answer: first "", then "Brick Red".
    dataentry::lithDescState().chooseColorName = [&answers] {
        const std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    frmSamplePar d;
    d.show();
    // Set-up row 5 clicked; the colour goes into its column 4.
    clickCell(d.setupGrid(), 2, 5);
    click(&d, "btnChooseColor");   // nothing chosen
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_FALSE(d.marks().any());
    click(&d, "btnChooseColor");
    EXPECT_EQ(d.setupGrid()->cellText(4, 5), "Brick Red");
    // A chosen colour sets the parameter redraw mark and marks the document.
    EXPECT_EQ(d.marks().parameters, 1);
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(SampleParTest, EditConditionFillPatternsRunsOkThenTheLegendDialog)
{
    bool legendShown = false;
    frmSamplePar d;
    d.show();
    // Set after the dialog exists, so that the check can see it hidden.
    dataentry::followOnDialogs().showColumnLegend = [&] {
        legendShown = true;
        // By the time the legend shows, OK has hidden the dialog and written the lab number.
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(bor().SampleTable[1][SampleField::LabNo], "L-99");
    };
    d.sampleGrid()->userSetCellText(5, 1, "L-99");
    // Command4 runs OK first, then the legend dialog.
    click(&d, "Command4");
    EXPECT_TRUE(legendShown);
}

TEST_F(SampleParTest, HelpAndEditMode)
{
    frmSamplePar d;
    d.show();
    click(&d, "Command3");
    // Command3 asks for help context 1055.
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1055});
    clickCell(d.setupGrid(), 1, 1);
    click(&d, "btnEditMode");
    EXPECT_TRUE(d.setupGrid()->editMode());
    // The button toggles: a second click turns edit mode off.
    click(&d, "btnEditMode");
    EXPECT_FALSE(d.setupGrid()->editMode());
}

} // namespace corvalis::test

namespace corvalis::test {

// A Blow Count cell clicked and typed over follows the Default Edit Mode as every
// cell does: "Replace Text" puts the counts typed in place of the old ones, "Add to
// Text" adds them, whether the click is the first into the grid or follows another
// cell; the page shows what was stored (counts run together as typed), and the dialog
// says how counts are read.
TEST_F(SampleParTest, TypedOverBlowCountsFollowTheDefaultEditMode)
{
    // The Default Edit Mode, whether another cell is clicked first, and the text that must be
    // stored.
    struct Case {
        const char* mode;
        bool firstClick;
        const char* stored;
    };
    // Mode "1" replaces "6,9,12" with the typed "9,9,9"; mode "0" appends it with no separator,
    // "6,9,12" + "9,9,9" = "6,9,129,9,9".
    const Case cases[] = {{"1", true, "9,9,9"}, {"1", false, "9,9,9"}, {"0", true, "6,9,129,9,9"},
                          {"0", false, "6,9,129,9,9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.firstClick ? ", first click" : ", after another cell"));
        settings().CellEditMode = c.mode;
        // Reset each case, since the previous case's OK stored its result.
        bor().SampleTable[1][SampleField::Blows] = "6,9,12";
        // Rebuilt so that the page shows the reset counts before the dialog opens.
        build();
        frmSamplePar d;
        d.show();
        // The window must be exposed and active for the key clicks to reach the focused editor.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const auto* hint = d.findChild<QLabel*>(QStringLiteral("lblBlowCounts"));
        ASSERT_NE(hint, nullptr);
        // The hint names the separators the counts may use.
        EXPECT_NE(hint->text().indexOf(QStringLiteral("commas, hyphens, slashes or blanks")), -1);
        if (!c.firstClick)
            clickCell(d.sampleGrid(), 3, 1);
        clickCell(d.sampleGrid(), 4, 1);
        // Each key to the widget that has the focus, as the keyboard sends it.
        for (const char k : std::string("9,9,9"))
            QTest::keyClick(QApplication::focusWidget(), k);
        // Return commits the typed text before OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        click(&d, "Command1");
        EXPECT_EQ(bor().SampleTable[1][SampleField::Blows], c.stored);
        std::vector<std::string> printed;
        // Only upright text objects of the blow-count column are taken as printed.
        for (const auto& o : mainCanvas().objects())
            if (o.type == canvas::ObjectType::Text && o.attribute("objname") == "blow count" && o.angle == 0)
                printed.push_back(o.text);
        const BlowCounts read = readBlowCounts(c.stored);
        // Counts run together ("6,9,129,9,9") are no drive: printed as typed, whole.
        if (read.notADrive) {
            // The printed pieces are joined so that the stored text can be found whole even when
            // it is spread over several objects.
            std::string whole;
            for (const std::string& t : printed)
                whole += t;
            EXPECT_NE(whole.find(c.stored), std::string::npos) << whole;
            continue;
        }
        // Otherwise each increment must be printed itself, or the N value must be printed when one
        // was read.
        for (const BlowIncrement& inc : read.increments)
            EXPECT_TRUE(std::find(printed.begin(), printed.end(), inc.text) != printed.end() ||
                        (read.n && std::find(printed.begin(), printed.end(), nValueText(*read.n)) != printed.end()))
                << inc.text;
    }
}

} // namespace corvalis::test
