#include "sections/LegendBlock.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/Colors.h"
#include "boringlog/LogPageState.h"
#include "document/SectionDocuments.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "sections/SectionSupport.h"

namespace corvalis {

namespace {

constexpr int LegendSlot = 2;
constexpr int RowsPerColumn = 6;
constexpr int MaxColumns = 5;

bool rowHasText(int row)
{
    return !sectiondocs().LegendTable[static_cast<size_t>(row)][LegendField::Text].empty();
}

// Row pitch: rows 5 (of any column) in use shrink it, rows 6 in use shrink it more.
float rowPitch()
{
    float p = 0.3f;
    for (int c = 0; c < MaxColumns; ++c)
        if (rowHasText(6 * c + 5))
            p = 0.24f;
    for (int c = 0; c < MaxColumns; ++c)
        if (rowHasText(6 * c + 6))
            p = 0.2f;
    return p;
}

} // namespace

void drawcrosslegend(int redraw)
{
    sections::BlockNames names("crosslegend", "crosslegend");
    LogPageState& lp = logpage();
    if (redraw == 0) {
        lp.ColumnOriginX[LegendSlot] = plotstate().CurX;
        lp.ColumnOriginY[LegendSlot] = plotstate().CurY;
        ZC();
    } else {
        deleteobjname("crosslegend");
        sections::originAt(lp.ColumnOriginX[LegendSlot], lp.ColumnOriginY[LegendSlot]);
    }
    SH(1);
    SV(1);
    S(0, 0);
    LD(1.5f);

    const auto& legend = sectiondocs().LegendTable;
    AC();
    AP(13);
    S(2.35f, -0.1f);
    A(sectiondocs().CrossTitles[10]);
    AP(8);
    AL();

    const float p = rowPitch();
    const float h = 0.85f * p;
    const float pageWidth = plotstate().PageWidth;
    const float room = pageWidth - 1.4f - (pageWidth >= 17 ? 5.2f : 4.8f);
    for (int c = 1; c <= MaxColumns; ++c) {
        if (static_cast<float>(c) * 2.4f - 0.2f > room)
            continue;
        const float x = 0.1f + 2.4f * static_cast<float>(c - 1);
        float y = -0.25f;
        for (int row = RowsPerColumn * (c - 1) + 1; row <= RowsPerColumn * c; ++row) {
            if (!rowHasText(row))
                continue;
            const auto& entry = legend[static_cast<size_t>(row)];
            const std::string& pattern = entry[LegendField::FillPattern];
            FPF(pattern.empty() ? std::string("F0") : pattern);
            S(x, y);
            if (!entry[LegendField::ColorName].empty())
                boxpfpc(0.4f, -h, getrgbcolor(entry[LegendField::ColorName]));
            else
                boxpf(0.4f, -h);
            S(x + 0.5f, y - h / 2);
            A(entry[LegendField::Text]);
            y -= p;
        }
    }
}

void redrawcrosslegend()
{
    columns::guarded("drawcrosslegend", [] { drawcrosslegend(1); });
}

} // namespace corvalis
