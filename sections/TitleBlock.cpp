#include "sections/TitleBlock.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "document/SectionDocuments.h"
#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "sections/SectionSupport.h"

namespace corvalis {

namespace {

constexpr int TitleSlot = 1;

// Steps 3 to 7 of the title block, from the title band's top-left corner (the origin).
void drawTitleLines()
{
    const auto& t = sectiondocs().CrossTitles;
    SH(1);
    SV(1);
    S(2.4f + 2 * logpage().TitleOffsetX, 0);
    ZC();
    AC();
    // The title over the rule and the lines under it, each at its place where it fits
    // there, else fitted together over their part of the block.
    const auto at = [](float y) { S(1.2f, -y); };
    TextDoor& door = textDoor();
    door.writeSlotted({t[1]}, {0.3f}, 0.25f, fitIn(2.3f, 0.44f, 10, "the title line"), at);
    S(0, -0.5f);
    LR(2.4f);
    door.writeSlotted({t[2], t[3], t[4], t[5]}, {0.7f, 0.95f, 1.1f, 1.25f}, 0.99f, fitIn(2.3f, 0.94f, 9, "the title line"),
                      at);
    S(2.4f, 0);
}

void saveTitleOrigin()
{
    logpage().ColumnOriginX[TitleSlot] = plotstate().OriginX;
    logpage().ColumnOriginY[TitleSlot] = plotstate().OriginY;
}

} // namespace

void drawcrosstitle(int redraw)
{
    sections::BlockNames names("crosstitle", "crosstitle");
    if (redraw == 0) {
        saveTitleOrigin();
    } else {
        deleteobjname("crosstitle");
        sections::originAt(logpage().ColumnOriginX[TitleSlot], logpage().ColumnOriginY[TitleSlot]);
    }
    drawTitleLines();
}

void redrawcrosstitle()
{
    columns::guarded("drawcrosstitle", [] { drawcrosstitle(1); });
}

void drawfenceinfo(int redraw)
{
    sections::BlockNames names("fenceinfo", "", false);
    if (redraw == 0)
        saveTitleOrigin();
    else
        sections::originAt(logpage().ColumnOriginX[TitleSlot], logpage().ColumnOriginY[TitleSlot]);
    drawTitleLines();
}

} // namespace corvalis
