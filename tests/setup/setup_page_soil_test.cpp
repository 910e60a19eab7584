// The soil-table set-up dialog: what it shows, the notes stored line by line as the
// editor wraps them, the ten-line limit, the margin buttons, and the redraw.
#include "document/SettingsFile.h"
#include "platform/memo/Memo.h"
#include "setup/SoilSetupDialog.h"
#include "tests/setup/setup_page_fixture.h"

namespace corvalis::test {

using setup::frmSoil;

namespace {
// The single character that ends a stored note line closing a paragraph. A line that only wraps
// carries no such mark, and neither does the line of the last paragraph, so "Note 10" and "Last
// paragraph" are stored bare.
const std::string P(1, '\xB6');
}

TEST_F(PageSetupTest, SoilLoadsTheDocument)
{
    openSample(4, tloamstart);
    // With CellEditMode at "1" the grid is expected to replace a cell's text when editing starts,
    // which replaceOnEdit confirms below.
    settings().CellEditMode = "1";
    const SectionDocuments& s = sectiondocs();
    frmSoil d;
    EXPECT_EQ(d.windowTitle(), "Soil Table Information");
    grid::SpreadGrid* g = d.grid();
    EXPECT_EQ(g->cellText(0, 2), "Parameter #'s");
    EXPECT_EQ(g->cellText(0, 10), "Title 4");
    // Grid rows 1 to 10 of column 1 mirror SoilInfo entries 1 to 10; entry 0 is never shown.
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(g->cellText(1, r), s.SoilInfo[static_cast<size_t>(r)]) << r;
    EXPECT_EQ(g->cellText(1, 1), "_crossb1.bor");
    EXPECT_EQ(g->cellFontName(1, 3), "Arial");
    EXPECT_EQ(g->cellFontName(1, 10), "Arial");
    EXPECT_TRUE(g->replaceOnEdit());
    // Stored lines joined again: a paragraph end gives a line break.
    EXPECT_EQ(d.notes()->text(), s.SoilNotes[1] + s.SoilNotes[2].substr(0, s.SoilNotes[2].size() - 1) + "\r\n" +
                                     s.SoilNotes[3].substr(0, s.SoilNotes[3].size() - 1) + "\r\n");
    // With the sample's settings the notes editor opens 6800 twips wide, the width the wrapping
    // test below relies on.
    EXPECT_EQ(d.notes()->widthTwips(), 6800);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(d.labelBox(i)->text().toStdString(), s.SoilLabels[static_cast<size_t>(i)]);
    EXPECT_EQ(d.labelBox(1)->font().family(), "Arial");
    // A dialog that has only loaded is neither modified nor marks the document changed.
    EXPECT_FALSE(d.modified());
    EXPECT_EQ(docstate().FileChanged, 0);
    // Command3 asks for help context 1070 and nothing else.
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1070});
}

TEST_F(PageSetupTest, SoilNotesBeyondTenLinesAreRefused)
{
    openSample(4, tloamstart);
    // Each case gives how many short paragraphs are typed and the message OK must raise.
    struct Case {
        int paragraphs;
        const char* message; // nullptr: accepted
    };
    // Ten lines pass; the refusal names the excess as paragraphs minus ten, so 12 paragraphs give
    // "by  2", with two spaces before the number.
    for (const Case& c : {Case{10, nullptr},
                          Case{11, "Your notes exceed 10 lines.  You must reduce the number of lines by  1."},
                          Case{12, "Your notes exceed 10 lines.  You must reduce the number of lines by  2."}}) {
        SCOPED_TRACE(c.paragraphs);
        ui_->messages.clear();
        // Filling every stored line with "old" makes an unchanged SoilNotes[1] proof that a
        // refused OK stored nothing.
        sectiondocs().SoilNotes.fill("old");
        frmSoil d;
        std::string text;
        // Each "Note i" is short enough to fit one line, so i paragraphs make exactly i lines.
        for (int i = 1; i <= c.paragraphs; ++i)
            text += (i > 1 ? "\r\n" : "") + std::string("Note ") + std::to_string(i);
        d.notes()->setText(text);
        // The grid edit shows that a refusal holds back the grid's data as well as the notes.
        d.grid()->userSetCellText(1, 6, "Edited Title");
        const std::string title = sectiondocs().SoilInfo[6];
        click(d, "Command1");
        if (c.message) {
            // A refused OK stores nothing.
            EXPECT_EQ(sectiondocs().SoilInfo[6], title);
            EXPECT_EQ(ui_->messages, std::vector<std::string>{c.message});
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(sectiondocs().SoilNotes[1], "old");
            EXPECT_TRUE(d.modified()); // kept for a later OK
        } else {
            EXPECT_TRUE(ui_->messages.empty());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(sectiondocs().SoilInfo[6], "Edited Title");
            EXPECT_EQ(sectiondocs().SoilNotes[1], "Note 1" + P);
            EXPECT_EQ(sectiondocs().SoilNotes[10], "Note 10");
        }
    }
}

TEST_F(PageSetupTest, SoilNotesAreStoredAsTheEditorWrapsThem)
{
    openSample(4, tloamstart);
    const std::string first(60, 'a');
    const std::string second(30, 'b');
    {
        frmSoil d;
        // Text area 6800 - 255 twips at 90 twips a character: 72 characters a line.
        d.notes()->setText(first + " " + second + "\r\n\r\nLast paragraph");
        click(d, "Command1");
    }
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.SoilNotes[1], first + " ");
    EXPECT_EQ(s.SoilNotes[2], second + P);
    // The empty paragraph between the two line breaks is stored as a line holding only the mark.
    EXPECT_EQ(s.SoilNotes[3], P);
    EXPECT_EQ(s.SoilNotes[4], "Last paragraph");
    EXPECT_EQ(s.SoilNotes[5], "");
    EXPECT_EQ(s.SoilNotes[10], "");
    // A new dialog joins the stored lines back into exactly the text that was typed.
    frmSoil again;
    EXPECT_EQ(again.notes()->text(), first + " " + second + "\r\n\r\nLast paragraph");

    // An empty editor stores ten empty lines.
    again.notes()->setText("");
    click(again, "Command1");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(s.SoilNotes[static_cast<size_t>(i)], "");
}

TEST_F(PageSetupTest, SoilMarginButtons)
{
    openSample(4, tloamstart);
    // An adjustment of 4000 opens the editor at 10000 twips.
    settings().TextAdjust[5] = 4000;
    {
        frmSoil d;
        EXPECT_EQ(d.notes()->widthTwips(), 10000);
        // Command5 sets the width to 6000 and zeroes the adjustment; the dialog and the document
        // are marked changed.
        click(d, "Command5");
        EXPECT_EQ(d.notes()->widthTwips(), 6000);
        EXPECT_EQ(settings().TextAdjust[5], 0);
        EXPECT_EQ(settings().TextAdjustChanged, 1);
        EXPECT_TRUE(d.modified());
        EXPECT_EQ(docstate().FileChanged, 1);
        click(d, "Command2");
    }
    // Cancel puts the margin, its changed mark and the document's mark back.
    EXPECT_EQ(settings().TextAdjust[5], 4000);
    EXPECT_EQ(settings().TextAdjustChanged, 0);
    EXPECT_EQ(docstate().FileChanged, 0);
    settings().TextAdjust[5] = 0;
    {
        frmSoil d;
        // Each cmdAdj1 click takes 50 twips off: 6800 to 6700 after two.
        click(d, "cmdAdj1");
        click(d, "cmdAdj1");
        EXPECT_EQ(d.notes()->widthTwips(), 6700);
        click(d, "Command2");
    }
    EXPECT_EQ(settings().TextAdjust[5], 0);
    EXPECT_EQ(settings().TextAdjustChanged, 0);
    EXPECT_EQ(docstate().FileChanged, 0);
    frmSoil d;
    EXPECT_EQ(d.notes()->widthTwips(), 6800);
    // 6800 - 50 - 50 + 50 = 6750: cmdAdj2 gives back what one cmdAdj1 took.
    click(d, "cmdAdj1");
    click(d, "cmdAdj1");
    click(d, "cmdAdj2");
    EXPECT_EQ(d.notes()->widthTwips(), 6750);
    // OK saves the settings when an adjustment changed.
    click(d, "Command1");
    EXPECT_EQ(settings().TextAdjustChanged, 0);
    EXPECT_TRUE(std::filesystem::exists(deviceConfigPath()));

    // Pressed far below any sensible width the editor still works and OK refuses
    // nothing but too many lines.
    frmSoil narrow;
    // Two hundred clicks would take 10000 twips off at 50 a click; the editor then wraps "ab" to
    // one character a line.
    for (int i = 0; i < 200; ++i)
        click(narrow, "cmdAdj1");
    narrow.notes()->setText("ab");
    click(narrow, "Command1");
    EXPECT_EQ(ui_->messages.size(), 0u);
    EXPECT_EQ(sectiondocs().SoilNotes[1], "a");
    EXPECT_EQ(sectiondocs().SoilNotes[2], "b");
}

TEST_F(PageSetupTest, SoilOkRedrawsOnlyAfterAChange)
{
    openSample(4, tloamstart);
    // The marker stays only while nothing is drawn again, so markerKept tells whether OK redrew.
    addMarker();
    {
        frmSoil d;
        click(d, "Command1");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(docstate().FileChanged, 0);
        EXPECT_TRUE(markerKept());
    }
    {
        frmSoil d;
        // Command4 resets the five labels to their defaults; the vector's first entry only fills
        // index 0.
        click(d, "Command4"); // Defaults
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(d.labelBox(i)->text(),
                      QString::fromLatin1(std::vector<const char*>{"", "Source:", "SAMP#", "LAB#", "GRAPHIC", "USCS"}[i]));
        // The defaults alone already mark the document changed, before OK.
        EXPECT_EQ(docstate().FileChanged, 1);
        d.grid()->userSetCellText(1, 6, "Revised Soil Table");
        click(d, "Command1");
    }
    EXPECT_EQ(sectiondocs().SoilLabels[1], "Source:");
    EXPECT_EQ(sectiondocs().SoilLabels[5], "USCS");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
    EXPECT_TRUE(drawn("Revised Soil Table"));
}

} // namespace corvalis::test
