// Blow counts of the page's samples: as text, and as a logarithmic or linear graph.
#include "boringlog/ColumnSupport.h"
#include "boringlog/TextFit.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"

#include <algorithm>
#include <cmath>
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

// The counts of a blow-count text, at most ten: from the eleventh on, each further
// count replaces the tenth.
std::vector<std::string> blowPieces(const std::string& text)
{
    std::vector<std::string> pieces;
    const bool hasComma = text.find(',') != std::string::npos;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const bool keep = hasComma && start == 0 && comma != std::string::npos;
        if (!keep)
            piece = LTrim(piece);
        if (pieces.size() < 10)
            pieces.push_back(piece);
        else
            pieces[9] = piece;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return pieces;
}

// The increments of sample i (clipped depths), each with its mid-depth.
std::vector<Increment> increments(int i)
{
    const LogPageState& lp = logpage();
    const std::vector<std::string> pieces = blowPieces(lp.SampleBlows[i]);
    const double t = lp.SampleDepths[i][1];
    const double b = lp.SampleDepths[i][2];
    const int n = static_cast<int>(pieces.size());
    std::vector<Increment> list;
    for (int k = 1; k <= n; ++k) {
        Increment inc;
        inc.text = pieces[k - 1];
        const double top = t + (k - 1) * (b - t) / n;
        const double bottom = t + k * (b - t) / n;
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
    for (int i = lp.PageFirstSample; i <= lp.PageLastSample; ++i)
        if (Val(lp.SampleBlows[i]) > -1)
            list.push_back(i);
    return list;
}

void at(float x, float depth) { S(x, -(depth - logpage().PageTopDepth)); }

// The sample's blow count where its increments cannot stand side by side legibly:
// the sum of the last two increments of three or more (the count of the last two
// driving intervals), of both of two; the last increment as written when one of them
// is not a plain number (a refusal such as 50/3).
std::string blowCountOnly(const std::vector<Increment>& incs)
{
    const auto plain = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const size_t n = incs.size();
    if (n >= 2 && plain(incs[n - 1].text) && plain(incs[n - 2].text))
        return IntText(static_cast<long long>(Val(incs[n - 1].text) + Val(incs[n - 2].text)));
    return incs.back().text;
}

// The points of a blow-count graph: one line through every increment of the page.
void plotBlows(float (*xOf)(double))
{
    bool firstPoint = true;
    for (int i : samplesWithBlows()) {
        for (const Increment& inc : increments(i)) {
            if (!onPage(inc.mid))
                continue;
            const float x = xOf(Val(inc.text));
            const float y = -(inc.mid - logpage().PageTopDepth);
            if (firstPoint)
                S(x, y);
            else
                LTO(x, y);
            firstPoint = false;
            C(0.02f);
        }
    }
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
            columns::writeFitted(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1), 8, 1.1f);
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
        // Counts too close to stand one below the other are written as one line at
        // the sample's middle, made small enough to fit the column but no smaller
        // than legible (else the sample's count alone stands there); a count that
        // would still touch the one above it moves down just below it.
        constexpr float countPt = 7;
        constexpr float gap = 1.5f / 72;   // clear space between stacked counts
        // Counts are digits: their ink is about three quarters of the type size tall.
        auto inkHeight = [](float pt) { return 0.75f * pt / 72; };
        const float room = width - 0.02f;
        columns::LabelRun run;
        const float bottom = columns::boxBottom(lp.PageDrawDepth);
        auto write = [&](const std::string& text, float depth) {
            const float pt = columns::fittingPointSize(text, countPt, room);
            at(width / 2, depth);
            run.place(inkHeight(pt) + gap);
            if (!columns::fitsAbove(bottom))
                return;
            AP(pt);
            A(columns::fittingText(text, pt, room));
            AP(countPt);
        };
        for (int i : samplesWithBlows()) {
            if (lines > 0) {
                at(0, lp.SampleDepths[i][1]);
                LR(width);
            }
            const std::vector<Increment> incs = increments(i);
            const float spacing = (lp.SampleDepths[i][2] - lp.SampleDepths[i][1]) / static_cast<float>(incs.size()) /
                                  std::max(lp.VertScale, 1e-6f);
            const float mid = (lp.SampleDepths[i][1] + lp.SampleDepths[i][2]) / 2;
            if (incs.size() > 1 && spacing < inkHeight(countPt) + gap && onPage(mid)) {
                std::string joined;
                for (const Increment& inc : incs)
                    joined += (joined.empty() ? "" : "-") + inc.text;
                if (columns::textWidth(joined, columns::LegiblePt) > room)
                    joined = blowCountOnly(incs);
                write(joined, mid);
                if (lines == 1) {
                    at(0, lp.SampleDepths[i][2]);
                    LR(width);
                }
                continue;
            }
            for (const Increment& inc : incs) {
                if (!onPage(inc.mid))
                    continue;
                write(inc.text, inc.mid);
                if (lines == 2) {
                    at(0, inc.bottom);
                    LR(width);
                }
            }
            if (lines == 1) {
                at(0, lp.SampleDepths[i][2]);
                LR(width);
            }
        }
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
            S(0.3f, 0.4f);
            columns::writeFitted(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1), 8, 0.56f);
            S(0.3f, 0.25f);
            columns::writeFitted(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2), 8, 0.56f);
            S(0.3f, 0);
            LU(0.05f);
            AP(6);
            S(0.3f, 0.1f);
            A("10");
            S(0.52f, 0.1f);
            A("50");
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
        plotBlows([](double v) { return 0.3f * static_cast<float>(std::log10(std::clamp(v, 1.0, 100.0))); });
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
            S(0.5f, 0.4f);
            columns::writeFitted(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1), 8, 0.96f);
            S(0.5f, 0.25f);
            columns::writeFitted(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2), 8, 0.96f);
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
                A(IntText(20 * i));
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
        plotBlows([](double v) { return static_cast<float>(std::clamp(v, 0.0, 80.0)); });
        columns::tagPart(firstId, "blow graph2", partRow(part));
        SH(1);
        SV(1);
        S(0.95f, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

} // namespace corvalis
