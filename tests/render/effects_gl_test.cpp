// Effects on the real OpenGL device: a glowing particle brightens what lies under it,
// a normal one covers it by its alpha.

#include <gtest/gtest.h>

#include <memory>

#include "render/effects_object.h"
#include "render/gl_fixture.h"
#include "render/sprite_renderer.h"

namespace gemrake {
namespace {

class EffectsGlTest : public test::GlRendererTest {
  protected:
    void TearDown() override {
        effects_.reset();
        GlRendererTest::TearDown();
    }

    // A one-frame strip of opaque white.
    AnimationStrip WhiteStrip() {
        std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
        AnimationStrip strip;
        strip.pieces.push_back(graphics_.Backend()->CreateTexture(16, 16, white.data()));
        strip.pieceWidth = strip.pieceHeight = 16;
        return strip;
    }
    static Animation OneFrame() {
        Animation a;
        a.NumFrames = 0;
        a.FramesInLine = 1;
        a.FrameWidth = 16;
        a.FrameHeight = 16;
        return a;
    }

    EffectResources resources_;
    std::unique_ptr<EffectsObject> effects_;
};

TEST_F(EffectsGlTest, AGlowParticleDoublesTheColourUnderItAndANormalOneBlends) {
    resources_.smallStar = {WhiteStrip(), OneFrame()};
    resources_.dust = {WhiteStrip(), OneFrame()};
    effects_ = std::make_unique<EffectsObject>(*renderer_, ctx_, resources_);
    ctx_.viewX = 100.0;  // world positions are drawn less the view offset
    ParticleSystem::Spawn(effects_->List(EffectList::SmallStar), resources_.smallStar.animation,
                          200, 100);
    ParticleSpawn half;
    half.alpha.alpha = 127.9;
    ParticleSystem::Spawn(effects_->List(EffectList::SmallStar), resources_.smallStar.animation,
                          300, 100, half);
    ParticleSystem::Spawn(effects_->List(EffectList::Dust), resources_.dust.animation, 400, 100,
                          half);

    renderer_->Clear(Argb(0xFF402010u));
    effects_->DrawEffects(false, 1);
    std::vector<uint32_t> pixels = renderer_->ReadPixels();
    ASSERT_EQ(pixels.size(), size_t(kScreenWidth) * kScreenHeight);
    auto rgb = [&](int x, int y) {
        return pixels[size_t(y) * kScreenWidth + size_t(x)] & 0xFFFFFFu;
    };
    auto near = [](uint32_t got, uint32_t want) {
        for (int shift : {0, 8, 16}) {
            int g = int(got >> shift & 0xFF), w = int(want >> shift & 0xFF);
            if (std::abs(g - w) > 2) {
                return false;
            }
        }
        return true;
    };
    // Glow: the background times the white source plus the background times its alpha.
    EXPECT_PRED2(near, rgb(100, 100), 0x804020u);
    EXPECT_PRED2(near, rgb(200, 100), 0x603018u);  // alpha 127: 1.5 times
    // Normal blend of white at alpha 127 over the background.
    EXPECT_PRED2(near, rgb(300, 100), 0x9F8F87u);
    // Around them the background is untouched.
    EXPECT_EQ(rgb(100, 120), 0x402010u);
    EXPECT_EQ(rgb(120, 100), 0x402010u);
    // The drawing phase leaves the normal blend behind.
    EXPECT_EQ(renderer_->CurrentBlendMode(), BlendMode::Normal);
}

}  // namespace
}  // namespace gemrake
