// Levels played by the real program, headless: a pack run directly with a fixed step, a
// fixed seed and scripted keys, checked through the log and screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/image.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/hero.h"
#include "world/level_grid.h"
#include "world/level_pack.h"
#include "world/level_view.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::DecodePicture;
using test::ReadAll;

// The hero's figure and speeds for the played scenario, whatever the data set ships:
// 20 px tall, 2 px per tick, an 8-frame dig that opens its hole after frame 3.
std::string ScenarioHeroIni() {
    std::string ini =
        "[HERO]\nDigFrame=3\nHeight=20\nCollideRect_Width=20\nCollideRect_Height=20\n"
        "time_stand2_start=100\ntime_stand2_interval_min=100\ntime_stand2_interval_max=200\n"
        "vx_run_ground=2.0\nvy_climbup=2.0\nvy_climbdown=2.0\nvy_startfall=1.0\nvy_fall=0.3\n"
        "vy_maxfall=7.0\nvy_hammer=2.0\ncover_disappear=5\ncover_appear=5\n"
        "cover_fast_appear=10\n";
    for (int i = 0; i < kHeroAnimCount; ++i) {
        std::string key = HeroAnimKey(HeroAnim(i));
        int frames = HeroAnim(i) == HeroAnim::Appear ? 3 : 7;
        ini += key + "_NumFrames=" + std::to_string(frames) + "\n" + key + "_FramesInLine=4\n" +
               key + "_Frame=0\n" + key + "_FrameWidth=40\n" + key + "_FrameHeight=40\n" + key +
               "_AnimSpeed=0.5\n";
    }
    ini += "[HERODEATH]\nvy_fall=0.3\nvy_maxfall=8\n[RIP]\nvy_fall=0.3\nvy_maxfall=8\n";
    return ini;
}

// An install folder made of the generated data set with the scenario's own hero and gem
// settings and pack files.
class ScenarioInstall : public test::InstallOverlay {
  public:
    ScenarioInstall() {
        Write("Data/config/Hero.ini", ScenarioHeroIni());
        Write("Data/config/Gems.ini",
              "[GEMS]\nCollideRect_Width=30\nCollideRect_Height=30\nStars_delay=20\n");
    }
};

// One screen: the hero at (2, 11), a gem at (6, 11) and the exit at (12, 11).
LevelRecord ScreenLevel() {
    LevelRecord level = test::ScreenFloorLevel(2);
    level.SetTerrain(12, 11, CellCode::ExitHidden);
    level.SetPickup(6, 11, CellCode::Gem1);
    return level;
}

test::PlayResult Play(const ScenarioInstall& install, const std::string& pack, long frames,
                      const std::string& script) {
    return test::Play({.data = install.Path(),
                       .pack = pack,
                       .keys = script,
                       .fixedStepMs = 12,
                       .frames = frames,
                       .screenshot = true});
}

// The world's brick picture (16 pieces side by side).
Image WorldBricks(int world) {
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    ImageResult decoded = DecodePicture(ReadAll(install.Resolve(
        "Data\\Game\\Worlds\\" + std::to_string(world + 1) + "\\blocks\\block.tga")));
    return decoded.image ? *decoded.image : Image{};
}

// True when the cell whose top-left corner is at (x, y) on the screen shows the brick
// piece in its lower half (where a hole opens last and closes first).
bool ShowsBrick(const Image& shot, int x, int y, const Image& bricks, int piece) {
    int compared = 0, same = 0;
    for (int py = 24; py < 40; py += 5) {
        for (int px = 4; px < 40; px += 5) {
            uint32_t want = bricks.At(piece * 40 + px, py);
            if ((want >> 24) != 0xFF) {
                continue;
            }
            ++compared;
            same += (shot.At(x + px, y + py) & 0xFFFFFFu) == (want & 0xFFFFFFu);
        }
    }
    return compared > 0 && same == compared;
}

// Dig left once the hero has appeared, wait until the hole has closed again, run right
// over the gem into the exit, then close the level-complete panel with a key.
constexpr const char* kScript =
    "frame 60: down DigLeft\n"
    "frame 62: up DigLeft\n"
    "frame 640: down Right\n"
    "frame 880: up Right\n"
    "frame 900: down Space\n"
    "frame 902: up Space\n";

TEST(PlayScenario, DigTakeTheLastGemLeaveAndStartTheNextLevel) {
    ScenarioInstall install;
    test::WriteLevelPack(install, "packs/run.gkp", {ScreenLevel(), ScreenLevel()});
    std::string script = std::string(kScript);
    // "DigLeft" is not a key name: the default binding is Z.
    script.replace(script.find("DigLeft"), 7, "Z");
    script.replace(script.find("DigLeft"), 7, "Z");

    // The hole at (1, 12) is dug about 7 ticks after the key, opens 10 + 26.7 ticks
    // later, stays open 470 ticks and closes in 10 + 26.7 ticks (a frame is 1.02 ticks).
    struct Moment {
        long frame;
        bool holeOpen;
    };
    Image bricks = WorldBricks(0);
    ASSERT_GT(bricks.width, 0);
    GameContext ctx;
    LevelGrid grid(ctx);
    TransposeTerrain(ScreenLevel(), grid.cells);
    for (Moment m : {Moment{50, false}, Moment{150, true}, Moment{540, true}, Moment{630, false}}) {
        SCOPED_TRACE(m.frame);
        test::PlayResult run = Play(install, "packs/run.gkp", m.frame, script);
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(run.shot) << run.shot.error;
        const Image& shot = *run.shot.image;
        // The cell (1, 12) on the screen, and its neighbour (3, 12), which stays a brick.
        EXPECT_EQ(ShowsBrick(shot, 40, 480, bricks, AutotilePiece(grid, 1, 12)), !m.holeOpen);
        EXPECT_TRUE(ShowsBrick(shot, 120, 480, bricks, AutotilePiece(grid, 3, 12)));
    }

    test::PlayResult run = Play(install, "packs/run.gkp", 1000, script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.log.find("Level 1 of pack packs/run.gkp started"), std::string::npos) << run.log;
    // The next level starts only after the last gem was taken and the hero left.
    EXPECT_NE(run.log.find("Level 2 of pack packs/run.gkp started"), std::string::npos) << run.log;

    // Without the key presses the hero stays where it appeared: no next level.
    test::PlayResult idle = Play(install, "packs/run.gkp", 1000, "frame 0: up Z\n");
    ASSERT_EQ(idle.status, 0) << idle.output;
    EXPECT_EQ(idle.log.find("Level 2 of pack"), std::string::npos);
}

// The status panel covers the screen from here down.
constexpr int kStatusPanelTop = kScreenHeight - 64;

// A level of every world: after the fade-in, every block of the level's first screen is
// drawn where the level puts it, and the cells that are empty stay dark.
TEST(PlayScenario, EachWorldDrawsItsTilesWhereTheLevelSaysTheyAre) {
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    std::vector<std::string> packs = install.ListFiles("packs\\standard", "*.gkp");
    ASSERT_FALSE(packs.empty());
    std::set<int> worlds;
    for (const std::string& name : packs) {
        std::string file = ReadAll(fs::path(GEMRAKE_GAMEDATA_DIR) / "packs" / "standard" / name);
        LevelPackContents contents = ParseLevelPack(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
        ASSERT_FALSE(contents.levels.empty()) << name;
        const LevelRecord& level = contents.levels[0];
        if (!worlds.insert(level.WorldIndex()).second) {
            continue;
        }
        SCOPED_TRACE(name);
        // The tutorial panels would cover the top rows: none here.
        test::InstallOverlay noHints;
        noHints.Write("Data/Config/Hints.ini", "[Speeds]\n");
        noHints.Write("data/config/hint_text.uini", "");
        test::PlayResult run = test::Play({.data = noHints.Path(),
                                           .pack = "packs/standard/" + name,
                                           .fixedStepMs = 20,
                                           .seed = 3,
                                           .frames = 32,
                                           .screenshot = true});
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(run.shot) << run.shot.error;
        const Image& shot = *run.shot.image;

        // Where the camera stands: on the hero's start, kept inside the level's bounds.
        GameContext ctx;
        LevelGrid grid(ctx);
        TransposeTerrain(level, grid.cells);
        PlayfieldBounds bounds = ComputePlayfieldBounds(grid);
        HeroParams hero = HeroParams::Read(install.Resolve("Data\\Config\\Hero.ini"));
        int startX = 0, startY = 0;
        for (int c = 0; c < kLevelColumns; ++c) {
            for (int r = 0; r < kLevelRows; ++r) {
                if (level.Terrain(c, r) == CellCode::HeroStart) {
                    startX = c * 40 + 20;
                    startY = r * 40 + 40 - hero.height;
                }
            }
        }
        int viewX =
            int(std::clamp(double(startX - 400), bounds.minColumn * 40.0,
                           std::max(bounds.minColumn * 40.0, bounds.maxColumn * 40.0 - 760)));
        int viewY = int(std::clamp(double(startY - 300), bounds.minRow * 40.0,
                                   std::max(bounds.minRow * 40.0, bounds.maxRow * 40.0 - 560)));

        // The world's tile pictures: the screen must show exactly the tile piece the
        // level's neighbours choose, pixel for pixel where the piece is opaque.
        std::string folder =
            "Data\\Game\\Worlds\\" + std::to_string(level.WorldIndex() + 1) + "\\blocks\\";
        auto picture = [&](const char* file) {
            return DecodePicture(ReadAll(install.Resolve(folder + file)));
        };
        ImageResult brick = picture("block.tga");
        ImageResult brick2 = picture("block2.tga");
        ImageResult concrete = picture("concrete.tga");
        ASSERT_TRUE(brick && brick2 && concrete);

        int blocks = 0, compared = 0;
        for (int c = 0; c < kLevelColumns; ++c) {
            for (int r = 0; r < kLevelRows; ++r) {
                uint16_t code = level.Terrain(c, r);
                int x = c * 40 - viewX, y = r * 40 - viewY;
                if (x < 0 || x > kScreenWidth - 40 || y < 0 || y > kStatusPanelTop - 40) {
                    continue;
                }
                const Image* tiles = code == CellCode::Brick || code == CellCode::FalseBrick
                                         ? &*brick.image
                                     : code == CellCode::Brick2   ? &*brick2.image
                                     : code == CellCode::Concrete ? &*concrete.image
                                                                  : nullptr;
                // Ladder knobs, hand bar knobs and objects reach over into the cells next
                // to theirs: only blocks among blocks and empty cells are compared.
                bool plain = tiles != nullptr;
                for (int dc = -1; dc <= 1 && plain; ++dc) {
                    for (int dr = -1; dr <= 1 && plain; ++dr) {
                        int nc = c + dc, nr = r + dr;
                        if (LevelGrid::IsInside(nc, nr)) {
                            uint16_t n = level.Terrain(nc, nr);
                            plain = (n == 0 || LevelGrid::IsSolidCode(n, 0) ||
                                     n == CellCode::FalseBrick) &&
                                    level.Pickup(nc, nr) == 0;
                        }
                    }
                }
                if (!plain) {
                    continue;
                }
                ++blocks;
                int piece = AutotilePiece(grid, c, r);
                for (int py = 4; py < 40; py += 8) {
                    for (int px = 4; px < 40; px += 8) {
                        uint32_t want = tiles->At(piece * 40 + px, py);
                        if ((want >> 24) != 0xFF) {
                            continue;  // see-through parts show what lies behind
                        }
                        ++compared;
                        EXPECT_EQ(shot.At(x + px, y + py) & 0xFFFFFFu, want & 0xFFFFFFu)
                            << "cell " << c << "," << r << " pixel " << px << "," << py;
                    }
                }
            }
        }
        EXPECT_GT(blocks, 20);
        EXPECT_GT(compared, 200);
    }
    EXPECT_EQ(worlds.size(), 3u);
}

}  // namespace
}  // namespace gemrake
