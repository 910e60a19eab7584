#pragma once
// Small steps shared by the section drawing procedures.
#include "drawing/PlotState.h"

#include <string>
#include <vector>

namespace corvalis::sections {

// Sets the group (and, when asked, the object) name of a block on entry and clears
// them when the block ends, however it ends, so a failed block leaves no name behind
// for the objects drawn after it.
class BlockNames {
public:
    BlockNames(const std::string& group, const std::string& object, bool setObject = true) : setObject_(setObject)
    {
        plotstate().DrawGroupName = group;
        if (setObject_)
            plotstate().DrawObjName = object;
    }
    ~BlockNames()
    {
        plotstate().DrawGroupName.clear();
        if (setObject_)
            plotstate().DrawObjName.clear();
    }
    BlockNames(const BlockNames&) = delete;
    BlockNames& operator=(const BlockNames&) = delete;

private:
    bool setObject_;
};

// value / divisor; error 11 for a divisor of 0 (the old runtime's division by zero).
float divide(float value, float divisor);

// Whole number of steps of a loop counted in 16 bits: floor(value), error 6 above
// 32767 (a scale or fill with an absurd count stops instead of hanging).
int stepCount(float value);

// The ticks of a scale: ticks 0..count, `step` apart, a number at every labelEvery-th.
// A zero increment, or one that runs away from the range, gives no ticks (count -1).
// Ticks closer than MinTickPitch inches (with inchesPerUnit given), or more than
// MaxTicks of them, are thinned to every 2nd, 5th, 10th, 20th ... increment, and the
// numbers, at least `need` inches apart, stand on the same readable steps, so that a
// tiny increment neither floods the page nor numbers it 98, 96.7, 95.4.
struct Ticks {
    static constexpr int MaxTicks = 200;
    static constexpr float MinTickPitch = 0.04f;
    int count = -1;
    float step = 0;
    int labelEvery = 1;
};
// `tickPitch` is the least pitch of the ticks (0: every increment gets its tick).
Ticks scaleTicks(float range, float increment, float inchesPerUnit = 0, float need = 0,
                 float tickPitch = Ticks::MinTickPitch);

// The readable step (1, 2 or 5 times a power of ten) that puts ticks of a range of
// `range` units at least `pitch` inches apart over `inches`: the step a scale takes in
// place of an increment of 0.
float readableStep(float range, float inches, float pitch);

// A range to draw in place of one of no length: [low, high] (a hundred units about
// the value when they are one) widened by a readable step at either end and rounded
// out to such steps, over `inches`.
void readableRange(float& low, float& high, float inches);

// Whether cross-section boring b (1..50) is drawn (CrossLeftOut).
bool drawnboring(int b);

// The borings the cross section draws, of 1..SectionBorCount, in order of their
// distance along it (borings at one distance in the order listed).
std::vector<int> distanceOrder();

// The origin and current point become a point recorded in canvas units.
void originAt(float x, float y);

// A canvas point (units, y downward) and moves from it in inches (y upward).
struct Pt {
    float x = 0;
    float y = 0;
    Pt off(float dxInches, float dyInches) const { return {x + dxInches * 600.0f, y - dyInches * 600.0f}; }
};

// The current point.
Pt here();
// Current point := p.
void go(const Pt& p);
// A line from a to b; both scale divisors must be 1. The current point ends at b.
void line(const Pt& a, const Pt& b);
// A text object at p.
void text(const Pt& p, const std::string& t);

} // namespace corvalis::sections
