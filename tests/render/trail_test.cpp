// A picture drawn with a fading trail of where it has been.

#include "render/trail.h"

#include <gtest/gtest.h>

#include "effects_fixture.h"

namespace gemrake {
namespace {

class TrailTest : public test::RecordingEffectsTest {
  protected:
    TrailTest() {
        Image image{8, 8, ImageFormat::Unknown, std::vector<uint32_t>(64, 0xFFFFFFFFu)};
        EXPECT_EQ(renderer_.LoadTextureFromImage(letter_, image, "letter"), 0);
        params_.centred = true;
        params_.angle = 0.5f;
    }

    // The alpha and the centre of every picture drawn since the last call, in drawing
    // order.
    struct Drawn {
        int alpha;
        float x;
        float y;
    };
    std::vector<Drawn> Drawing() {
        std::vector<Drawn> out;
        for (const Quad& q : Quads()) {
            // Opposite corners: their middle is the centred anchor, however it is turned.
            float cx = (q.v[0].x + q.v[2].x) / 2, cy = (q.v[0].y + q.v[2].y) / 2;
            out.push_back({int(q.v[0].color >> 24), cx, cy});
        }
        ForgetQuads();
        return out;
    }

    Texture letter_;
    SpriteDrawParams params_;
    // The floating messages' trail: alpha 74 fading by 3.5 every 0.9 ticks, 9 points 15
    // pixels apart, the letter on top.
    Trail trail_{74, 0.9, 3.5, 3, 15, true};
};

TEST_F(TrailTest, PointsAreLaidEveryFewPixelsAndFadeWithAge) {
    trail_.DrawWithTrail(renderer_, letter_, 100.7, 50.2, 1.0, params_);
    std::vector<Drawn> d = Drawing();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].alpha, 74);  // the new point, at whole pixels
    EXPECT_FLOAT_EQ(d[0].x, 100.0f);
    EXPECT_FLOAT_EQ(d[0].y, 50.0f);
    EXPECT_EQ(d[1].alpha, 255);  // the picture itself, where it is
    EXPECT_FLOAT_EQ(d[1].x, 100.7f);

    // Within 15 pixels: no new point; the old one has aged a tick.
    trail_.DrawWithTrail(renderer_, letter_, 110, 60, 1.0, params_);
    d = Drawing();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].alpha, 70);  // 74 - 1 / 0.9 x 3.5 = 70.1
    EXPECT_EQ(trail_.Points().size(), 1u);

    // Further: a new point; the newest is drawn first.
    trail_.DrawWithTrail(renderer_, letter_, 120, 50, 1.0, params_);
    d = Drawing();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].alpha, 74);
    EXPECT_FLOAT_EQ(d[0].x, 120.0f);
    EXPECT_EQ(d[1].alpha, 66);  // age 2: 74 - 7.8
    EXPECT_FLOAT_EQ(d[1].x, 100.0f);
}

TEST_F(TrailTest, APointBeyondTheLengthIsNotDrawnAndTheOldestIsDropped) {
    for (int i = 0; i < 3; ++i) {
        trail_.DrawWithTrail(renderer_, letter_, 100 + 20 * i, 50, 0.0, params_);
    }
    ForgetQuads();
    ASSERT_EQ(trail_.Points().size(), 3u);
    trail_.DrawWithTrail(renderer_, letter_, 160, 50, 0.0, params_);
    std::vector<Drawn> d = Drawing();
    // The three older points (newest first), then the picture; the fourth point waits.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_FLOAT_EQ(d[0].x, 140.0f);
    EXPECT_FLOAT_EQ(d[1].x, 120.0f);
    EXPECT_FLOAT_EQ(d[2].x, 100.0f);
    EXPECT_FLOAT_EQ(d[3].x, 160.0f);
    ASSERT_EQ(trail_.Points().size(), 3u);
    EXPECT_EQ(trail_.Points().front().x, 120);
    EXPECT_EQ(trail_.Points().back().x, 160);
}

TEST_F(TrailTest, InvisiblePointsAreForgotten) {
    trail_.drawCurrent = false;
    trail_.DrawWithTrail(renderer_, letter_, 100, 50, 10.0, params_);
    std::vector<Drawn> d = Drawing();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].alpha, 74);
    // Age 10: 74 - 38.9 = 35; age 20: 74 - 77.8 is below 0, so the point goes.
    trail_.DrawWithTrail(renderer_, letter_, 100, 50, 10.0, params_);
    d = Drawing();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].alpha, 35);
    trail_.DrawWithTrail(renderer_, letter_, 100, 50, 10.0, params_);
    EXPECT_TRUE(Drawing().empty());
    EXPECT_TRUE(trail_.Points().empty());
}

TEST_F(TrailTest, StoredParametersDrawTheOldPointAsItWas) {
    trail_.drawCurrent = false;
    SpriteDrawParams big = params_;
    big.angle = 0.0f;
    big.scale = Vec2f{2.0f, 2.0f};
    trail_.DrawWithTrail(renderer_, letter_, 100, 50, 1.0, big);
    SpriteDrawParams small = params_;
    small.angle = 0.0f;
    trail_.DrawWithTrail(renderer_, letter_, 100, 50, 1.0, small);
    std::vector<Quad> quads = Quads();
    // Both times the point laid by the first call, at twice the size.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].v[2].x - quads[1].v[0].x, 16.0f);
}

}  // namespace
}  // namespace gemrake
