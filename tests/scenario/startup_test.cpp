// The real program, started headless the way a player starts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace gemrake {
namespace {

using test::ReadAll;
using test::RunGame;
using test::TempDir;

// Reads four bytes from offset at as one unsigned number, most significant byte first, so bytes 00
// 00 03 20 give 800. Each char goes through uint8_t so a byte above 0x7F does not sign-extend into
// the upper bits. The caller must keep at + 3 inside the string.
uint32_t BigEndian32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

// Five frames of a fixed 16 ms step are enough to start up, draw, write the screenshot and shut
// down, all in a fresh user folder.
TEST(Startup, RunsFramesWritesTheLogAndAScreenshot) {
    TempDir user;
    std::string output;
    ASSERT_EQ(
        RunGame({"--data", GEMRAKE_GAMEDATA_DIR, "--user-dir", user.Path().string(), "--frames",
                 "5", "--fixed-step", "16", "--screenshot", (user / "shot.png").string()},
                &output),
        0)
        << output;
    std::string log = ReadAll(user / "Gemrake3.log");
    // rfind with position 0 only looks for a match at the very start, so this checks that the log
    // begins with the start line.
    EXPECT_EQ(log.rfind("Started: ", 0), 0u);
    // These lines may appear anywhere in the log; together they show loading, font creation,
    // device release and the closing line.
    for (const char* line :
         {"Pellow: Gemrake 3", "Music & Sounds Loading   OK\n\n",
          "InitD3D -> CreateSystemFont   OK\n\n", "pD3D -> Release\n", "\nFinished: "}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    // The player's settings are seeded from the shipped defaults.
    EXPECT_EQ(ReadAll(user / "Config.ini"),
              ReadAll(std::string(GEMRAKE_GAMEDATA_DIR) + "/Data/config/Config.ini"));
    EXPECT_EQ(ReadAll(user / "Controls.ini"),
              ReadAll(std::string(GEMRAKE_GAMEDATA_DIR) + "/Data/config/Controls.ini"));

    // A PNG file starts with an 8-byte signature whose bytes 1 to 3 read "PNG". Then comes the
    // IHDR chunk's 4-byte length and 4-byte type, so its width sits at offset 16 and its height at
    // offset 20. The size check keeps both four-byte reads in range.
    std::string png = ReadAll(user / "shot.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian32(png, 16), 800u);
    EXPECT_EQ(BigEndian32(png, 20), 600u);
}

TEST(Startup, AStartUpFailureExitsWithItsReasonOnTheErrorOutput) {
    // A folder without game data, a pack to play that does not exist, is a folder or is no
    // pack, an input script with an unknown key or going back in time, no display: the
    // reason on the error output and in the log, and a failing exit status.
    TempDir user, empty;
    const std::string unknownKey =
        user.Write("unknown.txt", "frame 1: down Left\nframe 2: down Nokey\n").string();
    const std::string backwards =
        user.Write("backwards.txt", "frame 9: down Left\nframe 3: up Left\n").string();
    // 64 bytes of 'x' fill a file that exists and is no folder, so reading it fails on its magic.
    const std::string notAPack = user.Write("not_a_pack.gkp", std::string(64, 'x')).string();
    // environment is passed to RunGame with each case; only the no-display case sets it, to a
    // video driver that cannot open a window.
    struct Case {
        std::vector<std::string> args;
        std::string reason;
        std::string environment;
    };
    const Case cases[] = {
        {{"--data", empty.Path().string()}, "No game data in \"" + empty.Path().string()},
        {{"--data", GEMRAKE_GAMEDATA_DIR, "--play", (user / "nowhere.gkp").string()},
         "The level pack " + (user / "nowhere.gkp").string() + " does not exist"},
        {{"--data", GEMRAKE_GAMEDATA_DIR, "--play", empty.Path().string()},
         "The level pack " + empty.Path().string() + " is a folder, not a level pack"},
        {{"--data", GEMRAKE_GAMEDATA_DIR, "--play", notAPack},
         "The level pack " + notAPack + " holds no level to play: not a level pack (wrong magic)"},
        {{"--data", GEMRAKE_GAMEDATA_DIR, "--input", unknownKey},
         unknownKey + ": line 2: unknown key \"Nokey\""},
        {{"--data", GEMRAKE_GAMEDATA_DIR, "--input", backwards},
         backwards + ": line 2: frame 3 comes after frame 9"},
        {{"--data", GEMRAKE_GAMEDATA_DIR},
         "Cannot create the window: ",
         "SDL_VIDEODRIVER=nodisplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<std::string> args = c.args;
        // Every case gets the shared user folder and a frame limit, so a start that did not fail
        // would still end.
        args.insert(args.end(), {"--user-dir", user.Path().string(), "--frames", "5"});
        std::string output;
        // Start-up failures exit with status 1, which sets them apart from status 2 for a bad
        // option below.
        EXPECT_EQ(RunGame(args, &output, c.environment), 1);
        // The reason must reach the error output, prefixed with the program name, and also the
        // log.
        EXPECT_NE(output.find("gemrake3: " + c.reason), std::string::npos) << output;
        std::string log = ReadAll(user / "Gemrake3.log");
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("InitApp   FAILED\nFinished: "), std::string::npos) << log;
    }
}

// A frames value that is not a number is rejected with status 2 and the usage text, while
// --version prints the name line and exits with 0.
TEST(Startup, ExplainsBadOptions) {
    std::string output;
    EXPECT_EQ(RunGame({"--frames", "many"}, &output), 2);
    EXPECT_NE(output.find("--frames needs a whole number of frames"), std::string::npos) << output;
    EXPECT_NE(output.find("Usage: gemrake3"), std::string::npos);
    EXPECT_EQ(RunGame({"--version"}, &output), 0);
    EXPECT_NE(output.find("Pellow: Gemrake 3 "), std::string::npos);
}

}  // namespace
}  // namespace gemrake
