// The colour table dialog and the colour file: loading, the picker, saving and
// opening files, the save questions, and the row commands.
#include "tests/setup/setup_settings_fixture.h"

#include "document/SettingsFile.h"
#include "setup/ColorTableDialog.h"
#include "tests/support/OtherUser.h"

#include <QAction>

#include <filesystem>

namespace corvalis::test {

using setup::frmColor;

namespace {
// Finds a menu action among the dialog's children by its object name and fires it as a menu choice
// would; the ASSERT only returns from this helper, so a missing name marks the test failed while
// it runs on.
void trigger(QWidget& d, const char* name)
{
    QAction* a = d.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}
} // namespace

// The grid takes column first, row second; row 0 is the header. Column 3's swatch packs red in the
// low byte, so "0 150 255" becomes 0 + 150*256 + 255*65536.
TEST_F(SetupSettingsTest, ColorsLoadTheTableAndPickWritesRgbText)
{
    settings().ColorFile = file("mine.col");
    // "12" holds one number, not three, so its row gets no swatch.
    setColors({{"Red", "255 0 0"}, {"Sky", "0 150 255"}, {"Odd", "12"}});
    frmColor d;
    grid::SpreadGrid* g = d.grid();
    EXPECT_EQ(d.windowTitle().toStdString(), "Define Colors - " + file("mine.col"));
    EXPECT_EQ(g->cellText(1, 0), "Name");
    EXPECT_EQ(g->cellText(2, 0), "RGB Values");
    EXPECT_EQ(g->cellText(3, 0), "Color");
    EXPECT_EQ(g->cellText(1, 2), "Sky");
    EXPECT_EQ(g->backColor(3, 1), 255u);
    EXPECT_EQ(g->backColor(3, 2), 0u + 150u * 256u + 255u * 65536u);
    EXPECT_EQ(g->backColor(3, 3), 0xFFFFFFu); // no blank: no colour
    // Loading the table into the grid does not count as an edit.
    EXPECT_EQ(d.changed(), 0);

    // The colour the picker answers with and the text expected back; each channel alone and one
    // mixed value, so 1 + 2*256 + 3*65536 must read "1 2 3".
    struct Pick {
        long colour;
        const char* text;
    };
    for (const Pick& p : {Pick{255L * 65536, "0 0 255"}, Pick{255L * 256, "0 255 0"}, Pick{255, "255 0 0"},
                          Pick{1 + 2 * 256 + 3 * 65536, "1 2 3"}}) {
        // The picker acts on the active row, so row 2 is chosen again on each pass.
        g->setActiveCell(1, 2);
        // The scripted picker's answer is queued before the click that asks for it.
        ui_->colorAnswers.push_back(p.colour);
        click(d, "Command1");
        EXPECT_EQ(g->cellText(2, 2), p.text);
        // The swatch takes the picked value unchanged, with the same packing as the text.
        EXPECT_EQ(g->backColor(3, 2), static_cast<uint32_t>(p.colour));
    }
    EXPECT_EQ(d.changed(), 1);
    // The table changes only when saved: Cancel drops the edits.
    click(d, "Command4");
    EXPECT_EQ(settings().ColorTable[2][2], "0 150 255");
    EXPECT_FALSE(std::filesystem::exists(file("mine.col")));
}

// OK (Command3) asks to save only when the dialog is marked changed; Yes saves and accepts, while
// Cancel keeps the dialog open with the table untouched.
TEST_F(SetupSettingsTest, ColorsOkAsksToSaveOnlyAfterAnEdit)
{
    settings().ColorFile = file("mine.col");
    setColors({{"Red", "255 0 0"}, {"Green", "0 255 0"}, {"Blue", "0 0 255"}});
    {
        // Nothing edited: no question.
        frmColor d;
        click(d, "Command3");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(ui_->messages.empty());
    }
    {
        // A deletion alone is a change: asked about, and kept with Yes.
        frmColor d;
        // Deleting row 1 moves the rows below up, so Green comes to row 1.
        d.grid()->setActiveCell(1, 1);
        trigger(d, "mnuDeleteRow");
        EXPECT_EQ(d.grid()->cellText(1, 1), "Green");
        ui_->answers.push_back(ui::Answer::Yes);
        click(d, "Command3");
        EXPECT_EQ(ui_->messages, std::vector<std::string>{"Would you like to save the current COLOR FILE before exiting?"});
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(settings().ColorCount, 2);
        // The file is a count padded with a blank on each side, then a name line and an RGB line
        // for each colour, each ended by CR LF.
        EXPECT_EQ(read("mine.col"), " 2 \r\nGreen\r\n0 255 0\r\nBlue\r\n0 0 255\r\n");
    }
    // The table is filled again, since the save above left it at two colours.
    setColors({{"Red", "255 0 0"}, {"Green", "0 255 0"}, {"Blue", "0 0 255"}});
    {
        frmColor d;
        // A typed edit marks the dialog changed, which is why OK asks below.
        d.grid()->userSetCellText(1, 2, "Lime");
        ui_->answers.push_back(ui::Answer::Cancel);
        click(d, "Command3");
        EXPECT_EQ(ui_->messages.back(), "Would you like to save the current COLOR FILE before exiting?");
        // Cancel to the question leaves the dialog open and writes nothing to the table.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(settings().ColorTable[2][1], "Green");
        // The edit is still pending, so the second OK asks again, and Yes saves.
        ui_->answers.push_back(ui::Answer::Yes);
        click(d, "Command3");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(settings().ColorTable[2][1], "Lime");
    EXPECT_EQ(read("mine.col"), " 3 \r\nRed\r\n255 0 0\r\nLime\r\n0 255 0\r\nBlue\r\n0 0 255\r\n");
}

// 150 rows fill the grid: the insert below is refused. A gap row is written as two empty lines and
// read back as one empty row.
TEST_F(SetupSettingsTest, ColorsSaveWritesEveryUsedRowAndReadsBack)
{
    settings().ColorFile = file("full.col");
    setColors({});
    {
        frmColor d;
        for (int i = 1; i <= 150; ++i) {
            d.grid()->userSetCellText(1, i, "c" + std::to_string(i));
            d.grid()->userSetCellText(2, i, "1 2 3");
        }
        // Saving clears the changed mark.
        trigger(d, "mnuSaveColorFile");
        EXPECT_EQ(d.changed(), 0);
        // An insertion at a full grid is refused: no colour falls out of the table.
        d.grid()->setActiveCell(1, 1);
        // The only message is the refusal; the second save must then write the same 150 rows.
        trigger(d, "mnuInsertRow");
        EXPECT_EQ(ui_->messages.size(), 1u);
        trigger(d, "mnuSaveColorFile");
    }
    const std::string bytes = read("full.col");
    EXPECT_EQ(bytes.substr(0, 7), " 150 \r\n");
    // One count line plus two lines for each row: 1 + 150*2 = 301 line ends.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 301);
    EXPECT_EQ(settings().ColorCount, 150);
    EXPECT_EQ(settings().ColorTable[1][1], "c1");
    // The table is indexed from 1, matching the grid rows.
    EXPECT_EQ(settings().ColorTable[150][1], "c150");

    // An empty row between used rows is two empty lines and comes back as one.
    settings().ColorFile = file("gap.col");
    {
        frmColor d;
        // Every row the first block filled is emptied, so only the rows typed next are in use.
        d.grid()->clearBlock(1, 1, 3, 150);
        d.grid()->userSetCellText(1, 1, "One");
        d.grid()->userSetCellText(2, 1, "1 1 1");
        d.grid()->userSetCellText(1, 3, "Three");
        d.grid()->userSetCellText(2, 3, "3 3 3");
        trigger(d, "mnuSaveColorFile");
    }
    // The count is the last used row, 3, not the two rows holding colours, and row 2 is written as
    // two empty lines.
    EXPECT_EQ(read("gap.col"), " 3 \r\nOne\r\n1 1 1\r\n\r\n\r\nThree\r\n3 3 3\r\n");
    // The table is emptied first, so what the grid shows next can only come from the file.
    setColors({});
    ASSERT_TRUE(loadcolors());
    frmColor again;
    EXPECT_EQ(again.grid()->cellText(1, 3), "Three");
    EXPECT_EQ(again.grid()->cellText(1, 2), "");
    // The used count runs to the last used row, so the empty row 2 is counted.
    EXPECT_EQ(again.grid()->usedRowCount(), 3);
}

TEST_F(SetupSettingsTest, ColorsSaveAsAndOpenFiles)
{
    settings().ColorFile = file("first.col");
    settings().CentralFolder = program_;
    setColors({{"Red", "255 0 0"}});
    frmColor d;
    d.grid()->userSetCellText(1, 1, "Crimson");
    // No file name stands for a cancelled save dialog: nothing is written and the mark stays.
    ui_->saveAnswers.push_back(std::nullopt);
    trigger(d, "mnuSaveColorFileAs");
    EXPECT_EQ(d.changed(), 1);
    ui_->saveAnswers.push_back(file("second.col"));
    trigger(d, "mnuSaveColorFileAs");
    // The last request records how the save dialog was opened, including its start in the central
    // folder.
    const ui::FileDialogRequest& r = ui_->fileRequests.back();
    EXPECT_EQ(r.title, "Save Color Definition File");
    EXPECT_EQ(r.filter, "Color Definition Files (*.col)|*.col");
    EXPECT_EQ(r.defaultExtension, "col");
    EXPECT_EQ(r.folder, program_);
    // Save As moves the remembered file and the caption to the new name.
    EXPECT_EQ(settings().ColorFile, file("second.col"));
    EXPECT_EQ(d.windowTitle().toStdString(), "Define Colors - " + file("second.col"));
    EXPECT_EQ(read("second.col"), " 1 \r\nCrimson\r\n255 0 0\r\n");
    EXPECT_EQ(d.changed(), 0);

    // No to the question, then a cancelled dialog: the edits stay, the mark is cleared.
    d.grid()->userSetCellText(1, 1, "Scarlet");
    ui_->answers.push_back(ui::Answer::No);
    trigger(d, "mnuOpenColorFile");
    EXPECT_EQ(ui_->messages.back(), "Would you like to save the current COLOR FILE before opening another?");
    EXPECT_EQ(ui_->fileRequests.back().title, "Open Color Definition File");
    EXPECT_EQ(d.grid()->cellText(1, 1), "Scarlet");
    EXPECT_EQ(d.changed(), 0);

    // A name that does not exist loads defcolor.col under the typed name.
    ui_->openAnswers.push_back({file("typed.col")});
    trigger(d, "mnuOpenColorFile");
    EXPECT_EQ(settings().ColorFile, file("typed.col"));
    EXPECT_EQ(d.windowTitle().toStdString(), "Define Colors - " + file("typed.col"));
    // The defaults read for a missing name hold 40 colours, Black first.
    EXPECT_EQ(settings().ColorCount, 40);
    EXPECT_EQ(d.grid()->cellText(1, 1), "Black");
    EXPECT_EQ(d.grid()->usedRowCount(), 40);
    trigger(d, "mnuSaveColorFile");
    const std::string typed = read("typed.col");
    const std::string shipped = read("defcolor.col");
    EXPECT_EQ(typed.substr(0, 6), " 40 \r\n");
    // Only the count line is compared by form; from the second line on, the saved file matches the
    // shipped one byte for byte.
    EXPECT_EQ(typed.substr(6), shipped.substr(shipped.find('\n') + 1));

    // Opening a shorter file leaves no rows or swatches of the longer one behind.
    ui_->openAnswers.push_back({file("second.col")});
    trigger(d, "mnuOpenColorFile");
    EXPECT_EQ(d.grid()->usedRowCount(), 1);
    // Row 2's swatch from the 40-colour file goes back to the no-colour value.
    EXPECT_EQ(d.grid()->backColor(3, 2), 0xFFFFFFu);
}

// A colour file that cannot be read is refused with its reason, as the description
// items are: the colours, the grid, the caption and the remembered file stay.
TEST_F(SetupSettingsTest, ColorsAnUnreadableFileIsRefusedAndChangesNothing)
{
    settings().ColorFile = file("first.col");
    setColors({{"Red", "255 0 0"}, {"Teal", "0 128 128"}});
    writeFileBytes(file("locked.col"), " 1 \r\nBlue\r\n0 0 255\r\n");
    // With no permissions the file cannot be read by an unprivileged user.
    std::filesystem::permissions(file("locked.col"), std::filesystem::perms::none);
    openTheWayTo(file("locked.col"));
    frmColor d;
    const QString caption = d.windowTitle();
    // The caption and a copy of the table are taken before the open, so they can be compared after
    // the refusal.
    const auto table = settings().ColorTable;
    ui_->openAnswers.push_back({file("locked.col")});
    {
        UnprivilegedScope user;
        // The open runs inside the scope, so the removed permissions apply to it.
        trigger(d, "mnuOpenColorFile");
    }
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"The colour file could not be read whole.\n" +
                                                      file("locked.col") + ": permission denied."});
    EXPECT_EQ(settings().ColorFile, file("first.col"));
    EXPECT_EQ(settings().ColorCount, 2);
    EXPECT_EQ(settings().ColorTable, table);
    EXPECT_EQ(d.windowTitle(), caption);
    EXPECT_EQ(d.grid()->usedRowCount(), 2);
    EXPECT_EQ(d.grid()->cellText(1, 2), "Teal");
    // Teal's swatch is unchanged: 0 + 128*256 + 128*65536.
    EXPECT_EQ(d.grid()->backColor(3, 2), 128u * 256u + 128u * 65536u);
    EXPECT_EQ(d.changed(), 0);
}

// Command2 recolours every swatch from its RGB text. A save first checks every row, then stores
// the table even when the file cannot be written.
TEST_F(SetupSettingsTest, ColorsSaveFailureKeepsTheTableAndRefreshRecolours)
{
    settings().ColorFile = program_ + "no/such/folder/x.col";
    setColors({{"Red", "255 0 0"}});
    frmColor d;
    d.grid()->userSetCellText(2, 1, "0 0 255");
    d.grid()->userSetCellText(1, 2, "Bad");
    d.grid()->userSetCellText(2, 2, "300 0 0");
    // Row 5 has no text but is given a swatch, to show that the refresh clears it.
    d.grid()->setBackColor(3, 5, 0);
    click(d, "Command2");
    // "0 0 255" puts blue in the high byte: 255*65536.
    EXPECT_EQ(d.grid()->backColor(3, 1), 255u * 65536u);
    EXPECT_EQ(d.grid()->backColor(3, 2), 0xFFFFFFu);
    EXPECT_EQ(d.grid()->backColor(3, 5), 0xFFFFFFu);
    // The refresh reports the out-of-range text once and leaves that row without a colour.
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"Color values must be in the range of 0 to 255: 300 0 0"});

    // A colour no drawing can use is refused with its row, before anything is kept.
    trigger(d, "mnuSaveColorFile");
    // The message names the row by number and name, the active row moves to it, and the table
    // keeps its one colour.
    EXPECT_EQ(ui_->messages.back(), "Row 2 (Bad), RGB Values: \"300 0 0\" is not a colour.  Enter three numbers from "
                                    "0 to 255 for red, green and blue, separated by blanks (\"255 128 0\").");
    EXPECT_EQ(settings().ColorCount, 1);
    EXPECT_EQ(d.grid()->activeRow(), 2);
    d.grid()->userSetCellText(2, 2, "200 0 0");
    trigger(d, "mnuSaveColorFile");
    EXPECT_EQ(ui_->messages.back(), "The file was not saved.\n" + program_
                                        + "no/such/folder/x.col: its folder does not exist.");
    // The file failed, yet the table already holds both rows, and the mark is cleared.
    EXPECT_EQ(settings().ColorCount, 2);
    EXPECT_EQ(settings().ColorTable[1][2], "0 0 255");
    EXPECT_EQ(d.changed(), 0);

    click(d, "Command5");
    // Command5 opens help and records its context number.
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1012});
}

} // namespace corvalis::test
