// The description column: each lithology layer's wrapped description beside the
// depth scale, contact lines at the layer tops, and the column legend in the heading.
#include "boringlog/ColumnSupport.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/Columns.h"
#include "boringlog/DescriptionLayout.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PageStamp.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "base/Ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace corvalis {

namespace {

using columns::single;
using desc::DescEntry;
using desc::DescPt;

bool isOne(const std::string& text) { return Val(text) == 1; }

// Line code of a layer's contact: 6 short dash, 2 dashed, 0 none, 1 solid.
int lineCode(const std::string& lineType)
{
    const std::string t = UCase(lineType);
    if (t == "DASH-SHORT")
        return 6;
    if (!t.empty() && t[0] == 'D')
        return 2;
    if (!t.empty() && t[0] == 'N')
        return 0;
    return 1;
}

// The line list: contact lines, skips and text lines of every layer, in order. It
// holds every line of a long log (no fixed limit). A stored line wider than the
// column as set (the column was narrowed after the text was wrapped) is wrapped
// again to it.
std::vector<DescEntry> buildLineList(float width, bool tell)
{
    BoringTables& b = bor();
    const int count = columns::boundedCount(b.LithLayerCount, BoringTables::LithCapacity);
    const float room = columns::textRoom(width);
    std::vector<DescEntry> list;
    size_t entries = 0;
    for (int i = 1; i <= count; ++i)
        entries += 1 + static_cast<size_t>(std::clamp<int>(b.DescLineCounts[i], 0, BoringTables::DescLineMax));
    list.reserve(entries);
    for (int i = 1; i <= count; ++i) {
        const auto& layer = b.LithLayers[i];
        const std::string& offset = layer[LithField::LineOffset];
        std::string contact = ".L=" + layer[LithField::Top];
        if (!offset.empty())
            contact += "," + offset;
        contact += ",T" + IntText(lineCode(layer[LithField::LineType]));
        list.push_back({contact, i});

        const int lines = std::clamp<int>(b.DescLineCounts[i], 0, BoringTables::DescLineMax);
        for (int j = 1; j <= lines; ++j) {
            const std::string& line = b.DescLines[i][j];
            if (!line.empty() && line[0] == '-') {
                const std::string rest = line.substr(1);
                if (Val(rest) != 0) {
                    std::string skip = ".S=" + rest;
                    if (!offset.empty())
                        skip += "," + offset;
                    list.push_back({skip, i});
                    continue;
                }
                if (tell)
                    ui::msgbox(desc::skipMessageHead(line) +
                               "It begins with a dash to indicate a skip, but the value equals zero.  "
                               "Please make the value greater than zero and try again.");
            }
            for (std::string& piece : columns::wrapToWidth(line, DescPt, room))
                list.push_back({std::move(piece), i});
        }
    }
    return list;
}

void drawLegend(float halfWidth);

// A legend text stays inside its legend's part of the column: made smaller (and cut
// and said when even two lines are too narrow) where it would cross the edge end.
void legendText(const std::string& text, float pt, float x, float end)
{
    const float room = end - x - 0.03f;
    const float size = columns::fittingPointSize(text, pt, room);
    AP(size);
    // A text too wide even at the legible size takes two lines about its place
    // rather than lose its end.
    const std::vector<std::string> two =
        columns::textWidth(text, size) > room ? columns::wrapToWidth(text, size, room) : std::vector<std::string>{};
    if (two.size() == 2) {
        const PlotState& ps = plotstate();
        const float x0 = ps.CurX;
        const float y0 = ps.CurY;
        const float half = 1.15f * size / 72 / 2 * 600;   // half a line, canvas units
        ZXY(x0, y0 - half);
        textDoor().write(RTrim(two[0]), asIs("the description"));
        ZXY(x0, y0 + half);
        textDoor().write(two[1], asIs("the description"));
        ZXY(x0, y0);
    } else {
        const std::string shown = columns::fittingText(text, size, room);
        textDoor().write(shown, asIs("the description"));
        if (shown != text)
            sayTextCut("the legend text", text, shown, room);
    }
    AP(pt);
}

// Where the legends of a description column halfWidth * 2 wide stand: each from its
// start to its end, in inches from the column's left edge.
struct LegendPlaces {
    bool boxes = false, water = false, text1 = false, text2 = false;
    float waterStart = 0;   // the water-level legend's left edge
    float waterEnd = 0;
};

LegendPlaces legendPlaces(float halfWidth)
{
    const BoringTables& b = bor();
    LegendPlaces l;
    l.boxes = isOne(b.SampleBoxLegend[10]);
    l.water = isOne(b.WaterLevelLegend[5]);
    l.text1 = isOne(b.TextLegends[1][6]);
    l.text2 = isOne(b.TextLegends[2][6]);
    l.waterStart = l.boxes ? halfWidth : 0;
    l.waterEnd = l.text1 || l.text2 ? halfWidth : 2 * halfWidth;
    return l;
}

// The objects of the water-level legend's note, drawn again on their own.
constexpr const char* WaterNoteName = "waterdepthsnote";

// Where the levels do not stand at the depths typed, the water-level legend says from
// where they are measured, under its symbols: in as many lines of the legible size as
// it needs between the legend's bottom line and its lowest symbol row; cut and said
// where even they do not hold it.
void drawWaterDepthsNote(float x0, float end)
{
    const std::string note = waterDepthsNote();
    if (note.empty())
        return;
    PlotState& ps = plotstate();
    const std::string name = ps.DrawObjName;
    ps.DrawObjName = WaterNoteName;
    const float pt = columns::LegiblePt;
    const float room = end - x0 - 0.03f;
    const float line = pt / 72 * 1.1f;
    // From just above the legend's bottom line (0.3) to below the lowest symbol row
    // (the third, "other" level, at 0.495, where it is shown; else the second's).
    const float floor = 0.31f + line / 2;
    const float ceiling = (bor().WaterLevelLegend[4].empty() ? 0.685f : 0.495f) - 0.01f - line / 2;
    std::vector<std::string> lines = columns::wrapToWidth(note, pt, room);
    const size_t fit = static_cast<size_t>(std::max(0.0f, (ceiling - floor) / line + 1e-3f)) + 1;
    if (lines.size() > fit) {
        std::string rest;
        for (size_t k = fit - 1; k < lines.size(); ++k)
            rest += lines[k];
        lines.resize(fit);
        lines.back() = columns::withCutMark(rest, pt, room);
        addTextNotPrinted(PageText::Headings, "The water-level legend's note \"" + note +
                                                  "\" does not fit under its symbols, and is printed cut.  Widen "
                                                  "the description column.");
    }
    AP(pt);
    float y = floor + line * static_cast<float>(lines.size() - 1);
    for (const std::string& l : lines) {
        S(x0, y);
        textDoor().write(RTrim(l), asIs("the description"));
        y -= line;
    }
    AP(7);
    ps.DrawObjName = name;
}

} // namespace

bool descriptionsRunPast(const std::vector<PageSpan>& pages, float vs, size_t runOnFrom)
{
    const BoringTables& b = bor();
    const int parts = std::clamp<int>(b.ReportPartCount, 0, 30);
    for (int i = 1; i <= parts && !Trim(b.ReportParts[i][ReportPartField::Keyword]).empty(); ++i) {
        if (UCase(b.ReportParts[i][ReportPartField::Keyword]).rfind("DES", 0) != 0)
            continue;
        const float width = single(b.ReportParts[i][ReportPartField::Width]);
        if (width > 0 && desc::runsPast(buildLineList(width, false), width, pages, vs, runOnFrom))
            return true;
    }
    return false;
}

void drawdes(float halfWidth, int part)
{
    columns::guarded("drawdes", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        const float w = 2 * halfWidth;
        const bool legend = isOne(b.SampleBoxLegend[10]) || isOne(b.WaterLevelLegend[5]) ||
                            isOne(b.TextLegends[1][6]) || isOne(b.TextLegends[2][6]);

        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            const float raise = legend ? 0.15f : 0.3f;
            ps.DrawGroupName = "columns";
            ZC();
            SR(halfWidth);
            SU(raise);
            AP(10);
            AC();
            // On more lines where it is wider, below the legend's line where there is one.
            columns::writeHeading(heading, 10, w - 0.1f, "the heading", legend ? 0 : 0.5f);
            SR(halfWidth);
            SD(raise);
            LU(1.2f);
            SD(1.2f);
            LL(w);
            if (legend) {
                ps.DrawGroupName = "columnlegend";
                drawLegend(halfWidth);
                ps.DrawGroupName = "columns";
            }
            S(0, -0.1f);
            ZC();
            columns::saveOrigin(lp.ColumnIndex);
        } else {
            columns::restoreOrigin(part);
        }

        ps.DrawGroupName = "USCS-graphic";
        ps.DrawObjName = "USCS-graphic";
        S(0, 0);
        LT(1);
        SV(lp.VertScale);
        LD(lp.PageDrawDepth);
        SR(w);
        LU(lp.PageDrawDepth);

        const std::vector<DescEntry> list = buildLineList(w, true);
        const int firstText = columns::firstNewObject();
        desc::drawDescriptions(w, desc::planDescriptions(list, w));
        textDoor().knockOutCrossed(firstText);
        // Text that runs on into the paper below the boring (a bottom row's note, a
        // log whose scale reaches past the bottom) stays inside the column: its sides
        // reach down to it, within the page's body.
        const float depthInches = lp.VertScale > 0 ? lp.PageDrawDepth / lp.VertScale : 0;
        float lowest = depthInches;
        mainCanvas().forEachObject([&](canvas::Object& o) {
            if (o.id >= firstText && o.type == canvas::ObjectType::Text && !Trim(o.text).empty())
                lowest = std::max(lowest, static_cast<float>((o.textAnchor().y - ps.OriginY) / 600 +
                                                             std::fabs(o.textHeight) / 600 * 0.6));
        });
        if (lp.BodyHeight > 0)
            lowest = std::min(lowest, lp.BodyHeight - 1.3f);
        if (lowest > depthInches + 0.005f) {
            ps.DrawGroupName = "USCS-graphic";
            ps.DrawObjName = "USCS-graphic";
            SV(1);
            const float reach = lowest + 0.03f - depthInches;
            S(0, -depthInches);
            LD(reach);
            S(w, -depthInches);
            LD(reach);
        }

        LT(1);
        SV(1);
        S(w, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

namespace {

// The legend in the heading zone of a description column halfWidth * 2 wide.
void drawLegend(float halfWidth)
{
    columns::guarded("drawdesclegend", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        const float w = 2 * halfWidth;
        const LegendPlaces places = legendPlaces(halfWidth);
        const bool boxes = places.boxes;
        const bool water = places.water;
        const bool text1 = places.text1;
        const bool text2 = places.text2;
        const auto fitted = legendText;
        auto divider = [&] {
            S(halfWidth, 0.3f);
            LU(0.9f);
        };
        S(0, 0.3f);
        LR(w);
        S(0, 0);
        AP(8);
        AL();
        float start = 0;

        if (boxes) {
            const float end = water || text1 || text2 ? halfWidth : w;
            S(0.1f, 1.1f);
            fitted(b.SampleBoxLegend[1], 8, 0.1f, end);
            AP(7);
            for (int k = 1; k <= 4; ++k) {
                const float y = 0.875f - 0.17f * (k - 1);
                if (!b.SampleBoxLegend[k + 1].empty()) {
                    S(0.1f, y);
                    const std::string& fill = lp.SampleConditionFills[k];
                    if (k == 1 && fill == "1") {
                        LRTO(0.25f, 0.1f);
                        SL(0.25f);
                        LRTO(0.25f, -0.1f);
                    } else {
                        FPF(fill);
                        boxpf(0.25f, 0.1f);
                    }
                    if (k == 1) {
                        S(0.1f, y);
                        RE(0.25f, 0.1f);
                    }
                }
                S(0.42f, y + 0.05f);
                fitted(b.SampleBoxLegend[k + 1], 7, 0.42f, end);
            }
            if (water || text1 || text2) {
                divider();
                start = halfWidth;
            }
        }

        if (water) {
            const float x0 = places.waterStart + 0.1f;
            const float end = places.waterEnd;
            S(x0, 1.1f);
            fitted(b.WaterLevelLegend[1], 8, x0, end);
            AP(7);
            const float rows[3] = {0.875f, 0.685f, 0.495f};
            for (int r = 0; r < 3; ++r) {
                const float y = rows[r];
                if (r == 2 && b.WaterLevelLegend[4].empty())
                    break;
                S(x0, y);
                LR(0.16f);
                if (r < 2) {
                    S(x0 + 0.08f, y + 0.05f);
                    if (r == 0)
                        TRIFD(0.05f);
                    else
                        TRID(0.05f);
                    S(x0 + 0.23f, y + 0.05f);
                } else {
                    S(x0 + 0.08f, y);
                    PRTO(0.05f, 0.05f);
                    PRTO(-0.05f, 0.05f);
                    PRTO(-0.05f, -0.05f);
                    PFC(0);
                    S(x0 + 0.23f, y + 0.04f);
                }
                fitted(b.WaterLevelLegend[r + 2], 7, x0 + 0.23f, end);
            }
            drawWaterDepthsNote(x0, end);
            if (text1 || text2) {
                divider();
                start = halfWidth;
            }
        }

        auto textLegend = [&](int n) {
            const float x0 = start + 0.1f;
            const float end = n == 1 && text2 ? halfWidth : w;
            S(x0, 1.1f);
            fitted(b.TextLegends[n][1], 8, x0, end);
            AP(7);
            const float rows[4] = {0.907f, 0.743f, 0.579f, 0.415f};
            for (int k = 0; k < 4; ++k) {
                S(x0, rows[k]);
                fitted(b.TextLegends[n][k + 2], 7, x0, end);
            }
        };
        if (text1) {
            textLegend(1);
            if (text2) {
                divider();
                start = halfWidth;
            }
        }
        if (text2)
            textLegend(2);
    });
}

} // namespace

void redrawWaterDepthsNotes()
{
    columns::guarded("drawdesclegend", [] {
        const BoringTables& b = bor();
        PlotState& ps = plotstate();
        deleteobjname(WaterNoteName);
        const int parts = std::clamp<int>(b.ReportPartCount, 0, BoringTables::ReportPartCapacity);
        for (int p = 1; p <= parts && !Trim(b.ReportParts[p][ReportPartField::Keyword]).empty(); ++p) {
            if (UCase(b.ReportParts[p][ReportPartField::Keyword]).rfind("DES", 0) != 0)
                continue;
            const LegendPlaces places = legendPlaces(single(b.ReportParts[p][ReportPartField::Width]) / 2);
            if (!places.water)
                continue;
            // The legend stands on the heading zone's bottom line, 0.1 in above the
            // column's saved data origin.
            columns::restoreOrigin(p);
            S(0, 0.1f);
            ZC();
            ps.DrawGroupName = "columnlegend";
            AL();
            drawWaterDepthsNote(places.waterStart + 0.1f, places.waterEnd);
            ps.DrawGroupName.clear();
        }
    });
}

void drawdesclegend()
{
    // Drawn only while the page is built: the column is the part being drawn.
    float halfWidth = 0;
    bool found = false;
    columns::guarded("drawdesclegend", [&] {
        halfWidth = single(columns::reportPartField(logpage().ColumnIndex, ReportPartField::Width)) / 2;
        found = true;
    });
    if (found)
        drawLegend(halfWidth);
}

} // namespace corvalis
