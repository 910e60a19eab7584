// The custom-header prompts and data dialogs: default prompts, the shape of each data
// tab, defaults becoming data, the opening tab, the redraw, and the menu items.
#include "tests/dataentry/customheader_fixture.h"

#include "dataentry/CustomHeaderCommands.h"
#include "dataentry/CustomHeaderDataDialog.h"
#include "dataentry/CustomHeaderPromptsDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <map>

namespace corvalis::test {
namespace {

using dataentry::frmHeaderDataEntry;
using dataentry::frmHeaderDataEntryDesign;

// Grid columns are numbered from 1, so column 1 reads the table's header item 0; the header item
// must already exist, since it is used without a check.
QString columnLabel(grid::SpreadGrid* g, int column)
{
    return g->table()->horizontalHeaderItem(column - 1)->text();
}
// A row with no header item of its own reports its one-based number, so rows that carry no prompt
// compare as "3", "4" and so on.
QString rowLabel(grid::SpreadGrid* g, int row)
{
    const QTableWidgetItem* item = g->table()->verticalHeaderItem(row - 1);
    return item ? item->text() : QString::number(row); // the grid's own numbering
}

// In the prompts grid, HeaderPrompts[tab][c][r] sits at cell (c + 1, r + 1): row 1, columns 2 to
// 6, holds headings 1 to 5; column 1, rows 2 to 11, holds prompts 1 to 10; cell (1, 1) is
// [tab][0][0].
TEST_F(CustomHeaderDialogTest, PromptsDialogFillsUntitledTabsWithDefaults)
{
    openSample();
    BoringTables& b = bor();
    // Every tab starts untitled, and only tab index 1 is then given a title.
    for (int t = 0; t < 5; ++t)
        b.HeaderTabTitles[t].clear();
    b.HeaderTabTitles[1] = "Site"; // titled, with no headings or prompts: left alone
    // Traced through the layout: prompt [0][2][3] is shown at cell (3, 4).
    b.HeaderPrompts[0][2][3] = "default 2,3";
    // Tab 0 is untitled, so its default heading covers this stored one on screen (see the check
    // for "HEADING  1"), while the stored value itself survives Cancel.
    b.HeaderPrompts[0][1][0] = "old heading";

    {
        frmHeaderDataEntryDesign dialog;
        EXPECT_EQ(dialog.windowTitle(), "Custom Header - Define Prompts");
        // Tab captions are the one-based tab number, ") " and the title, or the default "Title n"
        // when the title is empty.
        EXPECT_EQ(dialog.tabs()->tabText(0), "1) Title 1");
        EXPECT_EQ(dialog.tabs()->tabText(1), "2) Site");
        EXPECT_EQ(dialog.tabs()->tabText(4), "5) Title 5");
        // title() takes a zero-based index, so index 2 belongs to the third tab.
        EXPECT_EQ(dialog.title(2)->text(), "Title 3");
        grid::SpreadGrid* g = dialog.grid(0);
        EXPECT_EQ(g->cellText(2, 1), "HEADING  1");
        EXPECT_EQ(g->cellText(6, 1), "HEADING  5");
        EXPECT_EQ(g->cellText(1, 11), "PROMPT  10");
        EXPECT_EQ(g->cellText(3, 4), "default 2,3");
        // A titled tab gets no default headings, so its first heading cell stays empty.
        EXPECT_EQ(dialog.grid(1)->cellText(2, 1), "");
        // Cell (6, 11) is the last heading column and the last prompt row, so the font reaches the
        // far corner of the grid.
        EXPECT_EQ(g->cellFontName(6, 11), "Arial");
        click(dialog, "Command2");
    }
    // The defaults were only shown: Cancel leaves the document as it was, unmarked.
    EXPECT_EQ(b.HeaderTabTitles[0], "");
    EXPECT_EQ(b.HeaderPrompts[4][0][10], "");
    EXPECT_EQ(b.HeaderPrompts[0][1][0], "old heading");
    EXPECT_EQ(docstate().FileChanged, 0);

    // OK stores what was shown, defaults included; a title emptied by the user brings
    // the defaults back over its headings at the next opening.
    {
        frmHeaderDataEntryDesign dialog;
        // Emptying the title of tab index 3 and then typing a heading shows that the empty title
        // is stored along with the typed heading.
        dialog.title(3)->setText("");
        dialog.grid(3)->userSetCellText(2, 1, "Depth");
        dialog.grid(0)->userSetCellText(1, 1, "corner");
        // Cell (4, 6) is stored as HeaderPrompts[0][3][5], one less in each direction.
        dialog.grid(0)->userSetCellText(4, 6, "default 3,5");
        click(dialog, "Command1");
    }
    EXPECT_EQ(b.HeaderTabTitles[0], "Title 1");
    EXPECT_EQ(b.HeaderPrompts[4][0][10], "PROMPT  10");
    EXPECT_EQ(b.HeaderPrompts[0][1][0], "HEADING  1");
    EXPECT_EQ(b.HeaderTabTitles[3], "");
    EXPECT_EQ(b.HeaderPrompts[3][1][0], "Depth");
    EXPECT_EQ(b.HeaderPrompts[0][0][0], "corner");
    EXPECT_EQ(b.HeaderPrompts[0][3][5], "default 3,5");
    EXPECT_EQ(docstate().FileChanged, 1); // saved with the document, though never drawn
    // The marker survives, so the page was not rebuilt.
    EXPECT_TRUE(markerKept());
    frmHeaderDataEntryDesign again;
    // At reopening the empty title gets its default again and the default heading is shown over
    // "Depth", yet the stored heading is left untouched until OK.
    EXPECT_EQ(again.title(3)->text(), "Title 4");
    EXPECT_EQ(again.grid(3)->cellText(2, 1), "HEADING  1");
    EXPECT_EQ(b.HeaderPrompts[3][1][0], "Depth");
}

// In a data tab, heading i labels column i and prompt j labels row j; the grid extends only to the
// last heading and the last prompt that are set.
TEST_F(CustomHeaderDialogTest, EachDataTabTakesTheShapeOfItsHeadingsAndPrompts)
{
    openSample();
    BoringTables& b = bor();
    for (int t = 0; t < 5; ++t)
        b.HeaderTabTitles[t] = "Tab" + std::to_string(t);
    // Headings 1 and 3 give three columns, with column 2 labelled " "; prompts 1, 2 and 5 give
    // five rows, with rows 3 and 4 left to their numbers.
    b.HeaderPrompts[0][1][0] = "Name";
    b.HeaderPrompts[0][3][0] = "Date";
    b.HeaderPrompts[0][0][1] = "First";
    b.HeaderPrompts[0][0][2] = "Second";
    b.HeaderPrompts[0][0][5] = "Fifth";
    // tab 1: no heading, no prompt.

    frmHeaderDataEntry dialog;
    EXPECT_EQ(dialog.windowTitle(), "Custom Header - Enter Data");
    EXPECT_EQ(dialog.tabs()->tabText(0), "Tab0");
    grid::SpreadGrid* g = dialog.grid(0);
    EXPECT_EQ(g->gridColumns(), 3);
    EXPECT_EQ(columnLabel(g, 1), "Name");
    EXPECT_EQ(columnLabel(g, 2), " ");
    EXPECT_EQ(g->gridRows(), 5);
    EXPECT_EQ(rowLabel(g, 2), "Second");
    EXPECT_EQ(rowLabel(g, 5), "Fifth");
    EXPECT_EQ(rowLabel(g, 3), "3");
    EXPECT_EQ(rowLabel(g, 4), "4");
    // The height follows rows plus the header row: for 5 rows, 6 × 255 / 15 = 102, plus the table
    // frame on both sides.
    EXPECT_EQ(g->height(), 255 * 6 / 15 + 2 * g->table()->frameWidth());
    // Equal shares, however long one heading is.
    b.HeaderPrompts[2][1][0] = "Stadtwerke Projektnummer (Auftrag)";
    b.HeaderPrompts[2][2][0] = "Nr";
    b.HeaderPrompts[2][3][0] = "Datum";
    b.HeaderPrompts[2][0][1] = "Value";
    frmHeaderDataEntry shares;
    QTableWidget* table = shares.grid(2)->table();
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_GE(table->columnWidth(0), table->horizontalHeader()->fontMetrics().horizontalAdvance("Stadtwerke Projektnummer (Auftrag)"));
    EXPECT_EQ(table->columnWidth(1), table->columnWidth(0));
    EXPECT_EQ(table->columnWidth(2), table->columnWidth(0));

    // A tab with neither headings nor prompts still gets one column and one row; its height is 2 ×
    // 255 / 15 = 34 plus the frame.
    grid::SpreadGrid* empty = dialog.grid(1);
    EXPECT_EQ(empty->gridColumns(), 1);
    EXPECT_EQ(empty->gridRows(), 1);
    EXPECT_EQ(empty->height(), 510 / 15 + 2 * empty->table()->frameWidth());
    EXPECT_EQ(columnLabel(empty, 1), " ");
}

TEST_F(CustomHeaderDialogTest, DefaultsBecomeDataOnOkWithoutRedraw)
{
    // Data is indexed HeaderData[tab][c][r] at data-grid cell (c, r), while a prompt at
    // [tab][c][r] with c and r both above 0 is the default value for that same data cell.
    openSample([](BoringTables& b) {
        b.HeaderPrompts[0][1][0] = "Name";
        b.HeaderPrompts[0][2][0] = "Value";
        b.HeaderPrompts[0][0][1] = "One";
        b.HeaderPrompts[0][0][2] = "Two";
        b.HeaderPrompts[0][2][2] = "default";
        b.HeaderData[0][1][1] = "entered";
        // Two headings and two prompts make the grid two by two, so this cell lies outside it.
        b.HeaderData[0][5][10] = "outside the shape";
        // The variable text names tab 1 (index 0), column 2, row 2: the cell that only holds its
        // default.
        b.HeaderVarText[1] = {"", "1,2,2", "L", "1", "0.5", "", "", ""};
        b.HeaderVarTextCount = 1;
        b.HeaderConstText[1] = {"", "Fixed", "L", "1", "0.8", "", "", ""};
        b.HeaderConstTextCount = 1;
    });
    // The ids of the header's drawn objects, kept to show later that nothing was redrawn.
    const std::set<int> before = headerIds();
    ASSERT_FALSE(before.empty());
    frmHeaderDataEntry dialog;
    grid::SpreadGrid* g = dialog.grid(0);
    EXPECT_EQ(g->cellText(1, 1), "entered");
    EXPECT_EQ(g->cellText(2, 2), "default");
    EXPECT_EQ(g->cellFontName(2, 2), "Arial");
    click(dialog, "Command1");

    const BoringTables& b = bor();
    EXPECT_EQ(b.HeaderData[0][2][2], "default");
    EXPECT_EQ(b.HeaderData[0][1][1], "entered");
    EXPECT_EQ(b.HeaderData[0][5][10], ""); // not shown, so stored empty
    // A default turned into data at OK neither marks the document nor redraws the header, since
    // the same ids remain.
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(headerIds(), before);
    EXPECT_TRUE(markerKept());
}

TEST_F(CustomHeaderDialogTest, AnEditedValueMarksTheDocumentAndRedrawsTheHeader)
{
    const auto design = [](BoringTables& b) {
        b.HeaderPrompts[2][1][0] = "Client";
        b.HeaderPrompts[2][0][3] = "Third";
        b.HeaderData[2][1][3] = "Old Client";
        // "3,1,3" names tab 3 (index 2), column 1, row 3, which is HeaderData[2][1][3].
        b.HeaderVarText[1] = {"", "3,1,3", "L", "1", "0.5", "", "", ""};
        b.HeaderVarTextCount = 1;
    };
    openSample(design);
    ASSERT_EQ(timesDrawn("Old Client"), 1);

    {
        frmHeaderDataEntry dialog;
        dialog.grid(2)->userSetCellText(1, 3, "New Client");
        // The edit marks the document at once, before OK is pressed.
        EXPECT_EQ(docstate().FileChanged, 1);
        click(dialog, "Command2");
    }
    // Cancel stored nothing: the document is as unchanged as before.
    EXPECT_EQ(bor().HeaderData[2][1][3], "Old Client");
    // Cancel returns the mark to its state when the dialog opened.
    EXPECT_EQ(docstate().FileChanged, 0);

    docstate().FileChanged = 0;
    frmHeaderDataEntry dialog;
    dialog.grid(2)->userSetCellText(1, 3, "New Client");
    click(dialog, "Command1");
    EXPECT_EQ(bor().HeaderData[2][1][3], "New Client");
    EXPECT_EQ(docstate().FileChanged, 1);
    // The marker is kept and only the new text is drawn, so the header was redrawn in place and
    // the page was not rebuilt.
    EXPECT_TRUE(markerKept());
    EXPECT_EQ(timesDrawn("New Client"), 1);
    EXPECT_EQ(timesDrawn("Old Client"), 0);
}

TEST_F(CustomHeaderDialogTest, DataDialogOpensOnTheRequestedTab)
{
    openSample();
    // A page label before every data text carries no tab: the first tab is shown.
    const std::pair<int, int> cases[] = {{2, 2}, {0, 0}, {4, 4}, {-1, 0}, {5, 0}, {300, 0}};
    for (const auto& [requested, shown] : cases) {
        docstate().HeaderDataTab = requested;
        frmHeaderDataEntry dialog;
        EXPECT_EQ(dialog.tabs()->currentIndex(), shown) << requested;
    }
    // Edit Mode acts on the grid of the current tab only.
    docstate().HeaderDataTab = 3;
    frmHeaderDataEntry dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Clicking a cell makes grid 3 the active grid before Edit Mode is pressed.
    clickCell(dialog.grid(3), 1, 1);
    click(dialog, "btnEditMode");
    EXPECT_TRUE(dialog.grid(3)->editMode());
    EXPECT_FALSE(dialog.grid(0)->editMode());
}

TEST_F(CustomHeaderDialogTest, MenuItemsOpenTheThreeDialogsModally)
{
    openSample();
    std::map<QString, ui::Command> commands;
    // The registration callback collects each command under its menu item name.
    dataentry::registerCustomHeaderCommands(
        [&commands](const QString& item, ui::Command command) { commands[item] = std::move(command); });
    const std::map<QString, QString> expected = {{"mnuCustHeaderDataDesign", "frmHeaderDataEntryDesign"},
                                                 {"mnuCustHeaderLayout", "frmHeaderDesign"},
                                                 {"mnuCustHeaderDataEntry", "frmHeaderDataEntry"}};
    // Exactly three menu items are registered, one for each dialog.
    ASSERT_EQ(commands.size(), expected.size());
    for (const auto& [item, form] : expected) {
        ASSERT_TRUE(commands.count(item)) << item.toStdString();
        QString shown;
        // A zero-delay timer fires only once the modal dialog's own event loop is running, because
        // calling the command blocks until the dialog closes; the timer records the dialog's
        // object name and cancels it.
        QTimer::singleShot(0, [&shown] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            shown = dialog->objectName();
            click(dialog, "Command2");
        });
        commands[item]();
        EXPECT_EQ(shown, form);
    }
    // Cancelled, none of them changed the document (the prompts dialog only showed its
    // default prompts).
    EXPECT_EQ(docstate().FileChanged, 0);
}

} // namespace
} // namespace corvalis::test
