/*
 * Holds the single editing state and resets it, deleting any attached editing window first.
 */
#include "canvasedit/EditingState.h"

namespace corvalis {

CanvasEditingState& editingstate()
{
    static CanvasEditingState state;
    return state;
}

void resetEditingState()
{
    delete editingwindow();
    editingstate() = CanvasEditingState{};
}

} // namespace corvalis
