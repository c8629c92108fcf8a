// The real program given hostile files: numbers no sane file holds, folders where files
// should be, a user folder that cannot be written and a pack file that is no pack. Run
// in the sanitizer build too, where an overflow or an out-of-range conversion stops the
// program.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "frontend/profile_file.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::InstallOverlay;
using test::Play;
using test::PlayResult;
using test::PlayRun;
using test::ReadAll;

// Every number in the file (a value that is a plain decimal number) replaced by `value`.
std::string WithEveryNumber(const std::string& text, const std::string& value) {
    static const std::regex number(R"(^([^;\[=\r\n]+=)[ \t]*-?[0-9]+(\.[0-9]*)?[ \t]*$)",
                                   std::regex::multiline);
    return std::regex_replace(text, number, "$1" + value);
}

TEST(HostileFiles, ExtremeNumbersInDescriptionAndSettingsFilesPlayWithoutHarm) {
    // The hero's, a monster's, the backgrounds', the buttons' and the interface's
    // descriptions and the controls, each number in them set to one extreme value; the
    // first forest level is played with keys, the mouse and the controller.
    const std::vector<std::string> files = {
        "Data/config/Hero.ini",
        "Data/config/Monster_Troll.ini",
        "Data/config/backgrounds/worlds/1/background/backgrounds.ini",
        "Data/config/backgrounds/worlds/1/background/animation.ini",
        "Data/config/backgrounds/worlds/1/background/effects.ini",
        "Data/config/MenuButtons.ini",
        "Data/config/interface.ini",
        "Data/config/Controls.ini",
    };
    const std::string keys =
        "frame 5: down Right\n"
        "frame 6: pad axis x 1000\n"
        "frame 7: mouse move 10000 -10000\n"
        "frame 7: mouse move 10000 -10000\n"
        "frame 8: mouse down left\n"
        "frame 60: up Right\n"
        "frame 60: pad axis x -1000\n"
        "frame 61: down X\n"
        "frame 70: up X\n"
        "frame 70: mouse up left\n"
        "frame 80: down Escape\n"
        "frame 82: up Escape\n";
    for (const char* value :
         {"-2147483648", "2147483647", "1e30", "-1e30", "nan", "inf", "-inf", "", "text"}) {
        SCOPED_TRACE(value);
        InstallOverlay install;
        for (const std::string& file : files) {
            std::string text = ReadAll(fs::path(GEMRAKE_GAMEDATA_DIR) / file);
            ASSERT_FALSE(text.empty()) << file;
            install.Write(file, WithEveryNumber(text, value));
        }
        PlayRun run;
        run.data = install.Path();
        run.pack = "packs\\standard\\1_forest.gkp";
        run.keys = keys;
        run.frames = 120;
        PlayResult result = Play(run);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.log.find("\nFinished: "), std::string::npos) << result.log;
    }
}

TEST(HostileFiles, AFolderUnderAFileNameIsPassedOverOrStopsTheStartUpWithItsReason) {
    // A folder named "Config.ini" in the user folder is a settings file that cannot be
    // read: the game says so and starts with the shipped settings.
    test::TempDir user;
    fs::create_directories(user / "Config.ini");
    std::string output;
    EXPECT_EQ(test::RunGame({"--data", GEMRAKE_GAMEDATA_DIR, "--user-dir", user.Path().string(),
                             "--frames", "3"},
                            &output),
              0)
        << output;
    std::string log = ReadAll(user / "Gemrake3.log");
    EXPECT_NE(log.find("Config.ini cannot be read, it is a folder: the shipped settings are used"),
              std::string::npos)
        << log;
    EXPECT_TRUE(fs::is_directory(user / "Config.ini"));

    // An input script that is a folder stops the start-up with a failing status.
    fs::remove(user / "Config.ini");
    fs::create_directories(user / "keys");
    EXPECT_EQ(test::RunGame({"--data", GEMRAKE_GAMEDATA_DIR, "--user-dir", user.Path().string(),
                             "--frames", "3", "--input", (user / "keys").string()},
                            &output),
              1);
    EXPECT_NE(output.find("Cannot read the input script " + (user / "keys").string() +
                          ": it is a folder"),
              std::string::npos)
        << output;
}

TEST(HostileFiles, AUserFolderThatCannotBeWrittenIsToldAndNothingInItIsLost) {
    // A folder that cannot be made (a file stands on its way; even the superuser cannot
    // write there): both the log and the folder are named on the error output, and the
    // game plays.
    test::TempDir dir;
    dir.Write("file", "");
    const fs::path nowhere = dir / "file" / "user";
    std::string output;
    EXPECT_EQ(test::RunGame({"--data", GEMRAKE_GAMEDATA_DIR, "--user-dir", nowhere.string(),
                             "--frames", "30", "--play", "packs\\standard\\1_forest.gkp"},
                            &output),
              0)
        << output;
    EXPECT_NE(output.find("gemrake3: the log file " + (nowhere / "Gemrake3.log").string() +
                          " cannot be opened (Not a directory): the game goes on without a log"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("gemrake3: The user folder " + nowhere.string() +
                          " cannot be created (Not a directory): settings, players and scores "
                          "are not saved"),
              std::string::npos)
        << output;

    // A save that fails names its reason, and the player's file stays as it was.
    test::TempDir user;
    ProfileFileContents contents;
    contents.profiles.emplace_back();
    contents.profiles[0].name = u"ann";
    std::vector<uint8_t> bytes = SerializeProfileFile(contents);
    const std::string saved(bytes.begin(), bytes.end());
    user.Write("data.ssp", saved);
    fs::create_directories(user / "data.ssp.tmp");
    PlayRun run;
    run.userDir = user.Path();
    run.pack = "packs\\standard\\1_forest.gkp";
    run.frames = 30;
    PlayResult result = Play(run);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.log.find("Profile file " + (user / "data.ssp").string() +
                              " could not be written, its temporary file cannot be created: Is "
                              "a directory\n"),
              std::string::npos)
        << result.log;
    EXPECT_EQ(ReadAll(user / "data.ssp"), saved);
}

// A key pressed at one frame and let go at the next.
std::string Key(long frame, const char* key) {
    return "frame " + std::to_string(frame) + ": down " + key + "\nframe " +
           std::to_string(frame + 1) + ": up " + key + "\n";
}

TEST(HostileFiles, AStandardPackThatIsNoPackIsRefusedInTheMenusAndPassedOverInPlay) {
    InstallOverlay install;
    install.Write("packs/standard/1_forest.gkp", std::string(64, 'x'));

    // From the menus: a name, Play, OK on the first pack, start its first level. The
    // player is told why and stays in the menus.
    const std::string menuKeys = "frame 2: type Ann\n" + Key(3, "Return") + Key(10, "Return") +
                                 Key(70, "Return") + Key(150, "Return");
    PlayRun menus;
    menus.data = install.Path();
    menus.keys = test::AfterSkippedLogos(menuKeys);
    menus.fixedStepMs = 12;
    menus.frames = 260 + test::kSkippedLogoFrames;
    PlayResult refused = Play(menus);
    EXPECT_EQ(refused.status, 0) << refused.output;
    const std::string why =
        "The level pack packs\\standard\\1_forest.gkp cannot be played: not a level pack "
        "(wrong magic)";
    EXPECT_NE(refused.output.find(why), std::string::npos) << refused.output;
    EXPECT_NE(refused.log.find("Menus: " + why + "; the menus stay open\n"), std::string::npos)
        << refused.log;
    EXPECT_EQ(refused.log.find("Menus: a game starts"), std::string::npos) << refused.log;
    EXPECT_EQ(refused.log.find(" started (level number"), std::string::npos) << refused.log;

    // In play, the pack after a finished one is passed over: the hero takes the gem
    // beside it and walks into the exit, the panel is closed, and the next good pack
    // starts.
    LevelRecord level = test::ScreenFloorLevel(2);
    level.SetPickup(3, 11, CellCode::Gem1);
    level.SetTerrain(5, 11, CellCode::ExitHidden);
    test::WriteLevelPack(install, "packs/run.gkp", {level});
    PlayRun play;
    play.data = install.Path();
    play.pack = "packs/run.gkp";
    play.keys = "frame 40: down Right\nframe 240: up Right\n" + Key(300, "Space");
    play.fixedStepMs = 12;
    play.frames = 400;
    PlayResult passed = Play(play);
    EXPECT_EQ(passed.status, 0) << passed.output;
    EXPECT_NE(passed.log.find("Level pack packs\\standard\\1_forest.gkp holds no level to play: "
                              "passed over\n"),
              std::string::npos)
        << passed.log;
    EXPECT_NE(passed.log.find("Level 1 of pack packs\\standard\\2_halls.gkp started"),
              std::string::npos)
        << passed.log;
}

}  // namespace
}  // namespace gemrake
