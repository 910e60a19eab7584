// The drawing command file: each command's line, capture off, a block replayed as the golden file.
#include "plot_fixture.h"

#include "base/Runtime.h"

#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/PolygonCommands.h"
#include "drawing/TextCommands.h"

#include <functional>

namespace corvalis::test {
namespace {

// Writes f0_sc.bmp into the fill folder and sets the current point at 600, 3000 canvas units
// before each test.
class DxfCommandFileTest : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        writeBitmap(settings().FillFolder + "f0_sc.bmp");
        at(600, 3000);
    }
};

TEST_F(DxfCommandFileTest, EachCommandWritesItsLine)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* file;
    };
    // Numbers are written with a blank for a positive sign and no leading zero, as " .75" and
    // "-.25"; ZXY(600, 6000) gives 1 across and, from a page top of 10.5 in, 10.5 - 6000/600 = .5
    // up; LT 9 falls back to 1 and LC -5 to 0; after LT 6, LR .25 is written in pieces of .1, .1
    // and .05.
    const std::vector<Case> cases = {
        {"Z lowered", [] { Z(1, 10.75f); }, "Z\t .75\t 10.5\t\r\n"},
        {"no arguments", [] { AL(); AC(); AR(); AM(); ZC(); }, "AL\t\r\nAC\t\r\nAR\t\r\nAM\t\r\nZC\t\r\n"},
        {"ZXY in inches from the lower left", [] { ZXY(600, 6000); }, "ZXY\t 1\t .5\t\r\n"},
        {"S as passed", [] { S(-1, 100); }, "S\t-1\t 100\t\r\n"},
        {"LT out of range", [] { int t = 9; LT(t); }, "LT\t 1\t\r\n"},
        {"LT 6 writes nothing", [] { int t = 6; LT(t); }, ""},
        {"LC after the repair", [] { long c = -5; LC(c); }, "LC\t 0\t\r\n"},
        {"short dash in pieces", [] { int t = 6; LT(t); LR(0.25f); },
         "LT\t 1\t\r\nLR\t .1\t\r\nSR\t .1\t\r\nLR\t .05\t\r\n"},
        {"LA angle as passed", [] { LA(45, 0.5f); }, "LA\t 45\t .5\t\r\n"},
        {"LA single angle as a single", [] { LA(33.3f, 1); LA(0.1, 1); }, "LA\t 33.3\t 1\t\r\nLA\t .1\t 1\t\r\n"},
        {"lines joined by the file's line break", [] { Alines({".B.Sand", "Clay"}); }, "A\t.B.Sand\\NClay\t\r\n"},
        {"a typed backslash before n kept as typed", [] { A("C:\\notes\\New"); },
         "A\tC:\\U+005Cnotes\\U+005CNew\t\r\n"},
        {"... in a text line too", [] { textline("a\\n"); }, "A\ta\\U+005Cn\t\r\n"},
        {"tabs and line breaks become blanks", [] { textline("a\tb\r\nc"); }, "A\ta b  c\t\r\n"},
        {"AN draws, then writes", [] { AN(2.5f); }, "A\t2.5\t\r\nAN\t 2.5\t\r\n"},
        {"AD double", [] { AD(0.1); }, "AD\t .1\t\r\n"},
        {"AP", [] { AP(8); }, "AP\t 8\t\r\n"},
        {"AF", [] { AF("Arial"); }, "AF\tArial\t\r\n"},
        {"box", [] { boxpfc(1, 0.5f, 255); }, "PR\t 1\t\r\nPU\t .5\t\r\nPL\t 1\t\r\nPFC\t 255\t\r\n"},
        {"thin box writes nothing", [] { boxpfc(0, 0.5f, 255); }, ""},
        {"triangle writes only its own line", [] { TRIF(0.1f); TRI(-0.25f); }, "TRIF\t .1\t\r\nTRI\t-.25\t\r\n"},
        {"missing picture still written", [] { DrawBMP("none.bmp", 1, 2); }, "DrawBMP\tnone.bmp\t 1\t 2\t\r\n"},
        {"shade", [] { PR(1); PFS(0.25f); }, "PR\t 1\t\r\nPFS\t .25\t\r\n"},
        {"NewDrawing and setfontstyle write nothing", [] { NewDrawing(); std::string t = ".B.x"; setfontstyle(t); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // capture returns what the block wrote to the command file and leaves capture off
        // afterwards.
        EXPECT_EQ(capture(c.run), c.file);
        EXPECT_EQ(plotstate().DxfCapture, 0);
    }
}

TEST_F(DxfCommandFileTest, NothingIsWrittenWhileCaptureIsOff)
{
    const std::string path = folder + "tempdxf.txt";
    // LR(1) is written while capture is on; LR(2) falls in the off stretch and leaves no line.
    ASSERT_TRUE(openCommandFile(path));
    LR(1);
    plotstate().DxfCapture = 0;
    LR(2);
    plotstate().DxfCapture = 1;
    TRIFD(0.1f);
    EXPECT_EQ(plotstate().DxfCapture, 1); // restored after the triangle
    ASSERT_TRUE(closeCommandFile());
    EXPECT_EQ(readFileBytes(path), "LR\t 1\t\r\nTRIFD\t .1\t\r\n");
}

// A text the drawing moves, shrinks or drops after its line was written (a label
// making room) stands in the file where the drawing leaves it; what follows goes on
// from where the current point stood, and the text size is put back.
TEST_F(DxfCommandFileTest, TextsStandWhereTheDrawingLeavesThem)
{
    const float top = plotstate().DrawHeightIn;
    // Turns canvas units into the inches ZXY writes: 600 units per inch across and down from the
    // page top, so 720, 2940 stands 1.2 in across.
    auto point = [&](double x, double y) {
        return "ZXY\t" + StrSingle(x / 600) + "\t" + StrSingle(top - y / 600) + "\t\r\n";
    };
    const std::string file = capture([] {
        AP(10);
        A("kept");
        Alines({"moved", "second"});
        A("shrunk");
        A("gone");
        LR(1);
        auto& d = mainCanvas();
        std::vector<int> ids;
        for (const canvas::Object& o : d.objects())
            ids.push_back(o.id);
        for (int id : ids) {
            canvas::Object* o = d.find(id);
            if (o->text == "moved" || o->text == "second")
                o->moveBy(120, -60);
            if (o->text == "shrunk")
                o->setTextHeight(-8.0 / 72 * 600);
        }
        for (const canvas::Object& o : d.objects())
            if (o.text == "gone" && d.setCurrent(o.id)) {
                d.deleteCurrent();
                break;
            }
    });
    // The moved text gets a ZXY before it and one back to 600, 3000 after; the shrunk text gets
    // the point and AP 8, then AP 10 and the point again; the deleted text leaves no line.
    const std::string expected = "AP\t 10\t\r\nA\tkept\t\r\n" + point(720, 2940) + "A\tmoved\\Nsecond\t\r\n" +
                                 point(600, 3000) + point(600, 3000) + "AP\t 8\t\r\nA\tshrunk\t\r\nAP\t 10\t\r\n" +
                                 point(600, 3000) + "LR\t 1\t\r\n";
    EXPECT_EQ(file, expected);
}

TEST_F(DxfCommandFileTest, ABlockReplaysAsTheGoldenFile)
{
    settings().DateFileLabel = "1";
    const std::string file = capture([] {
        plotstate().DrawObjName = "binfo";
        SH(1);
        SV(2);
        Z(1.5f, 10);
        LW(1);
        int t = 2;
        LT(t);
        RE(2, 1.25f);
        SR(0.05f);
        SD(0.125f);
        AP(10);
        AL();
        Alines({"Boring B-1", "Sheet 1"});
        LRTO(0.5f, -0.333333f);
        LTO(0, 0);
        C(0.0625f);
        EF(0.03125f);
        ARCR(0.4f, -1);
        PTO(0, 0);
        PTO(1, 0);
        PTO(1, 1);
        PFPC(16711680);
        boxpfw(0.3f, 0.3f);
        AD(90);
        AN(-12.345f);
        drawdatefile(0);
    });
    // The command file must match the fixture byte for byte.
    EXPECT_EQ(file, readFileBytes(std::string(CORVALIS_FIXTURES) + "/plot_commandfile.txt"));
    // The same block on the canvas.
    EXPECT_EQ(canvas::dumpObjects(mainCanvas()), readFileBytes(std::string(CORVALIS_FIXTURES) + "/plot_block_dump.txt"));
}

} // namespace
} // namespace corvalis::test
