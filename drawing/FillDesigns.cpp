#include "drawing/FillDesigns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>

#include <QTransform>

namespace corvalis::fills {

QImage screenCopyOf(const QImage& pattern)
{
    return pattern.convertToFormat(QImage::Format_RGB32)
        .scaled(ScreenCopyPixels, ScreenCopyPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Surface::square(double cx, double cy, double half)
{
    QPainterPath path;
    path.addRect(cx - half, cy - half, 2 * half, 2 * half);
    fill(path);
}

void Surface::triangle(double cx, double cy, double r, double width, double turnDegrees)
{
    QPainterPath path;
    for (int k = 0; k < 3; ++k) {
        const double a = (turnDegrees - 90 + 120 * k) * M_PI / 180;
        const QPointF pt(cx + r * std::cos(a), cy + r * std::sin(a));
        if (k == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    stroke(path, width);
}

void Surface::plus(double cx, double cy, double r, double width)
{
    line(cx - r, cy, cx + r, cy, width);
    line(cx, cy - r, cx, cy + r, width);
}

void Surface::cross(double cx, double cy, double r, double width)
{
    line(cx - r, cy - r, cx + r, cy + r, width);
    line(cx - r, cy + r, cx + r, cy - r, width);
}

void Surface::vee(double cx, double cy, double r, double width)
{
    QPainterPath path;
    path.moveTo(cx - r, cy - r);
    path.lineTo(cx, cy + r);
    path.lineTo(cx + r, cy - r);
    stroke(path, width);
}

void Surface::tuft(double cx, double cy, double r, double width)
{
    // A short ground line with three blades rising from its middle.
    line(cx - r, cy, cx + r, cy, width);
    line(cx, cy, cx, cy - r * 0.9, width);
    line(cx, cy, cx - r * 0.6, cy - r * 0.7, width);
    line(cx, cy, cx + r * 0.6, cy - r * 0.7, width);
}

void Surface::wave(double y, double amplitude, int periods, double width)
{
    QPainterPath path;
    const int steps = 8 * TileSize;
    for (int i = 0; i <= steps; ++i) {
        const double x = double(i) * TileSize / steps;
        const double yy = y + amplitude * std::sin(2 * M_PI * periods * x / TileSize);
        if (i == 0)
            path.moveTo(x, yy);
        else
            path.lineTo(x, yy);
    }
    stroke(path, width);
}

double Random::next()
{
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1u << 24);
}

namespace {

using Tile = Surface;

constexpr double T = TileSize;
constexpr double Thin = 4;     // line widths in print pixels (1/600 inch)
constexpr double Pen = 6;
constexpr double Bold = 8;

// Calls at(x, y, column, row) for the centres of an nx by ny grid of cells;
// with stagger, odd rows move half a cell to the right (ny must then be even).
template <class At> void grid(int nx, int ny, bool stagger, At at)
{
    const double cw = T / nx, ch = T / ny;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            at(cw * (i + 0.5) + (stagger && (j % 2) ? cw / 2 : 0), ch * (j + 0.5), i, j);
}

// As grid, each centre moved at random by up to jitter pixels. Rows are staggered
// only when their number is even, so the tile repeats evenly.
template <class At> void scatter(int nx, int ny, double jitter, uint32_t seed, At at)
{
    Random rnd(seed);
    grid(nx, ny, ny % 2 == 0, [&](double x, double y, int i, int j) {
        at(x + rnd.between(-jitter, jitter), y + rnd.between(-jitter, jitter), i, j, rnd);
    });
}

// The mixed soils and the finest patterns are laid out in blocks of Tile::Cell
// pixels (25 x 25 blocks to a tile), so that their screen copies stay sharp.
constexpr int Blocks = TileSize / Tile::Cell;

// Blocks where on(i, j) holds, diagonal neighbours joined by a thin line through their
// centres, so that a slanting row of blocks prints as a line, not a string of dots.
template <class On> void slantedBlocks(Tile& t, On on)
{
    const double c = Tile::Cell;
    for (int j = 0; j < Blocks; ++j)
        for (int i = 0; i < Blocks; ++i) {
            if (!on(i, j))
                continue;
            t.block(i, j);
            for (int dj : {-1, 1})
                if (on((i + 1) % Blocks, (j + dj + Blocks) % Blocks))
                    t.line(c * (i + 0.5), c * (j + 0.5), c * (i + 1.5), c * (j + dj + 0.5), Thin);
        }
}

// Gravel: open rings five blocks across, centred on block (i, j).
void gravelRing(Tile& t, int i, int j)
{
    t.circle(Tile::Cell * (i + 0.5), Tile::Cell * (j + 0.5), 2 * Tile::Cell, Tile::Cell);
}

// Sand: round dots two blocks across, centred on the corner of block (i, j).
void sandDot(Tile& t, int i, int j)
{
    t.dot(Tile::Cell * i, Tile::Cell * j, Tile::Cell);
}

// Silt: a dash-dot row (a two-block dash, a gap, a dot, a gap), light and busy.
void siltRow(Tile& t, int j, int shift)
{
    for (int i = 0; i < Blocks; i += 5) {
        t.block(i + shift, j, 2);
        t.block(i + shift + 3, j);
    }
}

// Clay: a row of long heavy dashes, ten blocks by two with short gaps, dark and calm.
void clayRow(Tile& t, int j, int shift)
{
    t.block(shift, j, 10, 2);
    t.block(shift + 12, j, 10, 2);
}

// Gravel with silt or clay: two rows of rings, a row of fines below each.
void gravelWithFines(Tile& t, bool clay)
{
    for (int i : {2, 14})
        gravelRing(t, i, 2);
    for (int i : {8, 20})
        gravelRing(t, i, 14);
    for (auto [j, shift] : {std::pair{8, 0}, std::pair{20, 6}})
        clay ? clayRow(t, j, shift) : siltRow(t, j, shift);
}

// Sand with silt or clay: two rows of dots, a row of fines below each.
void sandWithFines(Tile& t, bool clay)
{
    for (int i = 1; i < Blocks; i += 5) {
        sandDot(t, i, 2);
        sandDot(t, i + 2, 14);
    }
    for (auto [j, shift] : {std::pair{8, 0}, std::pair{20, 6}})
        clay ? clayRow(t, j, shift) : siltRow(t, j, shift);
}

void bricks(Tile& t, double rowHeight, double brickLength, double slant, double width)
{
    t.linesY(rowHeight, 0, width);
    const int rows = int(std::lround(T / rowHeight));
    for (int j = 0; j < rows; ++j) {
        const double y0 = j * rowHeight, y1 = y0 + rowHeight;
        for (double x = (j % 2) ? brickLength / 2 : 0; x < T; x += brickLength)
            t.line(x, y0, x + slant, y1, width);
    }
}

void bedding(Tile& t, double spacing)
{
    t.linesY(spacing, 0, Pen, 0);
}

void addDesign(std::vector<Design>& out, std::string name, std::function<void(Tile&)> draw)
{
    out.push_back({std::move(name), std::move(draw)});
}

// Calls at(x, y, row, k) for the middle of every brick of a brick wall of `rows` rows
// and `perRow` bricks a row, odd rows moved half a brick.
template <class At> void eachBrick(int rows, int perRow, At at)
{
    const double h = T / rows, w = T / perRow;
    for (int j = 0; j < rows; ++j)
        for (int k = 0; k < perRow; ++k)
            at(w * (k + 0.5) + ((j % 2) ? w / 2 : 0), h * (j + 0.5), j, k);
}

// A brick wall of `rows` rows, `perRow` bricks a row; joints leaning by `slant`.
void wall(Tile& t, int rows, int perRow, double slant = 0, double width = Pen)
{
    bricks(t, T / rows, T / perRow, slant, width);
}

// A closed outline through the given points.
void outlineOf(Tile& t, std::initializer_list<QPointF> pts, double width, bool filled = false)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : pts) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closeSubpath();
    if (filled)
        t.fill(path);
    else
        t.stroke(path, width);
}

// A small grain of a crystal rock: a plus or, turned, an x.
void crystal(Tile& t, double x, double y, double r, bool turned)
{
    if (turned)
        t.cross(x, y, r * 0.75, Pen);
    else
        t.plus(x, y, r, Pen);
}

// An ellipse outline (a clast or pellet) of half axes a, b turned by `degrees`.
QPainterPath ellipse(double cx, double cy, double a, double b, double degrees)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), a, b);
    QTransform turn;
    turn.translate(cx, cy);
    turn.rotate(degrees);
    return turn.map(path);
}

// A rootlet: a stem hanging from (x, y) with side roots branching down.
void rootlet(Tile& t, double x, double y, double length)
{
    t.line(x, y, x, y + length, Pen);
    t.line(x, y + length * 0.3, x - length * 0.35, y + length * 0.75, Pen);
    t.line(x, y + length * 0.5, x + length * 0.35, y + length * 0.95, Pen);
    t.line(x, y + length * 0.7, x - length * 0.2, y + length * 1.05, Pen);
}

// Rows of fine soil in blocks: kind 'c' clay, 's' silt, each row with its shift.
struct SoilRow {
    int j;
    char kind;
    int shift;
};
void soilRows(Tile& t, std::initializer_list<SoilRow> rows)
{
    for (const SoilRow& r : rows)
        r.kind == 'c' ? clayRow(t, r.j, r.shift) : siltRow(t, r.j, r.shift);
}

// The numbered patterns: the named rocks and soils, each in the symbols a geologist
// reads on a log (crystals in plutonic rocks, clasts in conglomerates, bricks of
// limestone with what the limestone holds, the mixed soils from their parts).
void numbered(std::vector<Design>& out)
{
    addDesign(out, "F32", [](Tile& t) {
        // Fine granitics: small crystals, pluses and crosses, close together.
        scatter(6, 6, 3, 61, [&](double x, double y, int i, int j, Random&) { crystal(t, x, y, 6, (i + j) % 2); });
    });
    addDesign(out, "F33", [](Tile& t) {
        // Porphyritic plutonic rock: large feldspar crystals in a ground of small ones.
        const std::pair<QPointF, double> phenocrysts[] = {{{37.5, 40}, 20}, {{112.5, 115}, -25}, {{115, 35}, 70}};
        for (const auto& [c, turn] : phenocrysts) {
            QPainterPath lath;
            lath.addRect(-20, -8, 40, 16);
            QTransform at;
            at.translate(c.x(), c.y());
            at.rotate(turn);
            t.stroke(at.map(lath), Pen);
        }
        const QPointF ground[] = {{75, 12}, {75, 75}, {20, 95}, {50, 130}, {140, 78}, {95, 150 - 5}, {10, 10}, {70, 45}};
        for (size_t k = 0; k < std::size(ground); ++k)
            crystal(t, ground[k].x(), ground[k].y(), 6, k % 2);
    });
    addDesign(out, "F34", [](Tile& t) {
        // Schist: close dashed foliation, three blocks on, two off.
        slantedBlocks(t, [](int i, int j) { return (i - j + Blocks) % 5 == 0 && j % 5 < 3; });
    });
    addDesign(out, "F35", [](Tile& t) {
        // Folded schist: the foliation bent into one wide chevron per tile.
        slantedBlocks(t, [](int i, int j) { return (j - std::min(i, Blocks - i) + Blocks) % 5 == 0; });
    });
    addDesign(out, "F36", [](Tile& t) {
        // Matrix-supported conglomerate: pebbles of mixed size apart from each other in
        // a sandy matrix.
        const struct {
            double x, y, a, b, turn;
        } pebbles[] = {{38, 38, 22, 15, 15}, {115, 100, 16, 11, -30}, {100, 22, 10, 8, 0}, {30, 120, 12, 9, 40}};
        for (const auto& p : pebbles)
            t.stroke(ellipse(p.x, p.y, p.a, p.b, p.turn), Pen);
        scatter(6, 6, 3, 67, [&](double x, double y, int, int, Random&) {
            for (const auto& p : pebbles) {
                const double dx = std::remainder(x - p.x, T), dy = std::remainder(y - p.y, T);
                if (std::hypot(dx, dy) < p.a + 8)
                    return;
            }
            t.dot(x, y, 3);
        });
    });
    addDesign(out, "F37", [](Tile& t) {
        // Conglomeratic sandstone: a bedded sandstone with scattered small pebbles.
        bedding(t, 75);
        for (double y0 : {0.0, 75.0}) {
            for (double x = 6; x < T; x += 18.75)
                t.dot(x + (y0 > 0 ? 9 : 0), y0 + 16, 3.5);
            for (double x = 15; x < T; x += 18.75)
                t.dot(x + (y0 > 0 ? 9 : 0), y0 + 58, 3.5);
        }
        t.circle(40, 37.5, 12, Pen);
        t.circle(112, 37.5, 8, Pen);
        t.circle(80, 112.5, 12, Pen);
        t.circle(10, 112.5, 8, Pen);
    });
    addDesign(out, "F38", [](Tile& t) {
        // Fine sandstone: fine close dots between bedding planes.
        bedding(t, 50);
        for (int row = 0; row < 6; ++row)
            for (double x = 0; x < T; x += 12.5)
                t.dot(x + (row % 2 ? 6.25 : 0) + 3, 25 * row + 12.5, 2.5);
    });
    addDesign(out, "F39", [](Tile& t) {
        // Silty sandstone: rows of sand dots and rows of silt dashes between bedding planes.
        bedding(t, 75);
        for (double y0 : {0.0, 75.0}) {
            for (double x = 0; x < T; x += 18.75)
                t.dot(x + 9, y0 + 18.75, 4);
            for (double x = 0; x < T; x += 37.5)
                t.dash(x + 5, y0 + 37.5, 18, Pen);
            for (double x = 0; x < T; x += 18.75)
                t.dot(x, y0 + 56.25, 4);
        }
    });
    addDesign(out, "F40", [](Tile& t) {
        // Graywacke: a bedded sandstone with dark angular rock grains among the sand.
        bedding(t, 75);
        scatter(6, 4, 3, 71, [&](double x, double y, int i, int j, Random& rnd) {
            if (std::fmod(y, 75) < 9 || std::fmod(y, 75) > 66)
                y += std::fmod(y, 75) < 9 ? 9 : -9;
            if ((i + 2 * j) % 3 == 0) {
                const double a = rnd.between(0, 2 * M_PI);
                outlineOf(t, {{x + 8 * std::cos(a), y + 8 * std::sin(a)},
                              {x + 8 * std::cos(a + 2.2), y + 8 * std::sin(a + 2.2)},
                              {x + 6 * std::cos(a + 4.1), y + 6 * std::sin(a + 4.1)}},
                          Pen, true);
            } else {
                t.dot(x, y, 3.5);
            }
        });
    });
    addDesign(out, "F41", [](Tile& t) {
        // Grout: cement, an even stipple with small angular grains.
        scatter(5, 5, 4, 73, [&](double x, double y, int i, int j, Random& rnd) {
            if ((i + j) % 2)
                t.triangle(x, y, 9, Pen, rnd.between(0, 120));
            else
                t.dot(x, y, 4);
        });
        scatter(5, 5, 3, 79, [&](double x, double y, int, int, Random&) { t.dot(x + 15, y + 15, 2.5); });
    });
    addDesign(out, "F42", [](Tile& t) {
        // Caliche: lime-cemented soil, nodules of lime between irregular crusts.
        for (double y : {0.0, 75.0})
            t.wave(y, 4, 3, Pen);
        const QPointF nodules[] = {{25, 30}, {75, 45}, {125, 25}, {50, 105}, {110, 110}, {140, 60}};
        for (size_t k = 0; k < std::size(nodules); ++k)
            t.stroke(ellipse(nodules[k].x(), nodules[k].y(), 10 - 2.0 * (k % 2), 7, 20.0 * k), Pen);
        const QPointF grains[] = {{50, 20}, {100, 55}, {15, 60}, {80, 95}, {20, 130}, {140, 130}};
        for (const QPointF& g : grains)
            t.dot(g.x(), g.y(), 3);
    });
    addDesign(out, "F43", [](Tile& t) {
        // Rock core: sound rock in large blocks, a joint across some of them.
        t.linesX(75, 0, Bold);
        t.linesY(75, 0, Bold);
        t.line(8, 67, 67, 8, Pen);
        t.line(83, 142, 142, 83, Pen);
    });
    addDesign(out, "F44", [](Tile& t) {
        // Roots and organic material: rootlets among short organic streaks.
        grid(2, 2, true, [&](double x, double y, int, int) { rootlet(t, x, y - 25, 42); });
        grid(2, 2, true, [&](double x, double y, int, int) { t.dash(x + 26, y + 32, 22, Pen); });
    });
    addDesign(out, "F45", [](Tile& t) {
        // Silty clay: clay dashes, every other row silt.
        soilRows(t, {{1, 'c', 0}, {7, 's', 2}, {12, 'c', 6}, {18, 's', 4}});
    });
    addDesign(out, "F46", [](Tile& t) {
        // Sandy clay: clay dashes with rows of sand grains between.
        soilRows(t, {{1, 'c', 0}, {9, 'c', 7}, {17, 'c', 14}});
        for (auto [j, shift] : {std::pair{6, 2}, std::pair{14, 5}, std::pair{22, 0}})
            for (int i = shift; i < Blocks + shift; i += 6)
                sandDot(t, i, j);
    });
    addDesign(out, "F47", [](Tile& t) {
        // Clayey silt: silt rows, every third row clay.
        soilRows(t, {{1, 's', 0}, {6, 's', 3}, {11, 'c', 6}, {17, 's', 1}, {21, 's', 4}});
    });
    addDesign(out, "F48", [](Tile& t) {
        // Sandy silt: silt rows with single sand grains between them.
        for (auto [j, shift] : {std::pair{1, 0}, std::pair{9, 2}, std::pair{17, 4}})
            siltRow(t, j, shift);
        for (auto [j, shift] : {std::pair{5, 1}, std::pair{13, 3}, std::pair{21, 0}})
            for (int i = shift; i < Blocks; i += 5)
                t.block(i, j);
    });
    addDesign(out, "F49", [](Tile& t) {
        // Weathered shale: the fissile beds broken into short tilted flakes.
        Random rnd(83);
        for (int row = 0; row < 6; ++row)
            for (double x = (row % 2) * 12; x < T; x += 37.5) {
                const double y = 12.5 + 25 * row, len = rnd.between(14, 24), tilt = rnd.between(-5, 5);
                t.line(x, y - tilt, x + len, y + tilt, Pen);
            }
    });
    addDesign(out, "F50", [](Tile& t) {
        // Dolomitic limestone: limestone bricks, dolomite rhombs in every other brick.
        wall(t, 4, 2);
        eachBrick(4, 2, [&](double x, double y, int j, int k) {
            if ((j + k) % 2 == 0)
                outlineOf(t, {{x - 12, y}, {x - 3, y - 9}, {x + 12, y - 9}, {x + 3, y}}, Thin);
        });
    });
    addDesign(out, "F51", [](Tile& t) {
        // Calcitic dolomite: dolomite bricks (slanted joints), every other row with
        // the upright joints of limestone.
        t.linesY(37.5, 0, Pen);
        for (int j = 0; j < 4; ++j)
            for (double x = (j % 2) ? 18.75 : 0; x < T; x += 37.5)
                t.line(x, j * 37.5, x + (j % 2 ? 0 : 15), (j + 1) * 37.5, Pen);
    });
    addDesign(out, "F52", [](Tile& t) {
        // Shaley limestone: beds of limestone bricks parted by thin fissile shale.
        t.linesY(50, 0, Pen);
        for (double y0 : {0.0, 50.0, 100.0}) {
            for (double x = (y0 == 50 ? 37.5 : 0); x < T; x += 75)
                t.line(x, y0, x, y0 + 25, Pen);
            t.line(0, y0 + 25, T, y0 + 25, Thin);
            for (double x = (y0 == 50 ? 20 : 0); x < T; x += 40)
                t.dash(x, y0 + 37.5, 26, Thin);
        }
    });
    addDesign(out, "F53", [](Tile& t) {
        // Weathered limestone: bricks with ragged broken bedding and crumbled corners.
        for (int j = 0; j < 4; ++j) {
            const double y = j * 37.5;
            for (double x = (j % 2) ? 25 : 0; x < T; x += 50)
                t.dash(x + 4, y, 34, Pen);
            for (double x = (j % 2) ? 37.5 : 0; x < T; x += 75)
                t.line(x + 2, y + 8, x - 2, y + 30, Pen);
        }
        eachBrick(4, 2, [&](double x, double y, int j, int) {
            t.dot(x + 14, y + 8, 3);
            t.dot(x - 18 + 6 * (j % 2), y - 4, 2.5);
        });
    });
    addDesign(out, "F54", [](Tile& t) {
        // Sandy limestone: bricks with sand grains in them.
        wall(t, 4, 2);
        eachBrick(4, 2, [&](double x, double y, int, int) {
            for (double dx : {-22.0, 0.0, 22.0})
                t.dot(x + dx, y + (dx == 0 ? 4 : -4), 3.5);
        });
    });
    addDesign(out, "F55", [](Tile& t) {
        // Clayey limestone: bricks with a clay dash in each.
        wall(t, 4, 2);
        eachBrick(4, 2, [&](double x, double y, int, int) { t.dash(x - 18, y, 36, Bold); });
    });
    addDesign(out, "F56", [](Tile& t) {
        // Cherty limestone: bricks with black chert nodules in them.
        wall(t, 4, 2);
        eachBrick(4, 2, [&](double x, double y, int, int) {
            outlineOf(t, {{x - 10, y + 8}, {x + 10, y + 8}, {x, y - 9}}, Pen, true);
        });
    });
    addDesign(out, "F57", [](Tile& t) {
        // Bedded chert: thin beds, each a row of chert triangles.
        t.linesY(37.5, 0, Pen);
        for (int j = 0; j < 4; ++j)
            for (double x = (j % 2) ? 18.75 : 0; x < T; x += 37.5)
                outlineOf(t, {{x + 8, j * 37.5 + 28}, {x + 30, j * 37.5 + 28}, {x + 19, j * 37.5 + 9}}, Pen);
    });
    addDesign(out, "F58", [](Tile& t) {
        // Phosphatic shale: fissile shale with black phosphate pellets.
        for (int k = 0; k < 6; ++k) {
            const int gap = (k * 9) % Blocks;
            t.block(gap + 1, 1 + 4 * k, 11);
            t.block(gap + 13, 1 + 4 * k, 11);
        }
        // Pellets between the partings, at 21, 69 and 117 pixels down.
        for (int row = 0; row < 3; ++row)
            for (double x = (row % 2) ? 25 : 0; x < T; x += 50)
                t.fill(ellipse(x + 12, 21 + 48 * row, 8, 4.5, 0));
    });
    addDesign(out, "F59", [](Tile& t) {
        // Chalk: a soft, white limestone: wide bricks in light broken lines.
        for (int j = 0; j < 3; ++j) {
            const double y = j * 50;
            for (double x = 0; x < T; x += 15)
                t.dash(x, y, 8, Thin);
            for (double x = (j % 2) ? 37.5 : 0; x < T; x += 75)
                for (double yy = y + 4; yy < y + 48; yy += 15)
                    t.line(x, yy, x, yy + 8, Thin);
        }
    });
    addDesign(out, "F60", [](Tile& t) {
        // Marl: limy clay, a row of limestone bricks among rows of clay dashes.
        t.line(0, 0, T, 0, Pen);
        t.line(0, 37.5, T, 37.5, Pen);
        for (double x = 0; x < T; x += 50)
            t.line(x, 0, x, 37.5, Pen);
        for (double y : {60.0, 90.0, 120.0})
            for (double x = (y == 90.0 ? 20 : 0); x < T; x += 50)
                t.dash(x + 4, y, 34, Bold);
    });
    addDesign(out, "F61", [](Tile& t) {
        // Fossiliferous limestone: bricks with shells in them.
        wall(t, 4, 2);
        eachBrick(4, 2, [&](double x, double y, int j, int) {
            QPainterPath shell;
            shell.moveTo(x - 12, y - 6);
            shell.arcTo(x - 12, y - 18, 24, 24, 180, 180);
            shell.closeSubpath();
            t.stroke(shell.translated(j % 2 ? 8 : -8, 2), Thin);
        });
    });
    addDesign(out, "F62", [](Tile& t) {
        // Oolitic limestone: bricks full of small round ooids.
        wall(t, 4, 2);
        eachBrick(4, 2, [&](double x, double y, int, int) {
            t.circle(x - 16, y, 6, Thin);
            t.circle(x + 16, y, 6, Thin);
        });
    });
    addDesign(out, "F63", [](Tile& t) {
        // Pelletal limestone: bricks with small dark oval pellets.
        wall(t, 4, 2);
        eachBrick(4, 2, [&](double x, double y, int, int) {
            for (double dx : {-20.0, 0.0, 20.0})
                t.fill(ellipse(x + dx, y + (dx == 0 ? -3 : 3), 6, 3.5, 0));
        });
    });
    addDesign(out, "F64", [](Tile& t) {
        // Intraclastic limestone: bricks with flat angular fragments of limestone.
        wall(t, 4, 2);
        eachBrick(4, 2, [&](double x, double y, int j, int) {
            const double s = j % 2 ? 1 : -1;
            outlineOf(t, {{x - 16, y + 5}, {x - 6 * s, y - 7}, {x + 17, y - 4}, {x + 8 * s, y + 7}}, Thin);
        });
    });
    addDesign(out, "F65", [](Tile& t) {
        // Micritic limestone: fine-grained, small close bricks.
        wall(t, 6, 3, 0, Thin);
    });
}

std::vector<Design> makeDesigns()
{
    std::vector<Design> out;
    addDesign(out, "F0", [](Tile& t) { t.allBlack(); });
    addDesign(out, "FB", [](Tile&) {});

    // Soil groups: gravel rings, sand dots, silt short dashes (dash-dot rows in the
    // mixed soils), clay long dashes.
    addDesign(out, "GW", [](Tile& t) {
        // Well graded: circles of mixed sizes.
        scatter(3, 3, 4, 11, [&](double x, double y, int i, int j, Random&) {
            t.circle(x, y, ((i + j) % 3 == 0) ? 17 : ((i + j) % 3 == 1 ? 8 : 12), Pen);
        });
    });
    addDesign(out, "GP", [](Tile& t) {
        grid(3, 4, true, [&](double x, double y, int, int) { t.circle(x, y, 12, Pen); });
    });
    addDesign(out, "GM", [](Tile& t) { gravelWithFines(t, false); });
    addDesign(out, "GC", [](Tile& t) { gravelWithFines(t, true); });
    addDesign(out, "SW", [](Tile& t) {
        scatter(6, 6, 4, 5, [&](double x, double y, int i, int j, Random&) {
            t.dot(x, y, ((i * 7 + j * 3) % 3 == 0) ? 7 : 4);
        });
    });
    addDesign(out, "SP", [](Tile& t) {
        grid(6, 6, true, [&](double x, double y, int, int) { t.dot(x, y, 5); });
    });
    addDesign(out, "SM", [](Tile& t) { sandWithFines(t, false); });
    addDesign(out, "SC", [](Tile& t) { sandWithFines(t, true); });
    addDesign(out, "ML", [](Tile& t) {
        grid(4, 6, true, [&](double x, double y, int, int) { t.dash(x - 10, y, 20, Pen); });
    });
    addDesign(out, "MH", [](Tile& t) {
        // Elastic silt: short dashes in pairs.
        grid(4, 4, true, [&](double x, double y, int, int) {
            t.dash(x - 10, y - 5, 20, Pen);
            t.dash(x - 10, y + 7, 20, Pen);
        });
    });
    addDesign(out, "CL", [](Tile& t) {
        grid(2, 6, true, [&](double x, double y, int, int) { t.dash(x - 27, y, 54, Pen); });
    });
    addDesign(out, "CH", [](Tile& t) {
        // Fat clay: rows of long heavy dashes, close together.
        for (int j = 0; j < Blocks; j += 5)
            clayRow(t, j + 1, j / 5 * 7);
    });

    // Organic and made ground.
    addDesign(out, "PT", [](Tile& t) {
        grid(2, 2, true, [&](double x, double y, int, int) { t.tuft(x, y + 12, 18, Pen); });
        grid(2, 2, true, [&](double x, double y, int, int) { t.dash(x + 20, y + 40, 30, Pen); });
    });
    addDesign(out, "AR", [](Tile& t) {
        // Fill: a medley of shapes over a light cross hatch.
        t.linesX(75, 1, 3);
        t.linesX(75, -1, 3);
        scatter(3, 3, 5, 23, [&](double x, double y, int i, int j, Random&) {
            switch ((i + 2 * j) % 4) {
            case 0: t.circle(x, y, 10, Pen); break;
            case 1: t.triangle(x, y, 12, Pen, 20); break;
            case 2: t.dot(x, y, 6); break;
            default: t.dash(x - 12, y, 24, Pen); break;
            }
        });
    });

    // Sedimentary rocks.
    addDesign(out, "LS", [](Tile& t) { bricks(t, 37.5, 75, 0, Pen); });
    addDesign(out, "LC", [](Tile& t) {
        bricks(t, 37.5, 75, 0, Pen);
        grid(2, 4, true, [&](double x, double y, int, int) { t.cross(x + 18.75, y, 6, Thin); });
    });
    addDesign(out, "DO", [](Tile& t) { bricks(t, 37.5, 75, 18.75, Pen); });
    addDesign(out, "SH", [](Tile& t) {
        // Fissile: close thin lines, each broken twice at staggered places.
        for (int k = 0; k < 6; ++k) {
            const int gap = (k * 9) % Blocks;
            t.block(gap + 1, 1 + 4 * k, 11);
            t.block(gap + 13, 1 + 4 * k, 11);
        }
    });
    addDesign(out, "CO", [](Tile& t) {
        t.allBlack();
        for (int k = 0; k < 4; ++k) {
            QPainterPath streak;
            const double y = 18.75 + k * 37.5, x = (k * 70) % 150;
            streak.addRect(x, y - 2, 80, 4);
            t.fill(streak, false);
        }
    });
    addDesign(out, "SS", [](Tile& t) {
        bedding(t, 75);
        for (double y : {18.75, 37.5, 56.25})
            for (double x = 0; x < T; x += 25) {
                t.dot(x + (y == 37.5 ? 12.5 : 0) + 6, y, 4);
                t.dot(x + (y == 37.5 ? 12.5 : 0) + 6, y + 75, 4);
            }
    });
    addDesign(out, "MS", [](Tile& t) {
        bedding(t, 50);
        for (double y : {25.0, 75.0, 125.0})
            for (double x = 0; x < T; x += 75)
                t.dash(x + (y == 75.0 ? 37.5 : 0) + 10, y, 50, Pen);
    });
    addDesign(out, "SL", [](Tile& t) {
        bedding(t, 50);
        for (double y : {25.0, 75.0, 125.0})
            for (double x = 0; x < T; x += 50) {
                t.dash(x + 5, y, 20, Pen);
                t.dot(x + 38, y, 4);
            }
    });
    addDesign(out, "CG", [](Tile& t) {
        scatter(2, 2, 5, 3, [&](double x, double y, int, int, Random&) { t.circle(x, y, 22, Pen); });
        grid(5, 5, false, [&](double x, double y, int, int) { t.dot(x + 15, y + 15, 3); });
    });
    addDesign(out, "BR", [](Tile& t) {
        scatter(2, 2, 5, 7, [&](double x, double y, int i, int j, Random&) {
            t.triangle(x, y, 24, Pen, 35.0 * (i + 2 * j));
        });
        grid(5, 5, false, [&](double x, double y, int, int) { t.dot(x + 15, y + 15, 3); });
    });

    // Metamorphic rocks.
    addDesign(out, "MA", [](Tile& t) {
        // Wavy bricks.
        for (int k = 0; k < 4; ++k)
            t.wave(k * 37.5, 5, 2, Pen);
        for (int k = 0; k < 4; ++k)
            for (double x = (k % 2) ? 37.5 : 0; x < T; x += 75)
                t.line(x + 18.75, k * 37.5 + 7, x + 18.75, k * 37.5 + 31, Pen);
    });
    addDesign(out, "MB", [](Tile& t) {
        t.linesX(37.5, 1, Thin);
        t.linesX(37.5, -1, Thin);
        grid(4, 4, false, [&](double x, double y, int, int) { t.dot(x, y - 18.75, 5); });
    });
    addDesign(out, "GT", [](Tile& t) {
        // Till: unsorted stones in a fine matrix.
        scatter(4, 4, 6, 31, [&](double x, double y, int i, int j, Random& rnd) {
            switch ((i + 3 * j) % 5) {
            case 0: t.triangle(x, y, 11, Pen, rnd.between(0, 120)); break;
            case 1: t.circle(x, y, 7, Pen); break;
            case 2: t.dash(x - 9, y, 18, Pen); break;
            case 3: t.dot(x, y, 3); break;
            default: t.circle(x, y, 11, Pen); break;
            }
        });
    });
    addDesign(out, "VL", [](Tile& t) {
        grid(3, 4, true, [&](double x, double y, int, int) { t.vee(x, y, 11, Pen); });
    });
    addDesign(out, "GR", [](Tile& t) {
        grid(3, 4, true, [&](double x, double y, int, int) { t.plus(x, y, 12, Pen); });
    });
    addDesign(out, "ME", [](Tile& t) {
        for (int k = 0; k < 6; ++k)
            t.wave(12.5 + k * 25, 6, 2, Pen);
    });
    addDesign(out, "QU", [](Tile& t) {
        for (int k = 0; k < 3; ++k)
            t.wave(k * 50, 5, 2, Pen);
        grid(6, 3, false, [&](double x, double y, int, int) { t.dot(x, y, 5); });
    });

    numbered(out);

    // Sample conditions.
    addDesign(out, "samp_cond2", [](Tile& t) { t.linesY(37.5, 0, 18.75); });
    addDesign(out, "samp_cond3", [](Tile& t) {
        QPainterPath squares;
        squares.addRect(0, 0, 37.5, 37.5);
        squares.addRect(37.5, 37.5, 37.5, 37.5);
        for (double dx : {0.0, 75.0})
            for (double dy : {0.0, 75.0})
                t.fill(squares.translated(dx, dy));
    });
    addDesign(out, "samp_cond4", [](Tile& t) {
        // Grey screen: two-block grains in every row, each row shifted two blocks.
        for (int j = 0; j < Blocks; ++j)
            for (int i = 0; i < Blocks; i += 5)
                t.block(i + 2 * j, j, 2);
    });

    // Well construction.
    addDesign(out, "well_fill", [](Tile& t) {
        scatter(5, 5, 4, 41, [&](double x, double y, int i, int j, Random& rnd) {
            if ((i + j) % 2)
                t.triangle(x, y, 8, Thin, rnd.between(0, 120));
            else
                t.circle(x, y, 6, Thin);
        });
    });
    addDesign(out, "well_grout", [](Tile& t) { t.linesX(18.75, 1, Pen); t.linesX(18.75, -1, Pen); });
    addDesign(out, "well_seal", [](Tile& t) { t.linesX(15, -1, Bold); t.linesX(50, 1, Thin); });
    addDesign(out, "well_filter", [](Tile& t) {
        // Filter sand: an even screen of fine grains, two in every five-block square.
        for (int j = 0; j < Blocks; j += 5)
            for (int i = 0; i < Blocks; i += 5) {
                t.block(i, j);
                t.block(i + 2, j + 3);
            }
    });
    addDesign(out, "well_pack", [](Tile& t) {
        grid(6, 6, true, [&](double x, double y, int, int) { t.circle(x, y, 7, Pen); });
    });
    addDesign(out, "well_screen", [](Tile& t) {
        // Slots: short horizontal bars, end to end with small gaps.
        for (int k = 0; k < 8; ++k)
            for (double x = (k % 2) ? 37.5 : 0; x < T; x += 75)
                t.dash(x + 6, 9.375 + k * 18.75, 63, Bold);
    });

    // Cuttings sizes.
    addDesign(out, "cutt_fine", [](Tile& t) {
        // Fine cuttings: single grains, one at random in each five-block square.
        Random rnd(51);
        for (int j = 0; j < Blocks; j += 5)
            for (int i = 0; i < Blocks; i += 5)
                t.block(i + int(rnd.between(0, 4)), j + int(rnd.between(0, 4)));
    });
    addDesign(out, "cutt_med", [](Tile& t) {
        scatter(5, 5, 4, 53, [&](double x, double y, int, int, Random&) { t.dot(x, y, 6); });
    });
    addDesign(out, "cutt_coarse", [](Tile& t) {
        scatter(3, 3, 5, 57, [&](double x, double y, int i, int j, Random& rnd) {
            if ((i + j) % 2)
                t.triangle(x, y, 15, Pen, rnd.between(0, 120));
            else
                t.dot(x, y, 11);
        });
    });

    // Bars of soil tables: a fine horizontal grain that reads as grey.
    addDesign(out, "tarnloam", [](Tile& t) {
        // Paired thin lines, one block apart, every five blocks.
        for (int j = 0; j < Blocks; j += 5) {
            t.block(0, j, Blocks);
            t.block(0, j + 2, Blocks);
        }
    });
    return out;
}

} // namespace

const std::vector<Design>& designs()
{
    static const std::vector<Design> all = makeDesigns();
    return all;
}

std::string patternFileName(const std::string& fill)
{
    const size_t cut = fill.find_last_of('\\');
    return cut == std::string::npos ? fill : fill.substr(cut + 1);
}

const Design* designFor(const std::string& patternName)
{
    std::string key;
    for (char c : patternFileName(patternName))
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* suffix : {"_sc.bmp", ".bmp"})
        if (key.size() > std::string(suffix).size() && key.ends_with(suffix)) {
            key.erase(key.size() - std::string(suffix).size());
            break;
        }
    for (const Design& d : designs()) {
        std::string name;
        for (char c : d.name)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == key)
            return &d;
    }
    return nullptr;
}

} // namespace corvalis::fills
