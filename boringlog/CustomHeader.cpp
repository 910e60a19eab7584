#include "boringlog/CustomHeader.h"

#include "boringlog/Colors.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/kormain/ToolHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <array>
#include <exception>

namespace corvalis {

namespace {

constexpr const char* ObjectName = "customheader";
constexpr const char* LinesGroup = "customheaderlines";
constexpr const char* TextGroup = "customheadertext";
constexpr long White = 16777215;

bool blank(const std::string& text) { return Trim(text).empty(); }
float number(const std::string& text) { return static_cast<float>(Val(text)); }

// Where an item designed for the first page's header goes on this page. The design is
// made for a header H1 tall; a later page's header is HH tall above a body BH tall.
struct Placement {
    bool laterPage = false;
    float H1 = 0;
    float HH = 0;
    float BH = 0;

    // Items with two corners (pictures, boxes, lines). False: hidden.
    bool place(float& y1, float& y2) const
    {
        if (!laterPage)
            return true;
        if (y1 >= H1 && y2 >= H1) {
            // Below the first page's header: keeps its distance from the header's bottom line.
            if (y1 <= BH + HH) {
                y1 -= H1 - HH;
                y2 -= H1 - HH;
            }
            return true;
        }
        return y1 <= HH && y2 <= HH;
    }
    // Texts (one point). False: hidden.
    bool place(float& y) const
    {
        if (!laterPage)
            return true;
        if (HH <= y && y <= H1)
            return false;
        if (y > H1 && y <= BH + HH)
            y -= H1 - HH;
        return true;
    }
};

// Alignment, size, colour and font of a text row, then the text at (X, -Y).
void drawTextItem(const std::array<std::string, 8>& row, const std::string& text, float y)
{
    const std::string align = UCase(row[HeaderTextField::Align].substr(0, 1));
    if (align == "L")
        AL();
    else if (align == "R")
        AR();
    else if (align == "C")
        AC();
    if (!blank(row[HeaderTextField::PointSize]))
        AP(number(row[HeaderTextField::PointSize]));
    if (!blank(row[HeaderTextField::Color])) {
        // "No colour" (negative) is black, as for the pen.
        const long colour = getrgbcolor(row[HeaderTextField::Color]);
        settextcolor(static_cast<canvas::Rgb>(colour < 0 ? 0 : colour));
    }
    if (!blank(row[HeaderTextField::Font]))
        AF(row[HeaderTextField::Font]);
    S(number(row[HeaderTextField::X]), -y);
    A(text);
}

// "Page 2 of 5" from the page word, the page label's numbers and the "of" word.
std::string pageText()
{
    const BoringTables& b = bor();
    const std::string& pages = logpage().PageNumberText;
    const size_t comma = pages.find(',');
    const std::string page = pages.substr(0, comma);
    const std::string count = comma == std::string::npos ? std::string() : pages.substr(comma + 1);
    return b.GenLabels[4] + " " + IntText(CInt(Val(page))) + " " + b.GenLabels[5] + " " + IntText(CInt(Val(count)));
}

// The text a data reference names: a header-data cell ("tab,column,row", tab 1..5) or
// the page text ("PAGE..."). False when the reference shows nothing. A cell outside
// the header-data table is error 9.
bool dataText(const std::string& reference, std::string& text, std::string& group)
{
    const size_t first = reference.find(',');
    if (first == std::string::npos) {
        if (UCase(reference.substr(0, 4)) != "PAGE")
            return false;
        text = pageText();
        // Not a data cell: a click opens the header design, where the reference is made.
        group = LinesGroup;
        return true;
    }
    const size_t second = reference.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    const int tab = CInt(Val(reference.substr(0, first)));
    const int column = CInt(Val(reference.substr(first + 1, second - first - 1)));
    const int row = CInt(Val(reference.substr(second + 1)));
    if (tab < 1 || tab > BoringTables::HeaderTabs || column < 0 || column > 5 || row < 0 || row > 10)
        raiseError(ErrSubscript, "header data reference " + reference);
    text = bor().HeaderData[static_cast<size_t>(tab - 1)][static_cast<size_t>(column)][static_cast<size_t>(row)];
    group = TextGroup + IntText(tab - 1);
    return true;
}

void drawHeader()
{
    const BoringTables& b = bor();
    const LogPageState& lp = logpage();
    const Settings& s = settings();
    PlotState& ps = plotstate();

    ps.DrawObjName = ObjectName;
    float x = s.MarginX + 0.7f;
    float y = lp.PageSizeCode == "L" ? s.MarginY + 7.8f : s.MarginY + 10.3f;
    Z(x, y);
    // Positions are inches: the last column may have left its depth divisor in force.
    SH(1);
    SV(1);

    Placement place;
    place.laterPage = docstate().CurrentPage > 1;
    place.H1 = number(b.HeaderHeights[1]);
    if (place.H1 == 0)
        place.H1 = 1.5f;
    place.HH = lp.HeaderHeight;
    place.BH = lp.BodyHeight;
    ps.DrawGroupName = LinesGroup;

    const int pictures = columns::boundedCount(b.HeaderBitmapCount, BoringTables::HeaderBitmapCapacity);
    for (int i = 1; i <= pictures; ++i) {
        const auto& row = b.HeaderBitmaps[static_cast<size_t>(i)];
        const float x1 = number(row[HeaderBitmapField::X1]);
        const float x2 = number(row[HeaderBitmapField::X2]);
        float y1 = number(row[HeaderBitmapField::Y1]);
        float y2 = number(row[HeaderBitmapField::Y2]);
        if (!place.place(y1, y2))
            continue;
        S(x1, -y1);
        const std::string& file = row[HeaderBitmapField::File];
        if (UCase(file.substr(0, 4)) == "RECT") {
            boxpfc(x2 - x1, -(y2 - y1), White);
            continue;
        }
        const int next = mainCanvas().nextId();
        DrawBMP(file, x2 - x1, -(y2 - y1));
        // A missing picture drew nothing: nothing to send back.
        if (mainCanvas().nextId() > next)
            sendtoback();
    }

    const int lines = columns::boundedCount(b.HeaderLineCount, BoringTables::HeaderLineCapacity);
    for (int i = 1; i <= lines; ++i) {
        const auto& row = b.HeaderLines[static_cast<size_t>(i)];
        const int width = CInt(Val(row[HeaderLineField::Width]));
        if (width >= 1)
            LW(width);
        float y1 = number(row[HeaderLineField::Y1]);
        float y2 = number(row[HeaderLineField::Y2]);
        if (!place.place(y1, y2))
            continue;
        S(number(row[HeaderLineField::X1]), -y1);
        LTO(number(row[HeaderLineField::X2]), -y2);
    }

    const int constTexts = columns::boundedCount(b.HeaderConstTextCount, BoringTables::HeaderConstTextCapacity);
    for (int i = 1; i <= constTexts; ++i) {
        const auto& row = b.HeaderConstText[static_cast<size_t>(i)];
        if (blank(row[HeaderTextField::Text]))
            continue;
        float ty = number(row[HeaderTextField::Y]);
        if (!place.place(ty))
            continue;
        drawTextItem(row, row[HeaderTextField::Text], ty);
    }

    const int varTexts = columns::boundedCount(b.HeaderVarTextCount, BoringTables::HeaderVarTextCapacity);
    for (int i = 1; i <= varTexts; ++i) {
        const auto& row = b.HeaderVarText[static_cast<size_t>(i)];
        if (blank(row[HeaderTextField::Text]))
            continue;
        std::string text;
        std::string group;
        if (!dataText(row[HeaderTextField::Text], text, group))
            continue;
        float ty = number(row[HeaderTextField::Y]);
        if (!place.place(ty))
            continue;
        ps.DrawGroupName = group;
        drawTextItem(row, text, ty);
    }
}

} // namespace

void drawcustomheader()
{
    try {
        drawHeader();
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "drawcustomheader"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "drawcustomheader"));
    }
    // Also after an error: the header's pen, colour, font and names stay with it.
    LW(1);
    settextcolor(0);
    AF(settings().DefaultFont);
    plotstate().DrawGroupName.clear();
    plotstate().DrawObjName.clear();
}

} // namespace corvalis
