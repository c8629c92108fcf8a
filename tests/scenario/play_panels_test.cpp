// The in-game panels in the real program, run headless with a fixed step and scripted
// keys on small levels made for the test: the pause panel stops the world, "GameRestart"
// costs a life, and the level-complete panel closes on a key before the next level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/frame_clock.h"
#include "platform/png_reader.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

using test::OpenExitLevel;

using test::LogLines;
using test::TempDir;

class PlayPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        packPath_ = test::WriteLevelPack(dir_, "test.gkp", {OpenExitLevel(6), OpenExitLevel(12)});
    }

    // Runs the program on the test pack with the script; returns the log.
    std::string Play(const std::string& script, int frames) {
        test::PlayResult run =
            test::Play({.pack = packPath_.string(), .keys = script, .frames = frames});
        EXPECT_EQ(run.status, 0) << run.output;
        return run.log;
    }

    TempDir dir_;
    std::filesystem::path packPath_;
};

TEST_F(PlayPanels, EscapeStopsTheWorldAndRestartCostsALife) {
    std::string log = Play(
        "frame 75: down Escape\n"
        "frame 76: up Escape\n"
        "frame 77: down Right\n"  // held while paused: the hero must not move
        "frame 130: down Escape\n"
        "frame 131: up Escape\n"
        "frame 132: up Right\n"
        "frame 150: down Escape\n"
        "frame 151: up Escape\n"
        "frame 165: down Down\n"  // "GameRestart"
        "frame 166: up Down\n"
        "frame 170: down Return\n"
        "frame 171: up Return\n",
        300);
    auto opened =
        LogLines(log, R"(Pause panel opened \(lives (\d+), score \d+, game time ([0-9.]+)\))");
    auto closed = LogLines(
        log, R"(Pause panel closed by (\S+) \(lives (\d+), score \d+, game time ([0-9.]+)\))");
    ASSERT_EQ(opened.size(), 2u) << log;
    ASSERT_EQ(closed.size(), 2u) << log;
    // Fifty frames of pause pass no game time: only the frame that opened the panel
    // (its step was taken before the Escape key was read) still moves the world.
    EXPECT_EQ(closed[0][1], "Escape");
    double frame = 24 * kTicksPerMs;
    EXPECT_GT(std::stod(opened[0][2]), 50.0);
    EXPECT_LE(std::stod(closed[0][3]) - std::stod(opened[0][2]), frame + 0.01);
    EXPECT_EQ(closed[1][1], "GameRestart");
    EXPECT_EQ(closed[1][2], "5");
    // The hero dies at once and the same level starts again with a life less.
    auto starts = LogLines(log, R"(Status panel: level (\d+), lives (\d+))");
    ASSERT_EQ(starts.size(), 2u) << log;
    EXPECT_EQ(starts[0][1], "1");
    EXPECT_EQ(starts[0][2], "5");
    EXPECT_EQ(starts[1][1], "1");
    EXPECT_EQ(starts[1][2], "4");
}

TEST_F(PlayPanels, TheLevelCompletePanelClosesOnAKeyAndTheNextLevelStarts) {
    std::string log = Play(
        "frame 40: down Right\n"  // into the open exit, held while the panel comes up
        "frame 210: up Right\n"
        "frame 240: down Space\n"
        "frame 242: up Space\n",
        300);
    auto shown = LogLines(log, R"(Level complete panel shown)");
    auto closed = LogLines(log, R"(Level complete panel closed)");
    ASSERT_EQ(shown.size(), 1u) << log;
    ASSERT_EQ(closed.size(), 1u) << log;
    auto starts = LogLines(log, R"(Status panel: level (\d+), lives (\d+))");
    ASSERT_EQ(starts.size(), 2u) << log;
    EXPECT_EQ(starts[1][1], "2");
    EXPECT_EQ(starts[1][2], "5");
}

// The status panel and the pause panel on a level of the shipped first pack, as the
// player sees them: the screenshot is kept in the build folder to look at.
TEST_F(PlayPanels, TheStatusPanelAndThePausePanelShowOverTheLevel) {
    std::filesystem::path shot =
        std::filesystem::path(GEMRAKE_BINARY_DIR) / "screenshots" / "pause_panel.png";
    std::filesystem::create_directories(shot.parent_path());
    std::filesystem::remove(shot);
    test::PlayResult run = test::Play({.pack = "packs/standard/1_forest.gkp",
                                       .keys = "frame 70: down Escape\n"
                                               "frame 71: up Escape\n"
                                               "frame 80: down Down\n"
                                               "frame 81: up Down\n",
                                       .seed = 3,
                                       .frames = 240,
                                       .screenshot = true,
                                       .screenshotFile = shot});
    ASSERT_EQ(run.status, 0) << run.output;
    auto bytes = ReadBinaryFile(shot);
    ASSERT_TRUE(bytes);
    ImageResult png = DecodePng(*bytes);
    ASSERT_TRUE(png) << png.error;
    const Image& image = *png.image;
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    // The status panel fills the bottom 64 rows; the view above it is lit again.
    auto bright = [](uint32_t argb) {
        return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF);
    };
    int panelLit = 0;
    for (int x = 0; x < 800; x += 8) {
        panelLit += bright(image.At(x, 590)) > 60;
    }
    EXPECT_GT(panelLit, 80);
    // The pause panel's blue plate lies in the middle, between its buttons.
    uint32_t plate = image.At(250, 268);
    EXPECT_GT(int(plate & 0xFF), int((plate >> 16) & 0xFF)) << std::hex << plate;
}

}  // namespace
}  // namespace gemrake
