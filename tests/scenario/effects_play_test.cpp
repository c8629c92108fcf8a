// The particle effects in the real program: the same seeded game is played twice, once
// with the shipped effect pictures and once with every effect picture made invisible
// (same sizes, alpha 0), so both runs spawn, move and remove the same particles and only
// the drawing of the effects can tell the screenshots apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/image.h"
#include "platform/types.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempDir;

// The generated data set with the effect lists' pictures replaced by invisible ones of the
// same size. The exit glow and the item glow are drawn by their objects, not by the
// effect lists, and stay.
class InvisibleEffectsInstall : public test::InstallOverlay {
  public:
    InvisibleEffectsInstall() {
        const fs::path effects = fs::path(GEMRAKE_GAMEDATA_DIR) / "Data" / "game" / "effects";
        for (const fs::directory_entry& e : fs::directory_iterator(effects)) {
            const std::string name = e.path().filename().string();
            ImageResult picture = test::DecodePicture(ReadAll(e.path()));
            if (name == "Exit_Glow.dds" || name == "Item_Lightfield.dds" || !picture) {
                continue;
            }
            Write("Data/game/effects/" + name,
                  test::TgaPicture(picture.image->width, picture.image->height, 0x00000000u));
        }
    }
};

// One screen: the hero at (2, 11), a gem and a hidden exit to his right.
LevelRecord FloorLevel() {
    LevelRecord level = test::ScreenFloorLevel(2);
    level.SetTerrain(12, 11, CellCode::ExitHidden);
    level.SetPickup(8, 11, CellCode::Gem1);
    return level;
}

Image Screenshot(const fs::path& install, const std::string& script, long frames) {
    TempDir dir;
    const fs::path pack = test::WriteLevelPack(dir, "test.gkp", {FloorLevel()});
    test::PlayResult run = test::Play({.data = install,
                                       .pack = pack.string(),
                                       .keys = script,
                                       .fixedStepMs = 20,
                                       .frames = frames,
                                       .screenshot = true});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.shot.image ? *run.shot.image : Image{};
}

// The hero digs to his left once he has appeared (a frame is 1.7 ticks, the appearance
// and its waves are over after about 60 frames); the shot is taken while the hole at
// (1, 12), screen pixels 40..80 x 480..520, opens, spraying foam upwards, with edge foam
// along both walls.
TEST(EffectsPlay, TheFoamOfAnOpeningHoleIsDrawnAtTheHoleAndNowhereElse) {
    const std::string script = "frame 70: down Z\nframe 72: up Z\n";
    InvisibleEffectsInstall invisible;
    Image shown = Screenshot(GEMRAKE_GAMEDATA_DIR, script, 95);
    Image hidden = Screenshot(invisible.Path(), script, 95);
    ASSERT_EQ(shown.width, 800);
    ASSERT_EQ(hidden.width, 800);
    ASSERT_EQ(shown.height, hidden.height);

    const Rect nearHole{0, 400, 160, 540};
    int nearDifferences = 0;
    int farDifferences = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.At(x, y) == hidden.At(x, y)) {
                continue;
            }
            bool near = x >= nearHole.left && x < nearHole.right && y >= nearHole.top &&
                        y < nearHole.bottom;
            ++(near ? nearDifferences : farDifferences);
        }
    }
    EXPECT_GT(nearDifferences, 50);
    EXPECT_EQ(farDifferences, 0);
}

}  // namespace
}  // namespace gemrake
