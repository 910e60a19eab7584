// The two cuttings columns: the fine, medium and coarse percentages of each sampled
// depth as numbers, or as three patterned bars on a 0 to 100 % scale. Both are 0.9 in
// wide; a depth d lies at y = -(d - PageTopDepth) below the data origin, 0.1 in under
// the heading's bottom line, with the vertical divisor VertScale.
#include "boringlog/ColumnSupport.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"

#include <algorithm>
#include <functional>
#include <string>

namespace corvalis {

namespace {

const char* const CuttingsName = "cuttings";
constexpr float ColumnWidth = 0.9f;

float number(const std::string& text) { return static_cast<float>(Val(text)); }

// The frame both columns share: origin and names on entry, the body between, and the
// end at the column's top right corner. Errors are reported under one name for both.
void cuttingsColumn(int part, const std::function<void()>& body)
{
    const int firstId = columns::firstNewObject();
    int slot = -1;
    columns::guarded("drawcuttings", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        SH(1);
        SV(1);
        if (part == 0) {
            columns::saveOrigin(lp.ColumnIndex);
            slot = lp.ColumnIndex;
            ZC();
        } else {
            slot = columns::originSlot(part);
            // Only this report part's objects: another cuttings column keeps its own.
            columns::deletePart(CuttingsName, part);
            columns::restoreOrigin(part);
        }
        ps.DrawGroupName = "columns";
        ps.DrawObjName = CuttingsName;
        body();
        SV(1);
        SH(1);
        S(ColumnWidth, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
    if (slot >= 0)
        columns::tagPart(firstId, CuttingsName, slot);
}

// Moves the origin to the data area's top and draws its rectangle.
void dataArea()
{
    const LogPageState& lp = logpage();
    S(0, -0.1f);
    ZC();
    plotstate().DrawGroupName = CuttingsName;
    SV(lp.VertScale);
    columns::bodyBox(ColumnWidth);
}

// Rows whose depth lies on the page, both ends included.
template <class Row>
void forRowsOnPage(Row&& row)
{
    const BoringTables& b = bor();
    const LogPageState& lp = logpage();
    const int count = columns::boundedCount(b.CuttingsCount, BoringTables::CuttingsCapacity);
    for (int i = 1; i <= count; ++i) {
        const auto& r = b.CuttingsTable[i];
        const float d = number(r[CuttingsField::Depth]);
        if (lp.PageTopDepth <= d && d <= lp.PageBotDepth)
            row(r, -(d - lp.PageTopDepth));
    }
}

} // namespace

const char* defaultCuttingsClassName(int c)
{
    static const char* const names[] = {"", "Fine", "Med.", "Coarse"};
    return c >= 1 && c <= 3 ? names[c] : "";
}

const char* defaultCuttingsFill(int c)
{
    static const char* const fills[] = {"", "cutt_fine", "cutt_med", "cutt_coarse"};
    return c >= 1 && c <= 3 ? fills[c] : "";
}

std::string cuttingsClassName(const std::string& text, int c)
{
    return Trim(text).empty() ? defaultCuttingsClassName(c) : text;
}

std::string cuttingsFill(const std::string& text, int c)
{
    return Trim(text).empty() ? defaultCuttingsFill(c) : text;
}

void drawcuttings(int part)
{
    cuttingsColumn(part, [] {
        const BoringTables& b = bor();
        const LogPageState& lp = logpage();
        AP(7);
        AC();
        const float headingY[] = {0.75f, 0.60f, 0.45f};
        for (int k = 0; k < 3; ++k) {
            S(0.45f, headingY[k]);
            columns::writeHeading(b.CuttingsHeadings[k + 1], 7, ColumnWidth - 0.04f);
        }
        S(0, 0);
        LR(ColumnWidth);
        LU(1.2f);
        SD(0.9f);
        LL(ColumnWidth);
        AP(6);
        const float classX[] = {0.15f, 0.45f, 0.75f};
        for (int c = 0; c < 3; ++c) {
            S(classX[c], 0.1f);
            columns::writeHeading(cuttingsClassName(b.CuttingsHeadings[c + 4], c + 1), 6, 0.28f, "the class name");
            S(classX[c], 0.2f);
            textDoor().write("%", asIs("the cuttings value"));
        }
        for (float x : {0.3f, 0.6f}) {
            S(x, 0);
            LU(0.3f);
        }

        dataArea();
        S(0.3f, 0);
        LD(lp.PageDrawDepth);
        SR(0.3f);
        LU(lp.PageDrawDepth);

        AP(6);
        AC();
        forRowsOnPage([&](const auto& r, float y) {
            for (int c = 0; c < 3; ++c) {
                S(classX[c], y);
                textDoor().write(r[CuttingsField::Fine + c], asIs("the cuttings value"));
            }
        });
    });
}

void drawcuttingsgraph(int part)
{
    cuttingsColumn(part, [] {
        const BoringTables& b = bor();
        const LogPageState& lp = logpage();
        const std::string fills[] = {cuttingsFill(b.CuttingsGraphHeadings[7], 1),
                                     cuttingsFill(b.CuttingsGraphHeadings[8], 2),
                                     cuttingsFill(b.CuttingsGraphHeadings[9], 3)};
        float barHeight = number(b.CuttingsGraphHeadings[10]);
        if (barHeight == 0)
            barHeight = 1;

        AP(8);
        AC();
        const float headingY[] = {1.05f, 0.90f, 0.75f};
        for (int k = 0; k < 3; ++k) {
            S(0.45f, headingY[k]);
            columns::writeHeading(b.CuttingsGraphHeadings[k + 1], 8, ColumnWidth - 0.04f);
        }
        S(0, 0);
        LR(ColumnWidth);
        LU(1.2f);

        // Legend: a swatch and "% class" for each class.
        AP(6);
        const float legendY[] = {0.45f, 0.33f, 0.21f};
        for (int c = 0; c < 3; ++c) {
            S(0.15f, legendY[c]);
            FPF(fills[c]);
            boxpf(0.18f, 0.1f);
            AL();
            S(0.40f, legendY[c] + 0.05f);
            columns::writeHeading("% " + cuttingsClassName(b.CuttingsGraphHeadings[c + 4], c + 1), 6,
                                  ColumnWidth - 0.40f - 0.02f, "the legend text");
        }

        // Percent scale, 0.9 in for 100 %.
        AC();
        const float tickX[] = {0.18f, 0.36f, 0.54f, 0.72f};
        const char* tickText[] = {"20", "40", "60", "80"};
        for (int t = 0; t < 4; ++t) {
            S(tickX[t], 0);
            LU(0.05f);
            S(tickX[t], 0.1f);
            textDoor().write(tickText[t], asIs("the cuttings value"));
        }

        dataArea();
        LT(5);
        for (float x : tickX) {
            S(x, 0);
            LD(lp.PageDrawDepth);
        }
        LT(1);

        // Bars side by side from the left edge, each on the row's depth. Percentages
        // below 0 draw nothing and the bars together end at the column's right edge,
        // whatever the classes add up to.
        forRowsOnPage([&](const auto& r, float y) {
            S(0, y);
            float used = 0;
            for (int c = 0; c < 3; ++c) {
                const float w = std::clamp(number(r[CuttingsField::Fine + c]) / 100 * ColumnWidth, 0.0f,
                                           ColumnWidth - used);
                used += w;
                FPF(fills[c]);
                boxpfw(w, barHeight);
                SR(w);
            }
            SV(lp.VertScale);
        });
    });
}

} // namespace corvalis
