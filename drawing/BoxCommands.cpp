/*
 * Filled boxes of w by h. Each variant returns without drawing when either side is within 0.01 of
 * zero. Otherwise it traces the same outline with outlineBox and ends with its own fill call.
 */
#include "drawing/PolygonCommands.h"

#include <cmath>

namespace corvalis {

namespace {
// A box too thin to see draws (and writes) nothing.
bool drawable(float w, float h)
{
    // Only size counts, not sign: w of -2 draws, w of 0.005 draws nothing.
    return std::fabs(w) > 0.01 && std::fabs(h) > 0.01;
}

void outlineBox(float w, float h)
{
    PR(w);
    PU(h);
    PL(w);
}
} // namespace

void boxpf(float w, float h)
{
    if (!drawable(w, h))
        return;
    outlineBox(w, h);
    PF();
}

void boxpfc(float w, float h, long c)
{
    if (!drawable(w, h))
        return;
    outlineBox(w, h);
    PFC(c);
}

void boxpfpc(float w, float h, long c)
{
    if (!drawable(w, h))
        return;
    outlineBox(w, h);
    PFPC(c);
}

void boxpfw(float w, float h)
{
    if (!drawable(w, h))
        return;
    outlineBox(w, h);
    PFW();
}

void boxpfs(float w, float h, float s)
{
    if (!drawable(w, h))
        return;
    outlineBox(w, h);
    PFS(s);
}

} // namespace corvalis
