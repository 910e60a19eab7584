// The grain-size text columns: colour label, facies, porosity or depositional
// environment of the grain-size layers. A text stands for its row's interval and for
// the following rows that leave the field blank; commas split it into lines.
#include "boringlog/ColumnSupport.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"

#include <algorithm>
#include <string>

namespace corvalis {

namespace {

constexpr int PorosityKind = GrainSizeField::Porosity;
constexpr int EnvironmentKind = GrainSizeField::Environment;

bool blank(const std::string& text) { return Trim(text).empty(); }

// y of a depth relative to the data origin, in depth units (SV is VertScale).
float depthY(double depth) { return static_cast<float>(-(depth - logpage().PageTopDepth)); }

// The text of one interval, centred on (middle of the width, depth mid).
void intervalText(std::string text, float width, double mid, int kind)
{
    const float vs = logpage().VertScale;
    const long commas = std::count(text.begin(), text.end(), ',');
    float x = kind == PorosityKind ? 0.05f : width / 2;
    float y = depthY(mid);
    if (commas > 0) {
        if (kind == EnvironmentKind)
            x -= width / 6;
        else
            y += static_cast<float>(commas * 0.05 * vs);
    }
    S(x, y);
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',')) {
        A(text.substr(0, comma));
        text = text.substr(comma + 1);
        if (kind != PorosityKind)
            text = LTrim(text);
        if (kind == EnvironmentKind)
            x += width / 3;
        else
            y -= 0.1f * vs;
        S(x, y);
    }
    A(text);
}

void drawColumn(float width, int part, int kind)
{
    LogPageState& lp = logpage();
    PlotState& ps = plotstate();
    if (kind < 0 || kind > GrainSizeField::Environment)
        raiseError(ErrSubscript, "grain-size field");
    const int firstId = columns::firstNewObject();
    const int row = part > 0 ? part : lp.ColumnIndex;
    struct Finish {
        int firstId;
        int row;
        ~Finish()
        {
            columns::tagPart(firstId, "grainsize", row);
            PlotState& ps = plotstate();
            ps.DrawGroupName.clear();
            ps.DrawObjName.clear();
        }
    } finish{firstId, row};

    AD(90);
    AL();
    if (part == 0) {
        ZC();
        S(0, 0);
        LR(width);
        S(width, 0);
        LU(1.2f);
        ps.DrawGroupName = "columns";
        S(width / 2, 0.05f);
        AP(8);
        A(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1));
        S(0, -0.1f);
        ZC();
        columns::saveOrigin(lp.ColumnIndex);
        ps.DrawObjName = "grainsize";
    } else {
        columns::originSlot(part);
        // The data rectangle is named as on the page build, so a redraw gives it back.
        ps.DrawGroupName = "columns";
        ps.DrawObjName = "grainsize";
        columns::deletePart("grainsize", part);
        columns::restoreOrigin(part);
    }

    SV(lp.VertScale);
    AP(7);
    AC();
    AD(0);
    if (kind == PorosityKind)
        AL();
    if (kind == EnvironmentKind)
        AD(90);
    columns::bodyBox(width);
    ps.DrawGroupName = "grainsize";

    const auto& table = bor().GrainSizeTable;
    const int count = columns::boundedCount(bor().GrainSizeCount, BoringTables::GrainSizeCapacity);
    for (int i = 1; i <= count; ++i) {
        if (blank(table[i][kind]))
            continue;
        double top = Val(table[i][GrainSizeField::Start]);
        int j = i;
        while (j + 1 <= count && blank(table[j + 1][kind]))
            ++j;
        double bot = Val(table[j][GrainSizeField::End]);
        if (!(bot > lp.PageTopDepth && top < lp.PageBotDepth))
            continue;
        top = std::max<double>(top, lp.PageTopDepth);
        bot = std::min<double>(bot, lp.PageBotDepth);
        S(0, depthY(top));
        LR(width);
        S(0, depthY(bot));
        LR(width);
        intervalText(table[i][kind], width, (top + bot) / 2, kind);
    }

    SV(1);
    S(width, 0.1f);
    AD(0);
}

} // namespace

void drawgrainsizetext(float width, int part, int kind)
{
    columns::guarded("draw grain size text", [&] { drawColumn(width, part, kind); });
}

} // namespace corvalis
