// Block-compressed pictures kept compressed on the OpenGL device: drawn, they land within
// two levels a channel of the same pictures decoded and stored as 32-bit texels, with the
// same transparent surroundings, the same coverage and a quarter (DXT3, DXT5) or an eighth
// (DXT1) of the storage. Pictures that are not whole blocks are decoded as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/dds_writer.h"
#include "platform/file_system.h"
#include "render/gl_fixture.h"

namespace gemrake {
namespace {

// A picture with smooth colour, hard edges, half-transparent and fully transparent parts.
std::vector<uint32_t> SamplePicture(int w, int h) {
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t alpha = x < 4 ? 0u : y < h / 2 ? 255u : uint32_t(40 + 200 * x / w);
            uint32_t r = uint32_t(255 * x / w), g = uint32_t(255 * y / h),
                     b = (x / 3 + y / 5) % 2 ? 200u : 30u;
            argb[size_t(y) * size_t(w) + size_t(x)] = alpha << 24 | r << 16 | g << 8 | b;
        }
    }
    return argb;
}

int ChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return most;
}

class CompressedTexturesGlTest : public test::GlRendererTest {
  protected:
    void Write(const std::string& name, int w, int h, formats::DdsFormat format) {
        std::vector<uint32_t> picture = SamplePicture(w, h);
        ASSERT_TRUE(formats::WriteDds(dir_.Path() / name, w, h, picture.data(), format));
    }

    // The picture drawn 1:1 at (50, 40) and scaled up 3 times with smoothing at (300, 40),
    // over a grey background.
    std::vector<uint32_t> Draw(const Texture& t) {
        renderer_->Clear(Argb(0xFF808080u));
        renderer_->BeginScene();
        renderer_->DrawTexture(t, {.x = 50, .y = 40});
        renderer_->DrawTexture(t, {.x = 300,
                                   .y = 40,
                                   .scale = Vec2f{3, 3},
                                   .pivot = Vec2f{0, 0},
                                   .linearFiltering = true});
        renderer_->EndScene();
        return renderer_->ReadPixels();
    }
};

TEST_F(CompressedTexturesGlTest, DrawnWithinTwoLevelsOfTheDecodedPictureInAQuarterOfTheRoom) {
    GlDevice* device = graphics_.Device();
    if (!device->KeepsCompressed()) {
        GTEST_SKIP() << "the driver keeps no S3TC textures";
    }
    struct Case {
        const char* name;
        formats::DdsFormat format;
        int w, h;
        size_t bytesPerTexelTimes2;  // stored bytes a texel, doubled
    };
    const Case cases[] = {
        {"dxt1.dds", formats::DdsFormat::kDxt1, 96, 40, 1},
        {"dxt3.dds", formats::DdsFormat::kDxt3, 64, 64, 2},
        {"dxt5.dds", formats::DdsFormat::kDxt5, 100, 60, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.w, c.h, c.format);
        size_t before = device->StoredTextureBytes();
        Texture kept;
        ASSERT_EQ(renderer_->LoadTexture(kept, c.name), 0);
        size_t stored = device->StoredTextureBytes() - before;
        std::vector<uint32_t> fromBlocks = Draw(kept);

        device->SetKeepCompressed(false);
        Texture decoded;
        ASSERT_EQ(renderer_->LoadTexture(decoded, c.name), 0);
        std::vector<uint32_t> fromTexels = Draw(decoded);
        device->SetKeepCompressed(true);

        int side = TextureSide(std::max(c.w, c.h));
        // A page of small textures holds four layers at first.
        EXPECT_EQ(stored, size_t(side) * size_t(side) * 4 * c.bytesPerTexelTimes2 / 2);
        EXPECT_EQ(kept.width, decoded.width);
        EXPECT_EQ(kept.uMax, decoded.uMax);
        EXPECT_EQ(kept.visible.left, decoded.visible.left);
        EXPECT_EQ(kept.visible.right, decoded.visible.right);
        EXPECT_EQ(kept.visible.top, decoded.visible.top);
        EXPECT_EQ(kept.visible.bottom, decoded.visible.bottom);
        EXPECT_EQ(kept.opaque, decoded.opaque);
        int most = 0;
        for (size_t i = 0; i < fromBlocks.size(); ++i) {
            most = std::max(most, ChannelDifference(fromBlocks[i], fromTexels[i]));
        }
        EXPECT_LE(most, 2);
        // Around the pictures nothing changed: the margins are transparent.
        for (int y = 0; y < kScreenHeight; y += 7) {
            for (int x : {0, 49, 50 + c.w, 299, 300 + 3 * c.w + 1, 799}) {
                size_t i = size_t(y) * kScreenWidth + size_t(x);
                ASSERT_EQ(fromBlocks[i], 0xFF808080u) << x << ", " << y;
            }
        }
        renderer_->ReleaseTexture(kept);
        renderer_->ReleaseTexture(decoded);
    }
}

TEST_F(CompressedTexturesGlTest, PartsThatAreNotWholeBlocksAreDecodedAsBefore) {
    GlDevice* device = graphics_.Device();
    if (!device->KeepsCompressed()) {
        GTEST_SKIP() << "the driver keeps no S3TC textures";
    }
    Write("odd.dds", 30, 22, formats::DdsFormat::kDxt5);
    Write("sheet.dds", 64, 64, formats::DdsFormat::kDxt5);
    struct Case {
        const char* name;
        Rect source;
        bool whole;
        bool compressed;
    };
    const Case cases[] = {
        {"odd.dds", {}, true, false},
        {"sheet.dds", {4, 8, 36, 24}, false, true},
        {"sheet.dds", {2, 8, 34, 24}, false, false},
        {"sheet.dds", {4, 8, 36, 70}, false, false},
    };
    for (const Case& c : cases) {
        size_t before = device->StoredTextureBytes();
        Texture t;
        ASSERT_EQ(renderer_->LoadTexture(t, c.name, c.whole ? nullptr : &c.source), 0);
        size_t grown = device->StoredTextureBytes() - before;
        int side = TextureSide(std::max(t.width, t.height));
        size_t layer32 = size_t(side) * size_t(side) * 4;
        // New pages of four layers, each at a quarter of the room when compressed.
        EXPECT_EQ(grown, c.compressed ? layer32 : layer32 * 4) << c.name;
        renderer_->ReleaseTexture(t);
    }
}

}  // namespace
}  // namespace gemrake
