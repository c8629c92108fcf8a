#pragma once
// Fixture pieces shared by the world's tests: sounds and effects that record what the
// world asked for, the hero's test figure, and a game session entered on a level built
// in the test and stepped frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/recording_backend.h"
#include "resources/string_table.h"
#include "support/test_support.h"
#include "world/game_session.h"

namespace gemrake::test {

class RecordingSounds : public WorldSounds {
  public:
    void Play(std::string_view path, int pan, bool) override {
        played.emplace_back(path);
        pans.push_back(pan);
    }
    void Stop(std::string_view path) override { stopped.emplace_back(path); }
    int Count(std::string_view path) const {
        return int(std::count(played.begin(), played.end(), std::string(path)));
    }
    int Stops(std::string_view path) const {
        return int(std::count(stopped.begin(), stopped.end(), std::string(path)));
    }
    std::vector<std::string> played;
    std::vector<int> pans;
    std::vector<std::string> stopped;
};

class RecordingEffects : public WorldEffects {
  public:
    void TeleportWave(double x, double y) override { teleportWaves.push_back({x, y}); }
    void BombExplosion(double x, double y) override { explosions.push_back({x, y}); }
    void ExitWave(double, double) override { ++exitWaves; }
    void LandingDust(double, double) override { ++dust; }
    void MonsterStar(double, double) override { ++stars; }
    std::vector<std::pair<double, double>> teleportWaves;
    std::vector<std::pair<double, double>> explosions;
    int exitWaves = 0;
    int dust = 0;
    int stars = 0;
};

// A font of `count` capital letters from A, each `advance` px wide, in cells of
// `cellWidth` x `cellHeight`, eight to a row.
inline FontMetrics LetterMetrics(int count, int advance, int cellWidth, int cellHeight) {
    FontMetrics m;
    m.cellWidth = cellWidth;
    m.cellHeight = cellHeight;
    m.cellsPerRow = 8;
    for (int i = 0; i < count; ++i) {
        m.glyphs.push_back({int16_t(i), char16_t(u'A' + i), uint16_t(advance)});
    }
    return m;
}

// A hero 30 px tall on a 20 x 30 contact box, running 2.5 px and climbing 2 px a tick,
// whose dig opens its hole after frame 3.
inline HeroParams TestHeroParams() {
    HeroParams p;
    p.digFrame = 3;
    p.height = 30;
    p.collideWidth = 20;
    p.collideHeight = 30;
    p.timeStand2Start = 300;
    p.stand2IntervalMin = 300;
    p.stand2IntervalMax = 600;
    p.vxRunGround = 2.5;
    p.vyClimbUp = 2.0;
    p.vyClimbDown = 2.0;
    p.vyStartFall = 1.0;
    p.vyFall = 0.3;
    p.vyMaxFall = 7.0;
    return p;
}

// Every figure of the hero: 8 frames of 40 x 40, 8 to a line, half a frame a tick.
inline std::array<Animation, kHeroAnimCount> TestHeroAnimations() {
    std::array<Animation, kHeroAnimCount> anims{};
    for (Animation& a : anims) {
        a.NumFrames = 7;
        a.FramesInLine = 8;
        a.FrameWidth = 40;
        a.FrameHeight = 40;
        a.AnimSpeed = 0.5;
    }
    return anims;
}

// An open level: a brick floor on row 10 from wall to wall, the hero starting at (2, 9).
inline LevelRecord FloorLevel() {
    LevelRecord level;
    for (int c = 0; c < kLevelColumns; ++c) {
        level.SetTerrain(c, 10, CellCode::Brick);
    }
    level.SetTerrain(2, 9, CellCode::HeroStart);
    return level;
}

// A game session over an install folder the test fills, with recording sounds and
// effects and the interface that only fades the view. The test gives the hero's data
// before it enters a level.
class SessionTest : public ::testing::Test {
  protected:
    SessionTest() : install(dir.Path()), session(ctx, packs, install, sounds) {
        session.SetGemContactSize(30, 30);
        session.SetEffects(&effects);
        // The floating messages name their texts: "Exit1" .. "Exit5" and "Key".
        dir.Write("data/config/gamestring.uini",
                  StringTableFile({"[Hints]", "Exit1=Exit1", "Exit2=Exit2", "Exit3=Exit3",
                                   "Exit4=Exit4", "Exit5=Exit5", "Key=Key"}));
    }

    // The text of the last floating message the session put on screen.
    std::string LastMessage() const { return Utf16ToUtf8(session.messages.LastShown()); }

    // Enters a game with five lives on level `level` of a pack of three copies of
    // `record`.
    void Enter(const LevelRecord& record, int level = 0) {
        LevelPack pack;
        pack.filePath = "packs\\standard\\test.gkp";
        pack.levels = {record, record, record};
        packs.Packs().push_back(pack);
        packs.currentLevel = level;
        ASSERT_EQ(session.StartLevel(true), 0);
        ASSERT_EQ(session.Load(1234), 0);
        session.lives = 5;
        ui.LevelReset(session);
    }

    void Frame(double step = 1.0) {
        ctx.GameStep = step;
        ctx.InterfaceStep = step;
        ui.Update(session);
        session.Update();
    }

    // Runs frames until `done` holds, at most `limit`; returns how many ran.
    template <typename Pred>
    int RunUntil(Pred done, int limit = 5000) {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    TempDir dir;
    GameContext ctx;
    LevelPackList packs;
    InstallFolder install;
    RecordingSounds sounds;
    RecordingEffects effects;
    GameSession session;
    FadeOnlyInterface ui;
};

}  // namespace gemrake::test
