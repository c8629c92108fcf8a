// Monsters in the real program, run headless with a fixed step and scripted keys on small
// levels made for the test: a monster chases the hero and kills him on contact, and a
// monster that falls into a dug hole is crushed when the hole grows shut over it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "platform/frame_clock.h"
#include "platform/ini_file.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::LogLines;
using test::ScreenFloorLevel;
using test::TempDir;

// The hero at (10, 11) and a monster at (5, 11) on the same floor.
LevelRecord ChaseLevel() {
    LevelRecord level = ScreenFloorLevel(10);
    level.SetTerrain(5, 11, CellCode::Monster);
    return level;
}

// The hero at (6, 11) with a wall at (4, 11) on his left; a monster on a ledge (row 8,
// columns 0..4) above the wall. Chasing the hero, the monster drops down column 5, right
// into the hole the hero digs at (5, 12), and the hero, walking left to the wall, stops
// on its head.
LevelRecord PitLevel() {
    LevelRecord level = ScreenFloorLevel(6);
    level.SetTerrain(4, 11, CellCode::Concrete);
    for (int c = 0; c <= 4; ++c) {
        level.SetTerrain(c, 8, CellCode::Concrete);
    }
    level.SetTerrain(3, 7, CellCode::Monster);
    return level;
}

// Runs the program on a pack of one level with the script for `frames` frames of 24 ms
// each; returns the log.
std::string Play(const LevelRecord& level, const std::string& script, long frames) {
    TempDir dir;
    const fs::path pack = test::WriteLevelPack(dir, "test.gkp", {level});
    test::PlayResult run = test::Play({.pack = pack.string(), .keys = script, .frames = frames});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.log;
}

// A frame of 24 ms is this many ticks; the game time logged at the end of frame f is
// (f - 1) frames (the first frame starts the level).
constexpr double kFrameTicks = 24 * kTicksPerMs;
double GameTimeAfterFrame(long frame) {
    return (frame - 1) * kFrameTicks;
}
long FrameAtGameTime(double ticks) {
    return long(ticks / kFrameTicks) + 1;
}

TEST(MonstersPlay, AMonsterChasesTheHeroAndKillsHimOnContact) {
    // The hero steps right once he has appeared, which wakes the monsters, and then
    // stands. The monster walks the five cells to him and kills him: the level starts
    // again with a life less.
    std::string log = Play(ChaseLevel(),
                           "frame 80: down Right\n"
                           "frame 90: up Right\n",
                           300);
    auto starts = LogLines(log, R"(Status panel: level (\d+), lives (\d+), score (\d+))");
    ASSERT_EQ(starts.size(), 2u) << log;
    EXPECT_EQ(starts[0][2], "5");
    EXPECT_EQ(starts[1][1], "1");
    EXPECT_EQ(starts[1][2], "4");
    EXPECT_EQ(starts[1][3], "0");
}

// The hero digs a hole in the monster's way and stands on its head, which keeps it from
// climbing out: the hole grows shut over it. Falling in scores 5; the crushed monster
// fades for 20 ticks and scores 15 more when it goes.
TEST(MonstersPlay, AHoleThatGrowsShutOverATrappedMonsterScoresFiveAndFifteen) {
    // When the hole is dug: the hero's dig starts in the first sub-step of the frame the
    // key goes down, and the hole opens once the dig animation is past "DigFrame".
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    fs::path heroIni = install.Resolve("Data\\Config\\Hero.ini");
    int digFrame = IniReadInt(heroIni, "HERO", "DigFrame", 3);
    double digSpeed =
        std::atof(IniReadString(heroIni, "HERO", "Dig_Ground_AnimSpeed", "0.1", 64).c_str());
    ASSERT_GT(digSpeed, 0.0);
    constexpr long kDigKeyFrame = 80;
    double dug = GameTimeAfterFrame(kDigKeyFrame - 1) + std::floor(digFrame / digSpeed) + 1;
    // The hole waits 10 ticks, opens in 40 / 1.5, stays open 470, waits 10 and closes
    // below 15 px of depth 25 / 1.5 ticks later: the monster in it dies then.
    double crushed = dug + 10 + 40 / 1.5 + 470 + 10 + 25 / 1.5;
    double removed = crushed + 20;

    std::string keys = "frame " + std::to_string(kDigKeyFrame) + ": down Z\n" +  // dig left
                       "frame " + std::to_string(kDigKeyFrame + 2) + ": up Z\n" +
                       "frame 200: down Left\n"  // onto its head, stopping at the wall
                       "frame 240: up Left\n";
    struct Moment {
        double ticks;
        int score;
    };
    // Between the crush and the end of the fade, and a little after it.
    for (Moment m : {Moment{crushed + 9, 5}, Moment{removed + 12, 20}}) {
        SCOPED_TRACE(m.ticks);
        long frame = FrameAtGameTime(m.ticks);
        std::string log = Play(
            PitLevel(), keys + "frame " + std::to_string(frame) + ": down Escape\n", frame + 2);
        auto paused = LogLines(
            log, R"(Pause panel opened \(lives (\d+), score (\d+), game time ([0-9.]+)\))");
        ASSERT_EQ(paused.size(), 1u) << log;
        EXPECT_NEAR(std::stod(paused[0][3]), m.ticks, kFrameTicks);
        EXPECT_EQ(paused[0][1], "5");
        EXPECT_EQ(std::stoi(paused[0][2]), m.score);
    }
}

}  // namespace
}  // namespace gemrake
