#include "world/monster.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "support/test_support.h"
#include "world/game_session.h"
#include "world_fixture.h"

namespace gemrake {
namespace {

// A creature kind with round numbers: 20 px tall, 1 px per tick, 64 x 64 frames.
MonsterKindData TestKind() {
    MonsterKindData kind;
    MonsterParams& p = kind.params;
    p.height = 20;
    p.collideWidth = 24;
    p.collideHeight = 34;
    p.vxRunGround = 1.0;
    p.vyClimbUp = 1.0;
    p.vyClimbDown = 1.0;
    p.vyStartFall = 1.0;
    p.vyFall = 0.12;
    p.vyMaxFall = 5.0;
    p.jumpSpeed = 1.3;
    p.jumpFrame = 4.0;
    for (int i = 0; i < kMonsterAnimCount; ++i) {
        Animation& a = kind.animations[size_t(i)];
        a.NumFrames = 7;
        a.FramesInLine = 4;
        a.FrameWidth = 64;
        a.FrameHeight = 64;
        a.AnimSpeed = 0.25;
    }
    kind.animations[size_t(MonsterAnim::Appear)].NumFrames = 3;
    kind.animations[size_t(MonsterAnim::Teleport)].NumFrames = 15;
    kind.animations[size_t(MonsterAnim::Teleport)].AnimSpeed = 0.5;
    return kind;
}

// One character per cell, row 0 first: '.' empty, '#' brick, '@' concrete, 'H' ladder,
// '-' hand bar, '?' false brick, 'I' / 'O' teleport entrance / exit of channel 0. For
// the route tests 'm' marks the monster, 't' the target and 'B' both; for levels 'P' is
// the hero, 'M' / 'N' monsters of group 0 / 1, 'R' a respawn point of group 0, 'K' / 'k'
// a Stoneman facing right / left, 'G' / 'g' a Stoneman2.
uint16_t CodeOf(char ch) {
    switch (ch) {
        case '#':
            return CellCode::Brick;
        case '@':
            return CellCode::Concrete;
        case 'H':
            return CellCode::Ladder;
        case '-':
            return CellCode::HandBar;
        case '?':
            return CellCode::FalseBrick;
        case 'I':
            return CellCode::TeleportIn;
        case 'O':
            return CellCode::TeleportOut;
        case 'P':
            return CellCode::HeroStart;
        case 'M':
            return CellCode::Monster;
        case 'N':
            return CellCode::Monster + 1;
        case 'R':
            return CellCode::RespawnPoint;
        case 'K':
            return CellCode::StonemanRight;
        case 'k':
            return CellCode::Stoneman;
        case 'G':
            return CellCode::Stoneman2Right;
        case 'g':
            return CellCode::Stoneman2;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------
// The route search on small grids

struct RouteWorld {
    explicit RouteWorld(const std::vector<std::string>& map) {
        ctx.LogicStep = 1.0;
        int mc = 0, mr = 0;
        for (int r = 0; r < int(map.size()); ++r) {
            for (int c = 0; c < int(map[size_t(r)].size()); ++c) {
                char ch = map[size_t(r)][size_t(c)];
                grid.SetCell(c, r, CodeOf(ch));
                grid.SetPathCell(c, r, CodeOf(ch));
                if (ch == 'm' || ch == 'B') {
                    mc = c;
                    mr = r;
                }
                if (ch == 't' || ch == 'B') {
                    target.column = c;
                    target.row = r;
                    target.x = c * 40 + 20;
                    target.y = r * 40 + 20;
                }
            }
        }
        monster = Monster::Regular(mc, mr, 0, 1, kind, ctx.random);
        monster.appearing = false;
    }

    GameContext ctx;
    LevelGrid grid{ctx};
    ChaseTarget target;
    SilentSounds sounds;
    RouteScratch scratch;
    int score = 0;
    MonsterEnv env{grid, target, sounds, scratch, score};
    MonsterKindData kind = TestKind();
    Monster monster;
};

struct RouteCase {
    const char* name;
    std::vector<std::string> map;
    int direction;
    int chosenColumn;  // -1: not checked
    int chosenRow;
};

TEST(MonsterRouteTest, ThinkChoosesTheWayOfTheCase) {
    const RouteCase cases[] = {
        {"level with the target and a clear floor: straight toward it",
         {"..........", ".m....t...", "##########"},
         1,
         -1,
         -1},
        {"standing at the target's x: stands",
         {"..........", "...B......", "##########"},
         -1,
         -1,
         -1},
        {"a wall between: no straight walk and no other way",
         {"@........@", "@m.#..t..@", "@@@@@@@@@@"},
         -1,
         -1,
         -1},
        {"a false brick is a wall to the monsters",
         {"@........@", "@m.?..t..@", "@@@@@@@@@@"},
         -1,
         -1,
         -1},
        {"a gap between: the drop is searched (mode 2 lands deepest row first)",
         {"..........", ".m..t.....", "##.#######", "..........", "##########"},
         1,
         2,
         3},
        {"equal ladders left and right: the right one (found later) wins",
         {"..........", "...t......", "..........", "..H...H...", "..H...H...", "..H.m.H...",
          "##########"},
         1,
         6,
         2},
        {"a ladder below its feet reaching the target's row: down its own column",
         {"........", "..m.....", "##H#####", "..H.....", "..H.t...", "########"},
         3,
         2,
         4},
        {"drops only below the target: the shallowest drop",
         {"..............", "...m..........", "..######......", "t.............", "..............",
          "..............", "..............", "#####.........", "..............", "##############"},
         0,
         1,
         6},
        {"the target above and a ladder up beside: the ladder",
         {"..........", "...t......", "..........", ".....H....", ".....H....", "..m..H....",
          "##########"},
         1,
         5,
         2},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        RouteWorld w(c.map);
        w.monster.Think(w.env);
        EXPECT_EQ(w.monster.direction, c.direction);
        if (c.chosenColumn >= 0) {
            EXPECT_EQ(w.monster.chosenColumn, c.chosenColumn);
            EXPECT_EQ(w.monster.chosenRow, c.chosenRow);
        }
    }
}

TEST(MonsterRouteTest, WalksStraightToTheTargetAndStopsOnItsX) {
    RouteWorld w({"..........", ".m.....t..", "##########"});
    for (int i = 0; i < 400; ++i) {
        w.monster.Update(w.env);
        w.monster.Advance(1.0);
    }
    EXPECT_EQ(w.monster.direction, -1);
    EXPECT_NEAR(w.monster.posx, w.target.x, 1.0);
}

TEST(MonsterRouteTest, FindWayDownInModeOneCollectsNoDropBelowTheTargetRow) {
    // The only drop lands far below the target: mode 1 gives up, mode 2 takes it.
    RouteWorld w({"........", "..m.....", "###.####", "........", "......t.", "........",
                  "........", "########"});
    EXPECT_FALSE(w.monster.FindWayDown(w.env, 1));
    EXPECT_EQ(w.monster.direction, -1);
    EXPECT_TRUE(w.monster.FindWayDown(w.env, 2));
    EXPECT_EQ(w.monster.direction, 1);
    EXPECT_EQ(w.monster.chosenRow, 6);
}

// A monster trapped in a hole plans from the row above it; it climbs out only when that
// plan goes sideways.
TEST(MonsterRouteTest, ATrappedMonsterClimbsOutOnlyWhenItPlansSideways) {
    RouteWorld w({"..........", "..........", ".....H....", ".....H....", ".....H....",
                  ".....H...t", "##########"});
    // The hole under the ladder's foot; the path copy never shows holes.
    w.grid.SetCell(5, 6, CellCode::HoleOpen);
    w.grid.DigCell(5, 6, 100, 5000, false, false);
    w.grid.SetCell(5, 6, CellCode::HoleOpen);
    Monster& m = w.monster;
    m = Monster::Regular(5, 6, 0, 1, w.kind, w.ctx.random);
    m.appearing = false;
    m.trapped = true;
    m.trapTimer = 0.5;
    // The target up the ladder: the plan is "up", again and again.
    w.target.column = 5;
    w.target.row = 1;
    w.target.x = 220;
    w.target.y = 60;
    for (int i = 0; i < 200; ++i) {
        m.Update(w.env);
        m.Advance(1.0);
        ASSERT_FALSE(m.climbingOut) << i;
    }
    EXPECT_EQ(m.direction, 2);
    EXPECT_TRUE(m.trapped);
    EXPECT_EQ(m.trapTimer, 0);
    // The target on the surface to the right: out it climbs, to the right.
    w.target.column = 9;
    w.target.row = 5;
    w.target.x = 9 * 40 + 20;
    w.target.y = 5 * 40 + 20;
    bool climbed = false;
    for (int i = 0; i < 300 && m.trapped; ++i) {
        m.Update(w.env);
        m.Advance(1.0);
        climbed = climbed || m.climbingOut;
    }
    EXPECT_TRUE(climbed);
    EXPECT_FALSE(m.trapped);
    EXPECT_EQ(m.posy_ground, 240);  // on the surface
    // 35 degrees from the vertical: 28 px to the right of the hole's centre.
    EXPECT_NEAR(m.posx, 220 + 28, 1.5);
}

TEST(MonsterRouteTest, ClimbingOutMovesTheContactRectangleOnceTheJumpIsUnderWay) {
    RouteWorld w({"..........", "..........", "..........", "..........", "..........",
                  ".........t", "##########"});
    w.grid.DigCell(5, 6, 100, 5000, false, false);
    Monster& m = w.monster;
    m = Monster::Regular(5, 6, 0, 1, w.kind, w.ctx.random);
    m.appearing = false;
    m.trapped = true;
    m.trapTimer = 0;
    m.direction = 1;
    Rect inHole = {208, 246, 232, 280};
    m.Update(w.env);
    ASSERT_TRUE(m.climbingOut);
    EXPECT_EQ(m.collideRect, inHole);
    while (m.JumpCopy(0).Frame < 2) {  // NumFrames 7: a third is frame 2
        m.Advance(1.0);
        m.Update(w.env);
    }
    EXPECT_EQ(m.collideRect, (Rect{248, 206, 272, 240}));
}

// ---------------------------------------------------------------------------------------
// Stone creatures

TEST(StoneCreatureTest, PacesBetweenTheFloorsEdgesAndTurnsAtWalls) {
    RouteWorld w({"..........", "@..K....@.", "@######...", "@@@@@@@@@@"});
    MonsterKindData kind = TestKind();
    Monster s = Monster::Stone(3, 1, CellCode::StonemanRight, kStoneman, 1, kind, w.ctx.random);
    EXPECT_EQ(s.direction, 1);
    EXPECT_EQ(s.turnTime, 0);
    double minX = s.posx, maxX = s.posx;
    int turns = 0;
    int lastDirection = s.direction;
    for (int i = 0; i < 1500; ++i) {
        s.Update(w.env);
        s.Advance(1.0);
        minX = std::min(minX, s.posx);
        maxX = std::max(maxX, s.posx);
        if (s.direction != lastDirection) {
            ++turns;
            lastDirection = s.direction;
        }
        ASSERT_EQ(s.posy_ground, 80);  // it never falls
    }
    // The floor ends at column 6 (the cell below column 7 is empty); the wall is column 0.
    EXPECT_EQ(maxX, 6 * 40 + 20);
    EXPECT_EQ(minX, 1 * 40 + 20);
    EXPECT_GE(turns, 4);
}

TEST(StoneCreatureTest, TheGhostTurnsToFaceTheTargetBehindIt) {
    RouteWorld w({"..........", "t.......g.", "##########"});
    MonsterKindData kind = TestKind();
    Monster ghost =
        Monster::Stone(8, 1, CellCode::Stoneman2Right, kStoneman2, 1, kind, w.ctx.random);
    EXPECT_GE(ghost.speedFactor, 0.7501);
    EXPECT_LE(ghost.speedFactor, 0.9);
    // Walking right, away from the target on its left: it turns at once.
    ghost.Update(w.env);
    EXPECT_EQ(ghost.direction, 0);
    // A knight does not look back.
    Monster knight =
        Monster::Stone(5, 1, CellCode::StonemanRight, kStoneman, 2, kind, w.ctx.random);
    knight.Update(w.env);
    EXPECT_EQ(knight.direction, 1);
}

TEST(StoneCreatureTest, DrawsTheTurnBetweenTheTwoFacings) {
    RouteWorld w({"..........", "@...K...@.", "##########"});
    MonsterKindData kind = TestKind();
    Monster s = Monster::Stone(4, 1, CellCode::StonemanRight, kStoneman, 1, kind, w.ctx.random);
    // Walk into the right wall, then the turn plays while it stands.
    bool sawTurning = false;
    for (int i = 0; i < 400; ++i) {
        double x = s.posx;
        s.Update(w.env);
        s.Advance(1.0);
        if (s.turning) {
            sawTurning = true;
            EXPECT_EQ(s.posx, x);  // standing while it turns
        }
    }
    EXPECT_TRUE(sawTurning);
}

// ---------------------------------------------------------------------------------------
// The session: monsters in play

LevelRecord MapLevel(const std::vector<std::string>& map) {
    LevelRecord level;
    for (int r = 0; r < int(map.size()); ++r) {
        for (int c = 0; c < int(map[size_t(r)].size()); ++c) {
            level.SetTerrain(c, r, CodeOf(map[size_t(r)][size_t(c)]));
        }
    }
    return level;
}

constexpr const char* kDeathSound = "data\\sounds\\game\\monstersmart_death.ogg";
constexpr const char* kAppearSound = "data\\sounds\\game\\monstersmart_appear.ogg";

class MonsterPlayTest : public test::SessionTest {
  protected:
    MonsterPlayTest() {
        dir.Write("Data/Config/Hero.ini",
                  "[HERODEATH]\nvy_fall=0.5\nvy_maxfall=9\n[RIP]\nvy_fall=0.5\nvy_maxfall=9\n");
        dir.Write("Data/Config/Monster_Death.ini", "[MONSTERDEATH]\nvy_fall=0.2\nvy_maxfall=9\n");
        session.SetHeroData(test::TestHeroParams(), test::TestHeroAnimations());
        MonsterKindData kind = TestKind();
        for (int k = kRegularMonster; k <= kStoneman2; ++k) {
            session.SetMonsterData(k, kind.params, kind.animations);
        }
    }

    // Plays `map` as level `level` of a pack of three; the hero is taken to have moved
    // already, so the monsters do not wait for it.
    void Enter(const LevelRecord& record, int level = 0) {
        ASSERT_NO_FATAL_FAILURE(SessionTest::Enter(record, level));
        session.hero.firstIdle = false;
    }

    Monster& First() { return session.creatures.front(); }
};

// A floor on row 10 (under a closed room), the hero on the left, a monster on the right.
std::vector<std::string> HallMap(const std::string& row9) {
    return {"@..................@", "@..................@",
            "@..................@", "@..................@",
            "@..................@", "@..................@",
            "@..................@", "@..................@",
            "@..................@", row9,
            "@##################@", "@@@@@@@@@@@@@@@@@@@@"};
}

TEST_F(MonsterPlayTest, LevelSetUpCreatesTheCreaturesAndClearsTheirCells) {
    Enter(MapLevel(HallMap("@.P....M...K..g..R.@")));
    ASSERT_EQ(session.creatures.size(), 3u);
    EXPECT_EQ(session.creatures[0].kind, kRegularMonster);
    EXPECT_TRUE(session.creatures[0].appearing);
    EXPECT_EQ(session.creatures[0].ID, 1);
    EXPECT_EQ(session.creatures[1].kind, kStoneman);
    EXPECT_EQ(session.creatures[1].direction, 1);
    EXPECT_EQ(session.creatures[2].kind, kStoneman2);
    EXPECT_EQ(session.creatures[2].direction, 0);
    EXPECT_EQ(session.creatures[2].ID, 3);
    EXPECT_EQ(session.respawnPoints[0].size(), 1u);
    EXPECT_EQ(session.grid.CellAt(7, 9), 0);
    EXPECT_EQ(session.grid.CellAt(17, 9), 0);
    Frame();
    EXPECT_EQ(session.grid.MonsterAt(7, 9), kOccupied);
    EXPECT_EQ(session.grid.StoneAt(11, 9), kOccupied);
}

TEST_F(MonsterPlayTest, MonstersWaitUntilTheHeroFirstMoves) {
    Enter(MapLevel(HallMap("@.P....M...........@")));
    session.hero.firstIdle = true;
    RunUntil([&] { return false; }, 200);
    EXPECT_EQ(First().posx, 7 * 40 + 20);
    EXPECT_TRUE(First().frozen);
    session.hero.firstIdle = false;
    RunUntil([&] { return false; }, 20);
    EXPECT_LT(First().posx, 7 * 40 + 20);
}

TEST_F(MonsterPlayTest, AMonsterChasesTheHeroAndKillsItOnContact) {
    Enter(MapLevel(HallMap("@.P.........M......@")));
    RunUntil([&] { return session.hero.dead; }, 1000);
    ASSERT_TRUE(session.hero.dead);
    EXPECT_EQ(session.lives, 4);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_death.ogg"), 1);
    // Only a touch kills: the monster stands right at the hero.
    EXPECT_NEAR(First().posx, session.hero.posx, 14);
}

TEST_F(MonsterPlayTest, TheInvulnerabilityCheatKeepsTheHeroAlive) {
    Enter(MapLevel(HallMap("@.P.........M......@")));
    session.invulnerable = true;
    RunUntil([&] { return false; }, 800);
    EXPECT_FALSE(session.hero.dead);
    EXPECT_TRUE(session.creatures[0].direction == -1);
    EXPECT_FALSE(session.CheckMonsterContact());
    session.invulnerable = false;
    EXPECT_TRUE(session.CheckMonsterContact());
}

// The monster walks left over a hole dug in its way: it falls in (+5), and either climbs
// out when its 300 ticks are up or dies when the hole grows shut first (+15).
TEST_F(MonsterPlayTest, AMonsterFallsIntoADugHoleAndClimbsOutWhenItsTimeIsUp) {
    Enter(MapLevel(HallMap("@.P.........M......@")));
    session.grid.DigCell(8, 10, 100, 3000, false, false);
    RunUntil([&] { return First().trapped; }, 1000);
    ASSERT_TRUE(First().trapped);
    EXPECT_EQ(session.score, 5);
    EXPECT_EQ(First().column, 8);
    RunUntil([&] { return First().OnGround; }, 100);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\monstersmart_landing.ogg"), 1);
    EXPECT_EQ(effects.dust, 0);
    int ticks = RunUntil([&] { return !First().trapped; }, 1000);
    EXPECT_FALSE(First().trapped);
    EXPECT_GE(ticks, 300);
    EXPECT_LT(ticks, 360);
    EXPECT_EQ(First().posy_ground, 400);  // on the surface again
    EXPECT_EQ(First().column, 7);         // on the hero's side
    EXPECT_EQ(session.score, 5);
    EXPECT_FALSE(First().finished);
}

TEST_F(MonsterPlayTest, AMonsterDiesWhenTheHoleGrowsShutBeforeItClimbsOut) {
    Enter(MapLevel(HallMap("@.P.........M......@")));
    session.grid.DigCell(8, 10, 100, 150, false, false);
    RunUntil([&] { return First().trapped; }, 1000);
    ASSERT_TRUE(First().trapped);
    RunUntil([&] { return First().finished; }, 400);
    ASSERT_TRUE(First().finished);
    EXPECT_EQ(sounds.Count(kDeathSound), 1);
    EXPECT_EQ(session.score, 5);
    // It fades for 20 ticks and then leaves the list: 15 more points.
    RunUntil([&] { return session.creatures.empty(); }, 100);
    EXPECT_TRUE(session.creatures.empty());
    EXPECT_EQ(session.score, 20);
    // Group 0 has no respawn point on this level: a spare point on a free cell brings it
    // back after 150 ticks.
    ASSERT_EQ(session.spareRespawnPoints.size(), 1u);
    RunUntil([&] { return !session.creatures.empty(); }, 200);
    ASSERT_EQ(session.creatures.size(), 1u);
    EXPECT_TRUE(First().appearing);
    EXPECT_EQ(First().ID, 2);
    EXPECT_EQ(sounds.Count(kAppearSound), 1);
    EXPECT_TRUE(session.spareRespawnPoints.empty());
}

TEST_F(MonsterPlayTest, TheHeroStandingOnATrappedMonstersHeadPausesItsTimer) {
    Enter(MapLevel(HallMap("@.P.........M......@")));
    session.grid.DigCell(8, 10, 100, 5000, false, false);
    RunUntil([&] { return First().trapped && First().OnGround; }, 1000);
    ASSERT_TRUE(First().trapped);
    // The hero walks across the monster's head: a monster in a hole is a floor.
    session.hero.Place(8 * 40 + 20, 400);
    Frame();
    double timer = First().trapTimer;
    RunUntil([&] { return false; }, 600);
    EXPECT_EQ(First().trapTimer, timer);
    EXPECT_TRUE(First().trapped);
    EXPECT_FALSE(session.hero.dead);
    EXPECT_EQ(session.hero.posy_ground, 400);
    // Once the hero steps off, the time runs again.
    session.hero.Place(2 * 40 + 20, 400);
    Frame();
    EXPECT_LT(First().trapTimer, timer);
}

TEST_F(MonsterPlayTest, AStoneCreatureClosesTheHolesUnderItsFeet) {
    Enter(MapLevel(HallMap("@.P.....K..........@")));
    // A hole that opens under a knight's feet (a slow dig here, still opening) grows shut
    // at once.
    RunUntil([&] { return First().column == 11; }, 300);
    ASSERT_EQ(First().direction, 1);
    session.grid.DigCell(11, 10, 0.2, 470, true, false);
    session.grid.FindHole(11, 10)->depth = 20;  // half open
    Frame();
    ASSERT_EQ(session.grid.CellAt(11, 10), CellCode::HoleClosing);
    const HoleRecord* hole = session.grid.FindHole(11, 10);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->openTime, 0);
    EXPECT_EQ(hole->delay, 0);
    EXPECT_LT(hole->depth, 20);  // closing already
    RunUntil([&] { return session.grid.holes.empty(); }, 400);
    EXPECT_EQ(session.grid.CellAt(11, 10), CellCode::Brick);
    // A hole dug under it that has not started to open is gone in the same step.
    RunUntil([&] { return First().column == 9; }, 1500);
    ASSERT_EQ(First().column, 9);
    session.grid.DigCell(9, 10, 1.5, 470, true, false);
    Frame();
    EXPECT_TRUE(session.grid.holes.empty());
    EXPECT_EQ(session.grid.CellAt(9, 10), CellCode::Brick);
    // A fully open hole ahead of it is floor to it: it walks on over it and the hole grows
    // shut under its feet.
    const int ahead = First().column + (First().direction == 1 ? 2 : -2);
    session.grid.DigCell(ahead, 10, 100, 470, false, false);
    Frame();
    ASSERT_EQ(session.grid.FindHole(ahead, 10)->depth, 40);
    RunUntil([&] { return First().column == ahead; }, 150);
    ASSERT_EQ(First().column, ahead);
    EXPECT_EQ(session.grid.CellAt(ahead, 10), CellCode::HoleClosing);
}

TEST_F(MonsterPlayTest, AMonsterCarryingTheLastGemDropsItAboveAHole) {
    LevelRecord level = MapLevel(HallMap("@.P.........M......@"));
    level.SetPickup(9, 9, CellCode::Gem1 + 2);
    Enter(level);
    session.grid.DigCell(8, 10, 100, 3000, false, false);
    ASSERT_EQ(session.gems.size(), 1u);
    RunUntil([&] { return First().carriedGem != 0; }, 1000);
    ASSERT_EQ(First().carriedGem, CellCode::Gem1 + 2);
    EXPECT_EQ(session.grid.PickupAt(9, 9), 0);
    EXPECT_EQ(session.gemsRemaining, 1);  // carried, not collected
    RunUntil([&] { return First().trapped; }, 1000);
    ASSERT_TRUE(First().trapped);
    EXPECT_FALSE(First().carryingGem);
    EXPECT_EQ(First().carriedGem, 0);
    // The gem lies on the hole's edge, the same gem as before.
    EXPECT_EQ(session.grid.PickupAt(8, 9), CellCode::Gem1 + 2);
    const Gem& dropped = session.gems.back();
    EXPECT_FALSE(dropped.finished);
    EXPECT_EQ(dropped.column, 8);
    EXPECT_EQ(dropped.row, 9);
    EXPECT_EQ(dropped.index, 0);
    EXPECT_EQ(dropped.startColumn, 9);
    EXPECT_EQ(dropped.startRow, 9);
    EXPECT_EQ(session.gemsRemaining, 1);
}

TEST_F(MonsterPlayTest, AGemCarriedByAKilledMonsterCountsAsCollected) {
    LevelRecord level = MapLevel(HallMap("@.P..........M.....@"));
    level.SetPickup(12, 9, CellCode::Gem1);
    Enter(level, 2);
    RunUntil([&] { return First().carriedGem != 0; }, 1000);
    ASSERT_NE(First().carriedGem, 0);
    RunUntil([&] { return effects.stars > 0; }, 20);
    EXPECT_GT(effects.stars, 0);  // a carried gem sparkles
    int before = session.score;
    session.KillMonstersByBlast(First().column, First().row, [](int, int) {});
    EXPECT_EQ(session.score, before + 50);
    EXPECT_EQ(session.monsterDeaths.size(), 1u);
    Frame();
    // Removed in the next pass: 15 more, and the last gem's level bonus (third level).
    EXPECT_TRUE(session.creatures.empty());
    EXPECT_EQ(session.score, before + 50 + 15 + 200);
    EXPECT_EQ(session.gemsRemaining, 0);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\lastgem.ogg"), 1);
}

TEST_F(MonsterPlayTest, ABlastKillsBothFamiliesOnceAndFreesTheirTraps) {
    Enter(MapLevel(HallMap("@.P......M.K.....N.@")));
    RunUntil([&] { return !First().appearing; }, 200);
    session.creatures[0].caughtInTrap = true;
    std::vector<std::pair<int, int>> freed;
    auto free = [&](int c, int r) { freed.push_back({c, r}); };
    int before = session.score;
    // The diamond around (10, 9) reaches the monster at 9 and the knight at 11 (or
    // wherever they stand now within two cells), not the monster at 17.
    int knightColumn = session.creatures[1].column;
    ASSERT_LE(std::abs(knightColumn - 10), 2);
    session.KillMonstersByBlast(10, 9, free);
    EXPECT_EQ(session.score, before + 100);
    EXPECT_EQ(freed.size(), 1u);
    EXPECT_TRUE(session.creatures[0].finished);
    EXPECT_TRUE(session.creatures[1].finished);
    EXPECT_FALSE(session.creatures[2].finished);
    // The dead are not killed again by the same blast.
    session.KillMonstersByBlast(10, 9, free);
    EXPECT_EQ(session.score, before + 100);
    EXPECT_EQ(session.spareRespawnPoints.size(), 1u);  // only the regular monster comes back
    Frame();
    EXPECT_EQ(session.creatures.size(), 1u);
    EXPECT_EQ(session.score, before + 100 + 30);
    // The flying figures fall out of view and are gone.
    ASSERT_EQ(session.monsterDeaths.size(), 2u);
    EXPECT_LT(session.monsterDeaths[0].vy, 0);
    RunUntil([&] { return session.monsterDeaths.empty(); }, 1000);
    EXPECT_TRUE(session.monsterDeaths.empty());
}

TEST_F(MonsterPlayTest, ADeadMonsterComesBackAtOneOfItsGroupsPointsAfter150Ticks) {
    std::vector<std::string> map = HallMap("@.P......M.........@");
    map[6] = "@...R.........R....@";
    map[7] = "@##################@";
    Enter(MapLevel(map));
    ASSERT_EQ(session.respawnPoints[0].size(), 2u);
    RunUntil([&] { return !First().appearing; }, 200);
    session.KillMonstersByBlast(First().column, First().row, [](int, int) {});
    int pending = session.respawnPoints[0][0].pending + session.respawnPoints[0][1].pending;
    EXPECT_EQ(pending, 1);
    Frame();
    ASSERT_TRUE(session.creatures.empty());
    RunUntil([&] { return !session.creatures.empty(); }, 200);
    ASSERT_EQ(session.creatures.size(), 1u);
    EXPECT_TRUE(First().column == 4 || First().column == 14);
    EXPECT_EQ(First().row, 6);
    EXPECT_EQ(First().group, 0);
    EXPECT_EQ(sounds.Count(kAppearSound), 1);
}

TEST_F(MonsterPlayTest, TwoMonstersWalkingTowardEachOtherStopWithinACell) {
    // The hero stands between them: blocked 40 px apart, neither reaches it.
    Enter(MapLevel(HallMap("@.P.....M...N......@")));
    session.hero.Place(10 * 40 + 20, 400);
    RunUntil([&] { return false; }, 400);
    ASSERT_EQ(session.creatures.size(), 2u);
    double gap = session.creatures[1].posx - session.creatures[0].posx;
    EXPECT_LE(gap, 40);
    EXPECT_GE(gap, 38);
    EXPECT_FALSE(session.creatures[0].canMoveRight);
    EXPECT_FALSE(session.creatures[1].canMoveLeft);
    EXPECT_FALSE(session.hero.dead);
}

// A crowd on ladders and floors, played twice: once with the blocking check over every
// pair after every update, once with the check the pass uses. They must play alike.
TEST(MonsterBlockingTest, TheShortCheckPlaysLikeTheFullOne) {
    std::vector<std::string> map = {
        "@......................................@", "@.M.N.M.N......M...N...M..N...M..N.M...@",
        "@##H#####H######-----######H#####H#####@", "@..H.....H..............M..H.....H.....@",
        "@..H.M.N.H...M..N....M.....H..N..H..M..@", "@####H######H#####H#####H#####H########@",
        "@....H......H.....H.....H.....H....M...@", "@.M..H..N...H..P..H..M..H..N..H....N...@",
        "@######################################@", "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"};
    LevelRecord level = MapLevel(map);
    struct Run {
        explicit Run(const LevelRecord& level, bool exhaustive)
            : install(dir.Path()), session(ctx, packs, install, sounds) {
            dir.Write("Data/Config/Hero.ini", "[HERODEATH]\nvy_fall=0.5\n");
            std::array<Animation, kHeroAnimCount> anims{};
            for (Animation& a : anims) {
                a.NumFrames = 7;
                a.AnimSpeed = 0.5;
            }
            session.SetHeroData(test::TestHeroParams(), anims);
            MonsterKindData kind = TestKind();
            session.SetMonsterData(kRegularMonster, kind.params, kind.animations);
            session.SetExhaustiveBlocking(exhaustive);
            LevelPack pack;
            pack.levels = {level};
            packs.Packs().push_back(pack);
            session.StartLevel(true);
            session.Load(99);
            session.hero.firstIdle = false;
            session.invulnerable = true;
        }
        test::TempDir dir;
        GameContext ctx;
        LevelPackList packs;
        InstallFolder install;
        SilentSounds sounds;
        GameSession session;
    };
    Run full(level, true);
    Run quick(level, false);
    ASSERT_GE(full.session.creatures.size(), 25u);
    int blockedSteps = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        for (Run* r : {&full, &quick}) {
            r->ctx.GameStep = 1.0 + (frame % 3) * 0.75;
            r->session.Update();
        }
        ASSERT_EQ(full.session.creatures.size(), quick.session.creatures.size());
        for (size_t i = 0; i < full.session.creatures.size(); ++i) {
            const Monster& a = full.session.creatures[i];
            const Monster& b = quick.session.creatures[i];
            ASSERT_EQ(a.posx, b.posx) << "frame " << frame << " monster " << i;
            ASSERT_EQ(a.posy_ground, b.posy_ground) << "frame " << frame << " monster " << i;
            ASSERT_EQ(a.canMoveLeft, b.canMoveLeft);
            ASSERT_EQ(a.canMoveRight, b.canMoveRight);
            ASSERT_EQ(a.canMoveUp, b.canMoveUp);
            ASSERT_EQ(a.canMoveDown, b.canMoveDown);
            blockedSteps += !a.canMoveLeft || !a.canMoveRight || !a.canMoveUp || !a.canMoveDown;
        }
    }
    EXPECT_GT(blockedSteps, 100);  // the crowd did block itself
}

TEST_F(MonsterPlayTest, ATeleportEntranceLeadsToTheLastFreeExitOfItsChannel) {
    // Exits of channel 0 at (5, 3) and (15, 3); the monster walks onto the entrance.
    std::vector<std::string> map = HallMap("@.P..I.....M.......@");
    map[3] = "@....O.........O...@";
    map[4] = "@##################@";
    Enter(MapLevel(map));
    RunUntil([&] { return First().teleporting; }, 1000);
    ASSERT_TRUE(First().teleporting);
    EXPECT_EQ(First().column, 5);
    RunUntil([&] { return First().row != 9; }, 200);
    EXPECT_EQ(First().column, 15);
    EXPECT_EQ(First().row, 3);
    // The exit's side ends the vanishing; the animation then plays back to frame 0.
    RunUntil([&] { return !First().teleporting; }, 200);
    EXPECT_FALSE(First().teleporting);
    EXPECT_EQ(First().row, 3);
}

TEST_F(MonsterPlayTest, LandingsRaiseDustOnlyOutsideHoles) {
    std::vector<std::string> map = HallMap("@.P.................@");
    map[5] = "@.........M........@";
    Enter(MapLevel(map));
    RunUntil([&] { return effects.dust > 0; }, 300);
    EXPECT_EQ(effects.dust, 1);
    EXPECT_EQ(First().posy_ground, 400);
}

TEST_F(MonsterPlayTest, TheDebugKeysSelectOneMonsterAtATime) {
    Enter(MapLevel(HallMap("@.P.......M.M.M....@")));
    session.StepDebugMonster(1);
    session.StepDebugMonster(1);
    session.StepDebugMonster(1);  // not above the last
    EXPECT_FALSE(session.creatures[0].DebugOverlay);
    EXPECT_FALSE(session.creatures[1].DebugOverlay);
    EXPECT_TRUE(session.creatures[2].DebugOverlay);
    session.StepDebugMonster(-1);
    EXPECT_TRUE(session.creatures[1].DebugOverlay);
    EXPECT_FALSE(session.creatures[2].DebugOverlay);
    std::array<std::string, 8> lines = session.creatures[1].DebugReadout();
    EXPECT_EQ(lines[0].rfind("posx: ", 0), 0u);
    EXPECT_EQ(lines[7], "ID: 2");
    session.creatures.clear();
    session.StepDebugMonster(-1);  // nothing to select
}

TEST_F(MonsterPlayTest, ASavedGameGetsTheCarriedGemsBackAtTheirStartCells) {
    LevelRecord level = MapLevel(HallMap("@.P..........M.....@"));
    level.SetPickup(12, 9, CellCode::Gem1 + 4);
    Enter(level);
    RunUntil([&] { return First().carriedGem != 0; }, 1000);
    ASSERT_NE(First().carriedGem, 0);
    InProgressRecord record;
    session.SaveInProgress(record);
    EXPECT_EQ(First().carriedGem, 0);
    EXPECT_EQ(session.grid.PickupAt(12, 9), CellCode::Gem1 + 4);
    bool listed = false;
    for (const InProgressRecord::Item& item : record.items) {
        listed = listed || (item.code == CellCode::Gem1 + 4 && item.column == 12 && item.row == 9);
    }
    EXPECT_TRUE(listed);
}

TEST(MonsterConfigTest, MissingKeysReadTheirDefaults) {
    test::TempDir dir;
    auto ini =
        dir.Write("Monster_Troll.ini", "[TROLL]\nHeight=20\nvx_run_ground=1.25\njump_frame=4\n");
    MonsterParams p = MonsterParams::Read(ini, "TROLL");
    EXPECT_EQ(p.height, 20);
    EXPECT_EQ(p.collideWidth, 3);
    EXPECT_EQ(p.collideHeight, 3);
    EXPECT_EQ(p.vxRunGround, 1.25);
    EXPECT_EQ(p.vyClimbUp, 0.1);
    EXPECT_EQ(p.jumpFrame, 4.0);
    MonsterKindFiles cyclops = MonsterFilesFor(kRegularMonster, 1);
    EXPECT_STREQ(cyclops.section, "CYCLOP");
    EXPECT_STREQ(MonsterFilesFor(kStoneman2, 0).section, "Stoneman2");
}

}  // namespace
}  // namespace gemrake
