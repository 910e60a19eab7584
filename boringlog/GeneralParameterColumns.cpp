// General-parameter columns: values recorded by depth, from the document's table or
// from a delimited data file beside the document, as a text column, as a graph
// per parameter, and as a graph of up to three parameters with their own axis bands.
#include "boringlog/AxisLabels.h"
#include "boringlog/ColumnSupport.h"
#include "document/CompanionFiles.h"
#include "boringlog/Colors.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
#include "boringlog/ParameterFiles.h"
#include "boringlog/ParameterGraphs.h"
#include "boringlog/TextFit.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "base/Ui.h"

#include <string>
#include <vector>

namespace corvalis {

namespace {

using pargraph::DepthText;
using pargraph::dataY;

// Upper-cases before comparing, so "y" counts as yes but "Yes" does not.
bool isY(const std::string& text) { return UCase(text) == "Y"; }

float number(const std::string& text) { return static_cast<float>(Val(text)); }

// Raises ErrSubscript for any number outside 1..GenParNumber and otherwise returns n unchanged, so
// it can wrap an index inline.
int checkedGeneralParameter(int n)
{
    if (n < 1 || n > BoringTables::GenParNumber)
        raiseError(ErrSubscript);
    return n;
}

// The number is checked before it indexes GenParSetup.
const auto& generalDef(int n) { return bor().GenParSetup[checkedGeneralParameter(n)]; }

GraphScale generalScale(int n)
{
    const ParameterScaleState& s = parscales();
    // The number is not checked here: both callers pass numbers that are already checked, and they
    // run getgparscales first so these arrays hold the current setup.
    return {s.GenScaleMin[n], s.GenScaleMax[n], s.GenScaleInterval[n], s.GenScaleNoLine[n]};
}

bool onPage(float depth)
{
    const LogPageState& lp = logpage();
    // Inclusive at both ends, so a row exactly at the page's top or bottom depth is drawn on this
    // page.
    return lp.PageTopDepth <= depth && depth <= lp.PageBotDepth;
}

int tableRows() { return columns::boundedCount(bor().GenParCount, BoringTables::GenParCapacity); }

float rowDepth(int row) { return number(bor().GenParTable[row][GenParRowField::Depth]); }

// The table values of parameter n on the page, at their rows' depths; the page's record
// has them.
std::vector<DepthText> tableValues(int n)
{
    std::vector<DepthText> list;
    const int rows = tableRows();
    // Declared before the loop, so the record names the parameter even when none of its rows fall
    // on the page.
    recordWrites(printed::GeneralValues, printed::generalParameter(n));
    for (int r = 1; r <= rows; ++r) {
        const float depth = rowDepth(r);
        if (onPage(depth)) {
            // Parameter n's values are in column FirstValue + n - 1 (parameter 3 is two columns
            // past FirstValue). The list keeps the table string's address, so it must be used
            // before the table changes.
            list.push_back({depth, &bor().GenParTable[r][GenParRowField::FirstValue + n - 1]});
            recordWhole({printed::GeneralValues, r, printed::generalParameter(n)});
        }
    }
    return list;
}

// With a data file the column draws the file's values: the table's values of the
// parameter are not drawn, and the record says why.
void tableValuesSetAside(int n)
{
    recordWrites(printed::GeneralValues, printed::generalParameter(n));
    // Every counted row is marked, not only the rows on this page.
    for (int r = 1; r <= tableRows(); ++r)
        recordNotDrawn({printed::GeneralValues, r, printed::generalParameter(n)},
                       "its data file is drawn instead (General Parameters)");
}

// A data-file entry of only spaces counts as no file.
bool hasDataFile(int n) { return !Trim(generalDef(n)[ParDefField::DataFile]).empty(); }

// The data-file lines of parameter n on the page; false (after the message) when the
// file is missing.
bool fileValues(int n, std::vector<ParameterFileLine>& lines)
{
    const auto& def = generalDef(n);
    const std::string path = companionFile(def[ParDefField::DataFile]);
    const LogPageState& lp = logpage();
    // The reader gets only the page's depth range, and any problem text it reports goes into the
    // message.
    if (std::string problem;
        !readParameterFile(path, def[ParDefField::FieldAndHeader], lp.PageTopDepth, lp.PageBotDepth, lines, &problem)) {
        ui::msgbox(parameterFileMessage(path, problem));
        return false;
    }
    return true;
}

// File points: each non-empty value, the first moved to and the others joined; no
// markers. x maps the value read to inches (or axis units) from the data origin.
template <class X>
void plotFileValues(const std::vector<ParameterFileLine>& lines, X x)
{
    // Stays true until a non-empty value is seen, so leading blank lines never start the line.
    // Blank lines further on are skipped, so the line joins straight across them.
    bool firstPoint = true;
    for (const ParameterFileLine& l : lines) {
        if (l.value.empty())
            continue;
        const float px = x(Val(l.value));
        if (firstPoint)
            S(px, dataY(l.depth));
        else
            LTO(px, dataY(l.depth));
        firstPoint = false;
    }
}

// Value relative to min, clamped to 0..range, on an axis that may have no extent.
float linearX(double value, float min, float range, float divisor)
{
    // An axis with no extent puts every point at its start; the clamped flag is not used by file
    // points.
    if (divisor == 0)
        return 0;
    bool clamped = false;
    return pargraph::clampToRange(static_cast<float>(value) - min, range, clamped);
}

void smallMarker(bool clamped)
{
    // A value pushed back into range gets a filled circle, so it can be told from a true one.
    if (clamped)
        EF(0.02f);
    else
        C(0.02f);
}
void filledCircle() { EF(0.03f); }
void multiMarker(bool)
{
    // Resets to a solid line first, so a band's dash type does not carry over into its circles.
    LT(1);
    C(0.02f);
}

// The parameter numbers of an "MPG" list a-b-c: at most three, 0 for a missing one.
std::array<int, 4> multiGraphList(const std::string& list)
{
    // Entry 0 is unused; bands 1..3 use entries 1..3. For example, "2-5-7" gives {0,2,5,7} and "4"
    // gives {0,4,0,0}. The third piece takes all the text that is left.
    std::array<int, 4> pars{};
    std::string rest = list;
    for (int k = 1; k <= 3; ++k) {
        const size_t dash = rest.find('-');
        const std::string piece = k == 3 || dash == std::string::npos ? rest : rest.substr(0, dash);
        pars[k] = CInt(Val(piece));
        // An out-of-range number raises the subscript error before anything of the column is
        // drawn.
        if (pars[k] != 0)
            checkedGeneralParameter(pars[k]);
        if (dash == std::string::npos || k == 3)
            break;
        rest = rest.substr(dash + 1);
    }
    return pars;
}

} // namespace

void getgparscales()
{
    ParameterScaleState& s = parscales();
    // Refreshes every parameter's heading and parsed scale from the setup; generalScale reads only
    // what this leaves.
    for (int i = 1; i <= BoringTables::GenParNumber; ++i) {
        const auto& def = bor().GenParSetup[i];
        s.GenGraphHeadings[i] = def[ParDefField::GraphHeading];
        const GraphScale g = parseGraphScale(def[ParDefField::GraphScale]);
        s.GenScaleMin[i] = g.min;
        s.GenScaleMax[i] = g.max;
        s.GenScaleInterval[i] = g.interval;
        s.GenScaleNoLine[i] = g.noLine;
    }
}

void drawgpar(float width, int part)
{
    columns::guarded("drawgpar", [&] {
        PlotState& ps = plotstate();
        const LogPageState& lp = logpage();
        const int n = checkedGeneralParameter(pargraph::parameterOfPart(part, "GP"));
        const auto& def = generalDef(n);
        pargraph::beginColumn("gpar", part);
        pargraph::ColumnScope scope("gpar", part);
        pargraph::startPen();
        ps.DrawObjName = "gpar";
        ps.DrawGroupName = "genpar";
        pargraph::textColumnFrame(def[ParDefField::Heading1], def[ParDefField::Heading2], def[ParDefField::Heading3],
                                  isY(def[ParDefField::RotateHeading]), width);
        AP(7);
        AC();
        if (isY(def[ParDefField::RotateData]))
            AD(90);
        // With a data file, the table rows are recorded as set aside, and the file's values are
        // written at their depths. If the file cannot be read, the column shows its frame and no
        // values.
        if (hasDataFile(n)) {
            tableValuesSetAside(n);
            std::vector<ParameterFileLine> lines;
            if (fileValues(n, lines)) {
                for (const ParameterFileLine& l : lines) {
                    S(width / 2, dataY(l.depth));
                    textDoor().write(l.value, asIs("the value"));
                }
            }
        } else {
            // True when the Lines entry starts with Y in either case ("yes" counts); an empty
            // entry gives false.
            const bool intervalMode = UCase(def[ParDefField::Lines]).rfind('Y', 0) == 0;
            const int rows = tableRows();
            recordWrites(printed::GeneralValues, printed::generalParameter(n));
            for (int r = 1; r <= rows; ++r) {
                const float depth = rowDepth(r);
                if (!onPage(depth))
                    continue;
                recordWhole({printed::GeneralValues, r, printed::generalParameter(n)});
                const std::string& value = bor().GenParTable[r][GenParRowField::FirstValue + n - 1];
                if (!intervalMode) {
                    S(width / 2, dataY(depth));
                    textDoor().write(value, asIs("the value"));
                    continue;
                }
                // The value stands halfway between the row before (at most the page
                // top) and this row.
                S(0, dataY(depth));
                LR(width);
                // Example: page top 10, previous row at 8 and this row at 14 give a text at depth
                // 12. With the previous row at 11, the text is at 12.5. The first row always uses
                // the page top.
                float before = lp.PageTopDepth;
                if (r > 1 && rowDepth(r - 1) > before)
                    before = rowDepth(r - 1);
                S(width / 2, dataY((before + depth) / 2));
                textDoor().write(value, asIs("the value"));
            }
        }
        pargraph::endColumn(width);
        scope.finish();
    });
}

void drawgpargraph(float width, int part)
{
    columns::guarded("drawgpargraph", [&] {
        PlotState& ps = plotstate();
        const LogPageState& lp = logpage();
        const int n = checkedGeneralParameter(pargraph::parameterOfPart(part, "GPG"));
        const auto& def = generalDef(n);
        pargraph::beginColumn("gpar", part);
        pargraph::ColumnScope scope("gpar", part);
        pargraph::startPen();
        ps.DrawObjName = "gpar";
        ps.DrawGroupName = "genpar";
        AP(7);
        columns::writeHeadingLines({def[ParDefField::Heading1], def[ParDefField::Heading2], def[ParDefField::Heading3]},
                                   7, width - 0.04f, width / 2, 0.25f, 0.125f);
        pargraph::headingBorders(width);

        // Rereads the scales on every draw, so changes in the setup appear without other steps.
        getgparscales();
        const GraphScale s = generalScale(n);
        std::vector<ParameterFileLine> lines;
        // Recorded once here for both axis kinds; the file itself is read only where it is
        // plotted.
        if (hasDataFile(n))
            tableValuesSetAside(n);
        // LogScaleMark in min marks a log scale. Max and interval then go to drawLogAxis and logX
        // in place of linear bounds.
        if (s.min == LogScaleMark) {
            const float decadeWidth = pargraph::drawLogAxis(width, s.max, s.interval);
            pargraph::dataFrame(width);
            // Both branches move the data origin 0.05 in from the frame, matching the linear
            // axis's first tick.
            pargraph::moveOrigin(0.05f, 0);
            SV(lp.VertScale);
            if (!hasDataFile(n)) {
                pargraph::plotLogValues(tableValues(n), s, decadeWidth);
            } else if (fileValues(n, lines)) {
                plotFileValues(lines, [&](double v) {
                    bool clamped = false;
                    return pargraph::logX(v, s.max, s.interval, decadeWidth, clamped);
                });
            }
        } else {
            pargraph::LinearAxis axis;
            axis.firstTick = 0.05f;
            // Leaves 0.05 in at each side of the column.
            axis.length = width - 0.1f;
            axis.scale = s;
            axis.omitFiveTickLabels = true;
            axis.gridGroup = "genpar";
            axis.afterGridGroup = "columns";
            pargraph::drawLinearAxis(axis);
            ps.DrawGroupName = "columns";
            pargraph::dataFrame(width);
            pargraph::moveOrigin(0.05f, 0);
            LC(getrgbcolor(def[ParDefField::LineColor]));
            pargraph::LinearPlot p;
            p.min = s.min;
            p.range = s.max - s.min;
            // A zero divisor means the axis has no extent; linearX and the SH call below both
            // handle that case.
            p.divisor = pargraph::axisDivisor(p.range, axis.length);
            p.noLine = s.noLine == 1;
            p.plainMarker = smallMarker;
            p.rangeMarker = filledCircle;
            if (!hasDataFile(n)) {
                pargraph::plotValueTexts(tableValues(n), p);
            } else if (fileValues(n, lines)) {
                // The horizontal scale is the divisor, so linearX's axis units map onto the axis.
                // Using 1 when it is zero keeps the scale from being zero, since every point is
                // then at 0.
                SH(p.divisor == 0 ? 1.0f : p.divisor);
                SV(lp.VertScale);
                plotFileValues(lines, [&](double v) { return linearX(v, p.min, p.range, p.divisor); });
            }
        }
        // Back to black after the parameter's line colour, before the column is closed.
        LC(0);
        pargraph::endColumn(width - 0.05f);
        scope.finish();
    });
}

void drawmpgraph(const std::string& parameterList, float width, int part)
{
    columns::guarded("drawmpgraph", [&] {
        PlotState& ps = plotstate();
        LogPageState& lp = logpage();
        ParameterScaleState& sc = parscales();
        const std::array<int, 4> pars = multiGraphList(parameterList);
        // Stored before drawing, so the shared scale state names the parameters this column shows.
        sc.MultiGraphParams = pars;
        getgparscales();
        pargraph::beginColumn("gpar", part);
        pargraph::ColumnScope scope("gpar", part);
        pargraph::startPen();
        ps.DrawObjName = "gpar";
        ps.DrawGroupName = "columns";
        AP(6);
        AC();

        // Per band: colour (0 = none: black, with the band's own dash), line type, axis.
        static constexpr int bandLineType[4] = {0, 1, 4, 2};
        long colours[4] = {0, 0, 0, 0};
        GraphScale scales[4];
        float divisors[4] = {0, 0, 0, 0};
        // Leaves 0.1 in at each side: ticks start at x 0.1, and the data origin is moved by 0.1
        // below.
        const float length = width - 0.2f;
        for (int k = 1; k <= 3; ++k) {
            const int p = pars[k];
            if (p == 0)
                continue;
            colours[k] = getrgbcolor(generalDef(p)[ParDefField::LineColor]);
            scales[k] = generalScale(p);
            // This graph has no log axis: a log scale is drawn as 0..1 with one interval, and only
            // its noLine setting is kept.
            if (scales[k].min == LogScaleMark)
                scales[k] = {0, 1, 1, scales[k].noLine};
            divisors[k] = pargraph::axisDivisor(scales[k].max - scales[k].min, length);
        }
        auto bandPen = [&](int k) {
            // A colour of 0 or less gives black with the band's own dash, so bands without colours
            // stay distinct.
            if (colours[k] > 0) {
                LC(long(colours[k]));
            } else {
                LC(0);
                LT(int(bandLineType[k]));
            }
        };

        for (int k = 1; k <= 3; ++k) {
            const int p = pars[k];
            if (p == 0)
                continue;
            // Bands are 0.4 in tall, stacked upward: band 1 spans 0..0.4, band 2 0.4..0.8 and band
            // 3 0.8..1.2, matching the 1.2 in side line. A missing parameter leaves its band empty
            // without moving the others.
            const float foot = 0.4f * static_cast<float>(k - 1);
            const float top = 0.4f * static_cast<float>(k);
            S(0, top);
            LR(width);
            // Above the band's legend line (at top - 0.2) and below its top line.
            columns::writeHeadingAbout(sc.GenGraphHeadings[p], 6, width - 0.04f, width / 2, top - 0.1f);
            AP(6);
            AC();
            bandPen(k);
            // Draws the legend sample from a quarter to three quarters of the width in the band's
            // pen; the pen goes back to solid black for the axis.
            S(width / 4, top - 0.2f);
            LTO(3 * width / 4, top - 0.2f);
            LT(1);
            LC(0);
            const GraphScale& s = scales[k];
            int ticks = pargraph::tickCount(s);
            // With no extent every tick would fall on the same x, so only one is drawn and
            // labelled.
            if (divisors[k] == 0 && ticks > 1)
                ticks = 1;
            std::vector<columns::AxisLabel> labels;
            for (int j = 1; j <= ticks; ++j) {
                const float step = static_cast<float>(j - 1) * s.interval;
                const float x = 0.1f + pargraph::inches(step, divisors[k]);
                S(x, foot);
                LU(0.04f);
                // The tick is already drawn. With five ticks, the second and fourth are left
                // unlabelled to save room.
                if (ticks == 5 && (j == 2 || j == 4))
                    continue;
                // Example: min 0 and interval 25 give label "50" for j = 3, at x = 0.1 +
                // inches(50, divisor).
                labels.push_back({x, numberText(s.min + step), 1, x});
            }
            columns::writeAxisNumbers(labels, foot + 0.11f, 6, 0, width);
        }
        S(0, 0);
        LR(width);
        S(width, 0);
        LU(1.2f);

        ps.DrawGroupName = "genpar";
        pargraph::dataFrame(width);
        SV(lp.VertScale);
        // A dashed line runs down the middle of the data area to the page's draw depth, then the
        // pen goes back to solid.
        LT(5);
        S(width / 2, 0);
        LD(lp.PageDrawDepth);
        LT(1);
        pargraph::moveOrigin(0.1f, 0);

        for (int k = 1; k <= 3; ++k) {
            const int p = pars[k];
            if (p == 0)
                continue;
            const GraphScale& s = scales[k];
            const float range = s.max - s.min;
            // Set per band, since each band has its own axis; 1 stands in for a zero divisor, as
            // in the single graph.
            SH(divisors[k] == 0 ? 1.0f : divisors[k]);
            SV(lp.VertScale);
            bandPen(k);
            if (hasDataFile(p)) {
                tableValuesSetAside(p);
                std::vector<ParameterFileLine> lines;
                // Bands after one whose file cannot be read are not plotted, but the pen resets
                // and endColumn after the loop still run.
                if (!fileValues(p, lines))
                    break;   // the column ends here
                plotFileValues(lines, [&](double v) { return linearX(v, s.min, range, divisors[k]); });
            } else {
                pargraph::LinearPlot plot;
                plot.min = s.min;
                plot.range = range;
                plot.divisor = divisors[k];
                plot.plainMarker = multiMarker;
                plot.rangeMarker = filledCircle;
                // The dash is used only without a colour, matching the band's legend line.
                plot.lineType = colours[k] > 0 ? 0 : bandLineType[k];
                pargraph::plotValueTexts(tableValues(p), plot);
            }
            LC(0);
        }
        // Leaves the pen black and solid for the column's closing lines.
        LC(0);
        LT(1);
        pargraph::endColumn(width - 0.1f);
        scope.finish();
    });
}

} // namespace corvalis
