// Comic strips: reading the comic records, finding the comic of a level boundary, turning
// the pages on releases of a key, the mouse button or a controller button, the fades,
// and the hand-back to play at the end.

#include "world/comic_screen.h"

#include <gtest/gtest.h>

#include "input/scripted_input.h"
#include "platform/keycodes.h"
#include "support/recording_rig.h"
#include "support/test_support.h"
#include "world_fixture.h"

namespace gemrake {
namespace {

TEST(ComicRecords, SectionsPagesAndTheMomentAreReadAsConfigured) {
    test::TempDir dir;
    dir.Write("Comics.ini",
              "[Comics_1]\nLevel=0\nPicture_0=a.tga\nPosX_0=400\nPosY_0=300\n"
              "Picture_1=b.tga\nPosX_1=10\n"
              "[Comics_3]\nLevel=4\nBefore=0\n"
              "[Comics_4]\nBefore=0\nPicture_0=c.tga\n"
              "[Comics_99]\nLevel=7\nBefore=2\nPicture_9=z.tga\nPosX_9=1\nPosY_9=2\n");
    std::vector<ComicRecord> records = ReadComicRecords(dir / "Comics.ini");
    ASSERT_EQ(records.size(), 99u);
    // A comic without "Before" comes before its level.
    EXPECT_EQ(records[0].level, 0);
    EXPECT_TRUE(records[0].before);
    EXPECT_TRUE(records[0].Drawable(0));
    EXPECT_EQ(records[0].posX[0], 400);
    // A page whose place is missing is not drawable; an empty picture has no place.
    EXPECT_EQ(records[0].posX[1], 10);
    EXPECT_EQ(records[0].posY[1], kComicAbsent);
    EXPECT_FALSE(records[0].Drawable(1));
    EXPECT_EQ(records[0].posX[2], kComicAbsent);
    // Missing sections and sections without "Level" are kept, with level -1.
    EXPECT_EQ(records[1].level, -1);
    EXPECT_EQ(records[2].level, 4);
    EXPECT_FALSE(records[2].before);
    EXPECT_EQ(records[3].level, -1);
    EXPECT_TRUE(records[3].picture[0].empty());
    EXPECT_EQ(records[98].level, 7);
    EXPECT_TRUE(records[98].before);  // any value but 0
    EXPECT_TRUE(records[98].Drawable(9));

    // No file at all: 99 records that match no level.
    std::vector<ComicRecord> none = ReadComicRecords(dir / "missing.ini");
    ASSERT_EQ(none.size(), 99u);
    for (const ComicRecord& r : none) {
        EXPECT_EQ(r.level, -1);
    }
}

// A comic screen over pictures of one colour each: pages 100 x 50.
class ComicScreenTest : public test::RecordingRigTest {
  protected:
    ComicScreenTest() {
        for (int i = 0; i < 10; ++i) {
            dir_.Write("pages/" + std::to_string(i) + ".tga", test::TgaPicture(100, 50));
        }
        dir_.Write("Data/Config/Comics.ini", kComics);
        input_.Start(&script_);
        input_.SetActive(true);
        screen_ = std::make_unique<ComicScreen>(renderer_, input_, looks_, sounds_);
        ctx_.GameStep = 1.0;
        ctx_.InterfaceStep = 1.0;
        ctx_.appState = AppState::Comics;
    }

    // Level 1 before: three pages. Level 1 after, a second record for it, a page of its
    // own. Level 2 before: one page. Level 3 before: ten pages.
    static constexpr const char* kComics =
        "[Common]\nSpeedAppear=50.0\nSpeedDisappear=50\n"
        "[Comics_1]\nLevel=1\nBefore=1\nPicture_0=pages\\0.tga\nPosX_0=400\nPosY_0=300\n"
        "Picture_1=pages\\1.tga\nPosX_1=200\nPosY_1=100\n"
        "Picture_2=pages\\2.tga\nPosX_2=600\nPosY_2=500\n"
        "[Comics_2]\nLevel=1\nBefore=0\nPicture_0=pages\\3.tga\nPosX_0=400\nPosY_0=300\n"
        "[Comics_3]\nLevel=1\nBefore=0\nPicture_0=pages\\4.tga\nPosX_0=400\nPosY_0=300\n"
        "[Comics_4]\nLevel=2\nPicture_0=pages\\5.tga\nPosX_0=400\nPosY_0=300\n"
        "[Comics_5]\nLevel=3\n"
        "Picture_0=pages\\0.tga\nPosX_0=1\nPosY_0=1\nPicture_1=pages\\1.tga\nPosX_1=1\nPosY_1=1\n"
        "Picture_2=pages\\2.tga\nPosX_2=1\nPosY_2=1\nPicture_3=pages\\3.tga\nPosX_3=1\nPosY_3=1\n"
        "Picture_4=pages\\4.tga\nPosX_4=1\nPosY_4=1\nPicture_5=pages\\5.tga\nPosX_5=1\nPosY_5=1\n"
        "Picture_6=pages\\6.tga\nPosX_6=1\nPosY_6=1\nPicture_7=pages\\7.tga\nPosX_7=1\nPosY_7=1\n"
        "Picture_8=pages\\8.tga\nPosX_8=1\nPosY_8=1\nPicture_9=pages\\9.tga\nPosX_9=1\nPosY_9=1\n";

    // One frame with the keys given held (and the mouse button, the controller button).
    void Frame(std::initializer_list<int> keys = {}, bool mouse = false, int button = -1) {
        script_.keyboard.Clear();
        for (int k : keys) {
            script_.keyboard.keys[size_t(k)] = kInputDown;
        }
        script_.mouse.buttons[0] = mouse ? kInputDown : 0;
        script_.controller.Clear();
        if (button >= 0) {
            script_.controller.buttons[size_t(button)] = kInputDown;
        }
        backend_.vertices.clear();
        screen_->Update();
        screen_->Draw();
        renderer_.Flush();
    }
    // A key pressed in one frame and let go in the next.
    void Tap(int key = dik::kSpace) {
        Frame({key});
        Frame();
    }
    // The centres of the page-sized quads drawn in the last frame, with their alpha.
    struct Quad {
        float x, y;
        uint32_t alpha;
    };
    std::vector<Quad> Pages() const {
        std::vector<Quad> quads;
        for (size_t i = 0; i + 3 < backend_.vertices.size(); i += 4) {
            const SpriteVertex* v = &backend_.vertices[i];
            if (std::abs((v[1].x - v[0].x) - 100) > 0.5f) {
                continue;
            }
            quads.push_back({(v[0].x + v[2].x) / 2, (v[0].y + v[2].y) / 2, v[0].color >> 24});
        }
        return quads;
    }

    ScriptedInput script_;
    InputDevices input_;
    ButtonLooksSource looks_{renderer_};
    test::RecordingSounds sounds_;
    std::unique_ptr<ComicScreen> screen_;
};

TEST_F(ComicScreenTest, AComicIsFoundByLevelAndMomentTheFirstRecordWins) {
    EXPECT_FALSE(screen_->Start(0, true));
    EXPECT_FALSE(screen_->Running());
    EXPECT_FALSE(screen_->Start(2, false));
    EXPECT_TRUE(screen_->Start(1, false));
    EXPECT_EQ(screen_->current, 1);  // Comics_2, not Comics_3
    EXPECT_TRUE(screen_->Start(1, true));
    EXPECT_EQ(screen_->current, 0);
    EXPECT_EQ(screen_->page, 0);
    EXPECT_EQ(screen_->alpha, 0.0);
    // A level run directly never has a comic.
    screen_->comicsDisabled = true;
    EXPECT_FALSE(screen_->Start(1, true));
}

TEST_F(ComicScreenTest, PagesFadeInOneAfterAnotherAndTurnOnARelease) {
    ASSERT_TRUE(screen_->Start(1, true));
    // 50 a tick: opaque after 6 frames (255 / 50 rounded up).
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(screen_->alpha, 250.0);
    Frame();
    EXPECT_EQ(screen_->alpha, 255.0);
    std::vector<Quad> shown = Pages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].x, 400);
    EXPECT_FLOAT_EQ(shown[0].y, 300);
    EXPECT_EQ(shown[0].alpha, 255u);

    // The press does nothing; the release turns the page, which fades in over the first.
    Frame({dik::kSpace});
    EXPECT_EQ(screen_->page, 0);
    Frame();
    EXPECT_EQ(screen_->page, 1);
    shown = Pages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shown[0].x, 400);
    EXPECT_EQ(shown[0].alpha, 255u);
    EXPECT_FLOAT_EQ(shown[1].x, 200);
    EXPECT_EQ(shown[1].alpha, 50u);
    // A click anywhere turns the page too, and so does a controller button.
    Frame({}, true);
    Frame();
    EXPECT_EQ(screen_->page, 2);
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    script_.controllerAttached = true;
    input_.DevicesChanged();
    Frame({}, false, 3);
    Frame();
    // Past the last page the comic fades out; the game has the frame back at alpha 0.
    EXPECT_TRUE(screen_->finishing);
    EXPECT_EQ(ctx_.appState, AppState::Comics);
    int frames = 0;
    while (screen_->Running() && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 5);  // from 255 at 50 a tick, the release's frame the first
    EXPECT_EQ(ctx_.appState, AppState::InGame);
    EXPECT_EQ(screen_->nextButton, nullptr);
}

TEST_F(ComicScreenTest, AReleaseDuringTheLastFadeMakesTheLastPageVanish) {
    ASSERT_TRUE(screen_->Start(1, true));
    Tap();
    Tap();
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    Tap();
    ASSERT_TRUE(screen_->finishing);
    ASSERT_EQ(Pages().size(), 1u);  // page 2 fading out
    EXPECT_FLOAT_EQ(Pages()[0].x, 600);
    Tap();
    EXPECT_TRUE(Pages().empty());
    EXPECT_TRUE(screen_->Running());  // the button finishes its fade alone
}

TEST_F(ComicScreenTest, OnePageEndsOnTheFirstReleaseTenPagesOnTheTenth) {
    ASSERT_TRUE(screen_->Start(2, true));
    Tap();
    EXPECT_TRUE(screen_->finishing);
    while (screen_->Running()) {
        Frame();
    }
    EXPECT_EQ(ctx_.appState, AppState::InGame);
    EXPECT_EQ(backend_.LiveTextures(), 0u);

    ctx_.appState = AppState::Comics;
    ASSERT_TRUE(screen_->Start(3, true));
    for (int i = 0; i < 9; ++i) {
        Tap();
        EXPECT_FALSE(screen_->finishing) << i;
    }
    EXPECT_EQ(screen_->page, 9);
    Tap();
    EXPECT_TRUE(screen_->finishing);
    // More releases never take the page past the ten a comic holds.
    for (int i = 0; i < 5; ++i) {
        Tap();
    }
    EXPECT_LE(screen_->page, kComicPages);
}

}  // namespace
}  // namespace gemrake
