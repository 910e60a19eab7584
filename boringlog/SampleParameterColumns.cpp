// Sample-parameter columns: a text column per parameter, a graph per parameter on a
// linear or logarithmic axis, and the two- and four-parameter graphs with a legend.
// Also the graph scales and the drawing steps that the general-parameter graphs share.
#include "boringlog/AxisLabels.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/Colors.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
#include "boringlog/TextFit.h"
#include "boringlog/ParameterGraphs.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace corvalis {

namespace {

// One scale state is shared by the whole column set. getsparscales fills it, parscales hands it
// out and resetParameterScales clears it. Its arrays are indexed by sample-parameter number from 1
// to SampleParCount.
ParameterScaleState scaleState;

// The match is exact after upper-casing, so "y" counts but "YES" does not. drawpar's Lines setting
// tests only the first letter instead.
bool isY(const std::string& text) { return UCase(text) == "Y"; }

// Text before the first comma; rest becomes the text after it. False without a comma.
bool cutAtComma(std::string& rest, std::string& head)
{
    // Only the first comma splits. For "0,10,2" head becomes "0" and rest becomes "10,2". Without
    // a comma both strings are left as they were.
    const size_t comma = rest.find(',');
    if (comma == std::string::npos)
        return false;
    head = rest.substr(0, comma);
    rest = rest.substr(comma + 1);
    return true;
}

// Text that does not read as a number gives whatever Val returns for it. Nothing here checks it.
float number(const std::string& text) { return static_cast<float>(Val(text)); }

// Page samples first..last (0 = none), checked against the working copies.
void pageSamples(int& first, int& last)
{
    // Callers test first > 0 before looping, because a page without samples reports 0 as its first
    // sample.
    const LogPageState& lp = logpage();
    first = lp.PageFirstSample;
    last = lp.PageLastSample;
    // last is checked against both the page's and the table's capacity before any caller indexes
    // SampleDepths or SampleParValues with it.
    if (first > 0 && (last > LogPageState::MaxSamples || last > BoringTables::SampleCapacity))
        raiseError(ErrSubscript);
}

float midDepth(int i)
{
    const LogPageState& lp = logpage();
    // A sample from depth 3 to depth 5 gives 4. Its value text is placed at this height.
    return (lp.SampleDepths[i][1] + lp.SampleDepths[i][2]) / 2;
}

int checkedSampleParameter(int n)
{
    // Parameters are numbered from 1, so slot 0 of the setup and value tables is never reached
    // through here.
    if (n < 1 || n > BoringTables::SampleParCount)
        raiseError(ErrSubscript);
    return n;
}

// Each use of a parameter number goes through checkedSampleParameter before it indexes
// SampleParSetup.
const auto& sampleDef(int n) { return bor().SampleParSetup[checkedSampleParameter(n)]; }

GraphScale sampleScale(int n)
{
    const ParameterScaleState& s = parscales();
    // The values come from the last getsparscales call, which is why each graph column calls
    // getsparscales before it reads a scale.
    return {s.SampleScaleMin[n], s.SampleScaleMax[n], s.SampleScaleInterval[n], s.SampleScaleNoLine[n]};
}

// The two- and four-parameter graphs have no logarithmic axis: a "LOG" scale is read
// as 0 to 1 there.
GraphScale linearScale(GraphScale s)
{
    // "LOG,-1,3" becomes 0 to 1 with interval 1 and keeps its no-line flag. The -1 and 3 are
    // decade exponents that would be meaningless on a linear axis.
    if (s.min == LogScaleMark)
        return {0, 1, 1, s.noLine};
    return s;
}

// Every colour change in the graphs goes through here, and colour 0 is set back after each
// coloured marker or line.
void colour(long c) { LC(c); }

using pargraph::DepthText;
using pargraph::LinearPlot;
using pargraph::dataFrame;
using pargraph::dataY;
using pargraph::endColumn;
using pargraph::startPen;

// The texts of parameter n of the page's samples, with their mid-depths: each sample's
// on the page that holds its middle. The page's record has them.
std::vector<DepthText> sampleValues(int n)
{
    // The list holds pointers into bor()'s SampleParValues rather than copies, so it is meant to
    // be used while the table is unchanged.
    std::vector<DepthText> list;
    int first = 0;
    int last = 0;
    pageSamples(first, last);
    // The write is recorded for the parameter even when the page has no samples, so the page
    // record always names what the column covers.
    recordWrites(printed::SampleValues, printed::sampleParameter(n));
    if (first <= 0)
        return list;
    for (int i = first; i <= last; ++i) {
        // A sample marked in SampleTextsAway is left out of both the list and the page record.
        if (logpage().SampleTextsAway[static_cast<size_t>(i)])
            continue;
        list.push_back({midDepth(i), &bor().SampleParValues[i][n]});
        recordWhole({printed::SampleValues, i, printed::sampleParameter(n)});
    }
    return list;
}

// A value clamped to the axis end gets a different marker from one inside the range, so a clamped
// point is not read as a true value.
void smallMarker(bool clamped)
{
    if (clamped)
        EF(0.02f);
    else
        C(0.02f);
}
void circleMarker(bool) { C(0.03f); }
void triangleMarker(bool) { TRI(0.04f); }
void filledCircle() { EF(0.03f); }
void filledTriangle() { TRIF(0.04f); }

// A legend heading at (x, y).
// A legend entry of a combined graph, left-aligned at x up to `end`: one line, smaller
// type where it is wider, cut and said where even the legible size is too wide (a
// second line would run into the entry below).
void legendText(float x, float y, const std::string& heading, float end)
{
    // The text keeps 0.03 in clear of end and starts at size 8.
    columns::writeHeadingAbout(heading, 8, end - x - 0.03f, x, y, false, 1);
}

// The pair of a two-parameter graph: from report part n's keyword in a redraw.
void parameterPair(int part, int& first, int& last)
{
    // For a redraw of a P12G or P34G part, the pair is stored in the page state. Any other
    // keyword, or part 0, keeps the pair already stored there.
    LogPageState& lp = logpage();
    if (part != 0) {
        const std::string kw = UCase(columns::reportPartField(part, ReportPartField::Keyword));
        if (kw == "P12G") {
            lp.GraphParFirst = 1;
            lp.GraphParLast = 2;
        } else if (kw == "P34G") {
            lp.GraphParFirst = 3;
            lp.GraphParLast = 4;
        }
    }
    first = checkedSampleParameter(lp.GraphParFirst);
    last = checkedSampleParameter(lp.GraphParLast);
}

} // namespace

// ---- Scales ---------------------------------------------------------------------

GraphScale parseGraphScale(const std::string& scaleText)
{
    // The text is upper-cased first, so "log" and "n" work. Empty text stands for the scale 0 to 1
    // with interval 1.
    std::string rest = UCase(scaleText);
    if (rest.empty())
        rest = "0,1,1";
    GraphScale s{0, 0, 0, 0};
    std::string head;
    // In a LOG scale the second and third fields hold the low and high decade exponents. For
    // example, "LOG,-1,3" gives max -1 and interval 3.
    if (cutAtComma(rest, head))
        s.min = head == "LOG" ? LogScaleMark : number(head);
    if (cutAtComma(rest, head))
        s.max = number(head);
    if (cutAtComma(rest, head)) {
        s.interval = number(head);
        // A fourth field of "N" sets noLine, which plots the points without joining lines.
        s.noLine = LTrim(rest) == "N" ? 1 : 0;
    } else {
        // With only three fields, everything after the second comma is the interval, so "0,10,2"
        // gives interval 2.
        s.interval = number(rest);
    }
    // A linear scale with interval 0 falls back to 0 to 1 with interval 1. This keeps tickCount
    // from dividing by zero. LOG scales are left alone because their interval field is an
    // exponent.
    if (s.interval == 0 && s.min != LogScaleMark) {
        s.min = 0;
        s.max = 1;
        s.interval = 1;
    }
    return s;
}

ParameterScaleState& parscales() { return scaleState; }

void resetParameterScales() { scaleState = ParameterScaleState{}; }

// The headings and scales of all sample parameters are re-read from the current setup on each
// call, so setup edits show up on the next drawing.
void getsparscales()
{
    ParameterScaleState& s = parscales();
    for (int i = 1; i <= BoringTables::SampleParCount; ++i) {
        const auto& def = bor().SampleParSetup[i];
        s.SampleGraphHeadings[i] = def[ParDefField::GraphHeading];
        const GraphScale g = parseGraphScale(def[ParDefField::GraphScale]);
        s.SampleScaleMin[i] = g.min;
        s.SampleScaleMax[i] = g.max;
        s.SampleScaleInterval[i] = g.interval;
        s.SampleScaleNoLine[i] = g.noLine;
    }
}

// ---- Shared drawing steps -------------------------------------------------------

namespace pargraph {

// Three forms are read. "5" is a plain value. "5,x" is value 5 that starts a new line. "5,2,8" is
// value 5 with a range bar from 2 to 8.
ValueText parseValueText(const std::string& text)
{
    ValueText vt;
    const size_t c1 = text.find(',');
    if (c1 == std::string::npos) {
        vt.v = number(text);
        return vt;
    }
    vt.v = number(text.substr(0, c1));
    const size_t c2 = text.find(',', c1 + 1);
    if (c2 == std::string::npos) {
        vt.kind = ValueText::NewLine;
        return vt;
    }
    vt.kind = ValueText::Range;
    vt.lo = number(text.substr(c1 + 1, c2 - c1 - 1));
    vt.hi = number(text.substr(c2 + 1));
    return vt;
}

// The range may be negative when max is below min, so the allowed span is taken between 0 and
// range. For example, v 12 with range 10 gives 10 and sets clamped.
float clampToRange(float v, float range, bool& clamped)
{
    const float lo = std::fmin(0.0f, range);
    const float hi = std::fmax(0.0f, range);
    clamped = v < lo || v > hi;
    return v < lo ? lo : v > hi ? hi : v;
}

// The result is scale units per inch. Range 10 over 0.9 in gives about 11.1. A 0 result marks an
// axis with no extent or no length, and inches and along turn it into position 0.
float axisDivisor(float range, float length)
{
    if (range == 0 || !(length > 0))
        return 0;
    return range / length;
}

float inches(float value, float divisor) { return divisor == 0 ? 0.0f : value / divisor; }

// For 0 to 10 with interval 2, 5 is truncated to 5 and 1 is added, giving 6 ticks.
int tickCount(const GraphScale& scale)
{
    return CInt(Int(static_cast<double>((scale.max - scale.min) / scale.interval)) + 1);
}

void moveOrigin(float x, float y)
{
    SH(1);
    SV(1);
    S(x, y);
    ZC();
}

// Takes the column width: 1 and 2 are passed for the combined graphs, and width for the single
// ones.
void headingBorders(float width)
{
    S(width, 0);
    LU(1.2f);
    S(width, 0);
    LL(width);
}

// Each tick is placed firstTick plus step over divisor inches from the origin. For 0 to 10 over
// 0.9 in, the tick for 4 sits at 0.05 + 0.36 in.
void drawLinearAxis(const LinearAxis& axis)
{
    PlotState& ps = plotstate();
    const LogPageState& lp = logpage();
    const GraphScale& s = axis.scale;
    const float range = s.max - s.min;
    const float divisor = axisDivisor(range, axis.length);
    // With divisor 0 every tick would fall at firstTick, so only one is drawn.
    int n = tickCount(s);
    if (divisor == 0 && n > 1)
        n = 1;   // an axis without extent shows its start only
    AP(6);
    // The numbers over the ticks, as many as stand clear of each other in the column;
    // every tick stays.
    std::vector<columns::AxisLabel> labels;
    // labelOf maps each tick number to its index in labels. It holds -1 for a tick whose number is
    // left out.
    std::vector<int> labelOf(static_cast<size_t>(std::max(n, 0)) + 1, -1);
    for (int j = 1; j <= n; ++j) {
        // On a five-tick axis with omitFiveTickLabels, the second and fourth numbers are dropped
        // before the spacing check.
        if (axis.omitFiveTickLabels && n == 5 && (j == 2 || j == 4))
            continue;
        const float step = static_cast<float>(j - 1) * s.interval;
        const float x = axis.firstTick + inches(step, divisor);
        columns::AxisLabel l{x, numberText(s.min + step), 1, x};
        // With alignEnds, the first and last numbers take alignment codes 0 and 2 and sit 0.03 in
        // outside their ticks. The other numbers take code 1 at the tick.
        if (axis.alignEnds && j == 1)
            l = {x, l.text, 0, x - 0.03f};
        else if (axis.alignEnds && j == n)
            l = {x, l.text, 2, x + 0.03f};
        labelOf[static_cast<size_t>(j)] = static_cast<int>(labels.size());
        labels.push_back(l);
    }
    const columns::AxisNumbers numbers =
        columns::planAxisNumbers(labels, 6, 0, axis.firstTick + axis.length + axis.firstTick);
    for (int j = 1; j <= n; ++j) {
        const float step = static_cast<float>(j - 1) * s.interval;
        const float x = axis.firstTick + inches(step, divisor);
        S(x, 0);
        LU(0.04f);
        if (labelOf[static_cast<size_t>(j)] >= 0)
            columns::writeAxisNumber(numbers, static_cast<size_t>(labelOf[static_cast<size_t>(j)]), 0.11f);
        // The grid line is drawn in gridGroup at line type 5, using the page's vertical scale over
        // the page draw depth. Line type 1, vertical scale 1 and afterGridGroup are set back
        // before the next tick.
        ps.DrawGroupName = axis.gridGroup;
        LT(5);
        S(x, -0.1f);
        SV(lp.VertScale);
        LD(lp.PageDrawDepth);
        SV(1);
        LT(1);
        ps.DrawGroupName = axis.afterGridGroup;
    }
}

float drawLogAxis(float width, float low, float high)
{
    const LogPageState& lp = logpage();
    // An axis spanning less than one decade is spread as if it spanned three.
    float decades = high - low;
    if (decades < 1)
        decades = 3;
    // With width 1 and exponents -1 to 3, four decades share 0.9 in, so each decade is 0.225 in
    // and the ticks fall at 0.05, 0.275 and onward.
    const float decadeWidth = (width - 0.1f) / decades;
    const int first = CInt(low);
    const int last = CInt(high);
    AP(6);
    AC();
    // Each decade's label, "10" with its exponent above and to the right, as one piece.
    std::vector<float> xs;
    std::vector<std::pair<float, float>> extents;
    float x = 0.05f;
    for (int e = first; e <= last; ++e) {
        S(x, 0);
        LU(0.04f);
        // Every label except the first sits 0.02 in left of its tick.
        const float tx = e == first ? x : x - 0.02f;
        const float ten = columns::textWidth("10", 6);
        const float power = columns::textWidth(numberText(static_cast<float>(e)), 6);
        xs.push_back(tx);
        // The extent runs from the left half of "10" to the right half of the exponent. The
        // exponent starts 0.05 in right of the label.
        extents.push_back({tx - ten / 2, tx + 0.05f + power / 2});
        LT(5);
        S(x, -0.1f);
        SV(lp.VertScale);
        LD(lp.PageDrawDepth);
        SV(1);
        LT(1);
        x += decadeWidth;
    }
    // As many decades labelled as stand clear of each other, the first and last
    // always; the first alone where even those two would touch.
    std::vector<bool> keep = columns::clearLabels(extents, columns::AxisLabelGap);
    // When no label stands clear, the first decade keeps its label so the axis is never bare.
    if (!keep.empty() && std::find(keep.begin(), keep.end(), true) == keep.end())
        keep[0] = true;
    for (size_t k = 0; k < xs.size(); ++k) {
        if (!keep[k])
            continue;
        S(xs[k], 0.11f);
        textDoor().write("10", asIs("the sample value"));
        S(xs[k] + 0.05f, 0.16f);
        // Label k belongs to exponent first + k, because xs was filled one entry per decade in
        // order.
        textDoor().write(numberText(static_cast<float>(first + static_cast<int>(k))), asIs("the sample value"));
    }
    return decadeWidth;
}

// low and high are exponents. With low -1 and decadeWidth 0.225, value 10 gives (1 + 1) × 0.225 =
// 0.45.
float logX(double value, float low, float high, float decadeWidth, bool& clamped)
{
    const double lowest = std::pow(10.0, static_cast<double>(low));
    const double highest = std::pow(10.0, static_cast<double>(high));
    clamped = false;
    // Zero, negative, NaN and values below the lowest decade are pinned to 0 and marked clamped.
    if (!(value > 0) || value < lowest) {
        clamped = true;
        return 0;
    }
    if (value > highest) {
        clamped = true;
        return (high - low) * decadeWidth;
    }
    return static_cast<float>((std::log10(value) - low) * decadeWidth);
}

void rangeBar(float lo, float hi, float y)
{
    // The end caps scale with the page's vertical scale, so they keep the same look at any depth
    // scale.
    const float vs = logpage().VertScale;
    S(lo, y);
    SU(0.05f * vs);
    LD(0.1f * vs);
    S(lo, y);
    LTO(hi, y);
    SU(0.05f * vs);
    LD(0.1f * vs);
}

void textColumnFrame(const std::string& line1, const std::string& line2, const std::string& line3,
                     bool rotateHeading, float width)
{
    // A rotated heading shows one line centred in the column, or two lines at a third and two
    // thirds of the width. A third line is not shown in this mode.
    if (rotateHeading) {
        AP(8);
        AD(90);
        AL();
        if (line2.empty()) {
            S(width / 2, 0.05f);
            textDoor().write(line1, asIs("the sample value"));
        } else {
            S(width / 3, 0.05f);
            textDoor().write(line1, asIs("the sample value"));
            S(2 * width / 3, 0.05f);
            textDoor().write(line2, asIs("the sample value"));
        }
        AD(0);
    } else {
        // Each heading line keeps inside its column: smaller type, or two lines, where
        // it is wider.
        columns::writeHeadingLines({line1, line2, line3}, 7, width - 0.04f, width / 2, 0.113f, 0.125f);
        AP(7);
    }
    // The data box starts 0.1 in below the heading line.
    headingBorders(width);
    moveOrigin(0, -0.1f);
    SV(logpage().VertScale);
    columns::bodyBox(width);
}

// Depths grow downward, so the result is negated. With the page top at 10, depth 12.5 gives -2.5.
float dataY(float depth) { return -(depth - logpage().PageTopDepth); }

namespace {
// On a flat axis every value goes to 0, the start of the axis.
float along(const LinearPlot& p, float v) { return p.divisor == 0 ? 0.0f : v; }
} // namespace

void plotValueTexts(const std::vector<DepthText>& values, const LinearPlot& p)
{
    // The horizontal scale is the divisor, so the value offsets given to S and LTO are in scale
    // units. Divisor 0 uses 1, since along already puts every point at 0.
    SH(p.divisor == 0 ? 1.0f : p.divisor);
    SV(logpage().VertScale);
    int count = 0;
    for (const DepthText& d : values) {
        if (d.text->empty())
            continue;
        // count numbers the points of the current line. A NewLine value restarts it at 1, so that
        // point is moved to rather than joined. A Range value sets it to 0, so the next plain
        // value also starts fresh.
        ++count;
        const ValueText vt = parseValueText(*d.text);
        if (vt.kind == ValueText::NewLine)
            count = 1;
        if (vt.kind == ValueText::Range)
            count = 0;
        const float y = dataY(d.depth);
        bool clamped = false;
        // Values are measured from p.min. For example, 7 on a 5 to 15 scale plots at 2 units.
        const float v = along(p, clampToRange(vt.v - p.min, p.range, clamped));
        if (vt.kind == ValueText::Range) {
            // The ends of a range bar are clamped silently. Only the centre value decides between
            // clamped and plain markers, and range values use rangeMarker.
            bool unused = false;
            const float lo = along(p, clampToRange(vt.lo - p.min, p.range, unused));
            const float hi = along(p, clampToRange(vt.hi - p.min, p.range, unused));
            S(v, y);
            p.rangeMarker();
            rangeBar(lo, hi, y);
            continue;
        }
        if (count == 1 || p.noLine)
            S(v, y);
        else
            LTO(v, y);
        p.plainMarker(clamped);
        // A lineType other than 0 is set after each point's marker, so the line to the next point
        // uses it.
        if (p.lineType != 0)
            LT(int(p.lineType));
    }
}

void plotLogValues(const std::vector<DepthText>& values, const GraphScale& s, float decadeWidth)
{
    SH(1);
    SV(logpage().VertScale);
    int count = 0;
    for (const DepthText& d : values) {
        if (d.text->empty())
            continue;
        ++count;
        bool clamped = false;
        // Scale fields max and interval carry the low and high exponents, matching drawLogAxis.
        const float x = logX(Val(*d.text), s.max, s.interval, decadeWidth, clamped);
        const float y = dataY(d.depth);
        if (count == 1 || s.noLine)
            S(x, y);
        else
            LTO(x, y);
        // The log plot has the same two markers as smallMarker, a different one for clamped
        // points.
        if (clamped)
            EF(0.02f);
        else
            C(0.02f);
    }
}

void dataFrame(float width)
{
    moveOrigin(0, -0.1f);
    SV(logpage().VertScale);
    columns::bodyBox(width);
    SV(1);
}

void startPen()
{
    SH(1);
    SV(1);
    LW(1);
    LC(0);
}

// Scales, angle and group and object names are set back at the end so the next column starts
// plain. x is passed on to S with height 0.1.
void endColumn(float x)
{
    PlotState& ps = plotstate();
    SH(1);
    SV(1);
    S(x, 0.1f);
    AD(0);
    ps.DrawGroupName.clear();
    ps.DrawObjName.clear();
}

// Part 0 is a first drawing and uses GraphParIndex as already set. A redrawn part takes its number
// from the keyword after prefix: "P3" gives 3, and a bare "PG" gives 1.
int parameterOfPart(int part, const char* prefix)
{
    LogPageState& lp = logpage();
    if (part == 0)
        return lp.GraphParIndex;
    const std::string kw = UCase(columns::reportPartField(part, ReportPartField::Keyword));
    const std::string p(prefix);
    if (kw.rfind(p, 0) == 0) {
        int n = CInt(Val(std::string_view(kw).substr(p.size())));
        if (n == 0)
            n = 1;
        lp.GraphParIndex = n;
    }
    return lp.GraphParIndex;
}

// The row is the report part when redrawing, otherwise the page's ColumnIndex. firstId_ marks
// where this column's new drawing objects begin.
ColumnScope::ColumnScope(const char* objName, int part)
    : objName_(objName), row_(part == 0 ? logpage().ColumnIndex : part), firstId_(columns::firstNewObject())
{
}

// The column's objects are tagged even when drawing failed part-way. Without a finish call, the
// pen and names are also reset so the failure does not carry into later columns.
ColumnScope::~ColumnScope()
{
    // The destructor lets no exception escape, since it also runs during unwinding from a failed
    // column.
    try {
        columns::tagPart(firstId_, objName_, row_);
        if (!finished_) {
            PlotState& ps = plotstate();
            ps.DrawGroupName.clear();
            ps.DrawObjName.clear();
            SH(1);
            SV(1);
            LT(1);
            LC(0);
            AD(0);
        }
    } catch (...) {
        // Nothing more can be done for a column that already failed.
    }
}

// A first drawing remembers the origin under the page's ColumnIndex. A redraw goes to redrawPart
// for that part instead.
void beginColumn(const char* objName, int part)
{
    if (part == 0) {
        ZC();
        columns::saveOrigin(logpage().ColumnIndex);
        return;
    }
    columns::redrawPart(objName, part);
}

} // namespace pargraph

// ---- Columns --------------------------------------------------------------------

void drawpar(float width, int part)
{
    columns::guarded("drawpar", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        // The parameter is range-checked before its setup row is used, so a bad keyword raises a
        // subscript error inside guarded.
        const int n = checkedSampleParameter(pargraph::parameterOfPart(part, "P"));
        const auto& def = sampleDef(n);
        pargraph::beginColumn("par", part);
        pargraph::ColumnScope scope("par", part);
        startPen();
        ps.DrawObjName = "par";
        ps.DrawGroupName = "samppar";
        pargraph::textColumnFrame(def[ParDefField::Heading1], def[ParDefField::Heading2], def[ParDefField::Heading3],
                                  isY(def[ParDefField::RotateHeading]), width);
        AP(7);
        AC();
        if (isY(def[ParDefField::RotateData]))
            AD(90);
        // Here any Lines text starting with Y turns lines on, unlike the exact match of isY.
        const bool lines = UCase(def[ParDefField::Lines]).rfind('Y', 0) == 0;
        int first = 0;
        int last = 0;
        pageSamples(first, last);
        recordWrites(printed::SampleValues, printed::sampleParameter(n));
        if (first > 0) {
            for (int i = first; i <= last; ++i) {
                if (lp.SampleTextsAway[static_cast<size_t>(i)])
                    continue;
                recordWhole({printed::SampleValues, i, printed::sampleParameter(n)});
                const std::string& value = bor().SampleParValues[i][n];
                S(width / 2, dataY(midDepth(i)));
                textDoor().write(value, asIs("the sample value"));
                // Top and bottom lines are drawn only for samples that have a value, bracketing
                // the printed text.
                if (lines && !value.empty()) {
                    S(0, dataY(lp.SampleDepths[i][1]));
                    LR(width);
                    S(0, dataY(lp.SampleDepths[i][2]));
                    LR(width);
                }
            }
        }
        endColumn(width);
        scope.finish();
    });
}

void drawpargraph(float width, int part)
{
    columns::guarded("drawpargraph", [&] {
        PlotState& ps = plotstate();
        const int n = checkedSampleParameter(pargraph::parameterOfPart(part, "PG"));
        const auto& def = sampleDef(n);
        pargraph::beginColumn("par", part);
        pargraph::ColumnScope scope("par", part);
        startPen();
        ps.DrawObjName = "par";
        ps.DrawGroupName = "samppar";
        AP(8);
        columns::writeHeadingLines({def[ParDefField::Heading1], def[ParDefField::Heading2], def[ParDefField::Heading3]},
                                   8, width - 0.04f, width / 2, 0.25f, 0.125f);
        pargraph::headingBorders(width);

        // The scale is re-parsed before each graph, so a changed setup scale takes effect on
        // redraw.
        getsparscales();
        const GraphScale s = sampleScale(n);
        if (s.min == LogScaleMark) {
            // The LOG branch passes the exponent fields as low and high. The data then starts at
            // 0.05 in, the first decade tick.
            const float decadeWidth = pargraph::drawLogAxis(width, s.max, s.interval);
            dataFrame(width);
            pargraph::moveOrigin(0.05f, 0);
            pargraph::plotLogValues(sampleValues(n), s, decadeWidth);
        } else {
            pargraph::LinearAxis axis;
            axis.firstTick = 0.05f;
            // firstTick 0.05 and length width - 0.1 leave 0.05 in of margin on each side of the
            // axis.
            axis.length = width - 0.1f;
            axis.scale = s;
            axis.gridGroup = "samppar";
            axis.afterGridGroup = "columns";
            pargraph::drawLinearAxis(axis);
            ps.DrawGroupName = "columns";
            dataFrame(width);
            pargraph::moveOrigin(0.05f, 0);
            colour(getrgbcolor(def[ParDefField::LineColor]));
            LinearPlot p;
            p.min = s.min;
            p.range = s.max - s.min;
            p.divisor = pargraph::axisDivisor(p.range, axis.length);
            p.noLine = s.noLine == 1;
            p.plainMarker = smallMarker;
            p.rangeMarker = filledCircle;
            pargraph::plotValueTexts(sampleValues(n), p);
        }
        colour(0);
        endColumn(width - 0.05f);
        scope.finish();
    });
}

void draw2pargraph(int part)
{
    columns::guarded("draw2pargraph", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        int pars[2] = {0, 0};
        // parameterPair stores the pair in the page state, so a later redraw of part 0 draws the
        // same two parameters.
        parameterPair(part, pars[0], pars[1]);
        pargraph::beginColumn("par", part);
        pargraph::ColumnScope scope("par", part);
        startPen();
        ps.DrawObjName = "par";
        ps.DrawGroupName = "columns";
        getsparscales();
        const ParameterScaleState& sc = parscales();
        const long colours[2] = {getrgbcolor(sampleDef(pars[0])[ParDefField::LineColor]),
                                 getrgbcolor(sampleDef(pars[1])[ParDefField::LineColor])};

        // Legend.
        colour(colours[0]);
        S(0.15f, 0.43f);
        C(0.03f);
        colour(0);
        AP(8);
        AL();
        // Both entries end at 1 in, the width of this column.
        legendText(0.22f, 0.45f, sc.SampleGraphHeadings[pars[0]], 1);
        legendText(0.22f, 0.30f, sc.SampleGraphHeadings[pars[1]], 1);
        S(0.15f, 0.28f);
        colour(colours[1]);
        TRI(0.04f);
        colour(0);
        pargraph::headingBorders(1);

        // The axis of the parameter with the larger maximum; on a tie the second.
        const GraphScale s0 = linearScale(sampleScale(pars[0]));
        const GraphScale s1 = linearScale(sampleScale(pars[1]));
        // Ties go to the second parameter because the test is strictly greater. Both series are
        // plotted on the chosen scale, so the other parameter's own min and max are not used.
        const int axisPar = s0.max > s1.max ? 0 : 1;
        const GraphScale axisScale = axisPar == 0 ? s0 : s1;
        // GraphParIndex is left holding the axis parameter.
        lp.GraphParIndex = pars[axisPar];
        pargraph::LinearAxis axis;
        axis.firstTick = 0.05f;
        axis.length = 0.9f;
        axis.scale = axisScale;
        axis.gridGroup = "columns";
        axis.afterGridGroup = "columns";
        pargraph::drawLinearAxis(axis);

        ps.DrawGroupName = "samppar";
        dataFrame(1);
        pargraph::moveOrigin(0.05f, 0);
        LinearPlot p;
        p.min = axisScale.min;
        p.range = axisScale.max - axisScale.min;
        p.divisor = pargraph::axisDivisor(p.range, axis.length);
        for (int k = 0; k < 2; ++k) {
            colour(colours[k]);
            // Parameter one gets circle markers and parameter two gets triangles, outline for
            // plain points and filled for ranges, matching the legend.
            p.plainMarker = k == 0 ? circleMarker : triangleMarker;
            p.rangeMarker = k == 0 ? filledCircle : filledTriangle;
            pargraph::plotValueTexts(sampleValues(pars[k]), p);
            colour(0);
        }
        endColumn(0.95f);
        scope.finish();
    });
}

void draw4pargraph(int part)
{
    columns::guarded("draw4pargraph", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        pargraph::beginColumn("par", part);
        pargraph::ColumnScope scope("par", part);
        startPen();
        ps.DrawObjName = "par";
        ps.DrawGroupName = "columns";
        getsparscales();
        const ParameterScaleState& sc = parscales();
        long colours[5] = {0, 0, 0, 0, 0};
        // Slot 0 is unused so colours can be indexed by parameter number 1 to 4.
        for (int k = 1; k <= 4; ++k)
            colours[k] = getrgbcolor(sampleDef(k)[ParDefField::LineColor]);

        // Legend: parameters 1 and 2, and 3 and 4 0.9 in to the right.
        AP(8);
        AL();
        for (int pair = 0; pair < 2; ++pair) {
            const float dx = 0.9f * static_cast<float>(pair);
            const int a = 1 + 2 * pair;
            colour(colours[a]);
            S(0.15f + dx, 0.43f);
            if (pair == 0)
                C(0.03f);
            else
                EF(0.03f);
            colour(0);
            // Pair 1's entries end before pair 2's markers.
            const float end = pair == 0 ? 0.9f + 0.15f - 0.04f : 2;
            legendText(0.22f + dx, 0.45f, sc.SampleGraphHeadings[a], end);
            legendText(0.22f + dx, 0.30f, sc.SampleGraphHeadings[a + 1], end);
            S(0.15f + dx, 0.28f);
            colour(colours[a + 1]);
            if (pair == 0)
                TRI(0.04f);
            else
                TRIF(0.04f);
            colour(0);
        }
        pargraph::headingBorders(2);

        // The axis of the parameter with the largest maximum; on a tie the lower number.
        int axisPar = 1;
        GraphScale axisScale = linearScale(sampleScale(1));
        for (int k = 2; k <= 4; ++k) {
            const GraphScale s = linearScale(sampleScale(k));
            // The test is strictly greater, so on a tie the lower-numbered parameter keeps the
            // axis.
            if (s.max > axisScale.max) {
                axisPar = k;
                axisScale = s;
            }
        }
        lp.GraphParIndex = axisPar;
        pargraph::LinearAxis axis;
        axis.firstTick = 0.1f;
        axis.length = 1.8f;
        axis.scale = axisScale;
        axis.alignEnds = false;
        axis.gridGroup = "columns";
        axis.afterGridGroup = "columns";
        pargraph::drawLinearAxis(axis);

        ps.DrawGroupName = "samppar";
        dataFrame(2);
        pargraph::moveOrigin(0.1f, 0);
        const float range = axisScale.max - axisScale.min;
        const float divisor = pargraph::axisDivisor(range, axis.length);
        // As in plotValueTexts, the horizontal scale is the divisor, so the clamped values are
        // given in scale units.
        SH(divisor == 0 ? 1.0f : divisor);
        SV(lp.VertScale);
        // Each parameter has its own marker, indexed by parameter number to match the legend:
        // circle and triangle for 1 and 2, and the filled pair for 3 and 4.
        void (*const markers[5])() = {nullptr, [] { C(0.03f); }, [] { TRI(0.04f); }, [] { EF(0.03f); },
                                      [] { TRIF(0.04f); }};
        for (int k = 1; k <= 4; ++k) {
            colour(colours[k]);
            bool firstPoint = true;
            for (const DepthText& d : sampleValues(k)) {
                if (d.text->empty())
                    continue;
                bool clamped = false;
                // Each text is read as one number, and every parameter's points are joined into
                // one line. The clamped flag does not change the marker here.
                float v = pargraph::clampToRange(number(*d.text) - axisScale.min, range, clamped);
                if (divisor == 0)
                    v = 0;
                if (firstPoint)
                    S(v, dataY(d.depth));
                else
                    LTO(v, dataY(d.depth));
                firstPoint = false;
                markers[k]();
            }
            colour(0);
        }
        // The column ends at 1.9 in, 0.1 in short of its 2 in width, to match the 0.1 in origin
        // shift for the data.
        endColumn(1.9f);
        scope.finish();
    });
}

} // namespace corvalis
