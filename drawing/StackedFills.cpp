/*
 * Defers moving fills behind the drawing. The outermost StackedFills notes the fill-stack depth
 * and starts an empty id list. Its destructor places every listed id at that depth in one
 * placeAtDepth call.
 */
#include "drawing/StackedFills.h"

#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"

namespace corvalis {

StackedFills::StackedFills()
{
    auto& ps = plotstate();
    // An enclosing block already defers, so this one leaves outer_ false and its destructor does
    // nothing.
    if (ps.StackDeferred)
        return;
    outer_ = true;
    ps.StackDeferred = true;
    ps.DeferredStackDepth = ps.FillStackCount;
    ps.DeferredStackIds.clear();
}

StackedFills::~StackedFills()
{
    if (!outer_)
        return;
    auto& ps = plotstate();
    ps.StackDeferred = false;
    if (ps.DeferredStackIds.empty())
        return;
    auto& d = mainCanvas();
    const int current = d.currentId();
    d.placeAtDepth(ps.DeferredStackIds, ps.DeferredStackDepth);
    // The current object is saved before the move and set back after it, so the caller's current
    // object is unchanged.
    d.setCurrent(current);
    ps.DeferredStackIds.clear();
}

} // namespace corvalis
