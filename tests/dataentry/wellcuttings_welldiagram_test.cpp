// The well-diagram and water-levels dialog.
#include "dataentry/DialogSupport.h"
#include "dataentry/WellDiagramDialog.h"
#include "boringlog/Columns.h"
#include "wellcuttings_fixture.h"

#include <QLabel>
#include <QTimer>

namespace corvalis::test {
namespace {

class WellDiagramDialogTest : public WellCuttingsTest {
protected:
    void wellDocument()
    {
        auto& b = bor();
        b.WellInfo[1] = "MW-1";
        b.WellInfo[5] = "102.5";
        b.WellInfo[12] = "10";
        b.WellInfo[14] = "20";
        b.WellInfo[15] = "kept";
        b.WellInnerLayers[1] = {"", "-2", "25", "PVC Casing", "", ".2", "F0"};
        b.WellInnerLayers[2] = {"", "25", "35", "Screen", "", ".2", "F0"};
        b.WellInnerLayerCount = 2;
        b.WellOuterLayers[1] = {"", "0", "20", "Grout", "", "", ""};
        b.WellOuterLayerCount = 1;
        for (int i = 1; i <= 5; ++i)
            b.WellLabels[i] = "L" + std::to_string(i);
        b.WellLabels[6] = "kept";
        part(1, "DEPTH SCALE", ".4");
        part(2, "WELL DIAGRAM");
        part(3, "WATER LEVEL");
    }
    void chooser(const std::string& fill, const std::string& colour = "")
    {
        dataentry::lithDescState().chooseFill = [this, fill] {
            ++fillShown;
            return fill;
        };
        dataentry::lithDescState().chooseColorName = [this, colour] {
            ++colourShown;
            return colour;
        };
    }
    int fillShown = 0;
    int colourShown = 0;
};

TEST_F(WellDiagramDialogTest, LoadsTheGridsAndStoresThemBack)
{
    wellDocument();
    build();
    const auto well = idsNamed("welldiagram");
    const auto water = idsNamed("waterlevels");
    ASSERT_FALSE(well.empty());
    ASSERT_FALSE(water.empty());

    dataentry::frmWellDiagram d;
    EXPECT_EQ(d.windowTitle(), "Well Diagram/Water Levels");
    EXPECT_EQ(d.genWellInfo()->cellText(0, 9), "Surf. Cas. Fill Pattern");
    EXPECT_EQ(d.genWellInfo()->cellText(1, 1), "MW-1");
    EXPECT_EQ(d.innerLayers()->cellText(5, 0), "Width");
    EXPECT_EQ(d.outerLayers()->cellText(5, 0), "Color");
    EXPECT_EQ(d.innerLayers()->cellText(3, 2), "Screen");  // (column, row) = field, layer
    EXPECT_EQ(d.wellLabels()->cellText(1, 5), "L5");
    EXPECT_EQ(d.waterLevels()->cellText(1, 3), "20");
    EXPECT_EQ(d.waterLevels()->cellText(0, 3), "Other Depth");

    click(&d, "Command3");
    EXPECT_EQ(ui->helpContexts, std::vector<int>{1067});
    // OK without an edit stores and redraws nothing.
    click(&d, "Command1");
    EXPECT_EQ(idsNamed("welldiagram"), well);
    EXPECT_EQ(idsNamed("waterlevels"), water);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(bor().WellInnerLayerCount, 2);
    EXPECT_EQ(bor().WellInfo[15], "kept");
    EXPECT_EQ(bor().WellLabels[6], "kept");
}

TEST_F(WellDiagramDialogTest, WaterColumnsRedrawOnlyWhenTheLevelsMoved)
{
    wellDocument();
    build();
    auto well = idsNamed("welldiagram");
    auto water = idsNamed("waterlevels");
    {
        dataentry::frmWellDiagram d;
        d.genWellInfo()->userSetCellText(1, 1, "MW-2");
        EXPECT_EQ(docstate().FileChanged, 0);  // set by OK only
        click(&d, "Command1");
    }
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_EQ(bor().WellInfo[1], "MW-2");
    EXPECT_TRUE(redrawn(well, "welldiagram"));
    EXPECT_EQ(idsNamed("waterlevels"), water);

    struct Case {
        int column, row;
        bool inner;
        const char* typed;
    } cases[] = {{1, 2, false, "12"}, {1, 1, true, "-1"}};  // water depth 2; a casing's stick-up
    for (const Case& c : cases) {
        well = idsNamed("welldiagram");
        water = idsNamed("waterlevels");
        dataentry::frmWellDiagram d;
        (c.inner ? d.innerLayers() : d.waterLevels())->userSetCellText(c.column, c.row, c.typed);
        click(&d, "Command1");
        EXPECT_TRUE(redrawn(water, "waterlevels")) << c.inner;
        EXPECT_TRUE(redrawn(well, "welldiagram")) << c.inner;
    }
    EXPECT_EQ(bor().WellInfo[13], "12");
    EXPECT_EQ(bor().WellInnerLayers[1][1], "-1");
}

// The dialog says where water depths are measured from. Once the casing's top, found
// among the inner rows whatever their order, is not at the ground, OK says from where
// and by how much the levels move (once, when the levels or the casing's top change),
// and the water-level legend says it on the log at once, without a rebuild.
TEST_F(WellDiagramDialogTest, WaterDepthsAreSaidToBeBelowTheTopOfCasing)
{
    wellDocument();
    auto& b = bor();
    b.ScaleSettings[6] = "Depth In Feet";
    b.WaterLevelLegend = {"", "Water Level", "At Time of Drilling", "After 24 Hours", "", "1"};
    part(4, "DESCRIPTIONS", "2");
    // The screen typed first; the casing's top at the ground; a protective steel casing
    // standing higher around it, which is never the top the levels are read from.
    b.WellInnerLayers[1] = {"", "25", "35", "Screen", "", ".2", "F0"};
    b.WellInnerLayers[2] = {"", "0", "25", "PVC Casing", "", ".2", "F0"};
    b.WellInnerLayers[3] = {"", "-3", "5", "Protective steel casing", "", ".4", "F0"};
    b.WellInnerLayerCount = 3;
    build();
    auto note = [] {
        std::string words;
        for (const auto& o : mainCanvas().objects())
            if (o.type == canvas::ObjectType::Text && o.attribute("objname") == "waterdepthsnote")
                words += (words.empty() ? "" : " ") + o.text;
        return words;
    };
    {
        dataentry::frmWellDiagram d;
        bool said = false;
        for (const QLabel* l : d.findChildren<QLabel*>())
            said |= l->text() == "Water Levels (depths below top of casing)";
        EXPECT_TRUE(said);
        d.waterLevels()->userSetCellText(1, 1, "14.2");
        click(&d, "Command1");
    }
    EXPECT_TRUE(ui->messages.empty());   // at the ground: the depths are below the ground
    EXPECT_EQ(note(), "");

    struct Case {
        const char* start;   // of the casing, inner row 2
        const char* message;
        const char* note;
    };
    const Case cases[] = {
        {"-2.5",
         "Water depths are measured below the top of casing (inner row 2, \"PVC Casing\"), which stands 2.5 ft above "
         "the ground: the water levels are drawn 2.5 ft higher than the depths typed.",
         "Depths below top of casing, 2.5 ft above ground"},
        {"0.5",
         "Water depths are measured below the top of casing (inner row 2, \"PVC Casing\"), which lies 0.5 ft below "
         "the ground: the water levels are drawn 0.5 ft deeper than the depths typed.",
         "Depths below top of casing, 0.5 ft below ground"},
        {"0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ui->messages.clear();
        const auto well = idsNamed("welldiagram");
        {
            dataentry::frmWellDiagram d;
            d.innerLayers()->userSetCellText(1, 2, c.start);
            click(&d, "Command1");
        }
        EXPECT_TRUE(redrawn(well, "welldiagram"));
        if (std::string(c.message).empty())
            EXPECT_TRUE(ui->messages.empty());
        else
            EXPECT_EQ(ui->messages, std::vector<std::string>{c.message});
        // The legend says it, words kept whole however the note is wrapped.
        std::string words = note();
        std::replace(words.begin(), words.end(), '\n', ' ');
        EXPECT_EQ(words, c.note);
    }
    // Another edit that leaves levels and casing as they are says nothing more.
    {
        dataentry::frmWellDiagram d;
        d.innerLayers()->userSetCellText(1, 2, "-2.5");
        click(&d, "Command1");
    }
    ui->messages.clear();
    {
        dataentry::frmWellDiagram d;
        d.genWellInfo()->userSetCellText(1, 1, "MW-9");
        click(&d, "Command1");
    }
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(note(), "Depths below top of casing, 2.5 ft above ground");
}

TEST_F(WellDiagramDialogTest, KeywordsCompareExactlyAfterUpperCasing)
{
    wellDocument();
    part(2, "Well Diagram-Small");
    build();
    auto before = idsNamed("welldiagram");
    {
        dataentry::frmWellDiagram d;
        d.genWellInfo()->userSetCellText(1, 1, "MW-3");
        click(&d, "Command1");
    }
    EXPECT_TRUE(redrawn(before, "welldiagram"));

    bor().ReportParts[2][1] = "WELL DIAGRAM ";  // not a well-diagram column at all
    build();
    const auto count = mainCanvas().count();
    dataentry::frmWellDiagram d;
    d.genWellInfo()->userSetCellText(1, 1, "MW-4");
    click(&d, "Command1");
    EXPECT_EQ(mainCanvas().count(), count);
}

TEST_F(WellDiagramDialogTest, ChoosersWriteIntoTheGridClickedLast)
{
    wellDocument();
    build();
    chooser("F0_sc.bmp", "Red");
    {
        dataentry::frmWellDiagram d;
        d.show();
        // Before any click the fill goes to the inner layers' current row (row 1).
        click(&d, "Command6");
        EXPECT_EQ(d.innerLayers()->cellText(6, 1), "F0");
        EXPECT_TRUE(d.changed());
        // The colour chooser is shown but the inner layers have no colour column.
        clickCell(d.innerLayers(), 2, 2);
        EXPECT_EQ(dataentry::wellDiagramState().TargetGrid, 3);
        click(&d, "Command5");
        EXPECT_EQ(colourShown, 1);
        EXPECT_EQ(d.innerLayers()->cellText(5, 2), ".2");

        clickCell(d.outerLayers(), 1, 3);
        click(&d, "Command5");
        click(&d, "Command6");
        EXPECT_EQ(d.outerLayers()->cellText(5, 3), "Red");
        EXPECT_EQ(d.outerLayers()->cellText(6, 3), "F0");
        click(&d, "Command2");
    }
    EXPECT_EQ(bor().WellOuterLayerCount, 1);  // Cancel stored nothing

    // The target outlives the dialog; a name without "_" writes nothing.
    chooser("plain.bmp");
    dataentry::frmWellDiagram d;
    d.show();
    EXPECT_EQ(dataentry::wellDiagramState().TargetGrid, 2);
    clickCell(d.genWellInfo(), 1, 2);
    click(&d, "Command6");
    EXPECT_EQ(d.genWellInfo()->cellText(1, 9), "");
    EXPECT_FALSE(d.changed());
    chooser("sand_sc.bmp");
    click(&d, "Command6");
    EXPECT_EQ(d.genWellInfo()->cellText(1, 9), "sand");
    click(&d, "Command1");
    EXPECT_EQ(bor().WellInfo[9], "sand");
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(WellDiagramDialogTest, DefaultsAndRowCommands)
{
    wellDocument();
    build();
    const auto before = idsNamed("welldiagram");
    dataentry::frmWellDiagram d;
    d.show();
    // No layer grid clicked yet: the row commands do nothing.
    auto* del = d.findChild<QAction*>(QStringLiteral("mnuDeleteRow"));
    del->trigger();
    EXPECT_EQ(d.innerLayers()->usedRowCount(), 2);
    clickCell(d.innerLayers(), 1, 1);
    del->trigger();
    EXPECT_EQ(d.innerLayers()->cellText(3, 1), "Screen");
    click(&d, "Command4");
    click(&d, "Command1");
    EXPECT_EQ(bor().WellInnerLayerCount, 1);
    const std::vector<std::string> labels(bor().WellLabels.begin() + 1, bor().WellLabels.begin() + 6);
    EXPECT_EQ(labels, (std::vector<std::string>{"Well", "Elev.", "Surface", "Casing", "Cover"}));
    EXPECT_TRUE(redrawn(before, "welldiagram"));
}

TEST_F(WellDiagramDialogTest, ThirtyLayersFillTheGrids)
{
    auto& b = bor();
    for (int r = 1; r <= 30; ++r)
        b.WellOuterLayers[r] = {"", std::to_string(r), std::to_string(r + 1), "t", "", "", ""};
    b.WellOuterLayerCount = 30;
    dataentry::frmWellDiagram d;
    EXPECT_EQ(d.outerLayers()->usedRowCount(), 30);
    d.outerLayers()->userSetCellText(6, 30, "F1");
    d.outerLayers()->userSetCellText(1, 31, "31");  // pasted past the last row
    click(&d, "Command1");
    // Refused whole: the table holds 30 rows, and no row is dropped unseen.
    EXPECT_EQ(ui->messages, std::vector<std::string>{"At most 30 outer layers can be entered.  Please delete the rows below row 30."});
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(b.WellOuterLayers[30][6], "");
    d.outerLayers()->userSetCellText(1, 31, "");
    click(&d, "Command1");
    EXPECT_EQ(b.WellOuterLayerCount, 30);
    EXPECT_EQ(b.WellOuterLayers[30][6], "F1");
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// Well layers typed into a log without a WELL DIAGRAM column are kept, and said as the
// dialog closes with OK, each layer by its depths; the next page build does not say it
// again.
TEST_F(WellDiagramDialogTest, LayersWithoutAWellColumnAreSaidAtOk)
{
    part(1, "DEPTH SCALE", ".4");
    part(2, "WATER LEVEL");
    build();
    dataentry::frmWellDiagram d;
    d.innerLayers()->userSetCellText(1, 1, "0");
    d.innerLayers()->userSetCellText(2, 1, "25");
    d.innerLayers()->userSetCellText(3, 1, "PVC Casing");
    QTimer::singleShot(0, [&d] { click(&d, "Command1"); });
    dataentry::execDialog(d);
    EXPECT_EQ(bor().WellInnerLayerCount, 1);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("the inner well layer at 0-25: no WELL DIAGRAM column"), std::string::npos)
        << ui->messages[0];
    ui->messages.clear();
    tborstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
}

} // namespace
} // namespace corvalis::test
