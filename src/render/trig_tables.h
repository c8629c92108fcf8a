#pragma once
// Sine and cosine by whole degrees, as the effects and the floating messages use them.
//
// The entries are computed with 3.14159 for pi, not a more precise value, and kept as
// floats: the spread of dust and the burst of message letters follow these numbers, so
// a more exact table would change where every particle goes. The three entries that
// come out as tiny non-zero values (cos 90, cos 270, sin 180) are exactly 0.

#include <array>

namespace gemrake {

struct DegreeTables {
    static constexpr int kSize = 360;

    DegreeTables();

    std::array<float, kSize> sine{};
    std::array<float, kSize> cosine{};
};

// The one shared set (it never changes after it is filled).
const DegreeTables& Degrees();

}  // namespace gemrake
