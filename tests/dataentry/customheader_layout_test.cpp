// The custom-header layout dialog: loading, storing, the choice between rebuilding
// the page and redrawing only the header, the pictures grid, the choosers.
#include "tests/dataentry/customheader_fixture.h"

#include <QLineEdit>

namespace corvalis::test {
namespace {

using dataentry::frmHeaderDesign;

// One row in each of the four tables, at index 1, with element 0 of each row left empty; a grid
// cell (c, r) shows element c of row r.
void smallDesign(BoringTables& b)
{
    b.HeaderLines[1] = {"", "0", "1", "7", "1", "2"};
    b.HeaderLineCount = 1;
    b.HeaderConstText[1] = {"", "Site Alpha", "L", "1", "0.5", "10", "", ""};
    b.HeaderConstTextCount = 1;
    b.HeaderVarText[1] = {"", "page", "R", "6", "0.5", "", "", ""};
    b.HeaderVarTextCount = 1;
    b.HeaderBitmaps[1] = {"", "0.1", "0.1", "0.9", "0.9", "rect"};
    b.HeaderBitmapCount = 1;
}

TEST_F(CustomHeaderDialogTest, LoadsTheDesignAndOkWithoutChangeRedrawsNothing)
{
    openSample(smallDesign);
    bor().HeaderHeights[2] = "1.25";
    const std::set<int> before = headerIds();
    ASSERT_FALSE(before.empty());

    frmHeaderDesign dialog;
    EXPECT_EQ(dialog.windowTitle(), "Custom Header - Design Layout");
    EXPECT_EQ(dialog.heightBox(1)->text(), "1.5");
    EXPECT_EQ(dialog.heightBox(2)->text(), "1.25");
    EXPECT_EQ(dialog.lines()->cellText(5, 1), "2");
    EXPECT_EQ(dialog.constTexts()->cellText(1, 1), "Site Alpha");
    EXPECT_EQ(dialog.varTexts()->cellText(1, 1), "page");
    EXPECT_EQ(dialog.bitmaps()->cellText(5, 1), "rect");
    // Row 0 of the variable-text grid is its caption row, naming the reference order tab, column,
    // row.
    EXPECT_EQ(dialog.varTexts()->cellText(1, 0), "Var: Tab, Col, Row");
    // Only the constant texts are printed in the default font.
    EXPECT_EQ(dialog.constTexts()->cellFontName(1, 50), "Arial");
    EXPECT_NE(dialog.constTexts()->cellFontName(2, 1), "Arial");
    EXPECT_FALSE(dialog.heightsChanged());
    EXPECT_FALSE(dialog.gridsChanged());

    click(dialog, "Command3");
    // The help button passes its single context number to the user interface.
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1080});
    click(dialog, "Command1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(headerIds(), before);
    EXPECT_TRUE(markerKept());
    // OK with nothing changed leaves the counts and the stored rows as they were.
    EXPECT_EQ(bor().HeaderLineCount, 1);
    EXPECT_EQ(bor().HeaderBitmaps[1][5], "rect");
}

TEST_F(CustomHeaderDialogTest, AGridEditRedrawsOnlyTheHeader)
{
    openSample(smallDesign);
    const std::set<int> before = headerIds();

    frmHeaderDesign dialog;
    dialog.constTexts()->userSetCellText(1, 1, "Site Beta");
    dialog.constTexts()->userSetCellText(1, 2, "Second");
    // Filling row 2 adds a second constant text, so its count becomes 2.
    dialog.constTexts()->userSetCellText(3, 2, "2");
    dialog.constTexts()->userSetCellText(4, 2, "0.8");
    // Emptying all five cells of line row 1 drops it, and the line count falls to 0.
    dialog.lines()->userSetCellText(1, 1, "");
    dialog.lines()->userSetCellText(2, 1, "");
    dialog.lines()->userSetCellText(3, 1, "");
    dialog.lines()->userSetCellText(4, 1, "");
    dialog.lines()->userSetCellText(5, 1, "");
    EXPECT_EQ(docstate().FileChanged, 0); // set only by OK for these grids
    click(dialog, "Command1");

    const BoringTables& b = bor();
    EXPECT_EQ(b.HeaderConstTextCount, 2);
    EXPECT_EQ(b.HeaderConstText[1][1], "Site Beta");
    EXPECT_EQ(b.HeaderConstText[2][4], "0.8");
    EXPECT_EQ(b.HeaderLineCount, 0); // the emptied row is no longer used
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    // None of the old header ids remains while the marker does, so only the header was drawn
    // again.
    for (int id : before)
        EXPECT_EQ(headerIds().count(id), 0U);
    EXPECT_EQ(timesDrawn("Site Beta"), 1);
    EXPECT_EQ(timesDrawn("Second"), 1);
    EXPECT_EQ(timesDrawn("Site Alpha"), 0);
}

TEST_F(CustomHeaderDialogTest, AHeightChangeRebuildsThePageOnce)
{
    // A height typed back to its old value still counts as a change.
    for (const char* typed : {"2", "1.5"}) {
        SCOPED_TRACE(typed);
        openSample(smallDesign);
        frmHeaderDesign dialog;
        // Typing 2.5 and then the old 1.5 back still counts as a height change; the "2" case
        // changes the value outright.
        dialog.heightBox(1)->setText("2.5");
        dialog.heightBox(1)->setText(QString::fromLatin1(typed));
        dialog.constTexts()->userSetCellText(1, 1, "Site Gamma");
        EXPECT_TRUE(dialog.heightsChanged());
        click(dialog, "Command1");
        EXPECT_EQ(bor().HeaderHeights[1], typed);
        EXPECT_EQ(docstate().FileChanged, 1);
        // A height change rebuilds the page, which removes the marker; the new text is drawn once,
        // not twice.
        EXPECT_FALSE(markerKept());
        EXPECT_EQ(timesDrawn("Site Gamma"), 1);
    }
}

// A picture edit marks the document as soon as it is typed, unlike the line and text grids; Cancel
// then keeps the old tables and heights, but the mark stays.
TEST_F(CustomHeaderDialogTest, APictureEditMarksTheDocumentAtOnceAndCancelKeepsTheTables)
{
    openSample(smallDesign);
    frmHeaderDesign dialog;
    dialog.bitmaps()->userSetCellText(5, 1, "logo.bmp");
    dialog.heightBox(2)->setText("3");
    EXPECT_EQ(docstate().FileChanged, 1);
    click(dialog, "Command2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(bor().HeaderBitmaps[1][5], "rect");
    EXPECT_EQ(bor().HeaderHeights[2], "1.5");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
}

TEST_F(CustomHeaderDialogTest, NoMoreRowsReachATableThanItHolds)
{
    openSample(smallDesign);
    frmHeaderDesign dialog;
    EXPECT_EQ(dialog.bitmaps()->gridRows(), 10);
    // A paste can carry a grid beyond its rows.
    dialog.bitmaps()->userSetCellText(5, 11, "eleventh.bmp");
    dialog.show();
    click(dialog, "Command1");
    // OK refuses with one message, the dialog stays open, and nothing is stored.
    ASSERT_EQ(ui_->messages.size(), 1U);
    EXPECT_NE(ui_->messages[0].find("no more than 10"), std::string::npos);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(bor().HeaderBitmapCount, 1);

    dialog.bitmaps()->deleteRow(11);
    dialog.bitmaps()->userSetCellText(5, 10, "tenth.bmp");
    click(dialog, "Command1");
    EXPECT_FALSE(dialog.isVisible());
    // The count becomes 10 because row 10 is the last one filled, even though rows 2 to 9 are
    // empty.
    EXPECT_EQ(bor().HeaderBitmapCount, 10);
    EXPECT_EQ(bor().HeaderBitmaps[10][5], "tenth.bmp");
}

// A variable text must name a value the Enter Data dialog holds, or the page label: a
// typo is refused at OK with its row, and nothing is stored until it is mended.
TEST_F(CustomHeaderDialogTest, AReferenceThatNamesNoValueIsRefusedWithItsRow)
{
    openSample(smallDesign);
    const int before = bor().HeaderVarTextCount;
    frmHeaderDesign dialog;
    dialog.show();
    // Refused in turn: a tab outside 1 to 5, column 6, row 11, tab 0, two or four parts, a word
    // that is not the page label, a part that is not a number, and a negative tab.
    for (const char* bad : {"7,1,1", "1,6,1", "1,1,11", "0,1,1", "1,2", "1,2,3,4", "TITLE", "1,x,2", "-1,1,1"}) {
        SCOPED_TRACE(bad);
        ui_->messages.clear();
        dialog.varTexts()->userSetCellText(1, 3, bad);
        click(dialog, "Command1");
        ASSERT_EQ(ui_->messages.size(), 1U);
        // rfind at position 0 checks that the message begins with this text, row and reference
        // included.
        EXPECT_EQ(ui_->messages[0].rfind("Row 3 of Variable Text: \"" + std::string(bad) + "\" names no value", 0), 0U)
            << ui_->messages[0];
        EXPECT_EQ(ui_->messages[0].find("Please contact"), std::string::npos);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(bor().HeaderVarTextCount, before);
        // The grid's active row moves to the refused row.
        EXPECT_EQ(dialog.varTexts()->activeRow(), 3);
    }
    ui_->messages.clear();
    // Accepted are the highest tab, column and row (5, 5, 10), parts with spaces, and the page
    // label in any case, including one followed by more text.
    const char* good[] = {"5,5,10", " 1, 2, 3", "Page", "PAGE of"};
    for (int i = 0; i < 4; ++i) {
        // The other three cells of each row are filled so the new rows are complete; they are
        // stored as rows 3 to 6.
        dialog.varTexts()->userSetCellText(1, 3 + i, good[i]);
        dialog.varTexts()->userSetCellText(2, 3 + i, "L");
        dialog.varTexts()->userSetCellText(3, 3 + i, "1");
        dialog.varTexts()->userSetCellText(4, 3 + i, "0.5");
    }
    click(dialog, "Command1");
    EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
    EXPECT_FALSE(dialog.isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bor().HeaderVarText[static_cast<size_t>(3 + i)][1], good[i]);
}

TEST_F(CustomHeaderDialogTest, FontAndColorGoToTheTextGridClickedLast)
{
    openSample(smallDesign);
    dataentry::lithDescState().chooseColorName = [] { return std::string("Red"); };
    frmHeaderDesign dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // Before any text grid was clicked: the variable texts.
    ui_->fontAnswers.push_back(ui::FontChoice{"Courier New", 10, false, false});
    // With no text grid clicked yet, the chosen font name goes to column 7 of the variable texts,
    // row 1.
    click(dialog, "btnFont");
    EXPECT_EQ(dialog.varTexts()->cellText(7, 1), "Courier New");
    EXPECT_TRUE(dialog.gridsChanged());

    clickCell(dialog.constTexts(), 2, 3);
    // Clicking the constant texts sets the shared target to 1.
    EXPECT_EQ(dataentry::headerDesignState().TextTarget, 1);
    click(dialog, "btnColor");
    // The colour goes to column 6 of the clicked row, 3.
    EXPECT_EQ(dialog.constTexts()->cellText(6, 3), "Red");
    ui_->fontAnswers.push_back(std::nullopt); // cancelled
    click(dialog, "btnFont");
    // A cancelled font choice writes nothing.
    EXPECT_EQ(dialog.constTexts()->cellText(7, 3), "");

    // The target outlives the dialog.
    click(dialog, "Command1");
    EXPECT_EQ(bor().HeaderConstText[3][6], "Red");
    EXPECT_EQ(bor().HeaderVarText[1][7], "Courier New");
    frmHeaderDesign again;
    dataentry::lithDescState().chooseColorName = [] { return std::string(); }; // cancelled
    // The shared target keeps its value in a new dialog; a cancelled colour leaves the grid
    // unchanged.
    click(again, "btnColor");
    EXPECT_FALSE(again.gridsChanged());
    EXPECT_EQ(dataentry::headerDesignState().TextTarget, 1);
}

TEST_F(CustomHeaderDialogTest, FilenameBrowsesFromTheCentralFolder)
{
    openSample(smallDesign);
    // The file chooser starts in the central folder.
    settings().CentralFolder = program_;
    frmHeaderDesign dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    clickCell(dialog.bitmaps(), 1, 2);

    click(dialog, "btnFilename"); // cancelled
    EXPECT_FALSE(dialog.gridsChanged());
    ASSERT_EQ(ui_->fileRequests.size(), 1U);
    const ui::FileDialogRequest& r = ui_->fileRequests[0];
    EXPECT_EQ(r.title, "Select BMP File");
    EXPECT_EQ(r.filter, "Bitmap Files (*.bmp)|*.bmp");
    EXPECT_EQ(r.defaultExtension, "bmp");
    EXPECT_EQ(r.folder, program_);
    EXPECT_FALSE(r.multiSelect);

    ui_->openAnswers.push_back({program_ + "logo.bmp"});
    click(dialog, "btnFilename");
    // The chosen path goes into column 5 of the clicked bitmap row; this write by the program does
    // not mark the document.
    EXPECT_EQ(dialog.bitmaps()->cellText(5, 2), program_ + "logo.bmp");
    EXPECT_TRUE(dialog.gridsChanged());
    EXPECT_EQ(docstate().FileChanged, 0); // a program write, not a cell edit
    EXPECT_TRUE(ui_->messages.empty());

    // A picture in a folder of any letters: shown as the user named it, kept in bytes.
    const std::string polish = program_ + "\xC5\x81\xC3\xB3" "d\xC5\xBA/logo \xD0\x9F\xD1\x80\xD0\xBE.bmp";
    clickCell(dialog.bitmaps(), 1, 3);
    ui_->openAnswers.push_back({polish});
    click(dialog, "btnFilename");
    // Table item (2, 4) is zero-based row 3, column 5; it displays the path read as UTF-8, while
    // cellText returns the same bytes that were chosen.
    EXPECT_EQ(dialog.bitmaps()->table()->item(2, 4)->text(), QString::fromUtf8(polish));
    EXPECT_EQ(dialog.bitmaps()->cellText(5, 3), polish);
}

TEST_F(CustomHeaderDialogTest, EditModeFollowsTheLinesGridIntoAllFour)
{
    openSample();
    frmHeaderDesign dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Edit Mode started from the lines grid turns on all four grids, and a second press turns all
    // four off.
    clickCell(dialog.lines(), 1, 1);
    click(dialog, "btnEditMode");
    EXPECT_TRUE(dialog.lines()->editMode());
    EXPECT_TRUE(dialog.varTexts()->editMode());
    click(dialog, "btnEditMode");
    for (grid::SpreadGrid* g : {dialog.lines(), dialog.bitmaps(), dialog.constTexts(), dialog.varTexts()})
        EXPECT_FALSE(g->editMode());
}

} // namespace
} // namespace corvalis::test
