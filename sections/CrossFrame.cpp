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
#include "base/Ui.h"
#include "sections/LegendBlock.h"
#include "sections/SectionLabels.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"
#include "sections/TitleBlock.h"

#include <cmath>

namespace corvalis {

namespace {

float number(const std::string& text) { return static_cast<float>(Val(text)); }

// Steps of the whole build: frame 2, one per boring for the borings, the parameter
// boxes and the fills between borings, and the fills' edge strips.
int progressTotal(const SectionState& s)
{
    const int n = s.SectionBorCount;
    const bool fills = s.SectionFillLayers == 1;
    const bool gis = s.SectionUseGIS == 1;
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

// Elevation scale on both sides of the plot box, from the box's top-left corner.
void drawElevationScale(const SectionState& s, float pageWidth)
{
    const auto& scales = sectiondocs().CrossScales;
    const float top = number(scales[5]);
    SV(s.CrossVertFactor);
    const sections::Ticks ticks = sections::scaleTicks(s.SectionVertRange, std::fabs(number(scales[7])));
    const float right = pageWidth - 2.6f;
    AP(8);
    // Every tick stays; the numbers thin out to a line and a half of 8 points apart.
    const int stride = sections::labelStride(ticks.step / s.CrossVertFactor, 1.5f * 8 / 72);
    for (int i = 0; i <= ticks.count; ++i) {
        const float y = -0.2f * s.CrossVertFactor - static_cast<float>(i) * ticks.step;
        const float value = top - static_cast<float>(i) * ticks.step;
        S(0, y);
        LL(0.1f);
        S(right, y);
        LR(0.1f);
        if (i % stride != 0)
            continue;
        AR();
        S(-0.15f, y);
        AN(value);
        AL();
        S(right + 0.15f, y);
        AN(value);
    }
}

// Distance scale along the bottom of the plot box.
void drawDistanceScale(const SectionState& s, float pageHeight)
{
    const auto& scales = sectiondocs().CrossScales;
    SV(1);
    AC();
    const float start = number(scales[1]);
    SH(s.CrossHorzFactor);
    const sections::Ticks ticks = sections::scaleTicks(s.CrossHorzRange, number(scales[3]));
    const float axis = -(pageHeight - 3.7f);
    // The numbers thin out to stand their own width and a little more apart.
    const float widest = sections::widestNumber(start, ticks.step, ticks.count, 8);
    const int stride = sections::labelStride(ticks.step / s.CrossHorzFactor, widest + 0.1f);
    for (int i = 0; i <= ticks.count; ++i) {
        const float x = static_cast<float>(i) * ticks.step;
        S(x, axis);
        LD(0.05f);
        if (i % stride != 0)
            continue;
        S(x, axis - 0.1f);
        AN(start + x);
    }
}

} // namespace

std::string crossscalefactors()
{
    SectionState& s = sectionstate();
    const auto& scales = sectiondocs().CrossScales;
    const PlotState& ps = plotstate();
    s.SectionVertRange = number(scales[5]) - number(scales[6]);
    s.CrossHorzRange = number(scales[2]) - number(scales[1]);
    s.CrossVertFactor = 0;
    s.CrossHorzFactor = 0;
    if (ps.PageHeight - 4.2f <= 0 || ps.PageWidth - 2.6f <= 0)
        return "The page is too small for a cross section: it must be wider than 2.6 and taller than 4.2 inches.";
    if (s.SectionVertRange == 0 || !std::isfinite(s.SectionVertRange))
        return "The top and bottom elevations of the section are equal. Enter two different elevations to draw the section.";
    if (s.SectionVertRange < 0)
        return "The elevation scale of the section runs upside down: its top, " + Trim(scales[5]) + ", lies below its bottom, " +
               Trim(scales[6]) + ". Enter the higher elevation as the top to draw the section.";
    if (s.CrossHorzRange == 0 || !std::isfinite(s.CrossHorzRange))
        return "The start and end distances of the section are equal. Enter two different distances to draw the section.";
    if (s.CrossHorzRange < 0)
        return "The distance scale of the section runs backwards: its end, " + Trim(scales[2]) + ", comes before its start, " +
               Trim(scales[1]) + ". Enter the larger distance as the end to draw the section.";
    s.CrossVertFactor = s.SectionVertRange / (ps.PageHeight - 4.2f);
    s.CrossHorzFactor = s.CrossHorzRange / (ps.PageWidth - 2.6f);
    return {};
}

void drawcrossframe()
{
    columns::guarded("drawcrossframe", [] {
        sections::BlockNames names("", "");
        SectionState& s = sectionstate();
        PlotState& ps = plotstate();
        Settings& set = settings();
        const auto& titles = sectiondocs().CrossTitles;
        const float w = ps.PageWidth;
        const float h = ps.PageHeight;
        const std::string refused = crossscalefactors();
        if (!refused.empty()) {
            ui::msgbox(refused);
            return;
        }

        ps.ProgressTotal = progressTotal(s);
        ps.ProgressDone = 0;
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
        Z(set.MarginX + 1.3f, h - 1.0f + set.MarginY);
        SH(1);
        SV(1);
        AP(10);
        AL();
        S(-0.4f, 0.15f);
        A(titles[6]);
        S(0, 0);
        LD(h - 3.7f);
        LR(w - 2.6f);
        LU(h - 3.7f);
        AR();
        S(w - 2.6f + 0.4f, 0.15f);
        A(titles[7]);

        drawElevationScale(s, w);
        drawDistanceScale(s, h);

        Z(set.MarginX + 0.7f, h - 0.7f + set.MarginY);
        SH(1);
        SV(1);
        AD(90);
        AP(8);
        AC();
        S(0.1f, -(h - 2.9f) / 2);
        A(sectiondocs().CrossScales[8]);
        AD(0);
        S((w - 1.4f) / 2, -(h - 3.05f));
        A(sectiondocs().CrossScales[4]);
        incseg();
    });
}

} // namespace corvalis
