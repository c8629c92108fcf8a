// The degree tables: computed with 3.14159 for pi, kept as floats, three entries zeroed.

#include "render/trig_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gemrake {
namespace {

TEST(DegreeTables, EntriesUseTheShortPiAndThreeAreExactlyZero) {
    const DegreeTables& t = Degrees();
    for (int i : {0, 1, 30, 45, 89, 90, 91, 135, 180, 225, 270, 300, 359}) {
        SCOPED_TRACE(i);
        double radians = i * 3.14159 / 180;
        if (i != 180) {
            EXPECT_EQ(t.sine[size_t(i)], float(std::sin(radians)));
        }
        if (i != 90 && i != 270) {
            EXPECT_EQ(t.cosine[size_t(i)], float(std::cos(radians)));
        }
    }
    EXPECT_EQ(t.cosine[90], 0.0f);
    EXPECT_EQ(t.cosine[270], 0.0f);
    EXPECT_EQ(t.sine[180], 0.0f);
    EXPECT_EQ(t.sine[0], 0.0f);
    EXPECT_EQ(t.cosine[0], 1.0f);
    // The short pi shows: near a full turn the table is not the precise sine.
    EXPECT_NE(t.sine[359], float(std::sin(359 * 3.141592653589793 / 180)));
    EXPECT_NEAR(t.sine[359], -0.017452, 1e-5);
    // Without the zeroing these would be tiny leftovers of the short pi.
    EXPECT_NE(float(std::cos(90 * 3.14159 / 180)), 0.0f);
    EXPECT_NE(float(std::sin(180 * 3.14159 / 180)), 0.0f);
}

}  // namespace
}  // namespace gemrake
