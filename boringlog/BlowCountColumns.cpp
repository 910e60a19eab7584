// Blow counts of the page's samples: as text, and as a logarithmic or linear graph.
#include "boringlog/ColumnSupport.h"
#include "boringlog/TextFit.h"
#include "boringlog/Columns.h"
#include "boringlog/LabelFit.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
#include "boringlog/TextNotPrinted.h"
#include "document/BlowCounts.h"
#include "document/DocumentState.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace corvalis {

namespace {

// One driving increment of a sample that lies on the page.
struct Increment {
    std::string text;
    float bottom = 0;   // depth
    float mid = 0;      // depth, single precision
};

// The increments of sample i (clipped depths), each with its mid-depth: the sample
// divided into the drive's equal increments, a weight-of reading over the inches it
// sank ("WOR/12") standing over as many of them.
std::vector<Increment> increments(int i, const BlowCounts& counts)
{
    const LogPageState& lp = logpage();
    const double t = lp.SampleDepths[i][1];
    const double b = lp.SampleDepths[i][2];
    const int n = counts.driveIncrements();
    std::vector<Increment> list;
    int from = 0;
    for (const BlowIncrement& typed : counts.increments) {
        Increment inc;
        inc.text = typed.text;
        const double top = t + from * (b - t) / n;
        from += typed.span;
        const double bottom = t + from * (b - t) / n;
        inc.bottom = static_cast<float>(bottom);
        inc.mid = static_cast<float>((top + bottom) / 2);
        list.push_back(inc);
    }
    return list;
}

bool onPage(float depth)
{
    const LogPageState& lp = logpage();
    return lp.PageTopDepth <= depth && depth <= lp.PageBotDepth;
}

// Samples of the page whose blow-count text reads above -1 (a blank one holds "-1").
std::vector<int> samplesWithBlows()
{
    const LogPageState& lp = logpage();
    std::vector<int> list;
    if (lp.PageFirstSample <= 0)
        return list;
    if (lp.PageLastSample > LogPageState::MaxSamples)
        raiseError(ErrSubscript);
    // Each sample's counts print whole on the page that holds its middle.
    for (int i = lp.PageFirstSample; i <= lp.PageLastSample; ++i)
        if (Val(lp.SampleBlows[i]) > -1 && !lp.SampleTextsAway[static_cast<size_t>(i)])
            list.push_back(i);
    return list;
}

void at(float x, float depth) { S(x, -(depth - logpage().PageTopDepth)); }

// What a column says where it shows N-values.
constexpr const char* NValueNote = "N = 2nd + 3rd increments";

constexpr float CountPt = 7;
constexpr float CountGap = 1.5f / 72;   // clear space between counts one below the other
constexpr float StackGap = 1.0f / 72;   // ... within a stack of one sample's counts
constexpr float SampleGap = 3.0f / 72;  // ... between a stack and the counts above it, so
                                        // that two samples' stacks never read as one

// Counts are digits: their ink is about three quarters of the type size tall.
float inkHeight(float pt) { return 0.75f * pt / 72; }

// Inches below the data top of a depth on this page.
float paperY(float depth)
{
    const LogPageState& lp = logpage();
    return (depth - lp.PageTopDepth) / std::max(lp.VertScale, 1e-6f);
}

// One printed line of a sample's counts: its middle inches below the data top.
struct CountLine {
    std::string text;
    float y = 0;
    float pt = CountPt;
    float incrementBottom = -1;   // depth of the count's increment's bottom; -1 for a joined form
    float gap = CountGap;         // clear space it keeps to the lines about it
};

// The height a line takes, its clear space included.
float pitch(const CountLine& l) { return inkHeight(l.pt) + l.gap; }

// How a sample's counts are printed: each count at its increment's mid-depth, at 7 pt
// or smaller to the legible size, where the increments lie a line apart and the first
// keeps clear of the counts above (down to `above`, inches below the data top); else
// the counts joined on one line at the sample's middle ("12-18-24") where that fits the
// column, at 7 pt or smaller to the legible size; else stacked one below the other at
// the legible size, about its middle or as near to it as the room between the counts
// above and the next sample (from `below`) allows; else the sample's N-value, marked as
// such, where its counts give one. A text no form prints whole is not printed, and
// said. A line that still reaches into the one above moves down just below it when it
// is written.
struct SampleCounts {
    std::vector<CountLine> lines;
    enum Form { Each, Joined, Stacked, NValue, AsTyped, NotPrinted } form = Each;
};

// Lines one below the other at the legible size, about mid or as near to it as the room
// from above to below allows; empty where they do not fit there.
std::vector<CountLine> stackAbout(const std::vector<std::string>& texts, float mid, float above, float below,
                                  float room)
{
    const float step = inkHeight(columns::LegiblePt) + StackGap;
    const float height = step * static_cast<float>(texts.size());
    above += SampleGap;
    // About the middle, moved to stay between the counts above and the next sample,
    // but never so far that it leaves the middle.
    const float lowest = std::min(below - height, mid);
    const float highest = std::max(above, mid - height);
    if (height > below - above + 1e-4f || highest > lowest + 1e-4f)
        return {};
    float y = std::clamp(mid - height / 2, highest, std::max(highest, lowest)) + step / 2;
    std::vector<CountLine> lines;
    for (const std::string& text : texts) {
        if (columns::textWidth(text, columns::LegiblePt) > room)
            return {};
        lines.push_back({text, y, columns::LegiblePt, -1, StackGap});
        y += step;
    }
    return lines;
}

// A count text on lines of `room` inches at `pt`, each broken after a comma, hyphen,
// slash or blank as typed, so that the lines read on as the text; none where a piece
// between two of them is wider than the room.
std::vector<std::string> atSeparators(const std::string& text, float pt, float room)
{
    std::vector<std::string> lines;
    std::string line;
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find_first_of(",-/ ", from);
        to = to == std::string::npos ? text.size() : to + 1;
        const std::string piece = text.substr(from, to - from);
        from = to;
        if (!line.empty() && columns::textWidth(Trim(line + piece), pt) > room) {
            lines.push_back(Trim(line));
            line.clear();
        }
        line += piece;
        if (columns::textWidth(Trim(line), pt) > room)
            return {};
    }
    if (!Trim(line).empty())
        lines.push_back(Trim(line));
    return lines;
}

SampleCounts planCounts(const BlowCounts& counts, const std::vector<Increment>& incs, float midDepth, float room,
                        float above, float below)
{
    SampleCounts out;
    auto clearOf = [&](const std::vector<CountLine>& lines) {
        if (lines.front().y - pitch(lines.front()) / 2 < above - 1e-4f)
            return false;
        for (size_t k = 1; k < lines.size(); ++k)
            if (lines[k].y - lines[k - 1].y < (pitch(lines[k]) + pitch(lines[k - 1])) / 2 - 1e-4f)
                return false;
        return true;
    };
    std::vector<const Increment*> shown;
    for (const Increment& inc : incs)
        if (onPage(inc.mid))
            shown.push_back(&inc);
    if (shown.empty())
        return out;
    const float mid = paperY(midDepth);
    if (counts.notADrive) {
        // No drive's increments to spread: the text as typed about the sample's middle.
        if (!onPage(midDepth))
            return out;
        float size = CountPt;
        std::vector<std::string> lines = atSeparators(Trim(counts.typed), size, room);
        if (lines.empty()) {
            size = columns::LegiblePt;
            lines = atSeparators(Trim(counts.typed), size, room);
        }
        if (lines.empty())
            for (const std::string& line : columns::wrapFitted(Trim(counts.typed), CountPt, room, size))
                lines.push_back(Trim(line));
        if (lines.size() == 1)
            out.lines = {{lines.front(), mid, size}};
        else
            out.lines = stackAbout(lines, mid, above, below, room);
        out.form = out.lines.empty() ? SampleCounts::NotPrinted : SampleCounts::AsTyped;
        return out;
    }
    for (const float pt : {CountPt, columns::LegiblePt}) {
        std::vector<CountLine> lines;
        bool fit = true;
        for (const Increment* inc : shown) {
            const float size = columns::fittingPointSize(inc->text, pt, room);
            fit = fit && columns::textWidth(inc->text, size) <= room;
            lines.push_back({inc->text, paperY(inc->mid), size, inc->bottom});
        }
        if (fit && (shown.size() == 1 || clearOf(lines))) {
            out.lines = std::move(lines);
            return out;
        }
    }
    if (shown.size() > 1 && onPage(midDepth)) {
        std::string joined;
        for (const Increment& inc : incs)
            joined += (joined.empty() ? "" : "-") + inc.text;
        const float size = columns::fittingPointSize(joined, CountPt, room);
        if (columns::textWidth(joined, size) <= room) {
            out.lines = {{joined, mid, size}};
            out.form = SampleCounts::Joined;
            return out;
        }
        std::vector<std::string> texts;
        for (const Increment& inc : incs)
            texts.push_back(inc.text);
        out.lines = stackAbout(texts, mid, above, below, room);
        if (!out.lines.empty()) {
            out.form = SampleCounts::Stacked;
            return out;
        }
        if (counts.n) {
            const std::string n = nValueText(*counts.n);
            const float size = columns::fittingPointSize(n, CountPt, room);
            out.form = SampleCounts::NValue;
            if (columns::textWidth(n, size) <= room) {
                out.lines = {{n, mid, size}};
                return out;
            }
            // Too wide even at the legible size: "N=" above its number.
            out.lines = stackAbout({n.substr(0, 2), n.substr(2)}, mid, above, below, room);
            if (!out.lines.empty())
                return out;
        }
        out.form = SampleCounts::NotPrinted;
        return out;
    }
    if (shown.size() == 1 && onPage(midDepth)) {
        // One text wider than the column (a note such as "no recovery"): its lines about
        // its place.
        float size = columns::LegiblePt;
        const std::vector<std::string> lines = columns::wrapFitted(shown.front()->text, CountPt, room, size);
        out.lines = stackAbout(lines, paperY(shown.front()->mid), above, below, room);
        out.form = out.lines.empty() ? SampleCounts::NotPrinted : SampleCounts::Stacked;
        return out;
    }
    // A sample cut by the page edge: its counts on this page at their own depths.
    for (const Increment* inc : shown) {
        const float size = columns::fittingPointSize(inc->text, CountPt, room);
        if (columns::textWidth(inc->text, size) > room) {
            out.lines.clear();
            out.form = SampleCounts::NotPrinted;
            return out;
        }
        out.lines.push_back({inc->text, paperY(inc->mid), size, inc->bottom});
    }
    return out;
}

// The middle depth of sample i as typed: a sample cut by the page edge is plotted once,
// on the page that holds its middle.
float sampleMiddle(int i)
{
    const LogPageState& lp = logpage();
    const BoringTables& b = bor();
    if (i <= std::clamp<int>(b.SampleCount, 0, BoringTables::SampleCapacity)) {
        const auto& row = b.SampleTable[static_cast<size_t>(i)];
        return static_cast<float>((Val(row[SampleField::Top]) + Val(row[SampleField::Bottom])) / 2);
    }
    return (lp.SampleDepths[i][1] + lp.SampleDepths[i][2]) / 2;
}

// A sample as the page's messages name it: its counts as typed and its depths.
std::string sampleWords(int i)
{
    const LogPageState& lp = logpage();
    return "\"" + Trim(lp.SampleBlows[i]) + "\" (" + depthRangeOnPaper(lp.SampleDepths[i][1], lp.SampleDepths[i][2]) +
           ")";
}

// The samples of the document whose counts cannot be one drive, each named once with
// its depths as typed, in one sentence for the whole log ("" where there is none):
// every page says the same, so the user is told it once, not again at each page.
std::string notADriveSentence()
{
    const BoringTables& b = bor();
    std::vector<std::string> samples;
    for (int i = 1; i <= logpage().DrawSampleCount; ++i) {
        const auto& row = b.SampleTable[static_cast<size_t>(i)];
        const std::string& blows = row[SampleField::Blows];
        if (Trim(blows).empty() || Val(blows) <= -1 || !readBlowCounts(blows).notADrive)
            continue;
        samples.push_back("\"" + Trim(blows) + "\" (" +
                          depthRangeOnPaper(static_cast<float>(Val(row[SampleField::Top])),
                                            static_cast<float>(Val(row[SampleField::Bottom]))) +
                          ")");
    }
    if (samples.empty())
        return {};
    return "The blow counts " + listWords(samples) +
           " cannot be the blows of one drive of 3 or 4 increments: they are printed as typed.  Check them "
           "against the field sheet.";
}

// The value a blow-count graph plots for a sample: its N-value; a single count as
// typed where the text is one count; none otherwise.
std::optional<double> plottedValue(const BlowCounts& counts)
{
    if (counts.n)
        return counts.n;
    if (counts.readAsCounts && counts.increments.size() == 1 && counts.increments.front().span == 1 &&
        counts.increments.front().kind != BlowIncrement::Kind::Refusal)
        return counts.increments.front().blows;
    return std::nullopt;
}

// The points of a blow-count graph `width` inches wide (x from the data origin): one
// line through the plotted value of every sample of the page, at the sample's middle.
// A sample that gives no value (a refusal, two increments, a note) is written as typed
// in the graph at its depth, at the legible size against the right edge; and where any
// point is an N-value, the heading zone says what N is.
void plotBlows(float (*xOf)(double), float left, float width)
{
    const LogPageState& lp = logpage();
    PlotState& ps = plotstate();
    const float vs = lp.VertScale;
    bool firstPoint = true;
    float lastX = 0;
    float lastY = 0;
    bool nPlotted = false;
    columns::LabelRun texts;
    for (int i : samplesWithBlows()) {
        const BlowCounts counts = readBlowCounts(lp.SampleBlows[i]);
        const float mid = sampleMiddle(i);
        if (!onPage(mid))
            continue;
        const float y = -(mid - lp.PageTopDepth);
        recordWhole({printed::Samples, i, printed::Counts});
        if (const std::optional<double> v = plottedValue(counts)) {
            const float x = xOf(*v);
            if (!firstPoint) {
                // From the point before, wherever a text left the pen.
                S(lastX, lastY);
                LTO(x, y);
            }
            S(x, y);
            firstPoint = false;
            lastX = x;
            lastY = y;
            C(0.02f);
            nPlotted = nPlotted || counts.n.has_value();
            continue;
        }
        // The text as typed, its lines right-aligned inside the graph.
        const float h = ps.HScaleDivisor;
        const float room = width - 0.06f;
        float size = columns::LegiblePt;
        const std::vector<std::string> lines = columns::wrapFitted(Trim(lp.SampleBlows[i]), columns::LegiblePt, room, size);
        const float line = size * 1.15f / 72;
        SH(1);
        AP(size);
        AR();
        for (size_t k = 0; k < lines.size(); ++k) {
            SV(vs);
            S(left + width - 0.03f, y);
            SV(1);
            SD(line * (static_cast<float>(k) - static_cast<float>(lines.size() - 1) / 2));
            texts.place(line);
            textDoor().write(Trim(lines[k]), asIs("the blow count"));
        }
        AL();
        SH(h);
        SV(vs);
    }
    // A text that cannot be one drive, written above as typed, is said as the text
    // column says it.
    setTextNotPrinted(PageText::CountsAsTyped, notADriveSentence());
    if (nPlotted) {
        const float h = ps.HScaleDivisor;
        SH(1);
        SV(1);
        AC();
        // At the top of the heading zone, which reaches 1.3 in above the data origin.
        float size = columns::LegiblePt;
        const std::vector<std::string> lines = columns::wrapFitted(NValueNote, columns::LegiblePt, width - 0.04f, size);
        const float line = size * 1.15f / 72;
        AP(size);
        S(left + width / 2, 1.3f - 0.03f - line / 2);
        for (const std::string& l : lines) {
            textDoor().write(Trim(l), asIs("the blow count"));
            SD(line);
        }
        AL();
        SH(h);
        SV(vs);
    }
}

// Says which samples' counts the column does not print on this page ("" clears it), and
// which of the document's are printed as typed.
void sayNotPrinted(const std::vector<std::string>& samples)
{
    std::string said;
    if (!samples.empty())
        said = "The Blow Count column is too narrow for the counts " + listWords(samples) +
               " at the legible size between the samples beside them: they are kept in the file but "
               "not printed.  Widen the column or choose a smaller depth scale.";
    setTextNotPrinted(PageText::BlowCounts, said);
    setTextNotPrinted(PageText::CountsAsTyped, notADriveSentence());
}

int partRow(int part) { return part == 0 ? logpage().ColumnIndex : part; }

} // namespace

void drawblows(float width, int part)
{
    columns::guarded("drawblows", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (part == 0) {
            ZC();
            ps.DrawGroupName = "columns";
            S(width / 2, 0.05f);
            AP(8);
            AD(90);
            AL();
            columns::writeHeading(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1), 8, 1.1f);
            AD(0);
            S(width, 0);
            LU(1.2f);
            S(width, 0);
            LL(width);
            S(0, -0.1f);
            ZC();
            AP(7);
            AC();
            SV(lp.VertScale);
            columns::bodyBox(width);
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawObjName = "blow count";
        } else {
            columns::redrawPart("blow count", part);
            ps.DrawObjName = "blow count";
            AP(7);
            AC();
            SV(lp.VertScale);
        }

        const int firstId = columns::firstNewObject();
        ps.DrawGroupName = "samppar";
        const std::string option = UCase(columns::reportPartField(partRow(part), ReportPartField::Heading2));
        const int lines = option.rfind("LINES ALL", 0) == 0 ? 2 : option.rfind("LINES", 0) == 0 ? 1 : 0;
        const float room = width - 0.02f;
        const float boxDepth = lp.PageDrawDepth / std::max(lp.VertScale, 1e-6f);

        // Every sample's counts planned first, down the page, each clear of the ones
        // above and of the next sample's top.
        const std::vector<int> samples = samplesWithBlows();
        recordWrites(printed::Samples, printed::Counts);
        std::vector<SampleCounts> plans;
        // The counts may use the 0.1 in between the heading's line and the box, and
        // stand on the box's bottom line as every column's texts may.
        float above = -0.08f;
        bool nValues = false;
        for (size_t k = 0; k < samples.size(); ++k) {
            const int i = samples[k];
            const float mid = (lp.SampleDepths[i][1] + lp.SampleDepths[i][2]) / 2;
            const float below = k + 1 < samples.size()
                                    ? std::min(boxDepth, paperY(lp.SampleDepths[samples[k + 1]][1]))
                                    : boxDepth + (inkHeight(CountPt) + CountGap) / 2;
            const BlowCounts counts = readBlowCounts(lp.SampleBlows[i]);
            // A text that is no drive stands once, at the middle of the sample as typed.
            plans.push_back(planCounts(counts, increments(i, counts), counts.notADrive ? sampleMiddle(i) : mid, room,
                                       above, std::max(below, above)));
            // Where the lines will stand once each has kept clear of the one above.
            for (const CountLine& l : plans.back().lines)
                above = std::max(above + pitch(l), l.y + pitch(l) / 2);
            nValues = nValues || plans.back().form == SampleCounts::NValue;
        }
        if (nValues) {
            // The heading says what an N-value is, beside the column's title.
            SV(1);
            AD(90);
            AL();
            S(std::min(width / 2 + 0.1f, width - 0.045f), 0.15f);
            columns::writeHeading(NValueNote, columns::LegiblePt, 1.1f, "the note");
            AD(0);
            AC();
            AP(CountPt);
            SV(lp.VertScale);
        }

        // A line that would still reach into one above moves down just below it; none
        // is written below the box.
        columns::LabelRun run;
        const float bottom = columns::boxBottom(lp.PageDrawDepth);
        std::vector<std::string> notPrinted;
        std::vector<std::string> cut;   // counts cut short, in words
        // A count too wide even at the legible size keeps the part that tells it from
        // the page's other counts.
        std::vector<std::string> counts;
        for (const SampleCounts& plan : plans)
            for (const CountLine& l : plan.lines)
                counts.push_back(l.text);
        for (size_t k = 0; k < samples.size(); ++k) {
            const int i = samples[k];
            const SampleCounts& plan = plans[k];
            if (lines > 0) {
                at(0, lp.SampleDepths[i][1]);
                LR(width);
            }
            bool whole = plan.form != SampleCounts::NotPrinted;
            bool cutHere = false;
            for (const CountLine& l : plan.lines) {
                S(width / 2, -l.y * lp.VertScale);
                run.place(pitch(l));
                const std::string where = depthWords(lp.SampleDepths[i][1]) + " (" + columns::quotedLabel(l.text);
                if (!columns::fitsAbove(bottom)) {
                    whole = false;
                    continue;
                }
                AP(l.pt);
                std::string shown = l.text;
                if (columns::textWidth(l.text, l.pt) > room) {
                    const auto at = std::find(counts.begin(), counts.end(), l.text);
                    const columns::ShownLabel fitted = columns::fitLabel(
                        l.text, columns::distinctPart(counts, static_cast<size_t>(at - counts.begin())), l.pt, room, false);
                    shown = fitted.lines.empty() ? std::string() : fitted.lines.front();
                    AP(fitted.pt);
                }
                if (shown != l.text) {
                    cut.push_back(where + ", printed as " + columns::quotedLabel(shown) + ")");
                    cutHere = true;
                }
                textDoor().write(shown, asIs("the blow count"));
                AP(CountPt);
                if (lines == 2 && l.incrementBottom >= 0) {
                    at(0, l.incrementBottom);
                    LR(width);
                }
            }
            if (lines == 1) {
                at(0, lp.SampleDepths[i][2]);
                LR(width);
            }
            const ItemRef item{printed::Samples, i, printed::Counts};
            if (!whole) {
                notPrinted.push_back(sampleWords(i));
                recordNotDrawn(item, "the Blow Count column is too narrow", true);
            } else if (cutHere) {
                recordNotDrawn(item, "cut short", true);
            } else {
                recordWhole(item);
            }
        }
        sayNotPrinted(notPrinted);
        // Said of this page: the counts cut short.
        std::string said;
        if (!cut.empty())
            said = "On page " + IntText(docstate().CurrentPage) + ", the blow counts of the samples at " +
                   listWords(cut) + " are too wide for their column even at " +
                   IntText(static_cast<long long>(columns::LegiblePt)) + " pt: their ends are not printed.";
        setLabelsNotPrinted(partRow(part), said);
        columns::finishColumn(firstId, "blow count", part, width);
    });
}

void drawblowgraph(int part)
{
    columns::guarded("drawblowgraph", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (part == 0) {
            ZC();
            ps.DrawGroupName = "columns";
            AP(8);
            AC();
            columns::writeHeadingLines({columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1),
                                        columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2)},
                                       8, 0.56f, 0.3f, 0.25f, 0.15f);
            S(0.3f, 0);
            LU(0.05f);
            AP(6);
            S(0.3f, 0.1f);
            textDoor().write("10", asIs("the blow count"));
            S(0.52f, 0.1f);
            textDoor().write("50", asIs("the blow count"));
            S(0.52f, 0.05f);
            LD(0.05f);
            ps.DrawGroupName.clear();
            S(0.6f, 0);
            LU(1.2f);
            S(0.6f, 0);
            LL(0.6f);
            S(0, -0.1f);
            ZC();
            columns::saveOrigin(lp.ColumnIndex);
            SV(lp.VertScale);
            columns::bodyBox(0.6f);
            ps.DrawGroupName = "samppar";
            LT(5);
            for (int c : {10, 30, 50, 70}) {
                S(0.3f * static_cast<float>(std::log10(c)), 0);
                LD(lp.PageDrawDepth);
            }
            LT(1);
            ps.DrawObjName = "blow graph";
        } else {
            columns::redrawPart("blow graph", part);
            ps.DrawGroupName = "samppar";
            ps.DrawObjName = "blow graph";
            SV(lp.VertScale);
        }

        const int firstId = columns::firstNewObject();
        recordWrites(printed::Samples, printed::Counts);
        plotBlows([](double v) { return 0.3f * static_cast<float>(std::log10(std::clamp(v, 1.0, 100.0))); }, 0, 0.6f);
        columns::tagPart(firstId, "blow graph", partRow(part));
        SH(1);
        SV(1);
        S(0.6f, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

void drawblowgraph2(int part)
{
    columns::guarded("drawblowgraph2", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (part == 0) {
            ZC();
            ps.DrawGroupName = "columns";
            AP(8);
            AC();
            columns::writeHeadingLines({columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1),
                                        columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2)},
                                       8, 0.96f, 0.5f, 0.25f, 0.15f);
            S(1, 0);
            LU(1.2f);
            S(1, 0);
            LL(1);
            AP(6);
            AC();
            for (int i = 0; i <= 4; ++i) {
                const float x = 0.05f + 0.225f * i;
                ps.DrawGroupName = "columns";
                SV(1);
                S(x, 0);
                LU(0.05f);
                S(x, 0.1f);
                textDoor().write(IntText(20 * i), asIs("the blow count"));
                ps.DrawGroupName = "samppar";
                LT(5);
                S(x, -0.1f);
                SV(lp.VertScale);
                LD(lp.PageDrawDepth);
                LT(1);
            }
            SV(1);
            S(0, -0.1f);
            ZC();
            SV(lp.VertScale);
            columns::bodyBox(1);
            S(0.05f, 0);
            ZC();
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawObjName = "blow graph2";
        } else {
            columns::originSlot(part);
            SV(lp.VertScale);
            ps.DrawGroupName = "samppar";
            ps.DrawObjName = "blow graph2";
            columns::deletePart("blow graph2", part);
            columns::restoreOrigin(part);
        }

        const int firstId = columns::firstNewObject();
        SV(lp.VertScale);
        SH(80 / 0.9f);
        recordWrites(printed::Samples, printed::Counts);
        plotBlows([](double v) { return static_cast<float>(std::clamp(v, 0.0, 80.0)); }, -0.05f, 1);
        columns::tagPart(firstId, "blow graph2", partRow(part));
        SH(1);
        SV(1);
        S(0.95f, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

} // namespace corvalis
