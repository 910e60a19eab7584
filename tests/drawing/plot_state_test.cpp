// The plot state: a new drawing's page, origin and current point, moves and their divisors.
#include "plot_fixture.h"

#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotObjects.h"

namespace corvalis::test {
namespace {

using PlotStateTest = PlotTest;

TEST_F(PlotStateTest, NewDrawingSetsUpThePageFromThePaperSize)
{
    struct Case {
        float width, height;
        float drawW, drawH;
        const char* sizeText;
    };
    // The drawing area is the paper less half an inch each way, at 600 units an inch: 17 x 11
    // gives 16.5 x 600 = 9900 by 10.5 x 600 = 6300.
    const Case cases[] = {
        {0, 14, 4800, 6300, "4800,6300"},   // width 0: letter, the height is not looked at
        {11, 8.5f, 6300, 4800, "6300,4800"},
        {17, 11, 9900, 6300, "9900,6300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeText);
        // These are cleared so each case must set them itself, which shows that every new size
        // counts as a change.
        settings().DrawingSizeText = "";
        plotstate().DrawingSizeChanged = 0;
        plotstate().PageWidth = c.width;
        plotstate().PageHeight = c.height;
        NewDrawing();
        const auto& ps = plotstate();
        EXPECT_EQ(ps.DrawWidth, c.drawW);
        EXPECT_EQ(ps.DrawHeight, c.drawH);
        EXPECT_EQ(settings().DrawingSizeText, c.sizeText);
        EXPECT_EQ(ps.DrawingSizeChanged, 1);
        EXPECT_EQ(mainCanvas().pageExtentX(), c.drawW);
        EXPECT_EQ(mainCanvas().pageExtentY(), c.drawH);
        EXPECT_EQ(mainCanvas().worldWidth(), c.drawW);
    }
    // The same size again is no change.
    plotstate().DrawingSizeChanged = 0;
    NewDrawing();
    EXPECT_EQ(plotstate().DrawingSizeChanged, 0);
}

TEST_F(PlotStateTest, NewDrawingClearsTheCanvasAndResetsTextAndStackingOnly)
{
    // Text, fill stacking and canvas defaults are changed here so that NewDrawing can be seen
    // resetting them. The divisor, current point, vertex and tag are expected to survive.
    auto& ps = plotstate();
    SH(2);
    float x = 1, y = 10.75f;
    Z(x, y);
    LR(1);
    ps.CurrentTextHeight = 50;
    ps.CurrentTextAngle = 90;
    ps.CurrentTextAlign = 2;
    ps.FillsToBack = 1;
    ps.FillStackCount = 3;
    ps.SavedNodeCount = 4;
    ps.Vertices.push_back({1, 2});
    ps.DrawGroupName = "g";
    mainCanvas().defaults().fontName = "Courier";
    NewDrawing();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(ps.CurrentTextHeight, -83.3);
    EXPECT_EQ(ps.CurrentTextAngle, 0);
    EXPECT_EQ(ps.CurrentTextAlign, 0);
    EXPECT_EQ(ps.FillsToBack, 0);
    EXPECT_EQ(ps.FillStackCount, 0);
    EXPECT_EQ(ps.SavedNodeCount, 0);
    EXPECT_EQ(mainCanvas().defaults().fontName, "Arial");
    EXPECT_EQ(mainCanvas().defaults().vAlign, 1);
    // The test expects NewDrawing to leave this canvas option bit set.
    EXPECT_EQ(mainCanvas().canvasOptions & 0x1000, 0x1000);
    // Kept: divisors, current point, vertex list, tags.
    EXPECT_EQ(ps.HScaleDivisor, 2);
    // Z(1, 10.75) put the origin at x = 0.75 x 600 = 450, and LR(1) under SH(2) added 300.
    EXPECT_EQ(ps.CurX, 450 + 300);
    EXPECT_EQ(ps.Vertices.size(), 1u);
    EXPECT_EQ(ps.DrawGroupName, "g");
}

TEST_F(PlotStateTest, PagesWithoutDrawableAreaOrTooLargeAreRefusedInPlainWords)
{
    // The test expects each of these pages to be refused: too narrow, a negative height, far too
    // wide, and 201 inches high. pageSizeRefusal(200, 200) returning empty shows that 200 by 200
    // is accepted.
    const std::pair<float, float> sizes[] = {{0.5f, 11}, {8.5f, -1}, {1e9f, 11}, {8.5f, 201}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        ui->messages.clear();
        plotstate().PageWidth = w;
        plotstate().PageHeight = h;
        NewDrawing();
        // Exactly one message per refusal, and it matches pageSizeRefusal's text.
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], pageSizeRefusal(w, h));
        EXPECT_EQ(ui->messages[0].find("Error"), std::string::npos);
        EXPECT_EQ(plotstate().DrawWidth, 4800); // the last page stays
        EXPECT_EQ(mainCanvas().pageExtentX(), 4800);
    }
    EXPECT_EQ(pageSizeRefusal(200, 200), "");
}

TEST_F(PlotStateTest, ZLowersTheCallersValuesAndPlacesOriginAndPoint)
{
    float x = 1, y = 10.75f;
    // Z lowers both of the caller's values by 0.25 inch. The origin is then x x 600 across and the
    // page height less y x 600 down: 6300 - 10.5 x 600 = 0.
    Z(x, y);
    EXPECT_EQ(x, 0.75f);
    EXPECT_EQ(y, 10.5f);
    const auto& ps = plotstate();
    EXPECT_EQ(ps.OriginX, 450);
    EXPECT_EQ(ps.OriginY, 0);
    EXPECT_EQ(ps.CurX, 450);
    EXPECT_EQ(ps.CurY, 0);
    // Divisors: 0 becomes 1, a set one stays.
    EXPECT_EQ(ps.HScaleDivisor, 1);
    SH(2);
    Z(1, 1);
    EXPECT_EQ(ps.HScaleDivisor, 2);
}

TEST_F(PlotStateTest, SMovesEachAxisOnlyWhileItStaysOnThePage)
{
    const auto& ps = plotstate();
    // Z(1, 1) sets the origin and the point to (0.75 x 600, 6300 - 0.75 x 600).
    Z(1, 1); // origin (450, 5850)
    // 5850 + 600 would pass the 6300 page height, so only x moves. In S(100, 2), x would leave the
    // page and only y moves, 1200 up.
    S(1, -1);
    EXPECT_EQ(ps.CurX, 1050);
    EXPECT_EQ(ps.CurY, 5850); // below the page: y stays
    S(100, 2);
    EXPECT_EQ(ps.CurX, 1050);
    EXPECT_EQ(ps.CurY, 4650);
}

TEST_F(PlotStateTest, ZxyThenZcMakesTheCanvasPointTheOrigin)
{
    ZXY(1234, 2345);
    ZC();
    EXPECT_EQ(plotstate().OriginX, 1234);
    EXPECT_EQ(plotstate().OriginY, 2345);
}

TEST_F(PlotStateTest, RelativeMovesFollowTheDivisorsAndRefuseAZeroOne)
{
    const auto& ps = plotstate();
    Z(1, 1);
    SH(2);
    SV(4);
    SR(1);
    SU(1);
    EXPECT_EQ(ps.CurX, 450 + 300);
    EXPECT_EQ(ps.CurY, 5850 - 150);
    SL(1);
    SD(1);
    EXPECT_EQ(ps.CurX, 450);
    EXPECT_EQ(ps.CurY, 5850);
    SH(0);
    // A zero divisor throws ErrDivisionByZero, and the point is left where it was.
    try {
        SR(1);
        FAIL() << "no error";
    } catch (const CorvalisError& e) {
        EXPECT_EQ(e.number(), ErrDivisionByZero);
    }
    EXPECT_EQ(ps.CurX, 450);
}

// Pictures are read again for every page; the bytes read are kept only while the file
// stays as it was.
TEST_F(PlotStateTest, APictureFileIsReadAnewWhenItChanges)
{
    const std::string path = folder + "logo.bmp";
    // The test expects repeated loads of an unchanged file to hand back the same bytes object, and
    // the name to be the file name without its folder.
    const auto bytesOf = [&] { return *plot::loadPicture(path).bytes; };
    writeFileBytes(path, "first");
    EXPECT_EQ(bytesOf(), "first");
    EXPECT_EQ(plot::loadPicture(path).bytes, plot::loadPicture(path).bytes);
    EXPECT_EQ(plot::loadPicture(path).name, "logo.bmp");

    // The same size, written at another time.
    writeFileBytes(path, "other");
    const auto fsPath = path;
    // The same five-byte size with a later write time must still be read again. Then a new size
    // with the old time restored must be read too, so a change in either one triggers a reread.
    std::filesystem::last_write_time(fsPath, std::filesystem::last_write_time(fsPath) + std::chrono::seconds(5));
    EXPECT_EQ(bytesOf(), "other");
    // Another size, within the same instant.
    const auto written = std::filesystem::last_write_time(fsPath);
    writeFileBytes(path, "longer text");
    std::filesystem::last_write_time(fsPath, written);
    EXPECT_EQ(bytesOf(), "longer text");

    // Once the file is gone, loading throws instead of returning the last bytes read.
    std::filesystem::remove(fsPath);
    EXPECT_THROW(plot::loadPicture(path), CorvalisError);
}

} // namespace
} // namespace corvalis::test
