// Report parts that are routed by the dispatch but whose drawing is not built yet:
// they draw nothing for now, and the next column starts where the last one ended.
#include "boringlog/Columns.h"
#include "boringlog/CustomHeader.h"

namespace corvalis {

void drawpar(float, int) {}
void drawpargraph(float, int) {}
void draw2pargraph(int) {}
void draw4pargraph(int) {}
void drawgpar(float, int) {}
void drawgpargraph(float, int) {}
void drawmpgraph(const std::string&, float, int) {}
void drawgw(float, int) {}
void drawcuttings(int) {}
void drawcuttingsgraph(int) {}
void drawgrainsize(int) {}
void drawgrainsizeB(int) {}
void drawgrainsizetext(float, int, int) {}

// The custom header draws nothing yet either.
void drawcustomheader() {}

} // namespace corvalis
