#include "sections/CrossBorings.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "sections/ColumnOwnership.h"
#include "sections/BoringNames.h"
#include "sections/CrossFrame.h"
#include "sections/NodeMarkers.h"
#include "sections/SectionBounds.h"
#include "sections/SectionLabels.h"
#include "sections/SectionNote.h"
#include "gis/document/DepthUnits.h"
#include "boringlog/TextNotPrinted.h"
#include "base/TextHelpers.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <algorithm>
#include <limits>
#include <cmath>

namespace corvalis {

namespace {

constexpr double Pi = 3.1415926536;
constexpr long White = 16777215;
constexpr float Upi = 600.0f;  // canvas units per inch

float number(const std::string& text) { return static_cast<float>(Val(text)); }

using sections::Pt;
using sections::go;
using sections::here;
using sections::line;
using sections::text;
using sections::addsectionlabel;

// Bottom depth and pattern name of one "depth, fill pattern" entry.
float entryDepth(const std::string& entry)
{
    const size_t comma = entry.find(',');
    return number(comma == std::string::npos ? entry : entry.substr(0, comma));
}
std::string entryPattern(const std::string& entry)
{
    const size_t comma = entry.find(',');
    return comma == std::string::npos ? std::string("F0") : LTrim(entry.substr(comma + 1));
}
// Label of a layer: its pattern name, or the part after the name's first comma.
std::string layerLabel(const std::string& pattern)
{
    const size_t comma = pattern.find(',');
    return comma == std::string::npos ? pattern : pattern.substr(comma + 1);
}

int layerCount(int b)
{
    return std::clamp<int>(sectiondocs().CrossLayerCounts[static_cast<size_t>(b)], 0, SectionState::MaxLayers);
}

struct Screen {
    bool present = false;
    float top = 0;
    float bottom = 0;
};

Screen parseScreen(const std::string& slot)
{
    Screen s;
    const size_t comma = slot.find(',');
    if (comma == std::string::npos)
        return s;
    s.present = true;
    s.top = number(slot.substr(0, comma));
    s.bottom = number(LTrim(slot.substr(comma + 1)));
    return s;
}

// The column's geometry: top of casing T, axis direction u, half-width vector v (both
// per inch along the axis / across it) and the inches per depth unit along the axis.
struct Column {
    Pt top;
    float ux = 0, uy = -1;   // axis direction, inches (y upward)
    float vx = 0, vy = 0;    // half width, inches
    float perDepth = 0;      // inches per depth unit along the axis
    bool inclined = false;
    // Point at depth d (depth units from the top of casing) along the axis, shifted by
    // `side` half-widths (+1 right side, -1 left side, 0 axis).
    Pt at(float depth, float side) const { return atLength(depth * perDepth, side); }
    // The same for a length in inches along the axis.
    Pt atLength(float l, float side) const { return top.off(l * ux + side * vx, l * uy + side * vy); }
};

// Boring b's column as it stands on the page: from its top of casing (where the plot
// commands leave the origin, divisors 1), upright or along its apparent incline.
Column columnOf(int b)
{
    const SectionState& s = sectionstate();
    const Settings& set = settings();
    Z(set.MarginX + 1.3f, plotstate().PageHeight - 1.2f + set.MarginY);
    SV(s.CrossVertFactor);
    SH(s.CrossHorzFactor);
    const auto& row = sectiondocs().CrossBorTable[static_cast<size_t>(b)];
    const float top = number(row[CrossField::SurfaceElevation]) + number(row[CrossField::StickUp]);
    S(s.CrossDistances[b], -(s.CrossTopElevation - top));
    SH(1);
    SV(1);
    Column col;
    col.top = here();
    col.inclined = (s.CrossAzimuths[b] != 0 || CInt(s.CrossInclines[b]) != 0) && s.CrossFillInside == 0;
    const float w = s.CrossBoreWidth;
    col.perDepth = sections::divide(col.inclined ? s.CrossDepthFactors[b] : 1.0f, s.CrossVertFactor);
    if (col.inclined) {
        const double a = double(s.CrossApparentInclines[b]) * Pi / 180.0;
        col.ux = static_cast<float>(std::sin(a));
        col.uy = static_cast<float>(-std::cos(a));
        col.vx = static_cast<float>(std::cos(a)) * w / 2;
        col.vy = static_cast<float>(std::sin(a)) * w / 2;
    } else {
        col.vx = w / 2;
    }
    return col;
}

// What the column covers from its top to `depth` (canvas units).
QRectF extentOf(const Column& col, float depth)
{
    const Pt first = col.at(0, -1);
    float left = first.x, right = first.x, top = first.y, bottom = first.y;
    for (const Pt& c : {col.at(0, 1), col.at(depth, -1), col.at(depth, 1)}) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The depth below the top of casing of boring b's borehole bottom.
float boreDepthOf(int b)
{
    const auto& row = sectiondocs().CrossBorTable[static_cast<size_t>(b)];
    return number(row[CrossField::StickUp]) + number(row[CrossField::BoreholeBottom]);
}

void drawDirectionMarker(const Pt& c, float azimuth, float length)
{
    const float offsets[][2] = {{0, 0.1f}, {0.1f, 0}, {0, -0.1f}, {-0.1f, 0}};
    for (const auto& o : offsets) {
        go(c.off(o[0], o[1]));
        EF(0.01f);
    }
    go(c);
    EF(0.012f);
    // No boring has a layer below its surface: the marker keeps its dots only.
    if (length != 0.0f)
        LA(azimuth, length);
}

// The label of boring b: its boring name or its well name, as its row asks.
std::string labelText(int b)
{
    const auto& row = sectiondocs().CrossBorTable[static_cast<size_t>(b)];
    return UCase(row[CrossField::LabelKind].substr(0, 1)) == "B" ? row[CrossField::BoringName] : row[CrossField::WellName];
}

void drawBoring(int b, float longestLayer, float nameRoom, const std::vector<std::string>& otherNames)
{
    SectionState& s = sectionstate();
    LogPageState& lp = logpage();
    const auto& row = sectiondocs().CrossBorTable[static_cast<size_t>(b)];

    // Per-boring values.
    const int layers = layerCount(b);
    s.SectionLayerCounts[b] = static_cast<int16_t>(layers);
    for (int k = 1; k <= layers; ++k) {
        const std::string& entry = sectiondocs().CrossLayerTable[static_cast<size_t>(b)][static_cast<size_t>(k)];
        layerDepth(k, b) = entryDepth(entry);
        layerPattern(k, b) = entryPattern(entry);
    }
    const float stick = number(row[CrossField::StickUp]);
    s.SectionStickUps[b] = stick;
    s.SectionTopElevations[b] = number(row[CrossField::SurfaceElevation]) + stick;
    s.SectionLabelText = labelText(b);
    lp.BoringBottomDepth = number(row[CrossField::BoreholeBottom]);
    const float bottom = lp.BoringBottomDepth;
    float casing = number(row[CrossField::CasingBottom]);
    if (casing == 0)
        casing = bottom;
    const bool inclined = s.CrossAzimuths[b] != 0 || CInt(s.CrossInclines[b]) != 0;
    const float vf = s.CrossVertFactor;

    // Top of casing.
    const Column col = columnOf(b);
    const Pt t = col.top;
    AC();
    const std::string& second = s.CrossSecondLabels[b];

    // Labels and direction marker: the name and its second label as one block of lines
    // at one size, for the page's placement, the marker moving with it. A name too long
    // for the room between its neighbours is made smaller, wrapped or cut (and the note
    // says so); its second label goes with it.
    const int labelFirst = sections::nextObject();
    const std::string owner = s.SectionLabelText;
    const sections::NameBlock block = sections::nameblock(owner, second, s.CrossLabelFontSize, nameRoom, otherNames,
                                                                s.SectionBorFiles[b]);
    const std::vector<std::string> lines = block.lines();
    const float nh = block.points / 72.0f;
    const float count = static_cast<float>(lines.size());
    if (block.name.cut)
        sections::notecutname(owner, block.name);
    AP(block.points);
    if (s.SectionLabelAtBottom[b] == 0) {
        // The last line just over the top of casing, the others over it.
        const Pt a = t.off(s.CrossLabelOffsetX[b], s.CrossLabelOffsetY[b]);
        for (size_t i = 0; i < lines.size(); ++i)
            text(a.off(0, (count - static_cast<float>(i)) * nh), lines[i]);
        if (inclined) {
            const float length = longestLayer == 0 ? 0.0f : 0.175f * bottom / longestLayer;
            drawDirectionMarker(a.off(0, count * nh + 0.25f), s.CrossAzimuths[b], length);
        }
    } else {
        // The first line just under the borehole's bottom, the others under it.
        const Pt base = t.off(0, -sections::divide(stick + bottom, vf));
        const Pt a = base.off(s.CrossLabelOffsetX[b], s.CrossLabelOffsetY[b] - nh);
        for (size_t i = 0; i < lines.size(); ++i)
            text(a.off(0, -static_cast<float>(i) * nh), lines[i]);
    }
    const size_t nameLabel = s.SectionLabels.size();
    addsectionlabel(labelFirst, s.SectionLabelAtBottom[b] == 0 ? LabelMoves::Up : LabelMoves::Down, sections::BoringNames,
                    owner);

    // The column. The inside-borehole mode draws an upright column, so its layers,
    // nodes and screens stand upright too.
    go(t);
    const float w = s.CrossBoreWidth;
    lp.SymbolWidth = w;
    const float boreDepth = stick + bottom;
    const float casingDepth = stick + casing;

    if (s.CrossFillInside == 1) {
        go(t.off(-w / 2, 0));
        RE(w, -stick * col.perDepth);
    } else if (!col.inclined) {
        go(t.off(-w / 2, 0));
        boxpfc(w, -boreDepth * col.perDepth, White);
        go(t.off(-w / 2, 0));
        RE(w, -casingDepth * col.perDepth);
        line(col.at(casingDepth, 0), col.at(boreDepth, 0));
        line(col.at(boreDepth, -1), col.at(boreDepth, 1));
    } else {
        const Pt c1 = col.at(0, 1), c2 = col.at(0, -1), c3 = col.at(boreDepth, -1), c4 = col.at(boreDepth, 1);
        go(c1);
        for (const Pt& p : {c2, c3, c4}) {
            const Pt from = here();
            PRTO((p.x - from.x) / Upi, -(p.y - from.y) / Upi);
        }
        PFC(White);
        line(c1, c2);
        line(c2, c3);
        line(c3, c4);
        line(c4, c1);
        line(col.at(casingDepth, -1), col.at(casingDepth, 1));
        line(col.at(casingDepth, 0), col.at(boreDepth, 0));
        line(col.at(boreDepth, -1), col.at(boreDepth, 1));
    }

    // The column's extent, for the parameter boxes beside it.
    const QRectF extent = extentOf(col, boreDepth);
    s.SectionColumnLeft[b] = static_cast<float>(extent.left());
    s.SectionColumnRight[b] = static_cast<float>(extent.right());
    s.SectionColumnTop[b] = static_cast<float>(extent.top());
    s.SectionColumnBottom[b] = static_cast<float>(extent.bottom());
    // A name moved away is joined to its column.
    if (nameLabel < s.SectionLabels.size()) {
        s.SectionLabels[nameLabel].boring = b;
        s.SectionLabels[nameLabel].leadTo = QRectF(QPointF(s.SectionColumnLeft[b], s.SectionColumnTop[b]),
                                                   QPointF(s.SectionColumnRight[b], s.SectionColumnBottom[b]));
    }

    // Ground point on the column's right side.
    const Pt g = col.at(stick, 1);
    line(g, g.off(0.05f, 0));
    s.SectionWaterPointX[b] = g.x;
    s.SectionWaterPointY[b] = g.y;
    go(g.off(-w / 2, 0));
    addnodemarker();

    // Layer contacts, labels and (inside-borehole mode) layer boxes.
    AP(6);
    AL();
    for (int k = 1; k <= layers; ++k) {
        const float depth = layerDepth(k, b);
        const float thickness = depth - layerDepth(k - 1, b);
        if (depth <= 0)
            continue;
        const float middleDepth = stick + depth - thickness / 2;
        if (s.SectionFillLayers == 0) {
            const int first = sections::nextObject();
            text(col.at(middleDepth, 1).off(0.05f, 0), layerLabel(layerPattern(k, b)));
            // A label moved away is joined to its layer, across the column.
            const Pt left = col.at(middleDepth, -1), right = col.at(middleDepth, 1);
            addsectionlabel(first, LabelMoves::Near, sections::LayerLabels, owner,
                            sections::besideColumn(t.y, col.at(boreDepth, 1).y, col.at(middleDepth, 0).x),
                            QRectF(QPointF(left.x, left.y), QPointF(right.x, right.y)).normalized());
        }
        const Pt contact = col.at(stick + depth, 1);
        // A layer without a pattern name (an interval not logged) is not filled.
        if (s.CrossFillInside == 1 && !layerPattern(k, b).empty()) {
            FPF(layerPattern(k, b));
            go(contact);
            boxpf(-w, thickness * col.perDepth);
        }
        if (s.SectionFillLayers == 0 && depth < bottom)
            line(contact, contact.off(0.05f, 0));
        go(contact.off(-w / 2, 0));
        addnodemarker();
    }

    // Well screens, depths below the ground.
    go(g);
    FPF("well_screen");
    for (int f = CrossField::Screen1; f <= CrossField::Screen3; ++f) {
        const Screen sc = parseScreen(row[static_cast<size_t>(f)]);
        if (!sc.present)
            continue;
        const float span = sc.bottom - sc.top;
        if (s.CrossFillInside == 1) {
            go(col.at(stick + sc.top, 1).off(-0.125f, 0));
            boxpfc(0.05f, -span * col.perDepth, White);
        } else if (!col.inclined) {
            go(col.at(stick + sc.top, -1));
            boxpf(w, -span * col.perDepth);
        } else {
            line(col.at(stick + sc.bottom, 1), col.at(stick + sc.bottom, -1));
            const float lt = sc.top * col.perDepth;
            const float ls = span * col.perDepth;
            const int n = sections::stepCount(ls / 0.05f) + 1;
            const float ground = stick * col.perDepth;
            for (int i = 0; i < n; ++i) {
                const float along = ground + lt + 0.05f * static_cast<float>(i);
                line(col.atLength(along, 1), col.atLength(along, -1));
            }
        }
    }

    // Water-level point: on the left side of an upright column, the right side of an
    // inclined one, water depth below the top of casing.
    const float water = s.SectionWaterDepths[b];
    if (water > 0) {
        const Pt p = col.inclined ? col.at(water, 1) : col.at(water, 1).off(-w, 0);
        s.SectionWaterPointX[b] = p.x;
        s.SectionWaterPointY[b] = p.y;
    }
}

// The room (inches) each boring's name has across the page, among the columns as they
// will stand (by the one rule of which stand at one spot). Boring b at b.
std::vector<float> nameRooms(int count)
{
    const SectionArea area = crossplotarea();
    std::vector<QRectF> columns(static_cast<size_t>(count) + 1);
    for (int b = 1; b <= count; ++b)
        // A boring left out of the drawing has no column to keep a name from.
        if (sections::drawnboring(b))
            columns[static_cast<size_t>(b)] = extentOf(columnOf(b), boreDepthOf(b));
    return sections::nameRooms(columns, static_cast<float>(area.left), static_cast<float>(area.right));
}

// The borings left out because nothing was read from their boring files, named once.
void noteNothingRead(int count)
{
    const SectionState& s = sectionstate();
    std::string names;
    for (int b = 1; b <= count; ++b) {
        if (s.CrossLeftOut[b] != SectionState::NothingRead)
            continue;
        const std::string& file = s.SectionBorFiles[b];
        names += (names.empty() ? "" : ", ") + ("boring " + IntText(b)) + (Trim(file).empty() ? "" : " (" + file + ")");
    }
    if (!names.empty())
        sections::addnote("These borings are not drawn: nothing has been read from their boring files (no name, "
                          "elevation, depths or layers): " + names + ". Choose each with \"Browse for Boring File\" "
                          "in Cross Section Boring Info to draw it.");
}

// The borings deeper than the section's elevation scale reaches: their columns are cut
// at the frame, and the note says so, each with the depth it goes to.
void noteDeeperThanScale(int count)
{
    const SectionState& s = sectionstate();
    const SectionArea area = crossplotarea();
    std::string unit;
    switch (gis::unitOfScale(sectiondocs().CrossScales[8])) {
    case gis::DepthUnit::Metres: unit = " m"; break;
    case gis::DepthUnit::Feet: unit = " ft"; break;
    default: break;
    }
    std::vector<std::string> deep;
    for (int b = 1; b <= count; ++b) {
        if (!sections::drawnboring(b) || s.SectionColumnBottom[b] <= area.bottom + 1)
            continue;
        const std::string& name = labelText(b);
        const float bottom = number(sectiondocs().CrossBorTable[static_cast<size_t>(b)][CrossField::BoreholeBottom]);
        deep.push_back((Trim(name).empty() ? "boring " + IntText(b) : sections::quoted(name)) + " (to " +
                       depthOnPaper(bottom, unit) + ")");
    }
    if (deep.empty())
        return;
    sections::addnote(std::string(deep.size() == 1 ? "The column of " : "The columns of ") + listWords(deep) +
                      (deep.size() == 1 ? " reaches" : " reach") +
                      " below the bottom of the section's elevation scale and " + (deep.size() == 1 ? "is" : "are") +
                      " cut at the frame; a lower bottom elevation shows " + (deep.size() == 1 ? "it" : "them") +
                      " whole.");
}

} // namespace

void drawcrossborings()
{
    columns::guarded("drawcrossborings", [] {
        SectionState& s = sectionstate();
        s.SectionLayerCounts = {};
        s.SectionLayerDepths = {};
        s.SectionLayerPatterns = {};
        s.SectionWaterPointX = {};
        s.SectionWaterPointY = {};
        // A boring not drawn has no column for the boxes and names to keep clear of.
        s.SectionColumnLeft = s.SectionColumnRight = s.SectionColumnTop = s.SectionColumnBottom = {};
        const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
        noteNothingRead(count);

        float longest = 0;
        for (int b = 1; b <= count; ++b) {
            const int n = sections::drawnboring(b) ? layerCount(b) : 0;
            if (n > 0)
                longest = std::max(longest, entryDepth(sectiondocs().CrossLayerTable[static_cast<size_t>(b)][static_cast<size_t>(n)]));
        }

        const std::vector<float> rooms = nameRooms(count);
        std::vector<std::string> labels;
        for (int b = 1; b <= count; ++b)
            labels.push_back(labelText(b));
        sections::BlockNames names("crossborings", "", false);
        for (int b = 1; b <= count; ++b) {
            if (sections::drawnboring(b)) {
                std::vector<std::string> others = labels;
                others.erase(others.begin() + (b - 1));
                drawBoring(b, longest, rooms[static_cast<size_t>(b)], others);
            }
            incseg();
        }
        // Each name stands by its own column, and no lower than just under it where a
        // deeper column stands at its spot.
        sections::keepnamesbytheircolumns(1.8 * s.CrossLabelFontSize / 72.0 * Upi);
        noteDeeperThanScale(count);
        const Settings& set = settings();
        Z(set.MarginX + 1.3f, plotstate().PageHeight - 1.2f + set.MarginY);
    });
}

void drawwaterlevels()
{
    columns::guarded("drawwaterlevels", [] {
        const SectionState& s = sectionstate();
        const Settings& set = settings();
        Z(set.MarginX + 1.3f, plotstate().PageHeight - 1.2f + set.MarginY);
        SH(1);
        SV(1);
        const float w = logpage().SymbolWidth;
        const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
        for (int b = 1; b <= count; ++b) {
            if (s.SectionWaterDepths[b] <= 0 || !sections::drawnboring(b))
                continue;
            const Pt p{s.SectionWaterPointX[b], s.SectionWaterPointY[b]};
            line(p, p.off(w, 0));
            go(p.off(w / 2, 0.04f));
            TRIFD(0.04f);
        }
    });
}

} // namespace corvalis
