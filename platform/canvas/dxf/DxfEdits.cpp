// Telling what an edit did to an object made of a CAD file's entities (DxfEdits.h): its
// key points then and now set side by side, and the move that takes the one to the
// other found, if there is one.
#include "platform/canvas/dxf/DxfEdits.h"

#include "platform/canvas/Dump.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <optional>

namespace corvalis::canvas::dxf {

namespace {

// Points rounded to whole units once, or twice (turned, then placed), stand within
// this of where a move takes them.
constexpr double Tolerance = 1.5;

std::size_t mixed(std::size_t h, std::size_t v)
{
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

bool outlined(const Object& o)
{
    return o.type != ObjectType::Text && o.type != ObjectType::Group && o.type != ObjectType::Picture
           && o.lineStyle != LineNone;
}

bool filled(const Object& o)
{
    return (o.type == ObjectType::Rectangle || o.type == ObjectType::RoundRect || o.type == ObjectType::Ellipse
            || o.type == ObjectType::Polygon)
           && o.fillStyle == FillFilled;
}

void take(std::vector<double>& out, double x, double y)
{
    out.push_back(x);
    out.push_back(y);
}

bool boxed(const Object& o)
{
    return o.type == ObjectType::Rectangle || o.type == ObjectType::RoundRect || o.type == ObjectType::Ellipse
           || o.type == ObjectType::Picture;
}

void shapeInto(const Object& o, std::vector<double>& out, bool member = false)
{
    const Rect b = o.bounds.normalized();
    if (member && boxed(o)) {
        // In a group its middle: its corners trade places when the group turns or
        // mirrors (its size is in its style print).
        take(out, (double(b.x1) + b.x2) / 2, (double(b.y1) + b.y2) / 2);
        return;
    }
    switch (o.type) {
    case ObjectType::Line:
    case ObjectType::Polyline:
    case ObjectType::Polygon:
    case ObjectType::Arc:
        for (const Point& p : o.placedPoints())
            take(out, p.x, p.y);
        return;
    case ObjectType::Text: {
        const Point a = o.textAnchor();
        const double r = o.angle * Pi / 180, h = std::abs(o.textHeight);
        const double along = o.drawnWidthFactor() < 0 ? -h : h;
        take(out, a.x, a.y);
        take(out, a.x + along * std::cos(r), a.y - along * std::sin(r));   // y runs down the page
        take(out, a.x - h * std::sin(r), a.y - h * std::cos(r));
        return;
    }
    case ObjectType::Group:
        for (const Object& c : o.children)
            shapeInto(placedMember(o, c), out, true);
        return;
    default:
        take(out, b.x1, b.y1);
        take(out, b.x2, b.y1);
        take(out, b.x2, b.y2);
        take(out, b.x1, b.y2);
        return;
    }
}

using C = std::complex<double>;

struct Fit {
    Affine t;
    bool rigid = true;
    double residual = 0;
};

double residualOf(const Affine& t, const std::vector<double>& a, const std::vector<double>& b)
{
    double worst = 0;
    for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
        const P p = t({a[i], a[i + 1]});
        worst = std::max(worst, std::hypot(p.x - b[i], p.y - b[i + 1]));
    }
    return worst;
}

// The turn (or mirror) and shift that take a onto b most nearly, as a page map; a turn
// close to a quarter turn is one.
Fit rigidFit(const std::vector<double>& a, const std::vector<double>& b, bool mirror)
{
    const std::size_t n = a.size() / 2;
    C ca, cb;
    for (std::size_t i = 0; i < n; ++i) {
        ca += C(a[2 * i], a[2 * i + 1]);
        cb += C(b[2 * i], b[2 * i + 1]);
    }
    ca /= double(n);
    cb /= double(n);
    C sum;
    double reach = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const C pa = C(a[2 * i], a[2 * i + 1]) - ca, pb = C(b[2 * i], b[2 * i + 1]) - cb;
        sum += (mirror ? pa : std::conj(pa)) * pb;
        reach = std::max(reach, std::abs(pa));
    }
    Fit f;
    double turn = std::abs(sum) > 0 ? std::arg(sum) : 0;
    if (reach > 0) {
        const double quarter = std::round(turn / (Pi / 2)) * (Pi / 2);
        if (std::abs(turn - quarter) * reach <= Tolerance / 4)
            turn = quarter;
    }
    // Exact quarter turns: no stray 6e-17 in a cosine.
    const auto exact = [](double v) { return std::abs(v) < 1e-15 ? 0.0 : std::abs(std::abs(v) - 1) < 1e-15 ? std::round(v) : v; };
    const double cs = exact(std::cos(turn)), sn = exact(std::sin(turn));
    f.t = mirror ? Affine{cs, sn, sn, -cs, 0, 0} : Affine{cs, -sn, sn, cs, 0, 0};
    const P moved = f.t({ca.real(), ca.imag()});
    f.t.e = cb.real() - moved.x;
    f.t.f = cb.imag() - moved.y;
    f.residual = residualOf(f.t, a, b);
    return f;
}

// A stretch along the page's axes and a shift (what resizing a bounding box does).
Fit axisFit(const std::vector<double>& a, const std::vector<double>& b)
{
    Fit f;
    f.rigid = false;
    for (int axis = 0; axis < 2; ++axis) {
        double ma = 0, mb = 0;
        const std::size_t n = a.size() / 2;
        for (std::size_t i = 0; i < n; ++i) {
            ma += a[2 * i + axis];
            mb += b[2 * i + axis];
        }
        ma /= double(n);
        mb /= double(n);
        double sab = 0, saa = 0;
        for (std::size_t i = 0; i < n; ++i) {
            sab += (a[2 * i + axis] - ma) * (b[2 * i + axis] - mb);
            saa += (a[2 * i + axis] - ma) * (a[2 * i + axis] - ma);
        }
        const double k = saa > 0 ? sab / saa : 1;
        (axis == 0 ? f.t.a : f.t.d) = k;
        (axis == 0 ? f.t.e : f.t.f) = mb - k * ma;
    }
    f.residual = residualOf(f.t, a, b);
    return f;
}

// The corners of a shape without points, taken from another corner first: a quarter
// turn of a rectangle puts its top-left corner where another was.
std::vector<double> cornersFrom(const std::vector<double>& c, std::size_t first, bool reversed)
{
    std::vector<double> out;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t i = reversed ? (first + 4 - k) % 4 : (first + k) % 4;
        out.push_back(c[2 * i]);
        out.push_back(c[2 * i + 1]);
    }
    return out;
}

std::optional<Fit> bestFit(const std::vector<double>& was, const std::vector<double>& now, bool corners)
{
    if (was.size() != now.size() || was.empty())
        return std::nullopt;
    // A plain shift, to the last bit.
    const double dx = now[0] - was[0], dy = now[1] - was[1];
    bool shift = true;
    for (std::size_t i = 0; i + 1 < was.size() && shift; i += 2)
        shift = now[i] - was[i] == dx && now[i + 1] - was[i + 1] == dy;
    if (shift) {
        Fit f;
        f.t = Affine::translate(dx, dy);
        return f;
    }
    std::optional<Fit> best;
    const auto consider = [&](const Fit& f) {
        if (f.residual <= Tolerance && (!best || f.residual < best->residual - 1e-9))
            best = f;
    };
    // Corners taken in their order are turned; in the other order, mirrored.
    for (std::size_t first = 0; first < (corners ? 4u : 1u); ++first)
        for (bool mirror : {false, true})
            consider(rigidFit(corners ? cornersFrom(was, first, mirror) : was, now, mirror));
    if (!best)
        consider(axisFit(was, now));
    return best;
}

} // namespace

Object placedMember(const Object& group, const Object& member)
{
    Object placed = member;
    placed.bounds = group.place(member.bounds);
    return placed;
}

std::vector<double> shapeOf(const Object& placed)
{
    std::vector<double> out;
    shapeInto(placed, out);
    return out;
}

std::size_t stylePrint(const Object& o)
{
    // Only what the object shows counts: a style it cannot show (a text's line or fill,
    // a line's fill, a group's own colours and styles) is no edit of it.
    std::size_t h = std::hash<int>{}(static_cast<int>(o.type));
    const auto add = [&](std::size_t v) { h = mixed(h, v); };
    const std::hash<std::string> text;
    const bool lines = o.type != ObjectType::Text && o.type != ObjectType::Group && o.type != ObjectType::Picture;
    const bool closed = o.type == ObjectType::Rectangle || o.type == ObjectType::RoundRect
                        || o.type == ObjectType::Ellipse || o.type == ObjectType::Polygon;
    for (int n : o.rings)
        add(std::hash<int>{}(n));
    if (lines) {
        add(std::hash<int>{}(o.lineStyle));
        add(std::hash<int>{}(o.lineWidth));
    }
    if (closed) {
        add(std::hash<int>{}(o.fillStyle));
        if (o.fillStyle == FillPattern) {
            add(text(o.fillPicture.name));
            add(std::hash<const void*>{}(o.fillPicture.bytes.get()));
        }
    }
    if (o.type == ObjectType::Picture) {
        add(text(o.picture.name));
        add(std::hash<const void*>{}(o.picture.bytes.get()));
        add(std::hash<int>{}(o.pictureBackMode * 7 + o.pictureBackColor));
    }
    if (o.type == ObjectType::Text) {
        add(text(o.text));
        add(text(o.fontName));
        add(std::hash<double>{}(o.textHeight));
        add(std::hash<int>{}(o.bold + 2 * o.italic + 4 * o.underline + 8 * o.strikethrough + 16 * o.hAlign
                             + 64 * o.vAlign));
        add(std::hash<double>{}(std::abs(o.drawnWidthFactor())));   // its sign is a mirror: the shape's
    }
    // "Color" repeats a fill's colour (a colour, not a style); "Fill" names the pattern
    // a closed shape prints, and nothing of any other.
    for (const auto& [k, v] : o.attributes)
        if (k != "Color" && (closed || k != "Fill"))
            add(text(k + "=" + v));
    for (const Object& c : o.children) {
        add(stylePrint(c));
        if (boxed(c)) {
            // A member's size, whichever way it is turned (its place is in the shape).
            const std::int64_t w = std::abs(c.bounds.width()), h = std::abs(c.bounds.height());
            add(std::hash<std::int64_t>{}(std::min(w, h) * 4294967296LL + std::max(w, h)));
        }
        // A member's colours as it shows them: a group is recoloured only as a whole.
        add(std::hash<int>{}(outlined(c) ? c.lineColor : -1));
        add(std::hash<int>{}(filled(c) ? c.fillColor : -1));
        add(std::hash<int>{}(c.type == ObjectType::Text ? c.textColor : -1));
    }
    return h;
}

DxfOrigin originOf(const Object& placed, std::vector<int> entities)
{
    DxfOrigin origin;
    origin.entities = std::move(entities);
    origin.print = objectPrint(placed);
    origin.shape = shapeOf(placed);
    origin.style = stylePrint(placed);
    origin.lineColor = placed.lineColor;
    origin.fillColor = placed.fillColor;
    origin.textColor = placed.textColor;
    origin.group = placed.type == ObjectType::Group;
    return origin;
}

Edit editOf(const DxfOrigin& origin, const Object& placed)
{
    Edit edit;
    if (origin.copy == 0 && objectPrint(placed) == origin.print)
        return edit;
    if (stylePrint(placed) != origin.style) {
        // The one restyle its entities can stand beside: a closed outline given a fill.
        Object hollow = placed;
        hollow.fillStyle = FillHollow;
        hollow.setAttribute("Fill", "");
        if (!filled(placed) && placed.fillStyle != FillPattern) {
            edit.kind = Edit::Anew;
            return edit;
        }
        if (stylePrint(hollow) != origin.style) {
            edit.kind = Edit::Anew;
            return edit;
        }
        edit.fillAdded = true;
    }
    edit.lineRecoloured = outlined(placed) && placed.lineColor != origin.lineColor;
    edit.fillRecoloured = !edit.fillAdded && filled(placed) && placed.fillColor != origin.fillColor;
    edit.textRecoloured = placed.type == ObjectType::Text && placed.textColor != origin.textColor;
    const std::optional<Fit> fit = bestFit(origin.shape, shapeOf(placed), boxed(placed));
    if (!fit) {
        edit.kind = Edit::Anew;
        return edit;
    }
    edit.page = fit->t;
    edit.rigid = fit->rigid;
    edit.kind = isIdentity(fit->t) && !edit.recoloured() && !edit.fillAdded && origin.copy == 0 ? Edit::Unchanged
                                                                                                : Edit::Moved;
    return edit;
}

Affine fileMove(const Affine& page, double originX, double originY, double unitsPerFileUnit, double pageY)
{
    const double u = unitsPerFileUnit;
    if (page.a == 1 && page.b == 0 && page.c == 0 && page.d == 1)
        return Affine::translate(page.e / u, -page.f / u);   // y runs up the file
    // The page's y runs down: the file sees the map mirrored about its x axis.
    Affine t{page.a, -page.b, -page.c, page.d, 0, 0};
    const auto toFile = [&](P p) { return P{originX + p.x / u, originY + (pageY - p.y) / u}; };
    const P from{0, 0};
    const P q = toFile(page(from)), r = toFile(from);
    const P turned = t.vector(r);
    t.e = q.x - turned.x;
    t.f = q.y - turned.y;
    return t;
}

} // namespace corvalis::canvas::dxf
