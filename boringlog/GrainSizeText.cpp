// The grain-size text columns: colour label, facies, porosity or depositional
// environment of the grain-size layers. A text stands for its row's interval and for
// the following rows that leave the field blank; commas split it into lines.
#include "boringlog/ColumnSupport.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvalis {

namespace {

constexpr int PorosityKind = GrainSizeField::Porosity;
constexpr int EnvironmentKind = GrainSizeField::Environment;

bool blank(const std::string& text) { return Trim(text).empty(); }

// y of a depth relative to the data origin, in depth units (SV is VertScale).
float depthY(double depth) { return static_cast<float>(-(depth - logpage().PageTopDepth)); }

// The text of one interval, centred on (middle of the width, depth mid). Its commas
// split it into lines; a line wider than the column is made smaller, to the legible
// size, and broken (a word wider than the column with a hyphen), so that no text
// leaves its column.
void intervalText(std::string text, float width, double mid, int kind)
{
    const float vs = logpage().VertScale;
    std::vector<std::string> pieces;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',')) {
        pieces.push_back(text.substr(0, comma));
        text = text.substr(comma + 1);
        if (kind != PorosityKind)
            text = LTrim(text);
    }
    pieces.push_back(text);
    if (kind == EnvironmentKind) {
        // Turned lines side by side, a third of the width apart.
        float x = width / 2 - (pieces.size() > 1 ? width / 6 : 0);
        for (const std::string& piece : pieces) {
            S(x, depthY(mid));
            textDoor().write(piece, asIs("the grain-size text"));
            x += width / 3;
        }
        return;
    }
    const float x = kind == PorosityKind ? 0.05f : width / 2;
    const float room = kind == PorosityKind ? columns::textRoom(width) : width - 0.04f;
    struct Line {
        std::string text;
        float pt;
    };
    std::vector<Line> lines;
    for (const std::string& piece : pieces) {
        float size = 7;
        for (std::string& line : columns::wrapFitted(piece, 7, room, size))
            lines.push_back({kind == PorosityKind ? line : RTrim(line), size});
    }
    // Lines 0.1 in apart, the block centred on the interval's middle.
    float y = depthY(mid) + static_cast<float>((lines.size() - 1) * 0.05 * vs);
    for (const Line& line : lines) {
        S(x, y);
        AP(line.pt);
        textDoor().write(line.text, asIs("the grain-size text"));
        y -= 0.1f * vs;
    }
    AP(7);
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
        columns::writeHeading(columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1), 8, 1.1f);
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
