// Lithology graphic, USCS symbols, elevation scale and formations.
#include "boringlog/ColumnSupport.h"
#include "boringlog/Colors.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "drawing/kormain/ToolHousekeeping.h"
#include "platform/canvas/Drawing.h"

#include <cmath>
#include <string>

namespace corvalis {

namespace {

using columns::single;

// Heading and box of the GRAPHIC and USCS columns; the origin ends at the top-left
// corner of the data area, which is saved for a redraw.
void lithHeading(float width)
{
    LogPageState& lp = logpage();
    const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
    plotstate().DrawGroupName = "columns";
    ZC();
    LR(width);
    LU(1.2f);
    S(width / 2, 0.05f);
    AD(90);
    AL();
    AP(8);
    columns::writeFitted(heading, 8, 1.1f);
    AD(0);
    S(0, -0.1f);
    ZC();
    SV(lp.VertScale);
    AC();
    columns::bodyBox(width);
    columns::saveOrigin(lp.ColumnIndex);
}

// Top and bottom of layer i. The last row in use only marks the bottom of the
// boring, so its layer has no bottom (0): rows past the count are never read.
struct LayerSpan {
    float top = 0;
    float bottom = 0;
};

LayerSpan layerSpan(int i, int count)
{
    const auto& rows = bor().LithLayers;
    LayerSpan s;
    s.top = single(rows[i][LithField::Top]);
    s.bottom = i < count ? single(rows[i + 1][LithField::Top]) : 0.0f;
    return s;
}

// A filled box of the layer; sent behind everything when it was drawn and is thicker
// than 0.01 depth units.
void layerBox(float width, float thickness, const std::string& colour)
{
    const int before = columns::firstNewObject();
    if (Trim(colour).empty())
        boxpf(width, thickness);
    else
        boxpfpc(width, thickness, getrgbcolor(colour));
    const int id = mainCanvas().currentId();
    if (std::fabs(thickness) > 0.01f && id >= before)
        sendtoback();
}

} // namespace

void drawgraphic(float width, int part)
{
    columns::guarded("drawgraphic", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (width == 0)
            width = 0.25f;
        if (part == 0) {
            lithHeading(width);
        } else {
            columns::restoreOrigin(part);
            SV(lp.VertScale);
            AC();
        }

        const int count = columns::boundedCount(b.LithLayerCount, BoringTables::LithCapacity);
        ps.DrawObjName = "USCS-graphic";
        for (int i = 1; i <= count; ++i) {
            ps.DrawGroupName = "USCS-graphic" + IntText(i);
            const auto& layer = b.LithLayers[i];
            LayerSpan span = layerSpan(i, count);
            const float ownTop = span.top;
            const bool skip = span.bottom == 0 || (span.top < lp.PageTopDepth && span.bottom < lp.PageTopDepth) ||
                              (span.top > lp.PageBotDepth && span.bottom > lp.PageBotDepth);
            if (!skip) {
                if (span.top < lp.PageTopDepth)
                    span.top = lp.PageTopDepth;
                if (span.bottom > lp.PageBotDepth)
                    span.bottom = lp.PageBotDepth;
                const float t = span.top - lp.PageTopDepth;
                const float bt = span.bottom - lp.PageTopDepth;
                S(0, -t);

                const std::string code = UCase(layer[LithField::Fill]);
                std::string first = code;
                std::string second;
                bool two = false;
                if (code.find('-') != std::string::npos || code.find('/') != std::string::npos) {
                    const char sep = code.find('/') != std::string::npos ? '/' : '-';
                    const size_t at = code.find(sep);
                    first = code.substr(0, at);
                    second = code.substr(at + 1);
                    two = !second.empty();
                }
                const std::string& colour = layer[LithField::FillColor];
                if (!first.empty()) {
                    if (!two) {
                        FPF(first);
                        layerBox(width, t - bt, colour);
                    } else {
                        FPF(first);
                        layerBox(width / 2, t - bt, colour);
                        SR(width / 2);
                        FPF(second);
                        layerBox(width / 2, t - bt, colour);
                    }
                }

                if (UCase(layer[LithField::ContactType]) == "CURVED" && ownTop >= lp.PageTopDepth) {
                    S(0, -t);
                    ARCR(width / 2, 1);
                    SR(width / 2);
                    ARCR(width / 2, -1);
                    SL(width / 2);
                }
            }
            incseg();
        }
        SV(1);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

void drawuscs(float width, int part)
{
    columns::guarded("drawuscs", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (width == 0)
            width = 0.25f;
        if (part == 0) {
            lithHeading(width);
        } else {
            columns::restoreOrigin(part);
            SV(lp.VertScale);
            AC();
            AP(8);
        }

        const int count = columns::boundedCount(b.LithLayerCount, BoringTables::LithCapacity);
        ps.DrawObjName = "USCS-graphic";
        for (int i = 1; i <= count; ++i) {
            ps.DrawGroupName = "USCS-graphic" + IntText(i);
            LayerSpan span = layerSpan(i, count);
            if (span.bottom == 0 || span.bottom <= lp.PageTopDepth || span.top >= lp.PageBotDepth)
                continue;
            if (span.top < lp.PageTopDepth)
                span.top = lp.PageTopDepth;
            if (span.bottom > lp.PageBotDepth)
                span.bottom = lp.PageBotDepth;
            const float t = span.top - lp.PageTopDepth;
            const float bt = span.bottom - lp.PageTopDepth;
            S(0, -t);
            LR(width);
            const std::string& label = b.LithLayers[i][LithField::FillLabel];
            // A label stands inside its layer, clear of both contact lines: smaller in
            // a thin layer, down to the legible size, and left out of a thinner one.
            const float pt = columns::labelSizeWithin(label, 8, (bt - t) / lp.VertScale, width);
            if (!Trim(label).empty() && pt > 0) {
                S(width / 2, -(t + bt) / 2);
                AP(pt);
                A(label);
                AP(8);
            }
        }
        SV(1);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

void drawelev()
{
    columns::guarded("drawelev", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        ps.DrawGroupName = "columns";
        ZC();
        S(0.2f, 0.435f);
        AP(7);
        AC();
        columns::writeFitted(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1), 7, 0.36f);
        SD(0.13f);
        columns::writeFitted(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2), 7, 0.36f);
        SD(0.13f);
        columns::writeFitted(lp.SurfaceElevText, 7, 0.36f);
        S(0, 0);
        LR(0.4f);
        SU(1.2f);
        // A page below the boring shows no elevations: only the column's heading.
        const bool runOn = lp.isRunOnPage(docstate().CurrentPage);
        LD(runOn ? 1.2f : lp.BodyHeight);
        if (Trim(lp.SurfaceElevText).empty() || runOn)
            return;

        ps.DrawGroupName = "scale";
        S(0, -0.1f);
        SV(lp.VertScale);
        SD(lp.SurfaceElev - lp.FirstElevation);
        LR(0.04f);
        SR(0.04f);
        AL();
        float label = static_cast<float>(lp.FirstElevation) - lp.PageTopDepth;
        AN(label);
        SL(0.08f);
        // An increment the depth scale could not mark (reported there) leaves the
        // elevation labels out the same way.
        double n = lp.ScaleInterval > 0 ? Int((lp.PageBotDepth - lp.PageTopDepth) / lp.ScaleInterval) - 1 : 0;
        if (n > 1000)
            n = 0;
        for (int k = 1; k <= n; ++k) {
            label -= lp.ScaleInterval;
            SD(lp.ScaleInterval);
            LR(0.04f);
            SR(0.04f);
            AN(label);
            SL(0.08f);
        }
        SV(1);
        S(0, 0.1f);
        ps.DrawGroupName.clear();
    });
}

void drawformation(int part)
{
    columns::guarded("drawformation", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        AD(90);
        AL();
        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            ZC();
            LR(0.25f);
            LU(1.2f);
            S(0.123f, 0.05f);
            AP(8);
            ps.DrawGroupName = "columns";
            A(heading);
            S(0, -0.1f);
            ZC();
            SV(lp.VertScale);
            AP(7);
            AC();
            columns::bodyBox(0.25f);
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawObjName = "formation";
        } else {
            columns::redrawPart("formation", part);
            ps.DrawObjName = "formation";
            AP(7);
            AC();
            SV(lp.VertScale);
        }

        const int firstId = columns::firstNewObject();
        ps.DrawGroupName = "formation";
        const int first = lp.PageFirstFormation;
        const int last = lp.PageLastFormation;
        if (first > 0 && last > 0) {
            if (last > LogPageState::MaxFormations)
                raiseError(ErrSubscript);
            for (int i = first; i <= last; ++i) {
                const float c = lp.FormationDepths[i] - lp.PageTopDepth;
                S(0, -c);
                LR(0.25f);
                const float p = i == first ? 0.0f : lp.FormationDepths[i - 1] - lp.PageTopDepth;
                S(0.12f, -(c + p) / 2);
                const std::string& name = lp.FormationNames[i];
                const bool tight = modelCharCount(name) > 3 && (c - p) / lp.VertScale < 0.2f;
                // The name stays within its layer: smaller type (down to the legible
                // size), else the short name, else cut.
                // (A short name is the layer's code and is written whole.)
                const float room = (c - p) / lp.VertScale - 0.04f;
                const std::string& shortName = lp.FormationShortNames[i];
                std::string text = tight ? shortName : name;
                if (columns::textWidth(text, columns::LegiblePt) > room && !shortName.empty())
                    text = shortName;
                const float size = columns::fittingPointSize(text, 7, room);
                AP(size);
                A(text == shortName ? text : columns::fittingText(text, size, room));
                AP(7);
            }
        }
        columns::tagPart(firstId, "formation", part == 0 ? lp.ColumnIndex : part);
        AD(0);
        SV(1);
        S(0.25f, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

} // namespace corvalis
