// The introduction page: frame and blocks, both layouts, the well-construction box,
// the map, the legend's columns and swatches, errors and batch printing.
#include "boringlog/TextNotPrinted.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Renderer.h"
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "tests/boringlog/intropage_fixture.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;
using canvas::Rect;

Rect box(double x, double y, double w, double h)
{
    // x, y: top-left corner relative to the frame origin; w, h in inches.
    return {introX(x), introY(y), introX(x + w), introY(y - h)};
}

// With no document text set, drawing the page must still restore the default font to "Arial",
// leave redraw on, clear the draw group and produce the bare frame, the four blocks, one date
// stamp and three empty texts.
TEST_F(IntroPageTest, EmptyDocumentDrawsFrameBlocksEmptyBoxMapAndLegendHeading)
{
    settings().DefaultFont = "";
    tborintrostart();
    // The streamed front() is evaluated only when the expectation fails, which is exactly when the
    // message list is not empty.
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(settings().DefaultFont, "Arial");
    EXPECT_EQ(logpage().PageSizeCode, "P");
    EXPECT_EQ(mainCanvas().pageExtentX(), 4800);
    EXPECT_EQ(mainCanvas().pageExtentY(), 6300);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
    EXPECT_TRUE(plotstate().DrawGroupName.empty());

    const auto rects = rectangles();
    // A rectangle matches when every corner lies within one canvas unit of the expected one and
    // its groupname equals the given group exactly; the page frame is matched with an empty group.
    auto has = [&](const Rect& r, const std::string& group) {
        return std::any_of(rects.begin(), rects.end(), [&](const canvas::Object* o) {
            return std::abs(o->bounds.x1 - r.x1) <= 1 && std::abs(o->bounds.y1 - r.y1) <= 1 &&
                   std::abs(o->bounds.x2 - r.x2) <= 1 && std::abs(o->bounds.y2 - r.y2) <= 1 &&
                   o->attribute("groupname") == group;
        });
    };
    // box(0, 0, 7.2, 9.6) spans 0 to 7.2 across and 0 down to -9.6, because box subtracts the
    // height from y.
    EXPECT_TRUE(has(box(0, 0, 7.2, 9.6), ""));            // frame
    EXPECT_TRUE(has(box(0.2, -0.2, 2.4, 0.75), "logo"));
    // The client block starts at -0.95, which is the logo's top -0.2 less its 0.75 height, so the
    // two blocks touch.
    EXPECT_TRUE(has(box(0.2, -0.95, 2.4, 0.75), "client"));
    EXPECT_TRUE(has(box(4.4, -0.4, 2.5, 5.7), "wellcon"));  // layout 0
    EXPECT_TRUE(has(box(0.2, -2.1, 4, 4), "introinfo"));
    // Exactly one object carries the graphicssystem group.
    EXPECT_EQ(where("groupname", "graphicssystem").size(), 1u);  // date stamp
    // Title, map title and legend heading: empty texts of the page's own groups.
    EXPECT_EQ(texts(where("groupname", "introinfo")), (std::vector<std::string>{"", "", ""}));
    // With no legend rows there are no swatches at all, not even blank ones.
    EXPECT_TRUE(swatches().empty());
    // Drawing the page leaves the current line width at 4.
    EXPECT_EQ(plotstate().CurrentLineWidth, 4);
}

// Layouts 7 and -1 expect the same places as layout 0, so every value but 1 falls back to layout
// 0.
TEST_F(IntroPageTest, LayoutsPlaceTitleBoxAndMap)
{
    SectionDocuments& d = sectiondocs();
    d.IntroTitle = "Title";
    d.IntroMapTitle = "Map";
    d.IntroLegendTitle = "Legend";
    // Positions are in inches from the frame's top-left corner; the Rects are already in canvas
    // units via box.
    struct Case {
        int layout;
        double titleX, titleY, mapTitleX, mapTitleY;
        Rect wellBox, mapFrame;
        int dividers;  // divider lines in the well-construction box
    };
    const Case cases[] = {
        {1, 0.25, -1.9, 5.65, -0.3, box(0.2, -2.05, 4, 4), box(4.45, -0.45, 2.5, 3), 1},
        {0, 2.75, -0.25, 2.2, -1.95, box(4.4, -0.4, 2.5, 5.7), box(0.2, -2.1, 4, 4), 1},
        {7, 2.75, -0.25, 2.2, -1.95, box(4.4, -0.4, 2.5, 5.7), box(0.2, -2.1, 4, 4), 1},
        {-1, 2.75, -0.25, 2.2, -1.95, box(4.4, -0.4, 2.5, 5.7), box(0.2, -2.1, 4, 4), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        d.IntroLayout = static_cast<int16_t>(c.layout);
        tborintrostart();
        EXPECT_TRUE(ui->messages.empty());
        const canvas::Object* title = textObject("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->bounds.x1, ox(c.titleX), 1);
        EXPECT_NEAR(title->bounds.y1, oy(c.titleY), 1);
        EXPECT_EQ(title->hAlign, 0);
        // The text height is stored negative; 12 pt at 600 units per inch is 12 / 72 * 600 = 100
        // units.
        EXPECT_NEAR(-title->textHeight, 12 / 72.0 * 600, 0.01);
        const canvas::Object* mapTitle = textObject("Map");
        ASSERT_NE(mapTitle, nullptr);
        EXPECT_NEAR(mapTitle->bounds.x1, ox(c.mapTitleX), 1);
        EXPECT_NEAR(mapTitle->bounds.y1, oy(c.mapTitleY), 1);
        // The map title is drawn with alignment 1, while the page title and legend heading use 0.
        EXPECT_EQ(mapTitle->hAlign, 1);
        const canvas::Object* heading = textObject("Legend");
        ASSERT_NE(heading, nullptr);
        EXPECT_NEAR(heading->bounds.x1, ox(0.2), 1);
        EXPECT_NEAR(heading->bounds.y1, oy(-6.35), 1);
        EXPECT_EQ(heading->hAlign, 0);
        // The legend heading comes out at 10 pt, which is 10 / 72 * 600 ≈ 83.33 units.
        EXPECT_NEAR(-heading->textHeight, 10 / 72.0 * 600, 0.01);  // the size the map left

        // Only rectangles and lines of the wellcon group are counted; its texts and any other
        // types are skipped.
        const auto wellcon = where("groupname", "wellcon");
        int boxes = 0, dividers = 0;
        for (const auto* o : wellcon) {
            if (o->type == ObjectType::Rectangle) {
                ++boxes;
                EXPECT_NEAR(o->bounds.x1, c.wellBox.x1, 1);
                EXPECT_NEAR(o->bounds.y1, c.wellBox.y1, 1);
                EXPECT_NEAR(o->bounds.x2, c.wellBox.x2, 1);
                EXPECT_NEAR(o->bounds.y2, c.wellBox.y2, 1);
            } else if (o->type == ObjectType::Line) {
                ++dividers;
            }
        }
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(dividers, c.dividers);
        int frames = 0;
        // The map frame must be the only rectangle in introinfo, although that group also holds
        // the texts.
        for (const auto* o : where("groupname", "introinfo"))
            if (o->type == ObjectType::Rectangle) {
                ++frames;
                EXPECT_NEAR(o->bounds.x1, c.mapFrame.x1, 1);
                EXPECT_NEAR(o->bounds.y1, c.mapFrame.y1, 1);
                EXPECT_NEAR(o->bounds.x2, c.mapFrame.x2, 1);
                EXPECT_NEAR(o->bounds.y2, c.mapFrame.y2, 1);
            }
        EXPECT_EQ(frames, 1);
    }
}

// The page title keeps to its place (the frame, or the map beside it): a title of 41
// characters is made smaller; one too long even at 6 pt is cut after whole words and
// said once.
// A report title wraps onto the lines its place holds before it is made smaller; one
// that no size holds is cut after the words that fit its last line, and said once.
TEST_F(IntroPageTest, ALongTitleWrapsShrinksThenIsCutAndSaidOnce)
{
    // Each place gives the inch bounds every title line's ink must stay within: beside the logo
    // for layout 0 and above the map for layout 1.
    SectionDocuments& d = sectiondocs();
    const struct {
        int layout;
        double left, right;     // where the place begins and ends
        double top, bottom;
    } places[] = {{0, 2.75, 7.2, 0, -0.4}, {1, 0.25, 4.4, -1.7, -2.05}};
    // The page title's text objects, top line first, and their lines joined.
    for (const auto& place : places) {
        SCOPED_TRACE(place.layout);
        d.IntroLayout = static_cast<int16_t>(place.layout);
        // The first title is 41 characters long; both titles must fit whole, wrapped or shrunk,
        // and raise no message.
        for (const std::string& title : {std::string("Phase II Environmental Site Assessment 24"),
                                         std::string("Phase II Environmental Site Assessment and Groundwater "
                                                     "Monitoring, Former Riverside Fuel Terminal")}) {
            SCOPED_TRACE(title);
            forgetTextNotPrintedTold();
            d.IntroTitle = title;
            ui->messages.clear();
            tborintrostart();
            // As above, front() is read only when the list is not empty.
            EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
            std::string joined;
            for (const canvas::Object* line : titleLines()) {
                // Joining the lines with single spaces must rebuild the title exactly, so wrapping
                // breaks only at spaces and loses no word.
                joined += (joined.empty() ? "" : " ") + line->text;
                const QRectF ink = canvas::textExtent(*line);
                // The left edge is allowed one unit of slack; the right, top and bottom edges are
                // allowed none.
                EXPECT_GE(ink.left(), ox(place.left) - 1);
                EXPECT_LE(ink.right(), ox(place.right));
                // The checks require the top and bottom to lie in the order oy gives top and
                // bottom, so a lower place has the larger y.
                EXPECT_GE(ink.top(), oy(place.top));
                EXPECT_LE(ink.bottom(), oy(place.bottom));
                // Converting back to points (units * 72 / 600), no line may fall below 6 pt,
                // allowing 1% slack.
                EXPECT_GE(-line->textHeight * 72 / 600, 6 * 0.99);
            }
            EXPECT_EQ(joined, title);
        }

        // This title fits at no size, so it must be cut; layout 0 doubles it because its place is
        // wider.
        d.IntroTitle = "Phase II Environmental Site Assessment and Remedial Investigation of the Former Kestrel Bay "
                       "Fuel Terminal, Riverside Road, including the Tank Farm, the Truck Loading Rack, the Rail Spur "
                       "and the Marine Dock, with Groundwater Monitoring of Wells MW-1 to MW-12 and Soil Gas Probes";
        // Layout 0 gives the title the width beside the logo: twice as long a title.
        if (place.layout == 0)
            d.IntroTitle += ", " + d.IntroTitle;
        // The first round must report the cut once; the second, drawn identically, must not report
        // it again.
        for (int round = 0; round < 2; ++round) {
            ui->messages.clear();
            tborintrostart();
            const std::vector<const canvas::Object*> lines = titleLines();
            ASSERT_FALSE(lines.empty());
            // The last printed line ends with the cut marker character checked here.
            EXPECT_EQ(lines.back()->text.back(), '\x85');
            for (const canvas::Object* line : lines) {
                // A cut title is drawn at the 6 pt floor on every line.
                EXPECT_NEAR(-line->textHeight * 72 / 600, 6, 0.01);
                EXPECT_LE(canvas::textExtent(*line).right(), ox(place.right));
            }
            if (round == 0) {
                // For a person to look at.
                const std::string png = testOutputFolder() + "/intro_long_title_" + std::to_string(place.layout) + ".png";
                std::string error;
                EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1700, 2200, canvas::ImageFormat::Png, &error)) << error;
                ASSERT_EQ(ui->messages.size(), 1u);
                EXPECT_NE(ui->messages[0].find("is too long for its place even at 6 pt"), std::string::npos)
                    << ui->messages[0];
                // The words left out follow those printed.
                const size_t left = ui->messages[0].rfind(": \"");
                EXPECT_NE(d.IntroTitle.find(ui->messages[0].substr(left + 3, 10)), std::string::npos) << ui->messages[0];
            } else {
                EXPECT_TRUE(ui->messages.empty()) << "said again: " << ui->messages.front();
            }
        }
    }
}

// Layout 1 puts a vertical divider at x 2.2, the middle of its 4 in box starting at 0.2, running
// the box's full height from -2.05 to -6.05; layout 0 draws a horizontal line across the 2.5 in
// box at y -3.8.
TEST_F(IntroPageTest, DividerRunsThroughTheBoxMiddleOrAcrossIt)
{
    for (int layout : {1, 0}) {
        sectiondocs().IntroLayout = static_cast<int16_t>(layout);
        tborintrostart();
        const auto lines = ofType(ObjectType::Line);
        // The first Line in the wellcon group is taken as the divider.
        const auto divider = std::find_if(lines.begin(), lines.end(),
                                          [](const auto* o) { return o->attribute("groupname") == "wellcon"; });
        ASSERT_NE(divider, lines.end());
        const Rect expected = layout == 1 ? Rect{ox(2.2), oy(-2.05), ox(2.2), oy(-6.05)}
                                          : Rect{ox(4.4), oy(-3.8), ox(6.9), oy(-3.8)};
        EXPECT_NEAR((*divider)->bounds.x1, expected.x1, 1) << layout;
        EXPECT_NEAR((*divider)->bounds.y1, expected.y1, 1) << layout;
        EXPECT_NEAR((*divider)->bounds.x2, expected.x2, 1) << layout;
        EXPECT_NEAR((*divider)->bounds.y2, expected.y2, 1) << layout;
    }
}

TEST_F(IntroPageTest, WellConstructionRowsHeadingsAndNotes)
{
    // A row whose value is "heading" is drawn as its label alone, with no ": value" text.
    wellCon("Well", "MW-1");
    wellCon("Casing", "heading");
    wellCon("Material", "PVC");
    BoringTables& b = bor();
    // The note table is read from index 1 up to the count.
    b.WellConNoteCount = 2;
    b.WellConNotes[1] = "note one";
    b.WellConNotes[2] = "note two";
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        sectiondocs().IntroLayout = static_cast<int16_t>(layout);
        tborintrostart();
        EXPECT_TRUE(ui->messages.empty());
        // The first row sits 0.1 in right of and 0.05 in below the box's top-left corner: (4.4,
        // -0.4) gives (4.5, -0.45) and (0.2, -2.05) gives (0.3, -2.15).
        const double x = layout == 0 ? 4.5 : 0.3;
        const double y = layout == 0 ? -0.45 : -2.15;
        struct Expect {
            const char* text;
            double dx, dy;
        };
        // Rows are 0.15 in apart, and a value sits 0.8 in right of its label; every row is 7 pt,
        // about 58.33 units.
        const Expect rows[] = {{"Well", 0, 0},     {": MW-1", 0.8, 0}, {"Casing", 0, -0.15},
                               {"Material", 0, -0.3}, {": PVC", 0.8, -0.3}};
        for (const Expect& e : rows) {
            const canvas::Object* t = textObject(e.text);
            ASSERT_NE(t, nullptr) << e.text;
            EXPECT_NEAR(t->bounds.x1, ox(x + e.dx), 1) << e.text;
            EXPECT_NEAR(t->bounds.y1, oy(y + e.dy), 1) << e.text;
            EXPECT_EQ(t->attribute("groupname"), "wellcon");
            EXPECT_NEAR(-t->textHeight, 7 / 72.0 * 600, 0.01);
        }
        EXPECT_EQ(textObject(": heading"), nullptr);
        // In layout 0 notes start just below the horizontal divider at -3.8; in layout 1 they
        // start just right of the vertical divider at 2.2. Successive notes are 0.1 in apart.
        const double nx = layout == 0 ? 4.5 : 2.3;
        const double ny = layout == 0 ? -3.9 : -2.2;
        EXPECT_NEAR(textObject("note one")->bounds.y1, oy(ny), 1);
        EXPECT_NEAR(textObject("note two")->bounds.y1, oy(ny - 0.1), 1);
        EXPECT_NEAR(textObject("note two")->bounds.x1, ox(nx), 1);
    }
}

// A count one past its table's capacity yields exactly one error message, yet the rest of the page
// is still drawn.
TEST_F(IntroPageTest, CountsBeyondTheTablesAreReportedAndThePageGoesOn)
{
    sectiondocs().IntroLegendTitle = "Legend";
    const struct {
        int items, notes;
    } cases[] = {{BoringTables::WellConItemCapacity + 1, 0}, {0, BoringTables::WellConNoteCapacity + 1}};
    for (const auto& c : cases) {
        ui->messages.clear();
        bor().WellConItemCount = static_cast<int16_t>(c.items);
        bor().WellConNoteCount = static_cast<int16_t>(c.notes);
        tborintrostart();
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], "Error 9 in drawintrowcon2.  Please contact Varnel");
        EXPECT_NE(textObject("Legend"), nullptr);  // the map and legend still follow
        // The four introinfo objects are the three texts and the map frame, the same set the empty
        // page draws.
        EXPECT_EQ(where("groupname", "introinfo").size(), 4u);
    }
    // A negative count draws no rows.
    ui->messages.clear();
    // Negative counts raise no message and draw no rows.
    bor().WellConItemCount = -3;
    bor().WellConNoteCount = -1;
    tborintrostart();
    EXPECT_TRUE(ui->messages.empty());
}

// Rows with an empty text are skipped and the entries are packed in row order. A column ends after
// an entry from row 10 or row 20 is drawn, so with row 10 empty, column 0 holds 11 entries. In
// "column 2 short", row 12 opens column 1 at x 0.2 + 2.3 = 2.5, and row 22 opens column 2.
TEST_F(IntroPageTest, LegendRowsFillColumnsOfTen)
{
    struct Case {
        const char* name;
        std::vector<int> rows;  // rows with a text
        std::vector<std::pair<int, int>> places;  // (column, position) of each drawn entry
    };
    const Case cases[] = {
        {"rows 3 and 7", {3, 7}, {{0, 0}, {0, 1}}},
        {"twelve rows", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {1, 0}, {1, 1}}},
        {"row 10 empty", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}}},
        // Short columns: the next column still starts level with the first row.
        {"short columns", {10, 20, 21}, {{0, 0}, {1, 0}, {2, 0}}},
        {"column 2 short", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 20, 22, 23},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {1, 0}, {1, 1}, {2, 0},
          {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting between cases keeps legend rows from one case out of the next.
        resetSectionDocuments();
        for (int r : c.rows)
            legend(r, "", "", "L" + IntText(r));
        tborintrostart();
        EXPECT_TRUE(ui->messages.empty());
        const auto sw = swatches();
        ASSERT_EQ(sw.size(), c.places.size());
        for (size_t i = 0; i < sw.size(); ++i) {
            // Each swatch is 240 by 120 units. Its text starts 0.5 in to the right and 0.1 in
            // lower, at 9 pt (75 units).
            const double x = 0.2 + 2.3 * c.places[i].first;
            const double y = -6.5 - 0.275 * c.places[i].second;
            EXPECT_NEAR(sw[i]->bounds.x1, ox(x), 1) << i;
            EXPECT_NEAR(sw[i]->bounds.y1, oy(y), 1) << i;
            EXPECT_NEAR(sw[i]->bounds.width(), 240, 1);
            EXPECT_NEAR(sw[i]->bounds.height(), 120, 1);
            EXPECT_EQ(sw[i]->attribute("groupname"), "introinfo");
            // Pairing the i-th swatch with the i-th listed row requires the swatches to come out
            // in row order.
            const canvas::Object* t = textObject("L" + IntText(c.rows[i]));
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(t->bounds.x1, ox(x + 0.5), 1);
            EXPECT_NEAR(t->bounds.y1, oy(y - 0.1), 1);
            EXPECT_NEAR(-t->textHeight, 9 / 72.0 * 600, 0.01);
        }
    }
}

// A pattern with no colour, and a pattern with a colour name the table lacks, both get the same
// Color attribute. A colour alone gives a solid fill, and "0 0 255" puts the third component in
// the top byte (255 * 65536).
TEST_F(IntroPageTest, LegendSwatchesShowThePatternOrItsColour)
{
    // The pattern bitmap is created first so the SP pattern can be found.
    fillBitmap("SP");
    legend(1, "SP", "", "plain pattern");
    legend(2, "", "0 0 255", "solid blue");
    legend(3, "SP", "255 0 0", "red pattern");
    legend(4, "SP", "nocolour", "unknown name");
    tborintrostart();
    EXPECT_TRUE(ui->messages.empty());
    const auto sw = swatches();
    ASSERT_EQ(sw.size(), 4u);
    EXPECT_EQ(sw[0]->attribute("Fill"), "SP.bmp");
    EXPECT_EQ(sw[0]->attribute("Color"), "16777215");
    EXPECT_EQ(sw[1]->attribute("Fill"), "");
    EXPECT_EQ(sw[1]->fillStyle, canvas::FillFilled);
    EXPECT_EQ(sw[1]->fillColor, 255 * 65536);
    EXPECT_EQ(sw[2]->attribute("Fill"), "SP.bmp");
    EXPECT_EQ(sw[2]->attribute("Color"), IntText(255));
    // A colour name the table lacks: the plain pattern.
    EXPECT_EQ(sw[3]->attribute("Fill"), "SP.bmp");
    EXPECT_EQ(sw[3]->attribute("Color"), "16777215");
}

TEST_F(IntroPageTest, BadColourIsReportedAndTheSwatchIsWhite)
{
    legend(1, "", "300 0 0", "too red");
    tborintrostart();
    ASSERT_EQ(ui->messages.size(), 1u);
    // rfind with position 0 tests that the message starts with the prefix; what follows it is not
    // checked.
    EXPECT_EQ(ui->messages[0].rfind("Color values must be in the range of 0 to 255: ", 0), 0u);
    ASSERT_EQ(swatches().size(), 1u);
    // A component of 300 is out of range, so the swatch falls back to white while its text is
    // still drawn.
    EXPECT_EQ(swatches()[0]->fillColor, canvas::White);
    EXPECT_NE(textObject("too red"), nullptr);
}

TEST_F(IntroPageTest, MapPictureWhenItsFileExists)
{
    // A 40 by 30 BMP is saved into the test folder so the map can be found both by a bare name and
    // by its full path.
    QImage map(40, 30, QImage::Format_RGB32);
    map.fill(Qt::green);
    ASSERT_TRUE(map.save(QString::fromStdString(folder + "site.bmp"), "BMP"));
    struct Case {
        int layout;
        std::string file;
        bool picture;
        Rect bounds;
    };
    const Case cases[] = {
        {1, "site.bmp", true, box(4.45, -0.45, 2.5, 3)},
        {0, folder + "site.bmp", true, box(0.2, -2.1, 4, 4)},
        {0, "nosuchmap.bmp", false, {}},
        {1, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        sectiondocs().IntroLayout = static_cast<int16_t>(c.layout);
        sectiondocs().IntroMapFile = c.file;
        tborintrostart();
        // A map named but not there is told, as the log's map is.
        EXPECT_EQ(ui->messages, c.file == "nosuchmap.bmp" ? std::vector<std::string>{"BMP File Not Found: nosuchmap.bmp"}
                                                          : std::vector<std::string>{});
        ui->messages.clear();
        const auto pics = ofType(ObjectType::Picture);
        ASSERT_EQ(pics.size(), c.picture ? 1u : 0u);
        if (c.picture) {
            // The picture must fill the map frame of its layout exactly, with no slack.
            EXPECT_EQ(pics[0]->bounds, c.bounds);
            EXPECT_EQ(pics[0]->attribute("groupname"), "introinfo");
        }
        // The map frame is drawn either way.
        int frames = 0;
        for (const auto* o : where("groupname", "introinfo"))
            frames += o->type == ObjectType::Rectangle;
        EXPECT_EQ(frames, 1);
    }
}

// Without BatchPrint the first draw prints nothing; with BatchPrint set and BatchNotFirst clear,
// one portrait page is rendered once and holds the title.
TEST_F(IntroPageTest, BatchPrintPrintsThePageOnceAfterItIsDrawn)
{
    print::RecordingPrintJob job;
    print::setPrintJob(&job);
    sectiondocs().IntroTitle = "Printed";
    tborintrostart();
    EXPECT_TRUE(job.pages.empty());

    docstate().BatchPrint = 1;
    docstate().BatchNotFirst = 0;
    tborintrostart();
    // The job is cleared before the ASSERT below, so an early return cannot leave the print hook
    // pointing at this local job.
    print::setPrintJob(nullptr);
    EXPECT_TRUE(ui->messages.empty());
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].orientation, print::Orientation::Portrait);
    EXPECT_EQ(job.pages[0].renders, 1);
    EXPECT_NE(job.pages[0].dump.find("Printed"), std::string::npos);
}

// With the logo file removed, exactly this message is given, and the title and client block are
// still drawn.
TEST_F(IntroPageTest, LogoErrorIsReportedByTheLogoAndThePageGoesOn)
{
    std::filesystem::remove(folder + "logo.txt");
    sectiondocs().IntroTitle = "Still here";
    tborintrostart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The logo file could not be read:\n" + folder +
                                   "logo.txt: no such file.\nThe logo is left empty until the file is mended in "
                                   "Logo/Map Set-Up.");
    EXPECT_NE(textObject("Still here"), nullptr);
    EXPECT_FALSE(where("groupname", "client").empty());
}

} // namespace
} // namespace corvalis::test
