// Hatches as CAD programs write them, with the seed points the user clicked after group
// 98, and islands (two, three, five, nested, around a label, bounded by arcs of over
// half a turn): each hatch fills its own boundary, checked point by point on the
// rendered page (tests/fixtures/canvas/cad/hatch_seeds.dxf and hatch_islands.dxf, their
// boundaries as ezdxf flattens them in the .json beside them).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfStyles.h"
#include "platform/canvas/ImageExport.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/TestSupport.h"

namespace corvalis::canvas {
namespace {

struct Pt {
    double x, y;
};

struct HatchShape {
    std::string name;
    int aci = 7;
    bool solid = true;
    std::vector<std::vector<Pt>> loops;
    std::vector<Pt> seeds;
};

std::vector<HatchShape> hatchTable(const std::string& name)
{
    QFile f(QString::fromStdString(std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name + ".json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<HatchShape> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
        const QJsonObject o = v.toObject();
        HatchShape h;
        h.name = o.value(QStringLiteral("name")).toString().toStdString();
        h.aci = o.value(QStringLiteral("aci")).toInt();
        h.solid = o.value(QStringLiteral("solid")).toBool();
        for (const QJsonValue& loop : o.value(QStringLiteral("loops")).toArray()) {
            std::vector<Pt> pts;
            for (const QJsonValue& p : loop.toArray())
                pts.push_back({p.toArray()[0].toDouble(), p.toArray()[1].toDouble()});
            h.loops.push_back(std::move(pts));
        }
        for (const QJsonValue& p : o.value(QStringLiteral("seeds")).toArray())
            h.seeds.push_back({p.toArray()[0].toDouble(), p.toArray()[1].toDouble()});
        out.push_back(std::move(h));
    }
    return out;
}

// Inside by the even-odd rule over all loops (islands are holes).
bool inside(const HatchShape& h, Pt p)
{
    bool in = false;
    for (const auto& loop : h.loops)
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
            if ((loop[i].y > p.y) != (loop[j].y > p.y)
                && p.x < (loop[j].x - loop[i].x) * (p.y - loop[i].y) / (loop[j].y - loop[i].y) + loop[i].x)
                in = !in;
    return in;
}

double distanceToBoundary(const HatchShape& h, Pt p)
{
    double best = 1e9;
    for (const auto& loop : h.loops)
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const Pt a = loop[j], b = loop[i];
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
    return best;
}

bool sameColour(QRgb pixel, Rgb c)
{
    return std::abs(qRed(pixel) - (c & 0xFF)) <= 3 && std::abs(qGreen(pixel) - ((c >> 8) & 0xFF)) <= 3
           && std::abs(qBlue(pixel) - ((c >> 16) & 0xFF)) <= 3;
}

class HatchSeedsTest : public ::testing::Test {
protected:
    void SetUp() override { test::ensureGuiApplication("test_canvas"); }
};

// Every sample point of each hatch's box, 0.05 inch apart and at least 0.03 inch from
// its boundary: inside a solid fill it is the fill's colour, outside it (beside an
// L-shaped room, in an island, off a triangle's sides) it is not; no stroke of a
// pattern stands outside its boundary or in its islands, and the pattern's strokes do
// cover its inside. No filled shape has a seed point among its vertices.
TEST_F(HatchSeedsTest, EveryHatchFillsItsOwnBoundary)
{
    for (const std::string name : {"hatch_seeds", "hatch_islands"}) {
        SCOPED_TRACE(name);
        Drawing d;
        std::string error;
        ASSERT_TRUE(loadDxfFile(d, std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name + ".dxf", &error)) << error;
        ASSERT_EQ(d.pageExtentX(), 6600);   // the limits, 11 x 8.5 inches
        ASSERT_EQ(d.pageExtentY(), 5100);
        constexpr int PerInch = 100;
        const QImage page = renderImage(d, 11 * PerInch, static_cast<int>(8.5 * PerInch));
        ASSERT_FALSE(page.isNull());
        page.save(QString::fromStdString(test::testOutputFolder() + "/" + name + ".png"));
        const std::vector<HatchShape> table = hatchTable(name);
        ASSERT_GT(table.size(), 8u);

        int allInside = 0, allFilled = 0, allOutside = 0, allClear = 0;
        for (const HatchShape& h : table) {
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const auto& loop : h.loops)
                for (Pt p : loop) {
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                }
            const Rgb colour = dxf::indexColor(h.aci);
            int in = 0, filled = 0, out = 0, clear = 0;
            for (double y = y0 + 0.025; y < y1; y += 0.05)
                for (double x = x0 + 0.025; x < x1; x += 0.05) {
                    const Pt p{x, y};
                    // Clear of the boundary's smoothed edge: a solid's by 0.03 inch, a
                    // pattern's (whose thin strokes are looked for around the point) by 0.05.
                    if (distanceToBoundary(h, p) < (h.solid ? 0.03 : 0.05))
                        continue;
                    const int px = static_cast<int>(std::lround(x * PerInch));
                    const int py = static_cast<int>(std::lround((8.5 - y) * PerInch));
                    // A solid fill: the point is its colour. A pattern's strokes are thin
                    // and smoothed: ink within a pixel of the point.
                    bool painted = sameColour(page.pixel(px, py), colour);
                    if (!h.solid)
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                painted = painted || page.pixel(px + dx, py + dy) != qRgb(255, 255, 255);
                    if (inside(h, p)) {
                        ++in;
                        filled += painted ? 1 : 0;
                    } else {
                        ++out;
                        clear += painted ? 0 : 1;
                    }
                }
            std::printf("hatch %-26s inside filled %4d/%4d  outside clear %4d/%4d\n", h.name.c_str(), filled, in, clear,
                        out);
            ASSERT_GT(in, 20) << h.name;
            if (h.solid)
                EXPECT_EQ(filled, in) << h.name;
            else
                EXPECT_GT(filled, in / 20) << h.name << ": the pattern's strokes cover its inside";
            EXPECT_EQ(clear, out) << h.name;
            allInside += in;
            allFilled += filled;
            allOutside += out;
            allClear += clear;
        }
        std::printf("all hatches: inside filled %d/%d, outside clear %d/%d\n", allFilled, allInside, allClear, allOutside);

        // No seed point is a vertex of a filled shape.
        std::vector<Pt> seeds;
        for (const HatchShape& h : table)
            seeds.insert(seeds.end(), h.seeds.begin(), h.seeds.end());
        d.forEachObject([&](Object& o) {
            if (o.type != ObjectType::Polygon)
                return;
            for (Point v : o.placedPoints())
                for (Pt s : seeds)
                    EXPECT_FALSE(std::abs(v.x - s.x * 600) <= 1 && std::abs(v.y - (8.5 - s.y) * 600) <= 1)
                        << "seed (" << s.x << ", " << s.y << ") in a boundary";
        });
    }
}

} // namespace
} // namespace corvalis::canvas
