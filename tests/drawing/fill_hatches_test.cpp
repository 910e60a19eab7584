// Fill patterns as DXF hatches: the hatch lines of each design draw where its bitmap is black, and the layers of our drawings.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "drawing/FillDesigns.h"
#include "drawing/FillHatches.h"
#include "platform/canvas/Drawing.h"

namespace corvalis {
namespace {

constexpr int T = fills::TileSize;

// The hatch drawn into one tile of pixels (y downward), lines `pen` pixels wide, wrapped.
QImage drawHatch(const canvas::HatchPattern& h, double pen = 3)
{
    QImage img(T, T, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, pen, Qt::SolidLine, pen > 1 ? Qt::RoundCap : Qt::FlatCap));
    for (const canvas::HatchLine& l : h.lines) {
        const double a = l.angle * std::numbers::pi / 180;
        const QPointF dir(std::cos(a), -std::sin(a));
        const QPointF base(l.baseX * 600, -l.baseY * 600), step(l.offsetX * 600, -l.offsetY * 600);
        const double spacing = std::abs(dir.x() * step.y() - dir.y() * step.x());
        EXPECT_GT(spacing, 0.5) << h.name;
        if (spacing <= 0.5)
            continue;
        double period = 0;
        for (double d : l.dashes)
            period += std::abs(d) * 600;
        const int lines = static_cast<int>(4 * T / spacing) + 2;
        const double reach = 4 * T;
        for (int k = -lines; k <= lines; ++k) {
            const QPointF origin = base + k * step;
            if (l.dashes.empty()) {
                p.drawLine(origin - reach * dir, origin + reach * dir);
                continue;
            }
            for (double t0 = -std::ceil(reach / period) * period; t0 < reach; t0 += period) {
                double t = t0;
                for (double d : l.dashes) {
                    const double len = std::abs(d) * 600;
                    if (d > 0)
                        p.drawLine(origin + t * dir, origin + (t + len) * dir);
                    else if (d == 0)
                        p.drawPoint(origin + t * dir);
                    t += len;
                }
            }
        }
    }
    return img;
}

bool black(const QImage& img, int x, int y)
{
    return qGray(img.pixel(((x % T) + T) % T, ((y % T) + T) % T)) < 128;
}

// Share of the black pixels of `from` that have a black pixel of `in` within r.
double inkNear(const QImage& from, const QImage& in, int r)
{
    int ink = 0, near = 0;
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            if (!black(from, x, y))
                continue;
            ++ink;
            bool found = false;
            for (int dy = -r; dy <= r && !found; ++dy)
                for (int dx = -r; dx <= r && !found; ++dx)
                    found = black(in, x + dx, y + dy);
            near += found;
        }
    return ink == 0 ? 1.0 : double(near) / ink;
}

TEST(FillHatches, EveryDesignsHatchDrawsWhereItsBitmapIsBlack)
{
    for (const fills::Design& design : fills::designs()) {
        const QImage bitmap(QString::fromStdString(std::string(CORVALIS_PROGRAM_DIR) + "/fills/" + design.name + ".bmp"));
        ASSERT_FALSE(bitmap.isNull()) << design.name;
        const canvas::HatchPattern* hatch = fillHatch(design.name);
        ASSERT_NE(hatch, nullptr) << design.name;
        if (design.name == "F0") {
            EXPECT_TRUE(hatch->solid) << design.name;
            continue;
        }
        if (design.name == "FB") {
            EXPECT_TRUE(hatch->lines.empty());
            continue;
        }
        ASSERT_FALSE(hatch->lines.empty()) << design.name;
        const QImage drawn = drawHatch(*hatch);
        // The hatch's lines lie on the bitmap's ink, and the ink is near the lines.
        EXPECT_GT(inkNear(drawn, bitmap, 3), 0.9) << design.name;
        EXPECT_GT(inkNear(bitmap, drawn, 8), 0.8) << design.name;
    }
}

// What tells two patterns apart survives in the hatch: the discs of the sands are as
// large as in the bitmaps (a well graded sand's large and small ones against a poorly
// graded sand's even ones), coal is black with its white streaks, and small filled
// shapes (phosphate pellets 0.015 in tall) are filled, not outlined.
TEST(FillHatches, HatchesKeepWhatTellsPatternsApart)
{
    // The ink of rows from y to y + h of a tile.
    const auto ink = [](const QImage& img, int y0 = 0, int h = T) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = 0; x < T; ++x)
                n += black(img, x, y);
        return n;
    };
    const struct {
        const char* name;
        std::vector<int> rows;   // the tops of 11-pixel bands to look at; none: the whole tile
    } cases[] = {{"SW", {}}, {"SP", {}}, {"CO", {}}, {"F58", {16, 64, 112}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage bitmap(QString::fromStdString(std::string(CORVALIS_PROGRAM_DIR) + "/fills/" + c.name + ".bmp"));
        ASSERT_FALSE(bitmap.isNull());
        const canvas::HatchPattern* hatch = fillHatch(c.name);
        ASSERT_NE(hatch, nullptr);
        EXPECT_FALSE(hatch->solid);
        // About as much ink as the bitmap, where the bitmap has it: a point for a disc,
        // an outline for a pellet or a solid black for coal would be far off.
        const QImage drawn = drawHatch(*hatch);
        int drawnInk = 0, bitmapInk = 0;
        for (int top : c.rows.empty() ? std::vector<int>{0} : c.rows) {
            const int h = c.rows.empty() ? T : 11;
            drawnInk += ink(drawn, top, h);
            bitmapInk += ink(bitmap, top, h);
        }
        const double share = double(drawnInk) / bitmapInk;
        EXPECT_GT(share, 0.75);
        EXPECT_LT(share, 1.8);
        if (c.rows.empty())
            EXPECT_GT(inkNear(bitmap, drawn, 0), 0.95);
    }
}

// A fill's pattern by every form its "Fill" can hold: a Windows folder kept from where it
// was picked is left out, while a '/' is a letter of the name, so "SP/SW.bmp" is no sand
// and "x/well_grout.bmp" no well fill.
TEST(FillHatches, FillNamesFindTheirPatternAndLayerWithoutTakingSlashForFolder)
{
    const struct {
        const char* fill;
        const char* design;   // nullptr: none
        const char* layer;
    } cases[] = {
        {"SW.bmp", "SW", "LITHOLOGY"},
        {"sw_sc.bmp", "SW", "LITHOLOGY"},
        {"C:\\fills\\SW.bmp", "SW", "LITHOLOGY"},
        {"SP/SW.bmp", nullptr, "LITHOLOGY"},
        {"#2/12 SAND.bmp", nullptr, "LITHOLOGY"},
        {"well_grout.bmp", "well_grout", "WELL"},
        {"C:\\fills\\well_grout.bmp", "well_grout", "WELL"},
        {"x/well_grout.bmp", nullptr, "LITHOLOGY"},
        {"old/samp_cond1.bmp", nullptr, "LITHOLOGY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        const fills::Design* design = fills::designFor(c.fill);
        EXPECT_EQ(design ? design->name : "", c.design ? c.design : "");
        EXPECT_EQ(fillHatch(c.fill) != nullptr, c.design != nullptr);
        canvas::Object o;
        o.fillStyle = canvas::FillPattern;
        o.setAttribute("Fill", c.fill);
        EXPECT_EQ(dxfLayerFor(o), c.layer);
    }
}

} // namespace
} // namespace corvalis
