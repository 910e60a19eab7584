// Entities of CAD drawings moved and turned on the canvas keep what they are when the
// drawing is saved over its file: the site plan's 38 polylines with arcs (rounded
// parking islands, a road edge of 4 vertices and 2 arcs, a cul-de-sac bulb past half a
// turn, old-style driveways) each moved, turned a quarter and mirrored, and the survey
// base's 13 spot heights moved: read back with ezdxf, every arc is an arc of the same
// radius where the edit puts it, every point keeps its z, every other entity every code.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <set>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfReadBack.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "tests/support/DxfEditCheck.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/TestSupport.h"

namespace corvalis::canvas {
namespace {

std::string fixture(const std::string& name)
{
    return std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name;
}

std::string handleOf(const DxfSource& src, int entity)
{
    DxfGroupReader g(src.entityBytes(entity));
    while (g.next())
        if (g.code() == 5)
            return std::string(g.value());
    return {};
}

std::string kindOf(const DxfSource& src, int entity)
{
    DxfGroupReader g(src.entityBytes(entity));
    return g.next() ? std::string(g.value()) : std::string();
}

class DxfMovedEntitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureGuiApplication("test_canvas");
        ASSERT_TRUE(dir_.isValid());
        if (!test::ezdxfInstalled())
            GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    QTemporaryDir dir_;
};

TEST_F(DxfMovedEntitiesTest, PolylinesWithArcsKeepThemAndPointsKeepTheirHeight)
{
    struct Edit {
        const char* name;
        const char* file;
        const char* kind;        // the entities edited, each in a drawing of its own
        bool bulgedOnly;
    };
    const Edit edits[] = {{"moved", "site_plan.dxf", "POLYLINE", true},
                          {"turned", "site_plan.dxf", "POLYLINE", true},
                          {"mirrored", "site_plan.dxf", "POLYLINE", true},
                          {"moved", "survey_base_3d.dxf", "POINT", false}};
    QJsonArray checks;
    std::vector<std::string> names;
    for (const Edit& e : edits) {
        Drawing d;
        std::string error;
        ASSERT_TRUE(loadDxfFile(d, fixture(e.file), &error)) << error;
        const DxfSource& src = *d.dxfSource();
        const double u = src.unitsPerFileUnit;
        int edited = 0;
        QJsonObject edits;
        std::vector<int> ids;
        for (const Object& o : d.objects())
            ids.push_back(o.id);
        for (const int id : ids) {
            Object& o = *d.find(id);
            const auto origin = d.dxfOrigins().find(id);
            if (origin == d.dxfOrigins().end() || origin->second.entities.size() != 1)
                continue;
            const int k = origin->second.entities[0];
            const std::string kind = kindOf(src, k);
            if (kind.find(e.kind) == std::string::npos)
                continue;
            const std::string_view bytes = src.entityBytes(k);
            if (e.bulgedOnly && bytes.find("\n 42\n") == std::string_view::npos)
                continue;
            ++edited;
            // Each by a move of its own, so that none passes for another.
            const int dx = 300 + 7 * edited, dy = -200 + 3 * edited;
            double m[6] = {1, 0, 0, 1, dx / u, -dy / u};
            const Rect b = o.bounds.normalized();
            const double cx = src.originX + (b.x1 + b.x2) / 2.0 / u;
            const double cy = src.originY + (src.pageY - (b.y1 + b.y2) / 2.0) / u;
            std::vector<Point> pts = o.placedPoints();
            if (e.name == std::string("moved")) {
                o.moveBy(dx, dy);
            } else if (e.name == std::string("turned")) {
                // A quarter turn counter-clockwise about the middle of its bounds.
                const int px = b.x1 + b.x2, py = b.y1 + b.y2;   // twice the middle
                for (Point& p : pts)
                    p = {(px + (p.y * 2 - py)) / 2, (py - (p.x * 2 - px)) / 2};
                d.setCurrent(o.id);
                d.setObjectPoints(pts);
                m[0] = 0, m[1] = -1, m[2] = 1, m[3] = 0, m[4] = cx + cy, m[5] = cy - cx;
            } else {
                for (Point& p : pts)
                    p.x = b.x1 + b.x2 - p.x;
                d.setCurrent(o.id);
                d.setObjectPoints(pts);
                m[0] = -1, m[4] = 2 * cx, m[5] = 0;
            }
            edits[QString::fromStdString(handleOf(src, k))] =
                QJsonObject{{"move", QJsonArray{m[0], m[1], m[2], m[3], m[4], m[5]}},
                            {"tol", e.name == std::string("moved") ? 1e-6 : 1.5 / u}};
        }
        std::printf("%-18s %-9s %2d %s\n", e.file, e.name, edited, e.kind);
        EXPECT_EQ(edited, e.bulgedOnly ? 38 : 13);
        std::vector<DxfWritten> ledger;
        DxfExportOptions options;
        options.written = &ledger;
        const std::string bytes = dxfText(d, options);
        EXPECT_EQ(dxfWriteBackChanges(src, bytes, ledger, d), std::vector<std::string>{}) << e.name;
        const std::string saved = dir_.path().toStdString() + "/" + e.name + "-" + e.file;
        test::writeFileBytes(saved, bytes);
        checks.append(QJsonObject{{"before", QString::fromStdString(fixture(e.file))},
                                  {"after", QString::fromStdString(saved)},
                                  {"edited", edits}});
        names.push_back(std::string(e.file) + " " + e.name);
    }
    const std::vector<QJsonObject> found = test::runDxfEditCheck(checks, dir_.path().toStdString());
    ASSERT_EQ(found.size(), names.size());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(test::problemsOf(found[i]), "") << names[i];
        EXPECT_GT(found[i].value("unedited").toInt(), 20) << names[i];
        EXPECT_EQ(found[i].value("new").toInt(), 0) << names[i];
    }
}

} // namespace
} // namespace corvalis::canvas
