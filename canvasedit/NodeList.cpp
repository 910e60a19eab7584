/*
 * Keeps the single node list, made on first call; resetNodeList restores its defaults.
 */
#include "canvasedit/NodeList.h"

namespace corvalis {

NodeListState& nodelist()
{
    static NodeListState state;
    return state;
}

void resetNodeList()
{
    nodelist() = NodeListState{};
}

} // namespace corvalis
