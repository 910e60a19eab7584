/*
 * Turns DXF geometry and text into what the canvas draws. Bulged polylines, conics and splines
 * become point lists, and TEXT and MTEXT strings become lines of runs that each carry their own
 * decoration. The curve functions stand alone and keep no state. The text functions share
 * LineBuilder, which holds the current underline, overline and strikethrough flags, and
 * percentCode, which reads %% codes for both kinds of text. mtextParagraphs adds MTEXT's backslash
 * codes, braces and caret controls on top, and starts a new line at each paragraph break.
 */
#include "platform/canvas/DxfEntities.h"
#include "platform/canvas/TextChars.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "base/Runtime.h"

namespace corvalis::canvas::dxf {

// The points of a bulged polyline: each bulge is the tangent of a quarter of the
// included angle of the arc from its vertex to the next.
std::vector<P> expandBulges(const std::vector<P>& pts, const std::vector<double>& bulges, bool closed)
{
    std::vector<P> out;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(pts[i]);
        // An open polyline stops at its last vertex; a closed one also draws the edge from the
        // last vertex back to the first, since (i + 1) % n wraps to 0.
        const bool last = i + 1 == n;
        if (last && !closed)
            break;
        // A vertex without a bulge counts as straight, and a tiny or non-finite bulge adds no
        // points, leaving a straight edge.
        const double b = i < bulges.size() ? bulges[i] : 0;
        if (std::abs(b) < 1e-9 || !std::isfinite(b))
            continue;
        const P p = pts[i], q = pts[(i + 1) % n];
        const double chord = std::hypot(q.x - p.x, q.y - p.y);
        // Coincident vertices are skipped so the divisions by chord below never see zero.
        if (chord <= 0)
            continue;
        // For example a bulge of 1 gives theta = 4 atan 1 = Pi, a half circle, so r = chord / 2.
        const double theta = 4 * std::atan(b);              // signed, counter-clockwise > 0
        const double r = chord / (2 * std::sin(std::abs(theta) / 2));
        // The centre lies on the chord's normal, on the left for a positive bulge.
        const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
        const double nx = -(q.y - p.y) / chord, ny = (q.x - p.x) / chord;
        // h is the distance from the chord's midpoint to the centre; past half a turn the centre
        // moves to the other side of the chord, hence the sign flip. For a half circle cos(Pi/2) =
        // 0 and the centre is the midpoint.
        const double h = r * std::cos(std::abs(theta) / 2) * (std::abs(theta) > Pi ? -1 : 1);
        const double s = b > 0 ? 1 : -1;
        const double cx = mx + s * nx * h, cy = my + s * ny * h;
        const double a0 = std::atan2(p.y - cy, p.x - cx);
        // One step per 5 degrees with at least two steps; a half circle takes 36 steps and adds 35
        // inner points, because both ends are vertices pushed by the loop itself.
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
    // The step count follows the span: a quarter turn at 72 per turn gives 18 steps and 19 points.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(span) / (2 * Pi) * perTurn)));
    // A whole turn leaves out its final point, which would repeat the first.
    const bool full = std::abs(std::abs(span) - 2 * Pi) < 1e-9;
    for (int i = 0; i <= steps; ++i) {
        if (full && i == steps)
            break;
        // u and v are the offsets from the centre at t = 0 and t = Pi/2, so a circle has them
        // perpendicular and of equal length.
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
    // The B-spline is only evaluated with n + p + 1 knots and a degree below the number of control
    // points; otherwise it falls through to interpolation.
    if (n >= 2 && p >= 1 && knots.size() == n + p + 1 && static_cast<size_t>(p) < n) {
        // The valid parameter range runs from knots[p] to knots[n].
        const double lo = knots[p], hi = knots[n];
        if (hi > lo) {
            // Sixteen samples per control point, capped at 4000: ten control points give 160 steps
            // and 161 samples.
            const int steps = static_cast<int>(std::min<size_t>(n * 16, 4000));
            for (int s = 0; s <= steps; ++s) {
                // The min keeps rounding from carrying t past hi.
                const double t = std::min(lo + (hi - lo) * s / steps, hi);
                size_t k = p;
                // Finds the span with knots[k] <= t < knots[k + 1], capped at n - 1 so that t = hi
                // still uses the last span.
                while (k + 1 < n && knots[k + 1] <= t)
                    ++k;
                // de Boor on homogeneous points.
                std::vector<double> dx(p + 1), dy(p + 1), dw(p + 1);
                for (int j = 0; j <= p; ++j) {
                    const size_t idx = k - p + j;
                    // A missing or non-positive weight counts as 1.
                    const double w = idx < weights.size() && weights[idx] > 0 ? weights[idx] : 1.0;
                    dx[j] = control[idx].x * w;
                    dy[j] = control[idx].y * w;
                    dw[j] = w;
                }
                for (int r = 1; r <= p; ++r)
                    for (int j = p; j >= r; --j) {
                        const size_t i = k - p + j;
                        const double den = knots[i + p - r + 1] - knots[i];
                        // Repeated knots make a zero-length interval; alpha 0 avoids dividing by
                        // it.
                        const double alpha = den == 0 ? 0 : (t - knots[i]) / den;
                        dx[j] = (1 - alpha) * dx[j - 1] + alpha * dx[j];
                        dy[j] = (1 - alpha) * dy[j - 1] + alpha * dy[j];
                        dw[j] = (1 - alpha) * dw[j - 1] + alpha * dw[j];
                    }
                // A sample whose homogeneous weight comes out as zero is dropped.
                if (dw[p] != 0)
                    out.push_back({dx[p] / dw[p], dy[p] / dw[p]});
            }
            return out;
        }
    }
    // Fit points are used when there are at least two, else the control points; fewer than two are
    // returned unchanged.
    const std::vector<P>& through = fit.size() >= 2 ? fit : control;
    if (through.size() < 2)
        return through;
    const size_t m = through.size();
    // An open curve has m - 1 segments; a closed one adds a last segment back to the first point.
    for (size_t i = 0; i + 1 < m || (closed && i < m); ++i) {
        // At the ends of an open curve the missing neighbour repeats the end point; a closed curve
        // wraps around.
        const P p0 = through[i == 0 ? (closed ? m - 1 : 0) : i - 1], p1 = through[i], p2 = through[(i + 1) % m];
        const P p3 = through[i + 2 < m ? i + 2 : (closed ? (i + 2) % m : m - 1)];
        // Twelve samples per segment, starting at p1; each segment's end is the next segment's
        // first sample, and an open curve gets its final point after the loop.
        for (int s = 0; s < 12; ++s) {
            const double t = s / 12.0, t2 = t * t, t3 = t2 * t;
            const auto cr = [&](double a, double b, double c, double d) {
                // The Catmull-Rom blend, which equals b at t = 0 and c at t = 1.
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
struct LineBuilder {
    TextLine line;
    bool underline = false, overline = false, strikethrough = false;
    void add(const std::string& text)
    {
        if (text.empty())
            return;
        // A tab run stands alone, so text after a tab always starts a new run; tab runs never
        // carry decoration.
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
    // A code needs at least three characters.
    if (i + 2 >= raw.size() || raw[i] != '%' || raw[i + 1] != '%')
        return 0;
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(raw[i + 2])));
    switch (k) {
    // The d, p and c codes each add a single byte.
    case 'd': b.add("\xB0"); return 3;
    case 'p': b.add("\xB1"); return 3;
    case 'c': b.add("\xD8"); return 3;
    case '%': b.add("%"); return 3;
    // With switches off, u, o and k are not codes, so the caller keeps the % as plain text.
    case 'u': if (!switches) return 0; b.underline = !b.underline; return 3;
    case 'o': if (!switches) return 0; b.overline = !b.overline; return 3;
    case 'k': if (!switches) return 0; b.strikethrough = !b.strikethrough; return 3;
    default: break;
    }
    // Up to three digits are read: "%%123" adds byte 123 and takes 5 characters. A code of 0 or of
    // 256 and above adds nothing, but its digits are still consumed.
    if (std::isdigit(static_cast<unsigned char>(raw[i + 2]))) {
        size_t j = i + 2;
        int code = 0;
        while (j < raw.size() && j < i + 5 && std::isdigit(static_cast<unsigned char>(raw[j])))
            code = code * 10 + (raw[j++] - '0');
        if (code > 0 && code < 256)
            b.add(std::string(1, static_cast<char>(code)));
        return j - i;
    }
    return 0;
}

} // namespace

TextLine textRuns(const std::string& raw)
{
    LineBuilder b;
    for (size_t i = 0; i < raw.size();) {
        // %% codes come first, then an escaped character, which is taken as seven characters long;
        // anything else is added byte by byte.
        if (const size_t n = percentCode(raw, i, b, true)) {
            i += n;
        } else if (const char32_t cp = escapedChar(raw, i)) {
            b.add(modelChar(cp));
            i += 7;
        } else {
            b.add(std::string(1, raw[i]));
            ++i;
        }
    }
    return b.line;
}

std::vector<TextLine> mtextParagraphs(const std::string& raw)
{
    std::vector<TextLine> out;
    LineBuilder b;
    // { } keep the decoration of the group they close.
    std::vector<std::array<bool, 3>> groups;
    const auto breakLine = [&] {
        out.push_back(std::move(b.line));
        b.line.clear();
    };
    for (size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '{') {
            groups.push_back({b.underline, b.overline, b.strikethrough});
            ++i;
            continue;
        }
        if (c == '}') {
            // An unmatched '}' is dropped without effect.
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
        // Switches are off, so MTEXT changes its decoration only through its backslash codes.
        if (const size_t n = percentCode(raw, i, b, false)) {
            i += n;
            continue;
        }
        // Plain characters, and a backslash that ends the string, are added as they stand.
        if (c != '\\' || i + 1 >= raw.size()) {
            b.add(std::string(1, c));
            ++i;
            continue;
        }
        const char k = raw[i + 1];
        if (const char32_t cp = escapedChar(raw, i)) {
            b.add(modelChar(cp));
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
            b.add(std::string(1, k));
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
            const size_t semi = raw.find(';', i);
            const std::string body = raw.substr(i + 2, (semi == std::string::npos ? raw.size() : semi) - i - 2);
            std::string shown;
            for (size_t j = 0; j < body.size(); ++j) {
                if (body[j] == '\\' && j + 1 < body.size()) {
                    // A backslash inside the fraction keeps the next character literally.
                    shown += body[++j];
                    continue;
                }
                shown += (body[j] == '^' || body[j] == '#') ? '/' : body[j];
            }
            b.add(Trim(shown));
            i = semi == std::string::npos ? raw.size() : semi + 1;
            continue;
        }
        default:
            break;
        }
        // A code up to its ';' (\f...; \H...; \C...;) is left out; an unknown single
        // letter too.
        const size_t semi = raw.find(';', i);
        // Codes that take a value are skipped up to their ';'; with no ';' only the backslash and
        // letter go.
        if (std::string("fFHCTQAWpca").find(k) != std::string::npos && semi != std::string::npos)
            i = semi + 1;
        else
            i += 2;
    }
    // The last line is always added, so empty input gives one empty line.
    out.push_back(std::move(b.line));
    return out;
}

std::string plainText(const TextLine& line)
{
    // Decoration is dropped, and tab runs stay as tab characters.
    std::string out;
    for (const TextRun& r : line)
        out += r.text;
    return out;
}

} // namespace corvalis::canvas::dxf
