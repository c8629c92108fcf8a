// The game's rules as a player meets them, played in the real program (run in the test's
// process, so the session and the picture can be looked at between frames) on small
// levels made for each case, with the shipped data, scripted input and frames of 70 ms
// (about six ticks each).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/scenario_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

using test::LiveGame;
using test::ScreenFloorLevel;

const Monster* FirstOfKind(GameSession& s, int kind) {
    for (const Monster& m : s.creatures) {
        if (m.kind == kind) {
            return &m;
        }
    }
    return nullptr;
}

TEST(RulesPlay, AStoneCreatureWalksOverADugHoleClosingItAndReachesTheHero) {
    // The hero digs the floor to his left; the knight walking toward him from the left
    // crosses the hole, which grows shut under its feet, and kills him.
    LevelRecord level = ScreenFloorLevel(12);
    level.SetTerrain(3, 11, CellCode::StonemanRight);
    LiveGame game({level}, "frame 25: down Z\nframe 27: up Z\n");
    ASSERT_TRUE(game.Started());
    GameSession& s = game.Session();
    game.RunUntil([&] { return s.grid.CellAt(11, 12) == CellCode::HoleOpen; }, 40);
    ASSERT_EQ(s.grid.CellAt(11, 12), CellCode::HoleOpen);
    game.RunUntil([&] { return s.hero.dead; }, 120);
    EXPECT_TRUE(s.hero.dead);
    // The hole would stay open for 470 ticks more; the knight closed it on its way.
    EXPECT_NE(s.grid.CellAt(11, 12), CellCode::HoleOpen);
}

TEST(RulesPlay, AStoneCreatureEndsAStandingDecoyAtOnce) {
    // The hero picks up the decoy on his way right, sets it down and walks on to the wall;
    // the knight coming from the left walks into the decoy, which vanishes long before its
    // life would have run out.
    LevelRecord level = ScreenFloorLevel(8);
    level.SetTerrain(9, 11, CellCode::ItemFakeHero);
    level.SetTerrain(14, 11, CellCode::Concrete);
    level.SetTerrain(1, 11, CellCode::StonemanRight);
    LiveGame game({level},
                  "frame 22: down Right\nframe 28: up Right\n"
                  "frame 30: down Space\nframe 31: up Space\n"
                  "frame 33: down Right\n");
    ASSERT_TRUE(game.Started());
    GameSession& s = game.Session();
    game.RunUntil([&] { return !s.decoys.empty(); }, 40);
    ASSERT_EQ(s.decoys.size(), 1u);
    const int decoyColumn = s.decoys[0].column;
    game.RunUntil(
        [&] {
            const Monster* knight = FirstOfKind(s, kStoneman);
            return knight && knight->column == decoyColumn;
        },
        100);
    ASSERT_EQ(s.decoys.size(), 1u);
    EXPECT_GT(s.decoys[0].lifeTimer, 100.0);  // far from its end
    game.RunUntil([&] { return s.decoys.empty() || s.decoys[0].lifeTimer <= 0; }, 3);
    EXPECT_TRUE(s.decoys.empty() || s.decoys[0].lifeTimer <= 0);
}

TEST(RulesPlay, AMonsterRidingATeleportCannotKillUntilItHasReappeared) {
    // The hero waits on a teleport exit; the monster chasing him steps into the entrance
    // and comes out where he stands. It kills him only once it is visible again.
    LevelRecord level = ScreenFloorLevel(14);
    level.SetTerrain(5, 11, CellCode::TeleportIn);
    level.SetTerrain(15, 11, CellCode::TeleportOut);
    level.SetTerrain(16, 11, CellCode::Concrete);
    level.SetTerrain(2, 11, CellCode::Monster);
    LiveGame game({level}, "frame 22: down Right\nframe 30: up Right\n");
    ASSERT_TRUE(game.Started());
    GameSession& s = game.Session();
    bool rode = false;
    game.RunUntil(
        [&] {
            const Monster* m = FirstOfKind(s, kRegularMonster);
            rode = rode || (m && m->teleporting);
            if (s.hero.dead) {
                EXPECT_FALSE(m && m->teleporting) << "killed by an invisible monster";
            }
            return s.hero.dead;
        },
        150);
    EXPECT_TRUE(rode);
    EXPECT_TRUE(s.hero.dead);
    EXPECT_EQ(int(s.hero.posx) / 40, 15);
}

TEST(RulesPlay, TheInvulnerabilityCheatEndsWithTheLevel) {
    // With the cheat the monster standing on the hero does him no harm; on the next level
    // (skipped to with the cheat word) the hero starts mortal again.
    LevelRecord level = ScreenFloorLevel(10);
    level.SetTerrain(5, 11, CellCode::Monster);
    LiveGame game({level, level},
                  "frame 20: type GRANDFROST\n"
                  "frame 21: down Right\nframe 22: up Right\n"
                  "frame 70: type JUMPAHEADS\n"
                  "frame 95: down Right\nframe 96: up Right\n");
    ASSERT_TRUE(game.Started());
    GameSession& s = game.Session();
    bool touched = false;
    game.RunUntil(
        [&] {
            touched = touched ||
                      (!s.creatures.empty() && std::abs(s.creatures[0].posx - s.hero.posx) < 12);
            return false;
        },
        70);
    EXPECT_TRUE(s.invulnerable);
    EXPECT_TRUE(touched);
    EXPECT_FALSE(s.hero.dead);
    game.Frame();
    ASSERT_EQ(s.globalLevelNumber, 1);
    EXPECT_FALSE(s.invulnerable);
    game.RunUntil([&] { return s.hero.dead; }, 80);
    EXPECT_TRUE(s.hero.dead);
}

TEST(RulesPlay, TheMouseSteersTheHeroAndDigs) {
    // The hero stands on a ledge; the pointer is put on the floor far to the right and the
    // left button held: he runs right, off the ledge, and the button is let go while he
    // falls, so he stays where he lands. Holding the right button then digs toward the
    // pointer.
    LevelRecord level = ScreenFloorLevel(3);
    level.SetTerrain(3, 11, 0);
    level.SetTerrain(3, 3, CellCode::HeroStart);
    for (int c = 1; c <= 6; ++c) {
        level.SetTerrain(c, 4, CellCode::Concrete);
    }
    constexpr long kRelease = 44;
    LiveGame game({level},
                  "frame 20: mouse move -1000 -1000\n"
                  "frame 21: mouse move 370 230\n"  // the cell (18, 11)
                  "frame 22: mouse down left\n"
                  "frame " +
                      std::to_string(kRelease) +
                      ": mouse up left\n"
                      "frame 75: mouse down right\nframe 77: mouse up right\n");
    ASSERT_TRUE(game.Started());
    GameSession& s = game.Session();
    game.RunUntil([&] { return false; }, kRelease);
    ASSERT_GT(s.hero.posx, 3 * 40 + 20) << "the hero did not follow the pointer";
    ASSERT_FALSE(s.hero.OnGround) << "the test lets go of the button while the hero falls";
    game.RunUntil([&] { return false; }, 30);
    EXPECT_TRUE(s.hero.OnGround);
    EXPECT_EQ(s.hero.posy_ground, 12 * 40);
    EXPECT_EQ(s.hero.column, 7);
    game.RunUntil([&] { return s.grid.FindHole(8, 12) != nullptr; }, 10);
    EXPECT_NE(s.grid.FindHole(8, 12), nullptr);
    EXPECT_EQ(s.hero.column, 7);
}

TEST(RulesPlay, TheGravesLandingShakesThePicture) {
    // The hero digs a hole, steps into it and waits there until it grows shut over him;
    // when his grave lands the whole level shakes, the floor far from the hole included.
    LevelRecord level = ScreenFloorLevel(10);
    level.SetTerrain(9, 13, CellCode::Concrete);
    LiveGame game({level},
                  "frame 25: down Z\nframe 27: up Z\n"
                  "frame 40: down Left\nframe 44: up Left\n");
    ASSERT_TRUE(game.Started());
    GameSession& s = game.Session();
    game.RunUntil([&] { return !s.graves.empty(); }, 200);
    ASSERT_FALSE(s.graves.empty()) << "the hero was not crushed";
    // The floor's bricks from column 13 to the right edge.
    auto floor = [&] {
        std::vector<uint32_t> all = game.Pixels(), part;
        for (int y = 480; y < 520; ++y) {
            part.insert(part.end(), all.begin() + y * 800 + 520, all.begin() + y * 800 + 800);
        }
        return part;
    };
    ASSERT_FALSE(s.graves[0].landed);
    std::vector<uint32_t> still = floor();
    game.RunUntil([&] { return s.graves[0].landed; }, 20);
    ASSERT_TRUE(s.graves[0].landed);
    int moved = 0;
    for (int i = 0; i < 5; ++i) {
        game.Frame();
        moved += floor() != still ? 1 : 0;
    }
    EXPECT_GE(moved, 3);
}

TEST(RulesPlay, TheMapKeysOpenAndCloseTheMapView) {
    // A level two screens wide: "Map" (M) and "AltMap" (K) open the map view, which holds
    // the world, and a key closes it again.
    LevelRecord level;
    for (int c = 0; c < kLevelColumns; ++c) {
        level.SetTerrain(c, 12, CellCode::Brick);
    }
    level.SetTerrain(3, 11, CellCode::HeroStart);
    LiveGame game({level},
                  "frame 25: down M\nframe 26: up M\n"
                  "frame 35: down M\nframe 36: up M\n"
                  "frame 50: down K\nframe 51: up K\n"
                  "frame 60: down Space\nframe 61: up Space\n");
    ASSERT_TRUE(game.Started());
    GameContext& ctx = game.App().Context();
    game.RunUntil([&] { return false; }, 30);
    EXPECT_EQ(ctx.FreezeGame, 1);
    game.RunUntil([&] { return false; }, 15);
    EXPECT_EQ(ctx.FreezeGame, 0);
    game.RunUntil([&] { return false; }, 8);
    EXPECT_EQ(ctx.FreezeGame, 1);
    game.RunUntil([&] { return false; }, 20);
    EXPECT_EQ(ctx.FreezeGame, 0);
    std::string log = game.Log();
    EXPECT_EQ(test::LogLines(log, "Map view opened").size(), 2u) << log;
    EXPECT_EQ(test::LogLines(log, "Map view closed").size(), 2u) << log;
}

}  // namespace
}  // namespace gemrake
