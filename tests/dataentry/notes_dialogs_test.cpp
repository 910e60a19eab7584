// General notes and remarks dialogs: the memo's display lines become the stored lines,
// the line limits, the margin buttons and the redraw in place.
#include "tests/dataentry/titles_fixture.h"

#include "dataentry/GenNotes.h"
#include "dataentry/Remarks.h"
#include "base/Runtime.h"
#include "boringlog/LogPageState.h"
#include "document/ReportParts.h"
#include "platform/canvas/Renderer.h"
#include "platform/memo/Memo.h"
#include "platform/memo/QtMemoMeasurer.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace corvalis::test {

using namespace corvalis::dataentry;

namespace {
const std::string P(1, Pilcrow);

// n paragraphs "line 1" .. "line n".
std::string paragraphs(int n)
{
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    return text;
}
} // namespace

TEST_F(TitleDialogTest, GenNotesJoinsStoredLinesAndUsesTheBoxWidth)
{
    openSample();
    ASSERT_EQ(logpage().NotesBoxTall, 0);
    settings().TextAdjust[4] = 2000; // wide strip: at most 9000
    frmGenNotes d;
    EXPECT_EQ(d.windowTitle(), "General Notes");
    auto* memo = child<memo::Memo>(d, "MemoBottNotes");
    EXPECT_EQ(memo->widthTwips(), 9000);
    EXPECT_EQ(memo->heightTwips(), 1215);
    EXPECT_EQ(memo->text().substr(0, 20), "Descriptions are bas");
    EXPECT_NE(memo->text().find("approximate.\r\nBlow counts"), std::string::npos);
    EXPECT_EQ(child<QLabel>(d, "lblMargin")->text(), " rt. margin");

    logpage().NotesBoxTall = 1;
    settings().TextAdjust[4] = -100;
    frmGenNotes tall;
    EXPECT_EQ(child<memo::Memo>(tall, "MemoBottNotes")->widthTwips(), 6100);
    EXPECT_EQ(child<memo::Memo>(tall, "MemoBottNotes")->heightTwips(), 2250);
}

TEST_F(TitleDialogTest, GenNotesStoresDisplayLinesWithParagraphMarks)
{
    openSample();
    addMarker();
    {
        frmGenNotes d;
        auto* memo = child<memo::Memo>(d, "MemoBottNotes");
        memo->setWidthTwips(MemoFrameTwips + 1000); // ten characters a line
        memo->setText("aaaa bbbb cccc dddd eeee\r\n\r\nlast");
        click(d, "Command1");
    }
    const BoringTables& b = bor();
    EXPECT_EQ(b.GenNotes[1], "aaaa bbbb ");
    EXPECT_EQ(b.GenNotes[2], "cccc dddd ");
    EXPECT_EQ(b.GenNotes[3], "eeee" + P);
    EXPECT_EQ(b.GenNotes[4], P);
    EXPECT_EQ(b.GenNotes[5], "last");
    EXPECT_EQ(b.GenNotes[6], "");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    const std::vector<std::string> texts = textsNamed("gennote");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "eeee"), texts.end());
    EXPECT_TRUE(ui_->messages.empty());

    // Reopened, the paragraph is one again and the empty paragraph an empty line.
    frmGenNotes again;
    EXPECT_EQ(child<memo::Memo>(again, "MemoBottNotes")->text(), "aaaa bbbb cccc dddd eeee\r\n\r\nlast");
}

TEST_F(TitleDialogTest, GenNotesBeyondTenLinesWarnsAndKeepsTen)
{
    openSample();
    frmGenNotes d;
    child<memo::Memo>(d, "MemoBottNotes")->setText(paragraphs(12));
    click(d, "Command1");
    // The ten lines kept, and what the page's notes box (the strip: five lines) holds.
    EXPECT_EQ(ui_->messages, (std::vector<std::string>{
                                 "Your general notes exceed 10 lines.  Only the first 10 lines will be saved.",
                                 "The general notes box holds 5 lines: 5 of the 10 lines of the general notes are not "
                                 "printed."}));
    EXPECT_EQ(bor().GenNotes[10], "line 10" + P);
    EXPECT_FALSE(d.isVisible());
}

// Notes typed for a header without a notes block are kept (the document has changed,
// so that closing it asks to save) and OK says that they are not printed.
TEST_F(TitleDialogTest, GenNotesWithoutANotesSlotAreKeptAndSaid)
{
    openSample();
    for (int& item : logpage().HeaderSlotItems)
        if (item == 10 || item == 11)
            item = 0;
    bor().PageLayout = "P,8.5,11,1,2,0,3,5,0,0,6,12,0,0,0,";
    settings().DataFileKind = 1;
    ui_->messages.clear();
    frmGenNotes d;
    child<memo::Memo>(d, "MemoBottNotes")->setText("changed");
    QTimer::singleShot(0, [&d] { click(d, "Command1"); });
    execDialog(d);
    EXPECT_EQ(bor().GenNotes[1], "changed");
    EXPECT_EQ(docstate().FileChanged, 1);
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_NE(ui_->messages[0].find("the general notes: no general notes block in the page's header"), std::string::npos)
        << ui_->messages[0];
}

TEST_F(TitleDialogTest, MarginButtonsAdjustTheMemoAndLastPastCancel)
{
    openSample();
    {
        frmGenNotes d;
        auto* memo = child<memo::Memo>(d, "MemoBottNotes");
        const int width = memo->widthTwips();
        click(d, "cmdAdj1");
        click(d, "cmdAdj1");
        click(d, "cmdAdj2");
        EXPECT_EQ(memo->widthTwips(), width - 50);
        EXPECT_EQ(settings().TextAdjust[4], -50);
        EXPECT_EQ(settings().TextAdjustChanged, 1);
        click(d, "Command2");
    }
    EXPECT_EQ(settings().TextAdjust[4], -50);
    EXPECT_EQ(docstate().FileChanged, 0);
    {
        frmGenNotes d;
        auto* memo = child<memo::Memo>(d, "MemoBottNotes");
        EXPECT_EQ(memo->widthTwips(), 8010 - 50);
        click(d, "Command5");
        EXPECT_EQ(memo->widthTwips(), 8010);
        EXPECT_EQ(settings().TextAdjust[4], 0);
        // A margin button alone counts as a change.
        click(d, "Command1");
    }
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(TitleDialogTest, RemarksRoundTripAndRedrawOnlyWhenChanged)
{
    openSample();
    addMarker();
    {
        frmRemarks d;
        EXPECT_EQ(d.windowTitle(), "Remarks");
        auto* memo = child<memo::Memo>(d, "MemoRemarks");
        EXPECT_EQ(memo->widthTwips(), bor().RemarksBoxWidth);
        // The sample's depth markers and remarks, no two words run together.
        EXPECT_EQ(memo->text(), "-14.2\r\nGroundwater first met at 14.2 ft while drilling; 12.8 ft after 24 hours.\r\n"
                                "-36\r\nBoring backfilled with bentonite chips.\r\n");
        EXPECT_GE(d.width() * 15, 3435);
        click(d, "Command1");
    }
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());

    {
        frmRemarks d;
        auto* memo = child<memo::Memo>(d, "MemoRemarks");
        memo->setWidthTwips(MemoFrameTwips + 1200);
        memo->setText("- 20\r\nfirst remark here\r\n\r\n  \r\n\r\n");
        click(d, "Command1");
    }
    const BoringTables& b = bor();
    ASSERT_EQ(b.RemarkLineCount, 3);
    EXPECT_EQ(b.RemarkLines[1], "- 20" + P);
    EXPECT_EQ(b.RemarkLines[2], "first remark ");
    EXPECT_EQ(b.RemarkLines[3], "here" + P);
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    const std::vector<std::string> texts = textsNamed("remarks");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "first remark "), texts.end());
}

// Remarks the column cannot hold are said at OK (how many words do not print), every
// time the dialog's OK leaves them so, and the page shows the cut.
TEST_F(TitleDialogTest, RemarksTheColumnCannotHoldAreSaidAtOk)
{
    openSample();
    for (int round = 0; round < 2; ++round) {
        ui_->messages.clear();
        frmRemarks d;
        if (round == 0)
            child<memo::Memo>(d, "MemoRemarks")->setText("-30\r\n" + paragraphs(80));
        click(d, "Command1");
        ASSERT_EQ(ui_->messages.size(), 1u) << "round " << round;
        EXPECT_NE(ui_->messages[0].find("The remarks column has no paper left above the bottom of the last page for "
                                        "the remark at 30 ft (the last "),
                  std::string::npos)
            << ui_->messages[0];
        EXPECT_NE(ui_->messages[0].find(" words): these words are not printed."), std::string::npos) << ui_->messages[0];
        const std::vector<std::string> texts = textsNamed("remarks");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().back(), '\x85') << texts.back();
    }
}

TEST_F(TitleDialogTest, RemarksOfMoreThan600LinesAreRefused)
{
    openSample();
    frmRemarks d;
    d.show();
    auto* memo = child<memo::Memo>(d, "MemoRemarks");
    memo->setText(paragraphs(605));
    EXPECT_FALSE(d.ok());
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "Your remarks exceed 600 lines.  You must reduce the number of lines by  5.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(bor().RemarkLineCount, 8);   // the sample's remarks stay

    memo->setText(paragraphs(601));
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(ui_->messages.back(), "Your remarks exceed 600 lines.  You must reduce the number of lines by  1.");

    memo->setText(paragraphs(600));
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(bor().RemarkLineCount, 600);
    EXPECT_EQ(bor().RemarkLines[600], "line 600");
    EXPECT_FALSE(d.isVisible());
}

TEST_F(TitleDialogTest, RemarksWithoutARemarksColumnStillHaveAUsableMemo)
{
    openSample();
    bor().ReportPartCount = 11; // drop the REMARKS column
    settings().DataFileKind = 1;
    bor().RemarksBoxWidth = 0;
    frmRemarks d;
    EXPECT_GT(child<memo::Memo>(d, "MemoRemarks")->widthTwips(), MemoFrameTwips + 1000);
    child<memo::Memo>(d, "MemoRemarks")->setText("kept");
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1054});
    ui_->messages.clear();
    QTimer::singleShot(0, [&d] { click(d, "Command1"); });
    execDialog(d);
    EXPECT_EQ(bor().RemarkLines[1], "kept");
    EXPECT_EQ(docstate().FileChanged, 1);
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_NE(ui_->messages[0].find("the remark before the first depth marker: no REMARKS column"), std::string::npos)
        << ui_->messages[0];
}

// Remarks typed into the memo as the program measures them, wrapped at OK and printed
// in columns of the widths users give them: every line between the column's rules, and
// a memo line a little wider than the paper gives its last words to the next line of
// its paragraph, so that no word stands alone inside a paragraph.
TEST_F(TitleDialogTest, RemarksWrappedAtOkStayInTheColumnWithoutLoneWords)
{
    memo::installQtMemoMeasurer();
    const std::string text = "-14.2\r\nGroundwater first met at 14.2 ft while drilling; 12.8 ft after 24 hours. "
                             "Heaving sands between 15 and 17 ft; drilling mud added to hold the hole open.\r\n"
                             "-36\r\nBoring backfilled with bentonite chips, hydrated in lifts, to the surface.";
    for (const char* width : {"1.1", "1.4", "2", "2.7"}) {
        SCOPED_TRACE(std::string("REMARKS ") + width + " in.");
        int part = 0;
        openSampleBoring([&part, width](BoringTables& b) {
            for (int p = 1; p <= b.ReportPartCount; ++p)
                if (UCase(b.ReportParts[p][ReportPartField::Keyword]).rfind("REM", 0) == 0)
                    part = p;
            if (part > 0)
                b.ReportParts[part][ReportPartField::Width] = width;
        });
        ASSERT_GT(part, 0);
        {
            frmRemarks d;
            child<memo::Memo>(d, "MemoRemarks")->setText(text);
            click(d, "Command1");
        }
        const double left = logpage().ColumnOriginX[static_cast<size_t>(part)];
        const double right = left + Val(width) * 600;
        int lines = 0;
        forEachDrawnObject([&](const canvas::Object& o) {
            if (o.attribute("objname") != "remarks" || o.type != canvas::ObjectType::Text || Trim(o.text).empty())
                return;
            ++lines;
            const QRectF ink = canvas::textExtent(o);
            EXPECT_GT(ink.left(), left) << o.text;
            EXPECT_LT(ink.right(), right) << o.text;
            // A line that goes on in the next one ends in the blank it was broken at.
            if (o.text.back() == ' ')
                EXPECT_NE(Trim(o.text).find(' '), std::string::npos) << "a word alone: " << o.text;
        });
        EXPECT_GE(lines, 4);
    }
}

} // namespace corvalis::test
