/*
 * Draws triangle symbols of radius r centred on the current point, as outlines (TRI, TRID) or
 * filled polygons (TRIF, TRIFD), pointing up or down. Each writes its command line through
 * TriangleScope, steps from the centre to a base corner, draws or appends the base and the two
 * other sides, then steps back, so the current point ends where it began.
 */
#include "drawing/CommandFile.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"

namespace corvalis {

namespace {

// Writes the triangle's own line, then runs its steps with capture off and both
// divisors 1; capture and divisors come back afterwards, also after an error.
class TriangleScope {
public:
    TriangleScope(const char* code, float r)
    {
        auto& ps = plotstate();
        cmdfile::write(code, {cmdfile::single(r)});
        capture_ = ps.DxfCapture;
        if (capture_ == 1)
            ps.DxfCapture = 0;
        h_ = ps.HScaleDivisor;
        v_ = ps.VScaleDivisor;
        ps.HScaleDivisor = 1;
        ps.VScaleDivisor = 1;
    }
    ~TriangleScope()
    {
        auto& ps = plotstate();
        if (capture_ == 1)
            ps.DxfCapture = 1;
        ps.HScaleDivisor = h_;
        ps.VScaleDivisor = v_;
    }
    TriangleScope(const TriangleScope&) = delete;
    TriangleScope& operator=(const TriangleScope&) = delete;

private:
    int capture_ = 0;
    float h_ = 0;
    float v_ = 0;
};

} // namespace

void TRI(float r)
{
    TriangleScope scope("TRI", r);
    // With a = 0.866r (half the side) and b = 0.5r, the base lies b below the centre and the apex
    // r above it: for r = 2 the base is 3.46 wide and the apex stands 3 above it.
    const float a = 0.866f * r;
    const float b = 0.5f * r;
    SR(a);
    SD(b);
    LL(2 * a);
    LRTO(a, b + r);
    LRTO(a, -(b + r));
    SL(a);
    SU(b);
}

void TRID(float r)
{
    TriangleScope scope("TRID", r);
    const float a = 0.866f * r;
    const float b = 0.5f * r;
    SR(a);
    SU(b);
    LL(2 * a);
    LRTO(a, -(b + r));
    LRTO(a, b + r);
    SL(a);
    SD(b);
}

void TRIF(float r)
{
    TriangleScope scope("TRIF", r);
    const float a = 0.866f * r;
    const float b = 0.5f * r;
    SR(a);
    SD(b);
    PL(2 * a);
    PRTO(a, b + r);
    PRTO(a, -(b + r));
    PFC(fillstate().CurrentLineColor);
    SL(a);
    SU(b);
}

void TRIFD(float r)
{
    TriangleScope scope("TRIFD", r);
    const float a = 0.866f * r;
    const float b = 0.5f * r;
    SR(a);
    SU(b);
    PL(2 * a);
    PRTO(a, -(b + r));
    PRTO(a, b + r);
    PFC(0);
    SL(a);
    SD(b);
}

} // namespace corvalis
