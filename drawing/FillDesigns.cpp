#include "drawing/FillDesigns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace corvalis::fills {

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

// The numbered generic patterns: hatches, grids and dot screens of varied
// density, weight and angle.
void generic(std::vector<Design>& out)
{
    auto hatch = [](double step, double slope, double w) {
        return [=](Tile& t) { t.linesX(step, slope, w); };
    };
    auto dots = [](int n, double r, bool stagger) {
        return [=](Tile& t) { grid(n, n, stagger, [&](double x, double y, int, int) { t.dot(x, y, r); }); };
    };
    addDesign(out, "F32", hatch(25, 1, Pen));
    addDesign(out, "F33", hatch(25, -1, Pen));
    addDesign(out, "F34", [](Tile& t) {
        // Schist: close dashed foliation, three blocks on, two off.
        slantedBlocks(t, [](int i, int j) { return (i - j + Blocks) % 5 == 0 && j % 5 < 3; });
    });
    addDesign(out, "F35", [](Tile& t) {
        // Folded schist: the foliation bent into one wide chevron per tile.
        slantedBlocks(t, [](int i, int j) { return (j - std::min(i, Blocks - i) + Blocks) % 5 == 0; });
    });
    addDesign(out, "F36", hatch(50, 1, 12));
    addDesign(out, "F37", hatch(50, -1, 12));
    addDesign(out, "F38", [](Tile& t) { t.linesX(30, 1, Thin); t.linesX(30, -1, Thin); });
    addDesign(out, "F39", [](Tile& t) { t.linesX(50, 1, Pen); t.linesX(50, -1, Pen); });
    addDesign(out, "F40", [](Tile& t) { t.linesX(25, 0, Pen); });
    addDesign(out, "F41", [](Tile& t) { t.linesY(37.5, 0, Pen); });
    addDesign(out, "F42", [](Tile& t) { t.linesX(30, 0, Thin); t.linesY(30, 0, Thin); });
    addDesign(out, "F43", [](Tile& t) { t.linesX(75, 0, Bold); t.linesY(75, 0, Bold); });
    addDesign(out, "F44", hatch(37.5, 0.5, Pen));
    addDesign(out, "F45", hatch(37.5, -0.5, Pen));
    addDesign(out, "F46", [](Tile& t) { t.linesY(37.5, 0.5, Pen); });
    addDesign(out, "F47", [](Tile& t) { t.linesY(37.5, -0.5, Pen); });
    addDesign(out, "F48", [](Tile& t) {
        // Sandy silt: silt rows with single sand grains between them.
        for (auto [j, shift] : {std::pair{1, 0}, std::pair{9, 2}, std::pair{17, 4}})
            siltRow(t, j, shift);
        for (auto [j, shift] : {std::pair{5, 1}, std::pair{13, 3}, std::pair{21, 0}})
            for (int i = shift; i < Blocks; i += 5)
                t.block(i, j);
    });
    addDesign(out, "F49", [](Tile& t) {
        // Dotted lines.
        for (double y = 18.75; y < T; y += 37.5)
            for (double x = 0; x < T; x += 12.5)
                t.dot(x + 6, y, 3.5);
    });
    addDesign(out, "F50", dots(4, 10, true));
    addDesign(out, "F51", dots(4, 4, true));
    addDesign(out, "F52", [](Tile& t) {
        t.linesX(50, 1, Pen);
        grid(3, 3, false, [&](double x, double y, int, int) { t.dot(x + 12.5, y - 12.5, 5); });
    });
    addDesign(out, "F53", [](Tile& t) { t.linesY(50, 0, Pen, 20); t.linesY(50, 0, Pen, 32); });
    addDesign(out, "F54", [](Tile& t) {
        grid(4, 4, false, [&](double x, double y, int, int) {
            t.dash(x - 12, y - 18.75, 24, Pen);
            t.line(x + 18.75, y - 12, x + 18.75, y + 12, Pen);
        });
    });
    addDesign(out, "F55", [](Tile& t) {
        grid(4, 4, true, [&](double x, double y, int, int) { t.square(x, y, 7); });
    });
    addDesign(out, "F56", [](Tile& t) { t.linesX(50, 1, Thin); t.linesX(50, 1, Thin, 12); });
    addDesign(out, "F57", [](Tile& t) {
        // Small pluses, three blocks across, in square order.
        for (int j = 0; j < Blocks; j += 5)
            for (int i = 0; i < Blocks; i += 5) {
                t.block(i + 1, j + 2, 3);
                t.block(i + 2, j + 1);
                t.block(i + 2, j + 3);
            }
    });
    addDesign(out, "F58", [](Tile& t) {
        grid(5, 5, false, [&](double x, double y, int, int) { t.cross(x, y, 7, Thin); });
    });
    addDesign(out, "F59", [](Tile& t) {
        grid(4, 4, false, [&](double x, double y, int i, int j) {
            if ((i + j) % 2)
                t.plus(x, y, 9, Pen);
            else
                t.circle(x, y, 9, Pen);
        });
    });
    addDesign(out, "F60", [](Tile& t) {
        // Chevrons: zigzag lines.
        for (double y = 0; y < T; y += 37.5) {
            QPainterPath path;
            path.moveTo(0, y + 15);
            for (int k = 0; k < 4; ++k) {
                path.lineTo(37.5 * k + 18.75, y);
                path.lineTo(37.5 * (k + 1), y + 15);
            }
            t.stroke(path, Pen);
        }
    });
    addDesign(out, "F61", [](Tile& t) { bricks(t, 25, 50, 0, Thin); });
    addDesign(out, "F62", [](Tile& t) { t.linesY(50, 0, Pen); t.linesX(50, 1, Pen); });
    addDesign(out, "F63", [](Tile& t) {
        // Pelletal limestone: small hollow pellets, four blocks by three, in even rows.
        for (int j = 0; j < Blocks; j += 5)
            for (int i = 0; i < Blocks; i += 5) {
                const int x = i + (j / 5) % 2 * 2;
                t.block(x + 1, j, 2);
                t.block(x, j + 1);
                t.block(x + 3, j + 1);
                t.block(x + 1, j + 2, 2);
            }
    });
    addDesign(out, "F64", [](Tile& t) {
        t.linesX(37.5, 0, Pen);
        grid(4, 6, true, [&](double x, double y, int, int) { t.dot(x, y, 5); });
    });
    addDesign(out, "F65", hatch(30, 1, 14));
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

    generic(out);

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

const Design* designFor(const std::string& patternName)
{
    std::string key;
    for (char c : patternName)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t slash = key.find_last_of("/\\");
    if (slash != std::string::npos)
        key.erase(0, slash + 1);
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
