// The level preview drawn by the real OpenGL device with the generated tile sets: each
// cell lands on its 10 x 10 square, blocks show their edge pieces, and nothing is drawn
// outside the used part of the level. With GEMRAKE_SHOT_DIR set, the pictures are also
// written there as PNG files to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/level_preview.h"
#include "platform/png_writer.h"
#include "render/gl_fixture.h"

namespace gemrake {
namespace {

// Every kind of cell the preview draws, in a small room of world `world`.
LevelRecord SampleLevel(int world) {
    LevelRecord level;
    level.SetWorldIndex(uint16_t(world));
    for (int c = 4; c <= 30; ++c) {
        level.SetTerrain(c, 20, CellCode::Brick);
        level.SetTerrain(c, 21, c % 5 == 0 ? CellCode::Concrete : CellCode::Brick2);
    }
    for (int r = 8; r <= 19; ++r) {
        level.SetTerrain(4, r, CellCode::Concrete);
        level.SetTerrain(30, r, CellCode::Brick);
    }
    for (int c = 10; c <= 16; ++c) {
        level.SetTerrain(c, 14, c == 13 ? CellCode::Ice : CellCode::Brick);
    }
    for (int r = 14; r <= 19; ++r) {
        level.SetTerrain(8, r, CellCode::Ladder);
    }
    for (int c = 17; c <= 24; ++c) {
        level.SetTerrain(c, 10, CellCode::HandBar);
    }
    level.SetTerrain(6, 19, CellCode::HeroStart);
    level.SetTerrain(28, 19, CellCode::ExitHidden);
    level.SetTerrain(26, 19, CellCode::ExitClosed);
    level.SetTerrain(12, 13, CellCode::Monster);
    level.SetTerrain(20, 19, CellCode::Stoneman);
    level.SetTerrain(22, 19, CellCode::Stoneman2);
    level.SetTerrain(14, 19, CellCode::ItemHammer);
    level.SetTerrain(15, 19, CellCode::ItemKey);
    level.SetTerrain(16, 19, CellCode::ItemTrap);
    level.SetTerrain(17, 19, CellCode::ItemBomb);
    level.SetTerrain(18, 19, CellCode::ItemFakeHero);
    level.SetTerrain(24, 19, CellCode::Cover);
    level.SetTerrain(10, 19, CellCode::TeleportIn);
    level.SetTerrain(27, 13, CellCode::TeleportOut);
    for (int g = 0; g < 6; ++g) {
        level.SetPickup(10 + g, 13, uint16_t(CellCode::Gem1 + g));
    }
    return level;
}

class LevelPreviewGlTest : public test::GlRendererTest {
  protected:
    LevelPreviewGlTest() : GlRendererTest(GEMRAKE_GAMEDATA_DIR) {}
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(GEMRAKE_GAMEDATA_DIR) /
                                     "Data/menu/previewworlds/common/hero.dds")) {
            GTEST_SKIP() << "no generated data set";
        }
        GlRendererTest::SetUp();
    }
    void TearDown() override {
        preview_.reset();
        GlRendererTest::TearDown();
    }

    std::vector<uint32_t> Draw(const LevelRecord& level, const std::string& name) {
        renderer_->Clear(kOpaqueBlack);
        renderer_->BeginScene();
        preview_->SetLevel(level);
        preview_->Draw(1.0, 255);
        renderer_->EndScene();
        std::vector<uint32_t> pixels = renderer_->ReadPixels();
        if (const char* dir = std::getenv("GEMRAKE_SHOT_DIR")) {
            WritePng(std::filesystem::path(dir) / (name + ".png"), kScreenWidth, kScreenHeight,
                     pixels.data(), false);
        }
        return pixels;
    }

    LevelPackList packs_;
    std::unique_ptr<LevelPreview> preview_;
};

TEST_F(LevelPreviewGlTest, EveryWorldDrawsItsTilesOnTheirSquares) {
    preview_ = std::make_unique<LevelPreview>(packs_, renderer_.get());
    ASSERT_EQ(preview_->Load(), 0);
    EXPECT_TRUE(messages_.shown.empty());
    ctx_.InterfaceStep = 1.0;
    for (int world = 0; world < 3; ++world) {
        SCOPED_TRACE(world);
        std::vector<uint32_t> px =
            Draw(SampleLevel(world), "preview_world" + std::to_string(world + 1));
        auto at = [&](int column, int row, int dx, int dy) {
            Point p = preview_->CellPosition(column, row);
            return px[size_t(p.y + dy) * kScreenWidth + size_t(p.x + dx)] & 0xFFFFFF;
        };
        // A brick in the middle of the floor: filled across its square.
        EXPECT_NE(at(12, 20, 5, 5), 0u);
        EXPECT_NE(at(12, 20, 1, 1), 0u);
        // An empty cell inside the box and the area outside it stay black.
        EXPECT_EQ(at(20, 16, 5, 5), 0u);
        EXPECT_EQ(at(3, 20, 5, 5), 0u);
        EXPECT_EQ(at(31, 20, 5, 5), 0u);
        // The floor's top edge (nothing above) is lit; the block under it is not.
        EXPECT_NE(at(12, 20, 5, 1), at(12, 21, 5, 1));
    }
}

}  // namespace
}  // namespace gemrake
