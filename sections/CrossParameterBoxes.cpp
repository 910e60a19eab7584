#include "sections/CrossParameterBoxes.h"

#include "document/CompanionFiles.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "base/Ui.h"
#include "sections/SectionLabels.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace corvalis {

namespace {

using sections::go;
using sections::line;
using sections::Pt;
using sections::text;

constexpr long White = 16777215;
constexpr int SampleParameters = 16;
constexpr int GeneralParameters = 20;
constexpr int SampleDefLines = 13;
constexpr int GeneralDefLines = 12;
constexpr float MinimumBoxRoom = 0.08f;  // inches: narrower boxes are not drawn

float number(const std::string& s) { return static_cast<float>(Val(s)); }

struct Entry {
    float depth = 0;
    std::string value;
};

// What one boring file holds for the parameter boxes.
struct BoringParameters {
    std::vector<std::array<std::string, SampleParameters + 1>> sampleValues;  // per sample
    std::vector<float> sampleDepths;
    std::vector<std::array<std::string, GeneralParameters + 1>> generalValues; // per row
    std::vector<float> generalDepths;
    std::array<std::array<std::string, SampleDefLines + 1>, SampleParameters + 1> sampleDefs;
    std::array<std::array<std::string, GeneralDefLines + 1>, GeneralParameters + 1> generalDefs;
};

// Reads the sections of a 2002 boring file up to the parameter definitions. Nothing
// when the first line is not of that layout.
std::optional<BoringParameters> readBoringParameters(const std::string& path)
{
    LineReader in(resolvePath(path));
    if (!in.isOpen())
        raiseError(ErrFileNotFound, path);
    if (in.next().compare(0, 5, "v2002") != 0)
        return std::nullopt;
    BoringParameters p;
    skipLines(in, 1 + 1 + 60 + 11);                                   // name, map, information, scale
    skipLines(in, 4L * readCount(in, BoringTables::ReportPartCapacity)); // report parts
    skipLines(in, 1);                                                    // page layout
    const int samples = readCount(in, BoringTables::SampleCapacity);
    for (int i = 0; i < samples; ++i) {
        const float top = number(in.next());
        const float bottom = number(in.next());
        skipLines(in, 3);
        std::array<std::string, SampleParameters + 1> values{};
        for (int k = 1; k <= SampleParameters; ++k)
            values[static_cast<size_t>(k)] = in.next();
        p.sampleDepths.push_back((top + bottom) / 2);
        p.sampleValues.push_back(values);
    }
    skipLines(in, 8L * readCount(in, BoringTables::LithCapacity));
    const int rows = readCount(in, BoringTables::GenParCapacity);
    for (int i = 0; i < rows; ++i) {
        p.generalDepths.push_back(number(in.next()));
        std::array<std::string, GeneralParameters + 1> values{};
        for (int k = 1; k <= GeneralParameters; ++k)
            values[static_cast<size_t>(k)] = in.next();
        p.generalValues.push_back(values);
    }
    for (int n = 1; n <= SampleParameters; ++n)
        for (int f = 1; f <= SampleDefLines; ++f)
            p.sampleDefs[static_cast<size_t>(n)][static_cast<size_t>(f)] = in.next();
    for (int n = 1; n <= GeneralParameters; ++n)
        for (int f = 1; f <= GeneralDefLines; ++f)
            p.generalDefs[static_cast<size_t>(n)][static_cast<size_t>(f)] = in.next();
    return p;
}

bool isSampleKind(int kind) { return kind == 3 || kind == 4; }
bool isGraphKind(int kind) { return kind == 2 || kind == 4; }

// The value list of a box; a parameter number outside its table gives none.
std::vector<Entry> valueList(const BoringParameters& p, int kind, int n)
{
    std::vector<Entry> out;
    if (isSampleKind(kind)) {
        if (n < 1 || n > SampleParameters)
            return out;
        for (size_t i = 0; i < p.sampleValues.size(); ++i)
            out.push_back({p.sampleDepths[i], p.sampleValues[i][static_cast<size_t>(n)]});
    } else {
        if (n < 1 || n > GeneralParameters)
            return out;
        for (size_t i = 0; i < p.generalValues.size(); ++i)
            out.push_back({p.generalDepths[i], p.generalValues[i][static_cast<size_t>(n)]});
    }
    return out;
}

// Definition field of the box's parameter ("" outside the table).
std::string definition(const BoringParameters& p, int kind, int n, int field)
{
    if (isSampleKind(kind))
        return n >= 1 && n <= SampleParameters ? p.sampleDefs[static_cast<size_t>(n)][static_cast<size_t>(field)] : "";
    return n >= 1 && n <= GeneralParameters ? p.generalDefs[static_cast<size_t>(n)][static_cast<size_t>(field)] : "";
}

struct Point {
    float depth;
    float value;
};

// Points of a general parameter's data file: depth in the first field, the value in
// field `field` after it. nullopt (after its message) when the file is missing.
std::optional<std::vector<Point>> readDataFile(const std::string& path, int field, int headerLines)
{
    if (!fileexists(path)) {
        ui::msgbox("Parameter File Not Found: " + path);
        return std::nullopt;
    }
    LineReader in(resolvePath(path));
    std::vector<Point> points;
    std::string line;
    for (int i = 0; i < headerLines && in.readLine(line); ++i) {
    }
    char delimiter = 0;
    while (in.readLine(line)) {
        if (delimiter == 0)
            delimiter = line.find(',') != std::string::npos ? ',' : ' ';
        const std::string fields = LTrim(line) + delimiter;
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t cut = fields.find(delimiter); cut != std::string::npos; cut = fields.find(delimiter, start)) {
            parts.push_back(Trim(fields.substr(start, cut - start)));
            start = cut + 1;
        }
        if (field < 1 || static_cast<size_t>(field) >= parts.size() || parts[static_cast<size_t>(field)].empty())
            continue;
        points.push_back({number(parts[0]), number(parts[static_cast<size_t>(field)])});
    }
    return points;
}

struct BoxPlace {
    Pt ground;       // the column's centre line at the ground surface
    float vf = 1;    // elevation units per inch
    float w = 0;     // bore width, inches
    float shift = 0; // box 2: the room of box 1 further left
    float scale = 1; // below 1 where the room beside the column is short
    std::string owner; // the boring's name
};

Pt atDepth(const BoxPlace& place, float x, float depth)
{
    return place.ground.off(x, -sections::divide(depth, place.vf));
}

float valueBoxWidth(const std::vector<Entry>& values)
{
    size_t longest = 2;
    for (const Entry& e : values)
        longest = std::max(longest, e.value.size());
    return 0.0375f * static_cast<float>(longest) + 0.05f;
}

void drawValueBoxes(const BoxPlace& place, const std::vector<Entry>& values)
{
    const float bw = valueBoxWidth(values) * place.scale;
    const float centre = -(place.w / 2 + 0.05f + bw / 2 + place.shift);
    AP(6 * place.scale);
    AC();
    for (const Entry& e : values) {
        if (e.value.empty())
            continue;
        const Pt c = atDepth(place, centre, e.depth);
        go(c.off(-bw / 2, 0.06f));
        boxpfc(bw, -0.12f, White);
        text(c.off(0, 0.005f), e.value);
    }
}

void drawGraphBox(const BoxPlace& place, float g, const std::string& heading, float minimum, float maximum,
                  const std::vector<Point>& points, bool circles)
{
    const float left = -(place.w / 2 + 0.05f + g + place.shift);
    const Pt topLeft = place.ground.off(left, 0);
    const float bottom = logpage().BoringBottomDepth;
    const float height = sections::divide(bottom, place.vf);
    go(topLeft);
    boxpfc(g, -height, White);
    int dashed = 5;
    LT(dashed);
    sections::line(topLeft.off(g / 2, 0), topLeft.off(g / 2, -height));
    int solid = 1;
    LT(solid);

    // The heading and the scale's ends are labels of the page's placement: they move
    // up clear of each other and of the borings' names.
    AP(6);
    AC();
    int labelFirst = sections::nextObject();
    text(topLeft.off(g / 2, 0.2f), heading);
    sections::addsectionlabel(labelFirst, LabelMoves::Up, sections::BoxLabels, place.owner);
    line(topLeft, topLeft.off(0, 0.04f));
    AL();
    go(topLeft.off(0, 0.08f));
    labelFirst = sections::nextObject();
    AN(minimum);
    sections::addsectionlabel(labelFirst, LabelMoves::Up, sections::BoxLabels, place.owner);
    const Pt topRight = topLeft.off(g, 0);
    line(topRight, topRight.off(0, 0.04f));
    AR();
    go(topRight.off(0, 0.08f));
    labelFirst = sections::nextObject();
    AN(maximum);
    sections::addsectionlabel(labelFirst, LabelMoves::Up, sections::BoxLabels, place.owner);

    // A scale without a range places no points.
    const float range = maximum - minimum;
    if (range == 0)
        return;
    bool first = true;
    for (const Point& p : points) {
        const float x = std::clamp(p.value - minimum, std::min(0.0f, range), std::max(0.0f, range)) * g / range;
        const Pt at = atDepth(place, left + x, p.depth);
        if (first)
            go(at);
        else
            LRTO((at.x - plotstate().CurX) / 600.0f, -(at.y - plotstate().CurY) / 600.0f);
        first = false;
        if (circles)
            C(0.01f);
    }
}

// One box of one boring.
void drawBox(int box, const BoringParameters& p, const BoxPlace& place)
{
    const SectionState& s = sectionstate();
    const int kind = s.CrossParamTypes[static_cast<size_t>(box)];
    const int n = s.CrossParamNumbers[static_cast<size_t>(box)];
    const std::vector<Entry> values = valueList(p, kind, n);
    const bool anyValue = std::any_of(values.begin(), values.end(), [](const Entry& e) { return !e.value.empty(); });
    const std::string dataFile = kind == 2 ? definition(p, kind, n, ParDefField::DataFile) : std::string();
    if (!anyValue && dataFile.empty())
        return;
    if (!isGraphKind(kind)) {
        drawValueBoxes(place, values);
        return;
    }

    const std::string scale = definition(p, kind, n, ParDefField::GraphScale);
    float minimum = 0;
    float maximum = 100;
    if (const size_t comma = scale.find(','); comma != std::string::npos) {
        minimum = number(scale.substr(0, comma));
        maximum = number(scale.substr(comma + 1));
    }
    const std::string heading = definition(p, kind, n, ParDefField::Heading1);
    std::vector<Point> points;
    bool circles = true;
    if (!dataFile.empty()) {
        circles = false;
        const std::string fieldText = definition(p, kind, n, ParDefField::FieldAndHeader);
        const size_t comma = fieldText.find(',');
        const int field = ValInt(comma == std::string::npos ? fieldText : fieldText.substr(0, comma));
        const int header = comma == std::string::npos ? 0 : ValInt(fieldText.substr(comma + 1));
        if (auto read = readDataFile(companionFile(dataFile), field, header))
            points = *read;
    } else {
        for (const Entry& e : values)
            if (!e.value.empty())
                points.push_back({e.depth, number(e.value)});
    }
    drawGraphBox(place, s.CrossParamWidths[static_cast<size_t>(box)] * place.scale, heading, minimum, maximum, points,
                 circles);
}

// Width of a box of this boring, inches (0 when it draws nothing).
float boxWidth(int box, const BoringParameters& p)
{
    const SectionState& s = sectionstate();
    const int kind = s.CrossParamTypes[static_cast<size_t>(box)];
    if (isGraphKind(kind))
        return s.CrossParamWidths[static_cast<size_t>(box)];
    return kind == 0 ? 0.0f : valueBoxWidth(valueList(p, kind, s.CrossParamNumbers[static_cast<size_t>(box)]));
}

} // namespace

void drawcrossparams()
{
    columns::guarded("drawcrossparams", [] {
        const SectionState& s = sectionstate();
        const Settings& set = settings();
        sections::BlockNames names("crossborings", "", false);
        const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
        const float topElevation = number(sectiondocs().CrossScales[5]);
        Z(set.MarginX + 1.3f, plotstate().PageHeight - 1.2f + set.MarginY);
        const float plotLeft = plotstate().OriginX;
        // A file that cannot give parameters is reported once and skipped; the
        // borings after it keep their boxes. Missing files are told in one message.
        std::set<std::string> reported;
        std::vector<std::string> missing;
        auto skip = [&](const std::string& message, const std::string& path) {
            if (reported.insert(path).second)
                ui::msgbox(message + path);
            incseg();
        };
        for (int b = 1; b <= count; ++b) {
            const std::string path = companionBoring(s.SectionBorFiles[b]);
            if (!fileexists(path)) {
                if (reported.insert(path).second)
                    missing.push_back(path);
                incseg();
                continue;
            }
            const std::optional<BoringParameters> p = readBoringParameters(path);
            if (!p) {
                skip("In order to show parameters, this boring file must be updated to version 2002: ", path);
                continue;
            }
            logpage().BoringBottomDepth =
                number(sectiondocs().CrossBorTable[static_cast<size_t>(b)][CrossField::BoreholeBottom]);

            Z(set.MarginX + 1.3f, plotstate().PageHeight - 1.2f + set.MarginY);
            SV(s.CrossVertFactor);
            SH(s.CrossHorzFactor);
            S(s.CrossDistances[b], -(topElevation - s.SectionTopElevations[b] + s.SectionStickUps[b]));
            SH(1);
            SV(1);
            BoxPlace place{sections::here(), s.CrossVertFactor, logpage().SymbolWidth, 0, 1, {}};
            place.owner = sectiondocs().CrossBorTable[static_cast<size_t>(b)][CrossField::BoringName];
            // The boxes fill the room between this column and the one before it (the
            // plot box's left side for the first); where it is short they shrink.
            const bool second = s.CrossParamNumbers[2] >= 1;
            const float needed = second ? s.CrossParamWidths[1] + 0.05f + boxWidth(2, *p) : boxWidth(1, *p);
            const float boxRight = (s.SectionColumnLeft[b] - plotLeft) / 600.0f - 0.05f;
            const float roomLeft = b > 1 ? (s.SectionColumnRight[b - 1] - plotLeft) / 600.0f + 0.1f : 0.0f;
            const float room = boxRight - roomLeft;
            if (needed > 0 && room < needed)
                place.scale = std::max(room, 0.0f) / needed;
            if (needed * place.scale < MinimumBoxRoom) {
                incseg();
                continue;
            }
            drawBox(1, *p, place);
            if (second) {
                place.shift = (s.CrossParamWidths[1] + 0.05f) * place.scale;
                drawBox(2, *p, place);
            }
            incseg();
        }
        if (!missing.empty())
            ui::msgbox(notFoundMessage("Boring File", missing));
    });
}

} // namespace corvalis
