/*
 * Checked arithmetic for drawing loops, the tick layout of scales, readable steps and ranges that
 * replace scales which cannot be drawn, the cross section's drawn borings in distance order, and
 * canvas-point drawing helpers. scaleTicks and readableStep both step through the 1-2-5 series,
 * and readableRange builds on readableStep. distanceOrder reads CrossLeftOut and CrossDistances
 * from sectionstate() through drawnboring. go, line and text all work from the current point in
 * plotstate(), so each leaves it moved.
 */
#include "sections/SectionSupport.h"

#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "sections/SectionState.h"

#include <algorithm>
#include <cmath>

namespace corvalis::sections {

float divide(float value, float divisor)
{
    if (divisor == 0.0f)
        raiseError(ErrDivisionByZero);
    return value / divisor;
}

int stepCount(float value)
{
    if (std::isnan(value))
        raiseError(ErrOverflow);
    const double whole = Int(value);
    // The range is checked on the double before the cast, so an out-of-range value raises instead
    // of wrapping.
    if (whole > 32767.0 || whole < -32768.0)
        raiseError(ErrOverflow);
    return static_cast<int>(whole);
}

namespace {

// 1, 2, 5, 10, 20, 50 ...: the multiple after m.
long long nextReadable(long long m)
{
    long long decade = 1;
    // Example: m = 20 gives decade 10 and lead 2, so the next multiple is 50; m = 5 gives 10.
    while (m >= 10 * decade)
        decade *= 10;
    const long long lead = m / decade;
    return lead < 2 ? 2 * decade : lead < 5 ? 5 * decade : 10 * decade;
}

} // namespace

Ticks scaleTicks(float range, float increment, float inchesPerUnit, float need, float tickPitch)
{
    Ticks t;
    if (increment == 0.0f || !std::isfinite(increment) || !std::isfinite(range))
        return t;
    // A range that is a whole number of increments counts its last tick, single
    // precision notwithstanding (24 / 0.6 is 40, not 39.99998).
    const double ratio = double(range) / double(increment);
    // A relative allowance of a millionth lifts a ratio just short of a whole number up to that
    // number before the floor.
    const double steps = std::floor(ratio + std::max(1e-9, std::fabs(ratio) * 1e-6));
    if (steps < 0)
        return t;
    const double pitch = std::fabs(double(increment) * double(inchesPerUnit));
    const bool measured = pitch > 0 && std::isfinite(pitch);
    constexpr long long Largest = 1000000000000LL;
    long long every = 1;
    // With a tick pitch of 0.01 in and tickPitch 0.04, every goes 1, 2 and then 5, the first
    // multiple at least 0.04 in apart.
    while (every < Largest && ((measured && double(every) * pitch < tickPitch - 1e-6) ||
                               steps / double(every) > Ticks::MaxTicks))
        every = nextReadable(every);
    long long numbered = every;
    if (measured && need > 0)
        while (numbered < Largest && (double(numbered) * pitch < need - 1e-6 || numbered % every != 0))
            numbered = nextReadable(numbered);
    t.step = static_cast<float>(double(increment) * double(every));
    t.count = static_cast<int>(std::floor(steps / double(every) + 1e-6));
    t.labelEvery = static_cast<int>(std::min<long long>(numbered / every, 1000000000LL));
    return t;
}

float readableStep(float range, float inches, float pitch)
{
    const double perInch = std::fabs(double(range)) / std::max(1e-6, double(inches));
    const double wanted = perInch * pitch;
    if (!(wanted > 0) || !std::isfinite(wanted))
        return 1;
    // Example: range 40 over 4.4 in with pitch 0.24 wants 2.18 per tick, and 1 and 2 are too
    // small, so 5 is returned.
    double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (;;) {
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade >= wanted * (1 - 1e-9))
                return static_cast<float>(m * decade);
        decade *= 10;
    }
}

void readableRange(float& low, float& high, float inches)
{
    if (!(high - low > 0)) {
        low -= 50;
        high += 50;
    }
    const float step = readableStep(high - low, inches, 0.5f);
    // The ends are rounded outward to whole steps, and then one more step is added at each end.
    low = std::floor(low / step) * step - step;
    high = std::ceil(high / step) * step + step;
}

bool drawnboring(int b)
{
    if (b < 1 || b > SectionState::MaxBorings)
        raiseError(ErrSubscript, "section boring");
    return sectionstate().CrossLeftOut[static_cast<size_t>(b)] == SectionState::Drawn;
}

std::vector<int> distanceOrder()
{
    const SectionState& s = sectionstate();
    std::vector<int> order;
    // The clamp keeps a negative or oversized count from reaching drawnboring's subscript error.
    for (int b = 1; b <= std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings); ++b)
        if (drawnboring(b))
            order.push_back(b);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return s.CrossDistances[a] < s.CrossDistances[b]; });
    return order;
}

void originAt(float x, float y)
{
    ZXY(x, y);
    ZC();
}

Pt here() { return {plotstate().CurX, plotstate().CurY}; }

void go(const Pt& p) { ZXY(p.x, p.y); }

void line(const Pt& a, const Pt& b)
{
    go(a);
    // LRTO moves in inches with y upward, while points are canvas units (600 per inch) with y
    // downward, so dy is divided and negated.
    LRTO((b.x - a.x) / 600.0f, -(b.y - a.y) / 600.0f);
}

void text(const Pt& p, const std::string& t)
{
    go(p);
    textDoor().write(t, asIs("the label"));
}

} // namespace corvalis::sections
