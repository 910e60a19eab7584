// The fence diagram's frame: page frame, title band, the oblique plan grid with its
// numbers and labels, the north arrow, and the plan rotation of the boring positions.
#include "sections/FenceDiagram.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TitleBlocks.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "gis/document/GisDocument.h"
#include "gis/document/GisValues.h"
#include "sections/GisLayerFills.h"
#include "sections/LegendBlock.h"
#include "sections/SectionLabels.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"
#include "sections/TitleBlock.h"

#include <algorithm>
#include <cmath>

namespace corvalis {

namespace {

constexpr float Diagonal = 0.7071f;  // cos 45: the oblique axis runs at 45 degrees
constexpr float NumberLines = 1.5f * 6 / 72;  // grid numbers (6 points) a line and a half apart

// The ticks of an axis along the page: numbers stand their own width and a little
// more apart. `perUnit` inches per plan unit.
sections::Ticks alongTicks(float range, float increment, float perUnit, float first)
{
    const sections::Ticks t = sections::scaleTicks(range, increment, perUnit);
    if (t.count < 1)
        return t;
    const float widest = sections::widestNumber(first, t.step, t.count, 6);
    return sections::scaleTicks(range, increment, perUnit, widest + 0.08f);
}

// The plan range divides every grid distance (refused before the build).
void requireRange(float range)
{
    if (range == 0)
        raiseError(ErrDivisionByZero, "fence plan range");
}

void solid() { LT(1); }
void broken() { LT(5); }

// A line between two points relative to the origin (inches, divisors 1).
void line(float x1, float y1, float x2, float y2)
{
    S(x1, y1);
    LTO(x2, y2);
}

// Grid number at (x, y) from the origin.
void number(float x, float y, float value)
{
    S(x, y);
    textDoor().write(numberText(value), asIs("the grid label"));
}

// Grid of an unrotated plan (rotation 0 or 2).
void unrotatedGrid(bool letter)
{
    SectionState& s = sectionstate();
    const float axis = letter ? 6.0f : 8.0f;
    const float G = letter ? 3.0f : 6.0f;
    const float R = s.FencePlanRange;
    const float inc = s.FenceXYIncrement;
    s.FenceAxisLength = axis;
    s.FenceGridSize = G;
    const bool turned = s.FenceRotation == 2;

    broken();
    if (turned)
        line(0, 0, axis, 0);
    else
        line(G, G, G + axis, G);

    requireRange(R);
    AC();
    const sections::Ticks xs = alongTicks(R, inc, axis / R, s.FenceXStart);
    const int xStride = xs.labelEvery;
    for (int v = 0; v <= xs.count; ++v) {
        const float x = static_cast<float>(v) * xs.step * axis / R;
        broken();
        line(x, 0, x + G, G);
        solid();
        line(x, 0, x, -0.05f);
        if (v % xStride == 0)
            number(x, -0.1f, turned ? s.FenceXEnd - static_cast<float>(v) * xs.step : s.FenceXStart + static_cast<float>(v) * xs.step);
    }
    S(letter ? 3.0f : 4.0f, -0.3f);
    textDoor().write(s.FenceXYLabel, asIs("the grid label"));

    AL();
    float x = turned ? (letter ? 9.0f : 14.0f) : axis;
    float y = turned ? (letter ? 3.0f : 6.0f) : 0.0f;
    const sections::Ticks ys = sections::scaleTicks(s.FencePlanDepth, inc, Diagonal * axis / R, NumberLines);
    const float step = ys.step * Diagonal * axis / R;
    const int yStride = ys.labelEvery;
    for (int v = 0; v <= ys.count; ++v) {
        broken();
        line(x, y, x - axis, y);
        solid();
        line(x, y, x + 0.05f, y);
        if (v % yStride == 0)
            number(x + 0.1f, y, s.FenceYStart + static_cast<float>(v) * ys.step);
        x += turned ? -step : step;
        y += turned ? -step : step;
    }
}

// A plan turned by 90 or 270 degrees carries the whole plan X range on its oblique
// axis; with the columns standing 2 inches on top of it that would leave the page, so
// the oblique axis is shortened to the height the page has.
float obliqueScale()
{
    const PlotState& ps = plotstate();
    const bool letter = logpage().PageSizeCode == "L";
    const float perRange = letter ? 6.0f : 8.0f;
    // From the grid's origin 2.7 in up, 2 in of columns and 0.3 in of labels under the frame.
    const float room = ps.PageHeight - 0.7f - 2.7f - 2.0f - 0.3f;
    const float needed = Diagonal * perRange;
    return room > 0 && room < needed ? room / needed : 1.0f;
}

// Grid of a plan turned by 90 or 270 degrees: the page axis carries the plan Y, the
// oblique axis the plan X.
void rotatedGrid(bool letter)
{
    SectionState& s = sectionstate();
    const float k = obliqueScale();
    const float G = (letter ? 4.2f : 5.6f) * k;
    const float extent = letter ? 4.2f : 8.5f;
    const float perRange = letter ? 6.0f : 8.0f;  // inches of the plan range
    const float R = s.FencePlanRange;
    const float inc = s.FenceXYIncrement;
    s.FenceAxisLength = extent;
    s.FenceGridSize = G;
    const bool first = s.FenceRotation == 1;

    broken();
    if (first)
        line(extent, 0, extent + G, G);
    else
        line(0, 0, G, G);

    requireRange(R);
    AC();
    float x = first ? 0.0f : extent;
    const sections::Ticks ys = alongTicks(s.FencePlanDepth, inc, perRange / R, s.FenceYStart);
    const int yStride = ys.labelEvery;
    for (int v = 0; v <= ys.count; ++v) {
        broken();
        line(x, 0, x + G, G);
        solid();
        line(x, 0, x, -0.05f);
        if (v % yStride == 0)
            number(x, -0.1f, s.FenceYStart + static_cast<float>(v) * ys.step);
        x += (first ? 1.0f : -1.0f) * ys.step * perRange / R;
    }
    S(3.0f, -0.3f);
    textDoor().write(s.FenceXYLabel, asIs("the grid label"));

    AL();
    x = extent;
    float y = 0;
    const sections::Ticks xs = sections::scaleTicks(R, inc, Diagonal * perRange / R * k, NumberLines);
    const float step = xs.step * Diagonal * perRange / R * k;
    const int xStride = xs.labelEvery;
    for (int v = 0; v <= xs.count; ++v) {
        broken();
        line(x, y, x - extent, y);
        solid();
        line(x, y, x + 0.05f, y);
        if (v % xStride == 0)
            number(x + 0.1f, y, first ? s.FenceXEnd - static_cast<float>(v) * xs.step : s.FenceXStart + static_cast<float>(v) * xs.step);
        x += step;
        y += step;
    }
}

// The borings' plan positions and surface elevations from their GIS rows (the last
// row naming the boring's file); a boring no row names, or whose row gives no X and
// Y, is reported and keeps the position of the fence document.
void gisPositions()
{
    SectionState& s = sectionstate();
    normaliseGISFileNames();
    const int rows = gis::gisdoc().GISBorCount;
    const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
    s.SectionGISRows = {};
    for (int i = 1; i <= count; ++i) {
        const std::string file = UCase(s.SectionBorFiles[static_cast<size_t>(i)]);
        for (int j = 1; j <= rows; ++j)
            if (gis::borField(j, gis::GisFile) == file)
                s.SectionGISRows[static_cast<size_t>(i)] = static_cast<int16_t>(j);
    }
    std::string empty;
    for (int i = 1; i <= count; ++i) {
        const int row = s.SectionGISRows[static_cast<size_t>(i)];
        if (row == 0)
            continue;
        if (gisHasCoordinates(row)) {
            s.FenceX[static_cast<size_t>(i)] = static_cast<float>(gisCoordinate(row, gis::GisX)) - s.FenceXStart;
            s.FenceY[static_cast<size_t>(i)] = static_cast<float>(gisCoordinate(row, gis::GisY)) - s.FenceYStart;
        } else {
            empty += (empty.empty() ? "" : ", ") + s.SectionBorFiles[static_cast<size_t>(i)];
        }
        s.SectionTopElevations[static_cast<size_t>(i)] =
            static_cast<float>(gis::gisNumber(gis::borField(row, gis::GisSurface)).value);
    }
    reportUnmatched(count, empty.empty() ? std::string()
                                         : "The rows of the GIS file for these borings have no X and Y; they stand at "
                                           "the X and Y of the fence's boring list: " + empty);
}

// The positions of the rows in use turn with the grid (a row without a boring stands
// nowhere, and its position of minus the start may be any size). Worked in double
// with the halves rounded to even, so that six- and seven-digit coordinates turn as
// small ones do.
void rotatePositions()
{
    SectionState& s = sectionstate();
    const double R = s.FencePlanRange;
    const double depth = s.FencePlanDepth;
    const double k = obliqueScale();
    const int rows = std::clamp<int>(s.SectionBorCount, 0, 15);
    for (int i = 1; i <= rows; ++i) {
        if (s.SectionBorFiles[static_cast<size_t>(i)].empty())
            continue;
        const double x = s.FenceX[i];
        const double y = s.FenceY[i];
        switch (s.FenceRotation) {
        case 1:
            s.FenceX[i] = static_cast<float>(y);
            s.FenceY[i] = static_cast<float>(std::nearbyint(R - x) * k);
            break;
        case 2:
            s.FenceX[i] = static_cast<float>(std::floor(R) - x);
            s.FenceY[i] = static_cast<float>(std::floor(depth) - y);
            break;
        case 3:
            s.FenceX[i] = static_cast<float>(std::floor(depth) - y);
            s.FenceY[i] = static_cast<float>(std::nearbyint(x) * k);
            break;
        default:
            break;
        }
    }
}

// A letter N in a white box and a circle, centred at (cx, cy) from the origin.
void circledN(float cx, float cy, float side)
{
    S(cx - side / 2, cy - side / 2);
    boxpfs(side, side, 0);
    S(cx, cy);
    C(0.12f);
    S(cx - 0.04f, cy - 0.05f);
    LU(0.1f);
    LTO(cx + 0.04f, cy - 0.05f);
    LU(0.1f);
}

void northArrow(bool letter)
{
    const SectionState& s = sectionstate();
    const float mx = settings().MarginX;
    const float my = settings().MarginY;
    float px = 0;
    float py = 0;
    switch (s.FenceFacing) {
    case 1:
    case 3:
        px = letter ? 9.5f : 12.5f;
        py = letter ? 4.4f : 4.6f;
        break;
    case 2:
        px = letter ? 9.9f : 12.9f;
        py = letter ? 5.0f : 4.0f;
        break;
    case 4:
        px = letter ? 8.9f : 11.9f;
        py = letter ? 5.0f : 4.0f;
        break;
    default:
        return;
    }
    Z(mx + px, my + py);
    solid();
    switch (s.FenceFacing) {
    case 1:
        line(0, 0, -0.7f, -0.7f);
        line(0, 0, -0.15f, -0.25f);
        circledN(-0.4f, -0.4f, 0.18f);
        break;
    case 3:
        line(0, 0, -0.7f, -0.7f);
        line(-0.7f, -0.7f, -0.55f, -0.45f);
        circledN(-0.3f, -0.3f, 0.18f);
        break;
    case 2:
        line(0, 0, -1, 0);
        line(-1, 0, -0.75f, 0.05f);
        circledN(-0.45f, 0, 0.24f);
        break;
    default:
        line(0, 0, 1, 0);
        line(1, 0, 0.75f, -0.05f);
        circledN(0.45f, 0, 0.24f);
        break;
    }
}

} // namespace

std::string fencescales()
{
    SectionState& s = sectionstate();
    const bool letter = logpage().PageSizeCode == "L";
    const auto said = [](float v) { return Trim(numberText(v)); };
    std::string message;
    const auto note = [&](const std::string& sentence) { message += (message.empty() ? "" : "\n") + sentence; };
    if (s.FenceXEnd == 0 && s.FenceXStart == 0) {
        s.FenceXStart = 0;
        s.FenceXEnd = 500;
        s.FenceXYIncrement = 100;
    }
    if (s.FenceVEnd == 0 && s.FenceVStart == 0) {
        s.FenceVStart = 500;
        s.FenceVEnd = 100;
        s.FenceVIncrement = -50;
    }
    const float axis = letter ? 6.0f : 8.0f;

    // A plan range that cannot be drawn as entered is replaced (the positions of the
    // borings move with its start); the document keeps what was entered.
    const float enteredStart = s.FenceXStart;
    if (!(s.FenceXEnd != s.FenceXStart) || !std::isfinite(s.FenceXEnd - s.FenceXStart)) {
        float first = 0, last = 0;
        bool any = false;
        for (int i = 1; i <= std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings); ++i) {
            if (s.SectionBorFiles[static_cast<size_t>(i)].empty())
                continue;
            const float x = s.FenceX[i] + enteredStart;
            first = any ? std::min(first, x) : x;
            last = any ? std::max(last, x) : x;
            any = true;
        }
        if (!any)
            first = last = std::isfinite(s.FenceXStart) ? s.FenceXStart : 0;
        sections::readableRange(first, last, axis);
        s.FenceXStart = first;
        s.FenceXEnd = last;
        note("The start and end X of the fence plan are equal. It is drawn from " + said(first) + " to " + said(last) +
             (any ? ", the X of its borings" : "") + "; enter two different values to choose the range.");
    } else if (s.FenceXEnd < s.FenceXStart) {
        note("The X scale of the fence plan runs backwards: its end, " + said(s.FenceXEnd) + ", is below its start, " +
             said(s.FenceXStart) + ". It is drawn from " + said(s.FenceXEnd) + " to " + said(s.FenceXStart) +
             "; enter the larger X as the end to keep it so.");
        std::swap(s.FenceXStart, s.FenceXEnd);
    }
    if (s.FenceXStart != enteredStart)
        for (int i = 1; i <= SectionState::MaxBorings; ++i)
            s.FenceX[i] += enteredStart - s.FenceXStart;
    s.FencePlanRange = s.FenceXEnd - s.FenceXStart;
    // Worked in double so that a range of 500 gives a depth of exactly 350.
    s.FencePlanDepth = static_cast<float>(letter ? double(s.FencePlanRange) * 4.2 / 6 : double(s.FencePlanRange) * 8.5 / 8);

    if (!(s.FenceVStart != s.FenceVEnd) || !std::isfinite(s.FenceVStart - s.FenceVEnd)) {
        float low = std::isfinite(s.FenceVStart) ? s.FenceVStart : 0;
        float high = low;
        sections::readableRange(low, high, 2);
        s.FenceVStart = high;
        s.FenceVEnd = low;
        note("The top and bottom elevations of the fence are equal. It is drawn from " + said(high) + " down to " +
             said(low) + "; enter two different elevations to choose the range.");
    } else if (s.FenceVStart < s.FenceVEnd) {
        note("The vertical scale of the fence runs upside down: its start (the top), " + said(s.FenceVStart) +
             ", lies below its end (the bottom), " + said(s.FenceVEnd) + ". It is drawn from " + said(s.FenceVEnd) +
             " down to " + said(s.FenceVStart) + "; enter the higher elevation as the start to keep it so.");
        std::swap(s.FenceVStart, s.FenceVEnd);
    }
    s.SectionVertRange = s.FenceVStart - s.FenceVEnd;

    // An increment of 0 numbers nothing: a readable step takes its place.
    if (s.FenceXYIncrement == 0 || !std::isfinite(s.FenceXYIncrement)) {
        s.FenceXYIncrement = sections::readableStep(s.FencePlanRange, axis, 0.75f);
        note("The X,Y increment of the fence plan is 0, which draws no grid. The grid is drawn every " +
             said(s.FenceXYIncrement) + "; enter an increment above 0 to choose the step.");
    }
    if (s.FenceVIncrement == 0 || !std::isfinite(s.FenceVIncrement)) {
        s.FenceVIncrement = sections::readableStep(s.SectionVertRange, 2, 0.3f);
        note("The vertical increment of the fence is 0, which numbers no elevation. The elevations are numbered every " +
             said(s.FenceVIncrement) + "; enter an increment above 0 to choose the step.");
    }
    return message;
}

void drawfenceframe()
{
    columns::guarded("drawfenceframe", [] {
        SectionState& s = sectionstate();
        PlotState& ps = plotstate();
        Settings& set = settings();
        const float mx = set.MarginX;
        const float my = set.MarginY;
        const bool letter = logpage().PageSizeCode == "L";

        LC(0);
        SH(1);
        SV(1);
        solid();
        Z(mx + 0.7f, ps.PageHeight - 0.7f + my);
        RE(ps.PageWidth - 1.4f, -(ps.PageHeight - 1.4f));
        Z(mx + 0.7f, my + 2.2f);
        LR(ps.PageWidth - 1.4f);

        if (set.DefaultFont.empty())
            set.DefaultFont = "Arial";
        AF(set.DefaultFont);
        AC();
        AP(8);
        S(0, -0.75f);
        drawlogo(1);
        drawfenceinfo(0);
        drawcrosslegend(0);
        drawdatefile(0);

        ps.DrawGroupName = "fenceinfo";
        SH(1);
        SV(1);
        Z(mx + 0.85f, my + 2.7f);
        AP(6);
        s.SectionPlotFirstId = sections::nextObject();

        fencescales();

        if (s.FenceRotation == 1 || s.FenceRotation == 3)
            rotatedGrid(letter);
        else
            unrotatedGrid(letter);

        if (s.SectionUseGIS == 1)
            gisPositions();
        s.FencePlanX = s.FenceX;
        s.FencePlanY = s.FenceY;
        rotatePositions();
        s.FenceArrowFirstId = sections::nextObject();
        northArrow(letter);
        // The arrow stands clear of the grid's numbers and of the borings drawn later.
        sections::addsectionmark(s.FenceArrowFirstId, LabelMoves::Up);
        ps.DrawGroupName.clear();
    });
    // An error ends the frame; what follows must not carry its group name.
    plotstate().DrawGroupName.clear();
}

} // namespace corvalis
