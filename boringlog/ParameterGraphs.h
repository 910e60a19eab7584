#pragma once
// Graph scales of the sample and general parameters, and the drawing steps that the
// sample-parameter and general-parameter graphs share.
//
// A scale text is "min,max,interval" with an optional ",N" (points not joined), or
// "LOG,low,high" (decade exponents). An empty text means "0,1,1"; a zero interval on a
// linear scale makes the scale 0, 1, 1.
#include <array>
#include <string>
#include <vector>

namespace corvalis {

inline constexpr float LogScaleMark = -999;   // the minimum of a logarithmic scale

struct GraphScale {
    float min = 0;       // LogScaleMark on a logarithmic scale
    float max = 1;       // logarithmic: exponent of the lowest decade
    float interval = 1;  // logarithmic: exponent of the highest decade
    int noLine = 0;      // 1: the points are not joined
};

// The scale of one scale text.
GraphScale parseGraphScale(const std::string& scaleText);

// Parsed scales of the parameter definitions, refreshed before every graph is drawn;
// elements 1..16 (sample parameters) and 1..20 (general parameters).
struct ParameterScaleState {
    std::array<float, 17> SampleScaleMin{};
    std::array<float, 17> SampleScaleMax{};
    std::array<float, 17> SampleScaleInterval{};
    std::array<int, 17> SampleScaleNoLine{};
    std::array<std::string, 17> SampleGraphHeadings{};

    std::array<float, 21> GenScaleMin{};
    std::array<float, 21> GenScaleMax{};
    std::array<float, 21> GenScaleInterval{};
    std::array<int, 21> GenScaleNoLine{};
    std::array<std::string, 21> GenGraphHeadings{};

    // The parameters of the "MPG" column being drawn, 1..3 (0 = none).
    std::array<int, 4> MultiGraphParams{};
};

ParameterScaleState& parscales();
void resetParameterScales();

// Fill the scale tables from SampleParSetup (1..16) and GenParSetup (1..20).
void getsparscales();
void getgparscales();

// The steps below work from the current origin, in inches with y upward.
namespace pargraph {

// A value text: "v", "v,x" (v begins a new line) or "v,lo,hi" (v with a range bar).
struct ValueText {
    enum Kind { Plain, NewLine, Range } kind = Plain;
    float v = 0;
    float lo = 0;
    float hi = 0;
};
ValueText parseValueText(const std::string& text);

// v clamped to the stretch between 0 and range; clamped tells whether it moved.
float clampToRange(float v, float range, bool& clamped);

// Horizontal divisor that maps range value units onto length inches; 0 when the axis
// has no extent (range 0 or no length), in which case every value sits at its start.
float axisDivisor(float range, float length);
// Inches of a value distance under a divisor from axisDivisor.
float inches(float value, float divisor);

// A linear axis along y = 0 from firstTick, length inches long, with a grid line of
// type 5 below each tick down the data area (y = -0.1 and PageDrawDepth deep).
struct LinearAxis {
    float firstTick = 0.05f;
    float length = 0;
    GraphScale scale;
    bool alignEnds = true;          // first label left-aligned, last right-aligned
    bool omitFiveTickLabels = false;
    std::string gridGroup;          // group of the grid lines
    std::string afterGridGroup;     // group from the first grid line on
};
void drawLinearAxis(const LinearAxis& axis);

// A logarithmic axis over the decades low..high across width - 0.1 inches from 0.05,
// grid lines in the current group. Returns the decade width in inches.
float drawLogAxis(float width, float low, float high);
// x (inches from the data origin) of a value on that axis; clamped tells whether the
// value lay outside 10^low..10^high.
float logX(double value, float low, float high, float decadeWidth, bool& clamped);

// Number of ticks of a linear scale: Int(range / interval) + 1 (16-bit, error 6).
int tickCount(const GraphScale& scale);

// A range bar at data height y (depth units, vertical divisor VertScale) from lo to hi
// in the current horizontal units, with an end tick 0.1 in tall at each end.
void rangeBar(float lo, float hi, float y);

// The heading, heading borders and data frame of a parameter text column, from the
// heading fields of a parameter definition (lines 1-3, rotate heading). The data
// origin ends at the frame's top-left corner, with the vertical divisor VertScale.
void textColumnFrame(const std::string& line1, const std::string& line2, const std::string& line3,
                     bool rotateHeading, float width);

// The heading borders of a column: (width, 0) up to (width, 1.2) and back to (0, 0).
void headingBorders(float width);

// Origin and current point := origin + (x, y) inches, both divisors at 1.
void moveOrigin(float x, float y);

// Parameter number of a column: GraphParIndex at page build; in a redraw of report
// part n the number after prefix in its keyword (0 read as 1), which also becomes
// GraphParIndex. A keyword without the prefix leaves GraphParIndex as it is.
int parameterOfPart(int part, const char* prefix);

// y of a depth in the data area (origin at the data top, vertical divisor VertScale).
float dataY(float depth);

// A parameter value text at a depth (the text lives in the document).
struct DepthText {
    float depth;
    const std::string* text;
};

// Points of value texts on a linear data axis from the current origin: values are
// taken relative to min and clamped to 0..range; a plain value is joined to the one
// before unless it begins a line (or noLine), then marked; a range value gets its
// marker and bar. Empty texts are passed over.
struct LinearPlot {
    float min = 0;
    float range = 0;
    float divisor = 0;                          // from axisDivisor
    bool noLine = false;
    void (*plainMarker)(bool clamped) = nullptr;
    void (*rangeMarker)() = nullptr;
    int lineType = 0;                           // restored after each plain marker; 0 none
};
void plotValueTexts(const std::vector<DepthText>& values, const LinearPlot& plot);

// Points on a logarithmic data axis (scale from a "LOG" scale text): the first number
// of each text, joined unless noLine, with a marker of radius 0.02 (filled when the
// value was clamped).
void plotLogValues(const std::vector<DepthText>& values, const GraphScale& scale, float decadeWidth);

// The data frame from (0, -0.1): width wide, PageDrawDepth deep; its top-left corner
// becomes the origin.
void dataFrame(float width);

// Pen for the start of a column: divisors 1, line width 1, colour 0.
void startPen();
// Pen to (x, 0.1) of the data origin with divisors 1, text angle 0, names cleared.
void endColumn(float x);

// Ends a column: tags every object drawn since it began with its report part (also
// when the column ends on an error), so that a redraw of one part leaves the others.
// After an error it also clears the names and puts divisors, line type, colour and
// text angle back, so the next column is not drawn under them.
class ColumnScope {
public:
    ColumnScope(const char* objName, int part);
    ~ColumnScope();
    ColumnScope(const ColumnScope&) = delete;
    ColumnScope& operator=(const ColumnScope&) = delete;
    void finish() { finished_ = true; }

private:
    std::string objName_;
    int row_ = 0;
    int firstId_ = 0;
    bool finished_ = false;
};

// Page build (part 0): the current point becomes the origin and is saved at
// ColumnIndex. Redraw (part n): this part's objects are deleted and the origin saved
// for part n comes back.
void beginColumn(const char* objName, int part);

} // namespace pargraph

} // namespace corvalis
