// The toolbar: mode buttons, node commands, Show/Hide Nodes, the font and symbol
// buttons, and the freehand tools drawing on the canvas.
#include "tests/canvasedit/canvasedit_fixture.h"

#include "platform/canvas/Dump.h"
#include "platform/canvas/Renderer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace corvalis::test {
namespace {

// Returns the 1-based numbers of the checked buttons in ascending order, skipping null slots, so a
// test can compare the whole pressed set against one expected list.
std::vector<int> pressedButtons(const std::vector<QToolButton*>& buttons)
{
    std::vector<int> on;
    for (int i = 1; i <= 23; ++i)
        if (buttons[i - 1] && buttons[i - 1]->isChecked())
            on.push_back(i);
    return on;
}

TEST_F(CanvasEditTest, ModeButtonsLeaveOnePressed)
{
    struct Row {
        int button;
        int tool;
        int kind;
    };
    // Each row gives a button, the createTool it sets and the FreeToolKind expected afterwards.
    // Buttons 3, 4 and 1 leave the kind at 6 from button 16 before them, and the final press of 11
    // brings it back to 1.
    const Row rows[] = {{11, 9, 1}, {12, 8, 2}, {13, 2, 3}, {14, 3, 4}, {15, 4, 5}, {16, 10, 6},
                        {3, 11, 6},  {4, 13, 6}, {1, 0, 6},  {11, 9, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        clickButton(r.button);
        EXPECT_EQ(pressedButtons(buttons), std::vector<int>{r.button});
        EXPECT_EQ(Canvo->createTool, r.tool);
        EXPECT_EQ(editingstate().FreeToolKind, r.kind);
    }
    // Clicking the pressed freehand button releases it; the kind stays.
    clickButton(12);
    // The second click releases button 12: no button stays pressed and createTool falls to 0, but
    // FreeToolKind keeps the 2 that the first click set.
    clickButton(12);
    EXPECT_TRUE(pressedButtons(buttons).empty());
    EXPECT_EQ(Canvo->createTool, 0);
    EXPECT_EQ(editingstate().FreeToolKind, 2);
}

TEST_F(CanvasEditTest, FreeImageNeedsASymbolFile)
{
    clickButton(13);
    // Without a symbol file, button 17 reports the message yet stays checked beside 13, and
    // createTool keeps the 2 that button 13 set.
    clickButton(17);
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Please select a Symbol File before attempting to place a symbol."});
    EXPECT_EQ(pressedButtons(buttons), (std::vector<int>{13, 17}));
    EXPECT_EQ(Canvo->createTool, 2);

    // Choosing the symbol releases every mode button; a cancelled choice keeps it.
    bitmap("sym.bmp");
    // The open dialog answers with this path, and clickButton(19) takes it from the queue.
    ui->openAnswers.push_back({fills + "sym.bmp"});
    clickButton(19);
    EXPECT_TRUE(pressedButtons(buttons).empty());
    EXPECT_EQ(editingstate().SymbolFile, fills + "sym.bmp");
    EXPECT_EQ(ui->dialogTitles.back(), "Select Symbol File");
    clickButton(17);
    EXPECT_EQ(pressedButtons(buttons), std::vector<int>{17});
    EXPECT_EQ(Canvo->createTool, 12);
    EXPECT_EQ(editingstate().FreeToolKind, 7);
    // With no answer queued, the open dialog counts as cancelled: the mode buttons are still
    // released and createTool falls to 0, while the earlier symbol file stays.
    clickButton(19);   // cancelled
    EXPECT_TRUE(pressedButtons(buttons).empty());
    EXPECT_EQ(Canvo->createTool, 0);
    EXPECT_EQ(editingstate().SymbolFile, fills + "sym.bmp");
}

TEST_F(CanvasEditTest, NodeCommandsCheckTheNodeCount)
{
    std::vector<std::string> calls;
    NodeProcedures& np = nodeprocedures();
    // Each stub records its name, so a row checks both which procedures ran and their order, with
    // the finish call coming before the clear.
    np.clearnodeselection = [&] { calls.push_back("clear"); };
    np.finishfreepolygon = [&] { calls.push_back("polygon"); };
    np.finishfreepolyline = [&] { calls.push_back("polyline"); };
    np.finishfreearrow = [&] { calls.push_back("arrow"); };
    np.finishlens4 = [&] { calls.push_back("lens"); };
    struct Row {
        int button;
        int nodeTop;
        std::vector<std::string> calls;
        const char* message;
    };
    // The accepted NodeTop values are twice the node counts the messages name: a lens accepts 6
    // and 8 (3 and 4 nodes) and refuses 4 and 10, and an arrow accepts 6 and refuses 2 and 8.
    // Button 6 with NodeTop 0 only clears.
    const Row rows[] = {
        {6, 0, {"clear"}, nullptr},
        {6, 4, {"polygon", "clear"}, nullptr},
        {8, 2, {"polyline", "clear"}, nullptr},
        {7, 10, {}, "You must select 3-4 nodes to create a lens."},
        {7, 4, {}, "You must select 3-4 nodes to create a lens."},
        {7, 6, {"lens", "clear"}, nullptr},
        {7, 8, {"lens", "clear"}, nullptr},
        {9, 2, {}, "You must select 2-3 nodes to create an arrow."},
        {9, 8, {}, "You must select 2-3 nodes to create an arrow."},
        {9, 6, {"arrow", "clear"}, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.button << " " << r.nodeTop);
        calls.clear();
        ui->messages.clear();
        // NodeTop is set directly; no nodes are placed on the canvas.
        nodelist().NodeTop = r.nodeTop;
        clickButton(r.button);
        EXPECT_EQ(calls, r.calls);
        EXPECT_EQ(ui->messages, r.message ? std::vector<std::string>{r.message} : std::vector<std::string>{});
    }
}

TEST_F(CanvasEditTest, ShowHideNodesSwapsTheImage)
{
    marker(1000, 2000);
    // Hiding takes the marker off the canvas, so the count drops to 0; showing puts back one
    // object in the same 48-unit box.
    clickButton(2);
    EXPECT_EQ(canvasedit().NodesHidden, 1);
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_EQ(imagesAsked.back(), "hidenode");
    clickButton(2);
    EXPECT_EQ(canvasedit().NodesHidden, 0);
    ASSERT_EQ(mainCanvas().count(), 1);
    EXPECT_EQ(mainCanvas().objects()[0].bounds, (canvas::Rect{976, 1976, 1024, 2024}));
    EXPECT_EQ(imagesAsked.back(), "shownode");
}

TEST_F(CanvasEditTest, FontButton)
{
    // Nothing selected: the size becomes the text tool's, no object changes.
    const int r = rect(0, 0, 10, 10);
    // The fields shown here are the family, the size and bold; with nothing selected, only the
    // defaults and ToolTextSize change.
    ui->fontAnswers.push_back(ui::FontChoice{"Times New Roman", 12, true, false});
    clickButton(18);
    EXPECT_EQ(editingstate().ToolTextSize, 12);
    EXPECT_EQ(mainCanvas().defaults().fontName, "Times New Roman");
    EXPECT_TRUE(mainCanvas().defaults().bold);
    EXPECT_EQ(mainCanvas().find(r)->fontName, "Arial");

    // A selected text takes the font and the height.
    canvas::Drawing& d = mainCanvas();
    d.addObject(canvas::ObjectType::Text, 100, 100, 100, 100);
    d.setSelected(true);
    ui->fontAnswers.push_back(ui::FontChoice{"Courier New", 18, false, true});
    clickButton(18);
    EXPECT_EQ(d.current()->fontName, "Courier New");
    // 18 points at 600 units per inch is 150 units, stored as a negative height.
    EXPECT_DOUBLE_EQ(d.current()->textHeight, -150);
    // With a text selected, ToolTextSize keeps the 12 from the first answer.
    EXPECT_EQ(editingstate().ToolTextSize, 12);
    // Cancelled: nothing changes.
    clickButton(18);
    EXPECT_EQ(d.current()->fontName, "Courier New");
}

// The dialogs answered with what they showed change no text: not the height of one
// that is not on a whole point, nor the font of a second text selected with it.
TEST_F(CanvasEditTest, FontButtonAnsweredUnchangedKeepsEveryText)
{
    canvas::Drawing& d = mainCanvas();
    const int first = d.addObject(canvas::ObjectType::Text, 100, 100, 100, 100);
    // 90 units is 90 × 72 / 600 = 10.8 points, which is why the answer below gives 11 and still
    // means no change.
    d.current()->setTextHeight(-90);   // 10.8 points, shown as 11
    d.setSelected(true);
    const int second = d.addObject(canvas::ObjectType::Text, 100, 900, 100, 900);
    d.current()->fontName = "Courier New";
    d.current()->bold = true;
    d.current()->setTextHeight(-50);
    d.setSelected(true);
    docstate().DrawingChanged = 0;
    ui->fontAnswers.push_back(ui::FontChoice{"Arial", 11, false, false, false, false});
    // Consumed by the colour dialog that follows the font dialog; its title is checked below.
    ui->colorAnswers.push_back(0);
    clickButton(18);
    EXPECT_EQ(d.find(first)->textHeight, -90);
    EXPECT_EQ(d.find(second)->textHeight, -50);
    EXPECT_EQ(d.find(second)->fontName, "Courier New");
    EXPECT_TRUE(d.find(second)->bold);
    EXPECT_EQ(docstate().DrawingChanged, 0);
    EXPECT_EQ(ui->dialogTitles.back(), "Select Text Color");

    // Only what the user changed reaches them: here the size, then the family.
    ui->fontAnswers.push_back(ui::FontChoice{"Arial", 12, false, false, false, false});
    clickButton(18);
    // A size of 12 gives both texts -100 units, while the second text keeps its own family and
    // bold.
    EXPECT_DOUBLE_EQ(d.find(first)->textHeight, -100);
    EXPECT_DOUBLE_EQ(d.find(second)->textHeight, -100);
    EXPECT_EQ(d.find(second)->fontName, "Courier New");
    ui->fontAnswers.push_back(ui::FontChoice{"Times New Roman", 12, false, false, false, false});
    clickButton(18);
    EXPECT_EQ(d.find(first)->fontName, "Times New Roman");
    EXPECT_EQ(d.find(second)->fontName, "Times New Roman");
    EXPECT_TRUE(d.find(second)->bold);
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

TEST_F(CanvasEditTest, FontButtonGivesAClickedTextColourUnderlineAndStrikethrough)
{
    canvas::Drawing& d = mainCanvas();
    const int t = d.addObject(canvas::ObjectType::Text, 1200, 1500, 1200, 1500);
    d.current()->text = "Silty sand";
    d.current()->setTextHeight(-150);
    d.current()->vAlign = 0;
    const QRectF box = canvas::textExtent(*d.current());
    // Button 3 sets createTool 11, the tool the resize tests use to select, so the click below
    // selects the text.
    clickButton(3);
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(box.center().x(), box.center().y()));
    ASSERT_TRUE(d.find(t)->selected);

    // The dialog shows what the text has; the colour dialog follows the font dialog.
    ui->fontAnswers.push_back(ui::FontChoice{"Arial", 24, true, false, true, true});
    ui->colorAnswers.push_back(255);
    clickButton(18);
    const canvas::Object& o = *d.find(t);
    EXPECT_TRUE(o.underline);
    EXPECT_TRUE(o.strikethrough);
    EXPECT_EQ(o.textColor, 255);
    EXPECT_DOUBLE_EQ(o.textHeight, -200);
    EXPECT_NE(canvas::dumpDrawing(d).find("bold underline strikethrough align 0/0 angle 0 colour 255"), std::string::npos);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // On screen: red letters with their two lines, and the selection's corner handles.
    QApplication::processEvents();
    const QImage shot = Canvo->viewport()->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(testOutputFolder() + "/canvasedit_selected_text.png")));
    const QRectF now = canvas::textExtent(o);
    // The text's extent mapped to view pixels; only these pixels are scanned for red.
    const QRect area = QRectF(Canvo->toPixel(now.topLeft()), Canvo->toPixel(now.bottomRight())).toAlignedRect();
    int red = 0, redRows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int inRow = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            inRow += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
        red += inRow;
        // A row counts as a line when more than three quarters of its pixels are red, for example
        // more than 150 pixels in a 200-pixel-wide area; the underline and the strikethrough make
        // at least two such rows.
        redRows += inRow > area.width() * 3 / 4;   // a line across the whole text
    }
    EXPECT_GT(red, 100);
    EXPECT_GE(redRows, 2);
    // A pixel just outside the top-left corner of the text box, where a selection handle is drawn
    // in the same colour that the preview test counts.
    const QColor handle = shot.pixelColor(area.topLeft() - QPoint(2, 2) - QPoint(3, 0));
    EXPECT_EQ(handle, QColor(0, 120, 215));

    // Cancelling the colour dialog keeps the colour; nothing selected sets the defaults.
    ui->fontAnswers.push_back(ui::FontChoice{"Arial", 24, false, false, false, true});
    clickButton(18);
    EXPECT_EQ(o.textColor, 255);
    EXPECT_FALSE(o.underline);
    d.deselectAll();
    ui->fontAnswers.push_back(ui::FontChoice{"Arial", 12, false, false, true, false});
    ui->colorAnswers.push_back(65280);
    clickButton(18);
    EXPECT_TRUE(d.defaults().underline);
    EXPECT_EQ(d.defaults().textColor, 65280);
    // The deselected text is not touched, so its strikethrough stays.
    EXPECT_TRUE(o.strikethrough);
}

TEST_F(CanvasEditTest, AddNodesMenuTogglesButtonOne)
{
    clickButton(13);
    // The menu command presses button 1 alone, releasing 13, and sets createTool to 0; a second
    // call releases button 1.
    mnuAddNodes_Click();
    EXPECT_EQ(pressedButtons(buttons), std::vector<int>{1});
    EXPECT_EQ(Canvo->createTool, 0);
    mnuAddNodes_Click();
    EXPECT_TRUE(pressedButtons(buttons).empty());
}

TEST_F(CanvasEditTest, LineToolRepairsAnInvisibleOutline)
{
    bitmap("F0.bmp", Qt::black);
    createFillPalette();
    canvas::Drawing& d = mainCanvas();
    d.defaults().lineStyle = canvas::LineNone;
    // The highlight is placed by hand on the width-0 row, so the tool's move of it can be seen.
    paletteCanvas().find(PaletteLineWidthHighlight)->bounds = {60, 4900, 460, 5000};
    setpolygontool();
    EXPECT_EQ(d.defaults().lineStyle, canvas::LineNone);
    setrecttool();
    // Only the rectangle tool turns an invisible outline solid, at width 4, and moves the
    // highlight one 100-unit row down.
    EXPECT_EQ(d.defaults().lineStyle, canvas::LineSolid);
    EXPECT_EQ(d.defaults().lineWidth, 4);
    EXPECT_EQ(paletteCanvas().find(PaletteLineWidthHighlight)->bounds, (canvas::Rect{60, 5000, 460, 5100}));
    // Kind 3 is the kind that button 13 gives in the mode rows.
    EXPECT_EQ(editingstate().FreeToolKind, 3);
}

// While the rounded rectangle is dragged its outline shows the rounded corners the
// shape will have: its corner stays clear, its straight sides are drawn.
TEST_F(CanvasEditTest, RoundedRectanglePreviewHasRoundCorners)
{
    canvas::Drawing& d = mainCanvas();
    d.viewWidth *= 4;   // a corner radius of 75 units spans about 30 pixels
    d.viewHeight *= 4;
    d.viewOffsetX = d.viewOffsetY = 0;
    Canvo->refresh();
    // Button 14 is the rounded rectangle tool.
    clickButton(14);
    const QPoint from = pixel(400, 400), to = pixel(1400, 1100);
    QTest::mousePress(Canvo->viewport(), Qt::LeftButton, {}, from);
    // The move event is built by hand because it has to report the left button held, so the view
    // sees a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Canvo->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Canvo->viewport(), &move);
    // Paints the preview while the button is still down, before the grab.
    QApplication::processEvents();
    const QImage shot = Canvo->viewport()->grab().toImage();
    shot.save(QString::fromStdString(testOutputFolder() + "/canvasedit_roundrect_preview.png"));
    // Counts pixels that exactly match the colour the view uses for drawing aids.
    const auto aidPixels = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += shot.pixelColor(x, y) == QColor(0, 120, 215);
        return n;
    };
    const QPoint corner = Canvo->toPixel(QPointF(400, 400)).toPoint();
    // A 5 by 5 patch centred on the drag's corner has no aid pixels, because the preview's corner
    // is rounded.
    EXPECT_EQ(aidPixels(QRect(corner - QPoint(2, 2), QSize(5, 5))), 0);
    EXPECT_GT(aidPixels(QRect(corner + QPoint(40, -1), QSize(40, 3))), 10);   // the top side
    EXPECT_GT(aidPixels(QRect(corner + QPoint(-1, 40), QSize(3, 40))), 10);   // the left side
    // The release ends the drag and adds the shape.
    QTest::mouseRelease(Canvo->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(d.objects().back().type, canvas::ObjectType::RoundRect);
}

TEST_F(CanvasEditTest, FreehandToolsDrawShapes)
{
    canvas::Drawing& d = mainCanvas();
    // Rectangle, rounded rectangle and ellipse by dragging.
    const std::pair<int, canvas::ObjectType> drags[] = {{13, canvas::ObjectType::Rectangle},
                                                         {14, canvas::ObjectType::RoundRect},
                                                         {15, canvas::ObjectType::Ellipse}};
    for (const auto& [button, type] : drags) {
        clickButton(button);
        const int before = d.count();
        QTest::mousePress(Canvo->viewport(), Qt::LeftButton, {}, pixel(500, 500));
        // A press and a release with no move in between is enough for these tools; the tolerance
        // of 15 units allows for pixel rounding.
        QTest::mouseRelease(Canvo->viewport(), Qt::LeftButton, {}, pixel(1500, 1200));
        ASSERT_EQ(d.count(), before + 1) << button;
        const canvas::Object& o = d.objects().back();
        EXPECT_EQ(o.type, type);
        EXPECT_NEAR(o.bounds.x1, 500, 15);
        EXPECT_NEAR(o.bounds.y2, 1200, 15);
        EXPECT_EQ(d.currentId(), o.id);
    }
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // A polygon by clicks, ended with a double click, filled as the palette shows.
    fillstate().ToolFill = "F0_sc.bmp";
    fillstate().ToolFillColor = 65280;
    clickButton(11);
    const int before = d.count();
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(1000, 3000));
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(2000, 3000));
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(2000, 4000));
    // The double click lands on the last point and ends the polygon without adding a fourth point.
    QTest::mouseDClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(2000, 4000));
    ASSERT_EQ(d.count(), before + 1);
    const canvas::Object& poly = d.objects().back();
    EXPECT_EQ(poly.type, canvas::ObjectType::Polygon);
    EXPECT_EQ(poly.points.size(), 3u);
    EXPECT_EQ(poly.fillColor, 65280);
    EXPECT_EQ(poly.fillStyle, canvas::FillFilled);
    EXPECT_EQ(poly.attribute("Color"), "65280");
    // Escape after it changes nothing more.
    const std::string made = canvas::dumpObject(poly);
    QTest::keyClick(Canvo, Qt::Key_Escape);
    EXPECT_EQ(canvas::dumpObject(d.objects().back()), made);

    // Text at a click.
    clickButton(16);
    // The answer the text prompt gives when the click places the text.
    ui->inputs.push_back(std::string("Boring B-1"));
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(3000, 5000));
    EXPECT_EQ(d.objects().back().type, canvas::ObjectType::Text);
    EXPECT_EQ(d.objects().back().text, "Boring B-1");

    // A symbol in place of the frame the picture tool draws.
    bitmap("sym.bmp", Qt::blue);
    editingstate().SymbolFile = fills + "sym.bmp";
    clickButton(17);
    QTest::mousePress(Canvo->viewport(), Qt::LeftButton, {}, pixel(3000, 300));
    QTest::mouseRelease(Canvo->viewport(), Qt::LeftButton, {}, pixel(3600, 900));
    EXPECT_EQ(d.objects().back().type, canvas::ObjectType::Picture);
    EXPECT_FALSE(d.objects().back().picture.empty());
}

// A click with Add Symbol places the symbol at its own size, its corner at the click;
// a bitmap that gives no size asks for a frame, and places nothing.
TEST_F(CanvasEditTest, AddSymbolClickPlacesTheSymbolAtItsOwnSize)
{
    canvas::Drawing& d = mainCanvas();
    QImage symbol(48, 24, QImage::Format_RGB32);
    symbol.fill(Qt::red);
    // 48 by 24 pixels at 96 dots per inch, at the fixture's 600 units per inch, gives 300 by 150
    // units, which the width and height checks expect.
    symbol.setDotsPerMeterX(3780);  // 96 dots per inch: half an inch by a quarter
    symbol.setDotsPerMeterY(3780);
    ASSERT_TRUE(symbol.save(QString::fromStdString(fills + "well.bmp"), "BMP"));
    editingstate().SymbolFile = fills + "well.bmp";
    clickButton(17);
    const int before = d.count();
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(3000, 2000));
    ASSERT_EQ(d.count(), before + 1);
    const canvas::Object& placed = d.objects().back();
    EXPECT_EQ(placed.type, canvas::ObjectType::Picture);
    EXPECT_FALSE(placed.picture.empty());
    EXPECT_NEAR(placed.bounds.x1, 3000, 15);
    EXPECT_NEAR(placed.bounds.y1, 2000, 15);
    EXPECT_NEAR(placed.bounds.x2 - placed.bounds.x1, 300, 2);
    EXPECT_NEAR(placed.bounds.y2 - placed.bounds.y1, 150, 2);
    EXPECT_EQ(docstate().DrawingChanged, 1);
    EXPECT_TRUE(ui->messages.empty());

    // A file that is no picture: said, nothing placed.
    writeFileBytes(fills + "broken.bmp", "not a bitmap");
    editingstate().SymbolFile = fills + "broken.bmp";
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(1000, 1000));
    EXPECT_EQ(d.count(), before + 1);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The symbol bitmap " + fills + "broken.bmp gives no size of its own: drag a frame with "
                               "the Add Symbol tool to place it at the size of the frame.");
}

} // namespace
} // namespace corvalis::test
