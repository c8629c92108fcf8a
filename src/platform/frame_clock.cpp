/*
 * Turns the time between samples into game and interface frame steps in ticks, scaled by the debug
 * slow and freeze toggles.
 */
#include "platform/frame_clock.h"

#include <algorithm>

namespace gemrake {

void FrameClock::Sample(MillisecondClock& clock, GameContext& ctx) {
    now = clock.NowMs();
    if (previous != 0) {
        Advance(uint32_t(now - previous), ctx);  // unsigned: survives the timer's wrap
    }
    previous = now;
}

void FrameClock::Advance(uint32_t ms, GameContext& ctx) {
    elapsedMs = double(ms);
    ctx.InterfaceStep = elapsedMs * (ctx.SlowInterface ? kSlowTicksPerMs : kTicksPerMs);
    ctx.GameStep =
        ctx.FreezeGame ? 0.0 : elapsedMs * (ctx.SlowGame ? kSlowTicksPerMs : kTicksPerMs);
    // A 100 ms stall gives 8.5 ticks here, which is cut to 6.
    ctx.InterfaceStep = std::min(ctx.InterfaceStep, kMaxFrameStep);
    ctx.GameStep = std::min(ctx.GameStep, kMaxFrameStep);
}

}  // namespace gemrake
