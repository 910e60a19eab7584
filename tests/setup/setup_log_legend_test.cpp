// Column Legend: the four legends load with their use flags normalised, at most two
// may be in use, OK stores and rebuilds only after a change, Choose Fill sets a
// sample-box fill.
#include "tests/setup/setup_log_fixture.h"

#include "setup/ColumnLegendDialog.h"

#include <QCheckBox>
#include <QLineEdit>

namespace corvalis::test {

using setup::frmColumnLegend;

namespace {

// Each array keeps index 0 empty. The last entry is the legend's use flag, which the later tests
// index as SampleBoxLegend[10], WaterLevelLegend[5] and TextLegends[n][6]. With these values
// Check1 opens ticked and Check2 does not.
void fillLegends()
{
    BoringTables& t = bor();
    // Entries 2 to 5 are the box labels shown in grid 1, row 1, columns 1 to 4. Entries 6 to 9 are
    // their fills in row 2, so "samp_cond1" lands in cell (2, 1) and "Bulk" in cell (1, 4).
    t.SampleBoxLegend = {"", "Samples", "Driven", "Lost", "Core", "Bulk", "samp_cond1", "", "", "", " 1"};
    t.WaterLevelLegend = {"", "Water", "First water", "Static", "Perched", " 0"};
    t.TextLegends[1] = {"", "Notes", "Line a", "Line b", "", "", " 0"};
    t.TextLegends[2] = {"", "More", "x", "", "", "", ""};
}

} // namespace

// Grid 1 holds the sample boxes, grid 2 the water levels and grid 3 the first text legend. Text1
// to Text4 hold the legend titles. Command3 is Help, which reports context 1043.
TEST_F(SetupLogTest, LegendLoadsTheFourLegends)
{
    openSample();
    fillLegends();
    frmColumnLegend d;
    EXPECT_EQ(d.windowTitle(), "Column Legend");
    EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), "Samples");
    EXPECT_EQ(child<QLineEdit>(d, "Text4")->text(), "More");
    EXPECT_EQ(d.legendGrid(1)->cellText(1, 4), "Bulk");
    EXPECT_EQ(d.legendGrid(1)->cellText(2, 1), "samp_cond1");
    EXPECT_EQ(d.legendGrid(1)->cellText(2, 0), "Fill Pattern");
    // Row 0 of each grid holds headings the dialog supplies itself, such as "Diamond" and "Fill
    // Pattern", not document text.
    EXPECT_EQ(d.legendGrid(2)->cellText(0, 3), "Diamond");
    EXPECT_EQ(d.legendGrid(2)->cellText(1, 2), "Static");
    EXPECT_EQ(d.legendGrid(3)->cellText(1, 2), "Line b");
    EXPECT_TRUE(child<QCheckBox>(d, "Check1")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d, "Check2")->isChecked());
    EXPECT_EQ(child<QLineEdit>(d, "Text2")->font().family(), "Arial");
    EXPECT_EQ(d.legendGrid(4)->cellFontName(1, 4), "Arial");
    // Filling the controls from the document does not count as an edit.
    EXPECT_FALSE(d.changed());
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1043});
}

// Flags above 1 (water level and second text legend: any but 0) tick their box; the
// document keeps the stored flag until OK.
TEST_F(SetupLogTest, LegendUseFlagsTickTheBoxesAndStayAsStoredOnOpening)
{
    // The four flag strings to store, the strings expected back unchanged after opening, and the
    // expected tick of Check1 to Check4 in that order.
    struct Case {
        const char* sample;
        const char* water;
        const char* text1;
        const char* text2;
        std::array<const char*, 4> stored;
        std::array<bool, 4> ticked;
    };
    // Row one: sample "2" and water "0.5" tick, an empty first text flag does not, and "-1" ticks
    // the second text legend. Row three: " 1" ticks only the sample box, and "junk" leaves the
    // second text legend unticked.
    const Case cases[] = {
        {"2", "0.5", "", "-1", {"2", "0.5", "", "-1"}, {true, true, false, true}},
        {"0.5", "0", "0.6", "1", {"0.5", "0", "0.6", "1"}, {false, false, true, true}},
        {" 1", " 0", "-3", "junk", {" 1", " 0", "-3", "junk"}, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        openSample();
        BoringTables& t = bor();
        t.SampleBoxLegend[10] = c.sample;
        t.WaterLevelLegend[5] = c.water;
        t.TextLegends[1][6] = c.text1;
        t.TextLegends[2][6] = c.text2;
        frmColumnLegend d;
        // Constructing the dialog rewrites no flag in the document; the stored forms change only
        // at OK.
        EXPECT_EQ(t.SampleBoxLegend[10], c.stored[0]);
        EXPECT_EQ(t.WaterLevelLegend[5], c.stored[1]);
        EXPECT_EQ(t.TextLegends[1][6], c.stored[2]);
        EXPECT_EQ(t.TextLegends[2][6], c.stored[3]);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(child<QCheckBox>(d, QStringLiteral("Check%1").arg(i))->isChecked(), c.ticked[static_cast<size_t>(i - 1)]) << i;
        EXPECT_FALSE(d.changed());
        d.reject();
    }
}

// With four boxes ticked, OK shows the message, skips the typed title and leaves the page unbuilt.
// After two are unticked, the same OK stores everything.
TEST_F(SetupLogTest, LegendMoreThanTwoInUseIsRefused)
{
    openSample();
    fillLegends();
    frmColumnLegend d;
    for (int i = 1; i <= 4; ++i)
        child<QCheckBox>(d, QStringLiteral("Check%1").arg(i))->setChecked(true);
    child<QLineEdit>(d, "Text1")->setText("Changed");
    click(d, "Command1");
    EXPECT_EQ(ui_->messages, std::vector<std::string>{
        "More than 2 legends are checked.  There is room for up to 2 legends.  Please un-check and try again."});
    EXPECT_EQ(bor().SampleBoxLegend[1], "Samples");
    // The refused OK does not accept the dialog, so it stays open for the corrections below.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(rebuilt());

    child<QCheckBox>(d, "Check1")->setChecked(false);
    child<QCheckBox>(d, "Check3")->setChecked(false);
    click(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(bor().SampleBoxLegend[1], "Changed");
    // Each flag is stored as " 0" or " 1" from its box, whatever form it had before.
    EXPECT_EQ(bor().SampleBoxLegend[10], " 0");
    EXPECT_EQ(bor().WaterLevelLegend[5], " 1");
    EXPECT_EQ(bor().TextLegends[1][6], " 0");
    EXPECT_EQ(bor().TextLegends[2][6], " 1");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(rebuilt());
    // The rebuilt page carries the legend as objects grouped under "columnlegend".
    EXPECT_GT(objectsWith("groupname", "columnlegend"), 0);

    // The stored forms open as they were ticked.
    frmColumnLegend again;
    EXPECT_FALSE(child<QCheckBox>(again, "Check1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(again, "Check2")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(again, "Check3")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(again, "Check4")->isChecked());
}

// OK without edits still rewrites "0" and the empty second text flag as " 0". It neither marks the
// file changed nor rebuilds the page. The second dialog edits grid 3 and then cancels.
TEST_F(SetupLogTest, LegendOkWithoutEditsStoresFlagFormsOnly)
{
    openSample();
    fillLegends();
    bor().TextLegends[1][6] = "0";
    {
        frmColumnLegend d;
        click(d, "Command1");
    }
    EXPECT_EQ(bor().TextLegends[1][6], " 0");
    EXPECT_EQ(bor().TextLegends[2][6], " 0");
    EXPECT_EQ(bor().SampleBoxLegend[2], "Driven");
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_FALSE(rebuilt());
    {
        frmColumnLegend d;
        d.legendGrid(3)->userSetCellText(1, 1, "Edited");
        click(d, "Command2");
    }
    // Grid 3, cell (1, 1) is TextLegends[1][2]; Cancel leaves it as "Line a".
    EXPECT_EQ(bor().TextLegends[1][2], "Line a");
    EXPECT_FALSE(rebuilt());
}

TEST_F(SetupLogTest, LegendChooseFillSetsTheActiveBoxFill)
{
    openSample();
    fillLegends();
    frmColumnLegend d;
    std::string answer = "GW_sc.bmp";
    // This stands in for the fill chooser: it writes the user's pick into the editing state's
    // ChosenFill, or leaves it alone when the answer is empty.
    d.showFillChooser = [&answer] {
        if (!answer.empty())
            editingstate().ChosenFill = answer;
    };
    d.legendGrid(1)->setActiveCell(1, 2);
    click(d, "Command4");
    // The pick "GW_sc.bmp" goes into row 2 of the active column as "GW".
    EXPECT_EQ(d.legendGrid(1)->cellText(2, 2), "GW");
    EXPECT_TRUE(d.changed());

    // Closed without a choice: the earlier choice does not apply again.
    answer.clear();
    const std::string box3 = d.legendGrid(1)->cellText(2, 3);
    // This guard keeps the check below from passing just because box 3 already held "GW".
    ASSERT_NE(box3, "GW");
    d.legendGrid(1)->setActiveCell(1, 3);
    click(d, "Command4");
    EXPECT_EQ(d.legendGrid(1)->cellText(2, 3), box3);

    // Names without "_" are ignored.
    answer = "plain";
    d.legendGrid(1)->setActiveCell(1, 4);
    click(d, "Command4");
    EXPECT_EQ(d.legendGrid(1)->cellText(2, 4), "");
    EXPECT_EQ(d.legendGrid(1)->cellText(2, 0), "Fill Pattern");

    // OK stores box 2's fill in SampleBoxLegend[7] and box 3's in [8], copies box 2's fill to the
    // log page's SampleConditionFills[2], and rebuilds the page.
    click(d, "Command1");
    EXPECT_EQ(bor().SampleBoxLegend[7], "GW");
    EXPECT_EQ(bor().SampleBoxLegend[8], box3);
    EXPECT_EQ(logpage().SampleConditionFills[2], "GW");
    EXPECT_TRUE(rebuilt());
}

TEST_F(SetupLogTest, LegendEditModeFollowsTheFocusedGrid)
{
    openSample();
    frmColumnLegend d;
    // Each grid gets an active cell so that edit mode has a cell to act on.
    for (int i = 1; i <= 4; ++i)
        d.legendGrid(i)->setActiveCell(1, 1);
    // Emitting gotFocus on grid 3 records it as the focused grid, yet the button below turns on
    // edit mode in all four grids.
    emit d.legendGrid(3)->gotFocus();
    EXPECT_EQ(d.focusedGrid(), 3);
    click(d, "btnEditMode");
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(d.legendGrid(i)->editMode()) << i;
}

} // namespace corvalis::test

#include "setup/LogSetupCommands.h"

namespace corvalis::test {

TEST_F(SetupLogTest, LogSetupCommandsPlugTheMenuItemsAndFollowOns)
{
    std::vector<std::string> items;
    // The callback runs once per menu item, in the order the items are registered, and each
    // command handed over must be callable.
    setup::registerSetupLogCommands([&items](const QString& item, ui::Command command) {
        items.push_back(item.toStdString());
        EXPECT_TRUE(static_cast<bool>(command));
    });
    EXPECT_EQ(items, (std::vector<std::string>{"mnuLayout", "mnuColumnSetup", "mnuColumnLegend"}));
    // Registration also sets the three follow-on dialog hooks, which SetUp has just reset to
    // empty.
    EXPECT_TRUE(static_cast<bool>(dataentry::followOnDialogs().showLayout));
    EXPECT_TRUE(static_cast<bool>(dataentry::followOnDialogs().showColumnSetup));
    EXPECT_TRUE(static_cast<bool>(dataentry::followOnDialogs().showColumnLegend));
}

} // namespace corvalis::test
