// The sprite renderer's logic on the recording device: batching, vertex placement,
// camera shake, the frame-rate counter and the small helpers.

#include "render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "platform/recording_backend.h"
#include "support/recording_rig.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

// Fixture on the recording rig: renderer_ draws into backend_, which keeps every batch and vertex
// it is sent, and ctx_ supplies the game step and the random source.
class RecordingRendererTest : public test::RecordingRigTest {
  protected:
    // Loads a w x h texture of opaque white pixels; a non-zero result from the load fails the
    // test, but the texture is still returned.
    Texture Make(int w, int h) {
        Texture t;
        Image image{w, h, ImageFormat::Unknown, std::vector<uint32_t>(size_t(w * h), 0xFFFFFFFFu)};
        EXPECT_EQ(renderer_.LoadTextureFromImage(t, image, "test"), 0);
        return t;
    }
};

TEST_F(RecordingRendererTest, ConsecutiveSpritesOfOnePageShareADrawCall) {
    Texture a = Make(40, 40), b = Make(40, 40), big = Make(100, 100);
    ASSERT_EQ(TexturePageOf(a.texture), TexturePageOf(b.texture));  // both 64 x 64
    ASSERT_NE(TexturePageOf(a.texture), TexturePageOf(big.texture));
    // Ten sprites alternate b (even i) and a (odd i) and share page, filter and blend, so they
    // stay one batch of 10 x 4 = 40 vertices; each of the next four draws changes one of those and
    // starts a new batch, giving 5 in all.
    for (int i = 0; i < 10; ++i) {
        renderer_.DrawTexture(i % 2 ? a : b, {.x = double(i), .y = 0});
    }
    renderer_.DrawTexture(big, {});                       // another page
    renderer_.DrawTexture(a, {.linearFiltering = true});  // another filter
    renderer_.SetBlendMode(BlendMode::Glow);
    renderer_.DrawTexture(a, {});  // another blend
    renderer_.SetBlendMode(BlendMode::Normal);
    renderer_.DrawTexture(a, {});
    renderer_.EndScene();
    ASSERT_EQ(backend_.batches.size(), 5u);
    EXPECT_EQ(backend_.batches[0].vertexCount, 40u);
    EXPECT_EQ(backend_.batches[2].filter, TextureFilter::Linear);
    EXPECT_EQ(backend_.batches[3].blend, BlendMode::Glow);
    EXPECT_EQ(backend_.batches[4].blend, BlendMode::Normal);
    // Painter's order inside the batch: sprite i starts at x = i.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(backend_.vertices[size_t(i * 4)].x, float(i));
        // Sprites on one page are told apart by the layer each vertex carries.
        EXPECT_EQ(backend_.vertices[size_t(i * 4)].layer,
                  float(TextureLayerOf(i % 2 ? a.texture : b.texture)));
    }
    // The 10 batched sprites plus the 4 single ones; Present moves the counters into LastFrame and
    // clears the current ones.
    EXPECT_EQ(renderer_.CurrentFrame().sprites, 14);
    EXPECT_EQ(renderer_.CurrentFrame().drawCalls, 5);
    renderer_.Present();
    EXPECT_EQ(renderer_.LastFrame().drawCalls, 5);
    EXPECT_EQ(renderer_.CurrentFrame().sprites, 0);
}

TEST_F(RecordingRendererTest, ReleasingATextureSendsWaitingSpritesFirst) {
    Texture a = Make(8, 8);
    renderer_.DrawTexture(a, {});
    // One batch without any EndScene: the release sends the waiting sprite before the texture
    // goes.
    renderer_.ReleaseTexture(a);
    EXPECT_EQ(backend_.batches.size(), 1u);
}

TEST_F(RecordingRendererTest, QuadCornersFollowTheAnchorRules) {
    Texture t = Make(64, 32);
    // Centred, the 64 x 32 quad about (400, 300) spans 368..432 by 284..316, so v[0] is the
    // top-left corner and v[2] the bottom-right.
    renderer_.DrawTexture(t, {.x = 400, .y = 300, .centred = true});
    // Rect{8, 4, 24, 12} is 16 x 8, so the quad runs from (10, 20) to (26, 28).
    renderer_.DrawTexture(t, {.x = 10, .y = 20, .sourceRect = Rect{8, 4, 24, 12}});
    renderer_.EndScene();
    const auto& v = backend_.vertices;
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].x, 368.0f);
    EXPECT_EQ(v[0].y, 284.0f);
    EXPECT_EQ(v[2].x, 432.0f);
    EXPECT_EQ(v[2].y, 316.0f);
    EXPECT_EQ(v[1].u, 1.0f);  // uMax: 64 / 64
    EXPECT_EQ(v[2].v, 0.5f);  // vMax: 32 / 64
    // The source rectangle gives the quad's size and the texture coordinates.
    EXPECT_EQ(v[4].x, 10.0f);
    EXPECT_EQ(v[6].x, 26.0f);
    EXPECT_EQ(v[6].y, 28.0f);
    EXPECT_EQ(v[4].u, 8.0f / 64.0f);
    EXPECT_EQ(v[6].v, 12.0f / 64.0f);
}

TEST_F(RecordingRendererTest, BrightnessScalesColourNotAlpha) {
    const std::pair<double, uint32_t> cases[] = {
        {50.0, 0x807F7F7Fu}, {100.0, 0x80FFFFFFu}, {0.0, 0x80000000u}, {200.0, 0x80FFFFFFu}};
    for (auto [brightness, expected] : cases) {
        renderer_.SetBrightness(brightness);
        EXPECT_EQ(renderer_.ApplyBrightness(Argb(0x80FFFFFFu)), expected) << brightness;
    }
    renderer_.SetBrightness(50);
    renderer_.FillScreen(Argb(0xFFFFFFFFu));  // fills are not scaled
    renderer_.EndScene();
    EXPECT_EQ(backend_.vertices[0].color, 0xFFFFFFFFu);
}

TEST_F(RecordingRendererTest, ShakeMovesSpritesOnlyWhileEnabled) {
    Texture t = Make(8, 8);
    ctx_.random.Seed(7);
    renderer_.ResetShake();
    // Amplitude 20, lowered by 1.0 at each update of the channel.
    renderer_.SetShake(3, 20.0, 1.0);
    ctx_.GameStep = 2.0;
    // A GameStep of 2.0 reaches the two-tick update at once: the amplitude drops to 19 before the
    // offsets are drawn, the timer restarts at 0, and each offset is rand() % 19 minus 9.5,
    // truncated, so it lies in -9..8.
    renderer_.StepShake();
    const ShakeChannel& ch = renderer_.Shake(3);
    EXPECT_EQ(ch.amplitude, 19.0);
    EXPECT_EQ(ch.timer, 0.0);
    Random expected(7);
    EXPECT_EQ(ch.offsetX, int(double(expected.Next() % 19) - 9.5));
    EXPECT_EQ(ch.offsetY, int(double(expected.Next() % 19) - 9.5));

    // Only the middle draw, between EnableShake(3) and DisableShake, is moved by channel 3's
    // offsets.
    renderer_.DrawTexture(t, {.x = 100, .y = 100});
    renderer_.EnableShake(3);
    renderer_.DrawTexture(t, {.x = 100, .y = 100});
    renderer_.DisableShake();
    renderer_.DrawTexture(t, {.x = 100, .y = 100});
    renderer_.EndScene();
    EXPECT_EQ(backend_.vertices[0].x, 100.0f);
    EXPECT_EQ(backend_.vertices[4].x, float(100 + ch.offsetX));
    EXPECT_EQ(backend_.vertices[4].y, float(100 + ch.offsetY));
    EXPECT_EQ(backend_.vertices[8].x, 100.0f);
}

TEST_F(RecordingRendererTest, ShakeTimingAndSmallAmplitudes) {
    // Channel 0 keeps amplitude 1.5 with no decay; channel 29 loses 10 per update.
    renderer_.SetShake(0, 1.5, 0.0);
    renderer_.SetShake(29, 5.0, 10.0);
    renderer_.SetShake(30, 5.0, 0.0);  // no such channel: ignored
    ctx_.GameStep = 1.5;
    renderer_.StepShake();
    EXPECT_EQ(renderer_.Shake(0).timer, 1.5);  // not yet two ticks
    EXPECT_EQ(renderer_.Shake(0).amplitude, 1.5);
    // The timer reaches 3.0, past two ticks, so the channels update; int(1.5) = 1 makes the
    // modulus 1.
    renderer_.StepShake();
    EXPECT_EQ(renderer_.Shake(0).offsetX, 0);  // rand() mod 1 - 0.75 truncates to 0
    EXPECT_EQ(renderer_.Shake(0).offsetY, 0);
    EXPECT_EQ(renderer_.Shake(29).amplitude, 0.0);  // never below zero
}

TEST_F(RecordingRendererTest, AnimationAdvancesEvenWhenNotDrawn) {
    AnimationStrip strip;
    strip.pieces = {Make(16, 16).texture};
    strip.pieceWidth = strip.pieceHeight = 16;
    Animation a{3, 2, 0.0, 8, 8, 0.5};
    ctx_.GameStep = 2.0;
    renderer_.DrawAnimation(strip, a, {.draw = false});
    EXPECT_EQ(a.Frame, 1.0);  // GameStep x AnimSpeed
    // Drawn at frame 1, then advanced by step x speed x 0.5 = 1 x 4 x 0.5 = 2, to frame 3.
    renderer_.DrawAnimation(strip, a, {.step = 1.0, .looping = false, .speed = 4.0});
    EXPECT_EQ(a.Frame, 3.0);
    // Drawn at frame 3, then stepped backwards by 0.5, to 2.5.
    renderer_.DrawAnimation(strip, a, {.step = 1.0, .forward = false});
    EXPECT_EQ(a.Frame, 2.5);
    renderer_.EndScene();
    ASSERT_EQ(backend_.vertices.size(), 8u);
    EXPECT_EQ(backend_.vertices[0].u, 0.5f);  // frame 1: second column
    EXPECT_EQ(backend_.vertices[4].v, 0.5f);  // frame 3: second row
    // A frame counter outside the strip draws nothing.
    a.Frame = 40.0;
    renderer_.DrawAnimation(strip, a, {.step = 0.0});
    renderer_.EndScene();
    // The backend keeps its vertices across EndScene, so a count still at 8 means the out-of-range
    // frame sent nothing.
    EXPECT_EQ(backend_.vertices.size(), 8u);
}

TEST(FpsCounter, MeasuresOverMoreThanASecond) {
    FpsCounter fps;
    fps.lastTime = 1000;
    // 101 samples spanning exactly 1000 ms all report 0: a reading needs more than a second.
    for (uint32_t t = 1000; t <= 2000; t += 10) {
        EXPECT_EQ(fps.Sample(t), 0.0);
    }
    // At 2012 the 101 counted frames over 1012 ms give the rate, and the count restarts with this
    // sample as its first frame.
    EXPECT_NEAR(fps.Sample(2012), 101.0 * 1000.0 / 1012.0, 1e-9);
    EXPECT_EQ(fps.frames, 1u);
}

TEST(SpriteHelpers, OverlapAndInside) {
    Rect a{0, 0, 10, 10};
    // Overlap includes shared edges and corners; a one-pixel gap, left edge 11 against right edge
    // 10, does not overlap.
    EXPECT_TRUE(RectsOverlap(a, {10, 10, 20, 20}));  // touching corners count
    EXPECT_FALSE(RectsOverlap(a, {11, 0, 20, 10}));
    EXPECT_TRUE(RectsOverlap(a, {-5, -5, 0, 0}));
    // PointInRect excludes all four edges, so x = 0 and y = 10 both fall outside.
    EXPECT_FALSE(PointInRect(a, 0, 5));  // edges are outside
    EXPECT_TRUE(PointInRect(a, 0.5, 9.5));
    EXPECT_FALSE(PointInRect(a, 5, 10));
}

TEST_F(RecordingRendererTest, CounterReturnsTheIncrementedValue) {
    // Starts from zero and returns the value after incrementing it.
    EXPECT_EQ(renderer_.NextCounter(), 1);
    EXPECT_EQ(renderer_.NextCounter(), 2);
}

}  // namespace
}  // namespace gemrake
