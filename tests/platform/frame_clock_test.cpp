/*
 * Feeds FrameClock::Sample hand-set ManualClock times and checks the GameStep and InterfaceStep it
 * writes into a GameContext. The first reading only records the time; later ones turn the
 * milliseconds since the previous reading into ticks, capped at six, and FreezeGame and the slow
 * toggles each act on one step only. PacedStepClock is checked to hand out one fixed step per
 * reading while it waits on its own wall clock.
 */
#include "platform/frame_clock.h"

#include <gtest/gtest.h>

namespace gemrake {
namespace {

struct Sampler {
    ManualClock clock;
    GameContext ctx;
    FrameClock frame;
    // The clock is moved before sampling, so each At sees the gap since the previous At.
    void At(uint32_t ms) {
        clock.now = ms;
        frame.Sample(clock, ctx);
    }
};

TEST(FrameClock, FirstSampleOnlyRecordsTheTime) {
    Sampler s;
    s.ctx.GameStep = 0.25;  // whatever the steps held before stays
    s.At(5000);
    EXPECT_EQ(s.ctx.GameStep, 0.25);
    EXPECT_EQ(s.ctx.InterfaceStep, 0.0);
    s.At(5010);
    EXPECT_DOUBLE_EQ(s.ctx.GameStep, 10 * kTicksPerMs);
    EXPECT_DOUBLE_EQ(s.ctx.InterfaceStep, 10 * kTicksPerMs);
}

TEST(FrameClock, StepsAreCappedAtSixTicks) {
    Sampler s;
    s.At(1000);
    s.At(2000);  // a one-second stall
    EXPECT_EQ(s.ctx.GameStep, 6.0);
    EXPECT_EQ(s.ctx.InterfaceStep, 6.0);
}

TEST(FrameClock, FreezeStopsOnlyTheGame) {
    Sampler s;
    s.ctx.FreezeGame = 1;
    s.At(1000);
    s.At(1020);
    EXPECT_EQ(s.ctx.GameStep, 0.0);
    EXPECT_DOUBLE_EQ(s.ctx.InterfaceStep, 20 * kTicksPerMs);
}

TEST(FrameClock, SlowTogglesUseTheirOwnFactor) {
    Sampler s;
    s.ctx.SlowGame = 1;
    s.At(1000);
    s.At(1027);
    EXPECT_DOUBLE_EQ(s.ctx.GameStep, 27 * 0.003703703703703704);
    EXPECT_DOUBLE_EQ(s.ctx.InterfaceStep, 27 * kTicksPerMs);
    s.ctx.SlowGame = 0;
    s.ctx.SlowInterface = 1;
    s.At(1054);
    EXPECT_DOUBLE_EQ(s.ctx.GameStep, 27 * kTicksPerMs);
    EXPECT_DOUBLE_EQ(s.ctx.InterfaceStep, 27 * 0.003703703703703704);
}

TEST(FrameClock, SurvivesTheTimerWrap) {
    Sampler s;
    s.At(0xFFFFFFF0u);
    // 0xFFFFFFF0 is 16 ms before the wrap, and 4 ms past it makes 20, which unsigned subtraction
    // yields.
    s.At(0x00000004u);  // 20 ms later, across the wrap
    EXPECT_DOUBLE_EQ(s.frame.elapsedMs, 20.0);
    EXPECT_DOUBLE_EQ(s.ctx.GameStep, 20 * kTicksPerMs);
}

TEST(PacedStepClock, EveryReadingIsOneStepAndWaitsForRealTimeWithoutCatchingUp) {
    auto owned = std::make_unique<ManualClock>();
    ManualClock& wall = *owned;
    PacedStepClock clock(12, std::move(owned));
    EXPECT_EQ(clock.NowMs(), 1012u);
    EXPECT_EQ(wall.now, 12u);  // waited one step
    // Wall time is already past the next step, so the reading returns at once and leaves wall at
    // 52; the reading after that waits one step from 52 rather than from the planned time.
    wall.now += 40;            // a slow frame: the game does not rush to make it up
    EXPECT_EQ(clock.NowMs(), 1024u);
    EXPECT_EQ(wall.now, 52u);
    EXPECT_EQ(clock.NowMs(), 1036u);
    EXPECT_EQ(wall.now, 64u);  // back to one step of real time per reading
}

}  // namespace
}  // namespace gemrake
