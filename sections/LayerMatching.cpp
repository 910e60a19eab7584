#include "sections/LayerMatching.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/StackedFills.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <algorithm>
#include <array>

namespace corvalis {

namespace {

float number(const std::string& text) { return static_cast<float>(Val(text)); }

// One pair of neighbouring borings: left l, right r, and whether it is a fence panel.
struct Pair {
    int l = 0;
    int r = 0;
    bool fence = false;
};

int layers(int b)
{
    if (b < 0 || b > SectionState::MaxBorings)
        raiseError(ErrSubscript, "section boring");
    return std::clamp<int>(sectionstate().SectionLayerCounts[static_cast<size_t>(b)], 0, SectionState::MaxLayers);
}

float surface(int b)
{
    if (b < 0 || b > SectionState::MaxBorings)
        raiseError(ErrSubscript, "section boring");
    return sectionstate().SectionSurfaceY[static_cast<size_t>(b)];
}

float fillX(int b)
{
    if (b < 0 || b > SectionState::MaxBorings)
        raiseError(ErrSubscript, "section boring");
    return sectionstate().SectionFillX[static_cast<size_t>(b)];
}

// The look-ahead reads past a boring's last layer; past the table's last slot it
// reads what every unused slot holds, an empty name and depth 0.
float depthAt(int k, int b)
{
    return k > SectionState::MaxLayers ? 0.0f : layerDepth(k, b);
}
const std::string& patternAt(int k, int b)
{
    static const std::string none;
    return k > SectionState::MaxLayers ? none : layerPattern(k, b);
}

float top(int k, int b) { return k == 1 ? surface(b) : surface(b) - depthAt(k - 1, b); }
float bot(int k, int b) { return surface(b) - depthAt(k, b); }

// Elevation of the bottom of layer k (the fence holds its depths in inches).
float bottomElevation(int k, int b, bool fence)
{
    const SectionState& s = sectionstate();
    const float ground = s.SectionTopElevations[static_cast<size_t>(b)] - s.SectionStickUps[static_cast<size_t>(b)];
    const float d = depthAt(k, b);
    return fence ? ground - d * s.SectionVertRange / 2 : ground - d;
}

// x of the right boring's near face.
float rightX(const Pair& p)
{
    return p.fence ? fillX(p.r) : fillX(p.r) - sectionstate().BoreWidthUnits;
}

// Half the way from a boring's face towards its neighbour (the tips of "D" and "H").
float halfWay(const Pair& p)
{
    if (p.fence)
        return (rightX(p) - fillX(p.l)) / 2;
    const SectionState& s = sectionstate();
    return (s.CrossDistances[static_cast<size_t>(p.r)] - s.CrossDistances[static_cast<size_t>(p.l)]) / 2;
}

void setPoints(const std::string& polyCase, const Pair& p)
{
    SectionState& s = sectionstate();
    const int L = s.LeftLayer;
    const int R = s.RightLayer;
    const int l = p.l;
    const int r = p.r;
    auto& X = s.FillPolyX;
    auto& Y = s.FillPolyY;
    auto set = [&](std::initializer_list<std::array<float, 2>> vertices) {
        int i = 1;
        for (const auto& v : vertices) {
            X[static_cast<size_t>(i)] = v[0];
            Y[static_cast<size_t>(i)] = v[1];
            ++i;
        }
    };
    if (polyCase == "A" && !p.fence) {
        const float xL = fillX(l);
        const float xE = number(sectiondocs().CrossScales[2]) - number(sectiondocs().CrossScales[1]);
        set({{xL, top(L, l)}, {xL, bot(L, l)}, {xE, bot(L, l)}, {xE, top(L, l)}, {xL, top(L, l)}});
        s.FillLayer = static_cast<int16_t>(L);
        s.LeftLayer = static_cast<int16_t>(L + 1);
    } else if (polyCase == "B") {
        const float xL = fillX(l), xR = rightX(p);
        set({{xL, top(L, l)}, {xL, bot(L, l)}, {xR, bot(R, r)}, {xR, top(R, r)}, {xL, top(L, l)}});
        s.FillLayer = static_cast<int16_t>(L);
        s.LeftLayer = static_cast<int16_t>(L + 1);
        s.RightLayer = static_cast<int16_t>(R + 1);
    } else if (polyCase == "C") {
        const float xL = fillX(l), xR = rightX(p);
        set({{xL, top(L, l)}, {xL, bot(L + 2, l)}, {xR, bot(R, r)}, {xR, top(R, r)}, {xL, top(L, l)}});
        s.FillLayer = static_cast<int16_t>(L);
    } else if (polyCase == "D") {
        const float xL = fillX(l);
        const float tipY = (bot(L, l) + bot(L + 1, l) + bot(R, r) + top(R, r)) / 4;
        set({{xL, bot(L, l)}, {xL, bot(L + 1, l)}, {xL + halfWay(p), tipY}, {xL, bot(L, l)}});
        s.FillLayer = static_cast<int16_t>(L + 1);
        s.LeftLayer = static_cast<int16_t>(L + 3);
        s.RightLayer = static_cast<int16_t>(R + 1);
    } else if (polyCase == "G") {
        const float xL = fillX(l), xR = rightX(p);
        set({{xL, top(L, l)}, {xL, bot(L, l)}, {xR, bot(R + 2, r)}, {xR, top(R, r)}, {xL, top(L, l)}});
        s.FillLayer = static_cast<int16_t>(L);
    } else if (polyCase == "H") {
        const float xR = rightX(p);
        const float tipY = (bot(R, r) + bot(R + 1, r) + top(L, l) + bot(L, l)) / 4;
        set({{xR, bot(R, r)}, {xR, bot(R + 1, r)}, {xR - halfWay(p), tipY}, {xR, bot(R, r)}});
        s.FillLayer = static_cast<int16_t>(R + 1);
        s.LeftLayer = static_cast<int16_t>(L + 1);
        s.RightLayer = static_cast<int16_t>(R + 3);
    } else if (polyCase == "I") {
        const float xL = fillX(l), xR = rightX(p);
        set({{xL, top(L, l)}, {xL, bot(L, l)}, {xR, top(R, r)}, {xL, top(L, l)}});
        s.FillLayer = static_cast<int16_t>(L);
        s.LeftLayer = static_cast<int16_t>(L + 1);
    } else if (polyCase == "J") {
        const float xL = fillX(l), xR = rightX(p);
        set({{xR, top(R, r)}, {xR, bot(R, r)}, {xL, top(L, l)}, {xR, top(R, r)}});
        s.FillLayer = static_cast<int16_t>(R);
        s.RightLayer = static_cast<int16_t>(R + 1);
    }
}

// Vertices of a case: five for the quadrilaterals, four for the triangles.
int vertexCount(char polyCase) { return (polyCase == 'D' || polyCase == 'H' || polyCase == 'I' || polyCase == 'J') ? 4 : 5; }

// Fills the polygon just built with the pattern of its fill layer.
void drawPolygon(char polyCase, const Pair& p)
{
    const SectionState& s = sectionstate();
    const PlotState& ps = plotstate();
    const bool right = polyCase == 'H' || polyCase == 'J';
    FPF(patternAt(s.FillLayer, right ? p.r : p.l));
    // The first vertex directly (S would stop at the page edge and start the polygon
    // elsewhere), the others through the divisors from the origin.
    ZXY(ps.OriginX + unitsH(s.FillPolyX[1]), ps.OriginY - unitsV(s.FillPolyY[1]));
    for (int i = 2; i <= vertexCount(polyCase); ++i)
        PTO(s.FillPolyX[static_cast<size_t>(i)], s.FillPolyY[static_cast<size_t>(i)]);
    PFW();
}

void drawCase(char polyCase, const Pair& p)
{
    const std::string c(1, polyCase);
    if (p.fence)
        setfencepoints(c);
    else
        setcrosspoints(c, p.l);
    drawPolygon(polyCase, p);
}

// Walks the layers of one pair from the top down.
void walkPair(const Pair& p)
{
    SectionState& s = sectionstate();
    s.LeftLayer = 1;
    s.RightLayer = 1;
    const int n = layers(p.l);
    while (s.LeftLayer <= n) {
        progressplus(1);
        const int before = s.LeftLayer * 1000 + s.RightLayer;
        const std::string choice = chooselayercase(p.l, p.r, p.fence);
        for (char c : choice)
            drawCase(c, p);
        // Every case advances a layer; a walk that stands still would never end.
        if (s.LeftLayer * 1000 + s.RightLayer == before)
            raiseError(ErrInvalidCall, "layer walk");
    }
}

int16_t fenceRow(int16_t row)
{
    if (row < 0 || row > SectionState::MaxBorings)
        raiseError(ErrSubscript, "fence panel boring");
    return row;
}

} // namespace

std::string chooselayercase(int l, int r, bool fence)
{
    const SectionState& s = sectionstate();
    const int L = s.LeftLayer;
    const int R = s.RightLayer;
    const float tol = s.LayerTolerance;
    auto pl = [l](int k) -> const std::string& { return patternAt(k, l); };
    auto pr = [r](int k) -> const std::string& { return patternAt(k, r); };
    auto el = [l, fence](int k) { return bottomElevation(k, l, fence); };
    auto er = [r, fence](int k) { return bottomElevation(k, r, fence); };

    if (pl(L) != pr(R)) {
        const bool nextMatches = pr(R + 1) == pl(L);
        const bool afterMatches = pr(R + 2) == pl(L);
        return nextMatches || afterMatches ? "J" : "I";
    }
    const int n = layers(l);
    if (fence && L == n)
        return "B";
    if (pl(L + 1) == pr(R + 1)) {
        if (L == n - 1)
            return "B";
        if (er(R) >= el(L + 1) - tol) {
            if (el(L) >= er(R + 1) - tol)
                return "B";
            return pr(R + 2) == pr(R) ? "GH" : "B";
        }
        return pl(L + 2) == pl(L) ? "CD" : "B";
    }
    if (pl(L + 2) == pl(L))
        return "CD";
    if (el(L) >= er(R + 1))
        return "B";
    return pr(R + 2) == pr(R) ? "GH" : "B";
}

void setcrosspoints(const std::string& polyCase, int i)
{
    columns::guarded("setcrosspoints", [&] { setPoints(polyCase, Pair{i, i + 1, false}); });
}

void setfencepoints(const std::string& polyCase)
{
    columns::guarded("setfencepoints", [&] {
        const SectionState& s = sectionstate();
        if (polyCase == "A")
            return;
        setPoints(polyCase, Pair{s.CurPanelLeft, s.CurPanelRight, true});
    });
}

void fillcrosslayers()
{
    SectionState& s = sectionstate();
    PlotState& ps = plotstate();
    columns::guarded("fillcrosslayers", [&] {
        StackedFills together;  // the fills go behind in one pass
        const Settings& set = settings();
        const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
        s.BoreWidthUnits = s.CrossBoreWidth * sections::divide(s.CrossHorzRange, ps.PageWidth - 2.6f);
        s.LayerTolerance = s.SectionVertRange / 6;
        const float topElevation = number(sectiondocs().CrossScales[5]);
        for (int b = 1; b <= count; ++b) {
            s.SectionFillX[b] = s.CrossDistances[b] + s.BoreWidthUnits / 2;
            s.SectionSurfaceY[b] = s.SectionTopElevations[b] - topElevation - s.SectionStickUps[b];
        }
        // Without borings there is nothing to fill (and no first boring for the edge).
        if (count == 0)
            return;

        ps.FillsToBack = 1;
        Z(set.MarginX + 1.3f, ps.PageHeight - 1.2f + set.MarginY);
        SV(s.CrossVertFactor);
        SH(s.CrossHorzFactor);
        for (int i = 1; i <= count - 1; ++i) {
            progressplus(0);
            S(s.SectionFillX[i], s.SectionSurfaceY[i]);
            walkPair(Pair{i, i + 1, false});
        }

        // Right edge: the last boring's layers to the section's right edge.
        s.LeftLayer = 1;
        progressplus(0);
        S(s.SectionFillX[count], s.SectionSurfaceY[count]);
        const int last = layers(count);
        for (int k = 1; k <= last; ++k) {
            progressplus(1);
            drawCase('A', Pair{count, count + 1, false});
        }
        incseg();

        // Left edge: the first boring's layers from its left face to the left axis.
        s.SectionFillX[1] -= s.BoreWidthUnits;
        const float xF = s.SectionFillX[1];
        S(xF, s.SectionSurfaceY[1]);
        progressplus(0);
        for (int k = 1; k <= layers(1); ++k) {
            progressplus(1);
            FPF(layerPattern(k, 1));
            ZXY(ps.OriginX + unitsH(xF), ps.OriginY - unitsV(top(k, 1)));
            PTO(xF, bot(k, 1));
            PTO(0, bot(k, 1));
            PTO(0, top(k, 1));
            PTO(xF, top(k, 1));
            PFW();
        }
        ps.FillsToBack = 0;
        incseg();
    });
    // After a failure the blocks that follow (water levels, parameter boxes) must not
    // be stacked behind the drawing.
    ps.FillsToBack = 0;
}

void fillfencelayers()
{
    columns::guarded("fillfencelayers", [] {
        SectionState& s = sectionstate();
        PlotState& ps = plotstate();
        SH(1);
        SV(1);
        S(0, 2);
        ZC();
        s.LayerTolerance = 10;
        s.FenceAxisLength = logpage().PageSizeCode == "L" ? 6.0f : 8.0f;
        const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
        const float perPlan = sections::divide(s.FenceAxisLength, s.FencePlanRange);
        const float perElevation = sections::divide(2, s.SectionVertRange);
        for (int b = 1; b <= count; ++b) {
            const float ground = s.SectionTopElevations[b] - s.SectionStickUps[b];
            s.SectionFillX[b] = (s.FenceX[b] + 0.7071f * s.FenceY[b]) * perPlan;
            s.SectionSurfaceY[b] = 0.7071f * s.FenceY[b] * perPlan - (s.FenceVStart - ground) * perElevation;
            for (int k = 1; k <= layers(b); ++k)
                layerDepth(k, b) *= perElevation;
        }
        const int panels = std::clamp<int>(s.FenceSecCount, 0, SectionState::MaxPanels);
        ps.ProgressTotal = panels;
        ps.ProgressDone = 0;
        for (int p = 1; p <= panels; ++p) {
            s.CurPanel = static_cast<int16_t>(p);
            progressplus(0);
            s.CurPanelLeft = fenceRow(s.FenceSecLeft[static_cast<size_t>(p)]);
            s.CurPanelRight = fenceRow(s.FenceSecRight[static_cast<size_t>(p)]);
            // A panel naming no boring, or a row this drawing did not read, stays empty.
            if (s.CurPanelLeft == 0 || s.CurPanelRight == 0 || s.CurPanelLeft > count || s.CurPanelRight > count)
                continue;
            S(s.SectionFillX[s.CurPanelLeft], s.SectionSurfaceY[s.CurPanelLeft]);
            walkPair(Pair{s.CurPanelLeft, s.CurPanelRight, true});
            incseg();
        }
    });
}

} // namespace corvalis
