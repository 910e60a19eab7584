#include "canvasedit/LensShapes.h"
#include "canvasedit/NodeList.h"

#include "base/Runtime.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "canvasedit/NodeShapes.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace corvalis {

namespace {

struct Node {
    int x = 0;
    int y = 0;
};

int roundUnit(double v)
{
    return static_cast<int>(std::nearbyint(v)); // halves to the even unit
}

Node node(int i) // i from 1
{
    const auto& ns = nodelist().NodeStack;
    return {ns[size_t(2 * i - 2)], ns[size_t(2 * i - 1)]};
}

// One half of a lens, from the tip toward the centre: ten points on each side of its
// axis, indexed from the tip (U the upper, smaller y).
struct Half {
    std::array<Node, 11> U{};   // 1..10
    std::array<Node, 11> L{};
};

Half half(Node tip, double cx, double cy, double h, bool leftFormulas)
{
    const double dx = leftFormulas ? cx - tip.x : tip.x - cx;
    const double dy = cy - tip.y;
    if (dx == 0 || h == 0)
        raiseError(ErrDivisionByZero, "lens");
    const double a = std::atan(dy / dx);
    const double dist = std::nearbyint(std::sqrt(double(std::llround(dx * dx + dy * dy))));
    const double k = dist / (h * h);
    if (k == 0)
        raiseError(ErrDivisionByZero, "lens");
    Half out;
    double f = 0;
    for (int j = 1; j <= 10; ++j) {
        f += j * 0.01;
        const double w = dist * f;
        const double A = leftFormulas ? tip.x + std::cos(a) * w : tip.x - std::cos(a) * w;
        const double B = tip.y + std::sin(a) * w;
        const double C = std::sqrt(w / k);
        const double s = std::sin(a) * C;
        const double c = std::cos(a) * C;
        if (leftFormulas) {
            out.U[size_t(j)] = {roundUnit(A + s), roundUnit(B - c)};
            out.L[size_t(j)] = {roundUnit(A - s), roundUnit(B + c)};
        } else {
            out.U[size_t(j)] = {roundUnit(A - s), roundUnit(B - c)};
            out.L[size_t(j)] = {roundUnit(A + s), roundUnit(B + c)};
        }
    }
    return out;
}

// The pair of nodes closest together horizontally, the earlier pair on a tie.
std::pair<int, int> thicknessPair(const std::vector<std::pair<int, int>>& pairs)
{
    std::pair<int, int> best = pairs.front();
    long long bestSep = -1;
    for (const auto& p : pairs) {
        const long long sep = std::llabs(static_cast<long long>(node(p.first).x) - node(p.second).x);
        if (bestSep < 0 || sep < bestSep) {
            bestSep = sep;
            best = p;
        }
    }
    return best;
}

// P1 the upper of the thickness pair, P2 the lower; centre and half-thickness.
struct Middle {
    Node P1, P2;
    double cx = 0, cy = 0, h = 0;
};

Middle middle(int i, int j)
{
    Middle m;
    m.P1 = node(i);
    m.P2 = node(j);
    if (m.P2.y < m.P1.y)
        std::swap(m.P1, m.P2);
    m.cx = std::nearbyint((double(m.P1.x) + m.P2.x) / 2);
    m.cy = std::nearbyint((double(m.P1.y) + m.P2.y) / 2);
    m.h = m.cy - m.P1.y;
    return m;
}

// The outline becomes the node list (only now, once every point is known) and the
// polygon is made from it with the current fill.
void drawOutline(const std::vector<Node>& outline)
{
    auto& st = nodelist();
    const NodeFill fill = currentnodefill();
    for (size_t i = 0; i < outline.size(); ++i) {
        st.NodeStack[2 * i] = outline[i].x;
        st.NodeStack[2 * i + 1] = outline[i].y;
    }
    st.NodeTop = int(outline.size()) * 2;
    shapefromnodes(canvas::ObjectType::Polygon, st.NodeTop / 2);
    applynodefill(fill);
    st.NodeTop = 0;
}

} // namespace

void finishlens3()
{
    const auto [i, j] = thicknessPair({{1, 2}, {1, 3}, {2, 3}});
    const int t = 6 - i - j;
    const Middle m = middle(i, j);
    const Node P3 = node(t);
    const Half hf = half(P3, m.cx, m.cy, m.h, P3.x < m.cx);

    std::vector<Node> outline;
    outline.push_back(m.P1);
    for (int k = 10; k >= 1; --k)
        outline.push_back(hf.U[size_t(k)]);
    outline.push_back(P3);
    for (int k = 1; k <= 10; ++k)
        outline.push_back(hf.L[size_t(k)]);
    outline.push_back(m.P2);
    drawOutline(outline);
}

void finishlens4()
{
    const int top = nodelist().NodeTop;
    if (top == 6) {
        finishlens3();
        return;
    }
    if (top < 6 || top > 8) {
        ui::msgbox("You must select 3-4 nodes to create a lens.");
        return;
    }
    const auto [i, j] = thicknessPair({{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}});
    const Middle m = middle(i, j);
    std::vector<int> rest;
    for (int k = 1; k <= 4; ++k)
        if (k != i && k != j)
            rest.push_back(k);
    Node P3 = node(rest[0]);
    Node P4 = node(rest[1]);
    if (P4.x < P3.x)
        std::swap(P3, P4);

    // A tip on the wrong side of the middle keeps its side's formulas.
    const Half left = half(P3, m.cx, m.cy, m.h, true);
    const Half right = half(P4, m.cx, m.cy, m.h, false);

    std::vector<Node> outline;
    outline.push_back(P3);
    for (int k = 1; k <= 10; ++k)
        outline.push_back(left.U[size_t(k)]);
    outline.push_back(m.P1);
    for (int k = 10; k >= 1; --k)
        outline.push_back(right.U[size_t(k)]);
    outline.push_back(P4);
    for (int k = 1; k <= 10; ++k)
        outline.push_back(right.L[size_t(k)]);
    outline.push_back(m.P2);
    for (int k = 10; k >= 1; --k)
        outline.push_back(left.L[size_t(k)]);
    drawOutline(outline);
}

} // namespace corvalis
