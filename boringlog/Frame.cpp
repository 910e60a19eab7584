#include "boringlog/Frame.h"

#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "boringlog/TextNotPrinted.h"
#include "document/PrintedItems.h"
#include "boringlog/TitleBlocks.h"
#include "document/BoringTables.h"
#include "document/ConvertLayoutFile.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "base/Ui.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

namespace corvalis {

namespace {

struct SlotCorner {
    float x;
    float y;
};

constexpr SlotCorner PortraitSlots[] = {{0, 0},    {0, -0.75f},   {0, -8.85f},   {2.4f, 0}, {2.4f, -0.75f},
                                        {2.4f, -8.85f}, {4.8f, 0}, {4.8f, -0.75f}, {4.8f, -8.85f}};
constexpr SlotCorner LandscapeSlots[] = {{0, 0},    {0, -0.75f},    {2.4f, 0}, {2.4f, -0.75f},
                                         {4.8f, 0}, {4.8f, -0.75f}, {7.2f, 0}, {7.2f, -0.75f}};
constexpr SlotCorner TabloidSlots[] = {{0, 0},     {0, -0.75f},     {2.6f, 0},  {2.6f, -0.75f},
                                       {5.2f, 0},  {5.2f, -0.75f},  {7.8f, 0},  {7.8f, -0.75f},
                                       {10.4f, 0}, {10.4f, -0.75f}, {13.0f, 0}, {13.0f, -0.75f}};

// Second-row slots draw a boring-information grid at half height.
bool secondRow(char code, int slot)
{
    if (code == 'P')
        return slot == 2 || slot == 5 || slot == 8;
    return slot % 2 == 0;
}

bool footerSlot(char code, int slot) { return code == 'P' && (slot == 3 || slot == 6 || slot == 9); }

// A header height as the document stores it, in inches; none stored is 1.5.
float headerHeight(const std::string& stored)
{
    const float height = static_cast<float>(Val(stored));
    return height == 0 ? 1.5f : height;
}

float frameWidthOf(char code) { return code == 'P' ? 7.2f : code == 'L' ? 9.6f : 15.6f; }
float frameHeightOf(char code) { return code == 'L' ? 7.1f : 9.6f; }

void drawHeaderItem(int code, int slot, char pageCode)
{
    LogPageState& lp = logpage();
    switch (code) {
    case 1: drawlogo(1); break;
    case 2: drawclient(0); break;
    case 3:
        drawlogtitle(0, lp.TitleOffsetX);
        ++lp.TitleItemCount;
        break;
    case 4: drawlongborinfo(); break;
    case 5:
    case 6:
    case 7: drawborinfo(code - 5, secondRow(pageCode, slot) ? 1 : 0); break;
    case 8: drawmap(); break;
    case 9:
        drawlogplusinfo(0);
        ++lp.TitleItemCount;
        break;
    case 10:
        lp.NotesBoxTall = 1;
        drawbottnotes(0);
        break;
    case 11:
        lp.NotesBoxTall = 0;
        drawbottnotes(0);
        break;
    case 12:
        drawlogtitle(1, lp.TitleOffsetX);
        ++lp.TitleItemCount;
        break;
    case 13: drawlogo(2); break;
    default: break;  // unknown codes draw nothing
    }
}

// The printed tables a header item shows.
std::vector<const char*> slotTables(int code)
{
    switch (code) {
    case 2: return {printed::Client};
    case 4:
    case 5:
    case 6:
    case 7:
    case 9: return {printed::BoringInfo};
    case 10:
    case 11: return {printed::Notes};
    default: return {};
    }
}

char pageCodeOf(const std::string& code)
{
    if (code == "P")
        return 'P';
    if (code == "L")
        return 'L';
    return 'T';
}

void frame()
{
    LogPageState& lp = logpage();
    Settings& s = settings();
    PlotState& ps = plotstate();

    FPF("GW");
    LC(0);
    if (Trim(s.DefaultFont).empty())
        s.DefaultFont = "Arial";
    AF(s.DefaultFont);
    AP(6);
    AL();
    AM();

    lp.HeaderHeight = headerHeightOfPage(docstate().CurrentPage);

    const char code = pageCodeOf(lp.PageSizeCode);
    const float originX = s.MarginX + 0.7f;
    const float originY = code == 'L' ? s.MarginY + 7.8f : s.MarginY + 10.3f;
    auto toFrameOrigin = [&] {
        float x = originX;
        float y = originY;
        Z(x, y);
    };
    const float frameWidth = frameWidthOf(code);
    const float frameHeight = frameHeightOf(code);

    SV(1);
    SH(1);
    ps.DrawGroupName.clear();
    ps.DrawObjName.clear();
    toFrameOrigin();
    LW(2);
    RE(frameWidth, -frameHeight);
    LW(1);

    drawdatestamp(0);
    // The stamp moves the origin; the frame's top-left corner is the origin again.
    toFrameOrigin();

    lp.BodyHeight = bodyHeightOfPage(docstate().CurrentPage);
    ps.DrawGroupName.clear();
    ps.DrawObjName.clear();
    S(0, -lp.HeaderHeight);
    LR(frameWidth);
    if (code == 'P' && lp.FooterStripUsed == 1) {
        S(0, -(lp.BodyHeight + lp.HeaderHeight));
        LR(frameWidth);
    }

    for (int i = 1; i <= 12; ++i) {
        float x = 0;
        float y = 0;
        const bool has = headerSlotCorner(code, i, x, y);
        lp.HeaderSlotX[i] = has ? x : 0;
        lp.HeaderSlotY[i] = has ? y : 0;
    }
    lp.TitleOffsetX = lp.PageSizeCode == "T" ? 0.1f : 0;  // only a true "T" page: other codes get its geometry, not its offset
    lp.TitleItemCount = 0;
    lp.ColumnOriginX[LogPageState::FrameSlot] = ps.OriginX;
    lp.ColumnOriginY[LogPageState::FrameSlot] = ps.OriginY;

    for (int i = 1; i <= 12; ++i) {
        const int item = lp.HeaderSlotItems[i];
        float x = 0;
        float y = 0;
        if (item <= 0 || !headerSlotCorner(code, i, x, y))
            continue;  // a slot the page has no corner for draws nothing
        // A slot at or below the header's bottom is not drawn (footer slots excepted):
        // what it would show is said, with why.
        if (!footerSlot(code, i) && -y >= lp.HeaderHeight) {
            if (PageRecord* r = pageRecord())
                for (const char* table : slotTables(item))
                    r->note(table, "its block's slot " + IntText(i) + " is not drawn at a header height of " +
                                       inchesText(lp.HeaderHeight) + " in (Page Layout)");
            continue;
        }
        S(x, y);
        drawHeaderItem(item, i, code);
    }

    // Rows outside every block of the layout have no place on the log: the page's
    // record says so, and the dialog that edits them shades them.
    if (PageRecord* r = pageRecord()) {
        const std::array<bool, 31> shown = borInfoRowsOfLayout();
        for (int row = 1; row <= 30; ++row)
            if (!shown[static_cast<size_t>(row)])
                r->placeless({printed::BoringInfo, row, printed::Value});
    }

    drawdraftlabel(0);
    S(0, -(lp.HeaderHeight + 1.2f));
}

} // namespace

bool paperHoldsFrame(const std::string& pageCode, float& width, float& height)
{
    const Settings& s = settings();
    const char code = pageCodeOf(pageCode);
    // The frame's corners stand at these distances from the paper's lower left (the
    // plot origin lies a quarter inch in); the frame may reach the drawable page's edge,
    // a quarter inch inside the paper's.
    const float needWidth = s.MarginX + 0.7f + frameWidthOf(code) + 0.25f;
    const float needHeight = s.MarginY + (code == 'L' ? 7.8f : 10.3f) + 0.25f;
    const float standardWidth = code == 'P' ? 8.5f : code == 'L' ? 11.0f : 17.0f;
    const float standardHeight = code == 'L' ? 8.5f : 11.0f;
    bool holds = true;
    if (width < needWidth) {
        width = std::max(needWidth, standardWidth);
        holds = false;
    }
    if (height < needHeight) {
        height = std::max(needHeight, standardHeight);
        holds = false;
    }
    return holds;
}

float frameRightEdge()
{
    const LogPageState& lp = logpage();
    return lp.ColumnOriginX[LogPageState::FrameSlot] + frameWidthOf(pageCodeOf(lp.PageSizeCode)) * 600;
}

float headerHeightOfPage(int page)
{
    const BoringTables& b = bor();
    return headerHeight(page == 1 ? b.HeaderHeights[1] : b.HeaderHeights[2]);
}

float bodyHeightOfPage(int page)
{
    const LogPageState& lp = logpage();
    const char code = pageCodeOf(lp.PageSizeCode);
    float body = frameHeightOf(code) - headerHeightOfPage(page);
    if (code == 'P' && lp.FooterStripUsed == 1)
        body -= 0.75f;
    return body;
}

namespace {

// The Boring Information rows the header prints, by the page code, the header item of
// each slot 1..12 and the header heights of the pages looked at (first, later).
std::array<bool, 31> rowsPrinted(char code, const std::array<int, 13>& items, const std::vector<float>& headers)
{
    std::array<bool, 31> rows{};
    auto mark = [&rows](int first, int count) {
        for (int r = first; r < first + count && r <= 30; ++r)
            rows[static_cast<size_t>(r)] = true;
    };
    for (const float header : headers) {
        for (int i = 1; i <= 12; ++i) {
            const int item = items[static_cast<size_t>(i)];
            float x = 0;
            float y = 0;
            if (item <= 0 || !headerSlotCorner(code, i, x, y) || (!footerSlot(code, i) && -y >= header))
                continue;
            if (item == 4)
                mark(1, 10);
            else if (item >= 5 && item <= 7)
                mark((item - 5) * 10 + 1, secondRow(code, i) ? 5 : 10);
            else if (item == 9)
                mark(1, 6);
        }
    }
    return rows;
}

} // namespace

std::array<bool, 31> borInfoRowsPrinted()
{
    const LogPageState& lp = logpage();
    std::array<int, 13> items{};
    for (int i = 1; i <= 12; ++i)
        items[static_cast<size_t>(i)] = lp.HeaderSlotItems[static_cast<size_t>(i)];
    // The first page's header may be taller than the later pages'.
    std::vector<float> headers{headerHeightOfPage(1)};
    if (lp.PageCount > 1)
        headers.push_back(headerHeightOfPage(2));
    return rowsPrinted(pageCodeOf(lp.PageSizeCode), items, headers);
}

std::array<bool, 31> borInfoRowsOfLayout()
{
    const LogPageState& lp = logpage();
    std::array<int, 13> items{};
    for (int i = 1; i <= 12; ++i)
        items[static_cast<size_t>(i)] = lp.HeaderSlotItems[static_cast<size_t>(i)];
    return rowsPrinted(pageCodeOf(lp.PageSizeCode), items, {std::numeric_limits<float>::max()});
}

namespace {

// A boring's page layout record as it stands in the document (the default record where
// none is stored): the page code, then the item of each header slot.
struct LayoutRecord {
    std::string code;
    std::array<int, 13> items{};
};

LayoutRecord layoutRecordOf(const BoringTables& b)
{
    std::string rest = Trim(b.PageLayout).empty() ? std::string(DefaultPageLayout) : b.PageLayout;
    auto field = [&rest] {
        const size_t comma = rest.find(',');
        std::string f = rest.substr(0, comma);
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        return f;
    };
    LayoutRecord layout;
    layout.code = field();
    field(); // the paper's width
    field(); // and height
    for (int i = 1; i <= 12; ++i)
        layout.items[static_cast<size_t>(i)] =
            static_cast<int>(std::clamp(std::nearbyint(Val(field())), -32768.0, 32767.0));
    return layout;
}

} // namespace

std::array<bool, 31> borInfoRowsPrinted(const BoringTables& b)
{
    const LayoutRecord layout = layoutRecordOf(b);
    return rowsPrinted(pageCodeOf(layout.code), layout.items,
                       {headerHeight(b.HeaderHeights[1]), headerHeight(b.HeaderHeights[2])});
}

float scaleLengthOfPage(const BoringTables& b, int page)
{
    const LayoutRecord layout = layoutRecordOf(b);
    const float logLength = static_cast<float>(Val(b.ScaleSettings[5]));
    if (layout.code != "L" && logLength > 0)
        return logLength;
    const char code = pageCodeOf(layout.code);
    float body = frameHeightOf(code) - headerHeight(page == 1 ? b.HeaderHeights[1] : b.HeaderHeights[2]);
    if (code == 'P' && (layout.items[3] > 0 || layout.items[6] > 0 || layout.items[9] > 0))
        body -= 0.75f;
    return body - 1.4f;
}

bool headerSlotCorner(char pageCode, int slot, float& x, float& y)
{
    const SlotCorner* table = TabloidSlots;
    int count = 12;
    if (pageCode == 'P') {
        table = PortraitSlots;
        count = 9;
    } else if (pageCode == 'L') {
        table = LandscapeSlots;
        count = 8;
    }
    if (slot < 1 || slot > count)
        return false;
    x = table[slot - 1].x;
    y = table[slot - 1].y;
    return true;
}

void drawframe()
{
    try {
        frame();
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "drawframe"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "drawframe"));
    }
}

} // namespace corvalis
