#include "boringlog/IntroPage.h"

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
#include "drawing/Zoom.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <array>
#include <exception>
#include <string>

namespace corvalis {

namespace {

constexpr const char* InfoGroup = "introinfo";
constexpr const char* WellConGroup = "wellcon";

void group(const char* name) { plotstate().DrawGroupName = name; }

// The well-construction rows from the current point: a "HEADING" row is its prompt
// alone with extra space, any other the prompt and, 0.8 in to its right, ": " text.
void wellConRows()
{
    const BoringTables& b = bor();
    const int rows = columns::boundedCount(b.WellConItemCount, BoringTables::WellConItemCapacity);
    for (int i = 1; i <= rows; ++i) {
        const auto& row = b.WellConItems[static_cast<size_t>(i)];
        if (UCase(row[WellConField::Text]) == "HEADING") {
            SD(0.05f);
            A(row[WellConField::Prompt]);
            SD(0.15f);
        } else {
            A(row[WellConField::Prompt]);
            SR(0.8f);
            A(": " + row[WellConField::Text]);
            SD(0.1f);
            SL(0.8f);
        }
    }
}

// The note lines from the current point, 0.1 in apart.
void wellConNotes()
{
    const BoringTables& b = bor();
    const int lines = columns::boundedCount(b.WellConNoteCount, BoringTables::WellConNoteCapacity);
    for (int i = 1; i <= lines; ++i) {
        A(b.WellConNotes[static_cast<size_t>(i)]);
        SD(0.1f);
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

// One legend entry at the current point: a 0.4 x 0.2 in swatch and its text; the
// current point ends 0.275 in below the swatch's top-left corner.
void legendEntry(const std::array<std::string, 4>& row)
{
    const std::string& pattern = row[LegendField::FillPattern];
    FPF(pattern.empty() ? std::string("F0") : pattern);
    const std::string& colourText = row[LegendField::ColorName];
    const long colour = colourText.empty() ? -1 : getrgbcolor(colourText);
    // A name the colour table lacks means no colour: the pattern in its own colours.
    if (colour >= 0)
        boxpfpc(0.4f, -0.2f, colour);
    else
        boxpf(0.4f, -0.2f);
    SR(0.5f);
    SD(0.1f);
    A(row[LegendField::Text]);
    SD(0.175f);
    SL(0.5f);
}

// The page title at the pen, room inches wide (up to the map or the frame): 12 pt,
// smaller down to the legible size, then cut after whole words, said.
void writeTitle(const std::string& title, float room)
{
    const FittedTitle fitted = fitTitle(title, 12, room);
    AP(fitted.pt);
    A(fitted.text);
    AP(12);
    if (!fitted.left.empty())
        setTextNotPrinted(PageText::Titles, "The page title \"" + title + "\" is too long for its place even at " +
                                                IntText(static_cast<long long>(columns::LegiblePt)) + " pt: \"" +
                                                fitted.left + "\" is not printed.");
}

} // namespace

void tborintrostart()
{
    canvas::Drawing& d = mainCanvas();
    d.redrawEnabled = false;
    columns::reportAs("tborintrostart", [] {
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
            S(0.25f, -1.9f);
            writeTitle(sd.IntroTitle, 4.4f - 0.25f - 0.05f);
            drawintrowcon();
            drawintromap();
        } else {
            S(4.5f, -0.25f);
            writeTitle(sd.IntroTitle, 7.2f - 4.5f - 0.1f);
            drawintrowcon2();
            drawintromap2();
        }

        // The heading keeps the 10 pt the map title left.
        group(InfoGroup);
        S(0.2f, -6.35f);
        AL();
        A(sd.IntroLegendTitle);
        SD(0.15f);
        AP(9);
        int inColumn = 0;  // entries drawn in the current column
        for (int i = 1; i <= SectionDocuments::LegendRows; ++i) {
            const auto& row = sd.LegendTable[static_cast<size_t>(i)];
            if (row[LegendField::Text].empty())
                continue;
            legendEntry(row);
            ++inColumn;
            // Rows 1-10, 11-20 and 21-30 make the columns; the next column starts level
            // with the legend's first row also when empty rows left this one short.
            if (i == 10 || i == 20) {
                SR(2.3f);
                SU(0.275f * static_cast<float>(inColumn));
                inColumn = 0;
            }
        }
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
        S(0.3f, -2.15f);
        AP(7);
        AL();
        wellConRows();
        S(2.3f, -2.2f);
        wellConNotes();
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
        S(4.5f, -0.45f);
        AP(7);
        AL();
        wellConRows();
        S(4.5f, -3.9f);
        wellConNotes();
    });
}

void drawintromap()
{
    columns::reportAs("drawintromap", [] {
        group(InfoGroup);
        S(4.4f, -0.4f);
        SR(1.25f);
        SU(0.1f);
        AP(10);
        AC();
        A(sectiondocs().IntroMapTitle);
        mapPicture(4.45f, -0.45f, 2.5f, -3);
        S(4.45f, -0.45f);
        RE(2.5f, -3);
    });
}

void drawintromap2()
{
    columns::reportAs("drawintromap2", [] {
        group(InfoGroup);
        S(0.2f, -2.1f);
        SU(0.15f);
        SR(2);
        AP(10);
        AC();
        A(sectiondocs().IntroMapTitle);
        mapPicture(0.2f, -2.1f, 4, -4);
        S(0.2f, -2.1f);
        RE(4, -4);
    });
}

} // namespace corvalis
