#include "platform/canvas/DxfCollector.h"
#include "platform/canvas/DxfHatch.h"
#include "platform/canvas/DxfStyles.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <locale>
#include <set>

#include "base/Runtime.h"
#include "platform/canvas/TextChars.h"

namespace corvalis::canvas::dxf {

namespace {

// The most copies one INSERT's array may place.
constexpr long MaxArrayCopies = 10000;
// How many groups are read between two calls of the progress function.
constexpr long GroupsPerStep = 8192;

// Parts of an entity that belong to it and are not entities of their own.
bool isPart(const std::string& name)
{
    return name == "VERTEX" || name == "SEQEND" || name == "ATTRIB";
}
bool isStructural(const std::string& name)
{
    static const std::set<std::string> names = {"SECTION", "ENDSEC", "BLOCK", "ENDBLK", "SEQEND", "VERTEX", "EOF",
                                                 "TABLE",   "ENDTAB", "CLASS"};
    return names.count(name) > 0;
}

// What this reader draws (or, for ATTDEF and VIEWPORT, rightly leaves out: the one is
// a block's template for its attributes, the other a paper-space window).
bool isRead(const std::string& name)
{
    static const std::set<std::string> names = {
        "LINE", "LWPOLYLINE", "POLYLINE", "ARC",   "CIRCLE", "ELLIPSE", "SPLINE",    "SOLID",  "TRACE",   "3DFACE",
        "POINT", "TEXT",      "MTEXT",    "HATCH", "INSERT", "ATTRIB",  "DIMENSION", "LEADER", "ATTDEF", "VIEWPORT"};
    return names.count(name) > 0;
}

class Collector : public DL_CreationAdapter, public Collected {
public:
    bool utf8 = false;

    // ----- header -----
    void setVariableInt(const std::string& key, int value, int) override
    {
        sawSomething = true;
        if (key == "$INSUNITS") {
            insunits = value;
            switch (value) {
            case 2: scale = 1.0 / 12; break;       // feet: stay on the page scale of inches
            case 4: scale = 1.0 / 25.4; break;     // millimetres
            case 5: scale = 1.0 / 2.54; break;     // centimetres
            default: scale = 1.0; break;
            }
        }
    }
    void setVariableString(const std::string& key, const std::string& value, int) override
    {
        sawSomething = true;
        // From AutoCAD 2007 on, texts are UTF-8.
        if (key == "$ACADVER" && value.size() >= 6 && value.compare(0, 2, "AC") == 0)
            utf8 = std::atoi(value.c_str() + 2) >= 1021;
    }
    void setVariableDouble(const std::string&, double, int) override { sawSomething = true; }
    void setVariableVector(const std::string& key, double v1, double v2, double, int) override
    {
        sawSomething = true;
        if (key == "$LIMMIN") {
            limMin = {v1, v2};
        } else if (key == "$LIMMAX") {
            limMax = {v1, v2};
            limitsGiven = true;
        }
    }

    void addLayer(const DL_LayerData& data) override
    {
        const DL_Attributes a = getAttributes();
        // Negative: the layer is off; its size is the colour.
        const int index = a.getColor() < -255 ? 7 : std::abs(a.getColor());
        LayerStyle s;
        s.color = a.getColor24() != -1 ? fromTrueColor(a.getColor24()) : indexColor(index);
        const int style = styleOfLinetype(a.getLinetype());
        s.style = style < 0 ? LineSolid : style;
        s.width = widthOfLineweight(a.getWidth());
        layers[data.name] = s;
        // The table's entry as it stands, for drawing and for writing it back.
        Layer l;
        l.name = data.name;
        l.colorIndex = index >= 1 && index <= 255 ? index : 7;
        l.trueColor = a.getColor24();
        l.linetype = a.getLinetype().empty() ? std::string("CONTINUOUS") : a.getLinetype();
        l.lineweight = a.getWidth();
        l.off = data.off || a.getColor() < 0;
        l.frozen = (data.flags & 1) != 0;
        l.locked = (data.flags & 4) != 0;
        l.plot = doneLayerPlot_;
        std::erase_if(layerTable, [&](const Layer& other) { return other.name == l.name; });
        layerTable.push_back(std::move(l));
    }
    // dxflib hands over a linetype's dashes first, then the linetype.
    void addLinetypeDash(double length) override { dashes_.push_back(length); }
    void addLinetype(const DL_LinetypeData& data) override
    {
        const size_t n = std::min(dashes_.size(), static_cast<size_t>(std::max(data.numberOfDashes, 0)));
        const auto first = dashes_.end() - static_cast<std::ptrdiff_t>(n);
        linetypeTable.push_back({data.name, data.description, {first, dashes_.end()}});
        dashes_.clear();
    }

    // ----- the raw groups: sections, unread entities, hatch pattern lines, dimensions -----
    // Told every few thousand groups; false stops the reading (after this group).
    std::function<bool()> step;

    void processCodeValuePair(unsigned int code, const std::string& value) override
    {
        ++groupsRead;
        if (step && groupsRead % GroupsPerStep == 0)
            step();
        if (code == 0) {
            // The entity before this one is complete (its callback follows this group).
            doneLayerPlot_ = layerPlot_;
            layerPlot_ = true;
            doneGroups_ = std::move(groups_);
            groups_.clear();
            doneOrdinal_ = ordinal_;
            if (section_ == "ENTITIES" && !isStructural(value) && !isPart(value))
                ordinal_ = nextOrdinal_++;
            if (value == "EOF")
                sawEof = true;
            if (entity_ == "VERTEX")
                vertexDone();
            if (entity_ == "ATTDEF")
                keepAttdef();
            if (!pendingUnread_.empty())
                countNotShown(pendingUnread_, paper_);
            pendingUnread_.clear();
            paper_ = false;
            doneDimBlock_ = dimBlock_;
            dimBlock_.clear();
            entity_ = value;
            if (value == "ENDSEC") {
                lastSection_ = section_;
                section_.clear();
            }
            if ((section_ == "ENTITIES" || section_ == "BLOCKS") && !isStructural(value) && !isRead(value))
                pendingUnread_ = value;
            return;
        }
        // A layer's plot flag, which dxflib does not hand over.
        if (entity_ == "LAYER" && code == 290)
            layerPlot_ = std::strtol(value.c_str(), nullptr, 10) != 0;
        if (entity_ == "SECTION" && code == 2) {
            // The section's name; the header's variables hold groups 2 of their own.
            section_ = value;
            sections.push_back(value);
            entity_ = "SECTION " + value;
            return;
        }
        // What dxflib does not hand over (widths, polyface faces, attribute flags, an
        // MTEXT's own placement before its embedded object) is read from these.
        if (section_ == "ENTITIES" || section_ == "BLOCKS")
            groups_.emplace_back(static_cast<int>(code), value);
        if (code == 67 && std::atoi(value.c_str()) == 1)
            paper_ = true;
        if (entity_ == "DIMENSION" && code == 2)
            dimBlock_ = value;
    }
    // dxflib reports a section's end at every entity: polylines end with their own end.

    // ----- blocks -----
    void addBlock(const DL_BlockData& data) override
    {
        sawSomething = true;
        flushPolyline();
        blockName_ = data.name;
        Block& b = blocks[data.name];
        b = Block{};
        b.base = {data.bpx, data.bpy};
    }
    void endBlock() override
    {
        flushPolyline();
        blockName_.clear();
    }

    // ----- entities -----
    void addPoint(const DL_PointData& d) override
    {
        // A point's place is in world coordinates whatever its extrusion.
        Entity e = start(Kind::Point);
        rewrittenAs("POINT", inPaper_);
        e.pts = {{d.x, d.y}};
        keep(std::move(e));
    }
    void addLine(const DL_LineData& d) override
    {
        Entity e = start(Kind::Line);
        e.pts = {{d.x1, d.y1}, {d.x2, d.y2}};
        keep(std::move(e));
    }
    void addArc(const DL_ArcData& d) override
    {
        Entity e = start(Kind::Conic);
        double a1 = d.angle1, a2 = d.angle2;
        while (a2 <= a1)
            a2 += 360;
        e.c = {d.cx, d.cy};
        e.u = {d.radius, 0};
        e.v = {0, d.radius};
        e.t1 = a1 * Pi / 180;
        e.t2 = a2 * Pi / 180;
        keepOnPlane(std::move(e), d.cz);
    }
    void addCircle(const DL_CircleData& d) override
    {
        Entity e = start(Kind::Conic);
        e.c = {d.cx, d.cy};
        e.u = {d.radius, 0};
        e.v = {0, d.radius};
        keepOnPlane(std::move(e), d.cz);
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        Entity e = start(Kind::Conic);
        double t1 = d.angle1, t2 = d.angle2;
        while (t2 <= t1)
            t2 += 2 * Pi;
        e.c = {d.cx, d.cy};
        e.u = {d.mx, d.my};
        e.v = {-d.my * d.ratio, d.mx * d.ratio};
        e.t1 = t1;
        e.t2 = t2;
        // Only a whole ellipse along the axes is written back as an ellipse.
        if (std::abs(t2 - t1 - 2 * Pi) > 1e-9 || (d.mx != 0 && d.my != 0))
            rewrittenAs("ELLIPSE", inPaper_);
        keep(std::move(e));
    }

    void addPolyline(const DL_PolylineData& d) override
    {
        flushPolyline();
        poly_ = start(Kind::Path);
        poly_.closed = (d.flags & 1) != 0;
        polyOpen_ = true;
        // An old-style POLYLINE is reported when its first VERTEX begins, and ends
        // with its SEQEND; an LWPOLYLINE holds its vertices and ends with itself.
        polySequence_ = entity_ == "VERTEX";
        polyPaper_ = inPaper_;
        polyFlags_ = d.flags;
        polySource_ = doneOrdinal_;
        // A 2-D polyline lies in its own plane, at its elevation (LWPOLYLINE 38, POLYLINE
        // the z of its 10/20/30); 3-D polylines and meshes are in world coordinates.
        polyPlan_ = Affine{};
        polyEdgeOn_ = false;
        if (!(d.flags & (8 | 16 | 64)))
            polyEdgeOn_ = !ownPlan(polyPlan_, polySequence_ ? ownNumber(30, 0) : ownNumber(38, 0));
        polyM_ = ownInt(71, 0);
        polyN_ = ownInt(72, 0);
        polyPoints_.clear();
        polyBulges_.clear();
        polyWidths_.clear();
        polyFaces_.clear();
        lwWidths_.clear();
        defaultWidths_ = {0, 0};
        if (polySequence_) {
            defaultWidths_ = {ownNumber(40, 0), ownNumber(41, 0)};
        } else {
            // An LWPOLYLINE: 43 the width of every segment, or 40/41 after a vertex's
            // 10/20 its own start and end width.
            const double constant = ownNumber(43, 0);
            for (const auto& [c, v] : doneGroups_) {
                if (c == 10)
                    lwWidths_.push_back({constant, constant});
                else if ((c == 40 || c == 41) && !lwWidths_.empty())
                    (c == 40 ? lwWidths_.back().first : lwWidths_.back().second) = std::atof(v.c_str());
            }
        }
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (!polyOpen_)
            return;
        if (polySequence_) {
            if (isFaceRecord())
                return;
            polyWidths_.push_back({ownNumber(40, defaultWidths_.first), ownNumber(41, defaultWidths_.second)});
        } else {
            const size_t i = polyPoints_.size();
            polyWidths_.push_back(i < lwWidths_.size() ? lwWidths_[i] : std::pair<double, double>{0, 0});
        }
        polyPoints_.push_back({d.x, d.y});
        polyBulges_.push_back(d.bulge);
    }
    void endSequence() override { flushPolyline(); }

    // A polyface mesh's face record (dxflib passes it over): 71-74 its vertices,
    // numbered from 1; a negative number hides the edge that starts at that vertex.
    bool isFaceRecord() const
    {
        const int flags = ownInt(70, 0);
        return polyOpen_ && polySequence_ && (polyFlags_ & 64) && (flags & 128) && !(flags & 64);
    }
    void vertexDone()
    {
        if (!isFaceRecord())
            return;
        std::array<int, 4> face{};
        for (int k = 0; k < 4; ++k)
            face[static_cast<size_t>(k)] = ownInt(71 + k, 0);
        polyFaces_.push_back(face);
    }

    void addSpline(const DL_SplineData& d) override
    {
        flushPolyline();
        spline_ = start(Kind::Path);
        rewrittenAs("SPLINE", inPaper_);
        spline_.closed = (d.flags & 1) != 0;
        splineDegree_ = static_cast<int>(d.degree);
        splineOpen_ = true;
        knots_.clear();
        control_.clear();
        weights_.clear();
        fit_.clear();
    }
    void addControlPoint(const DL_ControlPointData& d) override
    {
        control_.push_back({d.x, d.y});
        weights_.push_back(d.w);
    }
    void addFitPoint(const DL_FitPointData& d) override { fit_.push_back({d.x, d.y}); }
    void addKnot(const DL_KnotData& d) override { knots_.push_back(d.k); }

    void addSolid(const DL_SolidData& d) override
    {
        addQuad(d, true, true);
        rewrittenAs("SOLID", inPaper_);
    }
    void addTrace(const DL_TraceData& d) override
    {
        addQuad(d, true, true);
        rewrittenAs("SOLID", inPaper_);
    }
    // A face is seen from above as its edges, as CAD programs show it in plan.
    void add3dFace(const DL_3dFaceData& d) override
    {
        addQuad(d, false, false);
        rewrittenAs("3DFACE", inPaper_);
    }

    void addText(const DL_TextData& d) override { keepText(d, false); }
    void addAttribute(const DL_AttributeData& d) override { keepText(d, true); }

    void addMText(const DL_MTextData& d) override
    {
        const std::string raw = text(mtextChunks_ + d.text);
        mtextChunks_.clear();
        // Files of 2018 and later append an embedded object whose groups 10/20/11/21/
        // 40/41 mean other things (the column layout): the entity's own placement is what
        // came before it. dxflib keeps the last value of each group, so it is read here.
        Entity e = start(Kind::MText);
        rewrittenAs("MTEXT", inPaper_);
        e.height = ownNumber(40, d.height);
        e.width = ownNumber(41, 0);
        e.align = std::clamp(ownInt(71, 1), 1, 9);
        const double spacing = ownNumber(44, 1);
        e.lineSpacing = spacing > 0 && std::isfinite(spacing) ? spacing : 1.0;
        e.lines = mtextParagraphs(raw);
        // Its insertion point and its direction (11/21/31) are world coordinates; the
        // text's upward side is the extrusion crossed with that direction, so a text
        // seen from below reads mirrored, about its own insertion point.
        keepInWorldFrame(std::move(e), {ownNumber(10, 0), ownNumber(20, 0)},
                         {ownNumber(11, 0), ownNumber(21, 0), ownNumber(31, 0)}, ownNumber(50, 0));
    }
    void addMTextChunk(const std::string& chunk) override { mtextChunks_ += chunk; }

    void addInsert(const DL_InsertData& d) override
    {
        flushPolyline();
        rewrittenAs("INSERT", getAttributes().isInPaperSpace());
        const int cols = std::clamp(d.cols, 1, 1000), rows = std::clamp(d.rows, 1, 1000);
        long copies = 0;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                if (++copies > MaxArrayCopies) {
                    count("INSERT array copy past the most this program places");
                    continue;
                }
                Entity e = start(Kind::Insert);
                e.block = d.name;
                const double sx = d.sx == 0 ? 1 : d.sx, sy = d.sy == 0 ? 1 : d.sy;
                // Array steps are in the insert's rotated axes, not scaled.
                Affine t = Affine::scale(sx, sy).then(Affine::translate(col * d.colSp, row * d.rowSp));
                t = t.then(Affine::rotate(d.angle)).then(Affine::translate(d.ipx, d.ipy));
                // The insertion point and the turn are in the insert's own plane.
                Affine plan;
                if (!ownPlan(plan, d.ipz)) {
                    count("object on a plane seen edge-on");
                    continue;
                }
                e.place = t.then(plan);
                keep(std::move(e));
            }
    }

    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { keepDimension(); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { keepDimension(); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { keepDimension(); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { keepDimension(); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { keepDimension(); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { keepDimension(); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { keepDimension(); }

    void addLeader(const DL_LeaderData&) override
    {
        flushPolyline();
        leader_ = start(Kind::Path);
        rewrittenAs("LEADER", inPaper_);
        leaderOpen_ = true;
    }
    void addLeaderVertex(const DL_LeaderVertexData& d) override
    {
        if (leaderOpen_)
            leader_.pts.push_back({d.x, d.y});
    }

    void addHatch(const DL_HatchData&) override
    {
        // Read from its own groups: dxflib takes the seed points after group 98 for
        // vertices of the last boundary.
        Entity e = start(Kind::Hatch);
        HatchRead h = readHatch(doneGroups_);
        e.solid = h.solid;
        e.pattern = h.pattern;
        e.loops = std::move(h.loops);
        e.families = std::move(h.families);
        if (e.loops.empty()) {
            count("HATCH without a boundary");
            return;
        }
        keepOnPlane(std::move(e), ownNumber(30, 0));
    }
    void addHatchLoop(const DL_HatchLoopData&) override {}
    void addHatchEdge(const DL_HatchEdgeData&) override {}

    void endEntity() override
    {
        if (!polySequence_)
            flushPolyline();
        flushSpline();
        flushLeader();
    }

    void finish()
    {
        flushPolyline();
        flushSpline();
        flushLeader();
        if (!pendingUnread_.empty())
            countNotShown(pendingUnread_, paper_);
        pendingUnread_.clear();
        openSection = section_;
    }

private:
    Entity start(Kind kind)
    {
        sawSomething = true;
        flushPolyline();
        Entity e;
        e.kind = kind;
        const DL_Attributes a = getAttributes();
        e.style.layer = a.getLayer().empty() ? "0" : a.getLayer();
        e.style.color = a.getColor();
        e.style.color24 = a.getColor24();
        e.style.lineweight = a.getWidth();
        e.style.linetype = a.getLinetype();
        e.source = blockName_.empty() ? doneOrdinal_ : -1;
        inPaper_ = a.isInPaperSpace();
        return e;
    }

    bool inPaperLayout() const
    {
        return inPaper_ || blockName_.rfind("*Paper_Space", 0) == 0 || blockName_.rfind("*PAPER_SPACE", 0) == 0;
    }

    void keep(Entity e)
    {
        if (inPaperLayout()) {
            countTo(notShown, "object on a paper-space layout");
            return;
        }
        if (!blockName_.empty())
            blocks[blockName_].entities.push_back(std::move(e));
        else
            model.push_back(std::move(e));
    }

    void count(const std::string& what)
    {
        sawSomething = true;
        if (inPaperLayout())
            countTo(notShown, "object on a paper-space layout");
        else
            countTo(blockName_.empty() ? notShown : blocks[blockName_].notShown, what);
    }
    void countNotShown(const std::string& what, bool paper)
    {
        if (paper || blockName_.rfind("*Paper_Space", 0) == 0 || blockName_.rfind("*PAPER_SPACE", 0) == 0)
            countTo(notShown, "object on a paper-space layout");
        else
            countTo(blockName_.empty() ? notShown : blocks[blockName_].notShown, what);
    }
    static void countTo(std::map<std::string, int>& counts, const std::string& what) { ++counts[what]; }
    // An entity of model space that a DXF written back would hold otherwise: by kind,
    // and which entity it is (by its place; the one just completed unless given).
    void rewrittenAs(const std::string& kind, bool paper, int source = -2)
    {
        if (!blockName_.empty() || paper)
            return;
        ++rewritten[kind];
        rewrittenSources.insert(source == -2 ? doneOrdinal_ : source);
    }

    // A text's own codes ("\U+XXXX", "\P") stay for the text reader to take.
    std::string text(const std::string& raw) const { return utf8 ? cp1252FormOfUtf8(raw) : raw; }

    // The first value of a group of the entity just completed, up to its embedded
    // object; fallback when it has none or it is no number.
    double ownNumber(int code, double fallback) const
    {
        for (const auto& [c, v] : doneGroups_) {
            if (c == 101)
                break;
            if (c == code) {
                char* end = nullptr;
                const double x = std::strtod(v.c_str(), &end);
                return end != v.c_str() && std::isfinite(x) ? x : fallback;
            }
        }
        return fallback;
    }

    // The same, a whole number (the fallback for one out of range).
    int ownInt(int code, double fallback) const
    {
        const double v = ownNumber(code, fallback);
        return v >= -1e9 && v <= 1e9 ? static_cast<int>(v) : static_cast<int>(fallback);
    }

    // A whole number of the text part of an attribute (or of a TEXT): the groups before
    // its attribute subclass, whose 71 and 72 mean other things (the attribute's kind).
    int textPartInt(int code, int fallback) const
    {
        for (const auto& [c, v] : doneGroups_) {
            if (c == 101 || (c == 100 && v.rfind("AcDbAttribute", 0) == 0))
                break;
            if (c == code) {
                char* end = nullptr;
                const double x = std::strtod(v.c_str(), &end);
                return end != v.c_str() && x >= -1e9 && x <= 1e9 ? static_cast<int>(x) : fallback;
            }
        }
        return fallback;
    }

    // The first value of a group of the embedded object the entity just completed
    // appends; fallback when it has none.
    double embeddedNumber(int code, double fallback) const
    {
        bool inside = false;
        for (const auto& [c, v] : doneGroups_) {
            if (c == 101)
                inside = true;
            else if (inside && c == code) {
                char* end = nullptr;
                const double x = std::strtod(v.c_str(), &end);
                return end != v.c_str() && std::isfinite(x) ? x : fallback;
            }
        }
        return fallback;
    }

    // Whether the entity just completed appends an embedded object (2018 and later).
    bool hasEmbeddedObject() const
    {
        return std::any_of(doneGroups_.begin(), doneGroups_.end(), [](const auto& g) { return g.first == 101; });
    }
    // The first text of a group of the entity just completed, up to its embedded object.
    std::string ownText(int code) const
    {
        for (const auto& [c, v] : doneGroups_) {
            if (c == 101)
                break;
            if (c == code)
                return v;
        }
        return {};
    }
    V3 ownExtrusion() const { return {ownNumber(210, 0), ownNumber(220, 0), ownNumber(230, 1)}; }

    // The plan of the entity's own plane (its extrusion 210/220/230) at height z; false
    // when the plane is seen edge-on, where nothing of it shows in plan.
    bool ownPlan(Affine& plan, double z) const
    {
        const V3 n = ownExtrusion();
        plan = Affine{};
        if (n.x == 0 && n.y == 0 && n.z > 0)
            return true;
        if (!planOf(n, z, plan)) {
            plan = Affine{};
            return true;
        }
        return std::abs(plan.a * plan.d - plan.b * plan.c) > 1e-9;
    }

    // An entity given in its own plane, kept as it is seen in plan.
    void keepOnPlane(Entity e, double z)
    {
        Affine plan;
        if (!ownPlan(plan, z)) {
            count("object on a plane seen edge-on");
            return;
        }
        keep(isIdentity(plan) ? std::move(e) : transformed(e, plan));
    }

    // A text whose points are world coordinates (MTEXT, an attribute of MTEXT kind)
    // and whose frame is that of its plane: the baseline runs along `direction` (world;
    // when it is none, along the turn `degrees` of the plane) and its upward side is the
    // extrusion crossed with it. Seen from below, it reads mirrored about its point.
    void keepInWorldFrame(Entity e, P at, V3 direction, double degrees)
    {
        const V3 n = ownExtrusion();
        V3 ax, ay, un;
        if (!ocsAxes(n, ax, ay, un)) {
            ax = {1, 0, 0};
            ay = {0, 1, 0};
            un = {0, 0, 1};
        }
        V3 d = direction;
        if (!(std::abs(d.x) + std::abs(d.y) + std::abs(d.z) > 0)) {
            const double r = degrees * Pi / 180;
            d = {ax.x * std::cos(r) + ay.x * std::sin(r), ax.y * std::cos(r) + ay.y * std::sin(r),
                 ax.z * std::cos(r) + ay.z * std::sin(r)};
        }
        const V3 up{un.y * d.z - un.z * d.y, un.z * d.x - un.x * d.z, un.x * d.y - un.y * d.x};
        const double dl = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const double ul = std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z);
        if (!(dl > 0) || !(ul > 0))
            return;
        const Affine frame{d.x / dl, up.x / ul, d.y / dl, up.y / ul, 0, 0};
        if (!(std::abs(frame.a * frame.d - frame.b * frame.c) > 1e-9)) {
            count("object on a plane seen edge-on");
            return;
        }
        // Its own points stay where they are; only its lettering turns and mirrors.
        std::vector<P> pts = std::move(e.pts);
        e.pts.clear();
        e.angle = 0;
        Entity placed = transformed(e, frame);
        placed.pts = pts.empty() ? std::vector<P>{at} : std::move(pts);
        keep(std::move(placed));
    }

    template <class Quad>
    void addQuad(const Quad& d, bool solidOrder, bool filled)
    {
        Entity e = start(Kind::Path);
        // SOLID and TRACE list their corners 1, 2, 4, 3 around the shape.
        const int order[4] = {0, 1, solidOrder ? 3 : 2, solidOrder ? 2 : 3};
        for (int k : order) {
            const P p{d.x[k], d.y[k]};
            if (e.pts.empty() || std::hypot(e.pts.back().x - p.x, e.pts.back().y - p.y) > 1e-12)
                e.pts.push_back(p);
        }
        if (e.pts.size() > 1 && std::hypot(e.pts.back().x - e.pts[0].x, e.pts.back().y - e.pts[0].y) <= 1e-12)
            e.pts.pop_back();
        e.closed = true;
        e.filled = filled;
        // SOLID and TRACE lie in their own plane; a 3DFACE is in world coordinates.
        if (solidOrder)
            keepOnPlane(std::move(e), d.z[0]);
        else
            keep(std::move(e));
    }

    // TEXT, ATTRIB and ATTDEF (d is nullptr for an ATTDEF, which dxflib does not read):
    // placed in their own plane; an attribute of MTEXT kind (its text follows as an
    // embedded object) at world coordinates.
    void keepText(const DL_TextData* d, Entity e, bool attribute, const std::string& raw)
    {
        // An attribute of 2018 may append a multi-line text as an embedded object that
        // repeats these groups: its own are those before it. Its vertical alignment is
        // group 74 (73 is its field length).
        e.pts = {{ownNumber(10, d ? d->ipx : 0), ownNumber(20, d ? d->ipy : 0)},
                 {ownNumber(11, d ? d->apx : 0), ownNumber(21, d ? d->apy : 0)}};
        // dxflib may hand over an attribute's kind for these: an attribute's come from its
        // text part alone.
        e.align = std::clamp(textPartInt(72, d && !attribute ? d->hJustification : 0), 0, 5);
        const int vertical = attribute || !d ? 0 : d->vJustification;
        e.valign = std::clamp(ownInt(attribute ? 74 : 73, vertical), 0, 3);
        e.lines = {textRuns(text(raw))};
        e.height = ownNumber(40, d ? d->height : 0);
        e.angle = ownNumber(50, d ? d->angle * 180 / Pi : 0);
        const double factor = ownNumber(41, d ? d->xScaleFactor : 1);
        e.widthFactor = factor > 0 ? factor : 1.0;
        const int generation = textPartInt(71, d && !attribute ? d->textGenerationFlags : 0);
        // Written backwards (2), upside down (4): mirrored about the insertion point.
        if (generation & 2)
            e.widthFactor = -e.widthFactor;
        if (generation & 4) {
            e.widthFactor = -e.widthFactor;
            e.angle += 180;
        }
        // An attribute of MTEXT kind stands where its embedded MTEXT does, at a point in
        // world coordinates; its lettering turns and mirrors as its own text part says,
        // in its plane.
        if (attribute && hasEmbeddedObject()) {
            const P at{embeddedNumber(10, e.pts[0].x), embeddedNumber(20, e.pts[0].y)};
            Affine plan;
            if (!ownPlan(plan, 0)) {
                count("object on a plane seen edge-on");
                return;
            }
            e.pts.clear();
            Entity turned = transformed(e, {plan.a, plan.b, plan.c, plan.d, 0, 0});
            turned.pts = {at, at};
            keep(std::move(turned));
            return;
        }
        keepOnPlane(std::move(e), ownNumber(30, 0));
    }

    void keepText(const DL_TextData& d, bool attribute)
    {
        // An attribute flagged invisible (70 bit 1) is the block's data, not drawn.
        if (attribute && (ownInt(70, 0) & 1)) {
            rewrittenAs("hidden ATTRIB", getAttributes().isInPaperSpace());
            return;
        }
        keepText(&d, start(Kind::Text), attribute, d.text);
    }

    // An attribute definition: in model space its tag is drawn, as CAD programs show
    // it; in a block only a constant one is, with its value (the inserts' attributes
    // show the others).
    void keepAttdef()
    {
        const int flags = ownInt(70, 0);
        const bool inBlock = !blockName_.empty();
        const bool paper = ownInt(67, 0) == 1;
        if (flags & 1) {
            if (!inBlock)
                rewrittenAs("hidden ATTDEF", paper, doneOrdinal_);
            return;
        }
        if (inBlock && !(flags & 2))
            return;
        Entity e;
        e.kind = Kind::Text;
        e.style.layer = ownText(8).empty() ? std::string("0") : ownText(8);
        e.style.color = ownInt(62, 256);
        e.style.color24 = ownInt(420, -1);
        e.style.lineweight = ownInt(370, -1);
        e.style.linetype = ownText(6).empty() ? std::string("BYLAYER") : ownText(6);
        e.source = inBlock ? -1 : doneOrdinal_;
        sawSomething = true;
        inPaper_ = paper;
        if (!inBlock)
            rewrittenAs("ATTDEF", paper, doneOrdinal_);
        keepText(nullptr, std::move(e), true, ownText(inBlock ? 1 : 2));
    }

    void keepDimension()
    {
        // A dimension is drawn by its own anonymous block.
        if (doneDimBlock_.empty()) {
            count("DIMENSION");
            return;
        }
        Entity e = start(Kind::Insert);
        e.block = doneDimBlock_;
        rewrittenAs("DIMENSION", inPaper_);
        keep(std::move(e));
    }

    void flushPolyline()
    {
        if (!polyOpen_)
            return;
        polyOpen_ = false;
        Entity base = std::move(poly_);
        poly_ = Entity{};
        if (polyEdgeOn_) {
            count("object on a plane seen edge-on");
            return;
        }
        if (polyFlags_ & (64 | 16)) {
            rewrittenAs("mesh", polyPaper_, polySource_);
            if (polyFlags_ & 64)
                keepPolyfaceEdges(base);
            else
                keepMeshLines(base);
            return;
        }
        bool wide = false, constant = true;
        for (const auto& [w0, w1] : polyWidths_) {
            wide = wide || w0 > 0 || w1 > 0;
            constant = constant && w0 == polyWidths_.front().first && w1 == polyWidths_.front().first;
        }
        if (wide)
            rewrittenAs("wide", polyPaper_, polySource_);
        if (wide && !constant) {
            keepTaperedSegments(base);
            return;
        }
        base.pts = expandBulges(polyPoints_, polyBulges_, base.closed);
        if (wide)
            base.width = polyWidths_.front().first;
        if (base.pts.size() >= 2)
            keepPoly(std::move(base));
    }
    // A part of a 2-D polyline, seen in plan.
    void keepPoly(Entity e) { keep(isIdentity(polyPlan_) ? std::move(e) : transformed(e, polyPlan_)); }

    // The visible edges of a polyface mesh's faces: runs of edges as open paths, a face
    // with every edge shown as a closed one.
    void keepPolyfaceEdges(const Entity& base)
    {
        const auto vertex = [&](int index, P& p) {
            const int k = std::abs(index);
            if (k < 1 || static_cast<size_t>(k) > polyPoints_.size())
                return false;
            p = polyPoints_[static_cast<size_t>(k - 1)];
            return true;
        };
        for (const auto& face : polyFaces_) {
            std::vector<int> ids;
            for (int id : face)
                if (id != 0)
                    ids.push_back(id);
            const size_t n = ids.size();
            if (n < 2)
                continue;
            bool all = true;
            for (int id : ids)
                all = all && id > 0;
            P p;
            if (all) {
                Entity e = base;
                for (int id : ids)
                    if (vertex(id, p))
                        e.pts.push_back(p);
                e.closed = n > 2;
                if (e.pts.size() >= 2)
                    keep(std::move(e));
                continue;
            }
            // Start after a hidden edge, so that each run of shown edges is one path.
            size_t first = 0;
            while (first < n && ids[first] > 0)
                ++first;
            first = (first + 1) % n;
            Entity run = base;
            for (size_t k = 0; k < n; ++k) {
                const size_t i = (first + k) % n;
                if (run.pts.empty() && vertex(ids[i], p))
                    run.pts.push_back(p);
                if (ids[i] > 0 && vertex(ids[(i + 1) % n], p)) {
                    run.pts.push_back(p);
                    continue;
                }
                if (run.pts.size() >= 2)
                    keep(std::move(run));
                run = base;
            }
            if (run.pts.size() >= 2)
                keep(std::move(run));
        }
    }

    // A polygon mesh of M x N vertices: its lines in both directions.
    void keepMeshLines(const Entity& base)
    {
        const int m = polyM_, n = polyN_;
        if (m < 1 || n < 1 || static_cast<size_t>(m) * static_cast<size_t>(n) > polyPoints_.size())
            return;
        const auto at = [&](int i, int j) { return polyPoints_[static_cast<size_t>(i) * n + j]; };
        // One line of count vertices, the k-th at point(k).
        const auto keepLine = [&](int count, bool closed, const auto& point) {
            Entity e = base;
            e.closed = closed && count > 2;
            for (int k = 0; k < count; ++k)
                e.pts.push_back(point(k));
            if (e.pts.size() >= 2)
                keep(std::move(e));
        };
        for (int i = 0; i < m; ++i)
            keepLine(n, (polyFlags_ & 32) != 0, [&](int j) { return at(i, j); });
        for (int j = 0; j < n; ++j)
            keepLine(m, (polyFlags_ & 1) != 0, [&](int i) { return at(i, j); });
    }

    // A polyline whose width changes along it: each segment an area of its own, from
    // its start width to its end width, filled with the polyline's colour.
    void keepTaperedSegments(const Entity& base)
    {
        const size_t n = polyPoints_.size();
        for (size_t i = 0; i + 1 < n || (base.closed && i < n && n > 2); ++i) {
            const P a = polyPoints_[i], b = polyPoints_[(i + 1) % n];
            const std::vector<P> along = expandBulges({a, b}, {polyBulges_[i]}, false);
            const double w0 = polyWidths_[i].first, w1 = polyWidths_[i].second;
            if (along.size() < 2)
                continue;
            // Lengths along the segment, for the width at each point.
            std::vector<double> at(along.size(), 0.0);
            for (size_t k = 1; k < along.size(); ++k)
                at[k] = at[k - 1] + std::hypot(along[k].x - along[k - 1].x, along[k].y - along[k - 1].y);
            const double total = at.back();
            if (!(total > 0))
                continue;
            std::vector<P> left, right;
            for (size_t k = 0; k < along.size(); ++k) {
                // The normal: of the chord around the point.
                const P from = along[k == 0 ? 0 : k - 1], to = along[k + 1 < along.size() ? k + 1 : k];
                const double len = std::hypot(to.x - from.x, to.y - from.y);
                if (!(len > 0))
                    continue;
                const P normal{-(to.y - from.y) / len, (to.x - from.x) / len};
                const double half = (w0 + (w1 - w0) * at[k] / total) / 2;
                left.push_back({along[k].x + normal.x * half, along[k].y + normal.y * half});
                right.push_back({along[k].x - normal.x * half, along[k].y - normal.y * half});
            }
            Entity e = base;
            e.pts = left;
            e.pts.insert(e.pts.end(), right.rbegin(), right.rend());
            e.closed = true;
            e.filled = true;
            if (e.pts.size() >= 3)
                keepPoly(std::move(e));
        }
    }
    void flushSpline()
    {
        if (!splineOpen_)
            return;
        splineOpen_ = false;
        spline_.pts = splinePoints(splineDegree_, knots_, control_, weights_, fit_, spline_.closed);
        if (spline_.pts.size() >= 2)
            keep(std::move(spline_));
        spline_ = Entity{};
    }
    void flushLeader()
    {
        if (!leaderOpen_)
            return;
        leaderOpen_ = false;
        if (leader_.pts.size() >= 2)
            keep(std::move(leader_));
        leader_ = Entity{};
    }

    std::vector<std::pair<int, std::string>> groups_, doneGroups_;
    std::string section_, entity_, blockName_;
    std::string pendingUnread_;
    bool paper_ = false, inPaper_ = false;
    std::string dimBlock_, doneDimBlock_;
    std::vector<double> dashes_;
    bool layerPlot_ = true, doneLayerPlot_ = true;
    bool polyOpen_ = false, polySequence_ = false, polyPaper_ = false, polyEdgeOn_ = false;
    int polySource_ = -1;
    Affine polyPlan_;
    int ordinal_ = -1, doneOrdinal_ = -1, nextOrdinal_ = 0;
    std::string lastSection_;
    int polyFlags_ = 0, polyM_ = 0, polyN_ = 0;
    std::vector<std::pair<double, double>> polyWidths_, lwWidths_;
    std::pair<double, double> defaultWidths_{0, 0};
    std::vector<std::array<int, 4>> polyFaces_;
    Entity poly_;
    std::vector<P> polyPoints_;
    std::vector<double> polyBulges_;
    bool splineOpen_ = false;
    Entity spline_;
    int splineDegree_ = 3;
    std::vector<double> knots_, weights_;
    std::vector<P> control_, fit_;
    bool leaderOpen_ = false;
    Entity leader_;
    std::string mtextChunks_;
};

} // namespace

bool collectDxf(const std::string& fsPath, Collected& out, const std::function<bool(double)>& fraction)
{
    // dxflib's reading of an open file group by group, as its own in() does, so that it
    // can stop between two groups; its reading of a stream passes the groups over.
    FILE* fp = std::fopen(fsPath.c_str(), "rb");
    if (!fp)
        return false;
    std::fseek(fp, 0, SEEK_END);
    const double size = static_cast<double>(std::ftell(fp));
    std::fseek(fp, 0, SEEK_SET);
    Collector collector;
    bool stop = false;
    if (fraction)
        collector.step = [&] {
            stop = !fraction(size > 0 ? static_cast<double>(std::ftell(fp)) / size : 0);
            return !stop;
        };
    bool ok = true;
    {
        DL_Dxf dxf;
        const std::locale before = std::locale::global(std::locale::classic());
        try {
            while (!stop && dxf.readDxfGroups(fp, &collector)) {
            }
            // dxflib keeps the entity it was reading from one file to the next: one cut
            // short (or stopped) would be added, empty, to the next file read. It is
            // ended here, and goes nowhere.
            if (!collector.sawEof) {
                DL_CreationAdapter nowhere;
                dxf.processDXFGroup(&nowhere, 0, "EOF");
            }
        } catch (const std::exception&) {
            ok = false;
        }
        std::locale::global(before);
    }
    std::fclose(fp);
    if (stop) {
        out = Collected{};
        out.cancelled = true;
        return false;
    }
    collector.finish();
    out = std::move(static_cast<Collected&>(collector));
    return ok && out.sawSomething;
}

} // namespace corvalis::canvas::dxf
