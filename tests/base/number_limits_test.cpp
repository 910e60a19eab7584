// The number rules at their limits: infinities and NaN format safely, values beyond
// single precision or 16 bits raise the overflow error 6, never undefined behaviour.
#include "base/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvalis {
namespace {

// Both infinities carry the sign column that Str gives every number, a blank for positive values;
// NaN gets none, and Format drops the blank.
TEST(NumberLimitsTest, NonFiniteValuesFormat)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double value; const char* str; const char* format; };
    const Case cases[] = {
        {inf, " 1.#INF", "1.#INF"},
        {-inf, "-1.#INF", "-1.#INF"},
        {nan, "NaN", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str(c.value), c.str);
        EXPECT_EQ(StrSingle(c.value), c.str);
        EXPECT_EQ(Format(c.value, "#####.##"), c.format);
    }
    // 1e39 is beyond single precision yet formats as a double without error.
    EXPECT_EQ(Str(1e39), " 1E+39");
    // Multiplying by 10 overflows to infinity in double arithmetic rather than raising an error.
    EXPECT_EQ(Str(Val("1e308") * 10), " 1.#INF");
}

TEST(NumberLimitsTest, OverflowIsErrorSix)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Each of these values is beyond the single-precision range, while 3.4e38 is still inside it.
    for (double v : {3.5e38, -1e39, 1e308}) {
        try {
            StrSingle(v);
            ADD_FAILURE() << v << " formatted as a single";
        } catch (const CorvalisError& e) {
            EXPECT_EQ(e.number(), ErrOverflow);
        }
    }
    // CInt rounds halves to even, so 32767.5 becomes 32768 and -32768.6 becomes -32769; both are
    // outside 16 bits, like NaN and the infinities.
    for (double v : {inf, -inf, std::nan(""), 32767.5, -32768.6, 1e39}) {
        try {
            CInt(v);
            ADD_FAILURE() << v << " became a 16-bit number";
        } catch (const CorvalisError& e) {
            EXPECT_EQ(e.number(), ErrOverflow);
        }
    }
    EXPECT_EQ(StrSingle(3.4e38), " 3.4E+38");
}

} // namespace
} // namespace corvalis
