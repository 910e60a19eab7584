// Fill commands: vertex lists, boxes, grey shades, stacking, missing and coloured patterns, triangles, pictures.
#include "plot_fixture.h"

#include "base/Runtime.h"
#include "document/DocumentState.h"
#include "drawing/LineCommands.h"
#include "drawing/PolygonCommands.h"
#include "drawing/StackedFills.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/Renderer.h"

#include <optional>

namespace corvalis::test {
namespace {

// Fixture for the fill-command tests. Each test starts with GW_sc.bmp and f0_sc.bmp present in the
// fill folder, so a fill naming GW_sc.bmp, or falling back to the solid pattern, finds a file.
class FillCommandsTest : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        writeBitmap(settings().FillFolder + "f0_sc.bmp");
        writeBitmap(settings().FillFolder + "GW_sc.bmp");
    }
    // Returns a copy of the object's points so a test can compare them with a vector literal in
    // one EXPECT_EQ.
    static std::vector<canvas::Point> pts(const canvas::Object& o) { return o.points; }
};

TEST_F(FillCommandsTest, ClosingVertexIsDroppedAndThePointReturnsToTheFirst)
{
    at(600, 3000);
    fillstate().CurrentFill = "GW_sc.bmp";
    PR(1);
    PU(1);
    PL(1);
    // PD comes back to 600,3000, the first vertex, so that closing vertex is dropped and the
    // polygon keeps four points.
    PD(1);
    PF();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(pts(object(0)), (std::vector<canvas::Point>{{600, 3000}, {1200, 3000}, {1200, 2400}, {600, 2400}}));
    // The canvas shows the screen copy GW_sc.bmp, while the Fill attribute keeps the print name
    // GW.bmp and the colour is white.
    EXPECT_EQ(objects()[0],
              "1 Polygon 600,2400,1200,3000 pts 600,3000 1200,3000 1200,2400 600,2400 line 0/4/0 "
              "fill pattern \"GW_sc.bmp\" {Color=16777215; Fill=GW.bmp}");
    // After PF the current point is the list's first vertex and the list is empty, ready for the
    // next shape.
    EXPECT_EQ(plotstate().CurX, 600);
    EXPECT_EQ(plotstate().CurY, 3000);
    EXPECT_TRUE(plotstate().Vertices.empty());
}

TEST_F(FillCommandsTest, TidyDropsDoubledVertices)
{
    // Each case gives the vertex list before tidypolygon and the list it must leave. A single
    // vertex tidies to nothing.
    struct Case {
        const char* name;
        std::vector<Vertex> in;
        std::vector<Vertex> out;
    };
    const std::vector<Case> cases = {
        {"closing", {{0, 0}, {9, 0}, {9, 9}, {0, 0}}, {{0, 0}, {9, 0}, {9, 9}}},
        {"doubled first", {{0, 0}, {0, 0}, {9, 0}, {9, 9}}, {{0, 0}, {9, 0}, {9, 9}}},
        {"third equals fourth", {{0, 0}, {9, 0}, {9, 9}, {9, 9}, {5, 5}}, {{0, 0}, {9, 0}, {9, 9}, {9, 9}}},
        {"one vertex", {{4, 4}}, {}},
        {"nothing doubled", {{0, 0}, {9, 0}, {9, 9}}, {{0, 0}, {9, 0}, {9, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plotstate().Vertices = c.in;
        tidypolygon();
        EXPECT_EQ(plotstate().Vertices, c.out);
    }
    // An empty list is refused with CorvalisError, unlike a one-vertex list, which just comes back
    // empty.
    plotstate().Vertices.clear();
    EXPECT_THROW(tidypolygon(), CorvalisError);
}

TEST_F(FillCommandsTest, PtoToTheCurrentPointFirstIsNotDoubled)
{
    Z(1, 1);
    PTO(0, 0);
    PTO(1, 0);
    PTO(1, 1);
    PTO(0, 1);
    PFC(255);
    // Four PTO calls give exactly four points. A first PTO that lands on the current point does
    // not add a second copy of it.
    EXPECT_EQ(pts(object(0)).size(), 4u);
}

TEST_F(FillCommandsTest, AnEmptyListDrawsNothingAndTheListHasNoFixedSize)
{
    at(600, 3000);
    PF();
    PFW();
    PFC(0);
    PFPC(0);
    PFS(0.5f);
    // On an empty list, every fill command draws nothing and none of them throws.
    EXPECT_EQ(count(), 0);
    for (int i = 0; i < 400; ++i) {
        PR(0.01f);
        PU(0.01f);
    }
    PFC(0);
    ASSERT_EQ(count(), 1);
    // 400 rounds of PR and PU add 800 vertices to the starting point, giving 801, so the list
    // grows past any fixed size.
    EXPECT_EQ(pts(object(0)).size(), 801u);
}

TEST_F(FillCommandsTest, BoxesThinnerThanAHundredthDrawNothing)
{
    at(600, 3000);
    boxpf(0.01f, 1);
    boxpfc(1, -0.01f, 0);
    // A width of 0.01 and a height of -0.01 both count as too thin, whatever the sign, and leave
    // no stray vertices behind.
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(plotstate().Vertices.empty());
    boxpf(0.02f, 1);
    boxpfs(1, 0.5f, 0.5f);
    boxpfc(1, 0.5f, 255);
    boxpfw(1, 0.5f);
    ASSERT_EQ(count(), 4);
    // Object 1 is the boxpfs box, 1 by 0.5 inch at 600 units per inch: x from 600 to 1200, y from
    // 3000 up to 2700.
    EXPECT_EQ(pts(object(1)), (std::vector<canvas::Point>{{600, 3000}, {1200, 3000}, {1200, 2700}, {600, 2700}}));
    EXPECT_EQ(plotstate().CurX, 600);
}

TEST_F(FillCommandsTest, GreyShades)
{
    // Each pair is a shade and its grey level: 0 is white (255), 1 is black (0), and 0.5 gives
    // 127.
    const std::pair<float, int> cases[] = {{0, 255}, {1, 0}, {0.5f, 127}};
    at(600, 3000);
    for (auto [s, g] : cases) {
        boxpfs(1, 1, s);
        const auto& o = *mainCanvas().current();
        EXPECT_EQ(o.fillStyle, canvas::FillFilled);
        // Multiplying by 65793 repeats the grey level in each of the three colour bytes. For
        // example, 127 becomes 8355711.
        EXPECT_EQ(o.fillColor, g * 65793);
        EXPECT_EQ(o.lineColor, g * 65793);
    }
}

TEST_F(FillCommandsTest, StackedFillsLieBehindEverythingInDrawingOrder)
{
    at(600, 3000);
    LR(1);
    A("text");
    plotstate().FillsToBack = 1;
    boxpfc(1, 1, 1);
    LD(1);
    boxpfc(1, 1, 2);
    boxpfw(1, 1);
    fillstate().CurrentFill = "GW_sc.bmp";
    boxpfc(1, 1, 3);
    boxpf(1, 1); // PF is never stacked
    std::vector<int> ids;
    for (const auto& o : mainCanvas().objects())
        ids.push_back(o.id);
    // Ids 1 to 8 are given in drawing order. The stacked fills 3, 5, 6 and 7 move ahead of
    // everything, keeping their own order. Then come the lines, the text and the unstacked PF box
    // 8.
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 6, 7, 1, 2, 4, 8}));
    EXPECT_EQ(plotstate().FillStackCount, 4);
    // Stacking leaves no object selected.
    EXPECT_EQ(mainCanvas().countSelected(), 0);
    EXPECT_EQ(object(2).attribute("Fill"), "F0.bmp"); // PFW: attributes after the stacking
}

TEST_F(FillCommandsTest, FillsStackedTogetherLieInTheSameOrder)
{
    // The same drawing, each fill stacked at once and all stacked in one pass at the
    // end of a StackedFills block, with objects made before, between and after.
    auto draw = [this](bool together) {
        // Both runs start from an empty canvas and a zero stack count, so their id lists and the
        // final count can be compared.
        mainCanvas().clear();
        plotstate().FillStackCount = 0;
        at(600, 3000);
        LR(1);
        plotstate().FillsToBack = 1;
        boxpfc(1, 1, 1);  // stacked before the block
        {
            // The optional lets one body run either without a block or inside one. The block ends
            // at the closing brace below.
            std::optional<StackedFills> block;
            if (together)
                block.emplace();
            A("text");
            boxpfc(1, 1, 2);
            LD(1);
            boxpfw(1, 1);
            boxpf(1, 1);  // never stacked
            boxpfc(1, 1, 3);
        }
        boxpfc(1, 1, 4);  // after the block
        std::vector<int> ids;
        for (const auto& o : mainCanvas().objects())
            ids.push_back(o.id);
        return ids;
    };
    const std::vector<int> oneByOne = draw(false);
    EXPECT_EQ(draw(true), oneByOne);
    // Five fills are stacked: the four boxpfc boxes and the boxpfw box. The boxpf box is not.
    EXPECT_EQ(plotstate().FillStackCount, 5);
    EXPECT_FALSE(plotstate().StackDeferred);
}

// A fill whose pattern has no file shows the missing-pattern marker, plain or coloured,
// keeps the pattern's name for printing, and every such pattern is named, each once:
// in one message at the end of the drawing that met them, or as met when no drawing
// gathers them; a new drawing of the same document does not name them again.
TEST_F(FillCommandsTest, MissingPatternShowsAsMissingAndIsNamedOnce)
{
    at(600, 3000);
    FPF("SPX");
    boxpf(1, 1);
    PR(1);
    PU(1);
    PF();
    boxpfpc(1, 1, 255);
    FPF("QQ");
    boxpf(1, 1);
    // The missing QQ still becomes the current fill, under its screen-copy name.
    EXPECT_EQ(fillstate().CurrentFill, "QQ_sc.bmp");
    ASSERT_EQ(mainCanvas().count(), 4);
    const char* fills[] = {"SPX.bmp", "SPX.bmp", "SPX.bmp", "QQ.bmp"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(object(k).fillStyle, canvas::FillPattern);
        EXPECT_EQ(object(k).fillPicture.name, MissingPatternPictureName);
        EXPECT_EQ(object(k).attribute("Fill"), fills[k]);
    }
    EXPECT_EQ(object(2).attribute("Color"), "255");
    // The marker is light grey crossed by red, like no pattern of the set.
    const QImage marker = canvas::decodePicture(object(0).fillPicture);
    ASSERT_EQ(marker.size(), QSize(ScreenCopyPixels, ScreenCopyPixels));
    // Pixel colours are compared without the alpha byte.
    EXPECT_EQ(marker.pixel(12, 3) & 0xFFFFFF, qRgb(214, 214, 214) & 0xFFFFFF);
    EXPECT_EQ(marker.pixel(12, 12) & 0xFFFFFF, qRgb(220, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(ui->messages,
              (std::vector<std::string>{"Missing Fill Pattern File: SPX.bmp", "Missing Fill Pattern File: QQ.bmp"}));

    // A drawing that gathers its notes names all three of its missing patterns at its
    // end, in one message, the two named before among them only for another document.
    ui->messages.clear();
    NewDrawing();
    SH(1);
    SV(1);
    at(600, 3000);
    boxpf(1, 1);
    // The same document already named QQ, so drawing it again after NewDrawing gives no message.
    EXPECT_TRUE(ui->messages.empty());
    // A different data file makes this another document, so QQ and SPX may be named again.
    docstate().DataFilePath = "/data/other.bor";
    {
        const PatternNotes notes;
        for (const char* name : {"QQ", "RR", "SPX"}) {
            FPF(name);
            boxpf(1, 1);
            boxpf(1, 1);
        }
        // While the notes are gathered, no message is shown, even though each pattern is met
        // twice.
        EXPECT_TRUE(ui->messages.empty());
    }
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Missing Fill Pattern Files: QQ.bmp, RR.bmp and SPX.bmp"}));
}

TEST_F(FillCommandsTest, NoPatternFallsBackToTheSolidOneForGood)
{
    at(600, 3000);
    fillstate().CurrentFill = "";
    boxpf(1, 1);
    // The solid pattern replaces the empty fill in the fill state itself, not just for this one
    // box.
    EXPECT_EQ(fillstate().CurrentFill, "f0_sc.bmp");
    EXPECT_EQ(object(0).attribute("Fill"), "f0.bmp");
    // 16777215 is white (all three colour bytes at 255).
    EXPECT_EQ(object(0).attribute("Color"), "16777215");
    EXPECT_EQ(object(0).fillPicture.name, "f0_sc.bmp");
    EXPECT_TRUE(ui->messages.empty());

    // Without the solid pattern either, the fill is refused.
    std::filesystem::remove(settings().FillFolder + "f0_sc.bmp");
    PR(1);
    PU(1);
    // Building the polygon with PR and PU succeeds. Only the fill itself fails once no solid
    // pattern file is left.
    EXPECT_THROW(PF(), CorvalisError);
}

TEST_F(FillCommandsTest, ColouredPatternFillsCarryTheColour)
{
    at(600, 3000);
    fillstate().CurrentFill = "GW_sc.bmp";
    boxpfpc(1, 1, 255);
    EXPECT_EQ(object(0).fillStyle, canvas::FillPattern);
    // A coloured pattern is shown through Temp.bmp, while Fill and Color keep the pattern's print
    // name and the colour for printing.
    EXPECT_EQ(object(0).fillPicture.name, "Temp.bmp");
    EXPECT_EQ(object(0).attribute("Fill"), "GW.bmp");
    EXPECT_EQ(object(0).attribute("Color"), "255");

    fillstate().CurrentFill = "";
    boxpfpc(1, 1, 65280);
    EXPECT_EQ(fillstate().CurrentFill, "F0_sc.BMP");
    // Without a pattern, the coloured fill becomes a plain solid fill in that colour, with an
    // empty Fill attribute.
    EXPECT_EQ(object(1).fillStyle, canvas::FillFilled);
    EXPECT_EQ(object(1).fillColor, 65280);
    EXPECT_EQ(object(1).attribute("Fill"), "");
    EXPECT_EQ(object(1).attribute("Color"), "65280");
}

TEST_F(FillCommandsTest, TrianglesUseUnitDivisorsAndRestoreThem)
{
    at(1200, 1200);
    SH(2);
    SV(3);
    TRIFD(0.1f);
    ASSERT_EQ(count(), 1);
    const auto& o = object(0);
    EXPECT_EQ(o.fillColor, 0);
    EXPECT_EQ(o.bounds.width(), 104); // 0.17 inch
    EXPECT_EQ(o.bounds.y2, 1260);     // apex 0.1 inch below the centre
    // After the triangle, the divisors set before it are back in place, and the current point has
    // returned to the centre within one unit.
    EXPECT_EQ(plotstate().HScaleDivisor, 2);
    EXPECT_EQ(plotstate().VScaleDivisor, 3);
    EXPECT_NEAR(plotstate().CurX, 1200, 1);
    EXPECT_NEAR(plotstate().CurY, 1200, 1);

    long red = 255;
    LC(red);
    TRIF(0.1f);
    EXPECT_EQ(object(1).fillColor, 255);
    TRI(0.1f);
    TRID(0.1f);
    // Eight objects in all, counted as 2 + 3 + 3.
    EXPECT_EQ(count(), 2 + 3 + 3);
}

TEST_F(FillCommandsTest, PicturesAreBoxedUpFromThePointAndMissingOnesAreNamed)
{
    at(600, 3000);
    writeBitmap(folder + "logo.bmp");
    plotstate().DrawObjName = "logo";
    DrawBMP(folder + "logo.bmp", 1, 0.5f);
    ASSERT_EQ(count(), 1);
    // The picture is 1 inch wide, from x 600 to 1200, and 0.5 inch tall, rising from y 3000 to
    // 2700. Its object name comes from DrawObjName.
    EXPECT_EQ(objects()[0], "1 Picture 600,2700,1200,3000 picture \"logo.bmp\" back 1/16777215 {objname=logo}");
    DrawBMP(folder + "none.bmp", 1, 1);
    // A missing file adds no object, only one message naming the path.
    EXPECT_EQ(count(), 1);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "BMP File Not Found: " + folder + "none.bmp");
}

} // namespace
} // namespace corvalis::test
