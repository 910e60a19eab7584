// Every drawing the program writes as DXF opens to the drawing it came from: each
// shipped sample's page and a crowded log page, exported and opened again, give the
// same objects in the same order (type, layer, place, fill design, text), within half
// a hundredth of an inch.
#include "AppFixture.h"

#include "app/DrawingFiles.h"
#include "drawing/FillDesigns.h"
#include "drawing/FillHatches.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "tests/boringlog/dense_boring.h"

#include <cmath>
#include <sstream>

namespace corvalis::test {
namespace {

using canvas::Object;
using canvas::ObjectType;

constexpr int Tolerance = 3;   // units of 1/600 inch

// What of an object travels through DXF, as the writer writes it and the reader reads it.
struct Travelled {
    std::string kind;        // Line, Arc, Polyline, Rectangle, Ellipse, Polygon, Text, Fill
    std::string layer;
    canvas::Rect bounds;     // a text: its anchor point
    std::string fill;        // "", "solid RGB" or the pattern design's name
    std::string text;
    double height = 0;

    std::string show() const
    {
        std::ostringstream s;
        s << kind << " [" << layer << "] " << bounds.x1 << "," << bounds.y1 << "," << bounds.x2 << "," << bounds.y2
          << " fill '" << fill << "'";
        if (!text.empty())
            s << " \"" << text << "\" h " << height;
        return s.str();
    }
};

std::string designOf(const Object& o)
{
    const std::string& fill = o.attribute("Fill");
    const fills::Design* d = fills::designFor(fill.empty() ? o.fillPicture.name : fill);
    return d ? d->name : std::string();
}

bool axisRectangle(const std::vector<canvas::Point>& p)
{
    if (p.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        const canvas::Point a = p[i], b = p[(i + 1) % 4];
        if ((a.x != b.x && a.y != b.y) || a == b)
            return false;
    }
    return true;
}

// The objects as they travel, groups dissolved; what the writer leaves out (pictures,
// shapes that draw nothing) is left out here too. `exported`: the objects of the
// drawing that was written (their layers named as the writer names them).
std::vector<Travelled> travelled(const canvas::Drawing& d, bool exported)
{
    std::vector<Travelled> out;
    std::function<void(const Object&, const std::string&)> visit = [&](const Object& o, const std::string& group) {
        if (o.type == ObjectType::Group) {
            const std::string layer = o.attribute("groupname").empty() ? group : o.attribute("groupname");
            for (const Object& c : o.children) {
                Object placed = c;
                placed.bounds = o.place(c.bounds);
                if (c.type == ObjectType::Group)
                    placed.frame = c.frame;
                visit(placed, layer);
            }
            return;
        }
        Object obj = o;
        if (obj.attribute("groupname").empty() && !group.empty())
            obj.setAttribute("groupname", group);
        Travelled t;
        t.layer = exported ? canvas::dxfLayerName(dxfLayerFor(obj)) : obj.attribute("groupname");
        if (t.layer == "0")
            t.layer.clear();
        const bool outlined = obj.lineStyle != canvas::LineNone;
        const bool closed = obj.type == ObjectType::Rectangle || obj.type == ObjectType::RoundRect
                            || obj.type == ObjectType::Ellipse || obj.type == ObjectType::Polygon;
        if (closed) {
            if (obj.fillStyle == canvas::FillFilled)
                t.fill = "solid " + std::to_string(obj.fillColor);
            else if (obj.fillStyle == canvas::FillPattern)
                t.fill = designOf(obj);
        }
        switch (obj.type) {
        case ObjectType::Picture: return;   // DXF holds no pictures
        case ObjectType::Text:
            if (obj.text.empty())
                return;
            t.kind = "Text";
            t.text = obj.text;
            t.height = std::abs(obj.textHeight);
            {
                const canvas::Point a = obj.textAnchor();
                t.bounds = {a.x, a.y, a.x, a.y};
            }
            out.push_back(t);
            return;
        case ObjectType::Line:
        case ObjectType::Arc:
        case ObjectType::Polyline:
            if (!outlined || obj.points.size() < 2)
                return;
            t.kind = obj.type == ObjectType::Line ? "Line" : obj.type == ObjectType::Arc ? "Arc" : "Polyline";
            break;
        default:
            if (!outlined && t.fill.empty())
                return;   // neither outline nor fill: nothing is written
            if (!outlined) {
                // A fill without its outline travels as its hatch alone.
                t.kind = "Fill";
            } else if (obj.type == ObjectType::RoundRect || obj.type == ObjectType::Rectangle
                       || (obj.type == ObjectType::Polygon && axisRectangle(obj.placedPoints()))) {
                t.kind = "Rectangle";
            } else {
                t.kind = obj.type == ObjectType::Ellipse ? "Ellipse" : "Polygon";
            }
        }
        t.bounds = obj.bounds;
        if (obj.type == ObjectType::Line || obj.type == ObjectType::Polyline || obj.type == ObjectType::Polygon) {
            // Lines and polylines by their points, as placed.
            const auto pts = obj.placedPoints();
            canvas::Rect b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
            for (auto p : pts)
                b = b.united({p.x, p.y, p.x, p.y});
            t.bounds = b;
        }
        out.push_back(t);
    };
    for (const Object& o : d.objects())
        if (o.attribute("nodeselected").empty())
            visit(o, "");
    return out;
}

bool same(const Travelled& a, const Travelled& b)
{
    const auto near = [](int p, int q) { return std::abs(p - q) <= Tolerance; };
    return a.kind == b.kind && a.layer == b.layer && a.fill == b.fill && a.text == b.text
           && near(a.bounds.x1, b.bounds.x1) && near(a.bounds.y1, b.bounds.y1) && near(a.bounds.x2, b.bounds.x2)
           && near(a.bounds.y2, b.bounds.y2) && std::abs(a.height - b.height) <= std::max(1.0, a.height * 0.02);
}

class DxfRoundTripTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDrawingFilesState();
        app::resetDocumentKinds();
    }
    void TearDown() override
    {
        app::resetDrawingFilesState();
        AppTest::TearDown();
    }

    // Writes the main canvas as DXF, opens it into another drawing and compares.
    void roundTrip(const std::string& name)
    {
        SCOPED_TRACE(name);
        const canvas::Drawing& original = mainCanvas();
        const std::string dxf = data_ + name + ".dxf";
        std::string error;
        ASSERT_TRUE(app::exportDrawingFile(original, dxf, 13, 0, 0, &error)) << error;
        canvas::Drawing opened;
        std::string notKept;
        ASSERT_TRUE(app::importDrawingFile(opened, dxf, 13, &error, &notKept)) << error;
        EXPECT_EQ(notKept, "");
        EXPECT_EQ(opened.pageExtentX(), original.pageExtentX());
        EXPECT_EQ(opened.pageExtentY(), original.pageExtentY());

        const std::vector<Travelled> want = travelled(original, true);
        const std::vector<Travelled> got = travelled(opened, false);
        size_t patterns = 0, texts = 0;
        for (const Travelled& t : want) {
            patterns += !t.fill.empty() && t.fill.rfind("solid", 0) != 0;
            texts += t.kind == "Text";
        }
        std::cout << name << ": " << want.size() << " objects (" << patterns << " pattern fills, " << texts
                  << " texts)\n";
        EXPECT_GT(want.size(), 20u);
        EXPECT_EQ(got.size(), want.size());
        size_t shown = 0;
        for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
            if (!same(want[i], got[i]) && shown++ < 5)
                ADD_FAILURE() << "object " << i << "\n  written " << want[i].show() << "\n  opened  "
                              << got[i].show();
    }
};

TEST_F(DxfRoundTripTest, EverySamplePageComesBackAsItWasWritten)
{
    for (const char* sample : {"_bor1.bor", "_cross1.cro", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor",
                               "_crossb4.bor", "_fence1.fen", "_soil1.soi", "_intro1.int"})
        std::filesystem::copy_file(std::string(CORVALIS_PROGRAM_DIR) + "/" + sample, data_ + sample);
    for (const char* sample : {"_bor1.bor", "_cross1.cro", "_fence1.fen", "_soil1.soi", "_intro1.int"}) {
        window(data_ + sample).startupStep();
        roundTrip(sample);
    }
}

TEST_F(DxfRoundTripTest, ACrowdedLogPageComesBackAsItWasWritten)
{
    window();
    fillDenseBoring(DenseLayout::Portrait);
    settings().DataFileKind = 1;
    docstate().CurrentPage = 1;
    app::documentKinds()[1].draw();
    roundTrip("dense");
}

} // namespace
} // namespace corvalis::test
