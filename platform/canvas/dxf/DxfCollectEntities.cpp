// The entities of a DXF file as the collector keeps them: lines, arcs, circles,
// ellipses, solids and faces, texts, attributes and attribute definitions, MTEXT, block
// inserts, dimensions, leaders and hatches.
#include "platform/canvas/dxf/DxfCollecting.h"
#include "platform/canvas/dxf/DxfHatch.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cmath>

#include "base/Runtime.h"

namespace corvalis::canvas::dxf {

namespace {

// The most copies one INSERT's array may place.
constexpr long MaxArrayCopies = 10000;

} // namespace

void Collector::addPoint(const DL_PointData& d)
{
    // A point's place is in world coordinates whatever its extrusion.
    Entity e = start(Kind::Point);
    rewrittenAs("POINT", inPaper_);
    e.pts = {{d.x, d.y}};
    keep(std::move(e));
}

void Collector::addLine(const DL_LineData& d)
{
    Entity e = start(Kind::Line);
    e.pts = {{d.x1, d.y1}, {d.x2, d.y2}};
    keep(std::move(e));
}

void Collector::addArc(const DL_ArcData& d)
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

void Collector::addCircle(const DL_CircleData& d)
{
    Entity e = start(Kind::Conic);
    e.c = {d.cx, d.cy};
    e.u = {d.radius, 0};
    e.v = {0, d.radius};
    keepOnPlane(std::move(e), d.cz);
}

void Collector::addEllipse(const DL_EllipseData& d)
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

void Collector::addSolid(const DL_SolidData& d)
{
    addQuad(d, true, true);
    rewrittenAs("SOLID", inPaper_);
}

void Collector::addTrace(const DL_TraceData& d)
{
    addQuad(d, true, true);
    rewrittenAs("SOLID", inPaper_);
}

void Collector::add3dFace(const DL_3dFaceData& d)
{
    addQuad(d, false, false);
    rewrittenAs("3DFACE", inPaper_);
}

void Collector::addMText(const DL_MTextData& d)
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

void Collector::addInsert(const DL_InsertData& d)
{
    flushPolyline();
    rewrittenAs("INSERT", getAttributes().isInPaperSpace());
    if (blockName_.empty())
        inserts.insert(doneOrdinal_);
    insertStyle_ = start(Kind::Insert).style;
    attributesOf_ = true;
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

void Collector::addLeader(const DL_LeaderData&)
{
    flushPolyline();
    leader_ = start(Kind::Path);
    rewrittenAs("LEADER", inPaper_);
    leaderOpen_ = true;
}

void Collector::addLeaderVertex(const DL_LeaderVertexData& d)
{
    if (leaderOpen_)
        leader_.pts.push_back({d.x, d.y});
}

void Collector::addHatch(const DL_HatchData&)
{
    // Read from its own groups: dxflib takes the seed points after group 98 for
    // vertices of the last boundary.
    Entity e = start(Kind::Hatch);
    HatchRead h = readHatch(doneGroups_);
    e.solid = h.solid;
    e.pattern = h.pattern;
    e.loops = filledRings(h);
    e.families = std::move(h.families);
    if (e.loops.empty()) {
        count("HATCH without a boundary");
        return;
    }
    keepOnPlane(std::move(e), ownNumber(30, 0));
}

template <class Quad>
void Collector::addQuad(const Quad& d, bool solidOrder, bool filled)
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

void Collector::keepText(const DL_TextData* d, Entity e, bool attribute, const std::string& raw)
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

void Collector::keepText(const DL_TextData& d, bool attribute)
{
    // An attribute flagged invisible (70 bit 1) is the block's data, not drawn.
    if (attribute && (ownInt(70, 0) & 1)) {
        rewrittenAs("hidden ATTRIB", getAttributes().isInPaperSpace());
        return;
    }
    Entity e = start(Kind::Text);
    // An attribute belongs to the insert it follows: on layer 0 it takes the insert's
    // layer (hidden with it) and colour, as the block's own contents do.
    if (attribute && attributesOf_) {
        e.ofInsert = true;
        e.insertStyle = insertStyle_;
    }
    keepText(&d, std::move(e), attribute, d.text);
}

void Collector::keepAttdef()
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
    e.undrawable = undrawableCoordinate();
    sawSomething = true;
    inPaper_ = paper;
    if (!inBlock)
        rewrittenAs("ATTDEF", paper, doneOrdinal_);
    keepText(nullptr, std::move(e), true, ownText(inBlock ? 1 : 2));
}

void Collector::keepDimension()
{
    // A dimension is drawn by its own anonymous block.
    if (doneDimBlock_.empty()) {
        count("DIMENSION");
        return;
    }
    // Its parts are one object, as an insert's are: it is selected, moved, copied and
    // deleted as one dimension.
    if (blockName_.empty())
        inserts.insert(doneOrdinal_);
    Entity e = start(Kind::Insert);
    e.block = doneDimBlock_;
    rewrittenAs("DIMENSION", inPaper_);
    keep(std::move(e));
}

void Collector::flushLeader()
{
    if (!leaderOpen_)
        return;
    leaderOpen_ = false;
    if (leader_.pts.size() >= 2)
        keep(std::move(leader_));
    leader_ = Entity{};
}

} // namespace corvalis::canvas::dxf
