/*
 * Runs the whole Application against a temporary install folder and user folder, then checks what
 * it leaves behind: log text, files written to the user folder, window and music state, pixels
 * read back, and captured messages. SetUp writes a minimal pair of settings files and the
 * loading-screen pictures. Each test adjusts options before Make builds the Application, then
 * either calls Run for a bounded number of frames or drives InitApp, RunFrame and HandleEvent
 * before Shutdown. Most log checks use ContainsInOrder, which allows extra text between the
 * expected pieces.
 */
#include "app/application.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/ini_file.h"
#include "platform/keycodes.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using test::ReadAll;
using test::TempDir;

// Lines of `text` that contain `needle`, in order.
bool ContainsInOrder(const std::string& text, const std::vector<std::string>& lines) {
    // Each search starts after the end of the previous match, so the pieces must appear in the
    // given order without overlapping.
    size_t at = 0;
    for (const std::string& line : lines) {
        size_t found = text.find(line, at);
        if (found == std::string::npos) {
            // Names the piece that was not found and stops at the first failure.
            ADD_FAILURE() << "missing or out of order: \"" << line << "\"";
            return false;
        }
        at = found + line.size();
    }
    return true;
}

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // CRLF settings in the form of the shipped file; fixedStepMs fixes the logic step at 16
        // ms.
        install.Write("Data/config/Config.ini",
                      "[CONFIG]\r\nFullScreen=0\r\nLoadingLog=0\r\nDepth=32\r\nVSync=1\r\n"
                      "ShowFPS=0\r\nDebugCheats=0\r\nDefaultVolume=50\r\nRunStr=\r\n");
        install.Write("Data/config/Controls.ini", "[CONTROLS]\r\nUp=200\r\n");
        // The loading screen's pictures (a missing one would show a message).
        for (const char* picture :
             {"loading0_1", "loading0_2", "loading1_1", "loading1_2", "loading2_1", "loading2_2",
              "loading3_1", "loading3_2", "custom/name", "custom/name_progress"}) {
            // Pictures of 4x4 are enough to be found and decoded.
            install.Write(std::string("data/menu/") + picture + ".dds", test::TgaPicture(4, 4));
        }
        options.dataDir = install.Path();
        // The user folder is a subfolder that does not exist yet, so the run has to create and
        // seed it.
        options.userDir = user.Path() / "Gemrake3";
        options.fixedStepMs = 16;
    }

    // The application lives as long as the test, so `messages` stays valid.
    std::unique_ptr<Application>& Make() {
        // Only a raw pointer is kept here; ownership of the message sink moves into the
        // Application.
        auto captured = std::make_unique<CapturedMessages>();
        messages = captured.get();
        app = std::make_unique<Application>(options, std::move(captured));
        return app;
    }

    std::string Log() const { return ReadAll(*options.userDir / "Gemrake3.log"); }
    // The install folder holds no data set, so the menus can only report their missing
    // pictures: nothing else may have gone wrong.
    bool OnlyMissingPictures() const {
        for (const std::string& m : messages->shown) {
            // rfind with position 0 tests for a prefix, so any message not starting with "Can't
            // load - " fails.
            if (m.rfind("Can't load - ", 0) != 0) {
                ADD_FAILURE() << m;
                return false;
            }
        }
        return true;
    }

    TempDir install;
    TempDir user;
    CommandLine options;
    CapturedMessages* messages = nullptr;
    std::unique_ptr<Application> app;
};

TEST_F(ApplicationTest, ARunLogsStartUpAndShutdownAndSeedsTheUserFolder) {
    // Run stops by itself after three frames.
    options.frames = 3;
    EXPECT_EQ(Make()->Run(), 0);
    EXPECT_TRUE(ContainsInOrder(
        Log(), {
                   "Started: ",
                   "====================================================\nPellow: Gemrake 3\n"
                   "====================================================\n\n",
                   "Music & Sounds Loading   OK\n\n",
                   "\n-----------------------------------------------\nInitD3D\n"
                   "-----------------------------------------------\n",
                   "DirectX 8 or better installed\n\n",
                   "InitD3D -> Direct3DCreate8   OK\n",
                   "InitD3D -> Windowed = TRUE\n",
                   "InitD3D -> BackBufferFormat =  ",
                   "InitD3D -> pD3D-> CreateDevice   OK\n\n",
                   "Device capabilities:\nMaxTextureSize: ",
                   "InitD3D -> InitScene   OK\n",
                   "InitD3D -> CreateVB   OK\n",
                   "InitD3D -> CreateSystemFont   OK\n\n",
                   "\n-----------------------------------------------\nCleanup\n"
                   "-----------------------------------------------\n"
                   "pSystemFont -> Release\npSpriteVB -> Release\npViewportVB -> Release\n"
                   "pd3dDevice -> Release\npD3D -> Release\n",
                   "\nFinished: ",
               }));
    // Windowed start-up logs neither depth nor vertical sync.
    EXPECT_EQ(Log().find("Depth ="), std::string::npos);
    // The user folder is seeded with copies of the shipped settings files.
    EXPECT_EQ(ReadAll(*options.userDir / "Config.ini"),
              ReadAll(install / "Data/config/Config.ini"));
    EXPECT_EQ(ReadAll(*options.userDir / "Controls.ini"), "[CONTROLS]\r\nUp=200\r\n");
    EXPECT_TRUE(OnlyMissingPictures());
}

TEST_F(ApplicationTest, AFrameInTheMenusClearsToBlack) {
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    app->RunFrame();
    // The frame must be 800x600 with every pixel opaque black.
    std::vector<uint32_t> pixels = app->Graphics().Backend()->ReadPixels();
    ASSERT_EQ(pixels.size(), 800u * 600u);
    for (uint32_t p : pixels) {
        ASSERT_EQ(p, 0xFF000000u);
    }
    app->Shutdown();
}

TEST_F(ApplicationTest, ClosingTheWindowEndsTheLoop) {
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    WindowEvent close;
    close.type = WindowEvent::Type::Close;
    // The close event is queued before RunLoop, so the loop sees it and returns.
    app->GetWindow()->InjectEvent(close);
    app->RunLoop();
    EXPECT_TRUE(app->QuitRequested());
    app->Shutdown();
    EXPECT_NE(Log().find("pD3D -> Release\n\nFinished: "), std::string::npos);
}

TEST_F(ApplicationTest, AModeChangeInFullScreenRebuildsTheDeviceAndStoresTheSettings) {
    options.fullScreen = true;
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    // A full-screen start logs the size, depth and vsync that a windowed start leaves out.
    EXPECT_TRUE(ContainsInOrder(
        Log(), {"InitD3D -> Windowed = FALSE\n", "InitD3D -> Screen Width = 800\n",
                "InitD3D -> Screen Height = 600\n", "InitD3D -> Depth = 32\n",
                "InitD3D -> VSync = 1\n", "InitD3D -> BackBufferFormat =  22\n\n"}));

    // Not while playing: the change waits for the menus.
    app->Context().appState = AppState::InGame;
    // Asks for depth 16 and vsync 0, as the later log and settings checks show; while in game no
    // rebuild may happen.
    app->RequestModeChange(16, 0);
    app->RunFrame();
    EXPECT_EQ(Log().find("ReInitD3D"), std::string::npos);

    // Every file put in place in the user folder is seen: the display change is one save,
    // so a kill can never leave "Config.ini" with half of it.
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, options.userDir->c_str(), IN_MOVED_TO), 0);
    app->Context().appState = AppState::Menu;
    app->RunFrame();
    int saves = 0;
    alignas(inotify_event) char events[4096];
    ssize_t got = ::read(watch, events, sizeof events);
    // Each record is the fixed header followed by len bytes of name, so the walk advances by both.
    for (ssize_t at = 0; at < got;) {
        const auto* e = reinterpret_cast<const inotify_event*>(events + at);
        // Only records whose name equals Config.ini are counted.
        saves += e->len > 0 && std::string(e->name) == "Config.ini";
        at += ssize_t(sizeof(inotify_event) + e->len);
    }
    ::close(watch);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(ContainsInOrder(
        Log(), {"Cleanup\n", "pD3D -> Release\n",
                "\n-----------------------------------------------\nReInitD3D\n"
                "-----------------------------------------------\n",
                "\nReInitD3D -> Direct3DCreate8   OK\n", "ReInitD3D -> Windowed = FALSE\n",
                "ReInitD3D -> Depth = 16\n", "ReInitD3D -> VSync = 0\n",
                "ReInitD3D -> BackBufferFormat =  23\n\n",
                "ReInitD3D -> pD3D-> CreateDevice   OK\n\n", "ReInitD3D -> InitScene   OK\n",
                "ReInitD3D -> CreateVB   OK\n", "ReInitD3D -> CreateSystemFont   OK\n\n"}));
    // Device capabilities are logged on the first start only, not on a rebuild.
    EXPECT_EQ(Log().find("ReInitD3D -> Device capabilities"), std::string::npos);
    auto config = *options.userDir / "Config.ini";
    // The fallbacks differ from the expected values, so a missing key fails these checks.
    EXPECT_EQ(IniReadInt(config, "CONFIG", "Depth", 0), 16);
    EXPECT_EQ(IniReadInt(config, "CONFIG", "VSync", 1), 0);
    EXPECT_TRUE(app->Graphics().DeviceExists());
    app->RunFrame();
    app->Shutdown();
}

TEST_F(ApplicationTest, DisplaySettingsThatCannotStartFallBackToUsableOnes) {
    // A damaged "Config.ini" (empty: full screen at depth 3) takes the shipped default's
    // values; when that cannot start the display either, the built-in ones. The player's
    // file is kept as it is.
    struct Case {
        const char* player;
        const char* shipped;
        const char* line;
    };
    // In the first case the empty player file cannot start the display, so the shipped settings
    // are used. In the second, player and shipped files both ask for full screen at depth 24,
    // which fails, so the built-in settings take over.
    const Case cases[] = {
        {"", nullptr, "the shipped settings are used"},
        {"[CONFIG]\r\nFullScreen=1\r\nDepth=24\r\n",
         "[CONFIG]\r\nFullScreen=1\r\nDepth=24\r\nVSync=1\r\n", "the built-in settings are used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::TempDir freshUser;
        // A fresh user folder for each case keeps the first case's result out of the second.
        options.userDir = freshUser.Path();
        freshUser.Write("Config.ini", c.player);
        if (c.shipped) {
            install.Write("Data/config/Config.ini", c.shipped);
        }
        options.frames = 2;
        EXPECT_EQ(Make()->Run(), 0);
        EXPECT_TRUE(OnlyMissingPictures());
        EXPECT_TRUE(ContainsInOrder(Log(), {"Config.ini -> the display can't start with "
                                            "FullScreen",
                                            c.line, "InitD3D -> Windowed = TRUE\n"}));
        EXPECT_EQ(ReadAll(freshUser / "Config.ini"), c.player);
        // Destroys the Application before the next case replaces its folders.
        app.reset();
    }
}

TEST_F(ApplicationTest, AFailedStartUpEndsTheLogAtOnceAndAnswersFailure) {
    // The input script is refused after the graphics started: the reason is logged, and
    // nothing (no Cleanup block) comes between the failure line and the closing line.
    options.input = user.Write("keys.txt", "frame 0: down Lft\n");
    // The refused script makes Run answer non-zero.
    EXPECT_NE(Make()->Run(), 0);
    EXPECT_TRUE(ContainsInOrder(Log(), {"InitD3D -> CreateSystemFont   OK\n\n",
                                        "line 1: unknown key", "InitApp   FAILED\nFinished: "}));
    // After this failure no Cleanup block is logged.
    EXPECT_EQ(Log().find("Cleanup"), std::string::npos);
}

TEST_F(ApplicationTest, AFolderWithoutGameDataStopsTheStartUpWithOneMessage) {
    test::TempDir empty;
    options.dataDir = empty.Path();
    // Start-up stops before any window opens, with exactly one message, which names the folder.
    EXPECT_NE(Make()->Run(), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->shown[0].find(empty.Path().string()), std::string::npos);
    EXPECT_TRUE(ContainsInOrder(Log(), {"No game data in", "InitApp   FAILED\nFinished: "}));
    EXPECT_EQ(Log().find("InitD3D"), std::string::npos);  // no window was opened
}

TEST_F(ApplicationTest, APackToPlayThatDoesNotExistStopsTheStartUp) {
    options.play = (user / "nowhere.gkp").string();
    EXPECT_NE(Make()->Run(), 0);
    // A missing pack is reported only in the log, with no message shown.
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_TRUE(ContainsInOrder(Log(), {"nowhere.gkp", "InitApp   FAILED\nFinished: "}));
    EXPECT_EQ(Log().find("InitD3D"), std::string::npos);
}

TEST_F(ApplicationTest, StartsWithoutAnySettingsFileOrWritableUserFolder) {
    // Both settings files are removed, so start-up must work from its built-in values.
    std::filesystem::remove(install / "Data/config/Config.ini");
    std::filesystem::remove(install / "Data/config/Controls.ini");
    // A plain file stands where the user folder's parent would be, so the folder cannot be
    // created.
    auto blocker = user.Write("blocker", "");
    options.userDir = blocker / "Gemrake3";
    options.frames = 2;
    Make();
    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(OnlyMissingPictures());
}

TEST_F(ApplicationTest, DebugKeysWorkOnlyInPlayWithDebugCheats) {
    auto press = [](Application& app, int key) {
        WindowEvent e;
        e.type = WindowEvent::Type::KeyDown;
        e.virtualKey = key;
        app.HandleEvent(e);
    };
    install.Write("Data/config/Config.ini",
                  "[CONFIG]\r\nFullScreen=0\r\nDepth=32\r\nDebugCheats=1\r\n");
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    GameContext& ctx = app->Context();
    press(*app, vk::kPause);  // before the first frame key messages are not accepted
    EXPECT_EQ(ctx.FreezeGame, 0);
    app->RunFrame();
    press(*app, vk::kPause);  // in the menus: no debug keys
    EXPECT_EQ(ctx.FreezeGame, 0);
    // Setting the state to InGame is enough for the debug keys to act.
    ctx.appState = AppState::InGame;
    press(*app, vk::kPause);
    press(*app, vk::kHome);
    press(*app, vk::kInsert);
    EXPECT_EQ(ctx.FreezeGame, 1);
    EXPECT_EQ(ctx.SlowGame, 1);
    EXPECT_EQ(ctx.SlowInterface, 1);
    // Pause toggles, so a second press clears FreezeGame.
    press(*app, vk::kPause);
    EXPECT_EQ(ctx.FreezeGame, 0);
    app->Shutdown();
}

TEST_F(ApplicationTest, TheMenuCheatWordDependsOnDebugCheats) {
    // With DebugCheats off one word counts and with it on the other does; each case gives the
    // number of matches expected.
    struct Case {
        int debugCheats;
        const char* typed;
        int matches;
    } cases[] = {
        {0, "TRIUMPH", 1},
        {0, "ZQ", 0},
        {1, "ZQ", 1},
        {1, "TRIUMPH", 0},
        // Words are made of keys: lower-case typing presses the same keys.
        {0, "triumph", 1},
    };
    for (const Case& c : cases) {
        install.Write("Data/config/Config.ini",
                      "[CONFIG]\r\nFullScreen=0\r\nDepth=32\r\nDebugCheats=" +
                          std::to_string(c.debugCheats) + "\r\n");
        // Each case starts from an empty user folder, so the previous case's Config.ini is not
        // reused.
        std::filesystem::remove_all(*options.userDir);
        // The script types the word on frame 1, and Run ends after 3 frames.
        options.input = install.Write("keys.txt", std::string("frame 1: type ") + c.typed + "\n");
        options.frames = 3;
        Make();
        EXPECT_EQ(app->Run(), 0);
        EXPECT_EQ(app->MenuCheatsTyped(), c.matches)
            << c.typed << " with DebugCheats " << c.debugCheats;
    }
}

TEST_F(ApplicationTest, MenuMusicPlaysAndPausesWithTheWindow) {
    // A short WAV file stands in for the menu track: the mixer recognises it by content.
    std::string wav = "RIFF";
    // Appends v as four little-endian bytes.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav.push_back(char(v >> (8 * i)));
        }
    };
    // Thirty seconds at 8000 samples a second, long enough to still be playing after a few frames.
    const uint32_t samples = 8000 * 30;
    // The RIFF size counts the 36 header bytes after it plus the sample data.
    put32(36 + samples);
    wav += "WAVEfmt ";
    put32(16);
    wav += std::string("\x01\x00\x01\x00", 4);
    put32(8000);
    put32(8000);
    wav += std::string("\x01\x00\x08\x00", 4);
    wav += "data";
    put32(samples);
    wav += std::string(samples, char(128));
    // All three track names get the same data, so the playlist has three entries.
    for (const char* name : {"music1.ogg", "music2.ogg", "music3.ogg"}) {
        install.Write(std::string("Data/music/") + name, wav);
    }
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    app->RunFrame();
    MusicPlayer* music = app->Music();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->Exists());
    // Without audio output the player cannot load, so the test is skipped rather than failed.
    if (!music->Player()->Loaded()) {
        app->Shutdown();
        GTEST_SKIP() << "no audio output";
    }
    EXPECT_EQ(music->Playlist().size(), 3u);
    EXPECT_TRUE(music->Player()->IsPlaying());

    WindowEvent away;
    away.type = WindowEvent::Type::Activate;
    away.active = false;
    // Focus loss and return arrive as Activate events, with active set to false and then to true.
    app->HandleEvent(away);
    EXPECT_TRUE(music->Player()->IsPlaying());  // paused counts as playing
    WindowEvent back = away;
    back.active = true;
    app->HandleEvent(back);
    EXPECT_TRUE(music->Player()->IsPlaying());
    app->Shutdown();
}

// Alt+Enter as the window delivers it: Enter pressed while Alt is held.
void PressAltEnter(Application& app) {
    WindowEvent e;
    e.type = WindowEvent::Type::KeyDown;
    e.virtualKey = vk::kReturn;
    // Alt comes as a flag on the Enter key event, not as a separate key press.
    e.alt = true;
    app.HandleEvent(e);
}

Size DrawableSize(Application& app) {
    Size size;
    // The window reports its drawable size through out-parameters.
    app.GetWindow()->DrawableSize(size.width, size.height);
    return size;
}

TEST_F(ApplicationTest, AltEnterSwitchesFullScreenAndTheWindowKeepsItsSizeAcrossRuns) {
    install.Write("Data/config/Config.ini",
                  "[CONFIG]\r\nFullScreen=0\r\nDepth=32\r\nVSync=1\r\n"
                  "WindowWidth=1000\r\nWindowHeight=700\r\n");
    auto config = *options.userDir / "Config.ini";
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    // The window opens at the size from the settings, not at 800x600.
    EXPECT_EQ(DrawableSize(*app), (Size{1000, 700}));
    app->RunFrame();
    PressAltEnter(*app);
    EXPECT_TRUE(app->GetWindow()->IsFullScreen());
    // The switch is saved at once, before shutdown.
    EXPECT_EQ(IniReadInt(config, "CONFIG", "FullScreen", 0), 1);
    app->RunFrame();
    // Leaving while full screen keeps the window's own size for the next start.
    app->Shutdown();
    // The windowed size is kept even though the run ended in full screen.
    EXPECT_EQ(IniReadInt(config, "CONFIG", "WindowWidth", 0), 1000);
    EXPECT_EQ(IniReadInt(config, "CONFIG", "WindowHeight", 0), 700);

    // The second run reads the same user settings, so it starts in full screen.
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    EXPECT_TRUE(app->GetWindow()->IsFullScreen());
    app->RunFrame();
    PressAltEnter(*app);
    EXPECT_FALSE(app->GetWindow()->IsFullScreen());
    // Back in a window, the remembered 1000x700 is restored.
    EXPECT_EQ(DrawableSize(*app), (Size{1000, 700}));
    EXPECT_EQ(IniReadInt(config, "CONFIG", "FullScreen", 1), 0);
    app->Shutdown();
    EXPECT_TRUE(ContainsInOrder(
        Log(), {"InitD3D -> Windowed = FALSE\n", "Full screen switched off (Alt+Enter)\n"}));
}

TEST_F(ApplicationTest, TheScreenshotKeySavesTheLastFrameIntoTheUserFolder) {
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    app->RunFrame();
    WindowEvent f12;
    f12.type = WindowEvent::Type::KeyDown;
    f12.virtualKey = vk::kF12;
    app->HandleEvent(f12);
    app->HandleEvent(f12);  // a second in the same second gets a name of its own
    app->Shutdown();
    std::vector<std::smatch> saved;
    std::string log = Log();
    // Each saved screenshot writes one log line whose capture group is the file path.
    const std::regex line("Screenshot saved: (.*)\n");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
         ++it) {
        saved.push_back(*it);
    }
    ASSERT_EQ(saved.size(), 2u) << log;
    // Two shots in the same second must get different names.
    EXPECT_NE(saved[0][1].str(), saved[1][1].str());
    for (const std::smatch& m : saved) {
        std::filesystem::path file = m[1].str();
        EXPECT_EQ(file.parent_path(), *options.userDir);
        EXPECT_EQ(file.extension(), ".png");
        std::string bytes = ReadAll(file);
        // Decodes the saved file to check that it is a full 800x600 image.
        ImageResult shot = DecodeImage(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(shot) << shot.error;
        EXPECT_EQ(shot.image->width, 800);
        EXPECT_EQ(shot.image->height, 600);
    }
}

TEST_F(ApplicationTest, ThePlayersControllerMappingsAreReadFromTheUserFolder) {
    // An unknown pad described in SDL's format, for this platform and another.
    std::filesystem::create_directories(*options.userDir);
    // Two mappings for different platforms plus a comment line; the log must report 1, so only the
    // mapping for the running platform is taken.
    std::ofstream(*options.userDir / "gamecontrollerdb.txt")
        << "# my pad\n"
           "03000000de1a00000b00000000010000,Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,"
           "leftx:a0,lefty:a1,platform:Linux,\n"
           "03000000de1a00000c00000000010000,Other Pad,a:b0,b:b1,platform:Windows,\n";
    Make();
    ASSERT_EQ(app->InitApp(), 0);
    app->Shutdown();
    EXPECT_NE(Log().find("Controller mappings read from " +
                         (*options.userDir / "gamecontrollerdb.txt").string() + ": 1\n"),
              std::string::npos)
        << Log();
}

}  // namespace
}  // namespace gemrake
