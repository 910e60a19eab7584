#include "boringlog/IntroPage.h"
#include "drawing/PageCheck.h"

#include "boringlog/Colors.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PrintDrawArea.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/TitleBlocks.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "drawing/Zoom.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

namespace corvalis {

namespace {

constexpr const char* InfoGroup = "introinfo";
constexpr const char* WellConGroup = "wellcon";

void group(const char* name) { plotstate().DrawGroupName = name; }

// The sentence of a text cut to its place.
void sayCut(const std::string& what, const std::string& text, const FittedBlock& fitted)
{
    if (!fitted.left.empty())
        addTitleNotPrinted(what + " \"" + text + "\" is too long for its place even at " +
                               IntText(static_cast<long long>(columns::LegiblePt)) + " pt: \"" + fitted.left +
                               "\" is not printed.");
}

// A text fitted to a place width x height inches (wrapped, then smaller, then cut and
// said) and written in the current alignment. One line stands at the pen (x, y), where
// the page has always put it; lines of a wrapped text stand centred on the place's
// middle, middleY. The text size is pt again afterwards.
void writePlaced(const std::string& text, float pt, float width, float height, float x, float y, float middleY,
                 const std::string& what)
{
    const FittedBlock fitted = fitBlock(text, pt, width, height, columns::textWidth);
    S(x, fitted.lines.size() > 1 ? middleY : y);
    textDoor().writeFitted(text, fitted, {});
    AP(pt);
    sayCut(what, text, fitted);
}

// The well-construction box's rows and notes, inside its parts: each a line 0.1 in
// below the one before, from the top of its part to its bottom; what does not fit
// across is made smaller, then cut; what does not fit below is left out; both said.
struct WellConBox {
    float rowsX;      // the prompts' left edge; the texts stand 0.8 in to their right
    float rowsTop;
    float rowsBottom;
    float rowsRight;
    float notesX;
    float notesTop;
    float notesBottom;
    float notesRight;
};

constexpr float WellConPt = 7;
constexpr float WellConLine = 0.1f;
constexpr float TextGap = 0.05f;

// One line of the box at the pen, no wider than room: smaller, then cut; what is cut
// is named by the door as `what` ("" where the caller names it).
std::string wellConLine(const std::string& text, float room, const std::string& what = {})
{
    const FittedBlock fitted = fitBlock(text, WellConPt, room, 0, columns::textWidth);
    textDoor().writeFitted(text, fitted, asIs(what));
    AP(WellConPt);
    return fitted.left;
}

// The lines a part holds from its top to its bottom.
int partLines(float top, float bottom)
{
    return 1 + static_cast<int>((top - bottom - WellConLine) / WellConLine + 1e-4f);
}

// The lines each row's text may wrap onto: all it needs where the box holds every row
// whole; else the box's lines are dealt out a line a round, in row order, to the rows
// that still need one, so that no row is cut while the box has room below.
std::vector<int> shareLines(const std::vector<int>& needs, int lines)
{
    std::vector<int> share(needs.size(), 1);
    int left = lines - static_cast<int>(needs.size());
    for (int level = 2; left > 0; ++level) {
        bool dealt = false;
        for (size_t k = 0; k < needs.size() && left > 0; ++k)
            if (needs[k] >= level) {
                ++share[k];
                --left;
                dealt = true;
            }
        if (!dealt)
            break;
    }
    return share;
}

// The well-construction rows: a "HEADING" row is its prompt alone with extra space,
// any other the prompt and, 0.8 in to its right, ": " text.
void wellConRows(const WellConBox& box)
{
    const BoringTables& b = bor();
    const int rows = columns::boundedCount(b.WellConItemCount, BoringTables::WellConItemCapacity);
    const float room = box.rowsRight - box.rowsX - 0.8f - TextGap;
    const auto isHeading = [&b](int i) { return UCase(b.WellConItems[static_cast<size_t>(i)][WellConField::Text]) == "HEADING"; };
    const auto textOf = [&b](int i) { return ": " + b.WellConItems[static_cast<size_t>(i)][WellConField::Text]; };
    // The lines each text needs whole at the box's size, and the lines the box has for
    // them once its headings took theirs (two each).
    std::vector<int> needs;
    int lines = partLines(box.rowsTop + WellConLine / 2, box.rowsBottom);
    for (int i = 1; i <= rows; ++i) {
        if (isHeading(i)) {
            lines -= 2;
            continue;
        }
        needs.push_back(static_cast<int>(fitBlock(textOf(i), WellConPt, room, 100, columns::textWidth).lines.size()));
    }
    const std::vector<int> share = shareLines(needs, lines);
    size_t next = 0;
    float y = box.rowsTop;
    for (int i = 1; i <= rows; ++i) {
        const auto& row = b.WellConItems[static_cast<size_t>(i)];
        const bool heading = isHeading(i);
        const float at = heading ? y - 0.05f : y;
        if (at - WellConLine / 2 < box.rowsBottom) {
            const std::string rowsLeft = i == rows ? "row " + IntText(i) + " (\"" : "rows " + IntText(i) + " to " +
                                                                                    IntText(rows) + " (from \"";
            addTitleNotPrinted("The well-construction box holds " + countWords(i - 1, "row", "rows") + ": " +
                                   rowsLeft + row[WellConField::Prompt] + "\") " + (i == rows ? "is" : "are") +
                                   " not printed.");
            break;
        }
        S(box.rowsX, at);
        const std::string what = "well-construction row " + IntText(i);
        if (heading) {
            wellConLine(row[WellConField::Prompt], box.rowsRight - box.rowsX - TextGap, what);
            y = at - 0.15f;
            continue;
        }
        wellConLine(row[WellConField::Prompt], 0.8f - TextGap, what);
        // The text wraps onto its share of the box's lines, then is made smaller, then
        // cut and named.
        S(box.rowsX + 0.8f, at);
        const std::string text = textOf(i);
        const int held = std::min(share[next++], partLines(at + WellConLine / 2, box.rowsBottom));
        const FittedBlock fitted =
            fitBlock(text, WellConPt, room, held > 1 ? WellConLine * static_cast<float>(held) : 0, columns::textWidth);
        TextPlace place = asIs(what);
        place.firstLineAtPen = true;
        textDoor().writeFitted(text, fitted, place);
        AP(WellConPt);
        y = at - WellConLine - lineStep(fitted.pt) * static_cast<float>(fitted.lines.size() - 1);
    }
}

// The note lines, 0.1 in apart: each stored line without its paragraph mark, wrapped
// again where it is wider than the box.
void wellConNotes(const WellConBox& box)
{
    const BoringTables& b = bor();
    const int stored = columns::boundedCount(b.WellConNoteCount, BoringTables::WellConNoteCapacity);
    const float room = box.notesRight - box.notesX - TextGap;
    std::vector<std::string> lines;
    for (int i = 1; i <= stored; ++i)
        for (std::string& piece : columns::wrapToWidth(withoutPilcrow(b.WellConNotes[static_cast<size_t>(i)]),
                                                       WellConPt, room))
            lines.push_back(std::move(piece));
    while (!lines.empty() && Trim(lines.back()).empty())
        lines.pop_back();
    const int held = partLines(box.notesTop, box.notesBottom);
    if (static_cast<int>(lines.size()) > held) {
        int words = 0;
        for (size_t k = static_cast<size_t>(held); k < lines.size(); ++k)
            words += columns::wordCount(lines[k]);
        lines.resize(static_cast<size_t>(held));
        lines.back() = columns::withCutMark(lines.back(), WellConPt, room);
        addTitleNotPrinted("The well-construction notes run past their box: the last " +
                               countWords(words, "word", "words") + " are not printed.");
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        S(box.notesX, box.notesTop - WellConLine * static_cast<float>(k));
        wellConLine(lines[k], room);
    }
}

// The site map picture w x h inches downward from origin + (x, y), when its file exists.
void mapPicture(float x, float y, float w, float h)
{
    const std::string& file = sectiondocs().IntroMapFile;
    S(x, y);
    // A named map that is not there is told by the picture command, as the log's is.
    if (!Trim(file).empty())
        DrawBMP(file, w, h);
}

// Legend rows are 0.275 in apart, in columns 2.3 in apart; a row's text starts 0.5 in
// right of its swatch and keeps 0.1 in clear of the next column's swatches and of the
// frame.
constexpr float LegendPitch = 0.275f;
constexpr float LegendColumn = 2.3f;
constexpr float LegendLeft = 0.2f;
constexpr float FrameWidth = 7.2f;

// One legend entry at the current point: a 0.4 x 0.2 in swatch and its text; the
// current point ends 0.275 in below the swatch's top-left corner.
// The room of a legend text in column 0, 1 or 2: from 0.5 in right of its swatch to
// 0.1 in before the next column's swatches, or the frame.
float legendTextRoom(int column)
{
    const float left = LegendLeft + LegendColumn * static_cast<float>(column) + 0.5f;
    const float right = column < 2 ? left - 0.5f + LegendColumn - 0.1f : FrameWidth - 0.1f;
    return right - left;
}

void legendEntry(int row, const std::array<std::string, 4>& entry, int column, float pt, std::vector<std::string>& cut)
{
    const std::string& pattern = entry[LegendField::FillPattern];
    FPF(pattern.empty() ? std::string("F0") : pattern);
    const std::string& colourText = entry[LegendField::ColorName];
    const long colour = colourText.empty() ? -1 : getrgbcolor(colourText);
    // A name the colour table lacks means no colour: the pattern in its own colours.
    if (colour >= 0)
        boxpfpc(0.4f, -0.2f, colour);
    else
        boxpf(0.4f, -0.2f);
    SR(0.5f);
    SD(0.1f);
    const std::string& text = entry[LegendField::Text];
    const TextDoor::Written w = textDoor().write(text, fitIn(legendTextRoom(column), LegendPitch - 0.03f, pt));
    AP(9);
    if (w.cut)
        cut.push_back(IntText(row) + " (\"" + text + "\" printed as \"" + w.shown() + "\")");
    SD(0.175f);
    SL(0.5f);
}

} // namespace

void tborintrostart()
{
    canvas::Drawing& d = mainCanvas();
    d.redrawEnabled = false;
    columns::reportAs("tborintrostart", [] {
        PageBuild page;
        page.door().sayCut = sayTextCutOnLog;
        PlotState& ps = plotstate();
        ps.PageWidth = 8.5f;
        ps.PageHeight = 11;
        LogPageState& lp = logpage();
        lp.PageSizeCode = "P";
        // The logo and client blocks are laid out for a letter page.
        lp.TitleOffsetX = 0;
        lp.TextNotPrinted = {};
        NewDrawing();
        drawframeintro();
        drawintromain();
        page.finish();
        zoompage();
    });
    d.redrawEnabled = true;
    // Said over the page it concerns.
    tellTextNotPrinted();
    if (docstate().BatchPrint == 1)
        PrintDrawArea();
}

void drawframeintro()
{
    columns::reportAs("drawframeintro", [] {
        Settings& s = settings();
        float x = s.MarginX + 0.7f;
        float y = s.MarginY + 10.3f;
        Z(x, y);
        SV(1);
        SH(1);
        LW(2);
        RE(7.2f, -9.6f);
        LW(1);
        if (Trim(s.DefaultFont).empty())
            s.DefaultFont = "Arial";
        AF(s.DefaultFont);
        AP(6);
        AL();
        AM();
        S(0.2f, -0.2f);
        drawlogo(1);
        S(0.2f, -0.95f);
        drawclient(0);
        drawdatestamp(0);
    });
}

void drawintromain()
{
    columns::reportAs("drawintromain", [] {
        const SectionDocuments& sd = sectiondocs();
        AP(12);
        AL();
        group(InfoGroup);
        if (sd.IntroLayout == 1) {
            // Between the client block and the box, up to the map's column.
            writePlaced(sd.IntroTitle, 12, 4.4f - 0.25f - 0.05f, 2.02f - 1.73f, 0.25f, -1.9f, -1.875f,
                        "The page title");
            drawintrowcon();
            drawintromap();
        } else {
            // Between the frame's top and the box, from beside the logo to the frame's
            // right side.
            writePlaced(sd.IntroTitle, 12, FrameWidth - 2.75f - 0.1f, 0.37f - 0.03f, 2.75f, -0.25f, -0.2f,
                        "The page title");
            drawintrowcon2();
            drawintromap2();
        }

        // The heading keeps the 10 pt the map title left, between the blocks above and
        // the legend's first row.
        group(InfoGroup);
        AL();
        writePlaced(sd.IntroLegendTitle, 10, FrameWidth - LegendLeft - 0.1f, 6.47f - 6.13f, LegendLeft, -6.35f,
                    -6.3f, "The legend heading");
        S(LegendLeft, -6.35f);
        SD(0.15f);
        AP(9);
        int inColumn = 0;  // entries drawn in the current column
        int column = 0;
        std::vector<std::string> cut;
        // One size for the rows of the block: the largest at which each fits its place.
        float pt = 9;
        for (int i = 1; i <= SectionDocuments::LegendRows; ++i) {
            const std::string& text = sd.LegendTable[static_cast<size_t>(i)][LegendField::Text];
            if (!text.empty())
                pt = std::min(pt, fitBlock(text, 9, legendTextRoom(std::min((i - 1) / 10, 2)), LegendPitch - 0.03f,
                                           columns::textWidth)
                                      .pt);
        }
        for (int i = 1; i <= SectionDocuments::LegendRows; ++i) {
            const auto& row = sd.LegendTable[static_cast<size_t>(i)];
            if (row[LegendField::Text].empty())
                continue;
            legendEntry(i, row, std::min(column, 2), pt, cut);
            ++inColumn;
            // Rows 1-10, 11-20 and 21-30 make the columns; the next column starts level
            // with the legend's first row also when empty rows left this one short.
            if (i == 10 || i == 20) {
                SR(LegendColumn);
                SU(LegendPitch * static_cast<float>(inColumn));
                inColumn = 0;
                ++column;
            }
        }
        if (!cut.empty())
            addTitleNotPrinted(std::string(cut.size() == 1 ? "Legend row " : "Legend rows ") + listWords(cut) +
                                   (cut.size() == 1 ? " is" : " are") + " too long for its place even at " +
                                   IntText(static_cast<long long>(columns::LegiblePt)) + " pt.");
    });
    group("");
}

void drawintrowcon()
{
    columns::reportAs("drawintrowcon", [] {
        group(WellConGroup);
        S(0.2f, -2.05f);
        RE(4, -4);
        SR(2);
        LD(4);
        AP(WellConPt);
        AL();
        wellConRows({0.3f, -2.15f, -6.02f, 2.2f, 2.3f, -2.2f, -6.02f, 4.2f});
        wellConNotes({0.3f, -2.15f, -6.02f, 2.2f, 2.3f, -2.2f, -6.02f, 4.2f});
    });
}

void drawintrowcon2()
{
    columns::reportAs("drawintrowcon2", [] {
        group(WellConGroup);
        S(4.4f, -0.4f);
        RE(2.5f, -5.7f);
        SD(3.4f);
        LR(2.5f);
        AP(WellConPt);
        AL();
        const WellConBox box{4.5f, -0.45f, -3.77f, 6.9f, 4.5f, -3.9f, -6.07f, 6.9f};
        wellConRows(box);
        wellConNotes(box);
    });
}

void drawintromap()
{
    columns::reportAs("drawintromap", [] {
        group(InfoGroup);
        AC();
        // Over the map, between the frame's top and the map.
        writePlaced(sectiondocs().IntroMapTitle, 10, 2.5f - 0.1f, 0.42f - 0.03f, 5.65f, -0.3f, -0.225f,
                    "The map title");
        mapPicture(4.45f, -0.45f, 2.5f, -3);
        S(4.45f, -0.45f);
        RE(2.5f, -3);
    });
}

void drawintromap2()
{
    columns::reportAs("drawintromap2", [] {
        group(InfoGroup);
        AC();
        // Over the map, between the client block and the map.
        writePlaced(sectiondocs().IntroMapTitle, 10, 4 - 0.1f, 2.07f - 1.73f, 2.2f, -1.95f, -1.9f, "The map title");
        mapPicture(0.2f, -2.1f, 4, -4);
        S(0.2f, -2.1f);
        RE(4, -4);
    });
}

} // namespace corvalis
