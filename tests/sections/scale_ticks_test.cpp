// The ticks and numbers of a section's scales: readable steps (1, 2 or 5 times a power
// of ten of the increment) for both, ticks never closer than 0.04 inch nor more than
// 200, numbers as far apart as asked on a whole number of ticks; and the step that
// stands in for an increment of 0.
#include "sections/SectionSupport.h"

#include <gtest/gtest.h>

namespace corvalis::test {
namespace {

TEST(ScaleTicksTest, TicksAndNumbersThinToReadableSteps)
{
    struct Case {
        const char* what;
        float range, increment, inchesPerUnit, need, tickPitch;
        int count;
        float step;
        int labelEvery;
    };
    const Case cases[] = {
        {"every increment, numbered each", 1000, 100, 0.0084f, 0.33f, 0.04f, 10, 100, 1},
        {"a tiny increment: ticks every 5, numbers every 20", 500, 0.001f, 4.3f / 500, 0.167f, 0.04f, 100, 5, 4},
        {"numbers every second tick", 24, 0.6f, 4.4f / 24, 0.12f, 0, 40, 0.6f, 2},
        {"numbers every fifth tick, each tick kept", 40, 0.25f, 4.4f / 40, 0.12f, 0, 160, 0.25f, 5},
        {"no measure: at most 200 ticks, at a readable step", 400000, 1, 0, 0, 0.04f, 200, 2000, 1},
        {"an increment of 0 gives no ticks", 100, 0, 0.1f, 0.1f, 0.04f, -1, 0, 1},
        {"an increment running away from the range gives none", 100, -10, 0.1f, 0.1f, 0.04f, -1, 0, 1},
    };
    for (const Case& c : cases) {
        const sections::Ticks t = sections::scaleTicks(c.range, c.increment, c.inchesPerUnit, c.need, c.tickPitch);
        EXPECT_EQ(t.count, c.count) << c.what;
        EXPECT_FLOAT_EQ(t.step, c.step) << c.what;
        EXPECT_EQ(t.labelEvery, c.labelEvery) << c.what;
    }

    // In place of an increment of 0: the readable step that puts ticks far enough apart.
    EXPECT_FLOAT_EQ(sections::readableStep(100, 8.4f, 0.75f), 10);
    EXPECT_FLOAT_EQ(sections::readableStep(500, 4.3f, 0.4f), 50);
    EXPECT_FLOAT_EQ(sections::readableStep(0.3f, 4.3f, 0.4f), 0.05f);
}

} // namespace
} // namespace corvalis::test
