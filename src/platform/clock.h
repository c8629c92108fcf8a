#pragma once
// Millisecond time source and sleeping. The game reads time only through this
// interface, so tests and scripted runs can make every frame last a fixed time.

#include <cstdint>
#include <memory>

namespace gemrake {

class MillisecondClock {
  public:
    virtual ~MillisecondClock() = default;
    // Milliseconds since an arbitrary start; wraps around after 2^32 ms.
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
};

// The real clock (SDL's millisecond timer).
std::unique_ptr<MillisecondClock> MakeSystemClock();

// Every reading is the previous one plus a fixed step; sleeping takes no time.
// Used by --fixed-step, so a run's game time does not depend on the machine.
class FixedStepClock final : public MillisecondClock {
  public:
    explicit FixedStepClock(uint32_t stepMs, uint32_t startMs = 1000)
        : step_(stepMs), now_(startMs) {}
    uint32_t NowMs() override {
        now_ += step_;
        return now_;
    }
    void SleepMs(uint32_t) override {}

  private:
    uint32_t step_;
    uint32_t now_;
};

// A fixed step that keeps pace with real time: each reading is the previous one plus the
// step, and waits on `wall` until that much real time has passed. Used to record a game
// a person plays: the game runs at its normal speed, yet every frame is the same step,
// so the recording replays exactly. A frame that falls behind (a slow machine, a stall)
// is not made up for by running later frames faster.
class PacedStepClock final : public MillisecondClock {
  public:
    PacedStepClock(uint32_t stepMs, std::unique_ptr<MillisecondClock> wall)
        : step_(stepMs), wall_(std::move(wall)) {}
    uint32_t NowMs() override;
    void SleepMs(uint32_t ms) override { wall_->SleepMs(ms); }

  private:
    uint32_t step_;
    std::unique_ptr<MillisecondClock> wall_;
    uint32_t now_ = 1000;
    bool started_ = false;
    uint32_t due_ = 0;  // the wall time the next reading waits for
};

// A clock that tests set by hand.
class ManualClock final : public MillisecondClock {
  public:
    uint32_t NowMs() override { return now; }
    void SleepMs(uint32_t ms) override { now += ms; }
    uint32_t now = 0;
};

}  // namespace gemrake
