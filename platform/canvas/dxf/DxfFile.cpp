// Writing a drawing as a DXF file of its own: the header, the tables (the drawing's
// layers and linetypes, ours added), and each object as its entities. Over the CAD file
// a drawing was opened from, the file is written back instead (DxfWriteBack.cpp).
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/dxf/DxfStyles.h"
#include "platform/canvas/dxf/DxfWriting.h"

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
#include "base/TextChars.h"

namespace corvalis::canvas {

namespace dxf {

// Without a CAD source the page maps at the writer's own origin and scale, with pageY_ the page's
// height. A drawing opened from a DXF with a positive scale takes that source's origin, scale and
// page height instead, so that pt() puts each point back on the file's coordinates.
DxfWriter::DxfWriter(const Drawing& d, const DxfExportOptions& o) : drawing_(d), options_(o)
{
    pageY_ = d.pageExtentY();
    if (const auto& source = d.dxfSource(); source && source->unitsPerFileUnit > 0) {
        originX_ = source->originX;
        originY_ = source->originY;
        unitsPerFileUnit_ = source->unitsPerFileUnit;
        pageY_ = source->pageY;
    }
}

// from_ gets one entry per flattened object, holding the index in the drawing of the top-level
// object it came from. Example: object 0, a group of three leaves, gives from_ = {0,0,0}; a plain
// object 1 then gives {0,0,0,1}. A skipped unselected object adds no entry, so indices still count
// every object of the drawing.
std::vector<Object> DxfWriter::flatten()
{
    std::vector<Object> out;
    const std::vector<Object>& all = drawing_.objects();
    from_.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        if (options_.selectedOnly && !all[i].selected)
            continue;
        flattenInto(all[i], "", out);
        from_.resize(out.size(), i);
    }
    return out;
}

// When the drawing has a layer table the group name is used as it stands and the options' layerOf
// callback is ignored. Either way dxfLayerName turns an empty name into "0" and replaces
// characters a layer name cannot hold.
std::string DxfWriter::layerOf(const Object& o) const
{
    // A drawing opened from a CAD file keeps each object on the layer it stands on.
    if (!drawing_.layers().empty())
        return dxfLayerName(o.attribute("groupname"));
    const std::string name = options_.layerOf ? options_.layerOf(o) : o.attribute("groupname");
    return dxfLayerName(name);
}

// The inverse of the page mapping: page y grows downwards and file y upwards. Example: origin (0,
// 0), unitsPerFileUnit 100, pageY 1000: page point (200, 300) becomes (2, 7).
PagePoint DxfWriter::pt(double x, double y) const
{
    return {originX_ + x / unitsPerFileUnit_, originY_ + (pageY_ - y) / unitsPerFileUnit_};
}

// The sections go out in DXF order: header, tables, blocks, entities, objects, end of file. Tables
// and layer names are settled first, because linetypeOf checks linetypeNames_ while entities are
// written.
void DxfWriter::write(DL_Dxf& dxf, BufferedDxfWriter& dw, const std::vector<Object>& objects)
{
    // The layer table of a CAD drawing as it came, then the layers objects stand on
    // that it does not hold.
    std::vector<Layer> layerTable = drawing_.layers();
    // Names are compared in upper case, so a layer named "walls" on an object is not added again
    // beside a table entry "WALLS".
    std::set<std::string> known;
    for (const Layer& l : layerTable)
        known.insert(upper(l.name));
    // Layer "0" is always present, placed first when the drawing's table lacks it.
    if (!known.count("0")) {
        layerTable.insert(layerTable.begin(), Layer{"0"});
        known.insert("0");
    }
    // Layers objects use but the table lacks are added in name order, since std::set sorts them;
    // the first spelling met of a name wins.
    std::set<std::string> added;   // in the order of their names
    for (const Object& o : objects)
        if (const std::string name = layerOf(o); known.insert(upper(name)).second)
            added.insert(name);
    for (const std::string& name : added)
        layerTable.push_back(Layer{name});
    // The linetypes: the drawing's own, then ours it does not define.
    std::vector<Linetype> linetypeTable = drawing_.linetypes();
    // BYLAYER and BYBLOCK are written explicitly just below, so copies from the drawing are
    // dropped here. That is why the table count adds 2.
    std::erase_if(linetypeTable, [](const Linetype& t) {
        const std::string u = upper(t.name);
        return u == "BYLAYER" || u == "BYBLOCK";
    });
    for (const Linetype& t : linetypeTable)
        linetypeNames_.insert(upper(t.name));
    // Our own linetypes are appended only when the drawing defines no linetype of that name.
    for (const auto& l : linetypes())
        if (linetypeNames_.insert(l.name).second)
            linetypeTable.push_back({l.name, l.description, l.pattern});

    // Per the DXF header variables, $INSUNITS 1 marks inches and $MEASUREMENT 0 imperial units.
    // The limits are the page's extent in inches unless the options give a width or height.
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
    dw.tableLinetypes(static_cast<int>(linetypeTable.size()) + 2);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    for (const Linetype& l : linetypeTable) {
        std::vector<double> pattern = l.pattern;
        double length = 0;
        // The pattern's total length is the sum of its dash lengths without sign. Example: {0.5,
        // -0.25} gives 0.75.
        for (double p : pattern)
            length += std::abs(p);
        dxf.writeLinetype(dw, DL_LinetypeData(l.name, l.description, 0, static_cast<int>(pattern.size()), length,
                                              pattern.empty() ? nullptr : pattern.data()));
    }
    dw.tableEnd();
    dw.tableLayers(static_cast<int>(layerTable.size()));
    for (const Layer& l : layerTable) {
        // A layer's linetype the file does not define is written unbroken.
        const std::string linetype =
            linetypeNames_.count(upper(l.linetype)) ? l.linetype : std::string("CONTINUOUS");
        // The no-plot flag is read by the buffered writer for this one layer and reset right
        // after, so it does not carry over to the next layer.
        dw.layerNoPlot = !l.plot;
        // Group 70 flags: 1 frozen, 4 locked; an off layer is passed separately.
        dxf.writeLayer(dw, DL_LayerData(l.name, (l.frozen ? 1 : 0) | (l.locked ? 4 : 0), l.off),
                       DL_Attributes("", l.colorIndex, l.trueColor, l.lineweight, linetype));
        dw.layerNoPlot = false;
    }
    dw.tableEnd();
    dw.tableStyle(1);
    // styleFont holds only for the Standard style entry and is cleared afterwards.
    dw.styleFont = "arial.ttf";
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 0.1, "arial.ttf", ""));
    dw.styleFont.clear();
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
    // The blocks section holds only the empty model and paper space blocks: objects are written as
    // plain entities.
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();

    dw.sectionEntities();
    for (size_t i = 0; i < objects.size(); ++i) {
        // The entities each object produced are counted by the writer's entity counter before and
        // after. Flattened members of one group all add to the same slot of entitiesPerObject, the
        // one of their top-level object.
        const int before = dw.entities();
        writeObject(dxf, dw, objects[i]);
        if (options_.entitiesPerObject && i < from_.size() && from_[i] < options_.entitiesPerObject->size())
            (*options_.entitiesPerObject)[from_[i]] += dw.entities() - before;
    }
    dw.sectionEnd();

    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
}

// Leaves are copied without children. A leaf without a group name of its own takes the nearest
// named group's name above it, so a group's name becomes its members' layer.
void DxfWriter::flattenInto(const Object& o, const std::string& outerLayer, std::vector<Object>& out) const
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
    const std::string layer = o.attribute("groupname").empty() ? outerLayer : o.attribute("groupname");
    for (const Object& child : o.children) {
        Object placed = child;
        // The child's bounds are in the group's frame: put them on the page. Its
        // own points stay in its own frame and follow its bounds.
        placed.bounds = o.place(child.bounds);
        // A nested group keeps its own frame, so its members are mapped from it in turn when it is
        // flattened.
        if (child.type == ObjectType::Group)
            placed.frame = child.frame;
        flattenInto(placed, layer, out);
    }
}

std::string DxfWriter::upper(std::string s)
{
    // Each byte goes through unsigned char because passing a negative char to std::toupper is
    // undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

const Layer* DxfWriter::layerFor(const Object& o) const
{
    // Null when the drawing has no layer table. Callers then write explicit colours, weights and
    // linetypes.
    return drawing_.layers().empty() ? nullptr : drawing_.layer(layerOf(o));
}

DL_Attributes DxfWriter::styled(const Object& o, Rgb c, bool fill, int weight, const std::string& linetype) const
{
    // The nearest colour index and the 24-bit colour are written unless the code the object was
    // read with still yields colour c. Example: read as 256 (by layer) on a red layer and still
    // red: 256 is written with no true colour, so it follows its layer again. Recoloured blue, it
    // gets blue's nearest index and true colour.
    const StyleSpec asRead = decodeStyleSpec(o.attribute(StyleSpecKey));
    const int given = fill ? asRead.fill : asRead.color;
    int index = nearestIndex(c), colour24 = trueColor(c);
    if (const Layer* layer = layerFor(o); layer && (given == 256 || given == 0)) {
        const Rgb own = layer->trueColor != -1 ? fromTrueColor(layer->trueColor) : indexColor(layer->colorIndex);
        if (own == c) {
            index = given;
            colour24 = -1;
        }
    } else if (layer && given >= 1 && given <= 255 && indexColor(given) == c) {
        index = given;
        colour24 = -1;
    }
    return DL_Attributes(layerOf(o), index, colour24, weight, linetype);
}

int DxfWriter::weightOf(const Object& o) const
{
    const Layer* layer = layerFor(o);
    if (!layer)
        return lineweight(o.lineWidth);
    const StyleSpec asRead = decodeStyleSpec(o.attribute(StyleSpecKey));
    // A by-layer or by-block weight is kept only while the layer's weight still gives the object's
    // width; an explicit weight, or -3, only while its own width matches. Otherwise the width is
    // converted anew.
    if ((asRead.lineweight == -1 || asRead.lineweight == -2) && widthOfLineweight(layer->lineweight) == o.lineWidth)
        return asRead.lineweight;
    if ((asRead.lineweight >= 0 || asRead.lineweight == -3) && widthOfLineweight(asRead.lineweight) == o.lineWidth)
        return asRead.lineweight;
    return lineweight(o.lineWidth);
}

std::string DxfWriter::linetypeOf(const Object& o) const
{
    const Layer* layer = layerFor(o);
    if (!layer)
        return linetypeName(o.lineStyle);
    const StyleSpec asRead = decodeStyleSpec(o.attribute(StyleSpecKey));
    const std::string given = upper(asRead.linetype);
    // A by-layer or by-block linetype is kept while the layer's linetype still gives the object's
    // line style (an unknown one counting as solid). An explicit name is kept only if it matches
    // and the file's linetype table defines it.
    if (given == "BYLAYER" || given == "BYBLOCK") {
        const int style = styleOfLinetype(layer->linetype);
        if ((style < 0 ? LineSolid : style) == o.lineStyle)
            return given;
    } else if (styleOfLinetype(asRead.linetype) == o.lineStyle && linetypeNames_.count(given)) {
        return asRead.linetype;
    }
    return linetypeName(o.lineStyle);
}

DL_Attributes DxfWriter::lineAttributes(const Object& o) const
{
    return styled(o, o.lineColor, false, weightOf(o), linetypeOf(o));
}

std::vector<PagePoint> DxfWriter::outline(const Object& o) const
{
    std::vector<PagePoint> pts;
    const Rect& b = o.bounds;
    switch (o.type) {
    // Corners go in order around the box: (x1,y1), (x2,y1), (x2,y2), (x1,y2). Rounded corners are
    // not traced.
    case ObjectType::Rectangle:
    case ObjectType::RoundRect:
        pts = {pt(b.x1, b.y1), pt(b.x2, b.y1), pt(b.x2, b.y2), pt(b.x1, b.y2)};
        break;
    case ObjectType::Ellipse: {
        const double cx = (double(b.x1) + b.x2) / 2.0, cy = (double(b.y1) + b.y2) / 2.0;
        // The ellipse becomes CurveSegments points about its centre, radii half its spans, for its
        // hatch boundary and any polyline use.
        for (int i = 0; i < CurveSegments; ++i) {
            const double a = 2 * std::numbers::pi * i / CurveSegments;
            pts.push_back(pt(cx + spanX(b) / 2.0 * std::cos(a), cy + spanY(b) / 2.0 * std::sin(a)));
        }
        break;
    }
    default:
        for (Point p : o.placedPoints())
            pts.push_back(pt(p));
    }
    return pts;
}

void DxfWriter::writeSolidFill(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const Rings& rings, const std::string& name)
{
    // Nothing is written when there are no rings or when hatches are turned off. The head,
    // boundary and tail go out in that order.
    if (rings.empty() || noHatches_)
        return;
    const DL_Attributes a = styled(o, o.fillColor, true, -1, layerFor(o) ? "BYLAYER" : "CONTINUOUS");
    DL_HatchData hatch(static_cast<int>(rings.size()), true, 1.0, 0.0, name);
    // The fill's name is passed to the buffered writer only around the hatch head, and only when
    // it is not "SOLID". For any other writer the cast gives null and nothing is set.
    if (auto* buffered = dynamic_cast<BufferedDxfWriter*>(&dw))
        buffered->solidName = name == "SOLID" ? std::string() : name;
    dxf.writeHatch1(dw, hatch, a);
    if (auto* buffered = dynamic_cast<BufferedDxfWriter*>(&dw))
        buffered->solidName.clear();
    writeHatchBoundary(dxf, dw, rings);
    dxf.writeHatch2(dw, hatch, a);
}

Rings DxfWriter::rings(const Object& o, const std::vector<PagePoint>& pts)
{
    Rings out;
    // A polygon's rings come from its ring ranges. A range is kept only if it lies within the
    // points and holds at least three. Example: ranges {0,4} and {4,6} over 6 points give one
    // ring, since the second has two points.
    if (o.type == ObjectType::Polygon)
        for (const auto& [first, last] : o.ringRanges())
            if (last <= pts.size() && last >= first + 3)
                out.emplace_back(pts.begin() + static_cast<std::ptrdiff_t>(first),
                                 pts.begin() + static_cast<std::ptrdiff_t>(last));
    // Other shapes give their whole outline as one ring when it has at least three points.
    if (o.type != ObjectType::Polygon && pts.size() >= 3)
        out.push_back(pts);
    return out;
}

void DxfWriter::writeHatchBoundary(DL_Dxf& dxf, DL_WriterA& dw, const Rings& rings)
{
    for (const std::vector<PagePoint>& ring : rings) {
        DL_HatchLoopData loop(static_cast<int>(ring.size()));
        dxf.writeHatchLoop1(dw, loop);
        for (size_t i = 0; i < ring.size(); ++i) {
            const PagePoint& p = ring[i];
            // Each ring is closed by a last edge from its final point back to its first: a ring of
            // 4 points gives 4 edges.
            const PagePoint& q = ring[(i + 1) % ring.size()];
            dxf.writeHatchEdge(dw, DL_HatchEdgeData(p.x, p.y, q.x, q.y));
        }
        dxf.writeHatchLoop2(dw, loop);
    }
}

void DxfWriter::writePatternFill(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const Rings& rings, const HatchPattern& pattern)
{
    if (rings.empty() || noHatches_)
        return;
    // The pattern is black on its background colour ("Color", white when unset), or in
    // its own colours.
    const std::string back = o.attribute("Color");
    // The background comes from the pattern's ground when set (0 or more). Otherwise it is the
    // "Color" attribute read as a number, and white when that is empty.
    const Rgb background = pattern.ground >= 0 ? pattern.ground
                           : back.empty()      ? White
                                               : static_cast<Rgb>(std::atol(back.c_str()));
    // A solid pattern is written as a black solid fill named after the pattern. A non-white
    // background is written as a solid fill first, so the pattern's lines lie over it.
    if (pattern.solid || background != White) {
        Object under = o;
        under.fillColor = pattern.solid ? Rgb(0) : background;
        writeSolidFill(dxf, dw, under, rings, pattern.solid ? dxfLayerName(pattern.name) : std::string("SOLID"));
    }
    // A blank pattern (no lines) is written all the same, by its name.
    if (pattern.solid)
        return;
    // The pattern's lines are drawn in its ink colour, not in the object's colours, and are always
    // unbroken.
    const DL_Attributes a(layerOf(o), nearestIndex(pattern.ink), trueColor(pattern.ink), -1, "CONTINUOUS");
    // dxflib writes the head, the boundary and a solid hatch's tail; the pattern's
    // line definitions are written here.
    dxf.writeHatch1(dw, DL_HatchData(static_cast<int>(rings.size()), false, 1.0, 0.0, dxfLayerName(pattern.name)), a);
    writeHatchBoundary(dxf, dw, rings);
    dw.dxfInt(75, 0);   // odd parity
    dw.dxfInt(76, 2);   // custom pattern
    dw.dxfReal(52, 0.0);
    dw.dxfReal(41, 1.0);
    dw.dxfInt(77, 0);
    dw.dxfInt(78, static_cast<int>(pattern.lines.size()));
    // The pattern's inches in the file's units.
    const double k = UnitsPerInch / unitsPerFileUnit_;
    for (const HatchLine& l : pattern.lines) {
        dw.dxfReal(53, l.angle);
        dw.dxfReal(43, l.baseX * k);
        dw.dxfReal(44, l.baseY * k);
        dw.dxfReal(45, l.offsetX * k);
        dw.dxfReal(46, l.offsetY * k);
        dw.dxfInt(79, static_cast<int>(l.dashes.size()));
        for (double d : l.dashes)
            dw.dxfReal(49, d * k);
    }
    dw.dxfInt(98, 0);   // no seed points
}

void DxfWriter::writeFillOf(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const Rings& rings)
{
    // A pattern from the options' hatchOf wins. Otherwise only a "Color" attribute of digits and
    // spaces, with a value from 0 up to but not including White, gives a solid fill of that
    // colour. "abc" or White itself writes no fill.
    if (const HatchPattern* pattern = options_.hatchOf ? options_.hatchOf(o) : nullptr) {
        writePatternFill(dxf, dw, o, rings, *pattern);
        return;
    }
    const std::string back = o.attribute("Color");
    if (back.empty() || back.find_first_not_of(" 0123456789") != std::string::npos)
        return;
    const long colour = std::atol(back.c_str());
    if (colour < 0 || colour >= White)
        return;
    Object under = o;
    under.fillColor = static_cast<Rgb>(colour);
    writeSolidFill(dxf, dw, under, rings);
}

void DxfWriter::writePolyline(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const std::vector<PagePoint>& pts, bool closed)
{
    // Flag 1 closes the polyline; each vertex is written at z 0 with no bulge.
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(pts.size()), 0, 0, closed ? 1 : 0), lineAttributes(o));
    for (const PagePoint& p : pts)
        dxf.writeVertex(dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
    dxf.writePolylineEnd(dw);
}

void DxfWriter::writeObject(DL_Dxf& dxf, DL_WriterA& dw, const Object& o)
{
    // Lines, polylines and arcs without an outline write nothing. Closed shapes still write their
    // fill.
    const bool outlined = o.lineStyle != LineNone;
    switch (o.type) {
    case ObjectType::Line: {
        const auto p = o.placedPoints();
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
        const Rings shape = rings(o, pts);
        // The fill is written before the outline, so its hatch comes first in the file and the
        // outline lies over it.
        if (o.fillStyle == FillFilled)
            writeSolidFill(dxf, dw, o, shape);
        else if (o.fillStyle == FillPattern)
            writeFillOf(dxf, dw, o, shape);
        if (!outlined || pts.size() < 2)
            return;
        const Rect& b = o.bounds;
        // An ellipse with equal spans is written as a circle of half its span in file units.
        if (o.type == ObjectType::Ellipse && spanX(b) == spanY(b)) {
            const PagePoint c = pt((double(b.x1) + b.x2) / 2.0, (double(b.y1) + b.y2) / 2.0);
            dxf.writeCircle(dw, DL_CircleData(c.x, c.y, 0, spanX(b) / 2.0 / unitsPerFileUnit_), lineAttributes(o));
        } else if (o.type == ObjectType::Ellipse) {
            const PagePoint c = pt((double(b.x1) + b.x2) / 2.0, (double(b.y1) + b.y2) / 2.0);
            // The major axis lies along x or y, whichever span is larger, given as a vector from
            // the centre, with the ratio minor/major running a full turn. Example: spans 400 by
            // 200 at 100 units per file unit: major vector (2, 0), ratio 0.5.
            const bool wide = spanX(b) >= spanY(b);
            const double major = (wide ? spanX(b) : spanY(b)) / 2.0 / unitsPerFileUnit_;
            const double minor = (wide ? spanY(b) : spanX(b)) / 2.0 / unitsPerFileUnit_;
            if (major <= 0)
                return;
            dxf.writeEllipse(dw,
                             DL_EllipseData(c.x, c.y, 0, wide ? major : 0, wide ? 0 : major, 0, minor / major, 0,
                                            2 * std::numbers::pi),
                             lineAttributes(o));
        } else if (shape.size() > 1) {
            // A polygon with several rings is written as one closed polyline per ring, holes
            // included.
            for (const std::vector<PagePoint>& ring : shape)
                writePolyline(dxf, dw, o, ring, true);
        } else {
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

void DxfWriter::writeArc(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, PagePoint a, PagePoint m, PagePoint b)
{
    // The circle through the three points; in one line it is a straight line.
    const double d = 2 * (a.x * (m.y - b.y) + m.x * (b.y - a.y) + b.x * (a.y - m.y));
    if (std::abs(d) < 1e-12) {
        dxf.writeLine(dw, DL_LineData(a.x, a.y, 0, b.x, b.y, 0), lineAttributes(o));
        return;
    }
    const double a2 = a.x * a.x + a.y * a.y, m2 = m.x * m.x + m.y * m.y, b2 = b.x * b.x + b.y * b.y;
    const double cx = (a2 * (m.y - b.y) + m2 * (b.y - a.y) + b2 * (a.y - m.y)) / d;
    const double cy = (a2 * (b.x - m.x) + m2 * (a.x - b.x) + b2 * (m.x - a.x)) / d;
    const double r = std::hypot(a.x - cx, a.y - cy);
    const auto deg = [&](PagePoint p) {
        double v = std::atan2(p.y - cy, p.x - cx) * 180 / std::numbers::pi;
        return v < 0 ? v + 360 : v;
    };
    double sa = deg(a), ma = deg(m), ea = deg(b);
    // A DXF arc runs counter-clockwise from its start angle: start where the
    // counter-clockwise way from a to b passes the apex.
    const auto ccwSpan = [](double from, double to) { return std::fmod(to - from + 720, 360); };
    // Example: centre (0,0), a=(1,0), b=(-1,0). With m=(0,1): angles 0, 90, 180; 90 < 180, so the
    // arc runs 0 to 180. With m=(0,-1) the apex is at 270, past 180, so start and end swap and the
    // arc runs from 180 through 270 to 0.
    if (ccwSpan(sa, ma) > ccwSpan(sa, ea))
        std::swap(sa, ea);
    dxf.writeArc(dw, DL_ArcData(cx, cy, 0, r, sa, ea), lineAttributes(o));
}

void DxfWriter::writeText(DL_Dxf& dxf, DL_WriterA& dw, const Object& o)
{
    // Empty text, a zero height and a NaN height write nothing.
    if (o.text.empty() || !(o.textHeight != 0) || std::isnan(o.textHeight))
        return;
    PagePoint p = pt(o.textAnchor());
    // A positive height is the cell height (ascent + descent): about 1.15 em.
    // dxflib writes a number into a buffer of a few hundred characters: a height
    // is kept within the farthest coordinate, an angle within a turn.
    const double em = std::min((o.textHeight < 0 ? -o.textHeight : o.textHeight / 1.15) / unitsPerFileUnit_,
                               MaxFileCoordinate / unitsPerFileUnit_);
    const int hJust = std::clamp(o.hAlign, 0, 2);
    int vJust = 0;   // baseline
    // Our vertical alignment maps onto DXF's: 0 top to 3, 1 middle to 2, 2 bottom to 1, anything
    // else to the baseline 0.
    switch (o.vAlign) {
    case 0: vJust = 3; break;   // top
    case 1: vJust = 2; break;   // middle
    case 2: vJust = 1; break;   // bottom
    default: vJust = 0; break;
    }
    // DXF's top and middle are those of the capitals, ours those of the font's
    // ascent and descent: the point moves so that the text stands where it is drawn.
    const double angle = std::fmod(o.angle, 360.0) * std::numbers::pi / 180;
    // The lift moves the anchor along the text's upward direction, (-sin, cos) of its angle. It is
    // skipped when the angle is not finite.
    const double lift = (dxfAnchorAboveBaseline(hJust, vJust) - ourAnchorAboveBaseline(o.vAlign)) * em;
    if (std::isfinite(angle)) {
        p.x -= std::sin(angle) * lift;
        p.y += std::cos(angle) * lift;
    }
    // A stretched text keeps its width factor; a mirrored one is written backwards.
    const double factor = o.drawnWidthFactor();
    // The TEXT entity's own switches: %%u underline, %%k strikethrough.
    std::string shown = o.text;
    // With both set the line starts "%%u%%k": each switch holds from the start of the line to its
    // end.
    if (o.strikethrough)
        shown = "%%k" + shown;
    if (o.underline)
        shown = "%%u" + shown;
    // In UTF-8 mode the model text, with its Windows-1252 bytes and "\U+XXXX" codes, is turned
    // into UTF-8.
    if (utf8Text_)
        shown = utf8OfModelText(shown);
    // Insertion and alignment point are the same point. A negative factor sets generation flag 2
    // (mirrored in x), and the factor is written without sign, capped at 1e6.
    DL_TextData data(p.x, p.y, 0, p.x, p.y, 0, em * CapHeightPerEm, std::min(std::abs(factor), 1e6),
                     factor < 0 ? 2 : 0, hJust, vJust, shown, "Standard", angle);
    // Text is written with weight -1 and linetype BYLAYER; only its colour comes from the object.
    const DL_Attributes a = styled(o, o.textColor, false, -1, "BYLAYER");
    dxf.writeText(dw, data, a);
}

} // namespace dxf

namespace {

using namespace dxf;

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

std::string dxfLayerName(const std::string& text)
{
    // An empty name becomes layer "0". Control characters and the listed symbols each become '_',
    // so the length never changes: "A/B" becomes "A_B".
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

std::string dxfText(const Drawing& drawing, const DxfExportOptions& options)
{
    DxfWriter writer(drawing, options);
    // A usable CAD source is written back over its own file, except when only the selection is
    // exported; then the drawing is written as a new DXF.
    if (const auto& source = drawing.dxfSource(); source && source->usable && !options.selectedOnly)
        return writer.writeOver(*source);
    const std::vector<Object> objects = writer.flatten();
    // The counts are zeroed, one per object of the drawing, before write() adds each object's
    // entities to its slot.
    if (options.entitiesPerObject)
        options.entitiesPerObject->assign(drawing.objects().size(), 0);
    DL_Dxf dxf;
    delete dxf.out("/dev/null", DL_Codes::AC1015); // sets the version the entities are written for
    // The entities are written into this writer's buffer, and its bytes are the text returned.
    BufferedDxfWriter dw(DL_Codes::AC1015);
    writer.write(dxf, dw, objects);
    return dw.bytes();
}

bool saveDxfFile(const Drawing& drawing, const std::string& path, std::string* error, const DxfExportOptions& options)
{
    // The whole text is built first, then written atomically. On failure the error text, when a
    // pointer is given, gets the problem and false is returned.
    const std::string bytes = dxfText(drawing, options);
    std::string problem;
    if (!writeFileAtomically(WritePass::of(Writer::DrawingFile, path), bytes, &problem)) {
        setError(error, problem);
        return false;
    }
    return true;
}

} // namespace corvalis::canvas
