/*
 * Fills the sine and cosine tables for each whole degree from 0 to 359 once, on the first call to
 * Degrees(), and hands out that one read-only instance afterwards.
 */
#include "render/trig_tables.h"

#include <cmath>

namespace gemrake {

DegreeTables::DegreeTables() {
    for (int i = 0; i < kSize; ++i) {
        double radians = i * 3.14159 / 180;
        sine[size_t(i)] = float(std::sin(radians));
        cosine[size_t(i)] = float(std::cos(radians));
    }
    cosine[90] = 0.0f;
    cosine[270] = 0.0f;
    sine[180] = 0.0f;
}

const DegreeTables& Degrees() {
    static const DegreeTables tables;
    return tables;
}

}  // namespace gemrake
