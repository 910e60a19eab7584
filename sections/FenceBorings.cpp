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
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "base/Ui.h"
#include "sections/NodeMarkers.h"
#include "sections/SectionLabels.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <algorithm>

namespace corvalis {

namespace {

constexpr float Diagonal = 0.7071f;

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
// column's line: on the left with the vertical label, or on the right without it.
void verticalScale(const Point& top, bool left)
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
        if (v % stride == 0)
            AN(s.FenceVStart - static_cast<float>(v) * ticks.step);
    }
    if (left) {
        axis.go();
        SD(1);
        SL(0.5f);
        AD(90);
        AP(8);
        AC();
        A(sectiondocs().FenceScales[9]);
        AD(0);
    }
    AP(6);
}

// The elevation scales stand beside the columns at the page's ends: on the left of the
// leftmost column (with the vertical label) and, when panels are filled, on the right
// of the rightmost, so that no scale number falls across another column.
struct ScaleColumns {
    int left = 0;
    int right = 0;
};

void drawBoring(int i, float planRange, float axisInches, const ScaleColumns& scales)
{
    SectionState& s = sectionstate();
    PlotState& ps = plotstate();
    const float mx = settings().MarginX;
    const float my = settings().MarginY;
    const float half = s.SectionVertRange / 2;

    ps.DrawGroupName = "fenceinfo";
    Z(mx + (logpage().PageSizeCode == "L" ? 0.85f : 0.95f), my + 2.7f);
    SH(1);
    SV(1);
    SU(2);
    SH(planRange / axisInches);
    SV(planRange / axisInches);
    SR(s.FenceX[i] + Diagonal * s.FenceY[i]);
    SU(Diagonal * s.FenceY[i]);
    const Point vstart = Point::here();
    SV(half);
    SH(1);

    // Column top (top of casing), label, column line down to the plan point.
    const float top = s.SectionTopElevations[i];
    SD(s.FenceVStart - top);
    const Point columnTop = Point::here();
    AP(7);
    AC();
    if (s.SectionLabelAtBottom[i] == 1) {
        SD(top - s.FenceVEnd);
        SV(1);
        SD(0.15f);
    } else {
        SV(1);
        SU(0.2f);
    }
    const std::string owner = s.SectionLabelText;
    const int labelFirst = sections::nextObject();
    A(s.SectionLabelText);
    const int labelEnd = sections::nextObject();
    columnTop.go();
    SV(half);

    AP(6);
    LD(top - s.FenceVEnd);
    const float baseY = plotstate().CurY;
    // A name moved away is joined to its column.
    sections::addsectionlabel(labelFirst, s.SectionLabelAtBottom[i] == 1 ? LabelMoves::Down : LabelMoves::Up,
                              sections::BoringNames, owner, {},
                              QRectF(QPointF(columnTop.x, columnTop.y), QPointF(columnTop.x, baseY)), labelEnd);
    SV(1);
    SL(0.02f);
    LR(0.04f);
    SL(0.02f);
    SV(half);
    const float ground = top - s.SectionStickUps[i];
    SU(ground - s.FenceVEnd);
    const Point surface = Point::here();

    if (i == scales.left) {
        verticalScale(vstart, true);
        surface.go();
    }
    if (i == scales.right && s.SectionFillLayers == 1) {
        verticalScale(vstart, false);
        surface.go();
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
                A(layerLabel(layerPattern(k, i)));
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
        s.FenceBoringsFirstId = sections::nextObject();
        ScaleColumns scales;
        float leftmost = 0, rightmost = 0;
        for (int i = 1; i <= count; ++i) {
            if (s.SectionBorFiles[i].empty() || !fileexists(resolvePath(companionBoring(s.SectionBorFiles[i]))))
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
            drawBoring(i, s.FencePlanRange, axisInches, scales);
        }
        ps.DrawGroupName.clear();
        if (!missing.empty())
            ui::msgbox(notFoundMessage("Boring File", missing));
    });
    plotstate().DrawGroupName.clear();
}

} // namespace corvalis
