// The well-construction dialog: items, notes wrapped at the printed width, the
// 60-line limit, the margin buttons and the redraw by document kind.
#include "dataentry/WellConDialog.h"
#include "platform/memo/Memo.h"
#include "wellcuttings_fixture.h"

namespace corvalis::test {
namespace {

class WellConDialogTest : public WellCuttingsTest {
protected:
    // A WELL C column 1 inch wide: the memo is (1 - 0.1) x 1750 + 255 = 1830 twips and,
    // at 90 twips a character, holds 17 characters a line.
    void wellConDocument()
    {
        auto& b = bor();
        b.WellConItems[1] = {"", "Casing", "2 in PVC"};
        b.WellConItemCount = 1;
        part(1, "DEPTH SCALE", ".4");
        part(2, "WELL CONSTRUCTION", "1");
    }
    // n one-word paragraphs, then `blank` empty lines.
    static std::string lines(int n, int blank = 0)
    {
        std::string t;
        for (int i = 1; i <= n; ++i)
            t += (i > 1 ? "\r\n" : "") + std::string("w") + std::to_string(i);
        for (int i = 0; i < blank; ++i)
            t += "\r\n";
        return t;
    }
};

TEST_F(WellConDialogTest, NotesWrapAtThePrintedWidthAndLoadBackAsParagraphs)
{
    wellConDocument();
    build();
    const auto before = idsNamed("wellcon");
    ASSERT_FALSE(before.empty());
    {
        dataentry::frmWellCon d;
        EXPECT_EQ(d.windowTitle(), "Well Construction Information");
        EXPECT_EQ(d.memo()->widthTwips(), 1830);
        EXPECT_EQ(d.grid()->cellText(2, 1), "2 in PVC");
        EXPECT_FALSE(d.changed());
        click(&d, "Command3");
        EXPECT_EQ(ui->helpContexts, std::vector<int>{1066});
        // One paragraph of three memo lines, a line break, and a last line.
        d.memo()->setText("aaaa bbbb cccc dddd eeee ffff gggg hhhh\r\nend");
        click(&d, "Command1");
    }
    auto& b = bor();
    ASSERT_EQ(b.WellConNoteCount, 4);
    EXPECT_EQ(b.WellConNotes[1], "aaaa bbbb cccc ");
    EXPECT_EQ(b.WellConNotes[3], std::string("aaaa bbbb cccc dddd eeee ffff gggg hhhh").substr(30) + Pilcrow);
    EXPECT_EQ(b.WellConNotes[4], "end");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(redrawn(before, "wellcon"));

    EXPECT_EQ(dataentry::frmWellCon::notesText(), "aaaa bbbb cccc dddd eeee ffff gggg hhhh\r\nend");
    dataentry::frmWellCon d;
    EXPECT_EQ(d.memo()->text(), "aaaa bbbb cccc dddd eeee ffff gggg hhhh\r\nend");
    EXPECT_FALSE(d.changed());
}

TEST_F(WellConDialogTest, SixtyLinesAreTheLimitCountedBeforeTrailingBlanksDrop)
{
    wellConDocument();
    build();
    struct Case {
        int text, blank;
        int stored;           // -1: refused
        std::string message;
    } cases[] = {
        {60, 0, 60, ""},
        {61, 0, -1, "Your notes exceed 60 lines.  You must reduce the number of lines by  1."},
        {59, 2, -1, "Your notes exceed 60 lines.  You must reduce the number of lines by  1."},
        {58, 2, 58, ""},
        {0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        bor().WellConNoteCount = 5;
        bor().WellConItemCount = 1;
        ui->messages.clear();
        dataentry::frmWellCon d;
        d.grid()->userSetCellText(1, 2, "Screen");
        d.memo()->setText(lines(c.text, c.blank));
        click(&d, "Command1");
        if (c.stored < 0) {
            EXPECT_EQ(ui->messages, std::vector<std::string>{c.message}) << c.text;
            EXPECT_EQ(d.result(), 0) << "the dialog stays open";
            // A refused OK stores nothing: neither the notes nor the items.
            EXPECT_EQ(bor().WellConNoteCount, 5);
            EXPECT_EQ(bor().WellConItemCount, 1) << c.text;
        } else {
            EXPECT_EQ(bor().WellConItemCount, 2) << c.text;
            // Notes the box cannot hold are said at OK, and only those.
            for (const std::string& m : ui->messages)
                EXPECT_EQ(m.rfind("The well construction notes do not fit in their box", 0), 0u) << m;
            EXPECT_EQ(ui->messages.empty(), c.stored < 40) << c.text;
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(bor().WellConNoteCount, c.stored) << c.text;
        }
    }
}

TEST_F(WellConDialogTest, MarginButtonsMoveTheMemoAndOutliveCancel)
{
    settings().DataFileKind = 5;  // introduction page, layout 0: a 2.5-inch box
    {
        dataentry::frmWellCon d;
        EXPECT_EQ(d.memo()->widthTwips(), 4455);
        click(&d, "cmdAdj2");
        EXPECT_EQ(d.memo()->widthTwips(), 4505);
        EXPECT_TRUE(d.changed());
        click(&d, "Command2");
    }
    EXPECT_EQ(settings().TextAdjust[2], 50);
    EXPECT_EQ(settings().TextAdjustChanged, 1);
    sectiondocs().IntroLayout = 1;  // a 2-inch box
    dataentry::frmWellCon d;
    EXPECT_EQ(d.memo()->widthTwips(), 3580 + 50);
    click(&d, "Command5");
    EXPECT_EQ(d.memo()->widthTwips(), 3580);
    EXPECT_EQ(settings().TextAdjust[2], 0);
    click(&d, "cmdAdj1");
    EXPECT_EQ(d.memo()->widthTwips(), 3530);
    EXPECT_EQ(settings().TextAdjust[2], -50);
}

TEST_F(WellConDialogTest, MarginShiftAloneRedrawsTheColumn)
{
    wellConDocument();
    build();
    const auto before = idsNamed("wellcon");
    {
        dataentry::frmWellCon d;
        click(&d, "Command1");  // nothing changed: nothing drawn
    }
    EXPECT_EQ(idsNamed("wellcon"), before);
    EXPECT_EQ(docstate().FileChanged, 0);
    dataentry::frmWellCon d;
    click(&d, "cmdAdj2");
    click(&d, "Command1");
    EXPECT_TRUE(redrawn(before, "wellcon"));
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(WellConDialogTest, NarrowColumnIsWidenedWithItsMessage)
{
    wellConDocument();
    bor().ReportParts[2][ReportPartField::Width] = "0.5";
    dataentry::frmWellCon d;
    EXPECT_EQ(ui->messages,
              std::vector<std::string>{"The width of the WELL CONSTRUCTION column must be at least 1 inch."});
    EXPECT_EQ(bor().ReportParts[2][ReportPartField::Width], "1");
    EXPECT_EQ(d.memo()->widthTwips(), 1830);
}

// A log without a WELL CONSTRUCTION column: what is typed is kept, and OK says that it
// is not printed and what prints it; with the column, OK says nothing of it.
TEST_F(WellConDialogTest, TypedWithoutAWellColumnIsKeptAndSaid)
{
    const std::string notPrinted = "The well construction items and notes are kept in the file but not printed: this "
                                   "log has no WELL CONSTRUCTION column.  They are printed once the column is added in "
                                   "Column Setup.";
    for (const bool column : {false, true}) {
        SCOPED_TRACE(column ? "with the column" : "without the column");
        ClearBoringArrays();
        wellConDocument();
        if (!column)
            part(2, "REMARKS", "1");
        build();
        ui->messages.clear();
        docstate().FileChanged = 0;
        dataentry::frmWellCon d;
        d.grid()->userSetCellText(1, 2, "Screen");
        d.grid()->userSetCellText(2, 2, "3.0 to 9.0 m");
        d.memo()->setText("Road box.");
        click(&d, "Command1");
        EXPECT_EQ(bor().WellConItems[2][WellConField::Prompt], "Screen");
        EXPECT_EQ(bor().WellConNotes[1], "Road box.");
        EXPECT_EQ(docstate().FileChanged, 1);
        EXPECT_EQ(ui->messages, column ? std::vector<std::string>{} : std::vector<std::string>{notPrinted});
    }
}

TEST_F(WellConDialogTest, IntroductionPageIsRebuilt)
{
    settings().DataFileKind = 5;
    dataentry::frmWellCon d;
    d.grid()->userSetCellText(1, 1, "Well");
    click(&d, "Command1");
    EXPECT_GT(mainCanvas().count(), 0);
    EXPECT_EQ(docstate().FileChanged, 1);
}

} // namespace
} // namespace corvalis::test
