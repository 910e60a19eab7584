// The grain size dialog driven as a user would.
#include "tests/dataentry/paramdlg_fixture.h"

#include "dataentry/GrainSizeDialog.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>

namespace corvalis::test {

using dataentry::frmGrainSize;

// Each test starts from divisions 1, 2, 3 and 5 named, division 4 empty, three layers of twelve
// fields, graph style 0 and a page of five parts, drawn before the test body.
class GrainSizeTest : public ParamDialogTest {
protected:
    void SetUp() override
    {
        ParamDialogTest::SetUp();
        auto& h = bor().GrainSizeHeadings;
        h[1] = "Clay";
        h[2] = "Silt";
        h[3] = "Sand";
        // Division 5 is the first row of the second division grid; row r there is division r+4.
        h[5] = "Gravel";
        // Heading 9 holds Check1's state: "N" leaves it clear, "Y" ticks it.
        h[9] = "N";
        // Field f of layer i+1 is rows[i][f-1]; field 4 of layer 2, "120 120 120", is read back at
        // layer grid column 4, row 2.
        const std::vector<std::array<std::string, 12>> rows = {
            {"0", "8", "F0", "", "2", "3", "straight", "wavy", "Brown", "Fill", "25%", "Made"},
            {"8", "20", "F0", "120 120 120", "3", "1", "curved", "straight", "Grey", "Channel", "10%", "Fluvial"},
            {"20", "40", "F0", "", "2", "2", "irregular", "none", "Buff", "Lake", "5%", "Lacustrine"}};
        for (size_t i = 0; i < rows.size(); ++i)
            for (int f = 1; f <= 12; ++f)
                bor().GrainSizeTable[i + 1][f] = rows[i][static_cast<size_t>(f - 1)];
        bor().GrainSizeCount = 3;
        // Style 0 leaves Check2 clear; ticking it stores 1, and a stored -1 also shows ticked.
        bor().GrainGraphStyle = 0;
        parts({{"DEPTH SCALE", ".4"}, {"GRAIN SIZE GRAPH", ""}, {"GRAIN SIZE FACIES", "1"},
               {"GRAIN SIZE DEP. ENV.", "1"}, {"LAB NUMBER", ".5"}});
        build();
    }
};

TEST_F(GrainSizeTest, LoadFillsGridsAndBoxes)
{
    frmGrainSize d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Grain Size & Lithology"));
    grid::SpreadGrid* g1 = child<grid::SpreadGrid>(&d, "SSGrainSize1");
    grid::SpreadGrid* g1b = child<grid::SpreadGrid>(&d, "SSGrainSize1b");
    grid::SpreadGrid* layers = child<grid::SpreadGrid>(&d, "SSGrainSize2");
    ASSERT_TRUE(g1 && g1b && layers);
    // cellText takes column then row; column 0 labels the division rows.
    EXPECT_EQ(g1->cellText(0, 4), "Division Text 4");
    EXPECT_EQ(g1b->cellText(0, 1), "Division Text 5");
    EXPECT_EQ(g1->cellText(1, 3), "Sand");
    EXPECT_EQ(g1b->cellText(1, 1), "Gravel");
    EXPECT_EQ(layers->cellText(12, 0), "Deposit. Env.");
    EXPECT_EQ(layers->cellText(4, 2), "120 120 120");
    // Three of the hundred layer rows hold data.
    EXPECT_EQ(layers->usedRowCount(), 3);
    EXPECT_EQ(layers->gridRows(), 100);
    EXPECT_EQ(layers->cellFontName(9, 100), "Arial");
    EXPECT_NE(layers->cellFontName(1, 1), "Arial");
    EXPECT_EQ(g1b->cellFontName(1, 4), "Arial");
    // Both boxes start clear, from heading 9 "N" and style 0.
    EXPECT_FALSE(child<QCheckBox>(&d, "Check1")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&d, "Check2")->isChecked());
    EXPECT_NE(child<QAction>(&d, "mnuDelete"), nullptr);
    EXPECT_FALSE(d.changed());
}

TEST_F(GrainSizeTest, OkWithoutEditWritesBackAndDrawsNothing)
{
    const auto before = ids("grainsize");
    const auto table = bor().GrainSizeTable;
    // Set before the dialog opens, so that Check1 loads ticked and OK must write "Y" back as it
    // was.
    bor().GrainSizeHeadings[9] = "Y";
    frmGrainSize d;
    EXPECT_TRUE(child<QCheckBox>(&d, "Check1")->isChecked());
    click(&d, "Command1");
    EXPECT_FALSE(d.isVisible());
    // With no edit there is no redraw, no mark and no change to the stored table, headings or
    // style.
    EXPECT_EQ(ids("grainsize"), before);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(bor().GrainSizeTable, table);
    EXPECT_EQ(bor().GrainSizeHeadings[9], "Y");
    EXPECT_EQ(bor().GrainGraphStyle, 0);
}

TEST_F(GrainSizeTest, TickingLeftToRightRedrawsWithTheSecondRoutine)
{
    addMarker();
    const auto before = ids("grainsize");
    const auto labnos = ids("labno");
    frmGrainSize d;
    d.show();
    // Clicks inside the box, as the mouse would, so that it toggles through its own click
    // handling.
    QTest::mouseClick(child<QCheckBox>(&d, "Check2"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(d.changed());
    EXPECT_EQ(docstate().FileChanged, 0);   // only OK marks the document
    click(&d, "Command1");
    EXPECT_EQ(bor().GrainGraphStyle, 1);
    // OK stores style 1 and marks the document.
    EXPECT_EQ(docstate().FileChanged, 1);
    // Marker kept and lab numbers untouched: only the grain-size column is drawn again, in place.
    EXPECT_TRUE(markerKept());
    EXPECT_EQ(ids("labno"), labnos);
    // This redraw shows no progress display.
    EXPECT_EQ(ui_->progressShown, 0);
    EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
    expectRedrawnAsBuilt({{"grainsize", before}});
}

TEST_F(GrainSizeTest, StoredMinusOneShowsTickedAndIsKept)
{
    // Rebuilt so that the page matches the stored -1.
    bor().GrainGraphStyle = -1;
    build();
    frmGrainSize d;
    EXPECT_TRUE(child<QCheckBox>(&d, "Check2")->isChecked());
    // An edit, so OK writes back and has the chance to overwrite the style.
    d.layerGrid()->userSetCellText(10, 1, "Topsoil");
    click(&d, "Command1");
    // The ticked -1 is kept rather than replaced by 1.
    EXPECT_EQ(bor().GrainGraphStyle, -1);
    EXPECT_EQ(bor().GrainSizeTable[1][10], "Topsoil");
}

TEST_F(GrainSizeTest, CancelAfterEditsLeavesTheDocument)
{
    const auto table = bor().GrainSizeTable;
    frmGrainSize d;
    d.layerGrid()->userSetCellText(1, 1, "1");
    d.divisionGrid1()->userSetCellText(1, 1, "Mud");
    // Command2 is Cancel: neither the layer edit, nor the division edit, nor a mark reaches the
    // document.
    click(&d, "Command2");
    EXPECT_EQ(bor().GrainSizeTable, table);
    EXPECT_EQ(bor().GrainSizeHeadings[1], "Clay");
    EXPECT_EQ(docstate().FileChanged, 0);
}

// Each edited text column is drawn again, also one the page builder knows by its ending.
TEST_F(GrainSizeTest, TextColumnsAreRedrawnAsThePageBuilderDrawsThem)
{
    // A layer colour column and an other-text column take the place of the depositional
    // environment and lab numbers.
    parts({{"DEPTH SCALE", ".4"}, {"GRAIN SIZE GRAPH", ""}, {"GRAIN SIZE FACIES", "1"},
           {"GRAIN SIZE LAYER COLOR", "1"}, {"GRAIN SIZE OTHER", "1"}});
    build();
    addMarker();
    const auto before = ids("grainsize");
    frmGrainSize d;
    d.layerGrid()->userSetCellText(9, 2, "Dark grey");
    d.divisionGrid1()->userSetCellText(1, 2, "Silt/Mud");
    click(&d, "Command1");
    EXPECT_EQ(bor().GrainSizeTable[2][9], "Dark grey");
    EXPECT_EQ(bor().GrainSizeHeadings[2], "Silt/Mud");
    // Both text edits are redrawn in place, without a rebuild.
    EXPECT_TRUE(markerKept());
    EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
    expectRedrawnAsBuilt({{"grainsize", before}});
}

// A new number of divisions widens the graph and moves the columns after it.
TEST_F(GrainSizeTest, NewDivisionCountRebuildsThePage)
{
    addMarker();
    frmGrainSize d;
    // Row 2 of the second grid is division 6, past the last named one, 5.
    d.divisionGrid2()->userSetCellText(1, 2, "Cobbles");
    click(&d, "Command1");
    EXPECT_EQ(bor().GrainSizeHeadings[6], "Cobbles");
    EXPECT_EQ(docstate().FileChanged, 1);
    // The marker is gone: the page was built anew, not redrawn in place.
    EXPECT_FALSE(markerKept());
    const auto rebuilt = shapes("grainsize");
    build();
    // The rebuilt page matches one built from scratch with the new headings.
    EXPECT_EQ(shapes("grainsize"), rebuilt);
}

TEST_F(GrainSizeTest, RowCommandsActOnlyAfterAClickInTheLayerGrid)
{
    frmGrainSize d;
    d.show();
    // Setting the active cell in code is not a click, so the delete that follows does nothing.
    d.layerGrid()->setActiveCell(1, 1);
    trigger(&d, "mnuDelete");
    EXPECT_EQ(d.layerGrid()->usedRowCount(), 3);
    clickCell(d.layerGrid(), 2, 1);
    clickCell(d.divisionGrid1(), 1, 2);   // the division grids never take the commands
    trigger(&d, "mnuDelete");
    // The delete acts on layer row 1, clicked before the division grid: "0" goes and "8" moves up.
    EXPECT_EQ(d.layerGrid()->usedRowCount(), 2);
    EXPECT_EQ(d.layerGrid()->cellText(1, 1), "8");
    EXPECT_EQ(d.divisionGrid1()->cellText(1, 2), "Silt");
    // Inserting at row 1 pushes "8" down to row 2 and leaves row 1 empty.
    trigger(&d, "mnuInsertRow");
    EXPECT_EQ(d.layerGrid()->cellText(1, 1), "");
    EXPECT_EQ(d.layerGrid()->cellText(1, 2), "8");
    EXPECT_TRUE(d.changed()); // moved rows are an edit: OK marks and redraws them
    click(&d, "Command1");
    EXPECT_EQ(docstate().FileChanged, 1);
    // Three rows: the empty first row counts because rows after it hold data.
    EXPECT_EQ(bor().GrainSizeCount, 3);
    EXPECT_EQ(bor().GrainSizeTable[1][1], "");
}

TEST_F(GrainSizeTest, ChosenFillGivesThePatternName)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"F12_sc.bmp", "F12"}, {"my_sand_sc.bmp", "my_sand"}, {"CLAY_SC.BMP", "CLAY"}, {"odd_name", "odd"}};
    for (const auto& [chosen, pattern] : cases)
        EXPECT_EQ(frmGrainSize::patternOfChosenFill(chosen), pattern) << chosen;

    std::string answer;
    // Captured by reference so that each click reads the answer set just before it.
    dataentry::lithDescState().chooseFill = [&answer] { return answer; };
    dataentry::lithDescState().chooseColorName = [] { return std::string("Red"); };
    frmGrainSize d;
    d.show();
    // Layer row 2 takes both the fill (column 3) and the colour (column 4).
    clickCell(d.layerGrid(), 1, 2);
    // An empty answer and a name with no underscore both leave "F0" and count as no edit.
    for (const char* nothing : {"", "plain.bmp"}) {
        answer = nothing;
        click(&d, "Command5");
        EXPECT_EQ(d.layerGrid()->cellText(3, 2), "F0");
        EXPECT_FALSE(d.changed());
    }
    answer = "sandy_gravel_sc.bmp";
    click(&d, "Command5");
    // "sandy_gravel_sc.bmp" cut at its last underscore gives "sandy_gravel".
    EXPECT_EQ(d.layerGrid()->cellText(3, 2), "sandy_gravel");
    click(&d, "Command4");
    EXPECT_EQ(d.layerGrid()->cellText(4, 2), "Red");
    EXPECT_TRUE(d.changed());
}

TEST_F(GrainSizeTest, EdgeColumnsChooseFromTheirLists)
{
    frmGrainSize d;
    QTableWidget* t = d.layerGrid()->table();
    for (const auto& [column, choices] : std::vector<std::pair<int, QStringList>>{
             {7, {"straight", "curved", "wavy", "irregular"}}, {8, {"straight", "wavy", "none"}}}) {
        // Grid columns count from 1 and table columns from 0, hence column - 1; model row 0 is
        // likewise grid row 1.
        QAbstractItemDelegate* delegate = t->itemDelegateForColumn(column - 1);
        ASSERT_NE(delegate, nullptr);
        const QModelIndex index = t->model()->index(0, column - 1);
        // The unique_ptr deletes each editor at the end of its pass.
        std::unique_ptr<QWidget> editor(delegate->createEditor(t->viewport(), {}, index));
        auto* box = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(box, nullptr);
        delegate->setEditorData(box, index);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(items, choices);
        // "wavy" replaces "straight" in column 7 and matches what column 8 already holds.
        box->setCurrentText(QStringLiteral("wavy"));
        delegate->setModelData(box, t->model(), index);
    }
    EXPECT_EQ(d.layerGrid()->cellText(7, 1), "wavy");
    EXPECT_EQ(d.layerGrid()->cellText(8, 1), "wavy");   // was "wavy": no change
    // Set by the column 7 change alone.
    EXPECT_TRUE(d.changed());
    // A stored text outside the list stays on offer.
    d.layerGrid()->setCellText(8, 3, "jagged");
    QAbstractItemDelegate* delegate = t->itemDelegateForColumn(7);
    // Model row 2, column 7 is grid row 3, column 8, where "jagged" was just placed.
    const QModelIndex index = t->model()->index(2, 7);
    std::unique_ptr<QWidget> editor(delegate->createEditor(t->viewport(), {}, index));
    delegate->setEditorData(editor.get(), index);
    EXPECT_EQ(static_cast<QComboBox*>(editor.get())->currentText(), QStringLiteral("jagged"));
}

TEST_F(GrainSizeTest, HelpAndEditMode)
{
    frmGrainSize d;
    d.show();
    click(&d, "Command3");
    // Command3 asks for help context 1050.
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1050});
    // The edit-mode button acts on the grid clicked last, here the first division grid.
    clickCell(d.divisionGrid1(), 1, 1);
    click(&d, "btnEditMode");
    EXPECT_TRUE(d.divisionGrid1()->editMode());
}

} // namespace corvalis::test
