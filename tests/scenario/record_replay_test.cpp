// Recording a game with --record and playing the recording back: the replay ends where
// the recorded game ended, also when it is replayed with --fast (nothing drawn).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/scripted_input.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

using test::EndState;
using test::ReadAll;
using test::TrollLevel;

TEST(RecordReplay, ARecordingReplaysFastToTheEndStateOfTheDrawnGame) {
    test::InstallOverlay install;
    test::WriteLevelPack(install, "packs/standard/record.gkp", {TrollLevel()});
    test::TempDir files;
    const std::string recording = (files.Path() / "recording.txt").string();
    // Keys, a typed cheat word, the mouse and the pad, as a player's session would have.
    const std::string keys =
        "frame 3: down Right\n"
        "frame 40: up Right\n"
        "frame 41: down X\n"
        "frame 44: up X\n"
        "frame 60: type EXTRAHEARTS\n"
        "frame 70: mouse move 12 -5\n"
        "frame 75: pad axis x -1000\n"
        "frame 110: pad axis x 0\n"
        "frame 120: down Right\n"
        "frame 121: repeat Right\n"
        "frame 170: up Right\n";
    test::PlayResult original = test::Play({.data = install.Path(),
                                            .pack = "packs/standard/record.gkp",
                                            .keys = keys,
                                            .fixedStepMs = 24,
                                            .seed = 11,
                                            .frames = 200,
                                            .extraArgs = {"--record", recording}});
    ASSERT_EQ(original.status, 0) << original.output;
    const std::string recorded = ReadAll(recording);
    ASSERT_EQ(ParseInputScript(recorded).error, "");
    EXPECT_NE(recorded.find("# options: --seed 11 --fixed-step 24 --play "
                            "packs/standard/record.gkp\n"),
              std::string::npos)
        << recorded;
    const std::string end = EndState(original.log);
    ASSERT_NE(end, "") << original.log;
    // The cheat word gave a sixth life: the typed keys reached the game.
    EXPECT_NE(end.find("lives 6"), std::string::npos) << end;

    // The original was drawn; the replay draws nothing and must not differ for it.
    test::PlayResult again = test::Play({.data = install.Path(),
                                         .pack = "packs/standard/record.gkp",
                                         .keys = recorded,
                                         .fixedStepMs = 24,
                                         .seed = 11,
                                         .frames = 200,
                                         .extraArgs = {"--fast"}});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(EndState(again.log), end);
}

TEST(RecordReplay, ARunWithoutInputStillWritesAPlayableRecording) {
    test::TempDir files;
    const std::filesystem::path recording = files.Path() / "idle.txt";
    // No seed and no step given: the recording names the ones the run used.
    int status = test::RunGame(
        {"--data", GEMRAKE_GAMEDATA_DIR, "--user-dir", (files.Path() / "user").string(), "--play",
         "packs/standard/1_forest.gkp", "--frames", "5", "--record", recording.string()});
    ASSERT_EQ(status, 0);
    const std::string text = ReadAll(recording);
    EXPECT_EQ(ParseInputScript(text).error, "");
    EXPECT_NE(text.find("# options: --seed "), std::string::npos) << text;
    EXPECT_NE(text.find(" --fixed-step 12 --play packs/standard/1_forest.gkp\n"), std::string::npos)
        << text;
}

TEST(RecordReplay, ARecordingOrLevelThatCannotBeHadStopsTheStartWithTheReason) {
    test::TempDir files;
    const std::string badFile = (files.Path() / "no" / "such" / "folder" / "r.txt").string();
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--record", badFile}, "Cannot write the recording"},
        {{"--level", "99"}, "--level 99: the pack packs/standard/1_forest.gkp has"},
    };
    for (const Case& c : cases) {
        test::TempDir user;
        std::vector<std::string> args = {
            "--data", GEMRAKE_GAMEDATA_DIR,          "--user-dir", user.Path().string(),
            "--play", "packs/standard/1_forest.gkp", "--frames",   "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string output;
        test::RunGame(args, &output);
        EXPECT_NE(output.find(c.reason), std::string::npos) << output;
        EXPECT_NE(ReadAll(user.Path() / "Gemrake3.log").find("InitApp   FAILED"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace gemrake
