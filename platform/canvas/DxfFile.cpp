/*
 * Exports a Drawing to an ASCII DXF file (version AC1015) and imports a DXF file into a Drawing,
 * using dxflib for the group-code layout. Saving first flattens groups into objects placed on the
 * page. It then converts drawing units (600 per inch, Y down) to inches with Y up, collects the
 * layer set, and writes the header, tables, blocks and entities into an in-memory writer that is
 * saved in one atomic write. Loading reads the file twice: the first pass measures the extent of
 * what is drawn outside block definitions, and the second uses that extent and the header limits
 * to size the page before turning each entity back into objects. Polylines and hatches arrive in
 * pieces, so their parts are buffered and stored when the next entity, a sequence end, a section
 * end, an entity end or the end of the file arrives.
 */
#include "platform/canvas/DxfFile.h"
#include "platform/canvas/DxfCounts.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <set>

#include "base/Runtime.h"

namespace corvalis::canvas {

namespace {

// Drawing units per inch. Every conversion between drawing units and the inches the DXF side uses
// multiplies or divides by it, and page Y is flipped so DXF Y points up.
constexpr double UnitsPerInch = 600.0;
// A DXF text height is the height of the capitals; our heights are the font's em size.
constexpr double CapHeightPerEm = 0.716;
// Points of an ellipse or arc boundary written as straight edges.
constexpr int CurveSegments = 72;

// One row per line style the exporter knows: the style number, the DXF linetype name and
// description, and the dash pattern written into the LTYPE table.
struct LinetypeEntry {
    int style;
    const char* name;
    const char* description;
    std::vector<double> pattern;   // inches: dash > 0, gap < 0, dot 0
};

// Our dash lengths (Renderer.cpp), in inches.
const std::vector<LinetypeEntry>& linetypes()
{
    // Built once, on first use. The row order is the order of the LTYPE entries that follow
    // BYBLOCK and BYLAYER, and the lookups below return the first match.
    static const std::vector<LinetypeEntry> table = {
        {LineSolid, "CONTINUOUS", "Solid line", {}},
        {LineDash, "DASHED", "Dashed __ __ __", {0.08, -0.04}},
        {LineDot, "DOT", "Dotted . . . .", {0.0133, -0.0267}},
        {LineDashDot, "DASHDOT", "Dash dot __ . __", {0.08, -0.0267, 0.0133, -0.0267}},
        {LineDashDotDot, "DIVIDE", "Divide __ . . __", {0.08, -0.0267, 0.0133, -0.0267, 0.0133, -0.0267}},
        {LineShortDash, "HIDDEN", "Hidden _ _ _ _", {0.05, -0.05}},
    };
    return table;
}

// Any style not in the table maps to CONTINUOUS, so every entity names a linetype that the table
// defines.
const char* linetypeName(int style)
{
    for (const auto& l : linetypes())
        if (l.style == style)
            return l.name;
    return "CONTINUOUS";
}

// Matches without regard to case: the name is taken by value and upper-cased in place, so "dashed"
// reads as LineDash. Returns -1 for anything not in the table, and the callers then fall back to
// the layer's style.
int styleOfLinetype(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const auto& l : linetypes())
        if (name == l.name)
            return l.style;
    return -1;   // BYLAYER, BYBLOCK or unknown
}

// Our RGB number (red in the low byte) as a DXF true colour (red in the high byte).
int trueColor(Rgb rgb)
{
    // Negative values are treated as black. Example: red 255 in the low byte, 0x0000FF, becomes
    // 0xFF0000.
    if (rgb < 0)
        rgb = 0;
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

Rgb fromTrueColor(int c)
{
    // The inverse of trueColor: 0xFF0000, with red in the high byte, gives 255, with red in the
    // low byte.
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r + 256 * g + 65536 * b;
}

// The nearest colour index, for readers that ignore true colours. Black and white
// both are index 7 (drawn in the contrasting colour of the background).
int nearestIndex(Rgb rgb)
{
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))
        return 7;
    // Searches indexes 1 to 255 for the smallest squared RGB distance, scaling the table's
    // components from 0..1 to 0..255. Index 0 is never returned, and the strict comparison keeps
    // the lowest index on a tie.
    int best = 7;
    double bestDist = 1e30;
    for (int i = 1; i < 256; ++i) {
        const double dr = dxfColors[i][0] * 255 - r, dg = dxfColors[i][1] * 255 - g, db = dxfColors[i][2] * 255 - b;
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

Rgb indexColor(int index)
{
    // Index 0, index 7 and anything outside 1..255 all read as black, which mirrors nearestIndex
    // sending both black and white to 7. This includes 256, so callers handle BYLAYER before
    // calling this.
    if (index <= 0 || index == 7 || index > 255)
        return 0;
    const auto c = [&](int k) { return static_cast<int>(std::lround(dxfColors[index][k] * 255)); };
    return c(0) + 256 * c(1) + 65536 * c(2);
}

// Widths in units as DXF lineweights (1/100 mm, one of the standard values).
int lineweight(int widthUnits)
{
    static const int standard[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    // The width in 1/100 mm is units / 600 * 2540. Example: 4 units is 16.93, which is nearer to
    // 18 (1.07 away) than to 15 (1.93 away), so 18 is written. Ties keep the smaller standard
    // value because the comparison is strict.
    const double w = widthUnits / UnitsPerInch * 2540.0;
    int best = 0;
    for (int s : standard)
        if (std::abs(s - w) < std::abs(best - w))
            best = s;
    return best;
}

int widthOfLineweight(int lw)
{
    // Negative lineweights, the DXF codes for BYLAYER, BYBLOCK and default, give 4 units, the same
    // as LayerStyle's default width. Example: 18 is 18 / 2540 * 600 = 4.25, which rounds to 4.
    if (lw < 0)
        return 4;
    return static_cast<int>(std::lround(lw / 2540.0 * UnitsPerInch));
}

// ----- writing -----

struct PagePoint {
    // A point in inches on the DXF page, with Y growing upward.
    double x, y;
};

// Holds the drawing and the export options by reference, so both must outlive the writer. flatten
// gives the entity list, and write emits every section in DXF order, using that one list for both
// the layer table and the entities.
class DxfWriter {
public:
    DxfWriter(const Drawing& d, const DxfExportOptions& o) : drawing_(d), options_(o) {}

    // Top-level objects with groups dissolved into their members, placed on the page.
    std::vector<Object> flatten() const
    {
        std::vector<Object> out;
        for (const Object& o : drawing_.objects())
            if (!options_.selectedOnly || o.selected)
                flattenInto(o, "", out);
        return out;
    }

    std::string layerOf(const Object& o) const
    {
        // When the options' layerOf callback is set, it overrides the groupname attribute. Either
        // result passes through dxfLayerName, so an empty name becomes layer 0.
        const std::string name = options_.layerOf ? options_.layerOf(o) : o.attribute("groupname");
        return dxfLayerName(name);
    }

    // Converts units to inches, with Y measured up from the bottom of the page. Example: on a page
    // 6600 units tall, (1200, 600) becomes (2, 10).
    PagePoint pt(double x, double y) const { return {x / UnitsPerInch, (drawing_.pageExtentY() - y) / UnitsPerInch}; }
    PagePoint pt(Point p) const { return pt(p.x, p.y); }

    void write(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<Object>& objects)
    {
        // Layer 0 is always present. The set keeps the names unique and sorted, and its size is
        // the count given to the layer table.
        std::set<std::string> layers{"0"};
        for (const Object& o : objects)
            layers.insert(layerOf(o));

        // The header variables are code page ANSI_1252, $INSUNITS 1 (inches) and $MEASUREMENT 0.
        // The limits come from the options when they are positive, else from the page size in
        // inches.
        dxf.writeHeader(dw);
        dw.dxfString(9, "$DWGCODEPAGE");
        dw.dxfString(3, "ANSI_1252");
        dw.dxfString(9, "$INSUNITS");
        dw.dxfInt(70, 1);
        dw.dxfString(9, "$MEASUREMENT");
        dw.dxfInt(70, 0);
        dw.dxfString(9, "$LIMMIN");
        dw.dxfReal(10, 0.0);
        dw.dxfReal(20, 0.0);
        dw.dxfString(9, "$LIMMAX");
        dw.dxfReal(10, options_.limitsWidth > 0 ? options_.limitsWidth : drawing_.pageExtentX() / UnitsPerInch);
        dw.dxfReal(20, options_.limitsHeight > 0 ? options_.limitsHeight : drawing_.pageExtentY() / UnitsPerInch);
        dw.sectionEnd();

        dw.sectionTables();
        dxf.writeVPort(dw);
        // The linetype count includes BYBLOCK and BYLAYER, which are written before the table's
        // rows.
        dw.tableLinetypes(static_cast<int>(linetypes().size()) + 2);
        dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        for (const auto& l : linetypes()) {
            std::vector<double> pattern = l.pattern;
            // The pattern length is the sum of the absolute dash and gap lengths; for example,
            // DASHED is 0.08 + 0.04 = 0.12. A solid line has no elements and passes a null array.
            double length = 0;
            for (double p : pattern)
                length += std::abs(p);
            dxf.writeLinetype(dw, DL_LinetypeData(l.name, l.description, 0, static_cast<int>(pattern.size()), length,
                                                  pattern.empty() ? nullptr : pattern.data()));
        }
        dw.tableEnd();
        dw.tableLayers(static_cast<int>(layers.size()));
        for (const std::string& name : layers)
            dxf.writeLayer(dw, DL_LayerData(name, 0), DL_Attributes("", 7, -1, -3, "CONTINUOUS"));
        dw.tableEnd();
        dw.tableStyle(1);
        // The single text style, named Standard, which writeText refers to.
        dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 0.1, "arial.ttf", ""));
        dw.tableEnd();
        dxf.writeView(dw);
        dxf.writeUcs(dw);
        dw.tableAppid(1);
        dxf.writeAppid(dw, "ACAD");
        dw.tableEnd();
        dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
        dxf.writeBlockRecord(dw);
        dw.tableEnd();
        dw.sectionEnd();

        dw.sectionBlocks();
        // The model and paper space block records, each written as an empty block.
        dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, "*Model_Space");
        dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, "*Paper_Space");
        dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, "*Paper_Space0");
        dw.sectionEnd();

        dw.sectionEntities();
        // The entities follow the flattened order of the objects.
        for (const Object& o : objects)
            writeObject(dxf, dw, o);
        dw.sectionEnd();

        dxf.writeObjects(dw);
        dxf.writeObjectsEnd(dw);
        dw.dxfEOF();
    }

private:
    // A non-group object is copied with its children cleared, and if it has no groupname it takes
    // the nearest enclosing group's name. A group adds no object of its own: each child is moved
    // onto the page through the group's place and then recursed into, so nested groups are
    // resolved from the outside in.
    void flattenInto(const Object& o, const std::string& outerLayer, std::vector<Object>& out) const
    {
        if (o.type != ObjectType::Group) {
            Object copy = o;
            copy.children.clear();
            // Members of a group without a name of their own take the group's.
            if (copy.attribute("groupname").empty() && !outerLayer.empty())
                copy.setAttribute("groupname", outerLayer);
            out.push_back(std::move(copy));
            return;
        }
        // A group's own name wins over the outer one; an unnamed group passes the outer name down.
        const std::string layer = o.attribute("groupname").empty() ? outerLayer : o.attribute("groupname");
        for (const Object& child : o.children) {
            Object placed = child;
            // The child's bounds are in the group's frame: put them on the page. Its
            // own points stay in its own frame and follow its bounds.
            placed.bounds = o.place(child.bounds);
            if (child.type == ObjectType::Group)
                placed.frame = child.frame;
            flattenInto(placed, layer, out);
        }
    }

    DL_Attributes lineAttributes(const Object& o) const
    {
        // Line colour is given both as the nearest index and as a true colour, the width as a
        // standard lineweight, and the style as a linetype name.
        return DL_Attributes(layerOf(o), nearestIndex(o.lineColor), trueColor(o.lineColor), lineweight(o.lineWidth),
                             linetypeName(o.lineStyle));
    }

    // Returns boundary points in inches. Rectangles and rounded rectangles give their four
    // corners. Ellipses give CurveSegments points around the centre of the bounds, starting at
    // angle 0, without repeating the first. Every other type gives its placed points.
    std::vector<PagePoint> outline(const Object& o) const
    {
        std::vector<PagePoint> pts;
        const Rect& b = o.bounds;
        switch (o.type) {
        case ObjectType::Rectangle:
        case ObjectType::RoundRect:
            pts = {pt(b.x1, b.y1), pt(b.x2, b.y1), pt(b.x2, b.y2), pt(b.x1, b.y2)};
            break;
        case ObjectType::Ellipse: {
            const double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0;
            for (int i = 0; i < CurveSegments; ++i) {
                const double a = 2 * std::numbers::pi * i / CurveSegments;
                pts.push_back(pt(cx + b.width() / 2.0 * std::cos(a), cy + b.height() / 2.0 * std::sin(a)));
            }
            break;
        }
        default:
            for (Point p : o.placedPoints())
                pts.push_back(pt(p));
        }
        return pts;
    }

    void writeSolidFill(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const std::vector<PagePoint>& pts)
    {
        // A hatch needs at least three points; with fewer, nothing is written.
        if (pts.size() < 3)
            return;
        DL_Attributes a(layerOf(o), nearestIndex(o.fillColor), trueColor(o.fillColor), -1, "CONTINUOUS");
        // One loop, solid, scale 1, angle 0, pattern SOLID, with no lineweight. writeHatch1 and
        // writeHatch2 go before and after the boundary loop.
        DL_HatchData hatch(1, true, 1.0, 0.0, "SOLID");
        dxf.writeHatch1(dw, hatch, a);
        writeHatchBoundary(dxf, dw, pts);
        dxf.writeHatch2(dw, hatch, a);
    }

    // The boundary of a hatch: one closed loop of straight edges.
    void writeHatchBoundary(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<PagePoint>& pts)
    {
        DL_HatchLoopData loop(static_cast<int>(pts.size()));
        dxf.writeHatchLoop1(dw, loop);
        for (size_t i = 0; i < pts.size(); ++i) {
            const PagePoint& p = pts[i];
            // The modulo wraps the last edge back to the first point, so the loop closes without
            // repeating a point. Example: with four points, the edges are 0-1, 1-2, 2-3 and 3-0.
            const PagePoint& q = pts[(i + 1) % pts.size()];
            dxf.writeHatchEdge(dw, DL_HatchEdgeData(p.x, p.y, q.x, q.y));
        }
        dxf.writeHatchLoop2(dw, loop);
    }

    void writePatternFill(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const std::vector<PagePoint>& pts,
                          const HatchPattern& pattern)
    {
        if (pts.size() < 3)
            return;
        // The pattern is black on its background colour ("Color", white when unset).
        const std::string back = o.attribute("Color");
        // The attribute is read as a decimal Rgb number; an empty value means white.
        const Rgb background = back.empty() ? White : static_cast<Rgb>(std::atol(back.c_str()));
        // A solid pattern is written as a black solid fill. A non-white background is written as a
        // solid fill ahead of the pattern lines. A white background writes no fill under the
        // lines.
        if (pattern.solid || background != White) {
            Object under = o;
            under.fillColor = pattern.solid ? Rgb(0) : background;
            writeSolidFill(dxf, dw, under, pts);
        }
        // Solid patterns, and patterns without any lines, stop after the solid fill.
        if (pattern.solid || pattern.lines.empty())
            return;
        // The pattern lines are black: index nearestIndex(0), which is 7, and true colour 0.
        const DL_Attributes a(layerOf(o), nearestIndex(0), trueColor(0), -1, "CONTINUOUS");
        // dxflib writes the head, the boundary and a solid hatch's tail; the pattern's
        // line definitions are written here.
        dxf.writeHatch1(dw, DL_HatchData(1, false, 1.0, 0.0, dxfLayerName(pattern.name)), a);
        writeHatchBoundary(dxf, dw, pts);
        dw.dxfInt(75, 0);   // odd parity
        dw.dxfInt(76, 2);   // custom pattern
        dw.dxfReal(52, 0.0);
        dw.dxfReal(41, 1.0);
        dw.dxfInt(77, 0);
        dw.dxfInt(78, static_cast<int>(pattern.lines.size()));
        // For each pattern line: its angle, base point and offset, then the count of its dashes
        // and their lengths.
        for (const HatchLine& l : pattern.lines) {
            dw.dxfReal(53, l.angle);
            dw.dxfReal(43, l.baseX);
            dw.dxfReal(44, l.baseY);
            dw.dxfReal(45, l.offsetX);
            dw.dxfReal(46, l.offsetY);
            dw.dxfInt(79, static_cast<int>(l.dashes.size()));
            for (double d : l.dashes)
                dw.dxfReal(49, d);
        }
        dw.dxfInt(98, 0);   // no seed points
    }

    void writePolyline(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const std::vector<PagePoint>& pts, bool closed)
    {
        // Flag 1 marks a closed polyline. The vertex count is given up front, and one vertex with
        // zero bulge follows for each point.
        dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(pts.size()), 0, 0, closed ? 1 : 0), lineAttributes(o));
        for (const PagePoint& p : pts)
            dxf.writeVertex(dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
        dxf.writePolylineEnd(dw);
    }

    void writeObject(DL_Dxf& dxf, DL_WriterA& dw, const Object& o)
    {
        // An object whose line style is LineNone writes no outline, but a shape still writes its
        // fill.
        const bool outlined = o.lineStyle != LineNone;
        switch (o.type) {
        case ObjectType::Line: {
            const auto p = o.placedPoints();
            // A line uses its first two placed points; with fewer than two, nothing is written.
            if (p.size() < 2 || !outlined)
                return;
            const PagePoint a = pt(p[0]), b = pt(p[1]);
            dxf.writeLine(dw, DL_LineData(a.x, a.y, 0, b.x, b.y, 0), lineAttributes(o));
            return;
        }
        case ObjectType::Polyline: {
            const auto pts = outline(o);
            if (pts.size() >= 2 && outlined)
                writePolyline(dxf, dw, o, pts, false);
            return;
        }
        case ObjectType::Arc: {
            const auto p = o.placedPoints();
            // An arc is given by its start, apex and end placed points, the same three points the
            // reader stores.
            if (p.size() < 3 || !outlined)
                return;
            writeArc(dxf, dw, o, pt(p[0]), pt(p[1]), pt(p[2]));
            return;
        }
        case ObjectType::Rectangle:
        case ObjectType::RoundRect:
        case ObjectType::Ellipse:
        case ObjectType::Polygon: {
            const auto pts = outline(o);
            // The fill is written before the outline. A pattern fill needs both the hatchOf
            // callback and a pattern from it; otherwise no fill is written.
            if (o.fillStyle == FillFilled)
                writeSolidFill(dxf, dw, o, pts);
            else if (o.fillStyle == FillPattern && options_.hatchOf)
                if (const HatchPattern* pattern = options_.hatchOf(o))
                    writePatternFill(dxf, dw, o, pts, *pattern);
            if (!outlined || pts.size() < 2)
                return;
            const Rect& b = o.bounds;
            // Equal width and height write a CIRCLE whose radius is half the width, in inches.
            if (o.type == ObjectType::Ellipse && b.width() == b.height()) {
                const PagePoint c = pt((b.x1 + b.x2) / 2.0, (b.y1 + b.y2) / 2.0);
                dxf.writeCircle(dw, DL_CircleData(c.x, c.y, 0, b.width() / 2.0 / UnitsPerInch), lineAttributes(o));
            } else if (o.type == ObjectType::Ellipse) {
                const PagePoint c = pt((b.x1 + b.x2) / 2.0, (b.y1 + b.y2) / 2.0);
                // The major axis vector points along X for a wide ellipse and along Y for a tall
                // one. The ratio is minor over major, and the curve runs the full 0 to 2 pi.
                // Example: bounds of 1200 by 600 units give a major axis of (1, 0) and a ratio of
                // 0.5.
                const bool wide = b.width() >= b.height();
                const double major = (wide ? b.width() : b.height()) / 2.0 / UnitsPerInch;
                const double minor = (wide ? b.height() : b.width()) / 2.0 / UnitsPerInch;
                // An ellipse of zero size writes no outline.
                if (major <= 0)
                    return;
                dxf.writeEllipse(dw,
                                 DL_EllipseData(c.x, c.y, 0, wide ? major : 0, wide ? 0 : major, 0, minor / major, 0,
                                                2 * std::numbers::pi),
                                 lineAttributes(o));
            } else {
                // Rectangles, rounded rectangles and polygons write their outline as a closed
                // polyline.
                writePolyline(dxf, dw, o, pts, true);
            }
            return;
        }
        case ObjectType::Text:
            writeText(dxf, dw, o);
            return;
        default:
            return;   // pictures (see the header) and empty groups
        }
    }

    // Writes the arc through start a, apex m and end b, all in inches.
    void writeArc(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, PagePoint a, PagePoint m, PagePoint b)
    {
        // The circle through the three points; in one line it is a straight line.
        const double d = 2 * (a.x * (m.y - b.y) + m.x * (b.y - a.y) + b.x * (a.y - m.y));
        // d is zero exactly when the three points are collinear. Near zero, a line from a to b is
        // written in place of the arc.
        if (std::abs(d) < 1e-12) {
            dxf.writeLine(dw, DL_LineData(a.x, a.y, 0, b.x, b.y, 0), lineAttributes(o));
            return;
        }
        const double a2 = a.x * a.x + a.y * a.y, m2 = m.x * m.x + m.y * m.y, b2 = b.x * b.x + b.y * b.y;
        // The centre comes from the circumcentre formula, using each point's squared distance from
        // the origin.
        const double cx = (a2 * (m.y - b.y) + m2 * (b.y - a.y) + b2 * (a.y - m.y)) / d;
        const double cy = (a2 * (b.x - m.x) + m2 * (a.x - b.x) + b2 * (m.x - a.x)) / d;
        const double r = std::hypot(a.x - cx, a.y - cy);
        // Angles are in degrees, mapped into 0..360.
        const auto deg = [&](PagePoint p) {
            double v = std::atan2(p.y - cy, p.x - cx) * 180 / std::numbers::pi;
            return v < 0 ? v + 360 : v;
        };
        double sa = deg(a), ma = deg(m), ea = deg(b);
        // A DXF arc runs counter-clockwise from its start angle: start where the
        // counter-clockwise way from a to b passes the apex.
        const auto ccwSpan = [](double from, double to) { return std::fmod(to - from + 720, 360); };
        // Example: a at 0, m at 270 and b at 180 degrees. Going counter-clockwise from a reaches b
        // (180) before m (270), so the ends swap, and the arc runs from 180 to 0 through 270.
        if (ccwSpan(sa, ma) > ccwSpan(sa, ea))
            std::swap(sa, ea);
        dxf.writeArc(dw, DL_ArcData(cx, cy, 0, r, sa, ea), lineAttributes(o));
    }

    void writeText(DL_Dxf& dxf, DL_WriterA& dw, const Object& o)
    {
        // A text with no characters, a zero height or a NaN height writes nothing.
        if (o.text.empty() || !(o.textHeight != 0) || std::isnan(o.textHeight))
            return;
        const PagePoint p = pt(o.textAnchor());
        // A positive height is the cell height (ascent + descent): about 1.15 em.
        // dxflib writes a number into a buffer of a few hundred characters: a height
        // is kept within the farthest coordinate, an angle within a turn.
        const double em = std::min((o.textHeight < 0 ? -o.textHeight : o.textHeight / 1.15) / UnitsPerInch,
                                   MaxFileCoordinate / UnitsPerInch);
        // hAlign values 0, 1 and 2 pass straight through as the DXF horizontal justification; any
        // other value is clamped into that range.
        const int hJust = std::clamp(o.hAlign, 0, 2);
        int vJust = 0;   // baseline
        // The DXF vertical justification counts baseline 0, bottom 1, middle 2 and top 3, so our
        // top, middle and bottom map in reverse order. Any other value is the baseline.
        switch (o.vAlign) {
        case 0: vJust = 3; break;   // top
        case 1: vJust = 2; break;   // middle
        case 2: vJust = 1; break;   // bottom
        default: vJust = 0; break;
        }
        // The TEXT entity's own switches: %%u underline, %%k strikethrough.
        std::string shown = o.text;
        if (o.strikethrough)
            shown = "%%k" + shown;
        // The underline switch is added last, so a text with both switches starts with %%u%%k.
        if (o.underline)
            shown = "%%u" + shown;
        // The anchor is both the insertion point and the alignment point, with a width factor of
        // 1. The angle is reduced to within a turn and converted to radians.
        DL_TextData data(p.x, p.y, 0, p.x, p.y, 0, em * CapHeightPerEm, 1.0, 0, hJust, vJust, shown, "Standard",
                         std::fmod(o.angle, 360.0) * std::numbers::pi / 180);
        // The text colour is given as an index and as a true colour, with no lineweight and
        // linetype BYLAYER.
        DL_Attributes a(layerOf(o), nearestIndex(o.textColor), trueColor(o.textColor), -1, "BYLAYER");
        dxf.writeText(dw, data, a);
    }

    const Drawing& drawing_;
    const DxfExportOptions& options_;
};

// ----- reading -----

// The extent of what a file draws, in its own coordinates: a first pass over the
// entities, so that a drawing in large real-world coordinates (eastings of millions)
// whose header limits are missing or wrong is placed by what it holds.
class DxfExtentScan : public DL_CreationAdapter {
public:
    // any stays false until a finite point outside every block has been taken; until then, the
    // bounds are not meaningful.
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    // Block definitions are tracked by depth so that their entities do not count. endBlock never
    // takes the depth below zero.
    void addBlock(const DL_BlockData&) override { ++inBlock_; }
    void endBlock() override { inBlock_ = std::max(0, inBlock_ - 1); }
    void addLine(const DL_LineData& d) override
    {
        take(d.x1, d.y1);
        take(d.x2, d.y2);
    }
    void addVertex(const DL_VertexData& d) override { take(d.x, d.y); }
    void addCircle(const DL_CircleData& d) override { around(d.cx, d.cy, d.radius); }
    void addArc(const DL_ArcData& d) override { around(d.cx, d.cy, d.radius); }
    // An ellipse is bounded by a circle whose radius is the length of its major axis, which covers
    // it in any orientation.
    void addEllipse(const DL_EllipseData& d) override { around(d.cx, d.cy, std::hypot(d.mx, d.my)); }
    // A text counts only its insertion point.
    void addText(const DL_TextData& d) override { take(d.ipx, d.ipy); }
    void addMText(const DL_MTextData& d) override { take(d.ipx, d.ipy); }
    void addHatchEdge(const DL_HatchEdgeData& e) override
    {
        // Only straight hatch edges (type 1) count; arc edges are skipped.
        if (e.type == 1) {
            take(e.x1, e.y1);
            take(e.x2, e.y2);
        }
    }

private:
    void around(double cx, double cy, double r)
    {
        take(cx - r, cy - r);
        take(cx + r, cy + r);
    }
    void take(double x, double y)
    {
        // Points inside blocks and non-finite coordinates are dropped.
        if (inBlock_ > 0 || !std::isfinite(x) || !std::isfinite(y))
            return;
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    int inBlock_ = 0;
};

// A layer's colour, line style and width, used for entities that say BYLAYER. The defaults (black,
// solid, 4 units) apply to layers the file never defined.
struct LayerStyle {
    Rgb color = 0;
    int style = LineSolid;
    int width = 4;
};

// A dxflib callback receiver that turns entities into Drawing objects. The header callbacks record
// the units, the text encoding and the limits. The first entity triggers beginEntities, which
// fixes the page size and the offset that unit applies to every later coordinate. Polylines and
// solid hatches collect their vertices or edges and are stored when the next entity starts, at
// endSequence, endSection or endEntity, or in finish.
class DxfReader : public DL_CreationAdapter {
public:
    explicit DxfReader(Drawing& target, const DxfExtentScan* drawn = nullptr) : d_(target), drawn_(drawn) {}

    // Set by any header variable or entity; loadDxfFile treats a file with neither as not a DXF
    // file.
    bool sawEntitiesOrHeader = false;
    // Only $LIMMAX sets limitsGiven; $LIMMIN on its own only moves the minimum.
    bool limitsGiven = false;
    double limMinX = 0, limMinY = 0, limMaxX = 0, limMaxY = 0;

    void setVariableInt(const std::string& key, int value, int) override
    {
        sawEntitiesOrHeader = true;
        // scale_ turns a file distance into inches. Unit codes other than feet, millimetres and
        // centimetres, including inches and unitless, keep a scale of 1. Example: 254 mm times
        // 1/25.4 is 10 inches.
        if (key == "$INSUNITS") {
            switch (value) {
            case 2: scale_ = 1.0 / 12; break;       // feet: stay on the page scale of inches
            case 4: scale_ = 1.0 / 25.4; break;     // millimetres
            case 5: scale_ = 1.0 / 2.54; break;     // centimetres
            default: scale_ = 1.0; break;
            }
        }
    }
    // Reads $ACADVER to decide whether texts are UTF-8. Example: AC1021 gives 1021, so texts are
    // UTF-8; AC1015 gives 1015, so texts are taken as they stand. Values shorter than six
    // characters, or not starting with AC, leave the setting unchanged.
    void setVariableString(const std::string& key, const std::string& value, int) override
    {
        sawEntitiesOrHeader = true;
        // From AutoCAD 2007 on, texts are UTF-8.
        if (key == "$ACADVER" && value.size() >= 6 && value.compare(0, 2, "AC") == 0)
            utf8_ = std::atoi(value.c_str() + 2) >= 1021;
    }
    void setVariableVector(const std::string& key, double v1, double v2, double, int) override
    {
        sawEntitiesOrHeader = true;
        if (key == "$LIMMIN") {
            limMinX = v1;
            limMinY = v2;
        } else if (key == "$LIMMAX") {
            limMaxX = v1;
            limMaxY = v2;
            limitsGiven = true;
        }
    }

    // Called once the header is known and before the first entity.
    void beginEntities()
    {
        // Runs only once; both startEntity and finish call it.
        if (started_)
            return;
        started_ = true;
        // The limits place the drawing when they are there and fit what it draws (a
        // shape hanging over the page's edge is kept); else what it draws is the page.
        if (drawn_ && drawn_->any && drawn_->maxX > drawn_->minX && drawn_->maxY > drawn_->minY) {
            const double cx = (drawn_->minX + drawn_->maxX) / 2, cy = (drawn_->minY + drawn_->maxY) / 2;
            const double lw = limMaxX - limMinX, lh = limMaxY - limMinY;
            // The limits fit when the centre of the drawn extent lies inside them and the drawn
            // extent is at most four times their width and height. Example: limits of 0..12 by
            // 0..9 with shapes around easting 500000 do not fit, so the drawn extent becomes the
            // limits. A drawn extent with zero width or height leaves the limits as they were
            // read.
            const bool fits = limitsGiven && lw > 0 && lh > 0 && cx >= limMinX && cx <= limMaxX && cy >= limMinY
                              && cy <= limMaxY && drawn_->maxX - drawn_->minX <= 4 * lw
                              && drawn_->maxY - drawn_->minY <= 4 * lh;
            if (!fits) {
                limMinX = drawn_->minX;
                limMinY = drawn_->minY;
                limMaxX = drawn_->maxX;
                limMaxY = drawn_->maxY;
                limitsGiven = true;
            }
        }
        if (limitsGiven) {
            // The page size in units is the limit size times scale_ times 600. Example: limits of
            // 0..11 by 0..8.5 inches give 6600 by 5100 units. When either size rounds to zero or
            // less, the page keeps its extent and only the minimum offset is reset.
            const auto w = static_cast<std::int32_t>(std::lround((limMaxX - limMinX) * scale_ * UnitsPerInch));
            const auto h = static_cast<std::int32_t>(std::lround((limMaxY - limMinY) * scale_ * UnitsPerInch));
            if (w > 0 && h > 0)
                d_.setPageExtent(w, h);
            else
                limMinX = limMinY = 0;
        }
        // Read after any resize, so that unit flips Y about the final page height.
        pageY_ = d_.pageExtentY();
    }

    void addLayer(const DL_LayerData& data) override
    {
        // The layer colour comes from the true colour when there is one, else from the index made
        // positive. An unknown or missing linetype falls back to solid, and a negative lineweight
        // gives 4 units.
        const DL_Attributes a = getAttributes();
        LayerStyle s;
        s.color = a.getColor24() != -1 ? fromTrueColor(a.getColor24()) : indexColor(std::abs(a.getColor()));
        const int style = styleOfLinetype(a.getLinetype());
        s.style = style < 0 ? LineSolid : style;
        s.width = widthOfLineweight(a.getWidth());
        // A repeated layer name replaces the earlier entry.
        layers_[data.name] = s;
    }

    void addLine(const DL_LineData& data) override
    {
        // startEntity runs first, so the page and offset are fixed, and any pending polyline or
        // hatch is stored ahead of this object.
        startEntity();
        const Point a = unit(data.x1, data.y1), b = unit(data.x2, data.y2);
        d_.addObject(ObjectType::Line, a.x, a.y, b.x, b.y);
        applyLine(*d_.current());
    }

    void addPolyline(const DL_PolylineData& data) override
    {
        startEntity();
        // Bit 1 of the flags marks a closed polyline. The vertices come in later addVertex calls,
        // so the attributes are saved now, while they are still this entity's own.
        polyOpen_ = true;
        polyClosed_ = (data.flags & 1) != 0;
        polyAttributes_ = getAttributes();
        polyPoints_.clear();
    }
    void addVertex(const DL_VertexData& data) override
    {
        // Vertices are taken only while a polyline is open.
        if (polyOpen_)
            polyPoints_.push_back(unit(data.x, data.y));
    }
    void endSequence() override { flushPolyline(); }
    void endSection() override { flushPolyline(); }

    void addCircle(const DL_CircleData& data) override
    {
        startEntity();
        // These are the top-left and bottom-right corners: file Y grows upward, so cy + radius
        // maps to the smaller page Y.
        const Point a = unit(data.cx - data.radius, data.cy + data.radius);
        const Point b = unit(data.cx + data.radius, data.cy - data.radius);
        d_.addObject(ObjectType::Ellipse, a.x, a.y, b.x, b.y);
        Object& o = *d_.current();
        o.setFillStyle(FillHollow);
        applyLine(o);
    }

    void addArc(const DL_ArcData& data) override
    {
        startEntity();
        // Arc angles are in degrees, counter-clockwise; an end below the start wraps by a turn.
        // Example: 350 to 10 becomes 350 to 370, with the apex at 360, which is the point at 0
        // degrees.
        double a1 = data.angle1, a2 = data.angle2;
        if (a2 < a1)
            a2 += 360;
        const auto at = [&](double deg) {
            const double r = deg * std::numbers::pi / 180;
            return unit(data.cx + data.radius * std::cos(r), data.cy + data.radius * std::sin(r));
        };
        const Point s = at(a1), m = at((a1 + a2) / 2), e = at(a2);
        // The object is created at the apex and then given its start, apex and end as points, the
        // form that writeArc reads back.
        d_.addObject(ObjectType::Arc, m.x, m.y, m.x, m.y);
        d_.setObjectPoints({s, m, e});
        applyLine(*d_.current());
    }

    void addEllipse(const DL_EllipseData& data) override
    {
        startEntity();
        double t1 = data.angle1, t2 = data.angle2;
        // Ellipse parameters are in radians. An end at or below the start adds a turn, so equal
        // ends mean a full ellipse.
        if (t2 <= t1)
            t2 += 2 * std::numbers::pi;
        const bool full = std::abs(t2 - t1 - 2 * std::numbers::pi) < 1e-6;
        const double minorLen = std::hypot(data.mx, data.my) * data.ratio;
        const bool axisAligned = std::abs(data.mx) < 1e-12 || std::abs(data.my) < 1e-12;
        if (full && axisAligned) {
            // With the major axis along X, rx is its length and ry is the minor length; with it
            // along Y, rx is the minor length and ry is the major.
            const double rx = std::abs(data.mx) > 1e-12 ? std::abs(data.mx) : minorLen;
            const double ry = std::abs(data.mx) > 1e-12 ? minorLen : std::abs(data.my);
            const Point a = unit(data.cx - rx, data.cy + ry), b = unit(data.cx + rx, data.cy - ry);
            d_.addObject(ObjectType::Ellipse, a.x, a.y, b.x, b.y);
            d_.current()->setFillStyle(FillHollow);
            applyLine(*d_.current());
            return;
        }
        // Rotated or partial: the curve as a polyline (a closed one as a polygon).
        const double len = std::hypot(data.mx, data.my);
        if (len <= 0)
            return;
        const double ux = data.mx / len, uy = data.my / len;
        std::vector<Point> pts;
        // A partial curve takes CurveSegments + 1 points so that both ends are included. A full
        // curve stops at CurveSegments so that the first point is not repeated.
        for (int i = 0; i <= CurveSegments; ++i) {
            if (full && i == CurveSegments)
                break;
            const double t = t1 + (t2 - t1) * i / CurveSegments;
            // Each point is the centre, plus cos t times the major length along the axis, plus sin
            // t times the minor length along the perpendicular (-uy, ux).
            const double px = len * std::cos(t), py = minorLen * std::sin(t);
            pts.push_back(unit(data.cx + px * ux - py * uy, data.cy + px * uy + py * ux));
        }
        addPoints(pts, full, getAttributes());
    }

    void addText(const DL_TextData& data) override
    {
        startEntity();
        // Horizontal justifications 3 (aligned) and 5 (fit), and the plain left baseline 0/0,
        // place the text at the insertion point. Every other justification uses the alignment
        // point.
        const bool atInsertion = (data.hJustification == 0 && data.vJustification == 0) || data.hJustification == 3
                                 || data.hJustification == 5;
        const Point p = atInsertion ? unit(data.ipx, data.ipy) : unit(data.apx, data.apy);
        // Centre (1) and middle (4) give our centre alignment, right (2) gives our right, and
        // everything else gives left. Vertically, top 3 maps to 0, middle 2 to 1 and bottom 1 to
        // 2. The baseline maps to 3, except that horizontal justification 4 gives middle.
        int hAlign = data.hJustification == 1 || data.hJustification == 4 ? 1 : data.hJustification == 2 ? 2 : 0;
        int vAlign = 3;
        switch (data.vJustification) {
        case 1: vAlign = 2; break;
        case 2: vAlign = 1; break;
        case 3: vAlign = 0; break;
        default: vAlign = data.hJustification == 4 ? 1 : 3; break;
        }
        // The switches %%u (underline), %%k (strikethrough) and %%o (overline, which
        // we do not draw) are taken out; one met anywhere marks the whole text.
        std::string s = text(data.text);
        bool underline = false, strike = false;
        // After an erase the index stays where it is, so back-to-back switches such as %%u%%k are
        // both removed. Example: "%%uAB" becomes "AB" with underline set.
        for (size_t i = 0; i + 2 < s.size();) {
            const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 2])));
            if (s[i] != '%' || s[i + 1] != '%' || (k != 'u' && k != 'k' && k != 'o')) {
                ++i;
                continue;
            }
            underline = underline || k == 'u';
            strike = strike || k == 'k';
            s.erase(i, 3);
        }
        // The TEXT angle is converted from radians to degrees.
        addTextObject(p, s, data.height, hAlign, vAlign, data.angle * 180 / std::numbers::pi, underline, strike);
    }

    void addMText(const DL_MTextData& data) override
    {
        startEntity();
        // Chunks gathered earlier by addMTextChunk come before the final text, and the buffer is
        // emptied for the next MTEXT.
        std::string raw = mtextChunks_ + data.text;
        mtextChunks_.clear();
        // Paragraph breaks become lines; other formatting codes are dropped.
        std::vector<std::string> lines{""};
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            // Example: "A\PB" gives the lines A and B, "\{x\}" gives {x}, and "\H2.5;big" gives
            // big. A single backslash at the very end is kept as text.
            if (c == '\\' && i + 1 < raw.size()) {
                const char k = raw[i + 1];
                if (k == 'P') {
                    lines.emplace_back();
                    ++i;
                } else if (k == '\\' || k == '{' || k == '}') {
                    lines.back() += k;
                    ++i;
                } else {
                    // A code up to its ';' (\f...; \H...;) or a single letter (\L, \O).
                    const size_t semi = raw.find(';', i);
                    // Only the listed letters skip ahead to the next ';'. If no ';' follows, they
                    // skip just the letter, as every other letter does.
                    if (std::string("fFHCTQAWp").find(k) != std::string::npos && semi != std::string::npos)
                        i = semi;
                    else
                        ++i;
                }
            } else if (c != '{' && c != '}') {
                lines.back() += c;
            }
        }
        // Attachment points 1 to 9 run left to right, then top to bottom. Example: 5 gives hAlign
        // 1 and vAlign 1, and 7 gives hAlign 0 and vAlign 2. Values out of range are clamped.
        const int ap = std::clamp(data.attachmentPoint, 1, 9);
        const int hAlign = (ap - 1) % 3;
        const int vAlign = (ap - 1) / 3;   // 0 top, 1 middle, 2 bottom
        // The rotation is the angle of the direction vector plus the angle field, both converted
        // to degrees.
        const double angle = std::atan2(data.diry, data.dirx) * 180 / std::numbers::pi + data.angle * 180 / std::numbers::pi;
        // The line pitch is 5/3 of the height times the spacing factor, using 1 when the factor is
        // not positive. Example: height 0.3 with factor 1 steps 0.5 between lines.
        const double step = data.height * 5.0 / 3.0 * (data.lineSpacingFactor > 0 ? data.lineSpacingFactor : 1.0);
        const double r = angle * std::numbers::pi / 180;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Lines step down the text's own vertical direction.
            const double off = step * static_cast<double>(i);
            // Each line moves by off along (sin r, -cos r), which points straight down at angle 0
            // and turns with the text.
            const Point p = unit(data.ipx + off * std::sin(r), data.ipy - off * std::cos(r));
            addTextObject(p, text(lines[i]), data.height, hAlign, vAlign, angle);
        }
    }
    void addMTextChunk(const std::string& chunk) override { mtextChunks_ += chunk; }

    void addHatch(const DL_HatchData& data) override
    {
        startEntity();
        // Only solid hatches are collected. A pattern hatch sets hatchOpen_ to false, so its loops
        // and edges are ignored.
        hatchOpen_ = data.solid;
        hatchAttributes_ = getAttributes();
        hatchLoops_.clear();
    }
    void addHatchLoop(const DL_HatchLoopData&) override
    {
        if (hatchOpen_)
            hatchLoops_.emplace_back();
    }
    void addHatchEdge(const DL_HatchEdgeData& e) override
    {
        if (!hatchOpen_ || hatchLoops_.empty())
            return;
        auto& loop = hatchLoops_.back();
        // Line edges are taken as chained: the first edge adds its start point, and every edge
        // adds its end point.
        if (e.type == 1) {
            if (loop.empty())
                loop.push_back(unit(e.x1, e.y1));
            loop.push_back(unit(e.x2, e.y2));
        } else if (e.type == 2) {
            double a1 = e.angle1, a2 = e.angle2;   // radians
            // A clockwise arc edge has both angles negated before the sweep, and an end below the
            // start adds a turn. Each arc edge adds 25 points, both ends included.
            if (!e.ccw) {
                a1 = -a1;
                a2 = -a2;
            }
            if (a2 < a1)
                a2 += 2 * std::numbers::pi;
            for (int i = 0; i <= 24; ++i) {
                const double a = a1 + (a2 - a1) * i / 24;
                loop.push_back(unit(e.cx + e.radius * std::cos(a), e.cy + e.radius * std::sin(a)));
            }
        }
    }
    // The hatch is stored when dxflib reports the end of its entity.
    void endEntity() override { flushHatch(); }

    void finish()
    {
        // beginEntities runs even for a file with no entities, so its header limits still size the
        // page. Then any polyline or hatch still pending is stored.
        beginEntities();
        flushPolyline();
        flushHatch();
    }

private:
    void startEntity()
    {
        sawEntitiesOrHeader = true;
        beginEntities();
        flushPolyline();
        flushHatch();
    }

    Point unit(double x, double y) const
    {
        // Example: with limits starting at 0, a scale of 1 and a page 6600 units tall, the file
        // point (2.5, 1) becomes (1500, 6000). Results are clamped to plus or minus
        // MaxFileCoordinate and rounded.
        const double ux = (x - limMinX) * scale_ * UnitsPerInch;
        const double uy = pageY_ - (y - limMinY) * scale_ * UnitsPerInch;
        const auto clampUnit = [](double v) {
            const double limit = MaxFileCoordinate;
            return static_cast<std::int32_t>(std::lround(std::clamp(v, -limit, limit)));
        };
        return {clampUnit(ux), clampUnit(uy)};
    }

    // Texts are converted from UTF-8 to code page 1252 only when $ACADVER marked the file as
    // UTF-8.
    std::string text(const std::string& raw) const { return utf8_ ? utf8ToCp1252(raw) : raw; }

    LayerStyle layer(const DL_Attributes& a) const
    {
        const auto it = layers_.find(a.getLayer());
        // A layer the table never defined gives the defaults.
        return it == layers_.end() ? LayerStyle{} : it->second;
    }

    Rgb colorOf(const DL_Attributes& a) const
    {
        // A true colour wins. Index 256 (BYLAYER) takes the layer's colour. Any other index goes
        // through indexColor, where 0 and 7 read as black.
        if (a.getColor24() != -1)
            return fromTrueColor(a.getColor24());
        if (a.getColor() == 256)
            return layer(a).color;
        return indexColor(a.getColor());
    }

    void applyLine(Object& o, const DL_Attributes& a)
    {
        o.lineColor = colorOf(a);
        const int style = styleOfLinetype(a.getLinetype());
        o.lineStyle = style < 0 ? layer(a).style : style;
        // A width of -1 (BYLAYER) or below (BYBLOCK, default) takes the layer's width; zero and
        // above are converted from 1/100 mm.
        o.lineWidth = a.getWidth() == -1 || a.getWidth() < -1 ? layer(a).width : widthOfLineweight(a.getWidth());
        tag(o, a);
    }
    void applyLine(Object& o) { applyLine(o, getAttributes()); }

    // Layer 0 and an empty layer leave the object without a groupname, the reverse of dxfLayerName
    // writing an empty name as 0.
    void tag(Object& o, const DL_Attributes& a)
    {
        if (!a.getLayer().empty() && a.getLayer() != "0")
            o.setAttribute("groupname", a.getLayer());
    }

    void addPoints(const std::vector<Point>& pts, bool closed, const DL_Attributes& a)
    {
        // Fewer than two points add nothing. Otherwise the object starts at the first point and
        // then takes all the points, and a closed one becomes a hollow polygon.
        if (pts.size() < 2)
            return;
        const ObjectType type = closed ? ObjectType::Polygon : ObjectType::Polyline;
        d_.addObject(type, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        d_.setObjectPoints(pts);
        Object& o = *d_.current();
        if (closed)
            o.setFillStyle(FillHollow);
        applyLine(o, a);
    }

    void addTextObject(Point p, const std::string& s, double height, int hAlign, int vAlign, double angle,
                       bool underline = false, bool strikethrough = false)
    {
        // An empty text, or a height that is not positive or is NaN, adds nothing.
        if (s.empty() || !(height > 0))
            return;
        d_.addObject(ObjectType::Text, p.x, p.y, p.x, p.y);
        Object& o = *d_.current();
        o.text = s;
        o.hAlign = hAlign;
        o.vAlign = vAlign;
        o.angle = angle;
        o.underline = underline;
        o.strikethrough = strikethrough;
        // The DXF height is the cap height; dividing it by 0.716 gives the em, which is stored
        // negative as an em size in units, at least 1. Example: 0.1 inch gives 0.1 / 0.716 * 600 =
        // 83.8 units, passed as -83.8.
        o.setTextHeight(-std::max(1.0, height / CapHeightPerEm * scale_ * UnitsPerInch));
        const DL_Attributes a = getAttributes();
        o.textColor = colorOf(a);
        tag(o, a);
    }

    void flushPolyline()
    {
        if (!polyOpen_)
            return;
        // The flag is cleared before the points are stored, so a second flush adds nothing.
        polyOpen_ = false;
        addPoints(polyPoints_, polyClosed_, polyAttributes_);
        polyPoints_.clear();
    }

    void flushHatch()
    {
        if (!hatchOpen_)
            return;
        hatchOpen_ = false;
        // Each loop becomes its own filled polygon, in the hatch's colour and with no outline.
        // Loops of fewer than three points are skipped.
        for (const auto& loop : hatchLoops_) {
            if (loop.size() < 3)
                continue;
            d_.addObject(ObjectType::Polygon, loop[0].x, loop[0].y, loop[0].x, loop[0].y);
            d_.setObjectPoints(loop);
            Object& o = *d_.current();
            o.setFillStyle(FillFilled);
            o.fillColor = colorOf(hatchAttributes_);
            o.lineStyle = LineNone;
            tag(o, hatchAttributes_);
        }
        hatchLoops_.clear();
    }

    Drawing& d_;
    double scale_ = 1.0;
    bool utf8_ = false;
    bool started_ = false;
    double pageY_ = 0;
    const DxfExtentScan* drawn_ = nullptr;
    std::map<std::string, LayerStyle> layers_;
    bool polyOpen_ = false;
    bool polyClosed_ = false;
    DL_Attributes polyAttributes_;
    std::vector<Point> polyPoints_;
    bool hatchOpen_ = false;
    DL_Attributes hatchAttributes_;
    std::vector<std::vector<Point>> hatchLoops_;
    std::string mtextChunks_;
};

// A null error pointer drops the message.
void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

std::string dxfLayerName(const std::string& text)
{
    // An empty name becomes layer 0. Control characters and the listed punctuation become
    // underscores, while bytes of 0x80 and above are kept. Example: "a/b:c" becomes "a_b_c".
    if (text.empty())
        return "0";
    std::string out = text;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::string("<>/\\\":;?*|=`,").find(c) != std::string::npos)
            c = '_';
    }
    return out;
}

namespace {

// dxflib's ASCII writer with its output kept in memory (every real value and hex code
// of the base writer arrives here as a string), so the file is written whole or not at
// all through the one atomic writer.
class BufferedDxfWriter : public DL_WriterA {
public:
    // The base writer is opened on /dev/null; the three overrides send every group into out_
    // instead.
    explicit BufferedDxfWriter(DL_Codes::version version) : DL_WriterA("/dev/null", version) {}
    void dxfInt(int gc, int value) const override { group(gc, std::to_string(value)); }
    void dxfString(int gc, const char* value) const override { group(gc, value ? value : ""); }
    void dxfString(int gc, const std::string& value) const override { group(gc, value); }
    const std::string& bytes() const { return out_; }

private:
    void group(int gc, std::string_view value) const
    {
        // Group codes are right-aligned in three columns: 8 gives "  8", 62 gives " 62" and 370
        // gives "370". The code and the value each end with a newline.
        out_ += gc < 10 ? "  " : gc < 100 ? " " : "";
        out_ += std::to_string(gc);
        out_ += '\n';
        out_ += value;
        out_ += '\n';
    }
    // mutable because the overrides that append to it are const.
    mutable std::string out_;
};

} // namespace

bool saveDxfFile(const Drawing& drawing, const std::string& path, std::string* error, const DxfExportOptions& options)
{
    DxfWriter writer(drawing, options);
    // The objects are flattened once, and the same list serves both the layer table and the
    // entities.
    const std::vector<Object> objects = writer.flatten();
    DL_Dxf dxf;
    // The writer returned by out is deleted at once; only dw receives the file's contents.
    delete dxf.out("/dev/null", DL_Codes::AC1015); // sets the version the entities are written for
    BufferedDxfWriter dw(DL_Codes::AC1015);
    writer.write(dxf, dw, objects);
    std::string problem;
    // Nothing reaches the path unless the whole buffer is written. On failure, the message from
    // writeFileAtomically is passed on and false is returned.
    if (!writeFileAtomically(path, dw.bytes(), &problem)) {
        setError(error, problem);
        return false;
    }
    return true;
}

bool loadDxfFile(Drawing& drawing, const std::string& path, std::string* error)
{
    const std::string fsPath = toFsPath(path);
    std::error_code ec;
    // A missing path, a directory and a status error all give the same message; passing ec keeps
    // is_regular_file from throwing.
    if (!std::filesystem::is_regular_file(fsPath, ec)) {
        setError(error, "cannot open " + path);
        return false;
    }
    std::string damage;
    // The counts check runs before dxflib reads the file, and its message is appended after the
    // path.
    if (!dxfCountsFitFile(fsPath, &damage)) {
        setError(error, path + " is damaged: " + damage);
        return false;
    }
    // Read into a copy: the drawing changes only when the whole file was read.
    Drawing loaded = drawing;
    // The copy is cleared before reading, so the objects it ends up with are the ones read from
    // the file.
    loaded.clear();
    DxfExtentScan drawn;
    try {
        DL_Dxf scan;
        // The first pass measures only the extent. If it fails, the extent is dropped, so
        // placement falls back to the header limits.
        scan.in(fsPath, &drawn);
    } catch (const std::exception&) {
        drawn.any = false;
    }
    DxfReader reader(loaded, &drawn);
    DL_Dxf dxf;
    bool ok = false;
    try {
        // The second pass builds the objects; an exception counts as a failed read.
        ok = dxf.in(fsPath, &reader);
    } catch (const std::exception&) {
        ok = false;
    }
    // finish runs even after a failed read, but in that case the copy is discarded.
    reader.finish();
    // A read that failed, or that found neither header variables nor entities, leaves the caller's
    // drawing untouched.
    if (!ok || !reader.sawEntitiesOrHeader) {
        setError(error, path + " is not a DXF file");
        return false;
    }
    drawing = std::move(loaded);
    return true;
}

} // namespace corvalis::canvas
