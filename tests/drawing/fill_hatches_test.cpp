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

// The hatch drawn into one tile of pixels (y downward), lines 3 pixels wide, wrapped.
QImage drawHatch(const canvas::HatchPattern& h)
{
    QImage img(T, T, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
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
        if (design.name == "F0" || design.name == "CO") {
            EXPECT_TRUE(hatch->solid) << design.name;
            continue;
        }
        if (design.name == "FB") {
            EXPECT_TRUE(hatch->lines.empty());
            continue;
        }
        ASSERT_FALSE(hatch->lines.empty()) << design.name;
        const QImage drawn = drawHatch(*hatch);
        // The hatch's lines lie on the bitmap's ink, and the ink is near the lines
        // (dots are points in the hatch, discs in the bitmap).
        EXPECT_GT(inkNear(drawn, bitmap, 3), 0.9) << design.name;
        EXPECT_GT(inkNear(bitmap, drawn, 8), 0.8) << design.name;
    }
}

TEST(FillHatches, PatternNamesOfEveryFormFindTheirDesign)
{
    const canvas::HatchPattern* gw = fillHatch("GW");
    ASSERT_NE(gw, nullptr);
    for (const char* name : {"gw", "GW.bmp", "gw_sc.bmp", "C:\\fills\\GW.BMP", "fills/GW.bmp"})
        EXPECT_EQ(fillHatch(name), gw) << name;
    EXPECT_EQ(fillHatch("nosuch.bmp"), nullptr);
    EXPECT_EQ(fillHatch(""), nullptr);
}

TEST(FillHatches, LayersAreNamedForWhatTheyHold)
{
    struct Case {
        canvas::ObjectType type;
        int fillStyle;
        const char* fill;
        const char* group;
        const char* layer;
    };
    const Case cases[] = {
        {canvas::ObjectType::Polygon, canvas::FillPattern, "SW.bmp", "", "LITHOLOGY"},
        {canvas::ObjectType::Polygon, canvas::FillPattern, "samp_cond3.bmp", "", "SAMPLES"},
        {canvas::ObjectType::Rectangle, canvas::FillPattern, "well_grout.bmp", "", "WELL"},
        {canvas::ObjectType::Polygon, canvas::FillFilled, "", "", "FILLS"},
        {canvas::ObjectType::Text, canvas::FillHollow, "", "", "TEXT"},
        {canvas::ObjectType::Line, canvas::FillHollow, "", "", "LINES"},
        {canvas::ObjectType::Polygon, canvas::FillPattern, "CL.bmp", "columns", "LITHOLOGY"},
        {canvas::ObjectType::Polygon, canvas::FillFilled, "", "USCS-graphic2", "LITHOLOGY"},
        {canvas::ObjectType::Text, canvas::FillHollow, "", "samppar", "SAMPLES"},
        {canvas::ObjectType::Text, canvas::FillHollow, "", "columns", "columns"},
    };
    for (const Case& c : cases) {
        canvas::Object o;
        o.type = c.type;
        o.fillStyle = c.fillStyle;
        o.setAttribute("Fill", c.fill);
        o.setAttribute("groupname", c.group);
        EXPECT_EQ(dxfLayerFor(o), c.layer) << c.fill << c.group;
    }
}

} // namespace
} // namespace corvalis
