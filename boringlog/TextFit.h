#pragma once
// Keeping the texts of a column legible where data crowd it: the width a text takes,
// a point size or a cut that makes it fit its room, a run of labels that never
// overprint each other, and the bottom of a box that texts must not pass.
#include <string>
#include <vector>

namespace corvalis::columns {

// Width in inches of text written with the current text state (font of the page,
// point size pt). Remembered from page to page.
float textWidth(const std::string& text, float pt);

// The largest point size up to pt at which text fits in width inches, but not below
// minPt.
float fittingPointSize(const std::string& text, float pt, float width, float minPt = 5);

// text, cut at the end (marked "...") so that it fits in width inches at pt points.
std::string fittingText(const std::string& text, float pt, float width);

// Labels of one column: a label whose line would reach into a label placed before
// it moves down just below that one (the later label gives way; where there is room
// every label stays at its own place).
class LabelRun {
public:
    // Call with the pen at the label's wanted place, before writing a label of
    // height lineInches; moves the pen down when needed.
    void place(float lineInches);

private:
    struct Placed {
        float y;      // canvas units, y downward
        float line;
    };
    std::vector<Placed> placed_;
};

// Whether a text line written at the pen has its middle inside a box whose bottom is
// bottomY (canvas units, y downward); below the box its lower half would reach the
// page frame.
bool fitsAbove(float bottomY);

// The canvas y of the point depthExtent depth units below the origin: the bottom of a
// depth column's box.
float boxBottom(float depthExtent);

} // namespace corvalis::columns
