#pragma once
// The frame clock turns elapsed milliseconds into the two frame steps.

#include <cstdint>

#include "platform/clock.h"
#include "platform/game_context.h"

namespace gemrake {

// Ticks per elapsed millisecond (about 85 ticks per second); the exact factor matters
// because every speed in the data files is given per tick.
inline constexpr double kTicksPerMs = 0.08499997025001042;
// Factor used while a slow-motion debug toggle is on.
inline constexpr double kSlowTicksPerMs = 1.0 / 270.0;
// No frame advances the world by more than this many ticks, however long it took.
inline constexpr double kMaxFrameStep = 6.0;

struct FrameClock {
    uint32_t now = 0;
    uint32_t previous = 0;  // 0: no sample taken yet
    double elapsedMs = 0.0;

    // Reads the time and writes GameStep and InterfaceStep into the context. The first
    // sample only records the time: both steps keep their values.
    void Sample(MillisecondClock& clock, GameContext& ctx);
    // Writes the steps of a frame that lasted `ms` (a replay gives each frame the length
    // it had when it was recorded).
    void Advance(uint32_t ms, GameContext& ctx);
};

}  // namespace gemrake
