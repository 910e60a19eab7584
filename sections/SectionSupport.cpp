#include "sections/SectionSupport.h"

#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"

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
    if (whole > 32767.0 || whole < -32768.0)
        raiseError(ErrOverflow);
    return static_cast<int>(whole);
}

Ticks scaleTicks(float range, float increment)
{
    Ticks t;
    if (increment == 0.0f || !std::isfinite(increment) || !std::isfinite(range))
        return t;
    // A range that is a whole number of increments counts its last tick, single
    // precision notwithstanding (24 / 0.6 is 40, not 39.99998).
    const double ratio = double(range) / double(increment);
    const double steps = std::floor(ratio + std::max(1e-9, std::fabs(ratio) * 1e-6));
    if (steps < 0)
        return t;
    const double widen = std::ceil(steps / Ticks::MaxTicks);
    const double factor = widen > 1 ? widen : 1;
    t.step = static_cast<float>(double(increment) * factor);
    t.count = static_cast<int>(std::floor(steps / factor + 1e-6));
    return t;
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
    LRTO((b.x - a.x) / 600.0f, -(b.y - a.y) / 600.0f);
}

void text(const Pt& p, const std::string& t)
{
    go(p);
    A(t);
}

} // namespace corvalis::sections
