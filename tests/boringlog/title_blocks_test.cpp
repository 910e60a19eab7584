// The title blocks: log title and page label, date stamp, logos, site map, client styles, boring information, notes.
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/TitleBlocks.h"
#include "platform/canvas/TextChars.h"
#include "tests/boringlog/logpage_fixture.h"

#include <QImage>

namespace corvalis::test {
namespace {

// What the page says of a logo file that is not there.
std::string missingLogoMessage(const std::string& path)
{
    return "The logo file could not be read:\n" + path +
           ": no such file.\nThe logo is left empty until the file is mended in Logo/Map Set-Up.";
}

// Blocks drawn at a slot corner at paper (1, 10): canvas (450, 600).
class TitleTest : public LogPageTest {
protected:
    static constexpr int X = 450;
    static constexpr int Y = 600;

    void SetUp() override
    {
        LogPageTest::SetUp();
        NewDrawing();
        logpage().PageSizeCode = "P";
        logpage().PageNumberText = "1,1";
        auto& g = bor().GenLabels;
        g[2] = "Check Print";
        g[3] = "Log of Boring";
        g[4] = "Page";
        g[5] = "of";
        g[6] = "1";
        bor().BoringName = "B-1";
        corner();
    }
    static void corner()
    {
        SH(1);
        SV(1);
        ZXY(X, Y);
        ZC();
    }
    static const canvas::Object& only(const std::string& objname)
    {
        const auto found = where("objname", objname);
        EXPECT_EQ(found.size(), 1u) << objname;
        static canvas::Object none;
        return found.empty() ? none : *found.front();
    }
    static std::vector<canvas::Rect> oneBox(int x2, int y2) { return {canvas::Rect{X, Y, x2, y2}}; }
    static std::vector<canvas::Rect> boxes()
    {
        std::vector<canvas::Rect> out;
        for (const auto* o : ofType(canvas::ObjectType::Rectangle))
            out.push_back(o->bounds);
        return out;
    }
    void logo(const std::vector<std::string>& lines) const
    {
        std::string bytes;
        for (const auto& l : lines)
            bytes += l + "\r\n";
        writeProgramFile("LOGO.TXT", bytes);  // found without regard to case
    }
    void bitmap(const std::string& name) const
    {
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(QString::fromStdString(folder + name), "BMP");
    }
};

TEST_F(TitleTest, LogTitleAndPageLabel)
{
    drawlogtitle(0, 0);
    EXPECT_EQ(boxes(), oneBox(X + 2880, Y + 450));
    const canvas::Object& title = only("logtitle");
    EXPECT_EQ(title.text, "Log of Boring B-1");
    EXPECT_EQ(title.bounds.x1, X + 1440);
    EXPECT_EQ(title.bounds.y1, Y + 180);
    EXPECT_EQ(title.hAlign, 1);
    EXPECT_NEAR(title.textHeight, -13 / 72.0 * 600, 0.01);
    EXPECT_EQ(title.attribute("groupname"), "genlabel");
    const canvas::Object& label = only("logpage");
    EXPECT_EQ(label.text, "(Page 1 of 1)");
    EXPECT_EQ(label.bounds.x1, X + 2280);
    EXPECT_EQ(label.bounds.y1, Y + 360);
    EXPECT_NEAR(label.textHeight, -9 / 72.0 * 600, 0.01);
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
    EXPECT_TRUE(plotstate().DrawObjName.empty());
}

TEST_F(TitleTest, PageLabelTexts)
{
    logpage().PageNumberText = "2,5";
    EXPECT_EQ(pageLabelText(), "(Page 2 of 5)");
    bor().GenLabels[4] = "Sheet";
    bor().GenLabels[5] = "/";
    EXPECT_EQ(pageLabelText(), "(Sheet 2 / 5)");
    bor().GenLabels[6] = "0";
    EXPECT_EQ(pageLabelText(), "");
    // Flag 0: the label object exists with an empty text.
    drawlogtitle(1, 0);
    EXPECT_EQ(only("logpage").text, "");
}

TEST_F(TitleTest, TabloidOffsetWidensTheBox)
{
    drawlogtitle(1, 0.1f);
    EXPECT_EQ(boxes(), oneBox(X + 1560, Y + 450));
    EXPECT_EQ(only("logtitle").bounds.x1, X + 780);
    EXPECT_EQ(only("logpage").bounds.x1, X + 780 + 420);
    EXPECT_NEAR(only("logtitle").textHeight, -100, 0.01);
}

TEST_F(TitleTest, DateStamp)
{
    settings().DateFileLabel = "3";
    docstate().DataFilePath = "C:\\data\\b1.bor";
    drawdatestamp(0);
    const canvas::Object& stamp = only("datefile");
    EXPECT_EQ(stamp.text, "12-14-2026  C:\\data\\b1.bor");
    EXPECT_EQ(stamp.angle, 90);
    EXPECT_EQ(stamp.bounds.x1, 228);  // just left of the frame's lower left corner
    EXPECT_EQ(stamp.bounds.y1, 5970);
    EXPECT_NEAR(stamp.textHeight, -50, 0.01);
    EXPECT_EQ(stamp.attribute("groupname"), "graphicssystem");
    EXPECT_EQ(plotstate().CurrentTextAngle, 0);

    settings().DateFileLabel = "1";
    drawdatestamp(1);
    EXPECT_EQ(only("datefile").text, "12-14-2026");

    resetCanvases();
    drawdatestamp(1);  // no stamp to update: nothing drawn
    EXPECT_EQ(mainCanvas().count(), 0);

    logpage().PageSizeCode = "L";
    plotstate().PageWidth = 11;
    plotstate().PageHeight = 8.5f;
    NewDrawing();
    settings().DateFileLabel = "2";
    drawdatestamp(0);
    const canvas::Object& flat = only("datefile");
    EXPECT_EQ(flat.text, "C:\\data\\b1.bor");
    EXPECT_EQ(flat.angle, 0);
    EXPECT_EQ(flat.bounds.x1, 270 + 60);
    EXPECT_EQ(flat.bounds.y1, 270 + 4302);

    // A name of Windows-1252 letters held by the system in UTF-8 reads as it is named.
    docstate().DataFilePath = "/data/caf\xC3\xA9.bor";
    drawdatestamp(1);
    EXPECT_EQ(only("datefile").text, "/data/caf\xE9.bor");
    // A letter Windows-1252 lacks is kept as the page's text keeps it, and drawn as itself.
    docstate().DataFilePath = "/data/\xC5\x81\xC3\xB3""d\xC5\xBA.bor";
    drawdatestamp(1);
    EXPECT_EQ(only("datefile").text, "/data/\\U+0141\xF3""d\\U+017A.bor");
    EXPECT_EQ(canvas::drawnText(only("datefile").text), QString::fromUtf8("/data/Łódź.bor"));
}

TEST_F(TitleTest, TextLogo)
{
    logo({"Cedar Ridge", "", "Environmental", "0", "", "4", "30", ""});
    drawlogo(1);
    EXPECT_EQ(boxes(), oneBox(X + 1440, Y + 450));
    const auto logoTexts = where("groupname", "logo");
    ASSERT_EQ(logoTexts.size(), 4u);  // the box and three lines
    const double heights[] = {-50, -200, -8 / 72.0 * 600};  // limited to 6..24 pt; blank gives 8
    const int ys[] = {Y + 165, Y + 255, Y + 345};            // a blank line 2 moves line 1 down
    for (int i = 0; i < 3; ++i) {
        const canvas::Object& t = *logoTexts[static_cast<size_t>(i) + 1];
        EXPECT_NEAR(t.textHeight, heights[i], 0.01) << i;
        EXPECT_EQ(t.bounds.x1, X + 720);
        EXPECT_EQ(t.bounds.y1, ys[i]);
    }
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(TitleTest, ShortLogoFileTakesDefaults)
{
    logo({"One", "Two"});
    drawlogo(2);
    EXPECT_EQ(boxes(), oneBox(X + 1440, Y + 900));
    EXPECT_NEAR(textObject("One")->textHeight, -11 / 72.0 * 600, 0.01);
    EXPECT_EQ(textObject("One")->bounds.y1, Y + 135);
    EXPECT_EQ(textObject("Two")->bounds.y1, Y + 225);
    EXPECT_EQ(logpage().UseGraphicLogo, 0);
}

TEST_F(TitleTest, PictureLogo)
{
    bitmap("mark.bmp");
    logo({"", "", "", "1", "mark.bmp", "11", "11", "8"});
    drawlogo(2);
    const auto pictures = ofType(canvas::ObjectType::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->bounds, (canvas::Rect{X + 15, Y + 30, X + 15 + 1410, Y + 30 + 840}));
    EXPECT_EQ(pictures[0]->attribute("groupname"), "logo");

    resetCanvases();
    logo({"", "", "", "1", "site.jpg", "11", "11", "8"});
    drawlogo(1);
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Unsupported Logo File Format: site.jpg"});
    EXPECT_EQ(mainCanvas().count(), 1);  // the empty box
}

// A build reads the logo file once for all its pages; the next build reads it again.
TEST_F(TitleTest, LogoFileReadOncePerBuild)
{
    const auto logoLines = [] {
        std::vector<std::string> out;
        for (const std::string& t : texts(where("groupname", "logo")))
            if (!t.empty())
                out.push_back(t);
        return out;
    };
    logo({"First", "", "", "0"});
    {
        const LogBuildScope build;
        drawlogo(1);
        logo({"Second", "", "", "0"});
        drawlogo(1);
        EXPECT_EQ(logoLines(), (std::vector<std::string>{"First", "First"}));
    }
    resetCanvases();
    drawlogo(1);
    EXPECT_EQ(logoLines(), std::vector<std::string>{"Second"});

    // A missing file is looked for again on the next page.
    resetCanvases();
    std::filesystem::remove(folder + "LOGO.TXT");
    const LogBuildScope build;
    drawlogo(1);
    logo({"Third", "", "", "0"});
    drawlogo(1);
    EXPECT_EQ(logoLines(), std::vector<std::string>{"Third"});
    EXPECT_EQ(ui->messages, std::vector<std::string>{missingLogoMessage(folder + "logo.txt")});
}

TEST_F(TitleTest, MissingLogoFileIsReported)
{
    drawlogo(1);
    EXPECT_EQ(ui->messages, std::vector<std::string>{missingLogoMessage(folder + "logo.txt")});
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
    // Said once, not again on every page, until the file changes.
    drawlogo(1);
    EXPECT_EQ(ui->messages.size(), 1u);
}

TEST_F(TitleTest, SiteMap)
{
    drawmap();  // no map file: nothing
    EXPECT_EQ(mainCanvas().count(), 0);
    bitmap("site.bmp");
    bor().MapFile = "site.bmp";
    logpage().TitleOffsetX = 0.1f;
    drawmap();
    const auto pictures = ofType(canvas::ObjectType::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->bounds, (canvas::Rect{X + 90, Y + 30, X + 90 + 1380, Y + 30 + 840}));
}

TEST_F(TitleTest, ClientStyles)
{
    auto& b = bor();
    for (int i = 1; i <= 5; ++i)
        b.ClientLines[static_cast<size_t>(i)] = "Line " + std::to_string(i);
    struct Case {
        int style;
        std::vector<int> rules;  // y below the top, canvas units
        std::vector<int> lines;  // y of lines 1..5 below the top
    };
    const Case cases[] = {
        {0, {}, {69, 147, 225, 303, 381}},
        {1, {}, {69, 147, 225, 303, 381}},
        {2, {354}, {60, 138, 216, 294, 402}},
        {3, {258, 354}, {51, 129, 207, 306, 402}},
        {4, {270}, {51, 129, 207, 315, 393}},
        {9, {}, {69, 147, 225, 303, 381}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        resetCanvases();
        corner();
        b.ClientStyle = static_cast<int16_t>(c.style);
        drawclient(0);
        std::vector<int> rules;
        for (const auto* o : ofType(canvas::ObjectType::Line))
            rules.push_back(o->bounds.y1 - Y);
        EXPECT_EQ(rules, c.rules);
        for (int i = 1; i <= 5; ++i) {
            const canvas::Object* t = textObject("Line " + std::to_string(i));
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->bounds.y1 - Y, c.lines[static_cast<size_t>(i - 1)]) << i;
            EXPECT_EQ(t->bounds.x1, X + 720);
            EXPECT_EQ(t->attribute("objname"), "client");
        }
    }
    EXPECT_NEAR(logpage().ColumnOriginX[32], X, 0.01);
    EXPECT_NEAR(logpage().ColumnOriginY[32], Y, 0.01);
}

TEST_F(TitleTest, ClientRedrawnInPlace)
{
    bor().ClientLines[1] = "Old name";
    drawclient(0);
    ZXY(3000, 4000);  // the pen is elsewhere when the client dialog redraws
    ZC();
    bor().ClientLines[1] = "New name";
    drawclient(32);
    EXPECT_EQ(textObject("Old name"), nullptr);
    ASSERT_NE(textObject("New name"), nullptr);
    EXPECT_EQ(textObject("New name")->bounds.x1, X + 720);
    EXPECT_EQ(boxes(), oneBox(X + 1440, Y + 450));
}

TEST_F(TitleTest, BoringInformationRows)
{
    auto& t = bor().BoringInfoTable;
    t[1] = {"", "Project", "Fuel Terminal"};
    t[2] = {"", "Drilling", "heading"};
    t[3] = {"", "Logged By", ""};
    t[4] = {"", "", ""};
    t[11] = {"", "Northing", "1254"};
    drawborinfo(0, 1);
    EXPECT_EQ(boxes(), oneBox(X + 1440, Y + 450));
    const auto rows = texts(where("objname", "binfo"));
    EXPECT_EQ(rows, (std::vector<std::string>{"Project", ": Fuel Terminal", "Drilling", "", "Logged By", ": ", "", "",
                                              "", ""}));
    const canvas::Object* value = textObject(": Fuel Terminal");
    EXPECT_EQ(value->bounds.x1, X + 60 + 600);
    EXPECT_EQ(value->bounds.y1, Y + 57);
    EXPECT_EQ(textObject("Logged By")->bounds.y1, Y + 57 + 168);

    resetCanvases();
    corner();
    drawborinfo(1, 0);
    EXPECT_EQ(boxes(), oneBox(X + 1440, Y + 900));
    EXPECT_EQ(textObject("Northing")->bounds.y1, Y + 72);
    EXPECT_EQ(texts(where("objname", "binfo")).size(), 20u);

    resetCanvases();
    corner();
    drawlongborinfo();
    EXPECT_EQ(boxes(), oneBox(X + 2880, Y + 450));
    EXPECT_EQ(texts(where("objname", "binfo")).size(), 20u);

    resetCanvases();
    corner();
    drawborinfo(3, 0);  // there is no fourth grid
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Error 9 in drawborinfo.  Please contact Varnel"});
}

TEST_F(TitleTest, TitleWithBoringInformation)
{
    bor().BoringInfoTable[6] = {"", "Sixth", "6"};
    bor().BoringInfoTable[7] = {"", "Seventh", "7"};
    drawlogplusinfo(0);
    EXPECT_EQ(boxes(), oneBox(X + 1440, Y + 900));
    EXPECT_EQ(only("logtitle").bounds.y1, Y + 150);
    EXPECT_NEAR(only("logtitle").textHeight, -100, 0.01);
    EXPECT_EQ(only("logpage").bounds.x1, X + 1080);
    EXPECT_EQ(textObject("Sixth")->bounds.y1, Y + 402 + 5 * 84);
    EXPECT_EQ(textObject("Seventh"), nullptr);
    EXPECT_EQ(texts(where("objname", "binfo")).size(), 12u);
    // Box, title, page label, then the unnamed rule under the title, then the rows.
    const auto& objects = all();
    ASSERT_GE(objects.size(), 4u);
    EXPECT_EQ(objects[1].attribute("objname"), "logtitle");
    EXPECT_EQ(objects[2].attribute("objname"), "logpage");
    EXPECT_EQ(objects[3].type, canvas::ObjectType::Line);
    EXPECT_EQ(objects[3].attribute("objname"), "");
    EXPECT_EQ(objects[3].bounds.y1, Y + 330);

    resetCanvases();
    corner();
    drawlogplusinfo(1);
    EXPECT_EQ(mainCanvas().count(), 12);
}

TEST_F(TitleTest, GeneralNotes)
{
    auto& n = bor().GenNotes;
    n[1] = std::string("First note") + Pilcrow;
    n[2] = std::string("Before") + Pilcrow + "after";
    n[6] = "Sixth";
    logpage().NotesBoxTall = 0;
    drawbottnotes(0);
    EXPECT_EQ(boxes(), oneBox(X + 2880, Y + 450));
    EXPECT_NE(textObject("First note"), nullptr);
    EXPECT_NE(textObject("Before"), nullptr);
    EXPECT_EQ(textObject("Sixth"), nullptr);  // one column in the box
    EXPECT_EQ(textObject("Before")->bounds.y1, Y + 72 + 78);
    EXPECT_EQ(textObject("Before")->bounds.x1, X + 30);

    resetCanvases();
    corner();
    logpage().NotesBoxTall = 1;
    drawbottnotes(0);
    EXPECT_TRUE(boxes().empty());
    // Notes 1 to 5, then 6 to 10.
    EXPECT_EQ(texts(where("objname", "gennote")),
              (std::vector<std::string>{"First note", "Before", "", "", "", "Sixth", "", "", "", ""}));
    ASSERT_NE(textObject("Sixth"), nullptr);
    EXPECT_EQ(textObject("Sixth")->bounds.x1, X + 2205);
    EXPECT_EQ(textObject("First note")->bounds.x1, X + 45);

    n[6] = "Changed";
    ZXY(100, 100);
    drawbottnotes(31);
    EXPECT_EQ(textObject("Sixth"), nullptr);
    EXPECT_EQ(textObject("Changed")->bounds.x1, X + 2205);
}

// Notes stored for a wider memo than the box are wrapped again to the box, never cut
// inside a word; where the box's lines cannot hold them the last line ends in the cut
// mark after whole words and the message says how many lines are left out.
TEST_F(TitleTest, GeneralNotesTooWideForTheBoxAreWrapped)
{
    auto& n = bor().GenNotes;
    n[1] = "Stratification lines are approximate; in situ the transition between soil types may be gradual "
           "and water levels may vary with the season. ";
    n[2] = std::string("Elevations from the site survey of March 2024.") + Pilcrow;
    logpage().NotesBoxTall = 1;   // two columns of five lines, 3.5 in each
    drawbottnotes(0);
    const std::vector<std::string> lines = texts(where("objname", "gennote"));
    std::string joined;
    for (const std::string& line : lines) {
        // Clear of the second column, which starts 3.6 in to the right.
        EXPECT_LT(columns::textWidth(RTrim(line), 7), 3.6f - 0.02f) << line;
        joined += line;
    }
    EXPECT_EQ(joined, n[1] + "Elevations from the site survey of March 2024.");
    EXPECT_EQ(logpage().TextNotPrinted[static_cast<size_t>(PageText::GeneralNotes)], "");

    // One long paragraph in the one-column box: five lines, the fifth ending in the
    // cut mark after its last whole word.
    resetCanvases();
    corner();
    std::string paragraph;
    for (int k = 1; k <= 12; ++k)
        paragraph += "Note " + std::to_string(k) + " on sampling depths measured from ground level. ";
    n = {};
    n[1] = paragraph + Pilcrow;
    logpage().NotesBoxTall = 0;
    drawbottnotes(0);
    const std::vector<std::string> box = texts(where("objname", "gennote"));
    ASSERT_EQ(box.size(), 5u);
    EXPECT_EQ(box[4].back(), '\x85');
    EXPECT_NE(box[4][box[4].size() - 2], ' ');
    std::string printed;
    for (const std::string& line : box)
        printed += line;
    printed.pop_back();
    EXPECT_EQ(paragraph.rfind(printed, 0), 0u) << printed;   // the words in order, none cut inside
    EXPECT_EQ(paragraph[printed.size()], ' ');
    const std::string said = logpage().TextNotPrinted[static_cast<size_t>(PageText::GeneralNotes)];
    EXPECT_EQ(said.rfind("The general notes box holds 5 lines: ", 0), 0u) << said;
}

// A boring name too long for the title's box: smaller down to 6 pt, then cut after the
// words that fit with the cut mark after them; the words left out are named.
TEST_F(TitleTest, LongTitleShrinksThenIsCutAndSaid)
{
    bor().BoringName = "B-1 (MW-12A) North Embankment Replacement";
    logpage().HeaderHeight = 1.5f;
    logpage().ColumnOriginY[LogPageState::FrameSlot] = Y;
    struct Case {
        int style;
        float boxWidth;
        bool cut;
    };
    for (const Case c : {Case{0, 4.8f, false}, Case{1, 2.4f, true}}) {
        SCOPED_TRACE(c.style);
        resetCanvases();
        corner();
        logpage().TextNotPrinted = {};
        drawlogtitle(c.style, 0);
        const canvas::Object& title = only("logtitle");
        const float pt = static_cast<float>(-title.textHeight / 600 * 72);
        EXPECT_LT(pt, c.style == 0 ? 13.0f : 12.0f);
        EXPECT_GE(pt, columns::LegiblePt - 0.01f);
        EXPECT_LE(columns::textWidth(title.text, pt), c.boxWidth - 0.1f) << title.text;
        const std::string said = logpage().TextNotPrinted[static_cast<size_t>(PageText::Titles)];
        if (!c.cut) {
            EXPECT_EQ(title.text, logTitleText());
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_EQ(title.text, "Log of Boring B-1 (MW-12A) North Embankment\x85");
        EXPECT_EQ(said, "The log title \"Log of Boring B-1 (MW-12A) North Embankment Replacement\" is too long for its "
                        "box in the header even at 6 pt: \"Replacement\" is not printed there.");
    }
}

TEST_F(TitleTest, DraftLabel)
{
    logpage().ColumnOriginX[33] = 270;
    logpage().ColumnOriginY[33] = 270;
    bor().GenLabels[1] = "0";
    drawdraftlabel(0);
    const canvas::Object& label = only("draftlabel");
    EXPECT_EQ(label.text, "");  // made anyway so that a later update can fill it
    EXPECT_EQ(label.angle, 45);
    EXPECT_EQ(label.bounds.x1, 270 + 1800);
    EXPECT_EQ(label.bounds.y1, 270 + 1500);
    EXPECT_NEAR(label.textHeight, -32 / 72.0 * 600, 0.01);
    bor().GenLabels[1] = "1";
    drawdraftlabel(1);
    EXPECT_EQ(only("draftlabel").text, "Check Print");
    EXPECT_EQ(mainCanvas().count(), 1);
}

} // namespace
} // namespace corvalis::test
