// Demos: "Show me" on the pause panel plays the level's shipped solution and gives the
// level back to the player as they left it; the main menu left alone for 30 seconds
// plays the solutions of the levels the player has unlocked until any input brings it
// back as it was. Nothing a demo does is kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/level_demos.h"
#include "frontend/profile_file.h"
#include "platform/file_system.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"
#include "world/level_solutions.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;

// The shipped data set without the logo sequence (a script's frames are the game's from
// the first one) and without comics.
class DemoInstall : public test::InstallOverlay {
  public:
    explicit DemoInstall(bool comics = false) {
        Write("Data/config/logo.ini", "[COMMON]\n");
        if (!comics) {
            Write("Data/Config/Comics.ini", "[Common]\n");
        }
    }
};

// A shipped solution of level `level` of the first pack, and what its recording logged
// when it won the level: "completed (lives 5, score 580)".
struct ShippedSolution {
    SolutionEntry entry;
    std::string completion;
};

fs::path FirstPack() {
    std::vector<fs::path> packs;
    for (const auto& f : fs::directory_iterator(fs::path(GEMRAKE_GAMEDATA_DIR) / "packs/standard")) {
        if (f.path().extension() == ".gkp") {
            packs.push_back(f.path());
        }
    }
    std::sort(packs.begin(), packs.end());
    return packs.empty() ? fs::path() : packs.front();
}

std::optional<ShippedSolution> SolutionOfFirstPack(int level) {
    const fs::path data = GEMRAKE_GAMEDATA_DIR;
    std::optional<std::vector<uint8_t>> pack = ReadBinaryFile(FirstPack());
    std::optional<std::string> index = ReadTextFile(data / kSolutionIndex);
    if (!pack || !index) {
        return std::nullopt;
    }
    std::vector<SolutionEntry> entries = ReadSolutionIndex(*index);
    const SolutionEntry* e =
        FindSolution(entries, PackContentHash(ParseLevelPack(*pack).levels), level);
    if (!e) {
        return std::nullopt;
    }
    const std::string script = ReadAll(data / kSolutionsFolder / e->file);
    const size_t at = script.find(" completed (");
    return ShippedSolution{*e, script.substr(at + 1, script.find(')', at) - at)};
}

std::string Tap(long frame, const char* key) {
    return "frame " + std::to_string(frame) + ": down " + key + "\nframe " +
           std::to_string(frame + 1) + ": up " + key + "\n";
}

bool Logged(const test::LiveGame& game, const std::string& text) {
    return game.Log().find(text) != std::string::npos;
}

ProfileFileContents OnePlayer(int unlockedInFirstPack) {
    ProfileFileContents contents;
    PlayerProfile ann{};
    ann.name = u"Ann";
    ann.progress[0] = uint16_t(unlockedInFirstPack);
    contents.profiles = {ann};
    contents.highScores[0] = {u"Ann", 4200};
    return contents;
}

TEST(ShowMe, TheLevelPlaysItsSolutionThenGoesOnForThePlayerAsTheyLeftIt) {
    std::optional<ShippedSolution> solution = SolutionOfFirstPack(1);
    if (!solution) {
        GTEST_SKIP() << "the first pack's first level has no shipped solution";
    }
    DemoInstall install;
    // A few steps, then the pause panel: Down three times reaches "Show me".
    const std::string keys = "frame 30: down Right\nframe 150: up Right\n" + Tap(170, "Escape") +
                             Tap(200, "Down") + Tap(203, "Down") + Tap(206, "Down") +
                             Tap(210, "Return");
    test::LiveGame game(test::LiveGame::AtTheMenus{OnePlayer(0)}, install.Path(), keys, 24);
    ASSERT_TRUE(game.Started());
    game.App().EnterGame(false);
    game.RunUntil([&] { return game.App().Context().FreezeGame != 0; }, 200);
    const int lives = game.Session().lives, score = game.Session().score;
    const int gems = game.Session().gemsRemaining;
    game.RunUntil([&] { return Logged(game, "Demo of level 1 of pack"); }, 200);
    const std::string log = game.Log();
    ASSERT_NE(log.find("Pause panel closed by GameShowMe"), std::string::npos) << log;
    ASSERT_NE(log.find("(show me)"), std::string::npos) << log;
    const fs::path user = game.UserDir();
    const std::string profile = ReadAll(user / "data.ssp"), config = ReadAll(user / "Config.ini");
    ASSERT_FALSE(profile.empty());
    // The window loses the focus for a while: the demo plays on without a pause.
    game.RunUntil([] { return false; }, 60);
    WindowEvent focus;
    focus.type = WindowEvent::Type::Activate;
    focus.active = false;
    game.App().HandleEvent(focus);
    game.RunUntil([] { return false; }, 5);
    focus.active = true;
    game.App().HandleEvent(focus);

    // The demo wins the level as the recording did.
    game.RunUntil([&] { return Logged(game, "Level complete panel shown"); },
                  solution->entry.frames + 50);
    EXPECT_NE(game.Log().find(solution->completion), std::string::npos)
        << "expected " << solution->completion << " in\n"
        << game.Log();
    EXPECT_EQ(game.Session().lives, 5);
    EXPECT_EQ(test::LogLines(game.Log(), "Pause panel opened").size(), 1u);

    // It ends by itself; the level starts again with the player's lives, score and gems.
    game.RunUntil([&] { return Logged(game, "The level goes on for the player"); },
                  kDemoTailFrames + 10);
    game.Frame();
    EXPECT_TRUE(Logged(game, "Demo ended\n"));
    EXPECT_TRUE(Logged(game, "The level goes on for the player (lives " + std::to_string(lives) +
                                 ", score " + std::to_string(score) + ")"))
        << game.Log();
    EXPECT_EQ(game.Session().lives, lives);
    EXPECT_EQ(game.Session().score, score);
    EXPECT_EQ(game.Session().gemsRemaining, gems);
    EXPECT_FALSE(game.Session().levelComplete);
    EXPECT_EQ(game.App().Packs().currentLevel, 0);
    // Nothing of the demo was kept: no progress, no saved game, no settings.
    EXPECT_EQ(ReadAll(user / "data.ssp"), profile);
    EXPECT_EQ(ReadAll(user / "Config.ini"), config);
    EXPECT_EQ(game.App().Profiles().Current().progress[0], 0);
}

// "Show me" is on only for a level whose pack has the very content its solution was
// recorded on: Down from "Help" passes over it when it is off.
TEST(ShowMe, IsOffForALevelWithoutASolutionOrWhosePackChanged) {
    const fs::path first = FirstPack();
    if (!SolutionOfFirstPack(1)) {
        GTEST_SKIP() << "the first pack's first level has no shipped solution";
    }
    const std::string game = "packs/standard/" + first.filename().string();
    std::vector<uint8_t> changed = *ReadBinaryFile(first);
    LevelPackContents contents = ParseLevelPack(changed);
    ASSERT_GE(contents.levels.size(), 2u);
    // Another level of the pack changes: the first level's solution is not offered either.
    LevelRecord& last = contents.levels.back();
    last.SetTerrain(39, 0, uint16_t(last.Terrain(39, 0) == CellCode::Brick ? CellCode::Concrete
                                                                            : CellCode::Brick));
    changed = SerializeLevelPack(contents.levels, contents.headerReserved, contents.trailing);
    struct Case {
        const char* what;
        std::vector<uint8_t> pack;  // replaces the first pack; empty: as shipped
        const char* chosen;
    } cases[] = {
        {"as shipped", {}, "GameShowMe"},
        {"changed", changed, "GameMainMenu"},
        {"no solution", SerializeLevelPack(std::vector<LevelRecord>{test::OpenExitLevel(12)}),
         "GameMainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoInstall install;
        if (!c.pack.empty()) {
            install.Write(game, std::string(c.pack.begin(), c.pack.end()));
        }
        test::PlayResult run = test::Play(
            {.data = install.Path(),
             .pack = game,
             .keys = Tap(40, "Escape") + Tap(70, "Down") + Tap(73, "Down") + Tap(76, "Down") +
                     Tap(80, "Return"),
             .frames = 140,
             .extraArgs = {"--fast"}});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.log.find(std::string("Pause panel closed by ") + c.chosen), std::string::npos)
            << run.log;
    }
}

TEST(TitleDemo, TheIdleMainMenuShowsTheUnlockedLevelsUntilAKeyBringsItBackAsItWas) {
    std::optional<ShippedSolution> first = SolutionOfFirstPack(1), second = SolutionOfFirstPack(2);
    if (!first || !second) {
        GTEST_SKIP() << "the first pack's first two levels have no shipped solutions";
    }
    // Comics as shipped: the first level has one before it, which a demo does not show.
    DemoInstall install(true);
    constexpr long kLastInput = 6;
    constexpr long kIdleFrames = 30'000 / 24;
    // The second demo starts after the first one's frames and the frame that set it up.
    const long secondDemo = kLastInput + kIdleFrames + 2 + first->entry.frames + kDemoTailFrames;
    const long press = secondDemo + 60;
    // Down moves the highlight to the second button; much later a key ends the demo, and
    // then Return acts on the highlighted button.
    const std::string keys = Tap(kLastInput - 1, "Down") + "frame " + std::to_string(press) +
                             ": down Space\nframe " + std::to_string(press + 3) + ": up Space\n" +
                             Tap(press + 30, "Return");
    // Two levels of the first pack unlocked.
    test::LiveGame game(test::LiveGame::AtTheMenus{OnePlayer(1)}, install.Path(), keys, 24);
    ASSERT_TRUE(game.Started());
    game.RunUntil([] { return false; }, 20);
    FrontEnd& menus = *game.App().Menus();
    ASSERT_EQ(menus.Current(), MenuScreen::MainMenu);
    const Point cursor{menus.Cursor().x, menus.Cursor().y};
    const std::optional<FocusSpot> highlight = menus.Highlight();
    ASSERT_TRUE(highlight && highlight->Is(ButtonId::MainHighscore));
    const int pack = game.App().Packs().currentPack, level = game.App().Packs().currentLevel;
    const fs::path user = game.UserDir();
    const std::string profile = ReadAll(user / "data.ssp"), config = ReadAll(user / "Config.ini");

    game.RunUntil([&] { return Logged(game, "Demo of level"); }, kIdleFrames + 100);
    // 30 seconds of 24 ms frames after the last key.
    EXPECT_NEAR(double(game.FramesRun()), double(kLastInput + kIdleFrames), 3.0);
    game.RunUntil([] { return false; }, press - game.FramesRun());
    ASSERT_EQ(game.App().Context().appState, AppState::InGame);
    std::vector<std::smatch> demos =
        test::LogLines(game.Log(), R"(Demo of level (\d+) of pack \S+ started \(title screen\))");
    ASSERT_EQ(demos.size(), 2u) << game.Log();
    EXPECT_EQ(demos[0][1], "1");
    EXPECT_EQ(demos[1][1], "2");

    game.RunUntil([&] { return game.App().Context().appState == AppState::Menu; }, 10);
    EXPECT_TRUE(Logged(game, "Demo ended by the player\nBack to the main menu\n")) << game.Log();
    EXPECT_EQ(menus.Current(), MenuScreen::MainMenu);
    EXPECT_EQ((Point{menus.Cursor().x, menus.Cursor().y}), cursor);
    std::optional<FocusSpot> after = menus.Highlight();
    EXPECT_TRUE(after && after->SameAs(*highlight));
    EXPECT_EQ(game.App().Packs().currentPack, pack);
    EXPECT_EQ(game.App().Packs().currentLevel, level);
    EXPECT_EQ(ReadAll(user / "data.ssp"), profile);
    EXPECT_EQ(ReadAll(user / "Config.ini"), config);
    EXPECT_EQ(game.Log().find("Comic "), std::string::npos);
    // The menu takes its keys again: Return acts on the highlighted button.
    game.RunUntil([&] { return Logged(game, "Menu screen: HighScores"); }, 60);
    EXPECT_TRUE(Logged(game, "Menu screen: HighScores")) << game.Log();
}

}  // namespace
}  // namespace gemrake
