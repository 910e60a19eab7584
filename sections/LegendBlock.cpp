#include "sections/LegendBlock.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/Colors.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "base/TextHelpers.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "sections/SectionNote.h"
#include "sections/SectionSupport.h"

#include <algorithm>
#include <string>
#include <vector>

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

// The width of the legend from its left border (where it was drawn last) to the
// frame's right side: a fence's title band puts it further right than a section's.
float legendRoom()
{
    const float pageWidth = plotstate().PageWidth;
    const float origin = logpage().ColumnOriginX[LegendSlot];
    if (origin <= 0)
        return pageWidth - 1.4f - (pageWidth >= 17 ? 5.2f : 4.8f);
    const float frameRight = 600 * (settings().MarginX + 0.7f - 0.25f + pageWidth - 1.4f);
    return (frameRight - origin) / 600;
}

constexpr float ColumnPitch = 2.4f;
constexpr float TextGap = 0.1f;

std::string rowWords(int row)
{
    return legendRowCaption(row) + " \"" + sectiondocs().LegendTable[static_cast<size_t>(row)][LegendField::Text] +
           "\"";
}

} // namespace

std::string legendRowCaption(int row)
{
    return "Col " + std::to_string((row - 1) / RowsPerColumn + 1) + ":" + std::to_string((row - 1) % RowsPerColumn + 1);
}

int legendColumnsHeld()
{
    // A column is drawn where its boxes and an inch of its texts stand inside the frame
    // (on a section's page that is the columns that fit whole, 2 on 11 in., 4 on 17 in.).
    constexpr float LeastTextRoom = 1.0f;
    int held = 0;
    for (int c = 1; c <= MaxColumns; ++c)
        if (0.1f + ColumnPitch * static_cast<float>(c - 1) + 0.5f + LeastTextRoom <= legendRoom())
            held = c;
    return held;
}

std::vector<int> legendRowsNotPrinted()
{
    std::vector<int> rows;
    for (int row = RowsPerColumn * legendColumnsHeld() + 1; row <= RowsPerColumn * MaxColumns; ++row)
        if (rowHasText(row))
            rows.push_back(row);
    return rows;
}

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
    const float pageWidth = plotstate().PageWidth;
    const float room = legendRoom();
    std::vector<std::string> cut;
    // The label over the legend, centred where it has always been, no wider than the
    // legend's first two columns and no lower than the rows.
    AC();
    const std::string& label = sectiondocs().CrossTitles[10];
    S(2.35f, -0.1f);
    const TextDoor::Written heading = textDoor().write(label, fitIn(2 * (2.35f - 0.05f), 0.22f, 13));
    if (heading.cut)
        cut.push_back("the legend label \"" + label + "\" (printed as \"" + heading.shown() + "\")");
    AP(8);
    AL();

    // Each row's text beside its box, wrapped, made smaller or cut to its place: up to
    // the next column's boxes, or the frame. The columns in use share the paper the
    // legend has: a wide page gives each of them more room.
    const float p = rowPitch();
    const float h = 0.85f * p;
    const int held = legendColumnsHeld();
    int used = 0;
    for (int row = 1; row <= RowsPerColumn * held; ++row)
        if (rowHasText(row))
            used = (row - 1) / RowsPerColumn + 1;
    const float pitch = used > 0 ? std::max(ColumnPitch, (room - 0.1f) / static_cast<float>(used)) : ColumnPitch;
    const auto textRoom = [&](int c) {
        const float x = 0.1f + pitch * static_cast<float>(c - 1);
        return std::min(x + pitch - 0.1f, room) - TextGap / 2 - (x + 0.5f);
    };
    // One size for the rows of the legend: the largest at which each fits its place.
    float pt = 8;
    for (int row = 1; row <= RowsPerColumn * held; ++row)
        if (rowHasText(row))
            pt = std::min(pt, fitBlock(legend[static_cast<size_t>(row)][LegendField::Text], 8,
                                       textRoom((row - 1) / RowsPerColumn + 1), p - 0.03f, columns::textWidth)
                                  .pt);
    for (int c = 1; c <= held; ++c) {
        const float x = 0.1f + pitch * static_cast<float>(c - 1);
        const float right = std::min(x + pitch - 0.1f, room) - TextGap / 2;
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
            const std::string& text = entry[LegendField::Text];
            S(x + 0.5f, y - h / 2);
            const TextDoor::Written w = textDoor().write(text, fitIn(right - (x + 0.5f), p - 0.03f, pt));
            AP(8);
            if (w.cut)
                cut.push_back(rowWords(row) + " (\"" + text + "\" printed as \"" + w.shown() + "\")");
            y -= p;
        }
    }

    if (!cut.empty())
        sections::addnote("The legend is too narrow for these texts even at " +
                          std::to_string(static_cast<int>(SmallestPt)) + " pt, which are cut: " + listWords(cut) + ".");
    std::vector<std::string> dropped;
    for (const int row : legendRowsNotPrinted())
        dropped.push_back(rowWords(row));
    if (!dropped.empty())
        sections::addnote("A page " + inchesText(pageWidth) + " in. wide holds legend columns 1 to " +
                          std::to_string(held) + ": legend " + (dropped.size() == 1 ? "row " : "rows ") +
                          listWords(dropped) + (dropped.size() == 1 ? " is" : " are") + " not printed.");
}

void redrawcrosslegend()
{
    columns::guarded("drawcrosslegend", [] { drawcrosslegend(1); });
    // Drawn alone, the legend says at once what it cannot print.
    sections::shownote();
}

} // namespace corvalis
