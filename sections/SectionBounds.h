#pragma once
// Keeping a section's drawing on its page: what the borings, fills and boxes draw is
// clipped to the plot area (the plot box and the band above it up to the frame), and
// texts of neighbouring borings that would overprint are moved up or made smaller.
// Page positions are canvas units (y downward).
namespace corvalis {

struct SectionArea {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Clips the objects with ids from firstId on to the area: lines and polygons are cut
// at its edges, rectangles shrunk, markers whose centre lies outside removed, texts
// moved inside. Objects wholly outside are removed.
void clipsection(int firstId, const SectionArea& area);

// Texts of group "crossborings" with ids from firstId on, in the order they were made:
// one that overprints an earlier one moves up, a line at a time while it stays inside
// the area; where no place is free it is made smaller until it fits, or as small as
// legible.
void separatelabels(int firstId, const SectionArea& area);

} // namespace corvalis
