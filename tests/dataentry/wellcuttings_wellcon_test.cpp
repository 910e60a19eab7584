// The well-construction dialog: items, notes wrapped at the printed width, the
// 60-line limit, the margin buttons and the redraw by document kind.
#include "dataentry/DialogSupport.h"
#include "dataentry/WellConDialog.h"
#include "document/IntroFile.h"
#include "tests/support/TestSupport.h"
#include "platform/memo/Memo.h"
#include "wellcuttings_fixture.h"

#include <QTimer>

namespace corvalis::test {
namespace {

// Drives the well-construction dialog over the WellCuttingsTest document. Each test fills the
// boring tables and builds the page if it needs one, then opens frmWellCon and clicks its buttons
// by object name. It then checks the stored tables, the messages and the canvas.
class WellConDialogTest : public WellCuttingsTest {
protected:
    // A WELL C column 1 inch wide: the memo is (1 - 0.1) x 1750 + 255 = 1830 twips and,
    // at 90 twips a character, holds 17 characters a line.
    void wellConDocument()
    {
        auto& b = bor();
        // Item rows start at index 1, and each row leaves its first field empty. The dialog shows
        // field 1 in grid column 1 and field 2 in column 2 of the item's row, so "2 in PVC" reads
        // back as cell (2, 1).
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
    // Ids of the drawn well-construction objects before the edit; redrawn() compares them with the
    // canvas after OK.
    const auto before = idsNamed("wellcon");
    ASSERT_FALSE(before.empty());
    {
        dataentry::frmWellCon d;
        EXPECT_EQ(d.windowTitle(), "Well Construction Information");
        EXPECT_EQ(d.memo()->widthTwips(), 1830);
        EXPECT_EQ(d.grid()->cellText(2, 1), "2 in PVC");
        // Loading the stored items and notes does not count as an edit.
        EXPECT_FALSE(d.changed());
        // Command3 is Help, which asks the scripted UI for context 1066.
        click(&d, "Command3");
        EXPECT_EQ(ui->helpContexts, std::vector<int>{1066});
        // One paragraph of three memo lines, a line break, and a last line.
        d.memo()->setText("aaaa bbbb cccc dddd eeee ffff gggg hhhh\r\nend");
        // Command1 is OK; the closing brace destroys the dialog before the tables are checked.
        click(&d, "Command1");
    }
    auto& b = bor();
    // Traced at 17 characters a line: "aaaa bbbb cccc " is 15 characters and adding "dddd" would
    // make 19, so the first line breaks there. The second line holds "dddd eeee ffff ". The third,
    // "gggg hhhh" (characters 30 onward), ends the paragraph with the Pilcrow. "end" is the fourth
    // line and carries no mark.
    ASSERT_EQ(b.WellConNoteCount, 4);
    EXPECT_EQ(b.WellConNotes[1], "aaaa bbbb cccc ");
    EXPECT_EQ(b.WellConNotes[3], std::string("aaaa bbbb cccc dddd eeee ffff gggg hhhh").substr(30) + Pilcrow);
    EXPECT_EQ(b.WellConNotes[4], "end");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(redrawn(before, "wellcon"));

    // notesText() rebuilds the memo text from the stored lines: the four lines above give back
    // exactly what was typed, with the Pilcrow turned back into the line break.
    EXPECT_EQ(dataentry::frmWellCon::notesText(), "aaaa bbbb cccc dddd eeee ffff gggg hhhh\r\nend");
    dataentry::frmWellCon d;
    EXPECT_EQ(d.memo()->text(), "aaaa bbbb cccc dddd eeee ffff gggg hhhh\r\nend");
    // Loading the notes back is not an edit either.
    EXPECT_FALSE(d.changed());
}

TEST_F(WellConDialogTest, SixtyLinesAreTheLimitCountedBeforeTrailingBlanksDrop)
{
    wellConDocument();
    build();
    // text one-word lines and blank trailing empty lines are typed into the memo; stored is the
    // note count expected after OK.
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
    // 59 + 2 counts as 61 lines and is refused by one. 58 + 2 is exactly 60, so it passes and
    // stores 58 once the trailing blanks drop.
    for (const Case& c : cases) {
        // The counts are seeded with values OK would change, so a refused OK is seen to leave them
        // alone.
        bor().WellConNoteCount = 5;
        bor().WellConItemCount = 1;
        ui->messages.clear();
        dataentry::frmWellCon d;
        // Typing a prompt into row 2 adds a second item, which an accepted OK stores as count 2.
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
            // The fit warning comes for 58 and 60 lines but not for an empty memo; 40 only splits
            // these cases.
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
        // The box width follows the column formula: (2.5 - 0.1) x 1750 + 255 = 4455 twips.
        EXPECT_EQ(d.memo()->widthTwips(), 4455);
        // cmdAdj2 widens the memo by 50 twips and counts as an edit.
        click(&d, "cmdAdj2");
        EXPECT_EQ(d.memo()->widthTwips(), 4505);
        EXPECT_TRUE(d.changed());
        // Command2 is Cancel, yet the shift stays in TextAdjust[2] and is flagged as changed.
        click(&d, "Command2");
    }
    EXPECT_EQ(settings().TextAdjust[2], 50);
    EXPECT_EQ(settings().TextAdjustChanged, 1);
    sectiondocs().IntroLayout = 1;  // a 2-inch box
    dataentry::frmWellCon d;
    // (2 - 0.1) x 1750 + 255 = 3580, plus the 50 kept from before.
    EXPECT_EQ(d.memo()->widthTwips(), 3580 + 50);
    // Command5 clears the shift to 0; cmdAdj1 then narrows by 50, stored as -50.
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
    // The margin shift is the only change here, and on its own it makes OK redraw and mark the
    // document changed.
    click(&d, "cmdAdj2");
    click(&d, "Command1");
    EXPECT_TRUE(redrawn(before, "wellcon"));
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(WellConDialogTest, NarrowColumnIsWidenedWithItsMessage)
{
    wellConDocument();
    bor().ReportParts[2][ReportPartField::Width] = "0.5";
    // Half an inch is below the 1-inch minimum, so opening the dialog says so and writes the width
    // back as "1". The memo is then 1830 twips, as in wellConDocument.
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
    const std::string notPrinted = "the well construction notes: no WELL CONSTRUCTION column";
    for (const bool column : {false, true}) {
        SCOPED_TRACE(column ? "with the column" : "without the column");
        // Each pass starts from empty boring tables, so items from the first pass do not carry
        // into the second.
        ClearBoringArrays();
        wellConDocument();
        if (!column)
            part(2, "REMARKS", "1");
        build();
        ui->messages.clear();
        // Cleared so the check below sees only what this OK sets.
        docstate().FileChanged = 0;
        dataentry::frmWellCon d;
        d.grid()->userSetCellText(1, 2, "Screen");
        d.grid()->userSetCellText(2, 2, "3.0 to 9.0 m");
        d.memo()->setText("Road box.");
        // execDialog runs the dialog modally; the zero-delay timer fires inside its event loop and
        // presses OK.
        QTimer::singleShot(0, [&d] { click(&d, "Command1"); });
        dataentry::execDialog(d);
        EXPECT_EQ(bor().WellConItems[2][WellConField::Prompt], "Screen");
        EXPECT_EQ(bor().WellConNotes[1], "Road box.");
        EXPECT_EQ(docstate().FileChanged, 1);
        if (column) {
            EXPECT_EQ(ui->messages, std::vector<std::string>{});
        } else {
            ASSERT_EQ(ui->messages.size(), 1u);
            EXPECT_NE(ui->messages[0].find(notPrinted), std::string::npos) << ui->messages[0];
            // The message names what was typed, quoting the first item's prompt.
            EXPECT_NE(ui->messages[0].find("(\"Screen"), std::string::npos) << ui->messages[0];
        }
    }
}

TEST_F(WellConDialogTest, IntroductionPageIsRebuilt)
{
    settings().DataFileKind = 5;
    dataentry::frmWellCon d;
    d.grid()->userSetCellText(1, 1, "Well");
    click(&d, "Command1");
    // A non-empty canvas after OK shows the introduction page was drawn for document kind 5.
    EXPECT_GT(mainCanvas().count(), 0);
    EXPECT_EQ(docstate().FileChanged, 1);
}

// Every word of the notes, in order, from stored lines as the page prints them.
std::vector<std::string> noteWords()
{
    std::string text;
    for (int i = 1; i <= bor().WellConNoteCount; ++i) {
        std::string line = bor().WellConNotes[static_cast<size_t>(i)];
        // The Pilcrow only marks a paragraph end and is not part of a word.
        if (!line.empty() && line.back() == Pilcrow)
            line.pop_back();
        // Each stored line ends a word, so a line end between words counts like a space.
        text += line + "\n";
    }
    std::vector<std::string> words;
    std::string word;
    // The appended space flushes the last word, and empty words from doubled separators are
    // skipped. For example {"aaaa bbbb ", "cccc" + Pilcrow} gives aaaa, bbbb, cccc.
    for (const char c : text + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

TEST(StoredLinesTest, LinesOfAnyToolJoinIntoTheirParagraphs)
{
    // A one-character string of the paragraph mark, used to build each case's stored lines.
    const std::string P(1, Pilcrow);
    using dataentry::StoredLines;
    const struct {
        const char* what;
        std::vector<std::string> lines;
        StoredLines kind;
        std::string text;
    } cases[] = {
        {"own form: broken after blanks, paragraphs marked", {"aaaa bbbb ", "cccc" + P, P, "dddd"}, StoredLines::Notes,
         "aaaa bbbb cccc\r\n\r\ndddd"},
        {"own form ending in a line break", {"aaaa" + P, ""}, StoredLines::Notes, "aaaa\r\n"},
        {"another tool: no blanks, blank lines between paragraphs",
         {"14.2 ft", "while drilling.", "", "surging and", "bailing"}, StoredLines::Notes,
         "14.2 ft while drilling.\r\n\r\nsurging and bailing"},
        {"trimmed lines that end their paragraph with the mark", {"first met", "at 14.2 ft." + P, "next"},
         StoredLines::Notes, "first met at 14.2 ft.\r\nnext"},
        {"empty lines left at the end of a list", {"one", "two", "", "", ""}, StoredLines::Notes, "one two"},
        {"a remarks marker keeps its own line", {"-14.2", "Water struck", "at 14.2 ft", "-36", "Backfilled"},
         StoredLines::Remarks, "-14.2\r\nWater struck at 14.2 ft\r\n-36\r\nBackfilled"},
        {"own-form remarks", {"-14.2" + P, "Groundwater first met ", "at 14.2 ft." + P}, StoredLines::Remarks,
         "-14.2\r\nGroundwater first met at 14.2 ft.\r\n"},
    };
    // As the expected texts show, Notes kind joins wrapped lines with one space whether or not
    // they kept a trailing blank. Remarks kind keeps lines such as "-14.2" on a line of their own.
    for (const auto& c : cases)
        EXPECT_EQ(dataentry::joinStoredLines(c.lines, c.kind), c.text) << c.what;
}

// The shipped introduction page and a file another tool wrote: the notes read the same
// words, spaced, and their paragraphs, after the dialog's OK and in the saved file.
TEST_F(WellConDialogTest, NotesOfAnyToolKeepTheirSpacesAndParagraphsThroughOk)
{
    const std::string shipped = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_intro1.int";
    std::string foreign = readFileBytes(shipped);
    // The doubled mark is replaced first so its halves are not taken one at a time. A 6-byte
    // doubled mark becomes a blank line and a 3-byte single one becomes a line break.
    for (const char* mark : {"\xb6\r\n\xb6\r\n", "\xb6\r\n"}) {
        for (size_t at = foreign.find(mark); at != std::string::npos; at = foreign.find(mark))
            foreign.replace(at, std::string(mark).size(), std::string(mark).size() > 3 ? "\r\n\r\n" : "\r\n");
    }
    writeFileBytes(folder + "foreign.int", foreign);
    for (const std::string& file : {shipped, folder + "foreign.int"}) {
        SCOPED_TRACE(file);
        settings().DataFileKind = 5;
        ASSERT_TRUE(OpenIntroFile(file));
        const std::vector<std::string> words = noteWords();
        // Keeps an empty or wrongly read file from making the word comparisons pass trivially.
        ASSERT_NE(std::find(words.begin(), words.end(), "while"), words.end());
        {
            dataentry::frmWellCon d;
            // The memo shows the stored lines joined into flowing text, so its first 60 characters
            // run across stored line ends.
            EXPECT_EQ(d.memo()->text().substr(0, 60),
                      "Groundwater first met at 14.2 ft while drilling; 12.8 ft aft");
            EXPECT_NE(d.memo()->text().find("24 hours.\r\n\r\nWell developed by surging and bailing until"),
                      std::string::npos);
            click(&d, "Command1");
        }
        // OK rewraps the notes but keeps every word in order.
        EXPECT_EQ(noteWords(), words);
        sectiondocs().IntroTitle = "Saved";
        docstate().DataFilePath = folder + "saved.int";
        // Saving and reopening must keep the same words again.
        ASSERT_TRUE(SaveIntroFile());
        ASSERT_TRUE(OpenIntroFile(folder + "saved.int"));
        EXPECT_EQ(noteWords(), words);
        {
            dataentry::frmWellCon again;
            EXPECT_NE(again.memo()->text().find("surging and bailing until the water ran clear (about 30"),
                      std::string::npos);
        }
    }
}

} // namespace
} // namespace corvalis::test
