// The menus in the real program, headless, driven by scripted keys: the first start asks
// for a name, the name makes a player, Play leads through the packs and levels into a
// game, a game left through the pause panel can be continued with the gems that were
// left, and the exit question ends the program (unless --no-quit refuses it).

#include <gtest/gtest.h>

#include <string>

#include "frontend/profile_file.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::LogLines;
using test::ReadAll;

// The first start: a name typed and confirmed at frame 2. Frames count from the first menu
// frame (RunMenus skips the logo screens before it).
constexpr const char* kName =
    "frame 2: type Ann\n"
    "frame 3: down Return\n"
    "frame 4: up Return\n";

// A key pressed at one frame and let go at the next.
std::string Key(long frame, const char* key) {
    return "frame " + std::to_string(frame) + ": down " + key + "\nframe " +
           std::to_string(frame + 1) + ": up " + key + "\n";
}

test::PlayResult RunMenus(const fs::path& data, const fs::path& user, const std::string& keys,
                          long frames) {
    return test::Play({.data = data,
                       .userDir = user,
                       .keys = test::AfterSkippedLogos(keys),
                       .fixedStepMs = 12,
                       .frames = frames + test::kSkippedLogoFrames,
                       .screenshot = true});
}

std::vector<std::string> Screens(const std::string& log) {
    std::vector<std::string> out;
    for (const std::smatch& m : LogLines(log, R"(Menu(?:s built on| screen:) (\w+))")) {
        out.push_back(m[1]);
    }
    return out;
}

TEST(MenusScenario, AFirstStartAsksForANameAndTheNameMakesThePlayer) {
    test::TempDir user;
    test::PlayResult first = RunMenus(GEMRAKE_GAMEDATA_DIR, user.Path(), "", 40);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(Screens(first.log), std::vector<std::string>{"FirstPlayerName"});
    EXPECT_FALSE(fs::exists(user / "data.ssp")) << "no file before a name is given";

    test::PlayResult named = RunMenus(GEMRAKE_GAMEDATA_DIR, user.Path(), kName, 30);
    ASSERT_EQ(named.status, 0) << named.output;
    EXPECT_EQ(Screens(named.log), (std::vector<std::string>{"FirstPlayerName", "MainMenu"}));
    std::string bytes = ReadAll(user / "data.ssp");
    ProfileFileParse parsed = ParseProfileFile(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_EQ(parsed.problem, "");
    ASSERT_EQ(parsed.contents.profiles.size(), 1u);
    EXPECT_EQ(parsed.contents.profiles[0].name, u"ann") << "typed capitals arrive in lower case";

    // The next start opens on the main menu with that player.
    test::PlayResult again = RunMenus(GEMRAKE_GAMEDATA_DIR, user.Path(), "", 30);
    EXPECT_EQ(Screens(again.log), std::vector<std::string>{"MainMenu"});
}

TEST(MenusScenario, PlayLeadsThroughThePacksAndLevelsIntoTheChosenLevel) {
    test::TempDir user;
    // Play, OK on the first pack; the cheat word opens every level, Right twice chooses
    // the third level, Enter starts it.
    std::string keys = std::string(kName) + Key(10, "Return") + Key(70, "Return") +
                       "frame 130: type TRIUMPH\n" + Key(135, "Right") + Key(140, "Right") +
                       Key(150, "Return");
    test::PlayResult run = RunMenus(GEMRAKE_GAMEDATA_DIR, user.Path(), keys, 260);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Screens(run.log), (std::vector<std::string>{"FirstPlayerName", "MainMenu",
                                                          "PackSelect", "LevelSelect"}));
    EXPECT_NE(run.log.find("Menus: a game starts\n"), std::string::npos) << run.log;
    auto starts = LogLines(run.log, R"(Level (\d+) of pack (\S+) started)");
    ASSERT_EQ(starts.size(), 1u) << run.log;
    EXPECT_EQ(starts[0][1], "3");
    EXPECT_NE(starts[0][2].str().find("1_forest.gkp"), std::string::npos);
}

TEST(MenusScenario, TheExitQuestionEndsTheProgramNormally) {
    test::TempDir user;
    // Down four times to "EXIT", Enter; Left to "YES", Enter. The frame limit is far away:
    // the program must end by itself.
    std::string exit = Key(8, "Down") + Key(10, "Down") + Key(12, "Down") + Key(14, "Down") +
                       Key(16, "Return") + Key(80, "Left") + Key(82, "Return");
    test::PlayResult run = RunMenus(GEMRAKE_GAMEDATA_DIR, user.Path(), kName + exit, 100000);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Screens(run.log),
              (std::vector<std::string>{"FirstPlayerName", "MainMenu", "ExitConfirm"}));
    EXPECT_NE(run.log.find("\nFinished: "), std::string::npos);

    // With --no-quit (long runs of random input) YES is refused: the question stays
    // until Escape leads back to the main menu.
    test::PlayResult kept = test::Play({.data = GEMRAKE_GAMEDATA_DIR,
                                        .userDir = user.Path(),
                                        .keys = test::AfterSkippedLogos(exit + Key(120, "Escape")),
                                        .fixedStepMs = 12,
                                        .frames = 200 + test::kSkippedLogoFrames,
                                        .extraArgs = {"--no-quit"}});
    EXPECT_EQ(kept.status, 0) << kept.output;
    EXPECT_NE(kept.log.find("Exit refused (--no-quit): the menus stay open\n"), std::string::npos)
        << kept.log;
    EXPECT_EQ(Screens(kept.log),
              (std::vector<std::string>{"MainMenu", "ExitConfirm", "MainMenu"}));
}

TEST(MenusScenario, AGameLeftThroughThePauseMenuContinuesWithTheGemsThatWereLeft) {
    // One screen: the hero on a floor, one gem near him and three far away.
    test::InstallOverlay install;
    LevelRecord level = test::ScreenFloorLevel(2);
    for (int c : {4, 12, 13, 14}) {
        level.SetPickup(c, 11, uint16_t(CellCode::Gem1));
    }
    level.SetTerrain(18, 11, CellCode::ExitHidden);
    test::WriteLevelPack(install, "packs/standard/1_forest.gkp", {level, level});
    install.Write("Data/config/Comics.ini", "; none\n");
    test::TempDir user;
    // Play, OK on the first pack, the cheat word, Right to the second level (a game on the
    // very first level is never offered for continuing), Enter; run right over the near
    // gem; Escape, Up to the main-menu button, Enter. Back in the menus Play offers
    // Continue.
    std::string keys = std::string(kName) + Key(10, "Return") + Key(70, "Return") +
                       "frame 130: type TRIUMPH\n" + Key(135, "Right") + Key(150, "Return") +
                       "frame 270: down Right\nframe 370: up Right\n" + Key(420, "Escape") +
                       Key(480, "Up") + Key(490, "Return") + Key(720, "Return") + Key(780, "Up") +
                       Key(790, "Return");
    test::PlayResult run = RunMenus(install.Path(), user.Path(), keys, 1020);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Screens(run.log),
              (std::vector<std::string>{"FirstPlayerName", "MainMenu", "PackSelect", "LevelSelect",
                                        "MainMenu", "ContinueChoice"}))
        << run.log;
    EXPECT_NE(run.log.find("Menus: the saved game continues\n"), std::string::npos) << run.log;
    EXPECT_EQ(LogLines(run.log, R"(Level 2 of pack \S+ started)").size(), 2u) << run.log;
    EXPECT_NE(run.log.find("gems left 3\n"), std::string::npos) << run.log;
}

}  // namespace
}  // namespace gemrake
