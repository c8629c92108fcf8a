#include "platform/frame_clock.h"

#include <algorithm>

namespace gemrake {

void FrameClock::Sample(MillisecondClock& clock, GameContext& ctx) {
    now = clock.NowMs();
    if (previous != 0) {
        elapsedMs = double(uint32_t(now - previous));  // unsigned: survives the timer's wrap
        ctx.InterfaceStep = elapsedMs * (ctx.SlowInterface ? kSlowTicksPerMs : kTicksPerMs);
        ctx.GameStep =
            ctx.FreezeGame ? 0.0 : elapsedMs * (ctx.SlowGame ? kSlowTicksPerMs : kTicksPerMs);
        ctx.InterfaceStep = std::min(ctx.InterfaceStep, kMaxFrameStep);
        ctx.GameStep = std::min(ctx.GameStep, kMaxFrameStep);
    }
    previous = now;
}

}  // namespace gemrake
