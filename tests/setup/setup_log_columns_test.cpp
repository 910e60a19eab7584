// Column Setup: every cell change goes into the report parts at once (defaults,
// fixed widths, limits, total), OK rebuilds only after a change, Cancel puts the rows
// back.
#include "tests/setup/setup_log_fixture.h"

#include "base/Runtime.h"
#include "document/ReportParts.h"
#include "setup/ReportPartsDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <array>

namespace corvalis::test {

using setup::frmColumnSetup;

namespace {

std::array<std::string, 4> row(int i)
{
    const auto& r = bor().ReportParts[static_cast<size_t>(i)];
    return {r[1], r[2], r[3], r[4]};
}

std::array<std::string, 4> gridRow(const frmColumnSetup& d, int i)
{
    return {d.grid()->cellText(1, i), d.grid()->cellText(2, i), d.grid()->cellText(3, i), d.grid()->cellText(4, i)};
}

// A screen too narrow for description boxes above 5.5 inches.
class NarrowScreenUi : public ui::ScriptedUi {
public:
    int screenWidthTwips() override { return 800 * 15; }
};

} // namespace

TEST_F(SetupLogTest, ColumnSetupLoadsTheRowsAndTheTotal)
{
    openSample();
    frmColumnSetup d;
    EXPECT_EQ(d.windowTitle(), "Column Setup");
    EXPECT_EQ(d.grid()->cellText(1, 0), "Column Type");
    EXPECT_EQ(d.grid()->cellText(4, 0), "Heading Text, Pt. 2");
    EXPECT_EQ(gridRow(d, 6), (std::array<std::string, 4>{"DESCRIPTIONS", "2.5", "DESCRIPTION", "(see column legend)"}));
    EXPECT_EQ(d.grid()->usedRowCount(), 12);
    EXPECT_EQ(d.grid()->cellFontName(3, 30), "Arial");
    EXPECT_EQ(child<QLabel>(d, "lblWidth")->text().toStdString(), bor().TotalWidthText);
    EXPECT_EQ(bor().TotalWidthText.rfind("Total Width: ", 0), 0u);
    EXPECT_NE(bor().TotalWidthText.find("/6.8"), std::string::npos);
    EXPECT_TRUE(ui_->messages.empty());
    EXPECT_EQ(child<QComboBox>(d, "cboColumnType")->count(), 33);
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1044});
    EXPECT_EQ(docstate().FileChanged, 0);
}

TEST_F(SetupLogTest, ColumnSetupChosenTypeFillsItsDefaultsAndOkRebuilds)
{
    openSample();
    frmColumnSetup d;
    const QString before = child<QLabel>(d, "lblWidth")->text();
    d.grid()->setActiveCell(1, 13);
    QComboBox* types = child<QComboBox>(d, "cboColumnType");
    types->setCurrentIndex(5);
    emit types->activated(5); // "descriptions"
    EXPECT_EQ(gridRow(d, 13), (std::array<std::string, 4>{"descriptions", "3", "DESCRIPTION", "(see column legend)"}));
    EXPECT_EQ(row(13), gridRow(d, 13));
    EXPECT_EQ(bor().ReportPartCount, 13);
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_NE(child<QLabel>(d, "lblWidth")->text(), before);
    EXPECT_FALSE(rebuilt());
    click(d, "Command1");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(bor().ReportPartCount, 13);
    EXPECT_TRUE(rebuilt());
}

TEST_F(SetupLogTest, ColumnSetupCellChangesApplyFixedWidthsAndLimits)
{
    struct Case {
        int row, column;
        const char* text;
        std::array<const char*, 4> expected;
        const char* message;
    };
    const Case cases[] = {
        {6, 2, "1.5", {"DESCRIPTIONS", "2", "DESCRIPTION", "(see column legend)"},
         "The width of the description box must be at least 2 inches."},
        {6, 2, "7", {"DESCRIPTIONS", "6.5", "DESCRIPTION", "(see column legend)"},
         "The width of the description box must not exceed 6.5 inches."},
        {11, 2, "1", {"WATER LEVEL", "-", "Water Level", "-"}, nullptr},
        {3, 2, ".5", {"FORMATIONS", "-", "Formation", "-"}, nullptr},
        // A heading edit fills no defaults.
        {5, 3, "Soil", {"USCS", ".3", "Soil", "-"}, nullptr},
        // The other sample-box kind keeps the row's width and headings.
        {7, 1, "sample box-numbered", {"sample box-numbered", ".25", "Sample", "-"}, nullptr},
        // A new type takes its defaults.
        {8, 1, "remarks", {"remarks", "1.4", "REMARKS", "-"}, nullptr},
        // Remarks rows other than the changed one are held within their limits.
        {12, 2, "5", {"REMARKS", "3", "REMARKS", "-"}, "The width of the REMARKS column must not exceed 3 inches."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        openSample();
        frmColumnSetup d;
        d.grid()->userSetCellText(c.column, c.row, c.text);
        const std::array<std::string, 4> expected = {c.expected[0], c.expected[1], c.expected[2], c.expected[3]};
        EXPECT_EQ(gridRow(d, c.row), expected);
        EXPECT_EQ(row(c.row), expected);
        EXPECT_EQ(ui_->messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(child<QLabel>(d, "lblWidth")->text().toStdString(), bor().TotalWidthText);
        d.reject();
    }
}

TEST_F(SetupLogTest, ColumnSetupNarrowScreenLimitsDescriptionsTo55)
{
    NarrowScreenUi narrow;
    ui::setUi(&narrow);
    openSample();
    narrow.messages.clear();
    {
        frmColumnSetup d;
        d.grid()->userSetCellText(2, 6, "6");
        EXPECT_EQ(d.grid()->cellText(2, 6), "5.5");
    }
    ui::setUi(&*ui_);
    EXPECT_EQ(narrow.messages, std::vector<std::string>{
        "For the current screen resolution setting, the width of the description box must not exceed 5.5 inches.  "
        "Increase your screen resolution using the Windows Control Panel."});
}

TEST_F(SetupLogTest, ColumnSetupRowCommandsAreEditsThatRebuildThePage)
{
    struct Case {
        const char* command;
        int activeRow;
        int parts;       // ReportPartCount after OK
        bool edited;     // marked changed and the page rebuilt
    };
    const Case cases[] = {
        {"mnuDeleteRow", 4, 11, true},   // GRAPHIC goes, USCS moves up
        {"mnuDeleteRow", 20, 12, false}, // an empty row below the columns: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.activeRow));
        openSample();
        docstate().FileChanged = 0;
        frmColumnSetup d;
        d.grid()->setActiveCell(1, c.activeRow);
        child<QAction>(d, c.command)->trigger();
        // The rows are in the document at once, as a typed cell is.
        EXPECT_EQ(bor().ReportPartCount, c.parts);
        click(d, "Command1");
        EXPECT_EQ(bor().ReportPartCount, c.parts);
        EXPECT_EQ(docstate().FileChanged, c.edited ? 1 : 0);
        EXPECT_EQ(rebuilt(), c.edited);
    }
    // The rebuilt page follows the rows: the deleted column's heading is gone.
    auto pageShowsText = [](const std::string& text) {
        bool found = false;
        forEachDrawnObject([&](const canvas::Object& o) { found = found || o.text == text; });
        return found;
    };
    openSample();
    const auto elevation = std::find_if(bor().ReportParts.begin(), bor().ReportParts.end(), [](const auto& r) {
        return UCase(r[ReportPartField::Keyword]).rfind("ELEV", 0) == 0;
    });
    ASSERT_NE(elevation, bor().ReportParts.end());
    ASSERT_TRUE(pageShowsText("Elev."));
    frmColumnSetup d;
    d.grid()->setActiveCell(1, static_cast<int>(elevation - bor().ReportParts.begin()));
    child<QAction>(d, "mnuDeleteRow")->trigger();
    click(d, "Command1");
    EXPECT_FALSE(pageShowsText("Elev."));
    EXPECT_EQ(docstate().FileChanged, 1);
}

// An inserted row left without a column type would end the log there: OK refuses it
// by its number and the dialog stays open; with a type chosen, OK takes the rows.
TEST_F(SetupLogTest, ColumnSetupRefusesARowWithoutAColumnType)
{
    openSample();
    docstate().FileChanged = 0;
    frmColumnSetup d;
    d.show();
    d.grid()->setActiveCell(1, 3);
    child<QAction>(d, "mnuInsertRow")->trigger();
    EXPECT_EQ(bor().ReportPartCount, 13);
    click(d, "Command1");
    EXPECT_EQ(ui_->messages, (std::vector<std::string>{"Row 3 has no column type: the log would end before it and the "
                                                       "columns below would not be drawn.  Choose a column type for the "
                                                       "row, or delete it (Edit, Delete Row)."}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(rebuilt());
    // Edit Column Legend stores first: refused as well, no legend opens.
    ui_->messages.clear();
    click(d, "Command4");
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(d.isVisible());

    ui_->messages.clear();
    d.grid()->userSetCellText(1, 3, "remarks");
    click(d, "Command1");
    for (const std::string& m : ui_->messages)
        EXPECT_EQ(m.find("column type"), std::string::npos) << m;
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(bor().ReportPartCount, 13);
    EXPECT_EQ(UCase(row(3)[0]), "REMARKS");
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(SetupLogTest, ColumnSetupAfterADeletedRowTheMovedRowKeepsItsValues)
{
    openSample();
    frmColumnSetup d;
    d.grid()->setActiveCell(1, 4);
    child<QAction>(d, "mnuDeleteRow")->trigger(); // GRAPHIC goes, USCS moves up
    d.grid()->userSetCellText(3, 1, "Depth");
    // The moved row is no new type: its own width stays (no defaults filled).
    EXPECT_EQ(gridRow(d, 4), (std::array<std::string, 4>{"USCS", ".3", "USCS", "-"}));
    EXPECT_EQ(gridRow(d, 1)[2], "Depth");
    EXPECT_EQ(bor().ReportPartCount, 11);
}

TEST_F(SetupLogTest, ColumnSetupOkWithAnEmptyGridLeavesNoParts)
{
    openSample();
    frmColumnSetup d;
    for (int i = 12; i >= 1; --i)
        for (int j = 1; j <= 4; ++j)
            d.grid()->userSetCellText(j, i, "");
    click(d, "Command1");
    EXPECT_EQ(bor().ReportPartCount, 0);
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(row(i), (std::array<std::string, 4>{}));
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(SetupLogTest, ColumnSetupWiderDescriptionsAreWrappedAgainBeforeTheRebuild)
{
    openSample();
    const int16_t width = bor().DescBoxWidth;
    const int16_t lines = bor().DescLineCounts[1];
    ASSERT_GT(lines, 1);
    frmColumnSetup d;
    d.grid()->userSetCellText(2, 6, "5");
    EXPECT_GT(bor().DescBoxWidth, width);
    EXPECT_EQ(bor().DescLineCounts[1], lines); // not before OK
    click(d, "Command1");
    EXPECT_LT(bor().DescLineCounts[1], lines);
    EXPECT_TRUE(rebuilt());
}

TEST_F(SetupLogTest, ColumnSetupOpeningOnAnOverWideDescriptionLimitsTheTableOnly)
{
    openSample();
    bor().ReportParts[6][2] = "7";
    frmColumnSetup d;
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"The width of the description box must not exceed 6.5 inches."});
    EXPECT_EQ(row(6)[1], "6.5");
    EXPECT_EQ(d.grid()->cellText(2, 6), "7");
    // OK reads 7 back from the grid; the description width changed at opening, so
    // the descriptions are wrapped again, which holds the width to its limit again,
    // and the page is drawn with the new breaks.
    click(d, "Command1");
    EXPECT_EQ(row(6)[1], "6.5");
    EXPECT_EQ(std::count(ui_->messages.begin(), ui_->messages.end(),
                         "The width of the description box must not exceed 6.5 inches."),
              2);
    EXPECT_TRUE(rebuilt());
}

TEST_F(SetupLogTest, ColumnSetupCancelPutsTheRowsAndTheChangedMarkBack)
{
    openSample();
    const auto before = bor().ReportParts;
    frmColumnSetup d;
    d.grid()->userSetCellText(3, 2, "Elevation");
    d.grid()->userSetCellText(1, 13, "graphic");
    d.grid()->userSetCellText(1, 14, "USCS");
    EXPECT_EQ(bor().ReportPartCount, 14);
    click(d, "Command2");
    EXPECT_EQ(bor().ReportPartCount, 12);
    EXPECT_EQ(bor().ReportParts, before);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_FALSE(rebuilt());
}

TEST_F(SetupLogTest, ColumnSetupEditColumnLegendStoresFirstThenShowsTheLegend)
{
    openSample();
    frmColumnSetup d;
    d.grid()->userSetCellText(3, 5, "Soil");
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) {
            shown = modal->objectName();
            modal->close();
        }
    });
    click(d, "Command4");
    EXPECT_EQ(shown, "frmColumnLegend");
    EXPECT_EQ(row(5)[2], "Soil");
    EXPECT_TRUE(rebuilt());
    EXPECT_FALSE(d.isVisible());
}

} // namespace corvalis::test
