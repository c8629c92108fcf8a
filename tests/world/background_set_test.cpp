// Background sets on the recording device: the files of each set, parallax and the
// whole-pixel rule, sliding layers, the flash cycle of light effects, and loading from
// a hand-made set.

#include "world/background_set.h"

#include <gtest/gtest.h>

#include "platform/recording_backend.h"
#include "support/recording_rig.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

// Fixture whose BackgroundSet draws through the rig's renderer_, with set files written into the
// rig's dir_ and the drawn vertices read back from backend_.
class BackgroundTest : public test::RecordingRigTest {
  protected:
    // The base rig is constructed before set_, so renderer_ already exists when the set is given
    // it.
    BackgroundTest() : set_(renderer_) {}

    // The first world's first set, with the given file contents.
    void WriteSet(const std::string& layers, const std::string& animations,
                  const std::string& effects) {
        // Only the first world's first set is written. Load(0, 0) in the tests below reads this
        // folder.
        const std::string config = "data/config/backgrounds/worlds/1/background/";
        dir_.Write(config + "backgrounds.ini", layers);
        dir_.Write(config + "animation.ini", animations);
        dir_.Write(config + "effects.ini", effects);
    }
    void WritePicture(const std::string& name, int w, int h) {
        dir_.Write("data/game/worlds/1/background/" + name, test::TgaPicture(w, h));
    }

    // One drawn quad, reduced to the position of its first vertex and the alpha held in the top
    // byte of its colour.
    struct Quad {
        float left, top;
        uint8_t alpha;
    };
    // The recorded vertices are cleared first, so only this frame's quads come back. Flush sends
    // the renderer's queued sprites to the backend. Every four vertices make one quad, and the i +
    // 3 bound drops any trailing group shorter than four.
    std::vector<Quad> Frame(double cameraX, double cameraY, double step) {
        backend_.vertices.clear();
        set_.Draw(cameraX, cameraY, step);
        renderer_.Flush();
        std::vector<Quad> out;
        for (size_t i = 0; i + 3 < backend_.vertices.size(); i += 4) {
            const SpriteVertex& v = backend_.vertices[i];
            out.push_back({v.x, v.y, uint8_t(v.color >> 24)});
        }
        return out;
    }

    BackgroundSet set_;
};

// World and set indices start at 0 while folders start at 1. A set past the first adds its number
// to each file name, so set 1 gives backgrounds2.ini. World 2 with set 3 names the menu's folders
// instead.
TEST(BackgroundFiles, EachSetReadsItsOwnFolderAndFiles) {
    struct Case {
        int world, set;
        const char* layers;
        const char* picture;
    };
    for (const Case& c : std::vector<Case>{
             {0, 0, "data\\config\\backgrounds\\worlds\\1\\background\\backgrounds.ini",
              "data\\game\\worlds\\1\\background\\"},
             {1, 1, "data\\config\\backgrounds\\worlds\\2\\background\\backgrounds2.ini",
              "data\\game\\worlds\\2\\background\\"},
             {2, 0, "data\\config\\backgrounds\\worlds\\3\\background\\backgrounds.ini",
              "data\\game\\worlds\\3\\background\\"},
             {2, 3, "data\\config\\backgrounds\\menu\\background\\backgrounds.ini",
              "data\\menu\\background\\"},
         }) {
        BackgroundSet::Files f = BackgroundSet::FilesFor(c.world, c.set);
        EXPECT_EQ(f.layers, c.layers);
        EXPECT_EQ(f.pictureFolder, c.picture);
    }
    BackgroundSet::Files second = BackgroundSet::FilesFor(0, 1);
    EXPECT_EQ(second.animations,
              "data\\config\\backgrounds\\worlds\\1\\background\\animation2.ini");
    EXPECT_EQ(second.effects, "data\\config\\backgrounds\\worlds\\1\\background\\effects2.ini");
}

TEST(BackgroundParallax, LayersMoveByTheirWidthBeyondTheScreen) {
    // A screen-sized layer never moves; a wider one moves by its extra size over the
    // camera's full travel of 800 x 600 px.
    EXPECT_EQ(BackgroundSet::ParallaxX(800, 800), 0.0);
    EXPECT_EQ(BackgroundSet::ParallaxY(600, 600), 0.0);
    EXPECT_NEAR(BackgroundSet::ParallaxX(800, 1024), -224.0, 0.01);
    EXPECT_NEAR(BackgroundSet::ParallaxX(800, 912), -112.0, 0.01);
    EXPECT_NEAR(BackgroundSet::ParallaxY(600, 1024), -424.0, 0.05);
    // With the camera halfway, at 400 of 800 px, the 1024 px layer has moved half of its 224 extra
    // pixels: -112.
    EXPECT_NEAR(BackgroundSet::ParallaxX(400, 1024), -112.0, 0.01);
    EXPECT_EQ(BackgroundSet::ParallaxX(0, 1600), 0.0);
}

TEST(BackgroundEffects, ANormalEffectFlashesOnceThenPauses) {
    Random random(7);
    BackgroundSet::LightEffect e;
    e.posX = e.posY = 0;
    e.fadeSpeed = 5.0;
    e.minPause = 1.0;
    e.maxPause = 2.0;
    e.pauseLength = 0.5;
    // The new pause is drawn between minPause and maxPause in units of 85 ticks, so here it is at
    // least 85 and below 255.
    BackgroundSet::StepEffect(e, 1.0, random);  // the pause ends
    ASSERT_TRUE(e.active);
    ASSERT_TRUE(e.rising);
    EXPECT_GE(e.pauseLength, 85.0);
    EXPECT_LT(e.pauseLength, 85.0 * 3);
    int ticks = 0;
    double peak = 0;
    while (e.active && ticks < 1000) {
        BackgroundSet::StepEffect(e, 1.0, random);
        peak = std::max(peak, e.alpha);
        ++ticks;
    }
    EXPECT_EQ(peak, 255.0);
    // The alpha climbs 255 / 5 = 51 ticks up and then 51 ticks down, which makes the 102 ticks.
    EXPECT_NEAR(ticks, 102, 3);
    EXPECT_EQ(e.alpha, 0.0);
    EXPECT_EQ(e.pauseTimer, 0.0);
}

// An inverse effect rests at full alpha and dips to minAlpha. 155 / 10 needs 16 ticks down and 16
// back up, so two cycles take 64 ticks and end at 255.
TEST(BackgroundEffects, AnInverseEffectRestsVisibleAndDips) {
    Random random(3);
    BackgroundSet::LightEffect e;
    e.inverse = true;
    e.minAlpha = 100;
    e.fadeSpeed = 10;
    e.alpha = 255;
    e.minCycles = 2;
    e.maxCycles = 2;
    e.pauseLength = 0;
    BackgroundSet::StepEffect(e, 1.0, random);
    ASSERT_TRUE(e.active);
    EXPECT_FALSE(e.rising);
    double low = 255;
    int ticks = 0;
    while (e.active && ticks < 1000) {
        BackgroundSet::StepEffect(e, 1.0, random);
        low = std::min(low, e.alpha);
        ++ticks;
    }
    EXPECT_EQ(low, 100.0);
    EXPECT_EQ(e.alpha, 255.0);
    EXPECT_EQ(e.cycles, 2);
    EXPECT_NEAR(ticks, 64, 2);
}

TEST(BackgroundEffects, UpsideDownRangesNeverDivideByZero) {
    Random random(1);
    BackgroundSet::LightEffect e;
    e.minPause = 2.0;
    e.maxPause = 0.5;  // (0.5 - 2 + 1) x 85 < 0
    e.minCycles = 3;
    e.maxCycles = 1;
    // With maxPause below minPause, the pause falls back to minPause in ticks: 2 x 85 = 170.
    EXPECT_EQ(BackgroundSet::RandomPause(e, random), 170.0);
    e.pauseLength = 0;
    BackgroundSet::StepEffect(e, 1.0, random);
    EXPECT_TRUE(e.active);
    // Likewise the cycle count takes minCycles when maxCycles is the smaller.
    EXPECT_EQ(e.cycleCount, 3);
}

TEST_F(BackgroundTest, ASlidingLayerTilesAndWrapsAfterItsWidth) {
    WriteSet("[Back01]\nSizeX=800\nSizeY=600\nBack_Path=sky.tga\nSpeed=1.0\n", "", "");
    WritePicture("sky.tga", 8, 6);
    ASSERT_EQ(set_.Load(0, 0), 0);
    std::vector<Quad> q = Frame(0, 0, 1.0);
    ASSERT_EQ(q.size(), 1u);  // no scroll yet: one copy
    EXPECT_EQ(q[0].left, 0.0f);
    q = Frame(0, 0, 1.0);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].left, 1.0f);
    EXPECT_EQ(q[1].left, 1.0f - 800.0f);
    // Each frame draws at the current scroll before the step adds to it. After 2 + 798 frames the
    // scroll stands at exactly 800, the width, and that value is still kept.
    for (int i = 0; i < 798; ++i) {
        Frame(0, 0, 1.0);
    }
    EXPECT_EQ(set_.layers[0].scroll, 800.0);
    Frame(0, 0, 1.0);  // passes the width: back to the start
    EXPECT_EQ(set_.layers[0].scroll, 0.0);
}

TEST_F(BackgroundTest, BackLayersWaitForTheFrontLayerToMoveAWholePixel) {
    WriteSet(
        "[Back01]\nSizeX=1024\nSizeY=600\nBack_Path=far.tga\n"
        "[Back02]\nSizeX=812\nSizeY=600\nBack_Path=near.tga\n",
        "", "");
    WritePicture("far.tga", 4, 4);
    WritePicture("near.tga", 4, 4);
    ASSERT_EQ(set_.Load(0, 0), 0);
    // A step of 0 keeps the layers from sliding, so only the camera's parallax moves them.
    Frame(0, 0, 0);
    // 20 px of camera: the far layer's target is 5.6 px, the near one's 0.3 px.
    Frame(20, 0, 0);
    EXPECT_EQ(set_.layers[0].drawnX, 0.0);
    EXPECT_EQ(set_.layers[1].drawnX, 0.0);
    // 40 px: the near layer reaches 0.6 and rounds to a whole pixel: both move.
    Frame(40, 0, 0);
    // drawnX holds the exact target rather than the rounded pixel. For the far layer that target
    // is -224 x 40 / 800 = -11.2.
    EXPECT_NEAR(set_.layers[1].drawnX, -0.6, 0.01);
    EXPECT_NEAR(set_.layers[0].drawnX, -11.2, 0.01);
}

// Effect01 is inverse and capped at alpha 200. Effect02 is a normal effect still in its pause.
// Effect03 sits on layer 7, which this set does not have.
TEST_F(BackgroundTest, EffectsAndDecorationsDrawOnTheirLayer) {
    WriteSet("[Back01]\nSizeX=800\nSizeY=600\nBack_Path=sky.tga\n",
             "[Anim01]\nPosX=100\nPosY=50\nBack=1\nAnim_Path=bird.tga\nAnim_NumFrames=1\n"
             "Anim_FramesInLine=1\nAnim_Frame=0\nAnim_FrameWidth=8\nAnim_FrameHeight=8\n"
             "Anim_AnimSpeed=0.5\n",
             "[Effect01]\nPosX=10\nPosY=20\nBack=1\nEffect_Path=glow.tga\nInverse=1\n"
             "Max_Alpha=200\n"
             "[Effect02]\nPosX=10\nPosY=20\nBack=1\nEffect_Path=glow.tga\n"
             "[Effect03]\nPosX=10\nPosY=20\nBack=7\nEffect_Path=glow.tga\nInverse=1\n");
    WritePicture("sky.tga", 8, 6);
    WritePicture("bird.tga", 8, 16);
    WritePicture("glow.tga", 4, 4);
    ASSERT_EQ(set_.Load(0, 0), 0);
    std::vector<Quad> q = Frame(0, 0, 1.0);
    // The layer, the inverse effect (visible from the start), the decoration; the
    // resting normal effect and the effect on a missing layer draw nothing.
    ASSERT_EQ(q.size(), 3u);
    // The inverse effect shows at its Max_Alpha from the first frame, placed at its PosX and PosY.
    EXPECT_EQ(q[1].alpha, 200);
    EXPECT_EQ(q[1].left, 10.0f);
    EXPECT_EQ(q[1].top, 20.0f);
    EXPECT_EQ(q[2].left, 96.0f);  // centred 8 x 8 frame
    // AnimSpeed 0.5 times a step of 1.0 moves the decoration half a frame.
    EXPECT_EQ(set_.decorations[0].animation.Frame, 0.5);
    EXPECT_EQ(set_.effects[1].pauseTimer, 1.0);
    EXPECT_EQ(set_.effects[2].pauseTimer, 0.0);  // never cycles
}

TEST_F(BackgroundTest, AMissingPictureFailsTheLoadAndKeepsWhatCameBefore) {
    WriteSet(
        "[Back01]\nSizeX=800\nSizeY=600\nBack_Path=sky.tga\n"
        "[Back03]\nSizeX=800\nSizeY=600\nBack_Path=missing.tga\n",
        "", "");
    WritePicture("sky.tga", 8, 6);
    // Back01 loads before Back03 fails, so its texture stays. The failure shows one message naming
    // the missing picture, and Clear then releases every texture the set holds.
    EXPECT_EQ(set_.Load(0, 0), kGenericFailure);
    EXPECT_NE(set_.layers[0].picture.texture, 0u);
    EXPECT_FALSE(set_.layers[1].Exists());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].find("missing.tga"), std::string::npos);
    set_.Clear();
    EXPECT_EQ(backend_.LiveTextures(), 0u);
}

}  // namespace
}  // namespace gemrake
