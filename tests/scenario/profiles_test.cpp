// A first start of the real program (the logo sequence, the loading screen, the menus
// with no profile yet), the logo screens skipped by scripted keys, and a game whose
// progress and saved gems reach the profile file and come back after a restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "frontend/profile_store.h"
#include "platform/file_system.h"
#include "support/scenario_support.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using test::ReadAll;
using test::TempDir;

// Gold of the title card's big word, anywhere along its line.
bool ShowsTheTitle(const Image& shot) {
    int gold = 0;
    for (int x = 100; x < 700; ++x) {
        for (int y = 250; y < 310; ++y) {
            uint32_t p = shot.At(x, y);
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            gold += (r > 200 && g > 160 && b < 120) ? 1 : 0;
        }
    }
    return gold > 1000;
}

size_t Find(const std::string& log, const std::string& line, size_t from = 0) {
    size_t at = log.find(line, from);
    EXPECT_NE(at, std::string::npos) << "missing after " << from << ": " << line;
    return at == std::string::npos ? from : at;
}

TEST(ProfilesScenario, FirstStartShowsTheLogoThenTheLoadingScreenAndReachesTheMenus) {
    // Inside the hold of the title card.
    test::PlayRun run;
    run.frames = 150;
    run.fixedStepMs = 12;
    run.screenshot = true;
    test::PlayResult r = test::Play(run);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(r.shot) << r.shot.error;
    EXPECT_TRUE(ShowsTheTitle(*r.shot.image));

    // The whole sequence, with every picture load in the log: the logos, then the name
    // and the loading pictures, then menu frames; no profile exists and none is written.
    TempDir user;
    user.Write("Config.ini",
               "[CONFIG]\r\nFullScreen=0\r\nLoadingLog=1\r\nDepth=32\r\nVsync=0\r\n"
               "ShowFPS=0\r\nDebugCheats=0\r\nDefaultVolume=50\r\nRunStr=\r\n");
    run.userDir = user.Path();
    run.frames = 600;
    run.screenshot = false;
    r = test::Play(run);
    ASSERT_EQ(r.status, 0) << r.output;
    size_t at = Find(r.log, "data.ssp not found: first start");
    at = Find(r.log, "data\\menu\\logos\\title.dds Loaded   OK", at);
    at = Find(r.log, "Logo screen 0 shown", at);
    at = Find(r.log, "Logo screen 1 shown", at);
    at = Find(r.log, "data\\menu\\custom\\name.dds Loaded   OK", at);
    at = Find(r.log, "data\\menu\\custom\\name_progress.dds Loaded   OK", at);
    at = Find(r.log, "data\\menu\\loading0_1.dds Loaded   OK", at);
    Find(r.log, "\nFinished: ", at);
    EXPECT_FALSE(std::filesystem::exists(user / "data.ssp"));
}

TEST(ProfilesScenario, ScriptedKeysSkipTheLogoScreensOneByOne) {
    test::PlayRun run;
    run.fixedStepMs = 12;
    run.frames = 40;
    run.screenshot = true;
    // One press on the title card, one on the motto card a few frames later.
    run.keys = "frame 1: down Space\nframe 2: up Space\nframe 4: down Return\nframe 5: up Return\n";
    test::PlayResult r = test::Play(run);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.log.find("Logo screen 0 skipped\nLogo screen 1 skipped\n"), std::string::npos)
        << r.log;
    // The menus' frames follow (black until the front end draws them).
    ASSERT_TRUE(r.shot);
    EXPECT_FALSE(ShowsTheTitle(*r.shot.image));

    // A single press skips the title card only: the motto card still plays in full.
    run.keys = "frame 1: down Space\nframe 2: up Space\n";
    run.frames = 400;
    r = test::Play(run);
    EXPECT_NE(r.log.find("Logo screen 0 skipped\nLogo screen 1 shown\n"), std::string::npos)
        << r.log;
}

TEST(ProfilesScenario, ARecordingKeepsTheKeysThatSkippedTheLogos) {
    TempDir files;
    const std::string recording = (files.Path() / "start.txt").string();
    test::PlayRun run;
    run.fixedStepMs = 12;
    run.frames = 12;
    run.keys = "frame 1: down Space\nframe 2: up Space\nframe 4: down Space\nframe 5: up Space\n";
    run.extraArgs = {"--record", recording};
    test::PlayResult r = test::Play(run);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string recorded = ReadAll(recording);
    EXPECT_NE(recorded.find("frame 1: down SPACE\nframe 2: up SPACE\nframe 4: down SPACE\n"),
              std::string::npos)
        << recorded;

    // Played back, the same logos are skipped at the same frames.
    run.keys = recorded;
    run.extraArgs.clear();
    r = test::Play(run);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.log.find("Logo screen 0 skipped\nLogo screen 1 skipped\n"), std::string::npos)
        << r.log;
}

// The program in this process, on the generated data set with a small first pack, so a
// game can be entered the way the front end enters it.
class ProfileGameTest : public ::testing::Test {
  protected:
    ProfileGameTest() {
        // Two one-screen levels with gems on the floor.
        std::vector<LevelRecord> levels;
        for (int n = 0; n < 2; ++n) {
            LevelRecord level = test::ScreenFloorLevel(2);
            for (int c = 5; c < 9 + n; ++c) {
                level.SetPickup(c, 11, uint16_t(CellCode::Gem1 + c % 6));
            }
            level.SetTerrain(18, 11, CellCode::ExitHidden);
            levels.push_back(level);
        }
        test::WriteLevelPack(install, "packs/standard/1_forest.gkp", levels);
        // No comic between these levels.
        install.Write("Data/config/Comics.ini", "; none\n");
        keys = install.Write("skip.txt", "frame 0: down Space\nframe 2: up Space\n");
    }

    std::unique_ptr<Application> Start() {
        CommandLine options;
        options.dataDir = install.Path();
        options.userDir = user.Path();
        options.fixedStepMs = 12;
        options.seed = 7;
        options.input = keys.string();
        auto app = std::make_unique<Application>(options, std::make_unique<CapturedMessages>());
        EXPECT_EQ(app->InitApp(), 0);
        return app;
    }
    static void Frames(Application& app, int n) {
        for (int i = 0; i < n; ++i) {
            app.RunFrame();
        }
    }
    static void Type(Application& app, const std::string& word) {
        for (char c : word) {
            WindowEvent e;
            e.type = WindowEvent::Type::KeyDown;
            e.virtualKey = c;
            app.HandleEvent(e);
        }
    }
    ProfileStore ReadBack() {
        LevelPackList packs;
        ProfileStore store(packs, user / "data.ssp", u"-", nullptr);
        EXPECT_FALSE(store.Load());
        return store;
    }

    test::InstallOverlay install;
    TempDir user;
    std::filesystem::path keys;
};

TEST_F(ProfileGameTest, ProgressAndTheSavedGemsReachTheFileAndComeBackAfterARestart) {
    {
        std::unique_ptr<Application> app = Start();
        ProfileStore& store = app->Profiles();
        ASSERT_TRUE(store.firstRun);
        // The first start's name entry holds a blank profile: what confirming its name does.
        ASSERT_EQ(store.profiles.size(), 1u);
        store.profiles.back().name = u"ann";
        store.firstRun = false;
        ASSERT_TRUE(store.Save());

        app->EnterGame(false);
        Frames(*app, 5);
        ASSERT_EQ(app->Session().gems.size(), 4u);
        // The level start saved the game at its start.
        EXPECT_EQ(ReadBack().Current().savedItems.size(), 4u);

        // On to the second level (5 gems); take one of them.
        Type(*app, "JUMPAHEADS");
        Frames(*app, 5);
        ASSERT_EQ(app->Packs().currentLevel, 1);
        GameSession& session = app->Session();
        ASSERT_EQ(session.gems.size(), 5u);
        session.gems.erase(session.gems.begin());
        session.Grid().pickups[size_t(GridIndex(5, 11))] = 0;

        // Closing the window during the level saves the game first.
        WindowEvent close;
        close.type = WindowEvent::Type::Close;
        app->HandleEvent(close);
        app->Shutdown();
    }
    ProfileStore saved = ReadBack();
    const PlayerProfile& p = saved.Current();
    EXPECT_EQ(p.name, u"ann");
    EXPECT_EQ(p.progress[0], 1);
    EXPECT_TRUE(p.HasSavedGame());
    EXPECT_EQ(p.savedLevel, 1);
    EXPECT_EQ(p.savedPack, 0);
    EXPECT_EQ(p.savedLives, 5);
    ASSERT_EQ(p.savedItems.size(), 4u);
    EXPECT_EQ(p.savedItems[0].column, 6);

    // A new run continues it: the second level, with the four gems that were left.
    std::unique_ptr<Application> app = Start();
    ASSERT_FALSE(app->Profiles().firstRun);
    app->EnterGame(true);
    Frames(*app, 3);
    EXPECT_EQ(app->Packs().currentLevel, 1);
    GameSession& session = app->Session();
    EXPECT_EQ(session.gemsRemaining, 4);
    ASSERT_EQ(session.gems.size(), 4u);
    EXPECT_EQ(session.gems[0].column, 6);
    EXPECT_EQ(session.Grid().pickups[size_t(GridIndex(5, 11))], 0);
    EXPECT_EQ(session.lives, 5);
    app->Shutdown();
}

}  // namespace
}  // namespace gemrake
