// The hint panels on the recording device: when a panel shows and hides, the delay,
// the completion, the suspension while the interface's panels are up, the map's
// dismissal of the panels fixed to the screen, where the parts are drawn, and hint
// settings that are missing or broken.

#include "world/hint_view.h"

#include <gtest/gtest.h>

#include "support/recording_rig.h"
#include "support/test_support.h"
#include "world_fixture.h"

namespace gemrake {
namespace {

// Hint 0: a panel fixed to the screen with a picture, a text and a delay of 1 s.
// Hint 1: a panel in the level with a picture and an arrow, no delay.
constexpr const char* kHintsIni =
    "[HINT_1]\ndont_scroll=1\ndelay=1\nposition_x=400\nposition_y=66\n"
    "picture_1=Data\\pictures\\panel.tga\npicture_1_pos_x=10\npicture_1_pos_y=-6\n"
    "text_1_pos_x=30\ntext_1_pos_y=4\n"
    "[HINT_2]\nposition_x=200\nposition_y=300\npicture_1=Data\\pictures\\small.tga\n"
    "arrow1_type=1\narrow1_pos_x=600\narrow1_pos_y=500\narrow1_angle=90\n"
    "[HINT_4]\npicture_1=Data\\pictures\\missing.tga\n";

class HintViewTest : public test::RecordingRigTest {
  protected:
    HintViewTest() {
        dir_.Write("Data/Config/MenuSurfaces.ini",
                   "[Panel]\nPanelScaleSpeedAppear=255\nPanelScaleSpeedDisappear=255\n"
                   "PanelAlphaSpeedAppear=51\nPanelAlphaSpeedDisappear=51\nScaleStart=2\n"
                   "ScaleFinish=3\n");
        dir_.Write("Data/Config/Hints.ini", kHintsIni);
        dir_.Write("Data/Config/hint_anims.ini",
                   "[ARROW_1]\nAnim_Path=Data\\pictures\\arrow.tga\nAnim_NumFrames=3\n"
                   "Anim_FramesInLine=2\nAnim_Frame=0\nAnim_FrameWidth=16\n"
                   "Anim_FrameHeight=16\nAnim_AnimSpeed=0.5\n");
        dir_.Write("data/config/hint_text.uini", test::StringTableFile({"[HINT_1]", "text_1=ABC"}));
        dir_.Write("Data/pictures/panel.tga", test::TgaPicture(100, 20));
        dir_.Write("Data/pictures/small.tga", test::TgaPicture(10, 10));
        dir_.Write("Data/pictures/arrow.tga", test::TgaPicture(32, 32));
        std::vector<uint8_t> metrics = SerializeFontMetrics(test::LetterMetrics(3, 8, 8, 8));
        dir_.Write("data/menu/fonts/hint_font.ufpt", std::string(metrics.begin(), metrics.end()));
        dir_.Write("data/menu/fonts/hint_font.dds", test::TgaPicture(32, 32));
        view_ = std::make_unique<HintView>(renderer_, points_);
        ctx_.GameStep = 1.0;
        ctx_.InterfaceStep = 1.0;
    }

    // The level's points, hint numbers in list order, each in its own cell.
    void Points(std::initializer_list<int> hints) {
        points_.points.clear();
        int column = 0;
        for (int h : hints) {
            HintPoint& p = points_.points.emplace_back();
            p.hintNumber = h;
            p.column = column++;
        }
        view_->LoadHints();
    }
    void Frame(bool onPoint, size_t point = 0, bool suspended = false) {
        for (size_t i = 0; i < points_.points.size(); ++i) {
            points_.points[i].triggered = onPoint && i == point;
        }
        view_->Update(suspended);
    }
    // The quads one drawing of the hints sends to the device: their centres.
    std::vector<std::pair<float, float>> Drawn() {
        backend_.vertices.clear();
        view_->Draw();
        renderer_.Flush();
        std::vector<std::pair<float, float>> centres;
        for (size_t i = 0; i + 3 < backend_.vertices.size(); i += 4) {
            float x = 0, y = 0;
            for (size_t k = 0; k < 4; ++k) {
                x += backend_.vertices[i + k].x / 4;
                y += backend_.vertices[i + k].y / 4;
            }
            centres.push_back({x, y});
        }
        return centres;
    }
    const HintState& State(int h) const { return view_->states[size_t(h)]; }

    HintPoints points_;
    std::unique_ptr<HintView> view_;
};

TEST_F(HintViewTest, APanelZoomsInWhileTheHeroStandsOnItsPointAndStaysForItsDelay) {
    Points({0});
    Frame(false);
    EXPECT_TRUE(State(0).hiding);
    EXPECT_EQ(State(0).alpha, 0.0);
    Frame(true);
    EXPECT_TRUE(State(0).shown);
    // From scale 2 at a speed of (2 - 1) x 255 / 255 per tick, fading in by 51 a tick.
    EXPECT_EQ(State(0).scale, 1.0);
    EXPECT_EQ(State(0).alpha, 51.0);
    for (int i = 0; i < 4; ++i) {
        Frame(true);
    }
    EXPECT_EQ(State(0).alpha, 255.0);
    EXPECT_TRUE(State(0).settled);
    // Stepping off: the panel stays for its delay (85 ticks), then goes.
    int frames = 0;
    while (State(0).shown && frames < 200) {
        Frame(false);
        ++frames;
    }
    EXPECT_EQ(frames, 86);
    EXPECT_TRUE(State(0).hiding);
    EXPECT_FALSE(State(0).settled);
    // It zooms out toward the finish scale at (3 - 1) x 255 / 255 a tick while fading.
    EXPECT_EQ(State(0).scale, 3.0);
    EXPECT_EQ(State(0).alpha, 255.0 - 51);
}

TEST_F(HintViewTest, CompletingAHintEndsItsDelay) {
    Points({0});
    Frame(true);
    Frame(false);
    EXPECT_TRUE(State(0).shown);  // the delay runs
    view_->HintCompleted(0);
    Frame(false);
    EXPECT_TRUE(State(0).hiding);
    // Numbers outside the hints are ignored.
    view_->HintCompleted(-1);
    view_->HintCompleted(60);
    view_->Show(60);
    view_->Hide(-3);
}

TEST_F(HintViewTest, PanelsHideAndTriggersWaitWhileSuspended) {
    Points({0, 1});
    Frame(true, 1);
    EXPECT_TRUE(State(1).shown);
    Frame(true, 1, true);
    EXPECT_TRUE(view_->suspended);
    for (int h : {0, 1, 59}) {
        EXPECT_TRUE(State(h).hiding);
        EXPECT_FALSE(State(h).shown);
    }
    // Hidden at the raw disappearing speed: 255 a tick, so at the finish scale at once.
    EXPECT_EQ(State(1).scale, 3.0);
    Frame(true, 1, true);
    EXPECT_FALSE(State(1).shown);
    Frame(true, 1, false);
    EXPECT_FALSE(view_->suspended);
    EXPECT_TRUE(State(1).shown);
}

TEST_F(HintViewTest, TheMapDismissesThePanelsFixedToTheScreenForTheRestOfTheLevel) {
    Points({0, 1});
    Frame(true, 0);
    view_->DismissFixedHints();
    EXPECT_TRUE(State(0).dismissed);
    EXPECT_TRUE(State(0).hiding);
    EXPECT_FALSE(State(1).dismissed);
    Frame(true, 0);
    EXPECT_FALSE(State(0).shown);
    Frame(true, 1);
    EXPECT_TRUE(State(1).shown);
    // The next level start brings them back.
    view_->LoadHints();
    EXPECT_FALSE(State(0).dismissed);
    Frame(true, 0);
    EXPECT_TRUE(State(0).shown);
}

TEST_F(HintViewTest, PartsAreDrawnWhereTheSettingsPlaceThem) {
    Points({0, 1});
    ctx_.viewX = 1000.7;
    ctx_.viewY = 40.2;
    // Nothing shows while every panel is hidden.
    Frame(false);
    EXPECT_TRUE(Drawn().empty());
    // Hint 0 is fixed to the screen: the picture at (400 + 10, 66 - 6), the three
    // letters centred on (400 + 30, 66 + 4).
    Frame(true, 0);
    std::vector<std::pair<float, float>> quads = Drawn();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[0].first, 410);
    EXPECT_FLOAT_EQ(quads[0].second, 60);
    EXPECT_FLOAT_EQ(quads[2].first, 430);  // the middle letter
    EXPECT_FLOAT_EQ(quads[2].second, 70);
    // Hint 1 lives in the level: its picture moves with the view offset (truncated), the
    // arrow sits at its own place, not added to the panel's.
    view_->Hide(0);
    Frame(true, 1);
    view_->states[0].alpha = 0;
    quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].first, 200 - 1000);
    EXPECT_FLOAT_EQ(quads[0].second, 300 - 40);
    EXPECT_NEAR(quads[1].first, 600 - 1000, 0.01);
    EXPECT_NEAR(quads[1].second, 500 - 40, 0.01);
}

TEST_F(HintViewTest, MissingSettingsLeaveEmptyPanelsAndABrokenPictureStopsTheLoading) {
    // Hint 2 has no section at all: nothing to draw, nothing reported.
    Points({2});
    Frame(true);
    EXPECT_TRUE(State(2).shown);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(messages_.shown.empty());
    // Hint 3's picture is missing: reported, and hint 0 after it is not read.
    Points({3, 0});
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_FALSE(view_->definitions[0].pictures[0].loaded);
    EXPECT_TRUE(view_->definitions[0].texts[0].text.empty());
    // Read in the other order, hint 0 is complete.
    Points({0, 3});
    EXPECT_TRUE(view_->definitions[0].pictures[0].loaded);
    EXPECT_EQ(view_->definitions[0].texts[0].text, u"ABC\r\n");
}

TEST_F(HintViewTest, ReloadingReleasesEveryPicture) {
    size_t before = backend_.LiveTextures();
    Points({0, 1, 0});
    EXPECT_GT(backend_.LiveTextures(), before);
    view_->LoadHints();
    size_t loaded = backend_.LiveTextures();
    Points({0, 1});
    EXPECT_EQ(backend_.LiveTextures(), loaded);
    Points({});
    // Only the font's sheet stays.
    EXPECT_EQ(backend_.LiveTextures(), before + 1);
}

}  // namespace
}  // namespace gemrake
