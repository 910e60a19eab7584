// Moving, turning, mirroring and recolouring an entity of a CAD file in its own group
// codes (DxfTransform.h): each record (the entity, its vertices, attributes and end)
// is read group by group, and only the values the change moves are rewritten.
#include "platform/canvas/dxf/DxfTransform.h"

#include "platform/canvas/dxf/DxfRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace corvalis::canvas::dxf {

std::string dxfReal(double v)
{
    if (v == 0)
        v = 0;   // no "-0"
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, ec == std::errc() ? end : buf);
    // A whole number keeps the point that tells a real from an integer.
    if (s.find_first_of(".eEn") == std::string::npos)
        s += ".0";
    return s;
}

bool readDxfReal(std::string_view text, double& v)
{
    text = dxfTrimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(v);
}

const std::vector<std::string_view>& kindsChangedInPlace()
{
    static const std::vector<std::string_view> kinds = {
        "LINE",   "POINT", "CIRCLE", "ARC",    "ELLIPSE", "LWPOLYLINE", "POLYLINE", "VERTEX", "TEXT",   "ATTRIB",
        "ATTDEF", "MTEXT", "INSERT", "SOLID",  "TRACE",   "3DFACE",     "SPLINE",   "LEADER", "HATCH",  "DIMENSION"};
    return kinds;
}

namespace {

using Group = RecordGroup;

// What a rigid change does to a plane: its map there, whether it mirrors, its turn,
// and whether it turns or mirrors at all (a shift leaves every angle as the file
// wrote it, to the last digit).
struct Plane {
    Affine t;
    bool mirror = false;
    double turn = 0;   // radians
    bool turns = false;
};

constexpr double TwoPi = 2 * Pi;

double wrapped(double a, double whole)
{
    a = std::fmod(a, whole);
    return a < 0 ? a + whole : a;
}

// Where a record's own groups end: its XDATA and anything after it are not its own.
std::size_t ownEnd(const std::vector<Group>& r)
{
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].code >= 1000)
            return i;
    return r.size();
}

class Changer {
public:
    Changer(const EntityChange& c, std::vector<Patch>& patches, std::string eol)
        : c_(c), patches_(patches), eol_(std::move(eol))
    {
    }

    std::string cannot;
    // The plane of the polyline whose vertices follow (their own records name none).
    double polylineNormal[3] = {0, 0, 1};

    bool record(const std::vector<Group>& r, std::string_view kind, int polylineFlags);

private:
    // The plane of a record seen from its extrusion (OCS entities), or the world (false:
    // one tilted out of the drawing's plane, which a turn about z would have to turn).
    bool planeOf(const std::vector<Group>& r, bool ocs, Plane& p);
    // A value rewritten only where it changes, so that the file's own text stays.
    void set(const Group& g, double v)
    {
        double was = 0;
        if (!readDxfReal(g.value, was) || was != v)
            patches_.push_back({g.at, g.at + g.value.size(), dxfReal(v)});
    }
    void insertAfter(const Group& g, int code, const std::string& value);
    double real(const Group& g) const
    {
        double v = 0;
        return readDxfReal(g.value, v) ? v : 0;
    }
    // The partner of an x group (its y: 10 codes on, or the next code for a hatch
    // pattern's 43 and 45): the next group of that code.
    std::optional<std::size_t> partner(const std::vector<Group>& r, std::size_t i, std::size_t end) const;
    bool point(const std::vector<Group>& r, std::size_t i, std::size_t end, const Affine& t, bool vector);
    bool patternPair(const std::vector<Group>& r, std::size_t i, std::size_t end, const Affine& t, bool vector);
    double direction(const Plane& p, double radians) const { return p.mirror ? p.turn - radians : radians + p.turn; }
    bool hatch(const std::vector<Group>& r, std::size_t end, const Plane& p);
    bool dimension(const std::vector<Group>& r, std::size_t end);
    void recolour(const std::vector<Group>& r, std::size_t end);
    bool refuse(const char* what)
    {
        cannot = what;
        return false;
    }

    const EntityChange& c_;
    std::vector<Patch>& patches_;
    std::string eol_;
};

void Changer::insertAfter(const Group& g, int code, const std::string& value)
{
    // A new group goes right after g, its lines ended as the file ends them.
    patches_.push_back(
        {g.end, g.end, (code < 10 ? "  " : code < 100 ? " " : "") + std::to_string(code) + eol_ + value + eol_});
}

bool Changer::planeOf(const std::vector<Group>& r, bool ocs, Plane& p)
{
    double n[3] = {0, 0, 1};
    if (r.front().value == "VERTEX")
        std::copy(std::begin(polylineNormal), std::end(polylineNormal), n);
    for (std::size_t i = 0, end = ownEnd(r); i < end && r[i].code != 101; ++i)
        if (r[i].code == 210 || r[i].code == 220 || r[i].code == 230)
            n[(r[i].code - 210) / 10] = real(r[i]);
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(len > 0))
        return false;
    const Affine& m = c_.move;
    const bool shift = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
    if (std::hypot(n[0], n[1]) > 1e-12 * len) {
        // A plane tilted out of the drawing's: a turn would turn the plane itself. A
        // shift moves the entity in its own plane, its elevation kept, so that it is
        // seen in plan where the page shows it.
        if (!shift)
            return false;
        p.t = m;
        if (!ocs)
            return true;   // world points: they move as the page does
        for (double& v : n)
            v /= len;
        if (std::abs(n[2]) < 1e-9)
            return false;   // seen edge-on: no shift in its plane shows in plan
        // The plane's own axes (the arbitrary axis rule of the DXF reference).
        const bool nearZ = std::abs(n[0]) < 1.0 / 64 && std::abs(n[1]) < 1.0 / 64;
        double ax[3] = {nearZ ? n[2] : -n[1], nearZ ? 0 : n[0], nearZ ? -n[0] : 0};
        const double al = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
        for (double& v : ax)
            v /= al;
        const double ay[3] = {n[1] * ax[2] - n[2] * ax[1], n[2] * ax[0] - n[0] * ax[2], n[0] * ax[1] - n[1] * ax[0]};
        // The shift (u, v) along those axes whose plan is the page's shift.
        const double det = ax[0] * ay[1] - ay[0] * ax[1];
        const double u = (m.e * ay[1] - ay[0] * m.f) / det, w = (ax[0] * m.f - m.e * ax[1]) / det;
        p.t = Affine::translate(u, w);
        return true;
    }
    p.t = c_.move;
    p.turns = !shift;
    if (ocs && n[2] < 0) {
        // Seen from below, x runs the other way: the change as that plane sees it.
        const Affine flip = Affine::scale(-1, 1);
        p.t = flip.then(c_.move).then(flip);
    }
    const double det = p.t.a * p.t.d - p.t.b * p.t.c;
    p.mirror = det < 0;
    p.turn = std::atan2(p.t.c, p.t.a);
    return true;
}

std::optional<std::size_t> Changer::partner(const std::vector<Group>& r, std::size_t i, std::size_t end) const
{
    for (std::size_t k = i + 1; k < end; ++k) {
        if (r[k].code == r[i].code + 10)
            return k;
        if (r[k].code == r[i].code)
            break;
    }
    return std::nullopt;
}

bool Changer::patternPair(const std::vector<Group>& r, std::size_t i, std::size_t end, const Affine& t, bool vector)
{
    if (i + 1 >= end || r[i + 1].code != r[i].code + 1)
        return refuse("a point without its y");
    const P was{real(r[i]), real(r[i + 1])};
    const P now = vector ? t.vector(was) : t(was);
    set(r[i], now.x);
    set(r[i + 1], now.y);
    return true;
}

bool Changer::point(const std::vector<Group>& r, std::size_t i, std::size_t end, const Affine& t, bool vector)
{
    const auto y = partner(r, i, end);
    if (!y)
        return refuse("a point without its y");
    const P was{real(r[i]), real(r[*y])};
    const P now = vector ? t.vector(was) : t(was);
    set(r[i], now.x);
    set(r[*y], now.y);
    return true;
}

void Changer::recolour(const std::vector<Group>& r, std::size_t end)
{
    std::optional<std::size_t> layer, index, truecolour;
    for (std::size_t i = 0; i < end; ++i) {
        if (r[i].code == 8 && !layer)
            layer = i;
        if (r[i].code == 62 && !index)
            index = i;
        if (r[i].code == 420 && !truecolour)
            truecolour = i;
    }
    const std::string colour = std::to_string(c_.colorIndex);
    if (index)
        patches_.push_back({r[*index].at, r[*index].at + r[*index].value.size(), colour});
    else if (c_.colorIndex != 256 && layer)
        insertAfter(r[*layer], 62, colour);
    if (truecolour && c_.color24 < 0) {
        patches_.push_back({r[*truecolour].start, r[*truecolour].end, ""});
    } else if (truecolour) {
        patches_.push_back({r[*truecolour].at, r[*truecolour].at + r[*truecolour].value.size(), std::to_string(c_.color24)});
    } else if (c_.color24 >= 0) {
        const Group& after = index ? r[*index] : layer ? r[*layer] : r.front();
        insertAfter(after, 420, std::to_string(c_.color24));
    }
}

bool Changer::record(const std::vector<Group>& r, std::string_view kind, int polylineFlags)
{
    const std::size_t end = ownEnd(r);
    const bool main = kind != "VERTEX" && kind != "ATTRIB" && kind != "SEQEND";
    if (main && c_.recolour)
        recolour(r, end);
    if (kind == "SEQEND" || isIdentity(c_.move))
        return true;
    const std::vector<std::string_view>& known = kindsChangedInPlace();
    if (std::find(known.begin(), known.end(), kind) == known.end())
        return refuse("its kind");
    if (kind == "DIMENSION")
        return dimension(r, end);
    const bool points = kind == "LINE" || kind == "POINT" || kind == "3DFACE" || kind == "SPLINE" || kind == "SOLID"
                        || kind == "TRACE" || kind == "LWPOLYLINE" || kind == "POLYLINE" || kind == "VERTEX"
                        || kind == "LEADER";
    // A polyline follows any affine map only without arcs and widths.
    if (!c_.rigid && !points)
        return refuse(kind == "ARC" || kind == "CIRCLE" ? "arcs" : "its shape");
    const bool ocs = kind == "CIRCLE" || kind == "ARC" || kind == "LWPOLYLINE" || kind == "TEXT" || kind == "ATTRIB"
                     || kind == "ATTDEF" || kind == "INSERT" || kind == "SOLID" || kind == "TRACE" || kind == "HATCH"
                     || (kind == "VERTEX" && !(polylineFlags & (8 | 16 | 64)));
    Plane p;
    if (!planeOf(r, ocs, p))
        return refuse("plane (extrusion)");
    if (kind == "HATCH")
        return hatch(r, end, p);
    const bool text = kind == "TEXT" || kind == "ATTRIB" || kind == "ATTDEF";
    int flags = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (r[i].code == 70) {
            flags = std::atoi(std::string(r[i].value).c_str());
            break;
        }
    // A polyface mesh's face records hold vertex numbers; their points are none.
    const bool faceRecord = kind == "VERTEX" && (polylineFlags & 64) && (flags & 128) && !(flags & 64);
    bool embedded = false, attributePart = false;
    std::optional<std::size_t> angle, yScale, textFlags, lastScale;
    for (std::size_t i = 0; i < end; ++i) {
        const int code = r[i].code;
        // An attribute's own part, after its text's: its 71-74 mean other things.
        if (code == 100 && r[i].value.rfind("AcDbAttribute", 0) == 0)
            attributePart = true;
        if (code == 102 && r[i].value.size() > 1 && r[i].value.front() == '{') {
            while (i < end && !(r[i].code == 102 && r[i].value == "}"))
                ++i;
            continue;
        }
        if (code == 101) {
            embedded = true;   // an MTEXT (or a text of MTEXT kind) appended: its own codes
            if (c_.rigid && p.mirror)
                return refuse("mirrored text");
            continue;
        }
        if (embedded) {
            if ((code == 10 || code == 11) && !point(r, i, end, p.t, code == 10))
                return false;
            continue;
        }
        const bool bulge = code == 42 && (kind == "LWPOLYLINE" || kind == "VERTEX");
        if (bulge) {
            double b = 0;
            if (readDxfReal(r[i].value, b) && b != 0) {
                if (!c_.rigid)
                    return refuse("arcs");
                if (p.mirror)
                    set(r[i], -b);
            }
            continue;
        }
        if (!c_.rigid && (code == 40 || code == 41 || code == 43) && (kind == "LWPOLYLINE" || kind == "VERTEX"
                                                                     || kind == "POLYLINE")) {
            if (real(r[i]) != 0)
                return refuse("widths");
            continue;
        }
        if (code >= 10 && code <= 18) {
            if (kind == "POLYLINE" || faceRecord)
                continue;   // a polyline's elevation point; a polyface's face record
            const bool vector = (kind == "ELLIPSE" && code == 11) || (kind == "MTEXT" && code == 11)
                                || (kind == "SPLINE" && (code == 12 || code == 13));
            if (kind == "ELLIPSE" && code > 11)
                continue;
            if (!point(r, i, end, p.t, vector))
                return false;
            continue;
        }
        if (code >= 211 && code <= 213 && kind == "LEADER") {
            if (!point(r, i, end, p.t, true))
                return false;
            continue;
        }
        if (!c_.rigid)
            continue;
        switch (code) {
        case 50:
            if (kind == "ARC" || kind == "CIRCLE" || kind == "ELLIPSE")
                break;
            angle = i;
            if (p.turns)
                set(r[i], wrapped(direction(p, real(r[i]) * Pi / 180) * 180 / Pi, 360));
            break;
        case 71:
            if (text && !attributePart && !textFlags)
                textFlags = i;
            break;
        case 41:
            if (kind == "INSERT")
                lastScale = i;
            break;
        case 42:
            if (kind == "INSERT")
                yScale = i;
            break;
        default: break;
        }
    }
    if (!c_.rigid)
        return true;
    if (p.turns && (kind == "ARC" || kind == "ELLIPSE")) {
        // Its span runs counter-clockwise from its start: a mirror turns it about.
        const int startCode = kind == "ARC" ? 50 : 41, endCode = kind == "ARC" ? 51 : 42;
        const double whole = kind == "ARC" ? 360 : TwoPi, unit = kind == "ARC" ? Pi / 180 : 1;
        std::optional<std::size_t> s, e;
        for (std::size_t i = 0; i < end; ++i) {
            if (r[i].code == startCode && !s)
                s = i;
            if (r[i].code == endCode && !e)
                e = i;
        }
        const double from = s ? real(r[*s]) : 0, to = e ? real(r[*e]) : whole;
        double span = wrapped(to - from, whole);
        if (span == 0 && to != from)
            span = whole;
        if (kind == "ARC" || p.mirror) {
            double start = 0;
            if (kind == "ARC")
                start = (p.mirror ? p.turn - to * unit : from * unit + p.turn) / unit;
            else
                start = -to;
            start = wrapped(start, whole);
            if (s)
                set(r[*s], start);
            if (e)
                set(r[*e], span >= whole ? start + whole : wrapped(start + span, whole));
            if ((!s || !e) && span < whole)
                return refuse("arcs");
        }
    }
    // A turn the record did not have (no 50: none): given it, where its kind writes it.
    const double turned = wrapped(direction(p, 0) * 180 / Pi, 360);
    const bool turns = text || kind == "INSERT" || kind == "MTEXT";
    bool direction11 = false;
    for (std::size_t i = 0; i < end && kind == "MTEXT"; ++i)
        direction11 = direction11 || r[i].code == 11;
    if (turns && !angle && !direction11 && turned != 0) {
        std::optional<std::size_t> after;
        for (std::size_t i = 0; i < end; ++i) {
            const int code = r[i].code;
            if ((text && code == 1) || (kind == "MTEXT" && code == 40)
                || (kind == "INSERT" && (code == 20 || code == 30 || (code >= 41 && code <= 43))))
                after = i;
            if (code == 100 && r[i].value.rfind("AcDbAttribute", 0) == 0)
                break;
        }
        if (!after)
            return refuse("its turn");
        insertAfter(r[*after], 50, dxfReal(turned));
        angle = *after;
    }
    if (p.mirror && text) {
        // A mirror turns the lettering over: upside down about its baseline.
        const int flags = textFlags ? std::atoi(std::string(r[*textFlags].value).c_str()) : 0;
        if (textFlags)
            patches_.push_back({r[*textFlags].at, r[*textFlags].at + r[*textFlags].value.size(), std::to_string(flags ^ 4)});
        else if (angle)
            insertAfter(r[*angle], 71, "4");
        else
            for (std::size_t i = 0; i < end; ++i)
                if (r[i].code == 40) {
                    insertAfter(r[i], 71, "4");
                    break;
                }
    }
    if (p.mirror && kind == "INSERT") {
        // Mirrored, the block's own y runs the other way.
        if (yScale) {
            set(r[*yScale], -real(r[*yScale]));
        } else {
            // After its x scale, else after its insertion point.
            std::optional<std::size_t> after = lastScale;
            for (std::size_t i = 0; i < end && !lastScale; ++i)
                if (r[i].code == 30 || r[i].code == 20)
                    after = i;
            if (!after)
                return refuse("block insert");
            insertAfter(r[*after], 42, "-1.0");
        }
    }
    if (p.mirror && kind == "MTEXT")
        return refuse("mirrored text");
    return true;
}

bool Changer::dimension(const std::vector<Group>& r, std::size_t end)
{
    // Its definition points, its text's place and its angles; the block that draws it
    // follows in the file's writer. In the drawing's plane, turned and shifted only: a
    // mirror would turn its text over, which its block cannot say.
    Plane p;
    if (!c_.rigid || !planeOf(r, false, p) || p.mirror)
        return refuse("dimension");
    for (std::size_t i = 0; i < end; ++i)
        if ((r[i].code == 210 || r[i].code == 220) && real(r[i]) != 0)
            return refuse("dimension");
        else if (r[i].code == 230 && real(r[i]) <= 0)
            return refuse("dimension");
    int type = 0;
    std::optional<std::size_t> rotation, after;
    for (std::size_t i = 0; i < end; ++i) {
        const int code = r[i].code;
        if (code == 102 && r[i].value.size() > 1 && r[i].value.front() == '{') {
            while (i < end && !(r[i].code == 102 && r[i].value == "}"))
                ++i;
            continue;
        }
        if (code == 70)
            type = std::atoi(std::string(r[i].value).c_str()) & 7;
        if (code >= 10 && code <= 16) {
            if (!point(r, i, end, p.t, false))
                return false;
            continue;
        }
        if (code == 24 || code == 34)
            after = i;
        if (code == 50)
            rotation = i;
        if ((code == 50 || code == 51 || code == 53) && p.turns)
            set(r[i], wrapped(direction(p, real(r[i]) * Pi / 180) * 180 / Pi, 360));
    }
    // A linear dimension without its rotation measures along x: turned, it is given one.
    if (p.turns && type == 0 && !rotation) {
        if (!after)
            return refuse("dimension");
        insertAfter(r[*after], 50, dxfReal(wrapped(p.turn * 180 / Pi, 360)));
    }
    return true;
}

bool Changer::hatch(const std::vector<Group>& r, std::size_t end, const Plane& p)
{
    // The groups of a hatch mean what their place says: the elevation point, then each
    // boundary path (a polyline's vertices, or edges of four kinds), then the pattern
    // and the seed points.
    bool paths = false;
    int edge = 0;            // the kind of the edge being read (1 line, 2 arc, 3 ellipse, 4 spline)
    bool polylinePath = false;
    bool ccw = true;
    std::optional<std::size_t> arcStart, arcEnd, arcFlag;
    const auto finishArc = [&] {
        if ((edge != 2 && edge != 3) || !p.turns) {
            arcStart.reset();
            arcEnd.reset();
            arcFlag.reset();
            ccw = true;
            return;
        }
        if (!arcStart || !arcEnd)
            return;
        const double s = real(r[*arcStart]), e = real(r[*arcEnd]);
        const double turn = p.turn * 180 / Pi;
        if (edge == 2 && !p.mirror) {
            set(r[*arcStart], ccw ? s + turn : s - turn);
            set(r[*arcEnd], ccw ? e + turn : e - turn);
        } else if (edge == 2) {
            set(r[*arcStart], ccw ? s - turn : turn + s);
            set(r[*arcEnd], ccw ? e - turn : turn + e);
        }
        if (p.mirror && arcFlag)
            patches_.push_back({r[*arcFlag].at, r[*arcFlag].at + r[*arcFlag].value.size(), ccw ? "0" : "1"});
        arcStart.reset();
        arcEnd.reset();
        arcFlag.reset();
        ccw = true;
    };
    for (std::size_t i = 0; i < end; ++i) {
        const int code = r[i].code;
        if (code == 91) {
            paths = true;
            continue;
        }
        if (!paths)
            continue;   // the elevation point and the hatch's own name and flags
        switch (code) {
        case 92:
            finishArc();
            polylinePath = (std::atoi(std::string(r[i].value).c_str()) & 2) != 0;
            edge = 0;
            break;
        case 72:
            if (!polylinePath) {
                finishArc();
                edge = std::atoi(std::string(r[i].value).c_str());
            }
            break;
        case 75:
            finishArc();
            edge = -1;   // the pattern and seeds follow
            break;
        case 10:
        case 11:
            if (code == 11 && edge == 3) {
                if (!point(r, i, end, p.t, true))
                    return false;
            } else if (!point(r, i, end, p.t, false)) {
                return false;
            }
            break;
        case 12:
        case 13:
            if (edge == 4 && !point(r, i, end, p.t, true))
                return false;
            break;
        case 42:
            if (polylinePath && p.mirror)
                set(r[i], -real(r[i]));
            break;
        case 50: arcStart = i; break;
        case 51: arcEnd = i; break;
        case 73:
            if (edge == 2 || edge == 3) {
                arcFlag = i;
                ccw = std::atoi(std::string(r[i].value).c_str()) != 0;
            }
            break;
        case 43:
        case 45:
            // A pattern line's base point (43/44) and its offset to the next (45/46).
            if (edge == -1 && !patternPair(r, i, end, p.t, code == 45))
                return false;
            break;
        case 52:
        case 53:
            if (edge == -1 && p.turns)
                set(r[i], wrapped(direction(p, real(r[i]) * Pi / 180) * 180 / Pi, 360));
            break;
        default: break;
        }
    }
    finishArc();
    return true;
}

} // namespace

bool changeEntity(std::string_view bytes, const EntityChange& change, std::string& out, std::string* cannot)
{
    const auto records = recordsOf(bytes);
    if (records.empty() || records.front().front().code != 0)
        return false;
    std::vector<Patch> patches;
    Changer changer(change, patches, bytes.find("\r\n") != std::string_view::npos ? "\r\n" : "\n");
    const std::string_view kind = records.front().front().value;
    int polylineFlags = 0;
    bool flagsRead = false;
    for (const auto& g : records.front()) {
        if (g.code == 70 && kind == "POLYLINE" && !flagsRead) {
            polylineFlags = std::atoi(std::string(g.value).c_str());
            flagsRead = true;
        }
        if (kind == "POLYLINE" && (g.code == 210 || g.code == 220 || g.code == 230)) {
            double v = 0;
            if (readDxfReal(g.value, v))
                changer.polylineNormal[(g.code - 210) / 10] = v;
        }
    }
    for (const auto& r : records)
        if (!changer.record(r, r.front().value, polylineFlags)) {
            if (cannot)
                *cannot = changer.cannot;
            return false;
        }
    out = patched(bytes, std::move(patches));
    return true;
}

} // namespace corvalis::canvas::dxf
