// Sample boxes (graphic or numbered) and laboratory numbers of the page's samples.
#include "boringlog/ColumnSupport.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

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
            columns::writeFitted(heading, 8, 1.1f);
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
        if (first > 0) {
            const bool narrow = w < 0.3f;
            const float bw = narrow ? w : w - 0.1f;
            const float x0 = narrow ? 0.0f : 0.05f;
            // Numbers of boxes too short for them get smaller type and, where even
            // that would touch the number above, move down below it.
            columns::LabelRun numbers;
            for (int i = first; i <= last; ++i) {
                const float t = lp.SampleDepths[i][1];
                const float h = lp.SampleDepths[i][2] - t;
                const float y = -(t - lp.PageTopDepth);
                const std::string& type = lp.SampleTypes[i];
                S(x0, y);
                if (mode != 1) {
                    RE(bw, -h);
                    SD(h / 2);
                    SR(bw / 2);
                    const float size = std::clamp(h / std::max(lp.VertScale, 1e-6f) * 72, 4.0f, 7.0f);
                    numbers.place(size / 72);
                    AP(size);
                    A(IntText(i));
                    AP(7);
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
                columns::writeFitted(heading, 8, 1.1f);
                AD(0);
            } else {
                SU(0.175f);
                AC();
                columns::writeFitted(heading, 8, width - 0.04f);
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
        int first = 0;
        int last = 0;
        pageSamples(first, last);
        if (first > 0) {
            // Close samples: a number that would touch the one above moves down below
            // it, a long one gets smaller type to stay in the column; none runs below
            // the box.
            columns::LabelRun run;
            const float bottom = columns::boxBottom(lp.PageDrawDepth);
            for (int i = first; i <= last; ++i) {
                const float mid = (lp.SampleDepths[i][1] + lp.SampleDepths[i][2]) / 2;
                S(width / 2, -(mid - lp.PageTopDepth));
                const std::string& number = lp.SampleLabNos[i];
                const float size = columns::fittingPointSize(number, 7, width - 0.04f);
                run.place(size / 72);
                if (!columns::fitsAbove(bottom))
                    continue;
                AP(size);
                A(columns::fittingText(number, size, width - 0.04f));
                AP(7);
            }
        }
        columns::finishColumn(firstId, "labno", part, width);
    });
}

} // namespace corvalis
