/*
 * Exercises GameSession through the SessionTest fixture: each test builds a LevelRecord, enters
 * it, drives the session with Frame or RunUntil, and then reads its public state, its messages and
 * the sounds it played. The fixture constructor writes the hero's death-fall settings and hands
 * the session the shared test hero parameters and animations. It does this before any test enters
 * a level. The tests cover the frame's split into sub-steps, level set-up, gem scoring, deaths,
 * restarts and game over, leaving by the exit, typed cheat words and the in-progress record.
 */
#include "world/game_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_fixture.h"

namespace gemrake {
namespace {

// A level: a floor on row 10, the hero starting at (2, 9), a hidden exit at (30, 9), gems
// given by the test.
LevelRecord FloorLevel(std::initializer_list<std::array<int, 3>> gems) {
    // Starts from the shared floor level and adds a hidden exit at (30, 9); each gem triple is
    // column, row and pickup code.
    LevelRecord level = test::FloorLevel();
    level.SetTerrain(30, 9, CellCode::ExitHidden);
    for (const auto& g : gems) {
        level.SetPickup(g[0], g[1], uint16_t(g[2]));
    }
    return level;
}

class GameSessionTest : public test::SessionTest {
  protected:
    GameSessionTest() {
        dir.Write("Data/Config/Hero.ini",
                  "[HERODEATH]\nvy_fall=0.5\nvy_maxfall=9\n[RIP]\nvy_fall=0.5\nvy_maxfall=9\n");
        session.SetHeroData(test::TestHeroParams(), test::TestHeroAnimations());
    }

    // With 40 px cells the hero's x goes to the column centre and its feet to the cell's bottom
    // edge, so (10, 9) gives (420, 400); one frame then lets the session react to the hero
    // standing there.
    void TakeGemAt(int column, int row) {
        session.hero.Place(column * 40 + 20, row * 40 + 40);
        Frame();
    }
};

// ForEachSubStep calls back with whole ticks of 1.0, then the remainder: 2.5 gives 1, 1, 0.5. An
// exact 2.0 gets no empty tail, while 0.0 still yields one call of 0.
TEST(SubStepTest, AFrameIsSplitIntoStepsOfAtMostOneTick) {
    struct Case {
        double gameStep;
        std::vector<double> steps;
    };
    const Case cases[] = {{2.5, {1.0, 1.0, 0.5}},
                          {2.0, {1.0, 1.0}},
                          {0.3, {0.3}},
                          {0.0, {0.0}},
                          {6.0, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}}};
    for (const Case& c : cases) {
        std::vector<double> steps;
        GameSession::ForEachSubStep(c.gameStep, [&](double dt) { steps.push_back(dt); });
        EXPECT_EQ(steps, c.steps) << c.gameStep;
    }
}

TEST_F(GameSessionTest, AFrozenFrameStillUpdatesOnceWithoutMovingTheWorld) {
    Enter(FloorLevel({{20, 9, CellCode::Gem1}}));
    long before = session.subStepsRun;
    double x = session.hero.posx;
    // A game step of 0 still runs one sub-step, with LogicStep 0 so the hero stays put; the 2.5
    // step after it adds three more, hence before + 4.
    Frame(0.0);
    EXPECT_EQ(session.subStepsRun, before + 1);
    EXPECT_EQ(ctx.LogicStep, 0.0);
    EXPECT_EQ(session.hero.posx, x);
    Frame(2.5);
    EXPECT_EQ(session.subStepsRun, before + 4);
}

TEST_F(GameSessionTest, LevelSetUpPlacesTheHeroAndCountsTheGems) {
    Enter(FloorLevel({{20, 9, CellCode::Gem1}, {21, 9, (CellCode::Gem1 + 2)}}));
    // Start cell (2, 9): x is 2 * 40 + 20 = 100 and the feet are at 9 * 40 + 40 = 400.
    EXPECT_EQ(session.hero.posx, 2 * 40 + 20);
    EXPECT_EQ(session.hero.posy_ground, 400);
    EXPECT_EQ(session.grid.CellAt(2, 9), 0);  // the start cell is cleared
    EXPECT_EQ(session.gemsRemaining, 2);
    ASSERT_EQ(session.gems.size(), 2u);
    EXPECT_EQ(session.gems[1].index, 1);
    ASSERT_EQ(session.exits.size(), 1u);
    Frame();
    // A hidden exit does not exist for movement while gems remain.
    EXPECT_EQ(session.grid.CellAt(30, 9), 0);
}

TEST_F(GameSessionTest, GemsScoreByKindAndTheLastGivesTheLevelBonus) {
    // The third level of the first pack: the last gem adds 2 x 100.
    Enter(FloorLevel({{10, 9, CellCode::Gem1}, {12, 9, CellCode::Gem6}}), 2);
    ASSERT_EQ(session.globalLevelNumber, 2);
    TakeGemAt(10, 9);
    EXPECT_EQ(session.score, 100);
    EXPECT_EQ(session.gemsRemaining, 1);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\lastgem.ogg"), 0);
    EXPECT_EQ(session.grid.PickupAt(10, 9), 0);
    TakeGemAt(12, 9);
    // Gem1 scores 100 and Gem6 250, and the last gem adds the level bonus on top: 550 in all.
    EXPECT_EQ(session.score, 100 + 250 + 2 * 100);
    EXPECT_EQ(session.gemsRemaining, 0);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\lastgem.ogg"), 1);
    ASSERT_EQ(session.messages.ShownCount(), 1);
    EXPECT_EQ(LastMessage().substr(0, 4), "Exit");  // no closed exit on this level
    // The taken gems fade out and leave the list.
    RunUntil([&] { return session.gems.empty(); }, 100);
    EXPECT_TRUE(session.gems.empty());
    // With no gem left the hidden exit opens.
    EXPECT_EQ(session.grid.CellAt(30, 9), CellCode::ExitHidden);
}

TEST_F(GameSessionTest, EveryGemKindScores) {
    // Each kind scores 30 more than the one before, from 100 for Gem1 to 250 for Gem6.
    const int expected[] = {100, 130, 160, 190, 220, 250};
    for (int k = 0; k < 6; ++k) {
        Gem g;
        g.code = CellCode::Gem1 + k;
        EXPECT_EQ(g.Score(), expected[k]);
    }
}

TEST_F(GameSessionTest, ARestartAfterADeathKeepsTheTakenGems) {
    Enter(FloorLevel({{10, 9, (CellCode::Gem1 + 1)}, {12, 9, (CellCode::Gem1 + 2)}}));
    TakeGemAt(10, 9);
    ASSERT_EQ(session.gemsRemaining, 1);
    // A hole dug at (5, 10) before the death lets the test check that the restart restores the
    // terrain while keeping the gem already taken.
    session.grid.DigCell(5, 10, 1.5, 470, true, false);
    session.RequestRestart();
    Frame();
    EXPECT_TRUE(session.hero.dead);
    EXPECT_EQ(session.lives, 4);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_death.ogg"), 1);
    EXPECT_TRUE(session.deathPieces[0] && session.deathPieces[1]);
    RunUntil([&] { return session.restartState == 2; });
    ASSERT_EQ(session.restartState, 2);
    // While the restart is pending, pickups are not marked for reloading; StartLevel sets
    // reloadPickups again, as checked at the end.
    EXPECT_FALSE(session.reloadPickups);
    // The test stands in for the caller that restarts the level, clearing restartState and calling
    // StartLevel itself.
    session.restartState = 0;
    session.StartLevel(false);
    EXPECT_EQ(session.gemsRemaining, 1);
    ASSERT_EQ(session.gems.size(), 1u);
    EXPECT_EQ(session.gems[0].code, (CellCode::Gem1 + 2));
    EXPECT_EQ(session.grid.PickupAt(10, 9), 0);
    // The terrain is restored: the hole is gone.
    EXPECT_EQ(session.grid.CellAt(5, 10), CellCode::Brick);
    EXPECT_TRUE(session.grid.holes.empty());
    EXPECT_FALSE(session.hero.dead);
    EXPECT_EQ(session.lives, 4);
    EXPECT_TRUE(session.reloadPickups);
}

TEST_F(GameSessionTest, TheLastLifeEndsTheGame) {
    Enter(FloorLevel({{10, 9, (CellCode::Gem1 + 1)}}));
    // With one life left, the death takes lives to 0 and ends in game over instead of a restart,
    // so restartState stays 0 up to leaving for the menu.
    session.lives = 1;
    session.RequestRestart();
    Frame();
    EXPECT_EQ(session.lives, 0);
    RunUntil([&] { return session.gameOver; });
    EXPECT_TRUE(session.gameOver);
    EXPECT_EQ(session.restartState, 0);
    RunUntil([&] { return session.leaveToMenu; });
    EXPECT_TRUE(session.leaveToMenu);
    EXPECT_EQ(session.restartState, 0);
}

TEST_F(GameSessionTest, ACrushedHeroGetsAGraveAndTheLevelRestarts) {
    Enter(FloorLevel({{10, 9, (CellCode::Gem1 + 1)}}));
    RunUntil([&] { return !session.hero.appearing; }, 200);
    // The hero stands in a hole that closes on it.
    session.grid.SetCell(6, 9, CellCode::Brick);
    // The hero is placed inside a hole dug in the brick at (6, 9); the hole closes on it, leaving
    // one grave, and lives stand at 4 both right after the death and once the restart is due.
    session.grid.DigCell(6, 9, 100, 1, false, false);
    session.hero.Place(6 * 40 + 20, 400);
    RunUntil([&] { return session.hero.dead; }, 200);
    ASSERT_TRUE(session.hero.dead);
    EXPECT_EQ(session.graves.size(), 1u);
    EXPECT_EQ(session.lives, 4);
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\hero_death2.ogg"), 1);
    RunUntil([&] { return session.restartState == 2; });
    EXPECT_EQ(session.restartState, 2);
    EXPECT_EQ(session.lives, 4);
}

TEST_F(GameSessionTest, ExitingThroughTheOpenExitCompletesTheLevel) {
    // The only gem lies on the start cell, so waiting until none remain and the appearance has
    // ended leaves the exit open before the hero is put on it.
    Enter(FloorLevel({{2, 9, CellCode::Gem1}}));
    RunUntil([&] { return session.gemsRemaining == 0 && !session.hero.appearing; }, 200);
    session.hero.Place(30 * 40 + 20, 400);
    RunUntil([&] { return session.levelComplete; }, 200);
    EXPECT_TRUE(session.hero.exiting);
    EXPECT_TRUE(session.levelComplete);
    RunUntil([&] { return session.levelCompleteDone; }, 200);
    EXPECT_TRUE(session.levelCompleteDone);
    EXPECT_EQ(session.viewFade, 0);
}

TEST_F(GameSessionTest, CheatWordsFollowTheDebugSetting) {
    Enter(FloorLevel({{10, 9, CellCode::Gem1}, {11, 9, CellCode::Gem1}}));
    TypedCharacterBuffer typed;
    session.SetTypedWords(&typed);
    // Typed characters reach the session through the buffer given to SetTypedWords and act on the
    // next frame.
    for (char ch : std::string("EXTRAHEARTS")) {
        typed.PushTypedChar(ch);
    }
    Frame();
    EXPECT_EQ(session.lives, 6);
    for (char ch : std::string("SKIPDOOR")) {
        typed.PushTypedChar(ch);
    }
    Frame();
    EXPECT_EQ(session.gemsRemaining, 0);
    EXPECT_EQ(session.grid.CellAt(30, 9), CellCode::ExitHidden);
    typed.PushTypedChar('G');  // the short words need the debug cheats
    Frame();
    EXPECT_FALSE(session.invulnerable);
    session.SetDebugCheats(true);
    typed.PushTypedChar('G');
    Frame();
    EXPECT_TRUE(session.invulnerable);
    // The three cheat sounds come from the two long words and from the 'G' typed with debug cheats
    // on; the first 'G' played none.
    EXPECT_EQ(sounds.Count("data\\sounds\\game\\cheat.ogg"), 3);
}

TEST_F(GameSessionTest, InProgressRecordRoundTrip) {
    Enter(FloorLevel({{10, 9, CellCode::Gem1}, {12, 9, (CellCode::Gem1 + 3)}}));
    TakeGemAt(10, 9);
    RunUntil([&] { return session.gems.size() == 1; }, 100);
    // A score above 65535 shows how the record keeps it: 70000 comes back as 70000 - 65536 = 4464.
    session.score = 70000;
    InProgressRecord record;
    session.SaveInProgress(record);
    EXPECT_EQ(record.valid, 1);
    // Once the first gem's fade has ended, only the fourth-kind gem at (12, 9) remains, and it is
    // the record's single item.
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(record.items[0], (InProgressRecord::Item{(CellCode::Gem1 + 3), 12, 9}));
    record.items.push_back({CellCode::Gem1, 99, 3});  // outside the level: left out

    // Continue: the pickups are not reloaded, the record brings the gems back.
    session.reloadPickups = false;
    session.gems.clear();
    session.StartLevel(false);
    // StartLevel sets reloadPickups again, so it is cleared a second time before LevelSetUp;
    // LevelSetUp then counts no gems until RestoreInProgress puts the saved one back.
    session.reloadPickups = false;
    session.LevelSetUp();
    EXPECT_EQ(session.gemsRemaining, 0);
    session.RestoreInProgress(record);
    EXPECT_EQ(session.score, 70000 - 65536);
    EXPECT_EQ(session.gemsRemaining, 1);
    EXPECT_EQ(session.grid.PickupAt(12, 9), (CellCode::Gem1 + 3));
}

}  // namespace
}  // namespace gemrake
