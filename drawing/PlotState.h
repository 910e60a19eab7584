#pragma once
// The one plot state shared by every plot command and drawing procedure.
// Drawing code works in inches with y upward from the paper's lower left corner;
// the canvas works in whole 1/600 inch units with y downward from the top left of
// the drawable page (the paper less 0.5 inch each way).
//
// Kept elsewhere, not duplicated here:
//  - CurrentFill and CurrentLineColor: fillstate() (drawing/FillPatterns.h);
//  - FillFolder and ThickDashed: settings() (document/Settings.h);
//  - DrawingSizeText: settings() (it is stored in DEVICE.CFG).
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/PageFindings.h"

namespace corvalis {

class LineWriter;
class TextDoor;

// A polygon vertex in whole canvas units.
struct Vertex {
    int x = 0;
    int y = 0;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

// A picture file's bytes as read, with the size and change time the file had then.
struct ReadPicture {
    // The file read: a file written again by a rename (every writer here) is another
    // file, though its size and its change time, counted in the clock's coarse ticks,
    // be the same.
    unsigned long long device = 0, inode = 0;
    long long size = 0;
    timespec changed{};
    std::shared_ptr<const std::string> bytes;
};

struct PlotState {
    PlotState();
    ~PlotState();
    PlotState(PlotState&&) noexcept;
    PlotState& operator=(PlotState&&) noexcept;

    // Paper (inches) for the next NewDrawing; a PageWidth of 0 means 8.5 x 11.
    float PageWidth = 0;
    float PageHeight = 0;
    // Drawable page, inches and canvas units.
    float DrawWidthIn = 0;
    float DrawHeightIn = 0;
    float DrawWidth = 0;
    float DrawHeight = 0;
    float UnitsPerInch = 0;

    // Origin of S, LTO, PTO and the current point, canvas units.
    float OriginX = 0;
    float OriginY = 0;
    float CurX = 0;
    float CurY = 0;

    // Divisors of horizontal and vertical distances (0 until the first Z, SH or SV).
    float HScaleDivisor = 0;
    float VScaleDivisor = 0;

    // Pen: canvas line style code (6 = the short dash LR draws itself), width in units.
    int CurrentLineStyle = 0;
    int CurrentLineWidth = 0;

    // Text: 0 left, 1 centre, 2 right; signed height in units; angle in degrees.
    int CurrentTextAlign = 0;
    double CurrentTextHeight = 0;
    double CurrentTextAngle = 0;

    // Fills of PFC and PFW stacked behind everything else while FillsToBack is 1.
    int FillsToBack = 0;
    int FillStackCount = 0;
    // Inside a StackedFills block: the stacked fills waiting to be placed together
    // at DeferredStackDepth.
    bool StackDeferred = false;
    int DeferredStackDepth = 0;
    std::vector<int> DeferredStackIds;

    // The polygon being built by the vertex commands. It is the plot commands' own
    // list, apart from the node list the user selects on the canvas.
    std::vector<Vertex> Vertices;

    // Tags put on every object created ("groupname", "objname") when not empty.
    std::string DrawGroupName;
    std::string DrawObjName;

    // Drawing command file: while DxfCapture is 1 every plot command writes its line.
    int DxfCapture = 0;
    std::unique_ptr<LineWriter> DxfFile;
    // The file's lines, kept until it is closed: a text the drawing moves, resizes or
    // drops after its line was written (labels making room) is mended to match then.
    struct CapturedText {
        struct Drawn {
            int id = 0;
            std::int32_t x = 0, y = 0;  // its anchor, in units
            double height = 0;          // its text height
        };
        size_t line = 0;            // index of its "A" line in DxfLines
        std::vector<Drawn> drawn;   // the text objects that line drew
        float penX = 0, penY = 0;   // the current point at the line
        float penHeight = 0;        // CurrentTextHeight at the line
        float drawHeightIn = 0;
    };
    std::vector<std::string> DxfLines;
    std::vector<CapturedText> DxfTexts;

    // 1 after a NewDrawing changed settings().DrawingSizeText.
    int DrawingSizeChanged = 0;

    // Count of node markers hidden by the canvas editing (it keeps their centres);
    // every NewDrawing forgets them.
    int SavedNodeCount = 0;

    // Picture files read (fill patterns and logos, read again for every page), by
    // file-system path: the same file, of the same size and change time, is not read
    // again.
    static constexpr size_t ReadPicturesMax = 64;
    std::map<std::string, ReadPicture> ReadPictures;

    // The text door of the page being built (its build owns it), and the door that
    // serves outside a build; what the last page build's check found.
    TextDoor* Door = nullptr;
    std::unique_ptr<TextDoor> StandingDoor;
    PageFindings PageCheck;

    // Progress window steps and the text last shown on it.
    int ProgressTotal = 0;
    int ProgressDone = 0;
    std::string ProgressText;
    int ProgressPlusCount = 0;
};

PlotState& plotstate();
// Program-start values (tests).
void resetPlotState();

// Canvas units of a distance in inches under a divisor (600 * d / divisor).
// A divisor of 0 is refused with error 11 (division by zero).
float unitsH(float inches);
float unitsV(float inches);
// Nearest whole canvas unit, halves to the even neighbour.
int toUnit(float value);

} // namespace corvalis
