// Lithology graphic, USCS symbols, elevation scale and formations.
#include "boringlog/ColumnSupport.h"
#include "boringlog/Colors.h"
#include "boringlog/Columns.h"
#include "boringlog/LabelFit.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
#include "boringlog/TextNotPrinted.h"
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
#include "drawing/TextDoor.h"
#include "drawing/kormain/ToolHousekeeping.h"
#include "platform/canvas/Drawing.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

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
    columns::writeHeading(heading, 8, 1.1f);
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

namespace {

// The labels of the USCS column that no page of the log prints (their layer is too thin
// for them even at the legible size on every page that shows it), in words.
std::string uscsLabelsSaid(float width)
{
    const LogPageState& lp = logpage();
    const BoringTables& b = bor();
    const float vs = lp.VertScale;
    if (!(vs > 0))
        return {};
    std::vector<PageSpan> spans = lp.PageSpans;
    if (spans.empty() || static_cast<int>(spans.size()) != lp.PageCount)
        spans = {{lp.PageTopDepth, lp.PageBotDepth}};
    const int count = columns::boundedCount(b.LithLayerCount, BoringTables::LithCapacity);
    std::vector<std::string> left;
    for (int i = 1; i <= count; ++i) {
        const std::string& label = b.LithLayers[i][LithField::FillLabel];
        const LayerSpan span = layerSpan(i, count);
        if (Trim(label).empty() || span.bottom == 0)
            continue;
        bool shown = false, onSomePage = false;
        for (const PageSpan& page : spans) {
            if (span.bottom <= page.top || span.top >= page.bottom || columns::pageDrawDepth(page) <= 0)
                continue;
            onSomePage = true;
            const float h = (std::min(span.bottom, page.bottom) - std::max(span.top, page.top)) / vs;
            shown = shown || columns::labelSizeWithin(label, 8, h, width) > 0;
        }
        if (onSomePage && !shown)
            left.push_back(depthWords(span.top) + " (" + columns::quotedLabel(label) + ")");
    }
    if (left.empty())
        return {};
    return std::string("The USCS ") + (left.size() == 1 ? "label of the layer at " : "labels of the layers at ") +
           listWords(left) + (left.size() == 1 ? " is" : " are") + " not printed: " +
           (left.size() == 1 ? "its layer is" : "their layers are") + " too thin for " +
           (left.size() == 1 ? "it" : "them") + " at this scale even at " +
           IntText(static_cast<long long>(columns::LegiblePt)) + " pt.";
}

} // namespace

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
                textDoor().write(label, asIs("the lithology label"));
                AP(8);
            }
        }
        SV(1);
        setLabelsNotPrinted(part == 0 ? lp.ColumnIndex : part, uscsLabelsSaid(width));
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
        columns::writeHeading(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1), 7, 0.36f);
        SD(0.13f);
        columns::writeHeading(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2), 7, 0.36f);
        SD(0.13f);
        columns::writeHeading(lp.SurfaceElevText, 7, 0.36f, "the surface elevation");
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
        textDoor().write(numberText(label), asIs("the lithology label"));
        SL(0.08f);
        // An increment the depth scale could not mark (reported there) leaves the
        // elevation labels out the same way.
        double n = lp.ScaleInterval > 0 ? Int((lp.PageBotDepth - lp.PageTopDepth) / lp.ScaleInterval) - 1 : 0;
        if (n > 1000)
            n = 0;
        // No elevation below the boring's data.
        const float reach = columns::pageDataDepth() + 1e-4f;
        for (int k = 1; k <= n; ++k) {
            if (lp.SurfaceElev - static_cast<float>(lp.FirstElevation) + static_cast<float>(k) * lp.ScaleInterval > reach)
                break;
            label -= lp.ScaleInterval;
            SD(lp.ScaleInterval);
            LR(0.04f);
            SR(0.04f);
            textDoor().write(numberText(label), asIs("the lithology label"));
            SL(0.08f);
        }
        SV(1);
        S(0, 0.1f);
        ps.DrawGroupName.clear();
    });
}

namespace {

constexpr float FormationWidth = 0.25f;

// A formation's name in its interval, room inches long (the name runs along it) and
// the column's width across: a name of three characters or fewer is whole, at the
// legible size at least, even where the interval is shorter; a longer one whole at a
// smaller size, else its short name (the layer's code, whole), else on two lines across
// the column, else cut to the part that tells it from the log's other names.
columns::ShownLabel formationLabel(const std::string& name, const std::string& shortName,
                                   const columns::DistinctPart& part, float room)
{
    columns::ShownLabel shown;
    if (modelCharCount(name) <= 3) {
        shown.pt = columns::fittingPointSize(name, 7, room);
        shown.lines = {name};
        return shown;
    }
    shown.pt = columns::fittingPointSize(name, 7, room);
    if (columns::textWidth(name, shown.pt) <= room) {
        shown.lines = {name};
        return shown;
    }
    if (!Trim(shortName).empty()) {
        shown.pt = columns::fittingPointSize(shortName, 7, room);
        shown.lines = {shortName};
        return shown;
    }
    const bool twoLines = 2 * columns::labelLine(columns::LegiblePt) <= FormationWidth - 0.04f;
    return columns::fitLabel(name, part, 7, room, twoLines);
}

// The name part and short name of a formation row ("Name,Short").
std::pair<std::string, std::string> formationNames(const std::string& text)
{
    const size_t c = text.find(',');
    return {c == std::string::npos ? text : text.substr(0, c), c == std::string::npos ? std::string() : text.substr(c + 1)};
}

// Every formation name of the log (and of the page's copies).
std::vector<std::string> allFormationNames()
{
    const LogPageState& lp = logpage();
    const BoringTables& b = bor();
    std::vector<std::string> names;
    for (int i = 1; i <= std::clamp<int>(b.FormationCount, 0, BoringTables::FormationCapacity); ++i)
        names.push_back(formationNames(b.FormationTable[i][FormationField::Name]).first);
    const int copies = std::clamp<int>(std::max<int>(lp.DrawFormationCount, lp.PageLastFormation), 0, LogPageState::MaxFormations);
    for (int i = 1; i <= copies; ++i)
        if (std::find(names.begin(), names.end(), lp.FormationNames[i]) == names.end())
            names.push_back(lp.FormationNames[i]);
    return names;
}

columns::DistinctPart formationPart(const std::vector<std::string>& names, const std::string& name)
{
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? columns::DistinctPart{} : columns::distinctPart(names, static_cast<size_t>(it - names.begin()));
}

// What the formation column cuts on the log's pages, said once for the whole log: the
// names shown cut, with the page and how they print. The intervals of each page as the
// page build clips them (process_sam_con_form).
std::string formationsSaid(const std::vector<std::string>& names)
{
    const LogPageState& lp = logpage();
    const BoringTables& b = bor();
    const float vs = lp.VertScale;
    const int count = std::clamp<int>(b.FormationCount, 0, std::min(BoringTables::FormationCapacity, LogPageState::MaxFormations));
    if (!(vs > 0) || count == 0)
        return {};
    std::vector<PageSpan> spans = lp.PageSpans;
    if (spans.empty() || static_cast<int>(spans.size()) != lp.PageCount)
        spans = {{lp.PageTopDepth, lp.PageBotDepth}};
    std::vector<std::string> cut;
    std::vector<std::string> said;   // names said already
    for (size_t q = 0; q < spans.size(); ++q) {
        const PageSpan& page = spans[q];
        if (columns::pageDrawDepth(page) <= 0)
            continue;
        std::vector<float> depths(static_cast<size_t>(count) + 1);
        for (int i = 1; i <= count; ++i)
            depths[static_cast<size_t>(i)] = static_cast<float>(Val(b.FormationTable[i][FormationField::Depth]));
        if (depths[static_cast<size_t>(count)] <= page.top)
            continue;
        int first = 0, last = 0;
        for (int i = 1; i <= count; ++i) {
            if (depths[static_cast<size_t>(i)] > page.top && first == 0)
                first = i;
            if (depths[static_cast<size_t>(i)] >= page.bottom && last == 0)
                last = i - 1;
        }
        if (last == 0)
            last = count;
        if (depths[1] >= page.bottom) {
            last = 1;
            depths[1] = page.bottom;
        } else if (last < count) {
            last += 1;
            depths[static_cast<size_t>(last)] = page.bottom;
        }
        for (int i = std::max(first, 1); i <= last; ++i) {
            const float c = depths[static_cast<size_t>(i)] - page.top;
            const float p = i == first ? 0.0f : depths[static_cast<size_t>(i - 1)] - page.top;
            const auto [name, shortName] = formationNames(b.FormationTable[i][FormationField::Name]);
            const columns::ShownLabel shown =
                formationLabel(name, shortName, formationPart(names, name), (c - p) / vs - 0.04f);
            if (!shown.cut || std::find(said.begin(), said.end(), name) != said.end())
                continue;
            said.push_back(name);
            cut.push_back(columns::quotedLabel(name) + " (page " + IntText(static_cast<long long>(q) + 1) +
                          ", printed as " + columns::quotedLabel(shown.text()) + ")");
        }
    }
    if (cut.empty())
        return {};
    return std::string("The formation ") + (cut.size() == 1 ? "name " : "names ") + listWords(cut) +
           (cut.size() == 1 ? " is" : " are") + " too long for " + (cut.size() == 1 ? "its interval" : "their intervals") +
           " even at " + IntText(static_cast<long long>(columns::LegiblePt)) +
           " pt on two lines and without a short name: part of " + (cut.size() == 1 ? "it" : "each") +
           " is not printed, the cut mark standing for it, and what tells " + (cut.size() == 1 ? "it" : "each") +
           " from the log's other names is kept.";
}

} // namespace

namespace {

// Where formation i's interval begins on the page, below the page's top depth: the
// first formation begins at the ground, never above it (a scale that starts above the
// ground shows nothing there).
float formationTop(int i, int first)
{
    const LogPageState& lp = logpage();
    const float p = i == first ? 0.0f : lp.FormationDepths[i - 1] - lp.PageTopDepth;
    return i == 1 ? std::max(p, -lp.PageTopDepth) : p;
}

} // namespace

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
            columns::writeHeading(heading, 8, 1.1f);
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
        const std::vector<std::string> names = allFormationNames();
        recordWrites(printed::Formations, printed::Name);
        if (first > 0 && last > 0) {
            if (last > LogPageState::MaxFormations)
                raiseError(ErrSubscript);
            // The names of the page, no two different ones alike.
            std::vector<std::string> pageNames;
            std::vector<columns::ShownLabel> pageShown;
            float narrowest = 1e9f;
            for (int i = first; i <= last; ++i) {
                const float c = lp.FormationDepths[i] - lp.PageTopDepth;
                const float p = formationTop(i, first);
                const std::string& name = lp.FormationNames[i];
                const float room = (c - p) / lp.VertScale - 0.04f;
                narrowest = std::min(narrowest, room);
                pageNames.push_back(name);
                pageShown.push_back(formationLabel(name, lp.FormationShortNames[i], formationPart(names, name), room));
            }
            // A short name shown stands for itself: two formations the user gave one
            // code print it alike.
            for (size_t k = 0; k < pageShown.size(); ++k) {
                const std::string& shortName = lp.FormationShortNames[first + static_cast<int>(k)];
                if (!Trim(shortName).empty() && pageShown[k].text() == shortName)
                    pageNames[k] = shortName;
            }
            columns::keepApart(pageNames, pageShown, std::max(narrowest, 0.0f));
            // The page's record: each name whole, cut (named by the formations'
            // sentence) or left out as alike to another's.
            for (int i = first; i <= last; ++i) {
                const columns::ShownLabel& shown = pageShown[static_cast<size_t>(i - first)];
                const ItemRef item{printed::Formations, i, printed::Name};
                if (shown.lines.empty())
                    recordNotDrawn(item, "would print as another's");
                else if (PageRecord* r = pageRecord(); r && shown.cut)
                    r->cut(item, "cut");
                else
                    recordWhole(item);
            }
            for (int i = first; i <= last; ++i) {
                const float c = lp.FormationDepths[i] - lp.PageTopDepth;
                S(0, -c);
                LR(0.25f);
                const float p = formationTop(i, first);
                // The name stays within its layer where it can: see formationLabel.
                const columns::ShownLabel& shown = pageShown[static_cast<size_t>(i - first)];
                // Lines run along the interval, a second one to the right of the first; a
                // name longer than its interval is knocked out of the boundaries it
                // crosses, and one that a neighbour's name keeps off its spot moves along
                // the column, led back to its layer.
                S(0.12f, -(c + p) / 2);
                const float bodyTop = ps.OriginY;
                const float bodyBottom = columns::boxBottom(lp.PageDrawDepth);
                TextPlace place = asIs("the formation name");
                place.pt = shown.pt;
                place.knockOut = true;
                place.room = QRectF(ps.OriginX + 2, bodyTop + 2, FormationWidth * 600 - 4, bodyBottom - bodyTop - 4);
                place.step = QPointF(0, 6);
                place.maxSteps = 1000;
                place.mayLeaveOut = true;
                const float layerTop = columns::boxBottom(p), layerBottom = columns::boxBottom(c);
                place.leadTo = QRectF(ps.OriginX + FormationWidth * 600 - 30, layerTop, 24, layerBottom - layerTop);
                textDoor().writeFitted(lp.FormationNames[i], {shown.pt, shown.lines, ""}, place);
                AP(7);
            }
        }
        setLabelsNotPrinted(part == 0 ? lp.ColumnIndex : part, formationsSaid(names));
        columns::tagPart(firstId, "formation", part == 0 ? lp.ColumnIndex : part);
        AD(0);
        SV(1);
        S(0.25f, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

} // namespace corvalis
