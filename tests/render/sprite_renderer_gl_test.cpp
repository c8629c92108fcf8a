// The sprite renderer on the real OpenGL device: where pixels land and what colour
// they get, read back from the render target.

#include <cmath>
#include <numbers>

#include "formats/tga_writer.h"
#include "platform/clock.h"
#include "render/gl_fixture.h"

namespace gemrake {
namespace {

using test::GlRendererTest;

// Colours are packed as ARGB with alpha in the top byte, the layout the channel shifts below read
// from Px, so these compare directly with read-back pixels.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                   kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

// Bounding box of the pixels that are not black.
Rect Covered(const std::vector<uint32_t>& px) {
    // The box starts inverted, with left and top past the screen and right and bottom at −1, so a
    // screen with no non-black pixel returns left greater than right instead of a real box.
    Rect r{kScreenWidth, kScreenHeight, -1, -1};
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (px[size_t(y) * kScreenWidth + size_t(x)] != kBlack) {
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x),
                     std::max(r.bottom, y)};
            }
        }
    }
    return r;  // inclusive
}

// 64 x 64 with quadrants red (top-left), green (top-right), blue (bottom-left), white.
std::vector<uint32_t> Quadrants() {
    std::vector<uint32_t> p(64 * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            p[size_t(y * 64 + x)] = y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
        }
    }
    return p;
}

TEST_F(GlRendererTest, PlacementAndCentring) {
    Texture t = Solid(64, 64, kRed);
    renderer_->DrawTexture(t, {.x = 0, .y = 0});
    Read();
    EXPECT_EQ(Covered(pixels_), (Rect{0, 0, 63, 63}));
    EXPECT_EQ(Px(63, 63), kRed);

    renderer_->Clear(kOpaqueBlack);
    // A 64 × 64 texture at (0, 0) covers pixels 0 to 63 inclusive. Centred at (400, 300), it
    // starts half a size back, at 400 − 32 = 368 and 300 − 32 = 268, and ends at 431 and 331.
    renderer_->DrawTexture(t, {.x = 400, .y = 300, .centred = true});
    Read();
    EXPECT_EQ(Covered(pixels_), (Rect{368, 268, 431, 331}));
}

TEST_F(GlRendererTest, TexelsLandOnPixelsExactly) {
    Texture t = Make(64, 64, Quadrants());
    renderer_->DrawTexture(t, {.x = 10, .y = 20});
    Read();
    // Quadrant edges fall on whole pixels: red ends at 10 + 31 = 41, green starts at 10 + 32 = 42,
    // blue starts at row 20 + 32 = 52, and the last white pixel is (10 + 63, 20 + 63).
    EXPECT_EQ(Px(10, 20), kRed);
    EXPECT_EQ(Px(41, 51), kRed);
    EXPECT_EQ(Px(42, 20), kGreen);
    EXPECT_EQ(Px(10, 52), kBlue);
    EXPECT_EQ(Px(73, 83), kWhite);
    EXPECT_EQ(Covered(pixels_), (Rect{10, 20, 73, 83}));
}

TEST_F(GlRendererTest, MirrorFlipsInPlace) {
    Texture t = Make(64, 64, Quadrants());
    renderer_->DrawTexture(t, {.x = 100, .y = 100, .mirror = true});
    Read();
    EXPECT_EQ(Covered(pixels_), (Rect{100, 100, 163, 163}));
    // Mirroring flips left and right inside the same 100..163 box, so the top-left pixel takes the
    // top-right green and the bottom-left pixel takes the bottom-right white.
    EXPECT_EQ(Px(100, 100), kGreen);
    EXPECT_EQ(Px(163, 100), kRed);
    EXPECT_EQ(Px(100, 163), kWhite);
}

TEST_F(GlRendererTest, RotationAboutCentreAndPivot) {
    Texture t = Make(64, 64, Quadrants());
    const float quarter = float(std::numbers::pi / 2);
    // A quarter turn counter-clockwise about the centre: the red top-left quadrant goes
    // to the bottom-left.
    renderer_->DrawTexture(t, {.x = 100, .y = 100, .angle = quarter});
    Read();
    Rect c = Covered(pixels_);
    // Turned about its centre (132, 132), the square keeps its box to within one pixel, hence
    // EXPECT_NEAR.
    EXPECT_NEAR(c.left, 100, 1);
    EXPECT_NEAR(c.bottom, 163, 1);
    EXPECT_EQ(Px(110, 150), kRed);
    EXPECT_EQ(Px(110, 110), kGreen);
    EXPECT_EQ(Px(150, 150), kBlue);

    // About the top-left corner the quad swings up above the anchor.
    renderer_->Clear(kOpaqueBlack);
    // With pivot (0, 0) the turn is about the top-left corner at (200, 200), so the right edge
    // swings upward. The expected box, 200..263 by 136..199, lies just above the anchor.
    renderer_->DrawTexture(t, {.x = 200, .y = 200, .pivot = Vec2f{0, 0}, .angle = quarter});
    Read();
    c = Covered(pixels_);
    EXPECT_NEAR(c.left, 200, 1);
    EXPECT_NEAR(c.right, 263, 1);
    EXPECT_NEAR(c.top, 136, 1);
    EXPECT_NEAR(c.bottom, 199, 1);
}

TEST_F(GlRendererTest, ScaleAboutTheCentre) {
    Texture t = Solid(16, 16, kGreen);
    // The 16 × 16 texture is scaled 2 by 0.5 about its centre (108, 108). It becomes 32 wide, from
    // 108 − 16 = 92 to 123, and 8 tall, from 108 − 4 = 104 to 111; the anchor still names the
    // unscaled top-left corner.
    renderer_->DrawTexture(t, {.x = 100, .y = 100, .scale = Vec2f{2.0f, 0.5f}});
    Read();
    EXPECT_EQ(Covered(pixels_), (Rect{92, 104, 123, 111}));
}

TEST_F(GlRendererTest, SourceRectangleDrawsThatPartAtItsSize) {
    Texture t = Make(64, 64, Quadrants());
    // The source rectangle is left, top, right, bottom with right and bottom exclusive. {32, 0,
    // 64, 32} is the 32 × 32 green quadrant, drawn unscaled at 300..331.
    renderer_->DrawTexture(t, {.x = 300, .y = 300, .sourceRect = Rect{32, 0, 64, 32}});
    Read();
    EXPECT_EQ(Covered(pixels_), (Rect{300, 300, 331, 331}));
    EXPECT_EQ(Px(300, 300), kGreen);
    EXPECT_EQ(Px(331, 331), kGreen);
}

TEST_F(GlRendererTest, BrightnessAndColours) {
    Texture t = Solid(8, 8, kWhite);
    // Brightness 50 scales white to 255 × 50 / 100 = 127.5, which reads back as 0x7F. It is
    // restored to 100 before the next two draws, so the colour 0x336699 times white comes back
    // unchanged.
    renderer_->SetBrightness(50);
    renderer_->DrawTexture(t, {.x = 0, .y = 0});
    renderer_->SetBrightness(100);
    renderer_->DrawTexture(t, {.x = 10, .y = 0, .colour = Argb(0xFF336699u)});
    // With cornerColours given, the black .colour does not darken the quad, as the bright corner
    // reads show. The two bottom checks read only the blue channel, which both blue and white
    // carry.
    renderer_->DrawTexture(t, {.x = 20,
                               .y = 0,
                               .colour = Argb(kBlack),
                               .cornerColours = std::array<Argb, 4>{Argb(kRed), Argb(kGreen),
                                                                    Argb(kBlue), Argb(kWhite)}});
    Read();
    EXPECT_EQ(Px(3, 3), 0xFF7F7F7Fu);
    EXPECT_EQ(Px(13, 3), 0xFF336699u);
    // Corner colours blend across the quad; each corner pixel is nearest its colour.
    EXPECT_GT((Px(20, 0) >> 16) & 0xFF, 0xC0u);
    EXPECT_GT((Px(27, 0) >> 8) & 0xFF, 0xC0u);
    EXPECT_GT(Px(27, 7) & 0xFF, 0xC0u);
    EXPECT_GT(Px(20, 7) & 0xFF, 0xC0u);
}

TEST_F(GlRendererTest, GlowBlendOverAColouredBackground) {
    renderer_->FillScreen(Argb(0xFF808080u));
    Texture t = Solid(8, 8, 0xFFFF8000u);
    renderer_->SetBlendMode(BlendMode::Glow);
    renderer_->DrawTexture(t, {.x = 0, .y = 0});
    renderer_->SetBlendMode(BlendMode::Normal);
    Read();
    // source x destination + destination x source alpha
    uint32_t p = Px(4, 4);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0xFF, 1);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 0xC0, 2);
    EXPECT_NEAR(int(p & 0xFF), 0x80, 1);
    EXPECT_EQ(Px(20, 20), 0xFF808080u);
}

TEST_F(GlRendererTest, AlphaTestDropsFullyTransparentTexels) {
    renderer_->FillScreen(Argb(0xFF808080u));
    // Transparent white: through the glow blend it would darken nothing only if dropped.
    std::vector<uint32_t> px(16, 0x00FFFFFFu);
    px[0] = 0x80FFFFFFu;
    Texture t = Make(4, 4, px);
    renderer_->SetBlendMode(BlendMode::Glow);
    // Colour black makes the source colour 0, so glow leaves only destination × source alpha. An
    // alpha-0 texel that was drawn would turn the grey black, while alpha 128 halves it.
    renderer_->DrawTexture(t, {.x = 0, .y = 0, .colour = Argb(0xFF000000u)});
    renderer_->SetBlendMode(BlendMode::Normal);
    Read();
    EXPECT_EQ(Px(2, 2), 0xFF808080u);  // alpha 0: untouched
    EXPECT_NE(Px(0, 0), 0xFF808080u);  // alpha 128: drawn
}

TEST_F(GlRendererTest, VertexOffsetsMoveCornersUpward) {
    Texture t = Solid(64, 64, kRed);
    // Top corners moved down by 16 pixels: offsets grow upwards.
    std::array<float, 8> offsets{0, -16, 0, -16, 0, 0, 0, 0};
    // Indices 1 and 3 are the y offsets of the first two corners, the top ones, so the covered
    // area starts at row 16.
    renderer_->DrawTexture(t, {.x = 0, .y = 0, .vertexOffsets = offsets});
    Read();
    EXPECT_EQ(Covered(pixels_), (Rect{0, 16, 63, 63}));
}

TEST_F(GlRendererTest, FillScreenCoversEveryPixel) {
    // Alpha 0x80 blends the red over the black clear rather than being written as is. Red reads
    // about 0x80 and green and blue stay 0 at each sampled corner and at the centre.
    renderer_->FillScreen(Argb(0x80FF0000u));
    Read();
    for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}}) {
        uint32_t p = Px(x, y);
        EXPECT_NEAR(int((p >> 16) & 0xFF), 0x80, 1) << x << "," << y;
        EXPECT_EQ(p & 0xFFFF, 0u);
    }
}

TEST_F(GlRendererTest, LinearFilteringBlendsNeighbours) {
    Texture t = Make(2, 1, {kBlack, kWhite});
    // The two texels scale to 16 × 16 squares that meet at x = 16. At pixel 14, point filtering
    // returns one texel whole, while linear sampling at 14.5 / 16 ≈ 0.91 texels lies about 0.41 of
    // the way from the black centre to the white one.
    renderer_->DrawTexture(t, {.x = 0, .y = 0, .scale = Vec2f{16, 16}, .pivot = Vec2f{0, 0}});
    renderer_->DrawTexture(
        t,
        {.x = 0, .y = 100, .scale = Vec2f{16, 16}, .pivot = Vec2f{0, 0}, .linearFiltering = true});
    Read();
    uint32_t pointMid = Px(14, 0), linearMid = Px(14, 100);
    EXPECT_TRUE(pointMid == kBlack || pointMid == kWhite);
    EXPECT_GT(linearMid & 0xFF, 0x10u);
    EXPECT_LT(linearMid & 0xFF, 0xF0u);
}

TEST_F(GlRendererTest, AnimationDrawsTheSelectedFrame) {
    // A strip 16 wide: pieces of 16 x 16 holding four 8 x 8 frames each.
    std::vector<uint32_t> strip(16 * 32);
    const uint32_t colours[8] = {kRed,        kGreen,      kBlue,       kWhite,
                                 0xFF111111u, 0xFF222222u, 0xFF333333u, 0xFF444444u};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 16; ++x) {
            int frame = (y / 16) * 4 + ((y % 16) / 8) * 2 + x / 8;
            strip[size_t(y * 16 + x)] = colours[frame];
        }
    }
    ASSERT_TRUE(formats::WriteTga(dir_ / "strip.tga", 16, 32, strip.data(), true));
    AnimationStrip s;
    ASSERT_EQ(renderer_->LoadAnimationStrip(s, "strip.tga"), 0);
    ASSERT_EQ(s.pieces.size(), 2u);
    Animation a;
    a.NumFrames = 7;
    a.FramesInLine = 2;
    a.FrameWidth = 8;
    a.FrameHeight = 8;
    a.AnimSpeed = 1.0;
    a.Frame = 6.5;
    renderer_->DrawAnimation(s, a, {.x = 0, .y = 0, .step = 1.0});   // frame 6, then 7.5
    renderer_->DrawAnimation(s, a, {.x = 20, .y = 0, .step = 1.0});  // frame 7, wraps to 0.5
    renderer_->DrawAnimation(s, a, {.x = 40, .y = 0, .step = 2.0, .draw = false});
    renderer_->DrawAnimation(s, a, {.x = 60, .y = 0, .step = 1.0, .speed = 0.0, .centred = true});
    Read();
    EXPECT_EQ(Px(0, 0), colours[6]);
    EXPECT_EQ(Px(7, 7), colours[6]);
    EXPECT_EQ(Px(8, 0), kBlack);
    EXPECT_EQ(Px(20, 0), colours[7]);
    EXPECT_EQ(Px(44, 4), kBlack);  // advanced without drawing: 0.5 -> 2.5
    EXPECT_EQ(Px(56, -4 + 4), colours[2]);
    EXPECT_DOUBLE_EQ(a.Frame, 2.5);
}

TEST_F(GlRendererTest, BatchingChangesNoPixel) {
    // Textures of one size share a page; pictures with soft alpha, drawn rotated,
    // scaled, mirrored, filtered and glowing, overlapping one another.
    std::vector<Texture> textures;
    for (int k = 0; k < 6; ++k) {
        std::vector<uint32_t> px(24 * 24);
        for (int i = 0; i < 24 * 24; ++i) {
            // Alpha, red and green vary from texel to texel and from texture to texture, so a
            // change in blending or in which texel is sampled would show in the compared pixels.
            px[size_t(i)] = uint32_t((i * 7 + k * 40) % 256) << 24 | uint32_t(k * 45) << 16 |
                            uint32_t(i % 256) << 8 | 0x80;
        }
        textures.push_back(Make(24, 24, px));
    }
    textures.push_back(Make(100, 20, Quadrants()));
    auto scene = [&] {
        renderer_->Clear(Argb(0xFF203040u));
        for (int i = 0; i < 300; ++i) {
            // Every seventh draw uses the 100 × 20 texture; the other draws pick among the six 24
            // × 24 textures by (i × 5) mod 6.
            const Texture& t = textures[size_t(i % 7 == 6 ? 6 : (i * 5) % 6)];
            renderer_->SetBlendMode(i % 37 == 0 ? BlendMode::Glow : BlendMode::Normal);
            SpriteDrawParams p;
            p.x = (i * 53) % 780;
            p.y = (i * 29) % 580 + 0.25 * (i % 3);
            p.mirror = i % 5 == 0;
            p.centred = i % 2 == 0;
            p.colour = Argb(0xFFFFFFFFu - uint32_t(i % 4) * 0x00202020u);
            p.angle = float(i % 9) * 0.37f;
            p.linearFiltering = i % 11 == 0;
            if (i % 4 == 1) {
                p.scale = Vec2f{1.5f, 0.75f};
            }
            renderer_->DrawTexture(t, p);
        }
        renderer_->SetBlendMode(BlendMode::Normal);
        renderer_->FillScreen(Argb(0x20FF0000u));
        return renderer_->ReadPixels();
    };
    // Present starts a new frame, so drawCalls counts only the scene that follows, as the 301
    // expected without batching shows.
    renderer_->Present();
    std::vector<uint32_t> batched = scene();
    int batchedCalls = renderer_->CurrentFrame().drawCalls;
    renderer_->Present();
    renderer_->SetBatching(false);
    std::vector<uint32_t> single = scene();
    int singleCalls = renderer_->CurrentFrame().drawCalls;
    // Without batching, each of the 300 DrawTexture calls and the one FillScreen is a draw call:
    // 301 in all.
    EXPECT_EQ(singleCalls, 301);
    EXPECT_LT(batchedCalls, singleCalls / 2);
    ASSERT_EQ(batched.size(), single.size());
    size_t differing = 0;
    for (size_t i = 0; i < batched.size(); ++i) {
        differing += batched[i] != single[i];
    }
    EXPECT_EQ(differing, 0u);
}

// Textures keep only the room their picture needs, and quads of pictures with
// transparent borders or without any transparency are drawn cut or unblended: none of it
// changes a pixel. The reference draws each picture from a texture holding its whole
// square (transparent around the picture), with nothing known of its coverage.
TEST_F(GlRendererTest, StoredMarginsCutQuadsAndOpaqueQuadsChangeNoPixel) {
    struct Picture {
        int w, h;
        std::vector<uint32_t> px;
    };
    // Pixels are filled in rows border to h − border/2 and columns border/2 to w − border, so the
    // transparent margins differ from side to side. Soft alpha lies in 40..255.
    auto make = [](int w, int h, int border, bool soft) {
        Picture p{w, h, std::vector<uint32_t>(size_t(w * h), 0u)};
        for (int y = border; y < h - border / 2; ++y) {
            for (int x = border / 2; x < w - border; ++x) {
                uint32_t alpha = soft ? uint32_t(40 + (x * 13 + y * 7) % 216) : 0xFFu;
                p.px[size_t(y * w + x)] =
                    alpha << 24 | uint32_t(x * 9 % 256) << 16 | uint32_t(y * 21 % 256) << 8 | 0x40;
            }
        }
        return p;
    };
    const Picture pictures[] = {
        make(100, 20, 3, true),     // 128 square, stored 128 x 32
        make(30, 9, 0, true),       // 32 square, stored 32 x 16
        make(160, 130, 0, false),   // opaque, large enough to be drawn unblended
        make(200, 180, 12, false),  // opaque inside a transparent border
        make(200, 120, 30, true),
    };
    std::vector<Texture> stored, whole;
    for (const Picture& p : pictures) {
        stored.push_back(Make(p.w, p.h, p.px));
        // TextureSide gives the square side a picture needs: 128 for 100 × 20 and 32 for 30 × 9,
        // as the comments on the pictures give.
        int side = TextureSide(std::max(p.w, p.h));
        std::vector<uint32_t> square(size_t(side * side), 0u);
        for (int y = 0; y < p.h; ++y) {
            std::copy_n(&p.px[size_t(y * p.w)], p.w, &square[size_t(y * side)]);
        }
        Texture t = Make(side, side, square);
        // The reference keeps the stored texture's fields but samples the whole transparent
        // square. With coverageKnown false, nothing about the picture's coverage is available to
        // the renderer.
        Texture as = stored.back();
        as.texture = t.texture;
        as.coverageKnown = false;
        whole.push_back(as);
    }
    ASSERT_TRUE(stored[2].opaque);
    // For 200 × 180 with border 12, make fills columns 6 to 187 and rows 12 to 173. That gives {6,
    // 12, 188, 174}, with right and bottom exclusive.
    ASSERT_EQ(stored[3].visible, (Rect{6, 12, 188, 174}));
    auto scene = [&](const std::vector<Texture>& textures) {
        renderer_->Clear(Argb(0xFF203040u));
        for (int i = 0; i < 400; ++i) {
            const Texture& t = textures[size_t(i % 5)];
            renderer_->SetBlendMode(i % 29 == 0 ? BlendMode::Glow : BlendMode::Normal);
            SpriteDrawParams p;
            p.x = (i * 53) % 780 + 0.5 * (i % 7 == 3);
            p.y = (i * 29) % 580 + 0.25 * (i % 3);
            p.mirror = i % 5 == 0;
            p.centred = i % 2 == 0;
            p.colour = Argb(i % 6 == 0 ? 0x80FFFFFFu : 0xFFFFFFFFu - uint32_t(i % 4) * 0x00202020u);
            p.angle = i % 3 == 0 ? float(i % 9) * 0.37f : 0.0f;
            p.linearFiltering = i % 11 == 0;
            if (i % 4 == 1) {
                // {−1, 1} is a negative x scale, a second way of drawing the picture reversed
                // besides the mirror flag.
                p.scale = i % 8 == 1 ? Vec2f{1.5f, 0.75f} : Vec2f{-1.0f, 1.0f};
            }
            if (i % 10 == 7) {  // part of the picture, or reaching past it
                // The second rectangle starts 4 texels left of the picture and ends 6 texels right
                // of it and 5 below it.
                p.sourceRect = i % 20 == 7 ? Rect{2, 1, t.width / 2 + 3, t.height}
                                           : Rect{-4, 3, t.width + 6, t.height + 5};
            }
            renderer_->DrawTexture(t, p);
        }
        renderer_->SetBlendMode(BlendMode::Normal);
        return renderer_->ReadPixels();
    };
    std::vector<uint32_t> fast = scene(stored);
    renderer_->Present();
    std::vector<uint32_t> reference = scene(whole);
    ASSERT_EQ(fast.size(), reference.size());
    size_t differing = 0;
    for (size_t i = 0; i < fast.size(); ++i) {
        differing += fast[i] != reference[i];
    }
    EXPECT_EQ(differing, 0u);
}

TEST_F(GlRendererTest, FrameRateTextIsDrawn) {
    ManualClock clock;
    renderer_->SetClock(&clock);
    // The manual clock advances 11 ms per frame, so the measured rate depends only on these steps;
    // 1001 ms is 91 steps of 11 ms.
    for (int frame = 0; frame < 100; ++frame) {
        clock.now += 11;
        renderer_->DrawFps(5, 5, Argb(0xFFFF0000u));
        renderer_->Present();
    }
    renderer_->Clear(kOpaqueBlack);
    renderer_->DrawFps(5, 5, Argb(0xFFFF0000u));
    Read();
    Rect text = Covered(pixels_);
    EXPECT_GE(text.left, 5);
    EXPECT_GE(text.top, 5);
    EXPECT_LT(text.bottom, 30);
    EXPECT_GT(text.right, 20);                                         // "89.91": a few glyphs
    EXPECT_NEAR(renderer_->Fps().result, 90 * 1000.0 / 1001.0, 1e-9);  // 90 frames in 1001 ms

    // With showDrawStats on, the frame's counts are drawn after the rate, so the text reaches more
    // than 50 pixels further right.
    renderer_->showDrawStats = true;
    renderer_->Clear(kOpaqueBlack);
    renderer_->DrawFps(5, 5, Argb(0xFFFF0000u));
    Read();
    EXPECT_GT(Covered(pixels_).right, text.right + 50);  // the counts follow the rate
}

}  // namespace
}  // namespace gemrake
