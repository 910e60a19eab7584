// No path saves one drawing over another without asking: a rebuilt canvas forgets the
// file it was opened from, a question answered No and a command then cancelled keep the
// drawing marked changed, and a file that lost content when it was opened is not
// written over without the user's leave.
#include "PagedLogFixture.h"

#include "drawing/Positioning.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/view/CanvasView.h"

#include <QCoreApplication>
#include <QImage>

namespace corvalis::test {
namespace {

class DrawingOverwriteTest : public PagedLogTest {};

TEST_F(DrawingOverwriteTest, PagingThenSaveDrawingAsksForANameAndLeavesTheOpenedFile)
{
    app::DrawArea& w = window();
    app::documentKinds()[1].draw();
    ASSERT_TRUE(canvas::saveNativeFile(mainCanvas(), data_ + "p1.vdf"));
    const std::string before = readFileBytes(data_ + "p1.vdf");
    openDrawing(w, data_ + "p1.vdf");

    w.nextpage();   // page 2 is built on the canvas
    EXPECT_EQ(docstate().DrawingFilePath, "");
    handEdit();
    w.runItem("mnuSave");   // its dialog is cancelled
    EXPECT_EQ(saveDialogs(), 1u);
    EXPECT_EQ(readFileBytes(data_ + "p1.vdf"), before);
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

TEST_F(DrawingOverwriteTest, AFillGuideIsNotSavedOverTheDrawingOpenedBeforeIt)
{
    app::DrawArea& w = window();
    app::documentKinds()[1].draw();
    std::string error;
    ASSERT_TRUE(app::exportDrawingFile(mainCanvas(), data_ + "site.dxf", 13, 0, 0, &error)) << error;
    const std::string before = readFileBytes(data_ + "site.dxf");
    openDrawing(w, data_ + "site.dxf");

    w.runItem("mnuFillGuideDefault");
    EXPECT_EQ(docstate().DrawingFilePath, "");
    handEdit();
    // Quitting: "Yes" to the drawing question asks where to save, and Cancel keeps the
    // program open with the chart unsaved.
    ui->answers.push_back(ui::Answer::Yes);
    EXPECT_FALSE(w.shutdown());
    EXPECT_EQ(saveDialogs(), 1u);
    EXPECT_EQ(readFileBytes(data_ + "site.dxf"), before);
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

TEST_F(DrawingOverwriteTest, NoThenCancelKeepsTheDrawingMarkedChanged)
{
    app::DrawArea& w = window();
    app::documentKinds()[1].draw();
    handEdit();
    // Batch Print: No to the drawing question, then Cancel in its file dialog.
    ui->answers.push_back(ui::Answer::No);
    w.runItem("mnuBatchPrint");
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_EQ(docstate().DrawingChanged, 1);
    // The next page takes the edit along with its page, and the page before brings it
    // back: nothing asked, nothing thrown away, the drawing still marked changed.
    ui->messages.clear();
    w.nextpage();
    EXPECT_EQ(docstate().CurrentPage, 2);
    w.previouspage();
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(docstate().CurrentPage, 1);
    EXPECT_EQ(docstate().DrawingChanged, 1);
    EXPECT_NE(mainCanvas().findObject("objname", "hand"), 0);

    // The same for New Drawing and Open Drawing whose dialogs are cancelled.
    app::drawingfiles().showNewDrawing = [] {};   // the paper-size dialog, cancelled
    for (const char* item : {"mnuNewDrawing", "mnuOpen"}) {
        ui->answers.push_back(ui::Answer::No);
        w.runItem(item);
        EXPECT_EQ(docstate().DrawingChanged, 1) << item;
    }
}

TEST_F(DrawingOverwriteTest, AFileThatLostContentAtOpenIsNotWrittenOverWithoutLeave)
{
    app::DrawArea& w = window();
    // A DXF with an entity this program cannot show (an XLINE, infinite in both ways).
    const std::string dxf = data_ + "survey.dxf";
    const std::string entities = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n1\n11\n4\n21\n3\n"
                                 "0\nXLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n";
    writeFileBytes(dxf, entities + "0\nENDSEC\n0\nEOF\n");
    openDrawing(w, dxf);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Some of this drawing could not be opened and is not shown.\n" + dxf
                                   + ": it also holds 1 XLINE, which this program cannot show; saving the drawing "
                                     "over the file keeps them.");
    EXPECT_EQ(mainCanvas().count(), 1);
    // Saved over, the file keeps it: nothing to ask.
    handEdit();
    ui->messages.clear();
    w.runItem("mnuSave");
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_NE(readFileBytes(dxf).find("0\nXLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"), std::string::npos);
    EXPECT_EQ(docstate().DrawingChanged, 0);

    // The same file cut short (no end of its section): it cannot be written back as it
    // was, and it is not written over without leave.
    const std::string cut = data_ + "cut.dxf";
    writeFileBytes(cut, entities);
    const std::string before = readFileBytes(cut);
    ui->messages.clear();
    openDrawing(w, cut);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("; saving the drawing over the file would lose them"), std::string::npos)
        << ui->messages[0];
    handEdit();
    ui->messages.clear();
    ui->choices.push_back(2);   // Cancel
    w.runItem("mnuSave");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("it would lose 1 XLINE, which this program cannot show"), std::string::npos);
    EXPECT_EQ(readFileBytes(cut), before);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    ui->choices.push_back(1);   // Replace
    w.runItem("mnuSave");
    EXPECT_NE(readFileBytes(cut), before);
    EXPECT_EQ(docstate().DrawingChanged, 0);
}

// A landscape survey in state-plane feet opened over a portrait log page: the view shows
// its whole page, in proportion, and what it draws is on screen.
TEST_F(DrawingOverwriteTest, AnOpenedDrawingIsSeenWholeAndUndistorted)
{
    app::DrawArea& w = window();
    w.show();
    app::documentKinds()[1].draw();   // portrait 8 x 10.5
    w.mnuZoomScreenWidth_Click();
    std::string dxf = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n2\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    const auto line = [&](double x1, double y1, double x2, double y2) {
        dxf += "0\nLINE\n8\nSITE\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n11\n"
               + std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n";
    };
    const double e = 2134500, n = 456700;
    line(e, n, e + 480, n);
    line(e + 480, n, e + 480, n + 360);
    line(e + 480, n + 360, e, n + 360);
    line(e, n + 360, e, n);
    line(e, n, e + 480, n + 360);
    dxf += "0\nENDSEC\n0\nEOF\n";
    writeFileBytes(data_ + "survey.dxf", dxf);
    openDrawing(w, data_ + "survey.dxf");
    EXPECT_TRUE(ui->messages.empty());

    const canvas::Drawing& d = mainCanvas();
    EXPECT_EQ(d.pageExtentX(), 24000);   // 480 feet on the page scale of inches (1/12)
    EXPECT_EQ(d.pageExtentY(), 18000);
    EXPECT_EQ(d.worldWidth(), d.pageExtentX());
    EXPECT_EQ(d.worldHeight(), d.pageExtentY());
    EXPECT_NEAR(d.viewWidth / d.viewHeight, 480.0 / 360.0, 0.01);

    w.runItem("mnuZoomPage");
    w.Canvo->refresh();
    QCoreApplication::processEvents();
    const QImage shot = w.Canvo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The diagonal crosses the window: ink along it, in the middle too.
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ink += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(ink, shot.width() / 2);
    const QPoint mid(shot.width() / 2, shot.height() / 2);
    bool nearMiddle = false;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            nearMiddle = nearMiddle || qGray(shot.pixel(mid + QPoint(dx, dy))) < 128;
    EXPECT_TRUE(nearMiddle);
}

} // namespace
} // namespace corvalis::test
