#include "boringlog/Colors.h"

#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/Ui.h"

#include <cmath>

namespace corvalis {

namespace {

constexpr long White = 16777215;

// A colour component: the lenient number rounded half to even. Kept as a double so
// that a value too large for 16 bits is just out of range, not an overflow.
double component(std::string_view text)
{
    return std::nearbyint(Val(text));
}

} // namespace

long getrgbcolor(const std::string& colourText)
{
    const Settings& s = settings();
    if (s.ColorCount > Settings::ColorCapacity)
        raiseError(ErrSubscript);

    // Every entry is compared, so the later of two equal names wins.
    std::string t = colourText;
    const std::string wanted = UCase(colourText);
    for (int i = 1; i <= s.ColorCount; ++i) {
        if (UCase(s.ColorTable[i][1]) == wanted)
            t = s.ColorTable[i][2];
    }

    if (t.empty())
        return 0;
    const size_t p = t.find(' ');
    if (p == std::string::npos)
        return -1;  // one number, or a name the table does not hold

    const double red = component(std::string_view(t).substr(0, p));
    const std::string rest = t.substr(p + 1);
    const size_t q = rest.find(' ');
    if (q == std::string::npos) {
        ui::ui().message("Missing 1 Color Value: " + t, ui::Buttons::Ok, ui::Icon::Information);
        return White;
    }
    const double green = component(std::string_view(rest).substr(0, q));
    const double blue = component(std::string_view(rest).substr(q + 1));

    auto inRange = [](double v) { return v >= 0 && v <= 255; };
    if (!inRange(red) || !inRange(green) || !inRange(blue)) {
        ui::ui().message("Color values must be in the range of 0 to 255: " + t, ui::Buttons::Ok,
                         ui::Icon::Information);
        return White;
    }
    return static_cast<long>(red) + 256L * static_cast<long>(green) + 65536L * static_cast<long>(blue);
}

} // namespace corvalis
