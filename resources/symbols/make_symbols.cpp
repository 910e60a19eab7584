// Paints the site-plan symbols of the program folder's symbols/ folder
// (resources/files/symbols/*.bmp), which the Add Symbol tool places. A one-off
// generator, run by hand after a change:
//   g++ -std=c++20 -fPIC make_symbols.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_symbols
//   QT_QPA_PLATFORM=offscreen /tmp/make_symbols ../files/symbols
// Each symbol is a 96 x 96 pixel 24-bit bitmap on white: a placed symbol leaves its
// white out, so what lies behind it shows.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int Size = 96;
const QColor Ink(0, 0, 0);
const QColor Water(0, 90, 200);
const QColor Sample(200, 30, 30);

bool save(const QDir& dir, const char* name, const std::function<void(QPainter&)>& paint)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    p.end();
    return image.convertToFormat(QImage::Format_RGB888).save(dir.filePath(QString::fromLatin1(name) + ".bmp"), "BMP");
}

void pen(QPainter& p, double width, QColor colour = Ink)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
}

void label(QPainter& p, const QRectF& box, const char* text, int pixels, QColor colour = Ink)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, QString::fromLatin1(text));
}

const QPointF Centre(Size / 2.0, Size / 2.0);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_symbols <folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_symbols: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;

    // A monitoring well: a circle with a cross through it.
    ok &= save(dir, "monitoring_well", [](QPainter& p) {
        pen(p, 6);
        p.drawEllipse(Centre, 30, 30);
        p.drawLine(QPointF(8, 48), QPointF(88, 48));
        p.drawLine(QPointF(48, 8), QPointF(48, 88));
    });
    // A soil boring: a circle, its lower half filled.
    ok &= save(dir, "soil_boring", [](QPainter& p) {
        QPainterPath half;
        half.moveTo(18, 48);
        half.arcTo(QRectF(18, 18, 60, 60), 180, 180);
        half.closeSubpath();
        p.fillPath(half, Ink);
        pen(p, 6);
        p.drawEllipse(Centre, 30, 30);
    });
    // A test pit: a square with its diagonals.
    ok &= save(dir, "test_pit", [](QPainter& p) {
        pen(p, 6);
        const QRectF r(18, 18, 60, 60);
        p.drawRect(r);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    });
    // A sample location: a filled triangle.
    ok &= save(dir, "sample_location", [](QPainter& p) {
        QPolygonF t;
        t << QPointF(48, 12) << QPointF(86, 80) << QPointF(10, 80);
        p.setPen(Qt::NoPen);
        p.setBrush(Sample);
        p.drawPolygon(t);
    });
    // A benchmark: a triangle in a circle with a dot at its centre.
    ok &= save(dir, "benchmark", [](QPainter& p) {
        pen(p, 5);
        p.drawEllipse(Centre, 40, 40);
        QPolygonF t;
        t << QPointF(48, 18) << QPointF(74, 64) << QPointF(22, 64);
        p.drawPolygon(t);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(QPointF(48, 49), 5, 5);
    });
    // North: an arrow, half filled, over the letter N.
    ok &= save(dir, "north_arrow", [](QPainter& p) {
        QPolygonF left, right;
        left << QPointF(48, 6) << QPointF(48, 58) << QPointF(26, 70);
        right << QPointF(48, 6) << QPointF(70, 70) << QPointF(48, 58);
        p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Ink);
        p.drawPolygon(left);
        p.setBrush(Qt::white);
        p.drawPolygon(right);
        label(p, QRectF(0, 68, Size, 28), "N", 26);
    });
    // Groundwater flow: a blue arrow to the right.
    ok &= save(dir, "groundwater_flow", [](QPainter& p) {
        QPolygonF a;
        a << QPointF(8, 40) << QPointF(58, 40) << QPointF(58, 24) << QPointF(88, 48) << QPointF(58, 72)
          << QPointF(58, 56) << QPointF(8, 56);
        p.setPen(Qt::NoPen);
        p.setBrush(Water);
        p.drawPolygon(a);
    });
    // A surface water sample: a diamond with a wave in it.
    ok &= save(dir, "surface_water_sample", [](QPainter& p) {
        QPolygonF d;
        d << QPointF(48, 8) << QPointF(88, 48) << QPointF(48, 88) << QPointF(8, 48);
        pen(p, 5, Water);
        p.drawPolygon(d);
        QPainterPath wave;
        wave.moveTo(26, 50);
        wave.cubicTo(34, 38, 42, 38, 48, 50);
        wave.cubicTo(54, 62, 62, 62, 70, 50);
        p.drawPath(wave);
    });

    if (!ok) {
        std::fprintf(stderr, "make_symbols: a symbol could not be written\n");
        return 1;
    }
    std::printf("make_symbols: symbols written to %s\n", argv[1]);
    return 0;
}
