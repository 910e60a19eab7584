// DXF files of a drawing: what dxflib reads back from our export (entities, layers,
// texts, colours, page limits), our import of it, and refusals.
#include <gtest/gtest.h>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <map>
#include <set>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "tests/support/TestSupport.h"

using namespace corvalis::canvas;

namespace {

// Everything of interest that dxflib reports, in file order.
struct Recorder : DL_CreationAdapter {
    // One reported entity: its kind as a DXF keyword, the layer, colour and linetype current when
    // it was reported, and what the callback carried.
    struct Entity {
        std::string kind, layer, text;
        std::vector<double> v;   // coordinates and sizes as reported
        // Left at -1 only if no attributes are ever applied; add() always overwrites it with the
        // colour dxflib reports.
        int color24 = -1;
        std::string linetype;
        // Set only for POLYLINE, from the polyline's flags; bit 1 marks a closed outline.
        int flags = 0;
    };
    std::vector<Entity> entities;
    // A set, so a layer table entry read twice counts once, and the test compares names without
    // caring about table order.
    std::set<std::string> layers;
    // Header variables keep only their first two components, e.g. $LIMMAX as {x, y}; the z value
    // and group code are dropped.
    std::map<std::string, std::vector<double>> vectors;
    std::map<std::string, std::string> strings;

    // Appends an entity stamped with the attributes dxflib holds for the entity now being read, so
    // the layer, colour and linetype belong to that entity; returns it so each callback can fill
    // in its own values.
    Entity& add(const std::string& kind)
    {
        const DL_Attributes a = getAttributes();
        entities.push_back({kind, a.getLayer(), "", {}, a.getColor24(), a.getLinetype()});
        return entities.back();
    }
    void addLayer(const DL_LayerData& d) override { layers.insert(d.name); }
    void addLine(const DL_LineData& d) override { add("LINE").v = {d.x1, d.y1, d.x2, d.y2}; }
    void addCircle(const DL_CircleData& d) override { add("CIRCLE").v = {d.cx, d.cy, d.radius}; }
    void addArc(const DL_ArcData& d) override { add("ARC").v = {d.cx, d.cy, d.radius, d.angle1, d.angle2}; }
    void addEllipse(const DL_EllipseData& d) override { add("ELLIPSE").v = {d.cx, d.cy, d.mx, d.my, d.ratio}; }
    void addPolyline(const DL_PolylineData& d) override { add("POLYLINE").flags = d.flags; }
    // Vertices extend the most recent entity, which dxflib reports as the POLYLINE they follow, so
    // a polyline's v is x, y pairs in file order.
    void addVertex(const DL_VertexData& d) override
    {
        entities.back().v.push_back(d.x);
        entities.back().v.push_back(d.y);
    }
    void addHatch(const DL_HatchData&) override { add("HATCH"); }
    void addText(const DL_TextData& d) override
    {
        Entity& e = add("TEXT");
        e.text = d.text;
        e.v = {d.apx, d.apy, d.height, double(d.hJustification), double(d.vJustification), d.angle};
    }
    // Stores every reported header vector, but the tests look up only $LIMMAX.
    void setVariableVector(const std::string& key, double a, double b, double, int) override { vectors[key] = {a, b}; }
    void setVariableString(const std::string& key, const std::string& value, int) override { strings[key] = value; }
};

// A letter page (4800 x 6300 units = 8 x 10.5 inches) with one object of each kind.
Drawing sampleDrawing()
{
    // The drawing is not given a page size; the 4800 x 6300 page the expectations rely on is the
    // Drawing's own default, at 600 units to the inch with y counted down from the top.
    Drawing d;
    // Page y maps to DXF y as (6300 - y) / 600, e.g. 1800 becomes 4500 / 600 = 7.5.
    d.addObject(ObjectType::Line, 600, 600, 1200, 1800);           // (1, 9.5) to (2, 7.5) inches
    d.setAttribute("groupname", "frame");
    d.current()->lineColor = 255;                                   // red
    d.current()->lineStyle = LineDash;

    d.addObject(ObjectType::Rectangle, 0, 0, 1200, 600);
    d.setAttribute("groupname", "crosstitle");
    d.current()->setFillStyle(FillFilled);
    d.current()->fillColor = 65280;                                 // green

    // Bounds of equal width and height, so this ellipse is expected to be written as a CIRCLE:
    // centre (2700, 2700) is (4.5, 6) and the radius is 300 / 600.
    d.addObject(ObjectType::Ellipse, 2400, 2400, 3000, 3000);      // circle r = .5 at (4.5, 6)
    // Centre (3000, 3900) becomes (5, 4); half the width, 600 units, gives a major axis of (1, 0);
    // the 300-unit half height gives ratio 0.5.
    d.addObject(ObjectType::Ellipse, 2400, 3600, 3600, 4200);      // ellipse 2 x 1 inches

    d.addObject(ObjectType::Arc, 0, 0, 0, 0);
    // Three points on a circle about (1200, 3000) with radius 600; the middle one has the smaller
    // page y, so it is the top of the arc.
    d.setObjectPoints({{600, 3000}, {1200, 2400}, {1800, 3000}});    // half circle, apex up

    d.addObject(ObjectType::Polygon, 0, 0, 0, 0);
    d.setObjectPoints({{0, 6300}, {600, 6300}, {600, 5700}});
    d.current()->lineStyle = LineNone;
    d.current()->setFillStyle(FillFilled);
    // A black fill with no outline: the export writes only a HATCH for it, with no POLYLINE.
    d.current()->fillColor = 0;

    d.addObject(ObjectType::Text, 1800, 1200, 1800, 1200);
    d.current()->text = "Boring B-1 \xB0" "F";                      // degree sign, Windows-1252
    // Expected back as a DXF height of 100 / 600 * 0.716.
    d.current()->setTextHeight(-100);
    d.current()->hAlign = 1;
    d.current()->vAlign = 1;
    d.current()->angle = 90;
    d.setAttribute("groupname", "USCS-graphic3");
    return d;
}

// The file name is joined under the temporary folder, which QTemporaryDir removes when it goes out
// of scope.
std::string tempPath(const QTemporaryDir& dir, const char* name)
{
    return (dir.path() + "/" + name).toStdString();
}

TEST(DxfFile, ExportIsReadByDxflibWithEntitiesLayersAndTexts)
{
    QTemporaryDir dir;
    const std::string path = tempPath(dir, "plan.dxf");
    ASSERT_TRUE(saveDxfFile(sampleDrawing(), path));

    Recorder r;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(path, &r));
    // The degree sign in the text is a single Windows-1252 byte, and this code page tells readers
    // how to decode it.
    EXPECT_EQ(r.strings["$DWGCODEPAGE"], "ANSI_1252");
    // 4800 / 600 = 8 and 6300 / 600 = 10.5 inches.
    EXPECT_EQ(r.vectors["$LIMMAX"], (std::vector<double>{8.0, 10.5}));
    // Layer "0" is in the set alongside the named layers.
    EXPECT_EQ(r.layers, (std::set<std::string>{"0", "frame", "crosstitle", "USCS-graphic3"}));

    std::vector<std::string> kinds;
    for (const auto& e : r.entities)
        kinds.push_back(e.kind);
    // The filled rectangle gives a HATCH for its fill followed by a POLYLINE for its outline; the
    // outline-less triangle gives only its HATCH, and the group that is neither a fill nor an
    // outline adds nothing.
    EXPECT_EQ(kinds, (std::vector<std::string>{"LINE", "HATCH", "POLYLINE", "CIRCLE", "ELLIPSE", "ARC", "HATCH", "TEXT"}));

    const auto& line = r.entities[0];
    EXPECT_EQ(line.layer, "frame");
    EXPECT_EQ(line.v, (std::vector<double>{1, 9.5, 2, 7.5}));
    EXPECT_EQ(line.color24, 0xFF0000);
    EXPECT_EQ(line.linetype, "DASHED");

    EXPECT_EQ(r.entities[1].layer, "crosstitle");
    EXPECT_EQ(r.entities[1].color24, 0x00FF00);
    const auto& rect = r.entities[2];
    EXPECT_EQ(rect.flags & 1, 1);   // closed
    // Corners (0, 0) and (1200, 600) flip to y 10.5 and 9.5, clockwise from the top left.
    EXPECT_EQ(rect.v, (std::vector<double>{0, 10.5, 2, 10.5, 2, 9.5, 0, 9.5}));

    EXPECT_EQ(r.entities[3].v, (std::vector<double>{4.5, 6, 0.5}));
    // Centre, major axis end relative to the centre, and the minor-to-major ratio.
    EXPECT_EQ(r.entities[4].v, (std::vector<double>{5, 4, 1, 0, 0.5}));

    // dxflib gives arc angles in degrees but text angles in radians, which is why the text below
    // expects pi / 2.
    const auto& arc = r.entities[5];   // centre (2, 5.5), radius 1, from 0 to 180 degrees
    ASSERT_EQ(arc.v.size(), 5u);
    EXPECT_NEAR(arc.v[0], 2, 1e-9);
    EXPECT_NEAR(arc.v[1], 5.5, 1e-9);
    EXPECT_NEAR(arc.v[2], 1, 1e-9);
    EXPECT_NEAR(arc.v[3], 0, 1e-9);
    EXPECT_NEAR(arc.v[4], 180, 1e-9);

    const auto& text = r.entities[7];
    EXPECT_EQ(text.layer, "USCS-graphic3");
    EXPECT_EQ(text.text, "Boring B-1 \xB0" "F");
    // DXF's middle is that of the capitals, ours that of ascent and descent: the point
    // lies that much further up the turned text (to the left), where CAD programs put
    // the text where we draw it.
    EXPECT_NEAR(text.v[0], 3 - (0.716 / 2 - (0.905 - 0.212) / 2) * 100 / 600, 1e-9);
    // (6300 - 1200) / 600; the shift for the vertical middle runs along the text, which turned by
    // 90 degrees is x, so y is unchanged.
    EXPECT_DOUBLE_EQ(text.v[1], 8.5);
    EXPECT_NEAR(text.v[2], 100.0 / 600 * 0.716, 1e-9);
    EXPECT_EQ(text.v[3], 1);   // centred
    EXPECT_EQ(text.v[4], 2);   // middle
    EXPECT_NEAR(text.v[5], std::numbers::pi / 2, 1e-9);
}

// A pattern whose hatch is not known (a bitmap of the user's own) still gives its shape
// the colour it lies on; on white, or with no colour, only the outline is written.
TEST(DxfFile, AnUnknownPatternKeepsItsColourAsASolidHatch)
{
    QTemporaryDir dir;
    struct Case {
        const char* colour;
        std::vector<std::string> kinds;
        int color24;
    };
    // Colours are stored with red in the low byte and written as 0xRRGGBB: 12615680 is 0xC08000,
    // so it comes out as 0x0080C0.
    const Case cases[] = {
        {"255", {"HATCH", "POLYLINE"}, 0xFF0000},
        {"12615680", {"HATCH", "POLYLINE"}, 0x0080C0},
        {"16777215", {"POLYLINE"}, -1},
        {"", {"POLYLINE"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        Drawing d;
        d.addObject(ObjectType::Rectangle, 600, 600, 1800, 1200);
        // The picture's bytes are only a bitmap header, so no hatch pattern can be matched to it.
        d.current()->setFillPicture(Picture::fromBytes("Temp.bmp", "BM"));
        d.setAttribute("Fill", "OURSITE.bmp");
        d.setAttribute("Color", c.colour);
        const std::string path = tempPath(dir, "own.dxf");
        ASSERT_TRUE(saveDxfFile(d, path));
        Recorder r;
        DL_Dxf dxf;
        ASSERT_TRUE(dxf.in(path, &r));
        std::vector<std::string> kinds;
        for (const auto& e : r.entities)
            kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.kinds);
        // For the outline-only cases no colour is checked, as only the POLYLINE exists.
        if (c.color24 >= 0)
            EXPECT_EQ(r.entities[0].color24, c.color24);
    }
}

TEST(DxfFile, GroupMembersAreWrittenPlacedOnTheGroupsLayer)
{
    Drawing d;
    d.addObject(ObjectType::Line, 0, 0, 600, 0);
    d.setSelected(true);
    d.addObject(ObjectType::Line, 0, 600, 600, 600);
    d.setSelected(true);
    d.groupSelection();
    d.setAttribute("groupname", "welldiagram");
    // The group is moved after grouping, so both members are expected 600 units (1 inch) further
    // right.
    d.current()->moveBy(600, 0);

    QTemporaryDir dir;
    const std::string path = tempPath(dir, "g.dxf");
    ASSERT_TRUE(saveDxfFile(d, path));
    Recorder r;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(path, &r));
    // Only the two members are written; the group itself adds no entity.
    ASSERT_EQ(r.entities.size(), 2u);
    EXPECT_EQ(r.entities[0].layer, "welldiagram");
    // The first member runs from (600, 0) to (1200, 0), which at y 0 lands on the page top, DXF y
    // 10.5.
    EXPECT_EQ(r.entities[0].v, (std::vector<double>{1, 10.5, 2, 10.5}));
    EXPECT_EQ(r.entities[1].v, (std::vector<double>{1, 9.5, 2, 9.5}));
}

TEST(DxfFile, ImportBringsBackGeometryTextsAndLayers)
{
    QTemporaryDir dir;
    const std::string path = tempPath(dir, "plan.dxf");
    const Drawing original = sampleDrawing();
    ASSERT_TRUE(saveDxfFile(original, path));

    Drawing d;
    // A page size and an object that the load must replace, so the checks below show the file's
    // values rather than leftovers.
    d.setPageExtent(100, 100);
    d.addObject(ObjectType::Line, 1, 1, 2, 2);   // replaced by the file's objects
    ASSERT_TRUE(loadDxfFile(d, path));
    // Taken from $LIMMAX: 8 and 10.5 inches times 600.
    EXPECT_EQ(d.pageExtentX(), 4800);
    EXPECT_EQ(d.pageExtentY(), 6300);

    std::map<ObjectType, std::vector<const Object*>> byType;
    for (const Object& o : d.objects())
        byType[o.type].push_back(&o);
    ASSERT_EQ(byType[ObjectType::Line].size(), 1u);
    const Object& line = *byType[ObjectType::Line][0];
    EXPECT_EQ(line.placedPoints(), (std::vector<Point>{{600, 600}, {1200, 1800}}));
    EXPECT_EQ(line.attribute("groupname"), "frame");
    EXPECT_EQ(line.lineColor, 255);
    EXPECT_EQ(line.lineStyle, LineDash);

    ASSERT_EQ(byType[ObjectType::Ellipse].size(), 2u);
    // Objects keep file order within each type, so the CIRCLE comes back first and the ELLIPSE
    // second.
    EXPECT_EQ(byType[ObjectType::Ellipse][0]->bounds, (Rect{2400, 2400, 3000, 3000}));
    EXPECT_EQ(byType[ObjectType::Ellipse][1]->bounds, (Rect{2400, 3600, 3600, 4200}));

    ASSERT_EQ(byType[ObjectType::Arc].size(), 1u);
    const auto arc = byType[ObjectType::Arc][0]->placedPoints();
    ASSERT_EQ(arc.size(), 3u);
    EXPECT_EQ(arc[1], (Point{1200, 2400}));   // the apex

    // The filled rectangle comes back whole: its solid fill and its outline are one
    // object again; the black triangle without an outline is its fill alone.
    ASSERT_EQ(byType[ObjectType::Rectangle].size(), 1u);
    const Object& box = *byType[ObjectType::Rectangle][0];
    EXPECT_EQ(box.bounds, (Rect{0, 0, 1200, 600}));
    EXPECT_EQ(box.fillStyle, FillFilled);
    EXPECT_EQ(box.fillColor, 65280);
    EXPECT_EQ(box.lineStyle, LineSolid);
    EXPECT_EQ(box.attribute("groupname"), "crosstitle");
    ASSERT_EQ(byType[ObjectType::Polygon].size(), 1u);
    // Black is fill colour 0, so the import has to tell a black fill from one with no colour.
    EXPECT_EQ(byType[ObjectType::Polygon][0]->fillStyle, FillFilled);
    EXPECT_EQ(byType[ObjectType::Polygon][0]->fillColor, 0);

    ASSERT_EQ(byType[ObjectType::Text].size(), 1u);
    const Object& text = *byType[ObjectType::Text][0];
    EXPECT_EQ(text.text, "Boring B-1 \xB0" "F");
    EXPECT_EQ(text.textAnchor(), (Point{1800, 1200}));
    // Rebuilt from the DXF capital height by dividing by 0.716 again, to within 0.01 of a unit.
    EXPECT_NEAR(text.textHeight, -100, 0.01);
    EXPECT_EQ(text.hAlign, 1);
    EXPECT_EQ(text.vAlign, 1);
    EXPECT_NEAR(text.angle, 90, 1e-9);
    EXPECT_EQ(text.attribute("groupname"), "USCS-graphic3");
}

TEST(DxfFile, TextDecorationsTravelAsTheTextsOwnSwitches)
{
    QTemporaryDir dir;
    const std::string path = tempPath(dir, "decor.dxf");
    Drawing original;
    const bool flags[][2] = {{true, false}, {false, true}, {true, true}};
    for (int i = 0; i < 3; ++i) {
        original.addObject(ObjectType::Text, 600, 600 + 300 * i, 600, 600 + 300 * i);
        original.current()->text = "Clay " + std::to_string(i);
        original.current()->underline = flags[i][0];
        original.current()->strikethrough = flags[i][1];
    }
    ASSERT_TRUE(saveDxfFile(original, path));
    const std::string bytes = corvalis::test::readFileBytes(path);
    // Looks for the value as a whole line, started by a newline and ended by either LF or CRLF, so
    // the test holds for both line ends.
    const auto hasLine = [&](const std::string& line) {
        for (const char* end : {"\n", "\r\n"})
            if (bytes.find("\n" + line + end) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(hasLine("%%uClay 0"));
    EXPECT_TRUE(hasLine("%%kClay 1"));
    // Both switches together are written underline first.
    EXPECT_TRUE(hasLine("%%u%%kClay 2"));

    Drawing back;
    ASSERT_TRUE(loadDxfFile(back, path));
    ASSERT_EQ(back.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const Object& t = back.objects()[i];
        EXPECT_EQ(t.text, "Clay " + std::to_string(i));
        EXPECT_EQ(t.underline, flags[i][0]) << i;
        EXPECT_EQ(t.strikethrough, flags[i][1]) << i;
    }
}

// Every alignment, a narrow and a mirrored text, turned or not: written and read back,
// each text is where it was, aligned as it was, as wide as it was.
TEST(DxfFile, TextsComeBackAlignedAndStretchedAsTheyWere)
{
    QTemporaryDir dir;
    const std::string path = tempPath(dir, "texts.dxf");
    Drawing original;
    int n = 0;
    // 4 vertical by 3 horizontal alignments, 3 width factors and 2 angles make 72 texts, the -1.0
    // factor being a mirrored text.
    for (int v = 0; v <= 3; ++v)
        for (int h = 0; h <= 2; ++h)
            for (double factor : {1.0, 0.7, -1.0})
                for (double angle : {0.0, 30.0}) {
                    // Twelve texts to a row, 350 units apart, rows 500 apart, so all 72 fit the
                    // default page from (300, 300) to (4150, 2800).
                    const int x = 300 + (n % 12) * 350, y = 300 + (n / 12) * 500;
                    original.addObject(ObjectType::Text, x, y, x, y);
                    Object& t = *original.current();
                    t.text = "Clay " + std::to_string(n++);
                    t.setTextHeight(-90);
                    t.hAlign = h;
                    t.vAlign = v;
                    t.widthFactor = factor;
                    t.angle = angle;
                }
    ASSERT_TRUE(saveDxfFile(original, path));
    Drawing back;
    ASSERT_TRUE(loadDxfFile(back, path));
    ASSERT_EQ(back.count(), original.count());
    for (int i = 0; i < original.count(); ++i) {
        const Object& a = original.objects()[i];
        const Object& b = back.objects()[i];
        SCOPED_TRACE(a.text);
        EXPECT_EQ(b.text, a.text);
        EXPECT_EQ(b.hAlign, a.hAlign);
        EXPECT_EQ(b.vAlign, a.vAlign);
        EXPECT_NEAR(b.widthFactor, a.widthFactor, 1e-9);
        EXPECT_NEAR(b.angle, a.angle, 1e-9);
        EXPECT_NEAR(b.textHeight, a.textHeight, 1e-6);
        // A tolerance of one page unit allows for rounding through inches and back.
        EXPECT_NEAR(b.textAnchor().x, a.textAnchor().x, 1);
        EXPECT_NEAR(b.textAnchor().y, a.textAnchor().y, 1);
    }
}

TEST(DxfFile, RefusalsLeaveDrawingAndTargetAsTheyWere)
{
    QTemporaryDir dir;
    const std::string notDxf = tempPath(dir, "notes.dxf");
    corvalis::test::writeFileBytes(notDxf, "just some words\r\nand more\r\n");
    Drawing d = sampleDrawing();
    const int before = d.count();
    std::string error;
    // A plain text file is refused and the error string is filled in.
    EXPECT_FALSE(loadDxfFile(d, notDxf, &error));
    EXPECT_FALSE(error.empty());
    // A missing file is refused too; called without an error pointer.
    EXPECT_FALSE(loadDxfFile(d, tempPath(dir, "missing.dxf")));
    EXPECT_EQ(d.count(), before);

    // Saving into a folder that does not exist fails and reports through the error string.
    EXPECT_FALSE(saveDxfFile(d, tempPath(dir, "no/such/folder/x.dxf"), &error));
    // No temporary file is left beside a written target.
    ASSERT_TRUE(saveDxfFile(d, tempPath(dir, "ok.dxf")));
    EXPECT_FALSE(std::filesystem::exists(tempPath(dir, "ok.dxf.tmp")));
}

TEST(DxfFile, LayerNames)
{
    // An empty name falls to layer 0; '/' and ':' each become '_'; letters, digits and '-' are
    // kept.
    const std::pair<const char*, const char*> cases[] = {
        {"", "0"}, {"crosstitle", "crosstitle"}, {"a/b:c", "a_b_c"}, {"USCS-graphic12", "USCS-graphic12"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(dxfLayerName(in), out) << in;
}

} // namespace

namespace {

// A DXF as a surveyor's program writes it: real-world coordinates, limits as given.
std::string surveyDxf(const std::string& limits)
{
    // DXF as group code and value lines: code 0 starts a section or entity, 2 names a section, 9
    // names a header variable; limits is spliced in unchanged and may be empty.
    std::string s = "  0\nSECTION\n  2\nHEADER\n" + limits + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    // Each LINE lies on layer SITE, with codes 10/20 for its start and 11/21 for its end;
    // std::to_string writes six decimals.
    const auto line = [&](double x1, double y1, double x2, double y2) {
        s += "  0\nLINE\n  8\nSITE\n 10\n" + std::to_string(x1) + "\n 20\n" + std::to_string(y1) + "\n 11\n"
             + std::to_string(x2) + "\n 21\n" + std::to_string(y2) + "\n";
    };
    // The south edge, 120 drawing units long; the next line rises 60 from its east end, so what is
    // drawn spans 120 by 60.
    line(2145000.0, 13270000.0, 2145120.0, 13270000.0);
    line(2145120.0, 13270000.0, 2145120.0, 13270060.0);
    // A TEXT at 10 units east and 30 north of the south-west corner, height 2 (code 40), content
    // under code 1.
    s += "  0\nTEXT\n  8\nSITE\n 10\n2145010.0\n 20\n13270030.0\n 40\n2.0\n  1\nMW-1\n";
    return s + "  0\nENDSEC\n  0\nEOF\n";
}

} // namespace

TEST(DxfFile, RealWorldCoordinatesArePlacedByWhatIsDrawnNotByTheLimits)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("site.dxf").toStdString();
    const std::string wrongLimits = "  9\n$LIMMIN\n 10\n0.0\n 20\n0.0\n  9\n$LIMMAX\n 10\n12.0\n 20\n9.0\n";
    // Once with no header variables and once with limits of 0..12 by 0..9 that do not cover the
    // lines at all; both must give the same page.
    for (const std::string& limits : {std::string(), wrongLimits}) {
        corvalis::test::writeFileBytes(path, surveyDxf(limits));
        Drawing d;
        ASSERT_TRUE(loadDxfFile(d, path)) << limits;
        // The page is the drawn extent, 120 by 60 drawing units, each read as an inch.
        EXPECT_EQ(d.pageExtentX(), 120 * 600) << limits;
        EXPECT_EQ(d.pageExtentY(), 60 * 600) << limits;
        ASSERT_EQ(d.count(), 3);
        const Object& first = d.objects()[0];
        // The page is shifted to begin at the leftmost drawn x, 2145000, and 2145120 ends up at
        // 72000.
        EXPECT_EQ(first.bounds.x1, 0);
        EXPECT_EQ(first.bounds.x2, 120 * 600);
        // DXF y grows upward and page y downward, so the lowest drawn y, 13270000, maps to the
        // page's bottom, 60 * 600.
        EXPECT_EQ(first.bounds.y1, 60 * 600);   // the southern line at the page's foot
        const Object& text = d.objects()[2];
        EXPECT_EQ(text.text, "MW-1");
        // 2145010 - 2145000 = 10 inches across; 30 up from the bottom of a 60-high page is 30 down
        // from the top, i.e. 18000.
        EXPECT_NEAR(text.textAnchor().x, 10 * 600, 1);
        EXPECT_NEAR(text.textAnchor().y, 30 * 600, 1);
    }
}
