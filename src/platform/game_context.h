#pragma once
// Values shared by every subsystem during a frame. One instance is owned by the
// application and handed to the objects that need it by reference.

#include "platform/random.h"

namespace gemrake {

// Top-level state of the frame function.
enum class AppState : int { Menu = 0, InGame = 1, Comics = 4 };

struct GameContext {
    // Frame steps in ticks (about 85 per second), written by FrameClock::Sample.
    double GameStep = 0.0;       // game objects, level view, animations
    double InterfaceStep = 0.0;  // menus and interface panels
    // The current logic sub-step of the game, written by the game session.
    double LogicStep = 0.0;

    // Debug toggles (0 or 1), flipped only by the debug hot keys.
    int FreezeGame = 0;
    int SlowGame = 0;
    int SlowInterface = 0;

    AppState appState = AppState::Menu;

    // World position of the screen's top-left pixel during play.
    double viewX = 0.0;
    double viewY = 0.0;

    // Progress shown by the loading screen, 0..8.
    int LoadingStage = 0;

    // Non-zero: every loaded picture is written to the log.
    int LoadingLog = 0;

    Random random;
};

}  // namespace gemrake
