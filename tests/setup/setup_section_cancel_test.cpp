// The cross-section boring list keeps a browsed boring in the dialog until OK: Cancel
// leaves the document's tables, FileChanged and the drawing as they were.
#include "setup/CrossBorListDialog.h"
#include "tests/setup/setup_section_fixture.h"

#include <QTest>

namespace corvalis::test {

using setup::frmCrossBorList;

TEST_F(SectionSetupTest, BorListBrowseThenCancelLeavesTheDocument)
{
    openSample();
    addMarker();
    const SectionDocuments sections = sectiondocs();
    const BoringTables borings = bor();
    const std::vector<std::string> drawnBefore = textsNamed("");
    {
        frmCrossBorList d;
        d.show();
        clickCell(d.grid(), 1, 3);
        ui_->openAnswers.push_back({folder_ + "_crossb2.bor"});
        press(d, "Command4");
        EXPECT_EQ(d.grid()->cellText(1, 10), "B-2");
        // Nothing reached the document yet, not even the scratch tables.
        EXPECT_EQ(sectiondocs().CrossBorTable, sections.CrossBorTable);
        EXPECT_EQ(sectiondocs().CrossLayerCounts, sections.CrossLayerCounts);
        EXPECT_EQ(sectiondocs().CrossLayerTable, sections.CrossLayerTable);
        EXPECT_EQ(bor().LithLayerCount, borings.LithLayerCount);
        EXPECT_EQ(bor().ClientLines, borings.ClientLines);
        press(d, "Command2");
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(sectiondocs().CrossBorTable, sections.CrossBorTable);
    EXPECT_EQ(sectiondocs().CrossLayerTable, sections.CrossLayerTable);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());

    // The next redraw draws each boring once, as before.
    tsectstart();
    EXPECT_EQ(textsNamed(""), drawnBefore);

    // Browse and OK: the boring is stored and drawn.
    addMarker();
    frmCrossBorList d;
    d.show();
    clickCell(d.grid(), 1, 3);
    ui_->openAnswers.push_back({folder_ + "_crossb2.bor"});
    press(d, "Command4");
    press(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(sectiondocs().CrossBorTable[1][CrossField::BoringName], "B-2");
    EXPECT_EQ(sectiondocs().CrossBorTable[1][CrossField::BoringFile], "_crossb2.bor");
    EXPECT_EQ(sectiondocs().CrossLayerCounts[1], 6);
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
}

TEST_F(SectionSetupTest, BorListRefusedOkThenCancelStoresNothing)
{
    openSample();
    addMarker();
    const SectionDocuments before = sectiondocs();
    frmCrossBorList d;
    d.show();
    d.grid()->userSetCellText(1, 1, "999");
    d.grid()->userSetCellText(2, 12, "");
    press(d, "Command1");
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(d.isVisible());
    press(d, "Command2");
    EXPECT_EQ(sectiondocs().CrossBorTable, before.CrossBorTable);
    EXPECT_EQ(sectiondocs().CrossBorTable[1][CrossField::Distance], before.CrossBorTable[1][CrossField::Distance]);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
}

} // namespace corvalis::test
