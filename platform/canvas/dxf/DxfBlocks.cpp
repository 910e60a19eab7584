// Placing what a DXF file holds: the blocks expanded at their inserts (nested ones too,
// each no deeper than the most), the styles of each shape resolved (by layer, by block,
// its own), and a hatch merged with the outline drawn right over it.
#include "platform/canvas/dxf/DxfPlacing.h"
#include "platform/canvas/dxf/DxfStyles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace corvalis::canvas::dxf {

namespace {

// Blocks inside blocks are followed this deep.
constexpr int MaxBlockDepth = 16;
// The most shapes a file may turn into, counting every copy of every block.
constexpr size_t MaxShapes = 400000;

} // namespace

void Placer::place(const std::vector<Entity>& entities, const Affine& t, const Resolved* byBlock, int depth)
{
    for (const Entity& e : entities) {
        if (out.size() >= MaxShapes) {
            ++notShown_["object past the most this program opens"];
            continue;
        }
        // An attribute stands for its insert as a block's contents do: layer 0 and
        // BYBLOCK take the insert's, and an insert on a frozen layer hides it.
        Resolved owner;
        if (e.ofInsert) {
            owner = resolve(e.insertStyle, byBlock);
            owner.frozenInsert = byBlock ? byBlock->frozenInsert : std::string();
            if (owner.frozenInsert.empty() && frozen(owner.layer))
                owner.frozenInsert = owner.layer;
        }
        const Resolved* outer = e.ofInsert ? &owner : byBlock;
        Resolved r = resolve(e.style, outer);
        // What a block holds belongs to the insert of model space it came with; a
        // frozen insert's layer hides all of it.
        r.source = byBlock ? byBlock->source : e.source;
        r.frozenInsert = outer ? outer->frozenInsert : std::string();
        if (e.kind == Kind::Insert && r.frozenInsert.empty() && frozen(r.layer))
            r.frozenInsert = r.layer;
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
            // A block that contains itself (no CAD program writes one) is not
            // expanded again: a 35 KB file of such blocks became 400,000 shapes.
            if (std::find(open_.begin(), open_.end(), e.block) != open_.end()) {
                ++notShown_["INSERT of a block inside itself"];
                continue;
            }
            for (const auto& [what, n] : it->second.notShown)
                notShown_[what] += n;
            const Affine inner =
                Affine::translate(-it->second.base.x, -it->second.base.y).then(e.place).then(t);
            open_.push_back(e.block);
            place(it->second.entities, inner, &r, depth + 1);
            open_.pop_back();
            continue;
        }
        Placed p;
        p.e = transformed(e, t);
        p.color = r.color;
        p.lineStyle = r.lineStyle;
        p.lineWidth = r.lineWidth;
        p.layer = r.layer;
        p.frozenInsert = r.frozenInsert;
        if (r.source >= 0)
            p.sources = {r.source};
        p.own = byBlock == nullptr;
        out.push_back(std::move(p));
    }
}

bool Placer::frozen(const std::string& layer) const
{
    for (const Layer& l : c_.layerTable)
        if (l.name == layer)
            return l.frozen;
    return false;
}

Resolved Placer::resolve(const Style& s, const Resolved* byBlock) const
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

namespace {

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

} // namespace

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
            in[i + 1].sources.insert(in[i + 1].sources.end(), cur.sources.begin(), cur.sources.end());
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
            cur.sources.insert(cur.sources.end(), hatch.sources.begin(), hatch.sources.end());
        }
        out.push_back(std::move(cur));
    }
    return out;
}

} // namespace corvalis::canvas::dxf
