// The fence borings: each boring file read into the section tables and drawn as a
// vertical column standing at its plan position on the oblique grid.
#include "sections/FenceDiagram.h"

#include "document/CompanionFiles.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TitleBlocks.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/LabelPlacement.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "base/Ui.h"
#include "platform/canvas/Drawing.h"
#include "sections/BoringNames.h"
#include "sections/FencePlanRange.h"
#include "sections/NodeMarkers.h"
#include "sections/SectionNote.h"
#include "sections/SectionLabels.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace corvalis {

namespace {

constexpr float Diagonal = 0.7071f;
constexpr float ColumnHalf = 0.02f;  // inches: half the tick at a column's foot

// A point of the plot commands in canvas units, to come back to.
struct Point {
    float x;
    float y;
    static Point here() { return {plotstate().CurX, plotstate().CurY}; }
    void go() const { ZXY(x, y); }
};

// The label of a layer: its pattern text, or the text after the pattern's first comma.
std::string layerLabel(const std::string& pattern)
{
    const size_t comma = pattern.find(',');
    return comma == std::string::npos ? pattern : pattern.substr(comma + 1);
}

// Row i of the section tables from the boring just read by getcrossborfile into b.
// Only the rows this boring has are read, and its other slots are emptied: a panel's
// fills depend on its own two borings, never on rows a boring read before left behind.
void takeBoring(int i, const BoringTables& b)
{
    SectionState& s = sectionstate();
    const auto& row = sectiondocs().CrossBorTable[static_cast<size_t>(i)];
    // Rows 1..n+1 hold n layers (row k + 1 gives layer k its bottom); the reader
    // reported a boring with more layers than the section tables hold.
    const int layers = std::clamp(b.LithLayerCount - 1, 0, int(SectionState::MaxLayers));
    s.SectionLayerDepths[static_cast<size_t>(i)].fill(0.0f);
    s.SectionLayerPatterns[static_cast<size_t>(i)].fill({});
    for (int k = 1; k <= layers; ++k) {
        layerDepth(k, i) = static_cast<float>(Val(b.LithLayers[static_cast<size_t>(k + 1)][LithField::Top]));
        layerPattern(k, i) = b.LithLayers[static_cast<size_t>(k)][LithField::Fill];
    }
    s.SectionLayerCounts[i] = static_cast<int16_t>(layers);
    const float stickUp = static_cast<float>(Val(row[CrossField::StickUp]));
    s.SectionTopElevations[i] = static_cast<float>(Val(row[CrossField::SurfaceElevation])) + stickUp;
    s.SectionStickUps[i] = stickUp;
    s.SectionBottomDepths[i] = static_cast<float>(Val(row[CrossField::BoreholeBottom]));
    s.SectionLabelText = s.FenceLabelBoring[i] == 1 ? row[CrossField::BoringName] : row[CrossField::WellName];
}

// The elevation scale beside a column, from the point at elevation FenceVStart on the
// column's line: on the left with the vertical label, or on the right without it. A
// number that would stand across the frame (a column at the back of the plan stands
// high) is left out rather than pushed onto the others, and the label stands at the
// middle of the axis within the frame; the values left out are returned.
std::vector<float> verticalScale(const Point& top, bool left, const QRectF& inside)
{
    SectionState& s = sectionstate();
    const float half = s.SectionVertRange / 2;
    if (s.FenceVIncrement < 0)
        s.FenceVIncrement = -s.FenceVIncrement;
    // Ticks of a readable step; the numbers (6 points) a line and a half apart.
    const sections::Ticks ticks =
        sections::scaleTicks(s.SectionVertRange, s.FenceVIncrement, 2 / s.SectionVertRange, 1.5f * 6 / 72);
    const int stride = ticks.labelEvery;

    top.go();
    SH(1);
    SV(1);
    if (left)
        SL(0.05f);
    else
        SR(0.05f);
    const Point axis = Point::here();
    LD(2);
    if (left)
        AR();
    else
        AL();
    auto& d = mainCanvas();
    std::vector<float> beyond;
    for (int v = 0; v <= ticks.count; ++v) {
        axis.go();
        SV(half);
        SD(static_cast<float>(v) * ticks.step);
        SV(1);
        const Point tick = Point::here();
        if (left) {
            LL(0.05f);
            tick.go();
            SL(0.1f);
        } else {
            LR(0.05f);
            tick.go();
            SR(0.1f);
        }
        if (v % stride != 0)
            continue;
        const float value = s.FenceVStart - static_cast<float>(v) * ticks.step;
        const int id = sections::nextObject();
        textDoor().write(numberText(value), asIs("the boring label"));
        const canvas::Object* o = d.find(id);
        if (o && !inside.contains(paintedTextBox(*o)) && d.setCurrent(id)) {
            d.deleteCurrent();
            beyond.push_back(value);
        }
    }
    if (left) {
        // The middle of the axis, or of its part within the frame.
        const double from = std::max<double>(axis.y, inside.top());
        const double to = std::min<double>(axis.y + 2 * 600, inside.bottom());
        ZXY(axis.x, static_cast<float>(to > from ? (from + to) / 2 : axis.y + 600));
        SL(0.5f);
        AD(90);
        AP(8);
        AC();
        textDoor().write(sectiondocs().FenceScales[9], asIs("the boring label"));
        AD(0);
    }
    AP(6);
    return beyond;
}

// The elevation scales stand beside the columns at the page's ends: on the left of the
// leftmost column (with the vertical label) and, when panels are filled, on the right
// of the rightmost, so that no scale number falls across another column.
struct ScaleColumns {
    int left = 0;
    int right = 0;
    QRectF inside;  // where their numbers may stand: the fence's area, clear of the frame
};

// The point of boring i's column at elevation FenceVStart: 2 inches over its plan point
// on the oblique grid. Leaves the origin at the fence's and the divisors at 1.
Point vstartOf(int i, float planRange, float axisInches)
{
    const SectionState& s = sectionstate();
    Z(settings().MarginX + (logpage().PageSizeCode == "L" ? 0.85f : 0.95f), settings().MarginY + 2.7f);
    SH(1);
    SV(1);
    SU(2);
    SH(planRange / axisInches);
    SV(planRange / axisInches);
    SR(s.FenceX[i] + Diagonal * s.FenceY[i]);
    SU(Diagonal * s.FenceY[i]);
    const Point p = Point::here();
    SH(1);
    SV(1);
    return p;
}

// How each boring's name is written: whole, smaller, over two lines or cut, for the
// room between its neighbours' columns, never cut to what reads as another's name.
struct Names {
    std::vector<float> rooms;         // inches, by fence row
    std::vector<std::string> labels;  // by fence row ("" for a row not drawn)
};

void drawBoring(int i, float planRange, float axisInches, const ScaleColumns& scales, const Names& names)
{
    SectionState& s = sectionstate();
    PlotState& ps = plotstate();
    const float half = s.SectionVertRange / 2;

    ps.DrawGroupName = "fenceinfo";
    const Point vstart = vstartOf(i, planRange, axisInches);
    SV(half);

    // Column top (top of casing), label, column line down to the plan point.
    const float top = s.SectionTopElevations[i];
    SD(s.FenceVStart - top);
    const Point columnTop = Point::here();
    constexpr float NamePt = 7;
    const std::string owner = s.SectionLabelText;
    std::vector<std::string> others = names.labels;
    others.erase(others.begin() + i);
    others.erase(std::remove(others.begin(), others.end(), std::string()), others.end());
    const sections::NameForm name = sections::nameform(owner, NamePt, names.rooms[static_cast<size_t>(i)], others,
                                                           s.SectionBorFiles[i]);
    if (name.cut)
        sections::notecutname(owner, name);
    const float nh = name.points / 72.0f;
    const float lines = static_cast<float>(name.lines.size());
    if (s.SectionLabelAtBottom[i] == 1) {
        SD(top - s.FenceVEnd);
        SV(1);
        SD(0.15f);
    } else {
        SV(1);
        SU(0.2f + (lines - 1) * nh);
    }
    AP(name.points);
    AC();
    const Point firstLine = Point::here();
    const int labelFirst = sections::nextObject();
    for (size_t k = 0; k < name.lines.size(); ++k) {
        firstLine.go();
        SD(static_cast<float>(k) * nh);
        textDoor().write(name.lines[k], asIs("the boring label"));
    }
    const int labelEnd = sections::nextObject();
    columnTop.go();
    SV(half);

    AP(6);
    LD(top - s.FenceVEnd);
    const float baseY = plotstate().CurY;
    // A name moved away is joined to its column.
    const size_t nameLabel = s.SectionLabels.size();
    sections::addsectionlabel(labelFirst, s.SectionLabelAtBottom[i] == 1 ? LabelMoves::Down : LabelMoves::Up,
                              sections::BoringNames, owner, {},
                              QRectF(QPointF(columnTop.x, columnTop.y), QPointF(columnTop.x, baseY)), labelEnd);
    if (nameLabel < s.SectionLabels.size())
        s.SectionLabels[nameLabel].boring = i;
    // The column as a thin one, the width of its foot's tick, for whose a name reads as.
    s.SectionColumnLeft[i] = columnTop.x - ColumnHalf * 600;
    s.SectionColumnRight[i] = columnTop.x + ColumnHalf * 600;
    s.SectionColumnTop[i] = columnTop.y;
    s.SectionColumnBottom[i] = baseY;
    SV(1);
    SL(0.02f);
    LR(0.04f);
    SL(0.02f);
    SV(half);
    const float ground = top - s.SectionStickUps[i];
    SU(ground - s.FenceVEnd);
    const Point surface = Point::here();

    for (bool left : {true, false}) {
        if (i != (left ? scales.left : scales.right) || (!left && s.SectionFillLayers != 1))
            continue;
        const std::vector<float> beyond = verticalScale(vstart, left, scales.inside);
        surface.go();
        if (!beyond.empty())
            sections::addnote("The elevation scale " + std::string(left ? "left" : "right") + " of " +
                              sections::quoted(owner) + " stands partly beyond the frame: its numbers " +
                              Trim(numberText(beyond.front())) + (beyond.size() > 1 ? " to " + Trim(numberText(beyond.back())) : "") +
                              " are left out: the boring stands too far back on the plan for them; a plan range that brings it nearer the front, or a larger page, shows them.");
    }
    SH(1);
    SV(1);
    if (s.SectionFillLayers == 0) {
        LR(0.03f);
        surface.go();
    }
    addnodemarker();
    AD(0);
    AL();

    // Layer contacts from the ground surface down.
    float above = 0;
    for (int k = 1; k <= s.SectionLayerCounts[i]; ++k) {
        const float bottom = layerDepth(k, i);
        if (bottom > 0) {
            const float h = (bottom - above) / 2;
            SV(half);
            SD(h);
            if (s.SectionFillLayers == 0) {
                const Point middle = Point::here();
                SV(1);
                SR(0.05f);
                const int first = sections::nextObject();
                textDoor().write(layerLabel(layerPattern(k, i)), asIs("the boring label"));
                sections::addsectionlabel(first, LabelMoves::Near, sections::LayerLabels, owner,
                                          sections::besideColumn(columnTop.y, baseY, columnTop.x),
                                          QRectF(QPointF(middle.x, middle.y), QPointF(middle.x, middle.y)));
                middle.go();
            }
            SV(half);
            SD(h);
            SV(1);
            if (s.SectionFillLayers == 0) {
                const Point contact = Point::here();
                LR(0.03f);
                contact.go();
            }
            addnodemarker();
        }
        above = bottom;
    }

    // Water level, measured from the top of the casing.
    if (s.SectionWaterDepths[i] > 0) {
        surface.go();
        SV(half);
        SU(s.SectionStickUps[i]);
        SD(s.SectionWaterDepths[i]);
        SV(1);
        SU(0.05f);
        TRIFD(0.05f);
    }
    SV(1);
}

// The sections whose sides name no boring of the list drawn, which are not drawn (panels
// are drawn only with the layers): the note says how a side is matched, by the file's
// name or the row's number, and where a side names a boring as the page shows it, the
// file that boring is read from. Each side's text once. `labels` by fence row.
std::string panelsnote(const std::vector<std::string>& labels)
{
    const SectionState& s = sectionstate();
    if (s.SectionFillLayers != 1)
        return {};
    std::vector<std::string> sections, shown;
    for (int j = 1; j <= s.FenceSecCount && j <= SectionState::MaxPanels; ++j) {
        const std::string& panel = sectiondocs().FenceSections[static_cast<size_t>(j)];
        const size_t comma = panel.find(',');
        if (comma == std::string::npos)
            continue;
        std::string names;
        for (const auto& [side, name] : {std::pair{s.FenceSecLeft[j], Trim(panel.substr(0, comma))},
                                         std::pair{s.FenceSecRight[j], Trim(panel.substr(comma + 1))}}) {
            if (side != 0 && !s.SectionBorFiles[static_cast<size_t>(side)].empty())
                continue;
            std::string said = "\"" + name + "\"";
            for (size_t i = 1; i < labels.size(); ++i)
                if (!name.empty() && sameNameNoCase(Trim(labels[i]), name)) {
                    said += " (the name shown for the boring of file \"" + s.SectionBorFiles[i] + "\")";
                    break;
                }
            names += std::string(names.empty() ? "" : " and ") + said;
        }
        if (!names.empty())
            sections.push_back("section " + IntText(j) + " (\"" + Trim(panel) + "\") names " + names);
    }
    if (sections.empty())
        return {};
    std::string all;
    for (const std::string& t : sections)
        all += (all.empty() ? "" : "; ") + t;
    return "These sections name no boring of the list drawn and are not drawn: " + all +
           ".  A section's sides are matched by the borings' file names (without \".bor\") or their row numbers (1 "
           "to 15), not by the names shown on the page.";
}

} // namespace

void drawfenceborings()
{
    columns::guarded("drawfenceborings", [] {
        SectionState& s = sectionstate();
        PlotState& ps = plotstate();
        const int count = columns::boundedCount(s.SectionBorCount, 15);
        const float axisInches = logpage().PageSizeCode == "L" ? 6.0f : 8.0f;
        // Borings not read in this drawing (missing, unreadable, or after a missing
        // one) have no layers for the panels, not those of an earlier drawing.
        s.SectionLayerCounts.fill(0);
        s.SectionColumnLeft.fill(0);
        s.SectionColumnRight.fill(0);
        s.SectionColumnTop.fill(0);
        s.SectionColumnBottom.fill(0);
        s.FenceBoringsFirstId = sections::nextObject();
        ScaleColumns scales;
        const SectionArea area = fenceplotarea();
        scales.inside = QRectF(QPointF(area.left, area.top), QPointF(area.right, area.bottom))
                            .adjusted(sections::FrameClearance, sections::FrameClearance, -sections::FrameClearance,
                                      -sections::FrameClearance);
        float leftmost = 0, rightmost = 0;
        for (int i = 1; i <= count; ++i) {
            if (s.SectionBorFiles[i].empty() || !fileexists(resolvePath(companionBoring(s.SectionBorFiles[i]))) ||
                !inplanrange(i))
                continue;
            const float x = s.FenceX[i] + Diagonal * s.FenceY[i];
            if (scales.left == 0 || x < leftmost) {
                scales.left = i;
                leftmost = x;
            }
            if (scales.right == 0 || x >= rightmost) {
                scales.right = i;
                rightmost = x;
            }
        }
        bool clientDrawn = false;  // the client block comes from the first file opened
        const auto scratch = std::make_unique<BoringTables>();
        std::vector<std::string> missing;  // told in one message once all are drawn
        std::vector<int> readRows, drawn, outside;
        Names names;
        names.labels.assign(static_cast<size_t>(count) + 1, {});
        std::vector<float> xs(static_cast<size_t>(count) + 1, std::nanf(""));
        for (int i = 1; i <= count; ++i) {
            // A row without a boring file stands for no boring.
            if (s.SectionBorFiles[i].empty())
                continue;
            const std::string path = companionBoring(s.SectionBorFiles[i]);
            // A missing file is reported and skipped; the borings after it are drawn.
            if (!fileexists(resolvePath(path))) {
                missing.push_back(path);
                continue;
            }
            const bool read = getcrossborfile(path, i, *scratch);
            if (!clientDrawn) {
                clientDrawn = true;
                Z(settings().MarginX + 0.7f, settings().MarginY + 2.2f);
                SH(1);
                SV(1);
                drawclient(0);
            }
            // A file not in the current format was reported and read nothing: the
            // boring is not drawn from the tables of the boring read before it.
            if (!read)
                continue;
            takeBoring(i, *scratch);
            readRows.push_back(i);
            names.labels[static_cast<size_t>(i)] = s.SectionLabelText;
            // Outside the plan range it has no place on the grid: named, not drawn, and
            // no panel reaches it.
            if (!inplanrange(i)) {
                outside.push_back(i);
                s.SectionLayerCounts[i] = 0;
                continue;
            }
            drawn.push_back(i);
            xs[static_cast<size_t>(i)] = vstartOf(i, s.FencePlanRange, axisInches).x;
        }
        sections::addnote(outsideplannote(outside, readRows, names.labels));
        sections::addnote(panelsnote(names.labels));
        for (int j = 1; j <= SectionState::MaxPanels; ++j)
            for (int i : outside)
                if (s.FenceSecLeft[j] == i || s.FenceSecRight[j] == i)
                    s.FenceSecLeft[j] = s.FenceSecRight[j] = 0;
        // Every name is written knowing its neighbours' columns and names.
        Z(settings().MarginX + 0.7f, settings().MarginY + 2.7f);
        const float left = ps.OriginX;
        std::vector<QRectF> columns(xs.size());
        for (size_t i = 1; i < xs.size(); ++i)
            if (!std::isnan(xs[i]))
                columns[i] = QRectF(xs[i] - ColumnHalf * 600, 0, 2 * ColumnHalf * 600, 1);
        names.rooms = sections::nameRooms(columns, left, left + (ps.PageWidth - 1.4f) * 600);
        for (int i : drawn) {
            s.SectionLabelText = names.labels[static_cast<size_t>(i)];
            drawBoring(i, s.FencePlanRange, axisInches, scales, names);
        }
        sections::keepnamesbytheircolumns(1.8 * 7 / 72.0 * 600);
        sections::addnote(tallcolumnsnote(drawn, names.labels, QRectF(QPointF(area.left, area.top), QPointF(area.right, area.bottom))));
        ps.DrawGroupName.clear();
        if (!missing.empty())
            ui::msgbox(notFoundMessage("Boring File", missing));
    });
    plotstate().DrawGroupName.clear();
}

} // namespace corvalis
