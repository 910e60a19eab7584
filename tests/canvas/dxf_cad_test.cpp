// DXF files as CAD programs write them (tests/fixtures/canvas/cad, made by
// make_cad_fixtures.py): each entity read back in its kind and at its place.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/dxf/DxfEntities.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfStyles.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/TextChars.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/TestSupport.h"

namespace corvalis::canvas {
namespace {

std::string fixture(const std::string& name)
{
    return std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name;
}

// Every object that paints, groups opened, placed on the page.
std::vector<Object> leaves(const Drawing& d)
{
    std::vector<Object> out;
    std::function<void(const Object&)> walk = [&](const Object& o) {
        if (o.type != ObjectType::Group) {
            out.push_back(o);
            return;
        }
        for (const Object& c : o.children) {
            Object placed = c;
            placed.bounds = o.place(c.bounds);
            walk(placed);
        }
    };
    for (const Object& o : d.objects())
        walk(o);
    return out;
}

std::vector<Object> texts(const Drawing& d)
{
    std::vector<Object> out;
    for (Object& o : leaves(d))
        if (o.type == ObjectType::Text)
            out.push_back(std::move(o));
    return out;
}

const Object* textOf(const std::vector<Object>& all, const std::string& text)
{
    for (const Object& o : all)
        if (o.text == text)
            return &o;
    return nullptr;
}

// A point of the drawing (inches, y up on a page `pageInches` high) in page units.
Point at(double x, double y, double pageInches)
{
    return {static_cast<int>(std::lround(x * 600)), static_cast<int>(std::lround((pageInches - y) * 600))};
}

struct Loaded {
    Drawing d;
    DxfImportReport report;
};

Loaded load(const std::string& name)
{
    Loaded l;
    std::string error;
    EXPECT_TRUE(loadDxfFile(l.d, fixture(name), &error, {}, &l.report)) << name << ": " << error;
    return l;
}

class CadDxfTest : public ::testing::Test {
protected:
    void SetUp() override { test::ensureGuiApplication("test_canvas"); }
};

// The MTEXT of 2018 files repeats 10/20/11/21 in its embedded object: each text stands
// at its own insertion point, turned by its own direction, its lines stacked from its
// attachment point (the baseline of a top line one capital height below it).
TEST_F(CadDxfTest, MtextOf2018KeepsItsOwnPlacement)
{
    const Loaded l = load("mtext_2018.dxf");
    EXPECT_TRUE(l.report.empty()) << l.report.summary();
    EXPECT_EQ(l.d.pageExtentX(), 4800);   // the limits 8 x 6 hold the drawing
    EXPECT_EQ(l.d.pageExtentY(), 3600);
    const std::vector<Object> all = texts(l.d);
    struct Expect {
        const char* text;
        double x, y;      // the anchor, inches of the drawing
        int hAlign;
        double angle;
    };
    const double step = 0.2 * 5 / 3;
    const Expect cases[] = {
        {"BORING B-12", 0.5, 5.5 - 0.2, 0, 0},
        {"Silty SAND, brown", 0.5, 5.5 - 0.2 - step, 0, 0},
        // Middle centre: halfway between the small letters' top and the baseline.
        {"Water level 3.2 m", 4, 4.2 - 0.25 * 0.519 / 0.716 / 2, 1, 0},
        {"Section A-A'", 1 + 0.0, 1 + 0.2 * 0.212 / 0.716, 0, 30},
        {"Scale 1:100", 7.5, 0.5 + 0.2 * 0.212 / 0.716, 2, 0},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.text);
        const Object* t = textOf(all, c.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->vAlign, 3);   // on its baseline
        EXPECT_EQ(t->hAlign, c.hAlign);
        EXPECT_NEAR(t->angle, c.angle, 1e-6);
        // A bottom-attached text turned 30 degrees: its baseline lifted along its up.
        Point want = at(c.x, c.y, 6);
        if (c.angle != 0) {
            const double lift = 0.2 * 0.212 / 0.716, r = c.angle * 3.14159265358979 / 180;
            want = at(1 - std::sin(r) * lift, 1 + std::cos(r) * lift, 6);
        }
        EXPECT_NEAR(t->textAnchor().x, want.x, 2);
        EXPECT_NEAR(t->textAnchor().y, want.y, 2);
        EXPECT_NEAR(-t->textHeight, (std::string(c.text) == "Water level 3.2 m" ? 0.25 : 0.2) / 0.716 * 600, 0.5);
    }
    // Wrapped to its width of 3.2 inches, word by word, in order.
    std::string wrapped;
    for (const Object& t : all)
        if (t.textAnchor().x == 4.2 * 600 && t.textAnchor().y < 3600 - 2.5 * 600)
            wrapped += (wrapped.empty() ? "" : "|") + t.text;
    EXPECT_EQ(wrapped, "Samples were taken every five|feet and kept cool for the|laboratory");
    // Seven MTEXT are written back as lines of TEXT: the question before a save says so.
    EXPECT_EQ(l.report.rewritten.at("MTEXT"), 6);
    EXPECT_EQ(l.report.rewrittenSummary(), "6 MTEXT written as lines of TEXT");
}

TEST_F(CadDxfTest, InlineCodesAreDecodedAndSpansKeepTheirOwnDecoration)
{
    const Loaded l = load("mtext_codes.dxf");
    const std::vector<Object> all = texts(l.d);
    const auto shown = [&](const std::string& modelText) { return drawnText(modelText).toStdString(); };
    std::vector<std::string> lines;
    for (const Object& t : all)
        lines.push_back(shown(t.text));
    // In file order, each MTEXT's pieces (spans, tab stops, lines) in reading order.
    const std::vector<std::string> want = {
        "Temp 15\u00B0C, pH \u2265 6.5",
        "Dip 45\u00B0, \u00B10.5, \u00D825",
        "Well", "MW-1", "dry",
        "Underlined", " and plain",
        "Bold small", "red 1/2 in",
        "Depth \u2265 2.0 m   \\ {x}",
        "B-12", " sampled, ", "2024", " %",
    };
    EXPECT_EQ(lines, want);
    // "≥" is kept as a character of its own, not a question mark.
    EXPECT_EQ(all[0].text, "Temp 15\xB0" "C, pH \\U+2265 6.5");
    // Tab stops every four capital heights (0.8 inch) from the line's start.
    EXPECT_NEAR(all[3].textAnchor().x, (0.5 + 0.8) * 600, 1);
    EXPECT_NEAR(all[4].textAnchor().x, (0.5 + 1.6) * 600, 1);
    // Spans: only the underlined words are underlined; " and plain" follows them on
    // the same baseline.
    EXPECT_TRUE(all[5].underline);
    EXPECT_FALSE(all[6].underline);
    EXPECT_EQ(all[5].textAnchor().y, all[6].textAnchor().y);
    EXPECT_GT(all[6].textAnchor().x, all[5].textAnchor().x + 0.2 / 0.716 * 600 * 4);
    // %%u and %%k of a TEXT switch their decoration for the text between them.
    const bool under[] = {true, false, false, false}, strike[] = {false, false, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[10 + i].underline, under[i]) << i;
        EXPECT_EQ(all[10 + i].strikethrough, strike[i]) << i;
    }
}

// A one-family pattern with offset (0.5, 0.5): each row starts its dashes half a period
// along from the row below, measured from its own origin (base + k x offset).
TEST_F(CadDxfTest, HatchPatternsFollowTheirDefinition)
{
    const Loaded l = load("hatch_patterns.dxf");
    EXPECT_TRUE(l.report.empty()) << l.report.summary();
    int staggered = 0, dots = 0;
    for (const Object& o : leaves(l.d)) {
        if (o.type != ObjectType::Line)
            continue;
        const std::vector<Point> p = o.placedPoints();
        const double x0 = std::min(p[0].x, p[1].x) / 600.0, x1 = std::max(p[0].x, p[1].x) / 600.0;
        const double y = 6 - p[0].y / 600.0;
        if (p[0].y == p[1].y && o.lineColor == 0xFF0000) {
            // Row k (at y = k / 2) has its dashes from k / 2 + m to k / 2 + m + 1/2:
            // each dash starts (unless cut by the boundary at 0.5 or 3.7) half a period
            // along from the row below.
            const double k = std::round(y / 0.5);
            EXPECT_NEAR(y, k * 0.5, 0.002);
            const auto offPeriod = [](double v) {
                const double r = std::fmod(v + 100, 1.0);
                return std::min(r, 1 - r);
            };
            if (x0 > 0.51)
                EXPECT_NEAR(offPeriod(x0 - k * 0.5), 0, 0.004) << "row " << k << " dash at " << x0;
            if (x1 < 3.69)
                EXPECT_NEAR(offPeriod(x1 - k * 0.5 - 0.5), 0, 0.004) << "row " << k << " dash to " << x1;
            ++staggered;
        }
        if (std::abs(p[0].x - p[1].x) + std::abs(p[0].y - p[1].y) <= 1)
            ++dots;
    }
    EXPECT_GT(staggered, 10);
    // AR-SAND is all dots, the dash-dot pattern has one per dash: drawn, not dropped.
    EXPECT_GT(dots, 500);
    EXPECT_EQ(l.report.rewrittenSummary(),
              "4 pattern hatches (AR-SAND, DASHDOT, GRAVEL, STAGGER) written as separate lines");
}

TEST_F(CadDxfTest, WidthsAreDrawnAsWidths)
{
    const Loaded l = load("wide_polylines.dxf");
    std::vector<const Object*> wide, areas;
    const std::vector<Object> all = leaves(l.d);
    for (const Object& o : all) {
        if (o.lineWidth > 20)
            wide.push_back(&o);
        if (o.fillStyle == FillFilled)
            areas.push_back(&o);
    }
    // The 0.15-inch boundary, the bulged 0.1 and the POLYLINE of 0.12 by default.
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0]->lineWidth, 90);
    EXPECT_EQ(wide[1]->lineWidth, 60);
    EXPECT_EQ(wide[2]->lineWidth, 72);
    // The arrow's shaft and head and the tapered POLYLINE are areas of their colour: the
    // head from 0.35 inch wide to its point.
    ASSERT_EQ(areas.size(), 3u);
    const Rect head = areas[1]->bounds;
    EXPECT_NEAR(head.height(), 0.35 * 600, 2);
    EXPECT_NEAR(head.x1, 6.4 * 600, 2);
    EXPECT_NEAR(head.x2, 7.5 * 600, 2);
    EXPECT_EQ(l.report.rewritten.at("wide"), 5);
}

TEST_F(CadDxfTest, HiddenAttributesStayHiddenAndMirroredInsertsMirrorTheirText)
{
    const Loaded l = load("blocks_attribs.dxf");
    const std::vector<Object> all = texts(l.d);
    std::vector<std::string> words;
    for (const Object& t : all)
        words.push_back(t.text);
    EXPECT_EQ(words, (std::vector<std::string>{"MW-1", "MW-2", "MW-3", "LEGEND", "LEGEND"}));
    // The label inserted with an x scale of -1 reads mirrored, from its own corner.
    EXPECT_EQ(all[3].widthFactor, 1);
    EXPECT_EQ(all[4].widthFactor, -1);
    EXPECT_NEAR(all[4].angle, 0, 1e-9);
    EXPECT_EQ(all[4].textAnchor(), at(7.4, 2.6, 6));
    EXPECT_EQ(all[3].textAnchor(), at(0.6, 2.6, 6));
    const std::map<std::string, int> rewritten = {{"INSERT", 5}, {"POINT", 6}, {"SOLID", 2}, {"hidden ATTRIB", 3}};
    EXPECT_EQ(l.report.rewritten, rewritten);
    EXPECT_EQ(l.report.rewrittenSummary(),
              "5 block inserts written as their separate parts, 6 POINTs written as small circles, 2 SOLIDs "
              "written as hatches, 3 hidden attributes left out");
}

TEST_F(CadDxfTest, PolyfaceAndPolygonMeshesAreDrawnAsTheirFaces)
{
    const Loaded l = load("meshes.dxf");
    int faces = 0, meshLines = 0;
    for (const Object& o : leaves(l.d)) {
        for (Point q : o.placedPoints())
            EXPECT_GT(q.x, 0.4 * 600) << "a face record drawn as a vertex at the origin";
        if (o.type == ObjectType::Rectangle)
            ++faces;
        else if (o.type == ObjectType::Polyline)
            ++meshLines;
    }
    EXPECT_EQ(faces, 16);       // the 4 x 4 cells of the terrain
    EXPECT_EQ(meshLines, 9);    // 5 lines one way, 4 the other
    EXPECT_EQ(l.report.rewritten.at("mesh"), 2);

    // Triangles whose shared diagonal is hidden: only the cells' sides are drawn, each
    // triangle's two shown edges as one path.
    const Loaded hidden = load("polyface_hidden_edges.dxf");
    int paths = 0;
    for (const Object& o : leaves(hidden.d)) {
        const std::vector<Point> p = o.placedPoints();
        ASSERT_EQ(p.size(), 3u);
        for (size_t i = 0; i + 1 < p.size(); ++i)
            EXPECT_TRUE(p[i].x == p[i + 1].x || p[i].y == p[i + 1].y) << "a diagonal drawn";
        ++paths;
    }
    EXPECT_EQ(paths, 32);
}

TEST_F(CadDxfTest, DefaultLimitsGiveWayToWhatIsDrawn)
{
    const Loaded l = load("default_limits_m.dxf");
    // The site of 60 x 40 metres is the page, not a speck on 420 x 297.
    EXPECT_EQ(l.d.pageExtentX(), 60 * 600);
    EXPECT_EQ(l.d.pageExtentY(), 40 * 600);
    int onPage = 0;
    for (const Object& o : leaves(l.d))
        onPage += o.bounds.x1 >= -1 && o.bounds.x2 <= l.d.pageExtentX() + 1;
    EXPECT_EQ(onPage, static_cast<int>(leaves(l.d).size()));
}

TEST_F(CadDxfTest, FitAndAlignedTextRunBetweenTheirPoints)
{
    const Loaded l = load("text_alignment.dxf");
    const std::vector<Object> all = texts(l.d);
    TextAdvances measure;
    const auto length = [&](const Object& t) { return measure.ems(t.text, t) * -t.textHeight * std::abs(t.widthFactor); };
    const Object* fit = textOf(all, "FIT BETWEEN POINTS");
    ASSERT_NE(fit, nullptr);
    EXPECT_NEAR(length(*fit), 7 * 600, 2);                   // from x 0.5 to 7.5
    EXPECT_NEAR(-fit->textHeight, 0.25 / 0.716 * 600, 0.5);  // its height kept
    EXPECT_EQ(fit->textAnchor(), at(4, 5.2, 6));
    EXPECT_EQ(fit->hAlign, 1);
    const Object* aligned = textOf(all, "Aligned text");
    ASSERT_NE(aligned, nullptr);
    EXPECT_NEAR(length(*aligned), std::hypot(4.5, 0.6) * 600, 2);
    EXPECT_NEAR(aligned->angle, std::atan2(0.6, 4.5) * 180 / 3.14159265358979, 1e-6);
    EXPECT_EQ(aligned->widthFactor, 1);                      // its height scaled instead
    const Object* narrow = textOf(all, "Narrow 0.7");
    ASSERT_NE(narrow, nullptr);
    EXPECT_NEAR(narrow->widthFactor, 0.7, 1e-9);
    const Object* backwards = textOf(all, "Backwards");
    ASSERT_NE(backwards, nullptr);
    EXPECT_EQ(backwards->widthFactor, -1);
    EXPECT_EQ(backwards->textAnchor(), at(7.5, 1.2, 6));
    const Object* upsideDown = textOf(all, "Upside down");
    ASSERT_NE(upsideDown, nullptr);
    EXPECT_EQ(upsideDown->widthFactor, -1);
    EXPECT_NEAR(upsideDown->angle, 180, 1e-9);
    // Top right: the capitals' top at the point, the font's ascent above it.
    const Object* topRight = textOf(all, "Top right");
    ASSERT_NE(topRight, nullptr);
    EXPECT_EQ(topRight->vAlign, 0);
    EXPECT_NEAR(topRight->textAnchor().y, (6 - 2.6) * 600 - (0.905 - 0.716) * 0.2 / 0.716 * 600, 1);
}

// A plan of 2000 with its layer table as CAD programs write it: the table is kept in the
// drawing as it stands; what stands on the layer that is off and on the frozen one is
// not drawn (nor picked), is counted, and stays in the drawing; what stands on the
// others is drawn in its layer's colour, and keeps the way the file gave its colour.
TEST_F(CadDxfTest, LayersThatAreOffOrFrozenAreKeptButNotDrawn)
{
    const Loaded l = load("layers_plain_2000.dxf");
    struct Want {
        const char* name;
        int color;
        const char* linetype;
        bool off, frozen, locked;
    };
    const Want table[] = {
        {"A-WALL", 170, "Continuous", false, false, false}, {"A-DOOR", 10, "DASHED", false, false, false},
        {"A-GRID", 8, "CENTER", true, false, false},         {"Layer 3", 3, "HIDDEN", false, true, false},
        {"NOTES", 7, "Continuous", false, false, false},     {"A-FURN", 30, "Continuous", false, false, true},
    };
    for (const Want& w : table) {
        SCOPED_TRACE(w.name);
        const Layer* layer = l.d.layer(w.name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->colorIndex, w.color);
        EXPECT_EQ(layer->linetype, w.linetype);
        EXPECT_EQ(layer->off, w.off);
        EXPECT_EQ(layer->frozen, w.frozen);
        EXPECT_EQ(layer->locked, w.locked);
    }
    EXPECT_EQ(l.d.layer("A-WALL")->lineweight, 35);
    EXPECT_FALSE(l.d.layer("A-FURN")->plot);
    EXPECT_TRUE(l.d.layer("A-WALL")->plot);
    // The linetypes with their own dashes, for writing them back.
    const std::map<std::string, std::vector<double>> dashes = {
        {"DASHED", {0.5, -0.25}}, {"DASHED2", {0.25, -0.125}}, {"CENTER", {1.25, -0.25, 0.25, -0.25}}};
    for (const Linetype& t : l.d.linetypes())
        if (dashes.count(t.name))
            EXPECT_EQ(t.pattern, dashes.at(t.name)) << t.name;
    const std::map<std::string, int> hidden = {{"A-GRID", 8}, {"Layer 3", 2}};
    EXPECT_EQ(l.report.hiddenByLayer, hidden);
    EXPECT_EQ(l.d.countHidden(), 10);
    EXPECT_EQ(l.d.count(), 20);   // every entity of the file is in the drawing

    // On the page: a grid line and the frozen circle are not there; the furniture is.
    const QImage page = renderImage(l.d, 1100, 850);
    page.save(QString::fromStdString(test::testOutputFolder() + "/layers_plain_2000.png"));
    const auto inked = [&](double x, double y) {
        const int px = static_cast<int>(std::lround(x * 100)), py = static_cast<int>(std::lround((8.5 - y) * 100));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (page.pixel(px + dx, py + dy) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_FALSE(inked(8.5, 0.5)) << "a grid line of the layer that is off";
    EXPECT_FALSE(inked(8.5, 8.2)) << "a grid bubble";
    EXPECT_FALSE(inked(3.6, 6)) << "the circle of the frozen layer";
    EXPECT_TRUE(inked(8.5, 5)) << "the chair of the locked layer";
    EXPECT_TRUE(inked(1, 1)) << "a wall corner";
    EXPECT_EQ(objectAt(l.d, QPointF(8.5 * 600, (8.5 - 0.5) * 600), 6), 0) << "a hidden line picked";

    // The walls take their layer's colour and keep "by layer"; the red line is red by
    // its own colour index.
    const std::vector<Object> all = leaves(l.d);
    int byLayer = 0, ownColour = 0;
    for (const Object& o : all) {
        if (o.attribute("groupname") != "A-WALL")
            continue;
        const dxf::StyleSpec asRead = dxf::decodeStyleSpec(o.attribute(dxf::StyleSpecKey));
        if (asRead.color == 256) {
            ++byLayer;
            EXPECT_EQ(o.lineColor, dxf::indexColor(170));
        } else {
            ++ownColour;
            EXPECT_EQ(asRead.color, 1);
            EXPECT_EQ(o.lineColor, 0x0000FF);
        }
    }
    EXPECT_EQ(byLayer, 3);
    EXPECT_EQ(ownColour, 1);

    // Saved as our own drawing file and opened again, the layers are as they were.
    const std::string vdf = test::testOutputFolder() + "/layers_plain_2000.vdf";
    ASSERT_TRUE(saveNativeFile(l.d, vdf));
    Drawing back;
    std::string error;
    ASSERT_TRUE(loadNativeFile(back, vdf, &error)) << error;
    EXPECT_EQ(back.layers(), l.d.layers());
    EXPECT_EQ(back.linetypes(), l.d.linetypes());
    EXPECT_EQ(back.countHidden(), 10);
}

// Entities seen from below (extrusion 0, 0, -1), as a drawing mirrored in 3-D leaves
// them: an MTEXT stands at its own world point and reads mirrored about it (as does an
// attribute definition of MTEXT kind, turned as its text part says, while those seen
// from above read as they stand); an attribute definition, a TEXT, a circle and a
// polyline, given in their plane, are mirrored onto the plan; a circle on a tilted plane is seen as an ellipse. Nothing lands off the
// page.
TEST_F(CadDxfTest, EntitiesSeenFromBelowStandWhereCadProgramsDrawThem)
{
    const Loaded l = load("extrusion.dxf");
    EXPECT_EQ(l.d.pageExtentX(), 6000);   // the limits, 10 x 7 inches
    EXPECT_EQ(l.d.pageExtentY(), 4200);
    EXPECT_TRUE(l.report.empty()) << l.report.summary();
    const std::vector<Object> all = texts(l.d);
    const struct {
        const char* text;
        double x, y;   // the anchor, inches
    } mirrored[] = {
        {"Mirrored note", 6, 3 - 0.25},
        {"second line", 6, 3 - 0.25 - 0.25 * 5 / 3},
        {"BORING-ID", 6, 2},

        {"TEXT FROM BELOW", 3, 5},
    };
    for (const auto& m : mirrored) {
        SCOPED_TRACE(m.text);
        const Object* t = textOf(all, m.text);
        ASSERT_NE(t, nullptr);
        EXPECT_LT(t->widthFactor, 0);
        EXPECT_NEAR(t->angle, 0, 1e-9);
        EXPECT_NEAR(t->textAnchor().x, at(m.x, m.y, 7).x, 2);
        EXPECT_NEAR(t->textAnchor().y, at(m.x, m.y, 7).y, 2);
    }
    // The attribute definition of MTEXT kind stands at its embedded MTEXT's world point,
    // its text part turned half round in a plane seen from below: upside down.
    const Object* multi = textOf(all, "WELL-7");
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->textAnchor(), at(4, 1.2, 7));
    EXPECT_NEAR(std::abs(multi->angle), 180, 1e-9);
    EXPECT_LT(multi->widthFactor, 0);
    // Attributes of MTEXT kind seen from above (their subclass's 71 tells that kind, not
    // a mirror) read as they stand.
    for (const auto& [text, x] : {std::pair{"WELL-8", 4.0}, std::pair{"MW-3", 6.0}}) {
        SCOPED_TRACE(text);
        const Object* t = textOf(all, text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->textAnchor(), at(x, 6.2, 7));
        EXPECT_NEAR(t->angle, 0, 1e-9);
        EXPECT_EQ(t->widthFactor, 1);
    }
    int circles = 0, tilted = 0, polylines = 0;
    for (const Object& o : leaves(l.d)) {
        if (o.type == ObjectType::Ellipse && o.bounds.width() == 600) {
            ++circles;
            EXPECT_EQ(o.bounds, (Rect{at(1.5, 2, 7).x, at(1.5, 2, 7).y, at(2.5, 1, 7).x, at(2.5, 1, 7).y}));
        } else if (o.type == ObjectType::Ellipse) {
            ++tilted;
            // Radius 0.6 across, 0.6 x 0.8 along the tilt, about (8, 5.3).
            EXPECT_NEAR(o.bounds.x1, 7.4 * 600, 1);
            EXPECT_NEAR(o.bounds.x2, 8.6 * 600, 1);
            EXPECT_NEAR(o.bounds.y1, (7 - 5.3 - 0.48) * 600, 1);
            EXPECT_NEAR(o.bounds.y2, (7 - 5.3 + 0.48) * 600, 1);
        } else if (o.type == ObjectType::Polyline) {
            ++polylines;
            EXPECT_EQ(o.placedPoints(), (std::vector<Point>{at(8, 4, 7), at(9, 4, 7), at(9, 5.5, 7)}));
        }
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(tilted, 1);
    EXPECT_EQ(polylines, 1);
    for (const Object& o : leaves(l.d))
        EXPECT_TRUE(o.bounds.x1 >= 0 && o.bounds.x2 <= 6000 && o.bounds.y1 >= 0 && o.bounds.y2 <= 4200)
            << dumpObject(o);
}

// A file cut short opens with what was read, and says where it ends: in the middle of
// its entities, or after its header; a whole file says nothing of the kind.
TEST_F(CadDxfTest, AFileThatEndsEarlyOpensWithWhatWasReadAndSaysWhere)
{
    const std::string whole = test::readFileBytes(fixture("layers_plain_2000.dxf"));
    const Loaded full = load("layers_plain_2000.dxf");
    EXPECT_EQ(full.report.endedEarly, "");
    const size_t entities = whole.find("ENTITIES");
    const size_t end = whole.find("ENDSEC", entities);
    ASSERT_NE(end, std::string::npos);
    const struct {
        const char* name;
        size_t cut;
        const char* says;
    } cases[] = {
        // Halfway through the entities, in the middle of one of them.
        {"cut_entities.dxf", entities + (end - entities) / 2, "in the middle of its ENTITIES section, after line "},
        {"cut_header.dxf", whole.find("ENDSEC") + 7, "after its HEADER section (line "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::testOutputFolder() + "/" + c.name;
        test::writeFileBytes(path, whole.substr(0, c.cut));
        Drawing d;
        DxfImportReport report;
        std::string error;
        ASSERT_TRUE(loadDxfFile(d, path, &error, {}, &report)) << error;
        EXPECT_EQ(report.endedEarly.rfind(c.says, 0), 0u) << report.endedEarly;
        if (std::string(c.name) == "cut_entities.dxf") {
            EXPECT_GT(d.count(), 5);
            EXPECT_LT(d.count(), full.d.count());
        } else {
            // Nothing of the file before it (cut in the middle of a circle) comes with it.
            EXPECT_EQ(d.count(), 0) << dumpObjects(d);
        }
    }
}

// A code written without its ';' shows as text from the next character and never takes
// the text after it, up to a ';' paragraphs further on, with it.
TEST_F(CadDxfTest, AMalformedInlineCodeStaysWithinItsParagraph)
{
    const auto paragraphs = [](const std::string& raw) {
        std::vector<std::string> out;
        for (const dxf::TextLine& line : dxf::mtextParagraphs(raw))
            out.push_back(dxf::plainText(line));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(paragraphs("{\\C1text without its semicolon}\\PThe next paragraph; with one"),
              (V{"1text without its semicolon", "The next paragraph; with one"}));
    EXPECT_EQ(paragraphs("{\\C1;red} and {\\fArial|b1|i0|c0|p34;bold}; rest"), (V{"red and bold; rest"}));
    EXPECT_EQ(paragraphs("\\H0.5x\\Pbig; text"), (V{"0.5x", "big; text"}));
    EXPECT_EQ(paragraphs("\\S1/2 open\\Pnext;"), (V{"1/2 open", "next;"}));
    EXPECT_EQ(paragraphs("\\S1/2; closed"), (V{"1/2 closed"}));
}

// A DXF text's own backslashes read as the CAD program shows them: a path's stay, a
// "\U+005C" is a backslash, an MTEXT's "\\" one too, and what follows them never
// becomes a letter's code ("\U+0041" shown stays those characters).
TEST_F(CadDxfTest, BackslashesOfATextReadAsShown)
{
    using namespace dxf;
    const auto shown = [](const TextLine& line) { return utf8OfModelText(plainText(line)); };
    EXPECT_EQ(shown(textRuns("C:\\Users\\x")), "C:\\Users\\x");
    EXPECT_EQ(plainText(textRuns("C:\\Users\\x")), "C:\\Users\\x");
    EXPECT_EQ(shown(textRuns("a\\U+005CU+0141")), "a\\U+0141");
    EXPECT_EQ(shown(textRuns("\\U+0141 end\\")), "\xC5\x81 end\\");
    EXPECT_EQ(shown(textRuns("%%092U+0041")), "\\U+0041");
    EXPECT_EQ(shown(mtextParagraphs("\\\\U+0041\\P\\U+0141")[0]), "\\U+0041");
    EXPECT_EQ(shown(mtextParagraphs("\\\\U+0041\\P\\U+0141")[1]), "\xC5\x81");
}

TEST_F(CadDxfTest, CountsOfWhatIsNotShownSpeakInPlurals)
{
    DxfImportReport r;
    r.notShown = {{"object on a paper-space layout", 2}, {"XLINE", 3}, {"object past the most this program opens", 1}};
    EXPECT_EQ(r.summary(), "3 XLINE, 2 objects on a paper-space layout, 1 object past the most this program opens");
}

// Arcs of over half a turn (bulges of 1.5 and 3, of either sign), in light and old-style
// polylines, open and closed: each drawn where ezdxf draws it (bulges.json, its own
// points), every point of each within 0.005 inch of the other's line. A centre on the
// wrong side of the chord is off by an inch.
TEST_F(CadDxfTest, BulgesOfAnySizeDrawTheArcsCadProgramsDraw)
{
    const Loaded l = load("bulges.dxf");
    ASSERT_EQ(l.d.pageExtentY(), 5100);
    QFile f(QString::fromStdString(fixture("bulges.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto distanceToLine = [](QPointF p, const std::vector<QPointF>& line, bool closed) {
        double best = 1e18;
        for (size_t i = 0; i + 1 < line.size() || (closed && i < line.size()); ++i) {
            const QPointF a = line[i], b = line[(i + 1) % line.size()];
            const QPointF d = b - a;
            const double len2 = d.x() * d.x() + d.y() * d.y();
            const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0;
            const QPointF q = a + t * d;
            best = std::min(best, std::hypot(p.x() - q.x(), p.y() - q.y()));
        }
        return best;
    };
    std::vector<std::pair<std::vector<QPointF>, bool>> ours;
    for (const Object& o : leaves(l.d)) {
        std::vector<QPointF> pts;
        for (Point p : o.placedPoints())
            pts.emplace_back(p.x / 600.0, 8.5 - p.y / 600.0);
        ours.emplace_back(pts, o.type == ObjectType::Polygon);
    }
    int cases = 0;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
        const QJsonObject c = v.toObject();
        std::vector<QPointF> theirs;
        for (const QJsonValue& p : c.value(QStringLiteral("points")).toArray())
            theirs.emplace_back(p.toArray()[0].toDouble(), p.toArray()[1].toDouble());
        const bool closed = theirs.front() == theirs.back();
        // The object nearest to ezdxf's line, both ways.
        double best = 1e18;
        for (const auto& [pts, shut] : ours) {
            double worst = 0;
            for (QPointF p : theirs)
                worst = std::max(worst, distanceToLine(p, pts, shut));
            for (QPointF p : pts)
                worst = std::max(worst, distanceToLine(p, theirs, closed));
            best = std::min(best, worst);
        }
        std::printf("%-30s farthest %.4f inch\n", c.value(QStringLiteral("name")).toString().toUtf8().constData(), best);
        EXPECT_LT(best, 0.005) << c.value(QStringLiteral("name")).toString().toStdString();
        ++cases;
    }
    EXPECT_EQ(cases, 8);
    renderImage(l.d, 1100, 850).save(QString::fromStdString(test::testOutputFolder() + "/bulges.png"));
}

// A curtain-wall sheet whose title layer the author switched off: the 43 callout numbers
// there (attributes on layer 0) and the title block's sheet number are hidden with their
// inserts, so are the callouts of a frozen layer; the live ones take their insert's layer
// colour (by layer) or its own colour (by block). The page shows the glass where the
// hidden numbers would be.
TEST_F(CadDxfTest, AttributesOnLayerZeroAreHiddenAndColouredWithTheirInsert)
{
    const Loaded l = load("curtain_wall_sheet.dxf");
    std::map<std::string, const Object*> byText;
    // Each callout is one object: its insert's parts and attributes in one group.
    const std::vector<Object> all = texts(l.d);
    for (const Object& o : all)
        byText[o.text] = &o;
    int hidden = 0;
    for (int n = 1; n <= 43; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", n);
        ASSERT_TRUE(byText.count(number)) << number;
        hidden += l.d.hides(*byText[number]) ? 1 : 0;
    }
    EXPECT_EQ(hidden, 43);
    for (const char* frozen : {"X1", "X2", "X3", "X4", "X5", "X6", "A-501"}) {
        ASSERT_TRUE(byText.count(frozen)) << frozen;
        EXPECT_TRUE(l.d.hides(*byText[frozen])) << frozen;
    }
    for (const auto& [text, colour] : std::map<std::string, int>{{"A1", 5}, {"A2", 5}, {"B1", 1}, {"B2", 1}}) {
        ASSERT_TRUE(byText.count(text)) << text;
        EXPECT_FALSE(l.d.hides(*byText[text])) << text;
        EXPECT_EQ(byText[text]->textColor, dxf::indexColor(colour)) << text;
    }
    // Counted as the user sees them: 6 old callouts, the 43 live ones and the title block.
    EXPECT_EQ(l.report.hiddenByLayer, (std::map<std::string, int>{{"A-ANNO-OLD", 6}, {"A-ANNO-TTLB", 44}}));
    // Where each hidden number would stand: the panel's glass, no ink.
    const QImage page = renderImage(l.d, 36 * 50, 24 * 50);
    page.save(QString::fromStdString(test::testOutputFolder() + "/curtain_wall_sheet.png"));
    const Rgb glass = dxf::indexColor(4);
    int clear = 0;
    for (int n = 0; n < 43; ++n) {
        const double x = 3.0 + (n % 10) * 2.8 + 1.4, y = 3.0 + (n / 10) * 3.6 + 1.8;
        const QRgb px = page.pixel(static_cast<int>(std::lround(x * 50)), static_cast<int>(std::lround((24 - y) * 50)));
        clear += qRed(px) == (glass & 0xFF) && qGreen(px) == ((glass >> 8) & 0xFF) && qBlue(px) == ((glass >> 16) & 0xFF);
    }
    EXPECT_EQ(clear, 43);
}

// A binary DXF is named as one, and nothing is read.
TEST_F(CadDxfTest, ABinaryDxfIsToldAsBinary)
{
    Drawing d;
    d.addObject(ObjectType::Line, 0, 0, 100, 100);
    std::string error;
    DxfImportReport report;
    EXPECT_FALSE(loadDxfFile(d, fixture("binary_2000.dxf"), &error, {}, &report));
    EXPECT_TRUE(report.binary);
    EXPECT_EQ(error, fixture("binary_2000.dxf") + ": " + DxfBinaryReason);
    EXPECT_EQ(d.count(), 1);
}

} // namespace
} // namespace corvalis::canvas
