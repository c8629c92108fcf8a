#pragma once
// The hero's input step: turns the controller, or else the keyboard, into one movement
// command and the use-item request, once per game sub-step.

#include <optional>

#include "input/action_binding.h"
#include "input/input_devices.h"

namespace gemrake {

// Movement commands in the order the hero numbers them.
enum class MoveCommand : int { Left = 0, Right = 1, Up = 2, Down = 3, DigLeft = 4, DigRight = 5 };

// Ticks between two uses of an item other than the hammer.
inline constexpr double kItemCooldown = 60.0;

// What the input step needs to know of the hero, and the values it keeps for it.
struct HeroInput {
    // Read.
    bool inputLocked = false;  // appearing, digging, exiting, hammer blow, trapped
    bool onGround = false;
    bool onLadder = false;
    bool onHBar = false;
    bool carriesHammer = false;  // the held item is the hammer
    double dt = 0.0;             // the logic sub-step

    // Read and written.
    double itemCooldown = 0.0;    // ticks until the next item use
    bool pointerVisible = false;  // the in-game mouse pointer is shown
    bool steering = false;        // the mouse steers the hero
};

struct HeroCommandResult {
    std::optional<MoveCommand> command;  // the command to give the hero, if any
    bool useItem = false;                // set the hero's use-item request
    // The mouse steering and right-button digging run after this step; false when the
    // input is locked or the controller ended the step.
    bool mouseStepFollows = false;
};

// One evaluation. The hero clears its held-direction flags before calling it, applies
// the command, and sets its use-item request when `useItem` is set.
//
// The controller, when attached, is read first; a command from it (a direction past the
// axis thresholds, or a dig button) leaves the keyboard unread for this step, so the two
// never mix. Keyboard priority: dig left, dig right, left, right, up, down, each from its
// main or second key. Items are used only standing on the ground: the hammer strikes in
// every step its key is held, any other item at most once per 60 ticks.
HeroCommandResult ReadHeroCommand(InputDevices& devices, const ActionBinding& binding,
                                  HeroInput& hero);

}  // namespace gemrake
