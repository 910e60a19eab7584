#include "platform/canvas/dxf/DxfEntities.h"
#include "platform/canvas/TextChars.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "base/Runtime.h"

namespace corvalis::canvas::dxf {

bool ocsAxes(V3 n, V3& ax, V3& ay, V3& un)
{
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length > 1e-12) || !std::isfinite(length))
        return false;
    un = {n.x / length, n.y / length, n.z / length};
    // The plane's x axis: the world's y axis (when the normal is close to the world's
    // z) or its z axis, crossed with the normal.
    if (std::abs(un.x) < 1.0 / 64 && std::abs(un.y) < 1.0 / 64)
        ax = {un.z, 0, -un.x};    // (0, 1, 0) x n
    else
        ax = {-un.y, un.x, 0};    // (0, 0, 1) x n
    const double al = std::sqrt(ax.x * ax.x + ax.y * ax.y + ax.z * ax.z);
    ax = {ax.x / al, ax.y / al, ax.z / al};
    // The y axis: n x the x axis.
    ay = {un.y * ax.z - un.z * ax.y, un.z * ax.x - un.x * ax.z, un.x * ax.y - un.y * ax.x};
    return true;
}

bool planOf(V3 n, double z, Affine& plan)
{
    V3 ax, ay, un;
    if (!ocsAxes(n, ax, ay, un))
        return false;
    plan = {ax.x, ay.x, ax.y, ay.y, z * un.x, z * un.y};
    return true;
}

Entity transformed(const Entity& e, const Affine& t)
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
    if (e.kind == Kind::Text || e.kind == Kind::MText) {
        // The text's upward direction tells its height and turn after the mapping; its
        // baseline direction its width, and whether the mapping mirrors it.
        const double r = e.angle * Pi / 180;
        const P up = t.vector({-std::sin(r), std::cos(r)});
        const P along = t.vector({std::cos(r) * e.widthFactor, std::sin(r) * e.widthFactor});
        const double upLength = std::hypot(up.x, up.y), alongLength = std::hypot(along.x, along.y);
        if (upLength > 0 && alongLength > 0) {
            o.height = e.height * upLength;
            o.angle = std::atan2(up.y, up.x) * 180 / Pi - 90;
            const double cross = along.x * up.y - along.y * up.x;
            o.widthFactor = (cross < 0 ? -1 : 1) * alongLength / upLength;
            const P baseline = t.vector({std::cos(r), std::sin(r)});
            o.width = e.width * std::hypot(baseline.x, baseline.y);
        }
    }
    if (e.kind == Kind::Path && e.width > 0)
        o.width = e.width * std::sqrt(std::abs(t.a * t.d - t.b * t.c));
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
        // The centre lies on the chord's perpendicular bisector, r cos(theta/2) from the
        // chord, on the left of it for a positive bulge. An arc over half a turn (|b| > 1)
        // has cos(theta/2) < 0 already: its centre is on the other side, with no sign of
        // its own.
        const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
        const double nx = -(q.y - p.y) / chord, ny = (q.x - p.x) / chord;
        const double h = r * std::cos(std::abs(theta) / 2);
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

std::vector<P> conicPoints(const Entity& e, int perTurn)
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

namespace {

// Appends text to the last run of a line, starting a new run where the decoration
// changes.
// The runs of a line are document text: a backslash of the DXF's text is added as a
// code (it may stand before what would read as a letter's code) and each run is made
// plain once the line is whole.
struct LineBuilder {
    TextLine line;
    bool underline = false, overline = false, strikethrough = false;
    void literal(char c) { add(c == '\\' ? std::string(EscapedBackslash) : std::string(1, c)); }
    void letter(char32_t cp) { add(cp == '\\' ? std::string(EscapedBackslash) : modelChar(cp)); }
    TextLine finished()
    {
        for (TextRun& r : line)
            r.text = canonicalModelText(r.text);
        TextLine done = std::move(line);
        line.clear();
        return done;
    }
    void add(const std::string& text)
    {
        if (text.empty())
            return;
        if (line.empty() || line.back().text == "\t" || line.back().underline != underline
            || line.back().overline != overline || line.back().strikethrough != strikethrough)
            line.push_back({"", underline, overline, strikethrough});
        line.back().text += text;
    }
    void tab() { line.push_back({"\t", false, false, false}); }
};

// The %% code at raw[i] ("%%d", "%%123", ...) added to b; returns the characters it
// took (0 when it is none).
size_t percentCode(const std::string& raw, size_t i, LineBuilder& b, bool switches)
{
    if (i + 2 >= raw.size() || raw[i] != '%' || raw[i + 1] != '%')
        return 0;
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(raw[i + 2])));
    switch (k) {
    case 'd': b.add("\xB0"); return 3;
    case 'p': b.add("\xB1"); return 3;
    case 'c': b.add("\xD8"); return 3;
    case '%': b.add("%"); return 3;
    case 'u': if (!switches) return 0; b.underline = !b.underline; return 3;
    case 'o': if (!switches) return 0; b.overline = !b.overline; return 3;
    case 'k': if (!switches) return 0; b.strikethrough = !b.strikethrough; return 3;
    default: break;
    }
    if (std::isdigit(static_cast<unsigned char>(raw[i + 2]))) {
        size_t j = i + 2;
        int code = 0;
        while (j < raw.size() && j < i + 5 && std::isdigit(static_cast<unsigned char>(raw[j])))
            code = code * 10 + (raw[j++] - '0');
        if (code > 0 && code < 256)
            b.literal(static_cast<char>(code));
        return j - i;
    }
    return 0;
}

// The ';' that ends an inline code whose value starts at raw[from], or npos when the
// code is not closed before the next code, group, line or paragraph: a code written
// without its ';' ("{\C1text") ends there and what follows is text.
size_t codeEnd(const std::string& raw, size_t from, bool stacked)
{
    for (size_t j = from; j < raw.size(); ++j) {
        const char c = raw[j];
        if (c == ';')
            return j;
        if (c == '{' || c == '}' || (c == '^' && j + 1 < raw.size() && raw[j + 1] == 'J'))
            return std::string::npos;
        // A stacked fraction may hold escaped characters ("\S1\/2;"), a paragraph break
        // never.
        if (c == '\\' && (!stacked || (j + 1 < raw.size() && (raw[j + 1] == 'P' || raw[j + 1] == 'N'))))
            return std::string::npos;
        if (c == '\\' && stacked)
            ++j;
    }
    return std::string::npos;
}

} // namespace

TextLine textRuns(const std::string& raw)
{
    LineBuilder b;
    for (size_t i = 0; i < raw.size();) {
        if (const size_t n = percentCode(raw, i, b, true)) {
            i += n;
        } else if (const char32_t cp = escapedChar(raw, i)) {
            b.letter(cp);
            i += 7;
        } else {
            b.literal(raw[i]);
            ++i;
        }
    }
    return b.finished();
}

std::vector<TextLine> mtextParagraphs(const std::string& raw)
{
    std::vector<TextLine> out;
    LineBuilder b;
    // { } keep the decoration of the group they close.
    std::vector<std::array<bool, 3>> groups;
    const auto breakLine = [&] { out.push_back(b.finished()); };
    for (size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '{') {
            groups.push_back({b.underline, b.overline, b.strikethrough});
            ++i;
            continue;
        }
        if (c == '}') {
            if (!groups.empty()) {
                b.underline = groups.back()[0];
                b.overline = groups.back()[1];
                b.strikethrough = groups.back()[2];
                groups.pop_back();
            }
            ++i;
            continue;
        }
        if (c == '^' && i + 1 < raw.size() && (raw[i + 1] == 'I' || raw[i + 1] == 'J' || raw[i + 1] == 'M')) {
            if (raw[i + 1] == 'I')
                b.tab();
            else if (raw[i + 1] == 'J')
                breakLine();
            i += 2;
            continue;
        }
        if (const size_t n = percentCode(raw, i, b, false)) {
            i += n;
            continue;
        }
        if (c != '\\' || i + 1 >= raw.size()) {
            b.literal(c);
            ++i;
            continue;
        }
        const char k = raw[i + 1];
        if (const char32_t cp = escapedChar(raw, i)) {
            b.letter(cp);
            i += 7;
            continue;
        }
        switch (k) {
        case 'P':
        case 'N':
            breakLine();
            i += 2;
            continue;
        case '\\':
        case '{':
        case '}':
            b.literal(k);
            i += 2;
            continue;
        case '~':
            b.add(" ");
            i += 2;
            continue;
        case 'L': b.underline = true; i += 2; continue;
        case 'l': b.underline = false; i += 2; continue;
        case 'O': b.overline = true; i += 2; continue;
        case 'o': b.overline = false; i += 2; continue;
        case 'K': b.strikethrough = true; i += 2; continue;
        case 'k': b.strikethrough = false; i += 2; continue;
        case 'M': {
            // \M+NXXXX: a character of an Asian code page; shown as a stand-in.
            size_t j = i + 2;
            if (j < raw.size() && raw[j] == '+')
                j = std::min(raw.size(), j + 6);
            b.add("?");
            i = j;
            continue;
        }
        case 'S': {
            // A stacked fraction "\S1^2;", "\S1/2;" or "\S1#2;" shows as 1/2.
            const size_t semi = codeEnd(raw, i + 2, true);
            if (semi == std::string::npos) {
                i += 2;
                continue;
            }
            const std::string body = raw.substr(i + 2, semi - i - 2);
            std::string shown;
            for (size_t j = 0; j < body.size(); ++j) {
                if (body[j] == '\\' && j + 1 < body.size()) {
                    shown += body[++j];
                    continue;
                }
                shown += (body[j] == '^' || body[j] == '#') ? '/' : body[j];
            }
            for (const char ch : Trim(shown))
                b.literal(ch);
            i = semi + 1;
            continue;
        }
        default:
            break;
        }
        // A code up to its ';' (\f...; \H...; \C...;) is left out; an unknown single
        // letter too, and one that is not closed where it should be: the text goes on
        // from the next character.
        const size_t semi = codeEnd(raw, i + 2, false);
        if (std::string("fFHCTQAWpca").find(k) != std::string::npos && semi != std::string::npos)
            i = semi + 1;
        else
            i += 2;
    }
    out.push_back(b.finished());
    return out;
}

std::string plainText(const TextLine& line)
{
    std::string out;
    for (const TextRun& r : line)
        out += r.text;
    return out;
}

} // namespace corvalis::canvas::dxf
