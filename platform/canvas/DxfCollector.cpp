#include "platform/canvas/DxfCollector.h"
#include "platform/canvas/DxfStyles.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "base/Runtime.h"

namespace corvalis::canvas::dxf {

namespace {

// The most copies one INSERT's array may place.
constexpr long MaxArrayCopies = 10000;
// The width of an average character of a text, over the height of its capitals: the
// measure by which a multi-line text's paragraphs are wrapped to its width.
constexpr double CharWidthPerCapHeight = 0.7;

// Paragraphs wrapped at the blanks to the text's reference width (none when it is 0).
std::vector<std::string> wrapped(const std::vector<std::string>& paragraphs, double width, double capHeight)
{
    if (!(width > 0) || !(capHeight > 0))
        return paragraphs;
    const size_t fits = std::max<size_t>(1, static_cast<size_t>(width / (capHeight * CharWidthPerCapHeight)));
    std::vector<std::string> out;
    for (const std::string& p : paragraphs) {
        std::string line;
        size_t i = 0;
        while (i <= p.size()) {
            const size_t blank = std::min(p.find(' ', i), p.size());
            const std::string word = p.substr(i, blank - i);
            if (!line.empty() && line.size() + 1 + word.size() > fits) {
                out.push_back(line);
                line = word;
            } else {
                line += (line.empty() ? "" : " ") + word;
            }
            i = blank + 1;
        }
        out.push_back(line);
    }
    return out;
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
        LayerStyle s;
        s.color = a.getColor24() != -1 ? fromTrueColor(a.getColor24()) : indexColor(std::abs(a.getColor()));
        const int style = styleOfLinetype(a.getLinetype());
        s.style = style < 0 ? LineSolid : style;
        s.width = widthOfLineweight(a.getWidth());
        layers[data.name] = s;
    }

    // ----- the raw groups: sections, unread entities, hatch pattern lines, dimensions -----
    void processCodeValuePair(unsigned int code, const std::string& value) override
    {
        if (code == 0) {
            // The entity before this one is complete (its callback follows this group).
            if (!pendingUnread_.empty())
                countNotShown(pendingUnread_, paper_);
            pendingUnread_.clear();
            paper_ = false;
            doneFamilies_ = std::move(families_);
            families_.clear();
            doneDimBlock_ = dimBlock_;
            dimBlock_.clear();
            entity_ = value;
            if (value == "ENDSEC")
                section_.clear();
            if ((section_ == "ENTITIES" || section_ == "BLOCKS") && !isStructural(value) && !isRead(value))
                pendingUnread_ = value;
            return;
        }
        if (entity_ == "SECTION" && code == 2) {
            section_ = value;
            return;
        }
        if (code == 67 && std::atoi(value.c_str()) == 1)
            paper_ = true;
        if (entity_ == "DIMENSION" && code == 2)
            dimBlock_ = value;
        if (entity_ == "HATCH") {
            const double v = std::atof(value.c_str());
            switch (code) {
            case 53: families_.push_back({v, {}, {}, {}}); break;
            case 43: if (!families_.empty()) families_.back().base.x = v; break;
            case 44: if (!families_.empty()) families_.back().base.y = v; break;
            case 45: if (!families_.empty()) families_.back().offset.x = v; break;
            case 46: if (!families_.empty()) families_.back().offset.y = v; break;
            case 49: if (!families_.empty()) families_.back().dashes.push_back(v); break;
            default: break;
            }
        }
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
        Entity e = start(Kind::Point);
        e.pts = {ocs({d.x, d.y})};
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
        mirrorConic(e);
        keep(std::move(e));
    }
    void addCircle(const DL_CircleData& d) override
    {
        Entity e = start(Kind::Conic);
        e.c = {d.cx, d.cy};
        e.u = {d.radius, 0};
        e.v = {0, d.radius};
        mirrorConic(e);
        keep(std::move(e));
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
        polyMirror_ = mirrored();
        polyPoints_.clear();
        polyBulges_.clear();
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (!polyOpen_)
            return;
        polyPoints_.push_back(polyMirror_ ? P{-d.x, d.y} : P{d.x, d.y});
        polyBulges_.push_back(polyMirror_ ? -d.bulge : d.bulge);
    }
    void endSequence() override { flushPolyline(); }

    void addSpline(const DL_SplineData& d) override
    {
        flushPolyline();
        spline_ = start(Kind::Path);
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

    void addSolid(const DL_SolidData& d) override { addQuad(d, true, true); }
    void addTrace(const DL_TraceData& d) override { addQuad(d, true, true); }
    // A face is seen from above as its edges, as CAD programs show it in plan.
    void add3dFace(const DL_3dFaceData& d) override { addQuad(d, false, false); }

    void addText(const DL_TextData& d) override { keepText(d, false); }
    void addAttribute(const DL_AttributeData& d) override { keepText(d, false); }

    void addMText(const DL_MTextData& d) override
    {
        const std::string raw = text(mtextChunks_ + d.text);
        mtextChunks_.clear();
        const std::vector<std::string> lines = wrapped(mtextLines(raw), d.width, d.height);
        const int ap = std::clamp(d.attachmentPoint, 1, 9);
        const double angle = (d.dirx != 0 || d.diry != 0) ? std::atan2(d.diry, d.dirx) * 180 / Pi : d.angle * 180 / Pi;
        const double step = d.height * 5.0 / 3.0 * (d.lineSpacingFactor > 0 ? d.lineSpacingFactor : 1.0);
        const double r = angle * Pi / 180;
        // The attachment point is on the block of lines: lines below a middle or
        // bottom attachment move up by their share of it.
        const int vBlock = (ap - 1) / 3;   // 0 top, 1 middle, 2 bottom
        const double lift = step * static_cast<double>(lines.size() - 1) * (vBlock == 0 ? 0.0 : vBlock == 1 ? 0.5 : 1.0);
        for (size_t i = 0; i < lines.size(); ++i) {
            const double off = step * static_cast<double>(i) - lift;
            Entity e = start(Kind::Text);
            e.pts = {{d.ipx + off * std::sin(r), d.ipy - off * std::cos(r)}};
            e.text = lines[i];
            e.height = d.height;
            e.angle = angle;
            e.hAlign = (ap - 1) % 3;
            e.vAlign = vBlock;
            keep(std::move(e));
        }
    }
    void addMTextChunk(const std::string& chunk) override { mtextChunks_ += chunk; }

    void addInsert(const DL_InsertData& d) override
    {
        flushPolyline();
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
                if (mirrored())
                    t = t.then(Affine::scale(-1, 1));
                e.place = t;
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
        leaderOpen_ = true;
    }
    void addLeaderVertex(const DL_LeaderVertexData& d) override
    {
        if (leaderOpen_)
            leader_.pts.push_back({d.x, d.y});
    }

    void addHatch(const DL_HatchData& d) override
    {
        flushPolyline();
        hatch_ = start(Kind::Hatch);
        hatch_.solid = d.solid;
        hatch_.pattern = d.pattern;
        hatch_.families = doneFamilies_;
        hatchMirror_ = mirrored();
        hatchOpen_ = true;
    }
    void addHatchLoop(const DL_HatchLoopData&) override
    {
        if (hatchOpen_)
            hatch_.loops.emplace_back();
    }
    void addHatchEdge(const DL_HatchEdgeData& e) override
    {
        if (!hatchOpen_ || hatch_.loops.empty())
            return;
        std::vector<P>& loop = hatch_.loops.back();
        const auto add = [&](P p) {
            if (hatchMirror_)
                p.x = -p.x;
            if (loop.empty() || std::hypot(loop.back().x - p.x, loop.back().y - p.y) > 1e-9)
                loop.push_back(p);
        };
        switch (e.type) {
        case 0: {   // a polyline boundary: x, y, bulge
            std::vector<P> pts;
            std::vector<double> bulges;
            for (const auto& v : e.vertices) {
                if (v.size() < 2)
                    continue;
                pts.push_back({v[0], v[1]});
                bulges.push_back(v.size() > 2 ? v[2] : 0.0);
            }
            for (P p : expandBulges(pts, bulges, true))
                add(p);
            break;
        }
        case 1:
            add({e.x1, e.y1});
            add({e.x2, e.y2});
            break;
        case 2: {   // arc: angles in radians, clockwise ones given mirrored
            Entity arc;
            arc.c = {e.cx, e.cy};
            arc.u = {e.radius, 0};
            arc.v = {0, e.ccw ? e.radius : -e.radius};
            arc.t1 = e.ccw ? e.angle1 : e.angle1;
            arc.t2 = e.angle2;
            while (arc.t2 < arc.t1)
                arc.t2 += 2 * Pi;
            for (P p : conicPoints(arc))
                add(p);
            break;
        }
        case 3: {   // elliptic arc
            Entity el;
            el.c = {e.cx, e.cy};
            el.u = {e.mx, e.my};
            const double s = e.ccw ? 1 : -1;
            el.v = {-e.my * e.ratio * s, e.mx * e.ratio * s};
            el.t1 = e.angle1;
            el.t2 = e.angle2;
            while (el.t2 < el.t1)
                el.t2 += 2 * Pi;
            for (P p : conicPoints(el))
                add(p);
            break;
        }
        case 4: {
            std::vector<P> control, fit;
            for (const auto& c : e.controlPoints)
                if (c.size() >= 2)
                    control.push_back({c[0], c[1]});
            for (const auto& c : e.fitPoints)
                if (c.size() >= 2)
                    fit.push_back({c[0], c[1]});
            for (P p : splinePoints(static_cast<int>(e.degree), e.knots, control, e.weights, fit, false))
                add(p);
            break;
        }
        default: break;
        }
    }

    void endEntity() override
    {
        if (!polySequence_)
            flushPolyline();
        flushSpline();
        flushLeader();
        if (hatchOpen_) {
            hatchOpen_ = false;
            // A loop's last edge ends where its first began: that point once.
            for (std::vector<P>& loop : hatch_.loops)
                if (loop.size() > 1 && std::hypot(loop.back().x - loop.front().x, loop.back().y - loop.front().y) <= 1e-9)
                    loop.pop_back();
            std::erase_if(hatch_.loops, [](const std::vector<P>& l) { return l.size() < 3; });
            if (!hatch_.loops.empty())
                keep(std::move(hatch_));
            else
                count("HATCH without a boundary");
            hatch_ = Entity{};
        }
    }

    void finish()
    {
        flushPolyline();
        flushSpline();
        flushLeader();
        if (!pendingUnread_.empty())
            countNotShown(pendingUnread_, paper_);
        pendingUnread_.clear();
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

    std::string text(const std::string& raw) const { return utf8 ? utf8ToCp1252(raw) : raw; }

    // An entity of a plane seen from below (extrusion -Z) is mirrored left to right.
    bool mirrored() { return getExtrusion() && getExtrusion()->getDirection()[2] < 0; }
    P ocs(P p) { return mirrored() ? P{-p.x, p.y} : p; }
    void mirrorConic(Entity& e)
    {
        if (!mirrored())
            return;
        e.c.x = -e.c.x;
        e.u.x = -e.u.x;
        e.v.x = -e.v.x;
    }

    template <class Quad>
    void addQuad(const Quad& d, bool solidOrder, bool filled)
    {
        Entity e = start(Kind::Path);
        // SOLID and TRACE list their corners 1, 2, 4, 3 around the shape.
        const int order[4] = {0, 1, solidOrder ? 3 : 2, solidOrder ? 2 : 3};
        for (int k : order) {
            const P p = solidOrder ? ocs({d.x[k], d.y[k]}) : P{d.x[k], d.y[k]};
            if (e.pts.empty() || std::hypot(e.pts.back().x - p.x, e.pts.back().y - p.y) > 1e-12)
                e.pts.push_back(p);
        }
        if (e.pts.size() > 1 && std::hypot(e.pts.back().x - e.pts[0].x, e.pts.back().y - e.pts[0].y) <= 1e-12)
            e.pts.pop_back();
        e.closed = true;
        e.filled = filled;
        keep(std::move(e));
    }

    void keepText(const DL_TextData& d, bool)
    {
        Entity e = start(Kind::Text);
        const bool atInsertion = (d.hJustification == 0 && d.vJustification == 0) || d.hJustification == 3
                                 || d.hJustification == 5;
        e.pts = {ocs(atInsertion ? P{d.ipx, d.ipy} : P{d.apx, d.apy})};
        e.hAlign = d.hJustification == 1 || d.hJustification == 4 ? 1 : d.hJustification == 2 ? 2 : 0;
        switch (d.vJustification) {
        case 1: e.vAlign = 2; break;
        case 2: e.vAlign = 1; break;
        case 3: e.vAlign = 0; break;
        default: e.vAlign = d.hJustification == 4 ? 1 : 3; break;
        }
        // The switches %%u (underline), %%k (strikethrough) and %%o (overline, which
        // we do not draw) are taken out; one met anywhere marks the whole text.
        std::string s = text(d.text);
        for (size_t i = 0; i + 2 < s.size();) {
            const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 2])));
            if (s[i] != '%' || s[i + 1] != '%' || (k != 'u' && k != 'k' && k != 'o')) {
                ++i;
                continue;
            }
            e.underline = e.underline || k == 'u';
            e.strikethrough = e.strikethrough || k == 'k';
            s.erase(i, 3);
        }
        const std::vector<std::string> plain = mtextLines(s);   // %%d and the like
        e.text = plain.empty() ? std::string() : plain.front();
        e.height = d.height;
        e.angle = d.angle * 180 / Pi;
        keep(std::move(e));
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
        keep(std::move(e));
    }

    void flushPolyline()
    {
        if (!polyOpen_)
            return;
        polyOpen_ = false;
        poly_.pts = expandBulges(polyPoints_, polyBulges_, poly_.closed);
        if (poly_.pts.size() >= 2)
            keep(std::move(poly_));
        poly_ = Entity{};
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

    std::string section_, entity_, blockName_;
    std::string pendingUnread_;
    bool paper_ = false, inPaper_ = false;
    std::vector<HatchFamily> families_, doneFamilies_;
    std::string dimBlock_, doneDimBlock_;
    bool polyOpen_ = false, polyMirror_ = false, polySequence_ = false;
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
    bool hatchOpen_ = false, hatchMirror_ = false;
    Entity hatch_;
    std::string mtextChunks_;
};

} // namespace

bool collectDxf(const std::string& fsPath, Collected& out)
{
    Collector collector;
    DL_Dxf dxf;
    bool ok = false;
    try {
        ok = dxf.in(fsPath, &collector);
    } catch (const std::exception&) {
        ok = false;
    }
    collector.finish();
    out = std::move(static_cast<Collected&>(collector));
    return ok && out.sawSomething;
}

} // namespace corvalis::canvas::dxf
