// The level editor in the real program, headless: a small level built with scripted
// mouse and keys, test-played to its exit, saved; then the program started again plays it
// from the pack screen like any pack.

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;

// Scripted input counted from the first menu frame, with the mouse tracked: the editor
// puts the cursor over the middle of the level area (300, 240) when it opens.
class EditorScript {
  public:
    EditorScript& At(long frame) {
        frame_ = frame;
        return *this;
    }
    EditorScript& Line(const std::string& action, long advance = 1) {
        text_ += "frame " + std::to_string(frame_) + ": " + action + "\n";
        frame_ += advance;
        return *this;
    }
    EditorScript& Key(const std::string& key) {
        return Line("down " + key).Line("up " + key, 2);
    }
    EditorScript& MoveToCell(int column, int row) {
        const int x = column * 40 + 20, y = row * 40 + 20;
        Line("mouse move " + std::to_string((x - x_) / 2) + " " + std::to_string((y - y_) / 2), 2);
        x_ += (x - x_) / 2 * 2;
        y_ += (y - y_) / 2 * 2;
        return *this;
    }
    EditorScript& Click(int column, int row) {
        MoveToCell(column, row);
        return Line("mouse down left").Line("mouse up left", 2);
    }
    long Frame() const { return frame_; }
    const std::string& Text() const { return text_; }

  private:
    long frame_ = 2;
    int x_ = 300;
    int y_ = 240;
    std::string text_;
};

TEST(EditorScenario, ALevelBuiltTestPlayedAndSavedIsPlayedFromThePackScreen) {
    test::TempDir user;
    EditorScript s;
    s.Line("type Ann").Key("Return").At(15);
    // A floor dragged out with Shift, the hero, the exit and two gems.
    s.MoveToCell(1, 11).Line("down LShift").Line("mouse down left");
    s.MoveToCell(13, 11).Line("mouse up left").Line("up LShift", 2);
    s.Key("Tab").Key("Tab").Click(2, 10);  // hero start
    s.Key("RBracket").Click(12, 10);        // the exit
    s.Key("Tab").Click(6, 10).Click(9, 10);  // gems
    s.Key("F5").At(s.Frame() + 60);
    s.Line("down Right", 400).Line("up Right", 20).Key("Return").At(s.Frame() + 100);
    s.Line("down LControl").Key("S").Line("up LControl", 10);
    test::PlayResult edit = test::Play({.userDir = user.Path(),
                                        .keys = test::AfterSkippedLogos(s.Text()),
                                        .fixedStepMs = 12,
                                        .frames = s.Frame() + test::kSkippedLogoFrames,
                                        .extraArgs = {"--edit", "--fast"}});
    ASSERT_EQ(edit.status, 0) << edit.output;
    EXPECT_NE(edit.log.find("Menu screen: Editor"), std::string::npos);
    EXPECT_NE(edit.log.find("pack01.gkp completed"), std::string::npos) << edit.log;
    EXPECT_NE(edit.log.find("Test play: the level is finished, back to the editor"),
              std::string::npos);
    EXPECT_EQ(edit.log.find("Game over"), std::string::npos);

    const fs::path pack = user / "packs" / "pack01.gkp";
    std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(pack);
    ASSERT_TRUE(bytes) << "the pack is saved";
    LevelPackContents contents = ParseLevelPack(*bytes);
    ASSERT_EQ(contents.levels.size(), 1u);
    const LevelRecord& level = contents.levels[0];
    EXPECT_EQ(level.Terrain(2, 10), CellCode::HeroStart);
    EXPECT_EQ(level.Terrain(12, 10), CellCode::ExitHidden);
    EXPECT_EQ(level.Pickup(6, 10), CellCode::Gem1);
    for (int c = 1; c <= 13; ++c) {
        EXPECT_EQ(level.Terrain(c, 11), CellCode::Brick) << c;
    }
    EXPECT_TRUE(fs::exists(user / "packs" / "pack01.uini"));
    // The test play's run is the level's solution: the level counts as verified.
    EXPECT_TRUE(fs::is_regular_file(SolutionPath(pack, level)));

    // Started again: Play (the cursor then stands on the pack screen's OK), the pack
    // screen's "next" up to the player's pack, OK, and the level screen's start.
    test::MenuScript menus;
    menus.Key("Return").Wait(20);
    menus.Click((670 - 320) / 2, (290 - 472) / 2).Click(0, 0).Click(0, 0);
    menus.Click((320 - 670) / 2, (472 - 290) / 2).Wait(20);
    menus.Click((300 - 320) / 2, (548 - 472) / 2).Wait(60);
    std::string keys = menus.Text() + "frame " + std::to_string(menus.Frame()) +
                       ": down Right\nframe " + std::to_string(menus.Frame() + 400) +
                       ": up Right\n";
    test::PlayResult play = test::Play({.userDir = user.Path(),
                                        .keys = test::AfterSkippedLogos(keys),
                                        .fixedStepMs = 12,
                                        .frames = menus.Frame() + 420 + test::kSkippedLogoFrames,
                                        .extraArgs = {"--fast"}});
    ASSERT_EQ(play.status, 0) << play.output;
    EXPECT_NE(play.log.find("Level 1 of pack " + fs::absolute(pack).string() + " completed"),
              std::string::npos)
        << play.log;
}

}  // namespace
}  // namespace gemrake
