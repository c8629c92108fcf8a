// The window as a desktop player handles it, in the real program on the first level of
// the forest: Alt+Enter to full screen and back while playing, and switching to another
// window in play.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/application.h"
#include "support/scenario_support.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using test::LogLines;
using test::TempDir;

constexpr const char* kFirstForestPack = "packs/standard/1_forest.gkp";

// Alt+Enter pressed, held for a frame and released, starting at `frame`.
std::string AltEnter(int frame) {
    auto at = [&](int offset, const char* action) {
        return "frame " + std::to_string(frame + offset) + ": " + action + "\n";
    };
    return at(0, "down LMenu") + at(1, "down Return") + at(2, "up Return") + at(3, "up LMenu");
}

TEST(DesktopWindow, AltEnterRoundTripsKeepEveryPictureDrawing) {
    // Two round trips in play, then the picture is compared with the same game played
    // without them: the switches lose no texture and change nothing in the game.
    test::PlayRun run{.pack = kFirstForestPack, .frames = 60, .screenshot = true};
    test::PlayResult plain = test::Play(run);
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_TRUE(plain.shot) << plain.shot.error;

    run.keys = AltEnter(8) + AltEnter(20) + AltEnter(32) + AltEnter(44);
    test::PlayResult switched = test::Play(run);
    ASSERT_EQ(switched.status, 0) << switched.output;
    ASSERT_TRUE(switched.shot) << switched.shot.error;

    auto lines = LogLines(switched.log, "Full screen switched (on|off) \\(Alt\\+Enter\\)");
    ASSERT_EQ(lines.size(), 4u) << switched.log;
    EXPECT_EQ(lines[0][1], "on");
    EXPECT_EQ(lines[1][1], "off");
    EXPECT_EQ(lines[2][1], "on");
    EXPECT_EQ(lines[3][1], "off");
    // The Enter of Alt+Enter reaches neither the game nor the panels.
    EXPECT_TRUE(LogLines(switched.log, "Pause panel").empty());

    const Image& want = *plain.shot.image;
    const Image& got = *switched.shot.image;
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    int differing = 0;
    for (size_t i = 0; i < want.argb.size(); ++i) {
        differing += want.argb[i] != got.argb[i];
    }
    EXPECT_EQ(differing, 0);
    // And the picture is the level, not an empty frame.
    int black = 0;
    for (uint32_t p : got.argb) {
        black += p == 0xFF000000u;
    }
    EXPECT_LT(black, int(got.argb.size()) / 4);
}

TEST(DesktopWindow, LosingTheFocusInPlayOpensThePausePanel) {
    TempDir user;
    CommandLine options;
    options.dataDir = GEMRAKE_GAMEDATA_DIR;
    options.userDir = user.Path();
    options.play = kFirstForestPack;
    options.fixedStepMs = 12;
    options.seed = 7;
    Application app(options, std::make_unique<CapturedMessages>());
    ASSERT_EQ(app.InitApp(), 0);
    // Past the fade-in at the level start, which holds the panels back.
    for (int i = 0; i < 60; ++i) {
        app.RunFrame();
    }
    ASSERT_EQ(app.Context().FreezeGame, 0);

    WindowEvent away;
    away.type = WindowEvent::Type::Activate;
    away.active = false;
    app.HandleEvent(away);
    app.RunFrame();
    EXPECT_EQ(app.Context().FreezeGame, 1);
    // The player stays away for a while: the world stays where it was.
    double gameTime = app.Session().gameTime;
    for (int i = 0; i < 30; ++i) {
        app.RunFrame();
    }
    EXPECT_EQ(app.Session().gameTime, gameTime);
    EXPECT_EQ(app.Session().lives, 5);
    app.Shutdown();
    std::string log = test::ReadAll(user / "Gemrake3.log");
    EXPECT_EQ(LogLines(log, "The window lost the focus in play: pause\n").size(), 1u);
    EXPECT_EQ(LogLines(log, "Pause panel opened").size(), 1u) << log;
}

// The window on a real X server (Xvfb), asked with xprop as a desktop asks: its class is
// the desktop entry's StartupWMClass (the application id), and it carries an icon.
TEST(DesktopWindow, TheWindowClassIsTheApplicationIdAndTheWindowHasAnIcon) {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb or xprop is missing (scripts/deps.sh installs them)";
    }
    TempDir dir;
    const std::string script = R"(set -u
# The server picks a free display itself and tells which: no race with other servers.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$3/display" >/dev/null 2>&1 &
xvfb=$!
for i in $(seq 100); do [ -s "$3/display" ] && break; sleep 0.1; done
d=$(head -n 1 "$3/display")
if [ -z "$d" ] || ! xprop -display :$d -root >/dev/null 2>&1; then
  kill $xvfb 2>/dev/null; echo NO-XVFB; exit 0
fi
env -u SDL_VIDEO_X11_WMCLASS DISPLAY=:$d SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$1" \
  --data "$2" --user-dir "$3" --play packs/standard/1_forest.gkp --frames 100000 \
  >"$3/game.txt" 2>&1 &
game=$!
for i in $(seq 600); do
  xprop -display :$d -name "Pellow: Gemrake 3" WM_CLASS >/dev/null 2>&1 && break
  sleep 0.1
done
xprop -display :$d -name "Pellow: Gemrake 3" WM_CLASS _NET_WM_ICON 2>&1 | head -3 | cut -c1-200
kill $game 2>/dev/null; wait $game 2>/dev/null
kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
exit 0
)";
    dir.Write("window.sh", script);
    const std::filesystem::path out = dir / "xprop.txt";
    // The sanitizer build's test launcher preloads its runtime into every program started
    // from here; the shell, Xvfb and xprop must run as they are (their own leaks would
    // fail them), and the game carries its own runtime.
    std::string command = "env -u LD_PRELOAD bash '" + (dir / "window.sh").string() + "' '" GEMRAKE_PROGRAM "' '" +
                          std::string(GEMRAKE_GAMEDATA_DIR) + "' '" + dir.Path().string() + "' >'" +
                          out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string seen = test::ReadAll(out);
    ASSERT_EQ(status, 0) << seen;
    if (seen.find("NO-XVFB") != std::string::npos) {
        GTEST_SKIP() << "Xvfb cannot start here";
    }
    EXPECT_NE(seen.find(std::string("WM_CLASS(STRING) = \"") + kDesktopAppId + "\", \"" +
                        kDesktopAppId + "\""),
              std::string::npos)
        << seen << test::ReadAll(dir / "game.txt");
    // xprop draws an icon it finds as a picture after its size.
    EXPECT_NE(seen.find("_NET_WM_ICON(CARDINAL) = \tIcon (64 x 64):"), std::string::npos) << seen;
}

}  // namespace
}  // namespace gemrake
