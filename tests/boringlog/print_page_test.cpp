// Printing the main canvas's page through the recording print job.
#include "tests/boringlog/print_fixture.h"
#include "tests/support/TestSupport.h"

#include "platform/canvas/Renderer.h"
#include "platform/canvas/TextMeasure.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace corvalis::test {
namespace {

using print::Orientation;

// The widths kept from page to page place a centred or right-aligned text as measuring
// it anew does, in every font, bold and italic.
TEST_F(PrintTest, KeptTextWidthsPlaceTextsAsMeasuredOnes)
{
    // Each text below is centred or right-aligned at x 1500, so its place depends on its measured
    // width.
    ensureGuiApplication();
    canvas::Drawing d;
    d.setPageExtent(3000, 1800);
    const struct {
        const char* font;
        bool bold, italic;
        int hAlign;
    } texts[] = {{"Arial", false, false, 1}, {"Arial", true, false, 1},   {"Arial", false, true, 2},
                 {"Courier New", false, false, 1}, {"Times New Roman", true, true, 2}};
    int y = 200;
    for (const auto& t : texts) {
        d.addObject(canvas::ObjectType::Text, 1500, y, 1500, y);
        canvas::Object& o = *d.current();
        o.text = "Moisture %";
        o.fontName = t.font;
        o.bold = t.bold;
        o.italic = t.italic;
        o.hAlign = t.hAlign;
        // A negative height, as the drawing code expects for text size.
        o.textHeight = -200;
        y += 300;
    }
    auto paint = [&] {
        QImage img(600, 360, QImage::Format_RGB32);
        QPainter p(&img);
        canvas::RenderOptions options;
        options.target = QRectF(0, 0, 600, 360);
        canvas::render(d, p, options);
        return img;
    };
    // Drops the kept measures, so the first paint measures every text anew and the second paint
    // uses the widths kept from it; equal images mean equal placement.
    canvas::dropTextMeasures();
    const QImage fresh = paint();
    EXPECT_TRUE(paint() == fresh);
}

// Wider than tall prints landscape, taller than wide portrait; the 10 by 10 square is expected to
// print landscape.
TEST_F(PrintTest, OrientationFollowsTheDrawablePage)
{
    struct Case {
        float w, h;
        Orientation expected;
    };
    const Case cases[] = {{8.5f, 11, Orientation::Portrait},
                          {11, 8.5f, Orientation::Landscape},
                          {17, 11, Orientation::Landscape},
                          {11, 17, Orientation::Portrait},
                          {10, 10, Orientation::Landscape}};
    for (const Case& c : cases) {
        // Cleared for each case, so each case sees only its own page.
        job.reset();
        page(c.w, c.h);
        PrintDrawArea();
        ASSERT_EQ(job.pages.size(), 1u) << c.w << "x" << c.h;
        EXPECT_EQ(job.pages[0].orientation, c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(job.pages[0].jobSetting, 3);
        // The page is drawn in the printable area's proportions kept.
        EXPECT_EQ(job.pages[0].renders, 1);
        // Closes the job, so the next PrintDrawArea begins a new one.
        job.endPrintJob();
    }
    EXPECT_TRUE(ui->messages.empty());
}

// Only the exact printer name "Acrobat Distiller" gets the bare file title; every other name, this
// one with a lower-case first letter included, gets the "Corvalis - " prefix.
TEST_F(PrintTest, JobNameCarriesTheFileTitleAndIsBareForAcrobat)
{
    page(8.5f, 11);
    PrintDrawArea();
    job.endPrintJob();
    job.printerName = "Acrobat Distiller";
    PrintDrawArea();
    job.endPrintJob();
    job.printerName = "acrobat Distiller"; // case counts
    PrintDrawArea();
    job.endPrintJob();
    ASSERT_EQ(job.pages.size(), 3u);
    EXPECT_EQ(job.pages[0].documentName, "Corvalis - BOR1");
    EXPECT_EQ(job.pages[1].documentName, "BOR1");
    EXPECT_EQ(job.pages[2].documentName, "Corvalis - BOR1");
}

TEST_F(PrintTest, BatchGathersEveryPageIntoOneJob)
{
    page(8.5f, 11);
    for (int n = 0; n < 3; ++n) {
        // BatchNotFirst 0 opens the job; each later page adds a "page" event before its render,
        // and the job stays open after the last page.
        docstate().BatchNotFirst = n == 0 ? 0 : 1;
        if (n == 2)
            page(11, 8.5f); // a later file of another kind
        PrintDrawArea();
    }
    EXPECT_TRUE(job.jobOpen()); // the batch command ends it
    job.endPrintJob();
    EXPECT_EQ(job.events, (std::vector<std::string>{"begin", "render", "page", "render", "page", "render", "end"}));
    ASSERT_EQ(job.pages.size(), 3u);
    EXPECT_EQ(job.pages[2].orientation, Orientation::Landscape);
    for (const auto& p : job.pages)
        EXPECT_EQ(p.job, 1);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(PrintTest, PrintPicturesReplaceScreenCopiesOnlyWhileRendering)
{
    page(8.5f, 11);
    // 16777215 is white, so the pattern prints as it is; 255 shows as red and 65280 as green, the
    // red byte lowest, as the pixel checks below bear out.
    const int plain = filledRect(100, 100, 1000, 1000, "GW.bmp", "16777215");
    const int red = filledRect(1200, 100, 2100, 1000, "SP.bmp", "255");
    auto& d = mainCanvas();
    const int solidColour = d.addObject(canvas::ObjectType::Rectangle, 1200, 1200, 2100, 2100);
    d.current()->setFillStyle(canvas::FillFilled);
    d.current()->fillColor = 65280;
    d.setAttribute("Color", "65280");
    // Kept to prove that printing leaves every object as it was.
    const std::string before = canvas::dumpDrawing(d);

    PrintDrawArea();
    ASSERT_EQ(job.pages.size(), 1u);
    const auto& used = job.pages[0].fillImages;
    auto imageOf = [&](int id) {
        auto it = std::find_if(used.begin(), used.end(), [id](const auto& e) { return e.first == id; });
        return it == used.end() ? QImage() : it->second;
    };
    EXPECT_EQ(imageOf(plain).size(), QSize(150, 150));
    // The coloured copy: the pattern's white shows the colour, its black stays.
    const QImage coloured = imageOf(red);
    ASSERT_EQ(coloured.size(), QSize(150, 150));
    EXPECT_EQ(QColor(coloured.pixel(10, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(coloured.pixel(10, 10)), QColor(0, 0, 0));
    // A solid colour fill is given no picture at print time.
    EXPECT_TRUE(imageOf(solidColour).isNull()); // a solid colour fill keeps its colour
    // The printed page shows the red of the coloured fill.
    const QImage& printed = job.pages[0].image;
    bool redSeen = false;
    for (int y = 0; y < printed.height() && !redSeen; ++y)
        for (int x = 0; x < printed.width() && !redSeen; ++x)
            redSeen = QColor(printed.pixel(x, y)) == QColor(255, 0, 0);
    EXPECT_TRUE(redSeen);

    // The objects keep their screen copies.
    EXPECT_EQ(canvas::dumpDrawing(d), before);
    // The object still points at its 25 by 25 screen copy after printing.
    EXPECT_EQ(d.find(plain)->fillPicture.name.find("GW_sc.bmp") != std::string::npos, true);
    EXPECT_TRUE(d.redrawEnabled);
    EXPECT_TRUE(ui->messages.empty());
}

// A pattern gone from the fill folder, or whose file cannot be read, prints the
// missing-pattern marker, as the screen shows it, in its own colours and on a colour
// alike; every one of them is named, each once. A '/' in a name is part of it, never a
// folder (a file under such a folder is not taken for it); a fill that kept the Windows
// folder it was picked from prints its pattern from the fill folder.
TEST_F(PrintTest, MissingPatternsPrintTheMarkerAndAreEachNamed)
{
    page(8.5f, 11);
    // A file that is there but is no bitmap.
    writeFileBytes(fills + "BAD.bmp", "not a bitmap");
    std::filesystem::create_directories(fills + "#2");
    // A readable pattern under a "#2" folder, which must not be taken for the fill "#2/12
    // SAND.bmp".
    writeFileBytes(fills + "#2/12 SAND.bmp", readFileBytes(fills + "GW.bmp"));
    const int gone = filledRect(100, 100, 1000, 1000, "XX.bmp", "16777215");
    filledRect(1200, 100, 2100, 1000, "YY.bmp", "16777215");
    const int coloured = filledRect(100, 1200, 1000, 2100, "XX.bmp", "255");
    filledRect(1200, 1200, 2100, 2100, "GW.bmp", "16777215");
    const int sand = filledRect(100, 2200, 1000, 3100, "#2/12 SAND.bmp", "16777215");
    // The folder is dropped and GW.bmp is taken from the fill folder; the object's Fill attribute
    // is rewritten to the bare name.
    const int kept = filledRect(1200, 2200, 2100, 3100, "C:\\fills\\GW.bmp", "16777215");
    const int bad = filledRect(100, 3200, 1000, 4100, "BAD.bmp", "16777215");
    PrintDrawArea();
    // XX.bmp is used twice but named once. BAD.bmp is listed apart, with its full path and the
    // reason it could not be read.
    EXPECT_EQ(ui->messages, (std::vector<std::string>{
                                "Missing Fill Pattern Files: XX.bmp, YY.bmp and #2/12 SAND.bmp\r\n\r\n"
                                "These fill pattern files cannot be read; their fills show the missing-pattern "
                                "marker:\r\n" + fills + "BAD.bmp: not a bitmap."}));
    ASSERT_EQ(job.pages.size(), 1u); // printing goes on
    const auto& used = job.pages[0].fillImages;
    // The gone, coloured, folder-named and unreadable fills all print the same marker tile,
    // whatever their colour.
    for (const int id : {gone, coloured, sand, bad}) {
        auto it = std::find_if(used.begin(), used.end(), [id](const auto& e) { return e.first == id; });
        ASSERT_NE(it, used.end());
        EXPECT_EQ(it->second, missingPatternImage(canvas::PatternTileUnits)) << id;
    }
    const auto gw = std::find_if(used.begin(), used.end(), [kept](const auto& e) { return e.first == kept; });
    ASSERT_NE(gw, used.end());
    EXPECT_NE(gw->second, missingPatternImage(canvas::PatternTileUnits));
    EXPECT_EQ(mainCanvas().find(kept)->attribute("Fill"), "GW.bmp");
    EXPECT_EQ(mainCanvas().find(sand)->attribute("Fill"), "#2/12 SAND.bmp");
}

TEST_F(PrintTest, ShownNodeMarkersAreNotPrintedAndComeBackUnselected)
{
    page(8.5f, 11);
    mainCanvas().addObject(canvas::ObjectType::Rectangle, 10, 10, 500, 500);
    marker(1000, 2000, "F");
    marker(1500, 2500, "T");
    PrintDrawArea();
    ASSERT_EQ(job.pages.size(), 1u);
    // The dump of the printed page holds no marker, so markers are taken off before rendering.
    EXPECT_EQ(job.pages[0].dump.find("nodeselected"), std::string::npos);

    const auto& objs = mainCanvas().objects();
    ASSERT_EQ(objs.size(), 3u);
    // The markers come back at their old bounds, 24 units each side of their centres.
    EXPECT_EQ(objs[1].bounds, (canvas::Rect{976, 1976, 1024, 2024}));
    EXPECT_EQ(objs[2].bounds, (canvas::Rect{1476, 2476, 1524, 2524}));
    // Both come back in state "F" with fill 255, so the "T" marker loses its selection.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(objs[i].attribute("nodeselected"), "F");
        EXPECT_EQ(objs[i].fillColor, 255);
        EXPECT_FALSE(objs[i].selected);
    }
}

TEST_F(PrintTest, HiddenNodeMarkersStayHidden)
{
    page(8.5f, 11);
    marker(1000, 2000);
    canvasedit().NodesHidden = 1;
    // Once the user has hidden the markers, printing must not draw them back.
    removenodemarkers(); // the user hid them
    PrintDrawArea();
    EXPECT_EQ(mainCanvas().count(), 0);
    // The hidden marker is still counted, so drawnodemarkers can restore it.
    EXPECT_EQ(plotstate().SavedNodeCount, 1);
    drawnodemarkers(); // shown again later, at the same place
    ASSERT_EQ(mainCanvas().count(), 1);
    EXPECT_EQ(mainCanvas().objects()[0].bounds, (canvas::Rect{976, 1976, 1024, 2024}));
}

TEST_F(PrintTest, DeletedAndDraggedOffObjectsAreRemovedBeforePrinting)
{
    page(8.5f, 11);
    auto& d = mainCanvas();
    d.setPageExtent(4800, 6300);
    struct Case {
        int x, y;
        bool stays;
    };
    // With a page of 4800 by 6300, x from -1499 to 6300 is kept while -1500 and 6301 are removed;
    // y 7800 and -1499 are kept and 8000 is removed.
    const Case cases[] = {{-2000, -2000, false}, {-1500, 100, false}, {6301, 100, false}, {100, 8000, false},
                          {-1499, 100, true},    {6300, 100, true},   {100, 7800, true},  {100, -1499, true}};
    for (const Case& c : cases) {
        d.addObject(canvas::ObjectType::Rectangle, c.x, c.y, c.x + 10, c.y + 10);
        d.setAttribute("Change", "T");
        d.setSelected(true);
    }
    // Four undo records, so the clearing done by printing can be seen.
    d.undo.records.assign(4, canvas::UndoRecord{});
    PrintDrawArea();
    std::vector<canvas::Point> left;
    for (const auto& o : d.objects()) {
        left.push_back({o.bounds.x1, o.bounds.y1});
        // Printing clears the Change mark and the selection of every object kept.
        EXPECT_EQ(o.attribute("Change"), "");
        EXPECT_FALSE(o.selected);
    }
    std::vector<canvas::Point> expected;
    for (const Case& c : cases)
        if (c.stays)
            expected.push_back({c.x, c.y});
    EXPECT_EQ(left, expected);
    EXPECT_EQ(d.undo.UndoCount(), 0);
    ASSERT_EQ(job.pages.size(), 1u);
    // The object removed at -2000 is not in the printed page.
    EXPECT_EQ(job.pages[0].dump.find("-2000"), std::string::npos);
}

TEST_F(PrintTest, NoPrinterIsToldAndTheCanvasComesBack)
{
    page(8.5f, 11);
    marker(1000, 2000);
    // With no printer, the user gets the no-printer message, the removed marker is drawn back,
    // redraw is on again and no job is left open.
    job.noPrinter = true;
    PrintDrawArea();
    EXPECT_EQ(ui->messages, (std::vector<std::string>{NoPrinterMessage}));
    EXPECT_EQ(mainCanvas().count(), 1); // the marker is back
    EXPECT_TRUE(mainCanvas().redrawEnabled);
    EXPECT_FALSE(job.jobOpen());

    // The Print command's steps pass the error on to its own handler, canvas restored.
    try {
        printCanvasPage(true);
        ADD_FAILURE() << "no error raised";
    } catch (const CorvalisError& e) {
        EXPECT_EQ(e.number(), print::ErrNoPrinter);
    }
    EXPECT_EQ(mainCanvas().count(), 1);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
}

TEST_F(PrintTest, OtherErrorsAreReportedAndMarkersAreNotLost)
{
    struct FailingJob : print::RecordingPrintJob {
        // Every render raises ErrInvalidCall, reported with its number 5, as the expected message
        // shows.
        void renderPage(const canvas::Drawing&, const canvas::RenderOptions&) override { raiseError(ErrInvalidCall); }
    } failing;
    print::setPrintJob(&failing);
    page(8.5f, 11);
    marker(1000, 2000, "T");
    PrintDrawArea();
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Error 5 in PrintDrawArea.  Please contact Varnel"}));
    ASSERT_EQ(mainCanvas().count(), 1);
    // The marker placed as "T" comes back as "F", as after a print that succeeds.
    EXPECT_EQ(mainCanvas().objects()[0].attribute("nodeselected"), "F");
    EXPECT_TRUE(mainCanvas().redrawEnabled);
}

TEST_F(PrintTest, LaterPageWithoutAnOpenJobBeginsOne)
{
    page(8.5f, 11);
    // A later batch page with no job open begins a new job and adds no "page" event.
    docstate().BatchNotFirst = 1;
    PrintDrawArea();
    EXPECT_EQ(job.events, (std::vector<std::string>{"begin", "render"}));
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(PrintTest, DefaultJobIsTheRecordingOne)
{
    // With no job installed, printJob returns the default one.
    print::setPrintJob(nullptr);
    EXPECT_EQ(&print::printJob(), static_cast<print::PrintJob*>(&print::defaultPrintJob()));
    // Error 482 maps to the no-printer message; any other number gets the general text with the
    // number and the command name.
    EXPECT_EQ(printErrorMessage(482, "mnuPrint"), NoPrinterMessage);
    EXPECT_EQ(printErrorMessage(62, "mnuPrint"), "Error 62 in mnuPrint.  Please contact Varnel");
}

} // namespace
} // namespace corvalis::test
