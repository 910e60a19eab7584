// The fill palette strip: line widths and styles, single and double clicks on fill
// and colour swatches, right clicks, and the two choosers of a slot.
#include "tests/canvasedit/canvasedit_fixture.h"

#include "tests/support/TestSupport.h"
#include "tests/support/qt/EventWait.h"

#include <QTest>
#include <QTimer>

namespace corvalis::test {
namespace {

class PaletteTest : public CanvasEditTest {
protected:
    void SetUp() override
    {
        CanvasEditTest::SetUp();
        bitmap("F0.bmp", Qt::black);
        bitmap("SAND.bmp", Qt::yellow);
        bitmap("SAND_sc.bmp", Qt::yellow);
        bitmap("CLAY.bmp", Qt::darkGreen);
        bitmap("CLAY_sc.bmp", Qt::darkGreen);
        std::string file;
        for (int n = 1; n <= 10; ++n)
            file += (n == 3 ? "SAND_sc.bmp" : "F0_sc.bmp") + std::string("\r\n");
        for (int n = 1; n <= 14; ++n)
            file += " " + std::to_string(n * 1000) + " \r\n";
        writeFileBytes(program + "fillpalette.txt", file);
        createFillPalette();
        Canvo3->drawing().viewWidth = 0;   // fit the strip to its view
        Canvo3->fitPage();
    }
    // A click on a palette object as the canvas reports it.
    static void clickPalette(int id)
    {
        paletteCanvas().setCurrent(id);
        Canvo3_ObjectClick();
    }
    std::string paletteFile() { return readFileBytes(program + "fillpalette.txt"); }
};

TEST_F(PaletteTest, SingleClickOnFillMakesItCurrentAndFillsTheSelection)
{
    canvas::Drawing& d = mainCanvas();
    rect(0, 0, 100, 100);
    d.setSelected(true);
    const std::string before = fillstate().ToolFill;
    clickPalette(PaletteFillSwatchBase + 3);
    EXPECT_EQ(editingstate().PaletteClickPending, 1);
    EXPECT_TRUE(paletteTimer()->isActive());
    EXPECT_EQ(fillstate().ToolFill, before);   // not before the timer
    Timer1_Timer();
    EXPECT_FALSE(paletteTimer()->isActive());
    EXPECT_EQ(editingstate().PaletteClickPending, 0);
    EXPECT_EQ(fillstate().ToolFill, "SAND_sc.bmp");
    const canvas::Object& o = *d.current();
    EXPECT_EQ(o.attribute("Fill"), "SAND.bmp");
    EXPECT_EQ(o.attribute("Color"), "1000");
    EXPECT_EQ(o.fillStyle, canvas::FillPattern);
    EXPECT_EQ(docstate().DrawingChanged, 0);

    // A colour swatch recolours the current pattern of the selection.
    clickPalette(PaletteColorSwatchBase + 5);
    Timer1_Timer();
    EXPECT_EQ(fillstate().ToolFillColor, 5000);
    EXPECT_EQ(paletteCanvas().find(PaletteFillColorIndicator)->fillColor, 5000);
    EXPECT_EQ(d.current()->attribute("Color"), "5000");

    // A slot whose pattern is missing falls back to the solid fill.
    fillstate().PaletteFills[4] = "GONE_sc.bmp";
    clickPalette(PaletteFillSwatchBase + 4);
    Timer1_Timer();
    EXPECT_EQ(fillstate().ToolFill, "F0_sc.BMP");
    EXPECT_EQ(d.current()->fillStyle, canvas::FillFilled);
    EXPECT_EQ(d.current()->attribute("Fill"), "");
}

TEST_F(PaletteTest, DoubleClickRequestsTheChooser)
{
    const std::string before = fillstate().ToolFill;
    clickPalette(PaletteFillSwatchBase + 3);
    clickPalette(PaletteFillSwatchBase + 3);
    EXPECT_EQ(docstate().FormRequest, 35);
    EXPECT_EQ(editingstate().PaletteSlot, 3);
    EXPECT_FALSE(paletteTimer()->isActive());
    EXPECT_EQ(fillstate().ToolFill, before);

    clickPalette(PaletteColorSwatchBase + 9);
    clickPalette(PaletteColorSwatchBase + 9);
    EXPECT_EQ(docstate().FormRequest, 40);
    EXPECT_EQ(editingstate().PaletteSlot, 9);
}

TEST_F(PaletteTest, RealClicksThroughTheTimer)
{
    const QPoint swatch = palettePixel(250, 400 + 290 * 2 + 130);
    // Two clicks in quick succession: the chooser request.
    QTest::mouseClick(Canvo3->viewport(), Qt::LeftButton, {}, swatch);
    QTest::mouseDClick(Canvo3->viewport(), Qt::LeftButton, {}, swatch);
    EXPECT_EQ(docstate().FormRequest, 35);
    // One click: the timer makes slot 3 current.
    docstate().FormRequest = 0;
    QTest::mouseClick(Canvo3->viewport(), Qt::LeftButton, {}, swatch);
    EXPECT_TRUE(paletteTimer()->isActive());
    waitForTimer(paletteTimer());
    EXPECT_EQ(fillstate().ToolFill, "SAND_sc.bmp");
    EXPECT_EQ(docstate().FormRequest, 0);
}

TEST_F(PaletteTest, LineWidthsAndStyles)
{
    canvas::Drawing& d = mainCanvas();
    clickPalette(30);   // line width 0
    EXPECT_EQ(d.defaults().lineStyle, canvas::LineNone);
    EXPECT_EQ(paletteCanvas().find(PaletteLineWidthHighlight)->bounds, (canvas::Rect{60, 4900, 460, 5000}));
    clickPalette(33);   // line width 3
    EXPECT_EQ(d.defaults().lineStyle, canvas::LineSolid);
    EXPECT_EQ(d.defaults().lineWidth, 12);
    EXPECT_EQ(paletteCanvas().find(PaletteLineWidthHighlight)->bounds, (canvas::Rect{60, 5200, 460, 5300}));

    // Line style 2: three selected objects keep theirs, one selected takes it.
    settings().ThickDashed = "0";
    const int a = rect(0, 0, 10, 10);
    d.setSelected(true);
    rect(0, 0, 10, 10);
    d.setSelected(true);
    rect(0, 0, 10, 10);
    d.setSelected(true);
    clickPalette(39);
    EXPECT_EQ(d.defaults().lineStyle, 2);
    EXPECT_EQ(d.defaults().lineWidth, 1);
    EXPECT_EQ(d.find(a)->lineStyle, 0);
    EXPECT_EQ(paletteCanvas().find(PaletteLineStyleHighlight)->bounds, (canvas::Rect{60, 5750, 460, 5850}));
    d.deselectAll();
    d.setCurrent(a);
    d.setSelected(true);
    clickPalette(39);
    EXPECT_EQ(d.find(a)->lineStyle, 2);
    EXPECT_EQ(d.find(a)->lineWidth, 1);
    // With thick dashes the width stays.
    settings().ThickDashed = "1";
    d.find(a)->lineWidth = 8;
    clickPalette(38);
    EXPECT_EQ(d.find(a)->lineStyle, 1);
    EXPECT_EQ(d.find(a)->lineWidth, 8);
    // A line swatch needs no timer.
    EXPECT_EQ(editingstate().PaletteClickPending, 0);
}

TEST_F(PaletteTest, RightClickPicksTheLineColourByPosition)
{
    struct Row {
        double x, y;
        int slot;   // 0: nothing
    };
    const Row rows[] = {{100, 3350, 1}, {100, 4510, 7}, {100, 3340, 0}, {100, 4520, 0},
                        {251, 3350, 8}, {250, 3519, 1}, {250, 3520, 2}, {400, 4000, 11}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        fillstate().ToolLineColor = -5;
        Canvo3_MouseUp(RightButton, 0, r.x, r.y);
        EXPECT_EQ(fillstate().ToolLineColor, r.slot ? r.slot * 1000 : -5);
    }
    // The left button does nothing; a selected object takes the colour.
    fillstate().ToolLineColor = -5;
    Canvo3_MouseUp(LeftButton, 0, 100, 3400);
    EXPECT_EQ(fillstate().ToolLineColor, -5);
    rect(0, 0, 10, 10);
    mainCanvas().setSelected(true);
    QTest::mouseClick(Canvo3->viewport(), Qt::RightButton, {}, palettePixel(400, 3400));
    EXPECT_EQ(fillstate().ToolLineColor, 8000);
    EXPECT_EQ(mainCanvas().current()->lineColor, 8000);
    EXPECT_EQ(mainCanvas().defaults().lineColor, 8000);
    EXPECT_EQ(paletteCanvas().find(PaletteLineColorIndicator)->fillColor, 8000);
}

TEST_F(PaletteTest, ChooseColors)
{
    editingstate().PaletteSlot = 9;
    const std::string before = paletteFile();
    mnuChooseColor_Click();   // cancelled
    EXPECT_EQ(paletteFile(), before);
    EXPECT_EQ(paletteCanvas().find(21)->fillColor, 9000);

    ui->colorAnswers.push_back(123456);
    mnuChooseColor_Click();
    EXPECT_EQ(paletteCanvas().find(21)->fillColor, 123456);
    EXPECT_EQ(fillstate().PaletteColors[9], 123456);
    EXPECT_NE(paletteFile().find(" 123456 "), std::string::npos);
    EXPECT_EQ(fillstate().ToolFillColor, 1000);

    // The chooser of the colour dialog can be plugged in.
    editingwindow()->controls.chooseColor = [](long initial) { return initial + 1; };
    mnuChooseColor_Click();
    EXPECT_EQ(fillstate().PaletteColors[9], 123457);
}

TEST_F(PaletteTest, ChooseFillThroughTheChooser)
{
    editingstate().PaletteSlot = 2;
    // Loaded before the patterns were made: lay it out again.
    reloadFillChooser();
    // The chooser shows CLAY, F0 and SAND; clicking the CLAY swatch chooses it.
    NextModal choosing([](QWidget*) {
        frmFill& f = loadFillChooser();
        EXPECT_TRUE(f.isVisible());
        if (f.swatchFiles.empty() || f.swatchFiles.front() != "CLAY_sc.bmp") {
            ADD_FAILURE() << "unexpected swatches";
            f.reject();
            return;
        }
        const SwatchPlace p = swatchPlace(1, f.FillSwatchCount);
        QTest::mouseClick(f.Canvo2->viewport(), Qt::LeftButton, {},
                          f.Canvo2->toPixel(QPointF(p.x + 250, p.y + 250)).toPoint());
    });
    mnuChooseFill_Click();
    EXPECT_TRUE(choosing.acted());
    EXPECT_EQ(editingstate().ChosenFill, "CLAY_sc.bmp");
    EXPECT_EQ(fillstate().PaletteFills[2], "CLAY_sc.bmp");
    EXPECT_EQ(paletteCanvas().find(4)->fillPicture.name, "CLAY_sc.bmp");
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_NE(paletteFile().find("CLAY_sc.bmp"), std::string::npos);
    EXPECT_EQ(fillstate().ToolFill.substr(0, 2), "F0");

    // A click on a label chooses nothing: the slot stays.
    editingstate().ChosenFill.clear();
    NextModal clickingALabel([](QWidget*) {
        frmFill& f = loadFillChooser();
        canvas::Drawing& d = f.Canvo2->drawing();
        d.setCurrent(d.findObject("selected", "F0_sc.bmp") + 1);   // its label
        f.Canvo2_ObjectClick();
    });
    mnuChooseFill_Click();
    EXPECT_TRUE(clickingALabel.acted());
    EXPECT_EQ(fillstate().PaletteFills[2], "CLAY_sc.bmp");
}

// A screen copy left behind when its pattern file was deleted never passes for the
// pattern: every swatch shown from its name shows the missing-pattern marker, as its
// fills and their print do, and the pattern is named once.
TEST_F(PaletteTest, AScreenCopyWhosePatternWasDeletedShowsMissingInEverySwatch)
{
    bitmap("GONE_sc.bmp", Qt::blue);   // GONE.bmp was deleted
    std::string file;
    for (int n = 1; n <= 10; ++n)
        file += (n == 1 || n == 5 ? "GONE_sc.bmp" : "SAND_sc.bmp") + std::string("\r\n");
    for (int n = 1; n <= 14; ++n)
        file += " 16777215 \r\n";
    writeFileBytes(program + "fillpalette.txt", file);
    ui->messages.clear();
    resetFillState();
    settings().FillFolder = fills;
    createFillPalette();
    Canvo3->fitPage();

    // What the palette strip shows inside an object: whether any pixel is the screen
    // copy's blue, and whether any is the marker's grey.
    auto painted = [&](int id) {
        Canvo3->refresh();
        const QImage shown = Canvo3->viewport()->grab().toImage();
        const canvas::Rect b = paletteCanvas().find(id)->bounds;
        const QPoint a = palettePixel(b.x1, b.y1), z = palettePixel(b.x2, b.y2);
        bool blue = false, grey = false;
        for (int y = a.y() + 2; y < z.y() - 1; ++y)
            for (int x = a.x() + 2; x < z.x() - 1; ++x) {
                const QColor c = shown.pixelColor(x, y);
                blue = blue || (c.blue() > 200 && c.red() < 60 && c.green() < 60);
                grey = grey || (std::abs(c.red() - 214) < 12 && std::abs(c.green() - 214) < 12);
            }
        return std::string(blue ? "copy" : "") + (grey ? "marker" : "");
    };
    struct Row {
        std::string where;
        std::string picture;   // the picture the object shows
        std::string pixels;    // what is painted there ("" for the chooser: not shown)
    };
    std::vector<Row> rows;
    auto paletteRow = [&](const std::string& where, int id) {
        rows.push_back({where, paletteCanvas().find(id)->fillPicture.name, painted(id)});
    };
    paletteRow("palette slot at start", PaletteFillSwatchBase + 5);
    paletteRow("current fill at start", PaletteCurrentFill);

    // The chooser, and the slot it fills.
    editingstate().PaletteSlot = 8;
    reloadFillChooser();
    NextModal choosing([&](QWidget*) {
        frmFill& f = loadFillChooser();
        canvas::Drawing& d = f.Canvo2->drawing();
        const int at = d.findObject("selected", "GONE_sc.bmp");
        if (at == 0) {
            ADD_FAILURE() << "GONE is not in the chooser";
            f.reject();
            return;
        }
        rows.push_back({"chooser swatch", d.find(at)->fillPicture.name, ""});
        const canvas::Rect b = d.find(at)->bounds;
        QTest::mouseClick(f.Canvo2->viewport(), Qt::LeftButton, {},
                          f.Canvo2->toPixel(QPointF((b.x1 + b.x2) / 2.0, (b.y1 + b.y2) / 2.0)).toPoint());
    });
    mnuChooseFill_Click();
    ASSERT_TRUE(choosing.acted());
    EXPECT_EQ(fillstate().PaletteFills[8], "GONE_sc.bmp");
    paletteRow("palette slot chosen in the chooser", PaletteFillSwatchBase + 8);

    // A sound slot, then the slot with the deleted pattern made current by a click.
    clickPalette(PaletteFillSwatchBase + 2);
    Timer1_Timer();
    ASSERT_EQ(fillstate().ToolFill, "SAND_sc.bmp");
    clickPalette(PaletteFillSwatchBase + 5);
    Timer1_Timer();
    paletteRow("current fill after a click on its slot", PaletteCurrentFill);

    ASSERT_EQ(rows.size(), 5u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        EXPECT_EQ(r.picture, MissingPatternPictureName);
        if (r.where != "chooser swatch")
            EXPECT_EQ(r.pixels, "marker");
    }
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Missing Fill Pattern File: GONE.bmp"});
}

TEST_F(CanvasEditTest, TheWindowsControlsTimerAndChooserGoWithTheWindow)
{
    bitmap("F0.bmp");
    createFillPalette();
    QTimer* timer = paletteTimer();
    QPointer<QObject> chooser(&loadFillChooser());
    ASSERT_NE(editingwindow(), nullptr);
    EXPECT_EQ(editingcontrols().Canvo.data(), Canvo);
    EXPECT_EQ(timer->parent(), host.get());
    host.reset();
    EXPECT_EQ(editingwindow(), nullptr);
    EXPECT_EQ(loadedFillChooser(), nullptr);
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(editingcontrols().Canvo.data(), nullptr);
    // The editing's own state is plain data and stays usable.
    EXPECT_EQ(editingstate().ToolTextSize, 10);
}

} // namespace
} // namespace corvalis::test
