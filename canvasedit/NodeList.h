#pragma once
// The node list of the editing: x, y pairs (canvas units) of the selected node
// markers in the order they were selected, NodeTop values in use; and the node set
// the Edit menu's Copy took. One instance, plain data.
#include <array>
#include <cstdint>

namespace corvalis {

struct NodeListState {
    std::array<std::int32_t, 501> NodeStack{};
    int NodeTop = 0;
    std::array<std::int32_t, 101> CopiedNodes{};
    int CopiedNodeCount = 0;
};

NodeListState& nodelist();
// Program-start values (tests).
void resetNodeList();

} // namespace corvalis
