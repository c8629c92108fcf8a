/*
 * Gives the real clock over SDL's timer, and the paced step clock's reading: game time advances
 * one fixed step per call while the wall clock is slept on until that step is due.
 */
#include "platform/clock.h"

#include <SDL2/SDL.h>

namespace gemrake {
namespace {

class SystemClock final : public MillisecondClock {
  public:
    SystemClock() { SDL_InitSubSystem(SDL_INIT_TIMER); }
    ~SystemClock() override { SDL_QuitSubSystem(SDL_INIT_TIMER); }
    uint32_t NowMs() override { return SDL_GetTicks(); }
    void SleepMs(uint32_t ms) override { SDL_Delay(ms); }
};

}  // namespace

uint32_t PacedStepClock::NowMs() {
    uint32_t wall = wall_->NowMs();
    if (!started_) {
        started_ = true;
        due_ = wall;
    }
    due_ += step_;
    // Signed difference, so the wrap of the millisecond counter does not matter.
    int32_t ahead = int32_t(due_ - wall);
    if (ahead > 0) {
        wall_->SleepMs(uint32_t(ahead));
    } else if (ahead < -int32_t(step_)) {
        due_ = wall;
    }
    now_ += step_;
    return now_;
}

std::unique_ptr<MillisecondClock> MakeSystemClock() {
    return std::make_unique<SystemClock>();
}

}  // namespace gemrake
