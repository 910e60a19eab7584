// Reading DXF files. dxflib parses the file; what it hands over is first collected in
// the file's own coordinates (model space and block definitions), then placed: blocks
// expanded at their inserts, curves turned into the shapes of our canvas. Only then is
// the page chosen, from the limits or from what was drawn, and the objects made.
#include "platform/canvas/DxfFile.h"
#include "platform/canvas/DxfCounts.h"
#include "platform/canvas/DxfStyles.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>

#include "base/Runtime.h"

namespace corvalis::canvas {

namespace {

using namespace dxf;

constexpr double Pi = std::numbers::pi;
// Blocks inside blocks are followed this deep; a block that contains itself stops there.
constexpr int MaxBlockDepth = 16;
// The most shapes a file may turn into, counting every copy of every block.
constexpr size_t MaxShapes = 400000;
// The most pattern line pieces one foreign hatch may be drawn with.
constexpr size_t MaxPatternPieces = 20000;
// The diameter of a POINT, in inches on the page.
constexpr double PointInches = 0.01;

struct P {
    double x = 0, y = 0;
};

// x' = a x + b y + e, y' = c x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    P operator()(P p) const { return {a * p.x + b * p.y + e, c * p.x + d * p.y + f}; }
    P vector(P v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // This transformation followed by outer.
    Affine then(const Affine& o) const
    {
        return {o.a * a + o.b * c, o.a * b + o.b * d, o.c * a + o.d * c, o.c * b + o.d * d, o.a * e + o.b * f + o.e,
                o.c * e + o.d * f + o.f};
    }
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine rotate(double deg)
    {
        const double r = deg * Pi / 180, cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
};

struct Style {
    std::string layer = "0";
    int color = 256;          // colour index: 256 by layer, 0 by block
    int color24 = -1;
    int lineweight = -1;      // -1 by layer, -2 by block
    std::string linetype = "BYLAYER";
};

struct HatchFamily {
    double angle = 0;
    P base, offset;
    std::vector<double> dashes;
};

enum class Kind { Line, Path, Conic, Text, Hatch, Point, Insert };

// One entity in the coordinates of the file (or of its block).
struct Entity {
    Kind kind = Kind::Line;
    Style style;
    std::vector<P> pts;       // line: 2; path: its points (bulges expanded); hatch: unused
    bool closed = false;
    bool filled = false;      // a path filled with its colour (SOLID, TRACE, 3DFACE)
    // Conic: c + u cos t + v sin t for t from t1 to t2 (radians).
    P c, u, v;
    double t1 = 0, t2 = 2 * Pi;
    // Text: at pts[0], height of the capitals, angle in degrees.
    std::string text;
    double height = 0, angle = 0;
    int hAlign = 0, vAlign = 3;
    bool underline = false, strikethrough = false;
    // Hatch.
    std::vector<std::vector<P>> loops;
    bool solid = false;
    std::string pattern;
    std::vector<HatchFamily> families;
    // Insert.
    std::string block;
    Affine place;
};

struct Block {
    P base;
    std::vector<Entity> entities;
    std::map<std::string, int> notShown;
};

// A shape placed in drawing coordinates, with its style resolved.
struct Placed {
    Entity e;
    Rgb color = 0;
    int lineStyle = LineSolid;
    int lineWidth = 4;
    std::string layer;
    // A hatch drawn right under this outline, merged into it.
    bool hasFill = false;
    Entity fill;
    Rgb fillColor = 0;
    Rgb background = White;   // of a pattern hatch: the solid hatch right under it
};

struct LayerStyle {
    Rgb color = 0;
    int style = LineSolid;
    int width = 4;
};

// ----- curves -----

// The points of a bulged polyline: each bulge is the tangent of a quarter of the
// included angle of the arc from its vertex to the next.
std::vector<P> expandBulges(const std::vector<P>& pts, const std::vector<double>& bulges, bool closed)
{
    std::vector<P> out;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(pts[i]);
        const bool last = i + 1 == n;
        if (last && !closed)
            break;
        const double b = i < bulges.size() ? bulges[i] : 0;
        if (std::abs(b) < 1e-9 || !std::isfinite(b))
            continue;
        const P p = pts[i], q = pts[(i + 1) % n];
        const double chord = std::hypot(q.x - p.x, q.y - p.y);
        if (chord <= 0)
            continue;
        const double theta = 4 * std::atan(b);              // signed, counter-clockwise > 0
        const double r = chord / (2 * std::sin(std::abs(theta) / 2));
        // The centre lies on the chord's normal, on the left for a positive bulge.
        const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
        const double nx = -(q.y - p.y) / chord, ny = (q.x - p.x) / chord;
        const double h = r * std::cos(std::abs(theta) / 2) * (std::abs(theta) > Pi ? -1 : 1);
        const double s = b > 0 ? 1 : -1;
        const double cx = mx + s * nx * h, cy = my + s * ny * h;
        const double a0 = std::atan2(p.y - cy, p.x - cx);
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(theta) / (Pi / 36))));
        for (int k = 1; k < steps; ++k) {
            const double a = a0 + theta * k / steps;
            out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    }
    return out;
}

std::vector<P> conicPoints(const Entity& e, int perTurn = CurveSegments)
{
    std::vector<P> out;
    const double span = e.t2 - e.t1;
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(span) / (2 * Pi) * perTurn)));
    const bool full = std::abs(std::abs(span) - 2 * Pi) < 1e-9;
    for (int i = 0; i <= steps; ++i) {
        if (full && i == steps)
            break;
        const double t = e.t1 + span * i / steps;
        out.push_back({e.c.x + e.u.x * std::cos(t) + e.v.x * std::sin(t), e.c.y + e.u.y * std::cos(t) + e.v.y * std::sin(t)});
    }
    return out;
}

// A B-spline (rational when weighted) at about 16 points per control point; a spline
// given by fit points only runs through them (Catmull-Rom).
std::vector<P> splinePoints(int degree, const std::vector<double>& knots, const std::vector<P>& control,
                            const std::vector<double>& weights, const std::vector<P>& fit, bool closed)
{
    std::vector<P> out;
    const size_t n = control.size();
    const int p = degree;
    if (n >= 2 && p >= 1 && knots.size() == n + p + 1 && static_cast<size_t>(p) < n) {
        const double lo = knots[p], hi = knots[n];
        if (hi > lo) {
            const int steps = static_cast<int>(std::min<size_t>(n * 16, 4000));
            for (int s = 0; s <= steps; ++s) {
                const double t = std::min(lo + (hi - lo) * s / steps, hi);
                size_t k = p;
                while (k + 1 < n && knots[k + 1] <= t)
                    ++k;
                // de Boor on homogeneous points.
                std::vector<double> dx(p + 1), dy(p + 1), dw(p + 1);
                for (int j = 0; j <= p; ++j) {
                    const size_t idx = k - p + j;
                    const double w = idx < weights.size() && weights[idx] > 0 ? weights[idx] : 1.0;
                    dx[j] = control[idx].x * w;
                    dy[j] = control[idx].y * w;
                    dw[j] = w;
                }
                for (int r = 1; r <= p; ++r)
                    for (int j = p; j >= r; --j) {
                        const size_t i = k - p + j;
                        const double den = knots[i + p - r + 1] - knots[i];
                        const double alpha = den == 0 ? 0 : (t - knots[i]) / den;
                        dx[j] = (1 - alpha) * dx[j - 1] + alpha * dx[j];
                        dy[j] = (1 - alpha) * dy[j - 1] + alpha * dy[j];
                        dw[j] = (1 - alpha) * dw[j - 1] + alpha * dw[j];
                    }
                if (dw[p] != 0)
                    out.push_back({dx[p] / dw[p], dy[p] / dw[p]});
            }
            return out;
        }
    }
    const std::vector<P>& through = fit.size() >= 2 ? fit : control;
    if (through.size() < 2)
        return through;
    const size_t m = through.size();
    for (size_t i = 0; i + 1 < m || (closed && i < m); ++i) {
        const P p0 = through[i == 0 ? (closed ? m - 1 : 0) : i - 1], p1 = through[i], p2 = through[(i + 1) % m];
        const P p3 = through[i + 2 < m ? i + 2 : (closed ? (i + 2) % m : m - 1)];
        for (int s = 0; s < 12; ++s) {
            const double t = s / 12.0, t2 = t * t, t3 = t2 * t;
            const auto cr = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    if (!closed)
        out.push_back(through.back());
    return out;
}

// MTEXT's formatting codes taken out; paragraph breaks become lines.
std::vector<std::string> mtextLines(const std::string& raw)
{
    std::vector<std::string> lines{""};
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            const char k = raw[i + 1];
            if (k == 'P' || k == 'n' || k == 'N') {
                lines.emplace_back();
                ++i;
            } else if (k == '\\' || k == '{' || k == '}') {
                lines.back() += k;
                ++i;
            } else if (k == '~') {
                lines.back() += ' ';
                ++i;
            } else if (k == 'S') {
                // A stacked fraction "\S1^2;" or "\S1/2;" shows as 1/2.
                const size_t semi = raw.find(';', i);
                const std::string body = raw.substr(i + 2, (semi == std::string::npos ? raw.size() : semi) - i - 2);
                for (char b : body)
                    lines.back() += (b == '^' || b == '#') ? '/' : b;
                i = semi == std::string::npos ? raw.size() : semi;
            } else {
                // A code up to its ';' (\f...; \H...; \C...;) or a single letter (\L, \O).
                const size_t semi = raw.find(';', i);
                if (std::string("fFHCTQAWpca").find(k) != std::string::npos && semi != std::string::npos)
                    i = semi;
                else
                    ++i;
            }
        } else if (c == '%' && i + 2 < raw.size() && raw[i + 1] == '%') {
            // %%d degree, %%p plus-minus, %%c diameter, other switches dropped.
            const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(raw[i + 2])));
            if (k == 'd')
                lines.back() += '\xB0';
            else if (k == 'p')
                lines.back() += '\xB1';
            else if (k == 'c')
                lines.back() += '\xD8';
            i += 2;
        } else if (c != '{' && c != '}') {
            lines.back() += c;
        }
    }
    return lines;
}

// ----- collecting -----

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

class Collector : public DL_CreationAdapter {
public:
    bool sawSomething = false;
    bool limitsGiven = false;
    P limMin, limMax;
    double scale = 1.0;      // drawing units to inches
    bool utf8 = false;
    std::vector<Entity> model;
    std::map<std::string, Block> blocks;
    std::map<std::string, int> notShown;   // model space
    std::map<std::string, LayerStyle> layers;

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
        const std::vector<std::string> lines = mtextLines(raw);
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
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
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

// ----- placing: blocks expanded, styles resolved -----

struct Resolved {
    Rgb color = 0;
    int lineStyle = LineSolid;
    int lineWidth = 4;
    std::string layer = "0";
};

class Placer {
public:
    Placer(const Collector& c, std::map<std::string, int>& notShown) : c_(c), notShown_(notShown) {}
    std::vector<Placed> out;

    void place(const std::vector<Entity>& entities, const Affine& t, const Resolved* byBlock, int depth)
    {
        for (const Entity& e : entities) {
            if (out.size() >= MaxShapes) {
                ++notShown_["object past the most this program opens"];
                continue;
            }
            const Resolved r = resolve(e.style, byBlock);
            if (e.kind == Kind::Insert) {
                const auto it = c_.blocks.find(e.block);
                if (it == c_.blocks.end()) {
                    ++notShown_["INSERT of a block the file does not hold"];
                    continue;
                }
                if (depth >= MaxBlockDepth) {
                    ++notShown_["INSERT nested too deep"];
                    continue;
                }
                for (const auto& [what, n] : it->second.notShown)
                    notShown_[what] += n;
                const Affine inner =
                    Affine::translate(-it->second.base.x, -it->second.base.y).then(e.place).then(t);
                place(it->second.entities, inner, &r, depth + 1);
                continue;
            }
            Placed p;
            p.e = transformed(e, t);
            p.color = r.color;
            p.lineStyle = r.lineStyle;
            p.lineWidth = r.lineWidth;
            p.layer = r.layer;
            out.push_back(std::move(p));
        }
    }

private:
    Resolved resolve(const Style& s, const Resolved* byBlock) const
    {
        Resolved r;
        // Layer "0" inside a block takes the layer of the insert.
        r.layer = (s.layer == "0" && byBlock) ? byBlock->layer : s.layer;
        const auto layerIt = c_.layers.find(r.layer);
        const LayerStyle layer = layerIt == c_.layers.end() ? LayerStyle{} : layerIt->second;
        if (s.color24 != -1)
            r.color = fromTrueColor(s.color24);
        else if (s.color == 0 && byBlock)
            r.color = byBlock->color;
        else if (s.color == 256 || s.color == 0)
            r.color = layer.color;
        else
            r.color = indexColor(s.color);
        std::string lt = s.linetype;
        std::transform(lt.begin(), lt.end(), lt.begin(), [](unsigned char ch) { return std::toupper(ch); });
        const int style = styleOfLinetype(lt);
        r.lineStyle = style >= 0 ? style : (lt == "BYBLOCK" && byBlock) ? byBlock->lineStyle : layer.style;
        if (s.lineweight >= 0)
            r.lineWidth = widthOfLineweight(s.lineweight);
        else if (s.lineweight == -2 && byBlock)
            r.lineWidth = byBlock->lineWidth;
        else
            r.lineWidth = layer.width;
        return r;
    }

    static Entity transformed(const Entity& e, const Affine& t)
    {
        Entity o = e;
        for (P& p : o.pts)
            p = t(p);
        for (auto& loop : o.loops)
            for (P& p : loop)
                p = t(p);
        if (e.kind == Kind::Conic) {
            o.c = t(e.c);
            o.u = t.vector(e.u);
            o.v = t.vector(e.v);
        }
        if (e.kind == Kind::Text) {
            // The text's upward direction tells its height and turn after the insert.
            const double r = e.angle * Pi / 180;
            const P up = t.vector({-std::sin(r), std::cos(r)});
            const P along = t.vector({std::cos(r), std::sin(r)});
            o.height = e.height * std::hypot(up.x, up.y);
            o.angle = std::atan2(along.y, along.x) * 180 / Pi;
        }
        if (e.kind == Kind::Hatch) {
            for (HatchFamily& f : o.families) {
                const double r = f.angle * Pi / 180;
                const P dir = t.vector({std::cos(r), std::sin(r)});
                f.angle = std::atan2(dir.y, dir.x) * 180 / Pi;
                f.base = t(f.base);
                f.offset = t.vector(f.offset);
                const double stretch = std::hypot(dir.x, dir.y);
                for (double& dash : f.dashes)
                    dash *= stretch;
            }
        }
        return o;
    }

    const Collector& c_;
    std::map<std::string, int>& notShown_;
};

// ----- shapes of the page -----

struct Box {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void take(P p)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

Box extentOf(const std::vector<Placed>& shapes)
{
    Box box;
    for (const Placed& s : shapes) {
        const Entity& e = s.e;
        switch (e.kind) {
        case Kind::Conic:
            for (P p : conicPoints(e, 36))
                box.take(p);
            break;
        case Kind::Hatch:
            for (const auto& loop : e.loops)
                for (P p : loop)
                    box.take(p);
            break;
        case Kind::Text: {
            box.take(e.pts[0]);
            // About the text's length along its direction.
            const double len = 0.6 * e.height / CapHeightPerEm * static_cast<double>(e.text.size());
            const double r = e.angle * Pi / 180;
            const double dir = e.hAlign == 0 ? 1 : e.hAlign == 2 ? -1 : 0.5;
            box.take({e.pts[0].x + dir * len * std::cos(r), e.pts[0].y + dir * len * std::sin(r)});
            break;
        }
        default:
            for (P p : e.pts)
                box.take(p);
        }
    }
    return box;
}

bool near(P a, P b, double tol) { return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol; }

// Whether an outline runs along a hatch's one boundary (our writer draws each filled
// shape as its hatch, then its outline).
bool outlines(const Placed& outline, const Placed& hatch, double tol)
{
    const Entity& o = outline.e;
    const Entity& h = hatch.e;
    if (h.kind != Kind::Hatch || h.loops.size() != 1)
        return false;
    const std::vector<P>& loop = h.loops.front();
    if (o.kind == Kind::Path && o.closed && !o.filled) {
        if (o.pts.size() != loop.size())
            return false;
        for (size_t i = 0; i < loop.size(); ++i)
            if (!near(o.pts[i], loop[i], tol))
                return false;
        return true;
    }
    if (o.kind == Kind::Conic && std::abs(o.t2 - o.t1 - 2 * Pi) < 1e-9 && loop.size() >= 16) {
        // Every boundary point on the ellipse: (p - c) in the axes u, v has length 1.
        const double det = o.u.x * o.v.y - o.v.x * o.u.y;
        if (std::abs(det) < 1e-18)
            return false;
        const double size = std::max(std::hypot(o.u.x, o.u.y), std::hypot(o.v.x, o.v.y));
        for (P p : loop) {
            const double dx = p.x - o.c.x, dy = p.y - o.c.y;
            const double cs = (dx * o.v.y - dy * o.v.x) / det, sn = (o.u.x * dy - o.u.y * dx) / det;
            if (std::abs(std::hypot(cs, sn) - 1) * size > tol)
                return false;
        }
        return true;
    }
    return false;
}

bool sameBoundary(const Placed& a, const Placed& b, double tol)
{
    if (a.e.kind != Kind::Hatch || b.e.kind != Kind::Hatch || a.e.loops.size() != b.e.loops.size())
        return false;
    for (size_t k = 0; k < a.e.loops.size(); ++k) {
        if (a.e.loops[k].size() != b.e.loops[k].size())
            return false;
        for (size_t i = 0; i < a.e.loops[k].size(); ++i)
            if (!near(a.e.loops[k][i], b.e.loops[k][i], tol))
                return false;
    }
    return true;
}

// A solid hatch under a pattern hatch of the same boundary is the pattern's background;
// a hatch right under its outline fills that outline.
std::vector<Placed> merged(std::vector<Placed> in, double tol)
{
    std::vector<Placed> out;
    for (size_t i = 0; i < in.size(); ++i) {
        Placed cur = std::move(in[i]);
        if (cur.e.kind == Kind::Hatch && cur.e.solid && i + 1 < in.size() && in[i + 1].e.kind == Kind::Hatch
            && !in[i + 1].e.solid && sameBoundary(cur, in[i + 1], tol)) {
            in[i + 1].background = cur.color;
            continue;
        }
        if (!out.empty() && out.back().e.kind == Kind::Hatch && outlines(cur, out.back(), tol)) {
            Placed hatch = std::move(out.back());
            out.pop_back();
            cur.hasFill = true;
            cur.fillColor = hatch.color;
            cur.background = hatch.background;
            cur.fill = std::move(hatch.e);
            // The layer the filled shape was written on is that of its fill.
            cur.layer = hatch.layer;
        }
        out.push_back(std::move(cur));
    }
    return out;
}

// The pieces of a hatch's pattern lines inside its boundary (even-odd, so islands
// stay open), in drawing coordinates; false when there would be more than the most.
bool patternPieces(const Entity& h, std::vector<std::pair<P, P>>& pieces)
{
    Box box;
    for (const auto& loop : h.loops)
        for (P p : loop)
            box.take(p);
    if (!box.any)
        return true;
    for (const HatchFamily& f : h.families) {
        const double r = f.angle * Pi / 180;
        const P dir{std::cos(r), std::sin(r)};
        const P normal{-dir.y, dir.x};
        const double spacing = f.offset.x * normal.x + f.offset.y * normal.y;
        if (!(std::abs(spacing) > 1e-9))
            continue;
        const double shift = f.offset.x * dir.x + f.offset.y * dir.y;
        // The families' lines that cross the boundary's box.
        double lo = 1e300, hi = -1e300;
        for (P corner : {P{box.minX, box.minY}, P{box.maxX, box.minY}, P{box.minX, box.maxY}, P{box.maxX, box.maxY}}) {
            const double d = ((corner.x - f.base.x) * normal.x + (corner.y - f.base.y) * normal.y) / spacing;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        if (hi - lo > static_cast<double>(MaxPatternPieces))
            return false;
        double period = 0;
        for (double d : f.dashes)
            period += std::abs(d);
        for (long k = static_cast<long>(std::floor(lo)); k <= static_cast<long>(std::ceil(hi)); ++k) {
            const P origin{f.base.x + k * f.offset.x, f.base.y + k * f.offset.y};
            // Where the line crosses the boundary, as distances along it from origin.
            std::vector<double> cuts;
            for (const auto& loop : h.loops)
                for (size_t i = 0; i < loop.size(); ++i) {
                    const P a = loop[i], b = loop[(i + 1) % loop.size()];
                    const double da = (a.x - origin.x) * normal.x + (a.y - origin.y) * normal.y;
                    const double db = (b.x - origin.x) * normal.x + (b.y - origin.y) * normal.y;
                    if ((da < 0) == (db < 0))
                        continue;
                    const double s = da / (da - db);
                    const P x{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
                    cuts.push_back((x.x - origin.x) * dir.x + (x.y - origin.y) * dir.y);
                }
            std::sort(cuts.begin(), cuts.end());
            const double phase = k * shift;   // the dashes of line k start here along it
            for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
                const double from = cuts[i], to = cuts[i + 1];
                const auto piece = [&](double s0, double s1) {
                    pieces.push_back({{origin.x + dir.x * s0, origin.y + dir.y * s0},
                                      {origin.x + dir.x * s1, origin.y + dir.y * s1}});
                };
                if (f.dashes.empty() || period <= 0) {
                    piece(from, to);
                } else {
                    double s = phase + std::floor((from - phase) / period) * period;
                    while (s < to) {
                        for (double d : f.dashes) {
                            const double len = std::abs(d);
                            if (d >= 0) {
                                const double a = std::max(s, from), b = std::min(s + len, to);
                                if (d == 0 ? (s >= from && s <= to) : a < b)
                                    piece(d == 0 ? s : a, d == 0 ? s : b);
                            }
                            s += len;
                            if (pieces.size() > MaxPatternPieces)
                                return false;
                        }
                    }
                }
                if (pieces.size() > MaxPatternPieces)
                    return false;
            }
        }
    }
    return true;
}

// ----- making the objects -----

class Maker {
public:
    Maker(Drawing& d, const DxfImportOptions& options, std::map<std::string, int>& notShown, double scale, P origin,
          double pageY)
        : d_(d), options_(options), notShown_(notShown), scale_(scale), origin_(origin), pageY_(pageY)
    {
    }

    void make(const Placed& s)
    {
        const Entity& e = s.e;
        switch (e.kind) {
        case Kind::Line: {
            const Point a = unit(e.pts[0]), b = unit(e.pts[1]);
            d_.addObject(ObjectType::Line, a.x, a.y, b.x, b.y);
            styleLine(*d_.current(), s);
            return;
        }
        case Kind::Path: {
            std::vector<Point> pts;
            for (P p : e.pts)
                pts.push_back(unit(p));
            if (e.closed && s.hasFill && isRectangle(pts)) {
                rectangle(pts, s);
                return;
            }
            if (e.closed && !s.hasFill && !e.filled && isRectangle(pts)) {
                rectangle(pts, s);
                return;
            }
            polygon(pts, e.closed, s);
            return;
        }
        case Kind::Conic: conic(s); return;
        case Kind::Point: {
            const Point c = unit(e.pts[0]);
            const int r = std::max(1, static_cast<int>(std::lround(PointInches * UnitsPerInch / 2)));
            d_.addObject(ObjectType::Ellipse, c.x - r, c.y - r, c.x + r, c.y + r);
            Object& o = *d_.current();
            o.setFillStyle(FillFilled);
            o.fillColor = s.color;
            styleLine(o, s);
            o.lineWidth = 0;
            return;
        }
        case Kind::Text: text(s); return;
        case Kind::Hatch: hatch(s); return;
        case Kind::Insert: return;
        }
    }

private:
    Point unit(P p) const
    {
        const double ux = (p.x - origin_.x) * scale_ * UnitsPerInch;
        const double uy = pageY_ - (p.y - origin_.y) * scale_ * UnitsPerInch;
        const auto clampUnit = [](double v) {
            const double limit = MaxFileCoordinate;
            if (!std::isfinite(v))
                return std::int32_t(0);
            return static_cast<std::int32_t>(std::lround(std::clamp(v, -limit, limit)));
        };
        return {clampUnit(ux), clampUnit(uy)};
    }

    static bool isRectangle(const std::vector<Point>& pts)
    {
        if (pts.size() != 4)
            return false;
        for (size_t i = 0; i < 4; ++i) {
            const Point a = pts[i], b = pts[(i + 1) % 4];
            if (a.x != b.x && a.y != b.y)
                return false;
            if (a == b)
                return false;
        }
        return true;
    }

    void tag(Object& o, const Placed& s)
    {
        if (!s.layer.empty() && s.layer != "0")
            o.setAttribute("groupname", s.layer);
    }

    void styleLine(Object& o, const Placed& s)
    {
        o.lineColor = s.color;
        o.lineStyle = s.lineStyle;
        o.lineWidth = s.lineWidth;
        tag(o, s);
    }

    // The fill of a closed shape: its own (SOLID), or the hatch merged into it.
    void applyFill(Object& o, const Placed& s)
    {
        if (s.e.filled) {
            o.setFillStyle(FillFilled);
            o.fillColor = s.color;
            return;
        }
        o.setFillStyle(FillHollow);
        if (!s.hasFill)
            return;
        if (s.fill.solid) {
            o.setFillStyle(FillFilled);
            o.fillColor = s.fillColor;
            return;
        }
        if (ourPattern(o, s.fill.pattern, s.background))
            return;
        if (s.background != White) {
            o.setFillStyle(FillFilled);
            o.fillColor = s.background;
        }
        foreignPattern_ = &s.fill;
        foreignColor_ = s.fillColor;
    }

    bool ourPattern(Object& o, const std::string& pattern, Rgb background)
    {
        return options_.fillOf && !pattern.empty() && options_.fillOf(pattern, background, o);
    }

    void rectangle(const std::vector<Point>& pts, const Placed& s)
    {
        int x1 = pts[0].x, x2 = pts[0].x, y1 = pts[0].y, y2 = pts[0].y;
        for (Point p : pts) {
            x1 = std::min(x1, p.x);
            x2 = std::max(x2, p.x);
            y1 = std::min(y1, p.y);
            y2 = std::max(y2, p.y);
        }
        d_.addObject(ObjectType::Rectangle, x1, y1, x2, y2);
        finishClosed(s);
    }

    void polygon(const std::vector<Point>& pts, bool closed, const Placed& s)
    {
        if (pts.size() < 2)
            return;
        d_.addObject(closed ? ObjectType::Polygon : ObjectType::Polyline, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        d_.setObjectPoints(pts);
        if (closed)
            finishClosed(s);
        else
            styleLine(*d_.current(), s);
    }

    void finishClosed(const Placed& s)
    {
        Object& o = *d_.current();
        styleLine(o, s);
        foreignPattern_ = nullptr;
        applyFill(o, s);
        if (s.e.filled)
            o.lineStyle = LineNone;
        if (foreignPattern_)
            addPatternLines(*foreignPattern_, foreignColor_, s);
    }

    void conic(const Placed& s)
    {
        const Entity& e = s.e;
        const bool full = std::abs(e.t2 - e.t1 - 2 * Pi) < 1e-9;
        const double lu = std::hypot(e.u.x, e.u.y), lv = std::hypot(e.v.x, e.v.y);
        const double dot = e.u.x * e.v.x + e.u.y * e.v.y;
        const bool perpendicular = std::abs(dot) <= 1e-9 * std::max(1.0, lu * lv);
        const bool axisAligned = perpendicular && (std::abs(e.u.x) < 1e-9 * lu || std::abs(e.u.y) < 1e-9 * lu);
        if (full && axisAligned) {
            const double rx = std::abs(e.u.x) + std::abs(e.v.x), ry = std::abs(e.u.y) + std::abs(e.v.y);
            const Point a = unit({e.c.x - rx, e.c.y + ry}), b = unit({e.c.x + rx, e.c.y - ry});
            d_.addObject(ObjectType::Ellipse, a.x, a.y, b.x, b.y);
            finishClosed(s);
            return;
        }
        std::vector<P> pts = conicPoints(e);
        if (!full && perpendicular && std::abs(lu - lv) <= 1e-9 * std::max(1.0, lu)) {
            // An arc of a circle: its ends and the point halfway along.
            const double tm = (e.t1 + e.t2) / 2;
            const P m{e.c.x + e.u.x * std::cos(tm) + e.v.x * std::sin(tm), e.c.y + e.u.y * std::cos(tm) + e.v.y * std::sin(tm)};
            const Point a = unit(pts.front()), mid = unit(m), b = unit(pts.back());
            d_.addObject(ObjectType::Arc, mid.x, mid.y, mid.x, mid.y);
            d_.setObjectPoints({a, mid, b});
            styleLine(*d_.current(), s);
            return;
        }
        std::vector<Point> units;
        for (P p : pts)
            units.push_back(unit(p));
        polygon(units, full, s);
    }

    void text(const Placed& s)
    {
        const Entity& e = s.e;
        const std::string& shown = e.text;
        if (shown.empty() || !(e.height > 0) || !std::isfinite(e.height))
            return;
        const Point p = unit(e.pts[0]);
        d_.addObject(ObjectType::Text, p.x, p.y, p.x, p.y);
        Object& o = *d_.current();
        o.text = shown;
        o.hAlign = e.hAlign;
        o.vAlign = e.vAlign;
        o.angle = std::isfinite(e.angle) ? e.angle : 0;
        o.underline = e.underline;
        o.strikethrough = e.strikethrough;
        o.setTextHeight(-std::clamp(e.height / CapHeightPerEm * scale_ * UnitsPerInch, 1.0, double(MaxFileCoordinate)));
        o.textColor = s.color;
        tag(o, s);
    }

    void hatch(const Placed& s)
    {
        const Entity& e = s.e;
        // Several loops are one polygon whose rings are joined at their first points,
        // so that islands stay open (the renderer fills even-odd).
        std::vector<Point> pts;
        for (const auto& loop : e.loops) {
            const size_t start = pts.size();
            for (P p : loop)
                pts.push_back(unit(p));
            if (e.loops.size() > 1)
                pts.push_back(pts[start]);
        }
        if (pts.size() < 3)
            return;
        if (e.solid) {
            d_.addObject(ObjectType::Polygon, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
            d_.setObjectPoints(pts);
            Object& o = *d_.current();
            o.setFillStyle(FillFilled);
            o.fillColor = s.color;
            o.lineStyle = LineNone;
            tag(o, s);
            return;
        }
        d_.addObject(ObjectType::Polygon, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        d_.setObjectPoints(pts);
        Object& o = *d_.current();
        o.lineStyle = LineNone;
        tag(o, s);
        if (ourPattern(o, e.pattern, s.background))
            return;
        if (s.background != White) {
            o.setFillStyle(FillFilled);
            o.fillColor = s.background;
        } else {
            o.setFillStyle(FillHollow);
        }
        addPatternLines(e, s.color, s);
    }

    // A foreign pattern: its lines inside the boundary, grouped with the shape below
    // them so that the hatch is one object.
    void addPatternLines(const Entity& hatch, Rgb color, const Placed& s)
    {
        if (hatch.families.empty()) {
            ++notShown_["HATCH pattern without its lines (" + hatch.pattern + ")"];
            return;
        }
        std::vector<std::pair<P, P>> pieces;
        if (!patternPieces(hatch, pieces)) {
            ++notShown_["HATCH pattern too fine to draw (" + hatch.pattern + ")"];
            return;
        }
        const int baseId = d_.currentId();
        Object group;
        group.type = ObjectType::Group;
        group.lineStyle = LineNone;
        int next = d_.nextId() + 1;
        if (const Object* base = d_.current()) {
            Object copy = *base;
            copy.id = next++;
            group.children.push_back(std::move(copy));
        }
        for (const auto& [a, b] : pieces) {
            const Point pa = unit(a), pb = unit(b);
            Object line;
            line.id = next++;
            line.type = ObjectType::Line;
            line.points = {pa, pb};
            line.bounds = Rect{pa.x, pa.y, pb.x, pb.y}.normalized();
            line.frame = line.bounds;
            line.lineColor = color;
            line.lineStyle = LineSolid;
            line.lineWidth = 0;
            group.children.push_back(std::move(line));
        }
        if (group.children.size() <= 1)
            return;
        Rect box = group.children.front().bounds;
        for (const Object& c : group.children)
            box = box.united(c.bounds);
        group.bounds = box;
        group.frame = box;
        tag(group, s);
        d_.setCurrent(baseId);
        d_.deleteCurrent();
        group.id = d_.nextId();
        d_.appendLoaded(std::move(group));
    }

    Drawing& d_;
    const DxfImportOptions& options_;
    std::map<std::string, int>& notShown_;
    double scale_;
    P origin_;
    double pageY_;
    const Entity* foreignPattern_ = nullptr;
    Rgb foreignColor_ = 0;
};

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

std::string DxfImportReport::summary() const
{
    std::vector<std::pair<std::string, int>> items(notShown.begin(), notShown.end());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [what, n] : items)
        out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    return out;
}

bool loadDxfFile(Drawing& drawing, const std::string& path, std::string* error, const DxfImportOptions& options,
                 DxfImportReport* report)
{
    const std::string fsPath = toFsPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fsPath, ec)) {
        setError(error, "cannot open " + path);
        return false;
    }
    std::string damage;
    if (!dxfCountsFitFile(fsPath, &damage)) {
        setError(error, path + " is damaged: " + damage);
        return false;
    }
    Collector collected;
    DL_Dxf dxf;
    bool ok = false;
    try {
        ok = dxf.in(fsPath, &collected);
    } catch (const std::exception&) {
        ok = false;
    }
    collected.finish();
    if (!ok || !collected.sawSomething) {
        setError(error, path + " is not a DXF file");
        return false;
    }

    std::map<std::string, int> notShown = collected.notShown;
    Placer placer(collected, notShown);
    placer.place(collected.model, Affine{}, nullptr, 0);
    const Box drawn = extentOf(placer.out);

    // The page: the limits where they hold what is drawn (a shape hanging a little over
    // the edge is kept), else the limits and what is drawn together, and what is drawn
    // alone when it lies far from the limits (a survey in state-plane coordinates).
    P lo = collected.limMin, hi = collected.limMax;
    const double lw = hi.x - lo.x, lh = hi.y - lo.y;
    bool useLimits = collected.limitsGiven && lw > 0 && lh > 0;
    if (drawn.any) {
        const double slackX = useLimits ? lw * 0.02 : 0, slackY = useLimits ? lh * 0.02 : 0;
        const bool inside = useLimits && drawn.minX >= lo.x - slackX && drawn.maxX <= hi.x + slackX
                            && drawn.minY >= lo.y - slackY && drawn.maxY <= hi.y + slackY;
        const double cx = (drawn.minX + drawn.maxX) / 2, cy = (drawn.minY + drawn.maxY) / 2;
        const bool nearby = useLimits && cx >= lo.x && cx <= hi.x && cy >= lo.y && cy <= hi.y
                            && drawn.maxX - drawn.minX <= 4 * lw && drawn.maxY - drawn.minY <= 4 * lh;
        if (!inside) {
            if (nearby) {
                lo = {std::min(lo.x, drawn.minX), std::min(lo.y, drawn.minY)};
                hi = {std::max(hi.x, drawn.maxX), std::max(hi.y, drawn.maxY)};
            } else {
                lo = {drawn.minX, drawn.minY};
                hi = {drawn.maxX, drawn.maxY};
            }
            // A drawing of one straight line has no height: give it a little.
            const double pad = std::max(hi.x - lo.x, hi.y - lo.y) * 0.01;
            if (hi.x - lo.x <= 0) {
                lo.x -= pad;
                hi.x += pad;
            }
            if (hi.y - lo.y <= 0) {
                lo.y -= pad;
                hi.y += pad;
            }
            useLimits = hi.x > lo.x && hi.y > lo.y;
        }
    }

    Drawing loaded = drawing;
    loaded.clear();
    double scale = collected.scale;
    if (useLimits) {
        // A page larger than the canvas holds is drawn smaller.
        const double most = std::max(hi.x - lo.x, hi.y - lo.y) * scale * UnitsPerInch;
        if (most > MaxFileCoordinate / 2.0)
            scale *= MaxFileCoordinate / 2.0 / most;
        const auto w = static_cast<std::int32_t>(std::lround((hi.x - lo.x) * scale * UnitsPerInch));
        const auto h = static_cast<std::int32_t>(std::lround((hi.y - lo.y) * scale * UnitsPerInch));
        if (w > 0 && h > 0)
            loaded.setPageExtent(w, h);
        else
            lo = {0, 0};
    } else {
        lo = {0, 0};
    }
    loaded.setWorld(0, 0, loaded.pageExtentX(), loaded.pageExtentY());

    // Shapes within this of each other (in drawing units) are the same: half a unit of
    // the page.
    const double tol = 0.5 / (scale * UnitsPerInch);
    const std::vector<Placed> shapes = merged(std::move(placer.out), tol);
    Maker maker(loaded, options, notShown, scale, lo, loaded.pageExtentY());
    for (const Placed& s : shapes)
        maker.make(s);
    loaded.deselectAll();

    if (report)
        report->notShown = std::move(notShown);
    drawing = std::move(loaded);
    return true;
}

} // namespace corvalis::canvas
