#include "boringlog/CustomHeader.h"

#include "boringlog/Colors.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/Frame.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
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
#include "drawing/TextDoor.h"
#include "drawing/kormain/ToolHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <vector>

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

// The room a header text has along its line, in inches from the frame's left edge:
// between the upright header lines that pass its height nearest to either side of it,
// within the frame. Taken from the design, where texts and their lines stand together.
struct Room {
    float left = 0;
    float right = 0;
};

Room roomAt(float x, float y, float pt)
{
    const BoringTables& b = bor();
    const LogPageState& lp = logpage();
    Room room{0, (frameRightEdge() - lp.ColumnOriginX[LogPageState::FrameSlot]) / 600};
    // A text stands on its line; its capitals reach about 0.7 of its size above it.
    const float top = y - 0.7f * pt / 72;
    const int lines = columns::boundedCount(b.HeaderLineCount, BoringTables::HeaderLineCapacity);
    for (int i = 1; i <= lines; ++i) {
        const auto& row = b.HeaderLines[static_cast<size_t>(i)];
        const float x1 = number(row[HeaderLineField::X1]);
        const float x2 = number(row[HeaderLineField::X2]);
        const float y1 = number(row[HeaderLineField::Y1]);
        const float y2 = number(row[HeaderLineField::Y2]);
        if (std::abs(x1 - x2) > 0.01f || std::max(y1, y2) < top || std::min(y1, y2) > y)
            continue;
        if (x1 <= x)
            room.left = std::max(room.left, x1);
        else
            room.right = std::min(room.right, x1);
    }
    return room;
}


// The lines of a design's text, one a text height below the other (beside it when
// turned), each through the page's text door.
void designedLines(const std::vector<std::string>& lines)
{
    PlotState& ps = plotstate();
    const float x = ps.CurX, y = ps.CurY;
    const auto step = static_cast<float>(ps.CurrentTextHeight);
    for (size_t k = 0; k < std::max<size_t>(1, lines.size()); ++k) {
        const float along = step * static_cast<float>(k);
        ZXY(ps.CurrentTextAngle == 0 ? x : x + along, ps.CurrentTextAngle == 0 ? y + along : y);
        textDoor().write(k < lines.size() ? lines[k] : std::string(), asIs("the custom header text"));
    }
    ZXY(x, y);
}

// What of the header's texts does not fit its box, said once the header is drawn.
struct HeaderSaid {
    std::vector<std::string> cut;      // texts cut to their box
    std::vector<std::string> nothing;  // references that name no value
};

// Alignment, size, colour and font of a text row, then the text at (X, -Y): smaller,
// down to the legible size, where it is wider than its box, and cut after whole words
// (said) where even that does not hold it. designY is where the design puts it.
void drawTextItem(const std::array<std::string, 8>& row, const std::string& text, float y, float designY,
                  const std::string& what, HeaderSaid& said)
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
    const float x = number(row[HeaderTextField::X]);
    S(x, -y);

    // The text's lines ("\N" breaks them) each fit the room its alignment leaves.
    const PlotState& ps = plotstate();
    const float pt = ps.CurrentTextHeight * 72.0f / 600.0f;
    const Room room = roomAt(x, designY, pt);
    constexpr float Gap = 0.03f; // clear of the box's rules
    const int alignment = ps.CurrentTextAlign; // 0 left, 1 centred, 2 right
    float width = room.right - x - Gap;
    if (alignment == 2)
        width = x - room.left - Gap;
    else if (alignment == 1)
        width = 2 * std::min(x - room.left, room.right - x) - 2 * Gap;
    std::vector<std::string> lines;
    for (size_t from = 0;;) {
        const size_t mark = UCase(text).find("\\N", from);
        lines.push_back(text.substr(from, mark == std::string::npos ? std::string::npos : mark - from));
        if (mark == std::string::npos)
            break;
        from = mark + 2;
    }
    float size = pt;
    for (const std::string& line : lines)
        size = std::min(size, columns::fittingPointSize(line, pt, width));
    bool cut = false;
    std::vector<std::string> shown;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && columns::textWidth(line, size) > width) {
            line = width > 0 ? columns::withCutMark(line, size, width) : std::string();
            cut = true;
        }
        shown.push_back(line);
    }
    if (cut)
        said.cut.push_back(what + " (\"" + shownText(text) + "\", " + inchesText(std::max(width, 0.0f)) +
                           " in of room)");
    if (size == pt) {
        designedLines(shown);
        return;
    }
    AP(size);
    designedLines(shown);
    AP(pt); // the next texts keep the size the design set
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

// What a data reference shows.
enum class Reference { Shown, NotShown, NamesNoValue };

// The text a data reference names: a header-data cell ("tab,column,row", tab 1..5) or
// the page text ("PAGE..."). A cell outside the header-data table names no value.
Reference dataText(const std::string& reference, std::string& text, std::string& group)
{
    const size_t first = reference.find(',');
    if (first == std::string::npos) {
        if (UCase(reference.substr(0, 4)) != "PAGE")
            return Reference::NotShown;
        text = pageText();
        // Not a data cell: a click opens the header design, where the reference is made.
        group = LinesGroup;
        return Reference::Shown;
    }
    const size_t second = reference.find(',', first + 1);
    if (second == std::string::npos)
        return Reference::NotShown;
    const double tab = Val(reference.substr(0, first));
    const double column = Val(reference.substr(first + 1, second - first - 1));
    const double row = Val(reference.substr(second + 1));
    if (!(tab >= 0.5 && tab < BoringTables::HeaderTabs + 0.5) || !(column >= -0.5 && column < 5.5) ||
        !(row >= -0.5 && row < 10.5))
        return Reference::NamesNoValue;
    const int t = CInt(tab);
    text = bor().HeaderData[static_cast<size_t>(t - 1)][static_cast<size_t>(CInt(column))][static_cast<size_t>(CInt(row))];
    group = TextGroup + IntText(t - 1);
    return Reference::Shown;
}

void drawHeader(HeaderSaid& said)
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
        const float designY = number(row[HeaderTextField::Y]);
        float ty = designY;
        if (!place.place(ty))
            continue;
        drawTextItem(row, row[HeaderTextField::Text], ty, designY, "constant text row " + IntText(i), said);
    }

    const int varTexts = columns::boundedCount(b.HeaderVarTextCount, BoringTables::HeaderVarTextCapacity);
    for (int i = 1; i <= varTexts; ++i) {
        const auto& row = b.HeaderVarText[static_cast<size_t>(i)];
        if (blank(row[HeaderTextField::Text]))
            continue;
        std::string text;
        std::string group;
        const Reference shows = dataText(row[HeaderTextField::Text], text, group);
        if (shows == Reference::NamesNoValue)
            said.nothing.push_back("row " + IntText(i) + " (\"" + shownText(row[HeaderTextField::Text]) + "\")");
        if (shows != Reference::Shown)
            continue;
        const float designY = number(row[HeaderTextField::Y]);
        float ty = designY;
        if (!place.place(ty))
            continue;
        ps.DrawGroupName = group;
        drawTextItem(row, text, ty, designY, "variable text row " + IntText(i), said);
    }
}

// The header's sentence of what it cannot print.
std::string headerSentence(const HeaderSaid& said)
{
    std::string sentence;
    if (!said.cut.empty())
        sentence += "The custom header's " + listWords(said.cut) +
                    (said.cut.size() == 1 ? " is" : " are") +
                    " too long for " + (said.cut.size() == 1 ? "its box" : "their boxes") + " at " +
                    inchesText(columns::LegiblePt) + " pt: the end is cut.  Shorten " +
                    (said.cut.size() == 1 ? "it" : "them") + " in Custom Header - Enter Data or Design Layout.";
    if (!said.nothing.empty())
        sentence += std::string(sentence.empty() ? "" : "  ") + "The custom header's variable " +
                    (said.nothing.size() == 1 ? "text " : "texts ") + listWords(said.nothing) +
                    (said.nothing.size() == 1 ? " names" : " name") +
                    " no value of the header data (tab 1 to 5, column 1 to 5, row 1 to 10): not printed.";
    return sentence;
}

} // namespace

void drawcustomheader()
{
    HeaderSaid said;
    try {
        drawHeader(said);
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
    setTextNotPrinted(PageText::CustomHeader, headerSentence(said));
}

} // namespace corvalis
