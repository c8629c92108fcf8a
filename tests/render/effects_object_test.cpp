// The effect lists: what each spawner creates (counts, ranges, the random numbers it
// draws), how each list behaves over the logic sub-steps, and the drawing order with its
// blend modes, camera shake and phases.

#include "render/effects_object.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "effects_fixture.h"
#include "render/trig_tables.h"

namespace gemrake {
namespace {

// Added to atan2's result, which lies in (-pi, pi], so an upward direction such as -1.57 becomes
// about 4.71 and can be compared with the 4.45..4.97 range the foam spawner draws its direction
// from.
constexpr double kTwoPi = 6.283185307179586;

// A level of 40 x 30 cells with settable codes and hole depths; outside it cells read as
// blocks (1) and depths as 0.
class FakeCells final : public CellReader {
  public:
    // Any cell off the 40 x 30 grid reads as code 1, so a spawner that looks past the level's edge
    // sees a block there. An example is the side-piece case at column 0, whose left neighbour is
    // column -1.
    int CellAt(int column, int row) const override {
        if (!Inside(column, row)) {
            return 1;
        }
        // A cell that was never given a code reads as 0. The edge-foam cases treat such a cell as
        // open.
        auto it = codes.find({column, row});
        return it == codes.end() ? 0 : it->second;
    }
    // Off the grid the depth is 0, the same as an unset cell inside it.
    int HoleDepthAt(int column, int row) const override {
        if (!Inside(column, row)) {
            return 0;
        }
        auto it = depths.find({column, row});
        return it == depths.end() ? 0 : it->second;
    }
    // Columns 0..39 and rows 0..29. Both FakeCells lookups go through this test first.
    static bool Inside(int c, int r) { return c >= 0 && c < 40 && r >= 0 && r < 30; }

    // Keyed by (column, row). Tests replace these maps wholesale between cases, so no state
    // carries over from one case to the next.
    std::map<std::pair<int, int>, int> codes;
    std::map<std::pair<int, int>, int> depths;
};

// Wires one EffectsObject to the recording renderer and context from the base fixture. It also
// holds a resource set in which every strip and animation is filled in, and a fake level.
class EffectsTest : public test::RecordingEffectsTest {
  protected:
    // Every preset gets the same animation shape and its own strip. The drawing-order test tells
    // the lists apart only by the layer of each strip.
    EffectsTest() {
        EffectResources& r = resources_;
        for (EffectResources::Preset* preset :
             {&r.gemStar, &r.gemStarField, &r.smallStar, &r.teleportWave1, &r.exitWave, &r.dust,
              &r.bombFlash, &r.bombLightWave1, &r.bombLightWave2, &r.heroWave, &r.monsterStar,
              &r.monsterStarField, &r.itemLightfield}) {
            preset->strip = Strip();
            preset->animation = Frames(7, 0.25);
        }
        for (AnimationStrip* strip :
             {&r.splinterPart1, &r.splinterPart2, &r.edgeFoamBlack1, &r.edgeFoamWhite1,
              &r.edgeFoamBlack2, &r.edgeFoamWhite2, &r.foamBlack, &r.foamWhite}) {
            *strip = Strip();
        }
        // Splinters, edge foam and foam keep their animations apart from their strips, so these
        // are set separately from the presets above.
        r.splinterPart = Frames(7, 0.4);
        r.edgeFoam = Frames(3, 0.25);
        r.foam = Frames(5, 0.2);
        // A fixed seed makes every test that does not reseed draw the same random numbers on each
        // run. This matters for the coin tosses in the edge-foam test.
        ctx_.random.Seed(12345);
        // With a step of 1 each Update is one tick, which the tick counts in the behaviour tests
        // rely on.
        ctx_.LogicStep = 1.0;
    }

    // Returns the live list itself, so tests can read, resize or spawn straight into it.
    ParticleList& L(EffectList id) { return effects_.List(id); }

    // One logic sub-step as the session runs it.
    void SubStep(double step = 1.0) {
        // Set before both calls, so the Update and the frame advance in the drawing both use this
        // step.
        ctx_.LogicStep = step;
        effects_.Update();
        // Phase 0 advances the animation frames by the step without making any quads. The
        // update-phase test checks exactly this.
        effects_.DrawEffects(false, 0);
    }

    // How many random numbers `spawn` draws.
    int DrawsOf(const std::function<void()>& spawn) {
        // Reseeding here makes the count independent of whatever the fixture drew before.
        ctx_.random.Seed(777);
        spawn();
        uint32_t after = ctx_.random.State();
        // A second generator from the same seed walks forward one draw at a time until its state
        // equals the game generator's. The number of steps is the number of draws. For example,
        // seven Next calls by the spawner are found at n = 7, and a spawner that draws nothing
        // matches at n = 0.
        Random probe(777);
        for (int n = 0; n < 100000; ++n) {
            if (probe.State() == after) {
                return n;
            }
            probe.Next();
        }
        // Returned when no state within 100000 steps matches.
        return -1;
    }

    EffectResources resources_;
    FakeCells cells_;
    // Declared after resources_ and cells_, and members are built in declaration order, so both
    // exist by the time the EffectsObject is constructed with them.
    EffectsObject effects_{renderer_, ctx_, resources_, &cells_};
};

// ---- spawners: counts and the random numbers they take ----

TEST_F(EffectsTest, EverySpawnerMakesItsParticlesFromItsShareOfRandomNumbers) {
    // Around the cell (5, 5): a block below, concrete on the left, an open hole on the
    // right, a brick above.
    cells_.codes[{5, 6}] = 1;
    // Left of (5, 5) is code 3, concrete per the comment above. The right neighbour gets 101, an
    // open hole, and the cell above gets 2, a brick.
    cells_.codes[{4, 5}] = 3;
    cells_.codes[{6, 5}] = 101;
    cells_.codes[{5, 4}] = 2;
    // One row per spawner: the lists it may fill, how many particles it makes, and how many random
    // numbers each particle takes.
    struct Case {
        const char* name;
        std::function<void(EffectsObject&)> spawn;
        std::vector<EffectList> lists;
        // The gem ring's size depends on its drawn angle steps, so for it only a range is checked
        // below.
        size_t count;  // 0: checked below (the gem ring's count depends on the draws)
        int draws;     // random numbers per particle
    };
    // Edge-foam rows use the cells set above. The closed row expects nothing because no open hole
    // sits above (5, 5).
    const Case cases[] = {
        {"foam",
         [](EffectsObject& e) { e.SpawnFoam(5, 5, 20, FoamSide::Opening); },
         {EffectList::Foam},
         6,
         7},
        {"monster sparkle",
         [](EffectsObject& e) { e.SpawnMonsterSparkle(100, 100); },
         {EffectList::MonsterStar},
         1,
         5},
        {"teleport wave",
         [](EffectsObject& e) { e.SpawnTeleportWave(100, 100); },
         {EffectList::TeleportWave1},
         1,
         0},
        {"exit wave",
         [](EffectsObject& e) { e.SpawnExitWave(100, 100); },
         {EffectList::ExitWave},
         1,
         0},
        {"hero wave",
         [](EffectsObject& e) { e.SpawnHeroWave(100, 100); },
         {EffectList::HeroWave},
         1,
         0},
        {"small stars",
         [](EffectsObject& e) { e.SpawnSmallStars(100, 100); },
         {EffectList::SmallStar},
         3,
         4},
        {"dust", [](EffectsObject& e) { e.SpawnDust(100, 100); }, {EffectList::Dust}, 24, 8},
        {"splinters",
         [](EffectsObject& e) { e.SpawnSplinters(100, 100); },
         {EffectList::SplinterPartA, EffectList::SplinterPartB},
         10,
         8},
        {"bomb flash",
         [](EffectsObject& e) { e.SpawnBombFlash(100, 100); },
         {EffectList::BombFlash},
         17,
         1},
        {"bomb light wave 1",
         [](EffectsObject& e) { e.SpawnBombLightWave1(100, 100); },
         {EffectList::BombLightWave1},
         1,
         0},
        {"bomb light wave 2",
         [](EffectsObject& e) { e.SpawnBombLightWave2(100, 100); },
         {EffectList::BombLightWave2},
         1,
         0},
        {"gem sparkles",
         [](EffectsObject& e) { e.SpawnGemSparkles(100, 100); },
         {EffectList::GemStar},
         0,
         4},
        {"edge foam: side pieces",
         [](EffectsObject& e) { e.SpawnEdgeFoam(5, 5, 20, EdgeFoamKind::Piece); },
         {EffectList::EdgeFoamA, EffectList::EdgeFoamB},
         2,
         3},
        {"edge foam: fully open",
         [](EffectsObject& e) { e.SpawnEdgeFoam(5, 5, 37, EdgeFoamKind::FullyOpen); },
         {EffectList::EdgeFoamA, EffectList::EdgeFoamB},
         8,
         4},
        {"edge foam: closing started",
         [](EffectsObject& e) {
             // Row 4 puts (6, 5), code 101, directly below, so the closing kind finds its hole.
             e.SpawnEdgeFoam(6, 4, 40, EdgeFoamKind::ClosingStarted);  // (6, 5) below is a hole
         },
         {EffectList::EdgeFoamA, EffectList::EdgeFoamB},
         8,
         4},
        {"edge foam: opening started",
         [](EffectsObject& e) { e.SpawnEdgeFoam(5, 5, 2, EdgeFoamKind::OpeningStarted); },
         {EffectList::EdgeFoamA, EffectList::EdgeFoamB},
         8,
         4},
        {"edge foam: closed, no open hole above",
         [](EffectsObject& e) { e.SpawnEdgeFoam(5, 5, 0, EdgeFoamKind::Closed); },
         {EffectList::EdgeFoamA, EffectList::EdgeFoamB},
         0,
         0},
    };
    // Each case starts from empty lists so that LiveParticles counts only this spawner's output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effects_.Clear();
        // DrawsOf reseeds the generator, so each case's draw count is measured from the same
        // starting state.
        int draws = DrawsOf([&] { c.spawn(effects_); });
        size_t made = 0;
        for (EffectList id : c.lists) {
            made += L(id).size();
        }
        // Equality with the sum of this case's lists shows the spawner put nothing into any other
        // list.
        EXPECT_EQ(effects_.LiveParticles(), made) << "particles in other lists";
        // An exact count is expected unless the row's count is 0 while it still takes draws. Only
        // the gem ring fits that, so the closed edge-foam row (0 and 0) is still checked exactly.
        if (c.count != 0 || c.draws == 0) {
            EXPECT_EQ(made, c.count);
        } else {
            EXPECT_GE(made, 14u);
            EXPECT_LE(made, 36u);
        }
        // Every particle of a spawner takes the same number of draws, so the total is particles
        // times draws per particle. For dust that is 24 x 8 = 192. Spawners with no draws must
        // also leave the generator untouched.
        EXPECT_EQ(draws, int(made) * c.draws);
    }
}

// Cell (3, 7) at depth 12 places the foam at 120 across and 280 down, 40 pixels per cell, with the
// depth added to the height.
TEST_F(EffectsTest, FoamSpraysUpFromTheHoleSurface) {
    for (FoamSide side : {FoamSide::Opening, FoamSide::Closing}) {
        SCOPED_TRACE(int(side));
        effects_.Clear();
        effects_.SpawnFoam(3, 7, 12, side);
        const bool opening = side == FoamSide::Opening;
        ASSERT_EQ(L(EffectList::Foam).size(), 6u);
        for (const Particle& p : L(EffectList::Foam)) {
            EXPECT_GE(p.x, 120.0 - 2);
            // The spread r % 40 - 2 plus the jitter r % 4 gives x from 118 up to 120 + 39 - 2 + 3
            // = 160.
            EXPECT_LE(p.x, 120.0 + 39 - 2 + 3);
            // The surface sits 5 below the depth when opening and 5 above it when closing. At
            // depth 12 that is 297 or 287, plus the 0..3 jitter.
            double y0 = 280.0 + 12 + (opening ? 5 : -5);
            EXPECT_GE(p.y, y0);
            EXPECT_LE(p.y, y0 + 3);
            double speed = std::hypot(p.vx, p.vy);
            // A closing hole sprays at a third of the speed of an opening one, so speeds run from
            // 0.4..0.8 or from 0.133..0.267.
            double unit = opening ? 0.1 : 0.03333333333333333;
            EXPECT_GE(speed, 4 * unit - 1e-9);
            EXPECT_LE(speed, 8 * unit + 1e-9);
            double direction = std::atan2(p.vy, p.vx) + kTwoPi;
            EXPECT_GE(direction, 4.45 - 1e-9);
            EXPECT_LE(direction, 4.97 + 1e-9);
            EXPECT_EQ(p.maxVy, 10.0);
            // Foam starts at 0.05 and grows by 0.05..0.1 a tick towards a size of 0.5..1, as the
            // replay below computes from the draws.
            EXPECT_EQ(p.scale, 0.05);
            EXPECT_GE(p.scaleSpeed, 0.05 - 1e-12);
            EXPECT_LE(p.scaleSpeed, 0.1 + 1e-12);
            EXPECT_GE(p.scaleTarget, 0.5 - 1e-12);
            EXPECT_LE(p.scaleTarget, 1.0 + 1e-12);
            EXPECT_EQ(p.animation.NumFrames, resources_.foam.NumFrames);
        }
    }
    // The first particle from the draws in their order: the cell spread, the two jitters,
    // speed, direction, growth and size.
    effects_.Clear();
    // Seeding the game generator and a local one alike lets the test recompute each of the
    // particle's seven draws in the spawner's order.
    ctx_.random.Seed(99);
    Random r(99);
    effects_.SpawnFoam(3, 7, 12, FoamSide::Opening);
    double x = 120 + r.Next() % 40 - 2;
    x += r.Next() % 4;
    double y = 280 + 12 + 5 + r.Next() % 4;
    // The speed is 4..8 tenths. A draw of 12, for example, gives 12 % 5 = 2 and (4 + 2) x 0.1 =
    // 0.6.
    double speed = (4 + r.Next() % 5) * 0.1;
    double direction = (445 + r.Next() % 53) * 0.01;
    double growth = (50 + r.Next() % 51) * 0.001;
    double size = (50 + r.Next() % 51) * 0.01;
    const Particle& p = L(EffectList::Foam)[0];
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.vx, speed * std::cos(direction));
    EXPECT_DOUBLE_EQ(p.vy, speed * std::sin(direction));
    EXPECT_DOUBLE_EQ(p.scaleSpeed, growth);
    EXPECT_DOUBLE_EQ(p.scaleTarget, size);
}

TEST_F(EffectsTest, GemSparklesRingTheGemUntilTheAngleComesRound) {
    // The ring is replayed from seed 4 with the same draw order the spawner uses.
    ctx_.random.Seed(4);
    Random r(4);
    effects_.SpawnGemSparkles(300, 200);
    const ParticleList& list = L(EffectList::GemStar);
    // Replay the running angle: the ring closes once it has passed 359 degrees.
    int angle = 0;
    size_t i = 0;
    do {
        // The running angle, in degrees, first moves by a jitter of -10..9. Each particle then
        // takes three more draws, for its radius in vx, its phase direction and its life, and the
        // angle steps on by 20.
        angle += r.Next() % 20 - 10;
        ASSERT_LT(i, list.size());
        const Particle& p = list[i++];
        EXPECT_DOUBLE_EQ(p.custom[1], angle * 0.017452006980802792);
        // vx holds the orbit size 35..42 rather than a speed. The orbit test below uses it as the
        // radius.
        EXPECT_EQ(p.vx, 35 + r.Next() % 8);
        // 0 or 1. The orbit test sets 1 to make the phase rise.
        EXPECT_EQ(p.custom[3], r.Next() % 2);
        // The life, 25..40 ticks, after which the star shrinks.
        EXPECT_EQ(p.custom[4], 25 + r.Next() % 16);
        EXPECT_EQ(p.custom[2], 0.5);
        EXPECT_EQ(p.x, 300.0);
        EXPECT_EQ(p.scale, 0.6);
        EXPECT_EQ(p.scaleDir, -1);
        EXPECT_EQ(p.scaleTarget, 0.0);
        angle += 20;
    } while (angle <= 359);
    // No particle lies beyond the replayed ring.
    EXPECT_EQ(i, list.size());
}

TEST_F(EffectsTest, DustSpreadsRoundTheDegreeTable) {
    // Dust takes eight draws per particle in a fixed order: table index, speed, fall cap, size,
    // target, angle, fade speed and life.
    ctx_.random.Seed(31);
    Random r(31);
    effects_.SpawnDust(500, 400);
    const ParticleList& list = L(EffectList::Dust);
    ASSERT_EQ(list.size(), 24u);
    const DegreeTables& t = Degrees();
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE(k);
        // The particles sit 15 table entries apart with a -10..9 jitter. The largest index, 15 x
        // 23 + 9 = 354, stays in the table. A negative index wraps by 359, so k = 0 with a jitter
        // of -3 uses entry 356.
        int i = 15 * k + r.Next() % 20 - 10;
        if (i < 0) {
            i += 359;
        }
        double v = (30 + r.Next() % 11) * 0.05;
        const Particle& p = list[size_t(k)];
        // The expected values are exact because they come from the same table entry and the same
        // arithmetic the spawner uses.
        EXPECT_EQ(p.vx, t.cosine[size_t(i)] * v);
        EXPECT_EQ(p.vy, t.sine[size_t(i)] * v);
        EXPECT_EQ(p.maxVy, (2 + r.Next() % 4) * 0.1);
        EXPECT_EQ(p.scale, (15 + r.Next() % 26) * 0.01);
        EXPECT_EQ(p.scaleTarget, (5 + r.Next() % 6) * 0.1);
        // Integer division happens before the conversion, so a draw of 314 gives an angle of 3.0.
        EXPECT_EQ(p.angle, double((r.Next() % 628) / 100));  // whole radians 0..6
        EXPECT_EQ(p.alphaSpeed, (25 + r.Next() % 76) * 0.1);
        // Stored as the dust's life, 30..40 ticks. The dust behaviour test uses it that way.
        EXPECT_EQ(p.custom[1], 30 + r.Next() % 11);
        EXPECT_EQ(p.ay, 0.07);
        EXPECT_EQ(p.dragX, 0.05);
        EXPECT_EQ(p.scaleSpeed, 0.008);
        EXPECT_EQ(p.angularSpeed, 0.01);
    }
}

TEST_F(EffectsTest, SplintersFlyUpwardsIntoTwoListsWithRandomSpin) {
    // This seed is fixed so that the sign count at the end has a known outcome.
    ctx_.random.Seed(2024);
    effects_.SpawnSplinters(200, 300);
    std::vector<const Particle*> all;
    for (EffectList id : {EffectList::SplinterPartA, EffectList::SplinterPartB}) {
        for (const Particle& p : L(id)) {
            all.push_back(&p);
        }
    }
    ASSERT_EQ(all.size(), 10u);
    int negativeSpins = 0;
    for (const Particle* p : all) {
        double speed = std::hypot(p->vx, p->vy);
        // Splinters leave at 6..8 pixels a tick in any direction between 165 and 356 degrees.
        EXPECT_GE(speed, 6.0 - 1e-9);
        EXPECT_LE(speed, 8.0 + 1e-9);
        // Converted to degrees and folded into 0..360 so that the range check works on both sides
        // of the leftward direction.
        double degrees = std::atan2(p->vy, p->vx) * 180 / 3.141592653589793;
        if (degrees < 0) {
            degrees += 360;
        }
        EXPECT_GE(degrees, 165 - 0.1);
        EXPECT_LE(degrees, 356 + 0.1);
        EXPECT_EQ(p->loop, 1);
        EXPECT_EQ(p->ay, 0.2);
        EXPECT_EQ(p->maxVy, 10.0);
        EXPECT_EQ(p->scale, 1.5);
        EXPECT_EQ(p->scaleDir, -1);
        EXPECT_GE(std::abs(p->angularSpeed), 0.015 - 1e-12);
        EXPECT_LE(std::abs(p->angularSpeed), 0.025 + 1e-12);
        // The spin's size is 0.015..0.025 and its sign is drawn. Between 1 and 9 negative spins
        // out of 10 shows that both signs occur.
        negativeSpins += p->angularSpeed < 0;
        EXPECT_GE(p->custom[1], 30);
        EXPECT_LE(p->custom[1], 80);
        EXPECT_EQ(p->animation.NumFrames, resources_.splinterPart.NumFrames);
    }
    EXPECT_GT(negativeSpins, 0);
    EXPECT_LT(negativeSpins, 10);
}

TEST_F(EffectsTest, SmallStarsAndMonsterSparkleTakeTheirValues) {
    // Stars and the monster sparkle are spawned from one stream, so the replay below continues
    // straight from the stars' draws into the sparkle's.
    ctx_.random.Seed(8);
    Random r(8);
    effects_.SpawnSmallStars(60, 70);
    effects_.SpawnMonsterSparkle(100, 100);
    const ParticleList& stars = L(EffectList::SmallStar);
    ASSERT_EQ(stars.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // Three stars sit 120 steps apart, each with a jitter of -15..14, all scaled by the
        // spawner's factor.
        double angle = (120 * k + r.Next() % 30 - 15) * 0.017455053237912375;
        double speed = (35 + r.Next() % 16) * 0.01;
        const Particle& p = stars[size_t(k)];
        EXPECT_DOUBLE_EQ(p.vx, speed * std::cos(angle));
        EXPECT_DOUBLE_EQ(p.vy, speed * std::sin(angle));
        EXPECT_EQ(p.alphaSpeed, (30 + r.Next() % 16) * 0.1);
        EXPECT_EQ(p.custom[1], (r.Next() % 628) * 0.01);
        // The star keeps its direction in custom[2]. The curl test pushes it sideways across that
        // direction.
        EXPECT_EQ(p.custom[2], angle);
        // 100 is the age up to which a star stays fully opaque, as the curl test shows.
        EXPECT_EQ(p.custom[3], 100.0);
        EXPECT_EQ(p.scale, 0.0);
        EXPECT_EQ(p.scaleTarget, 1.0);
    }
    const Particle& m = L(EffectList::MonsterStar).at(0);
    // The sparkle lands within -20..19 of the given point on each axis.
    EXPECT_EQ(m.x, 100 + r.Next() % 40 - 20);
    EXPECT_EQ(m.y, 100 + r.Next() % 40 - 20);
    double direction = (r.Next() % 628) * 0.01;
    // It drifts at a fixed 0.3 in a drawn direction. Its scale and life take the last two of its
    // five draws.
    EXPECT_DOUBLE_EQ(m.vx, 0.3 * std::cos(direction));
    EXPECT_EQ(m.scale, (40 + r.Next() % 31) * 0.01);
    EXPECT_EQ(m.custom[1], 20 + r.Next() % 21);
    EXPECT_EQ(m.scaleTarget, 0.0);
    EXPECT_EQ(m.scaleDir, -1);
}

TEST_F(EffectsTest, BombFlashRingsAroundTheBombWithGrowingDelays) {
    effects_.SpawnBombFlash(400, 300);
    const ParticleList& list = L(EffectList::BombFlash);
    // 17 particles: the centre plus rings of 4, 8 and 4.
    ASSERT_EQ(list.size(), 17u);
    EXPECT_EQ(list[0].x, 400.0);
    // The centre waits 5 ticks before flashing and shakes for 63.5. The rings wait 8, 10 and 12.
    EXPECT_EQ(list[0].custom[1], 5.0);
    EXPECT_EQ(list[0].custom[4], 63.5);
    struct Ring {
        size_t first, count;
        double radius, delay, shakeAtAngle0;
    };
    // Shake time (80 - R sin A) x 0.00625 x 57 plus 32, 30, 28: at A = 0, 28.5 plus those.
    const Ring rings[] = {{1, 4, 20, 8, 60.5}, {5, 8, 55, 10, 58.5}, {13, 4, 80, 12, 56.5}};
    for (const Ring& ring : rings) {
        for (size_t k = 0; k < ring.count; ++k) {
            const Particle& p = list[ring.first + k];
            // Every particle in a ring lies at the ring's radius from the centre, whatever its
            // angle.
            EXPECT_NEAR(std::hypot(p.x - 400, p.y - 300), ring.radius, 1e-9);
            EXPECT_EQ(p.custom[1], ring.delay);
            EXPECT_EQ(p.scale, 0.0);
            EXPECT_EQ(p.loop, 1);
        }
        EXPECT_DOUBLE_EQ(list[ring.first].custom[4], ring.shakeAtAngle0);
    }
    // The middle ring's second particle, a quarter turn from the first at 0.785 a step.
    double a = 0.785;
    // Index 6 is the middle ring's second particle, since index 5 is its first. Its shake time
    // shrinks as sin grows, because the whole formula is taken at A = 0.785.
    EXPECT_DOUBLE_EQ(list[6].custom[4], (80 - 55 * std::sin(a)) * 0.00625 * 57 + 30);
}

// ---- edge foam ----

TEST_F(EffectsTest, EdgeFoamKindsPlaceTheirPiecesByTheNeighbouringCells) {
    // The cases move one piece around cell (10, 5), which lies at 400 across and 200 down.
    // custom[1] records the row the pieces belong to, and edgeClass records which edge kind placed
    // them.
    struct Case {
        const char* what;
        std::map<std::pair<int, int>, int> codes;
        std::map<std::pair<int, int>, int> depths;
        int column, row, depth;
        EdgeFoamKind kind;
        size_t count;
        double custom1, edgeClass;
        double xLow, xHigh, yLow, yHigh;
    };
    // Side pieces hang at 200 plus the depth of 17. The fully-open and closing cases put them near
    // 238..241 at the bottom of the cell, while the opening and closed cases put them near
    // 198..201 at its top. A hole above counts only at depth 40: 39 makes nothing.
    const Case cases[] = {
        {"side pieces: only the left neighbour is an edge",
         {{{9, 5}, 5}},
         {},
         10,
         5,
         17,
         EdgeFoamKind::Piece,
         1,
         5,
         0,
         398,
         401,
         217,
         217},
        {"side pieces: a hole on the right",
         {{{11, 5}, 102}},
         {},
         10,
         5,
         17,
         EdgeFoamKind::Piece,
         1,
         5,
         0,
         438,
         441,
         217,
         217},
        {"side pieces: the level's edge is solid",
         {},
         {},
         0,
         5,
         17,
         EdgeFoamKind::Piece,
         1,
         5,
         0,
         -2,
         1,
         217,
         217},
        {"side pieces: open on both sides",
         {},
         {},
         10,
         5,
         17,
         EdgeFoamKind::Piece,
         0,
         0,
         0,
         0,
         0,
         0,
         0},
        {"fully open over a block",
         {{{10, 6}, 2}},
         {},
         10,
         5,
         40,
         EdgeFoamKind::FullyOpen,
         8,
         5,
         1,
         399,
         435,
         238,
         241},
        {"fully open over a hole",
         {{{10, 6}, 101}},
         {},
         10,
         5,
         40,
         EdgeFoamKind::FullyOpen,
         0,
         0,
         0,
         0,
         0,
         0,
         0},
        {"closing over a hole",
         {{{10, 6}, 102}},
         {},
         10,
         5,
         40,
         EdgeFoamKind::ClosingStarted,
         8,
         6,
         2,
         399,
         435,
         238,
         241},
        {"opening under a block",
         {{{10, 4}, 3}},
         {},
         10,
         5,
         1,
         EdgeFoamKind::OpeningStarted,
         8,
         5,
         3,
         399,
         435,
         198,
         201},
        {"closed under an open hole",
         {{{10, 4}, 101}},
         {{{10, 4}, 40}},
         10,
         5,
         0,
         EdgeFoamKind::Closed,
         8,
         4,
         1,
         399,
         435,
         198,
         201},
        {"closed under a hole not yet open",
         {{{10, 4}, 101}},
         {{{10, 4}, 39}},
         10,
         5,
         0,
         EdgeFoamKind::Closed,
         0,
         0,
         0,
         0,
         0,
         0,
         0},
    };
    // Maps are replaced per case, so each case sees only the neighbours it lists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        effects_.Clear();
        cells_.codes = c.codes;
        cells_.depths = c.depths;
        effects_.SpawnEdgeFoam(c.column, c.row, c.depth, c.kind);
        size_t count = L(EffectList::EdgeFoamA).size() + L(EffectList::EdgeFoamB).size();
        EXPECT_EQ(count, c.count);
        for (EffectList id : {EffectList::EdgeFoamA, EffectList::EdgeFoamB}) {
            for (const Particle& p : L(id)) {
                EXPECT_EQ(p.custom[0], c.column);
                EXPECT_EQ(p.custom[1], c.custom1);
                // The depth is stored clamped to 1..39, so a case at depth 40 stores 39 and one at
                // 0 stores 1.
                EXPECT_EQ(p.custom[2], std::clamp(c.depth, 1, 39));
                EXPECT_EQ(p.custom[3], c.edgeClass);
                EXPECT_GE(p.x, c.xLow);
                EXPECT_LE(p.x, c.xHigh);
                EXPECT_GE(p.y, c.yLow);
                EXPECT_LE(p.y, c.yHigh);
                EXPECT_EQ(p.scale, 0.0);
                EXPECT_EQ(p.scaleSpeed, 0.05);
                EXPECT_GE(p.scaleTarget, 0.85 - 1e-12);
                EXPECT_LE(p.scaleTarget, 1.0 + 1e-12);
            }
        }
    }
    // Both lists get their share, by a coin toss per piece.
    effects_.Clear();
    // A block below with depth 40 gives eight pieces per call. Four calls give 32 coin tosses,
    // enough for both lists to receive some under the fixture's seed.
    cells_.codes = {{{10, 6}, 1}};
    cells_.depths.clear();
    for (int i = 0; i < 4; ++i) {
        effects_.SpawnEdgeFoam(10, 5, 40, EdgeFoamKind::FullyOpen);
    }
    EXPECT_GT(L(EffectList::EdgeFoamA).size(), 0u);
    EXPECT_GT(L(EffectList::EdgeFoamB).size(), 0u);
}

TEST_F(EffectsTest, EdgeFoamGoesWhenTheHoleHasMovedPastIt) {
    // Spawns straight into list A. custom holds the column, row, depth, edge class and side, the
    // same order the spawner fills.
    auto piece = [this](double c, double r, double d, double edgeClass, double side) {
        ParticleSpawn s;
        s.custom = {c, r, d, edgeClass, side};
        ParticleSystem::Spawn(L(EffectList::EdgeFoamA), resources_.edgeFoam, 0, 0, s);
    };
    struct Case {
        const char* what;
        std::map<std::pair<int, int>, int> depths;
        double edgeClass, side;
        bool removed;
    };
    // The piece sits at cell (10, 5), depth 20.
    const Case cases[] = {
        {"side edge: hole at 30 against a full neighbour", {{{10, 5}, 30}}, 0, 0, false},
        {"side edge: both sides past the depth", {{{10, 5}, 30}, {{9, 5}, 25}}, 0, 0, true},
        {"side edge: neither side has reached it", {{{10, 5}, 10}}, 0, 0, true},
        {"side edge: the right neighbour is read", {{{10, 5}, 30}, {{9, 5}, 25}}, 0, 1, false},
        {"side edge: exactly at the depth stays", {{{10, 5}, 20}, {{9, 5}, 20}}, 0, 0, false},
        {"bottom: the hole is still fully open", {{{10, 5}, 40}}, 1, 0, false},
        {"bottom: the hole starts closing", {{{10, 5}, 39}}, 1, 0, true},
        {"bottom: the cell below is dug", {{{10, 5}, 40}, {{10, 6}, 3}}, 1, 0, true},
        {"top: the hole is open", {{{10, 5}, 12}}, 3, 0, false},
        {"top: the hole has closed", {}, 3, 0, true},
        {"top: the hole above is fully open", {{{10, 5}, 12}, {{10, 4}, 40}}, 2, 0, true},
    };
    // One Update per case is enough to decide removal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        effects_.Clear();
        cells_.depths = c.depths;
        piece(10, 5, 20, c.edgeClass, c.side);
        effects_.Update();
        EXPECT_EQ(L(EffectList::EdgeFoamA).empty(), c.removed);
    }
    // A side piece already marked as removed is not tested again.
    effects_.Clear();
    cells_.depths = {{{10, 5}, 30}};
    piece(10, 5, 20, 0, 0);
    // custom[5] set to 1 marks the piece as already removed. The empty depths would otherwise fail
    // the side test, yet the piece is neither tested again nor taken from the list.
    L(EffectList::EdgeFoamA)[0].custom[5] = 1.0;
    cells_.depths.clear();
    effects_.Update();
    EXPECT_EQ(L(EffectList::EdgeFoamA).size(), 1u);
}

// ---- behaviours over the sub-steps ----

TEST_F(EffectsTest, FoamGrowsThenShrinksAwayWhileRising) {
    ParticleSpawn s;
    // Foam has no gravity here, so it rises at a steady 0.5 a tick. After six ticks it sits at 100
    // - 3 = 97.
    s.velocity.vy = -0.5;
    // Start 0.05, growth 0.1, target 0.5, growing. Four ticks give 0.05 + 0.4 = 0.45.
    s.scale = {0.05, 0.1, 0.5, 1};
    ParticleSystem::Spawn(L(EffectList::Foam), resources_.foam, 100, 100, s);
    Particle& p = L(EffectList::Foam)[0];
    for (int i = 0; i < 4; ++i) {
        effects_.Update();
    }
    EXPECT_DOUBLE_EQ(p.scale, 0.45);
    EXPECT_EQ(p.custom[0], 0.0);
    effects_.Update();  // reaches 0.5
    // On the tick after reaching its target, the foam flips custom[0] to 1 and aims at 0. It draws
    // a new shrink speed of 0.025..0.04 and shrinks once on that same tick.
    effects_.Update();  // turns round
    EXPECT_EQ(p.scaleDir, -1);
    EXPECT_EQ(p.scaleTarget, 0.0);
    EXPECT_EQ(p.custom[0], 1.0);
    EXPECT_GE(p.scaleSpeed, 0.025 - 1e-12);
    EXPECT_LE(p.scaleSpeed, 0.04 + 1e-12);
    EXPECT_LT(p.scale, 0.5);
    EXPECT_DOUBLE_EQ(p.y, 97.0);
    int updates = 0;
    // The 100-tick cap keeps a foam that never empties from looping for ever.
    while (!L(EffectList::Foam).empty() && updates < 100) {
        effects_.Update();
        ++updates;
    }
    EXPECT_TRUE(L(EffectList::Foam).empty());
    // 0.5 shrinks by at most 0.04 a tick: at least 12 more ticks, at most 21.
    EXPECT_GE(updates, 12);
    EXPECT_LE(updates, 22);
}

TEST_F(EffectsTest, GemStarOrbitsItsStartAndShrinksAfterItsLife) {
    ParticleSpawn s;
    // vx is the orbit radius, as the spawner sets it.
    s.velocity.vx = 40;
    s.scale = {0.6, 0.05, 0.0, -1};
    s.rotation.angularSpeed = 0.1;
    s.custom[1] = 1.0;
    s.custom[2] = 0.5;
    s.custom[3] = 1.0;  // the phase rises
    // The star holds its scale through age 3 and shrinks by 0.05 a tick from age 4.
    s.custom[4] = 3.0;  // life
    ParticleSystem::Spawn(L(EffectList::GemStar), resources_.gemStar.animation, 200, 100, s);
    effects_.Update();
    Particle& p = L(EffectList::GemStar)[0];
    // One tick raises the phase by 0.01, from 1.0 to 1.01, and the orbit time by 0.03, from 0.5 to
    // 0.53.
    double phase = 1.01, orbitTime = 0.53;
    double radius = 40 * std::sin((orbitTime * 3.14 - 1.57) * 0.33);
    EXPECT_DOUBLE_EQ(p.custom[1], phase);
    // The position is measured from the spawn point (200, 100) on each tick, with y going up as
    // sin grows.
    EXPECT_DOUBLE_EQ(p.x, 200 + radius * std::cos(phase));
    EXPECT_DOUBLE_EQ(p.y, 100 - radius * std::sin(phase));
    EXPECT_DOUBLE_EQ(p.angle, 0.1);
    EXPECT_EQ(p.scale, 0.6);  // age 1 is within its life
    effects_.Update();
    effects_.Update();
    EXPECT_EQ(p.scale, 0.6);  // age 3 does not exceed it
    effects_.Update();
    EXPECT_DOUBLE_EQ(p.scale, 0.55);
    int updates = 0;
    // The cap stops the count at 100 if the star never goes.
    while (!L(EffectList::GemStar).empty() && updates < 100) {
        effects_.Update();
        ++updates;
    }
    // 0.55 less eleven steps of 0.05 leaves a rounding sliver above 0; the twelfth clears it.
    EXPECT_EQ(updates, 12);
}

TEST_F(EffectsTest, DustFallsWithDragThenFades) {
    ParticleSpawn s;
    // vx 1, vy -0.4, ay 0.3, maxVy 0.5, dragX 0.5.
    s.velocity = {1.0, -0.4, 0.3, 0.5, 0.5};
    s.alpha = {255.0, 100.0, -1};
    // Alpha holds at 255 through age 2, then falls by 100 a tick: 155 at age 3 and 55 at age 4.
    // Below zero at age 5 the particle is removed.
    s.custom[1] = 2.0;  // life
    ParticleSystem::Spawn(L(EffectList::Dust), resources_.dust.animation, 10, 10, s);
    Particle& p = L(EffectList::Dust)[0];
    effects_.Update();
    EXPECT_DOUBLE_EQ(p.x, 11.0);  // the velocity before the drag
    EXPECT_DOUBLE_EQ(p.vx, 0.5);
    EXPECT_DOUBLE_EQ(p.vy, -0.1);  // gravity first, then the move with the new speed
    EXPECT_DOUBLE_EQ(p.y, 9.9);
    effects_.Update();
    EXPECT_DOUBLE_EQ(p.x, 11.5);
    EXPECT_EQ(p.vx, 0.0);  // the drag stops at rest, it does not reverse
    EXPECT_DOUBLE_EQ(p.vy, 0.2);
    EXPECT_EQ(p.alpha, 255.0);  // age 2 is within its life
    effects_.Update();
    EXPECT_EQ(p.vx, 0.0);
    EXPECT_DOUBLE_EQ(p.vy, 0.5);  // at most maxVy
    EXPECT_EQ(p.alpha, 155.0);
    effects_.Update();
    effects_.Update();
    EXPECT_TRUE(L(EffectList::Dust).empty());
}

TEST_F(EffectsTest, SplintersFallAndShrinkAwayAfterTheirLife) {
    ParticleSpawn s;
    // vx -2, vy -3, gravity 0.2, fall cap 10, drag 0.02. The drag takes vx from -2 to -1.98,
    // moving it towards 0.
    s.velocity = {-2.0, -3.0, 0.2, 10.0, 0.02};
    // After its life of 2 the scale falls by 0.5 a tick: 1.0, 0.5, then 0, when the splinter is
    // removed on the fifth update.
    s.scale = {1.5, 0.5, 0.0, -1};
    s.rotation = {1.0, 0.02};
    s.custom[1] = 2.0;
    ParticleSystem::Spawn(L(EffectList::SplinterPartB), resources_.splinterPart, 0, 0, s);
    Particle& p = L(EffectList::SplinterPartB)[0];
    effects_.Update();
    EXPECT_DOUBLE_EQ(p.x, -2.0);
    EXPECT_DOUBLE_EQ(p.vx, -1.98);
    EXPECT_DOUBLE_EQ(p.vy, -2.8);
    EXPECT_DOUBLE_EQ(p.angle, 1.02);
    effects_.Update();
    EXPECT_EQ(p.scale, 1.5);
    effects_.Update();
    EXPECT_EQ(p.scale, 1.0);
    effects_.Update();
    effects_.Update();
    EXPECT_TRUE(L(EffectList::SplinterPartB).empty());
}

TEST_F(EffectsTest, BombFlashWaitsShakesSettlesAndFades) {
    effects_.SpawnBombFlash(400, 300);
    // Keep only the centre particle: delay 5, shake time 63.5.
    L(EffectList::BombFlash).resize(1);
    Particle& p = L(EffectList::BombFlash)[0];
    for (int i = 0; i < 5; ++i) {
        effects_.Update();
        EXPECT_EQ(p.scale, 0.0);  // invisible while waiting
    }
    // A copy of the generator taken before the flash tick replays exactly the four draws that tick
    // takes.
    Random replay = ctx_.random;
    double angleBefore = p.angle;
    effects_.Update();  // the wait is over: flash, and the first jolt at once
    EXPECT_EQ(p.custom[2], 1.0);
    EXPECT_EQ(p.scale, 0.6);
    EXPECT_EQ(p.alpha, 255.0);
    EXPECT_EQ(p.custom[6], 400.0);
    EXPECT_EQ(p.custom[7], 300.0);
    // One tick of the 63.5-tick shake has passed, so the jolt is scaled by 1 - 1/63.5.
    double strength = 1.0 - 1.0 / 63.5;
    // The offsets are 0..5 pixels on each axis and the turn is -20..20 steps of the spawner's
    // angle factor.
    int ox = replay.Next() % 6, oy = replay.Next() % 6, turn = replay.Next() % 41 - 20;
    EXPECT_DOUBLE_EQ(p.x, 400 + ox * strength);
    EXPECT_DOUBLE_EQ(p.y, 300 + oy * strength);
    EXPECT_DOUBLE_EQ(p.angle, angleBefore + turn * 0.017444444444444446 * strength);
    // custom[8] holds 4..8 divided by the shake time.
    EXPECT_DOUBLE_EQ(p.custom[8], (4 + replay.Next() % 5) * 1.0 / 63.5);
    // Shaking: never further than 5 pixels from the resting place, weaker as it goes.
    for (int i = 0; i < 62; ++i) {
        // Each jolt adds 0..5 times a falling strength to the resting place kept in custom[6] and
        // custom[7], so x and y stay within 5 pixels above it.
        effects_.Update();
        EXPECT_GE(p.x, 400.0);
        EXPECT_LE(p.x, 405.0);
        EXPECT_GE(p.y, 300.0);
        EXPECT_LE(p.y, 305.0);
        EXPECT_EQ(p.custom[5], 0.0);
    }
    effects_.Update();  // shaken for 64 ticks, past 63.5: back to rest, fading by 20
    EXPECT_EQ(p.custom[5], 1.0);
    EXPECT_EQ(p.x, 400.0);
    EXPECT_EQ(p.y, 300.0);
    EXPECT_EQ(p.alpha, 235.0);
    EXPECT_EQ(p.scale, 0.6);
    // From 235, eleven more fades of 20 leave 15. The next fade would go below zero and removes
    // the flash.
    for (int i = 0; i < 11; ++i) {
        effects_.Update();
    }
    ASSERT_EQ(L(EffectList::BombFlash).size(), 1u);
    EXPECT_EQ(L(EffectList::BombFlash)[0].alpha, 15.0);
    effects_.Update();
    EXPECT_TRUE(L(EffectList::BombFlash).empty());
}

TEST_F(EffectsTest, BombLightWavesHoldThenShrinkAndFade) {
    effects_.SpawnBombLightWave1(100, 100);
    effects_.SpawnBombLightWave2(100, 100);
    // Pointers stay valid here only because neither list gains or loses particles until the waves
    // end.
    Particle* one = &L(EffectList::BombLightWave1)[0];
    Particle* two = &L(EffectList::BombLightWave2)[0];
    for (int i = 0; i < 10; ++i) {
        effects_.Update();
    }
    EXPECT_DOUBLE_EQ(two->scale, 1.0);  // grown by 0.11 a tick, up to 1
    EXPECT_EQ(two->alpha, 255.0);
    // At tick 11 the second wave's alpha drops to 254 and its scale starts falling by 0.01 a tick.
    // By tick 41 that has taken it from 0.99 down to 0.69.
    effects_.Update();  // 11: the second wave holds at 254 and starts shrinking
    EXPECT_EQ(two->alpha, 254.0);
    EXPECT_DOUBLE_EQ(two->scale, 0.99);
    for (int i = 0; i < 5; ++i) {
        effects_.Update();
    }
    EXPECT_DOUBLE_EQ(one->scale, 1.1);
    EXPECT_EQ(one->alpha, 255.0);
    // The first wave turns 0.0785 a tick, and this reading comes after 16 ticks.
    EXPECT_NEAR(one->angle, 16 * 0.0785, 1e-12);
    effects_.Update();  // 17: the first wave starts fading by 3.5 and shrinking to 0.9
    EXPECT_EQ(one->alpha, 251.5);
    EXPECT_DOUBLE_EQ(one->scale, 1.097);
    for (int i = 17; i < 41; ++i) {
        effects_.Update();
    }
    EXPECT_EQ(two->alpha, 254.0);
    EXPECT_NEAR(two->scale, 0.69, 1e-9);
    effects_.Update();  // 42: back to full size, fading by 3.1 towards 0.3
    EXPECT_DOUBLE_EQ(two->alpha, 250.9);
    EXPECT_DOUBLE_EQ(two->scale, 0.99);
    int gone1 = 0, gone2 = 0;
    // The loop starts at 43 because 42 updates have run, so t is the number of the update just
    // made.
    for (int t = 43; t < 200 && !(gone1 && gone2); ++t) {
        effects_.Update();
        if (!gone1 && L(EffectList::BombLightWave1).empty()) {
            gone1 = t;
        }
        if (!gone2 && L(EffectList::BombLightWave2).empty()) {
            gone2 = t;
        }
    }
    EXPECT_EQ(gone1, 89);   // 255 / 3.5 = 72.9 ticks of fading from tick 17
    EXPECT_EQ(gone2, 123);  // 254 / 3.1 = 81.9 ticks of fading from tick 42
}

TEST_F(EffectsTest, SmallStarsCurlAndFadeAfterAHundredTicks) {
    // Seed 3 fixes each star's fade speed, which the test reads back before any update.
    ctx_.random.Seed(3);
    effects_.SpawnSmallStars(100, 100);
    const ParticleList& list = L(EffectList::SmallStar);
    std::array<double, 3> alphaSpeed{};
    for (size_t k = 0; k < 3; ++k) {
        alphaSpeed[k] = list[k].alphaSpeed;
    }
    Particle before = list[0];
    effects_.Update();
    // The curl: a sideways push across its direction on top of its own velocity.
    double phase = before.custom[1] + 0.05;
    double a = std::sin((phase * 3.14 - 1.57) * 0.33) * 0.5;
    EXPECT_DOUBLE_EQ(list[0].x, 100 + a * std::cos(before.custom[2] + 1.57) + before.vx);
    EXPECT_DOUBLE_EQ(list[0].y, 100 + a * std::sin(before.custom[2] + 1.57) + before.vy);
    // Stars grow by 0.01 a tick from 0.
    EXPECT_DOUBLE_EQ(list[0].scale, 0.01);
    for (int i = 1; i < 100; ++i) {
        effects_.Update();
    }
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].alpha, 255.0);
    // Fading starts at age 101, at the star's own speed of 3.0..4.5. That empties 255 within 85
    // ticks, inside the 90 allowed below.
    effects_.Update();  // age 101
    EXPECT_DOUBLE_EQ(list[0].alpha, 255.0 - alphaSpeed[0]);
    for (int i = 0; i < 90 && !list.empty(); ++i) {
        effects_.Update();
    }
    EXPECT_TRUE(list.empty());
}

TEST_F(EffectsTest, MonsterStarDriftsAndShrinksAfterItsLife) {
    ParticleSpawn s;
    // A drift of 0.3 a tick gives x = 0.6 after two ticks. With a life of 2, the shrink by 0.05
    // starts on the third tick.
    s.velocity.vx = 0.3;
    s.scale = {0.5, 0.05, 0.0, -1};
    s.custom[1] = 2.0;
    ParticleSystem::Spawn(L(EffectList::MonsterStar), resources_.monsterStar.animation, 0, 0, s);
    Particle& p = L(EffectList::MonsterStar)[0];
    effects_.Update();
    effects_.Update();
    EXPECT_DOUBLE_EQ(p.x, 0.6);
    EXPECT_EQ(p.scale, 0.5);
    effects_.Update();
    EXPECT_DOUBLE_EQ(p.scale, 0.45);
}

TEST_F(EffectsTest, WavesEndWithTheirAnimation) {
    // Short animations make the end come within the 20 sub-steps. The hero wave advances half as
    // fast over fewer frames and goes one sub-step earlier than the teleport wave.
    resources_.teleportWave1.animation = Frames(3, 1.0);
    resources_.heroWave.animation = Frames(1, 0.5);
    effects_.SpawnTeleportWave(0, 0);
    effects_.SpawnHeroWave(0, 0);
    // The teleport wave starts at double size.
    EXPECT_EQ(L(EffectList::TeleportWave1)[0].scale, 2.0);
    int teleportGone = 0, heroGone = 0;
    // SubStep runs the update before the frame advance, so removal always trails the advance by
    // one sub-step.
    for (int t = 1; t < 20; ++t) {
        SubStep();
        if (!teleportGone && L(EffectList::TeleportWave1).empty()) {
            teleportGone = t;
        }
        if (!heroGone && L(EffectList::HeroWave).empty()) {
            heroGone = t;
        }
    }
    // The counter lands on the last frame in the drawing after sub-step 3 (1, 2, 3) and
    // the particle goes in the next update.
    EXPECT_EQ(teleportGone, 4);
    EXPECT_EQ(heroGone, 3);
}

// ---- drawing ----

TEST_F(EffectsTest, UpdatePhaseAdvancesFramesAndDrawPhaseDraws) {
    // One list drawn with a single strip and one drawn with two, so both advance rules can be
    // checked.
    effects_.SpawnTeleportWave(100, 100);
    effects_.SpawnGemSparkles(200, 200);
    const double speed = resources_.teleportWave1.animation.AnimSpeed;
    // A frame of 2.5 ticks: sub-steps 1, 1 and 0.5, then the layer drawing.
    for (double step : {1.0, 1.0, 0.5}) {
        SubStep(step);
    }
    EXPECT_TRUE(Quads().empty());
    // Frames advance by the sum of the sub-steps, 1 + 1 + 0.5, times the animation speed.
    EXPECT_DOUBLE_EQ(L(EffectList::TeleportWave1)[0].animation.Frame, 2.5 * speed);
    // A list drawn with a glow strip and a normal strip advances in both drawings.
    EXPECT_DOUBLE_EQ(L(EffectList::GemStar)[0].animation.Frame, 2 * 2.5 * speed);

    effects_.DrawEffects(false, 1);
    std::vector<Quad> quads = Quads();
    // One quad for the wave and two for each gem star, one per strip.
    EXPECT_EQ(quads.size(), 1 + 2 * L(EffectList::GemStar).size());
    // The drawing phase draws without advancing frames.
    EXPECT_DOUBLE_EQ(L(EffectList::TeleportWave1)[0].animation.Frame, 2.5 * speed);

    // Skipped: neither drawn nor advanced.
    ForgetQuads();
    ctx_.LogicStep = 1.0;
    // With the skip flag neither phase draws or advances, even at a step of 1.
    effects_.DrawEffects(true, 0);
    effects_.DrawEffects(true, 1);
    EXPECT_TRUE(Quads().empty());
    EXPECT_DOUBLE_EQ(L(EffectList::TeleportWave1)[0].animation.Frame, 2.5 * speed);
}

TEST_F(EffectsTest, ListsAreDrawnInTheirOrderWithTheirBlendModes) {
    const EffectResources& r = resources_;
    // Seeds one particle in every list. Edge foam and foam use their own animations and every
    // other list borrows the gem star's.
    for (size_t i = 0; i < kEffectListCount; ++i) {
        EffectList id = EffectList(i);
        const Animation& anim = id == EffectList::EdgeFoamA || id == EffectList::EdgeFoamB
                                    ? r.edgeFoam
                                : id == EffectList::Foam ? r.foam
                                                         : r.gemStar.animation;
        ParticleSystem::Spawn(L(id), anim, 100, 100);
    }
    effects_.DrawEffects(false, 1);
    struct Want {
        const AnimationStrip* strip;
        BlendMode blend;
    };
    const BlendMode N = BlendMode::Normal, G = BlendMode::Glow;
    // Black layers come before white ones for edge foam and foam. The second bomb light wave
    // appears three times, once as glow and twice as normal. Glow and normal lists are interleaved
    // in this exact order.
    const Want want[] = {
        {&r.edgeFoamBlack1, N},       {&r.edgeFoamBlack2, N},         {&r.foamBlack, N},
        {&r.edgeFoamWhite1, N},       {&r.edgeFoamWhite2, N},         {&r.foamWhite, N},
        {&r.gemStarField.strip, G},   {&r.monsterStarField.strip, G}, {&r.gemStar.strip, N},
        {&r.monsterStar.strip, N},    {&r.teleportWave1.strip, N},    {&r.dust.strip, N},
        {&r.exitWave.strip, G},       {&r.smallStar.strip, G},        {&r.heroWave.strip, G},
        {&r.bombLightWave2.strip, G}, {&r.bombLightWave2.strip, N},   {&r.bombLightWave2.strip, N},
        {&r.bombLightWave1.strip, N}, {&r.bombFlash.strip, N},        {&r.splinterPart1, N},
        {&r.splinterPart2, N},
    };
    std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), std::size(want));
    for (size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE(i);
        // Each quad is matched to its list by the layer of the strip it used.
        EXPECT_EQ(quads[i].layer, Layer(*want[i].strip));
        EXPECT_EQ(quads[i].blend, want[i].blend);
        EXPECT_EQ(quads[i].filter, TextureFilter::Linear);
    }
    // The normal blend is what the next drawing finds.
    EXPECT_EQ(renderer_.CurrentBlendMode(), BlendMode::Normal);
}

TEST_F(EffectsTest, OnlyTheFoamShakesWithTheCameraAndEverythingFollowsTheView) {
    // A channel 0 jolt far enough to see.
    renderer_.SetShake(0, 20.0, 0.0);
    ctx_.GameStep = 2.0;
    int offsetX = 0, offsetY = 0;
    for (int i = 0; i < 20 && offsetX == 0; ++i) {
        renderer_.StepShake();
        offsetX = renderer_.Shake(0).offsetX;
        offsetY = renderer_.Shake(0).offsetY;
    }
    // Without a sideways offset, the foam quads could not be told apart from the dust quad.
    ASSERT_NE(offsetX, 0);
    // The fractions are dropped: 100 - 40 - 8 = 52 and 100 - 80 - 8 = 12 for a 16-pixel frame
    // around its centre.
    ctx_.viewX = 40.9;
    ctx_.viewY = 80.2;
    ParticleSystem::Spawn(L(EffectList::Foam), resources_.foam, 100, 100);
    ParticleSystem::Spawn(L(EffectList::Dust), resources_.dust.animation, 100, 100);
    effects_.DrawEffects(false, 1);
    // Drawing leaves the camera shake switched off for whatever is drawn next.
    EXPECT_FALSE(renderer_.ShakeEnabled());
    std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 3u);  // the foam's black and white layers, the dust
    // 16 x 16 frames centred on (100 - 40, 100 - 80).
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 52.0f + float(offsetX));
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 12.0f + float(offsetY));
    EXPECT_FLOAT_EQ(quads[1].v[0].x, 52.0f + float(offsetX));
    // The dust quad gets the view offset but not the shake.
    EXPECT_FLOAT_EQ(quads[2].v[0].x, 52.0f);
    EXPECT_FLOAT_EQ(quads[2].v[0].y, 12.0f);
}

TEST_F(EffectsTest, ClearEmptiesEveryList) {
    effects_.SpawnBombExplosion(100, 100);
    effects_.SpawnDust(10, 10);
    // The explosion's particles plus 24 dust make 53. After Clear none are left in any list.
    EXPECT_EQ(effects_.LiveParticles(), 17u + 1 + 1 + 10 + 24);
    effects_.Clear();
    EXPECT_EQ(effects_.LiveParticles(), 0u);
}

TEST_F(EffectsTest, WithoutALevelNoEdgeFoamIsMade) {
    // With no cell reader the edge-foam spawner makes nothing for any kind. Plain foam needs no
    // cells and still makes its six.
    effects_.SetCells(nullptr);
    effects_.SpawnEdgeFoam(5, 5, 20, EdgeFoamKind::Piece);
    effects_.SpawnEdgeFoam(5, 5, 20, EdgeFoamKind::FullyOpen);
    EXPECT_EQ(effects_.LiveParticles(), 0u);
    effects_.SpawnFoam(5, 5, 20, FoamSide::Closing);
    EXPECT_EQ(effects_.LiveParticles(), 6u);
}

}  // namespace
}  // namespace gemrake
