// Paints the toolbar pictures and the About and welcome pictures of the program
// folder (resources/files/*.png). A one-off generator, run by hand after a change:
//   g++ -std=c++20 -fPIC make_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_icons
//   QT_QPA_PLATFORM=offscreen /tmp/make_icons ../files
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

// Ink is the default colour of pen() and the colour of letters, dots and most outlines; Node fills
// the node markers; Fill is the inside of the node and free polygon pictures.
const QColor Ink(30, 40, 60);
const QColor Node(210, 30, 30);
const QColor Fill(120, 170, 220);

// Makes one w by h picture: a transparent ARGB image, an antialiased painter handed to `paint`,
// then a write to folder/name.png, the format coming from the extension.
void save(const QString& folder, const QString& name, int w, int h, const std::function<void(QPainter&)>& paint)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The image starts with undefined memory; clearing it to transparent leaves every pixel the
    // painting misses see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // The painter is ended before the save so that all of its drawing is finished on the image.
    p.end();
    image.save(folder + u'/' + name + QStringLiteral(".png"));
}

// A filled dot of radius 2.6, so 5.2 pixels across, centred on `c`; `selected` swaps the red for
// blue.
void node(QPainter& p, QPointF c, bool selected = false)
{
    p.setPen(QPen(selected ? QColor(30, 60, 210) : Node, 1));
    p.setBrush(selected ? QColor(30, 60, 210) : Node);
    p.drawEllipse(c, 2.6, 2.6);
}

// Round caps and joins, and no brush, so each shape drawn after this call is an outline only.
void pen(QPainter& p, double width = 1.6, QColor color = Ink)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// The head's base corners lie `size` back from the tip, 0.45 radians (about 26 degrees) either
// side of the direction angleDeg. Because y grows downward, a negative angle points up.
void arrowHead(QPainter& p, QPointF tip, double angleDeg, double size = 6)
{
    const double a = angleDeg * M_PI / 180;
    QPolygonF head;
    head << tip << tip - QPointF(size * std::cos(a - 0.45), size * std::sin(a - 0.45))
         << tip - QPointF(size * std::cos(a + 0.45), size * std::sin(a + 0.45));
    // The head is filled in the pen's colour, then the brush is cleared again so later shapes stay
    // outlines.
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// Pixel size, not point size, so the letter's height in the 24-pixel image does not depend on the
// screen.
void letterA(QPainter& p, QRectF r, int size)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(size);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("A"));
}

// A framed pale rectangle with a green hill and a yellow sun. The hill's peaks are set as
// fractions of `r`, so the same scene fits both the 18 by 14 and the 15 by 12 boxes.
void picture(QPainter& p, QRectF r)
{
    pen(p, 1.2);
    p.setBrush(QColor(235, 245, 255));
    p.drawRect(r);
    QPolygonF hills;
    hills << QPointF(r.left() + 1, r.bottom() - 1) << QPointF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.4)
          << QPointF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.65)
          << QPointF(r.left() + r.width() * 0.75, r.top() + r.height() * 0.5) << QPointF(r.right() - 1, r.bottom() - 1);
    // No pen, so the hill and sun carry no outline over the frame drawn just before.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 150, 80));
    p.drawPolygon(hills);
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.28), 2.2, 2.2);
}

// Three dots at x 14, 17.5 and 21, y 21, in the lower right corner. They mark the dialog variants,
// whose letter or picture is drawn smaller to leave them room.
void dots(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(14 + i * 3.5, 21), 1.1, 1.1);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // The output folder is the first argument, else the current directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const int S = 24;

    save(out, "addnode", S, S, [](QPainter& p) {
        node(p, {9, 14});
        pen(p, 2);
        p.drawLine(QPointF(17, 3), QPointF(17, 11));
        p.drawLine(QPointF(13, 7), QPointF(21, 7));
    });
    save(out, "shownode", S, S, [](QPainter& p) {
        pen(p, 1, QColor(150, 150, 150));
        p.drawPolyline(QPolygonF({QPointF(4, 18), QPointF(10, 6), QPointF(20, 12)}));
        node(p, {4, 18});
        node(p, {10, 6});
        node(p, {20, 12});
    });
    save(out, "hidenode", S, S, [](QPainter& p) {
        pen(p, 1, QColor(150, 150, 150));
        p.drawPolyline(QPolygonF({QPointF(4, 18), QPointF(10, 6), QPointF(20, 12)}));
        node(p, {4, 18});
        node(p, {10, 6});
        node(p, {20, 12});
        // hidenode is shownode with a thicker ink slash from corner to corner drawn over it.
        pen(p, 2.2, Ink);
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
    save(out, "select", S, S, [](QPainter& p) {
        QPolygonF arrow({QPointF(6, 3), QPointF(6, 19), QPointF(10, 15), QPointF(13, 21), QPointF(15.5, 20),
                         QPointF(12.5, 14), QPointF(18, 14)});
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
    });
    save(out, "rotate", S, S, [](QPainter& p) {
        pen(p, 2);
        // Arc angles are in sixteenths of a degree. The arc starts at 30 degrees and runs 280
        // degrees, leaving a gap on the right. Its start on the radius-8 circle round (12, 12) is
        // near (18.9, 8), where the head's tip sits.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
        arrowHead(p, QPointF(18.9, 7.5), -60, 6);
    });
    save(out, "nodepoly", S, S, [](QPainter& p) {
        const QPolygonF poly({QPointF(4, 18), QPointF(8, 5), QPointF(19, 7), QPointF(20, 19)});
        p.setPen(QPen(Ink, 1.3));
        p.setBrush(Fill);
        p.drawPolygon(poly);
        // The nodes are drawn after the polygon so they sit on top of its outline.
        for (const QPointF& c : poly)
            node(p, c);
    });
    save(out, "nodelens", S, S, [](QPainter& p) {
        QPainterPath lens;
        // Two quadratic curves between (3, 12) and (21, 12): one bulges up toward (12, 2), the
        // other down toward (12, 22).
        lens.moveTo(3, 12);
        lens.quadTo(12, 2, 21, 12);
        lens.quadTo(12, 22, 3, 12);
        p.setPen(QPen(Ink, 1.3));
        p.setBrush(QColor(230, 200, 120));
        p.drawPath(lens);
        node(p, {3, 12});
        node(p, {21, 12});
    });
    save(out, "nodeline", S, S, [](QPainter& p) {
        pen(p, 1.6);
        const QPolygonF line({QPointF(3, 18), QPointF(9, 7), QPointF(15, 16), QPointF(21, 5)});
        p.drawPolyline(line);
        for (const QPointF& c : line)
            node(p, c);
    });
    save(out, "nodearrow", S, S, [](QPainter& p) {
        pen(p, 1.6);
        p.drawLine(QPointF(4, 19), QPointF(18, 6));
        // The line from (4, 19) to (18, 6) runs at atan2(-13, 14), about -43 degrees. The head
        // uses that angle, with its tip at (20, 4) just past the line's end.
        arrowHead(p, QPointF(20, 4), -43, 7);
        node(p, {4, 19});
        // (12, 11.5) lies on the line, about 57 percent of the way along it.
        node(p, {12, 11.5});
    });
    save(out, "freepoly", S, S, [](QPainter& p) {
        p.setPen(QPen(Ink, 1.3));
        p.setBrush(Fill);
        p.drawPolygon(QPolygonF({QPointF(3, 17), QPointF(7, 4), QPointF(14, 9), QPointF(21, 5), QPointF(19, 20),
                                 QPointF(9, 16)}));
    });
    save(out, "freeline", S, S, [](QPainter& p) {
        pen(p, 1.8);
        QPainterPath path;
        path.moveTo(3, 17);
        path.cubicTo(7, 3, 12, 22, 21, 6);
        p.drawPath(path);
    });
    save(out, "freerect", S, S, [](QPainter& p) {
        pen(p, 1.8);
        p.drawRect(QRectF(4, 6, 16, 12));
    });
    save(out, "freeroundrect", S, S, [](QPainter& p) {
        pen(p, 1.8);
        p.drawRoundedRect(QRectF(4, 6, 16, 12), 4, 4);
    });
    save(out, "free-ellipse", S, S, [](QPainter& p) {
        pen(p, 1.8);
        p.drawEllipse(QRectF(3, 6, 18, 12));
    });
    save(out, "freetext", S, S, [](QPainter& p) { letterA(p, QRectF(0, 0, 24, 24), 20); });
    save(out, "freetextdialog", S, S, [](QPainter& p) {
        // The letter is kept to the upper left 16 by 18 box so the dots at the lower right stay
        // clear.
        letterA(p, QRectF(0, 0, 16, 18), 16);
        dots(p);
    });
    save(out, "freeimage", S, S, [](QPainter& p) { picture(p, QRectF(3, 5, 18, 14)); });
    save(out, "freeimagedialog", S, S, [](QPainter& p) {
        picture(p, QRectF(2, 3, 15, 12));
        dots(p);
    });
    // prevarrow and nextarrow mirror each other about x = 12: each x becomes 24 - x, so 4, 13 and
    // 20 turn into 20, 11 and 4.
    save(out, "prevarrow", S, S, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 60));
        p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(13, 4), QPointF(13, 9), QPointF(20, 9), QPointF(20, 15),
                                 QPointF(13, 15), QPointF(13, 20)}));
    });
    save(out, "nextarrow", S, S, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 60));
        p.drawPolygon(QPolygonF({QPointF(20, 12), QPointF(11, 4), QPointF(11, 9), QPointF(4, 9), QPointF(4, 15),
                                 QPointF(11, 15), QPointF(11, 20)}));
    });
    save(out, "gotopage", S, S, [](QPainter& p) {
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::white);
        // The edge from (15, 2) to (19, 6) cuts off the top right corner, like a folded page.
        p.drawPolygon(QPolygonF({QPointF(5, 2), QPointF(15, 2), QPointF(19, 6), QPointF(19, 22), QPointF(5, 22)}));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(5, 6, 14, 14), Qt::AlignCenter, QStringLiteral("#"));
    });

    // A boring log in miniature, shared by the two larger pictures.
    const auto miniLog = [](QPainter& p, QRectF r) {
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(r);
        // The log is split into fifths across its width. The first fifth holds depth ticks, the
        // second the coloured layers, and the rest the grey text lines. A 20-pixel header band at
        // the top is ruled off below.
        const double col = r.width() / 5;
        const QColor layers[] = {QColor(214, 180, 120), QColor(170, 140, 100), QColor(200, 200, 200),
                                 QColor(150, 180, 120), QColor(225, 205, 150)};
        double y = r.top() + 20;
        // These fractions add up to 1, so the five layers fill exactly the height below the
        // header. For example, in the About picture 254 - 20 = 234, so the first layer is 35.1
        // pixels tall.
        const double heights[] = {0.15, 0.2, 0.25, 0.15, 0.25};
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        for (int i = 0; i < 5; ++i) {
            const double h = (r.height() - 20) * heights[i];
            p.setPen(QPen(Ink, 1));
            p.setBrush(layers[i]);
            p.drawRect(QRectF(r.left() + col, y, col, h));
            p.setBrush(Qt::NoBrush);
            // Hatching starts 4 pixels into each layer and repeats every 6. Each stroke is inset 3
            // pixels from the layer's sides and rises 2 pixels from left to right.
            for (double hatch = 4; hatch < h; hatch += 6)
                p.drawLine(QPointF(r.left() + col + 3, y + hatch), QPointF(r.left() + 2 * col - 3, y + hatch - 2));
            p.setPen(QPen(QColor(120, 120, 120), 1));
            // One grey line for every 9 pixels of layer height (3 lines for a 35.1-pixel layer).
            // Their right ends step back 0, 10 and 20 pixels in turn, so they look like ragged
            // text.
            for (int line = 0; line < int(h / 9); ++line)
                p.drawLine(QPointF(r.left() + 2 * col + 6, y + 6 + line * 9),
                           QPointF(r.right() - 8 - (line % 3) * 10, y + 6 + line * 9));
            y += h;
        }
        p.setPen(QPen(Ink, 1));
        for (int tick = 0; tick < 10; ++tick) {
            // Ten ticks at tenths of the height below the header, each 6 pixels long, ending at
            // the layer column's left edge.
            const double ty = r.top() + 20 + (r.height() - 20) * tick / 10;
            p.drawLine(QPointF(r.left() + col - 6, ty), QPointF(r.left() + col, ty));
        }
    };
    // Text starts at the box's top left and wraps at word breaks to the box's width. Its size is
    // in pixels, like the letter's.
    const auto title = [](QPainter& p, QRectF r, const QString& text, int px, bool bold, QColor color) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(px);
        f.setBold(bold);
        p.setFont(f);
        p.setPen(color);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    };

    // The About picture is 579 by 306: a dark-to-light blue gradient from top to bottom, the
    // miniature log at the right, and three text blocks down the left.
    save(out, "about", 579, 306, [&](QPainter& p) {
        QLinearGradient sky(0, 0, 0, 306);
        sky.setColorAt(0, QColor(28, 64, 110));
        sky.setColorAt(1, QColor(70, 120, 170));
        p.fillRect(QRect(0, 0, 579, 306), sky);
        miniLog(p, QRectF(390, 26, 160, 254));
        title(p, QRectF(32, 40, 340, 70), QStringLiteral("Corvalis"), 56, true, Qt::white);
        title(p, QRectF(34, 112, 340, 60), QStringLiteral("Boring logs, cross sections and fence diagrams"), 18,
              false, QColor(220, 232, 245));
        title(p, QRectF(34, 176, 340, 80),
              QStringLiteral("For soil and groundwater consultants.\nClick anywhere to close this window."), 14,
              false, QColor(200, 215, 235));
    });
    // The welcome picture is 428 by 259: a pale ground under a 56-pixel dark band that holds the
    // title, the log at the left and the instructions beside it.
    save(out, "welcome", 428, 259, [&](QPainter& p) {
        p.fillRect(QRect(0, 0, 428, 259), QColor(245, 248, 252));
        p.fillRect(QRect(0, 0, 428, 56), QColor(28, 64, 110));
        title(p, QRectF(20, 12, 400, 40), QStringLiteral("Welcome to Corvalis"), 26, true, Qt::white);
        miniLog(p, QRectF(20, 70, 100, 172));
        title(p, QRectF(140, 72, 270, 140),
              QStringLiteral("Use File > Open File to open a boring log or another document, File > New "
                             "File to start one, the Data-Entry menu to edit its data and the toolbar to "
                             "draw on the page. Help opens the user guide."),
              13, false, Ink);
    });
    return 0;
}
