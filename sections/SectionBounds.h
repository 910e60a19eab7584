#pragma once
// Keeping a section's drawing on its page: what the borings, fills and boxes draw is
// clipped to the plot area (a cross section's plot box and the band above it up to
// the frame; a fence's part of the frame above the title band). Page positions are
// canvas units (y downward).
#include <functional>
#include <vector>

namespace corvalis::canvas {
struct Object;
}

namespace corvalis {

struct SectionArea {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Moves the objects `ids` together, by the least move that brings what they paint
// inside the area: the lines of one text block each keep their own baseline.
void moveblockinside(const std::vector<int>& ids, const SectionArea& area);

// Clips the objects with ids from firstId on to the area: lines and polygons are cut
// at its edges, rectangles shrunk, markers whose centre lies outside removed, texts
// moved inside (a registered label with its lines and companions as one block).
// Objects wholly outside are removed. With inPlot, only the objects it accepts (a
// fence's client block is drawn among its borings but lies in the title band).
void clipsection(int firstId, const SectionArea& area, const std::function<bool(const canvas::Object&)>& inPlot = {});

} // namespace corvalis
