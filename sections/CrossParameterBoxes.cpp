#include "sections/CrossParameterBoxes.h"

#include "document/CompanionFiles.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "gis/document/DepthUnits.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/Drawing.h"
#include "drawing/LabelPlacement.h"
#include "sections/SectionBounds.h"
#include "base/Ui.h"
#include "sections/BoxGroupLayout.h"
#include "sections/CrossParameterData.h"
#include "sections/CrossFrame.h"
#include "sections/SectionLabels.h"
#include "sections/SectionNote.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <algorithm>
#include <numeric>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace corvalis {

namespace {

using sections::BoringParameters;
using sections::definition;
using sections::Entry;
using sections::go;
using sections::isGraphKind;
using sections::line;
using sections::Point;
using sections::Pt;
using sections::readBoringParameters;
using sections::readDataFile;
using sections::text;
using sections::valueList;

constexpr long White = 16777215;
constexpr double Upi = 600;             // canvas units per inch
constexpr float TextPt = 6;             // the boxes' texts never print smaller
constexpr float ValueBoxHeight = 0.12f; // inches
constexpr float MinGraphWidth = 0.15f;  // inches: narrower graphs are not drawn
// Two graph boxes of one boring stand this far apart, so that the maximum of the one
// and the minimum of the other read as two numbers (inches).
constexpr float GraphGap = 0.1f;
constexpr float BoxGap = 0.05f;
// Between a hung group and the depth of its first value: well inside the gap groups keep
// from each other, so that it reads as this group's (inches).
constexpr float MarkGap = 0.02f;

float number(const std::string& s) { return static_cast<float>(Val(s)); }

// One box of one boring, as read: a column of value boxes or a graph.
struct BoxData {
    int kind = 0;
    bool draws = false;
    std::vector<Entry> values;  // value boxes: the values that print
    int thinned = 0;            // values left out where they stood too close together
    float valueWidth = 0;       // inches
    std::string heading;
    float minimum = 0, maximum = 100;
    std::vector<Point> points;
    bool circles = true;
};

// One boring with boxes to draw.
struct BoringBoxes {
    int boring = 0;
    std::string owner;
    Pt ground;          // the column's centre line at the ground surface
    float columnLeft = 0; // canvas x of the column's left side
    float vf = 1;       // elevation units per inch
    float bottom = 0;   // borehole bottom depth
    BoxData box[3];
    int dataCount = 0;
};

// The width of value boxes: the longest value's characters at 6 points.
float valueBoxWidth(const std::vector<Entry>& values)
{
    size_t longest = 2;
    for (const Entry& e : values)
        longest = std::max(longest, e.value.size());
    return 0.0375f * static_cast<float>(longest) + 0.05f;
}

// Value boxes closer than their own height would print over each other: the later of
// two is left out (and counted).
void thinValues(BoxData& b, float vf)
{
    std::vector<Entry> kept;
    float lastY = 0;
    bool any = false;
    std::vector<Entry> sorted;
    for (const Entry& e : b.values)
        if (!e.value.empty())
            sorted.push_back(e);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& c) { return a.depth < c.depth; });
    for (const Entry& e : sorted) {
        const float y = sections::divide(e.depth, vf);
        if (any && y - lastY < ValueBoxHeight + 0.01f) {
            ++b.thinned;
            continue;
        }
        kept.push_back(e);
        lastY = y;
        any = true;
    }
    b.values = std::move(kept);
}

// What box i of a boring file shows.
BoxData readBox(int box, const BoringParameters& p, float vf)
{
    const SectionState& s = sectionstate();
    BoxData b;
    b.kind = s.CrossParamTypes[static_cast<size_t>(box)];
    const int n = s.CrossParamNumbers[static_cast<size_t>(box)];
    const std::vector<Entry> values = valueList(p, b.kind, n);
    const bool anyValue = std::any_of(values.begin(), values.end(), [](const Entry& e) { return !e.value.empty(); });
    const std::string dataFile = b.kind == 2 ? definition(p, b.kind, n, ParDefField::DataFile) : std::string();
    if (b.kind == 0 || (!anyValue && dataFile.empty()))
        return b;
    b.draws = true;
    if (!isGraphKind(b.kind)) {
        b.valueWidth = valueBoxWidth(values);
        b.values = values;
        thinValues(b, vf);
        return b;
    }
    const std::string scale = definition(p, b.kind, n, ParDefField::GraphScale);
    if (const size_t comma = scale.find(','); comma != std::string::npos) {
        b.minimum = number(scale.substr(0, comma));
        b.maximum = number(scale.substr(comma + 1));
    }
    b.heading = definition(p, b.kind, n, ParDefField::Heading1);
    if (!dataFile.empty()) {
        b.circles = false;
        const std::string fieldText = definition(p, b.kind, n, ParDefField::FieldAndHeader);
        const size_t comma = fieldText.find(',');
        const int field = ValInt(comma == std::string::npos ? fieldText : fieldText.substr(0, comma));
        const int header = comma == std::string::npos ? 0 : ValInt(fieldText.substr(comma + 1));
        if (auto read = readDataFile(companionFile(dataFile), field, header))
            b.points = *read;
    } else {
        for (const Entry& e : values)
            if (!e.value.empty())
                b.points.push_back({e.depth, number(e.value)});
    }
    return b;
}

// A text of a group: where it is written and what it covers.
struct TextPart {
    std::string text;
    QPointF at;     // canvas units
    int align = 1;  // 0 left, 1 centred, 2 right
    QRectF rect;
};

// One box placed: where it stands and the texts above it.
struct BoxDraw {
    const BoxData* data = nullptr;
    QRectF rect;  // the graph's box, or the column of value boxes
    float width = 0;  // inches
    std::vector<TextPart> texts;
};

// A boring's boxes at one size, where they stand beside their column.
struct GroupDraw {
    std::vector<BoxDraw> boxes;
    // The depth of its first value, on the group's left or right or over that value,
    // written where it hangs.
    std::vector<TextPart> firstDepth;
    sections::BoxGroup plan;
};

// The unit the section's elevation axis names (" m", " ft"), "" where it names none.
std::string sectionUnit()
{
    switch (gis::unitOfScale(sectiondocs().CrossScales[8])) {
    case gis::DepthUnit::Metres: return " m";
    case gis::DepthUnit::Feet: return " ft";
    default: return "";
    }
}

double lineUnits() { return 1.2 * TextPt / 72 * Upi; }

TextPart textPart(const std::string& t, double x, double y, int align)
{
    const double w = columns::textWidth(t, TextPt) * Upi;
    const double h = lineUnits();
    const double left = align == 0 ? x : align == 1 ? x - w / 2 : x - w;
    return {t, QPointF(x, y), align, QRectF(left, y - h / 2, w, h)};
}

// A heading broken at its blanks into lines that fit `width` inches where they can; a
// word wider than that stands whole on its line.
std::vector<std::string> wrapWords(const std::string& text, float width)
{
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t blank = text.find(' ', start);
        const std::string word = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        if (!word.empty()) {
            const std::string joined = line.empty() ? word : line + " " + word;
            if (!line.empty() && columns::textWidth(joined, TextPt) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
        }
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The heading, wrapped to the box (a word wider than it stands whole), its last line
// 0.2 inch above the box.
std::vector<TextPart> headingLines(const std::string& heading, double centre, double groundY, float width)
{
    std::vector<TextPart> out;
    if (Trim(heading).empty())
        return out;
    const std::vector<std::string> lines = wrapWords(heading, width + 0.1f);
    const double last = groundY - 0.2 * Upi;
    for (size_t i = 0; i < lines.size(); ++i)
        out.push_back(textPart(lines[i], centre, last - static_cast<double>(lines.size() - 1 - i) * lineUnits(), 1));
    return out;
}

// The centred lines (the heading) of a box's texts.
std::vector<TextPart*> headingParts(BoxDraw& b)
{
    std::vector<TextPart*> out;
    for (TextPart& t : b.texts)
        if (t.align == 1)
            out.push_back(&t);
    return out;
}

// Two boxes side by side, box 2 on the left of box 1: a heading wider than its box
// stays over the two boxes (a group no wider than its boxes stands where a wider one
// would not), and box 2's heading rises above box 1's where the two would meet (a
// quarter of their height apart, as texts keep).
void keepHeadingsOver(BoxDraw& second, BoxDraw& first)
{
    const double left = second.rect.left(), right = first.rect.right();
    for (BoxDraw* b : {&second, &first})
        for (TextPart* t : headingParts(*b)) {
            const double w = t->rect.width();
            const double to = w >= right - left ? (left + right - w) / 2 : std::clamp(t->rect.left(), left, right - w);
            t->at.rx() += to - t->rect.left();
            t->rect.moveLeft(to);
        }
    QRectF mine, theirs;
    for (const TextPart* t : headingParts(second))
        mine = mine.isNull() ? t->rect : mine.united(t->rect);
    for (const TextPart* t : headingParts(first))
        theirs = theirs.isNull() ? t->rect : theirs.united(t->rect);
    if (mine.isNull() || theirs.isNull() || !mine.adjusted(-12, 0, 12, 0).intersects(theirs))
        return;
    const double lift = mine.bottom() - theirs.top() + 4;
    for (TextPart* t : headingParts(second)) {
        t->at.ry() -= lift;
        t->rect.translate(0, -lift);
    }
}

// The boring's boxes at graph scale `scale`, standing beside its column: box 1 next to
// the column, box 2 to the left of box 1. nullopt when a graph would be too narrow.
std::optional<GroupDraw> layoutGroup(const BoringBoxes& bb, float scale, const QRectF& column)
{
    const SectionState& s = sectionstate();
    GroupDraw g;
    g.boxes.reserve(2);  // `previous` points into it
    const double groundY = bb.ground.y;
    const double bottomY = groundY + sections::divide(bb.bottom, bb.vf) * Upi;
    double right = bb.columnLeft - BoxGap * Upi;
    const BoxDraw* previous = nullptr;
    for (int i = 1; i <= 2; ++i) {
        const BoxData& d = bb.box[i];
        const bool second = i == 2 && s.CrossParamNumbers[2] >= 1;
        if (i == 2 && !second)
            break;
        float width = 0;
        if (isGraphKind(d.kind)) {
            width = s.CrossParamWidths[static_cast<size_t>(i)] * scale;
            if (d.draws && width < MinGraphWidth)
                return std::nullopt;
        } else if (d.kind != 0) {
            width = d.draws ? d.valueWidth : 0;
        }
        if (i == 2 && previous && isGraphKind(d.kind) && isGraphKind(bb.box[1].kind))
            right -= (GraphGap - BoxGap) * Upi;
        BoxDraw b;
        b.data = &d;
        b.width = width;
        const double left = right - width * Upi;
        if (d.draws && isGraphKind(d.kind)) {
            b.rect = QRectF(QPointF(left, groundY), QPointF(right, std::max(bottomY, groundY + 1)));
            b.texts = headingLines(d.heading, (left + right) / 2, groundY, width);
            const double numbers = groundY - 0.08 * Upi;
            b.texts.push_back(textPart(numberText(d.minimum), left, numbers, 0));
            b.texts.push_back(textPart(numberText(d.maximum), right, numbers, 2));
        } else if (d.draws) {
            const double top = groundY + sections::divide(d.values.front().depth, bb.vf) * Upi;
            const double bottom = groundY + sections::divide(d.values.back().depth, bb.vf) * Upi;
            const double half = ValueBoxHeight / 2 * Upi;
            b.rect = QRectF(QPointF(left, top - half), QPointF(right, bottom + half));
        }
        if (d.draws)
            g.boxes.push_back(b);
        right = left - BoxGap * Upi;
        previous = d.draws ? &g.boxes.back() : previous;
    }
    if (g.boxes.empty())
        return std::nullopt;
    if (g.boxes.size() == 2)
        keepHeadingsOver(g.boxes[1], g.boxes[0]);
    for (const BoxDraw& b : g.boxes) {
        g.plan.boxes = g.plan.boxes.isNull() ? b.rect : g.plan.boxes.united(b.rect);
        if (isGraphKind(b.data->kind)) {
            g.plan.parts.push_back(b.rect);
        } else {
            for (const Entry& e : b.data->values) {
                const double y = groundY + sections::divide(e.depth, bb.vf) * Upi;
                const double half = ValueBoxHeight / 2 * Upi;
                g.plan.parts.push_back(QRectF(QPointF(b.rect.left(), y - half), QPointF(b.rect.right(), y + half)));
            }
        }
        for (const TextPart& t : b.texts)
            g.plan.parts.push_back(t.rect);
    }
    // The depth of its first value, beside that value on the group's left (or, where that
    // is taken, its right; where both are, just over that value's box, on the group's
    // outer side): hanging under its column's foot, the group shows where its values
    // begin.
    std::optional<float> first;
    for (const BoxDraw& b : g.boxes) {
        const BoxData& d = *b.data;
        const bool plotted = !isGraphKind(d.kind) || d.maximum != d.minimum;
        for (const Entry& e : d.values)
            first = std::min(first.value_or(e.depth), e.depth);
        if (isGraphKind(d.kind) && plotted)
            for (const Point& p : d.points)
                first = std::min(first.value_or(p.depth), p.depth);
    }
    if (first) {
        const double y = groundY + sections::divide(*first, bb.vf) * Upi;
        const std::string depth = depthOnPaper(*first, sectionUnit());
        g.firstDepth = {textPart(depth, g.plan.boxes.left() - MarkGap * Upi, y, 2),
                        textPart(depth, g.plan.boxes.right() + MarkGap * Upi, y, 0)};
        for (const BoxDraw& b : g.boxes) {
            const std::vector<Entry>& values = b.data->values;
            if (isGraphKind(b.data->kind) ||
                std::none_of(values.begin(), values.end(), [&](const Entry& e) { return e.depth == *first; }))
                continue;
            const double over = y - ValueBoxHeight / 2 * Upi - lineUnits() / 2 - 1;
            const bool leftmost = b.rect.left() <= g.plan.boxes.left();
            g.firstDepth.push_back(leftmost ? textPart(depth, b.rect.right(), over, 2) : textPart(depth, b.rect.left(), over, 0));
            break;
        }
        for (const TextPart& t : g.firstDepth)
            g.plan.hungMarks.push_back(t.rect);
    }
    g.plan.column = column;
    g.plan.priority = bb.dataCount + bb.bottom / 1000.0;
    return g;
}

void drawText(const TextPart& t, double dx, double dy)
{
    if (t.align == 0)
        AL();
    else if (t.align == 1)
        AC();
    else
        AR();
    text(Pt{static_cast<float>(t.at.x() + dx), static_cast<float>(t.at.y() + dy)}, t.text);
}

void drawGroup(const BoringBoxes& bb, const GroupDraw& g, const sections::BoxGroupPlace& at)
{
    AP(TextPt);
    for (const BoxDraw& b : g.boxes) {
        const BoxData& d = *b.data;
        const Pt topLeft{static_cast<float>(b.rect.left() + at.dx), static_cast<float>(bb.ground.y + at.dy)};
        if (!isGraphKind(d.kind)) {
            const float bw = b.width;
            AC();
            for (const Entry& e : d.values) {
                const Pt c = topLeft.off(bw / 2, -sections::divide(e.depth, bb.vf));
                go(c.off(-bw / 2, ValueBoxHeight / 2));
                boxpfc(bw, -ValueBoxHeight, White);
                text(c.off(0, 0.005f), e.value);
            }
            continue;
        }
        const float g = b.width;
        const float height = static_cast<float>(b.rect.height() / Upi);
        go(topLeft);
        boxpfc(g, -height, White);
        int dashed = 5;
        LT(dashed);
        line(topLeft.off(g / 2, 0), topLeft.off(g / 2, -height));
        int solid = 1;
        LT(solid);
        line(topLeft, topLeft.off(0, 0.04f));
        line(topLeft.off(g, 0), topLeft.off(g, 0.04f));
        for (const TextPart& t : b.texts)
            drawText(t, at.dx, at.dy);

        // A scale without a range places no points.
        const float range = d.maximum - d.minimum;
        if (range == 0)
            continue;
        bool first = true;
        for (const Point& p : d.points) {
            const float x = std::clamp(p.value - d.minimum, std::min(0.0f, range), std::max(0.0f, range)) * g / range;
            const Pt point = topLeft.off(x, -sections::divide(p.depth, bb.vf));
            if (first)
                go(point);
            else
                LRTO((point.x - plotstate().CurX) / 600.0f, -(point.y - plotstate().CurY) / 600.0f);
            first = false;
            if (d.circles)
                C(0.01f);
        }
    }
    if (sections::hangs(at) && at.mark >= 0 && at.mark < static_cast<int>(g.firstDepth.size()))
        drawText(g.firstDepth[static_cast<size_t>(at.mark)], at.dx, at.dy);
    if (!at.leader.isNull()) {
        int solid = 1;
        LT(solid);
        line(Pt{static_cast<float>(at.leader.x1()), static_cast<float>(at.leader.y1())},
             Pt{static_cast<float>(at.leader.x2()), static_cast<float>(at.leader.y2())});
    }
}

// The columns, names and direction markers of the section: what the boxes keep clear of.
// The columns of the section and (where the names are still to be placed, so that they
// move for the boxes) the names: what the boxes keep clear of.
std::vector<sections::BoxObstacle> obstacles(int count, bool names)
{
    const SectionState& s = sectionstate();
    std::vector<sections::BoxObstacle> out;
    for (int b = 1; b <= count; ++b)
        if (sections::drawnboring(b))
            out.push_back({QRectF(QPointF(s.SectionColumnLeft[b], s.SectionColumnTop[b]),
                                  QPointF(s.SectionColumnRight[b], s.SectionColumnBottom[b])),
                           true});
    if (names)
        for (const auto& [b, r] : sections::boringNameAreas())
            out.push_back({r, false, true});
    return out;
}

// The fills between the borings (polygons of no block): texts are hard to read on them.
std::vector<QPolygonF> layerFills()
{
    std::vector<QPolygonF> out;
    for (const canvas::Object& o : mainCanvas().objects()) {
        if (!sections::isLayerFill(o))
            continue;
        QPolygonF p;
        for (const canvas::Point& pt : o.placedPoints())
            p << QPointF(pt.x, pt.y);
        out.push_back(std::move(p));
    }
    return out;
}

// The names as the note lists them, each in quotes (a name may hold commas).
std::string joinedNames(const std::vector<std::string>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

std::string noteName(const BoringBoxes& bb)
{
    return bb.owner.empty() ? "boring " + IntText(bb.boring) : sections::quoted(bb.owner);
}

} // namespace

namespace {

// The borings `which` (1..n, in order) that have parameter boxes to draw, their files
// read; a file that cannot give parameters is named (missing ones gathered in
// `missing`, told by the caller), once.
std::vector<BoringBoxes> readBorings(const std::vector<int>& which, std::vector<std::string>& missing)
{
    const SectionState& s = sectionstate();
    const Settings& set = settings();
    std::set<std::string> reported;
    std::vector<BoringBoxes> borings;
    for (int b : which) {
        if (!sections::drawnboring(b))
            continue;  // no column to stand beside
        const std::string path = companionBoring(s.SectionBorFiles[b]);
        if (!fileexists(path)) {
            if (reported.insert(path).second)
                missing.push_back(path);
            continue;
        }
        const std::optional<BoringParameters> p = readBoringParameters(path);
        if (!p) {
            if (reported.insert(path).second)
                ui::msgbox("In order to show parameters, this boring file must be updated to version 2002: " + path);
            continue;
        }
        BoringBoxes bb;
        bb.boring = b;
        bb.owner = sectiondocs().CrossBorTable[static_cast<size_t>(b)][CrossField::BoringName];
        bb.bottom = number(sectiondocs().CrossBorTable[static_cast<size_t>(b)][CrossField::BoreholeBottom]);
        bb.vf = s.CrossVertFactor;
        Z(set.MarginX + 1.3f, plotstate().PageHeight - 1.2f + set.MarginY);
        SV(s.CrossVertFactor);
        SH(s.CrossHorzFactor);
        S(s.CrossDistances[b], -(s.CrossTopElevation - s.SectionTopElevations[b] + s.SectionStickUps[b]));
        SH(1);
        SV(1);
        bb.ground = sections::here();
        bb.columnLeft = s.SectionColumnLeft[b];
        for (int i = 1; i <= 2; ++i) {
            if (i == 2 && s.CrossParamNumbers[2] < 1)
                break;
            bb.box[i] = readBox(i, *p, bb.vf);
            bb.dataCount += static_cast<int>(bb.box[i].draws ? std::max<size_t>(1, bb.box[i].values.size() + bb.box[i].points.size()) : 0);
        }
        if (bb.dataCount > 0)
            borings.push_back(std::move(bb));
    }
    return borings;
}

// Each boring's boxes at their full width and narrower, down to the narrowest graph
// that still reads (`draws`, as the planner sees them in the result), with the name
// the group may take along where it stands by `names`.
std::vector<std::vector<sections::BoxGroup>> groupSizes(const std::vector<BoringBoxes>& borings,
                                                        const std::vector<std::pair<int, QRectF>>& names,
                                                        std::vector<std::vector<GroupDraw>>& draws)
{
    const SectionState& s = sectionstate();
    std::vector<std::vector<sections::BoxGroup>> sizes;
    for (const BoringBoxes& bb : borings) {
        const QRectF column(QPointF(s.SectionColumnLeft[bb.boring], s.SectionColumnTop[bb.boring]),
                            QPointF(s.SectionColumnRight[bb.boring], s.SectionColumnBottom[bb.boring]));
        std::vector<sections::BoxGroup> plans;
        std::vector<GroupDraw> ds;
        for (float scale : {1.0f, 0.8f, 0.65f, 0.5f, 0.4f}) {
            std::optional<GroupDraw> g = layoutGroup(bb, scale, column);
            if (!g)
                break;
            if (!ds.empty() && g->plan.parts == ds.back().plan.parts)
                continue;
            for (const auto& [b, r] : names)
                if (b == bb.boring)
                    g->plan.name = r;
            plans.push_back(g->plan);
            ds.push_back(std::move(*g));
        }
        sizes.push_back(std::move(plans));
        draws.push_back(std::move(ds));
    }
    return sizes;
}

QRectF plotRect()
{
    const SectionArea a = crossplotarea();
    return QRectF(QPointF(a.left, a.top), QPointF(a.right, a.bottom));
}

// Draws the groups placed; the borings of those without a place are kept for the note.
void drawPlanned(const std::vector<BoringBoxes>& borings, const std::vector<std::vector<GroupDraw>>& draws,
                 const std::vector<sections::PlannedGroup>& planned, bool namesGoWith)
{
    SectionState& s = sectionstate();
    std::vector<std::string> thinned;
    std::vector<std::string> unmarked;   // hung with no room for their first depth
    for (size_t i = 0; i < borings.size(); ++i) {
        const BoringBoxes& bb = borings[i];
        if (!planned[i].place.placed) {
            s.CrossBoxesWithoutRoom.push_back(bb.boring);
            continue;
        }
        const int first = sections::nextObject();
        const GroupDraw& g = draws[i][static_cast<size_t>(planned[i].size)];
        drawGroup(bb, g, planned[i].place);
        // Hanging under its column's foot its values stand at depths not theirs: where no
        // room was left to write where they begin, the note names the group and says it.
        if (sections::hangs(planned[i].place) && planned[i].place.mark < 0)
            unmarked.push_back(noteName(bb) + (g.firstDepth.empty() ? "" : " (from " + g.firstDepth.front().text + ")"));
        if (namesGoWith)
            sections::boxesgowithname(bb.boring, first, sections::nextObject());
        if (planned[i].place.nameMoves)
            sections::moveboringname(bb.boring, planned[i].place.nameDx, planned[i].place.nameDy);
        for (int k = 1; k <= 2; ++k)
            if (bb.box[k].thinned > 0)
                thinned.push_back(noteName(bb) + " (" + IntText(bb.box[k].thinned) + " of " +
                                  IntText(static_cast<long long>(bb.box[k].values.size()) + bb.box[k].thinned) + ")");
    }
    if (!thinned.empty())
        sections::addnote("Values that stood closer together than their boxes are tall were left out of the value "
                          "boxes of " + joinedNames(thinned) + "; a larger vertical scale shows them all.");
    if (!unmarked.empty())
        sections::addnote("The parameter boxes of " + joinedNames(unmarked) +
                          " hang under their column's foot, at depths not their own, with no room beside them for "
                          "the depth where their values begin; a larger page or fewer borings shows them at their "
                          "depths.");
}

} // namespace

void drawcrossparams()
{
    columns::guarded("drawcrossparams", [] {
        SectionState& s = sectionstate();
        sections::BlockNames names("crossborings", "", false);
        const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
        s.CrossBoxesWithoutRoom.clear();
        s.CrossBoxesFreed = false;

        // Every boring's file first: a file that cannot give parameters is reported once
        // and skipped; the borings after it keep their boxes. Missing files are told in
        // one message.
        std::vector<int> all(static_cast<size_t>(count));
        std::iota(all.begin(), all.end(), 1);
        std::vector<std::string> missing;
        const std::vector<BoringBoxes> borings = readBorings(all, missing);

        // Where each stands; the names drawn are what they may take along, and what
        // moves for them.
        std::vector<std::vector<GroupDraw>> draws;
        const auto nameAreas = sections::boringNameAreas();
        const auto sizes = groupSizes(borings, nameAreas, draws);
        const std::vector<sections::PlannedGroup> planned =
            sections::planBoxGroups(sizes, obstacles(count, true), plotRect(), layerFills());
        drawPlanned(borings, draws, planned, true);
        for (int b = 1; b <= count; ++b)
            incseg();
        if (!missing.empty())
            ui::msgbox(notFoundMessage("Boring File", missing));
    });
}

void drawcrossparamsagain()
{
    columns::guarded("drawcrossparams", [] {
        SectionState& s = sectionstate();
        // Room comes free only where boxes went with their names.
        if (s.CrossBoxesWithoutRoom.empty() || !s.CrossBoxesFreed)
            return;
        sections::BlockNames names("crossborings", "", false);
        const std::vector<int> which = std::move(s.CrossBoxesWithoutRoom);
        s.CrossBoxesWithoutRoom.clear();
        std::vector<std::string> missing;  // told in the first pass
        const std::vector<BoringBoxes> borings = readBorings(which, missing);
        std::vector<std::vector<GroupDraw>> draws;
        const auto sizes = groupSizes(borings, {}, draws);
        // The page as it stands now: every text and every part of the borings stays.
        std::vector<sections::BoxObstacle> standing = obstacles(std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings), false);
        const QRectF plot = plotRect();
        for (const canvas::Object& o : mainCanvas().objects()) {
            const bool text = o.type == canvas::ObjectType::Text;
            // Every text; of the shapes, those of the plot (not its box's lines).
            if (!o.attribute("nodeselected").empty() || sections::isLayerFill(o) || (!text && o.id < s.SectionPlotFirstId))
                continue;
            if (text && o.text.find_first_not_of(' ') == std::string::npos)
                continue;
            const QRectF r = text ? paintedTextBox(o) : QRectF(QPointF(o.bounds.x1, o.bounds.y1), QPointF(o.bounds.x2, o.bounds.y2));
            if (r.intersects(plot))
                standing.push_back({r, false, false});
        }
        drawPlanned(borings, draws, sections::planBoxGroups(sizes, standing, plot, layerFills()), false);
    });
}

void notecrossparams()
{
    SectionState& s = sectionstate();
    std::vector<std::string> without;
    for (int b : s.CrossBoxesWithoutRoom) {
        const std::string& owner = sectiondocs().CrossBorTable[static_cast<size_t>(b)][CrossField::BoringName];
        without.push_back(owner.empty() ? "boring " + IntText(b) : sections::quoted(owner));
    }
    s.CrossBoxesWithoutRoom.clear();
    if (!without.empty())
        sections::addnote("No room was found for the parameter boxes of " + joinedNames(without) +
                          " beside their columns or near them; a larger page or fewer borings shows them.");
}

} // namespace corvalis
