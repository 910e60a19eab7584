/*
 * Lays out the cross-section page. crossscalefactors turns the entered scale text into ranges,
 * units-per-inch factors and increments in sectionstate. Where an entry is unusable it falls back
 * to the borings' extents or a readable step, and it collects one sentence for each substitution.
 * drawcrossframe then draws the outer frame, title band, plot box, end labels and both scales from
 * those values. Boring distances in CrossDistances are kept relative to CrossStartDistance, so
 * moving the start shifts them to keep their entered positions. leaveOutBeyondScale reads the same
 * range and distances, so crossscalefactors must run before it.
 */
#include "sections/CrossFrame.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TitleBlocks.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "base/Ui.h"
#include "sections/LegendBlock.h"
#include "sections/SectionLabels.h"
#include "sections/SectionNote.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"
#include "sections/TitleBlock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvalis {

namespace {

// Reads a numeric field of the section documents through Val, narrowed to float.
float number(const std::string& text) { return static_cast<float>(Val(text)); }

// Steps of the whole build: frame 2, one per boring for the borings, the parameter
// boxes and the fills between borings, and the fills' edge strips.
int progressTotal(const SectionState& s)
{
    const int n = s.SectionBorCount;
    const bool fills = s.SectionFillLayers == 1;
    const bool gis = s.SectionUseGIS == 1;
    // Parameter boxes add a pass per boring, and fills without GIS add another pass per boring
    // plus one for the edge strips. Example: 4 borings with parameter boxes and non-GIS fills give
    // 3*4+3 = 15.
    if (s.CrossParamTypes[1] > 0) {
        if (fills && !gis)
            return 3 * n + 3;
        if (fills && gis)
            return 3 * n + 1;
        return 2 * n + 2;
    }
    if (fills && !gis)
        return 2 * n + 3;
    if (fills && gis)
        return 2 * n + 1;
    return n + 2;
}

// Title band: client block, logo, title block, legend and page stamp.
void drawTitleBand()
{
    const float cornerX = plotstate().OriginX;
    const float cornerY = plotstate().OriginY;
    // The corner read on entry is restored before the later blocks, so the logo and title block
    // are each placed from that same corner.
    S(0, 0);
    drawclient(0);
    sections::originAt(cornerX, cornerY);
    S(0, -0.75f);
    drawlogo(1);
    sections::originAt(cornerX, cornerY);
    drawcrosstitle(0);
    drawcrosslegend(0);
    drawdatefile(0);
}

// The values a scale ticks, from `first` by `step` towards `last`, and which of them
// it numbers. As entered, the ticks start at the scale's own start; a step that is not
// the one entered (one that stands in for an increment of 0, or a thinned one) ticks
// and numbers round values: its multiples, from the first within the range.
struct ScaleMarks {
    double first = 0;
    double step = 0;
    int count = -1;
    std::vector<bool> numbered;
};

ScaleMarks scaleMarks(double start, double end, const sections::Ticks& t, bool asEntered)
{
    ScaleMarks m;
    // A negative count or a zero step leaves count at -1, so the callers' loops draw no mark and
    // numbered stays empty.
    if (t.count < 0 || t.step == 0)
        return m;
    // dir points the step from start towards end whatever sign t.step has, so a descending
    // elevation scale steps downward.
    const double dir = end >= start ? 1 : -1;
    m.step = dir * std::fabs(double(t.step));
    m.first = start;
    m.count = t.count;
    if (!asEntered) {
        // The first value snaps to the first multiple of |step| met going from start towards end.
        // The 1e-6 keeps a start already on a multiple from skipping ahead. Example: start 103,
        // end 0, step 10 gives dir -1, first 100 and count floor((0-100)/-10) = 10, so the ticks
        // run from 100 down to 0.
        const double along = start / std::fabs(m.step);
        m.first = (dir > 0 ? std::ceil(along - 1e-6) : std::floor(along + 1e-6)) * std::fabs(m.step);
        m.count = static_cast<int>(std::floor((end - m.first) / m.step + 1e-6));
    }
    for (int i = 0; i <= m.count; ++i) {
        const long long n = std::llround((m.first + i * m.step) / std::fabs(m.step));
        // Entered steps number every labelEvery-th tick counted from the start. Snapped steps
        // number the values that are multiples of step*labelEvery: with step 10 and labelEvery 2,
        // that is 100 and 80 but not 90.
        m.numbered.push_back(asEntered ? i % t.labelEvery == 0 : n % t.labelEvery == 0);
    }
    return m;
}

// The sentence of the note for a scale whose increment, as entered, ticks or numbers
// closer than can be read ("" when it is drawn as entered).
std::string thinnedNote(const std::string& scale, float entered, const sections::Ticks& t)
{
    // Returns empty when the entered value is not above 0 (NaN included), when no ticks are drawn,
    // or when ticks and numbers both follow the entry exactly.
    if (!(entered > 0) || t.count < 0 || (t.step == entered && t.labelEvery == 1))
        return {};
    const std::string inc = Trim(numberText(entered));
    const std::string ticked = Trim(numberText(t.step));
    const std::string numbered = Trim(numberText(t.step * static_cast<float>(t.labelEvery)));
    // A changed step means the ticks themselves were thinned. Otherwise only the numbering was, to
    // every labelEvery-th tick.
    if (t.step != entered)
        return "The " + scale + " increment of the section, " + inc + ", sets its ticks closer together than can be "
               "read: they are drawn every " + ticked + " and numbered every " + numbered +
               "; enter a larger increment to choose the step.";
    return "The " + scale + " increment of the section, " + inc + ", sets its numbers closer together than can be read: "
           "every " + inc + " is ticked and every " + numbered + " numbered; enter a larger increment to number every tick.";
}

// Elevation scale on both sides of the plot box, from the box's top-left corner.
void drawElevationScale(const SectionState& s, float pageWidth)
{
    const float top = s.CrossTopElevation;
    SV(s.CrossVertFactor);
    // Every tick of a readable step stays; the numbers stand a line and a half of 8
    // points apart.
    const sections::Ticks ticks = sections::scaleTicks(s.SectionVertRange, std::fabs(s.CrossVertIncrement),
                                                       1 / s.CrossVertFactor, 1.5f * 8 / 72);
    // CrossScales[7] is reread with its sign dropped, so the comparison below can tell the user's
    // increment from the readable step crossscalefactors may have put in its place.
    const float entered = std::fabs(number(sectiondocs().CrossScales[7]));
    sections::addnote(thinnedNote("elevation", entered, ticks));
    // Marks follow the scale's start only when the increment is the user's and scaleTicks kept it;
    // otherwise they snap to round multiples.
    const ScaleMarks marks = scaleMarks(top, top - s.SectionVertRange, ticks,
                                        entered == s.CrossVertIncrement && ticks.step == entered);
    // right is the plot box width in inches: the page width less the same 2.6 that
    // crossscalefactors subtracts.
    const float right = pageWidth - 2.6f;
    AP(8);
    for (int i = 0; i <= marks.count; ++i) {
        const float value = static_cast<float>(marks.first + i * marks.step);
        // y is in elevation units: 0.2 in converted by the vertical factor (units per inch), plus
        // the drop from top to value. Example: factor 5, top 100 and value 90 give -1 - 10 = -11.
        const float y = -0.2f * s.CrossVertFactor - (top - value);
        S(0, y);
        LL(0.1f);
        S(right, y);
        LR(0.1f);
        // Unnumbered values still get their ticks on both sides.
        if (!marks.numbered[static_cast<size_t>(i)])
            continue;
        AR();
        S(-0.15f, y);
        textDoor().write(numberText(value), asIs("the scale label"));
        AL();
        S(right + 0.15f, y);
        textDoor().write(numberText(value), asIs("the scale label"));
    }
}

// Distance scale along the bottom of the plot box.
void drawDistanceScale(const SectionState& s, float pageHeight)
{
    SV(1);
    AC();
    const float start = s.CrossStartDistance;
    SH(s.CrossHorzFactor);
    const float perUnit = 1 / s.CrossHorzFactor;
    // The first pass only fixes the tick step so widestNumber can measure the labels it would
    // print. The second pass spaces the ticks by that width plus 0.1.
    sections::Ticks ticks = sections::scaleTicks(s.CrossHorzRange, s.CrossHorzIncrement, perUnit);
    // The numbers stand their own width and a little more apart.
    const float widest = sections::widestNumber(start, ticks.step, ticks.count, 8);
    ticks = sections::scaleTicks(s.CrossHorzRange, s.CrossHorzIncrement, perUnit, widest + 0.1f);
    // Unlike the elevation increment, this one keeps its sign, so a negative entry gives no note.
    const float entered = number(sectiondocs().CrossScales[3]);
    sections::addnote(thinnedNote("distance", entered, ticks));
    const ScaleMarks marks = scaleMarks(start, start + s.CrossHorzRange, ticks,
                                        entered == s.CrossHorzIncrement && ticks.step == entered);
    // axis is the box's bottom edge, the page height less 3.7 in below the corner.
    const float axis = -(pageHeight - 3.7f);
    for (int i = 0; i <= marks.count; ++i) {
        const float value = static_cast<float>(marks.first + i * marks.step);
        // x counts from the scale start, in distance units, the same measure as the relative
        // CrossDistances.
        const float x = value - start;
        S(x, axis);
        LD(0.05f);
        if (!marks.numbered[static_cast<size_t>(i)])
            continue;
        S(x, axis - 0.1f);
        textDoor().write(numberText(value), asIs("the scale label"));
    }
}

// The elevations the borings of the document span: from the highest top of casing to
// the lowest borehole bottom. False when no boring gives one.
bool boringElevations(float& high, float& low)
{
    const SectionState& s = sectionstate();
    bool any = false;
    for (int b = 1; b <= std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings); ++b) {
        if (!sections::drawnboring(b))
            continue;
        const auto& row = sectiondocs().CrossBorTable[static_cast<size_t>(b)];
        const float surface = number(row[CrossField::SurfaceElevation]);
        // The top is the surface plus the stick-up; the bottom is the surface less the borehole
        // depth.
        const float top = surface + number(row[CrossField::StickUp]);
        const float bottom = surface - number(row[CrossField::BoreholeBottom]);
        // A boring with a non-finite top or bottom is skipped rather than spoiling the range.
        if (!std::isfinite(top) || !std::isfinite(bottom))
            continue;
        // Both ends go through max and min, so a negative depth or stick-up still gives high >=
        // low. The first usable boring seeds the pair.
        high = any ? std::max(high, std::max(top, bottom)) : std::max(top, bottom);
        low = any ? std::min(low, std::min(top, bottom)) : std::min(top, bottom);
        any = true;
    }
    return any;
}

// The distances of the borings of the document (as entered). False when there is none.
bool boringDistances(float& first, float& last)
{
    const SectionState& s = sectionstate();
    bool any = false;
    for (int b = 1; b <= std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings); ++b) {
        if (!sections::drawnboring(b))
            continue;
        // CrossDistances are relative to the start, so adding CrossStartDistance gives the
        // distance as entered.
        const float d = s.CrossDistances[b] + s.CrossStartDistance;
        if (!std::isfinite(d))
            continue;
        first = any ? std::min(first, d) : d;
        last = any ? std::max(last, d) : d;
        any = true;
    }
    return any;
}

std::string text(float v) { return Trim(numberText(v)); }

} // namespace

SectionArea crossplotarea()
{
    const Settings& set = settings();
    const PlotState& ps = plotstate();
    Z(set.MarginX + 1.3f, ps.PageHeight - 1.0f + set.MarginY);
    constexpr double Upi = 600;
    SectionArea a;
    a.left = ps.OriginX;
    a.top = ps.OriginY - 0.3 * Upi;
    a.right = ps.OriginX + (ps.PageWidth - 2.6) * Upi;
    a.bottom = ps.OriginY + (ps.PageHeight - 3.7) * Upi;
    return a;
}

// Fills the sectionstate ranges, factors and increments from CrossScales and returns every
// substitution as newline-joined sentences. drawable turns true only once the factors are set; a
// page too small for the box returns early with both factors at 0.
std::string crossscalefactors(bool* drawable)
{
    SectionState& s = sectionstate();
    const auto& scales = sectiondocs().CrossScales;
    const PlotState& ps = plotstate();
    // Zeroed first so a failed call leaves no stale factor behind.
    s.CrossVertFactor = 0;
    s.CrossHorzFactor = 0;
    if (drawable)
        *drawable = false;
    if (ps.PageHeight - 4.2f <= 0 || ps.PageWidth - 2.6f <= 0)
        return "The page is too small for a cross section: it must be wider than 2.6 and taller than 4.2 inches.";
    const float height = ps.PageHeight - 4.2f;
    const float width = ps.PageWidth - 2.6f;
    std::vector<std::string> said;

    float top = number(scales[5]);
    float bottom = number(scales[6]);
    // Equal ends, or ends whose difference isn't finite, fall back to the borings' span. With no
    // usable boring they fall back to one point, top or 0, and readableRange widens the result to
    // fit the box height.
    if (!(top != bottom) || !std::isfinite(top - bottom)) {
        float high = 0, low = 0;
        const bool fromBorings = boringElevations(high, low);
        if (!fromBorings)
            high = low = std::isfinite(top) ? top : 0;
        sections::readableRange(low, high, height);
        top = high;
        bottom = low;
        said.push_back("The top and bottom elevations of the section are equal. It is drawn from " + text(top) +
                       " down to " + text(bottom) + (fromBorings ? ", the elevations of its borings" : "") +
                       "; enter two different elevations to choose the range.");
    } else if (top < bottom) {
        // Reversed ends are swapped rather than rejected; the message quotes the text as it was
        // entered.
        std::swap(top, bottom);
        said.push_back("The elevation scale of the section runs upside down: its top, " + Trim(scales[5]) +
                       ", lies below its bottom, " + Trim(scales[6]) + ". It is drawn from " + text(top) + " down to " +
                       text(bottom) + "; enter the higher elevation as the top to keep it so.");
    }

    float start = number(scales[1]);
    float end = number(scales[2]);
    if (!(start != end) || !std::isfinite(end - start)) {
        float first = 0, last = 0;
        const bool fromBorings = boringDistances(first, last);
        if (!fromBorings)
            first = last = std::isfinite(start) ? start : 0;
        sections::readableRange(first, last, width);
        start = first;
        end = last;
        said.push_back("The start and end distances of the section are equal. It is drawn from " + text(start) +
                       " to " + text(end) + (fromBorings ? ", the distances of its borings" : "") +
                       "; enter two different distances to choose the range.");
    } else if (end < start) {
        std::swap(start, end);
        said.push_back("The distance scale of the section runs backwards: its end, " + Trim(scales[2]) +
                       ", comes before its start, " + Trim(scales[1]) + ". It is drawn from " + text(start) + " to " +
                       text(end) + "; enter the larger distance as the end to keep it so.");
    }

    s.SectionVertRange = top - bottom;
    s.CrossHorzRange = end - start;
    // The factors are units per inch of the box. Example: top 100 and bottom 50 on an 11 in page
    // give a height of 6.8 and a factor of about 7.35.
    s.CrossVertFactor = s.SectionVertRange / height;
    s.CrossHorzFactor = s.CrossHorzRange / width;
    s.CrossTopElevation = top;
    // The borings stand at their distance from the start drawn.
    if (start != s.CrossStartDistance) {
        // The shift keeps each boring's absolute distance. Example: if the start moves from 100 to
        // 80, a boring at relative 20 (absolute 120) becomes 40.
        const float shift = s.CrossStartDistance - start;
        for (int b = 1; b <= std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings); ++b)
            s.CrossDistances[b] += shift;
        s.CrossStartDistance = start;
    }

    // An increment of 0 numbers nothing: a readable step takes its place.
    s.CrossVertIncrement = std::fabs(number(scales[7]));
    // The sign was dropped above, so only 0 or a non-finite value reaches this replacement.
    if (!(s.CrossVertIncrement > 0) || !std::isfinite(s.CrossVertIncrement)) {
        s.CrossVertIncrement = sections::readableStep(s.SectionVertRange, height, 0.4f);
        said.push_back("The elevation increment of the section is 0, which numbers no elevation. The elevations are "
                       "numbered every " + text(s.CrossVertIncrement) + "; enter an increment above 0 to choose the step.");
    }
    // A negative distance increment draws no distance ticks, as it always has.
    s.CrossHorzIncrement = number(scales[3]);
    // Only 0 or a non-finite distance increment is replaced, by readableStep over the box width.
    if (s.CrossHorzIncrement == 0 || !std::isfinite(s.CrossHorzIncrement)) {
        s.CrossHorzIncrement = sections::readableStep(s.CrossHorzRange, width, 0.75f);
        said.push_back("The distance increment of the section is 0, which numbers no distance. The distances are "
                       "numbered every " + text(s.CrossHorzIncrement) + "; enter an increment above 0 to choose the step.");
    }
    // A scale is drawable even when sentences were collected, because those sentences report
    // substitutions, not failures.
    if (drawable)
        *drawable = true;
    std::string message;
    for (const std::string& line : said)
        message += (message.empty() ? "" : "\n") + line;
    return message;
}

// Marks each drawn boring outside the distance range as BeyondScale and names them all in one
// sentence, or returns empty when there is none. It reads CrossHorzRange and the shifted
// distances, so crossscalefactors must run first.
std::string leaveOutBeyondScale()
{
    SectionState& s = sectionstate();
    const SectionDocuments& d = sectiondocs();
    const float range = s.CrossHorzRange;
    // A slack of 1e-5 of the range keeps a boring sitting on either end in view despite rounding.
    const float slack = std::fabs(range) * 1e-5f;
    std::string named;
    for (int b = 1; b <= std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings); ++b) {
        const float at = s.CrossDistances[b];
        // A non-finite distance fails both comparisons, so that boring is left out too and listed
        // as having no distance.
        if (!sections::drawnboring(b) || (at >= -slack && at <= range + slack))
            continue;
        s.CrossLeftOut[b] = SectionState::BeyondScale;
        const std::string& name = d.CrossBorTable[static_cast<size_t>(b)][CrossField::BoringName];
        const std::string& file = s.SectionBorFiles[b];
        // A boring with a blank name is shown by its file alone, otherwise as name (file). Its
        // distance is given as entered.
        named += (named.empty() ? "" : ", ") + (Trim(name).empty() ? file : name + " (" + file + ")") + " at " +
                 (std::isfinite(at) ? text(at + s.CrossStartDistance) : std::string("no distance"));
    }
    if (named.empty())
        return {};
    return "These borings stand beyond the section's distance scale, which runs from " + text(s.CrossStartDistance) +
           " to " + text(s.CrossStartDistance + range) + ", and are not drawn: " + named +
           ". Widen the Start and End Distance to draw them.";
}

void drawcrossframe()
{
    // The whole body runs inside columns::guarded under this method's name.
    columns::guarded("drawcrossframe", [] {
        sections::BlockNames names("", "");
        SectionState& s = sectionstate();
        PlotState& ps = plotstate();
        Settings& set = settings();
        const auto& titles = sectiondocs().CrossTitles;
        const float w = ps.PageWidth;
        const float h = ps.PageHeight;
        bool drawable = false;
        const std::string said = crossscalefactors(&drawable);
        // Only a failing scale stops the drawing here, once its message has been shown.
        if (!drawable) {
            ui::msgbox(said);
            return;
        }

        // Progress restarts at the step count of the whole build.
        ps.ProgressTotal = progressTotal(s);
        ps.ProgressDone = 0;
        // Pages at least 17 in wide get a 0.1 title offset; narrower pages get none.
        logpage().TitleOffsetX = w >= 17 ? 0.1f : 0.0f;
        if (set.DefaultFont.empty())
            set.DefaultFont = "Arial";
        AF(set.DefaultFont);
        AC();
        AP(8);
        // The standard black solid pen, not whatever the drawing before this one left: a
        // section prints the same whether it is the first drawing of the session or not.
        int solid = 1;
        LT(solid);
        LW(1);
        long black = 0;
        LC(black);

        // The outer frame sits 0.7 in inside the margins, so it is 1.4 in narrower and shorter
        // than the page.
        Z(set.MarginX + 0.7f, h - 0.7f + set.MarginY);
        SH(1);
        SV(1);
        RE(w - 1.4f, -(h - 1.4f));
        SD(h - 2.9f);
        ZC();
        LR(w - 1.4f);
        drawTitleBand();
        incseg();

        ps.DrawGroupName = "crosstitle";
        // The plot box corner lies 1.3 in across and 1.0 in down, as in crossplotarea, and the box
        // measures w-2.6 by h-3.7.
        Z(set.MarginX + 1.3f, h - 1.0f + set.MarginY);
        SH(1);
        SV(1);
        AP(10);
        AL();
        S(-0.4f, 0.15f);
        // The section's end labels over its corners, each within half its width.
        const float half = (w - 2.6f + 0.8f) / 2 - 0.1f;
        textDoor().write(titles[6], fitIn(half, 0, 10, "the section's end label"));
        S(0, 0);
        LD(h - 3.7f);
        LR(w - 2.6f);
        LU(h - 3.7f);
        AR();
        S(w - 2.6f + 0.4f, 0.15f);
        textDoor().write(titles[7], fitIn(half, 0, 10, "the section's end label"));

        // Both scales rely on the factors and increments that crossscalefactors has just set.
        drawElevationScale(s, w);
        drawDistanceScale(s, h);

        Z(set.MarginX + 0.7f, h - 0.7f + set.MarginY);
        SH(1);
        SV(1);
        AD(90);
        AP(8);
        AC();
        // The axis titles are placed from the outer frame corner. CrossScales[8] goes at the
        // frame's mid-height, 0.1 in from its left edge, and CrossScales[4] at its mid-width,
        // h-3.05 in down.
        S(0.1f, -(h - 2.9f) / 2);
        textDoor().write(sectiondocs().CrossScales[8], asIs("the scale label"));
        AD(0);
        S((w - 1.4f) / 2, -(h - 3.05f));
        textDoor().write(sectiondocs().CrossScales[4], asIs("the scale label"));
        incseg();
    });
}

} // namespace corvalis
