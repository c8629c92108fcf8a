/*
 * Tests SessionEffects against a recording renderer fixture. The first test fires each world event
 * on a cleared effects object and compares per-list particle counts before and after, so an event
 * may only fill the lists it names. The second loads textures from the generated game data and
 * spawns landing dust. It then checks that Step moves and animates particles without issuing
 * draws, while Draw issues draws without changing animation frames. Finally, Release must free
 * every particle and every texture the loads created.
 */
#include "world/session_effects.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "render/graphics_device.h"
#include "resources/archive.h"
#include "support/recording_rig.h"

namespace gemrake {
namespace {

class SessionEffectsTest : public ::testing::Test, protected test::GameDataRenderer {
  protected:
    // A fixed seed makes the random spawns repeat from run to run, so the exact counts below stay
    // stable.
    SessionEffectsTest() : effects(renderer, ctx, grid) { ctx.random.Seed(5); }

    // The particle count of every list, the two edge-foam and the two splinter lists
    // (which a spawner fills at random) counted together.
    std::map<std::string, size_t> Counts() const {
        const EffectsObject& o = effects.Object();
        auto n = [&](EffectList list) { return o.List(list).size(); };
        return {
            {"edge foam", n(EffectList::EdgeFoamA) + n(EffectList::EdgeFoamB)},
            {"foam", n(EffectList::Foam)},
            {"gem star", n(EffectList::GemStar)},
            {"teleport wave", n(EffectList::TeleportWave1)},
            {"exit wave", n(EffectList::ExitWave)},
            {"small star", n(EffectList::SmallStar)},
            {"dust", n(EffectList::Dust)},
            {"splinters", n(EffectList::SplinterPartA) + n(EffectList::SplinterPartB)},
            {"bomb flash", n(EffectList::BombFlash)},
            {"bomb light 1", n(EffectList::BombLightWave1)},
            {"bomb light 2", n(EffectList::BombLightWave2)},
            {"hero wave", n(EffectList::HeroWave)},
            {"monster star", n(EffectList::MonsterStar)},
        };
    }

    // The grid must be declared before effects, because the effects constructor receives it and
    // members are initialised in declaration order.
    LevelGrid grid{ctx};
    SessionEffects effects;
};

TEST_F(SessionEffectsTest, EachWorldEventSpawnsIntoItsOwnLists) {
    // A hole being dug at (4, 5) between two bricks: an opening piece has an edge on
    // either side.
    grid.SetCell(3, 5, CellCode::Brick);
    grid.SetCell(4, 5, CellCode::HoleOpen);
    grid.SetCell(5, 5, CellCode::Brick);
    struct Case {
        const char* name;
        std::function<void(WorldEffects&)> event;
        std::map<std::string, size_t> grows;  // 0: at least one
    };
    // For example, "hole dust" expects exactly 6 new foam particles and no growth anywhere else.
    // The bomb case touches four lists at once. The last case has an empty map, so every list must
    // stay unchanged.
    const Case cases[] = {
        {"hole dust", [](WorldEffects& e) { e.HoleDust(4, 5, 20, 0); }, {{"foam", 6}}},
        {"closing hole dust", [](WorldEffects& e) { e.HoleDust(4, 5, 20, 1); }, {{"foam", 6}}},
        {"debris piece", [](WorldEffects& e) { e.HoleDebris(4, 5, 20, 0); }, {{"edge foam", 2}}},
        {"ladder", [](WorldEffects& e) { e.LadderSparkle(180, 220); }, {{"small star", 3}}},
        {"hero wave", [](WorldEffects& e) { e.HeroWave(100, 100); }, {{"hero wave", 1}}},
        {"landing", [](WorldEffects& e) { e.LandingDust(100, 120); }, {{"dust", 24}}},
        {"gem taken", [](WorldEffects& e) { e.GemStar(300, 300); }, {{"gem star", 0}}},
        {"buried gem", [](WorldEffects& e) { e.MonsterStar(300, 300); }, {{"monster star", 1}}},
        {"exit", [](WorldEffects& e) { e.ExitWave(500, 100); }, {{"exit wave", 1}}},
        {"teleport", [](WorldEffects& e) { e.TeleportWave(500, 100); }, {{"teleport wave", 1}}},
        {"bomb",
         [](WorldEffects& e) { e.BombExplosion(400, 400); },
         {{"bomb flash", 17}, {"bomb light 1", 1}, {"bomb light 2", 1}, {"splinters", 10}}},
        {"a debris kind the effects do not know",
         [](WorldEffects& e) { e.HoleDebris(4, 5, 20, 7); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing starts each case from empty lists, so particles from earlier cases cannot pile
        // up between cases.
        effects.Clear();
        std::map<std::string, size_t> before = Counts();
        c.event(effects);
        for (const auto& [list, count] : Counts()) {
            // The lookup with operator[] never adds a key, since both maps come from Counts and
            // share every key.
            size_t grown = count - before[list];
            auto expected = c.grows.find(list);
            if (expected == c.grows.end()) {
                EXPECT_EQ(grown, 0u) << list;
            } else if (expected->second == 0) {
                EXPECT_GT(grown, 0u) << list;
            } else {
                EXPECT_EQ(grown, expected->second) << list;
            }
        }
    }
}

TEST_F(SessionEffectsTest, TheSubStepAdvancesWithoutDrawingAndTheLayerDrawsWithoutAdvancing) {
    if (!std::filesystem::exists(GEMRAKE_GAMEDATA_DIR)) {
        GTEST_SKIP() << "the data set has not been generated";
    }
    const size_t texturesBefore = backend.LiveTextures();
    ASSERT_EQ(effects.LoadCommon(), 0);
    ASSERT_EQ(effects.LoadWorld(0), 0);
    // World index 3 must fail with a negative result, and reloading world 0 afterwards must still
    // succeed.
    EXPECT_LT(effects.LoadWorld(3), 0);
    ASSERT_EQ(effects.LoadWorld(0), 0);
    EXPECT_GT(backend.LiveTextures(), texturesBefore);

    effects.LandingDust(100, 120);
    const ParticleList& dust = effects.Object().List(EffectList::Dust);
    ASSERT_EQ(dust.size(), 24u);

    // Setting the step length to 1.0 makes Step advance by one full logic step.
    ctx.LogicStep = 1.0;
    effects.Step();
    // Ending the scene flushes anything queued, so a draw issued by Step would reach the backend
    // before draws is checked.
    renderer.EndScene();
    EXPECT_EQ(backend.draws, 0);
    // This sums each particle's distance from the spawn point (100, 120), so any movement makes it
    // positive.
    double spread = 0;
    for (const Particle& p : dust) {
        spread += std::abs(p.x - 100) + std::abs(p.y - 120);
        EXPECT_GT(p.animation.Frame, 0.0);
    }
    EXPECT_GT(spread, 0.0);

    // The size 24 matches the dust count asserted above, so every frame fits in the array.
    std::array<double, 24> frames{};
    for (size_t i = 0; i < dust.size(); ++i) {
        frames[i] = dust[i].animation.Frame;
    }
    effects.Draw();
    renderer.EndScene();
    EXPECT_GT(backend.draws, 0);
    EXPECT_FALSE(backend.vertices.empty());
    for (size_t i = 0; i < dust.size(); ++i) {
        EXPECT_EQ(dust[i].animation.Frame, frames[i]);
    }

    // After Release, the live texture count must return to its value from before the loads.
    effects.Release();
    EXPECT_EQ(effects.Object().LiveParticles(), 0u);
    EXPECT_EQ(backend.LiveTextures(), texturesBefore);
}

}  // namespace
}  // namespace gemrake
