// The real program given hostile files: numbers no sane file holds, and folders where
// files should be. Run in the sanitizer build too, where an overflow or an out-of-range
// conversion stops the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/scenario_support.h"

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

}  // namespace
}  // namespace gemrake
