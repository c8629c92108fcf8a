// A level attempt saved as a replay plays again to the tick: the same end state and the
// same last picture; a replay changes nothing of the player's; a replay that cannot be
// played is refused with its reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/profile_file.h"
#include "input/replay_file.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

using test::OpenExitLevel;

namespace fs = std::filesystem;
using test::EndState;
using test::ReadAll;
using test::TrollLevel;

// Runs a replay file with a fresh user folder (or `user`), drawing only its last frame.
test::PlayResult PlayReplay(const fs::path& data, const fs::path& replay, const fs::path& user,
                            const fs::path& shot) {
    test::PlayResult result;
    result.status = test::RunGame({"--data", data.string(), "--user-dir", user.string(), "--replay",
                                   replay.string(), "--fast", "--screenshot", shot.string()},
                                  &result.output);
    result.log = ReadAll(user / "Gemrake3.log");
    result.shot = test::DecodePicture(ReadAll(shot));
    return result;
}

TEST(AttemptReplay, AReplayEndsInTheStateAndPictureOfItsAttempt) {
    test::InstallOverlay install;
    test::WriteLevelPack(install, "packs/standard/replay.gkp", {TrollLevel()});
    test::TempDir files;
    const fs::path saved = files.Path() / "attempt.replay";
    // Keys held over the level's start, a typed cheat word, the mouse, the pad and the
    // pause panel, so every kind of input and a frozen stretch are in the attempt.
    const std::string keys =
        "frame 0: down Right\n"
        "frame 40: up Right\n"
        "frame 41: down X\n"
        "frame 44: up X\n"
        "frame 60: type EXTRAHEARTS\n"
        "frame 70: mouse move 12 -5\n"
        "frame 75: pad axis x -1000\n"
        "frame 110: pad axis x 0\n"
        "frame 120: down Escape\n"
        "frame 121: up Escape\n"
        "frame 140: down Escape\n"
        "frame 141: up Escape\n"
        "frame 150: down Right\n"
        "frame 190: up Right\n";
    test::PlayResult original = test::Play({.data = install.Path(),
                                            .pack = "packs/standard/replay.gkp",
                                            .keys = keys,
                                            .fixedStepMs = 24,
                                            .seed = 11,
                                            .frames = 220,
                                            .screenshot = true,
                                            .extraArgs = {"--save-replay", saved.string()}});
    ASSERT_EQ(original.status, 0) << original.output;
    const std::string end = EndState(original.log);
    ASSERT_NE(end.find("lives 6"), std::string::npos) << original.log;

    ReplayParse file = ReadReplay(ReadAll(saved));
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.replay->FrameCount(), 220);
    EXPECT_EQ(file.replay->level, 1);
    EXPECT_EQ(file.replay->lives, 5);

    test::TempDir user;
    test::PlayResult replay =
        PlayReplay(install.Path(), saved, user.Path(), files.Path() / "replay.png");
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(EndState(replay.log), end);
    ASSERT_TRUE(original.shot.image && replay.shot.image);
    EXPECT_TRUE(original.shot.image->argb == replay.shot.image->argb)
        << "the replay's last picture differs from its attempt's";
}

TEST(AttemptReplay, AReplayChangesNoFileOfThePlayers) {
    test::InstallOverlay install;
    test::WriteLevelPack(install, "packs/standard/replay.gkp", {TrollLevel()});
    test::TempDir files;
    const fs::path saved = files.Path() / "attempt.replay";
    test::PlayResult original = test::Play({.data = install.Path(),
                                            .pack = "packs/standard/replay.gkp",
                                            .keys = "frame 0: down Right\nframe 60: up Right\n",
                                            .frames = 80,
                                            .extraArgs = {"--save-replay", saved.string()}});
    ASSERT_EQ(original.status, 0) << original.output;

    // A player's folder with a profile that has progress and a saved game, and settings
    // of its own: a window size the run's window does not have, which the end of a
    // normal run would store.
    test::TempDir user;
    ProfileFileContents contents;
    PlayerProfile ann;
    ann.name = u"Ann";
    ann.progress[0] = 4;
    ann.savedValid = 1;
    ann.savedLevel = 3;
    ann.savedLives = 2;
    ann.savedScore = 900;
    contents.profiles = {ann};
    contents.highScores[0] = {u"Ann", 4200};
    std::vector<uint8_t> bytes = SerializeProfileFile(contents);
    const std::string profile(bytes.begin(), bytes.end());
    user.Write("data.ssp", profile);
    const std::string config =
        "[CONFIG]\nFullScreen=0\nDepth=32\nVSync=1\nShowFPS=0\nDebugCheats=0\n"
        "WindowWidth=1024\nWindowHeight=700\nWindowMaximized=1\n";
    user.Write("Config.ini", config);
    const std::string controls = "[CONTROLS]\nLeft=30\nRight=32\n";
    user.Write("Controls.ini", controls);

    test::PlayResult replay =
        PlayReplay(install.Path(), saved, user.Path(), files.Path() / "replay.png");
    ASSERT_EQ(replay.status, 0) << replay.output;
    // The attempt's own controls steer it, not the player's other ones.
    EXPECT_EQ(EndState(replay.log), EndState(original.log));
    EXPECT_EQ(ReadAll(user.Path() / "data.ssp"), profile);
    EXPECT_EQ(ReadAll(user.Path() / "Config.ini"), config);
    EXPECT_EQ(ReadAll(user.Path() / "Controls.ini"), controls);
}

TEST(AttemptReplay, AReplayThatCannotBePlayedStopsTheStartWithItsReason) {
    test::InstallOverlay install;
    test::WriteLevelPack(install, "packs/standard/replay.gkp", {TrollLevel()});
    test::TempDir files;
    const fs::path saved = files.Path() / "attempt.replay";
    ASSERT_EQ(test::Play({.data = install.Path(),
                          .pack = "packs/standard/replay.gkp",
                          .keys = "frame 0: down Right\nframe 20: up Right\n",
                          .frames = 30,
                          .extraArgs = {"--save-replay", saved.string()}})
                  .status,
              0);
    const std::string good = ReadAll(saved);
    const std::string body = good.substr(0, good.rfind("end "));
    auto sealed = [](std::string b) { return b + "end " + HashText(ContentHash(b)) + "\n"; };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string b = body;
        b.replace(b.find(from), from.size(), to);
        return sealed(b);
    };
    const std::string pack = body.substr(body.find("pack ") + 5, 16);
    struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {good.substr(0, good.size() / 2), "it is truncated"},
        {replaced("level 1", "level 2").substr(0, body.size()) + "end 0000000000000000\n",
         "it is damaged"},
        {replaced("program ", "program 9."), "it was recorded by version 9."},
        {replaced(pack, "0000000000000000"), "no installed level pack has the levels"},
        {replaced("level 1", "level 2"), "its level 2 is not in the pack"},
    };
    for (const Case& c : cases) {
        const fs::path file = files.Write("bad.replay", c.text);
        test::TempDir user;
        std::string output;
        int status = test::RunGame({"--data", install.Path().string(), "--user-dir",
                                    user.Path().string(), "--replay", file.string(), "--fast"},
                                   &output);
        EXPECT_NE(status, 0);
        EXPECT_NE(output.find("Cannot play the replay " + file.string() + ": " + c.reason),
                  std::string::npos)
            << output;
        EXPECT_NE(ReadAll(user.Path() / "Gemrake3.log").find("InitApp   FAILED"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace gemrake

namespace gemrake {
namespace {

TEST(AttemptReplay, TheLevelCompletePanelReplaysTheAttemptAndSavesIt) {
    test::TempDir files;
    const fs::path pack =
        test::WriteLevelPack(files, "test.gkp", {OpenExitLevel(6), OpenExitLevel(12)});
    test::TempDir user;
    // Into the exit; on the panel Down chooses "Replay", Enter plays it; after it, Down
    // twice chooses "Save replay"; then a key closes the panel.
    test::PlayResult run = test::Play({.pack = pack.string(),
                                       .userDir = user.Path(),
                                       .keys = "frame 40: down Right\n"
                                               "frame 210: up Right\n"
                                               "frame 230: down Down\nframe 231: up Down\n"
                                               "frame 235: down Return\nframe 236: up Return\n"
                                               "frame 500: down Down\nframe 501: up Down\n"
                                               "frame 503: down Down\nframe 504: up Down\n"
                                               "frame 506: down Return\nframe 507: up Return\n"
                                               "frame 530: down Space\nframe 532: up Space\n",
                                       .frames = 600,
                                       .extraArgs = {"--fast"}});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(test::LogLines(run.log, "Replay of the attempt at level 1 started").size(), 1u)
        << run.log;
    ASSERT_EQ(test::LogLines(run.log, "Replay ended: the game goes on").size(), 1u) << run.log;
    // The replay came to the panel again, and the game went on from it.
    EXPECT_EQ(test::LogLines(run.log, "Level complete panel shown").size(), 2u) << run.log;
    std::vector<std::smatch> saved = test::LogLines(run.log, "Replay saved: ([^\n]*)");
    ASSERT_EQ(saved.size(), 1u) << run.log;
    const fs::path file = saved[0][1].str();
    EXPECT_EQ(file.parent_path(), user.Path() / "replays");
    EXPECT_EQ(file.filename().string().rfind("test-level01-", 0), 0u) << file;
    ReplayParse read = ReadReplay(ReadAll(file));
    ASSERT_EQ(read.error, "");
    EXPECT_GT(read.replay->FrameCount(), 200);
    auto starts = test::LogLines(run.log, R"(Status panel: level (\d+), lives (\d+))");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back()[1], "2") << run.log;
    EXPECT_EQ(starts.back()[2], "5");
}

}  // namespace
}  // namespace gemrake

namespace gemrake {
namespace {

// Into the exit of a two-level pack, then "Replay" on the level-complete panel (Down,
// Return at frame 235); `during` adds input while the replay plays (it lasts about 200
// frames from frame 237).
test::PlayResult ReplayWithInput(const std::string& during) {
    test::TempDir files;
    const fs::path pack =
        test::WriteLevelPack(files, "test.gkp", {OpenExitLevel(6), OpenExitLevel(12)});
    return test::Play({.pack = pack.string(),
                       .keys = "frame 40: down Right\n"
                               "frame 210: up Right\n"
                               "frame 230: down Down\nframe 231: up Down\n"
                               "frame 235: down Return\nframe 236: up Return\n" +
                               during,
                       .frames = 520,
                       .extraArgs = {"--fast"}});
}

// Between the replay's start and end in the log.
std::string DuringReplay(const std::string& log) {
    const size_t start = log.find("Replay of the attempt at level 1 started");
    const size_t end = log.find("Replay ended: the game goes on");
    return start == std::string::npos || end == std::string::npos || end < start
               ? std::string()
               : log.substr(start, end - start);
}

TEST(AttemptReplay, AControllerTriggerHeldFastForwardsTheReplay) {
    test::PlayResult run =
        ReplayWithInput("frame 280: pad down 22\nframe 300: pad up 22\n"
                        "frame 320: pad down 21\nframe 330: pad up 21\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string replay = DuringReplay(run.log);
    ASSERT_FALSE(replay.empty()) << run.log;
    EXPECT_EQ(test::LogLines(replay, "Replay fast forward on\n").size(), 2u) << replay;
    EXPECT_EQ(test::LogLines(replay, "Replay fast forward off\n").size(), 2u) << replay;
}

// The keys of an input script are the player's keyboard: while a replay plays they only
// steer it, as the real keyboard's do (a key held fast forwards); a cheat word typed then
// does not reach the replayed game.
TEST(AttemptReplay, AScriptsKeysDuringAReplayDoNotReachTheReplayedGame) {
    test::PlayResult run =
        ReplayWithInput("frame 260: type JUMPAHEADS\nframe 300: down A\nframe 310: up A\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string replay = DuringReplay(run.log);
    ASSERT_FALSE(replay.empty()) << run.log;
    EXPECT_EQ(replay.find("Level 2 of pack"), std::string::npos) << replay;
    EXPECT_NE(replay.find("Replay fast forward on"), std::string::npos) << replay;
    EXPECT_NE(replay.find("Level complete panel shown"), std::string::npos) << replay;
}

}  // namespace
}  // namespace gemrake
