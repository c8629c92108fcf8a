// The in-game interface with scripted input on the recording device: the pause panel's
// keys and buttons, the level-complete and game-over panels' any-key rule, the view
// fade, the map button and map view, and the status panel's counters.

#include "world/game_interface.h"

#include <gtest/gtest.h>

#include "input/scripted_input.h"
#include "platform/keycodes.h"
#include "platform/recording_backend.h"
#include "support/recording_rig.h"
#include "support/test_support.h"
#include "world_fixture.h"

namespace gemrake {
namespace {

using test::RecordingSounds;

// The button font and the pause panel's buttons; every other interface picture is
// missing, which only leaves it undrawn.
class InterfaceTest : public test::RecordingRigTest {
  protected:
    InterfaceTest()
        : session_(ctx_, packs_, install_, sounds_),
          ui_(session_, renderer_, input_, binding_, looks_, nullptr) {
        FontMetrics m;
        m.cellWidth = 16;
        m.cellHeight = 40;
        m.cellsPerRow = 8;
        for (int i = 0; i < 26; ++i) {
            m.glyphs.push_back({int16_t(i), char16_t(u'A' + i), 12});
        }
        std::vector<uint8_t> metrics = SerializeFontMetrics(m);
        dir_.Write("data/menu/fonts/button_font.ufpt", std::string(metrics.begin(), metrics.end()));
        for (const char* sheet :
             {"button_font", "button_font_dis", "button_font_hover", "button_font_pressed",
              "button_font_glow", "button_font_glow_02"}) {
            dir_.Write(std::string("data/menu/fonts/") + sheet + ".dds", test::TgaPicture(8, 8));
        }
        dir_.Write("Data/Config/MenuButtons.ini",
                   "[GameContinue]\nXpos=400\nYpos=205\n[GameRestart]\nXpos=400\nYpos=250\n"
                   "[GameHelp]\nXpos=400\nYpos=295\n[GameShowMe]\nXpos=400\nYpos=340\n"
                   "[GameMainMenu]\nXpos=400\nYpos=385\n"
                   "[GameHelpOk]\nXpos=400\nYpos=450\n");
        dir_.Write("Data/Config/MenuSurfaces.ini",
                   "[Panel]\nPanelScaleSpeedAppear=51\nPanelScaleSpeedDisappear=51\n"
                   "PanelAlphaSpeedAppear=51\nPanelAlphaSpeedDisappear=51\nScaleStart=2\n"
                   "ScaleFinish=2\n");
        dir_.Write("data/config/interface.ini",
                   "[MAP_BUTTON]\nXpos=760\nYpos=568\nSizeX=48\nSizeY=48\nMapMinBound=1\n");
        binding_ = ActionBinding::Defaults();
        input_.Start(&script_);
        input_.SetActive(true);
        ui_.Load();
        session_.bounds = PlayfieldBounds{0, 19, 0, 14};  // one screen
        ui_.LevelReset(session_);
        session_.viewFade = 100;
        ctx_.InterfaceStep = 1.0;
        ctx_.GameStep = 1.0;
    }

    // One frame of the interface with the keys given held down.
    void Frame(std::initializer_list<int> keys = {}, bool mouseLeft = false, int dx = 0,
               int dy = 0) {
        script_.keyboard.Clear();
        for (int k : keys) {
            script_.keyboard.keys[size_t(k)] = kInputDown;
        }
        script_.mouse.buttons[0] = mouseLeft ? kInputDown : 0;
        script_.mouse.dx = dx;
        script_.mouse.dy = dy;
        ui_.Update(session_);
        ui_.Draw(session_);
        renderer_.Flush();
        backend_.vertices.clear();
        backend_.batches.clear();
    }
    void Tap(int key) {
        Frame({key});
        Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    Point CentreOf(const char* name) {
        MenuButton b(menu_, name);
        return b.Centre();
    }

    RecordingSounds sounds_;
    LevelPackList packs_;
    GameSession session_;
    ScriptedInput script_;
    InputDevices input_;
    ActionBinding binding_;
    ButtonLooksSource looks_{renderer_};
    SilentMenuSounds silent_;
    MenuContext menu_{renderer_, silent_, looks_};
    GameInterface ui_;
};

// The controller's stick steps through the pause panel as Up and Down do, passing over
// "Show me" while the level has no solution; chosen, it is asked for once the panel has
// gone and the world runs again.
TEST_F(InterfaceTest, TheStickReachesShowMeWhenTheLevelHasASolution) {
    script_.controllerAttached = true;
    binding_.joyPlusY = binding_.joyMinusY = 500;
    auto stickDown = [&] {
        script_.controller.y = 1000;
        Frame();
        script_.controller.y = 0;
        Frame();
    };
    for (bool solution : {false, true}) {
        SCOPED_TRACE(solution ? "with a solution" : "without one");
        ui_.LevelReset(session_);
        session_.viewFade = 100;
        ui_.showMeAvailable = solution;
        Tap(dik::kEscape);
        ASSERT_TRUE(ui_.pauseOpen);
        stickDown();
        stickDown();
        stickDown();
        EXPECT_EQ(ui_.selection, solution ? GameInterface::kShowMe : GameInterface::kMainMenu);
        EXPECT_EQ((Point{ui_.cursor.x, ui_.cursor.y}),
                  CentreOf(solution ? "GameShowMe" : "GameMainMenu"));
        if (!solution) {
            Tap(dik::kEscape);
            Frames(10);
            continue;
        }
        Tap(dik::kReturn);
        EXPECT_FALSE(ui_.showMeRequested) << "asked for before the panel has gone";
        Frames(10);
        EXPECT_FALSE(ui_.pauseOpen);
        EXPECT_TRUE(ui_.showMeRequested);
        EXPECT_EQ(ctx_.FreezeGame, 0);
    }
}

TEST_F(InterfaceTest, EscapeOpensThePausePanelAndFreezesTheWorld) {
    Tap(dik::kEscape);
    EXPECT_TRUE(ui_.pauseOpen);
    EXPECT_EQ(ctx_.FreezeGame, 1);
    EXPECT_EQ(sounds_.Count("data\\sounds\\game\\esc.ogg"), 1);
    EXPECT_EQ((Point{ui_.cursor.x, ui_.cursor.y}), CentreOf("GameContinue"));
    // Up from the first button wraps to the fourth, Down from the fourth to the first.
    Tap(dik::kUp);
    EXPECT_EQ(ui_.selection, GameInterface::kMainMenu);
    EXPECT_EQ((Point{ui_.cursor.x, ui_.cursor.y}), CentreOf("GameMainMenu"));
    Tap(dik::kDown);
    EXPECT_EQ(ui_.selection, GameInterface::kContinue);
    Tap(dik::kDown);
    Tap(dik::kDown);
    EXPECT_EQ(ui_.selection, GameInterface::kHelp);
    // Escape closes it again; the world runs once it has gone.
    Tap(dik::kEscape);
    EXPECT_TRUE(ui_.pauseOpen);
    Frames(10);
    EXPECT_FALSE(ui_.pauseOpen);
    EXPECT_EQ(ctx_.FreezeGame, 0);
    EXPECT_EQ(session_.viewFadeTarget, 100);
}

TEST_F(InterfaceTest, ThePauseWaitsForTheViewFadeToEnd) {
    session_.viewFade = 40;  // the level is still fading in
    Tap(dik::kEscape);
    EXPECT_FALSE(ui_.pauseOpen);
    Frames(40);
    Tap(dik::kEscape);
    EXPECT_TRUE(ui_.pauseOpen);
}

TEST_F(InterfaceTest, LosingTheFocusOpensThePauseOnceTheLevelAllowsIt) {
    // During the fade-in the request waits, and opens the panel when the fade is over.
    session_.viewFade = 40;
    ui_.RequestPause();
    Frame();
    EXPECT_FALSE(ui_.pauseOpen);
    Frames(40);
    EXPECT_TRUE(ui_.pauseOpen);
    EXPECT_EQ(ctx_.FreezeGame, 1);
    // A second loss of the focus while it is open changes nothing; once closed it stays so.
    ui_.RequestPause();
    Tap(dik::kEscape);
    Frames(10);
    EXPECT_FALSE(ui_.pauseOpen);
}

TEST_F(InterfaceTest, MainMenuFadesTheViewOutAndLeaves) {
    Tap(dik::kEscape);
    Tap(dik::kUp);  // "GameMainMenu"
    Tap(dik::kReturn);
    EXPECT_EQ(sounds_.Count("data\\sounds\\menu\\clickbutton.ogg"), 1);
    EXPECT_TRUE(ui_.quitRequested);
    Frames(10);
    EXPECT_FALSE(ui_.pauseOpen);
    EXPECT_EQ(session_.viewFadeTarget, 0);
    EXPECT_FALSE(session_.leaveToMenu);
    Frames(50);  // 100 at 2 per tick
    EXPECT_EQ(session_.viewFade, 0);
    EXPECT_TRUE(session_.leaveToMenu);
    EXPECT_TRUE(session_.menusNeedReload);
}

TEST_F(InterfaceTest, HelpOpensWhenThePauseHasClosedAndClosesWithItsButton) {
    Tap(dik::kEscape);
    Tap(dik::kDown);
    Tap(dik::kDown);  // "GameHelp"
    Tap(dik::kReturn);
    Frames(10);
    EXPECT_FALSE(ui_.pauseOpen);
    EXPECT_TRUE(ui_.helpOpen);
    EXPECT_EQ(ctx_.FreezeGame, 1);
    EXPECT_EQ((Point{ui_.cursor.x, ui_.cursor.y}), (Point{400, 450}));
    Frames(10);
    // A mouse click on "GameHelpOk": pressed and released inside.
    Point ok = CentreOf("GameHelpOk");
    Frame({}, false, (ok.x - ui_.cursor.x) / 2, (ok.y - ui_.cursor.y) / 2);
    Frame({}, true);
    Frame({}, false);
    Frames(10);
    EXPECT_FALSE(ui_.helpOpen);
    EXPECT_EQ(ctx_.FreezeGame, 0);
}

TEST_F(InterfaceTest, TheLevelCompletePanelClosesOnAFreshKeyOnly) {
    // Running into the exit with Right held: the held key does not close the panel.
    Frame({dik::kRight});
    session_.levelComplete = true;
    Frame({dik::kRight});
    EXPECT_TRUE(ui_.levelCompleteShown);
    EXPECT_TRUE(session_.levelCompletePanelUp);
    EXPECT_EQ(sounds_.Count("data\\sounds\\game\\levelcompleted.ogg"), 1);
    Frames(10);  // Right released
    EXPECT_TRUE(ui_.levelCompletePanel.Shown());
    // Escape neither closes it nor opens the pause panel.
    Tap(dik::kEscape);
    EXPECT_TRUE(ui_.levelCompletePanel.Shown());
    EXPECT_FALSE(ui_.pauseOpen);
    Tap(dik::kSpace);
    EXPECT_FALSE(ui_.levelCompletePanel.Shown());
    Frames(10);
    EXPECT_EQ(session_.viewFadeTarget, 0);
    EXPECT_FALSE(session_.levelCompleteDone);
    Frames(50);
    EXPECT_TRUE(session_.levelCompleteDone);
    EXPECT_FALSE(session_.levelCompletePanelUp);
}

TEST_F(InterfaceTest, GameOverLeavesForTheMenusAfterTheFade) {
    session_.gameOver = true;
    Frame();
    EXPECT_TRUE(ui_.gameOverShown);
    EXPECT_EQ(sounds_.Count("data\\sounds\\game\\gameover.ogg") +
                  sounds_.Count("data\\sounds\\game\\gameover2.ogg"),
              1);
    Frame({}, true);  // a mouse button counts as any key
    Frame({}, false);
    Frames(60);
    EXPECT_TRUE(session_.leaveToMenu);
    EXPECT_TRUE(session_.menusNeedReload);
    ASSERT_EQ(sounds_.stopped.size(), 1u);
    EXPECT_EQ(sounds_.stopped[0], "data\\sounds\\game\\esc.ogg");
}

TEST_F(InterfaceTest, ADeathFadesOutBeforeTheRestart) {
    session_.restartState = 1;
    Frame();
    EXPECT_EQ(session_.viewFadeTarget, 0);
    EXPECT_EQ(session_.viewFade, 98);
    Frames(48);
    EXPECT_EQ(session_.restartState, 1);
    Frame();
    EXPECT_EQ(session_.viewFade, 0);
    EXPECT_EQ(session_.restartState, 2);
}

TEST_F(InterfaceTest, TheMapButtonServesLevelsLargerThanTheScreen) {
    struct Case {
        PlayfieldBounds bounds;
        bool enabled;
    };
    // MapMinBound 1: the camera range must exceed the screen by more than 40 px.
    for (const Case& c : std::vector<Case>{{{0, 19, 0, 14}, false},
                                           {{0, 20, 0, 14}, false},  // 40 px: not more
                                           {{0, 21, 0, 14}, true},
                                           {{10, 39, 0, 14}, true},
                                           {{20, 39, 15, 29}, false},
                                           {{0, 19, 0, 15}, false},
                                           {{0, 19, 2, 18}, true}}) {
        session_.bounds = c.bounds;
        ui_.LevelReset(session_);
        EXPECT_EQ(ui_.mapEnabled, c.enabled) << c.bounds.minColumn << ".." << c.bounds.maxColumn
                                             << " x " << c.bounds.minRow << ".." << c.bounds.maxRow;
    }
}

TEST_F(InterfaceTest, TheMapViewLooksAroundAndComesBack) {
    session_.bounds = PlayfieldBounds{0, 39, 0, 29};
    ui_.LevelReset(session_);
    session_.viewFade = 100;
    ctx_.viewX = 200;
    ctx_.viewY = 100;
    // To the button, press (the world stops), release outside: nothing opens and the
    // world runs on.
    Frame({}, false, 380, 284);
    ASSERT_TRUE(ui_.mapHover);
    EXPECT_TRUE(session_.hero.pointerVisible);
    Frame({}, true);
    EXPECT_EQ(ctx_.FreezeGame, 1);
    Frame({}, true, -100, 0);
    Frame({}, false);
    EXPECT_FALSE(ui_.mapShown);
    EXPECT_EQ(ctx_.FreezeGame, 0);
    // Press and release inside: the map opens.
    Frame({}, false, 100, 0);
    Frame({}, true);
    Frame({}, false);
    ASSERT_TRUE(ui_.mapShown);
    EXPECT_EQ(ctx_.FreezeGame, 1);
    // The cursor at the right edge scrolls right by at most 5 px per tick.
    Frame({}, false, 100, -200);
    EXPECT_EQ(ctx_.viewX, 205);
    Frames(3);
    EXPECT_EQ(ctx_.viewX, 220);
    // Any key closes it: the view returns to where it was, then the world runs again.
    Tap(dik::kSpace);
    EXPECT_TRUE(ui_.mapClosing);
    Frames(5);
    EXPECT_EQ(ctx_.viewX, 200);
    EXPECT_FALSE(ui_.mapShown);
    EXPECT_EQ(ctx_.FreezeGame, 0);
}

TEST_F(InterfaceTest, TheScoreShowsSixDigitsAndLongerScoresWhole) {
    session_.score = 42;
    Frame();
    ASSERT_FALSE(ui_.scoreFlip.history.empty());
    EXPECT_EQ(ui_.scoreFlip.history.back(), u"000042");
    session_.score = 1234567;
    Frames(30);
    EXPECT_EQ(ui_.scoreFlip.history.back(), u"1234567");
}

TEST_F(InterfaceTest, QuickGemsKeepTheCounterLargeUntilItHasGrown) {
    ctx_.GameStep = 2.5;  // 0.5 of growth, 0.25 of shrinking per frame
    session_.gemsRemaining = 5;
    ui_.LevelReset(session_);
    session_.viewFade = 100;
    session_.gemsRemaining = 4;
    Frame();
    EXPECT_EQ(ui_.gemScale, 1.5);
    EXPECT_TRUE(ui_.gemRefresh);
    Frame();
    EXPECT_EQ(ui_.gemScale, 2.0);
    EXPECT_FALSE(ui_.gemRefresh);
    Frame();
    EXPECT_EQ(ui_.gemScale, 1.75);
    session_.gemsRemaining = 3;  // the next gem grows it back to 2 before it shrinks
    Frame();
    EXPECT_EQ(ui_.gemScale, 2.0);
    Frame();
    EXPECT_EQ(ui_.gemScale, 1.75);
    Frames(3);
    EXPECT_EQ(ui_.gemScale, 1.0);
}

}  // namespace
}  // namespace gemrake
