#pragma once
// Stacking many fills behind a drawing at once. While a StackedFills lives, each fill
// made with FillsToBack at 1 is counted as stacked but stays on top; when it ends they
// all move behind together in one pass, in the order they were made. The z-order is
// the same as stacking each fill at once, at a cost in proportion to the drawing
// instead of to the drawing times the fills.
namespace corvalis {

class StackedFills {
public:
    StackedFills();
    ~StackedFills();
    StackedFills(const StackedFills&) = delete;
    StackedFills& operator=(const StackedFills&) = delete;

private:
    bool outer_ = false;  // blocks nest; the outermost one places the fills
};

} // namespace corvalis
