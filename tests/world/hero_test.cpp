/*
 * Drives a Hero on its own over a small LevelGrid built from text rows, with a HeldCommand as
 * controller and its sounds recorded. Each tick runs Update and then Draw. A test builds the cells
 * and starts the hero with StartAt, which waits out the appearance. It then sets a command, runs
 * ticks until a condition holds, and checks position, flags, animation frames and sounds. With 40
 * px cells, a hero standing in column c on row r has posx c * 40 + 20 and posy_ground r * 40 + 40.
 * Some tests do the session's part themselves, such as digging on digPending or ending the
 * teleport vanish.
 */
#include "world/hero.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "world_fixture.h"

namespace gemrake {
namespace {

using test::RecordingSounds;

// Gives the hero the same command on every Step until reset, and counts the Steps so tests can
// prove the hero read no input.
class HeldCommand : public HeroController {
  public:
    void Step(Hero& hero) override {
        ++steps;
        if (command) {
            hero.Command(*command);
        }
    }
    std::optional<HeroCommand> command;
    int steps = 0;
};

// The session tests' hero, with the hammer and the cover's timings.
HeroParams TestParams() {
    // Adds the hammer's fall speed and the cover's timings to the shared test parameters.
    HeroParams p = test::TestHeroParams();
    p.vyHammer = 2.0;
    p.coverDisappear = 5;
    p.coverAppear = 5;
    p.coverFastAppear = 10;
    return p;
}

// A small level built in the test: rows of text, one character per cell, from (0, 0).
//   '#' brick, '=' concrete, 'H' ladder, '-' hand bar, '.' empty, digits: teleports.
class HeroTest : public ::testing::Test {
  protected:
    HeroTest() : grid(ctx), hero(grid, sounds) {
        hero.SetParams(TestParams());
        std::array<Animation, kHeroAnimCount> anims = test::TestHeroAnimations();
        // The teleport animation is given 15 frames, which the teleport test plays through.
        anims[size_t(HeroAnim::Teleport)].NumFrames = 15;
        hero.SetAnimations(anims);
        hero.SetController(&control);
        // With LogicStep 1, each Update is one tick.
        ctx.LogicStep = 1.0;
    }

    // Writes each character's code into both the cell and the path layers, row 0 first. The
    // characters '#', '=', 'H', '-', 'a', 'b' and 'c' map to codes; any other character, '.'
    // included, leaves 0.
    void Build(std::initializer_list<const char*> rows) {
        int r = 0;
        for (const char* line : rows) {
            for (int c = 0; line[c]; ++c) {
                uint16_t code = 0;
                switch (line[c]) {
                    case '#':
                        code = CellCode::Brick;
                        break;
                    case '=':
                        code = CellCode::Concrete;
                        break;
                    case 'H':
                        code = CellCode::Ladder;
                        break;
                    case '-':
                        code = CellCode::HandBar;
                        break;
                    case 'a':
                        code = 15;
                        break;  // teleport entrance, channel 3
                    case 'b':
                        code = 30;
                        break;  // teleport exit, channel 3
                    case 'c':
                        code = 31;
                        break;  // teleport exit, channel 4
                    default:
                        break;
                }
                grid.SetCell(c, r, code);
                grid.SetPathCell(c, r, code);
            }
            ++r;
        }
    }

    // One tick: Update with the test's surroundings, then Draw, as a frame would run them.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            hero.Update(around);
            hero.Draw(0, nullptr, nullptr, 0, 0);
        }
    }

    // Starts at the cell and waits for the appearance to end.
    void StartAt(int column, int row) {
        // The 200-tick bound makes a hero that never finishes appearing fail the assertion instead
        // of hanging the test.
        hero.StartAt(column, row);
        for (int i = 0; i < 200 && hero.appearing; ++i) {
            Tick();
        }
        ASSERT_FALSE(hero.appearing);
    }

    // Ticks until done holds or limit ticks have run, and returns how many ran; the dig frame test
    // checks that count.
    template <typename Pred>
    int RunUntil(Pred done, int limit = 500) {
        int n = 0;
        while (!done() && n < limit) {
            Tick();
            ++n;
        }
        return n;
    }

    GameContext ctx;
    LevelGrid grid;
    RecordingSounds sounds;
    Hero hero;
    HeldCommand control;
    // The exit test sets gemsRemaining here, first to 1 and then to 0, to decide whether the exit
    // lets the hero out.
    HeroSurroundings around{3, 29, 0, false};
};

// The hero starts at x 100 with its feet at 40 but drawn from y 10. The appear sound plays on the
// first tick. For 44 ticks the controller is never asked and the appear animation stays on frame
// 0. Only after the appearance does Right move the hero.
TEST_F(HeroTest, AppearsAfter45TicksAndReadsNoInputBefore) {
    Build({"..........", "##########"});
    control.command = HeroCommand::Right;
    hero.StartAt(2, 0);
    EXPECT_EQ(hero.posx, 100);
    EXPECT_EQ(hero.posy_ground, 40);
    EXPECT_EQ(hero.posy, 10);
    Tick();
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_appear.ogg"), 1);
    Tick(43);
    // Not drawn yet (the appear animation has not moved) and not steered.
    EXPECT_EQ(hero.Anim(HeroAnim::Appear).Frame, 0);
    EXPECT_EQ(control.steps, 0);
    EXPECT_EQ(hero.posx, 100);
    EXPECT_TRUE(hero.firstIdle);
    RunUntil([&] { return !hero.appearing; });
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_appear.ogg"), 1);
    Tick(3);
    EXPECT_GT(hero.posx, 100);
    EXPECT_FALSE(hero.firstIdle);
}

TEST_F(HeroTest, RunningIntoAWallStopsAtTheCentreOfTheLastFreeCell) {
    // With a block in column 6, running right stops at column 5's centre, 220, and drops the held
    // Right. Running left ends at column 0's centre, 20.
    Build({"......#...", "##########"});
    StartAt(1, 0);
    control.command = HeroCommand::Right;
    RunUntil([&] { return hero.posx >= 5 * 40 + 20; }, 100);
    Tick();
    EXPECT_EQ(hero.posx, 5 * 40 + 20);
    EXPECT_FALSE(hero.heldRight);
    EXPECT_EQ(hero.posy_ground, 40);
    EXPECT_TRUE(hero.OnGround);
    // Running left stops at the level's border cell centre.
    control.command = HeroCommand::Left;
    RunUntil([&] { return hero.posx <= 20; }, 200);
    Tick(3);
    EXPECT_EQ(hero.posx, 20);
}

TEST_F(HeroTest, ClimbsToTheLadderTopAndStepsOffAtItsFoot) {
    // A ladder in column 3 on rows 1 to 3 stands over the floor on row 4. Climbing up ends with
    // the feet at 40, standing on the ladder's top and off it. Down then steps back on and climbs
    // to the foot at 160.
    Build({
        "..........",
        "...H......",
        "...H......",
        "...H......",
        "##########",
    });
    StartAt(3, 3);
    EXPECT_TRUE(hero.OnGround);
    control.command = HeroCommand::Up;
    RunUntil([&] { return hero.posy_ground <= 40; }, 200);
    Tick(5);
    // Standing on top of the ladder, no longer on it.
    EXPECT_EQ(hero.posy_ground, 40);
    EXPECT_FALSE(hero.OnLadder);
    EXPECT_TRUE(hero.OnGround);
    // Down from the top steps onto the ladder and climbs to its foot.
    control.command = HeroCommand::Down;
    Tick();
    EXPECT_TRUE(hero.OnLadder);
    RunUntil([&] { return hero.posy_ground >= 160; }, 200);
    Tick(5);
    EXPECT_EQ(hero.posy_ground, 160);
    EXPECT_FALSE(hero.OnLadder);  // at the foot: solid below, feet on the cell bottom
    EXPECT_TRUE(hero.OnGround);
    // A falling-free walk off the ladder foot.
    control.command = HeroCommand::Right;
    Tick(20);
    EXPECT_GT(hero.posx, 4 * 40);
    EXPECT_EQ(hero.posy_ground, 160);
}

TEST_F(HeroTest, DownOnAHandBarDropsOnlyOverEmptySpace) {
    // A hand bar spans columns 2 to 4 on row 1, with a block under column 4, where Down is
    // refused. One cell left, at 140, Down lets go; the hero falls to the floor with its feet at
    // 160, and plays one landing sound with dust.
    Build({
        "..........",
        "..---.....",
        "....#.....",
        "..........",
        "##########",
    });
    StartAt(4, 1);
    EXPECT_TRUE(hero.OnHBar);
    EXPECT_TRUE(hero.OnGround);
    control.command = HeroCommand::Down;  // a block below: nothing happens
    Tick(10);
    EXPECT_TRUE(hero.OnHBar);
    EXPECT_EQ(hero.posy_ground, 80);
    control.command = HeroCommand::Left;
    RunUntil([&] { return hero.posx <= 3 * 40 + 20; }, 50);
    control.command = HeroCommand::Down;  // empty below: the hero lets go and falls
    Tick();
    EXPECT_FALSE(hero.OnHBar);
    control.command.reset();
    RunUntil([&] { return hero.OnGround && hero.posy_ground == 160; }, 200);
    EXPECT_EQ(hero.posy_ground, 160);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_landing.ogg"), 1);
    EXPECT_TRUE(hero.landingDust);
}

TEST_F(HeroTest, AFallingHeroReadsNoInput) {
    Build({"..........", "..........", "..........", "..........", "##########"});
    StartAt(3, 0);  // appears in the air and falls
    // The steps are reset after the appearance so that only those during the fall count; the count
    // must not grow until the hero lands.
    control.steps = 0;
    control.command = HeroCommand::Right;
    hero.appearing = false;
    Tick();
    EXPECT_FALSE(hero.OnGround);
    int before = control.steps;
    RunUntil([&] { return hero.OnGround; }, 100);
    EXPECT_EQ(control.steps, before);
}

TEST_F(HeroTest, DigOpensOnlyABrickBesideAFreeSideCell) {
    struct Case {
        const char* what;
        const char* body;    // the hero's row; the hero stands in column 4
        const char* ground;  // the row below
        HeroCommand dig;
        bool opens;
    };
    // The hero stands at column 4 on row 0. DigLeft aims at (3, 1) with (3, 0) beside it, and
    // DigRight at (5, 1) with (5, 0). The side cell must be free and the target must be a brick.
    const Case cases[] = {
        {"brick to the left", "..........", "##########", HeroCommand::DigLeft, true},
        {"brick to the right", "..........", "##########", HeroCommand::DigRight, true},
        {"ladder beside", "...H......", "##########", HeroCommand::DigLeft, false},
        {"hand bar beside", ".....-....", "##########", HeroCommand::DigRight, false},
        {"block beside", "...#......", "##########", HeroCommand::DigLeft, false},
        {"concrete target", "..........", "###=######", HeroCommand::DigLeft, false},
        {"empty target", "..........", "###.######", HeroCommand::DigLeft, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The grid, the recorded sounds and the dig flags carry over between cases, so each is
        // cleared first.
        grid.Clear();
        sounds.played.clear();
        Build({c.body, c.ground, "##########"});
        hero.digLeft = hero.digRight = hero.digPending = false;
        StartAt(4, 0);
        control.command = c.dig;
        Tick();
        control.command.reset();
        EXPECT_TRUE(hero.digLeft || hero.digRight);  // the dig animation plays in any case
        EXPECT_EQ(hero.digPending, c.opens);
        EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_dig.ogg"), c.opens ? 1 : 0);
        // The dig locks input until its animation has played, then lets go.
        RunUntil([&] { return !hero.digLeft && !hero.digRight; }, 100);
        EXPECT_FALSE(hero.inputLocked);
    }
}

TEST_F(HeroTest, DigIsRefusedWhereAMonsterStands) {
    Build({"..........", "##########", "##########"});
    StartAt(4, 0);
    // A monster on the side cell (3, 0) refuses the dig, though the dig animation still starts.
    grid.monsterAt[size_t(GridIndex(3, 0))] = kOccupied;
    control.command = HeroCommand::DigLeft;
    Tick();
    EXPECT_TRUE(hero.digLeft);
    EXPECT_FALSE(hero.digPending);
}

TEST_F(HeroTest, DigFramePassesWhileTheDigAnimationPlays) {
    Build({"..........", "##########", "##########"});
    StartAt(4, 0);
    control.command = HeroCommand::DigRight;
    Tick();
    control.command.reset();
    EXPECT_TRUE(hero.digPending);
    EXPECT_FALSE(hero.DigFramePassed());
    // 0.5 frames per tick, counting the tick of the command: frame 3 is passed after 6
    // more ticks.
    int n = RunUntil([&] { return hero.DigFramePassed(); }, 50);
    EXPECT_EQ(n, 6);
    // Input is still locked when frame 3 passes, because the dig animation has not ended.
    EXPECT_TRUE(hero.inputLocked);
}

// Entrance 'a' at (3, 3) is on channel 3, with 'b' exits at (8, 1) and (7, 3); 'c' at (1, 1)
// belongs to another channel. The scan goes row by row, so the hero lands at (8, 1), not (7, 3),
// with its feet at 80.
TEST_F(HeroTest, TeleportLeadsToTheFirstMatchingExitInReadingOrder) {
    Build({
        "..........",
        ".c......b.",
        "##########",
        "...a...b..",
        "##########",
    });
    StartAt(1, 3);
    control.command = HeroCommand::Right;
    RunUntil([&] { return hero.teleporting; }, 100);
    ASSERT_TRUE(hero.teleporting);
    EXPECT_EQ(hero.posx, 3 * 40 + 20);
    control.command.reset();
    RunUntil([&] { return hero.AnimAtEnd(HeroAnim::Teleport); }, 100);
    Tick();
    // Channel 3's exit (code 30) first found row by row: (8, 1), not (7, 3).
    EXPECT_EQ(hero.posx, 8 * 40 + 20);
    EXPECT_EQ(hero.posy_ground, 80);
    EXPECT_TRUE(hero.teleportPhase);
    Tick(5);
    EXPECT_EQ(hero.posx, 8 * 40 + 20);  // waits for the teleport exit
    // The hero holds at the exit until EndTeleportVanish is called, here by the test in place of
    // the session. The teleport then ends and its animation rewinds to frame 0.
    hero.EndTeleportVanish();
    RunUntil([&] { return !hero.teleporting; }, 100);
    EXPECT_FALSE(hero.teleporting);
    EXPECT_EQ(hero.Anim(HeroAnim::Teleport).Frame, 0);
}

TEST_F(HeroTest, HammerBlowDescendsThroughConcreteToTheFirstOtherCell) {
    // Column 3 holds concrete on rows 1 and 2, an empty cell on row 3 and brick on row 4. Playing
    // the session's part, the test digs the cell at the hero's column and feet row on each
    // digPending and updates holes every tick. Two digs turn both concrete cells into ruins, and
    // the blow ends with input free. The hero then falls through the empty cell to stand at 160.
    Build({
        "..........",
        "###=######",
        "###=######",
        "###.######",
        "##########",
    });
    StartAt(3, 0);
    hero.StartHammerBlow();
    int digs = 0;
    for (int i = 0; i < 200 && hero.hammerBlow; ++i) {
        Tick();
        if (hero.digPending) {
            hero.digPending = false;
            ++digs;
            grid.DigCell(hero.column, int(hero.posy_ground / 40), 1.5, 0, true, false);
        }
        grid.UpdateHoles();
    }
    EXPECT_FALSE(hero.hammerBlow);
    EXPECT_FALSE(hero.inputLocked);
    EXPECT_EQ(digs, 2);
    // Below the concrete: an empty cell, then the hero falls onto the brick.
    Tick();
    EXPECT_FALSE(hero.OnGround);
    RunUntil(
        [&] {
            grid.UpdateHoles();
            return hero.OnGround && grid.holes.empty();
        },
        200);
    EXPECT_EQ(hero.posy_ground, 160);
    EXPECT_EQ(grid.CellAt(3, 1), CellCode::ConcreteRuin);
    EXPECT_EQ(grid.CellAt(3, 2), CellCode::ConcreteRuin);
}

TEST_F(HeroTest, ReachingTheOpenExitWithNoGemLeftStartsTheExit) {
    // The exit is set at (6, 0). While a gem is left, the hero walks in without exiting. Once none
    // remain, the next tick starts the exit, locks input and plays the exit sound once, and the
    // hero ends centred at 260.
    Build({"......\x09...", "##########"});
    grid.SetCell(6, 0, CellCode::ExitHidden);
    StartAt(2, 0);
    control.command = HeroCommand::Right;
    around.gemsRemaining = 1;
    RunUntil([&] { return hero.posx >= 6 * 40; }, 100);
    EXPECT_FALSE(hero.exiting);
    around.gemsRemaining = 0;
    Tick();
    EXPECT_TRUE(hero.exiting);
    EXPECT_TRUE(hero.inputLocked);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_exit.ogg"), 1);
    RunUntil([&] { return hero.AnimAtEnd(HeroAnim::Exit); }, 100);
    EXPECT_TRUE(hero.AnimAtEnd(HeroAnim::Exit));
    EXPECT_EQ(hero.posx, 6 * 40 + 20);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_exit.ogg"), 1);
}

TEST_F(HeroTest, ACrushedHeroShrinksAway) {
    Build({"..........", "##########"});
    StartAt(2, 0);
    hero.dead = true;
    // A dead hero shrinks by 0.05 a tick: 0.5 after 10 ticks, and held at 0 after 30.
    Tick(10);
    EXPECT_NEAR(hero.scale, 0.5, 1e-9);
    Tick(20);
    EXPECT_EQ(hero.scale, 0);
}

// The cursor sits 5 px into the target cell, and the hero stands at (4, 1). In these cases the
// larger distance in cells sets the direction held. (8, 3), 4 across and 2 down, gives Right, and
// (5, 4), 1 across and 3 down, gives Down. With steering off nothing is held, and the right button
// digs toward the cursor instead.
TEST_F(HeroTest, MouseSteeringHeadsForTheCellUnderTheCursor) {
    struct Case {
        const char* what;
        int column, row;  // the cell under the cursor
        bool steering, rightHeld;
        bool left, right, up, down, digLeft;
    };
    const Case cases[] = {
        {"same row to the right", 8, 1, true, false, false, true, false, false, false},
        {"lower, but further right than down", 8, 3, true, false, false, true, false, false, false},
        {"down the ladder below", 5, 4, true, false, false, false, false, true, false},
        {"to the left", 1, 3, true, false, true, false, false, false, false},
        {"straight above", 4, 0, true, false, false, false, true, false, false},
        {"not steering", 8, 1, false, false, false, false, false, false, false},
        {"right button digs toward the cursor", 1, 1, false, true, false, false, false, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.Clear();
        Build({"..........", "..........", "####H#####", "....H.....", "##########"});
        StartAt(4, 1);
        hero.heldLeft = hero.heldRight = hero.heldUp = hero.heldDown = false;
        hero.steering = c.steering;
        hero.MouseSteer(c.column * 40 + 5, c.row * 40 + 5, 0, 0, c.rightHeld);
        EXPECT_EQ(hero.heldLeft, c.left);
        EXPECT_EQ(hero.heldRight, c.right);
        EXPECT_EQ(hero.heldUp, c.up);
        EXPECT_EQ(hero.heldDown, c.down);
        EXPECT_EQ(hero.digLeft, c.digLeft);
        // Dig flags survive each case, so they are cleared before the next one.
        hero.digLeft = hero.digRight = false;
    }
}

TEST_F(HeroTest, DebugReadoutLines) {
    Build({"..........", "##########"});
    StartAt(2, 0);
    auto lines = hero.DebugReadout();
    EXPECT_EQ(lines[0], "posx: 100.000000");
    EXPECT_EQ(lines[1], "posy_ground: 40.000000");
    EXPECT_EQ(lines[2], "OnLadder: 0");
    EXPECT_EQ(lines[4], "OnGround: 1");
}

}  // namespace
}  // namespace gemrake
