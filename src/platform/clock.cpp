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

std::unique_ptr<MillisecondClock> MakeSystemClock() {
    return std::make_unique<SystemClock>();
}

}  // namespace gemrake
