// The depth-scale columns: the scale in the boring's units, which sets the vertical
// scale of every depth column of the page, and a second scale labelled in metres.
#include "boringlog/Columns.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "base/Ui.h"

#include <cmath>
#include <exception>

namespace corvalis {

namespace {

// Labels or ticks beyond this would only smear the column (and could hang the build).
constexpr double MaxMarks = 1000;

// A page whose depths cannot be placed at all: the depth columns are skipped.
void refuseScale(const std::string& reason)
{
    LogPageState& lp = logpage();
    if (!lp.DepthScaleUnusable)
        ui::msgbox("The depth scale cannot be drawn: " + reason + " The depth columns are not drawn.");
    lp.DepthScaleUnusable = 1;
}

// A scale whose labels or ticks cannot be drawn: the vertical scale still holds, so
// only the marks are left out and every other column is drawn at its depths.
void leaveOutMarks(const std::string& reason)
{
    ui::msgbox("The depth scale cannot be drawn: " + reason + " Its labels and ticks are left out.");
}

int ticksFor(double labels)
{
    if (labels <= 10)
        return 10;
    if (labels <= 20)
        return 5;
    if (labels <= 40)
        return 2;
    return 1;
}

float tickLength(int division, int divisions)
{
    if (division == divisions)
        return 0.08f;
    if (divisions == 10 && division == 5)
        return 0.06f;
    return 0.04f;
}

// Heading text in the 1.2 in above the data-top line: one rotated line, or up to
// three centred lines split at blanks.
void drawHeading(float width, const std::string& text, const std::string& line1, const std::string& line2,
                 const std::string& line3, bool rotate)
{
    if (rotate) {
        S(width / 2, 0.05f);
        AD(90);
        AL();
        AP(8);
        textDoor().write(text, asIs("the depth scale number"));
        AD(0);
        return;
    }
    const std::string lines[] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i) {
        if (lines[i].empty())
            continue;
        S(width / 2, 0.435f - 0.13f * static_cast<float>(i));
        textDoor().write(lines[i], asIs("the depth scale number"));
    }
}

void splitScaleText(const std::string& text, std::string& l1, std::string& l2, std::string& l3)
{
    const size_t b1 = text.find(' ');
    l1 = text.substr(0, b1);
    std::string rest = b1 == std::string::npos ? std::string() : LTrim(text.substr(b1 + 1));
    const size_t b2 = rest.find(' ');
    l2 = rest.substr(0, b2);
    l3 = b2 == std::string::npos ? std::string() : LTrim(rest.substr(b2 + 1));
}

// Whether this page lies below the boring and only carries its text on: its scale has
// its heading but no depths, so that nothing on it is taken for depths the hole reached.
bool runOnPage()
{
    return logpage().isRunOnPage(docstate().CurrentPage);
}

// Steps 1 to 3 shared by both scales: group, origin, heading, column box.
void drawScaleBox(float width, const std::string& text, const std::string& l1, const std::string& l2,
                  const std::string& l3)
{
    LogPageState& lp = logpage();
    PlotState& ps = plotstate();
    ps.DrawGroupName = "scale";
    ZC();
    AP(7);
    AC();
    drawHeading(width, text, l1, l2, l3, Val(bor().ScaleSettings[7]) == 1);

    ps.DrawGroupName.clear();
    const float hb = runOnPage()                                      ? 1.2f
                     : lp.PageSizeCode != "L" && lp.LogLength > 0 ? lp.LogLength + 1.4f
                                                                      : lp.BodyHeight;
    S(0, 1.2f);
    LD(hb);
    LR(width);
    LU(hb);
    SD(1.2f);
    LL(width);
}

// Inches of paper that carry the page's depth range, or 0 when there are none.
float scaleLength()
{
    const LogPageState& lp = logpage();
    return lp.PageSizeCode != "L" && lp.LogLength > 0 ? lp.LogLength : lp.BodyHeight - 1.4f;
}

void finishScale(float x)
{
    plotstate().DrawGroupName.clear();
    SV(1);
    S(x, 0.1f);
}

// The depth of the boring's bottom from its data (the last lithology row, else the
// end of the grain-size or outer well layers); 0 when none gives one.
float dataBottomDepth()
{
    const BoringTables& b = bor();
    auto lastOf = [](const auto& table, int count, int capacity, int field) -> float {
        if (count < 1 || count > capacity)
            return 0;
        return static_cast<float>(Val(table[count][field]));
    };
    float bottom = lastOf(b.LithLayers, b.LithLayerCount, BoringTables::LithCapacity, LithField::Top);
    if (bottom == 0)
        bottom = lastOf(b.GrainSizeTable, b.GrainSizeCount, BoringTables::GrainSizeCapacity, GrainSizeField::End);
    if (bottom == 0)
        bottom = lastOf(b.WellOuterLayers, b.WellOuterLayerCount, BoringTables::WellLayerCapacity,
                        WellOuterField::End);
    return bottom;
}

void setBoringBottom()
{
    LogPageState& lp = logpage();
    float bottom = dataBottomDepth();
    if (bottom == 0 || bottom < lp.PageTopDepth)
        bottom = lp.PageBotDepth;
    lp.BoringBottomDepth = bottom;
    lp.PageDrawDepth = columns::pageDrawDepth({lp.PageTopDepth, lp.PageBotDepth});
}

} // namespace

float columns::pageDataDepth()
{
    const LogPageState& lp = logpage();
    const float range = lp.PageBotDepth - lp.PageTopDepth;
    const double deepest = deepestDepth(bor());
    if (!(deepest > lp.PageTopDepth))
        return lp.PageDrawDepth > 0 ? lp.PageDrawDepth : range;
    return std::min(range, std::max(lp.PageDrawDepth, static_cast<float>(deepest) - lp.PageTopDepth));
}

float columns::pageDrawDepth(const PageSpan& page)
{
    // A page that only carries description text on past the boring draws none of it.
    const LogPageState& lp = logpage();
    if (lp.ContinuationPages > 0 && lp.ContinuationPages < static_cast<int>(lp.PageSpans.size()) &&
        page.top >= lp.PageSpans[lp.PageSpans.size() - static_cast<size_t>(lp.ContinuationPages)].top)
        return 0;
    float bottom = dataBottomDepth();
    if (bottom == 0 || bottom < page.top)
        bottom = page.bottom;
    return std::min(bottom - page.top, page.bottom - page.top);
}

namespace {

void scale(float width)
{
    LogPageState& lp = logpage();
    PlotState& ps = plotstate();
    const std::string text = bor().ScaleSettings[6];
    std::string l1, l2, l3;
    splitScaleText(text, l1, l2, l3);
    drawScaleBox(width, text, l1, l2, l3);
    SR(width);
    SD(0.1f);

    ps.DrawGroupName = "scale";
    AP(8);
    AR();
    ZC();
    const bool marks = !runOnPage();
    if (marks) {
        LL(0.08f);
        SL(0.02f);
        textDoor().write(StrSingle(lp.PageTopDepth), asIs("the depth scale number"));
    }

    if (lp.PageBotDepth == 0) {
        lp.PageBotDepth = 40;
        lp.ScaleInterval = 5;
    }
    setBoringBottom();

    const float range = lp.PageBotDepth - lp.PageTopDepth;
    const float length = scaleLength();
    if (length <= 0)
        refuseScale("the page header is too tall for the page.");
    else if (range == 0)
        refuseScale("the page's top and bottom depths are the same.");
    if (lp.DepthScaleUnusable) {
        finishScale(0);
        return;
    }
    lp.VertScale = range / length;
    if (!marks) {
        finishScale(0);
        return;
    }

    if (!(lp.ScaleInterval > 0)) {
        leaveOutMarks("the scale increment, \"" + Trim(bor().ScaleSettings[2]) +
                      "\" in Scale Information, is no number above 0.");
        finishScale(0);
        return;
    }
    const double labels = std::floor(static_cast<double>(range) / lp.ScaleInterval);
    const double chosenTicks = lp.TicksPerInterval == 0 ? ticksFor(labels) : lp.TicksPerInterval;
    // Written so that a scale of infinities (NaN labels) is left out too.
    if (!(labels <= MaxMarks && labels * chosenTicks <= MaxMarks)) {
        leaveOutMarks("it would need more than 1000 labels or ticks.");
        finishScale(0);
        return;
    }
    // A falling scale (down to minus infinity) has no labels.
    const int n = labels > 0 ? static_cast<int>(labels) : 0;
    // Depths and ticks stop at the boring's data: below it the page shows no depths
    // the hole did not reach.
    const float reach = columns::pageDataDepth() + 1e-4f * std::max(1.0f, std::fabs(lp.PageBotDepth));
    SV(lp.VertScale);
    for (int k = 1; k <= n; ++k) {
        if (static_cast<float>(k) * lp.ScaleInterval > reach)
            break;
        SD(lp.ScaleInterval);
        textDoor().write(numberText(lp.PageTopDepth + static_cast<float>(k) * lp.ScaleInterval), asIs("the depth scale number"));
    }

    if (lp.TicksPerInterval == 0)
        lp.TicksPerInterval = ticksFor(n);
    const int ticks = lp.TicksPerInterval;
    S(0, 0);
    const float step = lp.ScaleInterval / static_cast<float>(ticks);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= ticks; ++j) {
            if ((static_cast<float>(i - 1) * static_cast<float>(ticks) + static_cast<float>(j)) * step > reach)
                break;
            SD(step);
            const float len = tickLength(j, ticks);
            LL(len);
            SR(len);
        }
    }
    finishScale(0);
}

void scaleMetric(float width)
{
    LogPageState& lp = logpage();
    PlotState& ps = plotstate();
    drawScaleBox(width, "Depth in Meters", "Depth", "in", "Meters");
    SD(0.1f);
    ps.DrawGroupName = "scale";
    AP(8);
    AL();
    ZC();

    if (lp.PageBotDepth == 0) {
        lp.PageBotDepth = 40;
        lp.ScaleInterval = 5;
    }
    const float top = lp.PageTopDepth * 0.3048f;
    const float bottom = lp.PageBotDepth * 0.3048f;
    const float first = top != 0 ? static_cast<float>(Int(top + 1)) : 0.0f;
    const float last = static_cast<float>(Int(bottom));
    const float span = last - first;
    const float step = span <= 20 ? 1.0f : span <= 50 ? 2.0f : 5.0f;

    // The feet scale drawn before has reported a page it cannot scale.
    const float length = scaleLength();
    if (lp.DepthScaleUnusable || length <= 0 || bottom == top || runOnPage()) {
        finishScale(width);
        return;
    }
    // Too many metres to label: only this column stays empty.
    const double labels = std::floor(static_cast<double>(span) / step);
    if (!(labels <= MaxMarks && labels * ticksFor(labels) <= MaxMarks)) {
        ui::msgbox("The metric depth scale cannot be drawn: it would need more than 1000 labels or ticks.");
        finishScale(width);
        return;
    }
    // Used only here: VertScale keeps the scale of the depth columns.
    const float divisor = (bottom - top) / length;
    // Metres down to the boring's data, no further.
    const float reach = top + (columns::pageDataDepth() + 1e-4f) * 0.3048f;
    SV(divisor);
    SD(first - top);
    LR(0.08f);
    SR(0.02f);
    if (first <= reach)
        textDoor().write(numberText(first), asIs("the depth scale number"));
    const int n = static_cast<int>(labels);
    for (int k = 1; k <= n; ++k) {
        if (first + static_cast<float>(k) * step > reach)
            break;
        SD(step);
        textDoor().write(numberText(first + static_cast<float>(k) * step), asIs("the depth scale number"));
    }

    lp.TicksPerInterval = ticksFor(n);
    const int ticks = lp.TicksPerInterval;
    S(0, 0);
    SD(first - top);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= ticks; ++j) {
            if (first + (static_cast<float>(i - 1) + static_cast<float>(j) / static_cast<float>(ticks)) * step > reach)
                break;
            SD(step / static_cast<float>(ticks));
            const float len = tickLength(j, ticks);
            LR(len);
            SL(len);
        }
    }
    finishScale(width);
}

} // namespace

void drawscale(float width)
{
    columns::reportAs("drawscale", [width] { scale(width); });
}

void drawscalemetric(float width)
{
    columns::reportAs("drawscale", [width] { scaleMetric(width); });
}

} // namespace corvalis
