/*
 * Holds the single plot state as a function-local static and resets it by assigning a
 * default-built one. Also converts inch distances to canvas units under the scale divisors and
 * rounds them to whole units within range.
 */
#include "drawing/PlotState.h"

#include "base/Runtime.h"
#include "drawing/TextDoor.h"

#include <cmath>

namespace corvalis {

PlotState::PlotState() = default;
PlotState::~PlotState() = default;
PlotState::PlotState(PlotState&&) noexcept = default;
PlotState& PlotState::operator=(PlotState&&) noexcept = default;

PlotState& plotstate()
{
    static PlotState state;
    return state;
}

void resetPlotState()
{
    plotstate() = PlotState{};
}

namespace {
float units(float inches, float divisor)
{
    if (divisor == 0.0f)
        raiseError(ErrDivisionByZero, "scale divisor is 0");
    // For example, 0.5 inch under divisor 2 gives 150 units.
    return 600.0f * inches / divisor;
}
} // namespace

float unitsH(float inches)
{
    return units(inches, plotstate().HScaleDivisor);
}

float unitsV(float inches)
{
    return units(inches, plotstate().VScaleDivisor);
}

int toUnit(float value)
{
    // Values beyond 2e9 are refused, which keeps the int conversion within range.
    if (!std::isfinite(value) || std::fabs(value) > 2.0e9f)
        raiseError(ErrOverflow, "canvas position out of range");
    // 2.5 rounds to 2 and 3.5 rounds to 4.
    return static_cast<int>(std::nearbyint(value)); // halves to even
}

} // namespace corvalis
