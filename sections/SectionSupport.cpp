#include "sections/SectionSupport.h"

#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"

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
