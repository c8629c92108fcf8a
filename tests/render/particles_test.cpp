// The particle record and its generic operations: spawning, integration over a step,
// the three removal rules and drawing a list.

#include "render/particles.h"

#include <gtest/gtest.h>

#include "effects_fixture.h"

namespace gemrake {
namespace {

// Only custom[19] is set, so every other check shows what Spawn fills in for an absent block:
// position from the arguments, no velocity, scale 1 aiming at 1 while growing, alpha 255 fading
// out, opaque white, and zero in unset custom slots.
TEST(ParticleSpawn, AbsentBlocksTakeTheirDefaultsAndTheAnimationIsCopied) {
    ParticleList list;
    Animation anim;
    anim.NumFrames = 5;
    anim.Frame = 2.0;
    ParticleSpawn spawn;
    spawn.custom[19] = 7.0;
    Particle& p = ParticleSystem::Spawn(list, anim, 12.5, -3.0, spawn);
    EXPECT_EQ(p.startX, 12.5);
    EXPECT_EQ(p.startY, -3.0);
    EXPECT_EQ(p.vx, 0.0);
    EXPECT_EQ(p.maxVy, 0.0);
    EXPECT_EQ(p.scale, 1.0);
    EXPECT_EQ(p.scaleTarget, 1.0);
    EXPECT_EQ(p.scaleDir, 1);
    EXPECT_EQ(p.alpha, 255.0);
    EXPECT_EQ(p.alphaDir, -1);
    EXPECT_EQ(p.colour, kOpaqueWhite);
    EXPECT_EQ(p.custom[19], 7.0);
    EXPECT_EQ(p.custom[0], 0.0);
    // Each particle runs its own frame counter.
    list[0].animation.Frame = 4.0;
    EXPECT_EQ(anim.Frame, 2.0);
}

// Every quantity the integrator can advance is non-zero here, so each flag's effect shows on its
// own. With step 0.5: x = 10 + 2 × 0.5 = 11, y = 20 − 4 × 0.5 = 18, scale 0.5 + 0.1 × 0.5 = 0.55,
// angle 1 + 0.2 × 0.5 = 1.1, and alpha 200 − 10 × 0.5 = 195, because alphaDir −1 subtracts.
Particle Moving() {
    Particle p;
    p.x = 10.0;
    p.y = 20.0;
    p.vx = 2.0;
    p.vy = -4.0;
    p.scale = 0.5;
    p.scaleSpeed = 0.1;
    p.scaleTarget = 1.0;
    p.scaleDir = 1;
    p.angle = 1.0;
    p.angularSpeed = 0.2;
    p.alpha = 200.0;
    p.alphaSpeed = 10.0;
    p.alphaDir = -1;
    return p;
}

// Each row gives the flags and the values expected after one Integrate call with step 0.5.
// Quantities that are not selected keep Moving's start values, and the kIntegrateAll row matches
// the four single rows taken together.
TEST(ParticleIntegrate, AdvancesOnlyWhatTheFlagsSelectByTheStep) {
    struct Case {
        unsigned flags;
        double x, y, scale, angle, alpha;
    };
    const Case cases[] = {
        {kIntegrateNone, 10.0, 20.0, 0.5, 1.0, 200.0},
        {kIntegrateMove, 11.0, 18.0, 0.5, 1.0, 200.0},
        {kIntegrateScale, 10.0, 20.0, 0.55, 1.0, 200.0},
        {kIntegrateRotate, 10.0, 20.0, 0.5, 1.1, 200.0},
        {kIntegrateFade, 10.0, 20.0, 0.5, 1.0, 195.0},
        {kIntegrateAll, 11.0, 18.0, 0.55, 1.1, 195.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // A fresh list for each case keeps one row's advance from carrying into the next.
        ParticleList list{Moving()};
        ParticleSystem::Integrate(list, 0.5, c.flags);
        EXPECT_DOUBLE_EQ(list[0].x, c.x);
        EXPECT_DOUBLE_EQ(list[0].y, c.y);
        EXPECT_DOUBLE_EQ(list[0].scale, c.scale);
        EXPECT_DOUBLE_EQ(list[0].angle, c.angle);
        EXPECT_DOUBLE_EQ(list[0].alpha, c.alpha);
        // Velocities belong to the effect behaviours, not to the integrator.
        EXPECT_EQ(list[0].vx, 2.0);
        EXPECT_EQ(list[0].vy, -4.0);
    }
}

// Worked limits with step 1: growth 0.95 + 0.1 = 1.05 is clamped to 1.0, shrinking 0.35 − 0.1 =
// 0.25 is held at 0.3, fading out 15 − 20 = −5 stops at 0, and fading in 250 + 20 = 270 stops at
// 255. A particle already beyond its target in its own direction is left where it is, not pulled
// back.
TEST(ParticleIntegrate, ScaleAndAlphaStopAtTheirLimits) {
    struct Case {
        const char* what;
        double scale, speed, target;
        int dir;
        double alpha, alphaSpeed;
        int alphaDir;
        double step;
        double wantScale, wantAlpha;
    };
    // The scale rows use alpha speed 0 and the fade rows use scale speed 0, so each row tests one
    // limit while the other value stays put.
    const Case cases[] = {
        {"growth stops on the target", 0.95, 0.1, 1.0, 1, 255, 0, -1, 1.0, 1.0, 255},
        {"shrinking stops on the target", 0.35, 0.1, 0.3, -1, 255, 0, -1, 1.0, 0.3, 255},
        {"a growing particle above its target stays", 2.0, 0.1, 1.0, 1, 255, 0, -1, 1.0, 2.0, 255},
        {"a shrinking particle below its target stays", 0.1, 0.1, 0.3, -1, 255, 0, -1, 1.0, 0.1,
         255},
        {"fading out stops at 0", 1, 0, 1, 1, 15, 20, -1, 1.0, 1, 0},
        {"fading in stops at 255", 1, 0, 1, 1, 250, 20, 1, 1.0, 1, 255},
        {"a step of 0 changes nothing", 0.5, 0.1, 1.0, 1, 100, 20, -1, 0.0, 0.5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Particle p;
        p.scale = c.scale;
        p.scaleSpeed = c.speed;
        p.scaleTarget = c.target;
        p.scaleDir = c.dir;
        p.alpha = c.alpha;
        p.alphaSpeed = c.alphaSpeed;
        p.alphaDir = c.alphaDir;
        ParticleList list{p};
        ParticleSystem::Integrate(list, c.step, kIntegrateScale | kIntegrateFade);
        EXPECT_DOUBLE_EQ(list[0].scale, c.wantScale);
        EXPECT_DOUBLE_EQ(list[0].alpha, c.wantAlpha);
    }
}

// Prune removes in place and keeps the survivors in their old order, which the x ids written by
// make let each check follow.
TEST(ParticlePrune, EachRuleRemovesOnlyItsFinishedParticlesAndKeepsTheOrder) {
    auto make = [](double id) {
        Particle p;
        p.x = id;
        p.animation.NumFrames = 7;
        return p;
    };
    // Rule 0: the counter stands exactly on the last frame of a non-looping animation.
    ParticleList list;
    for (int i = 0; i < 5; ++i) {
        list.push_back(make(i));
    }
    list[0].animation.Frame = 7.0;  // over
    list[1].animation.Frame = 6.99;
    list[2].animation.Frame = 7.0;
    list[2].loop = 1;               // a looping animation never ends
    list[3].animation.Frame = 7.0;  // over
    list[4].animation.Frame = 0.0;
    // A particle is over only when Frame equals NumFrames (7.0) and loop is unset. Ids 0 and 3 go,
    // 6.99 is still short, and the looping id 2 stays.
    ParticleSystem::Prune(list, PruneRule::AnimationOver);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].x, 1.0);
    EXPECT_EQ(list[1].x, 2.0);
    EXPECT_EQ(list[2].x, 4.0);

    // Rule 1: the scale has reached its target, in the particle's direction.
    list.clear();
    for (int i = 0; i < 5; ++i) {
        list.push_back(make(i));
    }
    list[0].scale = 1.0, list[0].scaleTarget = 1.0, list[0].scaleDir = 1;   // reached
    list[1].scale = 0.9, list[1].scaleTarget = 1.0, list[1].scaleDir = 1;   // growing
    list[2].scale = 0.0, list[2].scaleTarget = 0.0, list[2].scaleDir = -1;  // reached
    list[3].scale = 0.1, list[3].scaleTarget = 0.0, list[3].scaleDir = -1;  // shrinking
    list[4].scale = 2.0, list[4].scaleTarget = 1.0, list[4].scaleDir = 1;   // past it
    // Reached means at or past the target in the direction of scaleDir. Id 0 (1.0 = 1.0, growing),
    // id 2 (0.0 = 0.0, shrinking) and id 4 (2.0 above 1.0, growing) go, while ids 1 and 3 are
    // still on their way.
    ParticleSystem::Prune(list, PruneRule::ScaleReached);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].x, 1.0);
    EXPECT_EQ(list[1].x, 3.0);

    // Rule 2: the fade has finished. A fading-out particle that does not fade (speed 0)
    // stays until something sets its alpha to 0.
    list.clear();
    for (int i = 0; i < 5; ++i) {
        list.push_back(make(i));
    }
    list[0].alpha = 0.0, list[0].alphaDir = -1;    // faded out
    list[1].alpha = 255.0, list[1].alphaDir = -1;  // not fading (speed 0)
    list[2].alpha = 255.0, list[2].alphaDir = 1;   // faded in
    list[3].alpha = 0.5, list[3].alphaDir = -1;
    list[4].alpha = 0.0, list[4].alphaDir = 1;
    // Finished means alpha 0 when fading out or 255 when fading in, so ids 0 and 2 go. Id 3 at 0.5
    // has not reached 0, and id 4 sits at 0 but is fading in.
    ParticleSystem::Prune(list, PruneRule::FadeFinished);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].x, 1.0);
    EXPECT_EQ(list[1].x, 3.0);
    EXPECT_EQ(list[2].x, 4.0);
}

using ParticleDrawTest = test::RecordingEffectsTest;

TEST_F(ParticleDrawTest, ANonLoopingAnimationEndsOnTheFrameAfterItsLastAdvance) {
    ParticleSystem system(renderer_);
    AnimationStrip strip = Strip();
    ParticleList list;
    // Frames(3, 0.4) advances the counter 0.4 per unit step. The non-looping counter is held at
    // NumFrames, 3, where the AnimationOver rule removes it.
    ParticleSystem::Spawn(list, Frames(3, 0.4), 100, 100);
    int advances = 0;
    // The cap of 100 ends the loop even if the particle is never removed. Draw is false here, so
    // each call only advances the frame.
    while (!list.empty() && advances < 100) {
        system.DrawList(list, strip, 1.0, false, true, 0, 0);
        ++advances;
        ParticleSystem::Prune(list, PruneRule::AnimationOver);
    }
    // 0.4, 0.8, ..., 2.8, then 3.2 is held on the last frame, 3.
    EXPECT_EQ(advances, 8);
}

TEST_F(ParticleDrawTest, DrawsCentredShiftedByTheWholeViewOffsetWithItsAlpha) {
    ParticleSystem system(renderer_);
    AnimationStrip strip = Strip();
    ParticleList list;
    ParticleSpawn spawn;
    spawn.colour = Argb(0x80336699u);
    spawn.alpha.alpha = 100.9;
    spawn.scale.scale = 2.0;
    ParticleSystem::Spawn(list, Frames(7, 0.5), 100.0, 50.0, spawn);

    // The offsets are cut to whole numbers toward zero before they are subtracted: 100 − 10 = 90
    // for 10.9, and 50 − (−5) = 55 for −5.5, not 55.5. Alpha 100.9 likewise becomes 100, which is
    // 0x64 in the top byte.
    system.DrawList(list, strip, 0.0, true, true, 10.9, -5.5);
    // Linear filtering is off in this call, hence Point. kNoOffset in x also stops y = 30 from
    // being applied, so this quad stays around (100, 50).
    system.DrawList(list, strip, 0.0, true, false, ParticleSystem::kNoOffset, 30.0);
    std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // A 16 x 16 frame centred, scaled twice: 32 x 32 around (100 - 10, 50 + 5).
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 90.0f - 16.0f);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 55.0f - 16.0f);
    EXPECT_FLOAT_EQ(quads[0].v[2].x, 90.0f + 16.0f);
    EXPECT_EQ(quads[0].v[0].color, 0x64336699u);  // the truncated alpha replaces the colour's
    EXPECT_EQ(quads[0].filter, TextureFilter::Linear);
    // The "no offset" mark in either offset leaves the position alone.
    EXPECT_FLOAT_EQ(quads[1].v[0].x, 100.0f - 16.0f);
    EXPECT_FLOAT_EQ(quads[1].v[0].y, 50.0f - 16.0f);
    EXPECT_EQ(quads[1].filter, TextureFilter::Point);
    // Step 0: the frame held.
    EXPECT_EQ(list[0].animation.Frame, 0.0);
}

TEST_F(ParticleDrawTest, WithoutTheDrawFlagOnlyTheFramesAdvance) {
    ParticleSystem system(renderer_);
    AnimationStrip strip = Strip();
    ParticleList list;
    ParticleSystem::Spawn(list, Frames(7, 0.5), 100.0, 50.0);
    ParticleSpawn looping;
    looping.loop = 1;
    Particle& p = ParticleSystem::Spawn(list, Frames(7, 0.5), 10.0, 10.0, looping);
    p.animation.Frame = 7.5;
    // With step 2 and speed 0.5, the first particle goes from 0 to 1.0. The looping one goes from
    // 7.5 to 8.5 and wraps by NumFrames + 1 = 8, since a counter may stand on NumFrames itself.
    system.DrawList(list, strip, 2.0, false, true, 0.0, 0.0);
    EXPECT_TRUE(Quads().empty());
    EXPECT_EQ(list[0].animation.Frame, 1.0);
    EXPECT_EQ(list[1].animation.Frame, 0.5);  // wrapped: 8.5 - 8
}

}  // namespace
}  // namespace gemrake
