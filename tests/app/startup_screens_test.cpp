// The logo sequence and the loading screen on the recording device: reading
// "logo.ini", the fades, holds and skips counted in frames of a fixed-step clock, and the
// loading picture's fill bands and the progress bar per loading stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/loading_screen.h"
#include "app/logo_screen.h"
#include "input/scripted_input.h"
#include "platform/recording_backend.h"
#include "support/recording_rig.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

// A fixed-step clock that also adds up what was slept.
class CountingClock final : public MillisecondClock {
  public:
    explicit CountingClock(uint32_t step) : step_(step) {}
    uint32_t NowMs() override { return now_ += step_; }
    void SleepMs(uint32_t ms) override { slept += ms; }
    uint32_t slept = 0;

  private:
    uint32_t step_;
    uint32_t now_ = 1000;
};

class StartupScreensTest : public test::RecordingRigTest {
  protected:
    StartupScreensTest() {
        backend_.clearEachPresent = false;
        input_.Start(&script_);
        input_.SetActive(true);
    }

    void Picture(const std::string& path, int w = 8, int h = 8) {
        dir_.Write(path, test::TgaPicture(w, h));
    }

    // Quads drawn since the last call, as (left, top, width, height, alpha).
    struct Quad {
        float left, top, width, height;
        uint32_t alpha;
    };
    std::vector<Quad> TakeQuads() {
        renderer_.Flush();
        std::vector<Quad> quads;
        for (size_t i = 0; i + 3 < backend_.vertices.size(); i += 4) {
            const SpriteVertex* v = &backend_.vertices[i];
            quads.push_back({v[0].x, v[0].y, v[1].x - v[0].x, v[2].y - v[0].y, v[0].color >> 24});
        }
        backend_.vertices.clear();
        backend_.batches.clear();
        return quads;
    }

    ScriptedInput script_;
    InputDevices input_;
};

TEST_F(StartupScreensTest, LogoDescriptionSkipsEmptyEntriesAndStopsAtAMissingPicture) {
    Picture("data/logos/a.dds");
    Picture("data/logos/c.dds");
    dir_.Write("data/config/logo.ini",
               "[COMMON]\ncentered=1\nLogoSpeedAppear=2.5\nLogoSpeedDisappear=\n"
               "[Logo_1]\npath=data\\logos\\a.dds\nposition_X=10\nposition_Y=20\n"
               "sleep_sec=1.25\nscreen=3\n"
               "[Logo_2]\npath=\n"
               "[Logo_3]\npath=data\\logos\\c.dds\n"
               "[Logo_4]\npath=data\\logos\\missing.dds\nscreen=1\n"
               "[Logo_5]\npath=data\\logos\\a.dds\nscreen=1\n");
    CountingClock clock(10);
    LogoScreen logo(renderer_, input_, clock);
    logo.Load("data\\config\\logo.ini");
    EXPECT_TRUE(logo.centred);
    EXPECT_EQ(logo.appearSpeed, 2.5);
    EXPECT_EQ(logo.disappearSpeed, 0.0);
    EXPECT_EQ(logo.logos[0].screen, 3);
    EXPECT_EQ(logo.logos[0].x, 10);
    EXPECT_EQ(logo.logos[0].y, 20);
    EXPECT_EQ(logo.logos[0].holdSeconds, 1.25);
    EXPECT_EQ(logo.logos[1].screen, LogoScreen::kEmptyEntry);
    EXPECT_EQ(logo.logos[2].screen, 0);  // read on past the empty entry
    EXPECT_NE(logo.logos[2].picture.texture, 0u);
    // The missing picture ends the reading: the fifth entry stays empty.
    EXPECT_EQ(logo.logos[3].screen, LogoScreen::kEmptyEntry);
    EXPECT_EQ(logo.logos[4].screen, LogoScreen::kEmptyEntry);
    EXPECT_EQ(messages_.shown.size(), 1u);
}

TEST_F(StartupScreensTest, ScreensFadeInHoldAndFadeOutAndAnEmptyScreenIsPassedOver) {
    Picture("data/a.dds");
    Picture("data/b.dds");
    // Screens 0 and 2; nothing on screen 1.
    dir_.Write("data/config/logo.ini",
               "[COMMON]\nLogoSpeedAppear=51\nLogoSpeedDisappear=51\n"
               "[Logo_1]\npath=data\\a.dds\nsleep_sec=0.05\nscreen=0\n"
               "[Logo_2]\npath=data\\b.dds\nsleep_sec=0.3\nscreen=2\n"
               "[Logo_3]\npath=data\\a.dds\nsleep_sec=9\nscreen=2\n");
    // 100 ms a reading: every step but a clock's first is the cap, 6 ticks = 306 alpha.
    CountingClock clock(100);
    int frames = 0;
    LogoScreen logo(renderer_, input_, clock, [&] {
        ++frames;
        return true;
    });
    logo.Load("data\\config\\logo.ini");
    int presents = backend_.presents;
    logo.Run();
    // Screen 0: fade in over 2 frames (the clock's first reading gives no step), a hold of
    // 5 rounds, 1 frame of fade-out. Screen 1: nothing. Screen 2: 1 + 30 (the first
    // picture's hold) + 1.
    EXPECT_EQ(frames, 8 + 32);
    // The start, each screen's pause before it, and each hold round: all through the clock.
    EXPECT_EQ(clock.slept, 500u + 3 * 500u + 35 * 10u);
    EXPECT_GT(backend_.presents, presents);
}

TEST_F(StartupScreensTest, EachPressEndsOneScreenEvenWithoutFades) {
    Picture("data/a.dds");
    Picture("data/b.dds");
    dir_.Write("data/config/logo.ini",
               "[COMMON]\nLogoSpeedAppear=0\nLogoSpeedDisappear=0\n"
               "[Logo_1]\npath=data\\a.dds\nsleep_sec=1\nscreen=0\n"
               "[Logo_2]\npath=data\\b.dds\nsleep_sec=1\nscreen=1\n");
    CountingClock clock(12);
    int frame = 0;
    LogoScreen logo(renderer_, input_, clock, [&] {
        // A key on frame 5, the right mouse button on frames 9 and 10 (held: it ends the
        // second screen only, there is no third).
        script_.keyboard.Clear();
        script_.mouse.Clear();
        if (frame == 5) {
            script_.keyboard.keys[0x39] = kInputDown;
        }
        if (frame == 9 || frame == 10) {
            script_.mouse.buttons[1] = kInputDown;
        }
        // The middle button does nothing.
        if (frame == 7) {
            script_.mouse.buttons[2] = kInputDown;
        }
        ++frame;
        return frame < 1000;
    });
    logo.Load("data\\config\\logo.ini");
    logo.Run();
    // Frames 0..5 show screen 0 (alpha 0 forever), 6..9 screen 1.
    EXPECT_EQ(frame, 10);
}

TEST_F(StartupScreensTest, FrameHookCanEndTheSequenceAtOnce) {
    Picture("data/a.dds");
    dir_.Write("data/config/logo.ini",
               "[COMMON]\nLogoSpeedAppear=0\n[Logo_1]\npath=data\\a.dds\nscreen=0\n"
               "[Logo_2]\npath=data\\a.dds\nscreen=1\n");
    CountingClock clock(12);
    int frames = 0;
    LogoScreen logo(renderer_, input_, clock, [&] { return ++frames < 3; });
    logo.Load("data\\config\\logo.ini");
    logo.Run();
    EXPECT_EQ(frames, 3);
}

TEST_F(StartupScreensTest, LoadingPairFillsInBandsAndTheBarGrowsWithTheStage) {
    for (int k = 0; k < 4; ++k) {
        Picture("data/menu/loading" + std::to_string(k) + "_1.dds", 256, 256);
        Picture("data/menu/loading" + std::to_string(k) + "_2.dds", 256, 256);
    }
    CountingClock clock(12);
    FrameClock frameClock;
    LoadingScreen loading(renderer_, clock, frameClock);
    loading.LoadPictures();
    EXPECT_TRUE(messages_.shown.empty());

    struct Case {
        int stage;
        size_t bands;  // fill quads with any height
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{8, 8}}) {
        SCOPED_TRACE(c.stage);
        ctx_.LoadingStage = c.stage;
        loading.Draw(false, 2);
        std::vector<Quad> quads = TakeQuads();
        ASSERT_EQ(quads.size(), 2u + size_t(c.stage));  // the base and bands 0..stage
        EXPECT_EQ(quads[0].left, 272.0f);
        EXPECT_EQ(quads[0].top, 172.0f);
        EXPECT_EQ(quads[0].height, 256.0f);
        size_t bands = 0;
        for (size_t i = 1; i < quads.size(); ++i) {
            bands += quads[i].height > 0 ? 1 : 0;
        }
        EXPECT_EQ(bands, c.bands);
        // The highest band reaches 32 pixels further up per stage, down to the bottom.
        const Quad& top = quads.back();
        EXPECT_EQ(top.top, 172.0f + 256 - 32 * c.stage);
        EXPECT_EQ(top.top + top.height, 428.0f);
    }

    // Without a pair nothing but the clear.
    loading.Draw(false, -1);
    EXPECT_TRUE(TakeQuads().empty());
}

TEST_F(StartupScreensTest, NameFadesInOnceAndItsBarIs25PixelsAStage) {
    Picture("data/menu/loading0_1.dds", 256, 256);
    Picture("data/menu/loading0_2.dds", 256, 256);
    Picture("data/menu/custom/name.dds", 300, 100);
    Picture("data/menu/custom/name_progress.dds", 200, 50);
    dir_.Write("Data/Config/MenuSurfaces.ini", "[Name]\nXpos=400\nYpos=120\nSpeedAppear=85\n");
    CountingClock clock(100);
    FrameClock frameClock;
    LoadingScreen loading(renderer_, clock, frameClock);
    loading.LoadPictures();
    loading.LoadNamePictures();
    ctx_.LoadingStage = 3;
    int presents = backend_.presents;
    loading.Draw(true, 0);
    // The fade (the first reading gives no step, the next 6 ticks x 85: done) and the frame.
    EXPECT_EQ(backend_.presents - presents, 3);
    std::vector<Quad> quads = TakeQuads();
    ASSERT_GE(quads.size(), 2u);
    const Quad& name = quads[quads.size() - 2];
    EXPECT_EQ(name.left, 400.0f - 150);
    EXPECT_EQ(name.top, 120.0f - 50);
    EXPECT_EQ(name.alpha, 255u);
    const Quad& bar = quads.back();
    EXPECT_EQ(bar.left, 320.0f);
    EXPECT_EQ(bar.top, 250.0f);
    EXPECT_EQ(bar.width, 75.0f);  // 3 x 200 / 8
    EXPECT_EQ(bar.height, 50.0f);

    presents = backend_.presents;
    ctx_.LoadingStage = 8;
    loading.Draw(true, 0);
    EXPECT_EQ(backend_.presents - presents, 1);
    EXPECT_EQ(TakeQuads().back().width, 200.0f);

    // Once the name is gone, the menus' pair shows instead.
    loading.ReleaseNamePictures();
    loading.Draw(true, 0);
    EXPECT_EQ(TakeQuads().size(), 2u + 8);
}

TEST(LoadingScreenPairTest, MenusThenTheWorldOfTheStartingLevel) {
    EXPECT_EQ(LoadingScreen::PairFor(true, true, 2), 0);
    EXPECT_EQ(LoadingScreen::PairFor(false, true, 0), 1);
    EXPECT_EQ(LoadingScreen::PairFor(false, true, 2), 3);
    EXPECT_EQ(LoadingScreen::PairFor(false, true, 3), -1);
    EXPECT_EQ(LoadingScreen::PairFor(false, false, 0), -1);
}

}  // namespace
}  // namespace gemrake
