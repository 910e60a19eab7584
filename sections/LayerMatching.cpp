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
#include <vector>

namespace corvalis {

namespace {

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

// Whether layer kl of boring bl and layer kr of boring br are one layer: both are
// layers their borings have, of one named pattern. A slot past a boring's last layer
// holds no layer, and a layer without a pattern name (an interval not logged) is no
// known material: neither matches anything, not even each other.
bool same(int kl, int bl, int kr, int br)
{
    if (kl < 1 || kr < 1 || kl > layers(bl) || kr > layers(br))
        return false;
    const std::string& a = patternAt(kl, bl);
    return !a.empty() && a == patternAt(kr, br);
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
        const float xE = s.CrossHorzRange;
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

// Fills the polygon just built with the pattern of its fill layer; a layer without a
// pattern name is not filled.
void drawPolygon(char polyCase, const Pair& p)
{
    const SectionState& s = sectionstate();
    const PlotState& ps = plotstate();
    const bool right = polyCase == 'H' || polyCase == 'J';
    const std::string& pattern = patternAt(s.FillLayer, right ? p.r : p.l);
    if (pattern.empty())
        return;
    FPF(pattern);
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
        columns::guarded("setcrosspoints", [&] { setPoints(c, p); });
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
    auto el = [l, fence](int k) { return bottomElevation(k, l, fence); };
    auto er = [r, fence](int k) { return bottomElevation(k, r, fence); };

    if (!same(L, l, R, r))
        return same(L, l, R + 1, r) || same(L, l, R + 2, r) ? "J" : "I";
    const int n = layers(l);
    if (fence && L == n)
        return "B";
    if (same(L + 1, l, R + 1, r)) {
        if (L == n - 1)
            return "B";
        if (er(R) >= el(L + 1) - tol) {
            if (el(L) >= er(R + 1) - tol)
                return "B";
            return same(R + 2, r, R, r) ? "GH" : "B";
        }
        return same(L + 2, l, L, l) ? "CD" : "B";
    }
    if (same(L + 2, l, L, l))
        return "CD";
    if (el(L) >= er(R + 1))
        return "B";
    return same(R + 2, r, R, r) ? "GH" : "B";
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
        const float topElevation = s.CrossTopElevation;
        for (int b = 1; b <= count; ++b) {
            s.SectionFillX[b] = s.CrossDistances[b] + s.BoreWidthUnits / 2;
            s.SectionSurfaceY[b] = s.SectionTopElevations[b] - topElevation - s.SectionStickUps[b];
        }
        // Neighbours in order of distance along the section, whatever the list's order:
        // a fill never reaches across another boring's column. A boring not drawn is
        // not among them: its neighbours join as if it were not listed.
        const std::vector<int> order = sections::distanceOrder();
        // Without borings drawn there is nothing to fill (and no first boring for the edge).
        if (order.empty())
            return;

        ps.FillsToBack = 1;
        Z(set.MarginX + 1.3f, ps.PageHeight - 1.2f + set.MarginY);
        SV(s.CrossVertFactor);
        SH(s.CrossHorzFactor);
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            const Pair pair{order[i], order[i + 1], false};
            progressplus(0);
            // Columns at one spot, or touching, leave no room to fill between them.
            if (rightX(pair) <= fillX(pair.l))
                continue;
            S(s.SectionFillX[pair.l], s.SectionSurfaceY[pair.l]);
            walkPair(pair);
        }

        // Right edge: the last boring's layers to the section's right edge (none when
        // its column reaches the edge).
        const int last = order.back();
        s.LeftLayer = 1;
        progressplus(0);
        S(s.SectionFillX[last], s.SectionSurfaceY[last]);
        for (int k = 1; k <= layers(last); ++k) {
            progressplus(1);
            if (s.SectionFillX[last] < s.CrossHorzRange)
                drawCase('A', Pair{last, last, false});
            else
                s.LeftLayer = static_cast<int16_t>(s.LeftLayer + 1);
        }
        incseg();

        // Left edge: the first boring's layers from its left face to the left axis.
        const int first = order.front();
        s.SectionFillX[first] -= s.BoreWidthUnits;
        const float xF = s.SectionFillX[first];
        S(xF, s.SectionSurfaceY[first]);
        progressplus(0);
        for (int k = 1; k <= layers(first); ++k) {
            progressplus(1);
            if (layerPattern(k, first).empty() || xF <= 0)
                continue;
            FPF(layerPattern(k, first));
            ZXY(ps.OriginX + unitsH(xF), ps.OriginY - unitsV(top(k, first)));
            PTO(xF, bot(k, first));
            PTO(0, bot(k, first));
            PTO(0, top(k, first));
            PTO(xF, top(k, first));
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
