// The particle effects in the real program: the same seeded game is played twice, once
// with the shipped effect pictures and once with every effect picture made invisible
// (same sizes, alpha 0), so both runs spawn, move and remove the same particles and only
// the drawing of the effects can tell the screenshots apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/types.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::RunGame;
using test::TempDir;

std::optional<Image> Decode(const std::string& bytes) {
    return DecodeImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                bytes.size()))
        .image;
}

// The generated data set, linked folder by folder, with the effect lists' pictures
// replaced by invisible ones of the same size. The exit glow and the item glow are drawn
// by their objects, not by the effect lists, and stay.
class InvisibleEffectsInstall {
  public:
    InvisibleEffectsInstall() {
        const fs::path data = fs::path(GEMRAKE_GAMEDATA_DIR) / "Data";
        LinkAllBut(data, dir.Path() / "Data", "game");
        LinkAllBut(data / "game", dir.Path() / "Data" / "game", "effects");
        for (const fs::directory_entry& e : fs::directory_iterator(data / "game" / "effects")) {
            const std::string name = e.path().filename().string();
            const fs::path target = dir.Path() / "Data" / "game" / "effects" / name;
            std::optional<Image> picture = Decode(ReadAll(e.path()));
            if (name == "Exit_Glow.dds" || name == "Item_Lightfield.dds" || !picture) {
                fs::create_symlink(e.path(), target);
                continue;
            }
            dir.Write("Data/game/effects/" + name,
                      test::TgaPicture(picture->width, picture->height, 0x00000000u));
        }
    }

    fs::path Path() const { return dir.Path(); }

  private:
    static void LinkAllBut(const fs::path& from, const fs::path& to, const std::string& except) {
        fs::create_directories(to / except);
        for (const fs::directory_entry& e : fs::directory_iterator(from)) {
            if (e.path().filename() != except) {
                fs::create_symlink(e.path(), to / e.path().filename());
            }
        }
    }

    TempDir dir;
};

// One screen: a brick floor on row 12, the hero at (2, 11), a gem and a hidden exit to
// his right.
LevelRecord FloorLevel() {
    LevelRecord level;
    for (int c = 0; c < 20; ++c) {
        level.SetTerrain(c, 12, CellCode::Brick);
    }
    level.SetTerrain(0, 0, CellCode::Concrete);
    level.SetTerrain(2, 11, CellCode::HeroStart);
    level.SetTerrain(12, 11, CellCode::ExitHidden);
    level.SetPickup(8, 11, CellCode::Gem1);
    return level;
}

Image Screenshot(const fs::path& install, const std::string& script, long frames) {
    TempDir dir;
    std::vector<uint8_t> pack = SerializeLevelPack(std::vector<LevelRecord>{FloorLevel()});
    fs::path packPath = dir.Write("test.gkp", std::string(pack.begin(), pack.end()));
    fs::path input = dir.Write("input.txt", script);
    fs::path shot = dir / "shot.png";
    std::string output;
    EXPECT_EQ(RunGame({"--data", install.string(), "--user-dir", (dir / "user").string(), "--play",
                       packPath.string(), "--input", input.string(), "--fixed-step", "20", "--seed",
                       "7", "--frames", std::to_string(frames), "--screenshot", shot.string()},
                      &output),
              0)
        << output;
    std::optional<Image> image = Decode(ReadAll(shot));
    return image ? *image : Image{};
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
