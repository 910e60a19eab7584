// Sample boxes (graphic or numbered) and laboratory numbers of the page's samples.
#include "boringlog/ColumnSupport.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
#include "boringlog/LabelFit.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "document/DocumentState.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "drawing/FillPatterns.h"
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

bool begins(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The samples of the page, first..last, checked against the working copies.
void pageSamples(int& first, int& last)
{
    const LogPageState& lp = logpage();
    first = lp.PageFirstSample;
    last = lp.PageLastSample;
    if (first > 0 && (last > LogPageState::MaxSamples || first > LogPageState::MaxSamples))
        raiseError(ErrSubscript);
}

// Box mode of report part n: its own keyword decides ("SAMPLE BOX-GRAPHIC" 1,
// "SAMPLE BOX-NUMBERED" 0); another "SAMP" keyword takes the mode of the nearest
// such keyword before it, as the page build did.
int sampleBoxModeOf(int part)
{
    for (int row = part; row >= 1; --row) {
        const std::string kw = UCase(columns::reportPartField(row, ReportPartField::Keyword));
        if (kw == "SAMPLE BOX-GRAPHIC")
            return 1;
        if (kw == "SAMPLE BOX-NUMBERED")
            return 0;
    }
    return logpage().SampleBoxMode;
}

// Sample condition k of a type text: its value rounded (halves to even); above 4
// is 0. A negative condition (-1 when the value lies out of the table) has no fill.
int conditionIndex(const std::string& type)
{
    const double v = Val(type);
    if (v > 4.5)
        return 0;
    const double r = std::nearbyint(v);   // default rounding: halves to even
    if (r > 4)
        return 0;
    if (r < 0)
        return -1;
    return static_cast<int>(r);
}

void conditionFill(const std::string& type, float w, float h)
{
    const int k = conditionIndex(type);
    if (k < 0)
        return;
    FPF(logpage().SampleConditionFills[k]);
    boxpf(w, -h);
}

void cross(float w, float h)
{
    LRTO(w, -h);
    SL(w);
    LRTO(w, h);
    SL(w);
}

// The sampler symbol or condition fill of a narrow sample box from its top-left
// corner; the outline follows.
void narrowGraphic(const std::string& type, float w, float h)
{
    const LogPageState& lp = logpage();
    const std::string u = UCase(type);
    if (type == "1" && lp.SampleConditionFills[1] == "1") {
        cross(w, h);
    } else if (begins(u, "SPT")) {
        int n = 1;
        if (modelCharCount(type) > 3) {
            const double count = Int(Val(type.substr(modelCharOffset(type, 4))));
            n = count == 0 ? 1 : static_cast<int>(std::fmax(-1, std::fmin(count, 32767)));
        }
        FPF("FB");
        for (int k = 1; k <= n; ++k) {
            PRTO(w, -h / n);
            PL(w);
            PU(h / n);
            PF();
            SD(h / n);
        }
    } else if (begins(u, "25MOD")) {
        const float vs = lp.VertScale;
        FPF("FB");
        boxpf(w, -h);
        SD(h / 2);
        SU(0.03f * vs);
        FPF("F0");
        boxpf(w, 0.02f * vs);
        SD(0.06f * vs);
        boxpf(w, -0.02f * vs);
        SU(0.03f * vs);
        SU(h / 2);
    } else if (begins(u, "3MOD")) {
        FPF("FB");
        boxpf(w, -h);
    } else if (begins(u, "CORE")) {
        FPF("FB");
        boxpf(w / 4, -h);
        SR(w);
        boxpf(-w / 4, -h);
        SL(w);
    } else if (begins(u, "SHELBY")) {
        LW(2);
        SR(0.4f * w);
        RE(0.2f * w, -h);
        SL(0.4f * w);
        LW(1);
    } else {
        conditionFill(type, w, h);
    }
}

} // namespace

namespace {

// The pages whose depth ranges are known: every page of the log, or this one alone.
struct LabelPages {
    std::vector<PageSpan> spans;
    size_t here = 0;
    bool all = false;
    int number(size_t q) const { return all ? static_cast<int>(q) + 1 : docstate().CurrentPage; }
};

LabelPages labelPages()
{
    const LogPageState& lp = logpage();
    LabelPages k;
    if (!lp.PageSpans.empty() && static_cast<int>(lp.PageSpans.size()) == lp.PageCount) {
        k.spans = lp.PageSpans;
        k.here = static_cast<size_t>(std::clamp(docstate().CurrentPage, 1, lp.PageCount) - 1);
        k.all = true;
    } else {
        k.spans = {{lp.PageTopDepth, lp.PageBotDepth}};
        k.all = lp.PageCount <= 1;
    }
    return k;
}

// A label of a sample column on one page: the sample, its line's middle (inches below
// the column's data origin) and how it is shown.
struct PlacedLabel {
    int sample = 0;
    size_t page = 0;
    float y = 0;
    columns::ShownLabel shown;
};

// The labels of a sample column over every known page. Each stands at its sample's
// middle, whole, on two lines where the labels beside it leave the room, else cut to
// its distinct part; one that would touch the label above moves down below it, one that
// would run over the box's bottom moves up onto it where it can (on one line, where two
// do not fit), and one that would still run over it is not printed on that page.
struct SampleLabelPlan {
    std::vector<PlacedLabel> placed;
    std::vector<std::pair<int, int>> below;   // (sample, page) not printed for want of room
    std::vector<int> alike;                   // samples left out: they would print as another's
    LabelPages pages;
};

SampleLabelPlan planSampleLabels(const std::vector<std::string>& labels, float pt, float room, bool twoLines)
{
    SampleLabelPlan plan;
    plan.pages = labelPages();
    const LogPageState& lp = logpage();
    const BoringTables& b = bor();
    const float vs = lp.VertScale;
    if (!(vs > 0))
        return plan;
    const int samples = static_cast<int>(labels.size());
    std::vector<columns::DistinctPart> parts(labels.size());
    for (size_t i = 0; i < labels.size(); ++i)
        parts[i] = columns::distinctPart(labels, i);
    for (size_t q = 0; q < plan.pages.spans.size(); ++q) {
        const PageSpan& page = plan.pages.spans[q];
        // This page by its own copies (clipped to it), the others by the document's rows.
        const bool here = q == plan.pages.here;
        const float drawn = here ? lp.PageDrawDepth : columns::pageDrawDepth(page);
        if (!(drawn > 0))
            continue;
        // Where the boring ends on this page, the paper below its data is free down to
        // the frame: a label that has no room above the data's end stands there.
        const float boxBottom = drawn / vs;
        const float bottom = std::max(drawn, page.bottom - page.top) / vs;
        struct Wanted {
            int sample;
            float y;
        };
        std::vector<Wanted> wanted;
        for (int i = 1; i <= samples; ++i) {
            float top = 0, bot = 0;
            // A sample's label stands whole on the page that holds its middle.
            if (here) {
                if (i < lp.PageFirstSample || i > lp.PageLastSample || lp.PageFirstSample <= 0 ||
                    lp.SampleTextsAway[static_cast<size_t>(i)])
                    continue;
                top = lp.SampleDepths[static_cast<size_t>(i)][1];
                bot = lp.SampleDepths[static_cast<size_t>(i)][2];
            } else {
                top = static_cast<float>(Val(b.SampleTable[i][SampleField::Top]));
                bot = static_cast<float>(Val(b.SampleTable[i][SampleField::Bottom]));
                if (!plan.pages.all || samplePage(top, bot) != static_cast<int>(q) + 1)
                    continue;
            }
            const float mid = (std::max(top, page.top) + std::min(bot, page.bottom)) / 2;
            wanted.push_back({i, (mid - page.top) / vs});
        }
        columns::LabelRun run;
        float lastY = -1e9f, lastH = 0;
        for (size_t k = 0; k < wanted.size(); ++k) {
            const int i = wanted[k].sample;
            const std::string& label = labels[static_cast<size_t>(i - 1)];
            if (Trim(label).empty())
                continue;
            const float y = wanted[k].y;
            // Two lines where the label above and the next sample leave room for them,
            // at a size that leaves the next one its line.
            const float two = 2 * columns::labelLine(columns::LegiblePt);
            const float next = k + 1 < wanted.size() ? wanted[k + 1].y : 1e9f;
            const float height = 2 * std::min(y - lastY - lastH / 2, next - y - columns::labelLine(columns::LegiblePt) / 2);
            const bool room2 = twoLines && height >= two - 1e-4f && y + two / 4 <= bottom;
            columns::ShownLabel shown =
                columns::fitLabel(label, parts[static_cast<size_t>(i - 1)], pt, room, room2, height);
            // Where it stands: its first line below the box's top rule (where a sample
            // runs over from the page before), below the label above; one that would run
            // over the box's bottom rule stands on it instead, where that keeps it clear
            // of the label above.
            const auto standAt = [&](const columns::ShownLabel& s, columns::LabelRun& r) {
                const float sh = s.height();
                float a = r.place(std::max(y, sh / 2 + 0.01f), sh);
                const float over = a + sh / 2 - boxBottom;
                if (over > 0 && a - over - sh / 2 >= lastY + lastH / 2 && a - over >= sh / 2 + 0.01f)
                    a -= over;
                return a;
            };
            const columns::LabelRun before = run;
            columns::LabelRun trial = run;
            float at = standAt(shown, trial);
            // Two lines that still run over the bottom rule go on one where it fits.
            if (shown.lines.size() > 1 && at + shown.height() / 2 > boxBottom) {
                columns::ShownLabel one = columns::fitLabel(label, parts[static_cast<size_t>(i - 1)], pt, room, false, height);
                columns::LabelRun trialOne = run;
                const float atOne = standAt(one, trialOne);
                if (atOne + one.height() / 2 <= boxBottom) {
                    shown = std::move(one);
                    at = atOne;
                    trial = std::move(trialOne);
                }
            }
            run = std::move(trial);
            const float h = shown.height();
            // Whole inside the column's box: no line above its top rule or across its
            // bottom one; one that has no room left above the bottom stands just below
            // it, in the paper the boring leaves free, where there is such paper.
            constexpr float Slack = 0.5f / 600;
            if (at + h / 2 > boxBottom + Slack && bottom > boxBottom + Slack) {
                columns::LabelRun free = before;
                at = free.place(std::max(at, boxBottom + h / 2 + 0.02f), h);
                run = std::move(free);
            }
            if (at + h / 2 > bottom + Slack) {
                plan.below.emplace_back(i, plan.pages.number(q));
                continue;
            }
            lastY = at;
            lastH = h;
            plan.placed.push_back({i, q, at, std::move(shown)});
        }
    }
    // No two different numbers alike, over the whole log.
    std::vector<std::string> texts;
    std::vector<columns::ShownLabel> shown;
    for (const PlacedLabel& p : plan.placed) {
        texts.push_back(labels[static_cast<size_t>(p.sample - 1)]);
        shown.push_back(p.shown);
    }
    for (const size_t k : columns::keepApart(texts, shown, room))
        plan.alike.push_back(plan.placed[k].sample);
    for (size_t k = 0; k < shown.size(); ++k)
        plan.placed[k].shown = shown[k];
    std::erase_if(plan.placed, [](const PlacedLabel& p) { return p.shown.lines.empty(); });
    return plan;
}

// The part of sample i's box this page draws, of its whole depth range.
void recordBox(int i)
{
    const LogPageState& lp = logpage();
    const auto& row = bor().SampleTable[static_cast<size_t>(i)];
    const double top = Val(row[SampleField::Top]);
    const double bottom = std::max(top, Val(row[SampleField::Bottom]));
    const ItemRef item{printed::Samples, i, printed::Box};
    if (!(bottom > top)) {
        recordWhole(item);
        return;
    }
    recordShare(item, lp.SampleDepths[static_cast<size_t>(i)][1] - top, lp.SampleDepths[static_cast<size_t>(i)][2] - top,
                bottom - top);
}

// What a sample column printed of its labels on this page, for the page's record: each
// label whole, cut (its sentence names it) or left out (likewise).
void recordLabels(const SampleLabelPlan& plan, const std::string& part)
{
    const int here = plan.pages.number(plan.pages.here);
    for (const PlacedLabel& p : plan.placed)
        if (p.page == plan.pages.here) {
            if (PageRecord* r = pageRecord(); r && p.shown.cut)
                r->cut({printed::Samples, p.sample, part}, "cut");
            else
                recordWhole({printed::Samples, p.sample, part});
        }
    for (const auto& [sample, page] : plan.below)
        if (page == here)
            recordNotDrawn({printed::Samples, sample, part}, "no room", true);
    for (const int sample : plan.alike)
        recordNotDrawn({printed::Samples, sample, part}, "would print as another's", true);
}

// A sample as the messages name it: by its top depth.
std::string sampleWords(int sample)
{
    return "the sample at " + depthWords(static_cast<float>(Val(bor().SampleTable[sample][SampleField::Top])));
}

// What a sample column prints of its labels, in words: those cut (and how they print),
// those left out for want of room or as alike to another's. what: "laboratory number".
std::string labelsSaid(const SampleLabelPlan& plan, const std::vector<std::string>& labels, const std::string& what,
                       const std::string& whats)
{
    std::vector<std::string> cut;
    std::vector<int> seen;
    for (const PlacedLabel& p : plan.placed) {
        if (!p.shown.cut || std::find(seen.begin(), seen.end(), p.sample) != seen.end())
            continue;
        seen.push_back(p.sample);
        cut.push_back(sampleWords(p.sample) + " (" + columns::quotedLabel(labels[static_cast<size_t>(p.sample - 1)]) +
                      ", printed as " + columns::quotedLabel(p.shown.text()) + ")");
    }
    std::string said;
    auto add = [&said](const std::string& sentence) { said += (said.empty() ? "" : "  ") + sentence; };
    if (!cut.empty())
        add(std::string("The ") + (cut.size() == 1 ? what + " of " : whats + " of ") + listWords(cut) +
            (cut.size() == 1 ? " is" : " are") + " too long for " + (cut.size() == 1 ? "its" : "their") +
            " column even at " + IntText(static_cast<long long>(columns::LegiblePt)) +
            " pt on two lines: part of " + (cut.size() == 1 ? "it" : "each") +
            " is not printed, the cut mark standing for it, and what tells " + (cut.size() == 1 ? "it" : "each") +
            " from the others is kept.");
    if (!plan.below.empty()) {
        std::vector<std::string> items;
        for (const auto& [sample, page] : plan.below)
            items.push_back(sampleWords(sample) + " (" + columns::quotedLabel(labels[static_cast<size_t>(sample - 1)]) +
                            ") on page " + IntText(page));
        add(std::string("The ") + (items.size() == 1 ? what + " of " : whats + " of ") + listWords(items) +
            (items.size() == 1 ? " has" : " have") + " no room above the bottom of " +
            (items.size() == 1 ? "its" : "their") + " column and " + (items.size() == 1 ? "is" : "are") +
            " not printed there.");
    }
    if (!plan.alike.empty()) {
        std::vector<std::string> items;
        for (const int sample : plan.alike)
            items.push_back(sampleWords(sample) + " (" + columns::quotedLabel(labels[static_cast<size_t>(sample - 1)]) +
                            ")");
        add(std::string("The ") + (items.size() == 1 ? what + " of " : whats + " of ") + listWords(items) +
            (items.size() == 1 ? " would print as another's and is" : " would print as others' and are") +
            " not printed.");
    }
    return said;
}

} // namespace

void drawsamp(const std::string& widthText, int part)
{
    columns::guarded("drawsamp", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        const float w = static_cast<float>(Val(widthText));
        int mode = lp.SampleBoxMode;
        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            ZC();
            SR(w / 2);
            SU(0.05f);
            AD(90);
            AL();
            AP(8);
            ps.DrawGroupName = "columns";
            columns::writeHeading(heading, 8, 1.1f);
            AD(0);
            SR(w / 2);
            SD(0.05f);
            LU(1.2f);
            SD(1.2f);
            LL(w);
            S(0, -0.1f);
            ZC();
            AP(7);
            AC();
            SV(lp.VertScale);
            columns::bodyBox(w);
            ps.DrawObjName = "samples";
            columns::saveOrigin(lp.ColumnIndex);
        } else {
            columns::originSlot(part);
            mode = sampleBoxModeOf(part);
            AP(7);
            AC();
            SV(lp.VertScale);
            ps.DrawObjName = "samples";
            columns::deletePart("samples", part);
            columns::restoreOrigin(part);
        }

        const int firstId = columns::firstNewObject();
        ps.DrawGroupName = "samppar";
        int first = 0;
        int last = 0;
        pageSamples(first, last);
        recordWrites(printed::Samples, printed::Box);
        if (first > 0) {
            const bool narrow = w < 0.3f;
            const float bw = narrow ? w : w - 0.1f;
            const float x0 = narrow ? 0.0f : 0.05f;
            for (int i = first; i <= last; ++i) {
                const float t = lp.SampleDepths[i][1];
                const float h = lp.SampleDepths[i][2] - t;
                const float y = -(t - lp.PageTopDepth);
                const std::string& type = lp.SampleTypes[i];
                recordBox(i);
                S(x0, y);
                if (mode != 1) {
                    RE(bw, -h);
                    continue;
                }
                if (narrow)
                    narrowGraphic(type, bw, h);
                else if (type == "1" && lp.SampleConditionFills[1] == "1")
                    cross(bw, h);
                else
                    conditionFill(type, bw, h);
                S(x0, y);
                RE(bw, -h);
            }
        }
        // The numbers of a numbered column: at the legible size at least; one that would
        // touch the number above moves down below it, and one with no room left above
        // the box's bottom is not printed there, and said.
        std::string said;
        if (mode != 1) {
            std::vector<std::string> numbers;
            for (int i = 1; i <= std::clamp<int>(std::max<int>(bor().SampleCount, lp.DrawSampleCount), 0,
                                                 LogPageState::MaxSamples);
                 ++i)
                numbers.push_back(IntText(i));
            const bool narrow = w < 0.3f;
            const float bw = narrow ? w : w - 0.1f;
            const float x0 = narrow ? 0.0f : 0.05f;
            const SampleLabelPlan plan = planSampleLabels(numbers, 7, bw - 0.02f, false);
            SV(1);
            for (const PlacedLabel& p : plan.placed) {
                if (p.page != plan.pages.here)
                    continue;
                AP(p.shown.pt);
                S(x0 + bw / 2, -p.y);
                textDoor().write(p.shown.lines.front(), asIs("the sample label"));
                if (canvas::Object* o = mainCanvas().current())
                    o->setAttribute("sample", IntText(p.sample));
            }
            AP(7);
            SV(lp.VertScale);
            said = labelsSaid(plan, numbers, "sample number", "sample numbers");
        }
        setLabelsNotPrinted(part == 0 ? lp.ColumnIndex : part, said);
        columns::finishColumn(firstId, "samples", part, w);
    });
}

void drawlabno(float width, int part)
{
    columns::guarded("drawlabno", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            const std::string& heading2 = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2);
            ps.DrawGroupName = "columns";
            ZC();
            SR(width / 2);
            AP(8);
            if (begins(UCase(heading2), "(ROT")) {
                SU(0.05f);
                AD(90);
                AL();
                AP(8);
                columns::writeHeading(heading, 8, 1.1f);
                AD(0);
            } else {
                SU(0.175f);
                AC();
                columns::writeHeading(heading, 8, width - 0.04f);
            }
            S(width, 0);
            LU(1.2f);
            SD(1.2f);
            LL(width);
            S(0, -0.1f);
            ZC();
            AP(7);
            AC();
            SV(lp.VertScale);
            columns::bodyBox(width);
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawObjName = "labno";
        } else {
            columns::redrawPart("labno", part);
            ps.DrawObjName = "labno";
            AP(7);
            AC();
            SV(lp.VertScale);
        }

        const int firstId = columns::firstNewObject();
        ps.DrawGroupName = "samppar";
        // Every number of the log is laid out, so that what is cut or left out is said
        // of the whole log, once.
        const BoringTables& b = bor();
        std::vector<std::string> labels;
        for (int i = 1; i <= std::clamp<int>(std::max<int>(b.SampleCount, lp.DrawSampleCount), 0, LogPageState::MaxSamples);
             ++i)
            labels.push_back(i <= lp.DrawSampleCount ? lp.SampleLabNos[static_cast<size_t>(i)]
                                                     : b.SampleTable[i][SampleField::LabNo]);
        const float room = width - 0.04f;
        const SampleLabelPlan plan = planSampleLabels(labels, 7, room, true);
        recordWrites(printed::Samples, printed::LabNumber);
        recordLabels(plan, printed::LabNumber);
        SV(1);
        for (const PlacedLabel& p : plan.placed) {
            if (p.page != plan.pages.here)
                continue;
            const float line = columns::labelLine(p.shown.pt);
            AP(p.shown.pt);
            for (size_t k = 0; k < p.shown.lines.size(); ++k) {
                const float offset = (static_cast<float>(k) - static_cast<float>(p.shown.lines.size() - 1) / 2) * line;
                S(width / 2, -(p.y + offset));
                textDoor().write(p.shown.lines[k], asIs("the sample label"));
                if (canvas::Object* o = mainCanvas().current())
                    o->setAttribute("sample", IntText(p.sample));
            }
        }
        AP(7);
        SV(lp.VertScale);
        setLabelsNotPrinted(part == 0 ? lp.ColumnIndex : part,
                            labelsSaid(plan, labels, "laboratory number", "laboratory numbers"));
        columns::finishColumn(firstId, "labno", part, width);
    });
}

} // namespace corvalis
