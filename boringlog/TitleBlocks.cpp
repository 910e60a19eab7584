#include "boringlog/TitleBlocks.h"

#include "boringlog/LogoFile.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <vector>

namespace corvalis {

namespace {

bool blank(const std::string& text) { return Trim(text).empty(); }

// Sets the block's names on entry and blanks them when the block ends, however it ends.
class Names {
public:
    Names(const std::string& group, const std::string& object, bool setObject = true) : setObject_(setObject)
    {
        plotstate().DrawGroupName = group;
        if (setObject_)
            plotstate().DrawObjName = object;
    }
    ~Names()
    {
        plotstate().DrawGroupName.clear();
        if (setObject_)
            plotstate().DrawObjName.clear();
    }
    void object(const std::string& name) { plotstate().DrawObjName = name; }

private:
    bool setObject_;
};

// The block's top-left corner (the current point on entry); positions are relative to it.
struct Corner {
    float x;
    float y;
    Corner() : x(plotstate().CurX), y(plotstate().CurY) {}
    // Current point := corner + (dx, dy) inches, y upward.
    void at(float dx, float dy) const
    {
        ZXY(x, y);
        SR(dx);
        SU(dy);
    }
};

void unitDivisors()
{
    SV(1);
    SH(1);
}

float slotWidth(int slotCount)
{
    return 2.4f * static_cast<float>(slotCount) + 2.0f * static_cast<float>(slotCount) * logpage().TitleOffsetX;
}

// A redraw in place (part > 0): delete the block's objects and go to its saved origin.
void toSavedOrigin(int part, const std::string& objectName, int pageBuildSlot)
{
    LogPageState& lp = logpage();
    if (part == 0) {
        lp.ColumnOriginX[pageBuildSlot] = plotstate().CurX;
        lp.ColumnOriginY[pageBuildSlot] = plotstate().CurY;
        return;
    }
    if (part < 0 || part >= LogPageState::OriginSlots)
        raiseError(ErrSubscript);
    deleteobjname(objectName);
    ZXY(lp.ColumnOriginX[part], lp.ColumnOriginY[part]);
    ZC();
}

// A header text at the pen that stays within room inches: smaller (down to a legible
// size) or cut where the font of the page makes it wider.
void fittedText(const std::string& text, float room)
{
    columns::writeHeading(text, 7, room, "the boring information");
}

// One boring-information row: the prompt, and 1 in to its right ": " and the text,
// which ends before right (inches from the block's left edge).
void infoRow(const Corner& c, float x, float y, int row, float right)
{
    constexpr float Gap = 0.05f;
    const auto& item = bor().BoringInfoTable[row];
    const std::string& prompt = item[BoringInfoField::Prompt];
    const std::string& text = item[BoringInfoField::Text];
    std::string value;
    if (UCase(text) != "HEADING" && (!blank(prompt) || !blank(text)))
        value = ": " + text;
    c.at(x, y);
    fittedText(prompt, 1 - Gap);
    c.at(x + 1, y);
    fittedText(value, right - (x + 1) - Gap);
    recordWhole({printed::BoringInfo, row, printed::Value});
}

void infoRows(const Corner& c, float x, float y, int first, int count, float right)
{
    AP(7);
    AL();
    recordWrites(printed::BoringInfo, printed::Value);
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        if (row < 1 || row > BoringTables::BoringInfoRows)
            raiseError(ErrSubscript);
        infoRow(c, x, y - 0.14f * static_cast<float>(i), row, right);
    }
}

void box(const Corner& c, float w, float h)
{
    c.at(0, 0);
    RE(w, -h);
}

} // namespace

std::string logTitleText()
{
    return bor().GenLabels[3] + " " + bor().BoringName;
}

std::string pageLabelText()
{
    const BoringTables& b = bor();
    if (Val(b.GenLabels[6]) != 1)
        return {};
    const std::string& pages = logpage().PageNumberText;
    const size_t comma = pages.find(',');
    const std::string number = pages.substr(0, comma);
    const std::string count = comma == std::string::npos ? std::string() : pages.substr(comma + 1);
    return "(" + b.GenLabels[4] + " " + number + " " + b.GenLabels[5] + " " + count + ")";
}

FittedTitle fitTitle(const std::string& title, float pt, float room)
{
    // The one fitting rule of the page's texts, on a place that holds one line.
    const FittedBlock fitted = fitBlock(title, pt, room, 0, columns::textWidth);
    return {fitted.pt, fitted.lines.front(), fitted.left};
}

namespace {

// The title keeps 0.05 in clear of its box's sides.
float titleRoom(float boxWidth) { return boxWidth - 0.1f; }

// Whether the block at corner c stands in the footer strip (below the page header).
bool inFooter(const Corner& c)
{
    const LogPageState& lp = logpage();
    return c.y - lp.ColumnOriginY[LogPageState::FrameSlot] > lp.HeaderHeight * 600 + 1;
}

// The log title centred at the pen, fitted to room, said when cut.
void writeLogTitle(float pt, float room, bool footer)
{
    const FittedTitle fitted = fitTitle(logTitleText(), pt, room);
    AP(fitted.pt);
    textDoor().write(fitted.text, asIs("the title"));
    AP(pt);
    tellLogTitleCut(fitted, footer);
}

} // namespace

bool logTitleBox(int itemCode, float& pt, float& room)
{
    const float to = logpage().TitleOffsetX;
    switch (itemCode) {
    case 3: pt = 13; room = titleRoom(4.8f + 4 * to); return true;
    case 9:
    case 12: pt = 12; room = titleRoom(2.4f + 2 * to); return true;
    default: return false;
    }
}

void tellLogTitleCut(const FittedTitle& fitted, bool footer)
{
    if (fitted.left.empty())
        return;
    addTitleNotPrinted("The log title \"" + logTitleText() + "\" is too long for its box in the " +
                       (footer ? "footer" : "header") + " even at " + IntText(static_cast<long long>(columns::LegiblePt)) +
                       " pt: \"" + fitted.left + "\" is not printed there.");
}

void addTitleNotPrinted(const std::string& sentence)
{
    const std::string& said = logpage().TextNotPrinted[static_cast<size_t>(PageText::Titles)];
    if (said.find(sentence) == std::string::npos)
        setTextNotPrinted(PageText::Titles, said + (said.empty() ? "" : "  ") + sentence);
}

void drawlogtitle(int style, float titleOffset)
{
    const float to = titleOffset;
    // The box carries no object name: the general-labels dialog finds the title by it.
    Names names("genlabel", "");
    unitDivisors();
    const Corner c;
    float pt = 0;
    float room = 0;
    logTitleBox(style == 0 ? 3 : 12, pt, room);
    AC();
    if (style == 0) {
        box(c, 4.8f + 4 * to, 0.75f);
        names.object("logtitle");
        c.at(2.4f + 2 * to, -0.3f);
        writeLogTitle(pt, room, inFooter(c));
        names.object("logpage");
        c.at(2.4f + 2 * to + 1.4f + to, -0.6f);
        AP(9);
        textDoor().write(pageLabelText(), asIs("the title"));
    } else {
        box(c, 2.4f + 2 * to, 0.75f);
        names.object("logtitle");
        c.at(1.2f + to, -0.3f);
        writeLogTitle(pt, room, inFooter(c));
        names.object("logpage");
        c.at(1.2f + to + 0.6f + to, -0.6f);
        AP(8);
        textDoor().write(pageLabelText(), asIs("the title"));
    }
}

void drawdatestamp(int update)
{
    const Settings& s = settings();
    const std::string text = stampText();

    if (update == 1) {
        canvas::Drawing& d = mainCanvas();
        if (d.findObject("objname", "datefile") > 0 && d.current())
            d.current()->text = text;
        return;
    }

    Names names("graphicssystem", "datefile");
    unitDivisors();
    const std::string& code = logpage().PageSizeCode;
    float x = s.MarginX + 0.7f;
    if (code != "T" && code != "P") {
        float y = s.MarginY + 7.8f;
        Z(x, y);
        S(0.1f, -7.17f);
        AD(0);
    } else {
        float y = s.MarginY + 10.3f;
        Z(x, y);
        S(-0.07f, -9.5f);
        AD(90);
    }
    AP(6);
    AL();
    textDoor().write(text, asIs("the title"));
    AD(0);
}

namespace {

// The logo file's lines (read once while a build scope lives). One that is not there,
// cannot be read or is damaged gives an empty text logo; it is said once, naming the
// file and why, until the file changes.
LogoText readLogo()
{
    LogPageState& lp = logpage();
    if (lp.BuildScopes > 0 && lp.LogoRead)
        return *lp.LogoRead;
    std::string problem;
    const LogoFileContents read = readLogoFile(&problem, true);
    if (problem != lp.LogoProblemTold) {
        lp.LogoProblemTold = problem;
        if (!problem.empty())
            ui::msgbox(problem + "\nThe logo is left empty until the file is mended in Logo/Map Set-Up.");
    }
    LogoText logo;
    for (size_t i = 0; i < logo.lines.size(); ++i)
        logo.lines[i] = read.lines[i];
    logo.useGraphic = read.useGraphicLogo == 1 ? "1" : "0";
    logo.file = read.logoFile;
    for (size_t i = 0; i < logo.sizes.size(); ++i)
        logo.sizes[i] = read.sizes[i];
    // A file not read is looked for again on the next page.
    if (lp.BuildScopes > 0 && problem.empty())
        lp.LogoRead = logo;
    return logo;
}

} // namespace

void drawlogo(float which)
{
    columns::reportAs("drawlogo", [which] {
        LogPageState& lp = logpage();
        const LogoText logo = readLogo();
        const auto& lines = logo.lines;
        lp.UseGraphicLogo = ValInt(logo.useGraphic);
        lp.LogoFile = logo.file;
        const float defaults[3] = {11, 11, 8};
        float sizes[3];
        for (int i = 0; i < 3; ++i) {
            const std::string& size = logo.sizes[i];
            sizes[i] = blank(size) ? defaults[i] : static_cast<float>(Val(size));
            sizes[i] = std::clamp(sizes[i], 6.0f, 24.0f);
        }

        const float to = lp.TitleOffsetX;
        Names names("logo", "", false);
        unitDivisors();
        const Corner c;
        box(c, 2.4f + 2 * to, 0.75f * which);

        if (lp.UseGraphicLogo == 1) {
            const std::string& file = lp.LogoFile;
            if (UCase(file.size() >= 3 ? file.substr(file.size() - 3) : file) != "BMP") {
                ui::msgbox("Unsupported Logo File Format: " + file);
                return;
            }
            c.at(to + 0.025f, -0.025f * which);
            DrawBMP(file, 2.35f, -0.7f * which);  // downward from the top-left corner
            return;
        }

        // A blank second line moves the first one down; else the gap opens above line 3.
        const bool secondBlank = blank(lines[1]);
        const float y1 = -0.225f - (secondBlank ? 0.05f : 0.0f);
        const float y2 = y1 - 0.15f;
        const float y3 = y2 - 0.15f - (secondBlank ? 0.0f : 0.05f);
        const float ys[3] = {y1, y2, y3};
        // Large sizes are made smaller where a line's descenders (0.56 em below its
        // middle) would reach the capitals of the next (0.41 em above its middle), or
        // the last line the block's foot.
        for (int i = 0; i < 2; ++i) {
            const float room = (ys[i] - ys[i + 1]) * 72;
            const float needs = 0.56f * (blank(lines[i]) ? 0 : sizes[i]) + 0.41f * (blank(lines[i + 1]) ? 0 : sizes[i + 1]);
            if (needs > room)
                for (int k : {i, i + 1})
                    sizes[k] = std::max(columns::LegiblePt, sizes[k] * room / needs);
        }
        sizes[2] = std::max(columns::LegiblePt, std::min(sizes[2], (0.75f * which + ys[2] - 0.02f) * 72 / 0.56f));
        AC();
        for (int i = 0; i < 3; ++i) {
            c.at(to + 1.2f, ys[i]);
            // Each line inside the block: smaller where it is too wide, then cut.
            const FittedTitle fitted = fitTitle(lines[i], sizes[i], titleRoom(2.4f + 2 * to));
            AP(fitted.pt);
            textDoor().write(fitted.text, asIs("the title"));
            if (!fitted.left.empty())
                addTitleNotPrinted("The logo's line \"" + lines[i] + "\" is too long for its block even at " +
                                   IntText(static_cast<long long>(columns::LegiblePt)) + " pt: \"" + fitted.left +
                                   "\" is not printed.");
        }
    });
}

void drawmap()
{
    columns::reportAs("drawmap", [] {
        const std::string& file = bor().MapFile;
        if (blank(file))
            return;
        Names names("logo", "", false);
        unitDivisors();
        const Corner c;
        const float to = logpage().TitleOffsetX;
        c.at(to + 0.05f, -0.05f);
        DrawBMP(file, 2.3f, -1.4f);
    });
}

void drawclient(int part)
{
    columns::reportAs("drawclient", [part] {
        const BoringTables& b = bor();
        Names names("client", "client");
        unitDivisors();
        toSavedOrigin(part, "client", LogPageState::ClientSlot);
        const Corner c;
        const float to = logpage().TitleOffsetX;
        const float w = 2.4f + 2 * to;
        box(c, w, 0.75f);
        AP(8);
        AC();

        auto rule = [&](float y) {
            c.at(0, -y);
            LR(w);
        };
        recordWrites(printed::Client, printed::Line);
        // The lines of each part between the rules: each at its slot where all of them
        // fit there, else fitted together over the part.
        TextPlace place;
        place.what = "the client line";
        place.pt = 8;
        place.width = titleRoom(w);
        auto part = [&](std::initializer_list<int> which, std::initializer_list<float> spots, float top, float bottom) {
            std::vector<std::string> lines;
            for (const int i : which)
                lines.push_back(b.ClientLines[static_cast<size_t>(i)]);
            place.height = bottom - top - 0.04f;
            const TextDoor::Written w =
                textDoor().writeSlotted(lines, spots, (top + bottom) / 2, place, [&](float y) { c.at(1.2f + to, -y); });
            // A line cut or left out is said by the door.
            for (const int i : which) {
                if (!w.cut && !w.leftOut)
                    recordWhole({printed::Client, i, printed::Line});
                else if (PageRecord* r = pageRecord())
                    r->cut({printed::Client, i, printed::Line}, "named");
            }
        };
        switch (b.ClientStyle) {
        case 4:
            rule(0.45f);
            part({1, 2, 3}, {0.085f, 0.215f, 0.345f}, 0, 0.45f);
            part({4, 5}, {0.525f, 0.655f}, 0.45f, 0.75f);
            break;
        case 3:
            rule(0.43f);
            rule(0.59f);
            part({1, 2, 3}, {0.085f, 0.215f, 0.345f}, 0, 0.43f);
            part({4}, {0.51f}, 0.43f, 0.59f);
            part({5}, {0.67f}, 0.59f, 0.75f);
            break;
        case 2:
            rule(0.59f);
            part({1, 2, 3, 4}, {0.10f, 0.23f, 0.36f, 0.49f}, 0, 0.59f);
            part({5}, {0.67f}, 0.59f, 0.75f);
            break;
        default:
            part({1, 2, 3, 4, 5}, {0.115f, 0.245f, 0.375f, 0.505f, 0.635f}, 0, 0.75f);
            break;
        }
    });
}

void drawlongborinfo()
{
    columns::reportAs("drawlongborinfo", [] {
        Names names("borlabel", "binfo");
        unitDivisors();
        const Corner c;
        const float to = logpage().TitleOffsetX;
        box(c, 4.8f + 4 * to, 0.75f);
        infoRows(c, 0.1f, -0.095f, 1, 5, 2.6f + 2 * to);
        infoRows(c, 2.6f + 2 * to, -0.095f, 6, 5, 4.8f + 4 * to);
    });
}

void drawborinfo(int grid, int half)
{
    columns::reportAs("drawborinfo", [grid, half] {
        Names names("borlabel", "binfo");
        unitDivisors();
        const Corner c;
        const float w = slotWidth(1);
        if (half == 1) {
            box(c, w, 0.75f);
            infoRows(c, 0.1f, -0.095f, grid * 10 + 1, 5, w);
        } else {
            box(c, w, 1.5f);
            infoRows(c, 0.1f, -0.12f, grid * 10 + 1, 10, w);
        }
    });
}

void drawlogplusinfo(int rowsonly)
{
    columns::reportAs("drawlogplusinfo", [rowsonly] {
        unitDivisors();
        const Corner c;
        const float to = logpage().TitleOffsetX;
        if (rowsonly == 0) {
            Names names("genlabel", "");
            box(c, 2.4f + 2 * to, 1.5f);
            names.object("logtitle");
            c.at(1.2f + to, -0.25f);
            AC();
            float pt = 0;
            float room = 0;
            logTitleBox(9, pt, room);
            writeLogTitle(pt, room, inFooter(c));
            names.object("logpage");
            c.at(1.8f + 2 * to, -0.45f);
            AP(8);
            textDoor().write(pageLabelText(), asIs("the title"));
            // The rule under the title is not named: the general-labels dialog finds
            // the page label by its object name.
            names.object("");
            c.at(0, -0.55f);
            LR(2.4f + 2 * to);
        }
        Names names("borlabel", "binfo");
        infoRows(c, 0.1f, -0.67f, 1, 6, 2.4f + 2 * to);
    });
}

namespace {

// The general notes as lines of the box: the stored lines where they fit in room
// inches at pt points, else their paragraph wrapped again to the room (the notes
// were wrapped for a memo of another width or font).
std::vector<std::string> noteLines(float pt, float room)
{
    const BoringTables& b = bor();
    std::vector<std::string> out;
    std::vector<std::string> paragraph;
    bool tooWide = false;
    auto endParagraph = [&] {
        if (!tooWide) {
            out.insert(out.end(), paragraph.begin(), paragraph.end());
        } else {
            std::string text;
            for (const std::string& line : paragraph)
                text += line;
            for (std::string& piece : columns::wrapToWidth(text, pt, room))
                out.push_back(std::move(piece));
        }
        paragraph.clear();
        tooWide = false;
    };
    for (int i = 1; i <= 10; ++i) {
        const std::string& n = b.GenNotes[static_cast<size_t>(i)];
        const size_t mark = n.find(Pilcrow);
        const std::string line = n.substr(0, mark);
        paragraph.push_back(line);
        // A word the memo cut between its letters is put together and broken with a hyphen.
        const bool cutWord = i < 10 && columns::endsInsideWord(n, b.GenNotes[static_cast<size_t>(i + 1)], pt, room);
        tooWide = tooWide || cutWord || columns::textWidth(line, pt) > room;
        if (mark != std::string::npos || line.empty())
            endParagraph();
    }
    endParagraph();
    // Blank lines at the end print nothing.
    while (!out.empty() && Trim(out.back()).empty())
        out.pop_back();
    return out;
}

} // namespace

void drawbottnotes(int part)
{
    columns::reportAs("drawbottnotes", [part] {
        const LogPageState& lp = logpage();
        Names names("gennotes", "gennote");
        unitDivisors();
        toSavedOrigin(part, "gennote", LogPageState::NotesSlot);
        const Corner c;
        if (lp.NotesBoxTall == 0)
            box(c, 4.8f + 4 * lp.TitleOffsetX, 0.75f);
        constexpr float Pt = 7;
        AP(Pt);
        AL();
        // Notes 1 to 5 in the first column; 6 to 10 in the second only without a box.
        const int columns = lp.NotesBoxTall == 1 ? 2 : 1;
        const size_t slotCount = static_cast<size_t>(5 * columns);
        const float room = lp.NotesBoxTall == 1 ? 3.5f : 4.7f + 4 * lp.TitleOffsetX;
        std::vector<std::string> lines = noteLines(Pt, room);
        size_t all = lines.size();
        size_t left = 0;
        if (lines.size() > slotCount) {
            // The box's last line shows with the cut mark that more notes follow; the
            // words that give way to it are not printed either.
            const columns::CutLine cut = columns::cutBeforeMark(lines[slotCount - 1], Pt, room);
            all += cut.rest.empty() ? 0 : 1;
            left = all - slotCount;
            lines[slotCount - 1] = cut.head.empty() ? columns::withCutMark(lines[slotCount - 1], Pt, room) : cut.head;
            lines.resize(slotCount);
        }
        // Every line of the box is drawn, blank ones too.
        lines.resize(slotCount);
        for (size_t k = 0; k < lines.size(); ++k) {
            const float x = lp.NotesBoxTall == 1 ? (k < 5 ? 0.075f : 3.675f) : 0.05f;
            c.at(x, -0.12f - 0.13f * static_cast<float>(k % 5));
            textDoor().write(lines[k], asIs("the title"));
        }
        recordWrites(printed::Notes, printed::Text);
        if (left == 0)
            recordWhole({printed::Notes, 1, printed::Text});
        else if (PageRecord* r = pageRecord())
            r->cut({printed::Notes, 1, printed::Text}, "named");
        std::string said;
        if (left > 0)
            said = "The general notes box holds " + IntText(static_cast<long long>(slotCount)) + " lines: " +
                   IntText(static_cast<long long>(left)) + " of the " +
                   countWords(static_cast<int>(all), "line", "lines") +
                   " of the general notes " + (left == 1 ? "is" : "are") + " not printed.";
        setTextNotPrinted(PageText::GeneralNotes, said);
    });
}

void drawdraftlabel(int update)
{
    const BoringTables& b = bor();
    const std::string text = Val(b.GenLabels[1]) == 1 ? b.GenLabels[2] : std::string();
    if (update == 1) {
        canvas::Drawing& d = mainCanvas();
        if (d.findObject("objname", "draftlabel") > 0 && d.current())
            d.current()->text = text;
        return;
    }
    const LogPageState& lp = logpage();
    Names names("genlabel", "draftlabel");
    unitDivisors();
    ZXY(lp.ColumnOriginX[LogPageState::FrameSlot], lp.ColumnOriginY[LogPageState::FrameSlot]);
    SR(3);
    SD(2.5f);
    AP(32);
    AL();
    AD(45);
    // A draft mark stands across the page on purpose.
    TextPlace mark = asIs();
    mark.overprints = true;
    textDoor().write(text, mark);
    AD(0);
}

} // namespace corvalis
