/*
 * Turns one game sub-step's controller or keyboard state into a move command and a use-item
 * request for the hero. ReadHeroCommand reads the controller first when one is attached, and stops
 * there if that gives a command or an item use; otherwise it reads the keyboard. The item cooldown
 * lives in HeroInput and is counted down at most once per unlocked call, whichever device decides
 * the step.
 */
#include "input/hero_command.h"

#include <algorithm>

namespace gemrake {
namespace {

// Ladders and the bar count as off the ground even with onGround set, so items are refused while
// on them.
bool StandsOnGround(const HeroInput& hero) {
    return hero.onGround && !hero.onLadder && !hero.onHBar;
}

void CountDownCooldown(HeroInput& hero) {
    // Clamped at zero so the exact == 0.0 tests below become true when the time runs out: 0.5 left
    // with dt 1.0 gives 0, not -0.5.
    hero.itemCooldown = std::max(0.0, hero.itemCooldown - hero.dt);
}

bool Held(const KeyboardState& keys, const ActionBinding& b, ActionSlot main, ActionSlot second) {
    return keys.Down(b[main]) || keys.Down(b[second]);
}

// The first match wins: with both dig keys held the result is DigLeft, and any dig beats any
// direction.
std::optional<MoveCommand> KeyboardCommand(const KeyboardState& keys, const ActionBinding& b) {
    if (Held(keys, b, ActionSlot::DigLeft, ActionSlot::AltDigLeft)) {
        return MoveCommand::DigLeft;
    }
    if (Held(keys, b, ActionSlot::DigRight, ActionSlot::AltDigRight)) {
        return MoveCommand::DigRight;
    }
    if (Held(keys, b, ActionSlot::Left, ActionSlot::AltLeft)) {
        return MoveCommand::Left;
    }
    if (Held(keys, b, ActionSlot::Right, ActionSlot::AltRight)) {
        return MoveCommand::Right;
    }
    if (Held(keys, b, ActionSlot::Up, ActionSlot::AltUp)) {
        return MoveCommand::Up;
    }
    if (Held(keys, b, ActionSlot::Down, ActionSlot::AltDown)) {
        return MoveCommand::Down;
    }
    return std::nullopt;
}

std::optional<MoveCommand> ControllerCommand(const ControllerState& pad, const ActionBinding& b) {
    std::optional<MoveCommand> command;
    // Horizontal is tested before vertical, so a stick pushed both left and up gives Left.
    if (pad.x < -b.joyMinusX) {
        command = MoveCommand::Left;
    } else if (pad.x > b.joyPlusX) {
        command = MoveCommand::Right;
    } else if (pad.y < -b.joyMinusY) {
        command = MoveCommand::Up;
    } else if (pad.y > b.joyPlusY) {
        command = MoveCommand::Down;
    }
    // A dig button replaces the direction given in the same step.
    if (pad.ButtonDown(b[ActionSlot::JoyDigLeft])) {
        command = MoveCommand::DigLeft;
    }
    // Tested after dig left, so with both dig buttons down DigRight wins.
    if (pad.ButtonDown(b[ActionSlot::JoyDigRight])) {
        command = MoveCommand::DigRight;
    }
    return command;
}

}  // namespace

HeroCommandResult ReadHeroCommand(InputDevices& devices, const ActionBinding& binding,
                                  HeroInput& hero) {
    HeroCommandResult result;
    bool cooldownCounted = false;
    // A locked hero gets an empty result: no command, no item use, mouseStepFollows false, and the
    // cooldown is not counted down.
    if (hero.inputLocked) {
        return result;
    }

    if (devices.HasController()) {
        ControllerState pad;
        devices.ReadController(pad);
        result.command = ControllerCommand(pad, binding);
        CountDownCooldown(hero);
        if (StandsOnGround(hero) && pad.ButtonDown(binding[ActionSlot::JoyUseItem]) &&
            hero.itemCooldown == 0.0) {
            result.useItem = true;
            hero.itemCooldown = kItemCooldown;
            // Returning here skips the keyboard and leaves mouseStepFollows false, even when the
            // stick gave no direction.
            return result;
        }
        if (result.command) {
            return result;
        }
        // The cooldown has run down for this step already: the keyboard below must not
        // count it down a second time, or an attached controller would halve it.
        cooldownCounted = true;
    }

    KeyboardState keys;
    devices.ReadKeyboard(keys);
    result.command = KeyboardCommand(keys, binding);
    if (result.command) {
        // Any keyboard command takes steering away from the mouse; the pointer is hidden only for
        // moves, so a dig leaves it shown.
        hero.steering = false;
        if (*result.command != MoveCommand::DigLeft && *result.command != MoveCommand::DigRight) {
            hero.pointerVisible = false;
        }
    }

    if (!cooldownCounted) {
        CountDownCooldown(hero);
    }
    if (StandsOnGround(hero) && Held(keys, binding, ActionSlot::UseItem, ActionSlot::AltUseItem)) {
        // The hammer path neither checks nor resets itemCooldown, which was still counted down
        // above.
        if (hero.carriesHammer) {
            result.useItem = true;
        } else if (hero.itemCooldown == 0.0) {
            result.useItem = true;
            hero.itemCooldown = kItemCooldown;
        }
    }
    result.mouseStepFollows = true;
    return result;
}

}  // namespace gemrake
