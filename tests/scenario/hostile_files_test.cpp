// The real program given hostile files: numbers no sane file holds, folders where files
// should be, a user folder that cannot be written and a pack file that is no pack. Run
// in the sanitizer build too, where an overflow or an out-of-range conversion stops the
// program.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "frontend/profile_file.h"
#include "input/scripted_input.h"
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

// The values every number of a file is set to, one at a time.
constexpr const char* kExtremeValues[] = {"-2147483648", "2147483647", "1e30", "-1e30", "nan",
                                          "inf",         "-inf",       "",     "text"};

// The data set's files written into the install folder with every number set to `value`.
bool OverlayWithEveryNumber(InstallOverlay& install, const std::vector<std::string>& files,
                            const char* value) {
    for (const std::string& file : files) {
        std::string text = ReadAll(fs::path(GEMRAKE_GAMEDATA_DIR) / file);
        if (text.empty()) {
            ADD_FAILURE() << file;
            return false;
        }
        install.Write(file, WithEveryNumber(text, value));
    }
    return true;
}

// A profile file of one player.
std::string OneProfileFile() {
    ProfileFileContents contents;
    contents.profiles.emplace_back();
    contents.profiles[0].name = u"ann";
    std::vector<uint8_t> bytes = SerializeProfileFile(contents);
    return std::string(bytes.begin(), bytes.end());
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
    for (const char* value : kExtremeValues) {
        SCOPED_TRACE(value);
        InstallOverlay install;
        ASSERT_TRUE(OverlayWithEveryNumber(install, files, value));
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

TEST(HostileFiles, ExtremeNumbersInTheMenuAndLogoFilesPassEveryScreenWithoutHarm) {
    // The menus' layouts and the logo sequence, each number in them set to one extreme
    // value. Keys skip the logos; the menus are then led through every screen, with the
    // mouse swept over each and pressed on those where a press starts nothing (it grabs
    // the volume knobs and the players' list).
    const std::vector<std::string> files = {"Data/config/MenuSurfaces.ini",
                                            "Data/config/MenuButtons.ini", "Data/config/logo.ini"};
    using A = MenuAction;
    const A walk[] = {A::Play,         A::NewGame,       A::PackNext,       A::SelectPack2,
                      A::ShowLevels,   A::LevelNext,     A::LevelPrevious,  A::ShowPacks,
                      A::PackCancel,   A::BackToMain,    A::ShowHighScores, A::BackToMain,
                      A::ShowOptions,  A::ToggleDepth,   A::ShowControls,   A::CancelControls,
                      A::ToggleDepth,  A::CancelOptions, A::ShowHelp,       A::HelpNext,
                      A::HelpPrevious, A::BackToMain,    A::ShowPlayers,    A::ScrollDown,
                      A::ScrollUp,     A::NewProfile,    A::CancelName,     A::AskDelete,
                      A::DeleteNo,     A::PlayersOk,     A::AskExit,        A::BackToMain};
    const MenuScreen pressed[] = {MenuScreen::Options, MenuScreen::Controls,
                                  MenuScreen::PlayerSelect, MenuScreen::PackSelect,
                                  MenuScreen::Help};
    ProfileFileContents players;
    for (const char16_t* name : {u"ann", u"bob", u"cid", u"dee", u"eve", u"fay"}) {
        players.profiles.emplace_back();
        players.profiles.back().name = name;
    }
    players.profiles[0].savedValid = 1;
    players.profiles[0].savedLevel = 1;
    const std::vector<uint8_t> playersFile = SerializeProfileFile(players);
    for (const char* value : kExtremeValues) {
        SCOPED_TRACE(value);
        InstallOverlay install;
        ASSERT_TRUE(OverlayWithEveryNumber(install, files, value));
        test::TempDir user;
        user.Write("data.ssp", std::string(playersFile.begin(), playersFile.end()));
        CommandLine options;
        options.dataDir = install.Path();
        options.userDir = user.Path();
        options.fixedStepMs = 12;
        options.seed = 7;
        Application app(options, std::make_unique<CapturedMessages>());
        InputScriptParse keys = ParseInputScript(
            "frame 1: down Space\nframe 2: up Space\nframe 4: down Space\nframe 5: up Space\n");
        auto script = std::make_unique<ScriptedInput>(std::move(keys.script));
        ScriptedInput& input = *script;
        app.SetScriptedInput(std::move(script));
        long menuFrames = 0;
        size_t done = 0;
        app.SetFrameHook([&](long) {
            FrontEnd* menus = app.Menus();
            if (!menus || !menus->Built() || app.Context().appState != AppState::Menu) {
                return;
            }
            ++menuFrames;
            input.mouse.dx = menuFrames % 40 < 20 ? 23 : -23;
            input.mouse.dy = menuFrames % 30 < 15 ? 17 : -17;
            bool press = std::find(std::begin(pressed), std::end(pressed), menus->Current()) !=
                         std::end(pressed);
            input.mouse.buttons[0] = press && menuFrames % 6 < 3 ? kInputDown : 0;
            if (menuFrames % 8 == 0) {
                if (done < std::size(walk)) {
                    menus->Dispatch(walk[done++]);
                } else {
                    app.RequestQuit();
                }
            }
        });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(done, std::size(walk));
        const std::string log = ReadAll(user / "Gemrake3.log");
        for (const char* screen :
             {"ContinueChoice", "PackSelect", "LevelSelect", "HighScores", "Options", "Controls",
              "Help", "PlayerSelect", "ExitConfirm", "MainMenu"}) {
            EXPECT_NE(log.find(std::string("Menu screen: ") + screen + "\n"), std::string::npos)
                << screen;
        }
        EXPECT_NE(log.find("\nFinished: "), std::string::npos) << log;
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

    // A save that fails names its reason, and the player's file stays as it was: the game
    // may write no file larger than 16 kB (not even the superuser can), and the players'
    // file is larger.
    test::TempDir user;
    ProfileFileContents contents;
    contents.profiles.resize(100);
    for (PlayerProfile& p : contents.profiles) {
        p.name = u"ann";
        p.savedItems.resize(50);
    }
    std::vector<uint8_t> bytes = SerializeProfileFile(contents);
    const std::string saved(bytes.begin(), bytes.end());
    ASSERT_GT(saved.size(), 64000u);
    user.Write("data.ssp", saved);
    EXPECT_EQ(test::RunGame({"--data", GEMRAKE_GAMEDATA_DIR, "--user-dir", user.Path().string(),
                             "--frames", "30", "--play", "packs\\standard\\1_forest.gkp"},
                            &output, "sh -c 'trap \"\" XFSZ; ulimit -f 32; exec \"$0\" \"$@\"'"),
              0)
        << output;
    std::string log = ReadAll(user / "Gemrake3.log");
    EXPECT_NE(log.find("Profile file " + (user / "data.ssp").string() +
                       " could not be written, its temporary file cannot be written: File too "
                       "large\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(ReadAll(user / "data.ssp"), saved);
}

// The game run without a script (so it also reads the player's controller mappings),
// killed if it hangs.
int RunUnscripted(const fs::path& user, std::string* output) {
    return test::RunGame({"--data", GEMRAKE_GAMEDATA_DIR, "--user-dir", user.string(), "--frames",
                          "30", "--fixed-step", "24", "--play", "packs\\standard\\1_forest.gkp"},
                         output, "timeout -s KILL 120");
}

TEST(HostileFiles, SavesWriteThroughNoPlantedLink) {
    // A link at every name a save's temporary file once had, and one at the log's name,
    // all pointing at a file of the player's that must stay as it is.
    test::TempDir dir;
    const fs::path user = dir / "user";
    fs::create_directories(user);
    const fs::path victim = dir.Write("victim", "precious");
    const std::string saved = OneProfileFile();
    std::ofstream(user / "data.ssp", std::ios::binary) << saved;
    for (const char* name :
         {"data.ssp.tmp", "Config.ini.tmp", "Controls.ini.tmp", "Gemrake3.log"}) {
        fs::create_symlink(victim, user / name);
    }
    std::string output;
    ASSERT_EQ(RunUnscripted(user, &output), 0) << output;
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user / "data.ssp")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user / "Gemrake3.log")));
    EXPECT_NE(ReadAll(user / "Gemrake3.log").find("\nFinished: "), std::string::npos);
    std::string bytes = ReadAll(user / "data.ssp");
    ProfileFileParse parsed = ParseProfileFile(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(parsed.problem, "");
    EXPECT_EQ(parsed.contents.profiles.size(), 1u);
}

TEST(HostileFiles, APipeOrAFolderUnderAFileNameNeverHangsTheGame) {
    // Pipes at the log's name, at the controller mappings' and at a save's old temporary
    // name: the game plays and ends, the log's absence told on the error output.
    test::TempDir dir;
    const fs::path user = dir / "user";
    fs::create_directories(user);
    const std::string saved = OneProfileFile();
    std::ofstream(user / "data.ssp", std::ios::binary) << saved;
    for (const char* name : {"Gemrake3.log", "gamecontrollerdb.txt", "data.ssp.tmp"}) {
        ASSERT_EQ(::mkfifo((user / name).c_str(), 0600), 0) << name;
    }
    std::string output;
    ASSERT_EQ(RunUnscripted(user, &output), 0) << output;
    EXPECT_NE(output.find("gemrake3: the log file " + (user / "Gemrake3.log").string() +
                          " cannot be opened (it is not a regular file): the game goes on "
                          "without a log"),
              std::string::npos)
        << output;
    EXPECT_TRUE(fs::is_fifo(user / "Gemrake3.log"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(user / "data.ssp")));

    // A folder at the mappings' name and a pipe at the controls' name: each with its
    // reason in the log.
    fs::remove(user / "Gemrake3.log");
    fs::remove(user / "gamecontrollerdb.txt");
    fs::create_directories(user / "gamecontrollerdb.txt");
    fs::remove(user / "Controls.ini");
    ASSERT_EQ(::mkfifo((user / "Controls.ini").c_str(), 0600), 0);
    ASSERT_EQ(RunUnscripted(user, &output), 0) << output;
    std::string log = ReadAll(user / "Gemrake3.log");
    EXPECT_NE(log.find("Controller mappings not read from " +
                       (user / "gamecontrollerdb.txt").string() + ": it is a folder\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Controls.ini cannot be read, it is not a regular file: no key or button "
                       "is bound, and the controls screen cannot save the bindings\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(fs::is_fifo(user / "Controls.ini"));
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
