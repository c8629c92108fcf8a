#include "world/items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/devices.h"
#include "world/game_session.h"
#include "world_fixture.h"

namespace gemrake {
namespace {

constexpr const char* kUseTrap = "data\\sounds\\game\\use_trap.ogg";
constexpr const char* kTrapMonster = "data\\sounds\\game\\trap_catch_monster.ogg";
constexpr const char* kTrapHero = "data\\sounds\\game\\trap_catch_hero.ogg";
constexpr const char* kLastGem = "data\\sounds\\game\\lastgem.ogg";
constexpr const char* kGetItem = "data\\sounds\\game\\get_item.ogg";
constexpr const char* kExitOpen = "data\\sounds\\game\\exit_open.ogg";
constexpr const char* kBombExplode = "data\\sounds\\game\\bomb_explode.ogg";
constexpr const char* kDecoyStand = "data\\sounds\\game\\fakehero_stand.ogg";
constexpr const char* kDecoyGone = "data\\sounds\\game\\fakehero_disappear.ogg";
constexpr const char* kHammer = "data\\sounds\\game\\use_hammer.ogg";
constexpr const char* kTeleportIn = "data\\sounds\\game\\teleport_in.ogg";
constexpr const char* kTeleportOut = "data\\sounds\\game\\teleport_out.ogg";

// A hero 20 px tall on a 20 x 36 contact box, running 2 px a tick, who can use the hammer.
HeroParams TestParams() {
    HeroParams p = test::TestHeroParams();
    p.height = 20;
    p.collideHeight = 36;
    p.vxRunGround = 2.0;
    p.vyHammer = 2.0;
    return p;
}

Animation Anim(int lastFrame, double speed) {
    Animation a;
    a.NumFrames = lastFrame;
    a.FramesInLine = 4;
    a.FrameWidth = 32;
    a.FrameHeight = 32;
    a.AnimSpeed = speed;
    return a;
}

using test::FloorLevel;

Point Cell(int column, int row) {
    return {column, row};
}

class ItemsTest : public test::SessionTest {
  protected:
    ItemsTest() {
        dir.Write("Data/Config/Hero.ini", "[HERODEATH]\nvy_fall=0.5\nvy_maxfall=9\n");
        dir.Write("Data/Config/Item.ini",
                  "[ITEM]\nCollideRect_Width=24\nCollideRect_Height=40\nKey_Height=32\n"
                  "FakeHero_Height=32\nTrap_Height=32\nBomb_Height=32\nHammer_Height=32\n");
        dir.Write("Data/Config/FakeHero.ini", "[FAKEHERO]\nHeight=32\nLife=100\n");
        dir.Write("Data/Config/Trap.ini", "[Trap]\nHeight=32\nAppearDelay=20\n");
        dir.Write("Data/Config/Bomb.ini", "[Bomb]\nExplodeDelay=30\n");
        std::array<Animation, kHeroAnimCount> anims{};
        for (Animation& a : anims) {
            a = Anim(7, 0.5);
        }
        anims[size_t(HeroAnim::Teleport)] = Anim(15, 1.0);
        session.SetHeroData(TestParams(), anims);
    }

    // Enters the level and waits until the hero has appeared.
    void Enter(const LevelRecord& record, int level = 0) {
        ASSERT_NO_FATAL_FAILURE(SessionTest::Enter(record, level));
        RunUntil([&] { return !session.hero.appearing; }, 200);
        ASSERT_FALSE(session.hero.appearing);
    }

    void PutHero(int column, int row, double dx = 0) {
        session.hero.Place(column * 40 + 20 + dx, row * 40 + 40);
    }

    // Uses `item` where the hero stands.
    void Use(int item) {
        session.carriedItem = item;
        session.hero.useItemRequested = true;
        Frame();
    }

    // A regular monster that has appeared and stands in the cell, `dx` from its centre.
    Monster& AddMonster(int column, int row, double dx = 0) {
        Monster m = Monster::Regular(column, row, 0, int(session.creatures.size()) + 1,
                                     session.MonsterKind(1), session.Context().random);
        m.appearing = false;
        m.posx += dx;
        session.creatures.push_back(m);
        return session.creatures.back();
    }
};

TEST_F(ItemsTest, ATrapCatchesEveryMonsterStandingInItsCellInOneSubStep) {
    Enter(FloorLevel());
    PutHero(5, 9);
    Use(CellCode::ItemTrap);
    ASSERT_EQ(session.traps.size(), 1u);
    EXPECT_EQ(session.carriedItem, 0);
    EXPECT_EQ(sounds.Count(kUseTrap), 1);
    const PlacedTrap& trap = session.traps[0];
    EXPECT_EQ(trap.column, 5);
    EXPECT_EQ(trap.row, 9);
    EXPECT_EQ(trap.posy, 9 * 40 + 40 - 32);
    PutHero(12, 9);
    int scoreBefore = session.score;

    // Three within 5 px of the centre column, one too far off it, one in the next cell:
    // only the first three are caught.
    AddMonster(5, 9, -4);
    AddMonster(5, 9, 0);
    AddMonster(5, 9, 4.9);
    AddMonster(5, 9, 5);
    AddMonster(6, 9);
    Frame();
    ASSERT_EQ(session.creatures.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(session.creatures[size_t(i)].caughtInTrap, i < 3) << i;
    }
    EXPECT_EQ(session.score - scoreBefore, 3 * 50);
    EXPECT_EQ(sounds.Count(kTrapMonster), 3);
    ASSERT_EQ(session.traps.size(), 1u);  // it holds its victims
    EXPECT_TRUE(session.traps[0].closed);
}

TEST_F(ItemsTest, TheHeroIsCaughtOnlyOnceTheTrapIsArmed) {
    Enter(FloorLevel());
    PutHero(5, 9);
    Use(CellCode::ItemTrap);
    // The trap unfolds at once here (no animation frames); the hero still stands in it,
    // safe for "AppearDelay" (20) ticks more.
    int safeFrames = RunUntil([&] { return session.hero.heldByTrap; }, 100);
    EXPECT_GE(safeFrames, 19);
    EXPECT_LE(safeFrames, 22);
    EXPECT_TRUE(session.hero.heldByTrap);
    EXPECT_EQ(session.lives, 4);
    EXPECT_EQ(sounds.Count(kTrapHero), 1);
    EXPECT_TRUE(session.traps[0].closed);
    // Held, the hero waits for the trap timer; then the level restarts.
    RunUntil([&] { return session.restartState == 2; }, 400);
    EXPECT_EQ(session.restartState, 2);
    EXPECT_FALSE(session.reloadPickups);
    EXPECT_EQ(session.lives, 4);
}

TEST_F(ItemsTest, AMonsterCaughtWithTheLastGemCountsItAsCollected) {
    LevelRecord level = FloorLevel();
    level.SetPickup(30, 9, CellCode::Gem1);
    Enter(level, 2);
    ASSERT_EQ(session.gemsRemaining, 1);
    // A monster carried the gem away; the level's gem object is gone with it.
    session.gems.clear();
    session.grid.SetPickup(30, 9, 0);
    Monster& m = AddMonster(7, 9);
    m.carryingGem = true;
    m.carriedGem = CellCode::Gem1;
    session.traps.push_back(PlacedTrap::Create(7, 9, session.Items()));
    int before = session.score;
    Frame();
    const Monster& caught = session.creatures[0];
    EXPECT_TRUE(caught.caughtInTrap);
    EXPECT_FALSE(caught.carryingGem);
    EXPECT_EQ(caught.carriedGem, 0);
    EXPECT_EQ(session.gemsRemaining, 0);
    EXPECT_TRUE(session.gemRefresh);
    EXPECT_EQ(sounds.Count(kLastGem), 1);
    EXPECT_EQ(session.score - before, 50 + 2 * 100);
    EXPECT_EQ(session.messages.ShownCount(), 0);  // no message for a gem a monster had
}

TEST_F(ItemsTest, ABombKillsInItsDiamondUntilItBlasts) {
    LevelRecord level = FloorLevel();
    // Bricks all around the bomb's cell (5, 9), one of them concrete.
    for (int c = 1; c <= 9; ++c) {
        for (int r = 6; r <= 12; ++r) {
            if (!(c == 5 && r == 9)) {
                level.SetTerrain(c, r, CellCode::Brick);
            }
        }
    }
    level.SetTerrain(5, 7, CellCode::Concrete);
    level.SetTerrain(2, 9, CellCode::Brick);
    level.SetTerrain(15, 9, CellCode::HeroStart);
    Enter(level);
    PutHero(5, 9);
    Use(CellCode::ItemBomb);
    ASSERT_EQ(session.bombs.size(), 1u);
    PutHero(12, 9);
    // The fuse burns 30 ticks; then the bomb explodes once.
    RunUntil([&] { return !effects.explosions.empty(); }, 100);
    ASSERT_EQ(effects.explosions.size(), 1u);
    EXPECT_EQ(sounds.Count(kBombExplode), 1);
    EXPECT_EQ(effects.explosions[0].first, 5 * 40 + 20);
    // The 13 cells of the diamond are deadly; the cells just outside are not.
    for (int dc = -3; dc <= 3; ++dc) {
        for (int dr = -3; dr <= 3; ++dr) {
            bool inside = std::abs(dc) + std::abs(dr) <= 2;
            EXPECT_EQ(session.InBombBlast(5 + dc, 9 + dr), inside) << dc << "," << dr;
        }
    }
    // The hero steps into the diamond: he dies at once.
    PutHero(5, 9);
    Frame();
    EXPECT_TRUE(session.hero.dead);
    EXPECT_EQ(session.lives, 4);
    // 12 ticks after the explosion the holes open, in the order of the blast; the
    // concrete is skipped, and so is the bomb's own empty cell.
    RunUntil([&] { return session.bombs.empty(); }, 20);
    EXPECT_TRUE(session.bombs.empty());
    std::vector<Point> holes;
    for (const HoleRecord& h : session.grid.holes) {
        holes.push_back(Cell(h.column, h.row));
    }
    const std::vector<Point> expected = {Cell(4, 8),  Cell(5, 8),  Cell(6, 8), Cell(3, 9),
                                         Cell(4, 9),  Cell(6, 9),  Cell(7, 9), Cell(4, 10),
                                         Cell(5, 10), Cell(6, 10), Cell(5, 11)};
    EXPECT_EQ(holes, expected);
    EXPECT_FALSE(session.InBombBlast(5, 9));
}

TEST_F(ItemsTest, ABombNextToTheHeroKillsHimOnlyInsideTheDiamond) {
    struct Case {
        int heroColumn;
        int heroRow;
        bool dies;
    };
    // A ladder of two cells at column 6 gives the hero somewhere to stand above row 9.
    const Case cases[] = {{5, 9, true},  {7, 9, true}, {3, 9, true}, {8, 9, false},
                          {2, 9, false}, {6, 8, true}, {6, 7, false}};
    LevelRecord level = FloorLevel();
    level.SetTerrain(6, 9, CellCode::Ladder);
    level.SetTerrain(6, 8, CellCode::Ladder);
    Enter(level);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heroColumn << "," << c.heroRow);
        session.restartState = 0;
        session.StartLevel(false);
        RunUntil([&] { return !session.hero.appearing; }, 200);
        session.bombs.push_back(Bomb::Create(5, 9, session.Items()));
        PutHero(c.heroColumn, c.heroRow);
        RunUntil([&] { return session.bombs.empty() || session.hero.dead; }, 100);
        EXPECT_EQ(session.hero.dead, c.dies);
    }
}

TEST_F(ItemsTest, ABombKillsTheMonstersInItsDiamondAndTheTrapHoldingOne) {
    Enter(FloorLevel());
    PutHero(30, 9);  // far off; the hero has not moved, so the monsters stand still
    session.bombs.push_back(Bomb::Create(5, 9, session.Items()));
    AddMonster(7, 9);  // two cells right: inside
    AddMonster(8, 9);  // three cells right: outside
    Monster& held = AddMonster(4, 9);
    held.caughtInTrap = true;
    PlacedTrap trap = PlacedTrap::Create(4, 9, session.Items());
    trap.appearing = false;
    trap.closed = true;
    session.traps.push_back(trap);
    session.creatures.push_back(Monster::Stone(5, 9, CellCode::StonemanRight, kStoneman, 9,
                                               session.MonsterKind(kStoneman), ctx.random));
    RunUntil([&] { return !effects.explosions.empty(); }, 100);
    ASSERT_EQ(effects.explosions.size(), 1u);
    int before = session.score;
    // The next monster pass kills them: 50 each at once and 15 more as they go.
    Frame();
    ASSERT_EQ(session.creatures.size(), 1u);
    EXPECT_EQ(session.creatures[0].column, 8);
    EXPECT_EQ(session.score - before, 3 * (50 + 15));
    ASSERT_EQ(session.monsterDeaths.size(), 3u);
    EXPECT_EQ(session.monsterDeaths[2].kind, kStoneman);
    for (const MonsterDeathPiece& piece : session.monsterDeaths) {
        EXPECT_LT(piece.vy, 0);  // flung upward
    }
    EXPECT_TRUE(session.traps.empty());
    // The regular ones come back; this level's group has no respawn points.
    EXPECT_EQ(session.spareRespawnPoints.size(), 2u);
}

TEST_F(ItemsTest, ACaughtMonsterPlaysTheTrapsCatchOverItself) {
    session.ItemData().trap[ItemGraphics::TrapCatch].animation = Anim(7, 0.25);
    Enter(FloorLevel());
    PutHero(30, 9);
    PlacedTrap trap = PlacedTrap::Create(5, 9, session.Items());
    trap.appearing = false;
    session.traps.push_back(trap);
    AddMonster(5, 9);
    Frame();
    const Monster& m = session.creatures[0];
    ASSERT_TRUE(m.caughtInTrap);
    EXPECT_EQ(m.TrapCatch().NumFrames, 7);
    EXPECT_LT(m.TrapCatch().Frame, 1.0);
    RunUntil([&] { return m.TrapCatch().Frame == 7; }, 100);
    EXPECT_EQ(m.TrapCatch().Frame, 7);  // played once, then it stays closed
    Frame();
    EXPECT_EQ(m.TrapCatch().Frame, 7);
}

TEST_F(ItemsTest, TheHammerBreaksConcreteOnlyAboveTheLowestRow) {
    LevelRecord level;
    level.SetTerrain(0, 0, CellCode::Brick);  // the playfield spans rows 0..20
    for (int c = 0; c < kLevelColumns; ++c) {
        level.SetTerrain(c, 20, CellCode::Brick);
    }
    for (int r = 10; r < 20; ++r) {
        level.SetTerrain(8, r, CellCode::Concrete);
    }
    level.SetTerrain(9, 10, CellCode::Brick);
    level.SetTerrain(2, 19, CellCode::HeroStart);
    Enter(level);
    ASSERT_EQ(session.Bounds().maxRow, 20);
    // Over a brick nothing happens and the hammer stays in hand.
    PutHero(9, 9);
    Use(CellCode::ItemHammer);
    EXPECT_EQ(session.carriedItem, CellCode::ItemHammer);
    EXPECT_FALSE(session.hero.hammerBlow);
    EXPECT_EQ(sounds.Count(kHammer), 0);
    // Over the concrete column the blow smashes down through it to the floor.
    PutHero(8, 9);
    Use(CellCode::ItemHammer);
    EXPECT_EQ(session.carriedItem, 0);
    EXPECT_TRUE(session.hero.hammerBlow);
    EXPECT_EQ(sounds.Count(kHammer), 1);
    RunUntil([&] { return !session.hero.hammerBlow; }, 2000);
    EXPECT_FALSE(session.hero.hammerBlow);
    // The blow stops on the brick of the lowest row; the last holes finish opening.
    EXPECT_EQ(session.hero.posy_ground, 20 * 40);
    RunUntil([&] { return session.grid.holes.empty(); }, 200);
    for (int r = 10; r < 20; ++r) {
        EXPECT_EQ(session.grid.CellAt(8, r), CellCode::ConcreteRuin) << r;
        EXPECT_EQ(session.grid.PathCellAt(8, r), 0) << r;
    }
    EXPECT_EQ(session.grid.CellAt(8, 20), CellCode::Brick);
}

TEST_F(ItemsTest, TheHammerOverConcreteOnTheLowestRowStaysInHand) {
    LevelRecord level;
    level.SetTerrain(0, 0, CellCode::Brick);
    for (int c = 0; c < kLevelColumns; ++c) {
        level.SetTerrain(c, 20, CellCode::Concrete);
    }
    level.SetTerrain(2, 19, CellCode::HeroStart);
    Enter(level);
    ASSERT_EQ(session.Bounds().maxRow, 20);
    Use(CellCode::ItemHammer);
    EXPECT_EQ(session.carriedItem, CellCode::ItemHammer);
    EXPECT_FALSE(session.hero.hammerBlow);
}

TEST_F(ItemsTest, AnItemInHandLeavesOtherItemsOnTheLevel) {
    LevelRecord level = FloorLevel();
    level.SetTerrain(6, 9, CellCode::ItemBomb);
    level.SetTerrain(8, 9, CellCode::ItemTrap);
    Enter(level);
    ASSERT_EQ(session.items.size(), 2u);
    EXPECT_EQ(session.grid.CellAt(6, 9), 0);
    PutHero(6, 9);
    Frame();
    EXPECT_EQ(session.carriedItem, CellCode::ItemBomb);
    EXPECT_EQ(sounds.Count(kGetItem), 1);
    PutHero(8, 9);
    Frame();
    EXPECT_EQ(session.carriedItem, CellCode::ItemBomb);
    EXPECT_EQ(sounds.Count(kGetItem), 1);
    EXPECT_FALSE(session.items.back().finished);
    // Once the bomb is used the trap can be taken (in the same step).
    Use(CellCode::ItemBomb);
    EXPECT_EQ(session.carriedItem, CellCode::ItemTrap);
    PutHero(30, 9);
    EXPECT_EQ(sounds.Count(kGetItem), 2);
    // Taken items fade out and leave the list.
    RunUntil([&] { return session.items.empty(); }, 100);
    EXPECT_TRUE(session.items.empty());
}

TEST_F(ItemsTest, TheKeyWaitsForTheLastGemAndThenOpensTheClosedExit) {
    LevelRecord level = FloorLevel();
    level.SetTerrain(10, 9, CellCode::ItemKey);
    level.SetTerrain(30, 9, CellCode::ExitClosed);
    level.SetPickup(20, 9, CellCode::Gem1);
    Enter(level);
    ASSERT_EQ(session.items.size(), 1u);
    ASSERT_EQ(session.exits.size(), 1u);
    // While a gem remains the key is unseen, not in the monsters' path and not taken.
    PutHero(10, 9);
    Frame();
    EXPECT_FALSE(session.items[0].visible);
    EXPECT_FALSE(session.items[0].finished);
    EXPECT_EQ(session.items[0].alpha, 0);
    EXPECT_EQ(session.grid.PathCellAt(10, 9), 0);
    EXPECT_EQ(sounds.Count(kGetItem), 0);
    // The last gem on a level with a closed exit asks for the key.
    PutHero(20, 9);
    Frame();
    ASSERT_EQ(session.messages.ShownCount(), 1);
    EXPECT_EQ(LastMessage(), "Key");
    EXPECT_TRUE(session.items[0].visible);
    EXPECT_EQ(session.grid.PathCellAt(10, 9), CellCode::ItemKey);
    EXPECT_FALSE(session.exits[0].unlocked);
    // Taking the key opens the exit; a held item does not stop it.
    session.carriedItem = CellCode::ItemTrap;
    PutHero(10, 9);
    Frame();
    EXPECT_EQ(session.carriedItem, CellCode::ItemTrap);
    EXPECT_EQ(sounds.Count(kGetItem), 1);
    EXPECT_EQ(sounds.Count(kExitOpen), 1);
    ASSERT_EQ(session.messages.ShownCount(), 2);
    EXPECT_EQ(LastMessage().substr(0, 4), "Exit");
    EXPECT_EQ(session.grid.PathCellAt(10, 9), 0);
    EXPECT_TRUE(session.exits[0].unlocked);
    RunUntil([&] { return session.exits[0].open; }, 100);
    EXPECT_EQ(session.grid.CellAt(30, 9), CellCode::ExitHidden);
}

TEST_F(ItemsTest, HiddenExitsAppearWithTheLastGem) {
    LevelRecord level = FloorLevel();
    level.SetTerrain(30, 9, CellCode::ExitHidden);
    level.SetTerrain(34, 9, CellCode::ExitHidden);
    level.SetPickup(20, 9, CellCode::Gem1);
    Enter(level);
    EXPECT_EQ(session.grid.CellAt(30, 9), 0);
    EXPECT_EQ(session.grid.PathCellAt(34, 9), 0);
    PutHero(20, 9);
    Frame();
    ASSERT_EQ(session.messages.ShownCount(), 1);
    EXPECT_EQ(LastMessage().substr(0, 4), "Exit");
    EXPECT_EQ(session.grid.CellAt(30, 9), CellCode::ExitHidden);
    EXPECT_EQ(session.grid.PathCellAt(34, 9), CellCode::ExitHidden);
    Frame();
    EXPECT_EQ(effects.exitWaves, 2);  // once per exit
}

TEST_F(ItemsTest, ADecoyLivesItsLifeAndIsChasedWhileItStands) {
    Enter(FloorLevel());
    session.ItemData().decoy[ItemGraphics::DecoyAppear].animation = Anim(3, 0.5);
    session.ItemData().decoy[ItemGraphics::DecoyDisappear].animation = Anim(3, 0.5);
    PutHero(5, 9);
    Use(CellCode::ItemFakeHero);
    ASSERT_EQ(session.decoys.size(), 1u);
    const Decoy& decoy = session.decoys[0];
    EXPECT_EQ(decoy.posy, 9 * 40 + 40 - 32);
    EXPECT_EQ(decoy.lifeTimer, 100);
    PutHero(12, 9);
    Frame();
    // The monsters head for the decoy, not the hero.
    EXPECT_TRUE(session.chaseTarget.decoyActive);
    EXPECT_EQ(session.chaseTarget.column, 5);
    EXPECT_EQ(session.chaseTarget.row, 9);
    EXPECT_EQ(session.chaseTarget.x, decoy.posx);
    // It appears (6 ticks), stands for its life, then vanishes.
    RunUntil([&] { return !session.decoys[0].appearing; }, 20);
    EXPECT_EQ(sounds.Count(kDecoyStand), 1);
    EXPECT_EQ(session.decoys[0].lifeTimer, 99);  // its life starts with the step it stands
    int standing = RunUntil([&] { return session.decoys[0].lifeTimer <= 0; }, 200);
    EXPECT_EQ(standing, 99);
    EXPECT_EQ(sounds.Count(kDecoyGone), 1);
    EXPECT_GE(sounds.Stops(kDecoyStand), 1);
    RunUntil([&] { return session.decoys.empty(); }, 20);
    EXPECT_TRUE(session.decoys.empty());
    EXPECT_EQ(sounds.Count(kDecoyGone), 1);
    Frame();
    EXPECT_FALSE(session.chaseTarget.decoyActive);
    EXPECT_EQ(session.chaseTarget.column, 12);
}

TEST_F(ItemsTest, WithTwoDecoysTheFirstIsChasedAndTheSoundStopsWithTheLast) {
    Enter(FloorLevel());
    PutHero(5, 9);
    Use(CellCode::ItemFakeHero);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    PutHero(9, 9);
    Use(CellCode::ItemFakeHero);
    PutHero(14, 9);
    Frame();
    ASSERT_EQ(session.decoys.size(), 2u);
    EXPECT_EQ(session.chaseTarget.column, 5);
    // The first one's life ends: the second still stands, so its sound goes on.
    RunUntil([&] { return session.decoys.size() == 1; }, 200);
    ASSERT_EQ(session.decoys.size(), 1u);
    EXPECT_EQ(sounds.Stops(kDecoyStand), 0);
    Frame();
    EXPECT_EQ(session.chaseTarget.column, 9);
    RunUntil([&] { return session.decoys.empty(); }, 200);
    EXPECT_GE(sounds.Stops(kDecoyStand), 1);
}

TEST_F(ItemsTest, AStoneCreatureEndsTheDecoyAtOnce) {
    Enter(FloorLevel());
    session.ItemData().decoy[ItemGraphics::DecoyDisappear].animation = Anim(3, 0.5);
    PutHero(5, 9);
    Use(CellCode::ItemFakeHero);
    PutHero(12, 9);
    Frame();
    ASSERT_FALSE(session.decoys[0].appearing);
    // A knight as wide and tall as a cell, standing where the decoy stands.
    static MonsterKindData knight;
    knight.params.collideWidth = 24;
    knight.params.collideHeight = 40;
    Monster stone =
        Monster::Stone(5, 9, CellCode::Stoneman, 2, 1, knight, session.Context().random);
    session.creatures.push_back(stone);
    Frame();
    EXPECT_LE(session.decoys[0].lifeTimer, 0);
    Frame();  // it starts vanishing in its next step
    EXPECT_EQ(sounds.Count(kDecoyGone), 1);
    RunUntil([&] { return session.decoys.empty(); }, 20);
    EXPECT_TRUE(session.decoys.empty());
}

TEST(CoverLinkTest, TheFirstMatchingEntryLinksTheCover) {
    LevelLayers layers;
    layers.coverLinks[3] = {7, 4, 20, 25};
    layers.coverLinks[5] = {7, 4, 1, 1};
    layers.coverLinks[9] = {8, 4, 30, 2};
    struct Case {
        int column;
        int row;
        int lureColumn;
        int lureRow;
    };
    const Case cases[] = {{7, 4, 20, 25}, {8, 4, 30, 2}, {9, 4, 0, 0}, {4, 7, 0, 0}};
    for (const Case& c : cases) {
        LureCell lure = FindLureCell(layers, c.column, c.row);
        EXPECT_EQ(lure.column, c.lureColumn) << c.column << "," << c.row;
        EXPECT_EQ(lure.row, c.lureRow) << c.column << "," << c.row;
    }
}

TEST_F(ItemsTest, AHeroStandingStillOnACoverHidesAndLuresTheMonsters) {
    LevelRecord level = FloorLevel();
    level.SetTerrain(6, 9, CellCode::Cover);
    level.SetTerrain(9, 9, CellCode::Cover);
    level.SetCoverLink(0, {6, 9, 30, 3});
    Enter(level);
    ASSERT_EQ(session.covers.size(), 2u);
    EXPECT_EQ(session.grid.CellAt(6, 9), CellCode::Cover);  // the code stays
    PutHero(6, 9);
    Frame();
    EXPECT_TRUE(session.heroHidden);
    EXPECT_TRUE(session.covers[0].active);
    Frame();  // the chase target follows in the next hero step
    EXPECT_TRUE(session.chaseTarget.heroHidden);
    EXPECT_EQ(session.chaseTarget.column, 30);
    EXPECT_EQ(session.chaseTarget.row, 3);
    EXPECT_EQ(session.chaseTarget.x, 30 * 40);
    EXPECT_EQ(session.chaseTarget.y, 3 * 40);
    // A cover without a link lures to cell (0, 0), and beats a decoy.
    session.decoys.push_back(Decoy::Create(20, 9, session.Items()));
    PutHero(9, 9);
    Frame();
    Frame();
    EXPECT_TRUE(session.covers[1].active);
    EXPECT_FALSE(session.covers[0].active);
    EXPECT_EQ(session.chaseTarget.column, 0);
    EXPECT_EQ(session.chaseTarget.row, 0);
    // Walking across a cover does not hide the hero.
    struct WalkRight : HeroController {
        void Step(Hero& hero) override { hero.Command(HeroCommand::Right); }
    } walk;
    session.SetController(&walk);
    PutHero(9, 9, -10);
    Frame();
    EXPECT_EQ(int(session.hero.posx / 40), 9);
    EXPECT_FALSE(session.heroHidden);
    EXPECT_FALSE(session.covers[1].active);
    Frame();
    EXPECT_FALSE(session.chaseTarget.heroHidden);
    EXPECT_TRUE(session.chaseTarget.decoyActive);
    session.SetController(nullptr);
}

// Entrance channel 3 (code 15) and its exits (code 30).
LevelRecord TeleportLevel() {
    LevelRecord level = FloorLevel();
    for (int c = 0; c < kLevelColumns; ++c) {
        level.SetTerrain(c, 5, CellCode::Brick);
    }
    level.SetTerrain(6, 9, CellCode::TeleportIn + 3);
    level.SetTerrain(25, 4, CellCode::TeleportOut + 3);
    level.SetTerrain(30, 9, CellCode::TeleportOut + 3);
    level.SetTerrain(33, 9, CellCode::TeleportOut + 4);  // another channel
    return level;
}

TEST_F(ItemsTest, TheHeroRidesATeleportToTheFirstExitOfItsChannel) {
    Enter(TeleportLevel());
    ASSERT_EQ(session.teleportIns.size(), 1u);
    ASSERT_EQ(session.teleportOuts.size(), 3u);
    PutHero(6, 9);
    Frame();
    ASSERT_TRUE(session.hero.teleporting);
    EXPECT_TRUE(session.teleportIns[0].working);
    EXPECT_EQ(sounds.Count(kTeleportIn), 1);
    EXPECT_TRUE(session.hero.teleportTriggered);
    // The vanishing plays out; the hero reappears at (25, 4), the first in reading order.
    RunUntil([&] { return !session.hero.teleportPhase; }, 100);
    EXPECT_EQ(session.hero.column, 25);
    EXPECT_EQ(session.hero.row, 4);
    EXPECT_EQ(sounds.Count(kTeleportIn), 1);
    EXPECT_EQ(sounds.Count(kTeleportOut), 1);
    EXPECT_TRUE(session.teleportOuts[0].working);
    EXPECT_FALSE(session.teleportOuts[1].working);
    ASSERT_EQ(effects.teleportWaves.size(), 1u);
    EXPECT_EQ(effects.teleportWaves[0].first, 25 * 40 + 20);
    // The reappearance plays backwards, then the ride is over.
    RunUntil([&] { return !session.hero.teleporting; }, 100);
    EXPECT_FALSE(session.hero.teleporting);
    EXPECT_EQ(session.hero.posx, 25 * 40 + 20);
    EXPECT_EQ(session.hero.posy_ground, 5 * 40);
}

TEST_F(ItemsTest, AMonsterVanishedOnATeleportExitReappearsThere) {
    Enter(TeleportLevel());
    Monster& m = AddMonster(30, 9);
    m.teleporting = true;
    m.teleportVanishing = true;
    m.teleportTriggered = true;
    Frame();
    EXPECT_FALSE(session.creatures[0].teleportVanishing);
    EXPECT_TRUE(session.teleportOuts[1].working);
    EXPECT_FALSE(session.teleportOuts[0].working);
    EXPECT_EQ(effects.teleportWaves.size(), 1u);
    EXPECT_EQ(sounds.Count(kTeleportOut), 0);  // monsters arrive silently
}

TEST(ItemObjectsTest, AFinishedBombLeavesItsBlastTimerOnly) {
    ItemGraphics graphics;
    graphics.bombExplodeDelay = 5;
    Bomb b = Bomb::Create(3, 3, graphics);
    SilentSounds silent;
    // Appears at once (no frames), burns its fuse, then explodes.
    for (int i = 0; i < 7; ++i) {
        b.Update(1.0, silent, 0);
    }
    EXPECT_TRUE(b.exploding);
    EXPECT_FALSE(b.exploded);
    EXPECT_EQ(b.fuseTimer, 0);
    EXPECT_EQ(b.blastTimer, 12.0);  // it only counts once the explosion is shown
    b.exploded = true;
    b.Update(1.0, silent, 0);
    EXPECT_EQ(b.blastTimer, 11.0);
    // A step of 0 changes nothing.
    b.Update(0.0, silent, 0);
    EXPECT_EQ(b.blastTimer, 11.0);
}

TEST(ItemObjectsTest, PickUpsFadeInTurnTheirGlowAndFadeOutWhenTaken) {
    ItemGraphics graphics;
    graphics.heights[size_t(ItemKind::Trap)] = 32;
    graphics.collideWidth = 24;
    graphics.collideHeight = 40;
    Random random(7);
    ItemPickup item = ItemPickup::Create(4, 6, CellCode::ItemTrap, graphics, random);
    EXPECT_EQ(item.posy, 6 * 40 + 8);
    EXPECT_EQ(item.collideRect,
              (Rect{4 * 40 + 20 - 12, 6 * 40 + 8 - 20, 4 * 40 + 20 + 12, 6 * 40 + 8 + 20}));
    EXPECT_GE(item.glowAngle, 0);
    EXPECT_LE(item.glowAngle, 9);
    GameContext ctx;
    LevelGrid grid(ctx);
    double angle = item.glowAngle;
    item.alpha = 0.5;
    item.Update(2.0, 3, grid, graphics);
    EXPECT_DOUBLE_EQ(item.glowAngle, angle - 0.06);
    EXPECT_DOUBLE_EQ(item.alpha, 0.6);
    item.finished = true;
    item.Update(5.0, 3, grid, graphics);
    EXPECT_NEAR(item.alpha, 0.25, 1e-9);
    item.Update(5.0, 3, grid, graphics);
    EXPECT_EQ(item.alpha, 0);
}

}  // namespace
}  // namespace gemrake
