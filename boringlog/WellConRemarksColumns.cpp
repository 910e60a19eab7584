// Well-construction box, water levels of the well record, and remarks by depth.
#include "boringlog/ColumnSupport.h"
#include "boringlog/TextFit.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"

#include <string>

namespace corvalis {

namespace {

// A wrapped note or remark line without the pilcrow that ends its paragraph.
std::string withoutPilcrow(const std::string& line)
{
    if (!line.empty() && line.back() == Pilcrow)
        return line.substr(0, line.size() - 1);
    return line;
}

} // namespace

void drawwcon(float width, int part)
{
    columns::guarded("drawwcon", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        SV(1);
        if (part == 0) {
            const std::string& h1 = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            const std::string& h2 = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2);
            ps.DrawGroupName = "columns";
            ZC();
            SR(width / 2);
            SU(0.325f);
            AP(10);
            AC();
            A(h1);
            SD(0.15f);
            A(h2);
            S(width, 0);
            LU(1.2f);
            SD(1.2f);
            LL(width);
            S(0, -0.1f);
            ps.DrawGroupName = "wellcon";
            RE(width, -(lp.BodyHeight - 1.4f));
            ZC();
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawObjName = "wellcon";
        } else {
            columns::redrawPart("wellcon", part);
            ps.DrawGroupName = "wellcon";
            ps.DrawObjName = "wellcon";
        }

        const int firstId = columns::firstNewObject();
        S(0.05f, -0.05f);
        AP(7);
        AL();
        const int items = columns::boundedCount(b.WellConItemCount, BoringTables::WellConItemCapacity);
        for (int i = 1; i <= items; ++i) {
            const std::string& prompt = b.WellConItems[i][WellConField::Prompt];
            const std::string& text = b.WellConItems[i][WellConField::Text];
            if (UCase(text) == "HEADING") {
                SD(0.05f);
                A(prompt);
                SD(0.15f);
                continue;
            }
            A(columns::fittingText(prompt, 7, 0.45f * width - 0.05f));
            SR(0.45f * width);
            // Cut where it would cross the column's right edge.
            if (!(prompt.empty() && text.empty()))
                A(columns::fittingText(": " + text, 7, 0.55f * width - 0.03f));
            SD(0.1f);
            SL(0.45f * width);
        }
        SD(0.1f);
        SL(0.05f);
        LR(width);
        SL(width);
        SR(0.05f);
        SD(0.1f);
        const int notes = columns::boundedCount(b.WellConNoteCount, BoringTables::WellConNoteCapacity);
        // Notes stop at the bottom of the box.
        const float bottom = plotstate().OriginY + (lp.BodyHeight - 1.4f) * 600;
        for (int i = 1; i <= notes && columns::fitsAbove(bottom); ++i) {
            A(withoutPilcrow(b.WellConNotes[i]));
            SD(0.12f);
        }
        columns::tagPart(firstId, "wellcon", part == 0 ? lp.ColumnIndex : part);
        S(width, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

void drawborwaterlevels(int part)
{
    columns::guarded("drawborwaterlevels", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            ZC();
            SR(0.1f);
            SU(0.05f);
            AD(90);
            AL();
            AP(8);
            ps.DrawGroupName = "columns";
            A(heading);
            AD(0);
            SR(0.1f);
            SD(0.05f);
            LU(1.2f);
            SD(1.2f);
            LL(0.2f);
            S(0, -0.1f);
            ZC();
            AP(7);
            AC();
            SV(lp.VertScale);
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawGroupName = "welldiagram";
            RE(0.2f, -lp.PageDrawDepth);
            ps.DrawObjName = "waterlevels";
        } else {
            columns::redrawPart("waterlevels", part);
            ps.DrawGroupName = "welldiagram";
            ps.DrawObjName = "waterlevels";
            AP(7);
            AC();
            SV(lp.VertScale);
        }

        const int firstId = columns::firstNewObject();
        const float stickUp = -static_cast<float>(Val(b.WellInnerLayers[1][WellInnerField::Start]));
        for (int level = 12; level <= 14; ++level) {
            const std::string& text = b.WellInfo[level];
            if (text.empty())
                continue;
            SV(lp.VertScale);
            S(0.2f, 0);
            const float d = static_cast<float>(Val(text)) - stickUp;
            if (d < lp.PageTopDepth || d > lp.PageBotDepth)
                continue;
            SD(d - lp.PageTopDepth);
            LL(0.2f);
            SR(0.1f);
            SV(1);
            if (level == 12) {
                SU(0.05f);
                TRIFD(0.05f);
            } else if (level == 13) {
                SU(0.05f);
                TRID(0.05f);
            } else {
                PRTO(0.05f, 0.05f);
                PRTO(-0.05f, 0.05f);
                PRTO(-0.05f, -0.05f);
                PFC(0);
            }
        }
        columns::finishColumn(firstId, "waterlevels", part, 0.2f);
    });
}

void drawremarks(float width, int part)
{
    columns::guarded("drawremarks", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            ps.DrawGroupName = "columns";
            ZC();
            SR(width / 2);
            SU(0.3f);
            AP(10);
            AC();
            A(heading);
            SR(width / 2);
            SD(0.3f);
            LU(1.2f);
            SD(1.2f);
            LL(width);
            S(0, -0.1f);
            ZC();
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawGroupName = "remarks";
            SV(lp.VertScale);
            RE(width, -lp.PageDrawDepth);
            ps.DrawObjName = "remarks";
        } else {
            columns::redrawPart("remarks", part);
            ps.DrawGroupName = "remarks";
            ps.DrawObjName = "remarks";
            S(0, 0);
        }

        const int firstId = columns::firstNewObject();
        AP(7);
        AL();
        bool placing = false;
        columns::LabelRun run;
        SV(lp.VertScale);
        const float bottom = columns::boxBottom(lp.PageDrawDepth);
        SV(1);
        const int count = columns::boundedCount(b.RemarkLineCount, BoringTables::RemarkCapacity);
        for (int i = 1; i <= count; ++i) {
            const std::string& line = b.RemarkLines[i];
            if (!line.empty() && line[0] == '-') {
                const float x = -static_cast<float>(Val(line));
                placing = lp.PageTopDepth <= x && x <= lp.PageBotDepth;
                if (placing) {
                    SV(lp.VertScale);
                    S(0, -(x - lp.PageTopDepth));
                    SR(0.05f);
                    SV(1);
                }
                continue;
            }
            if (!placing)
                continue;
            // Lines of a marker close below another move down below the lines before
            // them; lines that would run below the box are left out.
            run.place(0.12f);
            if (!columns::fitsAbove(bottom))
                continue;
            A(withoutPilcrow(line));
            SD(0.12f);
        }
        columns::finishColumn(firstId, "remarks", part, width);
    });
}

} // namespace corvalis
