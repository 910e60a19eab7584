// Canvas editing through the real main window, with real mouse and key events: what
// the user sees after an edit is what Undo brings back and what the drawing files and
// the PDF keep.
#include "tests/app/CanvasEditingWindowFixture.h"

#include <QFontDialog>
#include <QColorDialog>

namespace corvalis::test {
namespace {

using canvas::Rect;

TEST_F(CanvasEditingWindowTest, DeleteOrCutPressedTwiceStillUndoes)
{
    app::DrawArea& w = shown();
    newDrawing(w);
    canvas::Drawing& d = mainCanvas();
    const int ellipse = d.addObject(canvas::ObjectType::Ellipse, 1200, 1500, 2400, 2300);
    d.current()->setFillStyle(canvas::FillFilled);
    const Rect ellipseAt = object(ellipse)->bounds;
    w.Canvo->refresh();

    toolButton(w, 3);   // Select
    ASSERT_EQ(w.Canvo->createTool, app::SelectTool);
    click(w, {1800, 1900});
    ASSERT_TRUE(object(ellipse)->selected);
    key(w, Qt::Key_Delete);
    key(w, Qt::Key_Delete);
    EXPECT_EQ(object(ellipse)->bounds, (Rect{-2000, -2000, -2000, -2000}));
    key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(object(ellipse)->bounds, ellipseAt);
    EXPECT_TRUE(object(ellipse)->attribute("Change").empty());

    // Saved and read back, the ellipse is there.
    ui->saveAnswers.push_back(data_ + "plan");
    ui->filterAnswers.push_back(1);
    w.runItem("mnuSaveAs");
    canvas::Drawing read;
    ASSERT_TRUE(canvas::loadNativeFile(read, data_ + "plan.vdf"));
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.objects()[0].bounds, ellipseAt);

    // Cut twice on a placed symbol: Undo brings it back in place; Paste adds a copy.
    // The symbol comes from the folder the program ships, where its dialog opens.
    ui->openAnswers.push_back({program_ + "symbols/monitoring_well.bmp"});
    toolButton(w, 19);
    ASSERT_EQ(ui->fileRequests.back().title, "Select Symbol File");
    const std::string folder = ui->fileRequests.back().folder;
    EXPECT_EQ(folder, program_ + "symbols/");
    int symbols = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        symbols += e.path().extension() == ".bmp";
    EXPECT_GE(symbols, 6);
    toolButton(w, 17);   // Add Symbol
    drag(w, pixel(w, {3000, 3000}), pixel(w, {3600, 3600}));
    ASSERT_EQ(d.objects().back().type, canvas::ObjectType::Picture);
    const int placed = d.objects().back().id;
    const Rect placedAt = object(placed)->bounds;
    toolButton(w, 3);
    click(w, {3300, 3300});
    ASSERT_TRUE(object(placed)->selected);
    key(w, Qt::Key_X, Qt::ControlModifier);
    key(w, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(object(placed)->bounds, (Rect{-2000, -2000, -2000, -2000}));
    key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(object(placed)->bounds, placedAt);
    key(w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(object(placed)->bounds, placedAt);
    EXPECT_EQ(d.objects().back().bounds.x1, 100);
    EXPECT_EQ(d.objects().back().bounds.width(), placedAt.width());
}

// The font button's real font dialog and the colour dialog after it, each accepted
// untouched; `sizeShown` gets the size the font dialog showed, `colourTitle` the
// colour dialog's title.
void acceptFontAndColourUntouched(app::DrawArea& w, int& sizeShown, QString& colourTitle)
{
    bool fontSeen = false, colourSeen = false;
    acceptingDialogs([&] { QTest::mouseClick(w.toolbarButton(18), Qt::LeftButton); },
                     [&](QWidget* m) {
                         if (auto* font = qobject_cast<QFontDialog*>(m)) {
                             fontSeen = true;
                             sizeShown = font->currentFont().pointSize();
                         } else if (auto* colour = qobject_cast<QColorDialog*>(m)) {
                             colourSeen = true;
                             colourTitle = colour->windowTitle();
                         }
                     });
    EXPECT_TRUE(fontSeen);
    EXPECT_TRUE(colourSeen);
}

TEST_F(CanvasEditingWindowTest, FontDialogAcceptedUntouchedChangesNothing)
{
    app::DrawArea& w = shown();
    newDrawing(w);
    qt.setParentWindow(&w);
    ui::setUi(&qt);
    canvas::Drawing& d = mainCanvas();
    // A 10 point Arial text and one of 9.6 points in another font: neither whole
    // points nor the family the dialog shows may reach them.
    const int ten = d.addObject(canvas::ObjectType::Text, 1000, 1000, 1000, 1000);
    d.current()->text = "Boring B-7";
    d.current()->fontName = "Arial";
    d.current()->setTextHeight(-(10.0 / 72.0) * 600);
    const int other = d.addObject(canvas::ObjectType::Text, 1000, 2000, 1000, 2000);
    d.current()->text = "silty sand";
    d.current()->fontName = "Times New Roman";
    d.current()->setTextHeight(-80);
    toolButton(w, 3);
    click(w, canvas::CanvasView::selectionBox(*object(ten)).center());
    QTest::mouseClick(w.Canvo->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      pixel(w, canvas::CanvasView::selectionBox(*object(other)).center()));
    ASSERT_EQ(d.countSelected(), 2);
    const double tenHeight = object(ten)->textHeight;
    docstate().DrawingChanged = 0;

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        int size = 0;
        QString title;
        acceptFontAndColourUntouched(w, size, title);
        EXPECT_EQ(size, 10);
        EXPECT_EQ(title, QStringLiteral("Select Text Color"));
        EXPECT_EQ(object(ten)->textHeight, tenHeight);
        EXPECT_EQ(object(ten)->fontName, "Arial");
        EXPECT_EQ(object(other)->textHeight, -80);
        EXPECT_EQ(object(other)->fontName, "Times New Roman");
        EXPECT_EQ(docstate().DrawingChanged, 0);
    }

    // With nothing selected the dialog shows and keeps the text tool's size.
    click(w, {4000, 5500});
    ASSERT_EQ(d.countSelected(), 0);
    int size = 0;
    QString title;
    acceptFontAndColourUntouched(w, size, title);
    EXPECT_EQ(size, 10);
    EXPECT_EQ(editingstate().ToolTextSize, 10);
}

TEST_F(CanvasEditingWindowTest, DraggingATextHandleScalesTheTextAboutItsAnchor)
{
    app::DrawArea& w = shown();
    newDrawing(w);
    canvas::Drawing& d = mainCanvas();
    const int id = d.addObject(canvas::ObjectType::Text, 1500, 2000, 1500, 2000);
    d.current()->text = "MW-3 screened 12-22 ft";
    d.current()->setTextHeight(-100);
    w.Canvo->refresh();
    toolButton(w, 3);
    click(w, canvas::CanvasView::selectionBox(*object(id)).center());
    ASSERT_TRUE(object(id)->selected);

    // The handle at the bottom-right corner of the box the view draws, dragged so
    // that the box's diagonal doubles.
    const QRectF box = canvas::CanvasView::selectionBox(*object(id));
    const QPoint handle = pixel(w, box.bottomRight()) + QPoint(2, 2);
    const QPoint to = pixel(w, box.topLeft() + 2 * (box.bottomRight() - box.topLeft())) + QPoint(2, 2);
    drag(w, handle, to);
    EXPECT_TRUE(object(id)->selected);
    EXPECT_NEAR(object(id)->textHeight, -200, 12);
    EXPECT_EQ(object(id)->bounds, (Rect{1500, 2000, 1500, 2000}));
    EXPECT_EQ(docstate().DrawingChanged, 1);
    onScreen(w).save(QString::fromStdString(pictureFolder() + "text_handle_drag.png"));

    key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(object(id)->textHeight, -100);
}

// The share of dark pixels of the polygon's middle as the screen, the 4x zoomed screen,
// the drawing file read back and the PDF show it.
TEST_F(CanvasEditingWindowTest, PolygonToolAfterALogBuildKeepsThePaletteFillEverywhere)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    if (!printToPdf())
        GTEST_SKIP() << "a printer is installed here";

    app::DrawArea& w = shown(data_ + "_bor1.bor");
    FillState& fs = fillstate();
    ASSERT_EQ(fs.PaletteFills[1], "SM_sc.bmp");
    EXPECT_EQ(fs.ToolFill, "SM_sc.bmp");   // building the log left the palette's fill alone
    canvas::Drawing& d = mainCanvas();

    // A triangle, clicked corner by corner at the foot of the page and ended with Escape.
    toolButton(w, 11);
    const double bottom = d.pageExtentY();
    const QPointF corners[] = {{1200, bottom - 700}, {3000, bottom - 700}, {2100, bottom - 100}};
    for (const QPointF& c : corners)
        click(w, c);
    key(w, Qt::Key_Escape);
    const canvas::Object& polygon = d.objects().back();
    ASSERT_EQ(polygon.type, canvas::ObjectType::Polygon);
    EXPECT_EQ(polygon.attribute("Fill"), "SM.bmp");
    const int polygonId = polygon.id;
    const QPointF inside(2100, bottom - 500);

    // The screen, at the fitted view and at four times its size.
    const auto middle = [&](const QImage& image, QPointF centre, double half) {
        return QRect(QPoint(int(centre.x() - half), int(centre.y() - half)), QSize(int(2 * half), int(2 * half)))
            .intersected(image.rect());
    };
    QImage screen = onScreen(w);
    screen.save(QString::fromStdString(pictureFolder() + "polygon_tool_screen.png"));
    const double screenShare = darkShare(screen, middle(screen, w.Canvo->toPixel(inside), 6));
    d.viewWidth *= 4;
    d.viewHeight *= 4;
    const QPointF at = w.Canvo->toPixel(inside);
    d.viewOffsetX += at.x() - w.Canvo->clientWidth() / 2.0;
    d.viewOffsetY += at.y() - w.Canvo->clientHeight() / 2.0;
    w.Canvo->refresh();
    const QImage zoomed = onScreen(w);
    zoomed.save(QString::fromStdString(pictureFolder() + "polygon_tool_zoomed.png"));
    const double zoomedShare = darkShare(zoomed, middle(zoomed, w.Canvo->toPixel(inside), 40));
    w.runItem("mnuZoomPage");

    // The drawing file, read back and painted.
    ui->saveAnswers.push_back(data_ + "triangle");
    ui->filterAnswers.push_back(1);
    w.runItem("mnuSaveAs");
    canvas::Drawing read;
    ASSERT_TRUE(canvas::loadNativeFile(read, data_ + "triangle.vdf"));
    const canvas::Object* kept = read.find(polygonId);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->attribute("Fill"), "SM.bmp");
    QImage file(600, 600, QImage::Format_RGB32);
    {
        QPainter p(&file);
        canvas::RenderOptions o;
        o.source = QRectF(inside - QPointF(300, 300), QSizeF(600, 600));
        o.target = QRectF(0, 0, 600, 600);
        canvas::render(read, p, o);
    }
    const double fileShare = darkShare(file, QRect(240, 240, 120, 120));
    file.save(QString::fromStdString(pictureFolder() + "polygon_tool_vdf.png"));

    // The PDF, through Print, rasterised at 100 dpi (a pixel is 6 units).
    const std::string pdf = data_ + "triangle.pdf";
    ui->saveAnswers.push_back(pdf);
    w.runItem("mnuPrint");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), QString::fromStdString(pdf),
                                              QString::fromStdString(data_ + "triangle")});
    ASSERT_TRUE(raster.waitForFinished(-1));
    const QImage paper(QString::fromStdString(data_ + "triangle.png"));
    ASSERT_FALSE(paper.isNull());
    // The quarter-inch margin: page unit u lies at pixel u / 6 + 25.
    const QPointF onPaper = inside / 6.0 + QPointF(25, 25);
    const double paperShare = darkShare(paper, middle(paper, onPaper, 12));
    paper.copy(middle(paper, onPaper, 150)).save(QString::fromStdString(pictureFolder() + "polygon_tool_pdf.png"));

    // The DXF, read by ezdxf: the triangle (the one patterned hatch of three sides) is
    // hatched with the silt pattern's lines.
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")})
        == 0) {
        ui->saveAnswers.push_back(data_ + "triangle");
        ui->filterAnswers.push_back(2);
        w.runItem("mnuSaveAs");
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QStringLiteral("import sys, ezdxf\n"
                                                           "for h in ezdxf.readfile(sys.argv[1]).modelspace().query('HATCH'):\n"
                                                           "    if not h.dxf.solid_fill and h.pattern and h.pattern.lines and any(len(p.edges) == 3 for p in h.paths):\n"
                                                           "        print(h.dxf.pattern_name, len(h.pattern.lines) if h.pattern else 0)\n"),
                      QString::fromStdString(data_ + "triangle.dxf")});
        ASSERT_TRUE(reader.waitForFinished(-1));
        const QStringList hatch = QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        ASSERT_EQ(hatch.size(), 2) << reader.readAllStandardError().toStdString();
        EXPECT_EQ(hatch[0], QStringLiteral("SM"));
        EXPECT_GT(hatch[1].toInt(), 0);
    }

    // The silt dots everywhere: neither blank nor solid, alike on every output.
    for (double share : {screenShare, zoomedShare, fileShare, paperShare}) {
        EXPECT_GT(share, 0.03);
        EXPECT_LT(share, 0.6);
    }
    EXPECT_NEAR(zoomedShare, fileShare, 0.15);
    EXPECT_NEAR(paperShare, fileShare, 0.15);
}

// Scroll-bar arrows after Zoom Window and after Zoom Screen Width, which leave the view
// between two pixels: after every click the screen equals a fresh paint.
TEST_F(CanvasEditingWindowTest, ScrollingAfterAZoomShowsWhatAFreshPaintShows)
{
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    w.Canvo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w.Canvo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    canvas::Drawing& d = mainCanvas();

    const auto fresh = [&] {
        w.Canvo->refresh();
        return onScreen(w);
    };
    const auto step = [&](QScrollBar* bar, QAbstractSlider::SliderAction action, int times, const char* what) {
        for (int i = 0; i < times; ++i) {
            bar->triggerAction(action);
            const QImage scrolled = onScreen(w);
            const QImage painted = fresh();
            ASSERT_EQ(scrolled.size(), painted.size());
            ASSERT_LT(differingPixels(scrolled, painted), painted.width() * painted.height() / 2000)
                << what << " click " << i;
        }
    };
    const auto fractional = [](double v) { return std::abs(v - std::round(v)) > 0.01; };

    // Zoom Window: a rectangle dragged with the mouse on the log's header.
    w.runItem("mnuZoomWindow");
    drag(w, pixel(w, {613, 411}), pixel(w, {2377, 1733}));
    ASSERT_EQ(w.ZoomWindowMode, 0);
    ASSERT_TRUE(fractional(d.viewOffsetX) || fractional(d.viewOffsetY)) << d.viewOffsetX << ", " << d.viewOffsetY;
    onScreen(w).save(QString::fromStdString(pictureFolder() + "zoom_window.png"));
    QScrollBar* across = w.Canvo->horizontalScrollBar();
    QScrollBar* down = w.Canvo->verticalScrollBar();
    step(across, QAbstractSlider::SliderSingleStepAdd, 6, "right");
    step(down, QAbstractSlider::SliderSingleStepAdd, 6, "down");
    step(across, QAbstractSlider::SliderSingleStepSub, 3, "left");
    step(down, QAbstractSlider::SliderPageStepAdd, 2, "page down");

    // Zoom Screen Width keeps as much of the horizontal offset as keeps the page in view.
    w.runItem("mnuZoomScreenWidth");
    onScreen(w).save(QString::fromStdString(pictureFolder() + "zoom_screen_width.png"));
    step(down, QAbstractSlider::SliderSingleStepAdd, 5, "down after width");
    step(across, QAbstractSlider::SliderSingleStepAdd, 2, "right after width");
    onScreen(w).save(QString::fromStdString(pictureFolder() + "scrolled_after_zoom.png"));
}

// Zoom Page, Zoom Window dragged over the right part of the page, Zoom Screen Width,
// with the scroll bars as the program sets them: the page fills the window's width,
// and when it is scrolled away the bars bring it back.
TEST_F(CanvasEditingWindowTest, ZoomScreenWidthAfterAZoomWindowKeepsThePageInView)
{
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    ASSERT_EQ(w.Canvo->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    canvas::Drawing& d = mainCanvas();
    // The page's share of the window's pixels (the rest is the grey around it).
    const auto pageShare = [&] {
        const QImage screen = onScreen(w);
        const QRectF page(w.Canvo->toPixel(QPointF(0, 0)), w.Canvo->toPixel(QPointF(d.pageExtentX(), d.pageExtentY())));
        const QRect shown = page.toAlignedRect().intersected(screen.rect());
        int grey = 0;
        for (int y = 0; y < screen.height(); y += 4)
            for (int x = 0; x < screen.width(); x += 4)
                grey += screen.pixelColor(x, y) == w.Canvo->marginColor;
        EXPECT_LT(grey, screen.width() * screen.height() / 16 * 0.9) << "the window is nearly all grey";
        return double(shown.width()) * shown.height() / (screen.width() * screen.height());
    };

    w.runItem("mnuZoomPage");
    w.runItem("mnuZoomWindow");
    const double x = d.pageExtentX();
    drag(w, pixel(w, {x * 0.7, 500}), pixel(w, {x * 0.98, 2000}));
    ASSERT_EQ(w.ZoomWindowMode, 0);
    ASSERT_GT(d.viewOffsetX, w.Canvo->clientWidth());   // the right part of the page in view
    w.runItem("mnuZoomScreenWidth");
    QApplication::processEvents();
    onScreen(w).save(QString::fromStdString(pictureFolder() + "zoom_width_after_window.png"));
    // The page's width is the window's as it was asked (the vertical bar that comes
    // with the long page takes its own width off the window).
    EXPECT_NEAR(w.Canvo->toPixel(QPointF(0, 0)).x(), 0, 1);
    EXPECT_NEAR(w.Canvo->toPixel(QPointF(x, 0)).x(), w.Canvo->clientWidth(), w.Canvo->verticalScrollBar()->width() + 1);
    EXPECT_GT(pageShare(), 0.95);

    // Scrolled off to the left and to the right as far as the bar goes: back in view.
    QScrollBar* across = w.Canvo->horizontalScrollBar();
    d.viewOffsetX = 3 * d.viewWidth;
    w.Canvo->refresh();
    QApplication::processEvents();
    EXPECT_TRUE(across->isVisible());
    EXPECT_LE(across->minimum(), 0);
    across->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_GT(pageShare(), 0.95);
    d.viewOffsetX = -2 * d.viewWidth;
    w.Canvo->refresh();
    QApplication::processEvents();
    EXPECT_TRUE(across->isVisible());
    across->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_GT(pageShare(), 0.95);
}

TEST_F(CanvasEditingWindowTest, WheelStopsAtThePageEdge)
{
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    w.runItem("mnuZoomScreenWidth");
    canvas::Drawing& d = mainCanvas();
    const auto wheel = [&](int dy, Qt::KeyboardModifiers mods = {}) {
        const QPointF at(200, 200);
        QWheelEvent e(at, w.Canvo->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.Canvo->viewport(), &e);
        QApplication::processEvents();
    };
    for (int i = 0; i < 80; ++i)
        wheel(-120);
    // The page's foot stands in the window, no further up than the margin.
    const double foot = w.Canvo->toPixel(QPointF(0, d.pageExtentY())).y();
    EXPECT_GE(foot, w.Canvo->clientHeight() - canvas::CanvasView::WheelMargin - 1);
    EXPECT_LE(foot, w.Canvo->clientHeight());
    EXPECT_TRUE(w.Canvo->verticalScrollBar()->isVisible());
    onScreen(w).save(QString::fromStdString(pictureFolder() + "wheel_at_foot.png"));
    for (int i = 0; i < 80; ++i)
        wheel(120);
    EXPECT_EQ(d.viewOffsetY, -canvas::CanvasView::WheelMargin);
    // Sideways with Shift: the page's width fills the window, so only the margin
    // either way.
    for (int i = 0; i < 20; ++i)
        wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(d.viewOffsetX, d.viewWidth - w.Canvo->clientWidth() + canvas::CanvasView::WheelMargin);
    for (int i = 0; i < 20; ++i)
        wheel(120, Qt::ShiftModifier);
    EXPECT_EQ(d.viewOffsetX, -canvas::CanvasView::WheelMargin);
}

TEST_F(CanvasEditingWindowTest, SelectButtonShowsWhetherTheToolIsOn)
{
    if (!printToPdf())
        GTEST_SKIP() << "a printer is installed here";
    app::DrawArea& w = shown();
    newDrawing(w);
    canvas::Drawing& d = mainCanvas();
    const int box = d.addObject(canvas::ObjectType::Rectangle, 1000, 1000, 2000, 2000);
    d.current()->setFillStyle(canvas::FillFilled);
    w.Canvo->refresh();

    const std::function<void()> commands[] = {
        [&] {
            ui->saveAnswers.push_back(data_ + "plan");
            ui->filterAnswers.push_back(1);
            w.runItem("mnuSaveAs");
        },
        [&] { w.runItem("mnuSave"); },
        [&] {
            ui->saveAnswers.push_back(data_ + "plan.pdf");
            w.runItem("mnuPrint");
        },
    };
    for (size_t i = 0; i < std::size(commands); ++i) {
        SCOPED_TRACE(i);
        if (!w.toolbarButton(3)->isChecked())
            toolButton(w, 3);
        ASSERT_EQ(w.Canvo->createTool, app::SelectTool);
        commands[i]();
        EXPECT_EQ(w.toolbarButton(3)->isChecked(), w.Canvo->createTool == app::SelectTool);
        // One click on the button is enough to select again.
        if (!w.toolbarButton(3)->isChecked())
            toolButton(w, 3);
        click(w, {1500, 1500});
        EXPECT_TRUE(object(box)->selected);
        click(w, {4000, 5000});
    }
}

} // namespace
} // namespace corvalis::test
